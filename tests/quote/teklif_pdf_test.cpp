// The quote PDF read back by poppler's tools: texts and totals, embedded
// faces, page count, markup characters in every user field, and an older
// file kept whole when a build fails.
#include "quote/teklif_pdf.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>

#include "core/errors.h"
#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"
#include "quote/pdf_dizgi.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ui/marka.h"

namespace velmorak {
namespace {

std::string komut_ciktisi(const std::string& komut) {
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(komut.c_str(), "r"), pclose);
    std::string out;
    if (!p) return out;
    std::array<char, 4096> b;
    size_t n;
    while ((n = fread(b.data(), 1, b.size(), p.get())) > 0) out.append(b.data(), n);
    return out;
}

int sayfa_sayisi(const std::filesystem::path& pdf) {
    const std::string bilgi = komut_ciktisi("pdfinfo '" + pdf.string() + "'");
    std::smatch m;
    if (!std::regex_search(bilgi, m, std::regex("Pages:\\s+(\\d+)"))) return -1;
    return std::stoi(m[1]);
}

// Blank runs collapse, so that table columns read as one line of words.
std::string duz_metin(const std::filesystem::path& pdf) {
    std::string s = komut_ciktisi("pdftotext '" + pdf.string() + "' -");
    return std::regex_replace(s, std::regex("[ \\t\\n\\f]+"), " ");
}

PlanVerisi ornek_plan(double g, double h, int n) {
    PlanVerisi v;
    v.plaka_genislik = g;
    v.plaka_yukseklik = h;
    for (int i = 0; i < n; ++i) v.parcalar.push_back({"P", 50.0 + 260.0 * (i % 10), 50.0 + 260.0 * (i / 10), 200, 150, 0});
    return v;
}

struct Ornek {
    FirmaBilgisi firma{"Demir & Çelik <Ltd>", "Sanayi \"Sitesi\" 5 & 6", "0212 <555>", "a&b@ornek.com"};
    FiyatVerisi veri;
    Oranlar oran;
    FiyatSonucu sonuc;
    Ornek() {
        veri.malzeme_adi = "DKP <S235> & Co";
        veri.kalinlik_mm = 2.0;
        veri.gaz_tipi = "azot";
        veri.plaka_adedi = 2;
        veri.sonuc_sayisi = 4;
        veri.ortalama_kullanim_yuzde = 78.44;
        veri.toplam_kesim_uzunlugu_mm = 1234567;
        veri.toplam_delme = 12345;
        veri.toplam_sure_sn = 45296;
        PlakaTuru t;
        t.genislik_mm = 3000;
        t.yukseklik_mm = 1500;
        t.adet = 2;
        veri.plaka_turleri = {t};
        oran = {7850, 30, 1.2, 0.05, 110};
        FiyatSecenekleri s;
        s.kar_marji_yuzde = 10;
        s.kdv_yuzde = 20;
        s.malzeme_yontemi = "tam";
        sonuc = fiyat_hesapla(veri, oran, s);
    }
};

TEST(TeklifPdf, SayiBicimleri) {
    EXPECT_EQ(gruplu(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(gruplu(-1234.5, 1), "-1,234.5");
    EXPECT_EQ(gruplu(12345, 0), "12,345");
    EXPECT_EQ(gruplu(0, 2), "0.00");
    EXPECT_EQ(sabit(2.5, 0), "2");
    EXPECT_EQ(genel(15.0), "15");
    EXPECT_EQ(genel(12.5), "12.5");
    EXPECT_EQ(_yuzde(78.44, false), "%78.4");
    EXPECT_EQ(_yuzde(78.44, true), "78.4%");
    EXPECT_EQ(_yuzde(0, true), "0.0%");
    EXPECT_EQ(_yuzde(12.25, false), "%12.2");
    EXPECT_EQ(pdf::kacis("Demir & <b>"), "Demir &amp; &lt;b&gt;");
}

TEST(TeklifPdf, DortPlanliTeklifMetinleriVeToplamlari) {
    test::GeciciKlasor k;
    Ornek o;
    TeklifSecenekleri s;
    std::vector<std::pair<std::string, std::optional<PlanSatiri>>> planlar;
    for (int i = 1; i <= 4; ++i) {
        const std::string yol = (k / ("plan_00" + std::to_string(i) + ".png")).string();
        yerlesim_plani_ciz(ornek_plan(3000, 1500, 10 * i), yol, "", 4.5);
        planlar.push_back({yol, PlanSatiri{i, "Plan <" + std::to_string(i) + "> & ' \"", 70.0 + i, 10LL * i}});
    }
    s.yerlesim_listesi = planlar;
    s.parca_listesi = std::vector<ParcaSatiri>{{"Flanş <A> & B", "100 × 50", 3, 0.75, 2}, {"Kapak", "20 × 20", 2, 0.1, 1}};
    const auto cikti = k / "teklif.pdf";
    ASSERT_EQ(teklif_pdf_olustur(cikti.string(), o.firma, "is_<12> & x.nrp2", o.veri, o.sonuc, o.oran, s),
              cikti.string());
    const std::string metin = duz_metin(cikti);
    for (const char* beklenen :
         {"Demir & Çelik <Ltd>", "Sanayi \"Sitesi\" 5 & 6 · 0212 <555> · a&b@ornek.com", "FİYAT TEKLİFİ",
          "Referans: is_<12> & x.nrp2", "DKP <S235> & Co", "Azot", "2.0 mm", "3000 × 1500", "%78.4", "1,234.6 m",
          "12,345", "12.6 saat", "Flanş <A> & B", "TOPLAM 5", "₺4,239.00", "MALZEME TOPLAM ₺5,595.48",
          "Kesim Süresi: 12 saat 34 dakika (Gaz: Azot)", "İŞÇİLİK TOPLAM", "Yerleşim Planları (4 adet)",
          "1. Plan <1> & ' \"", "4. Plan <4> & ' \"", "%74.0 kullanım • 40 parça", "Bu teklif, DAXTERO VELMORAK"}) {
        EXPECT_NE(metin.find(beklenen), std::string::npos) << beklenen;
    }
    // Labour: 45296 s at 110 €/h, 10 % margin, 20 % VAT.
    EXPECT_NE(metin.find("€" + gruplu(45296.0 / 3600.0 * 110.0 * 1.1 * 1.2, 2)), std::string::npos);
    EXPECT_EQ(metin.find("sayfa 1/"), std::string::npos);
    // Four plans fill one page after the price pages.
    EXPECT_EQ(sayfa_sayisi(cikti), 3);
    const std::string fontlar = komut_ciktisi("pdffonts '" + cikti.string() + "'");
    EXPECT_NE(fontlar.find("DejaVuSans-Bold"), std::string::npos);
    EXPECT_EQ(fontlar.find(" no  "), std::string::npos) << fontlar;  // every face embedded
}

// The letterhead carries the delivered logo: its picture of 769 x 373
// pixels stands on the first page, and nowhere else.
TEST(TeklifPdf, AntetteMarkaLogosu) {
    ASSERT_TRUE(std::filesystem::exists(ui::marka_yolu("daxtero_logo.png"))) << ui::marka_yolu("daxtero_logo.png");
    test::GeciciKlasor k;
    Ornek o;
    const auto cikti = k / "teklif.pdf";
    ASSERT_EQ(teklif_pdf_olustur(cikti.string(), o.firma, "is", o.veri, o.sonuc, o.oran, {}), cikti.string());
    // "page num type width height ..." under two heading lines.
    const std::string liste = komut_ciktisi("pdfimages -list '" + cikti.string() + "'");
    const std::regex satir(R"((\d+)\s+\d+\s+image\s+(\d+)\s+(\d+))");
    int logo = 0;
    for (std::sregex_iterator it(liste.begin(), liste.end(), satir), son; it != son; ++it)
        if ((*it)[2] == "769" && (*it)[3] == "373") {
            EXPECT_EQ((*it)[1], "1") << liste;
            ++logo;
        }
    EXPECT_EQ(logo, 1) << liste;
}

TEST(TeklifPdf, SayfaSayilariVeTekPlan) {
    test::GeciciKlasor k;
    Ornek o;
    const std::string resim = (k / "p.png").string();
    yerlesim_plani_ciz(ornek_plan(3000, 1500, 5), resim, "", 4.5);
    // The plan pages follow the price pages: four plans to a page.
    const auto duz = k / "duz.pdf";
    teklif_pdf_olustur(duz.string(), {}, "a.nrp2", o.veri, o.sonuc, o.oran);
    const int fiyat_sayfalari = sayfa_sayisi(duz);
    ASSERT_GE(fiyat_sayfalari, 1);
    EXPECT_NE(duz_metin(duz).find("Firma Adı"), std::string::npos);
    struct Durum {
        int plan;
        int ek_sayfa;
        const char* son_baslik;
    };
    for (const Durum d : {Durum{5, 2, "Yerleşim Planları (5 adet) — sayfa 2/2"},
                          Durum{9, 3, "Yerleşim Planları (9 adet) — sayfa 3/3"}}) {
        TeklifSecenekleri s;
        s.yerlesim_listesi.emplace();
        for (int i = 0; i < d.plan; ++i) s.yerlesim_listesi->push_back({resim, std::nullopt});
        // A missing picture is left out of the count.
        s.yerlesim_listesi->push_back({(k / "yok.png").string(), std::nullopt});
        const auto cikti = k / "t.pdf";
        teklif_pdf_olustur(cikti.string(), {}, "a.nrp2", o.veri, o.sonuc, o.oran, s);
        SCOPED_TRACE(d.plan);
        EXPECT_EQ(sayfa_sayisi(cikti), fiyat_sayfalari + d.ek_sayfa);
        EXPECT_NE(duz_metin(cikti).find(d.son_baslik), std::string::npos);
    }
    // The single chosen plan when no list is given, with its caption.
    TeklifSecenekleri s;
    s.yerlesim_png_yolu = resim;
    s.yerlesim_bilgi = PlanSatiri{1, "Levha & A", 71.3, 5};
    const auto cikti = k / "tek.pdf";
    teklif_pdf_olustur(cikti.string(), {}, "a.nrp2", o.veri, o.sonuc, o.oran, s);
    EXPECT_EQ(sayfa_sayisi(cikti), fiyat_sayfalari + 1);
    EXPECT_NE(duz_metin(cikti).find("Yerleşim Planı — Levha & A (%71.3 kullanım)"), std::string::npos);
}

// With English chosen the price tables, the part list's headings, the opening
// sections and the plan captions read English; names stay as written.
TEST(TeklifPdf, IngilizceMetinler) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    test::GeciciKlasor k;
    Ornek o;
    const std::string resim = (k / "p.png").string();
    yerlesim_plani_ciz(ornek_plan(3000, 1500, 5), resim, "", 4.5);
    TeklifSecenekleri s;
    s.yerlesim_listesi = std::vector<std::pair<std::string, std::optional<PlanSatiri>>>{
        {resim, PlanSatiri{1, "Layout 1 (3000x1500)", 71.3, 5}}};
    s.parca_listesi = std::vector<ParcaSatiri>{{"Flanş", "100 × 50", 3, 0.75, 2}};
    const auto cikti = k / "en.pdf";
    teklif_pdf_olustur(cikti.string(), {}, "a.nrp2", o.veri, o.sonuc, o.oran, s);
    const std::string metin = duz_metin(cikti);
    for (const char* beklenen : {"PRICE QUOTE", "Grade", "Average Material Utilisation", "78.4%", "Item", "Cut (m/pc)",
                                 "Pierces/pc", "1. Layout 1 (3000x1500)", "71.3%", "5 parts", "Flanş", "Nitrogen"})
        EXPECT_NE(metin.find(beklenen), std::string::npos) << beklenen;
    // one spelling: "utilisation", as the rest of the English
    for (const char* turkce : {"Kalem", "Pen ", "Kesim (m/ad.)", "Delme/ad.", "Cins", "Yerleşim", "kullanım", "%78.4",
                               "tiliz"})
        EXPECT_EQ(metin.find(turkce), std::string::npos) << turkce;
}

// The user's words come out as typed in English too, also when they begin
// with a word of ours ("Deneme {0}", "Plaka {0}", "Artık {0}") or are one
// ("Flanş", a standard shape's name): the company, its address, the
// reference, the material, a part and a plan.
TEST(TeklifPdf, KullanicininSozleriCevrilmez) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    test::GeciciKlasor k;
    Ornek o;
    o.veri.malzeme_adi = "Artık Sac";
    const std::string resim = (k / "p.png").string();
    yerlesim_plani_ciz(ornek_plan(3000, 1500, 2), resim, "", 4.5);
    TeklifSecenekleri s;
    s.yerlesim_listesi = std::vector<std::pair<std::string, std::optional<PlanSatiri>>>{
        {resim, PlanSatiri{1, "Plaka Kesim", 71.3, 2}}};
    s.parca_listesi = std::vector<ParcaSatiri>{{"Flanş", "100 × 50", 3, 0.75, 2}};
    const FirmaBilgisi firma{"Deneme Lazer Ltd. Şti.", "Plaka Kesim Sanayi", "", "Katman 3"};
    const auto cikti = k / "en.pdf";
    teklif_pdf_olustur(cikti.string(), firma, "Deneme.nrp2", o.veri, o.sonuc, o.oran, s);
    const std::string metin = duz_metin(cikti);
    for (const char* beklenen : {"Deneme Lazer Ltd. Şti.", "Plaka Kesim Sanayi · Katman 3", "Reference: Deneme.nrp2",
                                 "Artık Sac", "Flanş", "1. Plaka Kesim", "PRICE QUOTE", "Date: "})
        EXPECT_NE(metin.find(beklenen), std::string::npos) << beklenen << "\n" << metin;
    for (const char* cevrilmis : {"Attempt", "Plate Kesim", "Remnant", "Layer 3", "Flange"})
        EXPECT_EQ(metin.find(cevrilmis), std::string::npos) << cevrilmis;
}

// A material or gas picked from the program's own lists prints in English
// as the window shows it ("Paslanmaz" is "Stainless"); a typed name that
// only begins with a word of ours stays as typed.
TEST(TeklifPdf, ListedenSecilenIngilizceYazilir) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    test::GeciciKlasor k;
    const struct {
        const char *malzeme, *gaz, *beklenen, *beklenen_gaz, *olmayan;
        bool fiyat_aracindan = false;  // the price tool's name, else the job's material
    } durumlar[] = {
        {"Paslanmaz", "oksijen", "Grade Stainless", "Oxygen", "Paslanmaz"},
        {"Galvaniz Sac", "azot", "Grade Galvanised sheet", "Nitrogen", "Galvaniz", true},
        // the price tool's default typed as a job's material: the user's word
        {"Galvaniz Sac", "azot", "Grade Galvaniz Sac", "Nitrogen", "Galvanised"},
        {"Paslanmaz 316L", "hava", "Grade Paslanmaz 316L", "Air", "Stainless"},
        // typed words the table has rows for are the user's all the same
        {"Kaydet", "azot", "Grade Kaydet", "Nitrogen", "Save"},
        {"Tamam", "azot", "Grade Tamam", "Nitrogen", "Grade OK"},
        {"Plaka", "oksijen", "Grade Plaka", "Oxygen", "Grade Plate"},
    };
    for (const auto& d : durumlar) {
        Ornek o;
        o.veri.malzeme_adi = d.malzeme;
        o.veri.malzeme_adi_fiyat_aracindan = d.fiyat_aracindan;
        o.veri.gaz_tipi = d.gaz;
        const auto cikti = k / "en.pdf";
        teklif_pdf_olustur(cikti.string(), {}, "a.nrp2", o.veri, o.sonuc, o.oran, {});
        const std::string metin = duz_metin(cikti);
        EXPECT_NE(metin.find(d.beklenen), std::string::npos) << d.malzeme << "\n" << metin;
        EXPECT_NE(metin.find(d.beklenen_gaz), std::string::npos) << d.gaz;
        EXPECT_EQ(metin.find(d.olmayan), std::string::npos) << d.malzeme;
    }
}

TEST(TeklifPdf, UzunParcaListesiBaslikTekrarlar) {
    test::GeciciKlasor k;
    Ornek o;
    TeklifSecenekleri s;
    s.parca_listesi.emplace();
    for (int i = 0; i < 120; ++i) s.parca_listesi->push_back({"Parça " + std::to_string(i), "10 × 10", 1, 0.04, 1});
    const auto cikti = k / "uzun.pdf";
    teklif_pdf_olustur(cikti.string(), {}, "a.nrp2", o.veri, o.sonuc, o.oran, s);
    const std::string metin = duz_metin(cikti);
    std::size_t baslik = 0;
    for (std::size_t p = metin.find("Kesim (m/ad.)"); p != std::string::npos; p = metin.find("Kesim (m/ad.)", p + 1))
        ++baslik;
    EXPECT_GE(baslik, 2u);
    EXPECT_NE(metin.find("Parça 119"), std::string::npos);
    EXPECT_NE(metin.find("TOPLAM 120"), std::string::npos);
}

TEST(TeklifPdf, YarimKalanYazimEskiDosyayiKorur) {
    test::GeciciKlasor k;
    Ornek o;
    const auto cikti = k / "teklif.pdf";
    teklif_pdf_olustur(cikti.string(), {}, "a.nrp2", o.veri, o.sonuc, o.oran);
    const std::string eski = test::oku(cikti);
    ASSERT_EQ(eski.substr(0, 5), "%PDF-");
    // A plan picture that exists but is no PNG fails the build mid-way.
    TeklifSecenekleri s;
    s.yerlesim_listesi = std::vector<std::pair<std::string, std::optional<PlanSatiri>>>{
        {k.yaz("bozuk.png", "bu bir resim degil"), std::nullopt}};
    EXPECT_THROW(teklif_pdf_olustur(cikti.string(), {}, "b.nrp2", o.veri, o.sonuc, o.oran, s), Hata);
    EXPECT_EQ(test::oku(cikti), eski);
    EXPECT_FALSE(std::filesystem::exists(cikti.string() + ".tmp"));
}

TEST(TeklifPdf, MalzemeHaricVeMetreYontemi) {
    test::GeciciKlasor k;
    Ornek o;
    FiyatSecenekleri fs;
    fs.malzeme_dahil = false;
    fs.yontem = "metre";
    const FiyatSonucu r = fiyat_hesapla(o.veri, o.oran, fs);
    const auto cikti = k / "m.pdf";
    teklif_pdf_olustur(cikti.string(), {}, "a.nrp2", o.veri, r, o.oran);
    const std::string metin = duz_metin(cikti);
    for (const char* beklenen : {"Hayır (müşteri tedarik edecek)", "Malzeme bu teklife dahil değildir",
                                 "Müşteri tedarik edecek", "Kesim: 1,234.57 m × €1.2/m", "Delme: 12345 adet × €0.05"})
        EXPECT_NE(metin.find(beklenen), std::string::npos) << beklenen;
    EXPECT_EQ(metin.find("MALZEME TOPLAM"), std::string::npos);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

TEST(TeklifPdf, UcDegerlerCokmez) {
    test::GeciciKlasor k;
    Ornek o;
    // Very long user values: wrapped, split over pages or cut by the page, never a failure.
    std::string uzun;
    for (int i = 0; i < 3000; ++i) uzun += "Kelime" + std::to_string(i) + " ";
    o.firma.ad = uzun;
    o.firma.adres = std::string(20000, 'x');
    o.veri.malzeme_adi = uzun;
    TeklifSecenekleri s;
    s.alt_not = uzun + uzun;
    // A row taller than a page in the middle of a table: the rows after it still print.
    s.parca_listesi = std::vector<ParcaSatiri>{{"Önceki parça", "1 × 1", 1, 0.1, 1},
                                               {uzun, std::string(3000, '9'), 1, 1e300, 2},
                                               {"Sonraki parça", "1 × 1", 1, 0.1, 1}};
    const auto cikti = k / "uc.pdf";
    ASSERT_NO_THROW(teklif_pdf_olustur(cikti.string(), o.firma, uzun, o.veri, o.sonuc, o.oran, s));
    EXPECT_GE(sayfa_sayisi(cikti), 2);
    const std::string metin = duz_metin(cikti);
    EXPECT_NE(metin.find("Önceki parça"), std::string::npos);
    EXPECT_NE(metin.find("Sonraki parça"), std::string::npos);
    EXPECT_NE(metin.find("İŞÇİLİK TOPLAM"), std::string::npos);
}

}  // namespace
}  // namespace velmorak
