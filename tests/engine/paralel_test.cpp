// The island search in worker processes: the rounds, seeds, migrants and
// kept list of the coordinator, a worker killed in the first round and in
// a later one, one pool for the program with no worker left behind, the
// first complete layout, and a run with pairs kept in its own process.
// The test program is its own worker: main() hands a worker start over first.
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>

#include "engine/hizlandirici.h"
#include "engine/nest_motor.h"
#include "engine/disli_sekli.h"
#include "engine/paralel.h"

namespace velmorak {

// The engine's log lines, kept here (the engine logs through this when the
// program has it).
std::ostringstream& gunluk_metni() {
    static std::ostringstream o;
    return o;
}

spdlog::logger& log(std::string_view) {
    static spdlog::logger l("daxtero", std::make_shared<spdlog::sinks::ostream_sink_mt>(gunluk_metni()));
    return l;
}

namespace {

std::string gunluk() {
    log({}).flush();
    return gunluk_metni().str();
}

std::shared_ptr<Parca> parca(const std::string& ad, Nokta_listesi dis) {
    return std::make_shared<Parca>(ad, "", std::move(dis), std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

std::shared_ptr<Is> ornek_is() {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("plaka", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}),
                    parca("L", {{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 60}, {0, 60}}),
                    parca("ucgen", {{0, 0}, {90, 0}, {0, 50}})});
    is->stoklar = {Stok("S", 400, 300)};
    return is;
}

const Kalanlar KOPYALAR{{0, 6}, {1, 6}, {2, 6}};

// Overlap-free (the engine's own check) and every copy accounted for.
void dogrula(Motor& m, const DizSonucu& s) {
    std::size_t n = s.yerlesmeyen.size();
    for (const Levha& l : s.levhalar) {
        n += l.parcalar.size();
        EXPECT_TRUE(m.cakisanlar(l).empty());
    }
    EXPECT_EQ(n, 18u);
}

// Running, neither ended nor a zombie.
bool calisiyor(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string satir;
    if (!std::getline(f, satir)) return false;
    const auto k = satir.rfind(')');
    return k != std::string::npos && k + 2 < satir.size() && satir[k + 2] != 'Z';
}

class Paralel : public ::testing::Test {
protected:
    void SetUp() override { paralel::ayarla("isci_sayisi", 3); }
    void TearDown() override {
        paralel::kapat();
        paralel::ayarla("isci_sayisi", 0);
    }
};

// Zombie children of this process.
int zombiler() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream f(e.path() / "stat");
        std::string satir;
        if (!std::getline(f, satir)) continue;
        const auto k = satir.rfind(')');
        if (k == std::string::npos) continue;
        std::istringstream a(satir.substr(k + 2));
        char durum = 0;
        int ebeveyn = 0;
        a >> durum >> ebeveyn;
        if (durum == 'Z' && ebeveyn == ::getpid()) ++n;
    }
    return n;
}

EnIyiKayit kayit(double puan, std::vector<int> sira) {
    EnIyiKayit k;
    k.puan = {0, puan, 1, 0, 0};
    k.gen.assign(sira.size(), std::nullopt);
    k.sira = std::move(sira);
    k.kisit_no = 0;
    return k;
}

TEST(ParalelKurallar, TurlarTohumlarGocmenlerVeTutulanlar) {
    for (const auto& [sure, tur] : std::vector<std::pair<double, int>>{
             {1.5, 1}, {5.9, 1}, {6, 2}, {8.99, 2}, {9, 3}, {12, 4}, {600, 4}})
        EXPECT_EQ(paralel::tur_sayisi(sure), tur) << sure;
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(paralel::ada_tohumu(0, t), 7u + 31u * static_cast<unsigned>(t));
        EXPECT_EQ(paralel::ada_tohumu(3, t), 7u + 3027u + 31u * static_cast<unsigned>(t));
    }

    // Six kept records, eight islands: the best, then runners-up 1 to 5 in turn.
    std::vector<EnIyiKayit> genel;
    for (int i = 0; i < 6; ++i) genel.push_back(kayit(i, {i}));
    const int beklenen[8] = {1, 2, 3, 4, 5, 1, 2, 3};
    for (int ada = 0; ada < 8; ++ada) {
        const std::vector<Gocmen> g = paralel::tur_gocmenleri(genel, ada);
        ASSERT_EQ(g.size(), 2u);
        EXPECT_EQ(g[0].sira, std::vector<int>{0});
        EXPECT_EQ(g[1].sira, std::vector<int>{beklenen[ada]}) << ada;
    }
    EXPECT_EQ(paralel::tur_gocmenleri({genel[0]}, 5).size(), 1u);

    // Kept list: max(6, 2n); one record per order, genes and plan, the
    // lower score first, the kept one (then the lower island) among equals.
    std::vector<EnIyiKayit> cok;
    for (int i = 0; i < 40; ++i) cok.push_back(kayit(40 - i, {i}));
    for (const auto& [n, boy] : std::vector<std::pair<int, std::size_t>>{{2, 6}, {3, 6}, {4, 8}, {15, 30}})
        EXPECT_EQ(paralel::kayitlari_birlestir({}, cok, n).size(), boy) << n;
    std::vector<EnIyiKayit> eski{kayit(5, {9})};
    eski[0].levhalar.emplace_back(0, 1.0, 1.0);
    const std::vector<EnIyiKayit> b =
        paralel::kayitlari_birlestir(eski, {kayit(5, {9}), kayit(3, {1, 2}), kayit(4, {1, 2}), kayit(5, {7})}, 2);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].sira, (std::vector<int>{1, 2}));
    EXPECT_EQ(b[0].puan[1], 3);
    EXPECT_EQ(b[1].sira, std::vector<int>{9});
    EXPECT_EQ(b[1].levhalar.size(), 1u);  // the kept one
    EXPECT_EQ(b[2].sira, std::vector<int>{7});
}

// Every worker runs an island in every round: 60 s give four rounds, and
// with a bound of trials per island the search makes exactly rounds x
// islands x bound trials (no island runs the whole time on its own).
TEST_F(Paralel, HerTurdaHerIsciBirAda) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    ASSERT_TRUE(paralel::kullanilabilir());
    constexpr int DENEME = 6;
    Motor m(ornek_is());
    m._deneme_siniri = DENEME;
    ASSERT_TRUE(m._paralel_uygun(KOPYALAR, 60.0));
    const DizSonucu p = paralel::ara(m, KOPYALAR, {}, 60.0, nullptr, {});
    dogrula(m, p);
    EXPECT_EQ(m.son_deneme, 4 * 3 * DENEME);
    EXPECT_TRUE(m.paralel_bilgi && m.paralel_bilgi->find("3 çekirdek, 72 kesin deneme") == 0)
        << m.paralel_bilgi.value_or("");

    // A second search while one holds the runner is refused at once.
    std::atomic<bool> basladi{false};
    std::thread birinci([&] {
        Motor b(ornek_is());
        paralel::ara(b, KOPYALAR, {}, 2.0, [&](int, const std::vector<Levha>&, const std::vector<int>&) { basladi = true; },
                     {});
    });
    for (int i = 0; i < 200 && !basladi; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Motor ikinci(ornek_is());
    EXPECT_THROW(paralel::ara(ikinci, KOPYALAR, {}, 2.0, nullptr, {}), ParalelHata);
    birinci.join();
}

// A worker killed in the first round: nothing kept, so the parallel search
// fails and the engine searches as one island; no worker is left behind.
TEST_F(Paralel, IlkTurdaOlenIsciTekAdayaDuser) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    std::vector<int> kimlikler;
    DizSonucu s;
    std::unique_ptr<Motor> m;
    std::thread t([&] {
        m = std::make_unique<Motor>(ornek_is());
        std::atomic<bool> olduruldu{false};
        s = m->_ara(KOPYALAR, {}, 3.0, [&](int, const std::vector<Levha>&, const std::vector<int>&) {
            if (olduruldu.exchange(true)) return;
            // First progress: one worker dies in the middle of the round.
            const std::vector<int> k = paralel::isci_kimlikleri();
            if (!k.empty()) ::kill(k.back(), SIGKILL);
        });
        kimlikler = paralel::isci_kimlikleri();
    });
    t.join();
    dogrula(*m, s);
    EXPECT_FALSE(m->paralel_bilgi.has_value());
    EXPECT_NE(gunluk().find("Paralel arama kullanılamadı: işçi hatası: işçi süreci bitti"), std::string::npos)
        << gunluk();
    EXPECT_EQ(kimlikler.size(), 2u);  // the killed one is gone from the pool, and collected
    EXPECT_EQ(zombiler(), 0);
    paralel::kapat();
    EXPECT_FALSE(std::any_of(kimlikler.begin(), kimlikler.end(), calisiyor));
    EXPECT_EQ(zombiler(), 0);
}

// A worker killed in a later round: the search ends with the kept best of
// the rounds before and says so in the log; only collected rounds' trials
// count.
TEST_F(Paralel, SonrakiTurdaOlenIsciOncekiEnIyiyleBiter) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    constexpr int DENEME = 6;
    Motor m(ornek_is());
    m._deneme_siniri = DENEME;
    std::atomic<bool> olduruldu{false};
    const DizSonucu s = paralel::ara(
        m, KOPYALAR, {}, 60.0,
        [&](int n, const std::vector<Levha>&, const std::vector<int>&) {
            // Past the first round's trials: a report of the second round.
            if (n <= 3 * DENEME || olduruldu.exchange(true)) return;
            const std::vector<int> k = paralel::isci_kimlikleri();
            if (!k.empty()) ::kill(k.back(), SIGKILL);
        },
        {});
    dogrula(m, s);
    ASSERT_TRUE(olduruldu);
    EXPECT_NE(gunluk().find("Paralel tur hatası (önceki en iyi kullanılıyor): "), std::string::npos) << gunluk();
    ASSERT_TRUE(m.son_deneme.has_value());
    EXPECT_GE(*m.son_deneme, 3 * DENEME);
    EXPECT_LT(*m.son_deneme, 4 * 3 * DENEME);
    EXPECT_EQ(*m.son_deneme % (3 * DENEME), 0);
    EXPECT_TRUE(m.paralel_bilgi.has_value());
    EXPECT_EQ(zombiler(), 0);
}

// A sheet nested again is searched as a nest of its copies in that time is,
// with an island for every five copies: the engine's run in the re-nest of
// a sheet of four copies searches in this process and starts no worker; one
// of 21 at 2 s too, as a nest of 21 copies at 2 s does, its compaction's
// share leaving its search too short for workers (the run took 4 islands
// in workers); one of 30 at 6 s takes 6 islands (with one for every ten
// copies, 3), and one of 60 takes 12, in workers.
TEST_F(Paralel, YenidenDizimIscileriLevhaninKopyalarinaGore) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    auto is = ornek_is();
    is->stoklar = {Stok("S", 1000, 600)};
    Motor m(is);
    struct Durum {
        int kopya;
        double sure;
        int ada;
    };
    for (const Durum& d : {Durum{4, 2.0, 0}, Durum{21, 2.0, 0}, Durum{30, 6.0, 6}, Durum{60, 6.0, 12}}) {
        SCOPED_TRACE(std::to_string(d.kopya) + " copies, " + std::to_string(d.sure) + " s");
        paralel::kapat();
        Levha l(0, 1000, 600);
        for (int k = 0; k < d.kopya; ++k)
            l.parcalar.push_back(Yerlesim{d.kopya == 4 ? 0 : k % 3, 0, false, 20.0 + 160 * (k % 6), 20.0 + 58 * (k / 6)});
        (void)m.levhayi_yeniden_diz(l, d.sure);
        ASSERT_TRUE(m.son_yeniden_dizim);
        EXPECT_GT(m.son_yeniden_dizim->kosu_sn, 0.0);
        EXPECT_EQ(m.son_yeniden_dizim->kosu_adasi, d.ada);
        EXPECT_EQ(paralel::isci_kimlikleri().size(), d.ada > 0 ? 3u : 0u);
    }
    EXPECT_EQ(zombiler(), 0);
}

// One pool for the program: warmed before the first search, kept by its own
// thread while the searches come from threads that end (as the nesting
// window's runs do), and every worker collected when it goes.
TEST_F(Paralel, HavuzProgramBoyuncaYasar) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    paralel::kapat();
    paralel::isit();
    std::vector<int> hazir;
    for (int i = 0; i < 3000 && hazir.size() < 3; ++i) {
        hazir = paralel::isci_kimlikleri();
        if (hazir.size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(hazir.size(), 3u);
    for (int kosu = 0; kosu < 2; ++kosu) {
        std::thread t([] {
            Motor m(ornek_is());
            dogrula(m, m._ara(KOPYALAR, {}, 1.5, nullptr));
            EXPECT_TRUE(m.paralel_bilgi.has_value());
        });
        t.join();
        EXPECT_EQ(paralel::isci_kimlikleri(), hazir) << "run " << kosu;
        EXPECT_TRUE(std::all_of(hazir.begin(), hazir.end(), calisiyor)) << "run " << kosu;
    }
    EXPECT_EQ(zombiler(), 0);
    paralel::kapat();
    EXPECT_TRUE(paralel::isci_kimlikleri().empty());
    EXPECT_FALSE(std::any_of(hazir.begin(), hazir.end(), calisiyor));
    EXPECT_EQ(zombiler(), 0);
}

// A run whose deadline has passed before its search starts still ends with
// a complete layout, in one process and with the islands.
TEST_F(Paralel, IlkTamYerlesimSureyiAsar) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    for (const bool paralel_arama : {false, true}) {
        auto is = ornek_is();
        is->ayarlar["paralel_arama"] = paralel_arama;
        Motor m(is);
        m.secenek_ayarla(Json{{"desen", "Kapalı"}});
        ASSERT_EQ(m._paralel_uygun(KOPYALAR, 10.0), paralel_arama);
        m._son_an = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - 1.0;
        const DizSonucu s = m.diz(KOPYALAR, {}, 10.0);
        dogrula(m, s);
        EXPECT_TRUE(s.yerlesmeyen.empty()) << (paralel_arama ? "islands" : "one island");
        EXPECT_EQ(m.paralel_bilgi.has_value(), paralel_arama);
    }
}

// A square at priority 1 and twelve gear types at priority 5, with the
// deadline passed before the run: the gears' level gets its own first
// complete layout as the square's does, and every gear is placed (all of
// them fit on one sheet), in one process and with the islands, onto the
// first level's sheet and onto new sheets.
TEST_F(Paralel, HerSeviyeIlkTamYerlesiminiAlir) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("kare", {{0, 0}, {50, 0}, {50, 50}, {0, 50}})});
    for (int i = 0; i < 12; ++i)
        is->parca_ekle({parca("disli " + std::to_string(i), disli(12 + i, 92.0 + 5 * i, 100.0 + 5 * i))});
    for (std::size_t i = 0; i < is->parcalar.size(); ++i) is->parcalar[i]->oncelik = i == 0 ? 1 : 5;
    is->stoklar = {Stok("S", 3000, 1500)};
    Kalanlar k{{0, 1}};
    for (int t = 1; t <= 12; ++t) k[t] = 4;
    for (const bool paralel_arama : {false, true})
        for (const char* dusuk : {"Yerleştirmeyi dene", "Yeni plaka"}) {
            SCOPED_TRACE(std::string(paralel_arama ? "islands, " : "one island, ") + dusuk);
            is->ayarlar["paralel_arama"] = paralel_arama;
            Motor m(is);
            m.secenek_ayarla(Json{{"desen", "Kapalı"}, {"oncelik_kullan", true}, {"dusuk_oncelik", dusuk}});
            m._son_an = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - 1.0;
            const DizSonucu s = m.diz(k, {}, 10.0);
            std::size_t konan = 0;
            for (const Levha& l : s.levhalar) {
                konan += l.parcalar.size() * static_cast<std::size_t>(std::max(1, l.adet));
                EXPECT_TRUE(m.cakisanlar(l).empty());
            }
            EXPECT_EQ(konan, 49u);
            EXPECT_TRUE(s.yerlesmeyen.empty());
            EXPECT_EQ(m.paralel_bilgi.has_value(), paralel_arama);
        }
}

// The islands' workers keep each type's own share of the gap, though their
// job holds no part technique: squares whose page compensates (a reach of
// 2.5 mm at kerf 2) keep it from every neighbour, the uncompensated squares
// only the part gap among themselves.
TEST_F(Paralel, AdalarTurunKendiAraliginiTutar) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    auto is = std::make_shared<Is>();
    // A corner cut off: no rectangle, too full to pair.
    const Nokta_listesi kare{{0, 0}, {10, 0}, {10, 7}, {7, 10}, {0, 10}};
    is->parca_ekle({parca("p", kare), parca("q", kare)});
    is->parcalar[0]->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 1.5}, {"kerf_ic", 1.5}};
    is->ayarlar.update({{"kerf", 2.0}, {"kerf_aktif", false}, {"parca_araligi", 1.0}, {"paralel_arama", true}});
    is->stoklar = {Stok("S", 120, 80)};
    Motor m(is);
    m.secenek_ayarla(Json{{"desen", "Kapalı"}});
    const Kalanlar k{{0, 8}, {1, 16}};
    ASSERT_TRUE(m._paralel_uygun(k, 10.0));
    m._son_an = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - 1.0;
    const DizSonucu s = m.diz(k, {}, 10.0);
    ASSERT_TRUE(m.paralel_bilgi.has_value());
    EXPECT_TRUE(s.yerlesmeyen.empty());
    // Two outlines apart are nearest at a corner of one.
    const auto arasi = [&](const Yerlesim& u, const Yerlesim& v) {
        const Nokta_listesi a = donustur(kare, u.aci, u.x, u.y, u.ayna), b = donustur(kare, v.aci, v.x, v.y, v.ayna);
        double d = 1e9;
        for (const auto& [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}})
            for (const Nokta& q : *x)
                for (std::size_t k = 0; k < y->size(); ++k) {
                    const Nokta e0 = (*y)[k], e1 = (*y)[(k + 1) % y->size()];
                    const double ex = e1.x - e0.x, ey = e1.y - e0.y;
                    const double t = std::clamp(((q.x - e0.x) * ex + (q.y - e0.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
                    d = std::min(d, std::hypot(q.x - e0.x - t * ex, q.y - e0.y - t * ey));
                }
        return d;
    };
    double pp = 1e9, pq = 1e9, qq = 1e9;
    for (const Levha& l : s.levhalar)
        for (std::size_t i = 0; i < l.parcalar.size(); ++i)
            for (std::size_t j = i + 1; j < l.parcalar.size(); ++j) {
                const int ti = l.parcalar[i].tur, tj = l.parcalar[j].tur;
                double& en = ti == 0 && tj == 0 ? pp : ti == 1 && tj == 1 ? qq : pq;
                en = std::min(en, arasi(l.parcalar[i], l.parcalar[j]));
            }
    EXPECT_GE(pp, 2.5 - 1e-6);
    EXPECT_GE(pq, 2.5 - 1e-6);
    EXPECT_GE(qq, 1.0 - 1e-6);
    EXPECT_LT(qq, 2.5);
}

// Pairs and blocks of a run are not carried to the workers: a run that
// holds them searches as one island, even with many copies and a long time.
TEST_F(Paralel, CiftliKosuTekAdada) {
    Motor m(ornek_is());
    const Kalanlar k{{0, 60}, {1, 60}, {2, 60}};
    ASSERT_TRUE(paralel::kullanilabilir());
    EXPECT_TRUE(m._paralel_uygun(k, 600.0));
    m.turler->append(std::make_shared<SanalTur>(SanalTur{"çift", {{0, 0}, {205, 0}, {205, 50}, {0, 50}}, {}, {},
                                                         {0, 90}, 10000, 205, 50, 3, false, true, false,
                                                         {{0, 0, 0, 0}, {0, 0, 105, 0}}}));
    EXPECT_FALSE(m._paralel_uygun(k, 600.0));
    EXPECT_FALSE(m._paralel_uygun(Kalanlar{{0, 60}, {3, 10}}, 600.0));
    m.yenile();
    EXPECT_TRUE(m._paralel_uygun(k, 600.0));
}

TEST(ParalelGiris, IsciArgumaniOlmadanCalismaz) {
    char a0[] = "x";
    char a1[] = "--baska";
    char* argv[] = {a0, a1, nullptr};
    EXPECT_FALSE(paralel::isci_girisi(2, argv).has_value());
    EXPECT_FALSE(paralel::isci_girisi(1, argv).has_value());
}

TEST(Hizlandirici, IsciSayisiVeIslemciBirimi) {
    const int n = hizlandirici::mantiksal_islemci();
    ASSERT_GE(n, 1);
    EXPECT_EQ(hizlandirici::isci_sayisi(Json()), std::max(1, n - 1));
    EXPECT_EQ(hizlandirici::isci_sayisi(0), std::max(1, n - 1));
    EXPECT_EQ(hizlandirici::isci_sayisi(-3), std::max(1, n - 1));
    EXPECT_EQ(hizlandirici::isci_sayisi("abc"), std::max(1, n - 1));
    EXPECT_EQ(hizlandirici::isci_sayisi("4.5"), std::max(1, n - 1));
    EXPECT_EQ(hizlandirici::isci_sayisi(1.9), 1);
    EXPECT_EQ(hizlandirici::isci_sayisi(" 1 "), 1);
    EXPECT_EQ(hizlandirici::isci_sayisi(100000), n);
    const hizlandirici::Arka a = hizlandirici::sec("CPU");
    EXPECT_EQ(a.tur, "cpu");
    EXPECT_FALSE(a.gpu());
    EXPECT_EQ(a.ad, "CPU: " + std::to_string(n) + " çekirdek");
    const hizlandirici::Arka o = hizlandirici::sec("Otomatik");
    EXPECT_EQ(o.tur, "cpu");  // no graphics back end here
    ASSERT_EQ(o.notlar.size(), 2u);
    EXPECT_NE(o.notlar[0].find("CUDA"), std::string::npos);
    EXPECT_EQ(hizlandirici::bilgi().rfind(o.ad, 0), 0u);
}

}  // namespace
}  // namespace velmorak

int main(int argc, char** argv) {
    if (const auto kod = velmorak::paralel::isci_girisi(argc, argv)) return *kod;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
