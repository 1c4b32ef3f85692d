// Technique, nesting, remnant, report and part-list commands: their entries in the window's command table.
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest {

void yuva_komutlarini_kaydet() {
    yuva_teknik_komutlari_ekle();
    yuva_yuvalama_komutlari_ekle();
    yuva_artik_komutlari_ekle();
    yuva_rapor_komutlari_ekle();
    yuva_kurtarma_komutlari_ekle();
    yuva_parca_komutlari_ekle();
    yuva_dizi_komutlari_ekle();
}

}  // namespace velmorak::nest
