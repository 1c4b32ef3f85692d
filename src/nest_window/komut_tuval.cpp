// Canvas interaction and canvas tools: their entries in the window's command table.
//
// Entries and their arguments (texts; truth values "1"/"0"):
//   _mod_degistir       mod                      canvas mode ("sec", "olc", "elle_sira", "sira_bag",
//                                                "baslangic", "mikro", "sogutma", "duraklama", "teknik_sil")
//   _secileni_kaldir                             removes the selected copies from the shown sheet
//   _tumunu_sec                                  selects every copy of the shown sheet
//   _esc                                         ends the canvas tool, else clears the selection
//   _aralik_degisti                              commits the part gap and edge margin boxes
//   _kisayollar                                  binds the window's shortcut keys again
//   _dondur             yon [aci]                turns the selection (+1 counter-clockwise); no aci: the bar's step
//   _ayna                                        mirrors the selection
//   _en_iyi_yere                                 moves the selection to the best free place
//   _kaydir_secili      ax ay                    fine step or push against an edge
//   _sonra_duzelt       [sessiz]                 snaps the selection and refreshes
//   _yapisma_degistir / _yapisma_gorunum         the snap toggle and its look
//   _ozel_telafi_ver / _ozel_telafi_kaldir       per-copy kerf of the selected copies
//   _arac_baslat        tip [anahtar değer …]    starts a canvas tool; tip "bolge", "mikro_cizgi" (boy),
//                                                "dizi_dinamik" (idx, limit, bosluk), "artik_ciz"
//                                                (yakalama, uc), "iskelet_ciz" (yon, mesafe, min_uz),
//                                                "iskelet_sil"; keys and values as pairs of arguments
//                                                (or "anahtar=değer"); a value that reads as a number is
//                                                stored as one, an absent "limit" means no limit
//   _arac_bitir         [iptal]                  ends the canvas tool ("1": cancel)
//   _yapisik_baslat     tur [aci [ayna]]         the part type `tur` follows the cursor
// and in the parts list's table: _yapisik_surukle, _yapisik_birak and _yapisik_iptal (a part-list row
// dragged over the canvas, dropped on it, dropped elsewhere).
//
// The tools end by calling other groups' entries by name:
//   _bolgeye_diz x0 y0 x1 y1 (region rectangle, mm), _mikro_cizgi_uygula x0 y0 x1 y1 boy,
//   _artik_ciz_bitir x0 y0 x1 y1 … (remnant path points, mm).
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "nest_window/tuval_etkilesim.h"

#include <algorithm>

#include "core/numbers.h"

namespace velmorak::nest {

namespace {

void kaydet(const std::string& ad, std::function<void(TuvalEtkilesimi&, const KomutArg&)> f) {
    pencere_komutlari()[ad] = [f](NestPenceresi& n, const KomutArg& a) {
        if (n.tuval_etkilesimi) f(*n.tuval_etkilesimi, a);
    };
}

// A number argument; none when it is absent or no finite number.
std::optional<double> sayi_arg(const KomutArg& a, std::size_t i) {
    if (i >= a.size()) return std::nullopt;
    return cubuk_sayisi(a[i]);
}

int yon_arg(const KomutArg& a, std::size_t i) {
    const double v = sayi_arg(a, i).value_or(0.0);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

void tuval_komutlarini_kaydet() {
    kaydet("_mod_degistir", [](TuvalEtkilesimi& t, const KomutArg& a) { t._mod_degistir(arg_metin(a, 0, "sec")); });
    kaydet("_secileni_kaldir", [](TuvalEtkilesimi& t, const KomutArg&) { t._secileni_kaldir(); });
    kaydet("_tumunu_sec", [](TuvalEtkilesimi& t, const KomutArg&) { t._tumunu_sec(); });
    kaydet("_esc", [](TuvalEtkilesimi& t, const KomutArg&) { t._esc(); });
    kaydet("_aralik_degisti", [](TuvalEtkilesimi& t, const KomutArg&) { t._aralik_degisti(); });
    kaydet("_kisayollar", [](TuvalEtkilesimi& t, const KomutArg&) { t._kisayollar(); });
    kaydet("_dondur", [](TuvalEtkilesimi& t, const KomutArg& a) {
        std::optional<double> aci = sayi_arg(a, 1);
        if (aci) aci = std::clamp(*aci, -1e6, 1e6);
        t._dondur(yon_arg(a, 0), aci);
    });
    kaydet("_ayna", [](TuvalEtkilesimi& t, const KomutArg&) { t._ayna(); });
    kaydet("_en_iyi_yere", [](TuvalEtkilesimi& t, const KomutArg&) { t._en_iyi_yere(); });
    kaydet("_kaydir_secili", [](TuvalEtkilesimi& t, const KomutArg& a) { t._kaydir_secili(yon_arg(a, 0), yon_arg(a, 1)); });
    kaydet("_sonra_duzelt", [](TuvalEtkilesimi& t, const KomutArg& a) { t._sonra_duzelt(arg_dogru(a, 0)); });
    kaydet("_yapisma_degistir", [](TuvalEtkilesimi& t, const KomutArg&) { t._yapisma_degistir(); });
    kaydet("_yapisma_gorunum", [](TuvalEtkilesimi& t, const KomutArg&) { t._yapisma_gorunum(); });
    kaydet("_ozel_telafi_ver", [](TuvalEtkilesimi& t, const KomutArg&) { t._ozel_telafi_ver(); });
    kaydet("_ozel_telafi_kaldir", [](TuvalEtkilesimi& t, const KomutArg&) { t._ozel_telafi_kaldir(); });
    kaydet("_arac_baslat", [](TuvalEtkilesimi& t, const KomutArg& a) {
        if (a.empty() || a[0].empty()) return;
        Json ek = Json::object();
        auto koy = [&](const std::string& ad, const std::string& deger) {
            if (ad.empty()) return;
            if (const auto v = sayi_oku_opt(deger))
                ek[ad] = *v;
            else
                ek[ad] = deger;
        };
        for (std::size_t i = 1; i < a.size(); ++i) {
            const std::size_t p = a[i].find('=');
            if (p != std::string::npos) {
                koy(a[i].substr(0, p), a[i].substr(p + 1));
            } else if (i + 1 < a.size()) {
                koy(a[i], a[i + 1]);
                ++i;
            }
        }
        t._arac_baslat(a[0], std::move(ek));
    });
    kaydet("_arac_bitir", [](TuvalEtkilesimi& t, const KomutArg& a) {
        if (t.arac) t._arac_bitir(arg_dogru(a, 0));
    });
    kaydet("_yapisik_baslat", [](TuvalEtkilesimi& t, const KomutArg& a) {
        const auto tur = sayi_arg(a, 0);
        if (!tur || *tur < 0 || *tur > 1e9) return;
        std::optional<double> aci = sayi_arg(a, 1);
        if (aci) aci = floormod(std::clamp(*aci, -1e6, 1e6), 360.0);
        t._yapisik_baslat(static_cast<int>(*tur), aci, arg_dogru(a, 2));
    });
    // A row of the parts list dragged over the canvas: the part follows the
    // pointer (the tool starts when no part is on the cursor yet).
    auto yapisik_ciz = [](NestPenceresi& n, const KomutBaglami& b) -> TuvalEtkilesimi* {
        TuvalEtkilesimi* t = n.tuval_etkilesimi;
        if (!t || !b.nokta || b.t < 0 || static_cast<std::size_t>(b.t) >= n.is_->parcalar.size()) return nullptr;
        if (!t->arac || t->arac->tip != "yapisik") t->_yapisik_baslat(b.t);
        if (!t->arac || t->arac->tip != "yapisik") return nullptr;
        t->_yapisik_ciz(b.nokta->first, b.nokta->second, b.kapsam == "ctrl");
        return t;
    };
    parca_komutlari()["_yapisik_surukle"] = [yapisik_ciz](NestPenceresi& n, const KomutBaglami& b) {
        yapisik_ciz(n, b);
    };
    // Dropped on the canvas: the part stays on the cursor; dropped outside
    // the sheet without Control it is placed at once.
    parca_komutlari()["_yapisik_birak"] = [yapisik_ciz](NestPenceresi& n, const KomutBaglami& b) {
        TuvalEtkilesimi* t = yapisik_ciz(n, b);
        if (!t || b.kapsam == "ctrl") return;
        if (t->_plaka_disinda(b.nokta->first, b.nokta->second)) t->_yapisik_tikla(b.nokta->first, b.nokta->second, 0);
    };
    // Dropped anywhere else: a part on the cursor goes.
    parca_komutlari()["_yapisik_iptal"] = [](NestPenceresi& n, const KomutBaglami&) {
        TuvalEtkilesimi* t = n.tuval_etkilesimi;
        if (t && t->arac && t->arac->tip == "yapisik") t->_arac_bitir(true);
    };
}

}  // namespace velmorak::nest
