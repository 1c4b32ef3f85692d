// The English layer on the program's own windows: the nesting window, the
// import review window and a dialog show no Turkish text (the choke point's
// miss record stays empty but for the never-translated kinds and the sample
// data), and no label, button or check box of theirs is narrower than its
// English text. The miss record itself is checked on plain widgets first.
#include "dialogs/genel_diyaloglar.h"
#include "import/pencere/inceleme_penceresi.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "parts/cizim_kontrol.h"
#include "tk/eksik_kaydi.h"
#include "tk/tk.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace velmorak::dil {
namespace {

using namespace std::chrono_literals;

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
        for (const std::string& m : tk::eksikler())
            if (!cevrilmez(m) && !detail::tam(m) && !ornek_veri.count(m)) r.push_back(m);
        return r;
    }
    // Shown labels, buttons and check boxes under `kok` that are narrower
    // than the text they hold ("path: text").
    std::vector<std::string> kirpilanlar(const std::string& kok) {
        std::vector<std::string> r;
        static const std::set<std::string> SINIFLAR{"TLabel", "TButton", "TCheckbutton", "TRadiobutton",
                                                    "Label",  "Button",  "Checkbutton",  "Radiobutton",
                                                    "TMenubutton"};
        std::vector<std::string> sira{kok};
        while (!sira.empty()) {
            const std::string w = sira.back();
            sira.pop_back();
            for (const std::string& c : y->cagir("winfo", "children", w).metinler()) sira.push_back(c);
            if (!SINIFLAR.count(y->cagir("winfo", "class", w).metin())) continue;
            if (!y->cagir("winfo", "viewable", w).mantik()) continue;
            const std::string metin = y->cagir(w, "cget", "-text").metin();
            if (metin.empty()) continue;
            // wrapped texts and fixed character widths wrap or cut by design
            const std::string sar = y->betik("if {[catch {" + w + " cget -wraplength} r]} {set r 0} {set r}").metin();
            if (!sar.empty() && sar != "0") continue;
            const long long gen = y->cagir("winfo", "width", w).tam();
            const long long ister = y->cagir("winfo", "reqwidth", w).tam();
            if (gen + 1 < ister) r.push_back(w + ": " + metin);
        }
        return r;
    }
    void yerles() {
        y->bekle([] { return false; }, 400ms);
        y->cagir("update");
    }
    std::unique_ptr<tk::Yorumlayici> y;
};

std::string birlestir(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& m : v) s += "\n  " + m;
    return s;
}

TEST_F(DilPencereleri, EksikKaydiYalnizCevrilmeyeniTutar) {
    y->cagir("ttk::label", ".a", "-text", "Kaydet");              // translated
    y->cagir("ttk::label", ".b", "-text", "Hiç olmayan bir metin");  // untranslated
    y->cagir("ttk::label", ".c", "-text", "Hiç olmayan bir metin");  // kept once
    y->cagir("ttk::label", ".d", "-text", "12,5");                // no letters
    y->cagir("wm", "title", ".", "Başka bir başlık");
    y->cagir("ttk::combobox", ".k", "-values", tk::Nesne::listeden(std::vector<std::string>{"Sil", "Yoktur böyle"}));
    EXPECT_EQ(tk::eksikler(), (std::vector<std::string>{"Hiç olmayan bir metin", "Başka bir başlık", "Yoktur böyle"}));
    tk::eksik_kaydi_ac(false);
    y->cagir("ttk::label", ".e", "-text", "Kayda geçmeyen metin");
    EXPECT_EQ(tk::eksikler().size(), 3u);
    tk::eksikleri_temizle();
    EXPECT_TRUE(tk::eksikler().empty());
}

TEST_F(DilPencereleri, YerlesimPenceresi) {
    auto n = std::make_unique<nest::NestPenceresi>(*y, ".", nullptr, nest::ornek::iki_levhali());
    y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    y->cagir("wm", "geometry", n->pen(), "1600x1000+0+0");
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0; }, 3000ms));
    yerles();
    EXPECT_EQ(turkce_kalanlar(), std::vector<std::string>{}) << birlestir(turkce_kalanlar());
    EXPECT_EQ(kirpilanlar(n->pen()), std::vector<std::string>{}) << birlestir(kirpilanlar(n->pen()));
    n.reset();
}

TEST_F(DilPencereleri, IncelemePenceresi) {
    const char* ornekler = std::getenv("VELMORAK_DXF_SAMPLES");
    ASSERT_NE(ornekler, nullptr);
    yukleme::Analiz_haritasi h;
    for (const char* ad : {"osc__ellipse-arc-rot.dxf", "cq__gear.dxf", "dxp__arcs-as-splines.dxf"}) {
        const std::string yol = (std::filesystem::path(ornekler) / ad).string();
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
