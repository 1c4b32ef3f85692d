// The nesting window for the window picture tool: "nest" (a sample job of
// two nested sheets, the first shown), "nest_simulasyon" (its cut path
// halfway through the simulation) and "nest_yol_uyari" (the cut path with
// holes the compensation consumes, the pointer on a copy with a
// compensation of its own: the status bar's longest texts side by side).
#include "bench/pencere_resmi.h"

#include "engine/nest_motor.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/serit.h"
#include "tests/nest_window/ornek_is.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

std::shared_ptr<nest::NestPenceresi> ac(Ortam& o) {
    // The window as the program builds it: ribbon, top bar, both panels and
    // the bar under the canvas come from the shell's hooks.
    nest::kabuga_bagla();
    // A question on the way would stop the picture: the boxes stay closed.
    nest::Kutular kutular;
    kutular.evet_hayir = [](const std::string&, const std::string&, const std::string&) { return false; };
    kutular.evet_hayir_iptal = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<bool>();
    };
    kutular.mesaj = [](const std::string&, const std::string&, const std::string&, const std::string&) {};
    kutular.dosya = [](const std::string&, const nest::Kutular::DosyaSorusu&) { return std::string(); };
    auto n = o.tut(std::make_shared<nest::NestPenceresi>(o.y, ".", nullptr, nest::ornek::iki_levhali(), kutular));
    if (o.genislik > 0 && o.yukseklik > 0) {
        o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        o.y.cagir("wm", "geometry", n->pen(), std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    }
    // Let it show, take its size and run its first refresh.
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0; }, std::chrono::milliseconds(3000));
    const nest::NestSeridi* s = nest::nest_seridi(*n);
    o.y.bekle([&] { return s && s->sigdirma_sayisi > 0; }, std::chrono::milliseconds(3000));
    o.y.bekle([] { return false; }, std::chrono::milliseconds(300));
    n->_tam_gorunum();
    return n;
}

pencere_resmi::Kayit nest_kaydi("nest", [](Ortam& o) {
    auto n = ac(o);
    n->etiket_var.ata(true);
    n->_etiket_degisti();
    return n->pen();
});

pencere_resmi::Kayit sim_kaydi("nest_simulasyon", [](Ortam& o) {
    auto n = ac(o);
    // Techniques on: lead-ins, micro-joints and kerf outlines show with the path.
    n->is_->ayarlar["giris_aktif"] = true;
    n->is_->ayarlar["mikro_aktif"] = true;
    n->is_->ayarlar["kerf_aktif"] = true;
    n->is_->ayarlar["kerf_dis"] = 1.5;
    n->is_->ayarlar["kerf_ic"] = 1.5;
    n->_cam_degiskenleri_esitle();
    n->yol_goster_var.ata(true);
    n->_yol_goster_degisti();
    n->_sim_git(0.5);
    return n->pen();
});

pencere_resmi::Kayit yol_uyari_kaydi("nest_yol_uyari", [](Ortam& o) {
    auto n = ac(o);
    n->is_->ayarlar["kerf_aktif"] = true;
    n->is_->ayarlar["kerf_dis"] = 0.15;
    n->is_->ayarlar["kerf_ic"] = 14.0;  // the flanges' small holes go
    n->_cam_degiskenleri_esitle();
    Levha* l = n->levha_yaz();
    if (!l || l->parcalar.empty()) return n->pen();
    // A cover (a frame around its window): the pointer rests on its rim.
    std::size_t i = 0;
    while (i + 1 < l->parcalar.size() && n->is_->parcalar[static_cast<std::size_t>(l->parcalar[i].tur)]->ad != "Kapak") ++i;
    l->telafi[static_cast<int>(i)] =
        Json{{"aktif", true}, {"kerf_dis", 0.15}, {"kerf_ic", 0.6}, {"kerf_mod", "İç daralt / dış genişlet"}};
    n->yol_goster_var.ata(true);
    n->_yol_goster_degisti();
    n->_degisiklik();
    o.y.bekle([] { return false; }, std::chrono::milliseconds(300));
    const auto k = n->motor->_gercek_kutu(l->parcalar[i]);
    const Nokta p = n->tv.g.ekran(k[0] + 15.0, (k[1] + k[3]) / 2);
    o.y.cagir("event", "generate", n->tuval, "<Motion>", "-x", static_cast<int>(p.x), "-y", static_cast<int>(p.y));
    return n->pen();
});

}  // namespace
