// The Tk side of src/ui: icons as photo images, the window icon and the
// splash screen on a real interpreter.
#include "tk/tk.h"
#include "ui/acilis.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"
#include "ui/marka.h"
#include "ui/simge.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace velmorak::ui {
namespace {

using namespace std::chrono_literals;

class UiPencere : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        y = std::make_unique<tk::Yorumlayici>();
        tk::hata_isleyici_kur([this](std::exception_ptr h, std::string_view baglam) {
            try {
                std::rethrow_exception(h);
            } catch (const std::exception& e) {
                hatalar.push_back(std::string(baglam) + ": " + e.what());
            }
        });
    }
    void TearDown() override {
        y.reset();
        tk::hata_isleyici_kur({});
        ekran_olcegi_ayarla(1.0);
    }
    long long genislik(const tk::Resim& r) { return y->cagir("image", "width", r).tam(); }
    std::unique_ptr<tk::Yorumlayici> y;
    std::vector<std::string> hatalar;
};

TEST_F(UiPencere, SimgeOnbellegiVeOlcek) {
    ekran_olcegi_ayarla(1.0);
    const tk::Resim& a = simge(*y, "kaydet");
    EXPECT_EQ(&a, &simge(*y, "kaydet", 16, false));
    EXPECT_NE(&a, &simge(*y, "kaydet", 16, true));
    EXPECT_EQ(genislik(a), 16);
    EXPECT_EQ(genislik(simge(*y, "kaydet", 24)), 24);
    ekran_olcegi_ayarla(2.0);
    const tk::Resim& b = simge(*y, "kaydet");
    EXPECT_EQ(genislik(b), 32);
    EXPECT_EQ(&b, &simge(*y, "kaydet", 16));
    ekran_olcegi_ayarla(1.0);
    EXPECT_EQ(&b, &simge(*y, "kaydet", 32));  // 16 at 2.0 and 32 at 1.0 share one image
    EXPECT_EQ(genislik(a), 16);               // the earlier image stays valid
    y->cagir("ttk::button", ".b", "-image", a, "-text", "Kaydet", "-compound", "left");
    y->cagir("pack", ".b");
    y->cagir("update");
    EXPECT_GT(y->cagir("winfo", "width", ".b").tam(), 16);
    y->cagir("destroy", ".b");
    // a fresh interpreter gets images of its own
    y = std::make_unique<tk::Yorumlayici>();
    EXPECT_EQ(genislik(simge(*y, "kaydet")), 16);
}

// The window icon: three drawn photos (16, 32, 64 px) held while the window
// lives; setting it again replaces them instead of piling up images, and a
// window that does not exist changes nothing.
TEST_F(UiPencere, PencereSimgesi) {
    auto ikon_boylari = [&] {
        std::multiset<long long> boylar;
        for (const std::string& ad : y->cagir("image", "names").metinler())
            if (y->cagir("image", "type", ad).metin() == "photo") boylar.insert(y->cagir("image", "width", ad).tam());
        return boylar;
    };
    const auto once = ikon_boylari();
    ikon_uygula(*y, ".");
    auto sonra = ikon_boylari();
    for (long long b : {16, 32, 64}) EXPECT_EQ(sonra.count(b), once.count(b) + 1) << b;
    ikon_uygula(*y, ".");
    EXPECT_EQ(ikon_boylari(), sonra);
    ikon_uygula(*y, ".yok");
    EXPECT_EQ(ikon_boylari(), sonra);
    EXPECT_TRUE(hatalar.empty());
    // The drawn icon is not an empty picture: its middle is opaque.
    for (const std::string& ad : y->cagir("image", "names").metinler())
        if (y->cagir("image", "type", ad).metin() == "photo" && y->cagir("image", "width", ad).tam() == 32 &&
            !once.count(32)) {
            EXPECT_EQ(y->cagir(ad, "transparency", "get", 16, 16).tam(), 0);
        }
    y->cagir("toplevel", ".t");
    ikon_uygula(*y, ".t");
    EXPECT_EQ(ikon_boylari().size(), sonra.size() + 3);
    y->cagir("destroy", ".t");
}

// The window icon is the delivered icon file's picture, not the plain
// stand-in: each of its photos holds the program icon at that size.
TEST_F(UiPencere, PencereSimgesiMarkaDosyasindan) {
    ASSERT_TRUE(std::filesystem::exists(marka_yolu("daxtero_ikon.png"))) << marka_yolu("daxtero_ikon.png");
    std::set<std::string> once;
    for (const std::string& ad : y->cagir("image", "names").metinler()) once.insert(ad);
    ikon_uygula(*y, ".");
    int bulunan = 0;
    for (const std::string& ad : y->cagir("image", "names").metinler()) {
        if (once.count(ad) || y->cagir("image", "type", ad).metin() != "photo") continue;
        const int boy = static_cast<int>(y->cagir("image", "width", ad).tam());
        const Resim r = ikon_resmi(boy);
        int kirmizi = 0;
        for (int py = 0; py < boy; ++py)
            for (int px = 0; px < boy; ++px) {
                const std::size_t i = (static_cast<std::size_t>(py) * boy + px) * 4;
                if (r.piksel[i + 3] < 255) continue;  // Tk keeps no alpha but on or off
                const std::vector<tk::Nesne> rgb = y->cagir(ad, "get", px, py).liste();
                ASSERT_EQ(rgb.size(), 3u);
                ASSERT_EQ(rgb[0].tam(), r.piksel[i]) << boy << " " << px << "," << py;
                ASSERT_EQ(rgb[1].tam(), r.piksel[i + 1]) << boy << " " << px << "," << py;
                if (r.piksel[i] > 150 && r.piksel[i + 1] < 100) ++kirmizi;
            }
        EXPECT_GT(kirmizi, 0) << boy << " px: the brand red of the cut";
        ++bulunan;
    }
    EXPECT_EQ(bulunan, 3);
    EXPECT_TRUE(hatalar.empty());
}

TEST_F(UiPencere, AcilisDolarAnaEkraniKurarKaybolur) {
    y->cagir("wm", "withdraw", ".");
    int cagri = 0;
    auto a = std::make_unique<AcilisEkrani>(*y, ".", [&] {
        ++cagri;
        y->cagir("wm", "deiconify", ".");
    }, 0);
    const std::string p = a->yol();
    EXPECT_EQ(y->cagir("wm", "overrideredirect", p).tam(), 1);
    const double K = tk::ekran_olcegi(*y);
    y->cagir("update");
    EXPECT_EQ(y->cagir("winfo", "width", p).tam(), static_cast<int>(640 * K));
    EXPECT_EQ(y->cagir("winfo", "height", p).tam(), static_cast<int>(400 * K));
    // the first step shows an empty bar and the first text
    ASSERT_TRUE(y->bekle([&] { return a->adim() >= 1; }, velmorak::test::BEKLEME));
    EXPECT_FALSE(a->bitti());
    ASSERT_TRUE(y->bekle([&] { return a->bitti(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(cagri, 1);
    EXPECT_EQ(a->adim(), 40);
    ASSERT_TRUE(y->bekle([&] { return a->kapandi(); }, velmorak::test::BEKLEME));
    EXPECT_FALSE(y->var_mi(p));
    EXPECT_EQ(y->cagir("wm", "state", ".").metin(), "normal");
    EXPECT_EQ(cagri, 1);
    EXPECT_TRUE(hatalar.empty());
}

// The line under the logo: the maker's line as written in Turkish; with
// English chosen its subtitle and the word before the version are English.
TEST_F(UiPencere, AcilisAltYazisiGosterilenDilde) {
    auto alt_yazi = [&] {
        AcilisEkrani a(*y, ".", [] {}, 400);
        const std::string c = a.yol() + ".c";
        std::string r;
        for (const std::string& o : y->cagir(c, "find", "all").metinler())
            if (y->cagir(c, "type", o).metin() == "text") {
                const std::string m = y->cagir(c, "itemcget", o, "-text").metin();
                if (m.find(SURUM) != std::string::npos) r = m;
            }
        return r;
    };
    EXPECT_EQ(alt_yazi(), std::string("Lazer kesim yerleşim ve teklif programı  ·  sürüm v") + SURUM);
    dil::kur("en");
    const std::string en = alt_yazi();
    dil::detail::sifirla();
    EXPECT_EQ(en, std::string("Laser cutting nesting and quotation program  ·  version ") + SURUM);
    EXPECT_EQ(dil::ekrandaki_turkce(en), std::vector<std::string>{});
}

TEST_F(UiPencere, AnaEkranKurulamazsaKokGorunur) {
    y->cagir("wm", "withdraw", ".");
    AcilisEkrani a(*y, ".", [] { throw std::runtime_error("ana ekran bozuk"); }, 0, {"Tek metin"});
    ASSERT_TRUE(y->bekle([&] { return a.kapandi(); }, velmorak::test::BEKLEME));
    ASSERT_EQ(hatalar.size(), 1u);
    EXPECT_NE(hatalar[0].find("ana ekran bozuk"), std::string::npos);
    EXPECT_EQ(y->cagir("wm", "state", ".").metin(), "normal");
}

TEST_F(UiPencere, DisaridanKapatilanAcilisDurur) {
    int cagri = 0;
    {
        AcilisEkrani a(*y, ".", [&] { ++cagri; }, 400);
        ASSERT_TRUE(y->bekle([&] { return a.adim() >= 2; }, velmorak::test::BEKLEME));
        y->cagir("destroy", a.yol());
        y->bekle([] { return false; }, 300ms);
        EXPECT_TRUE(a.kapandi());
    }
    // a splash dropped while it runs cancels its timers
    {
        AcilisEkrani a(*y, ".", [&] { ++cagri; }, 400);
        ASSERT_TRUE(y->bekle([&] { return a.adim() >= 1; }, velmorak::test::BEKLEME));
    }
    y->bekle([] { return false; }, 300ms);
    EXPECT_EQ(cagri, 0);
    EXPECT_TRUE(hatalar.empty());
}

}  // namespace
}  // namespace velmorak::ui
