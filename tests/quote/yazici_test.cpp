// The page placing of printing: true size, centred on the physical sheet,
// shrunk only when the sheet is smaller, rectangles truncated toward zero;
// the page range; and a printer that does not exist.
#include "quote/yazici.h"

#include <gtest/gtest.h>

#include <poppler-document.h>

#include "quote/pdf_dizgi.h"

namespace velmorak {
namespace {

TEST(Yazici, SayfaYeriTablosu) {
    struct Durum {
        const char* ad;
        double gen, yuk;
        AygitBilgisi a;
        double k, olcek;
        long long sol, ust, sag, alt;
    };
    const Durum durumlar[] = {
        {"letter 600", 612, 792, {600, 600, 5100, 6600, 150, 150}, 1.0, 300.0 / 72, -150, -150, 4950, 6450},
        {"letter 600x1200", 612, 792, {600, 1200, 5100, 13200, 150, 300}, 1.0, 300.0 / 72, -150, -300, 4950, 12900},
        {"A3 on A4", 841.8898, 1190.5512, {600, 600, 4960, 7016, 100, 100}, 0.706981, 2.9458, -100, -99, 4860, 6915},
        {"half pixels", 595.2, 841.8, {600, 600, 4961, 7016, 100, 100}, 1.0, 300.0 / 72, -99, -99, 4860, 6915},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const SayfaYeri y = sayfa_yeri(d.gen, d.yuk, d.a);
        EXPECT_NEAR(y.k, d.k, 1e-6);
        EXPECT_NEAR(y.olcek, d.olcek, 1e-4);
        EXPECT_EQ(y.sol, d.sol);
        EXPECT_EQ(y.ust, d.ust);
        EXPECT_EQ(y.sag, d.sag);
        EXPECT_EQ(y.alt, d.alt);
    }
    // A landscape page on a portrait sheet is shrunk to the width, not turned.
    const SayfaYeri yatay = sayfa_yeri(842, 595, {300, 300, 2480, 3508, 0, 0});
    EXPECT_NEAR(yatay.g, 2480, 1e-9);
    EXPECT_LT(yatay.k, 1.0);
    EXPECT_THROW(sayfa_yeri(0, 792, {}), DegerHatasi);

    const AygitBilgisi a = aygit_bilgisi(0, 0, 0, 0, 2400, 3300, 50, 60);
    EXPECT_EQ(a.dpi_x, 300);
    EXPECT_EQ(a.dpi_y, 300);
    EXPECT_EQ(a.kag_g, 2400);
    EXPECT_EQ(a.kag_y, 3300);
    EXPECT_EQ(a.ofs_x, 50);
}

TEST(Yazici, SayfaListesi) {
    EXPECT_EQ(sayfa_listesi(2, 3, 5), (std::vector<int>{1, 2}));
    EXPECT_EQ(sayfa_listesi(0, 9, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(sayfa_listesi(1, 1, 0).empty());
    EXPECT_TRUE(sayfa_listesi(3, 2, 5).empty());
}

TEST(Yazici, OlmayanYazici) {
    const std::string pdf = pdf::belge_olustur({pdf::paragraf("x", pdf::Stil{})});
    std::unique_ptr<poppler::document> belge(poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    ASSERT_TRUE(belge);
    try {
        cups_yazdir("velmorak-olmayan-yazici", *belge, {0}, "deneme");
        FAIL();
    } catch (const YaziciHatasi& e) {
        EXPECT_EQ(std::string(e.what()), "Yazıcı bulunamadı: velmorak-olmayan-yazici");
    }
}

}  // namespace
}  // namespace velmorak
