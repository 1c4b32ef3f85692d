// The side panels' logic without Tk: the list rows under search (Unicode
// lower-casing), order and "hide the placed"; typed quantities; results
// following their plates by identity when the plate list is rebuilt; the
// sheet count within the stock; the plate change working on a copy; the
// pictures.
#include "core/dil.h"
#include "engine/nest_motor.h"
#include "nest_window/parca_listesi.h"
#include "nest_window/sonuc_listesi.h"
#include "nest_window/ornek_is.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace velmorak;
using namespace velmorak::nest;

namespace {

Is adli_is(const std::vector<std::string>& adlar) {
    Is is_;
    std::vector<std::shared_ptr<Parca>> p;
    for (const auto& ad : adlar) p.push_back(geometriden_parca(ad, "", ornek::dikdortgen(0, 0, 10, 10), {}));
    is_.parca_ekle(p);
    return is_;
}

std::vector<std::string> adlar(const Is& is_, const std::vector<int>& turler) {
    std::vector<std::string> s;
    for (int t : turler) s.push_back(is_.parcalar[static_cast<std::size_t>(t)]->ad);
    return s;
}

}  // namespace

TEST(ParcaListesi, AramaVeSiralamaUnicodeKucukHarfle) {
    const Is is_ = adli_is({"KAPI", "kapı", "İç", "ilk", "Zemin", "Çubuk", "Ayna", "Parça 9", "Parça 10"});
    const std::vector<int> yer(is_.parcalar.size(), 0);
    struct Durum {
        std::string ara;
        std::vector<std::string> beklenen;
    };
    for (const Durum& d : std::vector<Durum>{
             {"kapı", {"kapı"}},             // dotless ı does not find KAPI
             {"KAPI", {"KAPI"}},             // I lower-cases to i
             {"  ", {"KAPI", "kapı", "İç", "ilk", "Zemin", "Çubuk", "Ayna", "Parça 9", "Parça 10"}},
             {"İ", {"İç"}},                  // İ -> i + combining dot
             {"çub", {"Çubuk"}},
             {"parça 1", {"Parça 10"}}}) {
        EXPECT_EQ(adlar(is_, liste_turleri(is_, yer, d.ara, std::nullopt, false)), d.beklenen) << d.ara;
    }
    const auto ada = adlar(is_, liste_turleri(is_, yer, "", std::string("ad"), false));
    const auto sira = [&](const std::string& a) { return std::find(ada.begin(), ada.end(), a) - ada.begin(); };
    EXPECT_LT(sira("Ayna"), sira("Zemin"));
    EXPECT_LT(sira("Zemin"), sira("Çubuk"));
    EXPECT_LT(sira("Parça 10"), sira("Parça 9"));
}

TEST(ParcaListesi, GizleVeKalanSirasiVeIsaretler) {
    Is is_ = adli_is({"A", "B", "C"});
    is_.parcalar[0]->adet = 5;
    is_.parcalar[1]->adet = 2;
    is_.parcalar[2]->adet = 4;
    const std::vector<int> yer = {7, 0, 1};
    EXPECT_EQ(liste_turleri(is_, yer, "", std::nullopt, true), (std::vector<int>{1, 2}));
    EXPECT_EQ(liste_turleri(is_, yer, "", std::string("kalan"), false), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(filtre_isaretle(is_, yer, "kalan"), (std::set<int>{1, 2}));
    EXPECT_EQ(filtre_isaretle(is_, yer, "dizilen"), (std::set<int>{0, 2}));
    EXPECT_EQ(filtre_isaretle(is_, yer, "dizilmemis"), (std::set<int>{1}));
    EXPECT_EQ(tumunu_isaretle({0}, 3), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(tumunu_isaretle({0, 1, 2}, 3).empty());
    EXPECT_EQ(ters_isaretle({1}, 3), (std::set<int>{0, 2}));
}

TEST(ParcaListesi, YazilanAdetSinirlanirSonsuzReddedilir) {
    struct Durum {
        std::string metin;
        std::optional<int> beklenen;
    };
    for (const Durum& d : std::vector<Durum>{{"7", 7},         {" 7,0 ", 7},      {"7.0", 7},     {"2,9", 2},
                                             {"-4", 1},        {"0", 1},          {"0,5", 1},     {"100000", 100000},
                                             {"250000", 100000}, {"1e9", 100000}, {"", std::nullopt},
                                             {"abc", std::nullopt}, {"-", std::nullopt}, {"nan", std::nullopt},
                                             {"inf", std::nullopt}, {"-inf", std::nullopt}, {"1e400", std::nullopt}}) {
        EXPECT_EQ(adet_oku(d.metin), d.beklenen) << "'" << d.metin << "'";
    }
}

TEST(ParcaListesi, SatirBolgeleriVeAralikVeMetinler) {
    EXPECT_EQ(satir_bolgesi(21.9, 10), SatirBolgesi::isaret);
    EXPECT_EQ(satir_bolgesi(22, 10), SatirBolgesi::satir);
    EXPECT_EQ(satir_bolgesi(112, 39), SatirBolgesi::adet);
    EXPECT_EQ(satir_bolgesi(156, 61), SatirBolgesi::adet);
    EXPECT_EQ(satir_bolgesi(111.9, 50), SatirBolgesi::satir);
    EXPECT_EQ(satir_bolgesi(130, 61.1), SatirBolgesi::satir);
    EXPECT_EQ(satir_araligi(0, 640, 1.0, 1000), (std::pair<int, int>{0, 20}));
    EXPECT_EQ(satir_araligi(6400, 640, 1.0, 1000), (std::pair<int, int>{90, 120}));
    EXPECT_EQ(satir_araligi(6400, 640, 1.25, 1000), (std::pair<int, int>{90, 118}));
    EXPECT_EQ(olcu_metni(1234.5, 600), "1.234,50 x 600,00");
    EXPECT_EQ(olcu_metni(0.5, 1234567.891), "0,50 x 1.234.567,89");
}

TEST(ParcaListesi, KucukResimOrtalanirDelikBeyaz) {
    auto p = geometriden_parca("K", "", ornek::dikdortgen(0, 0, 100, 50), {ornek::dikdortgen(40, 15, 60, 35)});
    p->renk_no = 1;  // "#3B82F6"
    const platform::RgbaResim r = kucuk_resim_pikselleri(*p, 52);
    ASSERT_EQ(r.genislik, 52);
    auto px = [&](int x, int y) {
        const std::size_t i = 4 * (static_cast<std::size_t>(y) * 52 + static_cast<std::size_t>(x));
        return std::array<int, 3>{r.piksel[i], r.piksel[i + 1], r.piksel[i + 2]};
    };
    EXPECT_EQ(px(10, 26), (std::array<int, 3>{0x3B, 0x82, 0xF6}));  // inside the part
    EXPECT_EQ(px(26, 26), (std::array<int, 3>{255, 255, 255}));     // the hole
    EXPECT_EQ(px(26, 5), (std::array<int, 3>{255, 255, 255}));      // above the part (14.5 px margin)
}

TEST(SonucListesi, OrtadakiPlakaSilinceHerSonucKendiPlakasindaKalir) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("A", 3000, 1500);
    is_.stoklar.emplace_back("B", 2500, 1250);
    is_.stoklar.emplace_back("C", 2000, 1000);
    is_.levhalar.emplace_back(0, 3000, 1500);
    is_.levhalar.emplace_back(1, 2500, 1250);
    is_.levhalar.emplace_back(2, 2000, 1000);
    is_.levhalar.emplace_back(2, 2000, 1000);
    // B deleted in the task window: the new rows are A and C.
    std::vector<Stok> yeni = {is_.stoklar[0], is_.stoklar[2]};
    const std::vector<YetimLevha> yetim = levhalari_plakalara_esle(is_.levhalar, is_.parcalar, yeni, {0, 2});
    ASSERT_EQ(yetim.size(), 1u);
    EXPECT_EQ(yetim[0].levha, 1u);
    EXPECT_EQ(yetim[0].eski_stok, 1);
    EXPECT_EQ(yetim[0].yeni_stok, 0);
    EXPECT_EQ(is_.levhalar[0].stok_no, 0);
    EXPECT_EQ(is_.levhalar[2].stok_no, 1);  // C moved up one row; its results follow it
    EXPECT_EQ(is_.levhalar[3].stok_no, 1);
    EXPECT_DOUBLE_EQ(is_.levhalar[2].genislik, 2000);
    EXPECT_EQ(is_.levhalar[1].stok_no, 0);  // B is gone: its empty result goes onto the first plate
    EXPECT_DOUBLE_EQ(is_.levhalar[1].genislik, 3000);

    // Rows swapped and one plate resized: each result keeps its own plate.
    std::vector<Levha> l = {Levha(0, 3000, 1500), Levha(1, 2500, 1250)};
    std::vector<Stok> takas = {Stok("B", 2600, 1250), Stok("A", 3000, 1500)};
    EXPECT_TRUE(levhalari_plakalara_esle(l, is_.parcalar, takas, {1, 0}).empty());
    EXPECT_EQ(l[0].stok_no, 1);
    EXPECT_EQ(l[1].stok_no, 0);
    EXPECT_DOUBLE_EQ(l[1].genislik, 2600);
}

// A sheet cut off the roll keeps its cut length and cut line on its plate
// (the line follows a new roll width); a sheet whose plate is gone goes
// only onto a plate that holds its copies, else stays as it was.
TEST(SonucListesi, RuloLevhasiKesimBoyunuKorurYetimYalnizcaSigdigiPlakaya) {
    Is is_;
    is_.stoklar = {Stok("Artık 2", 500, 300), rulo_plakasi(1250, 3000, 10)};
    is_.parca_ekle({geometriden_parca("K", "", ornek::dikdortgen(0, 0, 700, 400), {})});
    Levha rulo(1, 1414, 1250, {Yerlesim{0, 0.0, false, 10.0, 10.0}});
    rulo.rulo = true;
    rulo.artik_cizgiler = {{1414, 0, 1414, 1250}};
    Levha kontur = rulo.kopya();
    kontur.artik_cizgiler = {{0, 0, 1414, 0}, {1414, 0, 1414, 1250}, {1414, 1250, 0, 1250}};
    std::vector<Levha> l = {rulo, kontur};
    EXPECT_TRUE(levhalari_plakalara_esle(l, is_.parcalar, is_.stoklar, {0, 1}).empty());
    EXPECT_DOUBLE_EQ(l[0].genislik, 1414);
    EXPECT_DOUBLE_EQ(l[0].yukseklik, 1250);
    EXPECT_EQ(l[0].artik_cizgiler, rulo.artik_cizgiler);
    // The roll made wider: the length stays, the lines span the new width.
    std::vector<Stok> genis = {is_.stoklar[0], rulo_plakasi(1500, 3000, 10)};
    EXPECT_TRUE(levhalari_plakalara_esle(l, is_.parcalar, genis, {0, 1}).empty());
    EXPECT_DOUBLE_EQ(l[1].genislik, 1414);
    EXPECT_DOUBLE_EQ(l[1].yukseklik, 1500);
    EXPECT_EQ(l[1].artik_cizgiler,
              (std::vector<Kesim_cizgisi>{{0, 0, 1414, 0}, {1414, 0, 1414, 1500}, {1414, 1500, 0, 1500}}));

    // The coil plate deleted: no plate holds the roll sheet, which stays as it was.
    l = {rulo};
    std::vector<YetimLevha> y = levhalari_plakalara_esle(l, is_.parcalar, {is_.stoklar[0]}, {0});
    ASSERT_EQ(y.size(), 1u);
    EXPECT_FALSE(y[0].yeni_stok);
    EXPECT_EQ(l[0].stok_no, 1);
    EXPECT_DOUBLE_EQ(l[0].genislik, 1414);
    // A plain sheet whose plate is gone: not onto the 500 × 300 remnant its
    // 700 × 400 copy does not fit, onto the first plate that holds it.
    Levha duz(5, 3000, 1500, {Yerlesim{0, 0.0, false, 10.0, 10.0}});
    l = {duz};
    y = levhalari_plakalara_esle(l, is_.parcalar, {Stok("Artık 2", 500, 300), Stok("Plaka", 1000, 500)}, {0, std::nullopt});
    ASSERT_EQ(y.size(), 1u);
    EXPECT_EQ(y[0].yeni_stok, 1);
    EXPECT_EQ(l[0].stok_no, 1);
    EXPECT_DOUBLE_EQ(l[0].genislik, 1000);
    l = {duz};
    y = levhalari_plakalara_esle(l, is_.parcalar, {Stok("Artık 2", 500, 300)}, {0});
    EXPECT_FALSE(y.at(0).yeni_stok);
    EXPECT_EQ(l[0].stok_no, 5);
    EXPECT_DOUBLE_EQ(l[0].genislik, 3000);
}

TEST(SonucListesi, LevhaAdediStokIcindeKalir) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("S", 3000, 1500, 5);
    is_.stoklar.emplace_back("Sınırsız", 3000, 1500);
    for (int a : {1, 3, 1}) {
        is_.levhalar.emplace_back(0, 3000, 1500);
        is_.levhalar.back().adet = a;
    }
    is_.levhalar.emplace_back(1, 3000, 1500);
    AdetSiniri s = levha_adedi_sinirla(is_, 0, 2);
    EXPECT_EQ(s.deger, 1);
    ASSERT_TRUE(s.uyari);
    EXPECT_EQ(*s.uyari, "Stokta S için 5 plaka var; en fazla 1 olabilir.");
    s = levha_adedi_sinirla(is_, 3, 250000);
    EXPECT_EQ(s.deger, 100000);
    EXPECT_FALSE(s.uyari);
    EXPECT_EQ(levha_adedi_sinirla(is_, 3, -7).deger, 1);
    is_.levhalar[0].isaretli = true;
    is_.levhalar[2].isaretli = true;
    EXPECT_EQ(sonuc_hedefleri(is_, 1), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(sonuc_basligi(is_, false), "yuva(4, işaretli:2, plaka:6)   ort. %0.0");
    EXPECT_EQ(sonuc_basligi(is_, true), "layouts(4, checked:2, plates:6)   avg. 0.0%");
}

TEST(SonucListesi, PlakaDegisimiIsinKopyasindaCalisir) {
    Is is_ = ornek::iki_levhali();
    is_.stoklar.emplace_back("Küçük", 800, 600, 2);
    is_.stoklar[0].aktif = true;
    const Is once = is_;
    auto kopya = std::make_shared<Is>(is_.hafif_kopya());
    Motor motor(kopya);
    std::vector<std::string> bildirim;
    const PlakaDegisimi s = plaka_degistir_isi(kopya, motor, 1, 1, 0.3, nullptr,
                                               [&](const std::string& m) { bildirim.push_back(m); });
    EXPECT_EQ(s.yeni.stok_no, 1);
    EXPECT_DOUBLE_EQ(s.yeni.genislik, 800);
    // Every copy of the old result is somewhere: on the new sheet, on new
    // sheets (at most the stock allows) or among the unplaced.
    std::size_t toplam = s.yeni.parcalar.size() + s.kalan.size();
    for (const Levha& l : s.ekler) toplam += l.parcalar.size();
    EXPECT_EQ(toplam, is_.levhalar[1].parcalar.size());
    EXPECT_LE(s.ekler.size(), 1u);  // stock 2, the re-nested sheet uses one
    ASSERT_FALSE(bildirim.empty());
    EXPECT_EQ(bildirim[0], "Sonuç2 yeni plakaya (800×600) diziliyor…");
    // The live job is untouched: plates, their flags and the results.
    ASSERT_EQ(is_.stoklar.size(), once.stoklar.size());
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i) EXPECT_EQ(is_.stoklar[i].aktif, once.stoklar[i].aktif);
    EXPECT_EQ(is_.levhalar[1].stok_no, 0);
}

// On the plate change no copy stands on the new plate yet: the layout that
// places more is kept. 174 copies of 11 types brought from their remnant
// onto an 800 x 700 plate: the result holds at least as many as the
// engine's layouts of them by its start orders (after the run's last
// check) on that plate; keeping the old sheet mended type by type put far
// fewer on it.
TEST(SonucListesi, PlakaDegisimiTazeDizimKadarKoyar) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_karisik_aralik_1den_4e.nest");
    ASSERT_TRUE(eksik.empty());
    Is is_ = std::move(acilan);
    is_.stoklar.emplace_back("Küçük", 800, 700, 1);
    const int yeni_stok = static_cast<int>(is_.stoklar.size() - 1);
    const Levha& l = is_.levhalar.at(0);
    std::size_t taze = 0;
    {
        Motor m(std::make_shared<Is>(is_.hafif_kopya()));
        Kalanlar kalanlar;
        for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
        for (const auto& sira : m._kopya_sirasi(kalanlar)) {
            auto d = m._tek_levha(Levha(yeni_stok, 800, 700), sira);
            std::vector<Levha> v{std::move(d.levha)};
            std::vector<int> sigmayan;
            m._cakisanlari_ayikla(v, {}, sigmayan);
            taze = std::max(taze, v.front().parcalar.size());
        }
    }
    ASSERT_GT(taze, 50u);
    // The engine's own run of the copies on one sheet of that plate, in
    // a quarter of the time the plate change is given (the run keeps times
    // of its own past a short one: on a busy machine the plate change is
    // given four times what the run took).
    std::size_t kosu = 0;
    double kosu_sn = 0.0;
    {
        Motor m(std::make_shared<Is>(is_.hafif_kopya()));
        m.gerekirse_yenile();
        Kalanlar kalanlar;
        for (const Yerlesim& y : l.parcalar) kalanlar[y.tur] += 1;
        const auto bas = std::chrono::steady_clock::now();
        const DizSonucu d = m.diz(kalanlar, {Levha(yeni_stok, 800, 700)}, 0.5, nullptr, false);
        kosu_sn = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
        ASSERT_EQ(d.levhalar.size(), 1u);
        kosu = d.levhalar[0].parcalar.size();
    }
    auto kopya = std::make_shared<Is>(is_.hafif_kopya());
    Motor motor(kopya);
    const PlakaDegisimi s =
        plaka_degistir_isi(kopya, motor, 0, yeni_stok, std::max(2.0, 4.0 * kosu_sn), nullptr, nullptr);
    EXPECT_EQ(s.yeni.stok_no, yeni_stok);
    EXPECT_GE(s.yeni.parcalar.size(), taze);
    EXPECT_GE(s.yeni.parcalar.size(), kosu);
    EXPECT_TRUE(motor.cakisanlar(s.yeni).empty());
}

// On the plate change no copy stands on the new plate yet, so a copy that
// happens to stand clean there holds no claim: a 110 x 30 bar left across
// the middle of a 210 x 105 plate gives way to the two 100 mm plates that
// fill it (kept, the bar would leave both plates out; laid anew, no plate
// has room beside it).
TEST(SonucListesi, PlakaDegisimiDahaCokKoyaniTutar) {
    Is is_;
    is_.parca_ekle({geometriden_parca("plaka", "", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {}, {}, {}, {}),
                    geometriden_parca("cubuk", "", {{0, 0}, {110, 0}, {110, 30}, {0, 30}}, {}, {}, {}, {})});
    is_.ayarlar["parca_araligi"] = 0.0;
    is_.ayarlar["kenar_payi"] = 0.0;
    is_.stoklar = {Stok("Uzun", 500, 105), Stok("Kısa", 210, 105)};
    Levha l(0, 500, 105);
    l.parcalar = {Yerlesim{1, 0, false, 50, 37.5}, Yerlesim{0, 0, false, 250, 2}, Yerlesim{0, 0, false, 360, 2}};
    is_.levhalar.push_back(l);
    auto kopya = std::make_shared<Is>(is_.hafif_kopya());
    Motor motor(kopya);
    const PlakaDegisimi s = plaka_degistir_isi(kopya, motor, 0, 1, 0.3, nullptr, nullptr);
    EXPECT_EQ(s.yeni.stok_no, 1);
    ASSERT_EQ(s.yeni.parcalar.size(), 2u);
    for (const Yerlesim& y : s.yeni.parcalar) EXPECT_EQ(y.tur, 0);
    EXPECT_EQ(s.sigmayan, std::vector<int>{1});
    EXPECT_TRUE(motor.cakisanlar(s.yeni).empty());
}

// The stop request reaches the plate change's first step, the re-nest of the
// sheet's own copies: with the stop set it gives its first layout at once
// instead of searching for the whole (here an hour's) time, and no new sheet
// is opened. Without the check this test runs into ctest's time limit.
TEST(SonucListesi, PlakaDegisimiIlkAdimdaDurur) {
    Is is_ = ornek::iki_levhali();
    is_.stoklar.emplace_back("Küçük", 800, 600, 2);
    auto kopya = std::make_shared<Is>(is_.hafif_kopya());
    Motor motor(kopya);
    std::atomic<bool> durdur{true};
    motor.durdur = true;
    const PlakaDegisimi s = plaka_degistir_isi(kopya, motor, 1, 1, 3600.0, &durdur, nullptr);
    EXPECT_EQ(s.yeni.stok_no, 1);
    EXPECT_TRUE(s.ekler.empty());
    EXPECT_TRUE(s.kalan.empty());
    EXPECT_EQ(s.yeni.parcalar.size() + s.sigmayan.size(), is_.levhalar[1].parcalar.size());
    EXPECT_FALSE(s.yeni.parcalar.empty());
}

// "Change plate" of a coil sheet of 120 copies, 1250 wide, onto a coil
// plate 600 wide: what the new coil sheet does not hold goes onto further
// sheets of that coil plate, each cut off after its copies as the roll run
// cuts them (the last one of a few copies far short of the plate's 1500),
// and no copy is lost.
TEST(SonucListesi, RuloPlakaDegisimiEkLevhalariKopyalarinBittigiYerdeKeser) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/coil_run_saved_en_plus_600_coil_plate.nest");
    ASSERT_TRUE(eksik.empty());
    ASSERT_EQ(acilan.stoklar.at(4).yukseklik, 600);
    auto kopya = std::make_shared<Is>(acilan.hafif_kopya());
    Motor motor(kopya);
    const PlakaDegisimi s = plaka_degistir_isi(kopya, motor, 0, 4, 1.0, nullptr, nullptr);
    EXPECT_TRUE(s.yeni.rulo);
    ASSERT_FALSE(s.ekler.empty());
    std::size_t toplam = s.yeni.parcalar.size() + s.kalan.size();
    for (const Levha& e : s.ekler) {
        toplam += e.parcalar.size();
        SCOPED_TRACE(e.genislik);
        ASSERT_FALSE(e.parcalar.empty());
        EXPECT_EQ(e.stok_no, 4);
        EXPECT_TRUE(e.rulo);
        EXPECT_EQ(e.artik_cizgiler.size(), 1u);
        double x1 = 0;
        for (const Yerlesim& y : e.parcalar) x1 = std::max(x1, motor._gercek_kutu(y)[2]);
        // At the roll margin (10) past the copies' rightmost edge, to a
        // whole millimetre.
        EXPECT_GE(e.genislik, x1 + 10 - 1e-9);
        EXPECT_LE(e.genislik, std::ceil(x1 + 10) + 1e-9);
    }
    EXPECT_EQ(toplam, acilan.levhalar.at(0).parcalar.size());
}

// A result card's plate line names the program's default stock as the
// language shows it; another name stays as written.
TEST(SonucListesi, PlakaSatiriVarsayilanStokAdiniCevirir) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Yazım 1", 3000, 1500);
    is_.stoklar.emplace_back("Rulo A", 2500, 1250);
    Levha l(0, 3000, 1500);
    t_kur([](std::string_view s) -> std::string { return s == "Yazım 1" ? "Plate 1" : std::string(s); });
    EXPECT_EQ(plaka_satiri(is_, l), "Plate 1 3000x1500");
    l.stok_no = 1;
    EXPECT_EQ(plaka_satiri(is_, l), "Rulo A 3000x1500");
    t_kur({});
    l.stok_no = 0;
    EXPECT_EQ(plaka_satiri(is_, l), "Yazım 1 3000x1500");
}
