// Overlap-tolerant compaction of one sheet on a raster of square cells:
// the sheet's used length is cut a small step at a time, copies that stick
// out are pulled back inside, and a guided local search moves copies until
// no two overlap on the raster (weights grow on cells that keep
// overlapping). Accepted raster states are turned back into exact sheets,
// the shortest first, repaired on the exact geometry (the engine's snapping)
// and returned only when the exact check finds them clean and shorter.
//
// Tuning through the environment (read once; AYIR_ORAN at every call):
// AYIR_HATA (any non-empty value: debug lines on standard output),
// AYIR_VURUS (strike limit, 40), AYIR_ORNEK (candidates, 24), AYIR_PAY
// (time slice of one attempt, 0.3), AYIR_WUST (weight ceiling, 100000),
// AYIR_ORAN (first step ratio, 0.01). A value that does not parse throws
// DegerHatasi; a value out of its range (negative or huge counts, non-finite
// or out-of-range decimals) counts as not set.
#pragma once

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

class AyirSikistir {
public:
    AyirSikistir(Motor& motor, const Levha& levha, std::uint64_t tohum = 5, const std::set<int>& sabit_turler = {});
    // (sheet, shortening mm); no gain: a copy of the input sheet and 0.
    std::pair<Levha, double> sikistir(double sure_sn);

    struct Konum {
        int r = 0, c = 0;
        double a = 0.0;  // the copy's angle on the raster
    };
    struct Maske {
        int mh = 0, mw = 0;
        std::vector<std::uint8_t> h;  // row-major, 1 = covered
    };

private:
    using Durum = std::vector<Konum>;
    const Maske& maske(std::size_t k, double a);
    std::shared_ptr<const Sekil> sekil(std::size_t k, double a) const;
    int _uzanti(const Durum& d);
    std::int64_t _kesin_boy(const Levha& l);
    std::pair<int, int> _sinirlar(const Maske& M, int limit) const;
    bool _ayir(Durum& d, int limit, double bitis, std::set<std::size_t>& tasinan);
    Levha _kesine(const Durum& d, const std::set<std::size_t>& tasinan);
    bool _onar(Levha& l, const std::set<std::size_t>& tasinan);

    Motor& mo;
    Levha lev;
    std::set<std::size_t> sabit;
    std::string yon;
    bool satir = true;
    IcBolge ic;
    Tam h = 50;
    int Hc = 0, Wc = 0;
    std::map<std::tuple<int, bool, double>, Maske> maskeler;
    std::vector<std::vector<double>> acilar;  // per copy: its own angle first, then the type's others
    std::vector<std::pair<Tam, Tam>> konumlar;
    std::uint64_t tohum;
    long long tur_sayisi = 0;
    ayir::Ayarlar ayar;
};

}  // namespace velmorak
