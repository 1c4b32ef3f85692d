// Inside the icon service: the drawings and the frame around them. For
// src/ui and its tests only.
#pragma once

#include "ui/resim_islem.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmorak::ui::detail {

// Icons are drawn on a canvas K times their side and reduced.
inline constexpr int K = 4;

// The drawn icon `boyut` px square: first chain, second chain, else the
// light grey square; reduced and (at 40 px and less) sharpened.
Resim ciz(std::string_view ad, int boyut);
// The second chain alone, on a prepared canvas; false (and nothing drawn)
// for a name it does not know.
bool ciz_ek(std::string_view ad, Cizim& d);
// Every name of both chains, in test order.
const std::vector<std::string>& adlar();

// The override picture <resources>/simgeler_png/<ad>.png scaled to n × n
// and sharpened, or none.
std::optional<Resim> png_simge(std::string_view ad, int n);
// Takes the override pictures from `klasor` instead (tests); an empty path
// goes back to the resources.
void simge_klasoru_ayarla(const std::filesystem::path& klasor);

}  // namespace velmorak::ui::detail
