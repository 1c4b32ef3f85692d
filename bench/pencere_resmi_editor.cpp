// The drawing editor for the window picture tool: a sample drawing with
// findings ("editor"), a sheet of 180 plates ("editor_plakalar"), the same
// drawing with a box selection being dragged over it ("editor_secim"), and
// the array and offset forms that the real ribbon commands open over the
// editor ("editor_dizi", "editor_ofset").
#include "bench/pencere_resmi.h"

#include "editor/editor_diyalog.h"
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
    // Let the first definition, the analysis and the fits run: on a loaded
    // machine the first definition may come after a fixed wait and clear a
    // selection the picture made.
    o.y.bekle([&] { return static_cast<bool>(w->m.an); }, std::chrono::seconds(20));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(1200));
    return w;
}

pencere_resmi::Kayit editor("editor", [](Ortam& o) { return editor_ac(o, "skd__supported_entities.dxf")->pen; });

// A sheet of 180 plates: the part list with three-digit counts.
pencere_resmi::Kayit editor_plakalar("editor_plakalar",
                                      [](Ortam& o) { return editor_ac(o, "smc__DUAL_EZRPLATES.DXF")->pen; });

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

// Runs a ribbon command whose form stays open: the form is shown without
// waiting and the command sees a cancel, so nothing changes. The form's
// window (the editor's when no form opened).
std::string formla(Ortam& o, EditorPenceresi& w, const std::string& komut) {
    tk::Yorumlayici& y = o.y;
    if (const std::string g = y.cagir("grab", "current").metin(); !g.empty()) y.cagir("grab", "release", g);
    std::string yol;
    w.k.k.sor = [&](const std::string& b, const Form_alanlari& a, const Json& d, const std::string& ac) {
        yol = cizim_diyaloglari::sayilar_ac(y, w.pen, b, a, d, ac).yol;
        return std::optional<Json>();
    };
    w.komut_ara(komut);
    if (yol.empty()) return w.pen;
    y.cagir("update", "idletasks");
    // Over the middle of the canvas, as the placement service puts dialogs.
    const long long x = y.cagir("winfo", "rootx", w.tuval).tam() + y.cagir("winfo", "width", w.tuval).tam() / 2 -
                        y.cagir("winfo", "reqwidth", yol).tam() / 2;
    const long long yy = y.cagir("winfo", "rooty", w.tuval).tam() + y.cagir("winfo", "height", w.tuval).tam() / 3;
    y.cagir("wm", "geometry", yol, "+" + std::to_string(x) + "+" + std::to_string(yy));
    y.cagir("raise", yol);
    y.cagir("update");
    return yol;
}

pencere_resmi::Kayit editor_dizi("editor_dizi", [](Ortam& o) {
    auto w = editor_ac(o, "osc__polygon-many-holes.dxf");
    // The outline and its holes selected: what the array copies.
    for (const EOge& e : w->m.ogeler) w->m.secili.insert(e.id);
    w->ciz();
    w->durum_guncelle();
    return formla(o, *w, "dizi");
});

pencere_resmi::Kayit editor_ofset("editor_ofset", [](Ortam& o) {
    auto w = editor_ac(o, "osc__polygon-many-holes.dxf");
    return formla(o, *w, "ofset");
});

}  // namespace
