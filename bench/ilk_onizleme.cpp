// Time from the start of an automatic nest to its first live preview, as
// the nesting window's run meets it: each run on a new thread, the job's
// automatic-nest options over their defaults, the preview hook set. One
// JSON line per run: seconds to the first preview, to the result, and the
// worker processes the run found running when it started.
//
//   ilk_onizleme [--seconds S] [--runs N] [--cold]
//
// Without --cold the worker pool is warmed first, as the program does after
// its start-up step, and every run finds it ready. --cold ends the pool
// before every run: each run then starts its workers itself, as every run
// did while the pool lived only as long as the thread that built it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/json.h"
#include "engine/hizlandirici.h"
#include "engine/nest_motor.h"
#include "engine/paralel.h"
#include "model/varsayilan_ayarlar.h"

namespace v = velmorak;

namespace {

double simdi() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<v::Parca> parca(const std::string& ad, v::Nokta_listesi dis) {
    return std::make_shared<v::Parca>(ad, "", std::move(dis), std::vector<v::Nokta_listesi>{},
                                      std::vector<v::Nokta_listesi>{}, std::vector<v::VarlikRef>{}, v::Nokta{});
}

v::Nokta_listesi cokgen(int n, double r0, double r1) {
    v::Nokta_listesi p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double r = (i % 2) ? r1 : r0;
        p.push_back({r0 + r * std::cos(a), r0 + r * std::sin(a)});
    }
    return p;
}

// A shop-like job: plates, brackets, gussets, flanges and a toothed ring.
std::shared_ptr<v::Is> ornek_is() {
    auto is = std::make_shared<v::Is>();
    is->parca_ekle({parca("plaka", {{0, 0}, {300, 0}, {300, 150}, {0, 150}}),
                    parca("L", {{0, 0}, {240, 0}, {240, 60}, {60, 60}, {60, 180}, {0, 180}}),
                    parca("ucgen", {{0, 0}, {200, 0}, {0, 120}}), parca("flans", cokgen(24, 90, 90)),
                    parca("disli", cokgen(40, 70, 55))});
    is->stoklar = {v::Stok("S", 3000, 1500)};
    return is;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto kod = v::paralel::isci_girisi(argc, argv)) return *kod;
    double saniye = 6.0;
    int kosular = 3;
    bool soguk = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        try {
            if (a == "--seconds" && i + 1 < argc) saniye = std::stod(argv[++i]);
            else if (a == "--runs" && i + 1 < argc) kosular = std::stoi(argv[++i]);
            else if (a == "--cold") soguk = true;
            else throw std::invalid_argument(a);
        } catch (const std::exception&) {
            std::cerr << "kullanım: ilk_onizleme [--seconds S] [--runs N] [--cold]\n";
            return 2;
        }
    }
    if (!soguk) {
        // The program's warm-up, then time for its second pass.
        v::paralel::isit();
        const std::size_t n = static_cast<std::size_t>(v::hizlandirici::isci_sayisi(v::Json()));
        const double son = simdi() + 120.0;
        while (v::paralel::isci_kimlikleri().size() < n && simdi() < son)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    const v::Kalanlar kalanlar{{0, 40}, {1, 30}, {2, 30}, {3, 20}, {4, 10}};
    for (int k = 0; k < kosular; ++k) {
        if (soguk) v::paralel::kapat();
        const std::size_t hazir = v::paralel::isci_kimlikleri().size();
        std::optional<double> ilk;
        double bitis = 0.0;
        std::size_t levha = 0, yerlesmeyen = 0;
        const double bas = simdi();
        std::thread t([&] {
            auto is = ornek_is();
            v::Motor m(std::make_shared<v::Is>(is->hafif_kopya()));
            m.secenek_ayarla(v::yuva_secenekleri(is->ayarlar));
            m.levha_onizleme = [&](const std::vector<v::LevhaOzeti>&) {
                if (!ilk) ilk = simdi() - bas;
            };
            const v::DizSonucu r = m.diz(kalanlar, {}, saniye);
            bitis = simdi() - bas;
            levha = r.levhalar.size();
            yerlesmeyen = r.yerlesmeyen.size();
        });
        t.join();
        v::Json satir{{"run", k + 1},
                      {"cold", soguk},
                      {"workers_ready", hazir},
                      {"first_preview_seconds", ilk ? v::Json(*ilk) : v::Json()},
                      {"seconds", bitis},
                      {"sheets", levha},
                      {"unplaced", yerlesmeyen}};
        std::cout << v::json_yaz(satir) << std::endl;
    }
    v::paralel::kapat();
    return 0;
}
