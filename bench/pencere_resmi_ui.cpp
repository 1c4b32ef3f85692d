// Windows of src/ui for the window picture tool: the splash at its last step
// ("acilis") and a sheet of every icon at 16, 24 and 32 px, in colour and
// grey ("simgeler"). The language layer sets up --lang here.
#include "bench/pencere_resmi.h"

#include "ui/acilis.h"
#include "tk/eksik_kaydi.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ui/simge.h"

#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

// With the miss record on, every text the program hands to t() itself (log
// lines, canvas texts, rows it fills in) is recorded with what it gave, not
// only those that reach the choke point.
pencere_resmi::DilKaydi dil([](const std::string& kod) {
    dil::kur(kod);
    if (kod != "tr" && tk::eksik_kaydi_acik()) {
        t_kur([](std::string_view m) {
            std::string r = dil::detail::cevir_t(m);
            tk::gosterileni_kaydet(m, r);
            return r;
        });
        dil::detail::veri_kancasi_kur([](std::string_view v) {
            tk::veri_kaydet(v);
            pencere_resmi::veri_ekle(v);
        });
    }
});

std::string simgeler(Ortam& o) {
    tk::Yorumlayici& y = o.y;
    ui::ekran_olcegi_ayarla(1.0);
    const std::string p = ".simgeler", c = p + ".c";
    y.cagir("toplevel", p, "-background", "white");
    y.cagir("wm", "title", p, tk::Ham{"simgeler"});
    const auto& adlar = ui::simge_adlari();
    constexpr int SUTUN = 8, GEN = 188, YUK = 54;
    const int satir = static_cast<int>((adlar.size() + SUTUN - 1) / SUTUN);
    y.cagir("canvas", c, "-width", SUTUN * GEN + 8, "-height", satir * YUK + 8, "-background", "white",
            "-highlightthickness", 0);
    y.cagir("pack", c);
    for (std::size_t i = 0; i < adlar.size() + 1; ++i) {
        // The last cell is a name no drawing knows: the grey square.
        const std::string ad = i < adlar.size() ? adlar[i] : std::string("bilinmeyen");
        const int x = 6 + static_cast<int>(i % SUTUN) * GEN, yy = 4 + static_cast<int>(i / SUTUN) * YUK;
        y.cagir(c, "create", "text", x, yy, "-text", tk::Ham{ad}, "-anchor", "nw", "-font", "{DejaVu Sans} 8",
                "-fill", "#2E3440");
        int gx = x;
        for (bool gri : {false, true})
            for (int boy : {16, 24, 32}) {
                y.cagir(c, "create", "image", gx, yy + 16, "-image", ui::simge(y, ad, boy, gri), "-anchor", "nw");
                gx += boy + 6;
            }
    }
    return p;
}

pencere_resmi::Kayit simgeler_kaydi("simgeler", simgeler);

// The splash with its bar full and the last status text, before the fade.
pencere_resmi::Kayit acilis_kaydi("acilis", [](Ortam& o) {
    auto a = o.tut(std::make_shared<ui::AcilisEkrani>(o.y, ".", [] {}));
    a->son_adima_git();
    return a->yol();
});

}  // namespace
