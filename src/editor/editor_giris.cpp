// Entry points of the drawing editor; the window itself comes through the
// registered opener.
#include "editor/editor_giris.h"

#include <mutex>

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"

namespace velmorak {

namespace {

std::mutex acici_kilidi;
// The registered opener lives in a function static, built on first use, so registering does not
// depend on the order in which files are initialised. Reach it only with acici_kilidi held.
Editor_acici& acici() {
    static Editor_acici a;
    return a;
}

// Copies the opener under the lock and calls it after the lock is released. The call lasts as long
// as the window is open; holding the mutex meanwhile would block every registration and deadlock
// an opener that opens another editor.
Editor_sonucu ac(Editor_acilisi a) {
    Editor_acici f;
    {
        std::lock_guard kilit(acici_kilidi);
        f = acici();
    }
    if (!f) throw Hata("Çizim editörü penceresi yok.");
    return f(std::move(a));
}

Json kopya_nesne(const Json& j) { return j.is_object() ? j : Json::object(); }

}  // namespace

// Replaces the previous opener. An empty function brings back the state in which every entry point
// throws.
void editor_acici_ata(Editor_acici a) {
    std::lock_guard kilit(acici_kilidi);
    acici() = std::move(a);
}

EOge_listesi analiz_ogeleri(const Analiz& an) {
    EOge_listesi r;
    if (!an.cizim) return r;
    // The key is tested before reading, since a const object cannot create a missing entry.
    const Json esleme = an.ayarlar.is_object() && an.ayarlar.contains("katman_esleme") ? an.ayarlar["katman_esleme"]
                                                                                       : Json::object();
    for (const OgeRef& o : an.cizim->ogeler)
        if (o)
            if (auto tur = katman_turu(esleme, o->katman)) r.emplace_back(o->pts, o->kapali, std::move(*tur));
    return r;
}

std::optional<std::vector<ParcaRef>> analizden_duzenle(const std::string& ust, const Analiz& an) {
    if (!an.cizim) throw DegerHatasi("Analizin çizimi yok.");
    Editor_acilisi a;
    a.ust = ust;
    a.model.ogeler = analiz_ogeleri(an);
    a.model.ad = taban_ad(an.cizim->yol);
    a.model.ayar = kopya_nesne(an.ayarlar);
    a.model.dosya = an.cizim->yol;
    return ac(std::move(a)).parcalar;
}

std::optional<std::vector<ParcaRef>> yeni_cizim(const std::string& ust, const Json& ayarlar) {
    Json ayar = Json::object();
    if (ayarlar.is_object()) {
        const Json nest = ayarlar.contains("nest") ? ayarlar["nest"] : Json::object();
        // Defaults are taken only when both nest and on_tanim are objects; anything else leaves
        // the settings empty instead of failing.
        if (nest.is_object() && nest.contains("on_tanim") && nest["on_tanim"].is_object())
            ayar = nest["on_tanim"];
    }
    Editor_acilisi a;
    a.ust = ust;
    // A name the program gives is made in the language shown: it reaches
    // the job, the PDF and the reports as it is.
    a.model.ad = t("yeni çizim");
    a.model.ayar = std::move(ayar);
    a.arac = "sec";
    return ac(std::move(a)).parcalar;
}

std::optional<Nokta> parca_duzenle(const std::string& ust, const ParcaRef& parca, const Json& is_ayarlari,
                                   const Json& teknoloji, const std::string& malzeme_etiketi) {
    if (!parca) throw DegerHatasi("Düzenlenecek parça yok.");
    if (!is_ayarlari.is_object()) throw DegerHatasi("İş ayarları bir sözlük olmalı.");
    Editor_acilisi a;
    a.ust = ust;
    a.is_ayarlari = is_ayarlari;
    // The label is added to the editor's own copy, so the caller's settings stay as they were. The
    // object check above matters here, as a key cannot be set on a list or a number.
    a.is_ayarlari["_malzeme_etiketi"] = malzeme_etiketi;
    a.teknoloji = teknoloji;
    a.model.ogeler = parca_ogeleri(*parca);
    a.model.ad = parca->ad;
    a.model.mod = "parca";
    a.model.parca = parca;
    // Part mode returns the origin shift, not parts.
    return ac(std::move(a)).kaydir;
}

// Takes the preparation by value and moves its members out, so h must not be read after this.
std::optional<std::vector<ParcaRef>> hazirliktan_duzenle(const std::string& ust, Hazirlik h) {
    Editor_acilisi a;
    a.ust = ust;
    a.model.ogeler = std::move(h.ogeler);
    a.model.ad = std::move(h.ad);
    a.model.ayar = kopya_nesne(h.ayar);
    a.model.dosya = std::move(h.dosya);
    a.model.gruplar = std::move(h.gruplar);
    a.model.hazir = Hazir_veri{std::move(h.tanimlar), std::move(h.an)};
    return ac(std::move(a)).parcalar;
}

std::optional<std::vector<ParcaRef>> analizlerden_duzenle(const std::string& ust,
                                                          const std::vector<std::shared_ptr<const Analiz>>& analizler,
                                                          const Json& ayar) {
    auto h = analizlerden_hazirla(analizler, ayar);
    // The caller gets the same empty result here as from a cancelled window.
    if (!h) return std::nullopt;
    return hazirliktan_duzenle(ust, std::move(*h));
}

}  // namespace velmorak
