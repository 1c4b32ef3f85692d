// The file chooser's logic without a window: listing one folder (folders
// first, then the drawing files of a type filter), the eight orders, the
// size and date texts, the shortcut folders, and the preview worker that
// reads one requested drawing at a time.
#pragma once

#include "import/yukleme.h"

#include <array>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmorak::dosya_listesi {

struct Dosya_girdisi {
    std::string ad;
    std::string yol;
    std::optional<std::uintmax_t> bayt;  // both none when the status could not be read
    std::optional<double> zaman;         // seconds since 1970
};

struct Sira_secenegi {
    std::string_view etiket;
    std::string_view anahtar;
    bool ters;
};
inline constexpr std::array<Sira_secenegi, 8> SIRA_SECENEK = {{
    {"Tarih: yeni → eski", "tarih", true},
    {"Tarih: eski → yeni", "tarih", false},
    {"Boyut: büyük → küçük", "boyut", true},
    {"Boyut: küçük → büyük", "boyut", false},
    {"Ad: A → Z", "ad", false},
    {"Ad: Z → A", "ad", true},
    {"Tür: A → Z", "tur", false},
    {"Tür: Z → A", "tur", true},
}};
// Column -> (sort key, descending on the first click).
struct Sutun {
    std::string_view sutun;
    std::string_view baslik;
    bool ilk_ters;
};
inline constexpr std::array<Sutun, 4> SUTUNLAR = {{
    {"ad", "Ad", false}, {"tur", "Tür", false}, {"boyut", "Boyut", true}, {"tarih", "Değiştirilme", true}}};

// The file-type filter labels and the endings they admit.
struct Filtre {
    std::string_view etiket;
    std::vector<std::string> uzantilar;
};
const std::vector<Filtre>& UZANTILAR();

// ".dxf" of "a.b.dxf"; "" for ".dxf", "..dxf" and "abc"; "." for "a.".
std::string uzanti(const std::string& ad);
// Unicode lower case, for name order and extension tests.
std::string kucuk(const std::string& s);

struct Klasor_icerigi {
    std::vector<std::string> klasorler;  // full paths, name order, no hidden ones
    std::vector<Dosya_girdisi> dosyalar; // in the order asked for
    std::optional<std::string> hata;     // "Klasör okunamadı: ..." when the folder cannot be read
};
// Lists `klasor`; a filter label that is not known admits every file.
Klasor_icerigi listele(const std::string& klasor, std::string_view filtre, std::string_view anahtar, bool ters);
std::vector<Dosya_girdisi> sirala(std::vector<Dosya_girdisi> dosyalar, std::string_view anahtar, bool ters);

std::string boyut_metni(const std::optional<std::uintmax_t>& bayt);  // "12 KB"
std::string tarih_metni(const std::optional<double>& zaman);         // "05.01.2024 09:07", local time

// (shown name, folder) of Desktop, Documents and Downloads under `ev` that exist.
std::vector<std::pair<std::string, std::string>> kisayollar(const std::filesystem::path& ev);
// The folder "↑" goes to: trailing separators stripped, then the parent; itself at the root.
std::string ust_klasor(const std::string& klasor);

// The preview worker: the latest request wins; results (analysis or error
// text) wait in a queue that the window drains. The thread holds the state
// by shared_ptr and ends once the owner is gone; a read running then
// completes and its result is dropped.
class Onizleyici {
public:
    struct Sonuc {
        std::string yol;
        yukleme::AnalizRef analiz;
        std::string hata;
    };
    explicit Onizleyici(Json ayarlar);
    ~Onizleyici();
    Onizleyici(const Onizleyici&) = delete;
    Onizleyici& operator=(const Onizleyici&) = delete;

    void iste(const std::string& yol);
    std::vector<Sonuc> al();
    // The cache of stored results (main thread writes, worker asks).
    void sakla(const Sonuc& s);
    bool onbellekte(const std::string& yol) const;
    std::optional<Sonuc> bul(const std::string& yol) const;
    // Every successful analysis, for the background reader.
    yukleme::Analiz_haritasi analizler() const;
    int okunan() const;  // how many files the worker has read

private:
    struct Durum;
    std::shared_ptr<Durum> d_;
};

}  // namespace velmorak::dosya_listesi
