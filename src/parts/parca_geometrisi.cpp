#include "parts/parca_geometrisi.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <clipper.hpp>

#include "core/errors.h"
#include "core/iptal.h"
#include "core/numbers.h"
#include "core/paralel_dongu.h"
#include "parts/delik_birlesimi.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

// ------------------------------------------------------- point in outline

namespace {
// Outlines from this many points on sort their bands' edges by reach,
// once bands of more than KALABALIK_BANT edges have been asked enough.
constexpr std::size_t SIRALI_EN_AZ_NOKTA = 1024;
constexpr std::size_t KALABALIK_BANT = 64;
}  // namespace

Kontur_ici::Kontur_ici(const Nokta_listesi& p) : p_(p) {
    const std::size_t n = p.size();
    if (n < 3 || n > std::numeric_limits<std::uint32_t>::max() / 32) return;  // plain test
    y0_ = y1_ = p.front().y;
    for (const Nokta& q : p) {
        y0_ = std::min(y0_, q.y);
        y1_ = std::max(y1_, q.y);
    }
    if (!std::isfinite(y1_ - y0_) || !(y1_ > y0_)) return;  // flat or not finite: plain test
    // As many bands as a quarter of the points (at most 4096), fewer while
    // the edges would be listed more than eight times the points over all
    // bands: one band at the end lists each edge once.
    const std::size_t sinir = 8 * n;
    for (std::size_t b = std::clamp<std::size_t>(n / 4, 1, 4096);; b = std::max<std::size_t>(1, b / 8)) {
        bant_sayisi_ = b;
        h_ = (y1_ - y0_) / static_cast<double>(b);
        if (!(h_ > 0)) {
            bant_sayisi_ = 0;
            return;
        }
        bas_.assign(b + 1, 0);
        std::size_t toplam = 0;
        for (std::size_t i = 0; i < n && toplam <= sinir; ++i) {
            const Nokta& a = p[i];
            const Nokta& c = p[i == 0 ? n - 1 : i - 1];
            const std::size_t b0 = bant(std::min(a.y, c.y)), b1 = bant(std::max(a.y, c.y));
            toplam += b1 - b0 + 1;
            for (std::size_t k = b0; k <= b1; ++k) ++bas_[k + 1];
        }
        if (toplam <= sinir || b == 1) break;
    }
    for (std::size_t k = 0; k < bant_sayisi_; ++k) bas_[k + 1] += bas_[k];
    kenar_.resize(bas_.back());
    std::vector<std::uint32_t> yer(bas_.begin(), bas_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta& a = p[i];
        const Nokta& c = p[i == 0 ? n - 1 : i - 1];
        const std::size_t b0 = bant(std::min(a.y, c.y)), b1 = bant(std::max(a.y, c.y));
        for (std::size_t k = b0; k <= b1; ++k) kenar_[yer[k]++] = static_cast<std::uint32_t>(i);
    }
    if (n < SIRALI_EN_AZ_NOKTA) return;
    double en_buyuk = 0.0;
    for (const Nokta& q : p) {
        if (!std::isfinite(q.x)) return;
        en_buyuk = std::max(en_buyuk, std::abs(q.x));
    }
    pay_ = 1e-12 * en_buyuk;
    siralanabilir_ = true;
}

void Kontur_ici::sirala() const {
    const std::size_t n = p_.size();
    const auto en_sag = [&](std::uint32_t i) { return std::max(p_[i].x, p_[i == 0 ? n - 1 : i - 1].x); };
    const auto en_sol = [&](std::uint32_t i) { return std::min(p_[i].x, p_[i == 0 ? n - 1 : i - 1].x); };
    sag_ = kenar_;
    sol_ = kenar_;
    for (std::size_t k = 0; k < bant_sayisi_; ++k) {
        std::sort(sag_.begin() + bas_[k], sag_.begin() + bas_[k + 1],
                  [&](std::uint32_t u, std::uint32_t v) { return en_sag(u) < en_sag(v); });
        std::sort(sol_.begin() + bas_[k], sol_.begin() + bas_[k + 1],
                  [&](std::uint32_t u, std::uint32_t v) { return en_sol(u) < en_sol(v); });
    }
    sirali_.store(true, std::memory_order_release);
}

std::size_t Kontur_ici::bant(double y) const {
    const double q = (y - y0_) / h_;
    if (!(q > 0.0)) return 0;
    const double son = static_cast<double>(bant_sayisi_ - 1);
    if (q >= son) return bant_sayisi_ - 1;
    return static_cast<std::size_t>(q);
}

// Every edge (by the number of its end vertex) listed in bands b0 to b1,
// or every edge of the outline when it has no bands; an edge may come more
// than once.
template <class F>
void Kontur_ici::kenarlar(std::size_t b0, std::size_t b1, F&& her) const {
    if (bant_sayisi_ == 0) {
        for (std::size_t i = 0; i < p_.size(); ++i) her(i);
        return;
    }
    for (std::uint32_t e = bas_[b0]; e < bas_[b1 + 1]; ++e) her(kenar_[e]);
}

bool Kontur_ici::icinde(Nokta q) const {
    const std::size_t n = p_.size();
    if (n == 0) return false;
    if (bant_sayisi_ == 0) return nokta_icinde_mi(q, p_);
    // Outside the y-range (or NaN) no edge counts.
    if (!(q.y >= y0_ && q.y <= y1_)) return false;
    bool ic = false;
    const std::size_t k = bant(q.y);
    // Does edge i cross the point's line right of it (`sag`), or at or left
    // of it? The same expression, in the same order, as nokta_icinde_mi.
    const auto gecer = [&](std::size_t i, bool sag) {
        const std::size_t j = i == 0 ? n - 1 : i - 1;
        const double xi = p_[i].x, yi = p_[i].y;
        const double xj = p_[j].x, yj = p_[j].y;
        if ((yi > q.y) == (yj > q.y)) return false;
        const double kesisim = (xj - xi) * (q.y - yi) / (yj - yi) + xi;
        return (q.x < kesisim) == sag;
    };
    // Bands of a few edges are asked as they stand.
    const bool kalabalik = siralanabilir_ && bas_[k + 1] - bas_[k] > KALABALIK_BANT;
    if (kalabalik && !sirali_.load(std::memory_order_acquire)) {
        const std::size_t t = taranan_.fetch_add(bas_[k + 1] - bas_[k], std::memory_order_relaxed);
        if (t > 32 * kenar_.size() + 65536) std::call_once(siralama_, [this] { sirala(); });
    }
    if (kalabalik && sirali_.load(std::memory_order_acquire)) {
        // An edge reaching no farther right than q.x less the rounding
        // cannot cross right of the point, nor one starting past q.x and
        // the rounding at or left of it. Edges cross the line an even
        // number of times round the outline, so the crossings on either
        // side tell the same.
        const auto b = sag_.begin() + bas_[k], e = sag_.begin() + bas_[k + 1];
        const auto sag_bas = std::partition_point(b, e, [&](std::uint32_t i) {
            return std::max(p_[i].x, p_[i == 0 ? n - 1 : i - 1].x) < q.x - pay_;
        });
        const auto sb = sol_.begin() + bas_[k], se = sol_.begin() + bas_[k + 1];
        const auto sol_son = std::partition_point(sb, se, [&](std::uint32_t i) {
            return std::min(p_[i].x, p_[i == 0 ? n - 1 : i - 1].x) <= q.x + pay_;
        });
        if (e - sag_bas <= sol_son - sb) {
            for (auto it = sag_bas; it != e; ++it) ic ^= gecer(*it, true);
        } else {
            for (auto it = sb; it != sol_son; ++it) ic ^= gecer(*it, false);
        }
        return ic;
    }
    kenarlar(k, k, [&](std::size_t i) { ic ^= gecer(i, true); });
    return ic;
}

namespace {

// How far q lies from the edge of p ending at corner i.
double kenara_uzaklik(const Nokta_listesi& p, std::size_t i, Nokta q) {
    const Nokta& a = p[i == 0 ? p.size() - 1 : i - 1];
    const Nokta& b = p[i];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double u = l2 > 0.0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(q.x - (a.x + u * dx), q.y - (a.y + u * dy));
}

// Kontur_ici::icinde_ya_da_yakin without the bands: every edge is asked.
bool duz_icinde_ya_da_yakin(const Nokta_listesi& p, Nokta q, double pay) {
    if (p.empty()) return false;
    if (nokta_icinde_mi(q, p)) return true;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (kenara_uzaklik(p, i, q) <= pay) return true;
    return false;
}

}  // namespace

bool Kontur_ici::icinde_ya_da_yakin(Nokta q, double pay) const {
    if (icinde(q)) return true;
    const std::size_t n = p_.size();
    if (n == 0) return false;
    auto uzaklik = [&](std::size_t i) { return kenara_uzaklik(p_, i, q); };
    if (bant_sayisi_ == 0) {
        for (std::size_t i = 0; i < n; ++i)
            if (uzaklik(i) <= pay) return true;
        return false;
    }
    if (!(q.y >= y0_ - pay && q.y <= y1_ + pay)) return false;
    bool yakin = false;
    kenarlar(bant(q.y - pay), bant(q.y + pay), [&](std::size_t i) { yakin = yakin || uzaklik(i) <= pay; });
    return yakin;
}

// ----------------------------------------------------------------- rule

std::optional<Parca_kusuru> parca_kusuru(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                                         std::optional<double> alan) {
    // The outline as the save writes it: what the open refuses after a save
    // is refused before it.
    const double kayitli_alan = alan_hesapla_ile(dis.size(), [&](std::size_t i) {
        return Nokta{yuvarla_ondalik(dis[i].x, KAYIT_ONDALIGI), yuvarla_ondalik(dis[i].y, KAYIT_ONDALIGI)};
    });
    if (!(std::abs(kayitli_alan) > 0.0001)) return Parca_kusuru::alansiz;
    // A hole is judged by the outline, not only by its box: one in the
    // empty corner of an L part would be cut on bare sheet.
    const Kontur_kutusu d = kontur_kutusu(dis);
    bool delik_var = false;
    for (const Nokta_listesi& h : delikler) {
        if (h.empty()) continue;  // cuts nothing
        delik_var = true;
        const Kontur_kutusu k = kontur_kutusu(h);
        if (k.x0 >= d.x1 || k.x1 <= d.x0 || k.y0 >= d.y1 || k.y1 <= d.y0) return Parca_kusuru::delik_disarida;
    }
    double net = 0.0;
    if (alan) {
        net = *alan;
    } else {
        try {
            net = net_alan(dis, delikler);
        } catch (const Birlesim_olculemedi&) {
            return Parca_kusuru::alan_olculemedi;
        }
    }
    if (!(net > 0.0001)) return Parca_kusuru::alan_kalmiyor;
    if (delik_var) {
        // The first few corners asked through every edge (most holes
        // answer at their first corner); the bands are built only for
        // more than a few times the outline's points of such asking.
        std::optional<Kontur_ici> ici;
        std::size_t duz_is = 0;
        const std::size_t duz_butce = 4 * dis.size() + 1'000'000;
        const auto yakin = [&](const Nokta& n) {
            if (!ici && duz_is + dis.size() <= duz_butce) {
                duz_is += dis.size();
                return duz_icinde_ya_da_yakin(dis, n, DELIK_PAYI_MM);
            }
            if (!ici) ici.emplace(dis);
            return ici->icinde_ya_da_yakin(n, DELIK_PAYI_MM);
        };
        for (const Nokta_listesi& h : delikler)
            if (!h.empty() && std::none_of(h.begin(), h.end(), yakin)) return Parca_kusuru::delik_disarida;
    }
    return std::nullopt;
}

}  // namespace velmorak
