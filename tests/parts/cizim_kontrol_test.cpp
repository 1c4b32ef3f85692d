// The drawing check end to end: small drawings that each show one kind of
// finding, the user's decisions, the kept parts list, the one-call readers
// and every sample drawing.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <numeric>
#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <tuple>

#include "core/dil.h"
#include "core/paralel_dongu.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "parts/dxf_fikstur.h"
#include "parts/kontrol_fikstur.h"
#include "ortak/veri.h"

namespace velmorak {
namespace {

using namespace kontrol;

std::vector<std::string> turler(const Analiz& an) {
    std::vector<std::string> t;
    for (const auto& s : an.sorunlar) t.push_back(s.seviye + " " + s.tur);
    return t;
}

const Sorun* bul(const Analiz& an, const std::string& tur) {
    for (const auto& s : an.sorunlar)
        if (s.tur == tur) return &s;
    return nullptr;
}

Oge_listesi birlestir(std::initializer_list<Oge_listesi> parcalar) {
    Oge_listesi l;
    for (const auto& p : parcalar) l.insert(l.end(), p.begin(), p.end());
    return l;
}

// A 100 x 100 plate with a 40..60 square hole.
Oge_listesi plaka() { return {dikdortgen(0, 0, 100, 100), dikdortgen(40, 40, 60, 60)}; }

struct Durum {
    std::string ad;
    Oge_listesi ogeler;
    Json ayarlar;
    Kararlar kararlar;
    std::vector<std::string> bulgular;  // "seviye tur", in order
    std::size_t parca_sayisi;
    std::function<void(Analiz&, const Parca_listesi&)> ek = nullptr;
};

TEST(AnalizEtTest, BulguTablosu) {
    const ZincirAnahtari u_anahtar{{0, 0}, {0, 10}};
    const AdaAnahtari ada{{45, 47.5}, {55, 52.5}};
    std::vector<Durum> durumlar = {
        {"temiz plaka", plaka(), {}, {}, {}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.seviye(), "tamam");
             EXPECT_EQ(p[0]->ad, "parca");
             EXPECT_EQ(p[0]->delikler.size(), 1u);
             EXPECT_FALSE(*p[0]->cizgi_ile_yaz);
         }},
        {"açık kontur", {cizgi(0, 0, 10, 0), cizgi(10, 0, 10, 10), cizgi(10, 10, 0, 10)}, {}, {},
         {"hata Açık kontur", "hata Parça yok"}, 0,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_EQ(an.sorunlar[0].mesaj, "Kapanmayan kontur — uçlar arası 10.00 mm (Zorla kapat veya Sil)");
             EXPECT_EQ(an.seviye(), "hata");
         }},
        {"zorla kapat", {cizgi(0, 0, 10, 0), cizgi(10, 0, 10, 10), cizgi(10, 10, 0, 10)}, {},
         {.zorla_kapat = {u_anahtar}}, {"uyari Zorla kapatıldı"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.sorunlar[0].mesaj, "Açık kontur uçları birleştirildi (10.00 mm)");
             EXPECT_TRUE(*p[0]->cizgi_ile_yaz);
         }},
        {"sil ve kapat birlikte: silinir", {cizgi(0, 0, 10, 0), cizgi(10, 0, 10, 10), cizgi(10, 10, 0, 10)}, {},
         {.zorla_kapat = {u_anahtar}, .zincir_sil = {u_anahtar}}, {"hata Parça yok"}, 0,
         [](Analiz& an, const Parca_listesi&) { EXPECT_EQ(an.silinenler.size(), 3u); }},
        {"çift çizgi", birlestir({kenarlar(0, 0, 10, 10), {cizgi(10, 0, 0, 0)}}), {}, {}, {"uyari Çift çizgi"}, 1,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_EQ(an.silinenler.size(), 1u);
             EXPECT_EQ(an.sorunlar[0].konum, (Nokta{0, 0}));
         }},
        {"çakışan çizgiler", {cizgi(0, 0, 6, 0), cizgi(4, 0, 10, 0), cizgi(10, 0, 10, 10), cizgi(10, 10, 0, 10),
                              cizgi(0, 10, 0, 0)},
         {}, {}, {"uyari Çakışan çizgi"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.sorunlar[0].konum, (Nokta{5, 0}));
             EXPECT_TRUE(*p[0]->cizgi_ile_yaz);  // a merged line is made by the program
         }},
        {"çift silme kapalı: birleştirme de yok", {cizgi(0, 0, 6, 0), cizgi(4, 0, 10, 0)}, {{"cift_sil", false}}, {},
         {"hata Açık kontur", "hata Açık kontur", "hata Parça yok"}, 0},
        {"küçük çizgi", birlestir({kenarlar(0, 0, 10, 10), {cizgi(20, 20, 20.04, 20)}}), {}, {},
         {"uyari Küçük çizgi"}, 1,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_EQ(an.sorunlar[0].mesaj, "1 adet görünmeyecek kadar küçük çizgi silindi (< 0.05 mm)");
             EXPECT_EQ(an.sorunlar[0].konum, (Nokta{20, 20}));
         }},
        {"açıklık kapatıldı", {cizgi(0, 0, 10, 0), cizgi(10, 0, 10, 10), cizgi(10, 10, 0, 10), cizgi(0, 10, 0, 0.1)},
         {}, {}, {"uyari Açıklık kapatıldı"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.sorunlar[0].mesaj.substr(0, 5), "0.100");
             EXPECT_TRUE(*p[0]->cizgi_ile_yaz);
         }},
        {"yakın birleştirme kapalı", {cizgi(0, 0, 10, 0), cizgi(10, 0, 10, 10), cizgi(10, 10, 0, 10),
                                      cizgi(0, 10, 0, 0.1)},
         {{"yakin_birlestir", false}}, {}, {"hata Açık kontur", "hata Parça yok"}, 0},
        {"kendini kesen", {yol({{0, 0}, {20, 20}, {20, 0}, {0, 10}}, true)}, {}, {}, {"uyari Kendini kesen"}, 1,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_EQ(an.sorunlar[0].mesaj, "Kontur kendi kendini kesiyor");
             EXPECT_EQ(an.sorunlar[0].konum, (Nokta{0, 0}));
         }},
        {"iç açık çizgi karar yok", birlestir({plaka(), {cizgi(10, 10, 30, 10)}}), {}, {},
         {"hata Açık çizgi (iç)"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_TRUE(p[0]->acik_cizgiler.empty());
             EXPECT_EQ(an._acik_disla->size(), 1u);
         }},
        {"iç açık çizgi kesilir", birlestir({plaka(), {cizgi(10, 10, 30, 10)}}), {},
         {.zincir_kes = {ZincirAnahtari{{10, 10}, {30, 10}}}}, {"uyari Açık çizgi (iç)"}, 1,
         [](Analiz&, const Parca_listesi& p) {
             ASSERT_EQ(p[0]->acik_cizgiler.size(), 1u);
             EXPECT_EQ(p[0]->delme_sayisi, 3);
         }},
        {"iç açık çizgi işaret", birlestir({plaka(), {cizgi(10, 10, 30, 10)}}), {}, {.ic_acik = "isaret"},
         {"uyari Açık çizgi (iç)"}, 1,
         [](Analiz&, const Parca_listesi& p) { EXPECT_EQ(p[0]->isaretleme->size(), 1u); }},
        {"delikte ada", birlestir({plaka(), {dikdortgen(45, 47.5, 55, 52.5)}}), {}, {}, {"hata Delik içinde"}, 1,
         [&](Analiz& an, const Parca_listesi&) {
             const Sorun& s = an.sorunlar[0];
             EXPECT_EQ(s.mesaj, "Deliğin içinde kapalı çizim (10.0 × 5.0 mm) — kesilirdi. Sil (gerçek parçaysa "
                                "'Ayrı parça')");
             EXPECT_EQ(s.konum, (Nokta{50, 50}));
             EXPECT_EQ(s.zincir_anahtari, KararAnahtari(ada));
             EXPECT_FALSE(s.dis_anahtari);
             EXPECT_EQ(an.konturlar.size(), 3u);
         }},
        {"delikte ada ayrı parça", birlestir({plaka(), {dikdortgen(45, 47.5, 55, 52.5)}}), {},
         {.delik_birak = {ada}}, {"uyari Delik içinde parça"}, 2},
        {"delikte ada silinir", birlestir({plaka(), {dikdortgen(45, 47.5, 55, 52.5)}}), {},
         {.zincir_sil = {ada}, .delik_birak = {ada}}, {}, 1,
         [](Analiz& an, const Parca_listesi&) { EXPECT_EQ(an.silinenler.size(), 1u); }},
        {"havşa çifti", {dikdortgen(0, 0, 100, 100), daire(50, 50, 10), daire(50, 50, 5)}, {}, {},
         {"hata Delik içinde"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             const Sorun& s = an.sorunlar[0];
             EXPECT_EQ(s.mesaj.rfind("Delikte iç içe iki daire (Ø10.0 içte) — havşa / diş çizimi.", 0), 0u);
             ASSERT_TRUE(s.dis_anahtari);
             EXPECT_EQ(*s.dis_anahtari, KararAnahtari(AdaAnahtari{{40, 40}, {60, 60}}));
             EXPECT_EQ(p[0]->delikler.size(), 1u);
         }},
        {"havşa: dıştaki silinir, içteki delik olur",
         {dikdortgen(0, 0, 100, 100), daire(50, 50, 10), daire(50, 50, 5)}, {},
         {.zincir_sil = {AdaAnahtari{{40, 40}, {60, 60}}}}, {}, 1,
         [](Analiz&, const Parca_listesi& p) {
             ASSERT_EQ(p[0]->delikler.size(), 1u);
             EXPECT_NEAR(std::abs(alan_hesapla(p[0]->delikler[0])), 78.0, 1.0);  // the 10 mm circle
         }},
        {"otomatik çerçeve", {dikdortgen(0, 0, 200, 100), dikdortgen(10, 10, 60, 60), dikdortgen(20, 20, 30, 30),
                              dikdortgen(100, 10, 150, 60)},
         {}, {}, {"uyari Dış çerçeve"}, 2,
         [](Analiz& an, const Parca_listesi& p) {
             // The plate the rule took for a frame is named where the user looks.
             EXPECT_EQ(an.seviye(), "uyari");
             ASSERT_FALSE(an.sorunlar.empty());
             EXPECT_EQ(an.sorunlar[0].mesaj,
                       "Dış çerçeve kesilmeyecek: 200.00 × 100.00 mm kontur, parçaların çevresine çizilmiş çerçeve "
                       "sayıldı; içindekiler ayrı parça olarak kesilecek. Levhaysa dış çerçeve için 'Parça' seçin");
             EXPECT_EQ(an.sorunlar[0].konum, (Nokta{0, 0}));
             EXPECT_EQ(an.cerceve_atlandi, 1);
             EXPECT_EQ(p[0]->ad, "parca-1");
             EXPECT_EQ(p[1]->ad, "parca-2");
         }},
        {"çerçeve kuralı Parça", {dikdortgen(0, 0, 200, 100), dikdortgen(10, 10, 60, 60),
                                 dikdortgen(20, 20, 30, 30), dikdortgen(100, 10, 150, 60)},
         {{"dis_cerceve", "Parça"}}, {}, {"hata Delik içinde"}, 1,  // the small square is now in a hole
         [](Analiz&, const Parca_listesi& p) { EXPECT_EQ(p[0]->delikler.size(), 2u); }},
        {"işaret ve tabaka katmanları",
         birlestir({plaka(), {cizgi(10, 10, 30, 10, "MARK"), dikdortgen(70, 70, 90, 90, "FILM_1")}}), {}, {},
         {"bilgi Tabaka", "bilgi İşaretleme"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.seviye(), "tamam");
             EXPECT_EQ(p[0]->isaretleme->size(), 1u);
             ASSERT_EQ(p[0]->tabaka->size(), 1u);
             EXPECT_EQ((*p[0]->tabaka)[0].size(), 5u);  // closed: first point repeated
         }},
        {"kesilmeyen katman ve eşleme", birlestir({plaka(), {dikdortgen(200, 200, 300, 300, "OLCU")}}),
         {{"katman_esleme", {{"0", "Kes"}}}}, {}, {}, 1,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_EQ(an.silinenler.size(), 1u);
             EXPECT_EQ(an.ayarlar["katman_esleme"]["OLCU"], "Kesme");
         }},
        {"küçük kontur silinir", birlestir({plaka(), {daire(10, 10, 0.4)}}), {{"kucuk_kontur_islem", "Sil"}}, {},
         {"uyari Küçük kontur"}, 1,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_EQ(an.sorunlar[0].mesaj, "1 küçük kapalı kontur silindi (< 1 mm)");
         }},
        {"küçük kontur işarete", birlestir({plaka(), {dikdortgen(10, 10, 10.5, 10.5)}}),
         {{"kucuk_kontur_islem", "İşaretle"}}, {}, {"uyari Küçük kontur"}, 1,
         [](Analiz&, const Parca_listesi& p) {
             ASSERT_EQ(p[0]->isaretleme->size(), 1u);
             EXPECT_EQ((*p[0]->isaretleme)[0].size(), 5u);
         }},
        {"işaret çapraz delikte", birlestir({plaka(), {cizgi(35, 50, 65, 50, "MARK"), cizgi(50, 35, 50, 65, "MARK")}}),
         {}, {}, {"bilgi İşaretleme", "hata Delik içinde", "hata Delik içinde"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.sorunlar[1].zincir_anahtari, KararAnahtari(ZincirAnahtari{{35, 50}, {65, 50}}));
             EXPECT_EQ(an.isaretleme.size(), 2u);
             EXPECT_TRUE(p[0]->isaretleme->empty());
         }},
        {"işaret çapraz silinir", birlestir({plaka(), {cizgi(35, 50, 65, 50, "MARK"), cizgi(50, 35, 50, 65, "MARK")}}),
         {}, {.zincir_sil = {ZincirAnahtari{{35, 50}, {65, 50}}, ZincirAnahtari{{50, 35}, {50, 65}}}},
         {"bilgi İşaretleme"}, 1,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_TRUE(an.isaretleme.empty());
             EXPECT_EQ(an.silinenler.size(), 2u);
         }},
        {"deliğe değen ve değmeyen", birlestir({plaka(), {cizgi(10, 50, 39.5, 50, "MARK"), cizgi(10, 20, 39.4, 20, "MARK"),
                                                          cizgi(10, 45, 39.4, 45, "MARK")}}),
         {}, {}, {"bilgi İşaretleme", "hata Delik içinde"}, 1,
         [](Analiz&, const Parca_listesi& p) { EXPECT_EQ(p[0]->isaretleme->size(), 2u); }},
        {"delikte kesilecek açık çizgi", birlestir({plaka(), {cizgi(45, 50, 55, 50)}}), {}, {},
         {"hata Delik içinde"}, 1,  // its open-line finding gives way to the hole finding
         nullptr},
        // An island kept as a part of its own keeps its own lines; a line in
        // the island's hole is still an error.
        {"ayrı parça adanın çizgileri",
         birlestir({{dikdortgen(0, 0, 100, 100), dikdortgen(20, 20, 80, 80), dikdortgen(30, 30, 70, 70),
                     dikdortgen(45, 45, 55, 55)},
                    {cizgi(32, 35, 40, 35, "MARK"), cizgi(32, 40, 38, 40, "FILM"), cizgi(48, 50, 52, 50, "MARK")}}),
         {}, {.delik_birak = {AdaAnahtari{{30, 30}, {70, 70}}}},
         {"bilgi Tabaka", "bilgi İşaretleme", "uyari Delik içinde parça", "hata Delik içinde"}, 2,
         [](Analiz&, const Parca_listesi& p) {
             EXPECT_TRUE(p[0]->isaretleme->empty());
             EXPECT_TRUE(p[0]->tabaka->empty());
             ASSERT_EQ(p[1]->isaretleme->size(), 1u);
             EXPECT_EQ((*p[1]->isaretleme)[0], (Nokta_listesi{{2, 5}, {10, 5}}));
             EXPECT_EQ(p[1]->tabaka->size(), 1u);
             EXPECT_EQ(p[1]->delikler.size(), 1u);
         }},
        // A line that starts on the island and runs off it into the gap
        // around it touches the hole: an error, and not the island's.
        {"ayrı parça adadan boşluğa taşan çizgi",
         birlestir({{dikdortgen(0, 0, 100, 100), dikdortgen(20, 20, 80, 80), dikdortgen(30, 30, 70, 70)},
                    {cizgi(40, 50, 75, 50, "MARK"), cizgi(32, 35, 40, 35, "MARK"), cizgi(35, 60, 70.3, 60, "MARK")}}),
         {}, {.delik_birak = {AdaAnahtari{{30, 30}, {70, 70}}}},
         {"bilgi İşaretleme", "uyari Delik içinde parça", "hata Delik içinde", "hata Delik içinde"}, 2,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.sorunlar[2].konum, (Nokta{57.5, 50}));
             EXPECT_TRUE(p[0]->isaretleme->empty());
             ASSERT_EQ(p[1]->isaretleme->size(), 1u);
             EXPECT_EQ((*p[1]->isaretleme)[0], (Nokta_listesi{{2, 5}, {10, 5}}));
         }},
        {"katman eşlemesi adın önüne geçer",
         {dikdortgen(0, 0, 10, 10, "MARK"), dikdortgen(20, 0, 30, 10, "X"), dikdortgen(40, 0, 50, 10, "Y")},
         {{"katman_esleme", {{"MARK", "Kes"}, {"X", "Bilinmez"}}}}, {}, {}, 2,
         [](Analiz& an, const Parca_listesi&) {
             ASSERT_EQ(an.silinenler.size(), 1u);
             EXPECT_EQ(an.silinenler[0]->katman, "X");
         }},
        {"işaret dairesi onarılmaz", birlestir({plaka(), {daire(10, 10, 3, "MARK")}}), {}, {}, {"bilgi İşaretleme"}, 1,
         [](Analiz&, const Parca_listesi& p) { EXPECT_EQ((*p[0]->isaretleme)[0].size(), 73u); }},
        {"üç aynı çizgi", birlestir({kenarlar(0, 0, 10, 10), {cizgi(0, 0, 10, 0), cizgi(10, 0, 0, 0)}}), {}, {},
         {"uyari Çift çizgi", "uyari Çift çizgi"}, 1},
        {"iki noktalı zincir zorla kapanmaz", {cizgi(0, 0, 10, 0)}, {},
         {.zorla_kapat = {ZincirAnahtari{{0, 0}, {10, 0}}}}, {"hata Açık kontur", "hata Parça yok"}, 0},
        {"kes ve işaret birlikte: kesilir", birlestir({plaka(), {cizgi(10, 10, 30, 10)}}), {},
         {.zincir_kes = {ZincirAnahtari{{10, 10}, {30, 10}}}, .zincir_isaret = {ZincirAnahtari{{10, 10}, {30, 10}}}},
         {"uyari Açık çizgi (iç)"}, 1,
         [](Analiz&, const Parca_listesi& p) { EXPECT_EQ(p[0]->acik_cizgiler.size(), 1u); }},
        {"dışarıdaki zincire kesme kararı etkisiz", birlestir({plaka(), {cizgi(110, 10, 130, 10)}}), {},
         {.zincir_kes = {ZincirAnahtari{{110, 10}, {130, 10}}}}, {"hata Açık kontur"}, 1,
         [](Analiz&, const Parca_listesi& p) { EXPECT_TRUE(p[0]->acik_cizgiler.empty()); }},
        {"havşa: iki anahtar da silinir, içteki delik kalır",
         {dikdortgen(0, 0, 100, 100), daire(50, 50, 10), daire(50, 50, 5)}, {},
         {.zincir_sil = {AdaAnahtari{{40, 40}, {60, 60}}, AdaAnahtari{{45, 45}, {55, 55}}}}, {}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.konturlar.size(), 2u);
             EXPECT_EQ(p[0]->delikler.size(), 1u);
         }},
        {"havşa: içteki silinir", {dikdortgen(0, 0, 100, 100), daire(50, 50, 10), daire(50, 50, 5)}, {},
         {.zincir_sil = {AdaAnahtari{{45, 45}, {55, 55}}}}, {}, 1,
         [](Analiz&, const Parca_listesi& p) {
             ASSERT_EQ(p[0]->delikler.size(), 1u);
             EXPECT_NEAR(std::abs(alan_hesapla(p[0]->delikler[0])), 313.0, 3.0);
         }},
        {"hatalı adanın deliğindeki ada bulgusuz", birlestir({plaka(), {dikdortgen(42, 42, 58, 58),
                                                                     dikdortgen(44, 44, 56, 56),
                                                                     dikdortgen(46, 46, 54, 54)}}),
         {}, {}, {"hata Delik içinde"}, 1,
         [](Analiz& an, const Parca_listesi&) { EXPECT_EQ(an._delik_disla->size(), 3u); }},
        {"silinen deliğin adası delik olur", birlestir({plaka(), {dikdortgen(45, 45, 55, 55)}}), {},
         {.zincir_sil = {AdaAnahtari{{40, 40}, {60, 60}}}}, {}, 1,
         [](Analiz&, const Parca_listesi& p) {
             ASSERT_EQ(p[0]->delikler.size(), 1u);
             EXPECT_DOUBLE_EQ(p[0]->alan, 10000.0 - 100.0);
         }},
        {"çerçevedeki parçanın deliğinde ada",
         {dikdortgen(-10, -10, 300, 300), dikdortgen(0, 0, 100, 100), dikdortgen(40, 40, 60, 60),
          dikdortgen(45, 45, 55, 55), dikdortgen(150, 0, 250, 100), dikdortgen(190, 40, 210, 60)},
         {}, {}, {"hata Delik içinde", "uyari Dış çerçeve"}, 2, nullptr},
        {"bekletilen adadaki tabaka çizgisi",
         birlestir({plaka(), {dikdortgen(47, 47, 53, 53), cizgi(48, 50, 52, 50, "FILM")}}), {}, {},
         {"bilgi Tabaka", "hata Delik içinde"}, 1,
         [](Analiz& an, const Parca_listesi& p) {
             EXPECT_EQ(an.tabaka.size(), 1u);
             EXPECT_TRUE(disli_mi(an._delik_disla, an.tabaka[0]));
             EXPECT_TRUE(p[0]->tabaka->empty());
         }},
        {"silinen adadaki tabaka çizgisi",
         birlestir({plaka(), {dikdortgen(47, 47, 53, 53), cizgi(48, 50, 52, 50, "FILM")}}), {},
         {.zincir_sil = {AdaAnahtari{{47, 47}, {53, 53}}}}, {"bilgi Tabaka"}, 1,
         [](Analiz& an, const Parca_listesi&) {
             EXPECT_TRUE(an.tabaka.empty());
             EXPECT_EQ(an.silinenler.size(), 2u);
         }},
        {"deliği aşan ama ortası malzemede, ve parça dışında biten",
         birlestir({plaka(), {cizgi(30, 50, 98, 50, "MARK"), cizgi(-60, 50, 45, 50, "MARK")}}), {}, {},
         {"bilgi İşaretleme"}, 1,
         [](Analiz&, const Parca_listesi& p) { EXPECT_EQ(p[0]->isaretleme->size(), 2u); }},
    };
    for (auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Analiz an = analiz_et(cizim(d.ogeler), d.ayarlar, d.kararlar);
        std::vector<std::string> beklenen = d.bulgular;
        std::vector<std::string> bulunan = turler(an);
        EXPECT_EQ(bulunan, beklenen);
        auto p = an.parcalar();
        EXPECT_EQ(p->size(), d.parca_sayisi);
        if (d.ek && p->size() == d.parca_sayisi) d.ek(an, *p);
    }
}

// Outlines the self-crossing test answers without splitting them: strictly
// convex ones going once round. A star whose every turn goes the same way
// goes round twice and still crosses itself.
TEST(AnalizEtTest, KendiniKesenDisbukeyVeYildiz) {
    auto cokgen = [](int n, double r, int adim) {
        Nokta_listesi p;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i * adim / n;
            p.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return p;
    };
    const std::tuple<const char*, Nokta_listesi, bool> durumlar[] = {
        {"circle of 1024 chords, R 5e5", cokgen(1024, 5e5, 1), false},
        {"hexagon", cokgen(6, 30, 1), false},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, false},
        {"pentagram", cokgen(5, 30, 2), true},
        {"seven-point star", cokgen(7, 30, 3), true},
        {"bow tie", {{0, 0}, {20, 20}, {20, 0}, {0, 20}}, true},
    };
    for (const auto& [ad, pts, kesen] : durumlar) {
        SCOPED_TRACE(ad);
        const Analiz an = analiz_et(cizim({yol(pts, true)}));
        EXPECT_EQ(bul(an, "Kendini kesen") != nullptr, kesen);
    }
}

// An outline that doubles back over a 0.095 mm gap and runs on across
// its own path at a shallow angle (from a damaged drawing): its edges meet
// only to the micrometre, Clipper's split decides, and it crosses itself
// turned every quarter turn (turned by 270 degrees it came out whole).
TEST(AnalizEtTest, SigAciylaKesenHerCeyrekDonusteKesen) {
    const Nokta_listesi p = {{-603.21247293411398, 886.24799523533795}, {-603.13819532806394, 886.23109925671304},
                             {-603.06472541007304, 886.21097941564597}, {-603.15684573241197, 886.23566298162302},
                             {-603.08315899648403, 886.21635231611197}, {-603.08315899648403, 885.21635231611197},
                             {-603.21247293411398, 885.24799523533795}};
    for (int ceyrek = 0; ceyrek < 4; ++ceyrek) {
        SCOPED_TRACE(ceyrek * 90);
        Nokta_listesi q;
        for (const Nokta& a : p)
            q.push_back(ceyrek == 0   ? a
                        : ceyrek == 1 ? Nokta{-a.y, a.x}
                        : ceyrek == 2 ? Nokta{-a.x, -a.y}
                                      : Nokta{a.y, -a.x});
        EXPECT_EQ(_kendini_kesiyor(q), std::optional<bool>(true));
    }
}

TEST(AnalizEtTest, SeviyeVeBulguAlanlari) {
    Analiz an(std::make_shared<const Cizim>(cizim({})), Json::object());
    EXPECT_EQ(an.seviye(), "tamam");
    an.sorunlar.push_back({"bilgi", "x", "m"});
    EXPECT_EQ(an.seviye(), "tamam");
    an.sorunlar.push_back({"hata", "x", "m"});
    an.sorunlar.push_back({"uyari", "x", "m"});
    EXPECT_EQ(an.seviye(), "hata");
    an.sorunlar.erase(an.sorunlar.begin() + 1);
    EXPECT_EQ(an.seviye(), "uyari");
    EXPECT_FALSE(an.sorunlar[0].konum);
    EXPECT_FALSE(an.sorunlar[0].zincir_anahtari);
}

TEST(AnalizEtTest, AyarlarVeYokSayilanlar) {
    Cizim c("/a/b.dxf", nullptr, {dikdortgen(0, 0, 10, 10, "Kat")}, {{"TEXT", 3}, {"DIMENSION", 2}}, 1.0);
    // Settings may come as [key, value] pairs; unknown keys survive.
    const Analiz an = analiz_et(c, Json::array({Json::array({"dis_yon", "CCW"}), Json::array({"x", 1})}));
    ASSERT_FALSE(an.sorunlar.empty());
    EXPECT_EQ(an.sorunlar[0].mesaj, "Kesim dışı varlıklar: DIMENSION ×2, TEXT ×3");
    EXPECT_EQ(an.ayarlar["dis_yon"], "CCW");
    EXPECT_EQ(an.ayarlar["x"], 1);
    EXPECT_EQ(an.ayarlar["katman_esleme"], Json({{"Kat", "Kes"}}));
    EXPECT_THROW(analiz_et(c, Json(3)), DegerHatasi);
    EXPECT_THROW(analiz_et(c, Json({{"kucuk_esik", "az"}})), DegerHatasi);
    // Coordinates no sheet can hold fail clearly instead of overflowing.
    Cizim dev("/a/b.dxf", nullptr, {yol({{0, 0}, {1e17, 0}, {1e17, 1e17}, {0, 1e17}}, true)}, {}, 1.0);
    EXPECT_THROW(analiz_et(dev), DegerHatasi);
}

// A drawing with a layer per item (a hostile or runaway file) is checked in
// linear time in its layer count; the layer map took minutes to build and
// consult. Roles are as before: given ones win, the rest by name.
TEST(AnalizEtTest, ManyLayers) {
    constexpr int N = 20000;
    Oge_listesi ogeler;
    for (int i = 0; i < N; ++i)
        ogeler.push_back(cizgi(i, 0, i + 0.5, 0, (i % 2 ? "MARK" : "K") + std::to_string(i)));
    const Analiz an = analiz_et(cizim(std::move(ogeler)),
                                Json({{"katman_esleme", {{"K4", "Tabaka"}, {"MARK3", "Kes"}, {"yok", "Sil"}}}}));
    const Json& esleme = an.ayarlar["katman_esleme"];
    ASSERT_EQ(esleme.size(), static_cast<std::size_t>(N));
    EXPECT_EQ(esleme.begin().key(), "K0");  // byte order of the names
    EXPECT_EQ(esleme["K4"], "Tabaka");
    EXPECT_EQ(esleme["MARK3"], "Kes");
    EXPECT_EQ(esleme["MARK5"], "İşaretle");
    EXPECT_EQ(esleme["K6"], "Kes");
    EXPECT_EQ(an.tabaka.size(), 1u);
    EXPECT_EQ(an.isaretleme.size(), static_cast<std::size_t>(N / 2 - 1));
    EXPECT_EQ(an.aciklar.size(), static_cast<std::size_t>(N / 2));
}

TEST(AnalizEtTest, ParcalarSaklanir) {
    Analiz an = analiz_et(cizim({dikdortgen(0, 0, 200, 100), dikdortgen(10, 10, 60, 60), dikdortgen(20, 20, 30, 30),
                                 dikdortgen(100, 10, 150, 60)}));
    auto ilk = an.parcalar();
    EXPECT_EQ(an.parcalar(), ilk);
    EXPECT_EQ(ilk->size(), 2u);
    auto parca = an.parcalar("Parça");
    EXPECT_NE(parca, ilk);
    ASSERT_EQ(parca->size(), 2u);  // the frame is a plate now, the square in its hole a part
    EXPECT_EQ((*parca)[0]->delikler.size(), 2u);
    EXPECT_EQ(an.parcalar(), parca);  // the last rule given stays
    EXPECT_EQ(an.parcalar("")->size(), 2u);  // empty rule: the settings' rule, built afresh
    EXPECT_EQ(ilk->size(), 2u);  // an earlier holder keeps its list
}

// A closed item's contour reads the item's points, a chain's holds its
// own: a drawing of many large circles keeps their points once.
TEST(AnalizEtTest, KapaliOgeKonturuNoktalariniPaylasir) {
    const OgeRef plaka = dikdortgen(0, 0, 200, 100), delik = daire(50, 50, 20);
    Analiz an = analiz_et(
        cizim({plaka, delik, yol({{120, 20}, {160, 20}, {160, 60}}, false), yol({{160, 60}, {120, 60}, {120, 20}}, false)}));
    ASSERT_EQ(an.konturlar.size(), 3u);
    for (const KonturRef& k : an.konturlar) {
        if (k->uyeler.size() == 1) {
            EXPECT_EQ(&k->pts, &k->uyeler.front()->pts);
        } else {
            EXPECT_EQ(k->uyeler.size(), 2u);
            EXPECT_NE(&k->pts, &k->uyeler.front()->pts);
            EXPECT_EQ(k->pts.size(), 4u);
        }
    }
    const auto parcalar = an.parcalar();
    ASSERT_EQ(parcalar->size(), 1u);
    EXPECT_EQ((*parcalar)[0]->delikler.size(), 2u);
}

// A line drawn as LINEs, one per chord (as a converter writes a circle or
// a fillet): each consecutive pair of points, the closing one too when
// closed, from the last point back when `ters`.
Oge_listesi kirisler(Nokta_listesi p, bool kapali, bool ters = false) {
    if (ters) std::reverse(p.begin(), p.end());
    Oge_listesi l;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) l.push_back(cizgi(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y));
    if (kapali) l.push_back(cizgi(p.back().x, p.back().y, p.front().x, p.front().y));
    return l;
}

// A quarter round of radius r about (cx, cy) from angle a0, in 48 chords:
// the first 24 of 0.04 mm, the rest of about 0.09.
Nokta_listesi kose_yayi(double cx, double cy, double r, double a0) {
    const double kisa = 2 * std::asin(0.02 / r), uzun = (std::numbers::pi / 2 - 24 * kisa) / 24;
    Nokta_listesi p;
    double a = a0;
    for (int i = 0; i <= 48; ++i) {
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        a += i < 24 ? kisa : uzun;
    }
    return p;
}

// The pieces of a line drawn as chords shorter than the tiny-line
// threshold stay and are chained: a run of pieces handing on to each other
// at shared points is judged as the one item it makes. Only a speck on its
// own goes: pieces apart, pieces that meet three at a point, a run shorter
// than the threshold or lying within a box smaller than it, and points of
// no length.
TEST(KucukCizgiTest, KirislerinParcalariKalir) {
    auto delikli_plaka = [](double r, bool karisik) {
        Oge_listesi l = kenarlar(0, 0, 100, 60);
        for (const auto& [cx, cy] : {std::pair{15.0, 15.0}, {85.0, 15.0}, {15.0, 45.0}, {85.0, 45.0}}) {
            const bool ters = karisik && cx > 50;
            for (const OgeRef& o : kirisler(daire_n(cx, cy, r), true, ters)) l.push_back(o);
        }
        if (karisik) std::shuffle(l.begin(), l.end(), std::mt19937(7));
        return l;
    };
    // An 80 x 50 bracket with four r 2 corners of 48 chords and four Ø6 holes.
    auto kosebent = [] {
        Nokta_listesi dis;
        const std::pair<Nokta, double> koseler[] = {
            {{78, 2}, -std::numbers::pi / 2}, {{78, 48}, 0}, {{2, 48}, std::numbers::pi / 2}, {{2, 2}, std::numbers::pi}};
        for (const auto& [m, a0] : koseler)
            for (const Nokta& q : kose_yayi(m.x, m.y, 2, a0)) dis.push_back(q);
        Oge_listesi l;
        // The straight sides are the chords between the corners.
        for (const OgeRef& o : kirisler(dis, true)) l.push_back(o);
        for (const auto& [cx, cy] : {std::pair{10.0, 10.0}, {70.0, 10.0}, {10.0, 40.0}, {70.0, 40.0}})
            l.push_back(daire(cx, cy, 3));
        return l;
    };
    // A hole of 72 chords with a LINE of no length at each of its points.
    auto noktali_delik = [] {
        Oge_listesi l = kenarlar(0, 0, 40, 40);
        const Nokta_listesi p = daire_n(20, 20, 0.5);
        for (const OgeRef& o : kirisler(p, true)) l.push_back(o);
        for (const Nokta& q : p) l.push_back(cizgi(q.x, q.y, q.x, q.y));
        return l;
    };
    auto kare_ve = [](Oge_listesi ek) {
        Oge_listesi l = kenarlar(0, 0, 10, 10);
        l.insert(l.end(), ek.begin(), ek.end());
        return l;
    };
    Oge_listesi toz, yildiz, kivrim;
    // specks no longer than the gaps between them
    for (int i = 0; i < 10; ++i) toz.push_back(cizgi(20 + 0.04 * i, 20, 20 + 0.04 * i + 0.02, 20));
    for (int i = 0; i < 3; ++i)
        yildiz.push_back(cizgi(20, 20, 20 + 0.04 * std::cos(2.1 * i), 20 + 0.04 * std::sin(2.1 * i)));
    for (int i = 0; i < 10; ++i) kivrim.push_back(cizgi(20 + 0.04 * (i % 2), 20 + 0.004 * i, 20 + 0.04 * ((i + 1) % 2), 20 + 0.004 * (i + 1)));
    // A 10 mm square far off, its sides in chords just the threshold long.
    auto uzak_kare = [] {
        Nokta_listesi p;
        const double u = 1e9;
        for (int i = 0; i < 200; ++i) p.push_back({u + 0.05 * i, u});
        for (int i = 0; i < 200; ++i) p.push_back({u + 10, u + 0.05 * i});
        for (int i = 0; i < 200; ++i) p.push_back({u + 10 - 0.05 * i, u + 10});
        for (int i = 0; i < 200; ++i) p.push_back({u, u + 10 - 0.05 * i});
        return kirisler(p, true);
    };
    const double halka = std::abs(alan_hesapla(daire_n(0, 0, 0.5)));
    struct Durum {
        const char* ad;
        Oge_listesi ogeler;
        std::size_t delik;
        double alan;
        std::size_t silinen;  // tiny items said deleted; 0: no finding
    };
    const Durum durumlar[] = {
        {"four Ø1 holes of 72 LINEs", delikli_plaka(0.5, false), 4, 6000 - 4 * halka, 0},
        {"the same, shuffled, two holes drawn the other way", delikli_plaka(0.5, true), 4, 6000 - 4 * halka, 0},
        {"Ø0.3 holes, chords of 0.013", delikli_plaka(0.15, false), 4,
         6000 - 4 * std::abs(alan_hesapla(daire_n(0, 0, 0.15))), 0},
        {"bracket with r 2 corners of 48 chords", kosebent(), 4, 0, 0},
        {"points of no length at a hole's chords", noktali_delik(), 1, 1600 - halka, 72},
        {"chords just the threshold long, at 1e9 mm", uzak_kare(), 0, 0, 0},
        {"three pieces in a row, 0.03 long in all", kare_ve({cizgi(20, 20, 20.01, 20), cizgi(20.01, 20, 20.02, 20),
                                                          cizgi(20.02, 20, 20.03, 20)}),
         0, 100, 3},
        {"dust: ten specks apart", kare_ve(toz), 0, 100, 10},
        {"three pieces meeting at one point", kare_ve(yildiz), 0, 100, 3},
        {"a zigzag inside a 0.04 mm box", kare_ve(kivrim), 0, 100, 10},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Analiz an = analiz_et(cizim(d.ogeler));
        const auto p = an.parcalar();
        EXPECT_EQ(p->size(), 1u);
        if (p->size() != 1) continue;
        EXPECT_EQ((*p)[0]->delikler.size(), d.delik);
        if (d.alan > 0) {
            EXPECT_NEAR((*p)[0]->alan, d.alan, 1e-6);
        }
        EXPECT_EQ(bul(an, "Açık kontur"), nullptr);
        const Sorun* k = bul(an, "Küçük çizgi");
        if (d.silinen == 0) {
            EXPECT_EQ(k, nullptr);
            EXPECT_NE(an.seviye(), "hata");
        } else {
            EXPECT_NE(k, nullptr);
            if (k) {
                EXPECT_EQ(k->mesaj, std::to_string(d.silinen) + " adet görünmeyecek kadar küçük çizgi silindi (< 0.05 mm)");
            }
        }
    }
}

// A run kept is one item of the program's making, its shared points once:
// the duplicate test and the chaining judge the line, not its chords, and
// the part is written from its points. Two copies of a hole's chords meet
// four at each point: the copy is a copy like any other, one kept and the
// other removed as drawn twice (the one line its chords draw, one finding),
// so the hole stays. With the option off
// every piece is chained, as before.
TEST(KucukCizgiTest, KosuTekOgeOlur) {
    Oge_listesi l = kenarlar(0, 0, 40, 40);
    for (const OgeRef& o : kirisler(daire_n(20, 20, 0.5), true)) l.push_back(o);
    Analiz an = analiz_et(cizim(l));
    ASSERT_EQ(an.konturlar.size(), 2u);
    const auto& delik = *std::find_if(an.konturlar.begin(), an.konturlar.end(),
                                      [](const KonturRef& k) { return k->pts.size() == 72; });
    ASSERT_EQ(delik->uyeler.size(), 1u);
    EXPECT_TRUE(delik->uyeler[0]->sentetik);
    EXPECT_TRUE(delik->uyeler[0]->kapali);
    EXPECT_TRUE(*(*an.parcalar())[0]->cizgi_ile_yaz);

    Oge_listesi iki_kez = l;
    for (const OgeRef& o : kirisler(daire_n(20, 20, 0.5), true)) iki_kez.push_back(o);
    Analiz an2 = analiz_et(cizim(iki_kez));
    ASSERT_EQ((*an2.parcalar())[0]->delikler.size(), 1u);
    EXPECT_NEAR((*an2.parcalar())[0]->alan, (*an.parcalar())[0]->alan, 1e-9);
    EXPECT_EQ(bul(an2, "Küçük çizgi"), nullptr);
    const std::vector<std::string> t2 = turler(an2);
    // the copy removed as the one line its chords draw, and named once
    EXPECT_EQ(std::count(t2.begin(), t2.end(), "uyari Çift çizgi"), 1);
    ASSERT_EQ(an2.silinenler.size(), 1u);
    EXPECT_EQ(an2.silinenler[0]->pts.size(), 72u);
    // With duplicates left alone the copy still reads as the line it repeats:
    // removed as tiny with no line of its own to make.
    Analiz an2b = analiz_et(cizim(iki_kez), Json({{"cift_sil", false}}));
    ASSERT_EQ((*an2b.parcalar())[0]->delikler.size(), 1u);
    ASSERT_NE(bul(an2b, "Küçük çizgi"), nullptr);
    EXPECT_EQ(bul(an2b, "Küçük çizgi")->mesaj, "72 adet görünmeyecek kadar küçük çizgi silindi (< 0.05 mm)");

    Analiz an3 = analiz_et(cizim(l), Json({{"kucuk_sil", false}}));
    EXPECT_EQ((*an3.parcalar())[0]->delikler.size(), 1u);
    EXPECT_EQ(an3.konturlar.back()->uyeler.size(), 72u);
}

// A drawing drawn twice reads as drawn once, its tiny chords too: the
// chords again in the same order, backwards, each right after its twin,
// each from its other end, the copy on another layer, a whole drawing
// exported twice (outline, a Ø6 circle, Ø1 holes of chords), a bracket's
// fillets of chords. One copy of each is kept, the other named "Çift
// çizgi" once for each line its tiny chords draw; nothing is said deleted
// as tiny.
TEST(KucukCizgiTest, IkiKezCizilenKirislerBirKezOkunur) {
    const std::pair<double, double> merkezler[] = {{15, 15}, {25, 15}, {15, 25}, {25, 25}};
    auto delikler = [&](int kip) {
        Oge_listesi l = {dikdortgen(0, 0, 40, 40)};
        for (const auto& [cx, cy] : merkezler) {
            const Oge_listesi a = kirisler(daire_n(cx, cy, 0.5), true);
            Oge_listesi b;
            if (kip == 0) b = a;
            if (kip == 1) b = kirisler(daire_n(cx, cy, 0.5), true, true);
            if (kip == 3)
                for (const OgeRef& o : a) b.push_back(cizgi(o->pts[1].x, o->pts[1].y, o->pts[0].x, o->pts[0].y));
            if (kip == 4)
                for (const OgeRef& o : a) b.push_back(yol(o->pts, false, "KOPYA"));
            if (kip == 2) {
                for (const OgeRef& o : a) l.push_back(o), l.push_back(o);
                continue;
            }
            l.insert(l.end(), a.begin(), a.end());
            l.insert(l.end(), b.begin(), b.end());
        }
        return l;
    };
    Oge_listesi bir_kez = {dikdortgen(0, 0, 60, 40), daire(45, 20, 3)};
    for (const auto& [cx, cy] : merkezler)
        for (const OgeRef& o : kirisler(daire_n(cx, cy, 0.5), true)) bir_kez.push_back(o);
    Oge_listesi butun_cizim = bir_kez;
    for (const OgeRef& o : bir_kez) butun_cizim.push_back(yol(o->pts, o->kapali));
    const double butun_alan = (*analiz_et(cizim(bir_kez)).parcalar())[0]->alan;
    auto kosebent = [](bool iki_kez) {
        Nokta_listesi dis;
        const std::pair<Nokta, double> koseler[] = {
            {{78, 2}, -std::numbers::pi / 2}, {{78, 48}, 0}, {{2, 48}, std::numbers::pi / 2}, {{2, 2}, std::numbers::pi}};
        for (const auto& [m, a0] : koseler)
            for (const Nokta& q : kose_yayi(m.x, m.y, 2, a0)) dis.push_back(q);
        Oge_listesi l = kirisler(dis, true);
        if (iki_kez) {
            const Oge_listesi b = kirisler(dis, true, true);
            l.insert(l.end(), b.begin(), b.end());
        }
        for (const auto& [cx, cy] : {std::pair{10.0, 10.0}, {70.0, 10.0}, {10.0, 40.0}, {70.0, 40.0}})
            l.push_back(daire(cx, cy, 3));
        return l;
    };
    const double halka = std::abs(alan_hesapla(daire_n(0, 0, 0.5)));
    const double kosebent_alani = (*analiz_et(cizim(kosebent(false))).parcalar())[0]->alan;
    struct Durum {
        const char* ad;
        Oge_listesi ogeler;
        std::size_t delik;
        double alan;
        long cift;  // "Çift çizgi" findings
    };
    const Durum durumlar[] = {
        {"chords drawn again in order", delikler(0), 4, 1600 - 4 * halka, 4},
        {"chords drawn again backwards", delikler(1), 4, 1600 - 4 * halka, 4},
        {"each chord twice in a row", delikler(2), 4, 1600 - 4 * halka, 4},
        {"each chord again from its other end", delikler(3), 4, 1600 - 4 * halka, 4},
        {"the copy on another layer", delikler(4), 4, 1600 - 4 * halka, 4},
        {"a whole drawing exported twice", butun_cizim, 5, butun_alan, 2 + 4},
        // the copy of each fillet's tiny chords one line, its longer chords each a line
        {"a bracket's fillets of chords drawn twice", kosebent(true), 4, kosebent_alani, 4 + 4 * 24 + 4},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Analiz an = analiz_et(cizim(d.ogeler));
        const auto p = an.parcalar();
        EXPECT_EQ(p->size(), 1u);
        if (p->size() != 1) continue;
        EXPECT_EQ((*p)[0]->delikler.size(), d.delik);
        EXPECT_NEAR((*p)[0]->alan, d.alan, 1e-6);
        EXPECT_EQ(bul(an, "Küçük çizgi"), nullptr);
        const std::vector<std::string> t = turler(an);
        EXPECT_EQ(std::count(t.begin(), t.end(), "uyari Çift çizgi"), d.cift);
        EXPECT_EQ(an.seviye(), "uyari");
    }
}

// The roads beside it, by the same rule: a hole's chords put on two layers
// in turn; chords parted by a converter's miss of up to a micron at every
// joint (a hole closes over them, a fillet runs over them from side to
// side); bits of three points the reader closed over their ends' gap. What
// the tiny-line step exists for still goes: specks scattered over a plate,
// hatching strokes, a dashed line of tiny dashes 0.01 apart touching
// nothing, a stub at a corner, and chords a third of their length apart at
// every joint (dashes: the hole goes with them, the outline whose fillets
// they draw stays open).
TEST(KucukCizgiTest, KomsuYollarAyniKural) {
    const std::pair<double, double> merkezler[] = {{15, 15}, {25, 15}, {15, 25}, {25, 25}};
    auto plaka_ve = [&](auto&& delik) {
        Oge_listesi l = {dikdortgen(0, 0, 40, 40)};
        for (const auto& [cx, cy] : merkezler) delik(cx, cy, l);
        return l;
    };
    auto iki_katman = plaka_ve([](double cx, double cy, Oge_listesi& l) {
        const Oge_listesi k = kirisler(daire_n(cx, cy, 0.5), true);
        for (std::size_t i = 0; i < k.size(); ++i) l.push_back(yol(k[i]->pts, false, i % 2 ? "A" : "B"));
    });
    // each chord's start moved on along it by g
    auto bosluklu = [](double g) {
        return [g](double cx, double cy, Oge_listesi& l) {
            for (const OgeRef& o : kirisler(daire_n(cx, cy, 0.5), true)) {
                const Nokta a = o->pts[0], b = o->pts[1];
                const double t = g / std::hypot(b.x - a.x, b.y - a.y);
                l.push_back(cizgi(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, b.x, b.y));
            }
        };
    };
    auto kosebent = [](double g) {
        Nokta_listesi dis;
        const std::pair<Nokta, double> koseler[] = {
            {{78, 2}, -std::numbers::pi / 2}, {{78, 48}, 0}, {{2, 48}, std::numbers::pi / 2}, {{2, 2}, std::numbers::pi}};
        for (const auto& [m, a0] : koseler)
            for (const Nokta& q : kose_yayi(m.x, m.y, 2, a0)) dis.push_back(q);
        Oge_listesi l;
        for (const OgeRef& o : kirisler(dis, true)) {
            const Nokta a = o->pts[0], b = o->pts[1];
            const double t = g / std::hypot(b.x - a.x, b.y - a.y);
            l.push_back(cizgi(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, b.x, b.y));
        }
        for (const auto& [cx, cy] : {std::pair{10.0, 10.0}, {70.0, 10.0}, {10.0, 40.0}, {70.0, 40.0}})
            l.push_back(daire(cx, cy, 3));
        return l;
    };
    // Ø0.5 holes of 72 chords (0.022 mm) as open bits of three points, closed by the reader
    auto uclu = [&](bool ortadan) {
        return plaka_ve([ortadan](double cx, double cy, Oge_listesi& l) {
            const Nokta_listesi p = daire_n(cx, cy, 0.25);
            for (std::size_t i = 0; i < p.size(); i += 2) {
                const Nokta a = p[i], b = p[i + 1], c = p[(i + 2) % p.size()];
                l.push_back(ortadan ? yol({b, c, a}, true) : yol({a, b, c}, true));
            }
        });
    };
    Oge_listesi benek = {dikdortgen(0, 0, 40, 40)}, tarama = benek, kesik = benek;
    std::mt19937 r(5);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const double x = 1 + 38 * u(r), y = 1 + 38 * u(r), a = 2 * std::numbers::pi * u(r);
        benek.push_back(cizgi(x, y, x + 0.03 * std::cos(a), y + 0.03 * std::sin(a)));
    }
    for (int i = 0; i < 200; ++i) tarama.push_back(cizgi(20 + 0.02 * i, 20, 20 + 0.02 * i + 0.028, 20.028));
    for (int i = 0; i < 30; ++i) kesik.push_back(cizgi(10 + 0.04 * i, 20, 10 + 0.04 * i + 0.02, 20));
    Oge_listesi koseli = {yol(dikdortgen_n(0, 0, 40, 40), true), cizgi(0, 0, -0.03, -0.02), cizgi(40, 40, 40.02, 40.03)};
    const double delikli = 1600 - 4 * std::abs(alan_hesapla(daire_n(0, 0, 0.5)));
    const double kosebent_alani = (*analiz_et(cizim(kosebent(0))).parcalar())[0]->alan;
    struct Durum {
        std::string ad;
        Oge_listesi ogeler;
        std::size_t delik;
        double alan, pay;
        std::size_t silinen;  // tiny items said deleted; 0: no finding
    };
    std::vector<Durum> durumlar = {
        {"chords on two layers in turn", iki_katman, 4, delikli, 1e-6, 0},
        {"bits of three points closed by the reader", uclu(false), 4,
         1600 - 4 * std::abs(alan_hesapla(daire_n(0, 0, 0.25))), 1e-3, 0},
        {"the same bits, each started at its middle point", uclu(true), 4,
         1600 - 4 * std::abs(alan_hesapla(daire_n(0, 0, 0.25))), 1e-3, 0},
        {"specks over a plate", benek, 0, 1600, 1e-9, 2000},
        {"hatching strokes", tarama, 0, 1600, 1e-9, 200},
        {"tiny dashes no longer than their gaps, touching nothing", kesik, 0, 1600, 1e-9, 30},
        {"stubs at corners", koseli, 0, 1600, 1e-9, 2},
    };
    for (const double g : {1e-5, 1e-4, 1e-3}) {
        durumlar.push_back({"a gap of " + std::to_string(g) + " at every joint", plaka_ve(bosluklu(g)), 4, delikli,
                            1e-3, 0});
        durumlar.push_back({"fillets with a gap of " + std::to_string(g) + " at every joint", kosebent(g), 4,
                            kosebent_alani, 0.05, 0});
    }
    durumlar.push_back({"a gap of 0.01 at every joint", plaka_ve(bosluklu(0.01)), 0, 1600, 1e-9, 288});
    {
        SCOPED_TRACE("fillets with a gap of 0.01 at every joint");
        Analiz an = analiz_et(cizim(kosebent(0.01)));
        EXPECT_EQ(an.seviye(), "hata");
        EXPECT_NE(bul(an, "Küçük çizgi"), nullptr);
        EXPECT_EQ(bul(an, "Açıklık kapatıldı"), nullptr);
    }
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Analiz an = analiz_et(cizim(d.ogeler));
        const auto p = an.parcalar();
        EXPECT_EQ(p->size(), 1u);
        if (p->size() != 1) continue;
        EXPECT_EQ((*p)[0]->delikler.size(), d.delik);
        EXPECT_NEAR((*p)[0]->alan, d.alan, d.pay);
        EXPECT_NE(an.seviye(), "hata");
        const Sorun* k = bul(an, "Küçük çizgi");
        if (d.silinen == 0) {
            EXPECT_EQ(k, nullptr);
        } else {
            EXPECT_NE(k, nullptr);
            if (k) {
                EXPECT_EQ(k->mesaj,
                          std::to_string(d.silinen) + " adet görünmeyecek kadar küçük çizgi silindi (< 0.05 mm)");
            }
        }
    }
}

// The message of the first finding of a kind ("" for none), and the holes
// of the one part (-1 for no part or more).
std::string mesaji(const Analiz& an, const std::string& tur) {
    const Sorun* s = bul(an, tur);
    return s ? s->mesaj : "";
}
int delik_sayisi(Analiz& an) {
    const auto p = an.parcalar();
    return p->size() == 1 ? static_cast<int>((*p)[0]->delikler.size()) : -1;
}

// A copy within the duplicate tolerance is a copy, whatever it is drawn
// of: holes and fillets of converter-style chords (0.04 to 0.07 mm, some
// tiny, some not) drawn again to 4 or 5 decimals, or moved 0.5, 3 or 8 µm,
// read as drawn once, the copy named "Çift çizgi"; and so do a hole drawn
// five times over, and a hole drawn again as 144 chords on its 72 chords'
// vertices or with each chord split at its middle, and a hole of chords
// missing each other by 0.001 mm drawn again 3 µm off. The copies' tiny
// chords are never bridged to the original's into slivers, and a vertex
// where many copies' ends meet is not taken for dust.
TEST(KucukCizgiTest, YakinKopyalarBirKezOkunur) {
    using Donusum = std::function<Nokta(const Nokta&)>;
    auto yuvarla = [](int basamak) {
        const double k = std::pow(10.0, basamak);
        return Donusum([k](const Nokta& p) { return Nokta{std::round(p.x * k) / k, std::round(p.y * k) / k}; });
    };
    auto kaydir = [](double dx, double dy) { return Donusum([=](const Nokta& p) { return Nokta{p.x + dx, p.y + dy}; }); };
    const std::pair<const char*, Donusum> kopyalar[] = {
        {"rounded to 5 decimals", yuvarla(5)},
        {"rounded to 4 decimals", yuvarla(4)},
        {"moved 0.5 µm", kaydir(0.0005, 0)},
        {"moved 3 µm", kaydir(0.003 / std::sqrt(2.0), 0.003 / std::sqrt(2.0))},
        {"moved 8 µm", kaydir(0, 0.008)},
    };
    const std::pair<double, double> merkezler[] = {{15, 15}, {25, 15}, {15, 25}, {25, 25}};
    auto delikler = [&](double r, int n) {
        Oge_listesi l;
        for (const auto& [cx, cy] : merkezler)
            for (const OgeRef& o : kirisler(daire_n(cx, cy, r, n), true)) l.push_back(o);
        return l;
    };
    // an 80 x 50 outline with four R corners of n chords each
    auto koseler = [](double r, int n) {
        Nokta_listesi dis;
        const std::pair<Nokta, double> m[] = {{{80 - r, r}, -std::numbers::pi / 2},
                                              {{80 - r, 50 - r}, 0},
                                              {{r, 50 - r}, std::numbers::pi / 2},
                                              {{r, r}, std::numbers::pi}};
        for (const auto& [c, a0] : m)
            for (int i = 0; i <= n; ++i) {
                const double a = a0 + std::numbers::pi / 2 * i / n;
                dis.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
            }
        return kirisler(dis, true);
    };
    const Oge_listesi levha = {dikdortgen(0, 0, 40, 40)};
    const Oge_listesi kosebent_delikleri = {daire(10, 10, 3), daire(70, 10, 3), daire(10, 40, 3), daire(70, 40, 3)};
    struct Cizilen {
        std::string ad;
        Oge_listesi sabit, kirisler;
    };
    const Cizilen cizilenler[] = {
        {"Ø0.3 holes of 20 chords (0.047 mm)", levha, delikler(0.15, 20)},
        {"Ø1 holes of 72 chords (0.044 mm)", levha, delikler(0.5, 72)},
        {"Ø2 holes of 120 chords (0.052 mm)", levha, delikler(1, 120)},
        {"Ø5 holes of 250 chords (0.063 mm)", levha, delikler(2.5, 250)},
        {"R1 corners of 24 chords (0.065 mm)", kosebent_delikleri, koseler(1, 24)},
        {"R2 corners of 48 chords (0.065 mm)", kosebent_delikleri, koseler(2, 48)},
    };
    auto donustur = [](const Oge_listesi& l, const Donusum& f) {
        Oge_listesi k;
        for (const OgeRef& o : l) {
            Nokta_listesi p;
            for (const Nokta& q : o->pts) p.push_back(f(q));
            k.push_back(yol(std::move(p), o->kapali));
        }
        return k;
    };
    auto bir_kez_gibi = [](Analiz an, Analiz bir_kez) {
        const auto p = an.parcalar(), b = bir_kez.parcalar();
        ASSERT_EQ(p->size(), 1u);
        ASSERT_EQ(b->size(), 1u);
        EXPECT_EQ((*p)[0]->delikler.size(), (*b)[0]->delikler.size());
        // the copy kept, where drawn first, is the one rounded
        EXPECT_NEAR((*p)[0]->alan, (*b)[0]->alan, 1e-3);
        EXPECT_EQ(an.seviye(), "uyari");
        EXPECT_NE(bul(an, "Çift çizgi"), nullptr);
        for (const char* tur : {"Küçük çizgi", "Kendini kesen", "Açık kontur", "Delik içinde", "Açıklık kapatıldı"})
            EXPECT_EQ(bul(an, tur), nullptr) << tur;
    };
    for (const Cizilen& c : cizilenler) {
        Analiz bir_kez = analiz_et(cizim(birlestir({c.sabit, c.kirisler})));
        ASSERT_EQ(bir_kez.seviye(), "tamam") << c.ad;
        for (const auto& [kopya_adi, f] : kopyalar) {
            SCOPED_TRACE(c.ad + ", the copy " + kopya_adi);
            bir_kez_gibi(analiz_et(cizim(birlestir({c.sabit, c.kirisler, donustur(c.kirisler, f)}))), bir_kez);
            // the copy drawn first
            bir_kez_gibi(analiz_et(cizim(birlestir({c.sabit, donustur(c.kirisler, f), c.kirisler}))), bir_kez);
        }
    }
    // Other ways of drawing a Ø1 hole again over itself.
    const Oge_listesi once = delikler(0.5, 72);
    Oge_listesi bes_kez, iki_bolme, ortadan;
    for (int k = 0; k < 5; ++k) bes_kez.insert(bes_kez.end(), once.begin(), once.end());
    iki_bolme = birlestir({once, delikler(0.5, 144)});
    ortadan = once;
    for (const OgeRef& o : once) {
        const Nokta a = o->pts[0], b = o->pts[1], m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        ortadan.push_back(cizgi(a.x, a.y, m.x, m.y));
        ortadan.push_back(cizgi(m.x, m.y, b.x, b.y));
    }
    Oge_listesi ortadan_once;  // the halves first
    ortadan_once.insert(ortadan_once.end(), ortadan.begin() + 288, ortadan.end());
    ortadan_once.insert(ortadan_once.end(), ortadan.begin(), ortadan.begin() + 288);
    Analiz bir_kez = analiz_et(cizim(birlestir({levha, once})));
    const std::pair<const char*, Oge_listesi> digerleri[] = {
        {"drawn five times over", bes_kez},
        {"again as 144 chords on the same vertices", iki_bolme},
        {"again with each chord split at its middle", ortadan},
        {"split at the middle first, then whole", ortadan_once},
    };
    for (const auto& [ad, l] : digerleri) {
        SCOPED_TRACE(ad);
        bir_kez_gibi(analiz_et(cizim(birlestir({levha, l}))), bir_kez);
    }
    {
        // Chords partly tiny (Ø2 in 120 of 0.052 mm) drawn again as 240 on the
        // same vertices: the tiny ones run on past the long ones' ends, where
        // a line's end is a third end.
        SCOPED_TRACE("Ø2 holes of 120 chords again as 240 on the same vertices");
        const Oge_listesi once2 = delikler(1, 120);
        bir_kez_gibi(analiz_et(cizim(birlestir({levha, once2, delikler(1, 240)}))),
                     analiz_et(cizim(birlestir({levha, once2}))));
    }
    // Chords missing each other by 0.001 mm, the copy 3 µm off: the copy's
    // ends beside each gap are no third and fourth end there.
    Oge_listesi bosluklu;
    for (const OgeRef& o : once) {
        const Nokta a = o->pts[0], b = o->pts[1];
        const double t = 0.001 / std::hypot(b.x - a.x, b.y - a.y);
        bosluklu.push_back(cizgi(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, b.x, b.y));
    }
    Analiz bosluklu_tek = analiz_et(cizim(birlestir({levha, bosluklu})));
    Analiz bosluklu_iki = analiz_et(cizim(birlestir({levha, bosluklu, donustur(bosluklu, kopyalar[3].second)})));
    EXPECT_EQ(delik_sayisi(bosluklu_tek), 4);
    EXPECT_EQ(delik_sayisi(bosluklu_iki), 4);
    if (delik_sayisi(bosluklu_iki) == 4) {
        EXPECT_NEAR((*bosluklu_iki.parcalar())[0]->alan, (*bosluklu_tek.parcalar())[0]->alan, 1e-9);
    }
    std::vector<std::string> t = turler(bosluklu_iki);
    t.erase(std::unique(t.begin(), t.end()), t.end());
    EXPECT_EQ(t, (std::vector<std::string>{"uyari Açıklık kapatıldı", "uyari Çift çizgi"}));
}

// No contour, line or cut is made of dust: pieces that meet only as specks
// and dashes do, a good share of their length apart or by chance, go as
// tiny with nothing bridged. A Ø2 circle of 0.001 mm dots every 0.01 mm,
// or of 0.003 every 0.011; a Ø10 circle of 0.02 mm dashes 0.005 mm apart;
// two rows of such dashes 0.2 mm from each other; a line of 0.03 mm dashes
// 0.01 apart; two specks 0.008 mm apart, and the same two touching; clouds
// of specks (0.002 to 0.045 mm) in squares of 0.5 to 2 mm. Holes of chords
// missing each other by 0.001 mm are bridged into their holes and every
// hole so closed is named.
TEST(KucukCizgiTest, NoktalarVeKesiklerSessizKonturOlmaz) {
    auto yay_parcalari = [](double cx, double cy, double r, double adim, double boy) {
        Oge_listesi l;
        const int n = static_cast<int>(std::lround(2 * std::numbers::pi * r / adim));
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n, b = a + 2 * std::asin(boy / (2 * r));
            l.push_back(cizgi(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b)));
        }
        return l;
    };
    // a ring of radius r of dashes `boy` long, each tilted from the rim by
    // half of `donus` the other way than the last, `aralik` apart at each turn
    auto zikzak = [](double cx, double cy, double r, double boy, double aralik, double donus) {
        const double s = boy * std::cos(donus / 2), h = boy * std::sin(donus / 2) / 2;
        const int n = 2 * static_cast<int>(std::lround(std::numbers::pi * r / s));
        Nokta_listesi p;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n, ri = r + (i % 2 ? h : -h);
            p.push_back({cx + ri * std::cos(a), cy + ri * std::sin(a)});
        }
        Oge_listesi l;
        for (int i = 0; i < n; ++i) {
            const Nokta a = p[i], b = p[(i + 1) % n];
            const double t = aralik / std::hypot(b.x - a.x, b.y - a.y);
            l.push_back(cizgi(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, b.x, b.y));
        }
        return l;
    };
    auto sira = [](double x0, double y, int n, double adim, double boy) {
        Oge_listesi l;
        for (int i = 0; i < n; ++i) l.push_back(cizgi(x0 + adim * i, y, x0 + adim * i + boy, y));
        return l;
    };
    // the two specks of 0.024 and 0.034 mm, the second's start 0.008 from the
    // first's end or on it, turned by `donus` there
    auto iki_benek = [](double aralik, double donus) {
        const Nokta a{20.0205, 20.0602}, b{20.0249, 20.0842};
        const double u = std::atan2(b.y - a.y, b.x - a.x), v = u + donus;
        const Nokta c{b.x + aralik * std::cos(u), b.y + aralik * std::sin(u)};
        return Oge_listesi{cizgi(a.x, a.y, b.x, b.y),
                           cizgi(c.x, c.y, c.x + 0.034 * std::cos(v), c.y + 0.034 * std::sin(v))};
    };
    auto bulut = [](int n, double kenar, unsigned tohum) {
        std::mt19937 r(tohum);
        std::uniform_real_distribution<double> u(0, 1);
        Oge_listesi l;
        for (int i = 0; i < n; ++i) {
            const double x = 10 + kenar * u(r), y = 10 + kenar * u(r), boy = 0.002 + 0.043 * u(r),
                         a = 2 * std::numbers::pi * u(r);
            l.push_back(cizgi(x, y, x + boy * std::cos(a), y + boy * std::sin(a)));
        }
        return l;
    };
    const std::pair<std::string, Oge_listesi> tozlar[] = {
        {"dots of 0.001 every 0.01", yay_parcalari(15, 15, 1, 0.01, 0.001)},
        {"dots of 0.003 every 0.011", yay_parcalari(15, 15, 1, 0.011, 0.003)},
        {"a Ø10 circle of 0.02 dashes 0.005 apart", yay_parcalari(15, 15, 5, 0.025, 0.02)},
        {"two rows of 0.02 dashes 0.005 apart", birlestir({sira(10, 10, 400, 0.025, 0.02), sira(10, 10.2, 400, 0.025, 0.02)})},
        {"a line of 0.03 dashes 0.01 apart", sira(10, 20, 30, 0.04, 0.03)},
        // within a converter's miss, but more than a third of a dot
        {"a Ø1 circle of 0.005 dots 0.002 apart", yay_parcalari(15, 15, 0.5, 0.007, 0.005)},
        {"a Ø2 circle of 0.003 dots 0.0012 apart", yay_parcalari(15, 15, 1, 0.0042, 0.003)},
        // a fifth of a dash or less apart, but turning by more than 60 degrees
        {"a Ø1 zigzag of 0.03 dashes 0.005 apart, turning 90 degrees", zikzak(15, 15, 0.5, 0.03, 0.005, std::numbers::pi / 2)},
        {"a Ø2 zigzag of 0.045 dashes 0.003 apart, turning 115 degrees", zikzak(15, 15, 1, 0.045, 0.003, 2.0)},
        {"two specks 0.008 apart", iki_benek(0.008, 0.9)},
        {"two specks touching, turned 30 degrees", iki_benek(0, std::numbers::pi / 6)},
        {"two specks touching in a row", iki_benek(0, 0)},
        {"300 specks in 0.5 mm", bulut(300, 0.5, 1)},
        {"1000 specks in 1 mm", bulut(1000, 1, 2)},
        {"2000 specks in 1 mm", bulut(2000, 1, 3)},
        {"5000 specks in 2 mm", bulut(5000, 2, 4)},
        {"20000 specks in 3 mm", bulut(20000, 3, 5)},
    };
    for (const auto& [ad, toz] : tozlar) {
        SCOPED_TRACE(ad);
        Analiz an = analiz_et(cizim(birlestir({{dikdortgen(0, 0, 30, 30)}, toz})));
        EXPECT_EQ(delik_sayisi(an), 0);
        EXPECT_EQ(turler(an), std::vector<std::string>{"uyari Küçük çizgi"});
        EXPECT_EQ(mesaji(an, "Küçük çizgi"),
                  std::to_string(toz.size()) + " adet görünmeyecek kadar küçük çizgi silindi (< 0.05 mm)");
    }
    // (Ø0.5 in 196 chords of 0.008 mm with a threshold of 0.01, so gaps of
    // at most 0.005: each piece's ends within the duplicate tolerance of the
    // next one's, a neighbour, not a copy)
    for (const auto& [r, n, esik] : {std::tuple{0.5, 72, 0.05}, {0.25, 196, 0.01}}) {
        SCOPED_TRACE("chords missing each other by 0.001 mm, " + std::to_string(n) + " to a hole");
        Oge_listesi l = {dikdortgen(0, 0, 40, 40)};
        for (const auto& [cx, cy] : {std::pair{15.0, 15.0}, {25.0, 15.0}, {15.0, 25.0}, {25.0, 25.0}})
            for (const OgeRef& o : kirisler(daire_n(cx, cy, r, n), true)) {
                const Nokta a = o->pts[0], b = o->pts[1];
                const double t = 0.001 / std::hypot(b.x - a.x, b.y - a.y);
                l.push_back(cizgi(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, b.x, b.y));
            }
        Analiz an = analiz_et(cizim(l), Json({{"kucuk_esik", esik}}));
        EXPECT_EQ(delik_sayisi(an), 4);
        EXPECT_EQ(turler(an), std::vector<std::string>(4, "uyari Açıklık kapatıldı"));
        EXPECT_EQ(mesaji(an, "Açıklık kapatıldı"), "0.001 mm açıklık birleştirildi");
    }
}

// The tiny pieces' rules at their edges: a copy of a
// speck goes as tiny with it, not as "Çift çizgi" (drawn again on itself or
// 3 µm off); an open run of tiny chords missing each other by a micron is
// kept as the line it draws, from the end of a line into nothing (the line
// open, "hata") as between the ends of two lines; chords nearly half their
// length apart are dashes, whatever the duplicate tolerance.
TEST(KucukCizgiTest, KopyaBenekBoslukVeUcKurallari) {
    for (const double kayma : {0.0, 0.003}) {
        SCOPED_TRACE(kayma);
        Oge_listesi l = kenarlar(0, 0, 10, 10);
        l.push_back(cizgi(5, 5, 5.03, 5));
        l.push_back(cizgi(5 + kayma, 5, 5.03 + kayma, 5));
        Analiz an = analiz_et(cizim(l));
        EXPECT_EQ(bul(an, "Çift çizgi"), nullptr);
        EXPECT_EQ(mesaji(an, "Küçük çizgi"), "2 adet görünmeyecek kadar küçük çizgi silindi (< 0.05 mm)");
    }
    // 30 chords 0.03 mm long, 0.001 mm apart, from x0 on
    auto kesikler = [](double x0) {
        Oge_listesi l;
        for (int i = 0; i < 30; ++i) l.push_back(cizgi(x0 + 0.031 * i, 20, x0 + 0.031 * i + 0.03, 20));
        return l;
    };
    {
        SCOPED_TRACE("from a line's end into nothing");
        Oge_listesi l = birlestir({{dikdortgen(0, 0, 40, 40), cizgi(10, 20, 15, 20)}, kesikler(15.001)});
        Analiz an = analiz_et(cizim(l));
        EXPECT_EQ(bul(an, "Küçük çizgi"), nullptr);
        EXPECT_EQ(mesaji(an, "Açıklık kapatıldı"), "0.001 mm açıklık birleştirildi");
        EXPECT_EQ(an.seviye(), "hata");
        EXPECT_NE(mesaji(an, "Açık çizgi (iç)").find("uçlar arası 5.93 mm"), std::string::npos);
    }
    {
        SCOPED_TRACE("between two lines' ends");
        const double son = 15.001 + 0.031 * 29 + 0.03 + 0.001;
        Oge_listesi l = birlestir({{dikdortgen(0, 0, 40, 40), cizgi(10, 20, 15, 20), cizgi(son, 20, son + 5, 20)},
                                   kesikler(15.001)});
        Analiz an = analiz_et(cizim(l));
        EXPECT_EQ(bul(an, "Küçük çizgi"), nullptr);
        EXPECT_EQ(mesaji(an, "Açıklık kapatıldı"), "0.001 mm açıklık birleştirildi");
    }
    // Ø2 holes of 90 chords (0.07 mm), each shortened at its start by g:
    // pieces of 0.05 - g, tiny, dashes g apart. A duplicate tolerance of 0.05
    // bridges none of them.
    auto bosluklu_delikler = [](double g) {
        Oge_listesi l = {dikdortgen(0, 0, 40, 40)};
        for (const auto& [cx, cy] : {std::pair{15.0, 15.0}, {25.0, 25.0}})
            for (const OgeRef& o : kirisler(daire_n(cx, cy, 1, 90), true)) {
                const Nokta a = o->pts[0], b = o->pts[1];
                const double t = g / std::hypot(b.x - a.x, b.y - a.y);
                l.push_back(cizgi(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, b.x, b.y));
            }
        return l;
    };
    const Json ayar{{"cift_tol", 0.05}};
    for (const double g : {0.022, 0.028}) {
        SCOPED_TRACE(g);
        Analiz an = analiz_et(cizim(bosluklu_delikler(g)), ayar);
        EXPECT_EQ(delik_sayisi(an), 0);
        EXPECT_EQ(mesaji(an, "Küçük çizgi"), "180 adet görünmeyecek kadar küçük çizgi silindi (< 0.05 mm)");
        EXPECT_EQ(bul(an, "Açıklık kapatıldı"), nullptr);
    }
}

// Chords of a round hole `d` in `n`, from angle `a0`, the ring begun at its
// chord `ilk`, about (cx, cy).
Oge_listesi halka(double cx, double cy, double d, int n, double a0 = 0, int ilk = 0) {
    Nokta_listesi p;
    for (int i = 0; i < n; ++i) {
        const double a = a0 + 2 * std::numbers::pi * ((i + ilk) % n) / n;
        p.push_back({cx + d / 2 * std::cos(a), cy + d / 2 * std::sin(a)});
    }
    return kirisler(p, true);
}

// Each chord's start moved on along it by what `bosluk` gives for it.
Oge_listesi aralikli(const Oge_listesi& l, const std::function<double(std::size_t)>& bosluk) {
    Oge_listesi k;
    for (std::size_t i = 0; i < l.size(); ++i) {
        const Nokta a = l[i]->pts[0], b = l[i]->pts[1];
        const double t = bosluk(i) / std::hypot(b.x - a.x, b.y - a.y);
        k.push_back(cizgi(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, b.x, b.y));
    }
    return k;
}

// What is removed as tiny lines is itself too small to see: chords that
// together draw a hole, an arc or a line, however they miss each other, stay
// and are chained like any other line: the hole reads, or the drawing reads
// "hata" where the line stays open, never a plate without its hole under
// "uyari". Holes of chords 0.001 mm apart with one joint wider (0.011 to
// 0.06 mm; Ø1 to Ø10, two start angles), with joints of 0.0005 to 0.012 mm at
// random, with a speck by the rim, with a gap at every joint and one chord of
// 0.002 mm; a hole drawn 17, 20 and 40 times over; chords shorter than the
// gap bridged (0.01 mm), so that the next chord's far end lies within it
// too: a Ø1 hole of 0.009 mm chords 0.0001 apart, a Ø5 hole of 0.005 mm
// chords 0.001 apart, an ellipse and a 20 mm wave (open: "hata") flattened
// at 0.005 mm steps whose joints miss by 0.0002 mm.
TEST(KucukCizgiTest, KirisHalkasiTozGibiSilinmez) {
    struct Durum {
        std::string ad;
        Oge_listesi ogeler;
        int delik;
        bool kesin;  // every hole, under "uyari"; else every hole or "hata"
    };
    std::vector<Durum> durumlar;
    auto plaka = [](double d, const std::function<Oge_listesi(double, double)>& delik) {
        const double a = std::max(4 * d, 10.0);
        Oge_listesi l = {dikdortgen(0, 0, 3 * a, 2 * a)};
        for (const double cx : {a, 2 * a})
            for (const OgeRef& o : delik(cx, a)) l.push_back(o);
        return l;
    };
    for (const auto& [d, n] : {std::pair{1.0, 72}, {2.0, 143}, {5.0, 360}, {10.0, 713}})
        for (const double genis : {0.011, 0.02, 0.04, 0.06})
            for (const double a0 : {0.0, 0.3}) {
                auto delik = [&](double cx, double cy) {
                    return aralikli(halka(cx, cy, d, n, a0), [&](std::size_t i) { return i == 7 ? genis : 0.001; });
                };
                durumlar.push_back({"Ø" + std::to_string(d) + " of " + std::to_string(n) + ", one joint of " +
                                        std::to_string(genis) + ", from " + std::to_string(a0),
                                    plaka(d, delik), 2, true});
            }
    std::mt19937 r(157);
    for (const auto& [d, n] : {std::pair{1.0, 72}, {2.0, 143}, {5.0, 360}})
        for (int k = 0; k < 3; ++k) {
            auto delik = [&](double cx, double cy) {
                return aralikli(halka(cx, cy, d, n, 0.1 * k),
                                [&](std::size_t) { return std::uniform_real_distribution<double>(0.0005, 0.012)(r); });
            };
            durumlar.push_back({"Ø" + std::to_string(d) + ", joints of 0.0005 to 0.012 at random, " + std::to_string(k),
                                plaka(d, delik), 2, false});
        }
    for (const double d : {1.0, 5.0}) {
        auto delik = [&](double cx, double cy) {
            Oge_listesi l = aralikli(halka(cx, cy, d, static_cast<int>(d * 72)), [](std::size_t) { return 0.001; });
            l.push_back(cizgi(cx + d / 2 + 0.004, cy, cx + d / 2 + 0.007, cy + 0.002));
            return l;
        };
        durumlar.push_back({"Ø" + std::to_string(d) + " over gaps, a speck by the rim", plaka(d, delik), 2, true});
    }
    {
        // a gap at every joint, one chord a remainder of 0.002 mm
        Oge_listesi l = aralikli(halka(20, 20, 1, 72), [](std::size_t) { return 0.001; });
        const Nokta a = l.back()->pts[0], b = l.back()->pts[1];
        const double t = (std::hypot(b.x - a.x, b.y - a.y) - 0.003) / std::hypot(b.x - a.x, b.y - a.y);
        const Nokta m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        l.back() = cizgi(a.x, a.y, m.x, m.y);
        const Nokta m2{m.x + (b.x - a.x) * 0.001 / std::hypot(b.x - a.x, b.y - a.y),
                       m.y + (b.y - a.y) * 0.001 / std::hypot(b.x - a.x, b.y - a.y)};
        l.push_back(cizgi(m2.x, m2.y, b.x, b.y));
        durumlar.push_back({"Ø1 with a gap at every joint and a chord of 0.002", birlestir({{dikdortgen(0, 0, 40, 40)}, l}),
                            1, true});
    }
    for (const int kat : {17, 20, 40}) {
        Oge_listesi l = {dikdortgen(0, 0, 6, 6)};
        const Oge_listesi h = halka(3, 3, 1, 72);
        for (int k = 0; k < kat; ++k) l.insert(l.end(), h.begin(), h.end());
        durumlar.push_back({"Ø1 drawn " + std::to_string(kat) + " times over", l, 1, true});
    }
    // a line's points `p` as chords, each begun `g` on from the last one's end
    auto kacan = [](const Nokta_listesi& p, bool kapali, double g) {
        return aralikli(kirisler(p, kapali), [g](std::size_t) { return g; });
    };
    for (const auto& [d, adim, g] : {std::tuple{1.0, 0.009, 0.0001}, {5.0, 0.005, 0.001}}) {
        const int n = static_cast<int>(std::lround(std::numbers::pi * d / adim));
        auto delik = [&](double cx, double cy) { return aralikli(halka(cx, cy, d, n), [&](std::size_t) { return g; }); };
        durumlar.push_back({"Ø" + std::to_string(d) + " of chords of " + std::to_string(adim) + ", " +
                                std::to_string(g) + " apart",
                            plaka(d, delik), 2, true});
    }
    // a ring of chords 0.0001 apart drawn again backwards at fewer decimals:
    // the copy's ends beside the joints part the ring into short runs, which
    // stay with the runs they go on from; at 3 decimals the copy's joints
    // are rounded shut or open where the ring's are not, and neither parts
    // the other's line (no sliver holes, no hole lost); nor do chords
    // shorter than the gap bridged, each on its own in both copies; the
    // copy's line of chords of 0.005 and 0.0125 mm is a copy as one line
    // (else it stays to be chained beside the ring, and the hole is lost or
    // the drawing refused)
    for (const auto& [d, n, a0, basamak] :
         {std::tuple{0.5, 36, 0.3170939960567728, 4}, {1.0, 242, 0.0, 3}, {1.0, 349, 0.0, 4}, {0.5, 126, 0.0, 3},
          {0.3, 188, 0.3170939960567728, 3}}) {
        Oge_listesi l = aralikli(halka(3, 3, d, n, a0), [](std::size_t) { return 0.0001; });
        const double k = std::pow(10.0, basamak);
        auto y = [k](double v) { return std::round(v * k) / k; };
        for (std::size_t i = 0, m = l.size(); i < m; ++i) {
            const Nokta a = l[i]->pts[0], b = l[i]->pts[1];
            l.push_back(cizgi(y(b.x), y(b.y), y(a.x), y(a.y)));
        }
        durumlar.push_back({"Ø" + std::to_string(d) + " of " + std::to_string(n) +
                                " chords 0.0001 apart, again backwards at " + std::to_string(basamak) + " decimals",
                            birlestir({{dikdortgen(0, 0, 6, 6)}, l}), 1, true});
    }
    {
        // 3 x 1.5 mm half axes, at 0.005 mm along the rim
        Nokta_listesi elips;
        for (double t = 0; t < 2 * std::numbers::pi; t += 0.005 / std::hypot(3 * std::sin(t), 1.5 * std::cos(t)))
            elips.push_back({10 + 3 * std::cos(t), 10 + 1.5 * std::sin(t)});
        durumlar.push_back({"an ellipse at 0.005 steps", birlestir({{dikdortgen(0, 0, 20, 20)}, kacan(elips, true, 0.0002)}),
                            1, true});
        Nokta_listesi dalga;
        for (int i = 0; i <= 4000; ++i) dalga.push_back({5 + 0.005 * i, 10 + 0.5 * std::sin(0.005 * i)});
        durumlar.push_back({"a 20 mm wave at 0.005 steps", birlestir({{dikdortgen(0, 0, 30, 20)}, kacan(dalga, false, 0.0002)}),
                            0, false});
    }
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Analiz an = analiz_et(cizim(d.ogeler));
        const auto p = an.parcalar();
        const bool butun = p->size() == 1 && static_cast<int>((*p)[0]->delikler.size()) == d.delik;
        if (d.kesin) {
            EXPECT_TRUE(butun);
            EXPECT_EQ(an.seviye(), "uyari");
        } else {
            EXPECT_TRUE(butun || an.seviye() == "hata");
        }
        if (d.delik == 0) {
            EXPECT_EQ(an.seviye(), "hata");
            EXPECT_EQ(bul(an, "Küçük çizgi"), nullptr);
        }
    }
}

// Chords whose ends miss each other at every joint in any direction, as a
// converter writes them that works out each LINE's two ends on its own (and
// rounds them at 4 to 6 decimals) or begins each chord a fraction of a
// micron beside the last one's end: each joint's ends are each other's
// nearest at a converter's miss, and the next joint's ends a chord away
// part nothing. Holes (Ø0.6, Ø1, Ø3) and outlines (a 20 x 15 plate with R0.3,
// R1 and R2 corners and a 4 x 3 hole) of chords of 0.01 to 0.02 mm, their
// joints missing across the chord (0.03 to 1 µm, either side), in a random
// direction (0.3 to 1 µm) and with each end rounded on its own at 4, 5 and
// 6 decimals; as drawn, shuffled with chords turned at random, and with a
// copy at 3 and 4 decimals interleaved LINE by LINE. Each reads as the
// drawing with exact joints does: one part, its hole, its area.
TEST(KucukCizgiTest, HerYondeKacanKirislerCizgisiniKorur) {
    std::mt19937 r(166);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
    auto yuvarla = [](double v, int basamak) {
        const double k = std::pow(10.0, basamak);
        return std::round(v * k) / k;
    };
    // a ring of chords of about `boy`, and a plate's outline whose corners of
    // radius `rk` are chords of about `boy`, its sides one line each
    auto halka_n = [](double cx, double cy, double d, double boy) {
        return daire_n(cx, cy, d / 2, static_cast<int>(std::lround(std::numbers::pi * d / boy)));
    };
    auto koseli = [](double rk, double boy) {
        Nokta_listesi p;
        const int n = std::max(2, static_cast<int>(std::lround(std::numbers::pi / 2 * rk / boy)));
        const std::pair<Nokta, double> m[] = {{{30.1234 - rk, 5.5678 + rk}, -std::numbers::pi / 2},
                                              {{30.1234 - rk, 20.5678 - rk}, 0},
                                              {{10.1234 + rk, 20.5678 - rk}, std::numbers::pi / 2},
                                              {{10.1234 + rk, 5.5678 + rk}, std::numbers::pi}};
        for (const auto& [c, a0] : m)
            for (int i = 0; i <= n; ++i) {
                const double a = a0 + std::numbers::pi / 2 * i / n;
                p.push_back({c.x + rk * std::cos(a), c.y + rk * std::sin(a)});
            }
        return p;
    };
    // the chords with their joints missing as `nasil` says: "across", "random",
    // or the number of decimals each end is rounded to on its own
    auto kacir = [&](const Oge_listesi& l, const std::string& nasil) {
        Oge_listesi k;
        for (const OgeRef& o : l) {
            Nokta a = o->pts[0], b = o->pts[1];
            if (nasil == "across") {
                const double boy = std::hypot(b.x - a.x, b.y - a.y), s = u(0.00003, 0.001) * (r() % 2 ? 1 : -1);
                a = {a.x - (b.y - a.y) / boy * s, a.y + (b.x - a.x) / boy * s};
            } else if (nasil == "random") {
                const double t = u(0, 2 * std::numbers::pi), s = u(0.0003, 0.001);
                a = {a.x + s * std::cos(t), a.y + s * std::sin(t)};
            } else {
                // worked out on its own: up to one and a half units of the last digit off
                const int basamak = std::stoi(nasil);
                const double e = 1.5 * std::pow(10.0, -basamak);
                a = {yuvarla(a.x + u(-e, e), basamak), yuvarla(a.y + u(-e, e), basamak)};
                b = {yuvarla(b.x + u(-e, e), basamak), yuvarla(b.y + u(-e, e), basamak)};
            }
            k.push_back(cizgi(a.x, a.y, b.x, b.y));
        }
        return k;
    };
    struct Sekil {
        std::string ad;
        Oge_listesi sabit;
        Nokta_listesi kirisli;
    };
    std::vector<Sekil> sekiller;
    for (const double boy : {0.01, 0.012, 0.015, 0.02}) {
        for (const double d : {0.6, 1.0, 3.0})
            sekiller.push_back({"Ø" + std::to_string(d) + " of " + std::to_string(boy) + " chords",
                                {dikdortgen(0, 0, 5, 5)}, halka_n(2.5 + 0.123, 2.5 + 0.456, d, boy)});
        for (const double rk : {0.3, 1.0, 2.0})
            sekiller.push_back({"R" + std::to_string(rk) + " corners of " + std::to_string(boy) + " chords",
                                kenarlar(18, 12, 22, 15), koseli(rk, boy)});
    }
    for (const Sekil& s : sekiller) {
        const Oge_listesi kesin = kirisler(s.kirisli, true);
        Analiz tam = analiz_et(cizim(birlestir({s.sabit, kesin})));
        const auto t = tam.parcalar();
        ASSERT_EQ(t->size(), 1u) << s.ad;
        ASSERT_EQ((*t)[0]->delikler.size(), 1u) << s.ad;
        for (const std::string nasil : {"across", "random", "4", "5", "6"})
            for (const int sira : {0, 1, 3, 4}) {
                if (sira >= 3 && std::isdigit(static_cast<unsigned char>(nasil[0]))) continue;
                SCOPED_TRACE(s.ad + ", missing " + nasil +
                             (sira == 1 ? ", shuffled" : sira == 0 ? "" : ", a copy at " + std::to_string(sira) + " decimals interleaved"));
                const Oge_listesi k = kacir(kesin, nasil);
                Oge_listesi l;
                if (sira == 0) {
                    l = k;
                } else if (sira == 1) {
                    l = k;
                    std::shuffle(l.begin(), l.end(), r);
                    for (OgeRef& o : l)
                        if (r() % 2) o = cizgi(o->pts[1].x, o->pts[1].y, o->pts[0].x, o->pts[0].y);
                } else {
                    for (const OgeRef& o : k) {
                        l.push_back(o);
                        l.push_back(cizgi(yuvarla(o->pts[0].x, sira), yuvarla(o->pts[0].y, sira), yuvarla(o->pts[1].x, sira),
                                          yuvarla(o->pts[1].y, sira)));
                    }
                }
                Analiz an = analiz_et(cizim(birlestir({s.sabit, l})));
                const auto p = an.parcalar();
                ASSERT_EQ(p->size(), 1u);
                EXPECT_EQ((*p)[0]->delikler.size(), 1u);
                // each line moved by a micron at most
                EXPECT_NEAR((*p)[0]->alan, (*t)[0]->alan, 1e-3 * (*t)[0]->kesim_uzunlugu_mm);
                EXPECT_NE(an.seviye(), "hata");
                // (bits of a copy at 3 decimals may go as tiny)
                if (sira < 3)
                    EXPECT_EQ(bul(an, "Küçük çizgi"), nullptr);
                else
                    EXPECT_NE(bul(an, "Çift çizgi"), nullptr);
            }
    }
}

// A ring of tiny chords each of whose LINEs was worked out on its own (each
// joint missing by a unit or two of the last decimal), with copies of it
// written to fewer decimals, after it, before it or mixed in: the copies'
// rounding shuts joints the ring leaves open and opens others, and their
// chords touch the ring's vertices here and there. The ring stays one
// hole and the copies go as copies, whole: no copy chord stays beside the
// ring's line, no chord of the ring is kept inside or over a copy's.
TEST(KucukCizgiTest, AzBasamakliKopyasiHalkayiBolmez) {
    std::mt19937 r(170);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
    auto yuvarla = [](double v, int basamak) {
        const double k = std::pow(10.0, basamak);
        return std::round(v * k) / k;
    };
    struct Satir {
        double d, boy;
        int basamak, kopya_basamak, kopya;
        const char* sira;  // "after", "before" or "mixed"
    };
    const Satir satirlar[] = {
        {0.3, 0.01, 6, 3, 1, "after"},  {0.6, 0.015, 6, 4, 2, "before"}, {1.0, 0.02, 6, 4, 1, "after"},
        {1.0, 0.01, 6, 3, 3, "before"}, {0.6, 0.045, 6, 5, 1, "after"},  {2.0, 0.03, 5, 4, 1, "before"},
        {1.5, 0.008, 6, 4, 1, "mixed"}, {3.0, 0.025, 5, 3, 2, "mixed"},
    };
    for (const Satir& s : satirlar)
        for (int tur = 0; tur < 3; ++tur) {
            SCOPED_TRACE("Ø" + std::to_string(s.d) + " of " + std::to_string(s.boy) + " chords at " +
                         std::to_string(s.basamak) + " decimals, " + std::to_string(s.kopya) + " copies at " +
                         std::to_string(s.kopya_basamak) + " " + s.sira + ", ring " + std::to_string(tur));
            const int n = static_cast<int>(std::lround(std::numbers::pi * s.d / s.boy));
            const double cx = 3 + u(-1, 1), cy = 3 + u(-1, 1), a0 = u(0, 7), e = std::pow(10.0, -s.basamak);
            Nokta_listesi p;
            for (int i = 0; i < n; ++i)
                p.push_back({cx + s.d / 2 * std::cos(a0 + 2 * std::numbers::pi * i / n),
                             cy + s.d / 2 * std::sin(a0 + 2 * std::numbers::pi * i / n)});
            Oge_listesi halka, l;
            for (const OgeRef& o : kirisler(p, true)) {
                auto v = [&](double x) { return yuvarla(x + u(-e, e), s.basamak); };
                halka.push_back(cizgi(v(o->pts[0].x), v(o->pts[0].y), v(o->pts[1].x), v(o->pts[1].y)));
            }
            Oge_listesi kopya;
            for (const OgeRef& o : halka)
                kopya.push_back(cizgi(yuvarla(o->pts[0].x, s.kopya_basamak), yuvarla(o->pts[0].y, s.kopya_basamak),
                                      yuvarla(o->pts[1].x, s.kopya_basamak), yuvarla(o->pts[1].y, s.kopya_basamak)));
            if (std::string(s.sira) != "before") l = halka;
            for (int k = 0; k < s.kopya; ++k) l.insert(l.end(), kopya.begin(), kopya.end());
            if (std::string(s.sira) == "before") l.insert(l.end(), halka.begin(), halka.end());
            if (std::string(s.sira) == "mixed") std::shuffle(l.begin(), l.end(), r);
            Analiz an = analiz_et(cizim(birlestir({{dikdortgen(0, 0, 6, 6)}, l})));
            const auto parcalar = an.parcalar();
            ASSERT_EQ(parcalar->size(), 1u);
            EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
            EXPECT_NEAR((*parcalar)[0]->alan, 36 - std::numbers::pi * s.d * s.d / 4, 0.01 * s.d);
            EXPECT_NE(an.seviye(), "hata");
            EXPECT_NE(bul(an, "Çift çizgi"), nullptr);
        }
}

// A Ø0.2 ring of 14 chords whose LINEs were worked out on their own and
// written at 6 decimals, mixed with three copies at 5 decimals, one chord of
// the ring written as the copies write it (the two lines run on one chord
// there and part again at its ends): the ring stays one hole, the copies go
// as copies and nothing is left over inside the hole.
TEST(KucukCizgiTest, KopyasiylaBirKirisiOrtakHalkaBolunmez) {
    std::istringstream satirlar(R"(
        3.453661 3.608822 3.420102 3.57959  3.54817 3.43256 3.50525 3.42078
        3.49658 3.6206 3.54036 3.61259  3.57632 3.58637 3.59735 3.54715
        3.4201 3.57959 3.45366 3.60882  3.42551 3.45501 3.40448 3.49423
        3.505253 3.420785 3.548172 3.432561  3.57632 3.58637 3.59735 3.54715
        3.40448 3.49423 3.40255 3.53869  3.59735 3.54715 3.59928 3.50269
        3.50525 3.42078 3.46148 3.4288  3.54817 3.43256 3.50525 3.42078
        3.40448 3.49423 3.40255 3.53869  3.420101 3.57959 3.40255 3.538693
        3.45366 3.60882 3.49658 3.6206  3.40448 3.49423 3.42551 3.45501
        3.46148 3.4288 3.42551 3.45501  3.40448 3.49423 3.40255 3.53869
        3.40255 3.53869 3.4201 3.57959  3.40255 3.53869 3.4201 3.57959
        3.58173 3.46179 3.54817 3.43256  3.54817 3.43256 3.50525 3.42078
        3.402549 3.538694 3.40448 3.49423  3.425509 3.45501 3.461475 3.428796
        3.49658 3.6206 3.54036 3.61259  3.46148 3.4288 3.42551 3.45501
        3.50525 3.42078 3.46148 3.4288  3.58173 3.46179 3.54817 3.43256
        3.461475 3.428797 3.505253 3.420784  3.45366 3.60882 3.49658 3.6206
        3.59928 3.50269 3.58173 3.46179  3.496579 3.620597 3.45366 3.608822
        3.54035 3.61259 3.57632 3.58637  3.59735 3.54715 3.59928 3.50269
        3.45366 3.60882 3.49658 3.6206  3.49658 3.6206 3.54036 3.61259
        3.54035 3.61259 3.57632 3.58637  3.4201 3.57959 3.45366 3.60882
        3.4201 3.57959 3.45366 3.60882  3.59735 3.54715 3.59928 3.50269
        3.59928 3.50269 3.58173 3.46179  3.540356 3.612585 3.496579 3.620597
        3.58173 3.46179 3.54817 3.43256  3.54035 3.61259 3.57632 3.58637
        3.57632 3.58637 3.59735 3.54715  3.46148 3.4288 3.42551 3.45501
        3.57632 3.586373 3.540355 3.612585  3.50525 3.42078 3.46148 3.4288
        3.42551 3.45501 3.40448 3.49423  3.581729 3.461791 3.599282 3.502688
        3.597351 3.54715 3.57632 3.586372  3.599281 3.502688 3.597351 3.547151
        3.548171 3.432561 3.581729 3.461791  3.40255 3.53869 3.4201 3.57959
        3.59928 3.50269 3.58173 3.46179  3.42551 3.45501 3.40448 3.49423)");
    Oge_listesi l{dikdortgen(0, 0, 6, 6)};
    for (double x0, y0, x1, y1; satirlar >> x0 >> y0 >> x1 >> y1;) l.push_back(cizgi(x0, y0, x1, y1));
    ASSERT_EQ(l.size(), 57u);
    Analiz an = analiz_et(cizim(l));
    const auto parcalar = an.parcalar();
    ASSERT_EQ(parcalar->size(), 1u);
    EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
    EXPECT_NEAR((*parcalar)[0]->alan, 35.9696, 1e-3);
    EXPECT_NE(an.seviye(), "hata");
    EXPECT_EQ(bul(an, "Delik içinde"), nullptr);
    EXPECT_NE(bul(an, "Çift çizgi"), nullptr);
}

// A ring of tiny chords open at one joint (0.005 to 0.02 mm), drawn again
// at 3 decimals after it, backwards, begun elsewhere or before it, or
// moved 3 or 8 µm: the copy's rounding lengthens its line of a thousand
// chords and more by more than the duplicate tolerance, yet it repeats the
// ring end to end; a copy moved 8 µm along chords of 10 stops repeating the
// ring's chords one by one where the rim turns, and the rest of its line is
// the copy all the same. It goes as a copy, and the ring reads as drawn
// once: its hole kept, the opening closed (and named where it is wider than
// the base tolerance; never the ring and its copy chained into one loop
// round twice, the hole lost or a bit of the copy left inside it), the copy
// named once (a chord of a moved copy left on its own goes as a tiny
// line). Circles Ø2, Ø5 and Ø10, a Ø10 ellipse and Ø2 and Ø5 three-lobed
// beans of chords of 0.01 and 0.013 mm; a Ø1 circle and a Ø2 bean of chords
// of 0.003 mm and a Ø3 circle of chords of 0.002 mm, whose moved copies'
// chords line up with the ring's a chord or three along here and there.
TEST(KucukCizgiTest, AcikHalkaVeKopyasiBirKezOkunur) {
    auto yuvarla = [](double v) { return std::round(v * 1000) / 1000; };
    struct Sekil {
        std::string ad;
        std::function<Nokta(double)> egri;  // about (0, 0), t from 0 to 2 pi
        double d, boy;
    };
    const double pi = std::numbers::pi;
    const Sekil sekiller[] = {
        {"a Ø10 circle", [](double t) { return Nokta{5 * std::cos(t), 5 * std::sin(t)}; }, 10, 0.013},
        {"a Ø2 circle", [](double t) { return Nokta{std::cos(t), std::sin(t)}; }, 2, 0.01},
        {"a Ø5 circle", [](double t) { return Nokta{2.5 * std::cos(t), 2.5 * std::sin(t)}; }, 5, 0.01},
        {"a Ø10 ellipse", [](double t) { return Nokta{5 * std::cos(t), 2.5 * std::sin(t)}; }, 10, 0.01},
        {"a Ø5 bean", [](double t) {
             const double r = 2.5 * (0.8 + 0.2 * std::cos(3 * t));
             return Nokta{r * std::cos(t), r * std::sin(t)};
         }, 5, 0.01},
        {"a Ø2 bean", [](double t) {
             const double r = 0.8 + 0.2 * std::cos(3 * t);
             return Nokta{r * std::cos(t), r * std::sin(t)};
         }, 2, 0.01},
        // chords of 0.003 mm: the copy's rounding a third of a chord, its
        // line longer by a hundredth; moved, its chords' ends one to three
        // chords along the ring's, matching none
        {"a Ø1 circle", [](double t) { return Nokta{0.5 * std::cos(t), 0.5 * std::sin(t)}; }, 1, 0.003},
        {"a Ø2 bean", [](double t) {
             const double r = 0.8 + 0.2 * std::cos(3 * t);
             return Nokta{r * std::cos(t), r * std::sin(t)};
         }, 2, 0.003},
        // chords of 0.002 mm: the copy's rounding half a chord, its line
        // longer by more than a fiftieth
        {"a Ø3 circle", [](double t) { return Nokta{1.5 * std::cos(t), 1.5 * std::sin(t)}; }, 3, 0.002},
    };
    int satir = 0;
    for (const Sekil& s : sekiller)
        for (const double acik : {0.005, 0.01, 0.02}) {
            // the rim at steps of `boy` along it, begun at 0.1 rad, ended
            // `acik` short of its start
            const double a = s.d + 4, t0 = 0.1;
            Nokta_listesi p;
            for (double t = t0, kalan = 0; t < t0 + 2 * pi;) {
                const Nokta q = s.egri(t), r = s.egri(t + 1e-6);
                const double hiz = std::hypot(r.x - q.x, r.y - q.y) / 1e-6;
                if (kalan <= 1e-9) {
                    p.push_back({a / 2 + 0.1234 + q.x, a / 2 + 0.0567 + q.y});
                    kalan = s.boy;
                }
                const double dt = std::min(kalan / hiz, 1e-3);
                t += dt;
                kalan -= dt * hiz;
            }
            while (p.size() > 2 && std::hypot(p.back().x - p.front().x, p.back().y - p.front().y) < acik) p.pop_back();
            const Oge_listesi halka = kirisler(p, false);
            const double alan = a * a - std::abs(alan_hesapla(p));
            std::vector<std::string> tek;
            {
                Oge_listesi l = {dikdortgen(0, 0, a, a)};
                l.insert(l.end(), halka.begin(), halka.end());
                Analiz an = analiz_et(cizim(l));
                tek = turler(an);
                const auto parcalar = an.parcalar();
                ASSERT_EQ(parcalar->size(), 1u) << s.ad;
                ASSERT_EQ((*parcalar)[0]->delikler.size(), 1u) << s.ad;
            }
            for (const std::string nasil : {"after", "backwards", "begun elsewhere", "before", "moved 3 µm", "moved 8 µm"}) {
                SCOPED_TRACE(s.ad + " of " + std::to_string(s.boy) + " chords open by " + std::to_string(acik) + ", a copy " +
                             (nasil.starts_with("moved") ? nasil : "at 3 decimals " + nasil));
                Oge_listesi kopya;
                const double kayma = nasil == "moved 3 µm" ? 0.003 : nasil == "moved 8 µm" ? 0.008 : 0.0,
                             yon = 0.4 + 1.3 * satir++;
                for (const OgeRef& o : halka)
                    kopya.push_back(kayma > 0 ? cizgi(o->pts[0].x + kayma * std::cos(yon), o->pts[0].y + kayma * std::sin(yon),
                                                      o->pts[1].x + kayma * std::cos(yon), o->pts[1].y + kayma * std::sin(yon))
                                              : cizgi(yuvarla(o->pts[0].x), yuvarla(o->pts[0].y), yuvarla(o->pts[1].x),
                                                      yuvarla(o->pts[1].y)));
                if (nasil == "backwards") {
                    std::reverse(kopya.begin(), kopya.end());
                    for (OgeRef& o : kopya) o = cizgi(o->pts[1].x, o->pts[1].y, o->pts[0].x, o->pts[0].y);
                } else if (nasil == "begun elsewhere") {
                    std::rotate(kopya.begin(), kopya.begin() + static_cast<long>(kopya.size() / 3), kopya.end());
                }
                Oge_listesi l = {dikdortgen(0, 0, a, a)};
                const Oge_listesi &ilk = nasil == "before" ? kopya : halka, &son = nasil == "before" ? halka : kopya;
                l.insert(l.end(), ilk.begin(), ilk.end());
                l.insert(l.end(), son.begin(), son.end());
                Analiz an = analiz_et(cizim(l));
                const auto parcalar = an.parcalar();
                ASSERT_EQ(parcalar->size(), 1u);
                EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
                EXPECT_NEAR((*parcalar)[0]->alan, alan, 1e-3 * pi * s.d);
                EXPECT_EQ(an.seviye(), "uyari");
                // the findings of the ring drawn once (its opening named
                // where it is wider than the base tolerance), and the copy
                std::vector<std::string> t = turler(an);
                const auto cift = std::remove(t.begin(), t.end(), "uyari Çift çizgi");
                EXPECT_EQ(t.end() - cift, 1);
                t.erase(cift, t.end());
                if (kayma > 0) t.erase(std::remove(t.begin(), t.end(), "uyari Küçük çizgi"), t.end());
                EXPECT_EQ(t, tek);
            }
        }
}

// A ring of fine chords open at one joint, written at 6 decimals, drawn
// over by a copy moved by a few chords or one: a Ø10 circle of chords of
// 0.002 mm and a copy moved 6 µm, whose corners fall on the ring's a few
// chords along where the rim runs along the move, so the two lines touch at
// two points and part into stretches between them, the copy's on one side
// bowing out beside the ring's by the move and longer by twice it, more
// than the duplicate tolerance, yet repeating it end to end; and a Ø0.3
// slot whose round ends are chords of 0.008 mm and whose sides are
// lines, and a copy moved 8 µm along its chords, which line up with the
// ring's a chord along, so that the copy's last chord at each side, left
// over, ends a micron from where the ring's round end meets its side (never
// joined over to it, the ring and its copy chained into a loop crossing
// itself). The ring reads as drawn once: its hole kept, never crossing
// itself, its opening closed as there, the copy named (once where it is
// one line of chords), nothing of it left inside the hole.
TEST(KucukCizgiTest, AcikHalkaKaymisKopyasiylaBirKezOkunur) {
    struct Satir {
        bool yuvarlak;  // a circle, or a slot as wide as half its length
        double d, boy, acik, kayma, cx, cy;
        std::size_t acik_yer, bas;  // the chord the opening begins at; the chord the ring is begun at after it
        double yon;                 // of the move
    };
    const Satir satirlar[] = {
        {true, 10, 0.002, 0.005, 0.006, 7.173583015493044, 6.9510923792151225, 6963, 782, 2.701972076108714},
        {true, 10, 0.002, 0.012, 0.006, 6.858508801263159, 7.283452038275539, 6083, 12123, 3.136850137963744},
        {false, 0.3, 0.008, 0.01, 0.008, 2.225995704929283, 1.967041646172344, 42, 55, 0.17696584740590232},
        {false, 0.6, 0.008, 0.01, 0.008, 2.5343519474665746, 2.1675609874850457, 68, 115, 3.2292525811181445},
    };
    auto alti = [](double v) {  // written at 6 decimals
        char b[64];
        std::snprintf(b, sizeof b, "%.6f", v);
        return std::strtod(b, nullptr);
    };
    const double pi = std::numbers::pi;
    for (const Satir& r : satirlar) {
        SCOPED_TRACE(std::string(r.yuvarlak ? "a circle" : "a slot") + " of " + std::to_string(r.d) + " mm, chords of " +
                     std::to_string(r.boy) + " open by " + std::to_string(r.acik));
        const double a = r.d + 4;
        Nokta_listesi p;
        if (r.yuvarlak) {
            const auto n = static_cast<std::size_t>(std::round(pi * r.d / r.boy));
            for (std::size_t i = 0; i < n; ++i) {
                const double t = 2 * pi * static_cast<double>(i) / static_cast<double>(n);
                p.push_back({r.cx + r.d / 2 * std::cos(t), r.cy + r.d / 2 * std::sin(t)});
            }
        } else {
            const double y = r.d / 4;
            const auto n = static_cast<std::size_t>(std::round(pi * y / r.boy));
            for (const double yan : {1.0, -1.0})
                for (std::size_t i = 0; i <= n; ++i) {
                    const double t = -yan * pi / 2 + pi * static_cast<double>(i) / static_cast<double>(n);
                    p.push_back({r.cx + yan * y + y * std::cos(t), r.cy + y * std::sin(t)});
                }
        }
        std::vector<std::pair<Nokta, Nokta>> kiris;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const std::size_t k = (r.acik_yer + i) % p.size();
            kiris.push_back({p[k], p[(k + 1) % p.size()]});
        }
        auto boyu = [](const std::pair<Nokta, Nokta>& c) { return std::hypot(c.second.x - c.first.x, c.second.y - c.first.y); };
        double kalan = r.acik;
        while (boyu(kiris.front()) <= kalan + 0.3 * r.boy) {
            kalan -= boyu(kiris.front());
            kiris.erase(kiris.begin());
        }
        {
            auto& [u, v] = kiris.front();
            const double t = kalan / boyu(kiris.front());
            u = {u.x + (v.x - u.x) * t, u.y + (v.y - u.y) * t};
        }
        std::rotate(kiris.begin(), kiris.begin() + static_cast<long>(r.bas), kiris.end());
        p.clear();
        for (const auto& c : kiris) p.push_back(c.first);
        const double alan = a * a - std::abs(alan_hesapla(p));
        const double dx = r.kayma * std::cos(r.yon), dy = r.kayma * std::sin(r.yon);
        Oge_listesi halka, kopya;
        for (const auto& [u, v] : kiris) {
            halka.push_back(cizgi(alti(u.x), alti(u.y), alti(v.x), alti(v.y)));
            kopya.push_back(cizgi(alti(u.x + dx), alti(u.y + dy), alti(v.x + dx), alti(v.y + dy)));
        }
        Oge_listesi l = {dikdortgen(0, 0, a, a)};
        l.insert(l.end(), halka.begin(), halka.end());
        const std::vector<std::string> tek = turler(analiz_et(cizim(l)));
        l.insert(l.end(), kopya.begin(), kopya.end());
        Analiz an = analiz_et(cizim(l));
        const auto parcalar = an.parcalar();
        ASSERT_EQ(parcalar->size(), 1u);
        EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
        EXPECT_NEAR((*parcalar)[0]->alan, alan, 1e-3 * r.d);
        EXPECT_EQ(an.seviye(), "uyari");
        EXPECT_EQ(bul(an, "Delik içinde"), nullptr);
        std::vector<std::string> t = turler(an);
        const auto cift = std::remove(t.begin(), t.end(), "uyari Çift çizgi");
        if (r.yuvarlak)
            EXPECT_EQ(t.end() - cift, 1);
        else  // its sides' copies named each
            EXPECT_GE(t.end() - cift, 1);
        t.erase(cift, t.end());
        t.erase(std::remove(t.begin(), t.end(), "uyari Küçük çizgi"), t.end());
        EXPECT_EQ(t, tek);
    }
}

// A Ø0.3 ring of 40 chords whose LINEs were worked out on their own and
// written at 6 decimals (each joint missing by a unit or two of the last),
// drawn over by a copy at 5 decimals and one moved 1.8 µm, after it or
// before it: where the walks along the copies stop, the last chords of the
// moved copy are the copy all the same, never kept beside the ring and
// closed over a gap into a second hole on its rim. The ring reads as its
// one hole.
TEST(KucukCizgiTest, KopyalarinArtigiDelikOlmaz) {
    std::istringstream satirlar(R"(
        1.076402 1.129083 1.055268 1.139447  1.055266 1.139445 1.032773 1.146376  1.032773 1.146376 1.009472 1.149701
        1.00947 1.149702 0.985937 1.149339  0.985936 1.149337 0.962748 1.145301  0.962749 1.145303 0.940477 1.137684
        0.940479 1.137686 0.919671 1.126678  0.91967 1.126676 0.900843 1.112552  0.900843 1.11255 0.884457 1.095655
        0.884456 1.095656 0.870916 1.076402  0.870918 1.076401 0.860553 1.055268  0.860551 1.055267 0.853624 1.032773
        0.853624 1.032771 0.850299 1.009472  0.850297 1.009473 0.850661 0.985937  0.85066 0.985937 0.854699 0.962748
        0.854699 0.962746 0.862316 0.940477  0.862316 0.940478 0.873322 0.919671  0.87332 0.919672 0.887448 0.900843
        0.88745 0.900842 0.904345 0.884457  0.904344 0.884457 0.923598 0.870916  0.923598 0.870917 0.944732 0.860553
        0.944732 0.860554 0.967227 0.853624  0.967227 0.853626 0.990528 0.850299  0.990526 0.8503 1.014063 0.850661
        1.014064 0.850659 1.037252 0.854699  1.037251 0.8547 1.059523 0.862316  1.059521 0.862317 1.080329 0.873322
        1.080327 0.873321 1.099157 0.887448  1.099159 0.88745 1.115543 0.904345  1.115544 0.904343 1.129084 0.923598
        1.129086 0.923597 1.139447 0.944732  1.139445 0.944734 1.146376 0.967227  1.146378 0.967228 1.149701 0.990528
        1.149701 0.990529 1.149339 1.014063  1.149337 1.014065 1.145301 1.037252  1.145303 1.037251 1.137684 1.059523
        1.137686 1.059524 1.126678 1.080329  1.126678 1.080327 1.112552 1.099157  1.112553 1.099158 1.095655 1.115543
        1.095656 1.115545 1.076402 1.129084  1.0764 1.12908 1.05527 1.13945  1.05527 1.13944 1.03277 1.14638
        1.03277 1.14638 1.00947 1.1497  1.00947 1.1497 0.98594 1.14934  0.98594 1.14934 0.96275 1.1453
        0.96275 1.1453 0.94048 1.13768  0.94048 1.13769 0.91967 1.12668  0.91967 1.12668 0.90084 1.11255
        0.90084 1.11255 0.88446 1.09565  0.88446 1.09566 0.87092 1.0764  0.87092 1.0764 0.86055 1.05527
        0.86055 1.05527 0.85362 1.03277  0.85362 1.03277 0.8503 1.00947  0.8503 1.00947 0.85066 0.98594
        0.85066 0.98594 0.8547 0.96275  0.8547 0.96275 0.86232 0.94048  0.86232 0.94048 0.87332 0.91967
        0.87332 0.91967 0.88745 0.90084  0.88745 0.90084 0.90435 0.88446  0.90434 0.88446 0.9236 0.87092
        0.9236 0.87092 0.94473 0.86055  0.94473 0.86055 0.96723 0.85362  0.96723 0.85363 0.99053 0.8503
        0.99053 0.8503 1.01406 0.85066  1.01406 0.85066 1.03725 0.8547  1.03725 0.8547 1.05952 0.86232
        1.05952 0.86232 1.08033 0.87332  1.08033 0.87332 1.09916 0.88745  1.09916 0.88745 1.11554 0.90435
        1.11554 0.90434 1.12908 0.9236  1.12909 0.9236 1.13945 0.94473  1.13944 0.94473 1.14638 0.96723
        1.14638 0.96723 1.1497 0.99053  1.1497 0.99053 1.14934 1.01406  1.14934 1.01407 1.1453 1.03725
        1.1453 1.03725 1.13768 1.05952  1.13769 1.05952 1.12668 1.08033  1.12668 1.08033 1.11255 1.09916
        1.11255 1.09916 1.09565 1.11554  1.09566 1.11555 1.0764 1.12908)");
    Oge_listesi halka, kopya;
    for (double x0, y0, x1, y1; satirlar >> x0 >> y0 >> x1 >> y1;) (halka.size() < 40 ? halka : kopya).push_back(cizgi(x0, y0, x1, y1));
    ASSERT_EQ(kopya.size(), 40u);
    for (const OgeRef& o : halka) {
        auto y = [](double v) { return std::round(v * 1e6) / 1e6; };
        kopya.push_back(cizgi(y(o->pts[0].x - 0.00064), y(o->pts[0].y - 0.001692), y(o->pts[1].x - 0.00064), y(o->pts[1].y - 0.001692)));
    }
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once ? "the copies before the ring" : "the copies after the ring");
        Oge_listesi l = kenarlar(0, 0, 2, 2);
        for (const Oge_listesi* k : {once ? &kopya : &halka, once ? &halka : &kopya}) l.insert(l.end(), k->begin(), k->end());
        Analiz an = analiz_et(cizim(l));
        const auto parcalar = an.parcalar();
        ASSERT_EQ(parcalar->size(), 1u);
        EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
        EXPECT_NEAR((*parcalar)[0]->alan, 4 - 20 * 0.15 * 0.15 * std::sin(2 * std::numbers::pi / 40), 1e-3);
        EXPECT_EQ(an.seviye(), "uyari");
        EXPECT_NE(bul(an, "Çift çizgi"), nullptr);
    }
}

// A ring of tiny chords whose LINEs were worked out on their own (written
// at 6 decimals, each end a unit off at random), and three copies of it of
// mixed kinds (at 5, 4 or 3 decimals, or moved 1 to 4 µm), the four drawn in
// one after another or all shuffled, on a 6 x 6 plate; from `tohum`. The
// ring's points are returned in `halka`.
Oge_listesi karisik_kopyali_halka(double d, double boy, std::uint64_t tohum, Nokta_listesi& halka) {
    std::uint64_t durum = tohum;
    auto rastgele = [&](double a, double b) {
        durum = durum * 6364136223846793005ULL + 1442695040888963407ULL;
        return a + (b - a) * static_cast<double>(durum >> 11) * 0x1.0p-53;
    };
    auto yuvarla = [](double v, int basamak) {
        const double k = std::pow(10.0, basamak);
        return std::round(v * k) / k;
    };
    const double pi = std::numbers::pi;
    const auto n = static_cast<std::size_t>(std::max(6.0, std::round(pi * d / boy)));
    const double cx = 3 + rastgele(-1, 1), cy = 3 + rastgele(-1, 1), a0 = rastgele(0, 7);
    halka.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const double t = a0 + 2 * pi * static_cast<double>(i) / static_cast<double>(n);
        halka.push_back({cx + d / 2 * std::cos(t), cy + d / 2 * std::sin(t)});
    }
    std::vector<std::array<double, 4>> cizgiler;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta &a = halka[i], &b = halka[(i + 1) % n];
        auto v = [&](double x) { return yuvarla(x + rastgele(-1e-6, 1e-6), 6); };
        const double x0 = v(a.x), y0 = v(a.y), x1 = v(b.x), y1 = v(b.y);
        cizgiler.push_back({x0, y0, x1, y1});
    }
    std::vector<int> turler = {5, 4, 0, 3, 5};  // 0: moved
    for (std::size_t i = 0; i < 3; ++i)
        std::swap(turler[i], turler[i + static_cast<std::size_t>(rastgele(0, static_cast<double>(turler.size() - i)))]);
    for (std::size_t k = 0; k < 3; ++k) {
        const double yon = rastgele(0, 2 * pi), kayma = rastgele(0.001, 0.004);
        for (std::size_t i = 0; i < n; ++i) {
            std::array<double, 4> c = cizgiler[i];
            for (std::size_t j = 0; j < 4; ++j)
                c[j] = turler[k] == 0 ? c[j] + kayma * (j % 2 ? std::sin(yon) : std::cos(yon)) : yuvarla(c[j], turler[k]);
            cizgiler.push_back(c);
        }
    }
    if (rastgele(0, 1) < 0.5)
        for (std::size_t i = cizgiler.size() - 1; i > 0; --i)
            std::swap(cizgiler[i], cizgiler[static_cast<std::size_t>(rastgele(0, static_cast<double>(i + 1)))]);
    Oge_listesi l = kenarlar(0, 0, 6, 6);
    for (const auto& c : cizgiler) l.push_back(cizgi(c[0], c[1], c[2], c[3]));
    return l;
}

// Rings of tiny chords drawn over by three copies of mixed kinds, as
// `karisik_kopyali_halka` draws them, that read as the ring: one part, its
// one hole (a contour crossing itself named at most), never "hata" or a
// bit of a copy left inside the hole. Where a walk along a copy stops, the
// rest of that copy goes as the copy only where it goes on from the copy
// alone (not where the ring meets it there too, the copies' roundings met
// at its joint), nor as a copy of the rest of another copy, nor where at
// its other end that copy goes on into a stretch beside the ring (left
// alone, it was closed into a hole of its own inside the ring's, or the
// ring lost its hole without "hata"), and whether the file holds it before
// or after the stretch of the ring it repeats; a stretch a chord longer or
// shorter than another is no copy of it for the rounding's lengthening.
// Bits of copies that hand on to each other along the ring and close over
// a gap are named as copies, not cut as slivers of holes on its rim; so are
// slivers of them closed touching or over a gap, along a ring closed across
// a few chords.
// Some draws are knots of copies the check cannot read: "hata" is their
// reading.
TEST(KucukCizgiTest, KarisikKopyalarHalkayiBozmaz) {
    const struct {
        double d, boy;
        std::uint64_t tohum;
        bool hata_olur = false;  // "hata" reads it too (never a wrong part without it)
    } satirlar[] = {
        {0.2, 0.02, 16}, {0.2, 0.03, 18}, {0.2, 0.045, 107}, {0.6, 0.01, 128},
        {1.0, 0.03, 54}, {0.3, 0.01, 132}, {0.3, 0.02, 66},  {0.3, 0.02, 165},
        {0.2, 0.03, 120}, {1.0, 0.03, 68, true}, {0.2, 0.045, 109}, {0.6, 0.02, 292},
        {1.0, 0.045, 236}, {0.3, 0.02, 5, true}, {0.6, 0.03, 178}, {0.2, 0.03, 11},
        {1.0, 0.045, 3},  {0.6, 0.045, 26}, {1.0, 0.03, 192}, {0.2, 0.045, 20},
        {0.3, 0.02, 100}, {0.6, 0.03, 154}, {1.0, 0.03, 96},  {1.0, 0.045, 32},
        {0.6, 0.02, 143}, {0.2, 0.03, 184},
    };
    for (const auto& r : satirlar) {
        SCOPED_TRACE("a Ø" + std::to_string(r.d) + " ring of " + std::to_string(r.boy) + " chords, draw " +
                     std::to_string(r.tohum));
        Nokta_listesi p;
        Analiz an = analiz_et(cizim(karisik_kopyali_halka(r.d, r.boy, r.tohum, p)));
        if (r.hata_olur && an.seviye() == "hata") continue;
        const auto parcalar = an.parcalar();
        ASSERT_EQ(parcalar->size(), 1u);
        EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
        EXPECT_NEAR((*parcalar)[0]->alan, 36 - std::abs(alan_hesapla(p)), 5e-3 * std::numbers::pi * r.d);
        EXPECT_NE(an.seviye(), "hata");
        EXPECT_EQ(bul(an, "Delik içinde"), nullptr);
    }
}

// The closed polygon p as LINEs, one joint open by g: at the first point
// along the last edge ("bas"), at the first point from both sides ("kose"),
// or in the middle of the first edge ("orta").
Oge_listesi acik_kenarlar(const Nokta_listesi& p, double g, const std::string& yer = "bas") {
    std::vector<std::pair<Nokta, Nokta>> k;
    for (std::size_t i = 0; i < p.size(); ++i) k.push_back({p[i], p[(i + 1) % p.size()]});
    auto boyunca = [](Nokta a, Nokta b, double t) {
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        return Nokta{a.x + (b.x - a.x) * t / L, a.y + (b.y - a.y) * t / L};
    };
    if (yer == "bas") {
        k.back().second = boyunca(k.back().second, k.back().first, g);
    } else if (yer == "kose") {
        k.back().second = boyunca(k.back().second, k.back().first, g / std::sqrt(2.0));
        k.front().first = boyunca(k.front().first, k.front().second, g / std::sqrt(2.0));
    } else {
        const auto [a, b] = k.front();
        const Nokta m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        k.front() = {a, boyunca(m, a, g / 2)};
        k.insert(k.begin() + 1, {boyunca(m, b, g / 2), b});
    }
    Oge_listesi l;
    for (const auto& [a, b] : k) l.push_back(cizgi(a.x, a.y, b.x, b.y));
    return l;
}

// A 50 x 30 hole at (50, 30) with a bump h high and w wide on its bottom
// edge from x0: into the plate (a notch) where h > 0, into the hole (a tab)
// where h < 0.
Nokta_listesi cikintili_delik(double x0, double w, double h) {
    return {{50, 30}, {x0, 30}, {x0, 30 - h}, {x0 + w, 30 - h}, {x0 + w, 30}, {100, 30}, {100, 60}, {50, 60}};
}

// A contour drawn again as LINEs that close over a gap is set aside as its
// copy only where the two repeat each other all along within the duplicate
// tolerance, both ways: the corner a gap's closing cuts off is the gap's,
// but a tab, a notch or a slit of either (between the other's points, or
// a hairline the other passes within the tolerance, or where the other has
// its gap) keeps both, read as two contours over each other ("hata"), the
// plate's hole never taken for the one or the other under a warning.
TEST(KopyaZinciriTest, YalnizcaKopyaKopyaDiyeAyrilir) {
    const Nokta_listesi duz = dikdortgen_n(50, 30, 100, 60);
    Nokta_listesi halka72, dilli72;
    for (int i = 0; i < 72; ++i) {
        const Nokta p{25 + 10 * std::cos(2 * std::numbers::pi * i / 72), 50 + 10 * std::sin(2 * std::numbers::pi * i / 72)};
        if (i == 18) {
            dilli72.push_back({p.x, 61});
            dilli72.push_back({p.x - 2, 61});
        }
        halka72.push_back(p);
        dilli72.push_back(p);
    }
    // how it reads: the copy set aside by this step ("Çift çizgi"), or as a
    // contour drawn twice within the base tolerance ("Çift kontur"), or the
    // two kept over each other ("Üst üste kontur")
    const struct {
        const char* ad;
        Nokta_listesi delik;  // the hole drawn as a closed polyline
        Oge_listesi kopya;    // drawn again as LINEs
        const char* okunan;
    } durumlar[] = {
        {"a copy open by 0.08 at a corner", duz, acik_kenarlar(duz, 0.08), "Çift çizgi"},
        {"a copy open by 0.15 across a corner", duz, acik_kenarlar(duz, 0.15, "kose"), "Çift çizgi"},
        {"a copy open by 0.2 in an edge", duz, acik_kenarlar(duz, 0.2, "orta"), "Çift çizgi"},
        {"a tab 0.005 high, within the tolerance", cikintili_delik(72.5, 5, -0.005), acik_kenarlar(duz, 0.08),
         "Çift çizgi"},
        {"a Ø20 ring of 72 chords", halka72, acik_kenarlar(halka72, 0.08), "Çift kontur"},
        {"a 5 x 5 tab in the middle of an edge", cikintili_delik(72.5, 5, -5), acik_kenarlar(duz, 0.08), "Üst üste kontur"},
        {"a 5 x 5 tab by a corner", cikintili_delik(51, 5, -5), acik_kenarlar(duz, 0.08), "Üst üste kontur"},
        {"a notch 1 deep by a corner", cikintili_delik(51, 5, 1), acik_kenarlar(duz, 0.1), "Üst üste kontur"},
        {"a tab 0.02 high by a corner", cikintili_delik(51, 5, -0.02), acik_kenarlar(duz, 0.08), "Çift kontur"},
        {"a hairline slit 0.01 wide", cikintili_delik(75, 0.01, 5), acik_kenarlar(duz, 0.08), "Üst üste kontur"},
        {"a slit where the copy has its gap", cikintili_delik(74.95, 0.1, 5), acik_kenarlar(duz, 0.1, "orta"),
         "Üst üste kontur"},
        {"the copy tabbed", duz, acik_kenarlar(cikintili_delik(72.5, 5, -5), 0.08), "Üst üste kontur"},
        {"a ring with a tab", dilli72, acik_kenarlar(halka72, 0.08), "Üst üste kontur"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Analiz an = analiz_et(cizim(birlestir({{dikdortgen(0, 0, 200, 100), yol(d.delik, true)}, d.kopya})));
        for (const char* tur : {"Çift çizgi", "Çift kontur", "Üst üste kontur"})
            EXPECT_EQ(bul(an, tur) != nullptr, std::string(tur) == d.okunan) << tur;
        if (std::string(d.okunan) == "Üst üste kontur") {
            EXPECT_EQ(an.seviye(), "hata");
            continue;
        }
        EXPECT_EQ(an.seviye(), "uyari");
        const auto parcalar = an.parcalar();
        ASSERT_EQ(parcalar->size(), 1u);
        EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
    }
}

// A hole drawn only as copies, each a chain of LINEs closed over a gap,
// the copies of other chords so that each lies along the others: one of
// them is the hole (the longest, judged last), the others are set aside as
// its copies. A chain once named a copy is no original for a chain judged
// after it, or the hole goes with its copies under a warning.
TEST(KopyaZinciriTest, KopyalardanBiriDelikKalir) {
    // a Ø20 ring of n chords from the angle a0, its copies meeting at no point
    auto halka = [](int n, double a0) {
        Nokta_listesi p;
        for (int i = 0; i < n; ++i) {
            const double a = a0 + 2 * std::numbers::pi * i / n;
            p.push_back({25 + 10 * std::cos(a), 50 + 10 * std::sin(a)});
        }
        return p;
    };
    const Nokta_listesi halka72 = halka(72, 0.0), halka73 = halka(73, 1.0), halka74 = halka(74, 2.0);
    const struct {
        const char* ad;
        std::vector<Oge_listesi> kopyalar;
        const Nokta_listesi& delik;
    } durumlar[] = {
        {"as 72 and as 73 chords", {acik_kenarlar(halka72, 0.08), acik_kenarlar(halka73, 0.08)}, halka73},
        {"the 73 first in the file", {acik_kenarlar(halka73, 0.08), acik_kenarlar(halka72, 0.08)}, halka73},
        {"as 72, 73 and 74 chords",
         {acik_kenarlar(halka72, 0.08), acik_kenarlar(halka73, 0.08), acik_kenarlar(halka74, 0.08)}, halka74},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Oge_listesi l{dikdortgen(0, 0, 200, 100)};
        for (const Oge_listesi& k : d.kopyalar) l.insert(l.end(), k.begin(), k.end());
        Analiz an = analiz_et(cizim(l));
        EXPECT_EQ(an.seviye(), "uyari");
        EXPECT_NE(bul(an, "Çift çizgi"), nullptr);
        const auto parcalar = an.parcalar();
        ASSERT_EQ(parcalar->size(), 1u);
        EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
        EXPECT_NEAR((*parcalar)[0]->alan, 20000.0 - std::abs(alan_hesapla(d.delik)), 0.05);
    }
}

// A sliver of copies (closed, on the average narrower than half the
// tolerance) is set aside only where it lies along the contour all along
// its edges: one whose corners lie on the contour but whose edges cross the
// mouth of a notch is no copy.
TEST(KopyaZinciriTest, InceSeritKenarBoyuncaIzler) {
    for (const double derin : {0.0, 3.0}) {
        SCOPED_TRACE(derin > 0 ? "across a notch" : "along a straight edge");
        const Nokta_listesi delik = derin > 0 ? cikintili_delik(72.5, 5, derin) : dikdortgen_n(50, 30, 100, 60);
        const Oge_listesi serit = {cizgi(52, 30, 98, 30), cizgi(98, 30, 60, 30.008), cizgi(60, 30.008, 52, 30)};
        Analiz an = analiz_et(cizim(birlestir({{dikdortgen(0, 0, 200, 100), yol(delik, true)}, serit})));
        EXPECT_EQ(bul(an, "Çift çizgi") != nullptr, derin == 0.0);
        if (derin == 0.0) {
            const auto parcalar = an.parcalar();
            ASSERT_EQ(parcalar->size(), 1u);
            EXPECT_EQ((*parcalar)[0]->delikler.size(), 1u);
        }
    }
}

// A ring of fine chords closed across a wider gap than about one chord
// is not followed by a chain: there the closing may have left out a line the
// chain has. A Ø1 ring of 0.025 mm chords open across the mouth of a notch
// (a V 0.1 wide and 0.07 deep), and its copy with the notch, open by 0.19
// elsewhere: both kept, the notch never closed over under a warning.
TEST(KopyaZinciriTest, GenisKapananKonturBoyuncaIzlenmez) {
    const double pi = std::numbers::pi;
    const int n = 126;
    auto nokta = [&](double a) { return Nokta{5 + 0.5 * std::cos(a), 5 + 0.5 * std::sin(a)}; };
    const double w = 2 * std::asin(0.1), g = 2 * std::asin(0.19);  // the mouth and the copy's gap, as angles
    Nokta_listesi kopya, acik;
    // the copy from the end of its gap (at pi) round to its start, the V at 0
    bool v = false;
    for (int i = 0; i <= n; ++i) {
        const double a = pi + g / 2 + (2 * pi - g) * i / n;
        if (std::abs(std::remainder(a, 2 * pi)) < w / 2) continue;
        if (!v && std::remainder(a, 2 * pi) > 0 && std::remainder(a, 2 * pi) < pi / 2) {
            v = true;
            const Nokta u = nokta(-w / 2), y = nokta(w / 2);
            kopya.insert(kopya.end(), {u, {(u.x + y.x) / 2 - 0.07, 5}, y});
        }
        kopya.push_back(nokta(a));
    }
    ASSERT_TRUE(v);
    for (int i = 0; i <= n; ++i) acik.push_back(nokta(w / 2 + (2 * pi - w) * i / n));
    Analiz an = analiz_et(cizim({dikdortgen(0, 0, 10, 10), yol(acik, false), yol(kopya, false)}));
    EXPECT_EQ(bul(an, "Çift çizgi"), nullptr);
    EXPECT_NE(bul(an, "Üst üste kontur"), nullptr);
    EXPECT_EQ(an.seviye(), "hata");
}

// Every chain of a plate is judged, wherever it lies and however many there
// are: 12,100 holes each drawn again as LINEs closing over a gap read as
// the holes drawn once, at the plate's far corner as at its near one.
TEST(KopyaZinciriTest, BuyukLevhaninHerKopyasiAyrilir) {
    constexpr int YAN = 110;
    Oge_listesi l{dikdortgen(0, 0, 8.0 * YAN + 8, 8.0 * YAN + 8)};
    for (int i = 0; i < YAN; ++i)
        for (int j = 0; j < YAN; ++j) {
            Nokta_listesi p;
            for (int k = 0; k < 8; ++k)
                p.push_back({8.0 + 8 * i + 2.5 * std::cos(std::numbers::pi * k / 4), 8.0 + 8 * j + 2.5 * std::sin(std::numbers::pi * k / 4)});
            l.push_back(yol(p, true));
            for (const OgeRef& o : acik_kenarlar(p, 0.08)) l.push_back(o);
        }
    Analiz an = analiz_et(cizim(l));
    std::size_t kopya = 0;
    for (const Sorun& s : an.sorunlar) {
        kopya += s.tur == "Çift çizgi";
        EXPECT_NE(s.tur, "Açıklık kapatıldı");
    }
    EXPECT_EQ(kopya, static_cast<std::size_t>(YAN * YAN));
    const auto parcalar = an.parcalar();
    ASSERT_EQ(parcalar->size(), 1u);
    EXPECT_EQ((*parcalar)[0]->delikler.size(), static_cast<std::size_t>(YAN * YAN));
}

// A plate of some thousand holes of tiny chords, enough ends for the
// tiny-line step's searches to run side by side in runs of cells: Ø1 holes
// whose chords miss across at every joint, each with a copy at 4 decimals
// interleaved, holes with a gap along the chord at every joint, holes whose
// ends were rounded to 5 decimals each on its own, and a cloud of specks,
// reads the same on one thread as on many: the findings with their places,
// the part and each of its holes.
TEST(KucukCizgiTest, KirisliLevhaTekIsParcacigindaAyni) {
    constexpr int YAN = 36;
    std::mt19937 r(169);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
    auto yuvarla = [](double v, int basamak) {
        const double k = std::pow(10.0, basamak);
        return std::round(v * k) / k;
    };
    Oge_listesi l{dikdortgen(0, 0, 3.0 * YAN + 3, 3.0 * YAN + 3)};
    for (int i = 0; i < YAN; ++i)
        for (int j = 0; j < YAN; ++j) {
            const Oge_listesi kesin = kirisler(daire_n(3.0 + 3 * i + 0.0123, 3.0 + 3 * j + 0.0456, 0.5, 72), true);
            for (const OgeRef& o : kesin) {
                Nokta a = o->pts[0], b = o->pts[1];
                const double boy = std::hypot(b.x - a.x, b.y - a.y);
                switch ((i + j) % 3) {
                    case 0: {  // across, and the copy beside it
                        const double s = u(0.00003, 0.001) * (r() % 2 ? 1 : -1);
                        a = {a.x - (b.y - a.y) / boy * s, a.y + (b.x - a.x) / boy * s};
                        l.push_back(cizgi(a.x, a.y, b.x, b.y));
                        l.push_back(cizgi(yuvarla(a.x, 4), yuvarla(a.y, 4), yuvarla(b.x, 4), yuvarla(b.y, 4)));
                        continue;
                    }
                    case 1:  // a gap along the chord
                        a = {a.x + (b.x - a.x) / boy * 0.001, a.y + (b.y - a.y) / boy * 0.001};
                        break;
                    default:
                        a = {yuvarla(a.x + u(-1.5e-5, 1.5e-5), 5), yuvarla(a.y + u(-1.5e-5, 1.5e-5), 5)};
                        b = {yuvarla(b.x + u(-1.5e-5, 1.5e-5), 5), yuvarla(b.y + u(-1.5e-5, 1.5e-5), 5)};
                }
                l.push_back(cizgi(a.x, a.y, b.x, b.y));
            }
        }
    for (int k = 0; k < 400; ++k) {
        const double x = u(1, 2.5), y = u(1, 2.5 * YAN), t = u(0, 2 * std::numbers::pi);
        l.push_back(cizgi(x, y, x + 0.01 * std::cos(t), y + 0.01 * std::sin(t)));
    }
    const Cizim c = cizim(l);
    auto ozet = [&] {
        Analiz an = analiz_et(c);
        std::vector<std::string> o;
        char yer[80];
        for (const Sorun& s : an.sorunlar) {
            o.push_back(s.seviye + " " + s.tur + " " + s.mesaj);
            if (s.konum) std::snprintf(yer, sizeof yer, "%.17g %.17g", s.konum->x, s.konum->y), o.push_back(yer);
        }
        for (const auto& p : *an.parcalar()) {
            std::snprintf(yer, sizeof yer, "part %.17g %zu", p->alan, p->delikler.size());
            o.push_back(yer);
            for (const auto& h : p->delikler)
                std::snprintf(yer, sizeof yer, "%zu %.17g %.17g", h.size(), h.front().x, h.front().y), o.push_back(yer);
        }
        return o;
    };
    const std::vector<std::string> cok = ozet();
    std::vector<std::string> tek;
    {
        paralel_dongu::Sinir bir(1);
        tek = ozet();
    }
    EXPECT_EQ(tek, cok);
    char parca[32];
    std::snprintf(parca, sizeof parca, " %d", YAN * YAN);
    EXPECT_EQ(std::count_if(cok.begin(), cok.end(), [&](const std::string& s) {
                  return s.rfind("part ", 0) == 0 && s.ends_with(parca);
              }),
              1);
}

// A copy written to fewer decimals is a copy, whichever of its chords are
// tiny: where rounding carries a chord's length or box across the 0.05 mm
// threshold (tiny in one copy, not in the other), where a copy's chord meets
// its original at one end and not at the other, the drawing reads as drawn
// once, the copy named "Çift çizgi". Ø2 of 120, Ø3 of 180 and Ø5 of 250
// chords from 30 start angles, begun at other chords; R2 fillets of 48
// chords at 25 places; Ø0.3 of 16; chords 0.001 mm apart again at 4 and 5
// decimals; each copy after its original and before it.
TEST(KucukCizgiTest, AzBasamakliKopyaHerKirisiyleKopyadir) {
    auto yuvarla = [](const Oge_listesi& l, int basamak) {
        const double k = std::pow(10.0, basamak);
        Oge_listesi y;
        for (const OgeRef& o : l) {
            Nokta_listesi p;
            for (const Nokta& q : o->pts) p.push_back({std::round(q.x * k) / k, std::round(q.y * k) / k});
            y.push_back(yol(std::move(p), o->kapali));
        }
        return y;
    };
    struct Cizilen {
        std::string ad;
        Oge_listesi sabit, kirisler;
    };
    std::vector<Cizilen> cizilenler;
    for (const auto& [d, n] : {std::pair{2.0, 120}, {3.0, 180}, {5.0, 250}})
        for (int k = 0; k < 30; ++k)
            cizilenler.push_back({"Ø" + std::to_string(d) + " of " + std::to_string(n) + " from " + std::to_string(k),
                                  {dikdortgen(0, 0, 12.5, 12.5)},
                                  halka(6.25, 6.25, d, n, 2 * std::numbers::pi * k / 30 / n, (37 * k) % n)});
    std::mt19937 r(20);
    // 20 places at random, and 5 where rounding to 4 decimals carries chords across
    std::vector<std::pair<double, double>> yerler = {{-225.45373986117883, 26.15293878602631},
                                                     {-261.05956318796632, 145.03823186112783},
                                                     {27.69734043127556, -124.17124753867682},
                                                     {-171.63187078253964, -60.00133963632965},
                                                     {92.72076153913116, -109.20498918618128}};
    for (int k = 0; k < 20; ++k) {
        const double ox = std::uniform_real_distribution<double>(-300, 300)(r);
        yerler.push_back({ox, std::uniform_real_distribution<double>(-300, 300)(r)});
    }
    for (std::size_t k = 0; k < yerler.size(); ++k) {
        const auto [ox, oy] = yerler[k];
        Nokta_listesi dis;
        const std::pair<Nokta, double> m[] = {
            {{78, 2}, -std::numbers::pi / 2}, {{78, 48}, 0}, {{2, 48}, std::numbers::pi / 2}, {{2, 2}, std::numbers::pi}};
        for (const auto& [c, a0] : m)
            for (int i = 0; i <= 48; ++i) {
                const double a = a0 + std::numbers::pi / 2 * i / 48;
                dis.push_back({ox + c.x + 2 * std::cos(a), oy + c.y + 2 * std::sin(a)});
            }
        cizilenler.push_back({"R2 fillets of 48 chords at " + std::to_string(k), {}, kirisler(dis, true)});
    }
    for (const double a0 : {0.0, 0.05, 0.13})
        cizilenler.push_back({"Ø0.3 of 16 from " + std::to_string(a0), {dikdortgen(0, 0, 6, 6)},
                              birlestir({halka(2, 2, 0.3, 16, a0), halka(4, 2, 0.3, 16, a0), halka(2, 4, 0.3, 16, a0)})});
    // and where rounding carries chords that hand on to tiny chords across
    // the threshold: no sliver holes, no chord gone as tiny, no gap closed
    for (const auto& [cx, cy, a0] : {std::tuple{31.82480897374345, 13.05660342307158, 2.708323153019663},
                                     {87.1821851525048, 82.64544029403024, 3.885326994325826}})
        cizilenler.push_back({"Ø0.3 of 16 at " + std::to_string(cx), {dikdortgen(cx - 1, cy - 1, cx + 1, cy + 1)},
                              halka(cx, cy, 0.3, 16, a0)});
    // chords 0.001 mm apart written to 6 decimals: a copy's chord meets its
    // original where a point lies on the coarser grid (0 degrees), and no other
    for (const auto& [d, n] : {std::pair{1.0, 72}, {2.0, 120}}) {
        Oge_listesi h;
        for (const auto& [cx, cy] : {std::pair{3.0, 3.0}, {8.0, 3.0}, {3.0, 8.0}, {8.0, 8.0}})
            for (const OgeRef& o : aralikli(halka(cx, cy, d, n), [](std::size_t) { return 0.001; })) h.push_back(o);
        cizilenler.push_back({"Ø" + std::to_string(d) + " chords 0.001 apart", {dikdortgen(0, 0, 11, 11)}, yuvarla(h, 6)});
    }
    auto acikliklar = [](const Analiz& an) {
        return std::count_if(an.sorunlar.begin(), an.sorunlar.end(),
                             [](const Sorun& s) { return s.tur == "Açıklık kapatıldı"; });
    };
    for (const Cizilen& c : cizilenler) {
        Analiz bir_kez = analiz_et(cizim(birlestir({c.sabit, c.kirisler})));
        const auto b = bir_kez.parcalar();
        ASSERT_EQ(b->size(), 1u) << c.ad;
        for (const int basamak : {4, 5})
            for (const bool once : {false, true}) {
                SCOPED_TRACE(c.ad + ", the copy at " + std::to_string(basamak) + " decimals" + (once ? ", first" : ""));
                const Oge_listesi kopya = yuvarla(c.kirisler, basamak);
                Analiz an = analiz_et(cizim(once ? birlestir({c.sabit, kopya, c.kirisler}) : birlestir({c.sabit, c.kirisler, kopya})));
                const auto p = an.parcalar();
                ASSERT_EQ(p->size(), 1u);
                EXPECT_EQ((*p)[0]->delikler.size(), (*b)[0]->delikler.size());
                EXPECT_NEAR((*p)[0]->alan, (*b)[0]->alan, 2e-3);
                EXPECT_EQ(an.seviye(), "uyari");
                EXPECT_NE(bul(an, "Çift çizgi"), nullptr);
                for (const char* tur : {"Kendini kesen", "Açık kontur", "Açık çizgi (iç)", "Delik içinde"})
                    EXPECT_EQ(bul(an, tur), nullptr) << tur;
                EXPECT_EQ(bul(an, "Küçük çizgi") != nullptr, bul(bir_kez, "Küçük çizgi") != nullptr);
                // no gap closed that the drawing drawn once has not
                EXPECT_LE(acikliklar(an), acikliklar(bir_kez));
            }
    }
}

// Two rules at the edges of the tiny pieces' runs. A copy is a copy only
// where its points lie along the other's: a hole of chords with a diameter
// drawn as two lines from its centre parts into two halves with the same
// ends and length, and neither is a copy of the other (the line inside the
// hole is "hata", nothing is "Çift çizgi"); nor is a chord turning back on
// a shorter one. A ring whose one gap lies before its first chord, where
// the walk closes, is named for that gap.
TEST(KucukCizgiTest, CapliDelikVeKapanisBoslugu) {
    for (const auto& [d, n] : {std::pair{1.0, 72}, {2.0, 120}, {0.6, 36}})
        for (const bool dikey : {false, true}) {
            SCOPED_TRACE(std::to_string(d) + (dikey ? " upright" : ""));
            Oge_listesi l = birlestir({{dikdortgen(0, 0, 40, 40)}, halka(20, 20, d, n)});
            const double r = d / 2;
            if (dikey) {
                l.push_back(cizgi(20, 20, 20 + r * std::cos(std::numbers::pi / 2), 20 + r));
                l.push_back(cizgi(20, 20, 20 + r * std::cos(3 * std::numbers::pi / 2), 20 - r));
            } else {
                l.push_back(cizgi(20, 20, 20 - r, 20));
                l.push_back(cizgi(20, 20, 20 + r, 20));
            }
            Analiz an = analiz_et(cizim(l));
            EXPECT_EQ(delik_sayisi(an), 1);
            EXPECT_EQ(an.seviye(), "hata");
            EXPECT_NE(bul(an, "Delik içinde"), nullptr);
            EXPECT_EQ(bul(an, "Çift çizgi"), nullptr);
        }
    // A chord turning back on a shorter one (a spike of 0.001 mm at a
    // vertex, back 0.0045 mm) ends within the tolerance of where that one
    // began, alongside it: no copy, nothing removed.
    for (const double d : {1.0, 2.0}) {
        SCOPED_TRACE(std::to_string(d) + ", a spike");
        Oge_listesi h = halka(20, 20, d, static_cast<int>(72 * d));
        const Nokta p = h[5]->pts[0], q{p.x + 0.004, p.y + 0.001};
        h[5] = cizgi(q.x, q.y, h[5]->pts[1].x, h[5]->pts[1].y);
        h.push_back(cizgi(p.x, p.y, p.x, p.y - 0.001));
        h.push_back(cizgi(p.x, p.y - 0.001, q.x, q.y));
        Analiz an = analiz_et(cizim(birlestir({{dikdortgen(0, 0, 40, 40)}, h})));
        EXPECT_EQ(delik_sayisi(an), 1);
        EXPECT_EQ(an.seviye(), "tamam");
    }
    for (const auto& [d, n, g] : {std::tuple{1.0, 72, 0.005}, {2.0, 180, 0.008}, {0.6, 48, 0.002}}) {
        SCOPED_TRACE(d);
        Oge_listesi h = halka(20, 20, d, n);
        // the last chord ends short of the first chord's start
        const Nokta a = h.back()->pts[0], b = h.back()->pts[1];
        const double t = 1 - g / std::hypot(b.x - a.x, b.y - a.y);
        h.back() = cizgi(a.x, a.y, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        Analiz an = analiz_et(cizim(birlestir({{dikdortgen(0, 0, 40, 40)}, h})));
        EXPECT_EQ(delik_sayisi(an), 1);
        EXPECT_EQ(an.seviye(), "uyari");
        char beklenen[64];
        std::snprintf(beklenen, sizeof beklenen, "%.3f mm açıklık birleştirildi", g);
        EXPECT_EQ(mesaji(an, "Açıklık kapatıldı"), beklenen);
    }
}

// A hole smaller than the closing gap, its chords just not tiny (Ø0.3 in
// 16 chords of 0.059 mm), with a 0.15 mm line from its centre to a corner:
// every end lies within the gap of some thirty others. It reads one way
// however drawn: the hole closes, the line is a line inside it.
TEST(AnalizEtTest, BosluktanKucukDelikHerSiradaAyniOkunur) {
    const std::pair<double, double> merkezler[] = {{15, 15}, {25, 15}, {15, 25}, {25, 25}};
    Oge_listesi parcalar;
    for (const auto& [cx, cy] : merkezler) {
        for (const OgeRef& o : kirisler(daire_n(cx, cy, 0.15, 16), true)) parcalar.push_back(o);
        parcalar.push_back(cizgi(cx, cy, cx + 0.15, cy));
    }
    std::mt19937 r(147);
    for (int k = 0; k < 24; ++k) {
        SCOPED_TRACE(k);
        Oge_listesi l = parcalar;
        if (k == 1) std::reverse(l.begin(), l.end());
        if (k >= 2) std::shuffle(l.begin(), l.end(), r);
        for (OgeRef& o : l)
            if (k >= 2 && r() % 2) o = cizgi(o->pts[1].x, o->pts[1].y, o->pts[0].x, o->pts[0].y);
        l.insert(l.begin(), dikdortgen(0, 0, 40, 40));
        Analiz an = analiz_et(cizim(l));
        const auto p = an.parcalar();
        EXPECT_EQ(p->size(), 1u);
        if (p->size() != 1) continue;
        EXPECT_EQ((*p)[0]->delikler.size(), 4u);
        EXPECT_NEAR((*p)[0]->alan, 1600 - 4 * std::abs(alan_hesapla(daire_n(0, 0, 0.15, 16))), 1e-9);
        EXPECT_EQ(turler(an), std::vector<std::string>(4, "hata Delik içinde"));
    }
}

// The outer-frame rule's frame is named where the user looks: its size,
// that it is not cut, and the rule that cuts it. The plate with a letter O
// cut through (its island inside) and a round hole read as two parts, the
// plate gone, without a word.
TEST(DisCerceveTest, CerceveSayilanKonturSoylenir) {
    const Oge_listesi o_levha = {dikdortgen(0, 0, 120, 40), dikdortgen(20, 10, 32, 30), dikdortgen(23, 13, 29, 27),
                                 daire(100, 20, 4)};
    Analiz an = analiz_et(cizim(o_levha));
    EXPECT_EQ(an.parcalar()->size(), 2u);
    const Sorun* s = bul(an, "Dış çerçeve");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seviye, "uyari");
    EXPECT_EQ(s->mesaj, "Dış çerçeve kesilmeyecek: 120.00 × 40.00 mm kontur, parçaların çevresine çizilmiş çerçeve "
                        "sayıldı; içindekiler ayrı parça olarak kesilecek. Levhaysa dış çerçeve için 'Parça' seçin");
    EXPECT_EQ(s->konum, (Nokta{0, 0}));
    EXPECT_EQ(an.seviye(), "uyari");
    // The rule "Parça" cuts the plate: no frame, nothing to say of one.
    Analiz parca = analiz_et(cizim(o_levha), Json({{"dis_cerceve", "Parça"}}));
    EXPECT_EQ(bul(parca, "Dış çerçeve"), nullptr);
    // "Kesilmemiş" takes a plate with one hole for a frame: said too.
    Analiz kesilmemis = analiz_et(cizim(plaka()), Json({{"dis_cerceve", "Kesilmemiş"}}));
    ASSERT_NE(bul(kesilmemis, "Dış çerçeve"), nullptr);
    EXPECT_EQ(bul(kesilmemis, "Dış çerçeve")->mesaj.substr(0, 49), "Dış çerçeve kesilmeyecek: 100.00 × 100.00 mm");
}

// Random rectangular plates with 2 to 12 holes, some holding an island:
// wherever the rule takes the plate for a frame (its parts skip it), the
// check names it with its size, and the drawing does not read "tamam";
// where the plate is cut, no frame is named.
TEST(DisCerceveTest, RastgeleLevhalarCerceveyiSoyler) {
    std::mt19937 r(144);
    auto sayi = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
    int cerceveli = 0;
    for (int n = 0; n < 80; ++n) {
        SCOPED_TRACE(n);
        const double W = std::round(sayi(80, 400)), H = std::round(sayi(60, 250));
        const double x0 = std::round(sayi(-500, 500)), y0 = std::round(sayi(-500, 500));
        Oge_listesi l = {dikdortgen(x0, y0, x0 + W, y0 + H)};
        const int delik = std::uniform_int_distribution<int>(2, 12)(r);
        // One hole per cell of a 4 x 3 grid, each well inside its cell.
        std::vector<int> hucreler(12);
        std::iota(hucreler.begin(), hucreler.end(), 0);
        std::shuffle(hucreler.begin(), hucreler.end(), r);
        const double cw = W / 4, ch = H / 3;
        for (int k = 0; k < delik; ++k) {
            const double hx = x0 + cw * (hucreler[k] % 4) + cw / 2, hy = y0 + ch * (hucreler[k] / 4) + ch / 2;
            const double a = std::min(cw, ch) * sayi(0.15, 0.4);
            if (sayi(0, 1) < 0.3) {
                l.push_back(dikdortgen(hx - a, hy - a, hx + a, hy + a));
                // an island inside the hole, off its centre
                l.push_back(dikdortgen(hx - a / 2, hy - a / 2, hx + a / 4, hy + a / 3));
            } else if (sayi(0, 1) < 0.5) {
                l.push_back(daire(hx, hy, a));
            } else {
                l.push_back(dikdortgen(hx - a, hy - a / 2, hx + a, hy + a / 2));
            }
        }
        Analiz an = analiz_et(cizim(l));
        an.parcalar();
        const Sorun* s = bul(an, "Dış çerçeve");
        if (an.cerceve_atlandi.value_or(0) > 0) {
            ++cerceveli;
            ASSERT_NE(s, nullptr);
            char olcu[64];
            std::snprintf(olcu, sizeof olcu, "%.2f × %.2f mm", W, H);
            EXPECT_NE(s->mesaj.find(olcu), std::string::npos) << s->mesaj;
            EXPECT_EQ(s->konum, (Nokta{x0, y0}));
            EXPECT_NE(an.seviye(), "tamam");
        } else {
            EXPECT_EQ(s, nullptr);
        }
    }
    EXPECT_GT(cerceveli, 10);
    EXPECT_LT(cerceveli, 80);
}

TEST(AnahtarTest, AdaAnahtariVeProjeBicimi) {
    EXPECT_EQ(_ada_anahtari({{10.04, 5.25}, {49.96, 5.25}, {49.96, 20}, {10.04, 20}}),
              (AdaAnahtari{{10.0, 5.2}, {50.0, 20.0}}));
    const KararAnahtari z = ZincirAnahtari{{-0.0, 1.5}, {2, 3}};
    const KararAnahtari a = AdaAnahtari{{1, 2}, {3, 4}};
    EXPECT_EQ(anahtar_json(a).dump(), R"([["ada",0],[1.0,2.0],[3.0,4.0]])");
    for (const auto& k : {z, a}) EXPECT_EQ(json_anahtar(json_oku(json_yaz(anahtar_json(k)))), k);
    EXPECT_EQ(json_anahtar(json_oku("[[0, 1.5], [2, 3]]")), z);
    EXPECT_THROW(json_anahtar(json_oku("[1, 2]")), DegerHatasi);
    EXPECT_THROW(json_anahtar(json_oku("[[\"x\", 0], [1, 2], [3, 4]]")), DegerHatasi);
    // One set holds both kinds; they never compare equal.
    Anahtar_kumesi k{z, a, ZincirAnahtari{{1, 2}, {3, 4}}};
    EXPECT_EQ(k.size(), 3u);
}

// ------------------------------------------------------- reading from files

class DosyaOkumaTest : public ::testing::Test {
protected:
    fikstur::GeciciKlasor klasor;
};

TEST_F(DosyaOkumaTest, DosyayiOkuVeDxfOku) {
    namespace f = fikstur;
    // Inches; an open contour outside the plate and a text set aside.
    const std::string yol = klasor.yaz(
        "flans.dxf", f::dxf_metni({f::dikdortgen(0, 0, 4, 2), f::cizgi(10, 0, 11, 0), f::yazi(1, 1, "A")}, 1));
    const auto [parcalar, an] = dosyayi_oku(yol);
    ASSERT_EQ(parcalar->size(), 1u);
    EXPECT_EQ(an._parcalar, parcalar);
    EXPECT_DOUBLE_EQ((*parcalar)[0]->genislik, 101.6);
    EXPECT_DOUBLE_EQ(*(*parcalar)[0]->birim_carpani, 25.4);
    EXPECT_EQ((*parcalar)[0]->ad, "flans");
    // The unit mode of the settings reaches the reader.
    EXPECT_DOUBLE_EQ((*dosyayi_oku(yol, {{"birim_modu", "Metrik"}}).parcalar)[0]->genislik, 4.0);

    const Parca_okuma o = dxf_oku(yol);
    ASSERT_EQ(o.parcalar->size(), 1u);
    // The error and no information: "Yok sayıldı" stays out.
    ASSERT_EQ(o.uyarilar.size(), 1u);
    EXPECT_EQ(o.uyarilar[0], "flans.dxf: Kapanmayan kontur — uçlar arası 25.40 mm (Zorla kapat veya Sil)");
}

TEST_F(DosyaOkumaTest, DxfOkuParcasizVeHatalar) {
    namespace f = fikstur;
    const std::string iki_acik =
        klasor.yaz("a.dxf", f::dxf_metni({f::cizgi(0, 0, 1, 0), f::cizgi(5, 0, 6, 0)}));
    try {
        dxf_oku(iki_acik);
        FAIL();
    } catch (const DegerHatasi& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Kapanmayan kontur — uçlar arası 1.00 mm (Zorla kapat veya Sil); Kapanmayan kontur — uçlar arası "
                  "1.00 mm (Zorla kapat veya Sil); Kapalı kontur bulunamadı");
    }
    // Only an island in a hole, held back: no part and no error of "Parça yok"...
    const std::string bos = klasor.yaz("b.dxf", f::dxf_metni({f::yazi(0, 0, "x")}));
    try {
        dxf_oku(bos);
        FAIL();
    } catch (const DegerHatasi& e) {
        EXPECT_EQ(std::string(e.what()), "Kapalı kontur bulunamadı");
    }
    // A drawing of parts with no findings has no warnings.
    const std::string temiz = klasor.yaz("c.dxf", f::dxf_metni({f::dikdortgen(0, 0, 4, 2)}));
    EXPECT_TRUE(dxf_oku(temiz).uyarilar.empty());
    // Reading failures pass through unchanged.
    EXPECT_THROW(dxf_oku((klasor.yol() / "yok.dxf").string()), DosyaHatasi);
}

TEST_F(DosyaOkumaTest, YaziEgriye) {
    namespace f = fikstur;
    const std::string yol = klasor.yaz("y.dxf", f::dxf_metni({f::dikdortgen(0, 0, 100, 50), f::yazi(10, 10, "AB")}));
    const Cizim c = cizim_oku(yol);
    ASSERT_EQ(c.metinler.size(), 1u);
    EXPECT_EQ(bul(analiz_et(c), "Yazı"), nullptr);
    Analiz an = analiz_et(c, {{"metin_egri", true}});
    const Sorun* s = bul(an, "Yazı");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mesaj.rfind("1 yazı eğriye çevrildi (", 0), 0u);
    EXPECT_EQ(an.ayarlar["katman_esleme"]["__METIN__"], "İşaretle");
    // With a text renderer the outlines are marking lines of the plate,
    // where the text stands; without one the finding says no line came.
    if (!dxf::metin_cizici_var()) {
        EXPECT_EQ(s->mesaj, "1 yazı eğriye çevrildi (0 çizgi)");
        EXPECT_TRUE(an.isaretleme.empty());
        return;
    }
    EXPECT_NE(s->mesaj, "1 yazı eğriye çevrildi (0 çizgi)");
    EXPECT_NE(bul(an, "İşaretleme"), nullptr);
    ASSERT_GE(an.isaretleme.size(), 2u);  // at least one outline per letter
    const auto p = an.parcalar();
    ASSERT_EQ(p->size(), 1u);
    ASSERT_TRUE((*p)[0]->isaretleme);
    EXPECT_EQ((*p)[0]->isaretleme->size(), an.isaretleme.size());
    for (const auto& c : an.isaretleme)
        for (const Nokta& q : c->pts) {
            EXPECT_GT(q.x, 9.0);
            EXPECT_LT(q.x, 60.0);
            EXPECT_GT(q.y, 9.0);
            EXPECT_LT(q.y, 40.0);
        }
}

// ---------------------------------------------------------------- samples

// ------------------------------------------------ drawings not read whole

namespace f = fikstur;

// A 100 x 50 plate with a hole of 20 mm (at negative coordinates, so that a
// cut can leave a lone "-"), cut off after every byte count: a file that
// ends before its end marker is never a clean drawing. Either nothing can
// be read, or the reading is refused saying the file is incomplete, or an
// error says so (cut inside a section, or between sections with only the
// end marker missing); the whole file has none of these.
TEST(EksikDosyaTest, KesilenDosyaSoylenir) {
    fikstur::GeciciKlasor klasor;
    const std::string tam = f::dxf_metni({f::dikdortgen(-100, -50, 100, 50), f::daire(-50, -25, 10)}, 4);
    const Dosya_okuma butun = dosyayi_oku(klasor.yaz("tam.dxf", tam));
    EXPECT_EQ(bul(butun.analiz, "Eksik dosya"), nullptr);
    ASSERT_EQ(butun.parcalar->size(), 1u);
    EXPECT_EQ((*butun.parcalar)[0]->delikler.size(), 1u);
    auto say = [](const std::string& s, const std::string& ne) {
        std::size_t k = 0;
        for (std::size_t i = s.find(ne); i != std::string::npos; i = s.find(ne, i + 1)) ++k;
        return k;
    };
    int ortada = 0, arada = 0, reddedilen = 0;
    for (std::size_t n = 1; n < tam.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string kesik = tam.substr(0, n);
        std::optional<Dosya_okuma> d;
        try {
            d.emplace(dosyayi_oku(klasor.yaz("kesik.dxf", kesik)));
        } catch (const dxf::YapiHatasi&) {
            continue;  // nothing DXF-like left
        } catch (const Hata& h) {
            // An entity cut mid-value is refused, saying why first.
            ++reddedilen;
            EXPECT_EQ(std::string(h.what()).rfind("Dosya eksik", 0), 0u) << h.what();
            continue;
        }
        const Sorun* s = bul(d->analiz, "Eksik dosya");
        if (kesik.find("0\nEOF") != std::string::npos) {
            EXPECT_EQ(s, nullptr);  // only the last line break is missing
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seviye, "hata");
        EXPECT_EQ(d->analiz.seviye(), "hata");
        EXPECT_EQ(s->mesaj.rfind("Dosya eksik", 0), 0u) << s->mesaj;
        if (say(kesik, "0\nSECTION") > say(kesik, "0\nENDSEC"))
            ++ortada;
        else
            ++arada;  // cut between sections: the end marker is missing
    }
    EXPECT_GT(ortada, 100);
    EXPECT_GT(arada, 0);
    EXPECT_GT(reddedilen, 0);
}

// Entities meant to be cut that cannot be read are errors, never only the
// note on entities not cut: a hole in blocks nested deeper than the walk
// follows, a spline of a degree no curve has, a block that holds itself.
TEST(EksikDosyaTest, OkunamayanOgeHata) {
    fikstur::GeciciKlasor klasor;
    auto spline = [](const std::string& derece) {
        f::Gruplar g{{0, "SPLINE"}, {8, "EGRI"}, {5, "3F"}, {70, "8"}, {71, derece}, {72, "8"}, {73, "4"}};
        for (const char* d : {"0", "0", "0", "0", "1", "1", "1", "1"}) g.push_back({40, d});
        for (auto [x, y] : {std::pair{40.0, 20.0}, {45.0, 30.0}, {55.0, 30.0}, {60.0, 20.0}}) {
            g.push_back({10, f::sayi(x)});
            g.push_back({20, f::sayi(y)});
            g.push_back({30, "0"});
        }
        return g;
    };
    // Nine levels of blocks, the hole in the innermost.
    std::vector<f::Blok> dokuz;
    for (int i = 0; i < 9; ++i)
        dokuz.push_back({"D" + std::to_string(i), {i < 8 ? f::ekleme("D" + std::to_string(i + 1), 0, 0)
                                                           : f::daire(50, 25, 10)}});
    const std::vector<f::Blok> kendini = {{"K", {f::daire(50, 25, 10), f::ekleme("K", 0, 0)}}};
    // Blocks nested past the walk's depth: the walk stops at 32 levels.
    std::vector<f::Blok> cok_derin;
    for (int i = 0; i < 40; ++i)
        cok_derin.push_back({"C" + std::to_string(i), {i < 39 ? f::ekleme("C" + std::to_string(i + 1), 0, 0)
                                                                : f::daire(50, 25, 10)}});
    const f::Gruplar plaka = f::dikdortgen(0, 0, 100, 50);

    // Nine levels deep: read whole, with its hole and no finding.
    {
        const Dosya_okuma d = dosyayi_oku(klasor.yaz("dokuz.dxf", f::dxf_metni({plaka, f::ekleme("D0", 0, 0)}, 4, dokuz)));
        ASSERT_EQ(d.parcalar->size(), 1u);
        EXPECT_EQ((*d.parcalar)[0]->delikler.size(), 1u);
        EXPECT_EQ(d.analiz.seviye(), "tamam");
    }
    struct Durum {
        const char* ad;
        std::string dxf;
        std::string parca;  // in the message
    };
    const std::vector<Durum> durumlar = {
        {"derece -1", f::dxf_metni({plaka, spline("-1")}, 4), "Eğrinin derecesi geçersiz"},
        {"derece 0", f::dxf_metni({plaka, spline("0")}, 4), "SPLINE, katman \"EGRI\", tutamaç 3F"},
        {"derece 99", f::dxf_metni({plaka, spline("99")}, 4), "SPLINE"},
        {"derece 2^31-1", f::dxf_metni({plaka, spline("2147483647")}, 4), "SPLINE"},
        {"kendini içeren", f::dxf_metni({plaka, f::ekleme("K", 0, 0)}, 4, kendini), "\"K\" bloğu kendini içeriyor"},
        {"40 düzey", f::dxf_metni({plaka, f::ekleme("C0", 0, 0)}, 4, cok_derin), "32 düzeyden derin"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Dosya_okuma o = dosyayi_oku(klasor.yaz("o.dxf", d.dxf));
        const Sorun* s = bul(o.analiz, "Okunamayan öğe");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seviye, "hata");
        EXPECT_NE(s->mesaj.find(d.parca), std::string::npos) << s->mesaj;
        EXPECT_EQ(o.analiz.seviye(), "hata");
        // Not also hidden among the entities not cut.
        EXPECT_EQ(bul(o.analiz, "Yok sayıldı"), nullptr);
    }
    // Two unreadable splines of one reason make one finding that counts them.
    const Dosya_okuma iki = dosyayi_oku(klasor.yaz("iki.dxf", f::dxf_metni({plaka, spline("0"), spline("0")}, 4)));
    std::size_t kac = 0;
    for (const Sorun& s : iki.analiz.sorunlar)
        if (s.tur == "Okunamayan öğe") {
            ++kac;
            EXPECT_NE(s.mesaj.find("Kesilecek 2 öğe okunamadı"), std::string::npos) << s.mesaj;
            ASSERT_TRUE(s.konum.has_value());
            EXPECT_EQ(*s.konum, (Nokta{40, 20}));
        }
    EXPECT_EQ(kac, 1u);
    // With English shown, the entity's name in the finding is English too,
    // not only the sentence around it.
    t_kur([](std::string_view m) -> std::string {
        if (m == "Kesilecek bir öğe okunamadı: {0} ({1})") return "An entity to be cut could not be read: {0} ({1})";
        if (m == "SPLINE, katman \"EGRI\", tutamaç 3F") return "SPLINE, layer \"EGRI\", handle 3F";
        return std::string(m);
    });
    const Dosya_okuma en = dosyayi_oku(klasor.yaz("en.dxf", f::dxf_metni({plaka, spline("0")}, 4)));
    t_kur({});
    const Sorun* s_en = bul(en.analiz, "Okunamayan öğe");
    ASSERT_NE(s_en, nullptr);
    EXPECT_EQ(s_en->mesaj.rfind("An entity to be cut could not be read: SPLINE, layer \"EGRI\", handle 3F (", 0), 0u)
        << s_en->mesaj;
    // An empty polyline holds nothing to cut: still only a note.
    const Dosya_okuma bos = dosyayi_oku(klasor.yaz("bos.dxf", f::dxf_metni({plaka, f::lw({}, false)}, 4)));
    EXPECT_EQ(bul(bos.analiz, "Okunamayan öğe"), nullptr);
    EXPECT_NE(bul(bos.analiz, "Yok sayıldı"), nullptr);
}

TEST(OrnekCizimlerTest, HepsiDenetlenir) {
    const std::filesystem::path d = test::dxf_ornekleri();
    std::error_code hk;
    ASSERT_TRUE(std::filesystem::is_directory(d, hk)) << "örnek çizimler yok: " << d;
    int denetlenen = 0;
    for (const auto& g : std::filesystem::directory_iterator(d)) {
        std::string uz = g.path().extension().string();
        for (char& c : uz) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (uz != ".dxf") continue;
        SCOPED_TRACE(g.path().filename().string());
        std::shared_ptr<const Cizim> c;
        try {
            c = std::make_shared<const Cizim>(cizim_oku(g.path().string()));
        } catch (const Hata&) {
            continue;  // unreadable samples are the reader's tests
        }
        Analiz an = analiz_et(c);
        auto p = an.parcalar();
        for (const auto& parca : *p) {
            EXPECT_GE(alan_hesapla(parca->dis), 0.0);
            for (const auto& h : parca->delikler) EXPECT_LE(alan_hesapla(h), 0.0);
        }
        if (an.konturlar.empty()) {
            EXPECT_NE(bul(an, "Parça yok"), nullptr);
        }
        ++denetlenen;
    }
    EXPECT_GT(denetlenen, 20);
}

}  // namespace
}  // namespace velmorak
