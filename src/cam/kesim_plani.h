// The cutting plan of one nested sheet: the record `KesimPlani` (steps, rapid
// moves, copy order, totals, simple time), its builder `kesim_plani`, the
// copy ordering methods with the quick order `parca_sirasi`, the lead-in free
// test of a sheet, label text lines, and the seam through which the
// common-edge cutting joins the builder.
//
// Files: kesim_plani.cpp (record, builder, free test, time inputs),
// siralama.cpp (copy ordering), etiket.cpp (labels).
//
// Plans are built on demand on the caller's thread and never stored; the
// builder reads the job and the sheet and changes neither. Settings come in
// as an argument (nullptr: the job's own), so that outputs built with other
// settings never touch a job that other threads may be reading.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cam/cam.h"
#include "cam/parametre.h"

namespace velmorak {

// Directions a sequence group can be cut in ("yon" of a sequence group).
inline constexpr std::array<std::string_view, 5> GRUP_YONLERI = {
    "Seçim sırası", "Soldan sağa", "Sağdan sola", "Alttan üste", "Üstten alta"};

// A laser-off move of the head: (from, to), sheet millimetres.
using BosHareket = std::pair<Nokta, Nokta>;

// Totals of a plan: laser-on length of cutting and of marking steps (marking
// and film removal), one pierce per cutting step, straight rapid length and
// the number of steps followed by a pause.
struct PlanToplamlari {
    double kesim_mm = 0.0;
    int delme = 0;
    double bos_mm = 0.0;
    double isaretleme_mm = 0.0;
    int duraklama = 0;
};

// One sheet's plan. bos_hareketler[i] leads to adimlar[i]: from the start
// corner (i = 0) or the previous step's bitis() to the step's pierce point.
// parca_sirasi lists the copies in cutting order (indices into the sheet's
// parcalar). Nothing is derived and kept: totals are computed per call.
// A contour of a copy that the plan leaves uncut because its compensation
// consumes it (a hole or slot no wider than twice its amount): the copy's
// index on the sheet and the contour number (0 the outline, 1.. the holes).
struct KesilmeyenKontur {
    int kopya = -1;
    int kno = 0;
};

struct KesimPlani {
    KesimPlani(std::vector<KonturAdimi> adimlar, std::vector<BosHareket> bos_hareketler,
               std::vector<int> parca_sirasi);

    std::vector<KonturAdimi> adimlar;
    std::vector<BosHareket> bos_hareketler;
    std::vector<int> parca_sirasi;
    // The contours the compensation consumed, in cutting order of their copies.
    std::vector<KesilmeyenKontur> kesilmeyen;

    PlanToplamlari toplamlar() const;
    // Seconds: laser-on length (marking too) at the cutting speed, one pierce
    // time per cutting step, rapid length at the rapid speed; each speed
    // (m/min) counts as at least 0.01 mm/s. Pauses add nothing.
    double sure_sn(double hiz_m_dk, double delme_sn, double bos_hiz_m_dk) const;
};

// The plan of one sheet of the job. ayarlar stands in for the job's settings
// (nullptr: is_.ayarlar); the sheet's own overrides are laid over them.
// Errors of the steps it builds reach the caller; no partial plan.
KesimPlani kesim_plani(const Is& is_, const Levha& levha, const Json* ayarlar = nullptr);

// What the outputs ask about a sheet's plan before writing:
//   kopyada: a laser-on piece, widened by half the kerf of its copy's
//     settings (of the sheet's for the sheet's own lines: skeleton, remnant)
//     and by levha_fazlasi, KESIM_DENETIM_TOLERANSI less, enters the material
//     of another copy. The
//     members of a common-edge group share their cut lines: the beam's width
//     is spared them against each other, but no path of theirs may run into
//     a member's material deeper than the tolerance.
//   levha_disinda: a lead-in or lead-out that is cut runs more than the
//     tolerance off the plate's material ([0, g] × [0, y], a shaped plate's
//     outline less its holes and bays), or a contour or line runs anywhere
//     along it so far off that its beam (half the kerf wide each side)
//     misses the material: a contour along the plate's edge cuts its edge.
//     A copy's outer contour compensated outward, and a group's own path,
//     may run as far off as the compensation carries it (sharp corners
//     too) while the drawn outlines of the copies lie on the plate; a
//     group's own path also as far as its frame, half the kerf outside the
//     members with mitred corners, takes it, on a curved edge as on a
//     straight one.
inline constexpr double KESIM_DENETIM_TOLERANSI = 0.01;
// The sheet's own lines (skeleton, remnant) as they are cut: each cut back
// to the stretches that keep half the kerf of the sheet's settings from
// every copy's material and lie on the plate (LevhaIzgarasi::
// serbest_araliklar), whoever drew them and whatever moved since. The plan
// cuts these, and the sheet's DXF draws them.
std::vector<Kesim_cizgisi> kesilen_cizgiler(const Is& is_, const Levha& levha, const std::vector<Kesim_cizgisi>& cizgiler,
                                            const Json* ayarlar = nullptr);

// The most a copy's as-cut piece on the sheet stands out past its outline
// or into its holes: compensation past half the kerf, under each part type's
// and each copy's own settings over a_levha (the sheet's). Lead-ins, sheet
// lines and the outputs' question keep the beam that much farther off.
double levha_fazlasi(const Is& is_, const Levha& levha, const Json& a_levha);
// How far one copy's as-cut piece stands out past its outline (dis) and
// into its holes (delik), each 0 or more.
struct KopyaFazlasi {
    double dis = 0.0;
    double delik = 0.0;
};
// The same for each copy of the sheet under its own settings, in order.
std::vector<KopyaFazlasi> kopya_fazlalari(const Is& is_, const Levha& levha, const Json& a_levha);

//   kesilmeyen: a contour the compensation consumes is left uncut
//     (KesimPlani::kesilmeyen).
struct KesimDenetimi {
    bool kopyada = false;
    bool levha_disinda = false;
    bool kesilmeyen = false;
};
KesimDenetimi kesim_denetimi(const Is& is_, const Levha& levha, const KesimPlani& plan);
bool kesim_kopyaya_giriyor(const Is& is_, const Levha& levha, const KesimPlani& plan);

// Why the sheet's common-edge group gi cannot be cut as one (a member that
// is no copy of the sheet, one copy alone, a copy named twice, copies that
// share no edge with any other member), or none. The plan cuts the copies
// of such a group one by one, as ordinary copies, and the geometry DXF draws
// them so; the text is the reason for a person, in the language shown.
std::optional<std::string> ortak_grup_sorunu(const Is& is_, const Levha& levha, std::size_t gi);
// Every such group of the job (of its sheet yalniz only, when given), one
// line each ("Levha 2, ortak kenar grubu [0, 99]: ..."), for the message
// after a project is opened and the log after a copy's own compensation.
std::vector<std::string> ortak_grup_uyarilari(const Is& is_, std::optional<std::size_t> yalniz = std::nullopt);

// ----------------------------------------------------------- copy order

// The sheet's cut order without building a plan (order numbers on the
// sheet, the manual-order commands). It reads the same settings as the plan
// does (the sheet's overrides included), so both give the same order.
std::vector<int> parca_sirasi(const Is& is_, const Levha& levha, const Json* ayarlar = nullptr);

// Final order: the base order with the sheet's sequence groups run together,
// then every copy standing in a hole of another copy moved before that copy
// (and before the group it is cut with), nested ones before the ones around
// them; copies keep the method's order among themselves.
//   yontem:     ordering method ("En yakın", "X yönü", "Y yönü", "Izgara (S)",
//               "Isı dağıtma", "Küçükler önce", "Elle"; others: "En yakın")
//   merkezler:  one centre per copy (box middle of its outer contour), sheet mm
//   a:          the settings in force ("sira_kose", "izgara_boyutu")
//   alanlar:    one part area per copy, or empty for none
//   icindekiler: per copy, the copies standing in its holes (delik_icindekiler),
//               or empty for none
std::vector<int> _sirala(std::string_view yontem, const Nokta_listesi& merkezler, const Json& a,
                         const Levha& levha, std::span<const double> alanlar = {},
                         std::span<const std::vector<int>> icindekiler = {});
// Per copy, the copies that stand inside one of its holes (in ascending
// copy number), from the copies' outer contours in sheet coordinates: a copy
// whose box lies within a hole's box and most of whose outline lies in that
// hole. dis(i) is copy i's outer contour on the sheet. A copy in a hole of a copy that itself stands in a hole is listed
// under both. Copies of unknown part types throw DegerHatasi.
std::vector<std::vector<int>> delik_icindekiler(const Is& is_, const Levha& levha,
                                                const std::function<const Nokta_listesi&(int)>& dis);
// Base order: the stored manual order for "Elle", else the method applied to
// the centres seen from the start corner.
std::vector<int> _temel_sira(std::string_view yontem, const Nokta_listesi& merkezler,
                             const Json& a, const Levha& levha,
                             std::span<const double> alanlar = {});
// The automatic methods on centres already in the start-corner frame.
std::vector<int> _yonlu_sira(std::string_view yontem, const Nokta_listesi& merkezler,
                             const Json& a, std::span<const double> alanlar = {});

// ------------------------------------------------------ lead-in free test

// Even-odd crossing test, the same rule as nokta_icinde_mi.
inline bool _nokta_icinde(Nokta p, const Nokta_listesi& poligon) {
    return nokta_icinde_mi(p, poligon);
}

// Box (x0, y0, x1, y1) of a copy's outer contour.
using KopyaKutusu = std::array<double, 4>;

// The copies of one sheet in sheet coordinates with a grid of 100 mm cells
// over their boxes (grown by 0.05 mm), for the free test of lead-in points.
class LevhaIzgarasi {
public:
    static constexpr double HUCRE = 100.0;
    static constexpr double PAY = 0.05;

    // A copy whose part type does not exist or whose outer contour is empty
    // or not finite throws DegerHatasi.
    // fazlalar: how far each copy's as-cut piece stands out past its
    // outline and into its holes (kopya_fazlalari), kept off by the path
    // test on top of its pay, each from the contours it stands out of;
    // none: 0 for every copy.
    LevhaIzgarasi(const Is& is_, const Levha& levha, std::vector<KopyaFazlasi> fazlalar = {});

    // True when p lies in no copy's material (inside its outer contour and
    // in none of its holes). The copy being cut counts like any other.
    bool serbest_mi(Nokta p) const;
    // True when p is free and at least pay mm from every contour (outer
    // contours and holes) of every copy: the pierce test of the plan.
    bool delme_serbest_mi(Nokta p, double pay) const;
    // True when the open path, widened by pay on either side, enters the
    // material of no copy outside `haric` and comes no nearer than pay to
    // one of its contours (pay and the copy's oversize). Safe to ask from
    // several threads.
    bool yol_serbest_mi(const Nokta_listesi& yol, double pay, std::span<const int> haric) const;
    // True when the path's centre line runs into the material of one of the
    // copies `kopyalar` deeper than `derinlik` from its contours.
    bool malzemeye_girer_mi(const Nokta_listesi& yol, double derinlik, std::span<const int> kopyalar) const;
    // True when the whole path, every piece between its points, lies on the
    // plate's material (a shaped plate's outline less its holes and bays) at
    // least pay from its edges; a pay below 0 lets the path run that far off
    // the material.
    bool levhada_mi(const Nokta_listesi& yol, double pay) const;
    // The length of the path (mm) that runs farther than pay off the plate's
    // material: off its rectangle, or over a shaped plate's holes and bays
    // (its material grown by pay with convex corners mitred, as a plain
    // sheet's rectangle grows, the mitre at most 2 pay).
    double levha_disi_mm(const Nokta_listesi& yol, double pay) const;
    // The stretches of the straight line a-b, as parameters 0..1 from a, that
    // lie on the plate's material (off a shaped plate's holes and bays) and
    // whose points keep pay from every copy's material (outside its outline
    // or in one of its holes, and no nearer than pay to any of its
    // contours): where a sheet line may be cut. Stretches shorter than
    // 0.001 mm are left out.
    std::vector<std::pair<double, double>> serbest_araliklar(Nokta a, Nokta b, double pay) const;

    const std::vector<ParcaKonturlari>& konturlar() const { return konturlar_; }
    const std::vector<KopyaKutusu>& kutular() const { return kutular_; }

private:
    struct HucreAnahtari {
        long long gx, gy;
        bool operator==(const HucreAnahtari&) const = default;
    };
    struct HucreKarma {
        std::size_t operator()(const HucreAnahtari& h) const noexcept;
    };
    // The edges of one copy's contours in a grid of their own, made the
    // first time a path passes near the copy, and in the same cells its
    // holes by their boxes: what a point is tested against costs what lies
    // near it, not what the copy holds.
    struct KenarIzgarasi {
        double x0 = 0, y0 = 0, hucre = 1;
        long long nx = 1, ny = 1;
        std::vector<std::pair<Nokta, Nokta>> kenarlar;     // the outline's first, then the holes'
        std::size_t dis_kenar = 0;                           // how many are the outline's
        std::vector<std::vector<std::uint32_t>> hucreler;  // nx * ny cells
        std::vector<KopyaKutusu> delik_kutulari;           // per hole, grown by a margin
        std::vector<std::vector<std::uint32_t>> delik_hucreleri;  // nx * ny cells
        std::vector<std::uint32_t> her_yerde;  // holes tested wherever the point lies
    };
    // Into `adaylar`: the copies entered in the cells gx0..gx1 x gy0..gy1,
    // each once, in ascending order.
    void hucre_adaylari(double gx0, double gx1, double gy0, double gy1, std::vector<int>& adaylar) const;
    const KenarIzgarasi& kenar_izgarasi(int i) const;
    long long hucre_x(const KenarIzgarasi& g, double x) const;
    long long hucre_y(const KenarIzgarasi& g, double y) const;
    // Whether p lies in one of copy i's holes (_nokta_icinde), and in its
    // material: inside its outer contour and in none of its holes.
    bool delikte_mi(int i, Nokta p) const;
    bool malzemede_mi(int i, Nokta p) const;
    // Whether one of copy i's contours comes nearer to p than pay.
    bool konturlara_yakin(int i, Nokta p, double pay) const;
    // The edges of copy i that may come within pay of the piece a-b (those
    // in the cells of its box grown by pay), each once, into `kenarlar`.
    void yakin_kenarlar(int i, Nokta a, Nokta b, double pay, std::vector<std::uint32_t>& kenarlar) const;
    // pay at the outline's edges, pay_delik at the holes'.
    bool parcaya_yakin(int i, Nokta a, Nokta b, double pay, double pay_delik) const;
    // Calls f with each edge index of those cells (an edge in several
    // cells more than once) until it answers true; says whether one did.
    template <class F>
    bool yakin_kenarlari_gez(const KenarIzgarasi& g, Nokta a, Nokta b, double pay, F&& f) const;

    std::vector<ParcaKonturlari> konturlar_;
    std::vector<KopyaKutusu> kutular_;
    std::vector<std::size_t> kenar_sayilari_;  // per copy, the edges of its contours
    std::vector<KopyaFazlasi> fazlalar_;  // per copy, or empty
    double en_fazla_ = 0.0;               // the largest of them
    double genislik_ = 0.0, yukseklik_ = 0.0;  // the plate
    std::optional<std::pair<Nokta_listesi, std::vector<Nokta_listesi>>> plaka_;  // a shaped plate's outline, holes
    // Its material grown by r with convex corners mitred (the mitre limited
    // to 2 r), as even-odd contours, per r asked; none for a plain sheet.
    std::shared_ptr<const std::vector<Nokta_listesi>> buyumus_plaka(double r) const;
    mutable std::map<double, std::shared_ptr<const std::vector<Nokta_listesi>>> buyumus_;
    mutable std::unique_ptr<std::mutex> buyumus_kilidi_ = std::make_unique<std::mutex>();
    std::unordered_map<HucreAnahtari, std::vector<int>, HucreKarma> izgara_;
    mutable std::vector<std::unique_ptr<KenarIzgarasi>> kenar_izgaralari_;
    mutable std::unique_ptr<std::mutex> kenar_kilidi_ = std::make_unique<std::mutex>();
};

// ------------------------------------------------------------ labels

// The label text as marking polylines: glyph outlines of "Arial" (or the
// face fontconfig offers for it), capitals yukseklik mm high, the outlines'
// extent centred on merkez, curves flattened within 0.05 mm; closed outlines
// end on their first point. Text that cannot be rendered gives no lines.
std::vector<Nokta_listesi> etiket_cizgileri(std::string_view metin, Nokta merkez, double yukseklik);

// ---------------------------------------------------------- cutting time

// What the parameter-based time estimate reads of a plan.
SureGirdisi sure_girdisi(const KesimPlani& plan);
// plan_suresi and teknoloji_suresi of a plan; the simple estimate is the
// plan's own sure_sn.
Json plan_suresi(const KesimPlani& plan, const Json& katmanlar, const Json& makine,
                 bool ayrinti = false);
Json teknoloji_suresi(const KesimPlani& plan, const Json& tek, bool ayrinti = false);

// -------------------------------------------------- common-edge seam
//
// Common-edge groups (the sheet's ortak_gruplar) are cut by the common-edge
// cutting, which joins the builder by registering its services here once at
// start-up. While none are registered, the builder knows no groups: their
// members are cut one by one as ordinary copies, outer contours included,
// and nothing pretends a shared edge was cut.

// The builder's operations handed to a group cut: all of one build, valid
// only during the call they are handed to. Every step goes through ekle.
struct PlanIslemleri {
    std::function<void(KonturAdimi)> ekle;             // rapid move + step, head to its end
    std::function<void(int, bool)> parca_kes;          // copy, dis_hat
    std::function<void(int)> parca_bitir;              // copy
    std::function<Nokta()> kafa;                       // head position now
    // A path of the group's own (a shared line's run-out): on the plate, pay
    // and each one's oversize off every copy that is not a member, and no
    // deeper into a member's material than the tolerance.
    YolTesti grup_yolu_serbest_mi;
    // A closed path of a member (its compensated outline): pay and each
    // one's oversize off every copy that is not a member.
    YolTesti komsulardan_uzak_mi;
};

// A path of a group: (copy or cell number, points).
using GrupYolu = std::pair<int, Nokta_listesi>;

struct OrtakKesimHizmetleri {
    // Any-shape group ("tip" "genel").
    std::function<bool(const Json& grup)> ortak_grup_genel_mi;
    // Cells of a rectangular group (an any-shape group has none).
    std::function<std::vector<KopyaKutusu>(const Json& grup)> ortak_grup_hucreleri;
    // Paths of a contour group, members in cutting order.
    std::function<std::vector<GrupYolu>(const Is& is_, const Levha& levha, const Json& grup,
                                        const std::vector<int>& sira)>
        ortak_kontur_yollari;
    // Piece-by-piece paths of a rectangular group, cells in cutting order.
    std::function<std::vector<GrupYolu>(const Json& grup, const std::vector<int>& hucreler,
                                        bool c_tipi)>
        ortak_parca_yollari;
    // Shared lines (ends on the frame extended by L) and the frame outline.
    std::function<std::pair<std::vector<Nokta_listesi>, std::optional<Nokta_listesi>>(
        const Json& grup, double L)>
        ortak_grup_cizgileri;
    // Cuts a whole any-shape group through the builder's operations.
    std::function<void(const Json& grup, const std::vector<int>& uyeler, const Json& a,
                       const std::vector<ParcaKonturlari>& konturlar, const PlanIslemleri& plan,
                       int mik_n, double mik_w)>
        genel_grup_kes;
    std::function<std::vector<Aralik>(const Nokta_listesi& yol, int adet, double genislik)>
        ortak_mikro_bosluklari;
    std::function<std::vector<Aralik>(const Nokta_listesi& c,
                                      const std::vector<Nokta_listesi>& cizgiler, double boy)>
        capraz_bosluklari;
    // Optional: whether a grid group's cells (with their gaps) fill its
    // frame. A group that does not is cut cell by cell, never by the frame,
    // which would run through whatever stands in the missing cells.
    std::function<bool(const Json& grup)> ortak_grup_dolu_mu;
};

// Registers (or with nullptr withdraws) the common-edge services. Every
// service but ortak_grup_dolu_mu must be set (DegerHatasi otherwise). Builds
// already running keep the services they started with. The common-edge
// cutting (cam/ortak_kesim.h) is registered from the start.
void ortak_kesim_bagla(std::shared_ptr<const OrtakKesimHizmetleri> hizmetler);
std::shared_ptr<const OrtakKesimHizmetleri> ortak_kesim_hizmetleri();

}  // namespace velmorak
