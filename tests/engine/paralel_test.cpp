// The island search in worker processes: a parallel run against one
// island, a worker killed in the middle of a run, and no worker left behind.
// The test program is its own worker: main() hands a worker start over first.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <fstream>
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

TEST_F(Paralel, AdalarTekAdadanKotuDegil) {
    if (hizlandirici::mantiksal_islemci() < 3) GTEST_SKIP() << "fewer than three processors";
    ASSERT_TRUE(paralel::kullanilabilir());
    auto is = ornek_is();
    Motor m(is);
    ASSERT_TRUE(m._paralel_uygun(KOPYALAR, 2.0));
    const DizSonucu p = paralel::ara(m, KOPYALAR, {}, 2.0, nullptr, {});
    dogrula(m, p);
    EXPECT_TRUE(m.paralel_bilgi && m.paralel_bilgi->find("3 çekirdek") == 0) << m.paralel_bilgi.value_or("");

    auto is_tek = ornek_is();
    is_tek->ayarlar["paralel_arama"] = false;
    Motor t(is_tek);
    ASSERT_FALSE(t._paralel_uygun(KOPYALAR, 2.0));
    const DizSonucu s = t._ara(KOPYALAR, {}, 2.0, nullptr);
    EXPECT_LE(m._sonuc_puani(p.levhalar, p.yerlesmeyen), t._sonuc_puani(s.levhalar, s.yerlesmeyen));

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
    // The pool is built by the search's own thread; its workers end with it.
    std::thread t([&] {
        m = std::make_unique<Motor>(ornek_is());
        std::atomic<bool> olduruldu{false};
        s = m->_ara(KOPYALAR, {}, 3.0, [&](int, const std::vector<Levha>&, const std::vector<int>&) {
            if (olduruldu.exchange(true)) return;
            // First progress: one worker dies in the middle of the round.
            const std::vector<int> k = paralel::isci_kimlikleri();
            if (!k.empty()) ::kill(k.front(), SIGKILL);
        });
        kimlikler = paralel::isci_kimlikleri();
        EXPECT_TRUE(m->paralel_bilgi.has_value());
    });
    t.join();
    dogrula(*m, s);
    EXPECT_EQ(kimlikler.size(), 2u);  // the killed one is gone from the pool
    bool kalan = true;
    for (int i = 0; i < 250 && kalan; ++i) {
        kalan = std::any_of(kimlikler.begin(), kimlikler.end(), calisiyor);
        if (kalan) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(kalan) << "a worker outlived the thread that ran the search";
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
