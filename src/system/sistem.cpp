// Data sub-folders and the atomic write of the system services.
#include "system/sistem.h"

#include <system_error>

#include "core/errors.h"
#include "core/files.h"
#include "system/uygulama_yollari.h"

namespace velmorak {

namespace fs = std::filesystem;

fs::path klasor(std::string_view ad) {
    fs::path yol = program_klasoru() / fs::path(std::string(ad));
    std::error_code ec;
    fs::create_directories(yol, ec);  // an existing folder is fine; every call checks again
    if (ec) throw DosyaHatasi("Klasör oluşturulamadı '" + yol.string() + "': " + ec.message(), ec.value());
    return yol;
}

void _atomik_yaz(const fs::path& yol, std::string_view veri) {
    AtomikYazim secenek;
    secenek.gecici_uzanti = ".yaziliyor";
    atomik_yaz(yol, veri, secenek);
}

}  // namespace velmorak
