// The packed geometry records of a package: cutting the first member out of
// a record, and the polyline and circle decoders with their fixed flattening
// rules (the same package always gives the same points).
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/dil.h"
#include "import/lxds_oku.h"

namespace velmorak {

namespace {

// Little-endian values at a checked position; counts and offsets come from
// the file, so every position is checked without overflowing.
bool sigar(std::string_view b, std::uint64_t konum, std::uint64_t boy) {
    return konum <= b.size() && boy <= b.size() - konum;
}

std::uint64_t isaretsiz_oku(std::string_view b, std::uint64_t konum, int boy) {
    if (!sigar(b, konum, static_cast<std::uint64_t>(boy)))
        throw KayitHatasi("Geometri kaydı verinin dışına taşıyor.");
    std::uint64_t v = 0;
    for (int i = boy - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(konum) + static_cast<std::size_t>(i)]);
    return v;
}

std::int32_t i32(std::string_view b, std::uint64_t konum) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(isaretsiz_oku(b, konum, 4)));
}

double f64(std::string_view b, std::uint64_t konum) {
    const std::uint64_t bitler = isaretsiz_oku(b, konum, 8);
    double d;
    std::memcpy(&d, &bitler, sizeof d);
    return d;
}

// A name block of n bytes takes 4 + n bytes rounded up to a multiple of 8.
std::uint64_t ad_blogu(std::uint64_t n) { return (4 + n + 7) / 8 * 8; }

}  // namespace

void nokta_siniri_asildi() {
    throw DegerHatasi("Paket çok fazla nokta üretiyor (en çok " + std::to_string(AZAMI_CIZIM_NOKTASI) +
                      "); paket okunamadı.");
}

std::string_view _uye_verisi(std::string_view b, std::uint64_t adr) {
    if (adr > b.size()) throw KayitHatasi("Geometri adresi verinin dışında.");
    // adr <= size, and the fields below add at most a few hundred kilobytes.
    const std::uint64_t nc = isaretsiz_oku(b, adr + 18, 2);
    const std::uint64_t p = adr + 16 + ad_blogu(nc);
    if (!sigar(b, p, 4) || b.substr(static_cast<std::size_t>(p), 4) != "\xC1\xC1\xC1\xC1")
        throw KayitHatasi("beklenmeyen kayıt");
    const auto uzunluk = static_cast<std::int64_t>(isaretsiz_oku(b, p + 8, 8));
    const std::uint64_t nm = isaretsiz_oku(b, p + 18, 2);
    const std::uint64_t m = p + 16 + ad_blogu(nm);
    // The member ends 4 bytes before P + L, cut at the end of the data.
    if (uzunluk <= 4) return {};
    const std::uint64_t govde = static_cast<std::uint64_t>(uzunluk) - 4;
    const std::uint64_t son = govde >= b.size() - p ? b.size() : p + govde;
    if (son <= m) return {};
    return b.substr(static_cast<std::size_t>(m), static_cast<std::size_t>(son - m));
}

Nokta_listesi _yay_noktalari(Nokta p0, Nokta p1, double bulge, double adim) {
    if (std::fabs(bulge) < 1e-12) return {p1};
    const double c = std::hypot(p1.x - p0.x, p1.y - p0.y);
    if (c < 1e-12) return {p1};
    const double th = 4.0 * std::atan(bulge);
    const double r = c / (2.0 * std::sin(std::fabs(th) / 2.0));
    const double mx = (p0.x + p1.x) / 2.0, my = (p0.y + p1.y) / 2.0;
    double d = std::sqrt(std::max(r * r - (c / 2.0) * (c / 2.0), 0.0));
    const double ux = (p1.x - p0.x) / c, uy = (p1.y - p0.y) / c;
    const double s = bulge > 0 ? 1.0 : -1.0;
    if (std::fabs(th) > std::numbers::pi) d = -d;
    const double cx = mx - s * d * uy, cy = my + s * d * ux;
    const double a0 = std::atan2(p0.y - cy, p0.x - cx);
    const double parca = std::max(20.0 * adim, 0.5);
    const double oran = std::fabs(th) * r / parca;
    // A value that gives no count (NaN, infinite) makes the record unusable.
    if (!std::isfinite(oran)) throw KayitHatasi("Yay kaydı bir nokta sayısı vermiyor.");
    const long n = oran >= 720.0 ? 720 : std::min(720L, std::max(4L, static_cast<long>(oran) + 1));
    Nokta_listesi sonuc;
    sonuc.reserve(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i) {
        const double a = a0 + th * static_cast<double>(i) / static_cast<double>(n);
        sonuc.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return sonuc;
}

Cizgi _poly(std::string_view veri, std::size_t azami_nokta) {
    if (veri.size() < 16) throw KayitHatasi("Çoklu çizgi kaydı çok kısa.");
    const bool kapali = (i32(veri, 8) & 1) != 0;
    const std::int32_t n = i32(veri, 12);
    struct Kose {
        Nokta p;
        double bulge;
    };
    std::vector<Kose> koseler;
    if (n > 0) {
        // n < 2^31, so 16 + 32 n fits easily in 64 bits. A count past the
        // stored vertices would drop a part type's outline: the package is
        // refused, as for a count below them.
        if (!sigar(veri, 16, 32 * static_cast<std::uint64_t>(n)))
            throw DegerHatasi(t_doldur("Paketteki bir çoklu çizginin köşe sayısı ({0}) kayıttaki {1} köşeden fazla; "
                                       "paket okunamadı.",
                                       {std::to_string(n), std::to_string((veri.size() - 16) / 32)}));
        // Every vertex gives at least one point.
        if (static_cast<std::uint64_t>(n) > azami_nokta) nokta_siniri_asildi();
        koseler.reserve(static_cast<std::size_t>(n));
        for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(n); ++i) {
            const std::uint64_t k = 16 + 32 * i;
            koseler.push_back({{f64(veri, k + 4), f64(veri, k + 12)}, f64(veri, k + 20)});
        }
    }
    // A record ends 4 bytes after its last vertex; a whole further vertex
    // block means the stored count leaves points out (a rectangle would read
    // as a triangle), and no count can be trusted then.
    const std::uint64_t okunan = n > 0 ? static_cast<std::uint64_t>(n) : 0;
    if ((veri.size() - 16) / 32 > okunan)
        throw DegerHatasi("Paketteki bir çoklu çizginin köşe sayısı (" + std::to_string(n) + ") kayıttaki " +
                          std::to_string((veri.size() - 16) / 32) + " köşeden az; paket okunamadı.");
    Cizgi sonuc{{}, kapali};
    if (koseler.empty()) return sonuc;
    sonuc.noktalar.push_back(koseler[0].p);
    const std::size_t adet = koseler.size();
    const std::size_t parca_sayisi = kapali ? adet : adet - 1;
    for (std::size_t i = 0; i < parca_sayisi; ++i) {
        Nokta_listesi yay = _yay_noktalari(koseler[i].p, koseler[(i + 1) % adet].p, koseler[i].bulge);
        if (yay.size() > azami_nokta - std::min(azami_nokta, sonuc.noktalar.size()))
            nokta_siniri_asildi();
        sonuc.noktalar.insert(sonuc.noktalar.end(), yay.begin(), yay.end());
    }
    auto& pts = sonuc.noktalar;
    if (kapali && pts.size() > 1 &&
        std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) < 1e-9)
        pts.pop_back();
    return sonuc;
}

Cizgi _daire(std::string_view veri) {
    if (veri.size() < 28) throw KayitHatasi("Daire kaydı çok kısa.");
    const double cx = f64(veri, 4), cy = f64(veri, 12), r = f64(veri, 20);
    const double oran = 2.0 * std::numbers::pi * r / 0.5;
    if (!std::isfinite(oran)) throw KayitHatasi("Daire kaydı bir nokta sayısı vermiyor.");
    const long n = oran >= 720.0 ? 720 : oran < 24.0 ? 24 : std::max(24L, static_cast<long>(oran));
    Cizgi sonuc{{}, true};
    sonuc.noktalar.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        sonuc.noktalar.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return sonuc;
}

}  // namespace velmorak
