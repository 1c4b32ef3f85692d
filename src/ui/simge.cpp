// The icon service: the size rule, the override pictures, the grey variant
// and the cache of Tk images.
#include "ui/simge.h"

#include "core/errors.h"
#include "system/uygulama_yollari.h"
#include "ui/simge_ic.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace velmorak::ui {

namespace {

double g_olcek = 1.0;
std::filesystem::path g_klasor;  // set by tests

using Anahtar = std::tuple<unsigned long long, std::string, int, bool>;

std::map<Anahtar, std::unique_ptr<tk::Resim>>& onbellek() {
    static std::map<Anahtar, std::unique_ptr<tk::Resim>> m;
    return m;
}

std::filesystem::path kaynaklar() {
    try {
        return kaynak_klasoru();
    } catch (...) {
        std::error_code ec;
        return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    }
}

}  // namespace

void ekran_olcegi_ayarla(double olcek) {
    if (std::isfinite(olcek) && olcek > 0) g_olcek = olcek;
}

double ekran_olcegi() {
    return g_olcek;
}

int simge_kenari(double boyut) {
    const double v = boyut * g_olcek;
    if (!std::isfinite(v) || v < 8) return 8;
    // Halves to even; no window asks for more than a few dozen pixels, and
    // a runaway size must not draw a canvas of gigabytes.
    return static_cast<int>(std::min(256.0, std::nearbyint(v)));
}

namespace detail {

std::optional<Resim> png_simge(std::string_view ad, int n) {
    // Names come from the program; one that could leave the folder is no file name.
    if (ad.empty() || ad == "." || ad == ".." || ad.find_first_of("/\\") != std::string_view::npos ||
        ad.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path klasor = g_klasor.empty() ? kaynaklar() / "simgeler_png" : g_klasor;
    std::optional<Resim> r = png_oku(klasor / (std::string(ad) + ".png"));
    if (!r) return std::nullopt;
    return keskinlestir(lanczos(*r, n, n), n);
}

void simge_klasoru_ayarla(const std::filesystem::path& klasor) {
    g_klasor = klasor;
}

}  // namespace detail

Resim simge_resmi(std::string_view ad, int n, bool gri) {
    if (n < 1 || n > 1024) throw DegerHatasi("simge boyu 1 ile 1024 piksel arasında olmalı: " + std::to_string(n));
    std::optional<Resim> r = detail::png_simge(ad, n);
    Resim resim = r ? std::move(*r) : detail::ciz(ad, n);
    return gri ? gri_yap(resim) : resim;
}

const tk::Resim& simge(tk::Yorumlayici& y, std::string_view ad, double boyut, bool gri) {
    const int n = simge_kenari(boyut);
    Anahtar a{y.kimlik(), std::string(ad), n, gri};
    auto& m = onbellek();
    auto it = m.find(a);
    if (it != m.end()) return *it->second;
    const Resim r = simge_resmi(ad, n, gri);
    auto resim = std::make_unique<tk::Resim>(y.rgba_resmi(r.genislik, r.yukseklik, r.piksel));
    return *m.emplace(std::move(a), std::move(resim)).first->second;
}

const std::vector<std::string>& simge_adlari() {
    return detail::adlar();
}

}  // namespace velmorak::ui
