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

// What the nesting window's ribbon adds: group records, the corner mark,
// choice and cascade entries, packing with options, the highlight beside a
// tooltip, and a text change that keeps the button's room.
TEST_F(SeritTest, RecordsChoicesTooltipAndFrozenSize) {
    std::string g = s->grup("Görüntü");
    SeritDugme& d = s->dugme(g, "goruntu", "Simülasyon", [] {}, {}, false, "Oynat");
    g = s->grup("Yuva", false, true);
    ASSERT_EQ(s->gruplar.size(), 2u);
    EXPECT_EQ(s->gruplar[1].baslik, "Yuva");
    EXPECT_EQ(y->cagir(s->gruplar[1].dis + ".bas.kose", "cget", "-text").metin(), "⇲");
    s->grup("Sabit", true);  // a pinned group is not a tab's group
    EXPECT_EQ(s->gruplar.size(), 2u);

    auto v = y->degisken<std::string>("Yay");
    int cagri = 0;
    const std::string alt = s->menu_yap({{"Alt", [&] { ++cagri; }}});
    Serit::MenuOgesi duz{"Tip: Düz", [&] { ++cagri; }, v.ad(), std::string("Düz")};
    Serit::MenuOgesi kaskad;
    kaskad.etiket = "Daha";
    kaskad.alt_menu = alt;
    const std::string m = s->menu_yap({duz, kaskad});
    EXPECT_EQ(y->cagir(m, "type", 0).metin(), "radiobutton");
    EXPECT_EQ(y->cagir(m, "type", 1).metin(), "cascade");
    y->cagir(m, "invoke", 0);
    EXPECT_EQ(v.al(), "Düz");
    EXPECT_EQ(cagri, 1);

    // The tooltip leaves the highlight in place.
    genislik(1200);
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", d.etiket).mantik(); }));
    y->cagir("event", "generate", d.etiket, "<Enter>");
    EXPECT_EQ(y->cagir(d.etiket, "cget", "-background").metin(), SERIT_VURGU);
    y->cagir("event", "generate", d.etiket, "<Leave>");
    EXPECT_EQ(y->cagir(d.etiket, "cget", "-background").metin(), SERIT_ARKA);

    // A shorter text keeps the room; a hidden text waits for the restore.
    y->cagir("update", "idletasks");
    const long long w = y->cagir("winfo", "width", d.cerceve).tam();
    d.yazi("Dur");
    y->cagir("update", "idletasks");
    EXPECT_TRUE(d._boyut_sabit);
    EXPECT_EQ(y->cagir("winfo", "width", d.cerceve).tam(), w);
    d.yazi_gizle();
    d.yazi("Simülasyon");
    EXPECT_EQ(yazi(d), "");
    d.yazi_goster();
    EXPECT_EQ(yazi(d), "Simülasyon");
    d.boyutu_coz();
    EXPECT_FALSE(d._boyut_sabit);
    d.paketle({"-side", "right"});
    EXPECT_EQ(y->cagir("dict", "get", y->cagir("pack", "info", d.cerceve), "-side").metin(), "right");
}

}  // namespace
}  // namespace velmorak::dialogs
