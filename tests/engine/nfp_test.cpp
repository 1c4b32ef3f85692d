// No-fit polygons and hole fits checked against a brute-force overlap test,
// the cache's angle rule and bookkeeping, and the sheet state's searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "core/errors.h"
#include "engine/yerlestirme.h"

namespace velmorak {
namespace {

TamYol kare(Tam x0, Tam y0, Tam x1, Tam y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A comb: a base strip with n teeth of width g at pitch g + bosluk on top.
TamYol tarak(int n, Tam g, Tam bosluk, Tam taban, Tam boy) {
    const Tam adim = g + bosluk, W = (n - 1) * adim + g;
    TamYol y{{0, 0}, {W, 0}};
    for (int i = n - 1; i >= 0; --i) {
        const Tam x = i * adim;
        y.emplace_back(x + g, boy);
        y.emplace_back(x, boy);
        if (i > 0) {
            y.emplace_back(x, taban);
            y.emplace_back(x - bosluk, taban);
        }
    }
    return y;
}

struct Girdi {
    const char* ad;
    TamYol dis;
    TamYollar delikler;
};

const std::vector<Girdi>& tablo() {
    static const std::vector<Girdi> t{
        {"dikdortgen", kare(0, 0, 1000, 500), {}},
        {"L", {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}}, {}},
        {"U", {{0, 0}, {3000, 0}, {3000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}}, {}},
        {"dikenler", {{0, 0}, {3000, 0}, {3000, 400}, {2600, 400}, {2500, 2500}, {2400, 400},
                      {1600, 400}, {1500, 2500}, {1400, 400}, {0, 400}}, {}},
        {"cerceve", kare(0, 0, 3000, 3000), {kare(500, 500, 2500, 2500)}},
        {"kucuk kare", kare(0, 0, 800, 800), {}},
        {"C oyuk", {{0, 0}, {3000, 0}, {3000, 3000}, {1600, 3000}, {1600, 2500}, {2500, 2500}, {2500, 500},
                    {500, 500}, {500, 2500}, {1400, 2500}, {1400, 3000}, {0, 3000}}, {}},
        {"ucgen", {{0, 0}, {1500, 0}, {700, 1200}}, {}},
        {"iki delikli", kare(0, 0, 4000, 2000), {kare(300, 300, 1800, 1700), kare(2200, 300, 3700, 1700)}},
    };
    return t;
}

constexpr double ACILAR[] = {0, 45, 90, 135, 180, 270, 315};

SekilHaritasi& harita() {
    static SekilHaritasi h = [] {
        SekilHaritasi m;
        for (std::size_t t = 0; t < tablo().size(); ++t)
            for (double a : ACILAR)
                m.ekle(std::make_shared<const Sekil>(static_cast<TurId>(t), a, tablo()[t].dis,
                                                     tablo()[t].delikler));
        return m;
    }();
    return h;
}

double kenar_uzakligi(const TamYollar& ys, TamNokta p) {
    double en = 1e300;
    for (const TamYol& y : ys) {
        for (std::size_t i = 0; i < y.size(); ++i) {
            const double ax = y[i].X, ay = y[i].Y;
            const double bx = y[(i + 1) % y.size()].X, by = y[(i + 1) % y.size()].Y;
            const double dx = bx - ax, dy = by - ay, L2 = dx * dx + dy * dy;
            double t = L2 > 0 ? ((p.X - ax) * dx + (p.Y - ay) * dy) / L2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            en = std::min(en, std::hypot(p.X - (ax + t * dx), p.Y - (ay + t * dy)));
        }
    }
    return en;
}

// Non-zero fill of a Clipper result (outer contours counter-clockwise, holes clockwise).
bool icinde(const TamYollar& ys, TamNokta p) {
    int sarim = 0;
    for (const TamYol& y : ys)
        if (ClipperLib::PointInPolygon(p, y) == 1) sarim += ClipperLib::Orientation(y) ? 1 : -1;
    return sarim != 0;
}

TamYol tasi(const TamYol& y, TamNokta p) { return _kaydir({y}, p.X, p.Y)[0]; }

// The brute-force overlap works 16 times finer, so that a sliver of less than
// one square unit (a spike tip entering a few units) still shows as overlap.
constexpr Tam INCE = 16;
TamYol incelt(const TamYol& y) {
    TamYol r;
    for (const TamNokta& p : y) r.emplace_back(p.X * INCE, p.Y * INCE);
    return r;
}

// Samples reference positions of B around A; positions within a few units of
// the region's boundary are left out (Clipper rounds crossings to units, and
// rotations other than right angles are 0.01 mm off).
template <class Dogru>
void ornekle(const Sekil& A, const Sekil& B, const TamYollar& bolge, unsigned tohum, int adet, double pay,
             Dogru&& dogru, const std::string& ad) {
    std::mt19937 rng(tohum);
    std::uniform_int_distribution<Tam> xs(-B.genislik - 200, A.genislik + 200);
    std::uniform_int_distribution<Tam> ys(-B.yukseklik - 200, A.yukseklik + 200);
    int sinanan = 0, hata = 0;
    for (int i = 0; i < adet; ++i) {
        const TamNokta p(xs(rng), ys(rng));
        if (kenar_uzakligi(bolge, p) < pay) continue;
        ++sinanan;
        const bool beklenen = dogru(p);
        if (icinde(bolge, p) != beklenen && ++hata <= 3)
            ADD_FAILURE() << ad << ": (" << p.X << ", " << p.Y << ") should be "
                          << (beklenen ? "inside" : "outside");
    }
    EXPECT_GT(sinanan, adet / 5) << ad;
}

void nfp_denetle(const Sekil& A, const Sekil& B, const TamYollar& nfp, const std::string& ad, double pay) {
    const TamYollar a{incelt(A.dis)};
    ornekle(A, B, nfp, 7, 300, pay,
            [&](TamNokta p) { return _kesisim_alani(a, {incelt(tasi(B.dis, p))}) > 0.0; }, ad);
}

void delik_denetle(const Sekil& A, const Sekil& B, const TamYollar& bolge, const std::string& ad,
                   double pay) {
    const double b_alani = _alan(incelt(B.dis));
    ornekle(A, B, bolge, 11, 300, pay,
            [&](TamNokta p) {
                const TamYollar b{incelt(tasi(B.dis, p))};
                for (const TamYol& h : A.delikler)
                    if (_kesisim_alani({incelt(h)}, b) >= b_alani) return true;
                return false;
            },
            ad);
}

std::string ad(std::size_t a, double aa, std::size_t b, double ba) {
    return std::string(tablo()[a].ad) + "@" + std::to_string(int(aa)) + " / " + tablo()[b].ad + "@" +
           std::to_string(int(ba));
}

// Along rays towards A, the last position where B is clear of A and the
// first where it overlaps (brute force, to a unit): a few units further out
// the region must leave B free and a few units further in forbid it. A
// region drawn around an outline coarser than the true one forbids clear
// positions next to the parts.
void dokunma_denetle(const Sekil& A, const Sekil& B, const TamYollar& bolge, const std::string& ad) {
    const TamYollar a{incelt(A.dis)};
    auto cakisir = [&](double x, double y) {
        const TamNokta p(std::llround(x), std::llround(y));
        return _kesisim_alani(a, {incelt(tasi(B.dis, p))}) > 0.0;
    };
    const double cx = A.genislik / 2.0 - B.genislik / 2.0, cy = A.yukseklik / 2.0 - B.yukseklik / 2.0;
    const double R = static_cast<double>(A.genislik + A.yukseklik + B.genislik + B.yukseklik);
    int sinanan = 0;
    for (int i = 0; i < 48; ++i) {
        const double t = 2 * M_PI * (i + 0.37) / 48, dx = std::cos(t), dy = std::sin(t);
        double dis = R, ic = 0;  // distances from the centre: clear, overlapping
        if (cakisir(cx + dis * dx, cy + dis * dy) || !cakisir(cx, cy)) continue;
        while (dis - ic > 0.5) {
            const double o = (dis + ic) / 2;
            (cakisir(cx + o * dx, cy + o * dy) ? ic : dis) = o;
        }
        const double d_dis = dis + 4, d_ic = ic - 4;
        if (!cakisir(cx + d_dis * dx, cy + d_dis * dy)) {
            ++sinanan;
            EXPECT_FALSE(icinde(bolge, {std::llround(cx + d_dis * dx), std::llround(cy + d_dis * dy)}))
                << ad << ": clear position forbidden on ray " << i;
        }
        if (cakisir(cx + d_ic * dx, cy + d_ic * dy)) {
            EXPECT_TRUE(icinde(bolge, {std::llround(cx + d_ic * dx), std::llround(cy + d_ic * dy)}))
                << ad << ": overlapping position free on ray " << i;
        }
    }
    EXPECT_GT(sinanan, 24) << ad;
}

// ------------------------------------------------------------ exactness

TEST(Nfp, KabaKuvvetleAyni) {
    NfpOnbellek ob(harita());
    const std::size_t n = tablo().size();
    struct Cift { double a, b; };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (tablo()[j].dis.size() > 10 && tablo()[i].dis.size() > 10) continue;  // keep it quick
            for (const Cift c : {Cift{0, 0}, {0, 90}, {0, 180}, {90, 0}, {270, 90}, {45, 45}}) {
                if ((i + j) % 2 && c.a == 45) continue;
                const auto A = harita().sekil(static_cast<TurId>(i), c.a);
                const auto B = harita().sekil(static_cast<TurId>(j), c.b);
                nfp_denetle(*A, *B, ob.nfp(*A, *B), ad(i, c.a, j, c.b), c.a == 45 ? 6.0 : 3.0);
            }
        }
    }
}

TEST(Nfp, ClipperDaliDaAyni) {
    // A failed decomposition takes the whole-outline Clipper sum; its raw
    // union has holes inside A (filled again) and the true pockets (kept).
    for (std::size_t i : {1u, 2u, 4u, 6u, 8u}) {
        for (std::size_t j : {0u, 5u, 7u}) {
            Sekil A = *harita().sekil(static_cast<TurId>(i), 0);
            A._parcalar = Parcalar(std::nullopt);
            const auto B = harita().sekil(static_cast<TurId>(j), 90);
            nfp_denetle(A, *B, NfpOnbellek::_nfp_birlesim(A, *B), "clipper " + ad(i, 0, j, 90), 3.0);
        }
    }
}

// Jagged rings (n teeth between radii r0 and r1, in units).
TamYol tirtik(int n, double r0, double r1) {
    TamYol y;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = M_PI * i / n, r = (i % 2) ? r1 : r0;
        y.emplace_back(std::llround(r0 + r * std::cos(a)), std::llround(r0 + r * std::sin(a)));
    }
    return y;
}

TEST(Nfp, CokParcaliCiftlerTamBolge) {
    // More than 400 piece pairs: the region is the exact one up to a unit,
    // the cache's own answer too: clear positions right beside the parts
    // stay free (no coarser outline stands in for a detailed part). It is
    // the region of the swept sums (one Clipper sum per piece of the side
    // with fewer pieces, false holes filled).
    const Sekil A(100, 0, tarak(22, 60, 60, 200, 1000), {});
    const Sekil B(101, 0, tarak(21, 6, 6, 20, 100), {});
    const Sekil Alevha(102, 0, tarak(22, 40, 80, 2000, 2100), {});  // a plate with a notched top
    const Sekil C(103, 0, tirtik(30, 10000, 7000), {});
    const Sekil D(104, 0, tirtik(24, 6000, 4500), {});
    ASSERT_GT(_parcalar_onbellekli(A)->size() * _parcalar_onbellekli(B, true)->size(), 400u);
    ASSERT_GT(_parcalar_onbellekli(Alevha)->size() * _parcalar_onbellekli(B, true)->size(), 400u);
    ASSERT_GT(_parcalar_onbellekli(C)->size() * _parcalar_onbellekli(D, true)->size(), 400u);
    SekilHaritasi h;
    for (const Sekil* s : {&A, &B, &Alevha, &C, &D}) h.ekle(std::make_shared<const Sekil>(*s));
    NfpOnbellek ob(h);
    const std::vector<std::tuple<const Sekil*, const Sekil*, const char*>> ciftler{
        {&A, &B, "tarak / kucuk tarak"}, {&B, &A, "kucuk tarak / tarak"}, {&Alevha, &B, "levha / kucuk tarak"},
        {&C, &D, "tirtik / tirtik"}, {&D, &C, "kucuk tirtik / tirtik"}};
    for (const auto& [P, Q, ad] : ciftler) {
        const TamYollar r = NfpOnbellek::_nfp_hesapla(*P, *Q);
        nfp_denetle(*P, *Q, r, ad, 3.0);
        dokunma_denetle(*P, *Q, r, ad);
        EXPECT_EQ(ob.nfp(*h.sekil(P->tur_id, 0), *h.sekil(Q->tur_id, 0)), r) << ad;
        const TamYollar s = NfpOnbellek::_nfp_supurme(*P, *Q);
        dokunma_denetle(*P, *Q, s, ad);
        double cevre = 0;
        for (const TamYol& y : r)
            for (std::size_t i = 0; i < y.size(); ++i)
                cevre += std::hypot(double(y[i].X - y[(i + 1) % y.size()].X), double(y[i].Y - y[(i + 1) % y.size()].Y));
        double fark = 0;
        for (const TamYollar& f : {_fark(r, s), _fark(s, r)})
            for (const TamYol& y : f) fark += std::fabs(ClipperLib::Area(y));
        EXPECT_LT(fark, 2 * cevre) << ad;  // at most a unit's rounding along the boundary
    }
}

double cevre(const TamYollar& ys) {
    double c = 0;
    for (const TamYol& y : ys)
        for (std::size_t i = 0; i < y.size(); ++i)
            c += std::hypot(double(y[i].X - y[(i + 1) % y.size()].X), double(y[i].Y - y[(i + 1) % y.size()].Y));
    return c;
}

double simetrik_fark(const TamYollar& r, const TamYollar& s) {
    double f = 0;
    for (const TamYollar& k : {_fark(r, s), _fark(s, r)})
        for (const TamYol& y : k) f += std::fabs(ClipperLib::Area(y));
    return f;
}

// The largest distance from a vertex of r to the boundary of s.
double en_uzak_kose(const TamYollar& r, const TamYollar& s) {
    double en = 0;
    for (const TamYol& y : r)
        for (const TamNokta& t : y) {
            double yakin = 1e18;
            for (const TamYol& z : s)
                for (std::size_t j = 0; j < z.size(); ++j) {
                    const TamNokta& p = z[j];
                    const TamNokta& q = z[(j + 1) % z.size()];
                    const double dx = double(q.X - p.X), dy = double(q.Y - p.Y), L = dx * dx + dy * dy;
                    const double u = L > 0 ? std::clamp((double(t.X - p.X) * dx + double(t.Y - p.Y) * dy) / L, 0.0, 1.0) : 0.0;
                    yakin = std::min(yakin, std::hypot(double(t.X) - (double(p.X) + u * dx), double(t.Y) - (double(p.Y) + u * dy)));
                }
            en = std::max(en, yakin);
        }
    return en;
}

// The convolution's region against the union of the convex pieces' sums:
// the two differ by no more than the rounding of crossings to units, a band
// of one unit along the boundary, and keep the same holes.
void birlesimle_denetle(const Sekil& A, const Sekil& B, const std::string& ad) {
    const TamYollar r = NfpOnbellek::_nfp_birlesim(A, B);
    // In strips of the engine's size, in one sweep, in many narrow strips.
    for (const std::size_t serit : {NfpOnbellek::SERIT_NOKTASI, std::size_t{1} << 40, std::size_t{40}}) {
        const std::string ne = ad + ", strips of " + std::to_string(serit);
        const std::optional<TamYollar> e = NfpOnbellek::_nfp_evrisim(A, B, serit);
        ASSERT_TRUE(e.has_value()) << ne;
        EXPECT_LE(simetrik_fark(r, *e), cevre(r)) << ne;
        // Every hole of either, where B fits, is free in the other too.
        for (const auto& [bir, obur] : {std::pair{&r, &*e}, std::pair{&*e, &r}})
            for (const TamYol& y : *bir) {
                if (!ClipperLib::Orientation(y) && std::fabs(ClipperLib::Area(y)) > 4.0) {
                    EXPECT_FALSE(icinde(*obur, _poligon_ic_noktasi(y))) << ne;
                }
            }
        if (serit == NfpOnbellek::SERIT_NOKTASI) {
            EXPECT_EQ(NfpOnbellek::_nfp_hesapla(A, B), A.dis_bukey && B.dis_bukey ? r : *e) << ne;
            // No vertex of either stands off the other's boundary: a spike
            // of no width adds no area, but its tip is a place to try (two
            // roundings within the unit put a vertex up to about 2.2 off).
            EXPECT_LE(en_uzak_kose(*e, r), 3.0) << ne;
            EXPECT_LE(en_uzak_kose(r, *e), 3.0) << ne;
        }
    }
}

TEST(Nfp, EvrisimBirlesimleAyni) {
    // Every pair of the table's shapes (concave, with pockets, with holes),
    // A at two angles and B at every angle.
    const std::size_t n = tablo().size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (double a : {0.0, 45.0})
                for (double b : ACILAR) {
                    const auto A = harita().sekil(static_cast<TurId>(i), a);
                    const auto B = harita().sekil(static_cast<TurId>(j), b);
                    birlesimle_denetle(*A, *B, ad(i, a, j, b));
                }
    // Detailed outlines with hundreds of piece pairs, and the same at odd angles.
    const TamYol taraklar[] = {tarak(22, 60, 60, 200, 1000), tarak(21, 6, 6, 20, 100), tirtik(30, 10000, 7000),
                               tirtik(24, 6000, 4500), tarak(5, 300, 200, 400, 2000)};
    for (const TamYol& p : taraklar)
        for (const TamYol& q : taraklar)
            for (double b : {0.0, 33.0, 90.0, 212.5}) {
                const Sekil A(1, 0, p, {}), B(2, b, q, {});
                birlesimle_denetle(A, B, "ayrintili " + std::to_string(p.size()) + " / " +
                                             std::to_string(q.size()) + "@" + std::to_string(b));
            }
    // A stop is heard between strips.
    const Sekil A(1, 0, taraklar[2], {}), B(2, 0, taraklar[3], {});
    const std::function<bool()> dur = [] { return true; };
    EXPECT_THROW(NfpOnbellek::_nfp_evrisim(A, B, 40, &dur), Kesinti);
}

TEST(Nfp, EvrisimdeSivriUcKalmaz) {
    // Two of gardeyn9's outlines (the second turned 270 degrees), whose
    // convolution's union kept a spike running 29 units into the region:
    // B at its tip overlapped A by 247 square units, 9 units deep, and the
    // tip was a vertex of the region like any other.
    const TamYol a{
        {22082, 266}, {24850, 1714}, {91211, 2479}, {93700, 3179}, {95564, 4409}, {97265, 6335}, {97852, 7384},
        {100042, 6316}, {100051, 4975}, {101776, 3532}, {104016, 3076}, {111934, 3156}, {111959, 3181},
        {111959, 6405}, {111938, 6430}, {111700, 6464}, {112116, 6603}, {112133, 6631}, {111876, 8330},
        {111917, 8359}, {111992, 10007}, {111992, 17334}, {111972, 17358}, {110461, 17680}, {110965, 17896},
        {112028, 19127}, {112224, 20597}, {111791, 21664}, {112037, 21669}, {112061, 21696}, {111777, 25179},
        {111992, 25352}, {111992, 27915}, {111967, 27940}, {111733, 27944}, {112134, 30948}, {112114, 30976},
        {111542, 31091}, {112029, 31099}, {112054, 31125}, {111875, 34713}, {111854, 34737}, {111608, 34780},
        {112115, 34872}, {112136, 34900}, {111804, 37402}, {111977, 37478}, {111992, 37501}, {112004, 41705},
        {111951, 45441}, {110107, 47194}, {108092, 47601}, {108092, 47844}, {117877, 47844}, {117900, 47860},
        {118536, 49498}, {118169, 57776}, {118143, 57800}, {115425, 57638}, {115425, 65044}, {115944, 65044},
        {115967, 65060}, {116606, 66708}, {116192, 73640}, {116192, 82790}, {117786, 82684}, {117812, 82701},
        {118433, 84475}, {118111, 92603}, {118086, 92627}, {117751, 92627}, {118314, 93208}, {119468, 95594},
        {120037, 98399}, {119819, 100694}, {119804, 100715}, {118471, 101330}, {117041, 101307}, {116582, 102150},
        {117525, 102647}, {118490, 103612}, {119662, 105488}, {120386, 108007}, {120495, 111264}, {120236, 113257},
        {119664, 115241}, {118275, 117540}, {116132, 119092}, {113947, 119478}, {111965, 119161}, {52664, 119194},
        {50758, 119482}, {48386, 118941}, {47142, 118097}, {45815, 116654}, {45486, 116085}, {44242, 117110},
        {42137, 118094}, {41855, 119835}, {40745, 122648}, {39280, 124631}, {36971, 125406}, {36943, 125397},
        {35686, 123773}, {35638, 121778}, {36529, 119066}, {36717, 118801}, {28787, 118829}, {28402, 118376},
        {27129, 118612}, {27113, 118692}, {27089, 118712}, {23826, 118872}, {23198, 118622}, {23159, 118666},
        {21581, 118585}, {21559, 118569}, {21363, 118081}, {18924, 117945}, {18656, 118750}, {18633, 118767},
        {15081, 118878}, {13878, 117591}, {13863, 114865}, {13344, 116109}, {12359, 117542}, {10633, 118898},
        {9063, 119393}, {6731, 119393}, {5105, 118866}, {3382, 117520}, {1822, 115024}, {975, 111273}, {975, 109259},
        {1309, 108881}, {1342, 88258}, {428, 86366}, {0, 84149}, {275, 80223}, {343, 33385}, {742, 33073},
        {742, 26427}, {367, 26427}, {342, 26402}, {342, 19050}, {367, 19025}, {9075, 19158}, {9075, 17094},
        {7765, 17094}, {6292, 16767}, {4220, 15808}, {2472, 14331}, {1298, 12726}, {400, 10617}, {32, 6583},
        {547, 3567}, {1793, 379}, {1820, 363}, {8065, 1404}, {8558, 2496}, {12128, 4639}, {12848, 3420},
        {14177, 1935}, {16506, 460}, {18508, 0}
    };
    const TamYol b{
        {25, 0}, {20891, 0}, {20916, 25}, {20916, 1139}, {42773, 662}, {44326, 1167}, {47633, 1167}, {47633, 25},
        {47658, 0}, {70325, 0}, {70350, 25}, {70316, 82458}, {70291, 82483}, {25, 82483}, {0, 82458}, {0, 25}
    };
    const Sekil A(1, 0, a, {}), B(2, 0, b, {});
    const TamYollar r = NfpOnbellek::_nfp_birlesim(A, B);
    const TamYollar e = NfpOnbellek::_nfp_hesapla(A, B);
    EXPECT_LE(en_uzak_kose(e, r), 3.0);
    EXPECT_LE(en_uzak_kose(r, e), 3.0);
    EXPECT_LE(simetrik_fark(r, e), cevre(r));
    // B at a vertex of the region touches A, within the unit's rounding.
    double en = 0;
    for (const TamYol& y : e)
        for (const TamNokta& t : y) {
            en = std::max(en, _kesisim_alani({A.dis}, {tasi(B.dis, t)}));
        }
    EXPECT_LT(en, 100.0);
}

TEST(NfpOnbellek, HazirlikTekIplikleAyni) {
    // The step's regions computed on four threads are the regions computed
    // one at a time; a rotated A is taken to its 0-degree pair, and a pair
    // is done once.
    SekilHaritasi h;
    for (double a : {0.0, 90.0, 180.0, 270.0}) {
        h.ekle(std::make_shared<const Sekil>(1, a, tirtik(30, 10000, 7000), TamYollar{}));
        h.ekle(std::make_shared<const Sekil>(2, a, tirtik(24, 6000, 4500), TamYollar{}));
        h.ekle(std::make_shared<const Sekil>(3, a, kare(0, 0, 5000, 3000), TamYollar{}));
    }
    std::vector<std::pair<const Sekil*, const Sekil*>> ciftler;
    for (TurId a : {1, 2, 3})
        for (TurId b : {1, 2, 3})
            for (double aa : {0.0, 90.0, 270.0})
                ciftler.emplace_back(h.sekil(a, aa).get(), h.sekil(b, 90).get());
    NfpOnbellek tam4(h), tam1(h);
    tam4.is_parcacigi = 4;
    tam4.hazirla(ciftler);
    // Nine pairs at three angle differences, less the ones that are the
    // same shapes up to a move (the rectangle and the toothed outlines
    // are the same turned half round).
    const std::size_t n = tam4.hesaplanan;
    EXPECT_EQ(n, 13u);
    tam4.hazirla(ciftler);
    EXPECT_EQ(tam4.hesaplanan, n);
    for (const auto& [A, B] : ciftler) EXPECT_EQ(tam4.nfp(*A, *B), tam1.nfp(*A, *B));
    EXPECT_EQ(tam4.hesaplanan, n);
    EXPECT_EQ(tam1.hesaplanan, n);

    // One thread prepares nothing.
    NfpOnbellek tek(h);
    tek.hazirla(ciftler);
    EXPECT_EQ(tek.hesaplanan, 0u);

    // A stop in any thread reaches the caller once all have ended.
    NfpOnbellek kesik(h);
    kesik.is_parcacigi = 4;
    kesik.iptal = [] { return true; };
    EXPECT_THROW(kesik.hazirla(ciftler), Kesinti);
}

TEST(NfpOnbellek, HazirlikDelikUyumuVeSayimlar) {
    // With hole fits asked for, the prepared hole fits are the ones made one
    // at a time; every later lookup is a hit and nothing is computed twice.
    SekilHaritasi h;
    for (double a : {0.0, 90.0}) {
        h.ekle(std::make_shared<const Sekil>(1, a, kare(0, 0, 20000, 20000), TamYollar{kare(3000, 3000, 17000, 17000)}));
        h.ekle(std::make_shared<const Sekil>(2, a, tirtik(12, 4000, 3000), TamYollar{}));
    }
    std::vector<std::pair<const Sekil*, const Sekil*>> ciftler;
    for (TurId a : {1, 2})
        for (TurId b : {1, 2})
            for (double bb : {0.0, 90.0}) ciftler.emplace_back(h.sekil(a, 0).get(), h.sekil(b, bb).get());
    NfpOnbellek tam4(h), tam1(h);
    tam4.is_parcacigi = 4;
    tam4.hazirla(ciftler, true);
    const std::size_t n = tam4.hesaplanan;
    EXPECT_EQ(tam4.onceden, n);
    for (const auto& [A, B] : ciftler) {
        EXPECT_EQ(tam4.nfp(*A, *B), tam1.nfp(*A, *B));
        EXPECT_EQ(tam4.delik_uyumu(*A, *B), tam1.delik_uyumu(*A, *B));
    }
    EXPECT_FALSE(tam4.delik_uyumu(*h.sekil(1, 0), *h.sekil(2, 0)).empty());
    EXPECT_EQ(tam4.hesaplanan, n);
    EXPECT_EQ(tam4.isabet, ciftler.size());
    EXPECT_EQ(tam4.iska, 0u);
    EXPECT_EQ(tam1.iska, ciftler.size() - tam1.isabet);

    // A successor cache over the same shapes takes the regions over.
    NfpOnbellek sonraki(h);
    sonraki.devral(tam4.birak());
    for (const auto& [A, B] : ciftler) EXPECT_EQ(sonraki.nfp(*A, *B), tam1.nfp(*A, *B));
    EXPECT_EQ(sonraki.hesaplanan, 0u);
    EXPECT_EQ(sonraki.iska, 0u);
}

TEST(Nfp, CepVeDelikSonuctaKalir) {
    // C-shaped A whose opening is narrower than B: B's positions in the
    // cavity form a hole of the region in both branches.
    const auto A = harita().sekil(6, 0);
    const auto B = harita().sekil(5, 0);
    Sekil A_clipper = *A;
    A_clipper._parcalar = Parcalar(std::nullopt);
    for (const TamYollar& r : {NfpOnbellek::_nfp_hesapla(*A, *B), NfpOnbellek::_nfp_birlesim(*A, *B),
                               NfpOnbellek::_nfp_birlesim(A_clipper, *B)}) {
        int delik = 0;
        for (const TamYol& y : r) delik += ClipperLib::Orientation(y) ? 0 : 1;
        EXPECT_EQ(delik, 1);
        EXPECT_FALSE(icinde(r, {1000, 1000}));
    }
    const auto kucuk = harita().sekil(5, 0);
    const auto kb = harita().sekil(0, 0);
    const TamYollar d = NfpOnbellek::_nfp_hesapla(*kucuk, *kb);
    ASSERT_EQ(d.size(), 1u);  // two convex shapes: one exact sum
    EXPECT_EQ(d[0], _minkowski_dis_bukey(kucuk->dis, kb->negatif));
}

TEST(DelikUyumu, KabaKuvvetleAyni) {
    NfpOnbellek ob(harita());
    for (std::size_t i : {4u, 8u}) {
        for (std::size_t j : {0u, 5u, 7u, 1u}) {
            for (double a : {0.0, 90.0, 45.0}) {
                for (double b : {0.0, 90.0, 180.0}) {
                    const auto A = harita().sekil(static_cast<TurId>(i), a);
                    const auto B = harita().sekil(static_cast<TurId>(j), b);
                    delik_denetle(*A, *B, ob.delik_uyumu(*A, *B), ad(i, a, j, b), a == 45 ? 6.0 : 3.0);
                }
            }
        }
    }
}

TEST(DelikUyumu, OlculerVeOnTest) {
    // A 100 x 50 mm hole and a 40 x 20 mm B: a 60 x 30 mm region at the hole's corner.
    const Sekil A(1, 0, kare(0, 0, 12000, 7000), {kare(1000, 1000, 11000, 6000)});
    const Sekil B(2, 0, kare(0, 0, 4000, 2000), {});
    const TamYollar r = NfpOnbellek::_delik_hesapla(A, B);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(_alan(r[0]), 6000.0 * 3000.0);
    EXPECT_TRUE(icinde(r, {1001, 1001}));
    EXPECT_TRUE(icinde(r, {6999, 3999}));

    // Exactly as large as the hole: the box test passes and B fits at one spot.
    const Sekil tam(3, 0, kare(0, 0, 10000, 5000), {});
    EXPECT_NO_THROW(NfpOnbellek::_delik_hesapla(A, tam));
    // One unit wider: skipped; at 90 degrees too tall.
    EXPECT_TRUE(NfpOnbellek::_delik_hesapla(A, Sekil(4, 0, kare(0, 0, 10001, 100), {})).empty());
    EXPECT_TRUE(NfpOnbellek::_delik_hesapla(A, Sekil(4, 90, kare(0, 0, 5500, 100), {})).empty());
    EXPECT_EQ(NfpOnbellek::_delik_hesapla(A, Sekil(4, 0, kare(0, 0, 5500, 100), {})).size(), 1u);
    // Two holes that both take B: both regions, one after the other.
    EXPECT_EQ(NfpOnbellek::_delik_hesapla(*harita().sekil(8, 0), *harita().sekil(5, 0)).size(), 2u);
}

// ------------------------------------------------------------ cache

TEST(NfpOnbellek, AciKurali) {
    SekilHaritasi h;
    const TamYol L = tablo()[1].dis;
    const TamYol R = tablo()[0].dis;  // a 1000 x 500 rectangle: the same at 0 and 180
    for (double a : {0.0, 90.0, 180.0, 270.0, 360.0}) {
        h.ekle(std::make_shared<const Sekil>(1, a, L, TamYollar{}));
        if (a != 180.0) h.ekle(std::make_shared<const Sekil>(2, a, R, TamYollar{}));
    }
    NfpOnbellek ob(h);
    auto s = [&](TurId t, double a) { return h.sekil(t, a); };
    auto var = [&](TurId a, double aa, TurId b, double ba) { return ob._nfp.count(NfpOnbellek::anahtar(*s(a, aa), *s(b, ba))) == 1; };

    ob.nfp(*s(1, 0), *s(2, 90));
    EXPECT_EQ(ob._nfp.size(), 1u);
    EXPECT_TRUE(var(1, 0, 2, 90));
    EXPECT_EQ(ob.hesaplanan, 1u);

    // A at 90: the 0-degree pair of the same angle difference is computed
    // and the asked one is its rotated copy.
    const TamYollar& r90 = ob.nfp(*s(1, 90), *s(2, 90));
    EXPECT_EQ(ob._nfp.size(), 3u);
    EXPECT_TRUE(var(1, 0, 2, 0));
    EXPECT_EQ(ob.hesaplanan, 2u);
    EXPECT_EQ(&r90, &ob.nfp(*s(1, 90), *s(2, 90)));  // the identical stored list

    // A at 270 and B at 90 needs B at 180, which the table lacks: the
    // failure reaches the caller and nothing is stored.
    EXPECT_THROW(ob.nfp(*s(1, 270), *s(2, 90)), AnahtarHatasi);
    EXPECT_EQ(ob._nfp.size(), 3u);
    // The rectangle at 180 is the rectangle at 0 moved: the 0-degree pair
    // is already there, only the rotated copy is new.
    h.ekle(std::make_shared<const Sekil>(2, 180, R, TamYollar{}));
    const TamYollar* sifir = &ob._nfp.at(NfpOnbellek::anahtar(*s(1, 0), *s(2, 0))).yollar;
    ob.nfp(*s(1, 270), *s(2, 90));
    EXPECT_EQ(ob._nfp.size(), 4u);
    EXPECT_TRUE(var(1, 0, 2, 180));
    EXPECT_EQ(ob.hesaplanan, 2u);
    ob.nfp(*s(1, 180), *s(2, 180));
    EXPECT_EQ(ob._nfp.size(), 5u);
    EXPECT_EQ(sifir, &ob._nfp.at(NfpOnbellek::anahtar(*s(1, 0), *s(2, 0))).yollar);

    // 360 is the shape at 0: the same entry.
    EXPECT_EQ(&ob.nfp(*s(1, 360), *s(2, 0)), sifir);
    EXPECT_EQ(ob._nfp.size(), 5u);
    EXPECT_EQ(ob.hesaplanan, 2u);

    // Without holes the hole fit is an empty stored list.
    const TamYollar& d1 = ob.delik_uyumu(*s(1, 0), *s(2, 0));
    EXPECT_TRUE(d1.empty());
    EXPECT_EQ(&d1, &ob.delik_uyumu(*s(1, 0), *s(2, 0)));
    EXPECT_EQ(ob._delik.size(), 1u);
}

TEST(NfpOnbellek, TasinmisSekillerPaylasir) {
    // Types whose shapes are the same up to a move (however their points
    // were listed) share one entry; a different shape does not.
    SekilHaritasi h;
    const TamYol L = tablo()[1].dis;
    TamYol L_kaymis;
    for (std::size_t i = 0; i < L.size(); ++i) {
        const TamNokta& p = L[(i + 2) % L.size()];
        L_kaymis.emplace_back(p.X + 70000, p.Y - 3000);
    }
    const TamYol R = tablo()[0].dis;
    TamYol R_dik;  // the rectangle standing: R at 90 degrees
    for (const TamNokta& p : R) R_dik.emplace_back(-p.Y, p.X);
    h.ekle(std::make_shared<const Sekil>(1, 0, L, TamYollar{}));
    h.ekle(std::make_shared<const Sekil>(3, 0, L_kaymis, TamYollar{}));
    h.ekle(std::make_shared<const Sekil>(2, 90, R, TamYollar{}));
    h.ekle(std::make_shared<const Sekil>(4, 0, R_dik, TamYollar{}));
    h.ekle(std::make_shared<const Sekil>(5, 0, tablo()[2].dis, TamYollar{}));
    EXPECT_EQ(h.sekil(1, 0)->ozet, h.sekil(3, 0)->ozet);
    EXPECT_EQ(h.sekil(2, 90)->ozet, h.sekil(4, 0)->ozet);
    EXPECT_NE(h.sekil(1, 0)->ozet, h.sekil(5, 0)->ozet);

    NfpOnbellek ob(h);
    const TamYollar& ilk = ob.nfp(*h.sekil(1, 0), *h.sekil(2, 90));
    EXPECT_EQ(&ilk, &ob.nfp(*h.sekil(3, 0), *h.sekil(4, 0)));
    EXPECT_EQ(ob.hesaplanan, 1u);
    ob.nfp(*h.sekil(5, 0), *h.sekil(4, 0));
    EXPECT_EQ(ob.hesaplanan, 2u);
    EXPECT_EQ(ob._nfp.size(), 2u);
}

// ------------------------------------------------------------ sheet state

std::shared_ptr<const Sekil> sekil(TurId t, TamYol d, TamYollar h = {}) {
    return std::make_shared<const Sekil>(t, 0, d, h);
}

TEST(Plaka, YerlestirUclariBuyutur) {
    Plaka p(3, {10, 10, 990, 490});
    EXPECT_EQ(p.max_x, 10);
    EXPECT_EQ(p.max_y, 10);
    const auto s = sekil(1, kare(0, 0, 400, 300));
    p.yerlestir(s, 10, 10);
    EXPECT_EQ(p.max_x, 410);
    EXPECT_EQ(p.max_y, 310);
    p.yerlestir(s, 420, 10);
    EXPECT_EQ(p.max_x, 820);
    EXPECT_EQ(p.max_y, 310);
    EXPECT_EQ(p.yerlesenler.size(), 2u);
    EXPECT_TRUE(p.dikey == false && p.delik_kullan == true && p.sira == 3);
}

TEST(Plaka, YasakBolgeArtarak) {
    SekilHaritasi h;
    const auto s = sekil(1, kare(0, 0, 1000, 1000));
    h.ekle(s);
    NfpOnbellek ob(h);
    Plaka p(0, {0, 0, 10000, 10000});
    EXPECT_TRUE(p._yasak_bolge(*s, ob)->empty());
    p.yerlestir(s, 0, 0);
    const auto once = p._yasak_bolge(*s, ob);
    EXPECT_EQ(p._yasak.at(s->ozet).dahil, 1u);
    p.yerlestir(s, 5000, 0);
    EXPECT_EQ(p._yasak.at(s->ozet).dahil, 1u);  // placing does not touch the cache
    const auto sonra = p._yasak_bolge(*s, ob);
    EXPECT_EQ(p._yasak.at(s->ozet).dahil, 2u);
    EXPECT_EQ(once->size(), 1u);
    EXPECT_EQ(sonra->size(), 2u);
    EXPECT_EQ(_alan((*once)[0]), 4.0e6);  // the earlier region is unchanged
    EXPECT_EQ(p._yasak_bolge(*s, ob), sonra);  // nothing new: the same stored region
}

TEST(Plaka, EnIyiKonum) {
    SekilHaritasi h;
    NfpOnbellek ob(h);
    const auto B = sekil(2, kare(0, 0, 3000, 2000));
    Plaka bos(0, {100, 200, 10100, 5200});
    const auto k = bos.en_iyi_konum(*B, ob);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->px, 100);
    EXPECT_EQ(k->py, 200);
    EXPECT_EQ(k->puan, (std::array<Tam, 3>{31, 200, 100}));

    // Exactly as wide as the inner region: fits at x0; one unit wider: none.
    Plaka dar(0, {100, 200, 3100, 5200});
    ASSERT_TRUE(dar.en_iyi_konum(*B, ob));
    EXPECT_EQ(dar.en_iyi_konum(*B, ob)->px, 100);
    Plaka daha_dar(0, {100, 200, 3099, 5200});
    EXPECT_FALSE(daha_dar.en_iyi_konum(*B, ob));

    // Whole millimetres decide first, then the lowest, then the leftmost.
    h.ekle(B);
    Plaka p(0, {0, 0, 100000, 10000});
    p.yerlestir(B, 0, 0);
    const auto ikinci = p.en_iyi_konum(*B, ob);
    ASSERT_TRUE(ikinci);
    EXPECT_EQ(ikinci->px, 0);
    EXPECT_EQ(ikinci->py, 2000);  // on top keeps the used length at 30 mm
    p.dikey = true;
    const auto yan = p.en_iyi_konum(*B, ob);
    EXPECT_EQ(yan->px, 3000);
    EXPECT_EQ(yan->py, 0);

    // A forbidden region covering the whole inner-fit rectangle: none.
    Plaka dolu(0, {0, 0, 3000, 2000});
    dolu.yerlestir(B, 0, 0);
    EXPECT_FALSE(dolu.en_iyi_konum(*B, ob));
}

TEST(Plaka, DelikKullanimi) {
    SekilHaritasi h;
    const auto cerceve = sekil(4, kare(0, 0, 3000, 3000), {kare(500, 500, 2500, 2500)});
    const auto kucuk = sekil(5, kare(0, 0, 800, 800));
    h.ekle(cerceve);
    h.ekle(kucuk);
    NfpOnbellek ob(h);
    for (const bool kullan : {true, false}) {
        Plaka p(0, {0, 0, 10000, 5000});
        p.delik_kullan = kullan;
        p.yerlestir(cerceve, 0, 0);
        const auto k = p.en_iyi_konum(*kucuk, ob);
        ASSERT_TRUE(k);
        if (kullan) {
            EXPECT_EQ(k->px, 500);
            EXPECT_EQ(k->py, 500);
        } else {
            EXPECT_EQ(k->px, 0);
            EXPECT_EQ(k->py, 3000);
        }
    }
}

}  // namespace
}  // namespace velmorak
