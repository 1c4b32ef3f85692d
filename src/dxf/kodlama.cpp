// Code pages and escapes of DXF text.
#include "dxf/kodlama.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/text.h"

namespace velmorak::dxf {

namespace {

void utf8_ekle(std::string& s, unsigned cp) {
    // NUL, surrogates and values past the Unicode range have no usable UTF-8 form here and become
    // U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int hex_deger(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// \U+XXXX (four hex digits) into the character.
std::string kacislari_coz(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape takes seven characters, so index i + 6, its last digit, must exist before
        // anything is read. A shorter tail is copied as plain text.
        if (s[i] == '\\' && i + 6 < s.size() + 0 && (s[i + 1] == 'U' || s[i + 1] == 'u') && s[i + 2] == '+') {
            unsigned cp = 0;
            bool iyi = true;
            for (int k = 0; k < 4; ++k) {
                int h = hex_deger(s[i + 3 + k]);
                if (h < 0) { iyi = false; break; }
                cp = cp * 16 + h;
            }
            if (iyi) {
                utf8_ekle(r, cp);
                // Six here plus the loop's own step skip the whole escape. With a bad digit
                // nothing is skipped and the backslash is copied below, leaving the text
                // unchanged.
                i += 6;
                continue;
            }
        }
        r.push_back(s[i]);
    }
    return r;
}

// cp1252 bytes 0x80..0x9F.
const unsigned short CP1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0xFFFD};

}  // namespace

// Turns a drawing's code page name into one ICU knows, ignoring case: "ANSI_1254" gives
// "windows-1254", "dos850" gives "ibm-850". An empty result means unknown, and the constructor
// then stays with cp1252.
std::string kod_sayfasi_icu(std::string_view ad) {
    std::string k;
    for (char c : ad) k.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Empty when the prefix is absent, which lets the next prefix be tried.
    auto sayi_sonu = [&](std::string_view on) -> std::string {
        if (k.rfind(on, 0) == 0) return k.substr(on.size());
        return {};
    };
    std::string n = sayi_sonu("ansi_");
    if (n.empty()) n = sayi_sonu("dos");
    if (n.empty()) n = sayi_sonu("mac-");
    if (n == "932") return "windows-31j";
    if (n == "936") return "GBK";
    if (n == "949") return "windows-949";
    if (n == "950") return "Big5";
    // Only the length and the leading "12" are checked; whether such a converter exists is left to
    // ucnv_open.
    if (n.size() == 4 && n[0] == '1' && n[1] == '2') return "windows-" + n;
    if (n == "874") return "windows-874";
    if (n == "437" || n == "850" || n == "852" || n == "855" || n == "857" || n == "860" ||
        n == "861" || n == "863" || n == "864" || n == "865" || n == "866" || n == "869")
        return "ibm-" + n;
    if (k == "iso8859-1" || k == "iso_8859-1") return "ISO-8859-1";
    return {};
}

struct Kodlayici::Ic {
    bool utf8 = false;
    UConverter* cevirici = nullptr;  // null: cp1252 by table
};

Kodlayici::Kodlayici(Belge& belge) : ic_(std::make_unique<Ic>()) {
    std::string surum = belge.baslik_metin("$ACADVER", belge.surum);
    // Text order equals numeric order only because the length and the "AC" prefix are fixed.
    // AC1021 and later store UTF-8, so the code page is not consulted for them.
    if (surum >= "AC1021" && surum.size() == 6 && surum.rfind("AC", 0) == 0) {
        ic_->utf8 = true;
        belge.kodlama = "utf-8";
        return;
    }
    std::string sayfa = belge.baslik_metin("$DWGCODEPAGE", "ANSI_1252");
    std::string icu = kod_sayfasi_icu(sayfa);
    // Set before the converter is tried, so that an unknown page or a failed open leaves the name
    // matching the table coz will use.
    belge.kodlama = "cp1252";
    if (!icu.empty() && icu != "windows-1252") {
        UErrorCode e = U_ZERO_ERROR;
        UConverter* c = ucnv_open(icu.c_str(), &e);
        // U_SUCCESS also accepts ICU warnings, such as an ambiguous alias.
        if (U_SUCCESS(e) && c) {
            ic_->cevirici = c;
            belge.kodlama = icu;
        } else if (c) {
            ucnv_close(c);
        }
    }
}

Kodlayici::~Kodlayici() {
    if (ic_ && ic_->cevirici) ucnv_close(ic_->cevirici);
}

// Returns UTF-8 for the raw bytes of one string. The ICU converter holds state while it works, so
// one object must not decode on two threads at once.
std::string Kodlayici::coz(std::string_view ham) {
    bool ascii = true, ters = false;
    for (char c : ham) {
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        if (c == '\\') ters = true;
    }
    std::string r;
    // Text already in UTF-8 is kept as it is whatever the header says: many
    // writers put UTF-8 under "ANSI_1252" or "ASCII", and a cp1252 text that
    // is also valid UTF-8 is practically never seen.
    if (ascii || ic_->utf8 || utf8_gecerli(ham)) {
        if (!ascii && !utf8_gecerli(ham)) {
            // Declared UTF-8 but is not: read the bytes as cp1252.
            for (char c : ham) {
                unsigned char u = static_cast<unsigned char>(c);
                if (u < 0x80) r.push_back(c);
                else utf8_ekle(r, u < 0xA0 ? CP1252[u - 0x80] : u);
            }
        } else {
            r.assign(ham);
        }
    } else if (ic_->cevirici) {
        UErrorCode e = U_ZERO_ERROR;
        std::u16string u16(ham.size() * 2 + 4, u'\0');
        // This call resets the converter first, so nothing carries over from the previous string.
        // Malformed bytes are replaced by ICU's default handler and do not raise an error.
        int32_t n = ucnv_toUChars(ic_->cevirici, reinterpret_cast<UChar*>(u16.data()),
                                  static_cast<int32_t>(u16.size()), ham.data(),
                                  static_cast<int32_t>(ham.size()), &e);
        // After an error n may be larger than the buffer, so zero keeps the loop inside it; the
        // string then comes out empty.
        if (U_FAILURE(e)) n = 0;
        for (int32_t i = 0; i < n; ++i) {
            unsigned cp = u16[i];
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n) {
                // Joins a surrogate pair, since UTF-8 needs the whole code point: D83D DE00 gives
                // 0x10000 + 0xF400 + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (u16[i + 1] - 0xDC00);
                ++i;
            }
            utf8_ekle(r, cp);
        }
    } else {
        for (char c : ham) {
            // From 0xA0 up a cp1252 byte equals its code point; only 0x80 to 0x9F need the table,
            // where 0x80 gives U+20AC.
            unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x80) r.push_back(c);
            else utf8_ekle(r, u < 0xA0 ? CP1252[u - 0x80] : u);
        }
    }
    // Escapes are resolved only after decoding. In pages such as Big5 a backslash byte can be the
    // second half of a character, and resolving first could tear it apart.
    if (ters) r = kacislari_coz(r);
    return r;
}

// The opposite direction: UTF-8 in, cp1252 bytes out, with \U+XXXX for what the page cannot hold.
// kacislari_coz reads that form back.
std::string cp1252_yaz(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp;
        int len;
        // The lead byte's top bits give the length: C3 A7 yields (3 << 6) | 0x27 = 0xE7. A
        // sequence cut off by the end of the text, or a stray byte, falls to the last branch and
        // advances by one, so the loop always ends.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c >> 5) == 6 && i + 1 < s.size()) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); len = 2; }
        else if ((c >> 4) == 14 && i + 2 < s.size()) { cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); len = 3; }
        else if ((c >> 3) == 30 && i + 3 < s.size()) { cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F); len = 4; }
        else { cp = 0xFFFD; len = 1; }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { r.push_back(static_cast<char>(cp)); continue; }
        int bulunan = -1;
        // U+FFFD marks the unused slots of the table, so it must not match or it would be written
        // as one of those bytes.
        for (int k = 0; k < 32; ++k) if (CP1252[k] == cp && cp != 0xFFFD) bulunan = k;
        if (bulunan >= 0) { r.push_back(static_cast<char>(0x80 + bulunan)); continue; }
        char t[16];
        // The escape has room for four digits only, so a character above U+FFFF is lost as
        // \U+FFFD, while U+011F is kept as \U+011F.
        std::snprintf(t, sizeof t, "\\U+%04X", cp > 0xFFFF ? 0xFFFD : cp);
        r += t;
    }
    return r;
}

}  // namespace velmorak::dxf
