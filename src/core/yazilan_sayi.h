// The one reading of a number a person typed (a field of a window, a price
// setting, a count): the number with the unit its field shows after it, a
// decimal comma or point, and blanks only where they group thousands.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmorak {

// What the reading made of a text: a number, nothing (no number in the
// text), or a refusal with the reason in `hata` (a number that is not finite,
// too large, or negative where a size is asked for).
struct SayiOkumasi {
    std::optional<double> deger;
    std::string hata;
    bool reddedildi() const { return !hata.empty(); }
};

// The trimmed text, one unit of `birimler` that ends it cut off ("12 mm",
// "12mm", "20 %"), read as one number whole: a sign, digits with a comma or
// a point for the fraction (a separator at either end as the keypad leaves
// it, ",5" and "5,"), an exponent. A blank inside the number only groups
// digits as thousands are grouped: one to three digits, then groups of
// exactly three ("7 850", "1 250 000", "12 500,5"). Any other text ("5a",
// "1O", "0,1a", "1 5", "0 15", "12 kg" where the unit is mm) holds no number;
// an empty one neither.
SayiOkumasi yazilan_sayi_oku(std::string_view metin, std::span<const std::string_view> birimler,
                             bool negatif_olmaz = false);
SayiOkumasi yazilan_sayi_oku(std::string_view metin, std::initializer_list<std::string_view> birimler,
                             bool negatif_olmaz = false);

// What the whole-number reading made of a text, as SayiOkumasi says.
struct TamSayiOkumasi {
    std::optional<long long> deger;
    std::string hata;
    bool reddedildi() const { return !hata.empty(); }
};

// The bound a whole number is held within (±1e18, exactly a double): far past
// any count or setting a field asks for, so each reader's own range or clamp
// decides what such a number gives.
inline constexpr long long TAM_SAYI_SINIRI = 1'000'000'000'000'000'000;

// A whole number as typed: the text read by yazilan_sayi_oku with the same
// units and sign rule, then taken only when the number has no fraction
// ("3", " 3 ", "2,0", "1e3", "1 000", "-0" -> 0); a fraction ("2,5", "0,5",
// "1e-3") is refused ("Tam sayı olmalı: 2,5"), and so is all that reading
// refuses ("nan", "inf", "1e400", a negative one where `negatif_olmaz`). A text
// that holds no number ("", "abc", "4a", "1 5") gives nothing. A whole number
// past ±TAM_SAYI_SINIRI is held at it ("1e99" -> 1e18). Each field keeps its
// own range and its own meaning of an empty box.
TamSayiOkumasi yazilan_tam_sayi_oku(std::string_view metin, std::initializer_list<std::string_view> birimler = {},
                                    bool negatif_olmaz = false);

}  // namespace velmorak
