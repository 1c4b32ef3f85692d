// Number helpers decided once for every subsystem: rounding, floor division,
// compensated sums, checked conversions and the one number-text parser.
// Results must not depend on fused multiply-add: the build uses -ffp-contract=off.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace velmorak {

// Nearest integer, halves to even (default rounding mode).
double yuvarla_cift(double x);

// n decimals on the exact stored value: 0.35 -> 0.3, 2.45 -> 2.5, 0.25 -> 0.2.
// Halves of the exact binary value go to even. NaN and infinities pass through;
// a negative n throws DegerHatasi. -0.04 gives -0.0: normalise keys with
// sifir_normalle.
double yuvarla_ondalik(double x, int n);

// Floor division and a remainder with the divisor's sign (-10 mod 360 = 350,
// -0.1 lies in cell -1), equal to a float divmod including the signs of zero.
// A zero divisor (and INT64_MIN / -1) throws DegerHatasi.
double floordiv(double a, double b);
double floormod(double a, double b);
std::int64_t floordiv(std::int64_t a, std::int64_t b);
std::int64_t floormod(std::int64_t a, std::int64_t b);

// Powers of ten a double holds exactly: 10^0 to 10^22.
inline constexpr double ON_UN_KUVVETLERI[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// -0.0 -> 0.0; everything else unchanged.
inline double sifir_normalle(double x) { return x == 0.0 ? 0.0 : x; }

// Neumaier (improved Kahan) compensated summation.
class NeumaierToplam {
public:
    void ekle(double x);
    double deger() const;

private:
    double toplam_ = 0.0;
    double duzeltme_ = 0.0;
};

double neumaier_topla(std::span<const double> degerler);

// Checked double -> integer: NaN, infinities and values outside I throw
// DegerHatasi. The fraction is dropped (toward zero) like a cast; round first
// when a rounding rule applies.
[[noreturn]] void tamsayi_disi(double x);  // throws DegerHatasi naming x

template <class I>
I tamsayiya(double x) {
    static_assert(std::numeric_limits<I>::is_integer);
    // The bounds are exact powers of two, so the comparisons are exact.
    constexpr double alt = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double ust_sinir = std::numeric_limits<I>::is_signed
        ? -static_cast<double>(std::numeric_limits<I>::min())
        : 2.0 * static_cast<double>(std::numeric_limits<I>::max() / 2 + 1);
    // NaN fails both comparisons.
    if (!(std::trunc(x) >= alt && std::trunc(x) < ust_sinir)) tamsayi_disi(x);
    return static_cast<I>(x);
}

struct SayiOkuma {
    bool ondalik_virgul = false;  // also accept "2,5"
    bool nan_inf_izin = false;    // accept "nan", "inf", "infinity" and out-of-range (-> ±inf)
};

// The one number-text parser: surrounding blanks (no-break spaces among
// them), an optional sign, digits with an optional fraction and exponent.
// Throws DegerHatasi with the text shown.
double sayi_oku(std::string_view metin, const SayiOkuma& secenek = {});
std::optional<double> sayi_oku_opt(std::string_view metin, const SayiOkuma& secenek = {});

// Shortest text that reads back to the same double, written the way the JSON
// files use it: "2.0", "0.1", "1e-07", "1e+16", "NaN", "Infinity", "-Infinity".
std::string kisa_sayi(double x);
// The same text appended to `cikti` (long lists of numbers written at once).
void kisa_sayi_ekle(std::string& cikti, double x);

// Room a number's text takes at most in yuvarlak_sayi_yaz.
inline constexpr std::size_t SAYI_YERI = 64;
// The text kisa_sayi gives sifir_normalle(yuvarla_ondalik(x, n)), byte for
// byte, written at `hedef` (room for SAYI_YERI characters); returns its end.
// A file's coordinates (n = 5) are written through it: for up to 15
// decimals a value whose digits fit in 15 is laid out from the whole number
// it rounds to, without the general digits' search.
char* yuvarlak_sayi_yaz(char* hedef, double x, int n);

// The C library's %g with `hassasiyet` significant digits (default 6):
// trailing zeros dropped, exponent form below 1e-4 and from 10^hassasiyet on
// ("1.5e+06", "1e-05"); "nan", "inf" and "-inf" for the non-finite values.
std::string g_bicimi(double x, int hassasiyet = 6);

}  // namespace velmorak
