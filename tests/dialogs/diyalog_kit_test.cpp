// The dialog frame on a real interpreter: rules enable and disable fields as
// values change, OK returns the fields in order with "_dugme", untouched
// number fields return their starting values exactly, bad numbers keep the
// dialog open with a message, Cancel and Escape return nothing, the tooltip.
#include "ortak/pencere_kosucusu.h"
#include "dialogs/diyalog_kit.h"
#include "gui_ortak.h"

#include <cmath>
#include <limits>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

namespace {

// Puts a parent window .ana on the interpreter y of the base fixture and builds dialogs over it.
// The dialogs are locals of the test bodies, so they are gone before TearDown destroys .ana.
class DiyalogKitTest : public DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the calls
        // below would run although the test is skipped.
        if (IsSkipped()) return;
        y->cagir("toplevel", ".ana");
        y->cagir("wm", "geometry", ".ana", "600x400+50+50");
    }
    void TearDown() override {
        // y may be unset after a skip, and a test may have lost the window, so both are checked.
        // .ana goes before the base class tears down.
        if (y && y->var_mi(".ana")) y->cagir("destroy", ".ana");
        DiyalogTest::TearDown();
    }
    // Builds a dialog without opening it, so that a test can add fields and rules first. degerler
    // holds the starting values by field key, and a field may have none. The extra left button
    // reports "tumu" as _dugme.
    std::unique_ptr<Diyalog> yeni(Json degerler) {
        Diyalog::Ayar a;
        a.pencere_adi = "Deneme";
        a.baslik = "Deneme başlığı";
        a.aciklama = "Açıklama";
        a.degerler = std::move(degerler);
        a.sol_dugmeler = {{"Tümüne uygula", "tumu"}};
        return std::make_unique<Diyalog>(*y, ".ana", a);
    }
    std::string durum(const std::string& giris) { return y->cagir(giris, "cget", "-state").metin(); }
};

}  // namespace

TEST_F(DiyalogKitTest, KurallarVeTamamSonucu) {
    auto d = yeni(Json{{"mod", "Adet"}, {"yatay", 6}, {"aralik", 300.0}, {"buyuk", 1.5e6}, {"hassas", 12.3456789},
                       {"ad", " iki boşluk "}});
    std::string g = d->cerceve(d->govde(), "Izgara");
    // The two radio buttons share the key mod and differ in the value they set. It starts as
    // "Adet", so the second one is chosen at first.
    std::string ra = d->radyo(g, "Aralıkla kes", "mod", "Aralık");
    std::string rd = d->radyo(g, "Adetle kes", "mod", "Adet");
    y->cagir("grid", ra, "-row", 0, "-column", 0);
    y->cagir("grid", rd, "-row", 1, "-column", 0);
    Diyalog::SayiAlani s;
    s.satir = 0;
    s.sutun = 1;
    s.tamsayi = true;
    Oge yatay = d->sayi(g, "Yatay kesim:", "yatay", s);
    // The same settings object is changed for the next field. The first must still return an
    // integer at the end, so sayi may not depend on later changes to s.
    s.satir = 1;
    s.tamsayi = false;
    s.birim = "mm";
    Oge aralik = d->sayi(g, "Yatay aralık:", "aralik", s);
    Oge buyuk = d->sayi(d->govde(), "Büyük:", "buyuk");
    y->cagir("pack", buyuk.yol);
    Oge hassas = d->sayi(d->govde(), "Hassas:", "hassas");
    y->cagir("pack", hassas.yol);
    Oge ad = d->metin_alani(d->govde(), "Ad:", "ad");
    y->cagir("pack", ad.yol);
    std::string tik = d->onay(d->govde(), "Seçili", "secili");
    y->cagir("pack", tik);
    // A rule pairs a condition over the current values with the fields it enables. The states
    // checked right after ac show that rules are applied on opening too, not only on a change.
    // secili has no starting value and counts as false, so buyuk begins disabled.
    d->kural([](const Json& v) { return v["mod"] == "Adet"; }, {yatay});
    d->kural([](const Json& v) { return v["mod"] == "Aralık"; }, {aralik});
    d->kural([](const Json& v) { return truthy(v["secili"]); }, {buyuk});
    d->ac();

    const std::string yg = alan_girisi(*y, d->pen(), "Yatay kesim:"), ag = alan_girisi(*y, d->pen(), "Yatay aralık:");
    ASSERT_FALSE(yg.empty());
    EXPECT_EQ(y->cagir(yg, "get").metin(), "6");
    EXPECT_EQ(y->cagir(ag, "get").metin(), "300");
    EXPECT_EQ(y->cagir(alan_girisi(*y, d->pen(), "Büyük:"), "get").metin(), "1500000");
    EXPECT_EQ(durum(yg), "normal");
    EXPECT_EQ(durum(ag), "disabled");
    EXPECT_EQ(durum(buyuk.kutu + ".e"), "disabled");
    // The label is greyed together with its entry.
    EXPECT_EQ(y->cagir(buyuk.etiket, "cget", "-foreground").metin(), "#9CA3AF");

    // Typed while the field is still enabled. The radio click then disables it, but the result
    // must still carry this text: 2,5 is read as 2.5 and, being a tie, becomes 2, where 3,5 would
    // become 4.
    giris_yaz(*y, yg, "2,5");
    y->cagir(ra, "invoke");  // a click on "Aralıkla kes"
    EXPECT_EQ(durum(yg), "disabled");
    EXPECT_EQ(durum(ag), "normal");
    y->cagir(tik, "invoke");
    EXPECT_EQ(durum(buyuk.kutu + ".e"), "normal");
    EXPECT_EQ(y->cagir(buyuk.etiket, "cget", "-foreground").metin(), "black");
    // The keypad's text with a leading comma, typed into the spacing.
    giris_yaz(*y, ag, ",5");
    giris_yaz(*y, yg, "9");  // disabled: typing does nothing

    // The left button closes the dialog with the same collected values as OK would, and only
    // _dugme tells the two apart.
    y->cagir(d->alt() + ".sol0", "invoke");  // "Tümüne uygula"
    // ASSERT, because the result is dereferenced below.
    ASSERT_TRUE(d->sonuc);
    EXPECT_FALSE(y->var_mi(d->pen()));
    const Json& r = *d->sonuc;
    // The keys must come in the order the fields were made. Both radio buttons give the single key
    // mod, and _dugme is last.
    std::vector<std::string> anahtarlar;
    for (const auto& [k, v] : r.items()) anahtarlar.push_back(k);
    EXPECT_EQ(anahtarlar, (std::vector<std::string>{"mod", "yatay", "aralik", "buyuk", "hassas", "ad", "secili",
                                                    "_dugme"}));
    EXPECT_EQ(r["mod"], "Aralık");
    EXPECT_TRUE(r["yatay"].is_number_integer());
    EXPECT_EQ(r["yatay"], 2);  // halves to even
    EXPECT_EQ(r["aralik"].get<double>(), 0.5);
    EXPECT_EQ(r["buyuk"].get<double>(), 1.5e6);        // untouched: exactly as given
    EXPECT_EQ(r["hassas"].get<double>(), 12.3456789);  // not rounded to six digits
    EXPECT_EQ(r["ad"], " iki boşluk ");
    EXPECT_EQ(r["secili"], true);
    EXPECT_EQ(r["_dugme"], "tumu");
}

// A text that is not one number (a typo read whole, never its first digits)
// is refused with a line naming the field, and the window stays; the unit
// the field shows and digits grouped by a blank are read.
TEST_F(DiyalogKitTest, GecersizSayiDiyaloguAcikTutar) {
    auto d = yeni(Json{{"marj", 1.0}});
    Diyalog::SayiAlani s;
    s.boyut = true;
    s.birim = "mm";
    y->cagir("pack", d->sayi(d->govde(), "Marj:", "marj", s).yol);
    y->cagir("pack", d->sayi(d->govde(), "Boş:", "bos").yol);
    d->ac();
    const std::string g = alan_girisi(*y, d->pen(), "Marj:");
    // The fifth text ends in the letter O, not a zero, and the last one has a unit other than the
    // field's mm.
    const char* kotuler[] = {"abc", "-5", "nan", "5a", "1O", "0,1a", "12 kg"};
    for (const char* kotu : kotuler) {
        giris_yaz(*y, g, kotu);
        // The answer is arranged before the click, since the message appears while invoke is still
        // running.
        mesaji_yanitla(d->pen());
        y->cagir(d->tamam_dugmesi(), "invoke");
        EXPECT_TRUE(y->var_mi(d->pen())) << kotu;
        EXPECT_FALSE(d->sonuc);
    }
    // One message for each bad text keeps the indexes below in step with kotuler, and ASSERT stops
    // the test before a missing one is read.
    ASSERT_EQ(mesajlar.size(), std::size(kotuler));
    EXPECT_EQ(mesajlar[0], "Marj alanında geçersiz sayı: abc");
    EXPECT_NE(mesajlar[1].find("Negatif olamaz"), std::string::npos);
    // Only the first line is compared, so more text may follow it.
    EXPECT_EQ(mesajlar[2].substr(0, mesajlar[2].find('\n')), "Marj alanında geçersiz sayı: nan");
    EXPECT_EQ(mesajlar[3], "Marj alanında geçersiz sayı: 5a");
    EXPECT_EQ(mesajlar[4], "Marj alanında geçersiz sayı: 1O");
    // An accepted text closes its dialog, so each of these gets a new one. d stays open meanwhile.
    for (const auto& [metin, deger] : {std::pair<const char*, double>{"12 mm", 12.0}, {"7 850", 7850.0}}) {
        auto e = yeni(Json{{"marj", 1.0}});
        y->cagir("pack", e->sayi(e->govde(), "Marj:", "marj", s).yol);
        e->ac();
        giris_yaz(*y, alan_girisi(*y, e->pen(), "Marj:"), metin);
        y->cagir(e->tamam_dugmesi(), "invoke");
        ASSERT_TRUE(e->sonuc) << metin;
        EXPECT_EQ((*e->sonuc)["marj"].get<double>(), deger);
    }
    // After seven refusals the first dialog must still take a good text. The unit is cut off
    // without a blank before it as well.
    giris_yaz(*y, g, "12mm");
    y->cagir(d->tamam_dugmesi(), "invoke");
    ASSERT_TRUE(d->sonuc);
    EXPECT_EQ((*d->sonuc)["marj"].get<double>(), 12.0);
    // A field left empty gives null, not 0, and does not hold up OK.
    EXPECT_TRUE((*d->sonuc)["bos"].is_null());
    EXPECT_EQ((*d->sonuc)["_dugme"], "tamam");
}

TEST_F(DiyalogKitTest, IptalVeEscapeHicbirSeyDondurmez) {
    auto d = yeni(Json{{"a", 1.0}});
    y->cagir("pack", d->sayi(d->govde(), "A:", "a").yol);
    // Escape pressed in a field: the wait of goster ends with nothing.
    auto z = y->sonra(0, [&] {
        // Runs from the event loop while goster is waiting, because goster returns only after the
        // dialog has closed. The window path is read in here since goster, not an earlier ac,
        // opens the window.
        velmorak::test::govdeyi_calistir(*y, ".", [&] {
            const std::string g = alan_girisi(*y, d->pen(), "A:");
            // Tk sends key events to the window that has the focus, so the field must have it
            // before Escape is generated.
            y->cagir("focus", "-force", g);
            y->cagir("event", "generate", g, "<KeyPress>", "-keysym", "Escape");
        });
    });
    // If Escape did not close the dialog, goster would go on waiting. The guard is there to
    // destroy the window after 5000 ms, so that the wait ends.
    auto guvenlik = velmorak::test::pencere_bekcisi(
        *y, 5000, [&] { return y->var_mi(d->pen()); }, [&] { y->cagir("destroy", d->pen()); });
    EXPECT_EQ(d->goster(), std::nullopt);
    EXPECT_FALSE(y->var_mi(d->pen()));

    // ac opens the window without waiting, so the test can press buttons itself and read sonuc
    // afterwards.
    auto d2 = yeni(Json());
    d2->ac();
    y->cagir(d2->alt() + ".iptal", "invoke");
    EXPECT_EQ(d2->sonuc, std::nullopt);
    EXPECT_FALSE(y->var_mi(d2->pen()));

    auto d3 = yeni(Json());
    d3->ac();
    y->cagir(d3->tamam_dugmesi(), "invoke");
    // With no fields OK still gives an object, holding only _dugme, which sets it apart from the
    // empty result of a cancel.
    EXPECT_EQ(*d3->sonuc, (Json{{"_dugme", "tamam"}}));
}

TEST_F(DiyalogKitTest, IpucuGirinceAcilirCikincaKapanir) {
    auto d = yeni(Json());
    std::string soru = d->soru(d->govde(), "Uzun bir açıklama metni");
    y->cagir("pack", soru);
    d->ac();
    // The tooltip window is a child of the question mark, so it is counted by its path among the
    // children.
    auto ipuclari = [&] {
        int n = 0;
        for (const auto& c : y->cagir("winfo", "children", soru).metinler())
            if (c.find("ipucu") != std::string::npos) ++n;
        return n;
    };
    y->cagir("event", "generate", soru, "<Enter>");
    // A second Enter without a Leave must not open another tooltip, and the second Leave below
    // must do no harm when none is open.
    y->cagir("event", "generate", soru, "<Enter>");
    EXPECT_EQ(ipuclari(), 1);
    y->cagir("event", "generate", soru, "<Leave>");
    EXPECT_EQ(ipuclari(), 0);
    y->cagir("event", "generate", soru, "<Leave>");
    EXPECT_EQ(ipuclari(), 0);
}

TEST_F(DiyalogKitTest, IpucuGiderseBaglantisiDaGider) {
    y->cagir("label", ".ana.l", "-text", "x");
    y->cagir("pack", ".ana.l");
    // A packed widget is mapped only once the event loop has run, so the test waits before sending
    // it events.
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", ".ana.l").mantik(); }));
    {
        // The block ends the tooltip object's life while its window is open. The destructor must
        // close the window and also remove the bindings, or the next Enter would call into a
        // destroyed object.
        Ipucu i(*y, ".ana.l", "ipucu");
        y->cagir("event", "generate", ".ana.l", "<Enter>");
        ASSERT_TRUE(i.pencere());
    }
    EXPECT_TRUE(y->cagir("winfo", "children", ".ana.l").metinler().empty());
    y->cagir("event", "generate", ".ana.l", "<Enter>");  // nothing left to call
    EXPECT_TRUE(y->cagir("winfo", "children", ".ana.l").metinler().empty());
}

// Covers both ends of a keypad: OK, which hands its text and the grab back, and the dialog closing
// underneath it. k is still called after the window is gone, so d has to stay alive until the last
// check.
TEST_F(DiyalogKitTest, TusTakimiAcikkenDiyalogKapanir) {
    auto d = yeni(Json{{"a", 2.0}});
    y->cagir("pack", d->sayi(d->govde(), "A:", "a").yol);
    d->ac();
    SayiKutusu* k = d->kutu("a");
    ASSERT_NE(k, nullptr);
    int iptal = 0;
    k->iptal([&] { ++iptal; });
    // Tk refuses a grab on a window that is not viewable, so the dialog must be on screen before
    // the keypad opens.
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", k->yol()).mantik(); }));
    TusTakimi* t = k->ac();
    ASSERT_NE(t, nullptr);
    const std::string pen = t->pen();
    // Waits until the keypad really holds the grab. Otherwise the later check that the dialog has
    // it could pass without any handover.
    ASSERT_TRUE(bekle([&] {
        auto g = y->cagir("grab", "current").metinler();
        return !g.empty() && g.front() == pen;
    }));
    t->tus("7");
    t->tamam();  // OK writes into the dialog's field and gives the grab back to the dialog
    // The first key replaces the starting 2, so the text is 7 and not 27.
    EXPECT_EQ(d->metin("a"), "7");
    EXPECT_EQ(y->cagir("grab", "current").metinler(), (std::vector<std::string>{d->pen()}));
    // Opened again and left open, so that cancelling the dialog has to close it.
    k->ac();
    y->cagir(d->alt() + ".iptal", "invoke");
    EXPECT_FALSE(y->var_mi(d->pen()));
    EXPECT_FALSE(k->tus_takimi_acik());
    // The first keypad ended with OK and does not count, so the single call comes from the one
    // closed with the dialog.
    EXPECT_EQ(iptal, 1);
    EXPECT_EQ(d->sonuc, std::nullopt);
}
