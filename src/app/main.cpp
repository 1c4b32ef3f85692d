// Program entry. Until the start-up code lands it opens the root window and
// runs the event loop until the window is closed.
#ifdef VELMORAK_HAS_TK
#include "tk/tk.h"
#endif
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
#ifdef VELMORAK_HAS_TK
    return velmorak::tk::calistir_bos_pencere(argv[0]);
#else
    std::puts("velmorak");
    return 0;
#endif
}
