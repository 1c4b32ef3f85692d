// The canvas views as item lists, on real sample drawings, without Tk.
#include "import/pencere/onizleme_tuval.h"
#include "import/yukleme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include "ortak/veri.h"

namespace velmorak::onizleme {
namespace {

std::shared_ptr<Analiz> analiz(const std::string& ad) {
    return yukleme::_analiz(test::dxf_ornegi(ad).string(), std::nullopt,
                            Json());
}

int say(const Tuval_ogeleri& o, const std::string& tur, const std::string& renk = "") {
    int n = 0;
    for (const auto& x : o) {
        if (x.tur != tur) continue;
        bool uyar = renk.empty();
        for (const auto& [a, d] : x.secenekler) uyar |= (d == renk);
        n += uyar;
    }
    return n;
}

TEST(OnizlemeTuval, OkEsigi) {
    EXPECT_FALSE(_ok({0, 0}, {20, 0}, "red"));
    auto ok = _ok({0, 0}, {21, 0}, "red");
    ASSERT_TRUE(ok);
    // The tip at the middle, the strokes 7 px back and 4.2 px aside.
    EXPECT_EQ(ok->xy, (std::vector<double>{10.5 - 7, 4.2, 10.5, 0, 10.5 - 7, -4.2}));
    EXPECT_FALSE(_ok({5, 5}, {5, 5}, "red"));
}

TEST(OnizlemeTuval, GercekCizimler) {
    for (const char* ad : {"osc__polygon-many-holes.dxf", "cq__gear.dxf"}) {
        SCOPED_TRACE(ad);
        auto a = analiz(ad);
        const std::size_t parca = a->parcalar()->size();
        ASSERT_GT(parca, 0u);
        std::size_t kontur = 0;
        for (const auto& p : *a->parcalar()) kontur += 1 + p->delikler.size();

        const auto oku = cizgi_ogeleri(*a, 400, 300);
        const auto okusuz = cizgi_ogeleri(*a, 400, 300, 14, false);
        EXPECT_EQ(say(okusuz.ogeler, "line", "#22C55E"), static_cast<int>(kontur));
        EXPECT_GT(say(oku.ogeler, "line", "#22C55E"), static_cast<int>(kontur));  // arrows
        EXPECT_EQ(oku.gorunum, okusuz.gorunum);
        // Every contour point lies inside the canvas.
        for (const auto& o : okusuz.ogeler)
            for (std::size_t i = 0; i < o.xy.size(); i += 2) {
                EXPECT_GE(o.xy[i], -1e-6);
                EXPECT_LE(o.xy[i], 400 + 1e-6);
                EXPECT_GE(o.xy[i + 1], -1e-6);
                EXPECT_LE(o.xy[i + 1], 300 + 1e-6);
            }
        // The selected part is yellow and thick; a given view is kept.
        const auto secili = cizgi_ogeleri(*a, 400, 300, 14, false, std::nullopt, okusuz.gorunum, 0);
        EXPECT_EQ(say(secili.ogeler, "line", "#FDE047"), static_cast<int>(1 + (*a->parcalar())[0]->delikler.size()));
        EXPECT_EQ(secili.gorunum, okusuz.gorunum);

        // Analysis view: one green polygon per part, same view in both modes.
        const auto an = analiz_ogeleri(*a, 400, 300);
        EXPECT_EQ(say(an.ogeler, "polygon", "#14532D"), static_cast<int>(parca));
        const auto orj = analiz_ogeleri(*a, 400, 300, true, Nokta{0, 0});
        EXPECT_EQ(orj.gorunum, an.gorunum);
        EXPECT_EQ(say(orj.ogeler, "oval"), 0);  // no ring in the as-read mode
        EXPECT_EQ(say(analiz_ogeleri(*a, 400, 300, false, Nokta{0, 0}).ogeler, "oval", "#FDE047"), 1);

        // Cell view: inside the box, offset by its corner.
        const auto h = hucre_ogeleri(*a, 100, 50, 120, 90, "#123456");
        ASSERT_TRUE(h);
        EXPECT_EQ(say(h->ogeler, "line", "#123456"), static_cast<int>(kontur));
    }
}

// The shapes the hole check holds back inside a part's holes are drawn in
// red: a drawing of many holes shows every one of them.
TEST(OnizlemeTuval, DelikIcindekilerKirmiziCizilir) {
    auto a = analiz("osc__polygon-many-holes.dxf");
    a->parcalar();
    ASSERT_TRUE(a->_delik_disla);
    std::size_t tutulan = 0;
    for (const auto& k : a->konturlar) tutulan += a->_delik_disla->count(k);
    ASSERT_GT(tutulan, 0u);
    const auto r = cizgi_ogeleri(*a, 400, 300, 14, false);
    EXPECT_EQ(say(r.ogeler, "line", "#EF4444"), static_cast<int>(tutulan + a->aciklar.size()));
}

// A ring of `n` LINE chords of radius r about (cx, cy), in the order given
// by `sira` (chord k from point k to point k + 1), some walked backwards.
Oge_listesi kirisler(double cx, double cy, double r, int n, bool karisik) {
    Oge_listesi l;
    auto p = [&](int k) {
        const double a = 2 * M_PI * (k % n) / n;
        return Nokta{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    for (int i = 0; i < n; ++i) {
        const int k = karisik ? (i * 7) % n : i;
        Nokta_listesi pts = {p(k), p(k + 1)};
        if (karisik && i % 3 == 0) std::swap(pts[0], pts[1]);
        l.push_back(oge_yap(pts, false, nullptr, "0"));
    }
    return l;
}

// Chords a converter wrote for circles: the chooser's lines and the review's
// as-read view draw each circle as one line through the same points, and the
// end dots of the chords that fall on one pixel are one dot; what the canvas
// shows stays the same.
TEST(OnizlemeTuval, KirislerBirCizgiUclarBirNokta) {
    Oge_listesi ogeler;
    const int delik = 400, kiris = 72;
    for (int d = 0; d < delik; ++d) {
        const Oge_listesi h = kirisler(5 + 5 * (d % 20), 5 + 5 * (d / 20), 0.5, kiris, d % 2 == 1);
        ogeler.insert(ogeler.end(), h.begin(), h.end());
    }
    // Two lines that only meet each other, and a closed square on its own.
    ogeler.push_back(oge_yap({{0, 120}, {50, 120}}, false, nullptr, "0"));
    ogeler.push_back(oge_yap({{50, 120}, {50, 140}}, false, nullptr, "0"));
    ogeler.push_back(oge_yap({{60, 120}, {70, 120}, {70, 130}, {60, 130}}, true, nullptr, "0"));
    auto cizim = std::make_shared<const Cizim>("x.dxf", nullptr, ogeler, Tur_sayimi{}, 1.0);
    const Gorunum g{4, 10, 600};
    std::vector<const Oge*> l;
    for (const auto& o : ogeler) l.push_back(o.get());
    const auto cizgiler = zincir_cizgileri(g, l);
    EXPECT_EQ(cizgiler.size(), static_cast<std::size_t>(delik + 2));
    // Every point of every item lies on a drawn line within a quarter pixel
    // (the lines keep the items' points, thinned at screen resolution).
    auto uzaklik = [](double px, double py, const std::vector<double>& c) {
        double en = 1e300;
        for (std::size_t i = 0; i + 3 < c.size(); i += 2) {
            const double ax = c[i], ay = c[i + 1], bx = c[i + 2], by = c[i + 3];
            const double dx = bx - ax, dy = by - ay, L = dx * dx + dy * dy;
            const double t = L > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / L, 0.0, 1.0) : 0.0;
            en = std::min(en, std::hypot(px - ax - t * dx, py - ay - t * dy));
        }
        return en;
    };
    for (std::size_t i = 0; i < ogeler.size(); i += i + 3 >= ogeler.size() ? 1 : 37)
        for (const Nokta& n : ogeler[i]->pts) {
            const auto s = g.ekr(n);
            double en = 1e300;
            for (const auto& c : cizgiler) en = std::min(en, uzaklik(s[0], s[1], c));
            EXPECT_LE(en, 0.25 + 1e-9);
        }

    // The review's as-read view: the same lines, in the layer's colour.
    Analiz a(cizim, Json::object());
    a._parcalar = std::make_shared<Parca_listesi>();
    const auto orj = analiz_ogeleri(a, 800, 700, true);
    EXPECT_EQ(say(orj.ogeler, "line", "#E5E7EB"), delik + 2);

    // End dots: one per pixel the canvas draws them on, never two alike.
    const auto r = cizgi_ogeleri(a, 800, 700, 14, false);
    std::set<std::pair<double, double>> piksel;
    int nokta = 0;
    for (const auto& o : r.ogeler) {
        if (o.tur != "oval") continue;
        ++nokta;
        const double x = o.xy[0] + 1.5, y = o.xy[1] + 1.5;
        EXPECT_TRUE(piksel.insert({std::floor(x) + (x == std::floor(x) ? 0.5 : 0.0),
                                   std::floor(y) + (y == std::floor(y) ? 0.5 : 0.0)}).second);
    }
    EXPECT_GT(nokta, delik);
    EXPECT_LT(nokta, delik * 20);  // 57,606 ends
}

// What the check removed is drawn as the lines it makes together: 400
// holes of 72 chords each removed five times over are a line a hole drawn
// again, not 144,000 canvas items, on the drawing page and in the as-read
// view's check side.
TEST(OnizlemeTuval, SilinenKirislerBirCizgi) {
    Oge_listesi ogeler;
    const int delik = 400;
    for (int d = 0; d < delik; ++d) {
        const Oge_listesi h = kirisler(5 + 5 * (d % 20), 5 + 5 * (d / 20), 0.5, 72, d % 2 == 1);
        ogeler.insert(ogeler.end(), h.begin(), h.end());
    }
    auto cizim = std::make_shared<const Cizim>("x.dxf", nullptr, ogeler, Tur_sayimi{}, 1.0);
    Analiz a(cizim, Json::object());
    a._parcalar = std::make_shared<Parca_listesi>();
    for (int kat = 0; kat < 5; ++kat) a.silinenler.insert(a.silinenler.end(), ogeler.begin(), ogeler.end());
    const auto sayfa = cizgi_ogeleri(a, 800, 700, 14, false);
    const int kesik = say(sayfa.ogeler, "line", "#6B7280");
    EXPECT_GE(kesik, delik);
    EXPECT_LE(kesik, 5 * delik);
    const auto yan = analiz_ogeleri(a, 800, 700, false);
    EXPECT_LE(say(yan.ogeler, "line", "#4B5563"), 5 * delik);
}

TEST(OnizlemeTuval, BosCizim) {
    auto bos = std::make_shared<const Cizim>("x.dxf", nullptr, Oge_listesi{}, Tur_sayimi{}, 1.0);
    Analiz a(bos, Json::object());
    a._parcalar = std::make_shared<Parca_listesi>();
    a.sorunlar.push_back({"hata", "t", "m", Nokta{0, 0}});
    // The unit square on a canvas not laid out (50 × 50).
    EXPECT_EQ(analiz_ogeleri(a, 50, 50).gorunum, (Gorunum{26, 12, 38}));
    EXPECT_EQ(cizgi_ogeleri(a, 50, 50).gorunum, (Gorunum{22, 14, 36}));
    EXPECT_FALSE(hucre_ogeleri(a, 0, 0, 100, 100, "red"));
}

}  // namespace
}  // namespace velmorak::onizleme
