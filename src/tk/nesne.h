// Tcl values on the C++ side: an owning reference to a Tcl_Obj, the arguments
// a Tcl command hands to C++, and the conversion of C++ values into command
// words. Every word is its own Tcl_Obj, so user text never meets the parser.
#pragma once

#include <tcl.h>

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmorak::tk {

// One counted reference to a Tcl_Obj. Main thread only, like every Tcl value.
class Nesne {
public:
    Nesne() = default;
    explicit Nesne(Tcl_Obj* o) : o_(o) {
        if (o_) Tcl_IncrRefCount(o_);
    }
    Nesne(const Nesne& b) : Nesne(b.o_) {}
    Nesne(Nesne&& b) noexcept : o_(std::exchange(b.o_, nullptr)) {}
    Nesne& operator=(Nesne b) noexcept {
        std::swap(o_, b.o_);
        return *this;
    }
    ~Nesne() {
        if (o_) Tcl_DecrRefCount(o_);
    }

    static Nesne metinden(std::string_view s);
    static Nesne tamdan(long long v);
    static Nesne ondaliktan(double v);
    static Nesne baytlardan(std::span<const unsigned char> b);
    static Nesne listeden(std::span<const Nesne> ogeler);
    static Nesne listeden(std::span<const std::string> ogeler);

    Tcl_Obj* ham() const { return o_; }
    explicit operator bool() const { return o_ != nullptr; }

    // Conversions; a value of the wrong form throws TkHatasi naming it.
    std::string metin() const;
    long long tam() const;
    double ondalik() const;
    bool mantik() const;
    std::vector<Nesne> liste() const;
    std::vector<std::string> metinler() const;

private:
    Tcl_Obj* o_ = nullptr;
};

// Marks a text that must reach Tk exactly as given: the translation choke
// point leaves it alone (a text already in the chosen language, a user's
// file name that happens to equal a Turkish word).
struct Ham {
    std::string metin;
};

// The words after the command name that Tcl passed to a C++ command.
class Argumanlar {
public:
    explicit Argumanlar(std::span<Tcl_Obj* const> objv) : objv_(objv) {}
    std::size_t size() const { return objv_.size(); }
    bool empty() const { return objv_.empty(); }
    std::string operator[](std::size_t i) const;  // throws TkHatasi when i is out of range
    Nesne nesne(std::size_t i) const;
    std::vector<std::string> metinler() const;

private:
    std::span<Tcl_Obj* const> objv_;
};

namespace detail {

// The words of one call, with a flag per word that exempts it from
// translation.
struct Kelimeler {
    std::vector<Nesne> nesneler;
    std::vector<bool> ham;
    void ekle(Nesne n, bool h = false) {
        if (!n) n = Nesne(Tcl_NewObj());  // an empty Nesne is the empty word
        nesneler.push_back(std::move(n));
        ham.push_back(h);
    }
};

[[noreturn]] void bos_metin_gostericisi();  // throws TkHatasi

template <class T>
concept MetinGibi = std::convertible_to<const T&, std::string_view>;

template <class T>
concept AdiOlan = requires(const T& x) {
    { x.ad() } -> std::convertible_to<std::string_view>;
};

template <class T>
void kelime_ekle(Kelimeler& k, const T& x) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, Nesne>) {
        k.ekle(x);
    } else if constexpr (std::is_same_v<D, Ham>) {
        k.ekle(Nesne::metinden(x.metin), true);
    } else if constexpr (std::is_pointer_v<D> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, Tcl_Obj>) {
        k.ekle(Nesne(x));
    } else if constexpr (std::is_same_v<D, bool>) {
        k.ekle(Nesne::tamdan(x ? 1 : 0));
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        k.ekle(Nesne::tamdan(static_cast<long long>(x)));
    } else if constexpr (std::is_floating_point_v<D>) {
        k.ekle(Nesne::ondaliktan(static_cast<double>(x)));
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        static_assert(!std::is_same_v<D, std::nullptr_t>, "nullptr is not a Tcl word");
    } else if constexpr (std::is_pointer_v<D> && MetinGibi<D>) {
        if (!x) bos_metin_gostericisi();
        k.ekle(Nesne::metinden(std::string_view(x)));
    } else if constexpr (MetinGibi<D>) {
        k.ekle(Nesne::metinden(std::string_view(x)));
    } else if constexpr (std::is_same_v<D, std::vector<std::string>>) {
        k.ekle(Nesne::listeden(std::span<const std::string>(x)));
    } else if constexpr (std::is_same_v<D, std::vector<Nesne>>) {
        k.ekle(Nesne::listeden(std::span<const Nesne>(x)));
    } else if constexpr (AdiOlan<D>) {
        // Commands, variables and images pass their Tcl name.
        k.ekle(Nesne::metinden(std::string_view(x.ad())));
    } else {
        static_assert(sizeof(D) == 0, "no Tcl word for this type");
    }
}

}  // namespace detail

// A Tcl list made of C++ values, one element each (treeview -values,
// command prefixes with arguments).
template <class... A>
Nesne liste(const A&... a) {
    detail::Kelimeler k;
    (detail::kelime_ekle(k, a), ...);
    return Nesne::listeden(std::span<const Nesne>(k.nesneler));
}

}  // namespace velmorak::tk
