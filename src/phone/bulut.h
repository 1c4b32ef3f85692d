// The job upload package for the outside phone service, its change
// fingerprint and the service's settings. Nothing here runs unless the user
// has configured the service and switched it on: the settings live in a
// private per-user file ("bulut.json", mode 0600), the address must be
// HTTPS, and no key is built into the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "phone/telefon_sunucu.h"

namespace velmorak::telefon {

struct BulutAyari {
    bool acik = false;
    std::string adres;     // https://...
    std::string kullanici;
    std::string sifre;     // never logged, never shown
};

// Reads the settings; none when the file is missing, not private (another
// user may read or write it), not valid, switched off or not HTTPS.
std::optional<BulutAyari> bulut_ayari_oku(const std::filesystem::path& dosya);
// Writes the settings privately (0600) through a temporary file and a rename.
bool bulut_ayari_yaz(const std::filesystem::path& dosya, const BulutAyari& a);

// A member name of the upload ZIP: separators, "..", control characters and
// anything else that could leave the archive's top level become "_".
std::string uye_adi_temizle(std::string_view ad);

// The fingerprint of everything the package holds: the whole stored job
// (every sheet and part geometry), the technology record, the price values
// and the company details.
std::string degisim_izi(const IsKaydi& d);

// The package: "ozet.json", "levha_NNN.png", "teklif.pdf" and "dosya/..."
// members for the DXF, G-code and controller package (a kind that cannot be
// made is left out).
std::string yukleme_paketi(const IsKaydi& d);

// Sends the package over HTTPS (certificate and host checked); the
// reply's status, or an error text. Never called when the settings are off.
std::pair<long, std::string> paketi_gonder(const BulutAyari& a, const std::string& ad, const std::string& paket);

}  // namespace velmorak::telefon
