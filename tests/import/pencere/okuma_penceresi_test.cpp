// The background reading of several drawings behind its progress window.
#include "import/pencere/okuma_penceresi.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include "ortak/veri.h"

namespace velmorak::yukleme {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> bes_cizim() {
    const std::filesystem::path k = test::dxf_ornekleri();
    std::vector<std::string> r;
    for (const char* ad : {"cq__gear.dxf", "osc__polygon-many-holes.dxf", "skd__1x1rectangle.dxf",
                           "osc__ellipse-arc-rot.dxf", "vor__250_Deck_Panel.dxf"})
        r.push_back((k / ad).string());
    return r;
}

class OkumaPenceresi : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        y = std::make_unique<tk::Yorumlayici>();
        y->cagir("wm", "geometry", ".", "600x400+0+0");
        y->cagir("update");
    }
    void TearDown() override { y.reset(); }
    std::unique_ptr<tk::Yorumlayici> y;
};

TEST_F(OkumaPenceresi, IlerlemeVeSonuc) {
    const auto yollar = bes_cizim();
    Plan plan = planla(yollar, {});
    ASSERT_FALSE(plan.kucuk);
    Okuma_penceresi p(*y, ".", yollar, plan, std::nullopt, Json());
    EXPECT_EQ(y->cagir(p.baslik(), "cget", "-text").metin(), "0 / 5 çizim okundu");
    EXPECT_EQ(y->cagir("wm", "title", p.pen()).metin(), "Çizimler okunuyor");
    y->bekle([&] { return !y->var_mi(p.pen()); }, 60s);
    const auto s = p.bekle();
    ASSERT_TRUE(s);
    EXPECT_EQ(p.sayi(), 5u);
    ASSERT_EQ(s->analizler.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(s->analizler[i].first, yollar[i]);
    EXPECT_TRUE(s->hatalar.empty());
}

TEST_F(OkumaPenceresi, IptalEdilir) {
    const auto yollar = bes_cizim();
    Okuma_penceresi p(*y, ".", yollar, planla(yollar, {}), std::nullopt, Json());
    y->cagir("focus", "-force", p.pen());
    y->cagir("event", "generate", p.pen(), "<Escape>");
    EXPECT_EQ(y->cagir(p.dugme(), "instate", "disabled").metin(), "1");
    EXPECT_EQ(y->cagir(p.dosya(), "cget", "-text").metin(), "İptal ediliyor…");
    y->bekle([&] { return !y->var_mi(p.pen()); }, velmorak::test::BEKLEME);
    EXPECT_FALSE(p.bekle());
}

// The program closed while it reads (its main window destroyed under the
// progress window's wait): the reading is given up, nothing of it goes on
// to windows that are gone, and nothing fails on the way out.
TEST_F(OkumaPenceresi, ProgramKapanirkenBirakilir) {
    const auto yollar = bes_cizim();
    // The reading given up goes on on its own thread past the test's end:
    // what it asks is its own.
    const auto birak = std::make_shared<std::atomic<bool>>(false);
    auto yavas = [birak](const std::string& yol) {
        for (int i = 0; i < 500 && !*birak; ++i) std::this_thread::sleep_for(10ms);
        return _analiz(yol, std::nullopt, Json());
    };
    std::optional<std::optional<Okuma_sonucu>> sonuc;
    EXPECT_NO_THROW({
        auto p = std::make_unique<Okuma_penceresi>(*y, ".", yollar, planla(yollar, {}), yavas);
        auto z = y->sonra(100, [&] { y->cagir("destroy", "."); });
        sonuc = p->bekle();
        *birak = true;
        p.reset();
    });
    ASSERT_TRUE(sonuc);
    EXPECT_FALSE(*sonuc) << "a reading whose window went is given up";
}

TEST_F(OkumaPenceresi, KucukTopluPencereAcmaz) {
    const std::filesystem::path k = test::dxf_ornekleri();
    const std::vector<std::string> yollar = {(k / "skd__1x1rectangle.dxf").string(), "/yok/a.dxf"};
    const auto s = analiz_et(*y, ".", yollar);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->analizler.size(), 1u);
    EXPECT_EQ(s->hatalar.size(), 1u);
    EXPECT_EQ(y->cagir(".", "cget", "-cursor").metin(), "");
    EXPECT_EQ(y->cagir("winfo", "children", ".").metin(), "");
    // Nothing to read: the known analyses at once.
    const auto t = analiz_et(*y, ".", {yollar[0]}, std::nullopt, Json(), s->analizler);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->analizler[0].second, s->analizler[0].second);
}

}  // namespace
}  // namespace velmorak::yukleme
