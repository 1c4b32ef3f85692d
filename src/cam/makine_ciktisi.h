// The controller package of one nested sheet: a ZIP of XML members and two
// binary record files (shape records with handle, channel and lead-in;
// geometry records with the vertices), in the drawing layout ".lxds" or the
// unsigned nesting-result layout ".nrp2"; the sheet's shapes taken from its
// cutting plan, the channel table of the layer parameters, the blocks
// member, and the read-back summary of a written package.
//
// Everything here is a function of its arguments: the job is only read (the
// plan gets its settings as an argument), nothing is kept between calls and
// nothing is written to disk; the caller writes the returned bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cam/cam.h"
#include "core/json.h"
#include "model/nest_model.h"

namespace velmorak {

inline constexpr std::string_view PAKET_PROGRAM = "VELMORAK";  // "info.xml" AppName
inline constexpr std::string_view PAKET_SURUM = "1.0";         // "info.xml" AppVer
inline constexpr std::string_view _XML_BAS = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// {"kesim": 1, "isaretleme": 15, "tabaka": 14}, in this order.
const Json& VARSAYILAN_KANALLAR();

// ------------------------------------------------------------ XML values

// Free text made fit for XML: control characters other than tab, line feed
// and carriage return are dropped (XML cannot hold them even escaped), and
// text that is not UTF-8 has its non-ASCII bytes replaced by "?".
std::string xml_metni_temizle(std::string_view metin);
// An attribute value with its own quotes: "&", ">", "<" escaped, line feed,
// carriage return and tab as character references; double quotes around it,
// apostrophes when it holds a double quote but no apostrophe, else every
// double quote as "&quot;". The text is cleaned first.
std::string xml_oz_tirnak(std::string_view metin);
// Element text: "&", ">", "<" escaped; cleaned first.
std::string xml_oge_metni(std::string_view metin);

// ------------------------------------------------------------ archive

// A ZIP archive built in memory, members in the order given: a folder entry
// (name ending in "/") or a member with its bytes, stored or deflated.
// Errors: ZipHatasi.
struct ArsivUyesi {
    std::string ad;
    std::string veri;
    bool klasor = false;
};
std::string bellek_arsivi(const std::vector<ArsivUyesi>& uyeler, bool sikistir);

// ------------------------------------------------------------ binary records
//
// Little-endian records of named objects and members, as the controller
// stores them; a record's bytes are held in a std::string.

inline constexpr std::uint64_t _ADRES0 = 4096;
inline constexpr std::size_t _SEKIL_BOYU = 356;
inline constexpr std::size_t _TUTAMAK_OFS = 72;
inline constexpr std::size_t _KANAL_OFS = 112;
inline constexpr std::size_t _GIRIS_OFS = 212;
inline constexpr int GIRIS_YOK = 0;
inline constexpr int GIRIS_DUZ = 1;
inline constexpr int GIRIS_YAY = 2;

// Name record: 'S', 0, uint16 length, the ASCII name, zeros to a multiple of
// 8. A name outside ASCII or longer than 65535 bytes throws DegerHatasi.
std::string _ad(std::string_view s);
// Member record: C1 x4, int32 idx, int64 length, name, data, C0 x4.
std::string _uye(std::int32_t idx, std::string_view ad, std::string_view veri);
// Object record: D1 x4, int32 0, int64 length, class name, body, D0 x4.
std::string _nesne(std::string_view sinif, std::string_view govde);

// Geometry record of a polyline (100 + 32·N bytes); bulge, when given, holds
// one entry per vertex (fewer throws DegerHatasi). A coordinate that is not
// finite throws DegerHatasi.
std::string poly_geometri(const Nokta_listesi& noktalar, bool kapali,
                          const std::vector<double>* bulge = nullptr);
// The 60-byte LeadParam block of a lead-in.
std::string giris_param(long long tip = GIRIS_YOK, double baslangic = 0.0,
                        double aci_rad = 1.5707963267948966, double uzunluk = 0.0,
                        double yay_r = 1.0, double delme_r = 0.5);
// The 356-byte shape record: the part or plate template with the handle, the
// channel and the lead-in (the default block for the plate or when none is
// given). Handle or channel outside int32, or a lead-in block that is not 60
// bytes, throws DegerHatasi.
std::string poly_sekil(long long tutamak, long long kanal, bool plaka = false,
                       const std::optional<std::string>& giris = std::nullopt);

// A data file: the "BCMP" header page and the records, each padded to 8
// bytes; the address of each record from the start of the file.
struct VeriDosyasi {
    std::string bayt;
    std::vector<std::uint64_t> adresler;
};
VeriDosyasi _veri_dosyasi(const std::vector<std::string>& kayitlar);

// "%.9g" text of a number; not finite throws DegerHatasi.
std::string _s(double v);
// <Point X=".." Y=".."/> leaving out a coordinate within 1e-9 of zero.
std::string _nokta(double x, double y);
// A fresh random version-4 GUID, upper case, in braces (38 characters).
std::string _guid();

// ------------------------------------------------------------ sheet shapes

// One machine shape of a sheet, in cutting order.
struct SekilGirdisi {
    Nokta_listesi noktalar;              // start point first, a closed one not repeated
    bool kapali = false;
    int kanal = 1;
    int tur = -1;                        // part type, or -1
    int parca = -1;                      // copy index for part contour steps, else -1
    bool delik = false;
    std::optional<std::string> giris;    // LeadParam block of closed cut contours
};

// The shapes of the sheet from its cutting plan, built with the job's
// effective settings (uncompensated everywhere when telafili is false) passed
// to the plan builder: the job is not touched. kanallar is laid over
// VARSAYILAN_KANALLAR (null or empty: the defaults).
std::vector<SekilGirdisi> levha_sekilleri(const Is& is_, const Levha& levha,
                                          const Json& kanallar = nullptr, bool telafili = true);
// The step's path without a repeated closing point and without points
// within 1e-6 mm of the previous kept one.
Nokta_listesi _yol_noktalari(const KonturAdimi& adim, bool telafili = true);
double _uzunluk(const Nokta_listesi& yol);

// ------------------------------------------------------------ members

// One block: handle, shape-list handle, name, outline handle, shapes, extra
// attribute text (empty, or " Flags=\"512\"").
struct BlokGirdisi {
    long long tutamak = 0;
    long long liste_tutamak = 0;
    std::string ad;
    long long dis = 0;
    std::vector<long long> sekiller;
    std::string ek;
};
std::string _bloklar_xml(const std::vector<BlokGirdisi>& bloklar);

// "Technical/content.xml": ports 1 to 15 with the layer records of the job
// on their channels. The records are completed on copies (the job is not
// changed). A record that carries cutting values and whose speed is zero,
// negative or not finite throws DegerHatasi naming the layer; a channel that
// is no whole number throws DonusumHatasi; an attribute name that is no XML
// name throws DegerHatasi.
std::string _teknik_xml(const Is& is_, const Json& kanallar);

// ------------------------------------------------------------ the package

struct PaketSonucu {
    std::string bayt;
    int sekil_sayisi = 0;
};

// The package of one sheet: bicim "nrp2" gives the unsigned nesting-result
// layout, anything else the drawing layout; ad names the nesting result.
// Errors of the plan, of the members and of the archive reach the caller.
PaketSonucu paket_olustur(const Is& is_, const Levha& levha, const Json& kanallar = nullptr,
                          bool telafili = true, std::string_view bicim = "lxds",
                          std::string_view ad = "Sonuc1");

// ------------------------------------------------------------ read-back

struct OzetSekli {
    long long tutamak = 0;
    int kanal = 0;
    bool kapali = false;
    Nokta_listesi noktalar;
};
struct PaketOzeti {
    int sekil = 0;
    std::vector<std::pair<int, int>> kanallar;  // channel -> shapes, in order first met
    std::vector<OzetSekli> sekiller;
};

// Reads a written package back from its bytes. Not an archive, a missing
// member: ZipHatasi; shape list not UTF-8, a wrong header or length word, a
// handle that differs from its record, an address or count reaching past
// the data: DegerHatasi. Nothing outside the data is read, and no count
// reserves memory before it is checked against the data.
PaketOzeti oku_ozet(std::string_view veri);

}  // namespace velmorak
