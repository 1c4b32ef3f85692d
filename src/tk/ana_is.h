// Handing work to the Tk main thread. Only the main thread touches Tk; other
// threads queue a callable here and the main thread's event loop runs it.
#pragma once

#include <functional>

namespace velmorak::tk {

// Callable from any thread, also from the main thread itself. Callables run on
// the main thread in the order they were posted (per posting thread; across
// threads in the order the queue received them), each through the error
// handler of tk/hata.h. Throws TkHatasi when no interpreter was ever created,
// since no thread is known to be the main one yet.
void post_to_main(std::function<void()> is);

}  // namespace velmorak::tk
