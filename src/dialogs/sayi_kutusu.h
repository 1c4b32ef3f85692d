// The machine-style number box (a right-aligned entry with a "▾" arrow) and
// its on-screen keypad. The box holds text, not a number: its callers read
// and write numbers (sayi_metni.h). The keypad edits its own copy of the text
// and writes it into the box's variable only on OK; it borrows the input grab
// while it is open and gives it back, and tells the box once how it closed.
#pragma once

#include "tk/tk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmorak::dialogs {

// --- The keypad's key logic, without Tk ------------------------------------

// One key applied to the keypad's text: "0".."9", "." (enters a comma; one
// separator at most) or "+/-". `ilk` is the first-key state: the first digit
// or separator replaces the whole text; every key clears it.
std::string tus_uygula(std::string metin, bool& ilk, std::string_view tus);
// BackSpace: the last character goes (the first-key state stays).
std::string geri_sil(std::string metin);
// What OK writes: the trimmed text, or none for "", "-" and "," (the keypad
// then only closes).
std::optional<std::string> tamam_metni(std::string_view metin);

// --- The box -----------------------------------------------------------------

class TusTakimi;

class SayiKutusu {
public:
    struct Secenek {
        std::string textvariable;          // an existing Tcl variable; "" makes the box's own
        int width = 8;                     // characters
        bool etkin = true;                 // state "disabled" when false
        std::function<void()> komut;       // Return / KP_Enter and the keypad's OK
        std::string font_aile = "Segoe UI";
        int font_boyut = 9;
    };

    // Builds the frame `yol` (class "SayiKutusu") with the entry `yol`.e and
    // the arrow `yol`.ok. The widget is destroyed with the object.
    SayiKutusu(tk::Yorumlayici& y, std::string yol, Secenek s);
    SayiKutusu(tk::Yorumlayici& y, std::string yol) : SayiKutusu(y, std::move(yol), Secenek{}) {}
    ~SayiKutusu();
    SayiKutusu(const SayiKutusu&) = delete;
    SayiKutusu& operator=(const SayiKutusu&) = delete;

    const std::string& yol() const { return yol_; }
    const std::string& giris() const;
    std::string ok() const { return yol_ + ".ok"; }
    const std::string& var() const;     // the Tcl variable name
    std::string get() const;            // the text as typed
    void set(std::string_view metin);   // writes the variable

    // Switches the box on and off like an entry ("state" in configure).
    void durum(bool etkin);
    bool etkin() const;
    // Themed-style state words: disabled when the list holds "disabled".
    void state(const std::vector<std::string>& durumlar);
    // The same for any box by its path (the field rules use it).
    static void durum_ayarla(tk::Yorumlayici& y, std::string_view yol, bool etkin);

    // Opens a new keypad under the box; null while the box is disabled.
    TusTakimi* ac();
    bool tus_takimi_acik() const;

    // Fields the keypad reads at the time it needs them.
    void komut(std::function<void()> f);
    void iptal(std::function<void()> f);       // the keypad closed without OK
    void hizli(std::vector<std::string> degerler);  // quick values as keys

    std::string etiket;  // the label a dialog builder placed beside the box

    struct Durum;

private:
    tk::Yorumlayici& y_;
    std::string yol_;
    std::shared_ptr<Durum> d_;
    std::unique_ptr<TusTakimi> tt_;
};

// The keypad: an override-redirect window, child of the box, placed under it
// inside the monitor's work area. It answers the box by writing its variable
// and calling komut, or by calling iptal, exactly once.
class TusTakimi {
public:
    TusTakimi(tk::Yorumlayici& y, std::shared_ptr<SayiKutusu::Durum> kutu);
    ~TusTakimi();  // closes the window when it is still open
    TusTakimi(const TusTakimi&) = delete;
    TusTakimi& operator=(const TusTakimi&) = delete;

    const std::string& pen() const;
    bool acik() const;
    std::string metin() const;  // the keypad's own copy of the text
    void tus(std::string_view t);
    void temizle();
    void hazir(std::string_view deger);
    void tamam();
    void kapat();  // closes without OK

    struct Durum;

private:
    std::shared_ptr<Durum> d_;
};

}  // namespace velmorak::dialogs
