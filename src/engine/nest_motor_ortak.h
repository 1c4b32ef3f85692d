// Option and settings readers shared by the engine's source files.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/nest_kalanlar.h"
#include "engine/yerlestirme.h"

namespace velmorak::motor_detay {

// The value under anahtar, or null when s has no such key.
const Json* oku(const Json& s, const char* anahtar);
// Truth of the value; an absent key gives varsayilan.
bool acik(const Json& s, const char* anahtar, bool varsayilan);
// The text under anahtar; none when absent or not text.
std::optional<std::string> metin(const Json& s, const char* anahtar);
// A number (or numeric text); absent, null or empty text gives varsayilan;
// anything else that is no number throws DonusumHatasi.
double sayi(const Json& s, const char* anahtar, double varsayilan);
// A job setting that must be present (AnahtarHatasi) and numeric (DegerHatasi).
double ayar_sayisi(const Json& ayarlar, const char* anahtar);
// Millimetres to units, halves to even, checked.
Tam mm_tam(double mm);
// A search time in seconds: negative as none, not a number refused (DegerHatasi).
double sure_denetle(double sure_sn);
// Seconds since baslama.
double gecen(std::chrono::steady_clock::time_point baslama);

}  // namespace velmorak::motor_detay

namespace velmorak {
struct DizSonucu;
struct Levha;
}  // namespace velmorak

namespace velmorak::motor_detay {

// No copy may vanish: every copy of kalanlar that is neither added to the
// result's sheets (beyond what the fixed sheets held) nor listed as not
// placed is appended to the not-placed list, in the order of kalanlar.
void eksikleri_tamamla(const Kalanlar& kalanlar, const std::vector<Levha>& sabit, DizSonucu& sonuc);

}  // namespace velmorak::motor_detay
