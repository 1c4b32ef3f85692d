// Password records: "pbkdf2$<count>$<Base64 salt>$<Base64 key>" with
// PBKDF2-HMAC-SHA256, and the check that also upgrades the old unsalted
// SHA-256 form.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace velmorak {

constexpr int _TUR = 200000;  // iterations of new records
// Highest count a stored record may ask for: a crafted settings file must
// not be able to hang a check.
constexpr long SIFRE_AZAMI_TUR = 2000000;

// A new record with a fresh 16-byte salt (83 characters). Throws Hata when
// the random source fails.
std::string sifre_ozeti(const std::string& sifre);

// (accepted, upgraded record). A current-form record gives (match, none);
// a matching old-form record gives (true, a new current-form record) for
// the caller to store. Malformed records give (false, none), never an error.
std::pair<bool, std::optional<std::string>> sifre_dogrula(const std::string& sifre,
                                                          const std::optional<std::string>& kayit);

}  // namespace velmorak
