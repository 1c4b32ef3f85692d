// The editor's tools and commands on small drawings, without a window: the
// forms are answered by a table, the log is collected. Split, trim, extend,
// fillet, chamfer, join by line type, offset (with a split contour and the
// escape check), bridge, arrays, resize, typed entry, clean-ups, selections
// and the DXF export.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>

#include "core/dil.h"
#include "dxf/dxf.h"
#include "editor/editor_komutlari.h"
#include "editor_fikstur.h"

namespace velmorak {
namespace {

using namespace editor_test;

// Wires a real model, view and command object together and swaps the outside world for containers:
// hooks push messages into vectors, and forms take their answers from a queue. A test draws lines
// straight into the model, runs a command on `k`, then reads the model, the last log line and the
// undo stack `m.geri`. GoogleTest builds a new fixture for each test, so nothing carries over
// between tests. `m` and `g` have to be declared before `k`, which is initialised from them.
class KomutTest : public ::testing::Test {
public:
    void SetUp() override {
        // The flag splits the log in two: system messages, such as a typed entry that was not
        // understood, never show up in `loglar`, so `son()` sees the ordinary ones only.
        m.kancalar.log = [this](const std::string& s, bool sistem) { (sistem ? sistem_log : loglar).push_back(s); };
        // The title of a warning is dropped, while an error keeps its title as a prefix. The
        // export test depends on that to tell an error from a warning.
        m.kancalar.uyari = [this](const std::string&, const std::string& s) { uyarilar.push_back(s); };
        m.kancalar.hata = [this](const std::string& b, const std::string& s) { uyarilar.push_back(b + ": " + s); };
        g.olcek = 10.0;  // 10 px per mm, origin at the canvas origin
        g.ox = 0;
        g.oy = 1000;
        // Stands in for the form: the front of the queue is laid over the form's defaults, so an
        // answer of {"n", 6} changes `n` and leaves every other field as the command offered it.
        // Each form uses up one answer, so answers must be queued in the order the forms open,
        // before the call that opens them.
        k.k.sor = [this](const std::string& baslik, const Form_alanlari&, const Json& d, const std::string&) {
            basliklar.push_back(baslik);
            // With no answer queued the form returns nothing, so a command that opens an
            // unexpected form gets an empty result instead of an invented one.
            if (cevaplar.empty()) return std::optional<Json>();
            Json c = d;
            for (auto& [a, v] : cevaplar.front().items()) c[a] = v;
            cevaplar.pop_front();
            return std::optional<Json>(c);
        };
        k.k.bilgi = [this](const std::string&, const std::string& s) { uyarilar.push_back(s); };
    }
    // Puts lines into the model directly, without going through a command, so drawing the setup
    // adds no undo step and the tests can check `m.geri` for the command alone. Elements of an
    // initializer list are const, hence the explicit copy.
    void ciz(std::initializer_list<EOge> l) {
        for (const EOge& o : l) m.ogeler.push_back(o.kopya());
    }
    // The editing clicks take screen pixels, so tests state a place in mm and convert it here.
    Nokta ekran(Nokta p) const { return g.ekran(p); }
    // Returns an empty string when nothing was logged, so a missing message fails as a plain
    // comparison instead of calling `back()` on an empty vector.
    std::string son() const { return loglar.empty() ? "" : loglar.back(); }
    bool log_var(const std::string& s) const { return std::find(loglar.begin(), loglar.end(), s) != loglar.end(); }

    Editor_modeli m{Editor_modeli::Acilis{}};
    Gorunum g;
    Editor_komutlari k{m, g};
    std::vector<std::string> loglar, sistem_log, uyarilar, basliklar;
    std::deque<Json> cevaplar;
};

// Compares the two coordinates separately, so a failure names the axis that is off.
void yakin(Nokta a, Nokta b, double tol = 1e-6) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// ------------------------------------------------------------ drawing tools

TEST_F(KomutTest, ToolsDrawTheirShapesFromPointsAndTypedEntry) {
    k.arac_sec("cizgi");
    k._nokta_ekle({0, 0});
    k._nokta_ekle({10, 0});
    k._nokta_ekle({10, 5});
    ASSERT_EQ(m.ogeler.size(), 2u);
    EXPECT_EQ(son(), "çizgi eklendi.");
    // Three points make two separate lines, and the last point stays pending as the start of the
    // next one.
    EXPECT_EQ(k.gecici.size(), 1u);
    k._coklu_bitir();
    EXPECT_TRUE(k.gecici.empty());

    k.arac_sec("dikdortgen");
    // The corners come in reverse, upper right first. The expected list still starts at the lower
    // left and runs counter-clockwise, so the order of the clicks must not show in the result.
    k._nokta_ekle({10, 20});
    k._nokta_ekle({0, 0});
    EXPECT_EQ(m.ogeler.back().pts, (Nokta_listesi{{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_EQ(son(), "dikdörtgen 10.00x20.00 eklendi.");

    k.arac_sec("daire");
    k._nokta_ekle({0, 0});
    k.komut_var = "10";  // a radius typed after the centre
    k._koordinat_gir();
    EXPECT_TRUE(m.ogeler.back().kapali);
    EXPECT_EQ(son(), "daire Ø20.00 eklendi.");
    EXPECT_TRUE(k.komut_var.empty());

    k.arac_sec("yay");
    for (Nokta p : {Nokta{0, 0}, Nokta{5, 5}, Nokta{10, 0}}) k._nokta_ekle(p);
    // The arc through (0,0), (5,5) and (10,0) has its centre at (5,0) and radius 5, so each point
    // it is drawn with must lie 5 from there.
    for (const Nokta& p : m.ogeler.back().pts) EXPECT_NEAR(std::hypot(p.x - 5, p.y), 5, 1e-9);

    k.arac_sec("cokgen");
    // The side count comes from a form, so the answer is queued before the clicks. The second
    // click sets the first corner: (10,0) about the origin.
    cevaplar.push_back(Json{{"n", 6}});
    k._nokta_ekle({0, 0});
    k._nokta_ekle({10, 0});
    ASSERT_EQ(m.ogeler.back().pts.size(), 6u);
    yakin(m.ogeler.back().pts[0], {10, 0});
    EXPECT_EQ(son(), "6 kenarlı çokgen eklendi.");
    // Above the bound: refused with a message, nothing added.
    const std::size_t n = m.ogeler.size();
    cevaplar.push_back(Json{{"n", 10001}});
    k._nokta_ekle({0, 0});
    k._nokta_ekle({10, 0});
    EXPECT_EQ(m.ogeler.size(), n);
    EXPECT_FALSE(uyarilar.empty());

    k.arac_sec("coklu");
    for (Nokta p : {Nokta{0, 0}, Nokta{5, 0}}) k._nokta_ekle(p);
    k._kapat_coklu();  // two points: ignored
    EXPECT_EQ(k.gecici.size(), 2u);
    k._nokta_ekle({5, 5});
    k._kapat_coklu();
    EXPECT_TRUE(m.ogeler.back().kapali);
    EXPECT_EQ(son(), "kapalı çoklu çizgi eklendi.");

    k.arac_sec("olc");
    // Measuring only reports: the 30-40-50 triangle gives the distance, the two points are kept in
    // `olcum`, and the undo stack must stay as long as it was.
    const auto geri = m.geri.size();
    k._nokta_ekle({0, 0});
    k._nokta_ekle({30, 40});
    EXPECT_EQ(son(), "Mesafe 50.000 mm   ΔX 30.000   ΔY 40.000");
    EXPECT_EQ(m.geri.size(), geri);
    EXPECT_EQ(k.olcum.size(), 2u);
}

// Runs each typed text through `_koordinat_gir` with a given tool and given pending points. The
// rows cover decimal commas, relative and polar entry, the absolute form with a double @, and
// numbers that are not finite.
TEST_F(KomutTest, TypedEntryTable) {
    struct Durum {
        const char* arac;
        // The points already pending when the text is typed. A relative entry counts from the last
        // of them, so "@2,0" after (1,1) gives (3,1); with none pending it counts from the origin.
        Nokta_listesi once;
        const char* metin;
        std::optional<Nokta> nokta;  // the point handed on, or failure
    };
    // Both coordinates of a point 50 away at 45 degrees, about 35.36.
    const double s = std::sqrt(0.5) * 50;
    // Commas are read by context: "100,50" is two whole numbers, while "1,5;2,5" and "1,5,2,5" are
    // both (1.5, 2.5). Mixing a decimal comma with a decimal point is refused, as is an angle
    // without @. "1e999" overflows a double and is refused like "inf". A lone number is a radius
    // for the circle, so it needs a centre first.
    const Durum tablo[] = {
        {"cizgi", {}, "100,50", Nokta{100, 50}},
        {"cizgi", {}, " 100 , 50 ", Nokta{100, 50}},
        {"cizgi", {}, "1,5;2,5", Nokta{1.5, 2.5}},
        {"cizgi", {}, "1,5,2,5", Nokta{1.5, 2.5}},
        {"cizgi", {}, "1,5;2.5", std::nullopt},
        {"cizgi", {}, "@50<45", Nokta{s, s}},
        {"cizgi", {}, "@12,5<90", Nokta{0, 12.5}},
        {"cizgi", {}, "@@20,0", Nokta{20, 0}},
        {"cizgi", {}, "@@50<45", std::nullopt},
        {"cizgi", {}, "50<45", std::nullopt},
        {"cizgi", {}, "nan,5", std::nullopt},
        {"cizgi", {}, "inf,5", std::nullopt},
        {"cizgi", {}, "1e999,5", std::nullopt},
        {"cizgi", {}, "@10<nan", std::nullopt},
        {"daire", {{0, 0}}, "2.5e1", Nokta{25, 0}},
        {"daire", {{0, 0}}, "@5", std::nullopt},
        {"daire", {}, "25", std::nullopt},
        {"bol", {{1, 1}}, "@2,0", Nokta{3, 1}},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.metin);
        k.arac_sec(d.arac);
        // Replaces whatever the previous row left pending, so that rows do not depend on their
        // order.
        k.gecici = d.once;
        sistem_log.clear();
        k.komut_var = d.metin;
        k._koordinat_gir();
        // A refused entry must cost the user nothing: one system message, the text still in the
        // box for correction, and the pending points unchanged.
        if (!d.nokta) {
            ASSERT_EQ(sistem_log.size(), 1u);
            EXPECT_EQ(sistem_log[0].rfind("Anlaşılmadı: ", 0), 0u);
            EXPECT_EQ(k.komut_var, d.metin);
            EXPECT_EQ(k.gecici, d.once);
        } else if (std::string(d.arac) == "daire") {
            // The radius completes the circle, so there is no pending point to look at; the
            // distance of its first point from the centre at the origin is checked instead.
            EXPECT_NEAR(std::hypot(m.ogeler.back().pts[0].x, m.ogeler.back().pts[0].y), 25, 1e-9);
        } else {
            ASSERT_FALSE(k.gecici.empty());
            yakin(k.gecici.back(), *d.nokta, 1e-9);
            EXPECT_TRUE(k.komut_var.empty());
        }
    }
    // Values: fillet with a decimal comma, bridge width, select -> line tool.
    k.arac_sec("filet");
    k.komut_var = "2,5";
    k._koordinat_gir();
    // The comma is stored as a point, so "2,5" becomes "2.5" in the tool's value. The "inf" typed
    // next must leave this value in place.
    EXPECT_EQ(k.filet_var, "2.5");
    EXPECT_EQ(son(), "Filet yarıçapı: 2.5 mm");
    k.komut_var = "inf";
    k._koordinat_gir();
    EXPECT_EQ(k.filet_var, "2.5");
    k.arac_sec("kopru");
    k.komut_var = "3";
    k._koordinat_gir();
    EXPECT_EQ(k.kopru_var, "3");
    k.arac_sec("sec");
    k.komut_var = "@20,0";
    k._koordinat_gir();
    // A coordinate typed while selecting switches to the line tool and becomes the first point of
    // a new line.
    EXPECT_EQ(k.arac, "cizgi");
    EXPECT_EQ(k.gecici, (Nokta_listesi{{20, 0}}));
}

// ---------------------------------------------------------- editing clicks

TEST_F(KomutTest, EditingClicksTable) {
    struct Durum {
        const char* ad;
        const char* arac;
        // Takes the fixture as an argument so that a row can set tool values as well as draw.
        std::function<void(KomutTest&)> kur;
        Nokta tik;  // mm
        std::vector<Nokta_listesi> beklenen;  // points of the lines that replace the clicked one (first line)
        const char* log;
    };
    const Durum tablo[] = {
        {"split", "bol", [](KomutTest& t) { t.ciz({cizgi(0, 0, 20, 0)}); }, {5, 0},
         {{{0, 0}, {5, 0}}, {{5, 0}, {20, 0}}}, "komut: Bölünmüş"},
        {"trim between crossings", "klip",
         [](KomutTest& t) { t.ciz({cizgi(0, 0, 30, 0), cizgi(10, -5, 10, 5), cizgi(20, -5, 20, 5)}); }, {15, 0},
         {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}, "komut: Klip"},
        {"trim without crossing", "klip", [](KomutTest& t) { t.ciz({cizgi(0, 0, 30, 0)}); }, {15, 0}, {},
         "komut: Klip (kesişim yok — çizgi silindi)"},
        {"extend", "uzat", [](KomutTest& t) { t.ciz({cizgi(0, 0, 10, 0), cizgi(20, -5, 20, 5)}); }, {8, 0},
         {{{0, 0}, {20, 0}}}, "komut: Genişlet"},
        {"chamfer", "pah",
         [](KomutTest& t) {
             // Works because the loop resets `filet_var` to 5 before it calls the setup. A 2.5 mm
             // chamfer swaps the corner (10,0) for (7.5,0) and (10,2.5).
             t.k.filet_var = "2,5";
             t.ciz({EOge({{0, 0}, {10, 0}, {10, 10}}, false)});
         },
         {10, 0}, {{{0, 0}, {7.5, 0}, {10, 2.5}, {10, 10}}}, "komut: Pah 2.5 mm"},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.ad);
        m.ogeler.clear();
        k.filet_var = "5";
        d.kur(*this);
        // Taken after the setup has run: the first line drawn is the one clicked in every row.
        const long eski = m.ogeler[0].id;
        k.arac_sec(d.arac);
        const Nokta s = ekran(d.tik);
        k._duzenle_tik(s.x, s.y);
        EXPECT_EQ(son(), d.log);
        std::vector<Nokta_listesi> sonuc;
        for (std::size_t i = 0; i < d.beklenen.size(); ++i) {
            ASSERT_LT(i, m.ogeler.size());
            // The pieces are new lines with ids of their own, unlike an offset, which keeps the id
            // of the contour.
            EXPECT_NE(m.ogeler[i].id, eski);
            ASSERT_EQ(m.ogeler[i].pts.size(), d.beklenen[i].size());
            for (std::size_t j = 0; j < d.beklenen[i].size(); ++j) yakin(m.ogeler[i].pts[j], d.beklenen[i][j], 1e-6);
        }
        // An empty expectation means the line is deleted. The loop above checks nothing in that
        // case, so this is the row's real test.
        if (d.beklenen.empty()) { EXPECT_TRUE(m.ogeler.empty()); }
        // One undo must bring back the clicked line under its old id, which shows that removing it
        // and adding the pieces is a single step.
        ASSERT_TRUE(m.geri_al());
        EXPECT_EQ(m.ogeler[0].id, eski);
    }
    // Refusals leave no undo step.
    m.ogeler.clear();
    // Emptied so that the check after the two refused clicks speaks for those clicks only.
    m.geri.clear();
    ciz({kare(0, 0, 20, 20)});
    k.arac_sec("uzat");
    Nokta s = ekran({10, 0});
    k._duzenle_tik(s.x, s.y);
    EXPECT_EQ(son(), "Kapalı çizgi uzatılamaz.");
    s = ekran({50, 50});
    k._duzenle_tik(s.x, s.y);
    EXPECT_EQ(son(), "Bir çizginin üstüne tıklayın.");
    EXPECT_TRUE(m.geri.empty());
    // Fillet 5 on a corner of a 20 x 20 square; 25 does not fit.
    k.arac_sec("filet");
    s = ekran({20, 20});
    k.filet_var = "25";
    // One pixel is 0.1 mm at this scale: the click need not hit the corner exactly.
    k._duzenle_tik(s.x + 1, s.y);
    EXPECT_EQ(son(), "25 mm bu köşeye sığmıyor (kenarlar kısa).");
    k.filet_var = "abc";  // not a number: 5
    k._duzenle_tik(s.x + 1, s.y);
    EXPECT_EQ(son(), "komut: Filet 5 mm");
    // A radius of 5 in a right angle touches each side 5 mm from the corner, so the rounded
    // outline must pass through (20,15).
    bool var = false;
    for (const Nokta& p : m.ogeler[0].pts) var = var || (std::abs(p.x - 20) < 1e-9 && std::abs(p.y - 15) < 1e-9);
    EXPECT_TRUE(var);
    // Two open lines meeting at the click: joined, then rounded.
    m.ogeler.clear();
    ciz({cizgi(0, 0, 10, 0), cizgi(10, 0, 10, 10, "kes")});
    k.filet_var = "3";
    s = ekran({10, 0});
    // The click finds the corner although it belongs to two lines, and afterwards one line is left
    // in the model.
    k._duzenle_tik(s.x, s.y + 2);
    ASSERT_EQ(m.ogeler.size(), 1u);
    EXPECT_EQ(son(), "komut: Filet 3 mm");
}

// Hovering runs the same geometry as a click but must leave the undo stack alone. The line ends at
// x = 10 and the next one crosses at x = 20, hence the +10.00 mm.
TEST_F(KomutTest, PreviewAgreesWithTheClick) {
    ciz({cizgi(0, 0, 10, 0), cizgi(20, -5, 20, 5)});
    k.arac_sec("uzat");
    const Nokta s = ekran({8, 0});
    const auto on = k._onizleme_hesapla(s.x, s.y);
    ASSERT_EQ(on.ogeler.size(), 2u);
    // The line under the cursor comes first as the highlight, then the part that would be added.
    EXPECT_EQ(on.ogeler[0].first, "vurgu");
    EXPECT_EQ(on.ogeler[1].first, "ekle");
    EXPECT_EQ(on.mesaj.value_or(""), "+10.00 mm");
    k.arac_sec("klip");
    // The same spot with the trim tool: the other line stands at x = 20 and does not touch this
    // one, so the preview announces that the whole line would go.
    const auto on2 = k._onizleme_hesapla(s.x, s.y);
    EXPECT_EQ(on2.mesaj.value_or(""), "Kesişim yok — çizginin tamamı silinir");
    const auto bos = k._onizleme_hesapla(0, 0);
    EXPECT_TRUE(bos.ogeler.empty());
    EXPECT_EQ(m.geri.size(), 0u);
}

// -------------------------------------------------------------------- join

TEST_F(KomutTest, JoinKeepsLineTypesApart) {
    // A cut square of four lines and a marking square of four lines sharing
    // corners with it: each becomes its own closed line of its own type.
    ciz({cizgi(0, 0, 10, 0), cizgi(0, 0, 10, 0, "isaret"), cizgi(10, 0, 10, 10), cizgi(10, 0, 10, 10, "isaret"),
         cizgi(10, 10, 0, 10), cizgi(10, 10, 0, 10, "isaret"), cizgi(0, 10, 0, 0), cizgi(0, 10, 0, 0, "isaret")});
    // The marking lines get a colour of their own, so the test can also see that a joined line
    // keeps the colour of its parts.
    m.ogeler[1].renk = 5;
    m.ogeler[3].renk = 5;
    m.ogeler[5].renk = 5;
    m.ogeler[7].renk = 5;
    // With `true` the command takes the whole drawing, although nothing is selected. Further down,
    // the call without it and with an empty selection asks for one.
    k._birlestir(true);
    ASSERT_EQ(m.ogeler.size(), 2u);
    EXPECT_EQ(m.ogeler[0].tur, "kes");
    EXPECT_EQ(m.ogeler[0].renk, VARSAYILAN_RENK);
    EXPECT_EQ(m.ogeler[1].tur, "isaret");
    EXPECT_EQ(m.ogeler[1].renk, 5);
    EXPECT_TRUE(m.ogeler[0].kapali && m.ogeler[1].kapali);
    EXPECT_EQ(son(), "komut: Birleştir — 8 çizgi → 2 (2 kapalı)");
    EXPECT_EQ(m.secili.size(), 2u);
    // Nothing to join.
    m.ogeler.clear();
    // The gap is 0.6 mm, just over the 0.5 mm tolerance.
    ciz({cizgi(0, 0, 10, 0), cizgi(10.6, 0, 20, 0)});
    k._birlestir(true);
    EXPECT_EQ(son(), "Birleşecek uç bulunamadı (tolerans 0.5 mm).");
    m.secili.clear();
    k._birlestir();
    EXPECT_EQ(son(), "Birleştirmek için açık çizgileri seçin.");
}

// ------------------------------------------------------- offset and bridge

TEST_F(KomutTest, OffsetGrowsOutlinesShrinksHolesAndChecksEscape) {
    ciz({kare(0, 0, 100, 50), daire(50, 25, 5)});
    const long dis = m.ogeler[0].id, delik = m.ogeler[1].id;
    k._ofset(1, false);
    EXPECT_EQ(son(), "2 kontur +1 mm ofsetlendi (keskin köşe).");
    // The box is min x, min y, max x, max y. Growing by 1 moves the outline out to -1 and 101,
    // while the hole shrinks from 10 to 8 mm across. The hole's tolerance is wider because its
    // circle is made of straight pieces.
    auto b = m.ogeler[0].kutu();
    EXPECT_NEAR(b[0], -1, 1e-3);
    EXPECT_NEAR(b[2], 101, 1e-3);
    b = m.ogeler[1].kutu();
    EXPECT_NEAR(b[2] - b[0], 8, 0.05);
    // Both contours keep their ids, so anything that refers to them by id still finds them.
    EXPECT_EQ(m.ogeler[0].id, dis);
    EXPECT_EQ(m.ogeler[1].id, delik);
    m.geri_al();
    // Shrinking by 30 loses the outline; by 20 the hole escapes.
    k._ofset(-30, false);
    EXPECT_EQ(uyarilar.back(), "-30 mm ofsette bir kontur kayboluyor (delik çok küçük / parça çok ince). Ofset yapılmadı.");
    // The outline would shrink to 20..80 by 20..30, while the hole would grow to radius 25 and
    // span 0..50 in height, well outside it.
    k._ofset(-20, false);
    EXPECT_EQ(uyarilar.back(),
              "-20 mm ofsette bir delik / iç kontur dış hattı aşıyor (parça bu kadar inceltilemez). Ofset yapılmadı.");
    // The successful offset was undone and both refusals stopped before recording anything.
    EXPECT_EQ(m.geri.size(), 0u);
    // Nothing closed among the selection.
    m.ogeler.clear();
    ciz({cizgi(0, 0, 10, 0)});
    m.secili = {m.ogeler[0].id};
    k._ofset(1, false);
    EXPECT_EQ(uyarilar.back(), "Ofset için kapalı kontur yok.");
}

// The form shows its choices translated, so the answer comes back as "Round" and has to be matched
// to the Turkish choice before it can select rounded corners.
TEST_F(KomutTest, OffsetFormChoiceShownTranslatedIsReadBack) {
    t_kur([](std::string_view m) { return m == "Yuvarlak" ? std::string("Round") : std::string(m); });
    ciz({kare(0, 0, 10, 10)});
    cevaplar.push_back(Json{{"d", 1.0}, {"kose", "Round"}});
    k._ofset_diyalog();
    // The translator is set through a free function, not the fixture, so it is put back here to
    // keep it from reaching the tests that follow.
    t_kur({});
    EXPECT_EQ(son(), "1 kontur +1 mm ofsetlendi (yuvarlak köşe).");
}

TEST_F(KomutTest, InwardOffsetThatSplitsKeepsEveryPiece) {
    // Two 20 x 20 squares joined by a 2 mm neck: shrinking by 2 cuts the neck.
    ciz({EOge({{0, 0}, {20, 0}, {20, 9}, {30, 9}, {30, 0}, {50, 0}, {50, 20}, {30, 20}, {30, 11}, {20, 11}, {20, 20},
               {0, 20}},
              true)});
    const long id = m.ogeler[0].id;
    // Each side moves in by 2, so the 2 mm neck vanishes and each 20 x 20 square becomes 16 x 16,
    // an area of 256.
    k._ofset(-2, false);
    ASSERT_EQ(m.ogeler.size(), 2u);
    // The first piece inherits the id and the other is added as a new line. It is still one
    // command, with one log line and one undo.
    EXPECT_EQ(m.ogeler[0].id, id);
    EXPECT_TRUE(m.ogeler[1].kapali);
    EXPECT_NEAR(std::abs(cizim_geo::alan(m.ogeler[0].pts)), 256, 0.5);
    EXPECT_NEAR(std::abs(cizim_geo::alan(m.ogeler[1].pts)), 256, 0.5);
    EXPECT_EQ(loglar.size(), 1u);
    m.geri_al();
    EXPECT_EQ(m.ogeler.size(), 1u);
    // A hole in each lobe that would reach out of its shrunk piece is refused.
    ciz({kare(3, 3, 17, 17)});
    // The left square would shrink to 4..16 while its hole grows to -1..21, so the whole offset is
    // refused and both contours stay.
    k._ofset(-4, false);
    EXPECT_EQ(m.ogeler.size(), 2u);
    EXPECT_FALSE(uyarilar.empty());
}

TEST_F(KomutTest, BridgeTiesIslandToPlate) {
    // A plate with a square letter hole and its island.
    ciz({kare(0, 0, 100, 100), kare(30, 30, 70, 70), kare(40, 40, 60, 60)});
    m.ogeler[1].renk = 3;
    k.kopru_var = "abc";  // not a number: 2 mm
    // The bridge runs from inside the island, up across its edge at y = 60 and the hole's edge at
    // y = 70, into the plate. Cutting through both turns the two closed contours into one, even
    // though their colours differ.
    k._kopru({50, 58}, {50, 75});
    EXPECT_EQ(son(), "komut: Köprü 2 mm");
    // Plate outline, and the letter hole now open to the island: 2 contours.
    EXPECT_EQ(m.ogeler.size(), 2u);
    // Far outside the plate, so it crosses no contour.
    k._kopru({200, 200}, {210, 200});
    EXPECT_EQ(son(), "Köprü bir kapalı konturu kesmeli.");
    // Start and end are the same point, so the bridge has no length or direction.
    k._kopru({50, 1}, {50, 1});
    EXPECT_EQ(son(), "Köprü oluşturulamadı.");
}

// ------------------------------------------------------------------ arrays

TEST_F(KomutTest, ArraysAndTheirBounds) {
    ciz({cizgi(0, 0, 100, 0), cizgi(0, 50, 100, 50, "isaret")});
    m.secili = {m.ogeler[0].id, m.ogeler[1].id};
    cevaplar.push_back(Json{{"satir", 2}, {"sutun", 3}, {"ax", 5.0}, {"ay", 5.0}});
    k._dizi();
    // Two rows by three columns are six cells, one of them the original: five copies of two lines
    // give 10 new lines beside the 2 drawn.
    ASSERT_EQ(m.ogeler.size(), 12u);
    EXPECT_EQ(son(), "komut: Dizi 2×3 (10 çizgi eklendi)");
    // The gap is added to the size of the selection's box: 100 + 5 = 105 across and 50 + 5 = 55
    // up. Copies go along a row first, keeping the order of the lines, so index 10 is the first
    // line of the last cell, at (210, 55).
    yakin(m.ogeler[2].pts[0], {105, 0});
    yakin(m.ogeler[3].pts[0], {105, 50});
    EXPECT_EQ(m.ogeler[3].tur, "isaret");
    yakin(m.ogeler[10].pts[0], {210, 55});
    m.geri_al();
    // Above 100,000 new lines: refused with a message.
    cevaplar.push_back(Json{{"satir", 1000}, {"sutun", 1000}, {"ax", 5.0}, {"ay", 5.0}});
    k._dizi();
    EXPECT_EQ(m.ogeler.size(), 2u);
    EXPECT_FALSE(uyarilar.empty());
    // Gaps too large for coordinates: refused, no undo step.
    const auto geri = m.geri.size();
    // The third column would lie at about 2e308, beyond the largest double.
    cevaplar.push_back(Json{{"satir", 1}, {"sutun", 3}, {"ax", 1e308}, {"ay", 5.0}});
    k._dizi();
    EXPECT_EQ(m.ogeler.size(), 2u);
    EXPECT_EQ(m.geri.size(), geri);
    // Polar: four about the origin over 90 degrees.
    m.secili = {m.ogeler[0].id};
    cevaplar.push_back(Json{{"n", 4}, {"aci", 90.0}, {"mx", 0.0}, {"my", 0.0}});
    k._kutup();
    // The ends of the angle both count, so four items over 90 degrees stand 30 apart: the original
    // at 0, copies at 30, 60 and 90. The unselected second line stays, which makes five.
    ASSERT_EQ(m.ogeler.size(), 5u);
    yakin(m.ogeler[4].pts[1], {0, 100}, 1e-9);
    yakin(m.ogeler[2].pts[1], {100 * std::cos(M_PI / 6), 100 * std::sin(M_PI / 6)}, 1e-9);
    EXPECT_EQ(son(), "komut: Kutup dizisi 4 adet");
}

// ---------------------------------------------------- transforms and resize

TEST_F(KomutTest, TransformsAndResize) {
    ciz({kare(0, 0, 10, 20)});
    k._dondur(90);
    EXPECT_EQ(son(), "1 grafik 90° döndürüldü.");
    // The turn is about the centre of the box, (5,10): the corner (0,0) lies (-5,-10) from it,
    // becomes (10,-5) after 90 degrees, and lands on (15,5).
    yakin(m.ogeler[0].pts[0], {15, 5}, 1e-12);
    m.geri_al();
    struct R {
        const char* merkez;
        cizim_geo::Kutu kutu;
    };
    m.ogeler.clear();
    ciz({kare(0, 0, 100, 50)});
    // Doubles the size about three fixed points: the lower left stays at (0,0), the centre grows
    // by half on each side, and the upper right stays at (100,50).
    for (const R& r : {R{"sol_alt", {0, 0, 200, 100}}, R{"merkez", {-50, -25, 150, 75}}, R{"sag_ust", {-100, -50, 100, 50}}}) {
        SCOPED_TRACE(r.merkez);
        // The dialog must be offered the present size. It is 100 x 50 in each round because the
        // round before was undone.
        k.k.boyut_sor = [&](double w, double h, const Json&) {
            EXPECT_DOUBLE_EQ(w, 100);
            EXPECT_DOUBLE_EQ(h, 50);
            return std::optional<Json>(Json{{"g", 200.0}, {"y", 100.0}, {"merkez", r.merkez}, {"kilit", true}});
        };
        k._olcek_diyalog();
        const auto b = m.ogeler[0].kutu();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], r.kutu[i], 1e-9);
        EXPECT_EQ(son(), "1 grafik boyutlandırıldı → 200.000 × 100.000 mm.");
        m.geri_al();
    }
    // The same width was entered three times but is remembered once, while the fixed point
    // remembered is the last one used.
    EXPECT_EQ(k.boyut_onceki["gecmis"], Json::array({200.0}));
    EXPECT_EQ(k.boyut_onceki["merkez"], "sag_ust");
    // A vertical line scales uniformly by the height factor.
    m.ogeler.clear();
    // The width is zero, so no factor can come from it. The height gives 80 / 40 = 2, and x stays
    // at 5.
    ciz({cizgi(5, 0, 5, 40)});
    k.k.boyut_sor = [](double, double, const Json&) {
        return std::optional<Json>(Json{{"g", 0.0}, {"y", 80.0}, {"merkez", "sol_alt"}, {"kilit", true}});
    };
    k._olcek_diyalog();
    yakin(m.ogeler[0].pts[1], {5, 80});
    EXPECT_EQ(son(), "1 grafik boyutlandırıldı → 0.000 × 80.000 mm.");
    // A width past the 1e12 mm a typed coordinate may reach is refused
    // with the typed coordinate's message, the drawing as it was.
    m.ogeler.clear();
    ciz({cizgi(0, 0, 1e12, 0)});
    k.k.boyut_sor = [](double, double, const Json&) {
        return std::optional<Json>(Json{{"g", 1e20}, {"y", 0.0}, {"merkez", "sol_alt"}, {"kilit", true}});
    };
    k._olcek_diyalog();
    EXPECT_EQ(m.ogeler[0].pts, (Nokta_listesi{{0, 0}, {1e12, 0}}));
    ASSERT_FALSE(sistem_log.empty());
    EXPECT_EQ(sistem_log.back(), t_doldur("Koordinat geçersiz ya da çok büyük: {0} (en çok ±{1} mm).",
                                          {genel_sayi(1e20), genel_sayi(1e12)}));
    // Mirror keeps the direction of travel; nudge with a decimal comma.
    m.ogeler.clear();
    ciz({EOge({{0, 0}, {10, 0}, {10, 5}}, false)});
    k._aynala(true);
    // Mirrored about x = 5 the points would be (10,0), (0,0), (0,5). The list is then reversed, so
    // the line still turns the same way as before.
    EXPECT_EQ(m.ogeler[0].pts, (Nokta_listesi{{0, 5}, {0, 0}, {10, 0}}));
    m.secili = {m.ogeler[0].id};
    k.adim_var = "2,5";
    k._ok_tasi(1, 0);
    EXPECT_EQ(son(), "1 grafik 2.5 mm taşındı.");
    yakin(m.ogeler[0].pts[1], {2.5, 0});
}

// ------------------------------------- clean-ups, types, selections, paste

// A copy 0.003 mm off is a duplicate wherever it lies, as the drawing check
// finds it (a key rounded to 0.01 mm kept the pair at x = 0.005); one just
// 0.01 mm off is not.
TEST_F(KomutTest, CiftlerKontrolGibiBulunur) {
    // The second line of the first pair runs the other way, so a duplicate is found whatever its
    // direction.
    ciz({cizgi(0.005, 0, 0.005, 10), cizgi(0.008, 10, 0.008, 0), cizgi(20, 0, 20, 10), cizgi(20.01, 0, 20.01, 10)});
    k._ciftleri_sil();
    EXPECT_EQ(son(), "1 çift çizgi silindi.");
    EXPECT_EQ(m.ogeler.size(), 3u);
}

TEST_F(KomutTest, CleanUpsTypesAndSelections) {
    ciz({cizgi(0, 0, 0.09, 0), cizgi(0, 0, 10, 0), cizgi(0, 0, 10, 0, "isaret"), kare(0, 0, 100, 100),
         kare(40, 40, 60, 60)});
    // The limit of 0.1 mm takes the 0.09 mm line and leaves the rest.
    cevaplar.push_back(Json{{"e", 0.1}});
    k._kucukleri_sil();
    EXPECT_EQ(son(), "1 küçük çizgi silindi.");
    k._ciftleri_sil();
    // The cut line and the marking line on the same points count as duplicates: a difference in
    // type does not save them.
    EXPECT_EQ(son(), "1 çift çizgi silindi.");
    EXPECT_EQ(m.ogeler.size(), 3u);
    k._ic_dis_sec(true);
    EXPECT_EQ(m.secili, Kimlikler{m.ogeler[2].id});
    EXPECT_EQ(son(), "İç konturlar: 1 çizgi seçildi.");
    k._tur_ver("tabaka");
    EXPECT_EQ(m.ogeler[2].tur, "tabaka");
    // Giving a colour also sets the type back to cutting. The message counts colours from one, so
    // 3 is shown as 4.
    k._renk_ver(3);
    EXPECT_EQ(m.ogeler[2].tur, "kes");
    EXPECT_EQ(son(), "seçilen grafiğin katmanı değiştirildi (kesim, renk 4).");
    k._benzer_sec();
    // The selected square counts itself; the larger one does not match it.
    EXPECT_EQ(son(), "Benzer şekiller: 1 çizgi seçildi.");
    k._serbest_birak();
    // The inner square is taken apart into its four sides, and all four are left selected.
    EXPECT_EQ(son(), "komut: Serbest bırakma — 4 düz çizgi");
    EXPECT_EQ(m.secili.size(), 4u);
}

TEST_F(KomutTest, CopyCutPasteAndDuplicate) {
    ciz({kare(10, 20, 60, 40, "isaret")});
    m.secili = {m.ogeler[0].id};
    k._panoya(false);
    EXPECT_EQ(son(), "1 çizgi panoya kopyalandı.");
    k.son_imlec = Nokta{500, 300};
    k._panodan();
    ASSERT_EQ(m.ogeler.size(), 2u);
    const auto b = m.ogeler[1].kutu();
    // The lower left corner of the copied box goes to the cursor: a 50 x 20 box at (500,300)
    // reaches up to 320.
    EXPECT_DOUBLE_EQ(b[0], 500);
    EXPECT_DOUBLE_EQ(b[3], 320);
    EXPECT_EQ(m.ogeler[1].tur, "isaret");
    EXPECT_EQ(son(), "1 çizgi yapıştırıldı.");
    k._kopyala();
    // The new copy lies 60 mm to the right of the pasted line, so it is the pasted line that was
    // duplicated and not the first one.
    EXPECT_DOUBLE_EQ(m.ogeler[2].kutu()[0], 560);
}

TEST_F(KomutTest, RoundAllCornersSmoothingAndSmallSelection) {
    // 8 x 8 with R 5: the first and third corners fit, the others are left.
    ciz({kare(0, 0, 8, 8), cizgi(0, 20, 0, 21)});
    m.secili = {m.ogeler[0].id};
    cevaplar.push_back(Json{{"r", 5.0}});
    // Each rounding uses 5 mm of both sides it touches. Two neighbours would need 10 of the 8 mm,
    // so once a corner is rounded the next one no longer fits.
    k._tum_koseler();
    EXPECT_EQ(son(), "1 konturun köşeleri yuvarlatıldı (R 5).");
    std::size_t keskin = 0;
    // Exact comparison is fine here: a corner left alone keeps the coordinates it was drawn with.
    for (const Nokta& p : m.ogeler[0].pts) keskin += (p.x == 8 && p.y == 0) || (p.x == 0 && p.y == 8);
    EXPECT_EQ(keskin, 2u);
    // 200 points on one straight line smooth down to their two ends.
    Nokta_listesi duz;
    for (int i = 0; i < 200; ++i) duz.push_back({i * 0.5, 0});
    m.ogeler.push_back(EOge(duz, false, "isaret"));
    const long id = m.ogeler.back().id;
    m.secili = {id};
    cevaplar.push_back(Json{{"t", 0.05}});
    k._sadelestir();
    EXPECT_EQ(m.ogeler.back().pts.size(), 2u);
    EXPECT_EQ(m.ogeler.back().id, id);
    EXPECT_EQ(son(), "1 çizgi sadeleştirildi.");
    // Lines smaller than 5 mm by their box; the answer is remembered.
    k.k.kucuk_sor = [](double onceki) {
        EXPECT_DOUBLE_EQ(onceki, 5.0);
        return std::optional<double>(5.0);
    };
    k._kucukleri_sec();
    EXPECT_EQ(m.secili, Kimlikler{m.ogeler[1].id});
    EXPECT_EQ(son(), "5 mm'den küçükler: 1 çizgi seçildi.");
    EXPECT_EQ(k.kucuk_esik, 5.0);
}

// ------------------------------------------------------------------ export

TEST_F(KomutTest, DxfExportWritesLayersAndFailsAsHata) {
    ciz({kare(0, 0, 10, 10), cizgi(0, 0, 5, 5, "isaret"), cizgi(1, 1, 2, 2, "tabaka"), cizgi(3, 3, 4, 4, "arka")});
    // The process id keeps test runs at the same time from writing into each other's folder.
    const auto klasor = std::filesystem::temp_directory_path() / ("velmorak_editor_dxf_" + std::to_string(::getpid()));
    // The subfolder does not exist yet, so the export has to create it before it can write the
    // file.
    const std::string yol = (klasor / "alt" / "cizim.dxf").string();
    k.k.kaydet_sor = [&](const std::string&) { return yol; };
    k._ihracat();
    EXPECT_EQ(son(), "DXF kaydedildi: " + yol);
    const dxf::Belge b = dxf::oku(yol);
    // Reading the file back shows that each type reaches its own layer and that the order of the
    // lines is kept.
    ASSERT_EQ(b.model.size(), 4u);
    EXPECT_EQ(b.model[0].katman, "KESIM");
    EXPECT_EQ(b.model[1].katman, "ISARETLEME");
    EXPECT_EQ(b.model[2].katman, "TABAKA");
    EXPECT_EQ(b.model[3].katman, "ARKA_PLAN");
    // A folder that cannot be made: "Hata" with the reason, no log line.
    const auto n = loglar.size();
    // The path uses the file just written as if it were a folder, so creating the folders fails
    // whatever rights the test runs with.
    k.k.kaydet_sor = [&](const std::string&) { return (klasor / "alt" / "cizim.dxf" / "x" / "y.dxf").string(); };
    k._ihracat();
    EXPECT_EQ(loglar.size(), n);
    ASSERT_FALSE(uyarilar.empty());
    EXPECT_EQ(uyarilar.back().rfind("Hata: ", 0), 0u);
    std::filesystem::remove_all(klasor);
}

TEST_F(KomutTest, TextBecomesOutlinesAndIsCapped) {
    // Without a text renderer there are no outlines to check, so the test is skipped instead of
    // failing.
    if (!dxf::metin_cizici_var()) GTEST_SKIP() << "no text renderer";
    k.arac_sec("yazi");
    cevaplar.push_back(Json{{"metin", "AB"}, {"font", ":file=/etc/passwd"}});
    k._yazi_ekle({100, 50});
    ASSERT_FALSE(m.ogeler.empty());
    EXPECT_EQ(m.ogeler[0].tur, "isaret");
    const auto b = tum_kutu(m.ogeler);
    // The text starts at the point given. The 1 mm of slack allows for a letter that does not
    // begin exactly there.
    EXPECT_GE(b[0], 99.0);
    EXPECT_EQ(son(), "yazı 'AB' eklendi.");
    // However many outlines the letters need, adding them is one undo step.
    EXPECT_EQ(m.geri.size(), 1u);
    const auto n = m.ogeler.size();
    // The text and the height are limited separately: 201 letters, then a height of 1e6, are each
    // refused with one warning, and no line is added.
    cevaplar.push_back(Json{{"metin", std::string(201, 'A')}});
    k._yazi_ekle({0, 0});
    cevaplar.push_back(Json{{"metin", "A"}, {"h", 1e6}});
    k._yazi_ekle({0, 0});
    EXPECT_EQ(m.ogeler.size(), n);
    EXPECT_EQ(uyarilar.size(), 2u);
}

}  // namespace
}  // namespace velmorak
