// The job's bookkeeping, the angles of a part type with its base angle, and
// undo/redo.
#include <gtest/gtest.h>

#include "core/dil.h"
#include "core/errors.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {
namespace {

// Follows a job through its life: defaults, adding and deleting part types, counting placed
// copies, choosing angles, then undo, redo and copying. Sheets refer to part types by index, so
// most expectations are about those indices staying right when the list changes. Undo depends on a
// snapshot being taken before each edit, and snapshots only apply while the part types still
// match. The helper builds a rectangle already turned by the given angle, which lets the base
// angle tests know the answer beforehand.
std::shared_ptr<Parca> dikdortgen(const std::string& ad, double g, double y, double aci = 0) {
    Nokta_listesi dis = donustur({{0, 0}, {g, 0}, {g, y}, {0, y}}, aci, 0, 0);
    return std::make_shared<Parca>(ad, "", dis, std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{0, 0});
}

TEST(ModelIs, NewJob) {
    Is is;
    EXPECT_TRUE(is.parcalar.empty());
    EXPECT_TRUE(is.levhalar.empty());
    ASSERT_EQ(is.stoklar.size(), 1u);
    EXPECT_EQ(is.stoklar[0].ad, "Yazım 1");
    EXPECT_EQ(is.stoklar[0].genislik, 1500.0);
    EXPECT_EQ(is.stoklar[0].yukseklik, 3000.0);
    EXPECT_FALSE(is.degisti);
    EXPECT_FALSE(is.dosya_yolu);
    EXPECT_EQ(is.malzeme_etiketi(), "DKP-2,00-Oksijen");
    EXPECT_EQ(is.ayarlar, IS_VARSAYILAN_AYARLAR());

    // The second job exists to show that editing one job's settings or material reaches neither
    // another job nor the defaults table.
    Is ikinci;
    is.ayarlar["yuva"]["coedge"] = true;
    // In the label the dot of "St.37" becomes a comma and the thickness gets two decimals, also
    // with a comma. Gas in capitals is brought to an initial capital.
    is.malzeme["ad"] = "St.37";
    is.malzeme["kalinlik"] = 1.5;
    is.malzeme["gaz"] = "AZOT";
    EXPECT_EQ(ikinci.ayarlar["yuva"]["coedge"], false);
    EXPECT_EQ(IS_VARSAYILAN_AYARLAR()["yuva"]["coedge"], false);
    EXPECT_EQ(ikinci.malzeme["ad"], "DKP");
    EXPECT_EQ(is.malzeme_etiketi(), "St,37-1,50-Azot");
    // Turkish letters need their own case rules: the first İ keeps its dot and Ş becomes ş.
    is.malzeme["gaz"] = "İŞLEM";
    EXPECT_EQ(is.malzeme_etiketi(), "St,37-1,50-İşlem");
    // A missing gas is an error, not a label with an empty last section.
    is.malzeme.erase("gaz");
    EXPECT_THROW(is.malzeme_etiketi(), AnahtarHatasi);
}

// The material and gas stay stored in Turkish; the label a person reads
// shows both in the chosen language, a dash in the name included, through
// the lookup of the program's list words (a typed name the table has no row
// for stays as typed).
TEST(ModelIs, MaterialLabelShownInChosenLanguage) {
    // The lookup is installed outside the job, so it stays in force for whatever runs later until
    // it is replaced.
    secilen_kur([](std::string_view m) -> std::optional<std::string> {
        if (m == "Alüminyum") return "Aluminium";
        if (m == "Paslanmaz-304") return "Stainless-304";
        if (m == "Azot") return "Nitrogen";
        if (m == "Oksijen") return "Oxygen";
        return std::nullopt;
    });
    Is is;
    is.malzeme["ad"] = "Alüminyum";
    is.malzeme["kalinlik"] = 1.5;
    is.malzeme["gaz"] = "AZOT";
    EXPECT_EQ(is.gosterilen_malzeme_etiketi(), "Aluminium-1,50-Nitrogen");
    EXPECT_EQ(is.malzeme_etiketi(), "Alüminyum-1,50-Azot");
    EXPECT_EQ(is.malzeme["ad"], "Alüminyum");
    is.malzeme["ad"] = "Paslanmaz-304";
    is.malzeme["gaz"] = "Oksijen";
    // Only the material list's own values read in the language shown: a
    // name typed in its place stays as typed, one that is a gas's word too.
    EXPECT_EQ(is.gosterilen_malzeme_etiketi(), "Paslanmaz-304-1,50-Oxygen");
    is.malzeme["ad"] = "Azot";
    EXPECT_EQ(is.gosterilen_malzeme_etiketi(), "Azot-1,50-Oxygen");
    is.malzeme["ad"] = "Paslanmaz Özel";
    EXPECT_EQ(is.gosterilen_malzeme_etiketi(), "Paslanmaz Özel-1,50-Oxygen");
    is.malzeme["ad"] = "Paslanmaz-304";
    // An empty lookup restores the stored Turkish words and keeps this test from affecting later
    // ones. The checks above are EXPECT, not ASSERT, so a failed one still reaches this line.
    secilen_kur({});
    EXPECT_EQ(is.gosterilen_malzeme_etiketi(), "Paslanmaz-304-1,50-Oksijen");
}

TEST(ModelIs, AddingKeepsSetPropertiesAndNumbersColours) {
    Is is;
    is.parca_ekle({dikdortgen("a", 1, 1), dikdortgen("b", 1, 1), dikdortgen("c", 1, 1)});
    // Cleared so that the check after the next call proves that adding parts sets it.
    is.degisti = false;
    auto d = dikdortgen("d", 1, 1);
    // A count of 0 is raised to 1, and the preset colour 40 is replaced by 3, the number of parts
    // already in the job.
    d->adet = 0;
    d->renk_no = 40;
    auto e = dikdortgen("e", 1, 1);
    // Priority 0 is a set value, distinct from unset: it survives, while the part that left it
    // unset receives 3.
    e->oncelik = 0;
    e->donme = "0/180";
    e->ayna_izni = false;
    is.parca_ekle({d, e});
    EXPECT_TRUE(is.degisti);
    EXPECT_EQ(is.parcalar[3].get(), d.get());  // the very record
    EXPECT_EQ(*d->renk_no, 3);
    EXPECT_EQ(*e->renk_no, 4);
    EXPECT_EQ(d->adet, 1);
    EXPECT_EQ(*d->oncelik, 3);
    EXPECT_EQ(*d->donme, "Genel ayar");
    EXPECT_EQ(*e->oncelik, 0);
    EXPECT_EQ(*e->donme, "0/180");
    is.degisti = false;
    // Adding an empty list still marks the job as changed.
    is.parca_ekle({});
    EXPECT_TRUE(is.degisti);
}

TEST(ModelIs, DeletingTypesRenumbersAndKeepsUntouchedOrders) {
    Is is;
    is.parca_ekle({dikdortgen("a", 10, 10), dikdortgen("b", 10, 10), dikdortgen("c", 10, 10)});
    // This sheet holds only the type about to be deleted, so it disappears along with its copies.
    Levha yalniz_b(0, 100, 100, {Yerlesim{1}});
    Levha karisik(0, 100, 100, {Yerlesim{0}, Yerlesim{1, 0, false, 20, 0}, Yerlesim{2, 0, false, 40, 0}});
    karisik.elle_sira = std::vector<int>{2, 1, 0};
    // Label 2 names the third copy. Once the middle copy goes, that copy sits at index 1 and the
    // label must follow.
    karisik.etiketler = {2};
    Levha dokunulmayan(0, 100, 100, {Yerlesim{0}, Yerlesim{2}});
    dokunulmayan.elle_sira = std::vector<int>{1, 0};
    is.levhalar = {yalniz_b, karisik, dokunulmayan};
    is.degisti = false;

    // Index 7 does not exist and is ignored. Deleting type 1 moves type 2 down to 1 in the sheets
    // that remain.
    is.parca_sil({1, 7});
    ASSERT_EQ(is.parcalar.size(), 2u);
    EXPECT_EQ(is.parcalar[1]->ad, "c");
    EXPECT_EQ(*is.parcalar[1]->renk_no, 2);
    ASSERT_EQ(is.levhalar.size(), 2u);
    const Levha& k = is.levhalar[0];
    ASSERT_EQ(k.parcalar.size(), 2u);
    EXPECT_EQ(k.parcalar[1].tur, 1);
    EXPECT_EQ(k.parcalar[1].x, 40.0);
    EXPECT_EQ(k.etiketler, (std::set<int>{1}));
    EXPECT_FALSE(k.elle_sira);  // lost a copy: its manual order is gone
    EXPECT_EQ(*is.levhalar[1].elle_sira, (std::vector<int>{1, 0}));  // lost nothing: kept
    EXPECT_EQ(is.levhalar[1].parcalar[1].tur, 1);
    EXPECT_TRUE(is.degisti);

    // The new colour is the current part count, 2, which is also the number that "c" kept through
    // the deletion. Colour numbers are therefore not unique keys.
    is.parca_ekle({dikdortgen("d", 1, 1)});
    EXPECT_EQ(*is.parcalar[2]->renk_no, 2);
}

TEST(ModelIs, CountsMultiplyBySheetCount) {
    Is is;
    is.parca_ekle({dikdortgen("a", 1000, 500), dikdortgen("b", 1, 1)});
    is.parcalar[0]->adet = 5;
    is.parcalar[1]->adet = 5;
    // Two copies on a sheet cut three times make 6 placed, more than the 5 wanted. Type 0 is then
    // absent from the remainder map, not listed as -1, and only type 1 appears with its 5.
    Levha l(0, 1000, 2000, {Yerlesim{0}, Yerlesim{0}});
    l.adet = 3;
    is.levhalar = {l};
    EXPECT_EQ(is.yerlesen_sayisi(), (std::vector<int>{6, 0}));
    EXPECT_EQ(is.stok_kullanimi(), (std::vector<int>{3}));
    EXPECT_EQ(is.kalanlar(), (std::map<int, int>{{1, 5}}));
    // A sheet count of 0 is read as one in both totals.
    is.levhalar[0].adet = 0;
    EXPECT_EQ(is.yerlesen_sayisi(), (std::vector<int>{2, 0}));
    EXPECT_EQ(is.stok_kullanimi(), (std::vector<int>{1}));
    // A sheet pointing at a stock that is not in the list adds to no total and raises no error.
    is.levhalar[0].stok_no = 5;
    EXPECT_EQ(is.stok_kullanimi(), (std::vector<int>{0}));

    // The part covers 1000 x 500 = 500000 of 2000000, which is 25 percent. An empty sheet or one
    // with zero width gives 0, so there is no division by zero.
    Levha tek(0, 1000, 2000, {Yerlesim{0}});
    EXPECT_DOUBLE_EQ(is.levha_kullanimi(tek), 25.0);
    EXPECT_EQ(is.levha_kullanimi(Levha(0, 1000, 2000)), 0.0);
    EXPECT_EQ(is.levha_kullanimi(Levha(0, 0, 2000, {Yerlesim{0}})), 0.0);
    // A shaped stock replaces the sheet's rectangle as the area: 500000 of 1000000 is 50 percent.
    is.stoklar[0].sekil = Json{{"dis", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}}};
    EXPECT_DOUBLE_EQ(is.plaka_alani(tek), 1e6);
    EXPECT_DOUBLE_EQ(is.levha_kullanimi(tek), 50.0);
    EXPECT_NE(is.levha_sekli(tek), nullptr);
    tek.stok_no = 3;
    EXPECT_EQ(is.levha_sekli(tek), nullptr);

    // Unlike an unknown stock, an unknown part type is an error.
    is.levhalar[0].parcalar.push_back(Yerlesim{9});
    EXPECT_THROW(is.yerlesen_sayisi(), DegerHatasi);
}

TEST(ModelIs, AnglesFollowChoiceExtraRotationAndBaseAngle) {
    Is is;
    is.parca_ekle({dikdortgen("duz", 100, 50), dikdortgen("egik", 100, 50, -10), dikdortgen("kose", 100, 50, 45)});
    struct Durum {
        int tur; std::string donme; double liste_aci; bool ayna; bool hizala; std::string genel;
        std::vector<double> beklenen;
    };
    // The second part lies at -10 degrees, so its base angle 10 is added to every choice.
    // Mirroring flips that sign, and -10 yields 350, 80, 170 and 260. For the part at 45 degrees
    // the mirrored angles equal the plain ones, so they are not listed twice. The fixed choice
    // uses the part's own extra rotation of 30 alone, without base angle or mirrored variants.
    const Durum tablo[] = {
        {0, "Genel ayar", 0, false, true, "0/180", {0, 180}},
        {1, "0/90/180/270", 0, false, true, "", {10, 100, 190, 280}},
        {1, "0/90/180/270", 0, true, true, "", {10, 100, 190, 280, 350, 80, 170, 260}},
        {2, "0/90/180/270", 0, true, true, "", {315, 45, 135, 225}},
        {1, "Sabit (döndürme yok)", 30, true, true, "", {30}},
        {0, "0/180", 90, false, true, "", {90, 270}},
        {1, "0/180", 0, true, false, "", {0, 180}},
        {0, "yok böyle", 0, false, true, "", {0, 90, 180, 270}},
    };
    for (const auto& d : tablo) {
        Parca& p = *is.parcalar[d.tur];
        p.donme = d.donme;
        p.liste_aci = d.liste_aci;
        p.ayna_izni = d.ayna;
        is.ayarlar["otomatik_hizala"] = d.hizala;
        // The job's general choice carries over between rows, so "0/180" from the first row is
        // still set in the last one. The unknown text there nevertheless gives the four quarter
        // turns and not the general choice.
        if (!d.genel.empty()) is.ayarlar["donme"] = d.genel;
        std::vector<double> a = is.acilar(d.tur);
        ASSERT_EQ(a.size(), d.beklenen.size()) << d.tur << " " << d.donme;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], d.beklenen[i], 1e-5) << d.donme << " " << i;
    }
    EXPECT_THROW(is.acilar(9), DegerHatasi);
}

TEST(ModelTabanAcisi, RectanglesHullsAndCache) {
    struct Durum { double g, y, aci, beklenen; };
    // The result is the turn that brings the sides onto the axes by the shorter way: 30 degrees is
    // undone with -30, but 60 goes on by 30 to reach 90. Exactly 45 turns back. Outlines that are
    // nearly straight are left alone: the square at 0.43 gives 0, while at 0.44 the turn is
    // reported.
    const Durum tablo[] = {
        {100, 50, 0, 0.0},   {100, 50, 30, -30.0}, {100, 50, 60, 30.0},  {100, 50, 45, -45.0},
        {100, 50, 46, 44.0}, {100, 50, 0.04, 0.0}, {100, 50, 0.06, 0.0}, {100, 100, 0.43, 0.0},
        {100, 100, 0.44, -0.44},
    };
    for (const auto& d : tablo) {
        auto p = dikdortgen("r", d.g, d.y, d.aci);
        EXPECT_NEAR(taban_acisi(*p), d.beklenen, 1e-5) << d.aci;
    }
    Parca ucgen = *dikdortgen("u", 1, 1);
    // A box along the long side would be about 141.4 by 70.7, the same area as the 100 by 100 box
    // along the legs. No turn is expected.
    ucgen.dis = {{0, 0}, {100, 0}, {0, 100}};
    EXPECT_EQ(taban_acisi(ucgen), 0.0);
    Parca l_sekli = *dikdortgen("l", 1, 1);
    l_sekli.dis = {{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 80}, {0, 80}};
    EXPECT_EQ(taban_acisi(l_sekli), 0.0);
    l_sekli.dis = donustur(l_sekli.dis, 30, 0, 0);
    EXPECT_NEAR(taban_acisi(l_sekli), -30.0, 1e-5);

    // An outline edited in place with the same number of points is computed again.
    auto p = dikdortgen("r", 100, 50);
    // This first call is needed: without it there would be no earlier answer that could be wrongly
    // reused after the edit.
    EXPECT_EQ(taban_acisi(*p), 0.0);
    p->dis = donustur(p->dis, 30, 0, 0);
    EXPECT_NEAR(taban_acisi(*p), -30.0, 1e-5);

    // Points on a straight edge such as (50, 0) are dropped, and points less than a millionth
    // apart count as one. The comparison is exact, so the corner must come back as 100, not
    // 100.0000004.
    EXPECT_EQ(_konveks_zarf({{0, 0}, {50, 0}, {100, 0}, {100, 50}, {0, 50}, {0.0000001, 0}, {100.0000004, 50}}),
              (Nokta_listesi{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    // Points all on one line leave just the two ends.
    EXPECT_EQ(_konveks_zarf({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), (Nokta_listesi{{0, 0}, {3, 3}}));
    EXPECT_TRUE(_konveks_zarf({}).empty());
}

// A job with one sheet whose first copy sits at x; undo/redo restore it.
struct ModelGeriFixture : ::testing::Test {
    Is is;
    void SetUp() override {
        is.parca_ekle({dikdortgen("a", 10, 10)});
        is.levhalar = {Levha(0, 100, 100, {Yerlesim{0}})};
        is.degisti = false;
    }
    double x() const { return is.levhalar[0].parcalar[0].x; }
    // The snapshot must come before the edit, since undo returns to the state that was saved.
    void degistir(double yeni) {
        is.kaydet_geri();
        is.levhalar[0].parcalar[0].x = yeni;
    }
};

TEST_F(ModelGeriFixture, UndoRedoRoundTripAndLimit) {
    EXPECT_FALSE(is.geri_al());
    EXPECT_FALSE(is.ileri_al());
    // With 61 changes and room for 60 snapshots, the one holding x = 0 is pushed out, so sixty
    // undos end at 1.
    for (int i = 1; i <= 61; ++i) degistir(i);
    EXPECT_EQ(is._geri.size(), GERI_AZAMI);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(is.geri_al());
    EXPECT_EQ(x(), 1.0);  // the state before the first change is gone
    EXPECT_FALSE(is.geri_al());
    EXPECT_EQ(is._ileri.size(), 60u);
    ASSERT_TRUE(is.ileri_al());
    EXPECT_EQ(x(), 2.0);
    // A new change after an undo discards the redo steps, which no longer follow from the current
    // state.
    degistir(100);
    EXPECT_TRUE(is._ileri.empty());
    EXPECT_FALSE(is.ileri_al());
}

TEST_F(ModelGeriFixture, UndoRestoresQuantitiesNotOtherProperties) {
    // Snapshots hold the sheets and the part quantities. The priority lives in the shared part
    // record and stays at 9 through the undo. Redo brings back 7 and 4, so undo must store the
    // current state before replacing it.
    is.kaydet_geri();
    is.parcalar[0]->adet = 7;
    is.parcalar[0]->oncelik = 9;
    is.levhalar[0].adet = 4;
    ASSERT_TRUE(is.geri_al());
    EXPECT_EQ(is.parcalar[0]->adet, 1);
    EXPECT_EQ(*is.parcalar[0]->oncelik, 9);
    EXPECT_EQ(is.levhalar[0].adet, 1);
    ASSERT_TRUE(is.ileri_al());
    EXPECT_EQ(is.parcalar[0]->adet, 7);
    EXPECT_EQ(is.levhalar[0].adet, 4);
}

TEST_F(ModelGeriFixture, UndoAfterSaveMarksTheJobChanged) {
    degistir(5);
    is.degisti = false;  // as after a save
    ASSERT_TRUE(is.geri_al());
    EXPECT_TRUE(is.degisti);
    is.degisti = false;
    ASSERT_TRUE(is.ileri_al());
    EXPECT_TRUE(is.degisti);
}

TEST_F(ModelGeriFixture, SnapshotsOfOtherPartTypesAreSkipped) {
    degistir(5);   // snapshot with type "a"
    is.parca_ekle({dikdortgen("b", 1, 1)});
    degistir(6);   // snapshot with types "a", "b"
    is.parca_sil({1});
    is.parca_ekle({dikdortgen("c", 1, 1)});
    // Same number of types as the newest snapshot, but "b" was replaced by
    // "c": that snapshot must not be applied; the older ones do not fit either.
    const double once = x();
    // Snapshots that do not fit are thrown away during the search, which is why the undo list ends
    // up empty although nothing was restored.
    EXPECT_FALSE(is.geri_al());
    EXPECT_TRUE(is._geri.empty());
    EXPECT_EQ(x(), once);

    // Removing a type again makes the oldest snapshot fit.
    is = Is();
    // The fixture is set up again by hand because the job was just replaced with an empty one.
    ModelGeriFixture::SetUp();
    degistir(5);
    is.parca_ekle({dikdortgen("b", 1, 1)});
    degistir(6);
    is.parca_sil({1});
    // The newest snapshot, with two types, is passed over. The older one with only "a" fits and
    // has x = 0.
    ASSERT_TRUE(is.geri_al());
    EXPECT_EQ(x(), 0.0);
}

TEST(ModelIs, CopiesAreIndependentWhereTheyMustBe) {
    Is is;
    is.parca_ekle({dikdortgen("a", 10, 10)});
    is.levhalar = {Levha(0, 100, 100, {Yerlesim{0}})};
    // One snapshot is taken so the copies can differ: a plain copy carries the history along, the
    // light one starts without it.
    is.kaydet_geri();

    Is kopya = is;  // shares the part records, copies everything else
    kopya.levhalar[0].parcalar[0].x = 50;
    kopya.ayarlar["sure"] = 1.0;
    EXPECT_EQ(is.levhalar[0].parcalar[0].x, 0.0);
    EXPECT_EQ(is.ayarlar["sure"], 6.0);
    EXPECT_EQ(kopya.parcalar[0].get(), is.parcalar[0].get());
    EXPECT_EQ(kopya._geri.size(), 1u);

    // The light copy also duplicates the part records, so changing a quantity there does not reach
    // the original job.
    Is hafif = is.hafif_kopya();
    EXPECT_NE(hafif.parcalar[0].get(), is.parcalar[0].get());
    hafif.parcalar[0]->adet = 9;
    EXPECT_EQ(is.parcalar[0]->adet, 1);
    EXPECT_TRUE(hafif._geri.empty());
    EXPECT_TRUE(hafif._ileri.empty());
    EXPECT_EQ(hafif.levhalar.size(), 1u);
    EXPECT_EQ(hafif.stoklar.size(), 1u);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// A part past the largest size the engine places is a finding worded as
// the drawing check words it; a hole counts in the size.
TEST(ModelIs, PartsTooLargeAreFindings) {
    auto p = [](const std::string& ad, double w, double h, std::vector<Nokta_listesi> delikler = {}) {
        return geometriden_parca(ad, "", {{0, 0}, {w, 0}, {w, h}, {0, h}}, delikler);
    };
    // The limit itself is allowed: 2500000 gives no finding. The last part has an outline only 100
    // wide, but its hole reaches x = 2600000 and that becomes the reported width.
    const std::vector<std::string> b = cok_buyuk_parcalar(
        {p("normal", 3000, 1500), p("cubuk", 3000000, 10), p("sinirda", 2500000, 10),
         p("delikli", 100, 100, {{{10, 10}, {2600000, 10}, {2600000, 20}, {10, 20}}})});
    EXPECT_EQ(b, (std::vector<std::string>{
                     "cubuk: Kontur 3000000.00 × 10.00 mm: dizilebilecek en büyük ölçü 2500000 mm",
                     "delikli: Kontur 2600000.00 × 100.00 mm: dizilebilecek en büyük ölçü 2500000 mm"}));
}

}  // namespace
}  // namespace velmorak
