// Sample jobs of the nesting window's tests, benchmark and pictures: part
// types read from the DXF samples of tests/data (with plain shapes beside
// them), copies laid out row by row on nested sheets.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/nest_model.h"
#include "ortak/veri.h"

namespace velmorak::nest::ornek {


inline Nokta_listesi daire(double cx, double cy, double r, int n = 32) {
    Nokta_listesi s;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        s.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return s;
}

inline Nokta_listesi dikdortgen(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The first part of a DXF sample, scaled to about `boy` mm wide (the
// samples come in all units); none when the drawing gives no part.
inline std::shared_ptr<Parca> dxf_parcasi(const std::string& ad, const std::string& isim, double boy) {
    const auto yol = test::dxf_ornegi(ad);
    try {
        for (auto& p : dxf_oku_sirali(yol.string()))
            if (p && p->dis.size() >= 3 && p->genislik > 0.0 && p->yukseklik > 0.0) {
                const double k = boy / p->genislik;
                auto olcekle = [k](const Nokta_listesi& n) {
                    Nokta_listesi s;
                    for (const Nokta& q : n) s.push_back({q.x * k, q.y * k});
                    return s;
                };
                std::vector<Nokta_listesi> delikler;
                for (const auto& h : p->delikler) delikler.push_back(olcekle(h));
                return geometriden_parca(isim, "", olcekle(p->dis), delikler);
            }
    } catch (const std::exception&) {
    }
    return nullptr;
}

// Part types: two from the drawings (when they read) and three plain ones.
inline std::vector<std::shared_ptr<Parca>> parcalar(double olcek = 1.0) {
    std::vector<std::shared_ptr<Parca>> s;
    if (auto p = dxf_parcasi("cq__gear.dxf", "Dişli", 260.0 * olcek / 2.2)) s.push_back(p);
    const double k = olcek;
    s.push_back(geometriden_parca("Flanş", "", daire(60 * k, 60 * k, 60 * k, 48),
                                  {daire(60 * k, 60 * k, 25 * k, 32), daire(60 * k, 105 * k, 6 * k, 16),
                                   daire(60 * k, 15 * k, 6 * k, 16)}));
    s.push_back(geometriden_parca("Braket", "",
                                  {{0, 0}, {220 * k, 0}, {220 * k, 40 * k}, {40 * k, 40 * k}, {40 * k, 140 * k}, {0, 140 * k}},
                                  {daire(20 * k, 20 * k, 8 * k, 20), daire(120 * k, 20 * k, 8 * k, 20)}));
    s.push_back(geometriden_parca("Kapak", "", dikdortgen(0, 0, 180 * k, 110 * k),
                                  {dikdortgen(30 * k, 30 * k, 150 * k, 80 * k)}));
    return s;
}

// Copies of the part types in rows, left to right and bottom up, with the
// given gap; `adet` copies per sheet at most.
inline Levha sirala(const Is& is_, int stok_no, const std::vector<int>& turler, int adet, double bosluk) {
    const Stok& st = is_.stoklar.at(static_cast<std::size_t>(stok_no));
    Levha l(stok_no, st.genislik, st.yukseklik);
    const double marj = 10.0;
    double x = marj, y = marj, satir = 0.0;
    for (int n = 0; n < adet; ++n) {
        const int t = turler[static_cast<std::size_t>(n) % turler.size()];
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
        double x0 = p.dis[0].x, y0 = p.dis[0].y;
        for (const Nokta& q : p.dis) {
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
        }
        if (x + p.genislik > st.genislik - marj) {
            x = marj;
            y += satir + bosluk;
            satir = 0.0;
        }
        if (y + p.yukseklik > st.yukseklik - marj) break;
        l.parcalar.push_back(Yerlesim{t, 0.0, false, x - x0, y - y0});
        x += p.genislik + bosluk;
        satir = std::max(satir, p.yukseklik);
    }
    return l;
}

// Two nested sheets of mixed parts on a 3000 × 1500 stock sheet.
inline Is iki_levhali() {
    Is is_;
    is_.ad = "Örnek iş";
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle(parcalar(2.2));
    const int n = static_cast<int>(is_.parcalar.size());
    std::vector<int> hepsi;
    for (int t = 0; t < n; ++t) hepsi.push_back(t);
    is_.levhalar.push_back(sirala(is_, 0, hepsi, 40, 20.0));
    is_.levhalar.push_back(sirala(is_, 0, {n - 1, n - 2, n - 3}, 24, 25.0));
    for (const Levha& l : is_.levhalar)
        for (const Yerlesim& y : l.parcalar) is_.parcalar[static_cast<std::size_t>(y.tur)]->adet = 0;
    for (const Levha& l : is_.levhalar)
        for (const Yerlesim& y : l.parcalar) ++is_.parcalar[static_cast<std::size_t>(y.tur)]->adet;
    is_.degisti = false;
    return is_;
}

// One sheet with `adet` small copies (the redraw benchmark).
inline Is kalabalik(int adet) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle(parcalar(0.22));
    std::vector<int> turler;
    // The plain parts, scaled down so that `adet` copies fit.
    for (int t = 0; t < static_cast<int>(is_.parcalar.size()); ++t)
        if (is_.parcalar[static_cast<std::size_t>(t)]->genislik < 60.0) turler.push_back(t);
    is_.levhalar.push_back(sirala(is_, 0, turler, adet, 3.0));
    is_.degisti = false;
    return is_;
}

// A job of one sheet with two overlapping copies of a star of `uc` spikes
// (r 40 and 60 mm), past the point count whose overlap check goes to the
// worker, and `ayri_kopya` more copies apart.
inline Is yildiz_isi(int uc, double ikinci_x, int ayri_kopya = 0) {
    Nokta_listesi dis;
    for (int i = 0; i < 2 * uc; ++i) {
        const double a = M_PI * i / uc, r = i % 2 ? 40.0 : 60.0;
        dis.push_back({60 + r * std::cos(a), 60 + r * std::sin(a)});
    }
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle({geometriden_parca("Yıldız", "", dis, {})});
    Levha l(0, 3000.0, 1500.0);
    l.parcalar.push_back(Yerlesim{0, 0.0, false, 100.0, 100.0});
    l.parcalar.push_back(Yerlesim{0, 0.0, false, ikinci_x, 100.0});
    for (int i = 0; i < ayri_kopya; ++i)
        l.parcalar.push_back(Yerlesim{0, 0.0, false, 100.0 + 130.0 * (i % 11), 400.0 + 130.0 * (i / 11)});
    is_.parcalar[0]->adet = static_cast<int>(l.parcalar.size());
    is_.levhalar.push_back(l);
    return is_;
}

}  // namespace velmorak::nest::ornek
