// The price settings: the number texts of the price dialog, the price
// variables over the settings, the settings window, the user records window
// and the price dialog on a real interpreter.
#include "ortak/kutu_kaydi.h"
#include "app/ayar_deposu.h"
#include "app/fiyat_ayarlari.h"
#include "dialogs/diyalog_kit.h"
#include "system/sifre.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace velmorak::app {
namespace {

using namespace std::chrono_literals;

TEST(FiyatMetni, SayiVeYazi) {
    EXPECT_EQ(fiyat_sayisi("12,5"), 12.5);
    EXPECT_EQ(fiyat_sayisi(" 7850 "), 7850.0);
    EXPECT_FALSE(fiyat_sayisi(""));
    EXPECT_FALSE(fiyat_sayisi("abc"));
    EXPECT_FALSE(fiyat_sayisi("12 TL"));
    EXPECT_EQ(fiyat_sayisi("7 850"), 7850.0);
    EXPECT_FALSE(fiyat_sayisi("1O"));
    EXPECT_FALSE(fiyat_sayisi("1.234,5"));
    EXPECT_FALSE(fiyat_sayisi("nan"));
    EXPECT_EQ(fiyat_metni(Json()), "");
    EXPECT_EQ(fiyat_metni(Json(12.0)), "12");
    EXPECT_EQ(fiyat_metni(Json(2.5)), "2.5");
    EXPECT_EQ(fiyat_metni(Json(1234567.0)), "1234567");
    EXPECT_EQ(fiyat_metni(Json(0.1234567)), "0.123457");
    EXPECT_EQ(fiyat_metni(Json(0.0000001)), "0");
    EXPECT_EQ(fiyat_metni(Json(0)), "0");
    EXPECT_EQ(fiyat_metni(Json(1e20)), "100000000000000000000");
    // A price stored so that it reads one way: 1.125 is no 1125.
    EXPECT_EQ(fiyat_metni(Json(1.125)), "1.1250");
    EXPECT_EQ(fiyat_sayisi(fiyat_metni(Json(1.125))), 1.125);
    EXPECT_EQ(fiyat_metni(Json(7.85)), "7.85");
    EXPECT_FALSE(fiyat_sayisi("7.850"));
    EXPECT_FALSE(fiyat_sayisi("1,250"));
}

class FiyatPencere : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        klasor = fs::temp_directory_path() / ("h22_fiyat_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor);
        y = std::make_unique<tk::Yorumlayici>();
        ayarlar = json_oku(R"({"kesim_fiyati": "1,5", "gaz_ucretleri": {"azot": 95, "argon": "80"}, "kar_marji": "20",
                               "fire_yuzde": 12.0, "bilinmeyen": [1, 2]})");
        d = fiyat_degiskenleri_olustur(*y, ayarlar, [this] {
            ++yazim;
            ayarlari_kaydet(ayarlar, klasor / "ayarlar.json");
        });
        k.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik, const std::string& m) { velmorak::test::kutuya_gelen({baslik, m});
            mesajlar.push_back(tur + "|" + baslik + "|" + m);
        };
        k.evet_hayir = [this](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return evet;
        };
    }
    void TearDown() override {
        d.reset();
        y.reset();
        fs::remove_all(klasor);
    }
    // The settings window over the variables, writing the settings file.
    std::unique_ptr<AyarPenceresi> ayar_penceresi() {
        AyarPenceresiBaglantisi b;
        b.kutular = k;
        b.ayarlari_yaz = [this] { ayarlari_kaydet(ayarlar, klasor / "ayarlar.json"); };
        b.algila = [](const std::string& birim) { return "birim " + birim; };
        b.uygula = [](const Json&) {};
        return std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
    }
    // The variable of a rate ("yogunluk", "kg_fiyati", …).
    MetinDegiskeni* oran_d(const char* anahtar) {
        for (auto& [kk, v] : d->oranlar)
            if (kk == anahtar) return v;
        return nullptr;
    }
    std::string metin(const std::string& anahtar) {
        for (auto& [kk, v] : d->oranlar)
            if (kk == anahtar) return v->al();
        for (auto& [kk, v] : d->gazlar)
            if (kk == anahtar) return v->al();
        return "?";
    }
    fs::path klasor;
    std::unique_ptr<tk::Yorumlayici> y;
    Json ayarlar;
    std::unique_ptr<FiyatDegiskenleri> d;
    Kutular k;
    std::vector<std::string> mesajlar;
    bool evet = true;
    int yazim = 0;
};

TEST_F(FiyatPencere, DegiskenlerVeKayit) {
    EXPECT_EQ(metin("yogunluk"), "7800");
    EXPECT_EQ(metin("kesim_fiyati"), "1,5");
    EXPECT_EQ(metin("azot"), "95");
    EXPECT_EQ(metin("oksijen"), "45.0");
    EXPECT_EQ(d->iscilik_kar->al(), "20");  // the labour margin starts from the material margin
    EXPECT_EQ(d->fire->al(), "12.0");
    d->tum_kaydet();
    const Json geri = ayarlari_yukle(klasor / "ayarlar.json");
    EXPECT_EQ(geri["gaz_ucretleri"], json_oku(R"({"oksijen": "45.0", "azot": "95", "hava": "65.0"})"));
    EXPECT_EQ(geri["bilinmeyen"], json_oku("[1, 2]"));  // keys nobody reads survive
    EXPECT_EQ(geri["iscilik_kar_marji"], "20");
    EXPECT_EQ(geri["malzeme_adi_varsayilan"], "Galvaniz Sac");
    // A file written under the older key keeps its name.
    Json eski = json_oku(R"({"malzeme_adi": "DC01"})");
    auto e = fiyat_degiskenleri_olustur(*y, eski, {});
    EXPECT_EQ(e->malzeme_adi->al(), "DC01");
    e->tum_kaydet();
    EXPECT_EQ(eski["malzeme_adi_varsayilan"], "DC01");
    EXPECT_FALSE(eski.contains("malzeme_adi"));
}

TEST_F(FiyatPencere, FiyatDiyalogu) {
    EXPECT_FALSE(fiyat_ayarlari_ac(*y, ".", nullptr, k));
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0],
              "bilgi|Fiyat ayarları|Fiyat ayarları program içinden açılan yerleşim ekranında kullanılabilir.");
    auto dy = fiyat_diyalogu_kur(*y, ".", *d);
    dy->ac(false);
    // Labour method "metre" enables its two prices and disables the gas rates.
    EXPECT_EQ(dy->deger("kesim_fiyati"), 1.5);
    dy->ata("yontem", "metre");
    dy->yenile();
    auto durum = [&](const std::string& anahtar) { return dy->kutu(anahtar)->etkin() ? "normal" : "disabled"; };
    EXPECT_EQ(durum("gaz_azot"), "disabled");
    EXPECT_EQ(durum("kesim_fiyati"), "normal");
    EXPECT_EQ(durum("fire_yuzde"), "disabled");  // only with the "net" material method
    dy->ata("malzeme_yontemi", "net");
    dy->yenile();
    EXPECT_EQ(durum("fire_yuzde"), "normal");
    dy->ata("kdv", nullptr);
    dy->ata("fire_yuzde", nullptr);
    dy->ata("kg_fiyati", nullptr);
    dy->ata("firma_ad", "  Örnek Ltd.  ");
    dy->_tamam();
    ASSERT_TRUE(dy->sonuc);
    fiyat_sonucunu_yaz(*d, *dy->sonuc);
    EXPECT_EQ(d->fiyat_yontemi->al(), "metre");
    EXPECT_EQ(metin("kesim_fiyati"), "1.5");  // 1,5 shown as 1.5 and stored so
    EXPECT_EQ(metin("kg_fiyati"), "");
    EXPECT_EQ(d->kdv->al(), "0");
    EXPECT_EQ(d->fire->al(), "15");
    EXPECT_EQ(d->malzeme_yontemi->al(), "net");
    EXPECT_EQ(d->firma[0].second->al(), "Örnek Ltd.");
    EXPECT_EQ(metin("azot"), "95");
    dy.reset();
}

TEST_F(FiyatPencere, AyarPenceresi) {
    AyarPenceresiBaglantisi b;
    b.kutular = k;
    b.ayarlari_yaz = [this] { ayarlari_kaydet(ayarlar, klasor / "ayarlar.json"); };
    b.algila = [](const std::string& birim) { return "birim " + birim; };
    std::vector<std::string> uygulanan;
    b.uygula = [&](const Json& a) { uygulanan.push_back(a["hesap_birimi"].get<std::string>()); };
    auto p = std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
    ASSERT_TRUE(y->bekle([&] { return y->cagir(p->durum_etiketi(), "cget", "-text").metin() == "birim Otomatik"; }, velmorak::test::BEKLEME));
    p->hb.ata("CPU");
    ASSERT_TRUE(y->bekle([&] { return y->cagir(p->durum_etiketi(), "cget", "-text").metin() == "birim CPU"; }, velmorak::test::BEKLEME));
    // Choosing the stored language writes nothing; another one writes at once and tells.
    p->dil.ata("tr");
    p->dil_degisti();
    EXPECT_TRUE(mesajlar.empty());
    p->dil.ata("en");
    p->dil_degisti();
    EXPECT_EQ(ayarlari_yukle(klasor / "ayarlar.json")["dil"], "en");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_TRUE(mesajlar[0].starts_with("bilgi|Dil / Language|"));
    // The sign-in cannot be switched on without a user.
    p->dogrulama.ata(true);
    p->isci.ata(" 3 ");
    // "Kaydet ve Kapat" takes the full save (which prices the shown result again).
    int tam = 0;
    d->tam_kaydet = [&] {
        ++tam;
        d->tum_kaydet();
    };
    p->kaydet_ve_kapat();
    EXPECT_EQ(tam, 1);
    EXPECT_EQ(mesajlar.back(), "uyari|Giriş|Önce bir kullanıcı ekleyin — şifre sorma açılmadı.");
    EXPECT_FALSE(ayarlar["giris_dogrulama"].get<bool>());
    EXPECT_EQ(ayarlar["isci_sayisi"], 3);
    EXPECT_EQ(uygulanan, std::vector<std::string>{"CPU"});
    EXPECT_FALSE(p->acik());
    p.reset();
}

// "Kaydet ve Kapat" reads every number field with the one reading and the
// unit the field shows: a text that holds no number is refused naming its
// field, the window stays open and the file keeps the old values; texts
// with their unit or grouped digits are stored as the numbers they read.
TEST_F(FiyatPencere, AyarPenceresiSayiAlanlariniKaydedinceOkur) {
    d->tum_kaydet();
    const Json once = ayarlari_yukle(klasor / "ayarlar.json");
    auto p = ayar_penceresi();
    oran_d("yogunluk")->ata("7 850");
    d->gazlar[0].second->ata("45 €/saat");
    d->kdv->ata("20 %");
    struct Red {
        MetinDegiskeni* v;
        const char* metin;
        const char* satir;
    };
    for (const Red& r : {Red{d->kar, "1 0", "Malzeme Kâr Marjı (%) geçerli bir sayı olmalı: 1 0"},
                         Red{d->kar, "10 kg", "Malzeme Kâr Marjı (%) geçerli bir sayı olmalı: 10 kg"},
                         Red{d->kar, "1O", "Malzeme Kâr Marjı (%) geçerli bir sayı olmalı: 1O"}}) {
        r.v->ata(r.metin);
        mesajlar.clear();
        p->kaydet_ve_kapat();
        ASSERT_EQ(mesajlar.size(), 1u);
        EXPECT_EQ(mesajlar[0], std::string("hata|Ayarlar|") + r.satir);
        EXPECT_TRUE(p->acik());
        EXPECT_EQ(r.v->al(), r.metin);
        EXPECT_EQ(ayarlari_yukle(klasor / "ayarlar.json"), once);
    }
    oran_d("kg_fiyati")->ata("1 250,5 ₺");
    d->kar->ata("10 %");
    // The scrap allowance is no field of this window: it cannot stop the save.
    d->fire->ata("1 5");
    // The worker count is a whole number from 0 (0 = automatic), read by the
    // same reading; no other text is taken for automatic.
    for (const char* isci : {"4a", "2,5", "-1", "1 6", "", "nan", "1e400", "1000000001"}) {
        p->isci.ata(isci);
        mesajlar.clear();
        p->kaydet_ve_kapat();
        ASSERT_EQ(mesajlar.size(), 1u) << isci;
        EXPECT_EQ(mesajlar[0], std::string("hata|Ayarlar|İşlemci çekirdeği geçerli bir tam sayı olmalı: ") + isci);
        EXPECT_TRUE(p->acik());
        EXPECT_EQ(p->isci.al(), isci);
        EXPECT_EQ(ayarlari_yukle(klasor / "ayarlar.json"), once);
    }
    p->isci.ata("2");
    mesajlar.clear();
    p->kaydet_ve_kapat();
    EXPECT_FALSE(p->acik());
    const Json geri = ayarlari_yukle(klasor / "ayarlar.json");
    EXPECT_EQ(geri["yogunluk"], "7850");
    EXPECT_EQ(geri["kg_fiyati"], "1250.5");
    EXPECT_EQ(geri["gaz_ucretleri"]["oksijen"], "45");
    EXPECT_EQ(geri["kdv"], "20");
    EXPECT_EQ(geri["kar_marji"], "10");
    EXPECT_EQ(ayarlar["isci_sayisi"], 2);
    // Plain numbers keep their texts as typed.
    EXPECT_EQ(geri["kesim_fiyati"], "1,5");
    EXPECT_EQ(geri["gaz_ucretleri"]["azot"], "95");
    p.reset();
}

// The settings window refuses at its save a text that reads two ways
// ("7.850": 7.85 or 7850), naming the field and both numbers, and a price,
// rate, margin or tax below 0, naming the field; a percent with its sign
// before the number is taken in all three percent fields. Nothing is
// written while a field is refused.
TEST_F(FiyatPencere, AyarPenceresiIkiTurluVeEksiyiReddederYuzdeIsaretiOndeOkunur) {
    d->tum_kaydet();
    const Json once = ayarlari_yukle(klasor / "ayarlar.json");
    auto p = ayar_penceresi();
    p->isci.ata("2");
    struct Red {
        MetinDegiskeni* v;
        const char* metin;
        const char* satir;
    };
    for (const Red& r :
         {Red{oran_d("yogunluk"), "7.850",
              "Yoğunluk (kg/m³) geçerli bir sayı olmalı: 7.850\n7.850 iki türlü okunabilir: 7,85 ya da 7850"},
          Red{oran_d("kg_fiyati"), "1,250 ₺",
              "Kg Fiyatı (₺) geçerli bir sayı olmalı: 1,250 ₺\n1,250 ₺ iki türlü okunabilir: 1,25 ya da 1250"},
          Red{d->gazlar[0].second, "12.500", "Oksijen (€/saat) geçerli bir sayı olmalı: 12.500\n12.500 iki türlü okunabilir: 12,5 ya da 12500"},
          Red{oran_d("yogunluk"), "0 500", "Yoğunluk (kg/m³) geçerli bir sayı olmalı: 0 500"},
          Red{oran_d("yogunluk"), "-7850", "Yoğunluk (kg/m³) 0'dan küçük olamaz: -7850"},
          Red{oran_d("kg_fiyati"), "-5", "Kg Fiyatı (₺) 0'dan küçük olamaz: -5"},
          Red{d->gazlar[1].second, "-45 €", "Azot (€/saat) 0'dan küçük olamaz: -45 €"},
          Red{d->kar, "-20", "Malzeme Kâr Marjı (%) 0'dan küçük olamaz: -20"},
          Red{d->iscilik_kar, "%-5", "İşçilik Kâr Marjı (%) 0'dan küçük olamaz: %-5"},
          Red{d->kdv, "-20 %", "KDV (%) 0'dan küçük olamaz: -20 %"}}) {
        const std::string eski = r.v->al();
        r.v->ata(r.metin);
        mesajlar.clear();
        p->kaydet_ve_kapat();
        ASSERT_EQ(mesajlar.size(), 1u) << r.metin;
        EXPECT_EQ(mesajlar[0], std::string("hata|Ayarlar|") + r.satir);
        EXPECT_TRUE(p->acik());
        EXPECT_EQ(r.v->al(), r.metin);
        EXPECT_EQ(ayarlari_yukle(klasor / "ayarlar.json"), once);
        r.v->ata(eski);
    }
    oran_d("yogunluk")->ata("7 850");
    oran_d("kg_fiyati")->ata("1 250,50 ₺");
    oran_d("kesim_fiyati")->ata("0.125");
    d->kdv->ata("%20");
    d->kar->ata("% 15");
    d->iscilik_kar->ata("10 %");
    mesajlar.clear();
    p->kaydet_ve_kapat();
    EXPECT_TRUE(mesajlar.empty()) << (mesajlar.empty() ? "" : mesajlar[0]);
    EXPECT_FALSE(p->acik());
    const Json geri = ayarlari_yukle(klasor / "ayarlar.json");
    EXPECT_EQ(geri["yogunluk"], "7850");
    EXPECT_EQ(geri["kg_fiyati"], "1250.5");
    EXPECT_EQ(geri["kesim_fiyati"], "0.125");
    EXPECT_EQ(geri["kdv"], "20");
    EXPECT_EQ(geri["kar_marji"], "15");
    EXPECT_EQ(geri["iscilik_kar_marji"], "10");
    p.reset();
}

// A box left as the window filled it never stops the save: a density an
// older version stored as "7.850" (which reads two ways) is kept as it
// stands, for the price summary to name, and the rest is saved.
TEST_F(FiyatPencere, AyarPenceresiDokunulmayanKutuKaydiDurdurmaz) {
    oran_d("yogunluk")->ata("7.850");
    d->kdv->ata("1 8");
    d->tum_kaydet();
    auto p = ayar_penceresi();
    p->isci.ata("2");
    d->kar->ata("%25");
    mesajlar.clear();
    p->kaydet_ve_kapat();
    EXPECT_TRUE(mesajlar.empty()) << (mesajlar.empty() ? "" : mesajlar[0]);
    EXPECT_FALSE(p->acik());
    const Json geri = ayarlari_yukle(klasor / "ayarlar.json");
    EXPECT_EQ(geri["yogunluk"], "7.850");
    EXPECT_EQ(geri["kdv"], "1 8");
    EXPECT_EQ(geri["kar_marji"], "25");
    p.reset();
}

// The nest window's price dialog takes a percent with its sign before the
// number in its three percent fields, refuses a price, rate, margin or tax
// below 0 and a text that reads two ways, each naming its field, and a
// value it filled in itself reads back as that value when OK is pressed
// untouched (a price of 1.125, a density of 7850).
TEST_F(FiyatPencere, FiyatDiyaloguYuzdeIsaretiOndeEksiVeIkiTurluReddedilir) {
    for (auto& [kk, v] : d->oranlar) {
        if (kk == "yogunluk") v->ata("7850");
        if (kk == "kesim_fiyati") v->ata("1.1250");
    }
    auto dy = fiyat_diyalogu_kur(*y, ".", *d);
    dy->ac(false);
    dy->_tamam();
    ASSERT_TRUE(dy->sonuc);
    EXPECT_EQ((*dy->sonuc)["yogunluk"].get<double>(), 7850.0);
    EXPECT_EQ((*dy->sonuc)["kesim_fiyati"].get<double>(), 1.125);
    fiyat_sonucunu_yaz(*d, *dy->sonuc);
    EXPECT_EQ(metin("kesim_fiyati"), "1.1250");
    EXPECT_EQ(metin("yogunluk"), "7850");
    dy.reset();

    dy = fiyat_diyalogu_kur(*y, ".", *d);
    dy->ac(false);
    dy->ata("kdv", "%20");
    dy->ata("kar", "% 15");
    dy->ata("iscilik_kar", "%5");
    EXPECT_EQ(dy->deger("kdv"), 20.0);
    EXPECT_EQ(dy->deger("kar"), 15.0);
    EXPECT_EQ(dy->deger("iscilik_kar"), 5.0);
    // Every refusal's box, answered as a person does, for as long as the
    // dialog is open.
    std::vector<std::string> kutular;
    std::function<void()> yokla;
    tk::Zamanlayici bekleyen;
    const std::string kutu = dy->pen() + ".__tk__messagebox";
    yokla = [&] {
        if (y->var_mi(kutu) && y->cagir("winfo", "viewable", kutu).mantik()) {
            kutular.push_back(y->cagir(kutu + ".msg", "cget", "-text").metin());
            y->cagir(kutu + ".ok", "invoke");
        }
        bekleyen = y->sonra(20, [&] { yokla(); });
    };
    bekleyen = y->sonra(20, [&] { yokla(); });
    const std::pair<const char*, const char*> redler[] = {
        {"yogunluk", "7.850"}, {"kg_fiyati", "-5"}, {"kdv", "-20"}, {"kar", "%-5"}, {"gaz_azot", "-45"}};
    for (const auto& [anahtar, yazilan] : redler) {
        ASSERT_FALSE(dy->sonuc) << anahtar;
        dy->ata(anahtar, yazilan);
        const std::size_t n = kutular.size();
        dy->_tamam();
        EXPECT_EQ(kutular.size(), n + 1) << anahtar;
        EXPECT_FALSE(dy->sonuc) << anahtar;
        dy->ata(anahtar, "1");
    }
    ASSERT_EQ(kutular.size(), std::size(redler));
    EXPECT_EQ(kutular[0], "Yoğunluk alanında geçersiz sayı: 7.850\n7.850 iki türlü okunabilir: 7,85 ya da 7850");
    EXPECT_EQ(kutular[1].substr(0, kutular[1].find('\n')), "Kg fiyatı alanında geçersiz sayı: -5");
    EXPECT_NE(kutular[1].find("Negatif olamaz: -5"), std::string::npos);
    EXPECT_EQ(kutular[2].substr(0, kutular[2].find('\n')), "KDV alanında geçersiz sayı: -20");
    EXPECT_EQ(kutular[3].substr(0, kutular[3].find('\n')), "Malzeme kârı alanında geçersiz sayı: %-5");
    EXPECT_EQ(kutular[4].substr(0, kutular[4].find('\n')), "Azot alanında geçersiz sayı: -45");
    dy->ata("kdv", "%20");
    dy->_tamam();
    ASSERT_TRUE(dy->sonuc);
    bekleyen.iptal();
    fiyat_sonucunu_yaz(*d, *dy->sonuc);
    EXPECT_EQ(d->kdv->al(), "20");
    dy.reset();
}

// A stored number that six decimals cannot keep (below 0.0001, a seventh
// significant digit) is saved back as stored when its field is untouched,
// in the file too; one the short form shows exactly, or one typed, is
// written as six decimals at most.
TEST_F(FiyatPencere, DokunulmayanSayiSaklandigiGibiKalir) {
    struct Satir {
        MetinDegiskeni* v;
        const char* anahtar;  // the dialog's key
        const char* saklanan;
        const char* yazilan;  // typed into the field, or nothing
        const char* beklenen;
    };
    const Satir satirlar[] = {
        {oran_d("yogunluk"), "yogunluk", "0.00001234", nullptr, "0.00001234"},
        {oran_d("kg_fiyati"), "kg_fiyati", "0.1234567", nullptr, "0.1234567"},
        {d->gazlar[0].second, "gaz_oksijen", "12345678.1234567", nullptr, "12345678.1234567"},
        {d->kdv, "kdv", "0.00000001", nullptr, "0.00000001"},
        {d->fire, "fire_yuzde", "1,5e-5", nullptr, "0.000015"},  // six decimals keep its number
        {oran_d("kesim_fiyati"), "kesim_fiyati", "1,5", nullptr, "1.5"},
        {oran_d("delme_fiyati"), "delme_fiyati", "2.50", "0.1234567", "0.123457"},
        {d->kar, "kar", "0.00001234", "0.00001", "0.00001"},
    };
    for (const Satir& s : satirlar) s.v->ata(s.saklanan);
    auto dy = fiyat_diyalogu_kur(*y, ".", *d);
    dy->ac(false);
    for (const Satir& s : satirlar)
        if (s.yazilan) dy->ata(s.anahtar, *fiyat_sayisi(s.yazilan));
    dy->_tamam();
    ASSERT_TRUE(dy->sonuc);
    fiyat_sonucunu_yaz(*d, *dy->sonuc);
    dy.reset();
    d->tum_kaydet();
    const Json geri = ayarlari_yukle(klasor / "ayarlar.json");
    for (const Satir& s : satirlar) {
        EXPECT_EQ(s.v->al(), s.beklenen) << s.anahtar;
        const Json& dosyada = std::string(s.anahtar).rfind("gaz_", 0) == 0 ? geri["gaz_ucretleri"]["oksijen"]
                              : std::string(s.anahtar) == "kar"              ? geri["kar_marji"]
                                                                             : geri[s.anahtar];
        EXPECT_EQ(dosyada, s.beklenen) << s.anahtar;
    }
}

// The price tool's default material name reads in the language shown in
// both windows that edit it and is stored back as stored while unchanged;
// a name typed there stays as typed, shown and stored, in either language.
TEST_F(FiyatPencere, MalzemeAdiGosterilenDildeSaklananBicimde) {
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    dil::kur("en");
    ASSERT_EQ(d->malzeme_adi->al(), "Galvaniz Sac");
    // The dialog of a nesting window.
    for (const char* yazilan : {"", "Paslanmaz"}) {
        auto dy = fiyat_diyalogu_kur(*y, ".", *d);
        dy->ac(false);
        EXPECT_EQ(dy->deger("malzeme_adi"), "Galvanised sheet") << yazilan;
        if (*yazilan) dy->ata("malzeme_adi", yazilan);
        dy->_tamam();
        ASSERT_TRUE(dy->sonuc);
        fiyat_sonucunu_yaz(*d, *dy->sonuc);
        EXPECT_EQ(d->malzeme_adi->al(), *yazilan ? yazilan : "Galvaniz Sac");
        dy.reset();
    }
    {
        auto dy = fiyat_diyalogu_kur(*y, ".", *d);
        dy->ac(false);
        EXPECT_EQ(dy->deger("malzeme_adi"), "Paslanmaz");  // typed, not the material list's "Grade Stainless"
        dy.reset();
    }
    // The settings window: its entry, found by what it holds.
    auto girdiler = [&](const std::string& kok) {
        y->cagir("proc", "h_girdiler", "w", tk::Ham{R"(
            set r {}
            if {[winfo class $w] in {TEntry Entry}} { lappend r $w }
            foreach c [winfo children $w] { lappend r {*}[h_girdiler $c] }
            return $r)"});
        std::vector<std::string> r;
        for (const tk::Nesne& w : y->cagir("h_girdiler", kok).liste()) r.push_back(w.metin());
        return r;
    };
    d->malzeme_adi->ata("Galvaniz Sac");
    AyarPenceresiBaglantisi b;
    b.kutular = k;
    b.algila = [](const std::string& birim) { return birim; };
    b.ayarlari_yaz = [] {};
    auto p = std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
    std::string kutu;
    for (const std::string& w : girdiler(p->yol())) {
        const std::string icerik = y->cagir(w, "get").metin();
        EXPECT_NE(icerik, "Galvaniz Sac") << w;
        if (icerik == "Galvanised sheet") kutu = w;
    }
    ASSERT_FALSE(kutu.empty());
    EXPECT_EQ(d->malzeme_adi->al(), "Galvaniz Sac");  // shown, not stored, in English
    y->cagir(kutu, "delete", 0, "end");
    y->cagir(kutu, "insert", 0, "Paslanmaz");
    EXPECT_EQ(d->malzeme_adi->al(), "Paslanmaz");
    y->cagir(kutu, "delete", 0, "end");
    y->cagir(kutu, "insert", 0, "Galvanised sheet");  // back to what it showed: the stored form again
    EXPECT_EQ(d->malzeme_adi->al(), "Galvaniz Sac");
    p.reset();
}

// The box after a change of language says its sentence once a language:
// both in Turkish, the English one alone on an English screen.
TEST_F(FiyatPencere, DilKutusuCumlesiniBirKezSoyler) {
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    const std::string en = "The language change takes effect after restarting the program.";
    auto say = [](const std::string& metin, const std::string& parca) {
        std::size_t n = 0;
        for (std::size_t i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + 1)) ++n;
        return n;
    };
    for (const char* dil_kodu : {"tr", "en"}) {
        dil::kur(dil_kodu);
        mesajlar.clear();
        ayarlar["dil"] = "tr";
        AyarPenceresiBaglantisi b;
        b.kutular = k;
        b.ayarlari_yaz = [] {};
        b.algila = [](const std::string& birim) { return birim; };
        auto p = std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
        p->dil.ata("en");
        p->dil_degisti();
        ASSERT_EQ(mesajlar.size(), 1u) << dil_kodu;
        const std::string gorunen = t(mesajlar[0]);  // as the box shows it
        EXPECT_EQ(say(gorunen, en), 1u) << dil_kodu << ": " << gorunen;
        EXPECT_EQ(say(gorunen, "Dil değişikliği"), std::string(dil_kodu) == "tr" ? 1u : 0u) << gorunen;
        p.reset();
    }
}

// Asked for again while it is hidden (a window manager's minimise, which Tk
// itself refuses for a transient window), the window comes back in front.
TEST_F(FiyatPencere, AyarPenceresiYenidenIsteninceOneGelir) {
    AyarPenceresiBaglantisi b;
    b.kutular = k;
    b.algila = [](const std::string& birim) { return "birim " + birim; };
    auto p = std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", p->yol()).mantik(); }, velmorak::test::BEKLEME));
    y->cagir("wm", "withdraw", p->yol());
    ASSERT_TRUE(y->bekle([&] { return !y->cagir("winfo", "viewable", p->yol()).mantik(); }, velmorak::test::BEKLEME));
    p->one_getir();
    EXPECT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", p->yol()).mantik(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(y->cagir("wm", "state", p->yol()).metin(), "normal");
    p.reset();
}

// The wheel over the form scrolls the whole form down to "Kaydet ve Kapat",
// also while the pointer stands over the unit box or the worker spin box,
// and never changes either of them.
TEST_F(FiyatPencere, TekerlekFormuKaydirirKutulariDegistirmez) {
    AyarPenceresiBaglantisi b;
    b.kutular = k;
    b.algila = [](const std::string& birim) { return "birim " + birim; };
    b.uygula = [](const Json&) {};
    auto p = std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
    y->cagir("update");
    const std::string c = p->tuval();
    auto ust = [&] { return y->cagir(c, "yview").metinler().at(0); };
    auto alt = [&] { return y->cagir(c, "yview").metinler().at(1); };
    auto tekerlek = [&](const std::string& w, const char* dugme) {
        const long long rx = y->cagir("winfo", "rootx", w).tam(), ry = y->cagir("winfo", "rooty", w).tam();
        y->cagir("event", "generate", w, dugme, "-x", 4, "-y", 4, "-rootx", rx + 4, "-rooty", ry + 4);
        y->cagir("update");
    };
    for (const std::string& kutu : {p->birim_kutusu(), p->isci_kutusu()}) {
        // Bring the box into view, then turn the wheel over it both ways.
        y->cagir(c, "yview", "moveto", 0);
        y->cagir("update");
        for (int i = 0; i < 40 && y->cagir("winfo", "rooty", kutu).tam() + 30 >
                                          y->cagir("winfo", "rooty", c).tam() + y->cagir("winfo", "height", c).tam();
             ++i) {
            y->cagir(c, "yview", "scroll", 1, "units");
            y->cagir("update");
        }
        const std::string once = ust();
        tekerlek(kutu, "<Button-5>");
        EXPECT_NE(ust(), once) << kutu;
        tekerlek(kutu, "<Button-4>");
        EXPECT_EQ(ust(), once) << kutu;
        EXPECT_EQ(p->hb.al(), "Otomatik");
        EXPECT_EQ(p->isci.al(), "0");
    }
    // From the top, the wheel at one spot of the window reaches the end of the form.
    y->cagir(c, "yview", "moveto", 0);
    y->cagir("update");
    const long long rx = y->cagir("winfo", "rootx", c).tam() + 150, ry = y->cagir("winfo", "rooty", c).tam() + 300;
    for (int i = 0; i < 60 && alt() != "1.0"; ++i) {
        std::string w = y->cagir("winfo", "containing", rx, ry).metin();
        y->cagir("event", "generate", w, "<Button-5>", "-rootx", rx, "-rooty", ry);
        y->cagir("update");
    }
    EXPECT_EQ(alt(), "1.0");
    EXPECT_EQ(p->hb.al(), "Otomatik");
    EXPECT_EQ(p->isci.al(), "0");
    const std::string kaydet = p->kaydet_dugmesi();
    EXPECT_LE(y->cagir("winfo", "rooty", kaydet).tam() + y->cagir("winfo", "height", kaydet).tam(),
              y->cagir("winfo", "rooty", c).tam() + y->cagir("winfo", "height", c).tam());
    p.reset();
}

// Tab through the settings window at 408 × 640 and at 1024 × 700: every
// field the keyboard lands on inside the form stands in its visible part,
// also those below the window's first view.
TEST_F(FiyatPencere, SekmeGorunenAlandaKalir) {
    AyarPenceresiBaglantisi b;
    b.kutular = k;
    b.algila = [](const std::string&) { return std::string("CPU"); };
    b.uygula = [](const Json&) {};
    auto p = std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
    const std::string c = p->tuval();
    const std::string pen = y->cagir("winfo", "toplevel", c).metin();
    for (const char* boyut : {"408x640", "1024x700"}) {
        SCOPED_TRACE(boyut);
        y->cagir("wm", "geometry", pen, boyut);
        y->cagir("update");
        y->cagir(c, "yview", "moveto", 0);
        y->cagir("update");
        const long long ust_kenar = y->cagir("winfo", "rooty", c).tam();
        const long long yukseklik = y->cagir("winfo", "height", c).tam();
        y->cagir("focus", "-force", pen);
        y->cagir("update");
        int icerde = 0, asagida = 0;
        for (int i = 0; i < 120; ++i) {
            const std::string f = y->cagir("focus").metin();
            y->cagir("event", "generate", f.empty() ? pen : f, "<Tab>");
            y->cagir("update");
            const std::string g = y->cagir("focus").metin();
            if (g.rfind(c + ".", 0) != 0) continue;
            ++icerde;
            const long long ust = y->cagir("winfo", "rooty", g).tam() - ust_kenar;
            const long long alt = ust + y->cagir("winfo", "height", g).tam();
            EXPECT_GE(ust, 0) << g;
            EXPECT_LE(alt, yukseklik) << g;
            if (y->cagir(c, "canvasy", 0).ondalik() > 0) ++asagida;
        }
        EXPECT_GT(icerde, 0);
        if (std::string(boyut) == "408x640") {
            EXPECT_GT(asagida, 0);
        }
    }
    p.reset();
}

// The compute unit's detection line is composed in Turkish below the
// window; English shows it through its template rows, a count of one
// singular.
TEST_F(FiyatPencere, AlgilamaSatiriIngilizce) {
    dil::kur("en");
    AyarPenceresiBaglantisi b;
    b.kutular = k;
    b.algila = [](const std::string&) { return std::string("CPU: 1 çekirdek  —  CUDA kurulu değil (libcudart.so)"); };
    b.uygula = [](const Json&) {};
    auto p = std::make_unique<AyarPenceresi>(*y, ".", ayarlar, *d, b);
    const std::string beklenen = "CPU: 1 core  —  CUDA not installed (libcudart.so)";
    EXPECT_TRUE(y->bekle([&] { return y->cagir(p->durum_etiketi(), "cget", "-text").metin() == beklenen; }, velmorak::test::BEKLEME))
        << y->cagir(p->durum_etiketi(), "cget", "-text").metin();
    p.reset();
    dil::detail::sifirla();
}

TEST_F(FiyatPencere, KullaniciPenceresiEskiSifreSorar) {
    ayarlar["kullanicilar"] = Json{{"ayse", sifre_ozeti("gizli1")}};
    auto yeni = [&] { return std::make_unique<KullaniciPenceresi>(*y, ".", ayarlar, [this] { d->tum_kaydet(); }, k); };
    auto w = yeni();
    w->ad.ata(" ayse ");
    w->s1.ata("yeni12");
    w->s2.ata("yeni12");
    w->mevcut.ata("yanlis");
    w->kaydet();
    EXPECT_EQ(w->mesaj(), "Mevcut şifre yanlış.");
    EXPECT_TRUE(sifre_dogrula("gizli1", ayarlar["kullanicilar"]["ayse"].get<std::string>()).first);
    w->mevcut.ata("gizli1");
    w->kaydet();
    EXPECT_FALSE(w->acik());
    EXPECT_TRUE(sifre_dogrula("yeni12", ayarlar["kullanicilar"]["ayse"].get<std::string>()).first);
    EXPECT_EQ(yazim, 1);
    // Deleting with a wrong password is refused; with the right one (and "yes") the user goes.
    w = yeni();
    w->ad.ata("ayse");
    w->mevcut.ata("gizli1");
    w->sil();
    EXPECT_EQ(w->mesaj(), "Mevcut şifre yanlış.");
    w->mevcut.ata("yeni12");
    evet = false;
    w->sil();
    EXPECT_TRUE(w->acik());
    evet = true;
    w->sil();
    EXPECT_FALSE(w->acik());
    EXPECT_TRUE(ayarlar["kullanicilar"].empty());
    EXPECT_FALSE(ayarlar["giris_dogrulama"].get<bool>());
    EXPECT_EQ(yazim, 2);
}

}  // namespace
}  // namespace velmorak::app
