// The nesting window's settings forms: the generic form's number rows, the
// field lists and result rules without Tk, then each form family opened on a
// job's settings and driven by key events, and the plate change dialog.
#include "dialogs/genel_diyaloglar.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/parca_listesi_diyaloglari.h"
#include "dialogs/yuva_gorevi.h"
#include "cam/parametre.h"
#include "core/dil.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "nest_test_ortak.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"

#include <limits>
#include <sstream>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

namespace {

AyarAlani satir(std::string tur, long long azami = 2147483647LL) { return AyarAlani{"k", "K", std::move(tur), {}, azami}; }

}  // namespace

TEST(AyarFormu, SayiSatirlari) {
    struct Durum {
        const char* tur;
        const char* metin;
        Json ilk;
        Json beklenen;      // when no message
        const char* hata;   // start of the message, "" when accepted
        long long azami = 2147483647LL;
    };
    const std::vector<Durum> durumlar{
        {"sayi", "12,5", nullptr, 12.5, ""},
        {"sayi", " 7 ", nullptr, 7.0, ""},
        {"sayi", "   ", nullptr, nullptr, ""},
        {"sayi", "1e3", nullptr, 1000.0, ""},
        {"sayi", "1.234,5", nullptr, nullptr, "Geçersiz sayı: 1.234,5"},
        {"sayi", "nan", nullptr, nullptr, "Geçersiz sayı: nan"},
        {"sayi", "inf", nullptr, nullptr, "Geçersiz sayı: inf"},
        {"sayi", "1e400", nullptr, nullptr, "Geçersiz sayı: 1e400"},
        // Untouched: the stored value, not its six-digit picture.
        {"sayi", "3000.12", 3000.1234, 3000.1234, ""},
        {"sayi", "1.5e+06", 1500000.0, 1500000.0, ""},
        {"sayi", "3000.12", nullptr, 3000.12, ""},
        {"sayi", "5", 5, 5.0, ""},
        {"tamsayi", "3,7", nullptr, 3, ""},
        {"tamsayi", "-2,9", nullptr, -2, ""},
        {"tamsayi", "1e3", nullptr, 1000, ""},
        {"tamsayi", "", 4, nullptr, ""},
        {"tamsayi", "abc", nullptr, nullptr, "Geçersiz tam sayı: abc"},
        {"tamsayi", "1e30", nullptr, nullptr, "Geçersiz tam sayı: 1e30"},
        {"tamsayi", "1000", nullptr, 1000, "", 1000},
        {"tamsayi", "1000,9", nullptr, 1000, "", 1000},
        {"tamsayi", "1001", nullptr, nullptr, "Geçersiz tam sayı: 1001\nEn çok 1000", 1000},
        {"tamsayi", "2.5", 2.5, 2, ""},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.tur) + " '" + d.metin + "'");
        AyarOkumasi o = ayar_alani_oku(satir(d.tur, d.azami), d.metin, d.ilk);
        if (*d.hata) {
            EXPECT_EQ(o.hata.rfind(d.hata, 0), 0u) << o.hata;
            continue;
        }
        EXPECT_EQ(o.hata, "");
        EXPECT_EQ(o.deger, d.beklenen);
        EXPECT_EQ(o.deger.is_number_integer(), d.beklenen.is_number_integer());
    }
}

// The lengths a job's file holds (the part gap and edge margin of the
// nesting parameters, the material's thickness) are refused in the form
// past the bound the save holds them to: the job would not save again.
TEST(AyarFormu, KaydinAlmadigiUzunlukSatirdaReddedilir) {
    const AyarFormu dizilim = dizilim_formu(Json::object(), DONME_SECENEKLERI());
    const AyarFormu malzeme = malzeme_formu(Json::object(), {"oksijen"});
    std::vector<const AyarAlani*> satirlar;
    for (const AyarFormu* f : {&dizilim, &malzeme})
        for (const AyarAlani& a : f->alanlar)
            if (a.anahtar == "parca_araligi" || a.anahtar == "kenar_payi" || a.anahtar == "kalinlik")
                satirlar.push_back(&a);
    ASSERT_EQ(satirlar.size(), 3u);
    struct Durum {
        const char* metin;
        bool alinir;
    };
    for (const AyarAlani* a : satirlar)
        for (const Durum& d : std::vector<Durum>{{"5", true}, {"0", true}, {"2500000", true}, {"", true},
                                                 {"25005", true}, {"2500000,5", false}, {"25003000", false},
                                                 {"-1", false}, {"1e300", false}}) {
            SCOPED_TRACE(a->anahtar + " '" + d.metin + "'");
            const AyarOkumasi o = ayar_alani_oku(*a, d.metin, nullptr);
            // The thickness's own words for a value below 0 come with OK.
            if (!a->pozitif.empty() && d.metin[0] == '-') continue;
            if (d.alinir) {
                EXPECT_EQ(o.hata, "");
            } else {
                EXPECT_EQ(o.hata, t_doldur("Geçersiz sayı: {0}\n0 ile {1} mm arasında olmalı.", {d.metin, "2500000"}));
                EXPECT_TRUE(o.deger.is_null());
            }
        }
}

TEST(AyarFormu, SonucKurallari) {
    struct P {
        Json oncelik, adet, o_bek, a_bek;
    };
    for (const P& p : std::vector<P>{{nullptr, nullptr, 3, 0}, {1500, -2, 999, 0}, {-4, 7, 0, 7}, {12, 0, 12, 0}}) {
        Json s = parca_sonucu(Json{{"ad", "x"}, {"oncelik", p.oncelik}, {"adet", p.adet}});
        EXPECT_EQ(s["oncelik"], p.o_bek);
        EXPECT_EQ(s["adet"], p.a_bek);
        EXPECT_EQ(s["ad"], "x");
    }
    for (const auto& [g, h, tamam] : std::vector<std::tuple<Json, Json, bool>>{{3000.0, 1500.0, true},
                                                                                 {0.0, 1500.0, false},
                                                                                 {-5.0, 1500.0, false},
                                                                                 {3000.0, -1.0, false},
                                                                                 {3000.0, nullptr, false}})
        EXPECT_EQ(stok_olcu_hatasi(Json{{"genislik", g}, {"yukseklik", h}}), tamam ? "" : "Plaka ölçüsünü girin.")
            << g << " " << h;
    // A count below zero leaves the plate unused: refused where it is typed.
    for (const auto& [adet, tamam] : std::vector<std::pair<Json, bool>>{{nullptr, true}, {0, true}, {5, true}, {-2, false}})
        EXPECT_EQ(stok_olcu_hatasi(Json{{"genislik", 3000.0}, {"yukseklik", 1500.0}, {"adet", adet}}),
                  tamam ? "" : "Plaka adedi 0'dan küçük olamaz (boş = sınırsız).")
            << adet;

    // The merge rule: null keeps the stored value, unknown keys stay out.
    Json a = IS_VARSAYILAN_AYARLAR();
    ayar_sonucu_uygula(a, Json{{"mikro_aralik", nullptr}, {"mikro_adet", 5}, {"yok_boyle", 1}});
    EXPECT_EQ(a["mikro_aralik"], 300.0);
    EXPECT_EQ(a["mikro_adet"], 5);
    EXPECT_FALSE(a.contains("yok_boyle"));
}

// The one rule of a plate's typed size and margin: the save's bound
// (2,500,000 mm: a "2500" typed in front of "3000" gives 25003000), then a
// margin that leaves nothing to nest on.
TEST(AyarFormu, PlakaOlcuKurali) {
    const std::string GECERSIZ = "Geçerli X, Y (> 0) ve marj (≥ 0) girin.", BUYUK = "Marj plakaya göre çok büyük.";
    const std::string SINIR = "X, Y ve marj en çok 2500000 mm olabilir.", BOS;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        double x, y, marj;
        const std::string& hata;
    } durumlar[] = {
        {3000, 1500, 10, BOS},       {2.5e6, 2.5e6, 0, BOS},     {2.5e6, 1500, 749.9, BOS},
        {25003000, 12501500, 10, SINIR}, {3000, 2500000.001, 10, SINIR}, {3000, 1500, 2500000.5, SINIR},
        {inf, 1500, 0, SINIR},       {3000, 1500, inf, SINIR},   {nan, 1500, 0, GECERSIZ},
        {3000, 1500, nan, GECERSIZ}, {0, 1500, 0, GECERSIZ},     {3000, 1500, -1, GECERSIZ},
        {3000, 1500, 750, BUYUK},    {2.5e6, 2.5e6, 1.25e6, BUYUK},
    };
    for (const auto& d : durumlar) EXPECT_EQ(plaka_olcu_hatasi(d.x, d.y, d.marj), d.hata) << d.x << " " << d.y << " " << d.marj;
    // The stock form has no margin of its own: its line names X and Y.
    EXPECT_EQ(stok_olcu_hatasi(Json{{"genislik", 25003000.0}, {"yukseklik", 1500.0}}),
              "X ve Y en çok 2500000 mm olabilir.");
    EXPECT_EQ(stok_olcu_hatasi(Json{{"genislik", 2.5e6}, {"yukseklik", 1500.0}}), "");
}

TEST(AyarFormu, YeniPlakaKurallari) {
    const std::string GECERSIZ = "Geçerli X, Y (> 0) ve marj (≥ 0) girin.", BUYUK = "Marj plakaya göre çok büyük.";
    // past the largest size a saved job may hold a plate at (a "2500" typed
    // in front of "3000" gives 25003000)
    const std::string SINIR = "X, Y ve marj en çok 2500000 mm olabilir.";
    struct D {
        const char *x, *y, *marj, *ad, *hata;
    };
    for (const D& d : std::vector<D>{{"0", "1500", "10", "", GECERSIZ.c_str()},
                                     {"", "1500", "10", "", GECERSIZ.c_str()},
                                     {"3000", "-1500", "10", "", GECERSIZ.c_str()},
                                     {"-3000", "1500", "10", "", GECERSIZ.c_str()},
                                     {"3000", "1500", "", "", GECERSIZ.c_str()},
                                     {"3000", "1500", "-1", "", GECERSIZ.c_str()},
                                     {"inf", "1500", "1", "", GECERSIZ.c_str()},
                                     {"100", "50", "25", "", BUYUK.c_str()},
                                     {"100", "50", "24.9", "", ""},
                                     {"100", "50", "0", "", ""},
                                     {"25003000", "12501500", "10", "", SINIR.c_str()},
                                     {"3000", "2500000.5", "10", "", SINIR.c_str()},
                                     {"3000", "1500", "1e7", "", SINIR.c_str()},
                                     {"2500000", "2500000", "10", "", ""}}) {
        YeniPlaka r = yeni_plaka_sonucu(d.x, d.y, d.marj, d.ad, true);
        EXPECT_EQ(r.hata, d.hata) << d.x << " " << d.y << " " << d.marj;
    }
    YeniPlaka r = yeni_plaka_sonucu(" 1500,5 ", "3000", "0", "   ", false);
    ASSERT_EQ(r.hata, "");
    EXPECT_EQ(r.sonuc, (Json{{"stok_no", nullptr},
                             {"x", 1500.5},
                             {"y", 3000.0},
                             {"marj", 0.0},
                             {"ad", "Plaka 1500.5x3000"},
                             {"listeye_ekle", false}}));
    EXPECT_EQ(yeni_plaka_sonucu("10", "10", "1", "  A  ", true).sonuc["ad"], "A");
    // Untouched texts give the sheet's exact values back.
    r = yeni_plaka_sonucu("1234.57", "1500", "10", "", true, Json{{"x", 1234.56789}, {"y", 1500.0}, {"marj", 10.0}});
    EXPECT_EQ(r.sonuc["x"], 1234.56789);
}

// A new plate left without a name is named by its size in the language
// shown when it is made; a typed name stays as typed.
TEST(AyarFormu, YeniPlakaninAdiGosterilenDilde) {
    dil::kur("en");
    struct Turkceye {
        ~Turkceye() { dil::detail::sifirla(); }
    } geri_don;
    EXPECT_EQ(yeni_plaka_sonucu(" 1500,5 ", "3000", "0", "   ", false).sonuc["ad"], "Plate 1500.5x3000");
    EXPECT_EQ(yeni_plaka_sonucu("10", "10", "1", " Plaka 7 ", true).sonuc["ad"], "Plaka 7");
}

TEST(AyarFormu, AlanListeleriVeYardim) {
    auto anahtarlar = [](const AyarFormu& f) {
        std::vector<std::string> k;
        for (const auto& a : f.alanlar)
            if (a.tur != "bilgi" && a.tur != "baslik") k.push_back(a.anahtar);
        return k;
    };
    const Json& v = IS_VARSAYILAN_AYARLAR();
    EXPECT_EQ(anahtarlar(kerf_formu(v)), (std::vector<std::string>{"kerf_aktif", "kerf_dis", "kerf_ic",
                                                                   "kerf_parametreden", "kerf_mod", "kerf_kose",
                                                                   "telafi_goster"}));
    EXPECT_EQ(TELAFI_ALANLARI().size(), 3u);
    // Every key the technique and sequencing forms edit is a job setting.
    for (const AyarFormu& f : {giris_formu(v), mikro_formu(v), sogutma_formu(v), kerf_formu(v), iskelet_formu(v),
                               etiket_formu(v), siralama_formu(v), dizilim_formu(v, DONME_SECENEKLERI())})
        for (const std::string& k : anahtarlar(f)) EXPECT_TRUE(v.contains(k)) << f.baslik << ": " << k;

    AyarFormu d = dizilim_formu(v, DONME_SECENEKLERI());
    EXPECT_EQ(d.alanlar[2].secenekler.size(), 6u);
    EXPECT_EQ(d.alanlar[2].secenekler.front(), "0/90/180/270");
    EXPECT_EQ(siralama_formu(v).alanlar[0].secenekler, SIRALAMA_YONTEMLERI());

    AyarFormu o = dizi_formu(true, 5.0), p = dizi_formu(false, 5.0);
    EXPECT_EQ(o.baslik, "Ortak Kenar Dizisi");
    EXPECT_EQ(p.baslik, "Dizi (Dizilim)");
    EXPECT_EQ(o.degerler["ara_x"], 0.0);
    EXPECT_EQ(p.degerler["ara_y"], 5.0);
    EXPECT_EQ(p.degerler["satir"], 2);

    // The help text: 31 lines, every description in one column, except after
    // the one key too long for that.
    std::istringstream s(KISAYOLLAR());
    std::vector<std::string> satirlar;
    for (std::string l; std::getline(s, l);) satirlar.push_back(l);
    ASSERT_EQ(satirlar.size(), 31u);
    EXPECT_EQ(KISAYOLLAR().back(), '\n');
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const std::string& l = satirlar[i];
        if (l.rfind("  ", 0) != 0 || i == 4) continue;
        const std::size_t noktalar = l.find(" .");
        ASSERT_NE(noktalar, std::string::npos) << l;
        const std::size_t son = l.find_first_not_of('.', noktalar + 1);
        // Columns count characters, not bytes: the keys are ASCII, except "ı" of "sıralama".
        std::size_t karakter = 0;
        for (std::size_t b = 0; b < son; ++b)
            if ((static_cast<unsigned char>(l[b]) & 0xC0) != 0x80) ++karakter;
        EXPECT_EQ(karakter, 22u) << l;  // then one blank and the description
    }
}

// That every key of the two shortcut lists is bound in the nesting window is
// checked on the window itself (tests/nest_window/tuval_test.cpp).

namespace {

using NestFormTest = NestDiyalogTest;

}  // namespace

TEST_F(NestFormTest, GirisFormuTekAlanDegisir) {
    const Json a = IS_VARSAYILAN_AYARLAR();
    diyalogda([&](const std::string& d) {
        EXPECT_EQ(y->cagir("wm", "title", d).metin(), "Rehber — Giriş / Çıkış ve Başlangıç Noktası");
        const std::string uz = alan_girisi(*y, d, "Giriş uzunluğu / yarıçap (mm)");
        EXPECT_EQ(deger(uz), "3");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Düz giriş açısı (90 = dik)")), "90");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Kapama tipi")), "Aşırı kesim");
        EXPECT_EQ(metinli(*y, d, "Giriş/çıkış çizgisi ekle").empty(), false);
        // The headings are plain rows without a value.
        EXPECT_FALSE(metinli(*y, d, "Kapama").empty());
        yaz(uz, "4,25");
        tus(uz, "Return");
    });
    auto s = giris_diyalogu(*y, ".ana", a);
    ASSERT_TRUE(s);
    Json beklenen = Json::object();
    for (const char* k : {"giris_aktif", "giris_tipi", "giris_uzunluk", "giris_aci", "cikis_uzunluk",
                          "cikis_lazer_kapali", "baslangic", "baslangic_oran", "kucuk_delik_cap", "kapama_tipi",
                          "kapama"})
        beklenen[k] = a[k];
    beklenen["giris_uzunluk"] = 4.25;
    EXPECT_EQ(*s, beklenen);
    EXPECT_EQ(json_yaz(*s), json_yaz(beklenen));  // the same order too
}

TEST_F(NestFormTest, IptalVeHataliSayi) {
    Json a = IS_VARSAYILAN_AYARLAR();
    a["mikro_aralik"] = 123.456789;  // more digits than the form shows
    diyalogda([&](const std::string& d) { tus(alan_girisi(*y, d, "Bağlantı genişliği (mm)"), "Escape"); });
    EXPECT_FALSE(mikro_diyalogu(*y, ".ana", a));

    std::string acik_kaldi;
    diyalogda([&](const std::string& d) {
        const std::string adet = alan_girisi(*y, d, "Adet (sabit adet kuralında)");
        yaz(adet, "5000");
        mesaji_yanitla(d);
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
        bekle([&] { return !mesajlar.empty(); });
        acik_kaldi = y->var_mi(d) ? "açık" : "kapandı";
        yaz(adet, "2,7");
        yaz(alan_girisi(*y, d, "Aralık X (mm)"), "");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = mikro_diyalogu(*y, ".ana", a);
    EXPECT_EQ(acik_kaldi, "açık");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].rfind("Geçersiz tam sayı: 5000", 0), 0u) << mesajlar[0];
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["mikro_adet"], 2);
    EXPECT_TRUE((*s)["mikro_aralik"].is_null());
    EXPECT_EQ((*s)["mikro_min_kenar"], 100.0);
    ayar_sonucu_uygula(a, *s);
    EXPECT_EQ(a["mikro_aralik"], 123.456789);
    EXPECT_EQ(a["mikro_adet"], 2);
}

// The material form refuses a thickness that no cutting table holds where
// it is typed (an empty box, 0, a negative value) and stays open; the job
// never holds one made by the window.
TEST_F(NestFormTest, MalzemeKalinligiYazildigiYerdeReddedilir) {
    const std::vector<std::string> yanlis{"", "0", "-2"};
    std::vector<std::string> durum;
    diyalogda([&](const std::string& d) {
        const std::string k = alan_girisi(*y, d, "Kalınlık (mm)");
        for (const std::string& m : yanlis) {
            const std::size_t once = mesajlar.size();
            yaz(k, m);
            mesaji_yanitla(d);
            y->cagir(metinli(*y, d, "Tamam"), "invoke");
            bekle([&] { return mesajlar.size() > once; });
            durum.push_back(y->var_mi(d) ? "açık" : "kapandı");
        }
        yaz(k, "2,5");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = malzeme_diyalogu(*y, ".ana", Json{{"ad", "DKP"}, {"kalinlik", 1.5}, {"gaz", "azot"}}, {"oksijen", "azot"});
    EXPECT_EQ(durum, (std::vector<std::string>(3, "açık")));
    EXPECT_EQ(mesajlar, (std::vector<std::string>(3, "Kalınlık geçerli bir sayı olmalı.")));
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["kalinlik"], 2.5);
}

TEST_F(NestFormTest, UntouchedDegerlerAynenDoner) {
    Json a = IS_VARSAYILAN_AYARLAR();
    a["izgara_boyutu"] = 1234.56789;
    a["sira_yontemi"] = "Eski yöntem";  // not among the choices: shown and kept
    diyalogda([&](const std::string& d) {
        EXPECT_EQ(deger(alan_girisi(*y, d, "Bant / ızgara boyutu (mm)")), "1234.57");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Parça sırası")), "Eski yöntem");
        const std::string cb = alan_girisi(*y, d, "Başlangıç köşesi (sıfır referansı)");
        y->cagir(cb, "set", "Sağ üst");
        y->cagir("event", "generate", cb, "<<ComboboxSelected>>", "-when", "now");
        y->cagir(metinli(*y, d, "Önce delikler, sonra dış hat"), "invoke");
        tus(cb, "Return");
    });
    auto s = siralama_diyalogu(*y, ".ana", a);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"sira_yontemi", "Eski yöntem"},
                        {"sira_kose", "Sağ üst"},
                        {"izgara_boyutu", 1234.56789},
                        {"delik_once", false},
                        {"isaret_once", true},
                        {"bos_hareket_hizi", 50.0}}));
}

TEST_F(NestFormTest, StokVeParcaFormlari) {
    // Without a stock sheet: the defaults. A refused size keeps the form
    // open with what was typed; a value pasted between no-break spaces
    // reads as typed.
    std::vector<std::string> acik;
    diyalogda([&](const std::string& d) {
        EXPECT_EQ(deger(alan_girisi(*y, d, "Ad")), "Plaka");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Genişlik X (mm)")), "3000");
        EXPECT_EQ(deger(alan_girisi(*y, d, "Adet (boş = sınırsız)")), "");
        const std::string g = alan_girisi(*y, d, "Genişlik X (mm)"), h = alan_girisi(*y, d, "Yükseklik Y (mm)");
        for (const char* yanlis : {"-3000", "25003000"}) {
            yaz(g, yanlis);
            yaz(h, "1250");
            const std::size_t once = mesajlar.size();
            mesaji_yanitla(d);
            tus(g, "Return");
            bekle([&] { return mesajlar.size() > once; });
            acik.push_back(y->var_mi(d) ? deger(g) + " × " + deger(h) : "kapandı");
        }
        y->cagir(g, "delete", 0, "end");
        y->cagir(g, "insert", 0, "\u00A0" "3,5\u00A0");
        tus(g, "Return");
    });
    auto yeni = stok_diyalogu(*y, ".ana");
    EXPECT_EQ(acik, (std::vector<std::string>{"-3000 × 1250", "25003000 × 1250"}));
    EXPECT_EQ(mesajlar, (std::vector<std::string>{"Plaka ölçüsünü girin.", "X ve Y en çok 2500000 mm olabilir."}));
    ASSERT_TRUE(yeni);
    EXPECT_EQ((*yeni)["genislik"], 3.5);
    EXPECT_EQ((*yeni)["yukseklik"], 1250.0);
    mesajlar.clear();

    Stok st("A", 2500.0, 1250.0, 4, true, 7.5);
    diyalogda([&](const std::string& d) {
        yaz(alan_girisi(*y, d, "Adet (boş = sınırsız)"), "");
        tus(alan_girisi(*y, d, "Ad"), "Return");
    });
    auto s = stok_diyalogu(*y, ".ana", &st);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"ad", "A"}, {"genislik", 2500.0}, {"yukseklik", 1250.0}, {"adet", nullptr}, {"artik", true}}));

    Parca p("Flanş", "/tmp/flans.dxf", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {}, {}, {}, {0, 0});
    p.oncelik = 5;
    p.donme = "Özel";
    p.ayna_izni = false;
    diyalogda([&](const std::string& d) {
        const std::string ac = y->cagir(d + ".g.aciklama", "cget", "-text").metin();
        EXPECT_EQ(ac,
                  "Ölçü: 100.00 × 50.00 mm   •   Net alan: 50.0 cm²\nKesim: 0.300 m   •   Delme: 1   •   "
                  "Delik: 0\nDosya: /tmp/flans.dxf");
        EXPECT_EQ(y->cagir(metinli(*y, d, "Başka parçanın içine yerleştirme"), "cget", "-variable").metin().empty(),
                  false);
        const std::string o = alan_girisi(*y, d, "Öncelik (0–999, 0 = en önce dizilir)");
        yaz(o, "");
        tus(o, "Return");
    });
    s = parca_ozellikleri(*y, ".ana", p, DONME_SECENEKLERI());
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"ad", "Flanş"},
                        {"adet", 1},
                        {"oncelik", 3},
                        {"donme", "Özel"},
                        {"ayna_izni", false},
                        {"ic_yasak", false}}));
}

TEST_F(NestFormTest, YardimVeDiziFormu) {
    const std::string w = kisayol_yardimi(*y, ".ana");
    EXPECT_EQ(y->cagir("wm", "title", w).metin(), "Yazılım yardımı — kısayollar");
    EXPECT_EQ(y->cagir(w + ".l", "cget", "-text").metin(), KISAYOLLAR());
    y->cagir("destroy", w);

    diyalogda([&](const std::string& d) {
        EXPECT_EQ(y->cagir("wm", "title", d).metin(), "Ortak Kenar Dizisi");
        EXPECT_EQ(deger(alan_girisi(*y, d, "X aralığı (mm)")), "0");
        const std::string s = alan_girisi(*y, d, "Satır");
        yaz(s, "4");
        tus(s, "KP_Enter");
    });
    auto s = dizi_diyalogu(*y, ".ana", true, 5.0);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"satir", 4}, {"sutun", 3}, {"ara_x", 0.0}, {"ara_y", 0.0}, {"doldur", false}}));
}

namespace {

struct PlakaIsi {
    Is is;
    Levha levha{0, 3000.0, 1500.0};
    PlakaIsi() {
        is.stoklar.clear();
        is.stoklar.emplace_back("Ana", 3000.0, 1500.0, std::nullopt, false, std::nullopt);
        is.stoklar.emplace_back("Küçük", 2000.0, 1000.0, 5, false, 7.5);
        is.stoklar.back().aktif = false;
        is.ayarlar["kenar_payi"] = 12.5;
        levha.adet = 3;
    }
};

}  // namespace

TEST_F(NestFormTest, PlakaDegistirListeVeYeni) {
    PlakaIsi pi;
    {
        PlakaDegistir d(*y, ".ana", pi.is, pi.levha, 2);
        EXPECT_EQ(y->cagir("wm", "title", d.pen()).metin(), "Plaka değiştir — Sonuç3");
        EXPECT_EQ(y->cagir(d.pen() + ".g.simdi", "cget", "-text").metin(),
                  "Şu anki plaka: Ana  3000 × 1500 mm  •  0 parça  •  %0.0 kullanım  •  ×3 plaka");
        EXPECT_EQ(y->cagir(d.tablo(), "item", "1", "-values").metinler(),
                  (std::vector<std::string>{"Küçük (kullanılmıyor)", "2000", "1000", "7.5", "5"}));
        EXPECT_EQ(y->cagir(d.tablo(), "item", "0", "-values").metinler(),
                  (std::vector<std::string>{"Ana", "3000", "1500", "", "Sonsuz"}));
        EXPECT_EQ(deger(d.giris("marj")), "12.5");
        y->cagir("update");
        EXPECT_EQ(d.mod(), "liste");
        // Another row by the keyboard, then OK.
        y->cagir("focus", "-force", d.tablo());
        y->cagir(d.tablo(), "focus", "0");
        tus(d.tablo(), "Down");
        y->cagir("update");
        y->cagir(d.pen() + ".alt.tamam", "invoke");
        ASSERT_TRUE(d.sonuc);
        EXPECT_EQ(*d.sonuc, (Json{{"stok_no", 1},
                                  {"x", 2000.0},
                                  {"y", 1000.0},
                                  {"marj", 7.5},
                                  {"ad", "Küçük"},
                                  {"listeye_ekle", false}}));
    }
    {
        PlakaDegistir d(*y, ".ana", pi.is, pi.levha, 0);
        y->cagir("update");
        // Typing switches to a new size; zero and negative sizes are refused.
        for (const char* kotu : {"0", "-1500"}) {
            yaz(d.giris("y"), kotu);
            EXPECT_EQ(d.mod(), "yeni");
            y->cagir(d.pen() + ".alt.tamam", "invoke");
            EXPECT_EQ(d.mesaj(), "Geçerli X, Y (> 0) ve marj (≥ 0) girin.");
            EXPECT_FALSE(d.sonuc);
        }
        yaz(d.giris("y"), "1250");
        yaz(d.giris("ad"), "  Yeni  ");
        y->cagir(d.pen() + ".alt.tamam", "invoke");
        ASSERT_TRUE(d.sonuc);
        EXPECT_EQ(*d.sonuc, (Json{{"stok_no", nullptr},
                                  {"x", 3000.0},
                                  {"y", 1250.0},
                                  {"marj", 12.5},
                                  {"ad", "Yeni"},
                                  {"listeye_ekle", true}}));
    }
    // Cancel after a failed OK returns nothing; an empty list asks for a row.
    Is bos;
    bos.stoklar.clear();
    Levha l(4, 100.0, 100.0);
    diyalogda([&](const std::string& d) {
        y->cagir(d + ".alt.tamam", "invoke");
        EXPECT_EQ(y->cagir(d + ".g.mesaj", "cget", "-text").metin(), "Listeden bir plaka seçin.");
        EXPECT_TRUE(y->cagir(d + ".g.simdi", "cget", "-text").metin().rfind("Şu anki plaka: ?  100 × 100", 0) == 0);
        tus(d, "Escape");
    });
    EXPECT_FALSE(plaka_degistir(*y, ".ana", bos, l, 0));
}

TEST_F(NestFormTest, AdetDegeriTiklayincaSecilir) {
    // A click into the quantity's value field selects the value, so 10
    // typed gives 10 and not the old 1 with 10 put beside it; a second click
    // into the focused field places the cursor as usual.
    std::string ilk, ikinci;
    diyalogda([&](const std::string& d) {
        const std::string g = alan_girisi(*y, d, "Değer:");
        ASSERT_FALSE(g.empty());
        auto tikla = [&] {
            const int x = y->cagir("winfo", "width", g).tam() / 2, yy = y->cagir("winfo", "height", g).tam() / 2;
            y->cagir("event", "generate", g, "<ButtonPress-1>", "-x", x, "-y", yy, "-when", "now");
            y->cagir("event", "generate", g, "<ButtonRelease-1>", "-x", x, "-y", yy, "-when", "now");
            y->cagir("update");
        };
        auto yaz_tus = [&](const char* k) { y->cagir("event", "generate", g, "<KeyPress>", "-keysym", k, "-when", "now"); };
        y->cagir("focus", "-force", metinli(*y, d, "Tamam"));
        y->cagir("update");
        tikla();
        yaz_tus("1");
        yaz_tus("0");
        ilk = deger(g);
        y->cagir(g, "icursor", 0);
        tikla();
        ikinci = y->cagir(g, "selection", "present").metin();
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = adet_degistir(*y, ".ana", true);
    EXPECT_EQ(ilk, "10");
    EXPECT_EQ(ikinci, "0");
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["deger"], 10);
}

TEST_F(NestFormTest, AdetBolmeIngilizcedeDivideOkunur) {
    // The quantity's "Böl" divides; in English it reads "Divide" (the
    // drawing editor's "Böl" splits a line) and still gives "Böl" back.
    t_dili_kur("en");
    diyalogda([&](const std::string& d) {
        const std::string r = metinli(*y, d, "Divide");
        EXPECT_FALSE(r.empty());
        if (!r.empty()) y->cagir(r, "invoke");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = adet_degistir(*y, ".ana", true);
    t_dili_kur("tr");
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["islem"], "Böl");
}

// In English the material form shows a material of its list in English and
// gives the stored word back; a typed one (here words the table has rows
// for) is shown and given back as typed, so a job's typed material survives
// the form opened and closed.
// The coil plate, stored as "Rulo 1250", is named in the language shown:
// in the line of the current plate and in the plate list.
TEST_F(NestFormTest, PlakaDegistirRuloPlakasiniGosterilenDildeAdlandirir) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    Is is_;
    is_.stoklar = {Stok("Main", 3000.0, 1500.0), rulo_plakasi(1250, 3000, 10)};
    Levha l(1, 1323.0, 1250.0);
    l.rulo = true;
    PlakaDegistir d(*y, ".ana", is_, l, 0);
    const std::string simdi = y->cagir(d.pen() + ".g.simdi", "cget", "-text").metin();
    EXPECT_EQ(simdi.substr(0, simdi.find("  •")), "Current plate: Coil 1250  1323 × 1250 mm");
    EXPECT_EQ(y->cagir(d.tablo(), "item", "1", "-values").metinler().at(0), "Coil 1250 (not used)");
}

TEST_F(NestFormTest, YazilanMalzemeIngilizcedeYazildigiGibi) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    for (const auto& [ad, gosterilen] : std::vector<std::pair<std::string, std::string>>{
             {"Kaydet", "Kaydet"}, {"Giriş", "Giriş"}, {"Plaka", "Plaka"}, {"Paslanmaz", "Stainless"}}) {
        std::string kutuda;
        diyalogda([&](const std::string& d) {
            kutuda = y->betik(alan_girisi(*y, d, "Malzeme") + " get").metin();  // as Tk shows it
            y->cagir(metinli(*y, d, "Tamam"), "invoke");
        });
        auto s = malzeme_diyalogu(*y, ".ana", Json{{"ad", ad}, {"kalinlik", 3.0}, {"gaz", "azot"}}, {"oksijen", "azot"});
        EXPECT_EQ(kutuda, gosterilen);
        ASSERT_TRUE(s) << ad;
        EXPECT_EQ((*s)["ad"], ad);
    }
}

// A gas stored as the outputs spell it ("Azot") reads in the language shown
// as the list's value, as the canvas names it, and comes back as stored while it stays chosen;
// another gas chosen comes back as the list's, a gas of no list as stored.
TEST_F(NestFormTest, SaklananGazListedekiGibiGosterilir) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    const struct {
        const char *saklanan, *gosterilen, *secilen, *donen;
    } durumlar[] = {
        {"Azot", "nitrogen", nullptr, "Azot"},
        {"azot", "nitrogen", nullptr, "azot"},
        {"Azot", "nitrogen", "oxygen", "oksijen"},
        {"Argon", "Argon", nullptr, "Argon"},
    };
    for (const auto& d : durumlar) {
        std::string kutuda;
        diyalogda([&](const std::string& p) {
            const std::string cb = alan_girisi(*y, p, "Kesim gazı");
            kutuda = y->betik(cb + " get").metin();  // as Tk shows it
            if (d.secilen) {
                y->betik(cb + " set " + d.secilen);
                y->cagir("event", "generate", cb, "<<ComboboxSelected>>", "-when", "now");
            }
            y->cagir(metinli(*y, p, "Tamam"), "invoke");
        });
        auto s = malzeme_diyalogu(*y, ".ana", Json{{"ad", "DKP"}, {"kalinlik", 3.0}, {"gaz", d.saklanan}},
                                  {"oksijen", "azot", "hava"});
        EXPECT_EQ(kutuda, d.gosterilen) << d.saklanan;
        ASSERT_TRUE(s) << d.saklanan;
        EXPECT_EQ((*s)["gaz"], d.donen) << d.saklanan;
    }
}

// Every value the program's own material and gas lists offer is one that
// outputs name in the language shown (ui's liste_degerleri).
TEST(ProgramListeleri, DegerleriDilKatmanindaListede) {
    const auto liste = dil::liste_degerleri();
    auto listede = [&](const std::string& d) { return std::find(liste.begin(), liste.end(), d) != liste.end(); };
    for (const std::vector<std::string>* l : {&MALZEME_ONERILERI(), &GOREV_MALZEMELERI, &GOREV_GAZLARI, &GAZLAR})
        for (const std::string& d : *l) EXPECT_TRUE(listede(d)) << d;
    for (const auto& [ad, _] : YOGUNLUKLAR()) EXPECT_TRUE(listede(ad)) << ad;
    for (const char* g : {"oksijen", "azot", "hava"}) EXPECT_TRUE(listede(g)) << g;
}

// The name a new plate's form offers is the program's word in the language
// shown ("Plate" in English); a plate's own name stays as it was given.
TEST_F(NestFormTest, YeniPlakaAdiDildeYazilir) {
    dil::kur("en");
    const Json yeni = stok_formu(nullptr).degerler;
    Stok st("Plaka", 2500.0, 1250.0, 4, false, 0.0);
    const Json eski = stok_formu(&st).degerler;
    dil::detail::sifirla();
    EXPECT_EQ(yeni["ad"], "Plate");
    EXPECT_EQ(eski["ad"], "Plaka");
    EXPECT_EQ(stok_formu(nullptr).degerler["ad"], "Plaka");
}
