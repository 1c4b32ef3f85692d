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
#include "editor/editor_penceresi_ic.h"
#include "editor/parca_teknik_sayfasi.h"
#include "tk/hata.h"
#include "ui/marka.h"
#include "ui/simge.h"
#include "tk/modal.h"

namespace velmorak {

using namespace editor_ic;

namespace {

int pencere_sayaci = 0;

// The job setting "telafi_goster", true when it is missing.
bool telafi_goster(const Json& is) {
    return !is.is_object() || !is.contains("telafi_goster") || truthy(is["telafi_goster"]);
}

}  // namespace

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
      yol_var(y.degisken<bool>(m.mod_parca)),
      telafi_var(y.degisken<bool>(telafi_goster(a.is_ayarlari))),
      komut_tk(y.degisken<std::string>("")),
      adim_tk(y.degisken<std::string>("10")),
      komut_ara_tk(y.degisken<std::string>("")),
      y_(y) {
    k.arac = a.arac;
    K_ = tk::ekran_olcegi(y);
    const std::string ust = a.ust.empty() ? "." : a.ust;
    pen = (ust == "." ? std::string() : ust) + ".editor" + std::to_string(++pencere_sayaci);
    y.cagir("toplevel", pen, "-background", PANEL_BG);
    // It comes at the end of the drawings' preparation, by itself.
    tk::kendiliginden_acilir(y, pen);
    y.cagir("wm", "title", pen, m.mod_parca ? tk::Ham{t_doldur("{0}-Parçası - VELMORAK", {m.ad})} : tk::Ham{t("parçaları tanımlayın")});
    // The design size cut to the work area, so that a scaled window still
    // fits a 768-pixel screen.
    const tk::Sigdirma boy = tk::sigdirma_hesapla(tk::calisma_alani(y, "."), 1500 * K_, 900 * K_, 1000 * K_, 600 * K_);
    y.cagir("wm", "minsize", pen, boy.min_genislik, boy.min_yukseklik);
    y.cagir("wm", "geometry", pen, boy.geometri());
    tk::maximize(y, pen);
    // F11 switches full screen on and off. Escape is the editor's own key
    // (kisayollar): it does not leave full screen.
    y.bagla(pen, "<F11>", [&y, p = pen](tk::Olay& e) {
        try {
            y.cagir("wm", "attributes", p, "-fullscreen", y.cagir("wm", "attributes", p, "-fullscreen").mantik() ? 0 : 1);
        } catch (const TkHatasi&) {
        }
        e.kes = true;
    }, true);
    ui::ikon_uygula(y, pen);
    tk::kapanis_protokolu(y, pen, [this] { iptal(); });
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
        return cizim_diyaloglari::gruplandirma(y_, pen, onceki);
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
    tk::modal_tut(y, pen);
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
        if (y_.var_mi(pen)) y_.cagir("destroy", pen);
    } catch (...) {
    }
}

bool EditorPenceresi::acilis_suruyor() const {
    return std::any_of(zamanlayicilar_.begin(), zamanlayicilar_.end(), [](const tk::Zamanlayici& z) { return z.bekliyor(); });
}

void EditorPenceresi::one_getir() {
    try {
        y_.cagir("wm", "deiconify", pen);
        y_.cagir("raise", pen);
        y_.cagir("wm", "attributes", pen, "-topmost", 1);
        zamanlayicilar_.push_back(y_.sonra(200, [this] {
            if (y_.var_mi(pen)) y_.cagir("wm", "attributes", pen, "-topmost", 0);
        }));
        tk::klavyeyi_al(y_, pen);
    } catch (const TkHatasi&) {
    }
}

void EditorPenceresi::arayuz() {
    ust_cubuk();
    serit_kur();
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
        sorun_paneli(sol);
        parca_paneli(sol);
    }
    const std::string orta = govde + ".orta";
    y_.cagir("frame", orta, "-background", PANEL_BG);
    y_.cagir(govde, "add", orta, "-minsize", 500, "-stretch", "always");
    orta_panel(orta);
}

void EditorPenceresi::orta_panel(const std::string& ust) {
    // Log notebook under the canvas: the drawing log and the system log,
    // read-only between the writes of `log`. Packed first, at the bottom,
    // so that a small window takes its height from the canvas instead.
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

    // Above it: the tool column, the canvas with its rulers, the colours.
    const std::string ust_cerceve = ust + ".ust";
    y_.cagir("frame", ust_cerceve, "-background", PANEL_BG);
    y_.cagir("pack", ust_cerceve, "-fill", "both", "-expand", 1);
    arac_sutunu(ust_cerceve);
    renk_sutunu(ust_cerceve);
    const std::string izgara = ust_cerceve + ".izgara";
    y_.cagir("frame", izgara, "-background", PANEL_BG);
    y_.cagir("pack", izgara, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("grid", "columnconfigure", izgara, 1, "-weight", 1);
    y_.cagir("grid", "rowconfigure", izgara, 1, "-weight", 1);
    constexpr const char* CETVEL_BG = "#FAFAFA";
    const int cet_h = 18, cet_w = 22;  // plain pixels
    y_.cagir("canvas", izgara + ".kose", "-width", cet_w, "-height", cet_h, "-background", CETVEL_BG, "-highlightthickness", 0);
    y_.cagir("grid", izgara + ".kose", "-row", 0, "-column", 0);
    cetvel_x = izgara + ".cx";
    y_.cagir("canvas", cetvel_x, "-height", cet_h, "-background", CETVEL_BG, "-highlightthickness", 0);
    y_.cagir("grid", cetvel_x, "-row", 0, "-column", 1, "-sticky", "ew");
    cetvel_y = izgara + ".cy";
    y_.cagir("canvas", cetvel_y, "-width", cet_w, "-background", CETVEL_BG, "-highlightthickness", 0);
    y_.cagir("grid", cetvel_y, "-row", 1, "-column", 0, "-sticky", "ns");
    tuval = izgara + ".tuval";
    y_.cagir("canvas", tuval, "-background", ZEMIN, "-highlightthickness", 0, "-cursor", "arrow");
    y_.cagir("grid", tuval, "-row", 1, "-column", 1, "-sticky", "nsew");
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

// ----------------------------------------------------------------- log, status

void EditorPenceresi::log(const std::string& metin, bool sistem) {
    // Failures and refused input go to "Sistem", everything else to
    // "Çekim"; the tab on display stays the one the user chose, and a
    // refusal shows in it as well, so the user reads it where they look.
    if (kapandi_) return;
    auto yaz = [&](const std::string& kutu) {
        if (kutu.empty() || !y_.var_mi(kutu)) return;
        y_.cagir(kutu, "configure", "-state", "normal");
        y_.cagir(kutu, "insert", "end", tk::Ham{t(metin) + "\n"});
        y_.cagir(kutu, "see", "end");
        y_.cagir(kutu, "configure", "-state", "disabled");
    };
    yaz(sistem ? log_sistem : log_cizim);
    if (sistem && !log_defteri.empty() && y_.var_mi(log_defteri) &&
        y_.cagir(log_defteri, "select").metin() == log_cizim)
        yaz(log_cizim);
}

void EditorPenceresi::listeleri_ciz() {
    if (m.mod_parca || kapandi_) return;
    sorunlari_listele();
    parca_listesini_ciz();
}

void EditorPenceresi::ust_mesaj() {
    const std::string metin = afis_metni(m.an.get(), m.mod_parca, m._tanimsiz_sayisi());
    if (metin.empty()) {
        y_.cagir("place", "forget", mesaj);
        return;
    }
    const bool hata = m.an && std::any_of(m.an->sorunlar.begin(), m.an->sorunlar.end(),
                                          [](const Sorun& s) { return s.seviye == "hata"; });
    // A banner wider than the canvas (the Turkish count on a 1366 px screen)
    // wraps inside it instead of losing both its ends.
    const long genislik = y_.cagir("winfo", "width", tuval).tam();
    y_.cagir(mesaj, "configure", "-text", tk::Ham{t(metin)}, "-foreground", hata ? HATALI : std::string_view("#FBBF24"),
             "-wraplength", std::max(genislik - 20, 100L), "-justify", "center");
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
    if (izgara_var.al()) {
        const std::vector<std::string> nokta_cizgi{"1", "3"};
        if (const auto s = g.izgara_sirasi(a.x, b.x, adim, IZGARA_EN_AZ_PX))
            for (long long i = s->first; i <= s->second; ++i) {
                const double sx = g.ox + i * adim * g.olcek;
                y_.cagir(tuval, "create", "line", sx, 0, sx, H, "-dash", nokta_cizgi, "-fill", i % 5 == 0 ? IZGARA_ANA : IZGARA);
            }
        if (const auto s = g.izgara_sirasi(a.y, b.y, adim, IZGARA_EN_AZ_PX))
            for (long long j = s->first; j <= s->second; ++j) {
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
    // Ends of open lines, on the canvas only; left out when zoomed far out.
    if (uc_var.al() && g.olcek > 0.02)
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
    // Zoomed out past the smallest grid step the rulers stay bare, as the
    // grid does, rather than take a tick per step across the drawing.
    const auto sx_sira = g.izgara_sirasi(a.x, b.x, adim, IZGARA_EN_AZ_PX);
    const auto sy_sira = g.izgara_sirasi(a.y, b.y, adim, IZGARA_EN_AZ_PX);
    for (long long i = sx_sira ? sx_sira->first : 0; sx_sira && i <= sx_sira->second; ++i) {
        const double sx = g.ox + i * adim * g.olcek + kay;
        const bool ana = i % 5 == 0;
        y_.cagir(cetvel_x, "create", "line", sx, ch, sx, ana ? ch - 16 : ch - 8, "-fill", "#1F2937");
        if (ana && sx >= 0)  // a label cut at the left edge reads as another number
            y_.cagir(cetvel_x, "create", "text", sx + 2, 1, "-anchor", "nw", "-text", tk::Ham{deger(i)}, "-font", yazi);
    }
    for (long long j = sy_sira ? sy_sira->first : 0; sy_sira && j <= sy_sira->second; ++j) {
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
        const bool tamam_mi = cizim_diyaloglari::ozet(y_, pen, b.tip, b.toplam, b.hata, tanimsiz);
        if (!tamam_mi || kapandi_) return;
    }
    sonuc = Editor_sonucu{m.sonuc_parcalari(), std::nullopt};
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

// ------------------------------------------------------------- opener

void editor_penceresini_kaydet(tk::Yorumlayici& y) {
    editor_acici_ata([&y](Editor_acilisi a) {
        EditorPenceresi p(y, std::move(a));
        if (y.var_mi(p.pen)) y.cagir("tkwait", "window", p.pen);
        return p.sonuc.value_or(Editor_sonucu{});
    });
}

}  // namespace velmorak
