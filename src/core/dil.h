// The language hook: visible texts pass through t(). Until the language layer
// installs its translator, t() returns the text unchanged.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velmorak {

std::string t(std::string_view metin);

// The first of `secenekler` whose t() form equals `metin` (a shown choice
// mapped back to the stored one); `metin` itself when none does.
std::string geri(std::string_view metin, std::span<const std::string> secenekler);

// Installs (or with an empty function removes) the translator. Call it on the
// main thread before windows are built; t() may be called from any thread.
void t_kur(std::function<std::string(std::string_view)> cevirici);

}  // namespace velmorak
