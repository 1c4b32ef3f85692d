// Placement transform, placed copy, stock sheet type, nested sheet and the
// default settings.
#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {
namespace {

// Covers the records a job is built from: the placement transform and its inverse, a placed copy,
// a stock sheet, a nested sheet and the default settings. Placed copies are known by their index
// on the sheet, and the manual order, pauses, labels, compensation and groups all refer to those
// indices. Much of the file therefore checks that copying and remapping keep these references
// consistent. The stored forms are compared as exact text or read back, because field order and
// number types matter there.
TEST(ModelDonustur, MirrorActsBeforeRotation) {
    struct Durum { Nokta p; double aci; bool ayna; Nokta beklenen; };
    // In the second row (10, 0) is mirrored to (-10, 0), turned by 90 to (0, -10), then shifted to
    // (100, 40). Turning first would leave the mirror without effect and give (100, 60).
    const Durum tablo[] = {
        {{10, 0}, 90, false, {100.0, 60.0}},
        {{10, 0}, 90, true, {100.0, 40.0}},
        {{10, 0}, 0, true, {90.0, 50.0}},
        {{0, 5}, 0, true, {100.0, 55.0}},
    };
    for (const auto& d : tablo) {
        auto s = donustur({d.p}, d.aci, 100, 50, d.ayna);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_NEAR(s[0].x, d.beklenen.x, 1e-12);
        EXPECT_NEAR(s[0].y, d.beklenen.y, 1e-12);
    }
    EXPECT_TRUE(donustur({}, 33, 1, 2).empty());
    // Nothing is snapped to exact values.
    auto yarim = donustur({{10, 0}}, 180, 0, 0);
    EXPECT_EQ(yarim[0].x, -10.0);
    // The sine of 180 degrees is not exactly zero in floating point, and the tiny remainder is
    // kept.
    EXPECT_NE(yarim[0].y, 0.0);
    EXPECT_LT(std::abs(yarim[0].y), 1e-14);
}

TEST(ModelDonustur, InverseReturnsThePointWithinRounding) {
    Nokta geri = ters_donustur({100.0, 60.0}, 90, 100, 50);
    EXPECT_NEAR(geri.x, 10.0, 1e-12);
    EXPECT_NEAR(geri.y, 0.0, 1e-12);
    // An uneven angle, a shift and a mirror together show that the inverse undoes the steps in
    // reverse order: shift, turn, mirror.
    auto ileri = donustur({{30, 20}}, 37.5, 123.25, -7, true);
    Nokta p = ters_donustur(ileri[0], 37.5, 123.25, -7, true);
    EXPECT_NEAR(p.x, 30.0, 1e-12);
    EXPECT_NEAR(p.y, 20.0, 1e-12);
}

TEST(ModelYerlesim, StoredFormKeepsValuesUnchanged) {
    Yerlesim y{3};
    // A copy is stored as a bare array of type, angle, mirror, x and y, so the order is the
    // format. The type is written as an integer and the other numbers keep a decimal part.
    EXPECT_EQ(json_yaz(y.sozluk(), {.ascii = false}), "[3, 0.0, false, 0.0, 0.0]");
    Yerlesim k{1, 90.0, true, 12.345678, -4.0};
    EXPECT_EQ(json_yaz(k.sozluk(), {.ascii = false}), "[1, 90.0, true, 12.345678, -4.0]");
    Yerlesim kopya = k.kopya();
    kopya.x = 1;
    EXPECT_EQ(k.x, 12.345678);
    EXPECT_EQ(kopya.tur, 1);
}

TEST(ModelStok, StoredFormAndReadBack) {
    Stok s("Levha A", 3000, 1500);
    Json d = s.sozluk();
    EXPECT_EQ(json_yaz(d, {.ascii = false}),
              R"({"ad": "Levha A", "g": 3000.0, "y": 1500.0, "adet": null, "artik": false, "aktif": true, "marj": null, "sinir": null})");
    // An empty shape counts as none: it adds no ninth key, and the area falls back to width times
    // height.
    s.sekil = Json::object();
    EXPECT_EQ(s.sozluk().size(), 8u);
    EXPECT_EQ(s.alan(), 3000.0 * 1500.0);

    // Sizes given as text are converted. Absent optional keys stay unset, except that a stock is
    // active unless told otherwise.
    Stok o = Stok::sozlukten(Json{{"ad", "x"}, {"g", "3000"}, {"y", 10}});
    EXPECT_EQ(o.genislik, 3000.0);
    EXPECT_FALSE(o.adet);
    EXPECT_FALSE(o.artik);
    EXPECT_TRUE(o.aktif);
    EXPECT_FALSE(o.marj);
    EXPECT_FALSE(o.sinir);
    EXPECT_FALSE(o.sekil);
    EXPECT_FALSE(Stok::sozlukten(Json{{"ad", "x"}, {"g", 1}, {"y", 1}, {"aktif", false}}).aktif);

    Stok tam("t", 1, 2, 4, true, 0.0);
    tam.sinir = 2;
    // Keys the program does not use in the area, like "not", must survive a write and a read.
    tam.sekil = Json{{"dis", {{0, 0}, {10, 0}, {10, 5}}}, {"not", "kalır"}};
    Stok geri = Stok::sozlukten(tam.sozluk());
    EXPECT_EQ(geri.sozluk(), tam.sozluk());
    EXPECT_EQ((*geri.sekil)["not"], "kalır");

    // A missing size and an unreadable one raise different error kinds.
    EXPECT_THROW(Stok::sozlukten(Json{{"ad", "x"}, {"g", 1}}), AnahtarHatasi);
    EXPECT_THROW(Stok::sozlukten(Json{{"ad", "x"}, {"g", "abc"}, {"y", 1}}), DonusumHatasi);
}

TEST(ModelStok, ShapedAreaIgnoresOrientation) {
    Json kare = Json::array({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    Json ters_kare = Json::array({{0, 5}, {10, 5}, {10, 0}, {0, 0}});
    Json delik = Json::array({{2, 2}, {4, 2}, {4, 4}, {2, 4}});
    Stok s("s", 1, 1);
    // Both point orders give 50 for the outline and 50 - 4 = 46 with the hole, so the sign of the
    // signed area must not leak into the result.
    for (const Json& dis : {kare, ters_kare}) {
        s.sekil = Json{{"dis", dis}, {"delikler", {delik}}};
        EXPECT_DOUBLE_EQ(s.alan(), 46.0);
        s.sekil = Json{{"dis", dis}};
        EXPECT_DOUBLE_EQ(s.alan(), 50.0);
    }
    // A hole larger than the outline would give 4 - 50, and the area stops at 0.
    s.sekil = Json{{"dis", delik}, {"delikler", {kare}}};
    EXPECT_EQ(s.alan(), 0.0);
    s.sekil = Json{{"delikler", Json::array()}};
    EXPECT_THROW(s.alan(), AnahtarHatasi);

    // The helper keeps the sign: counterclockwise is positive, clockwise negative, and fewer than
    // three points give 0.
    EXPECT_EQ(_alan(Json::array({{0, 0}, {2, 0}, {2, 2}, {0, 2}})), 4.0);
    EXPECT_EQ(_alan(Json::array({{0, 2}, {2, 2}, {2, 0}, {0, 0}})), -4.0);
    EXPECT_EQ(_alan(Json::array()), 0.0);
    EXPECT_EQ(_alan(Json::array({{0, 0}, {2, 2}})), 0.0);
}

// Three copies with overlapping references, so that deleting the middle one touches every kind of
// index list.
Levha ornek_levha() {
    Levha l(0, 3000, 1500, {Yerlesim{0}, Yerlesim{1, 0, false, 100, 0}, Yerlesim{2, 0, false, 200, 0}});
    l.elle_sira = std::vector<int>{2, 1, 0};
    l.duraklama = {1, 2};
    l.etiketler = {0};
    l.telafi[2] = false;
    l.ortak_gruplar = {Json{{"indeksler", {0, 1}}}, Json{{"indeksler", {0, 2}}, {"w", 5.0}}};
    l.sira_gruplari = {Json{{"indeksler", {0, 1, 2}}, {"yon", "Soldan sağa"}}, Json{{"indeksler", {1, 2}}}};
    return l;
}

TEST(ModelLevha, NewSheetAndCopyAreIndependent) {
    Levha yeni(0, 3000.0, 1500.0);
    EXPECT_TRUE(yeni.parcalar.empty());
    EXPECT_FALSE(yeni.elle_sira);
    EXPECT_FALSE(yeni.artik_x);
    EXPECT_EQ(yeni.adet, 1);
    EXPECT_FALSE(yeni.rulo);
    EXPECT_FALSE(yeni.isaretli);

    Levha l = ornek_levha();
    l.teknik["giris_aktif"] = false;
    l.telafi[0] = Json{{"aktif", true}, {"kerf_dis", 0.1}};
    l.artik_plakalar = std::vector<std::pair<double, double>>{{10, 20}};
    Levha k = l.kopya();
    k.parcalar.push_back(Yerlesim{0});
    k.parcalar[0].x = 99;
    // The groups and settings are nested JSON, so these edits would reach the original if the copy
    // were shallow.
    k.ortak_gruplar[0]["indeksler"].push_back(7);
    k.telafi[0]["kerf_dis"] = 0.5;
    k.teknik["x"] = 1;
    k.duraklama.insert(0);
    EXPECT_EQ(l.parcalar.size(), 3u);
    EXPECT_EQ(l.parcalar[0].x, 0.0);
    EXPECT_EQ(l.ortak_gruplar[0]["indeksler"].size(), 2u);
    EXPECT_EQ(l.telafi[0]["kerf_dis"], 0.1);
    EXPECT_FALSE(l.teknik.contains("x"));
    EXPECT_EQ(l.duraklama, (std::set<int>{1, 2}));
    // The remnant plates are deliberately absent from the copy, although the source has them.
    EXPECT_FALSE(k.artik_plakalar);

    // An empty manual order becomes unset in the copy, and a count of 0 becomes 1.
    l.elle_sira = std::vector<int>{};
    l.adet = 0;
    Levha k2 = l.kopya();
    EXPECT_FALSE(k2.elle_sira);
    EXPECT_EQ(k2.adet, 1);

    l.ortak_gruplar.push_back(Json{{"w", 1}});
    EXPECT_THROW(l.kopya(), AnahtarHatasi);
}

TEST(ModelLevha, RemapFollowsSurvivingCopies) {
    Levha l = ornek_levha();
    // The map goes from old index to new. The order 2, 1, 0 loses copy 1 and becomes 1, 0. Group
    // {0, 1} is left with one member and is dropped, while {0, 2} becomes {0, 1} and keeps its
    // other keys.
    l.indeksleri_esle({{0, 0}, {2, 1}});  // copy 1 deleted
    EXPECT_EQ(*l.elle_sira, (std::vector<int>{1, 0}));
    EXPECT_EQ(l.duraklama, (std::set<int>{1}));
    EXPECT_EQ(l.telafi.size(), 1u);
    EXPECT_EQ(l.telafi.at(1), false);
    ASSERT_EQ(l.ortak_gruplar.size(), 1u);
    EXPECT_EQ(l.ortak_gruplar[0]["indeksler"], Json({0, 1}));
    EXPECT_EQ(l.ortak_gruplar[0]["w"], 5.0);
    ASSERT_EQ(l.sira_gruplari.size(), 1u);
    EXPECT_EQ(l.sira_gruplari[0]["indeksler"], Json({0, 1}));
    EXPECT_EQ(l.sira_gruplari[0]["yon"], "Soldan sağa");

    Levha b = ornek_levha();
    b.indeksleri_esle({});
    EXPECT_FALSE(b.elle_sira);
    EXPECT_TRUE(b.duraklama.empty() && b.etiketler.empty() && b.telafi.empty());
    EXPECT_TRUE(b.ortak_gruplar.empty() && b.sira_gruplari.empty());

    Levha t(0, 1, 1, {Yerlesim{0}, Yerlesim{0}});
    t.duraklama = {0};
    t.elle_sira = std::vector<int>{0, 1};
    // A swap has to be read from the old indices at once. Changing 0 to 1 and then 1 to 0 in place
    // would put the pause back on 0.
    t.indeksleri_esle({{0, 1}, {1, 0}});
    EXPECT_EQ(t.duraklama, (std::set<int>{1}));
    EXPECT_EQ(*t.elle_sira, (std::vector<int>{1, 0}));
}

TEST(ModelLevha, HandMoveDissolvesTornGroups) {
    Levha l(0, 1, 1);
    l.ortak_gruplar = {Json{{"indeksler", {1, 2}}}, Json{{"indeksler", {3, 4}}}, Json{{"indeksler", {3}}}};
    l.sira_gruplari = {Json{{"indeksler", {3, 4}}}};
    Levha a = l;
    // Moving copy 3 alone tears {3, 4} apart, so that common group goes. The group {3} moved whole
    // and stays, and the sequence group is untouched because it does not depend on position.
    a.grup_coz({3});
    ASSERT_EQ(a.ortak_gruplar.size(), 2u);
    EXPECT_EQ(a.ortak_gruplar[0]["indeksler"], Json({1, 2}));
    EXPECT_EQ(a.ortak_gruplar[1]["indeksler"], Json({3}));
    EXPECT_EQ(a.sira_gruplari.size(), 1u);
    Levha b = l;
    // Both members moved together, so no group is torn.
    b.grup_coz({3, 4});
    EXPECT_EQ(b.ortak_gruplar.size(), 3u);
}

// Where the engine laid each copy: a copy moved, turned, mirrored or added
// since reads as moved by hand, one moved back does not; the record follows
// the copies when some are deleted, travels with copies and undo, and a sheet
// without one (opened from a file) answers none.
TEST(ModelLevha, LaidRecordNamesCopiesMovedByHand) {
    Levha l(0, 1000, 500, {Yerlesim{0, 0, false, 10, 10}, Yerlesim{0, 0, false, 200, 10}, Yerlesim{1, 90, false, 400, 10}});
    // No answer and an empty set differ: the first means no laid record exists, the second that
    // nothing was moved since.
    EXPECT_FALSE(l.elle_degisenler());
    l.dizildi();
    EXPECT_EQ(l.elle_degisenler(), std::set<int>{});
    l.parcalar[0].x += 3;
    l.parcalar[2].aci = 91;
    l.parcalar.push_back(Yerlesim{0, 0, false, 600, 10});
    EXPECT_EQ(l.elle_degisenler(), (std::set<int>{0, 2, 3}));
    l.parcalar[0].x -= 3;
    l.parcalar[1].ayna = true;
    EXPECT_EQ(l.elle_degisenler(), (std::set<int>{1, 2, 3}));
    // The copy is erased first and the remap then shifts the laid record by one, turning {1, 2, 3}
    // into {0, 1, 2}. The added copy still has no laid position and stays listed.
    l.parcalar.erase(l.parcalar.begin());
    l.indeksleri_esle({{1, 0}, {2, 1}, {3, 2}});
    EXPECT_EQ(l.elle_degisenler(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(l.kopya().elle_degisenler(), l.elle_degisenler());
    Is is_;
    is_.levhalar.push_back(l);
    is_.kaydet_geri();
    // Laying again would clear the list, so getting it back after undo proves the snapshot carries
    // the record.
    is_.levhalar[0].dizildi();
    ASSERT_TRUE(is_.geri_al());
    EXPECT_EQ(is_.levhalar[0].elle_degisenler(), (std::set<int>{0, 1, 2}));
}

TEST(ModelVarsayilan, TablesAndIndependentCopies) {
    EXPECT_EQ(IS_VARSAYILAN_AYARLAR().size(), 53u);
    EXPECT_EQ(VARSAYILAN_YUVA().size(), 35u);
    EXPECT_EQ(IS_VARSAYILAN_AYARLAR()["yuva"], VARSAYILAN_YUVA());
    // Integer and floating settings are told apart because the stored text differs, 1 against 1.0.
    EXPECT_TRUE(IS_VARSAYILAN_AYARLAR()["mikro_adet"].is_number_integer());
    EXPECT_TRUE(VARSAYILAN_YUVA()["kullanim"].is_number_integer());
    EXPECT_TRUE(IS_VARSAYILAN_AYARLAR()["parca_araligi"].is_number_float());
    EXPECT_EQ(donme_acilari("5° adım").size(), 72u);
    EXPECT_EQ(donme_acilari("5° adım").back(), 355);
    EXPECT_EQ(donme_acilari("bilinmeyen"), (std::vector<int>{0, 90, 180, 270}));
    EXPECT_EQ(dondur_secimi("90°"), "0/90/180/270");
    EXPECT_EQ(dondur_secimi("yok böyle"), "0/90/180/270");
    EXPECT_EQ(dondur_eski_cevir("Keyfi"), "Herhangi açı");
    EXPECT_EQ(dondur_eski_cevir("90°"), "90°");
    EXPECT_EQ(DONME_SECENEKLERI().front(), "Genel ayar");
    EXPECT_EQ(PARCA_TEKNIK_ALANLARI().size(), 4u);

    // Given values are laid over the full defaults, so one key still yields all 35.
    Json yuva = yuva_secenekleri(Json{{"yuva", {{"coedge", true}}}});
    EXPECT_EQ(yuva["coedge"], true);
    EXPECT_EQ(yuva["acik_sonuc"], true);
    EXPECT_EQ(yuva.size(), 35u);
}

TEST(ModelVarsayilan, OldSingleKerfCarriesOver) {
    struct Durum { Json kaynak; std::optional<double> beklenen; };
    // The old single width is halved onto both sides: 0.3 gives 0.15 each. A "kerf_dis" in the
    // source blocks this, but "kerf_ic" alone does not, and its 0.05 is overwritten. Empty text
    // counts as 0.
    const Durum tablo[] = {
        {Json{{"kerf", 0.3}}, 0.15},
        {Json{{"kerf", 0.3}, {"kerf_dis", 0.2}}, std::nullopt},
        {Json{{"kerf", 0}}, 0.0},
        {Json{{"kerf", ""}}, 0.0},
        {Json{{"kerf", "0.4"}}, 0.2},
        {Json::object(), std::nullopt},
        {Json{{"kerf", 0.3}, {"kerf_ic", 0.05}}, 0.15},
    };
    for (const auto& d : tablo) {
        Json a = IS_VARSAYILAN_AYARLAR();
        telafi_gecis(a, d.kaynak);
        if (d.beklenen) {
            EXPECT_EQ(a["kerf_dis"], *d.beklenen) << d.kaynak;
            EXPECT_EQ(a["kerf_ic"], *d.beklenen) << d.kaynak;
        } else {
            EXPECT_EQ(a, IS_VARSAYILAN_AYARLAR()) << d.kaynak;
        }
    }
    Json a = IS_VARSAYILAN_AYARLAR();
    // Unreadable text throws before anything is written, so the settings stay as they were.
    EXPECT_THROW(telafi_gecis(a, Json{{"kerf", "abc"}}), DonusumHatasi);
    EXPECT_EQ(a, IS_VARSAYILAN_AYARLAR());
}

}  // namespace
}  // namespace velmorak
