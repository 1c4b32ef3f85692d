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
// "12mm", "20 %"; a percent sign, where "%" is the field's unit, also before
// the number as Turkish writes it: "%20", "% 20"), read as one number whole:
// a sign, digits with a comma or a point for the fraction (a separator at
// either end as the keypad leaves it, ",5" and "5,"), an exponent. A blank
// inside the number only groups digits as thousands are grouped: one to
// three digits other than a lone 0, then groups of exactly three ("7 850",
// "1 250 000", "12 500,5"). Any other text ("5a", "1O", "0,1a", "1 5",
// "0 15", "0 500", "12 kg" where the unit is mm) holds no number; an empty
// one neither.
// A text that reads two ways is refused, never guessed: one point or one
// comma with exactly three digits after it, after one to three digits that
// are not a lone 0 ("7.850", "1,250", "-12.500"), is a fraction to one
// writer and a thousands group to another. The refusal names both numbers in
// the language shown ("7.850 iki türlü okunabilir: 7,85 ya da 7850").
// "0.125", "1.5", "7,85", "7 850" and "1 250,50" read one way.
SayiOkumasi yazilan_sayi_oku(std::string_view metin, std::span<const std::string_view> birimler,
                             bool negatif_olmaz = false);
SayiOkumasi yazilan_sayi_oku(std::string_view metin, std::initializer_list<std::string_view> birimler,
                             bool negatif_olmaz = false);

// Whether a number's text is one that reads two ways (see above), its unit
// already cut off.
bool iki_turlu_okunur(std::string_view govde);

// A number's text as a window writes it into a box or a stored setting,
// made to read one way: one that would read two ways gets a 0 after its
// fraction ("1.125" -> "1.1250", "7,850" -> "7,8500"); any other comes back
// as it is. The reading gives the same number for both.
std::string tek_okunur(std::string metin);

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
