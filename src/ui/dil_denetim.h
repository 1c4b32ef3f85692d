// Checks of the English table and of what reached the screen in English: the
// rules every table row keeps, and the kinds of text that are never
// translated. For the language test and the check tool bench/dil_denetle.
#pragma once

#include "ui/dil_ic.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmorak::dil {

// Whether a text is of a kind that stays as it is in English: empty or
// without a word of two letters once program and product names, brand
// texts, units and signs, numbers, file names and patterns, paths,
// addresses, keys, placeholder names and codes are set aside ("12,5 mm",
// "kapak_2mm.dxf", "*.nrp2", "Ctrl+S", "DXF", "{malzeme}", "VELMORAK",
// "1500 × 3000"), or a language's own name as the language chooser offers it
// ("Türkçe"). Words joined by "+ / _ @ # *" are judged piece by piece
// ("Düz+Yay" is not of such a kind), a unit after a number as a word ("45
// /saat"), and a Turkish word in short capitals is no code ("GAZ").
bool cevrilmez(std::string_view metin);

// Whether a text reads as Turkish: it holds a letter English lacks, or a
// word (three letters or more) that the Turkish texts of the table use and
// no English text does ("plaka adedi 2" does, "Nesting done: 2 sheets" and a
// cut "32 pa…" do not).
bool turkce_gorunur(std::string_view metin);

// Whether a text shown with English chosen is still Turkish: not of a
// never-translated kind, not the English text of a table row (a text the
// program translated itself before handing it on), reading as Turkish, and
// without English of its own.
bool turkce_kaldi(std::string_view metin);
// What of `metin` reached the screen in Turkish when it was shown as
// `gosterilen`: the text itself when it stayed the same, else those of its
// lines that stayed the same and are Turkish ("Otomatik\nyuva" shown as
// "Auto\nyuva" gives "yuva").
std::vector<std::string> turkce_kalanlar(std::string_view metin, std::string_view gosterilen);

// The pieces of a text as the screen shows it with English chosen that read
// as Turkish, judged by the text alone (whatever rows the table has): the
// text cut at line breaks and at the separators composed texts are joined
// with (" — ", " • ", " | ", "; ", ": ", ", ", a run of blanks), each piece
// that holds a letter English lacks or a word of the Turkish word list once
// the user data `veri` in it is set aside (a name inside a path stays with
// the path), and is not of a never-translated kind, its words of such kinds
// and a single word in double quotes (a key or a value as a file writes
// it) left out ("metin.dxf"); a word both languages use ("Tip", "alt") and
// a two-letter Turkish word ("En (mm)") count only in a text without an
// English word ("Layer parametreleri güncellendi —
// kesim: 3MM DKP." gives "Layer parametreleri güncellendi" and "kesim";
// "⛽ OKSIJEN → 45.0€/h" gives itself; "Flanş: 2 pcs" with "Flanş" as user
// data gives nothing).
std::vector<std::string> ekrandaki_turkce(std::string_view gosterilen, std::span<const std::string> veri = {});
// The pieces of a shown text, cut at line breaks and at those separators,
// blanks around them trimmed, empty ones left out.
std::vector<std::string> ekran_parcalari(std::string_view gosterilen);
// Whether a word (three letters or more, any case) is of the Turkish word
// list: a word of the table's Turkish texts, also written without its
// Turkish letters ("sonuc", "oksijen"), or a common word of the program's
// texts ("bilgi", "tipi", "yukle"), that no English text of the table uses
// (its markup, placeholders and keys left out); or a word no English text
// uses that begins with such a word of five letters or more and goes on
// for at least two more ("Fiyatlanmaz" after "fiyat").
bool turkce_kelime(std::string_view kelime);

struct SatirHatasi {
    std::string tr, en, neden;
};

// Every row of the maps (base map first) that breaks a rule of the table:
// placeholders (forms and counts), blanks and line breaks at the ends, the
// line breaks inside, the percent sign, names/units/signs/leading symbols/
// shortcut letters/file patterns kept, markup kept, an English text that is
// another row's Turkish text with other English, an empty English, a brand
// text as Turkish, a Turkish text twice in one map, the base map out of
// code-point order. One entry per offence.
std::vector<SatirHatasi> tablo_hatalari(std::span<const std::span<const detail::Satir>> haritalar);
// The same over the program's own table.
std::vector<SatirHatasi> tablo_hatalari();

}  // namespace velmorak::dil
