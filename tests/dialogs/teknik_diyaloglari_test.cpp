// The technique windows: the lead-in position map and result rules and the
// check report without Tk; the lead-in, start-point scope and zero-reference
// windows opened on settings and driven by events.
#include "cam/kesim_plani.h"
#include "dialogs/teknik_diyaloglari.h"
#include "nest_test_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <gtest/gtest-spi.h>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

// Covers two mappings that meet but are not exact inverses. giris_konumu turns a stored start rule
// into the radio position the window opens on, and giris_sonucu turns the chosen position back
// into a rule. "En yakın" opens on "Uç", while "Uç" is written back as "Köşe".
TEST(TeknikKurallar, KonumVeGirisAktif) {
    // Values that are no string must not throw: null and the number 3 both land on "Uç", the same
    // position as "Köşe".
    for (const auto& [kural, konum] : std::vector<std::pair<Json, std::string>>{{"Köşe", "Uç"},
                                                                                 {"Uzun kenar ortası", "Uzun kenar"},
                                                                                 {"Oran", "Oran"},
                                                                                 {"Yöne göre", "Yön"},
                                                                                 {"En yakın", "Uç"},
                                                                                 {nullptr, "Uç"},
                                                                                 {3, "Uç"}})
        EXPECT_EQ(giris_konumu(kural), konum) << kural;

    struct D {
        Json giris_tipi, cikis_tipi, cikis_uzunluk;
        const char* konum;
        bool aktif;
        Json baslangic;  // null: no key
    };
    // giris_aktif is true with a real lead-in type, or with a lead-out type whose length is above
    // zero. "Yok" with "Düz" and 2.0 gives true, the same pair with null or 0.0 gives false, and a
    // length of 5.0 does not help when both types are "Yok". The position "Koru" writes no start
    // rule at all.
    for (const D& d : std::vector<D>{{"Düz", "Yok", nullptr, "Uç", true, "Köşe"},
                                     {"Yok", "Düz", 2.0, "Oran", true, "Oran"},
                                     {"Yok", "Düz", nullptr, "Yön", false, "Yöne göre"},
                                     {"Yok", "Düz", 0.0, "Uzun kenar", false, "Uzun kenar ortası"},
                                     {"Yok", "Yok", 5.0, "Koru", false, nullptr}}) {
        Json s = giris_sonucu(Json{{"giris_tipi", d.giris_tipi},
                                   {"cikis_tipi", d.cikis_tipi},
                                   {"cikis_uzunluk", d.cikis_uzunluk},
                                   {"giris_konum", d.konum},
                                   {"_dugme", "tamam"}});
        // giris_konum exists just to carry the radio's choice; the conversion consumes it, so it
        // must not show up among the settings.
        EXPECT_FALSE(s.contains("giris_konum"));
        EXPECT_EQ(s["giris_aktif"], d.aktif) << d.konum;
        EXPECT_EQ(s.contains("baslangic"), !d.baslangic.is_null()) << d.konum;
        if (!d.baslangic.is_null()) { EXPECT_EQ(s["baslangic"], d.baslangic); }
    }
}

// The report counts the steps flagged with giris_uyarisi. A plan without steps gives the same
// all-clear text as one whose steps are unflagged.
TEST(TeknikKurallar, GirisKontrolMetni) {
    // Builds a step on a filler triangle, so that the warning flag is the one thing that differs
    // between steps.
    auto adim = [](bool uyari) {
        KonturAdimi a(0, false, {{0, 0}, {10, 0}, {10, 10}}, {0, 0}, {}, {}, {}, 0.0, {});
        a.giris_uyarisi = uyari;
        return a;
    };
    EXPECT_EQ(giris_kontrol_metni(KesimPlani({}, {}, {})), "Tüm giriş çizgileri uygun (komşu konturlara değmiyor).");
    EXPECT_EQ(giris_kontrol_metni(KesimPlani({adim(false)}, {}, {})),
              "Tüm giriş çizgileri uygun (komşu konturlara değmiyor).");
    // Three of the four steps are flagged and an unflagged one stands between them, so the 3 in
    // the text can come neither from the length of the list nor from stopping at the first clean
    // step.
    EXPECT_EQ(giris_kontrol_metni(KesimPlani({adim(true), adim(false), adim(true), adim(true)}, {}, {})),
              "3 konturda giriş komşu parçaya değeceği için kısaltıldı / kaldırıldı. Bu konturlarda başlangıç "
              "noktasını elle seçebilirsiniz.");
}

namespace {

using TeknikTest = NestDiyalogTest;

}  // namespace

// Each window test here has the same order: diyalogda first registers what to do with the window,
// then the dialog function opens it and blocks until that body has closed it. Registering
// afterwards would leave the open window with nobody to press a button.
TEST_F(TeknikTest, GirisPencereKurallarVeSonuc) {
    const Json a = Json::object();
    diyalogda([&](const std::string& d) {
        const std::string tip = alan_girisi(*y, d, "Tip:");
        const std::string yaricap = alan_girisi(*y, d, "Yarıçap:");
        const std::string atlama = alan_girisi(*y, d, "Atlama mesafesi:");
        // With empty settings the window fills in its own defaults. The blank angle is a value
        // too: it comes back as null in the result below, not as zero.
        EXPECT_EQ(deger(tip), "Düz");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Açı:")), "");
        EXPECT_EQ(deger(yaricap), "1");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Daire yarıçapı:")), "0.5");
        EXPECT_EQ(deger(atlama), "0");
        // "Düz" has no arc, so its radius is locked, and so is the circle radius. The skip
        // distance is open because the start position is still the default "Uç".
        EXPECT_EQ(durum(yaricap), "disabled");
        EXPECT_EQ(durum(alan_girisi(*y, d, "Daire yarıçapı:")), "disabled");
        EXPECT_EQ(durum(atlama), "normal");
        EXPECT_EQ(durum(metinli(*y, d, "Parça ucundan")), "disabled");
        EXPECT_TRUE(isaretli(metinli(*y, d, "Dış kontura uygula")));
        EXPECT_FALSE(isaretli(metinli(*y, d, "Açık şekillere uygula")));
        // The lead-in type by the list: only a straight piece with an arc has a radius.
        y->cagir(tip, "set", "Yay");
        // Setting a combobox from a script does not raise <<ComboboxSelected>>, so the event is
        // sent by hand to make the window update its fields. With "-when now" it is handled before
        // the call returns, and the next line already sees the new state.
        y->cagir("event", "generate", tip, "<<ComboboxSelected>>", "-when", "now");
        EXPECT_EQ(durum(yaricap), "disabled");
        y->cagir(tip, "set", "Düz+Yay");
        y->cagir("event", "generate", tip, "<<ComboboxSelected>>", "-when", "now");
        EXPECT_EQ(durum(yaricap), "normal");
        // Choosing the direction swaps the dependent fields: the skip distance is locked and
        // "Parça ucundan" opens. "invoke" runs the radio's command just as a click would.
        y->cagir(metinli(*y, d, "Giriş konumunu yöne göre ayarla"), "invoke");
        EXPECT_EQ(durum(atlama), "disabled");
        EXPECT_EQ(durum(metinli(*y, d, "Parça ucundan")), "normal");
        // Numbers may be typed with a decimal comma: "2,5" comes back as 2.5.
        yaz(alan_girisi(*y, d, "Uzunluk:"), "2,5");
        y->cagir(metinli(*y, d, "Tümüne uygula"), "invoke");
    });
    auto s = giris_parametreleri(*y, ".ana", a);
    ASSERT_TRUE(s);
    // Comparing the whole object also catches a key too many or too few. Locked fields are still
    // returned, such as giris_atlama 0.0 and giris_daire_r 0.5. baslangic follows from the
    // direction radio, giris_aktif from the type "Düz+Yay", and _dugme tells which button closed
    // the window.
    EXPECT_EQ(*s, (Json{{"giris_tipi", "Düz+Yay"},
                        {"giris_aci", nullptr},
                        {"giris_uzunluk", 2.5},
                        {"giris_yaricap", 1.0},
                        {"giris_daire", false},
                        {"giris_daire_r", 0.5},
                        {"cikis_tipi", "Düz"},
                        {"cikis_aci", 90.0},
                        {"cikis_uzunluk", nullptr},
                        {"cikis_lazer_kapali", false},
                        {"giris_atlama", 0.0},
                        {"baslangic_oran", nullptr},
                        {"giris_yon_kose", "Sol üst"},
                        {"giris_yon_uc", false},
                        {"giris_acik", false},
                        {"giris_dis", true},
                        {"giris_ic", true},
                        {"giris_coedge", false},
                        {"_dugme", "tumu"},
                        {"baslangic", "Yöne göre"},
                        {"giris_aktif", true}}));
    EXPECT_TRUE(a.empty());

    // Stored values come back exactly; "Oran" opens on its radio; Escape cancels.
    Json b{{"baslangic", "Oran"}, {"giris_aci", 12.3456789}, {"cikis_tipi", "Yok"}, {"giris_tipi", "Yok"}};
    diyalogda([&](const std::string& d) {
        // The skip distance belongs to the corner position, so opening on "Oran" locks it from the
        // start, without any event.
        EXPECT_EQ(durum(alan_girisi(*y, d, "Atlama mesafesi:")), "disabled");
        y->cagir(metinli(*y, d, "Geçerliye uygula"), "invoke");
    });
    s = giris_parametreleri(*y, ".ana", b);
    ASSERT_TRUE(s);
    // Nobody edited the angle, so all its digits must survive the trip through the entry field.
    EXPECT_EQ((*s)["giris_aci"], 12.3456789);
    EXPECT_EQ((*s)["baslangic"], "Oran");
    // Both types are "Yok", so the lead-in is off, yet the chosen start rule is still returned
    // with it.
    EXPECT_EQ((*s)["giris_aktif"], false);
    EXPECT_EQ((*s)["_dugme"], "tamam");
    diyalogda([&](const std::string& d) {
        // Tk hands key events to the window that has the focus, so the focus is forced onto the
        // dialog before Escape is sent.
        y->cagir("focus", "-force", d);
        y->cagir("event", "generate", d, "<KeyPress>", "-keysym", "Escape", "-when", "now");
    });
    // Cancelling gives an empty optional, which the caller can tell apart from a result with
    // unchanged values.
    EXPECT_FALSE(giris_parametreleri(*y, ".ana", b));
}

// In English the two frames are the lead-in and the lead-out: the frame's
// "Çıkış" is no exit.
TEST_F(TeknikTest, GirisCikisCerceveleriIngilizce) {
    dil::kur("en");
    // Puts the language back when the test leaves its scope. A failing ASSERT returns early, and
    // without this guard the tests that follow would look for their Turkish labels in an English
    // window.
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    // Makes sure that the dictionary really holds "Exit" for this word. Otherwise the check that
    // no widget says "Exit" would pass without proving anything.
    ASSERT_EQ(t("Çıkış"), "Exit");
    const Json a = Json::object();
    diyalogda([&](const std::string& d) {
        EXPECT_NE(metinli(*y, d, "Lead-in"), "");
        EXPECT_NE(metinli(*y, d, "Lead-out"), "");
        // metinli gives an empty string when no widget has the text, so this states that the frame
        // title did not take the general translation.
        EXPECT_EQ(metinli(*y, d, "Exit"), "");
        y->cagir(metinli(*y, d, "Geçerliye uygula"), "invoke");
    });
    EXPECT_TRUE(giris_parametreleri(*y, ".ana", a));
}

TEST_F(TeknikTest, BaslangicKapsamiVeSifirReferansi) {
    diyalogda([&](const std::string& d) {
        // Collects the tick boxes by widget class; the checks below rely on their order, where the
        // first is ayni_aci and the second elle_ayni_aci.
        const auto kutular = [&] {
            std::vector<std::string> l;
            for (const auto& w : torunlar(*y, d))
                if (y->cagir("winfo", "class", w).metin() == "Checkbutton") l.push_back(w);
            return l;
        }();
        // An ASSERT in this lambda leaves just the lambda, not the test. The window then stays
        // open until the runner's guard closes it, which is reported as a failure as well.
        ASSERT_EQ(kutular.size(), 2u);
        EXPECT_EQ(durum(kutular[0]), "normal");
        EXPECT_EQ(durum(kutular[1]), "disabled");
        // The box has to be ticked before the scope changes, because "Geçerli parça" locks it and
        // Tk ignores "invoke" on a disabled button. The tick outlives the lock: ayni_aci comes
        // back true.
        y->cagir(kutular[0], "invoke");
        y->cagir(metinli(*y, d, "Geçerli parça"), "invoke");
        EXPECT_EQ(durum(kutular[0]), "disabled");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    // The stored _dugme "eski" must not leak through; the result names the button that was pressed
    // this time.
    auto s = baslangic_kapsami(*y, ".ana", Json{{"_dugme", "eski"}, {"kapsam", "Aynı"}});
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"kapsam", "Geçerli"}, {"ayni_aci", true}, {"elle_ayni_aci", false}, {"_dugme", "tamam"}}));

    // An unknown stored corner selects no radio and comes back unchanged;
    // "Tüm sonuçlara uygula" is always ticked at the start.
    diyalogda([&](const std::string& d) {
        EXPECT_TRUE(isaretli(metinli(*y, d, "Tüm sonuçlara uygula")));
        y->cagir(metinli(*y, d, "Kesilmeyen şekilleri hariç tut"), "invoke");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    // The corner is read from sira_kose but returned as kose, so the two names are not
    // interchangeable.
    s = sifir_referansi(*y, ".ana", Json{{"sira_kose", "Orta"}});
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"kose", "Orta"}, {"tumune", true}, {"kesilmeyen_haric", true}, {"_dugme", "tamam"}}));

    diyalogda([&](const std::string& d) {
        // The lower left radio by a click on the sketch.
        std::string c;
        for (const auto& w : torunlar(*y, d))
            if (y->cagir("winfo", "class", w).metin() == "Canvas") c = w;
        ASSERT_FALSE(c.empty());
        std::string secili;
        // A radio is the selected one when the variable it shares with the others holds its own
        // value. The Tcl "set" with one argument reads that variable. With empty settings this
        // gives "Sol alt".
        for (const auto& w : torunlar(*y, c))
            if (y->cagir("winfo", "class", w).metin() == "Radiobutton" &&
                y->cagir("set", y->cagir(w, "cget", "-variable").metin()).metin() ==
                    y->cagir(w, "cget", "-value").metin())
                secili = y->cagir(w, "cget", "-value").metin();
        EXPECT_EQ(secili, "Sol alt");
        for (const auto& w : torunlar(*y, c))
            if (y->cagir("winfo", "class", w).metin() == "Radiobutton" && y->cagir(w, "cget", "-value").metin() == "Sağ üst")
                y->cagir(w, "invoke");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    s = sifir_referansi(*y, ".ana", Json::object());
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["kose"], "Sağ üst");
}

TEST(TeknikKurallar, TelafiMikroSogutmaSonuclari) {
    // Clearing returns nothing but the switched-off flag and the button: the typed width of 0.2 is
    // dropped. With "tamam" the same input switches the compensation on.
    EXPECT_EQ(telafi_sonucu(Json{{"kerf_dis", 0.2}, {"_dugme", "temizle"}}),
              (Json{{"kerf_aktif", false}, {"_dugme", "temizle"}}));
    EXPECT_EQ(telafi_sonucu(Json{{"kerf_dis", 0.2}, {"_dugme", "tamam"}})["kerf_aktif"], true);
    // The field "yeni" is renamed to mikro_genislik, and no mikro_aktif is added: changing the
    // width does not switch the micro joints on.
    EXPECT_EQ(mikro_sonucu("mikro_degistir", Json{{"yeni", 0.7}, {"_dugme", "tumu"}}),
              (Json{{"mikro_genislik", 0.7}, {"_dugme", "tumu"}}));
    // Confirming the long-edge window does more than pass on its fields: it switches the micro
    // joints on and sets the rule to "Uzun kenarlarda".
    Json u = mikro_sonucu("uzun_kenar_mikro", Json{{"mikro_min_kenar", 50.0}, {"_dugme", "tamam"}});
    EXPECT_EQ(u["mikro_aktif"], true);
    EXPECT_EQ(u["mikro_kural"], "Uzun kenarlarda");
    // The edit window has its own say over mikro_aktif, so a false must stay false here.
    EXPECT_EQ(mikro_sonucu("mikro_duzenle", Json{{"mikro_aktif", false}})["mikro_aktif"], false);
    // An angle of zero or none becomes 90, while others pass unchanged, even -10. The window's key
    // sogutma_aci_maks is replaced by sogutma_aci.
    for (const auto& [aci, beklenen] :
         std::vector<std::pair<Json, double>>{{0.0, 90.0}, {nullptr, 90.0}, {45.0, 45.0}, {-10.0, -10.0}}) {
        Json s = sogutma_sonucu(Json{{"sogutma_aktif", true}, {"sogutma_aci_maks", aci}, {"_dugme", "tamam"}});
        EXPECT_FALSE(s.contains("sogutma_aci_maks"));
        EXPECT_EQ(s["sogutma_aci"], beklenen) << aci;
    }
}

TEST_F(TeknikTest, MikroPencereleri) {
    // The rule decides which number field is open: "Her X mm" opens the spacing and "Sabit adet"
    // the count, while the others stay locked. mikro_aktif starts as false so that the result can
    // show it being switched on.
    Json a{{"mikro_kural", "Her X mm"}, {"mikro_adet", 2}, {"mikro_aralik", 300.0}, {"mikro_min_kenar", 100.0},
           {"mikro_genislik", 0.5}, {"mikro_sadece_dis", true}, {"mikro_aktif", false}};
    diyalogda([&](const std::string& d) {
        const std::string adet = alan_girisi(*y, d, "Adet:"), aralik = alan_girisi(*y, d, "Aralık:");
        EXPECT_EQ(durum(adet), "disabled");
        EXPECT_EQ(durum(aralik), "normal");
        EXPECT_EQ(durum(alan_girisi(*y, d, "En kısa kenar:")), "disabled");
        const std::string kural = alan_girisi(*y, d, "Kural:");
        y->cagir(kural, "set", "Sabit adet");
        y->cagir("event", "generate", kural, "<<ComboboxSelected>>", "-when", "now");
        EXPECT_EQ(durum(adet), "normal");
        EXPECT_EQ(durum(aralik), "disabled");
        // A count beyond the cap keeps the window open with a message.
        yaz(adet, "5000");
        // The answer to the message box is arranged before the button is pressed, since the box
        // holds up the press until somebody closes it.
        mesaji_yanitla(d);
        y->cagir(metinli(*y, d, "Geçerliye uygula"), "invoke");
        bekle([&] { return !mesajlar.empty(); });
        // The count is rounded, not cut off: 2,6 becomes 3 in the result. This also shows that the
        // window is still usable after the refused 5000.
        yaz(adet, "2,6");
        y->cagir(metinli(*y, d, "Tümüne uygula"), "invoke");
    });
    auto s = oto_mikro(*y, ".ana", a);
    ASSERT_EQ(mesajlar.size(), 1u);
    // rfind with start position 0 compares just the beginning of the message, so the wording after
    // the number is left open.
    EXPECT_EQ(mesajlar[0].rfind("Geçersiz sayı: 5000", 0), 0u) << mesajlar[0];
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"mikro_kural", "Sabit adet"},
                        {"mikro_adet", 3},
                        {"mikro_aralik", 300.0},
                        {"mikro_min_kenar", 100.0},
                        {"mikro_genislik", 0.5},
                        {"mikro_sadece_dis", true},
                        {"_dugme", "tumu"},
                        {"mikro_aktif", true}}));

    diyalogda([&](const std::string& d) {
        EXPECT_EQ(deger(alan_girisi(*y, d, "Kenar uzunluğu en çok:")), "99999");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Kenar uzunluğu en az:")), "100");
        y->cagir(metinli(*y, d, "Geçerliye uygula"), "invoke");
    });
    // A stored upper limit of 0 would match no edge, so it opens as 99999 and is returned as that.
    // The missing lower limit opens as 100.
    s = uzun_kenar_mikro(*y, ".ana", Json{{"mikro_maks_kenar", 0}});
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["mikro_maks_kenar"], 99999.0);

    diyalogda([&](const std::string& d) {
        // This window has no "apply to all" and closes with a plain "Tamam"; the two checks keep
        // the button sets of the dialogs apart.
        EXPECT_TRUE(metinli(*y, d, "Tümüne uygula").empty());
        EXPECT_FALSE(metinli(*y, d, "Tamam").empty());
        y->cagir(metinli(*y, d, "İptal"), "invoke");
    });
    EXPECT_FALSE(cizgiyle_mikro(*y, ".ana", a));
}

TEST_F(TeknikTest, TelafiVeSogutma) {
    // kerf_kose and kerf_acik are left out on purpose of the check below: they must come back with
    // the window's defaults, whereas kerf, which the window does not edit, must not come back at
    // all.
    const Json a{{"kerf_dis", 0.1}, {"kerf_ic", 0.1}, {"kerf_parametreden", false},
                 {"kerf_mod", "İç daralt / dış genişlet"}, {"telafi_goster", true}, {"kerf", 0.3}};
    diyalogda([&](const std::string& d) {
        // Taking the value from the parameter does not switch the widths off.
        y->cagir(metinli(*y, d, "Kesim parametresinden al"), "invoke");
        EXPECT_EQ(durum(alan_girisi(*y, d, "Dış genişlik:")), "normal");
        // The typed width is returned as 0.15 even though kerf_parametreden is now true; both are
        // handed on side by side.
        yaz(alan_girisi(*y, d, "Dış genişlik:"), "0,15");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = telafi(*y, ".ana", a);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"kerf_dis", 0.15},
                        {"kerf_ic", 0.1},
                        {"kerf_parametreden", true},
                        {"kerf_kose", "Yuvarlak"},
                        {"kerf_mod", "İç daralt / dış genişlet"},
                        {"kerf_acik", false},
                        {"telafi_goster", true},
                        {"_dugme", "tamam"},
                        {"kerf_aktif", true}}));
    // "Telafiyi temizle" closes the window by itself, and none of the stored widths appear in the
    // result.
    diyalogda([&](const std::string& d) { y->cagir(metinli(*y, d, "Telafiyi temizle"), "invoke"); });
    s = telafi(*y, ".ana", a);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"kerf_aktif", false}, {"_dugme", "temizle"}}));

    diyalogda([&](const std::string& d) {
        const std::string aci = alan_girisi(*y, d, "En büyük açı:");
        EXPECT_EQ(deger(aci), "60");
        EXPECT_EQ(durum(aci), "disabled");
        // The angle field follows the tick box: it shows the stored 60 while locked and can be
        // edited once the box is ticked.
        y->cagir(metinli(*y, d, "Sivri köşede soğutma"), "invoke");
        EXPECT_EQ(durum(aci), "normal");
        // A typed 0 is accepted without a message and turned into 90 in the result, the same rule
        // that sogutma_sonucu follows.
        yaz(aci, "0");
        y->cagir(metinli(*y, d, "Geçerliye uygula"), "invoke");
    });
    s = oto_sogutma(*y, ".ana", Json{{"sogutma_aci", 60.0}, {"sogutma_aktif", false}, {"sogutma_giriste", false}});
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"sogutma_giriste", false},
                        {"sogutma_aktif", true},
                        {"sogutma_coedge", false},
                        {"_dugme", "tamam"},
                        {"sogutma_aci", 90.0}}));
}

// kapama_satirlari picks the rows of one type out of the shared rule list, and kapama_sonucu puts
// the edited rows back without losing the others.
TEST(TeknikKurallar, KapamaSatirlari) {
    // Without any rules the window still gets one row to start from, which covers sizes from 0 to
    // 99999 with a length of 0.5.
    Json r = kapama_satirlari(Json::object(), "Boşluk");
    EXPECT_EQ(r, (Json::array({Json{{"tip", "Boşluk"}, {"w0", 0}, {"w1", 99999}, {"h0", 0}, {"h1", 99999},
                                    {"boy", 0.5}, {"dis", true}, {"ic", false}}})));
    // An empty rule list counts as no rules. The starting row then takes its length from kapama,
    // here 2.5, but a kapama of 0.0 falls back to 0.5.
    EXPECT_EQ(kapama_satirlari(Json{{"kapama", 2.5}, {"kapama_kurallari", Json::array()}}, "Boşluk")[0]["boy"], 2.5);
    EXPECT_EQ(kapama_satirlari(Json{{"kapama", 0.0}}, "Aşırı kesim")[0]["boy"], 0.5);

    const Json a{{"kapama_kurallari", Json::array({Json{{"tip", "Boşluk"}, {"boy", 1.0}}, Json{{"boy", 9.0}},
                                                   Json{{"tip", "Aşırı kesim"}, {"boy", 2.0}}})}};
    // The row without a type belongs to neither type: it is not shown here, yet it must survive
    // the merge below.
    EXPECT_EQ(kapama_satirlari(a, "Aşırı kesim").size(), 1u);
    Json s = kapama_sonucu(a, "Aşırı kesim", Json::array({Json{{"tip", "Aşırı kesim"}, {"boy", 3.0}}}),
                           Json{{"_dugme", "tamam"}});
    // The other type's rows (and rows without a type) first, then the edited ones.
    EXPECT_EQ(s["kapama_kurallari"],
              (Json::array({Json{{"tip", "Boşluk"}, {"boy", 1.0}}, Json{{"boy", 9.0}},
                            Json{{"tip", "Aşırı kesim"}, {"boy", 3.0}}})));
    EXPECT_EQ(s["kapama_tipi"], "Aşırı kesim");
    // The single value kapama follows the edited row, 3.0, so that it agrees with the rule list.
    EXPECT_EQ(s["kapama"], 3.0);
}

// The dialog runner fails the test whose body throws (the dialog closed at
// once, so the wait ends), and the one whose dialog its guard had to close.
TEST_F(TeknikTest, DiyalogKosucusuGovdeHatasiniVeZamanAsiminiTesteYazar) {
    const auto bas = std::chrono::steady_clock::now();
    // The macro passes when the block yields exactly one non-fatal failure containing the given
    // text. The check inside must therefore hold: the dialog closed after the throw has to count
    // as cancelled, or a second failure would appear.
    EXPECT_NONFATAL_FAILURE(
        {
            diyalogda([&](const std::string&) { throw DegerHatasi("gövde attı"); });
            EXPECT_FALSE(kapama_ayarlari(*y, ".ana", Json::object(), "Aşırı kesim"));
        },
        "gövde attı");
    // The short time shows that the throw itself ended the wait, and that the test did not sit
    // until a time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(4));
    // This runner's body does nothing, so the window would stay open for good. Its own limit of
    // 300 ms closes it, and the dialog again returns nothing.
    EXPECT_NONFATAL_FAILURE(
        {
            velmorak::test::PencereKosucusu k;
            k.baslat(*y, ".ana", [&] { return son_diyalog(*y, ".ana"); }, [](const std::string&) {}, 300);
            EXPECT_FALSE(kapama_ayarlari(*y, ".ana", Json::object(), "Aşırı kesim"));
        },
        "still open after 300 ms");
}

// "Ekle" with "Boy:" left blank adds a rule of 0.5; a typo there is
// refused with a line naming the field and adds nothing.
TEST_F(TeknikTest, KapamaBoyuBosYarimYanlisReddedilir) {
    diyalogda([&](const std::string& d) {
        std::string tv;
        for (const auto& w : torunlar(*y, d))
            if (y->cagir("winfo", "class", w).metin() == "Treeview") tv = w;
        ASSERT_FALSE(tv.empty());
        const std::size_t once = y->cagir(tv, "children", "").metinler().size();
        // The typo is a letter O in place of a zero, so a parser that stops at the first bad
        // character would wrongly read it as 1.
        yaz(alan_girisi(*y, d, "Boy:"), "1O");
        mesaji_yanitla(d);
        y->cagir(metinli(*y, d, "Ekle"), "invoke");
        EXPECT_EQ(y->cagir(tv, "children", "").metinler().size(), once);
        yaz(alan_girisi(*y, d, "Boy:"), "");
        y->cagir(metinli(*y, d, "Ekle"), "invoke");
        const std::vector<std::string> satirlar = y->cagir(tv, "children", "").metinler();
        ASSERT_EQ(satirlar.size(), once + 1);
        // The length is the last column of a row, and a new rule is appended at the end, hence
        // back() twice.
        EXPECT_EQ(y->cagir(tv, "item", satirlar.back(), "-values").metinler().back(), "0.5");
        y->cagir(metinli(*y, d, "İptal"), "invoke");
    });
    EXPECT_FALSE(kapama_ayarlari(*y, ".ana", Json::object(), "Aşırı kesim"));
    // Exactly one message proves that the typo was reported and that the blank field was accepted
    // silently.
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], "Boy alanında geçersiz sayı: 1O");
}

TEST_F(TeknikTest, KapamaPenceresiSatirlarVeSonuc) {
    // Rows differ just in type, largest width and length. The width then serves as the mark by
    // which the checks below recognise a rule after it has moved.
    auto satir = [](const char* tip, double w1, double boy) {
        return Json{{"tip", tip}, {"w0", 0}, {"w1", w1}, {"h0", 0}, {"h1", 99999}, {"boy", boy},
                    {"dis", true}, {"ic", false}};
    };
    const Json a{{"kapama_kurallari", Json::array({satir("Boşluk", 50, 1.0), satir("Aşırı kesim", 100, 2.0),
                                                   satir("Aşırı kesim", 200, 3.0), satir("Aşırı kesim", 300, 4.0)})},
                 {"kapama", 1.0}};
    const Json once = a;
    // Collects the edit windows that were opened; the double click has to open one, not two or
    // none.
    std::vector<std::string> duzenlenen;
    diyalogda([&](const std::string& d) {
        std::string tv;
        for (const auto& w : torunlar(*y, d))
            if (y->cagir("winfo", "class", w).metin() == "Treeview") tv = w;
        ASSERT_FALSE(tv.empty());
        // Three of the four rules are listed, since the "Boşluk" rule belongs to the other type.
        EXPECT_EQ(y->cagir(tv, "children", "").metinler().size(), 3u);
        // Item ids are positions counted from 0, while the first column counts from 1. The columns
        // after it are width from and to, height from and to, and the length.
        EXPECT_EQ(y->cagir(tv, "item", "0", "-values").metinler(),
                  (std::vector<std::string>{"1", "0", "100", "0", "99999", "2"}));
        EXPECT_TRUE(isaretli(metinli(*y, d, "Her boyut için ayrı")));
        // "Aşağı" on the second rule: it stands third and stays selected.
        y->cagir(tv, "selection", "set", std::vector<std::string>{"1"});
        y->cagir(metinli(*y, d, "Aşağı"), "invoke");
        EXPECT_EQ(y->cagir(tv, "selection").metinler(), std::vector<std::string>{"2"});
        EXPECT_EQ(y->cagir(tv, "item", "2", "-values").metinler()[2], "200");
        y->cagir(metinli(*y, d, "Aşağı"), "invoke");  // already last: nothing
        EXPECT_EQ(y->cagir(tv, "item", "2", "-values").metinler()[2], "200");
        // Remove the first, add one; a double click on the first row edits it.
        y->cagir(tv, "selection", "set", std::vector<std::string>{"0"});
        y->cagir(metinli(*y, d, "Sil"), "invoke");
        y->cagir(metinli(*y, d, "Ekle"), "invoke");
        EXPECT_EQ(y->cagir(tv, "children", "").metinler().size(), 3u);
        // Pending drawing has to be done first, because a Treeview gives an empty bbox for a row
        // that is not visible yet.
        y->cagir("update");
        auto kutu = y->cagir(tv, "bbox", "0").metinler();
        ASSERT_EQ(kutu.size(), 4u);
        const int ky = std::stoi(kutu[1]) + 3;
        // The edit window opens from inside the second press and waits there, so the lines after
        // it cannot fill it in. This callback is queued beforehand and runs in the event loop of
        // that wait.
        ic_ = y->sonra(0, [&, d] {
            const std::string e = son_diyalog(*y, d);
            if (e.empty()) return;
            duzenlenen.push_back(e);
            // A blank lower width counts as 0, as the expected row below shows.
            yaz(alan_girisi(*y, e, "Genişlik en az:"), "");
            yaz(alan_girisi(*y, e, "Genişlik en çok:"), "450");
            y->cagir(metinli(*y, e, "Tamam"), "invoke");
        });
        y->cagir("event", "generate", tv, "<ButtonPress-1>", "-x", 40, "-y", ky);
        y->cagir("event", "generate", tv, "<ButtonRelease-1>", "-x", 40, "-y", ky);
        // The second press at the same spot is what Tk takes for a double click.
        y->cagir("event", "generate", tv, "<ButtonPress-1>", "-x", 40, "-y", ky);
        y->cagir("event", "generate", tv, "<ButtonRelease-1>", "-x", 40, "-y", ky);
        y->cagir("update");
        EXPECT_EQ(y->cagir(tv, "item", "0", "-values").metinler()[2], "450");
        // With the separate lengths switched off, the one length of 1,5 replaces that of every
        // listed rule.
        y->cagir(metinli(*y, d, "Her boyut için ayrı"), "invoke");
        yaz(alan_girisi(*y, d, "Boy:"), "1,5");
        y->cagir(metinli(*y, d, "Tümüne uygula"), "invoke");
    });
    auto s = kapama_ayarlari(*y, ".ana", a, "Aşırı kesim");
    EXPECT_EQ(duzenlenen.size(), 1u);
    ASSERT_TRUE(s);
    EXPECT_EQ(a, once);
    // The "Boşluk" rule comes first and keeps its 1.0, as it was never listed. The three edited
    // rules follow in their window order, all with 1.5: 450 from the edit, 200 from the move,
    // 99999 from the new row.
    Json bek = Json::array({satir("Boşluk", 50, 1.0), satir("Aşırı kesim", 450, 1.5), satir("Aşırı kesim", 200, 1.5),
                            satir("Aşırı kesim", 99999, 1.5)});
    bek[3]["w0"] = 0;
    EXPECT_EQ((*s)["kapama_kurallari"], bek);
    EXPECT_EQ((*s)["kapama"], 1.5);
    EXPECT_EQ((*s)["_dugme"], "tumu");
    EXPECT_EQ((*s)["her_boy"], false);

    // Cancel after editing leaves nothing behind.
    diyalogda([&](const std::string& d) {
        y->cagir(metinli(*y, d, "Ekle"), "invoke");
        y->cagir(metinli(*y, d, "İptal"), "invoke");
    });
    EXPECT_FALSE(kapama_ayarlari(*y, ".ana", a, "Boşluk"));
    // The window works on its own rows; neither applying nor cancelling may write into the
    // settings it was given.
    EXPECT_EQ(a, once);
}
