// The drawing editor for the window picture tool: a sample drawing with
// findings ("editor") and the same drawing with a box selection being
// dragged over it ("editor_secim").
#include "bench/pencere_resmi.h"

#include "editor/editor_giris.h"
#include "editor/editor_penceresi.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"

#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

std::shared_ptr<EditorPenceresi> editor_ac(Ortam& o, const char* ornek) {
    const std::string yol = (o.veri / "dxf-samples" / ornek).string();
    const Analiz an = analiz_et(cizim_oku(yol));
    Editor_acilisi a;
    a.ust = ".";
    a.model.ogeler = analiz_ogeleri(an);
    a.model.ad = ornek;
    a.model.dosya = yol;
    auto w = o.tut(std::make_shared<EditorPenceresi>(o.y, std::move(a)));
    if (o.genislik > 0 && o.yukseklik > 0)
        o.y.cagir("wm", "geometry", w->pen, std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik));
    // Let the first definition, the analysis and the fits run.
    o.y.bekle([] { return false; }, std::chrono::milliseconds(1200));
    return w;
}

pencere_resmi::Kayit editor("editor", [](Ortam& o) { return editor_ac(o, "skd__supported_entities.dxf")->pen; });

pencere_resmi::Kayit editor_secim("editor_secim", [](Ortam& o) {
    auto w = editor_ac(o, "skd__supported_entities.dxf");
    tk::Yorumlayici& y = o.y;
    if (const std::string g = y.cagir("grab", "current").metin(); !g.empty()) y.cagir("grab", "release", g);
    const long long W = y.cagir("winfo", "width", w->tuval).tam(), H = y.cagir("winfo", "height", w->tuval).tam();
    // A crossing box dragged from right to left over the middle of the drawing.
    const long long x0 = W * 62 / 100, y0 = H * 30 / 100, x1 = W * 38 / 100, y1 = H * 70 / 100;
    // The box is released (the lines it touches are selected) and dragged
    // again with Shift, so that the picture shows both the selection and the box.
    y.cagir("event", "generate", w->tuval, "<ButtonPress-1>", "-x", x0, "-y", y0, "-button", 1);
    y.cagir("event", "generate", w->tuval, "<B1-Motion>", "-x", x1, "-y", y1, "-state", 256);
    y.cagir("event", "generate", w->tuval, "<ButtonRelease-1>", "-x", x1, "-y", y1, "-state", 256, "-button", 1);
    // (Away from the first press, so that Tk does not take it for a double click.)
    y.cagir("event", "generate", w->tuval, "<ButtonPress-1>", "-x", x0 + 40, "-y", y0 - 30, "-state", 1, "-button", 1);
    y.cagir("event", "generate", w->tuval, "<B1-Motion>", "-x", x1 - 40, "-y", y1 + 30, "-state", 257);
    y.cagir("update");
    return w->pen;
});

}  // namespace
