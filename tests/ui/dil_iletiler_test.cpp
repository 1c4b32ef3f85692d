// The refusals of the readers as a person meets them in English: a saved
// project with each of its keys given a value of the wrong kind, in turn, is
// refused with a reason the box shows in English (the field's name and the
// kind it wanted); and the composed lines of the windows read English.
#include "core/errors.h"
#include "core/numbers.h"
#include "cam/lazer_post.h"
#include "core/zip.h"
#include "dialogs/kutuphane_mantik.h"
#include "editor/cizim_editoru.h"
#include "model/nest_model.h"
#include "nest_window/calistirma_mantik.h"
#include "nest_window/ornek_is.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include "core/json.h"
#include "engine/nest_motor.h"
#include "ortak/dosya.h"
#include "ortak/proje_siniri.h"
#include "ortak/gecici_klasor.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmorak {
namespace {

class DilIletileri : public ::testing::Test {
protected:
    void SetUp() override { dil::kur("en"); }
    void TearDown() override { dil::detail::sifirla(); }
};

std::string birlestir(const std::map<std::string, std::string>& m) {
    std::string s;
    for (const auto& [parca, metin] : m) s += "\n  \"" + parca + "\" in \"" + metin + "\"";
    return s;
}

// Every place of a document where a value can go wrong: each member of an
// object, the first item of a list; and the keys of objects keyed by number.
void yerler(const Json& j, const Json::json_pointer& p, std::vector<Json::json_pointer>& r,
            std::vector<std::pair<Json::json_pointer, std::string>>& anahtarlar) {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            if (!k.empty() && k.find_first_not_of("0123456789") == std::string::npos) anahtarlar.emplace_back(p, k);
            r.push_back(p / k);
            yerler(v, p / k, r, anahtarlar);
        }
    } else if (j.is_array() && !j.empty()) {
        r.push_back(p / 0);
        yerler(j[0], p / 0, r, anahtarlar);
    }
}

// A project whose every key takes, in turn, a text, a fraction, a list and
// an object (and every numbered key a word): the box that refuses it reads
// English throughout.
TEST_F(DilIletileri, BozukProjeninNedeniIngilizce) {
    test::GeciciKlasor k;
    Is is_ = nest::ornek::iki_levhali();
    is_.kaydet((k.yol() / "tam.nest").string());
    Json belge = json_oku(test::oku(k.yol() / "tam.nest"));
    // the keys a part carries only once its techniques are set by hand
    Json& p0 = belge["parcalar"][0];
    p0["elle_baslangic"] = Json::object({{"0", Json::array({1.0, 2.0})}});
    p0["kerf_yon"] = Json::object({{"0", 1}});
    p0["ters"] = Json::array({0});
    p0["kontur_sira"] = Json::array({0});
    p0["oncelik"] = 3;
    p0["liste_aci"] = 0.0;
    belge["levhalar"][0]["telafi"] = Json::object({{"0", true}});
    const std::string yol = (k.yol() / "bozuk.nest").string();
    auto ac = [&](const Json& j) -> std::optional<std::string> {
        std::ofstream(yol, std::ios::binary | std::ios::trunc) << json_yaz(j);
        try {
            Is::ac(yol);
        } catch (const std::exception& e) {
            return "Proje açılamadı:\n" + std::string(e.what());
        }
        return std::nullopt;
    };
    ASSERT_FALSE(ac(belge)) << *ac(belge);

    std::vector<Json::json_pointer> konumlar;
    std::vector<std::pair<Json::json_pointer, std::string>> anahtarlar;
    yerler(belge, Json::json_pointer(), konumlar, anahtarlar);
    std::map<std::string, std::string> turkce;  // piece -> the box's text
    int reddedilen = 0;
    auto yargila = [&](const std::optional<std::string>& m) {
        if (!m) return;
        ++reddedilen;
        const std::string gosterilen = t(*m);
        for (const std::string& p : dil::ekrandaki_turkce(gosterilen)) turkce.emplace(p, gosterilen);
    };
    for (const auto& yer : konumlar)
        for (const Json& yanlis : {Json("x"), Json(1.5), Json::array({Json::object()}), Json::object({{"x", 1}})}) {
            Json j = belge;
            j[yer] = yanlis;
            yargila(ac(j));
        }
    for (const auto& [yer, anahtar] : anahtarlar) {
        Json j = belge;
        Json& o = j[yer];
        o["x"] = o[anahtar];
        o.erase(anahtar);
        yargila(ac(j));
    }
    EXPECT_GT(reddedilen, 50);
    EXPECT_EQ(turkce.size(), 0u) << birlestir(turkce);
}

// A word the user typed stays as typed in every output that names it, also
// when the table has a row for it ("Kaydet" is the Save button's text): the
// material in the canvas's and Excel's label, in the G-code and in the
// parameter library's table, and the part names in the points the project
// notes. A material or gas picked from the program's lists reads English.
TEST_F(DilIletileri, YazilanSozYazildigiGibiKalir) {
    Is is_ = nest::ornek::iki_levhali();
    is_.malzeme = Json{{"ad", "Paslanmaz"}, {"kalinlik", 3.0}, {"gaz", "azot"}};
    EXPECT_EQ(is_.gosterilen_malzeme_etiketi(), "Stainless-3,00-Nitrogen");
    EXPECT_NE(gkod(is_, is_.levhalar[0]).find("(MALZEME Stainless 3 MM"), std::string::npos);
    for (const char* yazilan : {"Kaydet", "Flanş", "Giriş", "Tamam", "Plaka", "Standart"}) {
        is_.malzeme["ad"] = yazilan;
        EXPECT_EQ(is_.gosterilen_malzeme_etiketi(), std::string(yazilan) + "-3,00-Nitrogen");
        const std::string g = gkod(is_, is_.levhalar[0]);
        EXPECT_NE(g.find("(MALZEME " + std::string(yazilan) + " 3 MM"), std::string::npos) << g.substr(0, 200);
        const std::vector<std::string> satir =
            dialogs::tablo_satiri(Json{{"ad", "P"}, {"malzeme", yazilan}, {"kalinlik", 3.0}, {"gaz", "Azot"}}, Json::object());
        ASSERT_GE(satir.size(), 4u);
        EXPECT_EQ(satir[1], yazilan);
        EXPECT_EQ(satir[3], "Nitrogen");
        EXPECT_EQ(dialogs::tablo_satiri(Json{{"malzeme", yazilan}, {"gaz", yazilan}}, Json::object())[3], yazilan);
    }
    EXPECT_EQ(dialogs::tablo_satiri(Json{{"malzeme", "Alüminyum"}}, Json::object())[1], "Aluminium");

    // parts placed more often than asked, as the box lists them
    const std::vector<std::string> adlar = {"Deneme Lazer", "Plaka 5 mm", "Katman 2", "HATA 7 parça"};
    for (std::size_t i = 0; i < adlar.size(); ++i) {
        is_.parcalar[i]->ad = adlar[i];
        is_.parcalar[i]->adet = 1;
    }
    std::string kutu;
    for (const std::string& u : proje_uyarilari(is_)) kutu += t(u) + "\n";
    for (const std::string& ad : adlar) EXPECT_NE(kutu.find("\"" + ad + "\": "), std::string::npos) << ad << "\n" << kutu;
    for (const char* cevrilmis : {"Attempt", "Plate 5", "Layer 2", "ERROR 7"})
        EXPECT_EQ(kutu.find(cevrilmis), std::string::npos) << cevrilmis << "\n" << kutu;
    EXPECT_EQ(kutu.find("\u2068"), std::string::npos);
}

// A part record without a name opens under the name the program gives a
// part, in English on an English screen, in the list, in the notes of its
// values opened otherwise and in the next save; a part the user named
// "parça" keeps its name everywhere. The drawing editor's name of a part
// from a drawing without a file name is the same word.
TEST_F(DilIletileri, AdsizParcaninNotuIngilizce) {
    test::GeciciKlasor k;
    const std::string yol = (k.yol() / "adsiz.nest").string();
    const std::string geo = R"("geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]})";
    std::ofstream(yol, std::ios::binary) << R"({"parcalar": [{"sira": 2.5, "adet": 2.5, "oncelik": 2.5, "liste_aci": NaN, )" + geo +
                                               R"(}, {"ad": "parça", "adet": 2.5, )" + geo +
                                               R"(}], "levhalar": [{"stok": 0, "g": 3000, "y": 1500, "parcalar": []}]})";
    auto [is_, eksik] = Is::ac(yol);
    ASSERT_EQ(is_.parcalar.size(), 2u);
    EXPECT_EQ(is_.parcalar[0]->ad, "part");
    EXPECT_EQ(is_.parcalar[1]->ad, "parça");
    std::string kutu;
    for (const std::string& u : proje_uyarilari(is_)) kutu += t(u) + "\n";
    for (const char* beklenen : {"The position of part \"part\" in its drawing was saved as 2.5; it opened as 2.",
                                 "The quantity of part \"part\" was saved as 2.5; it opened as 2.",
                                 "The priority of part \"part\" was saved as 2.5; it opened as 2.",
                                 "The list angle of part \"part\" was saved as NaN; it opened as 0.",
                                 "The quantity of part \"parça\" was saved as 2.5; it opened as 2."})
        EXPECT_NE(kutu.find(beklenen), std::string::npos) << beklenen << "\n" << kutu;
    // the user's part alone is named "parça"
    EXPECT_EQ(kutu.find("\"parça\""), kutu.rfind("\"parça\"")) << kutu;

    const std::string kayit = (k.yol() / "kayit.nest").string();
    is_.kaydet(kayit);
    const Json d = json_oku(test::oku(kayit));
    EXPECT_EQ(d["parcalar"][0]["ad"], "part");
    EXPECT_EQ(d["parcalar"][1]["ad"], "parça");
    EXPECT_EQ(dosya_taban_adi(""), "part");
}

// The save's refusal of a file larger than the open reads, in English.
TEST_F(DilIletileri, AcilisinOkumayacagiKayitIngilizce) {
    test::GeciciKlasor k;
    Is is_ = nest::ornek::iki_levhali();
    const test::KucukProjeSiniri sinir(1000);
    try {
        is_.kaydet((k.yol() / "buyuk.nest").string());
        ADD_FAILURE() << "saved";
    } catch (const DegerHatasi& h) {
        EXPECT_STREQ(h.what(),
                     "The project file would be larger than 1000 bytes, more than opening reads; the project was not "
                     "saved.");
    }
}

// A setting opened otherwise than stored is named as the settings window
// names it, in English on an English screen; one no window shows alone by
// its key.
TEST_F(DilIletileri, AcilanAyarPenceresindekiAdiyla) {
    test::GeciciKlasor k;
    const std::string yol = (k.yol() / "ayar.nest").string();
    std::ofstream(yol, std::ios::binary)
        << R"({"ayarlar": {"giris_uzunluk": NaN, "mikro_aralik": Infinity, "hassas_ayar": NaN, "kerf": NaN, )"
           R"("kapama": NaN, "iskelet_aralik": NaN, "yuva": {"sure_dk": NaN, "coedge_max": NaN}}, )"
           R"("parcalar": [], "levhalar": [{"stok": 0, "g": 3000, "y": 1500, "parcalar": []}]})";
    auto [is_, eksik] = Is::ac(yol);
    std::string kutu;
    for (const std::string& u : proje_uyarilari(is_)) kutu += t(u) + "\n";
    for (const char* beklenen : {"The setting \"Lead-in length / radius (mm)\" was saved as NaN; it opened as 3.0.",
                                 "The setting \"Fine adjustment\" was saved as NaN; it opened as 1.0.",
                                 "The setting \"Closing: Distance (mm)\" was saved as NaN; it opened as 0.0.",
                                 "The setting \"Frame Cutting — Split the Skeleton: Spacing (mm)\" was saved as NaN; "
                                 "it opened as 300.0.",
                                 "The setting \"Nesting time\" was saved as NaN; it opened as 5.0.",
                                 "The setting \"Max. common-edge count\" was saved as NaN; it opened as 2.",
                                 "The setting \"kerf\" was saved as NaN; it opened as 0.2."})
        EXPECT_NE(kutu.find(beklenen), std::string::npos) << beklenen << "\n" << kutu;
    for (const char* anahtar : {"giris_uzunluk", "mikro_aralik", "kapama", "iskelet_aralik", "sure_dk", "coedge_max"})
        EXPECT_EQ(kutu.find(anahtar), std::string::npos) << anahtar << "\n" << kutu;
    EXPECT_EQ(dil::ekrandaki_turkce(kutu, {}), std::vector<std::string>{}) << kutu;
}

// Lines the windows compose from texts made below them, as the screen shows
// them in English: a run's error box with the engine's reason in it, the
// error box of an unexpected error with its kind.
TEST_F(DilIletileri, BilesikSatirlarIngilizce) {
    const std::string stok = "Stok listede yok: 3";
    const std::string kutular[] = {
        nest::hata_metni(stok, "İş: Otomatik yuva\nAnahtarHatasi: " + stok),
        "TkHatasi: bozuk çağrı",
        "DegerHatasi: x",
    };
    for (const std::string& k : kutular)
        EXPECT_EQ(dil::ekrandaki_turkce(t(k), std::vector<std::string>{"bozuk çağrı"}), std::vector<std::string>{})
            << t(k);
}

// The engine's notes on a run as the log shows them in English: the reason
// the pattern layout was not used reaches the layer as a word it knows, on a
// run onto the current result and on a coil run.
TEST_F(DilIletileri, MotorunDesenNedeniIngilizce) {
    auto is = std::make_shared<Is>();
    is->parca_ekle(nest::ornek::parcalar());
    is->stoklar = {Stok("S", 1500, 1000)};
    Motor m(is);
    m.secenek_ayarla(Json{{"strateji", "Birincil"}, {"kullanim", 0}, {"bosluk_doldur", false},
                          {"son_levha_bosalt", false}});
    Levha sabit(0, 1500, 1000);
    m.diz({{1, 1}}, {sabit}, 0.2, nullptr, false);
    EXPECT_EQ(m.desen_bilgi.value_or(""), "Pattern not used: nesting onto the current result.");
    m.secenek_ayarla(Json{{"strateji", "Birincil"}, {"kullanim", 0}, {"bosluk_doldur", false},
                          {"son_levha_bosalt", false}, {"plaka_modu", "Gelişmiş"}, {"gelismis_mod", "Rulo"},
                          {"rulo_genislik", 1250.0}, {"rulo_boy", 3000.0}});
    m.diz({{1, 2}}, {}, 0.2);
    EXPECT_EQ(m.desen_bilgi.value_or(""), "Pattern not used: coil mode.");
}

// A package's reasons as the import line and the box show them in English:
// the XML reader's reasons with the byte they stopped at, the number
// reader's, and the package reader's lines around them.
TEST_F(DilIletileri, PaketNedenleriIngilizce) {
    std::vector<std::string> nedenler;
    auto yakala = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            nedenler.emplace_back(e.what());
        }
    };
    for (const char* xml : {"<a><b x=></a>", "<a></b>", "", "<a><!-- x", "<a x='1>", "<?x", "<a><![CDATA[x</a>", "<a>&bad</a>",
                            "</a>", "<a><b></a>"}) {
        pugi::xml_document belge;
        yakala([&] { xml_oku(belge, xml, "Part.xml"); });
    }
    for (const char* sayi : {"inf", "", "abc", "1e999"}) yakala([&] { sayi_oku(sayi); });
    yakala([] { tamsayiya<long>(1e300); });
    yakala([] { tamsayiya<long>(std::nan("")); });
    const std::size_t n = nedenler.size();
    for (std::size_t i = 0; i < n; ++i) nedenler.push_back("Paketteki parça adedi okunamadı: " + nedenler[i]);
    ASSERT_GE(n, 10u);
    std::map<std::string, std::string> turkce;
    for (const std::string& m : nedenler) {
        const std::string gosterilen = t(m);
        for (const std::string& p : dil::ekrandaki_turkce(gosterilen)) turkce.emplace(p, gosterilen);
    }
    EXPECT_EQ(turkce.size(), 0u) << birlestir(turkce);
}

}  // namespace
}  // namespace velmorak
