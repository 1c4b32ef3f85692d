// The job report's files and the quote's part list, without a window: the
// report tables (cells of text, whole or real numbers) written as a
// semicolon-separated CSV file for decimal-comma spreadsheets or as an XLSX
// workbook (our own small Office Open XML writer: libzip and pugixml), and
// the part list of a job. The phone server calls these on a job alone.
//
// The headings, labels and sheet names the program writes itself (the tables'
// header rows, the total row, the price rows, "Malzeme") are written in the
// language shown; the tables hold them in Turkish, and the cells of parts and
// sheets are written as they are. No reader of ours parses these files.
//
// Names reach these files from drawings and users: a CSV cell whose text
// starts with "=", "+", "-" or "@" is written with a leading apostrophe so
// that no spreadsheet takes it for a formula, and XLSX texts are always
// string cells (never formulas), their XML-invalid characters dropped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/nest_model.h"

namespace velmorak {

using RaporHucresi = std::variant<std::string, long long, double>;
using RaporSatiri = std::vector<RaporHucresi>;

// The three tables of the job report: results (header, rows, total row),
// parts (header, rows) and price rows.
struct RaporTablolari {
    RaporSatiri yer_bas;
    std::vector<RaporSatiri> yer;
    RaporSatiri yer_top;
    RaporSatiri par_bas;
    std::vector<RaporSatiri> par;
    std::vector<RaporSatiri> fiy;
};

// ------------------------------------------------------------ CSV

// One cell's text: a real with a decimal comma and at least one decimal
// ("75,0", "0,35"); a text starting with "=", "+", "-" or "@" gets a
// leading apostrophe; a text holding ";", '"', CR or LF is quoted with its
// quotes doubled.
std::string csv_hucresi(const RaporHucresi& h);
// The whole file: byte-order mark, "Malzeme;<label>", the three tables with
// empty lines between, every line ending CR LF.
std::string rapor_csv_metni(const RaporTablolari& t, std::string_view malzeme_etiketi);
// Written through a temporary file and a rename (removed on failure), so an
// earlier report is never left half overwritten.
void _rapor_csv_yaz(const std::filesystem::path& yol, const RaporTablolari& t, std::string_view malzeme_etiketi);

// ------------------------------------------------------------ XLSX

// Column letters: 1 "A", 26 "Z", 27 "AA".
std::string sutun_harfi(int sutun);
// The workbook: "Yerleşimler" (material line, results table from row 3,
// frozen at A4), "Parçalar" (frozen at A2), "Fiyat" (columns 18 and 16 wide).
std::string rapor_xlsx_baytlari(const RaporTablolari& t, std::string_view malzeme_etiketi);
// Written through a temporary file and a rename (removed on failure).
void _rapor_xlsx_yaz(const std::filesystem::path& yol, const RaporTablolari& t, std::string_view malzeme_etiketi);

// ------------------------------------------------------------ part list

// One row of the quote's part list: name, "W × H" in whole millimetres,
// placed copies over all sheets (identical sheets counted), cut metres and
// pierces of one piece.
struct ParcaListesiSatiri {
    std::string ad;
    std::string olcu;
    long long adet = 0;
    double kesim_m = 0.0;
    double delme = 0.0;
};
// The part types placed on the job's sheets, in the order first met. A copy
// of an unknown part type throws DegerHatasi. tur_delme: the pierces the
// sheets' plans give each part type (parca_delmeleri); a row's pierces of
// one piece are then its type's pierces over its placed copies, so that
// the rows add up to the plans' total. Without it (or when it does not
// match the job's part types) the drawn part's own count stands.
std::vector<ParcaListesiSatiri> _parca_listesi(const Is& is_, const std::vector<long long>* tur_delme = nullptr);

// Adds one sheet's plan to the pierces of each part type (tur_delme, by
// part-type index, grown to the job's part types): one for every cutting
// step of a copy, the sheet counted carpan times. A hole its compensation
// consumes is not cut and has none; a hole the compensation splits has one
// for each piece cut. Steps of no copy (the sheet's own lines) count for
// no part type.
struct KesimPlani;
void parca_delmeleri(const Is& is_, const Levha& l, const KesimPlani& plan, long long carpan,
                     std::vector<long long>& tur_delme);
// Pierces of one piece from a part type's pierces and its placed copies:
// whole when they divide evenly, else with two decimals.
double adet_basina(long long delme, long long adet);

// A sheet's count of identical sheets: 1 when it is 0 or less.
long long levha_carpani(const Levha& l);

}  // namespace velmorak
