// The overlap check of the sheet shown, off the window's thread for sheets
// whose parts are costly to turn into the engine's regions.
//
// The check needs each copy's placement region, and the first region of a
// part type of many points (a star of 20,000 spikes, an outline of a million
// points) takes the engine tens of seconds. The window's thread must never
// wait that long to open or draw a job, so for such sheets the check runs on
// a worker of its own, on an engine of its own made on a private copy of the
// job (one thread drives an engine at a time), and its answer reaches the
// window when it is ready. The worker's engine is kept between checks while
// the job's parts and settings stay as they were, so that the next check
// after a move reuses its regions.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/nest_motor.h"
#include "model/nest_model.h"

namespace velmorak::nest {

// Points of part types on the sheet past which its overlap check goes to the
// worker: one type of more than this many points (outline and holes) ...
inline constexpr std::size_t ARKA_DENETIM_TUR_NOKTASI = 2'000;
// ... or more than this many points of all its types together.
inline constexpr std::size_t ARKA_DENETIM_TOPLAM_NOKTA = 20'000;
// How long the window waits for a worker's check before it draws without it.
inline constexpr std::chrono::milliseconds ARKA_DENETIM_BEKLEME{150};

// Whether the overlap check of `levha` goes to the worker: a type on it is
// past ARKA_DENETIM_TUR_NOKTASI or all of them together past
// ARKA_DENETIM_TOPLAM_NOKTA. Each type is counted once, however many copies.
bool arka_denetim_gerekir(const Is& is, const Levha& levha);

// The key under which a worker's engine stays valid: the window's engine
// (the last making of its caches), the settings the
// regions read, the part types' count and the stock sheets.
std::string denetim_anahtari(const Is& is, const Motor* motor);

class CakismaDenetcisi {
public:
    struct Sonuc {
        std::uint64_t no = 0;
        std::set<int> cakisanlar;
        std::optional<std::string> hata;  // the engine's failure text
    };

    CakismaDenetcisi();
    // A check still running goes on alone and its answer is dropped.
    ~CakismaDenetcisi();
    CakismaDenetcisi(const CakismaDenetcisi&) = delete;
    CakismaDenetcisi& operator=(const CakismaDenetcisi&) = delete;

    // Starts check `no` of a copy of `levha` (only `kontrol` when given) on
    // the worker. The worker's engine is made again from `is` when `anahtar`
    // differs from the last one. Not while a check runs (false then).
    bool baslat(std::uint64_t no, const Is& is, const std::string& anahtar, const Levha& levha,
                std::optional<std::set<int>> kontrol);
    // Runs `is` on the worker with the same engine (made again from `is_`
    // when `anahtar` differs), for a check of its own whose answer `is`
    // keeps itself: nothing of it reaches `al`. The engine is kept for the
    // next check. Not while a check runs (false then).
    bool calistir(const Is& is_, const std::string& anahtar, std::function<void(Motor&)> is);
    bool calisiyor() const;
    // Waits at most `sure` for the running check; its answer once it has
    // ended (each answer is handed out once).
    std::optional<Sonuc> al(std::chrono::milliseconds sure = std::chrono::milliseconds(0));

private:
    struct Ortak;
    // The worker's run: `is` answers what `al` hands out (yanitli), or
    // nothing, and then the answer of the check before stays for `al`.
    bool _baslat(const Is& is_, const std::string& anahtar, bool yanitli, std::function<std::optional<Sonuc>(Motor&)> is);
    std::shared_ptr<Ortak> o_;
};

}  // namespace velmorak::nest
