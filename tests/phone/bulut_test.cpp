// The upload package: off unless configured, HTTPS and private; member
// names cleaned; a fingerprint that moves with every change the package
// would carry; the package's members.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ortak/gecici_klasor.h"
#include "phone/bulut.h"
#include "phone/telefon_ortak.h"

namespace velmorak::telefon {
namespace {

TEST(Bulut, AyarYalnizAcikHttpsVeOzel) {
    test::GeciciKlasor k;
    const auto yol = k / "bulut.json";
    EXPECT_FALSE(bulut_ayari_oku(yol));  // not configured: nothing
    BulutAyari a{true, "https://telefon.ornek.test/yukle", "ad", "gizli"};
    ASSERT_TRUE(bulut_ayari_yaz(yol, a));
    struct stat st{};
    ASSERT_EQ(::stat(yol.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(bulut_ayari_oku(yol));
    EXPECT_EQ(bulut_ayari_oku(yol)->sifre, "gizli");
    ::chmod(yol.c_str(), 0644);  // readable by others: refused
    EXPECT_FALSE(bulut_ayari_oku(yol));
    a.acik = false;
    ASSERT_TRUE(bulut_ayari_yaz(yol, a));
    EXPECT_FALSE(bulut_ayari_oku(yol));
    a = {true, "http://telefon.ornek.test/", "ad", "gizli"};
    ASSERT_TRUE(bulut_ayari_yaz(yol, a));
    EXPECT_FALSE(bulut_ayari_oku(yol));
    EXPECT_EQ(paketi_gonder(a, "x.zip", "").first, 0);
}

TEST(Bulut, UyeAdlariTemiz) {
    const std::vector<std::pair<std::string, std::string>> d = {
        {"a.nc", "a.nc"}, {"../../etc/passwd", "______etc_passwd"}, {"a\\b", "a_b"}, {"a\nb\x01", "a_b_"},
        {"..", "__"}, {"", "_"}, {"C:x", "C_x"}, {"Sipariş.nc", "Sipariş.nc"}};
    for (const auto& [g, c] : d) EXPECT_EQ(uye_adi_temizle(g), c) << g;
}

TEST(Bulut, DegisimIziVePaket) {
    auto kayit = [](Is is_) {
        auto d = std::make_shared<IsKaydi>();
        d->is_ = std::move(is_);
        d->tek = test::ORNEK_TEK();
        const IsOzeti oz = _hesap(d->is_, d->tek);
        d->ozet = ozet_yap(d->is_, &oz);
        return d;
    };
    const auto a = kayit(test::ornek_is());
    const std::string iz = degisim_izi(*a);
    EXPECT_EQ(degisim_izi(*kayit(test::ornek_is())), iz);
    // A moved copy, a changed outline, a price value, the company: each changes it.
    Is b = test::ornek_is();
    b.levhalar[0].parcalar[0].x += 1;
    EXPECT_NE(degisim_izi(*kayit(b)), iz);
    Is c = test::ornek_is();
    c.parcalar[1] = geometriden_parca("Kare", "", test::dikdortgen(40, 41), {});
    EXPECT_NE(degisim_izi(*kayit(c)), iz);
    auto f = kayit(test::ornek_is());
    f->fiyat = FiyatAraciDegerleri{};
    f->fiyat->kdv_degeri = "20";
    EXPECT_NE(degisim_izi(*f), iz);
    auto g = kayit(test::ornek_is());
    g->firma.ad = "Başka";
    EXPECT_NE(degisim_izi(*g), iz);

    const std::string zip = yukleme_paketi(*a);
    for (const char* uye : {"ozet.json", "levha_000.png", "teklif.pdf", "dosya/Sipari", ".nc", ".lxds", ".dxf"})
        EXPECT_NE(zip.find(uye), std::string::npos) << uye;
}

}  // namespace
}  // namespace velmorak::telefon
