// Canvas interaction and canvas tools: their entries in the window's command table.
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

void tuval_komutlarini_kaydet() {}

}  // namespace velmorak::nest
