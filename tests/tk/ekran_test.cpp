// The screen services of the Tk layer and the platform's window pictures:
// the screen scale, the work area, photo images from pixels and capture.
#include "tk/tk.h"

#include "core/errors.h"
#include "platform/pencere_resmi.h"
#include "tk_test_ortak.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

namespace velmorak::tk::test {
namespace {

using EkranTest = TkTest;

TEST_F(EkranTest, OlcekVeCalismaAlani) {
    const double k = ekran_olcegi(*y);
    EXPECT_GE(k, 1.0);
    EXPECT_DOUBLE_EQ(k, std::max(1.0, y->cagir("winfo", "fpixels", ".", "1i").ondalik() / 96.0));
    EXPECT_DOUBLE_EQ(ekran_olcegi(*y), k);
    const platform::Dikdortgen a = calisma_alani(*y, ".");
    EXPECT_GT(a.genislik, 0);
    EXPECT_GT(a.yukseklik, 0);
    EXPECT_LE(a.x + a.genislik, y->cagir("winfo", "screenwidth", ".").tam());
    EXPECT_LE(a.y + a.yukseklik, y->cagir("winfo", "screenheight", ".").tam());
}

TEST_F(EkranTest, PiksellerdenResimVePencereResmi) {
    const std::vector<unsigned char> rgba = {255, 0, 0, 255, 0, 0, 255, 0};
    Resim r = y->rgba_resmi(2, 1, rgba);
    EXPECT_EQ(y->cagir(r.ad(), "get", 0, 0).metin(), "255 0 0");
    EXPECT_EQ(y->cagir(r.ad(), "transparency", "get", 1, 0).mantik(), true);
    EXPECT_THROW(y->rgba_resmi(3, 1, rgba), DegerHatasi);

    // A plain window of one colour, captured as it stands on the screen
    // (the main window, which would lie over it, out of the way). Its frame
    // is the window itself on a bare display; a window manager's frame adds
    // a border and a title bar around it, placed a moment after mapping.
    y->cagir("wm", "withdraw", ".");
    y->cagir("toplevel", ".t", "-background", "#336699", "-width", 120, "-height", 80);
    y->cagir("wm", "geometry", ".t", "+10+10");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", ".t").mantik(); }, velmorak::test::BEKLEME));
    y->cagir("update");
    const unsigned long id = std::stoul(y->cagir("wm", "frame", ".t").metin(), nullptr, 0);
    // The server paints the window in its own time: look until it has, in
    // the middle of the window inside the frame.
    platform::EkrandakiResim yerinde;
    std::size_t orta_i = 0;
    const bool boyandi = y->bekle([&] {
        yerinde = platform::pencere_yakala_yerinde(id);
        const int dx = static_cast<int>(y->cagir("winfo", "rootx", ".t").tam()) - yerinde.x;
        const int dy = static_cast<int>(y->cagir("winfo", "rooty", ".t").tam()) - yerinde.y;
        orta_i = (static_cast<std::size_t>(dy + 40) * yerinde.resim.genislik + dx + 60) * 4;
        return dx >= 0 && dy >= 0 && yerinde.resim.genislik >= dx + 120 && yerinde.resim.yukseklik >= dy + 80 &&
               yerinde.resim.piksel[orta_i + 2] == 0x99;
    }, velmorak::test::BEKLEME);
    const platform::RgbaResim& resim = yerinde.resim;
    const bool cercevesiz = yerinde.x == y->cagir("winfo", "rootx", ".t").tam() &&
                            yerinde.y == y->cagir("winfo", "rooty", ".t").tam();
    if (cercevesiz) {
        ASSERT_EQ(resim.genislik, 120);
        ASSERT_EQ(resim.yukseklik, 80);
    }
    ASSERT_TRUE(boyandi) << resim.genislik << "x" << resim.yukseklik << " at " << yerinde.x << "," << yerinde.y;
    const std::uint8_t* orta = &resim.piksel[orta_i];
    EXPECT_EQ(orta[0], 0x33);
    EXPECT_EQ(orta[1], 0x66);
    EXPECT_EQ(orta[2], 0x99);
    const std::string png = platform::png_baytlari(resim);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_THROW(platform::pencere_yakala(0x7ffffff0ul), Hata);
    y->cagir("destroy", ".t");
}

}  // namespace
}  // namespace velmorak::tk::test
