// The shaped remnant-sheet window: a remnant drawn clockwise by typed lengths
// with a hole comes back counter-clockwise with a clockwise hole and reads as
// a stock sheet with its shape; a stored sketch reopens as it was; a damaged
// one opens empty with a message; cancelling returns nothing.
#include "standard_parts/standart_diyalog.h"

#include "pencere_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <cmath>

#include <gtest/gtest-spi.h>

using namespace velmorak;
using namespace velmorak::dialogs::test;

namespace {

using LevhaCizTest = standard_parts::test::PencereTest;

double alan(const Json& halka) {
    Nokta_listesi n;
    for (const Json& p : halka) n.push_back({p[0].get<double>(), p[1].get<double>()});
    return alan_hesapla(n);
}

}  // namespace

TEST_F(LevhaCizTest, CizilenArtikStokKaydiOlur) {
    LevhaCizim l(*y, ".ana", "", 0, std::nullopt);
    EXPECT_EQ(l.adet_var.al(), "1");
    OzelCizim& e = *l.ozel;
    ASSERT_TRUE(bekle([&] { return !e._ilk_sigdir; }));
    EXPECT_EQ(y->cagir("winfo", "manager", y->cagir("winfo", "parent", e.kalan_kutusu)).metin(), "");
    EXPECT_EQ(e.arac, "ciz");

    // Clockwise: up, right, down, then C closes.
    yaz(e.tuval, "300 90");
    yaz(e.tuval, "500<0");
    yaz(e.tuval, "300 -90");
    tus(e.tuval, "C");
    ASSERT_TRUE(e.kapali);
    EXPECT_EQ(e.noktalar, (Nokta_listesi{{0, 0}, {0, 300}, {500, 300}, {500, 0}}));

    // A round hole: the hole tool, a click, its diameter in the entry box.
    e.arac_var.ata("daire");
    e._arac_degisti();
    const Nokta m = e.gor.ekran(101, 99);
    hareket(e, m);
    olay(e.tuval, "<Button-1>", m);
    olay(e.tuval, "<ButtonRelease-1>", m);
    ASSERT_TRUE(e._kutu);
    const std::string giris = e._kutu->first + ".i.e";
    EXPECT_EQ(y->cagir(giris, "get").metin(), "10");
    giris_yaz(*y, giris, "50");
    tus(giris, "KP_Enter");
    ASSERT_EQ(e.delikler.size(), 1u);
    EXPECT_EQ(e.delikler[0], (EskizDeligi{"daire", 100, 100, 50}));

    l.ad_var.ata("  Artık 7 ");
    l.adet_var.ata("2,9");
    ASSERT_TRUE(l._tamam());
    EXPECT_FALSE(y->var_mi(l.pen));
    ASSERT_TRUE(l.sonuc);
    const Json& r = *l.sonuc;
    EXPECT_EQ(r["ad"], "Artık 7");
    EXPECT_EQ(r["adet"], 2);
    EXPECT_EQ(r["g"], 500.0);
    EXPECT_EQ(r["y"], 300.0);
    EXPECT_GT(alan(r["sekil"]["dis"]), 0.0);
    ASSERT_EQ(r["sekil"]["delikler"].size(), 1u);
    EXPECT_LT(alan(r["sekil"]["delikler"][0]), 0.0);
    EXPECT_EQ(r["sekil"]["eskiz"]["kilit"], Json::array({0, 1, 2}));

    // The caller keeps it in its stock row: it reads back as a shaped sheet.
    Json satir = {{"ad", r["ad"]}, {"g", r["g"]}, {"y", r["y"]}, {"adet", r["adet"]}, {"artik", true},
                  {"sekil", r["sekil"]}};
    const Stok s = Stok::sozlukten(satir);
    ASSERT_TRUE(s.sekil);
    EXPECT_EQ((*s.sekil)["dis"], r["sekil"]["dis"]);
    EXPECT_NEAR(s.alan(), 500.0 * 300.0 - M_PI * 25 * 25, 10.0);  // the circle as chords
}

TEST_F(LevhaCizTest, KayitliCizimYenidenAcilirVeTamamlanir) {
    const Json eskiz = {{"noktalar", {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}},
                        {"r", 50.0},
                        {"delikler", {{"dikdortgen", 300, 300, 100, 50, 2.5}}},
                        {"kilit", {0, 2}}};
    const Json sekil = {{"dis", Json::array()}, {"delikler", Json::array()}, {"eskiz", eskiz}};
    std::string r_metni, arac;
    std::vector<std::string> kutular;
    pencerede([&](const std::string& pen) {
        const std::string r = metinli(*y, pen, "Köşe yarıçapı (tüm köşeler, mm)");
        const std::string alt = y->cagir("winfo", "parent", r).metin();
        for (const auto& w : y->cagir("winfo", "children", alt).metinler())
            if (y->cagir("winfo", "class", w).metin() == "TEntry") r_metni = y->cagir(w, "get").metin();
        y->cagir(metinli(*y, pen, "Tamam"), "invoke");
    });
    const auto sonuc = levha_ciz_diyalogu(*y, ".ana", "Depo", 3, sekil);
    EXPECT_EQ(r_metni, "50");
    ASSERT_TRUE(sonuc);
    EXPECT_EQ((*sonuc)["ad"], "Depo");
    EXPECT_EQ((*sonuc)["adet"], 3);
    EXPECT_EQ((*sonuc)["g"], 1000.0);
    EXPECT_EQ((*sonuc)["y"], 600.0);
    EXPECT_EQ((*sonuc)["sekil"]["eskiz"], eskiz);
    for (const Json& p : (*sonuc)["sekil"]["dis"])
        for (const Json& c : p) EXPECT_NEAR(c.get<double>() * 1e4, std::round(c.get<double>() * 1e4), 1e-6);
}

// A body that throws fails the test, its window closed at once.
TEST_F(LevhaCizTest, GovdesiHataAtanTestBasarisizOlur) {
    const auto bas = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(
        {
            pencerede([&](const std::string&) { throw DegerHatasi("gövde attı"); });
            EXPECT_FALSE(levha_ciz_diyalogu(*y, ".ana", "", std::nullopt, Json::object()));
        },
        "gövde attı");
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(4));
}

TEST_F(LevhaCizTest, BozukCizimBosAcilirIptalHicDondurmez) {
    // A damaged stored sketch: the window opens empty and says why.
    const Json bozuk = {{"eskiz", {{"noktalar", {{0, 0}, {"a", 5}, {10, 10}}}, {"kilit", {7}}}}};
    std::string mesaj, olcu;
    pencerede([&](const std::string& pen) {
        mesaj = y->cagir(pen + ".ana.alt.mesaj", "cget", "-text").metin();
        // "Tamam" on the empty sketch: the warning, the window stays.
        mesaji_yanitla(pen);
        y->cagir(metinli(*y, pen, "Tamam"), "invoke");
        EXPECT_TRUE(y->var_mi(pen));
        tus(pen, "Escape");
    });
    const auto sonuc = levha_ciz_diyalogu(*y, ".ana", "", std::nullopt, bozuk);
    EXPECT_FALSE(sonuc);
    EXPECT_NE(mesaj.find("Kayıtlı çizim okunamadı."), std::string::npos) << mesaj;
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], "Dış hat kapatılmadı: ilk köşeye tıklayın ya da sağ tık.");
}

// A remnant left unnamed takes the program's name for it in the language
// shown: "Remnant" in English, so no Turkish reaches the plate lists.
TEST_F(LevhaCizTest, AdsizArtikDildeAdlanir) {
    for (const char* dil_kodu : {"tr", "en"}) {
        dil::kur(dil_kodu);
        struct Geri {
            ~Geri() { dil::detail::sifirla(); }
        } geri;
        LevhaCizim l(*y, ".ana", "", 0, std::nullopt);
        OzelCizim& e = *l.ozel;
        ASSERT_TRUE(bekle([&] { return !e._ilk_sigdir; }));
        yaz(e.tuval, "300 90");
        yaz(e.tuval, "500<0");
        yaz(e.tuval, "300 -90");
        tus(e.tuval, "C");
        ASSERT_TRUE(e.kapali);
        ASSERT_TRUE(l._tamam());
        ASSERT_TRUE(l.sonuc);
        EXPECT_EQ((*l.sonuc)["ad"], std::string(dil_kodu) == "en" ? "Remnant" : "Artık");
    }
}
