// Internal to src/tk: the state an interpreter shares with the handles that
// hang on it. Not for other folders.
#pragma once

#include "tk/yorumlayici.h"

#include "platform/pencere_resmi.h"

#include <tcl.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::tk::detail {

// The thread that created the latest interpreter; 0 before the first.
Tcl_ThreadId ana_is_parcacigi();

struct KomutDurumu {
    Tcl_Interp* interp = nullptr;
    Tcl_Command token = nullptr;
    std::string ad;
    KomutFn fn;     // a plain command, or
    OlayFn olay;    // a binding, called with the %-fields
    std::string baglam;
    bool canli = false;
};

struct ZamanDurumu {
    Cekirdek* c = nullptr;
    Tcl_TimerToken token = nullptr;
    bool bosta = false;
    bool bekliyor = false;
    std::function<void()> fn;
};

struct DegiskenDurumu {
    std::shared_ptr<Cekirdek> c;
    std::string ad;
    std::function<void(const Nesne&)> izleyici;
    bool izleniyor = false;
};

// A themed combobox that shows the translated forms of its values while the
// program reads and binds the stored ones (see secim_kutusu.cpp).
struct KutuDurumu {
    Tcl_Interp* interp = nullptr;
    std::string yol;
    std::vector<std::string> degerler;  // the stored values, in order
    std::string asil;                   // the caller's -textvariable, or ""
    std::string goster;                 // the variable the box really shows, or ""
    bool mesgul = false;
    bool izleniyor = false;
};

// What the combobox layer does with the result of a call.
struct KutuIsi {
    enum Tur { yok, kuruldu, geri_cevir, degerler } tur = yok;
    std::shared_ptr<KutuDurumu> kutu;
};

struct Cekirdek {
    Tcl_Interp* interp = nullptr;
    bool canli = false;
    Tcl_ThreadId is_parcacigi = nullptr;
    unsigned long long sayac = 0;
    unsigned long long kimlik = 0;  // Yorumlayici::kimlik

    // Commands that go with a widget, by path; dropped on its <Destroy>.
    std::map<std::string, std::vector<std::shared_ptr<KomutDurumu>>> widget_komutlari;
    // Owners named before the call that creates them.
    std::set<std::string> dogacak_sahipler;
    // Commands that live as long as the interpreter.
    std::vector<Komut> kalici;
    // Pending timers, owned here until they run or are cancelled.
    std::map<ZamanDurumu*, std::shared_ptr<ZamanDurumu>> zamanlayicilar;
    // Mouse-wheel targets and, per widget class, whether the class scrolls
    // by itself.
    std::map<std::string, TekerlekFn> tekerlekler;
    // The command behind each (target, sequence) binding, so that a binding
    // replaced later does not leave its command behind.
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<KomutDurumu>>> baglar;
    std::map<std::string, bool> kendi_kayan_siniflar;
    bool tekerlek_kuruldu = false;
    // Translating comboboxes by path; dropped on their <Destroy>.
    std::map<std::string, std::shared_ptr<KutuDurumu>> kutular;
    // The language whose texts Tk's own dialogs have (t_dili() when set).
    std::string katalog_dili;

    std::string yeni_ad(const char* on_ek);
    void ana_is_kontrol() const;
    void canli_kontrol() const;
    // One command, words as they are: no translation.
    Nesne calistir(std::span<const Nesne> kelimeler);
    template <class... A>
    Nesne ham_cagir(const A&... a) {
        Kelimeler k;
        (kelime_ekle(k, a), ...);
        return calistir(k.nesneler);
    }
    std::shared_ptr<KomutDurumu> komut_kur(std::string ad, KomutFn fn, OlayFn olay, std::string baglam);
    void sahibe_bagla(const std::string& widget, std::shared_ptr<KomutDurumu> k);
    void komut_sil(KomutDurumu& k) noexcept;
    void dogan_sahipleri_etiketle(const Kelimeler& k);
    void sahip_gitti(const std::string& widget);
    void bindtag_ekle(const std::string& widget, const char* etiket, bool basa);
    // Calls sahip_gitti when `widget` is destroyed.
    void sahip_izle(const std::string& widget);
};

// The combobox layer around one call: before it may change the words (the
// shown values, the variable, a value to set); after it binds a new box or
// maps a read value back.
KutuIsi kutu_oncesi(Cekirdek& c, Kelimeler& k);
Nesne kutu_sonrasi(Cekirdek& c, const KutuIsi& is, Nesne sonuc);
// Unbinds a box that is going away.
void kutu_gitti(Cekirdek& c, const std::string& widget);

// Gives Tk's message boxes and file and folder dialogs the texts of the
// program's language (t_dili()), when they do not have them yet.
void katalog_kur(Cekirdek& c);

// The work area of the monitor that holds `pencere` (see tk::calisma_alani),
// asked without the language layer.
platform::Dikdortgen calisma_alani(Cekirdek& c, std::string_view pencere);

// The check at the door for a widget that shows a variable: its values
// are judged as they are set (kapi_degiskeni.cpp).
void degisken_kapisi(Cekirdek& c, const Kelimeler& k);

// A message box's texts cut to what the work area can show (kutu_sigdirma.cpp).
void kutu_metnini_sigdir(Cekirdek& c, Kelimeler& k);

// An interpreter's windows (its main window and all below it) and their
// display, taken before the interpreter goes; the display's record of the
// focused window is then cleared of them (odak_kaydi.cpp).
struct GidenPencereler {
    void* ekran = nullptr;
    std::vector<const void*> pencereler;
};
GidenPencereler gidecek_pencereler(Tcl_Interp* in);
void odak_kaydindan_sil(const GidenPencereler& g);

}  // namespace velmorak::tk::detail
