// Call stacks as text: of the calling thread, and of another thread of the
// process (the watchdog reads the interface thread's stack this way).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <pthread.h>

namespace velmorak::platform {

// Return addresses of the calling thread, innermost first, skipping `atla`
// frames of the caller's own.
std::vector<void*> yigin_al(int atla = 0, int en_fazla = 64);

// One line per frame, outermost first, each ending with "\n":
// "  <module> <function>+0x<offset> [<address>]", names demangled.
std::string yigin_metni(const std::vector<void*>& adresler);

// Prepares the stack capture of other threads (installs a signal handler
// once; safe to call again). Call it on any thread before the first
// is_parcacigi_yigini.
void yigin_yakalamayi_hazirla();

// The current stack of thread `hedef`, innermost first, taken by a signal
// that interrupts it; nothing when it does not answer within `bekle`.
// One capture at a time; callers on several threads wait in turn.
std::optional<std::vector<void*>> is_parcacigi_yigini(
    pthread_t hedef, std::chrono::milliseconds bekle = std::chrono::milliseconds(500));

}  // namespace velmorak::platform
