// The folder watch on a real thread with short times: a file written slowly
// is handed over once, complete; an overwritten file is handed over again;
// files present at the start and other kinds never are.
#include "quote/klasor_izleme.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"
#include "ortak/zip_yaz.h"

namespace velmorak {
namespace {

using namespace std::chrono_literals;

struct Toplayici {
    std::mutex k;
    std::vector<std::pair<std::string, std::size_t>> gelen;  // path, size when handed over
    void ekle(const std::string& yol) {
        std::lock_guard<std::mutex> l(k);
        gelen.emplace_back(yol, std::filesystem::file_size(yol));
    }
    std::size_t sayi() {
        std::lock_guard<std::mutex> l(k);
        return gelen.size();
    }
    bool bekle(std::size_t n, std::chrono::milliseconds sure) {
        const auto son = std::chrono::steady_clock::now() + sure;
        while (std::chrono::steady_clock::now() < son) {
            if (sayi() >= n) return true;
            std::this_thread::sleep_for(5ms);
        }
        return sayi() >= n;
    }
};

std::string arsiv_baytlari(const test::GeciciKlasor& k, const std::string& icerik) {
    const auto gecici = k / "kaynak.zip";
    test::zip_yaz(gecici, {{"Nest2D/Results/content.xml", icerik}});
    return test::oku(gecici);
}

TEST(KlasorIzleme, DesteklenenAdlar) {
    EXPECT_TRUE(_desteklenen_dosya_mi("a.nrp2"));
    EXPECT_TRUE(_desteklenen_dosya_mi("A.NRP2"));
    EXPECT_TRUE(_desteklenen_dosya_mi("b.Nsds"));
    EXPECT_TRUE(_desteklenen_dosya_mi("c.lxd"));
    EXPECT_FALSE(_desteklenen_dosya_mi("a.nrp2.bak"));
    EXPECT_FALSE(_desteklenen_dosya_mi("a.zip"));
}

TEST(KlasorIzleme, YavasYazilanDosyaTamamlaninca_UzerineYazilanYeniden) {
    test::GeciciKlasor k;
    const auto klasor = k / "izlenen";
    std::filesystem::create_directories(klasor);
    test::yaz(klasor / "eski.nrp2", arsiv_baytlari(k, "<a/>"));
    test::yaz(klasor / "not.txt", "x");

    Toplayici t;
    KlasorIzleyici iz([&](const std::string& y) { t.ekle(y); }, IzlemeAyari{20ms, 100ms, 1000});
    ASSERT_TRUE(iz.baslat(klasor));
    EXPECT_FALSE(iz.baslat(k / "yok"));
    EXPECT_EQ(iz.klasor(), klasor);

    // Two steps with a pause far longer than the settle time between them.
    const std::string tam = arsiv_baytlari(k, std::string(5000, 'x'));
    const auto yol = klasor / "yeni.nrp2";
    test::yaz(yol, tam.substr(0, tam.size() / 2));
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(t.sayi(), 0u);
    test::yaz(yol, tam);
    ASSERT_TRUE(t.bekle(1, velmorak::test::BEKLEME));
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(t.sayi(), 1u);
    EXPECT_EQ(t.gelen[0].first, yol.string());
    EXPECT_EQ(t.gelen[0].second, tam.size());

    // Overwritten under the same name: taken again. The file present at the
    // start is taken too once it is rewritten.
    test::yaz(yol, arsiv_baytlari(k, std::string(7000, 'y')));
    ASSERT_TRUE(t.bekle(2, velmorak::test::BEKLEME));
    test::yaz(klasor / "eski.nrp2", arsiv_baytlari(k, "<b/>"));
    ASSERT_TRUE(t.bekle(3, velmorak::test::BEKLEME));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(t.sayi(), 3u);
    EXPECT_EQ(t.gelen[2].first, (klasor / "eski.nrp2").string());
}

TEST(KlasorIzleme, AcilmayanDosyaDenemelerdenSonraTeslimEdilir) {
    test::GeciciKlasor k;
    Toplayici t;
    KlasorIzleyici iz([&](const std::string& y) { t.ekle(y); }, IzlemeAyari{10ms, 30ms, 3});
    ASSERT_TRUE(iz.baslat(k.yol()));
    k.yaz("bozuk.nrp2", "zip degil");
    // Handed over after its tries, once, so that the intake can report it.
    ASSERT_TRUE(t.bekle(1, velmorak::test::BEKLEME));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(t.sayi(), 1u);
}

TEST(KlasorIzleme, BaskaKlasoreGecis) {
    test::GeciciKlasor a, b;
    Toplayici t;
    KlasorIzleyici iz([&](const std::string& y) { t.ekle(y); }, IzlemeAyari{10ms, 30ms, 3});
    ASSERT_TRUE(iz.baslat(a.yol()));
    b.yaz("onceden.nrp2", "x");
    ASSERT_TRUE(iz.baslat(b.yol()));
    a.yaz("eski_klasor.nrp2", "x");
    b.yaz("yeni.nrp2", "x");
    ASSERT_TRUE(t.bekle(1, velmorak::test::BEKLEME));
    std::this_thread::sleep_for(150ms);
    ASSERT_EQ(t.sayi(), 1u);
    EXPECT_EQ(t.gelen[0].first, (b / "yeni.nrp2").string());
}

}  // namespace
}  // namespace velmorak
