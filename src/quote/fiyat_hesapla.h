// The price formula: one nested job's totals priced as two groups that are
// never converted into each other nor added up: material in Turkish lira and
// labour (the laser cutting) in euro, each with its own margin, then VAT.
// Also the remnant-aware cut area of one sheet, which the job summary stores
// as the used area of each sheet before it calls the formula.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/fiyat_verisi.h"

namespace velmorak {

// Labour methods and material methods: key and label, in this order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> YONTEMLER = {{
    {"sure", "Kesim süresi × saat ücreti"},
    {"metre", "Kesim metresi + delme fiyatı"},
}};
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> MALZEME_YONTEMLERI = {{
    {"artik", "Artık çizgisine kadar (kesilen bölüm)"},
    {"tam", "Tam plaka"},
    {"son", "Son yerleşim kısmi, diğerleri tam plaka"},
    {"net", "Net parça ağırlığı + fire %"},
}};
inline constexpr std::string_view VARSAYILAN_MALZEME_YONTEMI = "artik";
inline constexpr double VARSAYILAN_FIRE_YUZDE = 15.0;
inline constexpr double ARTIK_MIN_MM = 100.0;
// Default machine price per hour by assist gas (EUR/h), in this order.
inline constexpr std::array<std::pair<std::string_view, double>, 3> GAZ_VARSAYILAN_SAAT_UCRETI = {{
    {"oksijen", 45.0},
    {"azot", 110.0},
    {"hava", 65.0},
}};

// The label of a material method key; "Tam plaka" for a key without one.
std::string_view malzeme_yontemi_etiketi(std::string_view anahtar);

// The rates: every value 0 when not given.
struct Oranlar {
    double yogunluk = 0.0;      // kg/m³
    double kg_fiyati = 0.0;     // TL/kg
    double kesim_fiyati = 0.0;  // EUR per metre of cut
    double delme_fiyati = 0.0;  // EUR per pierce
    double saat_fiyati = 0.0;   // EUR per hour for the job's gas
};

struct GrupToplami {
    double ara_toplam = 0.0;
    double kar_tutari = 0.0;
    double kdv_tutari = 0.0;
    double toplam = 0.0;
};

struct PlakaDetayi {
    std::string ad;
    double genislik_mm = 0.0;
    double yukseklik_mm = 0.0;
    long long adet = 0;
    double tek_plaka_kg = 0.0;
    double tek_plaka_maliyeti = 0.0;
    double tam_m2 = 0.0;
    double kullanilan_m2 = 0.0;
    double toplam_kg = 0.0;
    double toplam_maliyet = 0.0;
};

struct MalzemeGrubu : GrupToplami {
    bool dahil = true;
    double kar_marji_yuzde = 0.0;
    std::vector<PlakaDetayi> plaka_detaylari;
    double toplam_kg = 0.0;
    std::string yontem;
    bool yontem_uygulandi = false;
    double fire_yuzde = 0.0;
    double tam_m2 = 0.0;
    double net_m2 = 0.0;
    double kullanilan_m2 = 0.0;
    std::vector<PlakaTuru> eksik_plaka_turleri;
    bool eksik_veri = false;
    double tek_plaka_kg = 0.0;
    double tek_plaka_maliyeti = 0.0;
    double malzeme_maliyeti = 0.0;
};

struct IscilikGrubu : GrupToplami {
    std::string yontem;
    double sure_maliyeti = 0.0;
    double kesim_maliyeti = 0.0;
    double delme_maliyeti = 0.0;
    double kar_marji_yuzde = 0.0;
};

struct FiyatSonucu {
    MalzemeGrubu malzeme;
    IscilikGrubu iscilik;
    bool malzeme_dahil = true;
};

// The arguments after the rates, with their defaults.
struct FiyatSecenekleri {
    double kar_marji_yuzde = 0.0;
    double kdv_yuzde = 0.0;
    bool malzeme_dahil = true;
    std::optional<double> iscilik_kar_marji_yuzde;  // no value: the material margin
    std::string yontem = "sure";
    std::string malzeme_yontemi = std::string(VARSAYILAN_MALZEME_YONTEMI);
    std::optional<double> fire_yuzde = VARSAYILAN_FIRE_YUZDE;  // no value counts as 0
};

// Pure: amounts at full precision, nothing rounded. Unknown methods fall back
// to "artik" and "sure"; a method lacking its data prices full plates with
// yontem_uygulandi false.
FiyatSonucu fiyat_hesapla(const FiyatVerisi& veri, const Oranlar& oranlar, const FiyatSecenekleri& secenek = {});

// Margin first, VAT on the amount with the margin.
GrupToplami _grup_toplami(double ara_toplam, double kar_marji_yuzde, double kdv_yuzde);

// Cut area (mm²) of one sheet W × H: with axis-parallel remnant lines the
// regions holding a part box's centre; without, the sheet less its largest
// empty side strip at least min_artik wide. Lines are [x0, y0, x1, y1],
// boxes (x0, y0, x1, y1).
using AlanCizgisi = std::array<double, 4>;
using AlanKutusu = std::array<double, 4>;
double artik_disi_alan(double genislik, double yukseklik, const std::vector<AlanCizgisi>& cizgiler,
                       const std::vector<AlanKutusu>& kutular, double aralik = 0.0, double min_artik = ARTIK_MIN_MM,
                       double uc_payi = 60.0);

}  // namespace velmorak
