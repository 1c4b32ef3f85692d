// The part technique page for the window picture tool: a sample part with
// three holes and a slot, start points, micro-joints, a cooling point, a
// reversed hole, a kerf side and its cut path with the kerf preview
// ("parca_teknik").
#include "bench/pencere_resmi.h"

#include <chrono>
#include <memory>
#include <string>

#include "editor/editor_diyalog_boyut.h"
#include "editor/editor_giris.h"
#include "editor/editor_penceresi.h"
#include "editor/parca_teknik_sayfasi.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

pencere_resmi::Kayit parca_teknik("parca_teknik", [](Ortam& o) {
    auto p = geometriden_parca("flanş", "", {{0, 0}, {160, 0}, {160, 90}, {40, 90}, {0, 50}},
                               {cizim_geo::daire({30, 25}, 8), cizim_geo::daire({80, 45}, 14),
                                cizim_geo::daire({130, 25}, 8), {{110, 60}, {145, 60}, {145, 72}, {110, 72}}});
    p->elle_baslangic = Json{{"1", {22.0, 25.0}}, {"2", {94.0, 45.0}}};
    p->elle_mikro = Json::array({Json::array({0, 160.0, 45.0}), Json::array({0, 80.0, 0.0}), Json::array({4, 127.5, 60.0})});
    p->elle_sogutma = Json::array({Json::array({100.0, 90.0})});
    p->ters = std::set<int>{3};
    p->kerf_yon = Json{{"4", "dis"}};
    Json a = IS_VARSAYILAN_AYARLAR();
    a["kerf_aktif"] = true;
    a["kerf"] = 0.4;
    a["kerf_dis"] = 0.6;
    a["kerf_ic"] = 0.6;
    Editor_acilisi ac;
    ac.ust = ".";
    ac.model.ogeler = parca_ogeleri(*p);
    ac.model.ad = p->ad;
    ac.model.mod = "parca";
    ac.model.parca = p;
    ac.is_ayarlari = a;
    auto w = o.tut(std::make_shared<EditorPenceresi>(o.y, std::move(ac)));
    o.tut(p);
    if (o.genislik > 0 && o.yukseklik > 0)
        o.y.cagir("wm", "geometry", w->pen, std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(1200));
    // The simulation part-way, so that the head and the uncut rest show.
    w->parca_sayfasi->sim_var.ata(0.72);
    w->ciz();
    o.y.cagir("update");
    return w->pen;
});

}  // namespace

namespace {

// The resize dialog over the part page, a new width typed with the lock on
// and earlier widths in the lists ("boyutlandir").
pencere_resmi::Kayit boyutlandir("boyutlandir", [](Ortam& o) {
    auto p = velmorak::geometriden_parca("flanş", "", {{0, 0}, {160, 0}, {160, 90}, {40, 90}, {0, 50}},
                                         {velmorak::cizim_geo::daire({80, 45}, 14)});
    velmorak::Editor_acilisi ac;
    ac.ust = ".";
    ac.model.ogeler = velmorak::parca_ogeleri(*p);
    ac.model.ad = p->ad;
    ac.model.mod = "parca";
    ac.model.parca = p;
    ac.is_ayarlari = velmorak::IS_VARSAYILAN_AYARLAR();
    auto w = o.tut(std::make_shared<velmorak::EditorPenceresi>(o.y, std::move(ac)));
    o.tut(p);
    if (o.genislik > 0 && o.yukseklik > 0)
        o.y.cagir("wm", "geometry", w->pen, std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(1000));
    if (const std::string g = o.y.cagir("grab", "current").metin(); !g.empty()) o.y.cagir("grab", "release", g);
    const auto a = velmorak::cizim_diyaloglari::boyut_degistir_ac(
        o.y, w->pen, 160, 90, velmorak::Json{{"gecmis", {200.0, 120.5, 80.0}}, {"kilit", true}, {"merkez", "sol_alt"}});
    o.tut(a.durum);
    const std::string g = a.yol + ".izgara.g";
    o.y.cagir(g, "delete", 0, "end");
    o.y.cagir(g, "insert", 0, "200");
    o.y.cagir("update", "idletasks");
    const long long x = o.y.cagir("winfo", "rootx", w->tuval).tam() + o.y.cagir("winfo", "width", w->tuval).tam() / 2 -
                        o.y.cagir("winfo", "reqwidth", a.yol).tam() / 2;
    const long long yy = o.y.cagir("winfo", "rooty", w->tuval).tam() + o.y.cagir("winfo", "height", w->tuval).tam() / 4;
    o.y.cagir("wm", "geometry", a.yol, "+" + std::to_string(x) + "+" + std::to_string(yy));
    o.y.cagir("raise", a.yol);
    o.y.cagir("update");
    return a.yol;
});

}  // namespace
