// The plan picker on a real interpreter: rows by plate use, the preview of
// the selected row, the gallery built once with its thumbnails, the choice
// handed back with the file it was opened for, and the messages of a row
// without layout data.
#include "ortak/kutu_kaydi.h"
#include "quote/yerlesim_penceresi.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <chrono>

#include "../tk/tk_test_ortak.h"
#include "ornek_sonuc.h"
#include "ortak/gecici_klasor.h"

namespace velmorak {
namespace {

using namespace std::chrono_literals;

class YerlesimPenceresiTest : public tk::test::TkTest {
protected:
    std::vector<std::string> mesajlar;
    PlanSeciciSecenegi secenek() {
        PlanSeciciSecenegi s;
        quote::Kutular k;
        k.mesaj = [this](const std::string&, const std::string&, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m});
            mesajlar.push_back(b + "|" + m);
            return true;
        };
        s.kutular = k;
        s.harici_ac = [](const std::string&) {};
        return s;
    }
};

TEST(YerlesimMetinleri, SatirVeBilgi) {
    EXPECT_EQ(plan_satiri_metni({2, "Sonuç 2", 83.456, 14}), "Sonuç 2  —  %83.5, 14 parça");
    PlanVerisi v;
    v.plaka_genislik = 1250.6;
    v.parcalar.resize(42);
    EXPECT_EQ(plan_bilgi_metni(v, {1, "x", 78.456, 0}), "Plaka: 1251 × ? mm   •   Parça: 42   •   Kullanım: %78.5");
    // English: the count decides the word, a count's label is plural
    dil::kur("en");
    const std::string bir = plan_satiri_metni({2, "Sonuç 2", 83.456, 1}), on = plan_satiri_metni({2, "B", 83.456, 14});
    v.parcalar.resize(2);
    const std::string bilgi = plan_bilgi_metni(v, {1, "x", 78.456, 0});
    dil::detail::sifirla();
    EXPECT_EQ(bir, "Sonuç 2  —  83.5%, 1 part");
    EXPECT_EQ(on, "B  —  83.5%, 14 parts");
    EXPECT_EQ(bilgi, "Plate: 1251 × ? mm   •   Parts: 2   •   Utilisation: 78.5%");
}

TEST_F(YerlesimPenceresiTest, SecimAcildigiDosyaninPlaniniVerir) {
    test::GeciciKlasor k;
    const std::string a = (k / "a.nrp2").string(), b = (k / "b.nrp2").string();
    test::ornek_sonuc_yaz(a, " (a)");
    test::ornek_sonuc_yaz(b, " (b)");
    std::vector<std::string> gelen;
    auto geri = [&](const std::string& yol, const PlanSatiri& s, const PlanVerisi& v) {
        gelen.push_back(yol + "|" + s.ad + "|" + std::to_string(v.parcalar.size()));
    };
    std::weak_ptr<YerlesimPenceresi> zayif;
    {
        auto pa = YerlesimPenceresi::ac(*y, ".", a, sonuclari_listele(a), geri, secenek());
        auto pb = YerlesimPenceresi::ac(*y, ".", b, sonuclari_listele(b), geri, secenek());
        zayif = pa;
        const std::string pen = pa->pencere();
        EXPECT_EQ(y->cagir("wm", "title", pen).metin(), "Yerleşim Planları — a.nrp2");
        // Rows by falling plate use; the first one selected and drawn.
        const auto satirlar = y->cagir(pa->liste_kutusu(), "get", 0, "end").metinler();
        ASSERT_EQ(satirlar.size(), 3u);
        EXPECT_EQ(satirlar[0], "Levha B (a)  —  %88.0, 2 parça");
        EXPECT_EQ(satirlar[2], "Levha A (a)  —  %61.2, 3 parça");
        EXPECT_EQ(pa->aktif_sira(), 0);
        EXPECT_NE(y->cagir(pa->onizleme_alani(), "cget", "-image").metin(), "");
        EXPECT_EQ(y->cagir(pa->bilgi_etiketi(), "cget", "-text").metin(),
                  "Plaka: 3000 × 1500 mm   •   Parça: 2   •   Kullanım: %88.0");

        // A row without layout data: message, window stays.
        pa->listede_sec(1);
        EXPECT_EQ(y->cagir(pa->onizleme_alani(), "cget", "-text").metin(),
                  "Bu sonucun yerleşim verisi\nbu dosya formatında bulunamadı.");
        y->cagir(pen + ".alt.sec", "invoke");
        ASSERT_EQ(mesajlar.size(), 1u);
        EXPECT_EQ(mesajlar[0], "Bilgi|Bu sonucun yerleşim verisi bu dosya formatında bulunamadı.");
        EXPECT_TRUE(y->var_mi(pen));

        // The gallery is built once, its thumbnails come one per step.
        y->cagir(pa->sekmeler(), "select", 1);
        y->pompala();
        ASSERT_TRUE(pa->galeri_basladi());
        ASSERT_TRUE(y->bekle([&] { return pa->kucuk_resim_sayisi() == 2; }, velmorak::test::BEKLEME));
        y->bekle([] { return false; }, 50ms);
        EXPECT_EQ(y->cagir(pa->galeri_ic() + ".k1.r", "cget", "-text").metin(), "önizleme yok");
        y->cagir(pa->sekmeler(), "select", 0);
        y->cagir(pa->sekmeler(), "select", 1);
        y->pompala();
        EXPECT_EQ(pa->kucuk_resim_sayisi(), 2);

        // Double click on the last card chooses Levha A of file a, while the
        // picker of file b is open too.
        y->cagir("update");
        const std::string kart = pa->galeri_ic() + ".k2.y";
        y->cagir("event", "generate", kart, "<ButtonPress-1>", "-x", 5, "-y", 5);
        y->cagir("event", "generate", kart, "<ButtonRelease-1>", "-x", 5, "-y", 5);
        y->cagir("event", "generate", kart, "<ButtonPress-1>", "-x", 5, "-y", 5);
        y->pompala();
        ASSERT_EQ(gelen.size(), 1u);
        EXPECT_EQ(gelen[0], a + "|Levha A (a)|3");
        EXPECT_FALSE(y->var_mi(pen));
        y->cagir("destroy", pb->pencere());
    }
    ASSERT_TRUE(y->bekle([&] { return zayif.expired(); }, velmorak::test::BEKLEME));
}

TEST_F(YerlesimPenceresiTest, BosListeVeKapanmaZamanlayicilari) {
    test::GeciciKlasor k;
    const std::string a = (k / "a.nrp2").string();
    test::ornek_sonuc_yaz(a);
    {
        auto p = YerlesimPenceresi::ac(*y, ".", a, {}, {}, secenek());
        EXPECT_FALSE(p->aktif_sira());
        p->sec();
        ASSERT_EQ(mesajlar.size(), 1u);
        EXPECT_EQ(mesajlar[0], "Bilgi|Önce listeden bir plan seçin.");
        p->harici_ac();
        EXPECT_EQ(mesajlar.size(), 2u);
        y->cagir("destroy", p->pencere());
    }
    // Closing while thumbnails and a delayed redraw are pending cancels them.
    auto p = YerlesimPenceresi::ac(*y, ".", a, sonuclari_listele(a), {}, secenek());
    y->cagir(p->sekmeler(), "select", 1);
    y->pompala();
    y->cagir("event", "generate", p->onizleme_alani(), "<Configure>");
    y->cagir("destroy", p->pencere());
    std::weak_ptr<YerlesimPenceresi> zayif = p;
    p.reset();
    ASSERT_TRUE(y->bekle([&] { return zayif.expired(); }, velmorak::test::BEKLEME));
    y->bekle([] { return false; }, 250ms);
}

}  // namespace
}  // namespace velmorak
