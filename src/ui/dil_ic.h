// Inside the language layer: the English table, the translation index built
// from it and the translation steps. For src/ui and its tests only.
#pragma once

#include <unicode/unistr.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmorak::dil::detail {

using Satir = std::pair<std::string_view, std::string_view>;
using Tablo = std::vector<std::pair<std::string, std::string>>;  // in table order

// Applies maps in order: the first map's rows in their order, then each
// later map's rows; a Turkish text already present keeps its place and takes
// the later English.
Tablo tablo_kur(std::span<const std::span<const Satir>> haritalar);

// Map 12 of the English table: DXF wording and the messages composed
// below the windows (drawing check, cutting plan, engine, job file).
std::span<const Satir> iletiler_haritasi();

// The English table (built from its maps on the first call).
const Tablo& ingilizce_tablo();
// Its maps, base map first (for the checks of the table's rules).
std::span<const std::span<const Satir>> ingilizce_haritalar();

// One piece of an English template: literal text, the Turkish group whose
// text goes here, or the word a group's count chooses ("{0|part|parts}":
// `tekil` for the count 1, `cogul` for any other).
struct SablonParcasi {
    bool grup = false;
    std::string metin;
    int no = 0;
    bool secim = false;
    std::string tekil = {}, cogul = {};
    // A named placeholder ("{ad}", "{dosya}") stands for user data (a part,
    // job or file name): its text is written as met, never looked up, so a
    // part named like a table row keeps its name. Numbered ones may hold our
    // own words composed below and are translated.
    bool ham = false;
};

struct Kalip {
    std::string on;            // longest non-blank literal piece of the Turkish text
    std::size_t on_uzunlugu;   // in code points
    std::size_t sabit_uzunlugu = 0;  // code points of all literal pieces together
    // The literal pieces of the Turkish text around its placeholders (one
    // more than the placeholders; an empty piece between two of them).
    std::vector<icu::UnicodeString> sabitler;
    int grup_sayisi = 0;
    std::vector<SablonParcasi> sablon;
};

// The identity of a placeholder: "a:<name>" for a named brace placeholder,
// else "s:<sira>".
std::string yer_anahtari(std::string_view yer, int sira);
// A template from a Turkish text with placeholders and its English; none
// when no literal piece is non-blank or the English names a placeholder the
// Turkish lacks (a count choice without a
// name looks at the English placeholder before it, and needs one).
std::optional<Kalip> kalip_kur(std::string_view tr, std::string_view en);

// Where the placeholders of a template take their texts in `s`: (start,
// end) in UTF-16 units, one pair a placeholder, when the whole of `s` reads
// as the template. A placeholder takes at least one character (a CR LF
// pair is one) and each takes the shortest text that lets the rest match,
// the first before the second; the time is linear in the length of `s`.
std::optional<std::vector<std::pair<int32_t, int32_t>>> kalip_eslesmesi(const Kalip& k, const icu::UnicodeString& s);

// Whether `s` holds a placeholder.
bool yer_var(std::string_view s);
// `s` without the trim characters (blank, tab, em/en dash, hyphen, colon,
// bullet) at both ends.
std::string kirp(std::string_view s);

struct Dizin {
    std::vector<std::pair<std::string, std::string>> girdiler;  // insertion order
    std::unordered_map<std::string, std::size_t> yer;           // key -> index in girdiler
    std::vector<Kalip> kaliplar;                                 // trial order
    std::size_t en_uzun = 0;                                     // bytes of the longest key
    const std::string* bul(std::string_view anahtar) const;
    bool ekle(std::string anahtar, std::string deger);  // false when present
};

// Builds the index of a table.
std::shared_ptr<const Dizin> dizin_kur(const Tablo& tablo);
// Puts an index in use (and empties the cache of t).
void dizin_yukle(std::shared_ptr<const Dizin> dizin);

// The translation steps over the index in use.
std::optional<std::string> tam(std::string_view s);
std::optional<std::string> kalip(std::string_view s);
std::optional<std::string> tek(std::string_view s);
std::string cevir(std::string_view s, int katman = 0);
// t() with English in use: edges, cache and all.
std::string cevir_t(std::string_view metin);

std::size_t onbellek_boyu();
// Told of each text a named placeholder takes while a template is filled
// (user data: a part, plate or file name), for the English check; an empty
// function stops it.
void veri_kancasi_kur(std::function<void(std::string_view)> kanca);
// Back to the state at load: Turkish, no index, no translator, empty cache.
void sifirla();

}  // namespace velmorak::dil::detail
