// Reading the members of a package: ZIP members by exact name, with a cap on
// each member's unpacked size so that a small hostile archive cannot make
// the reader inflate gigabytes, and XML members parsed safely. The package
// readers of this folder use it.
//
// TODO(core): the controller-parameter reader in cam unpacks its Technical
// member with the same capped loop; one shared helper in core (linking
// libzip) should serve both.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/errors.h"

struct zip;

namespace velmorak {

// The file is not a ZIP archive, its structure is broken, or a member fails
// its checksum. Readers that treat "not a package" as no result catch this.
class ZipBozukHatasi : public ZipHatasi {
public:
    using ZipHatasi::ZipHatasi;
};

// Largest XML member read, and the most tags ("<") one may hold: a parsed
// document takes several times its text, and tiny elements cost most.
inline constexpr std::size_t PAKET_XML_AZAMI = 32u * 1024u * 1024u;
inline constexpr std::size_t PAKET_XML_ETIKET_AZAMI = 1'000'000;

// A member that the archive does not hold.
class ZipUyeYokHatasi : public ZipHatasi {
public:
    using ZipHatasi::ZipHatasi;
};

class ZipArsiv {
public:
    // Errors: DosyaHatasi (missing file, a folder, no permission; hata_no
    // carries the reason, ENOENT for a missing file), ZipBozukHatasi.
    explicit ZipArsiv(const std::string& yol);
    ~ZipArsiv();
    ZipArsiv(const ZipArsiv&) = delete;
    ZipArsiv& operator=(const ZipArsiv&) = delete;

    bool var(std::string_view ad) const;

    // The whole member. Errors: ZipUyeYokHatasi; ZipHatasi when it unpacks
    // to more than azami bytes (also when its stored size lies), is
    // encrypted, uses an unsupported method or cannot be inflated;
    // ZipBozukHatasi on a checksum failure.
    std::string oku(std::string_view ad, std::size_t azami) const;

    const std::string& yol() const { return yol_; }

private:
    std::string yol_;
    zip* z_ = nullptr;
};

// Parses an XML member (the declaration decides the encoding). pugixml
// loads no external entity and expands no user-defined one.
// Errors: XmlHatasi naming the member and the place of the fault, or when
// the member holds more than PAKET_XML_ETIKET_AZAMI tags.
void xml_oku(pugi::xml_document& belge, std::string_view metin, const std::string& uye_adi);

}  // namespace velmorak
