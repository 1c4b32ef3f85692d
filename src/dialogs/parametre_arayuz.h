// The parameter screens' fields bound to dictionary keys: a binding shows a
// stored value (numbers with a decimal comma and a display factor, 60 for a
// speed kept in mm/s and shown in mm/min) and writes the field back; a form
// holds the bindings of one screen and builds its rows. Also the general
// machine parameters tab, laid out like the machine's own screen.
#pragma once

#include "core/json.h"
#include "dialogs/diyalog_kit.h"
#include "dialogs/sayi_kutusu.h"
#include "tk/tk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmorak::dialogs {

// One field bound to one key (_Bag). Kinds: "sayi" (a number, shown × carpan),
// "metin" (a text or choice), "onay" (a check box).
struct Bag {
    tk::Yorumlayici* y = nullptr;
    Json* sozluk = nullptr;  // not owned
    std::string anahtar;
    std::string var;         // the Tcl variable
    std::string tur = "sayi";
    double carpan = 1.0;
    std::string yuklenen;    // the text the last load showed (numbers)
    std::string etiket;      // the label shown before the field, naming it in a refusal
    std::string grup;        // the heading over the field's group where groups share labels, named too
    std::string kutu;        // the field's widget, when known

    Bag(tk::Yorumlayici& y, Json& sozluk, std::string anahtar, std::string var, std::string tur = "sayi",
        double carpan = 1.0);
    void yukle();
    // Stores the field. A number field whose text is still what the last
    // load showed leaves the stored value exactly as it was (the screen shows
    // six digits); an empty one leaves the key as it was. A number field
    // whose text holds no number is refused: DegerHatasi with hata()'s line,
    // nothing stored.
    void yaz();
    // The refusal's line for a number field whose text is not empty and
    // holds no number ("{0} alanında geçersiz sayı: {1}", named by its
    // label and group); nothing for any other field, nor for one whose box
    // the window has shut (kutu_kapali), which yaz() then leaves as stored.
    std::optional<std::string> hata() const;
};

// The refusal's line for the field labelled `etiket` (its trailing colon
// dropped) holding `metin`; a field of the group headed `grup` is named with
// the heading after its label ("Delme süresi (2 Kademeli)").
std::string gecersiz_sayi_metni(std::string_view etiket, std::string_view metin, std::string_view grup = {});

// Whether the box `w` is shut (state disabled): nobody can type into it or
// mend what it holds, so its text stops no OK.
bool kutu_kapali(tk::Yorumlayici& y, const std::string& w);

// The bindings of one screen (_Form).
class Form {
public:
    explicit Form(tk::Yorumlayici& y, std::function<void()> degisti = {});
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::vector<Bag> baglar;
    std::function<void()> degisti;

    struct AlanAyari {
        std::string birim;
        std::string renk = "#111827";
        bool kalin = false;
        std::vector<double> degerler;  // presets, offered as the keypad's quick values
        double carpan = 1.0;
        int genislik = 8;
        bool etkin = true;
        std::optional<int> etiket_genislik;
    };
    struct AlanSatiri {
        SayiKutusu* kutu;
        std::string etiket, birim;
    };
    AlanSatiri alan(const std::string& ust, int r, int c, std::string_view etiket, Json& sozluk,
                    const std::string& anahtar, AlanAyari a);
    AlanSatiri alan(const std::string& ust, int r, int c, std::string_view etiket, Json& sozluk,
                    const std::string& anahtar) {
        return alan(ust, r, c, etiket, sozluk, anahtar, AlanAyari{});
    }
    // A caption and a choice list; returns (combobox, caption).
    std::pair<std::string, std::string> secim(const std::string& ust, int r, int c, std::string_view etiket,
                                              Json& sozluk, const std::string& anahtar,
                                              const std::vector<std::string>& degerler,
                                              std::string_view renk = "#111827", int genislik = 8,
                                              std::string_view durum = "readonly");
    // A themed check box, gridded with `grid` when given; returns (widget, variable).
    std::pair<std::string, std::string> onay(const std::string& ust, std::string_view metin, Json& sozluk,
                                             const std::string& anahtar, std::function<void()> komut = {},
                                             Ekler grid = {});
    // A number box bound by the caller: a fresh variable the form keeps.
    std::string degisken(const std::string& ilk = "");
    SayiKutusu& kutu_ekle(std::unique_ptr<SayiKutusu> k);

    void yukle();
    // The first field, in screen order, that yaz() would refuse.
    const Bag* denetle() const;
    // Writes every field back; refuses (DegerHatasi, the first refused
    // field's line) before writing any when one holds no number.
    void yaz();
    std::string yeni_ad(const std::string& ust);

private:
    void izle(tk::Degisken<std::string>& v);
    void izle(tk::Degisken<bool>& v);
    tk::Yorumlayici& y_;
    std::vector<std::unique_ptr<tk::Degisken<std::string>>> metinler_;
    std::vector<std::unique_ptr<tk::Degisken<bool>>> onaylar_;
    std::vector<std::unique_ptr<SayiKutusu>> kutular_;
};

// Brings the widget `w` into view: every notebook page holding it selected,
// the focus on it. Nothing for a widget that is gone.
void alani_goster(tk::Yorumlayici& y, const std::string& w);

// A titled group placed on its parent's grid with the options given (_kutu).
std::string kutu_grubu(tk::Yorumlayici& y, const std::string& yol, std::string_view baslik, Ekler grid);
// A square picture of one colour, a layer's mark (_kare); Tk errors for a bad
// colour.
tk::Resim kare(tk::Yorumlayici& y, std::string_view renk, int boyut = 14);

// The general machine parameters tab over the machine profile `m` (not
// owned). Built filled from `m`; `m` changes only in yaz().
class GenelParametreler {
public:
    GenelParametreler(tk::Yorumlayici& y, const std::string& yol, Json& m);
    ~GenelParametreler();
    const std::string& yol() const { return yol_; }
    // Refuses as Form::yaz does, leaving `m` unchanged.
    Json& yaz();
    Form form;

private:
    tk::Yorumlayici& y_;
    std::string yol_;
    Json& m_;
    std::unique_ptr<tk::Degisken<std::string>> xy_var_;
};

}  // namespace velmorak::dialogs
