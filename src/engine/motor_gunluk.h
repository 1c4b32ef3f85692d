// Log lines of the engine. The engine does not link the program's log
// service: where the program has it (the application), lines go to its
// named loggers ("daxtero.<ad>"); in tools and tests without it they go
// nowhere.
#pragma once

#include <string>
#include <string_view>

namespace velmorak {

enum class GunlukSeviye { bilgi, uyari };

void motor_gunlugu(std::string_view ad, GunlukSeviye seviye, const std::string& metin);

}  // namespace velmorak
