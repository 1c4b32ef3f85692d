// The cut-path simulation record of the nesting window and the arithmetic
// of its player, without Tk: the plan flattened into head moves with their
// travel positions, the frame step with its pause points, and the step to
// the next or previous end of a laser-on piece.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cam/kesim_plani.h"

namespace velmorak::nest {

struct SimHareketi {
    std::string tip;        // "bos", "kesim", "isaret", "tabaka", "delme", "dur"
    Nokta_listesi noktalar;
};

struct SimulasyonKaydi {
    std::shared_ptr<const KesimPlani> plan;
    std::vector<SimHareketi> hareketler;
    std::vector<std::pair<double, double>> birikimli;  // (bas, uz) per move, mm
    double toplam = 0.000001;
    bool oynuyor = false;
    std::vector<double> duraklar;  // pause positions as shares of toplam
};

// Length of a polyline; one point or none: 0.
double yol_uzunlugu(const Nokta_listesi& n);

// The record of a plan: per step its rapid move, its laser-on pieces
// ("tabaka", "isaret" or "kesim"), its pierce point (cutting steps only) and
// its pause point.
SimulasyonKaydi sim_hazirla(std::shared_ptr<const KesimPlani> plan);

// One frame: the new position from `eski` at speed `hiz` (0 counts as 1).
struct SimKare {
    double konum = 0.0;
    bool durdu = false;       // playback ends with this frame
    bool duraklamada = false; // it ended at a pause point (the log says so)
};
SimKare sim_kare(double eski, double hiz, const std::vector<double>& duraklar);

// The share to jump to from `konum` to the next (yon > 0) or previous end
// of a laser-on piece.
double sim_adim_hedefi(const SimulasyonKaydi& s, double konum, int yon);

// The status text of a shown cut path.
std::string yol_durum_metni(const PlanToplamlari& t, double sure_sn, int giris_uyarisi, int kesilmeyen = 0);

}  // namespace velmorak::nest
