// The nesting window's commands by name. The ribbon, the top bar, the
// command search, the shortcuts and the menus reach the command groups
// (outputs, nesting runs and the nest task, technique/nesting/remnant/report
// and part-list commands, sheet editing and part sources, canvas
// interaction) through this one table, so each group plugs itself in by
// registering its entries and the ribbon compiles and works whether or not a
// group is there yet.
//
// A command's name is the window operation it stands for ("_pdf",
// "_dxf_aktar", "_dizilim", ...). Arguments are texts in the order the
// operation names them; truth values are "1" and "0", an absent optional
// argument is simply left out.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmorak::nest {

class NestPenceresi;

using KomutArg = std::vector<std::string>;
using PencereKomutu = std::function<void(NestPenceresi&, const KomutArg&)>;

// The process-wide table (filled once, before the first window is built).
std::map<std::string, PencereKomutu>& pencere_komutlari();

// Whether a command of that name is registered.
bool komut_var(const std::string& ad);

// Runs the command `ad` on `n`. A name nobody registered writes
// "Bu komut henüz yok: " and the name to the window's system log and does
// nothing else.
void komut_calistir(NestPenceresi& n, const std::string& ad, const KomutArg& arg = {});

// Reads a truth-value argument ("1", "true" → true); `i` past the end gives
// `varsayilan`.
bool arg_dogru(const KomutArg& arg, std::size_t i, bool varsayilan = false);
// The text argument `i`, or `varsayilan` past the end.
std::string arg_metin(const KomutArg& arg, std::size_t i, const std::string& varsayilan = {});

// Each command group registers its entries in its own function; all of them
// run once per process from `komutlari_kaydet()` (the window's constructor
// calls it). A test may replace an entry after that.
void cikti_komutlarini_kaydet();        // outputs: exports, quote, reports, price summary
void calistirma_komutlarini_kaydet();   // nesting runs, automatic nest, nest task, plate change
void yuva_komutlarini_kaydet();         // technique, nesting, remnants, reports, part list
void duzenleme_komutlarini_kaydet();    // sheet editing tools and part sources
void tuval_komutlarini_kaydet();        // canvas interaction and canvas tools
void cekirdek_komutlarini_kaydet();     // the window's own settings and panel list commands
void komutlari_kaydet();

}  // namespace velmorak::nest
