// The drawing editor window under Xvfb on a real sample drawing: opening and
// fitting, clicking and Shift-clicking lines, window and crossing boxes, a
// grip dragged with its joined neighbour, undo and redo, Escape, the context
// menu and the opener.
#include "ortak/pencere_kosucusu.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ortak/kutu_kaydi.h"
#include "dialogs/gui_ortak.h"
#include "core/dil.h"
#include "editor/editor_giris.h"
#include "editor/editor_penceresi.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"
#include "ortak/veri.h"
#include "ortak/bekleme.h"

namespace velmorak {
namespace {

// A guard over the drawing editor's windows under ".": one still open after
// `ms` fails the test and is closed, so that the wait on it ends.
tk::Zamanlayici editor_bekcisi(tk::Yorumlayici& y, int ms) {
    const auto editorler = [&y] {
        std::vector<std::string> r;
        for (const auto& c : y.cagir("winfo", "children", ".").metinler())
            if (c.rfind(".editor", 0) == 0) r.push_back(c);
        return r;
    };
    return velmorak::test::pencere_bekcisi(
        y, ms, [editorler] { return !editorler().empty(); },
        [&y, editorler] {
            for (const auto& c : editorler()) y.cagir("destroy", c);
        });
}

using namespace std::chrono_literals;

std::string ornek(const char* ad) { return test::dxf_ornegi(ad).string(); }

// Coordinates and ids of every line, to compare whole states.
using Durum = std::vector<std::pair<long, Nokta_listesi>>;
Durum durum(const EOge_listesi& o) {
    Durum d;
    for (const EOge& e : o) d.push_back({e.id, e.pts});
    return d;
}

class EditorPencereTest : public dialogs::test::DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        // 12 LINE entities round the outline (joined end to end) and 21 circles.
        const Analiz an = analiz_et(cizim_oku(ornek(ornek_adi())));
        Editor_acilisi a;
        a.model.ogeler = analiz_ogeleri(an);
        a.model.ad = "ornek";
        p = std::make_unique<EditorPenceresi>(*y, std::move(a));
        ASSERT_TRUE(y->bekle([&] { return y->var_mi(p->pen) && y->cagir("winfo", "viewable", p->pen).mantik(); }, velmorak::test::BEKLEME));
        // The first definition, the analysis and the timed fits.
        ASSERT_TRUE(y->bekle([&] { return p->m.an != nullptr; }, velmorak::test::BEKLEME));
        y->bekle([] { return false; }, 1000ms);
        // A modal grab would keep generated pointer events from the canvas on
        // a display shared with other tests.
        y->cagir("grab", "release", p->pen);
        y->cagir("update");
    }
    void TearDown() override {
        p.reset();
        DiyalogTest::TearDown();
    }
    virtual const char* ornek_adi() const { return "osc__polygon-many-holes.dxf"; }
    Nokta ekran(Nokta mm) const { return p->g.ekran(mm); }
    void fare(const char* tur, Nokta s, int durum = 0, int dugme = 0) {
        if (dugme)
            y->cagir("event", "generate", p->tuval, tur, "-x", std::lround(s.x), "-y", std::lround(s.y), "-state", durum,
                     "-button", dugme);
        else
            y->cagir("event", "generate", p->tuval, tur, "-x", std::lround(s.x), "-y", std::lround(s.y), "-state", durum);
    }
    void tikla(Nokta s, int durum = 0) {
        fare("<ButtonPress-1>", s, durum, 1);
        fare("<ButtonRelease-1>", s, durum | 256, 1);
    }
    void surukle(Nokta a, Nokta b, int durum = 0) {
        fare("<ButtonPress-1>", a, durum, 1);
        const Nokta orta{(a.x + b.x) / 2, (a.y + b.y) / 2};
        fare("<B1-Motion>", orta, durum | 256);
        fare("<B1-Motion>", b, durum | 256);
        fare("<ButtonRelease-1>", b, durum | 256, 1);
    }
    bool odakla(const std::string& w) {
        return bekle([&] {
            y->cagir("focus", "-force", w);
            return y->cagir("focus").metin() == w;
        });
    }
    void tus(const std::string& keysym, int durum = 0) {
        ASSERT_TRUE(odakla(p->tuval));
        y->cagir("event", "generate", p->tuval, "<KeyPress>", "-keysym", keysym, "-state", durum);
        y->cagir("update", "idletasks");
    }
    // The first open two-point line, and the index of a closed line.
    std::size_t acik(std::size_t kacinci = 0) const {
        for (std::size_t i = 0; i < p->m.ogeler.size(); ++i)
            if (!p->m.ogeler[i].kapali && p->m.ogeler[i].pts.size() == 2 && kacinci-- == 0) return i;
        ADD_FAILURE() << "no open line";
        return 0;
    }
    std::size_t kapali() const {
        for (std::size_t i = 0; i < p->m.ogeler.size(); ++i)
            if (p->m.ogeler[i].kapali) return i;
        ADD_FAILURE() << "no closed line";
        return 0;
    }
    Nokta orta(std::size_t i) const {
        const auto& q = p->m.ogeler[i].pts;
        return ekran({(q[0].x + q[1].x) / 2, (q[0].y + q[1].y) / 2});
    }
    std::string log_metni() { return y->cagir(p->log_cizim, "get", "1.0", "end").metin(); }

    std::unique_ptr<EditorPenceresi> p;
};

TEST_F(EditorPencereTest, OpensFitsClicksAndBoxes) {
    ASSERT_GT(p->m.ogeler.size(), 20u);
    // Fitted: every line lies on the canvas.
    const double W = y->cagir("winfo", "width", p->tuval).tam(), H = y->cagir("winfo", "height", p->tuval).tam();
    const auto k = tum_kutu(p->m.ogeler);
    const Nokta a = ekran({k[0], k[3]}), b = ekran({k[2], k[1]});
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(b.x, W);
    EXPECT_LE(b.y, H);
    EXPECT_FALSE(y->cagir(p->tuval, "find", "all").liste().empty());
    EXPECT_NE(y->cagir(p->durum_sol, "cget", "-text").metin().find("grafik"), std::string::npos);

    // A click on a line selects it alone and shows its two grips.
    const std::size_t i = acik(0), j = acik(3);
    const long id_i = p->m.ogeler[i].id, id_j = p->m.ogeler[j].id;
    tikla(orta(i));
    EXPECT_EQ(p->m.secili, (Kimlikler{id_i}));
    EXPECT_EQ(y->cagir(p->tuval, "find", "withtag", "tutamak").liste().size(), 2u);
    EXPECT_NE(y->cagir(p->durum_sol, "cget", "-text").metin().find("1 grafiği seçin"), std::string::npos);
    // Shift adds, Shift on a selected line takes it out again.
    tikla(orta(j), 1);
    EXPECT_EQ(p->m.secili, (Kimlikler{id_i, id_j}));
    tikla(orta(i), 1);
    EXPECT_EQ(p->m.secili, (Kimlikler{id_j}));
    // Escape empties the selection in the select tool.
    tus("Escape");
    EXPECT_TRUE(p->m.secili.empty());

    // A window box round one circle takes it; a crossing box on the circle's
    // rim takes it too, the same box dragged the other way nothing. The
    // boxes start inside the plate, so the part the editor defines on
    // opening (or not, as the timing of the opening falls) is let go first:
    // a press inside a defined part picks the part instead of a box.
    p->m.tanimlar.clear();
    p->m.secili_tanim.reset();
    p->ciz();
    const std::size_t c = kapali();
    const auto ck = p->m.ogeler[c].kutu();
    // The box starts beyond the pick distance of every line: a press on a
    // line would move it instead (how near the corner comes to the circle
    // in pixels depends on the window's size).
    double pay = 0;
    Nokta bas{}, son{};
    bool bulundu = false;
    for (double kat = 1; kat <= 4 && !bulundu; kat += 0.5) {
        pay = kat * std::max((ck[2] - ck[0]) * 0.05, (ISABET_PX + 3) / p->g.olcek);
        // Left to right from the upper or the lower left corner.
        for (const bool ustten : {true, false}) {
            bas = ekran({ck[0] - pay, ustten ? ck[3] + pay : ck[1] - pay});
            son = ekran({ck[2] + pay, ustten ? ck[1] - pay : ck[3] + pay});
            if (!isabet(p->m.ogeler, p->g, bas.x, bas.y)) {
                bulundu = true;
                break;
            }
        }
    }
    ASSERT_TRUE(bulundu);
    surukle(bas, son);
    EXPECT_TRUE(p->m.secili.count(p->m.ogeler[c].id));
    for (long id : p->m.secili) {
        const EOge* o = nullptr;
        for (const EOge& e : p->m.ogeler)
            if (e.id == id) o = &e;
        ASSERT_TRUE(o);
        const auto ok = o->kutu();
        // The pointer's pixels are whole: the box reaches half a pixel beyond.
        const double q = pay + 0.5 / p->g.olcek;
        EXPECT_TRUE(ok[0] >= ck[0] - q && ok[2] <= ck[2] + q && ok[1] >= ck[1] - q && ok[3] <= ck[3] + q);
    }
    tus("Escape");
    // The circle fills the canvas, so that at any screen size the 20-pixel
    // boxes' corners lie well off its rim.
    p->tam_gorunum(cizim_geo::Kutu{ck[0], ck[1], ck[2], ck[3]});
    const Nokta ust_orta = ekran({(ck[0] + ck[2]) / 2, ck[3]});
    // The box starts clear of the pick tolerance and is narrower than the circle.
    const Nokta r0{ust_orta.x - 10, ust_orta.y - 10}, r1{ust_orta.x + 10, ust_orta.y + 10};
    surukle(r0, r1);  // window box: the circle is not wholly inside
    EXPECT_FALSE(p->m.secili.count(p->m.ogeler[c].id));
    surukle(r1, r0);  // crossing box
    EXPECT_TRUE(p->m.secili.count(p->m.ogeler[c].id));
    EXPECT_TRUE(y->cagir(p->tuval, "find", "withtag", "secim_kutusu").liste().empty());
}

TEST_F(EditorPencereTest, GripDragFollowsNeighbourUndoRedoEscape) {
    // An outline line and the line joined to its last point.
    const std::size_t i = acik(0);
    tikla(orta(i));
    ASSERT_EQ(p->m.secili.size(), 1u);
    const Tutamak t{i, 1};
    const auto bagli = bagli_uclar(p->m.ogeler, t);
    ASSERT_EQ(bagli.size(), 1u);
    const long komsu_id = p->m.ogeler[bagli[0].indeks].id;
    const std::size_t komsu_uc = bagli[0].nokta;
    const Durum once = durum(p->m.ogeler);

    // Escape during a drag cancels it: nothing moves.
    const Nokta g0 = ekran(p->m.ogeler[i].pts[1]);
    fare("<ButtonPress-1>", g0, 0, 1);
    fare("<B1-Motion>", {g0.x + 30, g0.y + 20}, 256);
    EXPECT_FALSE(y->cagir(p->tuval, "find", "withtag", "kose_onizleme").liste().empty());
    tus("Escape");
    fare("<ButtonRelease-1>", {g0.x + 30, g0.y + 20}, 256, 1);
    EXPECT_EQ(durum(p->m.ogeler), once);
    EXPECT_NE(log_metni().find("Sürükleme iptal edildi."), std::string::npos);

    // The drag itself, onto another line's end (a snap on any screen): the
    // grip and the joined end land on the same point, and the status line
    // names the kind of the snap in the language shown.
    std::size_t hedef_i = p->m.ogeler.size();
    for (std::size_t j = 0; j < p->m.ogeler.size() && hedef_i == p->m.ogeler.size(); ++j)
        if (j != i && p->m.ogeler[j].id != komsu_id && !p->m.ogeler[j].pts.empty() &&
            p->m.ogeler[j].pts[0] != p->m.ogeler[i].pts[1] && p->m.ogeler[j].pts[0] != p->m.ogeler[i].pts[0])
            hedef_i = j;
    ASSERT_LT(hedef_i, p->m.ogeler.size());
    const Nokta hedef = ekran(p->m.ogeler[hedef_i].pts[0]);
    tikla(orta(i));
    fare("<ButtonPress-1>", g0, 0, 1);
    fare("<B1-Motion>", {(g0.x + hedef.x) / 2, (g0.y + hedef.y) / 2}, 256);
    fare("<B1-Motion>", hedef, 256);
    const std::string durum_yazisi = y->cagir(p->durum_sag, "cget", "-text").metin();
    bool turu_var = false;
    for (const char* tur : {"uç", "köşe", "orta", "merkez"})
        turu_var = turu_var || durum_yazisi.ends_with("(" + velmorak::t(tur) + ")");
    EXPECT_TRUE(turu_var) << durum_yazisi;
    fare("<ButtonRelease-1>", hedef, 256, 1);
    const EOge* o = nullptr;
    const EOge* k = nullptr;
    for (const EOge& e : p->m.ogeler) {
        if (e.id == once[i].first) o = &e;
        if (e.id == komsu_id) k = &e;
    }
    ASSERT_TRUE(o && k);
    EXPECT_NE(o->pts[1], once[i].second[1]);
    EXPECT_EQ(o->pts[1], k->pts[komsu_uc]);
    EXPECT_EQ(o->pts[0], once[i].second[0]);
    EXPECT_NE(log_metni().find("Köşe taşındı"), std::string::npos);
    const Durum sonra = durum(p->m.ogeler);

    // Undo and redo restore exact coordinates and ids.
    tus("z", 4);
    EXPECT_EQ(durum(p->m.ogeler), once);
    tus("y", 4);
    EXPECT_EQ(durum(p->m.ogeler), sonra);
    tus("z", 4);
    EXPECT_EQ(durum(p->m.ogeler), once);

    // The Control sequences are bound with lower-case letters only: under
    // Caps Lock or with Shift held the capital runs none of them.
    tus("Y", 5);
    EXPECT_EQ(durum(p->m.ogeler), once);
    tus("Y", 6);
    EXPECT_EQ(durum(p->m.ogeler), once);
    tus("y", 4);
    EXPECT_EQ(durum(p->m.ogeler), sonra);
    tus("Z", 6);
    EXPECT_EQ(durum(p->m.ogeler), sonra);

    // Escape ends a tool other than the select tool.
    y->cagir("event", "generate", p->sutun_dugmesi("kaydir"), "<Button-1>");
    EXPECT_EQ(p->arac, "kaydir");
    tus("Escape");
    EXPECT_EQ(p->arac, "sec");
}

// Tk's matching rule on the real window: the most specific sequence that
// matches runs alone, and a single key also matches with Shift, Control or
// Alt held; a capital letter is another key, but for F. Each row starts
// from one selected line, the select tool and a view off the fit.
TEST_F(EditorPencereTest, KeysMatchAsTkMatchesThem) {
    const std::size_t i = acik(0);
    enum Etki { hic, sigdir, klip, cizgi, sil, tasi };
    const struct {
        const char* tus;
        int durum;
        Etki etki;
    } tablo[] = {
        {"f", 0x4, sigdir},  {"f", 0x8, sigdir},     {"F", 0x1, sigdir},  {"F", 0x2, sigdir},
        {"w", 0x4, sigdir},  // Ctrl+W: its own sequence, the full view
        {"r", 0x4, klip},    {"r", 0x8, klip},       {"R", 0x1, hic},     {"R", 0x2, hic},
        {"t", 0x4, klip},    // Ctrl+T: the trim tool, while T joins
        {"l", 0xC, cizgi},   {"Delete", 0x4, sil},   {"Delete", 0x8, sil}, {"Left", 0x8, tasi},
        {"Up", 0x5, tasi},   {"Z", 0x5, hic},
        // Caps Lock on: the Control letters are bound in lower case only
        {"W", 0x6, hic},     {"T", 0x6, hic},        {"X", 0x6, hic},     {"N", 0x6, hic},
    };
    for (const auto& r : tablo) {
        SCOPED_TRACE(std::string(r.tus) + " " + std::to_string(r.durum));
        tus("Escape");
        tikla(orta(i));
        ASSERT_EQ(p->m.secili.size(), 1u);
        const Durum once = durum(p->m.ogeler);
        const std::size_t adet = p->m.ogeler.size();
        p->g.olcek *= 0.5;
        const double olcek = p->g.olcek;
        tus(r.tus, r.durum);
        EXPECT_EQ(p->g.olcek != olcek, r.etki == sigdir);
        EXPECT_EQ(p->arac, r.etki == klip ? "klip" : r.etki == cizgi ? "cizgi" : "sec");
        EXPECT_EQ(p->m.ogeler.size(), r.etki == sil ? adet - 1 : adet);
        EXPECT_EQ(durum(p->m.ogeler) != once, r.etki == sil || r.etki == tasi);
        if (durum(p->m.ogeler) != once) {
            tus("z", 4);
            EXPECT_EQ(durum(p->m.ogeler), once);
        }
    }
    tus("Escape");
}

TEST_F(EditorPencereTest, ContextMenuReplacedAndRibbonCommandsRun) {
    const std::size_t i = acik(0);
    auto menuler = [&] {
        int n = 0;
        for (const auto& w : dialogs::test::torunlar(*y, p->pen))
            if (y->cagir("winfo", "class", w).metin() == "Menu") ++n;
        return n;
    };
    const int ribbon_menuleri = menuler();
    for (int tekrar = 0; tekrar < 3; ++tekrar) {
        fare("<ButtonPress-3>", orta(i), 0, 3);
        fare("<ButtonRelease-3>", orta(i), 1024, 3);
        ASSERT_FALSE(p->baglam_menusu.empty());
        y->cagir(p->baglam_menusu, "unpost");
        if (const std::string g = y->cagir("grab", "current").metin(); !g.empty()) y->cagir("grab", "release", g);
        EXPECT_EQ(menuler(), ribbon_menuleri + 1);
    }
    EXPECT_EQ(p->m.secili, (Kimlikler{p->m.ogeler[i].id}));
    // A ribbon command runs and is remembered as the last one.
    ASSERT_TRUE(p->serit);
    ASSERT_TRUE(p->serit->komutlar.count("kırp"));
    p->serit->komutlar["kırp"]();
    EXPECT_EQ(p->arac, "klip");
    EXPECT_EQ(p->serit->son_komut->first, "Kırp");

    // The "Görüntü" button's menu switches the direction arrows.
    std::string menu;
    for (const auto& d : p->serit->dugmeler)
        if (d->simge_adi == "goruntu") menu = d->menu;
    ASSERT_FALSE(menu.empty());
    EXPECT_TRUE(y->cagir(p->tuval, "find", "withtag", "ok").liste().empty());
    const int yon = 4;  // "Çizgi yön okları", after the fit, the grid and the end points
    EXPECT_EQ(y->cagir(menu, "entrycget", yon, "-label").metin(), "Çizgi yön okları");
    y->cagir(menu, "invoke", yon);
    EXPECT_TRUE(p->ok_var.al());
    EXPECT_FALSE(y->cagir(p->tuval, "find", "withtag", "ok").liste().empty());
    y->cagir(menu, "invoke", yon);
    EXPECT_TRUE(y->cagir(p->tuval, "find", "withtag", "ok").liste().empty());
}

TEST_F(EditorPencereTest, WheelZoomsAboutPointerAndMiddleButtonPans) {
    const Nokta s{300, 200};
    const Nokta once = p->g.dunya(s.x, s.y);
    const double olcek = p->g.olcek;
    fare("<Motion>", s);
    fare("<Button-4>", s, 0, 4);
    ASSERT_TRUE(bekle([&] { return p->g.olcek != olcek; }));
    EXPECT_NEAR(p->g.olcek, olcek * 1.25, olcek * 1e-9);
    EXPECT_NEAR(p->g.dunya(s.x, s.y).x, once.x, 1e-6);
    EXPECT_NEAR(p->g.dunya(s.x, s.y).y, once.y, 1e-6);
    EXPECT_FALSE(p->oto_sigdir);
    // A middle-button drag moves the drawing with the pointer.
    const double ox = p->g.ox, oy = p->g.oy;
    fare("<ButtonPress-2>", s, 0, 2);
    fare("<B2-Motion>", {s.x + 40, s.y - 25}, 512);
    fare("<ButtonRelease-2>", {s.x + 40, s.y - 25}, 512, 2);
    EXPECT_DOUBLE_EQ(p->g.ox, ox + 40);
    EXPECT_DOUBLE_EQ(p->g.oy, oy - 25);
    // The pointer readout in the status bar.
    fare("<Motion>", s);
    EXPECT_EQ(y->cagir(p->durum_sag, "cget", "-text").metin(), konum_metni(p->g.dunya(s.x, s.y)));
}

// A plate the automatic definition takes as one part.
class EditorParcaListesiTest : public EditorPencereTest {
protected:
    const char* ornek_adi() const override { return "skd__issue42.dxf"; }
};

TEST_F(EditorParcaListesiTest, RowsEditPickAndMerge) {
    ASSERT_EQ(p->m.tanimlar.size(), 1u);
    y->cagir("update");
    auto baslik = [&] { return y->cagir(p->parca_baslik, "cget", "-text").metin(); };
    EXPECT_EQ(baslik(), "Parça Listesi  Parçalar(kısmi:1, toplam1)");
    // The row: picture and click target under the row's tag, a name field
    // and a quantity spin box, the size in mm.
    EXPECT_EQ(y->cagir(p->liste, "find", "withtag", "r0").liste().size(), 2u);
    ASSERT_EQ(p->liste_widgetlari().size(), 2u);
    const std::string ad = p->liste_widgetlari()[0], adet = p->liste_widgetlari()[1];
    EXPECT_EQ(y->cagir(ad, "get").metin(), p->m.tanimlar[0].ad);
    EXPECT_EQ(y->cagir(adet, "get").metin(), "1");
    auto yaz = [&](const std::string& w, const std::string& metin) {
        y->cagir(w, "delete", 0, "end");
        y->cagir(w, "insert", 0, metin);
        ASSERT_TRUE(odakla(w));
        y->cagir("event", "generate", w, "<KeyPress>", "-keysym", "Return");
    };
    // Typed quantities as the table of adet_oku reads them; a text that is
    // no number changes nothing and says nothing.
    auto sistem = [&] { return y->cagir(p->log_sistem, "get", "1.0", "end").metin(); };
    const std::string sistem_once = sistem(), cizim_once = log_metni();
    const std::pair<const char*, int> adetler[] = {{"2,5", 2}, {"abc", 2}, {"3.99", 3}, {"", 3}, {"0", 1},
                                                   {"3.99", 3}, {"-7", 1}, {"1e3", 1000}, {"nan", 1000},
                                                   {"1,000", 1000}, {"1.000,5", 1000}};
    for (const auto& [metin, beklenen] : adetler) {
        yaz(adet, metin);
        EXPECT_EQ(p->m.tanimlar[0].adet, beklenen) << metin;
    }
    EXPECT_EQ(sistem(), sistem_once);
    EXPECT_EQ(log_metni(), cizim_once);
    yaz(adet, " 7 ");
    EXPECT_EQ(p->m.tanimlar[0].adet, 7);
    EXPECT_EQ(baslik(), "Parça Listesi  Parçalar(kısmi:1, toplam7)");
    EXPECT_EQ(y->cagir("focus").metin(), p->pen);  // Return hands the focus back
    y->cagir(adet, "invoke", "buttonup");  // the spin box's arrow
    EXPECT_EQ(p->m.tanimlar[0].adet, 8);
    // The arrows step within 1..100000; a typed count goes beyond.
    EXPECT_EQ(y->cagir(adet, "cget", "-from").ondalik(), 1.0);
    EXPECT_EQ(y->cagir(adet, "cget", "-to").ondalik(), 100000.0);
    yaz(adet, "250000");
    EXPECT_EQ(p->m.tanimlar[0].adet, 250000);
    EXPECT_EQ(baslik(), "Parça Listesi  Parçalar(kısmi:1, toplam250000)");
    // Names are trimmed; a blank one is ignored; leaving the field takes it.
    yaz(ad, "  Flanş ../a  ");
    EXPECT_EQ(p->m.tanimlar[0].ad, "Flanş ../a");
    yaz(ad, "   ");
    EXPECT_EQ(p->m.tanimlar[0].ad, "Flanş ../a");
    y->cagir(ad, "delete", 0, "end");
    y->cagir(ad, "insert", 0, "Kapak");
    ASSERT_TRUE(odakla(ad));
    ASSERT_TRUE(odakla(p->tuval));
    bekle([&] { return p->m.tanimlar[0].ad == "Kapak"; });
    EXPECT_EQ(p->m.tanimlar[0].ad, "Kapak");

    // Picking the row selects the part's lines and fits the view on the
    // part with 15 % to spare, also when it was out of sight.
    p->m.secili.clear();
    p->g.ox += 1e5;
    p->ciz();
    y->cagir("event", "generate", p->liste, "<Button-1>", "-x", 10, "-y", 10);
    EXPECT_EQ(p->m.secili_tanim, std::optional<std::size_t>(0));
    EXPECT_EQ(p->m.secili, p->m.tanimlar[0].uyeler);
    const Tanim& td = p->m.tanimlar[0];
    const double pay = 0.15 * std::max(td.parca->genislik, td.parca->yukseklik);
    Gorunum beklenen;
    beklenen.sigdir({td.konum.x - pay, td.konum.y - pay, td.konum.x + td.parca->genislik + pay,
                     td.konum.y + td.parca->yukseklik + pay},
                    y->cagir("winfo", "width", p->tuval).tam(), y->cagir("winfo", "height", p->tuval).tam());
    EXPECT_DOUBLE_EQ(p->g.olcek, beklenen.olcek);
    EXPECT_DOUBLE_EQ(p->g.ox, beklenen.ox);
    bool vurgu = false;
    for (const auto& i : y->cagir(p->liste, "find", "all").metinler())
        if (y->cagir(p->liste, "type", i).metin() == "rectangle")
            vurgu = vurgu || y->cagir(p->liste, "itemcget", i, "-fill").metin() == "#BFDBFE";
    EXPECT_TRUE(vurgu);

    // One part: nothing to merge. Two copies of it merge into one row with
    // the quantities added.
    y->cagir(p->birlestir_dugmesi, "invoke");
    EXPECT_NE(log_metni().find("Birleştirilecek aynı parça yok."), std::string::npos);
    EOge_listesi kopya;
    Kimlikler uyeler;
    for (const EOge& o : p->m.ogeler)
        if (td.uyeler.count(o.id)) {
            EOge k = o.kopya(true);
            for (Nokta& q : k.pts) q.x += 5000;
            uyeler.insert(k.id);
            kopya.push_back(std::move(k));
        }
    for (EOge& o : kopya) p->m.ogeler.push_back(std::move(o));
    p->m._tanim_ekle(td.parca, uyeler, {td.konum.x + 5000, td.konum.y}, "Kopya");
    p->m.tanimlar[0].adet = 7;
    p->m.tanimlar[1].adet = 3;
    p->listeleri_ciz();
    EXPECT_EQ(baslik(), "Parça Listesi  Parçalar(kısmi:2, toplam10)");
    y->cagir(p->birlestir_dugmesi, "invoke");
    ASSERT_EQ(p->m.tanimlar.size(), 1u);
    EXPECT_EQ(p->m.tanimlar[0].adet, 10);
}

// The part list with 180 definitions (one sheet of plates): three-digit
// counts keep the header whole (it wraps inside the pane), and the merge
// button reads "⧉ birleştirmek".
class EditorPlakalarTest : public EditorPencereTest {
protected:
    const char* ornek_adi() const override { return "smc__DUAL_EZRPLATES.DXF"; }
};

TEST_F(EditorPlakalarTest, HeaderStaysReadableWithThreeDigitCounts) {
    const std::size_t n = p->m.tanimlar.size();
    ASSERT_GE(n, 100u);
    y->cagir("update");
    const std::string sayi = std::to_string(n);
    EXPECT_EQ(y->cagir(p->parca_baslik, "cget", "-text").metin(),
              "Parça Listesi  Parçalar(kısmi:" + sayi + ", toplam" + sayi + ")");
    const std::string cubuk = y->cagir("winfo", "parent", p->parca_baslik).metin();
    EXPECT_LE(y->cagir("winfo", "reqwidth", p->parca_baslik).tam(), y->cagir("winfo", "width", cubuk).tam());
    EXPECT_LE(y->cagir("winfo", "x", p->parca_baslik).tam() + y->cagir("winfo", "width", p->parca_baslik).tam(),
              y->cagir("winfo", "width", cubuk).tam());
    EXPECT_EQ(y->cagir(p->birlestir_dugmesi, "cget", "-text").metin(), "⧉ birleştirmek");
}

// The problem list: columns g, s, t under empty headings, one row per
// finding (eye mark, level, kind) coloured by its level tag, errors first;
// no findings, no rows.
TEST_F(EditorPencereTest, ProblemListColumnsRowsAndEmptyList) {
    const double K = tk::ekran_olcegi(*y);
    EXPECT_EQ(y->cagir(p->sorun_agac, "cget", "-columns").metinler(), (std::vector<std::string>{"g", "s", "t"}));
    EXPECT_EQ(y->cagir(p->sorun_agac, "cget", "-show").metin(), "headings");
    const std::pair<const char*, int> sutunlar[] = {{"g", 26}, {"s", 80}, {"t", 150}};
    // The kind's column takes what the pane has beyond the three widths.
    for (const auto& [sutun, genislik] : sutunlar) {
        const long long w = y->cagir(p->sorun_agac, "column", sutun, "-width").tam();
        if (std::string(sutun) == "t")
            EXPECT_GE(w, static_cast<int>(genislik * K));
        else
            EXPECT_EQ(w, static_cast<int>(genislik * K)) << sutun;
        EXPECT_EQ(y->cagir(p->sorun_agac, "heading", sutun, "-text").metin(), "") << sutun;
    }
    ASSERT_TRUE(p->m.an);
    auto an = std::make_shared<Analiz>(*p->m.an);
    an->sorunlar = {{"bilgi", "Yazı", "b"}, {"uyari", "Küçük çizgi", "u"}, {"hata", "Açık kontur", "h"}};
    p->m.an = an;
    p->listeleri_ciz();
    const auto satirlar = y->cagir(p->sorun_agac, "children", "").metinler();
    ASSERT_EQ(satirlar, (std::vector<std::string>{"0", "1", "2"}));
    const std::vector<std::vector<std::string>> beklenen = {
        {"👁", "(Hata)", "Açık kontur"}, {"👁", "(Uyarı)", "Küçük çizgi"}, {"👁", "(Bilgi)", "Yazı"}};
    const char* etiketler[] = {"hata", "uyari", "bilgi"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(y->cagir(p->sorun_agac, "item", satirlar[i], "-values").metinler(), beklenen[i]);
        EXPECT_EQ(y->cagir(p->sorun_agac, "item", satirlar[i], "-tags").metin(), etiketler[i]);
    }
    an->sorunlar.clear();
    p->listeleri_ciz();
    EXPECT_TRUE(y->cagir(p->sorun_agac, "children", "").metinler().empty());
    p->m.an.reset();
    p->listeleri_ciz();
    EXPECT_TRUE(y->cagir(p->sorun_agac, "children", "").metinler().empty());
}

// More findings than the nine rows the list shows: the list keeps its
// height, the header counts them all, and the scroll bar and the wheel over
// the list reach the last one.
TEST_F(EditorPencereTest, ProblemListScrollsAndCountsEveryFinding) {
    ASSERT_TRUE(p->m.an);
    auto an = std::make_shared<Analiz>(*p->m.an);
    an->sorunlar.clear();
    for (int i = 0; i < 30; ++i) an->sorunlar.push_back({"hata", "Delik içinde parça " + std::to_string(i), "m"});
    p->m.an = an;
    p->listeleri_ciz();
    y->cagir("update");
    ASSERT_EQ(y->cagir(p->sorun_agac, "children", "").metinler().size(), 30u);
    EXPECT_EQ(y->cagir(p->sorun_agac, "cget", "-height").tam(), 9);
    EXPECT_EQ(y->cagir(p->sorun_sayisi, "cget", "-text").metin(), "30 bulgu");
    ASSERT_TRUE(y->cagir("winfo", "ismapped", p->sorun_kaydirma).mantik());
    auto gorunen = [&] {
        const std::vector<tk::Nesne> v = y->cagir(p->sorun_kaydirma, "get").liste();
        return std::pair<double, double>(v.at(0).ondalik(), v.at(1).ondalik());
    };
    EXPECT_DOUBLE_EQ(gorunen().first, 0.0);
    EXPECT_LT(gorunen().second, 0.5);  // nine of thirty
    // The wheel over the list: each notch moves it on.
    const int x = static_cast<int>(y->cagir("winfo", "width", p->sorun_agac).tam() / 2);
    const int yy = static_cast<int>(y->cagir("winfo", "height", p->sorun_agac).tam() / 2);
    for (int i = 0; i < 30; ++i)
        y->cagir("event", "generate", p->sorun_agac, "<Button-5>", "-x", x, "-y", yy, "-rootx",
                 y->cagir("winfo", "rootx", p->sorun_agac).tam() + x, "-rooty",
                 y->cagir("winfo", "rooty", p->sorun_agac).tam() + yy);
    y->cagir("update");
    EXPECT_DOUBLE_EQ(gorunen().second, 1.0);
    const std::string son = y->cagir(p->sorun_agac, "children", "").metinler().back();
    EXPECT_NE(y->cagir(p->sorun_agac, "bbox", son).metin(), "");  // the last row shows
    // The bar moves the list's view.
    EXPECT_EQ(y->cagir(p->sorun_kaydirma, "cget", "-command").metin(), p->sorun_agac + " yview");
    // No findings, no count.
    an->sorunlar.clear();
    p->listeleri_ciz();
    EXPECT_EQ(y->cagir(p->sorun_sayisi, "cget", "-text").metin(), "");
}

// The status bar from left to right: status text, "Koordinat / değer:",
// the entry, a separator, the pointer readout, a separator, the nudge
// step's words and box; a grey border round it. The top bar: four glyphs
// that act on a press, the framed search box and the window's title.
TEST_F(EditorPencereTest, StatusBarAndTopBarAsLaidOut) {
    const std::string okuma = y->cagir("winfo", "parent", p->durum_sag).metin();
    const std::string bar = y->cagir("winfo", "parent", okuma).metin();
    EXPECT_EQ(y->cagir(bar, "cget", "-highlightthickness").tam(), 1);
    EXPECT_EQ(y->cagir(bar, "cget", "-highlightbackground").metin(), "#D4D7DC");
    std::vector<std::pair<long long, std::string>> sira;
    for (const std::string& w : y->cagir("pack", "slaves", bar).metinler()) {
        std::string ne = y->cagir("winfo", "class", w).metin();
        if (ne == "Label") ne = y->cagir(w, "cget", "-text").metin();
        if (w == p->durum_sol) ne = "durum_sol";
        if (w == okuma) ne = "durum_sag";
        sira.push_back({y->cagir("winfo", "x", w).tam(), ne});
    }
    std::sort(sira.begin(), sira.end());
    std::vector<std::string> adlar;
    for (const auto& [x, ne] : sira) adlar.push_back(ne);
    EXPECT_EQ(adlar, (std::vector<std::string>{"durum_sol", "Koordinat / değer:", "Entry", "Frame", "durum_sag", "Frame",
                                               "  ince ayarlama", "hareket et dış", "TCombobox"}));
    // The readout keeps the room of 22 characters and grows for more.
    const long long karakter = y->cagir("font", "measure", tk::Ham{"{Segoe UI} 9"}, "0").tam();
    EXPECT_GE(y->cagir("winfo", "width", okuma).tam(), 22 * karakter);
    y->cagir(p->durum_sag, "configure", "-text", std::string(40, '8'));
    y->cagir("update", "idletasks");
    EXPECT_GE(y->cagir("winfo", "width", okuma).tam(), 40 * karakter);
    EXPECT_EQ(y->cagir(p->durum_sol, "cget", "-foreground").metin(), "#374151");

    const std::string ust = y->cagir("winfo", "parent", p->baslik).metin();
    std::vector<std::string> isaretler;
    for (const std::string& w : y->cagir("pack", "slaves", ust).metinler())
        if (y->cagir("winfo", "class", w).metin() == "Label" && w != p->baslik)
            isaretler.push_back(y->cagir(w, "cget", "-text").metin());
    EXPECT_EQ(isaretler, (std::vector<std::string>{"✔", "✖", "↶", "↷"}));
    EXPECT_EQ(y->cagir(p->baslik, "cget", "-text").metin(), y->cagir("wm", "title", p->pen).metin());
    const std::string cerceve = y->cagir("winfo", "parent", p->ara_kutusu).metin();
    EXPECT_EQ(cerceve, ust + ".arama");
    EXPECT_EQ(y->cagir(cerceve, "cget", "-highlightbackground").metin(), "#C8CDD4");
    EXPECT_EQ(y->cagir(p->ara_kutusu, "cget", "-width").tam(), 30);
    // "↶" with nothing to undo says so, at the press.
    p->m.geri.clear();
    y->cagir("event", "generate", ust + ".geri", "<Button-1>", "-x", 3, "-y", 3);
    EXPECT_NE(log_metni().find("Geri alınacak işlem yok."), std::string::npos);
    // Return in the search box runs the search.
    dialogs::test::giris_yaz(*y, p->ara_kutusu, "  XYZ ");
    ASSERT_TRUE(odakla(p->ara_kutusu));
    y->cagir("event", "generate", p->ara_kutusu, "<KeyPress>", "-keysym", "Return");
    EXPECT_NE(y->cagir(p->log_sistem, "get", "1.0", "end").metin().find("Komut bulunamadı: xyz"), std::string::npos);
    // The box is the search's variable and keeps its text after the search.
    EXPECT_EQ(p->komut_ara_tk.al(), "  XYZ ");
    EXPECT_EQ(y->cagir(p->ara_kutusu, "get").metin(), "  XYZ ");
}

// A press on a line is a click until the pointer has travelled 6 pixels
// (across plus down): 5 moves nothing and records no undo step, 6 moves.
TEST_F(EditorPencereTest, MoveStartsAfterSixPixels) {
    const std::size_t i = acik(0);
    const auto& q = p->m.ogeler[i].pts;
    auto boyunca = [&](double t) { return ekran({q[0].x + (q[1].x - q[0].x) * t, q[0].y + (q[1].y - q[0].y) * t}); };
    tikla(boyunca(0.5));
    ASSERT_EQ(p->m.secili.size(), 1u);
    const Durum once = durum(p->m.ogeler);
    const std::size_t geri = p->m.geri.size();
    // Each press away from the one before, so that Tk takes none for a
    // double click.
    auto tasi = [&](Nokta s, double dx, double dy) {
        fare("<ButtonPress-1>", s, 0, 1);
        fare("<B1-Motion>", {s.x + dx, s.y + dy}, 256);
        fare("<ButtonRelease-1>", {s.x + dx, s.y + dy}, 256, 1);
    };
    tasi(boyunca(0.2), 3, -2);
    EXPECT_TRUE(durum(p->m.ogeler) == once);
    EXPECT_EQ(p->m.geri.size(), geri);
    tasi(boyunca(0.8), -4, 2);
    EXPECT_FALSE(durum(p->m.ogeler) == once);
    EXPECT_EQ(p->m.geri.size(), geri + 1);
    EXPECT_NE(log_metni().find("grafik taşındı"), std::string::npos);
}

// The context menu's entries in their order, with nothing selected: only
// the entries that need no selection are enabled.
TEST_F(EditorPencereTest, ContextMenuOrderAndStates) {
    p->m.secili.clear();
    p->m.secili_tanim.reset();
    const Nokta bos{3, 3};  // a corner of the canvas, away from every line
    ASSERT_FALSE(isabet(p->m.ogeler, p->g, bos.x, bos.y));
    fare("<ButtonPress-3>", bos, 0, 3);
    fare("<ButtonRelease-3>", bos, 1024, 3);
    const std::string mn = p->baglam_menusu;
    ASSERT_FALSE(mn.empty());
    y->cagir(mn, "unpost");
    if (const std::string g = y->cagir("grab", "current").metin(); !g.empty()) y->cagir("grab", "release", g);
    struct Oge {
        const char* etiket;
        bool etkin;
    };
    const Oge beklenen[] = {{"çizim için parçaları kırın(Q)", false},
                            {"Bir parça olarak ayarlanmış.(W)", false},
                            {"yeniden gruplandırma(E)", true},
                            {"Klip(R)", true},
                            {"Birleştir (T)", false},
                            {"seçilen grafikleri sil", false},
                            {"yazı tipi düzenleme", true},
                            {"İşaretleme hattını basitleştir", false},
                            {"set bevel", false},
                            {nullptr, false},
                            {"Boyutu değiştir…", true},
                            {"Kopyala (yerinde, sağa kaydır)", false}};
    ASSERT_EQ(y->cagir(mn, "index", "end").tam(), 11);
    for (int i = 0; i < 12; ++i) {
        const Oge& o = beklenen[i];
        if (!o.etiket) {
            EXPECT_EQ(y->cagir(mn, "type", i).metin(), "separator");
            continue;
        }
        EXPECT_EQ(y->cagir(mn, "entrycget", i, "-label").metin(), o.etiket);
        EXPECT_EQ(y->cagir(mn, "entrycget", i, "-state").metin(), o.etkin ? "normal" : "disabled") << o.etiket;
    }
}

// End marks on every drawing, however many lines: each open line shows a
// white square at both ends.
TEST_F(EditorPencereTest, EndMarksOnALargeDrawing) {
    p->m.ogeler.clear();
    p->m.secili.clear();
    for (int i = 0; i < 6000; ++i) {
        const double x = (i % 100) * 10.0, yy = (i / 100) * 10.0;
        p->m.ogeler.emplace_back(Nokta_listesi{{x, yy}, {x + 4, yy + 4}}, false);
    }
    p->oto_sigdir = false;
    p->g.sigdir(tum_kutu(p->m.ogeler), y->cagir("winfo", "width", p->tuval).tam(),
                y->cagir("winfo", "height", p->tuval).tam());
    p->uc_var.ata(true);
    p->ciz();
    std::size_t isaret = 0;
    for (const std::string& i : y->cagir(p->tuval, "find", "all").metinler())
        if (y->cagir(p->tuval, "type", i).metin() == "rectangle" &&
            y->cagir(p->tuval, "itemcget", i, "-fill").metin() == "white")
            ++isaret;
    EXPECT_EQ(isaret, 12000u);
}

// The command search takes the first ribbon button, in the order the
// buttons are made, whose name holds the text: in drawing mode "dış" is
// "Dışa aktar"; on the part page "Dış taraf" comes first, and "ölç" is
// "Ölçek" in both.
TEST(EditorKomutArama, FirstButtonInRibbonOrderPerMode) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    tk::Yorumlayici y;
    struct Durum {
        const char* mod;
        const char* metin;
        const char* komut;
    };
    const Durum tablo[] = {{"cizim", "dış", "Dışa aktar"}, {"cizim", "ölç", "Ölçek"},  {"cizim", "ayır", "Çizgilere ayır"},
                           {"parca", "dış", "Dış taraf"},   {"parca", "ölç", "Ölçek"},  {"parca", "ptal", "İptal"}};
    for (const Durum& d : tablo) {
        SCOPED_TRACE(std::string(d.mod) + " " + d.metin);
        Editor_acilisi a;
        a.model.ogeler = {EOge(Nokta_listesi{{0, 0}, {100, 0}, {100, 60}, {0, 60}}, true)};
        a.model.ad = "kare";
        a.model.mod = d.mod;
        EditorPenceresi p(y, std::move(a));
        y.cagir("grab", "release", p.pen);
        // Nothing opens: the commands that ask get no answer.
        p.k.k.kaydet_sor = [](const std::string&) { return std::string(); };
        p.k.k.boyut_sor = [](double, double, const Json&) { return std::optional<Json>(); };
        p.m.kancalar.uyari = [](const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
        };
        p.komut_ara(d.metin);
        ASSERT_TRUE(p.serit && p.serit->son_komut);
        EXPECT_EQ(p.serit->son_komut->first, d.komut);
    }
}

TEST(EditorAcici, EntryPointOpensAndCancelReturnsNothing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    tk::Yorumlayici y;
    editor_penceresini_kaydet(y);
    const Analiz an = analiz_et(cizim_oku(ornek("osc__polygon-many-holes.dxf")));
    bool goruldu = false;
    tk::Zamanlayici z;
    std::function<void()> yokla = [&] {
        for (const auto& c : y.cagir("winfo", "children", ".").metinler())
            if (c.rfind(".editor", 0) == 0 && y.cagir("winfo", "viewable", c).mantik()) {
                goruldu = true;
                y.cagir("destroy", c);  // closed by the window manager
                return;
            }
        z = y.sonra(20, yokla);
    };
    z = y.sonra(20, yokla);
    tk::Zamanlayici guvenlik = editor_bekcisi(y, 15000);
    const auto sonuc = analizden_duzenle(".", an);
    EXPECT_TRUE(goruldu);
    EXPECT_FALSE(sonuc);
    editor_acici_ata({});
}

// The top bar's ✔ and ✖ pressed by real pointer events on the opened editor,
// in drawing and in part mode: the press closes the window and destroys the
// label under the pointer, and nothing else that hangs on that label (its
// tooltip) runs into an error afterwards; each gives the result of its kind.
TEST(EditorUstCubuk, TamamVeIptalBasisiPencereyiHatasizKapatir) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    tk::Yorumlayici y;
    std::vector<std::string> hatalar;
    tk::hata_isleyici_kur([&](std::exception_ptr h, std::string_view baglam) {
        try {
            std::rethrow_exception(h);
        } catch (const std::exception& e) {
            hatalar.push_back(std::string(e.what()) + " @ " + std::string(baglam));
        }
    });
    editor_penceresini_kaydet(y);
    Json is = IS_VARSAYILAN_AYARLAR();
    is["giris_aktif"] = false;
    struct Durum {
        bool parca_modu;
        const char* dugme;
    };
    for (const Durum d : {Durum{false, "iptal"}, Durum{false, "tamam"}, Durum{true, "iptal"}, Durum{true, "tamam"}}) {
        SCOPED_TRACE(std::string(d.parca_modu ? "parça " : "çizim ") + d.dugme);
        hatalar.clear();
        bool basildi = false, ozet = false;
        tk::Zamanlayici z, oz;
        // The summary question of drawing mode, answered with OK.
        std::function<void(const std::string&)> ozeti_yanitla = [&](const std::string& pen) {
            if (y.var_mi(pen))
                for (const auto& c : y.cagir("winfo", "children", pen).metinler())
                    if (c.find("ozet") != std::string::npos && y.cagir("winfo", "viewable", c).mantik()) {
                        ozet = true;
                        y.cagir(c + ".dugmeler.tamam", "invoke");
                        return;
                    }
            oz = y.sonra(20, [&, pen] { ozeti_yanitla(pen); });
        };
        std::function<void()> bas = [&] {
            for (const auto& c : y.cagir("winfo", "children", ".").metinler()) {
                const std::string l = c + ".ust." + d.dugme;
                if (c.rfind(".editor", 0) != 0 || !y.var_mi(l) || !y.cagir("winfo", "viewable", l).mantik()) continue;
                basildi = true;
                if (!d.parca_modu && std::string(d.dugme) == "tamam") ozeti_yanitla(c);
                y.cagir("event", "generate", l, "<Enter>", "-x", 4, "-y", 4);
                y.cagir("event", "generate", l, "<ButtonPress-1>", "-x", 4, "-y", 4, "-button", 1);
                if (y.var_mi(l))
                    y.cagir("event", "generate", l, "<ButtonRelease-1>", "-x", 4, "-y", 4, "-button", 1, "-state", 256);
                return;
            }
            z = y.sonra(20, bas);
        };
        z = y.sonra(20, bas);
        tk::Zamanlayici guvenlik = editor_bekcisi(y, 20000);
        bool sonuc_var = false;
        if (d.parca_modu) {
            auto parca = geometriden_parca("ornek", "", {{0, 0}, {100, 0}, {100, 60}, {0, 60}},
                                           {cizim_geo::daire({50, 30}, 5)});
            sonuc_var = parca_duzenle(".", parca, is).has_value();
        } else {
            // A new, empty drawing, as "Yeni çizim oluştur" opens it: nothing
            // in it for OK to warn about before the summary.
            sonuc_var = yeni_cizim(".", Json()).has_value();
        }
        y.bekle([] { return false; }, 100ms);
        EXPECT_TRUE(basildi);
        EXPECT_EQ(sonuc_var, std::string(d.dugme) == "tamam");
        EXPECT_EQ(ozet, !d.parca_modu && std::string(d.dugme) == "tamam");
        EXPECT_TRUE(hatalar.empty()) << hatalar.front();
    }
    editor_acici_ata({});
    tk::hata_isleyici_kur({});
}

}  // namespace
}  // namespace velmorak
