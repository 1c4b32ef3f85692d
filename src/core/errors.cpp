// Readable kind names and system-error messages.
#include "core/errors.h"

#include <cstring>

namespace velmorak {

std::string hata_metni(const std::exception& e) {
    const char* tur = "Hata";
    if (auto* h = dynamic_cast<const Hata*>(&e)) tur = h->tur();
    return std::string(tur) + ": " + e.what();
}

DosyaHatasi sistem_hatasi(const std::string& islem, const std::string& yol, int hata_no) {
    // strerror_r's GNU form returns the text; it may ignore the buffer.
    char tampon[256];
    const char* neden = strerror_r(hata_no, tampon, sizeof tampon);
    return DosyaHatasi(islem + " '" + yol + "': " + neden, hata_no);
}

}  // namespace velmorak
