// The window picture tool's registry. Every window folder adds its windows in
// its own bench/pencere_resmi_<folder>.cpp with static registrars:
//
//   namespace { velmorak::pencere_resmi::Kayit k("ayarlar", [](auto& o) {
//       auto w = o.tut(std::make_shared<AyarPenceresi>(o.y, ...));
//       return w->yol();
//   }); }
//
// and `pencere_resmi ayarlar out.png` then shows that window as a person
// would see it.
#pragma once

#include "tk/tk.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::pencere_resmi {

struct Ortam {
    tk::Yorumlayici& y;
    std::string dil;                     // "tr" or "en", already set up
    std::filesystem::path veri;          // the sample data folder (tests/data)
    int genislik = 0, yukseklik = 0;     // --size, 0 when not given

    // Keeps a window object (or anything else) alive until the picture is
    // taken; released in reverse order before the interpreter goes.
    template <class T>
    std::shared_ptr<T> tut(std::shared_ptr<T> nesne) {
        sahipler.push_back(nesne);
        return nesne;
    }
    std::vector<std::shared_ptr<void>> sahipler;
};

// A visible owner window out of the picture (".sahip"): a dialog is
// transient for its owner and would stay hidden with the tool's withdrawn
// root window. It stands beyond a picture of --size too.
inline std::string gorunur_sahip(Ortam& o) {
    if (!o.y.var_mi(".sahip")) {
        o.y.cagir("toplevel", ".sahip");
        const int x = std::max(1300, o.genislik + 20), y = std::max(700, o.yukseklik + 20);
        o.y.cagir("wm", "geometry", ".sahip", "200x150+" + std::to_string(x) + "+" + std::to_string(y));
    }
    return ".sahip";
}

// Builds one window and returns its toplevel's path ("." for the root).
using Kurucu = std::function<std::string(Ortam&)>;

void kaydet(const std::string& ad, Kurucu k);

struct Kayit {
    Kayit(const std::string& ad, Kurucu k) { kaydet(ad, std::move(k)); }
};

// The texts the widgets under `kok` show, read back from the screen, as
// (kind, text): window titles, the -text of every widget that has one,
// notebook tabs, lines of text boxes, menu entries (each menu's post command
// run first, as posting it would), table cells, canvas texts and list rows.
std::vector<std::pair<std::string, std::string>> ekran_metinleri(tk::Yorumlayici& y, const std::string& kok);
// Texts a window met on its way that are gone when the picture is taken (a
// message box answered, a dialog a scripted road closed): --shown writes
// them with the rest.
void gorulen_ekle(const std::string& tur, const std::string& metin);
// A value the language layer met in a named placeholder (a name the program
// shows as written): user data for the English check.
void veri_ekle(std::string_view metin);

// Sets up the language before the interpreter is made (the language layer
// registers one; without it the tool runs in Turkish).
using DilKurucu = std::function<void(const std::string& dil)>;
struct DilKaydi {
    explicit DilKaydi(DilKurucu k);
};

// A road's own folder outside the checkout (its outputs in "cikti", the
// program's data folder in "program"), removed with the window.
struct YolKlasoru {
    std::filesystem::path yol;
    explicit YolKlasoru(const std::string& ad);
    ~YolKlasoru();
};

}  // namespace velmorak::pencere_resmi
