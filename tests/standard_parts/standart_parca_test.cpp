/*
 * Checks that the standard shapes, the free sketch and the geometry helpers under them give the
 * expected points, names and refusals. Sizes start from varsayilan_degerler, are overridden by
 * key, and go through geometri for bare rings or through parca_olustur for a finished part. A
 * refusal is turned into text by hata_metni, which lets a table hold input and message side by
 * side. The last test carries a flange on through kesim_plani and gkod and compares the parsed
 * program with the plan. The display language is shared state, so the test that changes it also
 * resets it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cam/gkod_ayristir.h"
#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "core/errors.h"
#include "model/nest_model.h"
#include "standard_parts/standart_parca.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

namespace velmorak {
namespace {

// Only DegerHatasi is turned into text. A run that throws nothing falls through to the last
// return, and another exception type escapes to gtest and fails the test, so a wrong error class
// can't pass as a refusal.
std::string hata_metni(const std::function<void()>& f) {
    try {
        f();
    } catch (const DegerHatasi& e) {
        return e.what();
    }
    return "";
}

// Starts from the defaults of the shape so that a case names just the size it is about. The
// assignment adds a key that isn't there yet, so a mistyped key leaves the real size at its
// default without a complaint here.
Degerler ile(const std::string& tur, std::initializer_list<std::pair<const std::string, double>> d) {
    Degerler v = varsayilan_degerler(tur);
    for (const auto& [k, x] : d) v[k] = x;
    return v;
}

void yakin(Nokta a, Nokta b, double tol = 1e-4) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// The mean of the ring's points, not the centroid of its area. The two agree for the evenly
// sampled, symmetric holes measured here; a ring that repeated its first point would be pulled
// towards it, and an empty one would divide by zero.
Nokta merkez(const Nokta_listesi& p) {
    double x = 0, y = 0;
    for (const Nokta& q : p) x += q.x, y += q.y;
    return {x / p.size(), y / p.size()};
}

// Row i of the table is compared with entry i of TURLER(), so the order is checked too. A new
// shape needs its row at the same position.
TEST(StandartParca, EveryShapeFromItsDefaultsIsValidAndNamed) {
    struct Beklenen {
        const char* tur;
        std::size_t dis_nokta;  // 0: not checked
        std::size_t delik;
        const char* ad;
    };
    const Beklenen tablo[] = {
        {"Dikdörtgen", 4, 0, "Dikdörtgen 200x100"},
        {"Pahlı dikdörtgen", 8, 0, "Pahlı 200x100"},
        {"Delikli dikdörtgen", 4, 4, "Delikli 200x100"},
        {"Ortası delikli plaka", 4, 1, "Plaka 150x150 Ø50"},
        {"Ankraj plakası", 4, 8, "Ankraj 250x250"},
        {"Çerçeve (pencereli)", 4, 1, "Çerçeve 300x200"},
        {"Kanallı plaka", 4, 2, "Kanallı 250x150"},
        {"Daire", 71, 0, "Daire Ø100"},
        {"Halka (pul)", 71, 1, "Pul Ø100/50"},
        {"Flanş", 100, 7, "Flanş Ø200"},
        {"Yarım daire", 51, 0, "Yarım daire Ø200"},
        {"Daire dilimi / yay parça", 56, 0, "Dilim R150 90°"},
        {"Elips / oval", 100, 0, "Elips 200x100"},
        {"Oblong / kanal", 52, 0, "Oblong 150x40"},
        {"Çokgen", 6, 0, "Çokgen 6 Ø150"},
        {"Guse (dik üçgen)", 4, 0, "Guse 150x150"},
        {"İkizkenar üçgen", 3, 0, "Üçgen 200x150"},
        {"Trapez", 4, 0, "Trapez 200/120x100"},
        {"L parça", 6, 0, "L 200x150"},
        {"U parça", 8, 0, "U 200x150"},
        {"T parça", 8, 0, "T 200x150"},
    };
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(TURLER().size(), std::size(tablo));
    for (std::size_t i = 0; i < std::size(tablo); ++i) {
        const Beklenen& b = tablo[i];
        SCOPED_TRACE(b.tur);
        EXPECT_EQ(TURLER()[i].ad, b.tur);
        const Degerler v = varsayilan_degerler(b.tur);
        const StandartSekil s = geometri(b.tur, v);
        EXPECT_EQ(s.dis.size(), b.dis_nokta);
        EXPECT_EQ(s.delikler.size(), b.delik);
        // The smallest x and y over the sampled points must be exactly zero, without a tolerance:
        // the shape has to be moved by its own smallest coordinates, not by a size worked out
        // separately.
        double x0 = 1e9, y0 = 1e9;
        for (const Nokta& p : s.dis) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        EXPECT_EQ(x0, 0.0);
        EXPECT_EQ(y0, 0.0);
        EXPECT_GT(alan_hesapla(s.dis), 0.0) << "standard shapes are built counter-clockwise";
        EXPECT_EQ(_ad_oner(b.tur, v), b.ad);

        // The part: outline counter-clockwise, holes clockwise, count and origin kept.
        auto p = parca_olustur(b.tur, v, "", 2.9);
        // The part takes the plain shape name here, not the longer suggestion of _ad_oner. The
        // count given as 2.9 becomes 2, so fractions are cut off instead of rounded.
        EXPECT_EQ(p->ad, b.tur);
        EXPECT_EQ(p->adet, 2);
        EXPECT_GT(alan_hesapla(p->dis), 0.0);
        for (const Nokta_listesi& h : p->delikler) EXPECT_LT(alan_hesapla(h), 0.0);
        // The next line dereferences the optional, so an absent record has to end the test here.
        ASSERT_TRUE(p->standart);
        EXPECT_EQ((*p->standart)["tur"], b.tur);
        // An unset flag reads as false and fails as well, so the part must set it explicitly.
        EXPECT_TRUE(p->cizgi_ile_yaz.value_or(false));
    }
}

// The name the window gives a part left unnamed is made in the language
// shown: each shape's suggested name reads in English with English chosen.
TEST(StandartParca, OnerilenAdIngilizce) {
    dil::kur("en");
    std::vector<std::string> turkce;
    for (const auto& tur : TURLER()) {
        // The suggestion is made in Turkish and t translates it as a whole, so the pattern with
        // its numbers has to be covered, not just the shape's name. Leftover Turkish pieces are
        // collected so that one failure lists them together with their text.
        const std::string ad = t(_ad_oner(tur.ad, varsayilan_degerler(tur.ad)));
        for (const std::string& k : dil::ekrandaki_turkce(ad)) turkce.push_back(ad + " ← " + k);
    }
    const std::string dikdortgen = t(_ad_oner("Dikdörtgen", varsayilan_degerler("Dikdörtgen")));
    const std::string pul = t(_ad_oner("Halka (pul)", varsayilan_degerler("Halka (pul)")));
    const std::string ozel = t("Özel parça");
    // The language is global to the test program. Text that depends on English has to be made
    // above this line; the expectations below compare stored strings and run with the language
    // already reset.
    dil::detail::sifirla();
    EXPECT_EQ(turkce, std::vector<std::string>{});
    EXPECT_EQ(dikdortgen, "Rectangle 200x100");
    EXPECT_EQ(pul.rfind("Washer Ø", 0), 0u) << pul;
    EXPECT_EQ(ozel, "Own part");
    EXPECT_EQ(_ad_oner("Dikdörtgen", varsayilan_degerler("Dikdörtgen")), "Dikdörtgen 200x100");
}

TEST(StandartParca, ShapePointsFromTheirSizes) {
    // Chamfered rectangle, anchor plate holes, flange bolt circle, polygon, profiles.
    const StandartSekil pah = geometri("Pahlı dikdörtgen", varsayilan_degerler("Pahlı dikdörtgen"));
    // The default cut is 15 on a 200x100 plate, so each corner becomes two points 15 away from it
    // along its edges. The exact comparison also fixes the starting point and the direction.
    const Nokta_listesi pah_b = {{15, 0}, {185, 0}, {200, 15}, {200, 85},
                                 {185, 100}, {15, 100}, {0, 85}, {0, 15}};
    EXPECT_EQ(pah.dis, pah_b);

    // A centre hole of 40 adds a ninth ring, and it comes last. The other eight form a 3x3 grid
    // without its middle: with centres 30 from the edges of a 250 plate, the columns stand at 30,
    // 125 and 220.
    StandartSekil a = geometri("Ankraj plakası", ile("Ankraj plakası", {{"D0", 40}}));
    const Nokta ankraj[] = {{30, 30}, {125, 30}, {220, 30}, {30, 125}, {220, 125},
                            {30, 220}, {125, 220}, {220, 220}, {125, 125}};
    ASSERT_EQ(a.delikler.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) yakin(merkez(a.delikler[i]), ankraj[i], 0.05);

    const StandartSekil f = geometri("Flanş", varsayilan_degerler("Flanş"));
    EXPECT_EQ(f.delikler[0].size(), 63u);
    // The bolt circle has radius 75 about (100, 100). The first hole is at 90 degrees and the next
    // ones follow counter-clockwise in steps of 60: the second is at x = 100 + 75·cos 150° =
    // 35.0481, y = 137.5. Ring 0 is the centre bore, hence the i + 1 below.
    const Nokta civata[] = {{100, 175}, {35.0481, 137.5}, {35.0481, 62.5},
                            {100, 25},  {164.9519, 62.5}, {164.9519, 137.5}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(f.delikler[i + 1].size(), 27u);
        // The outline's sampled box moves the shape by a few micrometres.
        yakin(merkez(f.delikler[i + 1]), civata[i], 0.05);
    }
    // One bolt hole has no neighbour to touch: it stands straight above the centre.
    const StandartSekil f1 = geometri("Flanş", ile("Flanş", {{"n", 1}}));
    ASSERT_EQ(f1.delikler.size(), 2u);
    yakin(merkez(f1.delikler[1]), {100, 175}, 0.05);

    const StandartSekil c = geometri("Çokgen", varsayilan_degerler("Çokgen"));
    // A hexagon of radius 75 stands on a flat side. Its first point is at -60 degrees: x = 75 +
    // 75·cos 60° = 112.5, and y is 0 once the shape is moved down to the axis.
    const Nokta cokgen[] = {{112.5, 0},        {150, 64.9519}, {112.5, 129.9038},
                            {37.5, 129.9038}, {0, 64.9519},   {37.5, 0}};
    for (std::size_t i = 0; i < 6; ++i) yakin(c.dis[i], cokgen[i]);

    // The top edge, 300, is wider here than the base, 200. It overhangs by 50 on each side, so the
    // base starts at x = 50 and the top at 0. Moving the shape by its first point instead of its
    // smallest x would show here.
    const StandartSekil t = geometri("Trapez", ile("Trapez", {{"b", 300}}));
    const Nokta_listesi trapez = {{50, 0}, {250, 0}, {300, 100}, {0, 100}};
    EXPECT_EQ(t.dis, trapez);

    const StandartSekil k = geometri("Kanallı plaka", varsayilan_degerler("Kanallı plaka"));
    ASSERT_EQ(k.delikler.size(), 2u);
    // The two slots divide the height of 150 into thirds, which puts the second one at y = 100.
    yakin(merkez(k.delikler[1]), {125, 100}, 0.01);

    const StandartSekil ce = geometri("Çerçeve (pencereli)", varsayilan_degerler("Çerçeve (pencereli)"));
    // A 220x120 window centred in a 300x200 frame leaves 40 on each side.
    const Nokta_listesi pencere = {{40, 40}, {260, 40}, {260, 160}, {40, 160}};
    EXPECT_EQ(ce.delikler[0], pencere);
}

TEST(StandartParca, RefusalsCarryTheirMessage) {
    struct Vaka {
        const char* tur;
        Degerler v;
        const char* mesaj;
    };
    // Kept in a named string because the rows store only its c_str() pointer, which must stay
    // valid until the loop ends.
    const std::string poz = "Ölçüler sıfırdan büyük olmalı.";
    // Many rows sit exactly on a limit to show that equality is refused: an inner diameter of 100
    // in a disc of 100, a cut of 50 on a side of 100, a hexagon hole of 150·cos 30°, its full
    // inner width. The row with g alone shows that a missing size is refused like a zero one, and
    // the lower-case name that shape names are matched by case. Forty bolts on the 150 circle
    // stand 150·sin 4.5° = 11.8 apart, too close for the default hole.
    const Vaka tablo[] = {
        {"Dikdörtgen", ile("Dikdörtgen", {{"g", 0}}), poz.c_str()},
        {"Dikdörtgen", ile("Dikdörtgen", {{"y", -5}}), poz.c_str()},
        {"Dikdörtgen", {{"g", 10}}, poz.c_str()},
        {"Dikdörtgen", ile("Dikdörtgen", {{"g", 1e308}}), OLCU_SINIRI_HATASI.c_str()},
        {"Delikli dikdörtgen", ile("Delikli dikdörtgen", {{"e", 5}}),
         "Delik kenara / birbirine taşıyor (kenar mesafesini kontrol edin)."},
        {"Ortası delikli plaka", ile("Ortası delikli plaka", {{"d", 150}}), "Orta delik plakadan büyük."},
        {"Ortası delikli plaka", ile("Ortası delikli plaka", {{"d", 0}}), poz.c_str()},
        {"Ankraj plakası", ile("Ankraj plakası", {{"nx", 1.5}}), "Her yönde en az 2 delik olmalı."},
        {"Ankraj plakası", ile("Ankraj plakası", {{"d", 0}}),
         "Delik kenara taşıyor (kenar mesafesini kontrol edin)."},
        {"Kanallı plaka", ile("Kanallı plaka", {{"L", 13}}),
         "Kanal boyu enden büyük, kanal sayısı en az 1 olmalı."},
        {"Pahlı dikdörtgen", ile("Pahlı dikdörtgen", {{"c", 50}}), "Pah, kenarın yarısından küçük olmalı."},
        {"Çerçeve (pencereli)", ile("Çerçeve (pencereli)", {{"ig", 300}}),
         "Pencere dış ölçüden küçük olmalı."},
        {"Halka (pul)", ile("Halka (pul)", {{"d", 100}}), "İç çap, dış çaptan küçük olmalı."},
        {"Flanş", ile("Flanş", {{"pcd", 186}}), "Delik çemberi, iç ve dış çap arasında kalmalı."},
        {"Flanş", ile("Flanş", {{"n", 40}}), "Delikler birbirine değiyor (delik sayısını / çapını azaltın)."},
        // Bolt holes of no size are refused instead of being built.
        {"Flanş", ile("Flanş", {{"dd", 0}}), poz.c_str()},
        {"Flanş", ile("Flanş", {{"dd", -4}}), poz.c_str()},
        {"Daire dilimi / yay parça", ile("Daire dilimi / yay parça", {{"r", 150}}),
         "İç yarıçap dış yarıçaptan küçük olmalı."},
        {"Daire dilimi / yay parça", ile("Daire dilimi / yay parça", {{"a", 360}}),
         "Açı 0 ile 360 arasında olmalı."},
        {"Oblong / kanal", ile("Oblong / kanal", {{"L", 30}}), "Boy, enden büyük ya da eşit olmalı."},
        {"Çokgen", ile("Çokgen", {{"n", 2.9}}), "En az 3 kenar ve sıfırdan büyük çap olmalı."},
        {"Çokgen", ile("Çokgen", {{"d", 150 * std::cos(M_PI / 6)}}), "Orta delik çokgenden büyük."},
        {"Guse (dik üçgen)", ile("Guse (dik üçgen)", {{"c", 75}}),
         "Pah, kısa kenarın yarısından küçük olmalı."},
        {"L parça", ile("L parça", {{"tA", 150}}), "Kol eni, diğer kolun boyundan küçük olmalı."},
        {"U parça", ile("U parça", {{"t", 100}}), "Kol enleri genişliğe / yüksekliğe sığmıyor."},
        {"T parça", ile("T parça", {{"tg", 200}}),
         "Gövde eni genişlikten, üst kol yüksekliği toplamdan küçük olmalı."},
        {"dikdörtgen", {}, "Bilinmeyen tür"},
        {"", {}, "Bilinmeyen tür"},
        // Counts far beyond any real part are refused before anything is built.
        {"Çokgen", ile("Çokgen", {{"n", 1e9}}), "Delik, kanal ve kenar sayısı en fazla 1000 olabilir."},
        {"Ankraj plakası", ile("Ankraj plakası", {{"ny", 1e300}}),
         "Delik, kanal ve kenar sayısı en fazla 1000 olabilir."},
        {"Kanallı plaka", ile("Kanallı plaka", {{"n", 5000}}),
         "Delik, kanal ve kenar sayısı en fazla 1000 olabilir."},
        {"Daire", ile("Daire", {{"D", std::nan("")}}), "Değerleri kontrol edin."},
        {"Dikdörtgen", ile("Dikdörtgen", {{"g", INFINITY}}), "Değerleri kontrol edin."},
    };
    for (const Vaka& v : tablo) {
        SCOPED_TRACE(std::string(v.tur) + " " + v.mesaj);
        EXPECT_EQ(hata_metni([&] { geometri(v.tur, v.v); }), v.mesaj);
        // parca_olustur has to pass the message of geometri on unchanged, since it is the text the
        // user reads by either route.
        EXPECT_EQ(hata_metni([&] { parca_olustur(v.tur, v.v); }), v.mesaj);
    }
}

// A plate whose holes leave its outline or overlap is no part (an anchor
// plate with a centre hole wider than itself gave a negative area): each is
// refused naming the size to check, and a near miss is still accepted.
TEST(StandartParca, PlatesWithHolesOutsideOrOverlappingAreRefused) {
    const std::string ankraj_kenar = "Delik kenara taşıyor (kenar mesafesini kontrol edin).";
    const std::string kanal_ust = "Kanallar birbirine ya da kenara taşıyor (kanal enini ya da sayısını kontrol edin).";
    // Each row gives the changed sizes and the expected message; an empty message marks a near
    // miss that must be accepted. In the anchor plate the nearest side holes are 95 from the
    // centre: D0 = 180 leaves 5 for their radius and is refused, 170 leaves 10 and passes. With r
    // = 125 the plate is a disc, and a corner hole at 95·√2 = 134 from the centre lies outside it.
    // The frame with r = 100 refuses a window corner at (20, 20), 113 from the arc's centre, but
    // takes (40, 40), 85 away.
    const std::pair<const char*, std::pair<Degerler, std::string>> tablo[] = {
        {"Ankraj plakası", {{{"D0", 300}}, "Orta delik plakadan büyük."}},
        {"Ankraj plakası", {{{"D0", 250}}, "Orta delik plakadan büyük."}},
        {"Ankraj plakası", {{{"D0", 180}}, "Orta delik kenar deliklerine taşıyor (orta delik çapını kontrol edin)."}},
        {"Ankraj plakası", {{{"D0", 170}}, ""}},
        {"Ankraj plakası", {{{"nx", 20}}, "Delikler birbirine taşıyor (delik sayısını ya da çapını kontrol edin)."}},
        {"Ankraj plakası", {{{"ny", 2}, {"e", 100}, {"d", 60}}, "Delikler birbirine taşıyor (delik sayısını ya da çapını kontrol edin)."}},
        {"Ankraj plakası", {{{"r", 125}}, ankraj_kenar}},
        {"Kanallı plaka", {{{"L", 250}}, "Kanal plakadan uzun (kanal boyunu kontrol edin)."}},
        {"Kanallı plaka", {{{"L", 400}}, "Kanal plakadan uzun (kanal boyunu kontrol edin)."}},
        {"Kanallı plaka", {{{"L", 249}}, ""}},
        {"Kanallı plaka", {{{"W", 50}}, kanal_ust}},
        {"Kanallı plaka", {{{"n", 10}}, kanal_ust}},
        {"Kanallı plaka", {{{"n", 9}}, ""}},
        {"Kanallı plaka", {{{"r", 75}, {"L", 248}}, "Kanal plakanın dışına taşıyor (kanal boyunu ve köşe yarıçapını kontrol edin)."}},
        {"Delikli dikdörtgen", {{{"r", 50}}, "Delik kenara / birbirine taşıyor (kenar mesafesini kontrol edin)."}},
        {"Delikli dikdörtgen", {{{"e", 45}}, "Delik kenara / birbirine taşıyor (kenar mesafesini kontrol edin)."}},
        {"Delikli dikdörtgen", {{{"e", 44}}, ""}},
        {"Çerçeve (pencereli)", {{{"r", 100}, {"ig", 260}, {"iy", 160}}, "Pencere dış hatta taşıyor (köşe yarıçaplarını kontrol edin)."}},
        {"Çerçeve (pencereli)", {{{"r", 100}}, ""}},
    };
    for (const auto& [tur, vaka] : tablo) {
        const auto& [degisen, mesaj] = vaka;
        Degerler v = varsayilan_degerler(tur);
        // The overrides are a stored map here, which ile can't take because it expects an
        // initializer list.
        for (const auto& [k, x] : degisen) v[k] = x;
        SCOPED_TRACE(std::string(tur) + " " + mesaj);
        if (mesaj.empty()) {
            const StandartSekil s = geometri(tur, v);
            // Absolute areas are used because the direction of the rings from geometri isn't what
            // is tested. Subtracting every hole from the outline must leave material; a refusal
            // thrown by geometri would fail the row before this.
            double net = std::fabs(alan_hesapla(s.dis));
            for (const Nokta_listesi& d : s.delikler) net -= std::fabs(alan_hesapla(d));
            EXPECT_GT(net, 0.0);
            continue;
        }
        EXPECT_EQ(hata_metni([&] { geometri(tur, v); }), mesaj);
        EXPECT_EQ(hata_metni([&] { parca_olustur(tur, v); }), mesaj);
    }
}

TEST(StandartParca, NumberTextAndNames) {
    // The text has six significant digits and drops trailing zeros. It changes to exponent form
    // below 0.0001 and from a million on, after rounding: 999999.5 rounds up to 1e+06, while
    // 123456.5 is a tie that goes to the even 123456.
    const std::pair<double, const char*> f[] = {{200, "200"},   {3.0, "3"},        {12.5, "12.5"},
                                                {-12.5, "-12.5"}, {0.0001, "0.0001"}, {0.00001, "1e-05"},
                                                {100000, "100000"}, {999999.5, "1e+06"}, {123456.5, "123456"}};
    for (auto [x, s] : f) EXPECT_EQ(_f(x), s) << x;
    // A missing size is written as 0 instead of being refused, so a name can be suggested while
    // the values are incomplete. The polygon's side count is cut to a whole number, 6.7 to 6.
    EXPECT_EQ(_ad_oner("Dikdörtgen", {}), "Dikdörtgen 0x0");
    EXPECT_EQ(_ad_oner("Dikdörtgen", {{"g", 1234567}, {"y", 0.5}}), "Dikdörtgen 1.23457e+06x0.5");
    EXPECT_EQ(_ad_oner("Çokgen", {{"n", 6.7}, {"D", 150}}), "Çokgen 6 Ø150");
    EXPECT_EQ(_ad_oner(OZEL, {}), OZEL);
}

TEST(StandartParca, Primitives) {
    // An arc includes both ends, so it has one point more than steps. The counts fit a chord that
    // strays at most 0.05 from the arc: 50 steps over a half turn of radius 100 give 100·(1 - cos
    // 1.8°) = 0.049, and 49 steps would give 0.051. The two tiny radii show that the count doesn't
    // shrink to nothing.
    EXPECT_EQ(_yay(0, 0, 100, 0, 180).size(), 51u);
    EXPECT_EQ(_yay(0, 0, 20, 0, 90).size(), 13u);
    EXPECT_EQ(_yay(0, 0, 0.05, 0, 360).size(), 9u);
    EXPECT_EQ(_yay(0, 0, 0.06, 0, 180).size(), 3u);
    // Swapping the angles must give the same points in reverse, which is why the index runs as 8 -
    // i.
    Nokta_listesi ters = _yay(0, 0, 10, 90, 0);
    Nokta_listesi duz = _yay(0, 0, 10, 0, 90);
    ASSERT_EQ(ters.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) yakin(ters[i], duz[8 - i], 1e-12);

    EXPECT_EQ(_yuvarlak_dikdortgen(0, 0, 200, 100, 0), (Nokta_listesi{{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    // A radius below 0.01 counts as a sharp corner; from 0.01 on each corner becomes an arc of at
    // least three points.
    EXPECT_EQ(_yuvarlak_dikdortgen(0, 0, 200, 100, 0.009).size(), 4u);
    EXPECT_EQ(_yuvarlak_dikdortgen(0, 0, 200, 100, 0.01).size(), 12u);
    // The radius of 5 is limited to 2, half the height of 4. Five points per corner show it; an
    // unlimited 5 would give seven per corner, as in the 100x50 case below.
    EXPECT_EQ(_yuvarlak_dikdortgen(0, 0, 10, 4, 5).size(), 20u);
    const Nokta_listesi r = _yuvarlak_dikdortgen(0, 0, 100, 50, 5);
    ASSERT_EQ(r.size(), 28u);
    yakin(r.front(), {95, 0}, 1e-9);
    yakin(r.back(), {5, 0}, 1e-9);

    const Nokta_listesi kare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_EQ(_ccw(kare), kare);
    EXPECT_EQ(_cw(kare), Nokta_listesi(kare.rbegin(), kare.rend()));
    const Nokta_listesi cizgi = {{0, 0}, {1, 1}, {2, 2}};
    // A line has no area and therefore no direction. _ccw reverses it and _cw leaves it alone, so
    // zero is treated as clockwise.
    EXPECT_EQ(_ccw(cizgi), Nokta_listesi(cizgi.rbegin(), cizgi.rend()));
    EXPECT_EQ(_cw(cizgi), cizgi);

    // Corner rounding: quarter arcs, corners limited to half the shorter edge,
    // reflex corners turned the other way.
    const Nokta_listesi y = koseleri_yuvarla(kare, 10);
    // Four corners of nine points. The ring starts where the last edge meets the arc of the corner
    // at the origin, at (0, 10), and ends at (0, 90), so the closing edge is implied and no point
    // is repeated.
    ASSERT_EQ(y.size(), 36u);
    yakin(y.front(), {0, 10}, 1e-9);
    yakin(y.back(), {0, 90}, 1e-9);
    // Here a radius of 0.01 still leaves the corners sharp, unlike in _yuvarlak_dikdortgen, which
    // rounds from that value on.
    EXPECT_EQ(koseleri_yuvarla(kare, 0.01), kare);
    // The radius of 50 is limited to 10 on a square with sides of 20, so the four arcs meet and
    // every point lies on one circle about (10, 10).
    const Nokta_listesi daire = koseleri_yuvarla({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, 50);
    for (const Nokta& p : daire) EXPECT_NEAR(std::hypot(p.x - 10, p.y - 10), 10, 1e-9);
    const Nokta_listesi L = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    const Nokta_listesi Ly = koseleri_yuvarla(L, 10);
    EXPECT_GT(alan_hesapla(Ly), 0.0);
    bool ic_kose = false;
    // Looks for a point on the arc of the inner corner at (40, 40). Rounding it like an outer
    // corner would put the arc's centre at (30, 30), inside the material, and no point would
    // match.
    for (const Nokta& p : Ly) ic_kose |= std::fabs(std::hypot(p.x - 50, p.y - 50) - 10) < 1e-9 && p.x <= 50 && p.y <= 50;
    EXPECT_TRUE(ic_kose) << "the reflex corner's arc is centred outside at (50, 50)";
}

TEST(StandartParca, PolygonTests) {
    // Only a real crossing counts. An end resting on the other segment, an overlap along one line
    // and a shared end point are all no crossing, since neighbouring edges of a ring always share
    // a point.
    EXPECT_TRUE(_kesisir({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_FALSE(_kesisir({0, 0}, {10, 0}, {5, 0}, {5, 10}));
    EXPECT_FALSE(_kesisir({0, 0}, {10, 0}, {5, 0}, {15, 0}));
    EXPECT_FALSE(_kesisir({0, 0}, {10, 0}, {10, 0}, {10, 10}));
    EXPECT_TRUE(kendini_kesiyor({{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
    EXPECT_FALSE(kendini_kesiyor({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // The last corner rests on the first edge at (5, 0) without passing through it, so the outline
    // is still accepted.
    EXPECT_FALSE(kendini_kesiyor({{0, 0}, {10, 0}, {10, 10}, {5, 0}}));

    const Nokta_listesi kare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    auto kare20 = [](double x, double y) {
        return Nokta_listesi{{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
    };
    struct Kes {
        Nokta_listesi b;
        bool beklenen;
    };
    // Only edges that cross count, not containment: the square at (10, 10) lies wholly inside and
    // gives false. Touching from inside at 80 or from outside at 100 is false too, but an overlap
    // of one millionth is true. The last row is a bar through the square with no corner of either
    // shape inside the other, which a test of corners alone would miss.
    const Kes kesisme[] = {{kare20(10, 10), false},  {kare20(90, 10), true},   {kare20(80, 10), false},
                           {kare20(100, 10), false}, {kare20(100, 100), false}, {kare20(200, 200), false},
                           {{{100, 50}, {120, 40}, {120, 60}}, false},
                           {{{95, 50}, {105, 45}, {110, 50}, {105, 55}}, true},
                           {kare20(100 - 0.000001, 10), true},
                           {{{40, -10}, {60, -10}, {60, 110}, {40, 110}}, true}};
    for (const Kes& k : kesisme) {
        EXPECT_EQ(_kenarlar_kesisir(kare, k.b), k.beklenen);
        // The answer must not depend on which ring is given first.
        EXPECT_EQ(_kenarlar_kesisir(k.b, kare), k.beklenen);
    }

    // Holes are numbered from 1 in the messages, in the order given. In the next case the second
    // hole is clear of both others, so the message has to name 1 and 3.
    EXPECT_EQ(hata_metni([&] { delikleri_dogrula(kare, {kare20(10, 10), kare20(200, 0)}); }),
              "2. delik dış hattın dışına taşıyor.");
    EXPECT_EQ(hata_metni([&] { delikleri_dogrula(kare, {kare20(10, 10), kare20(50, 50), kare20(15, 15)}); }),
              "1. ve 3. delik üst üste biniyor.");
    EXPECT_EQ(hata_metni([&] { delikleri_dogrula(kare, {{{0, 20}, {30, 20}, {30, 50}, {0, 50}}}); }), "");
    EXPECT_EQ(hata_metni([&] { delikleri_dogrula(kare, {{{100, 20}, {70, 20}, {70, 50}, {100, 50}}}); }),
              "1. delik dış hattın dışına taşıyor.");

    // The ring starts at (5, 5) to show that only its extent of 100x50 matters. The pair answers
    // first for the size as given, then for the size turned by 90 degrees; an exact fit counts as
    // fitting.
    const Nokta_listesi d = {{5, 5}, {105, 5}, {105, 55}, {5, 55}};
    EXPECT_EQ(kalana_sigar_mi(d, 100, 50), std::make_pair(true, false));
    EXPECT_EQ(kalana_sigar_mi(d, 50, 100), std::make_pair(false, true));
    EXPECT_EQ(kalana_sigar_mi(d, 120, 120), std::make_pair(true, true));
    EXPECT_EQ(kalana_sigar_mi(d, 99.99, 99.99), std::make_pair(false, false));
}

TEST(StandartParca, FreeSketch) {
    EskizDegerleri e;
    // The closing point repeats the first and is dropped. The outline then moves to the origin,
    // and the holes must move with it: the circle's centre goes from (60, 35) to (50, 25), so with
    // radius 10 its first point is (60, 25).
    e.noktalar = {{10, 10}, {110, 10}, {110, 60}, {10, 60}, {10, 10}};
    e.delikler = {{"daire", 60, 35, 20}};
    const StandartSekil s = geometri(OZEL, e);
    EXPECT_EQ(s.dis, (Nokta_listesi{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
    ASSERT_EQ(s.delikler.size(), 1u);
    EXPECT_EQ(s.delikler[0].size(), 32u);
    yakin(s.delikler[0][0], {60, 25}, 1e-9);

    struct Vaka {
        Nokta_listesi n;
        std::vector<EskizDeligi> d;
        double r;
        const char* mesaj;
    };
    const Nokta_listesi ok = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    // Points closer than the tolerance count as one, so the second row has just two corners left.
    // In the rounded case the circle's centre is 24 from the arc's centre at (20, 20), beyond the
    // radius of 20. A small circle wholly inside a large one is an overlap although no edges
    // cross.
    const Vaka tablo[] = {
        {{{0, 0}, {10, 0}}, {}, 0, "Dış hat için en az 3 köşe girin."},
        {{{0, 0}, {10, 0}, {10, 0.0000005}}, {}, 0, "Dış hat için en az 3 köşe girin."},
        {{{0, 0}, {5, 0}, {10, 0}}, {}, 0, "Dış hattın alanı yok (noktalar aynı doğru üzerinde)."},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {}, 0, "Dış hat kendini kesiyor (köşe sırasını kontrol edin)."},
        {ok, {{"daire", 50, 25, 0}}, 0, "Delik çapı sıfırdan büyük olmalı."},
        {ok, {{"dikdortgen", 50, 25, 0, 0, 10, 0}}, 0, "Dikdörtgen delik ölçüleri sıfırdan büyük olmalı."},
        {ok, {{"daire", 500, 25, 10}}, 0, "1. delik dış hattın dışına taşıyor."},
        // Fits the sharp corner, reaches into the rounded one.
        {ok, {{"daire", 3, 3, 4}}, 20, "1. delik dış hattın dışına taşıyor."},
        {ok, {{"daire", 50, 25, 30}, {"daire", 50, 25, 5}}, 0, "1. ve 2. delik üst üste biniyor."},
        {{{0, 0}, {NAN, 0}, {10, 10}}, {}, 0, "Değerleri kontrol edin."},
    };
    for (const Vaka& v : tablo) {
        SCOPED_TRACE(v.mesaj);
        // The sketch takes points, radius, holes, while the row holds points, holes, radius.
        EXPECT_EQ(hata_metni([&] { ozel_geometri({v.n, v.r, v.d}); }), v.mesaj);
    }
    // Drawn clockwise stays clockwise; the part turns it.
    const Nokta_listesi cw = {{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    EXPECT_LT(alan_hesapla(ozel_geometri({cw, 0, {}}).dis), 0.0);
    auto p = parca_olustur(OZEL, EskizDegerleri{cw, 0, {{"dikdortgen", 50, 25, 0, 20, 10, 0}}}, "", -4);
    EXPECT_EQ(p->ad, OZEL);
    // A count of -4 is raised to 1, so a part is never made with no pieces.
    EXPECT_EQ(p->adet, 1);
    EXPECT_GT(alan_hesapla(p->dis), 0.0);
    EXPECT_LT(alan_hesapla(p->delikler[0]), 0.0);
    // A free sketch can't be built from a map of named sizes; it needs EskizDegerleri.
    EXPECT_EQ(hata_metni([&] { geometri(OZEL, Degerler{}); }), "Değerleri kontrol edin.");
}

TEST(StandartParca, StoredSketchIsCheckedOnReading) {
    EskizDegerleri e{{{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 2.5, {{"daire", 50, 25, 10}, {"dikdortgen", 20, 20, 0, 10, 6, 1}}};
    const Json j = eskiz_json(e, {0, 2});
    // Goes through text and back, so what is compared is what a file would hold, not the Json
    // object in memory.
    const EskizKaydi geri = eskiz_oku(Json::parse(j.dump()));
    EXPECT_EQ(geri.degerler.noktalar, e.noktalar);
    EXPECT_EQ(geri.degerler.r, 2.5);
    EXPECT_EQ(geri.degerler.delikler, e.delikler);
    EXPECT_EQ(geri.kilit, (std::set<int>{0, 2}));
    // An object without fields reads as an empty sketch; only a field with wrong content is
    // refused.
    EXPECT_TRUE(eskiz_oku(Json::object()).degerler.noktalar.empty());

    // These texts are all valid JSON, so each refusal comes from eskiz_oku and not from the
    // parser. The locked index 5 is out of range for a single point, and 0.5 isn't a whole index.
    const char* bozuklar[] = {
        R"([1, 2])",
        R"({"noktalar": [[0, "a"]]})",
        R"({"noktalar": [[0, 0]], "delikler": [["daire", 1, 2]]})",
        R"({"noktalar": [[0, 0]], "delikler": [[3, 1, 2, 4]]})",
        R"({"noktalar": [[0, 0]], "kilit": [5]})",
        R"({"noktalar": [[0, 0]], "kilit": [0.5]})",
        R"({"noktalar": {"a": 1}})",
    };
    // Built in memory because JSON text has no way to write NaN.
    Json sonsuz = Json::object();
    sonsuz["noktalar"] = Json::array({Json::array({0.0, NAN})});
    EXPECT_THROW(eskiz_oku(sonsuz), DegerHatasi);
    for (const char* b : bozuklar)
        EXPECT_EQ(hata_metni([&] { eskiz_oku(Json::parse(b, nullptr, true, true)); }),
                  "Kayıtlı çizim okunamadı.")
            << b;
}

TEST(StandartParca, AFlangeIsCutLikeADrawnPart) {
    // Outline clockwise and holes counter-clockwise in the program, every
    // contour pierced once, whatever the stored ring order.
    Is is_;
    is_.parcalar.push_back(parca_olustur("Flanş", varsayilan_degerler("Flanş")));
    Levha l(0, 500, 500);
    l.parcalar = {{0, 0, false, 50, 50}};
    const KesimPlani plan = kesim_plani(is_, l);
    // Seven holes and one outline. An extra step would mean that a contour is pierced twice.
    ASSERT_EQ(plan.adimlar.size(), 8u);
    int delik = 0;
    for (const KonturAdimi& a : plan.adimlar) {
        // The signs are the opposite of those on the stored part, where the outline is
        // counter-clockwise and the holes clockwise; the plan has to turn each ring.
        const double alan = alan_hesapla(a.yol);
        if (a.delik) {
            ++delik;
            EXPECT_GT(alan, 0.0) << "holes are cut counter-clockwise";
        } else {
            EXPECT_LT(alan, 0.0) << "the outline is cut clockwise";
        }
    }
    EXPECT_EQ(delik, 7);
    // The program is made from the same job and sheet as the plan and then parsed again, so a
    // difference between the post and the plan shows up here.
    const test::GProgram g = test::gkod_ayristir(gkod(is_, l));
    test::plana_uyar(plan, g);
}

}  // namespace
}  // namespace velmorak
