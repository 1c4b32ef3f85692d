// Timing primitives and the parameter-based cutting time, against figures
// worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cam/parametre.h"
#include "core/errors.h"

namespace velmorak {
namespace {

TEST(CamTrapez, StopAndGoTimes) {
    struct Durum {
        // Length in mm, speed in mm/s, acceleration in mm/s² and the expected time in seconds.
        double L, v, a, sure;
    };
    // A move from stop to stop takes L/v + v/a when it is long enough to reach full speed: 100/100
    // + 100/1000 = 1.1 s. Reaching speed and braking needs v²/a, here 10 mm; below that the time
    // is 2·sqrt(L/a). At exactly 10 mm both give 0.2 s. Lengths of zero or less take no time.
    const Durum durumlar[] = {
        {0, 100, 1000, 0.0},
        {-5, 100, 1000, 0.0},
        {10, 0, 0, 1000.0},               // speed floor 0.01 mm/s, no acceleration limit
        {10, -3, 1000, 1000.00001},
        {100, 50, 0, 2.0},
        {100, 100, 1000, 1.1},            // trapezoid
        {10, 100, 1000, 0.2},             // the boundary: both forms agree
        {1, 100, 1000, 2 * std::sqrt(0.001)},  // triangle
    };
    for (const auto& d : durumlar) EXPECT_NEAR(_trapez(d.L, d.v, d.a), d.sure, 1e-12) << d.L << " " << d.v;
}

TEST(CamZincirler, SplitAtSharpCorners) {
    // A single point has no segment, so there is no chain.
    EXPECT_TRUE(_zincirler({{0, 0}}, 30).empty());
    // Two segments of 5 mm in the same direction join into one chain of 10 mm.
    EXPECT_EQ(_zincirler({{0, 0}, {3, 4}, {6, 8}}, 30), std::vector<double>{10.0});
    // Two 10 mm segments whose directions differ by the given angle, to test both sides of the 30
    // degree limit.
    auto donus = [](double derece) {
        const double r = derece * std::numbers::pi / 180;
        return Nokta_listesi{{0, 0}, {10, 0}, {10 + 10 * std::cos(r), 10 * std::sin(r)}};
    };
    EXPECT_EQ(_zincirler(donus(25), 30).size(), 1u);
    EXPECT_EQ(_zincirler(donus(35), 30).size(), 2u);
    // Turning straight back is a 180 degree corner, so the head has to stop there.
    EXPECT_EQ(_zincirler({{0, 0}, {10, 0}, {5, 0}}, 30), (std::vector<double>{10.0, 5.0}));
    // The repeated point makes a segment without length or direction. It must not count as a
    // corner, so the chain stays whole at 20 mm.
    EXPECT_EQ(_zincirler({{0, 0}, {10, 0}, {10, 0}, {20, 0}}, 30), std::vector<double>{20.0});
    // A closed square gives one chain for each side, which is why the timing tests below count
    // four stops and starts.
    const std::vector<double> kare = _zincirler({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 30);
    EXPECT_EQ(kare, (std::vector<double>{100, 100, 100, 100}));
}

TEST(CamKatmanParam, RecordAndSectionOfAStep) {
    // Each record is named after its layer, so the text built by ad shows which record was picked
    // and, after the slash, which section of it.
    Json K = bos_parametre("K"), M = bos_parametre("M"), T = bos_parametre("T");
    auto ad = [](std::pair<const Json*, std::string> r) {
        return (r.first ? (*r.first)["ad"].get<std::string>() : std::string("-")) + "/" + r.second;
    };
    Json yalniz_k = {{"kesim", K}};
    // A layer without its own record borrows the cutting record. The film layer reads its "film"
    // section only when that is active, as switched on below.
    EXPECT_EQ(ad(_katman_param(yalniz_k, "tabaka")), "K/kesim");
    EXPECT_EQ(ad(_katman_param(yalniz_k, "isaretleme")), "K/kesim");
    EXPECT_EQ(ad(_katman_param(yalniz_k, "kesim")), "K/kesim");
    // The result points into the caller's Json and is no copy, so it is valid only while that
    // object lives and is not rebuilt.
    EXPECT_EQ(_katman_param(yalniz_k, "kesim").first, &yalniz_k["kesim"]);  // the record itself
    yalniz_k["kesim"]["film"]["aktif"] = true;
    EXPECT_EQ(ad(_katman_param(yalniz_k, "tabaka")), "K/film");

    Json km = {{"kesim", K}, {"isaretleme", M}};
    // With a marking record present and the cutting record's film section inactive, the film layer
    // takes the marking record.
    EXPECT_EQ(ad(_katman_param(km, "tabaka")), "M/kesim");
    // The film layer's own record wins even though the cutting record's film section is active
    // here. A null record counts as absent, so marking falls back to cutting.
    Json kt = {{"kesim", yalniz_k["kesim"]}, {"tabaka", T}, {"isaretleme", nullptr}};
    EXPECT_EQ(ad(_katman_param(kt, "tabaka")), "T/kesim");
    EXPECT_EQ(ad(_katman_param(kt, "isaretleme")), "K/kesim");
    // With no record at all the pointer is null, so callers have to test it before reading the
    // section.
    EXPECT_EQ(ad(_katman_param(Json::object(), "tabaka")), "-/kesim");

    Json filmsiz = {{"tabaka", {{"ad", "X"}}}};
    EXPECT_THROW(_katman_param(filmsiz, "tabaka"), AnahtarHatasi);
}

TEST(CamDelmeSuresi, SumOfStagesInUse) {
    Json p = bos_parametre();
    // A reference into p: each change below alters the record that is passed on, and the cases
    // build on one another.
    Json& d = p["delme"];
    d["kademe_sayisi"] = 2;
    // The first stage counts 500 + 250 + 1000 = 1750 ms. In the second the extra blow and the step
    // are switched off, so only its 300 ms count, which makes 2050.
    d["kademeler"][0] = {{"sure", 500}, {"ekstra_aktif", true}, {"ufleme", 250}, {"adim_aktif", true}, {"inis", 1000}};
    d["kademeler"][1] = {{"sure", 300}, {"ekstra_aktif", false}, {"ufleme", 250}, {"adim_aktif", false}, {"inis", 1000}};
    EXPECT_EQ(delme_suresi_ms(p, VARSAYILAN_MAKINE), 2050.0);
    // A fractional stage count is cut down, not rounded: 2.7 means 2 stages.
    d["kademe_sayisi"] = 2.7;
    EXPECT_EQ(delme_suresi_ms(p, nullptr), 2050.0);
    // A count of 12 stops at nine stages: the two set above and seven that still have the 500 ms
    // of an empty record.
    d["kademe_sayisi"] = 12;
    EXPECT_EQ(delme_suresi_ms(p, nullptr), 2050.0 + 7 * 500.0);
    // A null duration counts as 0, which takes the second stage's 300 ms away again.
    d["kademeler"][1]["sure"] = nullptr;
    EXPECT_EQ(delme_suresi_ms(p, nullptr), 1750.0 + 7 * 500.0);
    d["kademe_sayisi"] = 0;
    EXPECT_EQ(delme_suresi_ms(p, nullptr), 0.0);
    d["kademe_sayisi"] = 2;
    d["aktif"] = false;
    EXPECT_EQ(delme_suresi_ms(p, nullptr), 0.0);
    // An inactive pierce section gives 0, but a missing one is an error and throws.
    EXPECT_THROW(delme_suresi_ms(Json::object(), nullptr), AnahtarHatasi);
}

TEST(CamDonusum, SpeedsAndSummaryText) {
    EXPECT_EQ(mm_s_m_dk(Json(nullptr)), 0.0);
    // 50 mm/s times 60 / 1000 is 3 m/min. Null reads as 0, while a number given as text is
    // refused.
    EXPECT_EQ(mm_s_m_dk(50), 3.0);
    EXPECT_EQ(m_dk_mm_s(3), 50.0);
    EXPECT_THROW(mm_s_m_dk(Json("50")), DegerHatasi);

    Json p = bos_parametre();
    EXPECT_EQ(ozet_metin(p), "Yeni parametre  ·  50 mm/s (3.0 m/dk)  ·  delme 1 kademe 500 ms");
    p["delme"]["aktif"] = false;
    // Switching piercing off brings the time to 0 but leaves the stage count in the text.
    EXPECT_EQ(ozet_metin(p), "Yeni parametre  ·  50 mm/s (3.0 m/dk)  ·  delme 1 kademe 0 ms");
    p["delme"]["aktif"] = true;
    // The mm/s figure is shown with up to six significant digits and the m/min figure with one
    // decimal: 16.6667 x 0.06 = 1.000002 shows as 1.0, and 1234567 turns to exponent form.
    p["kesim"]["hiz"] = 16.6667;
    p["delme"]["kademeler"][0]["sure"] = 2.5;  // ties to even: 2
    EXPECT_EQ(ozet_metin(p), "Yeni parametre  ·  16.6667 mm/s (1.0 m/dk)  ·  delme 1 kademe 2 ms");
    p["kesim"]["hiz"] = 1234567;
    // Also a tie, but the even neighbour is above this time: 3.5 gives 4, where 2.5 gave 2.
    p["delme"]["kademeler"][0]["sure"] = 3.5;
    EXPECT_EQ(ozet_metin(p), "Yeni parametre  ·  1.23457e+06 mm/s (74074.0 m/dk)  ·  delme 1 kademe 4 ms");
}

// The cutting record of the worked example: 50 mm/s, 2000 mm/s², lift 1 mm,
// no piercing and no laser delays.
Json ornek_kayit() {
    // The gas is left as bos_parametre sets it, so gas opening times still appear in the results
    // below.
    Json p = bos_parametre("Ornek");
    p["kesim"]["hiz"] = 50.0;
    p["kesim"]["ivme"] = 2000.0;
    p["kesim"]["kaldirma"] = 1.0;
    p["kesim"]["acma_gecikme"] = 0.0;
    p["kesim"]["kapama_gecikme"] = 0.0;
    p["delme"]["aktif"] = false;
    return p;
}

// One closed 100 mm square. Its corners split it into four chains, each timed from stop to stop:
// at 50 mm/s and 2000 mm/s² that is 100/50 + 50/2000 = 2.025 s, or 8.1 s in all. The step type and
// the marking flag are set separately, so callers must keep them in agreement.
SureGirdisi::Adim kare_adimi(std::string tip = "kontur", bool isaretleme = false) {
    SureGirdisi::Adim a;
    a.tip = std::move(tip);
    a.isaretleme = isaretleme;
    a.kesim_parcalari = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}};
    return a;
}

TEST(CamPlanSuresi, WorkedExample) {
    SureGirdisi plan;
    plan.adimlar = {kare_adimi()};
    plan.bos_hareketler = {{{0, 0}, {300, 400}}};
    const Json katmanlar = {{"kesim", ornek_kayit()}, {"isaretleme", nullptr}};
    const Json k = plan_suresi(plan, katmanlar, nullptr, true);
    // The 300 by 400 move is 500 mm long. At 200 mm/s and 2000 mm/s² it takes 2.5 + 0.1 s. The 1
    // mm lift is travelled up and down: 2 x 1 / 200 = 0.01 s.
    EXPECT_NEAR(k["bos"].get<double>(), 2.6, 1e-12);
    EXPECT_NEAR(k["kaldirma"].get<double>(), 0.01, 1e-12);
    EXPECT_NEAR(k["gecikme"].get<double>(), 0.4, 1e-12);
    // A cutting step costs 0.2 s here even though piercing is switched off in the record.
    EXPECT_NEAR(k["delme"].get<double>(), 0.2, 1e-12);
    EXPECT_NEAR(k["kesim"].get<double>(), 8.1, 1e-12);
    EXPECT_NEAR(k["toplam"].get<double>(), 11.31, 1e-12);
    // Checks the order of the keys as well as their names, so it would fail if the breakdown came
    // back sorted.
    std::vector<std::string> anahtarlar;
    for (const auto& [a, d] : k.items()) anahtarlar.push_back(a);
    EXPECT_EQ(anahtarlar, (std::vector<std::string>{"kesim", "isaretleme", "tabaka", "delme", "bos",
                                                    "kaldirma", "sogutma", "gecikme", "hazirlik", "toplam"}));
    // Without the last argument the result is the bare total and not an object.
    EXPECT_EQ(plan_suresi(plan, katmanlar, nullptr).get<double>(), k["toplam"].get<double>());

    // An empty plan still pays for the sheet's preparation, and for nothing else.
    EXPECT_EQ(plan_suresi(SureGirdisi{}, katmanlar, {{"levha_hazirlik", 30.0}}), 30.0);
}

TEST(CamPlanSuresi, LiftsGasesAndSkippedSteps) {
    Json p = ornek_kayit();
    SureGirdisi plan;
    plan.adimlar = {kare_adimi(), kare_adimi(), kare_adimi()};
    // Moves belong to steps by index. The lengths lie just under 10 mm, on 10 mm and close to
    // zero, and the last one is too short to lift at all.
    plan.bos_hareketler = {{{0, 0}, {0, 9.99}}, {{0, 0}, {0, 10}}, {{0, 0}, {0, 0.000001}}};
    p["kesim"]["kaldirma"] = 500.0;  // full lift: 2 × 50 / 200
    // Captures plan by reference, so it times the plan as it stands at the moment of the call.
    auto kalem = [&](const Json& katman, const char* ad) {
        return plan_suresi(plan, {{"kesim", katman}}, nullptr, true)[ad].get<double>();
    };
    // Two of the three moves lift, at 0.5 s each. From 500 up the setting means the full 50 mm
    // lift; 499.9 below is still taken as a height in mm.
    EXPECT_NEAR(kalem(p, "kaldirma"), 1.0, 1e-12);
    p["kesim"]["kaldirma"] = 499.9;
    EXPECT_NEAR(kalem(p, "kaldirma"), 2 * 2 * 499.9 / 200, 1e-12);
    p["bayraklar"]["kisa_hareket"] = true;  // only the 10 mm move lifts
    EXPECT_NEAR(kalem(p, "kaldirma"), 2 * 499.9 / 200, 1e-12);
    // The machine setting has the same effect as the record's flag: the 9.99 mm move no longer
    // lifts, which leaves one lift of 0.01 s.
    EXPECT_NEAR(plan_suresi(plan, {{"kesim", ornek_kayit()}}, {{"kisa_hareket_opt", true}}, true)["kaldirma"]
                    .get<double>(),
                0.01, 1e-12);

    // Same gas three times: the first opening only.
    EXPECT_NEAR(kalem(p, "gecikme"), 0.4, 1e-12);

    // Marking uses its own record; a step with no gas counts as a change and
    // the next pays the first opening again.
    Json isaret = ornek_kayit();
    isaret["kesim"]["gaz"] = "Azot";
    Json gazsiz = ornek_kayit();
    gazsiz["kesim"]["gaz"] = "";
    plan.adimlar[1] = kare_adimi("isaretleme", true);
    plan.adimlar[2] = kare_adimi("tabaka", true);
    const Json k = plan_suresi(plan, {{"kesim", p}, {"isaretleme", isaret}, {"tabaka", gazsiz}}, nullptr, true);
    // First opening 0.4 s, then 0.5 s for the change to Azot and 0.5 s for the change to no gas.
    EXPECT_NEAR(k["gecikme"].get<double>(), 0.4 + 0.5 + 0.5, 1e-12);
    EXPECT_NEAR(k["delme"].get<double>(), 0.2, 1e-12);  // marking and film are not pierced
    EXPECT_NEAR(k["isaretleme"].get<double>(), 8.1, 1e-12);
    EXPECT_NEAR(k["tabaka"].get<double>(), 8.1, 1e-12);

    // This fourth step has no rapid move of its own, as the list of moves has just three entries.
    plan.adimlar.push_back(kare_adimi());
    const Json k2 = plan_suresi(plan, {{"kesim", p}, {"isaretleme", isaret}, {"tabaka", gazsiz}}, nullptr, true);
    EXPECT_NEAR(k2["gecikme"].get<double>(), 0.4 + 0.5 + 0.5 + 0.4, 1e-12);

    // Without a cutting record cutting steps are skipped whole, rapid move included.
    const Json yalniz_isaret = plan_suresi(plan, {{"isaretleme", isaret}}, nullptr, true);
    EXPECT_NEAR(yalniz_isaret["kesim"].get<double>(), 0.0, 1e-12);
    // The film step has no record either but borrows the marking one, so it is still timed. Only
    // the first step drops out, and its 9.99 mm move with it.
    EXPECT_NEAR(yalniz_isaret["bos"].get<double>(), _trapez(10, 200, 2000) + _trapez(0.000001, 200, 2000),
                1e-12);
}

TEST(CamPlanSuresi, SlowStartFilmSpeedAndCooling) {
    Json p = ornek_kayit();
    // An extra is the time at its own speed less the time at cutting speed over the same length:
    // 10/5 - 10/50 = 1.8 s. It is never negative, so the faster end on the next line adds nothing.
    p["yavas_giris"] = {{"aktif", true}, {"uzunluk", 10.0}, {"hiz", 5.0}};   // 2 s - 0.2 s
    p["yavas_bitis"] = {{"aktif", true}, {"uzunluk", 10.0}, {"hiz", 100.0}};  // faster: adds 0
    p["giris_hatti"] = {{"aktif", true}, {"stabil", 3.0}, {"hiz", 10.0}};     // 0.3 s - 0.06 s
    p["film"]["aktif"] = true;
    p["film"]["hiz"] = 100.0;
    p["kesim"]["acma_gecikme"] = 50.0;
    p["kesim"]["kapama_gecikme"] = 30.0;
    SureGirdisi plan;
    plan.adimlar = {kare_adimi(), kare_adimi("tabaka", true)};
    // Each cooling point costs one second here, hence the 3.0 s below.
    plan.adimlar[0].sogutma_sayisi = 3;
    const Json k = plan_suresi(plan, {{"kesim", p}}, nullptr, true);
    // The slow start and the lead-in are added once for the closed path, not for each of its four
    // chains.
    EXPECT_NEAR(k["kesim"].get<double>(), 8.1 + 1.8 + 0.24, 1e-12);
    // The film step runs at the film section's 100 mm/s with the cutting acceleration, and gets
    // none of the slow start or lead-in time.
    EXPECT_NEAR(k["tabaka"].get<double>(), 4 * _trapez(100, 100, 2000), 1e-12);
    EXPECT_NEAR(k["sogutma"].get<double>(), 3.0, 1e-12);
    // gas: Oksijen for cutting, then the film's Hava; laser delays on both steps
    EXPECT_NEAR(k["gecikme"].get<double>(), 0.4 + 0.5 + 2 * 0.08, 1e-12);
    EXPECT_NEAR(k["bos"].get<double>(), 0.0, 1e-12);

    // The extras are switched off as well, so that the 1 mm line shows the fallback speed alone.
    p["kesim"]["hiz"] = 0.0;
    p["film"]["aktif"] = false;
    SureGirdisi tek;
    tek.adimlar = {SureGirdisi::Adim{"kontur", false, {{{0, 0}, {1, 0}}}, 0}};
    p["yavas_giris"]["aktif"] = false;
    p["yavas_bitis"]["aktif"] = false;
    p["giris_hatti"]["aktif"] = false;
    // No speed anywhere: 1 mm/s.
    EXPECT_NEAR(plan_suresi(tek, {{"kesim", p}}, nullptr, true)["kesim"].get<double>(), _trapez(1, 1, 2000), 1e-12);
}


TEST(CamTeknolojiSuresi, ParameterBasedOrThePlansSimpleEstimate) {
    SureGirdisi plan;
    plan.adimlar = {kare_adimi()};
    plan.bos_hareketler = {{{0, 0}, {300, 400}}};
    // Keeps the arguments of the last call to basit, to prove which settings were passed and in
    // which order.
    std::vector<double> istenen;
    // The plan's own simple estimate, as the plan answers for 1000 mm of
    // cutting, 200 mm of marking, 3 pierces and 500 mm of rapid moves.
    const BasitSure basit = [&](double hiz, double delme, double bos) {
        istenen = {hiz, delme, bos};
        // Speeds come in m/min and are turned into mm/s, with a floor that prevents division by
        // zero. For 3, 1 and 50 this is 1200/50 + 3 x 1 + 500/833.3 = 24 + 3 + 0.6 = 27.6 s.
        return 1200 / std::max(hiz * 1000 / 60, 0.01) + 3 * delme + 500 / std::max(bos * 1000 / 60, 0.01);
    };
    Json tek = {{"hiz", 3.0}, {"delme", 1.0}, {"bos_hareket_hizi", 50.0}};
    EXPECT_NEAR(teknoloji_suresi(plan, basit, tek).get<double>(), 27.6, 1e-12);
    EXPECT_EQ(istenen, (std::vector<double>{3.0, 1.0, 50.0}));
    const Json ayrinti = teknoloji_suresi(plan, basit, tek, true);
    // The simple estimate has no breakdown, just the total and the mark that tells callers which
    // method was used.
    EXPECT_EQ(ayrinti.size(), 2u);
    EXPECT_NEAR(ayrinti["toplam"].get<double>(), 27.6, 1e-12);
    EXPECT_EQ(ayrinti["basit"], true);

    Json yalniz_fsm = ornek_kayit();
    yalniz_fsm["yalniz_fsm"] = true;
    // The layer sets that must fall back to the simple estimate: none at all, no cutting record, a
    // cutting record marked yalniz_fsm, and an empty cutting record. Marking or film records alone
    // are not enough.
    for (const Json& katmanlar : {Json::object(), Json{{"isaretleme", ornek_kayit()}, {"tabaka", ornek_kayit()}},
                                  Json{{"kesim", yalniz_fsm}, {"isaretleme", ornek_kayit()}},
                                  Json{{"kesim", Json::object()}}}) {
        tek["katmanlar"] = katmanlar;
        EXPECT_EQ(teknoloji_suresi(plan, basit, tek, true)["basit"], true) << katmanlar.dump();
    }

    // A usable cutting record switches to the full timing: the 11.31 s of the worked example plus
    // 5 s of sheet preparation.
    tek["katmanlar"] = {{"kesim", ornek_kayit()}};
    tek["makine"] = {{"levha_hazirlik", 5.0}};
    EXPECT_NEAR(teknoloji_suresi(plan, basit, tek).get<double>(), 16.31, 1e-12);
    EXPECT_EQ(teknoloji_suresi(plan, basit, tek, true), plan_suresi(plan, tek["katmanlar"], tek["makine"], true));

    // The rapid speed is missing. The simple estimate needs all three settings and throws instead
    // of assuming one.
    const Json eksik = {{"hiz", 3.0}, {"delme", 1.0}};
    EXPECT_THROW(teknoloji_suresi(plan, basit, eksik), AnahtarHatasi);
}

}  // namespace
}  // namespace velmorak
