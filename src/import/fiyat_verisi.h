// The price data record: the facts of a nested job that pricing needs
// (material, thickness, gas, plates, one row per nesting result, totals).
// Made by the result-file reader (nrp2_oku) and by the nesting window's job
// summary; read by the price tool, the price formula, the quote and reports.
// An entry with no value is an empty optional, distinct from 0 and "".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmorak {

// The outside program's own price settings, as it stores them.
struct FiyatAyarlari {
    std::optional<double> yogunluk;           // Density
    std::optional<double> kg_fiyati;          // PricePerKg
    std::optional<double> delme_fiyati;       // PiercePrice
    std::optional<double> kesim_fiyati;       // CutPrice
    std::optional<double> saat_fiyati;        // PricePerHour
    std::optional<double> isaretleme_fiyati;  // MarkPrice
    std::optional<double> bukum_fiyati;       // BendingPrice
    std::optional<double> fire_fiyati;        // WastePrice
};

struct PlakaTuru {
    std::string ad = "Plaka";
    std::optional<double> genislik_mm;
    std::optional<double> yukseklik_mm;
    std::optional<long long> adet;  // no value: the file gives no usable count
};

// One nesting result (layout).
struct SonucSatiri {
    long long index = 0;
    long long parca_sayisi = 0;
    std::optional<double> kullanim_orani;     // percent
    std::optional<double> kesim_uzunlugu_mm = 0.0;
    long long delme_sayisi = 0;
    std::optional<double> toplam_sure_sn = 0.0;
    // Only in the nesting window's record: the sheet of this layout (one copy).
    std::optional<double> genislik;
    std::optional<double> yukseklik;
    std::optional<long long> adet;
};

// Material basis of one layout (nesting window only).
struct LevhaMalzemesi {
    double genislik = 0.0;
    double yukseklik = 0.0;
    long long adet = 0;
    double kullanilan_mm2 = 0.0;  // the sheet less its remnant
};

struct FiyatVerisi {
    std::string dosya_uzantisi;  // ".nrp2", ".lxds", ... ; ".nest" from the nesting window
    std::string malzeme_adi;
    // The name is the price tool's own field's (typed there, or the default
    // it puts there), not the one the file or the job gave.
    bool malzeme_adi_fiyat_aracindan = false;
    std::optional<double> kalinlik_mm;
    std::string gaz_tipi;        // "azot", "oksijen", "hava", another code in lower case, "bilinmiyor"
    std::string gaz_tipi_ham;    // the stored code, trimmed, upper case
    std::optional<FiyatAyarlari> ayarlar;  // no value: the file has no price report
    std::optional<double> plaka_genislik_mm;
    std::optional<double> plaka_yukseklik_mm;
    std::optional<long long> plaka_adedi;
    bool plaka_adedi_yaklasik = false;
    std::vector<PlakaTuru> plaka_turleri;
    bool fiyat_hesaplanabilir = false;
    long long sonuc_sayisi = 0;
    std::vector<SonucSatiri> sonuclar;
    double toplam_kesim_uzunlugu_mm = 0.0;
    long long toplam_delme = 0;
    double toplam_sure_sn = 0.0;
    double ortalama_kullanim_yuzde = 0.0;
    // Only in the nesting window's record.
    std::optional<std::vector<LevhaMalzemesi>> levha_malzeme;
    std::optional<double> net_alan_mm2;
};

}  // namespace velmorak
