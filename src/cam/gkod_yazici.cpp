// The G-code line writer: template filling with Python-style format fields,
// the number format of every value that reaches a program, line numbering,
// the modal feed, the cleaning of free text for comment lines, and the
// layer feeds from the job's layer parameters.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "cam/lazer_post.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velmorak {

namespace {

// Code points of a UTF-8 text; a byte that starts no valid sequence is
// one item of its own with kod -1.
struct KodNoktasi {
    long kod;
    std::size_t bas;
    // At least 1, also for an invalid byte, so a loop that steps by boy always moves on.
    std::size_t boy;
};

// Reads the code point at i, which must lie inside s. Example: E2 82 AC gives 2 from the first
// byte, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC with boy 3.
KodNoktasi sonraki(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n = 0;
    long kod = 0;
    if (b < 0x80) return {b, i, 1};
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (b >= 0xC2 && b <= 0xDF) n = 1, kod = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) n = 2, kod = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) n = 3, kod = b & 0x07;
    else return {-1, i, 1};
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + n >= s.size()) return {-1, i, 1};
    for (int k = 1; k <= n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {-1, i, 1};
        kod = (kod << 6) | (c & 0x3F);
    }
    const long enaz[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range. E0 80 80 decodes to 0,
    // below the 0x800 that three bytes require, so each of its bytes becomes an invalid item of
    // its own.
    if (kod < enaz[n] || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF)) return {-1, i, 1};
    return {kod, i, static_cast<std::size_t>(n) + 1};
}

// The four separators 1C to 1F count as blank too, as in Python. Bytes of multi-byte characters do
// not match, whether char is signed or not.
bool bosluk_mu(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
           (c >= '\x1c' && c <= '\x1f');
}

bool hep_bosluk(std::string_view s) {
    for (char c : s)
        if (!bosluk_mu(c)) return false;
    return true;
}

// Widths are counted in code points, not bytes: "ş" takes two bytes but counts as one. An invalid
// byte counts as one as well.
std::size_t kod_sayisi(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += sonraki(s, i).boy) ++n;
    return n;
}

// ---------------------------------------------------------- format field

struct Belirtim {
    // A string rather than a char, because the fill may be a character of several bytes.
    std::string dolgu = " ";
    char hiza = 0;      // '<', '>', '^', '=' or 0 (the value kind decides)
    char isaret = '-';
    bool sifir = false;
    // -1 stands for "not given", here and in hassasiyet; a precision of 0 is a real request and
    // must stay distinct from it.
    long genislik = -1;
    char gruplama = 0;  // ',' or '_'
    long hassasiyet = -1;
    char tip = 0;
};

[[noreturn]] void belirtim_hatasi(std::string_view ad, std::string_view bicim) {
    throw DegerHatasi("G-kodu şablonunda biçim uygun değil: {" + std::string(ad) + ":" +
                      std::string(bicim) + "}");
}

// Reads the parts in Python's fixed order: fill and alignment, sign, zero, width, grouping,
// precision, type. Each step moves i on, and whatever is left at the end is an error.
Belirtim belirtim_oku(std::string_view ad, std::string_view bicim) {
    Belirtim b;
    std::size_t i = 0;
    auto hiza_mi = [](char c) { return c == '<' || c == '>' || c == '^' || c == '='; };
    if (!bicim.empty()) {
        const KodNoktasi ilk = sonraki(bicim, 0);
        // Tested before the lone alignment sign, because the fill may itself be such a sign: "<>"
        // means fill with '<' and align right.
        if (ilk.boy < bicim.size() && hiza_mi(bicim[ilk.boy])) {
            b.dolgu = std::string(bicim.substr(0, ilk.boy));
            b.hiza = bicim[ilk.boy];
            i = ilk.boy + 1;
        } else if (hiza_mi(bicim[0])) {
            b.hiza = bicim[0];
            i = 1;
        }
    }
    if (i < bicim.size() && (bicim[i] == '+' || bicim[i] == '-' || bicim[i] == ' ')) b.isaret = bicim[i++];
    if (i < bicim.size() && bicim[i] == '0') {
        b.sifir = true;
        ++i;
    }
    auto sayi_al = [&](long& hedef) {
        std::size_t bas = i;
        while (i < bicim.size() && bicim[i] >= '0' && bicim[i] <= '9') ++i;
        if (i == bas) return false;
        // The limit counts digits and keeps strtol far from overflow, as well as keeping the
        // padding small.
        if (i - bas > 6) belirtim_hatasi(ad, bicim);  // no width of a million characters
        hedef = std::strtol(std::string(bicim.substr(bas, i - bas)).c_str(), nullptr, 10);
        return true;
    };
    // A missing width is fine and leaves -1, so the result is ignored; a point without digits
    // after it is refused further down.
    sayi_al(b.genislik);
    if (i < bicim.size() && (bicim[i] == ',' || bicim[i] == '_')) b.gruplama = bicim[i++];
    if (i < bicim.size() && bicim[i] == '.') {
        ++i;
        if (!sayi_al(b.hassasiyet)) belirtim_hatasi(ad, bicim);
    }
    if (i < bicim.size()) b.tip = bicim[i++];
    if (i != bicim.size()) belirtim_hatasi(ad, bicim);
    if (b.sifir && b.hiza == 0) {
        // Puts the zeros between sign and digits: -42 under "05d" becomes -0042. For a text value
        // this alignment makes bicimle throw.
        b.hiza = '=';
        b.dolgu = "0";
    }
    return b;
}

// Groups only the digits in front of the first other character, so a fraction or exponent stays
// whole: 1234567.89 with a comma becomes 1,234,567.89.
std::string gruplu(std::string rakamlar, char ayrac) {
    if (!ayrac) return rakamlar;
    std::string tam = rakamlar, kesir;
    if (auto n = rakamlar.find_first_not_of("0123456789"); n != std::string::npos) {
        tam = rakamlar.substr(0, n);
        kesir = rakamlar.substr(n);
    }
    std::string r;
    for (std::size_t k = 0; k < tam.size(); ++k) {
        // Counted from the right: a separator goes in where the number of digits still to come is
        // a multiple of three, but not before the first digit.
        if (k > 0 && (tam.size() - k) % 3 == 0) r += ayrac;
        r += tam[k];
    }
    return r + kesir;
}

// Pads sign and body to the width; a longer value is kept whole. vars_hiza applies when the field
// names no alignment: bicimle passes '<' for text and '>' for numbers.
std::string hizala(const std::string& isaret, const std::string& govde, const Belirtim& b,
                   char vars_hiza) {
    const char hiza = b.hiza ? b.hiza : vars_hiza;
    const long boy = static_cast<long>(kod_sayisi(isaret) + kod_sayisi(govde));
    const long eksik = b.genislik > boy ? b.genislik - boy : 0;
    auto dolgu = [&](long n) {
        std::string r;
        for (long k = 0; k < n; ++k) r += b.dolgu;
        return r;
    };
    switch (hiza) {
        case '<': return isaret + govde + dolgu(eksik);
        // With an odd number of fill characters the extra one goes to the right: 3 are split into
        // 1 and 2.
        case '^': return dolgu(eksik / 2) + isaret + govde + dolgu(eksik - eksik / 2);
        case '=': return isaret + dolgu(eksik) + govde;
        default: return dolgu(eksik) + isaret + govde;
    }
}

// Formats one value by its kind. hareket_ hands over coordinates as finished text, so {x:>10}
// works on them while a number type such as {x:.3f} is refused.
std::string bicimle(std::string_view ad, std::string_view bicim, const GkodDegeri& deger) {
    if (std::holds_alternative<std::string>(deger)) {
        const std::string& m = std::get<std::string>(deger);
        if (bicim.empty()) return m;
        const Belirtim b = belirtim_oku(ad, bicim);
        if ((b.tip && b.tip != 's') || b.isaret != '-' || b.hiza == '=' || b.gruplama)
            belirtim_hatasi(ad, bicim);
        std::string govde = m;
        if (b.hassasiyet >= 0) {
            std::size_t i = 0;
            // Cuts by code points, so a character of several bytes is not split in the middle.
            for (long n = 0; n < b.hassasiyet && i < m.size(); ++n) i += sonraki(m, i).boy;
            govde = m.substr(0, i);
        }
        return hizala("", govde, b, '<');
    }
    const long long v = std::get<long long>(deger);
    if (bicim.empty()) return std::to_string(v);
    const Belirtim b = belirtim_oku(ad, bicim);
    std::string isaret;
    std::string govde;
    const char tip = b.tip;
    if (tip == 0 || tip == 'd' || tip == 'x' || tip == 'X' || tip == 'o' || tip == 'b') {
        if (b.hassasiyet >= 0) belirtim_hatasi(ad, bicim);
        // The magnitude is formed in unsigned arithmetic because negating the smallest long long
        // would overflow. The sign is added at the end.
        const unsigned long long m =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        const int taban = (tip == 'x' || tip == 'X') ? 16 : tip == 'o' ? 8 : tip == 'b' ? 2 : 10;
        if (b.gruplama == ',' && taban != 10) belirtim_hatasi(ad, bicim);
        unsigned long long k = m;
        // Digits come out last first and are put in front: 255 in base 16 gives f, then f again.
        // The loop runs at least once so that 0 yields "0".
        do {
            const int r = static_cast<int>(k % taban);
            govde.insert(govde.begin(), static_cast<char>(r < 10 ? '0' + r : (tip == 'X' ? 'A' : 'a') + r - 10));
            k /= taban;
        } while (k);
        if (b.gruplama) {
            // Python groups hexadecimal, octal and binary digits by four.
            if (taban == 10) {
                govde = gruplu(govde, b.gruplama);
            } else {
                std::string r;
                for (std::size_t i = 0; i < govde.size(); ++i) {
                    // Five hexadecimal digits become f_ffff.
                    if (i > 0 && (govde.size() - i) % 4 == 0) r += b.gruplama;
                    r += govde[i];
                }
                govde = r;
            }
        }
    } else if (tip == 'f' || tip == 'F' || tip == 'e' || tip == 'E' || tip == 'g' ||
               tip == 'G' || tip == '%') {
        const long h = b.hassasiyet >= 0 ? b.hassasiyet : 6;
        // Keeps the text inside tampon: the largest magnitude, about 9.2e18, has 21 digits even
        // after the percent factor, so with the point and 100 decimals some 122 characters are
        // used.
        if (h > 100) belirtim_hatasi(ad, bicim);
        double x = std::fabs(static_cast<double>(v));
        char c = tip == '%' ? 'f' : tip;
        if (tip == '%') x *= 100.0;
        char tampon[512];
        const char bicim[] = {'%', '.', '*', c, '\0'};
        std::snprintf(tampon, sizeof tampon, bicim, static_cast<int>(h), x);
        govde = gruplu(tampon, b.gruplama);
        // Appended after grouping and before padding, so the percent sign counts towards the
        // width.
        if (tip == '%') govde += '%';
    } else {
        belirtim_hatasi(ad, bicim);
    }
    if (v < 0) isaret = "-";
    else if (b.isaret == '+') isaret = "+";
    else if (b.isaret == ' ') isaret = " ";
    return hizala(isaret, govde, b, '>');
}

// The sayi text of v with od decimals, worked out on whole numbers where
// that is exact: |v|·10^od below 2^52, so the fraction of the rounded
// product is a multiple of its unit step and the product's rounding error
// (exact through fma) can only decide an exact half. The length written
// into t, or 0: too large for this way, printf's way is taken.
std::size_t kisa_sabit(double v, int od, char (&t)[32]) {
    // These powers of ten are exact as doubles. The fma below depends on that, since it measures
    // the error against the entry in this table.
    static constexpr double ON[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (od < 0 || od >= static_cast<int>(std::size(ON))) return 0;
    const double mutlak = std::fabs(v);
    const double p = mutlak * ON[od];
    // Written as a negated "less than" so that NaN also goes back with 0.
    if (!(p < 4503599627370496.0)) return 0;
    const double tam = std::floor(p);
    const double kesir = p - tam;
    bool yukari = kesir > 0.5;
    // Exact halves go to the even neighbour: 0.0625 with 3 decimals gives 62.5 and so 0.062, while
    // 0.1875 gives 187.5 and so 0.188. The double for 0.0005 lies slightly above the half, so hata
    // is positive and it becomes 0.001.
    if (kesir == 0.5) {
        const double hata = std::fma(mutlak, ON[od], -p);  // exact product - p
        yukari = hata > 0 || (hata == 0 && std::fmod(tam, 2.0) != 0.0);
    }
    auto N = static_cast<std::uint64_t>(tam) + (yukari ? 1u : 0u);
    // Returns before the sign is written, so -0.0004 with 3 decimals gives "0" and not "-0".
    if (N == 0) {
        t[0] = '0';
        return 1;
    }
    // The digits of N with zeros in front up to od + 1 of them (a zero
    // before the point), then the point od digits from the end.
    char rakam[40];
    // Leaves room on both sides: at most 15 zeros go in front, and N has at most 16 digits behind.
    // With sign and point the result is at most 18 characters, which fits t.
    const int bas = 20;
    const int n = static_cast<int>(std::to_chars(rakam + bas, rakam + sizeof rakam, N).ptr - (rakam + bas));
    int ilk = bas;
    while (n + (bas - ilk) <= od) rakam[--ilk] = '0';
    const int son = bas + n;              // one past the last digit
    // Example with 3 decimals: 12.5 gives the digits 12500 and the two last zeros go, leaving
    // 12.5. For -0.05 the digits 50 are first filled up to 0050, which becomes -0.05. With od 0
    // nothing is dropped, so 100 stays 100.
    int kesir_sonu = son;                 // trailing zeros of the fraction are dropped
    while (kesir_sonu > son - od && rakam[kesir_sonu - 1] == '0') --kesir_sonu;
    int m = 0;
    if (std::signbit(v)) t[m++] = '-';
    for (int k = ilk; k < son - od; ++k) t[m++] = rakam[k];
    if (kesir_sonu > son - od) {
        t[m++] = '.';
        for (int k = son - od; k < kesir_sonu; ++k) t[m++] = rakam[k];
    }
    return static_cast<std::size_t>(m);
}

}  // namespace

// Copies plain text and replaces fields from left to right. Inserted values go straight to the
// result and are not read again, so braces inside a value stay as they are. Example:
// "O{program_no}" with 1000 gives O1000.
std::string sablon_doldur(std::string_view metin, const GkodDegerleri& degerler) {
    std::string r;
    r.reserve(metin.size() + 16);
    for (std::size_t i = 0; i < metin.size();) {
        const char c = metin[i];
        // Outside a field a closing brace must be doubled; a single one is an error, as in Python.
        if (c == '}') {
            if (i + 1 < metin.size() && metin[i + 1] == '}') {
                r += '}';
                i += 2;
                continue;
            }
            throw DegerHatasi("G-kodu şablonunda eşi olmayan '}': " + std::string(metin));
        }
        if (c != '{') {
            r += c;
            ++i;
            continue;
        }
        if (i + 1 < metin.size() && metin[i + 1] == '{') {
            r += '{';
            i += 2;
            continue;
        }
        const std::size_t son = metin.find('}', i + 1);
        if (son == std::string_view::npos)
            throw DegerHatasi("G-kodu şablonunda eşi olmayan '{': " + std::string(metin));
        std::string_view alan = metin.substr(i + 1, son - i - 1);
        std::string_view bicim;
        // The first colon ends the name, so any later colon belongs to the format.
        if (auto k = alan.find(':'); k != std::string_view::npos) {
            bicim = alan.substr(k + 1);
            alan = alan.substr(0, k);
        }
        // Attribute access, indexing, conversions and nested fields are features of Python's
        // format that have no meaning here; they are refused rather than copied into the program.
        if (alan.empty() || alan.find_first_of("{!.[") != std::string_view::npos ||
            bicim.find('{') != std::string_view::npos)
            throw DegerHatasi("G-kodu şablonunda doldurulamayan alan: {" +
                              std::string(metin.substr(i + 1, son - i - 1)) + "}");
        const GkodDegeri* deger = nullptr;
        // There is no early exit: when a name occurs twice the last value wins, the same rule
        // hareket_ keeps.
        for (const auto& [ad, v] : degerler)
            if (ad == alan) deger = &v;
        if (!deger)
            throw AnahtarHatasi("G-kodu şablonunda bilinmeyen yer tutucu: {" + std::string(alan) +
                                "}");
        r += bicimle(alan, bicim, *deger);
        i = son + 1;
    }
    return r;
}

// Keeps a name from changing the structure of the program around it: "A(1);" becomes "A_1__". Each
// replaced code point gives one character.
std::string gkod_metni_temizle(std::string_view metin) {
    std::string r;
    r.reserve(metin.size());
    for (std::size_t i = 0; i < metin.size();) {
        const KodNoktasi k = sonraki(metin, i);
        i += k.boy;
        // Parentheses and semicolons delimit comments and a percent sign marks the program's ends.
        // Invalid bytes are replaced too, so the result is valid UTF-8.
        if (k.kod < 0 || k.kod == '(' || k.kod == ')' || k.kod == ';' || k.kod == '%') {
            r += '_';
        } else if (k.kod < 0x20 || (k.kod >= 0x7F && k.kod <= 0x9F) || k.kod == 0x2028 ||
                   k.kod == 0x2029) {
            // A line break in the text would otherwise make yaz split the comment and write its
            // rest as a block of its own.
            r += ' ';
        } else {
            r.append(metin.substr(k.bas, k.boy));
        }
    }
    return r;
}

// Accepts booleans, numbers and decimal text; everything else, null included, throws an error that
// names the setting and shows its value.
long long gkod_tam_sayi(const Json& v, std::string_view ne) {
    auto hata = [&]() -> DonusumHatasi {
        return DonusumHatasi("G-kodu ayarı tam sayı değil: " + std::string(ne) + " = " +
                             json_yaz(v, {.ascii = false}));
    };
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) {
        // A value above the signed range is refused here, because the conversion below would
        // change it.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > 9223372036854775807ULL) throw hata();
        return v.get<long long>();
    }
    if (v.is_number_float()) {
        try {
            return tamsayiya<long long>(v.get<double>());
        } catch (const DegerHatasi&) {
            // Translated so that the caller gets the same error kind, with the setting's name,
            // whatever form the value had.
            throw hata();
        }
    }
    if (v.is_string()) {
        std::string_view s = v.get_ref<const std::string&>();
        while (!s.empty() && bosluk_mu(s.front())) s.remove_prefix(1);
        while (!s.empty() && bosluk_mu(s.back())) s.remove_suffix(1);
        std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
        // Refuses an empty text, a lone sign and overlong digit strings. Blanks around the number
        // were taken off before, so " 12 " is 12, but "3.0" fails at its point.
        if (i == s.size() || s.size() > 19) throw hata();
        for (std::size_t k = i; k < s.size(); ++k)
            if (s[k] < '0' || s[k] > '9') throw hata();
        return std::strtoll(std::string(s).c_str(), nullptr, 10);
    }
    throw hata();
}

double gkod_sayi(const Json& v, std::string_view ne) {
    auto hata = [&]() -> DonusumHatasi {
        return DonusumHatasi("G-kodu değeri sayı değil: " + std::string(ne) + " = " +
                             json_yaz(v, {.ascii = false}));
    };
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_number()) {
        const double x = v.get<double>();
        // Infinity and NaN are stopped here, where the error can still name the value they came
        // from.
        if (!std::isfinite(x)) throw hata();
        return x;
    }
    if (v.is_string()) {
        if (auto x = sayi_oku_opt(v.get_ref<const std::string&>())) return *x;
        throw hata();
    }
    throw hata();
}

// ------------------------------------------------------------ the writer

_Yaz::_Yaz(Json s_) : s(std::move(s_)) {
    auto it = s.find("ondalik");
    // Any whole number is accepted at this point; its range is checked in sayi when a number is
    // written. Without the key od keeps its initial value.
    if (it != s.end()) od = gkod_tam_sayi(*it, "ondalik");
    auto sn = s.find("satir_no");
    satir_no_ = sn != s.end() && truthy(*sn);
    auto fm = s.find("f_modal");
    // A missing key means on for the modal feed but off for line numbers.
    f_modal_ = fm == s.end() || truthy(*fm);
}

// Formats every coordinate and feed of a move. ayni_yer compares these same texts, so a change in
// the format also changes which rapid moves are left out.
std::string _Yaz::sayi(double v) const {
    if (od < 0) throw DegerHatasi("G-kodu şablonunda ondalık sayısı eksi olamaz: " + std::to_string(od));
    if (od > 100) throw DegerHatasi("G-kodu şablonunda ondalık sayısı çok büyük: " + std::to_string(od));
    if (!std::isfinite(v)) throw DegerHatasi("G-koduna sonlu olmayan bir sayı yazılamaz.");
    char kisa[32];
    // A length of 0 means the value was too large or had too many decimals for the short way, and
    // the general one below takes over.
    if (const std::size_t boy = kisa_sabit(v, static_cast<int>(od), kisa)) return std::string(kisa, boy);
    // Fixed notation as printf writes it: the decimal nearest to the exact
    // binary value, halves to even (and a fraction of the cost of printf).
    char tampon[512];
    // The longest finite double has 309 digits before the point; with 100 decimals, point and sign
    // that makes 411 characters, which the buffer holds.
    const auto [son, hata] =
        std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed, static_cast<int>(od));
    if (hata != std::errc()) throw DegerHatasi("G-koduna yazılacak sayı çok uzun.");
    std::string t(tampon, son);
    // Zeros are stripped only behind a point; without this test 100 with od 0 would become 1.
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
    }
    // A negative value that rounds to zero loses its sign, in agreement with kisa_sabit.
    if (t.empty() || t == "-0") t = "0";
    return t;
}

// Stores one line that must not be empty, as its first character is read. tasinan, when given, is
// the string parca looks into; it may be moved from only because parca is not used after that.
void _Yaz::satir(std::string_view parca, std::string* tasinan) {
    const char c = parca.front();
    // Program marks and comment lines get no number and do not advance the count.
    if (satir_no_ && c != '%' && c != ';' && c != '(') {
        no += 10;
        std::string numarali = "N" + std::to_string(no) + " ";
        numarali.append(parca);
        satirlar.push_back(std::move(numarali));
    } else if (tasinan) {
        satirlar.push_back(std::move(*tasinan));
    } else {
        satirlar.emplace_back(parca);
    }
}

void _Yaz::yaz(std::string&& dolu) {
    // One line (the common case) is kept as it is, without a copy.
    if (dolu.find('\n') != std::string::npos) return yaz(std::string_view(dolu));
    if (dolu.empty() || hep_bosluk(dolu)) return;
    satir(dolu, &dolu);
}

void _Yaz::yaz(std::string_view dolu) {
    std::size_t bas = 0;
    // Ends because bas becomes size + 1 after the last piece. Blank pieces are dropped, so
    // "G90\n\nG71" gives two lines and a line feed at the end adds none.
    while (bas <= dolu.size()) {
        std::size_t son = dolu.find('\n', bas);
        if (son == std::string_view::npos) son = dolu.size();
        std::string_view parca = dolu.substr(bas, son - bas);
        bas = son + 1;
        if (parca.empty() || hep_bosluk(parca)) continue;
        satir(parca, nullptr);
    }
}

void _Yaz::ekle(const Json& metin, const GkodDegerleri& kw) {
    // A null or empty block means the machine needs nothing at this point and writes no line; any
    // other non-text value is an error.
    if (metin.is_null()) return;
    if (!metin.is_string()) throw DegerHatasi("G-kodu şablonunda metin olmayan bir blok var.");
    const std::string& m = metin.get_ref<const std::string&>();
    if (m.empty()) return;
    // A block without a brace fills to itself.
    if (m.find_first_of("{}") == std::string::npos) return yaz(std::string_view(m));
    yaz(sablon_doldur(m, kw));
}

// Splits a template once and keeps the result under its text. Refusals are kept too, so a text
// with a format field is not examined again for each move. The pointer leads into ayriklar_, and
// hareket_ is done with it before another call can add an entry.
const _Yaz::AyrikSablon* _Yaz::ayrik(const std::string& metin) {
    for (const auto& [kaynak, a] : ayriklar_)
        if (kaynak == metin) return a ? &*a : nullptr;
    // The reading of sablon_doldur, for texts it fills without complaint
    // from plain fields only; anything else is left to it.
    std::optional<AyrikSablon> a{AyrikSablon{}};
    std::string parca;
    for (std::size_t i = 0; i < metin.size() && a;) {
        const char c = metin[i];
        if (c == '}') {
            if (i + 1 < metin.size() && metin[i + 1] == '}') {
                parca += '}';
                i += 2;
            } else {
                a.reset();
            }
        } else if (c != '{') {
            parca += c;
            ++i;
        } else if (i + 1 < metin.size() && metin[i + 1] == '{') {
            parca += '{';
            i += 2;
        } else {
            const std::size_t son = metin.find('}', i + 1);
            const std::string alan = son == std::string::npos ? std::string() : metin.substr(i + 1, son - i - 1);
            // A field without a closing brace also arrives here as an empty name. Giving up is no
            // error: sablon_doldur then fills the text or throws with the right message.
            if (alan.empty() || alan.find_first_of("{!.[:") != std::string::npos) {
                a.reset();
            } else {
                // Each part is the text before a field and the field's name: "G1 X{x} Y{y}" gives
                // "G1 X" with x and " Y" with y.
                a->parcalar.emplace_back(std::move(parca), alan);
                parca.clear();
                i = son + 1;
            }
        }
    }
    // An empty name marks the text behind the last field; hareket_ skips the value lookup for it.
    if (a && !parca.empty()) a->parcalar.emplace_back(std::move(parca), std::string());
    ayriklar_.emplace_back(metin, std::move(a));
    return ayriklar_.back().second ? &*ayriklar_.back().second : nullptr;
}

// Text with a brace goes through ekle, where doubled braces become single ones; other text is
// moved into the program without being copied.
void _Yaz::duz(std::string metin) {
    if (metin.find_first_of("{}") != std::string::npos) return ekle(Json(std::move(metin)));
    yaz(std::move(metin));
}

// Like yay, only repacks its values for hareket_, which keeps position and feed in one place.
void _Yaz::hareket(const Json& sablon, Nokta p, std::optional<double> F,
                   const std::vector<std::pair<std::string, double>>& kw) {
    std::vector<AdDeger> d;
    d.reserve(kw.size());
    for (const auto& [ad, v] : kw) d.emplace_back(ad, v);
    hareket_(sablon, p, F, d);
}

void _Yaz::yay(const Json& sablon, Nokta p, std::optional<double> F, double i, double j) {
    const AdDeger d[] = {{"i", i}, {"j", j}};
    hareket_(sablon, p, F, d);
}

// Writes one move and records where it ended. The numbers are formatted before any member changes,
// so a value that sayi refuses leaves position and feed as they were.
void _Yaz::hareket_(const Json& sablon, Nokta p, std::optional<double> F, std::span<const AdDeger> kw) {
    if (!sablon.is_string()) throw DegerHatasi("G-kodu şablonunda hareket metni eksik.");
    const std::string& metin = sablon.get_ref<const std::string&>();
    const std::string sx = sayi(p.x), sy = sayi(p.y);
    // Up to four extra values need no separate array on the heap; an arc uses two.
    std::string skw[4];
    std::vector<std::string> skw_fazla;
    if (kw.size() > std::size(skw)) skw_fazla.resize(kw.size());
    std::string* kw_metin = kw.size() > std::size(skw) ? skw_fazla.data() : skw;
    for (std::size_t k = 0; k < kw.size(); ++k) kw_metin[k] = sayi(kw[k].second);
    // The value of a field: the last of x, y and kw by that name.
    const auto deger = [&](std::string_view ad) -> const std::string* {
        const std::string* v = nullptr;
        // Separate tests instead of an else chain, so that a value in kw named x or y replaces the
        // coordinate, just as the fallback below would do.
        if (ad == "x") v = &sx;
        if (ad == "y") v = &sy;
        for (std::size_t k = 0; k < kw.size(); ++k)
            if (kw[k].first == ad) v = &kw_metin[k];
        return v;
    };
    std::string t;
    bool dolu = false;
    if (const AyrikSablon* a = ayrik(metin)) {
        dolu = true;
        t.reserve(metin.size() + 32);
        for (const auto& [parca, alan] : a->parcalar) {
            t += parca;
            if (alan.empty()) continue;
            const std::string* v = deger(alan);
            if (!v) {
                dolu = false;  // sablon_doldur names the missing field
                break;
            }
            t += *v;
        }
    }
    if (!dolu) {
        // The slow way starts from the beginning and overwrites a partly filled t. The order x, y,
        // kw matters because the last value of a name wins.
        GkodDegerleri d;
        d.reserve(2 + kw.size());
        d.emplace_back("x", sx);
        d.emplace_back("y", sy);
        for (std::size_t k = 0; k < kw.size(); ++k) d.emplace_back(std::string(kw[k].first), kw_metin[k]);
        t = sablon_doldur(metin, d);
    }
    // With the modal feed on, moves at 3000, 3000 and 6000 write F3000, nothing and F6000. A move
    // without F leaves the remembered feed alone.
    if (F && (!f_modal_ || !f || *F != *f)) {
        t += " F";
        t += sayi(*F);
        f = F;
    }
    // The filled text is written as it is: no second filling.
    yaz(std::move(t));
    x = p.x;
    y = p.y;
}

// Tells whether p would be written with the same coordinates as the last move. Before the first
// move there is no position, so the answer is false and the move is written.
bool _Yaz::ayni_yer(Nokta p) const {
    if (!x || !y) return false;
    const double d = std::hypot(p.x - *x, p.y - *y);
    if (d < 1e-06) return true;
    // Two decimal steps apart or more, the written coordinates must differ.
    if (od >= 0 && od <= 100) {
        // The limit is worked out again only when od has changed. For 3 decimals it is 0.002: one
        // axis then differs by at least 0.0014, more than a written step of 0.001.
        if (pay_od_ != od) {
            pay_ = 2.0 * std::pow(10.0, -static_cast<double>(od));
            pay_od_ = od;
        }
        if (d >= pay_) return false;
    }
    // Close points are decided by their text: 10.0001 and 10.0004 both become 10 with 3 decimals,
    // so the move would go nowhere.
    return sayi(p.x) == sayi(*x) && sayi(p.y) == sayi(*y);
}

// A repeated position returns before the template is looked up, so a missing key is reported only
// when a move has to be written.
void _Yaz::hizli(Nokta p) {
    if (ayni_yer(p)) return;
    auto it = s.find("hizli");
    if (it == s.end()) throw AnahtarHatasi("G-kodu şablonunda alan eksik: hizli");
    hareket(*it, p);
}

// ------------------------------------------------------------ feeds

Json _hizlar(const Is& is_) {
    static const std::pair<const char*, double> VARS[] = {
        {"kesim", 3000.0}, {"isaretleme", 6000.0}, {"tabaka", 8000.0}};
    const Json& kp = is_.katman_parametreleri;
    Json r = Json::object();
    for (const auto& [katman, vars] : VARS) {
        double f = vars;
        const Json* kayit = nullptr;
        if (kp.is_object()) {
            auto it = kp.find(katman);
            if (it != kp.end() && it->is_object()) kayit = &*it;
        }
        if (kayit) {
            auto bolum = kayit->find("kesim");
            if (bolum != kayit->end() && bolum->is_object()) {
                auto hiz = bolum->find("hiz");
                if (hiz != bolum->end() && !hiz->is_boolean())
                    if (auto v = as_number(*hiz); v && std::isfinite(*v)) f = *v * 60.0;
            }
        }
        r[katman] = f;
    }
    return r;
}

double katman_ilerlemesi(const Json& hizlar, std::string_view katman) {
    const auto it = hizlar.find(std::string(katman));
    // An unknown layer or a value that is no number becomes 0 and so ends in the error below.
    const double f = it != hizlar.end() && it->is_number() ? it->get<double>() : 0.0;
    // The negated comparison also catches NaN, which would pass a test for f <= 0.
    if (!(f > 0) || !std::isfinite(f)) {
        std::string hiz = "geçersiz";
        if (std::isfinite(f)) {
            char t[64];
            // Turned back into mm/s, the unit in which the speed is entered: a feed of -120 is
            // reported as -2.
            std::snprintf(t, sizeof t, "%g", f / 60.0);
            hiz = std::string(t) + " mm/sn";
        }
        throw DegerHatasi("\"" + std::string(katman) + "\" katmanının kesim hızı " + hiz +
                          ": sıfırdan büyük olmalı. Katmanın kesim parametrelerinde hızı düzeltin.");
    }
    return f;
}

}  // namespace velmorak
