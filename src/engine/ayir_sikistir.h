// Overlap-tolerant compaction of one sheet on a raster of square cells:
// the sheet's used length is cut a small step at a time, copies that stick
// out are pulled back inside, and a guided local search moves copies until
// no two overlap on the raster (weights grow on cells that keep
// overlapping). The raster covers the used length plus one unit; parts are
// stamped with thinned masks and tested with their cell masks (widened
// once they have moved), and candidate positions are priced by prefix sums
// over the widened masks' row runs. Accepted raster states are turned back
// into exact sheets, the shortest first, repaired on the exact geometry
// (each overlapping copy to the nearest point of its free region, at most
// 20 mm away) and returned only when the exact check finds them clean and
// shorter.
//
// Tuning through the environment (read once; AYIR_ORAN at every call):
// AYIR_HATA (any non-empty value: debug lines on standard output),
// AYIR_VURUS (strike limit, 40), AYIR_ORNEK (candidates, 24), AYIR_PAY
// (time slice of one attempt, 0.3), AYIR_WUST (weight ceiling, 100000),
// AYIR_ORAN (first step ratio, 0.01). A value that does not parse throws
// DegerHatasi; a value out of its range (negative or huge counts, non-finite
// or out-of-range decimals) counts as not set.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/arama.h"
#include "engine/nest_motor.h"

namespace velmorak {

namespace ayir {

inline constexpr double MIN_HUCRE_MM = 0.5;
inline constexpr double MAKS_HUCRE = 3000000;

struct Ayarlar {
    bool hata = false;
    int vurus = 40;
    int ornek = 24;
    double pay = 0.3;
    double w_ust = 100000.0;
    double oran = 0.01;
};

// The settings from a variable reader (name -> value or none).
Ayarlar ayarlari_oku(const std::function<std::optional<std::string>(const char*)>& oku);
// The process environment, the first five read once, AYIR_ORAN each time.
Ayarlar ortam_ayarlari();

}  // namespace ayir

// A shape's footprint on the raster at one angle: the cell mask m (cells
// whose centre lies inside the outline, holes empty; a single middle cell
// when no centre does), the thinned mask e (m eroded by one cell, or m's
// first cell when nothing is left), the widened mask d (m grown by one
// cell all round, one cell of frame on every side) and the row runs of d.
// Grids are row-major, row 0 at the shape's lowest y.
struct AyirMaske {
    int mw = 0, mh = 0;
    std::vector<std::uint8_t> m, e, d;  // d: (mh + 2) x (mw + 2)
    long long en = 0;                   // set cells of e
    std::vector<std::int64_t> da, db0, db1;  // runs of d: row, first and last column
    // Runs of m and e (the same form), for the counts and stamps.
    std::vector<std::int64_t> ma, mb0, mb1, ea, eb0, eb1;
};

AyirMaske ayir_maske(const Sekil& sek, Tam h);
// Row runs of a row-major grid of `satir` rows: (rows, first columns, last columns).
std::array<std::vector<std::int64_t>, 3> ayir_kosular(const std::vector<std::uint8_t>& g, int satir, int sutun);

class AyirSikistir {
public:
    AyirSikistir(Motor& motor, const Levha& levha, std::uint64_t tohum = 5, const std::set<int>& sabit_turler = {});
    // (sheet, shortening mm); no gain: a copy of the input sheet and 0.
    std::pair<Levha, double> sikistir(double sure_sn);

    struct Konum {
        int r = 0, c = 0;
        double a = 0.0;  // the copy's angle on the raster
        bool operator==(const Konum&) const = default;
    };
    using Durum = std::vector<Konum>;
    using Maske = AyirMaske;

    // ---- state and grid positions
    const Maske& maske(std::size_t k, double a);
    std::pair<int, int> _sinirlar(const Maske& M, int limit) const;
    Durum _kesinden();
    Levha _kesine(const Durum& d, const std::set<std::size_t>& tasinan);
    int _uzanti(const Durum& d);
    std::int64_t _kesin_boy(const Levha& l);

    // ---- the weighted raster: W (weights of thinned masks), N (their
    // count), P (running sums of W along each row); a border of one cell.
    void _kur(const Durum& d, const std::vector<double>& w);
    void _w_ekle(const Maske& M, int r, int c, double dw);
    void _damga(std::size_t k, int r, int c, double a, double w, int isaret);
    long long _cakisma(std::size_t k, int r, int c, double a);
    std::vector<double> _maliyetler(const Maske& M, const std::vector<int>& rs, const std::vector<int>& cs) const;

    // ---- the separation search, one move, the exact repair
    bool _ayir(Durum& d, int limit, double bitis, std::set<std::size_t>& tasinan);
    void _tasi(std::size_t k, Durum& d, const std::vector<double>& w, int limit, std::set<std::size_t>& tasinan);
    bool _onar(Levha& l, const std::set<std::size_t>& tasinan);
    bool _en_yakina(Levha& l, std::size_t i);

    Motor& mo;
    Levha lev;
    std::set<std::size_t> sabit;
    Rastgele rnd, np_rnd;
    IcBolge ic;
    std::string yon;
    bool satir = true;
    Tam h = 50;
    int R = 1, C = 1;
    std::vector<int> tur;
    std::vector<bool> ayna;
    std::vector<std::vector<double>> acilar;  // per copy: its own angle in front when the type's list lacks it
    const std::set<std::size_t>* _tas = nullptr;
    long long _tur_sayisi = 0;
    std::string _neden;
    ayir::Ayarlar ayar;

    std::vector<double> W, P;
    std::vector<std::int16_t> N;

private:
    std::map<std::tuple<int, bool, double>, std::unique_ptr<Maske>> maskeler;
    std::size_t wi(int r, int c) const { return static_cast<std::size_t>(r) * static_cast<std::size_t>(C + 2) + static_cast<std::size_t>(c); }
    std::size_t pi(int r, int c) const { return static_cast<std::size_t>(r) * static_cast<std::size_t>(C + 3) + static_cast<std::size_t>(c); }
};

}  // namespace velmorak
