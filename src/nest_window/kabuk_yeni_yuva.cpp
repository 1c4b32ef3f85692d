// The home screen's new nesting job: a job from the stored defaults of new
// jobs with the shell's suggested name, set up in the nest task window over
// the root window, then shown in a new nesting window.
#include "core/errors.h"
#include "dialogs/yuva_gorevi.h"
#include "editor/editor_giris.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/varsayilanlar.h"
#include "system/gunluk.h"

namespace velmorak::nest {

void kabuk_yeni_yuva(app::Uygulama& u, bool hizli, const std::vector<std::string>& dxfler,
                     const std::vector<std::shared_ptr<Parca>>& parcalar, const yukleme::Analiz_haritasi& onbellek) {
    // The task window's hooks (the sketch of a shaped remnant) come with
    // the command groups, which no nesting window may have set up yet.
    komutlari_kaydet();
    Json* ayarlar = &u.ayarlar();
    Is is_ = varsayilan_is(ayarlar);
    const app::Uygulama::OnerilenAd oneri = u._onerilen_ad();
    if (hizli) {
        // The quick start takes the suggestion and the last settings as they are.
        is_.ad = oneri.ad;
    } else if (!dialogs::yuva_gorevi(u.y(), u.kok(), is_, oneri.ad, true, nullptr,
                                     [](const std::string& m) { velmorak::log().error("{}", m); })) {
        return;  // cancelled: no window, no defaults, no counter step
    }
    u.gorev_sayaci_ilerlet(is_.ad, oneri);
    // The job's choices become the defaults of the next new job; a settings
    // file that cannot be written keeps them in memory for the next write.
    varsayilanlari_sakla(ayarlar, is_);
    try {
        u.tum_ayarlari_yaz();
    } catch (const std::exception&) {
    }
    if (!parcalar.empty()) is_.parca_ekle(parcalar);
    u._yerlesim_ac(std::move(is_), dxfler, false, onbellek);
}

void kabuk_yeni_cizim(app::Uygulama& u) {
    std::optional<std::vector<ParcaRef>> parcalar;
    try {
        parcalar = yeni_cizim(u.kok(), u.ayarlar());
    } catch (const Hata& e) {
        u.kutular().mesaj(u.kok(), "hata", "Hata", e.what());
        return;
    }
    if (parcalar && !parcalar->empty()) kabuk_yeni_yuva(u, false, {}, *parcalar);
}

}  // namespace velmorak::nest
