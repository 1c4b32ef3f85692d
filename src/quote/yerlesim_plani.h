// Layout plans of outside nesting results: the list of results a result
// file holds, the layout of one result (plate size and placed part
// rectangles), and the plan drawn as a PNG (cairo, no window) for the
// picker, the gallery thumbnails and the quote.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmorak {

// One result of a result file ("plan entry").
struct PlanSatiri {
    long long index = 0;
    std::string ad;
    double kullanim_orani = 0.0;  // percent
    long long parca_sayisi = 0;
};

struct YerlesikParca {
    std::string ad;
    double x = 0, y = 0;  // the rectangle's origin corner on the plate, mm
    double genislik = 0, yukseklik = 0;
    double aci_radyan = 0;
};

struct PlanVerisi {
    std::optional<double> plaka_genislik;
    std::optional<double> plaka_yukseklik;
    std::vector<YerlesikParca> parcalar;
    std::optional<double> kullanim_orani;
};

// One row per "NestResult", stably sorted by index; an empty list when the
// file has no result summary. Errors: DosyaHatasi, ZipBozukHatasi (not an
// archive), XmlHatasi, DegerHatasi (an Index or PartCount that is no whole
// number).
std::vector<PlanSatiri> sonuclari_listele(const std::string& dosya_yolu);

// The layout of one result; no value when the file has no layout member for
// it. Errors as above, and ZipUyeYokHatasi when the parts member is absent.
std::optional<PlanVerisi> yerlesim_verisi_oku(const std::string& dosya_yolu, long long sonuc_index);

// The four corners of a placed rectangle: rotated about its origin corner,
// then moved to (x, y).
std::array<std::array<double, 2>, 4> _dikdortgen_koseleri(double x, double y, double genislik, double yukseklik,
                                                          double aci_radyan);

// Name, " — ", then the use with one decimal as "%9.0 kullanım" in the language shown.
std::string plan_basligi(const std::string& ad, double kullanim_orani);

// PNG bytes of max(px, 50) pixels each way (capped at 4000); `kucuk` draws the
// thumbnail style without axes.
std::string yerlesim_plani_png_bytes(const PlanVerisi& veri, int genislik_px, int yukseklik_px,
                                     const std::string& baslik = "", bool kucuk = false);

// Writes a PNG of genislik_inc × max(genislik_inc × ratio, 2) inches at 130
// dots per inch (ratio height/width, at most 4; 1 without a plate width),
// through a temporary file, and returns the path. Throws DosyaHatasi.
std::string yerlesim_plani_ciz(const PlanVerisi& veri, const std::string& cikti_png_yolu,
                               const std::string& baslik = "", double genislik_inc = 8.0);

// The figure size in pixels that yerlesim_plani_ciz uses.
std::array<int, 2> plan_resmi_boyutu(const PlanVerisi& veri, double genislik_inc);

}  // namespace velmorak
