// The cut path and its simulation: the show switch, the plan of the active
// sheet, the record, and the player (play / stop, frames, slider, go to a
// position, step to a piece end). One frame timer at most: it is kept and
// cancelled, so a new start never runs beside a pending frame.
#include "core/errors.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

void NestPenceresi::_sim_dugme_yazisi(const std::string& metin) {
    if (sim_dugmesi_yazi) return sim_dugmesi_yazi(metin);
    if (!sim_dugmesi.empty() && y.var_mi(sim_dugmesi)) y.cagir(sim_dugmesi, "configure", "-text", metin);
}

void NestPenceresi::_yol_goster_degisti() {
    yol_goster = yol_goster_var.al();
    tv.yol_goster = yol_goster;
    tv.sim.reset();
    _sim_zamanlayici.iptal();
    _sim_dugme_yazisi("Simülasyon");
    _ciz();
}

std::optional<KesimPlani> NestPenceresi::_plan() {
    const Levha* l = levha();
    if (!l) return std::nullopt;
    return kesim_plani(*is_, *l);
}

SimulasyonKaydi* NestPenceresi::_sim_hazirla() {
    std::optional<KesimPlani> p;
    try {
        p = _plan();
    } catch (const std::exception& e) {
        log("Kesim planı kurulamadı: " + std::string(e.what()), true);
        return nullptr;
    }
    if (!p) return nullptr;
    tv.sim = sim_hazirla(std::make_shared<const KesimPlani>(std::move(*p)));
    return &*tv.sim;
}

void NestPenceresi::_sim_oynat() {
    if (!levha()) return;
    if (tv.sim && tv.sim->oynuyor) {
        tv.sim->oynuyor = false;
        _sim_zamanlayici.iptal();
        _sim_dugme_yazisi("Simülasyon");
        return;
    }
    if (!tv.sim && !_sim_hazirla()) return;
    if (sim_var.al() >= 0.999) sim_var.ata(0.0);
    tv.sim->oynuyor = true;
    _sim_dugme_yazisi("Durdur");
    _sim_zamanlayici.iptal();
    _sim_kare();
}

void NestPenceresi::_sim_duraklat() {
    if (tv.sim && tv.sim->oynuyor) {
        tv.sim->oynuyor = false;
        _sim_zamanlayici.iptal();
        _sim_dugme_yazisi("Simülasyon");
    }
}

void NestPenceresi::_sim_kare() {
    if (!tv.sim || !tv.sim->oynuyor) {
        _sim_dugme_yazisi("Simülasyon");
        return;
    }
    double hiz = 1.0;
    try {
        hiz = sim_hiz_var.al();
    } catch (const Hata&) {
    }
    const SimKare k = sim_kare(sim_var.al(), hiz, tv.sim->duraklar);
    if (k.durdu) {
        tv.sim->oynuyor = false;
        _sim_dugme_yazisi("Simülasyon");
        if (k.duraklamada) log("Simülasyon DURAKLAMA noktasında durdu — devam için simülasyon düğmesine basın.");
    }
    sim_var.ata(k.konum);
    _ciz();
    if (tv.sim && tv.sim->oynuyor) {
        _sim_zamanlayici.iptal();
        _sim_zamanlayici = y.sonra(30, [this] { _sim_kare(); });
    }
}

void NestPenceresi::_sim_ciz() {
    if (!tv.sim) _sim_hazirla();
    _ciz();
}

void NestPenceresi::_sim_git(double v) {
    if (!tv.sim) _sim_hazirla();
    sim_var.ata(v);
    _ciz();
}

void NestPenceresi::_sim_adim(int yon) {
    if (!tv.sim && !_sim_hazirla()) return;
    sim_var.ata(sim_adim_hedefi(*tv.sim, sim_var.al(), yon));
    _ciz();
}

}  // namespace velmorak::nest
