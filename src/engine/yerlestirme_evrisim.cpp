// The no-fit region from the convolution of the two outlines.
//
// Walk both outlines counter-clockwise. Every vertex turns the direction of
// travel from its incoming to its outgoing edge: left at a convex vertex,
// right at a reflex one. Each vertex of A, paired with every edge of -B
// whose direction lies in that turn, gives the edge moved to the vertex;
// the same with the roles swapped. An edge met in a right turn is walked
// backwards. The pieces join into closed loops, and a point lies in
// A + (-B) exactly where the loops wind around it a positive number of
// times: the winding number there counts the pieces of A that B, placed
// with its reference point at that point, meets, and a piece of the
// overlap of two outlines without holes has no hole of its own. Clipper
// unites the loops by that rule, rounding their crossings to whole units
// as it does in every union, so the region is the one the union of the
// convex pieces' sums gives (to that rounding), without forming and
// uniting hundreds of sums. Two things are added to the bare rule: long
// loops are swept in vertical strips, and a hole the rounding closed where
// B does not fit is filled.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/yerlestirme.h"

namespace velmorak {

namespace {

__extension__ using Genis = __int128;

Genis capraz(const TamNokta& u, const TamNokta& v) { return Genis(u.X) * v.Y - Genis(u.Y) * v.X; }
Genis nokta(const TamNokta& u, const TamNokta& v) { return Genis(u.X) * v.X + Genis(u.Y) * v.Y; }
TamNokta fark(const TamNokta& a, const TamNokta& b) { return {a.X - b.X, a.Y - b.Y}; }

// The outline without repeated points and without vertices where the way
// goes straight on. A vertex where it turns back on itself (a spike of no
// width) has no turn direction: std::nullopt, and the caller takes the
// union of the convex sums.
std::optional<TamYol> temizle(const TamYol& giris) {
    TamYol y;
    y.reserve(giris.size());
    for (const TamNokta& p : giris)
        if (y.empty() || !(p == y.back())) y.push_back(p);
    while (y.size() > 1 && y.front() == y.back()) y.pop_back();
    bool sivri = false;
    _koseleri_ele(y, [&sivri](const TamNokta& u, const TamNokta& v) {
        if (capraz(u, v) != 0) return false;
        if (nokta(u, v) <= 0) sivri = true;
        return true;
    });
    if (sivri || y.size() < 3) return std::nullopt;
    return y;
}

// One outline's vertices with their turns.
struct Donusler {
    const TamYol& y;
    std::vector<TamNokta> kenar;  // kenar[i] = y[i + 1] - y[i]
    std::vector<int> yon;         // +1 left turn at y[i], -1 right turn
    Tam en_buyuk = 0;             // largest edge coordinate difference

    explicit Donusler(const TamYol& y_) : y(y_), kenar(y_.size()), yon(y_.size()) {
        const std::size_t n = y.size();
        for (std::size_t i = 0; i < n; ++i) {
            kenar[i] = fark(y[(i + 1) % n], y[i]);
            en_buyuk = std::max({en_buyuk, kenar[i].X < 0 ? -kenar[i].X : kenar[i].X,
                                 kenar[i].Y < 0 ? -kenar[i].Y : kenar[i].Y});
        }
        for (std::size_t i = 0; i < n; ++i) yon[i] = capraz(kenar[(i + n - 1) % n], kenar[i]) > 0 ? 1 : -1;
    }
    const TamNokta& giren(std::size_t i) const { return kenar[(i + kenar.size() - 1) % kenar.size()]; }
};

// Whether direction d lies in the turn at vertex i of t. Edges of the same
// direction in both outlines are read as if -B were turned a hair clockwise
// against A: for a vertex of A (a_tarafi) the outgoing direction belongs to
// a left turn and the incoming one to a right turn, for a vertex of -B the
// other way round. Every edge then lies in the turn of exactly the vertices
// it would in a general position, and the pieces still close into loops.
// T holds every product of two edge coordinates exactly.
template <class T>
bool donuste(const TamNokta& u, const TamNokta& v, int s, const TamNokta& d, bool a_tarafi) {
    const T c1 = T(u.X) * d.Y - T(u.Y) * d.X;
    const T c2 = T(d.X) * v.Y - T(d.Y) * v.X;
    if (s > 0 ? (c1 > 0 && c2 > 0) : (c1 < 0 && c2 < 0)) return true;
    if (a_tarafi == (s > 0)) return c2 == 0 && T(d.X) * v.X + T(d.Y) * v.Y > 0;
    return c1 == 0 && T(u.X) * d.X + T(u.Y) * d.Y > 0;
}

// A run of the convolution: edges of one outline that follow each other
// along it and all lie in the turn of one vertex of the other, moved to
// that vertex; its points are nokta[bas] ... nokta[bas + adet - 1].
struct Kosu {
    std::size_t bas, adet;
};

template <class T>
void kosulari_ekle(const Donusler& kose, const Donusler& kenar, bool a_tarafi, std::vector<TamNokta>& nokta,
                   std::vector<Kosu>& kosular) {
    const std::size_t n = kose.y.size(), m = kenar.y.size();
    std::vector<char> icinde(m);
    for (std::size_t i = 0; i < n; ++i) {
        const TamNokta& u = kose.giren(i);
        const TamNokta& v = kose.kenar[i];
        const int s = kose.yon[i];
        std::size_t bos = m;  // an edge out of the turn (there is one: a turn is less than half round)
        for (std::size_t j = 0; j < m; ++j) {
            icinde[j] = donuste<T>(u, v, s, kenar.kenar[j], a_tarafi);
            if (!icinde[j]) bos = j;
        }
        if (bos == m) continue;
        const TamNokta& p = kose.y[i];
        const std::size_t ilk_kosu = kosular.size();
        for (std::size_t k = 1; k <= m; ++k) {
            const std::size_t j = (bos + k) % m;
            if (!icinde[j]) continue;
            if (!icinde[(j + m - 1) % m]) {
                kosular.push_back({nokta.size(), 1});
                nokta.emplace_back(p.X + kenar.y[j].X, p.Y + kenar.y[j].Y);
            }
            const TamNokta& q = kenar.y[(j + 1) % m];
            nokta.emplace_back(p.X + q.X, p.Y + q.Y);
            ++kosular.back().adet;
        }
        // Edges met in a right turn are walked backwards.
        if (s < 0)
            for (std::size_t r = ilk_kosu; r < kosular.size(); ++r)
                std::reverse(nokta.begin() + static_cast<std::ptrdiff_t>(kosular[r].bas),
                             nokta.begin() + static_cast<std::ptrdiff_t>(kosular[r].bas + kosular[r].adet));
    }
}

bool once(const TamNokta& a, const TamNokta& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); }

// The runs joined end to start into closed loops; std::nullopt when some
// run's end has no run to go on with (no closed chain).
std::optional<TamYollar> donguler(const std::vector<TamNokta>& nokta, const std::vector<Kosu>& kosular) {
    const std::size_t n = kosular.size();
    auto bas = [&](std::size_t r) -> const TamNokta& { return nokta[kosular[r].bas]; };
    auto son = [&](std::size_t r) -> const TamNokta& { return nokta[kosular[r].bas + kosular[r].adet - 1]; };
    std::vector<std::size_t> sira(n);
    for (std::size_t i = 0; i < n; ++i) sira[i] = i;
    std::sort(sira.begin(), sira.end(), [&](std::size_t x, std::size_t y) { return once(bas(x), bas(y)); });
    std::vector<char> kullanildi(n, 0);
    // imlec[g]: the first run of the group starting at g in sira that may be free.
    std::vector<std::size_t> imlec(n);
    for (std::size_t i = 0; i < n; ++i) imlec[i] = i;
    auto sonraki = [&](const TamNokta& q) -> std::optional<std::size_t> {
        const auto it = std::lower_bound(sira.begin(), sira.end(), q,
                                         [&](std::size_t x, const TamNokta& k) { return once(bas(x), k); });
        const std::size_t g = static_cast<std::size_t>(it - sira.begin());
        if (g == n || !(bas(sira[g]) == q)) return std::nullopt;
        std::size_t& k = imlec[g];
        while (k < n && bas(sira[k]) == q && kullanildi[sira[k]]) ++k;
        if (k == n || !(bas(sira[k]) == q)) return std::nullopt;
        return sira[k];
    };
    TamYollar sonuc;
    for (std::size_t ilk = 0; ilk < n; ++ilk) {
        if (kullanildi[ilk]) continue;
        kullanildi[ilk] = 1;
        TamYol dongu(nokta.begin() + kosular[ilk].bas, nokta.begin() + kosular[ilk].bas + kosular[ilk].adet);
        const TamNokta basla = bas(ilk);
        TamNokta uc = son(ilk);
        dongu.pop_back();
        while (!(uc == basla)) {
            const auto r = sonraki(uc);
            if (!r) return std::nullopt;
            kullanildi[*r] = 1;
            const Kosu& c = kosular[*r];
            dongu.insert(dongu.end(), nokta.begin() + c.bas, nokta.begin() + c.bas + c.adet - 1);
            uc = son(*r);
        }
        if (dongu.size() >= 3) sonuc.push_back(std::move(dongu));
    }
    return sonuc;
}

// Rounding the loops' crossings to units can close a sliver of the region
// into a hole of its own where B does not fit (a thin triangle beside a
// pocket's mouth). A hole stays only where B, placed at a point inside it,
// overlaps A by less than one square unit; the others are filled.
TamYollar gercek_delikler(TamYollar yollar, const Sekil& A, const Sekil& B) {
    const TamYollar a_yollar{A.dis};
    TamYollar kalan;
    kalan.reserve(yollar.size());
    bool dolduruldu = false;
    for (TamYol& y : yollar) {
        if (ClipperLib::Orientation(y)) {
            kalan.push_back(std::move(y));
            continue;
        }
        const TamNokta p = _poligon_ic_noktasi(y);
        TamYol b_orada;
        b_orada.reserve(B.dis.size());
        for (const TamNokta& q : B.dis) b_orada.emplace_back(q.X + p.X, q.Y + p.Y);
        if (_kesisim_alani(a_yollar, {b_orada}) < 1.0)
            kalan.push_back(std::move(y));
        else
            dolduruldu = true;
    }
    return dolduruldu ? _birlesim(kalan) : kalan;
}

// Where the segment p-q crosses the vertical line at x, its y rounded to
// the nearest unit; the same point whichever way the segment runs.
TamNokta dikeyde(const TamNokta& p, const TamNokta& q, Tam x) {
    const bool sira = p.X < q.X || (p.X == q.X && p.Y < q.Y);
    const TamNokta& a = sira ? p : q;
    const TamNokta& b = sira ? q : p;
    const Genis pay = 2 * Genis(b.Y - a.Y) * (x - a.X) + Genis(b.X - a.X);
    const Genis payda = 2 * Genis(b.X - a.X);
    Genis bolum = pay / payda;
    if ((pay % payda != 0) && ((pay < 0) != (payda < 0))) --bolum;
    return {x, a.Y + static_cast<Tam>(bolum)};
}

// The loop cut to one side of the vertical line at x (x >= sinir when
// sag, else x <= sinir). What lies beyond is replaced by a way along the
// line, so every point on the kept side is wound around as often as
// before.
TamYol yarim_duzlem(const TamYol& y, Tam sinir, bool sag) {
    auto icerde = [&](const TamNokta& p) { return sag ? p.X >= sinir : p.X <= sinir; };
    TamYol sonuc;
    sonuc.reserve(y.size() + 4);
    const std::size_t n = y.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TamNokta& p = y[(i + n - 1) % n];
        const TamNokta& q = y[i];
        const bool pi = icerde(p), qi = icerde(q);
        if (qi) {
            if (!pi) sonuc.push_back(dikeyde(p, q, sinir));
            sonuc.push_back(q);
        } else if (pi) {
            sonuc.push_back(dikeyde(p, q, sinir));
        }
    }
    return sonuc;
}

constexpr std::size_t EN_COK_SERIT = 64;

bool tek_birlesim(const TamYollar& yollar, TamYollar& sonuc) {
    sonuc.clear();
    ClipperLib::Clipper c;
    if (!c.AddPaths(yollar, ClipperLib::ptSubject, true)) return true;  // nothing with area
    return c.Execute(ClipperLib::ctUnion, sonuc, ClipperLib::pftPositive, ClipperLib::pftPositive);
}

// The part of the plane the loops wind around a positive number of times.
// Clipper sweeps the plane bottom to top and at every step walks all the
// edges the sweep line meets; loops with thousands of points make that
// walk long. Cut into vertical strips of about serit_noktasi points each
// (the loops closed along the cut lines, so every point inside a strip is
// wound around as before), each strip is swept with a short walk, and the
// strips' regions, which only touch along the cut lines, are united.
bool pozitif_birlesim(const TamYollar& donguler, std::size_t serit_noktasi, const std::function<bool()>* iptal,
                      TamYollar& sonuc) {
    std::size_t toplam = 0;
    for (const TamYol& y : donguler) toplam += y.size();
    // A loop across the whole region is cut once per strip: at most
    // EN_COK_SERIT strips keep that work a small multiple of the loops.
    const std::size_t k = std::min(toplam / std::max<std::size_t>(serit_noktasi, 1), EN_COK_SERIT);
    if (k < 2) return tek_birlesim(donguler, sonuc);
    // Cut lines at quantiles of the points' x, so the strips hold alike.
    std::vector<Tam> xs;
    xs.reserve(toplam);
    for (const TamYol& y : donguler)
        for (const TamNokta& p : y) xs.push_back(p.X);
    const auto [en_az, en_cok] = std::minmax_element(xs.begin(), xs.end());
    const Tam x_en_az = *en_az, x_en_cok = *en_cok;
    std::vector<Tam> sinirlar;
    for (std::size_t i = 1, onceki = 0; i < k; ++i) {
        const std::size_t sira = i * toplam / k;
        std::nth_element(xs.begin() + static_cast<std::ptrdiff_t>(onceki), xs.begin() + static_cast<std::ptrdiff_t>(sira), xs.end());
        onceki = sira;
        const Tam x = xs[sira];
        if (x > x_en_az && x < x_en_cok && (sinirlar.empty() || x > sinirlar.back())) sinirlar.push_back(x);
    }
    if (sinirlar.empty()) return tek_birlesim(donguler, sonuc);
    struct Kutu {
        Tam x0, x1;
    };
    std::vector<Kutu> kutular;
    kutular.reserve(donguler.size());
    for (const TamYol& y : donguler) {
        Kutu b{y[0].X, y[0].X};
        for (const TamNokta& p : y) {
            b.x0 = std::min(b.x0, p.X);
            b.x1 = std::max(b.x1, p.X);
        }
        kutular.push_back(b);
    }
    TamYollar parcalar, serit, bolge;
    for (std::size_t s = 0; s <= sinirlar.size(); ++s) {
        if (iptal && *iptal && (*iptal)()) throw Kesinti();
        const bool sol_var = s > 0, sag_var = s < sinirlar.size();
        const Tam sol = sol_var ? sinirlar[s - 1] : 0, sag = sag_var ? sinirlar[s] : 0;
        serit.clear();
        for (std::size_t i = 0; i < donguler.size(); ++i) {
            const Kutu& b = kutular[i];
            if ((sol_var && b.x1 <= sol) || (sag_var && b.x0 >= sag)) continue;
            if ((!sol_var || b.x0 >= sol) && (!sag_var || b.x1 <= sag)) {
                serit.push_back(donguler[i]);
                continue;
            }
            TamYol y = sol_var && b.x0 < sol ? yarim_duzlem(donguler[i], sol, true) : donguler[i];
            if (sag_var && b.x1 > sag) y = yarim_duzlem(y, sag, false);
            if (y.size() >= 3) serit.push_back(std::move(y));
        }
        if (!tek_birlesim(serit, bolge)) return false;
        for (TamYol& y : bolge) parcalar.push_back(std::move(y));
    }
    sonuc.clear();
    if (parcalar.empty()) return true;
    ClipperLib::Clipper c;
    if (!c.AddPaths(parcalar, ClipperLib::ptSubject, true)) return true;
    return c.Execute(ClipperLib::ctUnion, sonuc, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
}

}  // namespace

std::optional<TamYollar> NfpOnbellek::_nfp_evrisim(const Sekil& A, const Sekil& B, std::size_t serit_noktasi,
                                                  const std::function<bool()>* iptal) {
    const std::optional<TamYol> a = temizle(A.dis);
    const std::optional<TamYol> b = temizle(B.negatif);
    if (!a || !b || _alan(*a) <= 0 || _alan(*b) <= 0) return std::nullopt;
    const Donusler ta(*a), tb(*b);
    std::vector<TamNokta> nokta;
    std::vector<Kosu> kosular;
    nokta.reserve(4 * (a->size() + b->size()));
    // Edge coordinates below 2^31 keep every product inside 64 bits.
    if (std::max(ta.en_buyuk, tb.en_buyuk) < (Tam{1} << 31)) {
        kosulari_ekle<std::int64_t>(ta, tb, true, nokta, kosular);
        kosulari_ekle<std::int64_t>(tb, ta, false, nokta, kosular);
    } else {
        kosulari_ekle<Genis>(ta, tb, true, nokta, kosular);
        kosulari_ekle<Genis>(tb, ta, false, nokta, kosular);
    }
    std::optional<TamYollar> d = donguler(nokta, kosular);
    if (!d || d->empty()) return std::nullopt;
    try {
        TamYollar sonuc;
        if (!pozitif_birlesim(*d, serit_noktasi, iptal, sonuc)) return std::nullopt;
        if (sonuc.empty()) return std::nullopt;
        return gercek_delikler(_sivrisiz(std::move(sonuc)), A, B);
    } catch (const ClipperLib::clipperException&) {
        return std::nullopt;
    }
}

}  // namespace velmorak
