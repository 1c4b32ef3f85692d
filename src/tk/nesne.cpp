#include "tk/nesne.h"

#include "core/errors.h"

#include <climits>

namespace velmorak::tk {

namespace {

std::string kisalt(const std::string& s) {
    return s.size() > 80 ? s.substr(0, 80) + "..." : s;
}

}  // namespace

Nesne Nesne::metinden(std::string_view s) {
    if (s.size() > static_cast<std::size_t>(INT_MAX)) throw TkHatasi("Tk'ye verilen metin çok uzun");
    return Nesne(Tcl_NewStringObj(s.data(), static_cast<int>(s.size())));
}

Nesne Nesne::tamdan(long long v) {
    return Nesne(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(v)));
}

Nesne Nesne::ondaliktan(double v) {
    return Nesne(Tcl_NewDoubleObj(v));
}

Nesne Nesne::baytlardan(std::span<const unsigned char> b) {
    if (b.size() > static_cast<std::size_t>(INT_MAX)) throw TkHatasi("Tk'ye verilen veri çok büyük");
    return Nesne(Tcl_NewByteArrayObj(b.data(), static_cast<int>(b.size())));
}

Nesne Nesne::listeden(std::span<const Nesne> ogeler) {
    Nesne l(Tcl_NewListObj(0, nullptr));
    for (const Nesne& o : ogeler) Tcl_ListObjAppendElement(nullptr, l.ham(), o ? o.ham() : Tcl_NewObj());
    return l;
}

Nesne Nesne::listeden(std::span<const std::string> ogeler) {
    Nesne l(Tcl_NewListObj(0, nullptr));
    for (const std::string& s : ogeler) Tcl_ListObjAppendElement(nullptr, l.ham(), metinden(s).ham());
    return l;
}

std::string Nesne::metin() const {
    if (!o_) return {};
    int n = 0;
    const char* p = Tcl_GetStringFromObj(o_, &n);
    return std::string(p, static_cast<std::size_t>(n));
}

long long Nesne::tam() const {
    Tcl_WideInt v = 0;
    if (!o_ || Tcl_GetWideIntFromObj(nullptr, o_, &v) != TCL_OK)
        throw TkHatasi("tamsayı bekleniyordu: \"" + kisalt(metin()) + "\"");
    return static_cast<long long>(v);
}

double Nesne::ondalik() const {
    double v = 0;
    if (!o_ || Tcl_GetDoubleFromObj(nullptr, o_, &v) != TCL_OK)
        throw TkHatasi("sayı bekleniyordu: \"" + kisalt(metin()) + "\"");
    return v;
}

bool Nesne::mantik() const {
    int v = 0;
    if (!o_ || Tcl_GetBooleanFromObj(nullptr, o_, &v) != TCL_OK)
        throw TkHatasi("doğru/yanlış bekleniyordu: \"" + kisalt(metin()) + "\"");
    return v != 0;
}

std::vector<Nesne> Nesne::liste() const {
    std::vector<Nesne> r;
    if (!o_) return r;
    int n = 0;
    Tcl_Obj** ogeler = nullptr;
    if (Tcl_ListObjGetElements(nullptr, o_, &n, &ogeler) != TCL_OK)
        throw TkHatasi("liste bekleniyordu: \"" + kisalt(metin()) + "\"");
    r.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r.emplace_back(ogeler[i]);
    return r;
}

std::vector<std::string> Nesne::metinler() const {
    std::vector<std::string> r;
    for (const Nesne& o : liste()) r.push_back(o.metin());
    return r;
}

std::string Argumanlar::operator[](std::size_t i) const {
    return nesne(i).metin();
}

Nesne Argumanlar::nesne(std::size_t i) const {
    if (i >= objv_.size())
        throw TkHatasi("komuta " + std::to_string(i + 1) + ". argüman verilmedi");
    return Nesne(objv_[i]);
}

std::vector<std::string> Argumanlar::metinler() const {
    std::vector<std::string> r;
    r.reserve(objv_.size());
    for (std::size_t i = 0; i < objv_.size(); ++i) r.push_back((*this)[i]);
    return r;
}

namespace detail {

void bos_metin_gostericisi() {
    throw TkHatasi("Tk'ye boş metin göstericisi verildi");
}

}  // namespace detail

}  // namespace velmorak::tk
