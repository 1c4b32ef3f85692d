// Data and resource folders.
#include "system/uygulama_yollari.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/klasorler.h"

#ifndef VELMORAK_KAYNAK_AGACI
#define VELMORAK_KAYNAK_AGACI "."
#endif

namespace velmorak {

namespace fs = std::filesystem;

namespace {

const char* const UYGULAMA_ADI = "Tolvessa";

std::mutex g_kilit;
std::optional<fs::path> g_program_klasoru;  // decided folder of an installed build, or the one set

fs::path bu_dosyanin_klasoru() {
    if (!dondurulmus_mu()) return fs::path(VELMORAK_KAYNAK_AGACI);
    return platform::yurutulebilir_yolu().parent_path();
}

}  // namespace

bool dondurulmus_mu() {
#ifdef VELMORAK_KURULU
    return true;
#else
    return false;
#endif
}

fs::path kaynak_klasoru() { return bu_dosyanin_klasoru(); }

bool _klasore_gercekten_yazilabiliyor_mu(const fs::path& klasor) {
    std::error_code ec;
    fs::create_directories(klasor, ec);
    if (ec) return false;
    const fs::path test_yolu = klasor / ".yazma_testi.tmp";
    {
        std::ofstream dosya(test_yolu, std::ios::binary | std::ios::trunc);
        if (!dosya) return false;
        dosya << "test";
        dosya.close();
        if (!dosya) return false;
    }
    return fs::remove(test_yolu, ec) && !ec;
}

fs::path _appdata_yedek_klasoru() { return platform::kullanici_veri_klasoru() / UYGULAMA_ADI; }

fs::path _kurulu_program_klasoru(const fs::path& exe_klasoru) {
    if (_klasore_gercekten_yazilabiliyor_mu(exe_klasoru)) return exe_klasoru;
    fs::path yedek = _appdata_yedek_klasoru();
    fs::create_directories(yedek);  // an error here reaches the caller
    return yedek;
}

fs::path program_klasoru() {
    std::lock_guard kilit(g_kilit);
    if (g_program_klasoru) return *g_program_klasoru;
    // A built program keeps its data beside itself (or in the per-user folder)
    // whether it was installed or built from a checkout: the sources are only
    // read, never written, and two checkouts or users never share settings.
    fs::path secilen = _kurulu_program_klasoru(platform::yurutulebilir_yolu().parent_path());
    g_program_klasoru = secilen;
    return secilen;
}

void program_klasoru_ayarla(const fs::path& klasor) {
    fs::create_directories(klasor);
    std::lock_guard kilit(g_kilit);
    g_program_klasoru = fs::absolute(klasor);
}

}  // namespace velmorak
