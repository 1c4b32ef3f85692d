// The sweep along x over the edges of closed integer outlines: whether any
// two meet, where first, and (judging corners) which outlines cross at a
// corner on the way; in stretches side by side past many corners.
#include "parts/kenar_taramasi.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/buyuk_bellek.h"
#include "core/iptal.h"
#include "core/paralel_dongu.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

namespace {

using Tam = __int128;

// At most this many pairs of outlines crossing at corners are gathered; at
// the next the sweep ends as at a meeting it cannot judge.
constexpr std::size_t AZAMI_KOSE_KESISMESI = 4096;
// Outlines passing one point a corner sweep judges: past this many the
// point is a meeting it cannot judge.
constexpr std::size_t AZAMI_NOKTADA_GECIS = 64;

// The bound of the whole sweep (see kenarlar_bulusuyor).
std::atomic<std::size_t> supurme_siniri{8'000'000};

}  // namespace

std::size_t azami_supurme_kenari() { return supurme_siniri.load(std::memory_order_relaxed); }

_Supurme_siniri::_Supurme_siniri(std::size_t kenar) : onceki_(supurme_siniri.exchange(kenar)) {}
_Supurme_siniri::~_Supurme_siniri() { supurme_siniri = onceki_; }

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

bool geri_donuyor(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c) {
    return yonelim(a, b, c) == 0 &&
           (static_cast<Tam>(b.X) - a.X) * (static_cast<Tam>(c.X) - b.X) +
                   (static_cast<Tam>(b.Y) - a.Y) * (static_cast<Tam>(c.Y) - b.Y) <
               0;
}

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

namespace {

using P = ClipperLib::IntPoint;

bool once(const P& a, const P& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); }
bool ayni(const P& a, const P& b) { return a.X == b.X && a.Y == b.Y; }

// "Sure: they meet" (also where the sweep cannot take the outlines).
Supurme bulustu_denir() { return Supurme{true, {}, {}}; }

// An edge with its ends in sweep order, of outline k, from its corner i.
struct Kenar {
    P sol, sag;
    std::uint32_t k, i;
};

// The corners in sweep order: every event is at one. Corner i of an
// outline starts its edge i and ends the edge before; each corner holds
// its outline, and GELIR set on the edge it starts (on the outline's
// number: on the edge it ends) where that edge comes in there (the
// corner is its left end).
constexpr std::uint32_t GELIR = std::uint32_t{1} << 31;
struct Kose {
    P p;
    std::uint32_t e;  // the edge it starts
    std::uint32_t k;  // its outline
};

bool kose_once(const Kose& a, const Kose& b) {
    if (a.p.X != b.p.X) return a.p.X < b.p.X;
    if (a.p.Y != b.p.Y) return a.p.Y < b.p.Y;
    return (a.e & ~GELIR) < (b.e & ~GELIR);
}

// The outlines' edges, numbered outline by outline, edge i of an outline
// going from its corner i to corner i + 1, their ends read from the
// outlines' corners: the sweep keeps some 32 bytes an edge besides them
// (its status aside), and 24 more while it sorts.
struct Kenarlar {
    const std::vector<std::span<const P>>& yollar;
    std::vector<std::uint32_t> ilk_kenar;
    std::vector<const P*> kose_dizisi;
    std::size_t toplam = 0;

    // Numbered; false where an outline has fewer than three corners or a
    // corner repeated in a row (they count as meeting).
    bool numarala() {
        ilk_kenar.assign(yollar.size() + 1, 0);
        kose_dizisi.resize(yollar.size());
        for (std::size_t k = 0; k < yollar.size(); ++k) {
            const std::span<const P> y = yollar[k];
            if (y.size() < 3) return false;
            for (std::size_t i = 0; i < y.size(); ++i)
                if (ayni(y[i], y[i + 1 == y.size() ? 0 : i + 1])) return false;
            ilk_kenar[k + 1] = ilk_kenar[k] + static_cast<std::uint32_t>(y.size());
            kose_dizisi[k] = y.data();
        }
        return true;
    }
    std::uint32_t kontur(std::size_t e) const {
        return static_cast<std::uint32_t>(std::upper_bound(ilk_kenar.begin(), ilk_kenar.end(), e) - ilk_kenar.begin() - 1);
    }
    // Edge e of outline k.
    Kenar kenar_k(std::uint32_t e, std::uint32_t k) const {
        const std::uint32_t i = e - ilk_kenar[k];
        const P* y = kose_dizisi[k];
        const P& a = y[i];
        const P& b = y[e + 1 == ilk_kenar[k + 1] ? 0 : i + 1];
        return once(a, b) ? Kenar{a, b, k, i} : Kenar{b, a, k, i};
    }
    Kenar kenar(std::uint32_t e) const { return kenar_k(e, kontur(e)); }
    // The edge a corner ends.
    std::uint32_t biten(const Kose& c) const {
        const std::uint32_t e = c.e & ~GELIR, k = c.k & ~GELIR;
        return e == ilk_kenar[k] ? ilk_kenar[k + 1] - 1 : e - 1;
    }
    // Corner i of outline k.
    Kose kose_k(std::uint32_t k, std::uint32_t i) const {
        const std::span<const P> y = yollar[k];
        const std::uint32_t ilk = ilk_kenar[k], n = ilk_kenar[k + 1] - ilk;
        const P& p = y[i];
        return Kose{p, (ilk + i) | (once(p, y[i + 1 == n ? 0 : i + 1]) ? GELIR : 0),
                    k | (once(p, y[i == 0 ? n - 1 : i - 1]) ? GELIR : 0)};
    }
};

// Many corners put in sweep order: each goes straight to its share of the
// order, between bounds taken from corners spread over the outlines, and
// the shares are sorted side by side. The order is total, the same as one
// sort's. A few shares a thread, dealt as they end theirs.
void koseleri_paylarla_sirala(const Kenarlar& l, std::span<Kose> koseler, std::size_t parca) {
    const std::size_t toplam = l.toplam;
    const std::size_t pay_sayisi = 4 * parca;
    auto kose_no = [&](std::size_t e) {
        const std::uint32_t k = l.kontur(e);
        return l.kose_k(k, static_cast<std::uint32_t>(e - l.ilk_kenar[k]));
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
    // Runs of edges side by side count their corners of each share, then
    // place them.
    const std::size_t kosu = 4 * pay_sayisi;
    std::vector<std::size_t> kosu_pay(kosu * pay_sayisi, 0);
    auto kosu_gez = [&](std::size_t r, auto&& her) {
        const std::size_t e0 = toplam * r / kosu, e1 = toplam * (r + 1) / kosu;
        std::uint32_t k = l.kontur(e0);
        for (std::size_t e = e0; e < e1; ++e) {
            while (e >= l.ilk_kenar[k + 1]) ++k;
            const Kose c = l.kose_k(k, static_cast<std::uint32_t>(e - l.ilk_kenar[k]));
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

// Every corner of the outlines, in sweep order: on one thread, or in
// shares side by side where there are many.
void koseleri_sirala(const Kenarlar& l, std::span<Kose> koseler) {
    std::size_t parca = 1;
    while (parca < paralel_dongu::is_parcacigi_sayisi() && koseler.size() / (2 * parca) >= 65'536) parca *= 2;
    if (parca > 1) return koseleri_paylarla_sirala(l, koseler, parca);
    for (std::uint32_t k = 0; k < l.yollar.size(); ++k) {
        iptal::denetle();
        for (std::uint32_t i = 0; i < l.ilk_kenar[k + 1] - l.ilk_kenar[k]; ++i) koseler[l.ilk_kenar[k] + i] = l.kose_k(k, i);
    }
    std::sort(koseler.begin(), koseler.end(), kose_once);
}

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

// A stretch of the sweep's corners, from `bas` to `son`, taken from the
// status the sweep would stand on there: the edges `ilkler` (edge,
// outline), those whose left ends lie before its first x.
struct Dilim {
    std::size_t bas = 0, son = 0;
    ClipperLib::cInt x = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ilkler;
};

// What every sweep of one call shares: the edges, the corners in order,
// each edge's place in the status (set when it comes in, and read only
// after: left unwritten until then), and the start of the leftmost
// stretch that has met anything.
struct Tarama {
    const Kenarlar& l;
    std::span<const Kose> koseler;
    std::span<Yer> yer;
    bool dokunma_gecer, koseleri_tart;
    // Only the leftmost stretch that meets anything is taken: a stretch
    // that meets ends those to its right, and those to its left go on to
    // their ends.
    std::atomic<std::size_t> bulan_bas{std::numeric_limits<std::size_t>::max()};

    bool kesilir(const Dilim& d) const { return bulan_bas.load(std::memory_order_relaxed) < d.bas; }
    void buldu(const Dilim& d) {
        std::size_t b = bulan_bas.load(std::memory_order_relaxed);
        while (d.bas < b && !bulan_bas.compare_exchange_weak(b, d.bas, std::memory_order_relaxed)) {
        }
    }
    Durum durumda(std::uint32_t e, std::uint32_t kontur) const {
        const Kenar k = l.kenar_k(e, kontur);
        return Durum{k.sol, k.sag, e, k.k, k.i};
    }
};

// At one point edges go before edges come, each kind in the order of their
// numbers: neighbours meeting at their shared corner are never compared.
struct Olay {
    std::uint32_t e, k;  // the edge, its outline
    bool gelir;          // it comes (else it goes)
};
bool olay_sirada(const Olay& a, const Olay& b) {
    if (a.gelir != b.gelir) return !a.gelir;
    return a.e < b.e;
}

// Rays from a point in the order of their angle, exactly.
int yari(const P& d) { return d.Y > 0 || (d.Y == 0 && d.X > 0) ? 0 : 1; }
bool acida_once(const P& u, const P& v) {
    const int yu = yari(u), yv = yari(v);
    if (yu != yv) return yu < yv;
    return yonelim(P(0, 0), u, v) > 0;
}

// One sweep over corners [g_bas, g_son): over all of them from an empty
// status, or over a stretch (`dilim`), which ends at its first meeting or,
// given `kesildi`, when another stretch has found one (and says so there).
class Supurus {
public:
    Supurus(Tarama& t, const Dilim* dilim, bool* kesildi)
        : t_(t), l_(t.l), dilim_(dilim), kesildi_(kesildi), durum_(Alt{&bulustu_, &cift_, t.dokunma_gecer}) {}
    Supurus(const Supurus&) = delete;
    Supurus& operator=(const Supurus&) = delete;

    Supurme supur(std::size_t g_bas, std::size_t g_son);

private:
    bool degiyor_mu(const Durum& x, const Durum& z) const;
    Supurme sonuc(std::uint32_t a, std::uint32_t b);
    Supurme ciftten();
    Yer& yeri(std::uint32_t e, std::uint32_t k);
    bool ilk_durumu_kur();
    void ileriyi_iste(std::size_t g0, std::size_t g_son) const;
    void noktadaki_olaylar(std::size_t g0, std::size_t g1);
    bool kesilmeli();
    std::optional<Supurme> tek_kose_gecisi(bool& yerinde);
    std::optional<Supurme> olaylari_isle(std::size_t bas);
    void icinden_gecen(std::uint32_t e, std::uint32_t k, const P& p);
    void noktayi_tart(const P& p, std::size_t g0, std::size_t g1);
    void kose_kesismesi(const P& p, std::uint32_t e1, std::uint32_t e2);

    Tarama& t_;
    const Kenarlar& l_;
    const Dilim* dilim_;
    bool* kesildi_;
    bool bulustu_ = false;  // met in a comparison of the order, at `cift_`
    std::optional<std::pair<std::uint32_t, std::uint32_t>> cift_;
    Kume durum_;
    std::unordered_map<std::uint32_t, Yer> ilk_yer_;  // the places of the edges a stretch began on
    // Judging corners: the pairs of outlines crossing at corners so far.
    Supurme bulunan_;
    std::unordered_set<std::uint64_t> kose_ciftleri_;
    bool kose_dolu_ = false;  // a point or the pairs past their bounds: the sweep ends
    std::vector<Olay> olaylar_;
    std::vector<std::uint32_t> icinden_;  // edges through the point, inside them
    std::size_t sayac_ = 0;
};

bool Supurus::degiyor_mu(const Durum& x, const Durum& z) const {
    if (x.k == z.k) {
        const Temas t = kenar_temasi(l_.yollar[x.k], std::min(x.i, z.i), std::max(x.i, z.i));
        return t_.dokunma_gecer ? t == Temas::kesisme : t != Temas::yok;
    }
    // Edges of boxes apart share no point (most neighbours in the status:
    // rings side by side).
    if (x.sag.X < z.sol.X || z.sag.X < x.sol.X || std::max(x.sol.Y, x.sag.Y) < std::min(z.sol.Y, z.sag.Y) ||
        std::max(z.sol.Y, z.sag.Y) < std::min(x.sol.Y, x.sag.Y))
        return false;
    if (t_.dokunma_gecer) return kesiyor(x.sol, x.sag, z.sol, z.sag);
    return degiyor(x.sol, x.sag, z.sol, z.sag);
}

// The sweep's answer at the meeting of edges a and b: where they cross,
// else the later one's left end, with the pairs crossing at corners so far.
Supurme Supurus::sonuc(std::uint32_t a, std::uint32_t b) {
    Supurme s = std::move(bulunan_);
    const Kenar ka = l_.kenar(a), kb = l_.kenar(b);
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
}

// A meeting met in a comparison of the order: which edges a search
// compares depends on the tree, so a stretch cannot tell it is the whole
// sweep's.
Supurme Supurus::ciftten() {
    Supurme s = sonuc(cift_->first, cift_->second);
    s.belirsiz = true;
    return s;
}

// The place of edge e of outline k: of an edge the stretch began on, its
// own.
Yer& Supurus::yeri(std::uint32_t e, std::uint32_t k) {
    return dilim_ && dilim_->bas > 0 && l_.kenar_k(e, k).sol.X < dilim_->x ? ilk_yer_[e] : t_.yer[e];
}

// A stretch's status as the whole sweep would stand on it; false where
// the edges meet already there.
bool Supurus::ilk_durumu_kur() {
    for (const auto& [e, k] : dilim_->ilkler) ilk_yer_[e] = durum_.insert(t_.durumda(e, k)).first;
    return !bulustu_;
}

// The corners come in the order of x, their edges and places in the status
// in any: asked for some corners ahead.
void Supurus::ileriyi_iste(std::size_t g0, std::size_t g_son) const {
    const std::span<const Kose> koseler = t_.koseler;
    if (g0 + 16 < g_son) {
        const Kose& ileri = koseler[g0 + 16];
        __builtin_prefetch(&l_.kose_dizisi[ileri.k & ~GELIR][(ileri.e & ~GELIR) - l_.ilk_kenar[ileri.k & ~GELIR]]);
        __builtin_prefetch(&t_.yer[ileri.e & ~GELIR]);
        __builtin_prefetch(&t_.yer[l_.biten(ileri)]);
    }
    if (g0 + 8 < g_son) {
        // Its outline known by now: the corners next to it, and the place
        // in the status of the edge that goes.
        const Kose& ileri = koseler[g0 + 8];
        const std::uint32_t e = ileri.e & ~GELIR, k = ileri.k & ~GELIR;
        const P* y = l_.kose_dizisi[k] + (e - l_.ilk_kenar[k]);
        __builtin_prefetch(y - (e > l_.ilk_kenar[k] ? 1 : 0));
        __builtin_prefetch(y + (e + 1 < l_.ilk_kenar[k + 1] ? 1 : 0));
    }
}

// The edges that come and go at the corners [g0, g1) of one point, in
// their order.
void Supurus::noktadaki_olaylar(std::size_t g0, std::size_t g1) {
    olaylar_.clear();
    for (std::size_t g = g0; g < g1; ++g) {
        const Kose& c = t_.koseler[g];
        olaylar_.push_back({c.e & ~GELIR, c.k & ~GELIR, (c.e & GELIR) != 0});
        olaylar_.push_back({l_.biten(c), c.k & ~GELIR, (c.k & GELIR) != 0});
    }
    if (olaylar_.size() == 2) {
        if (olay_sirada(olaylar_[1], olaylar_[0])) std::swap(olaylar_[0], olaylar_[1]);
    } else {
        std::sort(olaylar_.begin(), olaylar_.end(), olay_sirada);
    }
}

// Every 4096 events: the cancel heard, and a stretch ended where another
// to its left has met.
bool Supurus::kesilmeli() {
    if ((++sayac_ & 4095) != 0) return false;
    iptal::denetle();
    return kesildi_ && t_.kesilir(*dilim_);
}

// A corner alone at its point, one edge going and the next coming: where
// the next lies between the going one's neighbours it takes its place, as
// erasing one and inserting the other would leave it, without a search (an
// outline's run along x costs no search past its first edge). `yerinde`
// says it did; otherwise the going edge is gone, and the coming one is
// left to come. An answer where the sweep ends.
std::optional<Supurme> Supurus::tek_kose_gecisi(bool& yerinde) {
    if (kesilmeli()) return *kesildi_ = true, bulustu_denir();
    const std::uint32_t giden = olaylar_[0].e, gelen = olaylar_[1].e;
    const Yer it = yeri(giden, olaylar_[0].k);
    // Its neighbours, walked to once.
    const Yer ustteki = std::next(it);
    const bool alt_var = it != durum_.begin(), ust_var = ustteki != durum_.end();
    const Yer alttaki = alt_var ? std::prev(it) : it;
    if (alt_var && ust_var && degiyor_mu(*alttaki, *ustteki)) return sonuc(alttaki->e, ustteki->e);
    const Durum yeni = t_.durumda(gelen, olaylar_[1].k);
    const Alt& alt = durum_.key_comp();
    yerinde = (!alt_var || alt(*alttaki, yeni)) && (!ust_var || alt(yeni, *ustteki));
    if (bulustu_) return ciftten();
    if (yerinde) {
        it->sol = yeni.sol, it->sag = yeni.sag, it->e = gelen, it->k = yeni.k, it->i = yeni.i;
        t_.yer[gelen] = it;
        if (alt_var && degiyor_mu(*alttaki, yeni)) return sonuc(alttaki->e, gelen);
        if (ust_var && degiyor_mu(*ustteki, yeni)) return sonuc(ustteki->e, gelen);
    } else {
        durum_.erase(it);
        olaylar_.erase(olaylar_.begin());
    }
    return std::nullopt;
}

// The point's events from `bas` on: an edge that comes is compared with
// its neighbours in the status, the neighbours of one that goes with each
// other. An answer where the sweep ends.
std::optional<Supurme> Supurus::olaylari_isle(std::size_t bas) {
    for (std::size_t o = bas; o < olaylar_.size(); ++o) {
        const auto [e, kontur, giris] = olaylar_[o];
        if (kesilmeli()) return *kesildi_ = true, bulustu_denir();
        if (giris) {
            const auto it = durum_.insert(t_.durumda(e, kontur)).first;
            if (bulustu_) return ciftten();
            t_.yer[e] = it;
            if (it != durum_.begin() && degiyor_mu(*std::prev(it), *it)) return sonuc(std::prev(it)->e, e);
            if (std::next(it) != durum_.end() && degiyor_mu(*std::next(it), *it)) return sonuc(std::next(it)->e, e);
        } else {
            const auto it = yeri(e, kontur);
            if (it != durum_.begin() && std::next(it) != durum_.end() && degiyor_mu(*std::prev(it), *std::next(it)))
                return sonuc(std::prev(it)->e, std::next(it)->e);
            durum_.erase(it);
        }
    }
    return std::nullopt;
}

// Judging corners: the edges through p in the status next to edge `e`,
// going both ways while they hold p; those with p inside them are added to
// icinden_.
void Supurus::icinden_gecen(std::uint32_t e, std::uint32_t k, const P& p) {
    auto tutar = [&](const Durum& d) { return yonelim(d.sol, d.sag, p) == 0 && aralikta(d.sol, d.sag, p); };
    auto ekle = [&](const Durum& d) {
        if (!ayni(d.sol, p) && !ayni(d.sag, p)) icinden_.push_back(d.e);
    };
    for (Yer it = yeri(e, k); it != durum_.begin();) {
        --it;
        if (!tutar(*it)) break;
        ekle(*it);
        if (icinden_.size() > AZAMI_NOKTADA_GECIS) return;
    }
    for (Yer it = std::next(yeri(e, k)); it != durum_.end() && tutar(*it); ++it) {
        ekle(*it);
        if (icinden_.size() > AZAMI_NOKTADA_GECIS) return;
    }
}

// Outlines crossing at p, by edges e1 and e2: each pair of outlines once,
// to their bound.
void Supurus::kose_kesismesi(const P& p, std::uint32_t e1, std::uint32_t e2) {
    const Kenar a = l_.kenar(e1), b = l_.kenar(e2);
    if (!kose_ciftleri_.insert(cift_anahtari(a.k, b.k)).second) return;
    if (kose_ciftleri_.size() > AZAMI_KOSE_KESISMESI) {
        kose_dolu_ = true;
        bulunan_.belirsiz = true;
        return;
    }
    bulunan_.koseden.push_back({a.k, a.i, b.k, b.i, {static_cast<double>(p.X) / 1000.0, static_cast<double>(p.Y) / 1000.0}});
}

// Judging corners: the outlines through one point p, each as a chord of two
// rays from p (a corner's two edges, or an edge p lies inside), cross there
// when the ends of their chords alternate around p.
void Supurus::noktayi_tart(const P& p, std::size_t g0, std::size_t g1) {
    struct Kiris {
        P u, v;  // the rays, as the points they go to less p
        std::uint32_t k, e;
    };
    std::vector<Kiris> kirislar;
    // Differences 64 bits hold: far past any drawing's coordinates.
    constexpr ClipperLib::cInt S = ClipperLib::cInt{1} << 61;
    auto fark = [&](const P& q) {
        if (q.X >= S || q.X <= -S || q.Y >= S || q.Y <= -S || p.X >= S || p.X <= -S || p.Y >= S || p.Y <= -S)
            kose_dolu_ = true;
        return kose_dolu_ ? P(0, 0) : P(q.X - p.X, q.Y - p.Y);
    };
    for (std::size_t g = g0; g < g1; ++g) {
        const Kose& c = t_.koseler[g];
        const std::uint32_t e = c.e & ~GELIR, d = l_.biten(c), k = c.k & ~GELIR;
        const Kenar a = l_.kenar_k(e, k);
        const Kenar b = l_.kenar_k(d, k);
        kirislar.push_back({fark(ayni(a.sol, p) ? a.sag : a.sol), fark(ayni(b.sol, p) ? b.sag : b.sol), a.k, e});
    }
    for (const std::uint32_t e : icinden_) {
        const Kenar a = l_.kenar(e);
        kirislar.push_back({fark(a.sol), fark(a.sag), a.k, e});
    }
    if (kose_dolu_ || kirislar.size() > AZAMI_NOKTADA_GECIS) {
        kose_dolu_ = true;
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
            kose_kesismesi(p, a.e, b.e);
            if (kose_dolu_) return;
        }
}

Supurme Supurus::supur(std::size_t g_bas, std::size_t g_son) {
    if (dilim_ && !ilk_durumu_kur()) {
        Supurme s = bulustu_denir();
        s.belirsiz = true;
        return s;
    }
    for (std::size_t g0 = g_bas; g0 < g_son;) {
        ileriyi_iste(g0, g_son);
        const P p = t_.koseler[g0].p;
        std::size_t g1 = g0 + 1;
        while (g1 < g_son && ayni(t_.koseler[g1].p, p)) ++g1;
        noktadaki_olaylar(g0, g1);
        icinden_.clear();
        if (t_.koseleri_tart && !olaylar_.front().gelir) icinden_gecen(olaylar_.front().e, olaylar_.front().k, p);
        bool yerinde = false;
        if (g1 - g0 == 1 && !olaylar_[0].gelir && olaylar_[1].gelir)
            if (auto s = tek_kose_gecisi(yerinde)) return std::move(*s);
        if (auto s = olaylari_isle(yerinde ? olaylar_.size() : 0)) return std::move(*s);
        if (t_.koseleri_tart) {
            if (olaylar_.back().gelir) icinden_gecen(olaylar_.back().e, olaylar_.back().k, p);
            std::sort(icinden_.begin(), icinden_.end());
            icinden_.erase(std::unique(icinden_.begin(), icinden_.end()), icinden_.end());
            if (g1 - g0 > 1 || !icinden_.empty()) noktayi_tart(p, g0, g1);
            if (kose_dolu_ || icinden_.size() > AZAMI_NOKTADA_GECIS) {
                bulunan_.bulustu = true;
                return std::move(bulunan_);
            }
        }
        g0 = g1;
    }
    if (bulustu_) return ciftten();
    return std::move(bulunan_);
}

// Where stretches of `kac` about equal shares of the corners begin: where x
// changes, the corners of one x going together.
std::vector<std::size_t> dilim_baslari(std::span<const Kose> koseler, std::size_t kac) {
    std::vector<std::size_t> b(kac, 0);
    for (std::size_t j = 1; j < kac; ++j) {
        std::size_t g = std::max(b[j - 1], koseler.size() * j / kac);
        while (g > 0 && g < koseler.size() && koseler[g].p.X == koseler[g - 1].p.X) ++g;
        b[j] = std::max(g, b[j - 1]);
    }
    return b;
}

// Each stretch is cut in this many more, dealt to the threads as they end
// theirs (the edges stand thicker in some than in others).
constexpr std::size_t INCE = 4;

// The stretches of the sweep and the status each begins on: the edges
// across each start's first x (left end before it, right end at or past
// it), counted and then listed in runs of edges side by side, in the order
// of their numbers. A cut past its share of the edges is not made; where a
// stretch itself would begin on more than its share (long edges across
// every stretch: their statuses together would hold many times the edges)
// none is made (empty).
std::vector<Dilim> dilimleri_kur(const Kenarlar& l, std::span<const Kose> koseler, std::size_t dilim_sayisi) {
    const std::size_t toplam = l.toplam;
    const std::vector<std::size_t> kaba = dilim_baslari(koseler, dilim_sayisi);
    std::vector<std::size_t> adaylar = dilim_baslari(koseler, dilim_sayisi * INCE);
    adaylar.insert(adaylar.end(), kaba.begin(), kaba.end());
    std::sort(adaylar.begin(), adaylar.end());
    adaylar.erase(std::unique(adaylar.begin(), adaylar.end()), adaylar.end());
    while (!adaylar.empty() && adaylar.back() >= koseler.size()) adaylar.pop_back();
    std::vector<ClipperLib::cInt> xler;
    for (const std::size_t g : adaylar) xler.push_back(koseler[g].p.X);
    const std::size_t A = adaylar.size(), kosu = 4 * dilim_sayisi;
    std::vector<std::size_t> kosu_sayisi(kosu * A, 0);
    // The edges of run r across each start j: her(j, edge, outline).
    auto kenar_gez = [&](std::size_t r, auto&& her) {
        const std::size_t e0 = toplam * r / kosu, e1 = toplam * (r + 1) / kosu;
        std::uint32_t k = l.kontur(e0);
        for (std::size_t e = e0; e < e1; ++e) {
            while (e >= l.ilk_kenar[k + 1]) ++k;
            const P* y = l.kose_dizisi[k];
            const std::uint32_t i = static_cast<std::uint32_t>(e - l.ilk_kenar[k]), n = l.ilk_kenar[k + 1] - l.ilk_kenar[k];
            const ClipperLib::cInt a = y[i].X, b = y[i + 1 == n ? 0 : i + 1].X;
            const std::size_t j0 = static_cast<std::size_t>(std::upper_bound(xler.begin(), xler.end(), std::min(a, b)) - xler.begin());
            for (std::size_t j = j0; j < A && xler[j] <= std::max(a, b); ++j) her(j, static_cast<std::uint32_t>(e), k);
        }
    };
    paralel_dongu::her_biri(kosu, [&](std::size_t r) {
        kenar_gez(r, [&](std::size_t j, std::uint32_t, std::uint32_t) { ++kosu_sayisi[r * A + j]; });
    }, toplam);
    std::vector<Dilim> dilimler;
    std::vector<std::size_t> dilimi(A, A);  // each start's stretch, A where none begins there
    for (std::size_t j = 0; j < A; ++j) {
        std::size_t kac = 0;
        for (std::size_t r = 0; r < kosu; ++r) kac += kosu_sayisi[r * A + j];
        const bool kabadan = std::binary_search(kaba.begin(), kaba.end(), adaylar[j]);
        if (kabadan && kac > toplam / dilim_sayisi) return {};
        if (!kabadan && kac > toplam / (dilim_sayisi * INCE)) continue;
        if (!dilimler.empty()) dilimler.back().son = adaylar[j];
        dilimi[j] = dilimler.size();
        Dilim& d = dilimler.emplace_back();
        d.bas = adaylar[j];
        d.x = xler[j];
        d.ilkler.resize(kac);
    }
    dilimler.back().son = koseler.size();
    // Where each run's edges of a stretch go: after those of the runs
    // before it.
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
    return dilimler;
}

// The stretches' answers as the whole sweep's, where they can give it. Up
// to the leftmost meeting each stretch began on the status the whole sweep
// would stand on there, so the leftmost stretch that meets ends where the
// whole sweep would, at the same two edges. No stretch left of it was
// ended (only a meeting to a stretch's left ends it). The pairs crossing at
// corners are taken stretch by stretch in their order, each pair once, to
// their bound, as one sweep gathers them. None where the stretch that ends
// cannot tell what the whole sweep finds there (belirsiz, within the whole
// sweep's bound), or where a stretch met but ended no answer.
std::optional<Supurme> dilimlerin_cevabi(const std::vector<Supurme>& sonuclar, const std::vector<char>& kesilen,
                                         bool biri_buldu, std::size_t toplam) {
    Supurme birlesik;
    std::unordered_set<std::uint64_t> ciftler;
    for (std::size_t j = 0; j < sonuclar.size() && !kesilen[j]; ++j) {
        for (const Bulusma& m : sonuclar[j].koseden) {
            if (!ciftler.insert(cift_anahtari(m.k1, m.k2)).second) continue;
            if (ciftler.size() > AZAMI_KOSE_KESISMESI) {
                birlesik.bulustu = true;
                return birlesik;
            }
            birlesik.koseden.push_back(m);
        }
        if (!sonuclar[j].bulustu) continue;
        if (sonuclar[j].belirsiz && toplam <= azami_supurme_kenari()) return std::nullopt;
        birlesik.bulustu = true;
        birlesik.ilk = sonuclar[j].ilk;
        return birlesik;
    }
    if (biri_buldu) return std::nullopt;
    return birlesik;
}

// How many stretches the sweep of `toplam` edges is made in: one for each
// thread, a cut past its share of the corners not made. Past the whole
// sweep's bound the stretches answer alone, and where they cannot tell the
// answer depends on where they begin: there they are as many on any
// machine (SINIR_OTESI_DILIM), side by side or one after another on one
// thread, so a drawing reads the same on any number of processors.
constexpr std::size_t SINIR_OTESI_DILIM = 16;
std::size_t kac_dilim(std::size_t toplam, std::size_t kose_sayisi) {
    if (toplam > azami_supurme_kenari()) return SINIR_OTESI_DILIM;
    return std::min(paralel_dongu::is_parcacigi_sayisi(), kose_sayisi / paralel_dongu::IS_PARCACIGI_BASINA);
}

// Many corners: the sweep is first made in stretches of x side by side,
// each from the status the whole sweep would stand on where it begins (the
// edges across its first x). Before the leftmost meeting that status is the
// sweep's own, so where no stretch meets anything no edges meet, and the
// leftmost stretch that meets names the two edges the whole sweep would.
// None where the whole sweep must be made (a stretch would begin on too
// many edges, or the stretches cannot tell).
std::optional<Supurme> dilimlerle_supur(Tarama& t, std::size_t dilim_sayisi) {
    std::vector<Dilim> dilimler = dilimleri_kur(t.l, t.koseler, dilim_sayisi);
    if (dilimler.empty()) return std::nullopt;
    std::vector<Supurme> sonuclar(dilimler.size());
    std::vector<char> kesilen(dilimler.size(), 0);
    std::atomic<bool> biri_buldu{false};
    paralel_dongu::her_biri(dilimler.size(), [&](std::size_t j) {
        Dilim& d = dilimler[j];
        if (d.bas == d.son) return;
        bool kesildi = t.kesilir(d);
        if (!kesildi) sonuclar[j] = Supurus(t, &d, &kesildi).supur(d.bas, d.son);
        kesilen[j] = kesildi;
        if (sonuclar[j].bulustu) {
            biri_buldu = true;
            t.buldu(d);
        }
    }, 16 * t.koseler.size());
    return dilimlerin_cevabi(sonuclar, kesilen, biri_buldu.load(), t.l.toplam);
}

}  // namespace

Supurme kenarlar_bulusuyor(const std::vector<std::span<const ClipperLib::IntPoint>>& yollar, bool dokunma_gecer,
                           bool koseleri_tart) {
    Kenarlar l{yollar, {}, {}, 0};
    for (const auto& y : yollar) l.toplam += y.size();
    // Edge numbers take 31 bits: the corners' top bit says which way an
    // edge goes.
    if (l.toplam >= (std::size_t{1} << 31) || (dokunma_gecer && l.toplam > azami_supurme_kenari())) return bulustu_denir();
    if (!l.numarala() || yollar.size() >= GELIR) return bulustu_denir();
    // The corners' storage is left unwritten until the threads fill it:
    // its pages are first touched side by side.
    const Buyuk_dizi<Kose> kose_bellegi = buyuk_dizi<Kose>(l.toplam);
    const std::span<Kose> koseler(kose_bellegi.get(), l.toplam);
    koseleri_sirala(l, koseler);
    iptal::denetle();
    if (!dokunma_gecer)
        for (std::size_t i = 1; i < koseler.size(); ++i)
            if (ayni(koseler[i].p, koseler[i - 1].p)) return bulustu_denir();  // a corner passed twice
    const Buyuk_dizi<Yer> yer_bellegi = buyuk_dizi<Yer>(l.toplam);
    Tarama t{l, koseler, std::span<Yer>(yer_bellegi.get(), l.toplam), dokunma_gecer, koseleri_tart};
    if (const std::size_t dilim = kac_dilim(l.toplam, koseler.size()); dilim > 1)
        if (std::optional<Supurme> s = dilimlerle_supur(t, dilim)) return std::move(*s);
    if (l.toplam > azami_supurme_kenari()) return bulustu_denir();
    return Supurus(t, nullptr, nullptr).supur(0, koseler.size());
}

// Do the edges of any two closed contours of three corners or more (or of
// one of them) meet? The sweep of kenarlar_bulusuyor over all of them;
// coordinates it cannot take count as meeting.
Supurme bulusan_var(const std::vector<KonturRef>& konturlar, bool dokunma_gecer, bool koseleri_tart) {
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

}  // namespace velmorak
