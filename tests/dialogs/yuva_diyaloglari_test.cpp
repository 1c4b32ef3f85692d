// The nest and sequencing dialogs' option groups and the sequencing settings
// of the cutting plan, without Tk: tables of cases.
#include "core/errors.h"
#include "dialogs/yuva_diyaloglari.h"

#include <gtest/gtest.h>

using namespace velmorak;
using namespace velmorak::dialogs;

// grup_ayar completes a group inside the settings and returns a reference to it, grup_yaz stores a
// dialog's result in it, and grup_degeri reads one field without filling anything in.
TEST(YuvaGruplari, TamamlamaVeYazma) {
    for (const auto& [ad, n] : std::vector<std::pair<std::string, std::size_t>>{
             {"sonuc_ayarla", 6}, {"elle_yuva", 4}, {"dizi", 8}, {"coedge_dizi", 23}, {"oto_sira", 34}}) {
        Json a = Json::object();
        EXPECT_EQ(grup_ayar(a, ad).size(), n) << ad;
        EXPECT_EQ(a[ad], GRUP_VARSAYILAN()[ad]);
        // A group stored as null or as an empty object is completed just like a missing one.
        for (const Json& bos : {Json(nullptr), Json::object()}) {
            Json b{{ad, bos}};
            EXPECT_EQ(grup_ayar(b, ad), GRUP_VARSAYILAN()[ad]) << ad;
        }
    }
    Json a{{"dizi", Json{{"bosluk", 2.5}, {"eski", "x"}, {"adim", nullptr}}}};
    Json& g = grup_ayar(a, "dizi");
    // The eight default fields plus the unknown "eski" make nine: completing a group does not
    // throw away what it does not know.
    EXPECT_EQ(g.size(), 9u);
    EXPECT_EQ(g["bosluk"], 2.5);
    EXPECT_TRUE(g["adim"].is_null());  // a stored empty field stays empty
    EXPECT_EQ(g.begin().key(), "adet_modu");  // the defaults' order first
    // Only fields known to the group's defaults are written. "eski" therefore keeps "x", while
    // "yabanci" and the button are dropped. A null is a real value and replaces the 2.5, and
    // fields that are not passed, such as "stil", keep theirs.
    grup_yaz(a, "dizi", Json{{"adet_modu", "Sor"}, {"_dugme", "tamam"}, {"yabanci", 1}, {"eski", "y"}, {"bosluk", nullptr}});
    EXPECT_EQ(a["dizi"]["adet_modu"], "Sor");
    EXPECT_EQ(a["dizi"]["eski"], "x");
    EXPECT_EQ(a["dizi"]["stil"], "Dinamik");
    EXPECT_TRUE(a["dizi"]["bosluk"].is_null());
    EXPECT_FALSE(a["dizi"].contains("_dugme"));
    EXPECT_FALSE(a["dizi"].contains("yabanci"));
    // A group name without defaults is an error, not an empty group.
    EXPECT_THROW(grup_ayar(a, "yok"), AnahtarHatasi);

    // Readers compute with the group's default where a field was left empty.
    Json b{{"sonuc_ayarla", Json{{"aralik", nullptr}, {"maks_mesafe", 20.0}}}, {"dizi", Json{{"bosluk", nullptr}}}};
    EXPECT_EQ(grup_degeri(b, "sonuc_ayarla", "aralik"), 1.0);
    EXPECT_EQ(grup_degeri(b, "sonuc_ayarla", "maks_mesafe"), 20.0);
    // Both a null field and a missing one give the default: bosluk is stored as null here, and
    // adet_modu is not stored at all.
    EXPECT_EQ(grup_degeri(b, "dizi", "bosluk"), 1.0);
    EXPECT_EQ(grup_degeri(b, "dizi", "adet_modu"), "Planlanan");
    EXPECT_TRUE(b["dizi"]["bosluk"].is_null());  // the stored none stays

    // The three names the plan knows pass through, "Tek yol" and "Dalgalı" become "Ortak kenar
    // önce", and the rest, null included, becomes "Parça parça". "C tipi kesim" shows that a
    // matching beginning is not enough.
    for (const auto& [tip, plan] : std::vector<std::pair<Json, const char*>>{{"Parça parça", "Parça parça"},
                                                                             {"C tipi", "C tipi"},
                                                                             {"Ortak kenar önce", "Ortak kenar önce"},
                                                                             {"Basamak", "Parça parça"},
                                                                             {"Tek yol", "Ortak kenar önce"},
                                                                             {"Dalgalı", "Ortak kenar önce"},
                                                                             {"C tipi kesim", "Parça parça"},
                                                                             {nullptr, "Parça parça"}})
        EXPECT_EQ(coedge_plan_tipi(tip), plan) << tip;
}

TEST(YuvaGruplari, SiraAyarlariniUygula) {
    const Json v = GRUP_VARSAYILAN()["oto_sira"];
    // Gives a full default group with a few fields replaced, so each case below names just what it
    // changes.
    auto ile = [&](Json degisen) {
        Json o = v;
        for (const auto& [k, d] : degisen.items()) o[k] = d;
        return o;
    };
    struct D {
        Json o;
        const char* yontem;
        Json izgara;     // null: untouched
        Json baslangic;  // what the job holds afterwards
        const char* coedge;
    };
    // The cases fix an order of precedence: parca off beats everything, then comes the grid, then
    // "Isı dağıtma", then small parts first, then the direction. A grid width of null or 0 becomes
    // 300, and an unknown direction counts as Y. With oto_bas off the job keeps its "Oran". In an
    // empty group missing switches count as off, which gives "En yakın" instead of the default "Y
    // yönü".
    const std::vector<D> durumlar{
        {v, "Y yönü", nullptr, "En yakın", "Parça parça"},
        {ile({{"parca", false}, {"izgara", true}, {"tip", "Isı dağıtma"}}), "En yakın", nullptr, "En yakın",
         "Parça parça"},
        {ile({{"izgara", true}, {"izgara_gen", nullptr}}), "Izgara (S)", 300.0, "En yakın", "Parça parça"},
        {ile({{"izgara", true}, {"izgara_gen", 0}}), "Izgara (S)", 300.0, "En yakın", "Parça parça"},
        {ile({{"izgara", true}, {"izgara_gen", 250}}), "Izgara (S)", 250.0, "En yakın", "Parça parça"},
        {ile({{"izgara", true}, {"tip", "Isı dağıtma"}}), "Izgara (S)", 300.0, "En yakın", "Parça parça"},
        {ile({{"tip", "Isı dağıtma"}, {"kucuk_once", true}}), "Isı dağıtma", nullptr, "En yakın", "Parça parça"},
        {ile({{"kucuk_once", true}}), "Küçükler önce", nullptr, "En yakın", "Parça parça"},
        {ile({{"tip", "Küçükler önce"}}), "Küçükler önce", nullptr, "En yakın", "Parça parça"},
        {ile({{"yon", "X"}}), "X yönü", nullptr, "En yakın", "Parça parça"},
        {ile({{"yon", "Z"}}), "Y yönü", nullptr, "En yakın", "Parça parça"},
        {ile({{"yon_aktif", false}}), "En yakın", nullptr, "En yakın", "Parça parça"},
        {ile({{"tip", "En yakın"}}), "En yakın", nullptr, "En yakın", "Parça parça"},
        {ile({{"oto_bas", false}}), "Y yönü", nullptr, "Oran", "Parça parça"},
        {ile({{"bas_yeri", "Köşe"}}), "Y yönü", nullptr, "Köşe", "Parça parça"},
        {ile({{"bas_yeri", "Uzun kenar ortası"}}), "Y yönü", nullptr, "Uzun kenar ortası", "Parça parça"},
        {ile({{"bas_yeri", "Başka"}}), "Y yönü", nullptr, "En yakın", "Parça parça"},
        {ile({{"kesim_tipi", "Basamak"}}), "Y yönü", nullptr, "En yakın", "Parça parça"},
        {ile({{"kesim_tipi", "Dalgalı"}}), "Y yönü", nullptr, "En yakın", "Ortak kenar önce"},
        {Json::object(), "En yakın", nullptr, "Oran", "Parça parça"},
    };
    for (std::size_t i = 0; i < durumlar.size(); ++i) {
        const D& d = durumlar[i];
        SCOPED_TRACE("durum " + std::to_string(i));
        // The job starts with values that differ from most results, so a field that was left alone
        // can be told from one that was written.
        Json a{{"sira_yontemi", "Elle"}, {"baslangic", "Oran"}, {"delik_once", false}, {"izgara_boyutu", 123.0},
               {"sira_kose", "Sağ üst"}};
        sira_ayarlarini_uygula(a, d.o);
        EXPECT_EQ(a["sira_yontemi"], d.yontem);
        EXPECT_EQ(a["izgara_boyutu"], d.izgara.is_null() ? Json(123.0) : d.izgara);
        // JSON numbers compare equal across types, so 250 would pass as 250.0 above; this makes
        // sure the integer from the group was stored as a float.
        EXPECT_TRUE(a["izgara_boyutu"].is_number_float());
        EXPECT_EQ(a["baslangic"], d.baslangic);
        // Holes first is switched on in every case, even for the empty group, although the job
        // starts with false.
        EXPECT_EQ(a["delik_once"], true);
        EXPECT_EQ(a["coedge_kesim_tipi"], d.coedge);
        EXPECT_EQ(a["sira_kose"], "Sağ üst");
        // The five starting keys plus coedge_kesim_tipi: none of the group's own field names may
        // end up in the job.
        EXPECT_EQ(a.size(), 6u);
        Json b = a;
        sira_ayarlarini_uygula(b, d.o);
        EXPECT_EQ(a, b);  // the same group gives the same settings
    }
}
