// The arithmetic of the PDF preview, apart from the window: zoom steps, the
// fit to width, where each page lies on the canvas at a zoom, the page under
// view, and a least-recently-used store of rendered pages bounded in bytes
// (a page at 300 % takes tens of megabytes).
#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace velmorak {

inline constexpr std::array<double, 6> OLCEKLER = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
inline constexpr int BOSLUK = 16;

// The next step up (yon > 0) or down from `olcek`; a zoom within 1e-6 of a
// step counts as that step. No value at either end.
std::optional<double> zoom_adimi(double olcek, int yon);

// (canvas width − 48) over the widest page (595 pt without pages) at 96 dpi,
// limited to 0.3 … 3.0.
double sigdir_olcegi(double tuval_genislik, const std::vector<std::pair<double, double>>& boyutlar_pt);

struct SayfaKutusu {
    int x = 0, y = 0, w = 0, h = 0;
};
struct SayfaDuzeni {
    std::vector<SayfaKutusu> sayfalar;
    int bolge_genislik = 0, bolge_yukseklik = 0;  // scroll region
};
// Pages one under another, BOSLUK above, between and below, each centred in
// the canvas width but never nearer than BOSLUK to the left edge. A page is
// round(points × olcek × 96 / 72) pixels.
SayfaDuzeni sayfa_duzeni(double tuval_genislik, const std::vector<std::pair<double, double>>& boyutlar_pt,
                         double olcek);

// 1-based page whose top lies at or above the reference line (1 when none).
int gecerli_sayfa(const std::vector<SayfaKutusu>& sayfalar, double referans_y);

// Rendered pages by (page, zoom), dropped least recently used first once the
// bytes pass the bound; the entry just stored always stays.
template <class T>
class SayfaOnbellegi {
public:
    explicit SayfaOnbellegi(std::size_t sinir_bayt) : sinir_(sinir_bayt) {}
    using Anahtar = std::pair<int, long long>;  // page, zoom in millionths

    static Anahtar anahtar(int sayfa, double olcek) {
        return {sayfa, static_cast<long long>(olcek * 1e6 + 0.5)};
    }
    T* al(const Anahtar& a) {
        auto it = dizin_.find(a);
        if (it == dizin_.end()) return nullptr;
        sira_.splice(sira_.begin(), sira_, it->second);
        return &it->second->deger;
    }
    // Returns the keys dropped to make room.
    std::vector<Anahtar> koy(const Anahtar& a, T deger, std::size_t bayt) {
        sil(a);
        sira_.push_front({a, std::move(deger), bayt});
        dizin_[a] = sira_.begin();
        toplam_ += bayt;
        std::vector<Anahtar> atilan;
        while (toplam_ > sinir_ && sira_.size() > 1) {
            atilan.push_back(sira_.back().anahtar);
            sil(sira_.back().anahtar);
        }
        return atilan;
    }
    void sil(const Anahtar& a) {
        auto it = dizin_.find(a);
        if (it == dizin_.end()) return;
        toplam_ -= it->second->bayt;
        sira_.erase(it->second);
        dizin_.erase(it);
    }
    void temizle() {
        sira_.clear();
        dizin_.clear();
        toplam_ = 0;
    }
    std::size_t bayt() const { return toplam_; }
    std::size_t sayi() const { return sira_.size(); }

private:
    struct Kayit {
        Anahtar anahtar;
        T deger;
        std::size_t bayt;
    };
    std::size_t sinir_;
    std::size_t toplam_ = 0;
    std::list<Kayit> sira_;
    std::map<Anahtar, typename std::list<Kayit>::iterator> dizin_;
};

}  // namespace velmorak
