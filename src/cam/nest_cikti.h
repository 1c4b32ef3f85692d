// The other output files of one nested sheet: the PNG picture (with the part
// colour table every view of the program shares), the geometry DXF of the
// parts' own drawing entities placed on the sheet, and the cut-path DXF of
// the sheet's cutting plan, both on one document with a fixed layer table.
//
// Nothing is kept between calls and the job is only read; each file is made
// in memory and written in the last step through a temporary file and a
// rename, so a failure leaves no partial file behind.
#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxf/dxf.h"
#include "model/nest_model.h"

namespace velmorak {

// ------------------------------------------------------------ colours

inline constexpr std::array<std::string_view, 16> PARCA_RENKLERI = {
    "#22C55E", "#3B82F6", "#F59E0B", "#EC4899", "#8B5CF6", "#F97316", "#14B8A6", "#EF4444",
    "#84CC16", "#6366F1", "#06B6D4", "#D946EF", "#EAB308", "#10B981", "#0EA5E9", "#F43F5E"};

// The colour of colour number no (floor remainder modulo 16: -1 gives the last).
std::string_view parca_rengi(long long no);

// ------------------------------------------------------------ picture

enum class YolKodu { git, ciz, kapat };
struct BilesikYol {
    Nokta_listesi koseler;
    std::vector<YolKodu> kodlar;
};
// One ring after another, each as its points, its first point again, and the
// codes move, line..., close. An empty ring throws DegerHatasi.
BilesikYol _parca_yolu(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler);

// Caps that keep one picture within memory: the width in inches, and the
// pixels of one picture (a long roll sheet is drawn smaller, never larger).
inline constexpr double RESIM_GENISLIK_AZAMI_INC = 30.0;
inline constexpr double RESIM_PIKSEL_AZAMI = 25e6;
inline constexpr double RESIM_KENAR_AZAMI_PX = 30000;  // cairo draws at most 32767 px a side
inline constexpr double RESIM_DPI = 150.0;

// Draws the sheet at genislik_inc inches wide (150 dpi) into a PNG at
// cikti_yolu and returns the path. A sheet width of 0 (or a size that is not
// finite and above zero), a width in inches outside (0, 30], a copy of an
// unknown part type or an empty ring throw DegerHatasi; the file system's
// failure is DosyaHatasi. Nothing is written before the picture is whole.
std::filesystem::path levha_png(const Is& is_, const Levha& levha, const std::filesystem::path& cikti_yolu,
                                double genislik_inc = 4.5, const std::string& baslik = "");

// ------------------------------------------------------------ DXF document

inline constexpr std::array<std::pair<std::string_view, int>, 9> DXF_KATMANLARI = {{
    {"KESIM", 7},
    {"BOS_HAREKET", 8},
    {"SOGUTMA", 3},
    {"PLAKA", 5},
    {"ARTIK", 1},
    {"ISARETLEME", 4},
    {"ISKELET", 6},
    {"DURAKLAMA", 2},
    {"TABAKA", 30},
}};

// A new R2010 document in millimetres with the layers in this order.
dxf::Belge _yeni_belge(const std::array<std::pair<std::string_view, int>, 9>& katmanlar = DXF_KATMANLARI);
// The plate outline on "PLAKA": a shaped stock sheet's outline and holes, or
// the sheet rectangle (also without a job).
void _plaka_siniri(dxf::Belge& belge, const Levha& levha, const Is* is_ = nullptr);
// The plate outline when asked, then the remnant lines (the stored ones, or
// the single artik_x line) on "ARTIK" and the skeleton lines on "ISKELET".
void _levha_ekleri(dxf::Belge& belge, const Is& is_, const Levha& levha, bool plaka_siniri);

// ------------------------------------------------------------ geometry DXF

// Drawing units to sheet millimetres for one copy: minus the part's offset,
// times its unit factor, mirrored, rotated, moved.
dxf::Matris44 _matris(const Parca& parca, const Yerlesim& y);

// Source entities of these kinds are copied; a part with any other kind, an
// entity with a carriage return or line feed in a text value (which would
// start a new group in the file), or no entities at all is written from its
// contours instead.
bool kopyalanabilir_varlik(const dxf::Varlik& v);

// The parts' own drawing on the sheet (no cutting technology), their marking
// and film lines, labels as outlines, common-edge group lines with every
// shared edge once, and the sheet extras; returns cikti_yolu. Where a part's
// entities leave a gap that its contours close (ends within the joining
// tolerance that meet no other end), a LINE across it closes the written
// contour as it is cut.
std::filesystem::path geometri_dxf(const Is& is_, const Levha& levha, const std::filesystem::path& cikti_yolu,
                                   bool plaka_siniri = false);

// ------------------------------------------------------------ cut-path DXF

// The sheet's cutting plan: rapid moves longer than 0.01 mm, every laser-on
// piece on the layer of its step, cooling points, pauses ("DUR"), and the
// plate outline when asked; returns cikti_yolu.
std::filesystem::path kesim_yolu_dxf(const Is& is_, const Levha& levha, const std::filesystem::path& cikti_yolu,
                                     bool plaka_siniri = false);

// ------------------------------------------------------------ file names

// A part or job name made fit for a file name: letters and digits of any
// script, "-", "_", " " and "." stay, every other character (a "/", "\\",
// NUL, a control character, ...) becomes "_"; blanks at both ends go; at
// most DOSYA_ADI_AZAMI bytes (whole characters). A name left empty or made
// only of dots ("." or "..") becomes yedek.
inline constexpr std::size_t DOSYA_ADI_AZAMI = 120;
std::string dosya_adi_temizle(std::string_view ad, std::string_view yedek);

// The path klasor / (cleaned name + uzanti) that no earlier call with the
// same set gave (one export's files) and, with bostaki_dosyalar, that names
// nothing already in the folder (a drawing of the customer's, an earlier
// export): the first free of the name, "_2", "_3", ... The result always
// lies directly in klasor.
std::filesystem::path klasorde_dosya(const std::filesystem::path& klasor, std::string_view ad,
                                     std::string_view uzanti, std::set<std::string>& kullanilan,
                                     std::string_view yedek = "yerlesim", bool bostaki_dosyalar = true);

}  // namespace velmorak
