// The project file: exact written form, save/open round trips, older files,
// and damaged or foreign files.
#include <gtest/gtest.h>

#include "core/dil.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <set>
#include <sstream>

#include "core/errors.h"
#include "core/json.h"
#include "core/numbers.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"
#include "ortak/dosya.h"
#include "ortak/proje_siniri.h"
#include "parts/dxf_fikstur.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

using test::oku;
using test::yaz;

struct ModelProjeTest : ::testing::Test {
    fs::path klasor;
    void SetUp() override {
        klasor = fs::path(::testing::TempDir()) /
                 ("model_proje_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
    }
    void TearDown() override { fs::remove_all(klasor); }
    std::string yol(const std::string& ad) const { return (klasor / ad).string(); }
};

std::shared_ptr<Parca> kare(const std::string& ad, double k) {
    return geometriden_parca(ad, "", {{0, 0}, {k, 0}, {k, k}, {0, k}}, {});
}

// A job with every kind of content the file carries.
Is dolu_is() {
    Is is;
    is.ad = "Sipariş Çelik 7";
    is.malzeme["ek"] = "kalır";
    is.ayarlar["bilinmeyen_anahtar"] = Json{{"alt", {1, 2.5, "ş"}}};
    is.ayarlar["sonsuz"] = std::numeric_limits<double>::infinity();
    is.ayarlar["yuva"]["coedge"] = true;
    is.katman_parametreleri["kesim"] = Json{{"ad", "DKP"}, {"hiz", 12.5}};
    is.katman_parametreleri["bos"] = Json::object();
    Stok sekilli("Artık ş", 800, 600, 2, true, 5.0);
    sekilli.sinir = 1;
    sekilli.aktif = false;
    sekilli.sekil = Json{{"dis", {{0, 0}, {800, 0}, {800, 600}, {0, 600}}}, {"delikler", Json::array()}, {"not", 1}};
    is.stoklar.push_back(sekilli);

    auto a = geometriden_parca("Flanş", "/yok/flans.dxf", {{0, 0}, {100.123456789, 0}, {100, 50}, {0, 50}},
                               {{{10, 10}, {20, 10}, {20, 20}}}, {{{30, 30}, {40, 40}}}, {{{1, 1}, {2, 2}}},
                               {{{3, 3}, {4, 4}}});
    a->adet = 4;
    a->oncelik = 0;
    a->donme = "0/180";
    a->ayna_izni = true;
    a->ic_yasak = true;
    a->grup = "G1";
    a->liste_aci = 15;
    a->duzenlendi = true;
    a->dosya_sira = 2;
    a->ck = Json{{"ayar", {{"birim_modu", "Metrik"}}}, {"kapat", {{{1.0, 2.0}, {3.0, 4.0}}}},
                 {"sil", Json::array()}, {"kes", Json::array()}, {"birak", {{{"ada", 0}, {0.0, 0.0}, {1.0, 1.0}}}},
                 {"isaret", Json::array()}};
    a->elle_baslangic = Json{{"0", {5.0, 0.0}}, {"2", {1.5, 2.5}}};
    a->elle_mikro = Json::array({{0, 10.0, 0.0}});
    a->elle_sogutma = Json::array({{1, 3.0, 4.0}});
    a->teknik = Json{{"giris_aktif", false}};
    a->kontur_sira = Json::array({1, 0});
    a->ters = std::set<int>{3, 1};
    a->kerf_yon = Json{{"0", "dis"}, {"1", "yok"}};
    is.parca_ekle({a, kare("kare", 20)});

    Levha l(1, 800, 600, {Yerlesim{0, 90, true, 10.5, 20}, Yerlesim{1, 0, false, 300, 40}, Yerlesim{1, 270, false, 400, 40}});
    l.elle_sira = std::vector<int>{2, 0, 1};
    l.artik_x = 650.0;
    l.artik_cizgiler = {{700, 0, 700, 600}};
    l.iskelet = {{0, 300, 800, 300}};
    l.duraklama = {2, 0};
    l.etiketler = {1};
    l.ortak_gruplar = {Json{{"indeksler", {1, 2}}, {"x0", 300.0}, {"satir", 1}}};
    l.sira_gruplari = {Json{{"indeksler", {0, 1}}, {"yon", "Soldan sağa"}}};
    l.teknik = Json{{"kerf_aktif", true}};
    l.telafi = {{0, Json{{"aktif", true}, {"kerf_dis", 0.1}}}, {2, false}};
    l.rulo = true;
    l.adet = 3;
    l.isaretli = true;
    is.levhalar = {l, Levha(0, 1500, 3000, {Yerlesim{1}})};
    return is;
}

TEST_F(ModelProjeTest, RoundTripIsByteIdentical) {
    Is is = dolu_is();
    is.kaydet(yol("a.nest"));
    EXPECT_EQ(*is.dosya_yolu, yol("a.nest"));
    EXPECT_FALSE(is.degisti);
    EXPECT_FALSE(fs::exists(yol("a.nest.tmp")));
    const std::string ilk = oku(yol("a.nest"));
    is.kaydet(yol("a.nest"));
    EXPECT_EQ(oku(yol("a.nest")), ilk);  // two saves of an unchanged job

    auto [acilan, eksik] = Is::ac(yol("a.nest"));
    EXPECT_TRUE(eksik.empty());
    EXPECT_FALSE(acilan.degisti);
    EXPECT_EQ(*acilan.dosya_yolu, yol("a.nest"));
    EXPECT_TRUE(acilan._geri.empty());
    acilan.kaydet(yol("b.nest"));
    // Nothing lost or changed on the way, except that a part rebuilt from its
    // embedded geometry carries no drawing-check record.
    Json beklenen = json_oku(ilk);
    beklenen["parcalar"][0]["ck"] = nullptr;
    EXPECT_EQ(oku(yol("b.nest")), json_yaz(beklenen, {.ascii = false}));
    auto [ucuncu, eksik3] = Is::ac(yol("b.nest"));
    ucuncu.kaydet(yol("c.nest"));
    EXPECT_EQ(oku(yol("c.nest")), oku(yol("b.nest")));

    ASSERT_EQ(acilan.parcalar.size(), 2u);
    const Parca& p = *acilan.parcalar[0];
    EXPECT_EQ(p.ad, "Flanş");
    EXPECT_EQ(p.dosya, "/yok/flans.dxf");
    EXPECT_EQ(p.adet, 4);
    EXPECT_EQ(*p.ters, (std::set<int>{1, 3}));
    EXPECT_EQ(*p.dosya_sira, 2);
    EXPECT_TRUE(*p.cizgi_ile_yaz);
    EXPECT_EQ(p.isaretleme->size(), 1u);
    EXPECT_EQ(p.dis[1].x, 100.12346);
    EXPECT_EQ(*acilan.parcalar[1]->renk_no, 1);
    ASSERT_EQ(acilan.levhalar.size(), 2u);
    const Levha& l = acilan.levhalar[0];
    EXPECT_EQ(l.telafi.at(0)["kerf_dis"], 0.1);
    EXPECT_EQ(l.telafi.at(2), false);
    EXPECT_EQ(l.adet, 3);
    EXPECT_FALSE(l.isaretli);  // not stored
    EXPECT_EQ(acilan.stoklar[1].sozluk(), dolu_is().stoklar[1].sozluk());
    EXPECT_FALSE(acilan.katman_parametreleri.contains("bos"));
    EXPECT_TRUE(std::isinf(acilan.ayarlar["sonsuz"].get<double>()));
}

TEST_F(ModelProjeTest, ExactWrittenForm) {
    Is bos;
    bos.stoklar.clear();
    bos.kaydet(yol("bos.nest"));
    const std::string metin = oku(yol("bos.nest"));
    EXPECT_EQ(metin.rfind(R"({"surum": 2, "ad": "", "malzeme": {"ad": "DKP", "kalinlik": 2.0, "gaz": "oksijen"}, "ayarlar": {"parca_araligi": 5.0, "kenar_payi": 10.0,)", 0), 0u);
    EXPECT_NE(metin.find(R"("mikro_adet": 2, )"), std::string::npos);
    EXPECT_NE(metin.find(R"("kerf_mod": "İç daralt / dış genişlet")"), std::string::npos);
    EXPECT_TRUE(metin.ends_with(R"(, "katman_parametreleri": {}, "stoklar": [], "parcalar": [], "levhalar": []})"));

    auto p = geometriden_parca("p", "", {{12.3456789, 40}, {0, 0}, {1, 1}}, {});
    p->ters = std::set<int>{3, 1};
    p->kerf_yon = Json{{"0", "dis"}};
    p->teknik = Json::object();
    p->kontur_sira = Json::array();
    p->liste_aci = 15;
    const std::string parca = json_yaz(parca_sozluk(*p), {.ascii = false});
    EXPECT_EQ(parca,
              R"({"dosya": "", "sira": 0, "ad": "p", "adet": 1, "oncelik": 3, "donme": "Genel ayar", )"
              R"("ayna_izni": false, "ck": null, "ic_yasak": false, "grup": null, "liste_aci": 15.0, )"
              R"("duzenlendi": false, "elle_baslangic": {}, "elle_mikro": [], "elle_sogutma": [], )"
              R"("geo": {"dis": [[12.34568, 40.0], [0.0, 0.0], [1.0, 1.0]], "delikler": [], "acik": [], )"
              R"("isaret": [], "tabaka": []}, "ters": [1, 3], "kerf_yon": {"0": "dis"}})");

    Is is;
    is.parca_ekle({p});
    Levha l(0, 10, 10, {Yerlesim{0}});
    l.adet = 0;
    l.duraklama = {7, 2};
    l.telafi = {{2, Json{{"aktif", true}}}, {5, Json()}};
    is.levhalar = {l};
    const std::string levha = json_yaz(is.belge()["levhalar"][0], {.ascii = false});
    EXPECT_EQ(levha,
              R"({"stok": 0, "g": 10.0, "y": 10.0, "parcalar": [[0, 0.0, false, 0.0, 0.0]], "elle_sira": null, )"
              R"("artik_x": null, "artik_cizgiler": [], "iskelet": [], "duraklama": [2, 7], "etiketler": [], )"
              R"("ortak_gruplar": [], "sira_gruplari": [], "teknik": {}, "rulo": false, )"
              R"("telafi": {"2": {"aktif": true}, "5": false}, "adet": 1})");
}

TEST_F(ModelProjeTest, OlderAndSparseFilesOpen) {
    yaz(yol("order 12.nest"), R"({"surum": 1,
      "ayarlar": {"kerf": 0.3, "yuva": {"coedge": true}, "eski": NaN},
      "parcalar": [
        {"dosya": "/yok/a.dxf", "ad": "a", "adet": 0, "liste_aci": null,
         "elle_baslangic": {"3": [1, 2]}, "kerf_yon": {"1": "ic"}, "ters": [2],
         "geo": {"dis": [[0, 0], [10, 0], [10, 10], [0, 10]]}},
        {"dosya": "/yok/b.dxf", "ad": "b"},
        {"oncelik": 1},
        {"ad": "c", "sira": 1, "duzenlendi": true, "geo": {"dis": [[0, 0], [5, 0], [5, 5]]}}
      ],
      "levhalar": [
        {"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0, false, 1, 1], [1, 0, false, 2, 2], [3, 90, true, 3, 3]],
         "duraklama": [1, 2], "elle_sira": [2, 1, 0], "adet": 2.9,
         "telafi": {"4": {"kerf_dis": 0.2}, "7": 1}},
        {"stok": 0, "g": 100, "y": 100, "parcalar": [[1, 0, false, 0, 0]]},
        {"stok": 0, "g": 100, "y": 100, "parcalar": [], "adet": 5},
        {"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0, false, 0, 0]], "adet": 0},
        {"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0, false, 0, 0]], "adet": null}
      ]})");
    auto [is, eksik] = Is::ac(yol("order 12.nest"));
    EXPECT_EQ(is.ad, "order 12");
    EXPECT_EQ(eksik, (std::vector<std::string>{"/yok/b.dxf", "?"}));
    EXPECT_FALSE(is.degisti);
    ASSERT_EQ(is.stoklar.size(), 1u);
    EXPECT_EQ(is.stoklar[0].ad, "Yazım 1");
    EXPECT_EQ(is.ayarlar["kerf_dis"], 0.15);
    EXPECT_EQ(is.ayarlar["kerf_ic"], 0.15);
    EXPECT_EQ(is.ayarlar["yuva"], Json({{"coedge", true}}));  // replaced whole
    EXPECT_EQ(is.ayarlar["sure"], 6.0);                        // default kept
    EXPECT_TRUE(std::isnan(is.ayarlar["eski"].get<double>()));

    ASSERT_EQ(is.parcalar.size(), 2u);
    // A quantity of 0 stays as saved; an unset one is 1.
    const Parca& a = *is.parcalar[0];
    EXPECT_EQ(a.adet, 0);
    EXPECT_EQ(*a.liste_aci, 0.0);
    EXPECT_EQ(*a.oncelik, 3);
    EXPECT_EQ(*a.donme, "Genel ayar");
    EXPECT_EQ((*a.elle_baslangic)["3"], Json({1, 2}));
    EXPECT_EQ((*a.kerf_yon)["1"], "ic");
    EXPECT_DOUBLE_EQ(a.alan, 100.0);
    const Parca& c = *is.parcalar[1];
    EXPECT_TRUE(*c.duzenlendi);
    EXPECT_EQ(*c.dosya_sira, 1);
    EXPECT_EQ(c.adet, 1);

    ASSERT_EQ(is.levhalar.size(), 3u);
    const Levha& l = is.levhalar[0];
    ASSERT_EQ(l.parcalar.size(), 2u);
    EXPECT_EQ(l.parcalar[1].tur, 1);  // stored type 3 -> part 1
    EXPECT_TRUE(l.parcalar[1].ayna);
    EXPECT_EQ(l.duraklama, (std::set<int>{1}));      // {0: 0, 2: 1}
    EXPECT_EQ(*l.elle_sira, (std::vector<int>{1, 0}));
    EXPECT_EQ(l.adet, 2);
    EXPECT_TRUE(l.telafi.empty());  // keys 4 and 7 name no kept copy
    EXPECT_EQ(is.levhalar[1].adet, 1);
    EXPECT_EQ(is.levhalar[2].adet, 1);
}

// What the open makes of each stored value, as a table: the value as the
// file holds it, the value opened, the lines "Projede dikkat edilecekler"
// shows, or the failure that ends the opening. Only a value the reader
// cannot convert (no number where a number is read, NaN or Infinity, a
// count no job holds) ends it; every other odd value opens and is named,
// and what opened saves and opens again the same.
TEST_F(ModelProjeTest, StoredValuesOpenAsTheReaderTakesThem) {
    struct Satir {
        const char* ad;
        std::string parca;  // extra keys of the part entry "k"
        std::string levha;  // extra keys of its sheet
        std::function<void(const Is&)> bak;
        std::vector<std::string> notlar;
        const char* hata = nullptr;  // part of the failure's text
    };
    const auto levha_adedi = [](int beklenen) {
        return [beklenen](const Is& is) { EXPECT_EQ(is.levhalar.at(0).adet, beklenen); };
    };
    const auto oncelik = [](int beklenen) {
        return [beklenen](const Is& is) { EXPECT_EQ(is.parcalar.at(0)->oncelik, beklenen); };
    };
    const auto liste_aci = [](double beklenen) {
        return [beklenen](const Is& is) { EXPECT_EQ(is.parcalar.at(0)->liste_aci, beklenen); };
    };
    const Satir tablo[] = {
        {"levha adedi yok", "", "", levha_adedi(1), {}},
        {"levha adedi null", "", R"("adet": null, )", levha_adedi(1), {}},
        {"levha adedi 0", "", R"("adet": 0, )", levha_adedi(1), {}},
        {"levha adedi 3", "", R"("adet": 3, )", levha_adedi(3), {}},
        {"levha adedi 2.9", "", R"("adet": 2.9, )", levha_adedi(2),
         {"Levha 1 adedi 2.9 olarak kaydedilmiş; 2 olarak açıldı."}},
        {"levha adedi -3", "", R"("adet": -3, )", levha_adedi(1),
         {"Levha 1 adedi -3 olarak kaydedilmiş; 1 olarak açıldı."}},
        {"levha adedi -1e300", "", R"("adet": -1e300, )", levha_adedi(1),
         {"Levha 1 adedi -1e+300 olarak kaydedilmiş; 1 olarak açıldı."}},
        {"levha adedi metin", "", R"("adet": "üç", )", {}, {}, "Levha adedi sayıya çevrilemedi"},
        // Counts the job cannot hold open as the nearest it can.
        {"levha adedi NaN", "", R"("adet": NaN, )", levha_adedi(1),
         {"Levha 1 adedi NaN olarak kaydedilmiş; 1 olarak açıldı."}},
        {"levha adedi 1e20", "", R"("adet": 1e20, )", levha_adedi(INT_MAX),
         {"\"k\": 2147483647 adet yerleşik, 10 adet istenmiş.",
          "Levha 1 adedi 1e+20 olarak kaydedilmiş; 2147483647 olarak açıldı."}},
        {"öncelik yok", "", "", oncelik(3), {}},
        {"öncelik 0", R"("oncelik": 0, )", "", oncelik(0), {}},
        {"öncelik 999", R"("oncelik": 999, )", "", oncelik(999), {}},
        {"öncelik 1000", R"("oncelik": 1000, )", "", oncelik(1000),
         {"\"k\" parçasının önceliği 1000: özellikler penceresi 0 ile 999 arasını verir; öncelik olduğu gibi kullanılır."}},
        {"öncelik 1e9", R"("oncelik": 1e9, )", "", oncelik(1'000'000'000),
         {"\"k\" parçasının önceliği 1000000000: özellikler penceresi 0 ile 999 arasını verir; öncelik olduğu gibi "
          "kullanılır."}},
        {"öncelik -1", R"("oncelik": -1, )", "", oncelik(-1),
         {"\"k\" parçasının önceliği -1: özellikler penceresi 0 ile 999 arasını verir; öncelik olduğu gibi kullanılır."}},
        {"öncelik 2.5", R"("oncelik": 2.5, )", "", oncelik(2),
         {"\"k\" parçasının önceliği 2.5 olarak kaydedilmiş; 2 olarak açıldı."}},
        {"öncelik 1e20", R"("oncelik": 1e20, )", "", oncelik(INT_MAX),
         {"\"k\" parçasının önceliği 2147483647: özellikler penceresi 0 ile 999 arasını verir; öncelik olduğu gibi "
          "kullanılır.",
          "\"k\" parçasının önceliği 1e+20 olarak kaydedilmiş; 2147483647 olarak açıldı."}},
        {"öncelik metin", R"("oncelik": "ilk", )", "", {}, {}, "Parça önceliği sayıya çevrilemedi"},
        {"liste açısı null", R"("liste_aci": null, )", "", liste_aci(0.0), {}},
        {"liste açısı 15", R"("liste_aci": 15, )", "", liste_aci(15.0), {}},
        {"liste açısı -90", R"("liste_aci": -90, )", "", liste_aci(-90.0),
         {"\"k\" parçasının liste açısı -90.0°: 0 ile 360° arasında değil; parça 270.0° dönmüş dizilir."}},
        {"liste açısı 1e300", R"("liste_aci": 1e300, )", "", liste_aci(1e300),
         {"\"k\" parçasının liste açısı 1e+300°: 0 ile 360° arasında değil; parça 0.0° dönmüş dizilir."}},
        {"liste açısı metin", R"("liste_aci": "çok", )", "", {}, {}, "Parça liste açısı sayıya çevrilemedi"},
        {"liste açısı Infinity", R"("liste_aci": Infinity, )", "", liste_aci(0.0),
         {"\"k\" parçasının liste açısı Infinity olarak kaydedilmiş; 0 olarak açıldı."}},
        {"liste açısı NaN", R"("liste_aci": NaN, )", "", liste_aci(0.0),
         {"\"k\" parçasının liste açısı NaN olarak kaydedilmiş; 0 olarak açıldı."}},
        {"öncelik NaN", R"("oncelik": NaN, )", "", oncelik(3),
         {"\"k\" parçasının önceliği NaN olarak kaydedilmiş; 3 olarak açıldı."}},
        {"adet 2.5", R"("adet": 2.5, )", "", [](const Is& is) { EXPECT_EQ(is.parcalar.at(0)->adet, 2); },
         {"\"k\" parçasının adedi 2.5 olarak kaydedilmiş; 2 olarak açıldı."}},
        {"adet -1", R"("adet": -1, )", "", [](const Is& is) { EXPECT_EQ(is.parcalar.at(0)->adet, 0); },
         {"\"k\": 1 adet yerleşik, 0 adet istenmiş.", "\"k\" parçasının adedi -1 olarak kaydedilmiş; 0 olarak açıldı."}},
        {"adet 1e10", R"("adet": 1e10, )", "", [](const Is& is) { EXPECT_EQ(is.parcalar.at(0)->adet, INT_MAX); },
         {"\"k\" parçasının adedi 2147483647: pencerelerin aldığı en büyük adet (1000000000) ya da üstü; adedi denetleyin.",
          "\"k\" parçasının adedi 10000000000.0 olarak kaydedilmiş; 2147483647 olarak açıldı."}},
        // A quantity of 0 stays 0 (the properties dialog's "not this time").
        {"adet 0", R"("adet": 0, )", "", [](const Is& is) { EXPECT_EQ(is.parcalar.at(0)->adet, 0); },
         {"\"k\": 1 adet yerleşik, 0 adet istenmiş."}},
        {"telafi", "", R"("telafi": {"4": {"kerf_dis": 0.2}, "7": 1}, )",
         [](const Is& is) {
             EXPECT_EQ(is.levhalar.at(0).telafi, (std::map<int, Json>{{4, Json{{"kerf_dis", 0.2}}}, {7, true}}));
         },
         {}},
        {"telafi anahtarı", "", R"("telafi": {"dört": 1}, )", {}, {}, "Telafi anahtarı tamsayı değil"},
    };
    for (const Satir& r : tablo) {
        SCOPED_TRACE(r.ad);
        // Ten asked, so that no sheet count places more than asked.
        const std::string adet = r.parca.find("\"adet\"") == std::string::npos ? R"("adet": 10, )" : "";
        yaz(yol("t.nest"), R"({"parcalar": [{"ad": "k", )" + adet + r.parca +
                               R"("geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]}}], "levhalar": [{"stok": 0, )"
                               R"("g": 3000, "y": 1500, )" + r.levha + R"("parcalar": [[0, 0, false, 10, 10]]}]})");
        if (r.hata) {
            try {
                (void)Is::ac(yol("t.nest"));
                ADD_FAILURE() << "opened";
            } catch (const Hata& e) {
                EXPECT_NE(std::string(e.what()).find(r.hata), std::string::npos) << e.what();
            }
            continue;
        }
        auto [is, eksik] = Is::ac(yol("t.nest"));
        EXPECT_TRUE(eksik.empty());
        r.bak(is);
        EXPECT_EQ(proje_uyarilari(is), r.notlar);
        // What opened saves, and opens again as it opened.
        ASSERT_NO_THROW(is.kaydet(yol("t2.nest")));
        auto [yine, eksik2] = Is::ac(yol("t2.nest"));
        r.bak(yine);
        EXPECT_EQ(yine.belge(), is.belge());
    }
}

// A part whose holes cross one another too often for its area to be
// measured is left out as a part that cannot be built: it is named among
// the missing parts and in the notes, its copies go, and the rest of the
// job opens.
TEST_F(ModelProjeTest, PartWhoseAreaCannotBeMeasuredIsMissingNotAFailure) {
    std::string yildizlar;
    for (const double cx : {1500.0, 1800.0}) {
        yildizlar += yildizlar.empty() ? "[" : ", [";
        for (int i = 0; i < 8000; ++i) {
            const double a = 2 * std::numbers::pi * i / 8000 + (cx - 1500) * 1e-6, r = i % 2 ? 20.0 : 1000.0;
            yildizlar += (i ? ", [" : "[") + std::to_string(cx + r * std::cos(a)) + ", " +
                         std::to_string(1500 + r * std::sin(a)) + "]";
        }
        yildizlar += "]";
    }
    yaz(yol("y.nest"), R"({"parcalar": [{"ad": "kapak", "geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]}},
                         {"ad": "y", "geo": {"dis": [[0, 0], [3300, 0], [3300, 3000], [0, 3000]], "delikler": [)" +
                           yildizlar + R"(]}}, {"ad": "pul", "geo": {"dis": [[0, 0], [10, 0], [10, 10], [0, 10]]}}],
                         "levhalar": [{"stok": 0, "g": 3000, "y": 1500, "duraklama": [2],
                                       "parcalar": [[0, 0, false, 10, 10], [1, 0, false, 0, 0], [2, 0, false, 300, 10]]},
                                      {"stok": 0, "g": 4000, "y": 4000, "parcalar": [[1, 0, false, 0, 0]]}]})");
    auto [is, eksik] = Is::ac(yol("y.nest"));
    EXPECT_EQ(eksik, (std::vector<std::string>{"y"}));
    ASSERT_EQ(is.parcalar.size(), 2u);
    EXPECT_EQ(is.parcalar[1]->ad, "pul");
    ASSERT_EQ(is.levhalar.size(), 1u);  // the sheet of that part alone is not opened
    ASSERT_EQ(is.levhalar[0].parcalar.size(), 2u);
    EXPECT_EQ(is.levhalar[0].parcalar[1].tur, 1);
    EXPECT_EQ(is.levhalar[0].duraklama, (std::set<int>{1}));
    EXPECT_EQ(proje_uyarilari(is),
              (std::vector<std::string>{"\"y\" parçasının delikleri birbirini çok kez kesiyor, alanı ölçülemedi; parça "
                                        "yüklenemedi."}));

    // Every save keeps the entry the open could not build, as the file held
    // it, after the job's parts: the job opens the same again.
    const Json saklanan = json_oku(oku(yol("y.nest")))["parcalar"][1];
    is.kaydet(yol("y2.nest"));
    const std::string ilk_kayit = oku(yol("y2.nest"));
    const Json kayit = json_oku(ilk_kayit);
    ASSERT_EQ(kayit["parcalar"].size(), 3u);
    EXPECT_EQ(kayit["parcalar"][2], saklanan);
    auto [yine, eksik2] = Is::ac(yol("y2.nest"));
    EXPECT_EQ(eksik2, eksik);
    ASSERT_EQ(yine.parcalar.size(), 2u);
    EXPECT_EQ(yine.levhalar.at(0).parcalar.size(), 2u);
    // Through further saves, the job's parts all removed too.
    yine.kaydet(yol("y3.nest"));
    EXPECT_EQ(oku(yol("y3.nest")), ilk_kayit);
    yine.parca_sil({0, 1});
    yine.kaydet(yol("y3.nest"));
    EXPECT_EQ(json_oku(oku(yol("y3.nest")))["parcalar"], Json::array({saklanan}));
    EXPECT_EQ(Is::ac(yol("y3.nest")).second, eksik);
}

// Every field of a part entry, a sheet, a stock entry and a copy walked
// with the values a hand-edited or damaged file holds: the open either
// opens (and what opened saves and opens again) or names its reason. A
// number the job takes as stored or converts opens whatever it is, as the
// nearest value the job can use, told among the job's notes.
TEST_F(ModelProjeTest, EveryStoredFieldWalkedWithHostileValues) {
    const char* degerler[] = {"2.5", "-1", "0", "1e10", "1e300", "NaN", "Infinity", "null", "true", "[]", "{}"};
    const std::set<std::string> sayi_degerleri = {"2.5", "-1", "0", "1e10", "1e300", "NaN", "Infinity"};
    struct Alan {
        const char* yer;  // "parca", "levha", "stok" or "kopya"
        std::string ad;   // key, or the copy value's position
        bool kural;       // a number the job takes as stored or converts: always opens
    };
    std::vector<Alan> alanlar;
    for (const char* k : {"sira", "adet", "oncelik", "liste_aci"}) alanlar.push_back({"parca", k, true});
    for (const char* k : {"ad", "donme", "ayna_izni", "ck", "ic_yasak", "grup", "duzenlendi", "elle_baslangic",
                          "elle_mikro", "elle_sogutma", "teknik", "kontur_sira", "ters", "kerf_yon"})
        alanlar.push_back({"parca", k, false});
    for (const char* k : {"stok", "adet", "artik_x"}) alanlar.push_back({"levha", k, true});
    for (const char* k : {"g", "y", "elle_sira", "artik_cizgiler", "iskelet", "duraklama", "etiketler", "ortak_gruplar",
                          "sira_gruplari", "teknik", "telafi", "rulo", "dizilen"})
        alanlar.push_back({"levha", k, false});
    for (const char* k : {"adet", "sinir"}) alanlar.push_back({"stok", k, true});
    for (const char* k : {"ad", "g", "y", "artik", "aktif", "marj", "sekil"}) alanlar.push_back({"stok", k, false});
    for (const char* k : {"0", "1", "2", "3", "4"}) alanlar.push_back({"kopya", k, false});
    for (const Alan& a : alanlar)
        for (const char* d : degerler) {
            const std::string yer = a.yer;
            const auto alan = [&](const char* burasi, const std::string& oteki) {
                return yer == burasi ? "\"" + a.ad + "\": " + d + ", " : oteki;
            };
            std::string kopya = "[0, 0.0, false, 10.0, 10.0]";
            if (yer == "kopya") {
                Json k = json_oku(kopya);
                k[std::stoul(a.ad)] = "@";
                kopya = json_yaz(k, {.ascii = false});
                kopya.replace(kopya.find("\"@\""), 3, d);
            }
            const std::string metin =
                R"({"stoklar": [{)" + alan("stok", "") + R"("ad": "S", "g": 3000, "y": 1500}], "parcalar": [{)" +
                alan("parca", R"("adet": 10, )") + R"("ad": "k", "geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]}}], )"
                R"("levhalar": [{)" + alan("levha", "") + R"("stok": 0, "g": 3000, "y": 1500, "parcalar": [)" + kopya + "]}]}";
            // A key given twice keeps the later: the walked value stands.
            SCOPED_TRACE(yer + "." + a.ad + " = " + d);
            yaz(yol("w.nest"), metin);
            try {
                auto [is, eksik] = Is::ac(yol("w.nest"));
                (void)proje_uyarilari(is);
                ASSERT_NO_THROW(is.kaydet(yol("w2.nest")));
                ASSERT_NO_THROW((void)Is::ac(yol("w2.nest")));
            } catch (const Hata& e) {
                EXPECT_FALSE(a.kural && sayi_degerleri.contains(d)) << e.what();
                EXPECT_FALSE(std::string(e.what()).empty());
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not the program's own error: " << e.what();
            }
        }

    // A sheet cut so often that its copies pass any count opens cut as often
    // as they stay countable.
    yaz(yol("c.nest"), R"({"parcalar": [{"ad": "k", "adet": 10, "geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]}}],
        "levhalar": [{"stok": 0, "g": 3000, "y": 1500, "adet": 1e300,
                      "parcalar": [[0, 0, false, 10, 10], [0, 0, false, 200, 10], [0, 0, false, 400, 10]]}]})");
    const Is is = Is::ac(yol("c.nest")).first;
    EXPECT_EQ(is.levhalar.at(0).adet, INT_MAX / 3);
    EXPECT_EQ(is.acilis_notlari, std::vector<std::string>{"Levha 1 adedi 1e+300 olarak kaydedilmiş; 715827882 olarak açıldı."});
}

TEST_F(ModelProjeTest, EntriesWithoutDrawingOrGeometryStayThroughSaves) {
    const std::string parcalar = R"([{"dosya": "/yok/b.dxf", "ad": "b", "adet": 4, "ck": {"ayar": null}, "ek": [1, 2.5]},
        {"ad": "k", "geo": {"dis": [[0, 0], [10, 0], [10, 10], [0, 10]]}}, {"oncelik": 1}])";
    yaz(yol("a.nest"), R"({"parcalar": )" + parcalar + R"(, "levhalar": [{"stok": 0, "g": 100, "y": 100,
        "parcalar": [[0, 0, false, 1, 1], [1, 0, false, 20, 20]]}]})");
    auto [is, eksik] = Is::ac(yol("a.nest"));
    EXPECT_EQ(eksik, (std::vector<std::string>{"/yok/b.dxf", "?"}));
    is.kaydet(yol("b.nest"));
    const Json stored = json_oku(parcalar), kayit = json_oku(oku(yol("b.nest")));
    EXPECT_EQ(kayit["parcalar"], Json::array({parca_sozluk(*is.parcalar[0]), stored[0], stored[2]}));
    EXPECT_EQ(kayit["levhalar"][0]["parcalar"], json_oku("[[0, 0, false, 20, 20]]"));
    EXPECT_EQ(Is::ac(yol("b.nest")).second, eksik);
}

// Where the engine laid each copy is saved with the sheet: a job reopened
// names the same copies as moved by hand as the job saved, after a part
// type listed before the laid ones was deleted too, and on a file whose
// first part could not be built. A file without the record (saved before
// it was kept) or with one that does not answer its copies opens without
// one, as before.
TEST_F(ModelProjeTest, LaidRecordSavesAndFollowsThePartList) {
    Is is;
    is.parca_ekle({kare("önce", 10), kare("a", 20), kare("b", 30)});
    Levha l(0, 1500, 3000, {Yerlesim{1, 0, false, 100, 100}, Yerlesim{2, 90, false, 200, 100},
                            Yerlesim{2, 0, false, 300, 100}});
    l.dizildi();
    l.parcalar[1].x += 3;                                      // moved by hand
    l.parcalar.push_back(Yerlesim{1, 0, false, 600, 100});     // added by hand
    is.levhalar = {l};
    const std::set<int> elle{1, 3};
    ASSERT_EQ(is.levhalar[0].elle_degisenler(), elle);
    // The type before the laid ones goes: the others close up, and the
    // record follows their numbers.
    is.parca_sil({0});
    ASSERT_EQ(is.levhalar[0].parcalar[0].tur, 0);
    EXPECT_EQ(is.levhalar[0].elle_degisenler(), elle);
    is.kaydet(yol("a.nest"));
    const Json kayit = json_oku(oku(yol("a.nest")));
    EXPECT_EQ(kayit["levhalar"][0]["dizilen"],
              json_oku("[[0, 0.0, false, 100.0, 100.0], [1, 90.0, false, 200.0, 100.0], "
                       "[1, 0.0, false, 300.0, 100.0], null]"));
    auto [acilan, eksik] = Is::ac(yol("a.nest"));
    ASSERT_EQ(acilan.levhalar.size(), 1u);
    EXPECT_EQ(acilan.levhalar[0].elle_degisenler(), elle);
    acilan.kaydet(yol("b.nest"));
    EXPECT_EQ(json_oku(oku(yol("b.nest")))["levhalar"], kayit["levhalar"]);

    // The first part's entry yields no part: its copy goes, the record
    // follows the copies kept and their parts' new numbers.
    const std::string parcalar =
        R"([{"dosya": "/yok/b.dxf", "ad": "yok"}, {"ad": "k", "geo": {"dis": [[0, 0], [10, 0], [10, 10], [0, 10]]}}])";
    const auto dosya = [&](const std::string& dizilen) {
        yaz(yol("c.nest"), R"({"parcalar": )" + parcalar + R"(, "levhalar": [{"stok": 0, "g": 100, "y": 100,
            "parcalar": [[0, 0, false, 1, 1], [1, 0, false, 20, 20], [1, 0, false, 50, 20]])" + dizilen + "}]}");
        return Is::ac(yol("c.nest")).first;
    };
    const Is eksikli = dosya(R"(, "dizilen": [[0, 0, false, 1, 1], [1, 0, false, 20, 20], [1, 0, false, 47, 20]])");
    ASSERT_EQ(eksikli.levhalar.at(0).parcalar.size(), 2u);
    EXPECT_EQ(eksikli.levhalar[0].elle_degisenler(), std::set<int>{1});
    // No record, or one that does not answer the copies one for one: none.
    for (const char* bozuk : {"", R"(, "dizilen": null)", R"(, "dizilen": [[1, 0, false, 20, 20]])",
                              R"(, "dizilen": [null, [1, 0, false, 20], null])",
                              R"(, "dizilen": [null, [1, 0, false, 20, "x"], null])",
                              R"(, "dizilen": [null, [1, 0, false, 20, NaN], null])", R"(, "dizilen": {"1": 2})"}) {
        SCOPED_TRACE(bozuk);
        const Is b = dosya(bozuk);
        ASSERT_EQ(b.levhalar.at(0).parcalar.size(), 2u);
        EXPECT_FALSE(b.levhalar[0].elle_degisenler());
    }
}

TEST_F(ModelProjeTest, SheetCompensationKeysBecomeNumbers) {
    yaz(yol("t.nest"), R"({"parcalar": [{"ad": "k", "geo": {"dis": [[0, 0], [1, 0], [1, 1]]}}],
      "levhalar": [{"stok": 0, "g": 1, "y": 1, "parcalar": [[0, 0, false, 0, 0]],
                    "telafi": {"4": {"kerf_dis": 0.2}, "7": 1}}]})");
    auto [is, eksik] = Is::ac(yol("t.nest"));
    const Levha& l = is.levhalar.at(0);
    EXPECT_EQ(l.telafi.at(4), Json({{"kerf_dis", 0.2}}));
    EXPECT_EQ(l.telafi.at(7), true);
}

// Keyed maps with many entries (a hostile or runaway file) open and save in
// linear time; filled key by key into an ordered object they took minutes.
// Order and values are as before: a key written twice ("7" and " +7" read
// as the same copy) keeps its first place and takes the later value.
TEST_F(ModelProjeTest, ManyKeysOpenAndSave) {
    constexpr int N = 20000;
    auto anahtarlar = [](const std::string& on, const std::string& deger) {
        std::string s;
        for (int i = 0; i < N; ++i) s += "\"" + on + std::to_string(i) + "\": " + deger + ", ";
        return s;
    };
    const std::string geo = R"("geo": {"dis": [[0, 0], [1, 0], [1, 1]]})";
    struct Durum {
        const char* ad;
        std::string metin;
        std::function<const Json&(const Json&)> bolum;  // the map in the written record
        std::size_t beklenen;
    };
    const Durum tablo[] = {
        {"ayarlar", R"({"parcalar": [], "ayarlar": {)" + anahtarlar("x", "1") + R"("x7": 2}})",
         [](const Json& d) -> const Json& { return d["ayarlar"]; }, IS_VARSAYILAN_AYARLAR().size() + N},
        {"malzeme", R"({"parcalar": [], "malzeme": {)" + anahtarlar("x", "1") + R"("x7": 2}})",
         [](const Json& d) -> const Json& { return d["malzeme"]; }, 3 + N},
        {"katman", R"({"parcalar": [], "katman_parametreleri": {)" + anahtarlar("x", "{\"a\": 1}") + R"("x7": {"a": 2}}})",
         [](const Json& d) -> const Json& { return d["katman_parametreleri"]; }, N},
        {"baslangic", R"({"parcalar": [{"ad": "k", "elle_baslangic": {)" + anahtarlar("", "[1, 1]") +
                          R"(" +7": [2, 2]}, )" + geo + "}]}",
         [](const Json& d) -> const Json& { return d["parcalar"][0]["elle_baslangic"]; }, N},
        {"kerf_yon", R"({"parcalar": [{"ad": "k", "kerf_yon": {)" + anahtarlar("", "\"dis\"") +
                         R"(" +7": "ic"}, )" + geo + "}]}",
         [](const Json& d) -> const Json& { return d["parcalar"][0]["kerf_yon"]; }, N},
        {"telafi", R"({"parcalar": [{"ad": "k", )" + geo +
                       R"(}], "levhalar": [{"stok": 0, "g": 1, "y": 1, "parcalar": [[0, 0, false, 0, 0]], "telafi": {)" +
                       anahtarlar("", "true") + R"(" +7": {"aktif": false}}}]})",
         [](const Json& d) -> const Json& { return d["levhalar"][0]["telafi"]; }, N},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.ad);
        yaz(yol("b.nest"), d.metin);
        auto [is, eksik] = Is::ac(yol("b.nest"));
        const Json kayit = is.belge();
        const Json& bolum = d.bolum(kayit);
        ASSERT_EQ(bolum.size(), d.beklenen);
        // The repeated key stays eighth among the file's keys, with the later value.
        const auto yedi = std::next(bolum.items().begin(), static_cast<std::ptrdiff_t>(d.beklenen - N + 7));
        EXPECT_TRUE(yedi.key() == "7" || yedi.key() == "x7") << yedi.key();
        EXPECT_NE(yedi.value(), std::next(yedi).value());
        is.kaydet(yol("c.nest"));
        EXPECT_EQ(Is::ac(yol("c.nest")).first.belge(), kayit);
    }
}

TEST_F(ModelProjeTest, DamagedOrForeignFilesGiveClearErrors) {
    const std::string parca = R"({"ad": "k", "geo": {"dis": [[0, 0], [1, 0], [1, 1]]}})";
    const std::pair<std::string, std::string> tablo[] = {
        {"bos", ""},
        {"metin", "bu bir proje değil"},
        {"yarim", R"({"surum": 2, "parcalar": [)"},
        {"liste", "[1, 2, 3]"},
        {"derin", R"({"ayarlar": )" + std::string(100000, '[')},
        {"utf8", std::string("{\"ad\": \"\xff\xfe\"}")},
        {"stoksuz_levha", R"({"levhalar": [{"g": 1, "y": 1, "parcalar": []}]})"},
        {"dort_degerli", R"({"parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": 1, "y": 1, "parcalar": [[0, 0, false, 0]]}]})"},
        {"dissiz_geo", R"({"parcalar": [{"ad": "k", "geo": {"delikler": []}}]})"},
        {"telafi_anahtari", R"({"parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": 1, "y": 1, "parcalar": [[0, 0, false, 0, 0]], "telafi": {"x": 1}}]})"},
        {"liste_aci", R"({"parcalar": [{"ad": "k", "liste_aci": "çok", "geo": {"dis": [[0, 0], [1, 0], [1, 1]]}}]})"},
        {"stok_adsiz", R"({"stoklar": [{"g": 1, "y": 1}]})"},
        {"grup_indekssiz", R"({"parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": 1, "y": 1, "parcalar": [[0, 0, false, 0, 0]], "ortak_gruplar": [{"w": 1}]}]})"},
        {"nokta", R"({"parcalar": [{"ad": "k", "geo": {"dis": [[0, 0, 0], [1, 0], [1, 1]]}}]})"},
        {"tur_metin", R"({"parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": 1, "y": 1, "parcalar": [["a", 0, false, 0, 0]]}]})"},
    };
    Is acik = dolu_is();
    const Json once = acik.belge();
    for (const auto& [ad, icerik] : tablo) {
        yaz(yol(ad + ".nest"), icerik);
        try {
            auto sonuc = Is::ac(yol(ad + ".nest"));
            ADD_FAILURE() << ad << " açıldı";
        } catch (const Hata& e) {
            EXPECT_FALSE(std::string(e.what()).empty()) << ad;
        }
    }
    // Paths that are no regular file, or none at all.
    fs::create_directories(klasor / "klasor.nest");
    ASSERT_EQ(mkfifo(yol("boru.nest").c_str(), 0600), 0);
    for (const char* ad : {"klasor.nest", "boru.nest", "yok.nest"})
        EXPECT_THROW(Is::ac(yol(ad)), DosyaHatasi) << ad;
    EXPECT_EQ(acik.belge(), once);  // the open job is untouched
}

// A file never opens short of what it holds without a word: a copy whose
// part number names no stored part entry, or a document without its part
// list, is refused naming the fault. An empty part list is an empty job.
TEST_F(ModelProjeTest, CopiesOfNoStoredPartAndFilesWithoutPartsAreRefused) {
    std::string parcalar;
    for (int i = 0; i < 9; ++i)
        parcalar += std::string(i ? ", " : "") + R"({"ad": "p", "geo": {"dis": [[0, 0], [1, 0], [1, 1]]}})";
    const std::pair<std::string, std::string> tablo[] = {
        {"-1", "(parça numarası -1, dosyada 9 parça var)"},
        {"9", "(parça numarası 9, dosyada 9 parça var)"},
        {"2147483647", "(parça numarası 2147483647, dosyada 9 parça var)"},
        {"2147483648", "(parça numarası 2147483648, dosyada 9 parça var)"},
        {"-9223372036854775808", "(parça numarası -9223372036854775808, dosyada 9 parça var)"},
        {"18446744073709551615", "(parça numarası 18446744073709551615, dosyada 9 parça var)"},
    };
    for (const auto& [tur, beklenen] : tablo) {
        SCOPED_TRACE(tur);
        yaz(yol("k.nest"), R"({"parcalar": [)" + parcalar + R"(], "levhalar": [{"stok": 0, "g": 100, "y": 100, "parcalar": [)" +
                               R"([0, 0, false, 0, 0], [1, 0, false, 0, 0], [)" + tur + R"(, 0, false, 0, 0]]}]})");
        try {
            (void)Is::ac(yol("k.nest"));
            ADD_FAILURE() << "opened";
        } catch (const Hata& e) {
            EXPECT_NE(std::string(e.what()).find("Levha 1 içindeki 3. yerleşim dosyada olmayan bir parçayı gösteriyor " +
                                                 beklenen), std::string::npos) << e.what();
        }
    }
    // A plate number past the range opens as the nearest one, named as written.
    for (const char* stok : {"2147483648", "2147483648.0"}) {
        yaz(yol("s.nest"), R"({"parcalar": [)" + parcalar + R"(], "levhalar": [{"stok": )" + stok +
                               R"(, "g": 100, "y": 100, "parcalar": [[0, 0, false, 0, 0]]}]})");
        const Is is = Is::ac(yol("s.nest")).first;
        EXPECT_EQ(is.levhalar.at(0).stok_no, INT_MAX);
        EXPECT_NE(std::find(is.acilis_notlari.begin(), is.acilis_notlari.end(),
                            "Levha 1 plaka numarası " + std::string(stok) + " olarak kaydedilmiş; 2147483647 olarak açıldı."),
                  is.acilis_notlari.end());
    }
    for (const char* icerik : {"{}", R"({"ad": "iş", "levhalar": []})", R"({"parcalar": null})"}) {
        yaz(yol("p.nest"), icerik);
        try {
            (void)Is::ac(yol("p.nest"));
            ADD_FAILURE() << icerik << " opened";
        } catch (const Hata& e) {
            EXPECT_NE(std::string(e.what()).find("\"parcalar\" yok"), std::string::npos) << e.what();
        }
    }
    yaz(yol("bos.nest"), R"({"parcalar": [], "levhalar": []})");
    auto [is, eksik] = Is::ac(yol("bos.nest"));
    EXPECT_TRUE(is.parcalar.empty());
    EXPECT_TRUE(eksik.empty());
}

TEST_F(ModelProjeTest, FailedSaveKeepsPathFlagAndOldFile) {
    Is is = dolu_is();
    is.kaydet(yol("a.nest"));
    const std::string eski = oku(yol("a.nest"));
    // A changed job saved over the same file, whose write fails half-way
    // (a file size limit, as a full disk): the old file keeps its bytes.
    is.ad = "DEGISTI";
    is.degisti = true;
    {
        struct sigaction yok {}, onceki {};
        yok.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &yok, &onceki);
        rlimit eski_sinir{};
        ::getrlimit(RLIMIT_FSIZE, &eski_sinir);
        rlimit sinir = eski_sinir;
        sinir.rlim_cur = 512;
        ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &sinir));
        EXPECT_THROW(is.kaydet(yol("a.nest")), DosyaHatasi);
        ::setrlimit(RLIMIT_FSIZE, &eski_sinir);
        ::sigaction(SIGXFSZ, &onceki, nullptr);
    }
    EXPECT_EQ(*is.dosya_yolu, yol("a.nest"));
    EXPECT_TRUE(is.degisti);
    EXPECT_EQ(oku(yol("a.nest")), eski);
    EXPECT_EQ(std::distance(fs::directory_iterator(klasor), fs::directory_iterator()), 1);
    // Saving elsewhere into a missing folder fails the same way.
    EXPECT_THROW(is.kaydet(yol("yok/klasor/b.nest")), DosyaHatasi);
    EXPECT_EQ(*is.dosya_yolu, yol("a.nest"));
    EXPECT_TRUE(is.degisti);
    // With the way clear the save goes through and differs from the old file.
    is.kaydet(yol("a.nest"));
    EXPECT_FALSE(is.degisti);
    EXPECT_NE(oku(yol("a.nest")), eski);
}

// Two copies of the program saving one job on a shared folder at once:
// each save writes a temporary of its own, so no save fails for the
// other's, and the file opens whole whenever it is read.
TEST_F(ModelProjeTest, TwoSavesOfOneFileAtOnce) {
    Is is = dolu_is();
    is.kaydet(yol("a.nest"));
    std::vector<pid_t> cocuklar;
    for (const char* ad : {"birinci", "ikinci"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int kod = 0;
            is.ad = ad;
            for (int i = 0; i < 30; ++i) {
                try {
                    is.kaydet(yol("a.nest"));
                    (void)Is::ac(yol("a.nest"));  // told it saved: the file opens
                } catch (...) {
                    kod = 1;
                }
            }
            ::_exit(kod);
        }
        cocuklar.push_back(pid);
    }
    int acilmadi = 0;
    for (int i = 0; i < 60; ++i) {
        try {
            (void)Is::ac(yol("a.nest"));
        } catch (const Hata&) {
            ++acilmadi;
        }
    }
    for (pid_t pid : cocuklar) {
        int durum = 0;
        ASSERT_EQ(::waitpid(pid, &durum, 0), pid);
        EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << "a save failed or left a file that does not open";
    }
    EXPECT_EQ(acilmadi, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(klasor), fs::directory_iterator()), 1);
}

// A save killed while writing leaves "<name>.nest.tmp"; opening the project
// or saving it again leaves none behind. A damaged project keeps it.
TEST_F(ModelProjeTest, CutShortSaveLeavesNoTemporaryFile) {
    Is is = dolu_is();
    is.kaydet(yol("a.nest"));
    const std::string gecici = yol("a.nest") + ".tmp";
    std::ofstream(gecici) << "{\"ad\": \"yar";
    (void)Is::ac(yol("a.nest"));
    EXPECT_FALSE(fs::exists(gecici));
    std::ofstream(gecici) << "{\"ad\": \"yar";
    is.kaydet(yol("a.nest"));
    EXPECT_FALSE(fs::exists(gecici));
    std::ofstream(yol("b.nest")) << "{bozuk";
    std::ofstream(yol("b.nest") + ".tmp") << "{\"ad\": \"yar";
    EXPECT_THROW(Is::ac(yol("b.nest")), Hata);
    EXPECT_TRUE(fs::exists(yol("b.nest") + ".tmp"));
}

TEST_F(ModelProjeTest, PartsFromGeometryAndStoredDrawingPaths) {
    auto p = geometriden_parca("g", "", {{0, 0}, {10, 0}, {10, 5}}, {{{1, 1}, {2, 1}, {2, 2}}});
    EXPECT_EQ(p->dosya, "");
    EXPECT_TRUE(p->varliklar.empty());
    EXPECT_EQ(p->ofset, (Nokta{0.0, 0.0}));
    EXPECT_TRUE(*p->cizgi_ile_yaz);
    EXPECT_EQ(*p->birim_carpani, 1.0);
    EXPECT_EQ(p->adet, 1);
    EXPECT_EQ(p->delme_sayisi, 2);
    EXPECT_TRUE(p->isaretleme->empty() && p->tabaka->empty());

    // A stored drawing path that names a pipe or a folder is never opened
    // for reading: the embedded geometry stands in and opening does not hang.
    ASSERT_EQ(mkfifo(yol("cizim.dxf").c_str(), 0600), 0);
    fs::create_directories(klasor / "klasor.dxf");
    DosyaOnbellek onbellek;
    for (const std::string& kaynak : std::vector<std::string>{yol("cizim.dxf"), yol("klasor.dxf")}) {
        Json pv = {{"dosya", kaynak}, {"ad", "p"}, {"geo", {{"dis", {{0, 0}, {3, 0}, {3, 3}}}}}};
        auto parca = parca_kur(pv, yol("proje.nest"), onbellek);
        ASSERT_TRUE(parca);
        EXPECT_DOUBLE_EQ(parca->alan, 4.5);
        EXPECT_EQ(parca->dosya, kaynak);
    }
    EXPECT_TRUE(onbellek.empty());  // failed readings are not cached
    EXPECT_EQ(parca_kur(Json{{"dosya", "/yok.dxf"}}, yol("proje.nest"), onbellek), nullptr);
}

// Whole-number coordinates of an opened file are written back as whole
// numbers, so opening and saving an unchanged job keeps its bytes; computed
// coordinates keep the ".0" of reals.
// The save writes a part's points straight into the text: byte for byte
// the document's own form, for outlines long enough to be written in runs
// side by side, with every rounding case of the five decimals (halves,
// -0, values past a turn of the run), holes, open, marking and film lines.
TEST_F(ModelProjeTest, LongOutlinesSaveAsTheDocumentWrites) {
    Nokta_listesi dis;
    const std::size_t n = 300'001;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(n);
        const double r = i % 2 ? 200.0 : 1000.000005;
        dis.push_back({1000 + r * std::cos(a), 1000 + r * std::sin(a) - 1e-6});
    }
    dis[7] = {-0.000004, 12.345675};
    std::vector<Nokta_listesi> delikler = {{{995, 995}, {995, 1005}, {1005.000015, 1005}, {1005, 995}}};
    auto p = geometriden_parca("uzun", "", dis, delikler, {{{1, 1}, {2, 2.000005}}}, {{{3, 3}, {4, 4}}},
                               {{{5, 5}, {6, 6}}});
    Is is = dolu_is();
    is.parca_ekle({p});
    is.kaydet(yol("u.nest"));
    EXPECT_EQ(oku(yol("u.nest")), json_yaz(is.belge(), {.ascii = false}));
    // Opened and saved again: the same bytes.
    Is uzun;
    uzun.ad = "uzun";
    uzun.parca_ekle({p});
    uzun.kaydet(yol("v.nest"));
    auto [acilan, eksik] = Is::ac(yol("v.nest"));
    acilan.kaydet(yol("w.nest"));
    EXPECT_EQ(oku(yol("w.nest")), oku(yol("v.nest")));
}

// A save never writes what the open refuses: one byte past the bound the
// save refuses with its reason and the user's file stays as it was, no
// temporary beside it and the job still pointing where it did; at the bound
// it writes a file the open takes. The bulk of a file in the parts' points
// (written as the points are) and in placed copies (the rest of the text).
TEST_F(ModelProjeTest, ASaveTheOpenWouldRefuseKeepsTheOldFile) {
    Is eski;
    eski.ad = "eski";
    eski.parca_ekle({kare("kare", 20)});
    eski.kaydet(yol("is.nest"));
    const std::string eski_metin = oku(yol("is.nest"));

    const auto noktali = [] {
        Is is;
        is.ad = "noktali";
        Nokta_listesi dis;
        for (int i = 0; i < 4000; ++i) {
            const double a = 2 * std::numbers::pi * i / 4000;
            dis.push_back({500 + 400 * std::cos(a), 500 + 400 * std::sin(a)});
        }
        is.parca_ekle({geometriden_parca("daire", "", dis, {}), kare("kare", 20)});
        return is;
    };
    const auto kopyali = [] {
        Is is;
        is.ad = "kopyali";
        is.parca_ekle({kare("kare", 20)});
        std::vector<Yerlesim> y;
        for (int i = 0; i < 3000; ++i) y.push_back(Yerlesim{0, 0.0, false, 25.0 * (i % 100), 25.0 * (i / 100)});
        is.levhalar.push_back(Levha(0, 3000, 1500, y));
        return is;
    };
    for (const auto& [ad, yap] : {std::pair<const char*, std::function<Is()>>{"noktali", noktali}, {"kopyali", kopyali}}) {
        SCOPED_TRACE(ad);
        Is is = yap();
        is.kaydet(yol("olcu.nest"));
        const std::size_t boyut = fs::file_size(yol("olcu.nest"));
        ASSERT_GT(boyut, 2 * eski_metin.size());

        {
            const test::KucukProjeSiniri sinir(boyut - 1);
            is.dosya_yolu = yol("is.nest");
            is.degisti = true;
            try {
                is.kaydet(yol("is.nest"));
                ADD_FAILURE() << "saved a file of " << boyut << " bytes past the bound";
            } catch (const DegerHatasi& h) {
                EXPECT_NE(std::string(h.what()).find(std::to_string(boyut - 1) + " bayttan büyük"), std::string::npos)
                    << h.what();
                EXPECT_NE(std::string(h.what()).find("proje kaydedilmedi"), std::string::npos) << h.what();
            }
            EXPECT_EQ(oku(yol("is.nest")), eski_metin);
            EXPECT_TRUE(is.degisti);
            EXPECT_EQ(std::distance(fs::directory_iterator(klasor), fs::directory_iterator{}), 2);
            // The open judges by the same number.
            EXPECT_THROW(Is::ac(yol("olcu.nest")), DosyaHatasi);
            EXPECT_EQ(Is::ac(yol("is.nest")).first.ad, "eski");
        }
        {
            const test::KucukProjeSiniri sinir(boyut);
            is.kaydet(yol("sinirda.nest"));
            EXPECT_EQ(fs::file_size(yol("sinirda.nest")), boyut);
            EXPECT_EQ(Is::ac(yol("sinirda.nest")).first.ad, ad);
        }
        fs::remove(yol("olcu.nest"));
        fs::remove(yol("sinirda.nest"));
    }
}

// The open reads a part's lists of points straight from the text: each
// file opens to the part, or the refusal, that the part built from the
// generic reading of the same text gives, point for point to the last bit
// (outline, holes, open, marking and layer lines), and saves to the same
// bytes. Long outlines with a fault deep inside, bad numbers, NaN, ranges
// no double holds, whole numbers, wrong nesting, non-numbers, cut files.
TEST_F(ModelProjeTest, PointListsOpenAsTheGenericReadingBuildsThem) {
    // Stars about (1000, 1000): the outline from r 200 to 1000, a hole
    // from r 2 to 10.
    const auto yildiz = [](double ic, double dis_) {
        std::string s = "[";
        const std::size_t n = 70'000;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * static_cast<double>(i) / static_cast<double>(n);
            const double r = i % 2 ? ic : dis_;
            if (i) s += ", ";
            s += json_yaz(Json::array({yuvarla_ondalik(1000 + r * std::cos(a), 5), yuvarla_ondalik(1000 + r * std::sin(a), 5)}));
        }
        return s;
    };
    const std::string uzun = yildiz(200, 1000), uzun_delik = yildiz(2, 10);
    const std::string kare_ = "[[995.0, 995.0], [995.0, 1005.0], [1005.0, 1005.0], [1005.0, 995.0]]";
    const auto bozuk = [&](const std::string& ne, const std::string& yerine) {
        std::string s = uzun + "]";
        const std::size_t yer = s.find(ne, s.size() - s.size() / 32);  // past the first 65,536 points
        return s.replace(yer, ne.size(), yerine);
    };
    struct Durum {
        std::string dis, delikler;
    };
    const Durum durumlar[] = {
        {uzun + "]", "[" + kare_ + "]"},
        {uzun + "]", "[" + uzun_delik + "]]"},
        {"[[0, 0], [40.0, 0], [40.0, 20.5], [0, 20]]", "[[[5, 5], [6.0, 6], [6.0, 5.0]]]"},
        {bozuk("], [", "], [1e400, 1000.0], ["), "[]"},
        {bozuk("], [", "], [NaN, 1000.0], ["), "[]"},
        {bozuk("], [", "], [-Infinity, 1000.0], ["), "[]"},
        {bozuk("], [", "], [\"1000.0\", 1000.0], ["), "[]"},
        {bozuk("], [", "], [1.0, 2.0, 5.0], ["), "[]"},
        {bozuk("], [", "]], [["), "[]"},
        {bozuk("], [", "], 5.0, ["), "[]"},
        {bozuk("], [", "], null, ["), "[]"},
        {bozuk("], [", "], [1000..5, 1000.0], ["), "[]"},
        {uzun + "]", "[" + uzun_delik + ", [1.0e-99999, 1000.0]]]"},
        {uzun + "]", "[[[995.0, 995.0], [995.0, 1005.0], [1005.0, \"x\"]]]"},
        {"[]", "[]"},
        {"5.0", "[]"},
        {"[[0.0, 0.0], [1e300, 0.0], [1e300, 1e300]]", "[]"},
        {uzun, "[]"},
    };
    const std::string acik = R"("acik": [[[1.0, 1.0], [2.0, 2.5]]], "isaret": [[[3.0, 3.0], [4.0, 4.0]]], )"
                             R"("tabaka": [[[5.0, 5.0], [6, 6.0]]])";
    for (std::size_t d = 0; d < std::size(durumlar); ++d) {
        const std::string metin = R"({"surum": 2, "parcalar": [{"ad": "k", "adet": 2, "geo": {"dis": )" +
                                  durumlar[d].dis + ", \"delikler\": " + durumlar[d].delikler + ", " + acik + "}}]}";
        std::vector<std::string> dosyalar{metin};
        if (d < 2) dosyalar.push_back(metin.substr(0, metin.size() / 2));
        for (const std::string& dosya : dosyalar) {
            const std::string ne = "case " + std::to_string(d) + (dosya.size() < metin.size() ? " (cut)" : "");
            yaz(yol("a.nest"), dosya);
            std::shared_ptr<Parca> acilan, genel;
            std::string acilis_hatasi, genel_hatasi;
            try {
                auto [is, eksik] = Is::ac(yol("a.nest"));
                acilan = is.parcalar.at(0);
            } catch (const Hata& e) {
                acilis_hatasi = e.what();
            }
            try {
                DosyaOnbellek onbellek;
                genel = parca_kur(json_oku(dosya).at("parcalar").at(0), yol("a.nest"), onbellek);
            } catch (const Hata& e) {
                genel_hatasi = e.what();
            }
            ASSERT_EQ(genel_hatasi, acilis_hatasi) << ne;
            if (!genel) continue;
            ASSERT_TRUE(acilan) << ne;
            const auto ayni = [&](const Nokta_listesi& a, const Nokta_listesi& b) {
                return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Nokta& p, const Nokta& q) {
                           return std::bit_cast<std::uint64_t>(p.x) == std::bit_cast<std::uint64_t>(q.x) &&
                                  std::bit_cast<std::uint64_t>(p.y) == std::bit_cast<std::uint64_t>(q.y);
                       });
            };
            const auto hepsi_ayni = [&](const std::vector<Nokta_listesi>& a, const std::vector<Nokta_listesi>& b) {
                return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), ayni);
            };
            EXPECT_TRUE(ayni(genel->dis, acilan->dis)) << ne;
            EXPECT_TRUE(hepsi_ayni(genel->delikler, acilan->delikler)) << ne;
            EXPECT_TRUE(hepsi_ayni(genel->acik_cizgiler, acilan->acik_cizgiler)) << ne;
            EXPECT_TRUE(hepsi_ayni(genel->isaretleme.value(), acilan->isaretleme.value())) << ne;
            EXPECT_TRUE(hepsi_ayni(genel->tabaka.value(), acilan->tabaka.value())) << ne;
            EXPECT_EQ(genel->alan, acilan->alan) << ne;
            Is a, b;
            a.parca_ekle({genel});
            b.parca_ekle({acilan});
            a.kaydet(yol("g.nest"));
            b.kaydet(yol("h.nest"));
            EXPECT_EQ(oku(yol("g.nest")), oku(yol("h.nest"))) << ne;
        }
    }
}

TEST_F(ModelProjeTest, WholeNumberCoordinatesStayWhole) {
    yaz(yol("t.nest"), R"({"parcalar": [{"ad": "k", "geo": {"dis": [[0, 0], [40, 0], [40, 20.5], [0, 20]],
                           "delikler": [[[5, 5], [6, 6], [6.0, 5]]]}}]})");
    auto [is, eksik] = Is::ac(yol("t.nest"));
    ASSERT_EQ(is.parcalar.size(), 1u);
    is.kaydet(yol("u.nest"));
    const std::string u = oku(yol("u.nest"));
    EXPECT_NE(u.find(R"("dis": [[0, 0], [40, 0], [40, 20.5], [0, 20]])"), std::string::npos) << u;
    EXPECT_NE(u.find(R"("delikler": [[[5, 5], [6, 6], [6.0, 5]]])"), std::string::npos) << u;
    auto [is2, eksik2] = Is::ac(yol("u.nest"));
    is2.kaydet(yol("v.nest"));
    EXPECT_EQ(oku(yol("v.nest")), u);
    // A coordinate that changed is written as the real it now is.
    is.parcalar[0]->dis[1].x = 41;
    is.kaydet(yol("w.nest"));
    EXPECT_NE(oku(yol("w.nest")).find(R"("dis": [[0, 0], [41.0, 0], [40, 20.5], [0, 20]])"), std::string::npos);
    // A part made in the program writes reals.
    Is yeni;
    yeni.parca_ekle({kare("k", 40)});
    yeni.kaydet(yol("x.nest"));
    EXPECT_NE(oku(yol("x.nest")).find("[[0.0, 0.0], [40.0, 0.0], [40.0, 40.0], [0.0, 40.0]]"), std::string::npos);
}

// NaN and Infinity are read from a file (the writer writes them), but no
// size, place, gap, thickness or count may hold one: opening refuses the
// file naming the field. A key the program does not read keeps its value.
TEST_F(ModelProjeTest, NonFiniteValuesRefusedByName) {
    const std::string parca = R"({"ad": "k", "geo": {"dis": [[0, 0], [1, 0], [1, 1]]}})";
    const std::string levha = R"("levhalar": [{"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0, false, 1, 1]]}])";
    const std::pair<std::string, std::string> tablo[] = {
        // The sizes the engine measures with: refused when it cannot use them.
        {R"({"ayarlar": {"parca_araligi": Infinity}})", "Ayarlardaki parça aralığı olanaksız (Infinity mm)."},
        {R"({"ayarlar": {"kenar_payi": -Infinity}})", "Ayarlardaki kenar payı olanaksız (-Infinity mm)."},
        {R"({"ayarlar": {"yuva": {"rulo_genislik": NaN}}})", "Ayarlardaki rulo ölçüsü olanaksız (NaN mm)."},
        {R"({"stoklar": [{"ad": "S", "g": Infinity, "y": 100}]})", "Stok genişliği"},
        {R"({"parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": -Infinity, "y": 1, "parcalar": []}]})",
         "Levha genişliği"},
        {R"({"parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0, false, NaN, 1]]}]})",
         "Yerleşim x"},
        // Values no sheet can mean: a copy past any sheet, an outline of no area.
        {R"({"parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0, false, 1e308, 1]]}]})",
         "Levha 1 içindeki 1. yerleşimin konumu olanaksız"},
        {R"({"parcalar": [{"ad": "iki", "geo": {"dis": [[0, 0], [100, 0]]}}], )" + levha + "}",
         "\"iki\" parçasının dış konturunun alanı yok (2 nokta)"},
    };
    for (const auto& [icerik, alan] : tablo) {
        SCOPED_TRACE(icerik);
        yaz(yol("n.nest"), icerik);
        try {
            (void)Is::ac(yol("n.nest"));
            ADD_FAILURE() << "opened";
        } catch (const Hata& e) {
            EXPECT_NE(std::string(e.what()).find(alan), std::string::npos) << e.what();
        }
    }
    yaz(yol("s.nest"), R"({"ayarlar": {"benim_ayarim": Infinity}, "malzeme": {"ad": "DKP", "not": NaN}, )"
                       R"("parcalar": [)" + parca + "], " + levha + "}");
    auto [is, eksik] = Is::ac(yol("s.nest"));
    EXPECT_TRUE(std::isinf(is.ayarlar["benim_ayarim"].get<double>()));
}

// Settings, the thickness and the sheets' lines that a hand-edited file
// holds past what the job can use open as the nearest value it can (NaN as
// the default, a line with a point of no place left out), each named among
// the points to note; what opened saves and opens again the same.
TEST_F(ModelProjeTest, SettingsThicknessAndLinesOpenAsTheNearestUsable) {
    const std::string kare = R"({"ad": "k", "adet": 10, "geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]}})";
    struct Satir {
        std::string ust;    // top-level keys
        std::string levha;  // extra keys of the sheet
        std::function<void(const Is&)> bak;
        std::vector<std::string> notlar;
    };
    const auto ayar = [](const char* k, Json beklenen) {
        return [k, beklenen](const Is& is) { EXPECT_EQ(is.ayarlar.at(k), beklenen) << k; };
    };
    const auto yuva = [](const char* k, Json beklenen) {
        return [k, beklenen](const Is& is) { EXPECT_EQ(is.ayarlar.at("yuva").at(k), beklenen) << k; };
    };
    const auto kalinlik = [](double beklenen) {
        return [beklenen](const Is& is) { EXPECT_EQ(is.malzeme.at("kalinlik").get<double>(), beklenen); };
    };
    const Satir tablo[] = {
        {R"("ayarlar": {"kerf": NaN}, )", "", ayar("kerf", 0.2), {"Ayar \"kerf\" NaN olarak kaydedilmiş; 0.2 olarak açıldı."}},
        // An infinity has no nearest finite value the engine and the plan
        // could use (millions of millimetres, a sign the setting cannot
        // take): it opens as the default, as NaN does.
        {R"("ayarlar": {"kerf_dis": Infinity}, )", "", ayar("kerf_dis", 0.1),
         {"Ayar \"Dış kontur telafisi (mm)\" Infinity olarak kaydedilmiş; 0.1 olarak açıldı."}},
        {R"("ayarlar": {"kerf_ic": Infinity, "kerf": -Infinity}, )", "",
         [](const Is& is) {
             EXPECT_EQ(is.ayarlar.at("kerf_ic"), 0.1);
             EXPECT_EQ(is.ayarlar.at("kerf"), 0.2);
         },
         {"Ayar \"İç kontur (delik) telafisi (mm)\" Infinity olarak kaydedilmiş; 0.1 olarak açıldı.",
          "Ayar \"kerf\" -Infinity olarak kaydedilmiş; 0.2 olarak açıldı."}},
        {R"("ayarlar": {"giris_uzunluk": -Infinity}, )", "", ayar("giris_uzunluk", 3.0),
         {"Ayar \"Giriş uzunluğu / yarıçap (mm)\" -Infinity olarak kaydedilmiş; 3.0 olarak açıldı."}},
        {R"("ayarlar": {"mikro_adet": -Infinity}, )", "", ayar("mikro_adet", 2),
         {"Ayar \"Adet (sabit adet kuralında)\" -Infinity olarak kaydedilmiş; 2 olarak açıldı."}},
        {R"("ayarlar": {"mikro_adet": NaN}, )", "", ayar("mikro_adet", 2),
         {"Ayar \"Adet (sabit adet kuralında)\" NaN olarak kaydedilmiş; 2 olarak açıldı."}},
        {R"("ayarlar": {"sure": Infinity}, )", "", ayar("sure", 6.0),
         {"Ayar \"Arama süresi (sn) — uzadıkça sonuç iyileşir\" Infinity olarak kaydedilmiş; 6.0 olarak açıldı."}},
        // A label that says which setting it is only under its heading is
        // named after the heading.
        {R"("ayarlar": {"kapama": NaN, "iskelet_aralik": Infinity}, )", "", ayar("kapama", 0.0),
         {"Ayar \"Çerçeve Kesme — İskeleti Böl: Aralık (mm)\" Infinity olarak kaydedilmiş; 300.0 olarak açıldı.",
          "Ayar \"Kapama: Mesafe (mm)\" NaN olarak kaydedilmiş; 0.0 olarak açıldı."}},
        {R"("ayarlar": {"yuva": {"sure_dk": NaN, "kullanim": Infinity, "coedge_min": NaN, "coedge_max": -Infinity}}, )",
         "", yuva("sure_dk", 5.0),
         {"Ayar \"En fazla co-edge adedi\" -Infinity olarak kaydedilmiş; 2 olarak açıldı.",
          "Ayar \"En az co-edge uzunluğu\" NaN olarak kaydedilmiş; 10.0 olarak açıldı.",
          "Ayar \"Strateji\" Infinity olarak kaydedilmiş; 100 olarak açıldı.",
          "Ayar \"Yuva süresi\" NaN olarak kaydedilmiş; 5.0 olarak açıldı."}},
        // Finite values of the keys the engine does not measure with, and
        // keys the defaults lack, keep what the file holds.
        {R"("ayarlar": {"benim_ayarim": Infinity, "kerf": 1e300}, )", "", ayar("kerf", 1e300), {}},
        {R"("malzeme": {"ad": "DKP", "kalinlik": NaN}, )", "", kalinlik(2.0),
         {"Malzeme kalınlığı NaN olarak kaydedilmiş; 2.0 olarak açıldı."}},
        {R"("malzeme": {"ad": "DKP", "kalinlik": 1e10}, )", "", kalinlik(2.5e6),
         {"Malzeme kalınlığı 10000000000.0 olarak kaydedilmiş; 2500000.0 olarak açıldı."}},
        {R"("malzeme": {"ad": "DKP", "kalinlik": Infinity}, )", "", kalinlik(2.5e6),
         {"Malzeme kalınlığı Infinity olarak kaydedilmiş; 2500000.0 olarak açıldı."}},
        {R"("malzeme": {"ad": "DKP", "kalinlik": -Infinity}, )", "", kalinlik(0.0),
         {"Malzeme kalınlığı 0.0 mm: kesim değerleri için malzeme ayarında kalınlığı girin.",
          "Malzeme kalınlığı -Infinity olarak kaydedilmiş; 0.0 olarak açıldı."}},
        {"", R"("iskelet": [[0, 0, 100, 100], [NaN, 0, 10, 10]], "artik_cizgiler": [[700, Infinity, 700, 0]], )",
         [](const Is& is) {
             EXPECT_EQ(is.levhalar.at(0).iskelet, (std::vector<Kesim_cizgisi>{{0, 0, 100, 100}}));
             EXPECT_TRUE(is.levhalar.at(0).artik_cizgiler.empty());
         },
         {"Levha 1 içindeki 2. iskelet çizgisi [NaN, 0, 10, 10] olarak kaydedilmiş; bu çizgi olmadan açıldı.",
          "Levha 1 içindeki 1. artık çizgisi [700, Infinity, 700, 0] olarak kaydedilmiş; bu çizgi olmadan açıldı."}},
    };
    for (const Satir& r : tablo) {
        SCOPED_TRACE(r.ust + r.levha);
        yaz(yol("t.nest"), "{" + r.ust + R"("parcalar": [)" + kare +
                               R"(], "levhalar": [{"stok": 0, "g": 3000, "y": 1500, )" + r.levha +
                               R"("parcalar": [[0, 0, false, 10, 10]]}]})");
        auto [is, eksik] = Is::ac(yol("t.nest"));
        EXPECT_TRUE(eksik.empty());
        r.bak(is);
        std::vector<std::string> notlar = proje_uyarilari(is), beklenen = r.notlar;
        std::sort(notlar.begin(), notlar.end());
        std::sort(beklenen.begin(), beklenen.end());
        EXPECT_EQ(notlar, beklenen);
        ASSERT_NO_THROW(is.kaydet(yol("t2.nest")));
        auto [yine, eksik2] = Is::ac(yol("t2.nest"));
        r.bak(yine);
        EXPECT_EQ(yine.belge(), is.belge());
    }
}

// A job of one part "k" (100 × 50) with two copies on one 3000 × 1500 sheet.
Is& sacli(Is& is) {
    is.parca_ekle({geometriden_parca("k", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {})});
    is.levhalar.push_back(Levha(0, 3000, 1500, {Yerlesim{0, 0.0, false, 10, 10}, Yerlesim{0, 0.0, false, 200, 10}}));
    return is;
}

// Values the engine or the machine cannot use are refused with their
// reason when the project is read: copies against their sheet, holes
// against their outline, settings, stock and quantities against what a
// run can take; and a save never writes an outline the open refuses.
// The plate-size refusal names the coil plate as the language shows it
// ("Coil 1250" with English chosen); the stored name stays in the file.
TEST_F(ModelProjeTest, OlanaksizRuloPlakasiGosterilenDildeAdlanir) {
    yaz(yol("rulo.nest"), R"({"stoklar": [{"ad": "Rulo 1250", "g": 0, "y": 1250}], "parcalar": [], "levhalar": []})");
    t_kur([](std::string_view m) -> std::string { return m == "Rulo {0}" ? "Coil {0}" : std::string(m); });
    std::string hata;
    try {
        (void)Is::ac(yol("rulo.nest"));
    } catch (const Hata& e) {
        hata = e.what();
    }
    t_kur({});
    EXPECT_NE(hata.find("Plaka \"Coil 1250\" ölçüsü olanaksız (0.0 × 1250.0 mm)"), std::string::npos) << hata;
}

TEST_F(ModelProjeTest, ImpossibleCopiesHolesAndSettingsRefused) {
    const std::string kare = R"({"ad": "k", "geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]}})";
    auto is_metni = [&](const std::string& ust, const std::string& parca, const std::string& kopya) {
        return "{" + ust + R"("parcalar": [)" + parca + R"(], "levhalar": [{"stok": 0, "g": 3000, "y": 1500, "parcalar": [)" +
               kopya + "]}]}";
    };
    const std::string yer = "[0, 0, false, 10, 10]";
    auto delikli = [](const std::string& delik) {
        return R"({"ad": "d", "geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]], "delikler": [)" + delik + "]}}";
    };
    const std::pair<std::string, std::string> tablo[] = {
        {is_metni("", kare, "[0, 0, false, 1e9, 10]"),
         "Levha 1 içindeki 1. yerleşim levhasından hiçbir levhanın ulaşamayacağı kadar uzakta (x 1000000000.0, y 10; "
         "levha 3000.0 × 1500.0 mm)."},
        {is_metni("", kare, "[0, 0, false, 9e11, 10]"), "hiçbir levhanın ulaşamayacağı kadar uzakta"},
        {is_metni("", kare, "[0, 0, false, 10, -2600000]"), "hiçbir levhanın ulaşamayacağı kadar uzakta"},
        // A turn of 1e300 degrees says nothing of which way the copy points.
        {is_metni("", kare, "[0, 1e300, false, 10, 10]"), "Levha 1 içindeki 1. yerleşimin açısı olanaksız (1e+300°)."},
        {is_metni("", delikli("[[500, 500], [520, 500], [520, 520], [500, 520]]"), yer),
         "\"d\" parçasının bir deliği dış konturunun dışında"},
        // Judged by the outline, not its box: a hole in the empty corner of an L.
        {is_metni("", R"({"ad": "L", "geo": {"dis": [[0, 0], [200, 0], [200, 50], [50, 50], [50, 200], [0, 200]],
                                           "delikler": [[[120, 120], [160, 120], [160, 160], [120, 160]]]}})",
                  yer),
         "\"L\" parçasının bir deliği dış konturunun dışında"},
        {is_metni("", delikli("[[-10, -10], [200, -10], [200, 100], [-10, 100]]"), yer),
         "\"d\" parçasının delikleri dış konturundan büyük"},
        {is_metni("", R"({"ad": "u", "geo": {"dis": [[0, 0], [1e300, 0], [1e300, 50], [0, 50]]}})", yer),
         "\"u\" parçasının konturunda olanaksız bir koordinat var"},
        {is_metni("", R"({"ad": "ince", "geo": {"dis": [[0, 0], [1000, 0], [1000, 1e-06], [0, 1e-06]]}})", yer),
         "\"ince\" parçasının dış konturunun alanı yok"},
        {is_metni(R"("ayarlar": {"parca_araligi": 1e308}, )", kare, yer), "Ayarlardaki parça aralığı olanaksız (1e+308"},
        {is_metni(R"("ayarlar": {"parca_araligi": -2}, )", kare, yer), "parça aralığı olanaksız"},
        {is_metni(R"("ayarlar": {"kenar_payi": -1}, )", kare, yer), "kenar payı olanaksız"},
        {is_metni(R"("ayarlar": {"parca_araligi": "5"}, )", kare, yer), "Ayarlardaki parça aralığı sayı değil (\"5\")."},
        {is_metni(R"("ayarlar": {"yuva": {"rulo_boy": -3e6}}, )", kare, yer), "Ayarlardaki rulo ölçüsü olanaksız (-3000000.0 mm)."},
        {is_metni(R"("ayarlar": {"yuva": {"rulo_boy": "3000"}}, )", kare, yer), "Ayarlardaki rulo ölçüsü sayı değil (\"3000\")."},
        {is_metni(R"("malzeme": {"ad": "DKP", "kalinlik": "2"}, )", kare, yer), "Malzeme kalınlığı sayı değil (\"2\")."},
        {is_metni(R"("surum": 3, )", kare, yer),
         "Proje programın daha yeni bir sürümüyle kaydedilmiş (dosya sürümü 3; bu sürüm 2 sürümüne kadar açar)."},
        {is_metni(R"("surum": "iki", )", kare, yer), "Proje dosyasının sürümü olanaksız (\"iki\")."},
        {is_metni(R"("stoklar": [{"ad": "S", "g": 0, "y": 0}], )", kare, yer), "Plaka \"S\" ölçüsü olanaksız (0.0 × 0.0 mm)."},
        // the open refuses what the save refuses: a job that opened saves again
        {is_metni(R"("stoklar": [{"ad": "S", "g": 25003000, "y": 1500}], )", kare, yer), "Plaka \"S\" ölçüsü olanaksız"},
        {is_metni(R"("stoklar": [{"ad": "S", "g": 3000, "y": 1500, "marj": 2500001}], )", kare, yer), "Plaka \"S\" ölçüsü olanaksız"},
        {R"({"parcalar": [)" + kare + R"(], "levhalar": [{"stok": 0, "g": 0, "y": 0, "parcalar": []}]})",
         "Levha 1 ölçüsü olanaksız"},
    };
    for (const auto& [icerik, neden] : tablo) {
        SCOPED_TRACE(icerik);
        yaz(yol("n.nest"), icerik);
        try {
            (void)Is::ac(yol("n.nest"));
            ADD_FAILURE() << "opened";
        } catch (const Hata& e) {
            EXPECT_NE(std::string(e.what()).find(neden), std::string::npos) << e.what();
        }
    }
    // What stays open: a copy over the edge (the export asks about it), a
    // copy wholly off its sheet and a thickness of 0 or less (states the
    // window reaches: reported), a hole across the outline, a 3,000,000 mm
    // part (the engine sets it aside).
    for (const std::string& icerik :
         {is_metni("", kare, "[0, 0, false, 2950, 10]"), is_metni("", kare, "[0, 0, false, -150, 10]"),
          is_metni("", kare, "[0, 90, false, 3050, 10]"),
          is_metni(R"("malzeme": {"ad": "DKP", "kalinlik": -1.0}, )", kare, yer),
          is_metni(R"("malzeme": {"ad": "DKP", "kalinlik": 0}, )", kare, yer),
          is_metni("", delikli("[[90, 10], [120, 10], [120, 20], [90, 20]]"), yer),
          is_metni("", R"({"ad": "cubuk", "geo": {"dis": [[0, 0], [3000000, 0], [3000000, 10], [0, 10]]}})", yer)}) {
        SCOPED_TRACE(icerik);
        yaz(yol("a.nest"), icerik);
        EXPECT_NO_THROW((void)Is::ac(yol("a.nest")));
    }
    // A save never writes what the open refuses: the reason is told and
    // the old file stays.
    yaz(yol("eski.nest"), "eski");
    const std::pair<std::function<void(Is&)>, std::string> kayit[] = {
        {[](Is& is) { is.parca_ekle({geometriden_parca("ince", "", {{0, 0}, {1000, 0}, {1000, 0.000001}, {0, 0.000001}}, {})}); },
         "\"ince\" parçasının dış konturu kayıtta alansız kalıyor (çok ince); proje kaydedilmedi."},
        {[](Is& is) { is.ayarlar["parca_araligi"] = 1e308; }, "Ayarlardaki parça aralığı olanaksız (1e+308 mm); proje kaydedilmedi."},
        {[](Is& is) { is.malzeme["kalinlik"] = "2"; }, "Malzeme kalınlığı sayı değil (\"2\"); proje kaydedilmedi."},
        {[](Is& is) {
             is.parca_ekle({geometriden_parca("k", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {})});
             is.levhalar.push_back(Levha(0, 3000, 1500, {Yerlesim{0, 0.0, false, 1e9, 10}}));
         },
         "Levha 1 içindeki 1. yerleşim levhasından hiçbir levhanın ulaşamayacağı kadar uzakta (x 1000000000.0, y 10.0; "
         "levha 3000.0 × 1500.0 mm); proje kaydedilmedi."},
        // Values the reader takes no NaN or Infinity for: the save names
        // the copy, the cut or the setting instead of writing a file that
        // never opens again.
        {[](Is& is) { sacli(is).levhalar[0].parcalar[1].x = std::nan(""); },
         "Levha 1 içindeki 2. yerleşimin konumu olanaksız (x NaN, y 10.0); proje kaydedilmedi."},
        {[](Is& is) { sacli(is).levhalar[0].parcalar[0].y = -std::numeric_limits<double>::infinity(); },
         "Levha 1 içindeki 1. yerleşimin konumu olanaksız (x 10.0, y -Infinity); proje kaydedilmedi."},
        {[](Is& is) { sacli(is).levhalar[0].artik_x = std::nan(""); },
         "Levha 1 artık kesiminin konumu olanaksız (x NaN); proje kaydedilmedi."},
        {[](Is& is) { sacli(is).levhalar[0].artik_cizgiler = {{700, 0, 700, 1500}, {std::nan(""), 0, 700, 1500}}; },
         "Levha 1 içindeki 2. artık çizgisi olanaksız ([NaN, 0.0, 700.0, 1500.0]); proje kaydedilmedi."},
        {[](Is& is) { sacli(is).levhalar[0].iskelet = {{0, std::numeric_limits<double>::infinity(), 10, 10}}; },
         "Levha 1 içindeki 1. iskelet çizgisi olanaksız ([0.0, Infinity, 10.0, 10.0]); proje kaydedilmedi."},
        {[](Is& is) { sacli(is).parcalar[0]->liste_aci = std::nan(""); },
         "\"k\" parçasının liste açısı olanaksız (NaN°); proje kaydedilmedi."},
        {[](Is& is) { sacli(is).levhalar[0].parcalar[1].tur = 1; },
         "Levha 1 içindeki 2. yerleşim işte olmayan bir parçayı gösteriyor (parça numarası 1, işte 1 parça var); "
         "proje kaydedilmedi."},
        {[](Is& is) { is.ayarlar["sure"] = std::nan(""); },
         "Ayarlar içinde \"sure\" sonlu bir sayı değil: NaN; proje kaydedilmedi."},
        {[](Is& is) { is.malzeme["kalinlik"] = -std::numeric_limits<double>::infinity(); },
         "Malzeme içinde \"kalinlik\" sonlu bir sayı değil: -Infinity; proje kaydedilmedi."},
    };
    for (const auto& [bozan, neden] : kayit) {
        SCOPED_TRACE(neden);
        Is is;
        bozan(is);
        try {
            is.kaydet(yol("eski.nest"));
            ADD_FAILURE() << "saved";
        } catch (const DegerHatasi& e) {
            EXPECT_EQ(std::string(e.what()), neden);
        }
        EXPECT_EQ(oku(yol("eski.nest")), "eski");
    }
}

// Opening re-reads a part's drawing with its stored check record.
TEST_F(ModelProjeTest, StoredDrawingsReadWithTheirRecords) {
    namespace fk = fikstur;
    const std::string cizim = yol("plaka.dxf");
    yaz(cizim, fk::dxf_metni({fk::dikdortgen(0, 0, 100, 50), fk::cizgi(10, 10, 30, 10)}));

    // An old record without "isaret": an undecided open line inside the
    // part is marked; a record that has the key leaves it undecided.
    DosyaOnbellek onbellek;
    auto eski = parca_kur(Json{{"dosya", cizim}, {"ck", {{"ayar", Json::object()}}}}, yol("p.nest"), onbellek);
    ASSERT_TRUE(eski);
    ASSERT_TRUE(eski->isaretleme);
    EXPECT_EQ(eski->isaretleme->size(), 1u);
    auto yeni = parca_kur(Json{{"dosya", cizim}, {"ck", {{"ayar", Json::object()}, {"isaret", Json::array()}}}},
                          yol("p.nest"), onbellek);
    ASSERT_TRUE(yeni);
    EXPECT_TRUE(!yeni->isaretleme || yeni->isaretleme->empty());
    EXPECT_EQ(onbellek.size(), 2u);

    // One reading per path and record, keys sorted at every depth.
    onbellek.clear();
    const Json a = Json::parse(R"({"ayar": {"b": {"x": 1, "y": 2}, "a": 1}})");
    const Json b = Json::parse(R"({"ayar": {"a": 1, "b": {"y": 2, "x": 1}}})");
    const Json c = Json::parse(R"({"ayar": {"a": 2, "b": {"y": 2, "x": 1}}})");
    for (const Json& ck : {a, b, a}) ASSERT_TRUE(parca_kur(Json{{"dosya", cizim}, {"ck", ck}}, yol("p.nest"), onbellek));
    EXPECT_EQ(onbellek.size(), 1u);
    ASSERT_TRUE(parca_kur(Json{{"dosya", cizim}, {"ck", c}}, yol("p.nest"), onbellek));
    EXPECT_EQ(onbellek.size(), 2u);

    // The stored outline must be the re-read one point by point as the file
    // rounds it (five decimals); any other (a notch of 1 mm² more, a corner
    // 0.0001 mm off) leaves the stored geometry standing.
    const Json dis = tam(parca_kur(Json{{"dosya", cizim}}, yol("p.nest"), onbellek)->dis);
    auto kaydir = [&](std::size_t i, double dx) {
        Json d = dis;
        d[i][0] = d[i][0].get<double>() + dx;
        return d;
    };
    Json centikli = dis;
    centikli.push_back({0, 2});
    centikli.push_back({-1, 1});
    for (const auto& [geo, yeniden] : {std::pair{dis, true}, std::pair{kaydir(1, 4e-6), true},
                                       std::pair{kaydir(1, 1e-4), false}, std::pair{centikli, false}}) {
        SCOPED_TRACE(json_yaz(geo));
        auto p = parca_kur(Json{{"dosya", cizim}, {"geo", {{"dis", geo}}}}, yol("p.nest"), onbellek);
        ASSERT_TRUE(p);
        EXPECT_EQ(!p->varliklar.empty(), yeniden);
    }
}

// A project part is found again in its drawing by its outline and holes,
// not by its place and area alone: a reading that orders parts of equal
// area otherwise still opens the part that was saved.
// The part must come from the drawing (not from the stored geometry,
// which would hide a matcher that never matches) and be the saved one:
// left- and right-hand brackets far out have the same area, holes and box.
TEST_F(ModelProjeTest, PartFoundByItsOutlineNotItsPlace) {
    using namespace fikstur;
    const double u = 1e5;
    yaz(yol("iki.dxf"), dxf_metni({dikdortgen(0, 0, 10, 30), dikdortgen(100, 0, 30, 10)}));
    yaz(yol("ayna.dxf"),
        dxf_metni({lw({{u, 0}, {u + 60, 0}, {u + 60, 20}, {u + 20, 20}, {u + 20, 60}, {u, 60}}, true),
                   lw({{u + 100, 0}, {u + 160, 0}, {u + 160, 60}, {u + 140, 60}, {u + 140, 20}, {u + 100, 20}}, true)}));
    for (const char* ad : {"iki.dxf", "ayna.dxf"}) {
        const auto okunan = dxf_oku_sirali(yol(ad));
        ASSERT_EQ(okunan.size(), 2u) << ad;
        // Each part saved at the other's place: a reading that orders the
        // parts otherwise still opens the part that was saved.
        Json parcalar = Json::array();
        for (std::size_t i = 0; i < 2; ++i)
            parcalar.push_back({{"dosya", yol(ad)}, {"sira", 1 - i}, {"ad", "p" + std::to_string(i)},
                                {"geo", {{"dis", tam(okunan[i]->dis)}}}});
        for (const Json& pl : {Json::array({parcalar[0]}), Json::array({parcalar[1]}), parcalar}) {
            SCOPED_TRACE(std::string(ad) + " " + json_yaz(pl));
            yaz(yol("p.nest"), json_yaz(Json{{"surum", 1}, {"parcalar", pl}, {"levhalar", Json::array()}}));
            auto [is, eksik] = Is::ac(yol("p.nest"));
            ASSERT_EQ(is.parcalar.size(), pl.size());
            for (std::size_t k = 0; k < pl.size(); ++k) {
                EXPECT_FALSE(is.parcalar[k]->_geo_kayit) << "the stored geometry stood in";
                EXPECT_FALSE(is.parcalar[k]->varliklar.empty());
                EXPECT_EQ(tam(is.parcalar[k]->dis), pl[k]["geo"]["dis"]);
            }
        }
    }
}

// States the window's own commands reach save, reopen the same and are
// reported: a plate made smaller after nesting (copies stay where they
// were), a plate deleted (its results go to the first plate, or keep a
// plate number no longer listed), a copy nudged beside its sheet, the
// material dialog's empty thickness (0) or a typed -2 of earlier versions,
// more copies than asked, the same layout twice, a margin filling its plate.
TEST_F(ModelProjeTest, WindowStatesSaveReopenAndAreReported) {
    auto temel = [] {
        Is is;
        is.ad = "d";
        is.malzeme = Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "oksijen"}};
        is.stoklar = {Stok("Plaka 1", 3000, 1500), Stok("Plaka 2", 2500, 1250)};
        auto p = geometriden_parca("k", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {});
        p->adet = 4;
        is.parca_ekle({p});
        is.levhalar.push_back(Levha(0, 3000, 1500, {Yerlesim{0, 0.0, false, 10, 10}, Yerlesim{0, 0.0, false, 2500, 1300},
                                                   Yerlesim{0, 90.0, false, 2900, 1200}}));
        return is;
    };
    struct Durum {
        const char* ad;
        std::function<void(Is&)> yap;
        std::vector<std::string> uyarilar;
    };
    const Durum durumlar[] = {
        {"olduğu gibi", [](Is&) {}, {}},
        {"plaka küçüldü",
         [](Is& is) {
             is.stoklar[0] = Stok("Plaka 1", 2000, 1000);
             is.levhalar[0].genislik = 2000;
             is.levhalar[0].yukseklik = 1000;
         },
         {"Levha 1: 2 yerleşim levhanın dışında (ilki 2.); kesmeden önce levhaya alın."}},
        {"plaka silindi",
         [](Is& is) {
             is.stoklar.erase(is.stoklar.begin());
             is.levhalar[0].genislik = 2500;
             is.levhalar[0].yukseklik = 1250;
         },
         {"Levha 1: 2 yerleşim levhanın dışında (ilki 2.); kesmeden önce levhaya alın."}},
        {"bütün plakalar silindi", [](Is& is) { is.stoklar = {Stok("Plaka 9", 1000, 1000)}; is.levhalar[0].stok_no = 3; },
         {"Levha 1 dosyada olmayan bir plakayı gösteriyor (plaka numarası 3, dosyada 1 plaka var)."}},
        {"kopya kenara itildi", [](Is& is) { is.levhalar[0].parcalar[0].x = 3210; },
         {"Levha 1: 1 yerleşim levhanın dışında (ilki 1.); kesmeden önce levhaya alın."}},
        {"kalınlık boş", [](Is& is) { is.malzeme["kalinlik"] = 0.0; },
         {"Malzeme kalınlığı 0.0 mm: kesim değerleri için malzeme ayarında kalınlığı girin."}},
        {"kalınlık -2", [](Is& is) { is.malzeme["kalinlik"] = -2.0; },
         {"Malzeme kalınlığı -2.0 mm: kesim değerleri için malzeme ayarında kalınlığı girin."}},
        {"istenenden çok, aynı levha iki kez",
         [](Is& is) {
             is.levhalar.push_back(is.levhalar[0]);
             is.levhalar[1].adet = 2;
             is.levhalar.push_back(is.levhalar[0]);
         },
         {"\"k\": 12 adet yerleşik, 4 adet istenmiş.", "Levha 2, Levha 1 ile aynı yerleşim; ikisi de kesilir.",
          "Levha 3, Levha 1 ile aynı yerleşim; ikisi de kesilir."}},
        {"rulo boyu eksi", [](Is& is) { is.ayarlar["yuva"]["rulo_boy"] = -3000.0; },
         {"Ayarlardaki rulo ölçüsü -3000.0 mm: otomatik yuvada rulo ölçülerini girin."}},
        {"kenar payı plakayı dolduruyor", [](Is& is) { is.stoklar[1].marj = 625.0; },
         {"Plaka \"Plaka 2\" kenar payı (625.0 mm) levhada yer bırakmıyor (2500.0 × 1250.0 mm)."}},
        // The properties dialog's quantity of 0 reopens as 0, not as 1.
        {"adet 0", [](Is& is) { is.parcalar[0]->adet = 0; }, {"\"k\": 3 adet yerleşik, 0 adet istenmiş."}},
        // The plate forms of earlier versions took a count below 0.
        {"stok adedi -2", [](Is& is) { is.stoklar[1].adet = -2; },
         {"Plaka \"Plaka 2\" stok adedi -2: bu plakadan levha kullanılmaz; stok adedini girin."}},
        // The quantity table and the batch lists cut a larger count to 1e9.
        {"adet 1e9", [](Is& is) { is.parcalar[0]->adet = 1'000'000'000; },
         {"\"k\" parçasının adedi 1000000000: pencerelerin aldığı en büyük adet (1000000000) ya da üstü; adedi "
          "denetleyin."}},
        {"öncelik 999, liste açısı 359.5", [](Is& is) {
             is.parcalar[0]->oncelik = 999;
             is.parcalar[0]->liste_aci = 359.5;
         }, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Is is = temel();
        d.yap(is);
        EXPECT_EQ(proje_uyarilari(is), d.uyarilar);
        ASSERT_NO_THROW(is.kaydet(yol("d.nest")));
        const std::string ilk = oku(yol("d.nest"));
        auto [acilan, eksik] = Is::ac(yol("d.nest"));
        EXPECT_TRUE(eksik.empty());
        ASSERT_EQ(acilan.parcalar.size(), is.parcalar.size());
        EXPECT_EQ(acilan.parcalar[0]->adet, is.parcalar[0]->adet);
        EXPECT_EQ(proje_uyarilari(acilan), d.uyarilar);
        // The same parts, copies and settings: the next save writes the same bytes.
        acilan.kaydet(yol("d2.nest"));
        EXPECT_EQ(oku(yol("d2.nest")), ilk);
    }
}

}  // namespace
}  // namespace velmorak
