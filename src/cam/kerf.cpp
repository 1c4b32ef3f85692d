// Kerf compensation: the amount and side of each contour, the Clipper offset
// in 0.001 mm units, and the compensated contours of a placed copy (what the
// canvas shows is what the plan cuts: both take the same settings road).
#include <clipper.hpp>

#include <algorithm>
#include <cmath>

#include "cam/cam.h"
#include "cam/cam_ic.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

// Turns the kerf settings into a signed distance for a contour and offsets the contour by it. The
// sign comes from telafi_isareti and the amount from telafi_miktari; their product goes to
// _ofset_parcalari, which works in integer units and hands back mm. parca_telafisi runs this over
// a part's outline (contour 0) and holes (from 1), placed first when a placement is given.
// telafi_var only asks whether a copy on the sheet has compensation switched on with a positive
// amount, whatever side its contours take.
const Parca& tur_parcasi(const Is& is_, const Yerlesim& y) {
    if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size() || !is_.parcalar[static_cast<std::size_t>(y.tur)])
        throw DegerHatasi("Yerleşimin parça türü işte yok: " + std::to_string(y.tur));
    return *is_.parcalar[static_cast<std::size_t>(y.tur)];
}

}  // namespace

// A direction set for one contour, keyed by its number as text ("0" is the outline). A missing or
// non-string entry gives none, which leaves the side to the general mode.
KerfYonu kerf_yonu(const Parca& parca, int kno) {
    if (!parca.kerf_yon || !parca.kerf_yon->is_object()) return std::nullopt;
    const Json* v = cam_ic::bul(*parca.kerf_yon, std::to_string(kno).c_str());
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

// The separate inner and outer values are used as they stand, while "kerf" is a full width and is
// halved: 0.3 gives 0.15. Unreadable and negative values end as 0.
double telafi_miktari(const Json& a, bool delik) {
    const Json* v = cam_ic::bul(a, delik ? "kerf_ic" : "kerf_dis");
    std::optional<double> deger;
    // Only a missing or null value falls back to "kerf"; an explicit 0 stays 0.
    if (!v || v->is_null()) {
        const Json* k = cam_ic::bul(a, "kerf");
        deger = (k && truthy(*k)) ? as_number(*k) : std::optional<double>(0.0);
        if (deger) *deger /= 2;
    } else {
        deger = as_number(*v);
    }
    if (!deger) return 0.0;
    // max(0, NaN) is 0, as a NaN amount must not compensate anything.
    return std::max(0.0, *deger);
}

// +1 grows the contour, -1 shrinks it, 0 leaves it as drawn. The switch and the amount come first,
// so a contour's own direction cannot turn compensation on. That direction concerns the contour
// itself: "dis" on a hole makes the hole larger.
int telafi_isareti(const Json& a, bool delik, const KerfYonu& kerf_yon) {
    if (!cam_ic::dogru(a, "kerf_aktif")) return 0;
    if (!(telafi_miktari(a, delik) > 0)) return 0;
    if (kerf_yon == "yok") return 0;
    if (kerf_yon == "dis") return +1;
    if (kerf_yon == "ic") return -1;
    const std::string mod = cam_ic::metin(a, "kerf_mod");
    // A mode not in the table takes the first row.
    KerfIsareti satir = _KERF_ISARET[0];
    for (const KerfIsareti& s : _KERF_ISARET)
        if (s.mod == mod) satir = s;
    return delik ? satir.delik : satir.dis;
}

// Keeps only the largest piece of the result; none means the offset consumed the contour. Callers
// that must cut each piece use telafi_parcalari.
std::optional<Nokta_listesi> telafi_konturu(const Nokta_listesi& kontur, bool delik, const Json& a,
                                            const KerfYonu& kerf_yon) {
    const int isaret = telafi_isareti(a, delik, kerf_yon);
    if (isaret == 0) return kontur;
    return _ofset(kontur, isaret * telafi_miktari(a, delik), cam_ic::metin(a, "kerf_kose") == "Keskin");
}

std::vector<Nokta_listesi> telafi_parcalari(const Nokta_listesi& kontur, bool delik, const Json& a,
                                            const KerfYonu& kerf_yon) {
    const int isaret = telafi_isareti(a, delik, kerf_yon);
    if (isaret == 0) return {kontur};
    std::vector<Nokta_listesi> r =
        _ofset_parcalari(kontur, isaret * telafi_miktari(a, delik), cam_ic::metin(a, "kerf_kose") == "Keskin");
    // _ofset_parcalari keeps its first piece even when cleaning has reduced it below a polygon, so
    // it is dropped here.
    std::erase_if(r, [](const Nokta_listesi& k) { return k.size() < 3; });
    return r;
}

std::optional<Nokta_listesi> _ofset(const Nokta_listesi& n, double d, bool keskin) {
    // Returning early also spares the points the truncation to whole units.
    if (std::abs(d) < 1e-9) return n;
    std::vector<Nokta_listesi> r = _ofset_parcalari(n, d, keskin);
    if (r.empty()) return std::nullopt;
    return std::move(r.front());
}

// A positive d grows the contour whichever way it is drawn, as Clipper corrects the orientation of
// a lone closed path.
std::vector<Nokta_listesi> _ofset_parcalari(const Nokta_listesi& n, double d, bool keskin) {
    if (std::abs(d) < 1e-9) return {n};
    using namespace ClipperLib;
    Path yol;
    yol.reserve(n.size());
    // Truncated toward zero, not rounded: 1.2347 mm enters as 1234 units.
    for (const Nokta& p : n)
        yol.emplace_back(tamsayiya<cInt>(p.x * _OLCEK), tamsayiya<cInt>(p.y * _OLCEK));
    Paths sonuc;
    try {
        // Round corners within 0.01 mm, or a millionth of the distance past
        // 10 m (a compensation no sheet holds): a corner of a bounded number
        // of points however far the offset.
        ClipperOffset co(4.0, std::max(0.01, std::abs(d) * 1e-6) * _OLCEK);
        co.AddPath(yol, keskin ? jtMiter : jtRound, etClosedPolygon);
        co.Execute(sonuc, d * _OLCEK);
    } catch (const clipperException& e) {
        throw DegerHatasi(std::string("Kontur telafi edilemedi: ") + e.what());
    }
    // An inward offset of 0.6 mm leaves nothing of a 1 mm wide slot. The area search below needs
    // at least one path.
    if (sonuc.empty()) return {};
    std::size_t en = 0;
    double en_alan = std::abs(Area(sonuc[0]));
    for (std::size_t i = 1; i < sonuc.size(); ++i) {
        const double a = std::abs(Area(sonuc[i]));
        if (a > en_alan) {
            en_alan = a;
            en = i;
        }
    }
    // The largest piece first, then the others of its orientation (the
    // pieces a narrow neck splits off) by falling area; a ring's inner
    // boundary (the opposite orientation) is no piece of its own.
    const bool yon = Area(sonuc[en]) > 0;
    std::vector<std::size_t> sira{en};
    for (std::size_t i = 0; i < sonuc.size(); ++i)
        if (i != en && (Area(sonuc[i]) > 0) == yon) sira.push_back(i);
    // The sort starts past the first entry, so the largest piece stays in front, where _ofset
    // takes it.
    std::stable_sort(sira.begin() + 1, sira.end(),
                     [&](std::size_t x, std::size_t y) { return std::abs(Area(sonuc[x])) > std::abs(Area(sonuc[y])); });
    std::vector<Nokta_listesi> r;
    for (std::size_t i : sira) {
        Path secilen = sonuc[i];
        CleanPolygon(secilen, 0.02 * _OLCEK);
        if (i != en && secilen.size() < 3) continue;
        Nokta_listesi cikti;
        cikti.reserve(secilen.size());
        for (const IntPoint& p : secilen)
            cikti.push_back({static_cast<double>(p.X) / _OLCEK, static_cast<double>(p.Y) / _OLCEK});
        r.push_back(std::move(cikti));
    }
    return r;
}

ParcaKonturlari parca_konturlari(const Parca& parca, const Yerlesim& y) {
    ParcaKonturlari k;
    k.dis = donustur(parca.dis, y.aci, y.x, y.y, y.ayna);
    for (const auto& d : parca.delikler) k.delikler.push_back(donustur(d, y.aci, y.x, y.y, y.ayna));
    for (const auto& c : parca.acik_cizgiler) k.aciklar.push_back(donustur(c, y.aci, y.x, y.y, y.ayna));
    return k;
}

// The two pointers act separately: y decides the coordinates, levha which settings apply.
std::vector<TelafiKonturu> parca_telafisi(const Is& is_, const Parca& parca, const Yerlesim* y,
                                          const Levha* levha, std::optional<int> idx,
                                          const Json* ayarlar) {
    const Json a = levha ? yerlesim_ayarlari(levha_ayarlari(is_, levha, ayarlar), parca, levha, idx)
                         : parca_ayarlari(etkin_ayarlar(is_, ayarlar), parca);
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
    if (y) {
        ParcaKonturlari k = parca_konturlari(parca, *y);
        dis = std::move(k.dis);
        delikler = std::move(k.delikler);
    } else {
        dis = parca.dis;
        delikler = parca.delikler;
    }
    std::vector<TelafiKonturu> sonuc;
    for (std::size_t kno = 0; kno <= delikler.size(); ++kno) {
        const bool delik = kno != 0;
        const Nokta_listesi& kontur = delik ? delikler[kno - 1] : dis;
        const KerfYonu yon = kerf_yonu(parca, static_cast<int>(kno));
        // Without this skip telafi_parcalari would return the untouched contour as if it were
        // compensated.
        if (telafi_isareti(a, delik, yon) == 0) continue;
        for (Nokta_listesi& k : telafi_parcalari(kontur, delik, a, yon))
            sonuc.push_back({static_cast<int>(kno), delik, std::move(k)});
    }
    return sonuc;
}

bool telafi_var(const Is& is_, const Levha& levha, const Json* ayarlar) {
    const Json a = levha_ayarlari(is_, &levha, ayarlar);
    for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
        const Json ap = yerlesim_ayarlari(a, tur_parcasi(is_, levha.parcalar[i]), &levha, static_cast<int>(i));
        if (cam_ic::dogru(ap, "kerf_aktif") &&
            (telafi_miktari(ap, false) > 0 || telafi_miktari(ap, true) > 0))
            return true;
    }
    return false;
}

}  // namespace velmorak
