// The job summary of a small job against figures worked out by hand, with
// and without the price tool's values; the report tables and the report
// files of names holding ";" and "=1+1"; the missing price settings.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <fstream>

#include "core/zip.h"
#include "nest_rapor/is_ozeti.h"
#include "ortak/gecici_klasor.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

Nokta_listesi kare(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

// Cutting time: 3 m/min (50 mm/s), 1 s a pierce, rapid moves taking no time.
const Json TEK = {{"hiz", 3.0}, {"delme", 1.0}, {"bos_hareket_hizi", 1e12}, {"katmanlar", Json::object()},
                  {"makine", Json::object()}};

struct OzetFiksturu : ::testing::Test {
    Is is_;
    void SetUp() override {
        is_.malzeme = Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "Azot"}};
        is_.ayarlar["giris_aktif"] = false;  // cut length = the perimeters
        is_.parca_ekle({geometriden_parca("=1+1", "", kare(100, 50), {}), geometriden_parca("A;B", "", kare(10, 10), {})});
        is_.parcalar[0]->adet = 10;
        Levha l1(0, 1000, 500, {{0, 0, false, 10, 10}, {0, 0, false, 200, 10}});
        l1.adet = 3;
        Levha l2(0, 1000, 500, {{0, 0, false, 10, 10}});
        l2.adet = 0;  // counts as one sheet
        Levha l3(0, 800, 400, {{0, 0, false, 10, 10}});
        l3.artik_x = 500.0;
        is_.levhalar = {l1, l2, l3};
    }
};

TEST_F(OzetFiksturu, ElleHesaplananlarlaAyni) {
    const IsOzeti o = _hesap(is_, TEK);
    const FiyatVerisi& v = o.veri;
    EXPECT_EQ(v.dosya_uzantisi, ".nest");
    EXPECT_EQ(v.sonuc_sayisi, 3);
    EXPECT_EQ(v.plaka_adedi, 5);
    ASSERT_EQ(v.plaka_turleri.size(), 2u);
    EXPECT_EQ(*v.plaka_turleri[0].adet, 4);
    EXPECT_EQ(*v.plaka_turleri[1].genislik_mm, 800);
    EXPECT_EQ(*v.plaka_turleri[1].adet, 1);
    // 8 pieces cut (2 × 3 + 1 + 1), each 300 mm around with one pierce, and
    // the 400 mm remnant line of the last sheet with its own pierce.
    EXPECT_EQ(v.toplam_delme, 9);
    EXPECT_NEAR(v.toplam_kesim_uzunlugu_mm, 2800.0, 1e-6);
    EXPECT_NEAR(v.toplam_sure_sn, 2800.0 / 50.0 + 9.0, 1e-3);
    EXPECT_NEAR(*v.net_alan_mm2, 8 * 5000.0, 1e-6);
    EXPECT_NEAR(v.ortalama_kullanim_yuzde, (2.0 + 1.0 + 5000.0 / 320000.0 * 100) / 3, 1e-9);
    ASSERT_EQ(v.sonuclar.size(), 3u);
    EXPECT_EQ(*v.sonuclar[0].adet, 3);
    EXPECT_NEAR(*v.sonuclar[0].kesim_uzunlugu_mm, 600.0, 1e-6);  // one sheet's figures
    EXPECT_EQ(*v.sonuclar[1].adet, 1);
    // The remnant line at x = 500 leaves the left 500 × 400 as the cut part.
    EXPECT_NEAR((*v.levha_malzeme)[2].kullanilan_mm2, 500.0 * 400.0, 1e-6);
    EXPECT_TRUE(is_.levhalar[2].artik_cizgiler.empty());

    // No price tool: 7850 kg/m³, no kg price, the nitrogen hour at 110 EUR.
    EXPECT_EQ(o.oranlar.yogunluk, 7850);
    EXPECT_EQ(o.oranlar.saat_fiyati, 110.0);
    EXPECT_NEAR(o.fiyat.iscilik.toplam, 65.0 / 3600.0 * 110.0, 1e-6);
    EXPECT_EQ(o.fiyat.malzeme.toplam, 0.0);
    EXPECT_EQ(_eksik_fiyatlar(is_, o.fiyat, o.oranlar),
              (std::vector<std::string>{"Malzeme kg fiyatı girilmemiş (malzeme ₺0 çıkar)"}));
}

TEST_F(OzetFiksturu, FiyatAraciDegerleriyle) {
    FiyatAraciDegerleri a;
    a.kar_degeri = "12,5";
    a.iscilik_kar_degeri = "abc";
    a.kdv_degeri = "20";
    a.fiyat_yontemi = "metre";
    a.malzeme_yontemi = "tam";
    a.oranlar.yogunluk = "7850";
    a.oranlar.kg_fiyati = "10";
    a.oranlar.kesim_fiyati = "2";
    a.oranlar.delme_fiyati = "0,5";
    const IsOzeti o = _hesap(is_, TEK, &a);
    // Full plates: 4 × (1000 × 500 × 2 mm) and 1 × (800 × 400 × 2 mm) of steel.
    const double kg = 4 * 7.85 + 5.024;
    EXPECT_NEAR(o.fiyat.malzeme.toplam_kg, kg, 1e-9);
    EXPECT_NEAR(o.fiyat.malzeme.toplam, kg * 10 * 1.125 * 1.2, 1e-9);
    // 2.8 m at 2 EUR and 9 pierces at 0.5 EUR, no margin ("abc"), 20 % VAT.
    EXPECT_NEAR(o.fiyat.iscilik.toplam, (5.6 + 4.5) * 1.2, 1e-9);
    EXPECT_TRUE(_eksik_fiyatlar(is_, o.fiyat, o.oranlar).empty());
    Oranlar bos;
    FiyatSonucu f = o.fiyat;
    f.malzeme.dahil = false;
    f.iscilik.yontem = "sure";
    EXPECT_EQ(_eksik_fiyatlar(is_, f, bos),
              (std::vector<std::string>{"'Azot' gazı için saat ücreti yok (işçilik €0 çıkar)"}));
}

// The price settings are read as their fields show them (the unit after
// the number, digits grouped by blanks): the same price as the plain texts.
// A stored text that holds no number is priced as 0 and named, for the
// summary and the quote's check to say so.
TEST_F(OzetFiksturu, FiyatAyarlariBirimleriyleOkunurOkunamayanAdlanir) {
    FiyatAraciDegerleri duz;
    duz.kar_degeri = "10";
    duz.iscilik_kar_degeri = "5";
    duz.kdv_degeri = "20";
    duz.malzeme_yontemi = "tam";
    duz.oranlar.yogunluk = "7850";
    duz.oranlar.kg_fiyati = "10";
    duz.oranlar.gaz_ucretleri = {{"azot", "110"}};
    FiyatAraciDegerleri birimli = duz;
    birimli.kar_degeri = "10 %";
    birimli.iscilik_kar_degeri = "5%";
    birimli.kdv_degeri = " 20 % ";
    birimli.oranlar.yogunluk = "7 850";
    birimli.oranlar.kg_fiyati = "10 ₺";
    birimli.oranlar.gaz_ucretleri = {{"azot", "110 €/saat"}};
    const IsOzeti a = _hesap(is_, TEK, &duz), b = _hesap(is_, TEK, &birimli);
    EXPECT_GT(a.fiyat.malzeme.toplam, 0.0);
    EXPECT_GT(a.fiyat.iscilik.toplam, 0.0);
    EXPECT_EQ(b.oranlar.yogunluk, 7850.0);
    EXPECT_EQ(b.oranlar.saat_fiyati, 110.0);
    EXPECT_EQ(b.fiyat.malzeme.toplam, a.fiyat.malzeme.toplam);
    EXPECT_EQ(b.fiyat.iscilik.toplam, a.fiyat.iscilik.toplam);
    EXPECT_TRUE(b.okunamayan.empty());

    FiyatAraciDegerleri bozuk = duz;
    bozuk.oranlar.yogunluk = "7 85 0";
    bozuk.kdv_degeri = "1 8";
    bozuk.oranlar.gaz_ucretleri = {{"azot", "45 kg"}};
    const IsOzeti c = _hesap(is_, TEK, &bozuk);
    EXPECT_EQ(c.oranlar.yogunluk, 0.0);
    EXPECT_EQ(c.oranlar.saat_fiyati, 0.0);
    EXPECT_EQ(c.okunamayan, (std::vector<std::string>{"Yoğunluk (kg/m³)", "Azot (€/saat)", "KDV (%)"}));
    const std::vector<std::string> eksik = _eksik_fiyatlar(is_, c.fiyat, c.oranlar, c.okunamayan);
    ASSERT_FALSE(eksik.empty());
    EXPECT_EQ(eksik.back(), "Okunamayan fiyat ayarı (0 sayıldı): Yoğunluk (kg/m³), Azot (€/saat), KDV (%)");
}

// A density that is empty or 0 makes the material ₺0: the quote's check
// names it as a missing kg price, and the report's price sheet names what
// the price summary names (a missing kg price or density, a setting that
// could not be read: a file of the version before may hold "7.850", which
// reads two ways). A percent typed with its sign first is read.
TEST_F(OzetFiksturu, EksikYogunlukVeOkunamayanAyarRaporaYazilir) {
    FiyatAraciDegerleri duz;
    duz.kdv_degeri = "20";
    duz.malzeme_yontemi = "tam";
    duz.oranlar.yogunluk = "7850";
    duz.oranlar.kg_fiyati = "10";
    duz.oranlar.gaz_ucretleri = {{"azot", "110"}};
    const IsOzeti a = _hesap(is_, TEK, &duz);
    EXPECT_GT(a.fiyat.malzeme.toplam, 0.0);
    auto fiyat_satirlari = [](const RaporTablolari& t) {
        std::vector<std::string> r;
        for (const RaporSatiri& s : t.fiy)
            if (s.size() == 1 && std::holds_alternative<std::string>(s[0])) r.push_back(std::get<std::string>(s[0]));
        return r;
    };
    EXPECT_TRUE(fiyat_satirlari(rapor_tablolari(is_, a)).empty());
    FiyatAraciDegerleri yuzde = duz;
    yuzde.kdv_degeri = "%20";
    const IsOzeti y = _hesap(is_, TEK, &yuzde);
    EXPECT_TRUE(y.okunamayan.empty());
    EXPECT_EQ(y.fiyat.malzeme.toplam, a.fiyat.malzeme.toplam);
    EXPECT_EQ(y.fiyat.iscilik.toplam, a.fiyat.iscilik.toplam);

    const std::string yogunluk_yok = "Malzeme yoğunluğu girilmemiş (malzeme ₺0 çıkar)";
    for (const char* yogunluk : {"", "0", " 0,0 "}) {
        FiyatAraciDegerleri b = duz;
        b.oranlar.yogunluk = yogunluk;
        const IsOzeti o = _hesap(is_, TEK, &b);
        EXPECT_EQ(o.fiyat.malzeme.toplam, 0.0) << yogunluk;
        EXPECT_TRUE(o.okunamayan.empty()) << yogunluk;
        EXPECT_EQ(_eksik_fiyatlar(is_, o.fiyat, o.oranlar, o.okunamayan), std::vector<std::string>{yogunluk_yok})
            << yogunluk;
        EXPECT_EQ(fiyat_satirlari(rapor_tablolari(is_, o)),
                  std::vector<std::string>{"⚠ yoğunluk girilmemiş (Parametre ayarları)"})
            << yogunluk;
    }
    FiyatAraciDegerleri eski = duz;
    eski.oranlar.yogunluk = "7.850";
    eski.kdv_degeri = "1 8";
    const IsOzeti o = _hesap(is_, TEK, &eski);
    EXPECT_EQ(o.okunamayan, (std::vector<std::string>{"Yoğunluk (kg/m³)", "KDV (%)"}));
    EXPECT_EQ(o.fiyat.malzeme.toplam, 0.0);
    EXPECT_EQ(_eksik_fiyatlar(is_, o.fiyat, o.oranlar, o.okunamayan),
              (std::vector<std::string>{yogunluk_yok, "Okunamayan fiyat ayarı (0 sayıldı): Yoğunluk (kg/m³), KDV (%)"}));
    EXPECT_EQ(fiyat_satirlari(rapor_tablolari(is_, o)),
              (std::vector<std::string>{"⚠ yoğunluk girilmemiş (Parametre ayarları)",
                                        "⚠ Okunamayan fiyat ayarı (0 sayıldı): Yoğunluk (kg/m³), KDV (%)"}));
    FiyatAraciDegerleri kg_yok = duz;
    kg_yok.oranlar.kg_fiyati = "";
    EXPECT_EQ(fiyat_satirlari(rapor_tablolari(is_, _hesap(is_, TEK, &kg_yok))),
              std::vector<std::string>{"⚠ kg fiyatı girilmemiş (Parametre ayarları)"});
    // The workbook's price sheet holds those lines.
    test::GeciciKlasor k;
    is_raporu_yaz(is_, o, k.yol() / "r.xlsx");
    ZipArsiv z((k.yol() / "r.xlsx").string());
    const std::string sayfa = z.oku("xl/worksheets/sheet3.xml", 1 << 20);
    EXPECT_NE(sayfa.find("⚠ Okunamayan fiyat ayarı (0 sayıldı): Yoğunluk (kg/m³), KDV (%)"), std::string::npos) << sayfa;
}

TEST_F(OzetFiksturu, RaporTablolariVeDosyalari) {
    const IsOzeti o = _hesap(is_, TEK);
    const RaporTablolari t = rapor_tablolari(is_, o);
    ASSERT_EQ(t.yer.size(), 3u);
    EXPECT_EQ(t.yer[0][1], RaporHucresi(std::string("1000x500")));
    EXPECT_EQ(t.yer[0][2], RaporHucresi(3LL));
    EXPECT_EQ(t.yer[0][3], RaporHucresi(2LL));
    EXPECT_EQ(t.yer_top[3], RaporHucresi(8LL));  // 2 × 3 + 1 + 1 copies
    EXPECT_EQ(t.yer_top[5], RaporHucresi(2.8));
    EXPECT_EQ(t.par[0][3], RaporHucresi(8LL));
    EXPECT_EQ(t.par[0][4], RaporHucresi(2LL));  // 10 asked
    EXPECT_EQ(t.par[1][3], RaporHucresi(0LL));
    EXPECT_EQ(t.par[0][1], RaporHucresi(std::string("100.0x50.0")));
    // Material, labour and the line naming the missing kg price.
    ASSERT_EQ(t.fiy.size(), 3u);
    EXPECT_EQ(t.fiy[2], RaporSatiri{std::string("⚠ kg fiyatı girilmemiş (Parametre ayarları)")});

    test::GeciciKlasor k;
    const fs::path csv = k.yol() / "r.CSV";
    is_raporu_yaz(is_, o, csv);
    std::ifstream f(csv, std::ios::binary);
    const std::string m((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(m.find("\r\n'=1+1;100.0x50.0;10;8;2;50,0;0,3;1\r\n\"A;B\";10.0x10.0;1;0;1;1,0;0,04;1\r\n"),
              std::string::npos);

    const fs::path xlsx = k.yol() / "r.txt";  // any other extension is a workbook
    is_raporu_yaz(is_, o, xlsx);
    ZipArsiv z(xlsx.string());
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(z.oku("xl/worksheets/sheet2.xml", 1 << 20).c_str()));
    int metin = 0;
    for (pugi::xml_node c : d.child("worksheet").child("sheetData").child("row").next_sibling("row").children("c")) {
        if (c.attribute("t")) {
            EXPECT_STREQ(c.attribute("t").value(), "inlineStr");
            ++metin;
        }
        EXPECT_FALSE(c.child("f"));
    }
    EXPECT_EQ(metin, 2);
    EXPECT_STREQ(d.child("worksheet").child("sheetData").child("row").next_sibling("row").child("c").child("is").child("t").text().get(),
                 "=1+1");
}

// The part rows' pierces are the plans': under a hole compensation of
// 0.6 mm a Ø1 hole is consumed and not pierced, and a window of two
// squares joined by a 0.25 mm slit is cut as two pieces, each pierced; a
// copy of its own compensation (none for holes) cuts its hole. The rows
// of the quote's part list and of the report add up to the plans' total.
TEST(IsOzeti, ParcaDelmeleriPlandanToplamaUyar) {
    Nokta_listesi delik;
    for (int i = 0; i < 24; ++i)
        delik.push_back({80 + 0.5 * std::cos(i * M_PI / 12), 25 + 0.5 * std::sin(i * M_PI / 12)});
    const Nokta_listesi pencere = {{20, 20}, {40, 20}, {40, 29.875}, {60, 29.875}, {60, 20}, {80, 20},
                                   {80, 40}, {60, 40}, {60, 30.125}, {40, 30.125}, {40, 40}, {20, 40}};
    struct Durum {
        const char* ad;
        bool kopya_telafisi;
        double kose, pencereli;  // pierces of one piece
    };
    for (const Durum& d : std::vector<Durum>{{"general compensation", false, 1.0, 3.0},
                                           {"one corner plate of its own", true, 1.5, 3.0}}) {
        SCOPED_TRACE(d.ad);
        Is is_;
        is_.malzeme = Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "Azot"}};
        is_.ayarlar["giris_aktif"] = false;
        is_.ayarlar["kerf_aktif"] = true;
        is_.ayarlar["kerf_dis"] = 0.15;
        is_.ayarlar["kerf_ic"] = 0.6;
        is_.parca_ekle({geometriden_parca("kose", "", kare(100, 50), {delik}),
                        geometriden_parca("pencereli", "", kare(100, 60), {pencere})});
        ASSERT_EQ(is_.parcalar[0]->delme_sayisi, 2);
        ASSERT_EQ(is_.parcalar[1]->delme_sayisi, 2);
        Levha l(0, 1000, 500, {{0, 0, false, 10, 10}, {1, 0, false, 200, 10}, {0, 0, false, 400, 10}});
        if (d.kopya_telafisi) l.telafi[2] = Json{{"aktif", true}, {"kerf_dis", 0.15}, {"kerf_ic", 0.0}};
        Levha l2(0, 1000, 500, {{1, 0, false, 10, 10}});
        l2.adet = 2;
        is_.levhalar = {l, l2};
        const IsOzeti o = _hesap(is_, TEK);
        const std::vector<ParcaListesiSatiri> liste = _parca_listesi(is_, &o.tur_delme);
        ASSERT_EQ(liste.size(), 2u);
        EXPECT_EQ(liste[0].adet, 2);
        EXPECT_EQ(liste[0].delme, d.kose);
        EXPECT_EQ(liste[1].adet, 3);
        EXPECT_EQ(liste[1].delme, d.pencereli);
        double satirlar = 0.0;
        for (const ParcaListesiSatiri& r : liste) satirlar += static_cast<double>(r.adet) * r.delme;
        EXPECT_EQ(satirlar, static_cast<double>(o.veri.toplam_delme));
        const RaporTablolari t = rapor_tablolari(is_, o);
        double rapor = 0.0;
        for (const RaporSatiri& r : t.par) {
            const double delme = std::holds_alternative<long long>(r[7]) ? static_cast<double>(std::get<long long>(r[7]))
                                                                         : std::get<double>(r[7]);
            rapor += static_cast<double>(std::get<long long>(r[3])) * delme;
        }
        EXPECT_EQ(rapor, static_cast<double>(o.veri.toplam_delme));
        EXPECT_EQ(o.veri.toplam_delme, d.kopya_telafisi ? 12 : 11);
    }
}

TEST(IsOzeti, LevhasizIs) {
    Is is_;
    is_.malzeme = Json{{"ad", "DKP"}, {"kalinlik", "2"}, {"gaz", "argon"}};
    const IsOzeti o = _hesap(is_, TEK);
    EXPECT_EQ(o.veri.sonuc_sayisi, 0);
    EXPECT_EQ(o.veri.plaka_adedi, 0);
    EXPECT_FALSE(o.veri.plaka_genislik_mm);
    EXPECT_EQ(o.veri.toplam_delme, 0);
    EXPECT_EQ(o.oranlar.saat_fiyati, 0.0);
    is_.malzeme.erase("gaz");
    EXPECT_THROW(_hesap(is_, TEK), AnahtarHatasi);
}

}  // namespace
}  // namespace velmorak
