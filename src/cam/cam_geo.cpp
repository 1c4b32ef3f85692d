// Path primitives of the contour step, the ranking of start point candidates
// and the lead-in geometry at a chosen start. Exact-zero and strict tests
// below decide where a contour is pierced: keep them as they are.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>

#include "cam/cam.h"
#include "cam/cam_ic.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Indices 0 .. n-1 ranked by key, stable.
template <class Anahtar>
std::vector<int> sirala(int n, Anahtar anahtar) {
    // The keys are worked out once per index before the sort, so the comparison only looks numbers
    // up. Callers that want falling order pass a negated key, and ties still keep the lower index:
    // keys 3, 1, 3 give 1, 0, 2.
    std::vector<int> idx(static_cast<std::size_t>(n));
    std::iota(idx.begin(), idx.end(), 0);
    std::vector<double> k(idx.size());
    for (int i = 0; i < n; ++i) k[static_cast<std::size_t>(i)] = anahtar(i);
    std::stable_sort(idx.begin(), idx.end(), [&](int x, int y) {
        return k[static_cast<std::size_t>(x)] < k[static_cast<std::size_t>(y)];
    });
    return idx;
}

// Appends without filtering, so an index already in hedef can appear again. The count is capped at
// the size of kaynak, which keeps the end iterator valid for short paths.
void ilkleri_ekle(std::vector<int>& hedef, const std::vector<int>& kaynak, std::size_t adet) {
    hedef.insert(hedef.end(), kaynak.begin(),
                 kaynak.begin() + static_cast<std::ptrdiff_t>(std::min(adet, kaynak.size())));
}

double derece(double radyan) { return radyan * 180.0 / std::numbers::pi; }

}  // namespace

// ------------------------------------------------------------ primitives

double _alan(const Nokta_listesi& yol) { return alan_hesapla(yol); }

double _cevre(const Nokta_listesi& yol, bool kapali) {
    double t = cevre(yol, false);
    // The open length comes first and the closing edge is added here, so a closed path of two
    // points counts its segment twice: (0,0), (10,0) gives 20.
    if (kapali && yol.size() > 1) t += uzaklik(yol.back(), yol.front());
    return t;
}

Yon _birim(double dx, double dy) {
    const double L = std::hypot(dx, dy);
    // The threshold keeps coincident points from being divided by a near-zero length. Callers may
    // compare the result with exact zeros, because the fallback returns literal ones.
    if (L > 1e-12) return {dx / L, dy / L};
    return {0.0, 0.0};
}

Yon _sol_normal(Yon d) { return {-d.y, d.x}; }

Yon _yon(const Nokta_listesi& yol, bool ileri, double en_az) {
    const std::size_t n = yol.size();
    if (n < 2) return {1.0, 0.0};
    const Nokta S = yol[0];
    Nokta q = S;
    for (std::size_t k = 1; k < n; ++k) {
        // Walking backward, k = 1 is the last vertex. The distance is measured straight from S,
        // not along the path, so a tiny edge beside the start does not set the direction: from
        // (0,0) past (0.1,0.1) to (10,0) the forward result is (1,0).
        q = ileri ? yol[k] : yol[n - k];
        if (uzaklik(q, S) >= en_az) break;
    }
    return ileri ? _birim(q.x - S.x, q.y - S.y) : _birim(S.x - q.x, S.y - q.y);
}

YolKonumu _en_yakin_konum(const Nokta_listesi& yol, Nokta p) {
    const std::size_t n = yol.size();
    if (n == 0) throw DegerHatasi("Boş yolda en yakın nokta aranamaz.");
    YolKonumu en;
    double en_uzak = 0.0;
    bool var = false;
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta a = yol[i], b = yol[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double L2 = dx * dx + dy * dy;
        double t = 0.0;
        // The projection is clamped so it stays on the edge. An edge of zero length has no
        // direction to project on and stands for its first point.
        if (L2 != 0.0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / L2, 0.0, 1.0);
        const Nokta q{a.x + t * dx, a.y + t * dy};
        const double d = uzaklik(p, q);
        const double L = std::sqrt(L2);
        // The strict comparison leaves an equal distance with the earlier edge. On the square
        // (0,0), (10,0), (10,10), (0,10) the point (12,-1) is nearest to (10,0), which is reported
        // as the end of edge 0 with s = 10, not as the start of edge 1.
        if (!var || d < en_uzak) {
            var = true;
            en_uzak = d;
            en = {static_cast<int>(i), q, s + t * L};
        }
        s += L;
    }
    return en;
}

EklenenNokta _nokta_ekle(const Nokta_listesi& yol, int i, Nokta q) {
    const int n = static_cast<int>(yol.size());
    if (i < 0 || i >= n) throw DegerHatasi("Yolda olmayan kenar: " + std::to_string(i));
    if (uzaklik(q, yol[static_cast<std::size_t>(i)]) < 1e-6) return {yol, i};
    // For the last edge j wraps to 0, so a point at its far end returns index 0.
    const int j = (i + 1) % n;
    if (uzaklik(q, yol[static_cast<std::size_t>(j)]) < 1e-6) return {yol, j};
    Nokta_listesi yeni;
    yeni.reserve(yol.size() + 1);
    // Vertices after edge i move up by one, so indices taken on the old path no longer fit and the
    // returned path must be used with the returned index. On the closing edge q lands at the very
    // end of the list.
    yeni.insert(yeni.end(), yol.begin(), yol.begin() + i + 1);
    yeni.push_back(q);
    yeni.insert(yeni.end(), yol.begin() + i + 1, yol.end());
    return {std::move(yeni), i + 1};
}

Nokta_listesi _yol_basi(const Nokta_listesi& yol, double uzunluk) {
    if (yol.empty()) return {};
    // The section walk treats its input as an open path, so the closing edge has to be made
    // explicit by repeating the first vertex. A path of one point then has a single segment of
    // zero length and gives an empty list.
    Nokta_listesi halka = yol;
    halka.push_back(yol[0]);
    return _yol_kesiti(halka, 0.0, std::min(uzunluk, _cevre(yol)));
}

namespace {

// Both overloads share this walk and differ only in where boy(i) takes the segment length from. On
// (0,0), (10,0), (10,10) with s0 = 5 and s1 = 15, the first segment gives (5,0) and (10,0) and the
// second adds (10,5).
template <class Boy>
Nokta_listesi yol_kesiti(const Nokta_listesi& yol, Boy boy, double s0, double s1) {
    Nokta_listesi sonuc;
    sonuc.reserve(yol.size() + 1);
    double s = 0.0;
    for (std::size_t i = 0; i + 1 < yol.size(); ++i) {
        const Nokta a = yol[i], b = yol[i + 1];
        const double L = boy(i);
        // Skipping segments of zero length keeps the divisions by L below defined.
        if (L == 0.0) continue;
        const double e0 = s, e1 = s + L;
        // Both tests are inclusive, so a bound lying on a vertex touches the segments on either
        // side of it. This is where the repeated vertex comes from: on the path above, s0 = 10 and
        // s1 = 15 give (10,0), (10,0), (10,5).
        if (e1 >= s0 && e0 <= s1) {
            const double t0 = std::max(0.0, (s0 - e0) / L);
            const double t1 = std::min(1.0, (s1 - e0) / L);
            // Only the first segment reached contributes its starting point; later ones continue
            // from the end already stored.
            if (sonuc.empty()) sonuc.push_back({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0});
            sonuc.push_back({a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1});
        }
        s = e1;
        if (e1 > s1) break;
    }
    return sonuc;
}

}  // namespace

Nokta_listesi _yol_kesiti(const Nokta_listesi& yol, double s0, double s1) {
    return yol_kesiti(yol, [&](std::size_t i) { return uzaklik(yol[i], yol[i + 1]); }, s0, s1);
}

Nokta_listesi _yol_kesiti(const Nokta_listesi& yol, std::span<const double> boylar, double s0, double s1) {
    // A path of m points needs m - 1 lengths, and surplus entries are ignored. s0 and s1 are
    // measured in these lengths, so they must belong to this very path.
    if (boylar.size() + 1 < yol.size()) throw DegerHatasi("Yolun kenar boyları eksik.");
    return yol_kesiti(yol, [&](std::size_t i) { return boylar[i]; }, s0, s1);
}

std::vector<Aralik> _acik_araliklar(double toplam, std::vector<Aralik> bosluklar) {
    // The sweep below makes one pass with a single running position, which works only when the
    // gaps come in order of their starts.
    std::sort(bosluklar.begin(), bosluklar.end(), [](const Aralik& x, const Aralik& y) {
        return x.s0 < y.s0 || (x.s0 == y.s0 && x.s1 < y.s1);
    });
    std::vector<Aralik> sonuc;
    double s = 0.0;
    for (const Aralik& b : bosluklar) {
        const double b0 = std::max(0.0, b.s0);
        const double b1 = std::min(toplam, b.s1);
        if (b0 > s) sonuc.push_back({s, b0});
        // s is the furthest gap end met so far. Taking the maximum keeps a gap nested in an
        // earlier one from pulling it back: with toplam 100 and gaps 20-40, 30-35 and 90-110, the
        // result is 0-20 and 40-90.
        s = std::max(s, b1);
    }
    if (s < toplam) sonuc.push_back({s, toplam});
    return sonuc;
}

// ------------------------------------------------------ start candidates

BaslangicAdaylari _baslangic_adaylari(const Nokta_listesi& yol, bool /*delik*/,
                                      std::string_view yontem, Nokta kafa, double oran,
                                      std::optional<Nokta> elle) {
    const int n = static_cast<int>(yol.size());

    // A manual point decides alone: its projection and the vertices near it.
    if (elle) {
        const YolKonumu k = _en_yakin_konum(yol, *elle);
        EklenenNokta e = _nokta_ekle(yol, k.kenar, k.nokta);
        const Nokta q = k.nokta;
        // y2 refers into e, so the ranking must be finished before e.yol is moved into the result.
        const auto& y2 = e.yol;
        // The chosen point goes in first. The ranking that follows measures from it, so the point
        // itself is normally met again there and uses up one of the ten places.
        std::vector<int> adaylar{e.indeks};
        ilkleri_ekle(adaylar,
                     sirala(static_cast<int>(y2.size()),
                            [&](int i) { return uzaklik(y2[static_cast<std::size_t>(i)], q); }),
                     10);
        return {std::move(e.yol), std::move(adaylar)};
    }

    // Vertices nearest the head first (stable). The corner method reads only
    // the first twenty: those are found on squared distances first, with a
    // margin far above their rounding, and only the vertices within it are
    // measured and ranked as the whole ranking would rank them.
    const auto yakinlik_ilk = [&](std::size_t adet) {
        std::vector<std::pair<double, int>> anahtar;  // (distance, vertex) of the vertices ranked
        anahtar.reserve(static_cast<std::size_t>(n));
        bool hepsi = true;
        if (adet < static_cast<std::size_t>(n)) {
            // The first half stays in vertex order for the filter below; the second half is
            // scratch space, because nth_element shuffles what it works on.
            std::vector<double> kare(2 * static_cast<std::size_t>(n));  // squares, then a copy to select in
            bool olagan = true;
            for (int i = 0; i < n && olagan; ++i) {
                const double dx = yol[static_cast<std::size_t>(i)].x - kafa.x;
                const double dy = yol[static_cast<std::size_t>(i)].y - kafa.y;
                kare[static_cast<std::size_t>(i)] = kare[static_cast<std::size_t>(n + i)] = dx * dx + dy * dy;
                olagan = std::isfinite(kare[static_cast<std::size_t>(i)]);
            }
            const auto secim = kare.begin() + n;
            // Squares that overflowed or are not numbers cannot be relied on for the selection, so
            // such a path goes through the full ranking instead.
            if (olagan) {
                std::nth_element(secim, secim + static_cast<std::ptrdiff_t>(adet - 1), kare.end());
                const double esik = *(secim + static_cast<std::ptrdiff_t>(adet - 1));
                if (esik > 1e-200) {  // squares this small may have lost their precision
                    hepsi = false;
                    for (int i = 0; i < n; ++i)
                        if (kare[static_cast<std::size_t>(i)] <= esik * (1 + 1e-9))
                            anahtar.emplace_back(uzaklik(yol[static_cast<std::size_t>(i)], kafa), i);
                }
            }
        }
        if (hepsi)
            for (int i = 0; i < n; ++i) anahtar.emplace_back(uzaklik(yol[static_cast<std::size_t>(i)], kafa), i);
        // By distance, equal distances by index: the order of a stable sort.
        if (!hepsi || std::none_of(anahtar.begin(), anahtar.end(), [](const auto& a) { return std::isnan(a.first); }))
            std::sort(anahtar.begin(), anahtar.end());
        else
            std::stable_sort(anahtar.begin(), anahtar.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        // The threshold can let in more than adet vertices when several are about equally far, so
        // the list is cut only after the sort by measured distance.
        std::vector<int> r;
        r.reserve(std::min(adet, anahtar.size()));
        for (std::size_t k = 0; k < anahtar.size() && k < adet; ++k) r.push_back(anahtar[k].second);
        return r;
    };

    if (yontem == "Oran") {
        // The ratio is reduced modulo 1 before it scales the perimeter: on a perimeter of 40,
        // ratios 0.25 and 1.25 both aim at 10 mm.
        const double hedef = floormod(oran, 1.0) * _cevre(yol);
        if (std::optional<EklenenNokta> e = _konuma_nokta_ekle(yol, hedef)) {
            const Nokta pj = e->yol[static_cast<std::size_t>(e->indeks)];
            const auto& y2 = e->yol;
            std::vector<int> adaylar{e->indeks};
            ilkleri_ekle(adaylar,
                         sirala(static_cast<int>(y2.size()),
                                [&](int i) { return uzaklik(y2[static_cast<std::size_t>(i)], pj); }),
                         10);
            return {std::move(e->yol), std::move(adaylar)};
        }
        // No edge long enough to hold the point: rank by nearness.
    } else if (yontem == "Uzun kenar ortası") {
        auto kenar_boyu = [&](int k) {
            return uzaklik(yol[static_cast<std::size_t>(k)], yol[static_cast<std::size_t>((k + 1) % n)]);
        };
        // Negated lengths put the longest edges first, with the lower edge number winning a tie.
        // At most six edges receive a midpoint.
        std::vector<int> kenarlar = sirala(n, [&](int k) { return -kenar_boyu(k); });
        if (kenarlar.size() > 6) kenarlar.resize(6);
        // The chosen edges are marked by number because the path is rebuilt in path order, not in
        // order of length.
        std::vector<bool> secili(static_cast<std::size_t>(n), false);
        for (int k : kenarlar) secili[static_cast<std::size_t>(k)] = true;
        Nokta_listesi yeni;
        std::vector<int> ortalar;
        std::vector<double> uzunluk;
        for (int k = 0; k < n; ++k) {
            const Nokta a = yol[static_cast<std::size_t>(k)];
            const Nokta b = yol[static_cast<std::size_t>((k + 1) % n)];
            yeni.push_back(a);
            if (secili[static_cast<std::size_t>(k)]) {
                // The size is read after a is stored and before the midpoint is, so it is the
                // midpoint's index in the new path. A 100 x 50 rectangle starting with a long edge
                // gets midpoints at 1, 3, 5 and 7, offered by length as 1, 5, 3, 7.
                ortalar.push_back(static_cast<int>(yeni.size()));
                uzunluk.push_back(kenar_boyu(k));
                yeni.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
            }
        }
        std::vector<int> adaylar;
        for (int j : sirala(static_cast<int>(ortalar.size()),
                            [&](int m) { return -uzunluk[static_cast<std::size_t>(m)]; }))
            adaylar.push_back(ortalar[static_cast<std::size_t>(j)]);
        // Nearness is ranked on the new path, so indices agree with the midpoints already listed,
        // and a midpoint can occur a second time.
        ilkleri_ekle(adaylar,
                     sirala(static_cast<int>(yeni.size()),
                            [&](int i) { return uzaklik(yeni[static_cast<std::size_t>(i)], kafa); }),
                     20);
        return {std::move(yeni), std::move(adaylar)};
    } else if (yontem == "Köşe") {
        // Multiplying the cross product by this sign makes convex corners positive for either
        // orientation of the path, so reentrant corners are left out below. A zero area counts as
        // counter-clockwise.
        const int yon = _alan(yol) < 0 ? -1 : 1;
        struct Kose {
            // The distance is stored negated so that larger is better for every field, as the sort
            // below expects.
            double sinif, eksi_uzaklik;
            int k;
        };
        std::vector<Kose> koseler;
        // Unit vector of edge k (from vertex k to the next), made when first needed.
        std::vector<std::optional<Yon>> kenarlar(static_cast<std::size_t>(n));
        const auto kenar = [&](int k) {
            // Each edge borders two vertices, so its unit vector is kept after the first use.
            std::optional<Yon>& e = kenarlar[static_cast<std::size_t>(k)];
            if (!e) {
                const Nokta p1 = yol[static_cast<std::size_t>(k)];
                const Nokta p2 = yol[static_cast<std::size_t>(k + 1 == n ? 0 : k + 1)];
                e = _birim(p2.x - p1.x, p2.y - p1.y);
            }
            return *e;
        };
        // Below this cosine the turn is under 29.6 degrees: no corner, and
        // no need for its angle.
        constexpr double KOSE_COS = 0.87;
        for (int k = 0; k < n; ++k) {
            const int onceki = k == 0 ? n - 1 : k - 1, sonraki = k + 1 == n ? 0 : k + 1;
            const Nokta p0 = yol[static_cast<std::size_t>(onceki)];
            const Nokta p1 = yol[static_cast<std::size_t>(k)];
            const Nokta p2 = yol[static_cast<std::size_t>(sonraki)];
            {
                // A turn whose cosine is 0.88 or more on the raw edges is no
                // corner whatever the rounding of the unit vectors.
                const double ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p1.x, by = p2.y - p1.y;
                // Works on squares to avoid roots: 0.88 squared is 0.7744. The sign of ic must be
                // tested separately, since squaring would make a full reversal look like a
                // straight run. Products that are not finite fall through to the unit vectors.
                const double ic = ax * bx + ay * by;
                const double boylar = (ax * ax + ay * ay) * (bx * bx + by * by);
                if (ic > 0 && std::isfinite(ic * ic) && std::isfinite(boylar) && ic * ic >= 0.7744 * boylar) continue;
            }
            const Yon d1 = kenar(onceki);
            const Yon d2 = kenar(k);
            const double capraz = d1.x * d2.y - d1.y * d2.x;
            const double cos_donus = std::clamp(d1.x * d2.x + d1.y * d2.y, -1.0, 1.0);
            // An edge of zero length has the direction (0,0), which makes the cross product zero,
            // so a vertex beside it is not taken as a corner.
            if (!(capraz * yon > 0 && cos_donus < KOSE_COS)) continue;
            const double donus = derece(std::acos(cos_donus));
            // The 30 degree limit is decided here. The cosine test before it loses nothing,
            // because cos 30° is about 0.866 and so lies below 0.87. Dividing by ten groups
            // similar turns: 88 and 90 degrees share class 9, and the distance to the head then
            // decides between them.
            if (donus > 30) koseler.push_back({yuvarla_cift(donus / 10), -uzaklik(p1, kafa), k});
        }
        // Sharper classes come first, then nearer corners, and at equal distance the higher vertex
        // number, the reverse of the tie rule used in the nearness ranking.
        std::stable_sort(koseler.begin(), koseler.end(), [](const Kose& x, const Kose& y) {
            if (x.sinif != y.sinif) return x.sinif > y.sinif;
            if (x.eksi_uzaklik != y.eksi_uzaklik) return x.eksi_uzaklik > y.eksi_uzaklik;
            return x.k > y.k;
        });
        std::vector<int> adaylar;
        for (const Kose& k : koseler) adaylar.push_back(k.k);
        // The nearest vertices follow as a reserve, whether or not they are corners. A finely
        // divided circle has no turn above 30 degrees and is started from these alone.
        ilkleri_ekle(adaylar, yakinlik_ilk(20), 20);
        return {yol, std::move(adaylar)};
    }

    const std::vector<int> yakinlik = yakinlik_ilk(static_cast<std::size_t>(n));
    std::vector<int> adaylar;
    ilkleri_ekle(adaylar, yakinlik, 20);
    // Beyond the twenty nearest, the rest is only sampled: 100 vertices give a step of 5, hence 16
    // more candidates from ranks 20 to 95. With fewer than 40 vertices the step is 1 and none is
    // left out.
    const int adim = std::max(1, n / 20);
    for (int i = 20; i < n; i += adim) adaylar.push_back(yakinlik[static_cast<std::size_t>(i)]);
    return {yol, std::move(adaylar)};
}

std::optional<EklenenNokta> _konuma_nokta_ekle(const Nokta_listesi& yol, double hedef) {
    const std::size_t n = yol.size();
    double s = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const Nokta A = yol[k];
        const Nokta B = yol[(k + 1) % n];
        const double L = uzaklik(A, B);
        // A position exactly on a vertex belongs to the edge that ends there, and _nokta_ekle then
        // returns that vertex instead of adding a duplicate. Requiring L > 0 protects the division
        // when the target is 0 and the path opens with coincident points.
        if (s + L >= hedef && L > 0) {
            const double t = (hedef - s) / L;
            return _nokta_ekle(yol, static_cast<int>(k), {A.x + (B.x - A.x) * t, A.y + (B.y - A.y) * t});
        }
        s += L;
    }
    return std::nullopt;
}

std::vector<Aralik> _duz_kosular(const Nokta_listesi& yol) {
    const std::size_t n = yol.size();
    // The extra entry holds the end of the closing edge, so konum[j + 1] is valid for the last run
    // too.
    std::vector<double> konum(n + 1, 0.0);
    std::vector<Yon> yon(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Nokta a = yol[k], b = yol[(k + 1) % n];
        konum[k + 1] = konum[k] + uzaklik(a, b);
        yon[k] = _birim(b.x - a.x, b.y - a.y);
    }
    std::vector<Aralik> sonuc;
    std::size_t i = 0;
    while (i < n) {
        // Edges are compared with the run's first edge, not with their neighbour, so a gentle
        // curve cannot pass as one long straight. With edges turning 1° each, the second stays
        // (cosine 0.99985) and the third, at 2° (0.99939), starts a new run. An edge of zero
        // length has no direction and forms a run of its own.
        const Yon d0 = yon[i];
        std::size_t j = i;
        while (j + 1 < n) {
            const Yon d1 = yon[j + 1];
            if (d0.x * d1.x + d0.y * d1.y < 0.9998) break;
            ++j;
        }
        sonuc.push_back({konum[i], konum[j + 1]});
        i = j + 1;
    }
    return sonuc;
}

std::vector<double> _uzun_kenarlar(const Nokta_listesi& yol, double min_uz,
                                   std::optional<double> maks_uz) {
    const bool ust_sinir = maks_uz && *maks_uz != 0.0;
    std::vector<double> sonuc;
    for (const Aralik& r : _duz_kosular(yol)) {
        const double uz = r.s1 - r.s0;
        // The middle is an arc-length position, the form _konuma_nokta_ekle takes. For a 100 x 50
        // rectangle starting with a long edge and min_uz 60, the result is 50 and 200.
        if (uz >= min_uz && (!ust_sinir || uz <= *maks_uz)) sonuc.push_back((r.s0 + r.s1) / 2);
    }
    return sonuc;
}

// ------------------------------------------------------------- lead-in

Nokta_listesi _yay(Nokta S, Yon d, Yon nl, double r) {
    const Nokta C{S.x + r * nl.x, S.y + r * nl.y};
    Nokta_listesi sonuc;
    sonuc.reserve(11);
    // Counting down makes the arc end at S. With S = (0,0), d = (1,0), nl = (0,1) and r = 5 the
    // centre is (0,5); k = 10 gives (-5,5) and k = 0 gives (0,0). Travel begins along -nl,
    // straight towards the contour side, and ends along d, tangent to the cut.
    for (int k = 10; k >= 0; --k) {
        const double phi = (std::numbers::pi / 2) * k / 10;
        const double c = std::cos(phi), s = std::sin(phi);
        sonuc.push_back({C.x + r * (-nl.x * c - d.x * s), C.y + r * (-nl.y * c - d.y * s)});
    }
    return sonuc;
}

Yon _yan_normal(Yon d, bool sag) { return sag ? Yon{d.y, -d.x} : _sol_normal(d); }

GirisKurulumu _giris_kur(const Nokta_listesi& yol_girdi, int i, bool /*delik*/, const Json& a,
                         double L, bool sag) {
    const int n = static_cast<int>(yol_girdi.size());
    if (n < 2 || i < 0 || i >= n) throw DegerHatasi("Giriş için geçersiz yol ya da başlangıç.");
    Nokta_listesi yol;
    // One place more than the input has, for the corner that an arc lead-in may append below.
    yol.reserve(yol_girdi.size() + 1);
    // The path is rotated before anything is measured, since _yon looks at the direction at the
    // first vertex only.
    yol.insert(yol.end(), yol_girdi.begin() + i, yol_girdi.end());
    yol.insert(yol.end(), yol_girdi.begin(), yol_girdi.begin() + i);
    Nokta S = yol[0];

    const Yon d_sonra = _yon(yol, true);
    const Yon d_once = _yon(yol, false);
    const Yon nL1 = _yan_normal(d_once, sag), nL2 = _yan_normal(d_sonra, sag);
    Yon n_ = _birim(nL1.x + nL2.x, nL1.y + nL2.y);
    // The two normals cancel when the path turns straight back on itself. Without this fallback
    // the lead-in side would have no direction there.
    if (n_.x == 0.0 && n_.y == 0.0) n_ = nL2;

    const Json& tip_j = cam_ic::ad_ile(a, "giris_tipi");
    // A value that is not text becomes an empty string. That, like any type not named below, ends
    // in the straight lead-in at the bottom.
    const std::string tip = tip_j.is_string() ? tip_j.get<std::string>() : std::string();

    // The single point S serves as pierce and as lead-in, which marks the absence of a lead-in for
    // readers of the step.
    if (L <= 0 || tip == "Yok") return {yol, S, n_, S, {S}};

    if (tip == "Yay" || tip == "Düz+Yay") {
        double r = L;
        if (tip == "Düz+Yay") {
            const Json* yr = cam_ic::bul(a, "giris_yaricap");
            double yaricap = 0.0;
            if (yr && truthy(*yr)) yaricap = cam_ic::sayi(*yr, "giris_yaricap");
            // The radius never exceeds the lead-in length, and a missing or zero one becomes half
            // of it: with L = 6, a radius of 10 gives 6 and 0 gives 3.
            r = std::min(L, yaricap != 0.0 ? yaricap : L / 2);
        }
        const double donus =
            derece(std::acos(std::clamp(d_once.x * d_sonra.x + d_once.y * d_sonra.y, -1.0, 1.0)));
        const double kenar = uzaklik(yol[0], yol[1]);
        // The shift is limited to half the edge so that the start stays on it: r = 4 gives 6 mm on
        // a 100 mm edge but 4 mm on an 8 mm edge. Slight turns and edges no longer than half the
        // radius keep the start at the vertex.
        if (donus > 20 && kenar > 0.5 * r) {
            const double kay = std::min(1.5 * r, kenar / 2);
            // The corner is saved before yol[0] is overwritten and goes back in as the last
            // vertex, so the closing edge runs from it to the new S. The normal is then that of
            // the outgoing edge, since S no longer sits on the corner.
            const Nokta kose = yol[0];
            S = {S.x + kay * d_sonra.x, S.y + kay * d_sonra.y};
            yol[0] = S;
            yol.push_back(kose);
            n_ = nL2;
        }
        // The arc uses the outgoing edge's normal even where the start was not moved, because it
        // must meet that edge tangentially; n_ may still be the bisector of the two sides.
        const Yon nl = nL2;
        Nokta_listesi giris = _yay(S, d_sonra, nl, r);
        if (tip == "Düz+Yay") {
            const Nokta P0 = giris.front();
            // The straight piece runs along nl, the line on which the arc begins, so the two join
            // without a kink. With S = (0,0), d = (1,0), nl = (0,1), L = 10 and r = 5, the arc
            // starts at (-5,5) and the pierce lies at (-5,10).
            giris.insert(giris.begin(), {P0.x + (L / 2) * nl.x, P0.y + (L / 2) * nl.y});
        }
        const Nokta delme = giris.front();
        return {std::move(yol), S, n_, delme, std::move(giris)};
    }

    // At 90 degrees the lead-in follows n_; smaller angles lean it back against the travel, and
    // the lower bound of 5 keeps it from lying along the outgoing direction. With n_ = (0,1),
    // d_sonra = (1,0), 30 degrees and L = 10, the pierce is at about (-8.66, 5) from S.
    const double aci =
        std::clamp(cam_ic::sayi_vars(a, "giris_aci", 90.0), 5.0, 90.0) * std::numbers::pi / 180.0;
    const Yon v = _birim(n_.x * std::sin(aci) - d_sonra.x * std::cos(aci),
                         n_.y * std::sin(aci) - d_sonra.y * std::cos(aci));
    const Nokta delme{S.x + L * v.x, S.y + L * v.y};
    return {std::move(yol), S, n_, delme, {delme, S}};
}

}  // namespace velmorak
