// The nest commands group's windows for the window picture tool:
// "parca_bilgi" (the part-information table of the sample job, one row
// selected, a tick and a kerf shown) and the part-list dialogs "adet_degistir",
// "telafi_degistir" and "oto_bolme" (as for a ring-shaped part).
#include "bench/pencere_resmi.h"

#include "dialogs/parca_listesi_diyaloglari.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_bilgi.h"
#include "tests/nest_window/ornek_is.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Kayit;
using pencere_resmi::Ortam;

Kayit bilgi("parca_bilgi", [](Ortam& o) {
    Is is_ = nest::ornek::iki_levhali();
    is_.ayarlar["kerf_aktif"] = true;
    is_.parcalar[1]->donme = "0/180";
    is_.parcalar[1]->adet += 3;
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, std::move(is_)));
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0; }, std::chrono::milliseconds(3000));
    n->liste_isaretli = {0, 2};
    nest::ParcaBilgisi& b = nest::parca_bilgisi_ac(*n);
    b._listele();
    o.y.cagir(b.tv, "selection", "set", "1");
    o.y.guncelle_bosta();
    b._secildi();
    o.y.cagir("wm", "geometry", b.pen, "+20+20");
    return b.pen;
});

template <class F>
std::string diyalog(Ortam& o, F kur) {
    auto d = o.tut(std::shared_ptr<dialogs::Diyalog>(kur(pencere_resmi::gorunur_sahip(o)).release()));
    d->ac(false);
    return d->pen();
}

Kayit adet("adet_degistir", [](Ortam& o) {
    return diyalog(o, [&](const std::string& ust) { return dialogs::adet_degistir_kur(o.y, ust, true); });
});
Kayit telafi("telafi_degistir", [](Ortam& o) {
    return diyalog(o, [&](const std::string& ust) {
        return dialogs::telafi_degistir_kur(o.y, ust, Json{{"kerf_dis", 0.15}, {"kerf_ic", 0.1}}, false);
    });
});
Kayit bolme("oto_bolme", [](Ortam& o) {
    return diyalog(o, [&](const std::string& ust) { return dialogs::oto_bolme_kur(o.y, ust, true); });
});

}  // namespace
