// The engine's shapes: lazy caches that build a part type's base shape per
// mirror side and its shape at any angle on first request, and the fixed
// obstacles that stand for the forbidden areas of a shaped stock sheet.
//
// Base-shape id (gid): 2 x type index + 1 for the mirrored side, 0 for the
// part as drawn. It is the tur_id of every engine shape; obstacles carry
// negative ids (engel_kimligi) so that they never meet a part's key in the
// no-fit-polygon cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/json.h"
#include "engine/nest_motor_temel.h"
#include "engine/yerlestirme.h"

namespace velmorak {

// ------------------------------------------------------------ type list

// One entry of the engine's type list as the shape caches read it (mm, the
// type's own frame). dis_parcalar: convex member rings of a common-edge
// block, or null; a job part never has them.
struct TurSekli {
    const Nokta_listesi& dis;
    const std::vector<Nokta_listesi>& delikler;
    const std::vector<Nokta_listesi>* dis_parcalar = nullptr;
};

// The engine's live type list: the job's parts first, then the virtual
// types (blocks) a run appends. Read at lookup time, so appended types get
// shapes like parts. An index at or beyond size() throws AnahtarHatasi.
class TurKaynagi {
public:
    virtual ~TurKaynagi() = default;
    virtual std::size_t size() const = 0;
    virtual TurSekli tur(std::size_t i) const = 0;
};

// A type list of plain part records (the job's parts without blocks).
class ParcaTurleri : public TurKaynagi {
public:
    explicit ParcaTurleri(std::vector<std::shared_ptr<Parca>> parcalar) : parcalar(std::move(parcalar)) {}
    std::size_t size() const override { return parcalar.size(); }
    TurSekli tur(std::size_t i) const override;

    std::vector<std::shared_ptr<Parca>> parcalar;
};

// ------------------------------------------------------------ shape caches

// gid -> base shape (the type's outline inflated and holes shrunk by
// sisirme mm, at 0 degrees). Entries are built on first lookup and never
// replaced; a failed build stores nothing. The type list is held by
// reference and must outlive the cache.
// Placement bases of costly types, shared by every engine of the program.
// A base is made of its outline, holes, inflation and cut half-width alone,
// and a type of many points (a spiky outline of 20,000 points takes most of
// a minute) is made once: an engine that finds it here takes it as it is,
// whichever engine, on whichever thread, made it. Types of at most
// DEPOLANAN_TEMEL_NOKTASI points are made where they are asked for. Found
// entries are checked point by point against what they were made of. Holds
// at most DEPO_EN_COK_KAYIT entries and DEPO_EN_COK_NOKTA points (those
// they were made of and the bases' own), the ones used longest ago leaving
// first; the newest stays, however large.
inline constexpr std::size_t DEPOLANAN_TEMEL_NOKTASI = 2'000;
inline constexpr std::size_t DEPO_EN_COK_KAYIT = 32;
inline constexpr std::size_t DEPO_EN_COK_NOKTA = 8'000'000;

class TemelDeposu {
public:
    static TemelDeposu& ortak();

    // The points of a type's outline and holes together.
    static std::size_t nokta_sayisi(const TurSekli& tur);
    static bool depolanir(const TurSekli& tur) { return nokta_sayisi(tur) > DEPOLANAN_TEMEL_NOKTASI; }

    // The base of `tur` (mirrored when `ayna`) for these sizes; none when
    // it was never made or has left.
    std::shared_ptr<const TemelSekil> bul(const TurSekli& tur, bool ayna, double sisirme, double kesim_yarisi);
    void koy(const TurSekli& tur, bool ayna, double sisirme, double kesim_yarisi,
             std::shared_ptr<const TemelSekil> temel);
    std::size_t size() const;
    void temizle();
    // The bases of more than DEPOLANAN_TEMEL_NOKTASI points made on the
    // calling thread since it began (the ones taken from here not counted).
    static std::size_t bu_iplikte_yapilan();
    static void yapildi();

private:
    struct Kayit {
        std::uint64_t iz = 0;
        bool ayna = false;
        double sisirme = 0.0;
        double kesim_yarisi = 0.0;
        Nokta_listesi dis;
        std::vector<Nokta_listesi> delikler;
        std::shared_ptr<const TemelSekil> temel;
        std::uint64_t son = 0;
    };
    // The entry made of `tur` for these sizes, marked as used; under m_.
    Kayit* _ara(std::uint64_t iz, const TurSekli& tur, bool ayna, double sisirme, double kesim_yarisi);
    mutable std::mutex m_;
    std::vector<Kayit> kayitlar_;
    std::size_t nokta_ = 0;
    std::uint64_t saat_ = 0;
};

class TembelTemeller {
public:
    TembelTemeller(const TurKaynagi& parcalar, double sisirme, double kesim_yarisi = 0.0)
        : parcalar(parcalar), sisirme(sisirme), kesim_yarisi(kesim_yarisi) {}

    // Builds the entry when absent. A negative gid or a type index beyond
    // the list throws AnahtarHatasi.
    std::shared_ptr<const TemelSekil> operator[](TurId gid);
    // Reads that never build.
    bool contains(TurId gid) const { return harita_.count(gid) != 0; }
    std::size_t size() const { return harita_.size(); }
    // Held here or in the program's store: taken without being made.
    bool hazir(TurId gid) const;
    // As operator[], and left in the program's store for the others when
    // it is kept there (one that had left it goes back).
    std::shared_ptr<const TemelSekil> paylas(TurId gid);

    // The inflation of type t: tur_sisirmesi when set, else sisirme.
    double sisirme_of(std::size_t t) const { return tur_sisirmesi ? tur_sisirmesi(t) : sisirme; }

    const TurKaynagi& parcalar;
    const double sisirme;
    const double kesim_yarisi;  // half the cut's width, mm (TemelSekil)
    // A type's own inflation, where types keep gaps of their own.
    std::function<double(std::size_t)> tur_sisirmesi;

private:
    std::map<TurId, std::shared_ptr<const TemelSekil>> harita_;
};

// (gid, angle key) -> shape at that angle, built on first lookup from the
// base shape of gid. Lookups normalise the angle with _aci_anahtar, so 90,
// 450, -270 and 90.00001 are one entry; the shape's aci is the key. For a
// type with convex member rings the shape's convex-piece slots are preset
// from them, so its outline is never decomposed. The no-fit-polygon cache
// reads shapes through the SekilTablosu interface.
class TembelSekiller : public SekilTablosu {
public:
    explicit TembelSekiller(TembelTemeller& temeller) : temeller(temeller) {}

    std::shared_ptr<const Sekil> sekil(TurId gid, double aci) override;
    std::shared_ptr<const Sekil> operator()(TurId gid, double aci) { return sekil(gid, aci); }
    bool contains(TurId gid, double aci) const;  // never builds
    std::size_t size() const { return harita_.size(); }

    TembelTemeller& temeller;

private:
    std::map<std::pair<TurId, double>, std::shared_ptr<const Sekil>> harita_;
};

// ------------------------------------------------------------ obstacles

// Identity of obstacle yol_no of the obstacle list numbered liste_no (the
// engine numbers its distinct sheet shapes and margins): a negative id that
// no part shape uses. Numbers beyond 2^31 throw DegerHatasi.
TurId engel_kimligi(std::int64_t liste_no, std::int64_t yol_no);

// How far an obstacle's path is simplified: far below what the check lets
// a copy pass a plate's edge by (0.02 mm), so a copy placed against it
// keeps its true outline on the plate, the placed shapes' own
// simplification being held for by the obstacles' set-in.
inline constexpr double ENGEL_SADELESTIRME_MM = 0.015;

// A fixed forbidden piece of a shaped sheet. It stands, like a shape at 0
// degrees, on the fixed side of the no-fit-polygon cache; the sheet state
// moves its no-fit regions by (px, py).
struct Engel : Sekil {
    // yol: a path in sheet units with at least 3 points; more than 8 points
    // are simplified (0.125 mm). kimlik must be negative (engel_kimligi),
    // else DegerHatasi; an empty path throws DegerHatasi.
    Engel(TurId kimlik, const TamYol& yol);

    TamYol mutlak;  // the path in sheet coordinates, counter-clockwise
    Tam px = 0;     // least x and y of mutlak: where dis's origin stands
    Tam py = 0;
};

// Where inflated parts must not go on a shaped sheet, in sheet units: the
// outside of sekil["dis"] with a band of pay_mm inside its edge, cut into
// grid cells so that no path has a hole, then every hole of
// sekil["delikler"] grown by pay_mm (a negative pay_mm leaves holes as they
// are). The outside reaches 1 mm past the outline's box, and as far again
// as a negative pay_mm grows the outline, so that it holds wherever a grown
// part can stand near the box (where the curve runs along it too). Every
// path has at least 3 points and an area above 1 square unit.
// A missing "dis" or a coordinate that is not a number throws DegerHatasi.
TamYollar plaka_engelleri(const Json& sekil, double pay_mm);

}  // namespace velmorak
