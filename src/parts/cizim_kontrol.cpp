// The analysis record, and whether a contour crosses itself: a strictly
// convex outline cannot; others are swept along x (kenar_taramasi), then
// compared edge by edge along x and in a grid over the outline's box, and
// Clipper splits what those leave undecided.
#include "parts/cizim_kontrol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <span>

#include <clipper.hpp>

#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "parts/kenar_taramasi.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

// ------------------------------------------------------------------ record

Analiz::Analiz(std::shared_ptr<const Cizim> cizim_, Json ayarlar_)
    : cizim(std::move(cizim_)), ayarlar(std::move(ayarlar_)) {}

std::string Analiz::seviye() const {
    for (const auto& s : sorunlar)
        if (s.seviye == "hata") return "hata";
    for (const auto& s : sorunlar)
        if (s.seviye == "uyari") return "uyari";
    return "tamam";
}

std::shared_ptr<Parca_listesi> Analiz::parcalar(const std::optional<std::string>& cerceve) {
    // The rule given, else the settings' dis_cerceve ("Otomatik" when absent).
    auto kur = [this](const std::optional<std::string>& c) {
        std::string kural = "Otomatik";
        if (c && !c->empty()) {
            kural = *c;
        } else if (ayarlar.is_object() && ayarlar.contains("dis_cerceve")) {
            const Json& v = ayarlar["dis_cerceve"];
            kural = v.is_string() ? v.get<std::string>() : std::string();
        }
        return std::make_shared<Parca_listesi>(_parcalari_kur(*this, kural));
    };
    if (!cerceve) {
        std::call_once(_parca_kurulumu.bayrak, [&] {
            if (!_parcalar) _parcalar = kur(std::nullopt);
        });
        return _parcalar;
    }
    auto yeni = kur(cerceve);
    _parcalar = yeni;
    return yeni;
}

bool disli_mi(const std::optional<Kimlik_kumesi>& kume, const std::shared_ptr<const void>& giris) {
    return kume && kume->count(giris) > 0;
}

// ------------------------------------------------------- self-crossing

namespace {

// A strictly convex outline going once round: every turn of the integer
// path the same way (no straight or doubled point) and the edge directions
// going once round. Such an outline cannot cross itself.
bool kesin_disbukey(const ClipperLib::Path& yol) {
    const std::size_t n = yol.size();
    if (n < 3) return false;
    int yon = 0;
    int gecis = 0;  // edge directions passing between the lower and upper half-plane
    for (std::size_t i = 0; i < n; ++i) {
        const ClipperLib::IntPoint& a = yol[i];
        const ClipperLib::IntPoint& b = yol[(i + 1) % n];
        const ClipperLib::IntPoint& c = yol[(i + 2) % n];
        const __int128 ux = static_cast<__int128>(b.X) - a.X, uy = static_cast<__int128>(b.Y) - a.Y;
        const __int128 vx = static_cast<__int128>(c.X) - b.X, vy = static_cast<__int128>(c.Y) - b.Y;
        const __int128 capraz = ux * vy - uy * vx;
        const int y = capraz > 0 ? 1 : capraz < 0 ? -1 : 0;
        if (y == 0 || (yon != 0 && y != yon)) return false;
        yon = y;
        gecis += (uy < 0) != (vy < 0);
    }
    // Turning one way all along, the directions go round k times and pass
    // between the half-planes 2k times: once round is two passes.
    return gecis == 2;
}

using Tam = __int128;

// Is the crossing of edges i < j more than a speck? Edges lying along each
// other for less than the closing tolerance, or crossing so that the smaller
// loop they cut off holds less than a square of that side (an outline whose
// end runs a few microns past its start), are no crossing of the drawing:
// Clipper's split decides them, as it decides touching. `adim` counts the
// corners walked.
bool derin_kesisme(const ClipperLib::Path& yol, std::size_t i, std::size_t j, std::size_t& adim) {
    constexpr double tol = TEMEL_TOLERANS * 1000.0;  // in the outline's units of 0.001 mm
    const std::size_t n = yol.size();
    const auto &a = yol[i], &b = yol[(i + 1) % n], &c = yol[j], &d = yol[(j + 1) % n];
    const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
    const double dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
    const double ex = static_cast<double>(d.X) - static_cast<double>(c.X), ey = static_cast<double>(d.Y) - static_cast<double>(c.Y);
    const double payda = dx * ey - dy * ex;
    if (payda == 0) {
        // Along each other: the length they share.
        const double boy = std::hypot(dx, dy);
        if (!(boy > 0)) return false;
        auto t = [&](const ClipperLib::IntPoint& p) {
            return ((static_cast<double>(p.X) - ax) * dx + (static_cast<double>(p.Y) - ay) * dy) / boy;
        };
        const double u0 = std::max(0.0, std::min(t(c), t(d))), u1 = std::min(boy, std::max(t(c), t(d)));
        return u1 - u0 > tol;
    }
    const double s = ((static_cast<double>(c.X) - ax) * ey - (static_cast<double>(c.Y) - ay) * ex) / payda;
    const double px = ax + s * dx, py = ay + s * dy;
    // The smaller loop: the crossing point and the corners between the two
    // edges on the shorter way round.
    const bool ic = j - i <= n - (j - i);
    const std::size_t bas = ic ? i + 1 : j + 1, kac = ic ? j - i : n - (j - i);
    adim += kac;
    double alan = 0, qx = 0, qy = 0;  // relative to the crossing point
    for (std::size_t k = 0; k <= kac; ++k) {
        double rx = 0, ry = 0;
        if (k < kac) {
            const auto& v = yol[(bas + k) % n];
            rx = static_cast<double>(v.X) - px, ry = static_cast<double>(v.Y) - py;
        }
        alan += qx * ry - qy * rx;
        qx = rx, qy = ry;
    }
    return std::abs(alan) / 2 > tol * tol;
}

// The work the comparisons after the sweeps may take together (steps of
// the sweep along x, edges entered in the grid's cells, pairs passed, corners
// walked), per edge of the outline and on top: they only look for a crossing
// past the touch a sweep stopped at, and an outline of half a million edges
// is through them within about a second. An outline left unjudged says so.
constexpr std::size_t KARSILASTIRMA_KENAR_BASINA = 16;
constexpr std::size_t KARSILASTIRMA_USTUNE = 16'000'000;

// The same question by a sweep along x: edges in order of their left end,
// each compared with the edges still open there whose heights overlap its
// own. Rings, stars and combs of tens of thousands of edges keep a few
// hundred edges open at most. The first crossing ends it; gives up (none)
// once its steps, counted on `adim`, pass `siniri`.
std::optional<Temas> supurerek_temas(const ClipperLib::Path& yol, std::size_t& adim, std::size_t siniri) {
    const std::size_t n = yol.size();
    // Each edge with its ends, kept by value: the open ones are walked
    // for every edge.
    struct K {
        ClipperLib::cInt x0, x1, y0, y1;
        ClipperLib::IntPoint a, b;
        std::uint32_t i;
    };
    std::vector<K> k(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto &a = yol[i], &b = yol[(i + 1) % n];
        k[i] = {std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y), a, b,
                static_cast<std::uint32_t>(i)};
    }
    paralel_dongu::sirala(k, [](const K& a, const K& b) { return a.x0 < b.x0 || (a.x0 == b.x0 && a.i < b.i); });
    std::vector<K> acik;
    Temas en = Temas::yok;
    for (const K& e : k) {
        if ((e.i & 4095) == 0) iptal::denetle();
        std::erase_if(acik, [&](const K& a) { return a.x1 < e.x0; });
        adim += acik.size() + 1;
        if (adim > siniri) return std::nullopt;
        for (const K& a : acik)
            if (a.y1 >= e.y0 && a.y0 <= e.y1) {
                const bool once = a.i < e.i;
                const K &ki = once ? a : e, &kj = once ? e : a;
                const Temas t = kenar_temasi(ki.a, ki.b, kj.a, kj.b, komsu_mu(ki.i, kj.i, n));
                if (t == Temas::kesisme && derin_kesisme(yol, ki.i, kj.i, adim)) return t;
                if (t != Temas::yok) en = Temas::dokunma;
            }
        acik.push_back(e);
    }
    return en;
}

// The closed outline without the corners where it turns back along itself
// (a spike of no width, such as two corners rounded into one point with a
// corner between them): the same region, each edge left lying on one edge
// of the outline, whose number `ev` gives. Turning back, the outline goes
// a -> b -> c with c on the line from b back toward a; b goes, and a -> c
// lies on a -> b where c comes before a, else on b -> c. Corners in one
// place in a row are taken as one.
ClipperLib::Path donussuz(const ClipperLib::Path& yol, std::vector<std::uint32_t>& ev) {
    using P = ClipperLib::IntPoint;
    auto ayni = [](const P& a, const P& b) { return a.X == b.X && a.Y == b.Y; };
    auto boy2 = [](const P& a, const P& b) {
        const Tam dx = static_cast<Tam>(b.X) - a.X, dy = static_cast<Tam>(b.Y) - a.Y;
        return dx * dx + dy * dy;
    };
    // Each corner kept with the number of the outline's edge that the edge
    // leaving it lies on.
    struct Kose {
        P p;
        std::uint32_t ev;
    };
    std::deque<Kose> y;
    // b goes from between a and c: the edge a -> c lies on the edge that
    // leaves a or on the one that leaves b.
    auto birlestir = [&](const Kose& a, const Kose& b, const P& c) {
        return boy2(b.p, c) < boy2(b.p, a.p) ? a.ev : b.ev;
    };
    for (std::size_t k = 0; k < yol.size(); ++k) {
        const P& c = yol[k];
        while (y.size() >= 2 && geri_donuyor(y[y.size() - 2].p, y.back().p, c)) {
            const std::uint32_t e = birlestir(y[y.size() - 2], y.back(), c);
            y.pop_back();
            y.back().ev = e;
        }
        // Back where it was: one corner, left by the edge leaving c.
        if (!y.empty() && ayni(y.back().p, c))
            y.back().ev = static_cast<std::uint32_t>(k);
        else
            y.push_back({c, static_cast<std::uint32_t>(k)});
    }
    // Where the end meets the start.
    while (y.size() >= 3) {
        const std::size_t m = y.size();
        if (ayni(y[m - 1].p, y[0].p)) {
            y.pop_back();
        } else if (geri_donuyor(y[m - 2].p, y[m - 1].p, y[0].p)) {
            const std::uint32_t e = birlestir(y[m - 2], y[m - 1], y[0].p);
            y.pop_back();
            y.back().ev = e;
        } else if (geri_donuyor(y[m - 1].p, y[0].p, y[1].p)) {
            const std::uint32_t e = birlestir(y[m - 1], y[0], y[1].p);
            y.pop_front();
            y.back().ev = e;
        } else {
            break;
        }
    }
    ClipperLib::Path sonuc;
    sonuc.reserve(y.size());
    ev.clear();
    ev.reserve(y.size());
    for (const Kose& k : y) sonuc.push_back(k.p), ev.push_back(k.ev);
    return sonuc;
}

// The outline without repeated corners, the last not the first's repeat.
ClipperLib::Path tekrarsiz(const ClipperLib::Path& ham) {
    ClipperLib::Path yol;
    yol.reserve(ham.size());
    for (const auto& p : ham)
        if (yol.empty() || p.X != yol.back().X || p.Y != yol.back().Y) yol.push_back(p);
    while (yol.size() > 1 && yol.back().X == yol.front().X && yol.back().Y == yol.front().Y) yol.pop_back();
    return yol;
}

// Do edges e and f of the outline cross for sure?
bool derin_cift(const ClipperLib::Path& yol, std::size_t e, std::size_t f, std::size_t& is) {
    const std::size_t i = std::min(e, f), j = std::max(e, f);
    return i != j && kenar_temasi(yol, i, j) == Temas::kesisme && derin_kesisme(yol, i, j, is);
}

// What the sweeps along x tell of an outline crossing itself.
enum class Supurme_yargisi {
    degmiyor,  // no edges meet at all
    kesiyor,   // a crossing for sure
    dokunuyor, // edges only touch: Clipper's split decides
    bilinmez,  // the grid is asked
};

// The first meeting of a sweep: none at all, or a crossing for sure; past
// the touches, the first crossing of insides or stretch along another.
Supurme_yargisi supurmelerle(const ClipperLib::Path& yol, std::size_t& is) {
    const auto derin = [&](const Supurme& b) { return b.ilk && derin_cift(yol, b.ilk->i1, b.ilk->i2, is); };
    const Supurme b = kenarlar_bulusuyor({yol});
    if (!b.bulustu) return Supurme_yargisi::degmiyor;
    if (derin(b)) return Supurme_yargisi::kesiyor;
    const Supurme t = kenarlar_bulusuyor({yol}, true);
    if (!t.bulustu) return Supurme_yargisi::dokunuyor;
    if (derin(t)) return Supurme_yargisi::kesiyor;
    return Supurme_yargisi::bilinmez;
}

// Corners turning back stop both sweeps where their edges lie along each
// other. Without them the outline holds the same region and its edges lie
// on the outline's own: a crossing the sweeps find there is judged on
// those. True for a crossing so found.
bool donussuz_kesiyor(const ClipperLib::Path& yol, std::size_t& is) {
    std::vector<std::uint32_t> ev;
    const ClipperLib::Path d = donussuz(yol, ev);
    if (d.size() < 3 || d.size() >= yol.size()) return false;
    const auto derin = [&](const Supurme& b) { return b.ilk && derin_cift(yol, ev[b.ilk->i1], ev[b.ilk->i2], is); };
    const Supurme b = kenarlar_bulusuyor({d});
    return b.bulustu && (derin(b) || derin(kenarlar_bulusuyor({d}, true)));
}

// A grid over the outline's box: cells sized from the edges' own lengths
// (about sixteen cells of edge per edge, and no more cells than a few per
// edge), at most 4096 a side.
struct Kendi_izgarasi {
    double X0, Y0, boy, pay;
    std::size_t gx, gy;
    std::size_t hucre(double v, double bas, std::size_t g) const {
        const double k = std::floor((v - bas) / boy);
        return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(g - 1)));
    }
};
std::optional<Kendi_izgarasi> kendi_izgarasi(const ClipperLib::Path& yol) {
    const std::size_t n = yol.size();
    ClipperLib::cInt x0 = yol[0].X, y0 = yol[0].Y, x1 = x0, y1 = y0;
    for (const auto& p : yol) {
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    const double W = static_cast<double>(x1) - static_cast<double>(x0);
    const double H = static_cast<double>(y1) - static_cast<double>(y0);
    double uzunluk = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto &a = yol[i], &b = yol[(i + 1) % n];
        uzunluk += std::max(std::abs(static_cast<double>(b.X) - static_cast<double>(a.X)),
                            std::abs(static_cast<double>(b.Y) - static_cast<double>(a.Y)));
    }
    const double boy = std::max({uzunluk / (16.0 * static_cast<double>(n)),
                                 std::sqrt(W * H / (8.0 * static_cast<double>(n) + 4096.0)), W / 4096.0, H / 4096.0,
                                 1.0});
    if (!std::isfinite(boy)) return std::nullopt;
    const auto gx = static_cast<std::size_t>(std::min(4096.0, std::floor(W / boy) + 1));
    const auto gy = static_cast<std::size_t>(std::min(4096.0, std::floor(H / boy) + 1));
    return Kendi_izgarasi{static_cast<double>(x0), static_cast<double>(y0), boy, 2.0 + boy * 0.01, gx, gy};
}

// An edge listed in a cell.
struct Kendi_kaydi {
    std::uint32_t hucre, kenar;
};

// Each edge entered in the cells it passes, not in every cell of its box
// (a star of long thin spikes keeps a few edges a cell): along its longer
// axis an edge is walked cell by cell, and the stretch of the other axis it
// spans there, a margin wider each side, gives its cells across; two edges
// that meet share the cell of the meeting point. In the order of (cell,
// edge); none past the budget or the bound of records.
std::optional<std::vector<Kendi_kaydi>> kendi_hucreleri(const ClipperLib::Path& yol, const Kendi_izgarasi& z,
                                                        std::size_t& is, std::size_t siniri) {
    const std::size_t n = yol.size();
    std::vector<Kendi_kaydi> kayitlar;
    const std::size_t kayit_siniri = 64 * n + 4096;
    for (std::size_t i = 0; i < n; ++i) {
        if ((i & 4095) == 0) iptal::denetle();
        const auto& a = yol[i];
        const auto& b = yol[(i + 1) % n];
        const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
        const double bx = static_cast<double>(b.X), by = static_cast<double>(b.Y);
        const bool x_ekseni = std::abs(bx - ax) >= std::abs(by - ay);
        // u along the longer axis, v across; cells (u, v) are (x, y) or (y, x).
        const double ua = x_ekseni ? ax : ay, ub = x_ekseni ? bx : by;
        const double va = x_ekseni ? ay : ax, vb = x_ekseni ? by : bx;
        const double ubas = x_ekseni ? z.X0 : z.Y0, vbas = x_ekseni ? z.Y0 : z.X0;
        const std::size_t gu = x_ekseni ? z.gx : z.gy, gv = x_ekseni ? z.gy : z.gx;
        const double u_lo = std::min(ua, ub), u_hi = std::max(ua, ub);
        const std::size_t c0 = z.hucre(u_lo, ubas, gu), c1 = z.hucre(u_hi, ubas, gu);
        for (std::size_t c = c0; c <= c1; ++c) {
            const double s0 = std::max(u_lo, ubas + static_cast<double>(c) * z.boy);
            const double s1 = std::min(u_hi, ubas + static_cast<double>(c + 1) * z.boy);
            auto v_at = [&](double u) { return ub == ua ? va : va + (vb - va) * ((u - ua) / (ub - ua)); };
            double v_lo = std::min(v_at(s0), v_at(s1)), v_hi = std::max(v_at(s0), v_at(s1));
            if (c == c0 && c == c1) v_lo = std::min(va, vb), v_hi = std::max(va, vb);
            const std::size_t r0 = z.hucre(v_lo - z.pay, vbas, gv), r1 = z.hucre(v_hi + z.pay, vbas, gv);
            is += r1 - r0 + 1;
            if (is > siniri || kayitlar.size() + (r1 - r0 + 1) > kayit_siniri) return std::nullopt;
            for (std::size_t r = r0; r <= r1; ++r) {
                const std::size_t cx = x_ekseni ? c : r, cy = x_ekseni ? r : c;
                kayitlar.push_back({static_cast<std::uint32_t>(cy * z.gx + cx), static_cast<std::uint32_t>(i)});
            }
        }
    }
    // No edge enters a cell twice: the order is total, one sort's.
    paralel_dongu::sirala(kayitlar, [](const Kendi_kaydi& p, const Kendi_kaydi& q) {
        return p.hucre < q.hucre || (p.hucre == q.hucre && p.kenar < q.kenar);
    });
    return kayitlar;
}

// The edges of each cell compared: in a cell the edges in order of their
// lowest y, each compared only with those whose boxes overlap its own; a
// pair sharing several cells is compared in each of them, all within the
// budget. True for a crossing for sure, false where edges at most touch
// (dokunma set where they do), none past the budget.
std::optional<bool> hucrelerde_kesisen(const ClipperLib::Path& yol, const std::vector<Kendi_kaydi>& kayitlar,
                                       std::size_t& is, std::size_t siniri, Temas& en) {
    const std::size_t n = yol.size();
    struct Sirali {
        ClipperLib::cInt x0, x1, y0, y1;
        std::uint32_t i;
    };
    std::vector<Sirali> sira;
    for (std::size_t u = 0; u < kayitlar.size();) {
        std::size_t v = u;
        sira.clear();
        while (v < kayitlar.size() && kayitlar[v].hucre == kayitlar[u].hucre) {
            const std::uint32_t i = kayitlar[v].kenar;
            const auto &a = yol[i], &b = yol[(i + 1) % n];
            sira.push_back({std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y), i});
            ++v;
        }
        u = v;
        std::sort(sira.begin(), sira.end(), [](const Sirali& p, const Sirali& q) { return p.y0 < q.y0; });
        for (std::size_t p = 0; p < sira.size(); ++p)
            for (std::size_t q = p + 1; q < sira.size() && sira[q].y0 <= sira[p].y1; ++q) {
                if (++is > siniri) return std::nullopt;
                if ((is & 4095) == 0) iptal::denetle();
                if (sira[q].x0 > sira[p].x1 || sira[p].x0 > sira[q].x1) continue;
                std::size_t i = sira[p].i, j = sira[q].i;
                if (i > j) std::swap(i, j);
                const Temas t = kenar_temasi(yol, i, j);
                if (t == Temas::kesisme && derin_kesisme(yol, i, j, is)) return true;
                if (t != Temas::yok) en = Temas::dokunma;
            }
    }
    return false;
}

// A touch leaves the answer to Clipper's split.
std::optional<bool> temas_cevabi(Temas t) {
    if (t == Temas::dokunma) return std::nullopt;
    return t == Temas::kesisme;
}

// Does the closed integer outline cross itself: do the insides of two of
// its edges cross, or does a stretch of one lie along another (an outline
// going round twice)? True and false are sure answers; where edges only
// touch at points (an outline drawn through one of its own corners, a
// corner turning back) or the budgets run out the answer is none, and
// Clipper's split decides. A sweep along x answers most outlines; where it
// gives up, edges are binned in a grid over the outline's box, and only
// edges of one cell are compared; both within one budget, their work
// counted on `is`.
std::optional<bool> kendine_degiyor(const ClipperLib::Path& ham, std::size_t& is) {
    const ClipperLib::Path yol = tekrarsiz(ham);
    const std::size_t n = yol.size();
    if (n < 3) return std::nullopt;
    switch (supurmelerle(yol, is)) {
        case Supurme_yargisi::degmiyor: return false;
        case Supurme_yargisi::kesiyor: return true;
        case Supurme_yargisi::dokunuyor: return std::nullopt;
        case Supurme_yargisi::bilinmez: break;
    }
    if (donussuz_kesiyor(yol, is)) return true;
    const std::size_t siniri = is + KARSILASTIRMA_KENAR_BASINA * n + KARSILASTIRMA_USTUNE;
    if (const auto s = supurerek_temas(yol, is, siniri)) return temas_cevabi(*s);
    const std::optional<Kendi_izgarasi> z = kendi_izgarasi(yol);
    if (!z) return std::nullopt;
    const std::optional<std::vector<Kendi_kaydi>> kayitlar = kendi_hucreleri(yol, *z, is, siniri);
    if (!kayitlar) return std::nullopt;
    Temas en = Temas::yok;
    const std::optional<bool> kesen = hucrelerde_kesisen(yol, *kayitlar, is, siniri, en);
    if (!kesen) return std::nullopt;
    if (*kesen) return true;
    return temas_cevabi(en);
}

// Outlines Clipper may split where the edge tests give up: its split takes
// time quadratic in the points.
constexpr std::size_t AZAMI_BOLME_NOKTASI = 4096;

// Does the contour cross or meet itself? Points in units of 0.001 mm, cut
// toward zero. A strictly convex outline (a circle of a thousand chords)
// cannot; otherwise the edges are compared (kendine_degiyor), and only
// where that gives up does Clipper split an outline of up to
// AZAMI_BOLME_NOKTASI points: a self-intersecting one comes apart into
// several, turned any quarter turn. A longer one is not judged (none). The
// work of the comparisons is added to *is.
std::optional<bool> kendini_kesiyor(const Nokta_listesi& pts, std::size_t* is = nullptr) {
    std::size_t yerel = 0;
    std::size_t& is_ = is ? *is : yerel;
    try {
        const ClipperLib::Path yol = tamsayi_yolu(pts);
        if (kesin_disbukey(yol)) return false;
        if (const auto d = kendine_degiyor(yol, is_)) return *d;
        if (yol.size() > AZAMI_BOLME_NOKTASI) return std::nullopt;
        // Where edges only touch, Clipper's split of such a meeting follows
        // the way its sweep runs over the outline: the outline is split as
        // drawn and turned by each quarter turn (exact on whole units), and
        // crosses itself where any of them comes apart.
        ClipperLib::Path donuk = yol;
        for (int ceyrek = 0; ceyrek < 4; ++ceyrek) {
            ClipperLib::Paths sonuc;
            ClipperLib::SimplifyPolygon(donuk, sonuc);
            if (sonuc.size() > 1) return true;
            for (ClipperLib::IntPoint& q : donuk) q = ClipperLib::IntPoint(-q.Y, q.X);
        }
        return false;
    } catch (const Hata&) {
        throw DegerHatasi("Kontur koordinatları geçersiz ya da kesişim denetimi için çok büyük");
    } catch (const ClipperLib::clipperException&) {
        // Clipper refuses coordinates beyond about 4.6e15 mm.
        throw DegerHatasi("Kontur koordinatları geçersiz ya da kesişim denetimi için çok büyük");
    }
}

}  // namespace

std::optional<bool> _kendini_kesiyor(const Nokta_listesi& p, std::size_t* is) { return kendini_kesiyor(p, is); }

bool _kesin_disbukey(const Nokta_listesi& p) {
    try {
        return kesin_disbukey(tamsayi_yolu(p));
    } catch (const Hata&) {
        return false;  // coordinates the check cannot take
    }
}

}  // namespace velmorak
