// How long a test waits for what it waits for: a window shown, a grab
// taken, the window manager's answer, a thread's result. On a busy machine
// (a loaded build host, a sanitizer build, one processor) a step that takes
// milliseconds on a quiet one can take many seconds, so a wait for a
// condition is bounded only against a hang, never as a measure of speed:
// every such wait takes this bound. A test that checks that something does
// not happen within a while keeps its own short time.
#pragma once

#include <chrono>

namespace velmorak::test {

inline constexpr std::chrono::milliseconds BEKLEME{std::chrono::minutes(2)};

}  // namespace velmorak::test
