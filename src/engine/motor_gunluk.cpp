#include "engine/motor_gunluk.h"

#include <spdlog/logger.h>

namespace velmorak {

// The program's log service (system/gunluk.h); weak, so that a program
// without it links and logs nothing.
spdlog::logger& log(std::string_view alt) __attribute__((weak));

void motor_gunlugu(std::string_view ad, GunlukSeviye seviye, const std::string& metin) {
    if (!&log) return;
    try {
        spdlog::logger& l = log(ad);
        if (seviye == GunlukSeviye::uyari) l.warn(metin);
        else l.info(metin);
    } catch (...) {
        // A log line never ends a nesting run.
    }
}

}  // namespace velmorak
