// Reading the members of a package: ZIP members by exact name, with a cap on
// each member's unpacked size so that a small hostile archive cannot make
// the reader inflate gigabytes, and XML members parsed safely. The package
// readers and the controller-parameter reader use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The words of the errors of one member reading; the libzip reason follows
// acilamadi and okunamadi.
struct ZipUyeMetni {
    std::string acilamadi;
    std::string okunamadi;
    // The member unpacks past the cap.
    std::string buyuk;
    // Its stored size is past the cap already; without it, buyuk.
    std::function<std::string(std::uint64_t boyut)> beyan_buyuk;
};

class ZipArsiv {
public:
    // What is checked before libzip opens the path.
    enum class Acilis {
        // Only a regular file: libzip calls a folder an unsupported
        // operation (a ZipHatasi) and waits forever on a fifo without a
        // writer.
        duz_dosya,
        // libzip decides (a folder gives a ZipHatasi).
        libzip,
    };

    // Errors: DosyaHatasi (missing file, a folder, no permission; hata_no
    // carries the reason, ENOENT for a missing file), ZipBozukHatasi.
    explicit ZipArsiv(const std::string& yol, Acilis acilis = Acilis::duz_dosya);
    ~ZipArsiv();
    ZipArsiv(const ZipArsiv&) = delete;
    ZipArsiv& operator=(const ZipArsiv&) = delete;

    bool var(std::string_view ad) const;

    // The members' names in archive order; a name libzip cannot give is
    // empty.
    std::vector<std::string> adlar() const;

    // The whole member. Errors: ZipUyeYokHatasi; ZipHatasi when it unpacks
    // to more than azami bytes (also when its stored size lies), is
    // encrypted, uses an unsupported method or cannot be inflated;
    // ZipBozukHatasi on a checksum failure.
    std::string oku(std::string_view ad, std::size_t azami) const;

    // The member at an index of adlar(), with the caller's words for the
    // same errors.
    std::string oku(std::uint64_t indeks, std::size_t azami, const ZipUyeMetni& metin) const;

    const std::string& yol() const { return yol_; }

private:
    std::string yol_;
    zip* z_ = nullptr;
};

// Parses XML text (the declaration decides the encoding). pugixml loads no
// external entity and expands no user-defined one. Errors: XmlHatasi
// "<baslik> okunamadı: <reason> (bayt <offset>)".
void xml_yukle(pugi::xml_document& belge, std::string_view metin, const std::string& baslik);

// Parses an XML member. Errors: XmlHatasi naming the member and the place
// of the fault, or when the member holds more than PAKET_XML_ETIKET_AZAMI
// tags.
void xml_oku(pugi::xml_document& belge, std::string_view metin, const std::string& uye_adi);

}  // namespace velmorak
