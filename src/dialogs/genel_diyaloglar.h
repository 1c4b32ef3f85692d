// The general dialogs of the nesting window's commands and the settings
// sections they edit in the job settings: "artik" (remnant path and remnant
// line drawing), "iskelet_kir" (skeleton break and manual break line),
// "rapor" (report parameters) and "secenekler" (the options dialog with its
// section tree, pages and machine list). Each dialog starts from its section
// completed with the defaults, and on OK writes its fields back into it.
#pragma once

#include "core/json.h"
#include "dialogs/diyalog_kit.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::dialogs {

// The defaults of the four sections, by section name.
const Json& VARSAYILAN();
// The remnant shapes: "Çizgi", "T", "Açı", "Basamak", "Herhangi".
const std::vector<std::string>& SEKILLER();

// The section `ad` of the job settings `a` completed with its defaults
// (stored values win, unknown keys stay) and stored back into `a`.
Json& alt_ayar(Json& a, const std::string& ad);
// Copies a dialog result into the section: keys beginning with "_" and keys
// the section's defaults lack are skipped.
Json& _yaz(Json& a, const std::string& ad, const Json& sonuc);

// The dialogs: `ust` is the owner window, `a` the job settings. Each returns
// the result (with "_dugme") after OK, nothing after a cancel.
std::optional<Json> oto_artik_yolu(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> artik_cizim_param(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> iskelet_kir(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> iskelet_ciz_param(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::optional<Json> rapor_parametreleri(tk::Yorumlayici& y, const std::string& ust, Json& a);
// The options dialog. After OK it also copies the snapping switch, the snap
// radius and the co-edge minimum into the job's own settings, each only when
// the user changed it here.
std::optional<Json> secenekler(tk::Yorumlayici& y, const std::string& ust, Json& a);

// The same dialogs built, not yet shown (the window picture tool shows them
// without waiting; the functions above show them and write the result back).
std::unique_ptr<Diyalog> oto_artik_yolu_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::unique_ptr<Diyalog> artik_cizim_param_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::unique_ptr<Diyalog> iskelet_kir_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::unique_ptr<Diyalog> iskelet_ciz_param_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);
std::unique_ptr<Diyalog> rapor_parametreleri_kur(tk::Yorumlayici& y, const std::string& ust, Json& a);

// The schema of a remnant shape and of the skeleton break.
Diyalog::CizFn _sema_sekil(std::string sekil);
void _sema_iskelet(tk::Yorumlayici& y, const std::string& c, int w, int h);

struct Kisayol {
    const char *ekran, *islem, *tus;
};
extern const std::array<Kisayol, 21> KISAYOL_LISTESI;

// The report dialog's two sub-dialogs, over the report dialog `d`.
void _fazla_alan(Diyalog& d);
void _diger_ozetler(Diyalog& d);

class Secenekler : public Diyalog {
public:
    static inline const std::vector<std::pair<std::string, std::vector<std::string>>> BOLUMLER{
        {"Ortak ayarlar", {"İçe aktarma", "Çalışma", "Dışa aktarma"}},
        {"Görüntü ayarları", {"CAD görüntü", "İşlev görüntü"}},
        {"Kısayol ayarları", {}},
        {"Otomatik teknik", {}},
        {"Son işlem", {}},
        {"Rapor", {}},
        {"Cihaz yöneticisi", {"Makine"}},
    };

    Secenekler(tk::Yorumlayici& y, const std::string& ust, Json& a);

    Json& a;
    Json makineler;  // the working copy of the machine list
    std::string agac, sag, mtv;
    std::vector<std::pair<std::string, std::string>> sayfalar;  // page key -> frame, in creation order

    std::string _sayfa(const std::string& ad);
    void _goster_sayfa(std::string ad);
    std::string gorunen_sayfa() const;
    void _rapor();
    void _klasor(const std::string& anahtar);
    void _makine_listele();
    void _makine_ekle();
    void _makine_sil();

private:
    void _kur();
};

}  // namespace velmorak::dialogs
