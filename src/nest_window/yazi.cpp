/*
 * Shortens a text until it fits a pixel width together with its "…". The Tk overload supplies a
 * measuring callback backed by a cached font and leaves the search to the generic overload, which
 * cuts only at code point starts.
 */
#include "nest_window/yazi.h"

#include <map>
#include <tuple>
#include <vector>

#include <unicode/utf8.h>

namespace velmorak::nest {

namespace {

// Byte offsets of the code point starts, plus the end.
std::vector<std::size_t> kod_noktalari(const std::string& s) {
    std::vector<std::size_t> o;
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        o.push_back(static_cast<std::size_t>(i));
        UChar32 c;
        // Advances `i` by at least one byte even on malformed UTF-8, so the loop ends.
        U8_NEXT(b, i, n, c);
        (void)c;
    }
    // Lets an index equal to the code point count select the whole text: "aş" gives 0, 1, 3, and
    // an empty text gives just 0.
    o.push_back(s.size());
    return o;
}

// `m` counts code points and must be a valid index into `o`.
std::string kirpik(const std::string& s, const std::vector<std::size_t>& o, std::size_t m) {
    std::string p = s.substr(0, o[m]);
    while (!p.empty() && (p.back() == ' ' || p.back() == '\t' || p.back() == '\n' || p.back() == '\r')) p.pop_back();
    return p + "…";
}

}  // namespace

std::string sigdir_metin(const std::string& metin, double genislik_px,
                         const std::function<double(const std::string&)>& olc) {
    if (olc(metin) <= genislik_px) return metin;
    const std::vector<std::size_t> o = kod_noktalari(metin);
    std::size_t lo = 0, hi = o.size() - 1;
    while (lo < hi) {
        // Rounded up so that the range shrinks each time: with lo 3 and hi 4, rounding down would
        // try 3 forever. If no prefix fits, lo stays 0 and "…" alone is returned, even when that
        // is too wide.
        const std::size_t m = (lo + hi + 1) / 2;
        if (olc(kirpik(metin, o, m)) <= genislik_px)
            lo = m;
        else
            hi = m - 1;
    }
    return kirpik(metin, o, lo);
}

std::string sigdir_metin(tk::Yorumlayici& y, const std::string& metin, const YaziTipi& yazi, double genislik_px) {
    // Measuring fonts of the family and size only, per description and interpreter.
    static std::map<std::tuple<unsigned long long, std::string, int, std::string>, std::string> fontlar;
    // The interpreter is part of the key because a font name is valid only in the interpreter that
    // created it.
    const auto anahtar = std::make_tuple(y.kimlik(), yazi.aile, yazi.boy, yazi.stil);
    auto it = fontlar.find(anahtar);
    if (it == fontlar.end()) {
        try {
            const std::string f = y.cagir("font", "create", "-family", yazi.aile, "-size", yazi.boy).metin();
            it = fontlar.emplace(anahtar, f).first;
        } catch (const std::exception&) {
            // The text goes back uncut and nothing is cached, so the next call tries to create the
            // font again.
            return metin;
        }
    }
    const std::string font = it->second;
    return sigdir_metin(metin, genislik_px, [&](const std::string& s) {
        return static_cast<double>(y.cagir("font", "measure", font, tk::Ham{s}).tam());
    });
}

}  // namespace velmorak::nest
