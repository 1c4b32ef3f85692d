// The editor window's tools and commands under Xvfb on small drawings:
// shapes from clicks and typed coordinates with their rubber band, a table
// of editing commands run from the ribbon, the keys and canvas clicks, copy
// and paste between two editor windows, the DXF export read back by ezdxf,
// and the number form and resize dialog answered as a person does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ortak/kutu_kaydi.h"
#include "dialogs/gui_ortak.h"
#include "editor/editor_diyalog.h"
#include "editor/editor_penceresi.h"
#include "editor_fikstur.h"
#include "serit_metinleri.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

namespace velmorak {
namespace {

using namespace std::chrono_literals;
using namespace editor_test;
using dialogs::test::alan_girisi;
using dialogs::test::giris_yaz;
using dialogs::test::metinli;

class KomutPencereTest : public dialogs::test::DiyalogTest {
public:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        p = ac();
    }
    void TearDown() override {
        p.reset();
        DiyalogTest::TearDown();
    }
    std::unique_ptr<EditorPenceresi> ac() {
        Editor_acilisi a;
        a.model.ad = "ornek: çizim/1";
        auto w = std::make_unique<EditorPenceresi>(*y, std::move(a));
        // Shown, its timed fits run and its canvas laid out: a busy machine
        // can take longer over each than a quiet one.
        EXPECT_TRUE(y->bekle(
            [&] {
                return y->var_mi(w->pen) && y->cagir("winfo", "viewable", w->pen).mantik() && !w->acilis_suruyor() &&
                       y->cagir("winfo", "height", w->tuval).tam() > 1;
            },
            velmorak::test::BEKLEME));
        y->guncelle_bosta();
        y->cagir("grab", "release", w->pen);
        // A fixed view: 2 px per mm, so whole millimetres fall on pixels.
        w->oto_sigdir = false;
        w->g.olcek = 2;
        w->g.ox = 100;
        w->g.oy = 600;
        w->k.k.sor = [this](const std::string& b, const Form_alanlari&, const Json& d, const std::string&) {
            basliklar.push_back(b);
            Json c = d;
            for (auto& [k, v] : cevap.items()) c[k] = v;
            return std::optional<Json>(c);
        };
        w->ciz();
        return w;
    }
    void ciz(EditorPenceresi& w, std::initializer_list<EOge> l) {
        w.m.ogeler.clear();
        for (const EOge& o : l) w.m.ogeler.push_back(o.kopya());
        w.m.secili.clear();
        w.ciz();
    }
    Nokta ekran(Nokta mm, EditorPenceresi* w = nullptr) const { return (w ? w : p.get())->g.ekran(mm); }
    void fare(const char* tur, Nokta s, int durum = 0, int dugme = 0, EditorPenceresi* w = nullptr) {
        const std::string t = (w ? w : p.get())->tuval;
        if (dugme)
            y->cagir("event", "generate", t, tur, "-x", std::lround(s.x), "-y", std::lround(s.y), "-state", durum,
                     "-button", dugme);
        else
            y->cagir("event", "generate", t, tur, "-x", std::lround(s.x), "-y", std::lround(s.y), "-state", durum);
    }
    void tikla(Nokta mm, EditorPenceresi* w = nullptr) {
        const Nokta s = ekran(mm, w);
        fare("<Motion>", s, 0, 0, w);
        fare("<ButtonPress-1>", s, 0, 1, w);
        fare("<ButtonRelease-1>", s, 256, 1, w);
    }
    void tus(const std::string& keysym, int durum = 0, EditorPenceresi* w = nullptr) {
        const std::string t = (w ? w : p.get())->tuval;
        ASSERT_TRUE(bekle([&] {
            y->cagir("focus", "-force", t);
            return y->cagir("focus").metin() == t;
        }));
        y->cagir("event", "generate", t, "<KeyPress>", "-keysym", keysym, "-state", durum);
        y->cagir("update", "idletasks");
    }
    // A click on the tool column's button of the tool `ad`.
    void arac_tikla(const char* ad) {
        const std::string b = p->sutun_dugmesi(ad);
        ASSERT_FALSE(b.empty()) << ad;
        y->cagir("event", "generate", b, "<Button-1>");
    }
    void yaz(const std::string& metin) {
        giris_yaz(*y, p->komut_kutusu, metin);
        y->cagir("focus", "-force", p->komut_kutusu);
        y->cagir("event", "generate", p->komut_kutusu, "<KeyPress>", "-keysym", "Return");
    }
    std::string log_metni() { return y->cagir(p->log_cizim, "get", "1.0", "end").metin(); }
    std::string sistem_metni() { return y->cagir(p->log_sistem, "get", "1.0", "end").metin(); }
    bool etiketli(const std::string& tag) { return !y->cagir(p->tuval, "find", "withtag", tag).liste().empty(); }
    // Runs `adim` on the dialog under the editor once it is shown.
    void diyalogda(std::function<void(const std::string&)> adim) {
        zaman_ = y->sonra(30, [this, adim] {
            const std::string d = dialogs::test::son_diyalog(*y, p->pen);
            if (!d.empty() && y->cagir("winfo", "viewable", d).mantik()) {
                adim(d);
                // A step that stopped early must not leave the test waiting.
                if (y->var_mi(d)) {
                    ADD_FAILURE() << "the dialog stayed open: " << y->cagir("wm", "title", d).metin();
                    y->cagir("destroy", d);
                }
                return;
            }
            diyalogda(adim);
        });
    }

    std::unique_ptr<EditorPenceresi> p;
    Json cevap = Json::object();
    std::vector<std::string> basliklar;
    tk::Zamanlayici zaman_;
    tk::Yorumlayici& yorumlayici() { return *y; }
};

void yakin(Nokta a, Nokta b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(KomutPencereTest, ToolsDrawFromClicksAndTypedCoordinates) {
    // Line tool from the tool column; two clicks, the rubber band between.
    arac_tikla("cizgi");
    ASSERT_EQ(p->arac, "cizgi");
    tikla({200, 100});
    fare("<Motion>", ekran({250, 100}));
    EXPECT_TRUE(etiketli("gecici"));
    bool etiket = false;
    for (const auto& i : y->cagir(p->tuval, "find", "withtag", "gecici").metinler())
        if (y->cagir(p->tuval, "type", i).metin() == "text")
            etiket = etiket || y->cagir(p->tuval, "itemcget", i, "-text").metin() == "50.00 mm";
    EXPECT_TRUE(etiket);
    tikla({250, 100});
    ASSERT_EQ(p->m.ogeler.size(), 1u);
    EXPECT_EQ(p->m.ogeler[0].pts, (Nokta_listesi{{200, 100}, {250, 100}}));
    tus("Escape");
    EXPECT_EQ(p->arac, "sec");

    // Rectangle, corners clicked in either order.
    arac_tikla("dikdortgen");
    tikla({40, 60});
    tikla({0, 20});
    EXPECT_EQ(p->m.ogeler.back().pts, (Nokta_listesi{{0, 20}, {40, 20}, {40, 60}, {0, 60}}));

    // Circle from typed entry: centre, then a radius.
    arac_tikla("daire");
    yaz("300,300");
    EXPECT_EQ(p->gecici, (Nokta_listesi{{300, 300}}));
    EXPECT_EQ(y->cagir(p->komut_kutusu, "get").metin(), "");
    yaz("25");
    const auto b = p->m.ogeler.back().kutu();
    EXPECT_NEAR(b[0], 275, 1e-9);
    EXPECT_NEAR(b[2], 325, 1e-9);
    EXPECT_NE(log_metni().find("daire Ø50.00 eklendi."), std::string::npos);
    // A bad text stays in the entry and goes to the system log, and to
    // the tab in front.
    yaz("nan,5");
    EXPECT_EQ(y->cagir(p->komut_kutusu, "get").metin(), "nan,5");
    EXPECT_NE(sistem_metni().find("Anlaşılmadı: nan,5"), std::string::npos);
    EXPECT_NE(log_metni().find("Anlaşılmadı: nan,5"), std::string::npos);
    giris_yaz(*y, p->komut_kutusu, "");

    // Polyline: three clicks, the key c closes it.
    arac_tikla("coklu");
    for (Nokta q : {Nokta{400, 0}, Nokta{450, 0}, Nokta{450, 40}}) tikla(q);
    tus("c");
    EXPECT_TRUE(p->m.ogeler.back().kapali);
    EXPECT_EQ(p->m.ogeler.back().pts.size(), 3u);

    // Measure with typed relative entry: logged and drawn, nothing added.
    const std::size_t n = p->m.ogeler.size();
    p->komut_ara("ölçüm");
    yaz("0,0");
    yaz("@30,40");
    EXPECT_EQ(p->m.ogeler.size(), n);
    EXPECT_NE(log_metni().find("Mesafe 50.000 mm   ΔX 30.000   ΔY 40.000"), std::string::npos);
    EXPECT_TRUE(etiketli("olcum"));

    // Polygon: the side-count form answers 5.
    cevap = {{"n", 5}};
    arac_tikla("cokgen");
    tikla({600, 300});
    tikla({620, 300});
    EXPECT_EQ(p->m.ogeler.back().pts.size(), 5u);
    yakin(p->m.ogeler.back().pts[0], {620, 300}, 1e-9);

    // Undo removes one shape at a time; space repeats the last ribbon
    // command (the tool column's clicks are no ribbon commands).
    const auto geri = p->m.ogeler.size();
    tus("z", 4);
    EXPECT_EQ(p->m.ogeler.size(), geri - 1);
    tus("Escape");
    tus("space");
    EXPECT_NE(log_metni().find("komut tekrarı: Ölçüm"), std::string::npos);
    EXPECT_EQ(p->arac, "olc");
}

// A number typed on the command line is read whole, a blank only between
// thousands; any other text stays in the entry, is named in the system log
// and changes nothing. The nudge step's box is read the same way.
TEST_F(KomutPencereTest, TypedNumbersReadWholeOrRefused) {
    struct Durum {
        const char* arac;
        const char* merkez;  // typed first, for a circle's centre
        const char* metin;
        bool okunur;
    };
    const Durum tablo[] = {
        {"daire", "300,300", "2 5", false},   {"daire", "300,300", "25a", false},
        {"daire", "300,300", "1 000", true},  {"cizgi", nullptr, "1 00,50", false},
        {"cizgi", nullptr, "100,5 0", false}, {"cizgi", nullptr, "@5 0<45", false},
        {"cizgi", nullptr, "1 000,50", true}, {"cizgi", nullptr, " @ 20 , 0 ", true},
        {"filet", nullptr, "1 5", false},     {"filet", nullptr, "2,5a", false},
        {"kopru", nullptr, "2 0", false},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.metin);
        tus("Escape");
        // The bridge has no button of the tool column: its ribbon command.
        if (p->sutun_dugmesi(d.arac).empty())
            p->arac_sec(d.arac);
        else
            arac_tikla(d.arac);
        if (d.merkez) yaz(d.merkez);
        const std::size_t n = p->m.ogeler.size();
        const Nokta_listesi gecici = p->gecici;
        const std::string filet = p->k.filet_var, kopru = p->k.kopru_var;
        yaz(d.metin);
        if (d.okunur) {
            EXPECT_EQ(y->cagir(p->komut_kutusu, "get").metin(), "");
            EXPECT_TRUE(p->m.ogeler.size() > n || p->gecici != gecici);
            continue;
        }
        EXPECT_EQ(y->cagir(p->komut_kutusu, "get").metin(), d.metin);
        EXPECT_NE(sistem_metni().find("Anlaşılmadı: " + std::string(d.metin)), std::string::npos)
            << sistem_metni();
        EXPECT_EQ(p->m.ogeler.size(), n);
        EXPECT_EQ(p->gecici, gecici);
        EXPECT_EQ(p->k.filet_var, filet);
        EXPECT_EQ(p->k.kopru_var, kopru);
        giris_yaz(*y, p->komut_kutusu, "");
    }
    // The nudge step: a text that holds no number moves nothing and says so.
    tus("Escape");
    ciz(*p, {EOge({{0, 0}, {10, 0}}, false)});
    p->m.secili = {p->m.ogeler[0].id};
    for (const std::string adim : {"", "5a", "1 0", "2 cm"}) {
        SCOPED_TRACE(adim);
        giris_yaz(*y, p->adim_kutusu, adim);
        tus("Right");
        EXPECT_EQ(p->m.ogeler[0].pts, (Nokta_listesi{{0, 0}, {10, 0}}));
        EXPECT_NE(sistem_metni().find("Adım (mm) alanında geçersiz sayı:" + (adim.empty() ? "" : " " + adim)),
                  std::string::npos)
            << sistem_metni();
        EXPECT_EQ(y->cagir(p->adim_kutusu, "get").metin(), adim);
    }
    giris_yaz(*y, p->adim_kutusu, "2,5 mm");
    tus("Right");
    EXPECT_EQ(p->m.ogeler[0].pts, (Nokta_listesi{{2.5, 0}, {12.5, 0}}));
}

TEST_F(KomutPencereTest, LogTabsTakeDrawingAndSystemLines) {
    const std::string nb = p->log_defteri;
    ASSERT_EQ(y->cagir(nb, "tabs").metinler(), (std::vector<std::string>{p->log_cizim, p->log_sistem}));
    EXPECT_EQ(y->cagir(nb, "tab", p->log_cizim, "-text").metin(), "Çekim");
    EXPECT_EQ(y->cagir(nb, "tab", p->log_sistem, "-text").metin(), "Sistem");
    const std::string cizim_once = y->cagir(p->log_cizim, "get", "1.0", "end-1c").metin();

    // Failures of the command search and of the typed entry are system
    // lines, shown in the tab in front as well; the tool's prompt and a
    // command's outcome are drawing lines.
    p->komut_ara("böyle bir komut yok");
    arac_tikla("cizgi");
    yaz("abc");
    yaz("0,0");
    yaz("@10,0");
    const std::string cizim = log_metni(), sistem = sistem_metni();
    EXPECT_EQ(sistem, "Komut bulunamadı: böyle bir komut yok\nAnlaşılmadı: abc  (örnek: 100,50   @20,0   @50<45)\n\n");
    EXPECT_NE(cizim.find("ÇİZGİ: başlangıç ve bitiş noktasına tıklayın"), std::string::npos);
    EXPECT_NE(cizim.find("eklendi"), std::string::npos);
    EXPECT_NE(cizim.find("Komut bulunamadı: böyle bir komut yok"), std::string::npos);
    EXPECT_NE(cizim.find("Anlaşılmadı: abc"), std::string::npos);
    EXPECT_EQ(cizim.rfind(cizim_once, 0), 0u);  // lines are only appended
    // The tab on display stays the drawing log; the boxes stay read-only.
    EXPECT_EQ(y->cagir(nb, "select").metin(), p->log_cizim);
    for (const std::string& t : {p->log_cizim, p->log_sistem}) EXPECT_EQ(y->cagir(t, "cget", "-state").metin(), "disabled");
    // With "Sistem" in front a refusal is written there once.
    y->cagir(nb, "select", p->log_sistem);
    const std::string cizim_sonra = log_metni();
    yaz("xyz");
    EXPECT_EQ(log_metni(), cizim_sonra);
    EXPECT_NE(sistem_metni().find("Anlaşılmadı: xyz"), std::string::npos);
}

TEST_F(KomutPencereTest, ActiveToolButtonIsHighlighted) {
    // Every tool of the tool column in its order, and the ribbon buttons
    // that start a tool ("Seç", the edit tools, "Ölçüm").
    const std::vector<std::string> sutun{"sec", "kaydir", "sigdir", "cizgi", "coklu", "daire", "yay", "dikdortgen",
                                         "cokgen", "yazi", "olc", "bol", "klip", "uzat", "filet"};
    const std::vector<std::string> seritte{"sec", "bol", "klip", "uzat", "filet", "kopru", "yazi", "pah", "olc"};
    auto zemin = [&](const std::string& w) { return y->cagir(w, "cget", "-background").metin(); };
    // The one tool whose buttons carry the highlight, or "" when none has it.
    auto vurgulu = [&] {
        std::string bulunan;
        auto bak = [&](const std::string& a, const std::string& d, const char* duz) {
            const bool acik = zemin(d) == "#BFDBFE";
            if (!acik) { EXPECT_EQ(zemin(d), duz) << a; }
            if (acik && bulunan != a) {
                EXPECT_EQ(bulunan, "") << "two highlighted: " << bulunan << ", " << a;
                bulunan = a;
            }
        };
        for (const std::string& a : sutun) {
            const std::string d = p->sutun_dugmesi(a);
            if (d.empty()) {
                ADD_FAILURE() << "no tool column button for " << a;
                continue;
            }
            bak(a, d, "#F3F4F6");
        }
        for (const std::string& a : seritte) {
            const std::string d = p->arac_dugmesi(a);
            if (d.empty()) {
                ADD_FAILURE() << "no ribbon button for " << a;
                continue;
            }
            EXPECT_EQ(zemin(d + ".e") == "#BFDBFE", zemin(d) == "#BFDBFE") << a;
            bak(a, d, dialogs::SERIT_ARKA);
        }
        return bulunan;
    };
    EXPECT_EQ(vurgulu(), "sec");  // the tool the editor opens with

    // Started from the tool column, the ribbon, the search, a key, a menu
    // entry: the highlight follows the tool each time.
    arac_tikla("daire");
    ASSERT_EQ(p->arac, "daire");
    EXPECT_EQ(vurgulu(), "daire");
    y->cagir("event", "generate", p->arac_dugmesi("bol") + ".e", "<Button-1>");
    ASSERT_EQ(p->arac, "bol");
    EXPECT_EQ(vurgulu(), "bol");
    p->komut_ara("kırp");
    ASSERT_EQ(p->arac, "klip");
    EXPECT_EQ(vurgulu(), "klip");
    p->arac_sec("pah");  // "Pah kır…" of the fillet menu
    EXPECT_EQ(vurgulu(), "pah");
    p->arac_sec("kopru");
    EXPECT_EQ(vurgulu(), "kopru");
    // The fit button fits the view and leaves the tool and its highlight.
    p->g.olcek = 123;
    arac_tikla("sigdir");
    EXPECT_NE(p->g.olcek, 123);
    EXPECT_EQ(p->arac, "kopru");
    EXPECT_EQ(vurgulu(), "kopru");

    // The pointer over the active ribbon button shows the hover colour;
    // leaving it gives the highlight back. Other buttons return to plain.
    const std::string d = p->arac_dugmesi("kopru"), diger = p->arac_dugmesi("bol");
    y->cagir("event", "generate", d, "<Enter>");
    EXPECT_EQ(zemin(d), dialogs::SERIT_VURGU);
    y->cagir("event", "generate", d, "<Leave>");
    EXPECT_EQ(vurgulu(), "kopru");
    y->cagir("event", "generate", diger, "<Enter>");
    y->cagir("event", "generate", diger, "<Leave>");
    EXPECT_EQ(vurgulu(), "kopru");

    // Ending a tool (Escape, a right click) hands the highlight to "Seç".
    tus("Escape");
    EXPECT_EQ(vurgulu(), "sec");
    p->komut_ara("uzat");
    EXPECT_EQ(vurgulu(), "uzat");
    const Nokta s = ekran({500, 500});
    fare("<ButtonPress-3>", s, 0, 3);
    fare("<ButtonRelease-3>", s, 1024, 3);
    EXPECT_EQ(p->arac, "sec");
    EXPECT_EQ(vurgulu(), "sec");
}

// Every shortcut of the editor, pressed once with the focus on the canvas
// and once with the focus in the command line: the guarded ones act only
// from the canvas, the others from both; capitals and Alt do nothing.
TEST_F(KomutPencereTest, ShortcutsTableWithTextFieldGuard) {
    int gruplama = 0;
    p->m.kancalar.gruplandirma = [&](const std::string&) -> std::optional<std::string> {
        ++gruplama;
        return std::nullopt;
    };
    bool ozet = false;
    enum Koruma { KORUMALI, HER_ZAMAN, HIC };
    struct Satir {
        const char* tus;
        int durum;
        Koruma koruma;
        std::function<void()> hazirla;
        std::function<bool()> calisti;
    };
    auto sec_hepsi = [this] {
        for (const EOge& o : p->m.ogeler) p->m.secili.insert(o.id);
    };
    auto cizgi_secili = [&] {
        ciz(*p, {cizgi(0, 0, 100, 0)});
        sec_hepsi();
    };
    auto iki_acik = [&] {
        ciz(*p, {cizgi(0, 0, 100, 0), cizgi(100, 0, 100, 50)});
        sec_hepsi();
    };
    auto kare_secili = [&] {
        ciz(*p, {kare(0, 0, 100, 50)});
        sec_hepsi();
    };
    auto sigdi = [this] { return p->g.olcek != 2; };
    auto arac = [this](const char* a) { return [this, a] { return p->arac == a; }; };
    auto tanim_var = [this] { return p->m.tanimlar.size() == 1; };
    auto coklu = [&](Nokta_listesi n) {
        return [this, n] {
            ciz(*p, {});
            p->arac_sec("coklu");
            p->gecici = n;
        };
    };
    auto tasindi = [this](double dx, double dy) {
        return [this, dx, dy] { return p->m.ogeler[0].pts[0] == Nokta{dx, dy}; };
    };
    auto gruplanacak = [&] {
        kare_secili();
        gruplama = 0;
    };
    auto gruplandi = [&] { return gruplama > 0; };
    const std::vector<Satir> tablo = {
        {"Delete", 0, KORUMALI, cizgi_secili, [this] { return p->m.ogeler.empty(); }},
        {"Escape", 0, KORUMALI, [this] { p->arac_sec("daire"); }, arac("sec")},
        {"f", 0, KORUMALI, cizgi_secili, sigdi},
        {"F", 1, KORUMALI, cizgi_secili, sigdi},
        {"f", 8, KORUMALI, cizgi_secili, sigdi},  // Alt+F fits as F does (Tk matches the plain key)
        {"q", 0, KORUMALI,
         [&] {
             kare_secili();
             p->m._tek_parca();
             sec_hepsi();
         },
         [this] { return p->m.tanimlar.empty(); }},
        {"w", 0, KORUMALI, kare_secili, tanim_var},
        {"W", 1, HIC, kare_secili, tanim_var},
        {"e", 0, KORUMALI, gruplanacak, gruplandi},
        {"r", 0, KORUMALI, [] {}, arac("klip")},
        {"R", 1, HIC, [] {}, arac("klip")},
        {"t", 0, KORUMALI, iki_acik, [this] { return p->m.ogeler.size() == 1; }},
        {"l", 0, KORUMALI, [] {}, arac("cizgi")},
        {"Left", 0, KORUMALI, cizgi_secili, tasindi(-10, 0)},
        {"Right", 0, KORUMALI, cizgi_secili, tasindi(10, 0)},
        {"Up", 0, KORUMALI, cizgi_secili, tasindi(0, 10)},
        {"Down", 0, KORUMALI, cizgi_secili, tasindi(0, -10)},
        {"c", 0, KORUMALI, coklu({{0, 0}, {50, 0}, {50, 50}}),
         [this] { return p->m.ogeler.size() == 1 && p->m.ogeler[0].kapali; }},
        {"Return", 0, KORUMALI, coklu({{0, 0}, {50, 0}}),
         [this] { return p->m.ogeler.size() == 1 && !p->m.ogeler[0].kapali; }},
        {"z", 4, HER_ZAMAN,
         [&] {
             ciz(*p, {cizgi(0, 0, 100, 0)});
             p->m._kaydet_geri();
             p->m.ogeler.clear();
         },
         [this] { return p->m.ogeler.size() == 1; }},
        {"y", 4, HER_ZAMAN,
         [&] {
             ciz(*p, {cizgi(0, 0, 100, 0)});
             p->m._kaydet_geri();
             p->m.ogeler.clear();
             p->m.geri_al();
         },
         [this] { return p->m.ogeler.empty(); }},
        {"a", 4, KORUMALI, [&] { ciz(*p, {cizgi(0, 0, 100, 0)}); }, [this] { return p->m.secili.size() == 1; }},
        {"p", 4, HER_ZAMAN, kare_secili, tanim_var},
        {"g", 4, HER_ZAMAN, gruplanacak, gruplandi},
        {"t", 4, HER_ZAMAN, [] {}, arac("klip")},
        {"n", 4, HER_ZAMAN, iki_acik, [this] { return p->m.ogeler.size() == 1; }},
        {"s", 4, HER_ZAMAN,
         [&] {
             ozet = false;
             diyalogda([&](const std::string& d) {
                 ozet = true;
                 y->cagir(metinli(*y, d, "Cancel"), "invoke");
             });
         },
         [&] { return ozet; }},
        {"c", 4, KORUMALI,
         [&] {
             cizgi_secili();
             pano_doldur({cizgi(5, 5, 6, 6)});
         },
         [] { return pano_ogeleri().size() == 1 && pano_ogeleri()[0].pts[1].x == 100; }},
        {"x", 4, KORUMALI, cizgi_secili, [this] { return p->m.ogeler.empty(); }},
        {"v", 4, KORUMALI,
         [&] {
             ciz(*p, {});
             pano_doldur({cizgi(0, 0, 100, 0)});
         },
         [this] { return p->m.ogeler.size() == 1; }},
        {"w", 4, HER_ZAMAN, cizgi_secili, sigdi},
        {"F3", 0, HER_ZAMAN, cizgi_secili, sigdi},
        {"F8", 0, HER_ZAMAN, [this] { p->ok_var.ata(false); }, [this] { return p->ok_var.al(); }},
        // In drawing mode F7 flips only the cut-path switch (nothing to draw).
        {"F7", 0, HER_ZAMAN, [this] { p->yol_var.ata(false); }, [this] { return p->yol_var.al(); }},
        {"space", 0, KORUMALI, [] {}, [this] { return log_metni().find("Tekrarlanacak komut yok.") != std::string::npos; }},
    };
    for (const Satir& r : tablo)
        for (const bool metinde : {false, true}) {
            SCOPED_TRACE(std::string(r.tus) + " state " + std::to_string(r.durum) + (metinde ? " in the entry" : " on the canvas"));
            y->cagir(p->log_cizim, "configure", "-state", "normal");
            y->cagir(p->log_cizim, "delete", "1.0", "end");
            p->arac_sec("sec");
            p->m.tanimlar.clear();
            p->g.olcek = 2;
            giris_yaz(*y, p->komut_kutusu, "");
            r.hazirla();
            const std::string w = metinde ? p->komut_kutusu : p->tuval;
            ASSERT_TRUE(bekle([&] {
                y->cagir("focus", "-force", w);
                return y->cagir("focus").metin() == w;
            }));
            y->cagir("event", "generate", w, "<KeyPress>", "-keysym", r.tus, "-state", r.durum);
            if (std::string(r.tus) == "s") bekle([&] { return ozet; });
            y->cagir("update", "idletasks");
            const bool bekleniyor = r.koruma == HER_ZAMAN || (r.koruma == KORUMALI && !metinde);
            EXPECT_EQ(r.calisti(), bekleniyor);
        }
    // A letter typed into the command line stays there.
    giris_yaz(*y, p->komut_kutusu, "");
    y->cagir("event", "generate", p->komut_kutusu, "<KeyPress>", "-keysym", "q");
    EXPECT_EQ(y->cagir(p->komut_kutusu, "get").metin(), "q");
}

// Escape is the editor's key in full screen too: it ends the tool and the
// window stays in full screen; F11 leaves it. A bare X server keeps no
// window manager that would report the attribute back, so `wm` answers from
// what it was last given here.
TEST_F(KomutPencereTest, EscapeInFullScreenEndsTheToolOnly) {
    y->betik(R"(rename wm _wm_gercek
        set ::tam_ekran 0
        proc wm args {
            if {[lindex $args 0] eq "attributes" && [lindex $args 2] eq "-fullscreen"} {
                if {[llength $args] == 4} { set ::tam_ekran [lindex $args 3]; return }
                return $::tam_ekran
            }
            _wm_gercek {*}$args
        })");
    struct GeriKoy {
        tk::Yorumlayici& y;
        ~GeriKoy() { y.betik("rename wm {}; rename _wm_gercek wm"); }
    } geri_koy{*y};
    p->arac_sec("daire");
    tus("F11");
    EXPECT_EQ(y->betik("set ::tam_ekran").metin(), "1");
    tus("Escape");
    EXPECT_EQ(y->betik("set ::tam_ekran").metin(), "1");
    EXPECT_EQ(p->arac, "sec");
    tus("F11");
    EXPECT_EQ(y->betik("set ::tam_ekran").metin(), "0");
}

// The banner over the canvas and the problem list: a closed line outside any
// part shows the yellow count, a defined part none, an open line the red
// prompt; findings are listed errors first, each choice of one zooms nearer
// and rings it; the mark "⟳" checks the drawing again.
TEST_F(KomutPencereTest, BannerProblemListAndRecheck) {
    auto afis = [&] {
        y->cagir("update", "idletasks");
        return y->cagir("winfo", "manager", p->mesaj).metin() == "place" ? y->cagir(p->mesaj, "cget", "-text").metin()
                                                                           : std::string();
    };
    auto renk = [&] { return y->cagir(p->mesaj, "cget", "-foreground").metin(); };
    ciz(*p, {kare(0, 0, 100, 50)});
    p->m._analiz_yenile();
    EXPECT_EQ(afis(),
              "1 çizgi parça olarak tanımlanmadı — 'yeniden gruplandırma' (E) veya 'Bir parça olarak ayarlanmış' (W) ile "
              "tanımlayın.");
    EXPECT_EQ(renk(), "#FBBF24");
    p->m.secili = {p->m.ogeler[0].id};
    p->m._tek_parca();
    ASSERT_EQ(p->m.tanimlar.size(), 1u);
    EXPECT_EQ(afis(), "");
    p->m.ogeler.push_back(cizgi(200, 0, 300, 0));
    p->m.ogeler.push_back(cizgi(200, 0, 200, 80));
    p->m._analiz_yenile();
    EXPECT_EQ(afis(), "yasadışı şekiller yuva için tanımlanamaz. lütfen sol taraftaki sorun açıklamasına göre değiştirin.");
    EXPECT_EQ(renk(), "#EF4444");

    // Errors first, "Parça yok" not while a part is defined.
    const auto satirlar = y->cagir(p->sorun_agac, "children", "").metinler();
    const auto sirali = sirali_sorunlar(p->m.an->sorunlar, true);
    ASSERT_EQ(satirlar.size(), sirali.size());
    ASSERT_FALSE(sirali.empty());
    EXPECT_EQ(sirali[0]->seviye, "hata");
    for (std::size_t i = 0; i < satirlar.size(); ++i)
        EXPECT_EQ(y->cagir(p->sorun_agac, "item", satirlar[i], "-tags").metin(), sirali[i]->seviye);
    std::size_t konumlu = 0;
    while (konumlu < sirali.size() && !sirali[konumlu]->konum) ++konumlu;
    ASSERT_LT(konumlu, sirali.size());

    // Each choice of the finding zooms nearer and rings its place.
    p->g.olcek = 0.5;
    std::vector<double> olcekler;
    for (int i = 0; i < 3; ++i) {
        y->cagir(p->sorun_agac, "selection", "remove", satirlar[konumlu]);
        y->cagir(p->sorun_agac, "selection", "set", satirlar[konumlu]);
        y->cagir("update");  // the list's selection event is queued
        olcekler.push_back(p->g.olcek);
        EXPECT_TRUE(etiketli("sorun_isareti"));
        const Nokta e = ekran(*sirali[konumlu]->konum);
        EXPECT_NEAR(e.x, y->cagir("winfo", "width", p->tuval).tam() / 2.0, 1.0);
    }
    EXPECT_GT(olcekler[0], 0.5);
    EXPECT_GT(olcekler[1], olcekler[0]);
    EXPECT_GT(olcekler[2], olcekler[1]);
    EXPECT_NE(log_metni().find(sirali[konumlu]->mesaj), std::string::npos);

    const Analiz* once = p->m.an.get();
    y->cagir("event", "generate", p->yenile_isareti, "<Button-1>");
    EXPECT_NE(p->m.an.get(), once);
}

// The tooltips are the only on-screen hint for the keys; the part buttons
// are found by the words they show; in English nothing of the ribbon or
// the top bar stays Turkish; the window carries the program's icon.
// The count banner is wider than the canvas of a 1366 px screen: it wraps
// inside the canvas instead of losing both its ends.
TEST_F(KomutPencereTest, BannerWrapsInsideANarrowCanvas) {
    y->cagir("wm", "attributes", p->pen, "-zoomed", 0);
    y->cagir("wm", "geometry", p->pen, "900x700");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "width", p->tuval).tam() < 800; }, velmorak::test::BEKLEME));
    ciz(*p, {kare(0, 0, 100, 50)});
    p->m._analiz_yenile();
    p->ciz();
    y->cagir("update", "idletasks");
    ASSERT_EQ(y->cagir("winfo", "manager", p->mesaj).metin(), "place");
    EXPECT_LE(y->cagir("winfo", "reqwidth", p->mesaj).tam(), y->cagir("winfo", "width", p->tuval).tam());
}

TEST_F(KomutPencereTest, RibbonTooltipsPartButtonsAndEnglish) {
    const std::pair<const char*, const char*> tablo[] = {
        {"Kırp", "Kırp: tıklanan parçayı kesişimler arasında sil (R)"},
        {"Birleştir", "Seçili açık çizgileri uç uca birleştir (Ctrl+N / T)"},
        {"Yeniden\ngrupla", "Çizimdeki parçaları tanımla (Ctrl+G / E)"},
        {"Tek parça\nyap", "Seçili çizgileri tek parça yap (Ctrl+P / W)"},
        {"Tanımı\nkaldır", "Seçili parçaların tanımını kaldır (Q) — çizgiler kalır"},
        {"Ekranı kapla", "Pencereyi ekranı kaplar / eski boyutuna döndürür (F11: tam ekran)"},
        {"Kutupsal", "Kutupsal dizi"},
    };
    ipuclari_bekle(*p, tablo);
    auto ust_ipucu = [&](const char* ad) {
        const std::string b = p->pen + ".ust." + ad;
        y->cagir("event", "generate", b, "<Enter>");
        std::string m;
        // The tooltip opens after its wait.
        bekle([&] {
            for (const std::string& c : y->cagir("winfo", "children", b).metinler())
                if (y->var_mi(c + ".l")) m = y->cagir(c + ".l", "cget", "-text").metin();
            return !m.empty();
        });
        y->cagir("event", "generate", b, "<Leave>");
        return m;
    };
    EXPECT_EQ(ust_ipucu("tamam"), "Tamam / Kaydet");
    EXPECT_EQ(ust_ipucu("ileri"), "İleri al (Ctrl+Y)");

    ciz(*p, {kare(0, 0, 40, 40), kare(100, 0, 140, 40)});
    p->m.secili = {p->m.ogeler[0].id};
    p->komut_ara("Tek parça");
    ASSERT_EQ(p->m.tanimlar.size(), 1u);
    p->m.secili = {p->m.ogeler[0].id};
    p->komut_ara("tanımı kaldır");
    EXPECT_TRUE(p->m.tanimlar.empty());

    serit_ingilizce(*p, [&] {
        for (const char* ad : {"tamam", "iptal", "geri", "ileri"}) {
            const std::string m = ust_ipucu(ad);
            EXPECT_FALSE(m.empty()) << ad;
            EXPECT_FALSE(dil::turkce_kaldi(m)) << m;
        }
    });

    auto simgeler = [&] {
        int n = 0;
        for (const std::string& ad : y->cagir("image", "names").metinler())
            n += y->cagir("image", "type", ad).metin() == "photo" && y->cagir("image", "width", ad).tam() == 64;
        return n;
    };
    const int once = simgeler();
    auto ikinci = ac();
    EXPECT_EQ(simgeler(), once + 1);
}

// The drawing ribbon as laid out: its groups in order, the display
// switches in the "Görüntü" menu and not in "Seç", the "İyileştir" menu's
// order, no button of the other mode, and the selection's buttons greyed
// until a line is selected (a grey "Dizi" did nothing silently before).
TEST_F(KomutPencereTest, DrawingRibbonGroupsMenusAndConditions) {
    EXPECT_EQ(serit_gruplari(*p),
              (std::vector<std::string>{"Görüntü", "Parçalar", "Düzenle", "Dönüştür", "Araçlar"}));
    EXPECT_FALSE(p->serit->kaydet_grubu.empty());  // "Kaydet", pinned at the right end
    auto dugme = [&](const char* metin) { return serit_dugmesi(*p, metin); };
    EXPECT_EQ(menu_girisleri(*y, dugme("Görüntü")->menu),
              (std::vector<std::string>{"Tam görünüm (F)", "—", "Izgara", "Uç noktaları göster", "Çizgi yön okları",
                                        "Kesim yolunu göster", "Telafiyi (kerf ofsetini) göster"}));
    const auto sec = menu_girisleri(*y, dugme("Seç")->menu);
    EXPECT_EQ(sec.size(), 15u);
    EXPECT_EQ(sec.back(), "Arka planı kilitle (seçilemez)");
    EXPECT_EQ(menu_girisleri(*y, dugme("Çizimi\niyileştir")->menu),
              (std::vector<std::string>{"Çift (üst üste) çizgileri sil", "Çok küçük çizgileri sil", "Uçları birleştir (tümü)",
                                        "Pürüzsüzleştir / sadeleştir (seçili)…"}));
    // "Düzenle": twelve big buttons, one column each.
    const std::string duzenle = p->serit->gruplar[2].dis + ".";
    int buyuk = 0;
    for (const auto& d : p->serit->dugmeler) {
        for (const char* yok : {"Ofset", "Markala", "Yakınlaş", "Uzaklaş", "Sil", "Çizgi", "Daire", "Yol"})
            EXPECT_NE(d->ilk_metin, yok);
        buyuk += d->cerceve.rfind(duzenle, 0) == 0 && d->buyuk;
    }
    EXPECT_EQ(buyuk, 12);

    ciz(*p, {cizgi(0, 0, 10, 0)});
    const std::vector<const char*> secimli{"Dizi", "Kutupsal", "Birleştir", "Çizgilere\nayır", "Tek parça\nyap"};
    p->durum_guncelle();
    for (const char* m : secimli) EXPECT_FALSE(dugme(m)->etkin) << m;
    EXPECT_FALSE(dugme("Şekli\ndeğiştir")->etkin);
    EXPECT_FALSE(dugme("Tanımı\nkaldır")->etkin);
    p->m.secili = {p->m.ogeler[0].id};
    p->durum_guncelle();
    for (const char* m : secimli) EXPECT_TRUE(dugme(m)->etkin) << m;
    EXPECT_FALSE(dugme("Şekli\ndeğiştir")->etkin);  // an open line only

    // The check entries flip the window's switches.
    const std::string g = dugme("Görüntü")->menu;
    EXPECT_FALSE(p->yol_var.al());
    y->cagir(g, "invoke", 5);
    EXPECT_TRUE(p->yol_var.al());
    const bool telafi = p->telafi_var.al();
    y->cagir(g, "invoke", 6);
    EXPECT_NE(p->telafi_var.al(), telafi);
}

// The columns beside the canvas as a person meets them: the tools' tooltips,
// fifteen swatches in the palette's order (the tooltip counts from 1), the
// line types below them; a click with nothing selected changes nothing.
TEST_F(KomutPencereTest, ToolAndColourColumnsTooltipsAndClicks) {
    // The tooltip a widget of the columns shows once the pointer rests on it.
    auto ipucu = [&](const std::string& w) {
        y->cagir("event", "generate", w, "<Enter>");
        std::string m;
        bekle([&] {
            for (const std::string& c : y->cagir("winfo", "children", w).metinler())
                if (y->var_mi(c + ".l")) m = y->cagir(c + ".l", "cget", "-text").metin();
            return !m.empty();
        });
        y->cagir("event", "generate", w, "<Leave>");
        return m;
    };
    const std::pair<const char*, const char*> araclar[] = {
        {"kaydir", "Kaydır (orta tuş da kaydırır)"},
        {"coklu", "Çoklu çizgi (Enter: bitir, C: kapat)"},
        {"olc", "Ölç"},
    };
    for (const auto& [ad, metin] : araclar) EXPECT_EQ(ipucu(p->sutun_dugmesi(ad)), metin) << ad;

    const std::string ust = y->cagir("winfo", "parent", y->cagir("winfo", "parent", p->sutun_dugmesi("sec"))).metin();
    const std::string r = ust + ".renkler.";
    // Both columns show every button whole, also on a 768-pixel screen
    // (the layer buttons stood below the colour column's foot there).
    for (const char* sutun : {".araclar", ".renkler"}) {
        const long long h = y->cagir("winfo", "height", ust + sutun).tam();
        for (const std::string& w : y->cagir("pack", "slaves", ust + sutun).metinler()) {
            EXPECT_TRUE(y->cagir("winfo", "ismapped", w).mantik()) << w;
            EXPECT_LE(y->cagir("winfo", "y", w).tam() + y->cagir("winfo", "height", w).tam(), h) << w;
        }
    }
    EXPECT_EQ(y->cagir(r + "r0", "cget", "-background").metin(), "#FFFFFF");
    EXPECT_EQ(ipucu(r + "r0"), "Seçili çizgileri bu renge (kesim katmanı 1) al");
    EXPECT_EQ(y->cagir(r + "r14", "cget", "-background").metin(), "#A5B4FC");
    EXPECT_EQ(ipucu(r + "r14"), "Seçili çizgileri bu renge (kesim katmanı 15) al");
    EXPECT_EQ(ipucu(r + "arka"), "Arka plan katmanı: çizimde kalır, KESİLMEZ ve parçaya girmez");

    ciz(*p, {cizgi(0, 0, 10, 0), cizgi(0, 10, 10, 10)});
    const int renk = p->m.ogeler[0].renk;
    p->m.geri.clear();
    y->cagir("event", "generate", r + "tabaka", "<Button-1>");
    y->cagir("event", "generate", r + "r3", "<Button-1>");
    EXPECT_TRUE(p->m.geri.empty());
    EXPECT_NE(log_metni().find("Önce çizgi seçin."), std::string::npos);
    p->m.secili = {p->m.ogeler[1].id};
    y->cagir("event", "generate", r + "isaret", "<Button-1>");
    EXPECT_EQ(p->m.ogeler[1].tur, "isaret");
    y->cagir("event", "generate", r + "r14", "<Button-1>");
    EXPECT_EQ(p->m.ogeler[1].tur, "kes");
    EXPECT_EQ(p->m.ogeler[1].renk, 14);
    EXPECT_EQ(p->m.ogeler[0].tur, "kes");
    EXPECT_EQ(p->m.ogeler[0].renk, renk);
}

// In the select tool the line under the pointer lights up and the cursor
// tells what a press does; the edit tools log their prompts.
TEST_F(KomutPencereTest, HoverCursorAndToolPrompts) {
    ciz(*p, {cizgi(0, 0, 100, 0), cizgi(0, 50, 100, 50)});
    auto imlec = [&] { return y->cagir(p->tuval, "cget", "-cursor").metin(); };
    auto vurgu = [&] {
        const auto l = y->cagir(p->tuval, "find", "withtag", "uzerinde").metinler();
        return l.size() == 1 ? y->cagir(p->tuval, "itemcget", l[0], "-fill").metin() : std::to_string(l.size());
    };
    fare("<Motion>", ekran({50, 0}));
    EXPECT_EQ(vurgu(), std::string(VURGU_UZERINDE));
    EXPECT_EQ(imlec(), "hand2");
    fare("<Motion>", ekran({50, 25}));
    EXPECT_EQ(vurgu(), "0");
    EXPECT_EQ(imlec(), "arrow");
    p->m.secili = {p->m.ogeler[0].id};
    p->ciz();
    fare("<Motion>", ekran({50, 0}));
    EXPECT_EQ(vurgu(), "0");
    EXPECT_EQ(imlec(), "fleur");
    fare("<Motion>", ekran({0, 0}));  // a grip
    EXPECT_EQ(imlec(), "fleur");
    p->arac_sec("cizgi");
    EXPECT_EQ(imlec(), "tcross");
    fare("<Motion>", ekran({50, 50}));
    EXPECT_EQ(vurgu(), "0");
    EXPECT_EQ(imlec(), "tcross");
    p->arac_sec("kaydir");
    EXPECT_EQ(imlec(), "fleur");
    p->arac_sec("sec");
    EXPECT_EQ(imlec(), "arrow");

    const std::string f = p->k.filet_var;
    const std::pair<const char*, std::string> istemler[] = {
        {"bol", "BÖL: çizginin bölüneceği noktaya tıklayın"},
        {"klip", "KIRP: silinecek parçanın üstüne tıklayın (kesişimler arası silinir)"},
        {"uzat", "UZAT: uzatılacak ucun yakınına tıklayın"},
        {"filet", "FİLET: yuvarlatılacak köşeye tıklayın (yarıçap " + f + " mm — değeri yazıp Enter)"},
        {"pah", "PAH: köşeye tıklayın (mesafe " + f + " mm — değeri yazıp Enter)"}};
    for (const auto& [arac, istem] : istemler) {
        p->arac_sec(arac);
        EXPECT_NE(log_metni().find(istem), std::string::npos) << arac;
    }
    EXPECT_EQ(y->cagir(p->komut_kutusu, "get").metin(), f);
}

// The canvas: marking and background lines are dashed whatever their
// colour, the grid dotted, the origin carries its sign, the rulers label
// every fifth tick, and an arrow sits at half of each long line.
TEST_F(KomutPencereTest, CanvasDashesOriginRulersArrows) {
    // The origin 60 px above the canvas's foot: on any screen the lines
    // (up to 120 px above it) and the origin sign lie on the canvas.
    const int h = y->cagir("winfo", "height", p->tuval).tam();
    ASSERT_GT(h, 200);
    p->g.oy = h - 60;
    ciz(*p, {cizgi(0, 0, 100, 0), cizgi(0, 20, 100, 20, "isaret"), cizgi(0, 40, 100, 40, "arka"), cizgi(0, 60, 10, 60)});
    p->m.secili = {p->m.ogeler[1].id};
    p->ok_var.ata(true);
    p->ciz();
    // The items of the lines, found by their first point.
    auto oge = [&](Nokta a) {
        const Nokta e = ekran(a);
        for (const auto& i : y->cagir(p->tuval, "find", "all").metinler()) {
            if (y->cagir(p->tuval, "type", i).metin() != "line") continue;
            const auto c = y->cagir(p->tuval, "coords", i).metinler();
            if (c.size() >= 4 && std::abs(std::stod(c[0]) - e.x) < 0.01 && std::abs(std::stod(c[1]) - e.y) < 0.01 &&
                y->cagir(p->tuval, "gettags", i).metin().empty())
                return i;
        }
        return std::string();
    };
    auto tire = [&](Nokta a) { return y->cagir(p->tuval, "itemcget", oge(a), "-dash").metin(); };
    EXPECT_EQ(tire({0, 0}), "");
    EXPECT_EQ(tire({0, 20}), "4 2");  // selected, still dashed
    EXPECT_EQ(y->cagir(p->tuval, "itemcget", oge({0, 20}), "-fill").metin(), std::string(SECIM_BELIRGIN));
    EXPECT_EQ(tire({0, 40}), "4 2");
    EXPECT_EQ(y->cagir(p->tuval, "find", "withtag", "orijin").liste().size(), 5u);
    // Arrows: at half of each line 30 px or longer (2 px per mm here), none
    // on the 20-pixel one.
    const auto oklar = y->cagir(p->tuval, "find", "withtag", "ok").metinler();
    ASSERT_EQ(oklar.size(), 3u);
    const auto c = y->cagir(p->tuval, "coords", oklar[0]).metinler();
    const Nokta yari = ekran({50, 0});
    EXPECT_NEAR(std::stod(c[0]), yari.x, 1e-6);
    EXPECT_NEAR(std::stod(c[2]), yari.x + 3, 1e-6);
    EXPECT_EQ(y->cagir(p->tuval, "itemcget", oklar[0], "-fill").metin(), "#FDE047");
    // Rulers: a label on every fifth tick only.
    int cizgi_sayisi = 0, yazi = 0;
    for (const auto& i : y->cagir(p->cetvel_x, "find", "all").metinler())
        (y->cagir(p->cetvel_x, "type", i).metin() == "text" ? yazi : cizgi_sayisi)++;
    EXPECT_GT(cizgi_sayisi, 5);
    EXPECT_LE(yazi, cizgi_sayisi / 5 + 1);
    EXPECT_GE(yazi, 1);

    // Zoomed far out a 64-point circle is drawn with the points a pixel
    // apart, closed on its first point; a line wholly off the canvas makes no item.
    Nokta_listesi daire;
    for (int i = 0; i < 64; ++i) daire.push_back({500 + 4 * std::cos(i * M_PI / 32), 300 + 4 * std::sin(i * M_PI / 32)});
    ciz(*p, {EOge(daire, true), cizgi(-90000, 0, -80000, 0)});
    p->ok_var.ata(false);
    p->g.olcek = 0.5;
    p->ciz();
    std::vector<std::string> cizgiler;
    for (const auto& i : y->cagir(p->tuval, "find", "all").metinler())
        if (y->cagir(p->tuval, "type", i).metin() == "line" && y->cagir(p->tuval, "gettags", i).metin().empty() &&
            y->cagir(p->tuval, "itemcget", i, "-dash").metin() != "1 3")
            cizgiler.push_back(i);
    ASSERT_EQ(cizgiler.size(), 1u);
    const auto c2 = y->cagir(p->tuval, "coords", cizgiler[0]).metinler();
    EXPECT_LT(c2.size(), 40u);
    EXPECT_GE(c2.size(), 8u);
    EXPECT_EQ(c2[0], c2[c2.size() - 2]);
    EXPECT_EQ(c2[1], c2[c2.size() - 1]);
}

// Zoomed out past the smallest grid step the rulers stay as bare as the
// grid (a tick per step across a huge line held the window for good), and a
// typed point beyond what the drawing reader takes is refused.
TEST_F(KomutPencereTest, HugeViewsAndTypedCoordinatesStayBounded) {
    ciz(*p, {cizgi(0, 0, 100, 0)});
    const double W = y->cagir("winfo", "width", p->tuval).tam();
    for (double olcek : {1e-12, 1e-17}) {
        p->g.olcek = olcek;
        p->g.ox = 100;
        p->ciz();
        ASSERT_LE(static_cast<double>(y->cagir(p->cetvel_x, "find", "all").liste().size()), W / 8 + 4) << olcek;
        ASSERT_LE(static_cast<double>(y->cagir(p->cetvel_y, "find", "all").liste().size()), W / 8 + 4) << olcek;
    }
    p->g.olcek = 2;
    p->ciz();
    EXPECT_GT(y->cagir(p->cetvel_x, "find", "all").liste().size(), 5u);

    struct Satir {
        const char* arac;
        std::vector<std::string> girdiler;
        bool alinir;
    };
    const Satir tablo[] = {
        {"cizgi", {"0,0", "1e20,0"}, false},
        {"cizgi", {"0,0", "@2e12<90"}, false},
        {"cizgi", {"-1e13,5"}, false},
        {"daire", {"0,0", "1.5e12"}, false},
        {"cizgi", {"0,0", "1e12,-1e12"}, true},
    };
    for (const Satir& s : tablo) {
        p->arac_sec("sec");
        ciz(*p, {});
        p->arac_sec(s.arac);
        for (const std::string& g : s.girdiler) yaz(g);
        EXPECT_EQ(p->m.ogeler.size(), s.alinir ? 1u : 0u) << s.girdiler.back();
        if (!s.alinir) {
            EXPECT_EQ(y->cagir(p->komut_kutusu, "get").metin(), s.girdiler.back());
            EXPECT_NE(sistem_metni().find("Koordinat geçersiz ya da çok büyük: " + s.girdiler.back() + " (en çok ±1e+12 mm)."),
                      std::string::npos)
                << s.girdiler.back();
        }
        giris_yaz(*y, p->komut_kutusu, "");
    }
}

TEST_F(KomutPencereTest, EditingCommandsTable) {
    struct Satir {
        const char* ad;
        std::vector<EOge> cizgiler;
        std::function<void(KomutPencereTest&)> calistir;
        std::function<void(const EOge_listesi&)> denetle;
    };
    const std::vector<Satir> tablo = {
        {"split", {cizgi(0, 0, 100, 0)},
         [](KomutPencereTest& t) {
             t.p->serit->komutlar.at("böl")();
             t.tikla({40, 0});
         },
         [](const EOge_listesi& o) {
             ASSERT_EQ(o.size(), 2u);
             EXPECT_EQ(o[0].pts, (Nokta_listesi{{0, 0}, {40, 0}}));
             EXPECT_EQ(o[1].pts, (Nokta_listesi{{40, 0}, {100, 0}}));
         }},
        {"trim", {cizgi(0, 0, 100, 0), cizgi(30, -20, 30, 20), cizgi(60, -20, 60, 20)},
         [](KomutPencereTest& t) {
             t.p->serit->komutlar.at("kırp")();
             t.tikla({45, 0});
         },
         [](const EOge_listesi& o) {
             ASSERT_EQ(o.size(), 4u);
             EXPECT_EQ(o[0].pts, (Nokta_listesi{{0, 0}, {30, 0}}));
             EXPECT_EQ(o[1].pts, (Nokta_listesi{{60, 0}, {100, 0}}));
         }},
        {"extend", {cizgi(0, 0, 40, 0), cizgi(80, -20, 80, 20)},
         [](KomutPencereTest& t) {
             t.p->serit->komutlar.at("uzat")();
             t.tikla({35, 0});
         },
         [](const EOge_listesi& o) { EXPECT_EQ(o[0].pts, (Nokta_listesi{{0, 0}, {80, 0}})); }},
        {"fillet", {kare(0, 0, 40, 40)},
         [](KomutPencereTest& t) {
             t.p->serit->komutlar.at("filet")();
             t.yaz("5");
             t.tikla({40, 40});
         },
         [](const EOge_listesi& o) {
             ASSERT_EQ(o.size(), 1u);
             EXPECT_GT(o[0].pts.size(), 6u);
             bool a = false, b = false;
             for (const Nokta& q : o[0].pts) {
                 a = a || (std::abs(q.x - 40) < 1e-9 && std::abs(q.y - 35) < 1e-9);
                 b = b || (std::abs(q.x - 35) < 1e-9 && std::abs(q.y - 40) < 1e-9);
             }
             EXPECT_TRUE(a && b);
         }},
        {"chamfer", {kare(0, 0, 40, 40)},
         [](KomutPencereTest& t) {
             t.p->serit->komutlar.at("pah kır")();
             t.yaz("2,5");
             t.tikla({40, 40});
         },
         [](const EOge_listesi& o) {
             EXPECT_EQ(o[0].pts, (Nokta_listesi{{0, 0}, {40, 0}, {40, 37.5}, {37.5, 40}, {0, 40}}));
         }},
        {"join keeps cut and marking apart",
         {cizgi(0, 0, 40, 0), cizgi(0, 0, 40, 0, "isaret"), cizgi(40, 0, 40, 40), cizgi(40, 0, 40, 40, "isaret")},
         [](KomutPencereTest& t) {
             t.tus("a", 4);  // Ctrl+A
             t.tus("t");
         },
         [](const EOge_listesi& o) {
             ASSERT_EQ(o.size(), 2u);
             EXPECT_EQ(o[0].tur, "kes");
             EXPECT_EQ(o[1].tur, "isaret");
             for (const EOge& e : o) EXPECT_EQ(e.pts, (Nokta_listesi{{0, 0}, {40, 0}, {40, 40}}));
         }},
        {"offset", {kare(0, 0, 100, 50), daire(50, 25, 5)},
         [](KomutPencereTest& t) {
             t.cevap = {{"d", 1.0}, {"kose", "Keskin"}};
             t.p->k._ofset_diyalog();  // the ribbon has it in part mode only
         },
         [](const EOge_listesi& o) {
             const auto b = o[0].kutu();
             EXPECT_NEAR(b[0], -1, 1e-3);
             EXPECT_NEAR(b[3], 51, 1e-3);
             const auto h = o[1].kutu();
             EXPECT_NEAR(h[2] - h[0], 8, 0.05);
         }},
        {"bridge", {kare(0, 0, 100, 100), kare(30, 30, 70, 70), kare(40, 40, 60, 60)},
         [](KomutPencereTest& t) {
             t.p->komut_ara("köprü");
             t.yaz("2");
             t.tikla({50, 58});
             t.tikla({50, 75});
         },
         [](const EOge_listesi& o) {
             ASSERT_EQ(o.size(), 2u);
             const auto b = o[0].kutu();
             EXPECT_NEAR(b[2] - b[0], 100, 1e-9);
         }},
        {"array", {cizgi(0, 0, 100, 0)},
         [](KomutPencereTest& t) {
             t.p->m.secili = {t.p->m.ogeler[0].id};
             t.cevap = {{"satir", 1}, {"sutun", 3}, {"ax", 5.0}, {"ay", 5.0}};
             t.p->serit->komutlar.at("dizi")();
         },
         [](const EOge_listesi& o) {
             ASSERT_EQ(o.size(), 3u);
             yakin(o[1].pts[0], {105, 0});
             yakin(o[2].pts[1], {310, 0});
         }},
        {"polar array", {cizgi(10, 0, 20, 0)},
         [](KomutPencereTest& t) {
             t.p->m.secili = {t.p->m.ogeler[0].id};
             t.cevap = {{"n", 4}, {"aci", 360.0}, {"mx", 0.0}, {"my", 0.0}};
             t.p->serit->komutlar.at("kutupsal")();
         },
         [](const EOge_listesi& o) {
             ASSERT_EQ(o.size(), 4u);
             yakin(o[2].pts[1], {-20, 0}, 1e-9);
         }},
        {"resize", {kare(0, 0, 100, 50)},
         [](KomutPencereTest& t) {
             t.p->k.k.boyut_sor = [](double, double, const Json&) {
                 return std::optional<Json>(Json{{"g", 200.0}, {"y", 100.0}, {"merkez", "sol_alt"}, {"kilit", true}});
             };
             t.p->komut_ara("ölçek");
         },
         [](const EOge_listesi& o) { EXPECT_EQ(o[0].pts, (Nokta_listesi{{0, 0}, {200, 0}, {200, 100}, {0, 100}})); }},
        {"rotate from the transform menu", {kare(0, 0, 10, 20)},
         [](KomutPencereTest& t) {
             std::string menu;
             for (const auto& d : t.p->serit->dugmeler)
                 if (d->simge_adi == "donustur") menu = d->menu;
             t.yorumlayici().cagir(menu, "invoke", 2);  // 90° sola döndür
         },
         [](const EOge_listesi& o) { yakin(o[0].pts[0], {15, 5}, 1e-12); }},
    };
    for (const Satir& s : tablo) {
        SCOPED_TRACE(s.ad);
        ciz(*p, {});
        for (const EOge& o : s.cizgiler) p->m.ogeler.push_back(o.kopya());
        p->arac_sec("sec");
        p->ciz();
        p->m.geri.clear();
        s.calistir(*this);
        s.denetle(p->m.ogeler);
        EXPECT_EQ(p->m.geri.size(), 1u);  // one undo step
        giris_yaz(*y, p->komut_kutusu, "");
    }
    // The click preview of the trim tool appears after the pointer rests.
    ciz(*p, {cizgi(0, 0, 100, 0), cizgi(30, -20, 30, 20)});
    p->serit->komutlar.at("kırp")();
    fare("<Motion>", ekran({60, 0}));
    ASSERT_TRUE(y->bekle([&] { return etiketli("onizleme"); }, velmorak::test::BEKLEME));
    p->arac_sec("sec");
    EXPECT_FALSE(etiketli("onizleme"));
}

// With English chosen, what the commands write to the log and what the
// canvas shows beside the pointer read English: the "added" lines of the
// drawing tools, the snap label, an offset, a layer change and the layer and
// small-line selections, the caps of polygons and arrays, and the fillet
// preview's message.
TEST_F(KomutPencereTest, LogLinesAndCanvasTextsInEnglish) {
    dil::kur("en");
    struct Turkceye {
        ~Turkceye() { dil::detail::sifirla(); }
    } geri_don;
    p = ac();  // built in English from its first line on
    std::vector<std::string> uyarilar;
    p->m.kancalar.uyari = [&](const std::string& baslik, const std::string& s) {
        velmorak::test::kutuya_gelen({baslik, s});
        uyarilar.push_back(t(s));
    };
    p->k.k.kucuk_sor = [](double) { return std::optional<double>(5.0); };
    std::vector<std::string> tuvalde;
    auto tuval_yazilari = [&] {
        for (const auto& i : y->cagir(p->tuval, "find", "all").metinler())
            if (y->cagir(p->tuval, "type", i).metin() == "text") tuvalde.push_back(y->cagir(p->tuval, "itemcget", i, "-text").metin());
    };

    p->arac_sec("cizgi");
    yaz("0,0");
    yaz("@10,0");
    p->arac_sec("daire");
    yaz("100,100");
    yaz("10");
    cevap = {{"n", 6}};
    p->arac_sec("cokgen");
    tikla({200, 0});
    tikla({210, 0});
    cevap = {{"metin", "AB"}};
    p->arac_sec("yazi");
    tikla({300, 0});
    cevap = {{"n", 20000}};
    p->arac_sec("cokgen");
    tikla({200, 50});
    tikla({210, 50});
    // The snap label beside the pointer at the line's end.
    p->arac_sec("cizgi");
    fare("<Motion>", ekran({10.5, 0.5}));
    tuval_yazilari();
    EXPECT_NE(std::find(tuvalde.begin(), tuvalde.end(), "end"), tuvalde.end());
    tus("Escape");

    ciz(*p, {kare(0, 0, 100, 50), daire(50, 25, 5), cizgi(200, 0, 202, 0), cizgi(200, 10, 201, 10)});
    cevap = {{"d", 1.0}, {"kose", "Keskin"}};
    p->k._ofset_diyalog();
    p->m.secili = {p->m.ogeler[2].id};
    p->k._tur_ver("isaret");
    p->k._katman_sec("isaret");
    p->k._kucukleri_sec();
    p->m.secili = {p->m.ogeler[2].id};
    cevap = {{"satir", 2000}, {"sutun", 2000}, {"ax", 0.0}, {"ay", 0.0}};
    p->serit->komutlar.at("dizi")();
    cevap = {{"n", 2000000}, {"aci", 360.0}, {"mx", 0.0}, {"my", 0.0}};
    p->serit->komutlar.at("kutupsal")();
    EXPECT_EQ(uyarilar.size(), 3u);

    // A fillet too large for the corner: the preview says so.
    ciz(*p, {kare(0, 0, 40, 40)});
    p->serit->komutlar.at("filet")();
    yaz("50");
    fare("<Motion>", ekran({40, 40}));
    ASSERT_TRUE(y->bekle([&] { return etiketli("onizleme"); }, velmorak::test::BEKLEME));
    tuval_yazilari();
    EXPECT_NE(std::find(tuvalde.begin(), tuvalde.end(), "50 mm does not fit this corner"), tuvalde.end());

    const std::string log = log_metni();
    for (const char* beklenen : {"line added.", "circle Ø20.00 added.", "6-sided polygon added.", "text 'AB' added.",
                                 "A polygon can have at most 10000 sides.", "smaller than 5 mm: "})
        EXPECT_NE(log.find(beklenen), std::string::npos) << beklenen << "\n" << log;
    std::vector<std::string> satirlar;
    for (std::size_t b = 0, e; b < log.size(); b = e + 1) {
        e = log.find('\n', b);
        if (e == std::string::npos) e = log.size();
        if (e > b) satirlar.push_back(log.substr(b, e - b));
    }
    for (const auto* liste : {&satirlar, &tuvalde, &uyarilar})
        for (const std::string& m : *liste) EXPECT_FALSE(dil::turkce_gorunur(m)) << m;
}

// What the user typed comes back as typed in the English log, also when it
// is a word of ours.
TEST_F(KomutPencereTest, TypedEntryComesBackAsTypedInEnglish) {
    dil::kur("en");
    struct Turkceye {
        ~Turkceye() { dil::detail::sifirla(); }
    } geri_don;
    p = ac();
    ASSERT_EQ(t("Kaydet"), "Save");
    p->arac_sec("cizgi");
    yaz("Kaydet");
    const std::string sistem = sistem_metni();
    EXPECT_NE(sistem.find("Not understood: Kaydet  (example"), std::string::npos) << sistem;
    EXPECT_EQ(sistem.find("Save"), std::string::npos) << sistem;
}

TEST_F(KomutPencereTest, CopyInOneWindowPasteInAnother) {
    ciz(*p, {kare(10, 20, 60, 40, "isaret")});
    p->m.secili = {p->m.ogeler[0].id};
    tus("c", 4);
    EXPECT_NE(log_metni().find("1 çizgi panoya kopyalandı."), std::string::npos);
    auto ikinci = ac();
    fare("<Motion>", ekran({500, 300}, ikinci.get()), 0, 0, ikinci.get());
    tus("v", 4, ikinci.get());
    ASSERT_EQ(ikinci->m.ogeler.size(), 1u);
    const auto b = ikinci->m.ogeler[0].kutu();
    EXPECT_DOUBLE_EQ(b[0], 500);
    EXPECT_DOUBLE_EQ(b[1], 300);
    EXPECT_EQ(ikinci->m.ogeler[0].tur, "isaret");
    EXPECT_NE(ikinci->m.ogeler[0].id, p->m.ogeler[0].id);
    // Cut empties the first drawing; the clipboard stays for another paste.
    tus("x", 4);
    EXPECT_TRUE(p->m.ogeler.empty());
    tus("v", 4, ikinci.get());
    EXPECT_EQ(ikinci->m.ogeler.size(), 2u);
    ikinci.reset();
}

TEST_F(KomutPencereTest, ExportReadBackByEzdxfAndFailureShowsHata) {
    EXPECT_EQ(dxf_onerilen_ad("ornek: çizim/1"), "ornek_ çizim_1.dxf");
    EXPECT_EQ(dxf_onerilen_ad(std::string(400, 'a')).size(), 124u);
    ciz(*p, {kare(0, 0, 10, 10), cizgi(0, 0, 5, 5, "isaret"), cizgi(1, 1, 2, 2, "tabaka"), cizgi(3, 3, 4, 4, "arka")});
    const auto klasor = std::filesystem::temp_directory_path() / ("velmorak_editor_ezdxf_" + std::to_string(::getpid()));
    const std::string yol = (klasor / "yeni klasor" / "cizim.dxf").string();
    std::string onerilen;
    p->k.k.kaydet_sor = [&](const std::string& ad) {
        onerilen = dxf_onerilen_ad(ad);
        return yol;
    };
    p->komut_ara("dışa");
    EXPECT_EQ(onerilen, "ornek_ çizim_1.dxf");
    ASSERT_TRUE(std::filesystem::exists(yol));
    const std::string betik =
        "import ezdxf, sys\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "print(d.dxfversion, d.header.get('$INSUNITS'))\n"
        "print(' '.join(l.dxf.name for l in d.layers))\n"
        "for e in d.modelspace():\n"
        "    print(e.dxftype(), e.dxf.layer, int(e.closed), len(e), ' '.join('%g,%g' % (p[0], p[1]) for p in e.get_points('xy')))\n";
    const auto betik_yolu = klasor / "oku.py";
    std::ofstream(betik_yolu) << betik;
    const std::string komut = "/usr/bin/python3 '" + betik_yolu.string() + "' '" + yol + "' 2>&1";
    std::string cikti;
    if (FILE* f = ::popen(komut.c_str(), "r")) {
        char b[512];
        while (std::fgets(b, sizeof b, f)) cikti += b;
        ::pclose(f);
    }
    EXPECT_NE(cikti.find("AC1024 4"), std::string::npos) << cikti;
    EXPECT_NE(cikti.find("KESIM ISARETLEME TABAKA ARKA_PLAN"), std::string::npos) << cikti;
    EXPECT_NE(cikti.find("LWPOLYLINE KESIM 1 4 0,0 10,0 10,10 0,10"), std::string::npos) << cikti;
    EXPECT_NE(cikti.find("LWPOLYLINE ISARETLEME 0 2 0,0 5,5"), std::string::npos) << cikti;
    EXPECT_NE(cikti.find("LWPOLYLINE ARKA_PLAN 0 2"), std::string::npos) << cikti;
    EXPECT_NE(log_metni().find("DXF kaydedildi: " + yol), std::string::npos);
    // A folder that cannot be made: the error box "Hata" with the reason.
    p->k.k.kaydet_sor = [&](const std::string&) { return (std::filesystem::path(yol) / "alt" / "x.dxf").string(); };
    mesaji_yanitla(p->pen);
    p->komut_ara("dışa");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_NE(mesajlar[0].find("DXF kaydedilemedi"), std::string::npos);
    std::filesystem::remove_all(klasor);
}

TEST_F(KomutPencereTest, NumberFormAndResizeDialogAsAPersonUsesThem) {
    ciz(*p, {cizgi(0, 0, 100, 0)});
    p->m.secili = {p->m.ogeler[0].id};
    // The real number form: a wrong number keeps it open, then 2 x 2.
    p->k.k.sor = [this](const std::string& b, const Form_alanlari& a, const Json& d, const std::string& ac) {
        return cizim_diyaloglari::sayilar(*y, p->pen, b, a, d, ac);
    };
    diyalogda([this](const std::string& d) {
        EXPECT_EQ(y->cagir("wm", "title", d).metin(), "Dizi");
        const std::string satir = alan_girisi(*y, d, "Satır");
        ASSERT_FALSE(satir.empty());
        EXPECT_EQ(y->cagir(satir, "get").metin(), "2");
        EXPECT_EQ(y->cagir(alan_girisi(*y, d, "Yatay boşluk (mm)"), "get").metin(), "5");
        giris_yaz(*y, satir, "abc");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
        EXPECT_TRUE(y->var_mi(d));
        EXPECT_NE(metinli(*y, d, "Sayıları kontrol edin."), "");
        giris_yaz(*y, satir, "1,5");  // a half goes to the even neighbour: 2
        giris_yaz(*y, alan_girisi(*y, d, "Sütun"), "2");
        // A unit ends the number, a blank only groups thousands.
        for (const char* yanlis : {"1mm0", "1 0", "10 mm 5"}) {
            giris_yaz(*y, alan_girisi(*y, d, "Yatay boşluk (mm)"), yanlis);
            y->cagir(metinli(*y, d, "Tamam"), "invoke");
            ASSERT_TRUE(y->var_mi(d)) << yanlis;
            EXPECT_EQ(y->cagir(alan_girisi(*y, d, "Yatay boşluk (mm)"), "get").metin(), yanlis);
        }
        giris_yaz(*y, alan_girisi(*y, d, "Yatay boşluk (mm)"), "10 mm");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    p->serit->komutlar.at("dizi")();
    ASSERT_EQ(p->m.ogeler.size(), 4u);
    yakin(p->m.ogeler[1].pts[0], {110, 0});
    // The resize dialog: the lock keeps the proportion, OK resizes about the
    // lower-left corner.
    ciz(*p, {kare(0, 0, 100, 50)});
    p->k.k.boyut_sor = [this](double w, double h, const Json& o) {
        return cizim_diyaloglari::boyut_degistir(*y, p->pen, w, h, o);
    };
    diyalogda([this](const std::string& d) {
        const std::string g = d + ".izgara.g", yy = d + ".izgara.y";
        EXPECT_EQ(y->cagir(g, "get").metin(), "100mm");
        giris_yaz(*y, g, "33,3");
        EXPECT_EQ(y->cagir(yy, "get").metin(), "16,65mm");
        giris_yaz(*y, g, "200");
        EXPECT_EQ(y->cagir(yy, "get").metin(), "100mm");
        y->cagir(d + ".merkez.r6", "invoke");  // Sol altta.
        y->cagir(metinli(*y, d, "OK"), "invoke");
    });
    p->komut_ara("ölçek");
    EXPECT_EQ(p->m.ogeler[0].pts, (Nokta_listesi{{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    EXPECT_EQ(p->k.boyut_onceki["merkez"], "sol_alt");
    EXPECT_EQ(p->k.boyut_onceki["gecmis"], Json::array({200.0}));
    // Cancel, by its button and by Escape in a field, changes nothing. The
    // key waits until the field really has the focus: generated keys go to
    // the focus, and right after "focus -force" that may still be the editor.
    diyalogda([this](const std::string& d) { y->cagir(metinli(*y, d, "Cancel"), "invoke"); });
    p->komut_ara("ölçek");
    EXPECT_EQ(p->m.ogeler[0].pts, (Nokta_listesi{{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    diyalogda([this](const std::string& d) {
        const std::string g = d + ".izgara.g";
        ASSERT_TRUE(bekle([&] {
            y->cagir("focus", "-force", g);
            return y->cagir("focus").metin() == g;
        }));
        y->cagir("event", "generate", g, "<KeyPress>", "-keysym", "Escape");
    });
    p->komut_ara("ölçek");
    EXPECT_EQ(p->m.ogeler[0].pts, (Nokta_listesi{{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    EXPECT_EQ(p->arac, "sec");
}

// "Belli ölçüden küçükleri seç…": its prompt takes a point only. A
// decimal comma is refused (the prompt says so and stays open); the starting
// value is written with a point.
TEST_F(KomutPencereTest, SmallLinesPromptRefusesADecimalComma) {
    ciz(*p, {cizgi(0, 0, 2, 0), cizgi(0, 10, 3, 10), kare(20, 0, 30, 10)});
    p->k.k.sor = [this](const std::string& b, const Form_alanlari& a, const Json& d, const std::string& ac) {
        return cizim_diyaloglari::sayilar(*y, p->pen, b, a, d, ac);
    };
    p->k.kucuk_esik = 2.5;
    diyalogda([this](const std::string& d) {
        EXPECT_EQ(y->cagir("wm", "title", d).metin(), "Küçükleri seç");
        const std::string e = alan_girisi(*y, d, "Bu ölçüden (mm) küçük çizgileri seç\n(kutunun büyük kenarı):");
        ASSERT_FALSE(e.empty());
        EXPECT_EQ(y->cagir(e, "get").metin(), "2.5");
        giris_yaz(*y, e, "2,5");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
        EXPECT_TRUE(y->var_mi(d));
        EXPECT_NE(metinli(*y, d, "Ondalık ayırıcı olarak nokta yazın (örnek: 2.5)."), "");
        giris_yaz(*y, e, "2.5");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    p->k._kucukleri_sec();
    EXPECT_EQ(p->k.kucuk_esik, 2.5);
    EXPECT_EQ(p->m.secili, (Kimlikler{p->m.ogeler[0].id}));
}

TEST(EditorDiyalogSayi, ReadAndWriteTable) {
    using cizim_diyaloglari::_sayi;
    using cizim_diyaloglari::_yaz;
    const std::pair<const char*, std::optional<double>> okuma[] = {
        {"12,5 mm", 12.5}, {" 7 ", 7.0}, {"-3", -3.0}, {"1e3", 1000.0}, {"90°", 90.0}, {".5", 0.5}, {"1 000", 1000.0},
        {"1 250,5 mm", 1250.5}, {"", std::nullopt}, {"abc", std::nullopt}, {"1.234,5", std::nullopt},
        {"1mm0", std::nullopt}, {"1°5", std::nullopt}, {"1 5", std::nullopt}, {"12 5 mm", std::nullopt},
        {"5a", std::nullopt}, {"mm", std::nullopt},
        {"12MM", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt}};
    for (const auto& [m, v] : okuma) EXPECT_EQ(_sayi(m), v) << m;
    EXPECT_EQ(_yaz(100), "100");
    EXPECT_EQ(_yaz(12.3456), "12,346");
    EXPECT_EQ(_yaz(0.5), "0,5");
    EXPECT_EQ(_yaz(-2.5), "-2,5");
    EXPECT_EQ(_yaz(2.0004), "2");
    EXPECT_EQ(_yaz(-0.0001), "-0");
}

}  // namespace
}  // namespace velmorak
