/*
 * Checks password records by making them with sifre_ozeti and passing intact, damaged and
 * old-style ones to sifre_dogrula. That call returns a pair: whether the password is accepted, and
 * a replacement record when the stored one is in the old format. Salts differ on every call, so
 * the tests check lengths, prefixes and round trips, not fixed records.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include "system/sistem.h"

namespace velmorak {
namespace {

// Builds an old-format record, the bare digest in lowercase hex. Each byte gives two digits, high
// half first: 0x3f becomes "3f".
std::string sha256_hex(const std::string& s) {
    unsigned char ozet[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), ozet, &n, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string sonuc;
    for (unsigned int i = 0; i < n; ++i) {
        sonuc += hex[ozet[i] >> 4];
        sonuc += hex[ozet[i] & 15];
    }
    return sonuc;
}

TEST(Sifre, KayitBicimiVeGidisDonus) {
    const std::string sifre = "Çağrı-ışık şifre";
    const std::string k1 = sifre_ozeti(sifre);
    const std::string k2 = sifre_ozeti(sifre);
    EXPECT_NE(k1, k2) << "every record has its own salt";
    for (const std::string& k : {k1, k2}) {
        // 14 characters of prefix, 24 of salt, one "$" and 44 of key make 83.
        EXPECT_EQ(k.size(), 83u);
        EXPECT_EQ(k.rfind("pbkdf2$200000$", 0), 0u);
        EXPECT_EQ(std::count(k.begin(), k.end(), '$'), 3);
        // A current record that matches brings no replacement.
        EXPECT_EQ(sifre_dogrula(sifre, k), std::make_pair(true, std::optional<std::string>()));
        EXPECT_FALSE(sifre_dogrula("cagri-isik sifre", k).first);
    }
    const std::string bos = sifre_ozeti("");
    EXPECT_TRUE(sifre_dogrula("", bos).first);
    EXPECT_FALSE(sifre_dogrula(" ", bos).first);
}

TEST(Sifre, BozukVeyaOynanmisKayitReddedilir) {
    const std::string k = sifre_ozeti("parola");
    // The prefix fills positions 0 to 13, the salt 14 to 37 and a "$" position 38, so the key
    // starts at 39.
    const std::string tuz = k.substr(14, 24);
    const std::string anahtar = k.substr(39);
    std::string oynanmis_anahtar = anahtar;
    // The key differs on each run, so the new letter depends on the old one; writing a fixed "A"
    // would sometimes change nothing.
    oynanmis_anahtar[3] = oynanmis_anahtar[3] == 'A' ? 'B' : 'A';
    std::string oynanmis_tuz = tuz;
    oynanmis_tuz[0] = oynanmis_tuz[0] == 'A' ? 'B' : 'A';
    const std::vector<std::optional<std::string>> kayitlar = {
        std::nullopt,
        "",
        "pbkdf2$",
        "pbkdf2$200000$" + tuz,
        k + "$fazla",
        "pbkdf2$0$" + tuz + "$" + anahtar,
        "pbkdf2$-5$" + tuz + "$" + anahtar,
        "pbkdf2$abc$" + tuz + "$" + anahtar,
        "pbkdf2$ 200000$" + tuz + "$" + anahtar,
        "pbkdf2$200000$" + tuz.substr(1) + "$" + anahtar,
        "pbkdf2$200000$" + tuz + "$" + anahtar.substr(0, 43) + "!",
        "pbkdf2$200000$" + oynanmis_tuz + "$" + anahtar,
        "pbkdf2$200000$" + tuz + "$" + oynanmis_anahtar,
        "pbkdf2$200001$" + tuz + "$" + anahtar,
        // A count far beyond the bound is refused before any work is done.
        "pbkdf2$999999999999$" + tuz + "$" + anahtar,
        "pbkdf2$4000000$" + tuz + "$" + anahtar,
    };
    // The password is right in every case, so each refusal is due to the record alone. A count of
    // 200001 is well formed but derives another key.
    for (const auto& kayit : kayitlar)
        EXPECT_EQ(sifre_dogrula("parola", kayit), std::make_pair(false, std::optional<std::string>()))
            << kayit.value_or("(yok)");
}

TEST(Sifre, EskiBicimEslesinceYukseltilir) {
    const std::string eski = sha256_hex("gizli söz");
    auto [kabul, yeni] = sifre_dogrula("gizli söz", eski);
    EXPECT_TRUE(kabul);
    ASSERT_TRUE(yeni.has_value());
    EXPECT_EQ(yeni->size(), 83u);
    EXPECT_EQ(sifre_dogrula("gizli söz", *yeni), std::make_pair(true, std::optional<std::string>()));
    EXPECT_NE(sifre_dogrula("gizli söz", eski).second, yeni) << "a fresh salt on every upgrade";

    // A wrong password must not yield a new record, or it could replace the stored one.
    EXPECT_EQ(sifre_dogrula("başka", eski), std::make_pair(false, std::optional<std::string>()));
    std::string buyuk = eski;
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : buyuk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(sifre_dogrula("gizli söz", buyuk).first) << "letter case counts";
}

}  // namespace
}  // namespace velmorak
