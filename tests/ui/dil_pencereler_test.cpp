// The English layer on the program's own windows: the nesting window, the
// import review window and a dialog show no Turkish text (the choke point's
// miss record stays empty but for the never-translated kinds and the sample
// data), and no label, button or check box of theirs is narrower than its
// English text. The miss record itself is checked on plain widgets first.
#include "ortak/kutu_kaydi.h"
#include "dialogs/genel_diyaloglar.h"
#include "dialogs/teknik_diyaloglari.h"
#include "import/pencere/inceleme_penceresi.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/serit.h"
#include "parts/cizim_kontrol.h"
#include "tk/eksik_kaydi.h"
#include "tk/tk.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include "ortak/veri.h"

namespace velmorak::dil {
namespace {

using namespace std::chrono_literals;

std::string birlestir(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& m : v) s += "\n  " + m;
    return s;
}

class DilPencereleri : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        kur("en");
        tk::eksikleri_temizle();
        tk::eksik_kaydi_ac();
        y = std::make_unique<tk::Yorumlayici>();
    }
    void TearDown() override {
        if (y && y->var_mi(".sahip")) y->cagir("destroy", ".sahip");
        y.reset();
        tk::eksik_kaydi_ac(false);
        tk::eksikleri_temizle();
        tk::hata_isleyici_kur({});
        detail::sifirla();
    }
    // The misses of the record that a person would see as Turkish.
    std::vector<std::string> turkce_kalanlar(const std::set<std::string>& ornek_veri = {}) {
        std::vector<std::string> r;
        for (const auto& [metin, gosterilen] : tk::gosterilenler())
            for (const std::string& m : dil::turkce_kalanlar(metin, gosterilen))
                if (!ornek_veri.count(m)) r.push_back(m);
        return r;
    }
    std::vector<std::string> kirpilanlar(const std::string& kok) { return tk::kirpik_metinler(*y, kok); }
    void yerles() {
        y->bekle([] { return false; }, 400ms);
        y->cagir("update");
    }
    std::unique_ptr<tk::Yorumlayici> y;
};


TEST_F(DilPencereleri, EksikKaydiYalnizCevrilmeyeniTutar) {
    y->cagir("ttk::label", ".a", "-text", "Kaydet");              // translated
    y->cagir("ttk::label", ".b", "-text", "Hiç olmayan bir metin");  // untranslated
    y->cagir("ttk::label", ".c", "-text", "Hiç olmayan bir metin");  // kept once
    y->cagir("ttk::label", ".d", "-text", "12,5");                // no letters
    y->cagir("wm", "title", ".", "Başka bir başlık");
    y->cagir("ttk::combobox", ".k", "-values", tk::Nesne::listeden(std::vector<std::string>{"Sil", "Yoktur böyle"}));
    EXPECT_EQ(tk::eksikler(), (std::vector<std::string>{"Hiç olmayan bir metin", "Başka bir başlık", "Yoktur böyle"}));
    // Raw texts pass the translation but not the record: still Turkish when
    // the table knows them or they hold a Turkish letter.
    y->cagir("ttk::label", ".h1", "-text", tk::Ham{"Kaydet"});
    y->cagir("ttk::label", ".h2", "-text", tk::Ham{"Save"});  // translated by the caller
    y->cagir("ttk::label", ".h3", "-text", tk::Ham{"5 / 5 parametre"});
    y->cagir("ttk::label", ".h4", "-text", tk::Ham{"kapak_2mm"});
    y->cagir("wm", "title", ".", tk::Ham{"Çizim üç"});
    EXPECT_EQ(tk::ham_eksikler(), (std::vector<std::string>{"Kaydet", "5 / 5 parametre", "Çizim üç"}));
    tk::eksik_kaydi_ac(false);
    y->cagir("ttk::label", ".e", "-text", "Kayda geçmeyen metin");
    EXPECT_EQ(tk::eksikler().size(), 3u);
    EXPECT_EQ(tk::gosterilenler().front(), (std::pair<std::string, std::string>{"Kaydet", "Save"}));
    tk::eksikleri_temizle();
    EXPECT_TRUE(tk::eksikler().empty());
    EXPECT_TRUE(tk::ham_eksikler().empty());
}

// What the English check sets apart as user data: every raw text with a
// letter and the text a named placeholder takes ("{ad}"), never the words
// of the template around it. A table heading cut by its column is listed as
// clipped; one whose column fits is not.
TEST_F(DilPencereleri, KullaniciVerisiVeKirpikBasliklar) {
    std::vector<std::string> bildirilen;
    detail::veri_kancasi_kur([&](std::string_view v) {
        bildirilen.emplace_back(v);
        tk::veri_kaydet(v);
    });
    y->cagir("ttk::label", ".h", "-text", tk::Ham{"Kapak-01"});
    y->cagir("ttk::label", ".s", "-text", tk::Ham{"12,5"});
    EXPECT_EQ(t("Boş yerleşim: Levha 9  3000 × 1500"), "Empty layout: Levha 9  3000 × 1500");
    detail::veri_kancasi_kur({});
    EXPECT_EQ(bildirilen, (std::vector<std::string>{"Levha 9"}));
    EXPECT_EQ(tk::veriler(), (std::vector<std::string>{"Kapak-01", "Levha 9"}));

    y->cagir("ttk::treeview", ".tv", "-show", "headings", "-columns", tk::liste("dar", "genis"));
    y->cagir(".tv", "heading", "dar", "-text", "Değiştirme tarihi");
    y->cagir(".tv", "heading", "genis", "-text", "Ad");
    y->cagir(".tv", "column", "dar", "-width", 40);
    y->cagir(".tv", "column", "genis", "-width", 200);
    y->cagir("pack", ".tv");
    yerles();
    EXPECT_EQ(kirpilanlar(".tv"), (std::vector<std::string>{".tv [dar]: " + t("Değiştirme tarihi")}));
    // Columns wider together than the table shows push the last one away.
    y->cagir("ttk::treeview", ".tv2", "-show", "headings", "-columns", tk::liste("a", "b"));
    y->cagir(".tv2", "column", "a", "-width", 200);
    y->cagir(".tv2", "column", "b", "-width", 200);
    y->cagir("place", ".tv2", "-x", 0, "-y", 0, "-width", 150, "-height", 80);
    yerles();
    EXPECT_EQ(kirpilanlar(".tv2"), (std::vector<std::string>{".tv2: 400 px of columns in 150 px"}));
}

// A wrapping text given less than it wraps at is cut at its right edge, one
// that wraps inside its width is whole, and so is one that asks a width of
// its own in characters; a field is cut when it shows part of its value.
TEST_F(DilPencereleri, KirpikSaranYazilarVeAlanlar) {
    const std::string uzun =
        "Double-click: a length on an edge, an inner angle on a corner, X Y on a hole. Drag; right-click: lock.";
    struct Durum {
        const char* ad;
        int sarma, gen;
        bool kesik;
    } durumlar[] = {{".a", 600, 0, true}, {".b", 150, 0, false}, {".c", 600, 1, false}};
    for (const Durum& d : durumlar) {
        y->cagir("ttk::label", d.ad, "-text", tk::Ham{uzun}, "-wraplength", d.sarma, "-width", d.gen);
        y->cagir("place", d.ad, "-x", 0, "-y", 0, "-width", 200);
    }
    y->cagir("ttk::entry", ".e1", "-width", 20);
    y->cagir(".e1", "insert", 0, "0.05mm");
    y->cagir("place", ".e1", "-x", 0, "-y", 100, "-width", 30);
    y->cagir("ttk::combobox", ".e2", "-width", 8, "-values", tk::liste("0.05mm"));
    y->cagir(".e2", "set", "0.05mm");
    y->cagir("place", ".e2", "-x", 0, "-y", 140);
    yerles();
    std::vector<std::string> r;
    for (const char* w : {".a", ".b", ".c", ".e1", ".e2"})
        for (const std::string& k : kirpilanlar(w)) r.push_back(k);
    EXPECT_EQ(r, (std::vector<std::string>{".a: " + uzun, ".e1: 0.05mm"}));
}

// The nesting window with its ribbon, each ribbon tab shown in turn.
TEST_F(DilPencereleri, YerlesimPenceresi) {
    nest::kabuga_bagla();
    nest::Kutular kutular;
    kutular.evet_hayir_iptal = [](const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
        return std::optional<bool>();
    };
    kutular.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
    };
    kutular.dosya = [](const std::string&, const nest::Kutular::DosyaSorusu&) { return std::string(); };
    auto n = std::make_unique<nest::NestPenceresi>(*y, ".", nullptr, nest::ornek::iki_levhali(), kutular);
    y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    y->cagir("wm", "geometry", n->pen(), "1600x1000+0+0");
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
    nest::NestSeridi* s = nest::nest_seridi(*n);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(y->bekle([&] { return s->sigdirma_sayisi > 0; }, velmorak::test::BEKLEME));
    for (int sekme : {0, 1, 2}) {
        s->_sekme_sec(sekme);
        s->_sigdir();
        yerles();
        EXPECT_EQ(kirpilanlar(s->serit_cercevesi), std::vector<std::string>{})
            << "sekme " << sekme << birlestir(kirpilanlar(s->serit_cercevesi));
    }
    EXPECT_GT(tk::gosterilenler().size(), 100u);
    EXPECT_EQ(turkce_kalanlar(), std::vector<std::string>{}) << birlestir(turkce_kalanlar());
    EXPECT_EQ(kirpilanlar(n->pen()), std::vector<std::string>{}) << birlestir(kirpilanlar(n->pen()));
    n.reset();
}

// What the screen shows besides widget texts: the value lists of choice
// boxes as they show them (the lead-in dialog's types, "Düz+Yay" among
// them) and the tooltips, whose windows exist only on hover and whose texts
// the record keeps for the English check.
TEST_F(DilPencereleri, SecimListeleriVeIpuclari) {
    y->cagir("toplevel", ".sahip");
    y->cagir("wm", "geometry", ".sahip", "200x150+1300+700");
    std::unique_ptr<dialogs::Diyalog> d = dialogs::giris_parametreleri_kur(*y, ".sahip", Json::object());
    d->ac(false);
    yerles();
    std::vector<std::string> degerler, turkce;
    tk::agaci_gez(*y, d->pen(), [&](const std::string& w, const std::string& sinif) {
        if (sinif != "TCombobox") return;
        for (const std::string& v : y->betik(w + " cget -values").metinler()) degerler.push_back(v);
    });
    for (const std::string& v : degerler)
        for (const std::string& k : ekrandaki_turkce(v)) turkce.push_back(k);
    EXPECT_NE(std::find(degerler.begin(), degerler.end(), "Straight+Arc"), degerler.end()) << birlestir(degerler);
    EXPECT_EQ(turkce, std::vector<std::string>{}) << birlestir(turkce);
    if (y->var_mi(d->pen())) y->cagir("destroy", d->pen());
    d.reset();

    // A tooltip is recorded when it is made, with the text it will show.
    y->cagir("ttk::button", ".sahip.b", "-text", "Kaydet");
    {
        dialogs::Ipucu ipucu(*y, ".sahip.b", "Seçili parçaları sil");
        const auto kayit = tk::ipuclari();
        ASSERT_FALSE(kayit.empty());
        EXPECT_EQ(kayit.back(), (std::pair<std::string, std::string>{".sahip.b", "Seçili parçaları sil"}));
    }
    tk::eksikleri_temizle();
    EXPECT_TRUE(tk::ipuclari().empty());
}

TEST_F(DilPencereleri, IncelemePenceresi) {
    yukleme::Analiz_haritasi h;
    for (const char* ad : {"osc__ellipse-arc-rot.dxf", "cq__gear.dxf", "dxp__arcs-as-splines.dxf"}) {
        const std::string yol = test::dxf_ornegi(ad).string();
        h.emplace_back(yol, std::make_shared<Analiz>(dosyayi_oku(yol).analiz));
    }
    auto w = std::make_unique<inceleme::OnTanimlama>(*y, ".", h);
    y->cagir("wm", "attributes", w->p, "-zoomed", 0);
    y->cagir("wm", "geometry", w->p, "1600x1000+0+0");
    yerles();
    EXPECT_EQ(turkce_kalanlar(), std::vector<std::string>{}) << birlestir(turkce_kalanlar());
    EXPECT_EQ(kirpilanlar(w->p), std::vector<std::string>{}) << birlestir(kirpilanlar(w->p));
    w.reset();
}

TEST_F(DilPencereleri, IskeletKirmaDiyalogu) {
    y->cagir("toplevel", ".sahip");
    y->cagir("wm", "geometry", ".sahip", "200x150+1300+700");
    Json ayarlar = Json::object();
    std::unique_ptr<dialogs::Diyalog> d = dialogs::iskelet_kir_kur(*y, ".sahip", ayarlar);
    d->ac(false);
    yerles();
    EXPECT_EQ(turkce_kalanlar(), std::vector<std::string>{}) << birlestir(turkce_kalanlar());
    EXPECT_EQ(kirpilanlar(d->pen()), std::vector<std::string>{}) << birlestir(kirpilanlar(d->pen()));
    if (y->var_mi(d->pen())) y->cagir("destroy", d->pen());
    d.reset();
}

}  // namespace
}  // namespace velmorak::dil
