// The nesting engine `Motor`: bound to one job, it nests the copies still to
// be placed onto stock sheets and returns nested sheets with the copies that
// did not fit. It keeps the shape and no-fit-polygon caches between runs,
// makes the directional sheet states, places one copy at its best angle and
// position, decodes whole orderings greedily (with snapshots for prefix
// reuse and the automatic sheet choice), scores results, and runs the whole
// nesting (`diz`) with its modes: priority levels, pairs, the
// least-different-layouts result and roll material.
//
// Later subsystems (the evolutionary search, common-edge blocks, pattern
// layouts, the improvement passes) plug in through `MotorKancalari`. A hook
// that is not registered means its pass does not run and leaves no info
// text. The constructors register the evolutionary search (engine/arama.h)
// as the `ara` hook; with that hook cleared the engine decodes its own start
// orders and improves the best of them by seeded order swaps.
//
// Threads: one thread drives an engine at a time. `durdur` is the only field
// another thread writes. A run changes the engine's job (roll stock, the
// part gap for a co-edge run, restored on every way out), so a run on a
// worker thread is given an engine on a private copy of the job (the
// `Motor(const Is&)` constructor makes one with `Is::hafif_kopya`).
//
// Names follow the project: the spec's leading-underscore class names drop
// the underscore (Turler for the type list), functions keep theirs.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/json.h"
#include "engine/nest_kalanlar.h"
#include "engine/nest_motor_plaka.h"
#include "engine/nest_motor_sekil.h"
#include "engine/nest_motor_temel.h"
#include "engine/yerlestirme.h"
#include "model/nest_model.h"

namespace velmorak {

class Motor;

// Most copies one run takes (a larger total is refused with DegerHatasi).
inline constexpr long long EN_COK_KOPYA = 1'000'000;

// ------------------------------------------------------------ virtual types

// A virtual part type that a run appends to the type list: a common-edge
// block or a pair of the pair module. Its members are opened back into
// part copies before a result leaves the engine.
struct SanalTur {
    struct Uye {
        int tur = 0;        // a job part type
        double aci = 0.0;   // the member's angle in the block frame
        double ox = 0.0;    // the member's origin in the block frame, mm
        double oy = 0.0;
    };

    std::string ad;
    Nokta_listesi dis;                          // block outline, counter-clockwise, mm
    std::vector<Nokta_listesi> delikler;
    std::vector<Nokta_listesi> dis_parcalar;    // convex member rings, may be empty
    std::vector<double> acilar;                 // allowed angles, read as they are
    double alan = 0.0;                          // sum of the members' net areas
    double genislik = 0.0;
    double yukseklik = 0.0;
    int oncelik = 3;
    bool ayna_izni = false;
    bool cift = false;     // a pair: opened without a common-edge group
    bool genel = false;    // an any-shape block: opened with a "genel" group
    std::vector<Uye> uyeler;
    Json ortak = Json::array();                 // the common edges
    double bosluk = 0.0;
    // Group record of a grid block (its "indeksler" are filled on opening).
    std::optional<Json> grup = {};
};

// The engine's live type list: the job's parts (read at lookup time), then
// the virtual types of the current run.
class Turler : public TurKaynagi {
public:
    explicit Turler(const Is& is) : is_(is) {}
    std::size_t size() const override { return is_.parcalar.size() + bloklar.size(); }
    TurSekli tur(std::size_t i) const override;
    // Appends a virtual type; its type number is size() before the call.
    void append(std::shared_ptr<SanalTur> blok) { bloklar.push_back(std::move(blok)); }

    const Is& is_;
    std::vector<std::shared_ptr<SanalTur>> bloklar;
};

// One entry of the type list as the engine reads it: a part or a block.
struct TurKaydi {
    const Parca* parca = nullptr;
    const SanalTur* blok = nullptr;

    double alan() const { return parca ? parca->alan : blok->alan; }
    double genislik() const { return parca ? parca->genislik : blok->genislik; }
    double yukseklik() const { return parca ? parca->yukseklik : blok->yukseklik; }
    int oncelik() const { return parca ? parca->oncelik.value_or(3) : blok->oncelik; }
    const std::string& ad() const { return parca ? parca->ad : blok->ad; }
    const Nokta_listesi& dis() const { return parca ? parca->dis : blok->dis; }
};

// ------------------------------------------------------------ search state

using SheetCifti = std::pair<Levha, YonPlaka>;

// The greedy decoder's state: sheets in use with their sheet states, the
// sheets still available per stock entry (none: unlimited) and the copies
// that did not fit. `kesildi`: the decoding ended early (stop flag or the
// run's deadline); the copies it did not reach are in neither list.
struct AramaDurumu {
    std::vector<SheetCifti> levhalar;
    std::vector<std::optional<int>> kalan_stok;
    std::vector<int> yerlesmeyen;
    bool kesildi = false;
};

using AciGeni = std::optional<double>;
using StokSirasi = std::vector<std::pair<int, Stok>>;
// Saved decoder states by copy position. A saved state is never changed:
// the decoder copies it before it resumes, so parents and children share them.
using DurumPtr = std::shared_ptr<const AramaDurumu>;
using Kayitlar = std::map<std::size_t, DurumPtr>;
using Baslangic = std::pair<std::size_t, DurumPtr>;
// Score of a decoding, lower is better: (unplaced, sheet area mm², sheets,
// used length of the last sheet mm, total used length mm).
using AramaPuani = std::array<double, 5>;
// Score of a finished result: (unplaced, sheets, sheet area, covered length).
using SonucPuani = std::array<double, 4>;

// Why the mixed nesting was taken over the banded layout, from the first
// difference of their scores (the last sheet's length last).
std::string karisik_gerekcesi(const SonucPuani& karisik, double karisik_son, const SonucPuani& bantli,
                              double bantli_son, bool en);

struct DizSonucu {
    std::vector<Levha> levhalar;
    std::vector<int> yerlesmeyen;
};

// Best placement of one copy.
struct EnIyiYer {
    YonPuan puan;
    std::shared_ptr<const Sekil> sekil;
    Tam px = 0;
    Tam py = 0;
    bool ayna = false;
};

// How the copy test (Motor::_cakisanlar) is asked. kesin: without its
// tolerance, on the true outlines. aday: the
// copies the checked ones are held against (none: those whose boxes
// meet theirs, found over the sheet); the others are not looked at.
// esler: for each copy named, how many others it overlaps (of the
// pairs the test looked at). en_cok: the test stops once it has named
// more copies than that (a pile of copies laid on each other costs the
// square of them).
struct CakismaSorusu {
    bool kesin = false;
    // The copies' placement regions shrunk by 0.02 mm alone
    // (Motor::_yerlesim_bolgesi): as the engine itself places them.
    bool yerlesim = false;
    const std::vector<int>* aday = nullptr;
    std::map<int, int>* esler = nullptr;
    std::size_t en_cok = static_cast<std::size_t>(-1);
};

// A sheet's copies by the cells of the copy test's grid, each by its
// box grown by pay units: the copies one copy's check can find it
// against, so that checking a copy costs its neighbours, not the whole
// sheet. Its user keeps it in step with the sheet: Motor::_izgaraya_yaz
// registers the copies past those it holds (all again when the sheet
// holds fewer); a copy moved further than pay must be registered anew.
struct KomsuIzgarasi {
    double pay = 0;
    std::vector<std::array<double, 4>> kutular;
    std::map<std::uint64_t, std::vector<int>> hucreler;
    std::vector<int> genisler;  // over very many cells: everyone's neighbour
};

// Collision-test region of a placed copy: paths and box in sheet units.
struct KopyaBolgesi {
    TamYollar yollar;
    Kutu kutu;
};

// A common-edge match of two part types (filled by the common-edge hook).
struct Eslesme {
    std::array<double, 3> puan{};  // box fill, hull fill, common edge length
    double aci_a = 0.0;
    double aci_b = 0.0;
    Nokta kay_a;
    Nokta kay_b;
    Json ortak;
    double g = 0.0;
    // Made on the outlines the types take up as they are cut (their holes
    // that run out past the outer contour joined to it), not on the outer
    // contours alone.
    bool kapladigi = false;
};

// Roll-mode state kept from the preparation to the restoration.
struct RuloDurumu {
    int no = 0;                          // the roll stock's index
    std::vector<bool> aktif;             // active flags before the run
    std::optional<std::string> yon;      // the forced edge before the run
};

// Progress of a run: trials finished, the best sheets and unplaced types so far.
using AramaIlerleme = std::function<void(int, const std::vector<Levha>&, const std::vector<int>&)>;

// ------------------------------------------------------------ seams

// Passes of later subsystems. Each is optional; an absent hook skips its
// pass (and leaves no info text). Hooks may throw: the run guards the
// improvement passes one by one as its info texts say.
struct MotorKancalari {
    // The search (evolutionary islands, parallel workers): counts, fixed
    // sheets (not changed), seconds, progress, sheets counted as used stock.
    // Absent: Motor::_ara_acgozlu.
    std::function<DizSonucu(Motor&, const Kalanlar&, const std::vector<Levha>&, double,
                            const AramaIlerleme&, const std::vector<Levha>&)>
        ara;
    // Pattern run: nullopt when no type suits a banded layout. Sets
    // son_desen, _bant_turler and desen_bilgi on the engine itself.
    std::function<std::optional<DizSonucu>(Motor&, const Kalanlar&, const std::vector<Levha>&, double,
                                           const AramaIlerleme&, bool)>
        desenli_diz;
    // Common-edge blocks: appends blocks to the type list, returns new counts.
    std::function<Kalanlar(Motor&, const Kalanlar&)> coedge_hazirla;
    // The common-edge gap in mm.
    std::function<double(Motor&)> coedge_boslugu;
    // Best common-edge match of two part types (t_a, t_b, gap mm, least edge
    // mm, whether each type is taken by the outline it takes up as it is
    // cut rather than by its outer contour alone).
    std::function<std::optional<Eslesme>(Motor&, int, int, double, double, bool)> eslesme;
    // Any-shape block of a match (t_a, t_b, match, allowed angles).
    std::function<std::shared_ptr<SanalTur>(Motor&, int, int, const Eslesme&, const std::vector<double>&)>
        genel_blok;
    // Improvement passes.
    std::function<std::optional<std::string>(Motor&, std::vector<Levha>&, double)> bosluk_doldur;
    // (sheet, shortening mm); sets the engine's sikistir_taban_mm.
    std::function<std::pair<Levha, double>(Motor&, const Levha&, double, const std::set<int>&)> sikistir;
    std::function<std::pair<Levha, std::optional<std::string>>(Motor&, const Levha&, double)> duz_zemin;
    std::function<std::pair<Levha, double>(Motor&, const Levha&, const std::set<int>&, double)> ayir_sikistir;
    std::function<std::pair<std::vector<Levha>, std::optional<std::string>>(Motor&, const std::vector<Levha>&,
                                                                             std::size_t, double)>
        son_levhayi_bosalt;
};

// The evolutionary search's records (engine/arama.h).
struct AdaSonucu;
struct Gocmen;
// An angle plan: part type -> its allowed angles (one, or one and its opposite).
using AciDuzeni = std::map<int, std::vector<double>>;

// ---- pattern layouts and improvement passes (nest_desen.h, arama.h)
class Rastgele;
namespace desen {
struct Desen;
struct Yer;
}

// ------------------------------------------------------------ the engine

class Motor {
public:
    // Shares the given job (the window's engine for interactive work).
    explicit Motor(std::shared_ptr<Is> is);
    // Works on a private copy of the job (Is::hafif_kopya).
    explicit Motor(const Is& is);

    // Shapes of the automatic remnant path, in this order.
    static const std::vector<std::string>& ARTIK_SEKILLERI();

    Motor(const Motor&) = delete;
    Motor& operator=(const Motor&) = delete;

    // ---- construction, options, caches
    // Defaults with s laid over them; none: the job's stored "yuva".
    void secenek_ayarla(const std::optional<Json>& s = std::nullopt);
    void yenile();
    void gerekirse_yenile();
    // A number no other making of the caches (yenile) of any engine has
    // had: work made elsewhere from this engine's job (the window's overlap
    // check on an engine of its own) holds while it stays the same.
    std::uint64_t yenileme_sayisi = 0;
    TurKaydi _tur(int t) const;
    std::shared_ptr<const Sekil> sekil(const Yerlesim& y);

    // ---- angles, mirrors, margins
    std::vector<double> acilar(int tur);
    std::vector<bool> _aynalar(int tur) const;
    // A sheet's edge margin: the stock's own or the job's, and at least how
    // far a compensated outline's path runs past its copy's outline
    // (kenar_erimi), so that every path stays on the plate.
    double marj(int stok_no) const;
    // The stock's own margin, else the job's (a margin of 0 counts).
    double _stok_marji(int stok_no) const;
    // The margin each copy of a nested sheet keeps: the stock's own (or the
    // job's), and at least how far its outline's path runs past it as this
    // sheet cuts it. What the checks judge a copy by; placing keeps marj.
    std::vector<double> _kopya_marjlari(const Levha& levha) const;
    double _kopya_marji(const Levha& levha, std::size_t i) const;
    bool _serbest_donme(int tur) const;
    double _tek_doluluk(int t) const;

    // ---- stock order, copy orders
    StokSirasi _stok_sirasi() const;
    bool _kucuk_mu(int t, double en_buyuk) const;
    std::vector<std::vector<int>> _kopya_sirasi(const Kalanlar& kalanlar);

    // ---- sheet states
    IcBolge _ic_bolge(double genislik, double yukseklik, std::optional<double> marj = std::nullopt) const;
    YonPlaka _Plaka(int sira, IcBolge ic) const;
    // A shaped stock's obstacles for shapes grown by sis mm (none: the
    // sheets' one inflation, sisirme), set in by the simplification the
    // grown shapes take (SADELESTIRME_MM / 2; the obstacles' own paths are
    // simplified by ENGEL_SADELESTIRME_MM only), so that a copy placed
    // against them keeps its true outline on the plate.
    // marj_mm: the margin kept from its edges (none: marj of the stock).
    // ice_cekme: the set-in in mm (none: SADELESTIRME_MM / 2); 0 gives the
    // obstacles a plain sheet's inner region answers to, against which a
    // copy holds only by the copy test that then judges it.
    std::vector<EngelYeri> _engeller(int stok_no, std::optional<double> sis = std::nullopt,
                                     std::optional<double> marj_mm = std::nullopt,
                                     std::optional<double> ice_cekme = std::nullopt);
    YonPlaka _plaka_kur(const Levha& levha, const std::set<int>& haric = {});
    bool sekilli_plaka_var() const;

    // ---- shaped-sheet check and copy regions
    bool engel_ihlali(const Levha& levha, std::size_t i);
    bool _engel_ihlali(const Levha& levha, std::size_t i, double marj_mm);
    // A shaped stock's region off its material less the margin, exact (not
    // simplified), reaching 2 units (0.02 mm) less far in, as the box test
    // lets a copy pass a plain sheet's inner region: its paths, each with
    // its box; none for a plain stock.
    std::shared_ptr<const std::vector<std::pair<TamYol, Kutu>>> _plaka_disi(int stok_no, double marj_mm);
    KopyaBolgesi _dolu_bolge(const Yerlesim& y);
    KopyaBolgesi _kucuk_bolge(const Yerlesim& y);
    // The same region shrunk by 0.02 mm alone (as a plain sheet's edge
    // judges): where the engine itself places copies, their placement
    // shapes touching, those of two copies share no area.
    KopyaBolgesi _yerlesim_bolgesi(const Yerlesim& y);
    KopyaBolgesi _denetim_bolgesi(const Yerlesim& y, double tolerans_mm,
                                  std::map<std::tuple<int, double, bool, double, double>, KopyaBolgesi>& onbellek);
    // The copy's true outline grown by half the part gap, less its holes
    // shrunk by it, in units of 0.001 mm; the box is the placement shape's.
    KopyaBolgesi _gercek_bolge(const Yerlesim& y);
    // Half the kerf the laser takes (0 when the job's kerf is no number).
    double _kerf_yarisi() const;
    // The gap copies keep: the job's part gap, and with kerf compensation on
    // at least the compensated cut's reach (telafi_erimi), whatever the gap
    // asked. Common-edge groups keep their shared lines.
    double etkin_aralik() const;
    // Half the gap each job part type keeps (aralik_paylari: its own
    // compensation's share of every pair it stands in), as the last refresh
    // took it; a block takes its members' largest, a type the list does not
    // hold the least. Every road that places or checks copies grows a copy
    // by its type's share: two copies keep the sum of theirs.
    double tur_payi(int t) const;
    // A type's placement inflation (its share and the simplification) and
    // how far it stands past the sheets' one inflation (sisirme, the least).
    double tur_sisirmesi(int t) const;
    // The widest gap any two copies of the job keep (mm).
    double en_genis_aralik() const;
    // The shares the engine takes: those an island's worker was handed, else
    // the job's own.
    std::vector<double> aralik_paylari_al() const;
    std::set<int> _cakisanlar(const Levha& levha, const std::optional<std::set<int>>& kontrol,
                              const CakismaSorusu& soru = {});
    // The copies soru names, and of those it passes (within kontrol) the
    // ones nearer a neighbour than the part gap by the test without its
    // tolerance on the true outlines and on the placement shapes both: what
    // a mend of the sheet at the gap now set takes. Where soru stopped past
    // its en_cok, only what it named.
    std::set<int> _aralik_altindakiler(const Levha& levha, const std::optional<std::set<int>>& kontrol,
                                       CakismaSorusu soru = {});
    // The box the copy test holds a copy by (sheet units): its placement
    // shape's, a stand-in's true outline's.
    std::array<double, 4> _denetim_kutusu(const Yerlesim& y);
    void _izgaraya_yaz(KomsuIzgarasi& g, const Levha& levha);
    // The registered copies but i whose boxes meet copy i's as it stands,
    // grown by ek_mm.
    std::vector<int> _komsular(KomsuIzgarasi& g, const Levha& levha, std::size_t i, double ek_mm = 0.0);
    // The sheet's inner region ic as type t's grown shape may fill it.
    IcBolge _kendi_ic_bolgesi(const IcBolge& ic, int t) const;
    std::array<double, 4> _gercek_kutu(const Yerlesim& y) const;
    // Copies that overlap another, leave the inner region by more than 2
    // units, or enter a shaped sheet's obstacles; kontrol limits the test.
    std::set<int> cakisanlar(const Levha& levha, const std::optional<std::set<int>>& kontrol = std::nullopt);
    // The same test without its tolerance: two copies overlap when their
    // true outlines, each grown by half the part gap (holes shrunk by it),
    // share any area, so that a sheet it passes cuts with the full gap
    // everywhere. A pass that moves copies by its own approximations (the
    // compactions) may hand back only a sheet this finds clean.
    std::set<int> kesin_cakisanlar(const Levha& levha,
                                   const std::optional<std::set<int>>& kontrol = std::nullopt);
    // Whether copy i leaves the sheet's inner region by more than 2 units
    // (the outside part of cakisanlar).
    bool tasiyor(const Levha& levha, std::size_t i);
    // The run's last step: every sheet goes through cakisanlar. A copy the
    // run added (past the first sabit[k].parcalar copies of a fixed sheet)
    // that stands outside, enters an obstacle or overlaps another comes off:
    // those outside first, then the one that overlaps the most others (of
    // those alike the smallest) at a time until the sheet is clean. Each is
    // placed again, within a short time and not after a stop, on a sheet of
    // the run (one that stands for a single sheet) where the same check
    // finds it clean (on a shaped plate also as _kesin_plakaya_dene lays it
    // against the edge); else it goes to yerlesmeyen. Sets denetim_bilgi
    // when a copy came off. sure_sn: the whole check's time (none: each of
    // its steps takes at most 2 s). Without en_cok_ortusen_once the
    // smallest overlapping copy comes off first.
    // kesin: the copies nearer each other than the part gap by the test
    // without its tolerance come off too (the mend of a sheet nested again).
    // once: copies of the first sheet (moved by hand) that come off before
    // any other they overlap.
    void _cakisanlari_ayikla(std::vector<Levha>& levhalar, const std::vector<Levha>& sabit,
                             std::vector<int>& yerlesmeyen, std::optional<double> sure_sn = std::nullopt,
                             bool en_cok_ortusen_once = true, bool kesin = false, const std::set<int>& once = {});
    // The copies of yerlesmeyen a shaped plate's set-in obstacles refused,
    // tried once more, largest first, within a short time and not after a
    // stop: on each new sheet of a shaped stock the run made (past the
    // first n_sabit of levhalar; one that stands for a single sheet), then
    // on a fresh sheet of each shaped stock with sheets left when new
    // sheets may be taken, against the obstacles without the set-in, as a
    // plain sheet of the same size takes them. A copy laid so stays only
    // when the run's last check finds it clean (cakisanlar, the exact copy
    // test engel_ihlali with it); one type refused on a sheet is not tried
    // there again. Returns how many were placed.
    int _sekilli_son_deneme(std::vector<Levha>& levhalar, std::size_t n_sabit, std::vector<int>& yerlesmeyen);
    // A sheet state of levha whose obstacles stand without the set-in, as
    // a plain sheet's inner region would (_engeller with ice_cekme 0), or
    // with the set-in ice_cekme mm.
    YonPlaka _kesin_plaka(const Levha& levha, double ice_cekme = 0.0);
    // Lays a copy of tur on levha at the best place plaka (from
    // _kesin_plaka) gives, at one of acilar_ (none: the type's own), and
    // keeps it when cakisanlar finds it clean; where it refuses that place,
    // at the best place of the obstacles set in by SADELESTIRME_MM, then
    // twice that, kept on the same test. Else levha and plaka are as they
    // were: only a copy kept enters plaka.
    bool _kesin_plakaya_dene(Levha& levha, YonPlaka& plaka, int tur, const std::optional<std::vector<double>>& acilar_);
    // The sheet states of one sheet with its plate's obstacles set in by
    // SADELESTIRME_MM and twice that: kur(set-in) makes one, when first
    // asked for; each copy kept after that is laid on it too.
    // komsu: the sheet's copies kept so far, by their boxes; reddedildi:
    // the copy test refused a place; kapali: a refused place was closed on
    // a state (which then no longer stands for the sheet alone).
    struct IceridePlakalar {
        std::function<YonPlaka(double)> kur;
        std::array<std::optional<YonPlaka>, 2> plakalar{};
        KomsuIzgarasi komsu{};
        bool reddedildi = false;
        bool kapali = false;
    };
    // The same on any sheet state of levha: the best place plaka gives,
    // kept where cakisanlar finds the copy clean (and then laid on plaka);
    // on a shaped plate a place the test refuses is looked for again on
    // the set-in states of iceride in turn. With kapat, a place refused on
    // every state is closed on each (the refused copy laid on the state
    // alone) and the next is looked at, until one is kept or none is left;
    // without iceri the set-in states are not looked at. False: levha as
    // it was, and without kapat plaka too.
    bool _temiz_yere_koy(Levha& levha, YonPlaka& plaka, int tur, const std::optional<std::vector<double>>& acilar_,
                         IceridePlakalar& iceride, bool kapat = false, bool iceri = true);

    // ---- one copy
    // Whether copies of part type tur can be placed at all: not when its
    // outline has no area or runs past AZAMI_PARCA_OLCUSU_MM (its placement
    // shape is then a stand-in). Any other number (a block of a run) is
    // placeable. Every road that places copies sets such a type aside.
    bool yerlestirilebilir(int tur);
    // The line a run writes for the types of turler that cannot be placed
    // (as alansiz_bilgi), none when every one can.
    std::optional<std::string> yerlestirilemez_notu(const std::vector<int>& turler);
    // The test of yerlestirilebilir without refreshing the caches.
    bool _alansiz_tur(int tur);
    // No place for a type that cannot be placed.
    std::optional<EnIyiYer> _en_iyi(YonPlaka& plaka, int tur, const std::vector<bool>& aynalar = {false},
                                    const std::optional<std::vector<double>>& acilar = std::nullopt);
    std::pair<Tam, Tam> _konum_int(const Yerlesim& y, std::shared_ptr<const Sekil> sek = nullptr);
    static Yerlesim _yerlesime(const Sekil& sek, Tam px, Tam py, int tur, bool ayna);

    // ---- greedy decoder, automatic sheet choice
    AramaDurumu _acgozlu(const std::vector<int>& sira, const std::vector<Levha>& sabit_levhalar,
                         const std::vector<std::optional<int>>& stok_kalan,
                         const std::vector<AciGeni>* gen = nullptr, const StokSirasi* stok_sirasi = nullptr,
                         const Baslangic* baslangic = nullptr,
                         Kayitlar* kayit = nullptr);
    // The scope of a decoding that must bring the run's first complete
    // layout (ilk): it is not cut at the deadline, only a stop cuts it, and
    // its no-fit regions and tiles are computed on every processor (exactly
    // as on one). Without ilk it changes nothing. The third argument, the
    // search's own end, is not needed: the layout is finished as it is.
    class IlkCozumKapsami {
    public:
        IlkCozumKapsami(Motor& m, bool ilk, std::optional<double> = std::nullopt);
        ~IlkCozumKapsami();
        IlkCozumKapsami(const IlkCozumKapsami&) = delete;
        IlkCozumKapsami& operator=(const IlkCozumKapsami&) = delete;

    private:
        Motor& m_;
        std::optional<double> son_an_;
        bool ilk_;
    };
    // The no-fit regions a run's first decoding of sira (from copy k0 on)
    // will ask for, computed ahead on every processor.
    void _bolgeleri_hazirla(const AramaDurumu& d, const std::vector<int>& sira, const std::vector<AciGeni>* gen,
                            std::size_t k0);
    // One copy of a decoding (position no of sira); throws Kesinti when cut.
    bool _acgozlu_adim(AramaDurumu& d, const std::vector<int>& sira, const std::vector<AciGeni>* gen,
                       const StokSirasi& stoklar, std::vector<bool>& yapildi, std::size_t no, bool oto);
    bool _plakaya_dene(Levha& levha, YonPlaka& plaka, int tur, AciGeni aci);
    SheetCifti _yeni_levha(int stok_no);
    static AramaDurumu _durum_kopya(const std::vector<SheetCifti>& levhalar,
                                    const std::vector<std::optional<int>>& kalan_stok,
                                    const std::vector<int>& yerlesmeyen);
    bool _oto_plaka() const;
    struct OtoSecim {
        int stok_no = 0;
        SheetCifti levha;
        std::vector<std::size_t> yerlesenler;
    };
    std::optional<OtoSecim> _oto_stok(const StokSirasi& adaylar, const std::vector<int>& sira,
                                      const std::vector<AciGeni>* gen, const std::vector<bool>& yapildi,
                                      std::size_t no);

    // ---- scores and time
    static AramaPuani _puan(const std::vector<SheetCifti>& levhalar, const std::vector<int>& yerlesmeyen);
    double arama_suresi() const;
    SonucPuani _sonuc_puani(const std::vector<Levha>& levhalar, const std::vector<int>& yerlesmeyen) const;
    double _duzen_payi() const;

    // ---- the search (through the hook, else the greedy multi-start)
    // Remaining stock per entry after the fixed sheets, sayim and _pas_sayim
    // used theirs (the smaller of the entry's count and its per-run limit;
    // none: no limit).
    std::vector<std::optional<int>> stok_kalanlari(const std::vector<Levha>& sabit,
                                                   const std::vector<Levha>& sayim = {}) const;
    std::vector<std::optional<int>> _kalan_stok(const std::vector<Levha>& sabit, const std::vector<Levha>& sayim) const {
        return stok_kalanlari(sabit, sayim);
    }
    // True once the run's deadline has passed or the stop flag is up; read
    // inside long steps (the decoder between copies, the placement between
    // angles, the no-fit polygons between pieces).
    bool _suresi_doldu() const;
    DizSonucu _ara(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                   const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim = {});
    DizSonucu _ara_acgozlu(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                           const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim = {});

    // ---- the evolutionary search (engine/arama*.cpp), the default `ara` hook
    DizSonucu _ara_evrimsel(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                            const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim = {});
    bool _paralel_uygun(const Kalanlar& kalanlar, double sure_sn) const;
    AdaSonucu _ara_ada(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                       const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim = {},
                       std::uint64_t tohum = 7, std::pair<int, int> dilim = {0, 1},
                       const std::vector<Gocmen>* gocmenler = nullptr,
                       const std::optional<std::vector<int>>& ss_no = std::nullopt, int en_iyi_n = 0);
    std::vector<std::shared_ptr<const AciDuzeni>> _aci_duzenleri(const Kalanlar& kalanlar);

    // ---- the run
    DizSonucu diz(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar = {}, double sure_sn = 10.0,
                  const AramaIlerleme& ilerleme = nullptr, bool yeni_levha = true);
    DizSonucu _diz1(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                    const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim = {});
    DizSonucu _diz1_tek(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                        const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim = {});
    DizSonucu _min_sonuc(const std::vector<Levha>& levhalar, const std::vector<int>& yerlesmeyen,
                         std::size_t n_sabit, double sure_sn);

    // ---- pairs and blocks
    Kalanlar _cift_hazirla(const Kalanlar& kalanlar);
    std::vector<double> blok_acilari(const std::vector<std::pair<int, double>>& uyeler) const;
    DizSonucu _bloklari_ac(std::vector<Levha> levhalar, const std::vector<int>& yerlesmeyen) const;
    // The copies a list of the search's types stands for: a common-edge
    // block as its members, every other entry as it is.
    std::vector<int> _kopyalara_ac(const std::vector<int>& liste) const;
    // The same for a search's result, its never-reached copies opened too.
    DizSonucu _bloklari_ac_ulasilmayanla(DizSonucu r);

    // ---- roll mode
    bool _rulo_modu() const;
    RuloDurumu _rulo_hazirla();
    void _rulo_kes(std::vector<Levha>& levhalar, const RuloDurumu& durum);
    void _rulo_bitir(const RuloDurumu& durum);

    // ---- fields
    std::shared_ptr<Is> is_ptr;
    Is& is_;
    Json secenek;
    double sisirme = 0.0;
    std::vector<double> _paylar;  // tur_payi of the job's part types
    double _taban_pay = 0.0;      // the least of them: sisirme less the simplification
    // An island's job holds neither the parts' techniques nor the sheets:
    // its worker takes the shares of the job it came from.
    std::optional<std::vector<double>> disaridan_paylar;
    // kenar_erimi of the job, as the last refresh took it; a worker takes
    // the one of the job it came from.
    double _kenar_erimi = 0.0;
    std::optional<double> disaridan_kenar_erimi;
    double kenar_erimi_al() const;
    // The most a copy's share of the gap or a margin's reach can mean: the
    // diagonal of the largest sheet or stock (a copy grown that far has no
    // neighbour and no place on any sheet). A compensation past it, however
    // large, is taken as it, so that no shape is grown past every sheet.
    double _erim_tavani() const;
    // The part types of kalanlar that cannot lie on any active stock nor on
    // any of the sheets `sabit` at any turn (their area or their length past
    // the sheet's inner rectangle); none in roll mode.
    std::set<int> _hicbir_levhaya_sigmayanlar(const Kalanlar& kalanlar, const std::vector<Levha>& sabit) const;
    std::unique_ptr<Turler> turler;
    std::unique_ptr<TembelTemeller> temeller;
    std::unique_ptr<TembelSekiller> sekiller;
    std::unique_ptr<NfpOnbellek> onbellek;
    std::map<std::tuple<int, double, bool, double, double>, KopyaBolgesi> _bolge_onbellek;
    std::map<std::tuple<int, double, bool, double, double>, KopyaBolgesi> _gercek_onbellek;
    std::map<std::tuple<int, double, bool, double, double>, KopyaBolgesi> _yerlesim_onbellek;
    std::map<std::tuple<std::string, std::string, double>, std::vector<std::shared_ptr<const Engel>>>
        _engel_onbellek;
    std::map<std::tuple<std::string, std::string, double>, std::shared_ptr<const std::vector<std::pair<TamYol, Kutu>>>>
        _plaka_disi_onbellek;
    // Within a pass that leaves the job's plates as they are (a copy test,
    // a fill, a re-nest), a shaped plate's obstacles and outside are looked
    // up by its stock number and margin alone: the caches above are keyed
    // by the plate's outline written out whole, which on a plate of many
    // chords costs more than the check of a copy. The lookups are dropped
    // when the outermost such pass ends.
    class PlakaKapsami {
    public:
        explicit PlakaKapsami(Motor& m) : m_(m) { ++m_._plaka_kapsami; }
        ~PlakaKapsami() {
            if (--m_._plaka_kapsami == 0) {
                m_._kapsamda_engeller.clear();
                m_._kapsamda_plaka_disi.clear();
            }
        }
        PlakaKapsami(const PlakaKapsami&) = delete;
        PlakaKapsami& operator=(const PlakaKapsami&) = delete;

    private:
        Motor& m_;
    };
    int _plaka_kapsami = 0;
    std::map<std::pair<int, double>, std::vector<std::shared_ptr<const Engel>>> _kapsamda_engeller;
    std::map<std::pair<int, double>, std::shared_ptr<const std::vector<std::pair<TamYol, Kutu>>>> _kapsamda_plaka_disi;
    std::tuple<double, double, std::size_t, double, std::vector<double>, double> _ayar_imzasi{};
    std::atomic<bool> durdur{false};
    // Deadline of the current search (steady clock, seconds since its
    // epoch; `_ara` sets it to the search's end); none: no deadline. A
    // decoding that reaches it ends with what it has.
    std::optional<double> _son_an;
    // Sheets of the run outside the ones an improvement pass works on: they
    // count against the stock counts (stok_kalanlari) while the pass runs.
    std::vector<Levha> _pas_sayim;
    // How many copies of the last run were in priority levels a stop never
    // let begin (they are in yerlesmeyen and ulasilmayan too).
    int islenmeyen = 0;
    // The part of the last run's yerlesmeyen no search reached: copies of a
    // decoding that a stop (or its deadline) cut before their turn, and
    // every copy of the levels a stop never let begin. They may well fit;
    // the window says so instead of "does not fit".
    std::vector<int> ulasilmayan;
    // The same for the search that returned last (set by every search).
    std::vector<int> _arama_ulasilmayan;

    // Regular-angle entries; the key holds the outline's fingerprint and
    // the start angle, so an edited part never gets a stale entry.
    std::map<std::tuple<int, std::size_t, double, double, std::uint64_t>, std::vector<double>> _duzenli_onbellek;

    std::optional<std::string> alansiz_bilgi, desen_bilgi, sikistirma_bilgi, bosluk_bilgi, duz_bilgi,
        son_levha_bilgi, denetim_bilgi;
    std::optional<int> birlesen_sayisi;
    bool son_desen = false;
    std::optional<std::set<int>> _bant_turler;
    std::optional<double> sikistir_taban_mm;
    bool _yeni_levha_izni = true;
    std::optional<std::string> _zorla_yon;
    std::optional<std::map<int, std::vector<double>>> _aci_kisiti;
    std::optional<int> son_deneme;
    std::optional<std::string> paralel_bilgi;   // left by the parallel search
    std::optional<Json> coedge_disi;            // type -> why it stayed out of common-edge groups
    // The last re-nest's times: what its mend of the given sheet took and
    // what it left its search (the time given less what the mend ran past
    // its own), in seconds.
    // Also how long the engine's own run on one sheet took in it (0: none
    // ran), the copies it laid and the most worker islands it could take
    // (0: it searched in this process).
    struct YenidenDizimSuresi {
        double onarim_sn = 0.0;
        double arama_sn = 0.0;
        double kosu_sn = 0.0;
        std::size_t kosu_kopya = 0;
        int kosu_adasi = 0;
    };
    std::optional<YenidenDizimSuresi> son_yeniden_dizim;
    bool _isci_ici = false;
    // The most worker islands a search may take (none: the pool's); under
    // two it searches in this process.
    std::optional<int> _ada_siniri;
    // Called before each layout a re-nest's search lays from an order (a
    // test's stand-in for a busy machine).
    std::function<void()> _sira_kancasi;

    std::function<void(std::size_t, std::size_t)> parca_ilerleme;
    std::function<void(const std::vector<LevhaOzeti>&)> levha_onizleme;
    // The island's new best with its search score (a worker reports it).
    std::function<void(const AramaPuani&, const std::vector<Levha>&)> en_iyi_bildirimi;

    // ---- what a run shows and what it must reach
    // A search's new best layout (its sheets, blocks included) for the live
    // preview. Inside a run with a preview hook the preview only ever moves
    // to a layout better by the run's result score than all it has shown,
    // and the run keeps the best one shown: `diz` never ends with a worse
    // result. Outside a run it goes to the hook as it comes.
    void _onizle(const std::vector<Levha>& levhalar);
    // The run's result score of sheets (blocks opened, empty new sheets left
    // out, the copies missing from them counted as not placed); only inside
    // a run that keeps its shown best.
    SonucPuani _kosu_puani(const std::vector<Levha>& levhalar) const;
    struct GosterilenEnIyi {
        long long kopya = 0;        // copies the run places
        long long sabit_kopya = 0;  // copies already on the fixed sheets
        std::size_t sabit_levha = 0;
        std::optional<SonucPuani> puan;
        std::vector<Levha> levhalar;  // the best layout shown, blocks opened
    };
    std::optional<GosterilenEnIyi> _gosterilen;
    // The search under way has no complete layout yet: its first decoding
    // is not cut at the deadline (a stop still cuts it). `diz` sets it
    // before the pattern run and before each priority level's search; the
    // first decoding that handles every copy clears it. Atomic: the watch
    // of a re-nest's run reads it from its own thread (no cut before it).
    std::atomic<bool> _ilk_sonuc_bekleniyor{false};
    // Set inside IlkCozumKapsami: the decoding brings the run's first layout.
    bool _ilk_kapsam = false;
    // The watch of a re-nest's run (`_tek_levha_kosusu`), while that run
    // lasts: past the time it cuts the search under way once that search
    // has its first complete layout, yet not a search of the run still to
    // come before its own first layout, nor the run's last check; a stop
    // request ends all. What it set durdur for, under its lock.
    struct KosuBekcisi {
        std::mutex kilit;
        bool zaman_kesti = false;   // the time's cut, not yet taken back
        bool durduruldu = false;    // a stop request
        bool son_denetimde = false; // no cut for the time any more
        // The end of the search under way's own time where a run alone
        // gives it more than the run's (the pairs search's second at
        // least, begun late): no cut for the time before it.
        std::optional<std::chrono::steady_clock::time_point> arama_sonu;
    };
    KosuBekcisi* _kosu_bekcisi = nullptr;
    // The search under way has not ended its first decoding yet (one that
    // its own deadline may cut, as a pairs search's): the watch of a
    // re-nest's run does not cut it before. Cleared as a decoding ends.
    std::atomic<bool> _ilk_deneme_bekleniyor{false};
    // A search of the run begins: ilk, one that reaches its first complete
    // layout whatever the time (sets _ilk_sonuc_bekleniyor); else, under a
    // re-nest's watch, one whose first decoding the watch awaits (as a run
    // alone has it end within the search's own time). Under that watch a
    // cut for the time stopped the search before it, not this one; a
    // search with a time of its own (oz_sure_sn, as a run alone gives it)
    // is not cut for the run's time before that ends. False where the run
    // stops instead.
    bool _arama_baslar(bool ilk, std::optional<double> oz_sure_sn = std::nullopt);
    // The run's last check begins: a cut for the time is taken back, and no
    // other comes; a stop request's stays.
    void _son_denetime_gecer();
    // The no-fit cache's counts over the engine's life (every cache that
    // yenile() replaced, the present one, and the islands' workers): nfp()
    // lookups answered from the cache, lookups not, regions computed, and
    // of those the ones computed ahead. For the run's debug figures.
    struct BolgeSayimi {
        std::size_t isabet = 0, iska = 0, hesaplanan = 0, onceden = 0;
    };
    BolgeSayimi bolge_sayimi() const;
    BolgeSayimi _eski_bolge_sayimi;
    // Most trials of one island (none: only its time ends it); a search
    // bounded by trials gives the same layouts on a fast and a slow machine.
    std::optional<int> _deneme_siniri;

    // ================================================================
    // Manual editing of nested sheets (nest_motor_serbest.cpp,
    // nest_motor_etkilesim.cpp) and remnant and skeleton lines
    // (nest_motor_artik.cpp). No Tk: the nesting window calls these and
    // stores or shows what they return; none of them takes an undo snapshot.

    // ---- free region, slide limit, nearest edge point, snapping
    struct SerbestBolge {
        std::shared_ptr<const Sekil> sek;
        TamYollar serbest;  // free reference positions; empty: no room
    };
    // Where copy idx's reference point may stand, clear of the other copies,
    // inside the inner region and out of a shaped sheet's obstacles; with a
    // window (mm) only around its present place; the copies of haric are no
    // obstacles. idx outside the sheet throws DegerHatasi.
    SerbestBolge _serbest_bolge(const Levha& levha, std::size_t idx, std::optional<double> pencere = std::nullopt,
                                const std::set<int>& haric = {});
    // Point on the edges of the closed paths nearest to p; none without edges.
    static std::optional<std::pair<double, double>> _en_yakin_nokta(TamNokta p, const TamYollar& yollar);
    // How far p slides inside yollar: "sol" to the left, anything else down;
    // along an edge of the region too.
    static TamNokta _kaydir_limit(TamNokta p, const TamYollar& yollar, const std::string& yon);
    // Winding test: outer contours count +1, holes -1; a point on an outer
    // contour is inside, on a hole's contour outside.
    static bool _icinde_mi(TamNokta p, const TamYollar& yollar);
    // Pushes copy idx out of overlaps, then leans it left and down by at
    // most mesafe_mm (none: the job's "yapisma_mesafesi"); true when moved.
    // The copies of haric are no obstacles.
    bool yapistir(Levha& levha, std::size_t idx, std::optional<double> mesafe_mm = std::nullopt,
                  const std::set<int>& haric = {});
    // Sets the job's part gap, rebuilds the shapes and snaps every copy that
    // is in no common-edge group, lower left first; answers how many moved.
    // A copy moves only to where it stands clean by the copy test at the
    // new gap, else keeps its place; yakin_kalan: how many the copy test
    // names after (copies still nearer each other than the new gap).
    int aralik_ayarla(Levha& levha, double yeni_aralik, double maks_mesafe = 50.0, int* yakin_kalan = nullptr);

    // ---- arrays, centring
    // Repeats copy idx as rows x columns up and to the right; counts are
    // bounded, steps <= 0 are refused (DegerHatasi). Added indices, or none
    // when a common-edge array stayed incomplete (the sheet is then as before).
    std::optional<std::vector<int>> dizi_olustur(Levha& levha, std::size_t idx, double satir, double sutun,
                                                 double ara_x, double ara_y, bool doldur = false,
                                                 bool ortak = false);
    // Centres all copies along each axis whose empty width is in (0, maks_artik],
    // the copies moving together: a shift is made only where no copy then
    // stands worse by the copy test (named, off the plate or in an obstacle
    // where it was not); both axes, else x alone, else y alone, else none.
    bool tumunu_ortala(Levha& levha, double maks_artik = 100.0);
    // Centres copies standing in another copy's hole; answers the moves kept.
    int ic_parcalari_ortala(Levha& levha);

    // ---- placing on an existing sheet, re-nesting
    // (type, count or none for as many as fit) in order -> (type, added).
    std::vector<std::pair<int, int>> paneli_doldur(
        Levha& levha, const std::vector<std::pair<int, std::optional<int>>>& turler_ve_adetler);
    bool en_iyi_yere_gec(Levha& levha, std::size_t idx);
    std::optional<Yerlesim> tek_ekle(Levha& levha, int tur,
                                     const std::optional<std::vector<double>>& acilar = std::nullopt);
    struct TekLevha {
        Levha levha;
        YonPlaka plaka;
        std::vector<int> sigmayan;
    };
    // One attempt of a re-nest: the copies of sira laid in order, each at
    // its angle gene of gen (none, or a shorter list: every allowed angle).
    TekLevha _tek_levha(const Levha& bos_levha, const std::vector<int>& sira, const std::vector<AciGeni>& gen = {});
    // The engine's own run (Motor::diz) of kalanlar on the one empty sheet
    // bos_levha, no new sheet, for sure_sn seconds (stopped, with the best
    // layout it has, past en_cok_sn, yet never before its first complete
    // layout), with the engine's options (its common-edge groups too); the
    // engine's notes as they were before. Sized as a nest of those copies
    // in that time: in this process where such a nest's search would be,
    // else an island in a worker for every few copies. None in roll mode
    // off the options' coil plate, after a stop, or without time.
    struct KosuLevhasi {
        Levha levha;
        std::vector<int> sigmayan;
    };
    // A stop request of dis_durdur (another engine's, that of a re-nest
    // it searches beside) stops it too. olcu_sn: the time of the nest it is
    // sized as (none: sure_sn).
    std::optional<KosuLevhasi> _tek_levha_kosusu(const Levha& bos_levha, const Kalanlar& kalanlar, double sure_sn,
                                                 double en_cok_sn, const std::atomic<bool>* dis_durdur = nullptr,
                                                 std::optional<double> olcu_sn = std::nullopt);
    // An engine of its own for the engine's run inside a re-nest: on a
    // private copy of this one's job, with its options, shares, hooks and
    // limits.
    std::unique_ptr<Motor> _kosu_motoru() const;
    // The options of a re-nest's run on plate stok_no: on a coil plate the
    // roll run of that plate's width, length and margin; on any other
    // plate, in roll mode too, the run on one sheet of it.
    Json _kosu_secenekleri(int stok_no) const;
    // The time a nest of n copies in sure_sn seconds gives its compaction
    // passes, out of its search's (none on the roll, with co-edge, for
    // sheets of a run that adds none, or under two seconds).
    double _sikistirma_payi(long long n, double sure_sn, bool yeni_levha, bool rulo, bool coedge) const;

    // ---- a re-nest's candidates and its one choice
    // A layout a re-nest may keep: the sheet, the copies it leaves out (a
    // type each) and, for the walk's, the order and angle genes it was
    // laid by.
    struct YenidenDizimAdayi {
        Levha levha;
        std::vector<int> sigmayan;
        std::vector<int> sira;
        std::vector<AciGeni> gen;
    };
    // Lower is better: copies left out, then the length along the advance
    // direction (the engine's own standard), then of the copies that stood
    // clean those left out that the user did not move, then all those left
    // out that stood clean.
    using YenidenDizimPuani = std::tuple<std::size_t, Tam, long long, long long>;
    using YenidenDizimPuanlama = std::function<YenidenDizimPuani(const std::vector<int>& sigmayan, Tam uzanti)>;
    // The engine's own run searching beside the mend and the walk, on an
    // engine and a thread of its own; stopped and joined when it goes.
    struct YenidenDizimKosusu;
    std::shared_ptr<YenidenDizimKosusu> _kosuyu_baslat(const Levha& bos, const Kalanlar& kalanlar, double sure_sn,
                                                       std::chrono::steady_clock::time_point basi);
    // The copies of a's sigmayan a shaped plate's set-in left out, tried
    // once more against its edge itself (largest first, each type once),
    // for at most sure_sn seconds and not after a stop.
    void _engel_kenarina_dene(YenidenDizimAdayi& a, int stok_no, double sure_sn);
    // Its layout once it ends (a failure of it is thrown here).
    std::optional<YenidenDizimAdayi> _kosunun_dizimi(YenidenDizimKosusu& kosu);
    // The given sheet mended (each copy of adlar moved where it stands as
    // the engine places it, those still named placed again or sent back),
    // in ONARIM_SURESI from basi; the copies of elle give way first.
    YenidenDizimAdayi _onarilan_levha(const Levha& levha, const std::set<int>& adlar, const std::set<int>& elle,
                                      std::chrono::steady_clock::time_point basi);
    // The walk of start orders, each laid in full, and random neighbours of
    // the best by puanla until sira_sonu (on a new plate none begun that
    // would end past it), and past it, while kosu_suruyor, none begun that
    // would end past kosu_sonu (seconds from its start); its best then
    // through the run's last check. None without an order.
    std::optional<YenidenDizimAdayi> _siralarin_en_iyisi(const Levha& bos, const Kalanlar& kalanlar,
                                                         const YenidenDizimPuanlama& puanla, double sira_sonu,
                                                         double kosu_sonu, bool yeni_plaka,
                                                         const std::function<bool()>& kosu_suruyor);
    struct YenidenDizim {
        Levha levha;
        std::vector<int> sigmayan;  // one type per copy that did not fit
        // The search found no layout as good as the given sheet's own (one
        // that keeps every copy, clean by the copy test, no longer along the
        // advance direction): levha is the given sheet as it stands.
        bool yerinde = false;
    };
    // The sheet's copies nested again on its plate; the new sheet keeps the
    // count of identical sheets, the mark and the technique of the old one.
    // Three candidates, each made by a function of its own: the given sheet
    // as it stands where it is clean, else mended in a time of its own (the
    // copies the copy test names, or nearer a neighbour than the part gap
    // now set, moved or placed again where they stand as the engine
    // places, at the whole part gap and margin, those moved by hand since
    // the sheet was laid first; the others and their common-edge groups as
    // they stand); the walk of start orders, each in full, and random
    // neighbours for sure_sn less what the mend ran past its own time, its
    // best through the run's last check; and the engine's own run on one
    // sheet of the plate from the start, on an engine of its own (on a coil
    // plate the roll run of that plate; sized as a nest of the copies in
    // that time), which finishes its first complete layout whatever its
    // time. One choice by one score (YenidenDizimPuani): the engine's own
    // standard, what a layout leaves out and then its length, and between
    // layouts it holds equal the copies that stood clean (those not moved
    // by hand first); on a tie the given sheet, then the run's, then the
    // walk's. The sheet returned is marked as laid. yeni_plaka: the sheet's
    // copies brought onto a new plate, where none stood. The given sheet
    // comes back as it stands (yerinde) where it is chosen and holds every
    // copy clean, else mended, sigmayan its copies with no clean place.
    YenidenDizim levhayi_yeniden_diz(const Levha& levha, double sure_sn = 6.0, bool yeni_plaka = false);
    // The same for a sheet on the roll: one cut off the roll (or, with
    // yeni_plaka, brought onto a coil plate) is laid on the roll, its width
    // and up to its coil plate's length, gathered at its start, and cut off
    // where its copies end as the roll run cuts it (its own form of cut
    // kept; one brought onto the roll takes the options'), the sheet kept
    // as it stands cut as it was. Any other sheet: levhayi_yeniden_diz.
    YenidenDizim ruloda_yeniden_diz(const Levha& levha, double sure_sn = 6.0, bool yeni_plaka = false);
    // Whether ruloda_yeniden_diz lays the sheet on the roll.
    bool ruloya_dizilir(const Levha& levha, bool yeni_plaka) const;
    // The roll cut off after the sheet's copies: at the ceiling, to a whole
    // millimetre, of their rightmost true edge plus the larger of the roll
    // margin m and half the part gap g, never past the sheet's length; one
    // straight line across, or with kontur the contour's three; the sheet
    // then marked as cut off the roll. A sheet without copies stays.
    void rulodan_kes(Levha& l, double m, double g, bool kontur) const;
    // The same at the margin of the sheet's own plate and the job's part gap.
    void rulodan_kes(Levha& l, bool kontur) const;
    // Each copy of adlar (those of levha the copy test names), unless a
    // common-edge group holds it, moved to the nearest place where it
    // stands as the engine places (its angle kept; clean by the copy test
    // and by the test without its tolerance): where the engine laid it when
    // it was moved since (levha.dizilen) and that place is free, else the
    // nearest step within 10 mm of where it stands, else the nearest point
    // of its free region. One after the
    // other, those of once (moved by hand) first, for at most sure_sn
    // seconds and not after a stop; the others stay. Answers how many moved.
    int _yakina_cek(Levha& levha, const std::set<int>& adlar, double sure_sn, const std::set<int>& once = {});
    // Nests copies of kalanlar into the rectangle kutu (mm, corners in any
    // order) around the sheet's copies; answers type -> copies added.
    std::map<int, int> bolge_diz(Levha& levha, const Kalanlar& kalanlar, const std::array<double, 4>& kutu,
                                 double sure_sn = 4.0);

    // ---- remnant and skeleton lines (mm, sheet frame)
    using Cizgiler = std::vector<Kesim_cizgisi>;
    using ArtikPlakalari = std::vector<std::pair<double, double>>;
    struct ArtikCizgileri {
        Cizgiler cizgiler;
        ArtikPlakalari plakalar;  // one per line, same position
    };
    struct ArtikYolu {
        Cizgiler cizgiler;
        ArtikPlakalari plakalar;
        double alan = 0.0;  // mm² freed
    };
    struct Bant {
        double y0 = 0.0, y1 = 0.0, x = 0.0;
    };
    // Quick remnant: tip "Dikey", "Yatay" or "L".
    std::optional<ArtikCizgileri> artik_cizgileri(const Levha& levha, const std::string& tip = "Dikey",
                                                  double min_boyut = 100.0) const;
    std::optional<std::array<double, 4>> artik_disi_bolge(const Levha& levha) const;
    std::optional<std::pair<double, double>> artik_hesapla(const Levha& levha, double min_genislik = 100.0);
    // Automatic remnant path of one of the shapes of ARTIK_SEKILLERI.
    std::optional<ArtikYolu> artik_yolu(const Levha& levha, const std::string& sekil = "Çizgi", double marj = 1.0,
                                        std::optional<double> plaka_boslugu = 10.0,
                                        std::optional<double> min_kenar = 20.0, bool disaridan = false,
                                        bool maks_alan = true, double basamak = 4) const;
    static std::vector<Bant> _basamak_bantlari(const std::vector<std::array<double, 4>>& kutular, double H,
                                               double marj, int n, double min_kenar);
    std::optional<std::array<double, 4>> iskelet_bolgesi(const Levha& levha, double mesafe = 0.0,
                                                         std::optional<double> yapis = std::nullopt) const;
    // mod "Aralık": yatay/dikey are spacings in mm; otherwise line counts.
    Cizgiler iskelet_kir(const Levha& levha, const std::string& mod = "Adet", double yatay = 6, double dikey = 6,
                         double mesafe = 0.0, double min_uz = 1.0, double kenar_boslugu = 0.0) const;
    Cizgiler iskelet_cizgileri(const Levha& levha, const std::string& yon = "Dikey", double aralik = 300.0,
                               double mesafe = 2.0, double min_uz = 20.0,
                               const std::optional<std::vector<double>>& xs = std::nullopt,
                               const std::optional<std::vector<double>>& ys = std::nullopt,
                               const std::optional<std::array<double, 4>>& bolge = std::nullopt) const;
    static std::vector<double> _aralikla(double L, double aralik);
    // ================================================================

    // ================================================================
    // Pattern and banded layouts (nest_motor_desen.cpp, nest_desen.h),
    // the improvement passes after a run (nest_motor_iyilestir.cpp,
    // nest_motor_bosluk.cpp) and the overlap-tolerant compaction
    // (ayir_sikistir.h). Registered as the default hooks by
    // iyilestirme_kancalari. Passes work on copies; a pass never returns a
    // worse layout or one the exact check `cakisanlar` finds fault with.

    // ---- pattern run
    struct BantliSonuc {
        std::vector<Levha> levhalar;
        std::vector<int> yerlesmeyen;
        // The part of yerlesmeyen a stop left before its turn came.
        std::vector<int> ulasilmayan;
        std::vector<std::pair<int, int>> tam_levha;  // band type -> copies per full sheet
    };
    // Fill axis of the banded layout: 0 = X, 1 = Y.
    int _dolgu_ekseni(const IcBolge& ic) const;
    // Only the stop flag cuts the choice (read before each type's search).
    std::vector<std::pair<int, desen::Desen>> _bant_turleri(const Kalanlar& kalanlar, const IcBolge& ic, int ax);
    // Pattern plan of stock entry stok_no: per type with ESIK or more copies
    // (largest total area first) its pattern and its tiling of one sheet,
    // with the fill axis; an index outside the stock list throws AnahtarHatasi.
    struct DesenPlani {
        std::vector<std::pair<int, std::pair<desen::Desen, std::vector<desen::Yer>>>> planlar;
        int ax = 0;
    };
    DesenPlani _desen_plani(const Kalanlar& kalanlar, int stok_no);
    // Runs until every copy is placed, the stock is used up, a fresh sheet
    // takes nothing or the stop flag is set; no deadline.
    std::optional<BantliSonuc> _bantli_kur(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar);
    // Occupied length (mm, whole) of a sheet along its gathering edge.
    double _yon_boyu(const Levha& levha);
    std::optional<DizSonucu> _desenli_diz(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar,
                                          double sure_sn, const AramaIlerleme& ilerleme, bool her_zaman = false);
    // The interface language, set by the window (the engine sits below the
    // language layer): true writes the pattern run's comparison note in
    // English, and the parallel search's summary (paralel_bilgi). Unset:
    // Turkish.
    std::function<bool()> dil_ingilizce;

    // ---- measures, re-placement, compaction, flat floor, last sheet
    // Far-end sum along yon ("Sol", "Sağ", "Alt", "Üst"; else AnahtarHatasi).
    std::int64_t _uc_toplami(const Levha& levha, const std::string& yon);
    YonPlaka _yonlu_plaka(const IcBolge& ic, const std::string& yon) const;
    std::optional<std::pair<Levha, YonPlaka>> _sirayla_yerlestir(const Levha& sablon,
                                                                 const std::vector<Yerlesim>& parcalar,
                                                                 const std::string& yon, const IcBolge& ic,
                                                                 Rastgele& rastgele, double aci_serbest = 0.2);
    std::optional<Levha> _jostle(const Levha& levha, const std::string& yon, Rastgele& rastgele);
    // (sheet, shortening mm); no gain: a copy of the sheet and 0.
    std::pair<Levha, double> _sikistir(const Levha& levha, double sure_sn, std::uint64_t tohum = 11,
                                       const std::set<int>& sabit_turler = {});
    double _zemin_puani(const Levha& levha, const std::map<int, bool>& duz, const std::string& yon) const;
    std::pair<Levha, std::optional<std::string>> _duz_zemin(const Levha& levha, double sure_sn);
    std::pair<std::vector<Levha>, std::optional<std::string>> _son_levhayi_bosalt(const std::vector<Levha>& levhalar,
                                                                                 std::size_t n_sabit, double sure_sn);
    // True once a run's deadline has passed (passes called inside diz).
    bool _pas_suresi_doldu() const;

    // ---- gap filling
    std::vector<double> _serit_acilari(const Levha& levha, int t, const std::set<int>& haric = {}, int en_cok = 12);
    std::vector<double> _aday_acilar(const Levha& levha, int t, const std::set<int>& haric = {});
    // Far end of the used part along the gathering edge (-min for "Sağ", "Üst").
    static Tam _uc(const YonPlaka& plaka);
    std::vector<Yerlesim> _tur_diz(YonPlaka& plaka, int t, long long ust_sinir, std::vector<double> acilar,
                                   const std::vector<bool>& aynalar, double bitis,
                                   std::optional<std::vector<double>> acik_alan = std::nullopt);
    // Works in place on levhalar; bitis and deadlines on the steady clock.
    std::string bosluk_doldur(std::vector<Levha>& levhalar, std::optional<double> sure_sn = std::nullopt,
                              const std::function<void(const std::string&)>& ilerleme = nullptr);
    // ================================================================

    MotorKancalari kancalar;

private:
    std::int64_t _engel_sayaci = 0;
};

}  // namespace velmorak
