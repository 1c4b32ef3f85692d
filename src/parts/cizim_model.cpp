#include "parts/cizim_model.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "core/text.h"

namespace velmorak {

Oge::Oge(Nokta_listesi pts_, bool kapali_, VarlikRef varlik_, std::string katman_, bool sentetik_)
    : pts(std::move(pts_)),
      kapali(kapali_),
      varlik(std::move(varlik_)),
      katman(std::move(katman_)),
      uzunluk(cevre(pts, kapali)),
      sentetik(sentetik_) {}

OgeRef oge_yap(Nokta_listesi pts, bool kapali, VarlikRef varlik, std::string katman, bool sentetik) {
    return std::make_shared<const Oge>(std::move(pts), kapali, std::move(varlik), std::move(katman),
                                       sentetik);
}

void say(Tur_sayimi& sayim, const std::string& tur, long kac) {
    for (auto& [ad, n] : sayim) {
        if (ad == tur) {
            n += kac;
            return;
        }
    }
    sayim.emplace_back(tur, kac);
}

Cizim::Cizim(std::string yol_, BelgeRef doc_, Oge_listesi ogeler_, Tur_sayimi yok_sayilan_,
             double birim_, std::vector<VarlikRef> metinler_)
    : yol(std::move(yol_)),
      doc(std::move(doc_)),
      ogeler(std::move(ogeler_)),
      yok_sayilan(std::move(yok_sayilan_)),
      birim(birim_),
      metinler(std::move(metinler_)) {
    // Each name once before sorting: a drawing of a million items on a few
    // layers sorted a million strings.
    std::unordered_set<std::string_view> gorulen;
    for (const auto& o : ogeler)
        if (gorulen.insert(o->katman).second) katmanlar.push_back(o->katman);
    // std::string compares bytes, which for UTF-8 is code-point order.
    std::sort(katmanlar.begin(), katmanlar.end());
}

namespace {
template <std::size_t N>
bool icerir(const std::string& ad, const std::array<std::string_view, N>& kelimeler) {
    return std::any_of(kelimeler.begin(), kelimeler.end(),
                       [&](std::string_view k) { return ad.find(k) != std::string::npos; });
}
}  // namespace

std::string varsayilan_esleme(std::string_view katman) {
    const std::string ad = buyuk_harf(katman);
    if (icerir(ad, _TABAKA_KATMAN)) return "Tabaka";
    // A lower-case "işaret" upper-cases to "IŞARET" (dotless I, no Turkish
    // rules), which neither "ISARET" nor "İŞARET" matches; accept it too, or
    // a marking layer typed in lower case would be cut through.
    if (icerir(ad, _ISARET_KATMAN) || ad.find("IŞARET") != std::string::npos) return "İşaretle";
    if (icerir(ad, _KESME_KATMAN)) return "Kesme";
    return "Kes";
}

}  // namespace velmorak
