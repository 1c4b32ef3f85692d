// The price settings: the Tk variables the settings windows bind (owned by
// the price tool, or by the shell when no price tool is built), the settings
// window with its compute-unit and sign-in sections, and the user records
// window. Rules that need no widget (reading the section's values back, the
// checks of a user record) are free functions beside the windows.
#pragma once

#include "app/kutular.h"
#include "core/json.h"
#include "tk/tk.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmorak::dialogs {
class Diyalog;
}

namespace velmorak::app {

using MetinDegiskeni = tk::Degisken<std::string>;

// The price variables, by key, in the settings' order. The pointers belong
// to the owner (the price tool); `tum_kaydet` copies them into the settings
// and writes the file (throws on failure).
struct FiyatDegiskenleri {
    std::vector<std::pair<std::string, MetinDegiskeni*>> oranlar;  // yogunluk kg_fiyati kesim_fiyati delme_fiyati
    std::vector<std::pair<std::string, MetinDegiskeni*>> gazlar;   // oksijen azot hava
    std::vector<std::pair<std::string, MetinDegiskeni*>> firma;    // ad adres telefon eposta
    MetinDegiskeni* malzeme_adi = nullptr;
    MetinDegiskeni* kar = nullptr;
    MetinDegiskeni* iscilik_kar = nullptr;
    MetinDegiskeni* kdv = nullptr;
    MetinDegiskeni* fiyat_yontemi = nullptr;
    MetinDegiskeni* malzeme_yontemi = nullptr;
    MetinDegiskeni* fire = nullptr;
    tk::Degisken<bool>* malzeme_dahil = nullptr;
    std::function<void()> tum_kaydet;
    // The settings window's save: `tum_kaydet`, then the firm line and the
    // shown price redone; none: `tum_kaydet` alone.
    std::function<void()> tam_kaydet;
    virtual ~FiyatDegiskenleri() = default;
};

// Variables of its own over `ayarlar` (stored texts as they stand, numbers
// as their shortest text: 45.0 gives "45.0", 7800 gives "7800"), for a shell
// without a price tool. `yaz` writes the settings file.
std::unique_ptr<FiyatDegiskenleri> fiyat_degiskenleri_olustur(tk::Yorumlayici& y, Json& ayarlar,
                                                             std::function<void()> yaz);
// The text a price variable starts with for a stored value.
std::string ayar_degeri_metni(const Json& deger, const std::string& varsayilan);
// The number fields of the settings window's price section (every price
// setting but the scrap allowance, which only the nesting window's price
// dialog shows) read at its save with the one reading of a typed number and
// the unit each field shows ("20 %", "45 €/saat", "7 850"): none when each
// is empty or holds a number (one typed with its unit or grouped digits then
// holds the number's plain text), else the line naming the first field that
// holds none, every field left as typed. A field whose text is still the one
// in `acilista` (what the window was opened with) is left as it is stored,
// unjudged: a box left as the window filled it never stops the save, and a
// stored text the pricing cannot read stays named where the price is shown.
std::optional<std::string> fiyat_alanlarini_oku(FiyatDegiskenleri& d,
                                                const std::map<std::string, std::string>* acilista = nullptr);
// The texts of those fields as they stand, by setting key.
std::map<std::string, std::string> fiyat_alanlarinin_metinleri(const FiyatDegiskenleri& d);

// --- compute unit and sign-in --------------------------------------------------------

struct HesapDegerleri {
    std::string hesap_birimi = "Otomatik";
    std::string isci_sayisi = "0";  // as typed
    bool paralel_arama = true;
    bool gpu_tarama = true;
    bool giris_dogrulama = false;
};
HesapDegerleri hesap_degerleri(const Json& ayarlar);
// Stores the section's values; answers false when the sign-in could not be
// switched on (no user), which the window reports.
bool hesap_ayarlarini_yaz(Json& ayarlar, const HesapDegerleri& d);
// A worker count as typed, read by the one whole-number reading: a whole
// number from 0 (0 = automatic) to 1e9; a fraction, a negative or larger
// number or a text that holds no number (an empty one too) gives none, and
// the window refuses it.
std::optional<long long> isci_sayisi_oku(const std::string& metin);

// --- user records --------------------------------------------------------------------

// Adds a user or changes a user's password. Changing an existing user needs
// that user's current password (`mevcut`). Answers the message to show, or
// nothing when the record was stored.
std::optional<std::string> kullanici_kaydet(Json& ayarlar, const std::string& ad, const std::string& sifre,
                                            const std::string& tekrar, const std::string& mevcut);
// Whether `ad` may be deleted with the password `mevcut`: it must be the
// password of that user or of another stored user. Answers the message to
// show, or nothing when allowed. A name that is not stored gives "".
std::optional<std::string> kullanici_silinebilir(const Json& ayarlar, const std::string& ad,
                                                 const std::string& mevcut);
// Removes the user; with no user left the sign-in is switched off.
void kullanici_sil(Json& ayarlar, const std::string& ad);

class KullaniciPenceresi {
public:
    KullaniciPenceresi(tk::Yorumlayici& y, const std::string& ust, Json& ayarlar, std::function<void()> kaydet,
                       Kutular kutular);
    ~KullaniciPenceresi();
    KullaniciPenceresi(const KullaniciPenceresi&) = delete;
    KullaniciPenceresi& operator=(const KullaniciPenceresi&) = delete;
    const std::string& yol() const { return pen_; }
    bool acik() const;
    void kaydet();
    void sil();
    MetinDegiskeni ad, s1, s2, mevcut;
    std::string mesaj() const;

private:
    tk::Yorumlayici& y_;
    Json& ayarlar_;
    std::function<void()> kaydet_;
    Kutular kutular_;
    std::string pen_, mesaj_;
};

// --- the settings window ---------------------------------------------------------------

struct AyarPenceresiBaglantisi {
    Kutular kutular;
    // The one-line description of the compute unit for a choice (runs on a
    // worker thread); none: the compute-unit module.
    std::function<std::string(const std::string& birim)> algila;
    // Applies the stored compute-unit choices to the running program.
    std::function<void(const Json& ayarlar)> uygula;
    // Writes the settings dictionary as it stands (the language choice);
    // none: the program's settings file.
    std::function<void()> ayarlari_yaz;
};

class AyarPenceresi {
public:
    AyarPenceresi(tk::Yorumlayici& y, const std::string& kok, Json& ayarlar, FiyatDegiskenleri& d,
                  AyarPenceresiBaglantisi b);
    ~AyarPenceresi();
    AyarPenceresi(const AyarPenceresi&) = delete;
    AyarPenceresi& operator=(const AyarPenceresi&) = delete;
    const std::string& yol() const { return pen_; }
    bool acik() const;
    void one_getir();
    // "Kaydet ve Kapat": the section's values into the settings, the price
    // variables and the file (a failure leaves the window open and throws).
    void kaydet_ve_kapat();
    void dil_degisti();
    void kullanici_penceresi();
    // `malzeme_adi`: the price tool's material name as the window shows it
    // (its default in the language shown), written through to the price
    // variable in its stored form.
    MetinDegiskeni dil, hb, isci, malzeme_adi;
    tk::Degisken<bool> paralel, gpu, dogrulama;
    const std::string& durum_etiketi() const { return durum_; }
    const std::string& tuval() const { return tuval_; }
    const std::string& birim_kutusu() const { return birim_kutusu_; }
    const std::string& isci_kutusu() const { return isci_kutusu_; }
    const std::string& kaydet_dugmesi() const { return kaydet_dugmesi_; }
    KullaniciPenceresi* kullanici() const { return kullanici_.get(); }

private:
    void algila_baslat();

    tk::Yorumlayici& y_;
    Json& ayarlar_;
    FiyatDegiskenleri& d_;
    AyarPenceresiBaglantisi b_;
    std::string pen_, govde_, durum_, tuval_, birim_kutusu_, isci_kutusu_, kaydet_dugmesi_;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
    std::vector<std::jthread> algilar_;
    std::unique_ptr<KullaniciPenceresi> kullanici_;
    std::map<std::string, std::string> acilista_;  // the price fields' texts as the window opened
};

// --- the price settings dialog of a nesting window ----------------------------------------

// The price tool's material name as a window shows it: the default the
// program puts there in the language shown, a typed one as typed.
std::string fiyat_malzeme_adi_gosterilen(const std::string& saklanan);
// What a window stores for the text `yazilan` it shows in place of the
// stored `saklanan`: `saklanan` itself while the text is still what the
// window showed for it, otherwise the text as typed.
std::string fiyat_malzeme_adi_saklanacak(const std::string& yazilan, const std::string& saklanan);

// A price text as a number: "," read as ".", blanks around allowed; none
// for anything else ("1.234,5", "12 TL", "").
std::optional<double> fiyat_sayisi(const std::string& metin);
// The text a number is stored as: six decimals rounded, trailing zeros and
// point dropped (12.0 -> "12", 0.1234567 -> "0.123457"); null gives "",
// any other value its plain text.
std::string fiyat_metni(const Json& v);
// The text a number handed back by a field is stored as, given the text
// `saklanan` it came from: that text itself where the field gave back its
// very number and fiyat_metni would store another, else fiyat_metni.
std::string fiyat_metni_saklanan(const Json& v, const std::string& saklanan);
// The dialog's starting values from the price variables.
Json fiyat_diyalog_degerleri(const FiyatDegiskenleri& d);
// Writes a confirmed result back into the price variables (not the file).
void fiyat_sonucunu_yaz(FiyatDegiskenleri& d, const Json& sonuc);
// Builds the dialog (not shown) over `ust`.
std::unique_ptr<dialogs::Diyalog> fiyat_diyalogu_kur(tk::Yorumlayici& y, const std::string& ust,
                                                    const FiyatDegiskenleri& d);
// "Fiyat ayarları…" of a nesting window: modal; true when saved. Without
// price variables (no price tool) an information box says where the dialog
// works. A failed write of the settings file is logged and told.
bool fiyat_ayarlari_ac(tk::Yorumlayici& y, const std::string& ust, FiyatDegiskenleri* d, const Kutular& k);

}  // namespace velmorak::app
