// The language layer: the program's texts are written in Turkish; with
// English chosen every visible text is translated where it reaches Tk (the
// choke point of tk/yorumlayici.h calls velmorak::t of core/dil.h, which kur
// points at the translation here). Stored and compared values stay Turkish;
// comboboxes show English and give Turkish back.
//
// Start-up calls kur() once, before the root window exists. Before that, and
// with Turkish chosen, every query answers as for Turkish and t() returns its
// argument unchanged.
#pragma once

#include "core/dil.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::dil {

// The languages offered, in this order: (code, shown name).
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> DILLER{{
    {"tr", "Türkçe"},
    {"en", "English"},
}};

// Brand texts that are never translated.
inline constexpr std::array<std::string_view, 4> HARIC{
    "DAXTERO",
    "VELMORAK",
    "DIZIV AVARARUVOVODU",
    "Lazer kesim yerleşim ve teklif programı  ·  sürüm v1.3.27",
};

// The chosen language code as kur stored it; "tr" before kur.
std::string etkin();
// Whether the chosen code is exactly "en".
bool ingilizce();
// `en` when English is chosen, otherwise `tr`; neither is translated.
std::string yaz(std::string_view tr, std::string_view en);
// yaz as a value, for callers that take the language chooser as a function.
using YazFn = std::function<std::string(std::string_view tr, std::string_view en)>;
YazFn yazici();

// The settings file ("ayarlar.json" in the writable data folder), or none
// when the folder cannot be had.
std::optional<std::filesystem::path> ayar_yolu();
// The stored choice: "tr" or "en". Any problem with the path or the file
// (missing, unreadable, not UTF-8, not JSON, a byte-order mark, no object,
// no key, any other value) gives "tr". Never throws.
std::string kayitli_dil();
std::string kayitli_dil(const std::optional<std::filesystem::path>& ayarlar);

// Fixes the language of the process: `dil` when given and not empty, else
// the stored choice. For any code other than "tr" the English table is
// loaded and the translator installed, at most once per process. Errors of
// the table load reach the caller; the code is stored all the same.
void kur(std::string_view dil = {});

// The text to show for a Turkish text (core/dil.h; repeated here for
// readers of this header).
using velmorak::t;

// The values the program's own lists offer wherever an output names one
// through secilen() of core/dil.h: the materials of the material form and the
// nest task and the price tool's default material, the gases as stored and
// as shown (a package without a gas reads "bilinmiyor"). Only these read in
// the language shown; any other value is what the user typed in their
// place and stays as typed, a word the table has a row for included.
std::span<const std::string_view> liste_degerleri();

// The first of `secenekler` whose shown form equals `metin`; `metin` itself
// when none does. Maps a combobox's shown value back to the stored one.
std::string geri(std::string_view metin, const std::vector<std::string>& secenekler);

}  // namespace velmorak::dil
