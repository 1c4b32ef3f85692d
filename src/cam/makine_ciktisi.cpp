// The controller package writer and its read-back (see makine_ciktisi.h).
#include "cam/makine_ciktisi.h"

#include <zip.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <set>

#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "cam/parametre.h"
#include "cam/parametre_ic.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/zip.h"

namespace velmorak {

namespace {

constexpr double PI = 3.14159265358979323846;

// The low byte goes first whatever the byte order of the host, because the bytes are shifted out
// instead of copied from memory. The cast to unsigned keeps negative values well defined: 1322
// becomes 2A 05 00 00, and -1 becomes four FF bytes. u32_oku and i32_oku undo exactly this order.
void i32_ekle(std::string& b, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}
void u32_ekle(std::string& b, std::uint32_t u) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}
void i64_ekle(std::string& b, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    for (int k = 0; k < 8; ++k) b.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}
// memcpy takes the bit pattern of the double, which is then written low byte first like the
// integers. A numeric cast would round the value; this way f64_oku gives back the same double bit
// for bit.
void f64_ekle(std::string& b, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int k = 0; k < 8; ++k) b.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}
// Overwrites four bytes in place and leaves the length alone, so the offsets behind them stay
// valid. poly_sekil relies on this when it patches the handle and then the channel in a copy of a
// template.
void i32_yaz(std::string& b, std::size_t ofs, std::int32_t v) {
    std::string t;
    i32_ekle(t, v);
    b.replace(ofs, 4, t);
}
// Record marks are one byte repeated four times: C1 opens and C0 closes a member (_uye), D1 opens
// and D0 closes an object (_nesne).
void isaret_ekle(std::string& b, unsigned char c) { b.append(4, static_cast<char>(c)); }

// No bounds check here: the caller has to make sure that ofs + 4 lies inside b (ofs + 8 for
// f64_oku). oku_ozet does so before each read. The step through unsigned char keeps bytes from
// 0x80 up from being sign-extended into the higher bytes.
std::uint32_t u32_oku(std::string_view b, std::size_t ofs) {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[ofs + k])) << (8 * k);
    return u;
}
std::int32_t i32_oku(std::string_view b, std::size_t ofs) { return static_cast<std::int32_t>(u32_oku(b, ofs)); }
double f64_oku(std::string_view b, std::size_t ofs) {
    std::uint64_t u = 0;
    for (int k = 0; k < 8; ++k) u |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[ofs + k])) << (8 * k);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

// Handles and channels are stored as 32-bit fields. A number that does not fit throws with its
// name ne, where a plain cast would store a different number and point the list at the wrong
// record.
std::int32_t int32e(long long v, const char* ne) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw DegerHatasi(std::string(ne) + " 32 bitlik tamsayı sınırının dışında: " + std::to_string(v));
    return static_cast<std::int32_t>(v);
}

std::string onaltilik_buyuk(const unsigned char* b, std::size_t n) {
    static const char H[] = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(H[b[i] >> 4]);
        s.push_back(H[b[i] & 15]);
    }
    return s;
}

// Gives the 16 raw bytes, as the "sign" members of an nrp2 package hold them. md5_metin turns the
// same digest into 32 upper-case hex digits for the <MD5> elements.
std::string md5_ham(std::string_view veri) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(veri.data(), veri.size(), d, &n, EVP_md5(), nullptr) != 1 || n != 16)
        throw Hata("MD5 özeti alınamadı.");
    return std::string(reinterpret_cast<const char*>(d), 16);
}

std::string md5_metin(std::string_view veri) {
    const std::string d = md5_ham(veri);
    return onaltilik_buyuk(reinterpret_cast<const unsigned char*>(d.data()), d.size());
}

// The shape record of the table, with the template's own handle and lead-in.
std::string sablon_kur(bool plaka) {
    std::string nesne_veri;
    i32_ekle(nesne_veri, plaka ? 1164 : 1322);
    std::string sekil_veri;
    i32_ekle(sekil_veri, plaka ? 0 : 1);
    sekil_veri.append(24, '\0');
    i32_ekle(sekil_veri, 1);
    f64_ekle(sekil_veri, PI / 2);
    sekil_veri.append(20, '\0');
    std::string egri_veri;
    i32_ekle(egri_veri, plaka ? 0 : 1);
    i32_ekle(egri_veri, 0);
    i32_ekle(egri_veri, 1);
    egri_veri.append(20, '\0');
    i32_ekle(egri_veri, 6);
    const std::string giris = plaka ? giris_param(GIRIS_DUZ, 0.0, 3 * PI / 4, 2.0, 1.0, 0.5)
                                    : giris_param(GIRIS_DUZ, 2.0, 0.0, 2.0, 1.0, 0.5);
    std::string govde = _uye(1, "Object", nesne_veri) + _uye(6, "Shape", sekil_veri);
    i32_ekle(govde, 1);
    govde += _uye(1, "LeadParam", giris);
    i32_ekle(govde, 0);
    govde += _uye(2, "Curve", egri_veri);
    std::string r = _nesne("TGksLwPolyline", govde);
    // Guards those offsets: a change of layout that alters the size stops the first export with an
    // exception, so no field is patched at a wrong place. A change that keeps the size, such as
    // two fields swapped, passes unnoticed.
    if (r.size() != _SEKIL_BOYU) throw Hata("makine şablonu bozuk");
    return r;
}

// Both templates are built on first use and kept for the life of the program. poly_sekil patches a
// copy, so the shared text is never written to.
const std::string& SABLON_PARCA() {
    static const std::string s = sablon_kur(false);
    return s;
}
const std::string& SABLON_PLAKA() {
    static const std::string s = sablon_kur(true);
    return s;
}

// A number of the settings: missing, null, 0, "" and false count as none.
std::optional<double> ayar_sayisi(const Json& a, const char* k) {
    const auto it = a.find(k);
    if (it == a.end() || !truthy(*it)) return std::nullopt;
    return gkod_sayi(*it, k);
}

// A missing key and a value that is no text both give "", so the caller can compare the result
// with the known names without a type check.
std::string ayar_metni(const Json& a, const char* k) {
    const auto it = a.find(k);
    return it != a.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Starts from the default channels and lays the caller's entries over them, so "kesim",
// "isaretleme" and "tabaka" are present whatever was passed in. For {"kesim": 3} the result is 3,
// 15 and 14. Names beyond these three are kept, and _teknik_xml looks for a layer record for each
// of them.
Json kanal_haritasi(const Json& kanallar) {
    Json k = VARSAYILAN_KANALLAR();
    if (kanallar.is_object())
        for (const auto& [ad, no] : kanallar.items()) k[ad] = no;
    return k;
}

// k has to come from kanal_haritasi: at() throws for a missing name, and only the merged map is
// sure to hold all three. A value that is no whole number throws in the conversion, one outside 32
// bits in int32e.
int kanal_no(const Json& k, const char* katman) {
    return int32e(gkod_tam_sayi(k.at(katman), "kanal"), "Kanal");
}

std::string satirlar_birlestir(const std::vector<std::string>& s) {
    std::string r(_XML_BAS);
    for (const std::string& x : s) {
        r += x;
        r += '\n';
    }
    return r;
}

std::string simdi_utc() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return b;
}

// ---------------------------------------------------------------- archive

struct ZipKaynak {
    zip_source_t* s = nullptr;
    ~ZipKaynak() {
        if (s) zip_source_free(s);
    }
};

// The message is copied out before zip_error_fini, because the text belongs to the error object
// and goes with it.
[[noreturn]] void zip_hatasi(const char* ne, zip_error_t* e) {
    const std::string m = std::string(ne) + ": " + zip_error_strerror(e);
    zip_error_fini(e);
    throw ZipHatasi(m);
}

}  // namespace

// Builds the whole archive in memory: open an archive over an empty growing buffer, add the
// members, close it, then read the buffer back. Members keep the order of uyeler. Their bytes are
// not copied when added; libzip reads them during zip_close, so uyeler has to stay alive and
// unchanged until then.
std::string bellek_arsivi(const std::vector<ArsivUyesi>& uyeler, bool sikistir) {
    zip_error_t hata;
    zip_error_init(&hata);
    ZipKaynak kaynak;
    kaynak.s = zip_source_buffer_create(nullptr, 0, 0, &hata);
    if (!kaynak.s) zip_hatasi("Paket arşivi kurulamadı", &hata);
    zip_t* za = zip_open_from_source(kaynak.s, ZIP_TRUNCATE, &hata);
    if (!za) zip_hatasi("Paket arşivi açılamadı", &hata);
    // A successful open hands the source over to the archive, and zip_close would free it together
    // with the archive. The extra reference keeps the buffer alive, since the finished bytes are
    // read from it after the close.
    zip_source_keep(kaynak.s);
    // Every failure between opening and closing goes through here. The message is fetched first
    // because zip_discard frees za, and the discard drops the archive without writing it.
    auto iptal = [&](const char* ne) {
        const std::string m = std::string(ne) + ": " + zip_strerror(za);
        zip_discard(za);
        throw ZipHatasi(m);
    };
    for (const ArsivUyesi& u : uyeler) {
        zip_int64_t i;
        if (u.klasor) {
            i = zip_dir_add(za, u.ad.c_str(), ZIP_FL_ENC_UTF_8);
            if (i < 0) iptal("Paket klasörü eklenemedi");
            continue;
        }
        zip_source_t* s = zip_source_buffer(za, u.veri.data(), u.veri.size(), 0);
        if (!s) iptal("Paket üyesi hazırlanamadı");
        i = zip_file_add(za, u.ad.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // The archive owns the member's source only once zip_file_add has succeeded; after a
            // failure it is still ours and has to be freed. Freeing it after a success would
            // release it twice.
            zip_source_free(s);
            iptal("Paket üyesi eklenemedi");
        }
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(i), sikistir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
            iptal("Paket üyesinin sıkıştırması ayarlanamadı");
    }
    // zip_close frees za only on success. On failure the handle stays valid, which is why iptal
    // may still ask it for the error text and then discard it.
    if (zip_close(za) != 0) iptal("Paket arşivi yazılamadı");
    if (zip_source_open(kaynak.s) != 0) throw ZipHatasi("Paket arşivi okunamadı.");
    zip_source_seek(kaynak.s, 0, SEEK_END);
    const zip_int64_t boy = zip_source_tell(kaynak.s);
    zip_source_seek(kaynak.s, 0, SEEK_SET);
    // A failed tell gives -1. The size is then taken as 0, nothing is read, and the comparison of
    // 0 with -1 below throws, so the failure ends as an exception and not as a huge allocation.
    std::string r(static_cast<std::size_t>(std::max<zip_int64_t>(boy, 0)), '\0');
    const zip_int64_t okunan = r.empty() ? 0 : zip_source_read(kaynak.s, r.data(), r.size());
    zip_source_close(kaynak.s);
    if (okunan != boy) throw ZipHatasi("Paket arşivi okunamadı.");
    return r;
}

namespace {

// Upper limit of 256 MiB for an unpacked data member, checked against the size stated in the
// archive before memory is reserved.
constexpr std::size_t OZET_VERI_AZAMI = 256u * 1024u * 1024u;

// Reads one member whole. A missing member throws ZipUyeYokHatasi, a size that is unknown or above
// azami ZipHatasi, and data that do not agree with the stated size ZipBozukHatasi, so callers can
// tell the cases apart.
std::string uye_oku(zip_t* za, const char* ad, std::size_t azami) {
    const zip_int64_t i = zip_name_locate(za, ad, 0);
    if (i < 0) throw ZipUyeYokHatasi(std::string("Pakette üye yok: ") + ad);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw ZipHatasi(std::string("Paket üyesi okunamadı: ") + ad);
    if (st.size > azami) throw ZipHatasi(std::string("Paket üyesi çok büyük: ") + ad);
    zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
    if (!f) throw ZipHatasi(std::string("Paket üyesi açılamadı: ") + ad + ": " + zip_strerror(za));
    std::string r(static_cast<std::size_t>(st.size), '\0');
    std::size_t dolu = 0;
    // One zip_fread may return fewer bytes than asked for, so the loop goes on until the stated
    // size is filled. An error or an early end leaves dolu short, which is caught after the file
    // is closed.
    while (dolu < r.size()) {
        const zip_int64_t n = zip_fread(f, r.data() + dolu, r.size() - dolu);
        if (n <= 0) break;
        dolu += static_cast<std::size_t>(n);
    }
    char fazla;
    // One more byte is asked for on purpose. Only a clean end of data gives 0; a member longer
    // than stated gives 1, and a read error, which is also how libzip reports a checksum mismatch
    // at the end of the data, gives -1.
    const zip_int64_t son = zip_fread(f, &fazla, 1);
    zip_fclose(f);
    if (dolu != r.size() || son != 0) throw ZipBozukHatasi(std::string("Paket üyesi bozuk: ") + ad);
    return r;
}

[[noreturn]] void ozet_bozuk(const std::string& neden) {
    throw DegerHatasi("Makine paketi bozuk: " + neden);
}

// A run of decimal digits at s[i]; its end in j. None without a digit.
std::optional<std::uint64_t> rakamlar(std::string_view s, std::size_t i, std::size_t& j) {
    j = i;
    std::uint64_t v = 0;
    bool tasti = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
        const unsigned d = static_cast<unsigned>(s[j] - '0');
        // Tests before multiplying, so v itself never wraps round. On overflow the remaining
        // digits are still consumed, so j ends up behind the whole run, and the result is the
        // largest 64-bit value. oku_ozet turns that down, as a handle above the 32-bit limit or as
        // an address behind the data.
        if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) tasti = true;
        else v = v * 10 + d;
        ++j;
    }
    if (j == i) return std::nullopt;
    if (tasti) return std::numeric_limits<std::uint64_t>::max();
    return v;
}

// `Handle="(\d+)"[^>]*DataAddr="(\d+)" GeoAddr="(\d+)"`, every
// non-overlapping match in text order.
struct Etiket {
    std::uint64_t tutamak, veri, geo;
};
// Scans by hand what the pattern above describes. In <LwPolyline Handle="1001" LayerName="0"
// DataAddr="32" GeoAddr="64"/> it finds the handle, goes to the next ">", searches backwards from
// there for DataAddr and takes 32 and 64. The two addresses have to stand next to each other in
// this order, which is how paket_olustur writes them.
std::vector<Etiket> etiketleri_bul(std::string_view s) {
    std::vector<Etiket> r;
    constexpr std::string_view H = "Handle=\"", D = "DataAddr=\"", G = "\" GeoAddr=\"";
    std::size_t p = 0;
    while ((p = s.find(H, p)) != std::string_view::npos) {
        std::size_t j;
        const auto h = rakamlar(s, p + H.size(), j);
        if (!h || j >= s.size() || s[j] != '"') {
            // Moves on by one character and not past the whole tag, so a later Handle in the same
            // text still gets its own try.
            ++p;
            continue;
        }
        const std::size_t bas = j + 1;
        const std::size_t son = std::min(s.find('>', bas), s.size());
        // [^>]* is greedy: the last DataAddr of the stretch that matches wins.
        std::optional<Etiket> e;
        std::size_t bitis = 0;
        // Each round searches strictly before the previous find, so q shrinks and the loop ends.
        // Candidates before bas are refused because they would stand in front of the handle's
        // closing quote.
        for (std::size_t q = son; q > bas;) {
            const std::size_t d = s.rfind(D, q - 1);
            if (d == std::string_view::npos || d < bas) break;
            q = d;
            std::size_t k;
            const auto v = rakamlar(s, d + D.size(), k);
            if (!v || s.substr(k, G.size()) != G) continue;
            std::size_t m;
            const auto g = rakamlar(s, k + G.size(), m);
            if (!g || m >= s.size() || s[m] != '"') continue;
            e = Etiket{*h, *v, *g};
            bitis = m + 1;
            break;
        }
        if (!e) {
            ++p;
            continue;
        }
        r.push_back(*e);
        p = bitis;
    }
    return r;
}

}  // namespace

// These are the channels used where the caller names none. The object is made once and shared;
// kanal_haritasi works on a copy.
const Json& VARSAYILAN_KANALLAR() {
    static const Json k = [] {
        Json j = Json::object();
        j["kesim"] = 1;
        j["isaretleme"] = 15;
        j["tabaka"] = 14;
        return j;
    }();
    return k;
}

// ---------------------------------------------------------------- XML values

std::string xml_metni_temizle(std::string_view metin) {
    const bool gecerli = utf8_gecerli(metin);
    std::string r;
    r.reserve(metin.size());
    for (char c : metin) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        if (u == 0x7F) continue;
        r.push_back(!gecerli && u >= 0x80 ? '?' : c);
    }
    return r;
}

namespace {
// Covers only the three characters that matter in element text. Quotes are left to xml_oz_tirnak,
// which picks the delimiter by them.
std::string kacir(std::string_view s) {
    std::string r;
    for (char c : s) {
        if (c == '&') r += "&amp;";
        else if (c == '>') r += "&gt;";
        else if (c == '<') r += "&lt;";
        else r.push_back(c);
    }
    return r;
}
}  // namespace

// Returns the value together with its quotes, so callers write NAME= and append the result.
// Escaping runs first; in the other order the "&" of "&#10;" would itself be escaped. Breaks and
// tabs become character references because an XML reader turns raw ones in an attribute into
// blanks. A text with a double quote only, such as 3" boru, is put in single quotes; with both
// kinds the double ones become &quot;.
std::string xml_oz_tirnak(std::string_view metin) {
    std::string d;
    for (char c : kacir(xml_metni_temizle(metin))) {
        if (c == '\n') d += "&#10;";
        else if (c == '\r') d += "&#13;";
        else if (c == '\t') d += "&#9;";
        else d.push_back(c);
    }
    if (d.find('"') == std::string::npos) return "\"" + d + "\"";
    if (d.find('\'') == std::string::npos) return "'" + d + "'";
    std::string q;
    for (char c : d) {
        if (c == '"') q += "&quot;";
        else q.push_back(c);
    }
    return "\"" + q + "\"";
}

std::string xml_oge_metni(std::string_view metin) { return kacir(xml_metni_temizle(metin)); }

// ---------------------------------------------------------------- records

std::string _ad(std::string_view s) {
    if (s.size() > 65535) throw DegerHatasi("Kayıt adı çok uzun.");
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) throw DegerHatasi("Kayıt adı ASCII değil: " + std::string(s));
    std::string r;
    r.push_back('S');
    r.push_back('\0');
    r.push_back(static_cast<char>(s.size() & 0xFF));
    r.push_back(static_cast<char>(s.size() >> 8));
    r += s;
    while (r.size() % 8) r.push_back('\0');
    return r;
}

// A member is a 16-byte head (mark, index, 64-bit length), the name field, the data and the
// closing mark. The length covers the whole member, head included: "Object" with 4 bytes of data
// has 16 + 4 + 4 = 24 bytes after the head and states 40.
std::string _uye(std::int32_t idx, std::string_view ad, std::string_view veri) {
    std::string ic = _ad(ad);
    ic += veri;
    isaret_ekle(ic, 0xC0);
    std::string r;
    isaret_ekle(r, 0xC1);
    i32_ekle(r, idx);
    i64_ekle(r, static_cast<std::int64_t>(ic.size() + 16));
    return r + ic;
}

// Same frame as _uye with the D marks and a fixed 0 in place of the index. govde is taken as
// finished bytes, so the members inside it have to be complete already.
std::string _nesne(std::string_view sinif, std::string_view govde) {
    std::string ic = _ad(sinif);
    ic += govde;
    isaret_ekle(ic, 0xD0);
    std::string r;
    isaret_ekle(r, 0xD1);
    i32_ekle(r, 0);
    i64_ekle(r, static_cast<std::int64_t>(ic.size() + 16));
    return r + ic;
}

// Writes one vertex list as a geometry record. After 72 bytes of heads and names come a zero
// double, the closed flag, the count, and then 32 bytes for each vertex: number from 1, x, y,
// bulge, zero. oku_ozet reads by these same positions, so both have to change together. A null or
// empty bulge list means 0 at each vertex; a list shorter than the vertices throws, since it would
// be read past its end.
std::string poly_geometri(const Nokta_listesi& noktalar, bool kapali, const std::vector<double>* bulge) {
    if (bulge && !bulge->empty() && bulge->size() < noktalar.size())
        throw DegerHatasi("Bulge listesi köşelerden kısa.");
    if (noktalar.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw DegerHatasi("Çok fazla köşe.");
    std::string v;
    f64_ekle(v, 0.0);
    i32_ekle(v, kapali ? 1 : 0);
    i32_ekle(v, static_cast<std::int32_t>(noktalar.size()));
    for (std::size_t k = 0; k < noktalar.size(); ++k) {
        const Nokta& p = noktalar[k];
        const double b = bulge && !bulge->empty() ? (*bulge)[k] : 0.0;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b))
            throw DegerHatasi("Makine paketine sonlu olmayan bir koordinat yazılamaz.");
        i32_ekle(v, static_cast<std::int32_t>(k + 1));
        f64_ekle(v, p.x);
        f64_ekle(v, p.y);
        f64_ekle(v, b);
        i32_ekle(v, 0);
    }
    i32_ekle(v, 0);
    return _nesne("TGksLwPolyline", _uye(1, "LwPolyline", v));
}

// The lead-in data are 60 bytes: one 32-bit zero, the 64-bit type and six doubles, of which the
// first is 0. Angles are in radians. poly_sekil copies the result over the same stretch of a
// template and refuses any other length.
std::string giris_param(long long tip, double baslangic, double aci_rad, double uzunluk, double yay_r,
                        double delme_r) {
    std::string b;
    i32_ekle(b, 0);
    i64_ekle(b, tip);
    f64_ekle(b, 0.0);
    f64_ekle(b, baslangic);
    f64_ekle(b, aci_rad);
    f64_ekle(b, uzunluk);
    f64_ekle(b, yay_r);
    f64_ekle(b, delme_r);
    return b;
}

// Makes a shape record by patching a template copy in three places: handle, channel and lead-in.
// Without a lead-in, and for a plate even when one is passed, the default giris_param() is
// written, so the lead-in that sablon_kur put into the template does not reach the package.
std::string poly_sekil(long long tutamak, long long kanal, bool plaka, const std::optional<std::string>& giris) {
    std::string r = plaka ? SABLON_PLAKA() : SABLON_PARCA();
    i32_yaz(r, _TUTAMAK_OFS, int32e(tutamak, "Tutamak"));
    i32_yaz(r, _KANAL_OFS, int32e(kanal, "Kanal"));
    if (giris && !plaka) {
        // Another length would shift all bytes behind the lead-in and contradict the lengths
        // stated in the record heads.
        if (giris->size() != 60) throw DegerHatasi("Giriş kaydı 60 bayt değil.");
        r.replace(_GIRIS_OFS, 60, *giris);
    } else {
        r.replace(_GIRIS_OFS, 60, giris_param());
    }
    return r;
}

// Puts the records one after another and notes where each begins, counted from the start of the
// file. adresler runs parallel to kayitlar. Each record is filled up to a multiple of 8, so a
// 356-byte shape record takes 360 and the next one begins 360 bytes later.
VeriDosyasi _veri_dosyasi(const std::vector<std::string>& kayitlar) {
    std::string alan;
    VeriDosyasi d;
    for (const std::string& k : kayitlar) {
        d.adresler.push_back(_ADRES0 + alan.size());
        alan += k;
        while (alan.size() % 8) alan.push_back('\0');
    }
    // The head stores the total size in 32 bits, so a larger file is refused before the head is
    // written. oku_ozet compares this field with the real size of the shape data.
    const std::uint64_t toplam = _ADRES0 + alan.size();
    if (toplam > std::numeric_limits<std::uint32_t>::max())
        throw DegerHatasi("Makine paketinin veri dosyası 4 GiB sınırını aşıyor.");
    d.bayt = "BCMP";
    u32_ekle(d.bayt, static_cast<std::uint32_t>(toplam));
    u32_ekle(d.bayt, 1);
    d.bayt.resize(_ADRES0, '\0');
    d.bayt += alan;
    return d;
}

// Nine significant digits, so 1234.5 stays "1234.5" and a third becomes "0.333333333". NaN and
// infinity throw, because their text would be no number to a reader of the XML.
std::string _s(double v) {
    if (!std::isfinite(v)) throw DegerHatasi("Makine paketine sonlu olmayan bir sayı yazılamaz.");
    char b[64];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// A coordinate within 1e-9 of zero is left out. For a plate 3000 wide the first corner gives
// <Point/> and the second <Point X="3000"/>.
std::string _nokta(double x, double y) {
    std::string r = "<Point";
    if (std::fabs(x) > 1e-9) r += " X=\"" + _s(x) + "\"";
    if (std::fabs(y) > 1e-9) r += " Y=\"" + _s(y) + "\"";
    return r + "/>";
}

std::string _guid() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) throw Hata("Rastgele sayı üretilemedi.");
    // Sets the version (4) and variant bits that mark a random UUID. The other 122 bits stay
    // random, and the text has the groups 8-4-4-4-12 in braces.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    const std::string h = onaltilik_buyuk(b, 16);
    return "{" + h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
           h.substr(20) + "}";
}

// ---------------------------------------------------------------- sheet shapes

Nokta_listesi _yol_noktalari(const KonturAdimi& adim, bool) {
    Nokta_listesi yol = adim.yol;
    if (adim.kapali && yol.size() > 1 &&
        std::hypot(yol.back().x - yol.front().x, yol.back().y - yol.front().y) < 1e-9)
        yol.pop_back();
    Nokta_listesi r;
    for (const Nokta& p : yol)
        if (r.empty() || std::hypot(p.x - r.back().x, p.y - r.back().y) > 1e-6) r.push_back(p);
    return r;
}

// An empty path or a single point gives 0, which levha_sekilleri takes as a step without a
// lead-in.
double _uzunluk(const Nokta_listesi& yol) {
    double L = 0.0;
    for (std::size_t i = 1; i < yol.size(); ++i) L += std::hypot(yol[i].x - yol[i - 1].x, yol[i].y - yol[i - 1].y);
    return L;
}

// Turns the cutting plan of the sheet into shapes in plan order. Each shape gets its channel, its
// points, the part type it belongs to and, for closed cuts, a lead-in record measured from the
// plan's own lead-in path. Steps with fewer than two points left after cleaning are skipped, so
// the result can be shorter than the plan.
std::vector<SekilGirdisi> levha_sekilleri(const Is& is_, const Levha& levha, const Json& kanallar,
                                          bool telafili) {
    const Json k = kanal_haritasi(kanallar);
    const int k_kesim = kanal_no(k, "kesim"), k_isaret = kanal_no(k, "isaretleme"),
              k_tabaka = kanal_no(k, "tabaka");
    // The plan gets its settings as an argument: the job is only read.
    Json plan_ayari = etkin_ayarlar(is_);
    // Without compensation both settings are changed in the copy only. paket_olustur repeats this
    // when it builds the plan for the statistics, and the two have to stay alike or the numbers
    // would describe another plan than the shapes.
    if (!telafili) {
        plan_ayari["kerf_aktif"] = false;
        plan_ayari["_telafisiz"] = true;
    }
    const KesimPlani plan = kesim_plani(is_, levha, &plan_ayari);
    // Base for the lead-in settings: the plan's settings with the sheet's own entries laid over
    // them. A shape that belongs to a part type takes them through parca_ayarlari, the others use
    // them as they are.
    Json levha_ayari = plan_ayari;
    if (levha.teknik.is_object())
        for (const auto& [ad, v] : levha.teknik.items()) levha_ayari[ad] = v;

    std::vector<SekilGirdisi> r;
    const int kopya_sayisi = static_cast<int>(levha.parcalar.size());
    for (const KonturAdimi& adim : plan.adimlar) {
        Nokta_listesi nok = _yol_noktalari(adim, telafili);
        if (nok.size() < 2) continue;
        SekilGirdisi s;
        s.kanal = adim.tip == "isaretleme" ? k_isaret : adim.tip == "tabaka" ? k_tabaka : k_kesim;
        // The index may be negative or beyond the copies of this sheet, so it is checked before it
        // is used. Without a valid copy tur stays -1 and the sheet's settings apply.
        const bool kopyali = adim.parca_idx >= 0 && adim.parca_idx < kopya_sayisi;
        s.tur = kopyali ? levha.parcalar[static_cast<std::size_t>(adim.parca_idx)].tur : -1;
        // Fewer than three points enclose no area, so such a shape is written open even if the
        // step calls itself closed, and it then gets no lead-in.
        s.kapali = adim.kapali && nok.size() >= 3;
        if (s.kapali && (adim.tip == "kontur" || adim.tip == "ortak") && !adim.isaretleme) {
            const Json a = s.tur >= 0 && static_cast<std::size_t>(s.tur) < is_.parcalar.size()
                               ? parca_ayarlari(levha_ayari, *is_.parcalar[static_cast<std::size_t>(s.tur)])
                               : levha_ayari;
            const double gL = _uzunluk(adim.giris);
            const std::string tip = ayar_metni(a, "giris_tipi");
            if (gL > 1e-6 && (tip == "Yay" || tip == "Düz+Yay")) {
                const std::optional<double> istenen = ayar_sayisi(a, "giris_uzunluk");
                // The arc lead-in is never longer than the one the plan really drew: with 5 in the
                // plan and giris_uzunluk 4, L is 4; with 8 asked for it is 5. For "Düz+Yay" the
                // radius is giris_yaricap, or half of L when none is set, limited to L; here 4
                // gives 2. The floor of 0.1 keeps the radius from becoming zero.
                const double L = istenen ? std::min(gL, *istenen) : gL;
                double yr = L;
                if (tip == "Düz+Yay") {
                    const std::optional<double> ir = ayar_sayisi(a, "giris_yaricap");
                    yr = std::min(L, ir ? *ir : L / 2);
                }
                s.giris = giris_param(GIRIS_YAY, 0.0, PI / 2, L, std::max(yr, 0.1));
            } else if (gL > 1e-6) {
                const auto it = a.find("giris_aci");
                // Here 0 is a real angle and is kept, which is why ayar_sayisi, taking 0 for
                // "none", is not used. Only a missing or null setting gives 90 degrees; 45 is
                // written as about 0.785 radians.
                const double aci = it != a.end() && !it->is_null() ? gkod_sayi(*it, "giris_aci") : 90.0;
                s.giris = giris_param(GIRIS_DUZ, 0.0, aci * PI / 180.0, gL, 1.0);
            } else {
                s.giris = giris_param();
            }
        }
        // Only "kontur" steps carry the copy they belong to. A common cut ("ortak") and the other
        // kinds get -1, so paket_olustur leaves them as free shapes and never puts them into a
        // copy's block.
        s.parca = adim.tip == "kontur" ? adim.parca_idx : -1;
        s.delik = adim.delik;
        s.noktalar = std::move(nok);
        r.push_back(std::move(s));
    }
    return r;
}

// ---------------------------------------------------------------- members

std::string _bloklar_xml(const std::vector<BlokGirdisi>& bloklar) {
    if (bloklar.empty()) return std::string(_XML_BAS) + "<Blocks Handle=\"4\"/>\n";
    std::vector<std::string> s{"<Blocks>"};
    for (const BlokGirdisi& b : bloklar) {
        s.push_back("\t<Block Handle=\"" + std::to_string(b.tutamak) + "\" Name=\"" + b.ad + "\" OutlineID=\"" +
                    std::to_string(b.dis) + "\"" + b.ek + ">");
        s.push_back("\t\t<BasePoint/>");
        s.push_back("\t\t<Shapes Handle=\"" + std::to_string(b.liste_tutamak) + "\">");
        for (long long h : b.sekiller)
            s.push_back("\t\t\t<Shape Class=\"LwPolyline\" Handle=\"" + std::to_string(h) + "\"/>");
        s.push_back("\t\t</Shapes>");
        s.push_back("\t</Block>");
    }
    s.push_back("</Blocks>");
    return satirlar_birlestir(s);
}

namespace {

// Gives name="value" pairs separated by blanks, or "" for anything that is no object. Values are
// escaped, but a name cannot be, so a name that is not valid in XML throws before it can break the
// document.
std::string oz_listesi(const Json& oz) {
    std::string r;
    if (!oz.is_object()) return r;
    for (const auto& [ad, v] : oz.items()) {
        if (!xml_adi_mi(ad)) throw DegerHatasi("Geçersiz XML öznitelik adı: " + ad);
        if (!r.empty()) r += ' ';
        r += ad + "=" + xml_oz_tirnak(duz_metin(v));
    }
    return r;
}

// Lookup that never fails: a missing key or a parent that is no object gives a shared null, so
// lookups can be chained without checks. The result refers into j, so j has to be a named object
// that outlives it and not a temporary.
const Json& alan(const Json& j, const char* k) {
    static const Json bos;
    if (!j.is_object()) return bos;
    const auto it = j.find(k);
    return it == j.end() ? bos : *it;
}

std::string metin_alani(const Json& j, const char* k) {
    const Json& v = alan(j, k);
    if (v.is_string()) return v.get<std::string>();
    return truthy(v) ? duz_metin(v) : std::string();
}

// Splits the curve's XML at line feeds and indents each piece by three tabs, to fit into the
// Channel element. An empty text still gives one line, since the loop also runs once for p equal
// to the size.
void egri_satirlari(std::vector<std::string>& s, std::string_view etiket, const Json& egri) {
    const std::string metin = egri_xml(etiket, egri.is_object() ? egri : Json::object());
    std::size_t p = 0;
    while (p <= metin.size()) {
        const std::size_t q = std::min(metin.find('\n', p), metin.size());
        s.push_back("\t\t\t" + metin.substr(p, q - p));
        p = q + 1;
    }
}

}  // namespace

// Works in two passes. The first collects the parameter record of each mapped layer under its
// channel number; the second writes channels 1 to 15 in order, with a bare element where no record
// was found. When two layers share a channel, the one later in kanallar replaces the earlier.
// Conversion and feed errors come up in the first pass, before any XML is built.
std::string _teknik_xml(const Is& is_, const Json& kanallar) {
    const Json& kp = is_.katman_parametreleri;
    std::map<long long, Json> kanal_param;
    std::optional<double> lazer_w;
    std::optional<Json> hizlar;
    if (kanallar.is_object()) {
        for (const auto& [katman, no] : kanallar.items()) {
            const Json& kayit = alan(kp, katman.c_str());
            if (!truthy(kayit)) continue;
            if (!kayit.is_object()) throw DegerHatasi("\"" + katman + "\" katmanının parametre kaydı bir sözlük değil.");
            Json yazilacak = kayit;
            if (!truthy(alan(kayit, "yalniz_fsm"))) {
                // A feed of zero or below never reaches the controller.
                if (katman == "kesim" || katman == "isaretleme" || katman == "tabaka") {
                    // The feeds are worked out once, on the first layer that needs them. The value
                    // returned by katman_ilerlemesi is not used here; the call is made for the
                    // exception it throws on an unusable feed.
                    if (!hizlar) hizlar = _hizlar(is_);
                    katman_ilerlemesi(*hizlar, katman);
                }
                if (!lazer_w) {
                    // A copy under the lock: packages are also built off the main thread.
                    const Json m = Kutuphane::ortak().makine_kopyasi();
                    const std::optional<double> w = as_number(alan(m, "lazer_gucu"));
                    // Without a stored finite laser power 1000 is used. The value is fetched at
                    // most once, so all layers of a package are completed with the same power.
                    lazer_w = w && std::isfinite(*w) ? *w : 1000.0;
                }
                // Completed on a copy: the job stays as it is.
                Json ham = ham_guncelle(yazilacak, lazer_w);
                yazilacak["ham"] = std::move(ham);
            }
            kanal_param[gkod_tam_sayi(no, "kanal")] = std::move(yazilacak);
        }
    }

    std::vector<std::string> s{"<Technical Handle=\"2\">", "\t<Channels>", "\t\t<Channel ParamFlag=\"256\"/>"};
    for (long long P = 1; P <= 15; ++P) {
        const auto it = kanal_param.find(P);
        const std::string p = std::to_string(P);
        if (it == kanal_param.end()) {
            s.push_back("\t\t<Channel ChannelPort=\"" + p + "\"/>");
            continue;
        }
        const Json& r = it->second;
        const std::string fsm = metin_alani(r, "fsm"), fsm_yolu = metin_alani(r, "fsm_yolu");
        auto malzeme = [&] {
            if (!fsm.empty()) s.push_back("\t\t\t<MaterialName>" + xml_oge_metni(fsm) + "</MaterialName>");
            if (!fsm_yolu.empty()) s.push_back("\t\t\t<MaterialPath>" + xml_oge_metni(fsm_yolu) + "</MaterialPath>");
        };
        // A layer marked yalniz_fsm names only its material file: the raw parameters are neither
        // completed above nor written here, and the curve elements stay empty.
        if (truthy(alan(r, "yalniz_fsm"))) {
            s.push_back("\t\t<Channel ChannelPort=\"" + p + "\" ParamFlag=\"768\">");
            malzeme();
            s.push_back("\t\t\t<PwmFreqFunc/>");
            s.push_back("\t\t\t<PwmRatioFunc/>");
            s.push_back("\t\t\t<MaterialParams/>");
            s.push_back("\t\t</Channel>");
            continue;
        }
        const Json& ham = alan(r, "ham");
        const Json& egriler = alan(r, "egriler");
        const Json& guc = alan(egriler, "guc");
        const Json& frekans = alan(egriler, "frekans");
        Json kanal = alan(ham, "Channel").is_object() ? alan(ham, "Channel") : Json::object();
        // The port comes from the channel map and overrides whatever number the stored record
        // carries, so a layer moved to another channel is written under its new one.
        kanal["ChannelPort"] = p;
        // An active curve of the layer takes away the matching Def... attribute: power belongs to
        // PwmRatioFunc, frequency to PwmFreqFunc. The curves themselves are written further down.
        if (truthy(alan(guc, "aktif"))) kanal.erase("DefPwmRatioFunc");
        if (truthy(alan(frekans, "aktif"))) kanal.erase("DefPwmFreqFunc");
        s.push_back("\t\t<Channel " + oz_listesi(kanal) + ">");
        s.push_back("\t\t\t<CamParams " + oz_listesi(alan(ham, "CamParams")) + ">");
        if (ham.is_object()) {
            for (const auto& [ad, oz] : ham.items()) {
                // These two have already supplied the attributes of the enclosing elements. Each
                // other entry becomes a child of CamParams, written bare when it has no
                // attributes.
                if (ad == "Channel" || ad == "CamParams") continue;
                if (!xml_adi_mi(ad)) throw DegerHatasi("Geçersiz XML öğe adı: " + ad);
                const std::string l = oz_listesi(oz);
                s.push_back("\t\t\t\t<" + ad + (l.empty() ? "" : " " + l) + "/>");
            }
        }
        s.push_back("\t\t\t</CamParams>");
        malzeme();
        egri_satirlari(s, "PwmFreqFunc", frekans);
        egri_satirlari(s, "PwmRatioFunc", guc);
        s.push_back("\t\t\t<MaterialParams/>");
        s.push_back("\t\t</Channel>");
    }
    s.push_back("\t</Channels>");
    s.push_back("</Technical>");
    return satirlar_birlestir(s);
}

// ---------------------------------------------------------------- the package

namespace {

struct KutuXY {
    double x0, y0, x1, y1;
};

// Box of a part's outer contour in its own millimetres.
KutuXY yerel_kutu(const Parca& p) {
    // The first point seeds the box, so an empty contour has to be refused before it is read.
    if (p.dis.empty()) throw DegerHatasi("Parçanın dış konturu boş: " + p.ad);
    KutuXY k{p.dis[0].x, p.dis[0].y, p.dis[0].x, p.dis[0].y};
    for (const Nokta& q : p.dis) {
        k.x0 = std::min(k.x0, q.x), k.y0 = std::min(k.y0, q.y);
        k.x1 = std::max(k.x1, q.x), k.y1 = std::max(k.y1, q.y);
    }
    return k;
}

// A nesting result names its material, thickness and gas on the technical
// member's root, as the price tool reads them: the gas by its code.
std::string sonuc_teknik_xml(const Is& is_, std::string metin) {
    const Json m = is_.malzeme.is_object() ? is_.malzeme : Json::object();
    std::string oz;
    if (const auto it = m.find("ad"); it != m.end() && it->is_string())
        oz += " MaterialName=" + xml_oz_tirnak(it->get<std::string>());
    if (const auto it = m.find("kalinlik"); it != m.end() && it->is_number() && std::isfinite(it->get<double>()))
        oz += " Thickness=\"" + _s(it->get<double>()) + "\"";
    if (const auto it = m.find("gaz"); it != m.end() && it->is_string() && !it->get<std::string>().empty()) {
        const std::string g = it->get<std::string>();
        const std::string kod = g == "azot" ? "N2" : g == "oksijen" ? "O2" : g == "hava" ? "AIR" : buyuk_harf(g);
        oz += " GasType=" + xml_oz_tirnak(kod);
    }
    const std::string kok = "<Technical Handle=\"2\">";
    if (const std::size_t i = metin.find(kok); i != std::string::npos)
        metin.replace(i, kok.size(), "<Technical Handle=\"2\"" + oz + ">");
    return metin;
}

}  // namespace

PaketSonucu paket_olustur(const Is& is_, const Levha& levha, const Json& kanallar, bool telafili,
                          std::string_view bicim, std::string_view ad) {
    const bool nrp2 = bicim == "nrp2";
    const std::vector<SekilGirdisi> sekiller = levha_sekilleri(is_, levha, kanallar, telafili);
    // Handles count up from 1001, above the fixed small ones (2 to 6, 12, 13) that the members
    // below use for their roots.
    long long tutamak = 1000;
    auto yeni = [&] { return ++tutamak; };

    std::vector<std::string> sekil_kayit, geo_kayit;
    struct SekilSatiri {
        long long h;
        bool katmanli;
    };
    std::vector<SekilSatiri> shapes_xml;
    // Fills three lists in step: entry i of the shape records, the geometry records and the XML
    // list is the same shape. The addresses are later joined by that index, so shapes may only be
    // added through here.
    auto sekil_ekle = [&](long long h, int kanal, bool plaka, const std::optional<std::string>& giris,
                          const Nokta_listesi& nok, bool kapali, bool katmanli) {
        sekil_kayit.push_back(poly_sekil(h, kanal, plaka, giris));
        geo_kayit.push_back(poly_geometri(nok, kapali));
        shapes_xml.push_back({h, katmanli});
    };

    std::set<int> tur_kumesi;
    std::map<int, int> yerlesen;
    // Counts the copies of each part type and checks each type number, so the later accesses to
    // is_.parcalar by this number are in range. The ordered set makes the part list ascending and
    // names each type once.
    for (const Yerlesim& y : levha.parcalar) {
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size())
            throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(y.tur));
        tur_kumesi.insert(y.tur);
        ++yerlesen[y.tur];
    }
    const std::vector<int> turler(tur_kumesi.begin(), tur_kumesi.end());

    std::map<int, long long> parca_tutamak, parca_insert;
    std::map<int, std::string> parca_blok;
    std::vector<BlokGirdisi> bloklar;
    for (int t : turler) {
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
        parca_tutamak[t] = yeni();
        std::vector<long long> hs;
        auto kontur = [&](const Nokta_listesi& c) {
            const long long h = yeni();
            sekil_ekle(h, 1, false, std::nullopt, c, true, true);
            hs.push_back(h);
        };
        // Holes first, outer contour last: hs.back() is taken as the block's outline below, so
        // this order has to stay. These shapes are the part in its own coordinates, on channel 1
        // and without a lead-in from the plan.
        for (const Nokta_listesi& d : p.delikler) kontur(d);
        kontur(p.dis);
        parca_blok[t] = _guid();
        parca_insert[t] = yeni();
        BlokGirdisi b;
        b.tutamak = yeni();
        b.liste_tutamak = yeni();
        b.ad = parca_blok[t];
        b.dis = hs.back();
        b.sekiller = hs;
        bloklar.push_back(std::move(b));
    }

    // The plate outline is stored twice under different handles: plaka_poly belongs to the plate
    // in the Plates member, plaka_sekil to the shapes of the result. Both are on channel 0 and
    // carry no layer name.
    const long long plaka_tutamak = yeni(), plaka_poly = yeni(), plaka_sekil = yeni();
    const double W = levha.genislik, H = levha.yukseklik;
    const Nokta_listesi koseler{{0, 0}, {W, 0}, {W, H}, {0, H}};
    sekil_ekle(plaka_poly, 0, true, std::nullopt, koseler, true, false);
    sekil_ekle(plaka_sekil, 0, true, std::nullopt, koseler, true, false);

    // Collects the copies whose closed outer contour is in the plan. Only these can become a
    // block, since a block needs an outline. It has to be known before the next loop, because a
    // copy's holes may come before its outer contour.
    std::set<int> dis_var;
    for (const SekilGirdisi& s : sekiller)
        if (s.parca >= 0 && s.kapali && !s.delik) dis_var.insert(s.parca);

    struct YerlesimBlok {
        std::string ad;
        long long insert = 0;
        std::vector<long long> sekiller;
        long long dis = 0;
    };
    std::map<int, std::size_t> blok_yeri;
    std::vector<std::pair<int, YerlesimBlok>> yerlesim_blok;
    struct SonucSekli {
        bool insert;
        long long h;  // free shape's handle, or the copy's position
    };
    std::vector<SonucSekli> sonuc_sekilleri;
    for (const SekilGirdisi& s : sekiller) {
        const long long h = yeni();
        sekil_ekle(h, s.kanal, false, s.giris, s.noktalar, s.kapali, true);
        const int c = s.parca;
        // Free shapes: steps without a copy (-1 is never in dis_var) and the shapes of a copy
        // whose closed outer contour is missing, for instance because a common cut replaced it.
        if (!dis_var.count(c)) {
            sonuc_sekilleri.push_back({false, h});
            continue;
        }
        auto it = blok_yeri.find(c);
        if (it == blok_yeri.end()) {
            YerlesimBlok yb;
            yb.ad = _guid();
            yb.insert = yeni();
            it = blok_yeri.emplace(c, yerlesim_blok.size()).first;
            yerlesim_blok.emplace_back(c, std::move(yb));
            // The copy enters the result at the place of its first shape, and its later shapes
            // join the same block. For hole and outer contour of copy 0 followed by a common cut
            // the list is copy 0, then one free shape.
            sonuc_sekilleri.push_back({true, c});
        }
        // blok_yeri keeps positions instead of pointers, because the vector may move its entries
        // when it grows.
        YerlesimBlok& yb = yerlesim_blok[it->second].second;
        yb.sekiller.push_back(h);
        if (!s.delik) yb.dis = h;
    }
    for (auto& [c, yb] : yerlesim_blok) {
        BlokGirdisi b;
        b.tutamak = yeni();
        b.liste_tutamak = yeni();
        b.ad = yb.ad;
        b.dis = yb.dis;
        b.sekiller = yb.sekiller;
        b.ek = " Flags=\"512\"";
        bloklar.push_back(std::move(b));
    }

    const VeriDosyasi sekil_dosyasi = _veri_dosyasi(sekil_kayit);
    const VeriDosyasi geo_dosyasi = _veri_dosyasi(geo_kayit);

    std::vector<std::string> s6{"<Shapes2D>"};
    for (std::size_t i = 0; i < shapes_xml.size(); ++i)
        s6.push_back("\t<LwPolyline Handle=\"" + std::to_string(shapes_xml[i].h) + "\"" +
                     (shapes_xml[i].katmanli ? " LayerName=\"0\"" : "") + " DataAddr=\"" +
                     std::to_string(sekil_dosyasi.adresler[i]) + "\" GeoAddr=\"" +
                     std::to_string(geo_dosyasi.adresler[i]) + "\"/>");
    // Each checksum covers the complete data file, head included, so it can only be taken once all
    // shapes have been added and _veri_dosyasi has run.
    s6.push_back("\t<MD5>" + md5_metin(sekil_dosyasi.bayt) + "</MD5>");
    s6.push_back("</Shapes2D>");
    const std::string m16 = satirlar_birlestir({"<Geometry2D>", "\t<MD5>" + md5_metin(geo_dosyasi.bayt) + "</MD5>",
                                                "</Geometry2D>"});

    std::vector<std::string> s11{"<Parts>"};
    for (int t : turler) {
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
        const std::string pt = std::to_string(parca_tutamak[t]), pi = std::to_string(parca_insert[t]),
                          adet = std::to_string(yerlesen[t]);
        s11.push_back("\t<NestPart Handle=\"" + pt + "\" Name=" + xml_oz_tirnak(p.ad) + " Amount=\"" + adet +
                      "\" AmountUsed=\"" + adet + "\" GUID=\"" + parca_blok[t] + "\" ShapeCls=\"Insert\">");
        s11.push_back("\t\t<Insert Handle=\"" + pi + "\" ChannelPort=\"1\">");
        s11.push_back("\t\t\t<BlockName>" + parca_blok[t] + "</BlockName>");
        s11.push_back("\t\t\t<XScale>1</XScale>");
        s11.push_back("\t\t\t<YScale>1</YScale>");
        s11.push_back("\t\t</Insert>");
        s11.push_back("\t\t<Shape Class=\"Insert\" Handle=\"" + pi + "\" ChannelPort=\"1\">");
        s11.push_back("\t\t\t<BlockName>" + parca_blok[t] + "</BlockName>");
        s11.push_back("\t\t\t<XScale>1</XScale>");
        s11.push_back("\t\t\t<YScale>1</YScale>");
        s11.push_back("\t\t</Shape>");
        // The part's box and, in the result below, each copy as that box
        // where it stands: a layout plan of either layout shows its copies.
        const KutuXY k = yerel_kutu(p);
        s11.push_back("\t\t<PartRect Width=\"" + _s(k.x1 - k.x0) + "\" Height=\"" + _s(k.y1 - k.y0) + "\"/>");
        s11.push_back("\t\t<ExtShapes/>");
        s11.push_back("\t</NestPart>");
    }
    s11.push_back("</Parts>");

    const std::string pt = std::to_string(plaka_tutamak), pp = std::to_string(plaka_poly);
    std::vector<std::string> s12{
        "<Plates>",
        "\t<NestPlate Handle=\"" + pt + "\" Name=\"Plaka\" Amount=\"1\" AmountUsed=\"1\" GUID=\"" + _guid() +
            "\" ShapeCls=\"LwPolyline\">",
        "\t\t<LwPolyline Handle=\"" + pp + "\" NestPlate=\"" + pt +
            "\" LeadInOptimizeFlag=\"6\" PointCount=\"4\" PolyFlag=\"1\">",
        "\t\t\t<ToolCompensation/>"};
    for (const Nokta& k : koseler) s12.push_back("\t\t\t" + _nokta(k.x, k.y));
    s12.push_back("\t\t</LwPolyline>");
    s12.push_back("\t\t<Shape Class=\"LwPolyline\" Handle=\"" + pp + "\" NestPlate=\"" + pt + "\"/>");
    if (nrp2) s12.push_back("\t\t<ExtMax X=\"" + _s(W) + "\" Y=\"" + _s(H) + "\"/>");
    s12.push_back("\t\t<ExtShapes/>");
    s12.push_back("\t</NestPlate>");
    s12.push_back("</Plates>");

    // A share of the plate: copies that overlap (a layout exported after
    // "Evet" to the overlap question) add up past the whole plate, which no
    // reader of these packages (ours included) takes.
    const std::string kullanim = _s(std::min(100.0, is_.levha_kullanimi(levha)));
    // One identifier names the result in three members: the result itself, the list of results and
    // ActiveModelID in content.xml. Making a new one in any of these places would break the link.
    const std::string sonuc_id = _guid();
    const long long sonuc_tutamak = yeni();
    const std::string ad_q = xml_oz_tirnak(ad);
    std::vector<std::string> s4{
        "<NestResult Handle=\"" + std::to_string(sonuc_tutamak) + "\" Name=" + ad_q + " ID=\"" + sonuc_id +
            "\" Flags=\"64\" PlateAmount=\"1\" Utilization=\"" + kullanim +
            "\" MaterialName=" + xml_oz_tirnak(is_.malzeme_etiketi()) + ">",
        "\t<ExtMin/>",
        "\t<ExtMax X=\"" + _s(W) + "\" Y=\"" + _s(H) + "\"/>",
        "\t<HomeRef RefType=\"4611\"/>",
        "\t<Shapes>"};
    for (const SonucSekli& ss : sonuc_sekilleri) {
        if (!ss.insert) {
            s4.push_back("\t\t<Shape Class=\"LwPolyline\" Handle=\"" + std::to_string(ss.h) + "\"/>");
            continue;
        }
        const auto c = static_cast<std::size_t>(ss.h);
        if (c >= levha.parcalar.size())
            throw DegerHatasi("Kesim planı levhada olmayan bir parçaya başvuruyor: " + std::to_string(c));
        // Translates the copy's index into its block through blok_yeri, since yerlesim_blok is
        // ordered by first appearance in the plan and not by copy number.
        const YerlesimBlok& yb = yerlesim_blok[blok_yeri.at(static_cast<int>(c))].second;
        s4.push_back("\t\t<Shape Class=\"Insert\" Handle=\"" + std::to_string(yb.insert) +
                     "\" ChannelPort=\"1\" NestPart=\"" + std::to_string(parca_tutamak.at(levha.parcalar[c].tur)) +
                     "\">");
        s4.push_back("\t\t\t<BlockName>" + yb.ad + "</BlockName>");
        s4.push_back("\t\t\t<XScale>1</XScale>");
        s4.push_back("\t\t\t<YScale>1</YScale>");
        s4.push_back("\t\t</Shape>");
    }
    s4.push_back("\t\t<Shape Class=\"LwPolyline\" Handle=\"" + std::to_string(plaka_sekil) + "\" NestPlate=\"" + pt +
                 "\"/>");
    s4.push_back("\t</Shapes>");
    {
        // Each copy as a placed rectangle: the part's box turned by the copy's
        // angle about its origin corner, that corner on the plate.
        for (const Yerlesim& y : levha.parcalar) {
            const Parca& p = *is_.parcalar[static_cast<std::size_t>(y.tur)];
            const KutuXY k = yerel_kutu(p);
            const double a = y.aci * std::numbers::pi / 180.0;
            // Mirroring turns x into -x, so the box from x0 to x1 becomes -x1 to -x0 and its left
            // corner is -x1. A box from 0 to 100 placed mirrored at x = 300, angle 0, has its
            // corner at 200. The rotation follows, then the shift. The angle is in degrees in the
            // job and written in radians.
            const double ux = y.ayna ? -k.x1 : k.x0, uy = k.y0;
            const double cx = ux * std::cos(a) - uy * std::sin(a) + y.x, cy = ux * std::sin(a) + uy * std::cos(a) + y.y;
            s4.push_back("\t<NestedParts RefNestPartHandle=\"" + std::to_string(parca_tutamak.at(y.tur)) + "\">");
            s4.push_back("\t\t<ExtraData PartRotation=\"" + _s(a) + "\">");
            s4.push_back("\t\t\t<PartTrans X=\"" + _s(cx) + "\" Y=\"" + _s(cy) + "\"/>");
            s4.push_back("\t\t</ExtraData>");
            s4.push_back("\t</NestedParts>");
        }
    }
    s4.push_back("</NestResult>");

    const std::string sonuc_satiri = "\t<NestResult Index=\"1\" Name=" + ad_q + " PartCount=\"" +
                                     std::to_string(levha.parcalar.size()) + "\" Utilization=\"" + kullanim +
                                     "\" PlanCount=\"1\" SizeX=\"" + _s(W) + "\" SizeY=\"" + _s(H) + "\" ID=\"" +
                                     sonuc_id + "\"";
    std::vector<std::string> s3_satirlar{"<NestResults>"};
    if (nrp2) {
        // The plan's cut length and pierces, as a result carries its
        // statistics; no time, which needs the machine's speeds.
        Json plan_ayari = etkin_ayarlar(is_);
        if (!telafili) {
            plan_ayari["kerf_aktif"] = false;
            plan_ayari["_telafisiz"] = true;
        }
        const PlanToplamlari top = kesim_plani(is_, levha, &plan_ayari).toplamlar();
        s3_satirlar.push_back(sonuc_satiri + ">");
        s3_satirlar.push_back("\t\t<Statistics LengthOfCurve=\"" + _s(top.kesim_mm) + "\" PierceCount=\"" +
                              std::to_string(top.delme) + "\"/>");
        s3_satirlar.push_back("\t</NestResult>");
    } else {
        s3_satirlar.push_back(sonuc_satiri + "/>");
    }
    s3_satirlar.push_back("</NestResults>");
    const std::string s3 = satirlar_birlestir(s3_satirlar);
    const std::string s13 = satirlar_birlestir({"<NestInfo>", "\t<Parts Count=\"" + std::to_string(turler.size()) + "\"/>",
                                                "\t<NestGroups/>", "\t<Plates Count=\"1\"/>", "\t<Results Count=\"1\"/>",
                                                "</NestInfo>"});

    // Taken after the last call of yeni(), so the seed lies above every handle in the package. A
    // handle drawn later than this line could reach or pass it.
    const long long tohum = tutamak + 10;
    const std::string s2 = satirlar_birlestir(
        {nrp2 ? "<PackData DocType=\"NestResults2D\" SaveShapeVersions=\"2\">" : "<PackData DocType=\"Model2D\">",
         "\t<Header DefaultChannel=\"1\" HandleSeed=\"" + std::to_string(tohum) + "\" ID=\"" + _guid() +
             "\" Version=\"" + (nrp2 ? "537207297" : "419963393") + "\">",
         "\t\t<InsertBase/>", "\t</Header>", "\t<Technical Handle=\"2\"/>", "\t<Viewports Handle=\"3\"/>",
         "\t<Layers Handle=\"5\"/>", "\t<TextStyles Handle=\"6\"/>", "\t<Blocks Handle=\"4\"/>",
         "\t<Portions Handle=\"12\" ActiveModelID=\"" + sonuc_id + "\"/>", "</PackData>"});
    const std::string s1 = satirlar_birlestir({"<PackData>", std::string("\t<DocVersion Major=\"") + (nrp2 ? "2" : "1") + "\"/>",
                                               "\t<Application AppName=\"" + std::string(PAKET_PROGRAM) +
                                                   "\" AppVer=\"" + std::string(PAKET_SURUM) + "\"/>",
                                               "\t<SavedBy SaveTime=\"" + simdi_utc() + "\"/>", "</PackData>"});
    const std::string s14 = satirlar_birlestir(
        {"<Viewports Handle=\"3\" Active=\"1\">", "\t<VPort Handle=\"13\" Name=\"1\">", "\t\t<ViewCenter/>",
         "\t\t<ZoomCoeff>1</ZoomCoeff>", "\t\t<ViewHeight>100</ViewHeight>", "\t\t<AspectRatio>1</AspectRatio>",
         "\t\t<DisplayRect>", "\t\t\t<Right>1024</Right>", "\t\t\t<Bottom>768</Bottom>", "\t\t</DisplayRect>",
         "\t</VPort>", "</Viewports>"});
    Json kanal_map = kanal_haritasi(kanallar);

    const std::vector<std::pair<std::string, std::string>> icerik{
        {"info.xml", s1},
        {"content.xml", s2},
        {"Nest2D/Results/content.xml", s3},
        {"Nest2D/Results/1/content.xml", satirlar_birlestir(s4)},
        {"Shapes2D/data.bin", sekil_dosyasi.bayt},
        {"Shapes2D/content.xml", satirlar_birlestir(s6)},
        {"TextStyles/content.xml", satirlar_birlestir({"<TextStyles Handle=\"6\"/>"})},
        {"Blocks/content.xml", _bloklar_xml(bloklar)},
        {"Technical/content.xml", nrp2 ? sonuc_teknik_xml(is_, _teknik_xml(is_, kanal_map)) : _teknik_xml(is_, kanal_map)},
        {"Layers/content.xml", satirlar_birlestir({"<Layers Handle=\"5\"/>"})},
        {"Nest2D/Parts/content.xml", satirlar_birlestir(s11)},
        {"Nest2D/Plates/content.xml", satirlar_birlestir(s12)},
        {"Nest2D/content.xml", s13},
        {"Viewports/content.xml", s14},
        {"Geometry2D/data.bin", geo_dosyasi.bayt},
        {"Geometry2D/content.xml", m16},
    };
    std::vector<ArsivUyesi> uyeler;
    std::set<std::string> klasorler;
    // A folder entry is added once, ahead of the first member in it:
    // "Nest2D/Results/1/content.xml" brings "Nest2D/Results/1/". In an nrp2 package each
    // content.xml inside a folder is followed by a "sign" member with its raw 16-byte MD5;
    // info.xml and the top content.xml get none.
    for (const auto& [ad_, veri] : icerik) {
        const std::size_t bolu = ad_.rfind('/');
        const std::string klasor = bolu == std::string::npos ? std::string() : ad_.substr(0, bolu + 1);
        if (!klasor.empty() && klasorler.insert(klasor).second) uyeler.push_back({klasor, {}, true});
        uyeler.push_back({ad_, veri, false});
        if (nrp2 && !klasor.empty() && ad_.ends_with("content.xml"))
            uyeler.push_back({klasor + "sign", md5_ham(veri), false});
    }
    // The count covers the shapes of the plan only. oku_ozet counts the whole shape list, with the
    // part contours and the two plate outlines: one part with one hole and two plan shapes gives 2
    // here and 6 there.
    return {bellek_arsivi(uyeler, nrp2), static_cast<int>(sekiller.size())};
}

// ---------------------------------------------------------------- read-back

PaketOzeti oku_ozet(std::string_view veri) {
    zip_error_t hata;
    zip_error_init(&hata);
    ZipKaynak kaynak;
    kaynak.s = zip_source_buffer_create(veri.data(), veri.size(), 0, &hata);
    if (!kaynak.s) zip_hatasi("Makine paketi okunamadı", &hata);
    zip_t* za = zip_open_from_source(kaynak.s, ZIP_RDONLY | ZIP_CHECKCONS, &hata);
    if (!za) {
        const std::string m = std::string("Makine paketi bir ZIP arşivi değil ya da bozuk: ") + zip_error_strerror(&hata);
        zip_error_fini(&hata);
        throw ZipBozukHatasi(m);
    }
    zip_source_keep(kaynak.s);
    // The archive is only read, so it is let go with zip_discard, which writes nothing, on every
    // way out of the function.
    std::unique_ptr<zip_t, void (*)(zip_t*)> arsiv(za, [](zip_t* z) { zip_discard(z); });
    const std::string liste = uye_oku(za, "Shapes2D/content.xml", PAKET_XML_AZAMI);
    const std::string sv = uye_oku(za, "Shapes2D/data.bin", OZET_VERI_AZAMI);
    const std::string gv = uye_oku(za, "Geometry2D/data.bin", OZET_VERI_AZAMI);
    if (!utf8_gecerli(liste)) ozet_bozuk("şekil listesi UTF-8 değil");
    if (sv.size() < 4 || sv.compare(0, 4, "BCMP") != 0) ozet_bozuk("şekil verisi \"BCMP\" ile başlamıyor");
    if (sv.size() < 8 || u32_oku(sv, 4) != sv.size()) ozet_bozuk("şekil verisinin uzunluk alanı tutmuyor");

    PaketOzeti r;
    for (const Etiket& e : etiketleri_bul(liste)) {
        // The address is compared with the size first, so the subtraction cannot wrap below zero.
        // What remains has to reach to the end of the channel field, the last one read from this
        // record.
        if (e.veri > sv.size() || sv.size() - e.veri < _KANAL_OFS + 4)
            ozet_bozuk("şekil kaydı adresi verinin dışında");
        const std::size_t va = static_cast<std::size_t>(e.veri);
        // The range is tested before the cast; a handle of 4294968297 would otherwise shrink to
        // 1001 and match a foreign record.
        if (e.tutamak > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
            i32_oku(sv, va + _TUTAMAK_OFS) != static_cast<std::int32_t>(e.tutamak))
            ozet_bozuk("şekil kaydının tutamağı listedekinden farklı");
        const int kanal = i32_oku(sv, va + _KANAL_OFS);
        // Counts shapes by channel in the order in which the channels first appear in the list.
        auto it = std::find_if(r.kanallar.begin(), r.kanallar.end(), [&](const auto& k) { return k.first == kanal; });
        if (it == r.kanallar.end()) r.kanallar.emplace_back(kanal, 1);
        else ++it->second;

        if (e.geo > gv.size() || gv.size() - e.geo < 72 + 16) ozet_bozuk("geometri kaydı adresi verinin dışında");
        // Skips the frame that poly_geometri puts around its data: 16 bytes of object head, 24 of
        // class name, 16 of member head and 16 of member name make 72. From there the closed flag
        // is at 8, the count at 12 and the first vertex at 16.
        const std::size_t bas = static_cast<std::size_t>(e.geo) + 72;
        const std::int32_t bayrak = i32_oku(gv, bas + 8);
        const std::int32_t n = i32_oku(gv, bas + 12);
        OzetSekli s;
        s.tutamak = static_cast<long long>(e.tutamak);
        s.kanal = kanal;
        s.kapali = (bayrak & 1) != 0;
        if (n > 0) {
            const std::size_t kalan = gv.size() - bas - 16;
            // Dividing the remaining bytes by 32 avoids a product that could overflow, and the
            // test comes before reserve, so a wrong count cannot ask for a huge amount of memory.
            // With 128 bytes left, 4 vertices pass and 5 throw.
            if (static_cast<std::size_t>(n) > kalan / 32) ozet_bozuk("köşe sayısı verinin dışına taşıyor");
            s.noktalar.reserve(static_cast<std::size_t>(n));
            for (std::int32_t i = 0; i < n; ++i) {
                const std::size_t k = bas + 16 + 32 * static_cast<std::size_t>(i);
                // x and y follow the 4-byte vertex number, hence the offsets 4 and 12. The bulge
                // at 20 is not part of the summary.
                s.noktalar.push_back({f64_oku(gv, k + 4), f64_oku(gv, k + 12)});
            }
        }
        r.sekiller.push_back(std::move(s));
    }
    r.sekil = static_cast<int>(r.sekiller.size());
    return r;
}

}  // namespace velmorak
