// Common-edge pairing: straight edges, clearance and fill, the best pairing,
// the pair outline and the contour remainder off shared lines.
#include "engine/ortak_kenar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"
#include "model/nest_model.h"
#include "parts/cizim_kontrol.h"

namespace velmorak::ortak_kenar {

// Lays two outlines against each other along opposed straight edges, so that one cut down the
// middle of the gap serves both. en_iyi_eslesme turns the outlines, takes their edges from
// duz_kenarlar, slides B against A and keeps the best-scoring position that _cakisma_yok accepts.
// Its result is in the form blok_dis needs to join the pair into one outline, while kalan_yollar
// takes any contour and shared lines in the same coordinates. Geometry stays in millimetre doubles
// and turns into integers on the way into Clipper. No call leaves state behind for the next.
const double _ACI_TOL = std::sin(0.25 * std::numbers::pi / 180.0);

namespace {

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Rounds to the nearest thousandth of a millimetre: 12.3456 mm becomes 12345.6 and then 12346.
ClipperLib::cInt birim(double mm) { return tamsayiya<ClipperLib::cInt>(yuvarla_cift(mm * _OLCEK)); }

Nokta_listesi mm_yol(const ClipperLib::Path& p) {
    Nokta_listesi n;
    n.reserve(p.size());
    for (const ClipperLib::IntPoint& q : p)
        n.push_back({static_cast<double>(q.X) / _OLCEK, static_cast<double>(q.Y) / _OLCEK});
    return n;
}

// Clipper reports a closed path it cannot use by returning false and a coordinate out of range by
// throwing; both become DegerHatasi here, so callers meet one error type.
void yol_ekle(ClipperLib::Clipper& c, const ClipperLib::Path& p, ClipperLib::PolyType tur) {
    bool kabul = false;
    try {
        kabul = c.AddPath(p, tur, true);
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(std::string("Ortak kenar geometrisi işlenemedi: ") + e.what());
    }
    if (!kabul) throw DegerHatasi("Ortak kenar geometrisinde alansız bir kontur var.");
}

}  // namespace

// ------------------------------------------------------------ helpers

double _alan(const Nokta_listesi& n) { return alan_hesapla(n); }

// Reversing also changes which point comes first. The outward normal in en_iyi_eslesme relies on
// this direction.
Nokta_listesi ccw(const Nokta_listesi& n) {
    if (_alan(n) >= 0.0) return n;
    return Nokta_listesi(n.rbegin(), n.rend());
}

ClipperLib::Path _int(const Nokta_listesi& n, double dx, double dy) {
    ClipperLib::Path p;
    p.reserve(n.size());
    for (const Nokta& q : n) p.emplace_back(birim(q.x + dx), birim(q.y + dy));
    return p;
}

// The cross product is twice the area of the triangle p, a, b, so dividing by the base L gives its
// height. The length test keeps that division away from zero.
double _nokta_dogru_uzakligi(Nokta p, Nokta a, Nokta b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double L = std::hypot(dx, dy);
    if (L < 1e-12) return uzaklik(p, a);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / L;
}

Nokta_listesi _yerlesik(const Nokta_listesi& dis, double aci) { return ccw(donustur(dis, aci, 0.0, 0.0)); }

// Walks the outline from a true corner and stretches each edge over following points while all
// points passed stay within _DOGRU_TOL of the chord. With (0,0), (60,0), (100,0), (100,50), (0,50)
// the bottom comes out as one 100 mm edge, not as 60 and 40. A curve breaks into short chords,
// which en_az then drops.
std::vector<Kenar> duz_kenarlar(const Nokta_listesi& poligon, double en_az) {
    const std::size_t n = poligon.size();
    std::vector<Kenar> sonuc;
    if (n < 3) return sonuc;
    std::size_t bas = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta a = poligon[(i + n - 1) % n], b = poligon[i], c = poligon[(i + 1) % n];
        // Starting at a corner keeps an edge that runs through index 0 from being reported as two
        // pieces. If no point stands off the line of its neighbours, the walk starts at index 0.
        if (_nokta_dogru_uzakligi(b, a, c) > _DOGRU_TOL) {
            bas = i;
            break;
        }
    }
    Nokta_listesi p(n);
    for (std::size_t k = 0; k < n; ++k) p[k] = poligon[(bas + k) % n];

    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i + 1;
        while (j < n) {
            // The point after the last one is p[0], so the final edge can close the outline; j
            // then reaches n and the walk ends.
            const Nokta aday = j + 1 < n ? p[j + 1] : p[0];
            bool dogru = true;
            // All points between are measured again for each new chord, because a gentle curve can
            // pass point by point while its middle drifts away from the longer chord.
            for (std::size_t k = i + 1; k <= j && dogru; ++k)
                dogru = _nokta_dogru_uzakligi(p[k], p[i], aday) <= _DOGRU_TOL;
            if (!dogru) break;
            // The distance above is to an infinite line, so a point lying behind p[i] would pass
            // it. From (0,0) through (10,0) to (-5,0) the product is -50, and the edge ends at
            // (10,0).
            const double ileri = (aday.x - p[i].x) * (p[j].x - p[i].x) + (aday.y - p[i].y) * (p[j].y - p[i].y);
            if (!(ileri > 0.0)) break;
            ++j;
        }
        const Nokta son = j < n ? p[j] : p[0];
        if (uzaklik(p[i], son) >= en_az) sonuc.emplace_back(p[i], son);
        i = j;
    }
    return sonuc;
}

// ------------------------------------------------------------ clearance and fill

bool _cakisma_yok(const Nokta_listesi& a, const Nokta_listesi& b, double g) {
    // The second argument lets the chords of a rounded corner stray at most 0.005 mm from the true
    // arc.
    ClipperLib::ClipperOffset ofset(2.0, 0.005 * _OLCEK);
    ClipperLib::Paths genis;
    try {
        // Round: the zone of all points nearer than g, no farther at a's
        // sharp corners, so a partner's notch may hold a's point.
        ofset.AddPath(_int(a), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        // The shared edges stand exactly g apart, so growing by the full g would make them touch
        // and rounding could count as overlap. A gap of 0.3 mm grows a by 0.28 mm, or 280 units; a
        // gap under 0.02 mm grows it by nothing.
        ofset.Execute(genis, std::max(0.0, g - 0.02) * _OLCEK);
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(std::string("Ortak kenar geometrisi işlenemedi: ") + e.what());
    }
    if (genis.empty()) return true;
    ClipperLib::Clipper c;
    for (const ClipperLib::Path& p : genis) yol_ekle(c, p, ClipperLib::ptClip);
    yol_ekle(c, _int(b), ClipperLib::ptSubject);
    ClipperLib::Paths kesisim;
    try {
        // An intersection that fails counts as not clear, so the search passes over this position,
        // whereas a failed offset above ends the search with an error.
        if (!c.Execute(ClipperLib::ctIntersection, kesisim, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            return false;
    } catch (const ClipperLib::clipperException&) {
        return false;
    }
    double toplam = 0.0;
    // Hole paths have negative area; taking each absolute value can only overstate the overlap.
    // The limit below equals 100 square Clipper units.
    for (const ClipperLib::Path& p : kesisim) toplam += std::fabs(ClipperLib::Area(p));
    // Only rounding may overlap: a point of b in the zone stands nearer to
    // a than the gap its beam needs, and the pair's paths would cut into it.
    return toplam < 1e-4 * _OLCEK * _OLCEK;
}

double _zarf_alani(const Nokta_listesi& noktalar) {
    // The job model's hull works on six decimals; four-decimal values pass it unchanged.
    Nokta_listesi p;
    p.reserve(noktalar.size());
    for (const Nokta& q : noktalar) p.push_back({yuvarla_ondalik(q.x, 4), yuvarla_ondalik(q.y, 4)});
    return std::fabs(_alan(_konveks_zarf(p)));
}

double _kutu_alani(const Nokta_listesi& noktalar) {
    const Cizim_kutusu k = kutu(noktalar);  // an empty set throws DegerHatasi
    return (k[2] - k[0]) * (k[3] - k[1]);
}

// ------------------------------------------------------------ best pairing

std::optional<Eslesme> en_iyi_eslesme(const Nokta_listesi& dis_a, const std::vector<double>& acilar_a,
                                      const Nokta_listesi& dis_b, const std::vector<double>& acilar_b, double g,
                                      double en_az, bool ayni_tur) {
    // A positive minimum also guarantees that edges from duz_kenarlar have length, which the
    // divisions by La and Lb depend on. The negated test turns away NaN too.
    if (!(en_az > 0.0)) throw DegerHatasi("Ortak kenar için en kısa kenar uzunluğu sıfırdan büyük olmalı.");
    const double alan = std::fabs(_alan(dis_a)) + std::fabs(_alan(dis_b));
    const auto r = [](double x) { return yuvarla_ondalik(floormod(x, 360.0), 3); };
    std::set<std::pair<double, double>> dene;

    struct Aday {
        std::array<double, 3> puan;
        double ma, mb;
        Nokta kay;
        OrtakCizgi ortak;
        double uzunluk;
        Nokta_listesi A, B;
    };
    // Scores compare lexicographically: box fill decides first, hull fill breaks its ties, and
    // shared length breaks what remains.
    std::optional<Aday> en_iyi;

    // B at each of its angles, with its edges and box, made once.
    struct Donuk {
        Nokta_listesi n;
        std::vector<Kenar> kenarlar;
        std::array<double, 4> kutu;
    };
    const auto donuk = [&](const Nokta_listesi& dis, double aci) {
        Donuk d{_yerlesik(dis, aci), {}, {}};
        d.kenarlar = duz_kenarlar(d.n, en_az);
        // An empty outline has no edges, so its zero box is never read.
        if (!d.n.empty()) d.kutu = kutu(d.n);
        return d;
    };
    std::vector<Donuk> b_acilari;
    for (double mb : acilar_b) b_acilari.push_back(donuk(dis_b, mb));

    for (double ma : acilar_a) {
        const Donuk a_donuk = donuk(dis_a, ma);
        const Nokta_listesi& A = a_donuk.n;
        const std::vector<Kenar>& ka = a_donuk.kenarlar;
        if (ka.empty()) continue;
        for (std::size_t bi = 0; bi < acilar_b.size(); ++bi) {
            const double mb = acilar_b[bi];
            // For one type, angles (0, 90) and (90, 0) give the same pair with the roles swapped,
            // so a finished combination blocks its mirror.
            if (ayni_tur && dene.contains({r(ma), r(mb)})) continue;
            const Nokta_listesi& B0 = b_acilari[bi].n;
            const std::vector<Kenar>& kb = b_acilari[bi].kenarlar;
            const std::array<double, 4>& kb_kutu = b_acilari[bi].kutu;
            for (const auto& [p0, p1] : ka) {
                const double La = uzaklik(p0, p1);
                const Nokta u{(p1.x - p0.x) / La, (p1.y - p0.y) / La};
                // On a counter-clockwise outline the outside lies to the right of the edge:
                // direction (1, 0) gives normal (0, -1).
                const Nokta nrm{u.y, -u.x};
                for (const auto& [q0, q1] : kb) {
                    const double Lb = uzaklik(q0, q1);
                    const Nokta v{(q1.x - q0.x) / Lb, (q1.y - q0.y) / Lb};
                    // The cross product alone would also accept edges running the same way, which
                    // would put B on A's side of the line; the dot product keeps only opposed
                    // ones.
                    if (std::fabs(u.x * v.y - u.y * v.x) > _ACI_TOL || u.x * v.x + u.y * v.y > -0.99) continue;
                    // Opposed edges meet start to end, so B is tried flush with each end of A's
                    // edge. For A's edge (0,0) to (100,0), a gap of 0.3 and a 60 mm edge of B, the
                    // shared stretch is 0 to 60 or 40 to 100, with B's edge at y = -0.3.
                    const std::pair<Nokta, Nokta> hizalar[2] = {
                        {{p0.x + g * nrm.x, p0.y + g * nrm.y}, q1},
                        {{p1.x + g * nrm.x, p1.y + g * nrm.y}, q0},
                    };
                    for (const auto& [hedef, kaynak] : hizalar) {
                        const double tx = hedef.x - kaynak.x, ty = hedef.y - kaynak.y;
                        double sb0 = (q0.x + tx - p0.x) * u.x + (q0.y + ty - p0.y) * u.y;
                        double sb1 = (q1.x + tx - p0.x) * u.x + (q1.y + ty - p0.y) * u.y;
                        if (sb1 < sb0) std::swap(sb0, sb1);
                        const double s0 = std::max(0.0, sb0), s1 = std::min(La, sb1);
                        // The small allowance keeps an edge of exactly en_az from failing through
                        // rounding.
                        if (s1 - s0 < en_az - 1e-06) continue;
                        // The box of both from the two boxes; a box fill below the
                        // best one's loses whatever the rest of the score.
                        const double kutu_alani =
                            (std::max(a_donuk.kutu[2], kb_kutu[2] + tx) - std::min(a_donuk.kutu[0], kb_kutu[0] + tx)) *
                            (std::max(a_donuk.kutu[3], kb_kutu[3] + ty) - std::min(a_donuk.kutu[1], kb_kutu[1] + ty));
                        const double kutu_dolulugu = yuvarla_ondalik(alan / std::max(1e-09, kutu_alani), 2);
                        // An equal box fill must go on, since hull fill or shared length may still
                        // win. Both sides are rounded to two decimals, so the comparison is like
                        // with like.
                        if (en_iyi && kutu_dolulugu < en_iyi->puan[0]) continue;
                        Nokta_listesi B = B0;
                        for (Nokta& q : B) q = {q.x + tx, q.y + ty};
                        Nokta_listesi hepsi = A;
                        hepsi.insert(hepsi.end(), B.begin(), B.end());
                        const std::array<double, 3> puan{kutu_dolulugu,
                                                         yuvarla_ondalik(alan / std::max(1e-09, _zarf_alani(hepsi)), 2),
                                                         yuvarla_ondalik(s1 - s0, 1)};
                        // A tie keeps the earlier find, so the order of angles and edges affects
                        // the result. The Clipper test comes last because it is the costliest and
                        // matters only for a better score.
                        if (en_iyi && puan <= en_iyi->puan) continue;
                        if (!_cakisma_yok(A, B, g)) continue;
                        const Nokta m{p0.x + g / 2 * nrm.x, p0.y + g / 2 * nrm.y};
                        en_iyi = Aday{puan, ma, mb, {tx, ty},
                                      {{m.x + s0 * u.x, m.y + s0 * u.y}, {m.x + s1 * u.x, m.y + s1 * u.y}},
                                      s1 - s0, A, std::move(B)};
                    }
                }
            }
            if (ayni_tur) dene.insert({r(mb), r(ma)});
        }
    }
    if (!en_iyi) return std::nullopt;

    Aday& e = *en_iyi;
    const Cizim_kutusu ka = kutu(e.A), kb = kutu(e.B);
    // Moves the pair's lower-left corner to the origin. Both outlines and the shared line must
    // take the same shift.
    const double ox = sifir_normalle(-std::min(ka[0], kb[0])), oy = sifir_normalle(-std::min(ka[1], kb[1]));
    for (Nokta_listesi* n : {&e.A, &e.B})
        for (Nokta& q : *n) q = {q.x + ox, q.y + oy};
    e.ortak.first = {e.ortak.first.x + ox, e.ortak.first.y + oy};
    e.ortak.second = {e.ortak.second.x + ox, e.ortak.second.y + oy};
    // A stayed unshifted during the search, so its offset is this shift alone; B's also includes
    // its slide.
    return Eslesme{e.ma, e.mb, {ox, oy}, {e.kay.x + ox, e.kay.y + oy}, e.ortak, e.uzunluk, e.puan,
                   std::move(e.A), std::move(e.B), g};
}

// ------------------------------------------------------------ pair outline

Nokta_listesi blok_dis(const Eslesme& e) {
    const auto [o0, o1] = e.ortak;
    const double L = uzaklik(o0, o1);
    if (!(L > 0.0) || !std::isfinite(L))
        throw DegerHatasi("Ortak kenar çizgisinin uzunluğu sıfır: eşleşmenin dış hattı çıkarılamaz.");
    const double nx = (o1.y - o0.y) / L, ny = -(o1.x - o0.x) / L;
    // The strip reaches 0.01 mm into each part, because areas that merely touch may not fuse in
    // the union. For a gap of 0.3 mm it extends 0.16 mm to either side of the shared line.
    const double h = e.g / 2 + 0.01;
    const Nokta_listesi serit{{o0.x - nx * h, o0.y - ny * h},
                              {o1.x - nx * h, o1.y - ny * h},
                              {o1.x + nx * h, o1.y + ny * h},
                              {o0.x + nx * h, o0.y + ny * h}};
    ClipperLib::Clipper c;
    yol_ekle(c, _int(e.dis_a), ClipperLib::ptSubject);
    yol_ekle(c, _int(e.dis_b), ClipperLib::ptSubject);
    yol_ekle(c, _int(ccw(serit)), ClipperLib::ptClip);
    ClipperLib::Paths birlesim;
    try {
        if (!c.Execute(ClipperLib::ctUnion, birlesim, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            throw DegerHatasi("Ortak kenar blok hattı birleştirilemedi.");
    } catch (const ClipperLib::clipperException& x) {
        throw DegerHatasi(std::string("Ortak kenar blok hattı birleştirilemedi: ") + x.what());
    }
    std::vector<const ClipperLib::Path*> adaylar;
    // Orientation is true for outer rings, so spaces enclosed between the two parts are passed
    // over.
    for (const ClipperLib::Path& p : birlesim)
        if (ClipperLib::Orientation(p)) adaylar.push_back(&p);
    if (adaylar.empty())
        for (const ClipperLib::Path& p : birlesim) adaylar.push_back(&p);
    if (adaylar.empty()) throw DegerHatasi("Ortak kenar blok hattının birleşimi boş.");
    const ClipperLib::Path* en = adaylar[0];
    for (const ClipperLib::Path* p : adaylar)
        if (std::fabs(ClipperLib::Area(*p)) > std::fabs(ClipperLib::Area(*en))) en = p;
    ClipperLib::Path temiz;
    // Drops points within 0.05 mm of a neighbour or of the line between neighbours. If nothing
    // survives, the uncleaned ring is used.
    ClipperLib::CleanPolygon(*en, temiz, 0.05 * _OLCEK);
    return ccw(mm_yol(temiz.empty() ? *en : temiz));
}

// ------------------------------------------------------------ remainder

std::vector<Nokta_listesi> kalan_yollar(const Nokta_listesi& kontur, const std::vector<OrtakCizgi>& ortaklar,
                                        double tol) {
    const std::size_t n = kontur.size();
    if (n < 2) return {};
    struct Parca {
        Nokta a, b;
        bool kes;
    };
    std::vector<Parca> parcalar;
    bool ortak_var = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta a = kontur[i], b = kontur[(i + 1) % n];
        const double L = uzaklik(a, b);
        // Skips repeated points, including a first point repeated at the end, which would
        // otherwise divide by zero.
        if (L < 1e-9) continue;
        std::vector<std::pair<double, double>> araliklar;
        for (const auto& [o0, o1] : ortaklar) {
            if (_nokta_dogru_uzakligi(a, o0, o1) > tol || _nokta_dogru_uzakligi(b, o0, o1) > tol) continue;
            const double ux = (b.x - a.x) / L, uy = (b.y - a.y) / L;
            // Positions are fractions of the edge: on a 100 mm edge, a shared line from 40 to 100
            // mm gives 0.4 to 1, leaving 0 to 0.4 to cut.
            const double t0 = ((o0.x - a.x) * ux + (o0.y - a.y) * uy) / L;
            const double t1 = ((o1.x - a.x) * ux + (o1.y - a.y) * uy) / L;
            const double lo = std::max(0.0, std::min(t0, t1)), hi = std::min(1.0, std::max(t0, t1));
            if ((hi - lo) * L > 0.01) araliklar.emplace_back(lo, hi);
        }
        // The sweep below moves t only forward, so intervals must come by rising start;
        // overlapping ones then merge.
        std::sort(araliklar.begin(), araliklar.end());
        const auto nokta = [&](double s) { return Nokta{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s}; };
        double t = 0.0;
        for (const auto& [lo, hi] : araliklar) {
            if (lo > t + 1e-9) parcalar.push_back({nokta(t), nokta(lo), true});
            parcalar.push_back({nokta(std::max(t, lo)), nokta(hi), false});
            ortak_var = true;
            t = std::max(t, hi);
        }
        if (t < 0.999999999) parcalar.push_back({t == 0.0 ? a : nokta(t), b, true});
    }
    if (!ortak_var) {
        Nokta_listesi halka = kontur;
        halka.push_back(kontur[0]);
        return {halka};
    }
    const auto ilk = std::find_if(parcalar.begin(), parcalar.end(), [](const Parca& p) { return !p.kes; });
    // Begins the list just after a shared piece, so a path running through the contour's first
    // point is not split in two. ortak_var guarantees that such a piece exists.
    std::rotate(parcalar.begin(), ilk + 1, parcalar.end());

    std::vector<Nokta_listesi> yollar;
    Nokta_listesi simdiki;
    for (const Parca& p : parcalar) {
        if (p.kes) {
            if (simdiki.empty()) simdiki = {p.a, p.b};
            else simdiki.push_back(p.b);
        } else {
            if (simdiki.size() >= 2) yollar.push_back(std::move(simdiki));
            // A moved-from vector has no guaranteed content, so it is emptied before the next
            // path.
            simdiki.clear();
        }
    }
    if (simdiki.size() >= 2) yollar.push_back(std::move(simdiki));
    // Discards tiny leftovers, such as a sliver between two shared stretches that nearly meet.
    std::erase_if(yollar, [](const Nokta_listesi& y) { return cevre(y, false) <= 0.05; });
    return yollar;
}

}  // namespace velmorak::ortak_kenar
