// Default job settings, the automatic-nesting defaults and the option tables
// that belong to them, plus the one carry-over rule for older saved settings.
// The tables are built once and never change; a job owns a deep copy.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"

namespace velmorak {

// The default job settings (53 keys, in the order a new job lists them).
// "yuva" is a separate copy of VARSAYILAN_YUVA(), not the same object.
// Named apart from the drawing check's VARSAYILAN_AYARLAR (parts/cizim_model.h),
// the default analysis settings, which share the project's one namespace.
const Json& IS_VARSAYILAN_AYARLAR();

// The default options of automatic nesting (35 keys).
const Json& VARSAYILAN_YUVA();

// The label a job setting's number field bears in the nesting window's
// settings (the bar's field for the fine step and the rotation angle, the
// automatic nest's options), as the window shows it, in Turkish, and the
// heading it stands under where the label alone would not say which
// setting it is ("Mesafe (mm)" under "Kapama"); both "" for a key no window
// shows. The settings windows take their labels from here, and the open
// names a setting by them.
struct AyarEtiketi {
    std::string_view etiket;
    std::string_view baslik;
};
AyarEtiketi ayar_etiketi(std::string_view anahtar);

// Rotation choices a part type can carry, "Genel ayar" first.
const std::vector<std::string>& DONME_SECENEKLERI();

// Angles (whole degrees) of each rotation choice, in table order. "Genel ayar"
// has no row: it stands for the job's own "donme".
const std::vector<std::pair<std::string, std::vector<int>>>& DONME_ACILARI();

// The angles of one choice; a choice without a row gives 0, 90, 180, 270.
std::vector<int> donme_acilari(const std::string& secim);

// Rotation labels of the automatic nest window -> rotation choice, and the
// labels older saves stored under "dondur" -> today's label.
const std::vector<std::pair<std::string, std::string>>& DONDUR_ESLEME();
const std::vector<std::pair<std::string, std::string>>& DONDUR_ESKI();

// The choice a label writes into the job's "donme"; unknown labels give "0/90/180/270".
std::string dondur_secimi(const std::string& etiket);
// The label an older save's "dondur" stands for today (unknown labels stand unchanged).
std::string dondur_eski_cevir(const std::string& etiket);

// Technique fields of a part type that the project file carries, in order.
const std::vector<std::string>& PARCA_TEKNIK_ALANLARI();

// Older saves held one "kerf" value and no separate outer/inner
// compensation: when kaynak has "kerf" but no "kerf_dis", both sides of a
// get half of it. A "kerf" that is no number throws; a is then unchanged.
void telafi_gecis(Json& a, const Json& kaynak);

// The automatic nesting options of a job: VARSAYILAN_YUVA() with the job's
// "yuva" laid over it (stored values win, unknown keys survive).
Json yuva_secenekleri(const Json& ayarlar);

}  // namespace velmorak
