// The engine's directional sheet state: copies gather against one edge of
// the sheet, the free region of every shape key is kept in 250 mm tiles and
// brought up to date only where new copies land, holes may be searched
// first, and a copy of the state shares all geometry with its source.
//
// Units are integers of 0.01 mm in the sheet frame (engine/yerlestirme.h).
// Regions and point arrays stored in tiles are never changed in place, only
// replaced or removed; that is what makes kopya() cheap and safe.
//
// The engine's road for one copy: make the state once per sheet
// (YonPlaka(0, ic, yon, deliklere_yerlestir, delik_once), then set engeller
// and ic_yasak), ask en_iyi_yon_konum for each shape it tries with its
// no-fit-polygon cache, keep the least YonPuan, record the choice with
// yerlestir. Shapes come from TembelSekiller (engine/nest_motor_sekil.h);
// the same NfpOnbellek must serve every question on one state.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/nest_motor_sekil.h"
#include "engine/nest_motor_temel.h"
#include "engine/yerlestirme.h"

namespace velmorak {

// Bound on the tiles of one shape's grid (a sheet of about 16,000 m²): a typing
// slip in a sheet size must not take all memory.
inline constexpr Tam EN_COK_KARO = Tam{1} << 18;

// Tile index (i, j), counted from the inner-fit rectangle's lower-left corner.
using Karo = std::pair<Tam, Tam>;
// A box or rectangle (x0, y0, x1, y1): the same four integers as an inner region.
using Kutu = IcBolge;
// A tile's free region and a tile's candidate points (every vertex of its
// paths, in path and point order): shared, never modified.
using Bolge = std::shared_ptr<const TamYollar>;
using NoktaDizisi = std::shared_ptr<const std::vector<TamNokta>>;

[[noreturn]] void karo_disinda(Karo k);             // throws DegerHatasi
[[noreturn]] void izgara_cok_buyuk(Tam nx, Tam ny);  // throws DegerHatasi

// Insertion-ordered map from tile index to a shared pointer over one tile
// grid: a replaced value keeps its place, a removed tile that comes back
// goes last. Iteration yields (tile, value) pairs of the tiles present in
// that order. Copying copies the slots only (the pointed-to values are
// shared). Tiles outside the grid throw DegerHatasi.
template <class V>
class KaroHaritasi {
public:
    struct Yuva {
        Karo karo;
        V deger;  // null: removed
    };

    KaroHaritasi() = default;
    // A grid of more than EN_COK_KARO tiles throws DegerHatasi.
    KaroHaritasi(Tam nx, Tam ny) : nx_(nx), ny_(ny) {
        if (nx < 0 || ny < 0 || (ny > 0 && nx > EN_COK_KARO / ny)) izgara_cok_buyuk(nx, ny);
        konum_.assign(static_cast<std::size_t>(nx * ny), -1);
    }

    const V* bul(Karo k) const {
        const std::int32_t y = konum_[sira(k)];
        return y < 0 ? nullptr : &yuvalar_[static_cast<std::size_t>(y)].deger;
    }
    bool contains(Karo k) const { return bul(k) != nullptr; }
    std::size_t size() const { return canli_; }
    bool empty() const { return canli_ == 0; }
    Tam nx() const { return nx_; }
    Tam ny() const { return ny_; }
    // Memory of the map itself (not of the shared values).
    std::size_t bayt() const { return konum_.size() * sizeof(std::int32_t) + yuvalar_.size() * sizeof(Yuva); }

    void koy(Karo k, V v) {
        std::int32_t& y = konum_[sira(k)];
        if (y >= 0) {
            yuvalar_[static_cast<std::size_t>(y)].deger = std::move(v);
            return;
        }
        y = static_cast<std::int32_t>(yuvalar_.size());
        yuvalar_.push_back({k, std::move(v)});
        ++canli_;
    }
    void reserve(std::size_t n) { yuvalar_.reserve(n); }
    void sil(Karo k) {
        std::int32_t& y = konum_[sira(k)];
        if (y < 0) return;
        yuvalar_[static_cast<std::size_t>(y)].deger = nullptr;
        y = -1;
        --canli_;
        if (yuvalar_.size() > 32 && yuvalar_.size() > 2 * canli_) sikistir();
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Yuva;
        using difference_type = std::ptrdiff_t;
        using pointer = const Yuva*;
        using reference = const Yuva&;

        const_iterator() = default;
        const_iterator(const Yuva* p, const Yuva* son) : p_(p), son_(son) { atla(); }
        reference operator*() const { return *p_; }
        pointer operator->() const { return p_; }
        const_iterator& operator++() {
            ++p_;
            atla();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator k = *this;
            ++*this;
            return k;
        }
        bool operator==(const const_iterator& o) const { return p_ == o.p_; }

    private:
        void atla() {
            while (p_ != son_ && !p_->deger) ++p_;
        }
        const Yuva* p_ = nullptr;
        const Yuva* son_ = nullptr;
    };

    const_iterator begin() const { return {yuvalar_.data(), yuvalar_.data() + yuvalar_.size()}; }
    const_iterator end() const {
        return {yuvalar_.data() + yuvalar_.size(), yuvalar_.data() + yuvalar_.size()};
    }

private:
    std::size_t sira(Karo k) const;
    void sikistir() {
        std::vector<Yuva> kalan;
        kalan.reserve(canli_);
        for (Yuva& y : yuvalar_)
            if (y.deger) {
                konum_[sira(y.karo)] = static_cast<std::int32_t>(kalan.size());
                kalan.push_back(std::move(y));
            }
        yuvalar_ = std::move(kalan);
    }

    Tam nx_ = 0, ny_ = 0;
    std::vector<std::int32_t> konum_;  // grid cell -> slot, -1 when absent (at most 2 x EN_COK_KARO + 32)
    std::vector<Yuva> yuvalar_;
    std::size_t canli_ = 0;
};

template <class V>
std::size_t KaroHaritasi<V>::sira(Karo k) const {
    if (k.first < 0 || k.second < 0 || k.first >= nx_ || k.second >= ny_) karo_disinda(k);
    return static_cast<std::size_t>(k.first * ny_ + k.second);
}

using KaroBolgeleri = KaroHaritasi<Bolge>;
using KaroDizileri = KaroHaritasi<NoktaDizisi>;

// The free region of one shape key on one sheet.
struct BolgeGirdisi {
    KaroBolgeleri serbest;   // free positions of the reference point, holes included
    KaroBolgeleri delik;     // the free positions inside holes of placed copies
    std::size_t dahil = 0;   // leading placements already taken into account
    std::optional<Kutu> ifp; // inner-fit rectangle; none: the shape does not fit
    KaroDizileri dz_s;       // candidate points per tile of serbest
    KaroDizileri dz_d;       // the same for delik
};

// A fixed obstacle of a shaped sheet at its place (the obstacle's own px, py).
struct EngelYeri {
    std::shared_ptr<const Engel> engel;
    Tam px = 0;
    Tam py = 0;
};

// Score of a position, smaller is better. est = (e, s, t): the used length
// after the placement in whole mm, the position across the advance
// direction, the position along it. delik marks a position inside a hole
// found first (delik_once); it ranks before every ordinary position for
// every gathering edge. (A leading -1 in the triple would rank hole
// positions last on "Sağ" and "Üst", whose e is negative.)
struct YonPuan {
    bool delik = false;
    std::array<Tam, 3> est{};

    friend std::strong_ordering operator<=>(const YonPuan& a, const YonPuan& b) {
        if (a.delik != b.delik) return a.delik ? std::strong_ordering::less : std::strong_ordering::greater;
        return a.est <=> b.est;
    }
    friend bool operator==(const YonPuan&, const YonPuan&) = default;
};

struct YonKonum {
    YonPuan puan;
    Tam px = 0;
    Tam py = 0;
};

class YonPlaka : public Plaka {
public:
    // yon: "Sol", "Sağ", "Alt" or "Üst"; anything else ("Otomatik") becomes
    // "Alt" when the inner region is strictly higher than wide, else "Sol".
    YonPlaka(int sira, IcBolge ic, const std::string& yon = "Otomatik", bool delik_kullan = true,
             bool delik_once = false);

    // Records the copy (base bookkeeping, then min_x, min_y). Constant work:
    // free regions catch up when their shape key is next asked for.
    void yerlestir(std::shared_ptr<const Sekil> B, Tam px, Tam py) override;

    // Best position of B with its full score; none when B fits nowhere.
    // With delik_once the best hole position, when there is one, wins.
    // Scores of different shapes and sheets compare as they are.
    std::optional<YonKonum> en_iyi_yon_konum(const Sekil& B, NfpOnbellek& onbellek);
    // The same position for users of the core's sheet state; the score is
    // the triple only (the hole flag is dropped), so compare
    // en_iyi_yon_konum scores where hole positions may occur.
    std::optional<Konum> en_iyi_konum(const Sekil& B, NfpOnbellek& onbellek) override;

    // Where B's reference point may not go because of the obstacles: each
    // obstacle's no-fit region moved to its place, concatenated, not united.
    TamYollar engel_yasagi(const Sekil& B, NfpOnbellek& onbellek) const;

    // An independent state sharing every region, array, shape and obstacle
    // with this one; the core's forbidden-region cache starts empty. The
    // free-region entries come along (their maps copied, the regions
    // shared) while their maps take at most KOPYA_BOLGE_BAYT; larger ones
    // are left to be rebuilt on demand, so that the saved states of a
    // decoding do not hold the maps of long sheets many times over.
    YonPlaka kopya() const;
    static constexpr std::size_t KOPYA_BOLGE_BAYT = std::size_t{1} << 20;

    // Used length along the advance direction; 0 with nothing placed.
    Tam uzanti() const;

    std::array<Tam, 3> _anahtarlar(const Sekil& B, Tam px, Tam py) const;
    std::array<Tam, 3> _puan(const Sekil& B, Tam px, Tam py) const { return _anahtarlar(B, px, py); }

    // ---- tiles (read only ic and the arguments)
    // Range of reference points keeping B's box inside ic; never degenerate
    // (at least one unit wide and high); none when B is wider or higher.
    std::optional<Kutu> _ifp(const Sekil& B) const;
    // Box of all points of a non-empty path set; an empty one throws DegerHatasi.
    static Kutu _kutu(const TamYollar& yollar);
    // Tiles whose closed rectangle the box touches after clipping it to
    // ifp, i ascending then j; a box on a tile edge also gets the tile beyond.
    static std::vector<Karo> _hucreler(const Kutu& kutu, const Kutu& ifp);
    // One tile as a one-path region from its lower-left corner; the last
    // column (row) has zero width (height) when the extent is a multiple of _KARO.
    static TamYollar _karo_dikdortgen(Karo h, const Kutu& ifp);
    // The path with each run of vertices beyond one side of the box cut to
    // the run's first and last vertex (the straight edge between them stays
    // beyond that side too): every point of the closed box has the same
    // winding number, so a region inside the box less either path is the
    // same, and no new vertex is made. Empty when every vertex lies beyond
    // one side.
    static TamYol _kutuya_kirp(const TamYol& yol, const Kutu& kutu);

    // Brings B's free-region entry up to date with the copies placed since
    // it was last asked for and returns it (created on first request; its
    // maps are the state's own: read serbest and delik, do not change them).
    // An inner region of more than EN_COK_KARO tiles throws DegerHatasi.
    BolgeGirdisi& bolgeler(const Sekil& B, NfpOnbellek& onbellek);

    // Best vertex of the tiles of karolar by (e, s, t), with the preference
    // for a candidate of the same e at most IKINCIL_TOL worse in s and at
    // least UCUNCUL_KAZANC better in t (then the least (t, s) wins); ties go
    // to the first in tile, path and point order. Fills diziler for tiles
    // without a cached array. The result's hole flag is false.
    // iptal: asked now and then on a sheet of many tiles; true throws Kesinti.
    // With ifp (the grid's inner-fit rectangle) the tiles are visited from
    // the gathering edge outwards and those that cannot hold a point as
    // short as the best so far are passed over (the answer is the same).
    std::optional<YonKonum> _en_iyi_nokta(const Sekil& B, const KaroBolgeleri& karolar, KaroDizileri& diziler,
                                          const std::function<bool()>* iptal = nullptr,
                                          const Kutu* ifp = nullptr) const;

    std::string yon;
    Tam min_x = 0;
    Tam min_y = 0;
    bool delik_once = false;
    // By the digest of the asked shape and whether its type is barred from
    // holes: shapes the same up to a move share one free region.
    std::map<std::pair<SekilOzeti, bool>, BolgeGirdisi> _bolge;
    std::vector<EngelYeri> engeller;  // set by the engine after construction
    std::set<TurId> ic_yasak;         // part-type indices barred from holes
};

}  // namespace velmorak
