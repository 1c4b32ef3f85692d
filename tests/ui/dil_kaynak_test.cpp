// The sources read for Turkish texts that reach a person without English:
// every string literal under src/ that reads as Turkish and is shown (a
// message box, a log line, a label, a list row, an error text, a text
// composed with "+" or a template filled with t_doldur) must come out of the
// English table as English. The screen check cannot open every box; this
// one reads the code, so a message no road of the screen check reaches is
// caught as well.
//
// A composed text is judged whole: its literal pieces with every other
// operand as a placeholder value ("7"), the way the Tk choke point meets it
// ("3 parça silinsin mi?" needs the template row "{0} parça silinsin mi?").
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include "core/dil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef VELMORAK_KAYNAK_DIZINI
#error "VELMORAK_KAYNAK_DIZINI must name the src folder"
#endif

namespace velmorak::dil {
namespace {

namespace fs = std::filesystem;

// What is Turkish on purpose, or never reaches a person.
constexpr std::string_view ATLANAN_DOSYALAR[] = {
    // the English table and the language checks' own word lists
    "ui/dil_en.cpp",
    "ui/dil_en_iletiler.cpp",
    "ui/dil_denetim.cpp",
    // crash reports, the freeze watchdog's lines and Tk's last-resort error
    // line: written to the log folder and the error stream, which stay Turkish
    "system/cokme.cpp",
    "system/sistem_tk.cpp",
    "tk/hata.cpp",
    // the context an unexpected Tk error is reported with ("komut …"): the
    // program's handler shows the error, not its context
    "tk/yorumlayici.cpp",
};

// Calls whose text stays Turkish: log-file lines (spdlog's methods; the
// on-screen log panels are the windows' own `log` and are checked), texts
// that carry their own English (`yaz`), and lookups of stored Turkish values
// and keys.
constexpr std::string_view ATLANAN_CAGRILAR[] = {
    "info", "warn", "error", "debug", "critical", "trace",  // spdlog, after "."
    "yaz", "yaz_",                                          // own English
    "satir_yaz",                                            // the compaction's trace (AYIR_* runs)
    "value", "contains", "find", "count", "at", "erase", "rfind", "starts_with", "ends_with",
    "compare", "get", "alt_ayar", "gerekli_alan", "al", "secimli_sayi", "secimli_tam",
    "static_assert", "getenv",
};

// Composed texts whose values the check cannot see, covered by the rows of
// each value they take: (file, text as the check composes it).
constexpr std::pair<std::string_view, std::string_view> ATLANAN_METINLER[] = {
    // the phone pages: a cache key of a made file, and a figure's markup
    // whose caption and value come translated and formatted
    {"phone/telefon_sunucu.cpp", "dosya|{0}|{1}|{2}|{3}"},
    {"phone/telefon_sunucu.cpp", "<div><small>{0}</small><b>{1}</b></div>"},
    // the front door's short reply: its body is the protocol's fixed word or
    // a text of its own that comes translated
    {"phone/telefon_kapi.cpp",
     "HTTP/1.1 {0} {1}\r\nServer: VELMORAK-Telefon/1 \r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
     "{2}\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n{3}"},
    // the place is "tüm yerleşimlere" or "geçerli yerleşime": rows
    // "{0} tüm yerleşimlere uygulandı." and "{0} geçerli yerleşime uygulandı."
    {"nest_window/yuva_teknik.cpp", "{0} {1} uygulandı."},
    // the name is one of the engine's checked sizes: rows "Geçersiz levha
    // genişliği: {0}", "Geçersiz kenar payı: {0}" and the rest
    {"engine/yerlestirici.cpp", "Geçersiz {0}: {1}"},
    // the machine dialect's own words in a G-code comment, and markup escapes
    {"cam/lazer_post.cpp", " DELIK"},
    {"cam/lazer_post.cpp", " MARKALAMA"},
    {"cam/makine_ciktisi.cpp", "&amp;"},
    {"phone/telefon_bicim.cpp", "&amp;"},
};

// The placeholder value a composed text is judged with.
constexpr std::string_view DEGER = "7";

struct Simge {
    enum Tur { Metin, Ad, Sayi, Isaret } tur;
    std::string yazi;  // a literal's value, unescaped
    int satir;
};

// The line breaks in s[a, b).
int satir_sayisi(const std::string& s, std::size_t a, std::size_t b) {
    return static_cast<int>(std::count(s.begin() + static_cast<long>(a), s.begin() + static_cast<long>(b), '\n'));
}

// The tokens of a C++ source: comments and preprocessor lines left out,
// adjacent string literals joined.
std::vector<Simge> simgeler(const std::string& s) {
    std::vector<Simge> r;
    int satir = 1;
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool satir_basi = true;
    auto kacis = [&](std::size_t& k, std::string& out) {
        const char c = s[k + 1];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case 'u': {  // \uXXXX: the code point in UTF-8
            const std::string hane = s.substr(k + 2, 4);
            if (hane.size() != 4 || hane.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                out += "\\u";
                k += 2;
                return;
            }
            const unsigned long cp = std::stoul(hane, nullptr, 16);
            if (cp < 0x80) out += static_cast<char>(cp);
            else if (cp < 0x800) {
                out += static_cast<char>(0xC0 | (cp >> 6));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (cp >> 12));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            }
            k += 6;
            return;
        }
        default: out += '\\'; out += c; break;
        }
        k += 2;
    };
    auto metin_ekle = [&](std::string yazi, int sat) {
        if (!r.empty() && r.back().tur == Simge::Metin) r.back().yazi += yazi;
        else r.push_back({Simge::Metin, std::move(yazi), sat});
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++satir;
            ++i;
            satir_basi = true;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (satir_basi && c == '#') {  // a preprocessor line, with its continuations
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                    ++satir;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        satir_basi = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const std::size_t j = s.find("*/", i + 2);
            const std::size_t son = j == std::string::npos ? n : j + 2;
            satir += satir_sayisi(s, i, son);
            i = son;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
            const std::string ad = s.substr(i, j - i);
            if (j < n && s[j] == '"' && (ad == "R" || ad == "u8R" || ad == "LR" || ad == "uR" || ad == "UR")) {
                const std::size_t ac = s.find('(', j + 1);
                const std::string son = ")" + s.substr(j + 1, ac - j - 1) + "\"";
                const std::size_t k = s.find(son, ac);
                const std::size_t bit = k == std::string::npos ? n : k;
                const int sat = satir;
                satir += satir_sayisi(s, i, bit);
                metin_ekle(s.substr(ac + 1, bit - ac - 1), sat);
                i = k == std::string::npos ? n : k + son.size();
                continue;
            }
            if (j < n && s[j] == '"' && (ad == "u8" || ad == "L" || ad == "u" || ad == "U")) {
                i = j;  // the literal follows
                continue;
            }
            r.push_back({Simge::Ad, ad, satir});
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.' || s[j] == '\'' ||
                             ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
                ++j;
            r.push_back({Simge::Sayi, s.substr(i, j - i), satir});
            i = j;
            continue;
        }
        if (c == '"') {
            std::string yazi;
            std::size_t k = i + 1;
            while (k < n && s[k] != '"' && s[k] != '\n') {
                if (s[k] == '\\' && k + 1 < n) kacis(k, yazi);
                else yazi += s[k++];
            }
            const int sat = satir;
            i = k + 1;
            // a user-defined suffix ("…"s, "…"sv) belongs to the literal
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
            metin_ekle(std::move(yazi), sat);
            continue;
        }
        if (c == '\'') {
            std::size_t k = i + 1;
            while (k < n && s[k] != '\'' && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
            r.push_back({Simge::Sayi, "'c'", satir});
            i = k + 1;
            continue;
        }
        static constexpr std::string_view IKILI[] = {"::", "->", "+=", "==", "!=", "<=", ">=", "&&",
                                                     "||", "<<", "++", "--", "-=", "*=", "|="};
        std::string isaret(1, c);
        if (i + 1 < n)
            for (std::string_view d : IKILI)
                if (s.compare(i, 2, d) == 0) isaret = std::string(d);
        r.push_back({Simge::Isaret, isaret, satir});
        i += isaret.size();
    }
    return r;
}

bool isaret(const std::vector<Simge>& s, long i, std::string_view d) {
    return i >= 0 && i < static_cast<long>(s.size()) && s[static_cast<std::size_t>(i)].tur == Simge::Isaret &&
           s[static_cast<std::size_t>(i)].yazi == d;
}

// The bracket matching s[i] (an opener going right, a closer going left).
long eslesen(const std::vector<Simge>& s, long i) {
    const std::string ac = s[static_cast<std::size_t>(i)].yazi;
    const std::string kapa = ac == "(" ? ")" : ac == "[" ? "]" : ac == "{" ? "}" : ac == ")" ? "(" : ac == "]" ? "[" : "{";
    const bool saga = ac == "(" || ac == "[" || ac == "{";
    int derin = 0;
    for (long k = i; k >= 0 && k < static_cast<long>(s.size()); k += saga ? 1 : -1) {
        if (isaret(s, k, ac)) ++derin;
        else if (isaret(s, k, kapa) && --derin == 0) return k;
    }
    return saga ? static_cast<long>(s.size()) - 1 : 0;
}

// The operand that ends at s[son]: a name, number or literal with its
// member, scope, call and index steps; returns its first token.
long sol_terim(const std::vector<Simge>& s, long son) {
    long k = son;
    for (;;) {
        if (isaret(s, k, ")") || isaret(s, k, "]")) k = eslesen(s, k);
        if (k > 0 && s[static_cast<std::size_t>(k - 1)].tur == Simge::Ad &&
            (isaret(s, k, "(") || isaret(s, k, "["))) {
            --k;
        }
        if (k > 0 && (isaret(s, k - 1, "::") || isaret(s, k - 1, ".") || isaret(s, k - 1, "->"))) {
            k -= 2;
            continue;
        }
        return k;
    }
}

// The operand that begins at s[bas]; returns its last token.
long sag_terim(const std::vector<Simge>& s, long bas) {
    long k = bas;
    while (isaret(s, k, "*") || isaret(s, k, "&") || isaret(s, k, "!") || isaret(s, k, "-")) ++k;
    if (isaret(s, k, "(")) k = eslesen(s, k);
    for (;;) {
        if (isaret(s, k + 1, "(") || isaret(s, k + 1, "[") || isaret(s, k + 1, "{")) {
            k = eslesen(s, k + 1);
            continue;
        }
        // a call's template arguments ("get<std::string>()")
        if (isaret(s, k + 1, "<") && s[static_cast<std::size_t>(k)].tur == Simge::Ad) {
            long q = k + 2;
            while (q < static_cast<long>(s.size()) && q < k + 10 && !isaret(s, q, ">") && !isaret(s, q, ";")) ++q;
            if (isaret(s, q, ">") && isaret(s, q + 1, "(")) {
                k = eslesen(s, q + 1);
                continue;
            }
        }
        if ((isaret(s, k + 1, "::") || isaret(s, k + 1, ".") || isaret(s, k + 1, "->")) &&
            k + 2 < static_cast<long>(s.size())) {
            k += 2;
            continue;
        }
        return k;
    }
}

// The name of the call whose argument list holds s[i], the token before it
// ("." for a member call) and where the list opens; none at the top.
struct Cagri {
    std::string ad, onceki;
    long ac = -1;
};
Cagri cagri(const std::vector<Simge>& s, long i) {
    for (long k = i - 1; k >= 0; --k) {
        if (isaret(s, k, ")") || isaret(s, k, "]") || isaret(s, k, "}")) {
            k = eslesen(s, k);
            continue;
        }
        if (isaret(s, k, ";")) return {};
        if (isaret(s, k, "{")) {
            // a braced list handed to a call keeps looking out ("f(y, {"a", "b"})");
            // one that builds a value or a variable ("T{…}", "v{…}") is no call
            if (k > 0 && (isaret(s, k - 1, ",") || isaret(s, k - 1, "("))) continue;
            return {"{", "", k};
        }
        if (isaret(s, k, "(") || isaret(s, k, "[")) {
            if (isaret(s, k, "[")) return {"[", "", k};
            if (k > 0 && s[static_cast<std::size_t>(k - 1)].tur == Simge::Ad)
                return {s[static_cast<std::size_t>(k - 1)].yazi, k > 1 ? s[static_cast<std::size_t>(k - 2)].yazi : "", k};
            return {"(", "", k};
        }
    }
    return {};
}

struct Bulgu {
    std::string yer;       // file:line
    std::string metin;     // the Turkish text as composed ("{0}" for a value)
    std::string gosterilen;  // what English shows of it
};

bool atlanan_cagri(const Cagri& c) {
    for (std::string_view a : ATLANAN_CAGRILAR)
        if (c.ad == a) {
            const bool spdlog =
                a == "info" || a == "warn" || a == "error" || a == "debug" || a == "critical" || a == "trace";
            return !spdlog || c.onceki == "." || c.onceki == "->";
        }
    return false;
}

// A key, an identifier, a file name or a path: no blank, only lower-case
// ASCII letters, digits and "_ . : / - {}" ("malzeme_fiyat", "dis",
// "{0}.diyalog_ayar{1}"). Settings keys, stored values and Tk names.
bool anahtar_gibi(std::string_view m) {
    // a line of a machine file: XML markup or a G-code comment ("; KONTUR 3")
    if (m.find('<') != std::string_view::npos && m.find("=\"") != std::string_view::npos) return true;
    if (m.starts_with("; KONTUR") || m.starts_with("(KONTUR") || m.find(" LEVHA ") != std::string_view::npos) return true;
    for (char c : m)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              std::string_view("_.:/-{}").find(c) != std::string_view::npos))
            return false;
    return true;
}

// Calls that show their text arguments: the translation calls, the
// windows' log panels, message boxes and questions, the progress line.
constexpr std::string_view GOSTEREN_CAGRILAR[] = {
    "t", "t_doldur", "doldur", "log", "_log", "_sistem_log", "sistem_log", "mesaj", "mesaj_kutusu", "evet_mi",
    "evet_hayir", "evet_hayir_iptal", "uyari_evet_hayir_iptal", "bilgi", "uyari", "hata", "hata_goster", "soru",
    "bildir", "durum", "durum_yaz", "ipucu", "showinfo", "showwarning", "showerror",
};
// Tk options whose value a person reads.
constexpr std::string_view GOSTEREN_SECENEKLER[] = {"-text", "-title", "-label", "-message", "-detail"};
// Files whose error texts a person reads in a box when a file of theirs
// cannot be opened ("Could not open the project:\n" and the reason).
constexpr std::string_view HATASI_GOSTERILEN_DOSYALAR[] = {
    "model/proje_dosyasi.cpp",
    "core/zip.cpp",
};

// Whether the text at s[bas] is handed to a throw.
bool atilan(const std::vector<Simge>& s, long bas) {
    for (long q = bas - 1; q >= 0 && q > bas - 60; --q) {
        if (s[static_cast<std::size_t>(q)].tur == Simge::Ad && s[static_cast<std::size_t>(q)].yazi == "throw") return true;
        if (isaret(s, q, ";") || isaret(s, q, "{") || isaret(s, q, "}")) break;
    }
    return false;
}

// Whether the text at s[bas] reaches a person: an argument of a call that
// shows it, the value of a Tk option that is shown, or an error thrown by a
// reader of the user's files.
bool gosterilir(const std::vector<Simge>& s, long bas, const Cagri& c, const std::string& dosya) {
    for (std::string_view a : GOSTEREN_CAGRILAR)
        if (c.ad == a) return true;
    if (isaret(s, bas - 1, ",") && bas >= 2 && s[static_cast<std::size_t>(bas - 2)].tur == Simge::Metin)
        for (std::string_view o : GOSTEREN_SECENEKLER)
            if (s[static_cast<std::size_t>(bas - 2)].yazi == o) return true;
    // tk::Ham{...} after a shown option: raw text handed on untranslated
    if (c.ad == "Ham" && c.ac >= 3 && isaret(s, c.ac - 3, ",") && s[static_cast<std::size_t>(c.ac - 4)].tur == Simge::Metin)
        for (std::string_view o : GOSTEREN_SECENEKLER)
            if (s[static_cast<std::size_t>(c.ac - 4)].yazi == o) return true;
    if (std::find(std::begin(HATASI_GOSTERILEN_DOSYALAR), std::end(HATASI_GOSTERILEN_DOSYALAR), dosya) !=
        std::end(HATASI_GOSTERILEN_DOSYALAR))
        return atilan(s, bas);
    return false;
}

// std::string("…") from s[bas] to s[son]: its literal.
std::optional<std::string> sarili_metin(const std::vector<Simge>& s, long bas, long son) {
    if (son - bas == 5 && s[static_cast<std::size_t>(bas)].yazi == "std" && isaret(s, bas + 1, "::") &&
        (s[static_cast<std::size_t>(bas + 2)].yazi == "string" ||
         s[static_cast<std::size_t>(bas + 2)].yazi == "string_view") &&
        isaret(s, bas + 3, "(") && s[static_cast<std::size_t>(bas + 4)].tur == Simge::Metin && isaret(s, son, ")"))
        return s[static_cast<std::size_t>(bas + 4)].yazi;
    return std::nullopt;
}

// Whether s[k] names the language shown ("en", "en_…", "…ingilizce…").
bool dil_adi(const std::vector<Simge>& s, long k) {
    const std::string& a = s[static_cast<std::size_t>(k)].yazi;
    return s[static_cast<std::size_t>(k)].tur == Simge::Ad &&
           (a == "en" || a.starts_with("en_") || a.find("ingilizce") != std::string::npos);
}

// Whether s[bas..son] is "(… ? … : …)" choosing by the language shown.
bool dil_secimi(const std::vector<Simge>& s, long bas, long son) {
    if (!isaret(s, bas, "(") || eslesen(s, bas) != son) return false;
    for (long k = bas + 1; k < son && !isaret(s, k, "?"); ++k)
        if (dil_adi(s, k)) return true;
    return false;
}

// Whether the chain at s[bas] is a choice of "en ? A : B", the other
// choice being the English.
bool dil_dali(const std::vector<Simge>& s, long bas) {
    long soru = -1;
    if (isaret(s, bas - 1, "?")) soru = bas - 1;
    else if (isaret(s, bas - 1, ":")) {
        int derin = 0;
        for (long k = bas - 2; k >= 0 && k > bas - 200 && soru < 0; --k) {
            if (isaret(s, k, ")") || isaret(s, k, "]")) ++derin;
            else if (isaret(s, k, "(") || isaret(s, k, "[")) {
                if (--derin < 0) return false;
            } else if (derin == 0 && isaret(s, k, "?")) soru = k;
            else if (derin == 0 && (isaret(s, k, ";") || isaret(s, k, "{") || isaret(s, k, "}"))) return false;
        }
    }
    if (soru < 0) return false;
    // the condition: back from "?" to its opening bracket or the statement's start
    for (long k = soru - 1; k >= 0 && k > soru - 20; --k) {
        if (isaret(s, k, "(") || isaret(s, k, ";") || isaret(s, k, "{") || isaret(s, k, "}") || isaret(s, k, "=") ||
            isaret(s, k, ","))
            break;
        if (dil_adi(s, k)) return true;
    }
    return false;
}

// The text of a choice made of literals ("…", std::string("…")) joined by
// "+" to values (written as DEGER); none when it holds no literal.
std::optional<std::string> dal_metni(const std::vector<Simge>& s, long bas, long son) {
    std::string r;
    bool metin = false;
    for (long k = bas; k <= son;) {
        const long j = std::min(sag_terim(s, k), son);
        if (j == k && s[static_cast<std::size_t>(k)].tur == Simge::Metin) {
            r += s[static_cast<std::size_t>(k)].yazi;
            metin = true;
        } else if (const std::optional<std::string> m = sarili_metin(s, k, j)) {
            r += *m;
            metin = true;
        } else {
            r += DEGER;
        }
        if (j < son && !isaret(s, j + 1, "+")) return std::nullopt;  // not a plain "+" chain
        k = j + 2;
    }
    if (!metin) return std::nullopt;
    return r;
}

// The top-level "?" and its ":" between bas and son (inclusive), or none.
std::optional<std::pair<long, long>> secim(const std::vector<Simge>& s, long bas, long son) {
    long soru = -1;
    int derin = 0;
    for (long k = bas; k <= son; ++k) {
        if (isaret(s, k, "(") || isaret(s, k, "[") || isaret(s, k, "{")) ++derin;
        else if (isaret(s, k, ")") || isaret(s, k, "]") || isaret(s, k, "}")) --derin;
        else if (derin == 0 && isaret(s, k, "?") && soru < 0) soru = k;
        else if (derin == 0 && isaret(s, k, ":") && soru >= 0) return std::pair{soru, k};
    }
    return std::nullopt;
}

// The texts an operand "(c ? A : B)" gives when both choices are literals.
std::vector<std::string> secenek_dallari(const std::vector<Simge>& s, long bas, long son) {
    if (!isaret(s, bas, "(") || eslesen(s, bas) != son) return {};
    const auto sc = secim(s, bas + 1, son - 1);
    if (!sc) return {};
    const auto a = dal_metni(s, sc->first + 1, sc->second - 1), b = dal_metni(s, sc->second + 1, son - 1);
    if (!a || !b) return {};
    return {*a, *b};
}

// Whether the chain s[bas..son] is one choice of "c ? X : Y" whose other
// choice is composed with "+".
bool bilesik_kardes(const std::vector<Simge>& s, long bas, long son, const Cagri& c) {
    // std::string("…") as the choice
    if (c.ad == "string" && c.ac >= 3 && isaret(s, c.ac - 2, "::") && isaret(s, son + 1, ")")) {
        bas = c.ac - 3;
        son = son + 1;
    }
    auto bilesik = [&](long b, long e) {
        int derin = 0;
        bool arti = false, metin = false;
        for (long k = b; k <= e; ++k) {
            if (isaret(s, k, "(") || isaret(s, k, "[") || isaret(s, k, "{")) ++derin;
            else if (isaret(s, k, ")") || isaret(s, k, "]") || isaret(s, k, "}")) --derin;
            else if (derin == 0 && isaret(s, k, "+")) arti = true;
            if (s[static_cast<std::size_t>(k)].tur == Simge::Metin) metin = true;
        }
        return arti && metin;
    };
    auto durak = [&](long k) {
        return isaret(s, k, ";") || isaret(s, k, ",") || isaret(s, k, "=") || isaret(s, k, "{") || isaret(s, k, "}");
    };
    if (isaret(s, bas - 1, ":")) {  // the second choice: the first runs back to its "?"
        int derin = 0;
        for (long k = bas - 2; k >= 0 && k > bas - 200; --k) {
            if (isaret(s, k, ")") || isaret(s, k, "]")) ++derin;
            else if (isaret(s, k, "(") || isaret(s, k, "[")) {
                if (--derin < 0) return false;
            } else if (derin == 0 && isaret(s, k, "?")) return bilesik(k + 1, bas - 2);
            else if (derin == 0 && durak(k)) return false;
        }
    }
    if (isaret(s, bas - 1, "?")) {  // the first choice: the second runs on to the end
        if (!isaret(s, son + 1, ":")) return false;
        int derin = 0;
        long k = son + 2;
        for (; k < static_cast<long>(s.size()) && k < son + 400; ++k) {
            if (isaret(s, k, "(") || isaret(s, k, "[")) ++derin;
            else if (isaret(s, k, ")") || isaret(s, k, "]")) {
                if (--derin < 0) break;
            } else if (derin == 0 && (durak(k) || isaret(s, k, ":"))) break;
        }
        return bilesik(son + 2, k - 1);
    }
    return false;
}


std::vector<Bulgu> dosyayi_tara(const std::string& kaynak, const std::string& ad) {
    std::vector<Bulgu> r;
    const std::vector<Simge> s = simgeler(kaynak);
    const long n = static_cast<long>(s.size());
    std::vector<bool> bakildi(s.size(), false);
    for (long i = 0; i < n; ++i) {
        if (s[static_cast<std::size_t>(i)].tur != Simge::Metin || bakildi[static_cast<std::size_t>(i)]) continue;
        // The whole "+" chain around the literal.
        long bas = i, son = i;
        while (isaret(s, bas - 1, "+")) {
            const long k = sol_terim(s, bas - 2);
            if (k < 0 || k >= bas - 1) break;
            bas = k;
        }
        while (isaret(s, son + 1, "+")) {
            const long k = sag_terim(s, son + 2);
            if (k <= son + 1) break;
            son = k;
        }
        // The chain as a template: literals as they stand, anything else
        // "{k}"; an operand "(c ? A : B)" of literals is judged with each.
        std::vector<std::vector<std::string>> terimler;  // per operand: its texts
        std::vector<bool> deger_mi;                       // per operand: a value, not ours
        bool turkce = false, bilesik = false, dil_secimli = false;
        for (long k = bas; k <= son;) {
            if (s[static_cast<std::size_t>(k)].tur == Simge::Metin && (k == son || isaret(s, k + 1, "+"))) {
                bakildi[static_cast<std::size_t>(k)] = true;
                const std::string& m = s[static_cast<std::size_t>(k)].yazi;
                turkce = turkce || turkce_gorunur(m);
                terimler.push_back({m});
                deger_mi.push_back(false);
                k += 2;
                continue;
            }
            // a non-literal operand up to the next "+" of this chain
            const long j = sag_terim(s, k);
            if (const std::optional<std::string> m = sarili_metin(s, k, j)) {  // std::string("…")
                turkce = turkce || turkce_gorunur(*m);
                terimler.push_back({*m});
                deger_mi.push_back(false);
                k = j + 2;
                continue;
            }
            if (dil_secimi(s, k, j)) {  // "(en ? \"…\" : \"…\")": written in both languages
                dil_secimli = true;
                break;
            }
            std::vector<std::string> dallar = secenek_dallari(s, k, j);
            if (!dallar.empty())  // its literals are judged here, in the whole
                for (long q = k; q <= j; ++q)
                    if (s[static_cast<std::size_t>(q)].tur == Simge::Metin) bakildi[static_cast<std::size_t>(q)] = true;
            for (const std::string& d : dallar) turkce = turkce || turkce_gorunur(d);
            deger_mi.push_back(dallar.empty());
            if (dallar.empty()) dallar.emplace_back(DEGER);
            terimler.push_back(std::move(dallar));
            bilesik = true;
            k = j + 2;
        }
        if (!turkce || dil_secimli || dil_dali(s, bas)) continue;
        // A piece appended to a text the program composes ("m += \"…\"",
        // "a + \"…\"") reaches the layer joined to what stands before it,
        // which cannot split the whole again, whether or not the piece has a
        // row of its own: it is translated on its own before the join (t,
        // t_doldur).
        if ((isaret(s, bas - 1, "+=") || isaret(s, bas - 1, "+")) && !anahtar_gibi(terimler.front().front()) &&
            turkce_gorunur(terimler.front().front()) && !ekrandaki_turkce(terimler.front().front()).empty() &&
            std::find(std::begin(ATLANAN_METINLER), std::end(ATLANAN_METINLER),
                      std::pair<std::string_view, std::string_view>{ad, terimler.front().front()}) ==
                std::end(ATLANAN_METINLER)) {
            r.push_back({ad + ":" + std::to_string(s[static_cast<std::size_t>(bas)].satir),
                         terimler.front().front(), "(joined untranslated: t() or t_doldur() the piece)"});
            continue;
        }
        // The texts the chain can make, at most 8.
        std::vector<std::pair<std::string, std::string>> ornekler{{"", ""}};  // template, sample
        int yer = 0;
        for (std::size_t o = 0; o < terimler.size(); ++o) {
            std::vector<std::pair<std::string, std::string>> yeni;
            const std::string yer_tutucu = deger_mi[o] ? "{" + std::to_string(yer++) + "}" : "";
            for (const auto& [kalip, ornek] : ornekler)
                for (const std::string& m : terimler[o]) {
                    if (yeni.size() >= 8) break;
                    yeni.emplace_back(kalip + (deger_mi[o] ? yer_tutucu : m), ornek + m);
                }
            ornekler = std::move(yeni);
        }
        if (anahtar_gibi(ornekler.front().first)) continue;
        // Comparisons, keys and lookups of stored values.
        if (isaret(s, bas - 1, "==") || isaret(s, bas - 1, "!=") || isaret(s, son + 1, "==") || isaret(s, son + 1, "!="))
            continue;
        const Cagri c = cagri(s, bas);
        if (c.ad == "[" || atlanan_cagri(c)) continue;
        if (isaret(s, bas - 1, "case")) continue;
        // A text composed with "+" is made to be read (keys and paths were
        // set aside above), a thrown one as well: the windows that catch an
        // error show its text; so is a literal that is the other choice of a
        // composed one ("c ? \"a \" + x : \"b\"").
        const bool bilesik_metin = bilesik || bilesik_kardes(s, bas, son, c);
        if (!gosterilir(s, bas, c, ad) && !bilesik_metin) continue;
        for (const auto& [kalip, ornek] : ornekler) {
            std::string gosterilen;
            if (c.ad == "t_doldur" || c.ad == "doldur") {
                // the template itself: translated, then filled
                std::vector<std::string_view> d(10, DEGER);
                gosterilen = velmorak::doldur(t(kalip), {d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9]});
            } else {
                gosterilen = t(ornek);
            }
            if (ekrandaki_turkce(gosterilen).empty()) continue;
            if (std::find(std::begin(ATLANAN_METINLER), std::end(ATLANAN_METINLER),
                          std::pair<std::string_view, std::string_view>{ad, kalip}) != std::end(ATLANAN_METINLER))
                continue;
            r.push_back({ad + ":" + std::to_string(s[static_cast<std::size_t>(bas)].satir), kalip, gosterilen});
            break;
        }
    }
    return r;
}

std::vector<Bulgu> kaynaklari_tara(const fs::path& kok) {
    std::vector<fs::path> dosyalar;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kok)) {
        if (!e.is_regular_file()) continue;
        const std::string uz = e.path().extension().string();
        if (uz != ".cpp" && uz != ".h") continue;
        if (e.file_size() > 4'000'000) continue;  // no source is this large
        dosyalar.push_back(e.path());
    }
    std::sort(dosyalar.begin(), dosyalar.end());
    std::vector<Bulgu> r;
    for (const fs::path& p : dosyalar) {
        const std::string goreli = p.lexically_relative(kok).generic_string();
        if (std::find(std::begin(ATLANAN_DOSYALAR), std::end(ATLANAN_DOSYALAR), goreli) != std::end(ATLANAN_DOSYALAR))
            continue;
        std::ifstream f(p, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        for (Bulgu& b : dosyayi_tara(ss.str(), goreli)) r.push_back(std::move(b));
    }
    return r;
}

class DilKaynak : public ::testing::Test {
protected:
    void SetUp() override { kur("en"); }
    void TearDown() override { detail::sifirla(); }
};

std::string tek_satir(std::string s) {
    std::string r;
    for (char c : s) {
        if (c == '\n') r += "\\n";
        else r += c;
    }
    return r;
}

TEST_F(DilKaynak, GosterilenTurkceMetinlerinSatiriVar) {
    // another checkout's sources may be named for a look at them
    const char* baska = std::getenv("VELMORAK_KAYNAK_DIZINI");
    const fs::path kok = baska && *baska ? baska : VELMORAK_KAYNAK_DIZINI;
    ASSERT_TRUE(fs::is_directory(kok)) << kok;
    const std::vector<Bulgu> bulgular = kaynaklari_tara(kok);
    std::string liste;
    for (const Bulgu& b : bulgular)
        liste += "  " + b.yer + ": \"" + tek_satir(b.metin) + "\"  ->  \"" + tek_satir(b.gosterilen) + "\"\n";
    EXPECT_TRUE(bulgular.empty()) << bulgular.size()
                                  << " Turkish texts reach a person without an English row (add a row, or a template "
                                     "row \"{0} …\" for a composed text, in src/ui/dil_en*.cpp; a value is shown as 7):\n"
                                  << liste;
}

// A piece joined to a composed text without its own translation is found
// whether or not the piece has a row: the layer sees only the joined whole.
// Translated before the join, or a piece that reads no Turkish, it passes.
TEST_F(DilKaynak, CevrilmedenEklenenParcaSatiriOlsaDaBulunur) {
    const struct {
        const char* kaynak;
        bool bulunur;
    } durumlar[] = {
        {"void f(std::string& kaynak) { kaynak += \"  (yalnız .fsm — değerler yok)\"; }", true},
        {"std::string f(const std::string& a) { return a + \"  (yalnız .fsm — değerler yok)\"; }", true},
        {"void f(std::string& kaynak) { kaynak += t(\"  (yalnız .fsm — değerler yok)\"); }", false},
        {"void f(std::string& j) { j += \"</div></body></html>\"; }", false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(!dosyayi_tara(d.kaynak, "x.cpp").empty(), d.bulunur) << d.kaynak;
}

}  // namespace
}  // namespace velmorak::dil
