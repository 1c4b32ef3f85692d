// The drawing editor's small modal dialogs: the generic number form
// (`sayilar`), the resize dialog with its aspect lock, width history and
// nine reference points (`boyut_degistir`), and the number texts they share
// (`_sayi` reads what the user typed, `_yaz` writes a value into a field).
// Each builds its toplevel over `ust`, waits until it is gone and returns
// its result, or nothing when cancelled.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/json.h"
#include "editor/editor_komutlari.h"
#include "tk/tk.h"

namespace velmorak::cizim_diyaloglari {

// A typed number: "," as the decimal mark, "mm" and "°" removed anywhere,
// blanks trimmed; nothing for any other text and never nan or inf.
std::optional<double> _sayi(const std::string& metin);
// Fixed decimals (halves of the exact value to even), trailing zeros and a
// bare mark dropped, "," as the decimal mark: 12.3456 -> "12,346".
std::string _yaz(double v, int basamak = 3);

// The number form: the values by key in field order ("sayi" a real,
// "tamsayi" an integer rounded halves to even, "metin" as typed, "secim"
// the chosen text, "onay" a boolean), or nothing.
std::optional<Json> sayilar(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                            const Form_alanlari& alanlar, const Json& degerler = Json::object(),
                            const std::string& aciklama = "");

// The same form shown without waiting (the picture tool): its window and
// the state that holds its result once "Tamam" succeeds.
struct Form_durumu;
struct Acik_form {
    std::string yol;
    std::shared_ptr<Form_durumu> durum;
};
Acik_form sayilar_ac(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                     const Form_alanlari& alanlar, const Json& degerler = Json::object(),
                     const std::string& aciklama = "");

// The nine reference points in grid order: (label, key).
inline constexpr std::pair<const char*, const char*> MERKEZLER[9] = {
    {"Sol üstte.", "sol_ust"}, {"Yukarı.", "ust"},   {"yukarı sağda", "sag_ust"},
    {"Sol.", "sol"},           {"Merkez.", "merkez"}, {"Doğru.", "sag"},
    {"Sol altta.", "sol_alt"}, {"Alt kısım", "alt"}, {"Sağ altta.", "sag_alt"}};

// The resize dialog: {"g", "y", "merkez", "kilit"} or nothing. `onceki`
// offers "gecmis" (earlier widths), "kilit" and "merkez".
std::optional<Json> boyut_degistir(tk::Yorumlayici& y, const std::string& ust, double genislik, double yukseklik,
                                   const Json& onceki = Json());

}  // namespace velmorak::cizim_diyaloglari
