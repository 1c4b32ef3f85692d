// Settings readers shared by the files of the contour cutting step; not for
// other folders. A key read "by name" is one the job defaults always hold.
#pragma once

#include <string>

#include "core/json.h"

namespace velmorak::cam_ic {

// The value under k, or nullptr when a is no object or lacks k.
const Json* bul(const Json& a, const char* k);
// The value under k; missing throws AnahtarHatasi naming the setting.
const Json& ad_ile(const Json& a, const char* k);
// A number or numeric text; anything else throws DegerHatasi naming ne.
double sayi(const Json& v, const char* ne);
// The number under k, read by name.
double sayi_ad(const Json& a, const char* k);
// The number under k; missing or null gives vars.
double sayi_vars(const Json& a, const char* k, double vars);
// Truth of the value under k; missing gives vars.
bool dogru(const Json& a, const char* k, bool vars = false);
// The text under k; missing or null gives vars, another kind "".
std::string metin(const Json& a, const char* k, const std::string& vars = {});

}  // namespace velmorak::cam_ic
