// Program entry. Until the start-up code lands it wires the readers that lower
// layers reach through hooks, opens the root window and runs the event loop
// until the window is closed.
#include "import/lxds_oku.h"
#include "tk/tk.h"

int main(int argc, char** argv) {
    (void)argc;
    // Drawing reading hands package paths ("x.lxds#2") to the package reader.
    velmorak::lxds_okuyucuyu_kaydet();
    return velmorak::tk::calistir_bos_pencere(argv[0]);
}
