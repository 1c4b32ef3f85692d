// Placement shapes of the core: the inflated 0-degree base shape, the shape
// at one angle, the convex decomposition (ear clipping and a first-fit
// Hertel-Mehlhorn merge) and the exact Minkowski sum of convex polygons.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/delik_boslugu.h"
#include "engine/tasan_delik.h"
#include "engine/yerlestirme.h"

namespace velmorak {

namespace {

// Simplification runs twice, on the raw points and again on the offset contour, and each pass is
// given half of this.
constexpr double TOL = SADELESTIRME_MM;
// Both limits are areas in squared integer units: 100 for (0.1 mm)^2 means 10 units to 0.1 mm, so
// 5 mm is 500 units and its square 250000.
constexpr double ALANSIZ_SINIRI = 100.0;       // (0.1 mm)^2
constexpr double EN_KUCUK_DELIK = 250000.0;    // (5 mm)^2

void ccw_yap(TamYol& yol) {
    if (!ClipperLib::Orientation(yol)) std::reverse(yol.begin(), yol.end());
}

}  // namespace

// ------------------------------------------------------------ base shape

namespace {

// Convex hull, counter-clockwise (monotone chain); fewer than three distinct
// points come back as they are.
TamYol dis_bukey_zarf(TamYol p) {
    // The chain needs this order, and so does the next line: unique drops equal points only when
    // they are neighbours.
    std::sort(p.begin(), p.end(), [](const TamNokta& a, const TamNokta& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    TamYol h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && _capraz(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The way back starts at the last point but one. The floor t keeps the rightmost point,
    // already placed, from being popped.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && _capraz(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The way back ends on p[0] again, so the last entry is dropped. Points all on one line come
    // back as their two ends.
    h.resize(k - 1);
    return h;
}

}  // namespace

// Works on the mm outline in order: size check, hull of the raw points, overrunning holes, offset,
// then the holes' rooms. If the offset gives nothing, a widened line or a box takes its place, so
// there is a contour to choose from below.
TemelSekil::TemelSekil(const Nokta_listesi& dis_mm, const std::vector<Nokta_listesi>& delikler_mm,
                       double sisirme_mm, double kesim_yarisi_mm) {
    // Coordinates past what a sheet can hold would fail the integer
    // conversion and stop the whole run.
    const auto sigar = [](const Nokta_listesi& l) {
        // A NaN coordinate fails this comparison too and is handled as out of size. An empty list
        // passes.
        return std::all_of(l.begin(), l.end(), [](const Nokta& p) {
            return std::abs(p.x) <= AZAMI_PARCA_OLCUSU_MM && std::abs(p.y) <= AZAMI_PARCA_OLCUSU_MM;
        });
    };
    if (!sigar(dis_mm) || !std::all_of(delikler_mm.begin(), delikler_mm.end(), sigar)) {
        olcu_disi = alansiz = true;
        // A square of side OLCEK keeps dis filled, because Sekil throws on an empty outline. The
        // hull stays empty on this path.
        dis = {{0, 0}, {OLCEK, 0}, {OLCEK, OLCEK}, {0, OLCEK}};
        return;
    }
    {
        // The hull takes the points before any simplification, and the holes' points with them,
        // since a hole can run past the outline. Sekil sizes its box from it.
        TamYol noktalar = _tamsayi(dis_mm);
        for (const Nokta_listesi& h : delikler_mm)
            for (const TamNokta& q : _tamsayi(h)) noktalar.push_back(q);
        kabuk = dis_bukey_zarf(std::move(noktalar));
        // Rounded up so that the margin is not cut short. The 1e-9 absorbs floating point noise:
        // at 100 units per mm, 0.07 mm multiplies to 7.000000000000001, which would become 8
        // instead of 7.
        kabuk_payi = static_cast<Tam>(std::ceil(std::max(0.0, sisirme_mm) * OLCEK - 1e-9));
    }
    TamYollar ham_delikler;
    ham_delikler.reserve(delikler_mm.size());
    for (const Nokta_listesi& h : delikler_mm) ham_delikler.push_back(_tamsayi(_rdp(h, TOL / 2)));
    // A hole that runs out past the outline is cut there too: it belongs to
    // the room the part takes, not to its holes.
    const TamYollar tum_delikler = ham_delikler;
    // tum_delikler has to be copied before this call, which receives ham_delikler itself. The two
    // lists are compared further down to find the holes that were taken out.
    const TamYol d = tasan_delikleri_kat(_tamsayi(_rdp(dis_mm, TOL / 2)), ham_delikler,
                                         static_cast<Tam>(yuvarla_cift(TOL * OLCEK)));
    TamYollar yollar;
    if (d.size() >= 3) yollar = _ofset(d, sisirme_mm, TOL / 2);
    // This must be decided before the fallbacks below fill yollar; afterwards a degenerate part
    // would look like one with area.
    alansiz = yollar.empty() || d.size() < 3 || _alan(d) < ALANSIZ_SINIRI;

    // The band has a minimum of TOL, so a line or a point still gets some width when the inflation
    // is zero.
    const double bant = std::max(sisirme_mm, TOL);
    // The outline has points but its closed offset came out empty, as with a bare line. It is
    // widened as an open path with round ends instead.
    if (yollar.empty() && d.size() >= 2) {
        try {
            ClipperLib::ClipperOffset co(2.0, TOL / 2 * OLCEK);
            co.AddPath(d, ClipperLib::jtRound, ClipperLib::etOpenRound);
            co.Execute(yollar, bant * OLCEK);
        } catch (const ClipperLib::clipperException& e) {
            throw DegerHatasi(e.what());
        }
    }
    // Last resort: the bounding box of d grown by k on each side. A single point (10,20) with k =
    // 5 gives the box (5,15) to (15,25), and an empty d a square round the origin.
    if (yollar.empty()) {
        Tam x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (!d.empty()) {
            x0 = x1 = d[0].X;
            y0 = y1 = d[0].Y;
            for (const TamNokta& p : d) {
                x0 = std::min(x0, p.X);
                x1 = std::max(x1, p.X);
                y0 = std::min(y0, p.Y);
                y1 = std::max(y1, p.Y);
            }
        }
        const auto k = static_cast<Tam>(yuvarla_cift(bant * OLCEK));
        yollar = {{{x0 - k, y0 - k}, {x1 + k, y0 - k}, {x1 + k, y1 + k}, {x0 - k, y1 + k}}};
    }
    // A single contour can be the outline, so the largest is taken and the others are dropped. On
    // a tie the earlier one stays.
    std::size_t en = 0;
    for (std::size_t i = 1; i < yollar.size(); ++i)
        if (_alan(yollar[i]) > _alan(yollar[en])) en = i;
    dis = _tamsayi_rdp(yollar[en], TOL / 2);
    ccw_yap(dis);

    // Holes that cross or hold one another leave the room between their
    // cut contours; every other hole is its own room, shrunk. Where a
    // contour is cut through an opening the copy keeps off it by the cut's
    // half width too (the overlap check holds it so).
    const double kesim_payi =
        std::isfinite(kesim_yarisi_mm) ? std::max(sisirme_mm, std::min(kesim_yarisi_mm, serit_siniri(d) / OLCEK))
                                       : sisirme_mm;
    const DelikBoslugu bosluk = delik_boslugu(ham_delikler, cikarilan_delikler(tum_delikler, ham_delikler),
                                              kesim_payi * OLCEK, TOL / 2 * OLCEK);
    for (std::size_t i = 0; i < ham_delikler.size(); ++i) {
        // The room of these holes arrives through bosluk.parcalar below. Adding them here as well
        // would count it twice.
        if (bosluk.ortusen[i]) continue;
        // Shrinking can split a narrow hole into several pieces or remove it. Each piece that is
        // large enough becomes a hole of its own.
        for (const TamYol& parca : _ofset(ham_delikler[i], -(bosluk.kesilen[i] ? kesim_payi : sisirme_mm), TOL / 2)) {
            if (!(_alan(parca) > EN_KUCUK_DELIK)) continue;
            TamYol r = _tamsayi_rdp(parca, TOL / 2);
            // The direction carries meaning in delikler: a counter-clockwise contour opens a room
            // and the clockwise ones after it stand inside that room. _delik_hesapla groups them
            // this way, so a room stored clockwise would be read as an obstacle in the one before.
            ccw_yap(r);
            delikler.push_back(std::move(r));
        }
    }
    // Each round handles one group: the room at i and the clockwise contours from i + 1 up to j. A
    // group whose room is too small or collapses is left out whole, otherwise its inner contours
    // would attach to the previous room.
    for (std::size_t i = 0; i < bosluk.parcalar.size();) {
        std::size_t j = i + 1;
        while (j < bosluk.parcalar.size() && !ClipperLib::Orientation(bosluk.parcalar[j])) ++j;
        if (_alan(bosluk.parcalar[i]) > EN_KUCUK_DELIK) {
            TamYol r = _tamsayi_rdp(bosluk.parcalar[i], TOL / 2);
            if (r.size() >= 3 && _alan(r) > 0) {
                ccw_yap(r);
                delikler.push_back(std::move(r));
                // The contours standing in it, clockwise after it.
                for (std::size_t k = i + 1; k < j; ++k) {
                    TamYol q = _tamsayi_rdp(bosluk.parcalar[k], TOL / 2);
                    if (q.size() < 3 || !(_alan(q) > 0)) continue;
                    // Forced clockwise, because simplification need not be relied on for the
                    // direction and a counter-clockwise contour would start a new room.
                    if (ClipperLib::Orientation(q)) std::reverse(q.begin(), q.end());
                    delikler.push_back(std::move(q));
                }
            }
        }
        i = j;
    }
    kesim_cizgileri = bosluk.kesimler;
}

// ------------------------------------------------------------ digest

namespace {

// The result depends on the order of the words, so x then y differs from y then x. Unsigned
// arithmetic wraps, so overflow is well defined.
std::uint64_t karistir(std::uint64_t h, std::uint64_t v) {
    // splitmix64's finaliser over the running value and the next word.
    std::uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Two independent 64-bit digests of one closed path, read from its
// lowest-leftmost point so that the start of the list does not matter.
SekilOzeti yol_ozeti(const TamYol& yol) {
    // Lowest Y first, then smallest X. With bas = 2 in a path of four points the reading order is
    // 2, 3, 0, 1. The direction still counts: a reversed path is read in another order.
    std::size_t bas = 0;
    for (std::size_t i = 1; i < yol.size(); ++i)
        if (yol[i].Y < yol[bas].Y || (yol[i].Y == yol[bas].Y && yol[i].X < yol[bas].X)) bas = i;
    // The point count goes into the seeds. An empty path skips the loop, and with it the modulo by
    // zero, and returns the seeds alone.
    SekilOzeti o{0x243F6A8885A308D3ULL ^ yol.size(), 0x13198A2E03707344ULL + yol.size()};
    for (std::size_t k = 0; k < yol.size(); ++k) {
        const TamNokta& p = yol[(bas + k) % yol.size()];
        const auto x = static_cast<std::uint64_t>(p.X), y = static_cast<std::uint64_t>(p.Y);
        o[0] = karistir(karistir(o[0], x), y);
        o[1] = karistir(karistir(o[1], y ^ 0xA5A5A5A5A5A5A5A5ULL), x + 0x3C6EF372FE94F82BULL);
    }
    return o;
}

}  // namespace

// Plaka::_yasak_bolge keys its forbidden regions by this digest, so shapes with equal outline and
// holes share one region whatever their tur_id.
SekilOzeti _sekil_ozeti(const TamYol& dis, const TamYollar& delikler) {
    SekilOzeti o = yol_ozeti(dis);
    std::vector<SekilOzeti> d;
    d.reserve(delikler.size());
    for (const TamYol& h : delikler) d.push_back(yol_ozeti(h));
    // Sorted so that the order in which holes are listed does not change the digest.
    std::sort(d.begin(), d.end());
    for (const SekilOzeti& h : d) {
        o[0] = karistir(o[0], h[0]);
        o[1] = karistir(o[1], h[1]);
    }
    o[0] = karistir(o[0], d.size());
    return o;
}

// ------------------------------------------------------------ angle shape

Sekil::Sekil(TurId tur_id, double aci, const TemelSekil& temel)
    : Sekil(tur_id, aci, temel.dis, temel.delikler, temel.olcu_disi ? nullptr : &temel.kabuk, temel.kabuk_payi) {
    // The delegated constructor has already set min_kose, so the cut lines get the same turn and
    // shift as dis and stay in line with it.
    if (!temel.kesim_cizgileri.empty())
        kesim_cizgileri = _kaydir(_dondur_tam(temel.kesim_cizgileri, aci), -min_kose.X, -min_kose.Y);
}

// Turns the base shape, finds its box and moves the box corner to the origin. Positions in Plaka
// therefore refer to the lower left corner of the box, and not to a vertex of the outline.
Sekil::Sekil(TurId tur_id_, double aci_, const TamYol& temel_dis, const TamYollar& temel_delikler,
             const TamYol* kabuk, Tam kabuk_payi)
    : tur_id(tur_id_), aci(aci_) {
    // The box below starts from the first point, so an empty outline cannot go on.
    if (temel_dis.empty()) throw DegerHatasi("Yerleştirme şeklinin dış çizgisi boş");
    const TamYol don = _dondur_tam({temel_dis}, aci)[0];
    const TamYollar don_delik = _dondur_tam(temel_delikler, aci);
    Tam minx = don[0].X, miny = don[0].Y, maxx = don[0].X, maxy = don[0].Y;
    for (const TamNokta& p : don) {
        minx = std::min(minx, p.X);
        miny = std::min(miny, p.Y);
        maxx = std::max(maxx, p.X);
        maxy = std::max(maxy, p.Y);
    }
    // The box reaches as far as the true outline grown by the allowance:
    // the sheet's inner region bounds the box, and so the cut part.
    if (kabuk && !kabuk->empty()) {
        // The extreme points of a set in any direction lie on its hull, so turning the hull is
        // enough to bound all the raw points.
        const TamYollar don_kabuk = _dondur_tam({*kabuk}, aci);
        for (const TamNokta& p : don_kabuk[0]) {
            minx = std::min(minx, p.X - kabuk_payi);
            miny = std::min(miny, p.Y - kabuk_payi);
            maxx = std::max(maxx, p.X + kabuk_payi);
            maxy = std::max(maxy, p.Y + kabuk_payi);
        }
    }
    // The corner may lie outside the outline. If the outline starts at X = -5 and a hull point at
    // -4 has a margin of 3, minx is -7 and dis begins at X = 2. _donustur needs this corner to
    // undo the shift at one angle and apply it at another.
    min_kose = TamNokta(minx, miny);
    dis = _kaydir({don}, -minx, -miny)[0];
    delikler = _kaydir(don_delik, -minx, -miny);
    kaydirma_mm = {sifir_normalle(static_cast<double>(-minx) / OLCEK),
                   sifir_normalle(static_cast<double>(-miny) / OLCEK)};
    // Sizes come from the box with its margin, not from dis. The fit tests against the sheet and
    // against holes use them.
    genislik = maxx - minx;
    yukseklik = maxy - miny;
    alan = _alan(dis);
    // The no-fit region is the sum of A and the reflected B: a position p makes them meet when p =
    // a - b for some points a and b. Negating both coordinates is a half turn, so the direction of
    // the path is kept.
    negatif.reserve(dis.size());
    for (const TamNokta& p : dis) negatif.emplace_back(-p.X, -p.Y);
    dis_bukey = _dis_bukey_mu(dis);
    // Taken after the shift to the origin, so the same form drawn elsewhere gets the same digest.
    ozet = _sekil_ozeti(dis, delikler);
}

// ------------------------------------------------------------ convexity

bool _dis_bukey_mu(const TamYol& yol) {
    const std::size_t n = yol.size();
    if (n < 3) return false;
    // The first real turn fixes the sign and later turns must agree, so both directions are
    // accepted. An L outline has one turn against the other five and returns false.
    int isaret = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Tam t = _capraz(yol[i], yol[(i + 1) % n], yol[(i + 2) % n]);
        if (t == 0) continue;
        const int s = t > 0 ? 1 : -1;
        if (isaret == 0)
            isaret = s;
        else if (s != isaret)
            return false;
    }
    return true;
}

// Cuts the outline into triangles by ear clipping, then merges them into larger convex pieces, all
// counter-clockwise. It returns nullopt when fewer than three corners remain or no ear can be
// found; _nfp_birlesim then falls back to the swept sums.
Parcalar _dis_bukey_parcalar(const TamYol& yol) {
    using Indeksler = std::vector<std::size_t>;
    TamYol P = yol;
    ccw_yap(P);

    TamYol temiz;
    for (const TamNokta& p : P)
        if (temiz.empty() || !(p == temiz.back())) temiz.push_back(p);
    if (temiz.size() > 1 && temiz.front() == temiz.back()) temiz.pop_back();
    P = std::move(temiz);

    bool degisti = true;
    // One straight point is removed per pass and the scan restarts, because a removal changes the
    // turn at both neighbours. It stops at three points.
    while (degisti && P.size() > 3) {
        degisti = false;
        const std::size_t m = P.size();
        for (std::size_t k = 0; k < m; ++k) {
            if (_capraz(P[(k + m - 1) % m], P[k], P[(k + 1) % m]) == 0) {
                P.erase(P.begin() + static_cast<std::ptrdiff_t>(k));
                degisti = true;
                break;
            }
        }
    }
    const std::size_t n = P.size();
    if (n < 3) return std::nullopt;

    // Pieces are lists of indices into P, which no longer changes from here on. The merge relies
    // on that to recognise a shared edge by its two vertex numbers.
    Indeksler idx(n);
    for (std::size_t i = 0; i < n; ++i) idx[i] = i;
    std::vector<Indeksler> ucgenler;
    std::size_t guvenlik = 0;
    while (idx.size() > 3) {
        if (++guvenlik > n * 4 * n) return std::nullopt;
        const std::size_t m = idx.size();
        // Rebuilt each round, since cutting an ear can turn an inward corner outward. Testing
        // these corners is enough: if any vertex lies inside a candidate ear, an inward one does.
        Indeksler icbukey;
        for (std::size_t i = 0; i < m; ++i)
            if (_capraz(P[idx[(i + m - 1) % m]], P[idx[i]], P[idx[(i + 1) % m]]) < 0)
                icbukey.push_back(idx[i]);
        bool bitti = false;
        for (std::size_t j = 0; j < m && !bitti; ++j) {
            const std::size_t i0 = idx[(j + m - 1) % m], i1 = idx[j], i2 = idx[(j + 1) % m];
            const TamNokta &a = P[i0], &b = P[i1], &c = P[i2];
            const Tam cr = _capraz(a, b, c);
            // Earlier cuts can leave a corner straight. It is dropped without a triangle, as it
            // covers no area.
            if (cr == 0) {
                idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(j));
                bitti = true;
            } else if (cr > 0) {
                const bool engel = std::any_of(icbukey.begin(), icbukey.end(), [&](std::size_t t) {
                    return t != i0 && t != i1 && t != i2 && _ucgen_icinde(P[t], a, b, c);
                });
                if (!engel) {
                    ucgenler.push_back({i0, i1, i2});
                    idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(j));
                    bitti = true;
                }
            }
        }
        // No corner could be cut, which can happen when the outline crosses itself.
        if (!bitti) return std::nullopt;
    }
    if (_capraz(P[idx[0]], P[idx[1]], P[idx[2]]) != 0) ucgenler.push_back({idx[0], idx[1], idx[2]});

    // First-fit merge: each round looks at the directed edges in order of
    // first sighting (pieces in list order, edges in piece order), each
    // owned by the last piece that has it, and joins the first piece pair
    // across an edge whose union stays convex; the two leave the list and
    // their union goes last. A pair found not convex stays so while both
    // pieces stand, so its test is remembered by the pieces' numbers.
    std::vector<Indeksler> parcalar = std::move(ucgenler);
    // List positions shift after every merge, so pieces also carry a number that is never reused.
    // An entry in bukey_degil thus cannot match a later piece by accident.
    std::vector<std::size_t> kimlik(parcalar.size());
    for (std::size_t i = 0; i < kimlik.size(); ++i) kimlik[i] = i;
    std::size_t sonraki_kimlik = kimlik.size();
    std::set<std::array<std::size_t, 3>> bukey_degil;  // (piece, other piece, u)
    // Directed edges out of each vertex: (v, owning piece's list position).
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> cikis(n);
    std::vector<std::pair<std::size_t, std::size_t>> sira;
    auto sahibi = [&](std::size_t u, std::size_t v) -> std::optional<std::size_t> {
        for (const auto& [w, pi] : cikis[u])
            if (w == v) return pi;
        return std::nullopt;
    };
    for (;;) {
        // The table holds list positions, which the previous merge made stale, so it is rebuilt
        // each round.
        for (auto& c : cikis) c.clear();
        sira.clear();
        for (std::size_t pi = 0; pi < parcalar.size(); ++pi) {
            const Indeksler& pc = parcalar[pi];
            for (std::size_t i = 0; i < pc.size(); ++i) {
                const std::size_t u = pc[i], v = pc[(i + 1) % pc.size()];
                bool var = false;
                for (auto& [w, sahip] : cikis[u])
                    if (w == v) {
                        sahip = pi;
                        var = true;
                        break;
                    }
                if (!var) {
                    cikis[u].emplace_back(v, pi);
                    sira.emplace_back(u, v);
                }
            }
        }
        bool birlesti = false;
        for (const auto& [u, v] : sira) {
            const std::size_t pi = *sahibi(u, v);
            const auto karsi = sahibi(v, u);
            // An edge with no opposite lies on the outline itself and has nothing to merge with.
            if (!karsi || *karsi == pi) continue;
            const std::size_t pj = *karsi;
            const std::array<std::size_t, 3> anahtar{kimlik[pi], kimlik[pj], u};
            if (bukey_degil.count(anahtar)) continue;
            const Indeksler& A = parcalar[pi];
            const Indeksler& B = parcalar[pj];
            const auto ia = static_cast<std::size_t>(std::find(A.begin(), A.end(), u) - A.begin());
            const auto ib = static_cast<std::size_t>(std::find(B.begin(), B.end(), v) - B.begin());
            Indeksler yeni;
            yeni.reserve(A.size() + B.size() - 2);
            // Each loop skips its piece's starting vertex, which the other piece supplies. For a
            // square cut into {3,0,1} and {1,2,3}, the shared edge is u = 1, v = 3: the first
            // gives 3, 0 and the second 1, 2, so the union is {3,0,1,2}.
            for (std::size_t k = 1; k < A.size(); ++k) yeni.push_back(A[(ia + k) % A.size()]);
            for (std::size_t k = 1; k < B.size(); ++k) yeni.push_back(B[(ib + k) % B.size()]);
            if (!dis_bukey(P, yeni)) {
                bukey_degil.insert(anahtar);
                continue;
            }
            std::vector<Indeksler> kalan;
            std::vector<std::size_t> kalan_kimlik;
            kalan.reserve(parcalar.size() - 1);
            kalan_kimlik.reserve(parcalar.size() - 1);
            for (std::size_t k = 0; k < parcalar.size(); ++k)
                if (k != pi && k != pj) {
                    kalan.push_back(std::move(parcalar[k]));
                    kalan_kimlik.push_back(kimlik[k]);
                }
            kalan.push_back(std::move(yeni));
            kalan_kimlik.push_back(sonraki_kimlik++);
            parcalar = std::move(kalan);
            kimlik = std::move(kalan_kimlik);
            birlesti = true;
            // The round has to end here: sira, cikis and the references A and B all belong to the
            // list just replaced.
            break;
        }
        // Every merge leaves one piece fewer, so the rounds come to an end.
        if (!birlesti) break;
    }

    TamYollar sonuc;
    sonuc.reserve(parcalar.size());
    for (const Indeksler& pc : parcalar) {
        TamYol y;
        y.reserve(pc.size());
        for (std::size_t i : pc) y.push_back(P[i]);
        sonuc.push_back(std::move(y));
    }
    return sonuc;
}

Parcalar _yansit(const Parcalar& parcalar) {
    if (!parcalar) return std::nullopt;
    TamYollar sonuc;
    sonuc.reserve(parcalar->size());
    for (const TamYol& p : *parcalar) {
        TamYol y;
        y.reserve(p.size());
        for (const TamNokta& q : p) y.emplace_back(-q.X, -q.Y);
        sonuc.push_back(std::move(y));
    }
    return sonuc;
}

// The slot has two levels: the outer optional says whether the work was done, the inner whether it
// succeeded, so a failure is remembered and not retried. The slots are filled without a lock;
// hazirla therefore fills them with one thread per shape before the threads that share shapes read
// them. Asking for the reflected pieces of a non-convex shape fills the plain slot too.
const Parcalar& _parcalar_onbellekli(const Sekil& sekil, bool negatif) {
    std::optional<Parcalar>& yuva = negatif ? sekil._parcalar_neg : sekil._parcalar;
    if (!yuva) {
        const TamYol& yol = negatif ? sekil.negatif : sekil.dis;
        if (sekil.dis_bukey)
            yuva = Parcalar(TamYollar{yol});
        else if (negatif)
            // Turning a path half round keeps every turn and every test of
            // the decomposition: the pieces of the reflected outline are the
            // reflected pieces.
            yuva = _yansit(_parcalar_onbellekli(sekil, false));
        else
            yuva = _dis_bukey_parcalar(yol);
    }
    return *yuva;
}

// ------------------------------------------------------------ Minkowski sum

TamYol _minkowski_dis_bukey(const TamYol& P_, const TamYol& Q_) {
    // Both inputs must be convex. Starting each at its lowest vertex, counter-clockwise, puts the
    // edges in order of angle, so the sum is a merge of two sorted edge lists.
    TamYol P = _ccw_alt_bas(P_);
    TamYol Q = _ccw_alt_bas(Q_);
    const std::size_t n = P.size(), m = Q.size();
    // Two points are repeated because the loop still reads P[i + 1] when i has reached n. The
    // modulo covers a path of a single point.
    P.push_back(P[0]);
    P.push_back(P[1 % n]);
    Q.push_back(Q[0]);
    Q.push_back(Q[1 % m]);
    TamYol sonuc;
    sonuc.reserve(n + m);
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        sonuc.emplace_back(P[i].X + Q[j].X, P[i].Y + Q[j].Y);
        const TamNokta e1(P[i + 1].X - P[i].X, P[i + 1].Y - P[i].Y);
        const TamNokta e2(Q[j + 1].X - Q[j].X, Q[j + 1].Y - Q[j].Y);
        // The sign tells which edge comes first by angle: positive takes the edge of P, negative
        // that of Q. Once one path is used up, the tests on i and j overrule it.
        const Tam w = _capraz(TamNokta(0, 0), e1, e2);
        if (j >= m || (i < n && w > 0))
            ++i;
        else if (i >= n || w < 0)
            ++j;
        else {
            // Parallel edges are taken together as one longer side. A square of side 2 plus the
            // triangle (0,0), (1,0), (0,1) gives (0,0), (3,0), (3,2), (2,3), (0,3): five points
            // instead of seven.
            ++i;
            ++j;
        }
    }
    return sonuc;
}

}  // namespace velmorak
