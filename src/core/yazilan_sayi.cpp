// The one reading of a typed number (see yazilan_sayi.h).
#include "core/yazilan_sayi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/dil.h"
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
    // The first group: a sign, then one to three digits; a lone 0 groups
    // nothing ("0 500" is no 500).
    std::string_view ilk = parcalar.front();
    if (!ilk.empty() && (ilk[0] == '-' || ilk[0] == '+')) ilk.remove_prefix(1);
    if (ilk.empty() || ilk.size() > 3 || !hep_rakam(ilk) || ilk == "0") return std::nullopt;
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

// The digits of a whole part without the zeros that lead it ("007" -> "7",
// "000" -> "0").
std::string_view bastaki_sifirsiz(std::string_view r) {
    while (r.size() > 1 && r[0] == '0') r.remove_prefix(1);
    return r;
}

// The refusal of a text that reads two ways: both numbers it could be, the
// fraction with the decimal separator of the language shown.
std::string iki_turlu_hatasi(std::string_view gosterilen, std::string_view govde) {
    std::string isaret;
    if (govde[0] == '-' || govde[0] == '+') {
        if (govde[0] == '-') isaret = "-";
        govde.remove_prefix(1);
    }
    const std::size_t ayrac = govde.find_first_of(".,");
    const std::string_view tam = govde.substr(0, ayrac);
    std::string_view kesir = govde.substr(ayrac + 1);
    while (!kesir.empty() && kesir.back() == '0') kesir.remove_suffix(1);
    std::string kesirli = isaret + std::string(bastaki_sifirsiz(tam));
    if (!kesir.empty()) kesirli += (t_dili() == "tr" ? "," : ".") + std::string(kesir);
    const std::string binlik = isaret + std::string(bastaki_sifirsiz(std::string(tam) + std::string(govde.substr(ayrac + 1))));
    return doldur("{0} iki türlü okunabilir: {1} ya da {2}", {gosterilen, kesirli, binlik});
}

}  // namespace

bool iki_turlu_okunur(std::string_view s) {
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    const std::size_t ayrac = s.find_first_of(".,");
    if (ayrac == std::string_view::npos || ayrac < 1 || ayrac > 3) return false;
    const std::string_view tam = s.substr(0, ayrac), kesir = s.substr(ayrac + 1);
    return hep_rakam(tam) && tam != "0" && kesir.size() == 3 && hep_rakam(kesir);
}

std::string tek_okunur(std::string metin) {
    if (iki_turlu_okunur(ascii_kirp(metin))) {
        const std::size_t son = metin.find_last_of("0123456789");
        metin.insert(son + 1, "0");
    }
    return metin;
}

SayiOkumasi yazilan_sayi_oku(std::string_view metin, std::span<const std::string_view> birimler, bool negatif_olmaz) {
    const std::string_view gosterilen = ascii_kirp(metin);
    std::string_view govde = gosterilen;
    // One unit after the number, the longest that ends the text.
    std::size_t kes = 0;
    for (std::string_view b : birimler)
        if (!b.empty() && b.size() > kes && govde.size() >= b.size() && govde.substr(govde.size() - b.size()) == b)
            kes = b.size();
    govde = ascii_kirp(govde.substr(0, govde.size() - kes));
    // A percent sign before the number, where the field's unit is one.
    if (kes == 0 && govde.starts_with('%') &&
        std::find(birimler.begin(), birimler.end(), std::string_view("%")) != birimler.end())
        govde = ascii_kirp(govde.substr(1));
    if (govde.empty()) return {};
    // A separator the keypad leaves at the end changes nothing ("7.850,").
    std::string_view cekirdek = govde;
    if (cekirdek.size() > 1 && (cekirdek.back() == '.' || cekirdek.back() == ',')) cekirdek.remove_suffix(1);
    if (iki_turlu_okunur(cekirdek)) return {std::nullopt, iki_turlu_hatasi(gosterilen, cekirdek)};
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
