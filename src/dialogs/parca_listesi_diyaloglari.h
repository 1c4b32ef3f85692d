// The part-list dialogs of the nesting window: the bulk quantity change, the
// kerf of unnested part types and the automatic splitting of a large part.
// Each returns its fields (with "_dugme") after OK, nothing after a cancel;
// the `_kur` forms build the dialog without showing it (the window picture
// tool).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dialogs/diyalog_kit.h"

namespace velmorak::dialogs {

// "kapsam" ("gecerli", "secili", "tumu"), "islem" ("Artır", "Azalt", "Çarp",
// "Böl", "Sabit"), "deger". `gecerli_var`: a current part type exists.
std::unique_ptr<Diyalog> adet_degistir_kur(tk::Yorumlayici& y, const std::string& ust, bool gecerli_var);
std::optional<Json> adet_degistir(tk::Yorumlayici& y, const std::string& ust, bool gecerli_var);

// "kapsam", "kerf_dis", "kerf_ic" (starting from the job settings `a`).
std::unique_ptr<Diyalog> telafi_degistir_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a,
                                             bool gecerli_var);
std::optional<Json> telafi_degistir(tk::Yorumlayici& y, const std::string& ust, const Json& a, bool gecerli_var);

// "tip" ("Izgara", "Halka"), "aralik" (mm), "yon" ("İkisi", "Dikey",
// "Yatay"), "dilim"; `halka`: the part looks like a ring.
std::unique_ptr<Diyalog> oto_bolme_kur(tk::Yorumlayici& y, const std::string& ust, bool halka);
std::optional<Json> oto_bolme(tk::Yorumlayici& y, const std::string& ust, bool halka);

}  // namespace velmorak::dialogs
