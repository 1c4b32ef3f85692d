// The resize dialog: its logic by a table of cases (aspect lock on and off,
// zero-size openings, refusals, the nine reference points), and the window
// under Xvfb driven by typing, the lock button, a reference point and OK.
#include <gtest/gtest.h>

#include <chrono>

#include "editor/editor_diyalog.h"
#include "editor/editor_diyalog_boyut.h"
#include "editor/editor_komutlari.h"
#include "tk/tk_test_ortak.h"

namespace velmorak::cizim_diyaloglari {
namespace {

using namespace std::chrono_literals;

TEST(BoyutMantigi, KilitleOranTablosu) {
    struct Durum {
        double g0, y0;
        bool kilit;
        const char* hangi;
        const char* yazi;
        std::optional<std::string> diger;
    };
    const Durum tablo[] = {
        {100, 50, true, "g", "200", "100mm"},
        {100, 50, true, "g", "33,3", "16,65mm"},
        {100, 50, true, "y", "25mm", "50mm"},
        {3, 1, true, "g", "1", "0,333mm"},
        {100, 50, true, "g", "abc", std::nullopt},
        {100, 50, true, "g", "0", std::nullopt},
        {100, 50, true, "y", "-5", std::nullopt},
        {100, 50, false, "g", "200", std::nullopt},   // unlocked: the other field stays
        {100, 0, true, "g", "40", "0mm"},             // a horizontal line: the height stays 0
        {100, 0, true, "y", "40", std::nullopt},      // no height to divide by
    };
    for (const Durum& d : tablo) {
        Boyut_mantigi m(d.g0, d.y0, Json{{"kilit", d.kilit}});
        EXPECT_EQ(m.diger(d.hangi, d.yazi), d.diger) << d.g0 << "x" << d.y0 << " " << d.hangi << "=" << d.yazi;
        EXPECT_EQ(m.uyari().empty(), d.kilit);
    }
}

TEST(BoyutMantigi, TamamVeReferansNoktalari) {
    Boyut_mantigi m(3, 1, Json());
    EXPECT_TRUE(m.kilit);
    EXPECT_EQ(m.merkez, "merkez");
    EXPECT_TRUE(m.gecmis.empty());
    EXPECT_EQ(m.sonuc("1mm", "0,333mm", "sol_alt"),
              (Json{{"g", 1.0}, {"y", 0.333}, {"merkez", "sol_alt"}, {"kilit", true}}));
    EXPECT_FALSE(m.sonuc("", "2", "merkez"));
    EXPECT_FALSE(m.sonuc("0", "2", "merkez"));
    EXPECT_EQ(Boyut_mantigi(0, 0, Json()).sonuc("abc", "x", "ust"),
              (Json{{"g", 0.0}, {"y", 0.0}, {"merkez", "ust"}, {"kilit", true}}));
    EXPECT_EQ(Boyut_mantigi(5, 5, Json{{"gecmis", {12.5, 100}}}).gecmis, (std::vector<std::string>{"12,5mm", "100mm"}));

    const cizim_geo::Kutu k{0, 0, 10, 20};
    const std::pair<const char*, Nokta> noktalar[] = {
        {"sol_ust", {0, 20}}, {"ust", {5, 20}},  {"sag_ust", {10, 20}}, {"sol", {0, 10}},   {"merkez", {5, 10}},
        {"sag", {10, 10}},    {"sol_alt", {0, 0}}, {"alt", {5, 0}},     {"sag_alt", {10, 0}}, {"başka", {5, 10}}};
    for (const auto& [anahtar, p] : noktalar) EXPECT_EQ(merkez_noktasi(k, anahtar), p) << anahtar;
    for (int i = 0; i < 9; ++i) EXPECT_STREQ(MERKEZLER[i].second, noktalar[i].first);
}

class BoyutPencereTest : public tk::test::TkTest {};

TEST_F(BoyutPencereTest, KilitDugmesiVeReferansNoktasi) {
    y->cagir("wm", "geometry", ".", "300x200+0+0");
    const Acik_boyut a = boyut_degistir_ac(*y, ".", 100, 50, Json{{"merkez", "sag_ust"}});
    y->cagir("update");
    const std::string g = a.yol + ".izgara.g", yy = a.yol + ".izgara.y", b = a.yol + ".izgara.kilit.b";
    // Typing in the width field with the lock on sets the height.
    y->cagir(g, "delete", 0, "end");
    y->cagir(g, "insert", 0, "200");
    EXPECT_EQ(y->cagir(yy, "get").metin(), "100mm");
    // Unlocked: the warning, and the height no longer follows.
    y->cagir(b, "invoke");
    EXPECT_EQ(y->cagir(a.yol + ".uyari", "cget", "-text").metin(), "Kilit açıldı. Grafiğin yeni boyutuna dikkat edin!");
    y->cagir(g, "delete", 0, "end");
    y->cagir(g, "insert", 0, "60");
    EXPECT_EQ(y->cagir(yy, "get").metin(), "100mm");
    // Locked again: the height follows the width at once.
    y->cagir(b, "invoke");
    EXPECT_EQ(y->cagir(yy, "get").metin(), "30mm");
    // A reference point and OK.
    y->cagir(a.yol + ".merkez.r6", "invoke");
    y->cagir(a.yol + ".dugmeler.tamam", "invoke");
    EXPECT_FALSE(y->var_mi(a.yol));
    EXPECT_EQ(a.sonuc(), (Json{{"g", 60.0}, {"y", 30.0}, {"merkez", "sol_alt"}, {"kilit", true}}));
}

TEST_F(BoyutPencereTest, GecersizBoyutReddedilirEscapeIptal) {
    const Acik_boyut a = boyut_degistir_ac(*y, ".", 100, 50, Json{{"gecmis", {200.0}}, {"merkez", "sol_alt"}, {"kilit", true}});
    y->cagir("update");
    y->cagir(a.yol + ".izgara.g", "delete", 0, "end");
    y->cagir(a.yol + ".dugmeler.tamam", "invoke");
    EXPECT_TRUE(y->var_mi(a.yol));
    EXPECT_EQ(y->cagir(a.yol + ".uyari", "cget", "-text").metin(), BOYUT_RED);
    y->cagir("focus", "-force", a.yol + ".izgara.g");
    y->cagir("event", "generate", a.yol + ".izgara.g", "<KeyPress>", "-keysym", "Escape");
    y->cagir("update");
    EXPECT_FALSE(y->var_mi(a.yol));
    EXPECT_FALSE(a.sonuc());
}

}  // namespace
}  // namespace velmorak::cizim_diyaloglari
