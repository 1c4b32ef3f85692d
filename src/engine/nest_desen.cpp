// Lattice patterns of one part type (see nest_desen.h).
#include "engine/nest_desen.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"

namespace velmorak::desen {

// ------------------------------------------------------------ primitives

HazirNfp _hazirla(const TamYollar& nfp) {
    HazirNfp hn;
    for (const TamYol& yol : nfp) {
        if (yol.size() < 3) continue;
        HazirYol h;
        h.yol = yol;
        // The sign lets _yasak add up windings: a counter-clockwise path counts +1, a clockwise
        // one -1.
        h.yon = ClipperLib::Orientation(yol) ? 1 : -1;
        // Order is min x, min y, max x, max y; _kesisimler relies on the maximum standing two
        // places after its minimum.
        h.kutu = {yol[0].X, yol[0].Y, yol[0].X, yol[0].Y};
        for (const TamNokta& p : yol) {
            h.kutu[0] = std::min(h.kutu[0], p.X);
            h.kutu[1] = std::min(h.kutu[1], p.Y);
            h.kutu[2] = std::max(h.kutu[2], p.X);
            h.kutu[3] = std::max(h.kutu[3], p.Y);
        }
        hn.push_back(std::move(h));
    }
    return hn;
}

// Tells whether a shift makes two shapes overlap. A point inside an outer path and inside a hole
// of it sums to 1 - 1 = 0 and is free; a point on an edge is free at once, whatever the other
// paths say.
bool _yasak(const HazirNfp& hn, double x, double y) {
    const TamNokta P(tamsayiya<Tam>(x), tamsayiya<Tam>(y));
    int w = 0;
    for (const HazirYol& h : hn) {
        // The box test is inclusive, so that points on an edge still reach the exact test.
        if (P.X < h.kutu[0] || P.X > h.kutu[2] || P.Y < h.kutu[1] || P.Y > h.kutu[3]) continue;
        const int r = ClipperLib::PointInPolygon(P, h.yol);
        if (r == -1) return false;  // touching
        if (r == 1) w += h.yon;
    }
    return w > 0;
}

// Finds where the line at `sabit`, running along axis ax, meets the paths, measured from `taban`.
// These are the shifts at which overlap can begin or end, and _kafes takes its candidate steps
// from them. For the edge (0,0)-(10,20), ax 0 and sabit 5 the result is 5 * 10 / 20 = 2.5 less
// taban.
std::vector<double> _kesisimler(const HazirNfp& hn, int ax, double sabit, double taban) {
    const int oth = 1 - ax;
    auto k = [](const TamNokta& p, int i) { return static_cast<double>(i == 0 ? p.X : p.Y); };
    std::vector<double> sonuc;
    for (const HazirYol& h : hn) {
        if (sabit < static_cast<double>(h.kutu[oth]) || sabit > static_cast<double>(h.kutu[oth + 2])) continue;
        const std::size_t n = h.yol.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TamNokta& p = h.yol[i];
            const TamNokta& q = h.yol[(i + 1) % n];
            const double a = k(p, oth), b = k(q, oth);
            // Only edges strictly on one side are skipped. A vertex on the line is reported by
            // both of its edges; ilk_serbest removes the repeats.
            if ((a - sabit) * (b - sabit) > 0) continue;
            // Equal ends that passed the test above lie on the line itself: both are contacts, and
            // the division below would be by zero.
            if (a == b) {
                sonuc.push_back(k(p, ax) - taban);
                sonuc.push_back(k(q, ax) - taban);
            } else {
                sonuc.push_back(k(p, ax) + ((sabit - a) * (k(q, ax) - k(p, ax))) / (b - a) - taban);
            }
        }
    }
    return sonuc;
}

// Shifts the members so that the lowest offsets become 0 and measures the unit from there: offsets
// (0,0) and (-30,10) become (30,0) and (0,10). hucreler adds these offsets to each lattice point.
Blok::Blok(std::vector<Uye> u) {
    if (u.empty()) throw DegerHatasi("Desen birimi en az bir parça içermeli");
    Tam mx = u[0].ox, my = u[0].oy;
    for (const Uye& m : u) {
        mx = std::min(mx, m.ox);
        my = std::min(my, m.oy);
    }
    for (Uye& m : u) {
        m.ox -= mx;
        m.oy -= my;
        gen = std::max(gen, m.ox + m.sek->genislik);
        yuk = std::max(yuk, m.oy + m.sek->yukseklik);
        alan += m.sek->alan;
    }
    uyeler = std::move(u);
}

// ------------------------------------------------------------ pairs

std::vector<std::array<Tam, 2>> _ikili_adaylari(NfpOnbellek& onb, const Sekil& A, const Sekil& B, int sayi) {
    // Each vertex of the no-fit polygon is a contact position of B with A at the origin. They are
    // ranked by the area of the box around both shapes, the tightest first.
    const HazirNfp hn = _hazirla(onb.nfp(A, B));
    std::set<std::pair<Tam, Tam>> gorulen;
    std::vector<std::tuple<double, Tam, Tam>> adaylar;
    for (const HazirYol& h : hn)
        for (const TamNokta& p : h.yol) {
            if (!gorulen.insert({p.X, p.Y}).second) continue;
            // The box has to include A's corner at 0: for two 100 x 50 shapes, p = (-100,0) spans
            // -100 to 100 and gives 200 x 50 = 10000.
            const Tam x0 = std::min<Tam>(0, p.X), y0 = std::min<Tam>(0, p.Y);
            const Tam x1 = std::max(A.genislik, p.X + B.genislik), y1 = std::max(A.yukseklik, p.Y + B.yukseklik);
            adaylar.emplace_back(static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0), p.X, p.Y);
        }
    // Equal areas fall back to x, then y, so the ranking does not depend on the order of the
    // paths.
    std::stable_sort(adaylar.begin(), adaylar.end());
    std::vector<std::array<Tam, 2>> tutulan;
    for (const auto& [a, x, y] : adaylar) {
        if (static_cast<int>(tutulan.size()) >= sayi) break;
        bool uzak = true;
        // A spot within 50 units (x and y distances added) of a kept one is passed over, so that
        // the few places go to different pairings. With (100,0) kept, (130,20) is dropped and
        // (130,21) stays.
        for (const auto& s : tutulan)
            if (std::llabs(x - s[0]) + std::llabs(y - s[1]) <= 50) {
                uzak = false;
                break;
            }
        if (uzak) tutulan.push_back({x, y});
    }
    return tutulan;
}

// ------------------------------------------------------------ lattice

namespace {

// One ordered pair of unit members: the no-fit polygon of the second around the first, and the
// second's offset from the first. Moving the whole unit by v puts the pair at v + (dx, dy).
struct Cift {
    HazirNfp hn;
    Tam dx = 0, dy = 0;
};

// Candidates as a sorted set, tried as ceil(c), ceil(c) + 1, ceil(c) + 3.
template <class Serbest>
std::optional<Tam> ilk_serbest(std::vector<double> adaylar, double sinir, Serbest serbest) {
    std::sort(adaylar.begin(), adaylar.end());
    adaylar.erase(std::unique(adaylar.begin(), adaylar.end()), adaylar.end());
    for (double c : adaylar) {
        // Written as a negation so that a NaN is dropped too.
        if (!(c > 0) || c > sinir) continue;
        // Crossings are real numbers but steps are whole units, and a rounded step may still
        // overlap by a hair. For 12.4 the steps 13, 14 and 16 are tried, and the first free one is
        // taken.
        const Tam t = tamsayiya<Tam>(std::ceil(c));
        for (Tam s : {t, t + 1, t + 3})
            if (serbest(s)) return s;
    }
    return std::nullopt;
}

}  // namespace

// Searches the closest lattice for copies of one unit: first the shortest workable step along the
// filling axis, then, for several sideways shifts of the next row, the smallest row distance. The
// shift with the smallest cell wins. Steps and distances fall back to the unit's own size.
std::optional<Kafes> _kafes(NfpOnbellek& onb, const Blok& blok, int ax) {
    if (ax != 0 && ax != 1) throw DegerHatasi("Doldurma ekseni 0 ya da 1 olmalı");
    std::vector<Cift> tablo;
    for (const Uye& i : blok.uyeler)
        for (const Uye& j : blok.uyeler) tablo.push_back({_hazirla(onb.nfp(*i.sek, *j.sek)), j.ox - i.ox, j.oy - i.oy});
    const Tam boy = ax == 0 ? blok.gen : blok.yuk;
    const Tam diger = ax == 0 ? blok.yuk : blok.gen;
    if (boy <= 0 || diger <= 0) return std::nullopt;

    // Translation test: along / across components of the move.
    auto yasak = [&](Tam along, Tam across) {
        const Tam vx = ax == 0 ? along : across, vy = ax == 0 ? across : along;
        for (const Cift& c : tablo)
            if (_yasak(c.hn, static_cast<double>(vx + c.dx), static_cast<double>(vy + c.dy))) return true;
        return false;
    };
    auto along_of = [&](const Cift& c) { return ax == 0 ? c.dx : c.dy; };
    auto across_of = [&](const Cift& c) { return ax == 0 ? c.dy : c.dx; };

    // The step along the filling axis: every multiple that can still reach
    // the unit is tested, not only the first.
    std::vector<double> ad1{static_cast<double>(boy)};
    for (const Cift& c : tablo)
        for (double x : _kesisimler(c.hn, ax, static_cast<double>(across_of(c)), static_cast<double>(along_of(c))))
            ad1.push_back(x);
    auto satir_serbest = [&](Tam s) {
        if (s <= 0) return false;
        // For a length of 100 and a step of 30 this is 4 + 1 = 5. A concave shape can be free at
        // one step and blocked at two, so one multiple is not enough.
        const Tam kmax = (boy + s - 1) / s + 1;
        for (Tam k = 1; k <= kmax; ++k)
            if (yasak(k * s, 0)) return false;
        return true;
    };
    const Tam t1 = ilk_serbest(ad1, static_cast<double>(boy), satir_serbest).value_or(boy);
    if (t1 <= 0) return std::nullopt;
    const Tam kmax = (boy + t1 - 1) / t1 + 1;

    std::set<Tam> kaymalar{0};
    // Sixteenths of the step, rounded down: a step of 100 gives 0, 6, 12 and so on. The set
    // swallows repeats at very small steps.
    for (int k = 1; k <= 15; ++k) kaymalar.insert(static_cast<Tam>(std::floor(static_cast<double>(t1) * k / 16.0)));

    std::optional<Kafes> en;
    for (Tam sx : kaymalar) {
        std::vector<double> ad2{static_cast<double>(diger)};
        // A row above has neighbours on both sides of the unit, so crossings are gathered for each
        // of them.
        for (Tam k1 = -kmax; k1 <= kmax; ++k1)
            for (const Cift& c : tablo)
                for (double x : _kesisimler(c.hn, 1 - ax, static_cast<double>(k1 * t1 + sx + along_of(c)),
                                            static_cast<double>(across_of(c))))
                    ad2.push_back(x);
        auto serbest_mi = [&](Tam t) {
            // Rows that can still reach the unit: a height of 80 at a distance of 30 gives 3.
            const Tam n2 = (diger + std::max<Tam>(t, 1) - 1) / std::max<Tam>(t, 1);
            // Row k2 is shifted sideways by k2 * sx, which is at most k2 whole steps; the range of
            // k1 widens by k2 so that no neighbour slips out of the window.
            for (Tam k2 = 1; k2 <= n2; ++k2)
                for (Tam k1 = -kmax - k2; k1 <= kmax + k2; ++k1)
                    if (yasak(k1 * t1 + k2 * sx, k2 * t)) return false;
            return true;
        };
        const Tam t = ilk_serbest(ad2, static_cast<double>(diger), serbest_mi).value_or(diger);
        // Area of the lattice cell, the same for each sx since a slant does not change it. The
        // strict comparison keeps the smaller shift on a tie, as the shifts come in ascending
        // order.
        const Tam hucre = t1 * t;
        if (!en || hucre < en->hucre) {
            Kafes k;
            k.hucre = hucre;
            k.v1 = ax == 0 ? Vektor{t1, 0} : Vektor{0, t1};
            k.v2 = ax == 0 ? Vektor{sx, t} : Vektor{t, sx};
            en = k;
        }
    }
    return en;
}

// ------------------------------------------------------------ tiling

namespace {

// Lays the unit on each lattice point around the sheet's inner region and keeps what fits, one
// group per point. Steps that are not positive, a region with negative size or too many copies
// give an empty list, which callers take as a pattern without copies.
std::vector<std::vector<Yer>> hucreler(const Blok& blok, Vektor v1, Vektor v2, const IcBolge& ic, int ax) {
    std::vector<std::vector<Yer>> gruplar;
    if (ax != 0 && ax != 1) return gruplar;
    const Tam adim = v2[1 - ax];
    const Tam t1 = v1[ax];
    if (adim <= 0 || t1 <= 0) return gruplar;  // refused, never divided by
    const Tam E = ax == 0 ? ic.y1 - ic.y0 : ic.x1 - ic.x0;
    const Tam L = ax == 0 ? ic.x1 - ic.x0 : ic.y1 - ic.y0;
    if (E < 0 || L < 0) return gruplar;
    const Tam satirlar = floordiv(static_cast<std::int64_t>(E), static_cast<std::int64_t>(adim)) + 2;
    // Computed in double, where a huge count cannot overflow as it could in whole units.
    const double hucre_sayisi = static_cast<double>(satirlar) * (static_cast<double>(L) / static_cast<double>(t1) + 5);
    // A lattice of more copies than a run may place (tiny parts at no gap
    // on a large sheet) is no plan: building and sorting its millions of
    // copies would outlast any time asked for. It is left out, and the
    // parts are nested like the others.
    const double kopya_sayisi = hucre_sayisi * static_cast<double>(blok.uyeler.size());
    if (!(kopya_sayisi <= static_cast<double>(EN_COK_KOPYA))) return gruplar;
    for (Tam k2 = 0; k2 < satirlar; ++k2) {
        const double s = static_cast<double>(v2[ax]) * static_cast<double>(k2);
        // Starts and ends the row a little outside the region, whatever its slant. With a slant of
        // 50 per row, step 100 and length 1000, row 4 begins 200 in, so k1 runs from -4 to 10; the
        // surplus falls to the bounds test.
        const Tam k_bas = tamsayiya<Tam>(std::floor(-s / static_cast<double>(t1))) - 2;
        const Tam k_son = tamsayiya<Tam>(std::ceil((static_cast<double>(L) - s) / static_cast<double>(t1))) + 2;
        for (Tam k1 = k_bas; k1 <= k_son; ++k1) {
            const Tam bx = ic.x0 + k1 * v1[0] + k2 * v2[0];
            const Tam by = ic.y0 + k1 * v1[1] + k2 * v2[1];
            std::vector<Yer> g;
            for (const Uye& u : blok.uyeler) {
                const Tam px = bx + u.ox, py = by + u.oy;
                // Each member is tested alone, so at the border a pair may leave just the one that
                // fits.
                if (px < ic.x0 || py < ic.y0 || px + u.sek->genislik > ic.x1 || py + u.sek->yukseklik > ic.y1)
                    continue;
                g.push_back({u.sek, px, py});
            }
            // Groups are never empty, which the key in dose_gruplu relies on.
            if (!g.empty()) gruplar.push_back(std::move(g));
        }
    }
    return gruplar;
}

}  // namespace

std::vector<std::vector<Yer>> dose_gruplu(const Blok& blok, Vektor v1, Vektor v2, const IcBolge& ic, int ax) {
    std::vector<std::vector<Yer>> g = hucreler(blok, v1, v2, ic, ax);
    // Key of a group: its lowest position across the filling axis, then its lowest along it. The
    // two may come from different members. Sorting by it brings the groups in row by row while
    // members stay together.
    auto anahtar = [ax](const std::vector<Yer>& grup) {
        Tam u = 0, v = 0;
        bool ilk = true;
        for (const Yer& y : grup) {
            const Tam a = ax == 0 ? y.py : y.px, f = ax == 0 ? y.px : y.py;
            u = ilk ? a : std::min(u, a);
            v = ilk ? f : std::min(v, f);
            ilk = false;
        }
        return std::pair{u, v};
    };
    std::stable_sort(g.begin(), g.end(), [&](const auto& a, const auto& b) { return anahtar(a) < anahtar(b); });
    return g;
}

// The same copies as dose_gruplu but as one flat list, each copy sorted by its own position, so
// members of a unit may be separated.
std::vector<Yer> dose(const Blok& blok, Vektor v1, Vektor v2, const IcBolge& ic, int ax) {
    std::vector<Yer> d;
    for (auto& g : hucreler(blok, v1, v2, ic, ax))
        for (Yer& y : g) d.push_back(std::move(y));
    std::stable_sort(d.begin(), d.end(), [ax](const Yer& a, const Yer& b) {
        return ax == 0 ? std::pair{a.py, a.px} < std::pair{b.py, b.px} : std::pair{a.px, a.py} < std::pair{b.px, b.py};
    });
    return d;
}

// ------------------------------------------------------------ densest pattern

namespace {

// Compares angles around the circle: 0 and 359.9999999 differ by 1e-7 here and not by nearly 360.
bool ayni_aci(double a, double b) { return std::fabs(floormod(a - b + 180.0, 360.0) - 180.0) < 1e-6; }

}  // namespace

// Builds units of one copy and of two copies in contact for each base angle, finds a lattice for
// each and ranks them by density. Given the inner region, the best are laid out for real and
// judged by the copies placed, because a dense lattice can lose much at the borders. Empty when
// the type has no angles or no unit gives a lattice.
std::optional<Desen> en_iyi_desen(Motor& motor, int tur, int ax, std::array<Tam, 2> ic_boyut,
                                  const std::optional<IcBolge>& ic) {
    const std::vector<double> acilar = motor.acilar(tur);
    if (acilar.empty()) return std::nullopt;
    std::vector<double> taban = acilar;
    std::stable_sort(taban.begin(), taban.end(), [](double a, double b) {
        return std::pair{floormod(a, 90.0), a} < std::pair{floormod(b, 90.0), b};
    });
    // The angle closest above a multiple of 90; angles a quarter turn apart from it form the
    // straight family.
    const double b0 = taban[0];
    auto ailede = [&](double a) {
        const double r = floormod(a - b0, 90.0);
        // Both ends are tested, as an angle a hair below b0 wraps round to nearly 90.
        return r < 1e-6 || std::fabs(r - 90.0) < 1e-6;
    };
    std::vector<double> temel;
    auto var = [&](double a) {
        return std::any_of(temel.begin(), temel.end(), [&](double t) { return ayni_aci(a, t); });
    };
    // The family goes in first, so the cut to 24 below takes away other angles before these.
    for (double a : acilar)
        if (!var(a) && ailede(a)) temel.push_back(a);
    for (double a : acilar)
        if (!var(a)) temel.push_back(a);
    if (temel.size() > 24) temel.resize(24);

    const std::vector<bool> aynalar = motor._aynalar(tur);
    const Tam W = ic_boyut[0], H = ic_boyut[1];
    struct Aday {
        double doluluk;
        std::shared_ptr<const Blok> blok;
        Vektor v1, v2;
        bool duz;
    };
    std::vector<Aday> adaylar;
    // Shape key: twice the type, plus one when mirrored, so type 3 mirrored is 7.
    auto sekil = [&](bool ayna, double a) { return motor.sekiller->sekil(2 * static_cast<TurId>(tur) + (ayna ? 1 : 0), a); };
    auto izinli = [&](double a) {
        return std::any_of(acilar.begin(), acilar.end(), [&](double x) { return std::fabs(x - a) < 1e-6; });
    };
    for (bool ayna : aynalar)
        for (double a : temel) {
            auto A = sekil(ayna, a);
            std::vector<std::shared_ptr<const Blok>> bloklar{std::make_shared<const Blok>(std::vector<Uye>{{A, 0, 0}})};
            // Partners for the second place: the same pose and its half turn, plus the mirrored
            // ones where both forms are in use. Angles missing from the type's list are passed
            // over below.
            std::vector<std::pair<bool, double>> ikinci{{ayna, a}, {ayna, floormod(a + 180.0, 360.0)}};
            if (aynalar.size() > 1) {
                ikinci.emplace_back(!ayna, a);
                ikinci.emplace_back(!ayna, floormod(a + 180.0, 360.0));
            }
            for (const auto& [ay2, a2] : ikinci) {
                if (!izinli(a2)) continue;
                auto B = sekil(ay2, a2);
                for (const auto& p : _ikili_adaylari(*motor.onbellek, *A, *B))
                    bloklar.push_back(std::make_shared<const Blok>(std::vector<Uye>{{A, 0, 0}, {B, p[0], p[1]}}));
            }
            for (const auto& b : bloklar) {
                // A unit too large for the region is left out before the costly lattice search.
                if (b->gen > W || b->yuk > H) continue;
                const std::optional<Kafes> k = _kafes(*motor.onbellek, *b, ax);
                if (!k || k->hucre <= 0) continue;
                // Straight when each member's angle is a multiple of 90 away from b0; the fold
                // below gives the signed distance to the nearest one, so 89.9999999 counts as
                // -1e-7.
                bool duz = true;
                for (const Uye& u : b->uyeler)
                    if (std::fabs(floormod(floormod(u.sek->aci - b0, 90.0) + 45.0, 90.0) - 45.0) >= 1e-6) duz = false;
                // Density is the unit's part area over the cell area: 80 on a cell of 100 gives
                // 0.8.
                adaylar.push_back({b->alan / static_cast<double>(k->hucre), b, k->v1, k->v2, duz});
            }
        }
    if (adaylar.empty()) return std::nullopt;
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& a, const Aday& b) { return a.doluluk > b.doluluk; });
    auto sonuc = [](const Aday& a) { return Desen{a.doluluk, a.blok, a.v1, a.v2}; };
    if (!ic) return sonuc(adaylar[0]);

    // Pointers into adaylar, which must not grow or be sorted again from here on. Up to 10
    // straight and 12 other patterns are taken, densest first, which bounds the number of layouts.
    std::vector<const Aday*> denenecek;
    int nd = 0, ne = 0;
    for (const Aday& a : adaylar)
        if (a.duz && nd < 10) {
            denenecek.push_back(&a);
            ++nd;
        }
    for (const Aday& a : adaylar)
        if (!a.duz && ne < 12) {
            denenecek.push_back(&a);
            ++ne;
        }
    const Aday* en = nullptr;
    std::tuple<double, Tam, double> en_puan{};
    for (const Aday* d : denenecek) {
        const std::vector<Yer> yer = dose(*d->blok, d->v1, d->v2, *ic, ax);
        if (yer.empty()) continue;
        Tam kaplama = 0;
        // How far the layout reaches across the filling axis. It enters the score negated, so at
        // equal counts the shorter layout wins, then the denser.
        for (const Yer& y : yer) kaplama = std::max(kaplama, ax == 0 ? y.py + y.sek->yukseklik : y.px + y.sek->genislik);
        // The factor is 1/1.05: a slanted pattern with 104 copies scores 99.05 and loses to a
        // straight one with 100, while 106 copies score 100.95 and win.
        const double w = d->duz ? 1.0 : 0.9523809523809523;
        const std::tuple<double, Tam, double> puan{w * static_cast<double>(yer.size()), -kaplama, d->doluluk};
        if (!en || puan > en_puan) {
            en = d;
            en_puan = puan;
        }
    }
    // When no tried layout places a copy, the densest candidate is returned all the same.
    return sonuc(en ? *en : adaylar[0]);
}

}  // namespace velmorak::desen
