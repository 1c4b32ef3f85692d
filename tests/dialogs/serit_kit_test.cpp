// The shared ribbon kit: a button's click, menu and grey state, the command
// registry, and the width fitting of a narrow window (texts at 8 points,
// then icons only from the right, the pinned group kept; back on widening).
#include <gtest/gtest.h>

#include "dialogs/gui_ortak.h"
#include "dialogs/serit_kit.h"

namespace velmorak::dialogs {
namespace {

class SeritTest : public test::DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        y->cagir("toplevel", ".p");
        y->cagir("frame", ".p.s", "-background", SERIT_ARKA, "-height", 100);
        y->cagir("pack", ".p.s", "-fill", "x");
        y->cagir("pack", "propagate", ".p.s", 0);
        s = std::make_unique<Serit>(*y, ".p", ".p.s");
    }
    void TearDown() override {
        s.reset();
        if (y && y->var_mi(".p")) y->cagir("destroy", ".p");
        DiyalogTest::TearDown();
    }
    void genislik(int w) {
        y->cagir("wm", "geometry", ".p", std::to_string(w) + "x200");
        bekle([&] { return y->cagir("winfo", "width", ".p").tam() == w; });
    }
    std::string yazi(const SeritDugme& d) { return y->cagir(d.etiket, "cget", "-text").metin(); }
    std::unique_ptr<Serit> s;
};

TEST_F(SeritTest, ClickRegistryGreyAndFitting) {
    int sayac = 0;
    std::string g = s->grup("Görüntü");
    SeritDugme& buyuk = s->dugme(g, "goruntu", "Tam\ngörünüm", [&] { ++sayac; }, {}, true);
    std::string c = s->sutun(g);
    SeritDugme& k1 = s->dugme(c, "arti", "Yakınlaştır biraz", [&] { sayac += 10; });
    SeritDugme& k2 = s->dugme(c, "eksi", "Uzaklaştır biraz", {}, {}, false, {}, [] { return false; });
    g = s->grup("Başka bir grup");
    std::string c2 = s->sutun(g);
    SeritDugme& k3 = s->dugme(c2, "sil", "Seçilenleri sil", [&] { sayac += 100; });
    g = s->grup("Kaydet", true);
    SeritDugme& tamam = s->dugme(g, "tamam", "Tamam", [] {});
    genislik(1200);
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", buyuk.etiket).mantik(); }));

    // Clicks run the command and remember it; the search key is the text in
    // lower case with line breaks as blanks.
    y->cagir("event", "generate", buyuk.etiket, "<Button-1>");
    EXPECT_EQ(sayac, 1);
    ASSERT_TRUE(s->komutlar.count("tam görünüm"));
    s->komutlar["yakınlaştır biraz"]();
    EXPECT_EQ(sayac, 11);
    EXPECT_EQ(s->son_komut->first, "Yakınlaştır biraz");
    // A grey button ignores clicks.
    s->kosullari_uygula();
    EXPECT_FALSE(k2.etkin);
    EXPECT_EQ(y->cagir(k2.etiket, "cget", "-foreground").metin(), "#A0A7B4");
    k1.etkinlestir(false);
    y->cagir("event", "generate", k1.etiket, "<Button-1>");
    EXPECT_EQ(sayac, 11);
    k1.etkinlestir(true);

    // Wide: nothing changes.
    s->sigdir();
    EXPECT_EQ(yazi(k3), "Seçilenleri sil");
    const std::string ilk_yazi_tipi = y->cagir(k3.etiket, "cget", "-font").metin();
    // Narrow: the ribbon font (the family the font table maps "Segoe UI"
    // to) goes down to 8 points, then texts go from the right; the pinned
    // group keeps its text.
    genislik(260);
    s->sigdir();
    EXPECT_NE(y->cagir(k3.etiket, "cget", "-font").metin(), ilk_yazi_tipi);
    EXPECT_EQ(yazi(k3), "");
    EXPECT_EQ(yazi(tamam), "Tamam");
    // Wide again: everything comes back.
    genislik(1200);
    s->sigdir();
    EXPECT_EQ(yazi(k3), "Seçilenleri sil");
    EXPECT_EQ(yazi(k1), "Yakınlaştır biraz");
    EXPECT_EQ(y->cagir(k3.etiket, "cget", "-font").metin(), ilk_yazi_tipi);
}

}  // namespace
}  // namespace velmorak::dialogs
