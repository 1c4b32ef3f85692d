// Nesting runs, the automatic nest window, the nest task and plate change: their entries in the window's command table.
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

void calistirma_komutlarini_kaydet() {}

}  // namespace velmorak::nest
