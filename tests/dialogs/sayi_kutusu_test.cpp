// The number box and its keypad driven by events: the keyed text, one notice
// per opening (OK, Escape, a click outside, the box destroyed), the grab
// given back to the window that held it.
#include "dialogs/sayi_kutusu.h"
#include "gui_ortak.h"

using namespace velmorak;
using namespace velmorak::dialogs;

namespace {

class SayiKutusuTest : public dialogs::test::DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        y->cagir("toplevel", ".w");
        y->cagir("wm", "geometry", ".w", "300x200+100+100");
        SayiKutusu::Secenek s;
        kutu = std::make_unique<SayiKutusu>(*y, ".w.k", s);
        y->cagir("pack", ".w.k");
        kutu->komut([this] { ++komut; });
        kutu->iptal([this] { ++iptal; });
        ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", ".w.k").mantik(); }));
        y->cagir("grab", "set", ".w");
        kutu->set("12,5");
    }
    void TearDown() override {
        kutu.reset();
        if (y && y->var_mi(".w")) y->cagir("destroy", ".w");
        DiyalogTest::TearDown();
    }
    // Opens the keypad with a click on the arrow and waits until it is active.
    std::string ac() {
        y->cagir("event", "generate", kutu->ok(), "<Button-1>", "-x", 3, "-y", 3);
        std::string pen;
        EXPECT_TRUE(bekle([&] {
            auto g = y->cagir("grab", "current").metinler();
            if (g.empty() || g.front() == ".w") return false;
            pen = g.front();
            return true;
        }));
        return pen;
    }
    void tus(const std::string& pen, const char* keysym) {
        y->cagir("event", "generate", pen, "<KeyPress>", "-keysym", keysym);
    }
    std::string grab() {
        auto g = y->cagir("grab", "current").metinler();
        return g.empty() ? "" : g.front();
    }
    std::unique_ptr<SayiKutusu> kutu;
    int komut = 0, iptal = 0;
};

}  // namespace

TEST_F(SayiKutusuTest, TamamYazarVeBirKezSoyler) {
    std::string pen = ac();
    ASSERT_FALSE(pen.empty());
    EXPECT_TRUE(kutu->tus_takimi_acik());
    for (const char* k : {"3", "period", "5", "comma"}) tus(pen, k);
    EXPECT_EQ(kutu->get(), "12,5");  // nothing written before OK
    tus(pen, "Return");
    EXPECT_EQ(kutu->get(), "3,5");
    EXPECT_EQ(komut, 1);
    EXPECT_EQ(iptal, 0);
    EXPECT_FALSE(kutu->tus_takimi_acik());
    EXPECT_EQ(grab(), ".w");
    // OK on a lone separator only closes, and counts as a cancel.
    pen = ac();
    tus(pen, "period");
    y->cagir(pen + ".ok", "invoke");
    EXPECT_EQ(kutu->get(), "3,5");
    EXPECT_EQ(komut, 1);
    EXPECT_EQ(iptal, 1);
    EXPECT_EQ(grab(), ".w");
}

// The keypad takes the keyboard; closed, it gives it back: after OK the box's
// entry has the focus, and after OK or Escape a click into another entry
// of the window and typing there reach it.
TEST_F(SayiKutusuTest, KlavyeTusTakimindanSonraCalisir) {
    y->cagir("ttk::entry", ".w.ad");
    y->cagir("pack", ".w.ad");
    y->cagir("focus", "-force", ".w.ad");
    ASSERT_TRUE(bekle([&] { return y->cagir("focus").metin() == ".w.ad"; }));
    auto yaz_ve_oku = [&](const char* harf) {
        y->cagir("event", "generate", ".w.ad", "<ButtonPress-1>", "-x", 3, "-y", 3);
        y->cagir("event", "generate", ".w.ad", "<ButtonRelease-1>", "-x", 3, "-y", 3);
        y->cagir("update");
        y->cagir("event", "generate", ".w.ad", "<KeyPress>", "-keysym", harf);
        y->cagir("update");
        return y->cagir(".w.ad", "get").metin();
    };
    std::string pen = ac();
    ASSERT_TRUE(bekle([&] { return y->cagir("focus").metin() == pen; }));
    tus(pen, "4");
    tus(pen, "Return");
    EXPECT_EQ(kutu->get(), "4");
    EXPECT_TRUE(bekle([&] { return y->cagir("focus").metin() == kutu->giris(); }));
    EXPECT_EQ(yaz_ve_oku("a"), "a");
    pen = ac();
    ASSERT_TRUE(bekle([&] { return y->cagir("focus").metin() == pen; }));
    tus(pen, "Escape");
    EXPECT_EQ(yaz_ve_oku("b"), "ba");  // the click put the cursor at the start
}

TEST_F(SayiKutusuTest, EscapeVeDisariTiklamaIptalEder) {
    std::string pen = ac();
    tus(pen, "7");
    tus(pen, "Escape");
    EXPECT_EQ(kutu->get(), "12,5");
    EXPECT_EQ(iptal, 1);
    EXPECT_EQ(grab(), ".w");

    pen = ac();
    // A click on one of its own keys is inside: it only presses the key.
    y->cagir("event", "generate", pen + ".k0", "<Enter>", "-x", 3, "-y", 3);
    y->cagir("event", "generate", pen + ".k0", "<ButtonPress-1>", "-x", 3, "-y", 3);
    y->cagir("event", "generate", pen + ".k0", "<ButtonRelease-1>", "-x", 3, "-y", 3);
    EXPECT_TRUE(kutu->tus_takimi_acik());
    EXPECT_EQ(kutu->tus_takimi_acik() ? y->cagir("set", y->cagir(pen + ".g", "cget", "-textvariable")).metin() : "",
              "7");
    y->cagir("event", "generate", pen, "<ButtonPress-1>", "-x", -40, "-y", -40);
    EXPECT_FALSE(kutu->tus_takimi_acik());
    EXPECT_EQ(kutu->get(), "12,5");
    EXPECT_EQ(iptal, 2);
    EXPECT_EQ(komut, 0);
    EXPECT_EQ(grab(), ".w");
}

TEST_F(SayiKutusuTest, HizliDegerVeKutununYokOlmasi) {
    kutu->hizli({"100", "200", "300", "500", "1000"});
    std::string pen = ac();
    auto yer = y->cagir("grid", "info", pen + ".h.b4").metinler();  // the fifth stands in row 1, column 0
    for (std::size_t i = 0; i + 1 < yer.size(); i += 2) {
        if (yer[i] == "-row") { EXPECT_EQ(yer[i + 1], "1"); }
        if (yer[i] == "-column") { EXPECT_EQ(yer[i + 1], "0"); }
    }
    y->cagir(pen + ".h.b3", "invoke");
    EXPECT_EQ(kutu->get(), "500");
    EXPECT_EQ(komut, 1);

    ac();
    y->cagir("destroy", ".w");
    EXPECT_EQ(iptal, 1);
    EXPECT_EQ(komut, 1);
}

TEST_F(SayiKutusuTest, KapaliKutuAcilmaz) {
    kutu->durum(false);
    EXPECT_EQ(kutu->ac(), nullptr);
    EXPECT_EQ(y->cagir(kutu->giris(), "cget", "-state").metin(), "disabled");
    EXPECT_EQ(y->cagir(kutu->ok(), "cget", "-foreground").metin(), "#C0C4CC");
    kutu->state({"!disabled"});
    EXPECT_TRUE(kutu->etkin());
    EXPECT_NE(kutu->ac(), nullptr);
    kutu->state({"disabled"});
    EXPECT_FALSE(kutu->etkin());
}

TEST_F(SayiKutusuTest, EkranAltindaKutununUstundeAcilir) {
    const int ekran_h = static_cast<int>(y->cagir("winfo", "screenheight", ".w").tam());
    y->cagir("wm", "geometry", ".w", "300x60+100+" + std::to_string(ekran_h - 70));
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "rooty", ".w").tam() > ekran_h - 200; }));
    // Alt+Down in the entry opens it as the arrow does.
    y->cagir("focus", "-force", kutu->giris());
    y->cagir("event", "generate", kutu->giris(), "<KeyPress>", "-keysym", "Down", "-state", 8);
    ASSERT_TRUE(bekle([&] { return kutu->tus_takimi_acik(); }));
    std::string pen;
    for (const auto& c : y->cagir("winfo", "children", kutu->yol()).metinler())
        if (c.find(".tt") != std::string::npos) pen = c;
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "ismapped", pen).mantik() && grab() == pen; }));
    y->cagir("update", "idletasks");
    const long long alt = y->cagir("winfo", "rooty", pen).tam() + y->cagir("winfo", "reqheight", pen).tam();
    EXPECT_LE(alt, y->cagir("winfo", "rooty", kutu->yol()).tam());
    EXPECT_LE(alt, ekran_h);
    y->cagir("event", "generate", pen, "<KeyPress>", "-keysym", "Escape");
    EXPECT_EQ(iptal, 1);
}

// A box that arrives while the keypad is open (a message of a job running
// behind, a later start's nest task window) takes the grab and the keyboard
// at once, the keypad stepping aside; once it goes, the keypad is back,
// holding both, and still writes into the box.
TEST_F(SayiKutusuTest, GelenKutuyaYolVerir) {
    const std::string pen = ac();
    ASSERT_FALSE(pen.empty());
    const std::string kutu_pen = ".w.__tk__messagebox";
    bool bakildi = false;
    auto z = y->sonra(0, [&] {
        bakildi = true;
        EXPECT_TRUE(bekle([&] { return grab() == kutu_pen; })) << "grab " << grab();
        EXPECT_TRUE(bekle([&] { return !y->cagir("winfo", "viewable", pen).mantik(); })) << "the keypad floats over it";
        EXPECT_TRUE(bekle([&] { return y->cagir("focus").metin().rfind(kutu_pen, 0) == 0; })) << "focus " << y->cagir("focus").metin();
        y->cagir("set", "::tk::Priv(button)", "ok");
    });
    y->cagir("tk_messageBox", "-parent", ".w", "-type", "ok", "-title", tk::Ham{"Test"}, "-message", tk::Ham{"Test"});
    EXPECT_TRUE(bakildi);
    EXPECT_TRUE(bekle([&] { return grab() == pen && y->cagir("winfo", "viewable", pen).mantik(); })) << grab();

    // The nest task window of a hand-over.
    y->cagir("toplevel", ".gorev");
    y->cagir("entry", ".gorev.e");
    y->cagir("pack", ".gorev.e");
    {
        tk::Modal m(*y, ".gorev", {"."}, ".gorev.e");
        EXPECT_TRUE(bekle([&] { return grab() == ".gorev" && !y->cagir("winfo", "viewable", pen).mantik(); }))
            << grab();
        y->cagir("destroy", ".gorev");
    }
    EXPECT_TRUE(bekle([&] { return grab() == pen && y->cagir("winfo", "viewable", pen).mantik(); })) << grab();
    tus(pen, "7");
    tus(pen, "Return");
    EXPECT_EQ(kutu->get(), "7");
    EXPECT_EQ(grab(), ".w");
}
