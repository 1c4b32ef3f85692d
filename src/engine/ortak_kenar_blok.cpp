// Common-edge blocks and arrays of the nesting engine (see the header).
#include "engine/ortak_kenar_blok.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor_ortak.h"
#include "engine/tasan_delik.h"
#include "parts/cizim_kontrol.h"

namespace velmorak {

using namespace motor_detay;

namespace {

const Parca& parca(const Is& is_, int t) {
    if (t < 0 || static_cast<std::size_t>(t) >= is_.parcalar.size() || !is_.parcalar[static_cast<std::size_t>(t)])
        throw AnahtarHatasi("Parça türü işte yok: " + std::to_string(t));
    return *is_.parcalar[static_cast<std::size_t>(t)];
}

// "%g": six significant digits, no trailing zeros.
std::string genel_sayi(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", x);
    return b;
}

// A setting of the options: empty, zero or missing gives varsayilan.
double secenek_sayisi(const Json& s, const char* anahtar, double varsayilan) {
    const Json* v = oku(s, anahtar);
    if (!v || !truthy(*v)) return varsayilan;
    const auto n = as_number(*v);
    if (!n || !std::isfinite(*n)) throw DonusumHatasi(std::string("Sayıya çevrilemeyen seçenek değeri: ") + anahtar);
    return *n;
}

std::size_t hat_karmasi(const Nokta_listesi& n) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(n.data()), n.size() * sizeof(Nokta)));
}

Json nokta_json(Nokta p) { return Json::array({p.x, p.y}); }

Nokta json_nokta(const Json& v) {
    if (!v.is_array() || v.size() < 2) throw DegerHatasi("Ortak kenar çizgisinin bir noktası okunamadı.");
    const auto x = as_number(v[0]), y = as_number(v[1]);
    if (!x || !y) throw DegerHatasi("Ortak kenar çizgisinin bir noktası okunamadı.");
    return {*x, *y};
}

bool izinli(const std::vector<double>& izin, double a) {
    return std::any_of(izin.begin(), izin.end(), [&](double b) { return _ayni_aci(a, b); });
}

void nedeni_sil(Motor& m, int t) {
    if (m.coedge_disi && m.coedge_disi->is_object()) m.coedge_disi->erase(std::to_string(t));
}

ClipperLib::Paths en_buyuk(const ClipperLib::Paths& p) {
    if (p.empty()) return {};
    std::size_t en = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        if (std::fabs(ClipperLib::Area(p[i])) > std::fabs(ClipperLib::Area(p[en]))) en = i;
    return {p[en]};
}

Nokta_listesi mm_yol(const ClipperLib::Path& p) {
    Nokta_listesi n;
    for (const ClipperLib::IntPoint& q : p)
        n.push_back({static_cast<double>(q.X) / ortak_kenar::_OLCEK, static_cast<double>(q.Y) / ortak_kenar::_OLCEK});
    return n;
}

}  // namespace

// ------------------------------------------------------------ the outline a type takes up

Nokta_listesi kapladigi_dis(const Parca& p) {
    if (p.delikler.empty() || p.dis.size() < 3) return p.dis;
    // A part past the placement core's bounds is placed as a stand-in and
    // keeps its outline here.
    const auto sigar = [](const Nokta_listesi& l) {
        return std::all_of(l.begin(), l.end(), [](const Nokta& q) {
            return std::abs(q.x) <= AZAMI_PARCA_OLCUSU_MM && std::abs(q.y) <= AZAMI_PARCA_OLCUSU_MM;
        });
    };
    if (!sigar(p.dis) || !std::all_of(p.delikler.begin(), p.delikler.end(), sigar)) return p.dis;
    // The drawn points by their Clipper point, so the joined outline keeps
    // them exact and only the crossings are new.
    struct Karma {
        std::size_t operator()(const ClipperLib::IntPoint& q) const {
            return std::hash<long long>{}(q.X) ^ (std::hash<long long>{}(q.Y) * 0x9e3779b97f4a7c15ULL);
        }
    };
    std::unordered_map<ClipperLib::IntPoint, Nokta, Karma> cizilen;
    const auto tam = [&](const Nokta_listesi& n) {
        ClipperLib::Path q = ortak_kenar::_int(n);
        for (std::size_t i = 0; i < q.size(); ++i) cizilen.emplace(q[i], n[i]);
        return q;
    };
    // A hole counts once it reaches past the wall tolerance: the common
    // edge's gap is a cut width, far below the part gap the placement
    // shapes' simplification answers for.
    const double pay = ortak_kenar::_DOGRU_TOL;
    // A hole whose box keeps the tolerance clear of every edge's box and
    // which starts inside lies wholly inside: only the others are measured.
    // The edges stand in a grid of about as many cells as they are; an
    // outline whose edges' boxes would fill far more cells than that (long
    // slanted spikes) has every hole measured.
    const std::size_t N = p.dis.size();
    const Cizim_kutusu K = kutu(p.dis);
    const long long yan =
        std::clamp(static_cast<long long>(std::ceil(std::sqrt(static_cast<double>(N)))), 1LL, 1024LL);
    const double hw = std::max((K[2] - K[0]) / static_cast<double>(yan), 1e-9);
    const double hh = std::max((K[3] - K[1]) / static_cast<double>(yan), 1e-9);
    const auto sutun = [&](double x) {
        return std::clamp(static_cast<long long>(std::floor((x - K[0]) / hw)), 0LL, yan - 1);
    };
    const auto satir = [&](double y) {
        return std::clamp(static_cast<long long>(std::floor((y - K[1]) / hh)), 0LL, yan - 1);
    };
    std::vector<std::vector<std::size_t>> hucreler(static_cast<std::size_t>(yan * yan));
    std::vector<Cizim_kutusu> kenar_kutulari(N);
    const long long butce = 16 * static_cast<long long>(N) + 4096;
    long long kayit = 0;
    for (std::size_t i = 0; i < N && kayit <= butce; ++i) {
        const Nokta a = p.dis[i], b = p.dis[(i + 1) % N];
        kenar_kutulari[i] = {std::min(a.x, b.x) - pay, std::min(a.y, b.y) - pay, std::max(a.x, b.x) + pay,
                             std::max(a.y, b.y) + pay};
        const Cizim_kutusu& k = kenar_kutulari[i];
        kayit += (satir(k[3]) - satir(k[1]) + 1) * (sutun(k[2]) - sutun(k[0]) + 1);
        if (kayit > butce) break;
        for (long long r = satir(k[1]); r <= satir(k[3]); ++r)
            for (long long c = sutun(k[0]); c <= sutun(k[2]); ++c) hucreler[static_cast<std::size_t>(r * yan + c)].push_back(i);
    }
    const bool izgarali = kayit <= butce;
    const auto icte = [&](const Nokta_listesi& h) {
        if (!izgarali || h.empty()) return false;
        const Cizim_kutusu k = kutu(h);
        if (!(k[0] > K[0] && k[1] > K[1] && k[2] < K[2] && k[3] < K[3])) return false;
        for (long long r = satir(k[1]); r <= satir(k[3]); ++r)
            for (long long c = sutun(k[0]); c <= sutun(k[2]); ++c)
                for (std::size_t i : hucreler[static_cast<std::size_t>(r * yan + c)]) {
                    const Cizim_kutusu& e = kenar_kutulari[i];
                    if (e[0] <= k[2] && e[2] >= k[0] && e[1] <= k[3] && e[3] >= k[1]) return false;
                }
        return nokta_icinde_mi(h.front(), p.dis);
    };
    const ClipperLib::Path dis = tam(p.dis);
    ClipperLib::Paths delikler;
    for (const Nokta_listesi& h : p.delikler)
        if (!icte(h)) delikler.push_back(tam(h));
    const std::size_t n = delikler.size();
    if (n == 0) return p.dis;
    const ClipperLib::Path birlesik =
        tasan_delikleri_kat(dis, delikler, static_cast<Tam>(std::llround(pay * ortak_kenar::_OLCEK)));
    if (delikler.size() == n) return p.dis;
    Nokta_listesi r;
    r.reserve(birlesik.size());
    for (const ClipperLib::IntPoint& q : birlesik) {
        const auto it = cizilen.find(q);
        r.push_back(it != cizilen.end() ? it->second
                                        : Nokta{static_cast<double>(q.X) / ortak_kenar::_OLCEK,
                                                static_cast<double>(q.Y) / ortak_kenar::_OLCEK});
    }
    return r;
}

// ------------------------------------------------------------ gap and rectangle tests

double coedge_boslugu(const Motor& m) {
    const Json& a = m.is_.ayarlar;
    if (!acik(a, "kerf_aktif", false)) {
        const Json* k = oku(a, "kerf");
        if (!k || k->is_null()) return 0.0;
        const auto n = k->is_boolean() ? std::optional<double>(k->get<bool>() ? 1.0 : 0.0) : as_number(*k);
        if (!n) throw DonusumHatasi("İş ayarlarındaki kerf bir sayı değil.");
        return *n;
    }
    // The cutting layer's kerf, when chosen, stands for both sides.
    if (acik(a, "kerf_parametreden", false)) {
        const Json* kayit = oku(m.is_.katman_parametreleri, "kesim");
        const Json* bolum = kayit ? oku(*kayit, "kesim") : nullptr;
        const Json* kerf = bolum ? oku(*bolum, "kerf") : nullptr;
        if (kerf && truthy(*kerf)) {
            const auto k = as_number(*kerf);
            return k ? 2.0 * std::max(0.0, *k / 2) : 0.0;
        }
    }
    const Json* v = oku(a, "kerf_dis");
    std::optional<double> d;
    if (!v || v->is_null()) {
        const Json* k = oku(a, "kerf");
        d = (k && truthy(*k)) ? as_number(*k) : std::optional<double>(0.0);
        if (d) *d /= 2;
    } else {
        d = as_number(*v);
    }
    return d ? 2.0 * std::max(0.0, *d) : 0.0;
}

namespace {

// The first value of `anahtar` that is set (not absent, not null) in the
// layers, nearest first.
const Json* ilk_deger(std::initializer_list<const Json*> katmanlar, const char* anahtar) {
    for (const Json* j : katmanlar)
        if (const Json* v = j ? oku(*j, anahtar) : nullptr; v && !v->is_null()) return v;
    return nullptr;
}

double erim_sayisi(const Json* v) {
    if (!v || !truthy(*v)) return 0.0;
    const auto n = as_number(*v);
    return n && std::isfinite(*n) ? std::max(0.0, *n) : 0.0;
}

// A compensated cut under one copy's settings, laid as the cutting plan lays
// them (the job's, with the cutting layer's kerf when chosen; the sheet's
// technique; the part's technique page, whose lone cut width stands for both
// sides; the copy's own compensation): how far its beam reaches past the
// copy's outline, and how far the piece it leaves stands out past it (the
// compensation past half the kerf).
struct KesimErimi {
    double erim = 0.0, fazla = 0.0;
    double yol = 0.0;  // how far the outline's path runs past the outline
};

KesimErimi kesim_erimi(const Is& is_, const Json* levha, const Json* parca, const Json* kopya, bool aktif) {
    if (!aktif) return {};
    const Json& a = is_.ayarlar;
    double kerf = erim_sayisi(oku(a, "kerf"));
    std::optional<double> taban_yan;  // the layer's kerf: both sides
    if (acik(a, "kerf_parametreden", false)) {
        const Json* kayit = oku(is_.katman_parametreleri, "kesim");
        const Json* bolum = kayit ? oku(*kayit, "kesim") : nullptr;
        if (const double k = erim_sayisi(bolum ? oku(*bolum, "kerf") : nullptr); k > 0) {
            kerf = k;
            taban_yan = k / 2;
        }
    }
    if (const Json* k = ilk_deger({parca, levha}, "kerf")) kerf = erim_sayisi(k);
    const double yari = kerf / 2;
    const bool parca_eski = parca && oku(*parca, "kerf") && !oku(*parca, "kerf_dis");
    const auto taraf = [&](const char* anahtar) {
        if (const Json* v = ilk_deger({kopya}, anahtar)) return erim_sayisi(v);
        if (parca_eski) return erim_sayisi(oku(*parca, "kerf")) / 2;
        if (const Json* v = ilk_deger({parca, levha}, anahtar)) return erim_sayisi(v);
        if (taban_yan) return *taban_yan;
        const Json* v = oku(a, anahtar);
        return v && !v->is_null() ? erim_sayisi(v) : yari;
    };
    const double yan = std::max(taraf("kerf_dis"), taraf("kerf_ic"));
    return {yan + yari, std::max(0.0, yan - yari), taraf("kerf_dis")};
}

bool teknik_var(const Json* t) { return t && t->is_object() && !t->empty(); }

}  // namespace

namespace {

// The switch as the plan reads it: the sheet's over the job's, the part's
// own over both.
bool telafi_acik(const Is& is_, const Json* levha, const Json* parca) {
    bool aktif = acik(is_.ayarlar, "kerf_aktif", false);
    if (const Json* v = ilk_deger({levha}, "kerf_aktif")) aktif = truthy(*v);
    if (const Json* v = ilk_deger({parca}, "kerf_aktif")) aktif = truthy(*v);
    return aktif;
}

const Json* parca_teknigi(const Is& is_, int tur) {
    if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size()) return nullptr;
    const auto& p = is_.parcalar[static_cast<std::size_t>(tur)];
    return p && p->teknik && teknik_var(&*p->teknik) ? &*p->teknik : nullptr;
}

// The sheets' techniques a copy may be cut by: none (a sheet yet to be
// nested) and each sheet's own.
std::vector<const Json*> levha_teknikleri(const Is& is_) {
    std::vector<const Json*> r{nullptr};
    for (const Levha& l : is_.levhalar)
        if (teknik_var(&l.teknik)) r.push_back(&l.teknik);
    return r;
}

// Per job part type, the largest reach and oversize of its cuts over every
// place its copies may be cut: each sheet's technique (and none, for a
// sheet yet to be nested), and each of its copies with compensation of its
// own (the copy's own over all).
std::vector<KesimErimi> tur_erimleri(const Is& is_) {
    std::vector<KesimErimi> sonuc(is_.parcalar.size());
    const auto ekle = [&](std::size_t t, const KesimErimi& e) {
        sonuc[t].erim = std::max(sonuc[t].erim, e.erim);
        sonuc[t].fazla = std::max(sonuc[t].fazla, e.fazla);
        sonuc[t].yol = std::max(sonuc[t].yol, e.yol);
    };
    for (const Json* lt : levha_teknikleri(is_)) {
        // The parts without a page of their own share one reckoning.
        const KesimErimi ortak = kesim_erimi(is_, lt, nullptr, nullptr, telafi_acik(is_, lt, nullptr));
        for (std::size_t t = 0; t < sonuc.size(); ++t) {
            const Json* pt = parca_teknigi(is_, static_cast<int>(t));
            ekle(t, pt ? kesim_erimi(is_, lt, pt, nullptr, telafi_acik(is_, lt, pt)) : ortak);
        }
    }
    for (const Levha& l : is_.levhalar)
        for (const auto& [i, elle] : l.telafi) {
            if (i < 0 || static_cast<std::size_t>(i) >= l.parcalar.size() || elle.is_null()) continue;
            const int tur = l.parcalar[static_cast<std::size_t>(i)].tur;
            if (tur < 0 || static_cast<std::size_t>(tur) >= sonuc.size()) continue;
            const Json* lt = teknik_var(&l.teknik) ? &l.teknik : nullptr;
            const bool aktif = elle.is_object() ? acik(elle, "aktif", true) : truthy(elle);
            ekle(static_cast<std::size_t>(tur),
                 kesim_erimi(is_, lt, parca_teknigi(is_, tur), elle.is_object() ? &elle : nullptr, aktif));
        }
    return sonuc;
}

}  // namespace

double telafi_erimi(const Motor& m) { return telafi_erimi(m.is_); }

double telafi_erimi(const Is& is_) {
    double erim = 0.0, fazla = 0.0;
    for (const KesimErimi& e : tur_erimleri(is_)) {
        erim = std::max(erim, e.erim);
        fazla = std::max(fazla, e.fazla);
    }
    // A job without parts still answers for its settings and sheets.
    if (is_.parcalar.empty()) {
        for (const Json* lt : levha_teknikleri(is_)) {
            const KesimErimi e = kesim_erimi(is_, lt, nullptr, nullptr, telafi_acik(is_, lt, nullptr));
            erim = std::max(erim, e.erim);
            fazla = std::max(fazla, e.fazla);
        }
    }
    // Two neighbours: one's beam past its outline, and the other's piece
    // standing out past its own.
    return erim > 0 ? erim + fazla : 0.0;
}

double kenar_erimi(const Is& is_) {
    double yol = 0.0;
    for (const KesimErimi& e : tur_erimleri(is_)) yol = std::max(yol, e.yol);
    return yol;
}

namespace {

// Copy i's reach when it has compensation of its own; none when it is cut
// as its type on the sheet.
std::optional<double> kendi_erimi(const Is& is_, const Levha& levha, std::size_t i, const Json* lt) {
    const auto e = levha.telafi.find(static_cast<int>(i));
    if (e == levha.telafi.end() || e->second.is_null()) return std::nullopt;
    const Json& elle = e->second;
    const bool aktif = elle.is_object() ? acik(elle, "aktif", true) : truthy(elle);
    return kesim_erimi(is_, lt, parca_teknigi(is_, levha.parcalar.at(i).tur), elle.is_object() ? &elle : nullptr, aktif).yol;
}

double turun_erimi(const Is& is_, int tur, const Json* lt) {
    const Json* pt = parca_teknigi(is_, tur);
    return kesim_erimi(is_, lt, pt, nullptr, telafi_acik(is_, lt, pt)).yol;
}

}  // namespace

double kopya_kenar_erimi(const Is& is_, const Levha& levha, std::size_t i) {
    const Json* lt = teknik_var(&levha.teknik) ? &levha.teknik : nullptr;
    if (const auto e = kendi_erimi(is_, levha, i, lt)) return *e;
    return turun_erimi(is_, levha.parcalar.at(i).tur, lt);
}

std::vector<double> kopya_kenar_erimleri(const Is& is_, const Levha& levha) {
    std::vector<double> sonuc(levha.parcalar.size(), 0.0);
    const Json* lt = teknik_var(&levha.teknik) ? &levha.teknik : nullptr;
    // Copies without compensation of their own are cut alike per type.
    std::map<int, double> turda;
    for (std::size_t i = 0; i < sonuc.size(); ++i) {
        if (const auto e = kendi_erimi(is_, levha, i, lt)) {
            sonuc[i] = *e;
            continue;
        }
        const int tur = levha.parcalar[i].tur;
        auto it = turda.find(tur);
        if (it == turda.end()) it = turda.emplace(tur, turun_erimi(is_, tur, lt)).first;
        sonuc[i] = it->second;
    }
    return sonuc;
}

std::vector<double> aralik_paylari(const Is& is_, double g) {
    const std::vector<KesimErimi> e = tur_erimleri(is_);
    std::vector<double> pay(e.size(), g / 2);
    if (!std::isfinite(g)) return pay;  // a gap that is no number stays one
    // A pair of copies A, B keeps the gap, and A's beam off B's as-cut
    // piece: erim(A) + fazla(B), both ways. Each copy grows by its own
    // share, so that any two shares add up to that: the larger of half the
    // gap, its reach less a share phi its neighbour's growth always covers,
    // and its oversize plus phi. phi is the least half cut width of the
    // compensated types (erim - fazla is the kerf, or the reach when the
    // compensation is under half the kerf), and no more than half the gap
    // while an uncompensated type is there to take it: an uncompensated
    // copy then grows by half the gap alone, as in a job without
    // compensation, and a job compensated alike everywhere keeps its one
    // gap, the larger of the gap and erim + fazla.
    bool telafili = false, telafisiz = false;
    double phi = std::numeric_limits<double>::infinity();
    for (const KesimErimi& k : e) {
        if (k.erim > 0) {
            telafili = true;
            phi = std::min(phi, (k.erim - k.fazla) / 2);
        } else {
            telafisiz = true;
        }
    }
    if (!telafili) return pay;
    if (!telafisiz && std::all_of(e.begin(), e.end(), [&](const KesimErimi& k) {
            return k.erim == e.front().erim && k.fazla == e.front().fazla;
        })) {
        const double erim = e.front().erim + e.front().fazla;
        return std::vector<double>(e.size(), (erim > g ? erim : g) / 2);
    }
    if (telafisiz) phi = std::min(phi, g / 2);
    phi = std::max(0.0, phi);
    for (std::size_t t = 0; t < e.size(); ++t)
        if (e[t].erim > 0) pay[t] = std::max({g / 2, e[t].erim - phi, e[t].fazla + phi});
    return pay;
}

std::optional<std::array<double, 3>> _dikdortgen_tur(Motor& m, int t) {
    Parca& p = *m.is_.parcalar.at(static_cast<std::size_t>(t));
    if (p.dis.empty()) return std::nullopt;
    const double b = acik(m.is_.ayarlar, "otomatik_hizala", true) ? taban_acisi(p) : 0.0;
    // A hole over an edge leaves the drawn part short of the box: its
    // copies are cut along their contours, never as cells.
    const Nokta_listesi dis = kapladigi_dis(p);
    if (dis != p.dis) return std::nullopt;
    const Cizim_kutusu k = kutu(donustur(dis, b, 0.0, 0.0));
    const double w = k[2] - k[0], h = k[3] - k[1];
    if (!(w > 0) || !(h > 0) || std::fabs(p.alan) < 0.995 * w * h) return std::nullopt;
    return std::array<double, 3>{b, w, h};
}

bool dikdortgen_mi(const Motor& m, const Yerlesim& y) {
    const Parca& p = parca(m.is_, y.tur);
    const std::array<double, 4> k = m._gercek_kutu(y);
    // Cells are cut along their sides: a hole over an edge would be cut
    // past them into the next cell.
    return std::fabs(alan_hesapla(p.dis)) >= 0.995 * (k[2] - k[0]) * (k[3] - k[1]) && kapladigi_dis(p) == p.dis;
}

// ------------------------------------------------------------ edge profile

std::vector<KenarProfili> _kenar_profili(Motor& m, int t) {
    Parca& p = *m.is_.parcalar.at(static_cast<std::size_t>(t));
    if (p.dis.empty()) return {};
    const double b = acik(m.is_.ayarlar, "otomatik_hizala", true) ? taban_acisi(p) : 0.0;
    // A hole over an edge takes that edge's stretch: copies side by side
    // or one above the other share only what it leaves straight. A grid
    // block of full rectangles cuts its cells' outlines, so only a type
    // whose outline taken up is its drawn outer contour is one; any other
    // is cut along its drawn contour, its shared stretches midway between
    // the drawn edges.
    const Nokta_listesi dis = kapladigi_dis(p);
    const bool cizildigi_gibi = dis == p.dis;
    const double alan = std::fabs(alan_hesapla(dis));
    std::vector<KenarProfili> sonuc;
    for (double yon : {b, floormod(b + 90.0, 360.0)}) {
        Nokta_listesi d = donustur(dis, yon, 0.0, 0.0);
        const Cizim_kutusu k = kutu(d);
        for (Nokta& q : d) q = {q.x - k[0], q.y - k[1]};
        const double w = k[2] - k[0], h = k[3] - k[1];
        if (!(w > 0) || !(h > 0)) continue;
        const bool dik = cizildigi_gibi && alan >= 0.995 * w * h;
        std::vector<std::pair<double, double>> sol, sag, alt, ust;
        const std::size_t n = d.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Nokta a = d[i], c = d[(i + 1) % n];
            if (std::fabs(a.x - c.x) < 0.01) {
                const std::pair<double, double> ar{std::min(a.y, c.y), std::max(a.y, c.y)};
                if (std::fabs(a.x) < 0.01 && std::fabs(c.x) < 0.01) sol.push_back(ar);
                else if (std::fabs(a.x - w) < 0.01 && std::fabs(c.x - w) < 0.01) sag.push_back(ar);
            }
            if (std::fabs(a.y - c.y) < 0.01) {
                const std::pair<double, double> ar{std::min(a.x, c.x), std::max(a.x, c.x)};
                if (std::fabs(a.y) < 0.01 && std::fabs(c.y) < 0.01) alt.push_back(ar);
                else if (std::fabs(a.y - h) < 0.01 && std::fabs(c.y - h) < 0.01) ust.push_back(ar);
            }
        }
        const auto ortak = [](const auto& A, const auto& B) {
            double s = 0.0;
            for (const auto& [a0, a1] : A)
                for (const auto& [b0, b1] : B) s += std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
            return s;
        };
        KenarProfili r{yon, w, h, 0.0, 0.0, dik, alan / (w * h)};
        r.yan = dik ? h : ortak(sag, sol);
        r.ust = dik ? w : ortak(ust, alt);
        sonuc.push_back(r);
    }
    return sonuc;
}

// ------------------------------------------------------------ blocks

std::pair<int, int> izgara(int k, double cw, double ch, double ust, double g, double lmin, bool sadece_sira) {
    if (sadece_sira || ust < lmin) return {1, k};
    std::tuple<double, int, int> en{std::numeric_limits<double>::infinity(), 1, k};
    bool var = false;
    for (int r = 1; r <= k; ++r) {
        if (k % r != 0) continue;
        const int c = k / r;
        const double W = c * cw + (c - 1) * g, H = r * ch + (r - 1) * g;
        const double oran = std::max(W, H) / std::max(1e-09, std::min(W, H));
        if (!var || oran < std::get<0>(en)) en = {oran, r, c};
        var = true;
    }
    return {std::get<1>(en), std::get<2>(en)};
}

std::shared_ptr<SanalTur> dikdortgen_blok(const std::vector<UyeYeri>& uyeler, const Is& is_,
                                          const std::vector<double>& acilar, double bosluk) {
    if (uyeler.empty()) throw DegerHatasi("Üyesiz ortak kenar bloğu kurulamaz.");
    auto b = std::make_shared<SanalTur>();
    double W = 0.0, H = 0.0, alan = 0.0;
    int oncelik = std::numeric_limits<int>::max();
    Json hucreler = Json::array();
    // A member stands in its cell by the outline it takes up.
    std::map<int, Nokta_listesi> kapladigi;
    for (const UyeYeri& u : uyeler) {
        const Parca& p = parca(is_, u.t);
        auto it = kapladigi.find(u.t);
        if (it == kapladigi.end()) it = kapladigi.emplace(u.t, kapladigi_dis(p)).first;
        const Cizim_kutusu k = kutu(donustur(it->second, u.m, 0.0, 0.0));
        const double ox = u.hucre.x - k[0], oy = u.hucre.y - k[1];
        b->uyeler.push_back({u.t, u.m, ox, oy});
        hucreler.push_back(Json::array({u.hucre.x, u.hucre.y, u.hucre.x + u.boyut.x, u.hucre.y + u.boyut.y}));
        for (const Nokta_listesi& d : p.delikler) b->delikler.push_back(donustur(d, u.m, ox, oy));
        W = std::max(W, u.hucre.x + u.boyut.x);
        H = std::max(H, u.hucre.y + u.boyut.y);
        alan += p.alan;
        oncelik = std::min(oncelik, p.oncelik.value_or(3));
    }
    b->dis = {{0.0, 0.0}, {W, 0.0}, {W, H}, {0.0, H}};
    b->genislik = W;
    b->yukseklik = H;
    b->alan = alan;
    b->acilar = acilar;
    b->bosluk = bosluk;
    b->ayna_izni = false;
    b->oncelik = oncelik;
    b->ad = "ortak kenar";
    // The cells in block coordinates; the opening carries them onto the sheet.
    b->grup = Json{{"hucreler", hucreler}, {"bosluk", bosluk}};
    return b;
}

bool gercek_sekil(SanalTur& b, const Is& is_) {
    const double O = ortak_kenar::_OLCEK;
    const double k = (b.bosluk / 2 + 0.02) * O;
    // The outline joins the members' outer contours (a hole over an edge
    // stays a member's hole, which the shapes join as they join a part's);
    // each member's convex ring holds the outline it takes up, hole and all.
    std::vector<Nokta_listesi> uyeler;
    ClipperLib::Paths yollar;
    std::map<int, Nokta_listesi> kapladigi;
    for (const SanalTur::Uye& u : b.uyeler) {
        const Parca& p = parca(is_, u.tur);
        auto it = kapladigi.find(u.tur);
        if (it == kapladigi.end()) it = kapladigi.emplace(u.tur, kapladigi_dis(p)).first;
        uyeler.push_back(ortak_kenar::ccw(donustur(it->second, u.aci, u.ox, u.oy)));
        yollar.push_back(ortak_kenar::_int(ortak_kenar::ccw(donustur(p.dis, u.aci, u.ox, u.oy))));
    }
    ClipperLib::PolyTree agac;
    std::vector<Nokta_listesi> parcalar;
    try {
        ClipperLib::ClipperOffset buyut(8.0);
        buyut.AddPaths(yollar, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        ClipperLib::Paths genis;
        buyut.Execute(genis, k);
        ClipperLib::ClipperOffset kucult(8.0);
        kucult.AddPaths(genis, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        kucult.Execute(agac, -k);
        if (agac.ChildCount() != 1) return false;
        const ClipperLib::PolyNode& dis = *agac.Childs[0];
        if (std::fabs(ClipperLib::Area(dis.Contour)) / (O * O) >= 0.97 * b.genislik * b.yukseklik) return false;
        for (const Nokta_listesi& u : uyeler) {
            ClipperLib::ClipperOffset o(8.0);
            o.AddPath(ortak_kenar::_int(_dis_bukey_zarf(u)), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            ClipperLib::Paths p;
            o.Execute(p, k);
            if (!p.empty()) parcalar.push_back(mm_yol(en_buyuk(p)[0]));
        }
        b.dis = mm_yol(dis.Contour);
        b.dis_parcalar = std::move(parcalar);
        for (const ClipperLib::PolyNode* delik : dis.Childs) b.delikler.push_back(mm_yol(delik->Contour));
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(std::string("Ortak kenar bloğunun dış hattı çıkarılamadı: ") + e.what());
    }
    return true;
}

ortak_kenar::Eslesme tam_eslesme(const Is& is_, int t_a, int t_b, const Eslesme& e) {
    if (!e.ortak.is_array() || e.ortak.size() != 2) throw DegerHatasi("Eşleşmenin ortak çizgisi iki noktalı değil.");
    ortak_kenar::Eslesme t;
    t.aci_a = e.aci_a;
    t.aci_b = e.aci_b;
    t.kay_a = e.kay_a;
    t.kay_b = e.kay_b;
    t.ortak = {json_nokta(e.ortak[0]), json_nokta(e.ortak[1])};
    t.puan = e.puan;
    const auto dis = [&](int t) { return e.kapladigi ? kapladigi_dis(parca(is_, t)) : parca(is_, t).dis; };
    t.dis_a = ortak_kenar::ccw(donustur(dis(t_a), e.aci_a, e.kay_a.x, e.kay_a.y));
    t.dis_b = ortak_kenar::ccw(donustur(dis(t_b), e.aci_b, e.kay_b.x, e.kay_b.y));
    t.uzunluk = std::hypot(t.ortak.second.x - t.ortak.first.x, t.ortak.second.y - t.ortak.first.y);
    t.g = e.g;
    return t;
}

std::shared_ptr<SanalTur> genel_blok(const Is& is_, int t_a, int t_b, const Eslesme& e,
                                     const std::vector<double>& acilar) {
    const Parca& a = parca(is_, t_a);
    const Parca& b = parca(is_, t_b);
    auto blok = std::make_shared<SanalTur>();
    blok->genel = true;
    blok->uyeler = {{t_a, e.aci_a, e.kay_a.x, e.kay_a.y}, {t_b, e.aci_b, e.kay_b.x, e.kay_b.y}};
    blok->ortak = Json::array({e.ortak});
    for (const Nokta_listesi& d : a.delikler) blok->delikler.push_back(donustur(d, e.aci_a, e.kay_a.x, e.kay_a.y));
    for (const Nokta_listesi& d : b.delikler) blok->delikler.push_back(donustur(d, e.aci_b, e.kay_b.x, e.kay_b.y));
    // The outline joins the outer contours; a hole over an edge stays a
    // member's hole, which the shapes join as they join a part's.
    Eslesme hat = e;
    hat.kapladigi = false;
    blok->dis = ortak_kenar::blok_dis(tam_eslesme(is_, t_a, t_b, hat));
    const Cizim_kutusu k = kutu(blok->dis);
    blok->genislik = k[2] - k[0];
    blok->yukseklik = k[3] - k[1];
    blok->alan = a.alan + b.alan;
    blok->acilar = acilar;
    blok->bosluk = e.g;
    blok->ayna_izni = false;
    blok->oncelik = std::min(a.oncelik.value_or(3), b.oncelik.value_or(3));
    blok->ad = "ortak kenar";
    return blok;
}

std::optional<Json> ortak_grubu_ac(const SanalTur& b, const Yerlesim& yer, const Json& indeksler) {
    if (b.cift) return std::nullopt;
    if (b.genel) {
        Json ortak = Json::array();
        for (const Json& c : b.ortak) {
            Nokta_listesi n;
            for (const Json& p : c) n.push_back(json_nokta(p));
            Json cizgi = Json::array();
            for (Nokta q : donustur(n, yer.aci, yer.x, yer.y)) cizgi.push_back(nokta_json(q));
            ortak.push_back(std::move(cizgi));
        }
        return Json{{"tip", "genel"}, {"indeksler", indeksler}, {"ortak", std::move(ortak)}, {"bosluk", b.bosluk}};
    }
    if (!b.grup) return std::nullopt;
    Json hucreler = Json::array();
    if (const Json* h = oku(*b.grup, "hucreler"))
        for (const Json& c : *h) {
            const Nokta_listesi koseler =
                donustur({json_nokta(Json::array({c[0], c[1]})), json_nokta(Json::array({c[2], c[3]}))}, yer.aci,
                         yer.x, yer.y);
            const auto r = [](double v) { return sifir_normalle(yuvarla_ondalik(v, 6)); };
            hucreler.push_back(Json::array({r(std::min(koseler[0].x, koseler[1].x)),
                                            r(std::min(koseler[0].y, koseler[1].y)),
                                            r(std::max(koseler[0].x, koseler[1].x)),
                                            r(std::max(koseler[0].y, koseler[1].y))}));
        }
    Json g{{"indeksler", indeksler}, {"hucreler", std::move(hucreler)}, {"bosluk", b.bosluk}};
    if (acik(*b.grup, "kontur", false)) g["kontur"] = true;
    return g;
}

// ------------------------------------------------------------ preparation

namespace {

// The working values of one block preparation and its block operations.
struct Hazirlik {
    Motor& m;
    Kalanlar& kalanlar;
    double g = 0.0;
    double lmin = 0.0;
    bool sadece_sira = false;
    struct Uygun {
        double m, cw, ch, yan, ust;
        bool dik;
    };
    std::vector<std::pair<int, Uygun>> uygun;
    // The largest sheet's room inside its margins: a block must fit it.
    double plaka_g = std::numeric_limits<double>::infinity();
    double plaka_y = std::numeric_limits<double>::infinity();

    const Uygun* uygun_kaydi(int t) const {
        for (const auto& [u, r] : uygun)
            if (u == t) return &r;
        return nullptr;
    }
    int sayi(int t) const {
        const auto it = kalanlar.find(t);
        return it == kalanlar.end() ? 0 : it->second;
    }

    std::vector<double> blok_acilari(const std::vector<UyeYeri>& uyeler) const {
        std::vector<std::pair<int, double>> tm;
        for (const UyeYeri& u : uyeler) tm.emplace_back(u.t, u.m);
        return m.blok_acilari(tm);
    }

    void blok_ekle(const std::vector<UyeYeri>& uyeler, int adet) {
        std::shared_ptr<SanalTur> b = dikdortgen_blok(uyeler, m.is_, blok_acilari(uyeler), g);
        const bool kontur = std::any_of(uyeler.begin(), uyeler.end(), [&](const UyeYeri& u) {
            const Uygun* r = uygun_kaydi(u.t);
            return r && !r->dik;
        });
        if (kontur) {
            (*b->grup)["kontur"] = true;
            gercek_sekil(*b, m.is_);
        }
        const int P = static_cast<int>(m.turler->size());
        m.turler->append(std::move(b));
        kalanlar[P] = adet;
        for (const UyeYeri& u : uyeler) kalanlar[u.t] -= adet;
    }

    void genel_blok_ekle(int t_a, int t_b, const Eslesme& e, int adet) {
        std::shared_ptr<SanalTur> b = m.kancalar.genel_blok(m, t_a, t_b, e, m.blok_acilari({{t_a, e.aci_a}, {t_b, e.aci_b}}));
        if (!b) return;
        const int P = static_cast<int>(m.turler->size());
        m.turler->append(std::move(b));
        kalanlar[P] = adet;
        kalanlar[t_a] -= adet;
        kalanlar[t_b] -= adet;
    }

    std::optional<Eslesme> eslesme(int t_a, int t_b) const { return m.kancalar.eslesme(m, t_a, t_b, g, lmin, true); }

    bool esles_var() const { return m.kancalar.eslesme && m.kancalar.genel_blok; }

    void genel_coedge() {
        if (!esles_var()) return;
        const int n = static_cast<int>(m.is_.parcalar.size());
        for (int t = 0; t < n; ++t) {
            const int q = sayi(t);
            if (q < 2 || uygun_kaydi(t)) continue;
            const std::optional<Eslesme> e = eslesme(t, t);
            if (!e) continue;
            genel_blok_ekle(t, t, *e, q / 2);
            nedeni_sil(m, t);
        }
    }

    void genel_coedge_karisik() {
        if (!esles_var()) return;
        const int n = static_cast<int>(m.is_.parcalar.size());
        std::vector<int> tekler;
        for (int t = 0; t < n; ++t)
            for (int k = 0; k < std::max(0, sayi(t)) && tekler.size() <= 60; ++k) tekler.push_back(t);
        if (tekler.size() < 2 || tekler.size() > 60) return;
        std::vector<bool> kullanildi(tekler.size(), false);
        struct Aday {
            std::array<double, 3> puan;
            std::size_t i, j;
            Eslesme e;
        };
        std::vector<Aday> adaylar;
        for (std::size_t i = 0; i < tekler.size(); ++i)
            for (std::size_t j = i + 1; j < tekler.size(); ++j) {
                if (tekler[i] == tekler[j]) continue;
                if (auto e = eslesme(std::min(tekler[i], tekler[j]), std::max(tekler[i], tekler[j])))
                    adaylar.push_back({e->puan, i, j, *e});
            }
        std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& a, const Aday& b) { return a.puan > b.puan; });
        for (const Aday& a : adaylar) {
            if (kullanildi[a.i] || kullanildi[a.j] || a.puan[0] < 0.6) continue;
            kullanildi[a.i] = kullanildi[a.j] = true;
            const int ta = std::min(tekler[a.i], tekler[a.j]), tb = std::max(tekler[a.i], tekler[a.j]);
            genel_blok_ekle(ta, tb, a.e, 1);
            nedeni_sil(m, ta);
            nedeni_sil(m, tb);
        }
    }

    // Whether a block of box W × H fits the sheet at one of its angles.
    bool sigar(double W, double H, const std::vector<double>& acilar) const {
        return std::any_of(acilar.begin(), acilar.end(), [&](double a) {
            const bool yan = _ayni_aci(floormod(a, 180.0), 90.0);
            return (yan ? H : W) <= plaka_g && (yan ? W : H) <= plaka_y;
        });
    }
    // The block angles left once member t at angle a joins a block that
    // may take the angles A (as the engine's block angles: those every
    // member may take turned with it).
    std::vector<double> acilar_ile(std::vector<double> A, int t, double a) const {
        const std::vector<double> izin = m.is_.acilar(t);
        std::erase_if(A, [&](double B) { return !izinli(izin, floormod(a + B, 360.0)); });
        return A;
    }

    // sayi grid blocks of satir × sutun copies of t. A block that fits no
    // sheet is split into the largest blocks within satir × sutun that do,
    // the rest into one block as the grid arranges it; copies no block
    // takes are nested on their own.
    void izgara_ekle(int t, const Uygun& r, int satir, int sutun, int sayi) {
        if (sayi <= 0 || satir < 1 || sutun < 1 || satir * sutun < 2) return;
        std::vector<double> acilar = acilar_ile({0.0, 90.0, 180.0, 270.0}, t, r.m);
        if (acilar.empty()) acilar = {0.0};
        const auto sigan = [&](int a, int b) {
            return sigar(b * r.cw + (b - 1) * g, a * r.ch + (a - 1) * g, acilar);
        };
        if (sigan(satir, sutun)) {
            blok_ekle(yerlesim(t, r, satir, sutun), sayi);
            return;
        }
        // The most copies a block of at most satir rows and sutun columns
        // holds: for each row count the most columns that fit (a block
        // only outgrows the sheet as it gains columns).
        int en_a = 0, en_b = 0;
        for (int a = 1; a <= satir && sigan(a, 1); ++a) {
            int alt = 1, ust = sutun;
            while (alt < ust) {
                const int orta = alt + (ust - alt + 1) / 2;
                if (sigan(a, orta)) alt = orta;
                else ust = orta - 1;
            }
            if (static_cast<long long>(a) * alt > static_cast<long long>(en_a) * en_b) {
                en_a = a;
                en_b = alt;
            }
        }
        if (en_a * en_b < 2) return;
        const int toplam = satir * sutun * sayi, k = en_a * en_b;
        blok_ekle(yerlesim(t, r, en_a, en_b), toplam / k);
        const int kalan = toplam % k;
        if (kalan < 2) return;
        const auto [a, b] = izgara(kalan, r.cw, r.ch, en_a > 1 ? r.ust : 0.0, g, lmin, en_a == 1 || sadece_sira);
        izgara_ekle(t, r, a, b, 1);
    }

    std::vector<UyeYeri> yerlesim(int t, const Uygun& r, int satir, int sutun) const {
        std::vector<UyeYeri> u;
        for (int i = 0; i < satir; ++i)
            for (int j = 0; j < sutun; ++j)
                u.push_back({t, r.m, {j * (r.cw + g), i * (r.ch + g)}, {r.cw, r.ch}});
        return u;
    }
};

long long tam_bolum(double a, double b) { return tamsayiya<long long>(std::floor(a / b)); }

}  // namespace

Kalanlar _coedge_hazirla(Motor& m, Kalanlar kalanlar) {
    const Json& s = m.secenek;
    const std::optional<std::string> mod = metin(s, "coedge_mod");
    const bool hepsi = mod == "Hepsi";
    int n_max = 2;
    if (const Json* v = oku(s, "coedge_max"); v && truthy(*v)) {
        const auto x = as_number(*v);
        if (!x || !std::isfinite(*x)) throw DonusumHatasi("Sayıya çevrilemeyen seçenek değeri: coedge_max");
        n_max = std::max(2, tamsayiya<int>(std::clamp(std::trunc(*x), -1e9, 1e9)));
    }
    if (hepsi) n_max = 1'000'000;

    Hazirlik h{m, kalanlar, 0.0, 0.0, false, {}};
    h.lmin = secenek_sayisi(s, "coedge_min", 0.0);
    h.sadece_sira = mod == "Ayrılmak için";
    const bool ayni = acik(s, "coedge_ayni", false);

    std::vector<const Stok*> aktif;
    for (const Stok& st : m.is_.stoklar)
        if (st.aktif) aktif.push_back(&st);
    if (aktif.empty())
        for (const Stok& st : m.is_.stoklar) aktif.push_back(&st);
    double en_g = 3000.0, en_y = 1500.0;
    if (!aktif.empty()) {
        en_g = en_y = -std::numeric_limits<double>::infinity();
        for (const Stok* st : aktif) {
            en_g = std::max(en_g, st->genislik);
            en_y = std::max(en_y, st->yukseklik);
        }
    }
    const double kenar = m.marj(-1);
    const double plaka_g = en_g - 2 * kenar, plaka_y = en_y - 2 * kenar;
    h.plaka_g = plaka_g;
    h.plaka_y = plaka_y;
    h.g = m.kancalar.coedge_boslugu ? m.kancalar.coedge_boslugu(m) : coedge_boslugu(m);
    const int n_gercek = static_cast<int>(m.is_.parcalar.size());
    m.coedge_disi = Json::object();

    // Suitability.
    const Kalanlar giris = kalanlar;
    for (const auto& [t, adet] : giris) {
        if (t >= n_gercek || t < 0 || adet < 1) continue;
        const std::vector<double> izin = m.is_.acilar(t);
        std::optional<KenarProfili> sec;
        for (const KenarProfili& p : _kenar_profili(m, t)) {
            if (!izinli(izin, p.m)) continue;
            if (!sec || p.yan > sec->yan || (p.yan == sec->yan && p.h - p.w > sec->h - sec->w)) sec = p;
        }
        const std::string anahtar = std::to_string(t);
        if (!sec) {
            (*m.coedge_disi)[anahtar] = "izinli döndürme açısında uygun yön yok";
            continue;
        }
        if (sec->yan < h.lmin || sec->yan <= 0) {
            char b[64];
            std::snprintf(b, sizeof b, "%.1f", sec->yan);
            (*m.coedge_disi)[anahtar] = sec->yan > 0 ? "ortak kesilebilecek düz kenar " + std::string(b) + " mm < " +
                                                           genel_sayi(h.lmin) + " mm"
                                                     : std::string("kutu kenarında düz kenar yok");
            continue;
        }
        h.uygun.push_back({t, {sec->m, sec->w, sec->h, sec->yan, sec->ust >= h.lmin ? sec->ust : 0.0, sec->dik}});
    }

    // Same-part grid blocks.
    for (const auto& [t, r] : h.uygun) {
        int adet = h.sayi(t);
        if (hepsi) {
            std::string yon = "Otomatik";
            if (m._zorla_yon && !m._zorla_yon->empty()) yon = *m._zorla_yon;
            else if (auto y = metin(s, "yon")) yon = *y;
            double dolgu, ilerleme;
            if (yon == "Sol" || yon == "Sağ" || yon == "Yatay") std::tie(dolgu, ilerleme) = std::pair{plaka_y, plaka_g};
            else if (yon == "Alt" || yon == "Üst" || yon == "Dikey") std::tie(dolgu, ilerleme) = std::pair{plaka_g, plaka_y};
            else std::tie(dolgu, ilerleme) = std::pair{std::min(plaka_g, plaka_y), std::max(plaka_g, plaka_y)};
            const double pa = ayar_sayisi(m.is_.ayarlar, "parca_araligi");
            long long su = 1, sa = 1;
            std::pair<double, int> en{-1.0, 0};
            for (int k = 0; k < 2; ++k) {
                const double A = k == 0 ? dolgu : ilerleme, B = k == 0 ? ilerleme : dolgu;
                // Cells laid across A and stacked along B: a cell longer
                // than either leaves no block this way.
                if (r.cw > A || r.ch > B) continue;
                const long long su_k = std::max(1LL, tam_bolum(A + h.g, r.cw + h.g));
                const long long sa_k = r.ust >= h.lmin ? std::max(1LL, tam_bolum(B + h.g, r.ch + h.g)) : 1;
                const double H = sa_k * r.ch + (sa_k - 1) * h.g;
                const double n = static_cast<double>(su_k * sa_k) * std::max(1LL, tam_bolum(B + pa, H + pa));
                const double puan = r.dik ? n : (k == 0 ? 1.0 : 0.0);
                if (puan > en.first) {
                    en = {puan, k};
                    su = su_k;
                    sa = sa_k;
                }
            }
            while (adet >= 2) {
                const long long x = std::min<long long>(su, adet);
                const long long y = std::min<long long>(sa, adet / x);
                const long long n = x * y;
                if (n < 2) break;
                const int q = static_cast<int>(adet / n);
                h.izgara_ekle(t, r, static_cast<int>(y), static_cast<int>(x), q);
                adet -= static_cast<int>(n) * q;
            }
        } else {
            const int q = adet / n_max, kalan = adet - q * n_max;
            for (const auto& [k, sayi] : {std::pair{n_max, q}, std::pair{kalan, 1}}) {
                if (sayi <= 0 || k < 2) continue;
                const auto [satir, sutun] = izgara(k, r.cw, r.ch, r.ust, h.g, h.lmin, h.sadece_sira);
                h.izgara_ekle(t, r, satir, sutun, sayi);
            }
        }
    }

    // Same-part pairs of the types the grids did not take.
    h.genel_coedge();

    if (!ayni) {
        // Mixed rows of rectangles of one height.
        struct Yon {
            double a, w, h;
        };
        std::vector<std::pair<int, std::vector<Yon>>> yonler;
        for (const auto& [t, r] : h.uygun) {
            if (!r.dik) continue;
            const auto d = _dikdortgen_tur(m, t);
            if (!d) continue;
            const auto [a, w, hh] = *d;
            const std::vector<double> izin = m.is_.acilar(t);
            std::vector<Yon> tutulan;
            for (const Yon& y : {Yon{a, w, hh}, Yon{floormod(a + 90.0, 360.0), hh, w}})
                if (izinli(izin, y.a) && y.h >= h.lmin) tutulan.push_back(y);
            yonler.emplace_back(t, std::move(tutulan));
        }
        std::set<double, std::greater<>> yukseklikler;
        for (const auto& [t, ys] : yonler)
            for (const Yon& y : ys) yukseklikler.insert(yuvarla_ondalik(y.h, 2));
        for (double H0 : yukseklikler) {
            std::vector<std::pair<int, Yon>> liste;
            for (const auto& [t, ys] : yonler) {
                const auto it = std::find_if(ys.begin(), ys.end(), [&](const Yon& y) { return std::fabs(y.h - H0) < 0.01; });
                if (it == ys.end()) continue;
                for (int k = 0; k < h.sayi(t); ++k) liste.emplace_back(t, *it);
            }
            std::size_t bas = 0;
            while (liste.size() - bas >= 2) {
                const std::size_t son = std::min(liste.size(), bas + static_cast<std::size_t>(n_max));
                std::vector<UyeYeri> uyeler;
                std::vector<double> acilar{0.0, 90.0, 180.0, 270.0};
                double x = 0.0, H = 0.0;
                std::size_t i = bas;
                for (; i < son; ++i) {
                    const auto& [t, y] = liste[i];
                    // A row ends before it outgrows the sheet.
                    std::vector<double> A = h.acilar_ile(acilar, t, y.a);
                    if (A.empty()) A = {0.0};
                    if (!uyeler.empty() && !h.sigar(x + y.w, std::max(H, y.h), A)) break;
                    uyeler.push_back({t, y.a, {x, 0.0}, {y.w, y.h}});
                    acilar = std::move(A);
                    x += y.w + h.g;
                    H = std::max(H, y.h);
                }
                if (uyeler.size() >= 2) h.blok_ekle(uyeler, 1);
                bas = std::max(i, bas + 1);
            }
        }
        h.genel_coedge_karisik();
    }

    Kalanlar sonuc;
    for (const auto& [t, adet] : kalanlar)
        if (adet > 0) sonuc[t] = adet;
    return sonuc;
}

// ------------------------------------------------------------ hooks

void ortak_kenar_kancalari(MotorKancalari& k) {
    k.coedge_boslugu = [](Motor& m) { return coedge_boslugu(m); };
    k.coedge_hazirla = [](Motor& m, const Kalanlar& kalanlar) { return _coedge_hazirla(m, kalanlar); };
    k.genel_blok = [](Motor& m, int t_a, int t_b, const Eslesme& e, const std::vector<double>& acilar) {
        return genel_blok(m.is_, t_a, t_b, e, acilar);
    };
    // The pairing cache of this engine. The outlines enter the key through
    // their point count and a hash of their coordinates; when the outlines
    // they take up are paired, the holes enter it too (an edited hole is
    // paired again, and the outline taken up is made only then).
    using Anahtar = std::tuple<int, int, double, double, std::size_t, std::size_t, std::size_t, std::size_t,
                               std::vector<double>, std::vector<double>, bool, std::size_t, std::size_t>;
    auto onbellek = std::make_shared<std::map<Anahtar, std::optional<Eslesme>>>();
    k.eslesme = [onbellek](Motor& m, int t_a, int t_b, double g, double lmin,
                           bool kapladigi) -> std::optional<Eslesme> {
        const Parca& pa = parca(m.is_, t_a);
        const Parca& pb = parca(m.is_, t_b);
        const auto delik_karmasi = [&](const Parca& p) {
            if (!kapladigi) return std::size_t{0};
            std::size_t h = p.delikler.size();
            for (const Nokta_listesi& d : p.delikler) h = h * 1000003u ^ (hat_karmasi(d) + d.size());
            return h;
        };
        const std::vector<double> acilar_a = m.is_.acilar(t_a), acilar_b = m.is_.acilar(t_b);
        Anahtar anahtar{t_a,
                        t_b,
                        sifir_normalle(yuvarla_ondalik(g, 4)),
                        sifir_normalle(yuvarla_ondalik(lmin, 3)),
                        pa.dis.size(),
                        hat_karmasi(pa.dis),
                        pb.dis.size(),
                        hat_karmasi(pb.dis),
                        acilar_a,
                        acilar_b,
                        kapladigi,
                        delik_karmasi(pa),
                        delik_karmasi(pb)};
        if (const auto it = onbellek->find(anahtar); it != onbellek->end()) return it->second;
        const Nokta_listesi a = kapladigi ? kapladigi_dis(pa) : pa.dis;
        const Nokta_listesi b = kapladigi ? kapladigi_dis(pb) : pb.dis;
        std::optional<Eslesme> sonuc;
        if (const auto e = ortak_kenar::en_iyi_eslesme(a, acilar_a, b, acilar_b, g, std::max(lmin, 1.0),
                                                       t_a == t_b)) {
            Eslesme r;
            r.puan = e->puan;
            r.aci_a = e->aci_a;
            r.aci_b = e->aci_b;
            r.kay_a = e->kay_a;
            r.kay_b = e->kay_b;
            r.ortak = Json::array({nokta_json(e->ortak.first), nokta_json(e->ortak.second)});
            r.g = e->g;
            r.kapladigi = kapladigi;
            sonuc = r;
        }
        onbellek->emplace(std::move(anahtar), sonuc);
        return sonuc;
    };
}

// ------------------------------------------------------------ pair array

std::pair<std::vector<int>, std::optional<std::string>> genel_coedge_dizisi(Motor& m, Levha& levha, int idx,
                                                                           double satir, double sutun,
                                                                           std::optional<double> ara,
                                                                           std::optional<double> mikro_adet,
                                                                           std::optional<double> mikro_boyut) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= levha.parcalar.size())
        throw DegerHatasi("Levhada böyle bir parça yok: " + std::to_string(idx));
    const Yerlesim temel = levha.parcalar[static_cast<std::size_t>(idx)];
    const int t = temel.tur;
    if (temel.ayna) return {{}, "Aynalanmış parçada co-edge dizisi yapılamaz."};
    const double g = m.kancalar.coedge_boslugu ? m.kancalar.coedge_boslugu(m) : coedge_boslugu(m);
    double lmin = secenek_sayisi(m.secenek, "coedge_min", 0.0);
    if (lmin == 0.0)
        if (const Json* y = oku(m.is_.ayarlar, "yuva"); y && y->is_object()) lmin = secenek_sayisi(*y, "coedge_min", 0.0);
    if (lmin == 0.0) lmin = 10.0;
    const std::optional<Eslesme> e = m.kancalar.eslesme ? m.kancalar.eslesme(m, t, t, g, lmin, true) : std::nullopt;
    if (!e)
        return {{}, "Bu parçanın en az " + genel_sayi(lmin) + " mm'lik düz kenarı olan bir eşleşmesi bulunamadı."};

    const std::vector<double> izin = m.is_.acilar(t);
    struct Roller {
        double aci_ben;
        Nokta kay_ben;
        double aci_es;
        Nokta kay_es;
    };
    const Roller roller[2] = {{e->aci_a, e->kay_a, e->aci_b, e->kay_b}, {e->aci_b, e->kay_b, e->aci_a, e->kay_a}};
    const Roller* sec = &roller[0];
    for (const Roller& r : roller)
        if (izinli(izin, floormod(floormod(temel.aci - r.aci_ben, 360.0) + r.aci_es, 360.0))) {
            sec = &r;
            break;
        }
    const double R = floormod(temel.aci - sec->aci_ben, 360.0);
    const double c = std::cos(R * std::numbers::pi / 180.0), s = std::sin(R * std::numbers::pi / 180.0);
    const auto rot = [&](Nokta q) { return Nokta{q.x * c - q.y * s, q.x * s + q.y * c}; };
    const Nokta T{temel.x - rot(sec->kay_ben).x, temel.y - rot(sec->kay_ben).y};
    const double a1 = sifir_normalle(yuvarla_ondalik(floormod(R + sec->aci_es, 360.0), 6));
    const Nokta es{T.x + rot(sec->kay_es).x, T.y + rot(sec->kay_es).y};

    const ortak_kenar::Eslesme tam = tam_eslesme(m.is_, t, t, *e);
    Json ortak_cizgi = Json::array();
    for (Nokta q : donustur({tam.ortak.first, tam.ortak.second}, R, T.x, T.y)) ortak_cizgi.push_back(nokta_json(q));
    const Cizim_kutusu k = kutu(donustur(ortak_kenar::blok_dis(tam), R, T.x, T.y));
    const double bw = k[2] - k[0], bh = k[3] - k[1];
    const double aralik = ara ? *ara : ayar_sayisi(m.is_.ayarlar, "parca_araligi");
    const double pay = m.marj(levha.stok_no);
    const auto satir_sayisi = [](double v) { return std::isfinite(v) ? std::max(1LL, static_cast<long long>(std::clamp(std::trunc(v), -1e6, 1e6))) : 1LL; };
    const long long R_n = satir_sayisi(satir), C_n = satir_sayisi(sutun);
    const int mik_n = mikro_adet && *mikro_adet != 0.0 && std::isfinite(*mikro_adet)
                          ? tamsayiya<int>(std::clamp(std::trunc(*mikro_adet), -1e9, 1e9))
                          : 0;
    const double mik_w = mikro_boyut && *mikro_boyut != 0.0 ? *mikro_boyut : 0.5;

    std::vector<int> eklenen;
    for (long long kk = 0; kk < R_n; ++kk)
        for (long long j = 0; j < C_n; ++j) {
            const double dx = static_cast<double>(j) * (bw + aralik), dy = static_cast<double>(kk) * (bh + aralik);
            if (k[0] + dx < pay - 1e-6 || k[1] + dy < pay - 1e-6 || k[0] + dx + bw > levha.genislik - pay + 1e-6 ||
                k[1] + dy + bh > levha.yukseklik - pay + 1e-6)
                continue;
            const std::size_t bas = levha.parcalar.size();
            const bool ilk = kk == 0 && j == 0;
            if (!ilk) levha.parcalar.push_back(Yerlesim{t, temel.aci, false, temel.x + dx, temel.y + dy});
            levha.parcalar.push_back(Yerlesim{t, a1, false, es.x + dx, es.y + dy});
            std::vector<int> yeni;
            for (std::size_t i = bas; i < levha.parcalar.size(); ++i) yeni.push_back(static_cast<int>(i));
            Json indeksler = Json::array();
            if (ilk) indeksler.push_back(idx);
            for (int i : yeni) indeksler.push_back(i);
            Json cizgi = Json::array();
            for (const Json& p : ortak_cizgi) cizgi.push_back(Json::array({p[0].get<double>() + dx, p[1].get<double>() + dy}));
            levha.ortak_gruplar.push_back(Json{{"tip", "genel"},
                                               {"indeksler", indeksler},
                                               {"bosluk", g},
                                               {"ortak", Json::array({cizgi})},
                                               {"mikro_adet", mik_n},
                                               {"mikro_boyut", mik_w}});
            if (!m.cakisanlar(levha, std::set<int>(yeni.begin(), yeni.end())).empty()) {
                levha.ortak_gruplar.pop_back();
                levha.parcalar.resize(bas, Yerlesim{});
                continue;
            }
            eklenen.insert(eklenen.end(), yeni.begin(), yeni.end());
        }
    if (eklenen.empty()) return {{}, "Eş parça plakaya sığmadı ya da başka parçalarla çakışıyor."};
    return {eklenen, std::nullopt};
}

}  // namespace velmorak
