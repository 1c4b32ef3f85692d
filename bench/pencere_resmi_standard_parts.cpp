// The standard-part windows for the window picture tool: the card window with
// a shape's form and live preview ("standart_parca"), the sketch card with a
// drawn outline, two locked dimensions and a hole ("eskiz"), and the shaped
// remnant-sheet window reopened from a stored sketch ("sekilli_artik").
#include "bench/pencere_resmi.h"
#include "standard_parts/standart_diyalog.h"

#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Kayit;
using pencere_resmi::Ortam;

// A visible owner out of the picture: the windows are transient for it.
std::string sahip(Ortam& o) {
    if (!o.y.var_mi(".sp_sahip")) {
        o.y.cagir("toplevel", ".sp_sahip");
        o.y.cagir("wm", "geometry", ".sp_sahip", "200x150+1300+700");
    }
    return ".sp_sahip";
}

std::vector<Stok> ornek_stoklar() {
    return {Stok("DKP 3000x1500", 3000, 1500), Stok("Artık A", 1250, 800, 1, true),
            Stok("Artık B", 600, 450.5, 2, true)};
}

Kayit standart_parca("standart_parca", [](Ortam& o) {
    auto d = o.tut(std::make_shared<StandartParcaDiyalogu>(o.y, sahip(o), ornek_stoklar()));
    d->sec("Ankraj plakası");
    return d->pen;
});

Kayit eskiz("eskiz", [](Ortam& o) {
    auto d = o.tut(std::make_shared<StandartParcaDiyalogu>(o.y, sahip(o), ornek_stoklar()));
    d->sec(OZEL);
    d->ad_var.ata("Bağlantı sacı");
    OzelCizim& e = *d->ozel;
    e.noktalar = {{0, 0}, {300, 0}, {300, 120}, {180, 120}, {120, 200}, {0, 200}};
    e.kilit = {0, 5};
    e.kapali = true;
    e.delikler = {{"daire", 60, 60, 0, 0, 0, 0}, {"dikdortgen", 230, 60, 0, 60, 20, 5}};
    e.delikler[0].D = 30;
    e.r_var.ata("5");
    e.arac_var.ata("duzenle");
    e._arac_degisti();
    return d->pen;
});

Kayit sekilli_artik("sekilli_artik", [](Ortam& o) {
    Json eskiz = {{"noktalar", {{0, 0}, {1200, 0}, {1200, 500}, {700, 500}, {700, 900}, {0, 900}}},
                  {"r", 0},
                  {"delikler", {{"daire", 300, 300, 120}}},
                  {"kilit", {0, 1}}};
    Json sekil = {{"dis", Json::array()}, {"delikler", Json::array()}, {"eskiz", eskiz}};
    auto l = o.tut(std::make_shared<LevhaCizim>(o.y, sahip(o), "Artık L", 2, sekil));
    return l->pen;
});

}  // namespace
