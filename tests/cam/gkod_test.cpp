// The G-code program of a sheet read back against its cutting plan: every
// step's pieces in order with and without arc fitting, micro-joint gaps,
// marking and film layers with their feeds and layer numbers, the two
// compensation modes with the side rule, pauses, the start block with
// hostile names, template choice through the templates file, and the
// conversion and template errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <regex>

#include "cam/gkod_ayristir.h"
#include "cam/kesilen_parca.h"
#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "cam/parametre.h"
#include "cam/lazer_yolu_denetimi.h"
#include "core/errors.h"
#include "parts/dxf_fikstur.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using namespace velmorak::test;

Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Nokta_listesi daire(double cx, double cy, double r, int n = 48) {
    Nokta_listesi p;
    for (int k = 0; k < n; ++k)
        p.push_back({cx + r * std::cos(2 * M_PI * k / n), cy + r * std::sin(2 * M_PI * k / n)});
    return p;
}

std::vector<std::string> satirlar(const std::string& metin) {
    std::vector<std::string> r;
    std::istringstream ss(metin);
    std::string s;
    while (std::getline(ss, s)) r.push_back(s);
    return r;
}

// A line without its number.
std::string numarasiz(const std::string& s) {
    if (s.size() > 1 && s[0] == 'N' && std::isdigit(static_cast<unsigned char>(s[1])))
        return s.substr(s.find(' ') + 1);
    return s;
}

int say(const std::string& metin, const std::string& satir) {
    int n = 0;
    for (const std::string& s : satirlar(metin)) n += numarasiz(s) == satir;
    return n;
}

// Templates file in a folder of the test's own.
struct GkodFiksturu : ::testing::Test {
    fikstur::GeciciKlasor klasor;
    Is is_;

    void SetUp() override {
        const fs::path k = klasor.yol();
        Kutuphane::program_klasoru_bagla([k] { return k; });
        // A plate with a round and a square hole, a marking and a film line;
        // a small tab with an open line.
        is_.parcalar.push_back(geometriden_parca("PLAKA", "", dikdortgen(0, 0, 120, 80),
                                                 {daire(30, 40, 12), dikdortgen(70, 25, 95, 55)}, {},
                                                 {{{10, 70}, {50, 70}}}, {{{5, 5}, {115, 5}}}));
        is_.parcalar.push_back(geometriden_parca("TIRNAK", "", dikdortgen(0, 0, 40, 30), {},
                                                 {{{10, 15}, {30, 15}}}));
    }
    void TearDown() override { Kutuphane::program_klasoru_bagla(nullptr); }

    Levha levha() const {
        Levha l(0, 1000, 500);
        l.parcalar = {{0, 0, false, 20, 20}, {1, 0, false, 200, 30}, {0, 90, false, 400, 40},
                      {1, 30, true, 600, 300}};
        return l;
    }
};

TEST_F(GkodFiksturu, ProgramPlaniIzler) {
    for (bool mikro : {false, true}) {
        if (mikro) {
            is_.ayarlar["mikro_aktif"] = true;
            is_.ayarlar["mikro_adet"] = 3;
            is_.ayarlar["mikro_sadece_dis"] = false;
        }
        const Levha l = levha();
        const KesimPlani plan = kesim_plani(is_, l);
        for (bool yay : {true, false}) {
            SCOPED_TRACE(std::string(mikro ? "micro-joints " : "") + (yay ? "arcs" : "lines"));
            const std::string m = gkod(is_, l, {{"yay", yay}});
            ASSERT_EQ(m.back(), '\n');
            const GProgram g = gkod_ayristir(m);
            plana_uyar(plan, g);
            EXPECT_EQ(g.yay > 0, yay);
            const GkodOzeti o = ozet(m);
            EXPECT_EQ(o.yay, g.yay);
            EXPECT_EQ(o.hizli, g.hizli);
            EXPECT_EQ(o.satir, static_cast<long long>(satirlar(m).size()));
            // Marking and film steps use the marking beam block and their feeds.
            int isaret_bloklari = 0;
            for (const KonturAdimi& a : plan.adimlar) isaret_bloklari += a.isaretleme;
            EXPECT_EQ(say(m, "M09 (MARKALAMA)"), isaret_bloklari);
            EXPECT_NE(std::find(g.fler.begin(), g.fler.end(), 6000.0), g.fler.end());
            EXPECT_NE(std::find(g.fler.begin(), g.fler.end(), 8000.0), g.fler.end());
            EXPECT_NE(std::find(g.fler.begin(), g.fler.end(), 3000.0), g.fler.end());
            // Each gap is an M08, a rapid move and an M07 inside one step.
            std::size_t bosluk = 0;
            for (const KonturAdimi& a : plan.adimlar) {
                const auto p = a.kesim_parcalari();
                if (!p.empty()) bosluk += p.size() - 1;
            }
            EXPECT_EQ(mikro, bosluk > 0);
            EXPECT_EQ(static_cast<std::size_t>(say(m, "M08")), plan.adimlar.size() + bosluk);
        }
    }
    EXPECT_EQ(is_.ayarlar["mikro_adet"], 3);
}

// The program read back as a machine would: no beam-on stretch runs
// through a copy's material or off the plate, whatever put a skeleton or
// remnant line across a copy (a move, a paste, a turn), and at an edge
// margin of 0 every pierce lies on the plate; on a remnant with a hole and
// a bay no line, lead-in or contour runs over either.
TEST_F(GkodFiksturu, LazerYoluKopyadanVeLevhaDisindanGecmez) {
    is_.ayarlar["kerf"] = 0.4;
    is_.ayarlar["kenar_payi"] = 0;
    is_.parcalar.push_back(geometriden_parca("KARE", "", dikdortgen(0, 0, 40, 30), {}));  // no line inside
    const test::PlakaSekli artik = test::artik_plaka();
    for (const test::LazerDurumu& d : test::tum_lazer_durumlari(is_, 2)) {
        SCOPED_TRACE(d.ad);
        const GProgram p = gkod_ayristir(gkod(is_, d.levha, {{"yay", false}}));
        std::vector<Nokta_listesi> yollar;
        for (const GBlok& b : p.bloklar)
            for (const GParca& q : b.parcalar)
                for (const GHareket& h : q.hareketler) yollar.push_back({h.bas, h.son});
        EXPECT_GT(test::lazer_yolu_denetle(LevhaIzgarasi(is_, d.levha), yollar, d.artik ? &artik : nullptr), 0);
        EXPECT_FALSE(kesim_denetimi(is_, d.levha, kesim_plani(is_, d.levha)).levha_disinda);
    }
}

// A compensation the part's technique page switched on is cut on the sheet,
// whatever the job's switch says, and the program follows that plan.
TEST_F(GkodFiksturu, ParcaninKendiTelafisiKesilir) {
    is_.ayarlar["kerf_aktif"] = false;
    const Levha l = levha();
    const double nominal = kesim_plani(is_, l).toplamlar().kesim_mm;
    is_.parcalar[1]->teknik = Json{{"kerf_aktif", true}, {"kerf_dis", 0.2}, {"kerf_ic", 0.0}};
    const KesimPlani plan = kesim_plani(is_, l);
    plana_uyar(plan, gkod_ayristir(gkod(is_, l)));
    int buyuyen = 0;
    for (const KonturAdimi& a : plan.adimlar) {
        if (a.tip != "kontur" || a.delik || a.parca_idx < 0) continue;
        const bool tirnak = l.parcalar[static_cast<std::size_t>(a.parca_idx)].tur == 1;
        // The tab's outline grows by 0.2 mm on every side (round corners);
        // the plate's stays.
        const double beklenen = tirnak ? 40.4 * 30.4 - (4 - std::numbers::pi) * 0.04 : 120.0 * 80.0;
        EXPECT_NEAR(std::fabs(_alan(a.yol)), beklenen, tirnak ? 0.05 : 1e-6) << a.parca_idx;
        buyuyen += tirnak;
    }
    EXPECT_EQ(buyuyen, 2);
    // Each tab outline is 2 pi 0.2 mm longer.
    EXPECT_NEAR(plan.toplamlar().kesim_mm - nominal, 2 * 2 * std::numbers::pi * 0.2, 0.15);
}

TEST_F(GkodFiksturu, BaslikVeBosLevha) {
    const Levha bos(0, 3000, 1500);
    is_.malzeme = Json();
    const std::vector<std::string> s = satirlar(gkod(is_, bos));
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[1], "O1000 (VELMORAK)");
    EXPECT_EQ(s[2], "(MALZEME  0 MM, LEVHA 3000X1500)");
    EXPECT_TRUE(std::regex_match(s[3], std::regex(R"(\(OLUSTURMA \d\d\.\d\d\.\d{4} \d\d:\d\d\))"))) << s[3];
    EXPECT_EQ(std::vector<std::string>(s.begin() + 4, s.end()),
              (std::vector<std::string>{"G90 G21 G17 G40", "G92 X0 Y0", "G40", "G0 X0 Y0", "M30", "%"}));

    is_.ad = "İŞ 7";
    is_.malzeme = {{"ad", "DKP"}, {"kalinlik", "1.50"}};
    Levha l(0, 2500.5, 1250);
    const std::vector<std::string> s2 = satirlar(gkod(is_, l, {{"program_no", "12"}}));
    EXPECT_EQ(s2[1], "O12 (İŞ 7)");
    EXPECT_EQ(s2[2], "(MALZEME DKP 1.5 MM, LEVHA 2500.5X1250)");
    EXPECT_EQ(satirlar(gkod(is_, l, nullptr, nullptr, "LEVHA 2"))[1], "O1000 (LEVHA 2)");
}

// Names from users and packages cannot end a comment or add machine lines.
TEST_F(GkodFiksturu, DusmancaAdlar) {
    is_.ad = "A)\nM30\n(B";
    is_.malzeme = {{"ad", "ST37; G0 X0%\r\nM02"}, {"kalinlik", 2}};
    const Levha l = levha();
    for (const char* sablon : {"ISO / Fanuc lazer", "FSCUT / CypCut G-kodu",
                               "Sinumerik tarzı (Trumpf / Bystronic sınıfı)"}) {
        const std::string m = gkod(is_, l, {{"sablon", sablon}});
        Is temiz = is_;
        temiz.ad = "A";
        temiz.malzeme = {{"ad", "ST37"}, {"kalinlik", 2}};
        const std::string beklenen = gkod(temiz, l, {{"sablon", sablon}});
        EXPECT_EQ(satirlar(m).size(), satirlar(beklenen).size()) << sablon;
        EXPECT_EQ(say(m, "M30"), 1) << sablon;
        EXPECT_EQ(say(m, "M02"), 0) << sablon;
        EXPECT_EQ(gkod_ayristir(m).hizli, gkod_ayristir(beklenen).hizli) << sablon;
        for (const std::string& s : satirlar(m)) {
            if (s.find("MALZEME") == std::string::npos && s.find("A_ M30 _B") == std::string::npos) continue;
            const std::size_t ac = std::count(s.begin(), s.end(), '(');
            const std::size_t kapa = std::count(s.begin(), s.end(), ')');
            EXPECT_LE(ac, 1u) << s;
            EXPECT_EQ(ac, kapa) << s;
            EXPECT_EQ(s.find('%'), std::string::npos) << s;
            EXPECT_LE(std::count(s.begin(), s.end(), ';'), 1) << s;
        }
    }
    EXPECT_EQ(satirlar(gkod(is_, l))[1], "O1000 (A_ M30 _B)");
}

TEST_F(GkodFiksturu, MakineTelafisi) {
    is_.ayarlar["kerf_aktif"] = true;
    is_.parcalar[1]->ters = std::set<int>{0};  // the tab's outline is cut counter-clockwise
    Levha l = levha();
    l.parcalar.push_back({0, 0, false, 20, 200});
    l.parcalar.push_back({0, 0, false, 200, 200});
    l.telafi[4] = false;                           // compensation off for copy 4
    l.telafi[5] = Json{{"kerf_dis", 0.3}};         // own values for copy 5
    const Json makine = {{"telafi", "Makine (G41/G42)"}, {"d_no", "7"}};

    // Machine compensation: the drawing contours are cut.
    const Json ayar_m = [&] {
        Json a = etkin_ayarlar(is_);
        a["kerf_aktif"] = false;
        a["_telafisiz"] = "makine";
        return a;
    }();
    const KesimPlani plan_m = kesim_plani(is_, l, &ayar_m);
    const std::string m = gkod(is_, l, makine);
    plana_uyar(plan_m, gkod_ayristir(m));

    // The block of each step: G41 / G42 right before its beam-on, G40 after its beam-off.
    const std::vector<std::string> s = satirlar(m);
    std::map<int, std::string> telafi;  // step number -> block
    int adim = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].rfind("(KONTUR ", 0) == 0) adim = std::stoi(s[i].substr(8));
        if (s[i] == "G41 D7" || s[i] == "G42 D7") {
            EXPECT_TRUE(s[i + 1] == "M07") << s[i + 1];
            EXPECT_FALSE(telafi.contains(adim));
            telafi[adim] = s[i];
        }
    }
    for (std::size_t n = 0; n < plan_m.adimlar.size(); ++n) {
        const KonturAdimi& a = plan_m.adimlar[n];
        const int no = static_cast<int>(n) + 1;
        const bool beklenir = a.tip == "kontur" && a.kapali && a.parca_idx != 4 && a.parca_idx != 5;
        ASSERT_EQ(telafi.contains(no), beklenir) << no << " " << a.tip << " copy " << a.parca_idx;
        if (!beklenir) continue;
        // Outer contours clockwise and holes counter-clockwise: left; the
        // reversed tab outline: right.
        const bool tirnak = l.parcalar[a.parca_idx].tur == 1;
        EXPECT_EQ(telafi[no], tirnak ? "G42 D7" : "G41 D7") << no;
    }
    EXPECT_EQ(say(m, "G40"), static_cast<int>(telafi.size()) + 1);

    // Program compensation: the screen's plan, offset contours, no block.
    const std::string p = gkod(is_, l);
    plana_uyar(kesim_plani(is_, l), gkod_ayristir(p));
    EXPECT_EQ(p.find("G41"), std::string::npos);
    EXPECT_EQ(p.find("G42"), std::string::npos);

    // An empty left block writes neither the block nor its cancel.
    Json d = Json::object();
    d["telafi_sol"] = "";
    sablon_kaydet("Sağ yalnız", d);
    const std::string y = gkod(is_, l, {{"telafi", "Makine"}, {"sablon", "Sağ yalnız"}});
    EXPECT_EQ(say(y, "G41 D1"), 0);
    EXPECT_GT(say(y, "G42 D1"), 0);
    EXPECT_EQ(say(y, "G40"), say(y, "G42 D1") + 1);

    // A bad compensation number fails only when a block is written.
    EXPECT_THROW(gkod(is_, l, {{"telafi", "Makine"}, {"d_no", "bir"}}), DonusumHatasi);
    EXPECT_NO_THROW(gkod(is_, l, {{"d_no", "bir"}}));
}

// Under the controller's compensation each contour takes its block on the
// side the direction mode and the contour's own direction ask: growing the
// contour keeps the beam left of a clockwise path and right of a
// counter-clockwise one. A contour set to "yok" takes none, and a hole the
// compensation consumes is not sent, as the program's own offset leaves it
// out. The members of a common-edge pair, cut along open pieces that no
// block serves, are offset by the program: each comes out as drawn; so is a
// copy whose hole the compensation splits.
TEST_F(GkodFiksturu, MakineTelafisiIstenenYandaVeMiktarda) {
    is_.parcalar = {geometriden_parca("P", "", dikdortgen(0, 0, 60, 40),
                                      {dikdortgen(10, 10, 30, 30), dikdortgen(40, 10, 40.3, 10.3)}, {})};
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf"] = 0.4;
    is_.ayarlar["kerf_dis"] = 0.2;
    is_.ayarlar["kerf_ic"] = 0.2;
    const Json makine = {{"telafi", "Makine (G41/G42)"}, {"d_no", "7"}};
    struct Durum {
        const char* kip;
        Json yon;
        const char *dis, *delik;  // the blocks of the outline and of hole 1; "" none
    };
    const Durum durumlar[] = {
        {"İç daralt / dış genişlet", nullptr, "G41 D7", "G41 D7"},
        {"Hepsini daralt", nullptr, "G42 D7", "G41 D7"},
        {"Hepsini genişlet", nullptr, "G41 D7", "G42 D7"},
        {"İç genişlet / dış daralt", nullptr, "G42 D7", "G42 D7"},
        {"İç daralt / dış genişlet", Json{{"0", "ic"}, {"1", "yok"}}, "G42 D7", ""},
    };
    Levha l(0, 300, 200);
    l.parcalar = {{0, 0, false, 20, 20}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.kip) + " " + d.yon.dump());
        is_.ayarlar["kerf_mod"] = d.kip;
        is_.parcalar[0]->kerf_yon = d.yon;
        const std::vector<std::string> s = satirlar(gkod(is_, l, makine));
        std::string dis, delik;
        int delikler = 0;
        bool delikte = false;
        for (const std::string& satir : s) {
            if (satir.rfind("(KONTUR ", 0) == 0) {
                delikte = satir.find("DELIK") != std::string::npos;
                delikler += delikte;
            }
            if (satir == "G41 D7" || satir == "G42 D7") (delikte ? delik : dis) = satir;
        }
        EXPECT_EQ(dis, d.dis);
        EXPECT_EQ(delik, d.delik);
        // The 0.3 mm hole vanishes under 0.2 mm, whatever the side: only
        // where the mode grows the holes is it cut.
        const bool buyur = std::string(d.kip) == "Hepsini genişlet" || std::string(d.kip) == "İç genişlet / dış daralt";
        EXPECT_EQ(delikler, buyur ? 2 : 1);
    }

    // A pair of plates along a shared line (gap 0.4): cut by the program's
    // own offset, each piece the beam leaves is the drawn plate.
    is_.ayarlar["kerf_mod"] = "İç daralt / dış genişlet";
    is_.parcalar[0]->kerf_yon = nullptr;
    Levha cift(0, 300, 200);
    cift.parcalar = {{0, 0, false, 20, 20}, {0, 0, false, 80.4, 20}};
    cift.ortak_gruplar = {Json{{"indeksler", {0, 1}}, {"hucreler", {{20, 20, 80, 60}, {80.4, 20, 140.4, 60}}}, {"bosluk", 0.4}}};
    is_.levhalar = {cift};
    std::vector<Nokta_listesi> lazer;
    for (const GBlok& b : gkod_ayristir(gkod(is_, cift, makine)).bloklar)
        for (const GParca& q : b.parcalar) lazer.push_back(orneklenmis(q));
    const KesilenLevha kesilen(lazer, 0.4);
    for (const Yerlesim& y : cift.parcalar) {
        ParcaKonturlari k = parca_konturlari(*is_.parcalar[0], y);
        k.delikler.pop_back();  // the vanished hole stays material
        EXPECT_LT(kesilen.fark_mm2(k), 0.5);
    }

    // Two windows joined by a slit narrower than the beam: no one block
    // cuts both, so the program offsets the copy and cuts each window.
    is_.parcalar = {geometriden_parca("P", "", dikdortgen(0, 0, 60, 40),
                                      {{{10, 10}, {25, 10}, {25, 19.875}, {35, 19.875}, {35, 10}, {50, 10},
                                        {50, 30}, {35, 30}, {35, 20.125}, {25, 20.125}, {25, 30}, {10, 30}}},
                                      {})};
    is_.levhalar = {l};
    const std::string pencereler = gkod(is_, l, makine);
    EXPECT_EQ(pencereler.find("G41"), std::string::npos);
    EXPECT_EQ(pencereler.find("G42"), std::string::npos);
    int delik = 0;
    for (const std::string& satir : satirlar(pencereler)) delik += satir.find("DELIK") != std::string::npos;
    EXPECT_EQ(delik, 2);
}

// The controller cuts what the program cuts: each copy's piece read back
// with a beam as wide as the kerf, the controller's offset taken on the
// side each block names for its D number's amount, is the piece the
// program's own G-code cuts (which cuts each copy as asked).
void makine_programin_kestigini_keser(const Is& is_, const Levha& l, double kerf, double d_miktari) {
    const KesilenLevha program(program_kesimi(gkod_ayristir(gkod(is_, l))), kerf);
    const KesilenLevha makine(
        makine_kesimi(gkod_ayristir(gkod(is_, l, {{"telafi", "Makine (G41/G42)"}, {"d_no", "1"}})), {{1, d_miktari}}),
        kerf);
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        const ParcaKonturlari k = parca_konturlari(*is_.parcalar[static_cast<std::size_t>(l.parcalar[i].tur)], l.parcalar[i]);
        EXPECT_LT(kesilen_parca_ic::fark(program.parca(k), makine.parca(k)), 0.5) << "copy " << i;
    }
}

// A common-edge group the program cuts copy by copy (a copy switched off,
// outlines asking another side or amount than the shared line gives) is
// cut copy by copy under the controller's compensation too, each contour
// with the block its copy asks, whatever the group's cut type.
TEST_F(GkodFiksturu, MakineTelafisiTekTekKesilenGrubuKopyaKopyaKeser) {
    is_.parcalar = {geometriden_parca("P", "", dikdortgen(0, 0, 60, 40), {daire(45, 20, 5), dikdortgen(10, 10, 25, 30)}, {})};
    struct Durum {
        const char* ad;
        const char* kip;
        Json yon;
        const char* kesim_tipi;
        bool kopya0_kapali;
        bool is_kapali;  // the job off, copy 1 switched on by hand
    };
    const Durum durumlar[] = {
        {"copy 0 off", "İç daralt / dış genişlet", nullptr, "Parça parça", true, false},
        {"copy 0 off, C", "İç daralt / dış genişlet", nullptr, "C tipi", true, false},
        {"shrink all", "Hepsini daralt", nullptr, "Parça parça", false, false},
        {"shrink all, common first", "Hepsini daralt", nullptr, "Ortak kenar önce", false, false},
        {"holes grow, outline shrinks", "İç genişlet / dış daralt", nullptr, "Parça parça", false, false},
        {"outline ic", "İç daralt / dış genişlet", Json{{"0", "ic"}}, "Parça parça", false, false},
        {"outline yok", "İç daralt / dış genişlet", Json{{"0", "yok"}}, "Ortak kenar önce", false, false},
        {"job off, copy 1 on", "İç daralt / dış genişlet", nullptr, "Parça parça", false, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        is_.ayarlar["kerf_aktif"] = !d.is_kapali;
        is_.ayarlar["kerf"] = 0.3;
        is_.ayarlar["kerf_dis"] = 0.15;
        is_.ayarlar["kerf_ic"] = 0.15;
        is_.ayarlar["kerf_mod"] = d.kip;
        is_.parcalar[0]->kerf_yon = d.yon;
        Levha l(0, 200, 150);
        l.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 10, 50.3}};
        l.ortak_gruplar = {Json{{"indeksler", {0, 1}},
                                {"hucreler", {{10, 10, 70, 50}, {10, 50.3, 70, 90.3}}},
                                {"bosluk", 0.3},
                                {"kesim_tipi", d.kesim_tipi}}};
        if (d.kopya0_kapali) l.telafi[0] = false;
        if (d.is_kapali) l.telafi[1] = true;
        is_.levhalar = {l};
        ASSERT_TRUE(ortak_grup_sorunu(is_, l, 0).has_value());
        makine_programin_kestigini_keser(is_, l, 0.3, 0.15);
    }
}

// One D number carries one amount: it stands for the job's outline amount,
// and a contour asking another (holes of another amount, a part's own
// technique) is offset by the program, its block left out.
TEST_F(GkodFiksturu, MakineTelafisiDNumarasininMiktariDisindakiniProgramOfsetler) {
    is_.parcalar = {geometriden_parca("P", "", dikdortgen(0, 0, 60, 40), {daire(45, 20, 5), dikdortgen(10, 10, 25, 30)}, {}),
                    geometriden_parca("K", "", dikdortgen(0, 0, 20, 20), {daire(10, 10, 4)}, {})};
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf"] = 0.4;
    Levha l(0, 300, 200);
    l.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 100, 10}, {1, 0, false, 10, 100}, {1, 0, false, 100, 100}};
    is_.levhalar = {l};
    const auto bloklar = [&] {
        std::pair<int, int> r;  // blocks on outlines, on holes
        for (const GBlok& b : gkod_ayristir(gkod(is_, l, {{"telafi", "Makine (G41/G42)"}})).bloklar)
            if (b.telafi_yan != 0) ++(b.delik ? r.second : r.first);
        return r;
    };

    // Outlines 0.3, holes 0.1: the outlines keep their blocks.
    is_.ayarlar["kerf_dis"] = 0.3;
    is_.ayarlar["kerf_ic"] = 0.1;
    makine_programin_kestigini_keser(is_, l, 0.4, 0.3);
    EXPECT_EQ(bloklar(), std::make_pair(4, 0));
    // Holes asking the D number's amount keep theirs.
    is_.ayarlar["kerf_dis"] = 0.2;
    is_.ayarlar["kerf_ic"] = 0.2;
    makine_programin_kestigini_keser(is_, l, 0.4, 0.2);
    EXPECT_EQ(bloklar(), std::make_pair(4, 6));

    // A part whose own technique asks 0.35 in a 0.2 job: its copies are
    // offset by the program, the others keep their blocks.
    is_.parcalar[0]->teknik = Json{{"kerf_dis", 0.35}, {"kerf_ic", 0.35}};
    makine_programin_kestigini_keser(is_, l, 0.4, 0.2);
    EXPECT_EQ(bloklar(), std::make_pair(2, 2));
    // The program says so, as it says it of a copy's own amount.
    std::vector<std::string> notlar;
    gkod(is_, l, {{"telafi", "Makine (G41/G42)"}}, nullptr, std::nullopt, &notlar);
    EXPECT_EQ(notlar, std::vector<std::string>{
                          "G-kodu telafisi 'Makine (G41/G42)' seçili. Makineye kontur başına miktar verilemediği için "
                          "0.2 mm dışında telafi isteyen konturlar G-kodunda programla (ofsetli kontur) yazıldı "
                          "(kopya 0, 1); diğer konturlar G41/G42 ile."});
}

// How far the beam (kerf wide) at p reaches into the drawn material of a
// copy: 0 or less where it stays on scrap.
double delme_derinligi(const ParcaKonturlari& k, Nokta p, double kerf) {
    const auto icinde = [&](const Nokta_listesi& c) {
        bool ic = false;
        for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
            if ((c[i].y > p.y) != (c[j].y > p.y) &&
                p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
                ic = !ic;
        return ic;
    };
    double d = std::numeric_limits<double>::infinity();
    const auto kenarlar = [&](const Nokta_listesi& c) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Nokta a = c[i], b = c[(i + 1) % c.size()];
            const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
            d = std::min(d, uzak(p, {a.x + t * dx, a.y + t * dy}));
        }
    };
    kenarlar(k.dis);
    bool malzeme = icinde(k.dis);
    for (const Nokta_listesi& h : k.delikler) {
        kenarlar(h);
        if (icinde(h)) malzeme = false;
    }
    return malzeme ? kerf / 2 + d : kerf / 2 - d;
}

// The controller enters its compensation on a move from scrap: a contour
// the plan gives no lead-in ("Yok", or no room for the lead-in asked) is
// offset by the program and pierced on its compensated line, its block
// left out, and the program says so; the cut is the program's own.
TEST_F(GkodFiksturu, MakineTelafisiGirissizKonturuProgramOfsetler) {
    is_.parcalar = {geometriden_parca("P", "", dikdortgen(0, 0, 60, 40), {daire(45, 20, 5), dikdortgen(10, 10, 25, 30)}, {})};
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf"] = 0.3;
    is_.ayarlar["kerf_dis"] = 0.15;
    is_.ayarlar["kerf_ic"] = 0.15;
    is_.ayarlar["giris_aktif"] = true;
    is_.ayarlar["baslangic"] = "Köşe";
    struct Durum {
        const char* ad;
        const char* giris;
        double uzunluk;
        double aralik;  // between the copies of a 3 x 3 grid
    };
    for (const Durum& d : {Durum{"no lead-in", "Yok", 3.0, 10.0}, Durum{"no room for 5 mm", "Düz", 5.0, 1.0}}) {
        SCOPED_TRACE(d.ad);
        is_.ayarlar["giris_tipi"] = d.giris;
        is_.ayarlar["giris_uzunluk"] = d.uzunluk;
        Levha l(0, 300, 200);
        for (int i = 0; i < 9; ++i)
            l.parcalar.push_back({0, 0, false, 20 + (i % 3) * (60 + d.aralik), 20 + (i / 3) * (40 + d.aralik)});
        is_.levhalar = {l};
        // The plan the controller's program is made from finds no lead-in
        // for some contours.
        Json makine_plani = etkin_ayarlar(is_);
        makine_plani["kerf_aktif"] = false;
        makine_plani["_telafisiz"] = "makine";
        int girissiz = 0;
        for (const KonturAdimi& a : kesim_plani(is_, l, &makine_plani).adimlar) girissiz += a.giris.size() < 2;
        ASSERT_GT(girissiz, 0);

        std::vector<std::string> notlar;
        const GProgram g = gkod_ayristir(gkod(is_, l, {{"telafi", "Makine (G41/G42)"}}, nullptr, std::nullopt, &notlar));
        int bloklu = 0;
        for (const GBlok& b : g.bloklar) {
            bloklu += b.telafi_yan != 0;
            ASSERT_FALSE(b.parcalar.empty());
            ASSERT_FALSE(b.parcalar[0].hareketler.empty());
            const Nokta delme = b.parcalar[0].hareketler[0].bas;
            for (const Yerlesim& y : l.parcalar)
                EXPECT_LE(delme_derinligi(parca_konturlari(*is_.parcalar[0], y), delme, 0.3), 0.02)
                    << "block " << b.no << " pierced at " << delme.x << ", " << delme.y;
        }
        if (std::string(d.giris) == "Yok") EXPECT_EQ(bloklu, 0);
        else EXPECT_GT(bloklu, 0);
        makine_programin_kestigini_keser(is_, l, 0.3, 0.15);
        EXPECT_EQ(notlar.size(), 1u);
        if (!notlar.empty()) {
            EXPECT_EQ(notlar[0].rfind("G-kodu telafisi 'Makine (G41/G42)' seçili. Makine telafiye konturun üstündeki bir "
                                  "noktadan giremediği için giriş yolu olmayan konturlar G-kodunda programla (ofsetli "
                                  "kontur) yazıldı (kopya ",
                                  0),
                  0u)
            << notlar[0];
        }
    }
}

// The D number stands for the job's outline amount on every sheet: a
// sheet asking an amount of its own is offset by the program where it
// differs, and told so.
TEST_F(GkodFiksturu, MakineTelafisiKendiMiktariOlanLevhayiProgramOfsetler) {
    is_.parcalar = {geometriden_parca("P", "", dikdortgen(0, 0, 60, 40), {daire(45, 20, 5), dikdortgen(10, 10, 25, 30)}, {})};
    is_.ayarlar["kerf_aktif"] = true;
    is_.ayarlar["kerf"] = 0.3;
    is_.ayarlar["kerf_dis"] = 0.15;
    is_.ayarlar["kerf_ic"] = 0.15;
    Levha l1(0, 300, 200), l2(0, 300, 200);
    l1.parcalar = l2.parcalar = {{0, 0, false, 10, 10}, {0, 0, false, 100, 10}};
    l2.teknik = Json{{"kerf_dis", 0.25}, {"kerf_ic", 0.25}};
    is_.levhalar = {l1, l2};
    makine_programin_kestigini_keser(is_, l1, 0.3, 0.15);
    makine_programin_kestigini_keser(is_, l2, 0.3, 0.15);
    std::vector<std::string> notlar;
    gkod(is_, l2, {{"telafi", "Makine (G41/G42)"}}, nullptr, std::nullopt, &notlar);
    EXPECT_EQ(notlar, std::vector<std::string>{
                          "G-kodu telafisi 'Makine (G41/G42)' seçili. Makineye kontur başına miktar verilemediği için "
                          "0.15 mm dışında telafi isteyen konturlar G-kodunda programla (ofsetli kontur) yazıldı "
                          "(kopya 0, 1); diğer konturlar G41/G42 ile."});
}

TEST_F(GkodFiksturu, KatmanlarSablonlarVeDuraklama) {
    Levha l = levha();
    l.duraklama = {1};
    is_.katman_parametreleri = {{"tabaka", {{"kesim", {{"hiz", 45}}}}}};
    const std::string f = gkod(is_, l, {{"sablon", "FSCUT / CypCut G-kodu"}}, {{"kesim", 3}});
    EXPECT_GT(say(f, "M07 K3"), 0);
    EXPECT_GT(say(f, "M07 K15"), 0);
    EXPECT_GT(say(f, "M07 K14"), 0);
    EXPECT_EQ(say(f, "M07 K1"), 0);
    EXPECT_EQ(say(f, "M00"), 1);
    const GProgram g = gkod_ayristir(f);
    EXPECT_NE(std::find(g.fler.begin(), g.fler.end(), 3000.0), g.fler.end());
    EXPECT_NE(std::find(g.fler.begin(), g.fler.end(), 2700.0), g.fler.end());  // film at 45 mm/s
    EXPECT_NE(std::find(g.fler.begin(), g.fler.end(), 6000.0), g.fler.end());
    const KesimPlani plan = kesim_plani(is_, l);
    plana_uyar(plan, g);

    // Numbered template: "; KONTUR n" comments without the hole words.
    const std::string sin = gkod(is_, l, {{"sablon", "Sinumerik tarzı (Trumpf / Bystronic sınıfı)"}});
    EXPECT_EQ(sin.find("DELIK"), std::string::npos);
    EXPECT_NE(sin.find("\n; KONTUR 1\n"), std::string::npos);
    EXPECT_NE(sin.find("\nN10 G90 G71 G17\n"), std::string::npos);
    plana_uyar(plan, gkod_ayristir(sin));

    // The user's file: a changed ISO is used by name; an unknown name falls
    // back to the built-in ISO without the change.
    Json d = Json::object();
    d["duraklama"] = "";
    d["kesim_basla"] = "M07\nM50";
    sablon_kaydet("ISO / Fanuc lazer", d);
    const std::string iso = gkod(is_, l);
    EXPECT_EQ(say(iso, "M00"), 0);
    EXPECT_GT(say(iso, "M50"), 0);
    const std::string yok = gkod(is_, l, {{"sablon", "Böyle bir şablon yok"}});
    EXPECT_EQ(say(yok, "M00"), 1);
    EXPECT_EQ(say(yok, "M50"), 0);
}

TEST_F(GkodFiksturu, Hatalar) {
    const Levha l = levha();
    const Json once = is_.ayarlar;
    EXPECT_THROW(gkod(is_, l, {{"program_no", "abc"}}), DonusumHatasi);
    EXPECT_THROW(gkod(is_, l, {{"yay_tol", "x"}}), DonusumHatasi);
    EXPECT_NO_THROW(gkod(is_, l, {{"yay_tol", "x"}, {"yay", false}}));
    Json d = Json::object();
    d["kesim_basla"] = "M07 P{guc}";
    sablon_kaydet("Bozuk", d);
    try {
        gkod(is_, l, {{"sablon", "Bozuk"}});
        FAIL();
    } catch (const AnahtarHatasi& e) {
        EXPECT_NE(std::string(e.what()).find("guc"), std::string::npos);
    }
    d["kesim_basla"] = "M07 {";
    sablon_kaydet("Bozuk", d);
    EXPECT_THROW(gkod(is_, l, {{"sablon", "Bozuk"}}), DegerHatasi);
    d = Json::object();
    d["dogrusal"] = nullptr;
    sablon_kaydet("Bozuk", d);
    EXPECT_THROW(gkod(is_, l, {{"sablon", "Bozuk"}, {"yay", false}}), DegerHatasi);
    Levha yanlis = l;
    yanlis.parcalar.push_back({9, 0, false, 0, 0});
    EXPECT_THROW(gkod(is_, yanlis), Hata);
    EXPECT_EQ(is_.ayarlar, once);
}

// A layer speed of zero, below zero or not finite never becomes a feed:
// the program is refused with an error naming the layer.
TEST_F(GkodFiksturu, KatmanHiziSifirdanBuyukOlmali) {
    const Levha l = levha();
    const std::vector<std::tuple<const char*, Json>> durumlar = {
        {"kesim", 0}, {"kesim", -5}, {"kesim", "0"}, {"isaretleme", 0}, {"tabaka", -0.5}, {"kesim", "-1e3"},
    };
    for (const auto& [katman, hiz] : durumlar) {
        SCOPED_TRACE(std::string(katman) + " " + hiz.dump());
        is_.katman_parametreleri = {{katman, {{"kesim", {{"hiz", hiz}}}}}};
        try {
            const std::string m = gkod(is_, l);
            ADD_FAILURE() << "written with feed " << m.substr(m.find(" F"), 8);
        } catch (const DegerHatasi& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + katman + "\""), std::string::npos) << e.what();
        }
    }
    // A speed that does not convert keeps the layer's default feed.
    is_.katman_parametreleri = {{"kesim", {{"kesim", {{"hiz", "hızlı"}}}}}};
    EXPECT_NE(gkod(is_, l).find(" F3000"), std::string::npos);
    // An unused layer's speed is never looked at.
    is_.parcalar.resize(1);
    is_.parcalar[0] = geometriden_parca("YALIN", "", dikdortgen(0, 0, 50, 50), {});
    Levha tek(0, 200, 200);
    tek.parcalar = {{0, 0, false, 10, 10}};
    is_.katman_parametreleri = {{"isaretleme", {{"kesim", {{"hiz", 0}}}}}};
    EXPECT_NO_THROW(gkod(is_, tek));
}

// Drawing points a tenth of a micrometre apart: no straight move is written
// onto the position the program already stands on; arcs stay.
TEST_F(GkodFiksturu, AyniYereHareketYazilmaz) {
    Nokta_listesi dis;
    for (const Nokta& p : dikdortgen(0, 0, 60, 40)) {
        dis.push_back(p);
        dis.push_back({p.x + 1e-4, p.y + 1e-4 * 0.5});
        dis.push_back({p.x + 2e-4, p.y});
    }
    Nokta_listesi delik = daire(30, 20, 8, 64);
    for (std::size_t i = delik.size(); i-- > 0;) delik.insert(delik.begin() + i + 1, {delik[i].x + 3e-4, delik[i].y});
    is_.parcalar = {geometriden_parca("SIK", "", dis, {delik})};
    Levha l(0, 300, 200);
    l.parcalar = {{0, 0, false, 10, 10}, {0, 90, false, 150, 20}};
    for (bool yay : {false, true}) {
        SCOPED_TRACE(yay ? "arcs" : "lines");
        const std::string m = gkod(is_, l, {{"yay", yay}});
        const YerindeSayimi s = yerinde_hareketler(m);
        EXPECT_GT(s.dogru, 8);
        EXPECT_EQ(s.yerinde, 0);
        plana_uyar(kesim_plani(is_, l), gkod_ayristir(m));
    }
}

}  // namespace
}  // namespace velmorak
