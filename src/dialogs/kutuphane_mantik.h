// What the parameter library window computes without a widget: the table's
// columns, row texts, search filter and sort keys, the JSON exchange file
// both ways, the import report, and the records linked to the controller's
// material files by name.
#pragma once

#include "cam/parametre.h"
#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmorak::dialogs {

struct Sutun {
    const char* anahtar;
    const char* baslik;
    int genislik;
};
inline constexpr Sutun SUTUNLAR[] = {
    {"ad", "Ad", 210},          {"malzeme", "Malzeme", 90}, {"kal", "Kalınlık", 60},
    {"gaz", "Gaz", 65},         {"noz", "Nozul", 55},       {"hiz", "Hız mm/s", 70},
    {"mdk", "m/dk", 50},        {"del", "Delme", 80},       {"kay", "Kaynak", 140},
};
inline constexpr std::size_t SUTUN_SAYISI = std::size(SUTUNLAR);
std::optional<std::size_t> sutun_sirasi(std::string_view anahtar);

// The nine cell texts of a record (_satir); values of the wrong kind show as
// 0 or empty instead of failing.
std::vector<std::string> tablo_satiri(const Json& p, const Json& makine);

// Sort key of a cell: (0, number) when the part before its first "k" reads
// as a number, else (1, the text lower-cased).
struct SiraAnahtari {
    int tur = 1;
    double sayi = 0.0;
    std::string metin;
    bool operator<(const SiraAnahtari& b) const;
};
SiraAnahtari sira_anahtari(const std::string& hucre);

// The records the table shows, in order: those whose row text (cells joined
// by a blank, lower-cased) holds the trimmed, lower-cased query, sorted
// stably by the column `sira` when given. Indices into the library's list.
std::vector<std::size_t> tablo_sirasi(const std::vector<Json>& kayitlar, const Json& makine, std::string_view arama,
                                      std::optional<std::size_t> sira);

// "3 / 40 parametre", in the chosen language.
std::string sayac_metni(std::size_t gosterilen, std::size_t toplam);

// --- JSON exchange ---------------------------------------------------------

// The exchange document {"parametreler": [...]}: one blank per level,
// non-ASCII letters as they are, LF line ends, no line break at the end.
std::string disa_aktarim_metni(const std::vector<Json>& kayitlar);

// Kutuphane::ekle, and a record appended with an id that another record of
// the library already has (or none) gets a new id, so that a deletion by id
// never takes two records. Returns "yeni" or "guncel".
std::string tekil_ekle(Kutuphane& kut, Json& p, bool uzerine_yaz = true);

// Takes every record of an exchange document into the library, or none:
// the whole text is read and every element completed first, and a failure
// while merging puts the library's list back as it was. A record appended
// with an id that another record of the library already has (from the
// library or from the same file) gets a new id. Returns the count taken;
// throws Hata with the reason.
// A record whose values are of the wrong kind (a "kesim" that is no map, a
// speed that is no number: the table and the edit form could not show it,
// and a cutting time would read nothing) is not taken; each such record's
// name and reason go to `alinmayanlar` and the others are taken.
using Alinmayanlar = std::vector<std::pair<std::string, std::string>>;
int json_ice_aktar(Kutuphane& kut, std::string_view metin, Alinmayanlar* alinmayanlar = nullptr);
// The reason a completed record is refused, or "" when it is sound: where
// the default record holds a map or a number, the record holds one too (a
// number may be numeric text), one level into its maps and in every
// piercing step; its name and id are the adding's to refuse.
std::string kayit_sorunu(const Json& p);
// The message after an import: "{n} parametre alındı." and the refused
// records by name.
std::string json_alim_raporu(int alinan, const Alinmayanlar& alinmayanlar);

// --- package import --------------------------------------------------------

// The import report of `dosya` paths with its outcome.
std::string ice_aktarim_raporu(std::size_t dosya, const IceAktarimSonucu& s);

// --- material files ---------------------------------------------------------

// The name-only record of one controller material file path.
Json fsm_kaydi(std::string_view yol);
// Links the files to the library by name; a name held by a record that is
// not name-only is skipped. Returns how many records were appended.
int fsm_bagla(Kutuphane& kut, const std::vector<std::string>& yollar);

// The material-file question and the linking report.
std::string fsm_sorusu(std::size_t sayi);
std::string fsm_raporu(int yeni);

// The help on taking the machine's parameters in.
extern const char* const YARDIM_METNI;

// Kutuphane::kaydet for the windows: a failure is also written to the
// program log with the file's path (the box a window shows goes away, and
// a save cut short at every click must leave a trace), then thrown on.
void kutuphaneyi_kaydet(Kutuphane& kut);

}  // namespace velmorak::dialogs
