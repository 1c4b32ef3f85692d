// The doors into the drawing editor: one checked drawing, several prepared
// drawings, a new empty drawing, and the part page of a placed part. Each
// works out the editor's starting lines and settings here and hands them to
// the editor window through a registered opener, which builds the window
// over `ust`, waits until it is destroyed and returns what the user left.
//
// The opener is the seam to the window layer: until one is registered, every
// entry point throws Hata ("Çizim editörü penceresi yok.").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_modeli.h"

namespace velmorak {

// Everything the editor window is built from (its constructor's arguments).
struct Editor_acilisi {
    std::string ust;  // Tk path of the parent window
    Editor_modeli::Acilis model;
    Json is_ayarlari = Json::object();
    Json teknoloji;  // null: the window's default technology
    std::string arac = "sec";
};

// What the window left: the parts on "Tamam" in drawing mode, the shift of
// the part's origin on saving in part mode; nothing when cancelled.
struct Editor_sonucu {
    std::optional<std::vector<ParcaRef>> parcalar;
    std::optional<Nokta> kaydir;
};

using Editor_acici = std::function<Editor_sonucu(Editor_acilisi)>;
void editor_acici_ata(Editor_acici acici);

// Editor lines from a checked drawing: items whose role (the file's own
// katman_esleme, else the layer name's default) is Kes, İşaretle or Tabaka,
// as "kes", "isaret", "tabaka"; other roles are left out.
EOge_listesi analiz_ogeleri(const Analiz& an);

std::optional<std::vector<ParcaRef>> analizden_duzenle(const std::string& ust, const Analiz& an);
std::optional<std::vector<ParcaRef>> yeni_cizim(const std::string& ust, const Json& ayarlar = Json());
// Saving changes `parca` in place (the window's part page does that).
std::optional<Nokta> parca_duzenle(const std::string& ust, const ParcaRef& parca, const Json& is_ayarlari,
                                   const Json& teknoloji = Json(), const std::string& malzeme_etiketi = "");
std::optional<std::vector<ParcaRef>> hazirliktan_duzenle(const std::string& ust, Hazirlik h);
std::optional<std::vector<ParcaRef>> analizlerden_duzenle(const std::string& ust,
                                                          const std::vector<std::shared_ptr<const Analiz>>& analizler,
                                                          const Json& ayar = Json());

}  // namespace velmorak
