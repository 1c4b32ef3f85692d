// The outer-frame rule dialog and the summary question under Xvfb, answered
// from a timer while the call waits (buttons, Return, Escape, the close box),
// and the counting behind OK in drawing mode (errors near defined parts,
// drawings in holes).
#include <gtest/gtest.h>

#include <chrono>

#include "core/dil.h"
#include "editor/editor_diyalog_ozet.h"
#include "editor/parca_teknik.h"
#include "tk/tk_test_ortak.h"
#include "ui/dil.h"

namespace velmorak {
namespace {

using namespace std::chrono_literals;

class OzetTest : public tk::test::TkTest {
protected:
    // Runs `fn` on the dialog (the first child of "." whose name holds
    // `ad`) as soon as it is there.
    void yanitla(const std::string& ad, std::function<void(const std::string&)> fn) {
        is_ = y->sonra(20, [this, ad, fn] {
            for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
                if (c.find(ad) != std::string::npos && y->cagir("winfo", "ismapped", c).mantik()) {
                    fn(c);
                    return;
                }
            yanitla(ad, fn);
        });
    }
    tk::Zamanlayici is_;
};

TEST_F(OzetTest, CerceveKuraliSecimleri) {
    int resimli = 0;
    yanitla("grup", [&](const std::string& p) {
        for (const char* c : {".f.c0", ".f.c1", ".f.c2"})
            if (y->var_mi(p + c)) resimli += static_cast<int>(y->cagir(p + c, "find", "all").liste().size());
        y->cagir(p + ".dugmeler.tamam", "invoke");
    });
    EXPECT_EQ(cizim_diyaloglari::gruplandirma(*y, ".", std::nullopt), "Otomatik");
    EXPECT_EQ(resimli, 16);  // two pictures of sheet, frame and six parts; none for "Otomatik"

    yanitla("grup", [&](const std::string& p) {
        y->cagir("focus", "-force", p);
        y->cagir("event", "generate", p, "<Return>");
    });
    EXPECT_EQ(cizim_diyaloglari::gruplandirma(*y, ".", "Parça"), "Parça");

    yanitla("grup", [&](const std::string& p) {
        y->cagir(p + ".f.r0", "invoke");
        y->cagir(p + ".dugmeler.tamam", "invoke");
    });
    EXPECT_EQ(cizim_diyaloglari::gruplandirma(*y, ".", "başka"), "Kesilmemiş");

    yanitla("grup", [&](const std::string& p) { y->cagir(p + ".dugmeler.iptal", "invoke"); });
    EXPECT_EQ(cizim_diyaloglari::gruplandirma(*y, "."), std::nullopt);
}

TEST_F(OzetTest, OzetSorusu) {
    std::string sayilar;
    yanitla("ozet", [&](const std::string& p) {
        for (const std::string& l : y->cagir("winfo", "children", p + ".govde.sayilar").metinler())
            sayilar += y->cagir(l, "cget", "-text").metin();
        y->cagir(p + ".dugmeler.tamam", "invoke");
    });
    EXPECT_TRUE(cizim_diyaloglari::ozet(*y, ".", 3, 12, 0, 0));
    EXPECT_EQ(sayilar, "Toplamda 0 hata, 0 grafik parça olarak tanımlanmadı,");
    // The close box and Cancel give false.
    yanitla("ozet", [&](const std::string& p) { y->cagir("destroy", p); });
    EXPECT_FALSE(cizim_diyaloglari::ozet(*y, ".", 1, 1, 2, 3));
    yanitla("ozet", [&](const std::string& p) { y->cagir(p + ".dugmeler.iptal", "invoke"); });
    EXPECT_FALSE(cizim_diyaloglari::ozet(*y, ".", 1, 1, 2, 3));
}

// Each line is translated as one template and cut at its numbers afterwards,
// so an English count of one reads singular and the numbers keep their
// colour wherever the language puts them.
TEST_F(OzetTest, OzetSatirlariCeviridenSonraKurulur) {
    // In the English run the language layer's own rows (the same English)
    // translate, and its Turkish is shown with Turkish chosen.
    const bool ingilizce = dil::ingilizce();
    if (!ingilizce) t_kur([](std::string_view s) -> std::string {
        if (s == "{0} tipli parçalar, Toplamda {1}") return "{0} part {0|type|types}, {1} in total";
        if (s == "Toplamda {0} hata, {1} grafik parça olarak tanımlanmadı,")
            return "In total {0} {0|error|errors}, {1} {1|graphic|graphics} not defined as parts,";
        return std::string(s);
    });
    struct Etiket {
        std::string metin, renk;
    };
    auto oku = [&](const std::string& s) {
        std::vector<Etiket> r;
        for (const std::string& l : y->cagir("winfo", "children", s).metinler())
            r.push_back({y->cagir(l, "cget", "-text").metin(), y->cagir(l, "cget", "-foreground").metin()});
        return r;
    };
    auto birlestir = [](const std::vector<Etiket>& v) {
        std::string r;
        for (const Etiket& e : v) r += e.metin;
        return r;
    };
    std::vector<Etiket> baslik, sayilar;
    yanitla("ozet", [&](const std::string& p) {
        baslik = oku(p + ".govde.baslik");
        sayilar = oku(p + ".govde.sayilar");
        y->cagir(p + ".dugmeler.tamam", "invoke");
    });
    EXPECT_TRUE(cizim_diyaloglari::ozet(*y, ".", 1, 12, 1, 4));
    if (ingilizce) dil::kur("tr");
    else t_kur({});
    EXPECT_EQ(birlestir(baslik), "1 part type, 12 in total");
    EXPECT_EQ(birlestir(sayilar), "In total 1 error, 4 graphics not defined as parts,");
    ASSERT_EQ(baslik.size(), 4u);
    EXPECT_EQ(baslik[0].renk, "#1D4ED8");
    EXPECT_EQ(baslik[1].renk, "#111827");
    ASSERT_EQ(sayilar.size(), 5u);
    EXPECT_EQ(sayilar[1].metin, "1");
    EXPECT_EQ(sayilar[1].renk, "#DC2626");
    EXPECT_EQ(sayilar[3].metin, "4");
    EXPECT_EQ(sayilar[3].renk, "#DC2626");

    // Turkish keeps its own order and words.
    yanitla("ozet", [&](const std::string& p) {
        baslik = oku(p + ".govde.baslik");
        y->cagir(p + ".dugmeler.tamam", "invoke");
    });
    EXPECT_TRUE(cizim_diyaloglari::ozet(*y, ".", 3, 12, 0, 0));
    if (ingilizce) dil::kur("en");
    EXPECT_EQ(birlestir(baslik), "3 tipli parçalar, Toplamda 12");
}

TEST(BitisSayimi, ParcadakiHatalarVeDeliktekiCizimler) {
    auto kare = std::make_shared<Parca>("a", "", Nokta_listesi{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                        std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                        std::vector<VarlikRef>{}, Nokta{});
    std::vector<Tanim> tanimlar{{kare, {}, {100, 0}, "a", 2, {}}, {kare, {}, {105, 0}, "b", 3, {}}};
    Analiz an(std::make_shared<Cizim>("", nullptr, Oge_listesi{}, Tur_sayimi{}, 1.0), Json::object());
    an.sorunlar.clear();
    auto hata = [&](std::optional<Nokta> p, const char* tur = "Açık kontur") {
        an.sorunlar.push_back(Sorun{"hata", tur, "", p});
    };
    hata(Nokta{107, 5});    // inside both: counts once
    hata(Nokta{99.01, 5});  // 0.99 mm outside: counts
    hata(Nokta{99.0, 5});   // exactly 1 mm outside: does not
    hata(std::nullopt);      // no position: never
    hata(Nokta{500, 5});     // far away: reported only by the summary
    hata(Nokta{102, 5}, "Delik içinde");
    an.sorunlar.push_back(Sorun{"uyari", "Kısa çizgi", "", Nokta{102, 5}});
    const Bitis_sayimi b = bitis_sayimi(tanimlar, &an);
    EXPECT_EQ(b.tip, 2);
    EXPECT_EQ(b.toplam, 5);
    EXPECT_EQ(b.parca_hatasi, 2);
    EXPECT_EQ(b.delik_icinde, 1);
    EXPECT_EQ(b.hata, 6);
    const Bitis_sayimi bos = bitis_sayimi({}, nullptr);
    EXPECT_EQ(bos.hata + bos.tip + bos.toplam, 0);
}

}  // namespace
}  // namespace velmorak
