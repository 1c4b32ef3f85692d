// The part technique page under Xvfb on a sample part with three holes:
// clicks with the start-point and micro-joint tools land on the right
// contours of the record, a cooling point on a hole is refused without an
// undo step, the cut path and its summary are drawn, Escape stores a clicked
// order, and from the nesting window the saved page replaces the part type
// with one undo step that brings the old part back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

#include "cam/cam.h"
#include "editor/editor_giris.h"
#include "editor/editor_penceresi.h"
#include "editor/parca_teknik_sayfasi.h"
#include "model/varsayilan_ayarlar.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "serit_metinleri.h"
#include "tk/tk_test_ortak.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

namespace velmorak {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<Parca> ornek_parca() {
    auto p = geometriden_parca("ornek", "", {{0, 0}, {100, 0}, {100, 60}, {0, 60}},
                               {cizim_geo::daire({20, 30}, 5), cizim_geo::daire({50, 30}, 5),
                                cizim_geo::daire({80, 30}, 5)});
    return p;
}

Json ayarlar() {
    Json a = IS_VARSAYILAN_AYARLAR();
    a["giris_aktif"] = false;
    return a;
}

// English chosen for one test, Turkish again after it.
struct Ingilizce {
    Ingilizce() { dil::kur("en"); }
    ~Ingilizce() { dil::detail::sifirla(); }
};

class ParcaTeknikPencereTest : public tk::test::TkTest {
protected:
    void ac(std::shared_ptr<Parca> parca, const Json& ek = Json::object()) {
        Editor_acilisi a;
        a.model.ogeler = parca_ogeleri(*parca);
        a.model.ad = parca->ad;
        a.model.mod = "parca";
        a.model.parca = parca;
        a.is_ayarlari = ayarlar();
        for (const auto& [k, v] : ek.items()) a.is_ayarlari[k] = v;
        p = std::make_unique<EditorPenceresi>(*y, std::move(a));
        hazirla();
    }
    void hazirla() {
        ASSERT_TRUE(y->bekle([&] { return y->var_mi(p->pen) && y->cagir("winfo", "viewable", p->pen).mantik(); }, velmorak::test::BEKLEME));
        y->bekle([] { return false; }, 700ms);
        y->cagir("grab", "release", p->pen);
        p->tam_gorunum();
        y->cagir("update");
    }
    void TearDown() override {
        p.reset();
        TkTest::TearDown();
    }
    void tikla(Nokta mm) {
        const Nokta s = p->g.ekran(mm);
        y->cagir("event", "generate", p->tuval, "<ButtonPress-1>", "-x", std::lround(s.x), "-y", std::lround(s.y),
                 "-button", 1);
        y->cagir("event", "generate", p->tuval, "<ButtonRelease-1>", "-x", std::lround(s.x), "-y", std::lround(s.y),
                 "-button", 1, "-state", 256);
        y->cagir("update");
    }
    int oge_sayisi(const char* etiket) { return static_cast<int>(y->cagir(p->tuval, "find", "withtag", etiket).liste().size()); }
    std::unique_ptr<EditorPenceresi> p;
};

TEST_F(ParcaTeknikPencereTest, TiklamalarDogruKontura) {
    ac(ornek_parca());
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    // The path and its summary are shown from the start.
    EXPECT_GT(oge_sayisi("yol"), 0);
    EXPECT_EQ(y->cagir(p->durum_sag, "cget", "-text").metin().rfind("kesim ", 0), 0u);

    s.arac("baslangic");
    tikla({15.3, 30.2});  // the left side of hole 1
    s.arac("mikro");
    tikla({100.4, 20});   // the outline's right edge
    const Json& k = s.kayit();
    ASSERT_TRUE(k["elle_baslangic"].contains("1"));
    EXPECT_NEAR(k["elle_baslangic"]["1"][0].get<double>(), 15.0, 0.05);
    EXPECT_NEAR(k["elle_baslangic"]["1"][1].get<double>(), 30.0, 0.5);
    ASSERT_EQ(k["elle_mikro"].size(), 1u);
    EXPECT_EQ(k["elle_mikro"][0][0], 0);
    EXPECT_NEAR(k["elle_mikro"][0][1].get<double>(), 100.0, 1e-9);
    EXPECT_EQ(oge_sayisi("teknik"), 2);
    EXPECT_EQ(p->m.geri.size(), 2u);

    // The plan's first pierce is the start point (no lead-in in these settings).
    Parca_plani* pl = s.plan();
    ASSERT_TRUE(pl);
    EXPECT_NEAR(pl->plan.adimlar[0].delme.x + pl->ofset.x, k["elle_baslangic"]["1"][0].get<double>(), 1e-6);
    EXPECT_NEAR(pl->plan.adimlar[0].delme.y + pl->ofset.y, k["elle_baslangic"]["1"][1].get<double>(), 1e-6);

    // A cooling point on a hole: refused, no undo step, no redo entry.
    s.arac("sogutma");
    tikla({55, 30});
    EXPECT_TRUE(k["elle_sogutma"].empty());
    EXPECT_EQ(p->m.geri.size(), 2u);
    EXPECT_TRUE(p->m.ileri.empty());

    // The order tool: clicks keep the plan, Escape stores the order as one step.
    s.arac("sira");
    tikla({85, 30});
    tikla({85, 30});
    tikla({55, 30});
    EXPECT_EQ(s.elle_sira, (std::vector<int>{3, 2}));
    EXPECT_EQ(p->m.geri.size(), 2u);
    y->cagir("event", "generate", p->pen, "<Escape>");
    y->cagir("update");
    EXPECT_EQ(k["kontur_sira"], Json::array({3, 2}));
    EXPECT_EQ(p->m.geri.size(), 3u);
    EXPECT_EQ(p->arac, "sec");

    // Undo brings the record back as it was before the order.
    p->geri_al();
    EXPECT_TRUE(p->parca_sayfasi->kayit()["kontur_sira"].empty());
    EXPECT_EQ(p->parca_sayfasi->kayit()["elle_mikro"].size(), 1u);
}

// Escape while a move is dragged only cancels the drag, even when the order
// tool holds clicked contours: no order is stored and no undo step taken.
TEST_F(ParcaTeknikPencereTest, EscapeSuruklemeyiYalnizIptalEder) {
    ac(ornek_parca());
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    s.arac("sira");
    tikla({85, 30});
    ASSERT_EQ(s.elle_sira, (std::vector<int>{3}));
    // A move of the outline begun with the select tool; the order tool comes
    // back without a new order, as when its key arrives during the drag.
    p->arac = "sec";
    const auto once = p->m.ogeler[0].pts;
    const Nokta a = p->g.ekran({100, 20});
    y->cagir("event", "generate", p->tuval, "<ButtonPress-1>", "-x", std::lround(a.x), "-y", std::lround(a.y), "-button", 1);
    y->cagir("event", "generate", p->tuval, "<B1-Motion>", "-x", std::lround(a.x) + 30, "-y", std::lround(a.y), "-state", 256);
    p->arac = "sira";
    const std::size_t geri = p->m.geri.size();
    y->cagir("event", "generate", p->pen, "<Escape>");
    y->cagir("event", "generate", p->tuval, "<ButtonRelease-1>", "-x", std::lround(a.x) + 30, "-y", std::lround(a.y),
             "-button", 1, "-state", 256);
    y->cagir("update");
    EXPECT_EQ(p->m.geri.size(), geri);
    EXPECT_TRUE(s.kayit()["kontur_sira"].empty());
    EXPECT_EQ(s.elle_sira, (std::vector<int>{3}));
    EXPECT_EQ(p->arac, "sira");
    EXPECT_EQ(p->m.ogeler[0].pts, once);
}

// The part page's keys and look: F7 hides and shows the cut path, the tool
// buttons carry the active tool's highlight, the captions stand over the
// canvas, and Control-s saves the part like "Kaydet".
TEST_F(ParcaTeknikPencereTest, TuslarVurguVeBasliklar) {
    ac(ornek_parca(), Json{{"_malzeme_etiketi", "DKP 2 mm"}});
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    ASSERT_TRUE(y->bekle([&] {
        y->cagir("focus", "-force", p->tuval);
        return y->cagir("focus").metin() == p->tuval;
    }, velmorak::test::BEKLEME));
    auto tus = [&](const char* k, int durum = 0) {
        y->cagir("event", "generate", p->tuval, "<KeyPress>", "-keysym", k, "-state", durum);
        y->cagir("update");
    };
    ASSERT_TRUE(s.yol_var.al());
    ASSERT_GT(oge_sayisi("yol"), 0);
    tus("F7");
    EXPECT_FALSE(s.yol_var.al());
    EXPECT_EQ(oge_sayisi("yol"), 0);
    tus("F7");
    EXPECT_TRUE(s.yol_var.al());
    EXPECT_GT(oge_sayisi("yol"), 0);

    auto zemin = [&](const char* a) { return y->cagir(p->arac_dugmesi(a), "cget", "-background").metin(); };
    for (const char* a : {"baslangic", "mikro", "sogutma", "sira"}) {
        s.arac(a);
        for (const char* b : {"baslangic", "mikro", "sogutma", "sira"}) {
            ASSERT_FALSE(p->arac_dugmesi(b).empty()) << b;
            EXPECT_EQ(zemin(b) == "#BFDBFE", std::string(a) == b) << a << " " << b;
        }
    }
    s.arac("sec");

    std::vector<std::string> basliklar;
    for (const auto& i : y->cagir(p->tuval, "find", "withtag", "baslik").metinler())
        basliklar.push_back(y->cagir(p->tuval, "itemcget", i, "-text").metin());
    EXPECT_EQ(basliklar, (std::vector<std::string>{"Birincil belge", "DKP 2 mm"}));
    EXPECT_EQ(y->cagir(p->tuval, "find", "withtag", "orijin").liste().size(), 5u);

    tus("s", 4);
    EXPECT_FALSE(y->var_mi(p->pen));
    EXPECT_TRUE(p->sonuc.has_value());
}

// Part mode's own tooltips, and in English no ribbon text stays Turkish.
TEST_F(ParcaTeknikPencereTest, SeritIpuclariVeIngilizce) {
    ac(ornek_parca());
    const std::pair<const char*, const char*> tablo[] = {
        {"Dış taraf", "Seçili kontur: kerf DIŞARI (parça dışarıdan kesilir)"},
        {"Başlangıç noktası", "Başlangıç noktası: konturun üstüne tıklayın"},
        {"Elle\nsıralama", "Konturlara kesim sırasıyla tıklayın (Esc ile bitir)"},
        {"Kutupsal", "Kutupsal dizi (merkez etrafında kopya)"},
        {"Yüzük kesimi", "Yüzük kesimi henüz yok"},
        {"Markala", "Seçili çizgileri işaretleme (markalama) yap"},
    };
    editor_test::ipuclari_bekle(*p, tablo);
    editor_test::serit_ingilizce(*p);
}

// The part ribbon as laid out: its groups in order, ring cutting a grey
// stand-in outside the command search, "Telafi" greyed without a contour
// and its menu's separator, the cut-path switch shared by the "Görüntü" and
// "Yol" menus (F7 was its only switch before).
TEST_F(ParcaTeknikPencereTest, SeritGruplariVeKosullar) {
    ac(ornek_parca());
    using editor_test::menu_girisleri;
    using editor_test::serit_dugmesi;
    EXPECT_EQ(editor_test::serit_gruplari(*p),
              (std::vector<std::string>{"Görüntü", "Geometrik dönüşüm", "Araçlar (düzenle)", "Teknik parametre", "Sıralama",
                                        "Araçlar"}));
    EXPECT_FALSE(p->serit->kaydet_grubu.empty());  // "Kaydet", pinned at the right end
    // "Markala" stands in "Teknik parametre".
    EXPECT_EQ(serit_dugmesi(*p, "Markala")->cerceve.rfind(p->serit->gruplar[3].dis + ".", 0), 0u);
    dialogs::SeritDugme* yuzuk = serit_dugmesi(*p, "Yüzük kesimi");
    ASSERT_TRUE(yuzuk);
    EXPECT_EQ(p->serit->komutlar.count("yüzük kesimi"), 0u);
    const std::vector<const char*> konturlu{"Dış taraf", "İç taraf", "Telafi", "Yönü çevir"};
    const std::vector<const char*> cizgili{"Markala", "Çizgilere ayır", "Dizi", "Kutupsal"};
    p->m.secili.clear();
    p->durum_guncelle();
    for (const char* m : konturlu) EXPECT_FALSE(serit_dugmesi(*p, m)->etkin) << m;
    for (const char* m : cizgili) EXPECT_FALSE(serit_dugmesi(*p, m)->etkin) << m;
    EXPECT_FALSE(yuzuk->etkin);
    for (const EOge& o : p->m.ogeler) p->m.secili.insert(o.id);
    p->durum_guncelle();
    for (const char* m : konturlu) EXPECT_TRUE(serit_dugmesi(*p, m)->etkin) << m;
    for (const char* m : cizgili) EXPECT_TRUE(serit_dugmesi(*p, m)->etkin) << m;
    EXPECT_FALSE(yuzuk->etkin);
    EXPECT_EQ(menu_girisleri(*y, serit_dugmesi(*p, "Telafi")->menu),
              (std::vector<std::string>{"Bu parçanın tazminatı (kerf, yön)…", "Telafiyi (ofseti) göster", "—",
                                        "Seçili konturda kerf telafisi YOK", "Seçili konturda genel ayar"}));
    const std::string yol = serit_dugmesi(*p, "Yol")->menu, goruntu = serit_dugmesi(*p, "Görüntü")->menu;
    EXPECT_EQ(menu_girisleri(*y, yol), (std::vector<std::string>{"Kesim yolunu göster"}));
    EXPECT_EQ(y->cagir(yol, "entrycget", 0, "-variable").metin(), y->cagir(goruntu, "entrycget", 5, "-variable").metin());
    EXPECT_TRUE(p->yol_var.al());
    y->cagir(yol, "invoke", 0);
    EXPECT_FALSE(p->yol_var.al());
    EXPECT_EQ(oge_sayisi("yol"), 0);
}

TEST_F(ParcaTeknikPencereTest, SimulasyonKafayiGosterirVeKapanistaDurur) {
    ac(ornek_parca());
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    s.sim_oynat();
    ASSERT_TRUE(s.sim && s.sim->oynuyor);
    EXPECT_TRUE(y->bekle([&] { return s.sim_var.al() > 0.1; }, velmorak::test::BEKLEME));
    y->cagir("update");
    EXPECT_EQ(oge_sayisi("kafa"), 2);
    s.sim_oynat();  // stops where it is
    const double v = s.sim_var.al();
    y->bekle([] { return false; }, 100ms);
    EXPECT_EQ(s.sim_var.al(), v);
    s.sim_adim(1);
    EXPECT_GT(s.sim_var.al(), v);
}

// The kerf preview: one pink line and label per compensated contour; a
// contour without compensation has none; the part's own "kerf_aktif" off
// hides all.
TEST_F(ParcaTeknikPencereTest, TelafiOnizlemesi) {
    ac(ornek_parca(), Json{{"kerf_aktif", true}, {"kerf_dis", 0.5}, {"kerf_ic", 0.5}});
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    ASSERT_GT(p->g.olcek, 2.0);
    EXPECT_EQ(oge_sayisi("telafi"), 8);
    s.kayit()["kerf_yon"]["2"] = "yok";
    p->ciz();
    EXPECT_EQ(oge_sayisi("telafi"), 6);
    s.kayit()["teknik"]["kerf_aktif"] = false;
    p->ciz();
    EXPECT_EQ(oge_sayisi("telafi"), 0);
}

// A per-part form confirmed without a change: no override, "genel ayar" in
// the log, one undo step, and the kerf preview switched on.
TEST_F(ParcaTeknikPencereTest, OzelFormDegisiklikSiz) {
    ac(ornek_parca());
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    s.telafi_var.ata(false);
    std::function<std::string(const std::string&)> bul = [&](const std::string& w) -> std::string {
        for (const std::string& c : y->cagir("winfo", "children", w).metinler()) {
            if (y->cagir("winfo", "class", c).metin() == "Button" && y->cagir(c, "cget", "-text").metin() == velmorak::t("Tamam"))
                return c;
            if (std::string r = bul(c); !r.empty()) return r;
        }
        return "";
    };
    tk::Zamanlayici z;
    std::function<void()> yokla = [&] {
        for (const std::string& c : y->cagir("winfo", "children", p->pen).metinler())
            if (c.find(".diyalog_ayar") != std::string::npos && y->cagir("winfo", "viewable", c).mantik())
                if (std::string b = bul(c); !b.empty()) {
                    y->cagir(b, "invoke");
                    return;
                }
        z = y->sonra(30, yokla);
    };
    z = y->sonra(30, yokla);
    s.tazminat_ayari();
    EXPECT_TRUE(s.kayit()["teknik"].empty());
    EXPECT_EQ(p->m.geri.size(), 1u);
    EXPECT_TRUE(p->m.degisti);
    EXPECT_TRUE(s.telafi_var.al());
    EXPECT_NE(y->cagir(p->log_cizim, "get", "1.0", "end").metin().find("Bu parçanın tazminatı: genel ayar"),
              std::string::npos);
}

// In English the part page's form and log lines read English as a whole:
// the compensation form's title, the part's compensation line and a
// contour's kerf side ("genel ayar" stayed Turkish behind English words).
TEST_F(ParcaTeknikPencereTest, FormVeSatirlarIngilizce) {
    const Ingilizce ingilizce;
    ac(ornek_parca());
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    std::function<std::string(const std::string&)> bul = [&](const std::string& w) -> std::string {
        for (const std::string& c : y->cagir("winfo", "children", w).metinler()) {
            if (y->cagir("winfo", "class", c).metin() == "Button" && y->cagir(c, "cget", "-text").metin() == "OK") return c;
            if (std::string r = bul(c); !r.empty()) return r;
        }
        return "";
    };
    std::string baslik;
    tk::Zamanlayici z;
    std::function<void()> yokla = [&] {
        for (const std::string& c : y->cagir("winfo", "children", p->pen).metinler())
            if (c.find(".diyalog_ayar") != std::string::npos && y->cagir("winfo", "viewable", c).mantik())
                if (std::string b = bul(c); !b.empty()) {
                    baslik = y->cagir("wm", "title", c).metin();
                    y->cagir(b, "invoke");
                    return;
                }
        z = y->sonra(30, yokla);
    };
    z = y->sonra(30, yokla);
    s.tazminat_ayari();
    EXPECT_EQ(baslik, "Compensation — this part");
    // One hole back to the general setting.
    for (const EOge& o : p->m.ogeler)
        if (o.kapali && o.kutu()[0] > 10 && o.kutu()[2] < 30) p->m.secili = {o.id};
    s.kerf_yon(std::nullopt);
    const std::string log = y->cagir(p->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("Compensation of this part: general setting"), std::string::npos) << log;
    EXPECT_NE(log.find("1 contour: general setting"), std::string::npos) << log;
    for (std::size_t b = 0, e; b < log.size(); b = e + 1) {
        e = log.find('\n', b);
        if (e == std::string::npos) e = log.size();
        EXPECT_FALSE(dil::turkce_gorunur(log.substr(b, e - b))) << log.substr(b, e - b);
    }
}

// In English the command search finds a ribbon button by the label the
// screen shows as well as by its Turkish name, in the ribbon's order.
TEST_F(ParcaTeknikPencereTest, AramaIngilizceEtiketleriBulur) {
    const Ingilizce ingilizce;
    ac(ornek_parca());
    ParcaTeknikSayfasi& s = *p->parca_sayfasi;
    const struct {
        const char* yazilan;
        const char* arac;
    } durumlar[] = {{"trim", "klip"}, {"Split", "bol"}, {"  FILLET ", "filet"}, {"kırp", "klip"}, {"Measure", "olc"}};
    for (const auto& d : durumlar) {
        p->arac_sec("sec");
        p->komut_ara(d.yazilan);
        EXPECT_EQ(p->arac, d.arac) << d.yazilan;
    }
    ASSERT_FALSE(s.sim && s.sim->oynuyor);
    p->komut_ara("Simulation");
    EXPECT_TRUE(s.sim && s.sim->oynuyor);
    s.sim_oynat();  // stops it
    const std::string log = y->cagir(p->log_sistem, "get", "1.0", "end").metin();
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
}

// From the nesting window: the page saved after a start point replaces the
// part type; one undo brings the old record back.
TEST_F(ParcaTeknikPencereTest, NestPenceresindenKaydetVeGeriAl) {
    Is is_;
    is_.parca_ekle({ornek_parca()});
    is_.stoklar.emplace_back("levha", 1000, 500);
    is_.levhalar.emplace_back(0, 1000, 500, std::vector<Yerlesim>{Yerlesim{0, 0.0, false, 10.0, 10.0},
                                                                  Yerlesim{0, 90.0, true, 300.0, 100.0}});
    struct Kabugu : nest::Kabuk {
        Json a = Json::object();
        Json* ayarlar() override { return &a; }
        void ayarlari_yaz() override {}
        void son_dosya_ekle(const std::string&) override {}
    };
    auto n = std::make_unique<nest::NestPenceresi>(*y, ".", std::make_unique<Kabugu>(), std::move(is_),
                                                   nest::tk_kutulari(*y));
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
    const std::shared_ptr<Parca> eski = n->is_->parcalar[0];
    // The opener builds the page, sets a start point and saves.
    editor_acici_ata([this](Editor_acilisi a) {
        p = std::make_unique<EditorPenceresi>(*y, std::move(a));
        hazirla();
        // The whole part 10 mm to the left: its origin shifts by (-10, 0).
        p->m._kaydet_geri();
        for (EOge& o : p->m.ogeler) o.pts = cizim_geo::tasi(o.pts, -10, 0);
        p->m._degisti();
        p->tam_gorunum();
        p->parca_sayfasi->arac("baslangic");
        tikla({35.2, 30});
        p->tamam();
        Editor_sonucu r = p->sonuc.value_or(Editor_sonucu{});
        p.reset();
        return r;
    });
    // Through the parts list's entry, as its menu and double click reach it.
    ASSERT_TRUE(nest::parca_komutlari().contains("_parca_duzenle"));
    nest::parca_komutlari().at("_parca_duzenle")(*n, nest::KomutBaglami{0, {}, {}});
    editor_acici_ata({});
    const std::shared_ptr<Parca> yeni = n->is_->parcalar[0];
    ASSERT_NE(yeni, eski);
    ASSERT_TRUE(yeni->elle_baslangic);
    EXPECT_TRUE(yeni->elle_baslangic->contains("2"));
    EXPECT_FALSE(eski->elle_baslangic && eski->elle_baslangic->contains("2"));  // never changed in place
    // Every copy keeps its place: shifted by (-10, 0) turned and mirrored like the copy.
    EXPECT_NEAR(n->is_->levhalar[0].parcalar[0].x, 0.0, 1e-9);
    EXPECT_NEAR(n->is_->levhalar[0].parcalar[0].y, 10.0, 1e-9);
    EXPECT_NEAR(n->is_->levhalar[0].parcalar[1].x, 300.0, 1e-9);
    EXPECT_NEAR(n->is_->levhalar[0].parcalar[1].y, 110.0, 1e-9);
    EXPECT_TRUE(yeni->varliklar.empty());
    EXPECT_EQ(yeni->duzenlendi, true);
    EXPECT_EQ(yeni->dis.front().x, 0.0);
    EXPECT_TRUE(n->_geri_al());
    EXPECT_EQ(n->is_->parcalar[0], eski);
    EXPECT_DOUBLE_EQ(n->is_->levhalar[0].parcalar[0].x, 10.0);
    n.reset();
}

}  // namespace
}  // namespace velmorak
