// The drawing check in two stages (preparation and repairs; open chains,
// decisions and line layers), the analysis record and the one-call reading
// of a drawing file into parts.
#include "parts/cizim_kontrol.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <numbers>
#include <set>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <clipper.hpp>

#include "core/buyuk_bellek.h"
#include "core/dil.h"
#include "core/iptal.h"
#include "core/numbers.h"
#include "core/paralel_dongu.h"
#include "core/text.h"
#include "parts/cizim_oku.h"
#include "parts/birlesim_alani.h"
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

// ------------------------------------------------------------- helpers

namespace {

std::string bicim(const char* kalip, double v) {
    char b[64];
    std::snprintf(b, sizeof b, kalip, v);
    return b;
}

// %g: at most six significant digits, no trailing zeros.
std::string G(double v) { return bicim("%g", v); }
std::string F2(double v) { return bicim("%.2f", v); }
std::string F3(double v) { return bicim("%.3f", v); }

double uc_mesafesi(const Nokta_listesi& p) {
    return std::hypot(p.back().x - p.front().x, p.back().y - p.front().y);
}

bool acik_mi(const Json& a, const char* anahtar) {
    auto it = a.find(anahtar);
    return it != a.end() && truthy(*it);
}

double sayi_ayar(const Json& a, const char* anahtar, double varsayilan) {
    auto it = a.find(anahtar);
    if (it == a.end()) return varsayilan;
    if (auto v = as_number(*it)) return *v;
    throw DegerHatasi(std::string("Ayar sayı olmalı: ") + anahtar);
}

std::string metin_ayar(const Json& a, const char* anahtar, const std::string& varsayilan) {
    auto it = a.find(anahtar);
    if (it == a.end()) return varsayilan;
    return it->is_string() ? it->get<std::string>() : std::string();
}

// The caller's settings as a map: an object, a list of [key, value] pairs,
// or nothing.
Json ayar_sozlugu(const Json& ayarlar) {
    if (ayarlar.is_null()) return Json::object();
    if (ayarlar.is_object()) return ayarlar;
    if (ayarlar.is_array()) {
        Json s = Json::object();
        for (const Json& c : ayarlar) {
            if (!c.is_array() || c.size() != 2 || !c[0].is_string())
                throw DegerHatasi("Analiz ayarları anahtar ve değer çiftleri olmalı");
            s[c[0].get<std::string>()] = c[1];
        }
        return s;
    }
    throw DegerHatasi("Analiz ayarları sözlük olmalı");
}

void kutu_boyu(const Nokta_listesi& p, double& w, double& h) {
    const Cizim_kutusu b = kutu(p);
    w = b[2] - b[0];
    h = b[3] - b[1];
}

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

// Do the insides of segments ab and cd cross, or does a stretch of one lie
// along the other (more than a point shared on one line)?
bool kesiyor(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
             const ClipperLib::IntPoint& d) {
    const int d1 = yonelim(c, d, a), d2 = yonelim(c, d, b), d3 = yonelim(a, b, c), d4 = yonelim(a, b, d);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 != 0 || d2 != 0 || d3 != 0 || d4 != 0) return false;
    const Tam dx = static_cast<Tam>(b.X) - a.X, dy = static_cast<Tam>(b.Y) - a.Y;
    const bool x = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const auto u0 = x ? std::min(a.X, b.X) : std::min(a.Y, b.Y), u1 = x ? std::max(a.X, b.X) : std::max(a.Y, b.Y);
    const auto v0 = x ? std::min(c.X, d.X) : std::min(c.Y, d.Y), v1 = x ? std::max(c.X, d.X) : std::max(c.Y, d.Y);
    return std::min(u1, v1) > std::max(u0, v0);
}

// How edges i < j of the closed outline meet: not at all (but at the corner
// neighbours share); at a point only (a corner on another edge, or a corner
// turning back along its edge); or crossing, which is a crossing of their
// insides or a stretch of one lying along the other.
enum class Temas { yok, dokunma, kesisme };

// Does the outline going a -> b -> c turn back along itself at b?
bool geri_donuyor(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c) {
    return yonelim(a, b, c) == 0 &&
           (static_cast<Tam>(b.X) - a.X) * (static_cast<Tam>(c.X) - b.X) +
                   (static_cast<Tam>(b.Y) - a.Y) * (static_cast<Tam>(c.Y) - b.Y) <
               0;
}

// Edges i < j, ab from corner i and cd from corner j: whether j follows i
// round the outline (sonraki), or i follows j (onceki), or neither.
enum class Komsu { degil, sonraki, onceki };

Temas kenar_temasi(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
                   const ClipperLib::IntPoint& d, Komsu komsu) {
    if (komsu != Komsu::degil) {
        // Neighbours share a corner; they meet elsewhere only when the
        // outline turns back along itself there.
        const bool sonra = komsu == Komsu::sonraki;
        const auto& ortak = sonra ? b : a;
        const auto& p = sonra ? a : b;
        const auto& q = sonra ? d : c;
        return geri_donuyor(p, ortak, q) ? Temas::dokunma : Temas::yok;
    }
    const int d1 = yonelim(c, d, a), d2 = yonelim(c, d, b), d3 = yonelim(a, b, c), d4 = yonelim(a, b, d);
    if (d1 * d2 < 0 && d3 * d4 < 0) return Temas::kesisme;
    if (d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0) {
        // On one line: do they share more than a point?
        const Tam dx = static_cast<Tam>(b.X) - a.X, dy = static_cast<Tam>(b.Y) - a.Y;
        const bool x = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const auto u0 = x ? std::min(a.X, b.X) : std::min(a.Y, b.Y), u1 = x ? std::max(a.X, b.X) : std::max(a.Y, b.Y);
        const auto v0 = x ? std::min(c.X, d.X) : std::min(c.Y, d.Y), v1 = x ? std::max(c.X, d.X) : std::max(c.Y, d.Y);
        if (std::min(u1, v1) > std::max(u0, v0)) return Temas::kesisme;
    }
    // degiyor(a, b, c, d) on the same four sides: past a crossing of the
    // insides, a corner on the other edge.
    const bool degen = (d1 == 0 && aralikta(c, d, a)) || (d2 == 0 && aralikta(c, d, b)) ||
                       (d3 == 0 && aralikta(a, b, c)) || (d4 == 0 && aralikta(a, b, d));
    return degen ? Temas::dokunma : Temas::yok;
}

Komsu komsu_mu(std::size_t i, std::size_t j, std::size_t n) {
    return j == i + 1 ? Komsu::sonraki : i == 0 && j == n - 1 ? Komsu::onceki : Komsu::degil;
}

Temas kenar_temasi(std::span<const ClipperLib::IntPoint> yol, std::size_t i, std::size_t j) {
    const std::size_t n = yol.size();
    return kenar_temasi(yol[i], yol[i + 1 == n ? 0 : i + 1], yol[j], yol[j + 1 == n ? 0 : j + 1], komsu_mu(i, j, n));
}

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

// Does any edge of the closed integer outlines meet another one, beyond
// the corner two neighbours of one outline share? False is a sure answer
// for any size and shape, in time of n log n: a sweep along x (points in
// the order of x, then y) keeps the edges it stands on in the order of
// their heights, and compares each edge only with its neighbours in that
// order when it comes in, and its two neighbours with each other when it
// goes. Before the first meeting the order holds, and the leftmost meeting
// is between neighbours (a corner passed twice is a meeting found first).
// True only says that two edges meet somewhere: whether they cross is for
// the tests that compare them. Outlines of fewer than three corners, or
// with a corner repeated in a row, count as meeting.
//
// Passing touches (`dokunma_gecer`), the sweep goes on where edges only
// touch (a corner on another edge, corners in one place, an outline passing
// through a corner): the order of the edges holds there too, and it stops
// only where two edges' insides cross or one lies along another (or the
// order cannot be told); false then says for sure that no two edges meet
// so, and the pair it stops at is the leftmost such meeting.
//
// The whole sweep, one corner after another, is made for at most this many
// edges (eight million); past them the sweep in stretches below answers:
// no two edges meet at all, or the first meeting of the leftmost stretch
// that meets. Where it cannot (a stretch would begin on too many edges),
// the edges count as meeting, and the tests after judge them within their
// budgets.
std::atomic<std::size_t> supurme_siniri{8'000'000};
std::size_t azami_supurme_kenari() { return supurme_siniri.load(std::memory_order_relaxed); }

}  // namespace

_Supurme_siniri::_Supurme_siniri(std::size_t kenar) : onceki_(supurme_siniri.exchange(kenar)) {}
_Supurme_siniri::~_Supurme_siniri() { supurme_siniri = onceki_; }

namespace {

// Two edges the sweep found meeting, each as (outline, edge from corner i
// to corner i + 1).
struct Bulusma {
    std::uint32_t k1, i1, k2, i2;
    Nokta yer;  // mm: where they cross, else the later one's left end
};
// The key of a pair of outlines, whichever comes first.
std::uint64_t cift_anahtari(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}
struct Supurme {
    bool bulustu = false;
    std::optional<Bulusma> ilk;  // the first meeting, when it is of two edges
    // Judging corners (`koseleri_tart`): two outlines crossing where a
    // corner of one lies on the other, before the sweep ended; one meeting
    // for each pair of outlines, in sweep order.
    std::vector<Bulusma> koseden;
    // A stretch of the sweep (below) that ended where the whole sweep ends
    // but cannot tell what the whole sweep finds there: met in a comparison
    // of the order (which edges a search compares depends on the tree), on
    // the status it began on, or past the bound of pairs it gathered alone.
    bool belirsiz = false;
};

// At most this many pairs of outlines crossing at corners are gathered; at
// the next the sweep ends as at a meeting it cannot judge.
constexpr std::size_t AZAMI_KOSE_KESISMESI = 4096;
// Outlines passing one point a corner sweep judges: past this many the
// point is a meeting it cannot judge.
constexpr std::size_t AZAMI_NOKTADA_GECIS = 64;

Supurme kenarlar_bulusuyor(const std::vector<std::span<const ClipperLib::IntPoint>>& yollar, bool dokunma_gecer = false,
                           bool koseleri_tart = false) {
    const Supurme var{true, {}, {}};
    using P = ClipperLib::IntPoint;
    auto once = [](const P& a, const P& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); };
    auto ayni = [](const P& a, const P& b) { return a.X == b.X && a.Y == b.Y; };
    std::size_t toplam = 0;
    for (const auto& y : yollar) toplam += y.size();
    // Edge numbers take 31 bits: the corners' top bit says which way an
    // edge goes (below).
    if (toplam >= (std::size_t{1} << 31) || (dokunma_gecer && toplam > azami_supurme_kenari())) return var;
    // Edges are numbered outline by outline, edge i of an outline going
    // from its corner i to corner i + 1, and their ends read from the
    // outlines' corners: the sweep keeps some 32 bytes an edge besides them
    // (its status aside), and 24 more while it sorts.
    std::vector<std::uint32_t> ilk_kenar(yollar.size() + 1, 0);
    std::vector<const P*> kose_dizisi(yollar.size());
    for (std::size_t k = 0; k < yollar.size(); ++k) {
        const std::span<const P> y = yollar[k];
        if (y.size() < 3) return var;
        for (std::size_t i = 0; i < y.size(); ++i)
            if (ayni(y[i], y[i + 1 == y.size() ? 0 : i + 1])) return var;
        ilk_kenar[k + 1] = ilk_kenar[k] + static_cast<std::uint32_t>(y.size());
        kose_dizisi[k] = y.data();
    }
    struct Kenar {
        P sol, sag;
        std::uint32_t k, i;
    };
    // Edge e of outline k.
    auto kenar_k = [&](std::uint32_t e, std::uint32_t k) {
        const std::uint32_t i = e - ilk_kenar[k];
        const P* y = kose_dizisi[k];
        const P& a = y[i];
        const P& b = y[e + 1 == ilk_kenar[k + 1] ? 0 : i + 1];
        return once(a, b) ? Kenar{a, b, k, i} : Kenar{b, a, k, i};
    };
    auto kenar = [&](std::uint32_t e) {
        const auto k = std::upper_bound(ilk_kenar.begin(), ilk_kenar.end(), e) - ilk_kenar.begin() - 1;
        return kenar_k(e, static_cast<std::uint32_t>(k));
    };
    // The corners in sweep order: every event is at one. Corner i of an
    // outline starts its edge i and ends the edge before; each corner holds
    // its outline, and GELIR set on the edge it starts (on the outline's
    // number: on the edge it ends) where that edge comes in there (the
    // corner is its left end). Sorted in runs side by side, the runs then
    // merged: the order is total, the same as one sort's.
    constexpr std::uint32_t GELIR = std::uint32_t{1} << 31;
    struct Kose {
        P p;
        std::uint32_t e;  // the edge it starts
        std::uint32_t k;  // its outline
    };
    // The edge a corner ends.
    auto biten = [&](const Kose& c) {
        const std::uint32_t e = c.e & ~GELIR, k = c.k & ~GELIR;
        return e == ilk_kenar[k] ? ilk_kenar[k + 1] - 1 : e - 1;
    };
    if (yollar.size() >= GELIR) return var;
    auto kose_once = [](const Kose& a, const Kose& b) {
        if (a.p.X != b.p.X) return a.p.X < b.p.X;
        if (a.p.Y != b.p.Y) return a.p.Y < b.p.Y;
        return (a.e & ~GELIR) < (b.e & ~GELIR);
    };
    // Corner i of outline k.
    auto kose_k = [&](std::uint32_t k, std::uint32_t i) {
        const std::span<const P> y = yollar[k];
        const std::uint32_t ilk = ilk_kenar[k], n = ilk_kenar[k + 1] - ilk;
        const P& p = y[i];
        return Kose{p, (ilk + i) | (once(p, y[i + 1 == n ? 0 : i + 1]) ? GELIR : 0),
                    k | (once(p, y[i == 0 ? n - 1 : i - 1]) ? GELIR : 0)};
    };
    // The corners' storage is left unwritten until the threads fill it:
    // its pages are first touched side by side.
    const Buyuk_dizi<Kose> kose_bellegi = buyuk_dizi<Kose>(toplam);
    const std::span<Kose> koseler(kose_bellegi.get(), toplam);
    {
        std::size_t parca = 1;
        while (parca < paralel_dongu::is_parcacigi_sayisi() && koseler.size() / (2 * parca) >= 65'536) parca *= 2;
        if (parca == 1) {
            for (std::uint32_t k = 0; k < yollar.size(); ++k) {
                iptal::denetle();
                for (std::uint32_t i = 0; i < ilk_kenar[k + 1] - ilk_kenar[k]; ++i) koseler[ilk_kenar[k] + i] = kose_k(k, i);
            }
            std::sort(koseler.begin(), koseler.end(), kose_once);
        } else {
            // Many corners: each goes straight to its share of the order,
            // between bounds taken from corners spread over the outlines,
            // and the shares are sorted side by side. The order is total,
            // the same as one sort's. A few shares a thread, dealt as they
            // end theirs.
            const std::size_t pay_sayisi = 4 * parca;
            auto kose_no = [&](std::size_t e) {
                const auto k = static_cast<std::uint32_t>(std::upper_bound(ilk_kenar.begin(), ilk_kenar.end(), e) -
                                                          ilk_kenar.begin() - 1);
                return kose_k(k, static_cast<std::uint32_t>(e - ilk_kenar[k]));
            };
            std::vector<Kose> ornek;
            const std::size_t ornek_sayisi = 256 * pay_sayisi;
            for (std::size_t s = 0; s < ornek_sayisi; ++s) ornek.push_back(kose_no(toplam * (2 * s + 1) / (2 * ornek_sayisi)));
            std::sort(ornek.begin(), ornek.end(), kose_once);
            std::vector<Kose> sinir;  // share j holds the corners from sinir[j - 1] on, before sinir[j]
            for (std::size_t j = 1; j < pay_sayisi; ++j) sinir.push_back(ornek[ornek_sayisi * j / pay_sayisi]);
            auto pay = [&](const Kose& c) {
                return static_cast<std::size_t>(std::upper_bound(sinir.begin(), sinir.end(), c, kose_once) - sinir.begin());
            };
            // Runs of edges side by side count their corners of each share,
            // then place them.
            const std::size_t kosu = 4 * pay_sayisi;
            std::vector<std::size_t> kosu_pay(kosu * pay_sayisi, 0);
            auto kosu_gez = [&](std::size_t r, auto&& her) {
                const std::size_t e0 = toplam * r / kosu, e1 = toplam * (r + 1) / kosu;
                auto k = static_cast<std::uint32_t>(std::upper_bound(ilk_kenar.begin(), ilk_kenar.end(), e0) -
                                                    ilk_kenar.begin() - 1);
                for (std::size_t e = e0; e < e1; ++e) {
                    while (e >= ilk_kenar[k + 1]) ++k;
                    const Kose c = kose_k(k, static_cast<std::uint32_t>(e - ilk_kenar[k]));
                    her(c, pay(c));
                }
            };
            paralel_dongu::her_biri(kosu, [&](std::size_t r) {
                kosu_gez(r, [&](const Kose&, std::size_t j) { ++kosu_pay[r * pay_sayisi + j]; });
            }, toplam);
            const std::vector<std::size_t> pay_bas = paralel_dongu::paylarin_yerleri(kosu_pay, kosu, pay_sayisi);
            paralel_dongu::her_biri(kosu, [&](std::size_t r) {
                kosu_gez(r, [&](const Kose& c, std::size_t j) { koseler[kosu_pay[r * pay_sayisi + j]++] = c; });
            }, toplam);
            iptal::denetle();
            paralel_dongu::her_biri(pay_sayisi, [&](std::size_t j) {
                std::sort(koseler.begin() + static_cast<std::ptrdiff_t>(pay_bas[j]),
                          koseler.begin() + static_cast<std::ptrdiff_t>(pay_bas[j + 1]), kose_once);
            }, 24 * koseler.size());
        }
    }
    iptal::denetle();
    if (!dokunma_gecer)
        for (std::size_t i = 1; i < koseler.size(); ++i)
            if (ayni(koseler[i].p, koseler[i - 1].p)) return var;  // a corner passed twice
    // The status: the edges the sweep stands on, in the order of their
    // heights, each with its ends beside it.
    struct Durum {
        // An edge going on from the one before it along its outline takes
        // that one's place (below), when the order says it is its place.
        mutable P sol, sag;
        mutable std::uint32_t e, k, i;
    };
    // Edge a below edge b, both standing on the sweep: judged at the later
    // left end of the two. A left end on the other edge, or two edges along
    // one line, is a meeting (the order is then made up, and the sweep ends).
    struct Alt {
        bool* bulustu;
        std::optional<std::pair<std::uint32_t, std::uint32_t>>* cift;
        bool dokunma_gecer;
        bool operator()(const Durum& a, const Durum& b) const {
            if (a.e == b.e) return false;
            auto ayni = [](const P& u, const P& v) { return u.X == v.X && u.Y == v.Y; };
            const bool a_sonra = !(a.sol.X < b.sol.X || (a.sol.X == b.sol.X && a.sol.Y < b.sol.Y));
            const Durum& yeni = a_sonra ? a : b;
            const Durum& eski = a_sonra ? b : a;
            int o = 0;
            if (!ayni(yeni.sol, eski.sol)) {
                o = yonelim(eski.sol, eski.sag, yeni.sol);
                if (o == 0 && !*bulustu && !dokunma_gecer) *bulustu = true, *cift = {eski.e, yeni.e};
            }
            if (o == 0) o = yonelim(eski.sol, eski.sag, yeni.sag);
            if (o == 0) {
                if (!*bulustu) *bulustu = true, *cift = {eski.e, yeni.e};
                return a.e < b.e;
            }
            // o > 0: the newer edge lies above the older.
            return a_sonra ? o < 0 : o > 0;
        }
    };
    using Kume = std::set<Durum, Alt>;
    using Yer = Kume::iterator;
    // Each edge's place in the status, set when it comes in (and read only
    // after): left unwritten until then.
    const Buyuk_dizi<Yer> yer_bellegi = buyuk_dizi<Yer>(toplam);
    const std::span<Yer> yer(yer_bellegi.get(), toplam);
    auto durumda = [&](std::uint32_t e, std::uint32_t kontur) {
        const Kenar k = kenar_k(e, kontur);
        return Durum{k.sol, k.sag, e, k.k, k.i};
    };
    // A stretch of the sweep's corners, from `bas` to `son`, taken from the
    // status the sweep would stand on there: the edges `ilkler` (edge,
    // outline), those whose left ends lie before its first x.
    struct Dilim {
        std::size_t bas = 0, son = 0;
        ClipperLib::cInt x = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ilkler;
    };
    std::atomic<bool> dilim_buldu{false};
    // Only the leftmost stretch that meets anything is taken (below): a
    // stretch that meets ends those to its right, and those to its left go
    // on to their ends.
    std::atomic<std::size_t> bulan_bas{std::numeric_limits<std::size_t>::max()};
    auto kesilir = [&](const Dilim& d) { return bulan_bas.load(std::memory_order_relaxed) < d.bas; };
    // The sweep over corners [g_bas, g_son): over all of them from an empty
    // status, or over a stretch (`dilim`), which ends at its first meeting
    // or, given `kesildi`, when another stretch has found one (and says so
    // there).
    auto supur = [&](std::size_t g_bas, std::size_t g_son, const Dilim* dilim, bool* kesildi = nullptr) -> Supurme {
        bool bulustu = false;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> cift;
        auto degiyor_mu = [&](const Durum& x, const Durum& z) {
            if (x.k == z.k) {
                const Temas t = kenar_temasi(yollar[x.k], std::min(x.i, z.i), std::max(x.i, z.i));
                return dokunma_gecer ? t == Temas::kesisme : t != Temas::yok;
            }
            // Edges of boxes apart share no point (most neighbours in the
            // status: rings side by side).
            if (x.sag.X < z.sol.X || z.sag.X < x.sol.X || std::max(x.sol.Y, x.sag.Y) < std::min(z.sol.Y, z.sag.Y) ||
                std::max(z.sol.Y, z.sag.Y) < std::min(x.sol.Y, x.sag.Y))
                return false;
            if (dokunma_gecer) return kesiyor(x.sol, x.sag, z.sol, z.sag);
            return degiyor(x.sol, x.sag, z.sol, z.sag);
        };
        auto sonuc = [&](std::uint32_t a, std::uint32_t b, Supurme s) {
            const Kenar ka = kenar(a), kb = kenar(b);
            const P &p = ka.sol, &q = ka.sag, &m = kb.sol, &n = kb.sag;
            const double dx = static_cast<double>(q.X - p.X), dy = static_cast<double>(q.Y - p.Y);
            const double ex = static_cast<double>(n.X - m.X), ey = static_cast<double>(n.Y - m.Y);
            const double payda = dx * ey - dy * ex;
            Nokta yer{static_cast<double>(m.X) / 1000.0, static_cast<double>(m.Y) / 1000.0};
            if (payda != 0) {
                const double t = std::clamp((static_cast<double>(m.X - p.X) * ey - static_cast<double>(m.Y - p.Y) * ex) / payda,
                                            0.0, 1.0);
                yer = {(static_cast<double>(p.X) + t * dx) / 1000.0, (static_cast<double>(p.Y) + t * dy) / 1000.0};
            }
            s.bulustu = true;
            s.ilk = Bulusma{ka.k, ka.i, kb.k, kb.i, yer};
            return s;
        };
        const Alt alt{&bulustu, &cift, dokunma_gecer};
        Kume durum(alt);
        std::unordered_map<std::uint32_t, Yer> ilk_yer;
        // The place of edge e of outline k: of an edge the stretch began on,
        // its own.
        auto yeri = [&](std::uint32_t e, std::uint32_t k) -> Yer& {
            return dilim && dilim->bas > 0 && kenar_k(e, k).sol.X < dilim->x ? ilk_yer[e] : yer[e];
        };
        if (dilim) {
            for (const auto& [e, k] : dilim->ilkler) ilk_yer[e] = durum.insert(durumda(e, k)).first;
            if (bulustu) {
                Supurme s = var;
                s.belirsiz = true;
                return s;
            }
        }

        // Judging corners: the outlines through one point p, each as a chord of
        // two rays from p (a corner's two edges, or an edge p lies inside), cross
        // there when the ends of their chords alternate around p.
        Supurme bulunan;
        // A meeting met in a comparison of the order.
        auto ciftten = [&] {
            Supurme s = sonuc(cift->first, cift->second, std::move(bulunan));
            s.belirsiz = true;
            return s;
        };
        std::unordered_set<std::uint64_t> kose_ciftleri;
        bool kose_dolu = false;  // a point or the pairs past their bounds: the sweep ends
        // The edges through p in the status next to edge `e`, going both ways
        // while they hold p; p inside them, they are added to `icinden`.
        auto icinden_gecen = [&](std::uint32_t e, std::uint32_t k, const P& p, std::vector<std::uint32_t>& icinden) {
            auto tutar = [&](const Durum& d) { return yonelim(d.sol, d.sag, p) == 0 && aralikta(d.sol, d.sag, p); };
            auto ekle = [&](const Durum& d) {
                if (!ayni(d.sol, p) && !ayni(d.sag, p)) icinden.push_back(d.e);
            };
            for (Yer it = yeri(e, k); it != durum.begin();) {
                --it;
                if (!tutar(*it)) break;
                ekle(*it);
                if (icinden.size() > AZAMI_NOKTADA_GECIS) return;
            }
            for (Yer it = std::next(yeri(e, k)); it != durum.end() && tutar(*it); ++it) {
                ekle(*it);
                if (icinden.size() > AZAMI_NOKTADA_GECIS) return;
            }
        };
        // Rays in the order of their angle from p, exactly.
        auto yari = [](const P& d) { return d.Y > 0 || (d.Y == 0 && d.X > 0) ? 0 : 1; };
        auto acida_once = [&](const P& u, const P& v) {
            const int yu = yari(u), yv = yari(v);
            if (yu != yv) return yu < yv;
            return yonelim(P(0, 0), u, v) > 0;
        };
        auto noktayi_tart = [&](const P& p, std::size_t g0, std::size_t g1, const std::vector<std::uint32_t>& icinden) {
            struct Kiris {
                P u, v;  // the rays, as the points they go to less p
                std::uint32_t k, e;
            };
            std::vector<Kiris> kirislar;
            // Differences 64 bits hold: far past any drawing's coordinates.
            constexpr ClipperLib::cInt S = ClipperLib::cInt{1} << 61;
            auto fark = [&](const P& q) {
                if (q.X >= S || q.X <= -S || q.Y >= S || q.Y <= -S || p.X >= S || p.X <= -S || p.Y >= S || p.Y <= -S)
                    kose_dolu = true;
                return kose_dolu ? P(0, 0) : P(q.X - p.X, q.Y - p.Y);
            };
            for (std::size_t g = g0; g < g1; ++g) {
                const std::uint32_t e = koseler[g].e & ~GELIR, d = biten(koseler[g]), k = koseler[g].k & ~GELIR;
                const Kenar a = kenar_k(e, k);
                const Kenar b = kenar_k(d, k);
                kirislar.push_back({fark(ayni(a.sol, p) ? a.sag : a.sol), fark(ayni(b.sol, p) ? b.sag : b.sol), a.k, e});
            }
            for (const std::uint32_t e : icinden) {
                const Kenar a = kenar(e);
                kirislar.push_back({fark(a.sol), fark(a.sag), a.k, e});
            }
            if (kose_dolu || kirislar.size() > AZAMI_NOKTADA_GECIS) {
                kose_dolu = true;
                return;
            }
            for (std::size_t x = 0; x < kirislar.size(); ++x)
                for (std::size_t z = x + 1; z < kirislar.size(); ++z) {
                    const Kiris& a = kirislar[x];
                    const Kiris& b = kirislar[z];
                    if (a.k == b.k) continue;
                    // b's rays on either side of a's chord: one in the turn from
                    // a.u to a.v, one out. A ray along one of a's is a stretch
                    // lying along, which the edge tests judge.
                    auto arada = [&](const P& r) {
                        return acida_once(a.u, a.v) ? acida_once(a.u, r) && acida_once(r, a.v)
                                                    : acida_once(a.u, r) || acida_once(r, a.v);
                    };
                    auto ayni_yon = [&](const P& r, const P& s) { return yari(r) == yari(s) && yonelim(P(0, 0), r, s) == 0; };
                    if (ayni_yon(b.u, a.u) || ayni_yon(b.u, a.v) || ayni_yon(b.v, a.u) || ayni_yon(b.v, a.v)) continue;
                    if (arada(b.u) == arada(b.v)) continue;
                    const std::uint64_t anahtar = cift_anahtari(a.k, b.k);
                    if (!kose_ciftleri.insert(anahtar).second) continue;
                    if (kose_ciftleri.size() > AZAMI_KOSE_KESISMESI) {
                        kose_dolu = true;
                        bulunan.belirsiz = true;
                        return;
                    }
                    bulunan.koseden.push_back({kenar(a.e).k, kenar(a.e).i, kenar(b.e).k, kenar(b.e).i,
                                               {static_cast<double>(p.X) / 1000.0, static_cast<double>(p.Y) / 1000.0}});
                }
        };

        // At one point edges go before edges come, each kind in the order of
        // their numbers: neighbours meeting at their shared corner are never
        // compared.
        struct Olay {
            std::uint32_t e, k;  // the edge, its outline
            bool gelir;          // it comes (else it goes)
        };
        std::vector<Olay> olaylar;
        std::vector<std::uint32_t> icinden;
        std::size_t sayac = 0;
        for (std::size_t g0 = g_bas; g0 < g_son;) {
            // The corners come in the order of x, their edges and places in
            // the status in any: asked for some corners ahead.
            if (g0 + 16 < g_son) {
                const Kose& ileri = koseler[g0 + 16];
                __builtin_prefetch(&kose_dizisi[ileri.k & ~GELIR][(ileri.e & ~GELIR) - ilk_kenar[ileri.k & ~GELIR]]);
                __builtin_prefetch(&yer[ileri.e & ~GELIR]);
                __builtin_prefetch(&yer[biten(ileri)]);
            }
            if (g0 + 8 < g_son) {
                // Its outline known by now: the corners next to it, and the
                // place in the status of the edge that goes.
                const Kose& ileri = koseler[g0 + 8];
                const std::uint32_t e = ileri.e & ~GELIR, k = ileri.k & ~GELIR;
                const P* y = kose_dizisi[k] + (e - ilk_kenar[k]);
                __builtin_prefetch(y - (e > ilk_kenar[k] ? 1 : 0));
                __builtin_prefetch(y + (e + 1 < ilk_kenar[k + 1] ? 1 : 0));
            }
            const P p = koseler[g0].p;
            std::size_t g1 = g0 + 1;
            while (g1 < g_son && ayni(koseler[g1].p, p)) ++g1;
            olaylar.clear();
            for (std::size_t g = g0; g < g1; ++g) {
                const Kose& c = koseler[g];
                olaylar.push_back({c.e & ~GELIR, c.k & ~GELIR, (c.e & GELIR) != 0});
                olaylar.push_back({biten(c), c.k & ~GELIR, (c.k & GELIR) != 0});
            }
            auto sirada = [](const Olay& a, const Olay& b) {
                if (a.gelir != b.gelir) return !a.gelir;
                return a.e < b.e;
            };
            if (olaylar.size() == 2) {
                if (sirada(olaylar[1], olaylar[0])) std::swap(olaylar[0], olaylar[1]);
            } else {
                std::sort(olaylar.begin(), olaylar.end(), sirada);
            }
            icinden.clear();
            if (koseleri_tart && !olaylar.front().gelir) icinden_gecen(olaylar.front().e, olaylar.front().k, p, icinden);
            // A corner alone at its point, one edge going and the next coming:
            // where the next lies between the going one's neighbours it takes
            // its place, as erasing one and inserting the other would leave it,
            // without a search (an outline's run along x costs no search past
            // its first edge).
            bool yerinde = false;
            if (g1 - g0 == 1 && !olaylar[0].gelir && olaylar[1].gelir) {
                if ((++sayac & 4095) == 0) {
                    iptal::denetle();
                    if (kesildi && kesilir(*dilim)) return *kesildi = true, var;
                }
                const std::uint32_t giden = olaylar[0].e, gelen = olaylar[1].e;
                const Yer it = yeri(giden, olaylar[0].k);
                // Its neighbours, walked to once.
                const Yer ustteki = std::next(it);
                const bool alt_var = it != durum.begin(), ust_var = ustteki != durum.end();
                const Yer alttaki = alt_var ? std::prev(it) : it;
                if (alt_var && ust_var && degiyor_mu(*alttaki, *ustteki))
                    return sonuc(alttaki->e, ustteki->e, std::move(bulunan));
                const Durum yeni = durumda(gelen, olaylar[1].k);
                yerinde = (!alt_var || alt(*alttaki, yeni)) && (!ust_var || alt(yeni, *ustteki));
                if (bulustu) return ciftten();
                if (yerinde) {
                    it->sol = yeni.sol, it->sag = yeni.sag, it->e = gelen, it->k = yeni.k, it->i = yeni.i;
                    yer[gelen] = it;
                    if (alt_var && degiyor_mu(*alttaki, yeni)) return sonuc(alttaki->e, gelen, std::move(bulunan));
                    if (ust_var && degiyor_mu(*ustteki, yeni)) return sonuc(ustteki->e, gelen, std::move(bulunan));
                } else {
                    durum.erase(it);
                    olaylar.erase(olaylar.begin());
                }
            }
            for (std::size_t o = yerinde ? olaylar.size() : 0; o < olaylar.size(); ++o) {
                const auto [e, kontur, giris] = olaylar[o];
                if ((++sayac & 4095) == 0) {
                    iptal::denetle();
                    if (kesildi && kesilir(*dilim)) return *kesildi = true, var;
                }
                if (giris) {
                    const auto it = durum.insert(durumda(e, kontur)).first;
                    if (bulustu) return ciftten();
                    yer[e] = it;
                    if (it != durum.begin() && degiyor_mu(*std::prev(it), *it))
                        return sonuc(std::prev(it)->e, e, std::move(bulunan));
                    if (std::next(it) != durum.end() && degiyor_mu(*std::next(it), *it))
                        return sonuc(std::next(it)->e, e, std::move(bulunan));
                } else {
                    const auto it = yeri(e, kontur);
                    if (it != durum.begin() && std::next(it) != durum.end() && degiyor_mu(*std::prev(it), *std::next(it)))
                        return sonuc(std::prev(it)->e, std::next(it)->e, std::move(bulunan));
                    durum.erase(it);
                }
            }
            if (koseleri_tart) {
                if (olaylar.back().gelir) icinden_gecen(olaylar.back().e, olaylar.back().k, p, icinden);
                std::sort(icinden.begin(), icinden.end());
                icinden.erase(std::unique(icinden.begin(), icinden.end()), icinden.end());
                if (g1 - g0 > 1 || !icinden.empty()) noktayi_tart(p, g0, g1, icinden);
                if (kose_dolu || icinden.size() > AZAMI_NOKTADA_GECIS) {
                    bulunan.bulustu = true;
                    return bulunan;
                }
            }
            g0 = g1;
        }
        if (bulustu) return ciftten();
        return bulunan;
    };
    // Many corners: the sweep is first made in stretches of x side by side,
    // each from the status the whole sweep would stand on where it begins
    // (the edges across its first x). Before the leftmost meeting that
    // status is the sweep's own, so where no stretch meets anything no
    // edges meet, and the leftmost stretch that meets names the two edges
    // the whole sweep would. Where a stretch would begin on too many edges,
    // the whole sweep is made as below.
    //
    // Each stretch is cut in a few more, dealt to the threads as they end
    // theirs (the edges stand thicker in some than in others); a cut past
    // its share of the edges is not made.
    //
    // Past the whole sweep's bound the stretches answer alone, and where
    // they cannot tell the answer depends on where they begin: there they
    // are as many on any machine (SINIR_OTESI_DILIM), side by side or one
    // after another on one thread, so a drawing reads the same on any
    // number of processors.
    constexpr std::size_t SINIR_OTESI_DILIM = 16;
    const std::size_t dilim_sayisi =
        toplam > azami_supurme_kenari()
            ? SINIR_OTESI_DILIM
            : std::min(paralel_dongu::is_parcacigi_sayisi(), koseler.size() / paralel_dongu::IS_PARCACIGI_BASINA);
    if (dilim_sayisi > 1) {
        // Stretches begin where x changes: the corners of one x go
        // together.
        auto baslar = [&](std::size_t kac) {
            std::vector<std::size_t> b(kac, 0);
            for (std::size_t j = 1; j < kac; ++j) {
                std::size_t g = std::max(b[j - 1], koseler.size() * j / kac);
                while (g > 0 && g < koseler.size() && koseler[g].p.X == koseler[g - 1].p.X) ++g;
                b[j] = std::max(g, b[j - 1]);
            }
            return b;
        };
        constexpr std::size_t INCE = 4;
        const std::vector<std::size_t> kaba = baslar(dilim_sayisi);
        std::vector<std::size_t> adaylar = baslar(dilim_sayisi * INCE);
        adaylar.insert(adaylar.end(), kaba.begin(), kaba.end());
        std::sort(adaylar.begin(), adaylar.end());
        adaylar.erase(std::unique(adaylar.begin(), adaylar.end()), adaylar.end());
        while (!adaylar.empty() && adaylar.back() >= koseler.size()) adaylar.pop_back();
        // The edges across each start's first x (left end before it, right
        // end at or past it), counted and then listed in runs of edges side
        // by side, in the order of their numbers.
        std::vector<ClipperLib::cInt> xler;
        for (const std::size_t g : adaylar) xler.push_back(koseler[g].p.X);
        const std::size_t A = adaylar.size(), kosu = 4 * dilim_sayisi;
        std::vector<std::size_t> kosu_sayisi(kosu * A, 0);
        auto kenar_gez = [&](std::size_t r, auto&& her) {
            const std::size_t e0 = toplam * r / kosu, e1 = toplam * (r + 1) / kosu;
            auto k = static_cast<std::uint32_t>(std::upper_bound(ilk_kenar.begin(), ilk_kenar.end(), e0) - ilk_kenar.begin() - 1);
            for (std::size_t e = e0; e < e1; ++e) {
                while (e >= ilk_kenar[k + 1]) ++k;
                const P* y = kose_dizisi[k];
                const std::uint32_t i = static_cast<std::uint32_t>(e - ilk_kenar[k]), n = ilk_kenar[k + 1] - ilk_kenar[k];
                const ClipperLib::cInt a = y[i].X, b = y[i + 1 == n ? 0 : i + 1].X;
                const std::size_t j0 = static_cast<std::size_t>(std::upper_bound(xler.begin(), xler.end(), std::min(a, b)) - xler.begin());
                for (std::size_t j = j0; j < A && xler[j] <= std::max(a, b); ++j) her(j, static_cast<std::uint32_t>(e), k);
            }
        };
        paralel_dongu::her_biri(kosu, [&](std::size_t r) {
            kenar_gez(r, [&](std::size_t j, std::uint32_t, std::uint32_t) { ++kosu_sayisi[r * A + j]; });
        }, toplam);
        // Past its share of the edges (long edges across every stretch) a
        // stretch is not made, nor its cut: their statuses together would
        // hold many times the edges.
        std::vector<Dilim> dilimler;
        std::vector<std::size_t> dilimi(A, A);  // each start's stretch, A where none begins there
        for (std::size_t j = 0; j < A; ++j) {
            std::size_t kac = 0;
            for (std::size_t r = 0; r < kosu; ++r) kac += kosu_sayisi[r * A + j];
            const bool kabadan = std::binary_search(kaba.begin(), kaba.end(), adaylar[j]);
            if (kabadan && kac > toplam / dilim_sayisi) {
                dilim_buldu = true;
                break;
            }
            if (!kabadan && kac > toplam / (dilim_sayisi * INCE)) continue;
            if (!dilimler.empty()) dilimler.back().son = adaylar[j];
            dilimi[j] = dilimler.size();
            Dilim& d = dilimler.emplace_back();
            d.bas = adaylar[j];
            d.x = xler[j];
            d.ilkler.resize(kac);
        }
        if (!dilim_buldu) {
            dilimler.back().son = koseler.size();
            // Where each run's edges of a stretch go: after those of the
            // runs before it.
            for (std::size_t j = 0; j < A; ++j) {
                std::size_t once_gelen = 0;
                for (std::size_t r = 0; r < kosu; ++r) {
                    const std::size_t kac = kosu_sayisi[r * A + j];
                    kosu_sayisi[r * A + j] = once_gelen;
                    once_gelen += kac;
                }
            }
            paralel_dongu::her_biri(kosu, [&](std::size_t r) {
                kenar_gez(r, [&](std::size_t j, std::uint32_t e, std::uint32_t k) {
                    if (dilimi[j] < A) dilimler[dilimi[j]].ilkler[kosu_sayisi[r * A + j]++] = {e, k};
                });
            }, toplam);
            std::vector<Supurme> sonuclar(dilimler.size());
            std::vector<char> kesilen(dilimler.size(), 0);
            paralel_dongu::her_biri(dilimler.size(), [&](std::size_t j) {
                Dilim& d = dilimler[j];
                if (d.bas == d.son) return;
                bool kesildi = kesilir(d);
                if (!kesildi) sonuclar[j] = supur(d.bas, d.son, &d, &kesildi);
                kesilen[j] = kesildi;
                if (sonuclar[j].bulustu) {
                    dilim_buldu = true;
                    std::size_t b = bulan_bas.load(std::memory_order_relaxed);
                    while (d.bas < b && !bulan_bas.compare_exchange_weak(b, d.bas, std::memory_order_relaxed)) {
                    }
                }
            }, 16 * koseler.size());
            // Up to the leftmost meeting each stretch began on the status
            // the whole sweep would stand on there, so the leftmost stretch
            // that meets ends where the whole sweep would, at the same two
            // edges. No stretch left of it was ended (only a meeting to a
            // stretch's left ends it). The pairs crossing at corners are
            // taken stretch by stretch in their order, each pair once, to
            // their bound, as one sweep gathers them. Where the stretch
            // that ends cannot tell what the whole sweep finds there, the
            // whole sweep is made, within its bound.
            Supurme birlesik;
            std::unordered_set<std::uint64_t> ciftler;
            for (std::size_t j = 0; j < dilimler.size() && !kesilen[j]; ++j) {
                for (const Bulusma& m : sonuclar[j].koseden) {
                    const std::uint64_t anahtar = cift_anahtari(m.k1, m.k2);
                    if (!ciftler.insert(anahtar).second) continue;
                    if (ciftler.size() > AZAMI_KOSE_KESISMESI) {
                        birlesik.bulustu = true;
                        return birlesik;
                    }
                    birlesik.koseden.push_back(m);
                }
                if (!sonuclar[j].bulustu) continue;
                if (sonuclar[j].belirsiz && toplam <= azami_supurme_kenari()) break;
                birlesik.bulustu = true;
                birlesik.ilk = sonuclar[j].ilk;
                return birlesik;
            }
            if (!dilim_buldu) return birlesik;
        }
    }
    if (toplam > azami_supurme_kenari()) return var;
    return supur(0, koseler.size(), nullptr);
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
    ClipperLib::Path yol;
    yol.reserve(ham.size());
    for (const auto& p : ham)
        if (yol.empty() || p.X != yol.back().X || p.Y != yol.back().Y) yol.push_back(p);
    while (yol.size() > 1 && yol.back().X == yol.front().X && yol.back().Y == yol.front().Y) yol.pop_back();
    const std::size_t n = yol.size();
    if (n < 3) return std::nullopt;
    // Edges e and f cross for sure.
    auto derin_cift = [&](std::size_t e, std::size_t f) {
        const std::size_t i = std::min(e, f), j = std::max(e, f);
        return i != j && kenar_temasi(yol, i, j) == Temas::kesisme && derin_kesisme(yol, i, j, is);
    };
    {
        // The first meeting of a sweep: none at all, or a crossing for sure.
        auto derin = [&](const Supurme& b) { return b.ilk && derin_cift(b.ilk->i1, b.ilk->i2); };
        const Supurme b = kenarlar_bulusuyor({yol});
        if (!b.bulustu) return false;
        if (derin(b)) return true;
        // Edges meet: past the touches, the first crossing of insides or
        // stretch along another. None at all: the edges only touch, which
        // Clipper's split decides.
        const Supurme t = kenarlar_bulusuyor({yol}, true);
        if (!t.bulustu) return std::nullopt;
        if (derin(t)) return true;
    }
    {
        // Corners turning back stop both sweeps where their edges lie along
        // each other. Without them the outline holds the same region and
        // its edges lie on the outline's own: a crossing the sweeps find
        // there is judged on those.
        std::vector<std::uint32_t> ev;
        const ClipperLib::Path d = donussuz(yol, ev);
        if (d.size() >= 3 && d.size() < n) {
            auto derin = [&](const Supurme& b) { return b.ilk && derin_cift(ev[b.ilk->i1], ev[b.ilk->i2]); };
            const Supurme b = kenarlar_bulusuyor({d});
            if (b.bulustu && (derin(b) || derin(kenarlar_bulusuyor({d}, true)))) return true;
        }
    }
    auto cevap = [](Temas t) -> std::optional<bool> {
        if (t == Temas::dokunma) return std::nullopt;
        return t == Temas::kesisme;
    };
    const std::size_t siniri = is + KARSILASTIRMA_KENAR_BASINA * n + KARSILASTIRMA_USTUNE;
    if (const auto s = supurerek_temas(yol, is, siniri)) return cevap(*s);
    ClipperLib::cInt x0 = yol[0].X, y0 = yol[0].Y, x1 = x0, y1 = y0;
    for (const auto& p : yol) {
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    // Cells sized from the edges' own lengths (about sixteen cells of edge
    // per edge, and no more cells than a few per edge), each edge entered in
    // the cells it passes, not in every cell of its box: a star of long thin
    // spikes keeps a few edges a cell. Along its longer axis an edge is
    // walked cell by cell, and the stretch of the other axis it spans there,
    // a margin wider each side, gives its cells across; two edges that meet
    // share the cell of the meeting point.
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
    const double pay = 2.0 + boy * 0.01;
    auto hucre = [&](double v, double bas, std::size_t g) {
        const double k = std::floor((v - bas) / boy);
        return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(g - 1)));
    };
    struct Kayit {
        std::uint32_t hucre, kenar;
    };
    std::vector<Kayit> kayitlar;
    const std::size_t kayit_siniri = 64 * n + 4096;
    const double X0 = static_cast<double>(x0), Y0 = static_cast<double>(y0);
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
        const double ubas = x_ekseni ? X0 : Y0, vbas = x_ekseni ? Y0 : X0;
        const std::size_t gu = x_ekseni ? gx : gy, gv = x_ekseni ? gy : gx;
        const double u_lo = std::min(ua, ub), u_hi = std::max(ua, ub);
        const std::size_t c0 = hucre(u_lo, ubas, gu), c1 = hucre(u_hi, ubas, gu);
        for (std::size_t c = c0; c <= c1; ++c) {
            const double s0 = std::max(u_lo, ubas + static_cast<double>(c) * boy);
            const double s1 = std::min(u_hi, ubas + static_cast<double>(c + 1) * boy);
            auto v_at = [&](double u) { return ub == ua ? va : va + (vb - va) * ((u - ua) / (ub - ua)); };
            double v_lo = std::min(v_at(s0), v_at(s1)), v_hi = std::max(v_at(s0), v_at(s1));
            if (c == c0 && c == c1) v_lo = std::min(va, vb), v_hi = std::max(va, vb);
            const std::size_t r0 = hucre(v_lo - pay, vbas, gv), r1 = hucre(v_hi + pay, vbas, gv);
            is += r1 - r0 + 1;
            if (is > siniri || kayitlar.size() + (r1 - r0 + 1) > kayit_siniri) return std::nullopt;
            for (std::size_t r = r0; r <= r1; ++r) {
                const std::size_t cx = x_ekseni ? c : r, cy = x_ekseni ? r : c;
                kayitlar.push_back({static_cast<std::uint32_t>(cy * gx + cx), static_cast<std::uint32_t>(i)});
            }
        }
    }
    // No edge enters a cell twice: the order is total, one sort's.
    paralel_dongu::sirala(kayitlar, [](const Kayit& p, const Kayit& q) {
        return p.hucre < q.hucre || (p.hucre == q.hucre && p.kenar < q.kenar);
    });
    // In a cell the edges in order of their lowest y, each compared only with
    // those whose boxes overlap its own; a pair sharing several cells is
    // compared in each of them, all within the budgets.
    struct Sirali {
        ClipperLib::cInt x0, x1, y0, y1;
        std::uint32_t i;
    };
    std::vector<Sirali> sira;
    Temas en = Temas::yok;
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
    return cevap(en);
}

// Outlines Clipper may split where the edge tests give up: its split takes
// time quadratic in the points.
constexpr std::size_t AZAMI_BOLME_NOKTASI = 4096;

// Does the contour cross or meet itself? Points in units of 0.001 mm, cut
// toward zero. A strictly convex outline (a circle of a thousand chords)
// cannot; otherwise the edges are compared (kendine_degiyor), and only
// where that gives up does Clipper split an outline of up to
// AZAMI_BOLME_NOKTASI points: a self-intersecting one comes apart into
// several. A longer one is not judged (none). The work of the comparisons
// is added to *is.
std::optional<bool> kendini_kesiyor(const Nokta_listesi& pts, std::size_t* is = nullptr) {
    std::size_t yerel = 0;
    std::size_t& is_ = is ? *is : yerel;
    try {
        const ClipperLib::Path yol = tamsayi_yolu(pts);
        if (kesin_disbukey(yol)) return false;
        if (const auto d = kendine_degiyor(yol, is_)) return *d;
        if (yol.size() > AZAMI_BOLME_NOKTASI) return std::nullopt;
        ClipperLib::Paths sonuc;
        ClipperLib::SimplifyPolygon(yol, sonuc);
        return sonuc.size() > 1;
    } catch (const Hata&) {
        throw DegerHatasi("Kontur koordinatları geçersiz ya da kesişim denetimi için çok büyük");
    } catch (const ClipperLib::clipperException&) {
        // Clipper refuses coordinates beyond about 4.6e15 mm.
        throw DegerHatasi("Kontur koordinatları geçersiz ya da kesişim denetimi için çok büyük");
    }
}

}  // namespace

std::optional<bool> _kendini_kesiyor(const Nokta_listesi& p, std::size_t* is) { return kendini_kesiyor(p, is); }

namespace {

// ---- contours crossing each other

double clipper_alani(const ClipperLib::Paths& p) {
    double a = 0;
    for (const auto& y : p) a += ClipperLib::Area(y);
    return std::abs(a) / 1e6;
}

// ---- outlines lying along each other

// Two edges lie on each other where they are this close at both ends of
// their overlap: one unit of the crossing check's integer grid.
constexpr double CAKISMA_PAYI = 0.001;  // mm
// Edges lying on each other over less than this in all are a touch at a
// point (a corner on an edge), no stretch.
constexpr double CAKISMA_BOYU = 2 * TEMEL_TOLERANS;  // mm

// How far the edge a–b lies along the edge p–q: the length of their
// overlap along p–q, where a–b is within `pay` of the line p–q at both ends
// of the overlap (and so all along it); 0 otherwise.
double boyunca_ortak(const Nokta& a, const Nokta& b, const Nokta& p, const Nokta& q, double pay) {
    const double ux = q.x - p.x, uy = q.y - p.y;
    const double L = std::hypot(ux, uy);
    if (!(L > 0)) return 0;
    const double ex = ux / L, ey = uy / L;
    const double sa = (a.x - p.x) * ex + (a.y - p.y) * ey, sb = (b.x - p.x) * ex + (b.y - p.y) * ey;
    const double ha = (a.y - p.y) * ex - (a.x - p.x) * ey, hb = (b.y - p.y) * ex - (b.x - p.x) * ey;
    if (sa == sb) return 0;
    const double s0 = std::max(std::min(sa, sb), 0.0), s1 = std::min(std::max(sa, sb), L);
    if (!(s1 > s0)) return 0;
    auto ara = [&](double s) { return ha + (hb - ha) * (s - sa) / (sb - sa); };
    if (!(std::abs(ara(s0)) <= pay) || !(std::abs(ara(s1)) <= pay)) return 0;
    return s1 - s0;
}

// Does the inner contour run along the outer one (or one drawn over the
// other) over a stretch: edges of the two lying on each other (within
// CAKISMA_PAYI) over more than CAKISMA_BOYU in all? No material is left
// between them there, whatever the sizes of the two and of the ring they
// leave. Measured by distance: a hole that comes close but leaves a web,
// and one that touches at a point, do not. The outer's edges near the
// inner go into a grid over the inner's box, each into the cells it comes
// within the margin of, row by row; each inner edge is compared once with
// the outer edges of the cells it crosses. The work is bounded by a few
// times the points: past it, what was measured stands.
bool boyunca_cakisiyor(const Nokta_listesi& ic, const Nokta_listesi& dis) {
    const double d = CAKISMA_PAYI;
    if (ic.size() < 3 || dis.size() < 3) return false;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Nokta& p : ic) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    if (!std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) return false;
    // Points about the inner's low corner: far from the origin the
    // distances keep their bits.
    const double ox = x0 - d, oy = y0 - d;
    const double w = x1 - x0 + 2 * d, h = y1 - y0 + 2 * d;
    auto yerel = [&](const Nokta& p) { return Nokta{p.x - ox, p.y - oy}; };
    auto kenar = [](const Nokta_listesi& k, std::size_t i) {
        return std::pair<const Nokta&, const Nokta&>{k[i], k[i + 1 == k.size() ? 0 : i + 1]};
    };
    // The outer edges whose boxes reach the inner's.
    std::vector<std::array<Nokta, 2>> yakin;
    double uzunluk = 0;
    for (std::size_t i = 0; i < dis.size(); ++i) {
        const auto [p, q] = kenar(dis, i);
        if (std::max(p.x, q.x) < ox || std::min(p.x, q.x) > ox + w || std::max(p.y, q.y) < oy ||
            std::min(p.y, q.y) > oy + h)
            continue;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return false;
        yakin.push_back({yerel(p), yerel(q)});
        uzunluk += std::min(std::abs(q.x - p.x) + std::abs(q.y - p.y), w + h);
    }
    if (yakin.empty()) return false;
    for (std::size_t i = 0; i < ic.size(); ++i) {
        const auto [a, b] = kenar(ic, i);
        uzunluk += std::abs(b.x - a.x) + std::abs(b.y - a.y);
    }
    const std::size_t N = yakin.size() + ic.size();
    // Cells about the mean edge long, and about as many as four times the
    // edges at most.
    double hucre = std::max({uzunluk / static_cast<double>(N), std::sqrt(w * h / (4.0 * static_cast<double>(N))),
                             w / 1024.0, h / 1024.0, 4 * d});
    const auto gx = static_cast<std::size_t>(std::min(1024.0, std::floor(w / hucre) + 1));
    const auto gy = static_cast<std::size_t>(std::min(1024.0, std::floor(h / hucre) + 1));
    auto sira = [&](double v, std::size_t n) {
        return static_cast<std::size_t>(std::clamp(std::floor(v / hucre), 0.0, static_cast<double>(n - 1)));
    };
    // The cells within `pay` of the edge a–b, row by row: in each row, the
    // columns of the edge's stretch in the row's band widened by `pay`.
    const std::size_t is_siniri = 16 * N + 1'000'000;
    std::size_t is = 0;
    auto hucreleri = [&](const Nokta& a, const Nokta& b, double pay, auto&& ziyaret) {
        const double ya = std::min(a.y, b.y) - pay, yb = std::max(a.y, b.y) + pay;
        if (yb < 0 || ya > h) return true;
        for (std::size_t r = sira(ya, gy), r1 = sira(yb, gy); r <= r1; ++r) {
            const double b0 = std::max(ya, static_cast<double>(r) * hucre - pay);
            const double b1 = std::min(yb, static_cast<double>(r + 1) * hucre + pay);
            double xa = std::min(a.x, b.x), xb = std::max(a.x, b.x);
            if (a.y != b.y) {
                const double t0 = std::clamp((b0 - a.y) / (b.y - a.y), 0.0, 1.0);
                const double t1 = std::clamp((b1 - a.y) / (b.y - a.y), 0.0, 1.0);
                const double xt0 = a.x + t0 * (b.x - a.x), xt1 = a.x + t1 * (b.x - a.x);
                xa = std::min(xt0, xt1), xb = std::max(xt0, xt1);
            }
            if (xb + pay < 0 || xa - pay > w) continue;
            for (std::size_t c = sira(xa - pay, gx), c1 = sira(xb + pay, gx); c <= c1; ++c) {
                if (++is > is_siniri) return false;
                ziyaret(r * gx + c);
            }
        }
        return true;
    };
    // The outer edges by cell: counted, then placed.
    std::vector<std::uint32_t> bas(gx * gy + 1, 0);
    for (const auto& e : yakin)
        if (!hucreleri(e[0], e[1], d, [&](std::size_t c) { ++bas[c + 1]; })) return false;
    for (std::size_t c = 1; c < bas.size(); ++c) bas[c] += bas[c - 1];
    std::vector<std::uint32_t> dolu(bas.begin(), bas.end() - 1), hucrede(bas.back());
    for (std::size_t j = 0; j < yakin.size(); ++j)
        if (!hucreleri(yakin[j][0], yakin[j][1], d,
                       [&](std::size_t c) { hucrede[dolu[c]++] = static_cast<std::uint32_t>(j); }))
            return false;
    // Each inner edge against the outer edges of its cells, each once.
    std::vector<std::uint32_t> gorulen(yakin.size(), std::numeric_limits<std::uint32_t>::max());
    double ortak = 0;
    for (std::size_t i = 0; i < ic.size() && ortak <= CAKISMA_BOYU; ++i) {
        const auto [a0, b0] = kenar(ic, i);
        const Nokta a = yerel(a0), b = yerel(b0);
        if (!hucreleri(a, b, 0.0, [&](std::size_t c) {
                for (std::uint32_t u = bas[c]; u < bas[c + 1]; ++u) {
                    const std::uint32_t j = hucrede[u];
                    if (gorulen[j] == i) continue;
                    gorulen[j] = static_cast<std::uint32_t>(i);
                    ++is;
                    ortak += boyunca_ortak(a, b, yakin[j][0], yakin[j][1], d);
                }
            }))
            break;
    }
    return ortak > CAKISMA_BOYU;
}

// Do the two closed contours cross, each holding material of the other and
// material outside it? Touching (sharing an edge or a point, or lying along
// each other within the flattening's chords) and nesting do not count: the
// areas of the overlap and of both remainders must each pass the width
// tolerance over the shorter outline.
//
// Or do they lie one over the other: one inside the other and running
// along it over a stretch (boyunca_cakisiyor: an outline drawn twice with a
// corner of the copy moved, a hole drawn on the outline), with no material
// between them there, at any size.
enum class Bulusma_turu : char { yok, kesisme, ust_uste };

// The area two outlines share, each filled by the non-zero rule: through
// Clipper where its work stays small (its intersection, as always), else
// from the areas of each and of their union measured from the edges.
// Nothing where the edges cross too often for the union's budget.
std::optional<double> ortak_alan(const Nokta_listesi& a, const Nokta_listesi& b) {
    ClipperLib::Path ya = tamsayi_yolu(a), yb = tamsayi_yolu(b);
    if (ya.size() + yb.size() >= OLCULEN_NOKTA &&
        !clipper_her_halde_yeter(ya.size() + yb.size(), en_cok_kenar_siniri(ya) + en_cok_kenar_siniri(yb))) {
        if (ClipperLib::Area(ya) < 0) std::reverse(ya.begin(), ya.end());
        if (ClipperLib::Area(yb) < 0) std::reverse(yb.begin(), yb.end());
        const std::size_t butce = birlesim_butcesi(ya.size() + yb.size());
        const Birlesim_olcusu u = birlesim_alani({ya, yb}, butce);
        const Birlesim_yolu yol = birlesim_yolu(u, 1);
        if (yol == Birlesim_yolu::olculemedi) return std::nullopt;
        if (yol == Birlesim_yolu::olcu) {
            const Birlesim_olcusu ua = birlesim_alani({ya}, butce), ub = birlesim_alani({yb}, butce);
            if (ua.durum == Birlesim_olcusu::olculdu && ub.durum == Birlesim_olcusu::olculdu)
                return static_cast<double>(std::max(0.0L, ua.alan + ub.alan - u.alan) / 1e6L);
        }
    }
    ClipperLib::Clipper c;
    c.AddPath(ya, ClipperLib::ptSubject, true);
    c.AddPath(yb, ClipperLib::ptClip, true);
    ClipperLib::Paths ortak;
    c.Execute(ClipperLib::ctIntersection, ortak, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return clipper_alani(ortak);
}

Bulusma_turu konturlar_kesisiyor(const Nokta_listesi& a, const Nokta_listesi& b) {
    try {
        const std::optional<double> ortak = ortak_alan(a, b);
        // Edges crossing one another by the million: no touch.
        if (!ortak) return Bulusma_turu::kesisme;
        const double esik = TEMEL_TOLERANS * std::min(cevre(a, true), cevre(b, true));
        const double o = *ortak;
        const double aa = std::abs(alan_hesapla(a)), ab = std::abs(alan_hesapla(b));
        if (o > esik && aa - o > esik && ab - o > esik) return Bulusma_turu::kesisme;
        const double ic = std::min(aa, ab);
        if (o > esik && ic - o <= esik && (aa <= ab ? boyunca_cakisiyor(a, b) : boyunca_cakisiyor(b, a)))
            return Bulusma_turu::ust_uste;
        return Bulusma_turu::yok;
    } catch (const Hata&) {
        return Bulusma_turu::yok;
    } catch (const ClipperLib::clipperException&) {
        return Bulusma_turu::yok;
    }
}

// Do the edges of any two closed contours of three corners or more (or of
// one of them) meet? The sweep of kenarlar_bulusuyor over all of them;
// coordinates it cannot take count as meeting.
Supurme bulusan_var(const std::vector<KonturRef>& konturlar, bool dokunma_gecer = false, bool koseleri_tart = false) {
    const Supurme var{true, std::nullopt, {}};
    auto tam = [](const Nokta& q) { return tamsayi_noktasi(q); };
    auto ayni = [](const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) { return a.X == b.X && a.Y == b.Y; };
    // Passing touches, past the sweep's bound the outlines are not copied:
    // their corners are first counted as the copies below would hold them
    // (a corner repeated in a row, and the last one where it is the first,
    // once).
    if (dokunma_gecer) {
        std::size_t noktalar = 0;
        for (const auto& k : konturlar)
            if (k->pts.size() >= 3) noktalar += k->pts.size();
        if (noktalar > azami_supurme_kenari()) {
            // Counted outline by outline side by side.
            std::vector<std::size_t> kac(konturlar.size(), 0);
            try {
                paralel_dongu::her_biri(konturlar.size(), [&](std::size_t j) {
                    const Nokta_listesi& pts = konturlar[j]->pts;
                    if (pts.size() < 3) return;
                    const ClipperLib::IntPoint ilk = tam(pts.front());
                    ClipperLib::IntPoint son = ilk;
                    std::size_t n = 1;
                    for (std::size_t i = 1; i < pts.size(); ++i)
                        if (const ClipperLib::IntPoint p = tam(pts[i]); !ayni(p, son)) son = p, ++n;
                    kac[j] = n > 1 && ayni(son, ilk) ? n - 1 : n;
                }, noktalar);
            } catch (const Hata&) {
                return var;
            }
            std::size_t kalan = 0;
            for (const std::size_t n : kac) kalan += n;
            if (kalan > azami_supurme_kenari()) return var;
        }
    }
    // The outlines copied side by side into one array, each where its
    // points would begin (a corner repeated in a row taken once, and the
    // last one where it is the first: each keeps what it needs of its room).
    std::vector<std::size_t> sira;  // the number of each outline taken
    std::vector<std::size_t> bas{0};
    for (const auto& k : konturlar)
        if (k->pts.size() >= 3)
            sira.push_back(static_cast<std::size_t>(&k - konturlar.data())), bas.push_back(bas.back() + k->pts.size());
    const std::size_t noktalar = bas.back();
    const Buyuk_dizi<ClipperLib::IntPoint> kopya = buyuk_dizi<ClipperLib::IntPoint>(noktalar);
    std::vector<std::span<const ClipperLib::IntPoint>> p(sira.size());
    try {
        paralel_dongu::her_biri(sira.size(), [&](std::size_t j) {
            const Nokta_listesi& pts = konturlar[sira[j]]->pts;
            ClipperLib::IntPoint* const y = kopya.get() + bas[j];
            std::size_t n = 0;
            for (const Nokta& q : pts) {
                const ClipperLib::IntPoint t = tam(q);
                if (n == 0 || !ayni(t, y[n - 1])) y[n++] = t;
            }
            while (n > 1 && ayni(y[n - 1], y[0])) --n;
            p[j] = {y, n};
        }, noktalar);
    } catch (const Hata&) {
        return var;
    }
    Supurme b = kenarlar_bulusuyor(p, dokunma_gecer, koseleri_tart);
    // Outline numbers as the caller's.
    auto geri = [&](Bulusma& m) {
        m.k1 = static_cast<std::uint32_t>(sira[m.k1]), m.k2 = static_cast<std::uint32_t>(sira[m.k2]);
    };
    if (b.ilk) geri(*b.ilk);
    for (Bulusma& m : b.koseden) geri(m);
    return b;
}

struct Kesisme {
    std::size_t a, b;
    Nokta yer;
};

// A set of pair numbers (never 0) in one open-addressed table: asked for
// every pair of edges that meet in a cell.
class Cift_kumesi {
public:
    void temizle() {
        if (n_ > 0) std::fill(t_.begin(), t_.end(), 0);
        n_ = 0;
    }
    bool var(std::uint64_t k) const {
        if (t_.empty()) return false;
        const std::size_t m = t_.size() - 1;
        for (std::size_t i = yer(k, m);; i = (i + 1) & m) {
            if (t_[i] == k) return true;
            if (t_[i] == 0) return false;
        }
    }
    void ekle(std::uint64_t k) {
        if (2 * (n_ + 1) > t_.size()) {
            std::vector<std::uint64_t> eski(std::max<std::size_t>(64, 2 * t_.size()), 0);
            eski.swap(t_);
            n_ = 0;
            for (const std::uint64_t e : eski)
                if (e != 0) koy(e);
        }
        koy(k);
    }

private:
    static std::size_t yer(std::uint64_t k, std::size_t m) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return static_cast<std::size_t>(k) & m;
    }
    void koy(std::uint64_t k) {
        const std::size_t m = t_.size() - 1;
        std::size_t i = yer(k, m);
        for (; t_[i] != 0; i = (i + 1) & m)
            if (t_[i] == k) return;
        t_[i] = k;
        ++n_;
    }
    std::vector<std::uint64_t> t_;
    std::size_t n_ = 0;
};

// Crossing pairs: the first few found, with their places, and how many
// more were found; `bakilmayan` pairs whose outlines meet were not judged
// (the work budget ran out), `eksik` also when edges were left unpaired.
struct Kesismeler {
    std::vector<Kesisme> ilkler;
    std::vector<Kesisme> ust_ustler;  // the first few pairs lying one over the other
    std::size_t daha = 0;
    std::size_t bakilmayan = 0;
    bool eksik = false;
    // Known for sure: no edge of one outline meets an edge of another.
    bool hic_degmiyor = false;
};

constexpr std::size_t ADI_VERILEN_KESISME = 3;

// Pairs of closed contours whose outlines cross. Every edge of every contour
// goes into one grid over the drawing, each into the cells its box covers,
// and only edges of one cell are compared: a plate's box holds all its
// holes, but its edges share cells only with the holes along them. A pair
// of edges is compared once, in the cell holding the low corner of their
// boxes' overlap. Contours whose edges meet (touching included) are judged
// by the area test, in the order of their numbers; touching and nesting are
// no crossing there. The work grows with the edges and the meetings found:
// cells are sized from the edges' own lengths, and both the comparisons and
// the area tests have budgets of a few times the points; what is left past
// them is counted, never guessed.
Kesismeler kesisen_konturlar(const std::vector<KonturRef>& konturlar) {
    Kesismeler r;
    r.hic_degmiyor = true;  // until an edge pair meets or a budget runs out
    struct KenarYeri {
        std::uint32_t k, i;
    };
    // Each contour's edges in one array, numbered in the contours' order;
    // a contour's box and its edges are found on its own, side by side.
    const std::size_t K = konturlar.size();
    std::vector<std::size_t> ilk_kenar(K + 1, 0);
    std::size_t noktalar = 0;
    for (std::size_t k = 0; k < K; ++k) {
        const std::size_t n = konturlar[k]->pts.size();
        noktalar += n;
        ilk_kenar[k + 1] = ilk_kenar[k] + (n < 3 ? 0 : n);
    }
    const std::size_t E = ilk_kenar[K];
    if (E == 0) return r;
    // Filled below, each contour's part by its own thread: not zeroed first.
    const Buyuk_dizi<KenarYeri> kenar_dizisi = buyuk_dizi<KenarYeri>(E);
    KenarYeri* const kenarlar = kenar_dizisi.get();
    struct Sinir {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    };
    std::vector<Sinir> sinirlar(K);
    paralel_dongu::her_biri(K, [&](std::size_t k) {
        const Nokta_listesi& p = konturlar[k]->pts;
        if (p.size() < 3) return;
        Sinir& s = sinirlar[k];
        KenarYeri* e = kenarlar + ilk_kenar[k];
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Nokta& a = p[i];
            s.x0 = std::min(s.x0, a.x), s.x1 = std::max(s.x1, a.x), s.y0 = std::min(s.y0, a.y), s.y1 = std::max(s.y1, a.y);
            e[i] = {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(i)};
        }
    }, noktalar);
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, uzunluk = 0;
    for (const Sinir& s : sinirlar)
        x0 = std::min(x0, s.x0), x1 = std::max(x1, s.x1), y0 = std::min(y0, s.y0), y1 = std::max(y1, s.y1);
    // The length is summed in the edges' order: the cells' size, and so
    // which cell judges a pair, stays the same to the last bit.
    for (std::size_t k = 0; k < K; ++k) {
        const Nokta_listesi& p = konturlar[k]->pts;
        if (p.size() < 3) continue;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Nokta& a = p[i];
            const Nokta& b = p[i + 1 == p.size() ? 0 : i + 1];
            uzunluk += std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        }
    }
    if (!std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) {
        r.hic_degmiyor = false;
        return r;
    }
    // Cells about twice the mean edge long, at most 4096 a side and about
    // as many cells as edges.
    const double w = x1 - x0, h = y1 - y0;
    double hucre = std::max(2.0 * uzunluk / static_cast<double>(E), std::sqrt(w * h / static_cast<double>(E)));
    hucre = std::max({hucre, w / 4096.0, h / 4096.0, 1e-9});
    const auto gx = static_cast<std::size_t>(std::min(4096.0, std::floor(w / hucre) + 1));
    const auto gy = static_cast<std::size_t>(std::min(4096.0, std::floor(h / hucre) + 1));
    auto sutun = [&](double x) {
        return static_cast<std::size_t>(std::clamp(std::floor((x - x0) / hucre), 0.0, static_cast<double>(gx - 1)));
    };
    auto satir = [&](double y) {
        return static_cast<std::size_t>(std::clamp(std::floor((y - y0) / hucre), 0.0, static_cast<double>(gy - 1)));
    };
    struct Kutu {
        std::size_t c0, c1, r0, r1;
    };
    auto kenar_kutusu = [&](const KenarYeri& e) {
        const Nokta_listesi& p = konturlar[e.k]->pts;
        const Nokta& a = p[e.i];
        const Nokta& b = p[e.i + 1 == p.size() ? 0 : e.i + 1];
        return Kutu{sutun(std::min(a.x, b.x)), sutun(std::max(a.x, b.x)), satir(std::min(a.y, b.y)),
                    satir(std::max(a.y, b.y))};
    };
    // Each edge counted in the cells its box covers; past the bound (edges
    // far longer than the rest; a plate of a few long sides would not get
    // there) only the edges before it are registered: those are compared,
    // the rest not. The registered ones go by their lowest row, in the
    // order of their numbers. Counted and placed in runs of edges side by
    // side: each run counts its cells and its rows, the runs' rows are
    // added up in their order, and each run then places its own edges.
    const std::size_t kayit_siniri = 4 * E + 1'000'000;
    const std::size_t parca_sayisi = std::min<std::size_t>(4 * paralel_dongu::is_parcacigi_sayisi(), (E + 65'535) / 65'536);
    std::vector<std::size_t> parca_bas(parca_sayisi + 1);
    for (std::size_t j = 0; j <= parca_sayisi; ++j) parca_bas[j] = E * j / parca_sayisi;
    std::vector<std::size_t> parca_kaydi(parca_sayisi, 0);
    std::vector<std::vector<std::uint32_t>> parca_satirlari(parca_sayisi);
    auto parca_say = [&](std::size_t j, std::size_t son) {
        std::vector<std::uint32_t>& s = parca_satirlari[j];
        s.assign(gy, 0);
        std::size_t kayit = 0;
        for (std::size_t n = parca_bas[j]; n < son; ++n) {
            const Kutu b = kenar_kutusu(kenarlar[n]);
            kayit += (b.c1 - b.c0 + 1) * (b.r1 - b.r0 + 1);
            ++s[b.r0];
        }
        parca_kaydi[j] = kayit;
    };
    paralel_dongu::her_biri(parca_sayisi, [&](std::size_t j) { parca_say(j, parca_bas[j + 1]); }, E);
    std::size_t kayitli = E, kayit = 0, parca_son = parca_sayisi;
    for (std::size_t j = 0; j < parca_sayisi; ++j) {
        if (kayit + parca_kaydi[j] <= kayit_siniri) {
            kayit += parca_kaydi[j];
            continue;
        }
        // The bound falls in this run: the edge that passes it, and the
        // run counted again up to it.
        for (std::size_t n = parca_bas[j];; ++n) {
            const Kutu b = kenar_kutusu(kenarlar[n]);
            kayit += (b.c1 - b.c0 + 1) * (b.r1 - b.r0 + 1);
            if (kayit > kayit_siniri) {
                kayitli = n;
                break;
            }
        }
        r.eksik = true;
        parca_say(j, kayitli);
        parca_son = j + 1;
        break;
    }
    std::vector<std::uint32_t> satir_bas(gy + 1, 0);
    for (std::size_t j = 0; j < parca_son; ++j)
        for (std::size_t y = 0; y < gy; ++y) satir_bas[y + 1] += parca_satirlari[j][y];
    for (std::size_t y = 1; y < satir_bas.size(); ++y) satir_bas[y] += satir_bas[y - 1];
    {
        // Where each run's edges of a row begin: after the row's edges of
        // the runs before it.
        std::vector<std::uint32_t> yer(satir_bas.begin(), satir_bas.end() - 1);
        for (std::size_t j = 0; j < parca_son; ++j)
            for (std::size_t y = 0; y < gy; ++y) {
                const std::uint32_t kac = parca_satirlari[j][y];
                parca_satirlari[j][y] = yer[y];
                yer[y] += kac;
            }
    }
    // Beside each edge in row order, the columns of its box and its last
    // row (a grid of at most 4096 a side): the rows take them in order.
    struct SatirKutusu {
        std::uint16_t c0, c1, r1;
    };
    const Buyuk_dizi<std::uint32_t> satira_gore = buyuk_dizi<std::uint32_t>(kayitli);
    const Buyuk_dizi<SatirKutusu> satir_kutusu = buyuk_dizi<SatirKutusu>(kayitli);
    paralel_dongu::her_biri(parca_son, [&](std::size_t j) {
        std::vector<std::uint32_t>& dolu = parca_satirlari[j];
        const std::size_t son = std::min(parca_bas[j + 1], kayitli);
        for (std::size_t n = parca_bas[j]; n < son; ++n) {
            const Kutu b = kenar_kutusu(kenarlar[n]);
            const std::uint32_t yer = dolu[b.r0]++;
            satira_gore[yer] = static_cast<std::uint32_t>(n);
            satir_kutusu[yer] = {static_cast<std::uint16_t>(b.c0), static_cast<std::uint16_t>(b.c1),
                                 static_cast<std::uint16_t>(b.r1)};
        }
    }, kayitli);
    parca_satirlari.clear();
    parca_satirlari.shrink_to_fit();
    auto tam = [](const Nokta& p) { return tamsayi_noktasi(p); };
    // Contour pairs whose edges meet, with the first meeting place.
    // The area tests' budget (below) judges at most this many pairs: more
    // are not looked for.
    const std::size_t butce = noktalar / 4 + 1'000'000;
    const std::size_t aday_siniri = std::min<std::size_t>(100'000, butce / 12 + ADI_VERILEN_KESISME);
    std::unordered_map<std::uint64_t, Nokta> adaylar;
    // Whether a pair is a candidate is asked for every pair of edges that
    // meet in a cell: with a few thousand contours a bit per pair answers.
    const bool bitli = K <= 8192;
    std::vector<std::uint64_t> aday_bitleri(bitli ? (K * K + 63) / 64 : 0);
    auto bit_no = [&](std::uint64_t anahtar) { return (anahtar >> 32) * K + (anahtar & 0xffffffffu); };
    auto aday_mi = [&](std::uint64_t anahtar) {
        if (!bitli) return adaylar.count(anahtar) > 0;
        const std::uint64_t b = bit_no(anahtar);
        return ((aday_bitleri[b >> 6] >> (b & 63)) & 1u) != 0;
    };
    auto aday_ekle = [&](std::uint64_t anahtar, Nokta yer) {
        if (!adaylar.emplace(anahtar, yer).second) return false;
        if (const std::uint64_t b = bit_no(anahtar); bitli) aday_bitleri[b >> 6] |= std::uint64_t{1} << (b & 63);
        return true;
    };
    const std::size_t karsilastirma_siniri = 8 * E + 4'000'000;
    std::size_t karsilastirma = 0;
    // An edge's box and contour travel with it: most pairs are told apart
    // by them, without reaching into the outlines' points.
    struct Sirali {
        double y0, y1, x0, x1;
        std::uint32_t kenar, k;
    };
    // What one cell found: its comparisons, and each pair of contours it
    // saw meet first (not met before this row), with the number of the
    // comparison that found it and the place.
    struct Bulunan {
        std::size_t sira;
        std::uint64_t anahtar;
        Nokta yer;
    };
    // An edge's points in whole units, for the exact test: none where a
    // coordinate is out of their range (the edge then meets nothing).
    struct Tam_kenar {
        ClipperLib::IntPoint a, b;
        bool var;
    };
    struct HucreSonucu {
        std::size_t karsilastirma = 0;
        std::vector<Bulunan> bulunanlar;
        bool dolu = false;  // stopped at its bound of new pairs, at pair (u, v)
        std::size_t u = 0, v = 0;
        std::vector<Sirali> sira;    // the cell's edges
        std::vector<Tam_kenar> tam;  // beside them, made when first asked
        std::vector<char> tam_var;
        Cift_kumesi kendi;  // the pairs it found
    };
    // The cells are filled a row at a time from the edges standing in the
    // row (kept in the order of their numbers) and judged row by row, column
    // by column: a cell holds its edges in the order of their numbers.
    struct Etkin {
        std::uint32_t n;
        std::size_t c0, c1, r1;
    };
    std::vector<Etkin> etkin, yeni;
    std::vector<std::uint32_t> sutun_bas(gx + 1), dolu(gx), hucreler;
    // A cell's edges in order of their lowest y: each is compared only
    // with those that start below its top, so edges lying side by side
    // (rings, many arcs along each other) cost no pair each. A cell holding
    // edges of one contour only has no pair to judge (a zigzag outline of
    // thousands of spikes fills its cells alone): it gets no edges.
    auto hucre_kur = [&](std::size_t cx, HucreSonucu& s) {
        std::vector<Sirali>& sira = s.sira;
        sira.clear();
        s.kendi.temizle();
        s.u = 0;
        s.v = 1;
        const std::size_t h0 = sutun_bas[cx], h1 = sutun_bas[cx + 1];
        bool tek_kontur = true;
        for (std::size_t u = h0 + 1; u < h1 && tek_kontur; ++u)
            tek_kontur = kenarlar[hucreler[u]].k == kenarlar[hucreler[h0]].k;
        if (tek_kontur) return;
        for (std::size_t u = h0; u < h1; ++u) {
            const KenarYeri& e = kenarlar[hucreler[u]];
            const Nokta_listesi& p = konturlar[e.k]->pts;
            const Nokta& pa = p[e.i];
            const Nokta& pb = p[(e.i + 1) % p.size()];
            sira.push_back({std::min(pa.y, pb.y), std::max(pa.y, pb.y), std::min(pa.x, pb.x), std::max(pa.x, pb.x),
                            hucreler[u], e.k});
        }
        std::sort(sira.begin(), sira.end(), [](const Sirali& x, const Sirali& y) { return x.y0 < y.y0; });
        s.tam.resize(sira.size());
        s.tam_var.assign(sira.size(), 0);
    };
    auto kenar_noktalari = [&](std::uint32_t n) {
        const KenarYeri& e = kenarlar[n];
        const Nokta_listesi& p = konturlar[e.k]->pts;
        return std::pair<const Nokta&, const Nokta&>{p[e.i], p[e.i + 1 == p.size() ? 0 : e.i + 1]};
    };
    // One cell judged on its own, from its first pair or (`devam`) from
    // where it stopped. It stops past `kalan` comparisons or `yeni_siniri`
    // pairs of its own: the row cannot go on past either. Its place and
    // count are kept in locals while it runs, and the edges' points are
    // reached only for the pairs the boxes and the cell let through.
    auto hucre_isle = [&](std::size_t cx, std::size_t cy, std::size_t kalan, std::size_t yeni_siniri, HucreSonucu& s,
                          bool devam) {
        s.karsilastirma = 0;
        s.bulunanlar.clear();
        s.dolu = false;
        if (!devam) hucre_kur(cx, s);
        const Sirali* const sira = s.sira.data();
        const std::size_t N = s.sira.size();
        Cift_kumesi& kendi = s.kendi;
        const bool aday_yok = adaylar.empty();
        auto tami = [&](std::size_t j) -> const Tam_kenar& {
            Tam_kenar& t = s.tam[j];
            if (!s.tam_var[j]) {
                s.tam_var[j] = 1;
                const auto [a, b] = kenar_noktalari(sira[j].kenar);
                try {
                    t = {tam(a), tam(b), true};
                } catch (const Hata&) {
                    t = {{}, {}, false};
                }
            }
            return t;
        };
        std::size_t u = s.u, v = s.v, kac = 0;
        auto birak = [&] { s.u = u, s.v = v, s.karsilastirma = kac; };
        for (; u < N; ++u, v = u + 1) {
            const Sirali su = sira[u];
            for (; v < N && sira[v].y0 <= su.y1; ++v) {
                if (++kac > kalan) return birak();
                if ((kac & 16383) == 0) iptal::denetle();
                const Sirali& sv = sira[v];
                if (sv.k == su.k || sv.x0 > su.x1 || su.x0 > sv.x1) continue;
                // Compared in the cell of their overlap's low corner only
                // (the boxes overlap: the one below starts first).
                const double ox0 = std::max(su.x0, sv.x0), oy0 = std::max(su.y0, sv.y0);
                if (sutun(ox0) != cx || satir(oy0) != cy) continue;
                const std::uint64_t anahtar = cift_anahtari(su.k, sv.k);
                if ((!aday_yok && aday_mi(anahtar)) || kendi.var(anahtar)) continue;
                const Tam_kenar& tu = tami(u);
                const Tam_kenar& tv = tami(v);
                if (!tu.var || !tv.var || !degiyor(tu.a, tu.b, tv.a, tv.b)) continue;
                // The place: where the two edges cross, else (lying along
                // each other) the middle of their overlap.
                const auto [a, b] = kenar_noktalari(su.kenar);
                const auto [m, n] = kenar_noktalari(sv.kenar);
                Nokta yer{(ox0 + std::min(su.x1, sv.x1)) / 2, (oy0 + std::min(su.y1, sv.y1)) / 2};
                const double dx = b.x - a.x, dy = b.y - a.y, ex = n.x - m.x, ey = n.y - m.y;
                const double payda = dx * ey - dy * ex;
                if (payda != 0) {
                    const double t = std::clamp(((m.x - a.x) * ey - (m.y - a.y) * ex) / payda, 0.0, 1.0);
                    yer = {a.x + t * dx, a.y + t * dy};
                }
                kendi.ekle(anahtar);
                s.bulunanlar.push_back({kac, anahtar, yer});
                if (s.bulunanlar.size() >= yeni_siniri) {
                    s.dolu = true;  // goes on from the next pair when asked
                    ++v;
                    return birak();
                }
            }
        }
        birak();
    };
    // A row's cells are judged side by side in groups when the row holds
    // enough edges to be worth it, and taken in their order: the pairs, the
    // places and where the budgets end are those of one cell after another.
    // A cell judged beside others keeps at most some thousands of new pairs;
    // one that found more goes on when its turn comes, alone, with the
    // pairs and the budget left then.
    constexpr std::size_t GRUP = 32;
    const std::size_t erken_siniri = 2 * E + 1'000'000;
    std::optional<Supurme> ilk_supurme;
    constexpr std::size_t YAN_YANA_YENI = 4096;
    bool dur = false;
    // A cell's pairs and comparisons taken after the cells before it: a
    // pair is the comparison's only while the budget lasts, and the pairs
    // end the search at their bound.
    auto al = [&](const HucreSonucu& s) {
        for (const Bulunan& b : s.bulunanlar) {
            if (karsilastirma + b.sira > karsilastirma_siniri) break;
            if (!aday_ekle(b.anahtar, b.yer)) continue;
            if (adaylar.size() >= aday_siniri) {
                r.eksik = true;
                dur = true;
                return;
            }
        }
        karsilastirma += s.karsilastirma;
        if (karsilastirma > karsilastirma_siniri) {
            r.eksik = true;
            dur = true;
        }
    };
    std::vector<HucreSonucu> grup(GRUP);
    for (std::size_t cy = 0; cy < gy && !dur; ++cy) {
        iptal::denetle();
        yeni.clear();
        std::size_t i = 0;
        for (std::size_t u = satir_bas[cy]; u < satir_bas[cy + 1]; ++u) {
            const std::uint32_t n = satira_gore[u];
            for (; i < etkin.size() && etkin[i].n < n; ++i)
                if (etkin[i].r1 >= cy) yeni.push_back(etkin[i]);
            const SatirKutusu& b = satir_kutusu[u];
            yeni.push_back({n, b.c0, b.c1, b.r1});
        }
        for (; i < etkin.size(); ++i)
            if (etkin[i].r1 >= cy) yeni.push_back(etkin[i]);
        std::swap(etkin, yeni);
        if (etkin.empty()) continue;
        std::fill(sutun_bas.begin(), sutun_bas.end(), 0);
        for (const Etkin& e : etkin)
            for (std::size_t x = e.c0; x <= e.c1; ++x) ++sutun_bas[x + 1];
        for (std::size_t x = 1; x < sutun_bas.size(); ++x) sutun_bas[x] += sutun_bas[x - 1];
        hucreler.resize(sutun_bas.back());
        std::copy(sutun_bas.begin(), sutun_bas.end() - 1, dolu.begin());
        for (const Etkin& e : etkin)
            for (std::size_t x = e.c0; x <= e.c1; ++x) hucreler[dolu[x]++] = e.n;
        const bool yan_yana = hucreler.size() >= 20'000;
        for (std::size_t g0 = 0; g0 < gx && !dur; g0 += GRUP) {
            // Far into the budget with no two outlines met (rings in rings:
            // cells full of edges side by side), the sweep is asked whether
            // any edges meet at all: where none do, the grid would find
            // nothing to the end.
            if (!ilk_supurme && adaylar.empty() && karsilastirma > erken_siniri) {
                ilk_supurme = bulusan_var(konturlar);
                if (!ilk_supurme->bulustu) {
                    Kesismeler hic;
                    hic.hic_degmiyor = true;
                    return hic;
                }
            }
            const std::size_t g1 = std::min(gx, g0 + GRUP);
            const std::size_t kalan = karsilastirma_siniri - karsilastirma;
            if (yan_yana) {
                const std::size_t yeni_siniri = std::min(YAN_YANA_YENI, aday_siniri - adaylar.size());
                paralel_dongu::her_biri(
                    g1 - g0, [&](std::size_t j) { hucre_isle(g0 + j, cy, kalan, yeni_siniri, grup[j], false); },
                    64 * hucreler.size());
            }
            for (std::size_t j = 0; j < g1 - g0 && !dur; ++j) {
                HucreSonucu& s = grup[j];
                if (!yan_yana)
                    hucre_isle(g0 + j, cy, karsilastirma_siniri - karsilastirma, aday_siniri - adaylar.size(), s, false);
                for (;;) {
                    al(s);
                    if (dur || !s.dolu) break;
                    hucre_isle(g0 + j, cy, karsilastirma_siniri - karsilastirma, aday_siniri - adaylar.size(), s, true);
                }
            }
        }
    }
    // The grid gave up before any two outlines met (rings in rings, a long
    // star round a hole: cells too full to judge): whether any edges meet
    // at all is known for any size, and where none do nothing crosses.
    if (r.eksik && adaylar.empty()) {
        const Supurme b = ilk_supurme ? *ilk_supurme : bulusan_var(konturlar);
        if (!b.bulustu) {
            Kesismeler hic;
            hic.hic_degmiyor = true;
            return hic;
        }
        // The first two outlines it found meeting are judged as any pair.
        if (b.ilk && b.ilk->k1 != b.ilk->k2) {
            aday_ekle(cift_anahtari(b.ilk->k1, b.ilk->k2), b.ilk->yer);
        }
    }
    // Still given up: a sweep passing the touches goes on to the first two
    // edges whose insides cross or lie along each other, and judges every
    // point where a corner of one outline meets another on the way (two
    // flattened circles may cross just at a shared corner). The outlines
    // crossing there, and the two it stops at, are judged as any pair;
    // where it goes to the end no other pair crosses.
    if (r.eksik) {
        const Supurme t = bulusan_var(konturlar, true, true);
        auto ekle = [&](const Bulusma& m) {
            if (m.k1 != m.k2)
                aday_ekle(cift_anahtari(m.k1, m.k2), m.yer);
        };
        for (const Bulusma& m : t.koseden) ekle(m);
        if (t.ilk) ekle(*t.ilk);
        if (!t.bulustu) r.eksik = false;
    }
    r.hic_degmiyor = !r.eksik && adaylar.empty();
    std::vector<std::pair<std::uint64_t, Nokta>> sirali(adaylar.begin(), adaylar.end());
    std::sort(sirali.begin(), sirali.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // The pairs the budget reaches are known from their sizes alone; they
    // are judged side by side and taken in their order.
    std::size_t is = 0, bakilan = 0;
    for (; bakilan < sirali.size(); ++bakilan) {
        const std::size_t i = sirali[bakilan].first >> 32, j = sirali[bakilan].first & 0xffffffffu;
        if (is > butce) {
            r.bakilmayan = sirali.size() - bakilan;
            r.eksik = true;
            break;
        }
        is += 2 * (konturlar[i]->pts.size() + konturlar[j]->pts.size());
    }
    std::vector<Bulusma_turu> kesiyor(bakilan, Bulusma_turu::yok);
    paralel_dongu::her_biri(bakilan, [&](std::size_t n) {
        kesiyor[n] = konturlar_kesisiyor(konturlar[sirali[n].first >> 32]->pts,
                                         konturlar[sirali[n].first & 0xffffffffu]->pts);
    }, is);
    for (std::size_t n = 0; n < bakilan; ++n) {
        if (kesiyor[n] == Bulusma_turu::ust_uste && r.ust_ustler.size() < ADI_VERILEN_KESISME)
            r.ust_ustler.push_back({sirali[n].first >> 32, sirali[n].first & 0xffffffffu, sirali[n].second});
        if (kesiyor[n] != Bulusma_turu::kesisme) continue;
        if (r.ilkler.size() < ADI_VERILEN_KESISME)
            r.ilkler.push_back({sirali[n].first >> 32, sirali[n].first & 0xffffffffu, sirali[n].second});
        else
            ++r.daha;
    }
    return r;
}

std::shared_ptr<const Cizgi_kaydi> cizgi(Nokta_listesi pts, Oge_listesi uyeler) {
    return std::make_shared<const Cizgi_kaydi>(Cizgi_kaydi{std::move(pts), std::move(uyeler)});
}

// Film and marking items: closed items and closed chains as closed lines
// (first point repeated), then the open chains.
void cizgileri_topla(const Oge_listesi& ogeler, std::vector<CizgiRef>& hedef) {
    Oge_listesi acik;
    for (const auto& o : ogeler)
        if (!o->kapali) acik.push_back(o);
    const ZincirSonucu z = _zincirle(acik, TEMEL_TOLERANS);
    for (const auto& o : ogeler) {
        if (!o->kapali) continue;
        Nokta_listesi p = o->pts;
        p.push_back(p.front());
        hedef.push_back(cizgi(std::move(p), {o}));
    }
    for (const auto& k : z.kapalilar) {
        Nokta_listesi p = k.pts;
        p.push_back(p.front());
        hedef.push_back(cizgi(std::move(p), k.uyeler));
    }
    for (const auto& a : z.aciklar) hedef.push_back(cizgi(a.pts, a.uyeler));
}

// The least area a closed contour needs to count in the contour hierarchy
// and make a part.
constexpr double EN_AZ_KONTUR_ALANI = 0.0001;  // mm²

// Closed contours there are, but none with the area a part needs (a 100 mm
// outline a millionth of a millimetre wide): the drawing gives no part, as
// one without contours. The first point of the first, where there is one.
std::optional<Nokta> alansiz_konturlar(const std::vector<KonturRef>& konturlar) {
    if (konturlar.empty()) return std::nullopt;
    for (const auto& k : konturlar)
        if (std::abs(alan_hesapla(k->pts)) > EN_AZ_KONTUR_ALANI) return std::nullopt;
    const Nokta_listesi& p = konturlar.front()->pts;
    return p.empty() ? Nokta{0, 0} : p.front();
}

}  // namespace

bool _kesin_disbukey(const Nokta_listesi& p) {
    try {
        return kesin_disbukey(tamsayi_yolu(p));
    } catch (const Hata&) {
        return false;  // coordinates the check cannot take
    }
}

// ------------------------------------------------------------------ check

Analiz analiz_et(const Cizim& cizim, const Json& ayarlar, const Kararlar& kararlar) {
    return analiz_et(std::make_shared<const Cizim>(cizim), ayarlar, kararlar);
}

Analiz analiz_et(std::shared_ptr<const Cizim> cizim_ref, const Json& ayarlar, const Kararlar& kararlar) {
    if (!cizim_ref) throw DegerHatasi("Analiz edilecek çizim yok");
    const Cizim& cizim = *cizim_ref;

    // 1-2. Settings and the complete layer map.
    Json a = alt_ayar(ayar_sozlugu(ayarlar), VARSAYILAN_AYARLAR);
    // Layers are looked up through hash maps here and in step 7: a drawing
    // may have tens of thousands of layers, and ordered_json finds and adds
    // keys one by one, which made the check quadratic in the layer count.
    const Json verilen = a["katman_esleme"].is_object() ? a["katman_esleme"] : Json::object();
    Json esleme = Json::object();
    {
        std::unordered_map<std::string_view, const Json*> verilen_yer;
        for (const auto& [k, v] : verilen.get_ref<const Json::object_t&>()) verilen_yer.emplace(k, &v);
        Anahtarli ekle(esleme);
        for (const auto& k : cizim.katmanlar) {
            const auto it = verilen_yer.find(k);
            ekle.koy(k, it != verilen_yer.end() ? *it->second : Json(varsayilan_esleme(k)));
        }
    }
    a["katman_esleme"] = esleme;

    // 3-4. Record; entities the reader set aside.
    Analiz an(cizim_ref, a);
    auto& sorunlar = an.sorunlar;
    if (!cizim.yok_sayilan.empty()) {
        Tur_sayimi s = cizim.yok_sayilan;
        std::stable_sort(s.begin(), s.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::string liste;
        for (const auto& [tur, kac] : s) liste += (liste.empty() ? "" : ", ") + tur + " ×" + std::to_string(kac);
        sorunlar.push_back({"bilgi", "Yok sayıldı", t_doldur("Kesim dışı varlıklar: {0}", {liste})});
    }
    // A file that ends before its end marker is not known to be the whole
    // drawing: what was read of it may look like a part and be another one.
    // Cut off inside a section it surely is not; without only the marker,
    // whole sections (entities among them) may be gone.
    if (cizim.doc && cizim.doc->kesik)
        sorunlar.push_back({"hata", "Eksik dosya",
                            t("Dosya eksik: çizim bir bölümün ortasında bitiyor (dosya kesik). Okunan şekiller "
                              "dosyadakilerden eksik ya da farklı olabilir.")});
    else if (cizim.doc && cizim.doc->eof_eksik)
        sorunlar.push_back({"hata", "Eksik dosya",
                            t("Dosya eksik: bitiş işareti (EOF) yok, dosya kesilmiş olabilir. Okunan şekiller "
                              "dosyadakilerden eksik olabilir.")});
    // A file the strict read refused was mended by the recovery read: lines
    // it skipped shift or drop values, and the part may be another one.
    // Said once, at the first damaged line; an error when an entity meant
    // to be cut was among the mended ones. A file cut off says so above.
    if (cizim.doc && cizim.doc->ilk_hasar && !cizim.doc->kesik) {
        const std::string kac = std::to_string(std::max<std::size_t>(cizim.doc->hasar_sayisi, 1));
        const std::string yer = std::to_string(*cizim.doc->ilk_hasar);
        const bool ikili = cizim.doc->ikili;
        if (cizim.hasarli_oge)
            sorunlar.push_back(
                {"hata", "Hasarlı dosya",
                 t_doldur(ikili ? "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki bayt {1}); kesilecek bir "
                                  "öğenin değerleri eksik ya da kaymış olabilir: {2}"
                                : "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki satır {1}); kesilecek bir "
                                  "öğenin değerleri eksik ya da kaymış olabilir: {2}",
                          {kac, yer, cizim.hasarli_oge->varlik}),
                 cizim.hasarli_oge->konum});
        else
            sorunlar.push_back(
                {"uyari", "Hasarlı dosya",
                 t_doldur(ikili ? "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki bayt {1}). Okunan şekiller "
                                  "dosyadakilerden farklı olabilir."
                                : "Dosya hasarlı, onarılarak okundu ({0} hasar, ilki satır {1}). Okunan şekiller "
                                  "dosyadakilerden farklı olabilir.",
                          {kac, yer})});
    }
    // A unit the header names but the reader cannot take: the drawing was
    // read as millimetres, which an inch drawing is not.
    if (cizim.doc && metin_ayar(a, "birim_modu", "Dosyadan") != "Metrik" &&
        metin_ayar(a, "birim_modu", "Dosyadan") != "İmparatorluk")
        if (const auto birim = _okunmayan_birim(*cizim.doc))
            sorunlar.push_back({"uyari", "Birim",
                                t_doldur("Çizimin birimi ($INSUNITS \"{0}\") alınamadı: çizim milimetre sayılarak "
                                         "okundu, ölçüleri denetleyin",
                                         {*birim})});
    // Entities meant to be cut that reading could not take: one error per
    // kind and reason, naming the first such entity.
    {
        struct Grup {
            const Okunamayan* ilk;
            std::size_t kac;
        };
        std::vector<Grup> gruplar;
        std::unordered_map<std::string, std::size_t> yer;
        for (const Okunamayan& o : cizim.okunamayanlar) {
            const auto [it, yeni] = yer.try_emplace(o.tur + '\n' + o.neden, gruplar.size());
            if (yeni) gruplar.push_back({&o, 1});
            else ++gruplar[it->second].kac;
        }
        for (const Grup& g : gruplar) {
            // the entity's name and the reason are our words too ("katman", "tutamaç")
            const std::string varlik = velmorak::t(g.ilk->varlik), neden = velmorak::t(g.ilk->neden);
            sorunlar.push_back({"hata", "Okunamayan öğe",
                                g.kac == 1 ? t_doldur("Kesilecek bir öğe okunamadı: {0} ({1})", {varlik, neden})
                                           : t_doldur("Kesilecek {0} öğe okunamadı ({1}); ilki: {2}",
                                                      {std::to_string(g.kac), neden, varlik}),
                                g.ilk->konum});
        }
    }

    // 5-6. Items, with text outlines when asked for.
    // The drawing's own list unless text joins it: each copy of an item
    // reaches into its count, a miss of the cache per item.
    Oge_listesi metinli;
    const Oge_listesi* ogeler = &cizim.ogeler;
    if (acik_mi(a, "metin_egri") && !cizim.metinler.empty()) {
        const Oge_listesi metin = _metin_ogeleri(cizim, "__METIN__");
        a["katman_esleme"]["__METIN__"] = a.contains("metin_katmani") ? a["metin_katmani"] : Json("İşaretle");
        metinli = cizim.ogeler;
        metinli.insert(metinli.end(), metin.begin(), metin.end());
        ogeler = &metinli;
        sorunlar.push_back({"bilgi", "Yazı",
                            t_doldur("{0} yazı eğriye çevrildi ({1} çizgi)",
                                     {std::to_string(cizim.metinler.size()), std::to_string(metin.size())})});
    }
    an.ayarlar["katman_esleme"] = a["katman_esleme"];
    const Json& roller = a["katman_esleme"];

    // 7. Split by role. Items without points carry no geometry at all.
    Oge_listesi kes, isaret, tabaka;
    std::unordered_map<std::string_view, const Json*> rol_yeri;
    for (const auto& [k, v] : roller.get_ref<const Json::object_t&>()) rol_yeri.emplace(k, &v);
    for (const auto& o : *ogeler) {
        std::string_view rol = "Kes";
        if (auto it = rol_yeri.find(o->katman); it != rol_yeri.end())
            rol = it->second->is_string() ? std::string_view(it->second->get_ref<const std::string&>())
                                          : std::string_view();
        if (o->pts.empty()) {
            an.silinenler.push_back(o);
        } else if (rol == "Kes") {
            kes.push_back(o);
        } else if (rol == "İşaretle") {
            isaret.push_back(o);
        } else if (rol == "Tabaka") {
            tabaka.push_back(o);
        } else {
            an.silinenler.push_back(o);
        }
    }

    // 8. Circle recognition and smoothing.
    // Each item on its own, side by side (a setting of the wrong kind
    // throws before any item, as it did at the first one).
    if ((acik_mi(a, "puruzsuz") || acik_mi(a, "daire_tani")) && !kes.empty()) {
        const Iyilestirme_ayari iyi(a);
        paralel_dongu::her_biri(kes.size(), [&](std::size_t i) { kes[i] = _iyilestir(kes[i], iyi); }, nokta_sayisi(kes));
    }

    // 9. Tiny lines.
    if (acik_mi(a, "kucuk_sil")) {
        const double e = sayi_ayar(a, "kucuk_esik", 0.05);
        Oge_listesi kalan;
        std::size_t kac = 0;
        std::optional<Nokta> ilk;
        std::vector<std::pair<double, double>> boylar(kes.size());
        paralel_dongu::her_biri(
            kes.size(), [&](std::size_t i) { kutu_boyu(kes[i]->pts, boylar[i].first, boylar[i].second); },
            nokta_sayisi(kes));
        kalan.reserve(kes.size());
        for (std::size_t i = 0; i < kes.size(); ++i) {
            OgeRef& o = kes[i];
            const auto [w, h] = boylar[i];
            if (o->uzunluk < e || (w < e && h < e)) {
                if (!ilk) ilk = o->pts.front();
                ++kac;
                an.silinenler.push_back(std::move(o));
            } else {
                kalan.push_back(std::move(o));
            }
        }
        kes = std::move(kalan);
        if (kac > 0)
            sorunlar.push_back({"uyari", "Küçük çizgi",
                                t_doldur("{0} adet görünmeyecek kadar küçük çizgi silindi (< {1} mm)",
                                         {std::to_string(kac), G(e)}),
                                ilk});
    }

    // 10. Duplicates, then collinear overlaps.
    if (acik_mi(a, "cift_sil")) {
        const double tol = sayi_ayar(a, "cift_tol", 0.01);
        Oge_listesi kalan;
        kalan.reserve(kes.size());
        std::vector<CiftAnahtari> anahtarlar(kes.size());
        std::vector<std::size_t> ozetler(kes.size());
        paralel_dongu::her_biri(kes.size(), [&](std::size_t i) {
            anahtarlar[i] = _cift_anahtari(*kes[i], tol);
            // Mixed once more: the table takes the low bits, which the
            // hash of keys on a grid leaves alike.
            std::uint64_t h = CiftAnahtariHash{}(anahtarlar[i]);
            h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
            h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ull;
            ozetler[i] = static_cast<std::size_t>(h ^ (h >> 33));
        }, nokta_sayisi(kes));
        // The keys seen, as indices into `anahtarlar` in an open table of
        // at least twice their count: a node per item (and its shared_ptr)
        // cost more than finding the duplicates.
        std::size_t yuva_sayisi = 16;
        while (yuva_sayisi < 2 * kes.size()) yuva_sayisi *= 2;
        constexpr std::size_t BOS = std::numeric_limits<std::size_t>::max();
        std::vector<std::size_t> yuvalar(yuva_sayisi, BOS);
        auto ilk_kez = [&](std::size_t i) {
            for (std::size_t y = ozetler[i] & (yuva_sayisi - 1);; y = (y + 1) & (yuva_sayisi - 1)) {
                if (yuvalar[y] == BOS) {
                    yuvalar[y] = i;
                    return true;
                }
                if (ozetler[yuvalar[y]] == ozetler[i] && anahtarlar[yuvalar[y]] == anahtarlar[i]) return false;
            }
        };
        for (std::size_t i = 0; i < kes.size(); ++i) {
            OgeRef& o = kes[i];
            if (ilk_kez(i)) {
                kalan.push_back(std::move(o));
                continue;
            }
            sorunlar.push_back(
                {"uyari", "Çift çizgi", "Üst üste iki aynı çizgi — biri silindi", o->pts[o->pts.size() / 2]});
            an.silinenler.push_back(std::move(o));
        }
        BirlesimSonucu b = _cakisan_dogrulari_birlestir(kalan);
        kes = std::move(b.ogeler);
        for (const Nokta& k : b.konumlar)
            sorunlar.push_back(
                {"uyari", "Çakışan çizgi", "Aynı doğru üzerinde üst üste binen çizgiler birleştirildi", k});
    }

    // 11-12. Chaining; closed items and closed chains become contours.
    Oge_listesi kapali, acik;
    for (auto& o : kes) (o->kapali ? kapali : acik).push_back(std::move(o));
    kes.clear();
    double tol = acik_mi(a, "yakin_birlestir") ? sayi_ayar(a, "birlestirme_tol", 0.2) : TEMEL_TOLERANS;
    tol = std::max(tol, TEMEL_TOLERANS);
    ZincirSonucu zincirler = _zincirle(acik, tol);
    // Each closed item's contour holds a copy of its points: made side by side.
    an.konturlar.resize(kapali.size());
    paralel_dongu::her_biri(kapali.size(), [&](std::size_t i) {
        const OgeRef& o = kapali[i];
        an.konturlar[i] = std::make_shared<const Kontur_kaydi>(Kontur_kaydi{o->pts, {o}, o->sentetik});
    }, nokta_sayisi(kapali));
    for (auto& z : zincirler.kapalilar) {
        bool duz = z.bosluk > TEMEL_TOLERANS;
        for (const auto& o : z.uyeler) duz = duz || o->sentetik;
        if (z.bosluk > TEMEL_TOLERANS)
            sorunlar.push_back({"uyari", "Açıklık kapatıldı", t_doldur("{0} mm açıklık birleştirildi", {F3(z.bosluk)}),
                                z.pts.front()});
        an.konturlar.push_back(std::make_shared<const Kontur_kaydi>(Kontur_kaydi{std::move(z.pts), std::move(z.uyeler), duz}));
    }

    // 13. Small closed contours.
    const std::string kucuk_islem = metin_ayar(a, "kucuk_kontur_islem", "Bırak");
    if (kucuk_islem != "Bırak") {
        const double esik = sayi_ayar(a, "kucuk_kontur_esik", 1.0);
        std::vector<KonturRef> kalan;
        std::size_t kac = 0;
        for (const auto& k : an.konturlar) {
            double w = 0, h = 0;
            kutu_boyu(k->pts, w, h);
            if (!(std::max(w, h) < esik)) {
                kalan.push_back(k);
                continue;
            }
            ++kac;
            if (kucuk_islem == "Sil") {
                an.silinenler.insert(an.silinenler.end(), k->uyeler.begin(), k->uyeler.end());
            } else {
                Nokta_listesi p = k->pts;
                p.push_back(p.front());
                an.isaretleme.push_back(cizgi(std::move(p), k->uyeler));
            }
        }
        an.konturlar = std::move(kalan);
        if (kac > 0)
            sorunlar.push_back({"uyari", "Küçük kontur",
                                t_doldur(kucuk_islem == "Sil" ? "{0} küçük kapalı kontur silindi (< {1} mm)"
                                                              : "{0} küçük kapalı kontur işaretlemeye çevrildi (< {1} mm)",
                                         {std::to_string(kac), G(esik)})});
    }

    // ---- Second stage: decisions on open chains.
    const Anahtar_kumesi& kapat = kararlar.zorla_kapat;
    const Anahtar_kumesi& sil = kararlar.zincir_sil;
    for (auto& z : zincirler.aciklar) {
        const KararAnahtari anahtar = _zincir_anahtari(z.pts);
        if (sil.count(anahtar)) {
            an.silinenler.insert(an.silinenler.end(), z.uyeler.begin(), z.uyeler.end());
            continue;
        }
        if (kapat.count(anahtar) && z.pts.size() > 2) {
            const double D = uc_mesafesi(z.pts);
            const Nokta ilk = z.pts.front();
            an.konturlar.push_back(std::make_shared<const Kontur_kaydi>(Kontur_kaydi{std::move(z.pts), std::move(z.uyeler), true}));
            sorunlar.push_back({"uyari", "Zorla kapatıldı", t_doldur("Açık kontur uçları birleştirildi ({0} mm)", {F2(D)}),
                                ilk, anahtar});
            continue;
        }
        an.aciklar.push_back(cizgi(std::move(z.pts), std::move(z.uyeler)));
    }

    // Inner open lines and open contours; only the first point decides.
    const Anahtar_kumesi& kes_kume = kararlar.zincir_kes;
    const Anahtar_kumesi& isaret_kume = kararlar.zincir_isaret;
    an._acik_disla = Kimlik_kumesi{};
    std::vector<CizgiRef> tutulan;
    std::vector<Cizim_kutusu> kontur_kutulari(an.konturlar.size());
    paralel_dongu::her_biri(
        an.konturlar.size(), [&](std::size_t i) { kontur_kutulari[i] = kutu(an.konturlar[i]->pts); },
        nokta_sayisi(an.konturlar));
    for (const auto& c : an.aciklar) {
        const double D = uc_mesafesi(c->pts);
        const Nokta ilk = c->pts.front();
        bool icte = false;
        for (std::size_t i = 0; i < an.konturlar.size() && !icte; ++i) {
            // Nothing outside a contour's box lies inside it.
            const Cizim_kutusu& b = kontur_kutulari[i];
            icte = an.konturlar[i]->pts.size() > 2 && b[0] <= ilk.x && ilk.x <= b[2] && b[1] <= ilk.y &&
                   ilk.y <= b[3] && nokta_icinde_mi(ilk, an.konturlar[i]->pts);
        }
        const KararAnahtari anahtar = _zincir_anahtari(c->pts);
        if (icte && kes_kume.count(anahtar)) {
            tutulan.push_back(c);
            sorunlar.push_back({"uyari", "Açık çizgi (iç)",
                                t_doldur("Parça içinde kapanmayan çizgi (uçlar arası {0} mm) — KESİLECEK (açık çizgi)",
                                         {F2(D)}),
                                ilk, anahtar});
        } else if (icte && (isaret_kume.count(anahtar) || kararlar.ic_acik == "isaret")) {
            an.isaretleme.push_back(c);
            sorunlar.push_back({"uyari", "Açık çizgi (iç)",
                                t_doldur("Parça içinde kapanmayan çizgi (uçlar arası {0} mm) — işaretleme "
                                         "(markalama) olarak alınacak; Kes / Sil seçilebilir",
                                         {F2(D)}),
                                ilk, anahtar});
        } else if (icte) {
            auto yeni = cizgi(c->pts, c->uyeler);
            an._acik_disla->insert(yeni);
            tutulan.push_back(std::move(yeni));
            sorunlar.push_back({"hata", "Açık çizgi (iç)",
                                t_doldur("Parça içinde kapanmayan çizgi (uçlar arası {0} mm) — kesim katmanında, "
                                         "kapalı değil. İşaretleme / Kes / Sil / Zorla kapat seçin",
                                         {F2(D)}),
                                ilk, anahtar});
        } else {
            tutulan.push_back(c);
            sorunlar.push_back({"hata", "Açık kontur",
                                t_doldur("Kapanmayan kontur — uçlar arası {0} mm (Zorla kapat veya Sil)", {F2(D)}),
                                ilk, anahtar});
        }
    }
    an.aciklar = std::move(tutulan);

    // An outline larger than nesting can place: it would pass as a part
    // and stop the next automatic nest.
    for (std::size_t i = 0; i < an.konturlar.size(); ++i) {
        const KonturRef& k = an.konturlar[i];
        const Cizim_kutusu& b = kontur_kutulari[i];
        const double w = b[2] - b[0], h = b[3] - b[1];
        if (w > AZAMI_PARCA_OLCUSU_MM || h > AZAMI_PARCA_OLCUSU_MM) {
            sorunlar.push_back({"hata", "Parça çok büyük",
                                t_doldur("Kontur {0} × {1} mm: dizilebilecek en büyük ölçü {2} mm",
                                         {F2(w), F2(h), std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM))}),
                                k->pts.front()});
            break;
        }
    }

    // Self-intersection, each contour on its own; one that could not be
    // judged within the bounds says so.
    bool hic_kendini_kesmiyor = true;
    {
        // An outline of many points is judged on its own first, its own
        // loops side by side (inside the loop over the outlines they would
        // run on one thread), then the rest side by side. Whichever fails
        // first, the error is the same.
        constexpr std::size_t COK_NOKTA = 2 * paralel_dongu::IS_PARCACIGI_BASINA;
        std::vector<std::optional<bool>> kesiyor(an.konturlar.size(), false);
        std::size_t kalan_nokta = 0;
        for (std::size_t i = 0; i < an.konturlar.size(); ++i) {
            const Nokta_listesi& p = an.konturlar[i]->pts;
            if (p.size() >= COK_NOKTA)
                kesiyor[i] = kendini_kesiyor(p);
            else
                kalan_nokta += p.size();
        }
        paralel_dongu::her_biri(an.konturlar.size(), [&](std::size_t i) {
            const Nokta_listesi& p = an.konturlar[i]->pts;
            if (p.size() >= 4 && p.size() < COK_NOKTA) kesiyor[i] = kendini_kesiyor(p);
        }, kalan_nokta);
        for (const auto& k : kesiyor) hic_kendini_kesmiyor = hic_kendini_kesmiyor && k.has_value() && !*k;
        for (std::size_t i = 0; i < an.konturlar.size(); ++i)
            if (!kesiyor[i])
                sorunlar.push_back({"uyari", "Kendini kesen",
                                    t_doldur("Kontur çok karmaşık ({0} nokta; kenarları birbirine değiyor): kendi "
                                             "kendini kesip kesmediği denetlenmedi",
                                             {std::to_string(an.konturlar[i]->pts.size())}),
                                    an.konturlar[i]->pts.front()});
            else if (*kesiyor[i])
                sorunlar.push_back(
                    {"uyari", "Kendini kesen", t("Kontur kendi kendini kesiyor"), an.konturlar[i]->pts.front()});
    }

    // Closed contours crossing each other: the nesting looks at one inner
    // point of each, so a hole drawn across the outline would make two
    // parts (the plate without its notch and a whole disc). The user
    // decides; touching and nesting contours are no finding.
    {
        const Kesismeler ks = kesisen_konturlar(an.konturlar);
        if (ks.hic_degmiyor && hic_kendini_kesmiyor) an._ayrik = Kimlik_kumesi(an.konturlar.begin(), an.konturlar.end());
        an._kesisme_denetlenmedi = ks.eksik;
        for (const Kesisme& k : ks.ust_ustler)
            sorunlar.push_back({"uyari", "Üst üste kontur",
                                t("İki kapalı kontur üst üste, birbirine değiyor (aynı kontur iki kez çizilmiş "
                                  "olabilir): aralarındaki ince şerit parça olarak çıkar"),
                                k.yer});
        for (const Kesisme& k : ks.ilkler)
            sorunlar.push_back({"uyari", "Kesişen konturlar",
                                t("İki kapalı kontur birbirini kesiyor: parçalar çizimdekinden farklı çıkabilir"), k.yer});
        // Past the work budget: the pairs left are counted as pairs whose
        // outlines meet; with none counted the finding says only that the
        // rest was not looked at.
        const std::size_t kalan = ks.daha + ks.bakilmayan;
        if (ks.eksik && kalan > 0)
            sorunlar.push_back({"uyari", "Kesişen konturlar",
                                t_doldur("En az {0} kontur çifti daha birbirine değiyor ya da birbirini kesiyor; "
                                         "kesişme çok fazla, gerisi denetlenmedi",
                                         {std::to_string(kalan)})});
        else if (ks.eksik)
            sorunlar.push_back({"uyari", "Kesişen konturlar",
                                t("Kesişme çok fazla: konturların geri kalanı denetlenmedi")});
        else if (ks.daha > 0)
            sorunlar.push_back({"uyari", "Kesişen konturlar",
                                t_doldur("{0} kontur çifti daha birbirini kesiyor", {std::to_string(ks.daha)})});
    }

    // Film-removal and marking lines.
    if (!tabaka.empty()) {
        cizgileri_topla(tabaka, an.tabaka);
        sorunlar.push_back({"bilgi", "Tabaka",
                            t_doldur("{0} tabaka kaldırma çizgisi (kesimden önce yakılır)",
                                     {std::to_string(an.tabaka.size())})});
    }
    if (!isaret.empty()) {
        cizgileri_topla(isaret, an.isaretleme);
        sorunlar.push_back({"bilgi", "İşaretleme",
                            t_doldur("{0} işaretleme çizgisi (kesilmez, markalanır)",
                                     {std::to_string(an.isaretleme.size())})});
    }

    // Drawings inside holes: the cut set plus the undecided inner lines.
    Anahtar_kumesi delik_kes = kes_kume;
    for (const auto& c : an.aciklar)
        if (disli_mi(an._acik_disla, c)) delik_kes.insert(_zincir_anahtari(c->pts));
    _delik_ici(an, a, sil, kararlar.delik_birak, delik_kes);

    if (an.konturlar.empty())
        sorunlar.push_back({"hata", "Parça yok", t("Kapalı kontur bulunamadı")});
    else if (const std::optional<Nokta> yer = alansiz_konturlar(an.konturlar))
        sorunlar.push_back({"hata", "Parça yok", t("Kapalı konturların hiçbirinin alanı yok (çok ince): parça çıkmaz"),
                            *yer});
    return an;
}

// ---------------------------------------------------------- one-call reading

Dosya_okuma dosyayi_oku(const std::string& yol, const Json& ayarlar) {
    std::optional<std::string> birim_modu;
    const Json s = ayar_sozlugu(ayarlar);
    if (auto it = s.find("birim_modu"); it != s.end() && it->is_string()) birim_modu = it->get<std::string>();
    auto cizim = std::make_shared<const Cizim>(cizim_oku(yol, birim_modu));
    Analiz an = analiz_et(cizim, ayarlar);
    auto parcalar = an.parcalar();
    return {std::move(parcalar), std::move(an)};
}

Parca_okuma dxf_oku(const std::string& dosya_yolu, const Json& ayarlar) {
    Dosya_okuma o = dosyayi_oku(dosya_yolu, ayarlar);
    if (o.parcalar->empty()) {
        std::string hatalar;
        for (const auto& s : o.analiz.sorunlar)
            if (s.seviye == "hata") hatalar += (hatalar.empty() ? "" : "; ") + s.mesaj;
        throw DegerHatasi(hatalar.empty() ? "Dosyada parça bulunamadı." : hatalar);
    }
    const std::string ad = taban_ad(dosya_yolu);
    std::vector<std::string> uyarilar;
    for (const auto& s : o.analiz.sorunlar)
        if (s.seviye != "bilgi") uyarilar.push_back(ad + ": " + s.mesaj);
    return {std::move(o.parcalar), std::move(uyarilar)};
}

}  // namespace velmorak
