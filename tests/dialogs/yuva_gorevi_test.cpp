// The nest task window: the number rules, OK writing the job (each result
// follows its own plate when rows move or go), the refusals, the plate table
// and its cell editor under Xvfb (a size of zero or below keeps the old
// one; the editor's timers go with the window).
#include "dialogs/yuva_gorevi.h"

#include "tk/tk_test_ortak.h"

#include <chrono>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace std::chrono_literals;

namespace {

Is uc_plakali() {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("A", 3000, 1500);
    is_.stoklar.emplace_back("B", 2500, 1250, 4, true, 5.0);
    is_.stoklar.emplace_back("C", 2000, 1000);
    for (int s = 0; s < 3; ++s) is_.levhalar.emplace_back(s, is_.stoklar[s].genislik, is_.stoklar[s].yukseklik);
    return is_;
}

TEST(YuvaGoreviMantik, Sayilar) {
    EXPECT_EQ(gorev_sayi("2,5 mm"), 2.5);
    EXPECT_EQ(gorev_sayi("0,5"), 0.5);
    EXPECT_FALSE(gorev_sayi("1.000,5"));
    EXPECT_FALSE(gorev_sayi("3 MM"));
    EXPECT_FALSE(gorev_sayi("inf"));
    EXPECT_FALSE(gorev_sayi("-NaN"));
    EXPECT_FALSE(gorev_sayi(""));
    EXPECT_EQ(gorev_yaz(2.0), "2,00");
    EXPECT_EQ(gorev_yaz(10), "10,00");
}

TEST(YuvaGoreviMantik, SatirlarVeVarsayilan) {
    Is bos;
    bos.stoklar.clear();
    const auto s = plaka_satirlari(bos);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].ad, "Standart");
    EXPECT_EQ(s[0].marj, 3.0);
    EXPECT_FALSE(s[0].kaynak);
    Is is_ = uc_plakali();
    is_.ayarlar["kenar_payi"] = 8;
    const auto r = plaka_satirlari(is_);
    EXPECT_EQ(r[0].marj, 8.0);
    EXPECT_EQ(r[1].marj, 5.0);
    EXPECT_EQ(r[2].kaynak, 2);
    EXPECT_EQ(plaka_satir_metni(r[1], 1),
              (std::vector<std::string>{"▣ 2", "✔", "B", "2500", "1250", "5", "4"}));
    EXPECT_EQ(plaka_satir_metni(r[0], 0)[6], "Sonsuz");
}

TEST(YuvaGoreviMantik, TamamIsiYazarSonuclarKendiPlakalarindaKalir) {
    Is is_ = uc_plakali();
    std::vector<PlakaSatiri> s = plaka_satirlari(is_);
    // "C" moved to the top, "A" deleted, a new plate at the end.
    std::swap(s[0], s[2]);
    s.erase(s.begin() + 2);
    PlakaSatiri yeni;
    yeni.ad = "Yeni";
    s.push_back(yeni);
    GorevAlanlari a{"  İş 1 ", "", "2,5", "Azot", "-3", false, Json::object()};
    EXPECT_EQ(gorev_hatasi(a, s), "");
    const auto kaynak = gorev_uygula(is_, a, s);
    EXPECT_EQ(kaynak, (std::vector<std::optional<int>>{2, 1, std::nullopt}));
    ASSERT_EQ(is_.stoklar.size(), 3u);
    EXPECT_EQ(is_.stoklar[0].ad, "C");
    EXPECT_EQ(is_.levhalar[0].stok_no, 0);  // "A" is gone: the first plate
    EXPECT_EQ(is_.levhalar[1].stok_no, 1);  // "B" stayed second
    EXPECT_EQ(is_.levhalar[2].stok_no, 0);  // "C" moved to the top
    EXPECT_EQ(is_.ad, "İş 1");
    EXPECT_EQ(is_.malzeme["kalinlik"], 2.5);
    EXPECT_EQ(is_.malzeme["gaz"], "azot");
    EXPECT_EQ(is_.ayarlar["parca_araligi"], 0.0);
    EXPECT_EQ(is_.ayarlar["oto_teknik"], false);
    EXPECT_EQ(is_.ayarlar["kerf_ana"], false);
    EXPECT_EQ(is_.stoklar[1].marj, 5.0);
    EXPECT_TRUE(is_.degisti);
}

TEST(YuvaGoreviMantik, Reddler) {
    std::vector<PlakaSatiri> s(1);
    GorevAlanlari a{"", "", "0", "", "", true, Json::object()};
    s[0].aktif = false;
    EXPECT_EQ(gorev_hatasi(a, s), "Kalınlık geçerli bir sayı olmalı.");
    a.kalinlik = "-1";
    EXPECT_EQ(gorev_hatasi(a, s), "Kalınlık geçerli bir sayı olmalı.");
    a.kalinlik = "1";
    EXPECT_EQ(gorev_hatasi(a, s), "En az bir plaka 'Kullan' olarak işaretli olmalı.");
}

class YuvaGoreviPencere : public tk::test::TkTest {};

// Writes `metin` into a cell of the first row and confirms the window: OK
// saves an open cell first.
void hucreye_yaz_ve_onayla(tk::Yorumlayici& y, Is& is_, const std::string& alan, const std::string& metin) {
    YuvaGorevi p(y, ".", is_, std::nullopt, false);
    p._duzenle(0, alan);
    const std::string g = p.duzenleyici_girisi();
    ASSERT_FALSE(g.empty());
    y.cagir(g, "delete", 0, "end");
    y.cagir(g, "insert", 0, metin);
    y.cagir(p.tamam_dugmesi, "invoke");
    EXPECT_TRUE(p.sonuc);
    EXPECT_FALSE(y.var_mi(p.pen));
}

TEST_F(YuvaGoreviPencere, OlcuSifirVeAltindaEskisiKalir) {
    Is is_ = uc_plakali();
    const struct {
        const char* alan;
        const char* metin;
        double x, marj;
        std::optional<int> adet;
    } durumlar[] = {
        {"x", "-500", 3000, 10, std::nullopt}, {"x", "0", 3000, 10, std::nullopt},
        {"x", "2800 mm", 2800, 10, std::nullopt}, {"marj", "0", 2800, 0, std::nullopt},
        {"marj", "-1", 2800, 0, std::nullopt}, {"adet", "7,9", 2800, 0, 7}, {"adet", "sonsuz", 2800, 0, std::nullopt},
    };
    for (const auto& d : durumlar) {
        hucreye_yaz_ve_onayla(*y, is_, d.alan, d.metin);
        EXPECT_EQ(is_.stoklar[0].genislik, d.x) << d.alan << " " << d.metin;
        EXPECT_EQ(is_.stoklar[0].marj, d.marj) << d.alan << " " << d.metin;
        EXPECT_EQ(is_.stoklar[0].adet, d.adet) << d.alan << " " << d.metin;
    }
}

TEST_F(YuvaGoreviPencere, TabloIslemleriVeIptal) {
    Is is_ = uc_plakali();
    const Is once = is_;
    auto p = std::make_unique<YuvaGorevi>(*y, ".", is_, std::string("öneri"), false);
    std::vector<std::string> mesajlar;
    p->mesaj = [&](const std::string&, const std::string& b, const std::string& m) { mesajlar.push_back(b + ": " + m); };
    EXPECT_EQ(y->cagir(p->tv, "children", "").metinler().size(), 3u);
    EXPECT_EQ(p->_secili(), 0);
    p->_tasi(-1);  // up from the first row: nothing
    EXPECT_EQ(p->satirlar[0].ad, "A");
    p->_tasi(1);
    EXPECT_EQ(p->satirlar[1].ad, "A");
    EXPECT_EQ(p->_secili(), 1);
    p->_ekle(true);  // a remnant, its width cell open for editing
    EXPECT_EQ(p->satirlar.back().ad, "Artık 2");
    EXPECT_EQ(p->satirlar.back().adet, 1);
    EXPECT_FALSE(p->duzenleyici_girisi().empty());
    for (int i = 0; i < 3; ++i) p->_sil();
    EXPECT_EQ(p->satirlar.size(), 1u);
    p->_sil();
    EXPECT_EQ(p->satirlar.size(), 1u);
    EXPECT_EQ(mesajlar, (std::vector<std::string>{"Plaka: En az bir plaka olmalı."}));
    // The keypad of a number cell is due 60 ms later: the window goes first.
    p->_duzenle(0, "y");
    p.reset();
    y->bekle([] { return false; }, 300ms);
    EXPECT_EQ(is_.stoklar.size(), once.stoklar.size());
    EXPECT_EQ(is_.stoklar[0].ad, "A");
}

}  // namespace
