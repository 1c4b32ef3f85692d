// The evolutionary search of the nesting engine: candidates (copy order,
// angle genes, angle plan), the island's pool records, the best records it
// exports and the migrants it takes in, the child maker and its operators,
// the seeded random source. The island itself is Motor::_ara_ada; the
// search entry (one island here, or islands in worker processes through
// engine/paralel.h) is Motor::_ara_evrimsel, the engine's default search.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/nest_motor.h"

namespace velmorak {

// The island's random source: uniform reals in [0, 1) and whole numbers in
// a closed range, seeded.
class Rastgele {
public:
    explicit Rastgele(std::uint64_t tohum) : g_(tohum) {}
    double gercek() { return std::uniform_real_distribution<double>(0.0, 1.0)(g_); }
    // A whole number from a to b, both included.
    long long tam(long long a, long long b) { return std::uniform_int_distribution<long long>(a, b)(g_); }
    std::size_t indeks(std::size_t n) { return static_cast<std::size_t>(tam(0, static_cast<long long>(n) - 1)); }

private:
    std::mt19937_64 g_;
};

using Genler = std::vector<AciGeni>;
using DuzenPtr = std::shared_ptr<const AciDuzeni>;
using StokSirasiPtr = std::shared_ptr<const StokSirasi>;

// A candidate: order, genes (parallel to the order) and the angle plan it
// holds by reference (none: no plan).
struct Aday {
    std::vector<int> sira;
    Genler gen;
    DuzenPtr kisit;
};

// One trial kept in an island's pool.
struct HavuzKaydi {
    AramaPuani puan{};
    std::vector<SheetCifti> levhalar;
    std::vector<int> yerlesmeyen;
    std::vector<int> sira;
    Genler gen;
    DuzenPtr kisit;
    StokSirasiPtr stok_sirasi;
    Kayitlar ara;   // saved decoder states, shared with children
    std::vector<int> ulasilmayan{};  // of yerlesmeyen: copies a cut decoding never reached
};

// A best record as it leaves an island: sheets without their states, the
// plan as its number (0: no plan).
struct EnIyiKayit {
    AramaPuani puan{};
    std::vector<Levha> levhalar;
    std::vector<int> yerlesmeyen;
    std::vector<int> sira;
    Genler gen;
    std::optional<int> kisit_no;
    std::vector<int> ulasilmayan{};
};

// A start candidate handed to an island. A plan number that is none,
// negative or beyond the island's plan list means no plan.
struct Gocmen {
    std::vector<int> sira;
    Genler gen;
    std::optional<int> kisit_no;
};

struct AdaSonucu {
    std::vector<Levha> levhalar;
    std::vector<int> yerlesmeyen;
    std::vector<int> ulasilmayan{};
    std::vector<EnIyiKayit> en_iyi;
    std::vector<int> ss_no;
};

// ------------------------------------------------------------ child making

// Swaps or moves of single copies (1 to 3 passes); the lists given are not changed.
std::pair<std::vector<int>, Genler> _sira_degistir(const std::vector<int>& sira, const Genler& gen, Rastgele& r);
// Order crossover: a slice of the first parent kept in place, the rest in
// the second parent's order.
std::pair<std::vector<int>, Genler> _caprazla(const std::vector<int>& s1, const Genler& g1,
                                              const std::vector<int>& s2, const Genler& g2, Rastgele& r);
// Exchange of two runs of same-type copies.
std::pair<std::vector<int>, Genler> _blok_degistir(const std::vector<int>& sira, const Genler& gen, Rastgele& r);

// One child of (sira, gen, kisit); the pool gives crossover partners (its
// fields sira and gen). The plan passes through unchanged.
Aday cocuk(Motor& m, const std::vector<int>& sira, const Genler& gen, const DuzenPtr& kisit,
           const std::vector<std::pair<const std::vector<int>*, const Genler*>>& havuz, Rastgele& r, bool tek_tur,
           bool grup_once);

// The engine's default search hook (registered by the Motor constructors).
DizSonucu evrimsel_arama(Motor& m, const Kalanlar& kalanlar, const std::vector<Levha>& sabit, double sure_sn,
                         const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim);

}  // namespace velmorak
