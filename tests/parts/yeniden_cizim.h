// One drawing drawn again other ways: turned by quarter turns, mirrored,
// moved far off, its items reversed or shuffled or each drawn from its
// other end, its closed items started at another point the other way
// round; and what a reading gives, compared across them (the parts' holes
// and areas, the kinds of findings). Shared
// by the invariance tests and bench/cizim_degismezlik, which runs the same
// ways over any drawings given.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"

namespace velmorak::yeniden_cizim {

// What a reading gives that must not depend on how the drawing is drawn.
struct Okuma {
    std::vector<std::pair<std::size_t, double>> parcalar;  // holes and area, by area
    std::set<std::string> turler;
    std::multiset<std::string> bulgular;  // each finding's kind and text, for telling why two differ
};

inline Okuma okuma(std::shared_ptr<const Cizim> c) {
    Analiz an = analiz_et(std::move(c), Json::object());
    Okuma o;
    for (const auto& p : *an.parcalar()) o.parcalar.push_back({p->delikler.size(), p->alan});
    std::sort(o.parcalar.begin(), o.parcalar.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const Sorun& s : an.sorunlar) {
        o.turler.insert(s.tur);
        o.bulgular.insert(s.tur + " | " + s.mesaj);
    }
    return o;
}

// How two readings differ, empty when they read the same: the kinds of
// findings one has and the other lacks, the count of parts, a part's holes
// or its area beyond 0.1 %.
inline std::string fark(const Okuma& a, const Okuma& b) {
    std::string f;
    auto ekle = [&f](const std::string& s) { f += (f.empty() ? "" : "; ") + s; };
    auto yalniz = [](const std::set<std::string>& x, const std::set<std::string>& y) {
        std::string s;
        for (const std::string& t : x)
            if (!y.count(t)) s += (s.empty() ? "" : ", ") + ("\"" + t + "\"");
        return s;
    };
    if (const std::string s = yalniz(a.turler, b.turler); !s.empty()) ekle("lost " + s);
    if (const std::string s = yalniz(b.turler, a.turler); !s.empty()) ekle("gained " + s);
    char b1[160];
    if (a.parcalar.size() != b.parcalar.size()) {
        double ta = 0, tb = 0;
        for (const auto& p : a.parcalar) ta += p.second;
        for (const auto& p : b.parcalar) tb += p.second;
        std::snprintf(b1, sizeof b1, "%zu parts of %.6g mm2 in all, then %zu of %.6g", a.parcalar.size(), ta,
                      b.parcalar.size(), tb);
        ekle(b1);
        return f;
    }
    for (std::size_t i = 0; i < a.parcalar.size(); ++i) {
        const auto& [da, aa] = a.parcalar[i];
        const auto& [db, ab] = b.parcalar[i];
        if (da != db || !(std::abs(aa - ab) <= 1e-3 * std::abs(aa) + 1e-6)) {
            std::snprintf(b1, sizeof b1, "part %zu: %zu holes, %.6g mm2, then %zu holes, %.6g mm2", i, da, aa, db, ab);
            ekle(b1);
        }
    }
    return f;
}

// The same drawing, its items' points carried by `f`, then reordered by
// `sira` (a list of item positions), each closed item started at another
// point the other way round when `bas` is set, every item drawn from its
// other end when `ters_yon` is.
inline std::shared_ptr<const Cizim> yeniden_cizilmis(const Cizim& c, const std::function<Nokta(Nokta)>& f,
                                                     const std::vector<std::size_t>& sira, bool bas,
                                                     bool ters_yon = false) {
    Oge_listesi ogeler;
    for (const std::size_t i : sira) {
        const Oge& o = *c.ogeler[i];
        Nokta_listesi pts;
        for (const Nokta& q : o.pts) pts.push_back(f(q));
        if (bas && o.kapali && pts.size() > 2) {
            std::rotate(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(pts.size() / 3), pts.end());
            std::reverse(pts.begin(), pts.end());
        }
        if (ters_yon) std::reverse(pts.begin(), pts.end());
        ogeler.push_back(std::make_shared<const Oge>(std::move(pts), o.kapali, o.varlik, o.katman, o.sentetik));
    }
    auto y = std::make_shared<Cizim>(c.yol, c.doc, std::move(ogeler), c.yok_sayilan, c.birim, c.metinler);
    y->okunamayanlar = c.okunamayanlar;
    y->hasarli_oge = c.hasarli_oge;
    return y;
}

// One way of drawing again. `sirasiz`: it changes the order or the
// direction of the open items (bench/cizim_degismezlik --sirali leaves
// those out).
struct Cizilis {
    const char* ad;
    bool sirasiz;
    std::function<std::shared_ptr<const Cizim>(const Cizim&)> ciz;
};

// Turned by 90, 180 and 270 degrees, mirrored, moved by 1e5 mm, its items
// reversed, shuffled, each drawn from its other end, and its closed items
// started at another point.
inline std::vector<Cizilis> cizilisler() {
    auto tasi = [](std::function<Nokta(Nokta)> f) {
        return [f](const Cizim& c) {
            std::vector<std::size_t> sira(c.ogeler.size());
            for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
            return yeniden_cizilmis(c, f, sira, false);
        };
    };
    auto sirala = [](bool ters, bool karistir, bool bas) {
        return [=](const Cizim& c) {
            std::vector<std::size_t> sira(c.ogeler.size());
            for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
            if (ters) std::reverse(sira.begin(), sira.end());
            if (karistir) std::shuffle(sira.begin(), sira.end(), std::mt19937(20261231));
            return yeniden_cizilmis(c, [](Nokta q) { return q; }, sira, bas);
        };
    };
    return {
        {"turned 90", false, tasi([](Nokta q) { return Nokta{-q.y, q.x}; })},
        {"turned 180", false, tasi([](Nokta q) { return Nokta{-q.x, -q.y}; })},
        {"turned 270", false, tasi([](Nokta q) { return Nokta{q.y, -q.x}; })},
        {"mirrored", false, tasi([](Nokta q) { return Nokta{-q.x, q.y}; })},
        {"moved 1e5", false, tasi([](Nokta q) { return Nokta{q.x + 1e5, q.y + 1e5}; })},
        {"started elsewhere", false, sirala(false, false, true)},
        {"reversed", true, sirala(true, false, false)},
        {"shuffled, started elsewhere", true, sirala(false, true, true)},
        {"each drawn the other way", true,
         [](const Cizim& c) {
             std::vector<std::size_t> sira(c.ogeler.size());
             for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
             return yeniden_cizilmis(c, [](Nokta q) { return q; }, sira, false, true);
         }},
    };
}

}  // namespace velmorak::yeniden_cizim
