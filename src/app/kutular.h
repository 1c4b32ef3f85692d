// The message boxes and the file dialog of the shell's windows behind one
// set of replaceable functions: the program uses the Tk standard dialogs,
// window tests put recorders in their place (a modal Tk dialog would stop a
// test).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::tk {
class Yorumlayici;
}

namespace velmorak::app {

struct Kutular {
    // tur: "bilgi", "uyari", "hata". `baslik` and `metin` are translated at
    // the Tk choke point; callers append names and paths to fixed words.
    std::function<void(const std::string& ust, const std::string& tur, const std::string& baslik,
                       const std::string& metin)>
        mesaj;
    // A yes/no question; true for yes.
    std::function<bool(const std::string& ust, const std::string& baslik, const std::string& metin)> evet_hayir;
    // Open dialog for one file: (label, patterns) pairs; "" when cancelled.
    std::function<std::string(const std::string& ust, const std::string& baslik,
                              const std::vector<std::pair<std::string, std::string>>& turler)>
        dosya_ac;
};

Kutular tk_kutulari(tk::Yorumlayici& y);

}  // namespace velmorak::app
