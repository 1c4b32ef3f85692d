// Improvement passes after a run on small sheets with known better layouts:
// compaction of copies left in a bad order, emptying a last sheet that fits
// onto the one before, gap filling, the direction-aware far end, the flat
// floor's guards, the overlap-tolerant compaction of a strip and its
// environment values. Every result is deterministic per seed and clean.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/errors.h"
#include "engine/arama.h"
#include "engine/ayir_sikistir.h"
#include "engine/iyilestirme.h"
#include "engine/nest_motor.h"

namespace velmorak {
namespace {

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

enum Tur { PLAKA = 0, BUYUK = 1, KUCUK = 2 };

// Part gap 5 mm (inflation 2.75 mm), edge margin 10 mm, no turning.
std::shared_ptr<Is> ornek_is(double g, double y) {
    auto is = std::make_shared<Is>();
    std::vector<std::shared_ptr<Parca>> p{geometriden_parca("plaka", "", kare(0, 0, 100, 50), {}),
                                          geometriden_parca("buyuk", "", kare(0, 0, 300, 200), {}),
                                          geometriden_parca("kucuk", "", kare(0, 0, 20, 20), {})};
    for (auto& x : p) x->donme = "Sabit (döndürme yok)";
    is->parca_ekle(p);
    is->stoklar = {Stok("S", g, y)};
    return is;
}

Yerlesim kopya(int tur, double x, double y) { return Yerlesim{tur, 0, false, x, y}; }

std::size_t toplam(const std::vector<Levha>& l) {
    std::size_t n = 0;
    for (const Levha& x : l) n += x.parcalar.size();
    return n;
}

TEST(Olculer, UcToplamiVeUzakUc) {
    Motor m(ornek_is(500, 300));
    // Plate at (100, 100) mm: shape box from 97.25 mm, 105.5 x 55.5 mm.
    const Levha l(0, 500, 300, {kopya(PLAKA, 100, 100)});
    EXPECT_EQ(m._uc_toplami(l, "Sol"), 9725 + 10550);
    EXPECT_EQ(m._uc_toplami(l, "Sağ"), -9725);
    EXPECT_EQ(m._uc_toplami(l, "Alt"), 9725 + 5550);
    EXPECT_EQ(m._uc_toplami(l, "Üst"), -9725);
    EXPECT_EQ(m._uc_toplami(Levha(0, 500, 300), "Alt"), 0);
    EXPECT_THROW(m._uc_toplami(l, "Otomatik"), AnahtarHatasi);

    // The used end of gap filling follows the gathering edge: on "Sağ" the
    // copy nearer the right edge ends nearer, on "Üst" the one nearer the top.
    const IcBolge ic{0, 0, 50000, 30000};
    auto sek = m.sekil(kopya(PLAKA, 0, 0));
    for (const std::string yon : {"Sol", "Sağ", "Alt", "Üst"}) {
        YonPlaka a = m._yonlu_plaka(ic, yon), b = m._yonlu_plaka(ic, yon);
        a.yerlestir(sek, 1000, 1000);     // near the lower-left corner
        b.yerlestir(sek, 38000, 24000);   // near the upper-right corner
        const bool sol_alt = yon == "Sol" || yon == "Alt";
        EXPECT_EQ(Motor::_uc(a) < Motor::_uc(b), sol_alt) << yon;
    }
}

TEST(Sikistir, KotuSiradakiIkiPlakaBilinenBoyaIner) {
    auto is = ornek_is(500, 300);
    Motor m(is);
    m.secenek["yon"] = "Sol";
    const Levha l(0, 500, 300, {kopya(PLAKA, 300, 100), kopya(PLAKA, 100, 100)});
    // Used length 395.5 mm; two plates stacked at the left edge use 105.5 mm.
    auto [a, kisalma] = m._sikistir(l, 2.0);
    EXPECT_NEAR(kisalma, 290.0, 1e-9);
    EXPECT_EQ(m._plaka_kur(a).uzanti(), 10550);
    EXPECT_TRUE(m.cakisanlar(a).empty());
    EXPECT_EQ(a.parcalar.size(), 2u);
    // The same seed repeats the layout.
    auto [b, k2] = m._sikistir(l, 2.0);
    EXPECT_EQ(k2, kisalma);
    ASSERT_EQ(b.parcalar.size(), a.parcalar.size());
    for (std::size_t i = 0; i < a.parcalar.size(); ++i) {
        EXPECT_EQ(a.parcalar[i].x, b.parcalar[i].x);
        EXPECT_EQ(a.parcalar[i].y, b.parcalar[i].y);
    }
    // Nothing to do: one copy, a zero budget, every copy of a fixed type.
    EXPECT_EQ(m._sikistir(Levha(0, 500, 300, {kopya(PLAKA, 300, 100)}), 1.0).second, 0.0);
    EXPECT_EQ(m._sikistir(l, 0.0).second, 0.0);
    EXPECT_EQ(m._sikistir(l, 1.0, 11, {PLAKA}).second, 0.0);
}

TEST(Sikistir, JostleVeSiraylaYerlestirmeKopyalariKorur) {
    Motor m(ornek_is(500, 300));
    m.secenek["yon"] = "Alt";
    const Levha l(0, 500, 300, {kopya(PLAKA, 300, 200), kopya(PLAKA, 100, 100), kopya(KUCUK, 250, 20)});
    Rastgele r1(4), r2(4);
    auto j1 = m._jostle(l, "Alt", r1);
    auto j2 = m._jostle(l, "Alt", r2);
    ASSERT_TRUE(j1 && j2);
    EXPECT_EQ(j1->parcalar.size(), 3u);
    EXPECT_TRUE(m.cakisanlar(*j1).empty());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(j1->parcalar[i].x, j2->parcalar[i].x);
    // A copy that fits nowhere in the region: no value.
    Rastgele r3(1);
    EXPECT_FALSE(m._sirayla_yerlestir(l, l.parcalar, "Alt", IcBolge{0, 0, 5000, 5000}, r3));
}

TEST(SonLevha, OncekineSigan_SonLevhaBosalir) {
    auto is = ornek_is(500, 300);
    Motor m(is);
    const std::vector<Levha> l{Levha(0, 500, 300, {kopya(BUYUK, 20, 20)}), Levha(0, 500, 300, {kopya(PLAKA, 20, 20)}),
                               Levha(0, 500, 300, {kopya(PLAKA, 20, 20)})};
    auto [yeni, metin] = m._son_levhayi_bosalt(l, 0, 4.0);
    ASSERT_TRUE(metin) << "no attempt accepted";
    EXPECT_LT(yeni.size(), 3u);
    EXPECT_EQ(toplam(yeni), 3u);
    for (const Levha& x : yeni) EXPECT_TRUE(m.cakisanlar(x).empty());
    EXPECT_EQ(metin->rfind("Son levha boşaltıldı: son 2 levhanın parçaları 1 levhaya dizildi (toplam ", 0), 0u);
    // A half-full last sheet stays; a zero budget too.
    Motor m4(ornek_is(400, 300));  // usable 385.5 x 285.5 mm: the large part is more than half of it
    const std::vector<Levha> dolu{Levha(0, 400, 300, {kopya(PLAKA, 20, 20)}), Levha(0, 400, 300, {kopya(BUYUK, 20, 20)})};
    EXPECT_FALSE(m4._son_levhayi_bosalt(dolu, 0, 4.0).second);
    EXPECT_FALSE(m._son_levhayi_bosalt(l, 0, 0.0).second);
}

TEST(BoslukDoldur, SonrakiLevhadakiKucukParcalarOneAlinir) {
    auto is = ornek_is(500, 300);
    Motor m(is);
    std::vector<Levha> l{Levha(0, 500, 300, {kopya(BUYUK, 20, 20), kopya(KUCUK, 400, 20)}),
                         Levha(0, 500, 300, {kopya(KUCUK, 20, 20), kopya(KUCUK, 60, 20), kopya(KUCUK, 100, 20)})};
    const std::string s = m.bosluk_doldur(l, 10.0);
    ASSERT_EQ(l.size(), 1u) << s;
    EXPECT_EQ(l[0].parcalar.size(), 5u);
    EXPECT_TRUE(m.cakisanlar(l[0]).empty());
    EXPECT_EQ(s.rfind("Boşluk doldurma: 3 parça önceki levhalara alındı (kucuk +3); levha sayısı 2 → 1 [", 0), 0u) << s;

    std::vector<Levha> bos;
    EXPECT_EQ(m.bosluk_doldur(bos, 1.0), "Boşluk doldurma: daha iyi bir dizilim bulunamadı.");
    // A sheet standing for three comes back as three sheets.
    std::vector<Levha> uc{Levha(0, 500, 300, {kopya(BUYUK, 20, 20)})};
    uc[0].adet = 3;
    m.bosluk_doldur(uc, 1.0);
    EXPECT_EQ(uc.size(), 3u);
}

TEST(DuzZemin, KoruyuculariVeTemizSonuc) {
    Motor m(ornek_is(500, 300));
    // Two copies, or only flat types: unchanged, no text.
    EXPECT_FALSE(m._duz_zemin(Levha(0, 500, 300, {kopya(PLAKA, 20, 20), kopya(PLAKA, 20, 120)}), 1.0).second);
    EXPECT_FALSE(m._duz_zemin(Levha(0, 500, 300, {kopya(PLAKA, 20, 20), kopya(PLAKA, 20, 120), kopya(KUCUK, 300, 20)}),
                              1.0)
                     .second);
    EXPECT_EQ(m._zemin_puani(Levha(0, 500, 300), {}, "Alt"), 0.0);
    std::map<int, bool> duz{{PLAKA, true}};
    // "Üst" on a sheet 300 mm high, plate centre at y = 270 mm: 0.1.
    EXPECT_NEAR(m._zemin_puani(Levha(0, 500, 300, {kopya(PLAKA, 20, 245)}), duz, "Üst"), 0.1, 1e-12);
    EXPECT_NEAR(m._zemin_puani(Levha(0, 500, 300, {kopya(PLAKA, 20, 245)}), duz, "Alt"), 0.9, 1e-12);
}

// ------------------------------------------------------------ overlap-tolerant compaction

TEST(AyirSikistir, OnDikdortgenlikSeritBilinenEnIyiyeKisalir) {
    auto is = std::make_shared<Is>();
    auto p = geometriden_parca("kare", "", kare(0, 0, 20, 20), {});
    p->donme = "Sabit (döndürme yok)";
    is->parca_ekle({p});
    is->stoklar = {Stok("S", 500, 40)};
    Motor m(is);
    m.secenek["yon"] = "Sol";
    Levha l(0, 500, 40);
    for (int i = 0; i < 10; ++i) l.parcalar.push_back(kopya(0, 12.75 + 30.0 * i, 12.75));
    // One row; the known optimum is ten inflated squares side by side: 255 mm.
    const Tam ilk = m._plaka_kur(l).uzanti();
    ASSERT_EQ(ilk, 29825);
    AyirSikistir a(m, l, 5, {});
    // The search spends its budget by the passes' clock, here one that
    // moves a millisecond each time it is read: a budget of steps, the same
    // on a quiet machine, a loaded one and under a sanitizer. The search
    // ends early once no copy can go further.
    struct Saat {
        Saat() {
            pas_saati_kur([this] { return 1e-3 * static_cast<double>(++okuma); });
        }
        ~Saat() { pas_saati_kur({}); }
        long long okuma = 0;
    } saat;
    auto [yeni, kisalma] = a.sikistir(20.0);
    ASSERT_GT(kisalma, 0.0);
    EXPECT_TRUE(m.cakisanlar(yeni).empty());
    EXPECT_EQ(yeni.parcalar.size(), 10u);
    EXPECT_LE(m._plaka_kur(yeni).uzanti(), 25500 + 200);  // within 2 mm of the optimum
    EXPECT_NEAR(kisalma, static_cast<double>(ilk - m._plaka_kur(yeni).uzanti()) / OLCEK, 1e-9);

    // Gathered to the right: never compacted.
    m.secenek["yon"] = "Sağ";
    AyirSikistir b(m, l, 5, {});
    EXPECT_EQ(b.sikistir(1.0).second, 0.0);
}

TEST(AyirSikistir, AralikDisiOrtamDegeriYokSayilir) {
    auto oku = [](std::map<std::string, std::string> m) {
        return ayir::ayarlari_oku([m](const char* ad) -> std::optional<std::string> {
            const auto it = m.find(ad);
            return it == m.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    };
    const ayir::Ayarlar v = oku({});
    EXPECT_FALSE(v.hata);
    EXPECT_EQ(v.vurus, 40);
    EXPECT_EQ(v.ornek, 24);
    const ayir::Ayarlar k = oku({{"AYIR_VURUS", "-5"}, {"AYIR_ORNEK", "99999999999999999999"}, {"AYIR_PAY", "nan"},
                                 {"AYIR_WUST", "inf"}, {"AYIR_ORAN", "-0.1"}, {"AYIR_HATA", "0"}});
    EXPECT_TRUE(k.hata);
    EXPECT_EQ(k.vurus, 40);
    EXPECT_EQ(k.ornek, 24);
    EXPECT_EQ(k.pay, 0.3);
    EXPECT_EQ(k.w_ust, 100000.0);
    EXPECT_EQ(k.oran, 0.01);
    const ayir::Ayarlar g = oku({{"AYIR_VURUS", " 12 "}, {"AYIR_PAY", "0.5"}, {"AYIR_HATA", ""}});
    EXPECT_FALSE(g.hata);
    EXPECT_EQ(g.vurus, 12);
    EXPECT_EQ(g.pay, 0.5);
    EXPECT_THROW(oku({{"AYIR_VURUS", "kırk"}}), DegerHatasi);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// A whole run with the default passes: every sheet clean, every copy either
// placed or listed as not placed, and the passes leave their notes.
TEST(Diz, VarsayilanGecislerleSonucTemizVeEksiksiz) {
    auto is = ornek_is(500, 300);
    for (auto& p : is->parcalar) p->donme = "0/90/180/270";
    Motor m(is);
    const Kalanlar k{{PLAKA, 14}, {KUCUK, 30}, {BUYUK, 3}};
    const DizSonucu s = m.diz(k, {}, 3.0);
    std::map<int, int> say;
    for (const Levha& l : s.levhalar) {
        EXPECT_TRUE(m.cakisanlar(l).empty());
        for (const Yerlesim& y : l.parcalar) ++say[y.tur];
    }
    for (int t : s.yerlesmeyen) ++say[t];
    EXPECT_EQ(say[PLAKA], 14);
    EXPECT_EQ(say[KUCUK], 30);
    EXPECT_EQ(say[BUYUK], 3);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    EXPECT_TRUE(m.desen_bilgi.has_value());  // KUCUK and PLAKA have 8 or more copies
}

}  // namespace
}  // namespace velmorak
