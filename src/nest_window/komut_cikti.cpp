// Output commands (exports, quote, reports, price summary): their entries in the window's command table.
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

void cikti_komutlarini_kaydet() {}

}  // namespace velmorak::nest
