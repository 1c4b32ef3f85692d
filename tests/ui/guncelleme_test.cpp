// The version feed: version keys, the link check, the status of a product and
// the limits of a reply, on canned bodies.
#include "ui/guncelleme.h"

#include <gtest/gtest.h>

#include <string>

namespace velmorak::ui::guncelleme {
namespace {

using Anahtar = std::vector<unsigned long long>;

TEST(Guncelleme, SurumAnahtari) {
    struct Durum {
        std::string s;
        Anahtar k;
    } durumlar[] = {
        {"0.29", {0, 29}},         {"1.0.1", {1, 0, 1}}, {"v1.05", {1, 5}}, {"1.2.3.4.5", {1, 2, 3, 4}},
        {"", {0}},                 {"sürüm", {0}},       {"1.0-rc2", {1, 0, 2}},
        {"99999999999999999999999", {~0ull}},
    };
    for (const auto& d : durumlar) EXPECT_EQ(surum_anahtari(d.s), d.k) << d.s;
    EXPECT_EQ(surum_anahtari(Json(nullptr)), Anahtar{0});
    EXPECT_EQ(surum_anahtari(Json(3)), Anahtar{3});
    EXPECT_TRUE(yeni_mi("0.29", "0.30"));
    EXPECT_TRUE(yeni_mi("0.30", "1.0"));
    EXPECT_TRUE(yeni_mi("1.0", "1.0.1"));
    EXPECT_TRUE(yeni_mi("1", "1.0"));  // the shorter key is the smaller
    EXPECT_FALSE(yeni_mi("1.5", "1.05"));
    EXPECT_FALSE(yeni_mi("1.3.27", "1.3.27"));
    EXPECT_FALSE(yeni_mi("1.3.27", "1.3"));
    EXPECT_TRUE(yeni_mi("1.3.27", "1.3.28"));
    EXPECT_TRUE(yeni_mi("1.0.1", "1.0-rc2"));
    EXPECT_TRUE(yeni_mi("", "0.0"));
    EXPECT_FALSE(yeni_mi("", "0"));
}

TEST(Guncelleme, GuvenliAdres) {
    struct Durum {
        const char* adres;
        bool iyi;
    } durumlar[] = {
        {"https://velmorak.example/indir", true},
        {"https://indir.velmorak.example/x.exe", true},
        {"HTTPS://VELMORAK.EXAMPLE/a", true},
        {"https://velmorak.example./a", true},
        {"https://velmorak.example:8443/a", true},
        {"http://velmorak.example/a", false},
        {"https://kullanici@velmorak.example/a", false},
        {"https://kullanici:sifre@velmorak.example/a", false},
        {"https://kotuvelmorak.example/a", false},
        {"https://velmorak.example.kotu.net/a", false},
        {"https://velmorak.example@kotu.net/a", false},
        {"", false},
        {"https://[::1/a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(guvenli_adres(d.adres), d.iyi) << d.adres;
}

TEST(Guncelleme, Bilgi) {
    kimlik_ayarla("nest", "1.3.27");
    const Json feed = json_oku(R"({
        "destek": "destek@velmorak.example",
        "nest": {"surum": "1.3.28", "indir_tr": "https://velmorak.example/tr", "indir": "https://velmorak.example/ortak",
                 "indir_en": "", "notlar_tr": "Yenilikler", "notlar": 12},
        "bos": {"surum": ""},
        "kotu": {"surum": "2.0", "indir": "http://velmorak.example/x"},
        "yalniz_tr": {"surum": "2.0", "indir_tr": "https://velmorak.example/tr"}
    })");
    auto b = bilgi(feed);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->mevcut, "1.3.27");
    EXPECT_EQ(b->son, "1.3.28");
    EXPECT_TRUE(b->yeni);
    EXPECT_EQ(b->indir, "https://velmorak.example/tr");
    EXPECT_EQ(b->notlar, "Yenilikler");
    EXPECT_EQ(b->destek, "destek@velmorak.example");
    // English: its own empty link falls to "indir"; notes that are a number become text.
    auto en = bilgi(feed, std::nullopt, "en");
    ASSERT_TRUE(en);
    EXPECT_EQ(en->indir, "https://velmorak.example/ortak");
    EXPECT_EQ(en->notlar, "12");
    // Only "en" exactly is English.
    EXPECT_EQ(bilgi(feed, std::nullopt, "EN")->indir, "https://velmorak.example/tr");
    EXPECT_EQ(bilgi(feed, std::nullopt, "en", "yalniz_tr")->indir, ANA_SAYFA);
    EXPECT_EQ(bilgi(feed, std::nullopt, "tr", "kotu")->indir, ANA_SAYFA);
    EXPECT_FALSE(bilgi(feed, std::nullopt, "tr", "bos"));
    EXPECT_FALSE(bilgi(feed, std::nullopt, "tr", "yok"));
    EXPECT_FALSE(bilgi(Json::array({1, 2})));
    auto bos = bilgi(feed, std::string(""));
    EXPECT_TRUE(bos->yeni);
    EXPECT_EQ(bos->mevcut, "");
    // Notes are cut at 600 code points.
    Json uzun = feed;
    std::string notlar;
    for (int i = 0; i < 601; ++i) notlar += "ş";
    uzun["nest"]["notlar_tr"] = notlar;
    EXPECT_EQ(bilgi(uzun)->notlar.size(), 600u * 2);
}

TEST(Guncelleme, YanitSinirlari) {
    const std::string iyi = R"({"nest": {"surum": "1.0"}})";
    EXPECT_TRUE(govdeyi_coz(200, iyi, false));
    EXPECT_FALSE(govdeyi_coz(204, iyi, false));
    EXPECT_FALSE(govdeyi_coz(301, iyi, false));
    EXPECT_FALSE(govdeyi_coz(200, iyi, true));  // cut at the cap
    EXPECT_FALSE(govdeyi_coz(200, "\xEF\xBB\xBF" + iyi, false));
    EXPECT_FALSE(govdeyi_coz(200, "{\"a\": \"\xFF\"}", false));
    EXPECT_FALSE(govdeyi_coz(200, "{\"nest\": ", false));
    EXPECT_FALSE(govdeyi_coz(200, std::string(AZAMI_BOYUT + 1, ' '), false));
    // Any reply from a server that is not there, and a plain http address, give nothing.
    EXPECT_FALSE(oku("http://127.0.0.1:9/surum.json", 1.0));
    EXPECT_FALSE(oku("https://127.0.0.1:9/surum.json", 1.0));
}

TEST(Guncelleme, DenetleSonuTutar) {
    kimlik_ayarla("nest", "1.0");
    son_bilgi_ayarla(std::nullopt);
    std::optional<Json> cevap = json_oku(R"({"nest": {"surum": "1.1"}})");
    okuyucu_ayarla([&](const std::string&) { return cevap; });
    ASSERT_TRUE(denetle());
    cevap.reset();
    EXPECT_FALSE(denetle());
    ASSERT_TRUE(son_bilgi());
    EXPECT_EQ(son_bilgi()->son, "1.1");
    okuyucu_ayarla({});
    son_bilgi_ayarla(std::nullopt);
}

}  // namespace
}  // namespace velmorak::ui::guncelleme
