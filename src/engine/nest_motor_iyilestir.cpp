// Improvement passes after a run: the layout measures, ordered
// re-placement, the jostle move, ruin-and-recreate compaction of one sheet,
// the flat floor and emptying the last sheet. Every pass works on copies;
// a result is a new sheet only when it is better and clean by cakisanlar.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"
#include "engine/iyilestirme.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

bool gecerli_yon(const std::string& yon) { return yon == "Sol" || yon == "Sağ" || yon == "Alt" || yon == "Üst"; }

// The end helpers below treat whatever is not "Sol", "Sağ" or "Alt" as "Üst", so a misspelt edge
// must be stopped here or it would be measured silently against the wrong side.
void yon_denetle(const std::string& yon) {
    if (!gecerli_yon(yon)) throw AnahtarHatasi("Geçersiz toplama kenarı: " + yon);
}

// Far end of a box (px, py, w, h) along the advance direction of yon.
Tam uzak_uc(const std::string& yon, Tam px, Tam py, Tam w, Tam h) {
    // Larger means farther from the gathering edge for all four edges. With px = 10 and w = 5,
    // "Sol" gives 15, while "Sağ" gives -10, because the box's left side is its far end there and
    // the sign is turned.
    if (yon == "Sol") return px + w;
    if (yon == "Sağ") return -px;
    if (yon == "Alt") return py + h;
    return -py;
}

// Near end of the same box, signed so that smaller is nearer the edge.
Tam yakin_uc(const std::string& yon, Tam px, Tam py, Tam w, Tam h) {
    if (yon == "Sol") return px;
    if (yon == "Sağ") return -(px + w);
    if (yon == "Alt") return py;
    return -(py + h);
}

// k distinct indices of 0 .. n-1 drawn uniformly (partial shuffle).
std::vector<int> farkli_sec(Rastgele& r, int n, int k) {
    // Only the first k places are shuffled: step i swaps in one of the places i to n-1, so no
    // index comes twice. A k above n is cut to n, and the result is in draw order, not sorted.
    std::vector<int> h(static_cast<std::size_t>(n));
    std::iota(h.begin(), h.end(), 0);
    k = std::min(k, n);
    for (int i = 0; i < k; ++i) {
        const int j = static_cast<int>(r.tam(i, n - 1));
        std::swap(h[static_cast<std::size_t>(i)], h[static_cast<std::size_t>(j)]);
    }
    h.resize(static_cast<std::size_t>(k));
    return h;
}

template <class T>
void karistir(std::vector<T>& v, Rastgele& r) {
    // Runs from the back, giving each place an element drawn from those not yet settled. A vector
    // of none or one draws nothing from r.
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[r.indeks(i)]);
}

std::string tam_yazi(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", x);
    return b;
}

}  // namespace

// ------------------------------------------------------------ measures

std::int64_t Motor::_uc_toplami(const Levha& levha, const std::string& yon) {
    // Sums the far ends of the copies, so it also falls when a copy that does not set the used
    // length moves nearer the edge. For "Sağ" and "Üst" the terms carry a minus sign, so only
    // comparisons and differences of two sums mean anything.
    yon_denetle(yon);
    std::int64_t t = 0;
    for (const Yerlesim& y : levha.parcalar) {
        const auto sek = sekil(y);
        const auto [px, py] = _konum_int(y, sek);
        t += uzak_uc(yon, px, py, sek->genislik, sek->yukseklik);
    }
    return t;
}

// Builds a plate that gathers towards a given edge instead of the one _Plaka chooses. The plate
// from _Plaka serves only to supply ic_yasak, which the direct constructor call is not given.
YonPlaka Motor::_yonlu_plaka(const IcBolge& ic, const std::string& yon) const {
    const YonPlaka sablon = _Plaka(0, ic);
    YonPlaka p(0, ic, yon, acik(is_.ayarlar, "deliklere_yerlestir", true), acik(secenek, "delik_once", false));
    p.ic_yasak = sablon.ic_yasak;
    return p;
}

// ------------------------------------------------------------ ordered re-placement

std::optional<std::pair<Levha, YonPlaka>> Motor::_sirayla_yerlestir(const Levha& sablon,
                                                                    const std::vector<Yerlesim>& parcalar,
                                                                    const std::string& yon, const IcBolge& ic,
                                                                    Rastgele& rastgele, double aci_serbest) {
    // Lays the copies one by one in the order given, each at the best place left by those before
    // it, so the caller's sort decides the layout. The mirror state of each copy is kept; only its
    // angle may change.
    yon_denetle(yon);
    YonPlaka plaka = _yonlu_plaka(ic, yon);
    Levha yeni(sablon.stok_no, sablon.genislik, sablon.yukseklik);
    for (const Yerlesim& y : parcalar) {
        // Drawn for each copy whatever aci_serbest is, so the number of draws does not depend on
        // it. Below aci_serbest all the kind's angles are tried, otherwise only the present one.
        const double u = rastgele.gercek();
        const std::vector<double> liste = u < aci_serbest ? acilar(y.tur) : std::vector<double>{y.aci};
        const std::optional<EnIyiYer> k = _en_iyi(plaka, y.tur, {y.ayna}, liste);
        // All or nothing: one copy without a place discards the whole attempt, so a returned sheet
        // holds as many copies as parcalar.
        if (!k) return std::nullopt;
        plaka.yerlestir(k->sekil, k->px, k->py);
        yeni.parcalar.push_back(_yerlesime(*k->sekil, k->px, k->py, y.tur, k->ayna));
    }
    // The filled plate goes back with the sheet so that the caller can read the used length
    // without building it again.
    return std::pair{std::move(yeni), std::move(plaka)};
}

// ------------------------------------------------------------ jostle

std::optional<Levha> Motor::_jostle(const Levha& levha, const std::string& yon, Rastgele& rastgele) {
    // Shakes the layout in two passes: the copies are first laid towards the opposite edge, then
    // back towards yon, which can let them settle in another arrangement. The result may be worse
    // than the input; _sikistir scores it before keeping it.
    yon_denetle(yon);
    const IcBolge st = _ic_bolge(levha.genislik, levha.yukseklik, marj(levha.stok_no));
    // The length used now, in integer units. It bounds the first pass: for "Alt" with st.y0 = 0
    // and ext = 500 the top becomes 500, so the copies gather against that line and not against
    // the far end of the sheet.
    const Tam ext = _plaka_kur(levha).uzanti();
    std::string karsi;
    IcBolge sinirli = st;
    if (yon == "Alt") {
        karsi = "Üst";
        sinirli.y1 = st.y0 + ext;
    } else if (yon == "Üst") {
        karsi = "Alt";
        sinirli.y0 = st.y1 - ext;
    } else if (yon == "Sol") {
        karsi = "Sağ";
        sinirli.x1 = st.x0 + ext;
    } else {
        karsi = "Sol";
        sinirli.x0 = st.x1 - ext;
    }
    struct Uc {
        Tam yakin, uzak;
        double u;
        // Points into the sheet handed to kenarlar, so that sheet must stay unchanged until the
        // copies have been taken out in sorted order.
        const Yerlesim* y;
    };
    auto kenarlar = [&](const Levha& lv) {
        std::vector<Uc> v;
        for (const Yerlesim& y : lv.parcalar) {
            const auto sek = sekil(y);
            const auto [px, py] = _konum_int(y, sek);
            // The random number settles the order of copies with equal ends, so repeated calls on
            // one layout can try different orders.
            v.push_back({yakin_uc(yon, px, py, sek->genislik, sek->yukseklik),
                         uzak_uc(yon, px, py, sek->genislik, sek->yukseklik), rastgele.gercek(), &y});
        }
        return v;
    };
    std::vector<Uc> k1 = kenarlar(levha);
    // Farthest from yon first: these stand nearest the opposite edge, which the first pass fills
    // first.
    std::stable_sort(k1.begin(), k1.end(), [](const Uc& a, const Uc& b) {
        return std::pair{-a.uzak, a.u} < std::pair{-b.uzak, b.u};
    });
    std::vector<Yerlesim> s1;
    for (const Uc& u : k1) s1.push_back(*u.y);
    auto r1 = _sirayla_yerlestir(levha, s1, karsi, sinirli, rastgele);
    if (!r1) return std::nullopt;
    // The ends are measured again on the sheet the first pass made, and the copies nearest to yon
    // go first. The second pass gets the full area st, not the narrowed one.
    std::vector<Uc> k2 = kenarlar(r1->first);
    std::stable_sort(k2.begin(), k2.end(),
                     [](const Uc& a, const Uc& b) { return std::pair{a.yakin, a.u} < std::pair{b.yakin, b.u}; });
    std::vector<Yerlesim> s2;
    for (const Uc& u : k2) s2.push_back(*u.y);
    auto r2 = _sirayla_yerlestir(levha, s2, yon, st, rastgele);
    if (!r2) return std::nullopt;
    return std::move(r2->first);
}

// ------------------------------------------------------------ ruin and recreate

std::pair<Levha, double> Motor::_sikistir(const Levha& levha, double sure_sn, std::uint64_t tohum,
                                          const std::set<int>& sabit_turler) {
    // Repeatedly takes some copies off the best layout and lays them again, or jostles it, keeping
    // strict improvements until time runs out. Sheets with common-edge groups are returned
    // unchanged: the groups name copies by index, and re-laying changes the order of the copies.
    if (levha.parcalar.size() < 2 || !levha.ortak_gruplar.empty()) return {levha.kopya(), 0.0};
    // A NaN limit would fail the loop's time comparison at once, and an infinite one would never
    // end it.
    if (!std::isfinite(sure_sn)) throw DegerHatasi("Geçersiz süre");
    Rastgele r(tohum);
    const double bas = pas_saati();
    Levha en = levha.kopya();
    YonPlaka plaka = _plaka_kur(en);
    const std::string yon = plaka.yon;
    const Tam ilk = plaka.uzanti();
    const bool sabitli = !sabit_turler.empty();
    using Puan = std::array<std::int64_t, 3>;
    auto uc_of = [&](const Yerlesim& y) {
        const auto sek = sekil(y);
        const auto [px, py] = _konum_int(y, sek);
        return uzak_uc(yon, px, py, sek->genislik, sek->yukseklik);
    };
    // Scores compare element by element, smaller being better: used length, then the farthest end
    // among the movable copies (0 when no kind is fixed), then the sum of ends. So {1000, 0, 5400}
    // beats {1000, 0, 5600}, and {990, 0, 9000} beats both.
    auto puanla = [&](const Levha& l, const YonPlaka& p) {
        std::int64_t ust = 0;
        if (sabitli) {
            // The first end is taken as it is because ends can be negative: for -900 and -700 the
            // maximum is -700, but starting from 0 would give 0.
            bool ilk_ = true;
            for (const Yerlesim& y : l.parcalar)
                if (!sabit_turler.count(y.tur)) {
                    const Tam u = uc_of(y);
                    ust = ilk_ ? u : std::max<std::int64_t>(ust, u);
                    ilk_ = false;
                }
        }
        return Puan{p.uzanti(), ust, _uc_toplami(l, yon)};
    };
    const Puan ilk_puan = puanla(en, plaka);
    Puan en_puan = ilk_puan;
    sikistir_taban_mm = 0.0;
    const int n = static_cast<int>(en.parcalar.size());
    // Indices of the copies that may move, in ascending order as the binary search below needs.
    // They refer to the present order in en, so they are collected anew each time en is replaced.
    auto oynar_of = [&]() {
        std::vector<int> o;
        for (int i = 0; i < n; ++i)
            if (!sabit_turler.count(en.parcalar[static_cast<std::size_t>(i)].tur)) o.push_back(i);
        return o;
    };
    std::vector<int> oynar = oynar_of();
    if (oynar.empty()) return {levha.kopya(), 0.0};

    // Sets the pass's deadline, so that a search still running at that time can be broken off by
    // Kesinti instead of only between iterations.
    SureKapsami kapsam(*this, bas + sure_sn);
    try {
        while (pas_saati() - bas < sure_sn && !durdur && !_pas_suresi_doldu()) {
            // With fixed kinds the jostle is left out altogether, since it lays every copy again.
            if (!sabitli && r.gercek() < 0.5) {
                std::optional<Levha> j = _jostle(en, yon, r);
                if (!j || static_cast<int>(j->parcalar.size()) != n) continue;
                const Puan p = puanla(*j, _plaka_kur(*j));
                if (p < en_puan) {
                    en = std::move(*j);
                    en_puan = p;
                    oynar = oynar_of();
                }
                continue;
            }
            std::vector<std::pair<Tam, int>> ucler;
            for (int i = 0; i < n; ++i) ucler.emplace_back(uc_of(en.parcalar[static_cast<std::size_t>(i)]), i);
            // Farthest end first, so the copies that set the used length lead the list and the
            // band below takes them from the front.
            std::sort(ucler.begin(), ucler.end(), std::greater<>());
            std::vector<int> sec;
            if (r.gercek() < 0.5) {
                // The band is 0.08 plus up to 0.17 of the used length: a draw of 0.5 gives 0.165,
                // so at a length of 100000 units copies ending within 16500 of the farthest end
                // qualify.
                const double bant = static_cast<double>(en_puan[0]) * (0.08 + 0.17 * r.gercek());
                const Tam ust = ucler[0].first;
                // A third of the copies, but at least 1 and at most 8: 2 copies give 1, 10 give 3,
                // 30 give 8.
                const int kac = std::max(1, std::min(8, n / 3));
                for (const auto& [u, i] : ucler) {
                    if (static_cast<int>(sec.size()) >= kac) break;
                    if (static_cast<double>(u) >= static_cast<double>(ust) - bant) sec.push_back(i);
                }
                // One copy from anywhere can open a gap deeper in the layout. It may already be
                // chosen; the duplicate is removed further down.
                if (r.gercek() < 0.5) sec.push_back(static_cast<int>(r.tam(0, n - 1)));
            } else {
                sec = farkli_sec(r, n, static_cast<int>(r.tam(2, 6)));
            }
            if (sabitli) {
                std::vector<int> kalan;
                for (int i : sec)
                    if (std::binary_search(oynar.begin(), oynar.end(), i)) kalan.push_back(i);
                // If the choice held only fixed copies, 2 to 6 movable ones are drawn instead. The
                // draw gives positions in oynar, which are turned back into sheet indices.
                if (kalan.empty()) {
                    for (int j : farkli_sec(r, static_cast<int>(oynar.size()), static_cast<int>(r.tam(2, 6))))
                        kalan.push_back(oynar[static_cast<std::size_t>(j)]);
                }
                sec = std::move(kalan);
                // Now and then every movable copy is lifted at once, leaving only the fixed ones
                // standing.
                if (r.gercek() < 0.15) sec = oynar;
            }
            // Sorting serves both the removal of duplicates and the binary search that splits the
            // copies.
            std::sort(sec.begin(), sec.end());
            sec.erase(std::unique(sec.begin(), sec.end()), sec.end());
            // The copies left standing come first and the re-laid ones are appended, so an
            // accepted attempt has another copy order than en.
            Levha dene(en.stok_no, en.genislik, en.yukseklik);
            std::vector<Yerlesim> sira;
            for (int i = 0; i < n; ++i) {
                const Yerlesim& y = en.parcalar[static_cast<std::size_t>(i)];
                if (std::binary_search(sec.begin(), sec.end(), i)) sira.push_back(y);
                else dene.parcalar.push_back(y.kopya());
            }
            YonPlaka pl = _plaka_kur(dene);
            // Mostly the largest go first, while there is still room for them; otherwise a random
            // order gives small copies a chance at the good places.
            if (r.gercek() < 0.7) {
                std::stable_sort(sira.begin(), sira.end(),
                                 [&](const Yerlesim& a, const Yerlesim& b) { return _tur(a.tur).alan() > _tur(b.tur).alan(); });
            } else {
                karistir(sira, r);
            }
            bool tamam = true;
            for (const Yerlesim& y : sira) {
                std::vector<double> aday = acilar(y.tur);
                // The draw comes before the size test, so it is made for every copy. A kind with a
                // single allowed angle keeps that list instead of taking the copy's present angle.
                if (r.gercek() < 0.3 && aday.size() > 1) aday = {y.aci};
                const std::optional<EnIyiYer> k = _en_iyi(pl, y.tur, _aynalar(y.tur), aday);
                // A copy without a place ends the attempt; en has not been touched, so nothing
                // needs restoring.
                if (!k) {
                    tamam = false;
                    break;
                }
                pl.yerlestir(k->sekil, k->px, k->py);
                dene.parcalar.push_back(_yerlesime(*k->sekil, k->px, k->py, y.tur, k->ayna));
            }
            if (!tamam) continue;
            const Puan p = puanla(dene, pl);
            if (p < en_puan) {
                en = std::move(dene);
                en_puan = p;
                oynar = oynar_of();
            }
        }
    } catch (const Kesinti&) {
        // Time is up inside an iteration: the best so far stands.
    }
    // Without fixed kinds only a shorter used length is a result; a smaller sum alone merely
    // guides the search. With fixed kinds, which may themselves hold the length, an equal length
    // is enough if the movable copies ended nearer the edge.
    const bool iyi = en_puan[0] < ilk ||
                     (sabitli && en_puan[0] == ilk && std::pair{en_puan[1], en_puan[2]} < std::pair{ilk_puan[1], ilk_puan[2]});
    if (!iyi) return {levha.kopya(), 0.0};
    // Accepted only clean: a layout the exact check finds fault with is no result.
    if (!cakisanlar(en).empty()) return {levha.kopya(), 0.0};
    // Gain in the second measure, in mm: the movable copies' farthest end with fixed kinds, else
    // the sum of ends. The sum's gain can be negative, because a shorter length wins whatever the
    // sum does.
    sikistir_taban_mm = sabitli ? static_cast<double>(ilk_puan[1] - en_puan[1]) / OLCEK
                                : static_cast<double>(ilk_puan[2] - en_puan[2]) / OLCEK;
    // The best sheet was built from its stock number and size alone, so these two are carried over
    // from the input.
    en.isaretli = levha.isaretli;
    en.adet = levha.adet;
    // This is 0 when only the movable copies moved nearer, although the sheet is a new one;
    // sikistir_taban_mm then holds the gain.
    return {std::move(en), static_cast<double>(ilk - en_puan[0]) / OLCEK};
}

// ------------------------------------------------------------ flat floor

double Motor::_zemin_puani(const Levha& levha, const std::map<int, bool>& duz, const std::string& yon) const {
    // Area-weighted mean distance of the flat copies' centres from the gathering edge, as a share
    // of the sheet's length. On a 1000 mm sheet, areas 2 and 1 centred at 100 and 400 mm give (200
    // + 400) / 3 / 1000 = 0.2; lower is nearer the edge.
    yon_denetle(yon);
    const double boy = (yon == "Alt" || yon == "Üst") ? levha.yukseklik : levha.genislik;
    double top = 0.0, ag = 0.0;
    for (const Yerlesim& y : levha.parcalar) {
        const auto it = duz.find(y.tur);
        // A kind that duz does not list counts as not flat.
        if (it == duz.end() || !it->second) continue;
        const auto k = _gercek_kutu(y);
        double c = 0.0;
        if (yon == "Alt") c = (k[1] + k[3]) / 2;
        else if (yon == "Üst") c = boy - (k[1] + k[3]) / 2;
        else if (yon == "Sol") c = (k[0] + k[2]) / 2;
        else c = boy - (k[0] + k[2]) / 2;
        const double a = _tur(y.tur).alan();
        top += a * c;
        ag += a;
    }
    if (ag == 0.0 || boy == 0.0) return 0.0;  // a zero sheet length is never divided by
    return top / ag / boy;
}

// Lays the sheet again with the kinds that fill their box well first, so that they end up along
// the gathering edge. The shortest trial is compacted with the time left, then accepted only if it
// is shorter or clearly flatter at little extra length.
std::pair<Levha, std::optional<std::string>> Motor::_duz_zemin(const Levha& levha, double sure_sn) {
    const auto hic = [&]() { return std::pair<Levha, std::optional<std::string>>{levha.kopya(), std::nullopt}; };
    if (levha.parcalar.size() < 3 || !levha.ortak_gruplar.empty()) return hic();
    if (!std::isfinite(sure_sn)) throw DegerHatasi("Geçersiz süre");
    const int n_tur = static_cast<int>(is_.parcalar.size());
    std::map<int, bool> duz;
    for (const Yerlesim& y : levha.parcalar) {
        if (y.tur < 0 || y.tur >= n_tur) return hic();
        // Flat means a fill of at least 0.85 by _tek_doluluk, worked out once for each kind on the
        // sheet.
        if (!duz.count(y.tur)) duz[y.tur] = _tek_doluluk(y.tur) >= 0.85;
    }
    bool biri = false, hepsi = true;
    for (const auto& [t, d] : duz) {
        biri = biri || d;
        hepsi = hepsi && d;
    }
    // With no flat kind, or nothing but flat kinds, putting the flat ones first would separate
    // nothing.
    if (!biri || hepsi) return hic();
    const double bas = pas_saati();
    const YonPlaka p0 = _plaka_kur(levha);
    const std::string yon = p0.yon;
    const Tam ilk = p0.uzanti();
    const double ilk_zemin = _zemin_puani(levha, duz, yon);
    const IcBolge st = _ic_bolge(levha.genislik, levha.yukseklik, marj(levha.stok_no));
    Rastgele r(3);
    // Sort measure of each of the six trials: 0 is the area, 1 the longer side of the shape's box.
    const int olcutler[6] = {0, 1, 0, 1, 0, 1};
    // Chance for each copy to try all its angles. Trials with the same pair of settings still
    // differ through the random draws.
    const double serbest[6] = {1.0, 1.0, 0.5, 0.5, 0.5, 0.5};
    std::optional<std::pair<Tam, Levha>> en;
    try {
        SureKapsami kapsam(*this, bas + sure_sn);
        for (int d = 0; d < 6; ++d) {
            if (durdur || _pas_suresi_doldu()) break;
            // The first trial may always start; later ones start only in the first half of the
            // time, so that compaction gets a share. Of 10 s, none starts after 5 s.
            if (d >= 1 && pas_saati() - bas > 0.5 * sure_sn) break;
            std::vector<Yerlesim> sira = levha.parcalar;
            std::vector<std::tuple<int, double, int>> anahtar;
            for (const Yerlesim& y : sira) {
                const double o = olcutler[d] == 0
                                     ? -_tur(y.tur).alan()
                                     : -static_cast<double>(std::max(sekil(y)->genislik, sekil(y)->yukseklik));
                // Flat kinds first, then larger ones through the minus sign, then by kind so that
                // equal copies stay together. A flat copy of area 50 has (0, -50, ..) and so goes
                // before a non-flat one of 900 with (1, -900, ..).
                anahtar.emplace_back(duz[y.tur] ? 0 : 1, o, y.tur);
            }
            std::vector<std::size_t> idx(sira.size());
            std::iota(idx.begin(), idx.end(), 0);
            std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return anahtar[a] < anahtar[b]; });
            std::vector<Yerlesim> sirali;
            for (std::size_t i : idx) sirali.push_back(sira[i]);
            auto res = _sirayla_yerlestir(levha, sirali, yon, st, r, serbest[d]);
            if (!res || res->first.parcalar.size() != levha.parcalar.size()) continue;
            const Tam u = res->second.uzanti();
            if (!en || u < en->first) en.emplace(u, std::move(res->first));
        }
    } catch (const Kesinti&) {
        // A trial cut by the time gives nothing; the earlier ones stand.
    }
    if (!en) return hic();
    Levha alt = std::move(en->second);
    const double kalan = sure_sn - (pas_saati() - bas);
    if (kalan > 0.5) {
        // No kind is held fixed here, so compaction may also move flat copies away from the edge;
        // this is why the floor score is taken only afterwards.
        auto [sk, kisalma] = _sikistir(alt, kalan);
        (void)kisalma;
        if (cakisanlar(sk).empty()) alt = std::move(sk);
    }
    const Tam u = _plaka_kur(alt).uzanti();
    // Extra length allowed for a flatter floor, in integer units: the smaller of _duzen_payi() and
    // 1.5 % of the old length. For 2000 mm the second bound is 30 mm.
    const double pay = std::min(_duzen_payi(), 0.015 * static_cast<double>(ilk) / OLCEK) * OLCEK;
    const double zemin = _zemin_puani(alt, duz, yon);
    // A shorter layout is taken whatever its floor score. A longer or equal one must bring the
    // score down by more than 0.05, which is 50 mm on a 1000 mm sheet.
    const bool al = u < ilk || (static_cast<double>(u) <= static_cast<double>(ilk) + pay && zemin < ilk_zemin - 0.05);
    if (!al) return hic();
    alt.isaretli = levha.isaretli;
    alt.adet = levha.adet;
    if (!cakisanlar(alt).empty()) return hic();
    const double fark = static_cast<double>(u - ilk) / OLCEK;
    std::string metin_;
    // Changes under 1 mm are left out of the message; a negative difference means the layout
    // became shorter.
    if (std::fabs(fark) >= 1) {
        metin_ = t_doldur(fark < 0 ? "Düz parçalar zemine alındı (kullanılan boy {0} mm kısaldı)."
                                   : "Düz parçalar zemine alındı (kullanılan boy {0} mm uzadı).",
                          {tam_yazi(yuvarla_cift(std::fabs(fark)))});
    } else {
        metin_ = t("Düz parçalar zemine alındı.");
    }
    return {std::move(alt), metin_};
}

// ------------------------------------------------------------ emptying the last sheet

std::pair<std::vector<Levha>, std::optional<std::string>> Motor::_son_levhayi_bosalt(const std::vector<Levha>& levhalar,
                                                                                     std::size_t n_sabit,
                                                                                     double sure_sn) {
    // Tries to lay the copies of the last two sheets on one, then those of the last three on two.
    // Each way of giving up returns copies of the input sheets and no message.
    const auto ayni = [&]() {
        std::vector<Levha> k;
        for (const Levha& l : levhalar) k.push_back(l.kopya());
        return std::pair<std::vector<Levha>, std::optional<std::string>>{std::move(k), std::nullopt};
    };
    if (levhalar.empty() || !std::isfinite(sure_sn)) return ayni();
    const Levha& son = levhalar.back();
    // The stock number indexes is_.stoklar below, so it is checked first; an empty last sheet has
    // nothing to move.
    if (son.parcalar.empty() || son.stok_no < 0 || static_cast<std::size_t>(son.stok_no) >= is_.stoklar.size())
        return ayni();
    const Stok& st = is_.stoklar[static_cast<std::size_t>(son.stok_no)];
    const IcBolge ic = _ic_bolge(st.genislik, st.yukseklik, marj(son.stok_no));
    const double kullanilabilir =
        std::max(1.0, static_cast<double>(ic.x1 - ic.x0) * static_cast<double>(ic.y1 - ic.y0) / (OLCEK * OLCEK));
    auto alan_of = [&](std::size_t bas, std::size_t son_) {
        double a = 0.0;
        for (std::size_t i = bas; i < son_; ++i)
            for (const Yerlesim& y : levhalar[i].parcalar) a += _tur(y.tur).alan();
        return a;
    };
    // A last sheet filled to more than half of its usable area is not tried at all.
    if (alan_of(levhalar.size() - 1, levhalar.size()) > 0.5 * kullanilabilir) return ayni();
    const double bas = pas_saati();
    // The first n_sabit sheets are not to be re-laid. The comparison keeps the unsigned
    // subtraction from wrapping, and requiring k new sheets below keeps g0 at or above n_sabit.
    const std::size_t yeni_sayi = levhalar.size() > n_sabit ? levhalar.size() - n_sabit : 0;
    for (std::size_t k = 2; k <= 3; ++k) {
        if (yeni_sayi < k || durdur || pas_saati() - bas >= sure_sn || _pas_suresi_doldu()) return ayni();
        const std::size_t g0 = levhalar.size() - k;
        // The count of copies below takes each sheet once, so a sheet with adet above 1 would lose
        // copies; adet of 0 or less is read as 1.
        for (std::size_t i = g0; i < levhalar.size(); ++i)
            if (std::max(1, levhalar[i].adet) != 1) return ayni();
        // The copies must fit by area in 95 % of k-1 sheets: with 2,000,000 mm² usable and k = 3
        // the limit is 3,800,000. A failure at k = 2 still lets k = 3 try, where the third sheet
        // may have room to spare.
        if (alan_of(g0, levhalar.size()) > 0.95 * static_cast<double>(k - 1) * kullanilabilir) continue;
        Kalanlar kalanlar;
        for (std::size_t i = g0; i < levhalar.size(); ++i)
            for (const Yerlesim& y : levhalar[i].parcalar) ++kalanlar[y.tur];
        std::vector<Levha> onceki;
        for (std::size_t i = 0; i < g0; ++i) onceki.push_back(levhalar[i].kopya());
        // The first try gets half of the time left so that the second can still run, and the
        // second gets all of it: 5 s of 10. The floor of 1 s can carry a try past sure_sn.
        const double pay = std::max(1.0, (sure_sn - (pas_saati() - bas)) / (k == 2 ? 2.0 : 1.0));
        DizSonucu r = _diz1(kalanlar, onceki, pay, nullptr);
        // Useful only if every copy found a place and at least one sheet was saved.
        if (!r.yerlesmeyen.empty() || r.levhalar.size() < onceki.size() || r.levhalar.size() - onceki.size() > k - 1)
            continue;
        bool temiz = true;
        for (const Levha& l : r.levhalar)
            if (!cakisanlar(l).empty()) {
                temiz = false;
                break;
            }
        if (!temiz) continue;
        // Counted before the sheets are moved into the result, because r.levhalar must not be read
        // after that.
        const std::size_t n = r.levhalar.size() > n_sabit ? r.levhalar.size() - n_sabit : 0;
        return {std::move(r.levhalar),
                t_doldur("Son levha boşaltıldı: son {0} levhanın parçaları {1} levhaya dizildi (toplam {2} levha).",
                         {std::to_string(k), std::to_string(k - 1), std::to_string(n)})};
    }
    return ayni();
}

}  // namespace velmorak
