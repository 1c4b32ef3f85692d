// A stand-in program for the single-instance test, started as separate
// processes:
//   birinci <file>   first copy: listens and writes each received list to <file>, one path a line, then ends
//   ikinci <path>... later copy: hands the paths over; exit 0 when acknowledged
//   kilitle          takes the lock, says "kilit 1" or "kilit 0" and waits to be killed
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "system/tek_kopya.h"

int main(int argc, char** argv) {
    using namespace velmorak;
    if (argc < 2) return 64;
    const std::string kip = argv[1];
    if (kip == "kilitle") {
        std::printf("kilit %d\n", ilk_kopya_mi() ? 1 : 0);
        std::fflush(stdout);
        while (true) ::pause();
    }
    if (kip == "birinci" && argc == 3) {
        if (!ilk_kopya_mi()) return 3;
        std::atomic<bool> geldi{false};
        const std::string cikti = argv[2];
        dinle([&](const std::vector<std::string>& dosyalar) {
            std::ofstream f(cikti + ".yaziliyor", std::ios::binary);
            for (const auto& d : dosyalar) f << d << "\n";
            f.close();
            std::rename((cikti + ".yaziliyor").c_str(), cikti.c_str());
            geldi = true;
        });
        std::printf("hazir\n");
        std::fflush(stdout);
        for (int i = 0; i < 300 && !geldi; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        dinlemeyi_bitir();
        return geldi ? 0 : 4;
    }
    if (kip == "ikinci") {
        if (ilk_kopya_mi()) return 2;
        std::vector<std::string> dosyalar(argv + 2, argv + argc);
        return ilet(dosyalar, 8.0) ? 0 : 1;
    }
    return 64;
}
