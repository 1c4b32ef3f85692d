// The editor's outer-frame rule dialog (`gruplandirma`: "Kesilmemiş",
// "Parça", "Otomatik", or nothing when cancelled) with its sample pictures,
// and the summary question before the parts are handed back (`ozet`: true
// for OK). Both build their window over `ust` and wait until it is gone.
#pragma once

#include <optional>
#include <string>

#include "tk/tk.h"

namespace velmorak::cizim_diyaloglari {

std::optional<std::string> gruplandirma(tk::Yorumlayici& y, const std::string& ust,
                                        const std::optional<std::string>& onceki = std::string("Otomatik"));
// The sample picture of one choice on a 240 x 100 canvas: six parts in an
// uncut frame, or one part with six holes.
void _ornek_resim(tk::Yorumlayici& y, const std::string& c, bool kesilmemis);

bool ozet(tk::Yorumlayici& y, const std::string& ust, int tip_sayisi, int toplam, int hata, int tanimsiz);

}  // namespace velmorak::cizim_diyaloglari
