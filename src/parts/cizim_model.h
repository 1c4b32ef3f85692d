// The drawing model shared by reading, the drawing check and the windows
// around it: the drawn item `Oge`, the read drawing `Cizim`, the analysis
// defaults and the module constants (tolerances, file types, unit modes, the
// switched-off DWG path), plus the layer roles.
//
// `Oge` is never changed after it is made and has no value equality: hold it
// as OgeRef (shared_ptr<const Oge>) and compare pointers; a repair makes a new
// item and puts it in place of the old one in a list.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "parts/dxf_parca.h"

namespace velmorak {

struct Oge {
    // Prefer oge_yap(); the constructor is public for make_shared.
    Oge(Nokta_listesi pts, bool kapali, VarlikRef varlik, std::string katman, bool sentetik = false);

    Nokta_listesi pts;    // mm
    bool kapali;
    VarlikRef varlik;     // source entity (drawing units); null when made by the program
    std::string katman;
    double uzunluk;       // cevre(pts, kapali), fixed when made
    bool sentetik;        // made by the program (text outline, circle, merge, package)
};

using OgeRef = std::shared_ptr<const Oge>;
using Oge_listesi = std::vector<OgeRef>;

OgeRef oge_yap(Nokta_listesi pts, bool kapali, VarlikRef varlik, std::string katman,
               bool sentetik = false);

// Counts per entity type name, in the order first counted.
using Tur_sayimi = std::vector<std::pair<std::string, long>>;
void say(Tur_sayimi& sayim, const std::string& tur, long kac = 1);

// An entity meant to be drawn that reading could not turn into geometry: a
// block reference left unexpanded (nested too deep, or a block that holds
// itself) or a curve whose values make no shape. The drawing is then not
// the file's, and the check reports it as an error.
struct Okunamayan {
    std::string tur;               // DXF type name
    std::string varlik;            // as messages name it: type, layer, handle
    std::string neden;             // why, as shown to the user
    std::optional<Nokta> konum;    // mm, where it stands when known
};

// A read drawing. Not changed after it is made: the drawing check works on a
// copy of its item list.
struct Cizim {
    Cizim(std::string yol, BelgeRef doc, Oge_listesi ogeler, Tur_sayimi yok_sayilan,
          double birim, std::vector<VarlikRef> metinler = {});

    std::string yol;
    BelgeRef doc;                      // null when not from a DXF document
    Oge_listesi ogeler;
    Tur_sayimi yok_sayilan;
    double birim;                      // mm per drawing unit; pts are already scaled
    std::vector<VarlikRef> metinler;   // TEXT/MTEXT set aside for outlines
    std::vector<std::string> katmanlar;  // distinct item layers, byte order
    // Set by the DXF reading (empty elsewhere), in reading order.
    std::vector<Okunamayan> okunamayanlar;
    // The first entity meant to be cut that the recovery read mended: its
    // values may be missing or another entity's (neden stays empty).
    std::optional<Okunamayan> hasarli_oge;
};

class DwgHatasi : public Hata {
public:
    using Hata::Hata;
    const char* tur() const override { return "DwgHatasi"; }
};

// ------------------------------------------------------------- constants

inline constexpr double TEMEL_TOLERANS = 0.05;    // mm
// Distances closer than this are one distance: far below any drawn gap, far
// above the rounding of coordinates up to some 10 km off the origin. So a
// gap, an overlap or an offset of just a tolerance is judged alike wherever
// the drawing lies (10.3 - 10.1 is a hair over 0.2, moved 1e5 off a hair
// under it).
inline constexpr double UZAKLIK_PAYI = 1e-9;  // mm
inline constexpr double EGRI_HASSASIYETI = 0.05;  // chord deviation

// Layer roles, in the order the windows offer them.
inline constexpr std::array<std::string_view, 4> ESLEME_SECENEKLERI = {
    "Kes", "İşaretle", "Tabaka", "Kesme"};

inline constexpr bool DWG_ACIK = false;
inline constexpr std::array<std::string_view, 1> CIZIM_UZANTILARI = {".dxf"};
inline constexpr std::string_view CIZIM_ADI = "DXF";
inline constexpr std::string_view CIZIM_DESENI = "*.dxf";
inline constexpr std::string_view DWG_YOK_MESAJI =
    "DWG dosyaları desteklenmiyor. Dosyayı CAD programınızda DXF olarak kaydedip açın.";
inline constexpr std::string_view ODA_INDIRME =
    "https://www.opendesign.com/guestfiles/oda_file_converter";
inline constexpr std::array<std::string_view, 3> BIRIM_MODLARI = {"Metrik", "İmparatorluk",
                                                                  "Dosyadan"};

// The seventeen analysis settings with their defaults, in their order. A
// consumer starts from a copy (alt_ayar) and never fills the nested
// katman_esleme in place. Inline, so that it is ready before any static of a
// file that includes this header.
inline const Json VARSAYILAN_AYARLAR = {
    {"kucuk_sil", true},
    {"kucuk_esik", 0.05},
    {"cift_sil", true},
    {"yakin_birlestir", true},
    {"birlestirme_tol", 0.2},
    {"katman_esleme", Json::object()},
    {"cift_tol", 0.01},
    {"puruzsuz", false},
    {"puruzsuz_tol", 0.05},
    {"daire_tani", true},
    {"dis_cerceve", "Otomatik"},
    {"metin_egri", false},
    {"metin_katmani", "İşaretle"},
    {"kucuk_kontur_islem", "Bırak"},
    {"kucuk_kontur_esik", 1.0},
    {"dis_yon", "Otomatik"},
    {"birim_modu", "Dosyadan"},
};

// ------------------------------------------------------------ layer roles

inline constexpr std::array<std::string_view, 3> _TABAKA_KATMAN = {"TABAKA", "FILM", "FİLM"};
inline constexpr std::array<std::string_view, 8> _ISARET_KATMAN = {
    "MARK", "ISARET", "İŞARET", "GRAV", "ENGRAV", "ETCH", "MARKA", "YAZI_KAZI"};
inline constexpr std::array<std::string_view, 16> _KESME_KATMAN = {
    "DIM",    "OLCU",   "ÖLÇÜ",  "TEXT",  "YAZI",  "DEFPOINTS", "CENTER", "AKS",
    "HIDDEN", "GIZLI",  "GİZLİ", "TITLE", "ANTET", "KOTA",      "HATCH",  "TARAMA"};

// Default role of a layer name: "Tabaka", "İşaretle", "Kesme" or "Kes".
std::string varsayilan_esleme(std::string_view katman);

}  // namespace velmorak
