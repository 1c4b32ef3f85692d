// The drawing editor's command forms for the window picture tool: the array
// form over a drawing whose selection it copies ("editor_dizi") and the
// offset form over a drawing with holes ("editor_ofset"). The forms are
// opened by the real ribbon commands; the picture shows the editor window
// with the form over it.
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

std::shared_ptr<EditorPenceresi> ac(Ortam& o, const char* ornek) {
    const std::string yol = (o.veri / "dxf-samples" / ornek).string();
    const Analiz an = analiz_et(cizim_oku(yol));
    Editor_acilisi a;
    a.ust = ".";
    a.model.ogeler = analiz_ogeleri(an);
    a.model.ad = ornek;
    a.model.dosya = yol;
    auto w = o.tut(std::make_shared<EditorPenceresi>(o.y, std::move(a)));
    if (o.genislik > 0 && o.yukseklik > 0)
        o.y.cagir("wm", "geometry", w->pen, std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    o.y.bekle([] { return false; }, std::chrono::milliseconds(1200));
    if (const std::string g = o.y.cagir("grab", "current").metin(); !g.empty()) o.y.cagir("grab", "release", g);
    return w;
}

// Runs a ribbon command whose form stays open: the form is shown without
// waiting and the command sees a cancel, so nothing changes.
void formla(Ortam& o, EditorPenceresi& w, const std::string& komut) {
    tk::Yorumlayici& y = o.y;
    std::string yol;
    w.k.k.sor = [&](const std::string& b, const Form_alanlari& a, const Json& d, const std::string& ac) {
        yol = cizim_diyaloglari::sayilar_ac(y, w.pen, b, a, d, ac).yol;
        return std::optional<Json>();
    };
    w.komut_ara(komut);
    if (!yol.empty()) {
        y.cagir("update", "idletasks");
        // Over the middle of the canvas, as the placement service puts dialogs.
        const long long x = y.cagir("winfo", "rootx", w.tuval).tam() + y.cagir("winfo", "width", w.tuval).tam() / 2 -
                            y.cagir("winfo", "reqwidth", yol).tam() / 2;
        const long long yy = y.cagir("winfo", "rooty", w.tuval).tam() + y.cagir("winfo", "height", w.tuval).tam() / 3;
        y.cagir("wm", "geometry", yol, "+" + std::to_string(x) + "+" + std::to_string(yy));
        y.cagir("raise", yol);
        y.cagir("update");
    }
}

pencere_resmi::Kayit editor_dizi("editor_dizi", [](Ortam& o) {
    auto w = ac(o, "osc__polygon-many-holes.dxf");
    // The outline and its holes selected: what the array copies.
    for (const EOge& e : w->m.ogeler) w->m.secili.insert(e.id);
    w->ciz();
    w->durum_guncelle();
    formla(o, *w, "dizi");
    return w->pen;
});

pencere_resmi::Kayit editor_ofset("editor_ofset", [](Ortam& o) {
    auto w = ac(o, "osc__polygon-many-holes.dxf");
    formla(o, *w, "ofset");
    return w->pen;
});

}  // namespace
