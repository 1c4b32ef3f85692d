/*
 * Turns a list of drawing files into a new nesting task and hooks that flow into the application.
 * The files are read, the parts are taken over directly or through the review window, and the
 * resulting task is handed to the application to open. Each stage may end the flow early.
 * kabuga_bagla has to run before the hook can be used.
 */
#include "import/pencere/inceleme_kabuk.h"

#include "app/uygulama.h"
#include "import/pencere/inceleme_penceresi.h"
#include "import/pencere/okuma_penceresi.h"

namespace velmorak::inceleme {

namespace {

void cizimlerden_yuva(app::Uygulama& u, const std::vector<std::string>& dxfler,
                      const yukleme::Analiz_haritasi& onbellek) {
    if (dxfler.empty()) {
        u.kutular().mesaj(u.kok(), "bilgi", "Bilgi", "Yerleşim penceresi bu sürümde henüz yok.");
        return;
    }
    // The reading and the review wait in event loops of their own while
    // other code adds settings keys: the place is looked up at each use.
    const JsonYeri nest(&u.ayarlar(), {"nest"});
    // A missing or non-object setting is passed on as an empty Json.
    const Json on_tanim = nest->contains("on_tanim") && (*nest)["on_tanim"].is_object() ? (*nest)["on_tanim"] : Json();
    const auto okunan = yukleme::analiz_et(u.y(), u.kok(), dxfler, std::nullopt, on_tanim, onbellek);
    if (!okunan) return;
    // Failed files do not stop the others: their messages are joined, one to a line, and the flow
    // goes on with what was read.
    if (!okunan->hatalar.empty()) {
        std::string m;
        for (const std::string& h : okunan->hatalar) m += (m.empty() ? "" : "\n") + h;
        u.kutular().mesaj(u.kok(), "uyari", "Dosya", m);
    }
    if (okunan->analizler.empty()) return;
    std::vector<ParcaRef> parcalar;
    // With this setting on, every drawing read is taken over without the review.
    if (nest->contains("on_tanim_atla") && truthy((*nest)["on_tanim_atla"])) {
        std::vector<std::string> yollar;
        for (const auto& [yol, an] : okunan->analizler) yollar.push_back(yol);
        parcalar = alinan_parcalar(okunan->analizler, yollar).parcalar;
    } else {
        Secenekler s;
        s.kutular = u.kutular();
        const Inceleme_sonucu r = on_tanimla(u.y(), u.kok(), okunan->analizler, nest, std::move(s));
        // Saving comes before the result is examined, so it also happens when the review returns
        // no parts.
        u._kaydet();
        if (!r.parcalar) return;
        parcalar = *r.parcalar;
    }
    Is is_;
    const auto oneri = u._onerilen_ad();
    is_.ad = oneri.ad;
    is_.parca_ekle(parcalar);
    // The name is taken from oneri because is_ has been moved from. The counter is advanced only
    // when _yerlesim_ac returns true.
    if (u._yerlesim_ac(std::move(is_), {}, true)) u.gorev_sayaci_ilerlet(oneri.ad, oneri);
}

}  // namespace

void kabuga_bagla() {
    auto& k = app::kancalar();
    // The first hook stays: a repeated call, or a hook set elsewhere before, changes nothing.
    if (k.yeni_yuva) return;
    k.yeni_yuva = [](app::Uygulama& u, bool, const std::vector<std::string>& dxfler,
                     const yukleme::Analiz_haritasi& onbellek) { cizimlerden_yuva(u, dxfler, onbellek); };
}

}  // namespace velmorak::inceleme
