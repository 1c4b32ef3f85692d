// The message boxes and file dialogs of the quote windows, behind one set of
// replaceable functions: the windows call these, the program uses the Tk
// standard dialogs, and the window tests put recorders in their place
// (a modal Tk dialog would stop a test).
#pragma once

#include <functional>
#include <string>

namespace velmorak::tk {
class Yorumlayici;
}

namespace velmorak::quote {

struct Kutular {
    // tur: "bilgi", "hata" or "evet_hayir" (true for yes). `baslik` is
    // translated at the Tk choke point; `metin` is shown as given (callers
    // translate its fixed words and append names and paths unchanged).
    std::function<bool(const std::string& ust, const std::string& tur, const std::string& baslik,
                       const std::string& metin)>
        mesaj;
    // Save dialog for a PDF: the chosen path, "" when cancelled.
    std::function<std::string(const std::string& ust, const std::string& baslik, const std::string& dosya_adi)>
        pdf_kaydet;
    // Open dialog for a price file; "" when cancelled.
    std::function<std::string(const std::string& ust)> dosya_ac;
    // Folder dialog; "" when cancelled.
    std::function<std::string(const std::string& ust, const std::string& baslik)> klasor_sec;
};

// The Tk standard dialogs.
Kutular tk_kutulari(tk::Yorumlayici& y);

}  // namespace velmorak::quote
