// The groups each kind of cut entity is made of, in one table: those it must
// have, those it may hold once, the groups of one vertex (which start with
// the vertex's first group and may each come once per vertex) and the counts
// that must agree with what was read. A record breaking the table has lost
// a line of the file or taken in its neighbour's values: read as it stands
// it draws another part.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dxf/dxf.h"

namespace velmorak::dxf {

struct GrupKurali {
    std::string_view tur;
    std::initializer_list<int> gerekli;   // must be there (a group with a DXF default is not listed)
    std::initializer_list<int> tek;       // at most once per record
    int kose_basi = 0;                    // the group that starts a vertex (0: no vertices)
    std::initializer_list<int> kose;      // at most once per vertex; the first listed must be there
    int kose_basi2 = 0;                   // a second kind of vertex (SPLINE fit points)
    std::initializer_list<int> kose2;
    // (count group, counted group): the value of the first must be the
    // number of the second read (the knots, vertices, fit points).
    std::initializer_list<std::pair<int, int>> sayilar;
};

inline const GrupKurali* grup_kurali(std::string_view tur) {
    static const GrupKurali tablo[] = {
        {"LINE", {10, 20, 11, 21}, {10, 20, 30, 11, 21, 31, 39, 210, 220, 230}, 0, {}, 0, {}, {}},
        {"CIRCLE", {10, 20, 40}, {10, 20, 30, 40, 39, 210, 220, 230}, 0, {}, 0, {}, {}},
        {"ARC", {10, 20, 40, 50, 51}, {10, 20, 30, 40, 50, 51, 39, 210, 220, 230}, 0, {}, 0, {}, {}},
        // 41 and 42 (start and end parameter) default to the whole turn.
        {"ELLIPSE", {10, 20, 11, 21, 40}, {10, 20, 30, 11, 21, 31, 40, 41, 42, 210, 220, 230}, 0, {}, 0, {}, {}},
        // A vertex: 10 then its 20, widths 40/41, bulge 42 (default 0), id 91.
        {"LWPOLYLINE", {}, {90, 70, 43, 38, 39, 210, 220, 230}, 10, {20, 40, 41, 42, 91}, 0, {}, {{90, 10}}},
        // The heavy polyline's header; its VERTEX records are judged as "VERTEX".
        {"POLYLINE", {}, {10, 20, 30, 66, 70, 40, 41, 71, 72, 73, 74, 75, 39, 210, 220, 230}, 0, {}, 0, {}, {}},
        {"VERTEX", {10, 20}, {10, 20, 30, 40, 41, 42, 50, 70, 71, 72, 73, 74, 91}, 0, {}, 0, {}, {}},
        // Control points 10/20/30 and fit points 11/21/31; 72, 73, 74 count
        // the knots (40), the control points and the fit points.
        {"SPLINE", {70, 71}, {70, 71, 72, 73, 74, 42, 43, 44, 12, 22, 32, 13, 23, 33, 210, 220, 230}, 10, {20, 30},
         11, {21, 31}, {{72, 40}, {73, 10}, {74, 11}}},
        // 41/42/43 (scales) and 50 (rotation) have defaults; 2 names the block.
        {"INSERT", {2, 10, 20}, {2, 10, 20, 30, 41, 42, 43, 44, 45, 50, 66, 70, 71, 39, 210, 220, 230}, 0, {}, 0, {}, {}},
    };
    for (const GrupKurali& k : tablo)
        if (k.tur == tur) return &k;
    return nullptr;
}

// A BLOCK header holds its name, flags and base point once each, and no
// value that shapes an entity (a second point, a radius, an angle, a
// direction): a header with one holds the values of an entity whose first
// lines were lost. Colour, line type and the like are written by some
// programs and say nothing.
inline std::optional<GrupIhlali> blok_basligi_denetle(std::span<const int> kodlar) {
    static constexpr int tek[] = {2, 3, 10, 20, 30, 70};
    std::array<int, 6> kac{};
    for (const int k : kodlar) {
        if (k == 101 || k >= 1000) break;
        if ((k >= 11 && k <= 18) || (k >= 21 && k <= 28) || (k >= 31 && k <= 59) || (k >= 210 && k <= 239))
            return GrupIhlali{k, GrupIhlali::Tur::yersiz, 0, 0, 0};
        for (std::size_t i = 0; i < std::size(tek); ++i)
            if (tek[i] == k && ++kac[i] > 1) return GrupIhlali{k, GrupIhlali::Tur::iki_kez, 0, 0, 0};
    }
    return std::nullopt;
}

namespace grup_ic {

inline bool icinde(std::initializer_list<int> l, int k) { return std::find(l.begin(), l.end(), k) != l.end(); }

inline std::optional<long long> tamsayi(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace grup_ic

// Judges one record's groups (`kodu(g)` and `degeri(g)` give a group's code
// and value text) by its kind's table; nothing for kinds not in the table.
// Embedded objects (101) and extended data (1000 on) end the record's own
// groups.
template <class G, class Kod, class Deger>
std::optional<GrupIhlali> grup_denetle(std::string_view tur, std::span<const G> gruplar, Kod kodu, Deger degeri) {
    const GrupKurali* k = grup_kurali(tur);
    if (!k) return std::nullopt;
    using grup_ic::icinde;
    std::array<unsigned, 256> kac{};   // once-groups of the record, by index in `tek`/`gerekli`
    std::array<unsigned, 8> kose_kac{};
    std::size_t kose_no = 0;           // vertices so far (1-based for messages)
    int kose_turu = 0;                 // 0 none, 1 first kind, 2 second kind
    std::array<std::size_t, 3> sayilan{};
    std::array<std::optional<long long>, 3> sayi_degeri{};
    std::array<std::optional<std::string_view>, 3> sayi_metni{};  // a count that is no whole number
    auto kapat_kose = [&]() -> std::optional<GrupIhlali> {
        if (kose_turu == 0) return std::nullopt;
        const auto& l = kose_turu == 1 ? k->kose : k->kose2;
        if (l.size() > 0 && kose_kac[0] == 0)
            return GrupIhlali{*l.begin(), GrupIhlali::Tur::eksik, kose_no, 0, 0};
        return std::nullopt;
    };
    auto yer = [](std::initializer_list<int> l, int kod) -> std::size_t {
        return static_cast<std::size_t>(std::find(l.begin(), l.end(), kod) - l.begin());
    };
    for (const G& g : gruplar) {
        const int kod = kodu(g);
        if (kod == 101 || kod >= 1000) break;
        std::size_t s = 0;
        for (const auto& [sayan, sayilan_kod] : k->sayilar) {
            if (kod == sayilan_kod) ++sayilan[s];
            if (kod == sayan) {
                const std::string_view d = degeri(g);
                sayi_degeri[s] = grup_ic::tamsayi(d);
                if (!sayi_degeri[s] && !sayi_metni[s]) sayi_metni[s] = d;
            }
            ++s;
        }
        if (k->kose_basi && (kod == k->kose_basi || kod == k->kose_basi2)) {
            if (auto h = kapat_kose()) return h;
            kose_turu = kod == k->kose_basi ? 1 : 2;
            ++kose_no;
            kose_kac.fill(0);
            continue;
        }
        if (kose_turu != 0) {
            const auto& l = kose_turu == 1 ? k->kose : k->kose2;
            if (icinde(l, kod)) {
                if (++kose_kac[yer(l, kod)] > 1) return GrupIhlali{kod, GrupIhlali::Tur::iki_kez, kose_no, 0, 0};
                continue;
            }
        } else if (k->kose_basi && (icinde(k->kose, kod) || icinde(k->kose2, kod))) {
            // A vertex's group before any vertex began: its 10 went missing.
            const bool ilk = icinde(k->kose, kod);
            return GrupIhlali{ilk ? k->kose_basi : k->kose_basi2, GrupIhlali::Tur::eksik, 1, 0, 0};
        }
        if (icinde(k->tek, kod) && ++kac[yer(k->tek, kod)] > 1)
            return GrupIhlali{kod, GrupIhlali::Tur::iki_kez, 0, 0, 0};
    }
    if (auto h = kapat_kose()) return h;
    for (const int g : k->gerekli) {
        const std::size_t i = yer(k->tek, g);
        if (i >= k->tek.size() || kac[i] == 0) return GrupIhlali{g, GrupIhlali::Tur::eksik, 0, 0, 0};
    }
    std::size_t s = 0;
    for (const auto& [sayan, sayilan_kod] : k->sayilar) {
        if (sayi_metni[s]) {
            GrupIhlali h{sayan, GrupIhlali::Tur::sayi, 0, static_cast<long long>(sayilan[s]), 0};
            h.beklenen_metni = std::string(sayi_metni[s]->substr(0, 20));
            return h;
        }
        if (sayi_degeri[s] && *sayi_degeri[s] != static_cast<long long>(sayilan[s]))
            return GrupIhlali{sayan, GrupIhlali::Tur::sayi, 0, static_cast<long long>(sayilan[s]), *sayi_degeri[s]};
        ++s;
    }
    return std::nullopt;
}

}  // namespace velmorak::dxf
