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
#include <memory>
#include <vector>

namespace velmorak {

template <std::size_t N, class Deger>
class Hucre_tablosu {
public:
    using Anahtar = std::array<std::int64_t, N>;

    // The value of a cell, or nullptr where the cell holds nothing.
    const Deger* bul(const Anahtar& k) const {
        if (dolu_.empty()) return nullptr;
        const std::size_t m = dolu_.size() - 1;
        for (std::size_t i = ozet(k) & m; dolu_[i]; i = (i + 1) & m)
            if (esit(anahtarlar_[i], k)) return &degerler_[i];
        return nullptr;
    }
    Deger* bul(const Anahtar& k) {
        return const_cast<Deger*>(static_cast<const Hucre_tablosu&>(*this).bul(k));
    }

    // The value of a cell, a new one (value-initialised) where it held nothing.
    Deger& ekle(const Anahtar& k) {
        if (2 * (n_ + 1) > dolu_.size()) buyut(std::max<std::size_t>(16, 2 * dolu_.size()));
        const std::size_t m = dolu_.size() - 1;
        std::size_t i = ozet(k) & m;
        for (; dolu_[i]; i = (i + 1) & m)
            if (esit(anahtarlar_[i], k)) return degerler_[i];
        dolu_[i] = 1;
        anahtarlar_[i] = k;
        degerler_[i] = Deger{};
        ++n_;
        return degerler_[i];
    }

    // Room for n cells without growing (the table grown once, to the size
    // growing step by step would reach).
    void ayir(std::size_t n) {
        std::size_t boy = std::max<std::size_t>(16, dolu_.size());
        while (boy < 2 * n) boy *= 2;
        if (boy > dolu_.size()) buyut(boy);
    }

    std::size_t size() const { return n_; }

private:
    static std::uint64_t ozet(const Anahtar& k) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (const std::int64_t v : k) h = (h ^ static_cast<std::uint64_t>(v)) * 0xff51afd7ed558ccdull;
        return h ^ (h >> 29);
    }
    // Number by number: the array's own == compares the bytes through a
    // call to memcmp, which a search asking tens of cells an end pays for
    // many times over.
    static bool esit(const Anahtar& a, const Anahtar& b) {
        for (std::size_t i = 0; i < N; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // Only the flags are cleared: a slot's number and value are written when
    // it fills (a table made for a million ends costs no pass over them).
    void buyut(std::size_t boy) {
        std::unique_ptr<Anahtar[]> a(new Anahtar[boy]);
        std::unique_ptr<Deger[]> d(new Deger[boy]);
        std::vector<char> dl(boy, 0);
        a.swap(anahtarlar_);
        d.swap(degerler_);
        dl.swap(dolu_);
        n_ = 0;
        for (std::size_t i = 0; i < dl.size(); ++i)
            if (dl[i]) ekle(a[i]) = std::move(d[i]);
    }

    std::unique_ptr<Anahtar[]> anahtarlar_;
    std::unique_ptr<Deger[]> degerler_;
    std::vector<char> dolu_;
    std::size_t n_ = 0;
};

// Cells seen, kept as bits at a hash of their numbers, for a search that
// grows one item at a time: a cell never seen may read as seen (another's
// bit), one seen always does. Sixteen bits a cell or more, rebuilt from the
// hashes kept as it grows.
template <std::size_t N>
class Hucre_izi {
public:
    using Anahtar = std::array<std::int64_t, N>;

    void ekle(const Anahtar& k) {
        const std::uint64_t h = ozet(k);
        ozetler_.push_back(h);
        if (16 * ozetler_.size() > 64 * bitler_.size()) {
            std::size_t kelime = std::max<std::size_t>(64, 2 * bitler_.size());
            while (16 * ozetler_.size() > 64 * kelime) kelime *= 2;
            bitler_.assign(kelime, 0);
            for (const std::uint64_t o : ozetler_) koy(o);
        } else {
            koy(h);
        }
    }
    bool gorulmus_olabilir(const Anahtar& k) const {
        if (bitler_.empty()) return false;
        const std::uint64_t y = ozet(k) & (64 * bitler_.size() - 1);
        return (bitler_[y >> 6] >> (y & 63)) & 1u;
    }

private:
    static std::uint64_t ozet(const Anahtar& k) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (const std::int64_t v : k) h = (h ^ static_cast<std::uint64_t>(v)) * 0xff51afd7ed558ccdull;
        return h ^ (h >> 32);
    }
    void koy(std::uint64_t h) {
        const std::uint64_t y = h & (64 * bitler_.size() - 1);
        bitler_[y >> 6] |= std::uint64_t{1} << (y & 63);
    }
    std::vector<std::uint64_t> ozetler_, bitler_;
};

}  // namespace velmorak
