// What the nesting runs compute without a window: progress and failure
// texts, the preparation of the automatic run, the counts a sheet cut
// several times may take, the fill request and the summary lines.
#include "core/errors.h"
#include "nest_window/calistirma_mantik.h"
#include "nest_window/ilerleme_onizleme.h"
#include "nest_window/ornek_is.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace velmorak;
using namespace velmorak::nest;

namespace {

Is ornek_is() {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle(ornek::parcalar(1.0));
    for (auto& p : is_.parcalar) p->adet = 5;
    return is_;
}

TEST(CalistirMantik, IlerlemeMetinleri) {
    EXPECT_EQ(deneme_metni(2, 4, 2), "Deneme 3 — şu ana kadar en iyi: 4 levha, 2 parça sığmadı");
    EXPECT_EQ(deneme_metni(1, 3, 0), "Deneme 2 — şu ana kadar en iyi: 3 levha");
    EXPECT_EQ(kopya_metni("Deneme 1", 2, 3), "Deneme 1  —  %66");
    EXPECT_EQ(kopya_metni("Deneme 1", 9, 20), "Deneme 1  —  %45");
    EXPECT_EQ(kopya_metni("Deneme 1", 0, 0), "Deneme 1  —  %0");
}

// The copy counter's gate: the first report passes, then one in each
// interval, whatever the clock's origin; of threads reporting at once one
// passes.
TEST(CalistirMantik, SeyrekGecitAralikBasinaBirRaporGecirir) {
    using S = SeyrekGecit::Saat;
    const S::time_point t0{};
    SeyrekGecit g(std::chrono::milliseconds(50));
    EXPECT_TRUE(g.gecsin(t0));
    EXPECT_FALSE(g.gecsin(t0 + std::chrono::milliseconds(49)));
    EXPECT_TRUE(g.gecsin(t0 + std::chrono::milliseconds(50)));
    EXPECT_FALSE(g.gecsin(t0 + std::chrono::milliseconds(60)));
    EXPECT_TRUE(g.gecsin(t0 + std::chrono::hours(1)));

    SeyrekGecit ortak(std::chrono::hours(1));
    std::atomic<int> gecen{0};
    std::vector<std::thread> isciler;
    for (int i = 0; i < 8; ++i)
        isciler.emplace_back([&] {
            for (int k = 0; k < 10000; ++k)
                if (ortak.gecsin()) ++gecen;
        });
    for (std::thread& t : isciler) t.join();
    EXPECT_EQ(gecen.load(), 1);
}

TEST(CalistirMantik, HataMetniIzinSon800KarakteriniTutar) {
    const std::string iz = std::string(1000, 'a') + "DegerHatasi: son";
    const std::string m = hata_metni("olmadı", iz);
    EXPECT_EQ(m.rfind("olmadı\n", 0), 0u);
    EXPECT_EQ(m.size(), std::string("olmadı\n").size() + 800);
    EXPECT_EQ(m.substr(m.size() - 3), "son");
    EXPECT_EQ(hata_metni("", "kısa"), "\nkısa");
    std::string uzun;
    for (int i = 0; i < 700; ++i) uzun += "ş";
    const std::string k = hata_kisa(uzun);
    EXPECT_EQ(k.size(), 600u * std::string("ş").size());
}

TEST(CalistirMantik, CokKesilenLevhaKalaniAdedeBolerekAlir) {
    const Kalanlar k{{0, 4}, {1, 2}, {2, 9}};
    const Kalanlar p = levha_payi(k, 3);
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p.at(0), 1);
    EXPECT_EQ(p.at(2), 3);
    EXPECT_FALSE(p.contains(1));
    EXPECT_EQ(levha_payi(k, 0), k);  // a count of 0 reads as 1
    Kalanlar kal = k;
    kalandan_dus(kal, {{0, 1}, {2, 3}}, 3);
    EXPECT_EQ(kal.at(0), 1);
    EXPECT_FALSE(kal.contains(2));
    EXPECT_EQ(kal.at(1), 2);
}

TEST(CalistirMantik, DizilimHazirligiKiplereGore) {
    Is is_ = ornek_is();
    Levha l = ornek::sirala(is_, 0, {0, 1}, 4, 10.0);
    l.adet = 2;  // every copy on it is cut twice
    is_.levhalar.push_back(l);
    // "tum": everything again on new sheets.
    DizilimHazirligi h = dizilim_hazirla(is_, std::string("tum"), "oto", {});
    EXPECT_TRUE(h.sabit.empty());
    EXPECT_TRUE(h.yeni_levha);
    EXPECT_EQ(h.kalanlar.at(0), 5);
    // "kalan": the sheet stays; its copies count twice.
    h = dizilim_hazirla(is_, std::string("kalan"), "oto", {});
    ASSERT_EQ(h.sabit.size(), 1u);
    EXPECT_EQ(h.kalanlar.at(0), 1);
    EXPECT_EQ(h.kalanlar.at(1), 1);
    EXPECT_EQ(h.kalanlar.at(2), 5);
    // "sadece" with a selection: only those types.
    h = dizilim_hazirla(is_, std::string("kalan"), "sadece", {2});
    ASSERT_EQ(h.kalanlar.size(), 1u);
    EXPECT_EQ(h.kalanlar.at(2), 5);
    // Stored "Mevcut" from the window: kept sheets emptied of the nested types, no new sheet.
    is_.ayarlar["yuva"] = Json{{"plaka_modu", "Mevcut"}, {"temizle", true}, {"secim", "Seçilmiş"}};
    h = dizilim_hazirla(is_, std::nullopt, "oto", {0});
    EXPECT_FALSE(h.yeni_levha);
    ASSERT_EQ(h.sabit.size(), 1u);
    for (const Yerlesim& y : h.sabit[0].parcalar) EXPECT_NE(y.tur, 0);
    EXPECT_EQ(h.kalanlar.at(0), 5);
    EXPECT_EQ(h.kalanlar.size(), 1u);
    // A menu run with "Mevcut" stored runs with the plate list.
    h = dizilim_hazirla(is_, std::string("tum"), "oto", {});
    EXPECT_EQ(h.y["plaka_modu"], "Liste");
    EXPECT_TRUE(h.yeni_levha);
    // Old saves: "mod" gives the plate mode; "Mevcut" without results falls back.
    Is bos = ornek_is();
    bos.ayarlar["yuva"] = Json{{"mod", "Mevcut"}};
    h = dizilim_hazirla(bos, std::nullopt, "oto", {});
    EXPECT_TRUE(h.mevcut_yok);
    EXPECT_EQ(h.y["plaka_modu"], "Liste");
}

TEST(CalistirMantik, AktifSonucVeOzetler) {
    EXPECT_EQ(dizilim_aktif(false, 5, 3), 2);
    EXPECT_EQ(dizilim_aktif(false, 1, 4), 1);
    EXPECT_EQ(dizilim_aktif(false, -1, 4), 0);
    EXPECT_EQ(dizilim_aktif(true, 3, 4), 0);
    EXPECT_EQ(dizilim_aktif(false, 2, 0), -1);
    Is is_ = ornek_is();
    const std::string a0 = is_.parcalar[0]->ad, a2 = is_.parcalar[2]->ad;
    EXPECT_EQ(yerlesmeyen_listesi(is_, {2, 0, 2, 2}), a2 + " ×3, " + a0 + " ×1");
    // After a stop: the copies never reached are the last of their type and
    // are told apart from those that did not fit.
    using Ayrim = std::pair<std::vector<int>, std::vector<int>>;
    EXPECT_EQ(yerlesmeyen_ayir({2, 0, 2, 2}, {2, 2}), (Ayrim{{2, 0}, {2, 2}}));
    EXPECT_EQ(yerlesmeyen_ayir({1, 1}, {}), (Ayrim{{1, 1}, {}}));
    EXPECT_EQ(yerlesmeyen_ayir({1, 1}, {1, 1}), (Ayrim{{}, {1, 1}}));
    EXPECT_EQ(dizilim_ozeti(is_, {}), "Dizilim bitti: 0 levha, ortalama %0.0 kullanım.");
    EXPECT_EQ(dizilim_ozeti(is_, {}, 156), "Dizilim bitti: 0 levha, ortalama %0.0 kullanım, 156 kopya yerleştirilmedi.");
    EXPECT_EQ(eklenen_ozeti(is_, {}), "yer yok");
    EXPECT_EQ(eklenen_ozeti(is_, {{0, 2}, {2, 1}}), a0 + " +2, " + a2 + " +1");
}

// A run stopped before its later levels: their copies, none of which was
// tried, are listed as stopped before their turn, apart from a copy that
// did not fit, in the log and in the box, in both languages.
TEST(CalistirMantik, YerlesmeyenBildirimi) {
    Is is_ = ornek_is();
    const std::string a0 = is_.parcalar[0]->ad, a1 = is_.parcalar[1]->ad, a2 = is_.parcalar[2]->ad;
    EXPECT_FALSE(yerlesmeyen_bildirimi(is_, {}, {}, true).kutu);
    EXPECT_TRUE(yerlesmeyen_bildirimi(is_, {}, {}, true).satirlar.empty());

    const YerlesmeyenBildirimi b = yerlesmeyen_bildirimi(is_, {0, 1, 1, 2, 2, 2}, {1, 1, 2, 2, 2}, true);
    EXPECT_EQ(b.satirlar, (std::vector<std::string>{
                              "⚠ Yerleşmeyen: " + a0 + " ×1 (plakaya sığmıyor veya stok yetmedi)",
                              "⚠ Yerleştirilmedi: " + a1 + " ×2, " + a2 + " ×3 (durduruldu, sıra bu parçalara gelmeden)"}));
    ASSERT_TRUE(b.kutu);
    EXPECT_EQ(*b.kutu, "Yerleşmeyen parçalar:\n" + a0 + " ×1\n\nDurduruldu, sıra gelmeden yerleştirilmeyen parçalar:\n" +
                           a1 + " ×2, " + a2 + " ×3\n\nÖnceki sonuç Geri al (Ctrl+Z) ile geri gelir.");
    const YerlesmeyenBildirimi d = yerlesmeyen_bildirimi(is_, {2}, {2}, false);
    ASSERT_TRUE(d.kutu);
    EXPECT_EQ(*d.kutu, "Durduruldu, sıra gelmeden yerleştirilmeyen parçalar:\n" + a2 + " ×1");

    dil::kur("en");
    const std::string ozet = dizilim_ozeti(is_, {}, 156);
    const std::string satir = t(b.satirlar[1]);
    const std::string kutu = t(*b.kutu);
    dil::detail::sifirla();
    EXPECT_EQ(ozet, "Nesting done: 0 sheets, average 0.0% utilisation, 156 copies not placed.");
    EXPECT_EQ(satir, "⚠ Not placed: " + a1 + " ×2, " + a2 + " ×3 (stopped before their turn came)");
    EXPECT_EQ(kutu, "Parts not placed:\n" + a0 + " ×1\n\nNot placed, stopped before their turn came:\n" + a1 + " ×2, " + a2 +
                        " ×3\n\nUndo (Ctrl+Z) brings the previous result back.");
}

TEST(CalistirMantik, DoldurmaIstegi) {
    Is is_ = ornek_is();
    is_.parcalar[1]->oncelik = 0;
    DoldurmaIstegi d = doldurma_istegi(is_, {2}, {0, 1}, 1);
    ASSERT_EQ(d.istek.size(), 1u);
    EXPECT_EQ(d.istek[0].first, 2);
    EXPECT_FALSE(d.istek[0].second);
    EXPECT_EQ(d.aciklama, "işaretli parçalarla (sığdığı kadar)");
    d = doldurma_istegi(is_, {}, {1, 0}, 1);
    ASSERT_EQ(d.istek.size(), 2u);
    EXPECT_EQ(d.istek[0].first, 0);
    d = doldurma_istegi(is_, {}, {}, 2);
    EXPECT_EQ(d.aciklama, "kalan parçalarla");
    ASSERT_FALSE(d.istek.empty());
    EXPECT_EQ(d.istek[0].first, 1);  // priority 0 first
    for (const auto& [t, k] : d.istek) EXPECT_EQ(k, 2);  // ⌊5 / 2⌋ for a sheet cut twice
}

TEST(CalistirMantik, YenidenDizmeSuresi) {
    EXPECT_DOUBLE_EQ(yeniden_diz_suresi(Json{{"sure", 6.0}}), 6.0);
    EXPECT_DOUBLE_EQ(yeniden_diz_suresi(Json{{"sure", 30}}), 10.0);
    EXPECT_DOUBLE_EQ(yeniden_diz_suresi(Json::object()), 6.0);
    EXPECT_THROW(yeniden_diz_suresi(Json{{"sure", "çok"}}), std::exception);
    // A time stored as text is read whole, with the seconds its field shows,
    // or refused with the text it held.
    const std::pair<const char*, std::optional<double>> METINLER[] = {
        {"5", 5.0},       {"2,5", 2.5},      {"2.5", 2.5},  {"4 sn", 4.0}, {"4s", 4.0}, {" 3 ", 3.0},
        {"5a", {}},       {"1,5a", {}},      {"1 5", {}},   {"", {}},      {"  ", {}},  {"5 dk", {}},
        {"5 sn 2", {}},   {"sn", {}}};
    for (const auto& [metin, beklenen] : METINLER) {
        const Json ayar{{"sure", metin}};
        if (beklenen) {
            EXPECT_DOUBLE_EQ(yeniden_diz_suresi(ayar), *beklenen) << metin;
        } else {
            try {
                yeniden_diz_suresi(ayar);
                ADD_FAILURE() << "read: " << metin;
            } catch (const DegerHatasi& e) {
                EXPECT_EQ(std::string(e.what()), std::string("Arama süresi sayı olmalı: ") + metin);
            }
        }
    }
}

TEST(CalistirMantik, OnizlemeSadelestirmeVeBilgi) {
    auto n = [](std::size_t k) {
        Nokta_listesi s;
        for (std::size_t i = 0; i < k; ++i) s.push_back({static_cast<double>(i), 0.0});
        return s;
    };
    EXPECT_EQ(CanliOnizleme::sadelestir(n(160)).size(), 160u);
    EXPECT_EQ(CanliOnizleme::sadelestir(n(200)).size(), 200u);
    EXPECT_EQ(CanliOnizleme::sadelestir(n(240)).size(), 120u);
    EXPECT_EQ(CanliOnizleme::sadelestir(n(1000)).size(), 125u);
    EXPECT_EQ(onizleme_bilgisi(1, 3, 12, 50.0, 3000, 1500), "Levha 2 / 3  —  12 parça, %50.0 kullanım  (3000 × 1500 mm)");
    EXPECT_EQ(onizleme_bilgisi(0, 1, 0, 0.0, 1250.5, 0), "Levha 1 / 1  —  0 parça, %0.0 kullanım  (1250.5 × 0 mm)");
}

}  // namespace
