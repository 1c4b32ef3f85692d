// The nesting runs of the window: the automatic run and its completion,
// gap filling over all results, re-nesting and filling the active result,
// the region run and the run into the non-remnant areas. Each checks its
// preconditions on the main thread, hands the engine a private copy of the
// job through the background runner (calistirici.h) and changes the job
// only in its completion step, which takes the one undo snapshot.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/nest_kalanlar.h"

namespace velmorak::nest {

class NestPenceresi;

// `mod`: none opens the automatic nest window first; "tum", "kalan".
// `tur`: "oto", "sadece", "artiksiz".
void dizilim(NestPenceresi& n, const std::optional<std::string>& mod, const std::string& tur);
void bosluklari_doldur(NestPenceresi& n);
void levhayi_yeniden_diz(NestPenceresi& n);
void paneli_doldur(NestPenceresi& n, const std::vector<int>& turler = {});
void bolgeye_diz(NestPenceresi& n, const std::array<double, 4>& kutu,
                 const std::optional<Kalanlar>& kalanlar = std::nullopt);
void artiksiz_diz(NestPenceresi& n, const Kalanlar& kalanlar);

// The automatic nest window of the automatic run (tests may answer it):
// (window, number of selected part types, kind) -> confirmed.
using OtomatikYuvaSorusu = std::function<bool(NestPenceresi&, int secili_sayisi, const std::string& tur)>;
OtomatikYuvaSorusu& otomatik_yuva_sorusu();

}  // namespace velmorak::nest
