// The output commands' windows for the window picture tool: "nest_fiyat_ozeti"
// (the price and time summary of the sample job of two nested sheets, the
// second standing for three sheets, with a cutting-layer parameter so that
// the time items show) and "nest_gkod_sablonu" (the G-code template editor's
// form for the FSCUT template), "nest_bekleme" (the waiting window while
// the controller packages are made, one of four done, with "İptal") and
// "nest_bekleme_fiyat" (the wait of the job summary).
#include "bench/pencere_resmi.h"

#include "cam/parametre.h"
#include "dialogs/nest_diyaloglar.h"
#include "nest_window/cikti.h"
#include "nest_window/nest_penceresi.h"
#include "tests/nest_window/ornek_is.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

std::shared_ptr<nest::NestPenceresi> ac(Ortam& o) {
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, nest::ornek::iki_levhali()));
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0; }, std::chrono::milliseconds(3000));
    return n;
}

pencere_resmi::Kayit ozet_kaydi("nest_fiyat_ozeti", [](Ortam& o) {
    auto n = ac(o);
    n->is_->levhalar[1].adet = 3;
    Json kp = bos_parametre("DKP 2 mm O2");
    kp["kesim"]["hiz"] = 45.0;
    n->is_->katman_parametreleri = Json{{"kesim", tamamla(kp)}};
    const std::string w = nest::_fiyat_ozeti(*n);
    o.y.cagir("wm", "geometry", w, "+40+40");
    return w;
});

pencere_resmi::Kayit sablon_kaydi("nest_gkod_sablonu", [](Ortam& o) {
    auto n = ac(o);
    n->is_->ayarlar["gkod"] = Json{{"sablon", "FSCUT / CypCut G-kodu"}};
    auto [ad, form] = nest::gkod_sablon_formu(*n->is_);
    auto d = o.tut(std::make_shared<dialogs::AyarDiyalogu>(o.y, n->pen(), std::move(form)));
    return d->p();
});

pencere_resmi::Kayit bekleme_kaydi("nest_bekleme", [](Ortam& o) {
    auto n = ac(o);
    const std::string w = nest::bekleme_penceresi(*n, "Makine dosyaları hazırlanıyor…", 4, [] {});
    o.y.cagir(w + ".p", "configure", "-value", 1);
    return w;
});

// The wait of the job summary, the longest of the outputs' texts.
pencere_resmi::Kayit bekleme_fiyat_kaydi("nest_bekleme_fiyat", [](Ortam& o) {
    auto n = ac(o);
    return nest::bekleme_penceresi(*n, "Kesim planı ve fiyat hesaplanıyor…", 1, [] {});
});

// The wait that can be given up: a costly part's shapes made on the worker.
pencere_resmi::Kayit bekleme_iptal_kaydi("nest_bekleme_iptal", [](Ortam& o) {
    auto n = ac(o);
    return nest::bekleme_penceresi(*n, "Parça şekilleri hazırlanıyor…", 1, [] {});
});

}  // namespace
