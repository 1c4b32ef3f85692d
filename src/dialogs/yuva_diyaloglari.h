// The nest and sequencing dialogs' option groups of the job settings
// ("sonuc_ayarla", "elle_yuva", "dizi", "coedge_dizi", "oto_sira"): their
// defaults and choice tables, completing a group and storing a window's
// result into it, reading one value with the group's default standing in for
// an empty field, and turning the sequencing choices into the five settings
// keys the cutting plan reads.
#pragma once

#include "core/json.h"
#include "dialogs/diyalog_kit.h"

#include <memory>
#include <optional>

#include <string>
#include <utility>
#include <vector>

namespace velmorak::dialogs {

// The five groups' defaults, by group name, keys in table order. Named apart
// from the general dialogs' section defaults (genel_diyaloglar.h).
const Json& GRUP_VARSAYILAN();

// (shown text, stored value) of the common-edge cut types, in order.
const std::vector<std::pair<std::string, std::string>>& COEDGE_TIPLERI();
// A stored cut type -> the cutting plan's common-edge type ("Parça parça" for unknown ones).
const std::vector<std::pair<std::string, std::string>>& COEDGE_PLAN_TIPI();
std::string coedge_plan_tipi(const Json& kesim_tipi);
const std::vector<std::string>& SIRA_TIPLERI();
const std::vector<std::string>& BAS_YERLERI();
// The explanation of each array count mode, by its stored value.
const std::vector<std::pair<std::string, std::string>>& DIZI_ACIKLAMA();

// The group `ad` of the job settings `a` completed with its defaults (stored
// values win, none included; unknown keys stay) and stored back into `a`.
// AnahtarHatasi for a name that is no group.
Json& grup_ayar(Json& a, const std::string& ad);
// Stores a window's result into its group: keys beginning with "_" and keys
// the group's defaults lack are skipped; an empty field's none is stored.
Json& grup_yaz(Json& a, const std::string& ad, const Json& sonuc);
// One value of a group for a command to compute with: the stored value, or
// the group's default when it is missing or none (an empty field).
Json grup_degeri(Json& a, const std::string& ad, const std::string& anahtar);

// Writes "sira_yontemi", "izgara_boyutu" (grid only), "baslangic" (automatic
// start only), "delik_once" and "coedge_kesim_tipi" into the job settings
// from the stored "oto_sira" group `o`.
void sira_ayarlarini_uygula(Json& a, const Json& o);

// --- schematic pictures ---------------------------------------------------------------

void _sema_ortala(tk::Yorumlayici& y, const std::string& c, int w, int h);
void _sema_ic(tk::Yorumlayici& y, const std::string& c, int w, int h);
void _sema_aralik(tk::Yorumlayici& y, const std::string& c, int w, int h);
void _sema_dizi(tk::Yorumlayici& y, const std::string& c, int w, int h);
Diyalog::CizFn _sema_yon(std::string tip);
Diyalog::CizFn _sema_dondur(std::string tip);

// --- result adjustment and manual nest -------------------------------------------------

// The windows built on the completed group (already stored in `a`), not shown.
std::unique_ptr<Diyalog> sonucu_ayarla_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::unique_ptr<Diyalog> elle_yuva_parametreleri_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
// Shown; on OK the group is stored (and, for manual nesting, mirrored into
// "yapisma_mesafesi", "donme_acisi" and "yapisma"); the result or nothing.
std::optional<Json> sonucu_ayarla(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> elle_yuva_parametreleri(tk::Yorumlayici& y, const std::string& ust, Json& a);
// The mirroring of the stored manual nest group into the top-level keys.
void elle_yuva_yansit(Json& a);

// --- arrays ----------------------------------------------------------------------------

// Rows and columns an array window accepts.
inline constexpr long long DIZI_SATIR_AZAMI = 10000;

std::unique_ptr<Diyalog> dizi_ayarlari_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::unique_ptr<Diyalog> dizi_yuva_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
// `bosluk`: the starting gap (the job's part gap); none shows the stored one.
std::unique_ptr<Diyalog> parametrik_dizi_kur(tk::Yorumlayici& y, const std::string& ust, Json& a,
                                             std::optional<double> bosluk = std::nullopt);
std::optional<Json> dizi_ayarlari(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> dizi_yuva(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> parametrik_dizi(tk::Yorumlayici& y, const std::string& ust, Json& a,
                                    std::optional<double> bosluk = std::nullopt);

// --- common-edge array ----------------------------------------------------------------

std::unique_ptr<Diyalog> coedge_dizi_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> coedge_dizi(tk::Yorumlayici& y, const std::string& ust, Json& a);

// --- automatic sequencing -------------------------------------------------------------

// One sequencing section (prefix "" between parts, "ic_" inside parts): the
// direction radios (none inside parts) and the start-place list.
std::pair<std::vector<std::string>, Oge> _sira_bolumu(Diyalog& d, const std::string& ust, const std::string& on);
// The grid and advanced sub-windows over the main window: their OK hands
// their keys back into it, nothing is stored.
void _izgara_ayari(Diyalog& d);
void _gelismis_sira(Diyalog& d);
// The same two built, not shown.
std::unique_ptr<Diyalog> _izgara_ayari_kur(Diyalog& d);
std::unique_ptr<Diyalog> _gelismis_sira_kur(Diyalog& d);
std::unique_ptr<Diyalog> otomatik_siralama_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
// On OK or "Tümüne uygula" the group is stored and the cutting plan's keys
// written (sira_ayarlarini_uygula); the result carries "_dugme".
std::optional<Json> otomatik_siralama(tk::Yorumlayici& y, const std::string& ust, Json& a);

}  // namespace velmorak::dialogs
