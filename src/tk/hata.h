// Where failures of C++ callbacks go. Tcl calls our code from C frames that an
// exception must never unwind through, so every callback runs inside
// `koruyarak`, which hands whatever it throws to one installable handler and
// lets the event loop go on. Tcl's own background errors reach the same
// handler as TkHatasi.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace velmorak::tk {

using HataIsleyici = std::function<void(std::exception_ptr hata, std::string_view baglam)>;

// Replaces the handler (an empty function restores the default, which writes
// the failure to stderr). `baglam` says where it happened ("komut ...",
// "olay .w <Button-1>", "after", "post_to_main", or for a Tcl background
// error "tcl: " and Tcl's trace).
void hata_isleyici_kur(HataIsleyici isleyici);

// Hands a failure to the handler; a handler that throws is reported to stderr.
void hata_bildir(std::exception_ptr hata, std::string_view baglam) noexcept;

template <class F>
bool koruyarak(std::string_view baglam, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        hata_bildir(std::current_exception(), baglam);
        return false;
    }
}

}  // namespace velmorak::tk
