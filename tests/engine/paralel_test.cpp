// The island search in worker processes: a parallel run against one
// island, a worker killed in the middle of a run, one pool for the
// program with no worker left behind, the first complete layout, and a
// run's pairs on the islands.
// The test program is its own worker: main() hands a worker start over first.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/hizlandirici.h"
#include "engine/nest_motor.h"
#include "engine/paralel.h"

namespace velmorak {
namespace {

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

// The search score of a result, worked out again from its sheets.
AramaPuani arama_puani(Motor& m, const DizSonucu& s) {
    std::vector<SheetCifti> c;
    for (const Levha& l : s.levhalar) c.emplace_back(l, m._plaka_kur(l));
    return Motor::_puan(c, s.yerlesmeyen);
}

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

// The islands against one island on the same number of trials, so that
// neither side gains from a faster machine: the parallel search keeps the
// single-island line among its islands and is never worse than it.
TEST_F(Paralel, AdalarTekAdadanKotuDegil) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    ASSERT_TRUE(paralel::kullanilabilir());
    constexpr int DENEME = 40;
    auto is = ornek_is();
    Motor m(is);
    m._deneme_siniri = DENEME;
    ASSERT_TRUE(m._paralel_uygun(KOPYALAR, 60.0));
    const DizSonucu p = paralel::ara(m, KOPYALAR, {}, 60.0, nullptr, {});
    dogrula(m, p);
    EXPECT_TRUE(m.paralel_bilgi && m.paralel_bilgi->find("3 çekirdek") == 0) << m.paralel_bilgi.value_or("");

    auto is_tek = ornek_is();
    is_tek->ayarlar["paralel_arama"] = false;
    Motor t(is_tek);
    t._deneme_siniri = DENEME;
    ASSERT_FALSE(t._paralel_uygun(KOPYALAR, 60.0));
    const DizSonucu s = t._ara(KOPYALAR, {}, 60.0, nullptr);
    EXPECT_EQ(t.son_deneme, DENEME);
    EXPECT_LE(arama_puani(m, p), arama_puani(t, s));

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

TEST_F(Paralel, OldurulenIsciyeRagmenBiterVeIsciKalmaz) {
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
        EXPECT_TRUE(m->paralel_bilgi.has_value());
    });
    t.join();
    dogrula(*m, s);
    EXPECT_EQ(kimlikler.size(), 2u);  // the killed one is gone from the pool, and collected
    EXPECT_EQ(zombiler(), 0);
    paralel::kapat();
    EXPECT_FALSE(std::any_of(kimlikler.begin(), kimlikler.end(), calisiyor));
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

// A run's pairs go to the islands with the job: the workers place the pair
// type, and opened the layout holds every copy without an overlap.
TEST_F(Paralel, AdalarCiftleriYerlestirir) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    Motor m(ornek_is());
    // Two plates side by side, the part gap (5 mm) between them.
    m.turler->append(std::make_shared<SanalTur>(SanalTur{"çift", {{0, 0}, {205, 0}, {205, 50}, {0, 50}}, {}, {},
                                                         {0, 90}, 10000, 205, 50, 3, false, true, false,
                                                         {{0, 0, 0, 0}, {0, 0, 105, 0}}}));
    const int P = 3;
    const Kalanlar k{{P, 3}, {1, 6}, {2, 6}};
    m._deneme_siniri = 12;
    ASSERT_TRUE(m._paralel_uygun(k, 60.0));
    const DizSonucu s = paralel::ara(m, k, {}, 60.0, nullptr, {});
    EXPECT_TRUE(m.paralel_bilgi.has_value());
    int ciftler = 0;
    for (const Levha& l : s.levhalar) {
        EXPECT_TRUE(m.cakisanlar(l).empty());
        ciftler += static_cast<int>(std::count_if(l.parcalar.begin(), l.parcalar.end(),
                                                  [&](const Yerlesim& y) { return y.tur == P; }));
    }
    EXPECT_EQ(ciftler, 3);
    dogrula(m, m._bloklari_ac(s.levhalar, s.yerlesmeyen));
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
