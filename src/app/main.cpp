// Program entry. Until the start-up code lands it wires the readers that lower
// layers reach through hooks, opens the root window and runs the event loop
// until the window is closed.
#include "engine/paralel.h"
#include "import/lxds_oku.h"
#include "tk/tk.h"

int main(int argc, char** argv) {
    // A worker process of the island search runs only the worker side.
    if (const auto kod = velmorak::paralel::isci_girisi(argc, argv)) return *kod;
    // Drawing reading hands package paths ("x.lxds#2") to the package reader.
    velmorak::lxds_okuyucuyu_kaydet();
    return velmorak::tk::calistir_bos_pencere(argv[0]);
}
