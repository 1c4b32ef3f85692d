// The engine's construction, options and caches, the angle, mirror and
// margin rules, the stock and copy orders, sheet states, the shaped-sheet
// check with the copy regions it reads, and the placement of one copy.
#include "engine/nest_motor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"
#include "engine/delik_boslugu.h"
#include "engine/nest_motor_ortak.h"
#include "engine/ortak_kenar_blok.h"
#include "engine/tasan_delik.h"
#include "engine/iyilestirme.h"
#include "model/varsayilan_ayarlar.h"
#include "parts/cizim_kontrol.h"

namespace velmorak {

// ------------------------------------------------------------ option readers

namespace motor_detay {

// Gives nullptr both when s is no object and when the key is missing, so callers need no check of
// their own. A key holding JSON null still gives a pointer, to that null. The pointer leads into s
// and is good only while s stands unchanged.
const Json* oku(const Json& s, const char* anahtar) {
    if (!s.is_object()) return nullptr;
    const auto it = s.find(anahtar);
    return it == s.end() ? nullptr : &*it;
}

// The default covers a missing key alone; a key that is present is judged by truthy whatever its
// type, null included.
bool acik(const Json& s, const char* anahtar, bool varsayilan) {
    const Json* v = oku(s, anahtar);
    return v ? truthy(*v) : varsayilan;
}

// A missing key and a value of another type look the same to the caller: both give no text. An
// empty string is still a text.
std::optional<std::string> metin(const Json& s, const char* anahtar) {
    const Json* v = oku(s, anahtar);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

// Lenient reader: a missing key, null and an empty string give the default, a boolean counts as 1
// or 0, and anything else that as_number cannot read throws.
double sayi(const Json& s, const char* anahtar, double varsayilan) {
    const Json* v = oku(s, anahtar);
    if (!v || v->is_null() || (v->is_string() && v->get<std::string>().empty())) return varsayilan;
    if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
    const auto n = as_number(*v);
    if (!n) throw DonusumHatasi(std::string("Sayıya çevrilemeyen seçenek değeri: ") + anahtar);
    return *n;
}

// Strict counterpart of sayi for the job's own settings: there is no default, a missing key throws
// AnahtarHatasi, and a boolean, a non-number or a non-finite value throws DegerHatasi. Callers may
// therefore compute with the result without checking it.
double ayar_sayisi(const Json& ayarlar, const char* anahtar) {
    const Json* v = oku(ayarlar, anahtar);
    if (!v) throw AnahtarHatasi(std::string("İş ayarlarında eksik anahtar: ") + anahtar);
    const auto n = v->is_boolean() ? std::optional<double>() : as_number(*v);
    if (!n || !std::isfinite(*n)) throw DegerHatasi(std::string("Geçersiz iş ayarı: ") + anahtar);
    return *n;
}

// Rounds to the nearest placement unit before the conversion, so that a product such as
// 1249.9999999 becomes 1250 and does not lose a unit.
Tam mm_tam(double mm) { return tamsayiya<Tam>(yuvarla_cift(mm * OLCEK)); }

}  // namespace motor_detay

using namespace motor_detay;

// ------------------------------------------------------------ type list

TurSekli Turler::tur(std::size_t i) const {
    // One numbering covers parts and blocks: the first n numbers are the job's parts, the
    // following ones the blocks. With 3 parts, 2 is the last part and 4 is bloklar[1].
    const std::size_t n = is_.parcalar.size();
    if (i < n) {
        const Parca& p = *is_.parcalar[i];
        return {p.dis, p.delikler, nullptr};
    }
    // i is at least n here, so the unsigned difference cannot wrap.
    if (i - n >= bloklar.size()) throw AnahtarHatasi("Parça türü listede yok: " + std::to_string(i));
    const SanalTur& b = *bloklar[i - n];
    // The third member points to the block's separate outer pieces and is null when it has none,
    // as for a part. It points into the block, so the result must not outlive it.
    return {b.dis, b.delikler, b.dis_parcalar.empty() ? nullptr : &b.dis_parcalar};
}

// ------------------------------------------------------------ construction

namespace {
// Stands in the initialiser list so that a null job throws before is_ is bound to *is_ptr.
std::shared_ptr<Is> dolu(std::shared_ptr<Is> is) {
    if (!is) throw DegerHatasi("Yerleştirme motoru bir iş olmadan kurulamaz");
    return is;
}
}  // namespace

// is_ refers to the object is_ptr holds, so is_ptr has to be initialised first, which means
// declared first in the class. The options are set before yenile builds the caches.
Motor::Motor(std::shared_ptr<Is> is) : is_ptr(dolu(std::move(is))), is_(*is_ptr) {
    ortak_kenar_kancalari(kancalar);
    kancalar.ara = evrimsel_arama;
    iyilestirme_kancalari(kancalar);
    secenek_ayarla();
    yenile();
    durdur = false;
}

// The engine keeps a hafif_kopya of the job in a shared_ptr of its own, so is_ does not refer to
// the caller's object.
Motor::Motor(const Is& is) : Motor(std::make_shared<Is>(is.hafif_kopya())) {}

const std::vector<std::string>& Motor::ARTIK_SEKILLERI() {
    static const std::vector<std::string> sekiller{"Çizgi", "T", "Açı", "Basamak", "Herhangi"};
    return sekiller;
}

// Three cases: without an argument the job's "yuva" settings are taken if they are a non-empty
// object; an object given here replaces them; a JSON null given here skips the job's settings and
// leaves the defaults alone. Anything else throws before secenek is touched.
void Motor::secenek_ayarla(const std::optional<Json>& s) {
    Json ust = Json::object();
    if (s) {
        if (!s->is_null() && !s->is_object()) throw DegerHatasi("Yerleştirme seçenekleri bir sözlük olmalı");
        if (s->is_object()) ust = *s;
    } else if (const Json* y = oku(is_.ayarlar, "yuva"); y && y->is_object() && !y->empty()) {
        ust = *y;
    }
    secenek = alt_ayar(ust, VARSAYILAN_YUVA());
}

// Sums the counters of the present region cache and those saved from the caches before it, so that
// a rebuild does not set the totals back to zero.
Motor::BolgeSayimi Motor::bolge_sayimi() const {
    BolgeSayimi s = _eski_bolge_sayimi;
    if (onbellek) {
        s.isabet += onbellek->isabet;
        s.iska += onbellek->iska;
        s.hesaplanan += onbellek->hesaplanan;
        s.onceden += onbellek->onceden;
    }
    return s;
}

// Rebuilds everything that depends on gap, kerf, margins or the part list. Type numbers of blocks,
// shapes and regions obtained earlier belong to the old caches.
void Motor::yenile() {
    // The counter is shared by all engines of the process, so two rebuilds do not get the same
    // number even in different engines; 0 is not given out.
    static std::atomic<std::uint64_t> sayac{0};
    yenileme_sayisi = ++sayac;
    // Has to come before onbellek is reset, as the old cache's counters go with it. bolge_sayimi
    // already contains the earlier sum, hence an assignment and not an addition.
    _eski_bolge_sayimi = bolge_sayimi();
    const double aralik = etkin_aralik();
    const double kenar = ayar_sayisi(is_.ayarlar, "kenar_payi");
    // The old inflation and shares are kept before they are overwritten; they decide below whether
    // the computed regions still hold.
    const double eski_sisirme = sisirme;
    const std::vector<double> eski_paylar = _paylar;
    _paylar = aralik_paylari_al();
    _kenar_erimi = kenar_erimi_al();
    // The sheets' margins and obstacles take the least share: a type that
    // grows further stands that much further off the edge.
    _taban_pay = _paylar.empty() ? aralik / 2.0 : *std::min_element(_paylar.begin(), _paylar.end());
    // tur_sisirmesi adds the same allowance to a type's own share. With shares of 1.0 and 1.5 mm
    // the sheets take 1.0 plus the allowance, and the second type stands 0.5 mm further out than
    // they assume.
    sisirme = _taban_pay + SADELESTIRME_MM;
    const double kesim_yarisi = _kerf_yarisi();
    // The regions are keyed by the shapes' geometry alone: with the same
    // inflation they hold for the rebuilt shapes too (the run rebuilds the
    // caches around its pair trial, and its passes would otherwise compute
    // every region again).
    std::optional<NfpOnbellek::Bolgeler> eski;
    // The comparison is exact on purpose: regions belong to one inflation, and any difference in a
    // share would make them wrong for that type. The regions must be taken out before the reset
    // that follows.
    if (onbellek && eski_sisirme == sisirme && eski_paylar == _paylar) eski = onbellek->birak();
    // Taken down from the user to the used: the region cache refers to the shapes, these to the
    // bases, and these to the type list. Building runs the other way round; replacing turler first
    // would leave the others with dangling references.
    onbellek.reset();
    sekiller.reset();
    temeller.reset();
    turler = std::make_unique<Turler>(is_);
    temeller = std::make_unique<TembelTemeller>(*turler, sisirme, kesim_yarisi);
    // The callback reads _paylar and turler when it is called, so blocks added later get their own
    // inflation. It holds this, so the engine must stay at its address while temeller exists.
    temeller->tur_sisirmesi = [this](std::size_t t) { return tur_sisirmesi(static_cast<int>(t)); };
    sekiller = std::make_unique<TembelSekiller>(*temeller);
    onbellek = std::make_unique<NfpOnbellek>(*sekiller);
    if (eski) onbellek->devral(std::move(*eski));
    // The copy regions are keyed by type, angle, mirror and position, without the inflation or the
    // shares. Kept past this point they would be returned for shapes grown differently.
    _bolge_onbellek.clear();
    _gercek_onbellek.clear();
    _yerlesim_onbellek.clear();
    _engel_onbellek.clear();
    _plaka_disi_onbellek.clear();
    _kapsamda_engeller.clear();
    _kapsamda_plaka_disi.clear();
    // Same fields in the same order as the signature gerekirse_yenile builds; a new setting that
    // affects the caches has to be added in both places.
    _ayar_imzasi = {aralik, kenar, is_.parcalar.size(), kesim_yarisi, _paylar, _kenar_erimi};
}

// Rebuilds when a setting, a share, the edge reach or the number of parts has changed, and also
// while blocks are in the list, as they belong to a run and not to the job. The signature holds
// the number of parts, not their outlines, so an outline edited in place needs yenile itself
// unless it alters a share.
void Motor::gerekirse_yenile() {
    const std::tuple<double, double, std::size_t, double, std::vector<double>, double> imza{
        etkin_aralik(), ayar_sayisi(is_.ayarlar, "kenar_payi"), is_.parcalar.size(), _kerf_yarisi(),
        aralik_paylari_al(), kenar_erimi_al()};
    if (imza != _ayar_imzasi || !turler->bloklar.empty()) yenile();
}

// Exactly one of the two pointers is set: the part for numbers below n, otherwise the block. Both
// are plain pointers without ownership, valid while the part list and turler stay as they are.
TurKaydi Motor::_tur(int t) const {
    const int n = static_cast<int>(is_.parcalar.size());
    if (t < 0) throw AnahtarHatasi("Parça türü listede yok: " + std::to_string(t));
    if (t < n) return {is_.parcalar[static_cast<std::size_t>(t)].get(), nullptr};
    const std::size_t b = static_cast<std::size_t>(t - n);
    if (b >= turler->bloklar.size()) throw AnahtarHatasi("Parça türü listede yok: " + std::to_string(t));
    return {nullptr, turler->bloklar[b].get()};
}

// Shapes are numbered by type and mirror: type 3 is shape 6 as drawn and 7 mirrored. The sign is
// checked first because the conversion to TurId comes before any lookup.
std::shared_ptr<const Sekil> Motor::sekil(const Yerlesim& y) {
    if (y.tur < 0) throw AnahtarHatasi("Parça türü listede yok: " + std::to_string(y.tur));
    return sekiller->sekil(2 * static_cast<TurId>(y.tur) + (y.ayna ? 1 : 0), y.aci);
}

// ------------------------------------------------------------ angles, mirrors, margins

namespace {

// FNV-1a over the bit patterns of the outline's coordinates.
std::uint64_t hat_izi(const Nokta_listesi& dis) {
    // The points count in their order, so the same outline started at another corner gives another
    // value. It serves as a cache key and says nothing about two outlines being congruent.
    std::uint64_t h = 1469598103934665603ULL;
    auto ekle = [&](double d) {
        // 0.0 and -0.0 are equal but differ in their bits; without this step an unchanged outline
        // could hash differently.
        d = sifir_normalle(d);
        std::uint64_t b = 0;
        std::memcpy(&b, &d, sizeof b);
        // The bytes are taken by shifting, lowest first, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 8; ++i) {
            h ^= (b >> (8 * i)) & 0xffU;
            h *= 1099511628211ULL;
        }
    };
    for (const Nokta& p : dis) {
        ekle(p.x);
        ekle(p.y);
    }
    return h;
}

}  // namespace

// The angles a type is tried at. A block brings its own list and an unknown number throws in _tur.
// A part takes the job's list, unless it may turn freely and "duzenli_aci" is on: then a part that
// fills its box well gets four quarter turns instead.
std::vector<double> Motor::acilar(int tur) {
    const int n = static_cast<int>(is_.parcalar.size());
    if (tur >= n || tur < 0) return _tur(tur).blok->acilar;
    if (acik(secenek, "duzenli_aci", true) && _serbest_donme(tur)) {
        Parca& p = *is_.parcalar[static_cast<std::size_t>(tur)];
        // The area and the outline's hash are part of the key, so a part edited in place gets a
        // fresh entry although yenile does not clear this cache.
        const auto anahtar = std::make_tuple(tur, p.dis.size(), sifir_normalle(yuvarla_ondalik(p.alan, 3)),
                                             p.liste_aci.value_or(0.0), hat_izi(p.dis));
        auto it = _duzenli_onbellek.find(anahtar);
        if (it == _duzenli_onbellek.end()) {
            std::vector<double> giris = is_.acilar(tur);
            // From 82 percent of its box on, a part is near enough to a rectangle that free angles
            // bring little; the job's longer list is then replaced. A triangle, with 50 percent at
            // best, keeps its list.
            if (_tek_doluluk(tur) >= 0.82) {
                const bool hizala = acik(is_.ayarlar, "otomatik_hizala", true);
                const double b = hizala ? taban_acisi(p) : 0.0;
                giris.clear();
                // Quarter turns from the base angle, brought into one turn: a base of 350 gives
                // 350, 80, 170 and 260. Rounding to six decimals keeps equal angles equal as keys.
                for (double a : {0.0, 90.0, 180.0, 270.0})
                    giris.push_back(sifir_normalle(yuvarla_ondalik(floormod(b + a, 360.0), 6)));
            }
            it = _duzenli_onbellek.emplace(anahtar, std::move(giris)).first;
        }
        return it->second;
    }
    return is_.acilar(tur);
}

// The unmirrored side stands first, and _en_iyi keeps the earlier candidate on equal scores, so a
// copy is mirrored only where that is better. Blocks are not mirrored as a whole.
std::vector<bool> Motor::_aynalar(int tur) const {
    if (tur < 0 || tur >= static_cast<int>(is_.parcalar.size())) return {false};
    const Parca& p = *is_.parcalar[static_cast<std::size_t>(tur)];
    if (p.ayna_izni.value_or(false) || acik(secenek, "aynali", false)) return {false, true};
    return {false};
}

// The sheet's own margin wins over the job's, even when it is 0. A stock number outside the list,
// such as -1, takes the job's margin.
double Motor::_stok_marji(int stok_no) const {
    if (stok_no >= 0 && static_cast<std::size_t>(stok_no) < is_.stoklar.size()) {
        const Stok& s = is_.stoklar[static_cast<std::size_t>(stok_no)];
        if (s.marj) return *s.marj;
    }
    return ayar_sayisi(is_.ayarlar, "kenar_payi");
}

// The margin is raised to the job's edge reach: a margin of 5 mm with a reach of 7 mm gives 7.
// Being the largest reach, it may be more than a single copy needs, which _kopya_marji works out.
double Motor::marj(int stok_no) const {
    return std::max(_stok_marji(stok_no), _kenar_erimi);
}

// The margin of one copy, from its own reach instead of the job's. A copy without any reach keeps
// the sheet's margin even if other parts need more. If the reach cannot be computed, the job's
// larger value is used, which is the stricter one.
double Motor::_kopya_marji(const Levha& levha, std::size_t i) const {
    if (!(_kenar_erimi > 0) || disaridan_kenar_erimi) return marj(levha.stok_no);
    try {
        return std::max(_stok_marji(levha.stok_no), std::min(kopya_kenar_erimi(is_, levha, i), _erim_tavani()));
    } catch (const std::exception&) {
        return marj(levha.stok_no);
    }
}

// The same rule as _kopya_marji for a whole sheet, with the reaches of its copies computed in one
// call. The order is that of levha.parcalar, so index i fits both.
std::vector<double> Motor::_kopya_marjlari(const Levha& levha) const {
    // Without compensation anywhere every copy keeps the sheet's margin;
    // a worker holds neither the sheets nor the parts' techniques and keeps
    // the job's reach it was handed.
    if (!(_kenar_erimi > 0) || disaridan_kenar_erimi)
        return std::vector<double>(levha.parcalar.size(), marj(levha.stok_no));
    const double m = _stok_marji(levha.stok_no);
    std::vector<double> r;
    try {
        r = kopya_kenar_erimleri(is_, levha);
    } catch (const std::exception&) {
        return std::vector<double>(levha.parcalar.size(), marj(levha.stok_no));  // as kenar_erimi_al
    }
    const double tavan = _erim_tavani();
    // Capped first, then raised to the sheet's margin: the cap limits the reach and must not cut a
    // margin the user entered.
    for (double& e : r) e = std::max(m, std::min(e, tavan));
    return r;
}

// A reach handed in from outside replaces the computation; a negative or non-finite one counts as
// 0. Otherwise the job's reach is capped by the largest sheet.
double Motor::kenar_erimi_al() const {
    if (disaridan_kenar_erimi) return std::isfinite(*disaridan_kenar_erimi) ? std::max(0.0, *disaridan_kenar_erimi) : 0.0;
    try {
        return std::min(kenar_erimi(is_), _erim_tavani());
    } catch (const std::exception&) {
        return 0.0;  // a kerf that is no number is named by the cutting plan
    }
}

// No reach needs to be longer than the longest diagonal among stocks and sheets; 3000 x 4000 mm
// gives 5000, unless the size limit for parts is lower. Without a usable size the limit itself is
// the cap. It keeps absurd kerf values from growing into coordinates that overflow.
double Motor::_erim_tavani() const {
    double en = 0.0;
    for (const Stok& s : is_.stoklar) en = std::max(en, std::hypot(s.genislik, s.yukseklik));
    for (const Levha& l : is_.levhalar) en = std::max(en, std::hypot(l.genislik, l.yukseklik));
    return std::isfinite(en) && en > 0 ? std::min(en, AZAMI_PARCA_OLCUSU_MM) : AZAMI_PARCA_OLCUSU_MM;
}

// The part's own choice counts unless it is missing or "Genel ayar"; then the job's "donme"
// decides. A missing or non-text setting means no free turning.
bool Motor::_serbest_donme(int tur) const {
    if (tur < 0 || tur >= static_cast<int>(is_.parcalar.size())) return false;
    std::string secim = is_.parcalar[static_cast<std::size_t>(tur)]->donme.value_or("Genel ayar");
    if (secim == "Genel ayar") secim = metin(is_.ayarlar, "donme").value_or("");
    return secim == "Keyfi";
}

// The best share of its bounding box that the part fills, over at most the first 24 of its angles.
// A triangle of 100 x 50 has 2500 of 5000, so 0.5; a rectangle lying straight has 1. Without
// angles or an area the result is 0.
double Motor::_tek_doluluk(int t) const {
    const Parca& p = *is_.parcalar.at(static_cast<std::size_t>(t));
    // Taken from the job and not from Motor::acilar, which calls this method to choose its list
    // and would recurse without end.
    const std::vector<double> acilar = is_.acilar(t);
    double en = 0.0;
    const std::size_t n = std::min<std::size_t>(acilar.size(), 24);
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta_listesi d = donustur(p.dis, acilar[i], 0.0, 0.0);
        if (d.empty()) continue;
        double x0 = d[0].x, x1 = d[0].x, y0 = d[0].y, y1 = d[0].y;
        for (const Nokta& q : d) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        const double k = (x1 - x0) * (y1 - y0);
        if (k > 0) en = std::max(en, p.alan / k);
    }
    return en;
}

// ------------------------------------------------------------ stock and copy orders

StokSirasi Motor::_stok_sirasi() const {
    // Each entry keeps its number in is_.stoklar next to the copy of the stock, because sorting
    // and leaving out inactive stocks break the link between position and number.
    StokSirasi etkin;
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i)
        if (is_.stoklar[i].aktif) etkin.emplace_back(static_cast<int>(i), is_.stoklar[i]);
    if (acik(is_.ayarlar, "plaka_liste_sirasi", false)) return etkin;
    StokSirasi artik, diger;
    // Remnants come before full sheets, smallest area first, so that they are used up first. The
    // other stocks keep the user's order.
    for (auto& e : etkin) (e.second.artik ? artik : diger).push_back(e);
    // Stable, so remnants of equal area stay in the order of the list and runs are repeatable.
    std::stable_sort(artik.begin(), artik.end(), [](const auto& a, const auto& b) {
        return a.second.genislik * a.second.yukseklik < b.second.genislik * b.second.yukseklik;
    });
    artik.insert(artik.end(), diger.begin(), diger.end());
    return artik;
}

// Small means under 4 percent of the largest area: with a largest part of 10000 mm², everything
// below 400.
bool Motor::_kucuk_mu(int t, double en_buyuk) const { return _tur(t).alan() < 0.04 * en_buyuk; }

// Builds up to four start orders of all copies, each from another size measure. A type's copies
// stand together in each order; the search gets different starting points without random choice.
std::vector<std::vector<int>> Motor::_kopya_sirasi(const Kalanlar& kalanlar) {
    struct Bilgi {
        int tur;
        int adet;
        std::shared_ptr<const Sekil> ref;
    };
    std::vector<Bilgi> turlar;
    for (const auto& [t, adet] : kalanlar) {
        const std::vector<double> a = acilar(t);
        // One shape per type serves for all measures: unmirrored, at the first of its angles, or
        // at 0 without any.
        turlar.push_back({t, adet, sekiller->sekil(2 * static_cast<TurId>(t), a.empty() ? 0.0 : a[0])});
    }
    double en_buyuk = 1.0;
    if (!kalanlar.empty()) {
        // Starts below every number so that the first type sets it; the 1.0 above stands when
        // there is nothing to place.
        en_buyuk = -std::numeric_limits<double>::infinity();
        for (const Bilgi& b : turlar) en_buyuk = std::max(en_buyuk, _tur(b.tur).alan());
    }
    const bool min_ic = acik(secenek, "min_ic", false);
    const bool oncelik = acik(secenek, "oncelik_kullan", false);
    const bool grup_once = acik(secenek, "grup_once", false);

    using Anahtar = std::tuple<int, int, std::string, int, double, int>;
    // The key compares from left to right: priority, grouped before ungrouped, group name, small
    // parts last when "min_ic" is on, then larger measure first. The type number at the end makes
    // keys of different types differ, so the unstable std::sort still gives one fixed order.
    auto on_anahtar = [&](const Bilgi& b, double olcu) {
        const TurKaydi k = _tur(b.tur);
        std::string grup;
        // A group that is not text is compared by its JSON text, so numbers work as groups too.
        if (grup_once && k.parca && k.parca->grup && !k.parca->grup->is_null())
            grup = k.parca->grup->is_string() ? k.parca->grup->get<std::string>() : json_yaz(*k.parca->grup);
        return Anahtar{oncelik ? k.oncelik() : 0, grup.empty() ? 1 : 0, grup,
                       (min_ic && _kucuk_mu(b.tur, en_buyuk)) ? 1 : 0, -olcu, b.tur};
    };
    // The measures can disagree: of 300 x 100 and 200 x 200 the first leads by its longer side and
    // the second by its shorter one. At equal sums of the sides the lower type number leads.
    const std::function<double(const Sekil&)> olculer[] = {
        [](const Sekil& s) { return s.alan; },
        [](const Sekil& s) { return static_cast<double>(std::max(s.genislik, s.yukseklik)); },
        [](const Sekil& s) { return static_cast<double>(s.genislik + s.yukseklik); },
        [](const Sekil& s) { return static_cast<double>(std::min(s.genislik, s.yukseklik)); },
    };
    std::vector<std::vector<int>> sonuc;
    for (const auto& olcu : olculer) {
        std::vector<std::pair<Anahtar, const Bilgi*>> sirali;
        // The pointers lead into turlar, which must not grow from here on.
        for (const Bilgi& b : turlar) sirali.emplace_back(on_anahtar(b, olcu(*b.ref)), &b);
        std::sort(sirali.begin(), sirali.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> sira;
        // A negative count becomes 0; converted to size_t directly it would ask for a huge number
        // of copies.
        for (const auto& [k, b] : sirali) sira.insert(sira.end(), static_cast<std::size_t>(std::max(0, b->adet)), b->tur);
        // Equal orders are dropped, so the search does not decode one twice; a job with a single
        // type gives a single order.
        if (std::find(sonuc.begin(), sonuc.end(), sira) == sonuc.end()) sonuc.push_back(std::move(sira));
    }
    return sonuc;
}

// ------------------------------------------------------------ sheet states

IcBolge Motor::_ic_bolge(double genislik, double yukseklik, std::optional<double> marj_mm) const {
    // Shapes are already grown by sisirme, so the border takes only the rest of the margin: 5 mm
    // less 2 mm leaves 300 units. Where the inflation exceeds the margin, p is negative and the
    // region reaches past the sheet, while the drawn part still keeps its margin.
    const double m = marj_mm ? *marj_mm : marj(-1);
    const Tam p = mm_tam(m - sisirme);
    const Tam W = tamsayiya<Tam>(genislik * OLCEK);
    const Tam H = tamsayiya<Tam>(yukseklik * OLCEK);
    return {p, p, W - p, H - p};
}

YonPlaka Motor::_Plaka(int sira, IcBolge ic) const {
    std::optional<std::string> yon = "Otomatik";
    // A missing key means "Otomatik". A key with a value that is no text empties yon, which the
    // constructor call below turns into "Otomatik" again.
    if (const Json* v = oku(secenek, "yon")) yon = v->is_string() ? std::optional(v->get<std::string>()) : std::nullopt;
    if (yon == "Yatay") yon = "Sol";
    else if (yon == "Dikey") yon = "Alt";
    // A forced direction comes after the translation of the user's words, so it has to be one
    // YonPlaka takes as it is.
    if (_zorla_yon && !_zorla_yon->empty()) yon = _zorla_yon;
    const bool delik_kullan = acik(is_.ayarlar, "deliklere_yerlestir", true);
    YonPlaka p(sira, ic, yon && !yon->empty() ? *yon : "Otomatik", delik_kullan, acik(secenek, "delik_once", false));
    std::set<int> yasak;
    // ic_yasak holds plain type numbers, not the doubled shape numbers that sekil uses. The
    // separate int set serves the look-up of block members below.
    for (std::size_t i = 0; i < is_.parcalar.size(); ++i)
        if (is_.parcalar[i]->ic_yasak.value_or(false)) {
            yasak.insert(static_cast<int>(i));
            p.ic_yasak.insert(static_cast<TurId>(i));
        }
    // A block or pair goes into a hole as one piece: it is barred when any
    // of its members is.
    const std::size_t n = is_.parcalar.size();
    for (std::size_t b = 0; b < turler->bloklar.size(); ++b)
        for (const SanalTur::Uye& u : turler->bloklar[b]->uyeler)
            if (yasak.count(u.tur)) {
                p.ic_yasak.insert(static_cast<TurId>(n + b));
                break;
            }
    return p;
}

// The obstacles of a shaped stock, for placing and for checking blocks. The result is empty for a
// plain rectangle, an unknown stock number and an outline of fewer than 3 points.
std::vector<EngelYeri> Motor::_engeller(int stok_no, std::optional<double> sis, std::optional<double> marj_mm,
                                        std::optional<double> ice_cekme) {
    std::vector<EngelYeri> sonuc;
    if (stok_no < 0 || static_cast<std::size_t>(stok_no) >= is_.stoklar.size()) return sonuc;
    const Stok& s = is_.stoklar[static_cast<std::size_t>(stok_no)];
    if (!s.sekil || !truthy(*s.sekil) || !s.sekil->is_object()) return sonuc;
    const Json* dis = oku(*s.sekil, "dis");
    if (!dis || !dis->is_array() || dis->size() < 3) return sonuc;
    // How far an obstacle still has to grow when the shapes bring their inflation along: a margin
    // of 5, an inflation of 2 and an inset of 0.1 give 3.1 mm. Rounding to four decimals and
    // removing the minus of zero make the value fit as a map key.
    const double pay = sifir_normalle(
        yuvarla_ondalik((marj_mm ? *marj_mm : marj(stok_no)) - (sis ? *sis : sisirme) +
                            (ice_cekme ? *ice_cekme : SADELESTIRME_MM / 2),
                        4));
    // While _plaka_kapsami is above 0, the stock number stands for its outline, which saves
    // writing the outline as text at each call. The stocks must not change in that time.
    const auto kapsamda = _plaka_kapsami > 0 ? _kapsamda_engeller.find({stok_no, pay}) : _kapsamda_engeller.end();
    if (kapsamda != _kapsamda_engeller.end()) {
        for (const auto& e : kapsamda->second) sonuc.push_back({e, e->px, e->py});
        return sonuc;
    }
    const Json* delikler = oku(*s.sekil, "delikler");
    // Keyed by the content, so stocks of the same shape share their obstacles and an edited
    // outline is noticed.
    auto anahtar = std::make_tuple(json_yaz(*dis), delikler ? json_yaz(*delikler) : std::string("null"), pay);
    auto it = _engel_onbellek.find(anahtar);
    if (it == _engel_onbellek.end()) {
        // Each list built gets a new number that goes into its obstacles' identities. The counter
        // runs on when the cache is cleared, so an old identity is not given to a different
        // obstacle.
        const std::int64_t liste = _engel_sayaci++;
        std::vector<std::shared_ptr<const Engel>> engeller;
        const TamYollar yollar = plaka_engelleri(*s.sekil, pay);
        for (std::size_t i = 0; i < yollar.size(); ++i)
            engeller.push_back(std::make_shared<const Engel>(engel_kimligi(liste, static_cast<std::int64_t>(i)), yollar[i]));
        it = _engel_onbellek.emplace(std::move(anahtar), std::move(engeller)).first;
    }
    if (_plaka_kapsami > 0) _kapsamda_engeller.emplace(std::make_pair(stok_no, pay), it->second);
    for (const auto& e : it->second) sonuc.push_back({e, e->px, e->py});
    return sonuc;
}

// Builds the working state of an existing sheet: the inner region with this stock's margin, its
// obstacles, then the copies at their grid positions. haric holds indices into levha.parcalar that
// are left out, for instance to place those copies anew.
YonPlaka Motor::_plaka_kur(const Levha& levha, const std::set<int>& haric) {
    YonPlaka p = _Plaka(0, _ic_bolge(levha.genislik, levha.yukseklik, marj(levha.stok_no)));
    p.engeller = _engeller(levha.stok_no);
    for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
        if (haric.count(static_cast<int>(i))) continue;
        const Yerlesim& y = levha.parcalar[i];
        auto sek = sekil(y);
        const auto [px, py] = _konum_int(y, sek);
        p.yerlestir(sek, px, py);
    }
    return p;
}

// Inactive stocks do not count, even if they have a shape.
bool Motor::sekilli_plaka_var() const {
    for (const Stok& s : is_.stoklar)
        if (s.sekil && truthy(*s.sekil) && s.aktif) return true;
    return false;
}

// ------------------------------------------------------------ regions and checks

bool Motor::engel_ihlali(const Levha& levha, std::size_t i) {
    return _engel_ihlali(levha, i, _kopya_marji(levha, i));
}

// The areas a copy's drawn material must stay out of, each with its box. Null means that the stock
// has no usable shape. The shared pointer keeps a result alive for its holder even after yenile
// clears the cache.
std::shared_ptr<const std::vector<std::pair<TamYol, Kutu>>> Motor::_plaka_disi(int stok_no, double marj_mm) {
    if (stok_no < 0 || static_cast<std::size_t>(stok_no) >= is_.stoklar.size()) return nullptr;
    const Stok& s = is_.stoklar[static_cast<std::size_t>(stok_no)];
    if (!s.sekil || !truthy(*s.sekil) || !s.sekil->is_object()) return nullptr;
    const Json* dis = oku(*s.sekil, "dis");
    if (!dis || !dis->is_array() || dis->size() < 3) return nullptr;
    constexpr double TOLERANS_MM = 0.02;
    // The margin is judged 0.02 mm milder than it is placed, so rounding at the edge is not
    // reported. With a margin of 0 this is -0.02, and the areas shrink a little instead of
    // growing.
    const double pay = sifir_normalle(yuvarla_ondalik(marj_mm - TOLERANS_MM, 4));
    if (_plaka_kapsami > 0)
        if (const auto k = _kapsamda_plaka_disi.find({stok_no, pay}); k != _kapsamda_plaka_disi.end()) return k->second;
    const Json* delikler = oku(*s.sekil, "delikler");
    auto anahtar = std::make_tuple(json_yaz(*dis), delikler ? json_yaz(*delikler) : std::string("null"), pay);
    auto it = _plaka_disi_onbellek.find(anahtar);
    if (it == _plaka_disi_onbellek.end()) {
        // The outline's outside as the obstacles take it; the holes grown
        // by the same pay, shrunk where it is below 0.
        TamYollar yollar = plaka_engelleri(Json{{"dis", *dis}}, pay);
        if (delikler && delikler->is_array())
            for (const Json& d : *delikler) {
                // the holes as plaka_engelleri reads them
                TamYollar delik = plaka_engelleri(Json{{"dis", Json::array()}, {"delikler", Json::array({d})}}, 0.0);
                for (const TamYol& h : delik)
                    for (TamYol& q : _ofset(h, pay)) yollar.push_back(std::move(q));
            }
        std::vector<std::pair<TamYol, Kutu>> kutulu;
        // Reads the first point without asking, so a path must be known to have points before it
        // gets here.
        const auto kutusu = [](const TamYol& e) {
            Kutu b{e[0].X, e[0].Y, e[0].X, e[0].Y};
            for (const TamNokta& q : e) b = {std::min(b.x0, q.X), std::min(b.y0, q.Y), std::max(b.x1, q.X), std::max(b.y1, q.Y)};
            return b;
        };
        // A piece of many corners (an outline of fine chords) is halved
        // across its longer side until its pieces have few: a copy is held
        // against the pieces near it alone. The pieces hold no holes, and
        // a piece of one cut across a box holds none either.
        constexpr std::size_t EN_COK_KOSE = 256;
        std::vector<TamYol> bekleyen(std::make_move_iterator(yollar.begin()), std::make_move_iterator(yollar.end()));
        while (!bekleyen.empty()) {
            TamYol e = std::move(bekleyen.back());
            bekleyen.pop_back();
            if (e.size() < 3) continue;
            const Kutu b = kutusu(e);
            const Tam gx = b.x1 - b.x0, gy = b.y1 - b.y0;
            // A piece is finished when it has few corners, when its longer side is under 10 mm, or
            // when it runs the way of a hole. The length limit ends the halving where many corners
            // crowd in a small place.
            if (e.size() <= EN_COK_KOSE || std::max(gx, gy) < 10 * OLCEK || !ClipperLib::Orientation(e)) {
                kutulu.emplace_back(std::move(e), b);
                continue;
            }
            const bool dikey = gx >= gy;
            const Tam orta = dikey ? b.x0 + gx / 2 : b.y0 + gy / 2;
            // The halves reach one unit past the box, so that only the middle line cuts and no
            // outline edge coincides with the cutter's rim. They share that line without
            // overlapping: a box from 0 to 20000 is cut at 10000.
            const TamYollar yarilar{
                dikey ? TamYol{{b.x0 - 1, b.y0 - 1}, {orta, b.y0 - 1}, {orta, b.y1 + 1}, {b.x0 - 1, b.y1 + 1}}
                      : TamYol{{b.x0 - 1, b.y0 - 1}, {b.x1 + 1, b.y0 - 1}, {b.x1 + 1, orta}, {b.x0 - 1, orta}},
                dikey ? TamYol{{orta, b.y0 - 1}, {b.x1 + 1, b.y0 - 1}, {b.x1 + 1, b.y1 + 1}, {orta, b.y1 + 1}}
                      : TamYol{{b.x0 - 1, orta}, {b.x1 + 1, orta}, {b.x1 + 1, b.y1 + 1}, {b.x0 - 1, b.y1 + 1}}};
            for (const TamYol& yari : yarilar)
                for (TamYol& q : _kesisim(TamYollar{e}, TamYollar{yari})) bekleyen.push_back(std::move(q));
        }
        it = _plaka_disi_onbellek.emplace(std::move(anahtar), std::make_shared<const std::vector<std::pair<TamYol, Kutu>>>(std::move(kutulu))).first;
    }
    if (_plaka_kapsami > 0) _kapsamda_plaka_disi.emplace(std::make_pair(stok_no, pay), it->second);
    return it->second;
}

// Parts and blocks are judged differently: a part by its drawn outline against the plate's
// outside, a block by its slightly shrunk placement region against the obstacles. An index past
// the sheet's copies throws.
bool Motor::_engel_ihlali(const Levha& levha, std::size_t i, double marj_mm) {
    const Yerlesim& y = levha.parcalar.at(i);
    if (y.tur >= 0 && static_cast<std::size_t>(y.tur) < is_.parcalar.size() && is_.parcalar[static_cast<std::size_t>(y.tur)]) {
        // A part's copy: its drawn material against the plate's material
        // less the margin, as the box test judges a plain sheet's edge, so
        // that a copy off the plate is named wherever its outline leaves it.
        const auto disi = _plaka_disi(levha.stok_no, marj_mm);
        if (!disi || disi->empty()) return false;
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(y.tur)];
        if (p.dis.size() < 3) return false;
        const TamYol dis = _tamsayi(donustur(p.dis, y.aci, y.x, y.y, y.ayna));
        Kutu k{dis[0].X, dis[0].Y, dis[0].X, dis[0].Y};
        for (const TamNokta& q : dis) k = {std::min(k.x0, q.X), std::min(k.y0, q.Y), std::max(k.x1, q.X), std::max(k.y1, q.Y)};
        TamYollar yakin;
        // Boxes that merely touch are left out, since touching has no area in common. The polygon
        // operations then run on the near pieces alone.
        for (const auto& [e, b] : *disi)
            if (!(k.x1 <= b.x0 || k.x0 >= b.x1 || k.y1 <= b.y0 || k.y0 >= b.y1)) yakin.push_back(e);
        // The outline without its holes is tested first. It covers at least the real material, so
        // if it meets nothing, the holes need not be computed.
        if (yakin.empty() || !(_kesisim_alani(TamYollar{dis}, yakin) > 0)) return false;
        if (p.delikler.empty()) return true;
        TamYollar delikler;
        for (const Nokta_listesi& d : p.delikler) delikler.push_back(_tamsayi(donustur(d, y.aci, y.x, y.y, y.ayna)));
        // An opening of the plate may lie within a hole of the part; it is a violation only if
        // material is left over it.
        return _kesisim_alani(_fark(TamYollar{dis}, delikler), yakin) > 0;
    }
    // A block of the run: its region grown as it is placed, shrunk by the
    // check's tolerance, against the obstacles. The copy's own growth
    // against the margin: a type that grows further than the sheets' one
    // inflation keeps the margin at the obstacles' edge (placing keeps it
    // that much further off).
    const std::vector<EngelYeri> engeller = _engeller(levha.stok_no, tur_sisirmesi(levha.parcalar.at(i).tur), marj_mm);
    if (engeller.empty()) return false;
    const KopyaBolgesi b = _kucuk_bolge(levha.parcalar.at(i));
    if (b.yollar.empty()) return false;
    const Kutu& k = b.kutu;
    for (const EngelYeri& e : engeller) {
        const Engel& A = *e.engel;
        // The same test of boxes as for parts, here with the obstacle's position and size.
        if (k.x1 <= e.px || k.x0 >= e.px + A.genislik || k.y1 <= e.py || k.y0 >= e.py + A.yukseklik) continue;
        if (_kesisim_alani(b.yollar, TamYollar{A.mutlak}) > 0) return true;
    }
    return false;
}

// The copy as the placement sees it: the grown outline less the holes, moved to its grid position.
// The box comes from the shape's size and starts at the reference point.
KopyaBolgesi Motor::_dolu_bolge(const Yerlesim& y) {
    const auto sek = sekil(y);
    const auto [px, py] = _konum_int(y, sek);
    TamYollar dis = _kaydir(TamYollar{sek->dis}, px, py);
    TamYollar yollar = sek->delikler.empty() ? dis : _fark(dis, _kaydir(sek->delikler, px, py));
    return {std::move(yollar), {px, py, px + sek->genislik, py + sek->yukseklik}};
}

// The region for the overlap check. It has a cache of its own because the key does not hold the
// tolerance; sharing one with _yerlesim_bolgesi would mix the two sizes.
KopyaBolgesi Motor::_kucuk_bolge(const Yerlesim& y) {
    return _denetim_bolgesi(y, _CAKISMA_TOLERANSI_MM, _bolge_onbellek);
}

KopyaBolgesi Motor::_yerlesim_bolgesi(const Yerlesim& y) {
    constexpr double KENAR_TOLERANSI_MM = 0.02;
    return _denetim_bolgesi(y, KENAR_TOLERANSI_MM, _yerlesim_onbellek);
}

// Shrinks the placed region by the tolerance, adds the strips the laser cuts through the openings,
// and stores the result. The box stays that of the unshrunk region, so it may be slightly too
// large but does not miss a neighbour.
KopyaBolgesi Motor::_denetim_bolgesi(const Yerlesim& y, double tolerans_mm,
                                     std::map<std::tuple<int, double, bool, double, double>, KopyaBolgesi>& onbellek) {
    // Rounded to six decimals, far below the grid of 0.01 mm, so noise from computing a position
    // back and forth still finds the entry.
    const auto anahtar = std::make_tuple(y.tur, sifir_normalle(yuvarla_ondalik(y.aci, 6)), y.ayna,
                                         sifir_normalle(yuvarla_ondalik(y.x, 6)),
                                         sifir_normalle(yuvarla_ondalik(y.y, 6)));
    if (const auto it = onbellek.find(anahtar); it != onbellek.end()) return it->second;
    // A plain limit on memory. Clearing everything is possible because results go out by value and
    // nobody holds a reference into the map.
    if (onbellek.size() > 20000) onbellek.clear();
    KopyaBolgesi d = _dolu_bolge(y);
    KopyaBolgesi k{d.yollar.empty() ? TamYollar{} : _kucult(d.yollar, tolerans_mm), d.kutu};
    // The contours the laser cuts through the copy's openings, as wide as
    // a wall of its region stands after the shrinking (the kerf's half at
    // least): a copy over one of them is cut through, however thin the
    // clearance left of that wall.
    if (const auto sek = sekil(y); !sek->kesim_cizgileri.empty()) {
        const auto [px, py] = _konum_int(y, sek);
        // With an inflation of 1.5 and a tolerance of 0.02 mm the strip is 1.48 mm to each side.
        // The second term takes over when the inflation is smaller than the beam needs, itself
        // limited by serit_siniri for the outline.
        const double yari =
            std::max(tur_sisirmesi(y.tur) - tolerans_mm, std::min(_kerf_yarisi(), serit_siniri(sek->dis) / OLCEK)) *
            OLCEK;
        // Within the copy's outline: past it the gap holds, as between any
        // two copies.
        TamYollar hepsi = _kesisim(
            kesim_seritleri(_kaydir(sek->kesim_cizgileri, px, py), yari, SADELESTIRME_MM / 2 * OLCEK),
            _kaydir(TamYollar{sek->dis}, px, py));
        hepsi.insert(hepsi.end(), k.yollar.begin(), k.yollar.end());
        k.yollar = _birlesim(hepsi);
    }
    return onbellek.emplace(anahtar, std::move(k)).first->second;
}

// The larger of the set gap and the reach of the kerf compensation: a gap of 2 mm with a reach of
// 3 gives 3. If the reach cannot be computed, the set gap holds.
double Motor::etkin_aralik() const {
    const double g = ayar_sayisi(is_.ayarlar, "parca_araligi");
    double erim = 0.0;
    try {
        erim = telafi_erimi(*this);
    } catch (const std::exception&) {
        // a kerf that is no number is named by the cutting plan
    }
    return erim > g ? erim : g;  // a gap that is no number stays one
}

// Each part's share of the gap. Shares handed in from outside count only when there is one for
// each part; a list of another length is ignored. If they cannot be computed, each part takes half
// the gap, so two neighbours still make up the whole.
std::vector<double> Motor::aralik_paylari_al() const {
    if (disaridan_paylar && disaridan_paylar->size() == is_.parcalar.size()) return *disaridan_paylar;
    try {
        std::vector<double> paylar = aralik_paylari(is_, ayar_sayisi(is_.ayarlar, "parca_araligi"));
        const double tavan = _erim_tavani();
        for (double& p : paylar) p = std::min(p, tavan);
        return paylar;
    } catch (const std::exception&) {
        // a kerf that is no number is named by the cutting plan
        return std::vector<double>(is_.parcalar.size(), ayar_sayisi(is_.ayarlar, "parca_araligi") / 2);
    }
}

// A part has its own share and a block the largest of its members', since any member may lie at
// its rim. A number that is neither, or a call before turler exists, gets the least share.
double Motor::tur_payi(int t) const {
    const std::size_t n = _paylar.size();
    if (t >= 0 && static_cast<std::size_t>(t) < n) return _paylar[static_cast<std::size_t>(t)];
    const double taban = _taban_pay;
    if (t < 0 || !turler || static_cast<std::size_t>(t) >= n + turler->bloklar.size()) return taban;
    const SanalTur& b = *turler->bloklar[static_cast<std::size_t>(t) - n];
    double pay = -std::numeric_limits<double>::infinity();
    for (const SanalTur::Uye& u : b.uyeler)
        if (u.tur >= 0 && static_cast<std::size_t>(u.tur) < n) pay = std::max(pay, _paylar[static_cast<std::size_t>(u.tur)]);
    // Still at the start value means that no member is a known part.
    if (std::isinf(pay)) return taban;
    // A contour group cuts every member's outline half the common-edge gap
    // out, its beam half a cut wider: without compensation a whole kerf past
    // the outline. The block keeps that reach from a neighbour, which grows
    // at least by the least share.
    if (b.grup && b.grup->is_object() && acik(*b.grup, "kontur", false)) {
        // The neighbour brings at least taban, so the block has to bring the rest of the full
        // kerf: half a kerf of 0.15 and a least share of 0.1 give 0.2, together 0.3 mm.
        const double erim = 2 * _kerf_yarisi() - taban;
        if (std::isfinite(erim)) pay = std::max(pay, erim);
    }
    return pay;
}

double Motor::tur_sisirmesi(int t) const { return tur_payi(t) + SADELESTIRME_MM; }

// The widest distance any two copies may have to keep: two of the type with the largest share.
// Shares of 1 and 1.75 at a gap of 2 give 3.5 mm.
double Motor::en_genis_aralik() const {
    double g = etkin_aralik();
    for (double p : _paylar) g = std::max(g, 2 * p);
    return g;
}

// Half of coedge_boslugu, held at 0 or above. A value that is negative, not finite or not
// computable gives 0, so callers can use it in sums and maxima without a check.
double Motor::_kerf_yarisi() const {
    try {
        const double y = coedge_boslugu(*this) / 2;
        return std::isfinite(y) ? std::max(0.0, y) : 0.0;  // no width: the gap alone holds
    } catch (const std::exception&) {
        return 0.0;  // a kerf that is no number is named by the cutting plan
    }
}

// The copy's region for an exact gap check, built from the drawn geometry at 0.001 mm instead of
// the simplified placement shape. Two such regions overlap when their parts stand nearer than the
// gap by more than the grid's rounding. The coordinates are ten times those of _dolu_bolge, but
// the box stays in placement units.
KopyaBolgesi Motor::_gercek_bolge(const Yerlesim& y) {
    const auto anahtar = std::make_tuple(y.tur, sifir_normalle(yuvarla_ondalik(y.aci, 6)), y.ayna,
                                         sifir_normalle(yuvarla_ondalik(y.x, 6)),
                                         sifir_normalle(yuvarla_ondalik(y.y, 6)));
    if (const auto it = _gercek_onbellek.find(anahtar); it != _gercek_onbellek.end()) return it->second;
    if (_gercek_onbellek.size() > 20000) _gercek_onbellek.clear();
    constexpr double BIRIM = 1000.0;  // units per mm, finer than the placement grid
    constexpr double YUVARLAMA_PAYI_MM = 0.5 / OLCEK;
    KopyaBolgesi d = _dolu_bolge(y);
    TamYollar yollar;
    const double yari_kerf = _kerf_yarisi();
    if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size()) {
        // A block of the run: its placement region, taken to the finer grid.
        auto ince = [](const TamYollar& yl) {
            TamYollar r;
            for (const TamYol& p : yl) {
                TamYol q;
                // From 0.01 to 0.001 mm, exact as it is a whole factor.
                for (const TamNokta& n : p) q.emplace_back(n.X * 10, n.Y * 10);
                r.push_back(std::move(q));
            }
            return r;
        };
        yollar = ince(d.yollar);
        const auto sek = sekil(y);
        if (!sek->kesim_cizgileri.empty()) {
            const auto [px, py] = _konum_int(y, sek);
            const double yari = std::max(0.0, tur_payi(y.tur));
            // The strip is at least as wide as the beam, even when the share is smaller, but no
            // wider than serit_siniri permits for the outline.
            const double kesim = std::max(yari, std::min(yari_kerf, serit_siniri(sek->dis) / OLCEK));
            TamYollar seritler = _kesisim(kesim_seritleri(ince(_kaydir(sek->kesim_cizgileri, px, py)), kesim * BIRIM, 2.0),
                                          ince(_kaydir(TamYollar{sek->dis}, px, py)));
            seritler.insert(seritler.end(), yollar.begin(), yollar.end());
            yollar = _birlesim(seritler);
        }
    } else {
        const Parca& pr = *is_.parcalar[static_cast<std::size_t>(y.tur)];
        // Half the gap, less the engine's own rounding: a copy's place is
        // held in units of 0.01 mm, so two copies it lays the gap apart may
        // stand up to a unit nearer; a region grown by half of that less
        // finds them apart, and any nearer still.
        const double yari = std::max(0.0, tur_payi(y.tur)) - YUVARLAMA_PAYI_MM;
        auto tam = [&](const Nokta_listesi& n) {
            TamYol q;
            for (const Nokta& p : donustur(n, y.aci, y.x, y.y, y.ayna))
                q.emplace_back(static_cast<Tam>(std::llround(p.x * BIRIM)), static_cast<Tam>(std::llround(p.y * BIRIM)));
            return q;
        };
        // Round joins within 0.002 mm of the true offset curve.
        auto ofset = [&](const TamYollar& girdi, double mm) {
            // An offset of 0 still goes through the union, which gives cleaned paths like the
            // other branch.
            if (mm == 0.0) return _birlesim(girdi);
            ClipperLib::ClipperOffset co(2.0, 2.0);
            co.AddPaths(girdi, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            TamYollar r;
            co.Execute(r, mm * BIRIM);
            return r;
        };
        TamYollar ham_delikler;
        for (const Nokta_listesi& h : pr.delikler) ham_delikler.push_back(tam(h));
        // The holes as drawn, copied before tasan_delikleri_kat works on the list;
        // cikarilan_delikler below needs both states.
        const TamYollar tum_delikler = ham_delikler;
        // As the placement shapes take them: a hole that runs out past the
        // outline is room the part takes, and holes that cross or hold one
        // another leave the room between their cut contours.
        const TamYol ham_dis =
            tasan_delikleri_kat(tam(pr.dis), ham_delikler, static_cast<Tam>(std::llround(SADELESTIRME_MM * BIRIM)));
        TamYollar dis = ofset(TamYollar{ham_dis}, yari);
        const DelikBoslugu bosluk =
            delik_boslugu(ham_delikler, cikarilan_delikler(tum_delikler, ham_delikler), std::max(0.0, yari) * BIRIM, 2.0);
        TamYollar delikler;
        for (std::size_t i = 0; i < ham_delikler.size(); ++i) {
            // Holes that overlap others are not offset singly; their common room comes in
            // bosluk.parcalar, and counting them here as well would make the opening too large.
            if (bosluk.ortusen[i]) continue;
            // The hole shrinks by the amount the outline grows. At 0.995 mm a hole of 1.5 mm
            // across vanishes, as nothing could lie in it with the gap kept.
            TamYollar k = ofset(TamYollar{ham_delikler[i]}, -yari);
            delikler.insert(delikler.end(), k.begin(), k.end());
        }
        delikler.insert(delikler.end(), bosluk.parcalar.begin(), bosluk.parcalar.end());
        yollar = delikler.empty() ? dis : _fark(dis, delikler);
        if (!bosluk.kesimler.empty()) {
            const double kesim = std::max(yari, std::min(yari_kerf, serit_siniri(ham_dis) / BIRIM));
            TamYollar seritler = _kesisim(kesim_seritleri(bosluk.kesimler, kesim * BIRIM, 2.0), dis);
            seritler.insert(seritler.end(), yollar.begin(), yollar.end());
            yollar = _birlesim(seritler);
        }
    }
    return _gercek_onbellek.emplace(anahtar, KopyaBolgesi{std::move(yollar), d.kutu}).first->second;
}

// The copy's box in millimetres from its drawn lines, without any share of the gap. Blocks have no
// entry in the part list and throw; a part without an outline gives a box of no size at its
// position.
std::array<double, 4> Motor::_gercek_kutu(const Yerlesim& y) const {
    if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size())
        throw AnahtarHatasi("Parça türü listede yok: " + std::to_string(y.tur));
    const Parca& pr = *is_.parcalar[static_cast<std::size_t>(y.tur)];
    const Nokta_listesi d = donustur(pr.dis, y.aci, y.x, y.y, y.ayna);
    if (d.empty()) return {y.x, y.y, y.x, y.y};
    std::array<double, 4> k{d[0].x, d[0].y, d[0].x, d[0].y};
    auto kat = [&](const Nokta& p) {
        k[0] = std::min(k[0], p.x);
        k[1] = std::min(k[1], p.y);
        k[2] = std::max(k[2], p.x);
        k[3] = std::max(k[3], p.y);
    };
    for (const Nokta& p : d) kat(p);
    // A hole that runs out past the outline is cut there too: the box holds
    // it, so arrays, remnant and roll cuts keep clear of it. Holes inside
    // leave the box as it is.
    for (const Nokta_listesi& h : pr.delikler)
        for (const Nokta& p : donustur(h, y.aci, y.x, y.y, y.ayna)) kat(p);
    return k;
}

// ------------------------------------------------------------ one copy

std::set<int> Motor::_hicbir_levhaya_sigmayanlar(const Kalanlar& kalanlar, const std::vector<Levha>& sabit) const {
    // Finds types that cannot fit any available area however they are turned. The test is
    // deliberately coarse: a type that is not named here may still find no place.
    std::set<int> sonuc;
    if (_rulo_modu()) return sonuc;  // a roll's length is not a stock's
    // The inner rectangles parts may go on: every active stock's and every
    // sheet's that the run may fill.
    std::vector<std::pair<double, double>> alanlar;
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i) {
        const Stok& s = is_.stoklar[i];
        const double m = marj(static_cast<int>(i));
        if (s.aktif) alanlar.emplace_back(s.genislik - 2 * m, s.yukseklik - 2 * m);
    }
    for (const Levha& l : sabit) alanlar.emplace_back(l.genislik - 2 * marj(l.stok_no), l.yukseklik - 2 * marj(l.stok_no));
    // Without any area to compare, nothing is named; otherwise every type would be reported as too
    // large.
    if (alanlar.empty()) return sonuc;
    for (const auto& [t, adet] : kalanlar) {
        if (t < 0 || static_cast<std::size_t>(t) >= is_.parcalar.size() || adet < 1) continue;
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
        if (p.dis.empty()) continue;
        const auto [x0, y0, x1, y1] = kutu(p.dis);
        // Whatever its turn: its area past the rectangle's, or its longer
        // side past the rectangle's diagonal.
        const double boy = std::max(x1 - x0, y1 - y0);
        if (!std::isfinite(boy)) continue;
        // A stock of 1000 x 500 with a margin of 10 leaves 980 x 480, so an area of 470400 and a
        // diagonal of about 1091 mm; a strip 1100 long is out at any angle. The negated
        // comparisons let a part whose area is not a number pass rather than be reported.
        const bool sigar = std::any_of(alanlar.begin(), alanlar.end(), [&](const std::pair<double, double>& a) {
            return a.first > 0 && a.second > 0 && !(p.alan > a.first * a.second) && !(boy > std::hypot(a.first, a.second));
        });
        if (!sigar) sonuc.insert(t);
    }
    return sonuc;
}

// Read from the unmirrored base, since mirroring does not change whether there is an area. Blocks,
// unknown numbers and an engine without bases answer false.
bool Motor::_alansiz_tur(int tur) {
    if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size() || !temeller) return false;
    return (*temeller)[2 * static_cast<TurId>(tur)]->alansiz;
}

bool Motor::yerlestirilebilir(int tur) {
    gerekirse_yenile();
    return !_alansiz_tur(tur);
}

// The message for types left out of the nesting, each named once even if it is listed several
// times. Types past the size limit get a line of their own; if there is nothing to report, the
// result is empty.
std::optional<std::string> Motor::yerlestirilemez_notu(const std::vector<int>& turler) {
    gerekirse_yenile();
    std::vector<std::string> adlar, buyukler;
    std::set<int> gorulen;
    for (int t : turler) {
        // The order matters: _alansiz_tur also sorts out unknown numbers, so the indexing below
        // stays within the part list.
        if (!_alansiz_tur(t) || !gorulen.insert(t).second) continue;
        ((*temeller)[2 * static_cast<TurId>(t)]->olcu_disi ? buyukler : adlar)
            .push_back(is_.parcalar[static_cast<std::size_t>(t)]->ad);
    }
    if (adlar.empty() && buyukler.empty()) return std::nullopt;
    auto liste = [](const std::vector<std::string>& a) {
        std::string s;
        for (std::size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + a[i];
        return s;
    };
    std::string s;
    if (!adlar.empty())
        s = t_doldur("Dış hattı alansız olduğu için dizilmedi (tek çizgi ya da üst üste binmiş çizgi — çizimi "
                     "kontrol edin): {0}",
                     {liste(adlar)});
    if (!buyukler.empty())
        s += (s.empty() ? "" : "\n") +
             t_doldur("Yerleştirilebilecek ölçüden ({0} mm) büyük olduğu için dizilmedi: {1}",
                      {std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM)), liste(buyukler)});
    return s;
}

// Tries each mirror side and angle of the type on the sheet and returns the position with the
// lowest score, or nothing if none fits. It does not place the copy; the caller does that with the
// returned shape and position.
std::optional<EnIyiYer> Motor::_en_iyi(YonPlaka& plaka, int tur, const std::vector<bool>& aynalar,
                                       const std::optional<std::vector<double>>& acilar_) {
    std::optional<EnIyiYer> en;
    // A stand-in shape has no place on a sheet: the panel fill would lay
    // millions of them.
    if (_alansiz_tur(tur)) return en;
    // The angles come from the argument first, then from the run's restriction for this type, and
    // last from acilar.
    std::optional<std::vector<double>> liste = acilar_;
    if (!liste && _aci_kisiti && !_aci_kisiti->empty()) {
        const auto it = _aci_kisiti->find(tur);
        if (it != _aci_kisiti->end()) liste = it->second;
    }
    const std::vector<double> acilar_m = liste ? *liste : acilar(tur);
    if (onbellek->is_parcacigi > 1) {
        // A run's first layout: the step's no-fit regions are computed at
        // once on every processor.
        std::vector<std::pair<const Sekil*, const Sekil*>> ciftler;
        // ciftler holds plain pointers, so this list keeps the new shapes alive until hazirla is
        // done.
        std::vector<std::shared_ptr<const Sekil>> sekiller_b;
        for (bool m : aynalar)
            for (double a : acilar_m) {
                sekiller_b.push_back(sekiller->sekil(2 * static_cast<TurId>(tur) + (m ? 1 : 0), a));
                for (const Yerlesen& y : plaka.yerlesenler) ciftler.emplace_back(y.sekil.get(), sekiller_b.back().get());
            }
        onbellek->hazirla(ciftler, acik(is_.ayarlar, "deliklere_yerlestir", true));
    }
    for (bool m : aynalar) {
        for (double a : acilar_m) {
            // Inside a decoding, the stop flag and the deadline end the step.
            if (onbellek->iptal && onbellek->iptal()) throw Kesinti();
            auto B = sekiller->sekil(2 * static_cast<TurId>(tur) + (m ? 1 : 0), a);
            const auto r = plaka.en_iyi_yon_konum(*B, *onbellek);
            // Strictly smaller, so on equal scores the earlier candidate stays: the result depends
            // on the order of mirrors and angles and is the same in every run.
            if (r && (!en || r->puan < en->puan)) en = EnIyiYer{r->puan, B, r->px, r->py, m};
        }
    }
    return en;
}

// From the part's position in millimetres to the reference point on the grid: with a shift of
// 12.34, x = 112.34 becomes 10000. A caller that already has the shape passes it to save the
// look-up.
std::pair<Tam, Tam> Motor::_konum_int(const Yerlesim& y, std::shared_ptr<const Sekil> sek) {
    if (!sek) sek = sekil(y);
    const auto [kx, ky] = sek->kaydirma_mm;
    return {mm_tam(y.x - kx), mm_tam(y.y - ky)};
}

// The inverse of _konum_int: 10000 units and a shift of 12.34 give 112.34 mm again. The rounding
// in mm_tam absorbs the error of the division, so a position survives the way there and back
// unchanged.
Yerlesim Motor::_yerlesime(const Sekil& sek, Tam px, Tam py, int tur, bool ayna) {
    const auto [kx, ky] = sek.kaydirma_mm;
    return Yerlesim{tur, sek.aci, ayna, static_cast<double>(px) / OLCEK + kx, static_cast<double>(py) / OLCEK + ky};
}

}  // namespace velmorak
