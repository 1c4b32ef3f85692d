// Reader of the controller software's part packages (".lxds"): a ZIP of XML
// members (shape list, blocks, part types) and one member of packed binary
// geometry records. Gives the part types of a package as polylines, a
// package (or one part type) laid out as a drawing for `cizim_oku`, and the
// shape count of a package. Nothing here writes a package.
//
// Counts, addresses and lengths come from the file: every read is checked
// against the data, every member is read with a size cap, the points one
// package may make and the shape elements it may expand are capped, and a
// block that inserts itself (directly or through other blocks) is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/errors.h"
#include "core/zip.h"
#include "parts/cizim_model.h"
#include "parts/cizim_oku.h"

namespace velmorak {

// A polyline of a package: points in millimetres and a closed flag; a
// closed one does not repeat its first point.
struct Cizgi {
    Nokta_listesi noktalar;
    bool kapali = false;
};
using Cizgi_listesi = std::vector<Cizgi>;

// Default step of the arc flattening: pieces of max(20 * adim, 0.5) mm.
inline constexpr double EGRI_ADIM = 0.05;

// Largest unpacked members read: the geometry member, and each XML member.
inline constexpr std::size_t LXDS_GEOMETRI_AZAMI = 256u * 1024u * 1024u;
inline constexpr std::size_t LXDS_XML_AZAMI = PAKET_XML_AZAMI;
// Inserts deeper than this yield nothing.
inline constexpr int LXDS_EKLEME_DERINLIGI = 8;
// Shape elements (plain shapes and inserts, each level counted) that one
// package object may expand; a handful of blocks inserting each other ten
// times a level would otherwise ask for billions.
inline constexpr std::size_t LXDS_AZAMI_GENISLEME = 1'000'000;
// The points one package object may make are capped by AZAMI_CIZIM_NOKTASI
// (parts/cizim_oku.h), like a DXF drawing.

// A damaged geometry record: out-of-range read, wrong member mark, a payload
// too short, a value that cannot give a point count. The shape is skipped
// and counted under its class.
class KayitHatasi : public DegerHatasi {
public:
    using DegerHatasi::DegerHatasi;
};

// ------------------------------------------------------- geometry records

// The points that follow p0 along the segment p0 -> p1 with that bulge (p0
// itself not included; the last point stands for p1).
// Errors: KayitHatasi when a value cannot give a point count (NaN, infinite).
Nokta_listesi _yay_noktalari(Nokta p0, Nokta p1, double bulge, double adim = EGRI_ADIM);

// Polyline payload (vertices with bulges) and circle payload (centre,
// radius) -> polyline. azami_nokta: the points the caller still allows;
// past it DegerHatasi (a package limit, not a damaged record).
// Errors: KayitHatasi for a short payload or a value without a point count.
Cizgi _poly(std::string_view veri, std::size_t azami_nokta = AZAMI_CIZIM_NOKTASI);
Cizgi _daire(std::string_view veri);

// The data of the first member of the record at byte address adr of the
// geometry bytes b (a view into b). Errors: KayitHatasi.
std::string_view _uye_verisi(std::string_view b, std::uint64_t adr);

// Throws the DegerHatasi of a package that makes more than AZAMI_CIZIM_NOKTASI points.
[[noreturn]] void nokta_siniri_asildi();

// -------------------------------------------------------------- package

// One package opened for one reading; keeps the archive open while it lives.
class LxdsPaket {
public:
    struct SekilKaydi {
        std::string sinif;
        std::uint64_t adres;  // UINT64_MAX when the written address does not fit
    };

    // Errors: DosyaHatasi, ZipBozukHatasi (not an archive), ZipUyeYokHatasi
    // (no geometry or shape list), ZipHatasi (member too large or broken),
    // XmlHatasi (blocks member not well-formed).
    explicit LxdsPaket(const std::string& yol);

    // The shape with that handle as written, or nothing: not in the shape
    // list (not counted), class not decoded or record damaged (counted in
    // yok_sayilan). Errors: DegerHatasi when the package's point cap is hit.
    std::optional<Cizgi> sekil(const std::string& h);

    // The polylines of a shape element (a plain shape or a block insert) in
    // the coordinates of the element's own level, every insert transform
    // applied. Errors: DegerHatasi for a number of an insert or base point
    // that is not a number, for a block that inserts itself, and past the
    // expansion or point caps.
    Cizgi_listesi ogeler(const pugi::xml_node& sekil_el, int derinlik = 0);

    const ZipArsiv& arsiv() const { return z_; }
    // Handles in the order first met; the later entry of a repeated handle wins.
    const std::vector<std::pair<std::string, SekilKaydi>>& sekiller() const { return sekiller_; }
    const Tur_sayimi& yok_sayilan() const { return yok_sayilan_; }
    bool blok_var(const std::string& ad) const { return bloklar_.count(ad) != 0; }

private:
    ZipArsiv z_;
    std::string geo_;
    std::vector<std::pair<std::string, SekilKaydi>> sekiller_;
    std::unordered_map<std::string, std::size_t> sekil_yeri_;
    pugi::xml_document blok_belgesi_;
    std::unordered_map<std::string, pugi::xml_node> bloklar_;
    Tur_sayimi yok_sayilan_;
    std::size_t nokta_sayisi_ = 0;
    std::size_t genisleme_sayisi_ = 0;
    std::vector<std::string> acik_bloklar_;  // blocks being expanded, outermost first
};

// ------------------------------------------------------------ part types

// One part type of a package: its name, its count and its polylines.
// The largest count a part type of a package may ask for, as in the parts list.
inline constexpr long PAKET_AZAMI_ADET = 100000;

struct PaketParcasi {
    std::string ad;
    long adet = 1;
    Cizgi_listesi ogeler;
};

struct PaketParcalari {
    std::vector<PaketParcasi> parcalar;
    Tur_sayimi yok_sayilan;  // class name -> failed resolutions, in the order first counted
};

// The part types of the package at yol ("Nest2D/Parts/content.xml"); when
// none gives a polyline, the whole drawing as one part type "çizim"
// (cizim_parca_adi; an unnamed entry: adsiz_parca_adi and its place).
// Errors: those of LxdsPaket; XmlHatasi for a malformed part-type member;
// DegerHatasi for an "Amount" that is not a finite number or whose count,
// cut toward zero, lies outside 1 … PAKET_AZAMI_ADET, for a polyline record
// that holds more vertices than it counts, and for an insert number that is
// not a number.
PaketParcalari parcalar(const std::string& yol);

// ---------------------------------------------------------------- drawing

// The part types of the package laid out side by side (20 mm apart, boxes on
// y = 0), or only part type `no` (0-based; negative counts from the end) at
// the origin, as a drawing whose path is yol, or yol + "#" + (no + 1).
// Errors: those of parcalar; AnahtarHatasi for a `no` outside the list;
// DegerHatasi for a part type without any point.
Cizim cizim(const std::string& yol, std::optional<long> no = std::nullopt);

// Shape elements with a geometry address in the package's shape list
// (occurrences of "GeoAddr="); 0 when anything fails.
long varlik_sayisi(const std::string& yol) noexcept;

// Makes cizim_oku read package paths ("x.lxds", "x.lxds#n") through cizim.
// The program calls it once at start-up, before any drawing is read.
void lxds_okuyucuyu_kaydet();

}  // namespace velmorak
