// Crash capture: a failure that no code caught ends in a hook that writes a
// crash report into the "gunluk" folder, an ERROR record into the log, and
// hands a short text and the report's path to the crash notice.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace velmorak {

struct CokmeRaporu {
    std::optional<std::filesystem::path> yol;  // none when no file could be written
    std::string kisa;                          // "<kind>: <message>"
};

// Writes "cokme_YYYYmmdd_HHMMSS.txt" (a counter is added when the name is
// taken) and the log record "Beklenmeyen hata (<nerede>): <trace>".
CokmeRaporu cokme_raporu(const std::string& tur, const std::string& deger, const std::string& iz,
                         const std::string& nerede = "program");

// Kind, message and trace text of a caught failure. The trace names the
// call chain at the point of the call (the stack of the failure itself when
// called before unwinding, as the terminate hook does), nested failures
// first, and ends with "<kind>: <message>" and a line end.
struct HataBilgisi {
    std::string tur;
    std::string deger;
    std::string iz;
};
HataBilgisi hata_bilgisi(std::exception_ptr hata);

// Installs the hooks of the whole process: std::set_terminate for failures
// that leave main or any thread, and the fatal-signal handlers with their
// minimal report. The Tk hook is installed by the overload in sistem_tk.h.
void cokme_yakala();

// Sources of the report's "Sürüm" and "Hesap" lines; both are asked at the
// moment of a report, and a failing or missing source gives "?".
void cokme_bilgileri_ayarla(std::function<std::string()> surum, std::function<std::string()> hesap);

// The hook for a failure that ended a thread of ours (see is_parcacigi):
// a report with "iş parçacığı <ad>" and the notice. Never throws.
void is_parcacigi_hatasi(std::exception_ptr hata, const std::string& ad);

// The hook for a failure inside a Tk event callback: report with
// "arayüz olayı" and the notice; the event loop goes on. Never throws.
void tk_hatasi(std::exception_ptr hata);

// Runs `govde` on a new thread named `ad`; a failure that leaves it goes to
// is_parcacigi_hatasi instead of ending the process.
template <class F>
std::jthread is_parcacigi(std::string ad, F govde);

// --- crash notice ----------------------------------------------------------

// A notifier takes the short text and the report path (or none).
using Bildirim = std::function<void(const std::string& kisa, const std::optional<std::filesystem::path>& yol)>;

// Replaces the notifier (none: crashes show nothing).
void bildirim_ayarla(Bildirim bildirim);

// Calls the notifier when one is set; its failure is swallowed.
void _goster(const std::string& kisa, const std::optional<std::filesystem::path>& yol);

// The notice text: short text, the sentence on the recovery record and,
// with a path, "Ayrıntılı rapor:" and the path.
std::string bildirim_metni(const std::string& kisa, const std::optional<std::filesystem::path>& yol);

// --- details ------------------------------------------------------------------

void is_parcacigi_adi_ayarla(const std::string& ad);  // for reports and debuggers

template <class F>
std::jthread is_parcacigi(std::string ad, F govde) {
    return std::jthread([ad = std::move(ad), govde = std::move(govde)](std::stop_token dur) mutable {
        is_parcacigi_adi_ayarla(ad);
        try {
            if constexpr (std::is_invocable_v<F&, std::stop_token>)
                govde(std::move(dur));
            else
                govde();
        } catch (...) {
            is_parcacigi_hatasi(std::current_exception(), ad);
        }
    });
}

}  // namespace velmorak
