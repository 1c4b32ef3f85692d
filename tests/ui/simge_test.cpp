// The icon service without Tk: the drawings, the size rule, the grey
// variant, the override pictures, and the resampler and sharpener they
// rest on; the brand pictures.
#include "core/errors.h"
#include "ui/marka.h"
#include "ui/resim_islem.h"
#include "ui/simge.h"
#include "ui/simge_ic.h"

#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace velmorak::ui {
namespace {

Resim dolu(int g, int y, std::uint8_t r, std::uint8_t gr, std::uint8_t b, std::uint8_t a) {
    Resim s = bos_resim(g, y);
    for (std::size_t p = 0; p < s.piksel.size(); p += 4) {
        s.piksel[p] = r;
        s.piksel[p + 1] = gr;
        s.piksel[p + 2] = b;
        s.piksel[p + 3] = a;
    }
    return s;
}

const std::uint8_t* px(const Resim& r, int x, int y) {
    return &r.piksel[(static_cast<std::size_t>(y) * r.genislik + x) * 4];
}

bool ayni(const Resim& a, const Resim& b) {
    return a.genislik == b.genislik && a.yukseklik == b.yukseklik && a.piksel == b.piksel;
}

TEST(Simge, HerAdUcBoydaCizilir) {
    const Resim bilinmeyen = simge_resmi("bilinmeyen_ad", 16);
    for (const std::string& ad : simge_adlari()) {
        for (int n : {16, 24, 32}) {
            const Resim r = simge_resmi(ad, n);
            ASSERT_EQ(r.genislik, n);
            ASSERT_EQ(r.yukseklik, n);
            int gorunen = 0;
            for (std::size_t p = 3; p < r.piksel.size(); p += 4) {
                gorunen += r.piksel[p] > 0;
                // small icons hold no faint or nearly opaque alpha
                EXPECT_FALSE((r.piksel[p] >= 1 && r.piksel[p] <= 39) || (r.piksel[p] >= 201 && r.piksel[p] <= 254))
                    << ad << " " << n;
            }
            EXPECT_GT(gorunen, 0) << ad << " " << n;
            if (n != 16) continue;
            const Resim g = simge_resmi(ad, n, true);
            EXPECT_FALSE(ayni(r, g)) << ad;
            for (std::size_t p = 0; p < g.piksel.size(); p += 4) {
                EXPECT_EQ(g.piksel[p], g.piksel[p + 1]);
                EXPECT_EQ(g.piksel[p + 3], r.piksel[p + 3] / 2);
            }
        }
        EXPECT_FALSE(ayni(simge_resmi(ad, 16), bilinmeyen)) << ad << " yer tutucu çizildi";
    }
    EXPECT_EQ(simge_adlari().size(), 32u + 43u + 39u + 29u);
}

TEST(Simge, AdlarBirebirKarsilastirilir) {
    const Resim bilinmeyen = simge_resmi("bilinmeyen_ad", 16);
    for (const char* ad : {"Sec", "giris ", "Kaydet", ""}) EXPECT_TRUE(ayni(simge_resmi(ad, 16), bilinmeyen)) << ad;
    // the placeholder: light grey square over the middle 70 %, the rest clear
    const std::uint8_t* orta = px(bilinmeyen, 8, 8);
    EXPECT_EQ(orta[3], 255);
    EXPECT_NEAR(orta[0], 0xD5, 3);
    EXPECT_NEAR(orta[2], 0xE0, 3);
    EXPECT_EQ(px(bilinmeyen, 0, 0)[3], 0);
    EXPECT_EQ(px(bilinmeyen, 15, 15)[3], 0);
    // names that give the picture of another
    EXPECT_TRUE(ayni(simge_resmi("ayar", 24), simge_resmi("parametre", 24)));
    EXPECT_TRUE(ayni(simge_resmi("geri_al", 24), simge_resmi("geri", 24)));
    EXPECT_TRUE(ayni(simge_resmi("yazi", 24), simge_resmi("a_yazi", 24)));
    EXPECT_TRUE(ayni(simge_resmi("cizim", 24), simge_resmi("a_coklu", 24)));
    // the second chain answers only for its own names, leaving the canvas clear
    for (const char* ad : {"kaydet", "Giris", ""}) {
        Cizim d(64);
        EXPECT_FALSE(detail::ciz_ek(ad, d));
        const Resim r = d.resim();
        for (std::size_t p = 3; p < r.piksel.size(); p += 4) ASSERT_EQ(r.piksel[p], 0);
    }
    // dizi: the top-left square blue, the others green
    const Resim dizi = simge_resmi("dizi", 32);
    EXPECT_NEAR(px(dizi, 5, 5)[2], 0xD9, 12);
    EXPECT_NEAR(px(dizi, 26, 26)[1], 0xA8, 12);
}

// How many pixels of a 16 or 32 px icon, laid on a white bar, stand out
// from it (a luma step of more than 60), and how many are nearly `renk`.
int belirgin(const Resim& r) {
    int n = 0;
    for (std::size_t p = 0; p < r.piksel.size(); p += 4) {
        const double a = r.piksel[p + 3] / 255.0;
        const double l = 0.299 * r.piksel[p] + 0.587 * r.piksel[p + 1] + 0.114 * r.piksel[p + 2];
        n += (255 - (a * l + (1 - a) * 255)) > 60;
    }
    return n;
}
int renkli(const Resim& r, int rr, int gg, int bb) {
    int n = 0;
    for (std::size_t p = 0; p < r.piksel.size(); p += 4)
        n += r.piksel[p + 3] > 200 && std::abs(r.piksel[p] - rr) < 50 && std::abs(r.piksel[p + 1] - gg) < 50 &&
             std::abs(r.piksel[p + 2] - bb) < 50;
    return n;
}

TEST(Simge, AcikZemindeOkunur) {
    // The quote buttons' icon is drawn, not the placeholder.
    EXPECT_FALSE(ayni(simge_resmi("teklif", 16), simge_resmi("bilinmeyen_ad", 16)));
    EXPECT_GT(renkli(simge_resmi("teklif", 16), 0xF2, 0x8C, 0x28), 12);
    // "Yeni iş" on the white top bar shows its page's edge.
    EXPECT_GT(belirgin(simge_resmi("yeni", 16)), 30);
    // "Yardım" shows its question mark, and the ribbon's "Sıralama" its
    // numbers and the pointer's outline.
    EXPECT_GT(renkli(simge_resmi("yardim_k", 16), 0x1E, 0x6F, 0xD9), 4);
    EXPECT_GT(renkli(simge_resmi("yardim_k", 32), 0x1E, 0x6F, 0xD9), 30);
    EXPECT_GT(renkli(simge_resmi("sira_elle", 32), 0xE0, 0x38, 0x3E), 25);
    EXPECT_GT(belirgin(simge_resmi("sira_elle", 32)), 150);
    EXPECT_GT(renkli(simge_resmi("gelismis_sira", 32), 0xE0, 0x38, 0x3E), 20);
}

TEST(Simge, BoyKurali) {
    struct D {
        double boyut, olcek;
        int n;
    } const durumlar[] = {{16, 1.0, 16}, {16, 1.25, 20}, {16, 1.5, 24}, {10, 1.25, 12},
                          {14, 1.25, 18}, {4, 1.0, 8},   {6, 1.0, 8},   {16, 2.0, 32}};
    for (const D& d : durumlar) {
        ekran_olcegi_ayarla(d.olcek);
        EXPECT_EQ(simge_kenari(d.boyut), d.n) << d.boyut << " × " << d.olcek;
    }
    ekran_olcegi_ayarla(1.0);
    // runaway sizes: a bounded icon or a clear error, never a giant canvas
    EXPECT_EQ(simge_kenari(1e12), 256);
    EXPECT_EQ(simge_kenari(std::nan("")), 8);
    EXPECT_THROW(simge_resmi("kaydet", 100000), DegerHatasi);
    EXPECT_THROW(simge_resmi("kaydet", 0), DegerHatasi);
}

TEST(Simge, GriLumaVeYariAlfa) {
    const Resim g = gri_yap(dolu(2, 2, 0xE0, 0x38, 0x3E, 255));  // KIRMIZI
    EXPECT_EQ(px(g, 0, 0)[0], 107);
    EXPECT_EQ(px(g, 0, 0)[3], 127);
    EXPECT_EQ(px(gri_yap(dolu(1, 1, 0x1E, 0x6F, 0xD9, 1)), 0, 0)[0], 99);  // MAVI
    EXPECT_EQ(px(gri_yap(dolu(1, 1, 0x1E, 0x6F, 0xD9, 1)), 0, 0)[3], 0);
}

TEST(Simge, PngYerineGecer) {
    test::GeciciKlasor k;
    // a 20 × 10 picture: stretched to the square at every size
    platform::png_kaydet(dolu(20, 10, 0, 200, 0, 255), k / "kaydet.png");
    k.yaz("sil.png", "bu bir resim değil");
    detail::simge_klasoru_ayarla(k.yol());
    for (int n : {16, 48}) {
        const Resim r = simge_resmi("kaydet", n);
        ASSERT_EQ(r.genislik, n);
        EXPECT_EQ(px(r, n / 2, 0)[1], 200);
        EXPECT_EQ(px(r, n / 2, n - 1)[3], 255);
    }
    detail::simge_klasoru_ayarla({});
    EXPECT_TRUE(ayni(simge_resmi("sil", 16), detail::ciz("sil", 16)));  // not a picture: the drawing
    EXPECT_FALSE(png_oku(k / "sil.png"));
    EXPECT_FALSE(png_oku(k / "yok.png"));
    EXPECT_FALSE(png_oku(k.yol()));
}

// The resampler: a constant picture stays constant, a step edge keeps its
// place, transparent black does not darken coloured edges.
TEST(Simge, LanczosSabitVeBasamak) {
    for (std::uint8_t a : {255, 128}) {
        const Resim r = lanczos(dolu(40, 40, 100, 150, 200, a), 10, 10);
        for (std::size_t p = 0; p < r.piksel.size(); p += 4) {
            ASSERT_EQ(r.piksel[p], 100);
            ASSERT_EQ(r.piksel[p + 1], 150);
            ASSERT_EQ(r.piksel[p + 2], 200);
            ASSERT_EQ(r.piksel[p + 3], a);
        }
    }
    Resim basamak = dolu(40, 4, 0, 0, 0, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 20; x < 40; ++x) std::fill_n(&basamak.piksel[(y * 40 + x) * 4], 3, 255);
    const Resim r = lanczos(basamak, 10, 1);
    for (int x = 0; x < 5; ++x) {
        // mirror pixels sum to white: the edge stays between pixels 4 and 5
        EXPECT_NEAR(px(r, x, 0)[0] + px(r, 9 - x, 0)[0], 255, 1) << x;
        EXPECT_LT(px(r, x, 0)[0], 128);
    }
    EXPECT_EQ(px(r, 0, 0)[0], 0);
    EXPECT_EQ(px(r, 9, 0)[0], 255);

    Resim kare = bos_resim(40, 40);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) {
            std::uint8_t* p = &kare.piksel[(y * 40 + x) * 4];
            p[0] = 0xE0, p[1] = 0x38, p[2] = 0x3E, p[3] = 255;
        }
    // edge pixels keep the red (a plain filter would pull them toward black)
    const Resim k = lanczos(kare, 13, 13);
    int kenar = 0;
    for (std::size_t p = 0; p < k.piksel.size(); p += 4)
        if (k.piksel[p + 3] >= 64 && k.piksel[p + 3] < 250) {
            ++kenar;
            EXPECT_GE(k.piksel[p], 0xE0 - 3);
        }
    EXPECT_GT(kenar, 0);
}

TEST(Simge, KeskinlestirmeSabitVeBasamak) {
    const Resim sabit = dolu(16, 16, 90, 140, 33, 255);
    EXPECT_TRUE(ayni(keskinlestir(sabit, 16), sabit));
    Resim basamak = dolu(16, 16, 60, 60, 60, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) std::fill_n(&basamak.piksel[(y * 16 + x) * 4], 3, 200);
    const Resim s = keskinlestir(basamak, 16);
    for (int y = 0; y < 16; ++y) {
        EXPECT_LT(px(s, 7, y)[0], 60);   // the dark side darkens next to the edge
        EXPECT_GT(px(s, 8, y)[0], 200);  // the bright side brightens
        EXPECT_EQ(px(s, 0, y)[0], 60);   // far from the edge nothing moves
        EXPECT_EQ(px(s, 15, y)[0], 200);
        EXPECT_EQ(px(s, 7, y)[0] + px(s, 8, y)[0], 260);  // symmetric about the edge
    }
    // alpha: below 40 clear, above 200 opaque, between kept
    Resim a = dolu(3, 1, 0, 0, 0, 39);
    a.piksel[7] = 120;
    a.piksel[11] = 201;
    const Resim as = keskinlestir(a, 3);
    EXPECT_EQ(as.piksel[3], 0);
    EXPECT_EQ(as.piksel[7], 120);
    EXPECT_EQ(as.piksel[11], 255);
    EXPECT_TRUE(ayni(keskinlestir(a, 41), a));  // larger icons are not sharpened
}

TEST(Marka, LogoVeIkonBoylari) {
    // without the brand files (an empty folder in their place): the drawn
    // 770 × 370 plate and the plain dark square
    test::GeciciKlasor bos;
    detail::marka_klasoru_ayarla(bos.yol());
    struct D {
        double g;
        int w, h;
    } const durumlar[] = {{0, 8, 4}, {-5, 8, 4}, {7.9, 8, 4}, {8, 8, 4}, {499, 499, 239}, {499.9, 499, 239}, {770, 770, 370}};
    for (const D& d : durumlar) {
        const Resim r = logo_resmi(d.g);
        EXPECT_EQ(r.genislik, d.w) << d.g;
        EXPECT_EQ(r.yukseklik, d.h) << d.g;
    }
    const Resim ikon = ikon_resmi(16);
    ASSERT_EQ(ikon.genislik, 16);
    for (std::size_t p = 0; p < ikon.piksel.size(); p += 4) {
        ASSERT_EQ(ikon.piksel[p], 22);
        ASSERT_EQ(ikon.piksel[p + 3], 255);
    }
    // The delivered folder again: its logo, not the drawn one kept from above.
    detail::marka_klasoru_ayarla({});
    EXPECT_EQ(logo_resmi(499).yukseklik, 242);
}

// The delivered brand files: the logo at its own 769 × 373 (the letterhead's
// proportion), a square icon in the brand's dark and red, and a window icon
// file of PNG images at 16, 32, 48 and 256 pixels.
TEST(Marka, TeslimEdilenResimler) {
    const std::optional<Resim> logo_dosyasi = png_oku(marka_yolu("daxtero_logo.png"));
    ASSERT_TRUE(logo_dosyasi) << marka_yolu("daxtero_logo.png");
    EXPECT_EQ(logo_dosyasi->genislik, 769);
    EXPECT_EQ(logo_dosyasi->yukseklik, 373);
    const Resim logo = logo_resmi(499);
    EXPECT_EQ(logo.genislik, 499);
    EXPECT_EQ(logo.yukseklik, 242);  // 373 × 499 / 769 = 242.04
    const std::optional<Resim> ikon_dosyasi = png_oku(marka_yolu("daxtero_ikon.png"));
    ASSERT_TRUE(ikon_dosyasi);
    EXPECT_EQ(ikon_dosyasi->genislik, ikon_dosyasi->yukseklik);
    // Each size is the file's picture: dark corners' plate, the red cut.
    for (int boy : {16, 32, 64}) {
        const Resim r = ikon_resmi(boy);
        ASSERT_EQ(r.genislik, boy);
        EXPECT_TRUE(ayni(r, lanczos(*ikon_dosyasi, boy, boy))) << boy;
        int kirmizi = 0;
        for (std::size_t p = 0; p < r.piksel.size(); p += 4)
            if (r.piksel[p] > 150 && r.piksel[p + 1] < 100 && r.piksel[p + 3] > 200) ++kirmizi;
        EXPECT_GT(kirmizi, 0) << boy;
    }
    // The icon file: header, four entries, each a PNG where it says.
    const std::string ico = test::oku(marka_yolu("daxtero.ico"));
    ASSERT_GE(ico.size(), 6u + 4 * 16);
    auto le = [&](std::size_t i, int n) {
        unsigned v = 0;
        for (int k = n - 1; k >= 0; --k) v = v * 256 + static_cast<unsigned char>(ico[i + k]);
        return v;
    };
    EXPECT_EQ(le(0, 2), 0u);
    EXPECT_EQ(le(2, 2), 1u);
    ASSERT_EQ(le(4, 2), 4u);
    const unsigned boylar[] = {16, 32, 48, 0};  // 0 stands for 256
    for (unsigned i = 0; i < 4; ++i) {
        const std::size_t g = 6 + 16 * i;
        EXPECT_EQ(le(g, 1), boylar[i]);
        EXPECT_EQ(le(g + 1, 1), boylar[i]);
        const unsigned boy = le(g + 8, 4), konum = le(g + 12, 4);
        ASSERT_LE(static_cast<std::size_t>(konum) + boy, ico.size());
        EXPECT_EQ(ico.substr(konum, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << i;
    }
}

}  // namespace
}  // namespace velmorak::ui
