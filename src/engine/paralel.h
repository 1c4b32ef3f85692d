// The island search in worker processes: a pool of workers (the program
// file started again with a worker argument, one private socket pair each),
// rounds of islands that exchange their best candidates as migrants, and the
// settings that decide whether the parallel search runs at all.
//
// A program that can serve as a worker calls isci_girisi() first thing in
// its main(): for a worker start it runs the worker and returns its exit
// code, otherwise it returns none at once and marks the program as able to
// start workers. A program that never calls it searches in its own process.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/arama.h"
#include "engine/nest_motor.h"

namespace velmorak {

// The parallel search cannot serve: the caller runs one island itself.
class ParalelHata : public Hata {
public:
    using Hata::Hata;
};

namespace paralel {

// The worker argument of a program start.
inline constexpr const char* ISCI_ARGUMANI = "--velmorak-isci";

// Runs the worker when argv asks for it; none otherwise.
std::optional<int> isci_girisi(int argc, char** argv);

// Settings: "isci_sayisi" (0 or less: automatic) and "gpu_tarama".
void ayarla(const std::string& ad, const Json& deger);
// Whether the parallel search may be used (the pool has not failed and
// there are at least two workers, or a raster screening).
bool kullanilabilir();
// Whether the raster screening is to run beside the workers.
bool _gpu_tarama_var();
// Builds the pool in the background (when it is not there yet) and has
// every worker answer once more, so the first search finds its workers
// ready; logs "Paralel yuva hazır: …" or why it could not. Returns at once.
// The pool lives for the program: its workers are started by a thread of
// their own and serve every later search from any thread.
void isit();
// Ends the workers of the current pool (SIGKILL and waitpid).
void kapat();
// Process ids of the current pool's live workers.
std::vector<int> isci_kimlikleri();

// The search on worker islands; the result like Motor::_ara. Throws
// ParalelHata when it cannot serve.
DizSonucu ara(Motor& motor, const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
              const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim);

// The coordinator's rules, one search of n_isci islands:
// the number of rounds of a search of sure_sn seconds (at most 4);
int tur_sayisi(double sure_sn);
// the seed of island ada in round tur (0, 1, ...);
std::uint64_t ada_tohumu(int ada, int tur);
// the migrants of island ada from the kept list in a round after the
// first: the best record, then one of the runners-up in turn (the
// screening's candidates follow them);
std::vector<Gocmen> tur_gocmenleri(const std::vector<EnIyiKayit>& genel, int ada);
// the kept list after a round: the kept records and the islands' new ones
// (in island order) sorted by score, the kept first among equals, repeats
// of one order, genes and plan dropped, at most max(6, 2 n_isci) left.
std::vector<EnIyiKayit> kayitlari_birlestir(std::vector<EnIyiKayit> genel, std::vector<EnIyiKayit> yeni, int n_isci);

}  // namespace paralel
}  // namespace velmorak
