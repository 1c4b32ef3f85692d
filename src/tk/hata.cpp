/*
 * Failures go to one process-wide handler held in a mutex-guarded shared pointer, or to a line on
 * stderr while the slot is null. Installing swaps the pointer and reporting copies it, so threads
 * may do both at once.
 */
#include "tk/hata.h"

#include "core/errors.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace velmorak::tk {

namespace {

std::mutex& kilit() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const HataIsleyici>& yuva() {
    static std::shared_ptr<const HataIsleyici> h;
    return h;
}

// An exception_ptr can't be inspected directly, so it is rethrown and caught by type; null gets
// the fixed text.
std::string aciklama(std::exception_ptr hata) {
    try {
        if (hata) std::rethrow_exception(hata);
        return "bilinmeyen hata";
    } catch (const std::exception& e) {
        return hata_metni(e);
    } catch (...) {
        return "bilinmeyen hata";
    }
}

void varsayilan(std::exception_ptr hata, std::string_view baglam) {
    std::string satir = "VELMORAK: beklenmeyen hata (" + std::string(baglam) + "): " + aciklama(hata) + "\n";
    std::fputs(satir.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

void hata_isleyici_kur(HataIsleyici isleyici) {
    std::shared_ptr<const HataIsleyici> yeni;
    if (isleyici) yeni = std::make_shared<const HataIsleyici>(std::move(isleyici));
    std::lock_guard<std::mutex> l(kilit());
    yuva() = std::move(yeni);
}

void hata_bildir(std::exception_ptr hata, std::string_view baglam) noexcept {
    try {
        std::shared_ptr<const HataIsleyici> h;
        {
            // Only the copy is locked: the handler may itself call hata_isleyici_kur without
            // deadlock, and h keeps it alive if replaced meanwhile.
            std::lock_guard<std::mutex> l(kilit());
            h = yuva();
        }
        if (h) {
            try {
                (*h)(hata, baglam);
                return;
            } catch (...) {
                // No return here, so the original failure is printed too, as a second line.
                varsayilan(std::current_exception(), "hata işleyicisi");
            }
        }
        varsayilan(hata, baglam);
    } catch (...) {
        // Building the line can throw, for example bad_alloc; a literal needs no allocation, and
        // an escape from noexcept would terminate.
        std::fputs("VELMORAK: hata bildirilemedi\n", stderr);
    }
}

}  // namespace velmorak::tk
