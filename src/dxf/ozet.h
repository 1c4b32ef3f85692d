// Figures of a whole drawing for comparing readers: entity counts, expanded
// counts, flattened length, bounding box and closed/open path counts, all in
// drawing units, over model space with every block reference expanded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dxf/dxf.h"

namespace velmorak::dxf {

struct Ozet {
    std::vector<std::pair<std::string, long long>> sayilar;           // model space, by type, sorted
    std::vector<std::pair<std::string, long long>> acilmis_sayilar;   // after expansion (INSERTs not counted)
    std::map<std::string, double> uzunluk_turlere;                    // flattened length by type
    double uzunluk = 0;
    long long kapali = 0, acik = 0;
    bool kutu_var = false;
    Vec3 kutu_min, kutu_max;
    std::map<std::string, long long> yolsuz;        // types that make no path
    std::map<std::string, long long> yol_hatalari;  // types whose values made no path
    long long acilan_insert = 0, acilamayan_insert = 0;
    // The first expansion that ran into the cap (an oversized INSERT
    // array): the drawing cannot be read whole; empty when none did.
    std::string acilim_hatasi;
};

// `mesafe` is the flattening distance (drawing units).
Ozet ozet_cikar(const Belge& belge, double mesafe = 0.05);

}  // namespace velmorak::dxf
