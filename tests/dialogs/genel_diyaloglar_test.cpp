// The general dialogs: their settings sections, the skeleton dialog's rules,
// the options dialog leaving untouched values exactly as they were and
// copying only changed ones, its pages and machine list.
#include "dialogs/genel_diyaloglar.h"
#include "gui_ortak.h"
#include "ortak/pencere_kosucusu.h"

#include <gtest/gtest-spi.h>
#include "ui/dil.h"
#include "ui/dil_ic.h"

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

// alt_ayar() fills a section with its defaults inside the job's own settings, and _yaz() puts a
// dialog's result back into it. The first check after each call reads through `a`, which proves
// that the reference returned points into the job and not at a copy.
TEST(GenelBolumler, TamamlamaVeGeriYazma) {
    Json a = Json::object();
    Json& artik = alt_ayar(a, "artik");
    EXPECT_EQ(artik.size(), 9u);
    EXPECT_EQ(a["artik"]["sekil"], "Çizgi");

    // A partly stored section is completed key by key: marj keeps 2.5, the extra key eski
    // survives, and the absent plaka_boslugu comes in as 10.0. Presence decides, not content, so
    // the null under min_kenar is not replaced.
    a["artik"] = Json{{"marj", 2.5}, {"eski", 1}, {"min_kenar", nullptr}};
    Json& d = alt_ayar(a, "artik");
    EXPECT_EQ(d["marj"], 2.5);
    EXPECT_EQ(d["eski"], 1);
    EXPECT_TRUE(d["min_kenar"].is_null());  // a stored empty value wins
    EXPECT_EQ(d["plaka_boslugu"], 10.0);

    // The result of a dialog carries more than settings. _yaz() drops the button key and the
    // unknown key, while a known key absent from the result, here plaka_boslugu, keeps its stored
    // 10.0.
    _yaz(a, "artik", Json{{"marj", 3.0}, {"sekil", "T"}, {"_dugme", "tumu"}, {"bilinmez", 5}});
    EXPECT_EQ(a["artik"]["marj"], 3.0);
    EXPECT_EQ(a["artik"]["sekil"], "T");
    EXPECT_FALSE(a["artik"].contains("_dugme"));
    EXPECT_FALSE(a["artik"].contains("bilinmez"));
    EXPECT_EQ(a["artik"]["plaka_boslugu"], 10.0);
    // A section name without defaults is an error, not a new empty section, so a mistyped name
    // shows up at once.
    EXPECT_THROW(alt_ayar(a, "yok"), AnahtarHatasi);
}

namespace {

class GenelDiyalogTest : public DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        // GoogleTest still calls TearDown() after a skip in SetUp(), so this return leaves .ana
        // uncreated and TearDown() has to test both `y` and the window before destroying it.
        if (IsSkipped()) return;
        y->cagir("toplevel", ".ana");
        y->cagir("wm", "geometry", ".ana", "900x700+20+20");
    }
    void TearDown() override {
        // Destroying .ana takes its child windows along, including a dialog that a failed test
        // left open, so none of them reaches the base fixture's own clean-up.
        if (y && y->var_mi(".ana")) y->cagir("destroy", ".ana");
        DiyalogTest::TearDown();
    }
    // Runs `is` on the dialog once it is open; an exception from it, or the
    // dialog still open after 8 s (then closed), fails the test.
    void diyalogda(std::function<void(const std::string&)> is) {
        // Call this before the function that opens the dialog: that function returns only once the
        // dialog is closed, so the body has to be waiting already. The finder is passed as a
        // function because the dialog has no path yet at this point.
        kosucu_.baslat(*y, ".ana", [this] { return son_diyalog(*y, ".ana"); }, std::move(is));
    }
    // On ttk widgets the -state option does not follow changes made with the widget's `state`
    // command. A widget greyed that way has to be asked with `instate`, as the report test does
    // for its button.
    std::string durum(const std::string& giris) { return y->cagir(giris, "cget", "-state").metin(); }
    // A member and not a local of diyalogda(), because the runner is still needed after that
    // function has returned, while the dialog is open.
    velmorak::test::PencereKosucusu kosucu_;
};

}  // namespace

TEST_F(GenelDiyalogTest, IskeletKurallariVeSonuc) {
    Json a = Json::object();
    diyalogda([&](const std::string& d) {
        // The paths are looked up once and reused below: the rules change the state of the
        // widgets, not the widgets themselves.
        const std::string yatay = alan_girisi(*y, d, "Yatay kesim:"), aralik = alan_girisi(*y, d, "Yatay aralık:");
        const std::string kenar = alan_girisi(*y, d, "Kenar boşluğu:");
        const std::string opt = metinli(*y, d, "Başlangıç noktasını optimize et");
        const std::string kesme = metinli(*y, d, "Kesme (cutoff) çizgisi yap");
        EXPECT_EQ(y->cagir(yatay, "get").metin(), "6");
        EXPECT_EQ(y->cagir(aralik, "get").metin(), "300");
        EXPECT_EQ(durum(yatay), "normal");
        EXPECT_EQ(durum(aralik), "disabled");
        EXPECT_EQ(durum(kesme), "disabled");
        EXPECT_EQ(durum(kenar), "normal");
        // The two ways of cutting exclude each other: choosing one greys the field of the other.
        // Going back to "Adetle kes" reopens yatay before a new value is typed into it.
        y->cagir(metinli(*y, d, "Aralıkla kes"), "invoke");
        EXPECT_EQ(durum(yatay), "disabled");
        EXPECT_EQ(durum(aralik), "normal");
        y->cagir(metinli(*y, d, "Adetle kes"), "invoke");
        giris_yaz(*y, yatay, "6.6");
        // The edge gap is greyed only while both boxes are ticked. Optimising opens the cutoff
        // box, ticking that greys kenar, and switching optimising off frees kenar again even
        // though the cutoff tick itself stays set.
        y->cagir(opt, "invoke");
        EXPECT_EQ(durum(kesme), "normal");
        y->cagir(kesme, "invoke");
        EXPECT_EQ(durum(kenar), "disabled");
        y->cagir(opt, "invoke");
        EXPECT_EQ(durum(kenar), "normal");
        EXPECT_EQ(durum(kesme), "disabled");
        y->cagir(metinli(*y, d, "Tümüne uygula"), "invoke");
    });
    auto r = iskelet_kir(*y, ".ana", a);
    ASSERT_TRUE(r);
    // The count is rounded to the nearest whole number: the typed 6.6 gives 7, where cutting off
    // the decimals would give 6.
    EXPECT_EQ((*r)["yatay"], 7);
    EXPECT_EQ((*r)["aralik_y"], 300.0);  // greyed fields are returned too
    // The cutoff box was greyed when the dialog closed, yet its tick is reported as it stood.
    EXPECT_EQ((*r)["kesme_cizgisi"], true);
    // The button pressed travels in the result so that the caller can tell "apply to all" from a
    // plain OK. It must not end up in the stored section, which is checked below.
    EXPECT_EQ((*r)["_dugme"], "tumu");
    EXPECT_FALSE(r->contains("elle_yon"));
    EXPECT_EQ(a["iskelet_kir"]["yatay"], 7);
    EXPECT_FALSE(a["iskelet_kir"].contains("_dugme"));
}

// A body that throws fails the test, its dialog closed at once.
TEST_F(GenelDiyalogTest, GovdesiHataAtanTestBasarisizOlur) {
    Json a = Json::object();
    const auto bas = std::chrono::steady_clock::now();
    // The macro swallows the failure it waits for and demands exactly one. The inner EXPECT_FALSE
    // must therefore hold: a dialog closed by the runner has to return no result, or a second
    // failure would be counted.
    EXPECT_NONFATAL_FAILURE(
        {
            diyalogda([&](const std::string&) { throw DegerHatasi("gövde attı"); });
            EXPECT_FALSE(iskelet_kir(*y, ".ana", a));
        },
        "gövde attı");
    // Four seconds is half of the runner's 8 s limit, so passing shows that the exception closed
    // the dialog and not the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(4));
}

// A test's own one-off timer, no runner around it: what its callback
// throws fails the test all the same.
TEST_F(GenelDiyalogTest, TekSeferlikZamanlayicininHatasiTestiBasarisizKilar) {
    // sonra() only queues the callback; the `update` runs it. Both stand inside the macro's
    // statement so that the failure is recorded while it is being captured.
    EXPECT_NONFATAL_FAILURE(
        {
            auto z = y->sonra(0, [] { throw DegerHatasi("zamanlayıcı attı"); });
            y->cagir("update");
        },
        "zamanlayıcı attı");
}

TEST_F(GenelDiyalogTest, SeceneklerDokunulmayaniOlduguGibiBirakir) {
    // The job's own values differ on purpose from those in the options section, 3.0 against 1.5e6
    // for the co-edge length. If OK copied everything, the job's values would be overwritten and
    // the checks below would notice.
    Json a = Json{{"yapisma_mesafesi", 12.0},
                  {"yuva", Json{{"coedge_min", 3.0}, {"diger", 1}}},
                  {"secenekler", Json{{"ters_boy", 1234.56789}, {"elle_yaricap", 30}, {"min_coedge", 1.5e6},
                                      {"makineler", Json::array({Json{{"ad", "M1"}, {"x", 3000.0}}})}}}};
    diyalogda([&](const std::string& d) {
        // The field shows every decimal. A display rounded to 1234.57 would be read back on OK and
        // change a value that nobody touched.
        EXPECT_EQ(y->cagir(alan_girisi(*y, d, "  Denetim boyu:"), "get").metin(), "1234.56789");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto r = secenekler(*y, ".ana", a);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["_dugme"], "tamam");
    EXPECT_EQ(a["yapisma_mesafesi"], 12.0);
    // The whole object is compared, so a key added or lost in it fails too. The next check does
    // the same for the snapping switch: an untouched box must not create its key in the job.
    EXPECT_EQ(a["yuva"], (Json{{"coedge_min", 3.0}, {"diger", 1}}));
    EXPECT_FALSE(a.contains("yapisma"));
    const Json& o = a["secenekler"];
    EXPECT_EQ(o["ters_boy"].get<double>(), 1234.56789);
    EXPECT_EQ(o["min_coedge"].get<double>(), 1.5e6);
    EXPECT_EQ(o["elle_yaricap"], 30);
    EXPECT_EQ(o["makineler"], Json::array({Json{{"ad", "M1"}, {"x", 3000.0}}}));
    EXPECT_FALSE(o.contains("_dugme"));

    // Changed here: copied into the job's settings.
    diyalogda([&](const std::string& d) {
        giris_yaz(*y, alan_girisi(*y, d, "  Yapışma yarıçapı:"), "25");
        giris_yaz(*y, alan_girisi(*y, d, "  En az co-edge uzunluğu:"), "0");
        y->cagir(metinli(*y, d, "Otomatik yapış"), "invoke");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    ASSERT_TRUE(secenekler(*y, ".ana", a));
    EXPECT_EQ(a["yapisma_mesafesi"], 25.0);
    EXPECT_EQ(a["yapisma"], false);
    // A changed length of 0 is stored as typed in the options, but reaches the job's settings as
    // 10.0. The neighbouring key diger shows that the copy sets one key and does not replace the
    // object.
    EXPECT_EQ(a["yuva"]["coedge_min"], 10.0);
    EXPECT_EQ(a["yuva"]["diger"], 1);
    EXPECT_EQ(a["secenekler"]["min_coedge"], 0.0);

    // Cancelled: nothing changes.
    const Json once = a;
    diyalogda([&](const std::string& d) {
        giris_yaz(*y, alan_girisi(*y, d, "  Yapışma yarıçapı:"), "99");
        y->cagir(metinli(*y, d, "İptal"), "invoke");
    });
    EXPECT_EQ(secenekler(*y, ".ana", a), std::nullopt);
    EXPECT_EQ(a, once);
}

TEST_F(GenelDiyalogTest, SeceneklerSayfalariVeMakineListesi) {
    Json a = Json::object();
    // The class is used directly here: ac() builds the window and returns, so the test can work on
    // it step by step without the runner.
    Secenekler d(*y, ".ana", a);
    d.ac();
    EXPECT_EQ(d.gorunen_sayfa(), "Ortak ayarlar/İçe aktarma");
    EXPECT_EQ(d.sayfalar.size(), 10u);
    // Asked for the name of a group, the dialog shows a page beneath it, and gorunen_sayfa()
    // reports "group/page". "Rapor" is a page of its own, so its name comes back without a slash.
    d._goster_sayfa("Görüntü ayarları");
    EXPECT_EQ(d.gorunen_sayfa(), "Görüntü ayarları/CAD görüntü");
    d._goster_sayfa("Rapor");
    EXPECT_EQ(d.gorunen_sayfa(), "Rapor");

    // "Ekle" twice with the form left as it is, then "Sil" on the first row.
    std::function<void()> onayla = [&] {
        const std::string m = son_diyalog(*y, d.pen());
        if (m.empty()) return;
        y->cagir(metinli(*y, m, "Tamam"), "invoke");
    };
    const std::string ekle = metinli(*y, d.pen(), "＋ Ekle");
    ASSERT_FALSE(ekle.empty());
    for (int i = 0; i < 2; ++i) {
        // The answer is queued before the button is pressed, because `invoke` does not return
        // until the machine form is closed. Each pass needs a fresh timer, since one timer answers
        // one form.
        auto z = y->sonra(0, onayla);
        y->cagir(ekle, "invoke");
    }
    auto satirlar = y->cagir(d.mtv, "children", "").metinler();
    ASSERT_EQ(satirlar, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(y->cagir(d.mtv, "item", "0", "-values").metinler(),
              (std::vector<std::string>{"Lazer 1", "CypCut", "3000", "1500"}));
    y->cagir(metinli(*y, d.pen(), "Sil"), "invoke");  // nothing selected: nothing happens
    EXPECT_EQ(d.makineler.size(), 2u);
    y->cagir(d.mtv, "selection", "set", tk::liste("0"));
    y->cagir(metinli(*y, d.pen(), "Sil"), "invoke");
    EXPECT_EQ(d.makineler.size(), 1u);
    // Row ids are positions in `makineler`, not lasting names: after row "0" is deleted, the
    // machine that was "1" is listed as "0".
    EXPECT_EQ(y->cagir(d.mtv, "children", "").metinler(), (std::vector<std::string>{"0"}));
    d._iptal();
    // Opening the dialog has completed the section with an empty machine list, but the machine
    // still held in the dialog is dropped on cancel.
    EXPECT_EQ(a["secenekler"]["makineler"], Json::array());
}

// The shortcut table in English: every cell in English (the screen names
// "Nest", "Part editing", "Drawing processing" among them), each column at
// least as wide as its widest cell, so that none is cut in its 120 px; the
// machine list's button reads "＋ Add".
TEST_F(GenelDiyalogTest, KisayolTablosuIngilizceVeKesilmez) {
    // The language is global, so it is set before the dialog builds its texts and reset at the end
    // for the tests that follow. The inner block ends the dialog's life before that reset.
    dil::kur("en");
    {
        Json a = Json::object();
        Secenekler d(*y, ".ana", a);
        d.ac();
        // Pages are addressed by their Turkish names in either language; these names serve as
        // keys, and only what is displayed is translated.
        d._goster_sayfa("Kısayol ayarları");
        y->cagir("update");
        std::string tv;
        for (const auto& [ad, sayfa] : d.sayfalar)
            if (ad == "Kısayol ayarları")
                for (const auto& w : torunlar(*y, sayfa))
                    if (y->cagir("winfo", "class", w).metin() == "Treeview") tv = w;
        ASSERT_FALSE(tv.empty());
        const auto satirlar = y->cagir(tv, "children", "").metinler();
        // This has to stop the test on a mismatch, because the loop below uses the row number as
        // an index into KISAYOL_LISTESI.
        ASSERT_EQ(satirlar.size(), KISAYOL_LISTESI.size());
        auto hucre = [&](std::size_t i) { return y->cagir(tv, "item", satirlar[i], "-values").metinler(); };
        EXPECT_EQ(hucre(3), (std::vector<std::string>{"Nest", "Undo / redo", "Ctrl+Z / Ctrl+Y"}));
        EXPECT_EQ(hucre(18), (std::vector<std::string>{"Nest", "Layer parameters", "F2"}));
        EXPECT_EQ(hucre(19), (std::vector<std::string>{"Part editing", "Save and exit", "Ctrl+S"}));
        EXPECT_EQ(hucre(20), (std::vector<std::string>{"Drawing processing", "Line / circle / arc", "L / C / A"}));
        const std::vector<std::string> kolonlar{"ekran", "islem", "tus"};
        // The style lookup gives an empty text when the theme sets no font for the table, and
        // `font measure` needs a font, hence the fallback further down.
        const std::string yazi = y->cagir("ttk::style", "lookup", "Treeview", "-font").metin();
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            const auto h = hucre(i);
            ASSERT_EQ(h.size(), 3u);
            const std::string tr[] = {KISAYOL_LISTESI[i].ekran, KISAYOL_LISTESI[i].islem, KISAYOL_LISTESI[i].tus};
            for (std::size_t k = 0; k < 3; ++k) {
                // Nothing is left in Turkish but the keys, which are the same in both.
                if (k < 2) { EXPECT_NE(h[k], tr[k]) << h[k]; }
                const long long g = y->cagir(tv, "column", kolonlar[k], "-width").tam();
                EXPECT_LT(y->cagir("font", "measure", yazi.empty() ? "TkDefaultFont" : yazi, h[k]).tam(), g) << h[k];
            }
        }
        EXPECT_FALSE(metinli(*y, d.pen(), "＋ Add").empty());
        d._iptal();
    }
    dil::detail::sifirla();
}

TEST_F(GenelDiyalogTest, ArtikYoluSemasiVeSayilar) {
    Json a = Json::object();
    diyalogda([&](const std::string& d) {
        std::string sema;
        // The drawing is recognised by its class and its width of 170, so another canvas in the
        // dialog is not mistaken for it.
        for (const auto& w : torunlar(*y, d))
            if (y->cagir("winfo", "class", w).metin() == "Canvas" &&
                y->cagir(w, "cget", "-width").metin() == "170")
                sema = w;
        auto kirmizilar = [&] {
            int n = 0;
            for (const auto& i : y->cagir(sema, "find", "all").metinler())
                if (y->cagir(sema, "type", i).metin() == "line" &&
                    y->cagir(sema, "itemcget", i, "-fill").metin() == SEMA_KIRMIZI)
                    ++n;
            return n;
        };
        EXPECT_EQ(kirmizilar(), 1);
        // `find all` lists items in stacking order, so the last one is the topmost. For the
        // default shape it is the red line, running level across the full width at y = 18.
        EXPECT_EQ(y->cagir(sema, "coords", y->cagir(sema, "find", "all").metinler().back()).metinler(),
                  (std::vector<std::string>{"0.0", "18.0", "170.0", "18.0"}));
        y->cagir(metinli(*y, d, "T"), "invoke");
        EXPECT_EQ(kirmizilar(), 2);
        y->cagir(metinli(*y, d, "Herhangi"), "invoke");
        EXPECT_EQ(kirmizilar(), 0);
        const std::string marj = alan_girisi(*y, d, "Marj:");
        giris_yaz(*y, marj, "abc");
        // The answer must be arranged before the click, because the error box holds up the call
        // until it is closed. The dialog then has to be still open, with the bad value left to
        // correct.
        mesaji_yanitla(d);
        y->cagir(metinli(*y, d, "Geçerliye uygula"), "invoke");
        EXPECT_TRUE(y->var_mi(d));
        giris_yaz(*y, marj, "1");
        // A decimal comma and a trailing unit are accepted, so this is read as 12.5. The field
        // emptied next is stored as null, which keeps "no value" apart from 0.
        giris_yaz(*y, alan_girisi(*y, d, "Plaka boşluğu:"), "12,5 mm");
        giris_yaz(*y, alan_girisi(*y, d, "En az kenar mesafesi:"), "");
        y->cagir(metinli(*y, d, "Geçerliye uygula"), "invoke");
    });
    auto r = oto_artik_yolu(*y, ".ana", a);
    // Comparing the whole list also proves that the second click, with the corrected values,
    // raised no further message.
    ASSERT_EQ(mesajlar, (std::vector<std::string>{"Marj alanında geçersiz sayı: abc"}));
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["plaka_boslugu"], 12.5);
    EXPECT_TRUE((*r)["min_kenar"].is_null());
    EXPECT_EQ((*r)["sekil"], "Herhangi");
    EXPECT_EQ((*r)["_dugme"], "tamam");
    EXPECT_TRUE(a["artik"]["min_kenar"].is_null());
    EXPECT_EQ(a["artik"]["yakalama"], 20.0);  // the drawing dialog's keys are untouched
}

TEST_F(GenelDiyalogTest, RaporAltDiyaloglariBekleyenDegerlereYazar) {
    Json a{{"rapor", Json{{"saat_oto", false}}}};
    // Held outside the helper because the timer's callback captures by reference and runs after
    // the helper has returned, when its parameter `is` no longer exists.
    std::function<void(const std::string&)> alt_is;
    auto alt_diyalogda = [&](std::function<void(const std::string&)> is) {
        alt_is = std::move(is);
        return y->sonra(0, [&] {
            // Sub-dialogs are children of the report dialog, not of .ana, so the search goes down
            // two levels.
            const std::string r = son_diyalog(*y, ".ana");
            alt_is(son_diyalog(*y, r));
        });
    };
    diyalogda([&](const std::string& d) {
        const std::string sabit = alan_girisi(*y, d, "Sabit birim fiyat:");
        const std::string alt = alan_girisi(*y, d, "Sözleşme fiyatı:");
        EXPECT_EQ(durum(sabit), "normal");
        EXPECT_EQ(durum(alt), "disabled");
        y->cagir(metinli(*y, d, "Maliyet aralığına göre"), "invoke");
        EXPECT_EQ(durum(sabit), "disabled");
        EXPECT_EQ(durum(alt), "normal");
        const std::string fazla_b = metinli(*y, d, "Fazla alan…");
        y->cagir(metinli(*y, d, "Parçaların zarf alanına göre"), "invoke");
        EXPECT_TRUE(y->cagir(fazla_b, "instate", tk::liste("disabled")).mantik());
        y->cagir(metinli(*y, d, "Tüm plaka ölçüsüne göre"), "invoke");
        EXPECT_FALSE(y->cagir(fazla_b, "instate", tk::liste("disabled")).mantik());
        {
            // The timer is armed before the button is pressed and stays in scope until the
            // sub-dialog has closed; the block then ends it before the next one is set up.
            auto z = alt_diyalogda([&](const std::string& s) {
                y->cagir(metinli(*y, s, "Genişletme ekle"), "invoke");
                giris_yaz(*y, alan_girisi(*y, s, "(+) Genişletme:"), "8");
                y->cagir(metinli(*y, s, "Tamam"), "invoke");
            });
            y->cagir(fazla_b, "invoke");
        }
        {
            auto z = alt_diyalogda([&](const std::string& s) {
                // Both radio buttons share one Tcl variable, and `set` with just a name reads it.
                // Asking the variable shows which choice is active without relying on how the
                // theme draws it.
                const std::string saat_var = y->cagir(metinli(*y, s, "Elle"), "cget", "-variable").metin();
                EXPECT_EQ(y->cagir("set", saat_var).metin(), "0");  // a stored false opens on "Elle"
                y->cagir(metinli(*y, s, "Otomatik tahmin"), "invoke");
                y->cagir(metinli(*y, s, "Tamam"), "invoke");
            });
            y->cagir(metinli(*y, d, "Diğer özetler (büküm, saat, hurda)…"), "invoke");
        }
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto r = rapor_parametreleri(*y, ".ana", a);
    ASSERT_TRUE(r);
    // These values were entered in the two sub-dialogs and reach the job once the report dialog
    // itself is confirmed with "Tamam".
    EXPECT_EQ(a["rapor"]["fazla_aktif"], true);
    EXPECT_EQ(a["rapor"]["fazla"], 8.0);
    EXPECT_EQ(a["rapor"]["saat_oto"], true);
    EXPECT_EQ(a["rapor"]["bukum_mod"], "Aralık");
    EXPECT_EQ(a["rapor"]["isaret_fiyat"], 0.66);
    EXPECT_EQ(a["rapor"]["son_tur"], "Özel rapor");
    // son_tur is kept in the stored section but is not part of what the dialog returns, so a
    // caller has to read it from the settings.
    EXPECT_FALSE(r->contains("son_tur"));
}
