// The sheet editing tools and part sources for the window picture tool:
// "nest_teknikler", the sample job's first sheet with every technique drawn
// (manual start points, micro-joints and cooling points on every copy,
// pauses, name labels, a common-edge group, a remnant line and skeleton
// lines), "miktar_tablosu", the quantity table over the window, and
// "nest_bos_liste", a new job whose parts list shows the start panel.
#include "bench/pencere_resmi.h"

#include "nest_window/duzenle.h"
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "nest_window/tuval_etkilesim.h"
#include "tests/nest_window/ornek_is.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

std::shared_ptr<nest::NestPenceresi> pencere(Ortam& o, Is is_) {
    nest::panelleri_bagla();
    nest::tuval_araclarini_bagla();
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, std::move(is_)));
    if (o.genislik > 0 && o.yukseklik > 0) {
        o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        o.y.cagir("wm", "geometry", n->pen(), std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    }
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0; }, std::chrono::milliseconds(3000));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(300));
    return n;
}

Is teknikli_is() {
    Is is_ = nest::ornek::iki_levhali();
    for (const auto& p : is_.parcalar) {
        const Nokta_listesi& d = p->dis;
        if (d.size() < 3) continue;
        const std::size_t y = d.size() / 2;
        p->elle_baslangic = Json{{"0", {d[0].x, d[0].y}}};
        p->elle_mikro = Json::array({Json::array({0, (d[0].x + d[1].x) / 2, (d[0].y + d[1].y) / 2}),
                                     Json::array({0, (d[y].x + d[y + 1 < d.size() ? y + 1 : 0].x) / 2,
                                                  (d[y].y + d[y + 1 < d.size() ? y + 1 : 0].y) / 2})});
        p->elle_sogutma = Json::array({Json::array({d[y].x, d[y].y})});
    }
    Levha& l = is_.levhalar.at(0);
    l.duraklama = {0, 3};
    for (int i = 1; i < static_cast<int>(l.parcalar.size()); i += 4) l.etiketler.insert(i);
    l.artik_cizgiler = {{2700.0, 0.0, 2700.0, 1500.0}};
    l.iskelet = {{0.0, 700.0, 2700.0, 700.0}, {1350.0, 0.0, 1350.0, 1500.0}};
    return is_;
}

pencere_resmi::Kayit teknikler_kaydi("nest_teknikler", [](Ortam& o) {
    auto n = pencere(o, teknikli_is());
    Levha* l = n->levha_yaz();
    if (l && l->parcalar.size() >= 2) {
        // A common-edge group over the first two copies' boxes.
        const auto a = n->tv.kontur.al(*n->is_, l->parcalar[0]).kutu;
        const auto b = n->tv.kontur.al(*n->is_, l->parcalar[1]).kutu;
        l->ortak_gruplar.push_back(Json{{"indeksler", {0, 1}},
                                        {"hucreler", {{a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}}},
                                        {"bosluk", 0.0}});
    }
    n->_tam_gorunum();
    return n->pen();
});

// The quantity table over the nesting window of `is_`, placed at `yer`.
std::string miktar_tablosu(Ortam& o, Is is_, const char* yer) {
    auto n = pencere(o, std::move(is_));
    nest::_adet_tablosu(*n);
    nest::AdetTablosu* t = nest::adet_tablosu(*n);
    if (!t) return n->pen();
    o.y.cagir("wm", "geometry", t->pen, yer);
    o.y.bekle([] { return false; }, std::chrono::milliseconds(200));
    return t->pen;
}

pencere_resmi::Kayit miktar_kaydi("miktar_tablosu",
                                  [](Ortam& o) { return miktar_tablosu(o, nest::ornek::iki_levhali(), "+200+150"); });

// 44 part types: taller than a laptop's screen, the rows scroll under the button.
pencere_resmi::Kayit uzun_miktar_kaydi("miktar_tablosu_uzun", [](Ortam& o) {
    Is is_ = nest::ornek::iki_levhali();
    std::vector<std::shared_ptr<Parca>> yeni;
    for (int i = static_cast<int>(is_.parcalar.size()); i < 44; ++i)
        yeni.push_back(geometriden_parca("P" + std::to_string(i + 1), "", nest::ornek::dikdortgen(0, 0, 20 + i, 20), {}));
    is_.parca_ekle(yeni);
    return miktar_tablosu(o, std::move(is_), "+200+0");
});

pencere_resmi::Kayit bos_kaydi("nest_bos_liste", [](Ortam& o) { return pencere(o, Is())->pen(); });

}  // namespace
