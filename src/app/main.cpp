// Program entry: a worker process of the island search runs only its worker
// side; otherwise the hooks of the later layers are wired and the program
// starts (single copy, language, shell).
#include "app/ana_ekran.h"
#include "app/basla.h"
#include "app/fiyat_araci_baglantisi.h"
#include "core/arka_is.h"
#include "core/errors.h"
#include "dialogs/yerlesim.h"
#include "editor/editor_penceresi.h"
#include "engine/paralel.h"
#include "import/pencere/makine_penceresi.h"
#include "import/lxds_oku.h"
#include "import/pencere/inceleme_boyut.h"
#include "import/pencere/inceleme_kabuk.h"
#include "nest_window/nest_penceresi.h"
#include "phone/telefon_kabuk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // A worker process of the island search runs only the worker side.
    if (const auto kod = velmorak::paralel::isci_girisi(argc, argv)) return *kod;
    // Drawing reading hands package paths ("x.lxds#2") to the package reader.
    velmorak::lxds_okuyucuyu_kaydet();
    // The price tool stands in the shell's price frame.
    velmorak::app::fiyat_aracini_bagla();
    // Nesting windows are made by the shell through its hook.
    velmorak::nest::kabuga_bagla();
    // Drawings chosen on the home screen go through the import review into a
    // new job while no task window fills the new-job hook.
    velmorak::inceleme::kabuga_bagla();
    // The phone server starts at launch when its setting asks, and stops at exit.
    velmorak::telefon::kabuga_bagla();
    // The home screen fills the root window after the splash.
    velmorak::app::ana_ekran_kur();
    // New nests from drawings choose them in the machine-style import window.
    velmorak::ithalat::kabuga_bagla();
    // The nest task window comes back at the size it was left at, like the import window.
    velmorak::dialogs::hatirlanan_boyutu_kur(velmorak::inceleme::pencere_boyutla);
    // The drawing editor opens as a window on the shell's interpreter.
    {
        auto& k = velmorak::app::kancalar();
        k.ana_ekran = [ana_ekran = k.ana_ekran](velmorak::app::Uygulama& u) {
            velmorak::editor_penceresini_kaydet(u.y());
            if (ana_ekran) ana_ekran(u);
        };
        // The start-up step warms the island search's workers in the background.
        k.isci_isit = [] { velmorak::paralel::isit(); };
    }
    int kod = 1;
    try {
        kod = velmorak::app::basla(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "VELMORAK: %s\n", e.what());
    }
    // A drawing still being read after its window closed, or an update check
    // still waiting on the network, ends before the statics it reads are
    // destroyed; one that outlasts the wait ends with the process, without
    // the destructors it could race (the island search's workers are ended
    // here, as the exit handlers would). So does a file a phone asked for,
    // still being made: the exit never waits for it.
    if (!velmorak::arka::bitmesini_bekle(std::chrono::seconds(5)) || velmorak::arka::birakilan() > 0) {
        velmorak::telefon::cikista_gecicileri_sil();
        velmorak::paralel::kapat();
        std::fflush(nullptr);
        std::_Exit(kod);
    }
    return kod;
}
