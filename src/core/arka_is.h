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

}  // namespace velmorak::arka
