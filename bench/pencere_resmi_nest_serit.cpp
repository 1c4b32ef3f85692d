// The nesting window's ribbon for the window picture tool: "nest_serit_1",
// "nest_serit_2" and "nest_serit_3" (the ribbon by tabs, one picture per
// tab, on a window narrow enough for tabs: 1024 x 700 unless --size says
// otherwise) and "nest_arama" (the command search for "dizi" with its hit
// in the log).
#include "bench/pencere_resmi.h"

#include "nest_window/nest_penceresi.h"
#include "nest_window/serit.h"
#include "tests/nest_window/ornek_is.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

std::shared_ptr<nest::NestPenceresi> ac(Ortam& o, int w, int h) {
    nest::kabuga_bagla();
    // A command the search runs may answer with a message box: the picture
    // shows the window, so the boxes stay closed.
    nest::Kutular kutular;
    kutular.evet_hayir_iptal = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<bool>();
    };
    kutular.mesaj = [](const std::string&, const std::string&, const std::string&, const std::string&) {};
    kutular.dosya = [](const std::string&, const nest::Kutular::DosyaSorusu&) { return std::string(); };
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, nest::ornek::iki_levhali(), kutular));
    if (o.genislik > 0 && o.yukseklik > 0) {
        w = o.genislik;
        h = o.yukseklik;
    }
    o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    o.y.cagir("wm", "geometry", n->pen(), std::to_string(w) + "x" + std::to_string(h) + "+0+0");
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0 && o.y.cagir("winfo", "width", n->pen()).tam() == w; },
              std::chrono::milliseconds(3000));
    nest::NestSeridi* s = nest::nest_seridi(*n);
    o.y.bekle([&] { return s && s->sigdirma_sayisi > 0; }, std::chrono::milliseconds(3000));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(200));
    n->_tam_gorunum();
    return n;
}

std::string sekme(Ortam& o, int no) {
    auto n = ac(o, 1024, 700);
    nest::NestSeridi* s = nest::nest_seridi(*n);
    s->_sekme_sec(no);
    s->_sigdir();
    return n->pen();
}

pencere_resmi::Kayit k1("nest_serit_1", [](Ortam& o) { return sekme(o, 0); });
pencere_resmi::Kayit k2("nest_serit_2", [](Ortam& o) { return sekme(o, 1); });
pencere_resmi::Kayit k3("nest_serit_3", [](Ortam& o) { return sekme(o, 2); });

pencere_resmi::Kayit arama("nest_arama", [](Ortam& o) {
    auto n = ac(o, 1366, 768);
    nest::UstCubuk* u = nest::ust_cubugu(*n);
    o.y.cagir("focus", "-force", u->arama_girisi);
    o.y.cagir("event", "generate", u->arama_girisi, "<FocusIn>");
    o.y.cagir("set", n->komut_ara, tk::Ham{"dizi"});
    o.y.cagir("event", "generate", u->arama_girisi, "<Return>");
    o.y.cagir(u->arama_girisi, "icursor", "end");
    return n->pen();
});

}  // namespace
