// Registration of the pattern and improvement passes as the engine's hooks.
#include "engine/iyilestirme.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/ayir_sikistir.h"

namespace velmorak {

namespace {

double simdi() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A pass's budget cut to what is left of the run's time.
double pay(const Motor& m, double sure_sn) {
    // A budget that is not finite counts as no time at all, not as unlimited time. Otherwise 10 s
    // asked with 4 s left gives 4, and a deadline already past gives 0.
    if (!std::isfinite(sure_sn)) return 0.0;
    if (!m._son_an) return sure_sn;
    return std::max(0.0, std::min(sure_sn, *m._son_an - simdi()));
}

}  // namespace

bool Motor::_pas_suresi_doldu() const { return _son_an && simdi() > *_son_an; }

namespace {
std::function<double()>& pas_saati_yerine() {
    static std::function<double()> saat;
    return saat;
}
}  // namespace

// A replacement set by pas_saati_kur is seen only through this function; pay, SureKapsami and
// _pas_suresi_doldu read the steady clock directly.
double pas_saati() { return pas_saati_yerine() ? pas_saati_yerine()() : simdi(); }

void pas_saati_kur(std::function<double()> saat) { pas_saati_yerine() = std::move(saat); }

// The previous test is saved in the initialiser, before the body overwrites it. Nested scopes must
// therefore end in reverse order, and the motor must outlive the scope, as the test keeps a
// pointer to it.
SureKapsami::SureKapsami(Motor& m, double son) : o_(*m.onbellek), eski_(o_.iptal) {
    const Motor* mp = &m;
    o_.iptal = [mp, son]() { return mp->durdur || simdi() > son || mp->_pas_suresi_doldu(); };
}

SureKapsami::~SureKapsami() { o_.iptal = std::move(eski_); }

void iyilestirme_kancalari(MotorKancalari& k) {
    // This hook hands its time on as given; the ones below cut it to the run's remaining time
    // first.
    k.desenli_diz = [](Motor& m, const Kalanlar& kalanlar, const std::vector<Levha>& sabit, double sure_sn,
                       const AramaIlerleme& ilerleme, bool her_zaman) {
        return m._desenli_diz(kalanlar, sabit, sure_sn, ilerleme, her_zaman);
    };
    k.bosluk_doldur = [](Motor& m, std::vector<Levha>& levhalar, double sure_sn) -> std::optional<std::string> {
        return m.bosluk_doldur(levhalar, pay(m, sure_sn));
    };
    k.sikistir = [](Motor& m, const Levha& levha, double sure_sn, const std::set<int>& sabit) {
        return m._sikistir(levha, pay(m, sure_sn), 11, sabit);
    };
    k.duz_zemin = [](Motor& m, const Levha& levha, double sure_sn) { return m._duz_zemin(levha, pay(m, sure_sn)); };
    k.ayir_sikistir = [](Motor& m, const Levha& levha, const std::set<int>& sabit, double sure_sn) {
        // Built before pay is evaluated, so under a run deadline the set-up time is already taken
        // off the budget.
        AyirSikistir a(m, levha, 5, sabit);
        return a.sikistir(pay(m, sure_sn));
    };
    k.son_levhayi_bosalt = [](Motor& m, const std::vector<Levha>& levhalar, std::size_t n_sabit, double sure_sn) {
        return m._son_levhayi_bosalt(levhalar, n_sabit, pay(m, sure_sn));
    };
}

}  // namespace velmorak
