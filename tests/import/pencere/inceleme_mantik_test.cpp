// The import review's rules without a window, and the window sizing.
#include "import/pencere/inceleme_boyut.h"
#include "import/pencere/inceleme_mantik.h"

#include "core/files.h"
#include "core/json.h"
#include "parts/cizim_oku.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include "ortak/veri.h"

namespace velmorak::inceleme {
namespace {

namespace fs = std::filesystem;

std::string ornek(const char* ad) {
    return test::dxf_ornegi(ad).string();
}

AnalizRef analiz_yap(std::vector<Sorun> sorunlar) {
    auto an = std::make_shared<Analiz>(nullptr, Json::object());
    an->sorunlar = std::move(sorunlar);
    return an;
}

TEST(IncelemeMantik, DurumSatiriGercegiSoyler) {
    struct Durum {
        bool hatali, alindi;
        std::size_t sayi;
        const char* metin;
        const char* renk;
    };
    // A file taken one by one that turned faulty later is not taken: its line says so.
    const Durum durumlar[] = {
        {false, false, 3, "3 parça", "#6B7280"},
        {false, true, 3, "3 parça   ✔ içeri alınacak", "#15803D"},
        {true, false, 0, "hatalı — alınmayacak", "#DC2626"},
        {true, true, 2, "hatalı — alınmayacak", "#DC2626"},
        {false, false, 0, "0 parça", "#6B7280"},
    };
    for (const Durum& d : durumlar) {
        const Durum_satiri s = durum_satiri(d.hatali, d.alindi, d.sayi);
        EXPECT_EQ(s.metin, d.metin);
        EXPECT_EQ(s.renk, d.renk);
    }
}

TEST(IncelemeMantik, UzunlukOkumaSonluVeEksiOlmayan) {
    const std::pair<const char*, std::optional<double>> durumlar[] = {
        {"0,3", 0.3},      {"0.3 mm", 0.3}, {" 0.3mm ", 0.3},     {"1e-2", 0.01},     {"2mm", 2.0},
        {"0", 0.0},        {"1e-05mm", 1e-5}, {"", std::nullopt}, {"mm", std::nullopt}, {"abc", std::nullopt},
        {"0,1,2", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e400", std::nullopt},
        {"-0.5", std::nullopt},  {"-inf", std::nullopt}, {"1mm5", std::nullopt}, {"0 15", std::nullopt},
        {"1 5mm", std::nullopt}, {"mm5", std::nullopt},  {"1 000 mm", 1000.0},   {"0,5 mm", 0.5},
    };
    for (const auto& [metin, beklenen] : durumlar) EXPECT_EQ(uzunluk_oku(metin), beklenen) << metin;
    EXPECT_EQ(uzunluk_metni(0.05), "0.05mm");
    EXPECT_EQ(uzunluk_metni(1.0), "1mm");
    EXPECT_EQ(uzunluk_metni(0.00001), "1e-05mm");
}

TEST(IncelemeMantik, AyarFormuOkunur) {
    Json ayar = VARSAYILAN_AYARLAR;
    ayar["cift_tol"] = 0.02;
    ayar["dis_yon"] = "CCW";
    ayar["baska"] = "kalsin";
    Json f = form_degerleri(ayar);
    EXPECT_EQ(f["cift_tol"], "0.02mm");
    EXPECT_EQ(f["dis_cw"], false);
    EXPECT_EQ(f["dis_ccw"], true);
    // Missing keys show their defaults.
    const Json bos = form_degerleri(Json::object());
    EXPECT_EQ(bos["cift_tol"], "0.01mm");
    EXPECT_EQ(bos["kucuk_kontur_esik"], "1mm");
    EXPECT_EQ(bos["daire_tani"], true);
    EXPECT_EQ(bos["puruzsuz"], false);
    EXPECT_EQ(bos["kucuk_kontur_islem"], "Bırak");

    f["cift_tol"] = "0,3 mm";
    f["birlestirme_tol"] = "nan";       // never stored: it would poison later imports
    f["kucuk_esik"] = "1e400";
    f["puruzsuz_tol"] = "-1";
    f["dis_cw"] = true;
    f["dis_ccw"] = false;
    const Json yeni = ayar_oku(ayar, f);
    EXPECT_DOUBLE_EQ(yeni["cift_tol"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(yeni["birlestirme_tol"].get<double>(), 0.2);
    EXPECT_DOUBLE_EQ(yeni["kucuk_esik"].get<double>(), 0.05);
    EXPECT_DOUBLE_EQ(yeni["puruzsuz_tol"].get<double>(), 0.05);
    EXPECT_EQ(yeni["dis_yon"], "CW");
    EXPECT_EQ(yeni["baska"], "kalsin");
    EXPECT_EQ(yeni["katman_esleme"], Json::object());
    f["dis_cw"] = false;
    EXPECT_EQ(ayar_oku(ayar, f)["dis_yon"], "Otomatik");
}

TEST(IncelemeMantik, KatmanRolleri) {
    Json a = {{"katman_esleme", {{"FILM_1", "Kes"}}}};
    EXPECT_EQ(katman_rolu(a, "FILM_1"), "Kes");  // the stored role wins over the name
    EXPECT_EQ(katman_rolu(a, "FILM_2"), "Tabaka");
    EXPECT_EQ(katman_rolu(a, "OLCU"), "Kesme");
    EXPECT_EQ(katman_rolu(a, "0"), "Kes");
    const Json e = katman_esleme_birlestir(a, {{"FILM_2", "İşaretle"}});
    EXPECT_EQ(e, (Json{{"FILM_1", "Kes"}, {"FILM_2", "İşaretle"}}));
}

// A 40 × 40 plate (layer "plate": outline, four Ø6 corner holes, a centre
// hole, three slots) carries a fan drawn on "body": an outline running round
// the corner holes, and the same four circles. The review takes the fan's
// outline for a hole of the plate; "Delik içindekileri sil" deletes what it
// holds. Setting "body" to "Kesme" then gives the plate all its holes back.
TEST(IncelemeMantik, KesilmeyenKatmaninDelikSilmeleriGeriAlinir) {
    auto yol = [](Nokta_listesi p, const std::string& k) { return oge_yap(std::move(p), true, nullptr, k); };
    auto daire = [&](double cx, double cy, double r, const std::string& k) {
        Nokta_listesi p;
        for (int i = 0; i < 48; ++i) {
            const double a = 2 * M_PI * i / 48;
            p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        return yol(std::move(p), k);
    };
    auto kare = [&](double x0, double y0, double x1, double y1, const std::string& k) {
        return yol({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, k);
    };
    Oge_listesi ogeler = {kare(0, 0, 40, 40, "plate"),  daire(20, 20, 3, "plate"), kare(12, 8, 28, 10, "plate"),
                          kare(12, 30, 28, 32, "plate"), kare(8, 14, 10, 26, "plate"), kare(1, 1, 39, 39, "body")};
    for (const std::string k : {"plate", "body"})
        for (const auto& [x, y] : {std::pair{5.0, 5.0}, {35.0, 5.0}, {5.0, 35.0}, {35.0, 35.0}})
            ogeler.push_back(daire(x, y, 3, k));
    const auto cizim = std::make_shared<const Cizim>("/isler/fan.dxf", nullptr, ogeler, Tur_sayimi{}, 1.0);
    Json ayar = {{"katman_esleme", {{"plate", "Kes"}, {"body", "Kes"}}}};
    Duzeltme_kumeleri d = bos_duzeltme();
    auto kontur_sayisi = [&](const Analiz& an) {
        std::size_t n = 0;
        for (const auto& p : *const_cast<Analiz&>(an).parcalar()) n += 1 + p->delikler.size();
        return n;
    };

    // The review reports the drawings inside the fan's outline, naming its layer.
    const Analiz ilk = analiz_et(cizim, ayar, kararlar(d));
    Delik_silme_katmanlari nedenler;
    std::size_t bulgu = 0;
    for (const Sorun& s : ilk.sorunlar)
        if (s.tur == "Delik içinde" && s.zincir_anahtari) {
            ++bulgu;
            ASSERT_EQ(s.kapsayan_katman, std::optional<std::string>("body"));
            EXPECT_NE(s.mesaj.find("\"body\""), std::string::npos) << s.mesaj;
            d["sil"].insert(*s.zincir_anahtari);
            nedenler[*s.zincir_anahtari] = *s.kapsayan_katman;
        }
    ASSERT_EQ(bulgu, 8u);
    Analiz silinmis = analiz_et(cizim, ayar, kararlar(d));
    EXPECT_LT(kontur_sayisi(silinmis), 9u);

    // "body" is not cut: the deletions made for its outline are undone.
    ayar["katman_esleme"]["body"] = "Kesme";
    kesilmeyen_katman_silmelerini_geri_al(d, nedenler, ayar["katman_esleme"]);
    EXPECT_TRUE(d["sil"].empty());
    EXPECT_TRUE(nedenler.empty());
    Analiz son = analiz_et(cizim, ayar, kararlar(d));
    EXPECT_EQ(son.seviye(), "tamam");
    EXPECT_EQ(kontur_sayisi(son), 9u);

    // A deletion the user chose one by one, or one made for a layer still
    // cut, stays.
    Duzeltme_kumeleri d2 = bos_duzeltme();
    const KararAnahtari elle = AdaAnahtari{{2, 2}, {8, 8}}, kesilen = AdaAnahtari{{32, 2}, {38, 8}};
    d2["sil"] = {elle, kesilen};
    Delik_silme_katmanlari n2{{kesilen, "plate"}};
    kesilmeyen_katman_silmelerini_geri_al(d2, n2, ayar["katman_esleme"]);
    EXPECT_EQ(d2["sil"].size(), 2u);
    EXPECT_EQ(n2.size(), 1u);
}

TEST(IncelemeMantik, PencereSigdirma) {
    struct Durum {
        Alan alan;
        double w, h, mw, mh;
        Sigdirma beklenen;
    };
    const Durum durumlar[] = {
        {{0, 0, 1024, 560}, 1500, 900, 1000, 640, {1008, 520, 1000, 520, 8, 0}},
        {{0, 0, 1920, 1040}, 1100, 640, 860, 440, {1100, 640, 860, 440, 410, 120}},
        {{0, 0, 1920, 1040}, 1375, 800, 1075, 550, {1375, 800, 1075, 550, 272, 66}},
    };
    for (const Durum& d : durumlar) {
        const Sigdirma s = sigdirma_hesapla(d.alan, d.w, d.h, d.mw, d.mh);
        EXPECT_EQ(s.geometri(), d.beklenen.geometri());
        EXPECT_EQ(s.min_genislik, d.beklenen.min_genislik);
        EXPECT_EQ(s.min_yukseklik, d.beklenen.min_yukseklik);
    }
    const Alan a{0, 0, 1920, 1040};
    EXPECT_TRUE(kayit_uygun_mu({1100, 1000, 10, 10}, a));
    EXPECT_FALSE(kayit_uygun_mu({1100, 1001, 10, 10}, a));
    EXPECT_TRUE(kayit_uygun_mu({1920, 600, 10, 10}, a));
    EXPECT_TRUE(kayit_uygun_mu({800, 600, 1820, 10}, a));
    EXPECT_FALSE(kayit_uygun_mu({800, 600, 1821, 10}, a));
    EXPECT_FALSE(kayit_uygun_mu({800, 600, -8, 10}, a));
    // A usable entry whose bottom would leave the area moves up, size kept.
    const Alan dizustu{0, 0, 1366, 728};
    EXPECT_EQ(alana_tasi({1100, 640, 100, 600}, dizustu), (Boyut_kaydi{1100, 640, 100, 48}));
    EXPECT_EQ(alana_tasi({1100, 640, 1200, 20}, dizustu), (Boyut_kaydi{1100, 640, 266, 20}));
    EXPECT_EQ(alana_tasi({800, 600, 30, 40}, dizustu), (Boyut_kaydi{800, 600, 30, 40}));
    // The place is read from `wm geometry`, the same form it is set in.
    EXPECT_EQ(geometri_oku("1100x640+133+44"), (Boyut_kaydi{1100, 640, 133, 44}));
    EXPECT_EQ(geometri_oku("800x600+-8+-20"), (Boyut_kaydi{800, 600, -8, -20}));
    for (const char* bozuk : {"", "800x600", "800x600-8+0", "800x600+1", "axb+1+2", "800x600+1+2 ", "800*600+1+2"})
        EXPECT_FALSE(geometri_oku(bozuk)) << bozuk;
}

TEST(IncelemeMantik, SiganMetin) {
    // Seven pixels a character; "…" counts as one.
    auto olc = [](const std::string& m) {
        return 7.0 * static_cast<double>(std::count_if(m.begin(), m.end(), [](char c) {
                   return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
               }));
    };
    EXPECT_EQ(sigan_metin("Açık kontur", 77, olc), "Açık kontur");
    EXPECT_EQ(sigan_metin("Delik içinde çizgi", 70, olc), "Delik içi…");
    EXPECT_EQ(sigan_metin("dxp__arcs-as-splines.dxf", 70, olc, true), "dxp_…s.dxf");
    EXPECT_EQ(sigan_metin("çok", 1, olc), "ç…");
    EXPECT_EQ(sigan_metin("", 0, olc), "");
}

TEST(IncelemeMantik, BoyutDosyasi) {
    const fs::path k = fs::temp_directory_path() / ("inceleme_boyut_" + std::to_string(::getpid()));
    fs::create_directories(k);
    const fs::path d = k / "pencere_boyutlari.json";
    EXPECT_FALSE(boyut_kaydi_oku(d, "ithalat"));
    ASSERT_TRUE(boyut_kaydi_yaz(d, "ithalat", {1100, 640, 10, 20}));
    ASSERT_TRUE(boyut_kaydi_yaz(d, "yuva_gorevi", {1000, 760, -5, 0}));
    EXPECT_EQ(boyut_kaydi_oku(d, "ithalat"), (Boyut_kaydi{1100, 640, 10, 20}));
    EXPECT_EQ(boyut_kaydi_oku(d, "yuva_gorevi"), (Boyut_kaydi{1000, 760, -5, 0}));
    EXPECT_EQ(dosya_oku(d, 1000), "{\"ithalat\": [1100, 640, 10, 20], \"yuva_gorevi\": [1000, 760, -5, 0]}");
    EXPECT_FALSE(fs::exists(k / "pencere_boyutlari.json.tmp"));

    // Entries of the wrong form count as none; the other entries stay.
    atomik_yaz(d, R"({"a": "1x2", "b": [1, 2, 3], "c": [1.5, 2, 3, 4], "d": [1, 2, 3, 99999999999], "e": {"x": 1},
                      "f": [true, 2, 3, 4], "g": [1, 2, 3, 4]})");
    for (const char* ad : {"a", "b", "c", "d", "e", "f", "yok"}) EXPECT_FALSE(boyut_kaydi_oku(d, ad)) << ad;
    EXPECT_EQ(boyut_kaydi_oku(d, "g"), (Boyut_kaydi{1, 2, 3, 4}));
    ASSERT_TRUE(boyut_kaydi_yaz(d, "a", {5, 6, 7, 8}));
    EXPECT_EQ(boyut_kaydi_oku(d, "b"), std::nullopt);
    EXPECT_EQ(json_oku(dosya_oku(d, 1000))["b"], Json::parse("[1, 2, 3]"));

    // A file cut off in the middle is kept aside; the new file holds this entry.
    atomik_yaz(d, R"({"ithalat": [1100, 6)");
    EXPECT_FALSE(boyut_kaydi_oku(d, "ithalat"));
    ASSERT_TRUE(boyut_kaydi_yaz(d, "ithalat", {900, 500, 0, 0}));
    EXPECT_EQ(dosya_oku(k / "pencere_boyutlari.json.bozuk", 1000), R"({"ithalat": [1100, 6)");
    EXPECT_EQ(boyut_kaydi_oku(d, "ithalat"), (Boyut_kaydi{900, 500, 0, 0}));
    fs::remove_all(k);
}

TEST(IncelemeMantik, IzgaraVeGorunumler) {
    Izgara iz = izgara_sec(5, 1000, 630, 30, 44);
    EXPECT_EQ(iz.sutun, 3);
    EXPECT_EQ(iz.satir, 2);
    EXPECT_NEAR(iz.hw, 333.333, 1e-3);
    EXPECT_DOUBLE_EQ(iz.hh, 300);
    iz = izgara_sec(2, 200, 318, 30, 44);  // equal merit: the smaller column count
    EXPECT_EQ(iz.sutun, 1);
    EXPECT_DOUBLE_EQ(iz.hh, 144);
    iz = izgara_sec(7, 1200, 800, 37, 55);
    EXPECT_EQ(iz.sutun, 4);
    EXPECT_DOUBLE_EQ(iz.hw, 300);
    EXPECT_DOUBLE_EQ(iz.hh, 381.5);

    // The text band: the design's 44 while name and line fit (2 + 15 + 1 +
    // 13 + 2 = 33), more for a name wrapped to three lines, at most four
    // fifths of the frame's inside; the status band likewise.
    EXPECT_DOUBLE_EQ(hucre_bandi(44, 1, 15, 13, 300), 44);
    EXPECT_DOUBLE_EQ(hucre_bandi(44, 1, 45, 13, 300), 63);
    EXPECT_DOUBLE_EQ(hucre_bandi(44, 1, 90, 26, 100), 80);
    EXPECT_DOUBLE_EQ(hucre_bandi(44, 1, 15, 13, 30), 30);
    EXPECT_EQ(durum_bandi(30, 1, 15), 30);
    EXPECT_EQ(durum_bandi(30, 1, 30), 34);
    EXPECT_EQ(durum_bandi(37, 1.25, 40), 45);

    struct Durum {
        onizleme::Kutu kutu;
        Nokta konum;
        double W, H;
        Gorunum beklenen;
    };
    const Durum durumlar[] = {
        {{0, 0, 500, 300}, {100, 50}, 1000, 600, {5.0, 0.0, 550.0}},
        {{0, 0, 500, 300}, {100, 50}, 500, 600, {500.0 / 120, 250 - 100 * 500.0 / 120, 300 + 50 * 500.0 / 120}},
        {{0, 0, 40, 30}, {20, 15}, 1000, 600, {20.0, 100.0, 600.0}},
    };
    for (const Durum& d : durumlar) {
        const Gorunum g = konuma_git(d.kutu, d.konum, d.W, d.H);
        EXPECT_NEAR(g.olcek, d.beklenen.olcek, 1e-9);
        EXPECT_NEAR(g.ox, d.beklenen.ox, 1e-9);
        EXPECT_NEAR(g.oy, d.beklenen.oy, 1e-9);
    }
    const Gorunum z = yakinlas({2, 100, 300}, 200, 200, 1.2);
    EXPECT_NEAR(z.olcek, 2.4, 1e-12);
    EXPECT_NEAR(z.ox, 80, 1e-9);
    EXPECT_NEAR(z.oy, 320, 1e-9);
}

TEST(IncelemeMantik, SorunSirasiVeDugmeler) {
    auto s = [](const char* sev, const char* tur) { return Sorun{sev, tur, tur}; };
    const Analiz_haritasi h = {{"/a/A.dxf", analiz_yap({s("uyari", "a1"), s("hata", "a2")})},
                               {"/b/B.dxf", analiz_yap({s("hata", "b1"), s("bilgi", "b2"), s("uyari", "b3"),
                                                        s("garip", "b4")})}};
    std::vector<std::string> sira;
    for (const auto& [yol, sorun] : sorunlari_sirala(h)) sira.push_back(sorun.tur);
    EXPECT_EQ(sira, (std::vector<std::string>{"a2", "b1", "a1", "b3", "b2", "b4"}));

    const ZincirAnahtari zk{{0, 0}, {1, 1}};
    const AdaAnahtari ak{{0, 0}, {2, 2}};
    struct Durum {
        const char* tur;
        std::optional<KararAnahtari> k;
        Dugme_durumu beklenen;
    };
    const Durum durumlar[] = {
        {"Açık kontur", zk, {true, true, false, false, false}},
        {"Açık çizgi (iç)", zk, {true, true, false, true, true}},
        {"Delik içinde", ak, {false, true, true, false, false}},
        {"Delik içinde", zk, {false, true, false, false, false}},
        {"Açık kontur", std::nullopt, {}},
        {"Kendini kesen", zk, {}},
        {"Delik içinde parça", ak, {}},
    };
    for (const Durum& d : durumlar) {
        Sorun so{"hata", d.tur, ""};
        so.zincir_anahtari = d.k;
        EXPECT_EQ(dugme_durumu(so), d.beklenen) << d.tur;
    }
}

TEST(IncelemeMantik, HepsiniAlKarari) {
    Analiz_haritasi h;
    for (int i = 0; i < 15; ++i)
        h.emplace_back("/k/f" + std::to_string(i) + ".dxf",
                       analiz_yap(i < 12 ? std::vector<Sorun>{{"hata", "Açık kontur", ""}} : std::vector<Sorun>{}));
    Yuva_karari k = yuva_karari(h);
    EXPECT_EQ(k.tur, Yuva_karari::sor);
    EXPECT_NE(k.metin.find("f9.dxf\n… (+2)\n\n"), std::string::npos) << k.metin;
    EXPECT_EQ(k.metin.find("f10.dxf"), std::string::npos);
    h.resize(12);
    EXPECT_EQ(yuva_karari(h).tur, Yuva_karari::hepsi_hatali);
    h.resize(10);
    h.emplace_back("/k/iyi.dxf", analiz_yap({}));
    k = yuva_karari(h);
    EXPECT_EQ(k.metin.find("… (+"), std::string::npos);
    h.emplace_back("/k/delik.dxf", analiz_yap({{"hata", "Delik içinde", ""}}));
    k = yuva_karari(h);
    EXPECT_EQ(k.tur, Yuva_karari::delik);
    EXPECT_NE(k.metin.find("delik.dxf"), std::string::npos);
    EXPECT_EQ(yuva_karari({{"/k/iyi.dxf", analiz_yap({})}}).tur, Yuva_karari::al);

    EXPECT_EQ(ilerleme_metni(0, 3, "a"), "Hazırlanıyor… 1/3 dosya — a");
    EXPECT_EQ(ilerleme_metni(2, 3, "c"), "Hazırlanıyor… 3/3 dosya — c");
    EXPECT_EQ(ilerleme_metni(3, 3, "analiz"), "Çizim analiz ediliyor…");
}

TEST(IncelemeMantik, ParcaListesiBirKezKurulur) {
    // The main thread and a worker ask for the parts of one analysis at once:
    // both get the one list, built once.
    for (int tur = 0; tur < 4; ++tur) {
        auto an = std::make_shared<Analiz>(dosyayi_oku(ornek("osc__ellipse-arc-rot.dxf")).analiz);
        an->_parcalar.reset();
        std::shared_ptr<Parca_listesi> a, b;
        std::thread isci([&] { a = an->parcalar(); });
        b = an->parcalar();
        isci.join();
        ASSERT_TRUE(a);
        EXPECT_EQ(a, b);
        EXPECT_EQ(an->parcalar(), a);
        EXPECT_EQ(a->size(), 4u);
    }
}

TEST(IncelemeMantik, AlinanParcalarHatasizDosyalardan) {
    auto iyi = std::make_shared<Analiz>(dosyayi_oku(ornek("osc__ellipse-arc-rot.dxf")).analiz);
    auto hatali = std::make_shared<Analiz>(dosyayi_oku(ornek("dxp__arcs-as-splines.dxf")).analiz);
    const Analiz_haritasi h = {{"a", iyi}, {"b", hatali}};
    const Alinan_parcalar r = alinan_parcalar(h, {"b", "a"});
    ASSERT_EQ(r.analizler.size(), 1u);
    EXPECT_EQ(r.analizler[0].first, "a");
    EXPECT_EQ(r.parcalar, *iyi->parcalar());  // the very records
    const auto [olcu, sayi] = dosya_olcusu(*iyi);
    EXPECT_EQ(sayi, 4u);
    EXPECT_NE(olcu.find('x'), std::string::npos);
}

}  // namespace
}  // namespace velmorak::inceleme
