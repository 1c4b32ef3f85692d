// cizim_degismezlik [--sirali] [--ayrinti] FILE...: reads each drawing as it is and
// drawn again the ways the invariance tests draw the samples (turned by 90,
// 180 and 270 degrees, mirrored, moved by 1e5 mm, its closed items started
// at another point, its items reversed and shuffled), and prints one line
// for every drawing and way whose reading differs (parts, holes, areas
// beyond 0.1 %, kinds of findings), then the counts. --sirali leaves out
// the ways that reorder or reverse the open items; --ayrinti prints under
// each such line the findings (kind and text) one reading has and the other
// lacks. Exits 1 when any
// reading differs, 2 on bad arguments.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "core/errors.h"
#include "parts/yeniden_cizim.h"

using namespace velmorak;

int main(int argc, char** argv) {
    bool sirali = false, ayrinti = false;
    int ilk = 1;
    for (; ilk < argc; ++ilk) {
        if (std::strcmp(argv[ilk], "--sirali") == 0)
            sirali = true;
        else if (std::strcmp(argv[ilk], "--ayrinti") == 0)
            ayrinti = true;
        else
            break;
    }
    if (argc <= ilk) {
        std::fprintf(stderr, "kullanım: cizim_degismezlik [--sirali] [--ayrinti] DOSYA...\n");
        return 2;
    }
    const auto yollar = yeniden_cizim::cizilisler();
    std::size_t cizim = 0, denenen = 0, farkli = 0, okunamayan = 0;
    std::set<std::string> farkli_cizimler;
    for (int i = ilk; i < argc; ++i) {
        std::shared_ptr<const Cizim> c;
        try {
            c = std::make_shared<const Cizim>(cizim_oku(argv[i]));
        } catch (const std::exception& h) {
            // a file the reader refuses has no parts to compare
            std::printf("%s\t-\tnot read: %s\n", argv[i], hata_metni(h).c_str());
            ++okunamayan;
            continue;
        }
        ++cizim;
        const yeniden_cizim::Okuma ilk_okuma = yeniden_cizim::okuma(c);
        for (const auto& y : yollar) {
            if (sirali && y.sirasiz) continue;
            ++denenen;
            const yeniden_cizim::Okuma o = yeniden_cizim::okuma(y.ciz(*c));
            const std::string f = yeniden_cizim::fark(ilk_okuma, o);
            if (f.empty()) continue;
            ++farkli;
            farkli_cizimler.insert(argv[i]);
            std::printf("%s\t%s\t%s\n", argv[i], y.ad, f.c_str());
            if (ayrinti) {
                std::vector<std::string> yalniz;
                std::set_difference(ilk_okuma.bulgular.begin(), ilk_okuma.bulgular.end(), o.bulgular.begin(),
                                    o.bulgular.end(), std::back_inserter(yalniz));
                for (const std::string& b : yalniz) std::printf("\t\tonly as read: %s\n", b.c_str());
                yalniz.clear();
                std::set_difference(o.bulgular.begin(), o.bulgular.end(), ilk_okuma.bulgular.begin(),
                                    ilk_okuma.bulgular.end(), std::back_inserter(yalniz));
                for (const std::string& b : yalniz) std::printf("\t\tonly %s: %s\n", y.ad, b.c_str());
            }
            std::fflush(stdout);
        }
    }
    std::printf("%zu drawings read (%zu not), %zu drawn again, %zu read otherwise, over %zu drawings\n", cizim,
                okunamayan, denenen, farkli, farkli_cizimler.size());
    return farkli ? 1 : 0;
}
