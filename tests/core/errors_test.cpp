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
            auto* h = dynamic_cast<const Hata*>(&e);
            ASSERT_NE(nullptr, h);
            EXPECT_STREQ(d.tur, h->tur());
            EXPECT_STREQ("m", e.what());
            EXPECT_EQ(std::string(d.tur) + ": m", hata_metni(e));
        }
    }
    EXPECT_EQ("Hata: x", hata_metni(std::runtime_error("x")));
}

TEST(Hatalar, SistemHatasiYoluVeNedeniTasir) {
    DosyaHatasi e = sistem_hatasi("Dosya açılamadı", "/a/b.nest", ENOENT);
    EXPECT_EQ(ENOENT, e.hata_no());
    EXPECT_EQ("Dosya açılamadı '/a/b.nest': No such file or directory", std::string(e.what()));
    EXPECT_EQ(0, DosyaHatasi("x").hata_no());
}

TEST(Dil, CeviriciKurulanaKadarMetinAynen) {
    EXPECT_EQ("Kaydet", t("Kaydet"));
    t_kur([](std::string_view m) { return m == "Kaydet" ? std::string("Save") : std::string(m); });
    EXPECT_EQ("Save", t("Kaydet"));
    EXPECT_EQ("Aç", t("Aç"));
    std::string baska;
    std::thread([&] { baska = t("Kaydet"); }).join();
    EXPECT_EQ("Save", baska);
    t_kur(nullptr);
    EXPECT_EQ("Kaydet", t("Kaydet"));
}
