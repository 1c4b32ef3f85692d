// The language hook: visible texts pass through t(). Until the language layer
// installs its translator, t() returns the text unchanged.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmorak {

std::string t(std::string_view metin);

// The first of `secenekler` whose t() form equals `metin` (a shown choice
// mapped back to the stored one); `metin` itself when none does.
std::string geri(std::string_view metin, std::span<const std::string> secenekler);

// A count's word in an English template: "{0|part|parts}" reads "part" when
// the value of {0} is "1" and "parts" otherwise; "{|part|parts}" looks at the
// placeholder just before it. Turkish templates have no use for it (no plural
// after a number), so a Turkish text never holds one.
struct SayiSecimi {
    std::string_view ad;  // "0", a name, or empty: the placeholder before
    std::string_view tekil;
    std::string_view cogul;
};
// The choice a placeholder "{...}" (braces included) writes; none for an
// ordinary placeholder.
std::optional<SayiSecimi> sayi_secimi(std::string_view yer);
// `tekil` for the count "1", `cogul` for any other value.
std::string_view sayi_sec(std::string_view deger, const SayiSecimi& secim);

// `kalip` with its numbered placeholders "{0}", "{1}"… replaced by
// `degerler` in order and its count choices made; a placeholder without a
// value stays as written.
std::string doldur(std::string_view kalip, std::initializer_list<std::string_view> degerler);
// doldur(t(kalip), degerler): a message is translated as its template and
// filled afterwards, so its numbers and names never stop the translation.
std::string t_doldur(std::string_view kalip, std::initializer_list<std::string_view> degerler);

// A user's word (a name, a path, an address, a typed value) inside a text of
// ours that reaches the screen: with a translator installed it comes back
// between the marks below, which every translation step passes over and t()
// takes away, so the word is shown as typed whatever the table holds. With
// none installed (Turkish) it comes back unchanged. Only for texts that
// pass t() on their way to the screen: never for a stored value.
std::string oldugu_gibi(std::string_view soz);
inline constexpr std::string_view SOZ_BASI = "\u2068";  // first strong isolate
inline constexpr std::string_view SOZ_SONU = "\u2069";  // pop directional isolate

// A value as stored that may come from one of the program's own lists (a
// material, a gas): the program's word in the language shown when it is one
// of those lists' values (the language layer's liste_degerleri) and the
// table holds the whole value as one row; any other value is what the user
// typed in its place and comes back unchanged, also when the table has a row
// for it ("Kaydet" typed as a material stays "Kaydet"). Plain text without
// marks: every output that names such a value, a file as much as the
// screen, takes it from here.
std::string secilen(std::string_view deger);
// The values of each of the program's own lists: the materials of the
// material form and the nest task, the gases (as stored, and with the
// capital the outputs give them), the price tool's default material name.
inline constexpr std::string_view MALZEME_LISTESI[] = {"DKP",     "Paslanmaz", "Galvaniz", "Alüminyum", "Siyah Sac",
                                                      "HRP",     "Bakır",     "Pirinç",   "sgcc"};
inline constexpr std::string_view GAZ_LISTESI[] = {"oksijen", "azot", "hava", "bilinmiyor",
                                                  "Oksijen", "Azot", "Hava", "Bilinmiyor"};
inline constexpr std::string_view FIYAT_MALZEME_LISTESI[] = {"Galvaniz Sac"};
// secilen() for a field whose own lists are `listeler`: a value none of
// them offers is what the user typed there and comes back unchanged, also
// when another field's list holds it (a material typed "Azot" is no gas).
std::string secilen(std::string_view deger, std::initializer_list<std::span<const std::string_view>> listeler);
// Installs (or with an empty function removes) the whole-row lookup behind
// secilen(); the language layer installs it beside the translator.
void secilen_kur(std::function<std::optional<std::string>(std::string_view)> bakici);

// The name the program gives a part that has none: "parça" (a part record
// without a name, a drawing without a file name), "parça" and `no` joined
// ("parça2": a package's second entry, unnamed), and "çizim" for a
// package's whole drawing taken as one part; each in the language shown
// when it is given. Once given it is the part's name like a user's: stored,
// copied and shown as it stands.
std::string adsiz_parca_adi();
std::string adsiz_parca_adi(std::size_t no);
std::string cizim_parca_adi();
// The other names the program makes up, made and kept the same way: the
// drawing editor's session over several drawings ("9 dosya", its parts
// "9 dosya-1"…), a copy of a named entry ("ad (kopya)", the name kept as
// written), a plate named by its size ("Plaka 3000x1500"), a remnant named
// by its size ("Artık 600x400"), a result read
// without a name ("Sonuç3"), the file offered for a job's copy
// ("is_kopya.nest").
std::string dosyalar_adi(std::size_t n);
std::string kopya_adi(std::string_view ad);
std::string plaka_adi(std::string_view olcu);
std::string artik_adi(std::string_view olcu);
std::string sonuc_adi(std::string_view no);
std::string kopya_dosya_adi(std::string_view kok);

// Installs (or with an empty function removes) the translator. Call it on the
// main thread before windows are built; t() may be called from any thread.
void t_kur(std::function<std::string(std::string_view)> cevirici);

// The code of the language t() shows: "tr" until the language layer names
// another. Tk's own dialogs (message-box buttons, file and folder dialogs)
// take their texts by it.
std::string t_dili();
void t_dili_kur(std::string_view kod);

}  // namespace velmorak
