// True-shape placement core: integer polygon kit, placement shapes, convex
// decomposition, exact convex Minkowski sums, the no-fit-polygon cache with
// its hole fits, and the sheet state that places one shape after another.
// The stand-alone multi-sheet placer built on it is in engine/yerlestirici.h.
//
// Units: integers of 1/OLCEK mm (0.01 mm), x right, y up; counter-clockwise
// means positive signed area. A path (TamYol) is a closed polygon without a
// repeated closing point; a path set (TamYollar) is read with the non-zero
// fill rule. No free function changes its arguments.
//
// Naming: the functions keep their leading underscore (legal inside the
// namespace). Class names that would start with an underscore and a capital
// letter (reserved in C++) drop the underscore: TemelSekil, Sekil,
// NfpOnbellek, Plaka. The core's own millimetre transform is
// yerlestirme::donustur (no mirror, no rounding); it is not the job model's
// placement transform of the same name.
#pragma once

#include <clipper.hpp>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "parts/dxf_parca.h"

namespace velmorak {

// Clipper's coordinate type (64-bit).
using Tam = ClipperLib::cInt;

inline constexpr Tam OLCEK = 100;
inline constexpr double SADELESTIRME_MM = 0.25;
// Parts of a hole fit thinner than twice this (mm) are rounding slivers
// along the hole's wall, not positions where the shape fits: they go.
inline constexpr double DELIK_KIRINTI_MM = 0.05;

// Largest coordinate magnitude _tamsayi accepts (about 10.7 km). It keeps
// every cross product of coordinate differences inside 64 bits and every
// value far inside Clipper's range.
inline constexpr Tam TAM_SINIR = Tam{1} << 30;
static_assert(4.0 * AZAMI_PARCA_OLCUSU_MM * OLCEK <= static_cast<double>(TAM_SINIR));

using TamNokta = ClipperLib::IntPoint;
using TamYol = ClipperLib::Path;
using TamYollar = ClipperLib::Paths;

// A part-type key: the engine uses 2 x part index + mirror flag, the
// stand-alone placer the part index; obstacles may use negative keys.
using TurId = std::int64_t;

// ------------------------------------------------------------ path kit

// Millimetre points to units, halves to even. Throws DegerHatasi for NaN,
// infinities and coordinates beyond TAM_SINIR.
TamYol _tamsayi(const Nokta_listesi& noktalar);
TamYollar _kaydir(const TamYollar& yollar, Tam dx, Tam dy);
// Counter-clockwise about the origin; exact at multiples of 90 degrees. A
// non-finite angle throws DegerHatasi.
TamYollar _dondur_tam(const TamYollar& yollar, double aci);
// A point strictly inside yol by Clipper's test, else yol's first point.
TamNokta _poligon_ic_noktasi(const TamYol& yol);  // an empty path throws DegerHatasi

namespace yerlestirme {
// Part-local mm points turned by aci degrees about the local origin, then
// moved by (tx, ty). Plain trigonometry at every angle; no mirror.
Nokta_listesi donustur(const Nokta_listesi& noktalar, double aci, double tx, double ty);
}  // namespace yerlestirme

// ------------------------------------------------------------ primitives

// Chain step of _rdp: Ramer-Douglas-Peucker of an open chain.
Nokta_listesi tek(const Nokta_listesi& n, double tol);
// Closed polygon reduction; fewer than 6 points come back unchanged.
Nokta_listesi _rdp(const Nokta_listesi& noktalar, double tol);
// _rdp of an integer path with a tolerance in mm.
TamYol _tamsayi_rdp(const TamYol& yol, double tol_mm);

double _alan(const TamYol& yol);
TamYollar _gecerli(const TamYollar& yollar);
// Throws DegerHatasi "All paths are invalid for clipping" when no path is
// clippable (the union does not filter).
TamYollar _birlesim(const TamYollar& yollar);
TamYollar _fark(const TamYollar& konu, const TamYollar& kesen);
// The paths without their spikes of no width (a vertex where the way turns
// back and the sliver it makes is at most a unit wide), for the no-fit
// regions, whose vertices are the places the decoder tries.
TamYollar _sivrisiz(TamYollar yollar);
// Drops from the closed path y every vertex for which dus(u, v) holds, u
// the way in from the last vertex kept and v the way out, and walks it
// again until a walk drops none or fewer than three vertices are left.
template <class Dus>
void _koseleri_ele(TamYol& y, Dus&& dus) {
    bool degisti = true;
    while (degisti && y.size() >= 3) {
        degisti = false;
        TamYol z;
        z.reserve(y.size());
        const std::size_t n = y.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TamNokta& o = z.empty() ? y[n - 1] : z.back();
            const TamNokta& s = y[(i + 1) % n];
            if (dus(TamNokta{y[i].X - o.X, y[i].Y - o.Y}, TamNokta{s.X - y[i].X, s.Y - y[i].Y})) {
                degisti = true;
                continue;
            }
            z.push_back(y[i]);
        }
        y = std::move(z);
    }
}
double _kesisim_alani(const TamYollar& a_yollar, const TamYollar& b_yollar);
TamYollar _ofset(const TamYol& yol, double mesafe_mm, double yay_toleransi_mm = 0.05);
// Counter-clockwise, starting at the lowest then leftmost point. An empty
// path throws DegerHatasi.
TamYol _ccw_alt_bas(const TamYol& yol);

// Exact turn test; the value saturates at the 64-bit limits, its sign and its
// zero are always exact.
Tam _capraz(const TamNokta& a, const TamNokta& b, const TamNokta& c);
bool _ucgen_icinde(const TamNokta& p, const TamNokta& a, const TamNokta& b, const TamNokta& c);
// Convexity of a piece of the decomposition: indices into its vertex list P.
bool dis_bukey(const TamYol& P, const std::vector<std::size_t>& parca);

// ------------------------------------------------------------ shapes

// 0-degree placement geometry of a part type: outline inflated, holes
// shrunk by sisirme_mm, everything simplified and counter-clockwise. Holes
// that cross or hold one another give the room between their cut contours
// (delik_boslugu): there a counter-clockwise path of delikler may be
// followed by clockwise ones, the contours standing inside it. Those holes
// and the ones that touch another keep a copy as far from their contours
// as the larger of sisirme_mm and kesim_yarisi_mm (half the cut's width),
// as the overlap check holds those contours.
struct TemelSekil {
    TemelSekil(const Nokta_listesi& dis_mm, const std::vector<Nokta_listesi>& delikler_mm,
               double sisirme_mm, double kesim_yarisi_mm = 0.0);

    TamYol dis;
    TamYollar delikler;
    // The true contours of those holes (closed, unwidened): the lines the
    // laser cuts through the openings, for the overlap check.
    TamYollar kesim_cizgileri;
    // Convex hull of the true outline (holes that run past it included) and
    // the inflation in units, rounded up: a shape at any angle keeps its
    // box around the true outline grown by it, whatever the simplified and
    // inflated dis gave away, so no copy stands past the sheet's edge.
    TamYol kabuk;
    Tam kabuk_payi = 0;
    bool alansiz = false;
    // Larger than AZAMI_PARCA_OLCUSU_MM: the shape stands in as a small
    // square with no area (alansiz too), and a run lists its copies as not
    // placed.
    bool olcu_disi = false;
};

// A decomposition result: std::nullopt when the decomposition failed, an
// empty list when the outline has no area.
using Parcalar = std::optional<TamYollar>;

// Digest of a shape's moved geometry (outline and holes, each read from its
// lowest-leftmost point, holes in any order): shapes that are the same up
// to a move have the same digest, whatever their type and angle. No-fit
// regions and free regions depend on nothing else, so the caches key them
// by it.
using SekilOzeti = std::array<std::uint64_t, 2>;
SekilOzeti _sekil_ozeti(const TamYol& dis, const TamYollar& delikler);

// One part type at one angle, moved so that its outline box starts at (0, 0).
struct Sekil {
    Sekil(TurId tur_id, double aci, const TemelSekil& temel);
    // kabuk, kabuk_payi: as TemelSekil's; the box holds the hull, turned
    // and grown by the allowance.
    Sekil(TurId tur_id, double aci, const TamYol& temel_dis, const TamYollar& temel_delikler,
          const TamYol* kabuk = nullptr, Tam kabuk_payi = 0);
    virtual ~Sekil() = default;

    TurId tur_id = 0;
    double aci = 0.0;                  // as given, not reduced modulo 360
    TamNokta min_kose;                 // lower-left of the rotated outline before the move
    TamYol dis;
    TamYollar delikler;                // each counter-clockwise path may be followed by clockwise ones inside it
    TamYollar kesim_cizgileri;         // TemelSekil's, turned and moved with the shape
    std::pair<double, double> kaydirma_mm{0.0, 0.0};
    Tam genislik = 0;
    Tam yukseklik = 0;
    double alan = 0.0;
    TamYol negatif;                    // dis reflected through the origin
    bool dis_bukey = false;
    SekilOzeti ozet{};                 // _sekil_ozeti of dis and delikler

    // Convex pieces of dis and of negatif, filled once on first use (or
    // ahead by a shape cache). Absent = not asked yet.
    mutable std::optional<Parcalar> _parcalar;
    mutable std::optional<Parcalar> _parcalar_neg;

protected:
    Sekil() = default;  // for records that fill the fields themselves (obstacles)
};

bool _dis_bukey_mu(const TamYol& yol);
Parcalar _dis_bukey_parcalar(const TamYol& yol);
const Parcalar& _parcalar_onbellekli(const Sekil& sekil, bool negatif = false);
// The pieces reflected through the origin: the decomposition of the
// reflected outline (a half turn keeps every test of it).
Parcalar _yansit(const Parcalar& parcalar);
TamYol _minkowski_dis_bukey(const TamYol& P, const TamYol& Q);

// ------------------------------------------------------------ shape table

// The map (type, angle) -> shape the cache reads. A lazy table may build the
// entry on first request; a missing entry throws.
class SekilTablosu {
public:
    virtual ~SekilTablosu() = default;
    virtual std::shared_ptr<const Sekil> sekil(TurId tur_id, double aci) = 0;
};

// A plain table filled beforehand. A missing entry throws AnahtarHatasi.
class SekilHaritasi : public SekilTablosu {
public:
    std::shared_ptr<const Sekil> sekil(TurId tur_id, double aci) override;
    void ekle(std::shared_ptr<const Sekil> s);
    std::size_t size() const { return harita_.size(); }

private:
    std::map<std::pair<TurId, double>, std::shared_ptr<const Sekil>> harita_;
};

// ------------------------------------------------------------ NFP cache

// Thrown out of a long placement step when the cache's `iptal` answers true
// (the caller's stop flag or deadline); nothing half-made is stored.
struct Kesinti : std::exception {
    const char* what() const noexcept override { return "Yerleştirme kesildi"; }
};

// f(0) … f(n − 1) on up to is_parcacigi threads (this one among them), in
// no set order; f must touch nothing shared that is written. The first
// exception is thrown once every thread has ended; after it no new index
// is started.
void paralel_dongu(std::size_t n, int is_parcacigi, const std::function<void(std::size_t)>& f);

class NfpOnbellek {
public:
    // The digests of A and of B: pairs of shapes that are the same up to a
    // move share one entry, whatever their types and angles.
    using Anahtar = std::array<std::uint64_t, 4>;
    struct AnahtarKarmasi {
        std::size_t operator()(const Anahtar& a) const noexcept {
            std::uint64_t h = a[0];
            for (std::size_t i = 1; i < 4; ++i) h = (h ^ a[i]) * 0x9E3779B97F4A7C15ULL + (h >> 29);
            return static_cast<std::size_t>(h);
        }
    };
    static Anahtar anahtar(const Sekil& A, const Sekil& B) { return {A.ozet[0], A.ozet[1], B.ozet[0], B.ozet[1]}; }
    struct Kayit {
        TamYollar yollar;
        std::uint64_t son = 0;     // use tick of the last lookup
        std::size_t bayt = 0;      // estimated memory of the entry
        bool operator==(const Kayit& o) const { return yollar == o.yollar; }
    };
    using Harita = std::unordered_map<Anahtar, Kayit, AnahtarKarmasi>;

    explicit NfpOnbellek(SekilTablosu& sekiller) : sekiller(sekiller) {}

    // Stored regions are returned by reference and never change; they stay
    // valid until the next sinirla().
    const TamYollar& nfp(const Sekil& A, const Sekil& B);
    const TamYollar& delik_uyumu(const Sekil& A, const Sekil& B);
    // Computes the regions of the pairs (A, B) that nfp() would compute on
    // up to is_parcacigi threads, and stores them; with one thread it does
    // nothing. Pairs go to their 0-degree form and the shapes' convex pieces
    // are made first (one thread per shape), so the regions are pure
    // computations. A stop (Kesinti) or an error is thrown here
    // once every thread has ended; what was computed is kept. A's and B's
    // shapes must come from the shape table.
    // With delikler, also the hole fits delik_uyumu() would compute for the
    // pairs whose A has holes.
    void hazirla(const std::vector<std::pair<const Sekil*, const Sekil*>>& ciftler, bool delikler = false);

    // Keeps the cache within its budget: when it holds more than
    // bayt_siniri, the least recently used entries go until it holds at
    // most three quarters of it. Call it only where no reference returned
    // by nfp() or delik_uyumu() is still held.
    void sinirla();
    // The stored regions, handed from a cache to its successor over shapes
    // of the same geometry (the counts stay with each cache).
    struct Bolgeler {
        Harita nfp, delik;
        std::size_t bayt = 0;
        std::uint64_t saat = 0;
    };
    Bolgeler birak();
    void devral(Bolgeler&& b);

    // The no-fit region of B around A at angle 0: A + (-B), the positions
    // of B's reference point at which B overlaps A, with the holes in which
    // B fits. Two convex outlines give their exact sum; otherwise the
    // convolution of the outlines (_nfp_evrisim), and where it cannot be
    // formed the union of the convex pieces' sums (_nfp_birlesim). A stop
    // asked through iptal throws Kesinti.
    static TamYollar _nfp_hesapla(const Sekil& A, const Sekil& B, const std::function<bool()>* iptal = nullptr);
    // The region as the positive-winding part of the loops the two
    // outlines' convolution makes, swept in vertical strips of about
    // serit_noktasi loop points. std::nullopt for an outline with a spike
    // of no width or no area, or loops that do not close. A stop asked
    // through iptal throws Kesinti between strips.
    static constexpr std::size_t SERIT_NOKTASI = 450;
    static std::optional<TamYollar> _nfp_evrisim(const Sekil& A, const Sekil& B,
                                                 std::size_t serit_noktasi = SERIT_NOKTASI,
                                                 const std::function<bool()>* iptal = nullptr);
    // The same region as the union of the exact sums of every pair of
    // convex pieces, however many; a failed decomposition takes
    // _nfp_supurme. A stop asked through iptal throws Kesinti between pieces.
    static TamYollar _nfp_birlesim(const Sekil& A, const Sekil& B, const std::function<bool()>* iptal = nullptr);
    // The same region from Clipper's sums of a pattern along a path: the
    // side of fewer convex pieces, each piece swept along the other whole
    // outline (the whole outlines when a decomposition failed), united; of
    // the union's holes only those in which B fits are kept (B placed at a
    // point inside overlaps A by less than one square unit).
    static TamYollar _nfp_supurme(const Sekil& A, const Sekil& B, const std::function<bool()>* iptal = nullptr);
    static TamYollar _delik_hesapla(const Sekil& A, const Sekil& B);
    // A region of the pair (A at 0, B at the angle difference) taken to (A, B).
    TamYollar _donustur(const TamYollar& yollar, const Sekil& A, const Sekil& B);

    // Stores a new entry and counts its memory.
    const TamYollar& kaydet(Harita& h, const Anahtar& anahtar, TamYollar deger);

    SekilTablosu& sekiller;
    Harita _nfp;
    Harita _delik;
    // Threads a run's first layout may use (hazirla, the sheet state's tile upkeep).
    int is_parcacigi = 1;
    // Regions computed (rotated copies of a cached region not counted).
    std::size_t hesaplanan = 0;
    // Lookups of nfp() answered from the cache and not, and the regions
    // hazirla() computed ahead of their first lookup.
    std::size_t isabet = 0;
    std::size_t iska = 0;
    std::size_t onceden = 0;
    // Asked before and during every new computation; true throws Kesinti.
    std::function<bool()> iptal;
    std::size_t bayt_siniri = std::size_t{384} << 20;
    std::size_t bayt = 0;
    std::uint64_t _saat = 0;
};

// ------------------------------------------------------------ sheet state

struct IcBolge {
    Tam x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const IcBolge&) const = default;
};

struct Yerlesen {
    std::shared_ptr<const Sekil> sekil;
    Tam px = 0;
    Tam py = 0;
};

// (score, px, py) of en_iyi_konum; scores compare element by element.
struct Konum {
    std::array<Tam, 3> puan{};
    Tam px = 0;
    Tam py = 0;
};

// A failed-type key: the stand-alone placer stores (type, none), the engine
// may add the angle.
using BasarisizAnahtar = std::pair<TurId, std::optional<double>>;

class Plaka {
public:
    struct YasakKaydi {
        std::shared_ptr<const TamYollar> yollar;  // replaced, never changed in place
        std::size_t dahil = 0;                    // placements folded in
    };

    Plaka(int sira, IcBolge ic_bolge);
    virtual ~Plaka() = default;

    // Virtual so that a derived sheet state can keep its own bookkeeping.
    virtual void yerlestir(std::shared_ptr<const Sekil> B, Tam px, Tam py);
    // Forbidden positions of B's reference point, extended by the placements
    // made since the last question for B's type and angle.
    std::shared_ptr<const TamYollar> _yasak_bolge(const Sekil& B, NfpOnbellek& onbellek);
    virtual std::optional<Konum> en_iyi_konum(const Sekil& B, NfpOnbellek& onbellek);

    int sira = 0;
    IcBolge ic;
    std::vector<Yerlesen> yerlesenler;
    std::set<BasarisizAnahtar> basarisiz_turler;
    // By the digest of the asked shape (the region depends on its geometry only).
    std::map<SekilOzeti, YasakKaydi> _yasak;
    Tam max_x = 0;
    Tam max_y = 0;
    bool dikey = false;
    bool delik_kullan = true;
};

}  // namespace velmorak
