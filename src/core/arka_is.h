#pragma once

#include <chrono>
#include <functional>

namespace velmorak::arka {

// Background work that nobody waits for (a file being read after its window
// closed, a preview, an update check) runs on a detached thread counted here,
// so the program can let it end before its statics are destroyed: a thread
// still running then reads freed memory.

// Starts `is` on a detached, counted thread. An exception leaving `is` is
// swallowed (it would end the program). Throws what std::thread throws.
void baslat(std::function<void()> is);

// Waits at most `sure` for every counted thread to end; true when none runs.
bool bitmesini_bekle(std::chrono::milliseconds sure);

// Counted threads still running.
int calisan();

// Work the exit does not wait for (a file a phone asked for, still being
// made when the program ends) counts itself here for as long as its thread
// runs: while any does, the exit ends the process at once, without the
// static destructors that work could race. The count is taken by the
// thread that starts such work, before the new thread exists, and handed
// to it (moved into its callable), so that the exit never counts 0 beside
// a thread that has just started; a start that fails gives it back.
class Birakilan {
public:
    Birakilan();
    ~Birakilan();
    Birakilan(Birakilan&& o) noexcept : sayili_(o.sayili_) { o.sayili_ = false; }
    Birakilan(const Birakilan&) = delete;
    Birakilan& operator=(const Birakilan&) = delete;
    Birakilan& operator=(Birakilan&&) = delete;

private:
    bool sayili_ = true;
};

// Threads of such work still running.
int birakilan();

}  // namespace velmorak::arka
