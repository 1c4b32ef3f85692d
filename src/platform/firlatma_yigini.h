// The call stack at the point where a C++ exception was thrown. A handler
// that catches a failure far from its origin (a thread's entry, a Tk
// callback) can still report where it came from.
#pragma once

#include <exception>
#include <optional>
#include <vector>

namespace velmorak::platform {

// The stack (innermost first) recorded when the exception held by `hata`
// was thrown on this thread, if it was among the last few thrown here and
// was thrown by code that goes through the C++ runtime's throw entry.
std::optional<std::vector<void*>> firlatma_yigini(const std::exception_ptr& hata);

}  // namespace velmorak::platform
