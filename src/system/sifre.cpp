// PBKDF2 password records through OpenSSL.
#include "system/sifre.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/text.h"

namespace velmorak {

namespace {

// Makes and checks password records through OpenSSL. A new record joins a prefix, the iteration
// count, a random salt and the derived key with "$"; a check splits it again, derives a key with
// the stored salt and count, and compares the two keys. A record without the prefix is compared
// with a plain SHA-256 of the password, and a match there also yields a new record. Nothing is
// kept between calls, so storing an upgraded record is left to the caller.
constexpr std::size_t TUZ_BOYU = 16;
constexpr std::size_t ANAHTAR_BOYU = 32;  // SHA-256 digest size
constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const unsigned char* veri, std::size_t n) {
    std::string s;
    // Each started group of 3 bytes takes 4 characters: the 16-byte salt gives 24 and the 32-byte
    // key 44, which with the prefix, count and separators make 83.
    s.reserve((n + 2) / 3 * 4);
    for (std::size_t i = 0; i < n; i += 3) {
        // Three bytes are packed into 24 bits and read as four 6-bit indexes; a lone byte 77 gives
        // indexes 19 and 16, then padding: "TQ==".
        std::uint32_t v = static_cast<std::uint32_t>(veri[i]) << 16;
        if (i + 1 < n) v |= static_cast<std::uint32_t>(veri[i + 1]) << 8;
        if (i + 2 < n) v |= veri[i + 2];
        s += B64[(v >> 18) & 63];
        s += B64[(v >> 12) & 63];
        s += i + 1 < n ? B64[(v >> 6) & 63] : '=';
        s += i + 2 < n ? B64[v & 63] : '=';
    }
    return s;
}

int b64_deger(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard Base64 with padding, strictly: no blanks, no missing padding.
std::optional<std::vector<unsigned char>> base64_coz(std::string_view s) {
    if (s.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> sonuc;
    sonuc.reserve(s.size() / 4 * 3);
    for (std::size_t i = 0; i < s.size(); i += 4) {
        bool son_grup = i + 4 == s.size();
        int dolgu = 0;
        std::uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = s[i + j];
            int d;
            // Padding is accepted only as the third or fourth character of the last group;
            // elsewhere "=" falls through to the alphabet check and is refused.
            if (c == '=' && son_grup && j >= 2) {
                ++dolgu;
                // Padding still shifts in six zero bits, so the real bytes stay at their places in
                // the 24-bit value.
                d = 0;
            } else {
                if (dolgu > 0) return std::nullopt;  // data after padding
                d = b64_deger(c);
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        sonuc.push_back(static_cast<unsigned char>(v >> 16));
        // The padding count decides how many bytes are real: "TQ==" has two and gives the single
        // byte 77.
        if (dolgu < 2) sonuc.push_back(static_cast<unsigned char>(v >> 8));
        if (dolgu < 1) sonuc.push_back(static_cast<unsigned char>(v));
    }
    return sonuc;
}

bool turet(const std::string& sifre, const std::vector<unsigned char>& tuz, long tur,
           std::array<unsigned char, ANAHTAR_BOYU>& cikti) {
    // OpenSSL answers 1 on success. The narrowing of the count to int holds because sifre_dogrula
    // bounds it before calling.
    return PKCS5_PBKDF2_HMAC(sifre.data(), static_cast<int>(sifre.size()), tuz.data(), static_cast<int>(tuz.size()),
                             static_cast<int>(tur), EVP_sha256(), static_cast<int>(cikti.size()), cikti.data()) == 1;
}

std::string sha256_hex(const std::string& sifre) {
    unsigned char ozet[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(sifre.data(), sifre.size(), ozet, &n, EVP_sha256(), nullptr) != 1)
        throw Hata("SHA-256 hesaplanamadı");
    return onaltilik({ozet, n});
}

bool sabit_zamanda_esit(const void* a, std::size_t na, const void* b, std::size_t nb) {
    // CRYPTO_memcmp takes one length for both sides, so unequal sizes must be turned away first;
    // its running time does not depend on where the bytes differ.
    if (na != nb) return false;
    return CRYPTO_memcmp(a, b, na) == 0;
}

// Empty pieces are kept, so "a$$b" gives three, the middle one empty. The pieces are views into
// the given text, which must outlive them.
std::vector<std::string_view> bol(std::string_view s, char ayrac) {
    std::vector<std::string_view> parcalar;
    std::size_t bas = 0;
    while (true) {
        std::size_t p = s.find(ayrac, bas);
        if (p == std::string_view::npos) {
            parcalar.push_back(s.substr(bas));
            return parcalar;
        }
        parcalar.push_back(s.substr(bas, p - bas));
        bas = p + 1;
    }
}

}  // namespace

std::string sifre_ozeti(const std::string& sifre) {
    std::vector<unsigned char> tuz(TUZ_BOYU);
    // Each record draws its own salt, so the same password stored twice gives different records.
    if (RAND_bytes(tuz.data(), static_cast<int>(tuz.size())) != 1) throw Hata("Güvenli rastgele sayı alınamadı");
    std::array<unsigned char, ANAHTAR_BOYU> anahtar{};
    if (!turet(sifre, tuz, _TUR, anahtar)) throw Hata("Parola özeti hesaplanamadı");
    return "pbkdf2$" + std::to_string(_TUR) + "$" + base64(tuz.data(), tuz.size()) + "$" +
           base64(anahtar.data(), anahtar.size());
}

std::pair<bool, std::optional<std::string>> sifre_dogrula(const std::string& sifre,
                                                          const std::optional<std::string>& kayit) {
    if (!kayit || kayit->empty()) return {false, std::nullopt};
    const std::string& k = *kayit;
    // Searching at position 0 alone makes this a prefix test. The branch returns on every path, so
    // a damaged record of this form never reaches the old comparison.
    if (k.rfind("pbkdf2$", 0) == 0) {
        auto parcalar = bol(k, '$');
        // "$" is not in the Base64 alphabet, so a well-formed record splits into exactly four
        // pieces.
        if (parcalar.size() != 4) return {false, std::nullopt};
        std::string_view tur_metni = parcalar[1];
        long tur = 0;
        auto [p, hata] = std::from_chars(tur_metni.data(), tur_metni.data() + tur_metni.size(), tur);
        // The count must be a whole number from 1 to the limit, checked before any derivation
        // because the work grows with it.
        if (tur_metni.empty() || hata != std::errc() || p != tur_metni.data() + tur_metni.size() || tur <= 0 ||
            tur > SIFRE_AZAMI_TUR)
            return {false, std::nullopt};
        auto tuz = base64_coz(parcalar[2]);
        auto beklenen = base64_coz(parcalar[3]);
        if (!tuz || !beklenen) return {false, std::nullopt};
        std::array<unsigned char, ANAHTAR_BOYU> h2{};
        // The record's own count is used, not _TUR, so records made with another count can still
        // be matched.
        if (!turet(sifre, *tuz, tur, h2)) return {false, std::nullopt};
        // A stored key that does not decode to 32 bytes fails on the size test.
        return {sabit_zamanda_esit(h2.data(), h2.size(), beklenen->data(), beklenen->size()), std::nullopt};
    }
    std::string eski = sha256_hex(sifre);
    // The upgrade happens here because the plain password is needed to derive the new key, and the
    // old digest can't give it back.
    if (sabit_zamanda_esit(eski.data(), eski.size(), k.data(), k.size())) return {true, sifre_ozeti(sifre)};
    return {false, std::nullopt};
}

}  // namespace velmorak
