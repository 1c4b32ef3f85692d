// The drawing file chooser under Xvfb: listing in each order, navigation,
// the preview of a selection and the chosen paths.
#include "import/pencere/dosya_secici.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "ortak/veri.h"

namespace fs = std::filesystem;

namespace velmorak::dosya_listesi {
namespace {

using namespace std::chrono_literals;

TEST(DosyaListesi, UzantiBoyutSira) {
    EXPECT_EQ(uzanti("a.b.dxf"), ".dxf");
    EXPECT_EQ(uzanti("a."), ".");
    EXPECT_EQ(uzanti(".dxf"), "");
    EXPECT_EQ(uzanti("..dxf"), "");
    EXPECT_EQ(uzanti("abc"), "");
    for (auto [b, m] : std::vector<std::pair<std::uintmax_t, const char*>>{
             {0, "0 KB"}, {512, "0 KB"}, {513, "1 KB"}, {1536, "2 KB"}, {2560, "2 KB"}, {1048576, "1024 KB"}})
        EXPECT_EQ(boyut_metni(b), m);
    EXPECT_EQ(boyut_metni(std::nullopt), "");
    // Name order on lower-cased code points; unreadable status last in size orders.
    std::vector<Dosya_girdisi> d = {{"z.dxf", "", 5, 1.0}, {"ç.dxf", "", 5, 2.0}, {"C.dxf", "", std::nullopt, std::nullopt},
                                    {"b.dxf", "", 9, 3.0}};
    auto adlar = [](const std::vector<Dosya_girdisi>& v) {
        std::vector<std::string> r;
        for (const auto& x : v) r.push_back(x.ad);
        return r;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(adlar(sirala(d, "ad", false)), (V{"b.dxf", "C.dxf", "z.dxf", "ç.dxf"}));
    EXPECT_EQ(adlar(sirala(d, "boyut", true)), (V{"b.dxf", "z.dxf", "ç.dxf", "C.dxf"}));
    EXPECT_EQ(adlar(sirala(d, "boyut", false)), (V{"z.dxf", "ç.dxf", "b.dxf", "C.dxf"}));
    EXPECT_EQ(adlar(sirala(d, "tarih", false)), (V{"z.dxf", "ç.dxf", "b.dxf", "C.dxf"}));
    EXPECT_EQ(ust_klasor("/home/k/"), "/home");
    EXPECT_EQ(ust_klasor("/"), "/");
}

class DosyaSeciciPencere : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        taban = fs::temp_directory_path() / ("h31_secici_" + std::to_string(::getpid()));
        fs::remove_all(taban);
        fs::create_directories(taban / "alt");
        fs::create_directories(taban / ".git");
        const fs::path k = test::dxf_ornekleri();
        // Sizes: gear > polygon > rectangle; times: rectangle newest.
        fs::copy_file(k / "cq__gear.dxf", taban / "b_disli.dxf");
        fs::copy_file(k / "osc__polygon-many-holes.dxf", taban / "A_delikli.dxf");
        fs::copy_file(k / "skd__1x1rectangle.dxf", taban / "c_kare.DXF");
        std::ofstream(taban / "notlar.txt") << "x";
        const auto simdi = fs::file_time_type::clock::now();
        fs::last_write_time(taban / "b_disli.dxf", simdi - 3h);
        fs::last_write_time(taban / "A_delikli.dxf", simdi - 2h);
        fs::last_write_time(taban / "c_kare.DXF", simdi - 1h);
        y = std::make_unique<tk::Yorumlayici>();
    }
    void TearDown() override {
        y.reset();
        fs::remove_all(taban);
    }
    std::vector<std::string> satirlar(DosyaSecici& s) {
        std::vector<std::string> r;
        for (const std::string& id : y->cagir(s.agac(), "children", "").metinler()) r.push_back(fs::path(id).filename());
        return r;
    }
    fs::path taban;
    std::unique_ptr<tk::Yorumlayici> y;
};

TEST_F(DosyaSeciciPencere, SiralarVeGezinme) {
    DosyaSecici s(*y, ".", taban.string());
    y->cagir("update");
    using V = std::vector<std::string>;
    EXPECT_EQ(satirlar(s), (V{"alt", "c_kare.DXF", "A_delikli.dxf", "b_disli.dxf"}));
    EXPECT_EQ(y->cagir(s.bilgi(), "cget", "-text").metin(), "Bir dosya seçin.");
    const std::vector<std::pair<const char*, V>> beklenen = {
        {"Tarih: eski → yeni", {"alt", "b_disli.dxf", "A_delikli.dxf", "c_kare.DXF"}},
        {"Ad: A → Z", {"alt", "A_delikli.dxf", "b_disli.dxf", "c_kare.DXF"}},
        {"Ad: Z → A", {"alt", "c_kare.DXF", "b_disli.dxf", "A_delikli.dxf"}},
        {"Tür: A → Z", {"alt", "A_delikli.dxf", "b_disli.dxf", "c_kare.DXF"}},
        {"Tür: Z → A", {"alt", "A_delikli.dxf", "b_disli.dxf", "c_kare.DXF"}},
    };
    for (const auto& [etiket, sira] : beklenen) {
        SCOPED_TRACE(etiket);
        y->cagir(s.sira_kutusu(), "set", etiket);
        y->cagir("event", "generate", s.sira_kutusu(), "<<ComboboxSelected>>");
        EXPECT_EQ(satirlar(s), sira);
    }
    // Size orders against the real sizes.
    y->cagir(s.sira_kutusu(), "set", "Boyut: büyük → küçük");
    y->cagir("event", "generate", s.sira_kutusu(), "<<ComboboxSelected>>");
    auto buyukten = satirlar(s);
    y->cagir(s.sira_kutusu(), "set", "Boyut: küçük → büyük");
    y->cagir("event", "generate", s.sira_kutusu(), "<<ComboboxSelected>>");
    auto kucukten = satirlar(s);
    std::reverse(kucukten.begin() + 1, kucukten.end());
    EXPECT_EQ(buyukten, kucukten);
    EXPECT_LE(fs::file_size(taban / buyukten[2]), fs::file_size(taban / buyukten[1]));
    // Heading clicks: first ascending for the name, a second click flips.
    s.baslik_tik("ad");
    EXPECT_EQ(y->cagir(s.agac(), "heading", "ad", "-text").metin(), "Ad ▲");
    EXPECT_EQ(y->cagir(s.sira_kutusu(), "get").metin(), "Ad: A → Z");
    s.baslik_tik("ad");
    EXPECT_EQ(y->cagir(s.agac(), "heading", "ad", "-text").metin(), "Ad ▼");
    EXPECT_EQ(y->cagir(s.agac(), "heading", "tarih", "-text").metin(), "Değiştirilme");
    // Into the sub-folder by a double-click on its row, and back up.
    y->cagir("update");
    const auto kutu = y->cagir(s.agac(), "bbox", (taban / "alt").string()).metinler();
    ASSERT_EQ(kutu.size(), 4u);
    const int x = std::stoi(kutu[0]) + 20, yy = std::stoi(kutu[1]) + 5;
    for (const char* o : {"<ButtonPress-1>", "<ButtonRelease-1>", "<ButtonPress-1>", "<ButtonRelease-1>"})
        y->cagir("event", "generate", s.agac(), o, "-x", x, "-y", yy);
    y->cagir("update");
    EXPECT_EQ(s.klasor(), (taban / "alt").string());
    EXPECT_TRUE(satirlar(s).empty());
    s.yukari();
    EXPECT_EQ(s.klasor(), taban.string());
    s.git((taban / "yok").string());  // not a folder: nothing changes
    EXPECT_EQ(s.klasor(), taban.string());
}

TEST_F(DosyaSeciciPencere, OnizlemeVeSonuc) {
    DosyaSecici s(*y, ".", taban.string());
    y->cagir("wm", "geometry", s.pen(), "1040x620+0+0");
    y->cagir("update");
    const std::string disli = (taban / "b_disli.dxf").string(), kare = (taban / "c_kare.DXF").string();
    y->cagir(s.agac(), "selection", "set", disli);
    y->cagir("update");
    EXPECT_EQ(s.ad(), "b_disli.dxf");
    EXPECT_EQ(y->cagir(s.onizleme(), "itemcget", "all", "-text").metin(), "Önizleme hazırlanıyor…");
    // (The English run reads "part" where the Turkish one reads "parça".)
    ASSERT_TRUE(y->bekle([&] {
        const std::string b = y->cagir(s.bilgi(), "cget", "-text").metin();
        return b.find("parça") != std::string::npos || b.find("part") != std::string::npos;
    }, velmorak::test::BEKLEME));
    EXPECT_NE(y->cagir(s.bilgi(), "cget", "-text").metin().find("parça"), std::string::npos);
    EXPECT_TRUE(y->cagir(s.bilgi(), "cget", "-text").metin().starts_with("b_disli.dxf\n"));
    EXPECT_GT(y->cagir(s.onizleme(), "find", "all").metinler().size(), 3u);
    // Both selected: names joined, the last one previewed; "Aç" returns them.
    y->cagir(s.agac(), "selection", "set", std::vector<std::string>{disli, kare});
    y->cagir("update");
    EXPECT_EQ(s.ad(), "c_kare.DXF; b_disli.dxf");
    y->cagir(s.ac_dugmesi(), "invoke");
    EXPECT_FALSE(y->var_mi(s.pen()));
    EXPECT_EQ(s.sonuc().size(), 2u);
    const auto an = s.analizler();
    ASSERT_GE(an.size(), 1u);
    EXPECT_EQ(an[0].first, disli);
}

// English chosen: a drawing's summary and a broken file's reading error are
// shown in English; the cache keeps what the reader gave.
TEST_F(DosyaSeciciPencere, OnizlemeSatirlariIngilizce) {
    std::ofstream(taban / "bozuk.dxf") << "bu bir DXF değil";
    dil::kur("en");
    {
        DosyaSecici s(*y, ".", taban.string());
        y->cagir("wm", "geometry", s.pen(), "1040x620+0+0");
        auto goster = [&](const fs::path& p) {
            y->cagir(s.agac(), "selection", "set", p.string());
            y->cagir("update");
            EXPECT_TRUE(y->bekle([&] { return y->cagir(s.bilgi(), "cget", "-text").metin().find('\n') != std::string::npos; }, velmorak::test::BEKLEME));
            return y->cagir(s.bilgi(), "cget", "-text").metin();
        };
        const std::string disli = goster(taban / "b_disli.dxf");
        EXPECT_NE(disli.find("\n1 part   •   "), std::string::npos) << disli;
        EXPECT_EQ(goster(taban / "bozuk.dxf"), "bozuk.dxf\nNot a DXF file: no SECTION found.");
        // Back in Turkish, the cached results read Turkish.
        dil::detail::sifirla();
        EXPECT_NE(goster(taban / "b_disli.dxf").find("\n1 parça   •   "), std::string::npos);
        EXPECT_EQ(goster(taban / "bozuk.dxf"), "bozuk.dxf\nDXF dosyası değil: SECTION bulunamadı.");
    }
    dil::detail::sifirla();
}

TEST_F(DosyaSeciciPencere, YazilanAdVeIptal) {
    {
        DosyaSecici s(*y, ".", taban.string());
        s.ad_yaz("  nope.dxf ");
        s.ac();
        EXPECT_TRUE(y->var_mi(s.pen()));  // not a file: the window stays
        s.ad_yaz("  A_delikli.dxf ");
        s.ac();
        EXPECT_EQ(s.sonuc(), std::vector<std::string>{(taban / "A_delikli.dxf").string()});
    }
    {
        DosyaSecici s(*y, ".", (taban / "yok").string());  // not a folder: home
        EXPECT_NE(s.klasor(), (taban / "yok").string());
        y->cagir("update");
        y->cagir("focus", "-force", s.pen());
        y->cagir("event", "generate", s.pen(), "<Escape>");
        EXPECT_FALSE(y->var_mi(s.pen()));
        EXPECT_TRUE(s.sonuc().empty());
    }
}

}  // namespace
}  // namespace velmorak::dosya_listesi
