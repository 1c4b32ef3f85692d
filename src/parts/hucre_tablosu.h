// Grid cells (a fixed number of cell numbers) in one open-addressed table,
// each with a value: no node or list per cell, so listing a drawing's
// hundred thousand items costs about as much as reading them. The table
// only tells which cells are there; what lies near is judged by the
// callers' own distances.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmorak {

template <std::size_t N, class Deger>
class Hucre_tablosu {
public:
    using Anahtar = std::array<std::int64_t, N>;

    // The value of a cell, or nullptr where the cell holds nothing.
    const Deger* bul(const Anahtar& k) const {
        if (anahtarlar_.empty()) return nullptr;
        const std::size_t m = anahtarlar_.size() - 1;
        for (std::size_t i = ozet(k) & m; dolu_[i]; i = (i + 1) & m)
            if (anahtarlar_[i] == k) return &degerler_[i];
        return nullptr;
    }
    Deger* bul(const Anahtar& k) {
        return const_cast<Deger*>(static_cast<const Hucre_tablosu&>(*this).bul(k));
    }

    // The value of a cell, a new one (value-initialised) where it held nothing.
    Deger& ekle(const Anahtar& k) {
        if (2 * (n_ + 1) > anahtarlar_.size()) buyut();
        const std::size_t m = anahtarlar_.size() - 1;
        std::size_t i = ozet(k) & m;
        for (; dolu_[i]; i = (i + 1) & m)
            if (anahtarlar_[i] == k) return degerler_[i];
        dolu_[i] = 1;
        anahtarlar_[i] = k;
        degerler_[i] = Deger{};
        ++n_;
        return degerler_[i];
    }

    // Room for n cells without growing.
    void ayir(std::size_t n) {
        while (anahtarlar_.size() < 2 * n) buyut();
    }

    std::size_t size() const { return n_; }

private:
    static std::uint64_t ozet(const Anahtar& k) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (const std::int64_t v : k) h = (h ^ static_cast<std::uint64_t>(v)) * 0xff51afd7ed558ccdull;
        return h ^ (h >> 29);
    }

    void buyut() {
        std::vector<Anahtar> a(std::max<std::size_t>(16, 2 * anahtarlar_.size()));
        std::vector<Deger> d(a.size());
        std::vector<char> dl(a.size(), 0);
        a.swap(anahtarlar_);
        d.swap(degerler_);
        dl.swap(dolu_);
        n_ = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (dl[i]) ekle(a[i]) = d[i];
    }

    std::vector<Anahtar> anahtarlar_;
    std::vector<Deger> degerler_;
    std::vector<char> dolu_;
    std::size_t n_ = 0;
};

}  // namespace velmorak
