// The shared ribbon kit: a button's click, menu and grey state, the command
// registry, and the width fitting of a narrow window (texts at 8 points,
// then icons only from the right, the pinned group kept; back on widening),
// and the window's hover help: its wait, its place and what closes it.
#include <gtest/gtest.h>

#include "dialogs/gui_ortak.h"
#include "dialogs/serit_kit.h"
#include "ortak/bekleme.h"

namespace velmorak::dialogs {
namespace {

using namespace std::chrono_literals;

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

TEST_F(SeritTest, MenusuEscapeIleKapananDugmeVurguBirakir) {
    const std::string g = s->grup("Sıralama");
    const std::string m = s->menu_yap({{"Elle", [] {}}});
    SeritDugme& d = s->dugme(g, "sira_elle", "Sıralama", {}, m, true);
    // Clear of the main window, which may stand at the screen's corner.
    y->cagir("wm", "geometry", ".p", "+300+400");
    genislik(1200);
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", d.ok).mantik(); }));
    // The pointer goes onto the ▾ for real, the press posts the menu, the
    // pointer moves down into it; Escape closes it there.
    auto imlec = [&](const std::string& w, long long dx, long long dy) {
        const long long x = y->cagir("winfo", "rootx", w).tam() - y->cagir("winfo", "rootx", ".p").tam() + dx;
        const long long yy = y->cagir("winfo", "rooty", w).tam() - y->cagir("winfo", "rooty", ".p").tam() + dy;
        y->cagir("event", "generate", ".p", "<Motion>", "-warp", 1, "-x", x, "-y", yy);
        y->cagir("update");
    };
    imlec(d.ok, 3, 3);
    ASSERT_TRUE(bekle([&] { return y->cagir(d.etiket, "cget", "-background").metin() == SERIT_VURGU; }));
    y->cagir("event", "generate", d.ok, "<Button-1>");
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "ismapped", m).mantik(); }));
    const long long mx = y->cagir("winfo", "rootx", m).tam() + 10, my = y->cagir("winfo", "rooty", m).tam() + 8;
    y->cagir("event", "generate", m, "<Motion>", "-warp", 1, "-x", 10, "-y", 8);
    y->cagir("update");
    ASSERT_NE(y->cagir("winfo", "containing", mx, my).metin().rfind(d.cerceve, 0), 0u);
    y->cagir("event", "generate", m, "<Escape>");
    ASSERT_TRUE(bekle([&] { return !y->cagir("winfo", "ismapped", m).mantik(); }));
    y->cagir("update");
    EXPECT_EQ(y->cagir(d.etiket, "cget", "-background").metin(), SERIT_ARKA);
    EXPECT_EQ(y->cagir(d.cerceve, "cget", "-background").metin(), SERIT_ARKA);
}

// The window's hover help: nothing before the wait, the box beside the
// point of entry, closed by leaving or by a press; a pass or a press within
// the wait shows nothing, a widget gone before it neither.
TEST_F(SeritTest, IpucuBekler) {
    using nest_arayuz::Ipucu;
    genislik(1200);
    y->cagir("label", ".p.l", "-text", "alan", "-width", 40, "-height", 6);
    y->cagir("pack", ".p.l");
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", ".p.l").mantik(); }));
    Ipucu ip(*y, ".p.l", "Otomatik yerleşim");
    const long long rx = y->cagir("winfo", "rootx", ".p.l").tam(), ry = y->cagir("winfo", "rooty", ".p.l").tam();
    auto gir = [&](int x, int yy) {
        y->cagir("event", "generate", ".p.l", "<Enter>", "-x", x, "-y", yy, "-rootx", rx + x, "-rooty", ry + yy);
    };
    auto bas = [&] { y->cagir("event", "generate", ".p.l", "<ButtonPress-1>", "-x", 5, "-y", 5); };
    auto cik = [&] { y->cagir("event", "generate", ".p.l", "<Leave>"); };
    auto acilir = [&] { return y->bekle([&] { return ip.pencere().has_value(); }, velmorak::test::BEKLEME); };
    auto acilmaz = [&] { return !y->bekle([&] { return ip.pencere().has_value(); }, 900ms); };

    gir(10, 10);
    cik();
    EXPECT_TRUE(acilmaz()) << "passed over within the wait";
    gir(10, 10);
    bas();
    EXPECT_TRUE(acilmaz()) << "pressed within the wait";

    gir(10, 10);
    EXPECT_FALSE(ip.pencere());
    EXPECT_TRUE(ip.bekliyor());
    ASSERT_TRUE(acilir());
    const std::string p = *ip.pencere();
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "rootx", p).tam() == rx + 22; }));
    EXPECT_EQ(y->cagir("winfo", "rooty", p).tam(), ry + 28);
    EXPECT_TRUE(y->cagir("wm", "overrideredirect", p).mantik());
    EXPECT_TRUE(y->cagir("wm", "attributes", p, "-topmost").mantik());
    const std::pair<const char*, const char*> gorunus[] = {
        {"-text", "Otomatik yerleşim"}, {"-background", "#FFFFE0"}, {"-relief", "solid"}, {"-borderwidth", "1"},
        {"-justify", "left"}, {"-padx", "4"}, {"-pady", "2"}, {"-wraplength", "420"}};
    for (const auto& [secenek, deger] : gorunus)
        EXPECT_EQ(y->cagir(p + ".l", "cget", secenek).metin(), deger) << secenek;
    EXPECT_EQ(y->cagir("font", "actual", y->cagir(p + ".l", "cget", "-font"), "-size").tam(), 9);
    bas();
    EXPECT_FALSE(ip.pencere());
    EXPECT_FALSE(y->var_mi(p));

    // Entering again: the box beside the new point of entry; leaving closes it.
    gir(200, 40);
    ASSERT_TRUE(acilir());
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "rootx", *ip.pencere()).tam() == rx + 212; }));
    EXPECT_EQ(y->cagir("winfo", "rooty", *ip.pencere()).tam(), ry + 58);
    cik();
    EXPECT_FALSE(ip.pencere());

    gir(10, 10);
    y->cagir("destroy", ".p.l");
    EXPECT_TRUE(acilmaz()) << "widget gone within the wait";
}

// The pointer resting on a big ribbon button opens its tooltip once: the
// box beside the point of entry never lies under the pointer, so no leave
// and enter follow to make it again and again.
TEST_F(SeritTest, IpucuDuranImlecteBirKezAcilir) {
    const std::string g = s->grup("Yerleşim");
    SeritDugme& d = s->dugme(g, "yuva", "Otomatik\nyuva", [] {}, {}, true, "Otomatik yuva penceresi");
    genislik(1200);
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", d.etiket).mantik(); }));
    int acilan = 0;
    y->bagla("Toplevel", "<Map>", [&](tk::Olay& e) { acilan += e.widget.find(".ipucu") != std::string::npos; });
    struct Coz {
        tk::Yorumlayici& y;
        ~Coz() { y.cagir("bind", "Toplevel", "<Map>", ""); }
    } coz{*y};
    // The ribbon's window in front, the pointer away from the button.
    const long long h = y->cagir("winfo", "height", d.etiket).tam();
    const long long ex = y->cagir("winfo", "rootx", d.etiket).tam() + 20;
    const long long ey = y->cagir("winfo", "rooty", d.etiket).tam() + h / 2;
    y->cagir("raise", ".p");
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "containing", ex, ey).metin() == d.etiket; }));
    y->cagir("event", "generate", ".p", "<Motion>", "-warp", 1, "-x", 1100, "-y", 180);
    y->cagir("update");
    y->cagir("event", "generate", d.etiket, "<Motion>", "-warp", 1, "-x", 20, "-y", h / 2);
    ASSERT_TRUE(y->bekle([&] { return acilan > 0; }, velmorak::test::BEKLEME));
    EXPECT_FALSE(y->bekle([&] { return acilan > 1; }, 1500ms)) << acilan << " boxes";
    EXPECT_EQ(acilan, 1);
}

}  // namespace
}  // namespace velmorak::dialogs
