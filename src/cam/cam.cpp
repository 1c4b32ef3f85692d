// The contour step builder: one closed contour of a placed copy becomes one
// `KonturAdimi` (compensation, direction, start, lead-in search, lead-out),
// and its second stage places micro-joints, the closing and cooling points.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "cam/cam.h"
#include "cam/cam_ic.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

using cam_ic::bul;

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Kutu {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double genislik() const { return x1 - x0; }
    double yukseklik() const { return y1 - y0; }
};

Kutu kutu(const Nokta_listesi& k) {
    Kutu b{k[0].x, k[0].y, k[0].x, k[0].y};
    for (const Nokta& p : k) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Nokta_listesi dondur(const Nokta_listesi& yol, std::size_t i) {
    Nokta_listesi r(yol.begin() + static_cast<std::ptrdiff_t>(i), yol.end());
    r.insert(r.end(), yol.begin(), yol.begin() + static_cast<std::ptrdiff_t>(i));
    return r;
}

double derece(double radyan) { return radyan * 180.0 / std::numbers::pi; }

// A count of joints, refused beyond what any sheet could hold.
long long baglanti_sayisi(double x) {
    const long long adet = tamsayiya<long long>(x);
    if (adet > AZAMI_MIKRO_BAGLANTI)
        throw DegerHatasi("Mikro bağlantı sayısı çok büyük: " + std::to_string(adet));
    return adet;
}

struct IkinciAsama {
    double cevre = 0.0;  // _cevre of the path
    std::vector<Aralik> bosluklar;
    double kapama = 0.0;
    Nokta_listesi sogutma;
};

// Micro-joints, closing and cooling points of a path that starts at S.
IkinciAsama ikinci_asama(const Nokta_listesi& yol, Nokta S, const Nokta_listesi& giris, bool delik,
                         bool kucuk_delik, const Kutu& b, const Json& a,
                         const Nokta_listesi& elle_mikro, const Nokta_listesi& elle_sogutma) {
    IkinciAsama r;
    const double cevre = r.cevre = _cevre(yol);
    const double w = cam_ic::sayi_ad(a, "mikro_genislik");

    const bool otomatik = truthy(cam_ic::ad_ile(a, "mikro_aktif")) &&
                          !(delik && truthy(cam_ic::ad_ile(a, "mikro_sadece_dis"))) && cevre > 4 * w;
    if (otomatik) {
        const Json& kural_j = cam_ic::ad_ile(a, "mikro_kural");
        const std::string kural = kural_j.is_string() ? kural_j.get<std::string>() : std::string();
        std::vector<double> konumlar;
        if (kural == "Uzun kenarlarda") {
            std::optional<double> maks;
            if (const Json* m = bul(a, "mikro_maks_kenar"); m && !m->is_null())
                maks = cam_ic::sayi(*m, "mikro_maks_kenar");
            konumlar = _uzun_kenarlar(yol, cam_ic::sayi_vars(a, "mikro_min_kenar", 100.0), maks);
        } else {
            long long adet;
            if (kural == "Her X mm") {
                const double aralik = std::max(cam_ic::sayi_ad(a, "mikro_aralik"), 1.0);
                adet = std::max(1LL, baglanti_sayisi(std::floor(cevre / aralik)));
            } else {
                adet = baglanti_sayisi(cam_ic::sayi_ad(a, "mikro_adet"));
            }
            for (long long k = 0; k < adet; ++k)
                konumlar.push_back(cevre * (static_cast<double>(k) + 0.5) / static_cast<double>(adet));
        }
        for (double s : konumlar) r.bosluklar.push_back({s - w / 2, s + w / 2});
    }
    // Manual joints are the user's: they do not depend on the automatic rules.
    for (const Nokta& p : elle_mikro) {
        const double s = _en_yakin_konum(yol, p).s;
        r.bosluklar.push_back({s - w / 2, s + w / 2});
    }

    double boy = cam_ic::sayi_ad(a, "kapama");
    std::string tip = cam_ic::metin(a, "kapama_tipi", "Aşırı kesim");
    if (auto kural = boyut_kurali(a, delik, b.genislik(), b.yukseklik())) {
        tip = kural->tip;
        boy = kural->boy;
    }
    if (!kucuk_delik) {
        if (tip == "Boşluk" && boy > 0)
            r.bosluklar.push_back({cevre - boy, cevre});
        else if (tip == "Aşırı kesim")
            // The overcut stops at a joint lying on its way, so the tab stays.
            r.kapama = _kapama_siniri(cevre, boy, r.bosluklar);
    }

    if (truthy(cam_ic::ad_ile(a, "sogutma_aktif")) && !delik) {
        const double sinir = cam_ic::sayi_ad(a, "sogutma_aci");
        const std::size_t n = yol.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Nokta p0 = yol[(i + n - 1) % n], p1 = yol[i], p2 = yol[(i + 1) % n];
            const Yon u1 = _birim(p0.x - p1.x, p0.y - p1.y), u2 = _birim(p2.x - p1.x, p2.y - p1.y);
            const double ic_aci = derece(std::acos(std::clamp(u1.x * u2.x + u1.y * u2.y, -1.0, 1.0)));
            const Yon d1 = _birim(p1.x - p0.x, p1.y - p0.y), d2 = u2;
            if (ic_aci < sinir && d1.x * d2.y - d1.y * d2.x < 0) r.sogutma.push_back(p1);
        }
    }
    if (cam_ic::dogru(a, "sogutma_giriste") && giris.size() > 1) r.sogutma.push_back(S);
    for (const Nokta& p : elle_sogutma) r.sogutma.push_back(_en_yakin_konum(yol, p).nokta);
    return r;
}

}  // namespace

std::optional<KapamaKurali> boyut_kurali(const Json& a, bool delik, double w, double h) {
    const Json* kurallar = bul(a, "kapama_kurallari");
    if (!kurallar || !truthy(*kurallar)) return std::nullopt;
    if (!kurallar->is_array()) throw DegerHatasi("Kapama kuralları bir liste değil.");
    for (const Json& satir : *kurallar) {
        if (!satir.is_object()) throw DegerHatasi("Kapama kuralı bir sözlük değil.");
        const bool uyar = delik ? cam_ic::dogru(satir, "ic") : cam_ic::dogru(satir, "dis", true);
        if (!uyar) continue;
        if (cam_ic::sayi_vars(satir, "w0", 0) <= w && w <= cam_ic::sayi_vars(satir, "w1", 99999) &&
            cam_ic::sayi_vars(satir, "h0", 0) <= h && h <= cam_ic::sayi_vars(satir, "h1", 99999)) {
            const Json* boy = bul(satir, "boy");
            return KapamaKurali{cam_ic::metin(satir, "tip", "Boşluk"),
                                boy && truthy(*boy) ? cam_ic::sayi(*boy, "boy") : 0.0};
        }
    }
    return std::nullopt;
}

double kerf_yarisi(const Json& a) {
    const double kerf = cam_ic::sayi_vars(a, "kerf", 0.0);
    return std::isfinite(kerf) && kerf > 0 ? kerf / 2 : 0.0;
}

double delme_payi(const Json& a) {
    double pay = kerf_yarisi(a) + GIRIS_DUVAR_TOLERANSI;
    if (cam_ic::dogru(a, "giris_daire")) {
        const Json* r_j = bul(a, "giris_daire_r");
        double r = r_j && !r_j->is_null() && truthy(*r_j) ? cam_ic::sayi(*r_j, "giris_daire_r") : 0.0;
        if (r == 0.0) r = 0.5;
        if (std::isfinite(r)) pay += std::fabs(r);
    }
    return pay;
}

namespace {

// The point of a 24 × 24 grid over the box that lies inside the closed
// contour farthest from its wall; none when no grid point is inside.
std::optional<Nokta> _derin_ic_nokta(const Nokta_listesi& kontur, const Kutu& b) {
    constexpr int N = 24;
    std::optional<Nokta> en;
    double en_uzak = -1.0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const Nokta p{b.x0 + b.genislik() * (i + 0.5) / N, b.y0 + b.yukseklik() * (j + 0.5) / N};
            if (!nokta_icinde_mi(p, kontur)) continue;
            const double d = uzaklik(p, _en_yakin_konum(kontur, p).nokta);
            if (d > en_uzak) {
                en_uzak = d;
                en = p;
            }
        }
    return en;
}

}  // namespace

std::optional<KonturAdimi> _kontur_adimi(int parca_idx, const Nokta_listesi& kontur_girdi, bool delik,
                                         const Json& a, Nokta kafa, const SerbestTesti& serbest_mi,
                                         std::optional<Nokta> elle_baslangic,
                                         const Nokta_listesi& elle_mikro,
                                         const Nokta_listesi& elle_sogutma, bool ters,
                                         const KerfYonu& kerf_yon, const DelmeTesti& delme_serbest_mi,
                                         const YolTesti& yol_serbest_mi) {
    // 1. Compensation: a contour it consumes is not cut.
    Nokta_listesi kontur = kontur_girdi;
    if (telafi_isareti(a, delik, kerf_yon) != 0) {
        std::optional<Nokta_listesi> k = telafi_konturu(kontur, delik, a, kerf_yon);
        if (!k || k->size() < 3) return std::nullopt;
        kontur = std::move(*k);
    }
    // A degenerate contour (fewer than three points) is not cut, like one
    // that compensation consumed.
    if (kontur.size() < 3) return std::nullopt;

    // 2. Direction rule: outer contours clockwise, holes counter-clockwise.
    const bool ccw_istenen = delik != ters;
    if ((_alan(kontur) > 0) != ccw_istenen) std::reverse(kontur.begin(), kontur.end());

    // 3. Size and centre (vertex mean).
    const Kutu b = kutu(kontur);
    const double boyut = std::min(b.genislik(), b.yukseklik());
    Nokta merkez{0, 0};
    for (const Nokta& p : kontur) {
        merkez.x += p.x;
        merkez.y += p.y;
    }
    merkez.x /= static_cast<double>(kontur.size());
    merkez.y /= static_cast<double>(kontur.size());

    // 4. Wanted lead-in length.
    const bool giris_aktif = truthy(cam_ic::ad_ile(a, "giris_aktif"));
    double giris_L = 0.0;
    if (giris_aktif && cam_ic::ad_ile(a, "giris_tipi") != "Yok") giris_L = cam_ic::sayi_ad(a, "giris_uzunluk");
    if (delik && !cam_ic::dogru(a, "giris_ic", true)) giris_L = 0.0;
    if (!delik && !cam_ic::dogru(a, "giris_dis", true)) giris_L = 0.0;
    if (delik) giris_L = std::min(giris_L, 0.45 * boyut);

    // 5. Small holes are pierced at their centre.
    const bool kucuk_delik =
        delik && boyut < cam_ic::sayi_ad(a, "kucuk_delik_cap") && !elle_baslangic;
    bool uyari = false;

    GirisKurulumu g;
    if (kucuk_delik) {
        // 6. Centre lead-in to the nearest vertex, whatever the lead-in settings say.
        // A bent hole (a letter cut through, a crescent) can have its vertex
        // mean outside itself, on the part's material: there the pierce goes
        // to the deepest of a grid of points inside the hole instead.
        // The same when the mean lies inside but nearer the wall than a
        // pierce may (a bent slot): the deeper of the two is taken.
        const bool icinde = nokta_icinde_mi(merkez, kontur);
        const double derinlik = icinde ? uzaklik(merkez, _en_yakin_konum(kontur, merkez).nokta) : -1.0;
        if (derinlik < delme_payi(a))
            if (const std::optional<Nokta> d = _derin_ic_nokta(kontur, b))
                if (uzaklik(*d, _en_yakin_konum(kontur, *d).nokta) > derinlik) merkez = *d;
        std::size_t en = 0;
        for (std::size_t i = 1; i < kontur.size(); ++i)
            if (uzaklik(kontur[i], merkez) < uzaklik(kontur[en], merkez)) en = i;
        g.yol = dondur(kontur, en);
        g.S = g.yol[0];
        g.n = _yan_normal(_yon(g.yol, true), ters);
        g.delme = merkez;
        g.giris = {merkez, g.S};
    } else {
        // 7. Start target and method.
        Nokta hedef = kafa;
        const Json& yontem_j = cam_ic::ad_ile(a, "baslangic");
        std::string yontem = yontem_j.is_string() ? yontem_j.get<std::string>() : std::string();
        if (yontem == "Yöne göre" && !elle_baslangic) {
            const std::string kose = cam_ic::metin(a, "giris_yon_kose", "Sol üst");
            hedef = {kose.find("Sol") != std::string::npos ? b.x0 : b.x1,
                     kose.find("üst") != std::string::npos ? b.y1 : b.y0};
            yontem = cam_ic::dogru(a, "giris_yon_uc") ? "Köşe" : "En yakın";
        }

        // 8. Candidates.
        BaslangicAdaylari ad = _baslangic_adaylari(kontur, delik, yontem, hedef,
                                                   cam_ic::sayi_vars(a, "baslangic_oran", 0.0),
                                                   elle_baslangic);
        Nokta_listesi temel_yol = std::move(ad.yol);
        std::vector<int> adaylar = std::move(ad.adaylar);

        // 9. Corner skip: start a little after the best corner, keep the corner second.
        const Json* atla_j = bul(a, "giris_atlama");
        const double atla = atla_j && truthy(*atla_j) ? cam_ic::sayi(*atla_j, "giris_atlama") : 0.0;
        if (atla > 0 && yontem == "Köşe" && !elle_baslangic && !adaylar.empty()) {
            const int i0 = adaylar[0];
            const std::size_t n = temel_yol.size();
            const Nokta p0 = temel_yol[static_cast<std::size_t>(i0)];
            const Nokta p1 = temel_yol[(static_cast<std::size_t>(i0) + 1) % n];
            if (uzaklik(p0, p1) > 2 * atla) {
                const Yon u = _birim(p1.x - p0.x, p1.y - p0.y);
                EklenenNokta e = _nokta_ekle(temel_yol, i0, {p0.x + atla * u.x, p0.y + atla * u.y});
                const bool eklendi = e.yol.size() > n;
                std::vector<int> yeni{e.indeks};
                for (int k : adaylar) yeni.push_back(eklendi && k > i0 ? k + 1 : k);
                temel_yol = std::move(e.yol);
                adaylar = std::move(yeni);
            }
        }

        // 10. Distinct candidates, at most twelve.
        std::vector<int> tekil;
        for (int k : adaylar)
            if (std::find(tekil.begin(), tekil.end(), k) == tekil.end()) {
                tekil.push_back(k);
                if (tekil.size() == 12) break;
            }

        // Arc lead-ins arrive tangent to the first edge. At a vertex of a
        // chorded curve the wall behind the start bends in across the arc,
        // so the middles of the longest straight runs are offered as well,
        // after the vertices: there the edge runs on straight behind S.
        std::vector<EklenenNokta> ortalar;
        const Json& tip_j = cam_ic::ad_ile(a, "giris_tipi");
        if (giris_L > 0 && !elle_baslangic && (tip_j == "Yay" || tip_j == "Düz+Yay")) {
            std::vector<Aralik> kosular = _duz_kosular(temel_yol);
            std::stable_sort(kosular.begin(), kosular.end(),
                             [](const Aralik& x, const Aralik& y) { return x.s1 - x.s0 > y.s1 - y.s0; });
            for (std::size_t k = 0; k < kosular.size() && ortalar.size() < AZAMI_ORTA_ADAY; ++k) {
                if (!(kosular[k].s1 > kosular[k].s0)) break;
                if (auto e = _konuma_nokta_ekle(temel_yol, (kosular[k].s0 + kosular[k].s1) / 2))
                    ortalar.push_back(std::move(*e));
            }
        }

        // A control point within the drawing tolerance of the contour being
        // cut lies on its wall, whichever side the chords put it: it does
        // not block the lead-in. The pierce point itself must be free and
        // clear of the walls by half the kerf and that tolerance: a pierce on
        // the wall is what the lead-in is there to avoid.
        const double pay = delme_payi(a);
        const auto serbest_nokta = [&](Nokta p, bool delme) {
            if (!delme)
                return serbest_mi(p) || uzaklik(p, _en_yakin_konum(kontur, p).nokta) <= GIRIS_DUVAR_TOLERANSI;
            if (uzaklik(p, _en_yakin_konum(kontur, p).nokta) < pay) return false;
            return delme_serbest_mi ? delme_serbest_mi(p, pay) : serbest_mi(p);
        };

        // 11. The first candidate whose lead-in runs through free area,
        // every candidate at full length before any at half length. Free
        // points alone let a straight lead-in run through a neighbour's
        // tooth between them: the whole path, as wide as the beam, keeps
        // out of every other copy.
        bool bulundu = false;
        const auto dene = [&](const Nokta_listesi& yol, int i, double L) {
            GirisKurulumu d = _giris_kur(yol, i, delik, a, L, ters);
            bool serbest = true;
            if (serbest_mi && L > 0) {
                if (d.giris.size() > 2) {
                    for (std::size_t k = 0; k + 1 < d.giris.size() && serbest; k += 3)
                        serbest = serbest_nokta(d.giris[k], k == 0);
                } else {
                    serbest = serbest_nokta(d.giris.front(), true);
                }
            }
            if (serbest && yol_serbest_mi && L > 0) serbest = yol_serbest_mi(d.giris, kerf_yarisi(a));
            if (serbest) {
                g = std::move(d);
                bulundu = true;
            }
            return serbest;
        };
        for (double L : {giris_L, 0.5 * giris_L}) {
            for (int i : tekil)
                if (dene(temel_yol, i, L)) break;
            for (std::size_t k = 0; !bulundu && k < ortalar.size(); ++k)
                dene(ortalar[k].yol, ortalar[k].indeks, L);
            if (bulundu) break;
        }
        // 12. Nothing free: pierce on the contour at the first candidate.
        if (!bulundu) {
            uyari = giris_L > 0;
            g = _giris_kur(temel_yol, tekil.front(), delik, a, 0.0, ters);
        }

        // 13. Pierce circle about the pierce point.
        if (cam_ic::dogru(a, "giris_daire") && g.giris.size() > 1) {
            const Json* r_j = bul(a, "giris_daire_r");
            double r = r_j && !r_j->is_null() && truthy(*r_j) ? cam_ic::sayi(*r_j, "giris_daire_r") : 0.0;
            if (r == 0.0) r = 0.5;
            const Nokta P = g.giris.front();
            Nokta_listesi yeni;
            for (int k = 0; k <= 16; ++k) {
                const double t = k * std::numbers::pi / 8;
                yeni.push_back({P.x + r * std::cos(t), P.y + r * std::sin(t)});
            }
            yeni.push_back(P);
            yeni.insert(yeni.end(), g.giris.begin() + 1, g.giris.end());
            g.giris = std::move(yeni);
        }
    }

    // 14-15. Lead-out.
    double cikis_L = 0.0;
    if (giris_aktif && cam_ic::metin(a, "cikis_tipi", "Düz") != "Yok")
        cikis_L = cam_ic::sayi_ad(a, "cikis_uzunluk");
    if (delik) cikis_L = std::min(cikis_L, 0.45 * boyut);
    Nokta_listesi cikis{g.S};
    if (cikis_L > 0 && !kucuk_delik) {
        const Yon d_s = _yon(g.yol, true);
        const Json* ct = bul(a, "cikis_tipi");
        if (ct && *ct == "Yay") {
            Nokta_listesi yay = _yay(g.S, {-d_s.x, -d_s.y}, _yan_normal(d_s, ters), cikis_L);
            for (auto it = yay.rbegin(); it != yay.rend(); ++it)
                if (uzaklik(*it, g.S) > 1e-9) cikis.push_back(*it);
        } else {
            const double aci =
                std::clamp(cam_ic::sayi_vars(a, "cikis_aci", 90.0), 5.0, 90.0) * std::numbers::pi / 180.0;
            const Yon v = _birim(g.n.x * std::sin(aci) + d_s.x * std::cos(aci),
                                 g.n.y * std::sin(aci) + d_s.y * std::cos(aci));
            cikis.push_back({g.S.x + cikis_L * v.x, g.S.y + cikis_L * v.y});
        }
    }
    // 16. A lead-out ending in material, or running into another copy, is dropped.
    if (cikis.size() > 1 && ((serbest_mi && !serbest_mi(cikis.back())) ||
                             (yol_serbest_mi && !yol_serbest_mi(cikis, kerf_yarisi(a)))))
        cikis = {g.S};

    // 17. Micro-joints, closing, cooling.
    IkinciAsama r = ikinci_asama(g.yol, g.S, g.giris, delik, kucuk_delik, b, a, elle_mikro, elle_sogutma);

    // 18. Assembly.
    const bool cikis_kesilmez = cam_ic::dogru(a, "cikis_lazer_kapali") && cikis.size() > 1;
    KonturAdimi adim(parca_idx, delik, std::move(g.yol), g.delme, std::move(g.giris), std::move(cikis),
                     std::move(r.bosluklar), r.kapama, std::move(r.sogutma), true, "kontur", r.cevre);
    adim.cikis_kesilmez = cikis_kesilmez;
    adim.giris_uyarisi = uyari;
    return adim;
}

}  // namespace velmorak
