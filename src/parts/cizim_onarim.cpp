#include "parts/cizim_onarim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "core/numbers.h"
#include "core/paralel_dongu.h"

namespace velmorak {

// ----------------------------------------------------- circles, smoothing

namespace {

// At least DAIRE_EN_AZ_KOSE points going once round m in one sense, every
// step angle within 10 % of the mean step.
bool esit_bolunmus(const Nokta_listesi& pts, Nokta m) {
    const std::size_t n = pts.size();
    if (n < DAIRE_EN_AZ_KOSE) return false;
    const double ort = 2.0 * std::numbers::pi / static_cast<double>(n);
    double toplam = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta& a = pts[i];
        const Nokta& b = pts[(i + 1) % n];
        const double ax = a.x - m.x, ay = a.y - m.y, bx = b.x - m.x, by = b.y - m.y;
        const double aci = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
        if (!(std::abs(std::abs(aci) - ort) <= 0.1 * ort)) return false;
        toplam += aci;
    }
    return std::abs(std::abs(toplam) - 2.0 * std::numbers::pi) <= 0.1 * ort;
}

}  // namespace

std::optional<Daire> daire_uydur(const Nokta_listesi& pts, double tol) {
    const std::size_t n = pts.size();
    if (n < 8) return std::nullopt;
    double sx = 0.0, sy = 0.0;
    for (const auto& p : pts) {
        sx += p.x;
        sy += p.y;
    }
    const double cx = sx / static_cast<double>(n), cy = sy / static_cast<double>(n);
    double sr = 0.0;
    for (const auto& p : pts) sr += std::hypot(p.x - cx, p.y - cy);
    const double r = sr / static_cast<double>(n);
    if (!(r > 0)) return std::nullopt;
    for (const auto& p : pts)
        if (std::abs(std::hypot(p.x - cx, p.y - cy) - r) > tol) return std::nullopt;
    // The vertices alone let a regular polygon of eight or more corners pass,
    // and an octagonal plate would be cut round. Its flat sides show at the
    // edge midpoints, which a flattened circle keeps within its chord deviation.
    // A large circle drawn as an evenly divided polyline sags more between
    // its corners than that; it still passes when its corners are evenly
    // spaced and at least DAIRE_EN_AZ_KOSE of them: no plate with that many
    // equal flat sides is meant to stay faceted.
    const double kenar_tol = tol + EGRI_HASSASIYETI;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta& a = pts[i];
        const Nokta& b = pts[(i + 1) % n];
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        if (std::abs(std::hypot(mx - cx, my - cy) - r) > kenar_tol)
            return esit_bolunmus(pts, {cx, cy}) ? std::optional<Daire>(Daire{{cx, cy}, r}) : std::nullopt;
    }
    return Daire{{cx, cy}, r};
}

Nokta_listesi daire_noktalari(Nokta merkez, double r, double hassasiyet) {
    double adim;
    if (r > hassasiyet) {
        const double c = std::clamp(1.0 - hassasiyet / std::max(r, 1e-6), -1.0, 1.0);
        adim = 2.0 * std::acos(c);
    } else {
        adim = std::numbers::pi / 4.0;
    }
    const double kac = std::ceil(2.0 * std::numbers::pi / std::max(adim, 0.001));
    // NaN (a NaN radius) falls to the 16 of the lower bound.
    const long n = std::max(16L, kac >= 16.0 ? static_cast<long>(kac) : 16L);
    Nokta_listesi pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        pts.push_back({merkez.x + r * std::cos(a), merkez.y + r * std::sin(a)});
    }
    return pts;
}

namespace {

bool ayar_acik(const Json& a, const char* anahtar) {
    if (!a.is_object()) return false;
    auto it = a.find(anahtar);
    return it != a.end() && truthy(*it);
}

double ayar_sayi(const Json& a, const char* anahtar, double varsayilan) {
    if (!a.is_object()) return varsayilan;
    auto it = a.find(anahtar);
    if (it == a.end()) return varsayilan;
    if (auto v = as_number(*it)) return *v;
    throw DegerHatasi(std::string("Ayar sayı değil: ") + anahtar);
}

}  // namespace

Iyilestirme_ayari::Iyilestirme_ayari(const Json& a)
    : daire_tani(ayar_acik(a, "daire_tani")),
      puruzsuz(ayar_acik(a, "puruzsuz")),
      puruzsuz_tol(ayar_sayi(a, "puruzsuz_tol", 0.05)) {}

OgeRef _iyilestir(const OgeRef& o, const Json& a) { return _iyilestir(o, Iyilestirme_ayari(a)); }

OgeRef _iyilestir(const OgeRef& o, const Iyilestirme_ayari& a) {
    const std::string_view tur = o->varlik ? std::string_view(o->varlik->tur) : std::string_view();
    const double puruzsuz_tol = a.puruzsuz_tol;

    if (a.daire_tani && o->kapali && tur != "CIRCLE" && tur != "ARC" && tur != "ELLIPSE") {
        if (auto d = daire_uydur(o->pts, std::max(puruzsuz_tol, 0.02)))
            return oge_yap(daire_noktalari(d->merkez, d->r), true, nullptr, o->katman, true);
    }
    if (a.puruzsuz && o->pts.size() > 6 && tur != "CIRCLE" && tur != "ARC" && tur != "LINE") {
        Nokta_listesi girdi = o->pts;
        if (o->kapali) girdi.push_back(o->pts.front());
        Nokta_listesi yeni = _dp(girdi, puruzsuz_tol);
        if (o->kapali) yeni.pop_back();
        const std::size_t en_az = o->kapali ? 3 : 2;
        if (static_cast<double>(yeni.size()) < 0.8 * static_cast<double>(o->pts.size()) &&
            yeni.size() >= en_az)
            return oge_yap(std::move(yeni), o->kapali, nullptr, o->katman, true);
    }
    return o;
}

Nokta_listesi _dp(const Nokta_listesi& pts, double tol) {
    const std::size_t n = pts.size();
    if (n < 3) return pts;
    // Index ranges on an explicit stack: a split next to one end every time
    // would otherwise recurse about n deep.
    std::vector<char> tut(n, 0);
    tut[0] = tut[n - 1] = 1;
    std::vector<std::pair<std::size_t, std::size_t>> yigin{{0, n - 1}};
    while (!yigin.empty()) {
        const auto [bas, son] = yigin.back();
        yigin.pop_back();
        if (son - bas < 2) continue;
        const double x0 = pts[bas].x, y0 = pts[bas].y, x1 = pts[son].x, y1 = pts[son].y;
        const double dx = x1 - x0, dy = y1 - y0;
        const double L = std::sqrt(dx * dx + dy * dy);
        double en = -1.0;
        std::size_t ei = bas;
        for (std::size_t i = bas + 1; i < son; ++i) {
            const double px = pts[i].x, py = pts[i].y;
            const double d = L > 1e-12 ? std::abs(dy * px - dx * py + x1 * y0 - y1 * x0) / L
                                       : std::hypot(px - x0, py - y0);
            if (d > en) {
                en = d;
                ei = i;
            }
        }
        if (en <= tol) continue;
        tut[ei] = 1;
        yigin.push_back({ei, son});
        yigin.push_back({bas, ei});
    }
    Nokta_listesi sonuc;
    for (std::size_t i = 0; i < n; ++i)
        if (tut[i]) sonuc.push_back(pts[i]);
    return sonuc;
}

// ------------------------------------------------------------- chaining

namespace {

struct HucreHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const noexcept {
        return std::hash<std::int64_t>()(k.first) * 1000003u ^ std::hash<std::int64_t>()(k.second);
    }
};

using Hucre = std::pair<std::int64_t, std::int64_t>;

// Where more than two ends meet, which of them join is decided before the
// walk, by the drawing's shape alone, so that a chain comes out the same
// whatever the order and direction the items were drawn in:
//  - a run of items that meets only its own neighbours (every joint where
//    just two ends meet) and comes back to its start closes by itself;
//  - runs that lead off to a free end (or to one meeting none of the
//    others) are left to the last: a line drawn out of a corner does not
//    open the outline it leaves;
//  - of the rest, the nearest ends join first, and of ends equally near
//    (to their coordinates' rounding) those that run straightest through,
//    then those of the longer runs.
// Where just two ends meet they join as the nearest-end walk would. A point
// where very many ends meet (past the bounds below) is left to that walk:
// the nearest free end, the earliest item's on a tie.
// Ends one end is judged against: the chords of a hole smaller than the
// gap, each just not tiny (a Ø0.3 hole of 16), all lie within the gap of
// one another, some fifty ends with a line met inside; so many are still
// judged by the drawing's shape, however it was drawn.
constexpr std::size_t KAVSAK_ADAY = 64;
constexpr std::size_t KAVSAK_UCU = 256;   // ends of one meeting point
constexpr std::size_t YOK = std::numeric_limits<std::size_t>::max();
constexpr std::size_t KUCUK_NOKTA = 16;    // pairs of a point scanned whole, as one band
constexpr std::size_t NOKTA_BLOGU = 2048;  // ends of the points settled in one run

// hypot(x, y), its own value where one side is zero (ends drawn to one
// point, lines along an axis) without the call.
double uzunluk(double x, double y) {
    if (x == 0) return std::abs(y);
    if (y == 0) return std::abs(x);
    return std::hypot(x, y);
}

// Direction from an item's end into the item, from the end to its first
// point that lies apart from it, and that point's distance; zero for an
// item of one point.
std::pair<Nokta, double> uc_yonu(const Nokta_listesi& pts, int uc) {
    const std::size_t n = pts.size();
    const Nokta& p = uc == 0 ? pts.front() : pts.back();
    for (std::size_t k = 1; k < n; ++k) {
        const Nokta& q = uc == 0 ? pts[k] : pts[n - 1 - k];
        const double dx = q.x - p.x, dy = q.y - p.y, l = uzunluk(dx, dy);
        if (l > 1e-9) return {{dx / l, dy / l}, l};
    }
    return {{0.0, 0.0}, 0.0};
}

std::size_t bul(std::vector<std::size_t>& ata, std::size_t i) {
    while (ata[i] != i) i = ata[i] = ata[ata[i]];
    return i;
}

// One chaining of a list of items. End e is item e / 2's first point (e
// even) or last point (e odd).
class Zincirleme {
    struct Nokta_isi;

public:
    Zincirleme(const Oge_listesi& ogeler, double tol)
        : ogeler_(ogeler), hucre_boyu_(std::max(2.0 * tol, 0.2)), sinir_(tol + UZAKLIK_PAYI),
          sinir_kare_(sinir_ * sinir_ * (1 + 1e-9)), sinir_ic_kare_(sinir_ * sinir_ * (1 - 1e-9)), n_(ogeler.size()),
          m_(2 * n_) {
        for (const auto& o : ogeler)
            if (o->pts.empty()) throw DegerHatasi("Noktası olmayan bir öğe zincirlenemez.");
        uc_.resize(m_);
        pay_.resize(m_);
        for (std::size_t e = 0; e < m_; ++e) {
            const Nokta& p = uc_[e] = e & 1 ? ogeler_[e >> 1]->pts.back() : ogeler_[e >> 1]->pts.front();
            pay_[e] = UZAKLIK_PAYI + 8 * std::numeric_limits<double>::epsilon() * std::max(std::abs(p.x), std::abs(p.y));
        }
        hucreleri_kur();
    }

    ZincirSonucu zincirle() {
        adaylari_listele();
        const std::vector<std::size_t> kavsak = ikili_uclari_birlestir();
        if (!kavsak.empty()) kavsaklari_coz(kavsak);
        return yuru();
    }

private:
    Hucre anahtar(const Nokta& p) const {
        return {hucre_no(std::floor(p.x / hucre_boyu_)), hucre_no(std::floor(p.y / hucre_boyu_))};
    }
    const Nokta& nokta(std::size_t e) const { return uc_[e]; }
    double uzaklik(std::size_t e, std::size_t f) const {
        const Nokta &p = nokta(e), &q = nokta(f);
        return uzunluk(p.x - q.x, p.y - q.y);
    }
    // Distances between ends that differ by no more than this are one
    // distance: a nanometre, or far off the rounding of the coordinates
    // (1e-6 mm at 7e9 mm).
    double esit_pay(std::size_t e) const { return pay_[e]; }
    std::size_t aday_sayisi(std::size_t e) const { return bas_[e + 1] - bas_[e]; }
    // The distance of end e's candidate k, measured when first asked for.
    double aday_d(std::size_t e, std::size_t k) {
        if (std::isnan(aday_d_[k])) aday_d_[k] = uzaklik(e, adaylar_[k]);
        return aday_d_[k];
    }

    static std::size_t hucre_karmasi(const Hucre& h) {
        std::uint64_t k = static_cast<std::uint64_t>(h.first) * 0x9e3779b97f4a7c15ull ^
                          static_cast<std::uint64_t>(h.second) * 0xc2b2ae3d27d4eb4full;
        k ^= k >> 32;
        k *= 0xd6e8feb86659fd93ull;
        return static_cast<std::size_t>(k ^ (k >> 29));
    }
    // The ends by cell: each cell's ends in drawn order, found by an open
    // table of the cells.
    void hucreleri_kur() {
        std::size_t boy = 16;
        while (boy < 2 * m_) boy *= 2;
        tablo_.assign(boy, YOK);
        hucre_.clear();
        std::vector<std::size_t>& hangi = uc_hucresi_;
        hangi.resize(m_);
        std::vector<std::size_t> say;
        for (std::size_t e = 0; e < m_; ++e) {
            const Hucre h = anahtar(nokta(e));
            std::size_t i = hucre_karmasi(h) & (boy - 1);
            while (tablo_[i] != YOK && hucre_[tablo_[i]] != h) i = (i + 1) & (boy - 1);
            if (tablo_[i] == YOK) {
                tablo_[i] = hucre_.size();
                hucre_.push_back(h);
                say.push_back(0);
            }
            hangi[e] = tablo_[i];
            ++say[tablo_[i]];
        }
        hucre_bas_.assign(hucre_.size() + 1, 0);
        for (std::size_t c = 0; c < hucre_.size(); ++c) hucre_bas_[c + 1] = hucre_bas_[c] + say[c];
        hucre_uclari_.resize(m_);
        for (std::size_t c = 0; c < hucre_.size(); ++c) say[c] = hucre_bas_[c];
        for (std::size_t e = 0; e < m_; ++e) hucre_uclari_[say[hangi[e]]++] = e;
        hucre_noktalari_.resize(m_);
        for (std::size_t j = 0; j < m_; ++j) hucre_noktalari_[j] = uc_[hucre_uclari_[j]];
    }
    // The cell h's number, YOK where no end lies.
    std::size_t hucre_bul(const Hucre& h) const {
        const std::size_t boy = tablo_.size();
        for (std::size_t i = hucre_karmasi(h) & (boy - 1);; i = (i + 1) & (boy - 1))
            if (tablo_[i] == YOK || hucre_[tablo_[i]] == h) return tablo_[i];
    }

    // The numbers of the 3 x 3 cells around end e's (YOK: no end there),
    // by rows of dx.
    void komsu_hucreler(std::size_t e, std::array<std::size_t, 9>& c) const {
        const auto [kx, ky] = anahtar(nokta(e));
        for (std::int64_t dx = -1, i = 0; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy, ++i) c[i] = hucre_bul({kx + dx, ky + dy});
    }

    // Each end of another item within tol of end e, with its distance, in
    // the grid's order, until `bak` says stop; ends `atla` names are passed
    // over before they are measured. `c`: the cells around e's. `Tembel`:
    // an end plainly within tol by the squares is handed on without its
    // distance (NaN), to be measured where it is asked for.
    template <bool Tembel = false, class Atla, class Bak>
    void yakindakiler(std::size_t e, const std::array<std::size_t, 9>& c, Atla&& atla, Bak&& bak) const {
        const Nokta& p = nokta(e);
        // A cell is twice the reach or more: a point well inside one half of
        // its cell has nothing within reach in the cell beyond the other
        // half (well: past what the coordinates' rounding could move).
        auto yarilar = [](double v, std::int64_t& ilk, std::int64_t& son) {
            ilk = -1, son = 1;
            if (!(std::abs(v) < 1e11)) return;
            const double f = v - std::floor(v);
            if (f > 0.501) ilk = 0;
            if (f < 0.499) son = 0;
        };
        std::int64_t x0, x1, y0, y1;
        yarilar(p.x / hucre_boyu_, x0, x1);
        yarilar(p.y / hucre_boyu_, y0, y1);
        for (std::int64_t dx = x0; dx <= x1; ++dx)
            for (std::int64_t dy = y0; dy <= y1; ++dy) {
                const std::size_t h = c[3 * (dx + 1) + dy + 1];
                if (h == YOK) continue;
                for (std::size_t j = hucre_bas_[h]; j < hucre_bas_[h + 1]; ++j) {
                    const std::size_t f = hucre_uclari_[j];
                    if ((f >> 1) == (e >> 1) || atla(f)) continue;
                    const Nokta& q = hucre_noktalari_[j];
                    const double x = p.x - q.x, y = p.y - q.y;
                    // Out of reach by the squares, with room for their rounding: no root taken.
                    const double kare = x * x + y * y;
                    if (kare > sinir_kare_) continue;
                    if constexpr (Tembel)
                        if (kare < sinir_ic_kare_) {
                            if (!bak(f, std::numeric_limits<double>::quiet_NaN())) return;
                            continue;
                        }
                    const double d = uzunluk(x, y);
                    if (d <= sinir_ && !bak(f, d)) return;
                }
            }
    }
    template <class Atla, class Bak>
    void yakindakiler(std::size_t e, Atla&& atla, Bak&& bak) const {
        std::array<std::size_t, 9> c;
        komsu_hucreler(e, c);
        yakindakiler(e, c, atla, bak);
    }

    // Every end's ends of other items within tol (at most KAVSAK_ADAY; one
    // more marks the end as crowded). The cells around a cell are found
    // once for all its ends.
    void adaylari_listele() {
        bas_.assign(m_ + 1, 0);
        kalabalik_.assign(m_, 0);
        adaylar_.reserve(2 * m_);
        aday_d_.reserve(2 * m_);
        std::vector<std::array<std::size_t, 9>> komsular(hucre_.size());
        std::vector<char> bulundu(hucre_.size(), 0);
        for (std::size_t e = 0; e < m_; ++e) {
            bas_[e] = adaylar_.size();
            const std::size_t h = uc_hucresi_[e];
            std::array<std::size_t, 9>& c = komsular[h];
            if (!bulundu[h]) komsu_hucreler(e, c), bulundu[h] = 1;
            std::size_t say = 0;
            yakindakiler<true>(e, c, [](std::size_t) { return false; }, [&](std::size_t f, double d) {
                if (++say > KAVSAK_ADAY) {
                    kalabalik_[e] = 1;
                    return false;
                }
                adaylar_.push_back(f);
                aday_d_.push_back(d);
                return true;
            });
        }
        bas_[m_] = adaylar_.size();
    }

    // Ends with no other near are settled free, two ends each the other's
    // only one near are settled joined; the ends where more than two meet
    // are returned.
    std::vector<std::size_t> ikili_uclari_birlestir() {
        es_.assign(m_, YOK);
        karar_.assign(m_, 0);
        std::vector<std::size_t> kavsak;
        for (std::size_t e = 0; e < m_; ++e) {
            if (kalabalik_[e]) continue;
            if (aday_sayisi(e) == 0) {
                karar_[e] = 1;
                continue;
            }
            const std::size_t f = adaylar_[bas_[e]];
            if (aday_sayisi(e) == 1 && !kalabalik_[f] && aday_sayisi(f) == 1 && adaylar_[bas_[f]] == e) {
                es_[e] = f;
                karar_[e] = 1;
            } else {
                kavsak.push_back(e);
            }
        }
        return kavsak;
    }

    // Meeting points: ends joined by being within tol of each other, each
    // point's ends; a point is settled here (`acik_nokta_`) unless one of
    // its ends is crowded or it has too many.
    void bulusma_noktalari() {
        std::vector<std::size_t> ata(m_);
        for (std::size_t e = 0; e < m_; ++e) ata[e] = e;
        // A pair is joined once: from its later end only where the earlier
        // one's list may lack it (settled, or crowded past its count).
        for (std::size_t e = 0; e < m_; ++e)
            if (!karar_[e])
                for (std::size_t k = bas_[e]; k < bas_[e + 1]; ++k) {
                    const std::size_t f = adaylar_[k];
                    if (f < e && !karar_[f] && !kalabalik_[f]) continue;
                    ata[bul(ata, e)] = bul(ata, f);
                }
        // Each point's ends in drawn order, the points one after another
        // (their order matters not: each point's joins are its own).
        std::vector<std::size_t> yer(m_, YOK);
        nokta_bas_.assign(1, 0);
        for (std::size_t e = 0; e < m_; ++e)
            if (!karar_[e]) {
                ata[e] = bul(ata, e);
                std::size_t& y = yer[ata[e]];
                if (y == YOK) {
                    y = nokta_bas_.size() - 1;
                    nokta_bas_.push_back(0);
                }
                ++nokta_bas_[y + 1];
            }
        for (std::size_t i = 1; i < nokta_bas_.size(); ++i) nokta_bas_[i] += nokta_bas_[i - 1];
        nokta_uclari_.resize(nokta_bas_.back());
        std::vector<std::size_t> dolu(nokta_bas_.begin(), nokta_bas_.end() - 1);
        for (std::size_t e = 0; e < m_; ++e)
            if (!karar_[e]) nokta_uclari_[dolu[yer[ata[e]]]++] = e;
        acik_nokta_.assign(m_, 0);
        for (std::size_t i = 0; i + 1 < nokta_bas_.size(); ++i) {
            const std::size_t b = nokta_bas_[i], s = nokta_bas_[i + 1];
            bool olur = s - b <= KAVSAK_UCU;
            for (std::size_t j = b; j < s; ++j) olur = olur && !kalabalik_[nokta_uclari_[j]];
            if (olur)
                for (std::size_t j = b; j < s; ++j) acik_nokta_[nokta_uclari_[j]] = 1;
        }
    }

    // The runs through the joints settled so far: each junction end's run
    // and the end at its far side, whether it has more than two points, and
    // its length.
    void yollari_bul(const std::vector<std::size_t>& kavsak) {
        karsi_.assign(m_, YOK);
        uzun_.assign(m_, 0);
        yol_boyu_.assign(m_, 0.0);
        for (const std::size_t e : kavsak) {
            if (karsi_[e] != YOK) continue;
            std::size_t u = e, uye = 0, nokta_say = 0;
            double boy = 0.0;
            for (;;) {
                ++uye;
                nokta_say += ogeler_[u >> 1]->pts.size();
                boy += ogeler_[u >> 1]->uzunluk;
                const std::size_t o = u ^ 1;
                if (!karar_[o] || es_[o] == YOK || uye > n_) {
                    karsi_[e] = o;
                    if (o != e) karsi_[o] = e;
                    uzun_[e] = uzun_[o] = uye > 1 || nokta_say > 2;
                    yol_boyu_[e] = yol_boyu_[o] = boy;
                    break;
                }
                u = es_[o];
            }
        }
    }

    // A run whose two ends meet (within the base tolerance, not over a gap)
    // and lie nearer each other than any other end to either closes by
    // itself.
    void kendini_kapatanlar(const std::vector<std::size_t>& kavsak) {
        ayrildi_.assign(m_, 0);
        auto en_yakini = [&](std::size_t e, std::size_t t, double d) {
            for (std::size_t k = bas_[e]; k < bas_[e + 1]; ++k)
                if (adaylar_[k] != t && aday_d(e, k) < d - esit_pay(e)) return false;
            return true;
        };
        for (const std::size_t e : kavsak) {
            const std::size_t t = karsi_[e];
            if (!acik_nokta_[e] || !uzun_[e] || t == YOK) continue;
            const double d = uzaklik(e, t);
            if (!(d <= std::min(sinir_, TEMEL_TOLERANS + esit_pay(e))) || !en_yakini(e, t, d) ||
                (!kalabalik_[t] && !en_yakini(t, e, d)))
                continue;
            ayrildi_[e] = 1;
            if (acik_nokta_[t] && !karar_[t]) ayrildi_[t] = 1;
        }
    }

    // Runs leading off to a free end are peeled away, in turn. At a point
    // where more than two meet, an end that meets none of the others (lies
    // within the gap of some, none within the base tolerance) is free too:
    // a stub drawn past a corner, shorter than the gap, does not take the
    // corner's place.
    void sarkanlari_ayir(const std::vector<std::size_t>& kavsak) {
        std::vector<std::size_t> canli(m_, 0);
        sarkan_.assign(m_, 0);
        auto canli_mi = [&](std::size_t f) { return !karar_[f] && !ayrildi_[f] && !sarkan_[f]; };
        // Whether candidate k of end e meets it (its distance is the same measured from either end).
        auto bulusur = [&](std::size_t e, std::size_t k) {
            return aday_d(e, k) <= TEMEL_TOLERANS + std::max(esit_pay(e), esit_pay(adaylar_[k]));
        };
        // Counted only where read: at the points settled here.
        for (const std::size_t e : kavsak)
            if (acik_nokta_[e])
                for (std::size_t k = bas_[e]; k < bas_[e + 1]; ++k)
                    canli[e] += canli_mi(adaylar_[k]) && bulusur(e, k) ? 1 : 0;
        std::vector<std::size_t> kuyruk;
        auto sark = [&](std::size_t e) {
            // e's run leads off: both its ends are out of the core.
            for (const std::size_t u : {e, karsi_[e]}) {
                if (u == YOK || karar_[u] || ayrildi_[u] || sarkan_[u] || !acik_nokta_[u]) continue;
                sarkan_[u] = 1;
                for (std::size_t k = bas_[u]; k < bas_[u + 1]; ++k) {
                    const std::size_t f = adaylar_[k];
                    if (canli_mi(f) && acik_nokta_[f] && bulusur(u, k) && --canli[f] == 0) kuyruk.push_back(f);
                }
            }
        };
        for (const std::size_t e : kavsak) {
            if (!acik_nokta_[e] || ayrildi_[e]) continue;
            const std::size_t t = karsi_[e];
            // A run whose far end is free (no other end near it) leads off.
            if (canli[e] == 0 || (t != YOK && t != e && karar_[t] && es_[t] == YOK)) kuyruk.push_back(e);
        }
        while (!kuyruk.empty()) {
            const std::size_t e = kuyruk.back();
            kuyruk.pop_back();
            sark(e);
        }
    }

    // Joins at one settled point: the core's ends first, then the rest.
    // The nearer pair first; of pairs equally near (to rounding) the one
    // that runs straighter through, then the one of the longer runs. Each
    // compared within what the coordinates' rounding moves it.
    //
    // Which pair joins next is the one a scan of every pair still free, in
    // the order of their ends, keeps as the best so far (the comparison
    // allows for rounding, so it is no order a sort could use). Pairs whose
    // distances lie further apart than any rounding allowance are decided
    // by their distance alone, whatever the scan's order: so the scan need
    // look only at the nearest band of pairs (distances each within a few
    // allowances of the next) holding one still free, and each pair's
    // angle is measured once, when its band is first scanned.
    void noktada_birlestir(const std::size_t* uclar, std::size_t n, std::vector<std::pair<Nokta, double>>& yon,
                           Nokta_isi& is) {
        auto daha_iyi = [](const Cift& x, const Cift& y) {
            const double pay = std::max(x.pay, y.pay), apay = std::max(x.apay, y.apay);
            if (x.d < y.d - pay) return true;
            if (x.d > y.d + pay) return false;
            const int aci = aci_karsilastir(x, y, apay);
            if (aci != 0) return aci < 0;
            return x.l > y.l * (1 + 1e-9) + 4 * pay;
        };
        // Every pair either pass may join, in the order of the scan: ends
        // in drawn order, each end's candidates in theirs.
        std::vector<Cift>& ciftler = is.ciftler;
        ciftler.clear();
        double en_pay = 0.0, en_d = 0.0;
        bool sarkan_var = false;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t e = uclar[i];
            if (ayrildi_[e]) continue;
            sarkan_var = sarkan_var || sarkan_[e];
            yon[e] = uc_yonu(ogeler_[e >> 1]->pts, static_cast<int>(e & 1));
            for (std::size_t k = bas_[e]; k < bas_[e + 1]; ++k) {
                const std::size_t f = adaylar_[k];
                if (f < e || ayrildi_[f]) continue;
                const double pay = std::max(esit_pay(e), esit_pay(f));
                const double d = aday_d(e, k);
                ciftler.push_back({e, f, d, yol_boyu_[e] + yol_boyu_[f], pay, 0.0, 0.0, 0.0, 0.0, false});
                en_pay = std::max(en_pay, pay);
                en_d = std::max(en_d, d);
            }
        }
        // The bands: pairs by distance, a new band where the next lies
        // further on than the comparison could ever take for equal; within
        // a band, the scan's order. A few pairs are one band.
        std::vector<std::uint32_t>& sira = is.sira;
        std::vector<std::size_t>& bant_bas = is.bant_bas;
        sira.resize(ciftler.size());
        bant_bas.assign(1, 0);
        if (ciftler.size() <= KUCUK_NOKTA) {
            for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = static_cast<std::uint32_t>(i);
        } else {
            std::vector<std::pair<double, std::uint32_t>>& uzak = is.uzak;
            uzak.resize(ciftler.size());
            for (std::size_t i = 0; i < uzak.size(); ++i) uzak[i] = {ciftler[i].d, static_cast<std::uint32_t>(i)};
            if (!std::is_sorted(uzak.begin(), uzak.end())) std::sort(uzak.begin(), uzak.end());
            const double aralik = 4 * en_pay + 8 * std::numeric_limits<double>::epsilon() * en_d;
            for (std::size_t i = 0; i < uzak.size(); ++i) {
                sira[i] = uzak[i].second;
                if (i > 0 && !(uzak[i].first - uzak[i - 1].first <= aralik)) bant_bas.push_back(i);
            }
        }
        bant_bas.push_back(sira.size());
        for (std::size_t b = 0; b + 1 < bant_bas.size(); ++b) {
            const auto bas = sira.begin() + static_cast<long>(bant_bas[b]),
                       son = sira.begin() + static_cast<long>(bant_bas[b + 1]);
            if (!std::is_sorted(bas, son)) std::sort(bas, son);
        }
        std::vector<char>& acili = is.acili;
        acili.assign(bant_bas.size(), 0);
        // The second pass, open to the runs leading off too, finds nothing
        // more where none lead off.
        for (int tur = 0; tur < (sarkan_var ? 2 : 1); ++tur) {
            auto katilir = [&](std::size_t e) {
                return es_[e] == YOK && !ayrildi_[e] && (tur == 1 || !sarkan_[e]);
            };
            // Bands before `bant` hold no pair still free this pass.
            std::size_t bant = 0;
            for (;;) {
                const Cift* en = nullptr;
                for (; bant + 1 < bant_bas.size() && !en; ++bant) {
                    // A band whose free pairs share no end joins them all,
                    // whichever the scan would take first.
                    bool ayrik = true;
                    std::size_t serbest = 0;
                    for (std::size_t i = bant_bas[bant]; i < bant_bas[bant + 1] && ayrik; ++i) {
                        const Cift& c = ciftler[sira[i]];
                        if (!katilir(c.e) || !katilir(c.f)) continue;
                        ayrik = isaret_[c.e] != is.isaret_sayaci && isaret_[c.f] != is.isaret_sayaci;
                        isaret_[c.e] = isaret_[c.f] = is.isaret_sayaci;
                        ++serbest;
                    }
                    ++is.isaret_sayaci;
                    if (serbest == 0) continue;
                    if (ayrik) {
                        for (std::size_t i = bant_bas[bant]; i < bant_bas[bant + 1]; ++i) {
                            const Cift& c = ciftler[sira[i]];
                            if (!katilir(c.e) || !katilir(c.f)) continue;
                            es_[c.e] = c.f;
                            es_[c.f] = c.e;
                        }
                        continue;
                    }
                    if (!acili[bant]) {
                        for (std::size_t i = bant_bas[bant]; i < bant_bas[bant + 1]; ++i) {
                            Cift& c = ciftler[sira[i]];
                            const auto [ue, le] = yon[c.e];
                            const auto [uf, lf] = yon[c.f];
                            // Straight on: one end's way in is the other's way out.
                            c.ax = -(ue.x * uf.x + ue.y * uf.y);
                            c.ay = std::abs(ue.x * uf.y - ue.y * uf.x);
                            c.a_var = false;
                            c.apay = 1e-9 + 2 * c.pay * (1 / std::max(le, 1e-9) + 1 / std::max(lf, 1e-9));
                        }
                        acili[bant] = 1;
                    }
                    for (std::size_t i = bant_bas[bant]; i < bant_bas[bant + 1]; ++i) {
                        const Cift& c = ciftler[sira[i]];
                        if (!katilir(c.e) || !katilir(c.f)) continue;
                        // Equally good: the earliest ends, not the first in the grid's order.
                        if (!en || daha_iyi(c, *en) ||
                            (!daha_iyi(*en, c) && std::pair(c.e, c.f) < std::pair(en->e, en->f)))
                            en = &c;
                    }
                    if (en) break;
                }
                if (!en) break;
                es_[en->e] = en->f;
                es_[en->f] = en->e;
            }
        }
        for (std::size_t i = 0; i < n; ++i) karar_[uclar[i]] = 1;
    }

    // Where more than two ends meet, which of them join is settled before
    // the walk, point by point. A point's joins read and write its own
    // ends alone, so the points are settled side by side, in runs of
    // about NOKTA_BLOGU ends.
    void kavsaklari_coz(const std::vector<std::size_t>& kavsak) {
        bulusma_noktalari();
        yollari_bul(kavsak);
        kendini_kapatanlar(kavsak);
        sarkanlari_ayir(kavsak);
        std::vector<std::pair<Nokta, double>> yon(m_);  // each settled end's way into its item
        isaret_.assign(m_, 0);
        std::vector<std::size_t> blok_bas{0};
        std::size_t uc_say = 0, agirlik = 0;
        for (std::size_t i = 0; i + 1 < nokta_bas_.size(); ++i) {
            if (!acik_nokta_[nokta_uclari_[nokta_bas_[i]]]) continue;
            for (std::size_t j = nokta_bas_[i]; j < nokta_bas_[i + 1]; ++j) agirlik += 2 * aday_sayisi(nokta_uclari_[j]);
            uc_say += nokta_bas_[i + 1] - nokta_bas_[i];
            if (uc_say >= NOKTA_BLOGU) blok_bas.push_back(i + 1), uc_say = 0;
        }
        if (blok_bas.back() != nokta_bas_.size() - 1) blok_bas.push_back(nokta_bas_.size() - 1);
        paralel_dongu::her_biri(
            blok_bas.size() - 1,
            [&](std::size_t b) {
                Nokta_isi is;
                for (std::size_t i = blok_bas[b]; i < blok_bas[b + 1]; ++i) {
                    const std::size_t* uclar = nokta_uclari_.data() + nokta_bas_[i];
                    if (acik_nokta_[uclar[0]]) noktada_birlestir(uclar, nokta_bas_[i + 1] - nokta_bas_[i], yon, is);
                }
            },
            agirlik);
    }

    struct Bulunan {
        double d;
        std::size_t oge;
        int uc;
    };
    // The end that joins end e: the one settled, or at a crowded point the
    // nearest free one within tol, the earliest item's end on a tie (ends
    // drawn to one corner meet there only to their coordinates' rounding,
    // so the nearest by its last bits, or the first in a grid laid over
    // the drawing, would change with where it lies and how it is turned).
    std::optional<Bulunan> komsu(std::size_t e, const std::vector<char>& kullanildi) const {
        if (karar_[e]) {
            const std::size_t f = es_[e];
            if (f == YOK || kullanildi[f >> 1]) return std::nullopt;
            return Bulunan{uzaklik(e, f), f >> 1, static_cast<int>(f & 1)};
        }
        std::optional<Bulunan> en;
        yakindakiler(e, [&](std::size_t f) { return kullanildi[f >> 1] || karar_[f]; }, [&](std::size_t f, double d) {
            const std::size_t oge = f >> 1;
            const int uc = static_cast<int>(f & 1);
            if (!en || d < en->d - UZAKLIK_PAYI ||
                (d <= en->d + UZAKLIK_PAYI && std::pair(oge, uc) < std::pair(en->oge, en->uc)))
                en = Bulunan{d, oge, uc};
            return true;
        });
        return en;
    }

    // The walk: from each item not yet used, in drawn order, on from its
    // last point and then from its first to the end that joins; a chain
    // whose ends meet within tol closes.
    ZincirSonucu yuru() const {
        ZincirSonucu sonuc;
        std::vector<char> kullanildi(n_, 0);
        for (std::size_t tohum = 0; tohum < n_; ++tohum) {
            if (kullanildi[tohum]) continue;
            kullanildi[tohum] = 1;
            Nokta_listesi zincir = ogeler_[tohum]->pts;
            Oge_listesi uyeler{ogeler_[tohum]};
            double bosluk = 0.0;
            for (int gecis = 0; gecis < 2; ++gecis) {
                // The chain's end: the seed's last point, then its first.
                std::size_t son = 2 * tohum + (gecis == 0 ? 1 : 0);
                while (auto b = komsu(son, kullanildi)) {
                    kullanildi[b->oge] = 1;
                    const Nokta_listesi& ek = ogeler_[b->oge]->pts;
                    bosluk = std::max(bosluk, b->d);
                    const std::size_t atla = b->d <= 1e-9 ? 1 : 0;
                    if (b->uc == 0)
                        zincir.insert(zincir.end(), ek.begin() + static_cast<long>(atla), ek.end());
                    else
                        zincir.insert(zincir.end(), ek.rbegin() + static_cast<long>(atla), ek.rend());
                    uyeler.push_back(ogeler_[b->oge]);
                    son = 2 * b->oge + (b->uc == 0 ? 1 : 0);
                }
                std::reverse(zincir.begin(), zincir.end());
            }
            const double kapanis = std::hypot(zincir.front().x - zincir.back().x,
                                              zincir.front().y - zincir.back().y);
            if (zincir.size() > 2 && kapanis <= sinir_) {
                bosluk = std::max(bosluk, kapanis);
                if (kapanis <= 1e-9) zincir.pop_back();
                sonuc.kapalilar.push_back({std::move(zincir), std::move(uyeler), bosluk});
            } else {
                sonuc.aciklar.push_back({std::move(zincir), std::move(uyeler)});
            }
        }
        return sonuc;
    }

    const Oge_listesi& ogeler_;
    const double hucre_boyu_, sinir_, sinir_kare_, sinir_ic_kare_;
    const std::size_t n_, m_;
    // The cells holding ends, their ends hucre_uclari_[hucre_bas_[c] .. hucre_bas_[c + 1]),
    // and the open table of cell numbers.
    std::vector<Hucre> hucre_;
    std::vector<std::size_t> hucre_bas_, hucre_uclari_, tablo_;
    std::vector<Nokta> uc_, hucre_noktalari_;  // each end's point; the cells' ends' points
    std::vector<double> pay_;                 // each end's esit_pay
    std::vector<std::size_t> uc_hucresi_;     // each end's cell
    std::vector<std::size_t> bas_, adaylar_;  // each end's candidates: adaylar_[bas_[e] .. bas_[e + 1])
    std::vector<double> aday_d_;              // and their distances (NaN: not yet measured)
    std::vector<char> kalabalik_;
    // The partner each end joins (YOK: none); `karar_` where that is
    // settled before the walk.
    std::vector<std::size_t> es_;
    std::vector<char> karar_;
    // The meeting points' ends: point i's are nokta_uclari_[nokta_bas_[i] .. nokta_bas_[i + 1]).
    std::vector<std::size_t> nokta_bas_, nokta_uclari_;
    // A pair of ends that may join at a point: its distance, angle, runs'
    // length and their rounding allowances.
    struct Cift {
        std::size_t e, f;
        double d, l, pay, apay;
        double ax, ay;        // the angle's vector: atan2(ay, ax)
        mutable double a;     // the angle, once measured
        mutable bool a_var;
        double aci() const {
            if (!a_var) a = std::atan2(ay, ax), a_var = true;
            return a;
        }
    };
    // How x's angle lies to y's: -1 below by more than apay, 1 above by
    // more, 0 within, as their angles measured would say. Where the
    // vectors' cross and dot products show the angles apart by clearly
    // more (past the rounding of the products and of atan2), no angle is
    // measured.
    static int aci_karsilastir(const Cift& x, const Cift& y, double apay) {
        if (!x.a_var || !y.a_var) {
            const double eps = std::numeric_limits<double>::epsilon();
            const double b = (std::abs(x.ax) + std::abs(x.ay)) * (std::abs(y.ax) + std::abs(y.ay));
            const double k = x.ax * y.ay - x.ay * y.ax, q = x.ax * y.ax + x.ay * y.ay;
            // |k| = sin of the angle between, times the lengths (at most b).
            const bool isaret_belli = std::abs(k) > 8 * eps * b;
            // Apart: a sine past apay, or the vectors more than a right
            // angle apart.
            const bool ayri = apay < 1.5 && isaret_belli &&
                              (std::abs(k) > (apay + 1e-12) * b * (1 + 1e-9) + 8 * eps * b || q < -8 * eps * b);
            if (ayri && std::isfinite(b) && b > 0) return k > 0 ? -1 : 1;
            // Within clearly less: the lengths' product is at least b / 2,
            // and an arcsine at most its sine times one and its square.
            const bool yakin = q > 8 * eps * b && apay < 0.5 &&
                               std::abs(k) + 8 * eps * b < 0.5 * (apay * (1 - apay * apay) - 1e-12) * b * (1 - 1e-9);
            if (yakin && std::isfinite(b) && b > 0) return 0;
        }
        const double xa = x.aci(), ya = y.aci();
        if (xa < ya - apay) return -1;
        if (xa > ya + apay) return 1;
        return 0;
    }
    // Room one run of points' joins reuses.
    struct Nokta_isi {
        std::vector<Cift> ciftler;
        std::vector<std::pair<double, std::uint32_t>> uzak;
        std::vector<std::uint32_t> sira;
        std::vector<std::size_t> bant_bas;
        std::vector<char> acili;
        std::size_t isaret_sayaci = 1;  // the band being scanned, in isaret_
    };
    // The band scan each end was last seen in (each point's ends written by its own run alone).
    std::vector<std::size_t> isaret_;
    std::vector<char> acik_nokta_;
    std::vector<std::size_t> karsi_;
    std::vector<char> uzun_;
    std::vector<double> yol_boyu_;
    std::vector<char> ayrildi_, sarkan_;
};

}  // namespace

ZincirSonucu _zincirle(const Oge_listesi& ogeler, double tol) { return Zincirleme(ogeler, tol).zincirle(); }

ZincirAnahtari _zincir_anahtari(const Nokta_listesi& pts) {
    if (pts.empty()) throw DegerHatasi("Noktası olmayan zincirin anahtarı olmaz.");
    auto yuvarla = [](const Nokta& p) {
        return Nokta{sifir_normalle(yuvarla_ondalik(p.x, 1)), sifir_normalle(yuvarla_ondalik(p.y, 1))};
    };
    const Nokta a = yuvarla(pts.front()), b = yuvarla(pts.back());
    const bool a_kucuk = a.x < b.x || (a.x == b.x && a.y <= b.y);
    return a_kucuk ? ZincirAnahtari{a, b} : ZincirAnahtari{b, a};
}

// ------------------------------------------------------ collinear merge

namespace {

// Two straight lines lie on one line when their directions differ by no
// more than this (degrees) ...
constexpr double AYNI_DOGRU_ACISI = 0.001;
// ... and both ends of the one lie within this of the other's line (mm):
// the steps of the rounded direction and distance the lines were once
// grouped by, measured between the lines themselves.
constexpr double AYNI_DOGRU_PAYI = 0.01;
// Groups a line is compared with, at most, in each cell around its own.
constexpr std::size_t KOMSU_GRUP = 8;
constexpr std::int64_t YARIM_TUR_HUCRE = 90000;  // 90 degrees in cells of AYNI_DOGRU_ACISI

}  // namespace

BirlesimSonucu _cakisan_dogrulari_birlestir(const Oge_listesi& ogeler) {
    BirlesimSonucu sonuc;
    struct Uye {
        OgeRef oge;
        std::size_t sira;  // its place in the drawing's list
    };
    struct Grup {
        std::vector<Uye> uyeler;
        Nokta p0;       // the first member's first point
        double ux, uy;  // and direction
    };
    std::vector<Grup> gruplar;
    Oge_listesi sifir_boy;

    auto duz_mu = [](const Oge& o) {
        if (o.kapali || o.pts.size() != 2) return false;
        const double L = std::hypot(o.pts[1].x - o.pts[0].x, o.pts[1].y - o.pts[0].y);
        return L >= 1e-9 && std::isfinite(L);  // not NaN or infinite either
    };
    // Directions and distances are measured from the middle of the straight
    // lines' box, which moves, turns and mirrors with the drawing: a line's
    // cell is where it lies among the drawing's lines, not on a grid laid
    // from the file's origin (whose steps fell between two lines 0.003 mm
    // apart in one place and not in another).
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool kutu_var = false;
    for (const auto& o : ogeler) {
        if (!duz_mu(*o)) continue;
        for (const Nokta& p : o->pts) {
            if (!kutu_var) xmin = xmax = p.x, ymin = ymax = p.y, kutu_var = true;
            xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
        }
    }
    const double cx = xmin / 2 + xmax / 2, cy = ymin / 2 + ymax / 2;
    std::unordered_map<Hucre, std::vector<std::size_t>, HucreHash> hucreler;
    const double sinir_sin = std::sin(AYNI_DOGRU_ACISI * std::numbers::pi / 180.0);
    std::vector<std::size_t> adaylar;

    for (std::size_t sira = 0; sira < ogeler.size(); ++sira) {
        const OgeRef& o = ogeler[sira];
        if (o->kapali || o->pts.size() != 2) {
            sonuc.ogeler.push_back(o);
            continue;
        }
        if (!duz_mu(*o)) {  // no length, or none that can be measured
            sifir_boy.push_back(o);
            continue;
        }
        const Nokta a = o->pts[0], b = o->pts[1];
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        double ux = (b.x - a.x) / L, uy = (b.y - a.y) / L;
        if (ux < -1e-9 || (std::abs(ux) <= 1e-9 && uy < 0)) ux = -ux, uy = -uy;
        // Cells of direction and distance from the middle; a line straight up
        // is the same line pointing down, the cell next to the one at -90.
        std::int64_t ka = hucre_no(std::floor(std::atan2(uy, ux) * (180.0 / std::numbers::pi) / AYNI_DOGRU_ACISI));
        double m = -uy * (a.x - cx) + ux * (a.y - cy);
        if (ka >= YARIM_TUR_HUCRE) ka -= 2 * YARIM_TUR_HUCRE, m = -m;
        // On one line with a group's first line: nearly its direction, both
        // ends near its line. The earliest group that holds it takes it.
        auto uyar = [&](const Grup& g) {
            if (std::abs(ux * g.uy - uy * g.ux) > sinir_sin) return false;
            for (const Nokta& p : {a, b})
                if (!(std::abs(-g.uy * (p.x - g.p0.x) + g.ux * (p.y - g.p0.y)) <= AYNI_DOGRU_PAYI)) return false;
            return true;
        };
        adaylar.clear();
        for (std::int64_t da = -1; da <= 1; ++da) {
            std::int64_t k = ka + da;
            double mk = m;
            if (k < -YARIM_TUR_HUCRE) k += 2 * YARIM_TUR_HUCRE, mk = -m;
            if (k >= YARIM_TUR_HUCRE) k -= 2 * YARIM_TUR_HUCRE, mk = -m;
            const std::int64_t km = hucre_no(std::floor(mk / AYNI_DOGRU_PAYI));
            for (std::int64_t dm = -1; dm <= 1; ++dm) {
                auto it = hucreler.find({k, km + dm});
                if (it == hucreler.end()) continue;
                const std::size_t n = std::min(it->second.size(), KOMSU_GRUP);
                adaylar.insert(adaylar.end(), it->second.begin(), it->second.begin() + static_cast<long>(n));
            }
        }
        std::sort(adaylar.begin(), adaylar.end());
        std::optional<std::size_t> bulunan;
        for (const std::size_t g : adaylar)
            if (uyar(gruplar[g])) {
                bulunan = g;
                break;
            }
        if (!bulunan) {
            bulunan = gruplar.size();
            gruplar.push_back({{}, a, ux, uy});
            hucreler[{ka, hucre_no(std::floor(m / AYNI_DOGRU_PAYI))}].push_back(*bulunan);
        }
        gruplar[*bulunan].uyeler.push_back({o, sira});
    }
    sonuc.ogeler.insert(sonuc.ogeler.end(), sifir_boy.begin(), sifir_boy.end());

    // Nothing here looks at the axes: a group's lines come back in their
    // drawn order, a merged line in the place of the first line it took in,
    // running the way most of the group's length was drawn (its first
    // line's way where that is even), from a drawn end to a drawn end. So a
    // drawing turned or mirrored gives the same lines in the same order and
    // direction, which the chaining, taking them in order, joins the same
    // way; and a merged line lies on the lines it replaces (on the line of
    // the rounded key it lay up to 0.005 mm beside them, and made an
    // outline cross itself where it met a corner).
    struct Aralik {
        double bas, son;
        Nokta bas_n, son_n;  // the drawn ends at either place
        std::size_t sira;    // the first of its lines in drawn order
        OgeRef oge;          // null once it has absorbed another
    };
    for (const Grup& g : gruplar) {
        if (g.uyeler.size() == 1) {
            sonuc.ogeler.push_back(g.uyeler.front().oge);
            continue;
        }
        const Nokta p0 = g.uyeler.front().oge->pts[0], p1 = g.uyeler.front().oge->pts[1];
        const double L = std::hypot(p1.x - p0.x, p1.y - p0.y);
        double ux = (p1.x - p0.x) / L, uy = (p1.y - p0.y) / L;
        double yon = 0;
        for (const Uye& u : g.uyeler)
            yon += (u.oge->pts[1].x - u.oge->pts[0].x) * ux + (u.oge->pts[1].y - u.oge->pts[0].y) * uy;
        if (yon < 0) ux = -ux, uy = -uy;
        std::vector<Aralik> araliklar;
        for (std::size_t i = 0; i < g.uyeler.size(); ++i) {
            const OgeRef& o = g.uyeler[i].oge;
            const Nokta a = o->pts[0], b = o->pts[1];
            // Places along the line from its first point: from the origin, a
            // far drawing's places carried the error of a short first line's
            // direction times its distance from the origin.
            const double t0 = (a.x - p0.x) * ux + (a.y - p0.y) * uy, t1 = (b.x - p0.x) * ux + (b.y - p0.y) * uy;
            const std::size_t sira = g.uyeler[i].sira;
            araliklar.push_back(t0 <= t1 ? Aralik{t0, t1, a, b, sira, o} : Aralik{t1, t0, b, a, sira, o});
        }
        std::stable_sort(araliklar.begin(), araliklar.end(),
                         [](const Aralik& a, const Aralik& b) { return a.bas < b.bas; });
        // A place along the group's first line.
        auto nokta = [&](double s) { return Nokta{p0.x + s * ux, p0.y + s * uy}; };
        std::vector<Aralik> akan{araliklar.front()};
        for (std::size_t i = 1; i < araliklar.size(); ++i) {
            const Aralik& a = araliklar[i];
            Aralik& son = akan.back();
            if (a.bas < son.son - TEMEL_TOLERANS - UZAKLIK_PAYI) {
                ++sonuc.birlesen;
                sonuc.konumlar.push_back(nokta((a.bas + std::min(son.son, a.son)) / 2.0));
                const bool uzar = a.son > son.son;
                son = {son.bas, uzar ? a.son : son.son, son.bas_n, uzar ? a.son_n : son.son_n,
                       std::min(son.sira, a.sira), nullptr};
            } else {
                akan.push_back(a);
            }
        }
        std::sort(akan.begin(), akan.end(), [](const Aralik& a, const Aralik& b) { return a.sira < b.sira; });
        const std::string& katman = g.uyeler.front().oge->katman;
        for (const Aralik& a : akan)
            sonuc.ogeler.push_back(a.oge ? a.oge : oge_yap({a.bas_n, a.son_n}, false, nullptr, katman, true));
    }
    return sonuc;
}

}  // namespace velmorak
