#include "editor/editor_penceresi.h"

#include <tk.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "core/dil.h"
#include "core/numbers.h"
#include "platform/fare_durumu.h"
#include "core/errors.h"
#include "editor/editor_diyalog_ozet.h"
#include "editor/parca_teknik_sayfasi.h"
#include "tk/hata.h"
#include "ui/simge.h"

namespace velmorak {

namespace {

constexpr const char* PANEL_BG = "#F0F0F0";
constexpr const char* CIZGI_RENK = "#D4D7DC";
constexpr const char* YOK = "Bu komut henüz yok.";

int pencere_sayaci = 0;

std::string kirp(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A Tcl list of the flat canvas coordinates, built without one Nesne per number.
tk::Nesne koordinatlar(const std::vector<double>& v) {
    std::vector<Tcl_Obj*> o;
    o.reserve(v.size());
    for (double d : v) o.push_back(Tcl_NewDoubleObj(d));
    return tk::Nesne(Tcl_NewListObj(static_cast<int>(o.size()), o.data()));
}

bool ekle_tusu(int durum) { return (durum & (1 | 4)) != 0; }  // Shift or Control

}  // namespace

std::optional<int> adet_oku(const std::string& metin) {
    const std::string s = kirp(metin);
    if (s.empty() || s.size() > 9) return std::nullopt;
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    if (v < 1 || v > 100000) return std::nullopt;
    return v;
}

// ------------------------------------------------------------ construction

EditorPenceresi::EditorPenceresi(tk::Yorumlayici& y, Editor_acilisi a)
    : m(std::move(a.model)),
      k(m, g),
      arac(k.arac),
      gecici(k.gecici),
      izgara_var(y.degisken<bool>(true)),
      uc_var(y.degisken<bool>(true)),
      ok_var(y.degisken<bool>(false)),
      arka_kilit_var(y.degisken<bool>(false)),
      komut_tk(y.degisken<std::string>("")),
      adim_tk(y.degisken<std::string>("10")),
      y_(y) {
    k.arac = a.arac;
    K_ = tk::ekran_olcegi(y);
    const std::string ust = a.ust.empty() ? "." : a.ust;
    pen = (ust == "." ? std::string() : ust) + ".editor" + std::to_string(++pencere_sayaci);
    y.cagir("toplevel", pen, "-background", PANEL_BG);
    y.cagir("wm", "title", pen, m.mod_parca ? tk::Ham{m.ad + "-Parçası - VELMORAK"} : tk::Ham{t("parçaları tanımlayın")});
    y.cagir("wm", "minsize", pen, static_cast<int>(1000 * K_), static_cast<int>(600 * K_));
    y.cagir("wm", "geometry", pen, std::to_string(static_cast<int>(1500 * K_)) + "x" + std::to_string(static_cast<int>(900 * K_)));
    tk::maximize(y, pen);
    y.cagir("wm", "protocol", pen, "WM_DELETE_WINDOW", y.geri_cagri(pen, [this] { iptal(); }));
    y.bagla(pen, "<Destroy>", [this](tk::Olay& e) {
        if (e.widget != pen) return;
        kapandi_ = true;
        zamanlayicilar_.clear();
        cizim_bosta_.iptal();
        onizleme_is_.iptal();
    });

    m.kancalar.log = [this](const std::string& s, bool sistem) { log(s, sistem); };
    m.kancalar.uyari = [this](const std::string& b, const std::string& s) {
        y_.cagir("tk_messageBox", "-parent", pen, "-icon", "warning", "-title", b, "-message", s);
    };
    m.kancalar.hata = [this](const std::string& b, const std::string& s) {
        y_.cagir("tk_messageBox", "-parent", pen, "-icon", "error", "-title", b, "-message", s);
    };
    m.kancalar.gruplandirma = [this](const std::string& onceki) -> std::optional<std::string> {
        const bool grab = y_.cagir("grab", "current").metin() == pen;
        auto r = cizim_diyaloglari::gruplandirma(y_, pen, onceki);
        if (grab && !kapandi_ && y_.var_mi(pen)) try {
                y_.cagir("grab", "set", pen);
            } catch (const TkHatasi&) {
            }
        return r;
    };
    m.kancalar.yenile = [this] {
        if (kapandi_) return;
        listeleri_ciz();
        ciz();
        durum_guncelle();
    };

    if (m.mod_parca) parca_sayfasi = std::make_unique<ParcaTeknikSayfasi>(*this, y, a.is_ayarlari, a.teknoloji);
    komutlari_bagla();
    arayuz();
    y.bagla(pen, "<Configure>", [this](tk::Olay& e) {
        if (e.widget == pen && serit) serit->sigdir();
    }, true);
    auto zamanla = [this](int ms, std::function<void()> fn) { zamanlayicilar_.push_back(y_.sonra(ms, std::move(fn))); };
    zamanla(300, [this] { if (serit) serit->sigdir(); });
    kisayollar();
    if (!m.mod_parca && !m.ogeler.empty())
        zamanla(50, [this] { m._ilk_tanim(); });
    else
        zamanla(120, [this] { m._analiz_yenile(); });
    zamanla(80, [this] { tam_gorunum(); });
    oto_sigdir = true;
    for (int ms : {400, 900})
        zamanla(ms, [this] {
            if (oto_sigdir) tam_gorunum();
        });
    y.bagla(tuval, "<Configure>", [this](tk::Olay&) {
        // A resize while a button is held (a sash or border being dragged)
        // waits for the release; later resizes fit again.
        if (!oto_sigdir) return;
        void* ekran = Tk_Display(Tk_MainWindow(y_.ham()));
        if (platform::fare_dugmesi_basili(ekran)) return;
        cizim_bosta_ = y_.bosta([this] { tam_gorunum(); });
    }, true);
    log(m.mod_parca ? "komut: Parçaları düzenle" : "komut: Parçayı tanımlayın");
    try {
        y.cagir("grab", "set", pen);
    } catch (const TkHatasi&) {
    }
    for (int ms : {30, 350}) zamanla(ms, [this] { one_getir(); });
}

EditorPenceresi::~EditorPenceresi() {
    zamanlayicilar_.clear();
    cizim_bosta_.iptal();
    onizleme_is_.iptal();
    ipuclari_.clear();
    serit_araclari_.clear();
    serit.reset();
    try {
        if (!baglam_menusu.empty() && y_.var_mi(baglam_menusu)) y_.cagir("destroy", baglam_menusu);
        if (y_.var_mi(pen)) {
            y_.cagir("grab", "release", pen);
            y_.cagir("destroy", pen);
        }
    } catch (...) {
    }
}

void EditorPenceresi::one_getir() {
    try {
        y_.cagir("wm", "deiconify", pen);
        y_.cagir("raise", pen);
        y_.cagir("wm", "attributes", pen, "-topmost", 1);
        zamanlayicilar_.push_back(y_.sonra(200, [this] {
            if (y_.var_mi(pen)) y_.cagir("wm", "attributes", pen, "-topmost", 0);
        }));
        y_.cagir("focus", "-force", pen);
    } catch (const TkHatasi&) {
    }
}

void EditorPenceresi::arayuz() {
    ust_cubuk();
    serit_kur();
    if (parca_sayfasi && serit) parca_sayfasi->serit_kur(*serit);
    y_.cagir("frame", pen + ".ayrac", "-height", 1, "-background", CIZGI_RENK);
    y_.cagir("pack", pen + ".ayrac", "-fill", "x");
    durum_cubugu();
    const std::string govde = pen + ".govde";
    y_.cagir("panedwindow", govde, "-orient", "horizontal", "-sashwidth", 4, "-background", CIZGI_RENK, "-borderwidth", 0);
    y_.cagir("pack", govde, "-fill", "both", "-expand", 1);
    if (!m.mod_parca) {
        const std::string sol = govde + ".sol";
        y_.cagir("frame", sol, "-background", PANEL_BG, "-width", static_cast<int>(290 * K_));
        y_.cagir(govde, "add", sol, "-minsize", static_cast<int>(220 * K_), "-width", static_cast<int>(290 * K_));
        sol_panel(sol);
    }
    const std::string orta = govde + ".orta";
    y_.cagir("frame", orta, "-background", PANEL_BG);
    y_.cagir(govde, "add", orta, "-minsize", 500, "-stretch", "always");
    orta_panel(orta);
}

void EditorPenceresi::ust_cubuk() {
    const std::string c = pen + ".ust";
    y_.cagir("frame", c, "-background", "#FFFFFF");
    y_.cagir("pack", c, "-fill", "x");
    struct D {
        const char* ad;
        const char* simge;
        const char* ipucu;
        std::function<void()> fn;
    };
    const D dugmeler[] = {{"tamam", "tamam", "Tamam ve kaydet", [this] { tamam(); }},
                          {"iptal", "iptal", "İptal", [this] { iptal(); }},
                          {"geri", "geri", "Geri al (Ctrl+Z)", [this] { geri_al(); }},
                          {"ileri", "ileri", "Yinele (Ctrl+Y)", [this] { ileri_al(); }}};
    for (const D& d : dugmeler) {
        const std::string b = c + "." + d.ad;
        y_.cagir("button", b, "-image", ui::simge(y_, d.simge, 16).ad(), "-relief", "flat", "-background", "#FFFFFF",
                 "-borderwidth", 0, "-command", y_.geri_cagri(b, d.fn));
        y_.cagir("pack", b, "-side", "left", "-padx", 2, "-pady", 2);
        ipuclari_.push_back(std::make_unique<dialogs::Ipucu>(y_, b, d.ipucu));
    }
    const std::string ara = c + ".ara";
    y_.cagir("entry", ara, "-width", 28, "-relief", "solid", "-borderwidth", 1);
    y_.cagir("pack", ara, "-side", "left", "-padx", 8);
    y_.bagla(ara, "<Return>", [this, ara](tk::Olay&) {
        const std::string metin = y_.cagir(ara, "get").metin();
        komut_ara(metin);
    });
    baslik = c + ".baslik";
    y_.cagir("label", baslik, "-text", m.mod_parca ? tk::Ham{m.ad} : tk::Ham{t("parçaları tanımlayın")},
             "-background", "#FFFFFF", "-foreground", "#1F2937", "-font", tk::Ham{"{Segoe UI} 10 bold"});
    y_.cagir("pack", baslik, "-side", "left", "-padx", 12);
}

void EditorPenceresi::durum_cubugu() {
    const std::string c = pen + ".durum";
    y_.cagir("frame", c, "-background", PANEL_BG, "-height", static_cast<int>(26 * K_));
    y_.cagir("pack", c, "-side", "bottom", "-fill", "x");
    durum_sol = c + ".sol";
    durum_sag = c + ".sag";
    y_.cagir("label", durum_sol, "-text", "", "-background", PANEL_BG, "-anchor", "w", "-font", tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", durum_sol, "-side", "left", "-padx", 6);
    y_.cagir("label", durum_sag, "-text", tk::Ham{"0,00, 0,00"}, "-background", PANEL_BG, "-width", 34, "-anchor", "e",
             "-font", tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", durum_sag, "-side", "right", "-padx", 6);
    durum_girisleri();
}

void EditorPenceresi::sol_panel(const std::string& ust) {
    y_.cagir("label", ust + ".sb", "-text", "Sorunlar", "-background", PANEL_BG, "-anchor", "w", "-font",
             tk::Ham{"{Segoe UI} 9 bold"});
    y_.cagir("pack", ust + ".sb", "-fill", "x", "-padx", 6, "-pady", tk::Ham{"6 2"});
    sorun_agac = ust + ".sorun";
    y_.cagir("ttk::treeview", sorun_agac, "-columns", std::vector<std::string>{"seviye", "mesaj"}, "-show", "",
             "-height", 8, "-selectmode", "browse");
    y_.cagir(sorun_agac, "column", "seviye", "-width", static_cast<int>(22 * K_), "-stretch", 0, "-anchor", "center");
    y_.cagir(sorun_agac, "column", "mesaj", "-width", static_cast<int>(250 * K_));
    y_.cagir(sorun_agac, "tag", "configure", "hata", "-foreground", HATALI);
    y_.cagir(sorun_agac, "tag", "configure", "uyari", "-foreground", "#B45309");
    y_.cagir("pack", sorun_agac, "-fill", "x", "-padx", 6);
    y_.bagla(sorun_agac, "<<TreeviewSelect>>", [this](tk::Olay&) { sorun_sec(); });

    y_.cagir("label", ust + ".pb", "-text", "Parça tanımları", "-background", PANEL_BG, "-anchor", "w", "-font",
             tk::Ham{"{Segoe UI} 9 bold"});
    y_.cagir("pack", ust + ".pb", "-fill", "x", "-padx", 6, "-pady", tk::Ham{"8 2"});
    liste = ust + ".liste";
    y_.cagir("ttk::treeview", liste, "-columns", std::vector<std::string>{"adet", "boyut"}, "-show", "tree headings",
             "-selectmode", "browse");
    y_.cagir(liste, "heading", "#0", "-text", "Ad");
    y_.cagir(liste, "heading", "adet", "-text", "Adet");
    y_.cagir(liste, "heading", "boyut", "-text", "Boyut");
    y_.cagir(liste, "column", "#0", "-width", static_cast<int>(120 * K_));
    y_.cagir(liste, "column", "adet", "-width", static_cast<int>(50 * K_), "-anchor", "e");
    y_.cagir(liste, "column", "boyut", "-width", static_cast<int>(110 * K_), "-anchor", "e");
    y_.cagir("pack", liste, "-fill", "both", "-expand", 1, "-padx", 6, "-pady", tk::Ham{"0 6"});
    y_.bagla(liste, "<<TreeviewSelect>>", [this](tk::Olay&) { liste_sec(); });
    y_.bagla(liste, "<Double-Button-1>", [this](tk::Olay& e) { liste_cift(e); });
}

void EditorPenceresi::orta_panel(const std::string& ust) {
    const int cet = static_cast<int>(22 * K_);
    const std::string ust_sira = ust + ".us";
    y_.cagir("frame", ust_sira, "-background", PANEL_BG);
    y_.cagir("pack", ust_sira, "-side", "top", "-fill", "x");
    y_.cagir("frame", ust_sira + ".kose", "-width", static_cast<int>(30 * K_) + 34, "-height", cet, "-background", "#E5E7EB");
    y_.cagir("pack", ust_sira + ".kose", "-side", "left");
    cetvel_x = ust_sira + ".cx";
    y_.cagir("canvas", cetvel_x, "-height", cet, "-background", "#E5E7EB", "-highlightthickness", 0);
    y_.cagir("pack", cetvel_x, "-side", "left", "-fill", "x", "-expand", 1);

    // Log notebook below the canvas: the drawing log and the system log,
    // read-only between the writes of `log`.
    log_defteri = ust + ".log";
    y_.cagir("ttk::notebook", log_defteri, "-height", static_cast<int>(70 * K_));
    y_.cagir("pack", log_defteri, "-side", "bottom", "-fill", "x");
    auto log_kutusu = [this](const std::string& ad, const char* baslik) {
        const std::string t = log_defteri + "." + ad;
        y_.cagir("text", t, "-height", 4, "-background", "white", "-relief", "flat", "-font", tk::Ham{"Consolas 9"},
                 "-state", "disabled", "-wrap", "word");
        y_.cagir(log_defteri, "add", t, "-text", baslik);
        return t;
    };
    log_cizim = log_kutusu("cizim", "Çekim");
    log_sistem = log_kutusu("sistem", "Sistem");

    // Tool column on the left.
    const std::string araclar = ust + ".araclar";
    y_.cagir("frame", araclar, "-background", PANEL_BG, "-width", 34);
    y_.cagir("pack", araclar, "-side", "left", "-fill", "y");
    struct A {
        const char* ad;
        const char* simge;
        const char* ipucu;
    };
    for (const A& a : {A{"sec", "sec", "Seç"}, A{"kaydir", "el", "Kaydır"}, A{"sigdir", "goruntu", "Tam görünüm (F)"}}) {
        const std::string b = araclar + "." + a.ad;
        const std::string ad = a.ad;
        y_.cagir("button", b, "-image", ui::simge(y_, a.simge, 20).ad(), "-relief", "flat", "-background", PANEL_BG,
                 "-borderwidth", 1, "-command", y_.geri_cagri(b, [this, ad] {
                     if (ad == "sigdir")
                         tam_gorunum();
                     else
                         arac_sec(ad);
                 }));
        y_.cagir("pack", b, "-side", "top", "-pady", 2, "-padx", 2);
        ipuclari_.push_back(std::make_unique<dialogs::Ipucu>(y_, b, a.ipucu));
        if (ad != "sigdir") arac_dugmeleri_.push_back({ad, b});
    }
    tur_paneli(araclar);
    cetvel_y = ust + ".cy";
    y_.cagir("canvas", cetvel_y, "-width", static_cast<int>(30 * K_), "-background", "#E5E7EB", "-highlightthickness", 0);
    y_.cagir("pack", cetvel_y, "-side", "left", "-fill", "y");
    tuval = ust + ".tuval";
    y_.cagir("canvas", tuval, "-background", ZEMIN, "-highlightthickness", 0, "-cursor", "crosshair");
    y_.cagir("pack", tuval, "-side", "left", "-fill", "both", "-expand", 1);

    y_.bagla(tuval, "<ButtonPress-1>", [this](tk::Olay& e) { bas(e); });
    y_.bagla(tuval, "<B1-Motion>", [this](tk::Olay& e) { hareket(e); });
    y_.bagla(tuval, "<ButtonRelease-1>", [this](tk::Olay& e) { birak(e); });
    y_.bagla(tuval, "<Double-Button-1>", [this](tk::Olay& e) { cift(e); });
    y_.bagla(tuval, "<Motion>", [this](tk::Olay& e) { imlec(e); });
    y_.bagla(tuval, "<ButtonPress-2>", [this](tk::Olay& e) { kay_bas(e); });
    y_.bagla(tuval, "<ButtonPress-3>", [this](tk::Olay& e) { kay_bas(e); });
    y_.bagla(tuval, "<B2-Motion>", [this](tk::Olay& e) { kaydir(e); });
    y_.bagla(tuval, "<B3-Motion>", [this](tk::Olay& e) { kaydir(e); });
    y_.bagla(tuval, "<ButtonRelease-2>", [this](tk::Olay&) { kay_.reset(); });
    y_.bagla(tuval, "<ButtonRelease-3>", [this](tk::Olay& e) { sag_birak(e); });
    y_.bagla(tuval, "<Configure>", [this](tk::Olay&) {
        if (!cizim_bosta_.bekliyor()) cizim_bosta_ = y_.bosta([this] { ciz(); });
    });
    y_.tekerlek_kaydet(tuval, [this](const tk::TekerlekOlayi& o) { yakinlas(o.olay.x, o.olay.y, o.adim < 0 ? 1.25 : 0.8); });
    arac_sec(arac);
}

void EditorPenceresi::kisayollar() {
    // No key of the editor acts while the focus is in a text field: Enter
    // in the typed entry only applies the text, a blank in the search is a
    // blank.
    auto metinde = [this] {
        const std::string odak = y_.cagir("focus").metin();
        if (odak.empty() || !y_.var_mi(odak)) return false;
        const std::string sinif = y_.cagir("winfo", "class", odak).metin();
        return sinif == "Entry" || sinif == "TEntry" || sinif == "Text" || sinif == "TCombobox" ||
               sinif == "Spinbox" || sinif == "TSpinbox";
    };
    auto bagla = [this, metinde](const char* dizi, std::function<void()> fn, bool her_zaman = false) {
        y_.bagla(pen, dizi, [fn = std::move(fn), metinde, her_zaman](tk::Olay& e) {
            if (!her_zaman && metinde()) return;
            fn();
            e.kes = true;
        });
    };
    bagla("<Escape>", [this] { escape(); }, true);
    bagla("<Control-z>", [this] { geri_al(); });
    bagla("<Control-Z>", [this] { geri_al(); });
    bagla("<Control-y>", [this] { ileri_al(); });
    bagla("<Control-Y>", [this] { ileri_al(); });
    bagla("<Control-w>", [this] { tam_gorunum(); });
    bagla("<F3>", [this] { tam_gorunum(); });
    bagla("<Control-p>", [this] {
        if (!m.mod_parca) m._tek_parca();
    });
    bagla("<Delete>", [this] { k._sil(); });
    bagla("<Return>", [this] { k._coklu_bitir(); });
    bagla("<KP_Enter>", [this] { k._coklu_bitir(); });
    bagla("<space>", [this] { son_komutu_tekrarla(); });
    bagla("<Control-c>", [this] { k._panoya(false); });
    bagla("<Control-x>", [this] { k._panoya(true); });
    bagla("<Control-v>", [this] { k._panodan(); });
    bagla("<Control-n>", [this] { k._birlestir(); });
    bagla("<Control-a>", [this] { k._tumunu_sec(); });
    auto ok = [this](int ax, int ay) {
        k.adim_var = adim_tk.al();
        k._ok_tasi(ax, ay);
    };
    bagla("<Left>", [ok] { ok(-1, 0); });
    bagla("<Right>", [ok] { ok(1, 0); });
    bagla("<Up>", [ok] { ok(0, 1); });
    bagla("<Down>", [ok] { ok(0, -1); });
    // Plain letters; Alt (Mod1 on X11) combinations are left to the menus.
    y_.bagla(pen, "<KeyPress>", [this, metinde](tk::Olay& e) {
        if (e.durum & (4 | 8)) return;
        if (metinde()) return;
        if (e.tus == "f" || e.tus == "F") tam_gorunum();
        else if (e.tus == "t") k._birlestir();
        else if (e.tus == "c") k._kapat_coklu();
    }, true);
}

// ----------------------------------------------------------------- log, status

void EditorPenceresi::log(const std::string& metin, bool sistem) {
    // Failures and refused input go to "Sistem", everything else to
    // "Çekim"; the tab on display stays the one the user chose.
    const std::string& kutu = sistem ? log_sistem : log_cizim;
    if (kapandi_ || kutu.empty() || !y_.var_mi(kutu)) return;
    y_.cagir(kutu, "configure", "-state", "normal");
    y_.cagir(kutu, "insert", "end", tk::Ham{t(metin) + "\n"});
    y_.cagir(kutu, "see", "end");
    y_.cagir(kutu, "configure", "-state", "disabled");
}

void EditorPenceresi::durum_guncelle() {
    if (kapandi_) return;
    if (serit) serit->kosullari_uygula();
    y_.cagir(durum_sol, "configure", "-text", tk::Ham{t(durum_metni(m.ogeler, m.secili, m.tanimlar.size(), m.mod_parca))});
}

void EditorPenceresi::henuz_yok(const std::string& ad) {
    log(ad + ": " + YOK);
    y_.cagir(durum_sag, "configure", "-text", YOK);
}

void EditorPenceresi::listeleri_ciz() {
    if (m.mod_parca || kapandi_) return;
    y_.cagir(sorun_agac, "delete", y_.cagir(sorun_agac, "children", ""));
    sorun_konumlari_.clear();
    if (m.an) {
        int i = 0;
        for (const Sorun& s : m.an->sorunlar) {
            const std::string simge = s.seviye == "hata" ? "✖" : s.seviye == "uyari" ? "⚠" : "•";
            y_.cagir(sorun_agac, "insert", "", "end", "-id", "s" + std::to_string(i), "-values",
                     tk::Nesne::listeden(std::vector<std::string>{simge, t(s.mesaj)}), "-tags", s.seviye);
            sorun_konumlari_.push_back(s.konum ? *s.konum : Nokta{NAN, NAN});
            ++i;
        }
        if (m.an->sorunlar.empty())
            y_.cagir(sorun_agac, "insert", "", "end", "-values",
                     tk::Nesne::listeden(std::vector<std::string>{"✔", t("Sorun yok")}));
    }
    y_.cagir(liste, "delete", y_.cagir(liste, "children", ""));
    for (std::size_t i = 0; i < m.tanimlar.size(); ++i) {
        const Tanim& td = m.tanimlar[i];
        std::string boyut;
        if (td.parca) {
            const auto k = cizim_geo::kutu({td.parca->dis});
            boyut = iki_ondalik(k[2] - k[0]) + "x" + iki_ondalik(k[3] - k[1]);
        }
        y_.cagir(liste, "insert", "", "end", "-id", "t" + std::to_string(i), "-text", tk::Ham{td.ad}, "-values",
                 tk::Nesne::listeden(std::vector<std::string>{std::to_string(td.adet), boyut}));
    }
    if (m.secili_tanim && *m.secili_tanim < m.tanimlar.size())
        y_.cagir(liste, "selection", "set", "t" + std::to_string(*m.secili_tanim));
}

void EditorPenceresi::sorun_sec() {
    const auto sec = y_.cagir(sorun_agac, "selection").metinler();
    if (sec.empty() || sec[0].size() < 2 || sec[0][0] != 's') return;
    const std::size_t i = std::stoul(sec[0].substr(1));
    if (i >= sorun_konumlari_.size() || !std::isfinite(sorun_konumlari_[i].x)) return;
    const Nokta p = sorun_konumlari_[i];
    tam_gorunum(cizim_geo::Kutu{p.x - 20, p.y - 20, p.x + 20, p.y + 20});
    y_.cagir(tuval, "create", "oval", g.ekran(p).x - 12, g.ekran(p).y - 12, g.ekran(p).x + 12, g.ekran(p).y + 12,
             "-outline", HATALI, "-width", 2, "-tags", "sorun_isareti");
}

void EditorPenceresi::liste_sec() {
    const auto sec = y_.cagir(liste, "selection").metinler();
    if (sec.empty() || sec[0].size() < 2) return;
    const std::size_t i = std::stoul(sec[0].substr(1));
    if (i >= m.tanimlar.size() || m.secili_tanim == i) return;
    m.secili_tanim = i;
    m.secili = m.tanimlar[i].uyeler;
    ciz();
    durum_guncelle();
}

void EditorPenceresi::liste_cift(tk::Olay& e) {
    const std::string satir = y_.cagir(liste, "identify", "item", e.x, e.y).metin();
    const std::string sutun = y_.cagir(liste, "identify", "column", e.x, e.y).metin();
    if (satir.size() < 2 || (sutun != "#0" && sutun != "#1")) return;
    const std::size_t i = std::stoul(satir.substr(1));
    if (i >= m.tanimlar.size()) return;
    const auto kutu = y_.cagir(liste, "bbox", satir, sutun).metinler();
    if (kutu.size() != 4) return;
    if (!adet_kutusu_.empty() && y_.var_mi(adet_kutusu_)) y_.cagir("destroy", adet_kutusu_);
    adet_kutusu_ = liste + ".duzen";
    y_.cagir("entry", adet_kutusu_, "-relief", "solid", "-borderwidth", 1);
    const bool ad_mi = sutun == "#0";
    y_.cagir(adet_kutusu_, "insert", 0, tk::Ham{ad_mi ? m.tanimlar[i].ad : std::to_string(m.tanimlar[i].adet)});
    y_.cagir("place", adet_kutusu_, "-x", kutu[0], "-y", kutu[1], "-width", kutu[2], "-height", kutu[3]);
    y_.cagir("focus", adet_kutusu_);
    const std::string w = adet_kutusu_;
    y_.bagla(w, "<Return>", [this, i, ad_mi, w](tk::Olay& ev) {
        ev.kes = true;
        const std::string metin = y_.cagir(w, "get").metin();
        if (i < m.tanimlar.size()) {
            if (ad_mi) {
                // The name is kept as typed; file names made from it are
                // cleaned where the files are written.
                if (!kirp(metin).empty()) m.tanimlar[i].ad = metin;
            } else if (auto a = adet_oku(metin)) {
                m.tanimlar[i].adet = *a;
            } else {
                log("Geçersiz adet: " + metin + " (1 ile 100000 arasında bir tam sayı yazın)");
                return;
            }
            m.degisti = true;
        }
        y_.cagir("destroy", w);
        listeleri_ciz();
    });
    y_.bagla(w, "<Escape>", [this, w](tk::Olay& ev) {
        ev.kes = true;
        y_.cagir("destroy", w);
    });
}

// ---------------------------------------------------------------- view

void EditorPenceresi::tam_gorunum(std::optional<cizim_geo::Kutu> kutu) {
    if (kapandi_) return;
    const double w = static_cast<double>(y_.cagir("winfo", "width", tuval).tam());
    const double h = static_cast<double>(y_.cagir("winfo", "height", tuval).tam());
    g.sigdir(kutu ? *kutu : tum_kutu(m.ogeler), w, h);
    ciz();
}

void EditorPenceresi::yakinlas(double sx, double sy, double k) {
    oto_sigdir = false;
    g.yakinlas(sx, sy, k);
    ciz();
}

void EditorPenceresi::ciz() {
    if (kapandi_ || !y_.var_mi(tuval)) return;
    y_.cagir(tuval, "delete", "all");
    const double W = static_cast<double>(y_.cagir("winfo", "width", tuval).tam());
    const double H = static_cast<double>(y_.cagir("winfo", "height", tuval).tam());
    // Grid.
    const double adim = g.izgara_adimi();
    const Nokta a = g.dunya(0, H), b = g.dunya(W, 0);
    if (izgara_var.al() && adim * g.olcek >= 8) {
        for (double x = std::floor(a.x / adim) * adim; x <= b.x; x += adim) {
            const double sx = g.ekran({x, 0}).x;
            const bool ana = std::fmod(std::abs(std::nearbyint(x / adim)), 5.0) == 0;
            y_.cagir(tuval, "create", "line", sx, 0, sx, H, "-fill", ana ? IZGARA_ANA : IZGARA);
        }
        for (double yy = std::floor(a.y / adim) * adim; yy <= b.y; yy += adim) {
            const double sy = g.ekran({0, yy}).y;
            const bool ana = std::fmod(std::abs(std::nearbyint(yy / adim)), 5.0) == 0;
            y_.cagir(tuval, "create", "line", 0, sy, W, sy, "-fill", ana ? IZGARA_ANA : IZGARA);
        }
    }
    // Part definitions as filled outlines under the lines.
    for (std::size_t i = 0; i < m.tanimlar.size(); ++i) {
        const Tanim& td = m.tanimlar[i];
        if (!td.parca || td.parca->dis.size() < 3) continue;
        Nokta_listesi d;
        d.reserve(td.parca->dis.size());
        for (const Nokta& p : td.parca->dis) d.push_back({p.x + td.konum.x, p.y + td.konum.y});
        const bool sec = m.secili_tanim == i;
        y_.cagir(tuval, "create", "polygon", koordinatlar(g.duz(d)), "-fill", DOLGU, "-stipple",
                 sec ? "gray50" : "gray25", "-outline", "", "-tags", "tanim");
    }
    // Lines, coloured by kind; open chains and set-aside lines stand out.
    for (const EOge& o : m.ogeler) {
        if (o.pts.size() < 2) continue;
        std::string_view renk = cizgi_rengi(o);
        if (m.hatali_idler.count(o.id)) renk = HATALI;
        else if (m.sorunlu_idler.count(o.id)) renk = SORUNLU;
        y_.cagir(tuval, "create", "line", koordinatlar(g.duz(o.pts, o.kapali)), "-fill", renk);
    }
    // Ends of open lines.
    if (uc_var.al() && m.ogeler.size() <= 5000)
        for (const EOge& o : m.ogeler) {
            if (o.kapali || o.pts.empty()) continue;
            const std::string_view renk = m.hatali_idler.count(o.id) ? HATALI : std::string_view("#9CA3AF");
            for (const Nokta& p : {o.pts.front(), o.pts.back()}) {
                const Nokta s = g.ekran(p);
                y_.cagir(tuval, "create", "rectangle", s.x - 2, s.y - 2, s.x + 2, s.y + 2, "-outline", renk);
            }
        }
    // Direction arrows: a short arrow along the first edge of every line.
    if (ok_var.al())
        for (const EOge& o : m.ogeler) {
            if (o.pts.size() < 2) continue;
            const Nokta a0 = g.ekran(o.pts[0]), a1 = g.ekran(o.pts[1]);
            const double dx = a1.x - a0.x, dy = a1.y - a0.y, l = std::hypot(dx, dy);
            if (l < 1e-9) continue;
            const Nokta m0{(a0.x + a1.x) / 2, (a0.y + a1.y) / 2};
            const double u = std::min(12.0, l / 2) / l;
            y_.cagir(tuval, "create", "line", m0.x - dx * u, m0.y - dy * u, m0.x + dx * u, m0.y + dy * u, "-arrow", "last",
                     "-fill", "#FB923C", "-tags", "ok");
        }
    tutamaklari_ciz();
    gecici_ciz();
    if (k.olcum.size() >= 2) olcum_ciz();
    if (k.onizleme &&
        std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) != _ONIZLEME_ARACLARI.end())
        onizleme_ciz();
    // Problem banner.
    if (m.an) {
        int hata = 0, uyari = 0;
        for (const Sorun& s : m.an->sorunlar) {
            if (s.seviye == "hata") ++hata;
            else if (s.seviye == "uyari") ++uyari;
        }
        const std::string metin = hata + uyari == 0 ? t("✔ Sorun yok")
                                                    : t("Sorunlar") + ": " + std::to_string(hata) + " " + t("hata") + ", " +
                                                          std::to_string(uyari) + " " + t("uyarı");
        y_.cagir(tuval, "create", "text", 10, 10, "-anchor", "nw", "-text", tk::Ham{metin}, "-fill",
                 hata ? HATALI : uyari ? SORUNLU : std::string_view("#22C55E"), "-font", tk::Ham{"{Segoe UI} 10 bold"},
                 "-tags", "afis");
    }
    if (parca_sayfasi) parca_sayfasi->ciz();
    kutu_ciz();
    cetvelleri_ciz();
}

// The selection box being dragged; a redraw in the middle of the drag (a
// resize) draws it again.
void EditorPenceresi::kutu_ciz() {
    y_.cagir(tuval, "delete", "secim_kutusu");
    if (!surukle_ || surukle_->tip != Surukle::ALAN || !surukle_->basladi) return;
    const Surukle& s = *surukle_;
    if (s.ex < s.x)
        y_.cagir(tuval, "create", "rectangle", s.x, s.y, s.ex, s.ey, "-outline", "#4ADE80", "-dash",
                 std::vector<std::string>{"3", "2"}, "-tags", "secim_kutusu");
    else
        y_.cagir(tuval, "create", "rectangle", s.x, s.y, s.ex, s.ey, "-outline", "#38BDF8", "-tags", "secim_kutusu");
}

void EditorPenceresi::tutamaklari_ciz() {
    std::size_t n = 0;
    for (const EOge& o : m.ogeler) {
        if (!m.secili.count(o.id)) continue;
        ++n;
        if (o.pts.size() >= 2)
            y_.cagir(tuval, "create", "line", koordinatlar(g.duz(o.pts, o.kapali)), "-fill", SECIM_BELIRGIN, "-width", 3,
                     "-tags", "secili");
    }
    if (n == 0 || n > TUTAMAK_SINIRI || arac != "sec") return;
    for (const EOge& o : m.ogeler) {
        if (!m.secili.count(o.id)) continue;
        for (std::size_t i : kose_indeksleri(o)) {
            const Nokta s = g.ekran(o.pts[i]);
            y_.cagir(tuval, "create", "rectangle", s.x - 4, s.y - 4, s.x + 4, s.y + 4, "-fill", "white", "-outline",
                     SECIM_BELIRGIN, "-width", 2, "-tags", "tutamak");
        }
    }
}

void EditorPenceresi::cetvelleri_ciz() {
    const double adim = g.izgara_adimi();
    for (const std::string& c : {cetvel_x, cetvel_y}) y_.cagir(c, "delete", "all");
    const double W = static_cast<double>(y_.cagir("winfo", "width", tuval).tam());
    const double H = static_cast<double>(y_.cagir("winfo", "height", tuval).tam());
    const double ch = static_cast<double>(y_.cagir("winfo", "height", cetvel_x).tam());
    const double cw = static_cast<double>(y_.cagir("winfo", "width", cetvel_y).tam());
    // The x ruler starts where the canvas starts.
    const double kay = static_cast<double>(y_.cagir("winfo", "rootx", tuval).tam() - y_.cagir("winfo", "rootx", cetvel_x).tam());
    const Nokta a = g.dunya(0, H), b = g.dunya(W, 0);
    for (double x = std::floor(a.x / adim) * adim; x <= b.x; x += adim) {
        const double sx = g.ekran({x, 0}).x + kay;
        if (sx < 0) continue;  // a label cut at the left edge reads as another number
        y_.cagir(cetvel_x, "create", "line", sx, ch - 6, sx, ch, "-fill", "#6B7280");
        y_.cagir(cetvel_x, "create", "text", sx + 2, ch - 7, "-anchor", "sw", "-text", tk::Ham{g_bicimi(std::abs(x) < adim * 1e-6 ? 0.0 : x)},
                 "-fill", "#374151", "-font", tk::Ham{"{Segoe UI} 7"});
    }
    for (double yy = std::floor(a.y / adim) * adim; yy <= b.y; yy += adim) {
        const double sy = g.ekran({0, yy}).y;
        if (sy > H) continue;
        y_.cagir(cetvel_y, "create", "line", cw - 6, sy, cw, sy, "-fill", "#6B7280");
        y_.cagir(cetvel_y, "create", "text", cw - 7, sy - 2, "-anchor", "se", "-text",
                 tk::Ham{g_bicimi(std::abs(yy) < adim * 1e-6 ? 0.0 : yy)}, "-fill", "#374151", "-font",
                 tk::Ham{"{Segoe UI} 7"});
    }
}

// ---------------------------------------------------------------- tools

void EditorPenceresi::arac_sec(const std::string& ad) {
    surukle_.reset();
    // The tool's hook marks its button, sets the cursor and the typed
    // entry; the redraw follows.
    k.arac_sec(std::string(ad));
}

void EditorPenceresi::escape() {
    if (parca_sayfasi) parca_sayfasi->esc();
    if (surukle_) {
        surukle_.reset();
        y_.cagir(tuval, "delete", "secim_kutusu", "kose_onizleme");
        log("Sürükleme iptal edildi.");
        ciz();
        return;
    }
    if (arac == "coklu" && gecici.size() >= 2) {
        k._coklu_bitir();
        return;
    }
    m.secili.clear();
    m.secili_tanim.reset();
    if (arac != "sec") arac_sec("sec");
    else ciz();
    durum_guncelle();
}

void EditorPenceresi::geri_al() {
    surukle_.reset();
    if (!m.geri_al()) log("Geri alınacak bir şey yok.");
}

void EditorPenceresi::ileri_al() {
    surukle_.reset();
    if (!m.ileri_al()) log("Yinelenecek bir şey yok.");
}

void EditorPenceresi::tamam() {
    if (m.mod_parca) {
        if (parca_sayfasi) parca_sayfasi->kaydet();
        return;
    }
    // Errors inside defined parts and drawings in holes block; the rest is
    // told by the summary question.
    const Bitis_sayimi b = bitis_sayimi(m.tanimlar, m.an.get());
    if (b.parca_hatasi > 0) {
        m.kancalar.uyari("Parçada hata", t("Tanımlı parçaların içinde ") + std::to_string(b.parca_hatasi) +
                                             t(" hata var (kapanmayan kesim çizgisi vb.).") + "\n\n" +
                                             t("Soldaki sorun listesinden düzeltin: işaretleme / tabaka yapın, kapatın ya da silin."));
        return;
    }
    if (b.delik_icinde > 0) {
        m.kancalar.uyari("Delik içinde çizim",
                         t("Deliklerin içinde / üstünde ") + std::to_string(b.delik_icinde) +
                             t(" çizim var (iç içe daire, merkez işareti…).") + "\n\n" +
                             t("Soldaki sorun listesinden bulup silin; havşa / diş deliğinde lazerin keseceği daireyi bırakın."));
        return;
    }
    int tanimsiz = 0;
    for (const EOge& o : m.ogeler)
        if (o.tur == "kes" &&
            std::none_of(m.tanimlar.begin(), m.tanimlar.end(), [&](const Tanim& td) { return td.uyeler.count(o.id) > 0; }))
            ++tanimsiz;
    {
        const bool grab = y_.cagir("grab", "current").metin() == pen;
        const bool tamam_mi = cizim_diyaloglari::ozet(y_, pen, b.tip, b.toplam, b.hata, tanimsiz);
        if (grab && !kapandi_ && y_.var_mi(pen)) try {
                y_.cagir("grab", "set", pen);
            } catch (const TkHatasi&) {
            }
        if (!tamam_mi || kapandi_) return;
    }
    sonuc = Editor_sonucu{m.sonuc_parcalari(), std::nullopt};
    try {
        y_.cagir("grab", "release", pen);
    } catch (const TkHatasi&) {
    }
    y_.cagir("destroy", pen);
}

void EditorPenceresi::iptal() {
    if (m.degisti) {
        const std::string c = y_.cagir("tk_messageBox", "-parent", pen, "-icon", "question", "-type", "yesno", "-title",
                                       "İptal", "-message", "Değişiklikler kaydedilmeden çıkılsın mı?")
                                  .metin();
        if (c != "yes") return;
    }
    sonuc.reset();
    y_.cagir("destroy", pen);
}

// ---------------------------------------------------------------- mouse

void EditorPenceresi::bas(tk::Olay& e) {
    y_.cagir("focus", tuval);
    y_.cagir(tuval, "delete", "sorun_isareti");
    if (parca_sayfasi && parca_sayfasi->tik(e.x, e.y)) return;
    if (arac == "kaydir") {
        kay_ = std::make_tuple(double(e.x), double(e.y), false);
        return;
    }
    static const std::set<std::string> cizim_araclari = {"cizgi", "coklu", "daire", "yay", "dikdortgen",
                                                         "cokgen", "kopru", "olc"};
    if (cizim_araclari.count(arac)) {
        k._nokta_ekle(nokta_al(m.ogeler, g, e.x, e.y, e.durum & 1, gecici));
        return;
    }
    if (arac == "yazi") {
        k._yazi_ekle(nokta_al(m.ogeler, g, e.x, e.y, e.durum & 1, gecici));
        return;
    }
    if (std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) != _ONIZLEME_ARACLARI.end()) {
        k.onizleme = Editor_komutlari::Onizleme{{}, std::nullopt, {double(e.x), double(e.y)}};
        y_.cagir(tuval, "delete", "onizleme");
        k._duzenle_tik(e.x, e.y);
        onizleme_guncelle(e.x, e.y);
        return;
    }
    if (arac != "sec") return;
    const bool ekle = ekle_tusu(e.durum);
    if (!ekle)
        if (auto t = tutamak_isabet(m.ogeler, m.secili, g, e.x, e.y)) {
            Surukle s;
            s.tip = Surukle::KOSE;
            s.x = e.x;
            s.y = e.y;
            s.t = *t;
            s.bagli = bagli_uclar(m.ogeler, *t);
            s.eski = s.yeni = m.ogeler[t->indeks].pts[t->nokta];
            surukle_ = s;
            return;
        }
    const auto h = isabet(m.ogeler, g, e.x, e.y, ISABET_PX, arka_kilit_var.al());
    Surukle s;
    s.x = e.x;
    s.y = e.y;
    if (!h) {
        std::optional<std::size_t> ti;
        if (!m.mod_parca) ti = tanim_isabet(m.tanimlar, g, e.x, e.y);
        if (ti && !ekle) {
            m.secili = m.tanimlar[*ti].uyeler;
            m.secili_tanim = ti;
            surukle_.reset();
            listeleri_ciz();
        } else {
            if (!ekle) {
                m.secili.clear();
                m.secili_tanim.reset();
            }
            s.tip = Surukle::ALAN;
            surukle_ = s;
        }
    } else {
        const long id = m.ogeler[h->indeks].id;
        if (ekle) {
            if (!m.secili.erase(id)) m.secili.insert(id);
            s.tip = Surukle::ALAN;
        } else {
            if (!m.secili.count(id)) {
                m.secili = {id};
                m.secili_tanim.reset();
            }
            s.tip = Surukle::TASI;
            s.kaynak = h->nokta;
            double en = INFINITY;
            for (const EOge& o : m.ogeler) {
                if (!m.secili.count(o.id)) continue;
                for (std::size_t k : kose_indeksleri(o)) {
                    const double d = std::hypot(o.pts[k].x - h->nokta.x, o.pts[k].y - h->nokta.y);
                    if (d < en) {
                        en = d;
                        if (d * g.olcek <= 12) s.kaynak = o.pts[k];
                    }
                }
            }
        }
        surukle_ = s;
    }
    ciz();
    durum_guncelle();
}

void EditorPenceresi::hareket(tk::Olay& e) {
    if (kay_) {
        kaydir(e);
        return;
    }
    if (!surukle_) return;
    Surukle& s = *surukle_;
    imlec(e);
    switch (s.tip) {
        case Surukle::ALAN:
            s.basladi = true;
            s.ex = e.x;
            s.ey = e.y;
            kutu_ciz();
            break;
        case Surukle::KOSE: {
            if (!s.basladi) {
                if (std::abs(e.x - s.x) + std::abs(e.y - s.y) < 4) return;
                s.basladi = true;
            }
            Kimlikler haric{m.ogeler[s.t.indeks].id};
            for (const Tutamak& b : s.bagli) haric.insert(m.ogeler[b.indeks].id);
            const auto yk = yakala(m.ogeler, g, e.x, e.y, haric);
            Nokta p = yk ? yk->nokta : g.dunya(e.x, e.y);
            if (e.durum & 1)
                p = std::abs(p.x - s.eski.x) >= std::abs(p.y - s.eski.y) ? Nokta{p.x, s.eski.y} : Nokta{s.eski.x, p.y};
            s.yeni = p;
            y_.cagir(tuval, "delete", "kose_onizleme");
            std::vector<Tutamak> hepsi{s.t};
            hepsi.insert(hepsi.end(), s.bagli.begin(), s.bagli.end());
            for (const Tutamak& u : hepsi) {
                Nokta_listesi pts = m.ogeler[u.indeks].pts;
                pts[u.nokta] = p;
                y_.cagir(tuval, "create", "line", koordinatlar(g.duz(pts, m.ogeler[u.indeks].kapali)), "-fill",
                         SECIM_BELIRGIN, "-width", 2, "-dash", std::vector<std::string>{"5", "3"}, "-tags", "kose_onizleme");
            }
            const Nokta sp = g.ekran(p);
            y_.cagir(tuval, "create", "rectangle", sp.x - 5, sp.y - 5, sp.x + 5, sp.y + 5, "-outline", "#F97316",
                     "-width", 2, "-tags", "kose_onizleme");
            std::string metin = "ΔX " + iki_ondalik(p.x - s.eski.x) + "   ΔY " + iki_ondalik(p.y - s.eski.y) + " mm";
            if (yk) metin += "   (" + yk->tur + ")";
            y_.cagir(durum_sag, "configure", "-text", tk::Ham{metin});
            break;
        }
        case Surukle::TASI: {
            if (!s.basladi) {
                if (std::abs(e.x - s.x) + std::abs(e.y - s.y) < 4) return;
                s.basladi = true;
                y_.cagir(tuval, "delete", "tutamak");
            }
            // The held point snaps to the other lines' points.
            const Nokta ham{s.kaynak.x + (e.x - s.x) / g.olcek, s.kaynak.y - (e.y - s.y) / g.olcek};
            const Nokta hs = g.ekran(ham);
            const auto yk = yakala(m.ogeler, g, hs.x, hs.y, m.secili);
            Nokta hedef = yk ? yk->nokta : ham;
            if (e.durum & 1)
                hedef = std::abs(hedef.x - s.kaynak.x) >= std::abs(hedef.y - s.kaynak.y) ? Nokta{hedef.x, s.kaynak.y}
                                                                                           : Nokta{s.kaynak.x, hedef.y};
            const Nokta yeni_mm{hedef.x - s.kaynak.x, hedef.y - s.kaynak.y};
            y_.cagir(tuval, "move", "secili", (yeni_mm.x - s.mm.x) * g.olcek, -(yeni_mm.y - s.mm.y) * g.olcek);
            s.mm = yeni_mm;
            std::string metin = "ΔX " + iki_ondalik(s.mm.x) + "   ΔY " + iki_ondalik(s.mm.y) + " mm";
            if (yk) metin += "   (" + yk->tur + ")";
            y_.cagir(durum_sag, "configure", "-text", tk::Ham{metin});
            break;
        }
    }
}

void EditorPenceresi::birak(tk::Olay& e) {
    if (kay_ && arac == "kaydir") {
        kay_.reset();
        return;
    }
    if (!surukle_) return;
    const Surukle s = *surukle_;
    surukle_.reset();
    switch (s.tip) {
        case Surukle::ALAN:
            y_.cagir(tuval, "delete", "secim_kutusu");
            if (std::abs(e.x - s.x) + std::abs(e.y - s.y) > 4) {
                for (long id : kutu_secimi(m.ogeler, g, s.x, s.y, e.x, e.y, arka_kilit_var.al())) m.secili.insert(id);
            }
            ciz();
            durum_guncelle();
            break;
        case Surukle::KOSE: {
            y_.cagir(tuval, "delete", "kose_onizleme");
            if (!s.basladi) return;
            if (std::hypot(s.yeni.x - s.eski.x, s.yeni.y - s.eski.y) < 1e-9) {
                ciz();
                return;
            }
            m._kaydet_geri();
            const Kimlikler degisen = kose_tasi(m.ogeler, s.t, s.bagli, s.yeni);
            log("Köşe taşındı: ΔX " + iki_ondalik(s.yeni.x - s.eski.x) + "  ΔY " + iki_ondalik(s.yeni.y - s.eski.y) + " mm.");
            m._degisti(degisen);
            break;
        }
        case Surukle::TASI: {
            if (!s.basladi) {
                ciz();
                return;
            }
            m._kaydet_geri();
            Kimlikler degisen;
            for (EOge& o : m.ogeler)
                if (m.secili.count(o.id)) {
                    o.pts = cizim_geo::tasi(o.pts, s.mm.x, s.mm.y);
                    degisen.insert(o.id);
                }
            log(std::to_string(degisen.size()) + " grafik taşındı (ΔX " + iki_ondalik(s.mm.x) + "  ΔY " +
                iki_ondalik(s.mm.y) + " mm).");
            m._degisti(degisen);
            break;
        }
    }
}

void EditorPenceresi::cift(tk::Olay& e) {
    if (arac == "coklu") {
        k._coklu_bitir();
        return;
    }
    if (arac == "sec" && !isabet(m.ogeler, g, e.x, e.y)) tam_gorunum();
}

void EditorPenceresi::imlec(tk::Olay& e) {
    const Nokta p = g.dunya(e.x, e.y);
    k.son_imlec = p;
    if (!surukle_) y_.cagir(durum_sag, "configure", "-text", tk::Ham{konum_metni(p)});
    const bool onizlemeli =
        std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) != _ONIZLEME_ARACLARI.end();
    if (onizlemeli || k.onizleme) onizleme_guncelle(e.x, e.y);
    if (arac == "sec" || arac == "kaydir") return;
    static const std::set<std::string> cizim_araclari = {"cizgi", "coklu", "daire", "yay", "dikdortgen",
                                                         "cokgen", "kopru", "olc"};
    const auto yk = yakala(m.ogeler, g, e.x, e.y);
    k.yakalama = yk ? std::optional<Yakalama>(*yk) : std::nullopt;
    k.fare = cizim_araclari.count(arac) ? nokta_al(m.ogeler, g, e.x, e.y, e.durum & 1, gecici) : p;
    y_.cagir(tuval, "delete", "gecici");
    gecici_ciz();
}

void EditorPenceresi::kay_bas(tk::Olay& e) { kay_ = std::make_tuple(double(e.x), double(e.y), false); }

void EditorPenceresi::kaydir(tk::Olay& e) {
    if (!kay_) return;
    const auto [x0, y0, _] = *kay_;
    g.ox += e.x - x0;
    g.oy += e.y - y0;
    kay_ = std::make_tuple(double(e.x), double(e.y), true);
    oto_sigdir = false;
    ciz();
}

void EditorPenceresi::sag_birak(tk::Olay& e) {
    if (kay_ && std::get<2>(*kay_)) {
        kay_.reset();
        return;
    }
    kay_.reset();
    if (arac != "sec") {
        if (arac == "coklu" && gecici.size() >= 2) k._coklu_bitir();
        else arac_sec("sec");
        return;
    }
    if (const auto h = isabet(m.ogeler, g, e.x, e.y, ISABET_PX, arka_kilit_var.al());
        h && !m.secili.count(m.ogeler[h->indeks].id)) {
        m.secili = {m.ogeler[h->indeks].id};
        ciz();
        durum_guncelle();
    }
    // One context menu at a time: the previous one goes first.
    if (!baglam_menusu.empty() && y_.var_mi(baglam_menusu)) y_.cagir("destroy", baglam_menusu);
    baglam_menusu = pen + ".baglam";
    const std::string mn = baglam_menusu;
    y_.cagir("menu", mn, "-tearoff", 0, "-font", tk::Ham{"{Segoe UI} 9"});
    const bool sec = !m.secili.empty();
    auto ekle = [&](const std::string& etiket, const std::string& hizli, std::function<void()> fn, bool etkin) {
        y_.cagir(mn, "add", "command", "-label", etiket, "-accelerator", tk::Ham{hizli}, "-command",
                 y_.geri_cagri(mn, std::move(fn)), "-state", etkin ? "normal" : "disabled");
    };
    if (!m.mod_parca) {
        ekle("çizim için parçaları kırın(Q)", "", [this] { m._tanim_sil(); }, !m._secili_tanimlar().empty());
        ekle("Bir parça olarak ayarlanmış.(W)", "Ctrl+P", [this] { m._tek_parca(); }, sec);
        ekle("yeniden gruplandırma(E)", "Ctrl+G", [this] { m._yeniden_grupla(); }, true);
    }
    ekle("Klip(R)", "Ctrl+T", [this] { arac_sec("klip"); }, true);
    ekle("Birleştir (T)", "Ctrl+N", [this] { k._birlestir(); }, sec);
    ekle("seçilen grafikleri sil", "Del", [this] { k._sil(); }, sec);
    ekle("Kopyala (yerinde, sağa kaydır)", "", [this] { k._kopyala(); }, sec);
    ekle("yazı tipi düzenleme", "", [this] { arac_sec("yazi"); }, true);
    bool isaret = false;
    for (const EOge& o : m.ogeler) isaret = isaret || (m.secili.count(o.id) && o.tur == "isaret");
    ekle("İşaretleme hattını basitleştir", "", [this] { k._sadelestir(); }, isaret);
    ekle("set bevel", "", [] {}, false);
    y_.cagir(mn, "add", "separator");
    ekle("Boyutu değiştir…", "", [this] { k._olcek_diyalog(); }, true);
    y_.cagir("tk_popup", mn, e.kok_x, e.kok_y);
}

// ------------------------------------------------------------- opener

void editor_penceresini_kaydet(tk::Yorumlayici& y) {
    editor_acici_ata([&y](Editor_acilisi a) {
        EditorPenceresi p(y, std::move(a));
        if (y.var_mi(p.pen)) y.cagir("tkwait", "window", p.pen);
        return p.sonuc.value_or(Editor_sonucu{});
    });
}

}  // namespace velmorak
