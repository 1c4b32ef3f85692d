// Number texts of the windows: readers and writers (see sayi_metni.h).
#include "dialogs/sayi_metni.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace velmorak::dialogs {

SayiOkumasi kit_sayi_oku(std::string_view metin, bool negatif_olmaz, std::string_view birim) {
    return yazilan_sayi_oku(metin, {birim}, negatif_olmaz);
}

std::optional<double> sayi_coz(std::string_view metin, std::optional<double> varsayilan, std::string_view birim) {
    SayiOkumasi o = kit_sayi_oku(metin, false, birim);
    return o.deger ? o.deger : varsayilan;
}

SayiOkumasi parametre_sayi_oku(std::string_view metin, bool negatif_olmaz) {
    return yazilan_sayi_oku(metin, {"mm/min", "mm", "%", "W", "Hz", "ms", "BAR"}, negatif_olmaz);
}

std::optional<double> parametre_oku(std::string_view metin, std::optional<double> eski) {
    SayiOkumasi o = parametre_sayi_oku(metin);
    return o.deger ? o.deger : eski;
}

SayiOkumasi ayar_sayi_oku(std::string_view metin, bool negatif_olmaz) {
    return yazilan_sayi_oku(metin, {}, negatif_olmaz);
}

std::optional<int> adet_sayisi_oku(std::string_view metin, int en_cok) {
    const SayiOkumasi o = ayar_sayi_oku(metin);
    if (o.reddedildi() || !o.deger || !std::isfinite(*o.deger)) return std::nullopt;
    const double v = std::trunc(*o.deger);
    if (v < 1.0) return 1;
    if (v > en_cok) return en_cok;
    return static_cast<int>(v);
}

std::string kit_sayi_yaz(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    // Shortest round-trip digits in plain decimal notation: the reader takes
    // no exponent, so an exponent form would not read back.
    char tampon[400];
    auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::fixed);
    if (hata != std::errc()) return kisa_sayi(x);
    return tek_okunur(std::string(tampon, son));
}

std::string yaz(const Json& deger) {
    if (deger.is_null()) return "";
    if (deger.is_number_float()) return kit_sayi_yaz(deger.get<double>());
    if (deger.is_number_unsigned()) return std::to_string(deger.get<unsigned long long>());
    if (deger.is_number_integer()) return std::to_string(deger.get<long long>());
    if (deger.is_string()) return deger.get<std::string>();
    if (deger.is_boolean()) return deger.get<bool>() ? "True" : "False";
    return json_yaz(deger);
}

std::string ondalik(std::optional<double> deger, std::optional<int> basamak) {
    if (!deger) return "";
    std::string s;
    if (basamak) {
        if (*basamak < 0) throw DegerHatasi("Basamak sayısı negatif olamaz");
        char tampon[400];
        std::snprintf(tampon, sizeof tampon, "%.*f", *basamak > 40 ? 40 : *basamak, *deger);
        s = tampon;
    } else {
        s = g_bicimi(*deger);
    }
    for (char& c : s)
        if (c == '.') c = ',';
    return tek_okunur(std::move(s));
}

std::string duz_yaz(const Json& deger) {
    if (deger.is_null()) return "";
    if (deger.is_number_float()) return g_bicimi(deger.get<double>());
    return yaz(deger);
}

std::optional<double> oto_teknik_oku(std::string_view metin) {
    return yazilan_sayi_oku(metin, {"mm", "°"}, false).deger;
}

double oto_teknik_sayi(std::string_view metin, double varsayilan) { return oto_teknik_oku(metin).value_or(varsayilan); }

std::string oto_teknik_yaz(const Json& deger) {
    std::string s;
    if (deger.is_number_float()) {
        const double x = deger.get<double>();
        if (std::isfinite(x) && x == std::trunc(x)) {
            char tampon[400];
            std::snprintf(tampon, sizeof tampon, "%.0f", x);
            s = tampon;
            if (s == "-0") s = "0";
        } else {
            s = kisa_sayi(x);
        }
    } else {
        s = duz_yaz(deger);
    }
    for (char& c : s)
        if (c == '.') c = ',';
    return deger.is_number() ? tek_okunur(std::move(s)) : s;
}

long long tamsayiya_yuvarla(double x) {
    return tamsayiya<long long>(yuvarla_cift(x));
}

}  // namespace velmorak::dialogs
