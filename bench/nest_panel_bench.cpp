// The parts list of the nesting window with 500 part types: the first
// redraw (thumbnails of the rows near the view drawn and cached), a redraw
// from the cache, and scrolling the whole list three rows at a time with the
// idle check that draws rows coming into view; each step is one pass of the
// event loop, so its time is how long the loop is blocked. Needs a display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" nest_panel_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "tests/nest_window/ornek_turler.h"

using namespace velmorak;
using namespace std::chrono_literals;
using Saat = std::chrono::steady_clock;

static double ms(Saat::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int main() {
    tk::Yorumlayici y;
    y.cagir("wm", "withdraw", ".");
    nest::panelleri_bagla();
    auto n = std::make_unique<nest::NestPenceresi>(y, ".", nullptr, nest::ornek::cok_turlu(500, 4));
    y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    y.cagir("wm", "geometry", n->pen(), "1400x860+0+0");
    y.bekle([&] { return n->tam_cizim_sayisi > 0; }, 5000ms);
    y.bekle([] { return false; }, 300ms);
    nest::SolPanel* sol = nest::sol_paneli(*n);
    sol->resimleri_bosalt();
    auto t0 = Saat::now();
    sol->_liste_ciz();
    y.guncelle_bosta();
    const double ilk = ms(Saat::now() - t0);
    t0 = Saat::now();
    sol->_liste_ciz();
    y.guncelle_bosta();
    const double onbellekten = ms(Saat::now() - t0);
    std::printf("satir: %zu, ogeler: %zu\n", sol->_liste_gorunen.size(),
                y.cagir(sol->liste, "find", "all").liste().size());
    std::printf("ilk cizim (resimler yapilir): %.1f ms, onbellekten: %.1f ms\n", ilk, onbellekten);
    std::vector<double> adimlar;
    const int cizim0 = sol->cizim_sayisi;
    for (int adim = 0; adim < 2000; ++adim) {
        t0 = Saat::now();
        y.cagir(sol->liste, "yview", "scroll", 1, "units");  // a tenth of the view, about 3 rows
        y.pompala();
        y.guncelle_bosta();
        y.pompala();
        adimlar.push_back(ms(Saat::now() - t0));
        if (y.cagir(sol->liste, "yview").liste()[1].ondalik() >= 1.0) break;
    }
    std::sort(adimlar.begin(), adimlar.end());
    double toplam = 0;
    for (double a : adimlar) toplam += a;
    std::printf("kaydirma: %zu adim, %d yeniden cizim, ortalama %.2f ms, medyan %.2f ms, en uzun %.1f ms\n",
                adimlar.size(), sol->cizim_sayisi - cizim0, toplam / static_cast<double>(adimlar.size()),
                adimlar[adimlar.size() / 2], adimlar.back());
    n.reset();
    return 0;
}
