// The import review window's logic without a widget: the state line of a
// file, the issue list's order and the fix buttons a finding allows, the
// views (zoom to a spot, wheel zoom, the all-files grid), the settings form
// read back, the decisions passed to the drawing check, and the hand-off of
// the parts of the error-free files.
#pragma once

#include "import/onizleme.h"
#include "import/yukleme.h"
#include "parts/cizim_kontrol.h"

#include <array>
#include <map>
#include <optional>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::inceleme {

using yukleme::AnalizRef;
using yukleme::Analiz_haritasi;

// Level colours of files and findings.
inline constexpr std::array<std::pair<const char*, const char*>, 4> SEVIYE_RENK = {{
    {"tamam", "#15803D"}, {"uyari", "#D97706"}, {"hata", "#DC2626"}, {"bilgi", "#2563EB"}}};
std::optional<std::string> seviye_rengi(const std::string& seviye);

// The user's decisions per file: kind ("kapat", "sil", "kes", "birak",
// "isaret") to keys; a missing kind is an empty set.
using Duzeltme_kumeleri = std::map<std::string, Anahtar_kumesi>;
using Duzeltme = std::map<std::string, Duzeltme_kumeleri>;
Duzeltme_kumeleri bos_duzeltme();  // "kapat", "sil", "kes"
Kararlar kararlar(const Duzeltme_kumeleri& d);

// The analysis of `yol` in the map; null when missing.
AnalizRef bul(const Analiz_haritasi& h, const std::string& yol);
void koy(Analiz_haritasi& h, const std::string& yol, AnalizRef an);

// The last path component (either separator), extension kept.
std::string dosya_adi(const std::string& yol);
// A text of more than `n` characters as its start, "…" and its end, `n`
// characters in all.
std::string orta_kisalt(const std::string& metin, std::size_t n);
// The text as it fits into `yer` pixels by the measure `olc`: whole when it
// fits, else cut with "…" at its end (in its middle with `orta`, for file
// names), never below one character and the mark.
std::string sigan_metin(const std::string& metin, double yer, const std::function<double(const std::string&)>& olc,
                        bool orta = false);

// ---------------------------------------------------------------- file list

bool hatali_mi(const Analiz& an);

struct Durum_satiri {
    std::string metin;
    std::string renk;
};
// What will happen to a file when the parts are taken: a faulty file gives
// nothing, also when it was taken one by one before it turned faulty.
Durum_satiri durum_satiri(bool hatali, bool alindi, std::size_t parca_sayisi);

// Overall size of the parts ("120.00x80.50", empty without points) and the
// number of parts.
std::pair<std::string, std::size_t> dosya_olcusu(Analiz& an);

// ----------------------------------------------------------------- issues

using Sorun_listesi = std::vector<std::pair<std::string, Sorun>>;
// Errors of every file in file order, then warnings, then notes, then any
// other level; a stable order inside one file.
Sorun_listesi sorunlari_sirala(const Analiz_haritasi& analizler);

// Which of "Zorla kapat", "Sil", "Ayrı parça", "İşaretleme", "Kes" a
// finding allows.
struct Dugme_durumu {
    bool kapat = false, sil = false, birak = false, isaret = false, kes = false;
    bool operator==(const Dugme_durumu&) const = default;
};
Dugme_durumu dugme_durumu(const Sorun& s);

// The cell state of a file: "hata", "uyari" or "tamam".
std::string hucre_durumu(const Analiz& an);
// The second line of a grid cell.
std::string hucre_alt_satiri(const Analiz& an, const std::string& durum, std::size_t sayi, const std::string& olcu);

// ------------------------------------------------------------------ views

using onizleme::Gorunum;
// The view that centres `konum` with a useful stretch around it.
Gorunum konuma_git(const onizleme::Kutu& ana_kutu, Nokta konum, double W, double H);
// The view zoomed by k about the canvas point (sx, sy).
Gorunum yakinlas(const Gorunum& g, double sx, double sy, double k);

// The all-files grid: columns, rows and cell size on a W × H canvas below a
// header band `ust`, with a text band `yazi` in each cell.
struct Izgara {
    int sutun = 1, satir = 1;
    double hw = 0, hh = 0;
};
Izgara izgara_sec(std::size_t n, double W, double H, int ust, int yazi);

// The height of a grid cell's text band: the design's `yazi`, or more when
// the name wraps so far that the second line (`ad_h` and `alt_h` high, the
// name 2K below the band's top, the line 1 pixel under it) would run out of
// the cell, with 2K kept below; never so much that less than a fifth of the
// frame's inside (`ic_h`) is left for the drawing.
double hucre_bandi(int yazi, double K, double ad_h, double alt_h, double ic_h);

// The height of the status band above the grid: `ust`, or the wrapped
// status line's height with 2K above and below when that is more.
int durum_bandi(int ust, double K, double metin_h);

// -------------------------------------------------------- settings form

// A length as the form shows it: "%g" followed by "mm" ("0.05mm", "1mm").
std::string uzunluk_metni(double mm);
// A length read back by the one reading of typed numbers, "mm" cut off its
// end. None for a text that is not a finite number of at least 0.
std::optional<double> uzunluk_oku(const std::string& metin);
// The line that names the first length box of the form whose text does not
// read as a length; none when every one reads.
std::optional<std::string> uzunluk_hatasi(const Json& form);

// The form's values: booleans and texts by settings key (and "dis_cw",
// "dis_ccw" for the two outer-direction boxes).
Json form_degerleri(const Json& ayar);
// A copy of `ayar` with the form's values; a length that does not read
// keeps the value `ayar` holds (or its default).
Json ayar_oku(const Json& ayar, const Json& form);

// A layer's role as the layer page starts it.
std::string katman_rolu(const Json& dosya_ayari, const std::string& katman);
// The file's layer map with the page's rows laid over it.
Json katman_esleme_birlestir(const Json& dosya_ayari, const std::vector<std::pair<std::string, std::string>>& satirlar);

// Why "Delik içindekileri sil" deleted an item: by decision key, the layer of
// the contour that made the hole around it.
using Delik_silme_katmanlari = std::map<KararAnahtari, std::string, AnahtarSirasi>;
// The deletions of "Delik içindekileri sil" whose hole was drawn on a layer
// that the layer map no longer cuts leave the "sil" set: without that
// contour the items lie in no hole, and they come back. Deletions the user
// chose one by one are not in `nedenler` and stay.
void kesilmeyen_katman_silmelerini_geri_al(Duzeltme_kumeleri& d, Delik_silme_katmanlari& nedenler,
                                           const Json& katman_esleme);

// ---------------------------------------------------------------- taking in

// The texts of "Hepsini içeri al": the warning about drawings in holes, or
// else (when some but not all files are faulty) the question, or else
// (every file faulty) the warning that nothing is taken.
struct Yuva_karari {
    enum Tur { al, delik, hepsi_hatali, sor } tur = al;
    std::string metin;
};
Yuva_karari yuva_karari(const Analiz_haritasi& analizler);

// The parts of the error-free files among `yollar`, their own records in
// order, and the map of those files.
struct Alinan_parcalar {
    std::vector<ParcaRef> parcalar;
    Analiz_haritasi analizler;
};
Alinan_parcalar alinan_parcalar(const Analiz_haritasi& analizler, const std::vector<std::string>& yollar);

// The analysis as the review holds it, for the drawing editor: its drawing
// without the items the check took out (the user's "Sil" and "Delik
// içindekileri sil" among them), so that the editor opens on the fixed
// drawing rather than on the file as read. An item the check had replaced
// by its smoothed or recognised form is found through that form. The
// analysis itself when nothing was taken out.
std::shared_ptr<const Analiz> duzenleyici_analizi(const std::shared_ptr<const Analiz>& an);

// The label of the editor preparation's progress window.
std::string ilerleme_metni(int i, int n, const std::string& ad);

}  // namespace velmorak::inceleme
