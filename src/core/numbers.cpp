// Rounding, floor division, compensated sums, the number-text parser and the
// shortest round-trip formatting. Text conversions use <charconv>, which is
// independent of the C locale (Tk may change LC_NUMERIC).
#include "core/numbers.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/text.h"

namespace velmorak {

double yuvarla_cift(double x) { return std::nearbyint(x); }

void tamsayi_disi(double x) {
    if (std::isnan(x)) throw DegerHatasi("Sayı değil (NaN), tamsayıya çevrilemez");
    throw DegerHatasi("Sayı tamsayı aralığının dışında: " + kisa_sayi(x));
}

namespace {

// The exact digits, through the text form: to_chars with a precision rounds
// the exact binary value correctly (ties to even), as "%.*f" does, without
// depending on the locale.
double yuvarla_metinle(double x, int n) {
    char yigin[400];
    std::vector<char> buyuk;
    char* tampon = yigin;
    const std::size_t boy = static_cast<std::size_t>(n) + 330;
    if (boy > sizeof yigin) {
        buyuk.resize(boy);
        tampon = buyuk.data();
    }
    auto [son, hata] = std::to_chars(tampon, tampon + boy, x, std::chars_format::fixed, n);
    if (hata != std::errc()) throw DegerHatasi("Sayı yuvarlanamadı");
    double sonuc = 0.0;
    std::from_chars(tampon, son, sonuc);
    return sonuc;
}

// nearbyint below 2^52, without the library call: adding 2^52 leaves no
// fraction, rounded to the nearest with halves to even, and taking it away
// again is exact; the sign comes back on (a negative fraction gives -0.0).
inline double yakin_tam(double y) { return std::copysign((std::abs(y) + 0x1p52) - 0x1p52, y); }

// The rounding's quick road reaches 15 decimals.
constexpr int HIZLI_ONDALIK = 16;

// y = x·10ⁿ rounded to the whole number the exact product rounds to, where
// y (below 2^52) lies farther from a half than its own rounding can move
// it; nothing near a half, where the digits decide.
std::optional<double> yarimdan_uzak(double y) {
    const double kesir = std::abs(y - std::trunc(y));  // exact below 2^52
    const double pay = std::abs(y) * 0x1p-51 + std::numeric_limits<double>::denorm_min();
    if (std::abs(kesir - 0.5) > pay) return yakin_tam(y);
    return std::nullopt;
}

}  // namespace

double yuvarla_ondalik(double x, int n) {
    if (!std::isfinite(x)) return x;
    if (n < 0) throw DegerHatasi("Ondalık basamak sayısı negatif olamaz: " + std::to_string(n));
    // Past 1100 decimals every double is already exact.
    if (n > 1100) return x;
    // The same value without the text, where the product tells the digits:
    // x·10ⁿ computed is within half a unit of its last place of the exact
    // product, so where it lies farther than that from a half the exact
    // product rounds to the same whole number k; and k / 10ⁿ, one correctly
    // rounded division of two exact doubles, is the double nearest k·10⁻ⁿ,
    // as reading the digits back gives. Near a half (and for large values)
    // the digits decide.
    if (n < HIZLI_ONDALIK) {
        const double p = ON_UN_KUVVETLERI[n];
        const double y = x * p;
        if (std::abs(y) < 0x1p52)
            if (const std::optional<double> k = yarimdan_uzak(y)) return *k / p;
    }
    return yuvarla_metinle(x, n);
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

// The blanks around a number: ASCII white space and the no-break spaces a
// spreadsheet or a web page hands over with a pasted value (U+00A0, U+2007,
// U+202F).
std::string_view sayi_kirp(std::string_view m) {
    static constexpr std::string_view BOSLUKLAR[] = {"\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\xAF"};
    for (bool degisti = true; degisti;) {
        degisti = false;
        const std::string_view k = ascii_kirp(m);
        if (k.size() != m.size()) degisti = true;
        m = k;
        for (std::string_view b : BOSLUKLAR) {
            if (m.starts_with(b)) {
                m.remove_prefix(b.size());
                degisti = true;
            }
            if (m.ends_with(b)) {
                m.remove_suffix(b.size());
                degisti = true;
            }
        }
    }
    return m;
}

// nullopt with a reason in `neden` on failure.
std::optional<double> oku(std::string_view metin, const SayiOkuma& s, std::string& neden) {
    std::string_view govde = sayi_kirp(metin);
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

namespace {

// kisa_sayi's text at `yazi` (room for SAYI_YERI); its length.
std::size_t kisa_sayi_yaz(char* yazi, double x) {
    if (std::isnan(x)) {
        std::memcpy(yazi, "NaN", 3);
        return 3;
    }
    if (std::isinf(x)) {
        if (x > 0) {
            std::memcpy(yazi, "Infinity", 8);
            return 8;
        }
        std::memcpy(yazi, "-Infinity", 9);
        return 9;
    }
    // The shortest round-trip digits in scientific form, laid out again the
    // way a float's repr does: exponent form below 1e-4 and from 1e16 on.
    char tampon[64];
    const char* son = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific).ptr;
    const char* p = tampon;
    std::size_t n = 0;
    if (*p == '-') {
        yazi[n++] = '-';
        ++p;
    }
    char rakamlar[32];
    std::size_t r = 0;
    for (; p < son && *p != 'e'; ++p)
        if (*p != '.') rakamlar[r++] = *p;
    int us = 0;
    const bool us_eksi = p + 1 < son && p[1] == '-';
    for (const char* q = p + 2; q < son; ++q) us = us * 10 + (*q - '0');
    if (us_eksi) us = -us;
    auto rakam_ekle = [&](std::size_t bas, std::size_t bit) {
        for (std::size_t i = bas; i < bit; ++i) yazi[n++] = rakamlar[i];
    };
    if (us < -4 || us >= 16) {
        rakam_ekle(0, 1);
        if (r > 1) {
            yazi[n++] = '.';
            rakam_ekle(1, r);
        }
        const int m = us < 0 ? -us : us;
        yazi[n++] = 'e';
        yazi[n++] = us < 0 ? '-' : '+';
        if (m >= 100) yazi[n++] = static_cast<char>('0' + m / 100);
        yazi[n++] = static_cast<char>('0' + m / 10 % 10);
        yazi[n++] = static_cast<char>('0' + m % 10);
    } else if (us < 0) {
        yazi[n++] = '0';
        yazi[n++] = '.';
        for (int i = 0; i < -us - 1; ++i) yazi[n++] = '0';
        rakam_ekle(0, r);
    } else {
        const std::size_t tam = static_cast<std::size_t>(us) + 1;
        if (r <= tam) {
            rakam_ekle(0, r);
            for (std::size_t i = r; i < tam; ++i) yazi[n++] = '0';
            yazi[n++] = '.';
            yazi[n++] = '0';
        } else {
            rakam_ekle(0, tam);
            yazi[n++] = '.';
            rakam_ekle(tam, r);
        }
    }
    return n;
}

constexpr std::uint64_t ON_US_TAM[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000};

}  // namespace

void kisa_sayi_ekle(std::string& cikti, double x) {
    char yazi[SAYI_YERI];
    cikti.append(yazi, kisa_sayi_yaz(yazi, x));
}

char* yuvarlak_sayi_yaz(char* hedef, double x, int n) {
    // The rounding's own quick road (yuvarla_ondalik): k = x·10ⁿ rounded
    // where it lies clear of a half, and the value the double nearest
    // k·10⁻ⁿ. Below 10^15 the decimal k·10⁻ⁿ has at most 15 significant
    // digits, and two such decimals never read to the same double (a
    // double holds 15 digits), so the shortest text reading back to the
    // value is k's digits with the point n places from the right; from
    // 10⁻⁴ on it is written without an exponent. Anything else: the
    // general road.
    if (n >= 0 && n < HIZLI_ONDALIK && std::isfinite(x)) {
        const double y = x * ON_UN_KUVVETLERI[n];
        if (std::abs(y) < 1e15) {
            if (const std::optional<double> yuvarlanan = yarimdan_uzak(y)) {
                const double k = *yuvarlanan;
                const std::uint64_t m = static_cast<std::uint64_t>(std::abs(k));
                if (m == 0) {
                    std::memcpy(hedef, "0.0", 3);  // -0.0 too: the zero is normalised
                    return hedef + 3;
                }
                if (n <= 4 || m >= ON_US_TAM[n - 4]) {
                    char* h = hedef;
                    if (k < 0) *h++ = '-';
                    const std::uint64_t bolen = ON_US_TAM[n];
                    h = std::to_chars(h, h + 20, m / bolen).ptr;
                    *h++ = '.';
                    std::uint64_t kesirli = m % bolen;
                    if (kesirli == 0) {
                        *h++ = '0';
                        return h;
                    }
                    int basamak = n;
                    while (kesirli % 10 == 0) {
                        kesirli /= 10;
                        --basamak;
                    }
                    for (int i = basamak - 1; i >= 0; --i) {
                        h[i] = static_cast<char>('0' + kesirli % 10);
                        kesirli /= 10;
                    }
                    return h + basamak;
                }
            }
        }
    }
    return hedef + kisa_sayi_yaz(hedef, sifir_normalle(yuvarla_ondalik(x, n)));
}

std::string kisa_sayi(double x) {
    std::string s;
    kisa_sayi_ekle(s, x);
    return s;
}

std::string g_bicimi(double x, int hassasiyet) {
    if (hassasiyet < 0) throw DegerHatasi("Basamak sayısı negatif olamaz");
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*g", hassasiyet > 40 ? 40 : hassasiyet, x);
    return tampon;
}

}  // namespace velmorak
