// Copy ordering: each method's keys, bands and tie rules on small sets of
// centres, the manual order, start corners and sequence groups.
#include <gtest/gtest.h>

#include "cam/kesim_plani.h"

namespace velmorak {
namespace {

using Sira = std::vector<int>;

// Builds the settings and leaves a key out when its argument is negative or null, so ayar() tests
// the defaults and not a stored empty value.
Json ayar(double izgara = -1, const char* kose = nullptr) {
    Json a = Json::object();
    if (izgara >= 0) a["izgara_boyutu"] = izgara;
    if (kose) a["sira_kose"] = kose;
    return a;
}

TEST(Siralama, YontemAnahtarlari) {
    struct Durum {
        const char* ad;
        const char* yontem;
        Nokta_listesi m;
        Json a;
        // One area per centre, or empty when the areas are not known; "Küçükler önce" then falls
        // back to the nearest chain.
        std::vector<double> alanlar;
        // Positions in m, in cutting order.
        Sira beklenen;
    };
    // Bands come from rounding x / size down: with 300, x = 299 is in band 0, 300 in band 1 and -1
    // in band -1. Even bands run up in y, odd ones down. A size of 5 is raised to 10, so x = 5 and
    // 8 share a band and 15 starts the next. Areas are rounded with ties to even before comparing:
    // 3.5, 2.5 and 2.0 become 4, 2 and 2, and the tie goes to the smaller x.
    const std::vector<Durum> durumlar = {
        {"X zigzag", "X yönü", {{100, 50}, {100, 250}, {400, 250}, {400, 50}}, ayar(), {}, {0, 1, 2, 3}},
        {"X ikinci ad", "Soldan sağa (zikzak)", {{100, 200}, {100, 50}, {400, 50}, {400, 200}}, ayar(300), {}, {1, 0, 3, 2}},
        {"X sınırda üst bant", "X yönü", {{300, 10}, {299, 20}, {299, 10}}, ayar(300), {}, {2, 1, 0}},
        {"X bant -1 tek", "X yönü", {{-1, 10}, {-1, 20}, {-301, 10}}, ayar(300), {}, {2, 1, 0}},
        {"Y zigzag", "Y yönü", {{50, 100}, {250, 100}, {250, 400}, {50, 400}}, ayar(), {}, {0, 1, 2, 3}},
        {"Y ikinci örnek", "Y yönü", {{200, 100}, {50, 100}, {50, 400}, {200, 400}}, ayar(300), {}, {1, 0, 3, 2}},
        {"en az 10 mm bant", "X yönü", {{5, 50}, {15, 10}, {8, 20}}, ayar(5), {}, {2, 0, 1}},
        {"bant yoksa 300", "X yönü", {{5, 50}, {15, 10}, {8, 20}}, ayar(), {}, {1, 2, 0}},
        {"ızgara S", "Izgara (S)", {{50, 50}, {50, 150}, {150, 50}, {150, 150}}, ayar(100), {}, {0, 1, 3, 2}},
        {"ızgara kafa taşınır", "Izgara (S)", {{50, 90}, {5, 195}, {95, 105}}, ayar(100), {}, {0, 2, 1}},
        {"ısı dağıtma", "Isı dağıtma", {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, ayar(), {}, {0, 3, 2, 1}},
        {"küçükler yuvarlanmış alan", "Küçükler önce", {{10, 0}, {50, 0}}, ayar(), {100.4, 99.6}, {0, 1}},
        {"küçükler çifte yuvarlama", "Küçükler önce", {{0, 0}, {20, 0}, {10, 0}}, ayar(), {3.5, 2.5, 2.0}, {2, 1, 0}},
        {"küçükler 1233.5 ~ 1234.5", "Küçükler önce", {{30, 0}, {20, 0}}, ayar(), {1233.5, 1234.5}, {1, 0}},
        {"küçükler tek tür x sonra y", "Küçükler önce", {{20, 5}, {10, 9}, {10, 1}}, ayar(), {7, 7, 7}, {2, 1, 0}},
        {"küçükler alansız: en yakın", "Küçükler önce", {{100, 0}, {10, 0}, {50, 0}}, ayar(), {}, {1, 2, 0}},
        {"en yakın eşitte küçük indeks", "En yakın", {{0, 10}, {10, 0}, {10, 10}}, ayar(), {}, {0, 2, 1}},
        {"bilinmeyen yöntem: en yakın", "Spiral", {{100, 0}, {10, 0}, {50, 0}}, ayar(), {}, {1, 2, 0}},
        {"boş", "Izgara (S)", {}, ayar(), {}, {}},
        {"tek", "Isı dağıtma", {{5, 5}}, ayar(), {}, {0}},
    };
    // The case name is printed on failure, since the table runs as one test.
    for (const Durum& d : durumlar) EXPECT_EQ(_yonlu_sira(d.yontem, d.m, d.a, d.alanlar), d.beklenen) << d.ad;
    for (const char* y : {"En yakın", "X yönü", "Y yönü", "Izgara (S)", "Isı dağıtma", "Küçükler önce", "Elle"})
        EXPECT_TRUE(_sirala(y, {}, ayar(), Levha(0, 100, 100)).empty()) << y;
}

TEST(Siralama, ElleSiraVeBaslangicKosesi) {
    Levha l(0, 3000, 1500);
    const Nokta_listesi m = {{100, 100}, {2900, 1400}, {1500, 700}, {10, 1400}};
    // Of the manual order only 2 is a valid index; 5 and 9 are dropped. The centres it does not
    // name follow in list order, so none is lost.
    l.elle_sira = Sira{5, 2, 9};
    EXPECT_EQ(_temel_sira("Elle", m, ayar(), l), (Sira{2, 0, 1, 3}));
    // Any other method ignores the manual order.
    EXPECT_EQ(_temel_sira("En yakın", m, ayar(), l), (Sira{0, 3, 2, 1}));
    // Without a stored manual order, "Elle" gives the same result as the nearest chain.
    l.elle_sira.reset();
    EXPECT_EQ(_temel_sira("Elle", m, ayar(), l), (Sira{0, 3, 2, 1}));
    // Top right corner: (2900, 1400) is seen at (100, 100) and comes first.
    EXPECT_EQ(_temel_sira("En yakın", m, ayar(-1, "Sağ üst"), l), (Sira{1, 2, 0, 3}));
    // From the top left only y is mirrored: (10, 1400) is seen at (10, 100) and comes first.
    EXPECT_EQ(_temel_sira("En yakın", m, ayar(-1, "Sol üst"), l), (Sira{3, 0, 2, 1}));
    // A right-hand corner on a sheet without width reads x' = -x.
    Levha genisliksiz(0, 0, 0);
    // The centres become -100 and -400, in bands -1 and -2, so the one at 400 is cut first.
    EXPECT_EQ(_temel_sira("X yönü", {{100, 0}, {400, 0}}, ayar(300, "Sağ alt"), genisliksiz), (Sira{1, 0}));
}

TEST(Siralama, SiraGruplari) {
    Levha l(0, 1000, 1000);
    // Without a direction the key is left out and the members keep the order in which they were
    // listed.
    auto grup = [](Sira i, const char* yon = nullptr) {
        Json g = {{"indeksler", i}};
        if (yon) g["yon"] = yon;
        return g;
    };
    // Centres along x; the nearest chain alone gives 0 1 2 3 4 5.
    const Nokta_listesi m = {{10, 0}, {100, 0}, {250, 0}, {400, 0}, {500, 0}, {600, 0}};
    struct Durum {
        const char* ad;
        std::vector<Json> gruplar;
        const char* kose;
        Sira beklenen;
    };
    // A group is cut as one run at the place where the chain first meets a member: {4, 1} is met
    // at 1 and gives 0, 4, 1, 2, 3, 5. Unknown indices and members already owned by an earlier
    // group are removed first, and a group left with one member is ignored, as with {3, 99} and
    // the second group {1, 3}.
    const std::vector<Durum> durumlar = {
        {"grup yok", {}, "Sol alt", {0, 1, 2, 3, 4, 5}},
        {"seçim sırası ilk üyede", {grup({4, 1})}, "Sol alt", {0, 4, 1, 2, 3, 5}},
        {"sağdan sola", {grup({0, 4, 2}, "Sağdan sola")}, "Sol alt", {4, 2, 0, 1, 3, 5}},
        // From the top right the chain runs 5 4 3 2 1 0; the group comes at 4.
        {"soldan sağa sağ köşede de artan x", {grup({4, 2, 0}, "Soldan sağa")}, "Sağ üst", {5, 0, 2, 4, 3, 1}},
        {"bilinmeyen yön: liste sırası", {grup({3, 1}, "Çapraz")}, "Sol alt", {0, 3, 1, 2, 4, 5}},
        {"tek üyeli grup yok sayılır", {grup({5})}, "Sol alt", {0, 1, 2, 3, 4, 5}},
        {"aralık dışı üye", {grup({3, 99})}, "Sol alt", {0, 1, 2, 3, 4, 5}},
        {"iki grupta: ilki sahip", {grup({5, 1}), grup({1, 3})}, "Sol alt", {0, 5, 1, 2, 3, 4}},
    };
    for (const Durum& d : durumlar) {
        // The sheet is shared by the cases, so each one replaces the groups of the one before.
        l.sira_gruplari = d.gruplar;
        EXPECT_EQ(_sirala("En yakın", m, ayar(-1, d.kose), l), d.beklenen) << d.ad;
    }
    // Equal x go bottom to top; equal x and y keep the list order.
    l.sira_gruplari = {grup({2, 1, 0}, "Sağdan sola")};
    EXPECT_EQ(_sirala("En yakın", {{5, 9}, {5, 1}, {5, 9}}, ayar(), l), (Sira{1, 2, 0}));
    l.sira_gruplari = {grup({0, 1, 2}, "Üstten alta")};
    // Centre 2 is highest at y = 8. The other two share y = 5 and go left to right, so x = 1 comes
    // before x = 9.
    EXPECT_EQ(_sirala("En yakın", {{9, 5}, {1, 5}, {4, 8}}, ayar(), l), (Sira{2, 1, 0}));
}

}  // namespace
}  // namespace velmorak
