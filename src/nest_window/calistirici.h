// The nesting window's background runner: one worker thread per window, a
// modal progress window (status text, moving bar, stop button and, when the
// run asks for it, the live preview of the best layout so far) and the
// window's messages, read on a 120 ms timer on the main thread: each read
// shows the latest progress text and preview summary only, so a run may
// report at any rate.
//
// The worker never touches Tk or the open job. A job function gets what it
// reads as its own copies (shared with the runner, so a window closed in
// the middle of a run frees nothing the worker still uses) and reports
// through `IsBaglami`; its result reaches the job only in the completion
// step on the main thread. Closing the nesting window during a run raises
// the stop request and joins the worker before the engine goes.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nest_motor.h"
#include "model/nest_model.h"

namespace velmorak::nest {

class NestPenceresi;
class CanliOnizleme;

// What a job function may use on the worker thread.
struct IsBaglami {
    std::function<void(const std::string&)> bildir;                       // status text
    std::function<void(const std::vector<LevhaOzeti>&)> levha_bildir;      // live preview
    std::shared_ptr<std::atomic<bool>> durdur;                            // the run's stop request
    bool durduruldu() const { return durdur && durdur->load(); }
};

struct ArkaIs {
    std::string baslik;
    // Worker thread. An exception becomes the failure path ("HATA: ", box "Hata").
    std::function<void(IsBaglami&)> is;
    // Main thread, after the progress window has closed; not after a failure.
    std::function<void()> bitti;
    bool onizleme = false;
    // The engine whose stop flag the stop button raises besides the run's own.
    std::shared_ptr<Motor> motor;
    // The job the preview takes its part shapes from (a copy).
    std::shared_ptr<const Is> is_kopyasi;
};

// Starts a job; false (and nothing shown) while a job of the window runs.
bool arka_plan_baslat(NestPenceresi& n, ArkaIs is);
// Whether a job of the window is running (its worker is alive).
bool is_calisiyor(const NestPenceresi& n);

// The progress window of the running job, for tests and pictures.
struct IlerlemeGorunumu {
    std::string pencere, etiket, dugme;
    CanliOnizleme* onizleme = nullptr;
    int is_no = 0;
};
std::optional<IlerlemeGorunumu> ilerleme_penceresi(const NestPenceresi& n);
// The stop button's action.
void arka_plani_durdur(NestPenceresi& n);
// Number of the latest job of the window (0 before the first).
int son_is_no(const NestPenceresi& n);

// The per-window state of the runner (held by the window).
struct CalistirmaDurumu;
// Stops the running job and waits for its worker (the window's end).
void calistirmayi_bitir(CalistirmaDurumu& d);

}  // namespace velmorak::nest
