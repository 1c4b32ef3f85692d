// The chosen language, the stored choice and the one-time set-up.
#include "ui/dil.h"

#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "system/uygulama_yollari.h"
#include "ui/dil_ic.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace velmorak::dil {

namespace {

std::atomic<bool> g_cevir{false};   // the code is not "tr"
std::atomic<bool> g_ingilizce{false};
bool g_kuruldu = false;

// (every field's list: core/dil.h)
constexpr std::string_view LISTE_DEGERLERI[] = {
    // materials
    "DKP", "Paslanmaz", "Galvaniz", "Alüminyum", "Siyah Sac", "HRP", "Bakır", "Pirinç", "sgcc", "Galvaniz Sac",
    // gases, as stored and with the capital the outputs give them
    "oksijen", "azot", "hava", "bilinmiyor", "Oksijen", "Azot", "Hava", "Bilinmiyor",
};

std::string ceviri(std::string_view metin) {
    if (!g_cevir.load(std::memory_order_relaxed)) return std::string(metin);
    return detail::cevir_t(metin);
}

}  // namespace

std::string etkin() {
    return t_dili();
}

bool ingilizce() {
    return g_ingilizce.load(std::memory_order_relaxed);
}

std::string yaz(std::string_view tr, std::string_view en) {
    return std::string(ingilizce() ? en : tr);
}

YazFn yazici() {
    return [](std::string_view tr, std::string_view en) { return yaz(tr, en); };
}

std::span<const std::string_view> liste_degerleri() {
    return LISTE_DEGERLERI;
}

std::optional<std::filesystem::path> ayar_yolu() {
    try {
        return program_klasoru() / "ayarlar.json";
    } catch (...) {
        return std::nullopt;
    }
}

std::string kayitli_dil(const std::optional<std::filesystem::path>& ayarlar) {
    if (!ayarlar) return "tr";
    try {
        const std::string metin = dosya_oku(*ayarlar, 64u << 20);
        // A byte-order mark is not JSON; neither is text that is not UTF-8.
        if (metin.rfind("\xEF\xBB\xBF", 0) == 0 || !utf8_gecerli(metin)) return "tr";
        const Json j = json_oku(metin);
        if (!j.is_object()) return "tr";
        auto it = j.find("dil");
        if (it == j.end() || !it->is_string()) return "tr";
        const std::string kod = it->get<std::string>();
        for (const auto& [k, ad] : DILLER)
            if (kod == k) return kod;
    } catch (...) {
        // Whatever the file holds, the program starts in Turkish.
    }
    return "tr";
}

std::string kayitli_dil() {
    return kayitli_dil(ayar_yolu());
}

void kur(std::string_view dil) {
    const std::string kod = dil.empty() ? kayitli_dil() : std::string(dil);
    t_dili_kur(kod);
    g_ingilizce = kod == "en";
    g_cevir = kod != "tr";
    if (kod == "tr" || g_kuruldu) return;
    detail::dizin_yukle(detail::dizin_kur(detail::ingilizce_tablo()));
    t_kur(ceviri);
    secilen_kur([](std::string_view deger) -> std::optional<std::string> {
        if (!g_cevir.load(std::memory_order_relaxed)) return std::nullopt;
        // a typed value stays as typed, whatever the table holds
        if (std::find(std::begin(LISTE_DEGERLERI), std::end(LISTE_DEGERLERI), deger) == std::end(LISTE_DEGERLERI))
            return std::nullopt;
        return detail::tam(deger);
    });
    g_kuruldu = true;
}

std::string geri(std::string_view metin, const std::vector<std::string>& secenekler) {
    return velmorak::geri(metin, secenekler);
}

namespace detail {

void sifirla() {
    t_kur({});
    secilen_kur({});
    dizin_yukle(nullptr);
    t_dili_kur("tr");
    g_cevir = false;
    g_ingilizce = false;
    g_kuruldu = false;
}

}  // namespace detail

}  // namespace velmorak::dil
