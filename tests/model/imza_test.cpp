// Sheet signature and merging of identical sheets.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "model/nest_model.h"

namespace velmorak {
namespace {

// Pins down when two sheets count as the same and what happens when a list of them is folded.
// Signatures are compared directly for angles, positions, mirroring and labels, and indirectly
// through the merge, which edits the list in place and returns how many entries it removed. The
// builder puts the given copies on a 3000 by 1500 sheet of stock 0, so a test can vary one thing
// at a time.
Levha levha(std::vector<Yerlesim> kopyalar, int adet = 1) {
    Levha l(0, 3000, 1500, std::move(kopyalar));
    l.adet = adet;
    return l;
}

TEST(ModelLevhaImzasi, CopyOrderAndEquivalentAnglesDoNotMatter) {
    Yerlesim a{0, 0, false, 10, 10}, b{1, 90, false, 200, 10};
    EXPECT_EQ(levha_imzasi(levha({a, b})), levha_imzasi(levha({b, a})));

    struct Durum { double aci1, aci2; bool ayni; };
    // Angles are compared as directions: -90 and 270 are the same turn. They are not rounded to
    // whole degrees, so 359.99 stays apart from 0.
    const Durum acilar[] = {{-90, 270, true}, {0, 360, true}, {359.99, 0, false}};
    for (const auto& d : acilar)
        EXPECT_EQ(levha_imzasi(levha({Yerlesim{0, d.aci1}})) == levha_imzasi(levha({Yerlesim{0, d.aci2}})), d.ayni)
            << d.aci1 << " " << d.aci2;
    // Positions are compared in steps, not by distance: 0.024 and 0.026 fall on different sides of
    // a step, while 0.03 and 0.06 share one.
    EXPECT_NE(levha_imzasi(levha({Yerlesim{0, 0, false, 0.024}})), levha_imzasi(levha({Yerlesim{0, 0, false, 0.026}})));
    EXPECT_EQ(levha_imzasi(levha({Yerlesim{0, 0, false, 0.03}})), levha_imzasi(levha({Yerlesim{0, 0, false, 0.06}})));
    EXPECT_NE(levha_imzasi(levha({Yerlesim{0, 0, true}})), levha_imzasi(levha({Yerlesim{0, 0, false}})));
}

TEST(ModelLevhaImzasi, PerSheetDataKeepsSheetsApart) {
    Yerlesim a{0, 0, false, 10, 10}, b{1, 0, false, 200, 10};
    const Levha temel = levha({a, b});
    std::vector<std::pair<const char*, Levha>> farkli;
    // Each case edits a fresh copy of the base sheet, so a merge that wrongly happens points at
    // exactly one field.
    auto ekle = [&](const char* ad, auto degistir) {
        Levha l = temel;
        degistir(l);
        farkli.emplace_back(ad, l);
    };
    ekle("ortak", [](Levha& l) { l.ortak_gruplar = {Json{{"indeksler", {0, 1}}}}; });
    ekle("artik", [](Levha& l) { l.artik_cizgiler = {{2500, 0, 2500, 1500}}; });
    ekle("iskelet", [](Levha& l) { l.iskelet = {{0, 700, 3000, 700}}; });
    ekle("teknik", [](Levha& l) { l.teknik = Json{{"kerf_aktif", true}}; });
    ekle("telafi", [](Levha& l) { l.telafi[0] = true; });
    ekle("rulo", [](Levha& l) { l.rulo = true; });
    ekle("stok", [](Levha& l) { l.stok_no = 1; });
    // Differences that merging used to lose.
    ekle("etiket", [](Levha& l) { l.etiketler = {0}; });
    ekle("duraklama", [](Levha& l) { l.duraklama = {1}; });
    ekle("artik_x", [](Levha& l) { l.artik_x = 2800.0; });
    ekle("sira", [](Levha& l) { l.sira_gruplari = {Json{{"indeksler", {0, 1}}}}; });
    for (auto& [ad, l] : farkli) {
        std::vector<Levha> liste = {temel, l};
        EXPECT_EQ(ayni_levhalari_birlestir(liste), 0) << ad;
        EXPECT_EQ(liste.size(), 2u) << ad;
    }

    // A label follows its copy, not its index.
    Levha x = levha({a, b}), y = levha({b, a});
    x.etiketler = {0};
    y.etiketler = {1};
    EXPECT_EQ(levha_imzasi(x), levha_imzasi(y));
    // Not part of the key: the tick, the count, a zero remnant position.
    Levha z = temel;
    z.isaretli = true;
    z.adet = 7;
    z.artik_x = 0.0;
    EXPECT_EQ(levha_imzasi(z), levha_imzasi(temel));
}

TEST(ModelAyniLevhalar, FoldsCountsIntoTheFirstOfAKind) {
    Yerlesim a{0, 0, false, 10, 10};
    Yerlesim b{1, 0, false, 10, 10};
    // The a sheets add up to 1 + 1 + 2 = 4. The b sheet with count 0 is taken as one, giving 1 + 1
    // = 2.
    std::vector<Levha> liste = {levha({a}, 1), levha({b}), levha({a}, 1), levha({a}, 2), levha({b}, 0)};
    liste[0].etiketler = {0};
    liste[2].etiketler = {0};
    liste[3].etiketler = {0};
    EXPECT_EQ(ayni_levhalari_birlestir(liste), 3);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].parcalar[0].tur, 0);
    EXPECT_EQ(liste[0].adet, 4);
    EXPECT_EQ(liste[1].adet, 2);

    // A manual order keeps a sheet apart even with a single copy, and two empty sheets are not
    // folded either.
    Levha elle = levha({a});
    elle.elle_sira = std::vector<int>{0};
    std::vector<Levha> ikinci = {levha({a}), elle, levha({}), levha({})};
    EXPECT_EQ(ayni_levhalari_birlestir(ikinci), 0);
    EXPECT_EQ(ikinci.size(), 4u);

    std::vector<Levha> bos;
    EXPECT_EQ(ayni_levhalari_birlestir(bos), 0);
    EXPECT_TRUE(bos.empty());

    // A sheet that cannot be signed leaves the list whole.
    std::vector<Levha> bozuk = {levha({a}), levha({a})};
    // A group without "indeksler" makes signing throw, and the first sheet must still hold its
    // copy afterwards.
    bozuk[1].sira_gruplari = {Json{{"w", 1}}};
    EXPECT_THROW(ayni_levhalari_birlestir(bozuk), Hata);
    EXPECT_EQ(bozuk.size(), 2u);
    EXPECT_EQ(bozuk[0].parcalar.size(), 1u);
}

}  // namespace
}  // namespace velmorak
