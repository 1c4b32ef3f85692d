// Nesting many distinct part types: N separate 10 x 10 mm squares, each its
// own part type, on 1000 x 1000 mm sheets. Reports the time against the
// limit, the peak memory and how many copies were placed; the run must end
// within its limit (plus 10 %) with a result.
//
//   kareler_nest [--seconds S] [N...]     (default: 1000 and 5000, 6 s)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/nest_motor.h"
#include "engine/paralel.h"

namespace v = velmorak;

namespace {

long tepe_bellek_mb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

// The largest peak of the live worker processes (VmHWM), in MB.
long isci_tepe_mb() {
    long en = 0;
    for (int pid : v::paralel::isci_kimlikleri()) {
        std::ifstream f("/proc/" + std::to_string(pid) + "/status");
        std::string satir;
        while (std::getline(f, satir))
            if (satir.rfind("VmHWM:", 0) == 0) en = std::max(en, std::atol(satir.c_str() + 6) / 1024);
    }
    return en;
}

bool calistir(int n, double saniye) {
    auto is = std::make_shared<v::Is>();
    is->stoklar.clear();
    is->stoklar.emplace_back("Levha", 1000.0, 1000.0);
    is->ayarlar["parca_araligi"] = 2.0;
    is->ayarlar["kenar_payi"] = 5.0;
    v::Kalanlar kalanlar;
    for (int i = 0; i < n; ++i) {
        auto p = v::geometriden_parca("kare_" + std::to_string(i), "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
        is->parca_ekle({p});
        kalanlar[i] = 1;
    }
    v::Motor m(is);
    const auto bas = std::chrono::steady_clock::now();
    const v::DizSonucu r = m.diz(kalanlar, {}, saniye);
    const double sure = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
    int yerlesen = 0;
    for (const v::Levha& l : r.levhalar) yerlesen += static_cast<int>(l.parcalar.size());
    const bool zamaninda = sure <= saniye * 1.1;
    std::printf("{\"types\": %d, \"limit\": %.1f, \"seconds\": %.2f, \"in_time\": %s, \"placed\": %d, "
                "\"not_placed\": %zu, \"sheets\": %zu, \"peak_mb\": %ld, \"worker_peak_mb\": %ld}\n",
                n, saniye, sure, zamaninda ? "true" : "false", yerlesen, r.yerlesmeyen.size(), r.levhalar.size(),
                tepe_bellek_mb(), isci_tepe_mb());
    return zamaninda && yerlesen + static_cast<int>(r.yerlesmeyen.size()) == n;
}

}  // namespace

int main(int argc, char** argv) {
    if (auto k = v::paralel::isci_girisi(argc, argv)) return *k;
    double saniye = 6.0;
    std::vector<int> sayilar;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) saniye = std::stod(argv[++i]);
        else sayilar.push_back(std::stoi(a));
    }
    if (sayilar.empty()) sayilar = {1000, 5000};
    bool tamam = true;
    for (int n : sayilar) tamam = calistir(n, saniye) && tamam;
    return tamam ? 0 : 1;
}
