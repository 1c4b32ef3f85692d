// The layer parameter screens, laid out like the cutting machine's own: the
// tab of one layer record (top row with the library lookup, confirmation
// row, cutting / piercing / film-removal / cooling sub-tabs, the power and
// frequency curves with their point editor, notes), the window with the
// general tab and one tab per used layer, the single-record editor of the
// library and the machine profile window. Also the message boxes and file
// dialogs of the parameter windows, replaceable in tests.
#pragma once

#include "cam/parametre.h"
#include "core/json.h"
#include "dialogs/parametre_arayuz.h"
#include "tk/tk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::dialogs {

// The parameter windows' message boxes and file dialogs: Tk's standard ones
// unless a test puts its own in their place. `tur` of a message: "bilgi",
// "uyari", "hata". File types are (label, patterns) pairs.
struct ParametreKutulari {
    using Turler = std::vector<std::pair<std::string, std::string>>;
    std::function<void(tk::Yorumlayici&, const std::string& ust, const std::string& tur, const std::string& baslik,
                       const std::string& metin)>
        mesaj;
    std::function<bool(tk::Yorumlayici&, const std::string& ust, const std::string& baslik, const std::string& metin)>
        evet_hayir;
    // Chosen paths; empty when cancelled.
    std::function<std::vector<std::string>(tk::Yorumlayici&, const std::string& ust, const std::string& baslik,
                                           const Turler& turler, bool coklu)>
        dosya_ac;
    std::function<std::string(tk::Yorumlayici&, const std::string& ust, const std::string& onerilen)> json_kaydet;
    std::function<std::string(tk::Yorumlayici&, const std::string& ust, const std::string& baslik)> klasor_sec;
};
ParametreKutulari& parametre_kutulari();
ParametreKutulari tk_parametre_kutulari();

// The grab in force now ("" for none), and giving it back to that window
// when it is still shown: every modal window of these screens gives the grab
// back to the window that held it before.
std::string simdiki_grab(tk::Yorumlayici& y);
void grab_geri_ver(tk::Yorumlayici& y, const std::string& onceki);
// Waits until `pen` is shown and takes the grab for it.
void grab_al(tk::Yorumlayici& y, const std::string& pen);

// The help window on taking the machine's parameters in; not modal, returns
// at once with the window's path.
std::string makineden_parametre_yardimi(tk::Yorumlayici& y, const std::string& ust);

// The screen of one layer record (KatmanSekmesi). The tab works on its own
// completed copy `p`; the record handed in is never changed.
class KatmanSekmesi {
public:
    KatmanSekmesi(tk::Yorumlayici& y, std::string yol, const Json* p, Kutuphane& kut, Json& makine,
                  const Json& malzeme = nullptr, std::string renk = "#22E022");
    ~KatmanSekmesi();
    KatmanSekmesi(const KatmanSekmesi&) = delete;
    KatmanSekmesi& operator=(const KatmanSekmesi&) = delete;

    const std::string& yol() const { return yol_; }
    // The refusal of a field whose text is not empty and holds no number
    // (the form's fields, the watt boxes, then the thickness), with the
    // widget holding it; nothing when all read. A box the tab has shut (a
    // piercing step switched off, a time whose tick is off) is not judged.
    std::optional<std::pair<std::string, std::string>> denetle() const;
    // Writes the screen into p and returns p; refuses as the form does
    // (DegerHatasi), leaving p unchanged.
    Json& topla();
    // Takes a completed copy of q over and rebuilds the form.
    void yukle(const Json& q);

    Kutuphane& kut;
    Json& makine;
    Json malzeme;
    bool atandi = false;
    Json p;

    // Widgets (paths) and variables.
    std::string malz_cb, kal_cb, noz_cb, durum_lbl, klasor_btn, kaydet_btn;
    std::string onay_satiri, nb, kes, delme, film, sogutma, not_txt, not_baslik;
    std::string egri, delme_sure_lbl, guc_eg_var, frek_eg_var;
    std::unique_ptr<tk::Degisken<std::string>> malz_var, kal_var, noz_var;
    std::unique_ptr<tk::Degisken<long long>> kademe_var;
    std::unique_ptr<Form> form;
    struct Kademe {
        std::vector<std::string> hepsi;  // number boxes and the gas list, in screen order
        std::string adim_cb, adim_var, adim_kutu;
        std::string ekstra_cb, ekstra_var, ekstra_kutu;
    };
    std::vector<Kademe> kademe_ogeleri;
    std::string egri_penceresi;  // the open point editor, "" when none
    struct WattAlani {
        std::string var, kutu, etiket, grup;
    };
    std::vector<WattAlani> watt_alanlari;  // the peak power's watt boxes, beside their % box

    void _doldur();
    std::pair<SayiKutusu*, SayiKutusu*> _guc_alani(const std::string& ust, int r, Json& sozluk,
                                                    std::string_view etiket);
    void _ek_sekmeler();
    void _delme_durum();
    void _egri_ciz();
    void _egri_duzenle();
    void _egri_tamam();
    void _ust_satir_doldur();
    void _kutuphaneden_sec();
    void _kutuphane_penceresi();
    void _dosyadan_ac();
    void _kutuphaneye_kaydet();
    void _degisti();
    void _durum(const std::string& metin, const char* renk = nullptr);

private:
    void _kur(const std::string& renk);
    void _kes_sekmesi();
    void _delme_sekmesi();
    void _film_sogutma_sekmeleri();
    std::string ad(const std::string& ust);
    Bag* bag_bul(const Json& sozluk, std::string_view anahtar);

    tk::Yorumlayici& y_;
    std::string yol_;
    bool yukleniyor_ = false;
    std::vector<tk::Komut> izler_;  // variable watches of the current form
    std::string egri_onceki_grab_;
    std::string durum_metni_;  // the status line's text as set (before translation)
    std::shared_ptr<bool> canli_;
};

// The layer parameter window (KatmanParametreleri): modal over `ust`.
class KatmanParametreleri {
public:
    KatmanParametreleri(tk::Yorumlayici& y, const std::string& ust, const Json& katmanlar,
                        const Json& malzeme = nullptr, std::vector<std::string> kullanilan = {"kesim"},
                        const Json& kanallar = nullptr, Kutuphane* kut = nullptr);
    ~KatmanParametreleri();
    KatmanParametreleri(const KatmanParametreleri&) = delete;
    KatmanParametreleri& operator=(const KatmanParametreleri&) = delete;

    // Waits until the window closes; the result after OK, else nothing.
    std::optional<Json> bekle();
    void tamam();
    void _ipucu();

    Kutuphane& kut;
    std::string pen, nb, ipucu;
    Json makine;
    std::unique_ptr<GenelParametreler> genel;
    std::vector<std::pair<std::string, std::unique_ptr<KatmanSekmesi>>> sekmeler;
    Json diger = Json::object();
    std::optional<Json> sonuc;

private:
    void kur(const std::string& ust, const Json& katmanlar, const Json& malzeme,
             const std::vector<std::string>& kullanilan, const Json& kanallar);
    tk::Yorumlayici& y_;
    std::vector<tk::Resim> resimler_;
    std::string onceki_grab_;
};

// One library record edited on the layer screen; the edited copy after OK.
std::optional<Json> parametre_duzenle(tk::Yorumlayici& y, const std::string& ust, const Json& p,
                                      const std::string& baslik = "Parametre", Kutuphane* kut = nullptr);
// The general parameters of `kut` alone; true when stored and saved.
bool makine_profili(tk::Yorumlayici& y, const std::string& ust, Kutuphane& kut);
// The window of makine_profili before its content: the top-level `pen` over
// `ust` with its title, kept inside the owner's screen (its content
// scrolls).
void makine_profili_penceresi(tk::Yorumlayici& y, const std::string& pen, const std::string& ust);

// The paths of the windows these open, for tests: the single-record editor
// and the machine profile window get fresh names "<ust>.parametreN" and
// "<ust>.makineN".
std::string son_parametre_penceresi();

}  // namespace velmorak::dialogs
