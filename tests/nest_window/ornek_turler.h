// A job with many part types for the side panels' pictures and benchmark:
// plates, rings, brackets and covers of varied sizes and names, some placed
// on a few nested sheets of different plates.
#pragma once

#include "tests/nest_window/ornek_is.h"

#include <cstdio>

namespace velmorak::nest::ornek {

inline Is cok_turlu(int tur_sayisi, int levha_sayisi = 3) {
    Is is_;
    is_.ad = "Çok türlü iş";
    is_.stoklar.clear();
    is_.stoklar.emplace_back("DKP 3000x1500", 3000.0, 1500.0);
    is_.stoklar.emplace_back("DKP 2500x1250", 2500.0, 1250.0, 4);
    static const char* const adlar[] = {"Flanş DN", "Braket L", "Kapak", "Pul", "Taban plakası", "Ayna tutucu",
                                        "Bağlantı sacı", "Menteşe", "Kelepçe", "Ön panel"};
    std::vector<std::shared_ptr<Parca>> p;
    for (int i = 0; i < tur_sayisi; ++i) {
        const double k = 0.6 + 0.15 * (i % 7);
        char ad[96];
        std::snprintf(ad, sizeof ad, "%s%d-%02d", adlar[i % 10], 20 + 5 * (i % 9), i + 1);
        switch (i % 4) {
        case 0:
            p.push_back(geometriden_parca(ad, "", daire(60 * k, 60 * k, 60 * k, 40),
                                          {daire(60 * k, 60 * k, 25 * k, 24), daire(60 * k, 105 * k, 6 * k, 12)}));
            break;
        case 1:
            p.push_back(geometriden_parca(
                ad, "", {{0, 0}, {220 * k, 0}, {220 * k, 40 * k}, {40 * k, 40 * k}, {40 * k, 140 * k}, {0, 140 * k}},
                {daire(20 * k, 20 * k, 8 * k, 16)}));
            break;
        case 2:
            p.push_back(geometriden_parca(ad, "", dikdortgen(0, 0, 180 * k, 110 * k),
                                          {dikdortgen(30 * k, 30 * k, 150 * k, 80 * k)}));
            break;
        default:
            p.push_back(geometriden_parca(ad, "", dikdortgen(0, 0, 300 * k, 60 * k),
                                          {daire(30 * k, 30 * k, 10 * k, 16), daire(270 * k, 30 * k, 10 * k, 16)}));
        }
    }
    is_.parca_ekle(p);
    for (int i = 0; i < tur_sayisi; ++i) is_.parcalar[static_cast<std::size_t>(i)]->adet = 2 + (i * 7) % 9;
    for (int s = 0; s < levha_sayisi; ++s) {
        std::vector<int> turler;
        for (int t = s; t < std::min(tur_sayisi, 12 + s * 5); t += 1 + s) turler.push_back(t);
        if (turler.empty()) break;
        is_.levhalar.push_back(sirala(is_, s % 2, turler, 110 - 25 * s, 15.0));
        is_.levhalar.back().adet = 1 + (s == 1 ? 2 : 0);
    }
    is_.degisti = false;
    return is_;
}

}  // namespace velmorak::nest::ornek
