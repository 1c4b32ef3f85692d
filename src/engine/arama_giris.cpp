// The search entry: islands in worker processes when the parallel search
// may take the run, else (or when it refuses) one island in this process.
#include <algorithm>
#include <string>

#include "engine/arama.h"
#include "engine/nest_motor_ortak.h"
#include "engine/paralel.h"
#include "engine/motor_gunluk.h"

namespace velmorak {

using namespace motor_detay;

// A false here makes _ara_evrimsel search in this process. An unset _ada_siniri sets no bound,
// while a bound of 0 or 1 rules the workers out.
bool Motor::_paralel_uygun(const Kalanlar& kalanlar, double sure_sn) const {
    if (_isci_ici) return false;
    if (_ada_siniri && *_ada_siniri < 2) return false;
    // Blocks and pairs of the run are not carried to the workers: a run
    // with them searches in its own process.
    if (!turler->bloklar.empty()) return false;
    if (!acik(is_.ayarlar, "paralel_arama", true)) return false;
    if (kalanlar.toplam() < 2) return false;
    if (sure_sn < 1.5) return false;
    try {
        return paralel::kullanilabilir();
    } catch (...) {
        // A probe that throws counts as not available, so a failed check costs the parallel run
        // and not the search itself.
        return false;
    }
}

// _gosterilen must be set; _onizle tests that before it calls. A copy counts once per repetition
// of its sheet (adet, at least 1) and a block copy once per member: a block of 3 on a sheet with
// adet 2 adds 6.
SonucPuani Motor::_kosu_puani(const std::vector<Levha>& levhalar) const {
    const GosterilenEnIyi& g = *_gosterilen;
    const int n = static_cast<int>(is_.parcalar.size());
    long long konan = 0;
    bool bos_var = false;
    for (std::size_t i = 0; i < levhalar.size(); ++i) {
        const Levha& l = levhalar[i];
        if (i >= g.sabit_levha && l.parcalar.empty()) bos_var = true;
        for (const Yerlesim& y : l.parcalar)
            konan += std::max(1, l.adet) *
                     (y.tur >= n ? static_cast<long long>(_tur(y.tur).blok->uyeler.size()) : 1LL);
    }
    // Missing copies go in as that many entries of -1. With kopya 10, sabit_kopya 4 and konan 9
    // the run placed 5, so 5 are missing. The floor at 0 keeps a negative count from becoming a
    // huge size.
    const std::vector<int> eksik(static_cast<std::size_t>(std::max(0LL, g.kopya - (konan - g.sabit_kopya))), -1);
    if (!bos_var) return _sonuc_puani(levhalar, eksik);
    // Empty sheets past the first sabit_levha are left out of the score; the fixed ones stay even
    // when empty, because they are kept by index.
    std::vector<Levha> dolu;
    for (std::size_t i = 0; i < levhalar.size(); ++i)
        if (i < g.sabit_levha || !levhalar[i].parcalar.empty()) dolu.push_back(levhalar[i]);
    return _sonuc_puani(dolu, eksik);
}

void Motor::_onizle(const std::vector<Levha>& levhalar) {
    if (!levha_onizleme) return;
    if (!_gosterilen) {
        levha_onizleme(levha_ozeti(levhalar));
        return;
    }
    // Copies of blocks are shown (and kept) as the copies they hold.
    const int n = static_cast<int>(is_.parcalar.size());
    const bool blok = std::any_of(levhalar.begin(), levhalar.end(), [n](const Levha& l) {
        return std::any_of(l.parcalar.begin(), l.parcalar.end(), [n](const Yerlesim& y) { return y.tur >= n; });
    });
    std::vector<Levha> acik;
    if (blok) acik = _bloklari_ac(levhalar, {}).levhalar;
    const std::vector<Levha>& l = blok ? acik : levhalar;
    const SonucPuani p = _kosu_puani(l);
    // An equal score returns too, so a preview goes out only for a strictly better layout.
    if (_gosterilen->puan && !(p < *_gosterilen->puan)) return;
    _gosterilen->puan = p;
    // After the move l may refer to an emptied vector, so the summary below reads the kept sheets.
    _gosterilen->levhalar = blok ? std::move(acik) : levhalar;
    levha_onizleme(levha_ozeti(_gosterilen->levhalar));
}

DizSonucu Motor::_ara_evrimsel(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                               const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    if (_paralel_uygun(kalanlar, sure_sn)) {
        try {
            return paralel::ara(*this, kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);
        } catch (const ParalelHata& e) {
            // Only ParalelHata leads on to the search below, which gets the full sure_sn; other
            // exceptions leave this method.
            motor_gunlugu("nest", GunlukSeviye::uyari, std::string("Paralel arama kullanılamadı: ") + e.what());
        }
    }
    AdaSonucu r = _ara_ada(kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);
    DizSonucu s{std::move(r.levhalar), std::move(r.yerlesmeyen)};
    _arama_ulasilmayan = std::move(r.ulasilmayan);
    eksikleri_tamamla(kalanlar, sabit_levhalar, s);
    return s;
}

DizSonucu evrimsel_arama(Motor& m, const Kalanlar& kalanlar, const std::vector<Levha>& sabit, double sure_sn,
                         const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    return m._ara_evrimsel(kalanlar, sabit, sure_sn, ilerleme, sayim);
}

}  // namespace velmorak
