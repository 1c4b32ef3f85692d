// The nesting run windows for the window picture tool: "otomatik_yuva_1" …
// "otomatik_yuva_7" (the automatic nest window in its seven kinds, in the
// order oto, bolge, artiksiz, yeniden, doldur, bu_parca, sadece),
// "yuva_gorevi" (the nest task window on a job of three plates) and
// "ilerleme" (the progress window of an automatic run with its live
// preview, taken in the middle of the run).
#include "bench/pencere_resmi.h"

#include "dialogs/otomatik_yuva.h"
#include "dialogs/yuva_gorevi.h"
#include "nest_window/calistirici.h"
#include "nest_window/ilerleme_onizleme.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "tests/nest_window/ornek_is.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;
using namespace std::chrono_literals;

// A job of three plates, two results, some options stored.
std::shared_ptr<Is> ornek(Ortam& o) {
    auto is_ = o.tut(std::make_shared<Is>(nest::ornek::iki_levhali()));
    is_->stoklar.emplace_back("Artık 1", 1200.0, 800.0, 1, true, 5.0);
    is_->stoklar.emplace_back("Levha 2", 2500.0, 1250.0, 6);
    is_->ayarlar["yuva"] = Json{{"coedge", true}, {"coedge_mod", "Hepsi"}, {"oncelik_kullan", true}};
    return is_;
}

std::string otomatik(Ortam& o, int no) {
    const std::string tur = dialogs::OTO_YUVA_TURLERI().at(static_cast<std::size_t>(no - 1));
    auto is_ = ornek(o);
    const std::string sahip = pencere_resmi::gorunur_sahip(o);
    auto w = o.tut(std::make_shared<dialogs::OtomatikYuva>(o.y, sahip, *is_, 2, tur, [] {}));
    return w->pen;
}

pencere_resmi::Kayit k1("otomatik_yuva_1", [](Ortam& o) { return otomatik(o, 1); });
pencere_resmi::Kayit k2("otomatik_yuva_2", [](Ortam& o) { return otomatik(o, 2); });
pencere_resmi::Kayit k3("otomatik_yuva_3", [](Ortam& o) { return otomatik(o, 3); });
pencere_resmi::Kayit k4("otomatik_yuva_4", [](Ortam& o) { return otomatik(o, 4); });
pencere_resmi::Kayit k5("otomatik_yuva_5", [](Ortam& o) { return otomatik(o, 5); });
pencere_resmi::Kayit k6("otomatik_yuva_6", [](Ortam& o) { return otomatik(o, 6); });
pencere_resmi::Kayit k7("otomatik_yuva_7", [](Ortam& o) { return otomatik(o, 7); });

pencere_resmi::Kayit gorev("yuva_gorevi", [](Ortam& o) {
    auto is_ = ornek(o);
    is_->malzeme = Json{{"ad", "Paslanmaz"}, {"kalinlik", 2.0}, {"gaz", "azot"}};
    const std::string sahip = pencere_resmi::gorunur_sahip(o);
    auto w = o.tut(std::make_shared<dialogs::YuvaGorevi>(o.y, sahip, *is_, std::nullopt, false));
    return w->pen;
});

pencere_resmi::Kayit ilerleme("ilerleme", [](Ortam& o) {
    nest::panelleri_bagla();
    Is is_;
    is_.ad = "Örnek iş";
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle(nest::ornek::parcalar(1.0));
    for (auto& p : is_.parcalar) p->adet = 14;
    is_.ayarlar["yuva"] = Json{{"strateji", "Profesyonel"}, {"kullanim", 100}, {"desen", "Kapalı"}};
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, std::move(is_)));
    o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    const int w = o.genislik > 0 ? o.genislik : 1280, h = o.yukseklik > 0 ? o.yukseklik : 800;
    o.y.cagir("wm", "geometry", n->pen(), std::to_string(w) + "x" + std::to_string(h) + "+0+0");
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0; }, 3000ms);
    nest::komut_calistir(*n, "_dizilim", {"tum", "oto"});
    // Mid-run: the preview has drawn a layout with more than one sheet when it can.
    o.y.bekle(
        [&] {
            auto g = nest::ilerleme_penceresi(*n);
            return !g || (g->onizleme && g->onizleme->ozet() && g->onizleme->ozet()->size() > 1 &&
                          g->onizleme->cizim_sayisi > 1);
        },
        20000ms);
    o.y.bekle([] { return false; }, 400ms);
    auto g = nest::ilerleme_penceresi(*n);
    return g ? g->pencere : n->pen();
});

}  // namespace
