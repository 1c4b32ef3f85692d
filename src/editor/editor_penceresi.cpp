#include "editor/editor_penceresi.h"

#include <tk.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>

#include "core/dil.h"
#include "core/numbers.h"
#include "platform/fare_durumu.h"
#include "core/errors.h"
#include "editor/editor_diyalog_ozet.h"
#include "editor/parca_teknik_sayfasi.h"
#include "tk/hata.h"
#include "ui/marka.h"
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
    if (v < 1 || v > EN_COK_ADET) return std::nullopt;
    return v;
}

std::vector<const Sorun*> sirali_sorunlar(const std::vector<Sorun>& sorunlar, bool tanim_var) {
    auto sira = [](const Sorun& s) { return s.seviye == "hata" ? 0 : s.seviye == "uyari" ? 1 : 2; };
    std::vector<const Sorun*> r;
    for (const Sorun& s : sorunlar)
        if (!(tanim_var && s.tur == "Parça yok")) r.push_back(&s);
    std::stable_sort(r.begin(), r.end(), [&](const Sorun* a, const Sorun* b) { return sira(*a) < sira(*b); });
    return r;
}

std::string afis_metni(const Analiz* an, bool mod_parca, std::size_t tanimsiz) {
    const bool hata =
        an && std::any_of(an->sorunlar.begin(), an->sorunlar.end(), [](const Sorun& s) { return s.seviye == "hata"; });
    if (mod_parca) return hata ? "Konturları kapatın — açık dış hat ile kaydedilemez." : "";
    if (hata) return "yasadışı şekiller yuva için tanımlanamaz. lütfen sol taraftaki sorun açıklamasına göre değiştirin.";
    if (tanimsiz > 0)
        return std::to_string(tanimsiz) +
               " çizgi parça olarak tanımlanmadı — 'yeniden gruplandırma' (E) veya 'Bir parça olarak ayarlanmış' (W) ile "
               "tanımlayın.";
    return "";
}

std::vector<unsigned char> parca_resmi(const Parca& p, int boyut) {
    const int n = std::max(boyut, 1);
    std::vector<unsigned char> px(static_cast<std::size_t>(n) * n * 4, 255);
    const double k = (n - 6) / std::max({p.genislik, p.yukseklik, 1e-6});
    const double ox = (n - p.genislik * k) / 2, oy = (n + p.yukseklik * k) / 2;
    // Even-odd scan fill of one ring at the pixel centres.
    auto doldur = [&](const Nokta_listesi& halka, unsigned char r, unsigned char g, unsigned char b) {
        if (halka.size() < 3) return;
        std::vector<double> xs;
        for (int yy = 0; yy < n; ++yy) {
            const double cy = yy + 0.5;
            xs.clear();
            for (std::size_t i = 0, j = halka.size() - 1; i < halka.size(); j = i++) {
                const double y1 = oy - halka[i].y * k, y2 = oy - halka[j].y * k;
                if ((y1 <= cy) == (y2 <= cy)) continue;
                const double x1 = ox + halka[i].x * k, x2 = ox + halka[j].x * k;
                xs.push_back(x1 + (cy - y1) / (y2 - y1) * (x2 - x1));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int a = static_cast<int>(std::clamp(std::ceil(xs[i] - 0.5), 0.0, static_cast<double>(n)));
                const int b2 = static_cast<int>(std::clamp(std::floor(xs[i + 1] - 0.5), -1.0, static_cast<double>(n - 1)));
                for (int xx = a; xx <= b2; ++xx) {
                    unsigned char* q = &px[(static_cast<std::size_t>(yy) * n + xx) * 4];
                    q[0] = r;
                    q[1] = g;
                    q[2] = b;
                }
            }
        }
    };
    doldur(p.dis, 0x15, 0x65, 0xC0);
    for (const Nokta_listesi& d : p.delikler) doldur(d, 255, 255, 255);
    return px;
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
    y.cagir("wm", "title", pen, m.mod_parca ? tk::Ham{t_doldur("{0}-Parçası - VELMORAK", {m.ad})} : tk::Ham{t("parçaları tanımlayın")});
    // The design size cut to the work area, so that a scaled window still
    // fits a 768-pixel screen.
    const tk::Sigdirma boy = tk::sigdirma_hesapla(tk::calisma_alani(y, "."), 1500 * K_, 900 * K_, 1000 * K_, 600 * K_);
    y.cagir("wm", "minsize", pen, boy.min_genislik, boy.min_yukseklik);
    y.cagir("wm", "geometry", pen, boy.geometri());
    tk::maximize(y, pen);
    // F11 switches full screen on and off; Escape leaves it (and only then
    // keeps the key from the window's other Escape bindings).
    y.bagla(pen, "<F11>", [&y, p = pen](tk::Olay& e) {
        try {
            y.cagir("wm", "attributes", p, "-fullscreen", y.cagir("wm", "attributes", p, "-fullscreen").mantik() ? 0 : 1);
        } catch (const TkHatasi&) {
        }
        e.kes = true;
    }, true);
    y.bagla(pen, "<Escape>", [&y, p = pen](tk::Olay& e) {
        try {
            if (!y.cagir("wm", "attributes", p, "-fullscreen").mantik()) return;
            y.cagir("wm", "attributes", p, "-fullscreen", 0);
            e.kes = true;
        } catch (const TkHatasi&) {
        }
    }, true);
    ui::ikon_uygula(y, pen);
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
    const D dugmeler[] = {{"tamam", "tamam", "Tamam / Kaydet", [this] { tamam(); }},
                          {"iptal", "iptal", "İptal", [this] { iptal(); }},
                          {"geri", "geri", "Geri al (Ctrl+Z)", [this] { geri_al(); }},
                          {"ileri", "ileri", "İleri al (Ctrl+Y)", [this] { ileri_al(); }}};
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
    constexpr const char* BASLIK_BG = "#E5E7EB";
    // Problem header: the title and the re-check mark.
    const std::string sb = ust + ".sb";
    y_.cagir("frame", sb, "-background", BASLIK_BG);
    y_.cagir("pack", sb, "-fill", "x");
    y_.cagir("label", sb + ".l", "-image", ui::simge(y_, "optimize", 16).ad(), "-compound", "left", "-text", "analiz et.",
             "-background", BASLIK_BG, "-font", tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", sb + ".l", "-side", "left", "-padx", 4, "-pady", 2);
    yenile_isareti = sb + ".yenile";
    y_.cagir("label", yenile_isareti, "-text", "⟳", "-background", BASLIK_BG, "-foreground", "#D97706", "-font",
             tk::Ham{"{Segoe UI} 11 bold"}, "-cursor", "hand2");
    y_.cagir("pack", yenile_isareti, "-side", "right", "-padx", 6);
    y_.bagla(yenile_isareti, "<Button-1>", [this](tk::Olay&) { m._analiz_yenile(true); });
    ipuclari_.push_back(std::make_unique<dialogs::Ipucu>(y_, yenile_isareti, "Yeniden analiz et"));

    sorun_agac = ust + ".sorun";
    y_.cagir("ttk::treeview", sorun_agac, "-columns", std::vector<std::string>{"seviye", "mesaj"}, "-show", "",
             "-height", 9, "-selectmode", "browse");
    y_.cagir(sorun_agac, "column", "seviye", "-width", static_cast<int>(22 * K_), "-stretch", 0, "-anchor", "center");
    y_.cagir(sorun_agac, "column", "mesaj", "-width", static_cast<int>(250 * K_));
    y_.cagir(sorun_agac, "tag", "configure", "hata", "-foreground", "#DC2626");
    y_.cagir(sorun_agac, "tag", "configure", "uyari", "-foreground", "#D97706");
    y_.cagir(sorun_agac, "tag", "configure", "bilgi", "-foreground", "#2563EB");
    y_.cagir("pack", sorun_agac, "-fill", "x");
    y_.bagla(sorun_agac, "<<TreeviewSelect>>", [this](tk::Olay&) { sorun_sec(); });

    // Part-list header, the merge row and the list.
    const std::string pb = ust + ".pb";
    y_.cagir("frame", pb, "-background", BASLIK_BG);
    y_.cagir("pack", pb, "-fill", "x", "-pady", tk::Ham{"6 0"});
    parca_baslik = pb + ".baslik";
    y_.cagir("label", parca_baslik, "-text", "", "-background", BASLIK_BG, "-font", tk::Ham{"{Segoe UI} 9 bold"});
    y_.cagir("pack", parca_baslik, "-side", "left", "-padx", 4, "-pady", 2);
    const std::string bs = ust + ".bs";
    y_.cagir("frame", bs, "-background", PANEL_BG);
    y_.cagir("pack", bs, "-fill", "x");
    birlestir_dugmesi = bs + ".birlestir";
    // The sign "⧉" has no glyph in the fonts Tk finds here: the ribbon's join
    // icon stands before the word instead.
    y_.cagir("button", birlestir_dugmesi, "-image", ui::simge(y_, "birlestir_ed", 16).ad(), "-compound", "left", "-text",
             "birleştirmek", "-font", tk::Ham{"{Segoe UI} 9"}, "-relief", "groove",
             "-background", "#F8F9FA", "-command", y_.geri_cagri(birlestir_dugmesi, [this] { m._ayni_parcalari_birlestir(); }));
    y_.cagir("pack", birlestir_dugmesi, "-side", "right", "-padx", 4, "-pady", 4);
    ipuclari_.push_back(std::make_unique<dialogs::Ipucu>(
        y_, birlestir_dugmesi, "Aynı geometrideki parça tanımlarını tek satırda birleştir (adetler toplanır)"));
    const std::string alan = ust + ".alan";
    y_.cagir("frame", alan, "-background", "white");
    y_.cagir("pack", alan, "-fill", "both", "-expand", 1);
    liste = alan + ".liste";
    const std::string kay = alan + ".kay";
    y_.cagir("canvas", liste, "-background", "white", "-highlightthickness", 0, "-yscrollcommand", tk::Ham{kay + " set"});
    y_.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", tk::Ham{liste + " yview"});
    y_.cagir("pack", liste, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("pack", kay, "-side", "right", "-fill", "y");
    y_.bagla(liste, "<Configure>", [this](tk::Olay&) { parca_listesini_ciz(); });
    y_.bagla(liste, "<Button-1>", [this](tk::Olay& e) {
        const double cy = y_.cagir(liste, "canvasy", e.y).ondalik();
        const int H = static_cast<int>(64 * K_);
        if (cy < 0 || H <= 0) return;
        const std::size_t i = static_cast<std::size_t>(cy / H);
        if (i < m.tanimlar.size()) tanim_sec(i);
    });
    y_.tekerlek_kaydet(liste, [this](const tk::TekerlekOlayi& o) { y_.cagir(liste, "yview", "scroll", o.adim, "units"); });
}

void EditorPenceresi::orta_panel(const std::string& ust) {
    const int cet = 18;  // the rulers' plain pixels: 18 high, 22 wide
    const std::string ust_sira = ust + ".us";
    y_.cagir("frame", ust_sira, "-background", PANEL_BG);
    y_.cagir("pack", ust_sira, "-side", "top", "-fill", "x");
    y_.cagir("frame", ust_sira + ".kose", "-width", 22 + 34, "-height", cet, "-background", "#FAFAFA");
    y_.cagir("pack", ust_sira + ".kose", "-side", "left");
    cetvel_x = ust_sira + ".cx";
    y_.cagir("canvas", cetvel_x, "-height", cet, "-background", "#FAFAFA", "-highlightthickness", 0);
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
    y_.cagir("canvas", cetvel_y, "-width", 22, "-background", "#FAFAFA", "-highlightthickness", 0);
    y_.cagir("pack", cetvel_y, "-side", "left", "-fill", "y");
    tuval = ust + ".tuval";
    y_.cagir("canvas", tuval, "-background", ZEMIN, "-highlightthickness", 0, "-cursor", "arrow");
    y_.cagir("pack", tuval, "-side", "left", "-fill", "both", "-expand", 1);
    mesaj = tuval + ".mesaj";
    y_.cagir("label", mesaj, "-text", "", "-background", ZEMIN, "-foreground", HATALI, "-font", tk::Ham{"{Segoe UI} 12"});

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
    // Single keys and the editing keys belong to a text field that has the
    // focus (the command line, the step, the search, a list edit): there
    // they edit the text and no editor command runs.
    auto metinde = [this] { return yazi_alani(); };
    // Added after what the window already binds: Escape in full screen
    // only leaves full screen (that handler comes first and ends the key).
    auto bagla = [this, metinde](const char* dizi, std::function<void()> fn, bool korumali) {
        y_.bagla(pen, dizi, [fn = std::move(fn), metinde, korumali](tk::Olay&) {
            if (korumali && metinde()) return;
            fn();
        }, true);
    };
    auto parcada_yok = [this](void (Editor_modeli::*f)()) {
        return [this, f] {
            if (!m.mod_parca) (m.*f)();
        };
    };
    auto ok = [this](int ax, int ay) {
        k.adim_var = adim_tk.al();
        k._ok_tasi(ax, ay);
    };
    // Guarded.
    bagla("<Delete>", [this] { k._sil(); }, true);
    bagla("<Escape>", [this] { escape(); }, true);
    bagla("<Left>", [ok] { ok(-1, 0); }, true);
    bagla("<Right>", [ok] { ok(1, 0); }, true);
    bagla("<Up>", [ok] { ok(0, 1); }, true);
    bagla("<Down>", [ok] { ok(0, -1); }, true);
    bagla("<Return>", [this] { k._coklu_bitir(); }, true);
    bagla("<KP_Enter>", [this] { k._coklu_bitir(); }, true);
    bagla("<Control-a>", [this] { k._tumunu_sec(); }, true);
    bagla("<Control-c>", [this] { k._panoya(false); }, true);
    bagla("<Control-x>", [this] { k._panoya(true); }, true);
    bagla("<Control-v>", [this] { k._panodan(); }, true);
    bagla("<space>", [this] { son_komutu_tekrarla(); }, true);
    // Not guarded: they act from a text field too.
    bagla("<Control-z>", [this] { geri_al(); }, false);
    bagla("<Control-Z>", [this] { geri_al(); }, false);
    bagla("<Control-y>", [this] { ileri_al(); }, false);
    bagla("<Control-Y>", [this] { ileri_al(); }, false);
    bagla("<Control-p>", parcada_yok(&Editor_modeli::_tek_parca), false);
    bagla("<Control-g>", parcada_yok(&Editor_modeli::_yeniden_grupla), false);
    bagla("<Control-t>", [this] { arac_sec("klip"); }, false);
    bagla("<Control-n>", [this] { k._birlestir(); }, false);
    bagla("<Control-s>", [this] { tamam(); }, false);
    bagla("<Control-w>", [this] { tam_gorunum(); }, false);
    bagla("<F3>", [this] { tam_gorunum(); }, false);
    bagla("<F7>", [this] {
        // The cut path is drawn in part mode only.
        if (parca_sayfasi) parca_sayfasi->yol_var.ata(!parca_sayfasi->yol_var.al());
        ciz();
    }, false);
    bagla("<F8>", [this] {
        ok_var.ata(!ok_var.al());
        ciz();
    }, false);
    // Plain lower-case letters (and "F"); with Control or Alt (Mod1 on X11)
    // they are left to the sequences above and to the menus.
    const std::vector<std::pair<std::string, std::function<void()>>> harfler = {
        {"f", [this] { tam_gorunum(); }},
        {"F", [this] { tam_gorunum(); }},
        {"q", parcada_yok(&Editor_modeli::_tanim_sil)},
        {"w", parcada_yok(&Editor_modeli::_tek_parca)},
        {"e", parcada_yok(&Editor_modeli::_yeniden_grupla)},
        {"r", [this] { arac_sec("klip"); }},
        {"t", [this] { k._birlestir(); }},
        {"l", [this] { arac_sec("cizgi"); }},
        {"c", [this] { k._kapat_coklu(); }}};
    y_.bagla(pen, "<KeyPress>", [this, metinde, harfler](tk::Olay& e) {
        if (e.durum & (4 | 8)) return;
        for (const auto& [tus, fn] : harfler)
            if (e.tus == tus) {
                if (!metinde()) fn();
                return;
            }
    }, true);
}

bool EditorPenceresi::yazi_alani() {
    const std::string odak = y_.cagir("focus", "-displayof", pen).metin();
    if (odak.empty() || !y_.var_mi(odak)) return false;
    static const std::set<std::string> siniflar = {"Entry", "Text", "Spinbox", "TEntry", "TCombobox", "TSpinbox"};
    return siniflar.count(y_.cagir("winfo", "class", odak).metin()) > 0;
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
    sorunlari_listele();
    parca_listesini_ciz();
}

void EditorPenceresi::sorunlari_listele() {
    y_.cagir(sorun_agac, "delete", y_.cagir(sorun_agac, "children", ""));
    sorun_listesi_.clear();
    if (!m.an) return;
    for (const Sorun* s : sirali_sorunlar(m.an->sorunlar, !m.tanimlar.empty())) {
        const std::string simge = s->seviye == "hata" ? "✖" : s->seviye == "uyari" ? "⚠" : "•";
        y_.cagir(sorun_agac, "insert", "", "end", "-id", std::to_string(sorun_listesi_.size()), "-values",
                 tk::Nesne::listeden(std::vector<std::string>{simge, t(s->mesaj)}), "-tags", s->seviye);
        sorun_listesi_.push_back(*s);
    }
    if (sorun_listesi_.empty())
        y_.cagir(sorun_agac, "insert", "", "end", "-values", tk::Nesne::listeden(std::vector<std::string>{"✔", t("Sorun yok")}));
}

void EditorPenceresi::parca_listesini_ciz() {
    if (m.mod_parca || kapandi_ || liste.empty() || !y_.var_mi(liste)) return;
    y_.cagir(liste, "delete", "all");
    for (const std::string& w : liste_widgetlar_)
        if (y_.var_mi(w)) y_.cagir("destroy", w);
    liste_widgetlar_.clear();
    liste_resimler_.clear();
    const int H = static_cast<int>(64 * K_);
    const int W = std::max(static_cast<int>(y_.cagir("winfo", "width", liste).tam()), 200);
    const int R = static_cast<int>(56 * K_);
    const int x1 = static_cast<int>(66 * K_);
    const tk::Ham yazi{"{Segoe UI} 9"};
    for (std::size_t i = 0; i < m.tanimlar.size(); ++i) {
        const Tanim& td = m.tanimlar[i];
        const int y0 = static_cast<int>(i) * H;
        const std::string etiket = "r" + std::to_string(i);
        if (m.secili_tanim == i) y_.cagir(liste, "create", "rectangle", 0, y0, W, y0 + H, "-fill", "#BFDBFE", "-outline", "");
        if (td.parca) {
            liste_resimler_.push_back(y_.rgba_resmi(R, R, parca_resmi(*td.parca, R)));
            y_.cagir(liste, "create", "image", 4, y0 + 4, "-anchor", "nw", "-image", liste_resimler_.back().ad(), "-tags", etiket);
        }
        const std::string ad = liste + ".ad" + std::to_string(i);
        y_.cagir("entry", ad, "-font", yazi, "-relief", "solid", "-borderwidth", 1);
        y_.cagir(ad, "insert", 0, tk::Ham{td.ad});
        y_.cagir(liste, "create", "window", x1, y0 + 3, "-anchor", "nw", "-window", ad, "-width", W - static_cast<int>(72 * K_));
        const std::string boyut = td.parca ? iki_ondalik(td.parca->genislik) + "x" + iki_ondalik(td.parca->yukseklik) : "";
        y_.cagir(liste, "create", "text", x1, y0 + static_cast<int>(26 * K_), "-anchor", "nw", "-text", tk::Ham{boyut},
                 "-font", yazi);
        y_.cagir(liste, "create", "text", x1, y0 + static_cast<int>(44 * K_), "-anchor", "nw", "-text", "Qty:", "-font", yazi);
        const std::string adet = liste + ".adet" + std::to_string(i);
        y_.cagir("spinbox", adet, "-from", 1, "-to", EN_COK_ADET, "-width", 7, "-font", yazi, "-command",
                 y_.geri_cagri(adet, [this, i, adet] { adet_degisti(i, y_.cagir(adet, "get").metin()); }));
        y_.cagir(adet, "delete", 0, "end");
        y_.cagir(adet, "insert", 0, std::to_string(td.adet));
        y_.cagir(liste, "create", "window", static_cast<int>(96 * K_), y0 + static_cast<int>(41 * K_), "-anchor", "nw",
                 "-window", adet);
        liste_widgetlar_.push_back(ad);
        liste_widgetlar_.push_back(adet);
        y_.cagir(liste, "create", "line", 0, y0 + H - 1, W, y0 + H - 1, "-fill", "#E5E7EB");
        y_.cagir(liste, "create", "rectangle", 0, y0, static_cast<int>(64 * K_), y0 + H, "-outline", "", "-fill", "",
                 "-tags", etiket);
        // A name or a quantity is taken when the field is left or Return is
        // pressed; the list is not rebuilt, so the field keeps what was typed.
        // A field that loses the focus because the list is being rebuilt
        // (an undo from the keyboard) may be gone already.
        auto metni = [this](const std::string& w) -> std::optional<std::string> {
            try {
                if (y_.var_mi(w)) return y_.cagir(w, "get").metin();
            } catch (const TkHatasi&) {
            }
            return std::nullopt;
        };
        y_.bagla(ad, "<FocusOut>", [this, i, ad, metni](tk::Olay&) {
            if (auto m2 = metni(ad)) ad_degisti(i, *m2);
        });
        y_.bagla(ad, "<Return>", [this, i, ad](tk::Olay&) {
            ad_degisti(i, y_.cagir(ad, "get").metin());
            y_.cagir("focus", pen);
        });
        y_.bagla(adet, "<FocusOut>", [this, i, adet, metni](tk::Olay&) {
            if (auto m2 = metni(adet)) adet_degisti(i, *m2);
        });
        y_.bagla(adet, "<Return>", [this, i, adet](tk::Olay&) {
            adet_degisti(i, y_.cagir(adet, "get").metin());
            y_.cagir("focus", pen);
        });
    }
    y_.cagir(liste, "configure", "-scrollregion",
             tk::Nesne::listeden(std::vector<std::string>{"0", "0", std::to_string(W), std::to_string(m.tanimlar.size() * H)}));
    parca_basligini_yaz();
}

void EditorPenceresi::parca_basligini_yaz() {
    long long toplam = 0;
    for (const Tanim& td : m.tanimlar) toplam += td.adet;
    y_.cagir(parca_baslik, "configure", "-text",
             tk::Ham{t("Parça Listesi  Parçalar(kısmi:" + std::to_string(m.tanimlar.size()) + ", toplam" +
                       std::to_string(toplam) + ")")});
}

void EditorPenceresi::ad_degisti(std::size_t i, const std::string& metin) {
    const std::string ad = kirp(metin);
    if (i >= m.tanimlar.size() || ad.empty() || m.tanimlar[i].ad == ad) return;
    m.tanimlar[i].ad = ad;
    m.degisti = true;
}

void EditorPenceresi::adet_degisti(std::size_t i, const std::string& metin) {
    if (i >= m.tanimlar.size()) return;
    const auto a = adet_oku(metin);
    if (!a) {
        log("Geçersiz adet: " + metin + " (1 ile " + std::to_string(EN_COK_ADET) + " arasında bir tam sayı yazın)", true);
        return;
    }
    if (m.tanimlar[i].adet == *a) return;
    m.tanimlar[i].adet = *a;
    m.degisti = true;
    parca_basligini_yaz();
}

void EditorPenceresi::tanim_sec(std::size_t i) {
    if (i >= m.tanimlar.size()) return;
    const Tanim& td = m.tanimlar[i];
    m.secili_tanim = i;
    m.secili = td.uyeler;
    if (td.parca) {
        const double w = td.parca->genislik, h = td.parca->yukseklik;
        const double pay = 0.15 * std::max(w, h);
        tam_gorunum(cizim_geo::Kutu{td.konum.x - pay, td.konum.y - pay, td.konum.x + w + pay, td.konum.y + h + pay});
    } else {
        ciz();
    }
    parca_listesini_ciz();
    durum_guncelle();
}

void EditorPenceresi::sorun_sec() {
    const auto sec = y_.cagir(sorun_agac, "selection").metinler();
    if (sec.empty()) return;
    std::size_t i = 0;
    const auto [son, ec] = std::from_chars(sec[0].data(), sec[0].data() + sec[0].size(), i);
    if (ec != std::errc() || son != sec[0].data() + sec[0].size() || i >= sorun_listesi_.size()) return;
    const Sorun s = sorun_listesi_[i];
    log(s.mesaj);
    if (!s.konum) return;
    // Each choice zooms nearer: the box is 80 pixels of the present view
    // across, never under 40 mm.
    const Nokta p = *s.konum;
    const double r = std::max(5.0, 40.0 / std::max(g.olcek, 1e-6));
    const bool oto = oto_sigdir;
    tam_gorunum(cizim_geo::Kutu{p.x - 4 * r, p.y - 4 * r, p.x + 4 * r, p.y + 4 * r});
    oto_sigdir = oto;
    const Nokta e = g.ekran(p);
    y_.cagir(tuval, "create", "oval", e.x - 16, e.y - 16, e.x + 16, e.y + 16, "-outline", "#FDE047", "-width", 2, "-tags",
             "sorun_isareti");
}

void EditorPenceresi::ust_mesaj() {
    const std::string metin = afis_metni(m.an.get(), m.mod_parca, m._tanimsiz_sayisi());
    if (metin.empty()) {
        y_.cagir("place", "forget", mesaj);
        return;
    }
    const bool hata = m.an && std::any_of(m.an->sorunlar.begin(), m.an->sorunlar.end(),
                                          [](const Sorun& s) { return s.seviye == "hata"; });
    y_.cagir(mesaj, "configure", "-text", tk::Ham{t(metin)}, "-foreground", hata ? HATALI : std::string_view("#FBBF24"));
    y_.cagir("place", mesaj, "-relx", 0.5, "-y", 6, "-anchor", "n");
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

// The screen points of a line, closed lines closed, with the points that
// lie within half a pixel of the last one kept left out (the last point of
// the line always stays): a zoomed-out drawing of many small circles costs
// Tk far fewer coordinates and looks the same. The box of the points comes
// back in `kutu` (x0, y0, x1, y1).
std::vector<double> EditorPenceresi::ekran_noktalari(const EOge& o, double kutu[4]) const {
    std::vector<double> v;
    const std::size_t n = o.pts.size();
    v.reserve(n * 2 + 2);
    const double olc = g.olcek, x0 = g.ox, y0 = g.oy;
    kutu[0] = kutu[1] = INFINITY;
    kutu[2] = kutu[3] = -INFINITY;
    double lx = 0, ly = 0;
    auto ekle = [&](const Nokta& p, bool zorunlu) {
        const double sx = x0 + p.x * olc, sy = y0 - p.y * olc;
        if (!zorunlu && !v.empty() && std::abs(sx - lx) < 1.0 && std::abs(sy - ly) < 1.0) return;
        v.push_back(sx);
        v.push_back(sy);
        lx = sx;
        ly = sy;
        kutu[0] = std::min(kutu[0], sx);
        kutu[1] = std::min(kutu[1], sy);
        kutu[2] = std::max(kutu[2], sx);
        kutu[3] = std::max(kutu[3], sy);
    };
    for (std::size_t i = 0; i < n; ++i) ekle(o.pts[i], i == 0 || (i + 1 == n && !o.kapali));
    if (o.kapali && n > 0) ekle(o.pts.front(), true);
    return v;
}

void EditorPenceresi::ciz() {
    if (kapandi_ || !y_.var_mi(tuval)) return;
    y_.cagir(tuval, "delete", "all");
    const double W = static_cast<double>(y_.cagir("winfo", "width", tuval).tam());
    const double H = static_cast<double>(y_.cagir("winfo", "height", tuval).tam());
    if (W < 10) return;
    // The words every item shares are made once per redraw: Tk keeps what it
    // parsed of a word with the word.
    struct Sozcukler {
        tk::Nesne create = tk::Nesne::metinden("create"), line = tk::Nesne::metinden("line"),
                  fill = tk::Nesne::metinden("-fill"), width = tk::Nesne::metinden("-width"),
                  dash = tk::Nesne::metinden("-dash"), kesik = tk::Nesne::metinden("4 2"),
                  rectangle = tk::Nesne::metinden("rectangle"), outline = tk::Nesne::metinden("-outline"),
                  bos = tk::Nesne::metinden(""), beyaz = tk::Nesne::metinden("white");
    };
    const Sozcukler sozcukler;
    const Sozcukler* const sz = &sozcukler;
    const tk::Nesne tv = tk::Nesne::metinden(tuval);
    // Grid: dotted lines every step, the fifth ones brighter; the axes fall
    // on bright lines.
    const double adim = g.izgara_adimi();
    const Nokta a = g.dunya(0, H), b = g.dunya(W, 0);
    if (izgara_var.al() && adim * g.olcek >= 8) {
        const std::vector<std::string> nokta_cizgi{"1", "3"};
        for (long long i = static_cast<long long>(std::floor(a.x / adim)); i * adim <= b.x; ++i) {
            const double sx = g.ox + i * adim * g.olcek;
            y_.cagir(tuval, "create", "line", sx, 0, sx, H, "-dash", nokta_cizgi, "-fill", i % 5 == 0 ? IZGARA_ANA : IZGARA);
        }
        for (long long j = static_cast<long long>(std::floor(a.y / adim)); j * adim <= b.y; ++j) {
            const double sy = g.oy - j * adim * g.olcek;
            y_.cagir(tuval, "create", "line", 0, sy, W, sy, "-dash", nokta_cizgi, "-fill", j % 5 == 0 ? IZGARA_ANA : IZGARA);
        }
    }
    // Part definitions as fills under the lines, their holes cut out; a
    // selected one is half dotted.
    for (std::size_t i = 0; i < m.tanimlar.size(); ++i) {
        const Tanim& td = m.tanimlar[i];
        if (!td.parca || td.parca->dis.size() < 3) continue;
        const bool sec = m.secili_tanim == i ||
                         (!td.uyeler.empty() &&
                          std::all_of(td.uyeler.begin(), td.uyeler.end(), [&](long id) { return m.secili.count(id) > 0; }));
        auto kaydir = [&](const Nokta_listesi& l) {
            Nokta_listesi d;
            d.reserve(l.size());
            for (const Nokta& p : l) d.push_back({p.x + td.konum.x, p.y + td.konum.y});
            return koordinatlar(g.duz(d));
        };
        y_.cagir(tuval, "create", "polygon", kaydir(td.parca->dis), "-fill", DOLGU, "-stipple", sec ? "gray50" : "",
                 "-outline", "", "-tags", "tanim");
        for (const Nokta_listesi& d : td.parca->delikler)
            if (d.size() >= 3) y_.cagir(tuval, "create", "polygon", kaydir(d), "-fill", ZEMIN, "-outline", "", "-tags", "tanim");
    }
    // Lines: selected, faulty and set-aside ones stand out; every line that
    // is not cut is dashed, whatever its colour. Lines wholly off the canvas
    // make no item.
    std::unordered_map<std::string_view, tk::Nesne> renkler;
    auto renk_nesnesi = [&](std::string_view r) -> const tk::Nesne& {
        auto it = renkler.find(r);
        if (it == renkler.end()) it = renkler.emplace(r, tk::Nesne::metinden(r)).first;
        return it->second;
    };
    const tk::Nesne kalin = tk::Nesne::tamdan(3), orta = tk::Nesne::tamdan(2), ince = tk::Nesne::tamdan(1);
    const bool oklar = ok_var.al();
    double kutu[4];
    for (const EOge& o : m.ogeler) {
        if (o.pts.empty() || (o.pts.size() < 2 && !o.kapali)) continue;
        std::string_view renk = cizgi_rengi(o);
        const tk::Nesne* kalinlik = &ince;
        if (m.secili.count(o.id)) renk = SECIM_BELIRGIN, kalinlik = &kalin;
        else if (m.hatali_idler.count(o.id)) renk = HATALI, kalinlik = &orta;
        else if (m.sorunlu_idler.count(o.id)) renk = SORUNLU, kalinlik = &orta;
        std::vector<double> v = ekran_noktalari(o, kutu);
        if (kutu[2] < -4 || kutu[0] > W + 4 || kutu[3] < -4 || kutu[1] > H + 4) continue;
        if (v.size() == 2) v.insert(v.end(), {v[0], v[1]});  // one point: a dot
        if (o.tur == "kes")
            y_.cagir(tv, sz->create, sz->line, koordinatlar(v), sz->fill, renk_nesnesi(renk), sz->width, *kalinlik);
        else
            y_.cagir(tv, sz->create, sz->line, koordinatlar(v), sz->fill, renk_nesnesi(renk), sz->width, *kalinlik, sz->dash,
                     sz->kesik);
        if (oklar && o.pts.size() >= 2) yon_oku(o);
    }
    // Ends of open lines, on the canvas only; left out when zoomed far out
    // and on very large drawings.
    if (uc_var.al() && g.olcek > 0.02 && m.ogeler.size() <= 5000)
        for (const EOge& o : m.ogeler) {
            if (o.kapali || o.pts.size() < 2) continue;
            for (const Nokta& p : {o.pts.front(), o.pts.back()}) {
                const Nokta e = g.ekran(p);
                if (e.x <= -4 || e.x >= W + 4 || e.y <= -4 || e.y >= H + 4) continue;
                y_.cagir(tv, sz->create, sz->rectangle, e.x - 2, e.y - 2, e.x + 2, e.y + 2, sz->fill, sz->beyaz, sz->outline,
                         sz->bos);
            }
        }
    if (parca_sayfasi) parca_sayfasi->ciz();
    tutamaklari_ciz();
    gecici_ciz();
    if (k.olcum.size() >= 2) olcum_ciz();
    if (k.onizleme &&
        std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) != _ONIZLEME_ARACLARI.end())
        onizleme_ciz();
    // The origin: X and Y arrows and a square, also when it lies off the canvas.
    {
        const Nokta c = g.ekran({0, 0});
        constexpr const char* R = "#E5E7EB";
        y_.cagir(tuval, "create", "line", c.x, c.y, c.x + 50, c.y, "-fill", R, "-tags", "orijin");
        y_.cagir(tuval, "create", "line", c.x, c.y, c.x, c.y - 50, "-fill", R, "-tags", "orijin");
        y_.cagir(tuval, "create", "rectangle", c.x - 5, c.y - 5, c.x + 5, c.y + 5, "-outline", R, "-tags", "orijin");
        y_.cagir(tuval, "create", "text", c.x + 58, c.y + 10, "-text", "X", "-fill", R, "-font", tk::Ham{"{Segoe UI} 9"},
                 "-tags", "orijin");
        y_.cagir(tuval, "create", "text", c.x - 10, c.y - 56, "-text", "Y", "-fill", R, "-font", tk::Ham{"{Segoe UI} 9"},
                 "-tags", "orijin");
    }
    if (parca_sayfasi) {
        y_.cagir(tuval, "create", "text", 8, 8, "-anchor", "nw", "-text", "Birincil belge", "-fill", "white", "-font",
                 tk::Ham{"{Segoe UI} 14"}, "-tags", "baslik");
        const Json& is = parca_sayfasi->is_ayarlari;
        const std::string malzeme = is.is_object() && is.contains("_malzeme_etiketi") && is["_malzeme_etiketi"].is_string()
                                        ? is["_malzeme_etiketi"].get<std::string>()
                                        : std::string();
        y_.cagir(tuval, "create", "text", W - 10, 8, "-anchor", "ne", "-text", tk::Ham{malzeme}, "-fill", "#FFD400", "-font",
                 tk::Ham{"{Segoe UI} 13 bold"}, "-tags", "baslik");
    }
    ust_mesaj();
    kutu_ciz();
    cetvelleri_ciz();
}

// The direction of a line: a short arrow at half its length, pointing the
// way its points run; none on lines shorter than 30 pixels on the screen.
void EditorPenceresi::yon_oku(const EOge& o) {
    const double L = cizim_geo::uzunluk(o.pts, o.kapali);
    if (L * g.olcek < 30) return;
    const Nokta a = g.ekran(cizim_geo::nokta(o.pts, o.kapali, L * 0.5));
    const Nokta b = g.ekran(cizim_geo::nokta(o.pts, o.kapali, std::min(L, L * 0.5 + 3 / g.olcek)));
    y_.cagir(tuval, "create", "line", a.x, a.y, b.x, b.y, "-arrow", "last", "-arrowshape", tk::Ham{"8 10 4"}, "-fill",
             "#FDE047", "-tags", "ok");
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
    const tk::Ham yazi{"{Segoe UI} 8"};
    // Ticks every grid step grow from the canvas edge; every fifth is long
    // and carries its value.
    auto deger = [&](long long i) { return g_bicimi(i == 0 ? 0.0 : i * adim); };
    for (long long i = static_cast<long long>(std::floor(a.x / adim)); i * adim <= b.x; ++i) {
        const double sx = g.ox + i * adim * g.olcek + kay;
        const bool ana = i % 5 == 0;
        y_.cagir(cetvel_x, "create", "line", sx, ch, sx, ana ? ch - 16 : ch - 8, "-fill", "#1F2937");
        if (ana && sx >= 0)  // a label cut at the left edge reads as another number
            y_.cagir(cetvel_x, "create", "text", sx + 2, 1, "-anchor", "nw", "-text", tk::Ham{deger(i)}, "-font", yazi);
    }
    for (long long j = static_cast<long long>(std::floor(a.y / adim)); j * adim <= b.y; ++j) {
        const double sy = g.oy - j * adim * g.olcek;
        const bool ana = j % 5 == 0;
        y_.cagir(cetvel_y, "create", "line", cw, sy, ana ? cw - 18 : cw - 8, sy, "-fill", "#1F2937");
        if (ana && sy <= H)
            y_.cagir(cetvel_y, "create", "text", 1, sy - 2, "-anchor", "nw", "-angle", 90, "-text", tk::Ham{deger(j)}, "-font",
                     yazi);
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
    // A move or corner drag under way is only cancelled: the tool, the
    // selection and a contour order being clicked stay. A box selection is
    // no drag to cancel; it still completes at the release.
    if (surukle_ && surukle_->tip != Surukle::ALAN) {
        surukle_.reset();
        y_.cagir(tuval, "delete", "kose_onizleme");
        log("Sürükleme iptal edildi.");
        ciz();
        return;
    }
    if (parca_sayfasi) parca_sayfasi->esc();
    if (arac == "coklu" && gecici.size() >= 2) {
        k._coklu_bitir();
        return;
    }
    m.secili.clear();
    m.secili_tanim.reset();
    const std::optional<Surukle> kutu = surukle_;
    if (arac != "sec") arac_sec("sec");
    surukle_ = kutu;
    ciz();
    durum_guncelle();
}

void EditorPenceresi::geri_al() {
    surukle_.reset();
    if (!m.geri_al()) log("Geri alınacak işlem yok.");
}

void EditorPenceresi::ileri_al() {
    surukle_.reset();
    m.ileri_al();  // nothing to redo says nothing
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
        m.kancalar.uyari("Parçada hata",
                         t_doldur("Tanımlı parçaların içinde {0} hata var (kapanmayan kesim çizgisi vb.).",
                                  {std::to_string(b.parca_hatasi)}) +
                             "\n\n" +
                             t("Soldaki sorun listesinden düzeltin: işaretleme / tabaka yapın, kapatın ya da silin."));
        return;
    }
    if (b.delik_icinde > 0) {
        m.kancalar.uyari("Delik içinde çizim",
                         t_doldur("Deliklerin içinde / üstünde {0} çizim var (iç içe daire, merkez işareti…).",
                                  {std::to_string(b.delik_icinde)}) +
                             "\n\n" +
                             t("Soldaki sorun listesinden bulup silin; havşa / diş deliğinde lazerin keseceği daireyi bırakın."));
        return;
    }
    const int tanimsiz = static_cast<int>(m._tanimsiz_sayisi());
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
    if (arac == "sec" && !surukle_) uzerinde(e.x, e.y);
    if (arac == "sec" || arac == "kaydir") return;
    static const std::set<std::string> cizim_araclari = {"cizgi", "coklu", "daire", "yay", "dikdortgen",
                                                         "cokgen", "kopru", "olc"};
    const auto yk = yakala(m.ogeler, g, e.x, e.y);
    k.yakalama = yk ? std::optional<Yakalama>(*yk) : std::nullopt;
    k.fare = cizim_araclari.count(arac) ? nokta_al(m.ogeler, g, e.x, e.y, e.durum & 1, gecici) : p;
    y_.cagir(tuval, "delete", "gecici");
    gecici_ciz();
}

// The line under the pointer lights up (a selected one needs no light), and
// the cursor tells what a press would do: drag (a grip or a selected line),
// pick (another line) or start a box.
void EditorPenceresi::uzerinde(double sx, double sy) {
    y_.cagir(tuval, "delete", "uzerinde");
    const auto tm = tutamak_isabet(m.ogeler, m.secili, g, sx, sy);
    std::optional<Isabet> h;
    if (!tm) h = isabet(m.ogeler, g, sx, sy, ISABET_PX, arka_kilit_var.al());
    const EOge* o = h ? &m.ogeler[h->indeks] : nullptr;
    const bool secili = o && m.secili.count(o->id);
    if (o && !secili && o->pts.size() >= 2)
        y_.cagir(tuval, "create", "line", koordinatlar(g.duz(o->pts, o->kapali)), "-fill", VURGU_UZERINDE, "-width", 2,
                 "-tags", "uzerinde");
    y_.cagir(tuval, "configure", "-cursor", tm || secili ? "fleur" : o ? "hand2" : "arrow");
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
