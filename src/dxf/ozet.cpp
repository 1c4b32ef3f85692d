// Whole-drawing figures (see ozet.h).
#include "dxf/ozet.h"

#include <cmath>
#include <functional>

#include "dxf/ic.h"

namespace velmorak::dxf {

namespace {

// Deeper nesting than any real drawing; ends a block that inserts itself.
constexpr int AZAMI_DERINLIK = 32;

// The tolerance is relative with an absolute floor. Around 1000 it is 1e-6, so 1000 and
// 1000.0000005 match; two values near zero need to be within 1e-12.
bool yakin(double a, double b) {
    return std::fabs(a - b) <= std::max(1e-9 * std::max(std::fabs(a), std::fabs(b)), 1e-12);
}

}  // namespace

// Walks model space once for the raw counts, then again through the recursive isle, which replaces
// an INSERT by its contents. An INSERT met at depth 32 counts as not expanded, so levels 0 to 31
// open.
Ozet ozet_cikar(const Belge& belge, double d) {
    Ozet o;
    std::map<std::string, long long> sayi, acik_sayi;
    for (const Varlik& v : belge.model) ++sayi[v.tur];
    // One counter is passed to every expansion, so it spans the whole drawing and not a single
    // INSERT.
    GenisletmeSayaci sayac;
    std::string son_tur;
    long long* son_sayac = nullptr;
    std::function<void(const Varlik&, int)> isle = [&](const Varlik& v, int derin) {
        if (v.tur == "INSERT") {
            if (derin >= AZAMI_DERINLIK) {
                ++o.acilamayan_insert;
                return;
            }
            std::vector<Varlik> ic;
            try {
                ic = sanal_varliklar(belge, v, &sayac);
            } catch (const AcilimSiniriHatasi& h) {
                ++o.acilamayan_insert;
                // Only the first message is kept; later ones just raise the count.
                if (o.acilim_hatasi.empty()) o.acilim_hatasi = h.what();
                return;
            } catch (const Hata&) {
                ++o.acilamayan_insert;
                return;
            }
            ++o.acilan_insert;
            for (const Varlik& e : ic) isle(e, derin + 1);
            return;
        }
        // Runs of one type skip the map lookup. The pointer stays valid because std::map does not
        // move its nodes on insertion.
        if (v.tur != son_tur) {
            son_sayac = &acik_sayi[v.tur];
            son_tur = v.tur;
        }
        // Counted before the path is built, so types that make no path still appear in the
        // expanded counts.
        ++*son_sayac;
        Yol y;
        try {
            y = yol_yap(v);
        } catch (const YolHatasi& h) {
            if (h.neden() == YolHatasi::Neden::deger) ++o.yol_hatalari[v.tur];
            else ++o.yolsuz[v.tur];
            return;
        }
        for (const AltYol& a : y.parcalar) {
            std::vector<Vec3> p = duzlestir(a, d);
            double l = 0;
            for (std::size_t i = 1; i < p.size(); ++i) l += mesafe(p[i - 1], p[i]);
            o.uzunluk_turlere[v.tur] += l;
            o.uzunluk += l;
            for (const Vec3& q : p) {
                if (!o.kutu_var) {
                    o.kutu_min = o.kutu_max = q;
                    o.kutu_var = true;
                }
                o.kutu_min = {std::min(o.kutu_min.x, q.x), std::min(o.kutu_min.y, q.y), std::min(o.kutu_min.z, q.z)};
                o.kutu_max = {std::max(o.kutu_max.x, q.x), std::max(o.kutu_max.y, q.y), std::max(o.kutu_max.z, q.z)};
            }
            const Vec3& s = p.front();
            const Vec3& e = p.back();
            // Closed is judged by the flattened end points and not by a flag, so a line drawn back
            // to its start counts as closed.
            if (yakin(s.x, e.x) && yakin(s.y, e.y) && yakin(s.z, e.z)) ++o.kapali;
            else ++o.acik;
        }
    };
    for (const Varlik& v : belge.model) isle(v, 0);
    o.sayilar.assign(sayi.begin(), sayi.end());
    o.acilmis_sayilar.assign(acik_sayi.begin(), acik_sayi.end());
    return o;
}

}  // namespace velmorak::dxf
