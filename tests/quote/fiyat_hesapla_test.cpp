// The price formula over its material and labour methods, "no value" kept
// apart from 0, and the remnant-aware cut area of one sheet.
#include "quote/fiyat_hesapla.h"

#include <gtest/gtest.h>

namespace velmorak {
namespace {

// Base data for the tables below: one plate kind of 3000 × 1500 mm, which is 4.5 m² a plate and 9
// m² for the two. The expected figures are worked out from these numbers, so a change here moves
// them; a test that needs another case alters its own copy.
FiyatVerisi ornek_veri() {
    FiyatVerisi v;
    v.kalinlik_mm = 2.0;
    PlakaTuru t;
    t.genislik_mm = 3000;
    t.yukseklik_mm = 1500;
    t.adet = 2;
    v.plaka_turleri = {t};
    // The last number of an entry is its used area in mm², here 3.0 and 2.25 m². "artik" adds them
    // to 5.25 m²; "son" charges the first sheet in full and the last by its used area, 4.5 + 2.25
    // = 6.75 m².
    v.levha_malzeme = std::vector<LevhaMalzemesi>{{3000, 1500, 1, 3000000}, {3000, 1500, 1, 2250000}};
    // 4.2 m², for which the "net" row expects 4.2 × 1.15 = 4.83 m². The tests do not set that 15
    // %, so the row also fails if the built-in allowance changes.
    v.net_alan_mm2 = 4200000;
    // 5400 s is 1.5 h and costs 165 at 110 an hour. For "metre", 12.5 m at 1.2 gives 15 and 140
    // pierces at 0.05 give 7.
    v.toplam_sure_sn = 5400;
    v.toplam_kesim_uzunlugu_mm = 12500;
    v.toplam_delme = 140;
    return v;
}

Oranlar ornek_oran() {
    Oranlar o;
    o.yogunluk = 7850;
    o.kg_fiyati = 30;
    o.kesim_fiyati = 1.2;
    o.delme_fiyati = 0.05;
    o.saat_fiyati = 110;
    return o;
}

TEST(FiyatHesapla, MalzemeYontemleriTablosu) {
    struct Durum {
        const char* yontem;
        bool levha_var, net_var;
        double kullanilan_m2, maliyet;
        // False where the method lacked its data and full plates were priced instead. `rapor`
        // still holds the requested method then, so the name alone does not tell that a fallback
        // took place.
        bool uygulandi;
        const char* rapor;
    };
    const Durum durumlar[] = {
        {"tam", true, true, 9.0, 4239.0, true, "tam"},
        {"artik", true, true, 5.25, 2472.75, true, "artik"},
        {"son", true, true, 6.75, 3179.25, true, "son"},
        {"net", true, true, 4.83, 2274.93, true, "net"},
        // Without their data the methods price full plates.
        {"artik", false, true, 9.0, 4239.0, false, "artik"},
        {"son", false, true, 9.0, 4239.0, false, "son"},
        {"net", true, false, 9.0, 4239.0, false, "net"},
        // An unknown method is priced and reported as "artik".
        {"bilinmez", true, true, 5.25, 2472.75, true, "artik"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yontem);
        FiyatVerisi v = ornek_veri();
        if (!d.levha_var) v.levha_malzeme.reset();
        if (!d.net_var) v.net_alan_mm2.reset();
        FiyatSecenekleri s;
        s.kar_marji_yuzde = 10;
        s.kdv_yuzde = 20;
        s.malzeme_yontemi = d.yontem;
        const FiyatSonucu r = fiyat_hesapla(v, ornek_oran(), s);
        EXPECT_NEAR(r.malzeme.kullanilan_m2, d.kullanilan_m2, 1e-9);
        // Cost is used area × 0.002 m × 7850 kg/m³ × 30: for "artik", 5.25 m² weighs 82.425 kg and
        // costs 2472.75.
        EXPECT_NEAR(r.malzeme.malzeme_maliyeti, d.maliyet, 0.005);
        EXPECT_EQ(r.malzeme.yontem_uygulandi, d.uygulandi);
        EXPECT_EQ(r.malzeme.yontem, d.rapor);
        // Must stop the test on failure, since the next checks index the first entry.
        ASSERT_EQ(r.malzeme.plaka_detaylari.size(), 1u);
        // One plate stays at 4.5 × 0.002 × 7850 = 70.65 kg, and 70.65 × 30 = 2119.5, whichever
        // method decides the charged area.
        EXPECT_NEAR(r.malzeme.plaka_detaylari[0].tek_plaka_kg, 70.65, 1e-9);
        EXPECT_NEAR(r.malzeme.plaka_detaylari[0].tek_plaka_maliyeti, 2119.5, 1e-9);
        EXPECT_NEAR(r.malzeme.tam_m2, 9.0, 1e-12);
        // Absent sheet or net data does not make the price incomplete; the fallback rows pass here
        // too.
        EXPECT_FALSE(r.malzeme.eksik_veri);
    }
    // The full-plate case carries through margin and VAT.
    FiyatSecenekleri s;
    s.kar_marji_yuzde = 10;
    s.kdv_yuzde = 20;
    s.malzeme_yontemi = "tam";
    const FiyatSonucu r = fiyat_hesapla(ornek_veri(), ornek_oran(), s);
    // Margin first, VAT on top of it: 10 % of 4239 is 423.9, and 20 % of 4662.9 is 932.58.
    EXPECT_NEAR(r.malzeme.kar_tutari, 423.9, 1e-9);
    EXPECT_NEAR(r.malzeme.kdv_tutari, 932.58, 1e-9);
    EXPECT_NEAR(r.malzeme.toplam, 5595.48, 1e-9);
}

TEST(FiyatHesapla, IscilikYontemleriVeMarjlar) {
    struct Durum {
        const char* yontem;
        std::optional<double> iscilik_kar;
        double sure, kesim, delme, ara, toplam, marj;
        const char* rapor;
    };
    // Totals apply margin, then VAT: 165 × 1.1 × 1.2 = 217.8 and 22 × 1.1 × 1.2 = 29.04. The
    // unknown "saat" is priced by time and reported as "sure".
    const Durum durumlar[] = {
        {"sure", 10.0, 165.0, 0, 0, 165.0, 217.8, 10.0, "sure"},
        {"metre", 10.0, 0, 15.0, 7.0, 22.0, 29.04, 10.0, "metre"},
        // No labour margin: the material margin (25) applies; explicit 0 gives none.
        {"sure", std::nullopt, 165.0, 0, 0, 165.0, 165.0 * 1.25 * 1.2, 25.0, "sure"},
        {"metre", 0.0, 0, 15.0, 7.0, 22.0, 22.0 * 1.2, 0.0, "metre"},
        {"saat", 10.0, 165.0, 0, 0, 165.0, 217.8, 10.0, "sure"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yontem);
        FiyatSecenekleri s;
        // Differs from the labour margin of 10, so taking the wrong one shows in the totals.
        s.kar_marji_yuzde = 25;
        s.kdv_yuzde = 20;
        s.iscilik_kar_marji_yuzde = d.iscilik_kar;
        s.yontem = d.yontem;
        const IscilikGrubu i = fiyat_hesapla(ornek_veri(), ornek_oran(), s).iscilik;
        EXPECT_NEAR(i.sure_maliyeti, d.sure, 1e-9);
        EXPECT_NEAR(i.kesim_maliyeti, d.kesim, 1e-9);
        EXPECT_NEAR(i.delme_maliyeti, d.delme, 1e-9);
        EXPECT_NEAR(i.ara_toplam, d.ara, 1e-9);
        EXPECT_NEAR(i.toplam, d.toplam, 1e-9);
        EXPECT_EQ(i.kar_marji_yuzde, d.marj);
        EXPECT_EQ(i.yontem, d.rapor);
    }
    const GrupToplami g = _grup_toplami(100, 10, 20);
    EXPECT_DOUBLE_EQ(g.kar_tutari, 10);
    EXPECT_DOUBLE_EQ(g.kdv_tutari, 22);
    EXPECT_DOUBLE_EQ(g.toplam, 132);
}

TEST(FiyatHesapla, DegerYokSifirdanAyri) {
    // Empty data and rates: no plate kind, incomplete, every amount 0.
    const FiyatSonucu bos = fiyat_hesapla(FiyatVerisi{}, Oranlar{});
    EXPECT_TRUE(bos.malzeme.eksik_veri);
    EXPECT_TRUE(bos.malzeme.eksik_plaka_turleri.empty());
    EXPECT_EQ(bos.malzeme.toplam, 0.0);
    EXPECT_EQ(bos.iscilik.yontem, "sure");
    EXPECT_EQ(bos.iscilik.sure_maliyeti, 0.0);

    // Single-plate keys: present gives one kind "Plaka"; present as 0 gives a missing kind.
    FiyatVerisi v;
    v.kalinlik_mm = 2;
    v.plaka_genislik_mm = 3000;
    v.plaka_yukseklik_mm = 1500;
    v.plaka_adedi = 1;
    FiyatSecenekleri tam;
    tam.malzeme_yontemi = "tam";
    auto r = fiyat_hesapla(v, ornek_oran(), tam);
    ASSERT_EQ(r.malzeme.plaka_detaylari.size(), 1u);
    EXPECT_EQ(r.malzeme.plaka_detaylari[0].ad, "Plaka");
    EXPECT_FALSE(r.malzeme.eksik_veri);
    // 0.0 is a value, so the keys still describe a plate, but one without a usable size: it moves
    // from the details to the missing kinds.
    v.plaka_genislik_mm = 0.0;
    r = fiyat_hesapla(v, ornek_oran(), tam);
    EXPECT_TRUE(r.malzeme.plaka_detaylari.empty());
    EXPECT_EQ(r.malzeme.eksik_plaka_turleri.size(), 1u);
    EXPECT_TRUE(r.malzeme.eksik_veri);

    // A count of 0 is priced as zero plates; a count without value is missing.
    FiyatVerisi w = ornek_veri();
    w.plaka_turleri[0].adet = 0;
    // Copied after the count was set to 0, so the two kinds differ only in 0 against no value, and
    // that alone decides which list each lands in.
    PlakaTuru eksik = w.plaka_turleri[0];
    eksik.adet.reset();
    w.plaka_turleri.push_back(eksik);
    r = fiyat_hesapla(w, ornek_oran(), tam);
    ASSERT_EQ(r.malzeme.plaka_detaylari.size(), 1u);
    EXPECT_EQ(r.malzeme.plaka_detaylari[0].tam_m2, 0.0);
    EXPECT_EQ(r.malzeme.eksik_plaka_turleri.size(), 1u);
    EXPECT_TRUE(r.malzeme.eksik_veri);

    // "net" with net area 0 is applied and costs nothing.
    FiyatVerisi n = ornek_veri();
    // Compare the table's "net" row without a value, which falls back to 9 m² and reports the
    // method as not applied.
    n.net_alan_mm2 = 0.0;
    FiyatSecenekleri net;
    net.malzeme_yontemi = "net";
    r = fiyat_hesapla(n, ornek_oran(), net);
    EXPECT_TRUE(r.malzeme.yontem_uygulandi);
    EXPECT_EQ(r.malzeme.malzeme_maliyeti, 0.0);

    // Material not included: amounts 0, masses and details kept.
    FiyatSecenekleri haric = tam;
    haric.malzeme_dahil = false;
    haric.kar_marji_yuzde = 10;
    r = fiyat_hesapla(ornek_veri(), ornek_oran(), haric);
    EXPECT_FALSE(r.malzeme.dahil);
    EXPECT_FALSE(r.malzeme_dahil);
    EXPECT_EQ(r.malzeme.toplam, 0.0);
    EXPECT_EQ(r.malzeme.malzeme_maliyeti, 0.0);
    // 2 × 70.65 kg, the same mass as when the material is charged.
    EXPECT_NEAR(r.malzeme.toplam_kg, 141.3, 1e-9);
    EXPECT_EQ(r.malzeme.plaka_detaylari.size(), 1u);
}

TEST(FiyatHesapla, LevhaKullanimKurallari) {
    FiyatVerisi v = ornek_veri();
    // Used area above the sheet is charged the sheet; adet 0 counts as one sheet;
    // an entry of another size is ignored.
    v.levha_malzeme = std::vector<LevhaMalzemesi>{{3000, 1500, 0, 9e9}, {2500, 1250, 3, 1e6}};
    FiyatSecenekleri s;
    s.malzeme_yontemi = "artik";
    auto r = fiyat_hesapla(v, ornek_oran(), s);
    // 9e9 mm² would be 9000 m²; held to one sheet it is 4.5 m². The other size adds nothing
    // despite its count of 3.
    EXPECT_NEAR(r.malzeme.kullanilan_m2, 4.5, 1e-12);
    // "son": the last entry is of another size, so every sheet of the kind counts full.
    v.levha_malzeme = std::vector<LevhaMalzemesi>{{3000, 1500, 2, 1e6}, {2500, 1250, 1, 1e6}};
    s.malzeme_yontemi = "son";
    r = fiyat_hesapla(v, ornek_oran(), s);
    EXPECT_NEAR(r.malzeme.kullanilan_m2, 9.0, 1e-12);
}

TEST(ArtikDisiAlan, SeritVeCizgiYontemleri) {
    struct Durum {
        const char* ad;
        // Ends as x1, y1, x2, y2 in mm. Lines parallel to an edge split the sheet into regions,
        // and those holding a box are charged. An end up to 60 mm from an edge or another line is
        // drawn on to it; at 70 mm the sheet stays whole.
        std::vector<AlanCizgisi> cizgiler;
        // With no box the whole sheet is charged. A box lying across the line at 2000 is charged
        // to one region only, the right one: 1000 × 1500 = 1500000.
        std::vector<AlanKutusu> kutular;
        // Half of it widens the boxes when a free strip is sought: (1000 + 5) × 1500 = 1507500.
        // Where a line divides the sheet it changes nothing.
        double aralik;
        // In mm². "kose" closes a 1000 × 800 corner over the 50 mm gap between its lines: 4500000
        // − 800000 = 3700000.
        double beklenen;
    };
    const AlanKutusu k = {100, 100, 900, 700};
    // Without a straight line, the free strip of larger area is left out if it is at least 100 mm
    // wide: beside the 2700 × 1300 box, 200 × 3000 beats 300 × 1500, leaving 3900000. A slanted
    // line does not count as one. A straight line that makes no cut still rules the strips out, as
    // in "uclar uzak".
    const std::vector<Durum> durumlar = {
        {"kutusuz", {{2000, 0, 2000, 1500}}, {}, 0, 4500000},
        {"serit aralikli", {}, {{0, 0, 1000, 500}}, 10, 1507500},
        {"dar serit alanla kazanir", {}, {{0, 0, 2700, 1300}}, 0, 3900000},
        {"tam 100", {}, {{0, 0, 2900, 1500}}, 0, 4350000},
        {"serit yok", {}, {{50, 50, 2960, 1460}}, 0, 4500000},
        {"egik cizgi", {{0, 0, 100, 100}}, {{0, 0, 1000, 500}}, 0, 1500000},
        {"uclar kenara", {{2000, 30, 2000, 1470}}, {k}, 0, 3000000},
        {"tam 60", {{2000, 60, 2000, 1440}}, {k}, 0, 3000000},
        {"uclar uzak", {{2000, 70, 2000, 1430}}, {k}, 0, 4500000},
        {"kose", {{2000, 20, 2000, 800}, {2050, 800, 2970, 800}}, {k}, 0, 3700000},
        {"ilk aday kazanir", {{2000, 55, 2000, 1500}, {2000, 58, 3000, 58}}, {k}, 0, 3000000},
        {"tasan cizgi", {{2000, -100, 2000, 1600}}, {k}, 0, 3000000},
        {"sifir boy", {{2000, 10, 2000, 50}}, {k}, 0, 4500000},
        {"sag bolge", {{2000, 0, 2000, 1500}}, {{2100, 100, 2900, 700}}, 0, 1500000},
        {"merkez cizgide", {{2000, 0, 2000, 1500}}, {{1900, 100, 2100, 700}}, 0, 1500000},
        {"iki bolge", {{2000, 0, 2000, 1500}}, {k, {2100, 100, 2900, 700}}, 0, 4500000},
        {"levha disi kutu", {{2000, 0, 2000, 1500}}, {{3100, 100, 3300, 700}}, 0, 1500000},
        {"L bolge", {{2000, 0, 2000, 1500}, {2000, 700, 3000, 700}}, {{2100, 100, 2900, 600}}, 0, 700000},
        {"aralik etkisiz", {{2000, 0, 2000, 1500}}, {k}, 50, 3000000},
        {"disaridaki cizgi", {{500, -300, 500, -100}}, {k}, 0, 4500000},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_NEAR(artik_disi_alan(3000, 1500, d.cizgiler, d.kutular, d.aralik), d.beklenen, 1e-6);
    }
    EXPECT_EQ(artik_disi_alan(0, 1500, {}, {k}), 0.0);
}

}  // namespace
}  // namespace velmorak
