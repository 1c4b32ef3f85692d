/*
 * Checks the rotating log file through loggers built here, and then the process-wide set-up done
 * by gunluk_kur. The rotation tests write records of known length, so file sizes and counts can be
 * worked out in advance. Files are read once the logger has been flushed or released. The set-up
 * tests run in child processes, and where the log matters the parent reads it after the child has
 * ended.
 */
#include <gtest/gtest.h>

#include <regex>
#include <thread>
#include <vector>

#include "system/sistem.h"
#include "system/test_ortami.h"
#include "system/uygulama_yollari.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

// The returned logger holds the last reference to its sink, so resetting it also destroys the sink
// before a test reads the file. The level is lowered to trace so that the logger itself filters
// nothing out.
std::shared_ptr<spdlog::logger> dosyali_logger(const fs::path& yol, std::size_t azami, int yedek) {
    auto dosya = std::make_shared<DonenDosya>(yol, azami, yedek);
    dosya->set_formatter(gunluk_bicimi("\r\n"));
    auto l = std::make_shared<spdlog::logger>("daxtero.deneme", dosya);
    l->set_level(spdlog::level::trace);
    return l;
}

TEST(Gunluk, SatirBicimiSeviyeAdlariniYediyeTamamlar) {
    test::GeciciKlasor k;
    auto l = dosyali_logger(k / "daxtero.log", GUNLUK_AZAMI_BOYUT, 5);
    l->info("bir");
    l->warn("iki");
    l->error("üç");
    l->critical("dört");
    l->info("çok\nsatırlı");
    l.reset();
    const std::string metin = test::oku(k / "daxtero.log");
    const std::string zaman = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3})";
    // Level names are padded to seven characters and one space follows: INFO gets three fillers,
    // ERROR two, WARNING none. CRITICAL has eight and is kept whole, not cut. The line break
    // inside the last message must also come out as \r\n.
    std::regex beklenen("^" + zaman + " INFO    daxtero.deneme: bir\r\n" + zaman + " WARNING daxtero.deneme: iki\r\n" +
                        zaman + " ERROR   daxtero.deneme: üç\r\n" + zaman + " CRITICAL daxtero.deneme: dört\r\n" +
                        zaman + " INFO    daxtero.deneme: çok\r\nsatırlı\r\n$");
    EXPECT_TRUE(std::regex_match(metin, beklenen)) << metin;
}

TEST(Gunluk, SinirdaDondururVeBesEskiDosyaTutar) {
    test::GeciciKlasor k;
    const fs::path yol = k / "daxtero.log";
    // One record with its line end: "2025-03-01 10:15:02,417 INFO    daxtero.deneme: " is 48 bytes.
    const std::string mesaj(50, 'x');
    const std::size_t kayit = 48 + mesaj.size() + 2;
    // The limit is reached exactly by the third record: it must go to a fresh file.
    auto l = dosyali_logger(yol, 3 * kayit, 5);
    for (int i = 0; i < 3; ++i) l->info(mesaj);
    l->flush();
    // A record is 48 + 50 + 2 = 100 bytes and the limit 300. Two records make 200; the third would
    // bring the file to exactly 300, so the first two move to ".1" and the third stands alone.
    EXPECT_EQ(fs::file_size(yol), kayit);
    EXPECT_EQ(fs::file_size(fs::path(yol.string() + ".1")), 2 * kayit);

    // With 43 records at two per file, far more files are started than may be kept, so the oldest
    // have to be dropped.
    for (int i = 0; i < 40; ++i) l->info(mesaj);
    l.reset();
    int adet = 0;
    for (auto& oge : fs::directory_iterator(k.yol())) {
        ++adet;
        // No record is ever split between files.
        EXPECT_EQ(fs::file_size(oge.path()) % kayit, 0u) << oge.path();
        EXPECT_LT(fs::file_size(oge.path()), 3 * kayit) << oge.path();
    }
    // The active file and its five numbered predecessors.
    EXPECT_EQ(adet, 6);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(fs::exists(yol.string() + "." + std::to_string(n))) << n;
    EXPECT_FALSE(fs::exists(yol.string() + ".6"));
}

TEST(Gunluk, EskiDosyalarSirayiKorur) {
    test::GeciciKlasor k;
    const fs::path yol = k / "daxtero.log";
    auto l = dosyali_logger(yol, 100, 5);  // every record gets a file of its own
    // Each record is 48 + 7 + 2 = 57 bytes, so a second one would make 114 and pass the limit of
    // 100. After seven records the active file holds number 7, ".1" holds 6 and ".5" holds 2;
    // number 1 is gone.
    for (int i = 1; i <= 7; ++i) l->info("kayit {}", i);
    l.reset();
    EXPECT_NE(test::oku(yol).find("kayit 7"), std::string::npos);
    for (int n = 1; n <= 5; ++n)
        EXPECT_NE(test::oku(yol.string() + "." + std::to_string(n)).find("kayit " + std::to_string(7 - n)),
                  std::string::npos)
            << n;
}

TEST(Gunluk, IsParcaciklariSatirlariKarismaz) {
    test::GeciciKlasor k;
    // The 800 records of 80 bytes come to 64000 bytes, so the file rotates many times while the
    // threads are still writing.
    auto l = dosyali_logger(k / "daxtero.log", 4096, 5);
    std::vector<std::thread> isler;
    for (int t = 0; t < 4; ++t)
        isler.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) l->info("{}", std::string(30, static_cast<char>('a' + t)));
        });
    // The threads use l by reference, so they must all end before it is reset.
    for (auto& i : isler) i.join();
    l.reset();
    // getline removes only the \n, so the \r is still part of the line. Each alternative wants
    // thirty of one letter, so text mixed from two threads fails.
    std::regex satir(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} INFO    daxtero.deneme: (a{30}|b{30}|c{30}|d{30})\r$)");
    int toplam = 0;
    for (auto& oge : fs::directory_iterator(k.yol())) {
        std::istringstream akis(test::oku(oge.path()));
        for (std::string s; std::getline(akis, s);) {
            ++toplam;
            EXPECT_TRUE(std::regex_match(s, satir)) << s;
        }
    }
    // Rotation has dropped the older records, so the total cannot be compared with 800.
    EXPECT_GT(toplam, 0);
}

// gunluk_kur acts once per process: each case runs in a child of its own.
TEST(GunlukKur, DosyayaInfoVeUstunuYazarIkinciCagriDegistirmez) {
    test::GeciciKlasor k;
    const fs::path veri = k / "veri";
    fs::create_directories(veri / "gunluk");
    test::yaz(veri / "gunluk" / "daxtero.log", "önceki çalışma\r\n");
    // In a development build warnings and worse also reach the error stream.
    EXPECT_EXIT(
        {
            program_klasoru_ayarla(veri);
            gunluk_kur();
            gunluk_kur(spdlog::level::debug);
            log().debug("gizli");
            log("nest").info("görünür bilgi");
            log("nest").warn("uyarı satırı");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "WARNING daxtero.nest: uyarı satırı");
    const std::string metin = test::oku(veri / "gunluk" / "daxtero.log");
    EXPECT_EQ(metin.rfind("önceki çalışma\r\n", 0), 0u) << "the earlier run's lines stay";
    EXPECT_NE(metin.find(" INFO    daxtero: VELMORAK başladı — "), std::string::npos);
    EXPECT_NE(metin.find(" INFO    daxtero.nest: görünür bilgi\r\n"), std::string::npos);
    EXPECT_NE(metin.find(" WARNING daxtero.nest: uyarı satırı\r\n"), std::string::npos);
    // Had the second gunluk_kur call taken effect, its debug level would have let this record
    // through.
    EXPECT_EQ(metin.find("gizli"), std::string::npos);
}

TEST(GunlukKur, KlasorYoksaDosyasizCalisir) {
    test::GeciciKlasor k;
    // The child reaches exit code 0 only if gunluk_kur and the log call after it both return
    // although the log folder cannot be made.
    EXPECT_EXIT(
        {
            program_klasoru_ayarla(k.yol());
            // "gunluk" cannot be made: a file of that name is in the way.
            test::yaz(k / "gunluk", "engel");
            gunluk_kur();
            log().info("kayıt");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmorak
