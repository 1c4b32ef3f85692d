// The screenshot keys: file names, pasting with clipping, and pictures of
// real windows taken through the keys.
#include "app/ekran_goruntusu.h"
#include "system/uygulama_yollari.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace velmorak::app::ekran_goruntusu {
namespace {

using namespace std::chrono_literals;

platform::RgbaResim duz(int w, int h, std::uint8_t r) {
    platform::RgbaResim p;
    p.genislik = w;
    p.yukseklik = h;
    p.piksel.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (std::size_t i = 0; i < p.piksel.size(); i += 4) {
        p.piksel[i] = r;
        p.piksel[i + 3] = 255;
    }
    return p;
}

TEST(EkranGoruntusu, AdVeYapistirma) {
    std::tm tm{};
    tm.tm_year = 125;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 9;
    tm.tm_min = 7;
    tm.tm_sec = 3;
    tm.tm_isdst = -1;
    const std::time_t z = std::mktime(&tm);
    EXPECT_EQ(dosya_adi(z, 1), "20250305_090703_01.png");
    EXPECT_EQ(dosya_adi(z, 100), "20250305_090703_100.png");
    // A window lying partly outside the main picture is cut at its edges.
    auto ana = duz(10, 10, 1);
    yapistir(ana, duz(6, 6, 9), 7, -2);
    auto px = [&](int x, int y) { return ana.piksel[(static_cast<std::size_t>(y) * 10 + x) * 4]; };
    EXPECT_EQ(px(7, 0), 9);
    EXPECT_EQ(px(9, 3), 9);
    EXPECT_EQ(px(9, 4), 1);
    EXPECT_EQ(px(6, 0), 1);
    EXPECT_EQ(ana.genislik, 10);
    yapistir(ana, duz(3, 3, 5), -5, 20);  // wholly outside: nothing
    EXPECT_EQ(px(0, 9), 1);
}

class EkranGoruntusuPencere : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        taban = fs::temp_directory_path() / ("h22_ekran_" + std::to_string(::getpid()));
        fs::remove_all(taban);
        program_klasoru_ayarla(taban / "veri");
        // Pictures land in the user's Pictures folder: here a private home.
        for (const char* ad : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* eski = std::getenv(ad);
            eski_ortam.emplace_back(ad, eski ? std::optional<std::string>(eski) : std::nullopt);
            fs::create_directories(taban / ad);
            ::setenv(ad, (taban / ad).c_str(), 1);
        }
        y = std::make_unique<tk::Yorumlayici>();
    }
    void TearDown() override {
        y.reset();
        for (const auto& [ad, deger] : eski_ortam) {
            if (deger) ::setenv(ad.c_str(), deger->c_str(), 1);
            else ::unsetenv(ad.c_str());
        }
        fs::remove_all(taban);
    }
    std::vector<fs::path> resimler() {
        std::vector<fs::path> v;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(taban / "HOME" / "Pictures" / "VELMORAK", ec)) v.push_back(e.path());
        std::sort(v.begin(), v.end());
        return v;
    }
    fs::path taban;
    std::vector<std::pair<std::string, std::optional<std::string>>> eski_ortam;
    std::unique_ptr<tk::Yorumlayici> y;
};

TEST_F(EkranGoruntusuPencere, TuslarResimYazar) {
    y->cagir(".", "configure", "-width", 300, "-height", 200, "-bg", "#FF0000");
    y->cagir("wm", "geometry", ".", "+40+40");
    y->cagir("toplevel", ".d", "-width", 120, "-height", 80, "-bg", "#0000FF");
    y->cagir("wm", "geometry", ".d", "+100+100");
    y->cagir("menu", ".m");  // menus are never pasted
    y->cagir("update");
    EXPECT_EQ(alt_pencereler(*y, "."), std::vector<std::string>{".d"});
    kur(*y);
    y->cagir("focus", "-force", ".d");
    y->cagir("update");
    y->cagir("event", "generate", ".d", "<Control-Shift-Key-F12>");
    y->cagir("event", "generate", ".d", "<Control-Shift-Key-F11>");
    y->cagir("update");
    const auto v = resimler();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[0].filename().string().ends_with("_01.png"));
    EXPECT_TRUE(v[1].filename().string().ends_with("_02.png"));
    // The first is the dialog alone, the second the main window with the dialog in it.
    EXPECT_LT(fs::file_size(v[0]), fs::file_size(v[1]) + 100000);
    const fs::path p = kaydet(*y, ".", true);
    EXPECT_TRUE(fs::exists(p));
    y->cagir("destroy", ".d");
}

// A main window partly off the screen: the picture holds what is on the
// screen, and the dialog over it lands at its own place in it. A window
// manager may frame and move the windows, so the expectations come from
// where they stand.
TEST_F(EkranGoruntusuPencere, UstundekilerYerindeYapisir) {
    y->cagir(".", "configure", "-width", 400, "-height", 300, "-bg", "#FF0000");
    y->cagir("wm", "geometry", ".", "+-20+-30");
    y->cagir("toplevel", ".d", "-width", 60, "-height", 40, "-bg", "#0000FF");
    y->cagir("wm", "geometry", ".d", "+100+100");
    // The dialog over the main window, both drawn, before the picture is
    // taken; a window manager places and frames them a moment after mapping.
    y->cagir("update");
    y->cagir("raise", ".d");
    const auto tam = [&](const char* ne, const char* w) { return static_cast<int>(y->cagir("winfo", ne, w).tam()); };
    const auto yerler = [&] {
        return std::vector<int>{tam("rootx", "."), tam("rooty", "."), tam("rootx", ".d"), tam("rooty", ".d")};
    };
    std::vector<int> once;
    for (int i = 0; i < 20; ++i) {
        y->bekle([] { return false; }, std::chrono::milliseconds(100));
        const std::vector<int> simdi = yerler();
        if (simdi == once) break;
        once = simdi;
    }
    // The picture is the window's visible frame: the inside alone on a bare
    // display, with the window manager's border and title bar under one
    // (`wm frame` is then the manager's frame).
    const auto cerceve = platform::pencere_yakala_yerinde(
        std::stoul(y->cagir("wm", "frame", ".").metin(), nullptr, 16));
    const int dx = tam("rootx", ".d") - cerceve.x, dy = tam("rooty", ".d") - cerceve.y;
    const fs::path p = kaydet(*y, ".", true);
    const std::string r = y->cagir("image", "create", "photo", "-file", p.string()).metin();
    EXPECT_EQ(y->cagir("image", "width", r).tam(), cerceve.resim.genislik);
    EXPECT_EQ(y->cagir("image", "height", r).tam(), cerceve.resim.yukseklik);
    if (cerceve.x == 0 && tam("rootx", ".") == -20 && cerceve.y == 0 && tam("rooty", ".") == -30) {
        EXPECT_EQ(cerceve.resim.genislik, 380);  // no frame around it
        EXPECT_EQ(cerceve.resim.yukseklik, 270);
    }
    auto renk = [&](int x, int yy) { return y->cagir(r, "get", x, yy).metin(); };
    EXPECT_EQ(renk(dx, dy), "0 0 255");
    EXPECT_EQ(renk(dx + 59, dy + 39), "0 0 255");
    // Well beside the dialog (clear of any frame a window manager draws).
    EXPECT_EQ(renk(dx - 30, dy + 20), "255 0 0");
    EXPECT_EQ(renk(dx + 20, dy + 80), "255 0 0");
    y->cagir("image", "delete", r);
    y->cagir("destroy", ".d");
}

}  // namespace
}  // namespace velmorak::app::ekran_goruntusu
