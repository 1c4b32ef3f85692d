// The job summary behind every costing output of a nested job, and the job
// report built from it, without a window: the cutting plan of every sheet
// with its totals and time, material use, plate types and the remnant-aware
// used area of each sheet, priced by the quote's price formula; the report
// tables and the report file; the list of price settings whose absence
// makes an amount 0. The nesting window's commands and the phone server
// call these on a job alone (the phone server on its own copy of the job).
//
// This folder sits right above the quote because the summary prices the job
// with the quote's formula (and its remnant-aware area); it holds no widget.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cam/rapor_yazici.h"
#include "core/json.h"
#include "import/fiyat_verisi.h"
#include "model/nest_model.h"
#include "quote/fiyat_hesapla.h"
#include "quote/fiyat_metinleri.h"
#include "quote/yerlesim_plani.h"

namespace velmorak {

// What the summary reads of the price tool, as its entries hold them at the
// moment of pricing (numbers as typed: a "," counts as a decimal point, a
// text that is no number as 0).
struct FiyatAraciDegerleri {
    std::string kar_degeri;           // material margin %
    std::string iscilik_kar_degeri;   // labour margin %
    std::string kdv_degeri;           // VAT %
    bool malzeme_dahil = true;
    std::string fiyat_yontemi = "sure";
    std::string malzeme_yontemi = std::string(VARSAYILAN_MALZEME_YONTEMI);
    std::string fire_degeri;          // scrap %
    OranMetinleri oranlar;
};

// The triple (veri, fiyat, oranlar). Without a price tool the rates are
// density 7850, kg price 0 and the hourly rate of the job's gas from
// GAZ_VARSAYILAN_SAAT_UCRETI (0 for another gas); cut-metre and pierce
// prices are then 0 too.
// tur_delme: the pierces the same plans give each part type, by part-type
// index (parca_delmeleri), for the part rows of the quote and the report.
struct IsOzeti {
    FiyatVerisi veri;
    FiyatSonucu fiyat;
    Oranlar oranlar;
    std::vector<long long> tur_delme;
    // The labels of the price settings whose text holds no number (priced
    // as 0), in the order read.
    std::vector<std::string> okunamayan;
};

// tek: the technology record (NestPenceresi::teknoloji, nest::teknoloji)
// handed unchanged to the time estimate. app: the price tool's values, or
// none. Failures of a plan, of the job's material ("ad", "kalinlik" a
// number, "gaz") or of a copy's part type reach the caller; nothing of the
// job changes.
IsOzeti _hesap(const Is& is_, const Json& tek, const FiyatAraciDegerleri* app = nullptr);

// The quote's layout-plan entry of sheet i: the caption "Yerleşim 2
// (3000x1500)" (" ×3 plaka" added for a layout cut more than once), the
// sheet's usage in percent and its number of placed copies.
PlanSatiri yerlesim_plan_satiri(const Is& is_, std::size_t i);

// The three report tables of the job from its summary.
RaporTablolari rapor_tablolari(const Is& is_, const IsOzeti& ozet);

// Writes the report: a path ending in ".csv" (any case) as CSV, every other
// path as XLSX; both through a temporary file and a rename.
void is_raporu_yaz(const Is& is_, const IsOzeti& ozet, const std::filesystem::path& yol);
// The same written at `yol` in the form the name `ad` asks for (a
// temporary name beside the file the user chose).
void is_raporu_yaz(const Is& is_, const IsOzeti& ozet, const std::filesystem::path& yol,
                   const std::filesystem::path& ad);

// The warnings the price summary shows under its prices, one line each, in
// this order: no kg price, no density (empty or 0; both only while the
// material is in the price: each makes it ₺0), then the line naming the
// settings that could not be read. The Excel report's price sheet and the
// phone's job page name the same.
std::vector<std::string> fiyat_uyarilari(const IsOzeti& ozet);

// The price settings whose absence makes the material or the labour 0, in
// the order of the checks, then the line naming the settings that could not
// be read (okunamayan_fiyat_satiri).
std::vector<std::string> _eksik_fiyatlar(const Is& is_, const FiyatSonucu& fiyat, const Oranlar& oranlar,
                                         const std::vector<std::string>& okunamayan = {});

}  // namespace velmorak
