// The sheet view, clipping, rulers, texts, the simulation arithmetic, the
// contour caches and the redraw logic of the nesting window, without Tk.
#include "nest_window/gorunum.h"
#include "nest_window/levha_cizimi.h"
#include "nest_window/simulasyon.h"
#include "nest_window/varsayilanlar.h"
#include "nest_window/yazi.h"
#include "nest_window/ornek_is.h"

#include "engine/nest_motor.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace velmorak;
using namespace velmorak::nest;

TEST(Gorunum, DonusumVeGeriDonusum) {
    Gorunum g;  // 0.2, 60, 500
    EXPECT_EQ(g.ekran(100, 200), (Nokta{80, 460}));
    EXPECT_EQ(g.dunya(80, 460), (Nokta{100, 200}));
    for (double o : {0.013, 0.2, 1.0, 7.5, 40.0}) {
        g.olcek = o;
        const Nokta s = g.ekran(123.4, -56.7);
        const Nokta d = g.dunya(s.x, s.y);
        EXPECT_NEAR(d.x, 123.4, 1e-9);
        EXPECT_NEAR(d.y, -56.7, 1e-9);
        EXPECT_NEAR(g.ekran(0, 10).y, g.ekran(0, 0).y - 10 * o, 1e-9);
    }
}

TEST(Gorunum, YakinlasmaNoktayiYerindeTutarVeSinirlarda) {
    Gorunum g;
    const Nokta once = g.dunya(317, 211);
    g.yakinlas(317, 211, 2.0736, 0.01, 40.0);
    EXPECT_NEAR(g.olcek, 0.2 * 2.0736, 1e-12);
    const Nokta sonra = g.dunya(317, 211);
    EXPECT_NEAR(once.x, sonra.x, 1e-9);
    EXPECT_NEAR(once.y, sonra.y, 1e-9);
    // Clamped steps keep the point too; the lower limit wins over the upper.
    g.yakinlas(317, 211, 1e6, 0.01, 40.0);
    EXPECT_EQ(g.olcek, 40.0);
    EXPECT_NEAR(g.dunya(317, 211).x, once.x, 1e-9);
    g.yakinlas(10, 10, 1.2, 50.0, 40.0);
    EXPECT_EQ(g.olcek, 50.0);
    // Limits: one twentieth of the fill zoom, canvas at least 100 px.
    EXPECT_NEAR(olcek_siniri(1000, 600, 3000, 1500).first, std::min(1000.0 / 3000, 600.0 / 1500) / 20, 1e-12);
    EXPECT_NEAR(olcek_siniri(50, 50, 1000, 1000).first, 0.1 / 20, 1e-12);
    EXPECT_NEAR(tekerlek_carpani(120), 1.2, 1e-12);
    EXPECT_NEAR(tekerlek_carpani(600), std::pow(1.2, 4), 1e-12);
    EXPECT_NEAR(tekerlek_carpani(-600), 1 / std::pow(1.2, 4), 1e-12);
    EXPECT_NEAR(tekerlek_carpani(30), std::pow(1.2, 0.25), 1e-12);
}

TEST(Gorunum, SigdirmaOrnegi) {
    const Gorunum g = sigdir(1000, 600, 3000, 1500);
    EXPECT_NEAR(g.olcek, 920.0 / 3000, 1e-12);
    EXPECT_NEAR(g.ox, 40.0, 1e-9);
    EXPECT_NEAR(g.oy, 530.0, 1e-9);
    const Gorunum k = sigdir(50, 50, 3000, 1500);  // counts as 100 × 100
    EXPECT_NEAR(k.olcek, 20.0 / 3000, 1e-12);
    Is bos;
    bos.stoklar.clear();
    EXPECT_EQ(plaka_boyutu(bos, nullptr), std::make_pair(3000.0, 1500.0));
}

TEST(Kirpma, CizgiDikdortgenGorunurluk) {
    struct Durum {
        std::array<double, 4> g;
        std::optional<std::array<double, 4>> beklenen;
    };
    const std::vector<Durum> durumlar = {
        {{10, 10, 500, 300}, std::array<double, 4>{10, 10, 500, 300}},
        {{-500, 300, 1500, 300}, std::array<double, 4>{-20, 300, 1020, 300}},
        {{-30, -10, -10, -30}, std::array<double, 4>{-20, -20, -20, -20}},
        {{-50, 0, -21, 500}, std::nullopt},
        {{0, -25, 900, -25}, std::nullopt},
        {{0, 700, 900, 700}, std::nullopt},
        {{5, 5, 5, 5}, std::array<double, 4>{5, 5, 5, 5}},
        {{-20, 5, 100, 5}, std::array<double, 4>{-20, 5, 100, 5}},
    };
    for (const Durum& d : durumlar) {
        const auto k = kirp_cizgi(1000, 600, d.g[0], d.g[1], d.g[2], d.g[3]);
        ASSERT_EQ(k.has_value(), d.beklenen.has_value()) << d.g[0] << "," << d.g[1];
        if (k) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR((*k)[i], (*d.beklenen)[i], 1e-9);
        }
    }
    EXPECT_EQ(kirp_dikdortgen(800, 600, -5000, 100, 300, 9000), (std::array<double, 4>{-20, 100, 300, 620}));
    EXPECT_EQ(kirp_dikdortgen(800, 600, 900, 10, 1000, 50), (std::array<double, 4>{820, 10, 820, 50}));
    Gorunum g{1.0, 0.0, 600.0};  // sheet x = screen x
    EXPECT_TRUE(gorunur_mu(g, 800, 600, {-50, 0, -5, 10}));
    EXPECT_FALSE(gorunur_mu(g, 800, 600, {-50, 0, -5.1, 10}));
    EXPECT_TRUE(gorunur_mu(g, 800, 600, {805, 0, 900, 10}));
    EXPECT_FALSE(gorunur_mu(g, 800, 600, {805.1, 0, 900, 10}));
}

TEST(Cetvel, AdimVeIsaretler) {
    EXPECT_EQ(cetvel_adimi(1.0), 100);
    EXPECT_EQ(cetvel_adimi(0.5), 200);
    EXPECT_EQ(cetvel_adimi(40.0), 2);
    EXPECT_EQ(cetvel_adimi(6.0), 10);
    EXPECT_EQ(cetvel_adimi(0.01), 5000);
    const auto s = cetvel_isaretleri(-37, 5, 10);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0].deger, -40);
    EXPECT_TRUE(s[0].yazi);
    EXPECT_EQ(s[0].boy, 11);
    EXPECT_EQ(s[5].boy, 6);
    EXPECT_EQ(s[1].boy, 3);
    EXPECT_EQ(s.size(), 50u);  // -40, -30, -20, -10, 0: five steps of ten ticks
    EXPECT_EQ(sayi_metni(1e6), "1e+06");
}

TEST(Metinler, RenkDosyaAdiDesenlerProfil) {
    EXPECT_EQ(acik("#000000"), "#4c4c4c");
    EXPECT_EQ(acik("#FF8000"), "#ffa64c");
    EXPECT_EQ(acik("#000000", 0.55), "#8c8c8c");
    EXPECT_EQ(acik("#ABCDEF", 0), "#abcdef");
    EXPECT_EQ(acik("#ABCDEF", 1), "#ffffff");
    EXPECT_THROW(acik("kirmizi"), DegerHatasi);
    EXPECT_EQ(onerilen_dosya_adi("Müşteri: A/B", "20260314_1507"), "Müşteri_ A_B.nest");
    EXPECT_EQ(onerilen_dosya_adi("   ", "20260314_1507"), "yerlesim_20260314_1507.nest");
    EXPECT_EQ(dosya_desenleri({"*.nest"}), (std::vector<std::string>{"*.nest", "*.NEST"}));
    EXPECT_EQ(dosya_desenleri({"*.dxf", "*.*"}), (std::vector<std::string>{"*.dxf", "*.DXF", "*"}));
    EXPECT_EQ(profil_anahtari(Json{{"gaz", "azot"}, {"kalinlik", 2.0}}), "azot|2");
    EXPECT_EQ(profil_anahtari(Json{{"gaz", "oksijen"}, {"kalinlik", "1.50"}}), "oksijen|1.5");
    EXPECT_THROW(profil_anahtari(Json{{"gaz", "azot"}}), DegerHatasi);
    Is is_;
    is_.dosya_yolu = "/bir/yer/kapak.nest";
    is_.degisti = true;
    EXPECT_EQ(pencere_basligi(is_), "kapak.nest * - VELMORAK");
    // Before the first save the job's name stands in the title.
    Is yeni;
    yeni.ad = "Müşteri Ağ-12";
    yeni.degisti = true;
    EXPECT_EQ(pencere_basligi(yeni), "Müşteri Ağ-12 * - VELMORAK");
    yeni.ad = "  ";
    yeni.degisti = false;
    EXPECT_EQ(pencere_basligi(yeni), "Yeni iş - VELMORAK");
}

TEST(Simulasyon, KareDuraklamaVeSon) {
    // From 0.998 one frame reaches the end.
    SimKare k = sim_kare(0.998, 1.0, {});
    EXPECT_EQ(k.konum, 1.0);
    EXPECT_TRUE(k.durdu);
    EXPECT_FALSE(k.duraklamada);
    EXPECT_NEAR(sim_kare(0.1, 0.0, {}).konum, 0.104, 1e-12);  // speed 0 counts as 1
    // A pause point is stopped at exactly and passed on the next start.
    double v = 0.0;
    int kare = 0;
    while (!(k = sim_kare(v, 1.0, {0.3})).durdu) v = k.konum, ++kare;
    EXPECT_EQ(k.konum, 0.3);
    EXPECT_TRUE(k.duraklamada);
    k = sim_kare(0.3, 1.0, {0.3});
    EXPECT_FALSE(k.durdu);
    // Two points in one frame: the first; one crossed by the last frame: none.
    k = sim_kare(0.3, 5.0, {0.301, 0.303});
    EXPECT_EQ(k.konum, 0.301);
    k = sim_kare(0.997, 1.0, {0.998});
    EXPECT_EQ(k.konum, 1.0);
    EXPECT_FALSE(k.duraklamada);
}

// The cut path's status line names the contours without a lead-in and
// those the compensation consumes, each only when there is one.
TEST(Simulasyon, YolDurumuUyarilari) {
    const PlanToplamlari t{1500.0, 3, 200.0, 0.0, 0};
    const std::string taban = "Kesim 1.50 m • 3 delme • boş hareket 0.20 m • süre 1 dk 5 sn";
    EXPECT_EQ(yol_durum_metni(t, 65.0, 0, 0), taban);
    EXPECT_EQ(yol_durum_metni(t, 65.0, 2, 0), taban + " • ⚠ 2 konturda giriş sığmadı");
    EXPECT_EQ(yol_durum_metni(t, 65.0, 0, 1), taban + " • ⚠ 1 kontur telafiyle kayboluyor, kesilmez");
    EXPECT_EQ(yol_durum_metni(t, 65.0, 2, 1),
              taban + " • ⚠ 2 konturda giriş sığmadı • ⚠ 1 kontur telafiyle kayboluyor, kesilmez");
}

TEST(Simulasyon, PlanKaydiVeAdimlar) {
    Is is_ = ornek::iki_levhali();
    auto plan = std::make_shared<const KesimPlani>(kesim_plani(is_, is_.levhalar[0]));
    const SimulasyonKaydi s = sim_hazirla(plan);
    ASSERT_EQ(s.hareketler.size(), s.birikimli.size());
    ASSERT_FALSE(s.hareketler.empty());
    EXPECT_EQ(s.hareketler[0].tip, "bos");
    EXPECT_EQ(s.birikimli[0].first, 0.0);
    for (std::size_t i = 1; i < s.birikimli.size(); ++i)
        EXPECT_DOUBLE_EQ(s.birikimli[i].first, s.birikimli[i - 1].first + s.birikimli[i - 1].second);
    EXPECT_NEAR(s.toplam, s.birikimli.back().first + s.birikimli.back().second, 1e-6);
    // The pierce mark follows its step's pieces.
    for (std::size_t i = 1; i < s.hareketler.size(); ++i)
        if (s.hareketler[i].tip == "delme") { EXPECT_NE(s.hareketler[i - 1].tip, "bos"); }
    // Steps forward land on piece ends and never stay put; back from the start is 0.
    double v = 0.0;
    for (int i = 0; i < 5; ++i) {
        const double w = sim_adim_hedefi(s, v, +1);
        EXPECT_GT(w, v);
        v = w;
    }
    EXPECT_LT(sim_adim_hedefi(s, v, -1), v);
    EXPECT_EQ(sim_adim_hedefi(s, 0.0, -1), 0.0);
    EXPECT_EQ(sim_adim_hedefi(s, 1.0, +1), 1.0);
    const SimulasyonKaydi bos = sim_hazirla(std::make_shared<const KesimPlani>(KesimPlani({}, {}, {})));
    EXPECT_EQ(bos.toplam, 0.000001);
}

TEST(Onbellek, KonturVeTelafi) {
    Is is_ = ornek::iki_levhali();
    KonturOnbellegi k;
    const Yerlesim& y = is_.levhalar[0].parcalar[3];
    const auto& a = k.al(is_, y);
    EXPECT_EQ(&a, &k.al(is_, y));  // a hit hands out the same entry
    EXPECT_EQ(k.boyut(), 1u);
    // The box is the outer contour's extent, as the placement puts it.
    const Parca& p = *is_.parcalar[static_cast<std::size_t>(y.tur)];
    const Nokta_listesi yer = donustur(p.dis, y.aci, y.x, y.y, y.ayna);
    EXPECT_EQ(a.kutu, nokta_kutusu(yer));
    Yerlesim tasinan = y;
    tasinan.x += 5;
    k.al(is_, tasinan);
    EXPECT_EQ(k.boyut(), 2u);

    // A resize keeps the point counts: after the caches are emptied the new
    // outline and the new kerf outline show.
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf_dis"] = 0.5;
    TelafiOnbellegi t;
    const Json al = levha_ayarlari(is_, &is_.levhalar[0]);
    const int idx = 3;
    const auto eski = t.al(is_, is_.levhalar[0], idx, al);
    ASSERT_FALSE(eski.empty());
    Parca& pd = *is_.parcalar[static_cast<std::size_t>(y.tur)];
    for (Nokta& n : pd.dis) n = {n.x * 1.5, n.y * 1.5};
    for (auto& h : pd.delikler)
        for (Nokta& n : h) n = {n.x * 1.5, n.y * 1.5};
    t.bosalt();
    k.bosalt();
    const auto yeni = t.al(is_, is_.levhalar[0], idx, al);
    ASSERT_FALSE(yeni.empty());
    EXPECT_GT(nokta_kutusu(yeni[0].kontur)[2] - nokta_kutusu(yeni[0].kontur)[0],
              1.4 * (nokta_kutusu(eski[0].kontur)[2] - nokta_kutusu(eski[0].kontur)[0]));
    const std::size_t n = t.hesaplama;
    t.al(is_, is_.levhalar[0], idx, al);
    EXPECT_EQ(t.hesaplama, n);  // cached
}

TEST(Cizim, KopyaOgeleriYerlesimDonusumunuIzler) {
    Is is_ = ornek::iki_levhali();
    Motor motor(std::make_shared<Is>(is_));
    TuvalDurumu d;
    d.aktif = 0;
    d.g = sigdir(1200, 700, 3000, 1500);
    d.etiket_goster = true;
    KayitYuzeyi s(1200, 700);
    levha_ciz(is_, &motor, d, s, false);
    // Copy 2's outer polygon: the placed outline through the view.
    const Yerlesim& y = is_.levhalar[0].parcalar[2];
    const Nokta_listesi yer = donustur(is_.parcalar[static_cast<std::size_t>(y.tur)]->dis, y.aci, y.x, y.y, y.ayna);
    const nest::Oge* dis = nullptr;
    int etiket = 0;
    for (const nest::Oge& o : s.ogeler) {
        if (o.kopya == 2 && o.tur == nest::Oge::POLIGON && !dis) dis = &o;
        if (o.kopya == 2 && o.tur == nest::Oge::YAZI) ++etiket;
    }
    ASSERT_NE(dis, nullptr);
    ASSERT_EQ(dis->xy.size(), yer.size() * 2);
    for (std::size_t i = 0; i < yer.size(); i += 7) {
        const Nokta e = d.g.ekran(yer[i].x, yer[i].y);
        EXPECT_NEAR(dis->xy[2 * i], e.x, 1e-9);
        EXPECT_NEAR(dis->xy[2 * i + 1], e.y, 1e-9);
    }
    EXPECT_EQ(etiket, 9);  // the name with its eight shadows

    // Quick mode: the same copies, no labels.
    KayitYuzeyi h(1200, 700);
    levha_ciz(is_, &motor, d, h, true);
    for (const nest::Oge& o : h.ogeler) EXPECT_FALSE(o.kopya >= 0 && o.tur == nest::Oge::YAZI);

    // Copies wholly off the canvas leave no item.
    d.g.ox = -100000;
    KayitYuzeyi bos(1200, 700);
    levha_ciz(is_, &motor, d, bos, false);
    for (const nest::Oge& o : bos.ogeler) EXPECT_LT(o.kopya, 0);
}

// A perforated plate of 9,000 holes: its holes are one picture of them
// (what the canvas would draw as 9,000 polygons), the plate and a part of
// three holes beside it stay polygons; the picture moves with its copy.
TEST(Cizim, CokDelikliKopyaninDelikleriTekResim) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    auto delik = [](double cx, double cy, double r) {
        Nokta_listesi d;
        for (int k = 0; k < 12; ++k) d.push_back({cx + r * std::cos(-2 * M_PI * k / 12), cy + r * std::sin(-2 * M_PI * k / 12)});
        return d;
    };
    std::vector<Nokta_listesi> delikler;
    for (int i = 0; i < 90; ++i)
        for (int j = 0; j < 100; ++j) delikler.push_back(delik(10 + 10 * i, 10 + 10 * j, 3));
    is_.parca_ekle({geometriden_parca("PLAKA", "", {{0, 0}, {910, 0}, {910, 1010}, {0, 1010}}, delikler),
                    geometriden_parca("UC", "", {{0, 0}, {100, 0}, {100, 40}, {0, 40}},
                                      {delik(20, 20, 5), delik(50, 20, 5), delik(80, 20, 5)})});
    Levha l(0, 3000, 1500);
    l.parcalar = {{0, 0, false, 10, 10}, {1, 0, false, 1000, 10}};
    is_.levhalar = {l};
    TuvalDurumu d;
    d.aktif = 0;
    d.g = Gorunum{1.0, 0.0, 1100.0};
    for (bool secili : {false, true}) {
        SCOPED_TRACE(secili);
        d.secili = secili ? std::set<int>{0} : std::set<int>{};
        KayitYuzeyi s(1400, 1100);
        levha_ciz(is_, nullptr, d, s, false);
        std::map<int, int> poligon, resim;
        const nest::Oge* r = nullptr;
        for (const nest::Oge& o : s.ogeler) {
            if (o.tur == nest::Oge::POLIGON) ++poligon[o.kopya];
            if (o.tur == nest::Oge::RESIM) ++resim[o.kopya], r = &o;
        }
        EXPECT_EQ(poligon[0], 1);
        EXPECT_EQ(resim[0], 1);
        EXPECT_EQ(poligon[1], 4);
        EXPECT_EQ(resim[1], 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->renk, secili ? std::string(SECIM_RENGI) : acik(parca_rengi(is_.parcalar[0]->renk_no.value_or(0)), 0.55));
        EXPECT_EQ(r->dolgu, std::optional<std::string>(ZEMIN));
        // A hole's centre shows (filled or outlined), a point between four
        // holes lets the copy's fill through; a hole's point is outline.
        auto bit = [&](const std::vector<unsigned char>& b, Nokta p) {
            const Nokta e = d.g.ekran(p.x, p.y);
            const long long x = std::llround(e.x) - static_cast<long long>(r->xy[0]);
            const long long y = std::llround(e.y) - static_cast<long long>(r->xy[1]);
            if (x < 0 || y < 0 || x >= r->resim_gen || y >= r->resim_yuk) return false;
            const std::size_t satir = (static_cast<std::size_t>(r->resim_gen) + 7) / 8;
            return ((b[static_cast<std::size_t>(y) * satir + static_cast<std::size_t>(x) / 8] >> (x % 8)) & 1) != 0;
        };
        for (const Nokta m : {Nokta{20, 20}, Nokta{500, 700}, Nokta{900, 1000}}) {
            EXPECT_TRUE(bit(r->maske, m));
            EXPECT_TRUE(bit(r->resim, {m.x + 3, m.y}));
            EXPECT_FALSE(bit(r->maske, {m.x + 5, m.y + 5}));
        }
    }
    // Off the canvas, no picture.
    d.g.ox = -100000;
    KayitYuzeyi bos(1400, 1100);
    levha_ciz(is_, nullptr, d, bos, false);
    for (const nest::Oge& o : bos.ogeler) EXPECT_NE(o.tur, nest::Oge::RESIM);
}

TEST(Cizim, SiraNumaralariPlanVarkenPlandan) {
    Is is_ = ornek::iki_levhali();
    Motor motor(std::make_shared<Is>(is_));
    TuvalDurumu d;
    d.aktif = 0;
    d.g = sigdir(1200, 700, 3000, 1500);
    d.sira_no = true;
    // A plan whose order is the reverse of the quick order.
    KesimPlani p = kesim_plani(is_, is_.levhalar[0]);
    std::reverse(p.parca_sirasi.begin(), p.parca_sirasi.end());
    d.sim = sim_hazirla(std::make_shared<const KesimPlani>(p));
    KayitYuzeyi s(1200, 700);
    levha_ciz(is_, &motor, d, s, false);
    // The label of the plan's first copy reads "1".
    const int ilk = p.parca_sirasi.front();
    bool bulundu = false;
    for (const nest::Oge& o : s.ogeler)
        if (o.kopya == ilk && o.tur == nest::Oge::YAZI && o.renk == "#FFFFFF") bulundu = bulundu || o.metin == "1";
    EXPECT_TRUE(bulundu);
}

TEST(Varsayilanlar, YeniIsVeSaklama) {
    Json ayarlar = Json::object();
    Is is_;
    is_.ayarlar["kerf_aktif"] = true;  // switched on from the ribbon only
    is_.ayarlar["kerf_ana"] = false;
    is_.malzeme = Json{{"ad", "Paslanmaz"}, {"kalinlik", 1.5}, {"gaz", "azot"}};
    varsayilanlari_sakla(&ayarlar, is_);
    EXPECT_EQ(ayarlar["nest"]["ayarlar"]["kerf_aktif"], false);
    Is yeni = varsayilan_is(&ayarlar);
    EXPECT_EQ(yeni.malzeme["ad"], "Paslanmaz");
    EXPECT_EQ(yeni.ayarlar["kerf_aktif"], false);
    EXPECT_FALSE(yeni.degisti);
    // Technology: defaults, then a stored profile of the gas and thickness.
    Json tek = teknoloji(yeni, &ayarlar, Json::object());
    EXPECT_EQ(tek["hiz"], 3.0);
    EXPECT_EQ(tek["delme"], 1.0);
    ayarlar["nest"]["teknoloji"]["azot|1.5"] = Json{{"hiz", 4.5}, {"delme", 0.5}};
    tek = teknoloji(yeni, &ayarlar, Json::object());
    EXPECT_EQ(tek["hiz"], 4.5);
    ayarlar["nest"]["teknoloji"]["azot|1.5"]["delme"] = "";
    tek = teknoloji(yeni, &ayarlar, Json::object());
    EXPECT_EQ(tek["hiz"], 3.0);
    EXPECT_EQ(tek["bos_hareket_hizi"], 50.0);
}

TEST(Metinler, SigdirmaUcNoktaIle) {
    // One pixel per code point, "…" counts one too.
    auto olc = [](const std::string& s) {
        double n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    EXPECT_EQ(sigdir_metin("Kapak", 5, olc), "Kapak");
    EXPECT_EQ(sigdir_metin("", 0, olc), "");
    EXPECT_EQ(sigdir_metin("Uzun parça adı", 6, olc), "Uzun…");  // the blank at the cut is dropped
    EXPECT_EQ(sigdir_metin("Şişe", 3, olc), "Şi…");
    EXPECT_EQ(sigdir_metin("Kapak", 0, olc), "…");
}

// In English the sheet's line reads English around the stock's name, and a
// name that begins with a word of ours ("Plaka {0}") stays as its user wrote
// it; a stock the program named ("Plaka 2") is shown in the language shown.
TEST(Metinler, LevhaSatirindaStokAdiYazildigiGibi) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    Is is_ = ornek::iki_levhali();
    is_.stoklar.at(0).ad = "Plaka Kesim";
    is_.stoklar.emplace_back("Plaka 2", 2000.0, 1000.0);
    is_.levhalar.at(0).stok_no = 0;
    EXPECT_EQ(t(levha_ozeti(is_, 0)).rfind("Result1/" + std::to_string(is_.levhalar.size()) + "  •  Plaka Kesim 3000x1500  •  ", 0), 0u)
        << t(levha_ozeti(is_, 0));
    is_.levhalar.at(0).stok_no = 1;
    EXPECT_NE(t(levha_ozeti(is_, 0)).find("  •  Plate 2 "), std::string::npos) << t(levha_ozeti(is_, 0));
}

TEST(Cizim, PlakaVeLevhasizDurumlar) {
    Gorunum g = sigdir(1000, 600, 3000, 1500);
    auto say = [](const KayitYuzeyi& s, nest::Oge::Tur tur, const std::string& renk) {
        int n = 0;
        for (const nest::Oge& o : s.ogeler) n += o.tur == tur && o.renk == renk;
        return n;
    };
    // The margin line only while 0 < margin < half the smaller side.
    for (const auto& [marj, cizgi] : std::vector<std::pair<double, int>>{{0, 0}, {-5, 0}, {749.9, 1}, {750, 0}}) {
        KayitYuzeyi s(1000, 600);
        plaka_ciz(g, s, 3000, 1500, marj, nullptr);
        EXPECT_EQ(say(s, nest::Oge::DIKDORTGEN, LEVHA_RENGI), 1);
        EXPECT_EQ(say(s, nest::Oge::DIKDORTGEN, "#9CA3AF"), cizgi) << marj;
    }
    // A shaped remnant: outline and hole as polygons, the margin inside.
    const Json sekil = {{"dis", {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}},
                        {"delikler", {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}}}};
    KayitYuzeyi s(1000, 600);
    plaka_ciz(g, s, 0, 0, 10, &sekil);
    EXPECT_EQ(say(s, nest::Oge::POLIGON, LEVHA_RENGI), 2);
    EXPECT_EQ(say(s, nest::Oge::POLIGON, "#B0B7C3"), 1);
    EXPECT_EQ(say(s, nest::Oge::DIKDORTGEN, LEVHA_RENGI), 0);

    // No sheet and no stock: the axis sign and the texts only; with stock
    // past the selected index, the last stock entry with its cross and "Sonuç1".
    Is is_;
    is_.stoklar.clear();
    TuvalDurumu d;
    d.g = g;
    KayitYuzeyi bos(1000, 600);
    levha_ciz(is_, nullptr, d, bos, false);
    for (const nest::Oge& o : bos.ogeler) EXPECT_NE(o.metin, "Sonuç1");
    EXPECT_EQ(say(bos, nest::Oge::DIKDORTGEN, LEVHA_RENGI), 0);
    is_.stoklar.emplace_back("A", 1000.0, 500.0);
    is_.stoklar.emplace_back("B", 2000.0, 1000.0);
    d.stok_secili = 7;
    KayitYuzeyi stok(1000, 600);
    levha_ciz(is_, nullptr, d, stok, false);
    bool sonuc = false;
    for (const nest::Oge& o : stok.ogeler) sonuc = sonuc || o.metin == "Sonuç1";
    EXPECT_TRUE(sonuc);
    const Nokta sag_ust = g.ekran(2000, 1000);
    bool b_plakasi = false;
    for (const nest::Oge& o : stok.ogeler)
        if (o.tur == nest::Oge::DIKDORTGEN && o.renk == LEVHA_RENGI)
            b_plakasi = std::abs(o.xy[2] - sag_ust.x) < 1e-9 && std::abs(o.xy[1] - sag_ust.y) < 1e-9;
    EXPECT_TRUE(b_plakasi);
}

TEST(Cizim, KenardakiYazilarLevhaVeTuvalIcinde) {
    // A 20 × 10 plate in the sheet's lower right corner: the cut path's
    // order number stays on the sheet, and the measuring hint stands under
    // the material label instead of running beneath it.
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha", 1000.0, 500.0);
    is_.parca_ekle({geometriden_parca("Küçük", "", ornek::dikdortgen(0, 0, 20, 10), {})});
    is_.levhalar.emplace_back(0, 1000.0, 500.0, std::vector<Yerlesim>{Yerlesim{0, 0.0, false, 980.0, 0.0}});
    Motor motor(std::make_shared<Is>(is_));
    TuvalDurumu d;
    d.aktif = 0;
    d.g = sigdir(600, 400, 1000, 500);
    d.yol_goster = true;
    d.sim = sim_hazirla(std::make_shared<const KesimPlani>(kesim_plani(is_, is_.levhalar[0])));
    d.mod = "olc";
    KayitYuzeyi s(600, 400);
    levha_ciz(is_, &motor, d, s, false);
    const Nokta sag_alt = d.g.ekran(1000, 0);
    int numara = 0, ipucu = 0;
    for (const nest::Oge& o : s.ogeler) {
        if (o.tur != nest::Oge::YAZI) continue;
        if (o.metin == "1" && o.capa == "nw") {
            ++numara;
            EXPECT_LE(o.xy[0] + 10, sag_alt.x + 1);
            EXPECT_LE(o.xy[1] + 17, sag_alt.y + 1);
        }
        if (o.metin.rfind("ÖLÇÜM", 0) == 0) {
            ++ipucu;
            EXPECT_GE(o.xy[1], 6 + 20);
        }
    }
    EXPECT_EQ(numara, 9);  // the number with its eight shadows
    EXPECT_EQ(ipucu, 1);
}

TEST(Metinler, NormalBoyutCalismaAlaninaSigar) {
    // A large screen keeps the design's place and size; a laptop screen
    // (and one with a panel at the top) gets a window inside its work area.
    EXPECT_EQ(normal_geometri(0, 0, 1920, 1040), "1400x860+10+10");
    EXPECT_EQ(normal_geometri(0, 0, 1366, 768), "1346x718+0+0");
    EXPECT_EQ(normal_geometri(0, 27, 1366, 741), "1346x691+0+27");
    EXPECT_EQ(normal_geometri(1920, 0, 1440, 900), "1400x850+1930+0");
}

// A material name longer than the header has room for is shortened with
// "…" before the thickness and the gas, so that the label never runs over
// the result's name at the left; a short one stays whole.
TEST(Cizim, UzunMalzemeAdiSonucAdininUstuneBinmez) {
    for (const auto& [ad, kisalir] : std::vector<std::pair<std::string, bool>>{
             {"DKP", false}, {"Paslanmaz 316L fırçalanmış, folyolu, lazer kalitesi, tedarikçi Özkan Metal A.Ş.", true}}) {
        Is is_;
        is_.malzeme["ad"] = ad;
        is_.malzeme["kalinlik"] = 1.5;
        is_.malzeme["gaz"] = "oksijen";
        is_.stoklar.clear();
        is_.stoklar.emplace_back("Levha", 1000.0, 500.0);
        is_.levhalar.emplace_back(0, 1000.0, 500.0, std::vector<Yerlesim>{});
        TuvalDurumu d;
        d.aktif = 0;
        d.g = sigdir(600, 400, 1000, 500);
        KayitYuzeyi s(600, 400);
        levha_ciz(is_, nullptr, d, s, false);
        const nest::Oge *sonuc = nullptr, *etiket = nullptr;
        for (const nest::Oge& o : s.ogeler) {
            if (o.tur != nest::Oge::YAZI) continue;
            if (o.metin == "Sonuç1") sonuc = &o;
            if (o.renk == "#FFD400") etiket = &o;
        }
        ASSERT_TRUE(sonuc && etiket) << ad;
        // A recording surface has no fonts: three quarters of the size a letter.
        auto genislik = [](const nest::Oge& o) {
            std::size_t harf = 0;
            for (unsigned char c : o.metin) harf += (c & 0xC0) != 0x80;
            return static_cast<double>(harf) * 0.75 * o.yazi.boy;
        };
        const double sonuc_sag = sonuc->xy[0] + genislik(*sonuc);
        const double etiket_sol = etiket->xy[0] - genislik(*etiket);
        EXPECT_GT(etiket_sol, sonuc_sag + 8) << etiket->metin;
        EXPECT_EQ(etiket->metin.find("…") != std::string::npos, kisalir) << etiket->metin;
        EXPECT_TRUE(etiket->metin.ends_with("-1,50-Oksijen")) << etiket->metin;
        if (!kisalir) {
            EXPECT_EQ(etiket->metin, "DKP-1,50-Oksijen");
        }
    }
}
