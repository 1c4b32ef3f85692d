// The parts list of the nesting window without Tk: which part types the list
// shows and in which order (search with Unicode lower-casing, view order,
// "hide the placed"), the check-mark commands, the row window that is drawn,
// the hit regions of a row, the texts of a row and of the headers, reading a
// typed quantity and the thumbnail picture of a part type.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/nest_model.h"
#include "platform/pencere_resmi.h"

namespace velmorak::nest {

// The rows of the list: type indices in display order. `ara` is the search
// text as typed; `sira` the view order key (none, "ad", "alan", "adet",
// "kalan", "oncelik"); `gizle` keeps only the types still short of their
// count. `yerlesen` is the job's placed count per type.
std::vector<int> liste_turleri(const Is& is_, const std::vector<int>& yerlesen, std::string_view ara,
                               const std::optional<std::string>& sira, bool gizle);

// "Tümünü seç": all types, or none when all were checked.
std::set<int> tumunu_isaretle(const std::set<int>& isaretli, int tur_sayisi);
// "Ters seç".
std::set<int> ters_isaretle(const std::set<int>& isaretli, int tur_sayisi);
// "dizilmemis", "dizilen" or "kalan".
std::set<int> filtre_isaretle(const Is& is_, const std::vector<int>& yerlesen, std::string_view tur);

// Rows r0..r1 drawn for a view whose top edge is `ust` base units down, `h`
// screen pixels high at scale `k`: the visible rows and ten more each side.
// r1 < r0 when nothing is drawn.
std::pair<int, int> satir_araligi(double ust, double h, double k, int satir_sayisi);

// Where a press on a row lands (base units; yy is the height inside the row).
enum class SatirBolgesi { isaret, adet, satir };
SatirBolgesi satir_bolgesi(double bx, double yy);

// Largest quantity and sheet count a user can type.
inline constexpr int EN_BUYUK_ADET = 100000;
// A typed or pasted count: a comma reads as a point, blanks around are
// allowed; text that is no finite number gives none (before any conversion
// to an integer). The value is truncated toward zero and held within
// 1 … EN_BUYUK_ADET.
std::optional<int> adet_oku(std::string_view metin);

// "1.234,50 x 600,00": two decimals, a full stop between thousands.
std::string olcu_metni(double genislik, double yukseklik);
// Turkish grouping of a number with two decimals.
std::string tr_sayi(double x);
// "Parçalar(tipler:3, seçilmiş:1, toplam:10, yuvalı:7)".
std::string parca_basligi(const Is& is_, const std::vector<int>& yerlesen, std::size_t secili);
// "Tek bir parça     (n)".
std::string grup_metni(std::size_t satir);

// Row colours: the fill (empty: none) and the placed count's colour and weight.
struct SatirRengi {
    std::string dolgu;
    std::string yazi;
    bool kalin = false;
};
SatirRengi satir_rengi(bool secili, int planlanan, int yerlesen);

// The thumbnail of a part: white square of n pixels, the outer contour
// filled in its colour, holes white, both outlined in "#111827".
platform::RgbaResim kucuk_resim_pikselleri(const Parca& p, int n);

}  // namespace velmorak::nest
