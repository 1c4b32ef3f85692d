// The layer screens' computations (see katman_mantik.h).
#include "dialogs/katman_mantik.h"

#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/sayi_metni.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace velmorak::dialogs {

// Turns stored layer records into what the parameter screens show and reads typed text back,
// keeping no state between calls. Records arrive as Json that may be damaged, so small readers
// replace a missing or unreadable field with an empty text, zero or nothing, and the naming,
// lookup and choice-list functions build on them. Curves go from a Json list through finite points
// to the editor's text and back. Watts and percent are converted both ways against the laser power
// that lazer_gucu picks.
const KatmanTuru* katman_turu(std::string_view anahtar) {
    for (const KatmanTuru& k : KATMAN_TURLERI)
        if (anahtar == k.anahtar) return &k;
    return nullptr;
}

// --- curves ----------------------------------------------------------------

std::vector<EgriNoktasi> egri_noktalari(const Json& noktalar) {
    std::vector<EgriNoktasi> s;
    if (!noktalar.is_array()) return s;
    for (const Json& n : noktalar) {
        if (!n.is_array() || n.size() < 2 || !n[0].is_number() || !n[1].is_number()) continue;
        const double a = n[0].get<double>(), b = n[1].get<double>();
        if (std::isfinite(a) && std::isfinite(b)) s.emplace_back(a, b);
    }
    return s;
}

std::optional<double> egri_degeri(const std::vector<EgriNoktasi>& n, double x) {
    if (n.empty()) return std::nullopt;
    if (x <= n.front().first) return n.front().second;
    for (std::size_t i = 0; i + 1 < n.size(); ++i) {
        const auto [x0, y0] = n[i];
        const auto [x1, y1] = n[i + 1];
        if (x0 <= x && x <= x1) {
            // Two points at one speed would divide by zero here; t = 0 takes the first one's
            // value.
            double t = x1 == x0 ? 0.0 : (x - x0) / (x1 - x0);
            // The slope becomes zero at both points: from (0, 20) to (50, 80), x = 12.5 gives t =
            // 0.25, then 0.15625, so the value is 29.375.
            t = t * t * (3 - 2 * t);
            return y0 + (y1 - y0) * t;
        }
    }
    return n.back().second;
}

std::string egri_metni(const Json& noktalar) {
    std::string s;
    for (const auto& [hiz, deger] : egri_noktalari(noktalar)) {
        if (!s.empty()) s += "\n";
        s += ondalik(hiz) + " ; " + ondalik(yuvarla_ondalik(deger, 2));
    }
    return s;
}

Json egri_metninden(std::string_view metin) {
    std::vector<EgriNoktasi> n;
    std::size_t bas = 0;
    // bas may equal the size, for an empty text or the rest after a final line break; son + 1 then
    // lies past the size and ends the loop.
    while (bas <= metin.size()) {
        std::size_t son = metin.find('\n', bas);
        if (son == std::string_view::npos) son = metin.size();
        std::string_view satir = metin.substr(bas, son - bas);
        bas = son + 1;
        const std::size_t ayrac = satir.find(';');
        if (ayrac == std::string_view::npos) continue;
        const std::optional<double> hiz = parametre_oku(satir.substr(0, ayrac), std::nullopt);
        const std::optional<double> deger = parametre_oku(satir.substr(ayrac + 1), std::nullopt);
        if (!hiz || !deger) continue;
        n.emplace_back(std::max(std::min(*hiz, 100.0), 0.0), std::max(std::min(*deger, 100.0), 0.0));
    }
    std::sort(n.begin(), n.end());
    Json s = Json::array();
    for (const auto& [a, b] : n) s.push_back(Json::array({a, b}));
    return s;
}

// --- peak power ------------------------------------------------------------

namespace {

// Zero counts as not set, so that lazer_gucu moves on to its next source and no power of 0 reaches
// the watt conversions from a record.
std::optional<double> sifirdan_farkli(const Json& d, const char* anahtar) {
    if (!d.is_object()) return std::nullopt;
    auto it = d.find(anahtar);
    if (it == d.end()) return std::nullopt;
    std::optional<double> v = as_number(*it);
    if (!v || *v == 0.0 || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

double lazer_gucu(const Json& p, const Json& makine) {
    if (auto v = sifirdan_farkli(p, "lazer_w")) return *v;
    if (auto v = sifirdan_farkli(makine, "lazer_gucu")) return *v;
    return 1000.0;
}

std::string watt_metni(double yuzde, double lazer) {
    const double w = yuvarla_cift(yuzde * lazer / 100.0);
    // The cast below needs a finite value that fits long long; anything larger gives an empty
    // text.
    if (!std::isfinite(w) || std::fabs(w) > 1e15) return "";
    const long long n = static_cast<long long>(w);
    std::string rakamlar = std::to_string(n < 0 ? -n : n);
    std::string s;
    for (std::size_t i = 0; i < rakamlar.size(); ++i) {
        // A point goes in where the digits left are a multiple of three: 1500 has three left at i
        // = 1, which gives 1.500.
        if (i > 0 && (rakamlar.size() - i) % 3 == 0) s += '.';
        s += rakamlar[i];
    }
    return n < 0 ? "-" + s : s;
}

std::optional<double> watt_oku(std::string_view metin) {
    std::string s;
    // Points are thousands marks here, so the "1.500" written by watt_metni reads back as 1500.
    for (char c : metin)
        if (c != '.') s += c;
    return parametre_oku(s, std::nullopt);
}

std::optional<double> watttan_yuzde(std::string_view metin, double lazer) {
    const std::optional<double> w = watt_oku(metin);
    if (!w || lazer == 0.0) return std::nullopt;
    // 600 W of a 4000 W source gives 15.
    const double y = yuvarla_ondalik(*w * 100.0 / lazer, 2);
    if (!std::isfinite(y)) return std::nullopt;
    return y;
}

// --- piercing ----------------------------------------------------------------

std::string delme_sure_metni(long long kademe, double toplam_ms) {
    if (kademe == 0) return "Delme yok";
    char t[64];
    std::snprintf(t, sizeof t, "%.2f", toplam_ms / 1000.0);
    return std::string("Delik başına ≈ ") + t + " sn";
}

// --- saving and looking up ---------------------------------------------------------

namespace {

std::string metin_alani(const Json& d, const char* anahtar) {
    if (!d.is_object()) return "";
    auto it = d.find(anahtar);
    if (it == d.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return duz_yaz(*it);
}

double sayi_alani(const Json& d, const char* anahtar) {
    if (!d.is_object()) return 0.0;
    auto it = d.find(anahtar);
    if (it == d.end()) return 0.0;
    std::optional<double> v = as_number(*it);
    return v && std::isfinite(*v) ? *v : 0.0;
}

}  // namespace

std::string kayit_adi(const Json& p) {
    const Json kesim = p.is_object() && p.contains("kesim") ? p["kesim"] : Json();
    std::string s = g_bicimi(sayi_alani(p, "kalinlik")) + "MM " + metin_alani(p, "malzeme") + " " +
                    metin_alani(p, "nozul") + " " + metin_alani(kesim, "gaz");
    // A missing gas leaves a space at the end, which the trim takes off.
    return std::string(ascii_kirp(s));
}

std::string kalinlik_metni(const Json& kalinlik) {
    std::optional<double> v = as_number(kalinlik);
    return ondalik(v && std::isfinite(*v) ? *v : 0.0, 1) + "mm";
}

std::vector<std::size_t> kutuphane_eslesenler(const std::vector<Json>& kayitlar, std::string_view malzeme,
                                              std::string_view kalinlik, std::string_view nozul) {
    const std::string m = kucuk_harf(ascii_kirp(malzeme));
    const std::string n = kucuk_harf(ascii_kirp(nozul));
    const std::optional<double> k = parametre_oku(kalinlik, std::nullopt);
    std::vector<std::size_t> s;
    for (std::size_t i = 0; i < kayitlar.size(); ++i) {
        const Json& p = kayitlar[i];
        try {
            if (!m.empty() && kucuk_harf(metin_alani(p, "malzeme")) != m) continue;
            // The tolerance absorbs rounding in stored and typed numbers; a record without a
            // readable thickness compares as 0.
            if (k && std::fabs(sayi_alani(p, "kalinlik") - *k) > 1e-6) continue;
            if (!n.empty() && kucuk_harf(metin_alani(p, "nozul")) != n) continue;
        } catch (const std::exception&) {
            continue;  // a text that is not UTF-8 matches nothing
        }
        s.push_back(i);
    }
    return s;
}

UstSatirListeleri ust_satir_listeleri(const std::vector<Json>& kayitlar) {
    // The sets drop duplicates and sort. Thicknesses stay numbers until the end so that 2 comes
    // before 10, which text order would reverse.
    std::set<std::string> malzeme, nozul;
    std::set<double> kalinlik;
    for (const Json& p : kayitlar) {
        if (std::string m = metin_alani(p, "malzeme"); !m.empty()) malzeme.insert(m);
        if (std::string n = metin_alani(p, "nozul"); !n.empty()) nozul.insert(n);
        kalinlik.insert(sifir_normalle(sayi_alani(p, "kalinlik")));
    }
    UstSatirListeleri l;
    l.malzeme.assign(malzeme.begin(), malzeme.end());
    l.nozul.assign(nozul.begin(), nozul.end());
    for (double k : kalinlik) l.kalinlik.push_back(kalinlik_metni(k));
    return l;
}

}  // namespace velmorak::dialogs
