// Drawing previews without a window: the fit transform that maps drawing
// millimetres onto a picture or canvas, a part's contour in drawing
// coordinates, the two-line summary of a checked drawing, and the cached PNG
// thumbnails of drawings and project files (cairo) in the folder
// "onizlemeler" of the program's data folder.
//
// Thumbnails are written to a temporary file beside their cache name and
// renamed, so a name present in the cache is always a whole picture; entries
// not used for 90 days are pruned by `onizleme_budama_baslat` at start-up.
#pragma once

#include "parts/cizim_kontrol.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmorak::onizleme {

// Pixels per millimetre and the picture position of the drawing origin: a
// drawing point (x, y) lies at (ox + x·olcek, oy − y·olcek).
struct Gorunum {
    double olcek = 1.0;
    double ox = 0.0;
    double oy = 0.0;
    std::array<double, 2> ekr(const Nokta& p) const { return {ox + p.x * olcek, oy - p.y * olcek}; }
    bool operator==(const Gorunum&) const = default;
};

// Screen coordinates x0, y0, x1, y1 ... of the points moved by `kay`, at
// screen resolution: points are left out where the line drawn without them
// stays within a quarter pixel of them (the first and the last point stay), so
// that a circle of a kilometre's radius is drawn with the few hundred points
// the screen can show, not with its 60,000 chords. A list that would keep
// fewer than three points (a few pixels in all) keeps every point.
// `yol`: the points as they stand, closed (the first point again at the
// end), or closed and walked backwards (from the last point down to the
// first, then the last again). No copy of the list is made.
enum class Yol { acik, kapali, ters_kapali };
std::vector<double> ekran_noktalari(const Gorunum& g, const Nokta_listesi& p, Nokta kay = {}, Yol yol = Yol::acik);

// A box xmin, ymin, xmax, ymax in millimetres.
using Kutu = std::array<double, 4>;

// The box of every point of the lists; the unit square (0, 0)–(1, 1) when
// there is no point at all.
Kutu nokta_kutusu(const std::vector<const Nokta_listesi*>& listeler);

// Fits `kutu` into a W × H area less `kenar` on every side, same scale both
// ways, centred, y up. A box of zero extent counts as 1e-6 mm on that axis.
Gorunum sigdir(const Kutu& kutu, double W, double H, double kenar);

// The part's outer contour in drawing coordinates; stores `_ofset_mm`
// (ofset × birim_carpani, factor 1 when absent) on first use.
Nokta_listesi _dunya_dis(Parca& p);
// The offset stored by _dunya_dis (calling it first when missing).
Nokta parca_ofseti(Parca& p);

// "N parça   •   W × H mm\n✔ Sorun yok" and its forms with errors and warnings,
// in the language shown (composed after translation). Made when the summary
// is shown: what the preview cache keeps is the analysis, never this text,
// so a cached drawing reads right in either language.
std::string analiz_ozeti(Analiz& analiz);

// --------------------------------------------------------- thumbnails

using Renk = std::array<int, 3>;
inline constexpr Renk ZEMIN = {242, 244, 247};
inline constexpr Renk CIZGI = {15, 138, 138};
inline constexpr Renk DOLGU = {15, 138, 138};
inline constexpr Renk PLAKA = {15, 138, 138};

struct Boyut {
    int genislik = 220;
    int yukseklik = 150;
};

// The cache folder ("onizlemeler" in the program's data folder).
std::filesystem::path onbellek_klasoru();

// The cache key of a source file for a size and kind ("proje", or "cizim"
// with its colours), without touching the disk beyond the file's status; no
// key when the status cannot be read.
std::optional<std::string> _imza(const std::filesystem::path& yol, Boyut boyut, const std::string& tur);
// The cache path (MD5 of the key + ".png"), the cache folder created; no
// path when the source's status cannot be read.
std::optional<std::filesystem::path> _onbellek_yolu(const std::filesystem::path& yol, Boyut boyut,
                                                    const std::string& tur);

// A picture in memory: RGB rows top down, three bytes a pixel.
struct Resim {
    int genislik = 0;
    int yukseklik = 0;
    std::vector<unsigned char> rgb;
};

// The lines of a drawing fitted into a picture (margin `pay`), 1 px wide.
struct Cizgi {
    Nokta_listesi pts;
    bool kapali = false;
};
Resim cizgi_resmi(const std::vector<Cizgi>& cizgiler, Boyut boyut, Renk renk = CIZGI, Renk zemin = ZEMIN,
                  double pay = 10);

// A placed copy's points: mirrored in x when `ayna`, turned by `aci`
// degrees counter-clockwise, moved by (tx, ty).
Nokta_listesi _donustur(const Nokta_listesi& n, double aci, double tx, double ty, bool ayna);

// PNG thumbnails through the cache. No path when the source is missing or
// cannot be read; a failure to draw or write the picture throws.
std::optional<std::filesystem::path> proje_resmi(const std::filesystem::path& yol, Boyut boyut = {});
std::optional<std::filesystem::path> cizim_resmi(const std::filesystem::path& yol, Boyut boyut = {},
                                                 Renk renk = CIZGI, Renk zemin = ZEMIN);

// Writes the picture as PNG through "<hedef>.<pid>.tmp" and a rename.
void png_yaz(const Resim& resim, const std::filesystem::path& hedef);

// Deletes cache pictures whose last use (modification time, refreshed when a
// cached picture is handed out) is older than `yas`, and leftover temporary
// files; returns how many were removed. Errors are skipped.
inline constexpr std::chrono::hours BUDAMA_YASI{24 * 90};
int onizlemeleri_buda(const std::filesystem::path& klasor, std::chrono::hours yas = BUDAMA_YASI);
// The same on a detached thread (start-up).
void onizleme_budama_baslat();

}  // namespace velmorak::onizleme
