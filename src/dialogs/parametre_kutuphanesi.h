// The parameter library window: a command bar, a search line with a
// counter, a sortable table of the library's layer records and a bottom bar.
// It opens as a modal window of its own, embedded into a frame of the home
// screen, or as a picker for a layer tab. Every command that changes the
// library writes the library file at once and refills the table.
#pragma once

#include "cam/parametre.h"
#include "core/json.h"
#include "tk/tk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmorak::dialogs {

class KutuphanePenceresi {
public:
    // Without `kap` a window of its own over `ust` (modal, local grab);
    // with `kap` the view is built into that frame and nothing is modal.
    // `kut` null: the shared library. `oneri`: {"malzeme", "kalinlik", "gaz"}
    // for pre-selecting the closest record.
    KutuphanePenceresi(tk::Yorumlayici& y, const std::string& ust, Kutuphane* kut = nullptr, bool secim = false,
                       const Json& oneri = nullptr, const std::string& kap = "");
    ~KutuphanePenceresi();
    KutuphanePenceresi(const KutuphanePenceresi&) = delete;
    KutuphanePenceresi& operator=(const KutuphanePenceresi&) = delete;

    // Waits until a window of its own closes (at once when embedded) and
    // returns the picked record.
    std::optional<Json> bekle();

    // Commands.
    void sec();
    void yeni();
    void kopyala();
    void duzenle();
    void sil();
    void disa_aktar();
    void json_al();
    void dosyadan();
    void klasorden();
    void fsm_bagla();
    void yardim();
    void genel_parametreler();

    // The table.
    void doldur();
    void _sirala(const std::string& anahtar);
    std::vector<Json*> _secili();
    void _kaydet();
    void _ice_aktar(const std::vector<std::string>& yollar);
    void _fsm_sor(const std::vector<std::string>& fsm);
    void _fsm_bagla_yollar(const std::vector<std::string>& yollar);

    Kutuphane& kut;
    std::optional<Json> secilen;
    Json oneri;
    bool gomulu = false;
    bool secim_modu = false;
    std::string pen, tv, ara, sayi_lbl;
    std::unique_ptr<tk::Degisken<std::string>> ara_var;
    std::optional<std::size_t> _sira;

private:
    void mesaj(const std::string& tur, const std::string& baslik, const std::string& metin);
    tk::Yorumlayici& y_;
    std::string kap_;
    std::vector<std::string> kendi_;
    std::string onceki_grab_;  // the frames this view built (embedded)
    std::shared_ptr<bool> canli_;
};

}  // namespace velmorak::dialogs
