// The nesting engine: options and caches, angle and margin rules, orders,
// one-copy placement, the greedy decoder with snapshots and the automatic
// sheet choice, scores, and whole runs checked against an independent
// layout test (overlaps, sheet margins, stock counts, angles, mirrors,
// hole bans, no copy lost), roll mode and the seams of later passes.
#include <gtest/gtest.h>

#include <clipper.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/nest_motor.h"
#include "engine/disli_sekli.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {
namespace {

std::shared_ptr<Parca> parca(const std::string& ad, Nokta_listesi dis, std::vector<Nokta_listesi> delikler = {}) {
    return std::make_shared<Parca>(ad, "", std::move(dis), std::move(delikler), std::vector<Nokta_listesi>{},
                                   std::vector<VarlikRef>{}, Nokta{});
}

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Five part types: plate, L bracket, triangle, ring with a 60 mm bore,
// small square (fits the bore).
std::shared_ptr<Is> ornek_is(double stok_g = 500, double stok_y = 300, std::optional<int> adet = std::nullopt) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("plaka", kare(0, 0, 100, 50)),
                    parca("L", {{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 60}, {0, 60}}),
                    parca("ucgen", {{0, 0}, {90, 0}, {0, 50}}),
                    parca("halka", kare(0, 0, 100, 100), {kare(20, 20, 80, 80)}),
                    parca("kucuk", kare(0, 0, 25, 25))});
    is->stoklar = {Stok("S", stok_g, stok_y, adet)};
    return is;
}

// ------------------------------------------------------------ independent layout check

// mm polygons scaled by 1000 into Clipper's integers.
ClipperLib::Paths tam_yollar(const std::vector<Nokta_listesi>& yollar) {
    ClipperLib::Paths p;
    for (const auto& y : yollar) {
        ClipperLib::Path q;
        for (const Nokta& n : y) q.emplace_back(std::llround(n.x * 1000), std::llround(n.y * 1000));
        p.push_back(q);
    }
    return p;
}

double kesisim(const ClipperLib::Paths& a, const ClipperLib::Paths& b) {
    ClipperLib::Clipper c;
    c.AddPaths(a, ClipperLib::ptSubject, true);
    c.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths r;
    c.Execute(ClipperLib::ctIntersection, r, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double s = 0;
    for (const auto& y : r) s += std::fabs(ClipperLib::Area(y));
    return s / 1e6;  // mm²
}

struct Kopya {
    ClipperLib::Paths dolu;  // outline and holes (even-odd)
    ClipperLib::Paths dis;   // outline alone
    double x0, y0, x1, y1;
};

Kopya kopya_geometrisi(const Is& is, const Yerlesim& y) {
    const Parca& p = *is.parcalar.at(static_cast<std::size_t>(y.tur));
    std::vector<Nokta_listesi> hepsi{donustur(p.dis, y.aci, y.x, y.y, y.ayna)};
    for (const auto& d : p.delikler) hepsi.push_back(donustur(d, y.aci, y.x, y.y, y.ayna));
    Kopya k{tam_yollar(hepsi), tam_yollar({hepsi[0]}), 1e18, 1e18, -1e18, -1e18};
    for (const Nokta& n : hepsi[0]) {
        k.x0 = std::min(k.x0, n.x);
        k.y0 = std::min(k.y0, n.y);
        k.x1 = std::max(k.x1, n.x);
        k.y1 = std::max(k.y1, n.y);
    }
    return k;
}

// The inflated shapes' round corners are chords within the arc tolerance
// (0.125 mm) of the true offset, so a sharp corner may come that much
// nearer to the sheet edge than the margin; outlines and places are whole
// hundredths of a millimetre and the last check allows two of them, and a
// freely turned copy (its outline turned, then rounded) was seen 0.16 mm
// inside the margin.
constexpr double KENAR_TOL = 0.2;

// Everything a finished run must hold; the part gap is checked at half its
// size, which any overlap of inflated shapes would break.
void sonucu_dogrula(Motor& m, const Kalanlar& kalanlar, const DizSonucu& s, const std::vector<Levha>& sabit = {},
                    std::optional<double> marj = std::nullopt) {
    const Is& is = m.is_;
    std::map<int, long long> sayac;
    std::map<int, int> stok_kullanim;
    for (std::size_t k = 0; k < s.levhalar.size(); ++k) {
        const Levha& l = s.levhalar[k];
        const int kat = std::max(1, l.adet);
        stok_kullanim[l.stok_no] += kat;
        const double mj = marj ? *marj : m.marj(l.stok_no);
        std::vector<Kopya> kopyalar;
        for (const Yerlesim& y : l.parcalar) {
            sayac[y.tur] += kat;
            const Parca& p = *is.parcalar.at(static_cast<std::size_t>(y.tur));
            // Allowed angle and mirror.
            const auto izinli = m.acilar(y.tur);
            EXPECT_TRUE(std::any_of(izinli.begin(), izinli.end(), [&](double a) { return _ayni_aci(a, y.aci); }))
                << p.ad << " at " << y.aci;
            if (y.ayna) { EXPECT_TRUE(p.ayna_izni.value_or(false) || truthy(m.secenek["aynali"])) << p.ad; }
            kopyalar.push_back(kopya_geometrisi(is, y));
            const Kopya& c = kopyalar.back();
            EXPECT_GE(c.x0, mj - KENAR_TOL) << p.ad;
            EXPECT_GE(c.y0, mj - KENAR_TOL) << p.ad;
            EXPECT_LE(c.x1, l.genislik - mj + KENAR_TOL) << p.ad;
            EXPECT_LE(c.y1, l.yukseklik - mj + KENAR_TOL) << p.ad;
        }
        for (std::size_t i = 0; i < kopyalar.size(); ++i)
            for (std::size_t j = i + 1; j < kopyalar.size(); ++j) {
                EXPECT_LT(kesisim(kopyalar[i].dolu, kopyalar[j].dolu), 1e-3) << "sheet " << k << " copies " << i << ", " << j;
                // A copy inside another's hole: its outline meets the other's outer outline.
                for (auto [a, b] : {std::pair{i, j}, std::pair{j, i}}) {
                    const Parca& pa = *is.parcalar[static_cast<std::size_t>(l.parcalar[a].tur)];
                    if (pa.ic_yasak.value_or(false)) {
                        EXPECT_LT(kesisim(kopyalar[a].dis, kopyalar[b].dis), 1e-3) << pa.ad << " in a hole";
                    }
                }
            }
        if (!marj) { EXPECT_TRUE(m.cakisanlar(l).empty()) << "sheet " << k; }
    }
    for (const Levha& l : sabit)
        for (const Yerlesim& y : l.parcalar) sayac[y.tur] -= std::max(1, l.adet);
    for (int t : s.yerlesmeyen) ++sayac[t];
    for (const auto& [t, adet] : kalanlar) EXPECT_EQ(sayac[t], adet) << "type " << t;
    for (const auto& [no, n] : stok_kullanim) {
        const auto& adet = is.stoklar.at(static_cast<std::size_t>(no)).adet;
        if (adet) { EXPECT_LE(n, *adet) << "stock " << no; }
    }
}

// ------------------------------------------------------------ construction and options

TEST(MotorKurulum, SeceneklerVeImza) {
    auto is = ornek_is();
    Motor m(is);
    EXPECT_EQ(m.secenek, VARSAYILAN_YUVA());
    EXPECT_DOUBLE_EQ(m.sisirme, 2.75);
    EXPECT_FALSE(m.durdur);

    is->ayarlar["yuva"] = Json{{"aynali", true}, {"min_ic", true}};
    m.secenek_ayarla();
    EXPECT_TRUE(m.secenek["aynali"].get<bool>());
    EXPECT_TRUE(m.secenek["min_ic"].get<bool>());
    EXPECT_EQ(m.secenek["strateji"], VARSAYILAN_YUVA()["strateji"]);
    m.secenek_ayarla(Json::object());
    EXPECT_EQ(m.secenek, VARSAYILAN_YUVA());

    // Rebuilds on a signature change or left blocks, not otherwise.
    const TurKaynagi* eski = m.turler.get();
    m.gerekirse_yenile();
    EXPECT_EQ(m.turler.get(), eski);
    is->ayarlar["parca_araligi"] = 0.0;
    m.gerekirse_yenile();
    EXPECT_NE(m.turler.get(), eski);
    EXPECT_DOUBLE_EQ(m.sisirme, 0.25);
    m.turler->append(std::make_shared<SanalTur>());
    eski = m.turler.get();
    m.gerekirse_yenile();
    EXPECT_NE(m.turler.get(), eski);
    EXPECT_TRUE(m.turler->bloklar.empty());
}

TEST(MotorKurulum, OzelKopyaIsiDegistirmez) {
    Is is;
    is.parca_ekle({parca("a", kare(0, 0, 10, 10))});
    is.stoklar.emplace_back("S", 100, 100);
    Motor m(is);
    EXPECT_NE(&m.is_, &is);
    m.is_.ayarlar["parca_araligi"] = 1.0;
    EXPECT_EQ(is.ayarlar["parca_araligi"], IS_VARSAYILAN_AYARLAR()["parca_araligi"]);
}

TEST(MotorKurulum, IcBolge) {
    auto is = ornek_is();
    Motor m(is);
    EXPECT_EQ(m._ic_bolge(3000, 1500, 10.0), (IcBolge{725, 725, 300000 - 725, 150000 - 725}));
    EXPECT_EQ(m._ic_bolge(3000, 1500, 0.0), (IcBolge{-275, -275, 300275, 150275}));
    EXPECT_EQ(m._ic_bolge(3000, 1500, 2.875).x0, 12);
    EXPECT_EQ(m._ic_bolge(2.51, 100, 2.75).x1, 250);
    EXPECT_EQ(m._ic_bolge(3000, 1500), m._ic_bolge(3000, 1500, 10.0));
}

// ------------------------------------------------------------ angles, mirrors, margins

TEST(MotorAcilar, DuzenliAcilarVeOnbellekAnahtari) {
    auto is = ornek_is();
    is->ayarlar["donme"] = "Keyfi";
    Motor m(is);
    EXPECT_EQ(m.acilar(0), (std::vector<double>{0, 90, 180, 270}));  // a plate fills its box
    EXPECT_EQ(m.acilar(2).size(), 24u);                               // a triangle does not
    // A part turned by 30 degrees: its regular angles follow the base angle.
    Parca& p = *is->parcalar[0];
    p.dis = donustur(kare(0, 0, 100, 50), 30, 0, 0);
    EXPECT_EQ(m.acilar(0), (std::vector<double>{330, 60, 150, 240}));
    // The start angle changes the key too.
    p.dis = kare(0, 0, 100, 50);
    p.liste_aci = 10.0;
    EXPECT_EQ(m.acilar(0), (std::vector<double>{0, 90, 180, 270}));
    m.secenek["duzenli_aci"] = false;
    EXPECT_EQ(m.acilar(0).front(), 10.0);
    is->ayarlar["donme"] = "0/180";
    EXPECT_EQ(m.acilar(0), (std::vector<double>{10, 190}));
}

TEST(MotorAcilar, AynalarVeMarj) {
    auto is = ornek_is();
    is->stoklar.emplace_back("sifir", 100, 100, std::nullopt, false, 0.0);
    Motor m(is);
    EXPECT_EQ(m._aynalar(0), std::vector<bool>{false});
    is->parcalar[0]->ayna_izni = true;
    EXPECT_EQ(m._aynalar(0), (std::vector<bool>{false, true}));
    m.secenek["aynali"] = true;
    EXPECT_EQ(m._aynalar(1), (std::vector<bool>{false, true}));
    EXPECT_EQ(m._aynalar(99), std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(m.marj(1), 0.0);
    EXPECT_DOUBLE_EQ(m.marj(0), 10.0);
    EXPECT_DOUBLE_EQ(m.marj(-1), 10.0);
    EXPECT_DOUBLE_EQ(m.marj(5), 10.0);
}

// ------------------------------------------------------------ orders

TEST(MotorSiralar, StokVeKopyaSirasi) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("a", kare(0, 0, 10, 10)), parca("b", kare(0, 0, 20, 4))});
    is->stoklar = {Stok("buyuk", 1500, 3000), Stok("r1", 800, 600, 1, true), Stok("r2", 500, 500, 1, true),
                   Stok("kapali", 100, 100)};
    is->stoklar[3].aktif = false;
    is->ayarlar["parca_araligi"] = 0.0;
    Motor m(is);
    auto sira = m._stok_sirasi();
    ASSERT_EQ(sira.size(), 3u);
    EXPECT_EQ(sira[0].first, 2);
    EXPECT_EQ(sira[1].first, 1);
    EXPECT_EQ(sira[2].first, 0);
    is->ayarlar["plaka_liste_sirasi"] = true;
    EXPECT_EQ(m._stok_sirasi()[0].first, 0);

    const auto s = m._kopya_sirasi({{0, 2}, {1, 3}});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(s[1], (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(m._kopya_sirasi({}), std::vector<std::vector<int>>{{}});
}

TEST(MotorSiralar, OncelikGrupVeKucukler) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("buyuk", kare(0, 0, 200, 200)), parca("kucuk", kare(0, 0, 20, 20)),
                    parca("orta", kare(0, 0, 100, 100)),
                    // small in net area, large in outline: min_ic tells them apart
                    parca("ince halka", kare(0, 0, 110, 110), {kare(2, 2, 108, 108)})});
    Motor m(is);
    const Kalanlar k{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    EXPECT_EQ(m._kopya_sirasi(k)[0], (std::vector<int>{0, 3, 2, 1}));
    m.secenek["oncelik_kullan"] = true;
    is->parcalar[1]->oncelik = 1;  // the others keep 3
    EXPECT_EQ(m._kopya_sirasi(k)[0], (std::vector<int>{1, 0, 3, 2}));
    m.secenek["grup_once"] = true;
    is->parcalar[3]->grup = "A";
    is->parcalar[2]->grup = "B";
    EXPECT_EQ(m._kopya_sirasi(k)[0], (std::vector<int>{1, 3, 2, 0}));
    m.secenek["oncelik_kullan"] = false;
    m.secenek["grup_once"] = false;
    m.secenek["min_ic"] = true;  // below 4 % of the largest area: last
    EXPECT_EQ(m._kopya_sirasi(k)[0], (std::vector<int>{0, 2, 3, 1}));
    EXPECT_TRUE(m._kucuk_mu(1, 10001.0));
    EXPECT_FALSE(m._kucuk_mu(1, 10000.0));
}

// ------------------------------------------------------------ one copy

TEST(MotorTekKopya, KonumDonusumu) {
    auto is = ornek_is();
    Motor m(is);
    auto sek = m.sekiller->sekil(0, -90);
    EXPECT_EQ(sek->aci, 270.0);
    const Yerlesim y = Motor::_yerlesime(*sek, 11234, 500, 0, false);
    EXPECT_EQ(m._konum_int(y, sek), (std::pair<Tam, Tam>{11234, 500}));
    EXPECT_EQ(y.aci, 270.0);
    Yerlesim z = y;
    z.x = sek->kaydirma_mm.first + 0.125;
    EXPECT_EQ(m._konum_int(z, sek).first, 12);
    z.x = sek->kaydirma_mm.first + 0.375;
    EXPECT_EQ(m._konum_int(z, sek).first, 38);

    auto [l, p] = m._yeni_levha(0);
    EXPECT_FALSE(m._en_iyi(p, 0, {}).has_value());
    m._aci_kisiti = std::map<int, std::vector<double>>{{0, {}}};
    EXPECT_FALSE(m._en_iyi(p, 0).has_value());
    m._aci_kisiti = std::map<int, std::vector<double>>{{1, {90}}};
    ASSERT_TRUE(m._en_iyi(p, 0).has_value());
    EXPECT_TRUE(m._en_iyi(p, 0, {false}, std::vector<double>{90})->sekil->aci == 90.0);
}

// ------------------------------------------------------------ decoder

TEST(MotorAcgozlu, AnlikKayittanDevamTamCozumleEsit) {
    auto is = ornek_is(400, 300);
    Motor m(is);
    std::vector<int> sira;
    for (int k = 0; k < 4; ++k)
        for (int t : {0, 1, 2, 3, 4}) sira.push_back(t);
    const auto stok = m._kalan_stok({}, {});
    Kayitlar kayit;
    const AramaDurumu tam = m._acgozlu(sira, {}, stok, nullptr, nullptr, nullptr, &kayit);
    std::vector<std::size_t> anahtarlar;
    for (const auto& [k, v] : kayit) anahtarlar.push_back(k);
    EXPECT_EQ(anahtarlar, (std::vector<std::size_t>{8, 16}));
    std::vector<std::size_t> ilerleme;
    m.parca_ilerleme = [&](std::size_t i, std::size_t) { ilerleme.push_back(i); };
    const Baslangic bas{16, kayit.at(16)};
    const AramaDurumu devam = m._acgozlu(sira, {}, stok, nullptr, nullptr, &bas, nullptr);
    EXPECT_TRUE(ilerleme.empty());  // copies 16 to 19 only: none is a multiple of 5
    ASSERT_EQ(devam.levhalar.size(), tam.levhalar.size());
    EXPECT_EQ(devam.yerlesmeyen, tam.yerlesmeyen);
    for (std::size_t i = 0; i < tam.levhalar.size(); ++i)
        EXPECT_EQ(levha_imzasi(devam.levhalar[i].first), levha_imzasi(tam.levhalar[i].first));
    // The snapshot stays reusable.
    EXPECT_EQ(Motor::_puan(m._acgozlu(sira, {}, stok, nullptr, nullptr, &bas, nullptr).levhalar, {}),
              Motor::_puan(tam.levhalar, {}));
}

TEST(MotorAcgozlu, StokSayilariVeYeniLevhaIzni) {
    auto is = ornek_is(300, 300, 0);
    is->stoklar.emplace_back("T", 400, 400);
    is->stoklar.emplace_back("minik", 30, 30);
    Motor m(is);
    const std::vector<int> sira{0, 0, 3};
    auto d = m._acgozlu(sira, {}, m._kalan_stok({}, {}));
    ASSERT_FALSE(d.levhalar.empty());
    for (const auto& [l, p] : d.levhalar) EXPECT_EQ(l.stok_no, 1);
    EXPECT_EQ(d.kalan_stok[0], 0);
    EXPECT_TRUE(d.yerlesmeyen.empty());

    m._yeni_levha_izni = false;
    d = m._acgozlu(sira, {}, m._kalan_stok({}, {}));
    EXPECT_TRUE(d.levhalar.empty());
    EXPECT_EQ(d.yerlesmeyen, sira);
    m._yeni_levha_izni = true;

    // A gene angle that fits no sheet in use opens a new sheet at another angle.
    is->stoklar = {Stok("dar", 125, 400)};
    const std::vector<AciGeni> gen{0.0};
    d = m._acgozlu({0}, {}, {std::nullopt}, &gen);
    ASSERT_EQ(d.levhalar.size(), 1u);
    EXPECT_EQ(d.levhalar[0].first.parcalar[0].aci, 0.0);
    is->stoklar = {Stok("dar", 80, 400)};
    d = m._acgozlu({0}, {}, {std::nullopt}, &gen);
    ASSERT_EQ(d.levhalar.size(), 1u);
    EXPECT_TRUE(_ayni_aci(d.levhalar[0].first.parcalar[0].aci, 90) ||
                _ayni_aci(d.levhalar[0].first.parcalar[0].aci, 270));
}

TEST(MotorAcgozlu, OtomatikPlakaKucuguSecer) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("a", kare(0, 0, 100, 100))});
    is->stoklar = {Stok("buyuk", 3000, 1500), Stok("kucuk", 1000, 1000)};
    Motor m(is);
    m.secenek["plaka_modu"] = "Gelişmiş";
    m.secenek["gelismis_mod"] = "Otomatik plaka";
    ASSERT_TRUE(m._oto_plaka());
    const auto d = m._acgozlu({0, 0, 0}, {}, {std::nullopt, std::nullopt});
    ASSERT_EQ(d.levhalar.size(), 1u);
    EXPECT_EQ(d.levhalar[0].first.stok_no, 1);
    EXPECT_EQ(d.levhalar[0].first.parcalar.size(), 3u);
    m.secenek.erase("plaka_modu");
    m.secenek["mod"] = "Gelişmiş";
    EXPECT_TRUE(m._oto_plaka());
    m.secenek["plaka_modu"] = "Liste";
    EXPECT_FALSE(m._oto_plaka());
}

// ------------------------------------------------------------ scores and time

TEST(MotorPuan, AramaSuresi) {
    auto is = ornek_is();
    Motor m(is);
    EXPECT_EQ(Motor::_puan({}, {}), (AramaPuani{0, 0, 0, 0, 0}));
    {
        // Extents of 150 and 160 units: last sheet 1 mm, total 3 mm.
        std::vector<SheetCifti> l;
        for (Tam u : {150, 160}) {
            auto c = m._yeni_levha(0);
            auto B = std::make_shared<const Sekil>(0, 0.0, TamYol{{0, 0}, {u, 0}, {u, 10}, {0, 10}}, TamYollar{});
            c.second = YonPlaka(0, {0, 0, 100000, 50000}, "Sol");
            c.second.yerlestir(B, 0, 0);
            l.push_back(std::move(c));
        }
        EXPECT_EQ(Motor::_puan(l, {1}), (AramaPuani{1, 2 * 500.0 * 300.0, 2, 1, 3}));
    }
    struct Durum {
        Json secenek;
        double sure;
    };
    const Durum durumlar[] = {
        {{{"sure_aktif", true}, {"sure_dk", 0.01}}, 1.0},
        {{{"sure_aktif", true}, {"sure_dk", 2.5}}, 150.0},
        {{{"sure_aktif", true}, {"sure_dk", 0}}, 60.0},
        {{{"kullanim", 150}, {"strateji", "Profesyonel"}}, 30.0},
        {{{"kullanim", -20}, {"strateji", "Birincil"}}, 2.0},
        {{{"kullanim", 50}, {"strateji", "Birincil"}}, 7.0},
    };
    for (const Durum& d : durumlar) {
        m.secenek_ayarla(d.secenek);
        EXPECT_DOUBLE_EQ(m.arama_suresi(), d.sure) << d.secenek.dump();
    }
    m.secenek["kullanim"] = "abc";
    EXPECT_THROW(m.arama_suresi(), DonusumHatasi);
}

// ------------------------------------------------------------ whole runs

Kalanlar karisik() { return {{0, 4}, {1, 3}, {2, 4}, {3, 2}, {4, 5}}; }

TEST(MotorDiz, SonucGecerliVeKayipYok) {
    struct Durum {
        const char* ad;
        std::function<void(Is&, Motor&)> hazirla;
    };
    const Durum durumlar[] = {
        {"duz", [](Is&, Motor&) {}},
        {"ayna", [](Is& is, Motor&) { is.parcalar[2]->ayna_izni = true; }},
        {"delik yasagi", [](Is& is, Motor& m) {
             is.parcalar[4]->ic_yasak = true;
             m.secenek["delik_once"] = true;
         }},
        {"keyfi", [](Is& is, Motor&) { is.ayarlar["donme"] = "Keyfi"; }},
        {"oncelik", [](Is& is, Motor& m) {
             is.parcalar[4]->oncelik = 1;
             m.secenek["oncelik_kullan"] = true;
             m.secenek["dusuk_oncelik"] = "Yeni plaka";
         }},
        {"sinirli stok", [](Is& is, Motor&) {
             is.stoklar[0].adet = 1;
             is.stoklar.emplace_back("ikinci", 300, 200, 1);
         }},
        {"min sonuc", [](Is&, Motor& m) { m.secenek["min_sonuc"] = true; }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto is = ornek_is(400, 300);
        Motor m(is);
        d.hazirla(*is, m);
        m.yenile();
        const DizSonucu s = m.diz(karisik(), {}, 0.3);
        sonucu_dogrula(m, karisik(), s);
        EXPECT_TRUE(m._yeni_levha_izni);
        EXPECT_TRUE(m.turler->bloklar.empty());
    }
}

TEST(MotorDiz, DelikYasagiKucukParcayiDelikDisindaTutar) {
    for (bool yasak : {false, true}) {
        auto is = ornek_is(300, 150);
        is->parcalar[4]->ic_yasak = yasak;
        Motor m(is);
        m.secenek["delik_once"] = true;
        const DizSonucu s = m.diz({{3, 1}, {4, 1}}, {}, 0.1);
        sonucu_dogrula(m, {{3, 1}, {4, 1}}, s);
        ASSERT_EQ(s.levhalar.size(), 1u);
        const auto& c = s.levhalar[0].parcalar;
        ASSERT_EQ(c.size(), 2u);
        const Kopya a = kopya_geometrisi(*is, c[0].tur == 3 ? c[0] : c[1]);
        const Kopya b = kopya_geometrisi(*is, c[0].tur == 4 ? c[0] : c[1]);
        EXPECT_EQ(kesisim(a.dis, b.dis) > 1.0, !yasak);
    }
}

TEST(MotorDiz, SabitLevhalarKorunurVeDoldurulur) {
    auto is = ornek_is(400, 300);
    Motor m(is);
    Levha sabit(0, 400, 300);
    sabit.parcalar.push_back(Yerlesim{0, 0, false, 10, 10});
    const std::vector<Levha> sabitler{sabit};
    const DizSonucu s = m.diz({{4, 3}}, sabitler, 0.2, nullptr, false);
    ASSERT_EQ(s.levhalar.size(), 1u);
    EXPECT_EQ(s.levhalar[0].parcalar.size(), 4u);
    EXPECT_EQ(sabitler[0].parcalar.size(), 1u);
    sonucu_dogrula(m, {{4, 3}}, s, sabitler);
    EXPECT_EQ(m.desen_bilgi, "Desen kullanılmadı: mevcut sonuca yuva.");
}

TEST(MotorDiz, DurdurmaEnIyiyiTutarHicbirKopyaKaybolmaz) {
    auto is = ornek_is(400, 300);
    Motor m(is);
    m.secenek["oncelik_kullan"] = true;
    // Three levels: {2, 4}, {0} and {1, 3} (no priority sorts as 3).
    is->parcalar[2]->oncelik = 1;
    is->parcalar[4]->oncelik = 1;
    is->parcalar[0]->oncelik = 2;
    // Stop while the first level's first order is placed: the later levels
    // never run; their copies are listed as not placed and never reached,
    // apart from the copies that did not fit.
    m.parca_ilerleme = [&](std::size_t i, std::size_t) {
        if (i >= 5) m.durdur = true;
    };
    const DizSonucu s = m.diz(karisik(), {}, 5.0);
    EXPECT_TRUE(m.durdur);
    sonucu_dogrula(m, karisik(), s);
    EXPECT_EQ(m.islenmeyen, 9);
    const auto sonraki = [](int t) { return t == 0 || t == 1 || t == 3; };
    EXPECT_EQ(std::count_if(s.yerlesmeyen.begin(), s.yerlesmeyen.end(), sonraki), 9);
    std::map<int, int> ulasilmayan;
    for (int t : m.ulasilmayan) ++ulasilmayan[t];
    EXPECT_EQ(ulasilmayan[0], 4);
    EXPECT_EQ(ulasilmayan[1], 3);
    EXPECT_EQ(ulasilmayan[3], 2);
    for (const Levha& l : s.levhalar)
        for (const Yerlesim& y : l.parcalar) EXPECT_FALSE(sonraki(y.tur)) << y.tur;
    // A run that is not stopped leaves nothing unprocessed.
    m.parca_ilerleme = nullptr;
    m.diz({{0, 1}}, {}, 0.2);
    EXPECT_EQ(m.islenmeyen, 0);
    EXPECT_TRUE(m.ulasilmayan.empty());
}

// A stop during the first layout, with a 425 x 405 plate, two 300 x 300
// and four 100 x 100 parts that all fit on the sheet (stock unlimited):
// the copies the decoding never reached are listed as not placed and as
// never reached; a copy that was tried and does not fit is never listed so.
TEST(MotorDiz, DurdurmaUlasilmayanlariAyirir) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("plaka", kare(0, 0, 425, 405)), parca("kare", kare(0, 0, 300, 300)),
                    parca("dev", kare(0, 0, 2000, 300)), parca("kucuk", kare(0, 0, 100, 100))});
    is->stoklar = {Stok("S", 1500, 500)};
    is->ayarlar["paralel_arama"] = false;
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "with a copy too large for the sheet" : "all fit");
        Motor m(is);
        m.secenek["desen"] = "Kapalı";
        // Largest first: the plate (after the large one), the squares, the
        // small ones; the stop comes at the sixth copy.
        m.parca_ilerleme = [&](std::size_t i, std::size_t) {
            if (i == 5) m.durdur = true;
        };
        Kalanlar k{{0, 1}, {1, 2}, {3, 4}};
        if (dev) k[2] = 1;
        const DizSonucu s = m.diz(k, {}, 5.0);
        ASSERT_TRUE(m.durdur);
        std::size_t konan = 0;
        for (const Levha& l : s.levhalar) konan += l.parcalar.size();
        EXPECT_EQ(konan + s.yerlesmeyen.size(), dev ? 8u : 7u);
        EXPECT_FALSE(m.ulasilmayan.empty());
        EXPECT_EQ(std::count(m.ulasilmayan.begin(), m.ulasilmayan.end(), 3),
                  static_cast<long>(m.ulasilmayan.size()));  // only the last ones
        EXPECT_EQ(std::count(s.yerlesmeyen.begin(), s.yerlesmeyen.end(), 3),
                  static_cast<long>(m.ulasilmayan.size()));
        EXPECT_EQ(std::count(s.yerlesmeyen.begin(), s.yerlesmeyen.end(), 2), dev ? 1 : 0);
    }
    // A run that is not stopped reaches every copy.
    Motor m(is);
    m.secenek["desen"] = "Kapalı";
    const DizSonucu s = m.diz({{0, 1}, {1, 2}, {2, 1}}, {}, 0.2);
    EXPECT_EQ(s.yerlesmeyen, (std::vector<int>{2}));
    EXPECT_TRUE(m.ulasilmayan.empty());
}

TEST(MotorDiz, BaskaIpliktenDurdurma) {
    auto is = ornek_is(400, 300);
    Motor m(is);
    std::atomic<int> deneme{0}, onizleme{0};
    m.levha_onizleme = [&](const std::vector<LevhaOzeti>& o) {
        EXPECT_FALSE(o.empty());
        ++onizleme;
    };
    std::atomic<bool> bitti{false};
    DizSonucu s;
    const auto bas = std::chrono::steady_clock::now();
    std::thread t([&] {
        s = m.diz(karisik(), {}, 60.0, [&](int n, const std::vector<Levha>&, const std::vector<int>&) { deneme = n; });
        bitti = true;
    });
    while (!bitti) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (deneme > 0) m.durdur = true;
    }
    t.join();
    EXPECT_LT(std::chrono::steady_clock::now() - bas, std::chrono::seconds(30));
    EXPECT_GT(onizleme.load(), 0);
    sonucu_dogrula(m, karisik(), s);
}

double simdi_sn() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TEST(MotorDiz, SuresiGecenIlkYerlesimHerAciyiDener) {
    // Bars that stand only at 90 or 270 degrees on a narrow sheet: the
    // run's first layout, made past its time, still tries every allowed
    // angle and places every bar.
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("cubuk", kare(0, 0, 100, 10))});
    is->stoklar = {Stok("dar", 40, 600)};
    is->ayarlar["paralel_arama"] = false;
    Motor m(is);
    m.secenek["desen"] = "Kapalı";
    m._son_an = simdi_sn() - 1.0;
    const Kalanlar k{{0, 4}};
    const DizSonucu s = m.diz(k, {}, 1.0);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    sonucu_dogrula(m, k, s);
}

TEST(MotorDiz, GecislerAramadanSonraKendiSureleriyle) {
    // Three plates of a sheet each: gap filling and emptying the last sheet
    // get their own times after the search (at least 10 s and 2 s), not
    // what the search left of the run's time, and no deadline of the
    // search stands over them.
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("plaka", kare(0, 0, 100, 100))});
    is->stoklar = {Stok("S", 130, 130)};
    is->ayarlar["paralel_arama"] = false;
    Motor m(is);
    m.secenek["desen"] = "Kapalı";
    std::vector<std::pair<std::string, double>> verilen;
    int sinirli = 0;
    m.kancalar.bosluk_doldur = [&](Motor& mm, std::vector<Levha>&, double sure) -> std::optional<std::string> {
        verilen.emplace_back("bosluk", sure);
        sinirli += mm._son_an.has_value();
        return std::nullopt;
    };
    m.kancalar.son_levhayi_bosalt = [&](Motor& mm, const std::vector<Levha>& l, std::size_t, double sure) {
        verilen.emplace_back("son levha", sure);
        sinirli += mm._son_an.has_value();
        return std::pair<std::vector<Levha>, std::optional<std::string>>{l, std::nullopt};
    };
    const Kalanlar k{{0, 3}};
    const DizSonucu s = m.diz(k, {}, 1.0);
    sonucu_dogrula(m, k, s);
    ASSERT_EQ(s.levhalar.size(), 1u);
    EXPECT_EQ(s.levhalar[0].adet, 3);  // three identical sheets, merged at the end
    const std::vector<std::pair<std::string, double>> beklenen{{"bosluk", 10.0}, {"son levha", 2.0}};
    EXPECT_EQ(verilen, beklenen);
    EXPECT_EQ(sinirli, 0);
    EXPECT_FALSE(m._son_an.has_value());
}

Nokta_listesi yuvarlak_kare(double r) {  // |x|^4 + |y|^4 = r^4, lower-left at the origin
    Nokta_listesi p;
    for (int i = 0; i < 64; ++i) {
        const double a = 2 * std::numbers::pi * i / 64, c = std::cos(a), s = std::sin(a);
        p.push_back({r + r * std::copysign(std::sqrt(std::fabs(c)), c), r + r * std::copysign(std::sqrt(std::fabs(s)), s)});
    }
    return p;
}

TEST(MotorDiz, YeniPlakaSeviyeleriAyriKalir) {
    // Ten rounded squares at priority 1 and ten gears at priority 5 with
    // "Yeni plaka": each level on sheets of its own, also after the passes
    // (all twenty would fit on one sheet, which emptying the last sheet
    // would otherwise make of the two).
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("yuvarlak kare", yuvarlak_kare(40)), parca("disli", disli(12, 26, 30))});
    is->parcalar[0]->oncelik = 1;
    is->parcalar[1]->oncelik = 5;
    is->stoklar = {Stok("S", 600, 400, 2)};
    is->ayarlar["paralel_arama"] = false;
    const Kalanlar k{{0, 10}, {1, 10}};
    for (const char* secim : {"Yeni plaka", "Yerleştirmeyi dene"}) {
        SCOPED_TRACE(secim);
        Motor m(is);
        m.secenek["oncelik_kullan"] = true;
        m.secenek["dusuk_oncelik"] = secim;
        const DizSonucu s = m.diz(k, {}, 2.0);
        sonucu_dogrula(m, k, s);
        EXPECT_TRUE(s.yerlesmeyen.empty());
        if (std::string(secim) == "Yeni plaka") {
            ASSERT_EQ(s.levhalar.size(), 2u);
            for (const Levha& l : s.levhalar) {
                std::set<int> turler;
                for (const Yerlesim& y : l.parcalar) turler.insert(y.tur);
                EXPECT_EQ(turler.size(), 1u);
            }
            EXPECT_FALSE(m.son_levha_bilgi.has_value());
        } else {
            EXPECT_EQ(s.levhalar.size(), 1u);  // the gears fill the first sheet's free space
        }
    }
}

TEST(MotorDiz, GecersizSayilarAcikHata) {
    auto is = ornek_is();
    Motor m(is);
    EXPECT_THROW(m.diz({{0, -1}}), DegerHatasi);
    EXPECT_THROW(m.diz({{0, 2'000'000}}), DegerHatasi);
    EXPECT_THROW(m.diz({{42, 1}}, {}, 0.1), AnahtarHatasi);
    EXPECT_TRUE(m._yeni_levha_izni);
    EXPECT_THROW(Motor(std::shared_ptr<Is>()), DegerHatasi);
}

TEST(MotorDiz, AlansizTurlerAyrilir) {
    auto is = ornek_is();
    is->parca_ekle({parca("cizgi", {{0, 0}, {50, 0}})});
    Motor m(is);
    const DizSonucu s = m.diz({{5, 2}}, {}, 0.1);
    EXPECT_TRUE(s.levhalar.empty());
    EXPECT_EQ(s.yerlesmeyen, (std::vector<int>{5, 5}));
    ASSERT_TRUE(m.alansiz_bilgi.has_value());
    EXPECT_NE(m.alansiz_bilgi->find("cizgi"), std::string::npos);
    EXPECT_TRUE(m.diz({}, {}, 0.1).levhalar.empty());
}

// A part larger than the placement's range is listed as not placed; the
// other copies are nested as ever.
TEST(MotorDiz, YerlestirilemeyecekKadarBuyukTurAyrilir) {
    auto is = ornek_is();
    is->parca_ekle({parca("dev", kare(0, 0, 4e6, 4e6)), parca("uzak", kare(1e12, 0, 1e12 + 10, 10))});
    Motor m(is);
    const DizSonucu s = m.diz({{5, 1}, {6, 1}, {0, 2}}, {}, 0.1);
    ASSERT_EQ(s.levhalar.size(), 1u);
    EXPECT_EQ(s.levhalar.front().parcalar.size(), 2u);
    EXPECT_EQ(s.yerlesmeyen, (std::vector<int>{5, 6}));
    ASSERT_TRUE(m.alansiz_bilgi.has_value());
    EXPECT_NE(m.alansiz_bilgi->find("dev, uzak"), std::string::npos) << *m.alansiz_bilgi;
}

// A part larger than every sheet at every turn has no shape built for it:
// it is set aside before the search, however many copies are asked, and
// the others are nested as ever.
TEST(MotorDiz, HicbirLevhayaSigmayanTurunSekliYapilmaz) {
    auto is = ornek_is();
    is->parca_ekle({parca("genis", kare(0, 0, 600, 20)), parca("uzun", kare(0, 0, 20, 600))});
    is->ayarlar["donme"] = "Keyfi";
    Motor m(is);
    const DizSonucu s = m.diz({{5, 40}, {6, 40}, {0, 2}}, {}, 0.1);
    ASSERT_EQ(s.levhalar.size(), 1u);
    EXPECT_EQ(s.levhalar.front().parcalar.size(), 2u);
    EXPECT_EQ(s.yerlesmeyen.size(), 80u);
    ASSERT_TRUE(m.sekiller);
    for (int t : {5, 6})
        for (double a : is->acilar(t))
            for (TurId g : {2 * static_cast<TurId>(t), 2 * static_cast<TurId>(t) + 1})
                EXPECT_FALSE(m.sekiller->contains(g, a)) << t << " at " << a;
}

// However large a gap or a compensation a job holds, a copy grows by at
// most the diagonal of the largest sheet or stock (no neighbour and no
// place lie farther), so its shapes stay that size: a gap of 2 km nests
// each copy alone on its sheet, a compensated cut reaching 1e10 mm past the
// outline leaves no room on any sheet.
TEST(MotorDiz, KopyaPayiEnBuyukLevhaKosegenindeKalir) {
    const double kosegen = std::hypot(500.0, 300.0);
    const std::pair<Json, int> tablo[] = {
        {Json{{"parca_araligi", 2'000'000.0}}, 3},
        {Json{{"kerf_aktif", true}, {"kerf", 0.2}, {"kerf_dis", 1e10}, {"kerf_ic", 1e10}}, 0}};
    for (const auto& [ayar, yerlesen] : tablo) {
        SCOPED_TRACE(ayar.dump());
        auto is = ornek_is();
        for (const auto& [k, v] : ayar.items()) is->ayarlar[k] = v;
        Motor m(is);
        const DizSonucu s = m.diz({{4, 3}}, {}, 0.1);
        int kopya = 0;
        for (const Levha& l : s.levhalar) {
            EXPECT_EQ(l.parcalar.size(), 1u);
            kopya += l.adet * static_cast<int>(l.parcalar.size());
        }
        EXPECT_EQ(kopya, yerlesen);
        EXPECT_EQ(s.yerlesmeyen.size(), static_cast<std::size_t>(3 - yerlesen));
        ASSERT_TRUE(m.sekiller);
        const auto sekil = (*m.sekiller)(8, 0.0);
        EXPECT_LE(static_cast<double>(sekil->genislik) / OLCEK, 25 + 2 * kosegen + 1);
        EXPECT_LE(static_cast<double>(sekil->yukseklik) / OLCEK, 25 + 2 * kosegen + 1);
    }
}

// ------------------------------------------------------------ roll mode

// Roll mode ("Rulo" or "Sarma") on a roll of that width and length, margin 10.
void rulo_kur(Motor& m, const char* mod, double genislik, double boy) {
    m.secenek["plaka_modu"] = "Gelişmiş";
    m.secenek["gelismis_mod"] = mod;
    m.secenek["rulo_genislik"] = genislik;
    m.secenek["rulo_boy"] = boy;
    m.secenek["rulo_marj"] = 10;
}

TEST(MotorRulo, LevhaKullanilanBoydaKesilirVeDurumGeriGelir) {
    auto is = ornek_is();
    // A stock that matches the roll serves as the roll and takes the roll margin.
    is->stoklar.emplace_back("Rulo 400", 3000, 400, 5, false, 25.0);
    Motor m(is);
    rulo_kur(m, "Sarma", 400, 3000);
    m.secenek["rulo_kesim"] = "Kontur kes";
    ASSERT_TRUE(m._rulo_modu());
    const DizSonucu s = m.diz(karisik(), {}, 0.3);
    sonucu_dogrula(m, karisik(), s, {}, 10.0);
    ASSERT_EQ(s.levhalar.size(), 1u);
    const Levha& l = s.levhalar[0];
    EXPECT_EQ(l.stok_no, 1);
    EXPECT_TRUE(l.rulo);
    double x1 = 0;
    for (const Yerlesim& y : l.parcalar) x1 = std::max(x1, m._gercek_kutu(y)[2]);
    EXPECT_DOUBLE_EQ(l.genislik, std::ceil(x1 + 10));
    EXPECT_LT(l.genislik, 3000);
    ASSERT_EQ(l.artik_cizgiler.size(), 3u);
    EXPECT_EQ(l.artik_cizgiler[1], (Kesim_cizgisi{l.genislik, 0, l.genislik, 400}));
    // Restored: active flags and forced edge; the coil plate keeps the
    // margin its sheet was laid at.
    EXPECT_TRUE(is->stoklar[0].aktif);
    EXPECT_TRUE(is->stoklar[1].aktif);
    EXPECT_EQ(is->stoklar[1].marj, 10.0);
    EXPECT_FALSE(m._zorla_yon.has_value());
    EXPECT_EQ(is->stoklar.size(), 2u);

    // A roll that is not in the list is added once and stays inactive.
    m.secenek["rulo_genislik"] = 350;
    m.diz({{0, 2}}, {}, 0.1);
    m.diz({{0, 2}}, {}, 0.1);
    ASSERT_EQ(is->stoklar.size(), 3u);
    EXPECT_EQ(is->stoklar[2].ad, "Rulo 350");
    EXPECT_FALSE(is->stoklar[2].aktif);

    m.secenek["gelismis_mod"] = "Otomatik plaka";
    EXPECT_FALSE(m._rulo_modu());
}

TEST(MotorRulo, HatadaDaDurumGeriGelir) {
    auto is = ornek_is();
    Motor m(is);
    m.secenek["plaka_modu"] = "Gelişmiş";
    m.secenek["gelismis_mod"] = "Rulo";
    m.secenek["rulo_genislik"] = 400;
    m.secenek["coedge"] = true;
    m.secenek["coedge_mod"] = "Hepsi";
    m.secenek["coedge_bosluk_kontrol"] = false;
    m.kancalar.coedge_boslugu = [](Motor&) { return 0.3; };
    m._zorla_yon = "Üst";
    m.kancalar.ara = [](Motor& mm, const Kalanlar&, const std::vector<Levha>&, double, const AramaIlerleme&,
                        const std::vector<Levha>&) -> DizSonucu {
        // Inside the run: the co-edge gap, the roll as the only active stock, the forced edge.
        EXPECT_EQ(mm.is_.ayarlar["parca_araligi"].get<double>(), 0.3);
        EXPECT_DOUBLE_EQ(mm.sisirme, 0.4);
        EXPECT_FALSE(mm.is_.stoklar[0].aktif);
        EXPECT_EQ(mm._zorla_yon, "Sol");
        throw DegerHatasi("arama bozuldu");
    };
    EXPECT_THROW(m.diz({{0, 2}}, {}, 0.1), DegerHatasi);
    EXPECT_EQ(is->ayarlar["parca_araligi"].get<double>(), 5.0);
    EXPECT_DOUBLE_EQ(m.sisirme, 2.75);
    EXPECT_TRUE(is->stoklar[0].aktif);
    ASSERT_EQ(is->stoklar.size(), 2u);
    EXPECT_FALSE(is->stoklar[1].aktif);
    EXPECT_EQ(m._zorla_yon, "Üst");
    EXPECT_TRUE(m._yeni_levha_izni);
    EXPECT_TRUE(m.turler->bloklar.empty());
}

// A plate of the user's named as earlier builds named the coil plate, with
// a count of its own: not the roll. It keeps its name, count and margin,
// the roll is a coil plate of its own, unlimited, and takes every copy.
TEST(MotorRulo, KullanicininAyniAdliPlakasiRuloSayilmaz) {
    auto is = ornek_is();
    is->stoklar.emplace_back("Coil 400", 600, 400, 1, false, 0.0);
    Motor m(is);
    rulo_kur(m, "Rulo", 400, 600);
    Kalanlar kalanlar = karisik();
    for (auto& [t, k] : kalanlar) k *= 3;
    const DizSonucu s = m.diz(kalanlar, {}, 0.3);
    sonucu_dogrula(m, kalanlar, s, {}, 10.0);
    EXPECT_TRUE(s.yerlesmeyen.empty());
    EXPECT_GT(s.levhalar.size(), 1u);
    ASSERT_EQ(is->stoklar.size(), 3u);
    EXPECT_EQ(is->stoklar[1].ad, "Coil 400");
    EXPECT_EQ(is->stoklar[1].adet, 1);
    EXPECT_EQ(is->stoklar[1].marj, 0.0);
    EXPECT_EQ(is->stoklar[2].ad, "Rulo 400");
    EXPECT_FALSE(is->stoklar[2].adet.has_value());
    for (const Levha& l : s.levhalar) EXPECT_EQ(l.stok_no, 2);
    // The coil plate an earlier build stored under that name is the roll's.
    EXPECT_TRUE(rulo_plakasi_mi(Stok("Coil 400", 600, 400, std::nullopt, false, 10.0), 400, 600));
}

TEST(MotorPlaka, ToplamaKenari) {
    auto is = ornek_is();
    Motor m(is);
    struct Durum {
        Json yon;
        std::optional<std::string> zorla;
        const char* beklenen;
    };
    const IcBolge genis{0, 0, 300000, 100000};
    const Durum durumlar[] = {
        {"Yatay", std::nullopt, "Sol"}, {"Dikey", std::nullopt, "Alt"}, {"Üst", std::nullopt, "Üst"},
        {"Otomatik", std::nullopt, "Sol"}, {nullptr, std::nullopt, "Sol"}, {"Dikey", "Sol", "Sol"},
        {"Dikey", "", "Alt"},
    };
    for (const Durum& d : durumlar) {
        m.secenek["yon"] = d.yon;
        m._zorla_yon = d.zorla;
        EXPECT_EQ(m._Plaka(0, genis).yon, d.beklenen) << d.yon.dump();
    }
    m.secenek.erase("delik_once");
    is->ayarlar.erase("deliklere_yerlestir");
    is->parcalar[1]->ic_yasak = true;
    const YonPlaka p = m._Plaka(0, genis);
    EXPECT_FALSE(p.delik_once);
    EXPECT_TRUE(p.delik_kullan);
    EXPECT_EQ(p.ic_yasak, std::set<TurId>{1});
}

// ------------------------------------------------------------ seams

// A stand-in common-edge matcher: two copies side by side at 0 degrees.
void cift_kancalari(Motor& m) {
    m.kancalar.eslesme = [](Motor& mm, int a, int, double g, double, bool) -> std::optional<Eslesme> {
        const Parca& p = *mm.is_.parcalar[static_cast<std::size_t>(a)];
        Eslesme e;
        e.puan = {0.95, 0.95, p.yukseklik};
        e.aci_a = 0;
        e.aci_b = 0;
        e.kay_b = {p.genislik + g, 0};
        e.g = g;
        return e;
    };
    m.kancalar.genel_blok = [](Motor& mm, int a, int, const Eslesme& e, const std::vector<double>& acilar) {
        const Parca& p = *mm.is_.parcalar[static_cast<std::size_t>(a)];
        auto b = std::make_shared<SanalTur>();
        b->genel = true;
        b->uyeler = {{a, e.aci_a, 0, 0}, {a, e.aci_b, e.kay_b.x, e.kay_b.y}};
        b->dis = kare(0, 0, 2 * p.genislik + e.g, p.yukseklik);
        for (const auto& d : p.delikler) {
            b->delikler.push_back(d);
            Nokta_listesi k = d;
            for (Nokta& n : k) n.x += e.kay_b.x;
            b->delikler.push_back(k);
        }
        b->alan = 2 * p.alan;
        b->genislik = 2 * p.genislik + e.g;
        b->yukseklik = p.yukseklik;
        b->acilar = acilar;
        b->oncelik = p.oncelik.value_or(3);
        return b;
    };
}

TEST(MotorSeam, CiftlerAcilirVeDelikYasaginiDevralir) {
    auto is = ornek_is(500, 300);
    is->parcalar[4]->ic_yasak = true;
    Motor m(is);
    cift_kancalari(m);
    const Kalanlar k = m._cift_hazirla({{2, 5}, {4, 3}});
    ASSERT_EQ(m.turler->bloklar.size(), 1u);  // the square fills its box: no pair
    EXPECT_EQ(k, (Kalanlar{{2, 1}, {4, 3}, {5, 2}}));
    EXPECT_EQ(m.turler->bloklar[0]->ad, "çift");
    EXPECT_TRUE(m.turler->bloklar[0]->cift);

    // A pair of barred members is barred from holes too.
    // Without the matcher no pair forms.
    m.yenile();
    m.kancalar.eslesme = nullptr;
    EXPECT_EQ(m._cift_hazirla({{2, 5}}), (Kalanlar{{2, 5}}));
    EXPECT_TRUE(m.turler->bloklar.empty());
    // A pair of the barred square (made by hand: the square fills its box).
    m.turler->append(std::make_shared<SanalTur>(SanalTur{"çift", kare(0, 0, 55, 25), {}, {}, {0}, 1250, 55, 25, 3,
                                                         false, true, true, {{4, 0, 0, 0}, {4, 0, 30, 0}}}));
    const int P = static_cast<int>(m.turler->size()) - 1;
    auto [l, p] = m._yeni_levha(0);
    EXPECT_TRUE(p.ic_yasak.count(P));

    // Opening: members at the pair's angle and place, no group for a pair.
    std::vector<Levha> levhalar{Levha(0, 500, 300, {Yerlesim{1, 0, false, 10, 10}, Yerlesim{P, 90, false, 200, 100}})};
    const DizSonucu ac = m._bloklari_ac(levhalar, {P, 1});
    ASSERT_EQ(ac.levhalar[0].parcalar.size(), 3u);
    EXPECT_EQ(ac.levhalar[0].parcalar[0].tur, 1);
    EXPECT_EQ(ac.levhalar[0].parcalar[2].tur, 4);
    EXPECT_EQ(ac.levhalar[0].parcalar[2].aci, 90.0);
    EXPECT_NEAR(ac.levhalar[0].parcalar[2].x, 200.0, 1e-9);
    EXPECT_NEAR(ac.levhalar[0].parcalar[2].y, 130.0, 1e-9);
    EXPECT_TRUE(ac.levhalar[0].ortak_gruplar.empty());
    EXPECT_EQ(ac.yerlesmeyen, (std::vector<int>{4, 4, 1}));
}

TEST(MotorSeam, CiftliSonucSecimi) {
    // The search stub answers without pairs with three sheets, with pairs
    // with two: the paired result wins and comes back opened.
    auto is = ornek_is(500, 300);
    Motor m(is);
    cift_kancalari(m);
    int cagri = 0;
    m.kancalar.ara = [&](Motor& mm, const Kalanlar& k, const std::vector<Levha>& sabit, double,
                         const AramaIlerleme&, const std::vector<Levha>&) {
        ++cagri;
        DizSonucu r{sabit, {}};
        const int n = static_cast<int>(mm.is_.parcalar.size());
        const bool ciftli = std::any_of(k.begin(), k.end(), [n](const auto& e) { return e.first >= n; });
        for (int i = 0; i < (ciftli ? 2 : 3); ++i) r.levhalar.emplace_back(0, 500, 300);
        r.levhalar.back().parcalar.push_back(Yerlesim{ciftli ? n : 2, 0, false, 20, 20});
        return r;
    };
    const DizSonucu s = m._diz1({{2, 2}}, {}, 1.0, nullptr);
    EXPECT_EQ(cagri, 2);
    ASSERT_EQ(s.levhalar.size(), 2u);
    ASSERT_EQ(s.levhalar.back().parcalar.size(), 2u);
    EXPECT_EQ(s.levhalar.back().parcalar[1].tur, 2);
    EXPECT_TRUE(m.turler->bloklar.empty());
    // Pair angles: every member direction must be allowed.
    EXPECT_EQ(m.blok_acilari({{2, 0}, {2, 180}}), (std::vector<double>{0, 90, 180, 270}));
    is->parcalar[2]->donme = "0/180";
    EXPECT_EQ(m.blok_acilari({{2, 0}, {2, 180}}), (std::vector<double>{0, 180}));
    is->parcalar[2]->donme = "Sabit (döndürme yok)";
    EXPECT_EQ(m.blok_acilari({{2, 0}, {2, 90}}), (std::vector<double>{0}));
}

TEST(MotorSeam, CiftliCalismaGecerliVeTurListesiTemizlenir) {
    auto is = ornek_is(500, 300);
    Motor m(is);
    cift_kancalari(m);
    const Kalanlar k{{2, 6}, {0, 2}};
    const DizSonucu s = m.diz(k, {}, 0.6);
    sonucu_dogrula(m, k, s);
    EXPECT_TRUE(m.turler->bloklar.empty());
}

TEST(MotorSeam, KancasizGecislerCalismazKancaHatasiBilgiOlur) {
    auto is = ornek_is(300, 200);
    Motor m(is);
    // The passes are registered by default; this run has none.
    m.kancalar.desenli_diz = nullptr;
    m.kancalar.bosluk_doldur = nullptr;
    m.kancalar.sikistir = nullptr;
    m.kancalar.duz_zemin = nullptr;
    m.kancalar.ayir_sikistir = nullptr;
    m.kancalar.son_levhayi_bosalt = nullptr;
    DizSonucu s = m.diz(karisik(), {}, 0.3);
    EXPECT_FALSE(m.bosluk_bilgi.has_value());
    EXPECT_FALSE(m.sikistirma_bilgi.has_value());
    EXPECT_FALSE(m.duz_bilgi.has_value());
    EXPECT_FALSE(m.son_levha_bilgi.has_value());
    ASSERT_GE(s.levhalar.size(), 2u);

    m.kancalar.sikistir = [](Motor&, const Levha&, double, const std::set<int>&) -> std::pair<Levha, double> {
        throw DegerHatasi("bozuk");
    };
    bool bosluk_cagrildi = false;
    m.kancalar.bosluk_doldur = [&](Motor&, std::vector<Levha>& l, double) -> std::optional<std::string> {
        bosluk_cagrildi = true;
        EXPECT_GE(l.size(), 2u);
        return "doldu";
    };
    s = m.diz(karisik(), {}, 3.0);
    EXPECT_TRUE(bosluk_cagrildi);
    EXPECT_EQ(m.bosluk_bilgi, "doldu");
    EXPECT_EQ(m.sikistirma_bilgi, "Sıkıştırma atlandı: bozuk");
    sonucu_dogrula(m, karisik(), s);
}

TEST(MotorSeam, SekilliLevhadaIhlalKaldirilirGrupIndeksleriEslenir) {
    auto is = ornek_is(400, 300);
    Json sekil = Json::object();
    sekil["dis"] = Json::array({{0, 0}, {400, 0}, {400, 300}, {0, 300}});
    sekil["delikler"] = Json::array({Json::array({{250, 100}, {350, 100}, {350, 200}, {250, 200}})});
    is->stoklar[0].sekil = sekil;
    Motor m(is);
    m.kancalar.son_levhayi_bosalt = [](Motor&, const std::vector<Levha>& l, std::size_t, double) {
        std::vector<Levha> yeni = l;
        Levha& son = yeni.back();
        // A copy dropped into the sheet's hole, then two copies in a group.
        son.parcalar.insert(son.parcalar.begin(), Yerlesim{4, 0, false, 290, 140});
        const int n = static_cast<int>(son.parcalar.size());
        Json g = Json::object();
        g["indeksler"] = Json::array({n - 2, n - 1});
        son.ortak_gruplar.push_back(g);
        return std::make_pair(yeni, std::optional<std::string>("bosaltildi"));
    };
    const Kalanlar k{{0, 24}};
    const DizSonucu s = m.diz(k, {}, 0.3);
    ASSERT_GE(s.levhalar.size(), 2u);
    EXPECT_EQ(m.son_levha_bilgi, "bosaltildi");
    const Levha& son = s.levhalar.back();
    ASSERT_EQ(son.ortak_gruplar.size(), 1u);
    // The copy in the hole came off: placed again clean (at the end of a
    // sheet) or listed as not placed; the group still holds the hook's two.
    long long dorduncu = std::count(s.yerlesmeyen.begin(), s.yerlesmeyen.end(), 4);
    for (const Levha& l : s.levhalar)
        for (const Yerlesim& y : l.parcalar) dorduncu += y.tur == 4;
    EXPECT_EQ(dorduncu, 1);
    const int n = static_cast<int>(son.parcalar.size()) - (son.parcalar.back().tur == 4 ? 1 : 0);
    EXPECT_EQ(grup_indeksleri(son.ortak_gruplar[0]), (std::vector<int>{n - 2, n - 1}));
    for (const Levha& l : s.levhalar) EXPECT_TRUE(m.cakisanlar(l).empty());
}

// ------------------------------------------------------------ a shaped plate's inner corners

// An L remnant, arms 100 mm wide (the bay x > 100, y > 100 off it), and a
// disc wider than an arm: the elbow is the one place it may go, and there it
// fits while its radius is at most 100 sqrt2 / (1 + sqrt2) - m (margin m),
// its rim then m from the bay's corner (100, 100).
struct Dirsek {
    double marj, aralik;
};

Nokta_listesi l_artik() { return {{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, 300}, {0, 300}}; }

// One part on a remnant stock of 300 × y with the outline dis.
std::shared_ptr<Is> artik_isi(const Dirsek& d, const Nokta_listesi& dis, Nokta_listesi parca_disi, double y = 300) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("p", std::move(parca_disi))});
    is->ayarlar["parca_araligi"] = d.aralik;
    is->ayarlar["kenar_payi"] = d.marj;
    Stok s("L", 300, y, 1, true, d.marj);
    Json j = Json::array();
    for (const Nokta& n : dis) j.push_back(Json::array({n.x, n.y}));
    s.sekil = Json{{"dis", j}, {"delikler", Json::array()}};
    is->stoklar = {s};
    return is;
}

std::shared_ptr<Is> dirsek_isi(const Dirsek& d, double yaricap) {
    Nokta_listesi daire;
    for (int i = 0; i < 720; ++i) {
        const double a = 2 * std::numbers::pi * i / 720;
        daire.push_back({yaricap + yaricap * std::cos(a), yaricap + yaricap * std::sin(a)});
    }
    return artik_isi(d, l_artik(), daire);
}

double dirsekte_sigan_yaricap(double marj) { return 100 * std::numbers::sqrt2 / (1 + std::numbers::sqrt2) - marj; }

// The area (mm²) of the region kopya (even-odd) nearer than the margin to
// the edge of the plate's material malzeme, or off it, less a band of 0.01 mm.
double marj_disi(const ClipperLib::Paths& kopya, const ClipperLib::Paths& malzeme, double marj,
                 ClipperLib::JoinType kose = ClipperLib::jtRound) {
    ClipperLib::ClipperOffset co(2.0, 1.0);
    co.AddPaths(malzeme, kose, ClipperLib::etClosedPolygon);
    ClipperLib::Paths ic;
    co.Execute(ic, -(marj - 0.01) * 1000);
    ClipperLib::Clipper c;
    c.AddPaths(kopya, ClipperLib::ptSubject, true);
    c.AddPaths(ic, ClipperLib::ptClip, true);
    ClipperLib::Paths r;
    c.Execute(ClipperLib::ctDifference, r, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    double s = 0;
    for (const auto& y : r) s += std::fabs(ClipperLib::Area(y));
    return s / 1e6;
}

double marj_disi(const Kopya& k, double marj) { return marj_disi(k.dis, tam_yollar({l_artik()}), marj); }

// At every margin and gap the engine puts a disc at the elbow only where
// it stands on the material with the margin, the bay's corner included; a
// disc that truly fits, with some room, is still placed there.
TEST(SekilliLevha, IcKosedeKopyaMalzemedeKalir) {
    for (const Dirsek d : {Dirsek{0, 5}, Dirsek{0, 10}, Dirsek{1, 5}, Dirsek{2.5, 5}, Dirsek{5, 5}, Dirsek{0, 0},
                           Dirsek{0.5, 2}}) {
        const double R = dirsekte_sigan_yaricap(d.marj);
        for (const double yaricap : {R + 0.5, R + 0.2, R - 1.0}) {
            SCOPED_TRACE(testing::Message() << "marj " << d.marj << ", aralık " << d.aralik << ", yarıçap " << yaricap);
            auto is = dirsek_isi(d, yaricap);
            Motor m(is);
            const DizSonucu s = m.diz(Kalanlar{{0, 1}}, {}, 0.3);
            std::size_t yerlesen = 0;
            for (const Levha& l : s.levhalar)
                for (const Yerlesim& y : l.parcalar) {
                    ++yerlesen;
                    EXPECT_LT(marj_disi(kopya_geometrisi(*is, y), d.marj), 1e-6) << y.x << ", " << y.y;
                }
            if (yaricap < R) {
                EXPECT_EQ(yerlesen, 1u);
            }
        }
    }
}

// A disc moved by hand into the elbow, its rim 1.2 mm across the bay's
// corner (past what the check lets touching shapes share), is judged outside
// the plate by the check the canvas and the hand edits ask, as it would be
// across a straight edge; one that fits with room is not.
TEST(SekilliLevha, IcKoseyeElleKonanKopyaDisarida) {
    for (const Dirsek d : {Dirsek{0, 5}, Dirsek{0, 10}, Dirsek{1, 5}}) {
        const double R = dirsekte_sigan_yaricap(d.marj);
        for (const auto& [yaricap, disarida] : {std::pair{R + 0.5, true}, std::pair{R - 1.0, false}}) {
            SCOPED_TRACE(testing::Message() << "marj " << d.marj << ", aralık " << d.aralik << ", yarıçap " << yaricap);
            Motor m(dirsek_isi(d, yaricap));
            Levha l(0, 300, 300);
            l.parcalar = {{0, 0, false, d.marj, d.marj}};
            EXPECT_EQ(m.cakisanlar(l).count(0), disarida ? 1u : 0u);
        }
    }
}

// A slit 2 mm wide cut into a remnant's outline is off the plate like a
// hole, however much narrower than the parts' growth: a plate of 280 × 60
// that can only lie across it is not placed, nor left there by hand.
TEST(SekilliLevha, DarYarikMalzemeSayilmaz) {
    const Nokta_listesi yarikli{{0, 0}, {300, 0}, {300, 100}, {151, 100}, {151, 20}, {149, 20}, {149, 100}, {0, 100}};
    for (const Dirsek d : {Dirsek{0, 5}, Dirsek{0, 10}, Dirsek{1, 5}}) {
        SCOPED_TRACE(testing::Message() << "marj " << d.marj << ", aralık " << d.aralik);
        Motor m(artik_isi(d, yarikli, kare(0, 0, 280, 60), 100));
        const DizSonucu s = m.diz(Kalanlar{{0, 1}}, {}, 0.3);
        for (const Levha& l : s.levhalar) EXPECT_TRUE(l.parcalar.empty()) << l.parcalar[0].x << ", " << l.parcalar[0].y;
        Levha l(0, 300, 100);
        l.parcalar = {{0, 0, false, 10, 10}};
        EXPECT_EQ(m.cakisanlar(l).count(0), 1u);
    }
}

// A remnant with spikes along its top, three holes and a 15° V bay from its
// bottom edge, at margin 0, with six each of plates (plain, with holes,
// notched), L's and darts of 10°-60°: nested alone and in "Hepsi" blocks,
// every drawn outline stays on the plate's material along the slanted sides
// and into the bay, within the 0.01 mm the read-backs allow (the grown
// shapes the engine places are simplified; the plate's edge is held for
// that), and the check names no copy.
std::shared_ptr<Is> v_koylu_is() {
    auto [is, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/v_koylu_artik_marj0.nest");
    EXPECT_TRUE(eksik.empty());
    return std::make_shared<Is>(std::move(is));
}

Nokta_listesi json_noktalari(const Json& j) {
    Nokta_listesi r;
    for (const Json& q : j) r.push_back({q[0].get<double>(), q[1].get<double>()});
    return r;
}

// The copy's area (mm²) off the shaped plate of stock s, less a band of 0.01 mm.
double plaka_disi(const Kopya& k, const Stok& s) {
    std::vector<Nokta_listesi> plaka{json_noktalari((*s.sekil)["dis"])};
    for (const Json& d : (*s.sekil)["delikler"]) plaka.push_back(json_noktalari(d));
    ClipperLib::Clipper birles;
    birles.AddPaths(tam_yollar(plaka), ClipperLib::ptSubject, true);
    ClipperLib::Paths malzeme;
    birles.Execute(ClipperLib::ctUnion, malzeme, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return marj_disi(k.dolu, malzeme, 0.0, ClipperLib::jtMiter);
}

TEST(SekilliLevha, EgikKenarVeKeskinKoydaKopyaMalzemedeKalir) {
    for (const char* kip : {"", "Hepsi"}) {
        SCOPED_TRACE(kip);
        auto is = v_koylu_is();
        Motor m(is);
        if (*kip) m.secenek_ayarla(Json{{"coedge", true}, {"coedge_mod", kip}});
        const DizSonucu s = m.diz(is->kalanlar(), {}, 1.0);
        EXPECT_TRUE(s.yerlesmeyen.empty());
        for (const Levha& l : s.levhalar) {
            ASSERT_EQ(l.stok_no, 0);
            for (const Yerlesim& y : l.parcalar)
                EXPECT_LT(plaka_disi(kopya_geometrisi(*is, y), is->stoklar[0]), 1e-6)
                    << is->parcalar[static_cast<std::size_t>(y.tur)]->ad << " at " << y.x << ", " << y.y << ", " << y.aci;
            EXPECT_TRUE(m.cakisanlar(l).empty());
        }
    }
}

// A U-shaped remnant with a round and a triangular hole at margin 10, eleven
// part types in "Hepsi" blocks: the copies the engine lays stand on the
// material by the copy test that judges them (the plate's obstacles are
// held to far less than the test lets pass), so the run's last check takes
// none off and nothing is named.
TEST(SekilliLevha, MotorunKendiYerlesimiSonDenetimdenGecer) {
    auto [acilan, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/u_artik_hepsi_marj10.nest");
    ASSERT_TRUE(eksik.empty());
    auto is = std::make_shared<Is>(std::move(acilan));
    is->levhalar.clear();
    Motor m(is);
    const DizSonucu s = m.diz(is->kalanlar(), {}, 1.0);
    EXPECT_FALSE(m.denetim_bilgi.has_value()) << m.denetim_bilgi.value_or("");
    ASSERT_FALSE(s.levhalar.empty());
    for (const Levha& l : s.levhalar) EXPECT_TRUE(m.cakisanlar(l).empty());
}

// A copy moved off a shaped plate is named by the check the canvas and the
// outputs ask, as the outputs' question names its path: a triangle 0.12 mm
// past the bay's slanted side is; one flush on it, or 0.01 mm past, is not.
TEST(SekilliLevha, EgikKenaraTasanKopyaAdlandirilir) {
    // The bay's right side from (712.661, 0) to (686.3305, 200), its
    // direction t and the normal n into the bay.
    const Nokta a{712.661, 0}, b{686.3305, 200};
    const double L = std::hypot(b.x - a.x, b.y - a.y);
    const Nokta t{(b.x - a.x) / L, (b.y - a.y) / L}, n{-t.y, t.x};
    for (const double d : {0.0, 0.01, 0.12}) {
        SCOPED_TRACE(d);
        // A right triangle whose hypotenuse runs along the side from 40 to
        // 80 mm up it, its right angle in the material; moved d into the bay.
        const Nokta p{a.x + t.x * 40 + n.x * d, a.y + t.y * 40 + n.y * d};
        const Nokta q{p.x + t.x * 40, p.y + t.y * 40};
        const Nokta r{(p.x + q.x) / 2 - n.x * 20, (p.y + q.y) / 2 - n.y * 20};
        auto is = v_koylu_is();
        is->parcalar.push_back(parca("ucgen", {p, r, q}));
        Motor m(is);
        Levha l(0, 1500, 950);
        l.parcalar = {{static_cast<int>(is->parcalar.size()) - 1, 0, false, 0, 0}};
        ASSERT_EQ(donustur(is->parcalar.back()->dis, 0, 0, 0, false).front().x, p.x);
        EXPECT_EQ(m.cakisanlar(l).count(0), d > 0.05 ? 1u : 0u);
    }
}

// A copy standing into one of the plate's holes is named as one off its
// outline is: a 40 mm square pushed up into the hole whose bottom edge runs
// at y 350, from 0.05 to 30 mm in; flush on the edge, or 0.01 mm in, it is not.
TEST(SekilliLevha, PlakaninDeligineGirenKopyaAdlandirilir) {
    for (const double d : {0.0, 0.01, 0.05, 0.5, 5.0, 30.0}) {
        SCOPED_TRACE(d);
        auto is = v_koylu_is();
        is->parcalar.push_back(parca("kare", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}));
        Motor m(is);
        Levha l(0, 1500, 950);
        l.parcalar = {{static_cast<int>(is->parcalar.size()) - 1, 0, false, 950, 310 + d}};
        const bool adlandirilmali = d > 0.02;
        EXPECT_EQ(m.engel_ihlali(l, 0), adlandirilmali);
        EXPECT_EQ(m.cakisanlar(l).count(0), adlandirilmali ? 1u : 0u);
    }
}

// A plate that is a part's outline grown by the margin and 0.025 mm a side
// holds that part as a plain sheet of the same size would: the copy test
// finds it on the material, so the engine places it, in a run, added by
// hand and nested again (the plate's set-in obstacles alone leave no room).
// Grown by 0.05 mm less than the margin the copy would stand past it, and
// the plate stays empty.
TEST(SekilliLevha, KopyaTestininKabulEttigiPlakayaKonur) {
    // The convex outline (counter-clockwise) grown by d, its corners sharp.
    auto buyut = [](const Nokta_listesi& p, double d) {
        Nokta_listesi r;
        const std::size_t n = p.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Nokta& a = p[(i + n - 1) % n];
            const Nokta& b = p[i];
            const Nokta& c = p[(i + 1) % n];
            auto normal = [](const Nokta& u, const Nokta& v) {
                const double L = std::hypot(v.x - u.x, v.y - u.y);
                return Nokta{(v.y - u.y) / L, -(v.x - u.x) / L};
            };
            const Nokta n1 = normal(a, b), n2 = normal(b, c);
            const double k = d / (1 + n1.x * n2.x + n1.y * n2.y);
            r.push_back({b.x + k * (n1.x + n2.x), b.y + k * (n1.y + n2.y)});
        }
        return r;
    };
    const std::vector<std::pair<const char*, Nokta_listesi>> turler{
        {"plaka", kare(0, 0, 140, 90)},
        {"gusset", {{0, 0}, {120, 0}, {0, 80}}},
        {"dart_60", {{0, 0}, {115.47005, 0}, {57.73503, 100}}}};
    constexpr double MARJ = 2.0;
    for (const auto& [ad, dis] : turler)
        for (const double oda : {0.025, -0.05}) {
            SCOPED_TRACE(std::string(ad) + " " + std::to_string(oda));
            Nokta_listesi plaka = buyut(dis, MARJ + oda);
            double x0 = plaka[0].x, y0 = plaka[0].y, x1 = x0, y1 = y0;
            for (const Nokta& q : plaka) {
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
            Json sekil{{"dis", Json::array()}, {"delikler", Json::array()}};
            for (const Nokta& q : plaka) sekil["dis"].push_back({q.x - x0, q.y - y0});
            auto is = std::make_shared<Is>();
            is->parca_ekle({parca(ad, dis)});
            is->ayarlar["parca_araligi"] = 5.0;
            is->ayarlar["kenar_payi"] = MARJ;
            is->stoklar = {Stok("artik", x1 - x0, y1 - y0, 1, true, MARJ)};
            is->stoklar[0].sekil = sekil;
            Motor m(is);
            const DizSonucu s = m.diz(Kalanlar{{0, 1}}, {}, 1.0);
            EXPECT_FALSE(m.denetim_bilgi.has_value()) << m.denetim_bilgi.value_or("");
            // The same copy added by hand to the empty plate.
            Levha elle(0, x1 - x0, y1 - y0);
            const std::optional<Yerlesim> eklenen = m.tek_ekle(elle, 0);
            if (oda < 0) {
                EXPECT_TRUE(s.levhalar.empty());
                EXPECT_EQ(s.yerlesmeyen, std::vector<int>{0});
                EXPECT_FALSE(eklenen.has_value());
                EXPECT_TRUE(elle.parcalar.empty());
                continue;
            }
            ASSERT_EQ(s.levhalar.size(), 1u);
            ASSERT_EQ(s.levhalar[0].parcalar.size(), 1u);
            EXPECT_TRUE(s.yerlesmeyen.empty());
            EXPECT_TRUE(m.cakisanlar(s.levhalar[0]).empty());
            EXPECT_EQ(plaka_disi(kopya_geometrisi(*is, s.levhalar[0].parcalar[0]), is->stoklar[0]), 0.0);
            EXPECT_TRUE(eklenen.has_value());
            ASSERT_EQ(elle.parcalar.size(), 1u);
            EXPECT_TRUE(m.cakisanlar(elle).empty());
            // Nested again, the sheet keeps it.
            const auto [yeniden, sigmayan, yerinde] = m.levhayi_yeniden_diz(s.levhalar[0], 0.2);
            EXPECT_TRUE(sigmayan.empty());
            EXPECT_EQ(yeniden.parcalar.size(), 1u);
            EXPECT_TRUE(m.cakisanlar(yeniden).empty());
        }
}

// A job of one copy of the part `disk` and a Ø987 round plate of 0.3 mm
// chords, at the given margin and part gap.
constexpr double YUVARLAK_R = 493.7314;
std::shared_ptr<Is> yuvarlak_plakali_is(const Nokta_listesi& disk, double marj, double aralik) {
    constexpr double R = YUVARLAK_R;
    constexpr int N = 10340;
    Json sekil{{"dis", Json::array()}, {"delikler", Json::array()}};
    for (int k = 0; k < N; ++k) {
        const double a = 2 * std::numbers::pi * k / N;
        sekil["dis"].push_back({R + R * std::cos(a), R + R * std::sin(a)});
    }
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("disc_20", disk)});
    is->ayarlar["parca_araligi"] = aralik;
    is->ayarlar["kenar_payi"] = marj;
    is->stoklar = {Stok("yuvarlak", 2 * R, 2 * R, 1, true, marj)};
    is->stoklar[0].sekil = sekil;
    return is;
}

// A Ø20 disc (48 chords) on a Ø987 round plate of 0.3 mm chords: at a
// margin below half the part gap the plate's outline grown for the grown
// shapes runs past its box where the curve meets the box, and the places a
// run, a hand add and the last attempt against the edge find must still
// lie on the material less the margin by the copy test, at every gap.
TEST(SekilliLevha, YuvarlakPlakadaKucukParcaMalzemeyeKonur) {
    constexpr double R = YUVARLAK_R;
    Nokta_listesi disk;
    for (int k = 0; k < 48; ++k) {
        const double a = 2 * std::numbers::pi * k / 48;
        disk.push_back({10 + 10 * std::cos(a), 10 + 10 * std::sin(a)});
    }
    for (const auto& [marj, aralik] : std::vector<std::pair<double, double>>{
             {0, 0.5}, {0, 5}, {0, 10}, {1, 5}, {1, 10}, {2, 10}, {10, 5}}) {
        SCOPED_TRACE("margin " + std::to_string(marj) + " gap " + std::to_string(aralik));
        auto is = yuvarlak_plakali_is(disk, marj, aralik);
        Motor m(is);
        const DizSonucu s = m.diz(Kalanlar{{0, 1}}, {}, 0.2);
        EXPECT_TRUE(s.yerlesmeyen.empty());
        ASSERT_EQ(s.levhalar.size(), 1u);
        ASSERT_EQ(s.levhalar[0].parcalar.size(), 1u);
        EXPECT_TRUE(m.cakisanlar(s.levhalar[0]).empty());
        Levha elle(0, 2 * R, 2 * R);
        const std::optional<Yerlesim> eklenen = m.tek_ekle(elle, 0);
        ASSERT_TRUE(eklenen.has_value());
        ASSERT_EQ(elle.parcalar.size(), 1u);
        EXPECT_TRUE(m.cakisanlar(elle).empty()) << eklenen->x << ", " << eklenen->y;
        // Every copy on the plate itself, whatever the margin.
        for (const Levha* l : std::vector<const Levha*>{&s.levhalar[0], &elle})
            EXPECT_LT(plaka_disi(kopya_geometrisi(*is, l->parcalar[0]), is->stoklar[0]), 1e-6);
    }
}

// The same disc as a job file keeps it (its corners at 5 decimals, the
// first at 7.5 degrees) at margins 1 and 2 with a 10 mm gap: there the place
// the grown shapes give stands past the plate less the margin and the copy
// test refuses it, as it refuses the place found against the plate's edge
// itself until the obstacles are set further in. A run, a hand add, a sheet
// nested again and the last check of a sheet whose copy stood off the plate
// each put the disc on the material, clean.
TEST(SekilliLevha, YuvarlakPlakadaReddedilenYerYenidenAranir) {
    constexpr double R = YUVARLAK_R;
    Nokta_listesi disk;
    for (int k = 1; k <= 48; ++k) {
        const double a = 2 * std::numbers::pi * k / 48;
        disk.push_back(
            {std::round((10 + 10 * std::cos(a)) * 1e5) / 1e5, std::round((10 + 10 * std::sin(a)) * 1e5) / 1e5});
    }
    for (const double marj : {1.0, 2.0}) {
        SCOPED_TRACE("margin " + std::to_string(marj));
        auto is = yuvarlak_plakali_is(disk, marj, 10.0);
        Motor m(is);
        const auto temiz_tek_kopya = [&](const Levha& l) {
            return l.parcalar.size() == 1 && m.cakisanlar(l).empty() &&
                   plaka_disi(kopya_geometrisi(*is, l.parcalar[0]), is->stoklar[0]) < 1e-6;
        };
        const DizSonucu s = m.diz(Kalanlar{{0, 1}}, {}, 0.2);
        EXPECT_TRUE(s.yerlesmeyen.empty());
        EXPECT_TRUE(s.levhalar.size() == 1 && temiz_tek_kopya(s.levhalar[0])) << "run";
        Levha elle(0, 2 * R, 2 * R);
        EXPECT_TRUE(m.tek_ekle(elle, 0).has_value());
        EXPECT_TRUE(temiz_tek_kopya(elle)) << "hand add";
        // the disc standing half off the plate's left edge
        Levha disarida(0, 2 * R, 2 * R);
        disarida.parcalar.push_back(Yerlesim{0, 0, false, -5, R});
        ASSERT_FALSE(m.cakisanlar(disarida).empty());
        const auto [yeniden, sigmayan, yerinde] = m.levhayi_yeniden_diz(disarida, 0.2);
        EXPECT_TRUE(sigmayan.empty());
        EXPECT_TRUE(temiz_tek_kopya(yeniden)) << "nested again";
        std::vector<Levha> levhalar{disarida.kopya()};
        std::vector<int> yerlesmeyen;
        m._cakisanlari_ayikla(levhalar, {}, yerlesmeyen);
        EXPECT_TRUE(yerlesmeyen.empty());
        EXPECT_TRUE(temiz_tek_kopya(levhalar[0])) << "last check";
    }
}

TEST(MotorSeam, SonDenetimCakisanVeTasaniAyiklar) {
    auto is = ornek_is(400, 300);
    Motor m(is);
    m.kancalar.son_levhayi_bosalt = [](Motor&, const std::vector<Levha>& l, std::size_t, double) {
        std::vector<Levha> yeni = l;
        // A pass that leaves a small square on the first plate's material
        // and another across the sheet's edge.
        Levha& ilk = yeni.front();
        const Yerlesim& a = ilk.parcalar.front();
        ilk.parcalar.push_back(Yerlesim{4, 0, false, a.x + 10, a.y + 10});
        ilk.parcalar.push_back(Yerlesim{4, 0, false, 390, 150});
        return std::make_pair(yeni, std::optional<std::string>("bosaltildi"));
    };
    const DizSonucu s = m.diz(Kalanlar{{0, 24}}, {}, 0.3);
    for (const Levha& l : s.levhalar) EXPECT_TRUE(m.cakisanlar(l).empty());
    // Both came off; each is placed again clean or listed as not placed.
    long long kucuk = std::count(s.yerlesmeyen.begin(), s.yerlesmeyen.end(), 4);
    long long plaka = std::count(s.yerlesmeyen.begin(), s.yerlesmeyen.end(), 0);
    for (const Levha& l : s.levhalar)
        for (const Yerlesim& y : l.parcalar) {
            kucuk += y.tur == 4;
            plaka += y.tur == 0;
        }
    EXPECT_EQ(kucuk, 2);
    EXPECT_EQ(plaka, 24);
    ASSERT_TRUE(m.denetim_bilgi.has_value());
    EXPECT_NE(m.denetim_bilgi->find(" 2 parça"), std::string::npos) << *m.denetim_bilgi;
}

// A common-edge member taken off by the last check takes its group with it:
// the group's others, a shared line (0.2 mm) apart, are no plain copies
// that near; they come off too and are placed again clean, so the check
// leaves nothing named.
TEST(MotorSeam, SonDenetimGrupUyesiyleGrubunuAlir) {
    auto is = ornek_is(400, 300);
    Motor m(is);
    Levha l(0, 400, 300);
    // Three small squares in a row 0.2 apart, the last one across the sheet's right edge.
    for (int k = 0; k < 3; ++k) l.parcalar.push_back(Yerlesim{4, 0, false, 330 + 25.2 * k, 100});
    Json hucreler = Json::array();
    for (int k = 0; k < 3; ++k) hucreler.push_back(Json::array({330 + 25.2 * k, 100, 355 + 25.2 * k, 125}));
    l.ortak_gruplar = {Json{{"indeksler", {0, 1, 2}}, {"hucreler", hucreler}, {"bosluk", 0.2}}};
    l.parcalar.push_back(Yerlesim{0, 0, false, 20, 20});
    ASSERT_EQ(m.cakisanlar(l), (std::set<int>{2}));
    std::vector<Levha> levhalar{l};
    std::vector<int> yerlesmeyen;
    m._cakisanlari_ayikla(levhalar, {}, yerlesmeyen);
    EXPECT_TRUE(m.cakisanlar(levhalar[0]).empty());
    EXPECT_TRUE(yerlesmeyen.empty());
    EXPECT_EQ(levhalar[0].parcalar.size(), 4u);
    ASSERT_TRUE(m.denetim_bilgi.has_value());
    EXPECT_NE(m.denetim_bilgi->find(" 3 parça"), std::string::npos) << *m.denetim_bilgi;
}

TEST(MotorSeam, EnAzFarkliYerlesimStokSayisinaUyar) {
    auto is = std::make_shared<Is>();
    is->parca_ekle({parca("a", kare(0, 0, 80, 80))});
    is->stoklar = {Stok("S", 200, 200, 2), Stok("T", 200, 200)};
    is->ayarlar["plaka_liste_sirasi"] = true;
    Motor m(is);
    // Four identical full sheets could repeat one layout four times, but
    // stock S has two sheets only.
    std::vector<Levha> levhalar;
    for (int k = 0; k < 4; ++k) {
        Levha l(k < 2 ? 0 : 1, 200, 200);
        for (int i = 0; i < 4; ++i)
            l.parcalar.push_back(Yerlesim{0, 0, false, 10.0 + 90 * (i % 2) + (k == 3 ? 1 : 0), 10.0 + 90 * (i / 2)});
        levhalar.push_back(l);
    }
    const DizSonucu s = m._min_sonuc(levhalar, {}, 0, 0.2);
    std::map<int, int> kullanim;
    for (const Levha& l : s.levhalar) kullanim[l.stok_no] += 1;
    EXPECT_LE(kullanim[0], 2);
    int toplam = 0;
    for (const Levha& l : s.levhalar) toplam += static_cast<int>(l.parcalar.size());
    EXPECT_EQ(toplam, 16);
}

}  // namespace
}  // namespace velmorak

namespace velmorak {
namespace {

// No copy past its sheet's edge: the true outline of every copy stays inside
// the sheet less its margin, whatever the simplified and inflated placement
// shape gave away (round joins, simplification, odd angles).
TEST(MotorDiz, GercekKonturLevhaPayininIcindeKalir) {
    Nokta_listesi daire, ucgen{{0, 0}, {97.3, 0}, {41.7, 83.9}}, egik{{0, 13}, {71, 0}, {88, 61}, {9, 77}};
    for (int i = 0; i < 72; ++i) {
        const double a = 2 * std::numbers::pi * i / 72;
        daire.push_back({43.1 + 43.1 * std::cos(a), 43.1 + 43.1 * std::sin(a)});
    }
    for (const double aralik : {2.0, 5.0})
        for (const double pay : {0.0, 10.0})
            for (const char* donme : {"0/90/180/270", "Sabit (döndürme yok)", "15° adım"}) {
                SCOPED_TRACE(std::to_string(aralik) + " mm gap, " + std::to_string(pay) + " mm margin, " + donme);
                auto is = std::make_shared<Is>();
                is->parca_ekle({parca("disli", disli(11, 31, 38.7)), parca("daire", daire), parca("ucgen", ucgen),
                                parca("egik", egik)});
                is->stoklar = {Stok("S", 1500, 1000)};
                is->ayarlar["parca_araligi"] = aralik;
                is->ayarlar["kenar_payi"] = pay;
                is->ayarlar["donme"] = donme;
                is->ayarlar["paralel_arama"] = false;
                Motor m(is);
                m.secenek["desen"] = "Kapalı";
                const DizSonucu s = m.diz({{0, 40}, {1, 40}, {2, 50}, {3, 40}}, {}, 0.3);
                ASSERT_FALSE(s.levhalar.empty());
                for (const Levha& l : s.levhalar)
                    for (const Yerlesim& y : l.parcalar) {
                        const auto k = m._gercek_kutu(y);
                        EXPECT_GE(k[0], pay - 0.01) << y.tur << " at " << y.x << ", " << y.y << ", " << y.aci;
                        EXPECT_GE(k[1], pay - 0.01) << y.tur << " at " << y.x << ", " << y.y << ", " << y.aci;
                        EXPECT_LE(k[2], l.genislik - pay + 0.01) << y.tur << " at " << y.x << ", " << y.y << ", " << y.aci;
                        EXPECT_LE(k[3], l.yukseklik - pay + 0.01) << y.tur << " at " << y.x << ", " << y.y << ", " << y.aci;
                    }
            }
}

}  // namespace
}  // namespace velmorak

