// Vocabulary of the cutting parameters, the layer parameter record, material
// file names, the writers of controller values and the parameter-based time
// estimate. Package reading is in parametre_oku.cpp, the library file in
// kutuphane.cpp.
#include "cam/parametre.h"

#include <openssl/rand.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>
#include <random>

#include <pugixml.hpp>

#include "cam/parametre_ic.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velmorak {

// ---------------------------------------------------------------- tables

const std::vector<Alan> KESIM_ALANLARI = {
    {"hiz", "Kesim hızı", "mm/s"},
    {"yukseklik", "Kesim yüksekliği", "mm"},
    {"gaz", "Gaz", ""},
    {"basinc", "Gaz basıncı", "bar"},
    {"tepe_guc", "Tepe güç", "%"},
    {"guc", "Kesim gücü (duty)", "%"},
    {"akim", "Lazer akımı", "%"},
    {"frekans", "Frekans", "Hz"},
    {"odak", "Odak", "mm"},
    {"acma_gecikme", "Lazer açma gecikmesi", "ms"},
    {"kapama_gecikme", "Lazer kapama gecikmesi", "ms"},
    {"kaldirma", "Kaldırma yüksekliği", "mm"},
    {"kerf", "Kesim boşluğu (kerf)", "mm"},
    {"mikro", "Mikro bağlantı uzunluğu", "mm"},
    {"ivme", "Kesim ivmesi", "mm/s²"},
    {"fir", "Alçak geçiren filtre", "Hz"},
    {"yay_tol", "Yay hassasiyeti", "mm"},
    {"kose_tol", "Köşe hassasiyeti", "mm"},
};

// Keys here are the keys of a piercing stage as `_bos_kademe` builds it; the stage's "huzme",
// "adim_aktif" and "ekstra_aktif" have no row. Times are in ms, and `plan_suresi` divides their
// sum by 1000.
const std::vector<Alan> DELME_ALANLARI = {
    {"yukseklik", "Yükseklik", "mm"},
    {"gaz", "Gaz", ""},
    {"basinc", "Basınç", "bar"},
    {"tepe_guc", "Tepe güç", "%"},
    {"guc", "Güç (duty)", "%"},
    {"frekans", "Frekans", "Hz"},
    {"odak", "Odak", "mm"},
    {"sure", "Delme süresi", "ms"},
    {"inis", "İniş (adım) süresi", "ms"},
    {"ufleme", "Ek üfleme", "ms"},
};

const std::vector<Alan> FILM_ALANLARI = {
    {"hiz", "Hız", "mm/s"},
    {"yukseklik", "Yükseklik", "mm"},
    {"gaz", "Gaz", ""},
    {"basinc", "Basınç", "bar"},
    {"tepe_guc", "Tepe güç", "%"},
    {"guc", "Güç (duty)", "%"},
    {"frekans", "Frekans", "Hz"},
    {"odak", "Odak", "mm"},
};

const std::vector<Alan> SOGUTMA_ALANLARI = {
    {"hiz", "Hız", "mm/s"},
    {"yukseklik", "Yükseklik", "mm"},
    {"gaz", "Gaz", ""},
    {"basinc", "Basınç", "bar"},
};

const std::vector<Alan> YAVAS_GIRIS_ALANLARI = {
    {"uzunluk", "Yavaş giriş uzunluğu", "mm"},
    {"hiz", "Yavaş giriş hızı", "mm/s"},
};

const std::vector<Alan> YAVAS_BITIS_ALANLARI = {
    {"uzunluk", "Yavaş bitiş uzunluğu", "mm"},
    {"hiz", "Yavaş bitiş hızı", "mm/s"},
};

const std::vector<Alan> GIRIS_HATTI_ALANLARI = {
    {"yukseklik", "Giriş yüksekliği", "mm"},
    {"hiz", "Giriş hızı", "mm/s"},
    {"stabil", "Stabil mesafe", "mm"},
    {"frekans", "Frekans", "Hz"},
    {"guc", "Güç (duty)", "%"},
};

const std::vector<Alan> KOSE_ALANLARI = {
    {"aci", "Köşe açısı", "°"},
    {"uzunluk", "Köşe uzunluğu", "mm"},
    {"hiz", "Köşe hızı", "mm/s"},
    {"guc", "Güç (duty)", "%"},
    {"frekans", "Frekans", "Hz"},
};

// Each key has a default in `VARSAYILAN_MAKINE`. Units differ between rows: the gas delays and the
// cooling time are in ms and are divided by 1000 in `plan_suresi`, while "levha_hazirlik" is in
// seconds and is added as it stands.
const std::vector<Alan> MAKINE_ALANLARI = {
    {"lazer_gucu", "Lazer gücü", "W"},
    {"hareket_hizi", "Boş hareket hızı", "mm/s"},
    {"hareket_ivme", "Boş hareket ivmesi", "mm/s²"},
    {"kesim_ivme", "Kesim ivmesi (katmanda yoksa)", "mm/s²"},
    {"cerceve_hizi", "Çerçeve hızı", "mm/s"},
    {"z_hizi", "Z ekseni hızı", "mm/s"},
    {"gaz_gecikme", "Gaz gecikmesi (delmede)", "ms"},
    {"ilk_gaz_gecikme", "İlk gaz gecikmesi", "ms"},
    {"gaz_degistirme", "Gaz değiştirme gecikmesi", "ms"},
    {"sogutma_noktasi", "Soğutma noktası süresi", "ms"},
    {"kisa_hareket_esigi", "Kısa hareket eşiği", "mm"},
    {"kose_acisi", "Yavaşlama köşe açısı", "°"},
    {"ucan_tasma", "Uçarak kesim taşma mesafesi", "mm"},
    {"levha_hazirlik", "Levha başına hazırlık süresi", "sn"},
};

// `bos_parametre` loops over this table to make the "bayraklar" section, so a new row gives new
// records the flag as false, and `tamamla` adds it to older records.
const EtiketTablosu BAYRAKLAR = {
    {"kesme_yok", "Kesme (bu katmanı işleme)"},
    {"takip_yok", "Takip kapalı"},
    {"gaz_surekli", "Gaz sürekli açık"},
    {"kisa_hareket", "Kısa harekette kafa kalkmasın"},
    {"on_delme", "Ön delme (önce tüm delikleri del)"},
    {"guc_egrisi", "Hıza bağlı güç eğrisi (kayıt)"},
};

// The order is fixed by `plan_suresi`: its enum and its array of nine sums follow these rows, and
// the detailed result pairs row j with sum j. The first three keys also serve there as the layer
// names passed to `_katman_param`, so a row can't be moved, added or renamed here alone.
const EtiketTablosu KALEM_ADLARI = {
    {"kesim", "Kesim"},
    {"isaretleme", "Markalama"},
    {"tabaka", "Tabaka kaldırma"},
    {"delme", "Delme"},
    {"bos", "Boş hareket"},
    {"kaldirma", "Kafa kalkma / inme"},
    {"sogutma", "Soğutma noktaları"},
    {"gecikme", "Lazer / gaz gecikmeleri"},
    {"hazirlik", "Levha hazırlığı"},
};

const std::vector<std::string> GAZLAR = {"Oksijen", "Azot", "Hava"};
const std::vector<std::string> MODLAR = {"Standart", "Hızlı", "Yüksek kalite"};

const std::vector<Katman> KATMANLAR = {
    {"tabaka", "Tabaka kaldırma (ilk katman)", "#00a0a0"},
    {"isaretleme", "Markalama (son katman)", "#d08000"},
    {"kesim", "Kesim", "#1a5fb4"},
};

// Codes "0" and "1" both read as "Hava". The table below goes the other way and knows just "1", so
// a record read with code 0 is written back with 1.
const MetinTablosu GAZ_KODU = {{"1", "Hava"}, {"2", "Oksijen"}, {"3", "Azot"}, {"0", "Hava"}};
const MetinTablosu GAZ_KODLARI = {{"Hava", "1"}, {"Oksijen", "2"}, {"Azot", "3"}};
// Keys are upper case because `ad_coz` converts a word to capitals before looking it up.
const MetinTablosu GAZ_ESLE = {
    {"O2", "Oksijen"}, {"OKSIJEN", "Oksijen"}, {"OXYGEN", "Oksijen"},
    {"N2", "Azot"},    {"AZOT", "Azot"},       {"NITROGEN", "Azot"},
    {"AIR", "Hava"},   {"HAVA", "Hava"},
};

// `plan_suresi` copies this object and lays the caller's profile over it key by key, so a profile
// may hold just the values that differ. A key missing from both would be read there as null and
// count as 0.
const Json VARSAYILAN_MAKINE = {
    {"hareket_hizi", 200.0},     {"cerceve_hizi", 150.0},     {"egri_hass", 0.05},
    {"kose_hass", 0.1},          {"hareket_ivme", 2000.0},    {"kesim_ivme", 2000.0},
    {"yurutme_ivme", 2000.0},    {"hareket_filtre", 6.0},     {"kesim_filtre", 4.0},
    {"yurutme_filtre", 3.0},     {"xy_ayni", true},           {"patlama_frekans", 5000.0},
    {"patlama_guc", 100.0},      {"gaz_darbe", 4.0},          {"gaz_gecikme", 200.0},
    {"ilk_gaz_gecikme", 400.0},  {"gaz_degistirme", 500.0},   {"sogutma_noktasi", 1000.0},
    {"geri_al", 2.0},            {"birim_zaman", "ms"},       {"birim_hiz", "mm/min"},
    {"birim_ivme", "mm/s^2"},    {"birim_basinc", "BAR"},     {"lazer_gucu", 1000.0},
    {"max_takip", 8.0},          {"frogleap", true},          {"dryrun_takip", false},
    {"takipsiz_kesim", false},   {"kisa_hareket_opt", false}, {"odak_kademeli", false},
    {"sabit_yukseklik", false},  {"sabit_yukseklik_deger", 10.0},
    {"kisa_hareket_esigi", 10.0}, {"frog_yukari", 0.0},       {"frog_asagi", 0.0},
    {"alarm_manuel", false},     {"oto_grup_on_delme", true}, {"mj_flycut", true},
    {"sinirsiz_flycut", true},   {"onemli_gizle", false},     {"hassas_tarama", false},
    {"ucan_tasma", 0.05},        {"z_hizi", 200.0},           {"tam_kalkma", 50.0},
    {"kose_acisi", 30.0},        {"levha_hazirlik", 0.0},     {"isaret_once", true},
};

// Linear search, first match wins. The result points into the table itself, so it stays valid as
// long as the table does; null means no such key.
const std::string* tablo_bul(const MetinTablosu& tablo, std::string_view anahtar) {
    for (const auto& [a, d] : tablo)
        if (a == anahtar) return &d;
    return nullptr;
}

// ---------------------------------------------------------------- helpers

namespace {

// Decodes one UTF-8 code point at s[i]; n gets its byte length (1 for a bad byte).
char32_t kod_noktasi(std::string_view s, std::size_t i, std::size_t& n) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Tests both that byte i + k exists and that it is a continuation byte (10xxxxxx), so a
    // sequence cut off at the end of the text isn't read past its end.
    auto devam = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    if (b < 0x80) { n = 1; return b; }
    // The lead byte gives the length and its low bits the top of the code. For C2 A0: (0x02 << 6)
    // | 0x20 = 0xA0, the no-break space, with n = 2.
    if ((b & 0xE0) == 0xC0 && devam(1)) {
        n = 2;
        return ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
    }
    if ((b & 0xF0) == 0xE0 && devam(1) && devam(2)) {
        n = 3;
        return ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
    }
    if ((b & 0xF8) == 0xF0 && devam(1) && devam(2) && devam(3)) {
        n = 4;
        return ((b & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
               (s[i + 3] & 0x3F);
    }
    // A stray continuation byte or an incomplete sequence counts as one byte and yields U+FFFD.
    // That is no white space, so scanning loops take it as text and still move forward.
    n = 1;
    return 0xFFFD;
}

// The same set Python's str.strip() removes, including the separators 0x1C to 0x1F, which C's
// isspace doesn't know. The zero-width space U+200B is not in it.
bool bosluk_kodu(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// fmt must take exactly one double. Text beyond 63 characters is cut off by snprintf; the "%.9g"
// used for controller values stays far below that.
std::string bicim(const char* fmt, double x) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, fmt, x);
    return tampon;
}

// Sixteen random bytes with the version and variant bits of a random (version 4) UUID. When
// OpenSSL can't deliver, the bytes come from std::random_device instead.
std::string yeni_kimlik() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        std::random_device rd;
        for (auto& c : b) c = static_cast<unsigned char>(rd());
    }
    // The high half of byte 6 becomes 4 and the top two bits of byte 8 become 10; for example 0xAB
    // turns into 0x4B and 0xFF into 0xBF. The remaining 122 bits stay random.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return onaltilik(b);
}

std::string simdi_metni() {
    std::time_t t = std::time(nullptr);
    std::tm yerel{};
    localtime_r(&t, &yerel);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y-%m-%d %H:%M", &yerel);
    return tampon;
}

// The shape `egri_xml` reads. With no points it is written as an empty element, and with no
// "tekrar" key the repeat count there is 4.
Json bos_egri() { return Json{{"aktif", false}, {"noktalar", Json::array()}, {"oz", Json::object()}}; }

// j.get(k) of an object section; a section that is no object throws.
const Json& uye(const Json& j, const char* k) {
    // A missing key gives this shared null, so callers can hand the result straight to `truthy` or
    // `sayi_veya_sifir`. Use `al` where absence must be an error. The returned reference otherwise
    // points into j and lives no longer than j does.
    static const Json yok;
    if (!j.is_object()) throw DegerHatasi(std::string("Parametre bölümü bir sözlük değil: ") + k);
    auto it = j.find(k);
    return it == j.end() ? yok : *it;
}

// "\d+([.,]\d+)?" as a whole, ASCII digits.
bool sayi_deseni(std::string_view s, double& deger) {
    // "3" and "1,5" match (3 and 1.5); "1.", ".5", "-3" and "3mm" don't, because digits are
    // required on both sides of the separator and nothing may follow. deger is left untouched on
    // failure.
    std::size_t i = 0;
    auto rakamlar = [&] {
        std::size_t bas = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > bas;
    };
    if (!rakamlar()) return false;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        if (!rakamlar()) return false;
    }
    if (i != s.size()) return false;
    std::string t(s);
    for (auto& c : t)
        if (c == ',') c = '.';
    deger = std::strtod(t.c_str(), nullptr);
    return true;
}

}  // namespace

// Byte length of the white space at i, or 0 when another character stands there. i must lie inside
// s, since the first byte is read without a check.
std::size_t bosluk_boyu(std::string_view s, std::size_t i) {
    std::size_t n = 0;
    char32_t c = kod_noktasi(s, i, n);
    return bosluk_kodu(c) ? n : 0;
}

// The result is a view into s and allocates nothing, so the text behind s must outlive it. Empty
// or blank input gives an empty view.
std::string_view kirp(std::string_view s) {
    std::size_t bas = 0;
    while (bas < s.size()) {
        std::size_t n = bosluk_boyu(s, bas);
        if (n == 0) break;
        bas += n;
    }
    std::size_t son = s.size();
    while (son > bas) {
        // Step back to the start of the last code point.
        std::size_t k = son - 1;
        while (k > bas && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;
        // k + n must reach son exactly. In a blank followed by a stray 0x80 the step back lands on
        // the blank with n = 1, one byte short of son; without the test that trailing byte would
        // be dropped along with it.
        std::size_t n = bosluk_boyu(s, k);
        if (n == 0 || k + n != son) break;
        son = k;
    }
    return s.substr(bas, son - bas);
}

// The strict counterpart of `uye`: a missing key throws `AnahtarHatasi`, and so does a section
// that is no object. A key that is present with null is returned as null.
const Json& al(const Json& j, const char* k) {
    if (!j.is_object()) throw AnahtarHatasi(std::string("Parametre bölümü yok: ") + k);
    auto it = j.find(k);
    if (it == j.end()) throw AnahtarHatasi(std::string("Eksik parametre: ") + k);
    return *it;
}

Json& al(Json& j, const char* k) {
    if (!j.is_object()) throw AnahtarHatasi(std::string("Parametre bölümü yok: ") + k);
    auto it = j.find(k);
    if (it == j.end()) throw AnahtarHatasi(std::string("Eksik parametre: ") + k);
    return *it;
}

// Missing or null counts as 0 and true as 1, so optional settings can be summed without a test at
// the call. ne is used just for the error text.
double sayi_veya_sifir(const Json& v, const char* ne) {
    if (!truthy(v)) return 0.0;
    if (v.is_boolean()) return 1.0;
    if (auto x = as_number(v)) return *x;
    throw DegerHatasi(std::string("Sayı olmalı: ") + ne);
}

// ---------------------------------------------------------------- readers

std::optional<double> _sayi(const char* s, std::optional<double> varsayilan) {
    if (s == nullptr) return varsayilan;
    // A copy is needed because `kirp` returns a view and the decimal comma is replaced in place: "
    // 1,5 " is parsed as "1.5". Text that doesn't parse gives the default, not an exception.
    std::string t(kirp(s));
    for (auto& c : t)
        if (c == ',') c = '.';
    if (auto x = sayi_oku_opt(t)) return *x;
    return varsayilan;
}

// Booleans, lists and objects give the default, as null does. Strings go through the text overload
// and so accept a decimal comma.
std::optional<double> _sayi(const Json& s, std::optional<double> varsayilan) {
    if (s.is_null()) return varsayilan;
    if (s.is_number()) return s.get<double>();
    if (s.is_string()) return _sayi(s.get_ref<const std::string&>().c_str(), varsayilan);
    return varsayilan;
}

std::string _gaz_kodu(std::string_view kod) {
    std::string_view t = kirp(kod);
    // Drops a decimal part, so "2.0" is looked up as "2" and gives "Oksijen"; without a dot, npos
    // keeps the whole text. An unknown code such as "7" becomes "Gaz 7", a name `_gaz_yaz` doesn't
    // find and for which it leaves the stored code alone.
    t = t.substr(0, t.find('.'));
    if (const std::string* ad = tablo_bul(GAZ_KODU, t)) return *ad;
    return "Gaz " + std::string(kod);
}

std::optional<double> _yuzde_binde(std::optional<double> v) {
    if (!v) return std::nullopt;
    // A percentage can't exceed 100, so a larger value is taken as per mille: 850 becomes 85,
    // while 100 stays 100. An empty value stays empty.
    if (*v > 100) return *v / 10.0;
    return v;
}

void _guc_oku(const Json& a, Json& k) {
    auto oz = [&](const char* ad) -> const Json& {
        static const Json yok;
        auto it = a.find(ad);
        return it == a.end() ? yok : *it;
    };
    // LaserCurrent decides the peak power when it can be read; PeakPower, put through
    // `_yuzde_binde`, is just the fallback. The unscaled PeakPower is also kept as "tepe_w". With
    // neither attribute, k is unchanged.
    std::optional<double> akim = _sayi(oz("LaserCurrent"));
    std::optional<double> tepe = _sayi(oz("PeakPower"));
    if (akim)
        k["tepe_guc"] = *akim;
    else if (tepe)
        k["tepe_guc"] = *_yuzde_binde(tepe);
    if (tepe) k["tepe_w"] = *tepe;
}

// ---------------------------------------------------------------- record

Json _bos_kademe() {
    // Used both for the stages of a new record and by `tamamla` to fill gaps in stored ones, so a
    // key added here reaches old records too.
    return Json{{"yukseklik", 5.0}, {"gaz", "Oksijen"}, {"basinc", 1.0},    {"tepe_guc", 100.0},
                {"guc", 100.0},     {"frekans", 1000.0}, {"odak", 0.0},     {"huzme", 1.0},
                {"sure", 500.0},    {"inis", 1000.0},    {"ufleme", 250.0}, {"adim_aktif", false},
                {"ekstra_aktif", false}};
}

// Besides making new records, this is the list of keys `tamamla` completes against. A field added
// here therefore appears in older records with its default. "id" and "tarih" are made afresh on
// every call, so two calls never describe the same record.
Json bos_parametre(const std::string& ad) {
    Json p = Json::object();
    p["id"] = yeni_kimlik();
    p["ad"] = ad;
    p["malzeme"] = "";
    p["kalinlik"] = 0.0;
    p["gaz"] = "Oksijen";
    p["nozul"] = "";
    p["kaynak"] = "";
    p["fsm"] = "";
    p["fsm_yolu"] = "";
    p["katman_no"] = 1;
    p["tarih"] = simdi_metni();
    p["kesim"] = Json{{"hiz", 50.0},          {"yukseklik", 0.8},     {"gaz", "Oksijen"},
                      {"basinc", 0.6},        {"tepe_guc", 100.0},    {"guc", 100.0},
                      {"akim", 100.0},        {"frekans", 5000.0},    {"odak", 0.0},
                      {"huzme", 0.0},         {"acma_gecikme", 50.0}, {"kapama_gecikme", 0.0},
                      {"kaldirma", 5.0},      {"kerf", 0.2},          {"mikro", 0.2},
                      {"ivme", 2000.0},       {"fir", 4.0},           {"yay_tol", 0.05},
                      {"kose_tol", 0.1}};
    Json kademeler = Json::array();
    // Nine stages exist from the start even though "kademe_sayisi" is 1; the count says how many
    // of them are used. `ham_guncelle` writes Pierce1 to Pierce9 from them.
    for (int i = 0; i < 9; ++i) kademeler.push_back(_bos_kademe());
    p["delme"] = Json{{"aktif", true}, {"kademe_sayisi", 1}, {"kademeler", std::move(kademeler)}};
    p["film"] = Json{{"aktif", false},   {"hiz", 100.0},     {"yukseklik", 1.0},
                     {"gaz", "Hava"},    {"basinc", 1.0},    {"tepe_guc", 100.0},
                     {"guc", 30.0},      {"frekans", 5000.0}, {"odak", 0.0}};
    p["sogutma"] = Json{{"aktif", false}, {"hiz", 200.0}, {"yukseklik", 5.0}, {"gaz", "Hava"},
                        {"basinc", 1.0}};
    p["yavas_giris"] = Json{{"aktif", false}, {"uzunluk", 0.0}, {"hiz", 5.0}};
    p["yavas_bitis"] = Json{{"aktif", false}, {"uzunluk", 0.0}, {"hiz", 5.0}};
    p["giris_hatti"] = Json{{"aktif", false}, {"yukseklik", 5.0}, {"hiz", 10.0},
                            {"stabil", 3.0},  {"frekans", 5000.0}, {"guc", 50.0}};
    p["kose"] = Json{{"aktif", false}, {"aci", 100.0}, {"uzunluk", 5.0},
                     {"hiz", 5.0},     {"guc", 10.0},  {"frekans", 10.0}};
    Json bayraklar = Json::object();
    for (const auto& [anahtar, etiket] : BAYRAKLAR) bayraklar[anahtar] = false;
    p["bayraklar"] = std::move(bayraklar);
    p["kaldirma_azalt"] = false;
    p["coklu_kesme"] = false;
    p["coklu_sayi"] = 0;
    p["mod"] = "Standart";
    p["egriler"] = Json{{"guc", bos_egri()}, {"frekans", bos_egri()}};
    // Null means the record has no laser power of its own; `ham_guncelle` then takes its argument,
    // or 1000 W.
    p["lazer_w"] = nullptr;
    p["yalniz_fsm"] = false;
    p["notlar"] = "";
    p["ham"] = Json::object();
    return p;
}

// Fills gaps in place and returns p itself. Values already present are kept, even null ones.
// Sections are completed one level deep, so a missing "kerf" inside "kesim" is added, but a
// missing "oz" inside one of the two curves is not.
Json& tamamla(Json& p) {
    if (!p.is_object()) throw DegerHatasi("Parametre kaydı bir sözlük değil.");
    // The default record's name only shows when p has no name of its own.
    const Json varsayilan = bos_parametre("Parametre");
    // A section that has the wrong type is left as found; just "delme" and its stages are checked
    // below. Others throw later, when `uye` or `al` reads them.
    for (const auto& [anahtar, deger] : varsayilan.items()) {
        auto it = p.find(anahtar);
        if (it == p.end()) {
            p[anahtar] = deger;
        } else if (it->is_object() && deger.is_object()) {
            for (const auto& [alt, alt_deger] : deger.items())
                if (!it->contains(alt)) (*it)[alt] = alt_deger;
        }
    }
    // The reference is taken after the loop above, because adding keys to p may move its entries.
    Json& delme = p["delme"];
    if (!delme.is_object()) throw DegerHatasi("Parametre kaydının delme bölümü bir sözlük değil.");
    // The stages are completed in a copy and stored at the end, so a throw for a bad stage leaves
    // the stored list as it was. A missing or empty list becomes nine blank stages; a list longer
    // than nine keeps its extra entries.
    Json kademeler = Json::array();
    if (auto it = delme.find("kademeler"); it != delme.end() && truthy(*it)) {
        if (!it->is_array()) throw DegerHatasi("Delme kademeleri bir liste değil.");
        kademeler = *it;
    }
    while (kademeler.size() < 9) kademeler.push_back(_bos_kademe());
    const Json bos = _bos_kademe();
    for (auto& kademe : kademeler) {
        if (!kademe.is_object()) throw DegerHatasi("Delme kademesi bir sözlük değil.");
        for (const auto& [anahtar, deger] : bos.items())
            if (!kademe.contains(anahtar)) kademe[anahtar] = deger;
    }
    delme["kademeler"] = std::move(kademeler);
    return p;
}

// Splits a file name into record fields. "Paslanmaz_3mm_N2_D2.0.fsm" gives ad
// "Paslanmaz_3mm_N2_D2.0", kalinlik 3, gaz "Azot", nozul "D2.0" and malzeme "Paslanmaz". A field
// for which no word was found is absent from the result, not empty.
Json ad_coz(std::string_view ad) {
    std::string taban(ad);
    if (taban.size() >= 4) {
        std::string uzanti = ascii_buyuk(taban.substr(taban.size() - 4));
        if (uzanti == ".FSM" || uzanti == ".LCM" || uzanti == ".XML") taban.resize(taban.size() - 4);
    }
    taban = std::string(kirp(taban));

    // ad: runs of white space made one blank; tokens: split also at "_" and "-".
    std::string tek;
    std::vector<std::string> parcalar;
    std::string parca;
    bool bosluk_oncesi = false;
    // Text is copied byte by byte. A multi-byte letter passes through intact because its
    // continuation bytes, looked at alone, decode to U+FFFD and so are neither blank nor
    // separator. Just white space advances by more than one byte.
    for (std::size_t i = 0; i < taban.size();) {
        std::size_t n = bosluk_boyu(taban, i);
        // "_" and "-" end a word but stay in ad, whereas white space both ends a word and shrinks
        // to one blank in ad.
        bool ayirici = n > 0 || taban[i] == '_' || taban[i] == '-';
        if (n > 0) {
            if (!bosluk_oncesi) tek += ' ';
            bosluk_oncesi = true;
        } else {
            tek += taban[i];
            bosluk_oncesi = false;
            n = 1;
        }
        if (ayirici) {
            if (!parca.empty()) parcalar.push_back(std::move(parca));
            parca.clear();
        } else {
            parca += taban[i];
        }
        i += n;
    }
    if (!parca.empty()) parcalar.push_back(std::move(parca));

    Json sonuc = Json::object();
    sonuc["ad"] = tek;
    bool kalinlik_var = false, gaz_var = false, nozul_var = false;
    std::vector<std::string> kalan;
    for (const std::string& p : parcalar) {
        std::string u;
        try {
            u = buyuk_harf(p);
        } catch (const Hata&) {
            u = ascii_buyuk(p);  // not UTF-8: the ASCII letters still count
        }
        double x = 0;
        // Each kind is taken once, from the first word that fits; a second gas or a second "5mm"
        // falls through to the material words. The length tests keep a bare "mm" or "D" from being
        // read as a number with no digits.
        if (!kalinlik_var && u.size() > 2 && u.ends_with("MM") &&
            sayi_deseni(std::string_view(u).substr(0, u.size() - 2), x)) {
            sonuc["kalinlik"] = x;
            kalinlik_var = true;
        } else if (const std::string* g = gaz_var ? nullptr : tablo_bul(GAZ_ESLE, u)) {
            sonuc["gaz"] = *g;
            gaz_var = true;
        } else if (!nozul_var && u.size() > 1 && u[0] == 'D' &&
                   sayi_deseni(std::string_view(u).substr(1), x)) {
            sonuc["nozul"] = u;
            nozul_var = true;
        } else {
            kalan.push_back(p);
        }
    }
    // A bare number counts as the thickness only after all words were seen, because one with a
    // unit takes precedence: "Celik 1 3mm" gives kalinlik 3 and malzeme "Celik 1", while "Celik 3"
    // gives 3 and "Celik". The word is erased so that it doesn't show up in the material as well;
    // the loop must stop there, since erasing invalidates the iterator.
    if (!kalinlik_var) {
        for (auto it = kalan.begin(); it != kalan.end(); ++it) {
            double x = 0;
            if (sayi_deseni(*it, x)) {
                sonuc["kalinlik"] = x;
                kalan.erase(it);
                break;
            }
        }
    }
    if (!kalan.empty()) {
        std::string m;
        for (const auto& k : kalan) m += (m.empty() ? "" : " ") + k;
        sonuc["malzeme"] = m;
    }
    return sonuc;
}

// ---------------------------------------------------------------- writers

namespace {

// Stricter than `_sayi`: a value that is no number throws `DonusumHatasi` and doesn't fall back to
// a default, and a decimal comma is not replaced first. Booleans throw too, which is why callers
// that accept them test for them beforehand.
double yazilacak_sayi(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        if (auto x = sayi_oku_opt(v.get_ref<const std::string&>())) return *x;
        throw DonusumHatasi("Sayıya çevrilemedi: " + v.get<std::string>());
    }
    throw DonusumHatasi("Sayıya çevrilemedi: " + v.dump());
}

// float(v or 0) for a written value.
double yazilacak_sayi_veya_sifir(const Json& v) {
    if (!truthy(v)) return 0.0;
    if (v.is_boolean()) return 1.0;
    return yazilacak_sayi(v);
}

// Collects pugixml output in memory. The printer may deliver it in several pieces, hence the
// append.
struct MetinYazici : pugi::xml_writer {
    std::string metin;
    void write(const void* veri, size_t boyut) override {
        metin.append(static_cast<const char*>(veri), boyut);
    }
};

}  // namespace

// Python's str() of a stored attribute value.
std::string duz_metin(const Json& v) {
    // A string is returned without quotes, which dump() would add. Null, true and false come out
    // as "None", "True" and "False".
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "None";
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number_float()) return kisa_sayi(v.get<double>());
    return v.dump();
}

bool xml_adi_mi(std::string_view ad) {
    if (ad.empty()) return false;
    for (std::size_t i = 0; i < ad.size(); ++i) {
        const auto c = static_cast<unsigned char>(ad[i]);
        // Bytes from 0x80 up pass as letters without being decoded, so names with Turkish letters
        // are accepted. Digits, "-" and "." are refused as the first character.
        bool harf = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
                    c >= 0x80;
        bool diger = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!(harf || (i > 0 && diger))) return false;
    }
    return true;
}

// Null becomes "0" and booleans "true" or "false"; other values must be numbers or numeric text.
std::string _yaz(const Json& v) {
    if (v.is_null()) return "0";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Nine significant digits, then the zero before the point is dropped: 0.5 gives ".5", -0.25
    // gives "-.25", while 0 stays "0" and 10.5 stays "10.5".
    std::string s = bicim("%.9g", yazilacak_sayi(v));
    if (s.starts_with("0."))
        s.erase(0, 1);
    else if (s.starts_with("-0."))
        s.erase(1, 1);
    return s;
}

void _gaz_yaz(Json& oz, const Json& gaz) {
    // Three outcomes: a known name writes its code, an empty gas removes the attribute, and an
    // unknown name such as "Gaz 7" leaves the attribute as it was, so a code read from a package
    // survives being written back.
    const std::string* kod =
        gaz.is_string() ? tablo_bul(GAZ_KODLARI, gaz.get_ref<const std::string&>()) : nullptr;
    if (kod)
        oz["GasType"] = *kod;
    else if (!truthy(gaz))
        oz.erase("GasType");
}

// The same setting is written twice, as a percentage and in watts: 80 % of a 1500 W laser gives
// LaserCurrent "80" and PeakPower "1200". `_guc_oku` prefers the percentage when reading.
void _guc_yaz(Json& oz, const Json& yuzde, double lazer_w) {
    oz["LaserCurrent"] = _yaz(yuzde);
    oz["PeakPower"] = _yaz(yuvarla_ondalik(yazilacak_sayi_veya_sifir(yuzde) * lazer_w / 100.0, 3));
}

std::string egri_xml(std::string_view etiket, const Json& egri) {
    const Json& nok = uye(egri, "noktalar");
    // A curve without points is a bare empty element; its stored attributes and repeat count are
    // not looked at.
    if (!truthy(nok)) return "<" + std::string(etiket) + "/>";
    if (!nok.is_array()) throw DegerHatasi("Eğri noktaları bir liste değil.");

    Json oz = Json::object();
    if (const Json& kayitli = uye(egri, "oz"); truthy(kayitli)) {
        if (!kayitli.is_object()) throw DegerHatasi("Eğri öznitelikleri bir sözlük değil.");
        oz = kayitli;
    }
    // Each point is written this many times in a row. Missing, empty or zero counts mean 4.
    long long tekrar = 4;
    if (const Json& t = uye(egri, "tekrar"); truthy(t)) {
        std::optional<double> x = t.is_boolean() ? std::optional<double>(1.0) : as_number(t);
        if (!x) throw DegerHatasi("Eğri tekrar sayısı bir sayı değil.");
        tekrar = tamsayiya<long long>(*x);
        if (tekrar == 0) tekrar = 4;
    }
    // A hand-edited repeat count must not make a file of millions of lines.
    if (tekrar < 0 || static_cast<double>(tekrar) * static_cast<double>(nok.size()) > 1e6)
        throw DegerHatasi("Eğri tekrar sayısı geçersiz: " + std::to_string(tekrar));
    // Replaces a stored KnotCount, since the number must match the lines written below: 5 points
    // with repeat 4 make 20.
    oz["KnotCount"] = std::to_string(static_cast<long long>(nok.size()) * tekrar);
    // An active curve keeps its stored SmoothType and gets "3" just when it has none. For an
    // inactive curve the attribute is removed, even if the stored attributes carry it.
    if (truthy(uye(egri, "aktif"))) {
        if (!oz.contains("SmoothType")) oz["SmoothType"] = "3";
    } else {
        oz.erase("SmoothType");
    }

    // The opening tag goes through pugixml, which escapes the attribute values
    // taken from a package; names cannot be escaped, so they are checked.
    if (!xml_adi_mi(etiket)) throw DegerHatasi("Geçersiz XML öğe adı: " + std::string(etiket));
    pugi::xml_document belge;
    pugi::xml_node oge = belge.append_child(std::string(etiket).c_str());
    for (const auto& [ad, deger] : oz.items()) {
        if (!xml_adi_mi(ad)) throw DegerHatasi("Geçersiz XML öznitelik adı: " + ad);
        oge.append_attribute(ad.c_str()).set_value(duz_metin(deger).c_str());
    }
    MetinYazici yazici;
    // The flag against empty-element tags matters: it makes the output end in a separate closing
    // tag, whose length is the name plus 3 characters. With a self-closing tag the cut below would
    // remove part of the attributes. Raw format adds no line break that would upset the count.
    oge.print(yazici, "", pugi::format_raw | pugi::format_no_empty_element_tags);
    std::string acilis = yazici.metin;
    acilis.resize(acilis.size() - (etiket.size() + 3));  // drop "</etiket>"

    std::string sonuc = acilis;
    sonuc += "\n\t<NormalS X=\"1\"/>\n\t<NormalE X=\"1\"/>\n\t<Bound Top=\"1\" Right=\"100\" Bottom=\"100\"/>";
    // Coordinates keep their leading zero here, unlike values from `_yaz`. A point must be exactly
    // two JSON numbers; numeric text is refused.
    for (const Json& n : nok) {
        if (!n.is_array() || n.size() != 2 || !n[0].is_number() || !n[1].is_number())
            throw DegerHatasi("Eğri noktası bir sayı çifti değil.");
        std::string satir = "\n\t<Knot X=\"" + bicim("%.9g", n[0].get<double>()) + "\" Y=\"" +
                            bicim("%.9g", n[1].get<double>()) + "\"/>";
        for (long long i = 0; i < tekrar; ++i) sonuc += satir;
    }
    sonuc += "\n</" + std::string(etiket) + ">";
    return sonuc;
}

// Writes the record's values into a copy of its raw controller data and returns that copy. Entries
// of the raw data that have no counterpart here survive unchanged. p is completed by `tamamla`,
// but its own "ham" stays as it was; storing the result is up to the caller.
Json ham_guncelle(Json& p, std::optional<double> lazer_w) {
    tamamla(p);
    Json h = Json::object();
    if (const Json& eski = p["ham"]; truthy(eski)) {
        if (!eski.is_object()) throw DegerHatasi("Ham makine kaydı bir sözlük değil.");
        h = eski;
    }
    if (!h.contains("Channel"))
        h["Channel"] = Json{{"ParamFlag", "768"}, {"DefPwmFreqFunc", "true"}, {"DefPwmRatioFunc", "true"}};
    auto giris = [&](const std::string& ad) -> Json& {
        Json& e = h[ad];
        if (e.is_null()) e = Json::object();
        if (!e.is_object()) throw DegerHatasi("Ham makine kaydının öğesi bir sözlük değil: " + ad);
        return e;
    };
    // h is an ordered map over a vector: a new entry moves the others, so each
    // entry reference below is used up before the next entry is taken.
    Json& cp = giris("CamParams");
    // k and d point into p, not into h, so the later calls of giris can't move them. Reading
    // p["lazer_w"] below doesn't either: `tamamla` has put the key there, so no entry is added.
    const Json& k = al(p, "kesim");
    const Json& d = al(p, "delme");

    // Laser power in watts for PeakPower: the record's own value first, then the argument if it is
    // not 0, then 1000.
    double guc_w = 1000.0;
    if (truthy(p["lazer_w"]))
        guc_w = yazilacak_sayi_veya_sifir(p["lazer_w"]);
    else if (lazer_w && *lazer_w != 0)
        guc_w = *lazer_w;

    cp["WorkSpeed"] = _yaz(al(k, "hiz"));
    cp["LiftHeight"] = _yaz(al(k, "kaldirma"));
    cp["DelayBeforeLaserOff"] = _yaz(al(k, "kapama_gecikme"));
    // Switching piercing off writes a count of 0 but still writes the stages further down, so
    // their settings are not lost.
    cp["PierceStepCount"] =
        truthy(uye(d, "aktif"))
            ? std::to_string(tamsayiya<long long>(yazilacak_sayi(al(d, "kademe_sayisi"))))
            : "0";
    const Json& yg = al(p, "yavas_giris");
    const Json& yb = al(p, "yavas_bitis");
    // A length of 0 is how a disabled slow start or end is expressed; the speed is written either
    // way.
    cp["SlowLeadLength"] = truthy(uye(yg, "aktif")) ? _yaz(al(yg, "uzunluk")) : "0";
    cp["SlowLeadSpeed"] = _yaz(al(yg, "hiz"));
    cp["SlowEndLength"] = truthy(uye(yb, "aktif")) ? _yaz(al(yb, "uzunluk")) : "0";
    cp["SlowEndSpeed"] = _yaz(al(yb, "hiz"));
    const Json& kerf = uye(k, "kerf");
    // CutGap is not added for an empty kerf, but one that exists is updated, even to 0. The stored
    // style is kept: with "0,2" present a kerf of 0.15 becomes "0,15", otherwise it becomes ".15".
    if (cp.contains("CutGap") || truthy(kerf)) {
        const Json& eski = cp["CutGap"];
        if (eski.is_string() && eski.get_ref<const std::string&>().find(',') != std::string::npos) {
            std::string s = bicim("%g", yazilacak_sayi_veya_sifir(kerf));
            for (auto& c : s)
                if (c == '.') c = ',';
            cp["CutGap"] = s;
        } else {
            cp["CutGap"] = _yaz(kerf);
        }
    }

    // The default applies to a missing key; a stored null is passed on and written as "0". It
    // returns a copy because the default has no object to refer to.
    auto varsa = [](const Json& j, const char* anahtar, double varsayilan) -> Json {
        auto it = j.find(anahtar);
        return it == j.end() ? Json(varsayilan) : *it;
    };
    Json& cut = giris("Cut");
    cut["Height"] = _yaz(al(k, "yukseklik"));
    cut["GasPressure"] = _yaz(al(k, "basinc"));
    cut["PwmFreq"] = _yaz(al(k, "frekans"));
    // The record holds percent, the controller data a fraction: 50 becomes 0.5 and is written
    // ".5". Stages below do the same.
    cut["PwmRatio"] = _yaz(yazilacak_sayi_veya_sifir(uye(k, "guc")) / 100.0);
    cut["Focus"] = _yaz(al(k, "odak"));
    cut["TimeStay"] = _yaz(al(k, "acma_gecikme"));
    cut["BeamSize"] = _yaz(varsa(k, "huzme", 1));
    _gaz_yaz(cut, uye(k, "gaz"));
    _guc_yaz(cut, uye(k, "tepe_guc"), guc_w);

    Json& lcp = giris("LayerCutParams");
    lcp["WorkAcc"] = _yaz(varsa(k, "ivme", 2000));
    lcp["FirFreq"] = _yaz(varsa(k, "fir", 4));
    lcp["ArcTolerance"] = _yaz(varsa(k, "yay_tol", 0.05));
    lcp["CornerTolerance"] = _yaz(varsa(k, "kose_tol", 0.1));

    const Json& kademeler = al(d, "kademeler");
    // Element numbers start at 1, and stages past the ninth are not written.
    for (std::size_t i = 0; i < kademeler.size() && i < 9; ++i) {
        const Json& s = kademeler[i];
        Json& e = giris("Pierce" + std::to_string(i + 1));
        // Bits 2 and 4 of Flags belong to the two switches of the stage; the others are carried
        // over. Stored 7 with just "ekstra_aktif" set gives 7 & ~6 = 1, then 1 | 4 = 5. The key is
        // tested first because e["Flags"] would create it, and a result of 0 removes it.
        double eski = _sayi(e.contains("Flags") ? e["Flags"] : Json(), 0.0).value_or(0.0);
        long long bayrak = tamsayiya<long long>(eski) & ~6LL;
        if (truthy(uye(s, "ekstra_aktif"))) bayrak |= 4;
        if (truthy(uye(s, "adim_aktif"))) bayrak |= 2;
        e["Height"] = _yaz(al(s, "yukseklik"));
        e["GasPressure"] = _yaz(al(s, "basinc"));
        e["PwmFreq"] = _yaz(al(s, "frekans"));
        e["PwmRatio"] = _yaz(yazilacak_sayi_veya_sifir(uye(s, "guc")) / 100.0);
        e["Focus"] = _yaz(al(s, "odak"));
        e["TimeStay"] = _yaz(al(s, "sure"));
        e["TimeFollow"] = _yaz(al(s, "inis"));
        e["TimeBlow"] = _yaz(al(s, "ufleme"));
        e["BeamSize"] = _yaz(varsa(s, "huzme", 1));
        _gaz_yaz(e, uye(s, "gaz"));
        _guc_yaz(e, uye(s, "tepe_guc"), guc_w);
        if (bayrak != 0)
            e["Flags"] = std::to_string(bayrak);
        else
            e.erase("Flags");
    }
    return h;
}

// ---------------------------------------------------------------- timing

double _trapez(double L, double v, double a) {
    // Travel time over L mm from rest to rest, with peak speed v and acceleration a. Nothing to
    // travel takes no time.
    if (L <= 0) return 0.0;
    // The floor keeps a zero speed from dividing by zero; without an acceleration the speed counts
    // as constant.
    v = std::max(v, 0.01);
    if (a <= 0) return L / v;
    // v * v / a is the length needed to speed up and brake. For v = 100 and a = 2000 that is 5 mm:
    // 10 mm take 0.1 + 0.05 = 0.15 s, while 1.25 mm never reach full speed and take 2 * sqrt(1.25
    // / 2000) = 0.05 s. Both formulas give 0.1 s at 5 mm.
    if (L >= v * v / a) return L / v + v / a;
    return 2.0 * std::sqrt(L / a);
}

// Chooses the record for a layer and the section, "kesim" or "film", that holds its speed and gas.
// The pointer leads into katmanlar, which must outlive it, and is null when no record applies.
std::pair<const Json*, std::string> _katman_param(const Json& katmanlar, std::string_view tip) {
    auto kayit = [&](const char* k) -> const Json* {
        if (!katmanlar.is_object()) return nullptr;
        auto it = katmanlar.find(k);
        return it == katmanlar.end() || it->is_null() ? nullptr : &*it;
    };
    auto var = [&](const char* k) -> const Json* {
        const Json* r = kayit(k);
        return r && truthy(*r) ? r : nullptr;
    };
    auto film_acik = [](const Json* r) { return truthy(uye(al(*r, "film"), "aktif")); };
    // Order for this layer: its own record, then the cutting record if its film section is on,
    // then the marking record, then the cutting record as it is.
    if (tip == "tabaka") {
        if (const Json* t = var("tabaka")) return {t, film_acik(t) ? "film" : "kesim"};
        if (const Json* k = var("kesim"); k && film_acik(k)) return {k, "film"};
    }
    if (tip == "tabaka" || tip == "isaretleme") {
        if (const Json* m = var("isaretleme")) return {m, "kesim"};
    }
    // Unlike the cases above, this may return an empty record, so the caller has to test the value
    // as well as the pointer.
    return {kayit("kesim"), "kesim"};
}

double delme_suresi_ms(const Json& p, const Json& /*makine*/) {
    const Json& d = al(p, "delme");
    if (!truthy(uye(d, "aktif"))) return 0.0;
    double sayi = sayi_veya_sifir(uye(d, "kademe_sayisi"), "kademe_sayisi");
    if (sayi <= 0) return 0.0;
    // NaN passes the comparison above, as it is not <= 0, and must be caught before the conversion
    // to an integer below.
    if (std::isnan(sayi)) throw DegerHatasi("Kademe sayısı bir sayı değil.");
    const Json& kademeler = al(d, "kademeler");
    if (!kademeler.is_array()) throw DegerHatasi("Delme kademeleri bir liste değil.");
    // The count is compared as a double first, because converting one too large for size_t is
    // undefined. Fractions are cut: 2.7 means 2 stages.
    std::size_t n = sayi >= static_cast<double>(kademeler.size())
                        ? kademeler.size()
                        : static_cast<std::size_t>(sayi);
    double toplam = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Json& s = kademeler[i];
        // Blow and step-down times count only with their switches on. A default stage takes 500
        // ms, and with both switches on 500 + 250 + 1000 = 1750 ms.
        toplam += sayi_veya_sifir(uye(s, "sure"), "sure");
        if (truthy(uye(s, "ekstra_aktif"))) toplam += sayi_veya_sifir(uye(s, "ufleme"), "ufleme");
        if (truthy(uye(s, "adim_aktif"))) toplam += sayi_veya_sifir(uye(s, "inis"), "inis");
    }
    return toplam;
}

// 50 mm/s is 50 * 60 / 1000 = 3 m/min; the next function is the inverse.
double mm_s_m_dk(double v) { return v * 60.0 / 1000.0; }
double m_dk_mm_s(double v) { return v * 1000.0 / 60.0; }

namespace {
// A null speed counts as 0; text, even numeric, and booleans throw.
double hiz_degeri(const Json& v) {
    if (v.is_null()) return 0.0;
    if (v.is_number()) return v.get<double>();
    throw DegerHatasi("Hız bir sayı değil.");
}
}  // namespace

double mm_s_m_dk(const Json& v) { return mm_s_m_dk(hiz_degeri(v)); }
double m_dk_mm_s(const Json& v) { return m_dk_mm_s(hiz_degeri(v)); }

// A default record named "A" gives "A  ·  50 mm/s (3.0 m/dk)  ·  delme 1 kademe 500 ms". With
// piercing off the time is 0 while the stage count is still shown.
std::string ozet_metin(const Json& p) {
    const Json& ad = al(p, "ad");
    const Json& hiz = al(al(p, "kesim"), "hiz");
    if (!hiz.is_number()) throw DegerHatasi("Kesim hızı bir sayı değil.");
    const double v = hiz.get<double>();
    const Json& ks = al(al(p, "delme"), "kademe_sayisi");
    if (!ks.is_number()) throw DegerHatasi("Kademe sayısı bir sayı değil.");
    return (ad.is_string() ? ad.get<std::string>() : duz_metin(ad)) + "  ·  " + bicim("%g", v) +
           " mm/s (" + bicim("%.1f", mm_s_m_dk(v)) + " m/dk)  ·  delme " +
           std::to_string(tamsayiya<long long>(ks.get<double>())) + " kademe " +
           bicim("%.0f", delme_suresi_ms(p, VARSAYILAN_MAKINE)) + " ms";
}

// Lengths of the stretches between sharp corners, in path order. `plan_suresi` times each as a
// move from rest to rest, so a 10 × 10 square with a 30° limit gives four stretches of 10, while a
// finely divided circle gives one. The corner where a closed path meets its start is not examined.
std::vector<double> _zincirler(const Nokta_listesi& pl, double kose_acisi) {
    std::vector<double> zincirler;
    if (pl.size() < 2) return zincirler;
    const double esik = kose_acisi * std::numbers::pi / 180.0;
    double uzunluk = 0.0;
    std::optional<double> onceki;
    for (std::size_t k = 0; k + 1 < pl.size(); ++k) {
        const double dx = pl[k + 1].x - pl[k].x;
        const double dy = pl[k + 1].y - pl[k].y;
        const double boy = std::sqrt(dx * dx + dy * dy);
        // A repeated point has no direction. Skipping it leaves onceki alone, so the turn is
        // measured between the real segments on either side.
        if (boy < 1e-9) continue;
        const double yon = std::atan2(dy, dx);
        // The difference is wrapped into half a turn either way before comparing. From 170° to
        // -170° it is -340°; adding 180, taking it modulo 360 and subtracting 180 gives 20°, the
        // real turn.
        if (onceki) {
            const double donus =
                std::abs(floormod(yon - *onceki + std::numbers::pi, 2 * std::numbers::pi) -
                         std::numbers::pi);
            if (donus > esik) {
                zincirler.push_back(uzunluk);
                uzunluk = 0.0;
            }
        }
        uzunluk += boy;
        onceki = yon;
    }
    if (uzunluk > 0) zincirler.push_back(uzunluk);
    return zincirler;
}

// Estimated time in seconds: the bare total, or with ayrinti an object with one entry per row of
// `KALEM_ADLARI` plus "toplam". A null makine means the defaults alone.
Json plan_suresi(const SureGirdisi& plan, const Json& katmanlar, const Json& makine, bool ayrinti) {
    Json m = VARSAYILAN_MAKINE;
    if (!makine.is_null()) {
        if (!makine.is_object()) throw DegerHatasi("Makine profili bir sözlük değil.");
        // Key by key into an ordered object is quadratic in the profile's key count.
        Anahtarli ekle(m);
        for (const auto& [anahtar, deger] : makine.items()) ekle.koy(anahtar, deger);
    }
    auto sayi = [&](const char* anahtar) { return sayi_veya_sifir(m[anahtar], anahtar); };

    double kalem[9] = {};  // in the order of KALEM_ADLARI
    enum { KESIM, ISARETLEME, TABAKA, DELME, BOS, KALDIRMA, SOGUTMA, GECIKME, HAZIRLIK };
    // Counted once and independent of the steps, so a plan without steps still costs its
    // preparation time.
    kalem[HAZIRLIK] = sayi("levha_hazirlik");

    // Empty before the first step and after one without a gas. Either way the next step pays the
    // longer first-opening delay, not the change delay.
    std::optional<Json> onceki_gaz;
    for (std::size_t i = 0; i < plan.adimlar.size(); ++i) {
        const SureGirdisi::Adim& adim = plan.adimlar[i];
        // A tip other than the two named here counts as cutting.
        const int kalem_no = adim.tip == "isaretleme" ? ISARETLEME : adim.tip == "tabaka" ? TABAKA : KESIM;
        const char* kalem_adi = KALEM_ADLARI[static_cast<std::size_t>(kalem_no)].first.c_str();
        auto [p, bolum] = _katman_param(katmanlar, kalem_adi);
        // A step whose layer has no record adds nothing, not even its travel, and leaves the
        // remembered gas untouched.
        if (p == nullptr || !truthy(*p)) continue;
        const Json& K = al(*p, "kesim");
        // B supplies speed and gas, with K as the fallback for each. Acceleration, lift height and
        // laser delays come from K even when the film section is in use.
        const Json& B = bolum == "film" ? al(*p, "film") : K;

        double v = 1.0;
        if (truthy(uye(B, "hiz")))
            v = sayi_veya_sifir(uye(B, "hiz"), "hiz");
        else if (truthy(uye(K, "hiz")))
            v = sayi_veya_sifir(uye(K, "hiz"), "hiz");
        const double a = truthy(uye(K, "ivme")) ? sayi_veya_sifir(uye(K, "ivme"), "ivme") : sayi("kesim_ivme");

        // Travel i leads to step i; the list may be shorter than the steps, and then the rest have
        // no travel time.
        if (i < plan.bos_hareketler.size()) {
            const auto& [bas, son] = plan.bos_hareketler[i];
            const double L = std::hypot(son.x - bas.x, son.y - bas.y);
            kalem[BOS] += _trapez(L, sayi("hareket_hizi"), sayi("hareket_ivme"));
            // A short move keeps the head down if either the layer or the machine allows it. It
            // still costs its travel time; just the lift is saved.
            const bool kisa = (truthy(uye(al(*p, "bayraklar"), "kisa_hareket")) ||
                               truthy(m["kisa_hareket_opt"])) &&
                              L < sayi("kisa_hareket_esigi");
            if (L > 0.000001 && !kisa) {
                // A lift of 500 or more stands for a full retract and is replaced by "tam_kalkma",
                // or 50 mm if that is empty. The factor 2 covers up and down: 5 mm at 200 mm/s
                // cost 0.05 s.
                double h = sayi_veya_sifir(uye(K, "kaldirma"), "kaldirma");
                if (h >= 500) h = truthy(m["tam_kalkma"]) ? sayi("tam_kalkma") : 50.0;
                kalem[KALDIRMA] += 2 * h / std::max(sayi("z_hizi"), 1.0);
            }
        }

        std::optional<Json> gaz;
        if (truthy(uye(B, "gaz")))
            gaz = uye(B, "gaz");
        else if (truthy(uye(K, "gaz")))
            gaz = uye(K, "gaz");
        // A step without a gas leaves none behind: the next one opens the gas again.
        if (!onceki_gaz)
            kalem[GECIKME] += sayi("ilk_gaz_gecikme") / 1000;
        else if (!gaz || *gaz != *onceki_gaz)
            kalem[GECIKME] += sayi("gaz_degistirme") / 1000;
        onceki_gaz = gaz;

        // The gas delay belongs to the piercing entry and is added even when the record has
        // piercing switched off. Marking steps pay neither.
        if (!adim.isaretleme) kalem[DELME] += (delme_suresi_ms(*p, m) + sayi("gaz_gecikme")) / 1000;
        kalem[GECIKME] += (sayi_veya_sifir(uye(K, "acma_gecikme"), "acma_gecikme") +
                           sayi_veya_sifir(uye(K, "kapama_gecikme"), "kapama_gecikme")) /
                          1000;

        double t = 0.0;
        const double kose = sayi("kose_acisi");
        for (const auto& pl : adim.kesim_parcalari)
            for (double zincir : _zincirler(pl, kose)) t += _trapez(zincir, v, a);
        // Slow stretches are already in t at full speed, so just the difference is added: 10 mm at
        // 5 mm/s with v = 50 add 2 - 0.2 = 1.8 s. max() drops it when the "slow" speed is the
        // faster one. This is added once per step, not per piece of its path.
        if (!adim.isaretleme && !adim.kesim_parcalari.empty()) {
            for (const char* bolum_adi : {"yavas_giris", "yavas_bitis"}) {
                const Json& y = al(*p, bolum_adi);
                if (truthy(uye(y, "aktif")) && truthy(uye(y, "uzunluk")) && truthy(uye(y, "hiz"))) {
                    const double u = sayi_veya_sifir(uye(y, "uzunluk"), "uzunluk");
                    t += std::max(0.0, u / sayi_veya_sifir(uye(y, "hiz"), "hiz") - u / v);
                }
            }
            const Json& g = al(*p, "giris_hatti");
            if (truthy(uye(g, "aktif")) && truthy(uye(g, "stabil")) && truthy(uye(g, "hiz"))) {
                const double s = sayi_veya_sifir(uye(g, "stabil"), "stabil");
                t += std::max(0.0, s / sayi_veya_sifir(uye(g, "hiz"), "hiz") - s / v);
            }
        }
        kalem[kalem_no] += t;
        kalem[SOGUTMA] += static_cast<double>(adim.sogutma_sayisi) * sayi("sogutma_noktasi") / 1000;
    }

    double toplam = 0.0;
    // Both forms of the result rest on the same nine sums, so "toplam" agrees with the entries
    // listed beside it.
    for (double x : kalem) toplam += x;
    if (!ayrinti) return toplam;
    Json sonuc = Json::object();
    for (std::size_t j = 0; j < KALEM_ADLARI.size(); ++j) sonuc[KALEM_ADLARI[j].first] = kalem[j];
    sonuc["toplam"] = toplam;
    return sonuc;
}

// Uses the full estimate when a cutting layer with real parameters exists; without one, or when
// its record is marked "yalniz_fsm", basit_sure gets three plain numbers from tek.
Json teknoloji_suresi(const SureGirdisi& plan, const BasitSure& basit_sure, const Json& tek,
                      bool ayrinti) {
    if (!tek.is_object()) throw DegerHatasi("Teknoloji bilgisi bir sözlük değil.");
    const Json& katmanlar = uye(tek, "katmanlar");
    if (truthy(katmanlar)) {
        const Json& kesim = uye(katmanlar, "kesim");
        if (truthy(kesim) && !truthy(uye(kesim, "yalniz_fsm")))
            return plan_suresi(plan, katmanlar, uye(tek, "makine"), ayrinti);
    }
    auto sayi = [&](const char* anahtar) {
        const Json& v = al(tek, anahtar);
        // Stricter than in `plan_suresi`: a missing key or a null throws here, as there is no
        // default to fall back on.
        if (!v.is_number()) throw DegerHatasi(std::string("Sayı olmalı: ") + anahtar);
        return v.get<double>();
    };
    const double sure = basit_sure(sayi("hiz"), sayi("delme"), sayi("bos_hareket_hizi"));
    if (!ayrinti) return sure;
    // "basit" tells the caller that there is a total but no breakdown by kind.
    return Json{{"toplam", sure}, {"basit", true}};
}

}  // namespace velmorak
