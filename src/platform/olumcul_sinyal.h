// Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): a minimal crash
// report written with async-signal-safe calls only, then the default action.
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>

namespace velmorak::platform {

struct OlumculRaporBilgisi {
    std::filesystem::path klasor;  // where the report goes (made beforehand)
    std::string surum;             // text of the "Sürüm" line
    std::string sistem;            // text of the "Sistem" line
};

// Installs the handlers; a later call replaces the report's data. The data
// is copied into fixed buffers here, since the handler may not allocate.
void olumcul_sinyalleri_kur(const OlumculRaporBilgisi& bilgi);

// Tells the handlers that the coming abort already has its report (the
// terminate hook wrote a full one), so that they only end the process.
void olumcul_rapor_yazildi();

// Creates a new report file "cokme_YYYYmmdd_HHMMSS.txt" in `klasor` for the
// local time `yerel`; when that name is taken (two reports in one second) a
// counter "_2", "_3", ... is added before ".txt". Async-signal-safe. Returns
// the open descriptor (or -1) and writes the full path into `yol`.
int rapor_dosyasi_olustur(const char* klasor, const std::tm& yerel, char* yol, std::size_t yol_boyu);

}  // namespace velmorak::platform
