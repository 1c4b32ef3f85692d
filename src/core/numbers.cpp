// Rounding, floor division, compensated sums, the number-text parser and the
// shortest round-trip formatting. Text conversions use <charconv>, which is
// independent of the C locale (Tk may change LC_NUMERIC).
#include "core/numbers.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/text.h"

namespace velmorak {

double yuvarla_cift(double x) { return std::nearbyint(x); }

void tamsayi_disi(double x) {
    if (std::isnan(x)) throw DegerHatasi("Sayı değil (NaN), tamsayıya çevrilemez");
    throw DegerHatasi("Sayı tamsayı aralığının dışında: " + kisa_sayi(x));
}

double yuvarla_ondalik(double x, int n) {
    if (!std::isfinite(x)) return x;
    if (n < 0) throw DegerHatasi("Ondalık basamak sayısı negatif olamaz: " + std::to_string(n));
    // Past 1100 decimals every double is already exact.
    if (n > 1100) return x;
    // to_chars with a precision rounds the exact binary value correctly
    // (ties to even), as "%.*f" does, without depending on the locale.
    std::vector<char> tampon(static_cast<std::size_t>(n) + 330);
    auto [son, hata] = std::to_chars(tampon.data(), tampon.data() + tampon.size(), x,
                                     std::chars_format::fixed, n);
    if (hata != std::errc()) throw DegerHatasi("Sayı yuvarlanamadı");
    double sonuc = 0.0;
    std::from_chars(tampon.data(), son, sonuc);
    return sonuc;
}

namespace {

void sifir_bolen(double b) {
    if (b == 0.0) throw DegerHatasi("Sıfıra bölme");
}

}  // namespace

// The same steps as a floor-division-and-modulo of floats in a dynamic
// language: remainder through fmod, then the quotient from the exact
// difference, so that divmod(a, b) stays consistent.
double floordiv(double a, double b) {
    sifir_bolen(b);
    double mod = std::fmod(a, b);
    double div = (a - mod) / b;
    if (mod != 0.0) {
        if ((b < 0) != (mod < 0)) div -= 1.0;
    }
    double taban;
    if (div != 0.0) {
        taban = std::floor(div);
        if (div - taban > 0.5) taban += 1.0;
    } else {
        taban = std::copysign(0.0, a / b);
    }
    return taban;
}

double floormod(double a, double b) {
    sifir_bolen(b);
    double mod = std::fmod(a, b);
    if (mod != 0.0) {
        if ((b < 0) != (mod < 0)) mod += b;
    } else {
        mod = std::copysign(0.0, b);
    }
    return mod;
}

std::int64_t floordiv(std::int64_t a, std::int64_t b) {
    if (b == 0) throw DegerHatasi("Sıfıra bölme");
    if (a == std::numeric_limits<std::int64_t>::min() && b == -1)
        throw DegerHatasi("Tamsayı bölmesi taştı");
    std::int64_t q = a / b;
    if (a % b != 0 && ((a % b < 0) != (b < 0))) --q;
    return q;
}

std::int64_t floormod(std::int64_t a, std::int64_t b) {
    if (b == 0) throw DegerHatasi("Sıfıra bölme");
    if (b == -1) return 0;
    std::int64_t r = a % b;
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

void NeumaierToplam::ekle(double x) {
    double t = toplam_ + x;
    if (std::fabs(toplam_) >= std::fabs(x))
        duzeltme_ += (toplam_ - t) + x;
    else
        duzeltme_ += (x - t) + toplam_;
    toplam_ = t;
}

double NeumaierToplam::deger() const {
    // An infinite or NaN term makes the correction meaningless (inf - inf);
    // the plain sum then carries the result.
    if (duzeltme_ != 0.0 && std::isfinite(duzeltme_)) return toplam_ + duzeltme_;
    return toplam_;
}

double neumaier_topla(std::span<const double> degerler) {
    NeumaierToplam t;
    for (double x : degerler) t.ekle(x);
    return t.deger();
}

namespace {

bool rakam(char c) { return c >= '0' && c <= '9'; }

std::string goster(std::string_view metin) {
    constexpr std::size_t azami = 60;
    if (metin.size() <= azami) return "\"" + std::string(metin) + "\"";
    return "\"" + std::string(metin.substr(0, azami)) + "…\"";
}

// nullopt with a reason in `neden` on failure.
std::optional<double> oku(std::string_view metin, const SayiOkuma& s, std::string& neden) {
    std::string_view govde = ascii_kirp(metin);
    if (govde.empty()) {
        neden = "Sayı bekleniyordu, metin boş";
        return std::nullopt;
    }
    bool eksi = false;
    std::string_view sayi = govde;
    if (sayi[0] == '+' || sayi[0] == '-') {
        eksi = sayi[0] == '-';
        sayi.remove_prefix(1);
    }
    const double isaret = eksi ? -1.0 : 1.0;
    if (ascii_esit_harfsiz(sayi, "nan") || ascii_esit_harfsiz(sayi, "inf") || ascii_esit_harfsiz(sayi, "infinity")) {
        if (!s.nan_inf_izin) {
            neden = "Sonlu bir sayı bekleniyordu: " + goster(govde);
            return std::nullopt;
        }
        if (sayi.size() == 3 && (sayi[0] == 'n' || sayi[0] == 'N'))
            return std::numeric_limits<double>::quiet_NaN();
        return isaret * std::numeric_limits<double>::infinity();
    }
    // Check the shape ourselves: from_chars alone would accept a prefix.
    std::string temiz;
    temiz.reserve(sayi.size());
    std::size_t i = 0;
    std::size_t tam_rakam = 0, kesir_rakam = 0;
    long ilk_anlamli = -1;  // index among mantissa digits of the first non-zero digit
    long nokta_konumu = -1;
    long mantis_sayac = 0;
    auto rakam_al = [&](std::size_t& sayac) {
        while (i < sayi.size() && rakam(sayi[i])) {
            if (sayi[i] != '0' && ilk_anlamli < 0) ilk_anlamli = mantis_sayac;
            temiz.push_back(sayi[i]);
            ++i;
            ++sayac;
            ++mantis_sayac;
        }
    };
    rakam_al(tam_rakam);
    if (i < sayi.size() && (sayi[i] == '.' || (s.ondalik_virgul && sayi[i] == ','))) {
        nokta_konumu = mantis_sayac;
        temiz.push_back('.');
        ++i;
        rakam_al(kesir_rakam);
    }
    bool gecerli = tam_rakam + kesir_rakam > 0;
    long us = 0;
    if (gecerli && i < sayi.size() && (sayi[i] == 'e' || sayi[i] == 'E')) {
        temiz.push_back('e');
        ++i;
        bool us_eksi = false;
        if (i < sayi.size() && (sayi[i] == '+' || sayi[i] == '-')) {
            us_eksi = sayi[i] == '-';
            temiz.push_back(sayi[i]);
            ++i;
        }
        std::size_t us_rakam = 0;
        while (i < sayi.size() && rakam(sayi[i])) {
            if (us < 100000) us = us * 10 + (sayi[i] - '0');
            temiz.push_back(sayi[i]);
            ++i;
            ++us_rakam;
        }
        if (us_rakam == 0) gecerli = false;
        if (us_eksi) us = -us;
    }
    if (!gecerli || i != sayi.size()) {
        neden = "Geçerli bir sayı değil: " + goster(govde);
        return std::nullopt;
    }
    double deger = 0.0;
    auto [p, hata] = std::from_chars(temiz.data(), temiz.data() + temiz.size(), deger);
    if (hata == std::errc::result_out_of_range) {
        // Decide overflow from the decimal exponent of the first significant
        // digit; an underflow reads as zero.
        if (nokta_konumu < 0) nokta_konumu = mantis_sayac;
        long ondalik_us = (ilk_anlamli < 0) ? -1 : (nokta_konumu - ilk_anlamli - 1) + us;
        if (ondalik_us < 0) {
            return isaret * 0.0;
        }
        if (!s.nan_inf_izin) {
            neden = "Sayı çok büyük: " + goster(govde);
            return std::nullopt;
        }
        return isaret * std::numeric_limits<double>::infinity();
    }
    if (hata != std::errc() || p != temiz.data() + temiz.size()) {
        neden = "Geçerli bir sayı değil: " + goster(govde);
        return std::nullopt;
    }
    return isaret * deger;
}

}  // namespace

double sayi_oku(std::string_view metin, const SayiOkuma& secenek) {
    std::string neden;
    auto d = oku(metin, secenek, neden);
    if (!d) throw DegerHatasi(neden);
    return *d;
}

std::optional<double> sayi_oku_opt(std::string_view metin, const SayiOkuma& secenek) {
    std::string neden;
    return oku(metin, secenek, neden);
}

std::string kisa_sayi(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // The shortest round-trip digits in scientific form, laid out again the
    // way a float's repr does: exponent form below 1e-4 and from 1e16 on.
    char tampon[64];
    auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific);
    (void)hata;
    std::string_view bilimsel(tampon, static_cast<std::size_t>(son - tampon));
    std::string sonuc;
    if (bilimsel.front() == '-') {
        sonuc.push_back('-');
        bilimsel.remove_prefix(1);
    }
    auto e_konum = bilimsel.find('e');
    std::string_view mantis = bilimsel.substr(0, e_konum);
    int us = std::atoi(std::string(bilimsel.substr(e_konum + 1)).c_str());
    std::string rakamlar;
    for (char c : mantis)
        if (c != '.') rakamlar.push_back(c);
    if (us < -4 || us >= 16) {
        sonuc += rakamlar.substr(0, 1);
        if (rakamlar.size() > 1) sonuc += "." + rakamlar.substr(1);
        char us_metni[16];
        std::snprintf(us_metni, sizeof us_metni, "e%c%02d", us < 0 ? '-' : '+', us < 0 ? -us : us);
        sonuc += us_metni;
    } else if (us < 0) {
        sonuc += "0." + std::string(static_cast<std::size_t>(-us - 1), '0') + rakamlar;
    } else {
        std::size_t tam = static_cast<std::size_t>(us) + 1;
        if (rakamlar.size() <= tam) {
            sonuc += rakamlar + std::string(tam - rakamlar.size(), '0') + ".0";
        } else {
            sonuc += rakamlar.substr(0, tam) + "." + rakamlar.substr(tam);
        }
    }
    return sonuc;
}

std::string g_bicimi(double x, int hassasiyet) {
    if (hassasiyet < 0) throw DegerHatasi("Basamak sayısı negatif olamaz");
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*g", hassasiyet > 40 ? 40 : hassasiyet, x);
    return tampon;
}

}  // namespace velmorak
