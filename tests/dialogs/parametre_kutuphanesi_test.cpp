// The parameter library window on a small sample library, driven as a person
// does: search and sort, new, copy, an edit on the layer screen with one
// value per sub-tab and the curve editor (read back from the library file),
// delete, and JSON files with a clashing id and with a broken element.
#include "ortak/kutu_kaydi.h"
#include "cam/parametre.h"
#include "core/files.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/kutuphane_mantik.h"
#include "dialogs/parametre_kutuphanesi.h"
#include "gui_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <filesystem>
#include <set>
#include <unistd.h>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

namespace {

// Gives each test three saved records in a private folder and replaces the message, question and
// file boxes with recorders, so no test waits for a person. The window is left to the test body,
// because the tests open it in different modes and languages.
class KutuphaneTest : public DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here before anything else is built.
        if (IsSkipped()) return;
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, which is why the folder is emptied first.
        klasor = std::filesystem::temp_directory_path() / ("velmorak_h30_kut_" + std::to_string(::getpid()));
        std::filesystem::remove_all(klasor);
        std::filesystem::create_directories(klasor);
        kut = std::make_unique<Kutuphane>(klasor / "parametre_kutuphanesi.json");
        // The speed is given as stored, per second: the 10.0 of the first record shows as 600 on
        // the layer screen.
        auto kayit = [&](const char* ad, const char* malz, double kal, double hiz) {
            Json p = bos_parametre(ad);
            p["malzeme"] = malz;
            p["kalinlik"] = kal;
            p["kesim"]["hiz"] = hiz;
            kut->ekle(p, false);
        };
        // The order matters, since tests reach the records by index: 0 is "Zırh 10", 1 is "Çelik
        // 2", 2 is "Alüminyum 1,5". It also differs from both the thickness order and the name
        // order, so a sort that does nothing cannot pass.
        kayit("Zırh 10", "DKP", 10.0, 10.0);
        kayit("Çelik 2", "Paslanmaz", 2.0, 40.0);
        kayit("Alüminyum 1,5", "Alüminyum", 1.5, 60.0);
        kut->kaydet();
        // The handlers are shared by the whole process and the ones set below capture this
        // fixture, so the old set is kept to be put back in TearDown.
        eski = parametre_kutulari();
        ParametreKutulari& k = parametre_kutulari();
        // A message is kept as kind, title and text joined by "|", for example "bilgi|JSON|2
        // parametre alındı.", so that one comparison checks all three.
        k.mesaj = [this](tk::Yorumlayici&, const std::string&, const std::string& tur, const std::string& baslik,
                         const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin}); kutular.push_back(tur + "|" + baslik + "|" + metin); };
        // Questions go into the same list under the kind "soru" and are answered yes at once, so a
        // delete goes through without stopping.
        k.evet_hayir = [this](tk::Yorumlayici&, const std::string&, const std::string& baslik,
                              const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin});
            kutular.push_back("soru|" + baslik + "|" + metin);
            return true;
        };
        // The list is read when the box would open, so a test fills `secilecek` before it presses
        // the button.
        k.dosya_ac = [this](tk::Yorumlayici&, const std::string&, const std::string&, const ParametreKutulari::Turler&,
                            bool) { return secilecek; };
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there may be no interpreter to clean up.
        if (y) {
            // The timer and the window both work on the interpreter, so they are let go before the
            // base TearDown.
            bekleyen = {};
            pencere.reset();
            parametre_kutulari() = eski;
            std::filesystem::remove_all(klasor);
        }
        DiyalogTest::TearDown();
    }
    // The row ids are the record ids, so an id taken from `kut->parametreler` can be used directly
    // for selecting a row or reading a cell.
    std::vector<std::string> satirlar() { return y->cagir(pencere->tv, "children", "").metinler(); }
    std::string hucre(const std::string& id, const char* sutun) {
        return y->cagir(pencere->tv, "set", id, sutun).metin();
    }
    // Reads the file again on each call, so a check made through it proves that a change was
    // written and not merely held in memory.
    Json dosya() { return json_oku(dosya_oku(klasor / "parametre_kutuphanesi.json", 1u << 24)); }
    std::string dugme(const std::string& metin) { return metinli(*y, pencere->pen, metin); }
    // Runs `fn` once the single-record editor is shown and holds the grab.
    void editor_hazir(std::function<void()> fn) {
        // Looks every 20 ms and arms itself again until the editor exists and has the grab. It
        // must be called before the button is invoked: that invoke returns only once the editor is
        // closed, so `fn` runs from within it.
        bekleyen = y->sonra(20, [this, fn] {
            const std::string pen = son_parametre_penceresi();
            if (y->var_mi(pen) && y->cagir("grab", "current").metin() == pen) fn();
            else editor_hazir(fn);
        });
    }
    tk::Zamanlayici bekleyen;

    std::filesystem::path klasor;
    // The window gets a bare pointer to this library, so the library has to outlive it.
    std::unique_ptr<Kutuphane> kut;
    std::unique_ptr<KutuphanePenceresi> pencere;
    ParametreKutulari eski;
    std::vector<std::string> kutular;
    std::vector<std::string> secilecek;
};

}  // namespace

// The "Gaz" cell shows a fixed gas choice in the chosen language, as the
// layer screen does; a gas typed by hand stays as written.
TEST(KutuphaneTablosu, GazHucresiDildeGosterilir) {
    dil::kur("en");
    const struct {
        const char* gaz;
        const char* hucre;
    } durumlar[] = {{"Oksijen", "Oxygen"}, {"Azot", "Nitrogen"}, {"Hava", "Air"}, {"Argon", "Argon"}, {"", ""}};
    for (const auto& d : durumlar) {
        Json p = bos_parametre("A");
        p["gaz"] = d.gaz;
        // Column 3 is the gas and column 1, used below, the material. "Argon" and the empty gas
        // come out just as they went in.
        EXPECT_EQ(tablo_satiri(p, VARSAYILAN_MAKINE).at(3), d.hucre) << d.gaz;
    }
    // so does a material the program knows, as the nesting window's caption
    Json p = bos_parametre("A");
    p["malzeme"] = "Paslanmaz";
    EXPECT_EQ(tablo_satiri(p, VARSAYILAN_MAKINE).at(1), "Stainless");
    p["malzeme"] = "Zırh";
    EXPECT_EQ(tablo_satiri(p, VARSAYILAN_MAKINE).at(1), "Zırh");
    // The language is global, so it is put back for the tests that follow.
    dil::detail::sifirla();
}

// The steps build on one another: the library goes from 3 records to 4 with the copy, to 5 with
// the new one and back to 4 with the delete.
TEST_F(KutuphaneTest, AramaSiralamaVeKayitKomutlari) {
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get());
    EXPECT_EQ(y->cagir("wm", "title", pencere->pen).metin(), "Parametre kütüphanesi");
    EXPECT_EQ(satirlar().size(), 3u);
    EXPECT_EQ(y->cagir(pencere->sayi_lbl, "cget", "-text").metin(), "3 / 3 parametre");
    EXPECT_FALSE(dugme("Kapat").empty());

    // Search: the typed text filters the rows and the counter.
    giris_yaz(*y, pencere->ara, "paslanmaz 2");
    ASSERT_EQ(satirlar().size(), 1u);
    EXPECT_EQ(hucre(satirlar()[0], "ad"), "Çelik 2");
    EXPECT_EQ(y->cagir(pencere->sayi_lbl, "cget", "-text").metin(), "1 / 3 parametre");
    giris_yaz(*y, pencere->ara, "");

    // Sort by a heading click: thickness by value, names by code point.
    y->cagir("eval", y->cagir(pencere->tv, "heading", "kal", "-command"));
    std::vector<std::string> adlar;
    for (const auto& id : satirlar()) adlar.push_back(hucre(id, "ad"));
    EXPECT_EQ(adlar, (std::vector<std::string>{"Alüminyum 1,5", "Çelik 2", "Zırh 10"}));
    // By code point "Ç" (U+00C7) follows "Z" (U+005A), so "Çelik 2" comes last, although the
    // Turkish alphabet puts it before "Zırh 10".
    y->cagir("eval", y->cagir(pencere->tv, "heading", "ad", "-command"));
    adlar.clear();
    for (const auto& id : satirlar()) adlar.push_back(hucre(id, "ad"));
    EXPECT_EQ(adlar, (std::vector<std::string>{"Alüminyum 1,5", "Zırh 10", "Çelik 2"}));
    // Row 1 is now "Zırh 10": its stored speed 10 gives 10 × 60 / 1000 = 0.60.
    EXPECT_EQ(hucre(satirlar()[1], "mdk"), "0.60");

    // Copy the selected row: a new id, " (kopya)", written at once.
    const std::string celik = kut->parametreler[1]["id"];
    y->cagir(pencere->tv, "selection", "set", tk::liste(celik));
    y->cagir(dugme("Kopyala"), "invoke");
    ASSERT_EQ(kut->parametreler.size(), 4u);
    EXPECT_EQ(kut->parametreler[3]["ad"], "Çelik 2 (kopya)");
    EXPECT_NE(kut->parametreler[3]["id"], celik);
    EXPECT_EQ(dosya()["parametreler"].size(), 4u);

    // New: the layer screen opens, a material is typed, OK adds the record.
    bool yeni_bitti = false;
    // Armed before "Yeni" is pressed, since the press does not return until this callback has
    // closed the editor with OK.
    editor_hazir([&] {
        const std::string pen = son_parametre_penceresi();
        // The first half says what the window does and the second is the record's name; for a new
        // record the two happen to be the same.
        EXPECT_EQ(y->cagir("wm", "title", pen).metin(), "Yeni parametre — Yeni parametre");
        giris_yaz(*y, alan_girisi(*y, pen, "Malzeme"), "Bakır");
        y->cagir(metinli(*y, pen, "✔  Tamam(O)"), "invoke");
        yeni_bitti = true;
    });
    y->cagir(dugme("Yeni"), "invoke");
    // The flag is set at the end of the callback, so an editor that was never driven cannot pass
    // unnoticed.
    EXPECT_TRUE(yeni_bitti);
    ASSERT_EQ(kut->parametreler.size(), 5u);
    EXPECT_EQ(dosya()["parametreler"][4]["malzeme"], "Bakır");
    EXPECT_EQ(satirlar().size(), 5u);

    // Delete asks with the count and removes the record from the file.
    y->cagir(pencere->tv, "selection", "set", tk::liste(celik));
    y->cagir(dugme("Sil"), "invoke");
    ASSERT_FALSE(kutular.empty());
    EXPECT_EQ(kutular.back(), "soru|Sil|1 parametre silinsin mi?");
    // The explicit `Json(...)` makes a copy that lives as long as the loop. Looping over the
    // element itself would leave a reference into the temporary returned by `dosya()`.
    for (const Json& p : Json(dosya()["parametreler"])) EXPECT_NE(p["id"], celik);
    EXPECT_EQ(satirlar().size(), 4u);
}

// A copy's name is made in the language shown when the copy is made, the
// copied name kept as written, and stored so.
TEST_F(KutuphaneTest, KopyaAdiGosterilenDildeYapilir) {
    dil::kur("en");
    // Resets the language from a destructor because a failed ASSERT leaves the test early and
    // would skip a plain call at the end.
    struct Turkceye {
        ~Turkceye() { dil::detail::sifirla(); }
    } geri_don;
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get());
    const std::string celik = kut->parametreler[1]["id"];
    y->cagir(pencere->tv, "selection", "set", tk::liste(celik));
    y->cagir(dugme("Kopyala"), "invoke");
    ASSERT_EQ(kut->parametreler.size(), 4u);
    EXPECT_EQ(kut->parametreler[3]["ad"], "Çelik 2 (copy)");
    EXPECT_EQ(dosya()["parametreler"][3]["ad"], "Çelik 2 (copy)");
}

// Changes values across the layer screen in one visit, closes it with OK and then checks them all
// in the library file.
TEST_F(KutuphaneTest, KatmanEkranindaDuzenlemeHerSekmedenBirDeger) {
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get());
    const std::string id = kut->parametreler[0]["id"];
    y->cagir(pencere->tv, "selection", "set", tk::liste(id));
    bool bitti = false;
    editor_hazir([&] {
        const std::string pen = son_parametre_penceresi();
        EXPECT_EQ(y->cagir("wm", "title", pen).metin(), "Parametre — Zırh 10");
        const std::string sekme = pen + ".sekme";
        EXPECT_EQ(y->cagir(alan_girisi(*y, sekme + ".nb.kes", "Kesme hızı:"), "get").metin(), "600");
        // Speeds are typed per minute and stored per second: 2400 / 60 = 40, and likewise 3000
        // becomes 50 on the film tab.
        giris_yaz(*y, alan_girisi(*y, sekme + ".nb.kes", "Kesme hızı:"), "2400");
        // The piercing time has no display factor; only the decimal comma changes, so 340.5 is
        // stored.
        giris_yaz(*y, alan_girisi(*y, sekme + ".nb.delme", "Delme süresi:"), "340,5");
        // Ticked before the film and cooling tabs are filled in. The two ticks also have to come
        // back as `aktif` in `film` and `sogutma`.
        y->cagir(metinli(*y, sekme + ".onay", "Tabaka kaldırma"), "invoke");
        y->cagir(metinli(*y, sekme + ".onay", "Yeniden soğutun"), "invoke");
        std::vector<std::string> sekmeler;
        for (const auto& s : y->cagir(sekme + ".nb", "tabs").metinler())
            sekmeler.push_back(y->cagir(sekme + ".nb", "tab", s, "-text").metin());
        EXPECT_EQ(sekmeler, (std::vector<std::string>{"Kes", "Delme", "Tabaka kaldırma", "Soğutma"}));
        giris_yaz(*y, alan_girisi(*y, sekme + ".nb.film", "Hız:"), "3000");
        // A unit typed after the number is accepted in capitals too, and 2.5 is stored.
        giris_yaz(*y, alan_girisi(*y, sekme + ".nb.sogutma", "Gaz basıncı:"), "2,5 BAR");
        y->cagir(metinli(*y, sekme + ".onay", "Kaldırmayı azalt"), "invoke");
        // The spaces in front and the empty lines behind are there to be trimmed: the file must
        // hold just "not satırı".
        y->cagir(sekme + ".not.t", "insert", "end", "  not satırı\n\n");

        // The curve editor borrows the grab and gives it back on OK.
        EXPECT_EQ(y->cagir("grab", "current").metin(), pen);
        y->cagir(metinli(*y, sekme + ".nb.kes", "Düzenle"), "invoke");
        std::string editor;
        for (const auto& c : y->cagir("winfo", "children", sekme).metinler())
            if (c.find(".egri") != std::string::npos) editor = c;
        ASSERT_FALSE(editor.empty());
        // The editor may not hold the grab as soon as it is created, so events are run until it
        // does or the waiting time is over; the next line reports the latter.
        y->bekle([&] { return y->cagir("grab", "current").metin() == editor; }, velmorak::test::BEKLEME);
        EXPECT_EQ(y->cagir("grab", "current").metin(), editor);
        y->cagir(editor + ".nb.guc.t", "delete", "1.0", "end");
        // The row with "nan" must be dropped and the others sorted by their first number, giving
        // [10, 20] and [90, 80]. That is why two points are expected on the canvas.
        y->cagir(editor + ".nb.guc.t", "insert", "1.0", "90 ; 80\nnan ; 50\n10;20");
        y->cagir(metinli(*y, editor, "✔  Tamam(O)"), "invoke");
        EXPECT_FALSE(y->var_mi(editor));
        EXPECT_EQ(y->cagir("grab", "current").metin(), pen);
        y->cagir(metinli(*y, sekme + ".nb.kes", "Güç eğrisi"), "invoke");
        const std::string c = sekme + ".nb.kes.kaydirma.ic.egri.c";
        EXPECT_EQ(y->cagir(c, "find", "withtag", "nokta_guc").metinler().size(), 2u);
        EXPECT_EQ(y->cagir(c, "itemcget", "egri_guc", "-fill").metin(), "#E07B00");

        y->cagir(metinli(*y, pen + ".alt", "✔  Tamam(O)"), "invoke");
        bitti = true;
    });
    y->cagir(dugme("Düzenle…"), "invoke");
    ASSERT_TRUE(bitti);
    // The edited record must still be selected after the table has been refreshed.
    EXPECT_EQ(y->cagir(pencere->tv, "selection").metinler(), std::vector<std::string>{id});

    // Still index 0: an edit replaces the record in its place and keeps its id.
    const Json p = dosya()["parametreler"][0];
    EXPECT_EQ(p["id"], id);
    EXPECT_EQ(p["ad"], "Zırh 10");
    EXPECT_EQ(p["kesim"]["hiz"], 40.0);
    EXPECT_EQ(p["delme"]["kademeler"][0]["sure"], 340.5);
    EXPECT_EQ(p["film"]["aktif"], true);
    EXPECT_EQ(p["film"]["hiz"], 50.0);
    EXPECT_EQ(p["sogutma"]["aktif"], true);
    EXPECT_EQ(p["sogutma"]["basinc"], 2.5);
    EXPECT_EQ(p["kaldirma_azalt"], true);
    EXPECT_EQ(p["notlar"], "not satırı");
    EXPECT_EQ(p["egriler"]["guc"]["aktif"], true);
    EXPECT_EQ(p["egriler"]["guc"]["noktalar"], Json::parse("[[10.0, 20.0], [90.0, 80.0]]"));
    EXPECT_EQ(p["mutlak_deger"], false);
    EXPECT_EQ(hucre(id, "hiz"), "40");
}

TEST_F(KutuphaneTest, JsonIceAktarimCakisanKimlikVeBozukOge) {
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get());
    const std::string a_id = kut->parametreler[0]["id"];

    Json c = bos_parametre("Başka ad");
    c["id"] = a_id;
    // The same record stands in the file twice, under an id already in use. The message counts
    // both as taken, yet the library grows by one, from 3 to 4.
    atomik_yaz(klasor / "cakisan.json", json_yaz(Json{{"parametreler", Json::array({c, c})}}));
    secilecek = {(klasor / "cakisan.json").string()};
    y->cagir(dugme("JSON'dan al…"), "invoke");
    ASSERT_FALSE(kutular.empty());
    EXPECT_EQ(kutular.back(), "bilgi|JSON|2 parametre alındı.");
    ASSERT_EQ(kut->parametreler.size(), 4u);  // the second replaces the first of its name
    // A set drops duplicates, so four entries prove that the clashing id was replaced by a new
    // one.
    std::set<std::string> idler;
    for (const Json& p : Json(dosya()["parametreler"])) idler.insert(p["id"].get<std::string>());
    EXPECT_EQ(idler.size(), 4u);
    EXPECT_EQ(satirlar().size(), 4u);
    EXPECT_EQ(kut->parametreler[0]["id"], a_id);

    const std::string once = dosya_oku(klasor / "parametre_kutuphanesi.json", 1u << 24);
    // The first element alone would be acceptable, but the second has a number where `delme` needs
    // a structure. Nothing may be taken from such a file: the count and the file's bytes stay as
    // they were.
    atomik_yaz(klasor / "bozuk.json", R"({"parametreler": [{"ad": "Yeni 1"}, {"ad": "Yeni 2", "delme": 7}]})");
    secilecek = {(klasor / "bozuk.json").string()};
    y->cagir(dugme("JSON'dan al…"), "invoke");
    // `rfind` with position 0 tests only the beginning, as the error detail that follows is not
    // fixed.
    EXPECT_EQ(kutular.back().rfind("hata|JSON|Okunamadı:\n", 0), 0u) << kutular.back();
    EXPECT_EQ(kut->parametreler.size(), 4u);
    EXPECT_EQ(dosya_oku(klasor / "parametre_kutuphanesi.json", 1u << 24), once);

    // Export of the selected record through a temporary file; a folder that
    // does not exist is reported.
    parametre_kutulari().json_kaydet = [&](tk::Yorumlayici&, const std::string&, const std::string& o) {
        EXPECT_EQ(o, "parametreler.json");
        return (klasor / "disa.json").string();
    };
    y->cagir(pencere->tv, "selection", "set", tk::liste(a_id));
    y->cagir(dugme("Dışa aktar…"), "invoke");
    EXPECT_EQ(kutular.back(), "bilgi|Dışa aktar|1 parametre kaydedildi.");
    const Json disa = json_oku(dosya_oku(klasor / "disa.json", 1u << 24));
    EXPECT_EQ(disa["parametreler"][0]["id"], a_id);
    parametre_kutulari().json_kaydet = [&](tk::Yorumlayici&, const std::string&, const std::string&) {
        return (klasor / "yok" / "disa.json").string();
    };
    y->cagir(dugme("Dışa aktar…"), "invoke");
    EXPECT_EQ(kutular.back().rfind("hata|Dışa aktar|Kaydedilemedi:\n", 0), 0u) << kutular.back();
}

// In English the gas column is wide enough for its longest name.
TEST_F(KutuphaneTest, GazSutunuIngilizceAdaYeter) {
    // Set before the window is built, so that the table is laid out for the English names.
    dil::kur("en");
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get());
    EXPECT_GE(y->cagir(pencere->tv, "column", "gaz", "-width").tam(),
              y->cagir("font", "measure", "TkDefaultFont", tk::Ham{"Nitrogen"}).tam() + 8);
    pencere.reset();
    dil::detail::sifirla();
}

TEST_F(KutuphaneTest, SecimVeGomuluKullanim) {
    // Pick mode with a suggestion: the closest record is selected; "Seç" picks it.
    Json oneri{{"kalinlik", 2.0}, {"gaz", nullptr}};
    // With the gas null, the thickness decides: the records are 8, 0 and 0.5 away from 2.0, so
    // "Çelik 2" is the closest.
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get(), true, oneri);
    EXPECT_EQ(y->cagir("wm", "title", pencere->pen).metin(), "Parametre kütüphanesi — seçim");
    const std::string celik = kut->parametreler[1]["id"];
    EXPECT_EQ(y->cagir(pencere->tv, "selection").metinler(), std::vector<std::string>{celik});
    y->cagir(dugme("Seç"), "invoke");
    EXPECT_FALSE(y->var_mi(pencere->pen));
    // Picking has already destroyed the window, but the object keeps the result, and `bekle` can
    // be asked for it more than once.
    ASSERT_TRUE(pencere->bekle());
    EXPECT_EQ((*pencere->bekle())["id"], celik);
    pencere.reset();

    // Embedded into a frame: no window, no closing button, bekle returns at once.
    y->cagir("ttk::frame", ".ev");
    y->cagir("pack", ".ev", "-fill", "both", "-expand", 1);
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get(), false, Json(), ".ev");
    EXPECT_EQ(pencere->pen, ".");
    EXPECT_TRUE(metinli(*y, ".ev", "Kapat").empty());
    EXPECT_EQ(satirlar().size(), 3u);
    EXPECT_FALSE(pencere->bekle());
    pencere.reset();
    // Destroying the object clears what it put into the frame but leaves the frame itself, which
    // belongs to the caller.
    EXPECT_TRUE(y->cagir("winfo", "children", ".ev").metinler().empty());
    y->cagir("destroy", ".ev");
}

TEST_F(KutuphaneTest, PaketVeMalzemeDosyasiIceAktarimi) {
    pencere = std::make_unique<KutuphanePenceresi>(*y, ".", kut.get());
    atomik_yaz(klasor / "bozuk.lxds", "ZIP değil");
    // Three kinds of file in one pick: a package that cannot be read, a text file that no message
    // counts, and a .FSM name in capitals. Only the first exists on disk; the .FSM file still
    // gives a record made from its name.
    secilecek = {(klasor / "bozuk.lxds").string(), (klasor / "not.txt").string(),
                 (klasor / "5MM CS  D1.0  O2.FSM").string()};
    y->cagir(dugme("Dosyadan içe aktar…"), "invoke");
    // The boxes come in a fixed order: the package report, the question about .fsm files, then the
    // result of binding them.
    ASSERT_EQ(kutular.size(), 3u);
    EXPECT_EQ(kutular[0].rfind("bilgi|İçe aktarma|1 dosya okundu.\nYeni: 0   Güncellenen: 0\n\nOkunamayanlar:\n• "
                               "bozuk.lxds: ",
                               0),
              0u)
        << kutular[0];
    EXPECT_EQ(kutular[1].rfind("soru|.fsm dosyası|1 .fsm dosyası seçildi.", 0), 0u) << kutular[1];
    EXPECT_EQ(kutular[2].rfind("bilgi|.fsm bağlama|1 yeni kayıt eklendi.", 0), 0u) << kutular[2];
    ASSERT_EQ(kut->parametreler.size(), 4u);
    const Json& p = kut->parametreler.back();
    // The name is the file name without its extension and with runs of spaces reduced to one,
    // while the source cell below keeps the double spaces.
    EXPECT_EQ(p["ad"], "5MM CS D1.0 O2");
    EXPECT_EQ(p["yalniz_fsm"], true);
    EXPECT_EQ(hucre(p["id"], "kay"), "5MM CS  D1.0  O2.FSM  (yalnız .fsm — değerler yok)");
    EXPECT_EQ(dosya()["parametreler"].size(), 4u);

    // A folder without packages says so and writes nothing.
    std::filesystem::create_directories(klasor / "bos");
    parametre_kutulari().klasor_sec = [&](tk::Yorumlayici&, const std::string&, const std::string&) {
        return (klasor / "bos").string();
    };
    y->cagir(dugme("Klasörden toplu içe aktar…"), "invoke");
    EXPECT_EQ(kutular.back(), "bilgi|İçe aktarma|Klasörde .nsds / .lxds dosyası bulunamadı.");
}
