// The overlap check of a nested sheet and the free-space questions of hand
// editing: the free region of one copy's reference point, how far a point
// slides left or down inside it, the nearest point on its edges, the winding
// test, and the snapping of a copy (and of a whole sheet after a gap change)
// built on them. Integer sheet units of 0.01 mm throughout.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

// Gives the no-fit cache its own cancel test back when a bounded pass ends.
struct IptalGeri {
    NfpOnbellek& o;
    std::function<bool()> eski;
    ~IptalGeri() { o.iptal = std::move(eski); }
};

// Cells of the overlap check's grid (200 mm).
constexpr Tam HUCRE = 200 * OLCEK;

std::uint64_t hucre_anahtari(Tam gx, Tam gy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(gx)) << 32) |
           static_cast<std::uint32_t>(gy);
}

// The grid cell of a coordinate (sheet units) of a neighbour grid.
Tam izgara_hucresi(double v) {
    return static_cast<Tam>(std::clamp(std::floor(v / static_cast<double>(HUCRE)), -1e9, 1e9));
}

// Boxes that meet or nearly touch (a few units apart): the copies a
// copy's check can find it against are among those whose boxes meet its.
bool kutular_degir(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    constexpr double PAY = 4;
    return a[0] <= b[2] + PAY && b[0] <= a[2] + PAY && a[1] <= b[3] + PAY && b[1] <= a[3] + PAY;
}

bool disinda(const Kutu& k, const IcBolge& ic) {
    return k.x0 < ic.x0 - 2 || k.y0 < ic.y0 - 2 || k.x1 > ic.x1 + 2 || k.y1 > ic.y1 + 2;
}

// The sheet without the copies of sil; esle maps the kept old indices to new.
Levha sil_disinda(const Levha& l, const std::set<std::size_t>& sil, std::map<int, int>& esle) {
    Levha r = l.kopya();
    r.parcalar.clear();
    esle.clear();
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        if (sil.count(i)) continue;
        esle[static_cast<int>(i)] = static_cast<int>(r.parcalar.size());
        r.parcalar.push_back(l.parcalar[i]);
    }
    r.indeksleri_esle(esle);
    return r;
}

double simdi() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void indeks_denetle(const Levha& levha, std::size_t idx) {
    if (idx >= levha.parcalar.size())
        throw DegerHatasi("Levhada böyle bir parça yok: " + std::to_string(idx));
}

}  // namespace

// ------------------------------------------------------------ overlap check

IcBolge Motor::_kendi_ic_bolgesi(const IcBolge& ic, int t) const {
    // The inner region is the sheets' one, shrunk by the least share; a
    // type that grows further may reach past it by its own extra growth
    // and keep the margin still.
    const double ek = tur_sisirmesi(t) - sisirme;
    if (!(ek > 0)) return ic;
    const Tam e = tamsayiya<Tam>(std::floor(ek * OLCEK));
    return {ic.x0 - e, ic.y0 - e, ic.x1 + e, ic.y1 + e};
}

std::set<int> Motor::cakisanlar(const Levha& levha, const std::optional<std::set<int>>& kontrol) {
    return _cakisanlar(levha, kontrol);
}

std::set<int> Motor::kesin_cakisanlar(const Levha& levha, const std::optional<std::set<int>>& kontrol) {
    return _cakisanlar(levha, kontrol, {.kesin = true});
}

std::set<int> Motor::_cakisanlar(const Levha& levha, const std::optional<std::set<int>>& kontrol,
                                 const CakismaSorusu& soru) {
    const PlakaKapsami kapsam(*this);
    const bool kesin = soru.kesin;
    const std::vector<int>* aday = soru.aday;
    std::set<int> sonuc;
    const std::size_t n = levha.parcalar.size();
    if (kontrol)
        for (int i : *kontrol)
            if (i < 0 || static_cast<std::size_t>(i) >= n)
                throw DegerHatasi("Çakışma denetiminde levhada olmayan parça: " + std::to_string(i));
    if (n == 0 || (kontrol && kontrol->empty())) return sonuc;
    if (aday)
        for (int j : *aday)
            if (j < 0 || static_cast<std::size_t>(j) >= n)
                throw DegerHatasi("Çakışma denetiminde levhada olmayan parça: " + std::to_string(j));
    // The copies the test holds the checked ones against: all, or those
    // whose boxes meet theirs (the only ones the test could name with
    // them), so that checking a few copies costs their neighbours.
    std::vector<int> evren;
    if (kontrol && aday) {
        evren.assign(aday->begin(), aday->end());
        evren.insert(evren.end(), kontrol->begin(), kontrol->end());
        std::sort(evren.begin(), evren.end());
        evren.erase(std::unique(evren.begin(), evren.end()), evren.end());
    } else if (kontrol && kontrol->size() <= 8) {
        std::vector<std::array<double, 4>> aranan;
        for (int i : *kontrol) aranan.push_back(_denetim_kutusu(levha.parcalar[static_cast<std::size_t>(i)]));
        for (std::size_t j = 0; j < n; ++j) {
            if (kontrol->count(static_cast<int>(j))) {
                evren.push_back(static_cast<int>(j));
                continue;
            }
            const auto q = _denetim_kutusu(levha.parcalar[j]);
            for (const auto& k : aranan)
                if (kutular_degir(k, q)) {
                    evren.push_back(static_cast<int>(j));
                    break;
                }
        }
    } else {
        evren.resize(n);
        std::iota(evren.begin(), evren.end(), 0);
    }
    // Each copy by its own margin: the sheet's, and its own path's reach.
    std::vector<double> marjlar;
    if (kontrol && evren.size() < n) {
        marjlar.assign(n, 0.0);
        for (int i : *kontrol) marjlar[static_cast<std::size_t>(i)] = _kopya_marji(levha, static_cast<std::size_t>(i));
    } else {
        marjlar = _kopya_marjlari(levha);
    }
    const auto kopya_ic = [&](int i) {
        return _ic_bolge(levha.genislik, levha.yukseklik, marjlar[static_cast<std::size_t>(i)]);
    };

    std::vector<KopyaBolgesi> bolgeler(n);
    for (int j : evren) bolgeler[static_cast<std::size_t>(j)] = _kucuk_bolge(levha.parcalar[static_cast<std::size_t>(j)]);
    // A copy of a type whose placement shape is a stand-in (no area, or
    // past the largest size) is judged by its true outline's box: the
    // stand-in is a small square at its place, whatever is cut there.
    std::vector<int> vekiller;
    std::vector<char> vekil;
    std::vector<std::array<double, 4>> gercek;
    {
        // Per type once: most sheets hold a few types in many copies.
        std::unordered_map<int, bool> tur_vekil;
        for (const int jj : evren) {
            const auto j = static_cast<std::size_t>(jj);
            const int t = levha.parcalar[j].tur;
            auto it = tur_vekil.find(t);
            if (it == tur_vekil.end()) it = tur_vekil.emplace(t, _alansiz_tur(t)).first;
            if (!it->second) continue;
            if (vekil.empty()) {
                vekil.assign(n, 0);
                gercek.resize(n);
            }
            vekil[j] = 1;
            vekiller.push_back(static_cast<int>(j));
            const auto k = _gercek_kutu(levha.parcalar[j]);
            for (std::size_t e = 0; e < 4; ++e) gercek[j][e] = std::clamp(k[e] * OLCEK, -1e15, 1e15);
        }
    }
    // A pair the test names; with esler asked for, kept once to count.
    std::set<std::pair<int, int>> ciftler;
    const auto adla = [&](int i, int j) {
        sonuc.insert(i);
        sonuc.insert(j);
        if (soru.esler) ciftler.emplace(std::min(i, j), std::max(i, j));
    };
    auto vekil_mi = [&](int j) { return !vekil.empty() && vekil[static_cast<std::size_t>(j)] != 0; };
    auto kutusu = [&](int j) -> std::array<double, 4> {
        if (vekil_mi(j)) return gercek[static_cast<std::size_t>(j)];
        const Kutu& q = bolgeler[static_cast<std::size_t>(j)].kutu;
        return {static_cast<double>(q.x0), static_cast<double>(q.y0), static_cast<double>(q.x1),
                static_cast<double>(q.y1)};
    };
    // Boxes that share more than the tolerance; a box of no width or
    // height (a line) shares anything it crosses.
    auto kutular_ortusur = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
        const bool ince = a[2] - a[0] <= 4 || a[3] - a[1] <= 4 || b[2] - b[0] <= 4 || b[3] - b[1] <= 4;
        const double t = ince ? 0.0 : 2.0;
        return a[0] < b[2] - t && b[0] < a[2] - t && a[1] < b[3] - t && b[1] < a[3] - t;
    };
    auto vekili_incele = [&](int i) {
        const auto k = gercek[static_cast<std::size_t>(i)];
        const IcBolge ic = kopya_ic(i);
        if (k[0] < ic.x0 - 2 || k[1] < ic.y0 - 2 || k[2] > ic.x1 + 2 || k[3] > ic.y1 + 2) sonuc.insert(i);
        for (const int j : evren) {
            if (j == i) continue;
            const auto q = kutusu(j);
            if (kutular_ortusur(k, q)) adla(i, j);
        }
    };

    auto hucre = [](Tam v) { return static_cast<Tam>(floordiv(std::int64_t{v}, std::int64_t{HUCRE})); };
    auto hucre_araligi = [&](const Kutu& k) {
        return std::array<Tam, 4>{hucre(k.x0), hucre(k.y0), hucre(k.x1), hucre(k.y1)};
    };
    // A copy whose region spans more cells than the sheet's copies could
    // fill (one grown past any sheet by an absurd gap or compensation) is
    // held against every copy instead.
    const auto hucre_sayisi = [&](const Kutu& k) {
        const auto [gx0, gy0, gx1, gy1] = hucre_araligi(k);
        return (static_cast<double>(gx1) - static_cast<double>(gx0) + 1) *
               (static_cast<double>(gy1) - static_cast<double>(gy0) + 1);
    };
    const double en_cok_hucre = 64.0 * static_cast<double>(n) + 1024.0;
    std::vector<char> genis(n, 0);
    std::vector<int> genisler;
    std::unordered_map<std::uint64_t, std::vector<int>> izgara;
    izgara.reserve(evren.size() * 2);
    for (const int jj : evren) {
        const auto j = static_cast<std::size_t>(jj);
        if (vekil_mi(jj)) continue;
        if (hucre_sayisi(bolgeler[j].kutu) > en_cok_hucre) {
            genis[j] = 1;
            genisler.push_back(static_cast<int>(j));
            continue;
        }
        const auto [gx0, gy0, gx1, gy1] = hucre_araligi(bolgeler[j].kutu);
        for (Tam gx = gx0; gx <= gx1; ++gx)
            for (Tam gy = gy0; gy <= gy1; ++gy) izgara[hucre_anahtari(gx, gy)].push_back(static_cast<int>(j));
    }

    // Copy -> its common-edge group; a copy listed twice keeps the last group.
    std::unordered_map<int, std::size_t> grup;
    for (std::size_t g = 0; g < levha.ortak_gruplar.size(); ++g)
        for (int i : grup_indeksleri(levha.ortak_gruplar[g])) grup[i] = g;

    std::unordered_set<std::uint64_t> bakilan;
    auto incele = [&](int i) {
        if (vekil_mi(i)) return vekili_incele(i);
        for (int j : vekiller)
            if (j != i) {
                const auto q = gercek[static_cast<std::size_t>(j)], k = kutusu(i);
                if (kutular_ortusur(k, q)) adla(i, j);
            }
        const KopyaBolgesi& a = bolgeler[static_cast<std::size_t>(i)];
        const Kutu& k = a.kutu;
        if (disinda(k, _kendi_ic_bolgesi(kopya_ic(i), levha.parcalar[static_cast<std::size_t>(i)].tur)))
            sonuc.insert(i);
        else if (_engel_ihlali(levha, static_cast<std::size_t>(i), marjlar[static_cast<std::size_t>(i)]))
            sonuc.insert(i);
        const auto gi = grup.find(i);
        const auto cift_incele = [&](int j) {
            if (j == i) return;
            const auto cift = (static_cast<std::uint64_t>(std::min(i, j)) << 32) |
                              static_cast<std::uint32_t>(std::max(i, j));
            if (!bakilan.insert(cift).second) return;
            if (gi != grup.end()) {
                const auto gj = grup.find(j);
                if (gj != grup.end() && gj->second == gi->second) return;
            }
            const KopyaBolgesi& b = bolgeler[static_cast<std::size_t>(j)];
            const Kutu& q = b.kutu;
            if (k.x1 <= q.x0 || q.x1 <= k.x0 || k.y1 <= q.y0 || q.y1 <= k.y0) return;
            if (a.yollar.empty() || b.yollar.empty()) return;
            const Yerlesim& yi = levha.parcalar[static_cast<std::size_t>(i)];
            const Yerlesim& yj = levha.parcalar[static_cast<std::size_t>(j)];
            const bool ust_uste =
                kesin ? _kesisim_alani(_gercek_bolge(yi).yollar, _gercek_bolge(yj).yollar) > 0
                : soru.yerlesim ? _kesisim_alani(_yerlesim_bolgesi(yi).yollar, _yerlesim_bolgesi(yj).yollar) > 0
                                : _kesisim_alani(a.yollar, b.yollar) > 0;
            if (ust_uste) adla(i, j);
        };
        for (int j : genisler) cift_incele(j);
        if (genis[static_cast<std::size_t>(i)]) {
            for (const int j : evren)
                if (!vekil_mi(j)) cift_incele(j);
            return;
        }
        const auto [gx0, gy0, gx1, gy1] = hucre_araligi(k);
        for (Tam gx = gx0; gx <= gx1; ++gx)
            for (Tam gy = gy0; gy <= gy1; ++gy) {
                const auto liste = izgara.find(hucre_anahtari(gx, gy));
                if (liste == izgara.end()) continue;
                for (int j : liste->second) cift_incele(j);
            }
    };
    if (kontrol) {
        for (int i : *kontrol) {
            if (sonuc.size() > soru.en_cok) break;
            incele(i);
        }
    } else {
        for (std::size_t i = 0; i < n && sonuc.size() <= soru.en_cok; ++i) incele(static_cast<int>(i));
    }
    if (soru.esler)
        for (const auto& [i, j] : ciftler) {
            ++(*soru.esler)[i];
            ++(*soru.esler)[j];
        }
    return sonuc;
}

std::array<double, 4> Motor::_denetim_kutusu(const Yerlesim& y) {
    if (_alansiz_tur(y.tur)) {
        const auto k = _gercek_kutu(y);
        std::array<double, 4> r{};
        for (std::size_t e = 0; e < 4; ++e) r[e] = std::clamp(k[e] * OLCEK, -1e15, 1e15);
        return r;
    }
    const auto sek = sekil(y);
    const auto [px, py] = _konum_int(y, sek);
    return {static_cast<double>(px), static_cast<double>(py), static_cast<double>(px) + static_cast<double>(sek->genislik),
            static_cast<double>(py) + static_cast<double>(sek->yukseklik)};
}

void Motor::_izgaraya_yaz(KomsuIzgarasi& g, const Levha& levha) {
    const std::size_t n = levha.parcalar.size();
    if (n < g.kutular.size()) {
        // Copies left the sheet since: registered again from the start.
        g.kutular.clear();
        g.hucreler.clear();
        g.genisler.clear();
    }
    for (std::size_t i = g.kutular.size(); i < n; ++i) {
        std::array<double, 4> k = _denetim_kutusu(levha.parcalar[i]);
        k = {k[0] - g.pay, k[1] - g.pay, k[2] + g.pay, k[3] + g.pay};
        g.kutular.push_back(k);
        const Tam gx0 = izgara_hucresi(k[0]), gy0 = izgara_hucresi(k[1]);
        const Tam gx1 = izgara_hucresi(k[2]), gy1 = izgara_hucresi(k[3]);
        // A copy over very many cells (grown past the sheet) meets every copy.
        if ((static_cast<double>(gx1) - gx0 + 1) * (static_cast<double>(gy1) - gy0 + 1) > 4096) {
            g.genisler.push_back(static_cast<int>(i));
            continue;
        }
        for (Tam gx = gx0; gx <= gx1; ++gx)
            for (Tam gy = gy0; gy <= gy1; ++gy) g.hucreler[hucre_anahtari(gx, gy)].push_back(static_cast<int>(i));
    }
}

std::vector<int> Motor::_komsular(KomsuIzgarasi& g, const Levha& levha, std::size_t i, double ek_mm) {
    indeks_denetle(levha, i);
    const std::array<double, 4> b = _denetim_kutusu(levha.parcalar[i]);
    const double e = ek_mm * OLCEK;
    const std::array<double, 4> k{b[0] - e, b[1] - e, b[2] + e, b[3] + e};
    std::vector<int> r;
    const auto ekle = [&](int j) {
        if (static_cast<std::size_t>(j) != i && static_cast<std::size_t>(j) < levha.parcalar.size() &&
            kutular_degir(k, g.kutular[static_cast<std::size_t>(j)]))
            r.push_back(j);
    };
    for (int j : g.genisler) ekle(j);
    const Tam gx0 = izgara_hucresi(k[0]), gy0 = izgara_hucresi(k[1]);
    const Tam gx1 = izgara_hucresi(k[2]), gy1 = izgara_hucresi(k[3]);
    if ((static_cast<double>(gx1) - gx0 + 1) * (static_cast<double>(gy1) - gy0 + 1) > 4096) {
        for (std::size_t j = 0; j < g.kutular.size(); ++j) ekle(static_cast<int>(j));
    } else {
        for (Tam gx = gx0; gx <= gx1; ++gx)
            for (Tam gy = gy0; gy <= gy1; ++gy)
                if (const auto it = g.hucreler.find(hucre_anahtari(gx, gy)); it != g.hucreler.end())
                    for (int j : it->second) ekle(j);
    }
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

bool Motor::tasiyor(const Levha& levha, std::size_t i) {
    indeks_denetle(levha, i);
    const IcBolge ic = _ic_bolge(levha.genislik, levha.yukseklik, _kopya_marji(levha, i));
    if (_alansiz_tur(levha.parcalar[i].tur)) {
        const auto k = _gercek_kutu(levha.parcalar[i]);
        return k[0] * OLCEK < ic.x0 - 2 || k[1] * OLCEK < ic.y0 - 2 || k[2] * OLCEK > ic.x1 + 2 ||
               k[3] * OLCEK > ic.y1 + 2;
    }
    return disinda(_kucuk_bolge(levha.parcalar[i]).kutu, _kendi_ic_bolgesi(ic, levha.parcalar[i].tur));
}

// ------------------------------------------------------------ the run's last check

std::set<int> Motor::_aralik_altindakiler(const Levha& levha, const std::optional<std::set<int>>& kontrol,
                                          CakismaSorusu soru) {
    std::set<int> r = _cakisanlar(levha, kontrol, soru);
    if (r.size() > soru.en_cok) return r;
    // The test without its tolerance looks only at the copies the copy test
    // passed: a pile, all named, costs no more.
    std::set<int> gecen;
    for (std::size_t i = 0; i < levha.parcalar.size(); ++i)
        if (!r.count(static_cast<int>(i)) && (!kontrol || kontrol->count(static_cast<int>(i))))
            gecen.insert(static_cast<int>(i));
    if (gecen.empty()) return r;
    // Nearer than the gap by the true outlines and by the placement shapes
    // as the engine places them both: a copy either holds clear stands
    // where the engine itself could have laid it (its shapes forgive their
    // own rounding of an outline, the true outlines the shapes' chords).
    CakismaSorusu kesin = soru;
    kesin.kesin = true;
    kesin.esler = nullptr;
    const std::set<int> yakin = _cakisanlar(levha, gecen, kesin);
    if (yakin.empty()) return r;
    soru.yerlesim = true;
    for (int j : _cakisanlar(levha, yakin, soru)) r.insert(j);
    // Past the margin is past it by the true outlines.
    for (int j : yakin)
        if (!r.count(j) && (tasiyor(levha, static_cast<std::size_t>(j)) || engel_ihlali(levha, static_cast<std::size_t>(j))))
            r.insert(j);
    return r;
}

void Motor::_cakisanlari_ayikla(std::vector<Levha>& levhalar, const std::vector<Levha>& sabit,
                               std::vector<int>& yerlesmeyen, std::optional<double> sure_sn,
                               bool en_cok_ortusen_once, bool kesin, const std::set<int>& once) {
    const PlakaKapsami kapsam(*this);
    denetim_bilgi.reset();
    // The whole check's end, when it has one; each of its two steps ends
    // 2 s after it starts at the latest.
    const double bitis = sure_sn ? simdi() + std::max(0.0, *sure_sn) : std::numeric_limits<double>::infinity();
    std::vector<int> cikan;  // part types of the copies taken off
    for (std::size_t k = 0; k < levhalar.size(); ++k) {
        Levha& l = levhalar[k];
        const std::size_t bas = k < sabit.size() ? std::min(sabit[k].parcalar.size(), l.parcalar.size()) : 0;
        std::set<std::size_t> sil, kotu;
        // A common-edge group loses itself with any member taken off (the
        // sheet's remapping dissolves it), and its others, left where the
        // group put them a shared line apart, would stand too near as plain
        // copies: they come off with it and are placed anew.
        std::map<std::size_t, std::size_t> grubu;  // copy -> its group
        for (std::size_t g = 0; g < l.ortak_gruplar.size(); ++g)
            for (int i : grup_indeksleri(l.ortak_gruplar[g]))
                if (i >= 0 && static_cast<std::size_t>(i) < l.parcalar.size()) grubu[static_cast<std::size_t>(i)] = g;
        const auto al = [&](std::size_t i) {
            sil.insert(i);
            const auto g = grubu.find(i);
            if (g == grubu.end()) return;
            for (int j : grup_indeksleri(l.ortak_gruplar[g->second]))
                if (j >= 0 && static_cast<std::size_t>(j) >= bas && static_cast<std::size_t>(j) < l.parcalar.size())
                    sil.insert(static_cast<std::size_t>(j));
        };
        const auto adlari = [&](const Levha& lv, const std::optional<std::set<int>>& kontrol, std::map<int, int>* esler) {
            return kesin ? _aralik_altindakiler(lv, kontrol, {.esler = esler}) : _cakisanlar(lv, kontrol, {.esler = esler});
        };
        for (int i : adlari(l, std::nullopt, nullptr))
            if (static_cast<std::size_t>(i) >= bas) kotu.insert(static_cast<std::size_t>(i));
        const std::set<int> bos_kume;
        const std::set<int>& elle = k == 0 ? once : bos_kume;
        for (std::size_t i : kotu)
            if (tasiyor(l, i) || engel_ihlali(l, i)) al(i);
        // The rest one at a time, the one that overlaps the most others
        // first (a copy turned or moved across its neighbours, which then
        // keep their places; of those alike the smallest), each time asking
        // again which of them still overlap once the taken ones are gone;
        // past a time (a sheet of many copies laid on each other, as an old
        // file or a plate change can bring) all that still overlap come off
        // at once.
        const double son_secim = std::min(simdi() + 2.0, bitis);
        while (true) {
            std::map<int, int> esle;
            const Levha kalan = sil_disinda(l, sil, esle);
            std::set<int> kontrol;
            for (std::size_t i : kotu)
                if (!sil.count(i)) kontrol.insert(esle.at(static_cast<int>(i)));
            if (kontrol.empty()) break;
            std::map<int, std::size_t> geri;
            for (const auto& [eski, yeni] : esle) geri[yeni] = static_cast<std::size_t>(eski);
            std::set<std::size_t> hala;
            std::map<int, int> esler;
            for (int j : adlari(kalan, kontrol, &esler))
                if (geri.at(j) >= bas) hala.insert(geri.at(j));
            if (hala.empty()) break;
            if (simdi() > son_secim) {
                for (std::size_t i : hala) al(i);
                break;
            }
            const auto es_sayisi = [&](std::size_t i) {
                const auto e = esler.find(esle.at(static_cast<int>(i)));
                return e == esler.end() ? 0 : e->second;
            };
            // A copy moved by hand before any it overlaps that was not.
            const auto elle_mi = [&](std::size_t i) { return elle.count(static_cast<int>(i)) > 0; };
            std::size_t secilen = *hala.begin();
            for (std::size_t i : hala) {
                if (elle_mi(i) != elle_mi(secilen)) {
                    if (elle_mi(i)) secilen = i;
                    continue;
                }
                const int a = en_cok_ortusen_once ? es_sayisi(i) : 0, b = en_cok_ortusen_once ? es_sayisi(secilen) : 0;
                if (a > b || (a == b && _tur(l.parcalar[i].tur).alan() <= _tur(l.parcalar[secilen].tur).alan()))
                    secilen = i;
            }
            al(secilen);
            kotu = std::move(hala);
        }
        if (sil.empty()) continue;
        for (std::size_t i : sil) cikan.push_back(l.parcalar[i].tur);
        std::map<int, int> esle;
        l = sil_disinda(l, sil, esle);
    }
    if (cikan.empty()) return;

    // Placed again where the same check finds them clean, largest first.
    int yeniden = 0;
    std::stable_sort(cikan.begin(), cikan.end(), [&](int a, int b) { return _tur(a).alan() > _tur(b).alan(); });
    const double son = std::min(simdi() + 2.0, bitis);
    IptalGeri geri_al{*onbellek, onbellek->iptal};
    onbellek->iptal = [this, son]() { return durdur.load() || simdi() > son; };
    std::map<std::size_t, YonPlaka> plakalar;
    std::set<std::pair<std::size_t, int>> olmaz;
    std::size_t no = 0;
    try {
        for (; no < cikan.size() && !onbellek->iptal(); ++no) {
            const int t = cikan[no];
            bool kondu = false;
            for (std::size_t k = sabit.size(); k < levhalar.size() && !kondu; ++k) {
                Levha& l = levhalar[k];
                if (l.adet > 1 || olmaz.count({k, t})) continue;
                auto it = plakalar.find(k);
                if (it == plakalar.end()) it = plakalar.emplace(k, _plaka_kur(l)).first;
                const std::size_t vardi = l.parcalar.size();
                try {
                    kondu = _plakaya_dene(l, it->second, t, std::nullopt) &&
                            cakisanlar(l, std::set<int>{static_cast<int>(vardi)}).empty();
                } catch (...) {
                    l.parcalar.resize(vardi);
                    throw;
                }
                if (!kondu) {
                    // A copy laid but found unclean also leaves the sheet state.
                    if (l.parcalar.size() > vardi) plakalar.erase(k);
                    l.parcalar.resize(vardi);
                    // On a shaped plate, where the copy test takes it, as
                    // the last attempt against the plate's edge finds it.
                    if (!_engeller(l.stok_no).empty()) {
                        YonPlaka kesin = _kesin_plaka(l);
                        kondu = _kesin_plakaya_dene(l, kesin, t, std::nullopt);
                        if (kondu) plakalar.erase(k);
                    }
                    if (!kondu) olmaz.insert({k, t});
                }
            }
            if (kondu) ++yeniden;
            else yerlesmeyen.push_back(t);
        }
    } catch (const std::exception&) {
        // The time for placing again is over (or a placement failed): the
        // copy in hand and the rest are reported as not placed.
    }
    for (; no < cikan.size(); ++no) yerlesmeyen.push_back(cikan[no]);
    const int cikan_sayi = static_cast<int>(cikan.size());
    denetim_bilgi = "Son denetim: çakışan ya da taşan " + std::to_string(cikan_sayi) + " parça levhadan alındı, " +
                    std::to_string(yeniden) + " tanesi yeniden yerleştirildi.";
}

YonPlaka Motor::_kesin_plaka(const Levha& levha, double ice_cekme) {
    // What the copy then keeps from the plate's edges is judged by the copy
    // test alone.
    YonPlaka p = _Plaka(0, _ic_bolge(levha.genislik, levha.yukseklik, marj(levha.stok_no)));
    p.engeller = _engeller(levha.stok_no, std::nullopt, std::nullopt, ice_cekme);
    for (const Yerlesim& y : levha.parcalar) {
        auto sek = sekil(y);
        const auto [px, py] = _konum_int(y, sek);
        p.yerlestir(sek, px, py);
    }
    return p;
}

bool Motor::_kesin_plakaya_dene(Levha& levha, YonPlaka& plaka, int tur,
                                const std::optional<std::vector<double>>& acilar_) {
    IceridePlakalar iceride{.kur = [&](double ice_cekme) { return _kesin_plaka(levha, ice_cekme); }};
    return _temiz_yere_koy(levha, plaka, tur, acilar_, iceride);
}

bool Motor::_temiz_yere_koy(Levha& levha, YonPlaka& plaka, int tur, const std::optional<std::vector<double>>& acilar_,
                            IceridePlakalar& iceride, bool kapat, bool iceri) {
    const std::size_t vardi = levha.parcalar.size();
    _izgaraya_yaz(iceride.komsu, levha);
    // The places refused on each state this round, closed when every state
    // refused its own.
    std::vector<std::pair<YonPlaka*, EnIyiYer>> reddedilen;
    // Lays the best place p gives and keeps it where the copy test finds it
    // clean (held against its neighbours); a copy kept enters plaka and
    // every set-in state made so far.
    const auto dene = [&](YonPlaka& p, bool& bulundu) {
        bulundu = false;
        const auto r = _en_iyi(p, tur, _aynalar(tur), acilar_);
        if (!r) return false;
        bulundu = true;
        levha.parcalar.push_back(_yerlesime(*r->sekil, r->px, r->py, tur, r->ayna));
        bool temiz = false;
        try {
            const std::vector<int> aday = _komsular(iceride.komsu, levha, vardi);
            temiz = _cakisanlar(levha, std::set<int>{static_cast<int>(vardi)}, {.aday = &aday}).empty();
        } catch (...) {
            levha.parcalar.resize(vardi);
            throw;
        }
        if (!temiz) {
            levha.parcalar.resize(vardi);
            iceride.reddedildi = true;
            if (kapat) reddedilen.emplace_back(&p, *r);
            return false;
        }
        plaka.yerlestir(r->sekil, r->px, r->py);
        for (std::optional<YonPlaka>& q : iceride.plakalar)
            if (q) q->yerlestir(r->sekil, r->px, r->py);
        return true;
    };
    while (true) {
        reddedilen.clear();
        bool bulundu = false;
        if (dene(plaka, bulundu)) return true;
        if (!bulundu) return false;
        // The test refused the place: the grown shapes' chords and
        // simplification took the copy past the plate's edge there. Set
        // further in, by the whole simplification and then twice it, the
        // obstacles give places off the edge by more than those ever take.
        if (iceri && !plaka.engeller.empty())
            for (std::size_t k = 0; k < iceride.plakalar.size(); ++k) {
                std::optional<YonPlaka>& q = iceride.plakalar[k];
                if (!q) q = iceride.kur(static_cast<double>(k + 1) * SADELESTIRME_MM);
                if (dene(*q, bulundu)) return true;
                if (!bulundu) break;
            }
        if (!kapat || durdur) return false;
        // Closed where it was refused, the next place is looked at.
        for (auto& [p, r] : reddedilen) p->yerlestir(r.sekil, r.px, r.py);
        iceride.kapali = true;
    }
}

int Motor::_sekilli_son_deneme(std::vector<Levha>& levhalar, std::size_t n_sabit, std::vector<int>& yerlesmeyen) {
    if (yerlesmeyen.empty() || durdur) return 0;
    const int n_tur = static_cast<int>(is_.parcalar.size());
    auto sekilli = [&](int stok_no) { return !_engeller(stok_no, std::nullopt, std::nullopt, 0.0).empty(); };
    std::vector<std::size_t> eldeki;  // the run's new shaped sheets
    for (std::size_t k = n_sabit; k < levhalar.size(); ++k)
        if (levhalar[k].adet <= 1 && sekilli(levhalar[k].stok_no)) eldeki.push_back(k);
    std::vector<int> stoklar;  // shaped stocks a fresh sheet may come from
    if (_yeni_levha_izni && !_rulo_modu())
        for (const auto& [no, s] : _stok_sirasi())
            if (sekilli(no)) stoklar.push_back(no);
    if (eldeki.empty() && stoklar.empty()) return 0;

    std::vector<int> aday;
    for (int t : yerlesmeyen)
        if (t >= 0 && t < n_tur && !_alansiz_tur(t)) aday.push_back(t);
    if (aday.empty()) return 0;
    std::stable_sort(aday.begin(), aday.end(), [&](int a, int b) { return _tur(a).alan() > _tur(b).alan(); });
    std::vector<std::optional<int>> stok_kalan = _kalan_stok(levhalar, {});

    const double son = simdi() + 2.0;
    IptalGeri geri_al{*onbellek, onbellek->iptal};
    onbellek->iptal = [this, son]() { return durdur.load() || simdi() > son; };
    std::map<std::size_t, YonPlaka> plakalar;
    std::set<std::pair<std::size_t, int>> olmaz;       // (sheet, type) refused
    std::set<std::pair<int, int>> tazede_olmaz;        // (stock, type) refused on a fresh sheet
    int konan = 0;
    std::map<int, int> konanlar;
    std::size_t no = 0;
    try {
        for (; no < aday.size() && !onbellek->iptal(); ++no) {
            const int t = aday[no];
            bool kondu = false;
            for (std::size_t e = 0; e < eldeki.size() && !kondu; ++e) {
                const std::size_t k = eldeki[e];
                if (olmaz.count({k, t})) continue;
                auto it = plakalar.find(k);
                if (it == plakalar.end()) it = plakalar.emplace(k, _kesin_plaka(levhalar[k])).first;
                kondu = _kesin_plakaya_dene(levhalar[k], it->second, t, std::nullopt);
                if (!kondu) olmaz.insert({k, t});
            }
            for (std::size_t s = 0; s < stoklar.size() && !kondu; ++s) {
                const int sn = stoklar[s];
                const auto& kalan_sayi = stok_kalan.at(static_cast<std::size_t>(sn));
                if ((kalan_sayi && *kalan_sayi <= 0) || tazede_olmaz.count({sn, t})) continue;
                const Stok& st = is_.stoklar[static_cast<std::size_t>(sn)];
                Levha l(sn, st.genislik, st.yukseklik);
                YonPlaka p = _kesin_plaka(l);
                kondu = _kesin_plakaya_dene(l, p, t, std::nullopt);
                if (!kondu) {
                    tazede_olmaz.insert({sn, t});
                    continue;
                }
                if (kalan_sayi) stok_kalan[static_cast<std::size_t>(sn)] = *kalan_sayi - 1;
                const std::size_t k = levhalar.size();
                levhalar.push_back(std::move(l));
                plakalar.emplace(k, std::move(p));
                eldeki.push_back(k);
            }
            if (kondu) {
                ++konan;
                ++konanlar[t];
            }
        }
    } catch (const std::exception&) {
        // The time is over (or a placement failed): the copy in hand and
        // the rest stay not placed.
    }
    // The placed ones leave the list, which keeps its order otherwise.
    for (auto it = yerlesmeyen.end(); it != yerlesmeyen.begin();) {
        --it;
        if (auto k = konanlar.find(*it); k != konanlar.end() && k->second > 0) {
            --k->second;
            it = yerlesmeyen.erase(it);
        }
    }
    return konan;
}

// ------------------------------------------------------------ free region

Motor::SerbestBolge Motor::_serbest_bolge(const Levha& levha, std::size_t idx, std::optional<double> pencere,
                                          const std::set<int>& haric_) {
    indeks_denetle(levha, idx);
    if (pencere && !std::isfinite(*pencere)) throw DegerHatasi("Pencere genişliği bir sayı olmalı");
    const Yerlesim& y = levha.parcalar[idx];
    SerbestBolge sonuc{sekil(y), {}};
    const Sekil& B = *sonuc.sek;
    std::set<int> haric = haric_;
    haric.insert(static_cast<int>(idx));

    Tam p0x = 0, p0y = 0, M = 0;
    if (pencere) {
        std::tie(p0x, p0y) = _konum_int(y, sonuc.sek);
        M = tamsayiya<Tam>(*pencere * OLCEK);
        const double bx0 = static_cast<double>(p0x - M) / OLCEK, by0 = static_cast<double>(p0y - M) / OLCEK;
        const double bx1 = static_cast<double>(p0x + M + B.genislik) / OLCEK;
        const double by1 = static_cast<double>(p0y + M + B.yukseklik) / OLCEK;
        const double pay = en_genis_aralik() + 1.0;
        for (std::size_t j = 0; j < levha.parcalar.size(); ++j) {
            if (j == idx) continue;
            const auto [qx0, qy0, qx1, qy1] = _gercek_kutu(levha.parcalar[j]);
            if (qx1 < bx0 - pay || qx0 > bx1 + pay || qy1 < by0 - pay || qy0 > by1 + pay)
                haric.insert(static_cast<int>(j));
        }
    }

    YonPlaka plaka = _plaka_kur(levha, haric);
    Tam x0 = plaka.ic.x0, y0 = plaka.ic.y0;
    const Tam x1 = plaka.ic.x1, y1 = plaka.ic.y1;
    if (B.genislik > x1 - x0 || B.yukseklik > y1 - y0) return sonuc;
    Tam gx = std::max(x0 + 1, x1 - B.genislik), gy = std::max(y0 + 1, y1 - B.yukseklik);
    if (pencere) {
        x0 = std::max(x0, p0x - M);
        y0 = std::max(y0, p0y - M);
        gx = std::min(gx, p0x + M);
        gy = std::min(gy, p0y + M);
        if (gx <= x0 || gy <= y0) return sonuc;
    }
    const TamYollar dikdortgen{{{x0, y0}, {gx, y0}, {gx, gy}, {x0, gy}}};

    TamYollar yasak = *plaka._yasak_bolge(B, *onbellek);
    const TamYollar engel = plaka.engel_yasagi(B, *onbellek);
    if (!engel.empty()) {
        yasak.insert(yasak.end(), engel.begin(), engel.end());
        yasak = _birlesim(yasak);
    }
    sonuc.serbest = yasak.empty() ? dikdortgen : _fark(dikdortgen, yasak);
    return sonuc;
}

// ------------------------------------------------------------ slide limit, nearest point, winding

namespace {

// The free stretch of the line through p, in the direction of travel, that
// ends at p (within 2 units); none when no piece of the line does.
std::optional<TamNokta> kayma_ucu(TamNokta p, const TamYollar& yollar, bool sol) {
    constexpr Tam UZAK = 1'000'000'000;
    const TamYol parca{sol ? TamNokta{p.X - UZAK, p.Y} : TamNokta{p.X, p.Y - UZAK}, p};
    ClipperLib::Clipper c;
    c.AddPath(parca, ClipperLib::ptSubject, false);
    bool kesen = false;
    for (const TamYol& y : yollar)
        if (y.size() >= 3) kesen = c.AddPath(y, ClipperLib::ptClip, true) || kesen;
    if (!kesen) return std::nullopt;
    ClipperLib::PolyTree agac;
    if (!c.Execute(ClipperLib::ctIntersection, agac, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        return std::nullopt;
    TamYollar acik;
    ClipperLib::OpenPathsFromPolyTree(agac, acik);
    for (const TamYol& y : acik) {
        if (y.empty()) continue;
        Tam en_az = sol ? y[0].X : y[0].Y, en_cok = en_az;
        for (const TamNokta& q : y) {
            en_az = std::min(en_az, sol ? q.X : q.Y);
            en_cok = std::max(en_cok, sol ? q.X : q.Y);
        }
        if (sol && std::abs(en_cok - p.X) <= 2 && std::abs(y[0].Y - p.Y) <= 2) return TamNokta{en_az, p.Y};
        if (!sol && std::abs(en_cok - p.Y) <= 2 && std::abs(y[0].X - p.X) <= 2) return TamNokta{p.X, en_az};
    }
    return std::nullopt;
}

}  // namespace

TamNokta Motor::_kaydir_limit(TamNokta p, const TamYollar& yollar, const std::string& yon) {
    const bool sol = yon == "sol";
    if (const auto u = kayma_ucu(p, yollar, sol)) return *u;
    // Clipper leaves out an open line that runs along the bottom or right
    // edge of a region, so a copy standing on such an edge (the bottom row
    // of a sheet, a copy against a neighbour on its right) would never
    // slide. Its free stretch is then read one unit inside the region, on
    // the side that holds one; of two such sides the shorter slide wins.
    if (!_icinde_mi(p, yollar)) return p;
    std::optional<TamNokta> en;
    for (const Tam d : {Tam{1}, Tam{-1}}) {
        const TamNokta q = sol ? TamNokta{p.X, p.Y + d} : TamNokta{p.X + d, p.Y};
        const auto u = kayma_ucu(q, yollar, sol);
        if (!u) continue;
        const TamNokta r = sol ? TamNokta{u->X, p.Y} : TamNokta{p.X, u->Y};
        if (!en || (sol ? r.X > en->X : r.Y > en->Y)) en = r;
    }
    return en.value_or(p);
}

std::optional<std::pair<double, double>> Motor::_en_yakin_nokta(TamNokta p, const TamYollar& yollar) {
    std::optional<std::pair<double, double>> en;
    double en_d = 0.0;
    const double px = static_cast<double>(p.X), py = static_cast<double>(p.Y);
    for (const TamYol& yol : yollar) {
        const std::size_t n = yol.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double ax = static_cast<double>(yol[i].X), ay = static_cast<double>(yol[i].Y);
            const double dx = static_cast<double>(yol[(i + 1) % n].X) - ax;
            const double dy = static_cast<double>(yol[(i + 1) % n].Y) - ay;
            const double L = dx * dx + dy * dy;
            double t = 0.0;
            if (L != 0.0) t = std::clamp(((px - ax) * dx + (py - ay) * dy) / L, 0.0, 1.0);
            const double qx = ax + t * dx, qy = ay + t * dy;
            const double d = (qx - px) * (qx - px) + (qy - py) * (qy - py);
            if (!en || d < en_d) {
                en = std::pair{qx, qy};
                en_d = d;
            }
        }
    }
    return en;
}

bool Motor::_icinde_mi(TamNokta p, const TamYollar& yollar) {
    int sarim = 0;
    for (const TamYol& yol : yollar) {
        if (yol.empty()) continue;
        if (ClipperLib::PointInPolygon(p, yol) != 0) sarim += ClipperLib::Orientation(yol) ? 1 : -1;
    }
    return sarim > 0;
}

// ------------------------------------------------------------ snapping

bool Motor::yapistir(Levha& levha, std::size_t idx, std::optional<double> mesafe_mm, const std::set<int>& haric) {
    indeks_denetle(levha, idx);
    const double mesafe = mesafe_mm ? *mesafe_mm : sayi(is_.ayarlar, "yapisma_mesafesi", 30.0);
    if (!std::isfinite(mesafe)) throw DegerHatasi("Yapışma mesafesi bir sayı olmalı");
    Yerlesim& y = levha.parcalar[idx];
    if (!yerlestirilebilir(y.tur)) return false;  // its stand-in has no free region to lean into

    SerbestBolge b;
    for (const std::optional<double> pencere :
         {std::optional<double>(std::max(mesafe, 20.0) + 30.0), std::optional<double>(300.0),
          std::optional<double>()}) {
        b = _serbest_bolge(levha, idx, pencere, haric);
        if (!b.serbest.empty()) break;
    }
    if (b.serbest.empty()) return false;

    auto [px, py] = _konum_int(y, b.sek);
    TamNokta p{px, py};
    const double esik = mesafe * OLCEK;
    if (!_icinde_mi(p, b.serbest)) {
        const auto q = _en_yakin_nokta(p, b.serbest);
        if (!q) return false;
        p = {tamsayiya<Tam>(yuvarla_cift(q->first)), tamsayiya<Tam>(yuvarla_cift(q->second))};
    }
    const TamNokta sol = _kaydir_limit(p, b.serbest, "sol");
    if (static_cast<double>(p.X - sol.X) <= esik) p.X = sol.X;
    const TamNokta alt = _kaydir_limit(p, b.serbest, "alt");
    if (static_cast<double>(p.Y - alt.Y) <= esik) p.Y = alt.Y;

    const Yerlesim yeni = _yerlesime(*b.sek, p.X, p.Y, y.tur, y.ayna);
    const bool degisti = std::fabs(yeni.x - y.x) > 1e-6 || std::fabs(yeni.y - y.y) > 1e-6;
    y.x = yeni.x;
    y.y = yeni.y;
    return degisti;
}

int Motor::aralik_ayarla(Levha& levha, double yeni_aralik, double maks_mesafe, int* yakin_kalan) {
    if (!std::isfinite(yeni_aralik) || yeni_aralik < 0)
        throw DegerHatasi("Parça aralığı sıfır ya da pozitif bir sayı olmalı");
    if (!std::isfinite(maks_mesafe)) throw DegerHatasi("En fazla mesafe bir sayı olmalı");
    is_.ayarlar["parca_araligi"] = yeni_aralik;
    yenile();

    const std::size_t n = levha.parcalar.size();
    std::vector<double> anahtar(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = _gercek_kutu(levha.parcalar[i]);
        anahtar[i] = k[0] + k[1];
    }
    std::vector<std::size_t> sira(n);
    std::iota(sira.begin(), sira.end(), std::size_t{0});
    std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return anahtar[a] < anahtar[b]; });

    std::set<int> grupta;
    for (const Json& g : levha.ortak_gruplar)
        for (int i : grup_indeksleri(g)) grupta.insert(i);

    // A copy still to be snapped that now stands too close to copy i is no
    // obstacle for i: it steps away from i in its own turn. Were it one, the
    // first copy of two that the new gap puts too close would be pushed
    // around its later neighbour instead of that neighbour stepping away.
    std::set<int> bekleyen;
    for (std::size_t i : sira)
        if (!grupta.count(static_cast<int>(i))) bekleyen.insert(static_cast<int>(i));
    std::vector<std::pair<double, double>> eski(n);
    for (std::size_t i = 0; i < n; ++i) eski[i] = {levha.parcalar[i].x, levha.parcalar[i].y};
    std::set<int> tasinan;
    for (std::size_t i : sira) {
        if (grupta.count(static_cast<int>(i))) continue;
        bekleyen.erase(static_cast<int>(i));
        const KopyaBolgesi a = _dolu_bolge(levha.parcalar[i]);
        std::set<int> cok_yakin;
        for (int j : bekleyen) {
            const Yerlesim& q = levha.parcalar[static_cast<std::size_t>(j)];
            const auto sek = sekil(q);
            const auto [px, py] = _konum_int(q, sek);
            if (a.kutu.x1 <= px || px + sek->genislik <= a.kutu.x0 || a.kutu.y1 <= py ||
                py + sek->yukseklik <= a.kutu.y0)
                continue;
            if (_kesisim_alani(a.yollar, _dolu_bolge(q).yollar) > 0) cok_yakin.insert(j);
        }
        if (yapistir(levha, i, maks_mesafe, cok_yakin)) tasinan.insert(static_cast<int>(i));
    }
    // A copy moves only to where it stands clean at the new gap: one that
    // stepped towards a neighbour that was to step away in its turn and
    // did not (it found no free place), or that was pushed out onto
    // another, goes back to where it stood, and so, in turn, does any moved
    // copy that then stands too near it. What is left too near stood so
    // before, each where it stood, the adjustment laying no copy on another.
    while (!tasinan.empty()) {
        std::set<int> geri;
        for (int i : _cakisanlar(levha, tasinan))
            if (tasinan.count(i)) geri.insert(i);
        if (geri.empty()) break;
        for (int i : geri) {
            Yerlesim& y = levha.parcalar[static_cast<std::size_t>(i)];
            std::tie(y.x, y.y) = eski[static_cast<std::size_t>(i)];
            tasinan.erase(i);
        }
    }
    // Those left too near, lower left first, each try again once the others
    // stand where they stay: a move is kept only where the copy then stands
    // clean against every other copy as it stands.
    const std::set<int> yakin = _cakisanlar(levha, std::nullopt);
    for (std::size_t i : sira) {
        const int k = static_cast<int>(i);
        if (grupta.count(k) || !yakin.count(k) || _cakisanlar(levha, std::set<int>{k}).empty()) continue;
        Yerlesim& y = levha.parcalar[i];
        const std::pair<double, double> yer{y.x, y.y};
        if (yapistir(levha, i, maks_mesafe) && _cakisanlar(levha, std::set<int>{k}).empty()) {
            tasinan.insert(k);
            continue;
        }
        std::tie(y.x, y.y) = yer;
    }
    if (yakin_kalan) *yakin_kalan = static_cast<int>(_cakisanlar(levha, std::nullopt).size());
    return static_cast<int>(tasinan.size());
}

}  // namespace velmorak
