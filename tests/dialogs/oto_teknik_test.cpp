// The automatic technique tab: its number texts and position map without Tk,
// then the tab built on settings, its rules switched by clicks and typing, and
// what `oku` gives back.
#include "dialogs/oto_teknik.h"
#include "dialogs/sayi_metni.h"
#include "gui_ortak.h"

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

// Runs without Tk: the number reader, the number writer and the position map are plain functions,
// so this test needs no fixture and is never skipped for want of a display.
TEST(OtoTeknikMetin, SayiYazVeKonum) {
    // A unit after the number is dropped and a comma is read as the decimal point, so "2,5 mm"
    // gives 2.5. Text that is no single finite number gives the fallback 0.0: empty text, words,
    // "nan", "inf", and "1.234,5", where a dot and a comma stand together.
    for (const auto& [metin, beklenen] : std::vector<std::pair<const char*, double>>{{"2,5 mm", 2.5},
                                                                                     {"90°", 90.0},
                                                                                     {" 7 ", 7.0},
                                                                                     {"", 0.0},
                                                                                     {"kelime", 0.0},
                                                                                     {"1.234,5", 0.0},
                                                                                     {"nan", 0.0},
                                                                                     {"inf", 0.0},
                                                                                     {"1e-3", 0.001},
                                                                                     {"-4", -4.0}})
        EXPECT_EQ(oto_teknik_sayi(metin), beklenen) << metin;
    // The second argument replaces 0.0 as the result for unreadable text.
    EXPECT_EQ(oto_teknik_sayi("x", 3.0), 3.0);
    // Written numbers carry no trailing zeros and use a decimal comma; negative zero loses its
    // sign. A string value passes through with its dot changed too, "a.b" to "a,b".
    for (const auto& [deger, metin] : std::vector<std::pair<Json, const char*>>{
             {3.0, "3"}, {0.5, "0,5"}, {1.25, "1,25"}, {2, "2"}, {1e-05, "1e-05"}, {-0.0, "0"}, {"a.b", "a,b"}})
        EXPECT_EQ(oto_teknik_yaz(deger), metin) << deger;

    // One row of the map: the stored value `b`, the pair `oto_konum` must split it into, and in
    // `geri` the text `oto_baslangic` must build from that pair.
    struct K {
        Json b;
        const char *konum, *uc, *geri;
    };
    // The way back is not always the value put in: null and "En yakın" return as "Köşe", and the
    // unknown "Başka" as "Uzun kenar ortası". "Oran" and "Yöne göre" also yield "uzun", the
    // sub-choice that shows if the user later switches to "oto".
    for (const K& k : std::vector<K>{{"Köşe", "oto", "uc", "Köşe"},
                                     {nullptr, "oto", "uc", "Köşe"},
                                     {"En yakın", "oto", "uc", "Köşe"},
                                     {"Uzun kenar ortası", "oto", "uzun", "Uzun kenar ortası"},
                                     {"Oran", "oran", "uzun", "Oran"},
                                     {"Yöne göre", "yon", "uzun", "Yöne göre"},
                                     {"Başka", "oto", "uzun", "Uzun kenar ortası"}}) {
        auto [konum, uc] = oto_konum(k.b);
        EXPECT_EQ(konum, k.konum) << k.b;
        EXPECT_EQ(uc, k.uc) << k.b;
        EXPECT_EQ(oto_baslangic(konum, uc), k.geri) << k.b;
    }
}

namespace {

class OtoTeknikTest : public DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here before
        // `y` is used.
        if (IsSkipped()) return;
        y->cagir("toplevel", ".ana");
    }
    void TearDown() override {
        // The tab goes first, while the window that holds its widgets still exists. TearDown also
        // runs after a skipped SetUp, hence the check on `y`.
        tab.reset();
        if (y && y->var_mi(".ana")) y->cagir("destroy", ".ana");
        DiyalogTest::TearDown();
    }
    // Call it once per test: on a second call the new tab would be built under ".ana" before the
    // old one is released.
    void kur(const Json& a) {
        tab = std::make_unique<OtoTeknik>(*y, ".ana", a);
        y->cagir("pack", tab->cerceve(), "-fill", "both", "-expand", 1);
        y->cagir("update");
    }
    std::string durum(const std::string& anahtar) { return y->cagir(tab->giris(anahtar), "cget", "-state").metin(); }
    // Types into a field of the page `sayfa`, shown first by the tree.
    void yaz(const std::string& sayfa, const std::string& anahtar, const std::string& metin) {
        y->cagir(tab->agac, "selection", "set", std::vector<std::string>{sayfa});
        // The tree reports a new selection through an event, so the page changes only once the
        // event loop has run.
        y->cagir("update");
        const std::string e = tab->giris(anahtar);
        y->cagir("focus", "-force", e);
        y->cagir(e, "delete", 0, "end");
        for (char c : metin) {
            std::string k(1, c);
            // Tk wants keysym names for punctuation, while letters and digits name themselves.
            // Only these two are translated, so a minus or a space needs a line of its own here
            // first.
            if (c == ',') k = "comma";
            else if (c == '.') k = "period";
            // "-when now" handles each key before the call returns, so the characters arrive in
            // order and the field is complete when the loop ends.
            y->cagir("event", "generate", e, "<KeyPress>", "-keysym", k, "-when", "now");
        }
    }
    void tikla(const std::string& w) { y->cagir(w, "invoke"); }
    std::unique_ptr<OtoTeknik> tab;
};

}  // namespace

TEST_F(OtoTeknikTest, VarsayilanlarVeOku) {
    const Json a = Json::object();
    kur(a);
    EXPECT_EQ(y->cagir(tab->giris("giris_uzunluk"), "get").metin(), "3");
    EXPECT_EQ(y->cagir(tab->giris("giris_daire_r"), "get").metin(), "0,5");
    EXPECT_EQ(durum("giris_yaricap"), "disabled");
    EXPECT_EQ(durum("giris_atlama"), "normal");
    // "readonly" is the enabled state of a list: it can be chosen from but not typed into.
    EXPECT_EQ(durum("giris_tipi"), "readonly");
    EXPECT_EQ(durum("kerf_dis"), "disabled");
    Json r = tab->oku();
    // The whole object is compared, so a key that `oku` gains or loses fails here as well as a
    // changed default.
    EXPECT_EQ(r, (Json{{"giris_aktif", true},        {"giris_ic", true},
                       {"giris_dis", true},          {"giris_tipi", "Düz"},
                       {"giris_uzunluk", 3.0},       {"giris_aci", 90.0},
                       {"giris_yaricap", 1.0},       {"giris_daire", false},
                       {"giris_daire_r", 0.5},       {"cikis_tipi", "Yok"},
                       {"cikis_uzunluk", 0.0},       {"cikis_aci", 30.0},
                       {"cikis_lazer_kapali", false}, {"giris_atlama", 0.0},
                       {"baslangic_oran", 0.5},      {"giris_yon_kose", "Sol üst"},
                       {"kerf_aktif", false},        {"kerf_dis", 0.1},
                       {"kerf_ic", 0.1},             {"kerf_parametreden", false},
                       {"kerf_mod", "İç daralt / dış genişlet"}, {"kerf_kose", "Yuvarlak"},
                       {"sogutma_aktif", false},     {"sogutma_aci", 60.0},
                       {"mikro_aktif", false},       {"mikro_kural", "Sabit adet"},
                       {"mikro_adet", 2},            {"mikro_aralik", 300.0},
                       {"mikro_min_kenar", 100.0},   {"mikro_genislik", 0.5},
                       {"mikro_sadece_dis", true},   {"sogutma_giriste", false},
                       {"kapama_tipi", "Aşırı kesim"}, {"kapama", 0.0},
                       {"baslangic", "Köşe"}}));
    // The defaults are filled into the result, not into the settings object passed in.
    EXPECT_TRUE(a.empty());
}

TEST_F(OtoTeknikTest, KurallarVeYazilanlar) {
    const Json a{{"baslangic", "Oran"}, {"kerf_aktif", true}, {"kerf_kose", "Başka"}, {"mikro_aktif", true},
                 {"kapama_tipi", "Boşluk"}, {"kapama", 0.4}};
    kur(a);
    EXPECT_EQ(durum("baslangic_oran"), "normal");
    EXPECT_EQ(durum("giris_atlama"), "disabled");
    EXPECT_EQ(y->cagir(tab->radyo("uc"), "cget", "-state").metin(), "disabled");
    // Back to the automatic position: the sub-choice opened as "uzun".
    tikla(tab->radyo("oto"));
    EXPECT_EQ(durum("baslangic_oran"), "disabled");
    // Still off, because "Oran" opened with the sub-choice "uzun"; the field needs both "oto" and
    // "uc".
    EXPECT_EQ(durum("giris_atlama"), "disabled");
    tikla(tab->radyo("uc"));
    EXPECT_EQ(durum("giris_atlama"), "normal");
    tikla(tab->radyo("uzun"));
    EXPECT_EQ(durum("giris_atlama"), "disabled");
    // The lead-in switch greys every other widget of its page.
    tikla(tab->giris("giris_aktif"));
    for (const char* k : {"giris_ic", "giris_tipi", "cikis_tipi", "cikis_lazer_kapali", "giris_yon_kose"})
        EXPECT_EQ(durum(k), "disabled") << k;
    tikla(tab->giris("giris_aktif"));
    EXPECT_EQ(durum("giris_tipi"), "readonly");
    // Kerf from the parameter: the widths off, the direction on.
    tikla(tab->giris("kerf_parametreden"));
    EXPECT_EQ(durum("kerf_dis"), "disabled");
    EXPECT_EQ(durum("kerf_mod"), "readonly");
    // Micro-joint rule by the list, the count typed.
    const std::string kural = tab->giris("mikro_kural");
    // Setting the list from code sends no selection event, so the states below change only if the
    // rule follows the value itself.
    y->cagir(kural, "set", "Her X mm");
    EXPECT_EQ(durum("mikro_aralik"), "normal");
    EXPECT_EQ(durum("mikro_adet"), "disabled");
    y->cagir(kural, "set", "Sabit adet");
    yaz("mikro", "mikro_adet", "3,5");
    yaz("kapama", "kapama", "0,8");
    Json r = tab->oku();
    // Halves round to the even number: 3,5 becomes 4, while 2,5 further down becomes 2.
    EXPECT_EQ(r["mikro_adet"], 4);
    // The clicks above ended on "oto" with "uzun", which replaces the "Oran" the tab opened with.
    EXPECT_EQ(r["baslangic"], "Uzun kenar ortası");
    // A stored choice the tab does not know survives untouched when the user leaves it alone.
    EXPECT_EQ(r["kerf_kose"], "Başka");
    EXPECT_EQ(r["kapama"], 0.8);
    EXPECT_FALSE(r.contains("_konum"));
    yaz("mikro", "mikro_adet", "2,5");
    EXPECT_EQ(tab->oku()["mikro_adet"], 2);
    yaz("mikro", "mikro_adet", "1e12");
    // A huge count is held at 1000.
    EXPECT_EQ(tab->oku()["mikro_adet"], 1000);
    y->cagir(tab->giris("kapama_tipi"), "set", "Yok");
    EXPECT_EQ(durum("kapama"), "disabled");
    // With "Yok" chosen the 0,8 typed earlier no longer counts.
    EXPECT_EQ(tab->oku()["kapama"], 0.0);
    // Page switching by the tree.
    y->cagir(tab->agac, "selection", "set", std::vector<std::string>{"mikro"});
    y->cagir("update");
    // Exactly one page is packed at a time, so the page left behind must have been taken out.
    EXPECT_EQ(y->cagir("pack", "slaves", tab->sag).metinler(), std::vector<std::string>{tab->sag + ".mikro"});
}
