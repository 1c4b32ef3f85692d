// Drawing previews without a window: the fit transform and the summary line
// on real sample drawings, and the cached thumbnails of drawings and
// projects; the reading of several drawings.
#include "import/onizleme.h"
#include "import/yukleme.h"
#include "parts/cizim_oku.h"
#include "system/uygulama_yollari.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ui/dil_denetim.h"
#include "parts/dxf_fikstur.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>
#include "ortak/veri.h"

namespace fs = std::filesystem;

namespace velmorak::onizleme {
namespace {

fs::path ornek(const std::string& ad) { return test::dxf_ornegi(ad); }

std::shared_ptr<Analiz> analiz(const std::string& ad) {
    return yukleme::_analiz(ornek(ad).string(), std::nullopt, Json());
}

TEST(Onizleme, SigdirmeGercekCizimlerde) {
    for (const char* ad : {"osc__polygon-many-holes.dxf", "cq__gear.dxf", "skd__1x1rectangle.dxf"}) {
        SCOPED_TRACE(ad);
        auto a = analiz(ad);
        std::vector<const Nokta_listesi*> l;
        for (const OgeRef& o : a->cizim->ogeler) l.push_back(&o->pts);
        const Kutu k = nokta_kutusu(l);
        ASSERT_LT(k[0], k[2]);
        const double W = 400, H = 300, kenar = 12;
        const Gorunum g = sigdir(k, W, H, kenar);
        const auto sol_ust = g.ekr({k[0], k[3]});
        const auto sag_alt = g.ekr({k[2], k[1]});
        // Centred, the limiting axis exactly at the margin, y turned down.
        EXPECT_NEAR(sol_ust[0] + sag_alt[0], W, 1e-6);
        EXPECT_NEAR(sol_ust[1] + sag_alt[1], H, 1e-6);
        EXPECT_LT(sol_ust[1], sag_alt[1]);
        const double bos_x = sol_ust[0], bos_y = sol_ust[1];
        EXPECT_NEAR(std::min(bos_x, bos_y), kenar, 1e-6);
        EXPECT_GE(std::max(bos_x, bos_y), kenar - 1e-9);
    }
    // No point at all: the unit square.
    EXPECT_EQ(nokta_kutusu({}), (Kutu{0, 0, 1, 1}));
    Nokta_listesi bos;
    EXPECT_EQ(nokta_kutusu({&bos}), (Kutu{0, 0, 1, 1}));
    const Gorunum g = sigdir({0, 0, 1, 1}, 50, 50, 12);
    EXPECT_EQ(g, (Gorunum{26, 12, 38}));
    // A single point lands in the middle.
    const Gorunum n = sigdir({5, 5, 5, 5}, 200, 100, 10);
    EXPECT_NEAR(n.ekr({5, 5})[0], 100, 1e-6);
    EXPECT_NEAR(n.ekr({5, 5})[1], 50, 1e-6);
}

// Drawn at screen resolution: a circle of 60,000 chords keeps the points
// the screen can show, none of the points left out lies farther than a
// quarter pixel from the line drawn, and every corner of a plain outline
// stays.
TEST(Onizleme, EkranCozunurlugundeNoktalar) {
    const Gorunum g{1.0, 0.0, 0.0};
    Nokta_listesi daire;
    for (int i = 0; i <= 60000; ++i) {
        const double a = 2 * 3.141592653589793 * i / 60000;
        daire.push_back({500 * std::cos(a), 500 * std::sin(a)});
    }
    const std::vector<double> d = ekran_noktalari(g, daire);
    EXPECT_LT(d.size(), 2u * 400);
    auto uzaklik = [&](const std::array<double, 2>& q) {
        double en = 1e9;
        for (std::size_t i = 0; i + 3 < d.size(); i += 2) {
            const double ax = d[i], ay = d[i + 1], bx = d[i + 2], by = d[i + 3];
            const double t = std::clamp(((q[0] - ax) * (bx - ax) + (q[1] - ay) * (by - ay)) /
                                            std::max(1e-12, (bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                                        0.0, 1.0);
            en = std::min(en, std::hypot(q[0] - ax - t * (bx - ax), q[1] - ay - t * (by - ay)));
        }
        return en;
    };
    for (std::size_t i = 0; i < daire.size(); i += 97) EXPECT_LE(uzaklik(g.ekr(daire[i])), 0.25 + 1e-9) << i;
    const Nokta_listesi l = {{0, 0}, {100, 0}, {100, 100}, {50, 100}, {50, 50}, {0, 50}, {0, 0}};
    EXPECT_EQ(ekran_noktalari(g, l).size(), 2 * l.size());
}

TEST(Onizleme, OzetSatiri) {
    auto a = analiz("osc__polygon-many-holes.dxf");
    const std::string oz = analiz_ozeti(*a);
    EXPECT_TRUE(std::regex_match(oz, std::regex(R"(\d+ parça   •   \d+\.\d × \d+\.\d mm\n(✔ Sorun yok|.*(hata|uyarı)))")))
        << oz;
    EXPECT_EQ(oz.substr(0, oz.find(' ')), std::to_string(a->parcalar()->size()));

    // Constructed findings: counts, spacing, no parts.
    auto bos = std::make_shared<const Cizim>("x.dxf", nullptr, Oge_listesi{}, Tur_sayimi{}, 1.0);
    struct Durum {
        int hata, uyari, bilgi;
        const char* ikinci;
    };
    for (const Durum& d : {Durum{0, 0, 2, "✔ Sorun yok"}, Durum{2, 0, 0, "✖ 2 hata"}, Durum{0, 1, 0, "⚠ 1 uyarı"},
                           Durum{2, 3, 1, "✖ 2 hata  ⚠ 3 uyarı"}}) {
        Analiz an(bos, Json::object());
        for (int i = 0; i < d.hata; ++i) an.sorunlar.push_back({"hata", "t", "m"});
        for (int i = 0; i < d.uyari; ++i) an.sorunlar.push_back({"uyari", "t", "m"});
        for (int i = 0; i < d.bilgi; ++i) an.sorunlar.push_back({"bilgi", "t", "m"});
        an._parcalar = std::make_shared<Parca_listesi>();
        EXPECT_EQ(analiz_ozeti(an), std::string("0 parça   •   \n") + d.ikinci);
    }
    // Two parts far apart: the size spans both and the gap.
    Analiz iki(bos, Json::object());
    iki._parcalar = std::make_shared<Parca_listesi>();
    auto kare = [](double ox, double oy) {
        auto p = std::make_shared<Parca>("p", "x.dxf", Nokta_listesi{{0, 0}, {10, 0}, {10, 5}, {0, 5}},
                                         std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                         std::vector<VarlikRef>{}, Nokta{ox, oy});
        return p;
    };
    iki._parcalar->push_back(kare(0, 0));
    iki._parcalar->push_back(kare(100, 20.25));
    EXPECT_EQ(analiz_ozeti(iki), "2 parça   •   110.0 × 25.2 mm\n✔ Sorun yok");
    // The offset is stored once and then kept.
    Parca& p = *(*iki._parcalar)[1];
    p.ofset = {1, 1};
    EXPECT_EQ(_dunya_dis(p).front(), (Nokta{100, 20.25}));
}

// The summary is made when it is shown, in the language shown, from the
// analysis the preview cache keeps: one analysis reads Turkish, then English
// (counts of one singular), then Turkish again, and its findings stay as
// they were.
TEST(Onizleme, OzetGosterilenDilde) {
    auto bos = std::make_shared<const Cizim>("x.dxf", nullptr, Oge_listesi{}, Tur_sayimi{}, 1.0);
    auto kare = [] {
        return std::make_shared<Parca>("p", "x.dxf", Nokta_listesi{{0, 0}, {10, 0}, {10, 5}, {0, 5}},
                                       std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                       std::vector<VarlikRef>{}, Nokta{0, 0});
    };
    auto analiz_ = [&](int parca, int hata, int uyari) {
        auto an = std::make_shared<Analiz>(bos, Json::object());
        an->_parcalar = std::make_shared<Parca_listesi>();
        for (int i = 0; i < parca; ++i) an->_parcalar->push_back(kare());
        for (int i = 0; i < hata; ++i) an->sorunlar.push_back({"hata", "t", "Açık kontur"});
        for (int i = 0; i < uyari; ++i) an->sorunlar.push_back({"uyari", "t", "Açık kontur"});
        return an;
    };
    auto bir = analiz_(1, 0, 1), iki = analiz_(2, 2, 3), temiz = analiz_(1, 0, 0);
    EXPECT_EQ(analiz_ozeti(*bir), "1 parça   •   10.0 × 5.0 mm\n⚠ 1 uyarı");
    dil::kur("en");
    EXPECT_EQ(analiz_ozeti(*bir), "1 part   •   10.0 × 5.0 mm\n⚠ 1 warning");
    EXPECT_EQ(analiz_ozeti(*iki), "2 parts   •   10.0 × 5.0 mm\n✖ 2 errors  ⚠ 3 warnings");
    EXPECT_EQ(analiz_ozeti(*temiz), "1 part   •   10.0 × 5.0 mm\n✔ No issues");
    dil::detail::sifirla();
    EXPECT_EQ(analiz_ozeti(*bir), "1 parça   •   10.0 × 5.0 mm\n⚠ 1 uyarı");
    EXPECT_EQ(analiz_ozeti(*iki), "2 parça   •   10.0 × 5.0 mm\n✖ 2 hata  ⚠ 3 uyarı");
    EXPECT_EQ(bir->sorunlar.front().mesaj, "Açık kontur");
}

TEST(Onizleme, Donustur) {
    // A copy turned 90° at (100, 200): part point (10, 0) -> (100, 210).
    const auto p = _donustur({{10, 0}}, 90, 100, 200, false);
    EXPECT_NEAR(p[0].x, 100, 1e-9);
    EXPECT_NEAR(p[0].y, 210, 1e-9);
    const auto a = _donustur({{10, 0}}, 0, 0, 0, true);
    EXPECT_NEAR(a[0].x, -10, 1e-9);
}

class Kucukresim : public ::testing::Test {
protected:
    void SetUp() override {
        taban = fs::temp_directory_path() / ("h31_onizleme_" + std::to_string(::getpid()));
        fs::remove_all(taban);
        fs::create_directories(taban);
        program_klasoru_ayarla(taban / "veri");
    }
    void TearDown() override { fs::remove_all(taban); }

    // Size and the count of pixels that differ from the background.
    static std::pair<std::pair<int, int>, long> oku(const fs::path& p) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int adim = cairo_image_surface_get_stride(s);
        const unsigned char* v = cairo_image_surface_get_data(s);
        long farkli = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t px = reinterpret_cast<const uint32_t*>(v + y * adim)[x] & 0xFFFFFF;
                if (px != ((242u << 16) | (244u << 8) | 247u)) ++farkli;
            }
        cairo_surface_destroy(s);
        return {{w, h}, farkli};
    }
    std::vector<fs::path> onbellek() {
        std::vector<fs::path> v;
        std::error_code e;
        for (const auto& d : fs::directory_iterator(onbellek_klasoru(), e)) v.push_back(d.path());
        return v;
    }
    fs::path taban;
};

TEST_F(Kucukresim, ProjeResmi) {
    // A sheet of 3000 × 1500 with two copies of a part with a hole.
    const Json proje = {
        {"parcalar", Json::array({{{"ad", "flans"},
                                   {"geo",
                                    {{"dis", {{0, 0}, {400, 0}, {400, 300}, {0, 300}}},
                                     {"delikler", {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}}}}}}})},
        {"levhalar", Json::array({{{"g", 3000}, {"y", 1500}, {"parcalar", {{0, 0, false, 10, 10}, {0, 90, true, 900, 10}}}}})}};
    const fs::path yol = taban / "is.nest";
    std::ofstream(yol) << json_yaz(proje);
    const auto r = proje_resmi(yol, {230, 160});
    ASSERT_TRUE(r);
    const auto [boy, farkli] = oku(*r);
    EXPECT_EQ(boy, std::make_pair(230, 160));
    EXPECT_GT(farkli, 200);  // frame and filled parts
    // A second request finds the picture; no temporary file is left.
    EXPECT_EQ(proje_resmi(yol, {230, 160}), r);
    EXPECT_EQ(onbellek().size(), 1u);
    // Another size is another file; a changed project another again.
    EXPECT_NE(proje_resmi(yol, {100, 80}), r);
    fs::last_write_time(yol, fs::last_write_time(yol) + std::chrono::seconds(5));
    EXPECT_NE(proje_resmi(yol, {230, 160}), r);
    EXPECT_EQ(onbellek().size(), 3u);
    // Not JSON: no picture, nothing written.
    std::ofstream(taban / "bozuk.nest") << "{oops";
    EXPECT_FALSE(proje_resmi(taban / "bozuk.nest"));
    EXPECT_EQ(onbellek().size(), 3u);
    // No nested sheet and no stock: the plain background.
    std::ofstream(taban / "bos.nest") << "{}";
    const auto b = proje_resmi(taban / "bos.nest", {50, 40});
    ASSERT_TRUE(b);
    EXPECT_EQ(oku(*b).second, 0);
}

TEST_F(Kucukresim, CizimResmiVeBudama) {
    EXPECT_FALSE(cizim_resmi(taban / "yok.dxf"));
    EXPECT_FALSE(fs::exists(onbellek_klasoru()));  // a missing source creates no folder
    const auto r = cizim_resmi(ornek("cq__gear.dxf"), {230, 160});
    ASSERT_TRUE(r);
    const auto [boy, farkli] = oku(*r);
    EXPECT_EQ(boy, std::make_pair(230, 160));
    EXPECT_GT(farkli, 100);
    // A drawing and a project never share a file.
    EXPECT_NE(_onbellek_yolu(ornek("cq__gear.dxf"), {230, 160}, "proje"), r);

    // Pruning: a picture unused for 100 days and a dead writer's temporary file go.
    const fs::path eski = onbellek_klasoru() / "eski.png", yarim = onbellek_klasoru() / "x.png.99.tmp";
    std::ofstream(eski) << "x";
    std::ofstream(yarim) << "x";
    const auto once = fs::file_time_type::clock::now() - std::chrono::hours(24 * 100);
    fs::last_write_time(eski, once);
    fs::last_write_time(yarim, once);
    EXPECT_EQ(onizlemeleri_buda(onbellek_klasoru()), 2);
    EXPECT_TRUE(fs::exists(*r));
    EXPECT_FALSE(fs::exists(eski));
    // Handing out a cached picture counts as use.
    fs::last_write_time(*r, once);
    EXPECT_EQ(cizim_resmi(ornek("cq__gear.dxf"), {230, 160}), r);
    EXPECT_EQ(onizlemeleri_buda(onbellek_klasoru()), 0);
}

}  // namespace
}  // namespace velmorak::onizleme

namespace velmorak::yukleme {
namespace {

std::string ornek(const std::string& ad) {
    return test::dxf_ornegi(ad).string();
}

TEST(Yukleme, PlanVeKucukOkuma) {
    const std::vector<std::string> yollar = {ornek("cq__gear.dxf"), "/yok/a.dxf", ornek("cq__gear.dxf")};
    Plan p = planla(yollar, {});
    EXPECT_EQ(p.yapilacak.size(), 3u);
    EXPECT_TRUE(p.kucuk);
    const Okuma_sonucu s = hemen_oku(yollar, p, std::nullopt, Json());
    ASSERT_EQ(s.analizler.size(), 1u);  // the repeated path once
    ASSERT_EQ(s.hatalar.size(), 1u);
    EXPECT_TRUE(s.hatalar[0].starts_with("a.dxf: ")) << s.hatalar[0];
    // Known analyses are not read again; a null entry counts as missing.
    Analiz_haritasi onbellek = {{yollar[0], s.analizler[0].second}, {"/yok/b.dxf", nullptr}};
    p = planla({yollar[0], "/yok/b.dxf"}, onbellek);
    EXPECT_EQ(p.yapilacak, std::vector<std::string>{"/yok/b.dxf"});
    EXPECT_EQ(p.toplanan.size(), 1u);
    // Four files make a background batch.
    EXPECT_FALSE(planla({"/a", "/b", "/c", "/d"}, {}).kucuk);
    EXPECT_EQ(dosya_etiketi("/x/b.lxds#2"), "b.lxds  #2");
    EXPECT_EQ(hata_satiri("/x/b.lxds#2", "kötü"), "b.lxds#2: kötü");
}

// A drawing that cannot be read is reported as "file: message" in the
// language shown: the message is translated before it is joined to the file
// name (the joined line matches no row of the table). A block bomb, a line
// at 1e300 and a file that is no DXF.
TEST(Yukleme, HataSatiriGosterilenDilde) {
    using namespace fikstur;
    GeciciKlasor k;
    std::vector<Blok> bloklar{{"B0", {cizgi(0, 0, 1, 0)}}};
    for (int i = 1; i <= 6; ++i) {
        std::vector<Gruplar> on;
        for (int j = 0; j < 10; ++j) on.push_back(ekleme("B" + std::to_string(i - 1), j, 0));
        bloklar.push_back({"B" + std::to_string(i), on});
    }
    const std::vector<std::string> yollar{k.yaz("blok.dxf", dxf_metni({ekleme("B6", 0, 0)}, 4, bloklar)),
                                          k.yaz("cizgi.dxf", dxf_metni({cizgi(0, 0, 1e300, 0)})),
                                          k.yaz("metin.dxf", "bu bir çizim değil\n")};
    const Okuma_sonucu tr = hemen_oku(yollar, planla(yollar, {}), std::nullopt, Json());
    ASSERT_EQ(tr.hatalar.size(), 3u);
    EXPECT_EQ(tr.hatalar[2], "metin.dxf: DXF dosyası değil: SECTION bulunamadı.");
    dil::kur("en");
    const Okuma_sonucu en = hemen_oku(yollar, planla(yollar, {}), std::nullopt, Json());
    ASSERT_EQ(en.hatalar.size(), 3u);
    EXPECT_EQ(en.hatalar[0],
              "blok.dxf: The block references of the drawing make too many items (at most 500000); the file could "
              "not be read.");
    EXPECT_EQ(en.hatalar[2], "metin.dxf: Not a DXF file: no SECTION found.");
    for (const std::string& h : en.hatalar) {
        // as the message box and the log show it
        EXPECT_EQ(dil::ekrandaki_turkce(t(h)), std::vector<std::string>{}) << h;
        EXPECT_EQ(dil::ekrandaki_turkce(t("HATA " + h)), std::vector<std::string>{}) << h;
    }
    dil::detail::sifirla();
}

TEST(Yukleme, ArkaOkumaVeIptal) {
    const std::vector<std::string> bes = {ornek("cq__gear.dxf"), ornek("osc__polygon-many-holes.dxf"),
                                          ornek("skd__1x1rectangle.dxf"), ornek("osc__ellipse-arc-rot.dxf"),
                                          "/yok/e.dxf"};
    auto topla = [](Arka_okuma& a) {
        std::vector<Arka_okuma::Mesaj> t;
        const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < son) {
            for (auto& m : a.al()) t.push_back(std::move(m));
            if (!t.empty() && t.back().tur == Arka_okuma::Mesaj::bitti) break;
            std::this_thread::yield();
        }
        return t;
    };
    {
        Arka_okuma a(bes, std::nullopt, Json());
        const auto t = topla(a);
        ASSERT_EQ(t.size(), 11u);
        int ok = 0, hata = 0;
        for (const auto& m : t) {
            ok += m.tur == Arka_okuma::Mesaj::ok;
            hata += m.tur == Arka_okuma::Mesaj::hata;
        }
        EXPECT_EQ(ok, 4);
        EXPECT_EQ(hata, 1);
    }
    {
        Arka_okuma a(bes, std::nullopt, Json());
        a.iptal();
        const auto t = topla(a);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back().tur, Arka_okuma::Mesaj::bitti);
        EXPECT_LT(t.size(), 11u);
    }
}

// A single drawing whose check takes seconds: "İptal" ends its reading
// within a small part of that time (the check hears it inside its long
// steps, on every thread of its loops), the file gives no message, and the
// bar's share moved while it was read.
TEST(Yukleme, IptalCizimIcindeDuyulurIlerlemeYurur) {
    const fs::path klasor = fs::temp_directory_path() / ("yukleme_iptal_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
    struct Sil {
        fs::path k;
        ~Sil() {
            std::error_code e;
            fs::remove_all(k, e);
        }
    } sil{klasor};
    // Concentric rings, none crossing: the hierarchy and the crossing grid
    // over thousands of contours.
    const fs::path yol = klasor / "halkalar.dxf";
    {
        std::ofstream f(yol);
        f << "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < 2000; ++i) f << "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n" << 10 + i << "\n";
        f << "0\nENDSEC\n0\nEOF\n";
    }
    using Saat = std::chrono::steady_clock;
    auto bekle = [](Arka_okuma& a, std::vector<Arka_okuma::Mesaj>& t, std::vector<double>* oranlar) {
        for (;;) {
            for (auto& m : a.al()) t.push_back(std::move(m));
            if (!t.empty() && t.back().tur == Arka_okuma::Mesaj::bitti) return;
            if (oranlar) oranlar->push_back(a.oran());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // Read whole: the time it takes, and the shares seen meanwhile.
    const auto t0 = Saat::now();
    std::vector<double> oranlar;
    {
        Arka_okuma a({yol.string()}, std::nullopt, Json());
        std::vector<Arka_okuma::Mesaj> t;
        bekle(a, t, &oranlar);
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[1].tur, Arka_okuma::Mesaj::ok);
    }
    const double tam_sure = std::chrono::duration<double>(Saat::now() - t0).count();
    const auto arada = std::count_if(oranlar.begin(), oranlar.end(), [](double o) { return o > 0.05 && o < 0.95; });
    EXPECT_GT(arada, 0) << "the share stood still for " << tam_sure << " s";
    EXPECT_TRUE(std::is_sorted(oranlar.begin(), oranlar.end()));

    // Cancelled after a tenth of that time.
    Arka_okuma a({yol.string()}, std::nullopt, Json());
    std::this_thread::sleep_for(std::chrono::duration<double>(tam_sure / 10));
    const auto t1 = Saat::now();
    a.iptal();
    std::vector<Arka_okuma::Mesaj> t;
    bekle(a, t, nullptr);
    const double iptal_suresi = std::chrono::duration<double>(Saat::now() - t1).count();
    EXPECT_LT(iptal_suresi, tam_sure / 4) << "read whole in " << tam_sure << " s";
    ASSERT_EQ(t.size(), 2u);  // basla, bitti: no result of a half-read drawing
    EXPECT_EQ(t[0].tur, Arka_okuma::Mesaj::basla);
    std::printf("whole %.3f s, after the cancel %.3f s\n", tam_sure, iptal_suresi);
}

}  // namespace
}  // namespace velmorak::yukleme
