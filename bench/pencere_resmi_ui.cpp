// Windows of src/ui for the window picture tool: the splash at its last step
// ("acilis") and a sheet of every icon at 16, 24 and 32 px, in colour and
// grey ("simgeler"). The language layer sets up --lang here.
#include "bench/pencere_resmi.h"

#include "ui/acilis.h"
#include "tk/eksik_kaydi.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ui/simge.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// Each icon in a cell of its own: its name, then the three sizes in colour
// and under them in grey. The cells are as wide as the longest name needs,
// and as many go in a row as the screen (or --size) takes, so the whole
// sheet shows on a screen of 1366 x 768.
std::string simgeler(Ortam& o) {
    tk::Yorumlayici& y = o.y;
    ui::ekran_olcegi_ayarla(1.0);
    const std::string p = ".simgeler", c = p + ".c";
    y.cagir("toplevel", p, "-background", "white");
    y.cagir("wm", "title", p, tk::Ham{"simgeler"});
    std::vector<std::string> adlar = ui::simge_adlari();
    // The last cell is a name no drawing knows: the grey square.
    adlar.push_back("bilinmeyen");
    const char* yazi = "{DejaVu Sans} 7";
    constexpr int ARA = 2, BOYLAR[] = {16, 24, 32};
    int seridi = -ARA;
    for (int b : BOYLAR) seridi += b + ARA;
    int yazi_gen = 0;
    for (const std::string& ad : adlar)
        yazi_gen = std::max<int>(yazi_gen, static_cast<int>(y.cagir("font", "measure", tk::Ham{yazi}, tk::Ham{ad}).tam()));
    const int yazi_yuk = static_cast<int>(y.cagir("font", "metrics", tk::Ham{yazi}, "-linespace").tam());
    const int GEN = std::max(seridi, yazi_gen) + 6, YUK = yazi_yuk + 1 + 32 + 2 + 32 + 4;
    const int ekran = o.genislik > 0 ? o.genislik : static_cast<int>(y.cagir("winfo", "screenwidth", ".").tam());
    const int sutun = std::max(1, (ekran - 8) / GEN);
    const int satir = static_cast<int>((adlar.size() + sutun - 1) / sutun);
    y.cagir("canvas", c, "-width", sutun * GEN + 4, "-height", satir * YUK + 4, "-background", "white",
            "-highlightthickness", 0);
    y.cagir("pack", c);
    for (std::size_t i = 0; i < adlar.size(); ++i) {
        const std::string& ad = adlar[i];
        const int x = 4 + static_cast<int>(i % sutun) * GEN, yy = 2 + static_cast<int>(i / sutun) * YUK;
        y.cagir(c, "create", "text", x, yy, "-text", tk::Ham{ad}, "-anchor", "nw", "-font", tk::Ham{yazi}, "-fill",
                "#2E3440");
        for (bool gri : {false, true}) {
            // Bottom-aligned in a band of 32 px, so the sizes read as a row.
            const int taban = yy + yazi_yuk + 1 + (gri ? 34 : 0) + 32;
            int gx = x;
            for (int boy : BOYLAR) {
                y.cagir(c, "create", "image", gx, taban, "-image", ui::simge(y, ad, boy, gri), "-anchor", "sw");
                gx += boy + ARA;
            }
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
