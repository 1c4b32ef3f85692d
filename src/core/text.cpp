// Case mapping through ICU (root locale) and path-name helpers.
#include "core/text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "core/errors.h"

namespace velmorak {

namespace {

// The range is tested by hand, so the process locale has no say, and bytes of 0x80 and above pass
// unchanged: a multi-byte UTF-8 letter is never altered in part.
char ascii_kucuk_harf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ascii_kucuk(std::string_view metin) {
    std::string s(metin);
    for (char& c : s) c = ascii_kucuk_harf(c);
    return s;
}

std::string ascii_buyuk(std::string_view metin) {
    std::string s(metin);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool ascii_esit_harfsiz(std::string_view a, std::string_view b) {
    // Folding ASCII case keeps the length, so unequal sizes settle the answer, and the loop may
    // index both texts with one i.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_kucuk_harf(a[i]) != ascii_kucuk_harf(b[i])) return false;
    return true;
}

// The result points into the caller's characters and is good only while they live. A text of
// blanks alone gives an empty view.
std::string_view ascii_kirp(std::string_view metin) {
    const auto bosluk = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!metin.empty() && bosluk(metin.front())) metin.remove_prefix(1);
    while (!metin.empty() && bosluk(metin.back())) metin.remove_suffix(1);
    return metin;
}

std::string onaltilik(std::span<const unsigned char> bayt) {
    static const char rakam[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * bayt.size());
    for (unsigned char b : bayt) {
        // High half first: 0xAF gives "af".
        s += rakam[b >> 4];
        s += rakam[b & 15];
    }
    return s;
}

bool utf8_gecerli(std::string_view m) {
    std::size_t i = 0;
    const std::size_t n = m.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(m[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t uzunluk;
        char32_t kod;
        char32_t en_az;
        // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong
        // forms, so they all end in the refusal below. "ı" is C4 B1: the lead leaves 4, the next
        // byte adds 0x31, and kod becomes 0x131.
        if (c >= 0xC2 && c <= 0xDF) {
            uzunluk = 2; kod = c & 0x1F; en_az = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            uzunluk = 3; kod = c & 0x0F; en_az = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            uzunluk = 4; kod = c & 0x07; en_az = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before m[i + k] could read
        // past it.
        if (n - i < uzunluk) return false;
        for (std::size_t k = 1; k < uzunluk; ++k) {
            unsigned char d = static_cast<unsigned char>(m[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            kod = (kod << 6) | (d & 0x3F);
        }
        // The lead byte alone doesn't rule these out: E0 80 80 decodes to 0, below its en_az of
        // 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (kod < en_az || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF)) return false;
        i += uzunluk;
    }
    return true;
}

namespace {

icu::UnicodeString unicode(std::string_view metin) {
    // ICU would put U+FFFD in place of malformed bytes and carry on, so the check has to come
    // before the conversion.
    if (!utf8_gecerli(metin)) throw DegerHatasi("Metin geçerli UTF-8 değil");
    return icu::UnicodeString::fromUTF8(icu::StringPiece(metin.data(), static_cast<int32_t>(metin.size())));
}

std::string utf8(const icu::UnicodeString& u) {
    std::string s;
    u.toUTF8String(s);
    return s;
}

}  // namespace

std::string buyuk_harf(std::string_view metin) {
    auto u = unicode(metin);
    u.toUpper(icu::Locale::getRoot());
    return utf8(u);
}

std::string kucuk_harf(std::string_view metin) {
    auto u = unicode(metin);
    u.toLower(icu::Locale::getRoot());
    return utf8(u);
}

std::string turkce_kucuk_harf(std::string_view metin) {
    auto u = unicode(metin);
    u.toLower(icu::Locale("tr"));
    return utf8(u);
}

std::string taban_ad(std::string_view yol) {
    auto konum = yol.find_last_of("/\\");
    if (konum == std::string_view::npos) return std::string(yol);
    // A path that ends in a separator has an empty base name: "a/b/" gives "".
    return std::string(yol.substr(konum + 1));
}

std::string uzanti_kucuk(std::string_view yol) {
    std::string ad = taban_ad(yol);
    auto nokta = ad.find_last_of('.');
    // Leading dots belong to the name (".nest" has no extension).
    std::size_t ilk = ad.find_first_not_of('.');
    // "..a" has its last dot at 1 and its first other character at 2, so no extension; "a.tar.gz"
    // gives ".gz", and "a." gives ".".
    if (nokta == std::string::npos || ilk == std::string::npos || nokta < ilk) return "";
    return kucuk_harf(std::string_view(ad).substr(nokta));
}

std::string yerel_zaman(const char* bicim, std::optional<std::time_t> an) {
    const std::time_t s = an ? *an : std::time(nullptr);
    std::tm yerel{};
    localtime_r(&s, &yerel);
    char b[64];
    // The 64 bytes include the terminator. strftime returns 0 for a longer result, which comes
    // back as an empty string.
    const std::size_t n = std::strftime(b, sizeof b, bicim, &yerel);
    return std::string(b, n);
}

}  // namespace velmorak
