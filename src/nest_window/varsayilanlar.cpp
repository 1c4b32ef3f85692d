/*
 * Carries job defaults between the "nest" section of the shared settings and a job, and derives a
 * job's cutting speeds and shown layers. Functions that need that section get it through one
 * accessor, which repairs a malformed section in place, so even a lookup may change the caller's
 * settings. Loading merges settings and material key by key over what the job already holds, while
 * storing replaces the stored entries whole. No file is written here.
 */
#include "nest_window/varsayilanlar.h"

#include <cmath>

#include "cam/parametre.h"
#include "core/errors.h"
#include "model/varsayilan_ayarlar.h"
#include "nest_window/gorunum.h"

namespace velmorak::nest {

// The result refers into `*ayarlar` or into `bos`, so both must outlive its use. Settings or a
// section that are no JSON object are overwritten with an empty one; `[]` first inserts a null for
// a missing "nest", which the same check then replaces.
Json& ortak_ayar(Json* ayarlar, Json& bos) {
    if (!ayarlar) {
        bos = Json::object();
        return bos;
    }
    if (!ayarlar->is_object()) *ayarlar = Json::object();
    Json& n = (*ayarlar)["nest"];
    if (!n.is_object()) n = Json::object();
    return n;
}

void varsayilanlari_uygula(Is& is_, Json* ayarlar, bool telafi_gecisi) {
    Json bos;
    Json& n = ortak_ayar(ayarlar, bos);
    // Testing `contains` before `[]` keeps the lookup from inserting a null entry. An empty object
    // counts as nothing stored.
    const Json* a = n.contains("ayarlar") && n["ayarlar"].is_object() && !n["ayarlar"].empty() ? &n["ayarlar"] : nullptr;
    if (a) {
        for (auto it = a->begin(); it != a->end(); ++it) is_.ayarlar[it.key()] = it.value();
        if (telafi_gecisi) {
            try {
                // A failure here is swallowed: the settings merged above stay as they are.
                telafi_gecis(is_.ayarlar, *a);
            } catch (const Hata&) {
            }
        }
    }
    // Set after the merge so that it overrides a merged "kerf_aktif": stored "kerf_ana" false with
    // "kerf_aktif" true gives false for both. With nothing stored, both become false as well.
    const bool ana = a && a->contains("kerf_ana") && truthy((*a)["kerf_ana"]);
    is_.ayarlar["kerf_ana"] = ana;
    is_.ayarlar["kerf_aktif"] = ana;
    if (n.contains("malzeme") && n["malzeme"].is_object() && !n["malzeme"].empty())
        for (auto it = n["malzeme"].begin(); it != n["malzeme"].end(); ++it) is_.malzeme[it.key()] = it.value();
    if (n.contains("stoklar") && n["stoklar"].is_array() && !n["stoklar"].empty()) {
        // A damaged entry leaves the job's own stock list as it is.
        try {
            // Built aside and moved in only after the last entry has been read, so a throw at
            // entry 3 of 3 discards the first two too.
            std::vector<Stok> s;
            for (const Json& d : n["stoklar"]) s.push_back(Stok::sozlukten(d));
            is_.stoklar = std::move(s);
        } catch (const Hata&) {
        }
    }
    // Must come last; it also clears the mark of an existing job that was changed earlier.
    is_.degisti = false;
}

Is varsayilan_is(Json* ayarlar) {
    Is is_;
    varsayilanlari_uygula(is_, ayarlar, false);
    return is_;
}

void varsayilanlari_sakla(Json* ayarlar, const Is& is_) {
    if (!ayarlar) return;
    Json bos;
    Json& n = ortak_ayar(ayarlar, bos);
    // A copy, since "kerf_aktif" is rewritten for the store while the job keeps its own value.
    Json a = is_.ayarlar;
    a["kerf_aktif"] = a.contains("kerf_ana") && truthy(a["kerf_ana"]);
    n["ayarlar"] = std::move(a);
    n["malzeme"] = is_.malzeme;
    Json s = Json::array();
    for (const Stok& st : is_.stoklar) s.push_back(st.sozluk());
    n["stoklar"] = std::move(s);
}

Json teknoloji(const Is& is_, Json* ayarlar, const Json& makine) {
    Json bos;
    Json& n = ortak_ayar(ayarlar, bos);
    Json kayit = Json::object();
    // Stays empty when the material yields no key; both profile lookups are then skipped and the
    // built-in values apply.
    std::string anahtar;
    try {
        anahtar = profil_anahtari(is_.malzeme);
    } catch (const Hata&) {
    }
    if (!anahtar.empty()) {
        if (n.contains("teknoloji") && n["teknoloji"].is_object() && n["teknoloji"].contains(anahtar))
            kayit = n["teknoloji"][anahtar];
        // The second source is asked only when the first gave no usable record; an empty object
        // counts as none.
        if ((!kayit.is_object() || kayit.empty()) && ayarlar && ayarlar->contains("kendi_yerlesim")) {
            const Json& k = (*ayarlar)["kendi_yerlesim"];
            if (k.is_object() && k.contains("kesim_profilleri") && k["kesim_profilleri"].is_object() &&
                k["kesim_profilleri"].contains(anahtar))
                kayit = k["kesim_profilleri"][anahtar];
        }
    }
    if (!kayit.is_object()) kayit = Json::object();
    double hiz = 3.0, delme = 1.0, bos_hiz = 50.0;
    bool iyi = true;
    // A missing key keeps the preset value. A present but unusable one clears `iyi`, which resets
    // all three values below, so a half-read record is never mixed with presets: "hiz" 4.2 with an
    // unreadable "delme" ends as 3.0, 1.0 and 50.0.
    auto oku = [&](const char* ad, double& hedef) {
        if (!kayit.contains(ad)) return;
        const auto v = as_number(kayit[ad]);
        if (!v || !std::isfinite(*v))
            iyi = false;
        else
            hedef = *v;
    };
    oku("hiz", hiz);
    oku("delme", delme);
    // Without a value in the record the job's own setting counts, and 50.0 if that is missing or
    // not a number.
    if (kayit.contains("bos_hareket_hizi"))
        oku("bos_hareket_hizi", bos_hiz);
    else
        bos_hiz = as_number(is_.ayarlar.value("bos_hareket_hizi", Json(50.0))).value_or(50.0);
    if (!iyi) {
        hiz = 3.0;
        delme = 1.0;
        bos_hiz = 50.0;
    }
    Json s = Json::object();
    s["hiz"] = hiz;
    s["delme"] = delme;
    s["bos_hareket_hizi"] = bos_hiz;
    s["katmanlar"] = is_.katman_parametreleri.is_object() ? is_.katman_parametreleri : Json::object();
    s["makine"] = makine;
    // A reference into `s`: the keys written below already exist, so those writes add no entry
    // while it is in use.
    const Json& kat = s["katmanlar"];
    // Parameters of the cutting layer outrank the profile unless they are marked "yalniz_fsm". A
    // layer without "hiz" gives 0.0 and not the preset 3.0; the piercing time is turned from ms
    // into s, so 500 becomes 0.5.
    if (kat.contains("kesim") && kat["kesim"].is_object() && !kat["kesim"].empty() &&
        !truthy(kat["kesim"].value("yalniz_fsm", Json(false)))) {
        const Json& r = kat["kesim"];
        const Json ks = r.value("kesim", Json::object());
        s["hiz"] = ks.contains("hiz") && !ks["hiz"].is_null() ? mm_s_m_dk(ks["hiz"]) : 0.0;
        s["delme"] = delme_suresi_ms(r, makine) / 1000.0;
        s["bos_hareket_hizi"] = mm_s_m_dk(makine.value("hareket_hizi", Json(0.0)));
    }
    return s;
}

// The order is fixed whatever the parts hold: "kesim" is present even for an empty job, then
// "isaretleme", then "tabaka". Labels on a sheet are enough to show "isaretleme" when no part has
// markings.
std::vector<std::string> gosterilen_katmanlar(const Is& is_) {
    std::vector<std::string> s{"kesim"};
    bool isaret = false, tabaka = false;
    for (const auto& p : is_.parcalar) {
        if (p->isaretleme && !p->isaretleme->empty()) isaret = true;
        if (p->tabaka && !p->tabaka->empty()) tabaka = true;
    }
    for (const Levha& l : is_.levhalar)
        if (!l.etiketler.empty()) isaret = true;
    if (isaret) s.push_back("isaretleme");
    if (tabaka) s.push_back("tabaka");
    return s;
}

}  // namespace velmorak::nest
