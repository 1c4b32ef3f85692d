// Technique settings layers of a placed copy and the one decision whether a
// copy is cut with kerf compensation; plus the settings readers of the step.
#include <array>
#include <cstdint>
#include <string_view>

#include "cam/cam.h"
#include "cam/cam_ic.h"
#include "core/errors.h"

namespace velmorak {

namespace cam_ic {

const Json* bul(const Json& a, const char* k) {
    if (!a.is_object()) return nullptr;
    // Settings objects are copies of one set of defaults, so a key mostly
    // sits where it sat last time: that place is tried first (keys are
    // unique, so a match there is the one find would give), and only a miss
    // walks the whole object. One small table per thread, by the key's address.
    struct Yer {
        const char* anahtar = nullptr;
        std::size_t sira = 0;
    };
    thread_local std::array<Yer, 256> yerler{};
    const auto& nesne = a.get_ref<const Json::object_t&>();
    const auto* ogeler = nesne.data();  // the object is a vector of its items
    const std::size_t n = nesne.size();
    const std::string_view aranan(k);
    Yer& yer = yerler[(reinterpret_cast<std::uintptr_t>(k) >> 3) % yerler.size()];
    if (yer.anahtar == k && yer.sira < n && ogeler[yer.sira].first == aranan) return &ogeler[yer.sira].second;
    for (std::size_t i = 0; i < n; ++i)
        if (ogeler[i].first == aranan) {
            yer = {k, i};
            return &ogeler[i].second;
        }
    return nullptr;
}

const Json& ad_ile(const Json& a, const char* k) {
    const Json* v = bul(a, k);
    if (!v) throw AnahtarHatasi(std::string("Teknik ayar eksik: ") + k);
    return *v;
}

double sayi(const Json& v, const char* ne) {
    if (auto x = as_number(v)) return *x;
    throw DegerHatasi(std::string("Teknik ayar sayı değil: ") + ne + " = " +
                      json_yaz(v, {.ascii = false}));
}

double sayi_ad(const Json& a, const char* k) { return sayi(ad_ile(a, k), k); }

double sayi_vars(const Json& a, const char* k, double vars) {
    const Json* v = bul(a, k);
    if (!v || v->is_null()) return vars;
    return sayi(*v, k);
}

bool dogru(const Json& a, const char* k, bool vars) {
    const Json* v = bul(a, k);
    return v ? truthy(*v) : vars;
}

std::string metin(const Json& a, const char* k, const std::string& vars) {
    const Json* v = bul(a, k);
    if (!v || v->is_null()) return vars;
    return v->is_string() ? v->get<std::string>() : std::string();
}

}  // namespace cam_ic

using cam_ic::bul;

Json etkin_ayarlar(const Is& is_, const Json* ayarlar) {
    const Json& a = ayarlar ? *ayarlar : is_.ayarlar;
    if (!cam_ic::dogru(a, "kerf_parametreden")) return a;
    const Json* kayit = bul(is_.katman_parametreleri, "kesim");
    const Json* bolum = kayit ? bul(*kayit, "kesim") : nullptr;
    const Json* kerf = bolum ? bul(*bolum, "kerf") : nullptr;
    if (!kerf || !truthy(*kerf)) return a;
    const double k = cam_ic::sayi(*kerf, "kerf");
    Json b = a;
    b["kerf"] = k;
    b["kerf_dis"] = k / 2;
    b["kerf_ic"] = k / 2;
    return b;
}

Json levha_ayarlari(const Is& is_, const Levha* levha, const Json* ayarlar) {
    Json a = etkin_ayarlar(is_, ayarlar);
    if (levha && levha->teknik.is_object() && !levha->teknik.empty()) a.update(levha->teknik);
    // The output flag comes after the sheet overrides: it wins over a sheet
    // that switched compensation on.
    if (cam_ic::dogru(a, "_telafisiz")) a["kerf_aktif"] = false;
    return a;
}

Json parca_ayarlari(const Json& a, const Parca& p) {
    if (!p.teknik || !truthy(*p.teknik)) return a;
    const Json& t = *p.teknik;
    if (!t.is_object()) throw DegerHatasi("Parçanın teknik ayarları bir sözlük değil: " + p.ad);
    Json b = a;
    b.update(t);
    // Older part techniques carry only a cut width.
    if (t.contains("kerf") && !t.contains("kerf_dis")) {
        const double k = truthy(t["kerf"]) ? cam_ic::sayi(t["kerf"], "kerf") : 0.0;
        b["kerf_dis"] = k / 2;
        b["kerf_ic"] = k / 2;
    }
    return b;
}

const Json* ozel_telafi(const Levha& levha, int idx) {
    auto it = levha.telafi.find(idx);
    if (it == levha.telafi.end() || !it->second.is_object()) return nullptr;
    return &it->second;
}

Json yerlesim_ayarlari(const Json& a_levha, const Parca& parca, const Levha* levha,
                       std::optional<int> idx) {
    Json ap = parca_ayarlari(a_levha, parca);
    // The part's own switch, set on its technique page, wherever the part is
    // cut; without one the sheet's.
    bool aktif = cam_ic::dogru(a_levha, "kerf_aktif");
    if (parca.teknik && parca.teknik->is_object()) {
        const Json* kendi = bul(*parca.teknik, "kerf_aktif");
        if (kendi && !kendi->is_null()) aktif = truthy(*kendi);
    }
    const Json* ozel = nullptr;
    if (levha && idx) {
        auto it = levha->telafi.find(*idx);
        if (it != levha->telafi.end() && !it->second.is_null()) {
            const Json& elle = it->second;
            if (elle.is_object()) {
                ozel = &elle;
                aktif = cam_ic::dogru(elle, "aktif", true);
                for (std::string_view k : OZEL_TELAFI_ANAHTARLARI) {
                    const Json* v = bul(elle, std::string(k).c_str());
                    if (v && !v->is_null()) ap[std::string(k)] = *v;
                }
            } else {
                aktif = truthy(elle);
            }
        }
    }
    const Json* telafisiz = bul(a_levha, "_telafisiz");
    if (telafisiz && truthy(*telafisiz))
        aktif = aktif && *telafisiz == "makine" && ozel && !ozel->empty();
    if (cam_ic::dogru(ap, "kerf_aktif") != aktif) ap["kerf_aktif"] = aktif;
    return ap;
}

}  // namespace velmorak
