/*
 * Checks how errors become text and how messages are translated. The error tests compare type
 * name, message and errno; the translation tests install a translator with t_kur, which t and
 * t_doldur then use. That translator outlives the test that set it, so both tests that install one
 * end by clearing it with nullptr.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <thread>

#include "core/dil.h"

using namespace velmorak;

TEST(Hatalar, TurAdlariVeOrtakTaban) {
    struct { std::function<void()> firlat; const char* tur; } durumlar[] = {
        {[] { throw Hata("m"); }, "Hata"},
        {[] { throw DegerHatasi("m"); }, "DegerHatasi"},
        {[] { throw AnahtarHatasi("m"); }, "AnahtarHatasi"},
        {[] { throw DosyaHatasi("m", ENOENT); }, "DosyaHatasi"},
        {[] { throw DonusumHatasi("m"); }, "DonusumHatasi"},
        {[] { throw ZipHatasi("m"); }, "ZipHatasi"},
        {[] { throw XmlHatasi("m"); }, "XmlHatasi"},
        {[] { throw TkHatasi("m"); }, "TkHatasi"},
    };
    for (const auto& d : durumlar) {
        try {
            d.firlat();
            FAIL();
        } catch (const std::runtime_error& e) {
            // Caught as std::runtime_error, so a non-null cast shows the type derives from Hata
            // too; ASSERT stops before h is dereferenced.
            auto* h = dynamic_cast<const Hata*>(&e);
            ASSERT_NE(nullptr, h);
            EXPECT_STREQ(d.tur, h->tur());
            EXPECT_STREQ("m", e.what());
            EXPECT_EQ(std::string(d.tur) + ": m", hata_metni(e));
        }
    }
    // An exception from outside the Hata family is still given the base name as its prefix.
    EXPECT_EQ("Hata: x", hata_metni(std::runtime_error("x")));
}

TEST(Hatalar, SistemHatasiYoluVeNedeniTasir) {
    DosyaHatasi e = sistem_hatasi("Dosya açılamadı", "/a/b.nest", ENOENT);
    EXPECT_EQ(ENOENT, e.hata_no());
    EXPECT_EQ("Dosya açılamadı '/a/b.nest': Böyle bir dosya ya da klasör yok", std::string(e.what()));
    // Built without an error number, the exception reports 0.
    EXPECT_EQ(0, DosyaHatasi("x").hata_no());
}

TEST(Dil, CeviriciKurulanaKadarMetinAynen) {
    EXPECT_EQ("Kaydet", t("Kaydet"));
    t_kur([](std::string_view m) { return m == "Kaydet" ? std::string("Save") : std::string(m); });
    EXPECT_EQ("Save", t("Kaydet"));
    EXPECT_EQ("Aç", t("Aç"));
    std::string baska;
    // A translator set on one thread must also serve another; join comes before baska is read, so
    // the two threads never touch it at once.
    std::thread([&] { baska = t("Kaydet"); }).join();
    EXPECT_EQ("Save", baska);
    t_kur(nullptr);
    EXPECT_EQ("Kaydet", t("Kaydet"));
}

// A message is translated as its template and filled afterwards: a number or
// a name in it never stops the translation.
TEST(Dil, KalipCevrildiktenSonraDoldurulur) {
    const struct {
        const char* kalip;
        std::initializer_list<std::string_view> degerler;
        const char* beklenen;
    } durumlar[] = {
        {"{0} / {1} parametre", {"5", "40"}, "5 / 40 parametre"},
        {"{1} önce, {0} sonra; {1} yine", {"a", "b"}, "b önce, a sonra; b yine"},
        {"{0} kalır {2} {x} {}", {"v"}, "v kalır {2} {x} {}"},
        {"{0}", {"{1}"}, "{1}"},  // a value is never filled again
        {"yer yok", {"1"}, "yer yok"},
    };
    for (const auto& d : durumlar) EXPECT_EQ(d.beklenen, doldur(d.kalip, d.degerler)) << d.kalip;
    // Matches only the unfilled template: filled first, "5 / 40 parametre" would equal nothing
    // here and come back untranslated.
    t_kur([](std::string_view m) {
        return m == "{0} / {1} parametre" ? std::string("{0} / {1} parameters") : std::string(m);
    });
    EXPECT_EQ("5 / 40 parameters", t_doldur("{0} / {1} parametre", {"5", "40"}));
    t_kur(nullptr);
    EXPECT_EQ("5 / 40 parametre", t_doldur("{0} / {1} parametre", {"5", "40"}));
}
