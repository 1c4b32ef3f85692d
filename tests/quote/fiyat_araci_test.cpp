// The price tool on a real interpreter: a result file taken in by hand and
// by the folder watch, priced and shown, the layout plan kept only for the
// file it was picked from, and the two quotes written.
#include "ortak/kutu_kaydi.h"
#include "quote/fiyat_araci.h"
#include "quote/kutular.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>

#include "../tk/tk_test_ortak.h"
#include "ornek_sonuc.h"
#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"

namespace velmorak {
namespace {

using namespace std::chrono_literals;

// The text of a PDF, runs of blanks as one.
std::string pdf_metni(const std::string& yol) {
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("pdftotext '" + yol + "' -").c_str(), "r"), pclose);
    std::string s;
    if (!p) return s;
    std::array<char, 4096> b;
    for (std::size_t n; (n = fread(b.data(), 1, b.size(), p.get())) > 0;) s.append(b.data(), n);
    return std::regex_replace(s, std::regex("[ \\t\\n\\f]+"), " ");
}

class FiyatAraciTest : public tk::test::TkTest {
protected:
    test::GeciciKlasor k;
    std::vector<std::string> mesajlar;
    std::string kaydet_yolu;
    int kayit = 0;
    Json ayarlar = Json::object();

    FiyatAraciBaglantisi baglanti() {
        FiyatAraciBaglantisi b;
        quote::Kutular kt;
        kt.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik,
                          const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin});
            mesajlar.push_back(tur + "|" + baslik + "|" + metin);
            return true;
        };
        kt.pdf_kaydet = [this](const std::string&, const std::string&, const std::string&) { return kaydet_yolu; };
        b.kutular = kt;
        b.plan_secici.kutular = kt;
        b.ayarlari_kaydet = [this] { ++kayit; };
        b.izleme = IzlemeAyari{20ms, 60ms, 3};
        b.veri_klasoru = k / "veri";
        std::filesystem::create_directories(b.veri_klasoru);
        return b;
    }
    // Every label text under a widget, depth first.
    std::vector<std::string> metinler(const std::string& w) {
        std::vector<std::string> v;
        std::function<void(const std::string&)> gez = [&](const std::string& x) {
            const std::string sinif = y->cagir("winfo", "class", x).metin();
            if (sinif == "Label" || sinif == "TButton") v.push_back(y->cagir(x, "cget", "-text").metin());
            for (const std::string& c : y->cagir("winfo", "children", x).metinler()) gez(c);
        };
        gez(w);
        return v;
    }
    bool iceriyor(const std::vector<std::string>& v, const std::string& m) {
        return std::find(v.begin(), v.end(), m) != v.end();
    }
    std::string plan_penceresi() {
        for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
            if (c.find(".yerlesim") == 0) return c;
        return "";
    }
};

TEST_F(FiyatAraciTest, DosyaFiyatlanirPlanKaynagiDenetlenirTeklifYazilir) {
    const std::string a = (k / "is_a.nrp2").string(), b = (k / "is_b.nrp2").string();
    test::ornek_sonuc_yaz(a, " (a)");
    test::ornek_sonuc_yaz(b, " (b)");
    ayarlar["malzeme_adi_varsayilan"] = "";  // the file's own material name shows
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    y->cagir("pack", arac->cerceve(), "-fill", "both", "-expand", 1);
    EXPECT_EQ(y->cagir(arac->durum_etiketi(), "cget", "-text").metin(), "● İzleme durduruldu");
    EXPECT_TRUE(iceriyor(metinler(arac->sonuc_govdesi()), "Henüz bir dosya işlenmedi."));

    arac->_dosyayi_isle(a);
    ASSERT_TRUE(arac->son_veri());
    // Empty price entries are filled from the file; the others stay.
    EXPECT_EQ(arac->oran_degerleri.at("kg_fiyati").al(), "45.0");
    EXPECT_EQ(arac->oran_degerleri.at("kesim_fiyati").al(), "1.2");
    EXPECT_EQ(arac->oran_degerleri.at("delme_fiyati").al(), "");
    EXPECT_EQ(ayarlar["kg_fiyati"], "45.0");
    EXPECT_GE(kayit, 1);
    auto m = metinler(arac->sonuc_govdesi());
    // 2 mm × 7800 kg/m³ × 9 m² × 45 TL; 5400 s at 110 €/h (azot).
    for (const char* beklenen : {"is_a.nrp2", "DKP & Sac", "2.0 mm", "2 adet", "3000 × 1500 mm", "1 saat 30 dakika",
                                 "⛽ AZOT → 110.0€/saat", "₺6,318.00", "€165.00", "Yerleşim Planı Seç / Göster",
                                 "Yeniden Hesapla", "PDF Teklif Olarak Kaydet", "Yerleşimli PDF Teklif Kaydet"})
        EXPECT_TRUE(iceriyor(m, beklenen)) << beklenen;
    EXPECT_FALSE(iceriyor(m, "Henüz bir dosya işlenmedi."));

    // A plan picked in a picker opened for file a, after file b came in, is refused.
    arac->_yerlesim_plani_sec(a);
    const std::string pa = plan_penceresi();
    ASSERT_FALSE(pa.empty());
    arac->_dosyayi_isle(b);
    y->cagir(pa + ".alt.sec", "invoke");
    y->pompala();
    EXPECT_FALSE(arac->secili_yerlesim_png());
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_NE(mesajlar.back().find("artık gösterilen dosyaya ait değil"), std::string::npos);

    // Picked for the file shown: kept, drawn into the data folder.
    arac->_yerlesim_plani_sec(b);
    const std::string pb = plan_penceresi();
    ASSERT_FALSE(pb.empty());
    y->cagir(pb + ".alt.sec", "invoke");
    y->pompala();
    ASSERT_TRUE(arac->secili_yerlesim_png());
    EXPECT_EQ(arac->secili_yerlesim_bilgi()->ad, "Levha B (b)");
    EXPECT_TRUE(std::filesystem::exists(*arac->secili_yerlesim_png()));
    EXPECT_EQ(mesajlar.back(),
              "bilgi|Seçildi|\"Levha B (b)\" yerleşim planı seçildi — PDF teklif oluşturduğunuzda otomatik eklenecek.");

    // The two quote buttons.
    kaydet_yolu = (k / "teklif.pdf").string();
    m = metinler(arac->sonuc_govdesi());
    for (const std::string& c : y->cagir("winfo", "children", arac->sonuc_govdesi()).metinler())
        if (y->cagir("winfo", "class", c).metin() == "TButton" &&
            y->cagir(c, "cget", "-text").metin() == "PDF Teklif Olarak Kaydet")
            y->cagir(c, "invoke");
    EXPECT_EQ(mesajlar.back(), "bilgi|Kaydedildi|PDF teklif kaydedildi:\n" + kaydet_yolu);
    EXPECT_EQ(test::oku(kaydet_yolu).substr(0, 5), "%PDF-");
    for (const std::string& c : y->cagir("winfo", "children", arac->sonuc_govdesi()).metinler())
        if (y->cagir("winfo", "class", c).metin() == "TButton" &&
            y->cagir(c, "cget", "-text").metin() == "Yerleşimli PDF Teklif Kaydet")
            y->cagir(c, "invoke");
    EXPECT_EQ(mesajlar.back(), "bilgi|Kaydedildi|PDF teklif kaydedildi:\n" + kaydet_yolu + "\n(2 yerleşim planı eklendi)");
    EXPECT_TRUE(std::filesystem::exists(k / "veri" / "yerlesim_pdf_gecici" / "plan_001.png"));
    EXPECT_TRUE(std::filesystem::exists(k / "veri" / "yerlesim_pdf_gecici" / "plan_002.png"));
    EXPECT_EQ(y->cagir(".", "cget", "-cursor").metin(), "");

    // An unreadable file leaves the shown one in place.
    arac->_dosyayi_isle(k.yaz("bozuk.nrp2", "zip degil"));
    EXPECT_EQ(mesajlar.back().rfind("hata|Hata|Dosya okunamadı:\nbozuk.nrp2", 0), 0u);
    EXPECT_EQ(arac->son_dosya_yolu(), b);
    arac.reset();
    y->pompala();
}

// The settings window's save prices the shown result again: with 200 % VAT
// the labour total of 165 € becomes 495 € at once.
TEST_F(FiyatAraciTest, UzunSonucKaydirilirSonDugmeyeUlasilir) {
    const std::string a = (k / "is_a.nrp2").string();
    test::ornek_sonuc_yaz(a);
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    y->cagir("pack", arac->cerceve(), "-fill", "both", "-expand", 1);
    // A column lower than the priced view with its four buttons.
    y->cagir("wm", "geometry", ".", "420x420");
    y->cagir("update");
    arac->_dosyayi_isle(a);
    y->cagir("update");
    std::string son;
    for (const std::string& c : y->cagir("winfo", "children", arac->sonuc_govdesi()).metinler())
        if (y->cagir("winfo", "class", c).metin() == "TButton") son = c;
    ASSERT_FALSE(son.empty());
    ASSERT_EQ(y->cagir(son, "cget", "-text").metin(), "Yerleşimli PDF Teklif Kaydet");
    const std::string tuval = y->cagir("winfo", "parent", arac->sonuc_govdesi()).metin();
    auto alt_kenar = [&] { return y->cagir("winfo", "rooty", tuval).tam() + y->cagir("winfo", "height", tuval).tam(); };
    auto son_alt = [&] { return y->cagir("winfo", "rooty", son).tam() + y->cagir("winfo", "height", son).tam(); };
    EXPECT_GT(son_alt(), alt_kenar());  // below the room at first
    // A scroll bar shows, and the wheel over the view (over its boxes and
    // buttons) moves it down until the last button is in sight.
    bool bar = false;
    for (const std::string& c : y->cagir("winfo", "children", y->cagir("winfo", "parent", tuval).metin()).metinler())
        bar = bar || (y->cagir("winfo", "class", c).metin() == "TScrollbar" && y->cagir("winfo", "ismapped", c).mantik());
    EXPECT_TRUE(bar);
    for (int i = 0; i < 40 && son_alt() > alt_kenar(); ++i) {
        const long long rx = y->cagir("winfo", "rootx", tuval).tam() + 40;
        const long long ry = y->cagir("winfo", "rooty", tuval).tam() + y->cagir("winfo", "height", tuval).tam() - 20;
        const std::string alti = y->cagir("winfo", "containing", rx, ry).metin();
        ASSERT_EQ(alti.rfind(tuval, 0), 0u) << alti;
        y->cagir("event", "generate", alti, "<Button-5>", "-x", 1, "-y", 1, "-rootx", rx, "-rooty", ry);
        y->cagir("update");
    }
    EXPECT_LE(son_alt(), alt_kenar());
    EXPECT_GE(y->cagir("winfo", "rooty", son).tam(), y->cagir("winfo", "rooty", tuval).tam());

    // In a tall column the whole view fits: no bar, nothing scrolls.
    y->cagir("wm", "geometry", ".", "420x1000");
    y->cagir("update");
    arac->_hesapla_ve_goster(a);
    y->cagir("update");
    for (const std::string& c : y->cagir("winfo", "children", y->cagir("winfo", "parent", tuval).metin()).metinler())
        if (y->cagir("winfo", "class", c).metin() == "TScrollbar") {
            EXPECT_FALSE(y->cagir("winfo", "ismapped", c).mantik());
        }
    EXPECT_DOUBLE_EQ(y->cagir(tuval, "yview").liste().at(0).ondalik(), 0.0);
}

TEST_F(FiyatAraciTest, TumKayitGosterilenSonucuYenidenFiyatlar) {
    const std::string a = (k / "is_a.nrp2").string();
    test::ornek_sonuc_yaz(a, "");
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    arac->_dosyayi_isle(a);
    ASSERT_TRUE(iceriyor(metinler(arac->sonuc_govdesi()), "€165.00"));
    arac->kdv_degeri.ata("200");
    const int once = kayit;
    arac->_tum_ayarlari_kaydet();
    const auto m = metinler(arac->sonuc_govdesi());
    EXPECT_TRUE(iceriyor(m, "€495.00"));  // the labour total; its time line stays at 165
    EXPECT_GT(kayit, once);
    EXPECT_EQ(ayarlar["kdv"], "200");
    arac.reset();
    y->pompala();
}

// A stored VAT the price tool cannot read ("1 8") is priced as 0 and its
// line says so; one written with its sign first ("%20") is read.
TEST_F(FiyatAraciTest, OkunamayanAyarKendiSatiriylaSoylenir) {
    const std::string a = (k / "is_a.nrp2").string();
    test::ornek_sonuc_yaz(a, "");
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    arac->_dosyayi_isle(a);
    const std::string satir = "⚠ Okunamayan fiyat ayarı (0 sayıldı): KDV (%)";
    ASSERT_TRUE(iceriyor(metinler(arac->sonuc_govdesi()), "€165.00"));
    EXPECT_FALSE(iceriyor(metinler(arac->sonuc_govdesi()), satir));
    const struct {
        const char* kdv;
        const char* iscilik;
        bool satir_var;
    } durumlar[] = {{"1 8", "€165.00", true}, {"20", "€198.00", false}, {"%20", "€198.00", false}, {"1 8", "€165.00", true}};
    for (const auto& d : durumlar) {
        arac->kdv_degeri.ata(d.kdv);
        arac->_hesapla_ve_goster(a);
        const auto m = metinler(arac->sonuc_govdesi());
        EXPECT_TRUE(iceriyor(m, d.iscilik)) << d.kdv;
        EXPECT_EQ(iceriyor(m, satir), d.satir_var) << d.kdv;
    }
    arac.reset();
    y->pompala();
}

// The price keys as stored: the material name under
// "malzeme_adi_varsayilan" ("Galvaniz Sac" while absent, the older
// "malzeme_adi" still read), the gases and rates in their fixed order.
TEST_F(FiyatAraciTest, FiyatAnahtarlariVeSirasi) {
    {
        auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
        EXPECT_EQ(arac->malzeme_adi_degeri.al(), "Galvaniz Sac");
        arac->_tum_ayarlari_kaydet_sessiz();
        std::vector<std::string> anahtarlar;
        for (const auto& [kk, v] : ayarlar.items()) anahtarlar.push_back(kk);
        EXPECT_EQ(anahtarlar, (std::vector<std::string>{"firma", "malzeme_adi_varsayilan", "gaz_ucretleri", "yogunluk",
                                                        "kg_fiyati", "kesim_fiyati", "delme_fiyati", "malzeme_dahil",
                                                        "kar_marji", "iscilik_kar_marji", "kdv", "fiyat_yontemi",
                                                        "malzeme_yontemi", "fire_yuzde"}));
        EXPECT_EQ(json_yaz(ayarlar["gaz_ucretleri"]),
                  json_yaz(json_oku(R"({"oksijen": "45.0", "azot": "110.0", "hava": "65.0"})")));
        EXPECT_EQ(ayarlar["malzeme_adi_varsayilan"], "Galvaniz Sac");
    }
    ayarlar = json_oku(R"({"malzeme_adi": "DC01 Siyah"})");
    {
        auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
        EXPECT_EQ(arac->malzeme_adi_degeri.al(), "DC01 Siyah");
        arac->_tum_ayarlari_kaydet_sessiz();
        EXPECT_EQ(ayarlar["malzeme_adi_varsayilan"], "DC01 Siyah");
        EXPECT_FALSE(ayarlar.contains("malzeme_adi"));
    }
    ayarlar = json_oku(R"({"malzeme_adi": "eski", "malzeme_adi_varsayilan": ""})");
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    EXPECT_EQ(arac->malzeme_adi_degeri.al(), "");
    arac.reset();
    y->pompala();
}

TEST_F(FiyatAraciTest, SureBilgisiYoksaMalzemeBilgisi) {
    const std::string a = (k / "parca.nrp2").string();
    test::ornek_sonuc_yaz(a, "", false);
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    arac->_dosyayi_isle(a);
    const auto m = metinler(arac->sonuc_govdesi());
    EXPECT_TRUE(iceriyor(m, "⚠ Bu dosya türünde (.nrp2) kesim süresi bilgisi yok — fiyat hesaplanamıyor. Sadece "
                            "malzeme bilgisi gösteriliyor."));
    EXPECT_TRUE(iceriyor(m, "Azot"));
    EXPECT_TRUE(iceriyor(m, "Yerleşim Planı Seç / Göster"));
    EXPECT_FALSE(iceriyor(m, "Yeniden Hesapla"));
    EXPECT_FALSE(arac->son_oranlar());
    arac.reset();
    y->pompala();
}

// The open dialog of "Bir .nrp2 Dosyasını Elle Aç" offers its file types in
// the language shown.
TEST_F(FiyatAraciTest, DosyaTurleriIngilizce) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    const quote::Kutular kutular = quote::tk_kutulari(*y);
    std::vector<std::string> turler;
    tk::Zamanlayici z;
    std::function<void()> bak = [&] {
        const std::string m = ".__tk_filedialog.contents.f2.menu.m";
        if (!y->var_mi(m)) {
            z = y->sonra(20, bak);
            return;
        }
        for (long long i = 0, son = y->cagir(m, "index", "end").tam(); i <= son; ++i)
            turler.push_back(y->cagir(m, "entrycget", i, "-label").metin());
        y->cagir(".__tk_filedialog.contents.f2.cancel", "invoke");
    };
    z = y->sonra(0, bak);
    EXPECT_EQ(kutular.dosya_ac("."), "");
    ASSERT_EQ(turler.size(), 5u);
    EXPECT_EQ(turler[0].rfind("CypCut/CypNest files", 0), 0u) << turler[0];
    EXPECT_EQ(turler[1].rfind(".nrp2 (Nesting Result)", 0), 0u) << turler[1];
    EXPECT_EQ(turler[4].rfind("All files", 0), 0u) << turler[4];
}

// The material name typed in the price tool is shown as typed in English,
// on the page and in the quote, also when the table has a row for the word
// or another list offers it; the field's own default reads English.
TEST_F(FiyatAraciTest, YazilanMalzemeAdiYazildigiGibi) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    const std::string a = (k / "parca.nrp2").string();
    test::ornek_sonuc_yaz(a, "", false);
    const std::string fiyatli = (k / "fiyatli.nrp2").string();
    test::ornek_sonuc_yaz(fiyatli);
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    for (const auto& [yazilan, gosterilen] : std::vector<std::pair<std::string, std::string>>{
             // typed in the name field: as typed, a material of the material
             // form's list too; the field's own default in the language shown
             {"Kaydet", "Kaydet"}, {"Flanş", "Flanş"}, {"Tamam", "Tamam"}, {"Paslanmaz", "Paslanmaz"},
             {"Galvaniz Sac", "Galvanised sheet"}}) {
        arac->malzeme_adi_degeri.ata(yazilan);
        arac->_dosyayi_isle(a);
        const auto m = metinler(arac->sonuc_govdesi());
        EXPECT_TRUE(iceriyor(m, gosterilen)) << yazilan;
        EXPECT_TRUE(iceriyor(m, "Nitrogen")) << yazilan;
        // The quote prints the name as the page shows it (a file that has a
        // price: the quote's buttons).
        arac->_dosyayi_isle(fiyatli);
        kaydet_yolu = (k / "teklif.pdf").string();
        std::filesystem::remove(kaydet_yolu);
        for (const std::string& c : y->cagir("winfo", "children", arac->sonuc_govdesi()).metinler())
            if (y->cagir("winfo", "class", c).metin() == "TButton" &&
                y->cagir(c, "cget", "-text").metin().find("PDF") != std::string::npos) {
                y->cagir(c, "invoke");
                break;
            }
        ASSERT_TRUE(std::filesystem::exists(kaydet_yolu)) << yazilan;
        const std::string pdf = pdf_metni(kaydet_yolu);
        EXPECT_NE(pdf.find("Grade " + gosterilen), std::string::npos) << yazilan << "\n" << pdf;
        if (yazilan == "Paslanmaz") {
            EXPECT_EQ(pdf.find("Stainless"), std::string::npos) << pdf;
        }
    }
    arac.reset();
    y->pompala();
}

// The frame's head: the firm's name (a warning while there is none) and the
// "Ayarlar" button that opens the settings window.
TEST_F(FiyatAraciTest, FirmaAdiSatiriVeAyarlarDugmesi) {
    int acilan = 0;
    auto b = baglanti();
    b.ayarlari_ac = [&] { ++acilan; };
    ayarlar["firma"] = Json{{"ad", "   "}};
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, std::move(b));
    auto satir = [&] { return y->cagir(arac->firma_adi_etiketi(), "cget", "-text").metin(); };
    EXPECT_EQ(satir(), "⚠ Firma adı girilmedi (Ayarlar'dan ekleyin)");
    // The settings window edits the variable in place: the line follows.
    arac->firma_degerleri.at("ad").ata("  Demir Lazer A.Ş. ");
    EXPECT_EQ(satir(), "Demir Lazer A.Ş.");
    arac->firma_degerleri.at("ad").ata("");
    EXPECT_EQ(satir(), "⚠ Firma adı girilmedi (Ayarlar'dan ekleyin)");
    EXPECT_EQ(y->cagir(arac->ayarlar_dugmesi(), "cget", "-text").metin(), "Ayarlar");
    y->cagir(arac->ayarlar_dugmesi(), "invoke");
    EXPECT_EQ(acilan, 1);
}

TEST_F(FiyatAraciTest, IzlenenKlasordekiYeniDosyaAlinir) {
    const auto klasor = k / "izlenen";
    std::filesystem::create_directories(klasor);
    ayarlar["izlenen_klasor"] = klasor.string();
    auto arac = std::make_unique<FiyatAraci>(*y, ".", ayarlar, baglanti());
    EXPECT_EQ(y->cagir(arac->durum_etiketi(), "cget", "-text").metin(), "● İzleniyor...");
    ASSERT_TRUE(arac->izleyici());
    const std::string yol = (klasor / "yeni.nrp2").string();
    test::ornek_sonuc_yaz(yol);
    ASSERT_TRUE(y->bekle([&] { return arac->son_dosya_yolu() == yol; }, velmorak::test::BEKLEME));
    EXPECT_TRUE(iceriyor(metinler(arac->sonuc_govdesi()), "yeni.nrp2"));
    arac.reset();
    y->pompala();
}

}  // namespace
}  // namespace velmorak
