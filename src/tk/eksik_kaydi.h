// The miss record of the choke point: with the record on, every text that
// the choke point hands to t() (titles, -text/-label/-message..., file-type
// labels, combobox values) and gets back unchanged is kept, once each, in
// the order first seen, and so is every text with what it showed; raw texts
// that are still Turkish are kept too. Meant for runs in English, where such
// a text reached the screen in Turkish. Off unless asked for; when off it
// costs one atomic read per text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::tk {

class Yorumlayici;

void eksik_kaydi_ac(bool acik = true);
bool eksik_kaydi_acik();
// The texts recorded so far, each once, in the order first seen.
std::vector<std::string> eksikler();
// Every text the choke point translated while the record was on, with what
// it showed, each once, in the order first seen (for finding texts that were
// translated only in part).
std::vector<std::pair<std::string, std::string>> gosterilenler();
void eksikleri_temizle();

// The shown labels, buttons, check and radio buttons and menu buttons under
// `kok` (itself included) that are narrower than the text they hold, as
// "path: text", the table headings whose column is narrower than their
// text, as "path [column]: text", and the tables whose columns are wider
// together than the table shows without a scrollbar, and the entry fields,
// boxes and spin boxes that show their value in part, as "path: value". A
// wrapping label counts when it is given less than the width it wraps at;
// one that asks a width of its own in characters is left out.
std::vector<std::string> kirpik_metinler(Yorumlayici& y, const std::string& kok);

// Calls `f` with `kok` and every widget under it and its class, depth first.
void agaci_gez(Yorumlayici& y, const std::string& kok,
               const std::function<void(const std::string& w, const std::string& sinif)>& f);

// The choke point's translation: t(metin), and a miss recorded when the
// record is on, the result equals the text and the text holds a letter.
std::string goster(std::string_view metin);
// Records a text with what t() gave for it, as goster does, for a
// translator that records every t() call of the program; a text t() left
// unchanged is kept only when it holds a Turkish letter (the program hands
// English texts it composed itself to t() again).
void gosterileni_kaydet(std::string_view metin, const std::string& gosterilen);
// A text that reaches the screen raw (Ham), past the translation: with the
// record on it is a miss when it is still Turkish, that is when the table
// would have translated it or it holds a Turkish letter. Texts the program
// translated itself before handing them on are not.
void ham_goster(std::string_view metin);
// Those raw texts, each once, in the order first seen.
std::vector<std::string> ham_eksikler();
// User data met while the record is on: every raw text that holds a letter
// (a window shows names and its own finished texts raw) and each text the
// language layer reports from a named placeholder. Each once, in the order
// first seen.
void veri_kaydet(std::string_view metin);
std::vector<std::string> veriler();
// Tooltips made while the record is on: the widget and the text it will show
// (a tooltip's window exists only while the pointer rests on its widget, so
// a reader of the screen finds its text nowhere else). In the order made.
void ipucu_kaydet(std::string_view w, std::string_view metin);
std::vector<std::pair<std::string, std::string>> ipuclari();

// The check at the door, for the test build's English runs. With a judge
// set, every text that reaches the screen through this layer is judged as it
// is shown: the options that carry visible text (after t()), raw texts
// (Ham), window titles, the rows of lists and text areas (a window's log
// pane), the values of choice boxes and table cells. A text in which the
// judge finds Turkish is recorded once, with the pieces it found, the text
// as the program handed it over and where it was shown. Unset, the check
// costs one atomic read per text.
struct KapiBulgusu {
    std::string metin;                // as the program handed it to Tk
    std::string gosterilen;           // as the screen showed it
    std::vector<std::string> turkce;  // the pieces that read as Turkish
    std::string nerede;               // the Tk call and the title of its window
};
// The pieces of a shown text that read as Turkish (none: the text passes).
using KapiYargici = std::function<std::vector<std::string>(std::string_view gosterilen)>;
// Sets the judge (an empty function turns the check off).
void kapi_denetimi_kur(KapiYargici yargic);
bool kapi_denetimi_acik();
// What the door has recorded so far, in the order first seen.
std::vector<KapiBulgusu> kapi_bulgulari();
void kapi_bulgularini_temizle();
// Judges one text on its way to the screen: `metin` as handed over,
// `gosterilen` as shown; `nerede` is asked only for a finding. A raw text
// that the table would translate (t() changes it) reached the screen in
// Turkish all the same, and is a finding whole.
void kapida_yargila(std::string_view metin, std::string_view gosterilen, bool ham,
                    const std::function<std::string()>& nerede);

}  // namespace velmorak::tk
