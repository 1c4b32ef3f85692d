// The one reading of a typed number (see yazilan_sayi.h).
#include "core/yazilan_sayi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"

namespace velmorak {

namespace {

bool rakam(char c) { return c >= '0' && c <= '9'; }
bool bosluk(char c) { return c == ' ' || c == '\t'; }

bool hep_rakam(std::string_view s) {
    for (char c : s)
        if (!rakam(c)) return false;
    return true;
}

// The number's text with the blanks that group its thousands taken out;
// none where a blank stands anywhere else.
std::optional<std::string> gruplari_birlestir(std::string_view s) {
    std::vector<std::string_view> parcalar;
    std::size_t bas = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || bosluk(s[i])) {
            parcalar.push_back(s.substr(bas, i - bas));
            bas = i + 1;
        }
    if (parcalar.size() == 1) return std::string(s);
    // The first group: a sign, then one to three digits.
    std::string_view ilk = parcalar.front();
    if (!ilk.empty() && (ilk[0] == '-' || ilk[0] == '+')) ilk.remove_prefix(1);
    if (ilk.empty() || ilk.size() > 3 || !hep_rakam(ilk)) return std::nullopt;
    std::string r(parcalar.front());
    for (std::size_t i = 1; i < parcalar.size(); ++i) {
        std::string_view p = parcalar[i];
        // The last group may carry the fraction after its three digits.
        if (i + 1 == parcalar.size() && p.size() > 3 && (p[3] == '.' || p[3] == ',') && hep_rakam(p.substr(4))) {
            if (!hep_rakam(p.substr(0, 3))) return std::nullopt;
        } else if (p.size() != 3 || !hep_rakam(p)) {
            return std::nullopt;
        }
        r += p;
    }
    return r;
}

}  // namespace

SayiOkumasi yazilan_sayi_oku(std::string_view metin, std::span<const std::string_view> birimler, bool negatif_olmaz) {
    const std::string_view gosterilen = ascii_kirp(metin);
    std::string_view govde = gosterilen;
    // One unit after the number, the longest that ends the text.
    std::size_t kes = 0;
    for (std::string_view b : birimler)
        if (!b.empty() && b.size() > kes && govde.size() >= b.size() && govde.substr(govde.size() - b.size()) == b)
            kes = b.size();
    govde = ascii_kirp(govde.substr(0, govde.size() - kes));
    if (govde.empty()) return {};
    std::optional<std::string> birlesik = gruplari_birlestir(govde);
    if (!birlesik) return {};
    std::string s = std::move(*birlesik);
    for (char& c : s)
        if (c == ',') c = '.';
    // A point at either end of the digits, as the keypad leaves it (",5", "5,").
    if (s.back() == '.' && s.size() > 1 && rakam(s[s.size() - 2])) s.pop_back();
    const std::size_t isaret = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (s.size() > isaret + 1 && s[isaret] == '.' && rakam(s[isaret + 1])) s.insert(isaret, "0");
    SayiOkuma secenek;
    secenek.nan_inf_izin = true;
    const std::optional<double> d = sayi_oku_opt(s, secenek);
    if (!d) return {};
    if (!std::isfinite(*d)) return {std::nullopt, "Sonlu bir sayı olmalı: " + std::string(gosterilen)};
    if (negatif_olmaz && *d < 0.0) return {std::nullopt, "Negatif olamaz: " + std::string(gosterilen)};
    return {sifir_normalle(*d), {}};
}

SayiOkumasi yazilan_sayi_oku(std::string_view metin, std::initializer_list<std::string_view> birimler,
                             bool negatif_olmaz) {
    return yazilan_sayi_oku(metin, std::span<const std::string_view>(birimler.begin(), birimler.size()), negatif_olmaz);
}

TamSayiOkumasi yazilan_tam_sayi_oku(std::string_view metin, std::initializer_list<std::string_view> birimler,
                                    bool negatif_olmaz) {
    SayiOkumasi o = yazilan_sayi_oku(metin, birimler, negatif_olmaz);
    if (!o.deger) return {std::nullopt, std::move(o.hata)};
    const double d = *o.deger;
    if (d != std::trunc(d)) return {std::nullopt, "Tam sayı olmalı: " + std::string(ascii_kirp(metin))};
    constexpr double sinir = static_cast<double>(TAM_SAYI_SINIRI);
    return {static_cast<long long>(std::clamp(d, -sinir, sinir)), {}};
}

}  // namespace velmorak
