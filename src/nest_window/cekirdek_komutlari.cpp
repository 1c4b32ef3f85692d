// The window's own settings commands that the ribbon and the top bar reach by
// name: the nesting-layout parameters, the sequencing settings, the
// parameter library, the general machine parameters, the phone connection,
// and the panels' list commands (delete the active result, redraw the stock
// list, complete every quantity).
#include "cam/parametre.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/parametre_kutuphanesi.h"
#include "model/varsayilan_ayarlar.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"

namespace velmorak::nest {

namespace {

void dizilim_parametreleri(NestPenceresi& n) {
    auto sonuc = dialogs::dizilim_parametreleri(n.y, n.pen(), n.is_->ayarlar, DONME_SECENEKLERI());
    if (!sonuc || !sonuc->is_object()) return;
    bool fark = false;
    for (auto it = sonuc->begin(); it != sonuc->end(); ++it)
        if (!n.is_->ayarlar.contains(it.key()) || n.is_->ayarlar[it.key()] != it.value()) fark = true;
    if (fark) {
        n._kaydet_geri();
        for (auto it = sonuc->begin(); it != sonuc->end(); ++it) n.is_->ayarlar[it.key()] = it.value();
    }
    n._varsayilanlari_kaydet();
    n.tv.sim.reset();
    n.log("Dizilim parametreleri güncellendi.");
    n.motor->gerekirse_yenile();
    n._cam_degiskenleri_esitle();
    n._degisiklik();
}

void siralama_ayari(NestPenceresi& n) {
    // Only the fields the job settings already hold are written back.
    n._ayar_uygula(dialogs::siralama_diyalogu(n.y, n.pen(), n.is_->ayarlar), "Sıralama ayarları güncellendi.");
}

void parametre_kutuphanesi(NestPenceresi& n) {
    dialogs::KutuphanePenceresi k(n.y, n.pen());
    k.bekle();
}

void makine_profili(NestPenceresi& n) {
    if (!dialogs::makine_profili(n.y, n.pen(), Kutuphane::ortak())) return;
    n.tv.sim.reset();
    n.log("Genel parametreler kaydedildi.");
    n._ciz();
}

void telefon(NestPenceresi& n) {
    if (n.kabuk && n.kabuk->telefon_penceresi(n.pen())) return;
    n.kutular.mesaj(n.pen(), "bilgi", "Telefon", "Telefon bağlantısı ana ekrandan açılır (sol menü → Telefon).");
}

}  // namespace

void cekirdek_komutlarini_kaydet() {
    auto& t = pencere_komutlari();
    t["_dizilim_parametreleri"] = [](NestPenceresi& n, const KomutArg&) { dizilim_parametreleri(n); };
    t["_siralama_ayari"] = [](NestPenceresi& n, const KomutArg&) { siralama_ayari(n); };
    t["_parametre_kutuphanesi"] = [](NestPenceresi& n, const KomutArg&) { parametre_kutuphanesi(n); };
    t["_makine_profili"] = [](NestPenceresi& n, const KomutArg&) { makine_profili(n); };
    t["_telefon"] = [](NestPenceresi& n, const KomutArg&) { telefon(n); };
    t["_levha_sil"] = [](NestPenceresi& n, const KomutArg&) {
        if (SagPanel* s = sag_paneli(n)) s->_levha_sil();
    };
    t["_stok_ciz"] = [](NestPenceresi& n, const KomutArg&) {
        if (SagPanel* s = sag_paneli(n)) s->yenile();
    };
    t["_tumunu_tamamla"] = [](NestPenceresi& n, const KomutArg&) {
        if (SolPanel* s = sol_paneli(n)) s->_tumunu_tamamla();
    };
}

}  // namespace velmorak::nest
