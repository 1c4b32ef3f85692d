// The drawing check and the building of parts: `analiz_et` turns a read
// drawing into an analysis record `Analiz` (findings, closed contours, open
// chains, marking and film lines, deleted items) under the user's decisions,
// and `Analiz::parcalar` builds the part records from it. `dosyayi_oku` and
// `dxf_oku` do reading, checking and building in one call.
//
// Nothing here keeps state between calls; the records carry no lock and may
// be made on a worker thread and handed to another.
//
// Sources: cizim_kontrol.cpp (records, both stages of the check, one-call
// reading), kontur_hiyerarsi.cpp (containment, shape and line tests, the
// contour hierarchy), delik_ici.cpp (drawings and lines inside holes),
// parca_kurma.cpp (part building).
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <type_traits>
#include <mutex>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/json.h"
#include "parts/cizim_model.h"
#include "parts/cizim_onarim.h"
#include "parts/dxf_parca.h"

namespace velmorak {

// ------------------------------------------------------------- decision keys

// Key of a closed contour inside a hole: its bounding box corners to one
// decimal. Written as ("ada", 0), (xmin, ymin), (xmax, ymax); it never equals
// a chain key, so both kinds share one decision set.
struct AdaAnahtari {
    Nokta alt;
    Nokta ust;
    bool operator==(const AdaAnahtari&) const = default;
};

using KararAnahtari = std::variant<ZincirAnahtari, AdaAnahtari>;

// Total order over keys (IEEE total order on the coordinates), only so that
// keys can live in a set; the order never reaches a result.
struct AnahtarSirasi {
    bool operator()(const KararAnahtari& a, const KararAnahtari& b) const;
};
using Anahtar_kumesi = std::set<KararAnahtari, AnahtarSirasi>;

AdaAnahtari _ada_anahtari(const Nokta_listesi& pts);

// The project file's form of a key: [[x, y], [x, y]] for a chain,
// [["ada", 0], [x, y], [x, y]] for an island. Reading back gives a key equal
// to the one computed afresh; any other form throws DegerHatasi.
Json anahtar_json(const KararAnahtari& k);
KararAnahtari json_anahtar(const Json& j);

// ------------------------------------------------------------------ records

// One finding of the check. Only the hole check sets dis_anahtari (a
// concentric circle pair: the key of the enclosing hole).
struct Sorun {
    std::string seviye;  // "hata", "uyari" or "bilgi"
    std::string tur;
    std::string mesaj;
    std::optional<Nokta> konum = std::nullopt;
    std::optional<KararAnahtari> zincir_anahtari = std::nullopt;
    std::optional<KararAnahtari> dis_anahtari = std::nullopt;
    // A drawing inside a hole: the layer of the contour that makes the hole.
    std::optional<std::string> kapsayan_katman = std::nullopt;
};

// A closed contour: the outline (closing edge implied), the items it was
// made from in chain order, and duz: the part must be written from these
// points rather than from its source entities. A closed item's contour
// reads the item's own points (the item lives as long as its contour, in
// `uyeler`): a drawing of many large circles holds their points once.
// Made in place and never copied: `pts` names either.
struct Kontur_kaydi {
    // A chain's contour, holding its points.
    Kontur_kaydi(Nokta_listesi noktalar, Oge_listesi uyeler_, bool duz_)
        : sahip_(std::move(noktalar)), pts(sahip_), uyeler(std::move(uyeler_)), duz(duz_) {}
    // One closed item's contour, on the item's points.
    explicit Kontur_kaydi(const OgeRef& oge) : pts(oge->pts), uyeler{oge}, duz(oge->sentetik) {}
    Kontur_kaydi(const Kontur_kaydi&) = delete;
    Kontur_kaydi& operator=(const Kontur_kaydi&) = delete;

private:
    Nokta_listesi sahip_;

public:
    const Nokta_listesi& pts;
    Oge_listesi uyeler;
    bool duz = false;
};

// An open chain, marking line or film line. A closed marking or film line
// repeats its first point at the end.
struct Cizgi_kaydi {
    Nokta_listesi pts;
    Oge_listesi uyeler;
};

// Entries are told apart by identity: the exclusion sets hold the very
// entry objects that the lists hold.
using KonturRef = std::shared_ptr<const Kontur_kaydi>;
using CizgiRef = std::shared_ptr<const Cizgi_kaydi>;
using Kimlik_kumesi = std::set<std::shared_ptr<const void>>;

using ParcaRef = std::shared_ptr<Parca>;
using Parca_listesi = std::vector<ParcaRef>;

// The user's decisions, each a set of keys compared by value. ic_acik: what
// an undecided open line inside a part becomes, "hata" or "isaret".
struct Kararlar {
    Anahtar_kumesi zorla_kapat = {};
    Anahtar_kumesi zincir_sil = {};
    Anahtar_kumesi zincir_kes = {};
    Anahtar_kumesi delik_birak = {};
    Anahtar_kumesi zincir_isaret = {};
    std::string ic_acik = "hata";
};

class Analiz {
public:
    Analiz(std::shared_ptr<const Cizim> cizim, Json ayarlar);

    std::shared_ptr<const Cizim> cizim;  // never changed by the check
    Json ayarlar;                        // merged settings, complete katman_esleme
    std::vector<Sorun> sorunlar;
    std::vector<KonturRef> konturlar;
    std::vector<CizgiRef> aciklar;
    std::vector<CizgiRef> isaretleme;
    std::vector<CizgiRef> tabaka;
    Oge_listesi silinenler;
    std::shared_ptr<Parca_listesi> _parcalar;  // kept parts list; null until built
    // The first build of the kept list runs once, also when a worker and the
    // main thread ask at the same time. A copy of the record gets a fresh flag
    // (and builds only when its copied list is still null).
    struct Bir_kez {
        std::once_flag bayrak;
        Bir_kez() = default;
        Bir_kez(const Bir_kez&) noexcept {}
        Bir_kez& operator=(const Bir_kez&) noexcept { return *this; }
    };
    Bir_kez _parca_kurulumu;
    std::optional<Kimlik_kumesi> _acik_disla;  // undecided inner open lines
    std::optional<Kimlik_kumesi> _delik_disla; // held back by the hole check
    // Closed contours whose outlines, as the crossing checks found for sure,
    // meet neither another outline nor themselves: any of them lies wholly
    // inside or wholly outside any other.
    std::optional<Kimlik_kumesi> _ayrik;
    // The nesting the hole check built last, with what it was built of:
    // parts built of the same contours under the same rule take it as it is.
    struct Hiyerarsi_kaydi;
    std::shared_ptr<const Hiyerarsi_kaydi> _hiyerarsi_kaydi;
    // The crossing check gave up before it judged every pair of outlines
    // ("Kesişme çok fazla"): the nesting may take each contour's nearest
    // container alone.
    bool _kesisme_denetlenmedi = false;
    // The pairs of closed contours the crossing check found crossing.
    std::vector<std::pair<KonturRef, KonturRef>> _kesisenler;
    // The pairs it found meeting without crossing, of unequal areas (near
    // copies of one size left out): the smaller, the larger, and whether
    // more than half the smaller lies in the larger.
    struct Degme {
        KonturRef kucuk, buyuk;
        bool icinde;
    };
    std::vector<Degme> _degenler;
    std::optional<int> cerceve_atlandi;        // frames skipped; absent reads as 0
    // The drawing editor's line map: each item it made -> the id of its
    // editor line. The check never sets it; the items live in `cizim`.
    std::map<const Oge*, long> _esleme;

    // "hata", "uyari" or "tamam", worked out from sorunlar on every call.
    std::string seviye() const;

    // The kept parts list. Without a rule: the kept list, built once with
    // the settings' dis_cerceve on first use (safe from several threads).
    // With a non-empty rule ("Parça", "Kesilmemiş", "Otomatik"), or an empty
    // text: built afresh and kept (main thread only, no other caller at the
    // same time). Callers share the returned list object and its part records.
    std::shared_ptr<Parca_listesi> parcalar(const std::optional<std::string>& cerceve = std::nullopt);
};

// Is the entry in the set (by identity)? A missing set holds nothing.
bool disli_mi(const std::optional<Kimlik_kumesi>& kume, const std::shared_ptr<const void>& giris);

// ------------------------------------------------------------------- check

// Checks a drawing: settings are VARSAYILAN_AYARLAR overlaid by `ayarlar`
// (an object, a list of [key, value] pairs, or null for none). Findings
// never stop the check; a failure of an operation it calls (a setting that
// is not a number, coordinates beyond any sheet) throws.
Analiz analiz_et(std::shared_ptr<const Cizim> cizim, const Json& ayarlar = Json(),
                 const Kararlar& kararlar = {});
Analiz analiz_et(const Cizim& cizim, const Json& ayarlar = Json(), const Kararlar& kararlar = {});

// Reads (cizim_oku with the settings' birim_modu), checks without decisions
// and builds the parts with the settings' frame rule.
struct Dosya_okuma {
    std::shared_ptr<Parca_listesi> parcalar;
    Analiz analiz;
};
Dosya_okuma dosyayi_oku(const std::string& yol, const Json& ayarlar = Json());

// The part reader over the check: the parts as dosyayi_oku built them, and
// "<file name>: <message>" for every error and warning. No part at all
// throws DegerHatasi with the error messages joined by "; " (or
// "Dosyada parça bulunamadı.").
struct Parca_okuma {
    std::shared_ptr<Parca_listesi> parcalar;
    std::vector<std::string> uyarilar;
};
Parca_okuma dxf_oku(const std::string& dosya_yolu, const Json& ayarlar = Json());

// ----------------------------------------------------- containment, shapes

// For each contour, the ascending indices of the contours of strictly larger
// area whose outline holds its interior point (a grid of at most 64 x 64
// cells narrows the candidates). The three lists are index-aligned.
std::vector<std::vector<std::size_t>> _kapsayanlar(const std::vector<const Nokta_listesi*>& polilar,
                                                   const std::vector<double>& alanlar,
                                                   const std::vector<Nokta>& ic);

// Strictly convex and going once round, as the check sees the outline (in
// units of 0.001 mm): such an outline cannot cross itself.
bool _kesin_disbukey(const Nokta_listesi& p);
// Does the closed contour cross itself, as the "Kendini kesen" finding
// judges it (none: not judged within the bounds)? Adds the work of the
// comparisons past the sweeps to *is.
std::optional<bool> _kendini_kesiyor(const Nokta_listesi& p, std::size_t* is = nullptr);

// While one lives, the whole sweep of the crossing checks is made for at
// most `kenar` edges instead of eight million, in every thread: a test's
// drawing passes the bound at a size it can afford.
class _Supurme_siniri {
public:
    explicit _Supurme_siniri(std::size_t kenar);
    ~_Supurme_siniri();
    _Supurme_siniri(const _Supurme_siniri&) = delete;
    _Supurme_siniri& operator=(const _Supurme_siniri&) = delete;

private:
    std::size_t onceki_;
};

bool _dikdortgen_mi(const Nokta_listesi& pts);  // fills >= 99.5 % of its box
bool _daire_mi(const Nokta_listesi& pts);       // square box, area of the inscribed circle
// A shape with nested contours that is not a circle with only concentric
// circles inside it (a countersink or thread drawing).
bool _parca_gibi(const Nokta_listesi& dis, const std::vector<const Nokta_listesi*>& icler);

// A closed contour's area as the check judges it (unsigned): the shoelace
// on the points taken from the first one, so an outline reads the same
// area wherever it lies; summed from the origin, the products of points
// 1e5 mm off lose the last millionth of a mm², which a bound of 0.0001 mm²
// (the contours the hierarchy keeps, "Parça yok") would notice.
double _kontur_alani(const Nokta_listesi& pts);
// Has the contour of that area the least area a contour needs to count
// (0.0001 mm²), both as drawn and as its part would be saved (taken from
// its box corner, rounded to the saved decimals: the part rule's test)?
// One outline a millionth of a millimetre wide has none in every place,
// where the sum as drawn, right on the bound, would follow the rounding of
// the place it lies.
bool _kontur_alanli(const Nokta_listesi& pts, double alan);

// Nesting of closed contours under the outer-frame rule ("Parça",
// "Kesilmemiş", "Otomatik"; any other text makes no frame). Contours
// without the least area (_kontur_alanli) are left out; numbers are
// positions in `konturlar`. A contour's containers (frames left out) are
// the contours of larger area (_kontur_alani, those within a billionth of
// each other one area) holding its inner point, less a crossing hole's
// partner. `alanlar` holds the areas as summed, for the part order.
struct Hiyerarsi {
    static constexpr std::size_t YOK = static_cast<std::size_t>(-1);
    std::vector<KonturRef> konturlar;
    std::vector<double> alanlar;
    // Each contour's containers in ascending order, where contours meet;
    // where none meets another (`zincir`) the lists stay empty: the
    // containers are then the nearest one, its nearest one, and so on.
    std::vector<std::vector<std::size_t>> kapsayan;
    // The container of least area (the first of them on a tie), YOK for none.
    std::vector<std::size_t> ust;
    std::vector<int> derinlik;                       // the containers' count; -1 for a frame
    std::set<std::size_t> cerceveler;
    // Holes of one outline crossing each other (i, k): i's inner point lies
    // in k, but i is not inside k. The cut is their union.
    std::vector<std::pair<std::size_t, std::size_t>> kesisen_delikler;
    bool zincir = false;

    // Calls f(k) for every container k of contour i.
    template <class F>
    void kapsayanlar(std::size_t i, F&& f) const {
        if (!zincir) {
            for (const std::size_t k : kapsayan[i]) f(k);
            return;
        }
        for (std::size_t k = ust[i]; k != YOK; k = ust[k]) f(k);
    }
};
// `ayrik`: no outline meets another or itself (Analiz::_ayrik holds every
// contour), so each lies wholly inside or outside any other; the nesting is
// then found from each contour's nearest container alone. `denetlenmedi`:
// the crossing check gave up on these outlines (Analiz::_kesisme_denetlenmedi):
// the nesting is found as with `ayrik`, the pairs it found before its
// budget ran out (which follow the order of the drawing) left unused.
// `kesisenler`: pairs of contours whose outlines cross (Analiz::_kesisenler);
// the smaller of such a pair lying beside the larger, in the same
// containers, is held by it (a notch over its edge) whatever its inner point
// says.
// `degenler`: pairs of contours whose outlines meet without crossing
// (Analiz::_degenler); the smaller is inside the larger exactly where more
// than half its area is, whatever its inner point says.
Hiyerarsi _hiyerarsi(const std::vector<KonturRef>& tum, std::string_view cerceve, bool ayrik = false,
                     bool denetlenmedi = false,
                     const std::vector<std::pair<KonturRef, KonturRef>>* kesisenler = nullptr,
                     const std::vector<Analiz::Degme>* degenler = nullptr);
struct Analiz::Hiyerarsi_kaydi {
    std::vector<KonturRef> konturlar;  // the same records, in the same order
    std::string cerceve;
    bool ayrik = false;
    bool denetlenmedi = false;
    Hiyerarsi h;
};
// Does the analysis know that none of these contours' outlines meets
// another or itself?
bool ayrik_mi(const Analiz& an, const std::vector<KonturRef>& konturlar);

// ------------------------------------------------------- line positions

Nokta _orta_nokta(const Nokta_listesi& pts);  // at half the length; pts not empty
// Midpoint inside dis, else the first or the last point inside; a point
// on the outline (within the base tolerance) counts neither way, and a
// line lying on it at all three is inside.
bool _cizgi_icinde(const Nokta_listesi& pts, const Nokta_listesi& dis);
// Shortest distance to the closed outline's edges; +inf for an empty outline.
double _kenara_uzaklik(Nokta q, const Nokta_listesi& poli);
using Cizim_kutusu = std::array<double, 4>;  // xmin, ymin, xmax, ymax
// Does the open chain start inside the closed outline `kontur` (of box
// `b`)? Judged where it starts, unless that lies on the outline (within the
// base tolerance of it), where the inside test's answer hangs on which edge
// it is and so on how the drawing is turned; then by the first point along
// the chain, by its corners and the middles of its pieces, clear of the
// outline. A chain that lies on the outline all the way it is looked at (a
// bounded start) is not inside. `sondan`: judged from its last point
// instead (a chain is walked from the end its pieces' order and direction
// give, so the callers look from both). pts not empty.
bool _acik_icinde_baslar(const Nokta_listesi& pts, const Nokta_listesi& kontur, const Cizim_kutusu& b,
                         bool sondan = false);

// ------------------------------------------------- holes, part building

Cizim_kutusu kutu(const Nokta_listesi& p);

// The points of a list of items or contours (or of outlines): how much
// work a loop over them is.
template <class Liste>
std::size_t nokta_sayisi(const Liste& liste) {
    std::size_t n = 0;
    for (const auto& x : liste) {
        if constexpr (std::is_pointer_v<std::decay_t<decltype(x)>>) n += x->size();
        else n += x->pts.size();
    }
    return n;
}
struct Kutulu_kontur {
    Cizim_kutusu kutu;
    const Nokta_listesi* pts;
};
// Outlines whose box and outline hold m.
int say(Nokta m, const std::vector<Kutulu_kontur>& liste);

// The check of drawings inside holes and of lines in or against holes;
// changes the analysis in place and creates _delik_disla.
void _delik_ici(Analiz& an, const Json& a, const Anahtar_kumesi& sil, const Anahtar_kumesi& birak,
                const Anahtar_kumesi& kes_kume);

// Builds the parts; writes only cerceve_atlandi on the analysis, and an
// error finding for each outline the part rule (parca_kusuru) refuses.
Parca_listesi _parcalari_kur(Analiz& an, std::string_view cerceve);

}  // namespace velmorak
