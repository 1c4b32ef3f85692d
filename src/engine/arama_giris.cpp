// The search entry: islands in worker processes when the parallel search
// may take the run, else (or when it refuses) one island in this process.
#include <string>

#include "engine/arama.h"
#include "engine/nest_motor_ortak.h"
#include "engine/paralel.h"
#include "engine/motor_gunluk.h"

namespace velmorak {

using namespace motor_detay;

bool Motor::_paralel_uygun(const Kalanlar& kalanlar, double sure_sn) const {
    if (_isci_ici) return false;
    if (!turler->bloklar.empty()) return false;
    if (!acik(is_.ayarlar, "paralel_arama", true)) return false;
    if (kalanlar.toplam() < 2) return false;
    if (sure_sn < 1.5) return false;
    try {
        return paralel::kullanilabilir();
    } catch (...) {
        return false;
    }
}

DizSonucu Motor::_ara_evrimsel(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                               const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    if (_paralel_uygun(kalanlar, sure_sn)) {
        try {
            return paralel::ara(*this, kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);
        } catch (const ParalelHata& e) {
            motor_gunlugu("nest", GunlukSeviye::uyari, std::string("Paralel arama kullanılamadı: ") + e.what());
        }
    }
    AdaSonucu r = _ara_ada(kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);
    DizSonucu s{std::move(r.levhalar), std::move(r.yerlesmeyen)};
    eksikleri_tamamla(kalanlar, sabit_levhalar, s);
    return s;
}

DizSonucu evrimsel_arama(Motor& m, const Kalanlar& kalanlar, const std::vector<Levha>& sabit, double sure_sn,
                         const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    return m._ara_evrimsel(kalanlar, sabit, sure_sn, ilerleme, sayim);
}

}  // namespace velmorak
