// From drawings to machine programs without a window: a drawing of several
// parts (outer contours, holes, a marking line) and a real sample drawing
// are read and checked, their parts nested by the engine, and every sheet
// gets its cutting plan and G-code program. The programs are read back:
// every contour and marking line of every placed copy is cut exactly once,
// every laser-on move stays on the sheet, and the counts and lengths agree
// with the plans.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <numbers>

#include "cam/gkod_ayristir.h"
#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "cam/makine_ciktisi.h"
#include "cam/nest_cikti.h"
#include "engine/nest_motor.h"
#include "parts/cizim_kontrol.h"
#include "parts/dxf_fikstur.h"
#include "ortak/veri.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using namespace velmorak::test;
namespace fk = velmorak::fikstur;

fs::path ornek_klasoru() { return velmorak::test::dxf_ornekleri(); }

// Three parts: a plate with a round and a square hole and a marking line,
// an L bracket with a hole, a disc with a slot.
std::string cizim() {
    return fk::dxf_metni({
        fk::dikdortgen(0, 0, 120, 80),
        fk::daire(30, 40, 15),
        fk::dikdortgen(70, 25, 25, 30),
        fk::cizgi(10, 70, 50, 70, "MARK"),
        fk::lw({{200, 0}, {290, 0}, {290, 25}, {225, 25}, {225, 90}, {200, 90}}, true),
        fk::daire(212.5, 60, 6),
        fk::daire(400, 40, 40),
        fk::dikdortgen(380, 35, 40, 10),
    });
}

struct Kutu4 {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void ekle(Nokta p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool icerir(const Kutu4& b, double e) const {
        return b.x0 >= x0 - e && b.y0 >= y0 - e && b.x1 <= x1 + e && b.y1 <= y1 + e;
    }
};

// One cut or marked line of a copy, as the drawing gives it.
struct Hedef {
    int kopya;
    std::string ne;
    Nokta_listesi noktalar;
    bool isaret;
    Kutu4 kutu;
};

// One contour block of a program: its laser-on path, sampled.
struct Yol {
    int no;
    bool isaret;
    std::vector<Nokta_listesi> parcalar;
    Kutu4 kutu;
};

TEST(Yol, CizimdenMakineProgramina) {
    const fs::path ornek = ornek_klasoru() / "cq__1001.dxf";
    ASSERT_TRUE(fs::exists(ornek)) << ornek;
    fk::GeciciKlasor klasor;
    const std::string kendi = klasor.yaz("parcalar.dxf", cizim());

    // Read and check.
    std::vector<std::shared_ptr<Parca>> parcalar;
    for (const std::string& yol : {kendi, ornek.string()}) {
        Dosya_okuma d = dosyayi_oku(yol);
        ASSERT_NE(d.analiz.seviye(), "hata") << yol;
        for (const auto& p : *d.parcalar) parcalar.push_back(p);
    }
    ASSERT_EQ(parcalar.size(), 4u);
    int isaretli = 0, delikli = 0;
    for (const auto& p : parcalar) {
        isaretli += p->isaretleme && !p->isaretleme->empty();
        delikli += !p->delikler.empty();
        p->adet = 3;
    }
    EXPECT_EQ(isaretli, 1);
    EXPECT_EQ(delikli, 4);

    // A job with one stock sheet, nested by the engine.
    Is is_;
    is_.ad = "UCTAN UCA";
    is_.stoklar = {Stok("S", 700, 450)};
    is_.parca_ekle(parcalar);
    // Time enough for the first full decoding also in a sanitizer build on a
    // busy machine: a decoding cut by the deadline leaves copies unplaced.
    auto [levhalar, kalan] = Motor(is_).diz(is_.kalanlar(), {}, 4.0);
    EXPECT_TRUE(kalan.empty());
    ASSERT_FALSE(levhalar.empty());
    is_.levhalar = levhalar;

    constexpr double E = 0.02;  // arc tolerance, written decimals, sampling
    std::size_t kopyalar = 0;
    for (std::size_t li = 0; li < is_.levhalar.size(); ++li) {
        SCOPED_TRACE("sheet " + std::to_string(li + 1));
        const Levha& l = is_.levhalar[li];
        kopyalar += l.parcalar.size() * l.adet;
        const KesimPlani plan = kesim_plani(is_, l);
        const std::string metin = gkod(is_, l, nullptr, nullptr, "LEVHA " + std::to_string(li + 1));

        // The file holds the same program in ASCII with CR LF.
        const fs::path dosya = klasor.yol() / ("L" + std::to_string(li + 1) + ".nc");
        gkod_dosyaya_yaz(dosya, metin);
        std::ifstream f(dosya, std::ios::binary);
        const std::string bayt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bayt, gkod_dosya_metni(metin));
        const GProgram g = gkod_ayristir(bayt);
        plana_uyar(plan, g);

        // What the drawing says must be cut and marked on this sheet.
        std::vector<Hedef> hedefler;
        for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
            const Yerlesim& y = l.parcalar[i];
            const Parca& p = *is_.parcalar[y.tur];
            const ParcaKonturlari k = parca_konturlari(p, y);
            hedefler.push_back({static_cast<int>(i), "dis", k.dis, false, {}});
            for (std::size_t h = 0; h < k.delikler.size(); ++h)
                hedefler.push_back({static_cast<int>(i), "delik " + std::to_string(h), k.delikler[h], false, {}});
            if (p.isaretleme)
                for (const auto& c : *p.isaretleme)
                    hedefler.push_back({static_cast<int>(i), "isaret", donustur(c, y.aci, y.x, y.y, y.ayna), true, {}});
        }
        for (Hedef& h : hedefler)
            for (Nokta q : h.noktalar) h.kutu.ekle(q);

        std::vector<Yol> yollar;
        for (const GBlok& b : g.bloklar) {
            Yol y{b.no, b.markalama, {}, {}};
            for (const GParca& p : b.parcalar) {
                y.parcalar.push_back(orneklenmis(p));
                for (Nokta q : y.parcalar.back()) {
                    y.kutu.ekle(q);
                    EXPECT_TRUE(q.x >= 0 && q.x <= l.genislik && q.y >= 0 && q.y <= l.yukseklik)
                        << "laser on outside the sheet at " << q.x << ", " << q.y;
                }
            }
            yollar.push_back(std::move(y));
        }

        // Every line of every copy is covered by exactly one block of its kind.
        std::map<int, int> kapsanan;  // block number -> lines it covers
        for (const Hedef& h : hedefler) {
            int kac = 0;
            for (const Yol& y : yollar) {
                if (y.isaret != h.isaret || !y.kutu.icerir(h.kutu, E)) continue;
                bool hepsi = true;
                for (Nokta q : h.noktalar) {
                    double d = 1e300;
                    for (const Nokta_listesi& p : y.parcalar) d = std::min(d, nokta_yol_uzakligi(q, p));
                    if (d > E) {
                        hepsi = false;
                        break;
                    }
                }
                if (hepsi) {
                    ++kac;
                    ++kapsanan[y.no];
                }
            }
            EXPECT_EQ(kac, 1) << "copy " << h.kopya << " " << h.ne;
        }
        EXPECT_EQ(kapsanan.size(), yollar.size()) << "a block that cuts no line of the drawing";
        for (const auto& [no, n] : kapsanan) EXPECT_EQ(n, 1) << "block " << no;

        // Counts and lengths agree with the plan.
        const PlanToplamlari top = plan.toplamlar();
        double kesim = 0, isaret = 0;
        int delme = 0, parca = 0;
        for (const GBlok& b : g.bloklar) {
            delme += !b.markalama;
            for (const GParca& p : b.parcalar) {
                ++parca;
                for (const GHareket& h : p.hareketler) (b.markalama ? isaret : kesim) += hareket_boyu(h);
            }
        }
        EXPECT_EQ(delme, top.delme);
        EXPECT_NEAR(kesim, top.kesim_mm, top.kesim_mm * 2e-3);
        EXPECT_NEAR(isaret, top.isaretleme_mm, 0.01);
        const GkodOzeti o = ozet(metin);
        EXPECT_EQ(o.hizli, parca + 1);  // one per piece, one back to the origin at the end
        EXPECT_EQ(o.yay, g.yay);
        EXPECT_GT(o.yay, 0);
        EXPECT_EQ(o.satir, g.satir);
        EXPECT_GT(top.kesim_mm, 0);
    }
    EXPECT_EQ(kopyalar, 12u);
}

// Real drawings through the road: with arc lead-ins every contour (holes
// included) gets its lead-in and every pierce lies in scrap, clear of the
// wall it leads to; and no program writes a straight move onto the position
// it already stands on (drawing points a tenth of a micrometre apart).
TEST(Yol, GirislerVeYerindeHareketler) {
    struct Durum {
        const char* cizim;
        const char* giris_tipi;
        bool girisler;  // check the lead-ins
    };
    const Durum durumlar[] = {
        {"vor__250_Deck_Panel.dxf", "Yay", true},      {"vor__250_Deck_Panel.dxf", "Düz+Yay", true},
        {"cq__1001.dxf", "Yay", true},                 {"cq__1001.dxf", "Düz+Yay", true},
        {"vor__250_Deck_Panel.dxf", "Düz", true},      {"cq__gear.dxf", "Düz", false},
        {"crk__crkbd-Edge.Cuts.dxf", "Düz", false},    {"skd__issue53.dxf", "Düz", true},
        {"skd__issue53.dxf", "Yay", true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.cizim) + " / " + d.giris_tipi);
        const fs::path yol = ornek_klasoru() / d.cizim;
        ASSERT_TRUE(fs::exists(yol)) << yol;
        Dosya_okuma o = dosyayi_oku(yol.string());
        ASSERT_TRUE(o.parcalar && !o.parcalar->empty());
        Is is_;
        is_.ad = "GIRIS";
        is_.ayarlar["giris_tipi"] = d.giris_tipi;
        is_.stoklar = {Stok("S", 3000, 1500)};
        for (const auto& p : *o.parcalar) p->adet = 1;
        is_.parca_ekle(*o.parcalar);
        // Time enough for the first full decoding also in a sanitizer build on a
    // busy machine: a decoding cut by the deadline leaves copies unplaced.
    auto [levhalar, kalan] = Motor(is_).diz(is_.kalanlar(), {}, 4.0);
        ASSERT_FALSE(levhalar.empty());
        is_.levhalar = levhalar;
        int delikler = 0;
        for (const Levha& l : is_.levhalar) {
            const KesimPlani plan = kesim_plani(is_, l);
            const LevhaIzgarasi izgara(is_, l);
            for (const KonturAdimi& a : plan.adimlar) {
                if (!d.girisler || a.isaretleme || !a.kapali) continue;
                delikler += a.delik;
                EXPECT_FALSE(a.giris_uyarisi) << (a.delik ? "hole" : "outer") << " at " << a.yol[0].x << ", " << a.yol[0].y;
                EXPECT_GT(a.giris.size(), 1u);
                EXPECT_TRUE(izgara.serbest_mi(a.delme)) << a.delme.x << ", " << a.delme.y;
                // Clear of its own wall and of every other contour by half
                // the kerf and the drawing tolerance.
                const double pay = delme_payi(levha_ayarlari(is_, &l));
                EXPECT_GT(pay, GIRIS_DUVAR_TOLERANSI);
                const Nokta q = _en_yakin_konum(a.yol, a.delme).nokta;
                EXPECT_GE(std::hypot(q.x - a.delme.x, q.y - a.delme.y), pay)
                    << "pierced on the wall at " << a.delme.x << ", " << a.delme.y;
                EXPECT_TRUE(izgara.delme_serbest_mi(a.delme, pay)) << a.delme.x << ", " << a.delme.y;
            }
            const YerindeSayimi s = yerinde_hareketler(gkod(is_, l));
            EXPECT_GT(s.dogru, 0);
            EXPECT_EQ(s.yerinde, 0);
        }
        if (d.girisler) { EXPECT_GT(delikler, 0); }
    }
}

// A gear of ten teeth (outer radius 9, root 6) about the origin.
std::shared_ptr<Parca> disli() {
    Nokta_listesi d;
    for (int k = 0; k < 10; ++k)
        for (const auto& [aci, r] : {std::pair{-8.0, 6.0}, {-4.0, 9.0}, {4.0, 9.0}, {8.0, 6.0}}) {
            const double t = (36.0 * k + aci) * std::numbers::pi / 180;
            d.push_back({r * std::cos(t), r * std::sin(t)});
        }
    return geometriden_parca("disli", "", d, {});
}

// How often a laser-on path sampled every 0.02 mm comes into a copy's
// material or nearer its contours than yari (copy `kendi` apart), telling the
// first; arcs from the G-code are sampled along their circle.
int komsuya_giren(const LevhaIzgarasi& izgara, int kendi, const std::vector<Nokta>& noktalar, double yari) {
    const auto& K = izgara.konturlar();
    int sayi = 0;
    for (const Nokta q : noktalar)
        for (std::size_t c = 0; c < K.size(); ++c) {
            if (static_cast<int>(c) == kendi) continue;
            double d = uzak(q, _en_yakin_konum(K[c].dis, q).nokta);
            bool malzeme = nokta_icinde_mi(q, K[c].dis);
            for (const Nokta_listesi& h : K[c].delikler) {
                d = std::min(d, uzak(q, _en_yakin_konum(h, q).nokta));
                malzeme = malzeme && !nokta_icinde_mi(q, h);
            }
            if ((malzeme || d < yari) && !sayi++)
                ADD_FAILURE() << "the beam of copy " << kendi << " runs " << (malzeme ? "in" : "beside") << " copy " << c
                              << " (" << d << " mm) at " << q.x << ", " << q.y;
        }
    return sayi;
}

std::vector<Nokta> ornekle(Nokta u, Nokta v) {
    std::vector<Nokta> s;
    const int n = 1 + static_cast<int>(uzak(u, v) / 0.02);
    for (int k = 0; k <= n; ++k) s.push_back({u.x + (v.x - u.x) * k / n, u.y + (v.y - u.y) * k / n});
    return s;
}

// Lead-ins and lead-outs keep half the kerf from every other copy's
// material: gears whose teeth interlock along a row, and squares beside
// them, at gaps 0, 1 and 5 and kerfs 0.2 and 3. A straight lead-in between
// two free end points once ran through the next gear's tooth.
TEST(Yol, GirisVeCikislarKomsuKopyalaraGirmez) {
    for (const double aralik : {0.0, 1.0, 5.0})
        for (const double kerf : {0.2, 3.0})
            for (const char* tip : {"Düz", "Yay"})
            for (const double donme : {18.0, 12.0, 6.0}) {
                SCOPED_TRACE("gap " + std::to_string(aralik) + ", kerf " + std::to_string(kerf) + ", " + tip +
                             ", turned " + std::to_string(donme));
                Is is_;
                is_.ayarlar["kerf"] = kerf;
                is_.ayarlar["giris_tipi"] = tip;
                is_.ayarlar["cikis_uzunluk"] = 2.0;
                is_.stoklar = {Stok("S", 300, 100)};
                is_.parca_ekle({disli(), geometriden_parca("kare", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {})});
                Levha l(0, 300, 100);
                // Each gear turned half a tooth to the last, its teeth in
                // the last one's gaps; a square over each gap between two.
                const double adim = 15.0 + aralik;
                for (int k = 0; k < 6; ++k) {
                    l.parcalar.push_back({0, k % 2 ? donme : 0.0, false, 20 + k * adim, 30});
                    l.parcalar.push_back({1, 0.0, false, 15 + k * adim, 39 + aralik});
                }
                is_.levhalar = {l};
                const KesimPlani plan = kesim_plani(is_, l);
                const LevhaIzgarasi izgara(is_, l);
                int yollar = 0, ici = 0;
                for (const KonturAdimi& a : plan.adimlar) {
                    if (a.isaretleme || !a.kapali) continue;
                    std::vector<const Nokta_listesi*> parcalar{&a.giris};
                    if (!a.cikis_kesilmez) parcalar.push_back(&a.cikis);
                    for (const Nokta_listesi* p : parcalar)
                        for (std::size_t i = 1; i < p->size() && !ici; ++i, ++yollar)
                            ici += komsuya_giren(izgara, a.parca_idx, ornekle((*p)[i - 1], (*p)[i]), kerf / 2 - 1e-6);
                }
                EXPECT_GT(yollar, 0);
            }
}

// With compensation on, nested copies keep the compensated cut's reach
// between them whatever the gap asked: every laser-on piece of the plans
// keeps half the kerf from every other copy's material. Gears interlock
// their teeth; squares sit side by side.
TEST(Yol, TelafiliKesimKomsuyaGirmez) {
    for (const double aralik : {0.0, 1.0, 5.0})
        for (const double kerf : {0.2, 3.0}) {
            SCOPED_TRACE("gap " + std::to_string(aralik) + ", kerf " + std::to_string(kerf));
            Is is_;
            is_.ayarlar["parca_araligi"] = aralik;
            is_.ayarlar["kerf_aktif"] = true;
            is_.ayarlar["kerf"] = kerf;
            is_.ayarlar["kerf_dis"] = kerf / 2;
            is_.ayarlar["kerf_ic"] = kerf / 2;
            is_.stoklar = {Stok("S", 60, 60)};
            auto d = disli();
            auto k = geometriden_parca("kare", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
            d->adet = 4;
            k->adet = 4;
            is_.parca_ekle({d, k});
            auto [levhalar, kalan] = Motor(is_).diz(is_.kalanlar(), {}, 2.0);
            ASSERT_FALSE(levhalar.empty());
            is_.levhalar = levhalar;
            int ici = 0;
            for (const Levha& l : is_.levhalar) {
                const LevhaIzgarasi izgara(is_, l);
                const KesimPlani plan = kesim_plani(is_, l);
                for (const KonturAdimi& a : plan.adimlar)
                    for (const Nokta_listesi& p : a.kesim_parcalari())
                        for (std::size_t i = 1; i < p.size() && !ici; ++i)
                            // Offset arcs are drawn as chords within 0.01 mm.
                            ici += komsuya_giren(izgara, a.parca_idx, ornekle(p[i - 1], p[i]), kerf / 2 - 0.02);
            }
        }
}

// Compensation set on a part's technique page, or outer compensation past
// half the kerf: the nest keeps each copy the reach of its cut from its
// neighbours, the neighbour's as-cut piece included (it stands out past its
// outline by the compensation past half the kerf).
TEST(Yol, TelafiNeredeOlursaKomsuyaGirmez) {
    struct Durum {
        const char* ad;
        Json ayar;
        Json parca_teknik;
        double fazla;  // how far a compensated piece stands out past its outline
    };
    const Durum durumlar[] = {
        {"parça sayfasında 1.5", {{"kerf", 3.0}, {"kerf_aktif", false}}, {{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}},
         0.0},
        {"yarım kerften büyük", {{"kerf", 3.0}, {"kerf_aktif", true}, {"kerf_dis", 2.5}, {"kerf_ic", 2.5}}, Json::object(), 1.0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Is is_;
        is_.ayarlar.update(d.ayar);
        is_.ayarlar["parca_araligi"] = 1.0;
        is_.stoklar = {Stok("S", 80, 80)};
        auto g = disli();
        auto k = geometriden_parca("kare", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
        g->adet = 3;
        k->adet = 6;
        k->teknik = d.parca_teknik;
        g->teknik = d.parca_teknik;
        is_.parca_ekle({g, k});
        auto [levhalar, kalan] = Motor(is_).diz(is_.kalanlar(), {}, 2.0);
        ASSERT_FALSE(levhalar.empty());
        is_.levhalar = levhalar;
        int ici = 0;
        for (const Levha& l : is_.levhalar) {
            const LevhaIzgarasi izgara(is_, l);
            const KesimPlani plan = kesim_plani(is_, l);
            for (const KonturAdimi& a : plan.adimlar)
                for (const Nokta_listesi* p : {&a.yol, &a.giris, &a.cikis})
                    for (std::size_t i = 1; i < p->size() && !ici; ++i) {
                        ici += komsuya_giren(izgara, a.parca_idx, ornekle((*p)[i - 1], (*p)[i]), 1.5 + d.fazla - 0.02);
                        if (ici) ADD_FAILURE() << (p == &a.yol ? "yol" : p == &a.giris ? "giris" : "cikis");
                    }
            EXPECT_FALSE(kesim_kopyaya_giriyor(is_, l, plan));
        }
    }
}

// The least distance between the outer contours of two copies of the
// sheet (they are apart): at a corner of one.
double kopya_arasi(const LevhaIzgarasi& izgara, std::size_t a, std::size_t b) {
    const auto& K = izgara.konturlar();
    double d = std::numeric_limits<double>::infinity();
    for (const auto& [u, v] : {std::pair{a, b}, std::pair{b, a}})
        for (const Nokta& q : K[u].dis) d = std::min(d, uzak(q, _en_yakin_konum(K[v].dis, q).nokta));
    return d;
}

// Each copy keeps the reach of its own compensation from its neighbours,
// wherever the compensation is set (a part's technique page, a sheet's
// technique, one copy), by the automatic nest and into a sheet: nested
// squares of a compensated part keep its reach
// (2 + 0.5 mm at kerf 2) from every neighbour, as-cut piece included, and
// no cut runs into another copy; squares of an uncompensated part keep the
// part gap among themselves, not the compensated one's reach.
TEST(Yol, HerKopyaKendiTelafisininErimini) {
    struct Durum {
        const char* ad;
        bool levha_teknik;  // compensation on the sheet's technique, q's page off
        bool kopya;         // compensation on one copy of p
        bool otomatik;      // the automatic nest on new sheets, else into the sheet
    };
    const Json telafi = {{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}};
    const Durum durumlar[] = {{"parça sayfasında", false, false, false}, {"parça sayfasında, otomatik", false, false, true},
                              {"levha tekniğinde", true, false, false}, {"tek kopyada", false, true, false}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Is is_;
        is_.ayarlar["kerf"] = 2.0;
        is_.ayarlar["kerf_aktif"] = false;
        is_.ayarlar["parca_araligi"] = 1.0;
        is_.stoklar = {Stok("S", 120, 80)};
        auto p = geometriden_parca("p", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
        auto q = geometriden_parca("q", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
        p->adet = 6;
        q->adet = 12;
        if (d.levha_teknik) q->teknik = Json{{"kerf_aktif", false}};
        else if (!d.kopya) p->teknik = telafi;
        is_.parca_ekle({p, q});
        Levha l(0, 120, 80);
        if (d.levha_teknik) l.teknik = telafi;
        if (d.kopya) {
            l.parcalar.push_back({0, 0.0, false, 40, 30});
            l.telafi[0] = telafi;
        }
        is_.levhalar = {l};
        Motor m(is_);
        if (d.otomatik) {
            auto [levhalar, kalan] = m.diz(is_.kalanlar(), {}, 1.0);
            ASSERT_EQ(levhalar.size(), 1u);
            is_.levhalar = levhalar;
        } else {
            m.bolge_diz(is_.levhalar[0], {{0, d.kopya ? 5 : 6}, {1, 12}}, {0, 0, 120, 80}, 1.0);
        }
        const Levha& son = is_.levhalar[0];
        ASSERT_EQ(son.parcalar.size(), 18u);
        const LevhaIzgarasi izgara(is_, son);
        const KesimPlani plan = kesim_plani(is_, son);
        EXPECT_FALSE(kesim_kopyaya_giriyor(is_, son, plan));
        int ici = 0;
        for (const KonturAdimi& a : plan.adimlar)
            for (const Nokta_listesi& yol : a.kesim_parcalari())
                for (std::size_t i = 1; i < yol.size() && !ici; ++i)
                    ici += komsuya_giren(izgara, a.parca_idx, ornekle(yol[i - 1], yol[i]), 1.0 - 0.02);
        double pp = 1e9, pq = 1e9, qq = 1e9;
        for (std::size_t i = 0; i < son.parcalar.size(); ++i)
            for (std::size_t j = i + 1; j < son.parcalar.size(); ++j) {
                const int ti = son.parcalar[i].tur, tj = son.parcalar[j].tur;
                double& en = ti == 0 && tj == 0 ? pp : ti == 1 && tj == 1 ? qq : pq;
                en = std::min(en, kopya_arasi(izgara, i, j));
            }
        // p's beam reaches 2.5 mm past its outline: kept from every neighbour.
        EXPECT_GE(pq, 2.5 - 1e-6);
        EXPECT_GE(pp, 2.5 - 1e-6);
        // q's copies stand side by side at the part gap, nearer than p's reach.
        EXPECT_GE(qq, 1.0 - 1e-6);
        EXPECT_LT(qq, 2.5);
    }
}

// At an edge margin of 0 a compensated copy stands its path's reach off the
// plate's edge, so that the path it is cut on stays on the plate, whether
// the compensation comes from the job, the part's page or the sheet's
// technique, by the automatic nest or into a sheet; uncompensated copies
// still stand on the edge.
TEST(Yol, KenarPayiSifirdaTelafiliYolLevhada) {
    const Json telafi = {{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}};
    struct Durum {
        const char* ad;
        int nereden;  // 0 none, 1 the job, 2 the part's page, 3 the sheet's technique
        bool otomatik;
    };
    const Durum durumlar[] = {{"telafisiz", 0, true}, {"işte", 1, true}, {"işte, levhaya", 1, false},
                              {"parça sayfasında", 2, true}, {"levha tekniğinde", 3, false}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Is is_;
        is_.ayarlar["kerf"] = 0.2;
        is_.ayarlar["kenar_payi"] = 0.0;
        is_.ayarlar["parca_araligi"] = 1.0;
        if (d.nereden == 1)
            for (const auto& [k, v] : telafi.items()) is_.ayarlar[k] = v;
        is_.stoklar = {Stok("S", 65, 65)};
        auto p = geometriden_parca("p", "", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {});
        p->adet = 9;
        if (d.nereden == 2) p->teknik = telafi;
        is_.parca_ekle({p});
        Levha l(0, 65, 65);
        if (d.nereden == 3) l.teknik = telafi;
        is_.levhalar = {l};
        Motor m(is_);
        if (d.otomatik) {
            auto [levhalar, kalan] = m.diz(is_.kalanlar(), {}, 0.5);
            ASSERT_FALSE(levhalar.empty());
            is_.levhalar = levhalar;
        } else {
            m.bolge_diz(is_.levhalar[0], {{0, 9}}, {0, 0, 65, 65}, 0.5);
        }
        const Levha& son = is_.levhalar[0];
        ASSERT_FALSE(son.parcalar.empty());
        const LevhaIzgarasi izgara(is_, son);
        double en_yakin = 1e9, disarida = 0.0;
        for (const KopyaKutusu& k : izgara.kutular())
            en_yakin = std::min({en_yakin, k[0], k[1], 65 - k[2], 65 - k[3]});
        const KesimPlani plan = kesim_plani(is_, son);
        for (const KonturAdimi& a : plan.adimlar)
            for (const Nokta_listesi& yol : a.kesim_parcalari()) disarida += izgara.levha_disi_mm(yol, 0.01);
        EXPECT_EQ(disarida, 0.0);
        EXPECT_FALSE(kesim_denetimi(is_, son, plan).levha_disinda);
        if (d.nereden == 0) EXPECT_LT(en_yakin, 1e-6);
        else EXPECT_GE(en_yakin, 1.5 - 1e-6);
    }
}

// A job whose kerf or compensation is stored as an infinity or as a finite
// number past any sheet (in the job's settings, a sheet's technique or a
// part's page) opens and goes through every output and a new nest within a
// memory limit, instead of growing its shapes past every sheet: the check
// of its layout, the plan, the program, the package, both DXFs, the picture.
TEST(Yol, DevKerfVeTelafiHerCiktidaSinirli) {
    fk::GeciciKlasor klasor;
    const std::string parca = R"({"ad": "k", "adet": 4, "geo": {"dis": [[0, 0], [40, 0], [40, 30], [0, 30]], )"
                              R"("delikler": [[[10, 10], [20, 10], [20, 20], [10, 20]]]}})";
    const auto is_metni = [&](const std::string& ayarlar, const std::string& levha_teknik, const std::string& parca_teknik) {
        std::string p = parca;
        if (!parca_teknik.empty()) p.insert(p.size() - 1, R"(, "teknik": )" + parca_teknik);
        return R"({"ayarlar": )" + ayarlar + R"(, "stoklar": [{"ad": "S", "g": 300, "y": 200}], "parcalar": [)" + p +
               R"(], "levhalar": [{"stok": 0, "g": 300, "y": 200, "teknik": )" + levha_teknik +
               R"(, "iskelet": [[0, 100, 300, 100]], "parcalar": [[0, 0, false, 10, 10], [0, 0, false, 60, 10]]}]})";
    };
    const std::string telafi = R"("kerf_aktif": true, "kerf_dis": 1e10, "kerf_ic": 1e10)";
    const std::string tablo[][3] = {
        {R"({"kerf_ic": Infinity, "kerf_aktif": true})", "{}", ""},
        {R"({"kerf": -Infinity, "kerf_dis": Infinity, "kerf_aktif": true})", "{}", ""},
        {R"({"kerf": 1e10, "kerf_aktif": true})", "{}", ""},
        {"{" + telafi + "}", "{}", ""},
        {R"({"kerf": 1e300, "kerf_aktif": false})", "{}", ""},
        {"{}", "{" + telafi + "}", ""},
        {"{}", R"({"kerf": 1e10})", ""},
        {"{}", "{}", "{" + telafi + "}"},
    };
    int n = 0;
    for (const auto& [ayarlar, levha_teknik, parca_teknik] : tablo) {
        SCOPED_TRACE(ayarlar + " / " + levha_teknik + " / " + parca_teknik);
        const std::string yol = klasor.yaz("dev" + std::to_string(n++) + ".nest", is_metni(ayarlar, levha_teknik, parca_teknik));
        const auto hepsi = [&] {
            auto [is_, eksik] = Is::ac(yol);
            const Levha l = is_.levhalar.at(0);
            Motor m(is_);
            (void)m.cakisanlar(l);
            const KesimPlani plan = kesim_plani(is_, l);
            (void)kesim_denetimi(is_, l, plan);
            (void)gkod(is_, l);
            (void)paket_olustur(is_, l);
            geometri_dxf(is_, l, klasor / "g.dxf", true);
            kesim_yolu_dxf(is_, l, klasor / "y.dxf", true);
            levha_png(is_, l, klasor / "l.png");
            is_.levhalar.clear();
            (void)m.diz(is_.kalanlar(), {}, 0.2);
        };
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // The sanitizers reserve more address space than any limit allows.
        ASSERT_NO_THROW(hepsi());
#else
        const pid_t c = ::fork();
        ASSERT_GE(c, 0);
        if (c == 0) {
            const rlimit r{2ull << 30, 2ull << 30};
            ::setrlimit(RLIMIT_AS, &r);
            int rc = 0;
            try {
                hepsi();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                rc = 3;
            }
            std::_Exit(rc);
        }
        int durum = 0;
        ASSERT_EQ(::waitpid(c, &durum, 0), c);
        EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << "status " << durum;
#endif
    }
}

}  // namespace
}  // namespace velmorak
