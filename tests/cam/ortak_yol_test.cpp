// From a drawing to machine programs with common-edge cutting: plates with a
// hole and right triangles are read from a drawing, nested by the engine with
// common-edge blocks (grids of plates, pairs of triangles), and every sheet's
// program is read back: every cell side of a grid group, every shared line
// and every other edge is cut exactly once, and the program cuts less than
// the members' own outlines would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "cam/gkod_ayristir.h"
#include "cam/kesilen_parca.h"
#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "cam/ortak_kesim.h"
#include "engine/nest_motor.h"
#include "engine/ortak_kenar_blok.h"
#include "parts/cizim_kontrol.h"
#include "parts/dxf_fikstur.h"

namespace velmorak {
namespace {

using namespace velmorak::test;
namespace fk = velmorak::fikstur;

// Laser-on pieces of a program, sampled.
std::vector<Nokta_listesi> lazer_parcalari(const GProgram& g) {
    std::vector<Nokta_listesi> p;
    for (const GBlok& b : g.bloklar)
        if (!b.markalama)
            for (const GParca& q : b.parcalar) p.push_back(orneklenmis(q));
    return p;
}

// How many laser-on pieces pass within e of p.
int kaplama(const std::vector<Nokta_listesi>& parcalar, Nokta p, double e = 0.02) {
    int n = 0;
    for (const Nokta_listesi& q : parcalar) n += nokta_yol_uzakligi(p, q) < e;
    return n;
}

// Sample points strictly inside every segment of a polyline, away from its corners.
std::vector<Nokta> ornekler(const Nokta_listesi& c, bool kapali) {
    std::vector<Nokta> s;
    const std::size_t n = kapali ? c.size() : c.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta a = c[i], b = c[(i + 1) % c.size()];
        if (std::hypot(b.x - a.x, b.y - a.y) < 4) continue;
        for (double t : {0.2, 0.45, 0.7}) s.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
    return s;
}

TEST(OrtakYol, CizimdenOrtakKenarliProgramaHerKenarBirKez) {
    fk::GeciciKlasor klasor;
    const std::string dosya = klasor.yaz("ortak.dxf", fk::dxf_metni({
                                                          fk::dikdortgen(0, 0, 120, 80),
                                                          fk::daire(60, 40, 15),
                                                          fk::lw({{200, 0}, {300, 0}, {200, 60}}, true),
                                                      }));
    Dosya_okuma d = dosyayi_oku(dosya);
    ASSERT_NE(d.analiz.seviye(), "hata");
    ASSERT_EQ(d.parcalar->size(), 2u);
    Is is_;
    is_.stoklar = {Stok("S", 700, 450)};
    is_.parca_ekle(*d.parcalar);
    const int plaka = is_.parcalar[0]->delikler.empty() ? 1 : 0;
    is_.parcalar[static_cast<std::size_t>(plaka)]->adet = 4;
    is_.parcalar[static_cast<std::size_t>(1 - plaka)]->adet = 2;

    Motor m(is_);
    m.secenek_ayarla(Json{{"coedge", true}, {"coedge_max", 4}});
    auto [levhalar, kalan] = m.diz(is_.kalanlar(), {}, 0.5);
    EXPECT_TRUE(kalan.empty());
    is_.levhalar = levhalar;

    int izgara = 0, genel = 0;
    for (std::size_t li = 0; li < is_.levhalar.size(); ++li) {
        SCOPED_TRACE("sheet " + std::to_string(li + 1));
        const Levha& l = is_.levhalar[li];
        const KesimPlani plan = kesim_plani(is_, l);
        const GProgram g = gkod_ayristir(gkod(is_, l, nullptr, nullptr, "ORTAK " + std::to_string(li + 1)));
        plana_uyar(plan, g);
        const std::vector<Nokta_listesi> lazer = lazer_parcalari(g);

        // Lines that must be cut, each exactly once: grid cells on their
        // path (sides inside the group half a gap out), shared lines of
        // any-shape groups, and every other outline and hole.
        std::vector<bool> grupta(l.parcalar.size(), false);
        std::vector<Nokta> noktalar;
        double beklenen_kisalma = 0.0;
        for (const Json& grup : l.ortak_gruplar) {
            for (int i : grup_indeksleri(grup)) grupta[static_cast<std::size_t>(i)] = true;
            const auto [hucreler, bosluk] = ortak_grup_hucreleri(grup);
            if (ortak_grup_genel_mi(grup)) {
                ++genel;
                Nokta_listesi ortak;
                for (const auto& c : grup["ortak"]) {
                    const Nokta a{c[0][0].get<double>(), c[0][1].get<double>()}, b{c[1][0].get<double>(), c[1][1].get<double>()};
                    for (Nokta p : ornekler({a, b}, false)) noktalar.push_back(p);
                    beklenen_kisalma += std::hypot(b.x - a.x, b.y - a.y);
                    ortak = {a, b};
                }
                // The members' other edges, on their own outline.
                for (int i : grup_indeksleri(grup)) {
                    const Yerlesim& y = l.parcalar[static_cast<std::size_t>(i)];
                    for (Nokta p : ornekler(parca_konturlari(*is_.parcalar[y.tur], y).dis, true))
                        if (nokta_yol_uzakligi(p, ortak) > bosluk / 2 + 0.06) noktalar.push_back(p);
                }
                continue;
            }
            ++izgara;
            const Hucre F = ortak_grup_cercevesi(grup);
            for (const Hucre& c : hucreler) {
                const auto cik = [&](double v, double f, double yon) { return std::fabs(v - f) < 1e-4 ? v : v + yon * bosluk / 2; };
                const double x0 = cik(c[0], F[0], -1), y0 = cik(c[1], F[1], -1), x1 = cik(c[2], F[2], 1), y1 = cik(c[3], F[3], 1);
                for (Nokta p : ornekler({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true)) noktalar.push_back(p);
            }
            // Every side inside the frame is shared by two cells.
            double cevreler = 0.0;
            for (const Hucre& c : hucreler) cevreler += 2 * ((c[2] - c[0]) + (c[3] - c[1]));
            beklenen_kisalma += (cevreler - 2 * ((F[2] - F[0]) + (F[3] - F[1]))) / 2;
        }
        // Holes (at their own vertices: the program fits arcs to them) and
        // the outlines of copies in no group.
        for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
            const ParcaKonturlari k = parca_konturlari(*is_.parcalar[l.parcalar[i].tur], l.parcalar[i]);
            for (const Nokta_listesi& h : k.delikler) noktalar.insert(noktalar.end(), h.begin(), h.end());
            if (!grupta[i]) noktalar.insert(noktalar.end(), k.dis.begin(), k.dis.end());
        }
        for (Nokta p : noktalar) EXPECT_EQ(kaplama(lazer, p), 1) << "at " << p.x << ", " << p.y;

        // Shared edges are cut once: the program's cut length falls short of
        // cutting every member's own outline by about the shared edges.
        double kendi = 0.0, kesilen = 0.0;
        for (const Yerlesim& y : l.parcalar) kendi += is_.parcalar[y.tur]->kesim_uzunlugu_mm;
        for (const GBlok& b : g.bloklar)
            if (!b.markalama)
                for (const GParca& p : b.parcalar)
                    for (const GHareket& h : p.hareketler) kesilen += hareket_boyu(h);
        EXPECT_LT(kesilen, kendi - 0.5 * beklenen_kisalma);
        EXPECT_NEAR(kesilen, plan.toplamlar().kesim_mm, plan.toplamlar().kesim_mm * 2e-3);
    }
    EXPECT_EQ(izgara, 1);  // four plates in one 2 × 2 block
    EXPECT_EQ(genel, 1);   // the two triangles along their hypotenuse
}

// Common-edge nests of triangles and L shapes as the engine makes them,
// each sheet's program read back: no group's path (its shared line run out
// by the lead-in length, its members' compensated outlines with their
// tips, a contour group's outlines half the gap out) takes the beam into a
// copy that is not its member, with compensation and without, at a kerf
// below the gap and above it.
TEST(OrtakYol, OrtakKenarliYuvaKomsuyaGirmez) {
    const Nokta_listesi ucgen{{0, 0}, {30, 0}, {0, 20}};
    const Nokta_listesi l30{{0, 0}, {30, 0}, {30, 7}, {7, 7}, {7, 30}, {0, 30}};
    const Nokta_listesi l60{{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}};
    const Json kerf02{{"kerf", 0.2}, {"kerf_aktif", false}};
    const Json kerf3{{"kerf", 3.0}, {"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}};
    const Json kerf3_telafisiz{{"kerf", 3.0}, {"kerf_aktif", false}};
    struct Durum {
        const char* ad;
        const Nokta_listesi* sekil;
        Json teknik;
        double aralik;
    };
    const Durum durumlar[] = {
        {"üçgen, kerf 0.2", &ucgen, kerf02, 0.5},
        {"üçgen, kerf 3 telafili", &ucgen, kerf3, 0.5},
        {"L 30, kerf 3 telafili", &l30, kerf3, 0.5},
        {"L 60, kerf 3 telafisiz", &l60, kerf3_telafisiz, 2.0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Is is_;
        is_.stoklar = {Stok("S", 160, 140)};
        is_.ayarlar["parca_araligi"] = d.aralik;
        for (const auto& [k, v] : d.teknik.items()) is_.ayarlar[k] = v;
        auto p = geometriden_parca("p", "", *d.sekil, {});
        p->adet = 24;
        is_.parca_ekle({p});
        Motor m(is_);
        m.secenek_ayarla(Json{{"coedge", true}});
        auto [levhalar, kalan] = m.diz(is_.kalanlar(), {}, 1.0);
        EXPECT_TRUE(kalan.empty());
        is_.levhalar = levhalar;
        std::size_t grup = 0;
        for (std::size_t li = 0; li < is_.levhalar.size(); ++li) {
            SCOPED_TRACE("sheet " + std::to_string(li + 1));
            const Levha& l = is_.levhalar[li];
            grup += l.ortak_gruplar.size();
            const KesimPlani plan = kesim_plani(is_, l);
            plana_uyar(plan, gkod_ayristir(gkod(is_, l, nullptr, nullptr, "ORTAK")));
            EXPECT_FALSE(kesim_denetimi(is_, l, plan).kopyada);
        }
        EXPECT_GT(grup, 0u);
    }
}

// Laser-on length (mm) whose centre line runs more than 0.05 mm into a
// copy's material, every copy counted, sampled every 0.1 mm.
double kopyada_mm(const LevhaIzgarasi& g, const std::vector<Nokta_listesi>& yollar) {
    std::vector<int> hepsi(g.konturlar().size());
    for (std::size_t i = 0; i < hepsi.size(); ++i) hepsi[i] = static_cast<int>(i);
    double mm = 0.0;
    for (const Nokta_listesi& y : yollar)
        for (std::size_t i = 1; i < y.size(); ++i) {
            const Nokta a = y[i - 1], b = y[i];
            const double L = std::hypot(b.x - a.x, b.y - a.y);
            const int n = std::max(1, static_cast<int>(std::ceil(L / 0.1)));
            for (int k = 0; k < n; ++k) {
                const Nokta p{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
                const Nokta q{a.x + (b.x - a.x) * (k + 1) / n, a.y + (b.y - a.y) * (k + 1) / n};
                if (g.malzemeye_girer_mi({p, q}, 0.05, hepsi)) mm += L / n;
            }
        }
    return mm;
}

// Distance from p to the segment ab.
double parca_uzakligi(Nokta p, Nokta a, Nokta b) {
    const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
    const double t = L2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / L2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Laser-on segments in cells of 2 mm, for the nearest cut to a point.
class LazerIzgarasi {
public:
    explicit LazerIzgarasi(const std::vector<Nokta_listesi>& yollar) {
        for (const Nokta_listesi& y : yollar)
            for (std::size_t i = 1; i < y.size(); ++i) {
                const Nokta a = y[i - 1], b = y[i];
                for (long long r = hucre(std::min(a.y, b.y)); r <= hucre(std::max(a.y, b.y)); ++r)
                    for (long long c = hucre(std::min(a.x, b.x)); c <= hucre(std::max(a.x, b.x)); ++c)
                        hucreler_[anahtar(c, r)].push_back({a, b});
            }
    }
    // The distance to the nearest cut, if one lies within 2 mm.
    double uzaklik(Nokta p) const {
        double en = std::numeric_limits<double>::infinity();
        for (long long r = hucre(p.y) - 1; r <= hucre(p.y) + 1; ++r)
            for (long long c = hucre(p.x) - 1; c <= hucre(p.x) + 1; ++c)
                if (const auto it = hucreler_.find(anahtar(c, r)); it != hucreler_.end())
                    for (const auto& [a, b] : it->second) en = std::min(en, parca_uzakligi(p, a, b));
        return en;
    }

private:
    static long long hucre(double v) { return static_cast<long long>(std::floor(v / 2.0)); }
    static long long anahtar(long long c, long long r) { return c * 1'000'003LL + r; }
    std::unordered_map<long long, std::vector<std::pair<Nokta, Nokta>>> hucreler_;
};

Nokta_listesi kapat(Nokta_listesi c) {
    if (!c.empty()) c.push_back(c.front());
    return c;
}

// The edge of a copy's material as drawn, sampled every 0.5 mm: its outline
// where no hole takes it and its holes where they cross its material, each
// kept 0.3 mm off the other (where they cross, the cuts meet).
std::vector<Nokta> malzeme_siniri(const ParcaKonturlari& k) {
    std::vector<Nokta> s;
    const Nokta_listesi dis = kapat(k.dis);
    std::vector<Nokta_listesi> delikler;
    for (const Nokta_listesi& h : k.delikler) delikler.push_back(kapat(h));
    const auto ornekle = [&](const Nokta_listesi& c, const auto& tut) {
        for (std::size_t i = 1; i < c.size(); ++i) {
            const Nokta a = c[i - 1], b = c[i];
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 0.5)));
            for (int j = 0; j < n; ++j) {
                const Nokta p{a.x + (b.x - a.x) * (j + 0.5) / n, a.y + (b.y - a.y) * (j + 0.5) / n};
                if (tut(p)) s.push_back(p);
            }
        }
    };
    ornekle(dis, [&](Nokta p) {
        return std::none_of(delikler.begin(), delikler.end(), [&](const Nokta_listesi& h) {
            return nokta_icinde_mi(p, h) || nokta_yol_uzakligi(p, h) < 0.3;
        });
    });
    for (const Nokta_listesi& h : delikler)
        ornekle(h, [&](Nokta p) { return nokta_icinde_mi(p, dis) && nokta_yol_uzakligi(p, dis) >= 0.3; });
    return s;
}

// Plates whose round notch or slot reaches a little past a straight or a
// slanted edge (0.08 to 1 mm), nested with common edge on at group sizes 2
// and 8 and in "Hepsi" mode, with kerf compensation and without: every
// copy is placed, and on every sheet the program read back cuts each copy
// as drawn: its drawn edge, the notch's mouth included, has a cut no
// farther than the path's own offset (half the co-edge gap), so no edge
// is moved and the notch opens; and no cut runs in another copy.
TEST(OrtakYol, AzAsanCentikCizildigiGibiKesilir) {
    using G = fk::Gruplar;
    // The hypotenuse of the 150 × 100 triangle, its outward normal and middle.
    const double L = std::hypot(150.0, 100.0), nx = 100 / L, ny = 150 / L;
    const auto egik_yuva = [&](double d) {
        // A 20 × 8 slot along the normal, its outer end d past the edge.
        const double cx = 75 - nx * (10 - d), cy = 50 - ny * (10 - d);
        std::vector<std::pair<double, double>> k;
        for (const auto& [u, v] : {std::pair{-10.0, -4.0}, {10.0, -4.0}, {10.0, 4.0}, {-10.0, 4.0}})
            k.emplace_back(cx + u * nx - v * ny, cy + u * ny + v * nx);
        return fk::lw(k, true);
    };
    struct Durum {
        std::string ad;
        std::vector<G> varliklar;
        bool dikdortgen;
    };
    std::vector<Durum> durumlar;
    const G levha = fk::dikdortgen(0, 0, 140, 90);
    const G ucgen = fk::lw({{0, 0}, {150, 0}, {0, 100}}, true);
    for (double d : {0.08, 0.2, 0.4, 1.0}) {
        const std::string r = std::to_string(d);
        durumlar.push_back({"alt kenarda çentik " + r, {levha, fk::daire(70, 5 - d, 5)}, true});
        durumlar.push_back({"sağ kenarda yuva " + r, {levha, fk::dikdortgen(120 + d, 41, 20, 8)}, true});
        durumlar.push_back({"eğik kenarda çentik " + r, {ucgen, fk::daire(75 - nx * (5 - d), 50 - ny * (5 - d), 5)}, false});
        durumlar.push_back({"eğik kenarda yuva " + r, {ucgen, egik_yuva(d)}, false});
    }
    // A gusset whose hole reaches 0.86 mm over its slanted edge, its first
    // point inside the outline.
    durumlar.push_back({"köşebentte eğik kenarı aşan delik", {fk::lw({{0, 0}, {100, 0}, {0, 60}}, true), fk::daire(45, 27, 6)}, false});
    const Json kipler[] = {Json{{"coedge", true}, {"coedge_max", 2}}, Json{{"coedge", true}, {"coedge_max", 8}},
                           Json{{"coedge", true}, {"coedge_mod", "Hepsi"}}};
    const Json teknikler[] = {Json{{"kerf", 0.2}, {"kerf_aktif", false}},
                              Json{{"kerf", 0.3}, {"kerf_aktif", true}, {"kerf_dis", 0.15}, {"kerf_ic", 0.15}}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        fk::GeciciKlasor klasor;
        Dosya_okuma okunan = dosyayi_oku(klasor.yaz("levha.dxf", fk::dxf_metni(d.varliklar)));
        ASSERT_NE(okunan.analiz.seviye(), "hata");
        ASSERT_EQ(okunan.parcalar->size(), 1u);
        for (const Json& kip : kipler)
            for (const Json& teknik : teknikler) {
                SCOPED_TRACE(kip.dump() + " " + teknik.dump());
                Is is_;
                is_.stoklar = {Stok("S", 1000, 500)};
                is_.ayarlar["parca_araligi"] = 5.0;
                for (const auto& [k, v] : teknik.items()) is_.ayarlar[k] = v;
                is_.parca_ekle(*okunan.parcalar);
                is_.parcalar[0]->adet = 8;
                Motor m(is_);
                m.secenek_ayarla(kip);
                auto [levhalar, kalan] = m.diz(is_.kalanlar(), {}, 0.15);
                EXPECT_TRUE(kalan.empty());
                is_.levhalar = levhalar;
                const double erim = coedge_boslugu(m) / 2 + 0.03;
                std::size_t grup = 0;
                for (std::size_t li = 0; li < is_.levhalar.size(); ++li) {
                    SCOPED_TRACE("sheet " + std::to_string(li + 1));
                    const Levha& l = is_.levhalar[li];
                    grup += l.ortak_gruplar.size();
                    const GProgram g = gkod_ayristir(gkod(is_, l, nullptr, nullptr, "ORTAK"));
                    const std::vector<Nokta_listesi> lazer = lazer_parcalari(g);
                    EXPECT_EQ(kopyada_mm(LevhaIzgarasi(is_, l), lazer), 0.0);
                    const LazerIzgarasi kesim(lazer);
                    const bool telafili = teknik["kerf_aktif"].get<bool>();
                    const KesilenLevha kesilen(lazer, teknik["kerf"].get<double>());
                    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
                        int kesilmeyen = 0;
                        double en = 0.0;
                        const ParcaKonturlari k = parca_konturlari(*is_.parcalar[0], l.parcalar[i]);
                        for (Nokta p : malzeme_siniri(k)) {
                            const double u = kesim.uzaklik(p);
                            if (u > erim) ++kesilmeyen;
                            en = std::max(en, u);
                        }
                        EXPECT_EQ(kesilmeyen, 0) << "copy " << i << ": drawn edge up to " << en << " mm from a cut";
                        // Compensated, the piece the beam leaves is the drawn
                        // part: within the flattening of its arcs.
                        if (telafili) {
                            EXPECT_LT(kesilen.fark_mm2(k), 1.5) << "copy " << i;
                        }
                    }
                }
                if (d.dikdortgen) {
                    EXPECT_GT(grup, 0u);
                }
            }
    }
}

// A case of the 140 × 90 plate: its name and the holes drawn on it.
struct DelikliLevha {
    const char* ad;
    std::vector<fk::Gruplar> delikler;
};

// The 140 × 90 plate with the given holes, read from a drawing.
Parca_listesi levha_parcasi(const std::vector<fk::Gruplar>& delikler) {
    std::vector<fk::Gruplar> varliklar{fk::dikdortgen(0, 0, 140, 90)};
    varliklar.insert(varliklar.end(), delikler.begin(), delikler.end());
    fk::GeciciKlasor klasor;
    Dosya_okuma okunan = dosyayi_oku(klasor.yaz("levha.dxf", fk::dxf_metni(varliklar)));
    EXPECT_NE(okunan.analiz.seviye(), "hata");
    return okunan.parcalar ? *okunan.parcalar : Parca_listesi{};
}

// Six copies of the plate read, nested with common edge on a 1000 × 500
// sheet at a gap of 5 under the technique's settings.
void izgaraya_diz(Is& is_, const Parca_listesi& okunan, const Json& teknik) {
    is_.stoklar = {Stok("S", 1000, 500)};
    is_.ayarlar["parca_araligi"] = 5.0;
    for (const auto& [k, v] : teknik.items()) is_.ayarlar[k] = v;
    is_.parca_ekle(okunan);
    is_.parcalar[0]->adet = 6;
    Motor m(is_);
    m.secenek_ayarla(Json{{"coedge", true}, {"coedge_max", 6}});
    auto [levhalar, kalan] = m.diz(is_.kalanlar(), {}, 0.15);
    EXPECT_TRUE(kalan.empty());
    is_.levhalar = levhalar;
}

// Rectangle plates nested in common-edge grids under compensation, cut in
// every cutting type (and in the advanced order): the piece the program's
// beam leaves of each copy is the drawn part, on its outer sides as on its
// shared ones, and a hole standing a hair inside an outer edge keeps the
// drawn sliver beside it.
TEST(OrtakYol, TelafiliIzgaraParcalariCizildigiGibiKesilir) {
    const DelikliLevha durumlar[] = {
        {"düz levha", {}},
        {"kenara yakın delik", {fk::dikdortgen(60, 1.5, 20, 10)}},
        {"kenara içten değen delik", {fk::dikdortgen(60, 0.9, 20, 10), fk::dikdortgen(0.95, 40, 10, 10)}},
    };
    const Json teknikler[] = {Json{{"kerf", 0.3}, {"kerf_aktif", true}, {"kerf_dis", 0.15}, {"kerf_ic", 0.15}},
                              Json{{"kerf", 0.2}, {"kerf_aktif", true}}};
    const Json kesimler[] = {Json{{"coedge_kesim_tipi", "Parça parça"}}, Json{{"coedge_kesim_tipi", "C tipi"}},
                             Json{{"coedge_kesim_tipi", "Ortak kenar önce"}},
                             Json{{"coedge_kesim_tipi", "Parça parça"}, {"gelismis_sira", true}}};
    for (const DelikliLevha& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Parca_listesi okunan = levha_parcasi(d.delikler);
        ASSERT_EQ(okunan.size(), 1u);
        for (const Json& teknik : teknikler) {
            Is is_;
            izgaraya_diz(is_, okunan, teknik);
            ASSERT_EQ(is_.levhalar.size(), 1u);
            ASSERT_FALSE(is_.levhalar[0].ortak_gruplar.empty());
            for (const Json& kesim : kesimler) {
                SCOPED_TRACE(teknik.dump() + " " + kesim.dump());
                for (const auto& [k, v] : kesim.items()) is_.ayarlar[k] = v;
                const Levha& l = is_.levhalar[0];
                const KesimPlani plan = kesim_plani(is_, l);
                const GProgram g = gkod_ayristir(gkod(is_, l, nullptr, nullptr, "ORTAK"));
                plana_uyar(plan, g);
                const KesilenLevha kesilen(lazer_parcalari(g), teknik["kerf"].get<double>());
                for (std::size_t i = 0; i < l.parcalar.size(); ++i)
                    EXPECT_LT(kesilen.fark_mm2(parca_konturlari(*is_.parcalar[0], l.parcalar[i])), 0.5) << "copy " << i;
                EXPECT_FALSE(kesim_denetimi(is_, l, plan).kopyada);
            }
        }
    }
}

// The frame of "Ortak kenar önce" is compensated as the group's members
// ask, not as the sheet's settings would: a grid nested at 0.3 / 0.15 and
// planned again with the job at 0.25 and the part's own technique at 0.15
// cuts each plate as drawn on its outer sides too.
TEST(OrtakYol, OrtakKenarOnceCercevesiUyelerinTelafisiyleKesilir) {
    const Parca_listesi okunan = levha_parcasi({});
    ASSERT_EQ(okunan.size(), 1u);
    Is is_;
    izgaraya_diz(is_, okunan, Json{{"kerf", 0.3}, {"kerf_aktif", true}, {"kerf_dis", 0.15}, {"kerf_ic", 0.15}});
    ASSERT_EQ(is_.levhalar.size(), 1u);
    const Levha& l = is_.levhalar[0];
    ASSERT_FALSE(l.ortak_gruplar.empty());
    is_.ayarlar.update({{"kerf_dis", 0.25}, {"kerf_ic", 0.25}, {"coedge_kesim_tipi", "Ortak kenar önce"}});
    is_.parcalar[0]->teknik = Json{{"kerf", 0.3}, {"kerf_dis", 0.15}, {"kerf_ic", 0.15}};
    ASSERT_FALSE(ortak_grup_sorunu(is_, l, 0).has_value());
    const GProgram g = gkod_ayristir(gkod(is_, l, nullptr, nullptr, "ORTAK"));
    const KesilenLevha kesilen(lazer_parcalari(g), 0.3);
    for (std::size_t i = 0; i < l.parcalar.size(); ++i)
        EXPECT_LT(kesilen.fark_mm2(parca_konturlari(*is_.parcalar[0], l.parcalar[i])), 0.5) << "copy " << i;
}

// Plates of 140 × 90 with holes drawn over their outline (a round notch
// drawn as a whole circle, a slot across an edge), nested with common
// edge on in both block modes: the plan's laser-on paths and the program
// read back run into no copy's material, the outputs' check names no copy,
// and the copies still stand in common-edge groups. A plain plate still
// nests in grid groups that cut less than its copies' own outlines.
TEST(OrtakYol, KenariAsanDelikKomsuKopyayiKesmez) {
    const DelikliLevha durumlar[] = {
        {"alt kenarda çentik", {fk::daire(70, 0, 5)}},
        {"büyük çentik", {fk::daire(70, 0, 20)}},
        {"iki komşu kenarda çentik", {fk::daire(70, 0, 5), fk::daire(140, 45, 5)}},
        {"karşı kenarlarda çentik", {fk::daire(70, 0, 5), fk::daire(70, 90, 5)}},
        {"köşeye yakın çentik", {fk::daire(8, 0, 5)}},
        {"köşede çentik", {fk::daire(0, 0, 6)}},
        {"kenarı aşan yuva", {fk::dikdortgen(60, 80, 20, 16)}},
        {"iki kenarı aşan iki yuva", {fk::dikdortgen(130, 40, 20, 10), fk::dikdortgen(-6, 20, 16, 10)}},
        {"düz levha", {}},
    };
    const Json kipler[] = {Json{{"coedge", true}, {"coedge_max", 4}}, Json{{"coedge", true}, {"coedge_mod", "Hepsi"}}};
    for (const DelikliLevha& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Parca_listesi okunan = levha_parcasi(d.delikler);
        ASSERT_EQ(okunan.size(), 1u);
        for (const Json& kip : kipler) {
            SCOPED_TRACE(kip.dump());
            Is is_;
            is_.stoklar = {Stok("S", 1000, 500)};
            is_.ayarlar["parca_araligi"] = 5.0;
            is_.parca_ekle(okunan);
            is_.parcalar[0]->adet = 12;
            Motor m(is_);
            m.secenek_ayarla(kip);
            auto [levhalar, kalan] = m.diz(is_.kalanlar(), {}, 0.3);
            EXPECT_TRUE(kalan.empty());
            is_.levhalar = levhalar;
            std::size_t grup = 0;
            for (std::size_t li = 0; li < is_.levhalar.size(); ++li) {
                SCOPED_TRACE("sheet " + std::to_string(li + 1));
                const Levha& l = is_.levhalar[li];
                grup += l.ortak_gruplar.size();
                const KesimPlani plan = kesim_plani(is_, l);
                const LevhaIzgarasi izgara(is_, l);
                std::vector<Nokta_listesi> plandaki;
                for (const KonturAdimi& a : plan.adimlar)
                    if (!a.isaretleme)
                        for (const Nokta_listesi& p : a.kesim_parcalari()) plandaki.push_back(p);
                EXPECT_EQ(kopyada_mm(izgara, plandaki), 0.0);
                const GProgram g = gkod_ayristir(gkod(is_, l, nullptr, nullptr, "ORTAK"));
                plana_uyar(plan, g);
                EXPECT_EQ(kopyada_mm(izgara, lazer_parcalari(g)), 0.0);
                EXPECT_FALSE(kesim_denetimi(is_, l, plan).kopyada);
                if (d.delikler.empty()) {
                    double kendi = 0.0;
                    for (const Yerlesim& y : l.parcalar) kendi += is_.parcalar[y.tur]->kesim_uzunlugu_mm;
                    EXPECT_LT(plan.toplamlar().kesim_mm, kendi - 100.0);
                }
            }
            EXPECT_GT(grup, 0u);
        }
    }
}

}  // namespace
}  // namespace velmorak
