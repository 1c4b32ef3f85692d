// The owner of one Tcl/Tk interpreter and everything C++ hangs on it:
// command calls, C++ commands, event bindings, timers, bound variables, photo
// images, the mouse-wheel router and event pumping. Main thread only; the one
// door for other threads is post_to_main (tk/ana_is.h).
//
// Every call passes its words as separate Tcl_Obj values, never as a script,
// and is the choke point for visible texts: the values of -text, -label,
// -title, -message, -detail, the file-type labels of -filetypes and `wm
// title` pass through t() (core/dil.h) unless wrapped in Ham. Themed
// comboboxes show the t() forms of their -values while `get`, `cget
// -values` and a bound -textvariable keep the values as given (see
// secim_kutusu.cpp).
// Windows font names in -font/-family are mapped by yazi_tipi_esle().
#pragma once

#include "tk/hata.h"
#include "tk/nesne.h"

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace velmorak::tk {

namespace detail {
struct Cekirdek;
struct KomutDurumu;
struct ZamanDurumu;
struct DegiskenDurumu;
}  // namespace detail

// The fields of a Tk event as a binding sees them (the %-code in brackets).
// Fields that do not apply to an event keep 0 or "".
struct Olay {
    std::string widget;         // %W
    int x = 0, y = 0;           // %x %y, relative to the widget
    int kok_x = 0, kok_y = 0;   // %X %Y, relative to the screen
    std::string tus;            // %K keysym
    int tus_kodu = 0;           // %k
    std::string karakter;       // %A
    int delta = 0;              // %D (mouse wheel)
    int dugme = 0;              // %b
    int durum = 0;              // %s modifier state (1 Shift, 4 Control, 8 Mod1 ...)
    int genislik = 0;           // %w
    int yukseklik = 0;          // %h
    std::string ayrinti;        // %d (the -data of a virtual event)
    int tur = 0;                // %T
    // Set by the callback to stop the remaining bindings of this event
    // (Tcl's `break`).
    bool kes = false;
};

using OlayFn = std::function<void(Olay&)>;
using KomutFn = std::function<Nesne(const Argumanlar&)>;

// One wheel notch. adim > 0 scrolls towards the end (down / right), as
// `yview scroll adim units` does; yatay when Shift was held.
struct TekerlekOlayi {
    int adim = 0;
    bool yatay = false;
    Olay olay;
};
using TekerlekFn = std::function<void(const TekerlekOlayi&)>;

// A C++ command in Tcl. Destroying the handle deletes the command; when the
// interpreter (or a Tcl `rename ... {}`) deletes it first, the handle becomes
// empty and destroying it does nothing.
class Komut {
public:
    Komut() = default;
    Komut(Komut&&) noexcept;
    Komut& operator=(Komut&&) noexcept;
    ~Komut();

    const std::string& ad() const;
    bool canli() const;
    void sil();

private:
    friend class Yorumlayici;
    friend struct detail::Cekirdek;
    explicit Komut(std::shared_ptr<detail::KomutDurumu> d) : d_(std::move(d)) {}
    std::shared_ptr<detail::KomutDurumu> d_;
};

// A pending `after` / `after idle`. Destroying the handle cancels it, unless
// birak() let it go; pending timers of an interpreter are cancelled when the
// interpreter goes.
class Zamanlayici {
public:
    Zamanlayici() = default;
    Zamanlayici(Zamanlayici&&) noexcept;
    Zamanlayici& operator=(Zamanlayici&&) noexcept;
    ~Zamanlayici();

    void iptal();
    bool bekliyor() const;
    void birak();  // runs when due even though the handle is gone

private:
    friend class Yorumlayici;
    explicit Zamanlayici(std::shared_ptr<detail::ZamanDurumu> d) : d_(std::move(d)) {}
    std::shared_ptr<detail::ZamanDurumu> d_;
};

// A photo image; deleted with the handle.
class Resim {
public:
    Resim() = default;
    Resim(Resim&&) noexcept;
    Resim& operator=(Resim&&) noexcept;
    ~Resim();
    const std::string& ad() const { return ad_; }

private:
    friend class Yorumlayici;
    Resim(std::shared_ptr<detail::Cekirdek> c, std::string ad) : c_(std::move(c)), ad_(std::move(ad)) {}
    void sil() noexcept;
    std::shared_ptr<detail::Cekirdek> c_;
    std::string ad_;
};

// The untyped part of Degisken.
class DegiskenTemeli {
public:
    DegiskenTemeli(DegiskenTemeli&&) noexcept;
    DegiskenTemeli& operator=(DegiskenTemeli&&) noexcept;
    ~DegiskenTemeli();
    const std::string& ad() const;
    Nesne oku() const;  // throws TkHatasi when the variable is unset
    void yaz(const Nesne& deger);

protected:
    DegiskenTemeli(std::shared_ptr<detail::Cekirdek> c, const Nesne& ilk);
    // `fn` gets the value just written.
    void izle_ham(std::function<void(const Nesne&)> fn);
    [[noreturn]] static void aralik_disi(const Nesne& n);
    std::unique_ptr<detail::DegiskenDurumu> d_;
};

// A global Tcl variable holding a C++ value of type T (std::string, an
// integer type, double or bool), for -textvariable / -variable. The value
// lives in Tcl, so what a widget writes is what al() reads; izle() runs a
// callback after every write, from Tcl or C++. The variable is unset with
// the handle.
template <class T>
class Degisken : public DegiskenTemeli {
public:
    T al() const { return cevir(oku()); }
    void ata(const T& v) { yaz(donustur(v)); }
    void izle(std::function<void(const T&)> fn) {
        izle_ham([fn = std::move(fn)](const Nesne& n) { fn(cevir(n)); });
    }

private:
    friend class Yorumlayici;
    Degisken(std::shared_ptr<detail::Cekirdek> c, const T& ilk) : DegiskenTemeli(std::move(c), donustur(ilk)) {}
    static T cevir(const Nesne& n) {
        if constexpr (std::is_same_v<T, std::string>) {
            return n.metin();
        } else if constexpr (std::is_same_v<T, bool>) {
            return n.mantik();
        } else if constexpr (std::is_integral_v<T>) {
            long long v = n.tam();
            if (!std::in_range<T>(v)) aralik_disi(n);
            return static_cast<T>(v);
        } else {
            static_assert(std::is_floating_point_v<T>, "Degisken holds text, integers, reals or bool");
            return static_cast<T>(n.ondalik());
        }
    }
    static Nesne donustur(const T& v) {
        if constexpr (std::is_same_v<T, std::string>) return Nesne::metinden(v);
        else if constexpr (std::is_integral_v<T>) return Nesne::tamdan(static_cast<long long>(v));
        else return Nesne::ondaliktan(static_cast<double>(v));
    }
};

class Yorumlayici {
public:
    // Creates the interpreter with Tcl and Tk loaded on the calling thread,
    // which becomes the main thread. `argv0` is used on the process's first
    // interpreter only. Throws TkHatasi when Tk cannot start (no display).
    explicit Yorumlayici(const char* argv0 = nullptr);
    ~Yorumlayici();
    Yorumlayici(const Yorumlayici&) = delete;
    Yorumlayici& operator=(const Yorumlayici&) = delete;

    Tcl_Interp* ham() const;
    // A number no other interpreter of this process has had, for caches of
    // things that belong to one interpreter (images, variables).
    unsigned long long kimlik() const;

    // Runs one command, each argument one word: texts, numbers, bool, Nesne,
    // Tcl_Obj*, std::vector<std::string> (a list), Ham, and handles (Komut,
    // Resim, Degisken) as their names. Returns the result or throws TkHatasi
    // with Tcl's error text.
    template <class... A>
    Nesne cagir(const A&... a) {
        detail::Kelimeler k;
        (detail::kelime_ekle(k, a), ...);
        return cagir_kelimeler(k);
    }
    Nesne cagir_kelimeler(detail::Kelimeler& k);

    // A fixed script written in the source; never with user text in it.
    Nesne betik(std::string_view betik);

    // A C++ command named `ad` ("" picks a fresh name). The callable takes
    // (const Argumanlar&) or nothing and returns void or a value for the
    // command's result.
    template <class F>
    Komut komut(std::string_view ad, F&& f) {
        return komut_olustur(ad, sarmala(std::forward<F>(f)));
    }

    // A command prefix for -command style options, as a list: a fresh
    // command followed by `ekler` as its first arguments (Tk appends its own,
    // e.g. a scale's value). The command lives as long as the widget `sahip`
    // (deleted on its <Destroy>; `sahip` may be the widget this very call
    // creates), or as long as the interpreter when `sahip` is "". -command
    // options do no %-substitution, so `ekler` may hold any text; in
    // -validatecommand style options put the %-codes in `ekler` and the
    // user's text in the closure.
    template <class F, class... A>
    Nesne geri_cagri(std::string_view sahip, F&& f, const A&... ekler) {
        detail::Kelimeler k;
        (detail::kelime_ekle(k, ekler), ...);
        return geri_cagri_olustur(sahip, sarmala(std::forward<F>(f)), k);
    }

    // `bind hedef dizi` to a C++ callable receiving the event's fields.
    // `hedef` is a widget (the binding's command goes with the widget) or a
    // bind tag such as a class name or "all" (it stays with the interpreter).
    // `ekle` adds to the bindings already there instead of replacing them;
    // when one of them destroys the widget, those after it in the same event
    // are skipped without an error.
    void bagla(std::string_view hedef, std::string_view dizi, OlayFn fn, bool ekle = false);

    Zamanlayici sonra(int ms, std::function<void()> fn);  // `after ms`
    Zamanlayici bosta(std::function<void()> fn);          // `after idle`

    template <class T>
    Degisken<T> degisken(const T& ilk = T()) {
        return Degisken<T>(c_, ilk);
    }

    // A photo image from the bytes of a PNG file; TkHatasi when Tk cannot
    // read them.
    Resim png_resmi(std::span<const unsigned char> png);
    // A photo image from straight (not premultiplied) RGBA pixels, four
    // bytes each, rows top down; DegerHatasi when the sizes and the data
    // disagree.
    Resim rgba_resmi(int genislik, int yukseklik, std::span<const unsigned char> rgba);

    // The mouse-wheel router: the wheel over `widget` or any of its
    // descendants (that does not scroll itself) scrolls it, through `fn` or,
    // without one, `yview/xview scroll adim units`. Forgotten on <Destroy>.
    void tekerlek_kaydet(std::string_view widget, TekerlekFn fn = {});

    bool var_mi(std::string_view widget);  // `winfo exists`; false once the main window is destroyed
    void guncelle_bosta();                  // `update idletasks`
    // Runs every event that is ready without waiting; returns how many ran.
    int pompala();
    // Pumps events until `kosul` holds or `sure` passes; returns `kosul`'s
    // last answer.
    bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure);
    // Runs the event loop until the main window "." of this interpreter is
    // destroyed.
    void ana_dongu();

private:
    template <class F>
    static KomutFn sarmala(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_invocable_v<D&, const Argumanlar&>) {
            using R = std::invoke_result_t<D&, const Argumanlar&>;
            return [g = D(std::forward<F>(f))](const Argumanlar& a) mutable -> Nesne {
                if constexpr (std::is_void_v<R>) {
                    g(a);
                    return Nesne();
                } else {
                    return sonuc(g(a));
                }
            };
        } else {
            static_assert(std::is_invocable_v<D&>, "a command takes (const Argumanlar&) or nothing");
            using R = std::invoke_result_t<D&>;
            return [g = D(std::forward<F>(f))](const Argumanlar&) mutable -> Nesne {
                if constexpr (std::is_void_v<R>) {
                    g();
                    return Nesne();
                } else {
                    return sonuc(g());
                }
            };
        }
    }
    template <class R>
    static Nesne sonuc(const R& r) {
        detail::Kelimeler k;
        detail::kelime_ekle(k, r);
        return k.nesneler.front();
    }

    Komut komut_olustur(std::string_view ad, KomutFn fn);
    Nesne geri_cagri_olustur(std::string_view sahip, KomutFn fn, const detail::Kelimeler& ekler);

    std::shared_ptr<detail::Cekirdek> c_;
};

}  // namespace velmorak::tk
