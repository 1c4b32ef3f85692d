// Part-list commands of the nesting window.
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest {

void yuva_parca_komutlari_ekle() {}

}  // namespace velmorak::nest
