// The cutting plan record and its builder: one run over a sheet's copies in
// cutting order (film, marking, holes, outer contour, open lines, pauses),
// common-edge groups through the registered seam, skeleton and remnant lines
// last; plus the lead-in free test and what the time estimate reads.
#include <clipper.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "cam/cam_ic.h"
#include "cam/kesim_plani.h"
#include "cam/ortak_kesim.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "parts/cizim_kontrol.h"
#include "parts/tamsayi_yolu.h"

namespace velmorak {

namespace {

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool icerir(const std::string& metin, std::string_view parca) {
    return metin.find(parca) != std::string::npos;
}

// A common-edge group's member list; a group without one has no members.
std::vector<int> grup_listesi(const Json& g) {
    if (!g.is_object() || !g.contains("indeksler") || g["indeksler"].is_null()) return {};
    return grup_indeksleri(g);
}

// Why a common-edge group cannot be cut as one, with the given services,
// under the sheet's settings a_levha.
std::optional<std::string> grup_sorunu(const Is& is_, const Levha& levha, const Json& g,
                                       const OrtakKesimHizmetleri& h, const Json& a_levha);

// The compensation a group's members ask of their outlines, each as it would
// be cut alone: its outer contour's side times its amount (mm; + grows).
// A shared line midway in the group's gap gives every member half the gap:
// once any member is cut compensated, the group is cut as one only when
// each member asks exactly that (a group of uncompensated copies keeps its
// shared lines as they lie).
struct GrupTelafisi {
    double dis = 0.0;                  // what every member asks, when they agree
    std::optional<std::string> sorun;  // the member the shared lines cannot serve
};
GrupTelafisi grup_telafisi(const Is& is_, const Levha& levha, const Json& g, const Json& a_levha);

Nokta nokta_oku(const Json& v, const char* ne) {
    if (!v.is_array() || v.size() < 2) throw DegerHatasi(std::string(ne) + " bir nokta değil.");
    return {cam_ic::sayi(v[0], ne), cam_ic::sayi(v[1], ne)};
}

// A contour number stored in a part's technique; none when it is no whole number.
std::optional<int> kontur_no(const Json& v) {
    std::optional<double> x = as_number(v);
    if (!x || !std::isfinite(*x) || *x != std::floor(*x) || std::fabs(*x) > 1e9) return std::nullopt;
    return static_cast<int>(*x);
}

std::optional<int> kontur_no(const std::string& anahtar) {
    std::optional<double> x = sayi_oku_opt(anahtar);
    return x ? kontur_no(Json(*x)) : std::nullopt;
}

// The manual techniques of a copy in sheet coordinates.
struct ElleTeknikler {
    std::map<int, Nokta> bas;
    std::map<int, Nokta_listesi> mik;
    Nokta_listesi sog;
};

struct GrupYollari {
    std::map<int, int> hucre_no;  // copy -> cell number (full-cell groups)
    std::vector<GrupYolu> yollar;
};

// The holes (numbers from 1) nearest first: each the one whose first point
// lies nearest the first point of the hole before it (the first: nearest
// bas), of equal distances the lowest number; holes without points last,
// in their order.
std::vector<int> delik_zinciri_tarama(const std::vector<Nokta_listesi>& delikler, Nokta bas) {
    std::vector<int> kalan;
    for (int h = 1; h <= static_cast<int>(delikler.size()); ++h) kalan.push_back(h);
    Nokta k_poz = bas;
    std::vector<int> sira;
    while (!kalan.empty()) {
        std::size_t en = 0;
        double en_d = 0.0;
        for (std::size_t j = 0; j < kalan.size(); ++j) {
            const Nokta_listesi& d = delikler[kalan[j] - 1];
            const double u = d.empty() ? std::numeric_limits<double>::infinity() : uzaklik(k_poz, d[0]);
            if (j == 0 || u < en_d) {
                en = j;
                en_d = u;
            }
        }
        const int h = kalan[en];
        kalan.erase(kalan.begin() + static_cast<std::ptrdiff_t>(en));
        sira.push_back(h);
        if (!delikler[h - 1].empty()) k_poz = delikler[h - 1][0];
    }
    return sira;
}

// The first points of the holes in a tree of boxes that keeps, per box, how
// many points are still to be taken: each step asks for the nearest one
// left, as the scan above finds it, in about log n boxes.
class DelikAgaci {
public:
    DelikAgaci(std::vector<std::pair<Nokta, int>> noktalar) : n_(std::move(noktalar)) {
        dugumler_.reserve(2 * n_.size() / YAPRAK + 2);
        kur(0, n_.size(), 0);
    }

    // The nearest point not yet taken (of equal distances the lowest
    // number), taken; none when all are.
    std::optional<std::pair<Nokta, int>> al(Nokta q) {
        en_d_ = std::numeric_limits<double>::infinity();
        en_ = n_.size();
        ara(0, q);
        if (en_ == n_.size()) return std::nullopt;
        const std::pair<Nokta, int> r = n_[en_];
        alindi_[en_] = true;
        for (std::size_t d = dugum_yolu(en_); d != NPOS; d = dugumler_[d].ust) --dugumler_[d].kalan;
        return r;
    }

private:
    static constexpr std::size_t YAPRAK = 8;
    static constexpr std::size_t NPOS = static_cast<std::size_t>(-1);
    struct Dugum {
        double x0, y0, x1, y1;
        std::size_t bas, son;        // points [bas, son)
        std::size_t sol = NPOS, sag = NPOS, ust = NPOS;
        std::size_t kalan;
    };

    std::size_t kur(std::size_t bas, std::size_t son, std::size_t ust) {
        const std::size_t d = dugumler_.size();
        dugumler_.push_back({INFINITY, INFINITY, -INFINITY, -INFINITY, bas, son, NPOS, NPOS, d == 0 ? NPOS : ust, son - bas});
        for (std::size_t k = bas; k < son; ++k) {
            const Nokta p = n_[k].first;
            Dugum& g = dugumler_[d];
            g.x0 = std::min(g.x0, p.x), g.y0 = std::min(g.y0, p.y), g.x1 = std::max(g.x1, p.x), g.y1 = std::max(g.y1, p.y);
        }
        if (son - bas > YAPRAK) {
            const bool x_ile = dugumler_[d].x1 - dugumler_[d].x0 >= dugumler_[d].y1 - dugumler_[d].y0;
            const std::size_t orta = bas + (son - bas) / 2;
            std::nth_element(n_.begin() + static_cast<std::ptrdiff_t>(bas), n_.begin() + static_cast<std::ptrdiff_t>(orta),
                             n_.begin() + static_cast<std::ptrdiff_t>(son), [x_ile](const auto& a, const auto& b) {
                                 return x_ile ? a.first.x < b.first.x : a.first.y < b.first.y;
                             });
            const std::size_t sol = kur(bas, orta, d);
            const std::size_t sag = kur(orta, son, d);
            dugumler_[d].sol = sol;
            dugumler_[d].sag = sag;
        } else {
            for (std::size_t k = bas; k < son; ++k) yaprak_[k] = d;
        }
        return d;
    }

    std::size_t dugum_yolu(std::size_t k) const { return yaprak_[k]; }

    // A bound no point of the box beats: its distance a hair short.
    static double alt_sinir(const Dugum& g, Nokta q) {
        const double dx = std::max({0.0, g.x0 - q.x, q.x - g.x1});
        const double dy = std::max({0.0, g.y0 - q.y, q.y - g.y1});
        return std::hypot(dx, dy) * (1 - 1e-12);
    }

    void ara(std::size_t d, Nokta q) {
        const Dugum& g = dugumler_[d];
        if (g.kalan == 0 || alt_sinir(g, q) > en_d_) return;
        if (g.sol == NPOS) {
            for (std::size_t k = g.bas; k < g.son; ++k) {
                if (alindi_[k]) continue;
                const double u = uzaklik(q, n_[k].first);
                if (u < en_d_ || (u == en_d_ && n_[k].second < n_[en_].second)) {
                    en_d_ = u;
                    en_ = k;
                }
            }
            return;
        }
        const double a = alt_sinir(dugumler_[g.sol], q), b = alt_sinir(dugumler_[g.sag], q);
        const std::size_t sol = g.sol, sag = g.sag;
        if (a <= b) {
            ara(sol, q);
            ara(sag, q);
        } else {
            ara(sag, q);
            ara(sol, q);
        }
    }

    std::vector<std::pair<Nokta, int>> n_;
    std::vector<Dugum> dugumler_;
    std::vector<std::size_t> yaprak_ = std::vector<std::size_t>(n_.size());
    std::vector<bool> alindi_ = std::vector<bool>(n_.size(), false);
    double en_d_ = 0.0;
    std::size_t en_ = 0;
};

std::vector<int> delik_zinciri(const std::vector<Nokta_listesi>& delikler, Nokta bas) {
    // Few holes, or points where a distance may overflow: the scan itself.
    constexpr double SINIR = 1e100;
    const auto olagan = [&](Nokta p) { return std::fabs(p.x) < SINIR && std::fabs(p.y) < SINIR; };
    bool agacla = delikler.size() > 32 && olagan(bas);
    std::vector<std::pair<Nokta, int>> noktalar;
    std::vector<int> bos;
    for (std::size_t h = 0; h < delikler.size() && agacla; ++h) {
        if (delikler[h].empty()) bos.push_back(static_cast<int>(h) + 1);
        else if (olagan(delikler[h][0])) noktalar.emplace_back(delikler[h][0], static_cast<int>(h) + 1);
        else agacla = false;
    }
    if (!agacla) return delik_zinciri_tarama(delikler, bas);
    std::vector<int> sira;
    sira.reserve(delikler.size());
    DelikAgaci agac(std::move(noktalar));
    Nokta k_poz = bas;
    while (const auto p = agac.al(k_poz)) {
        sira.push_back(p->second);
        k_poz = p->first;
    }
    // Holes without points measure infinitely far: the scan takes them last.
    sira.insert(sira.end(), bos.begin(), bos.end());
    return sira;
}

// How far a copy's as-cut piece stands out past its outline and into its
// holes under its settings: the compensation past half the kerf, on the
// side the mode and each contour's own direction ask.
KopyaFazlasi parca_fazlasi(const Json& a, const Parca& p) {
    const double yari = kerf_yarisi(a);
    KopyaFazlasi f;
    if (telafi_isareti(a, false, kerf_yonu(p, 0)) > 0) f.dis = std::max(0.0, telafi_miktari(a, false) - yari);
    // The holes share one amount: one hole that grows into its hole is enough.
    bool delik_buyur = false;
    for (std::size_t h = 0; h < p.delikler.size() && !delik_buyur; ++h)
        delik_buyur = telafi_isareti(a, true, kerf_yonu(p, static_cast<int>(h) + 1)) < 0;
    if (delik_buyur) f.delik = std::max(0.0, telafi_miktari(a, true) - yari);
    if (!std::isfinite(f.dis)) f.dis = 0.0;
    if (!std::isfinite(f.delik)) f.delik = 0.0;
    return f;
}

double en_fazla(const KopyaFazlasi& f) { return std::max(f.dis, f.delik); }

}  // namespace

double levha_fazlasi(const Is& is_, const Levha& levha, const Json& a_levha) {
    double f = 0.0;
    std::set<int> turler;
    for (const Yerlesim& y : levha.parcalar)
        if (y.tur >= 0 && static_cast<std::size_t>(y.tur) < is_.parcalar.size() && is_.parcalar[y.tur] &&
            turler.insert(y.tur).second)
            f = std::max(f, en_fazla(parca_fazlasi(yerlesim_ayarlari(a_levha, *is_.parcalar[y.tur], &levha, std::nullopt),
                                                    *is_.parcalar[y.tur])));
    for (const auto& [i, elle] : levha.telafi) {
        if (i < 0 || static_cast<std::size_t>(i) >= levha.parcalar.size() || elle.is_null()) continue;
        const int tur = levha.parcalar[static_cast<std::size_t>(i)].tur;
        if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size() || !is_.parcalar[tur]) continue;
        f = std::max(f, en_fazla(parca_fazlasi(yerlesim_ayarlari(a_levha, *is_.parcalar[tur], &levha, i), *is_.parcalar[tur])));
    }
    return f;
}

std::vector<KopyaFazlasi> kopya_fazlalari(const Is& is_, const Levha& levha, const Json& a_levha) {
    std::vector<KopyaFazlasi> f(levha.parcalar.size());
    std::map<int, KopyaFazlasi> turler;  // the copies without compensation of their own
    for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
        const int tur = levha.parcalar[i].tur;
        if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size() || !is_.parcalar[tur]) continue;
        const Parca& p = *is_.parcalar[tur];
        if (const auto e = levha.telafi.find(static_cast<int>(i)); e != levha.telafi.end() && !e->second.is_null()) {
            f[i] = parca_fazlasi(yerlesim_ayarlari(a_levha, p, &levha, static_cast<int>(i)), p);
            continue;
        }
        auto it = turler.find(tur);
        if (it == turler.end())
            it = turler.emplace(tur, parca_fazlasi(yerlesim_ayarlari(a_levha, p, &levha, std::nullopt), p)).first;
        f[i] = it->second;
    }
    return f;
}

namespace {

// A grid group whose members' outlines are cut compensated by d mm: each
// cell grown by d and the gap narrowed by 2d, so that the shared lines stay
// midway between the members and the sides on the frame move out by d, as
// a lone copy's outline would.
Json telafili_grup(const Json& g, double d) {
    if (d == 0.0) return g;
    const auto [hucreler, aralik] = ortak_grup_hucreleri(g);
    Json yeni = g;
    Json h = Json::array();
    for (const Hucre& c : hucreler) h.push_back(Json::array({c[0] - d, c[1] - d, c[2] + d, c[3] + d}));
    yeni["hucreler"] = std::move(h);
    yeni["bosluk"] = std::max(0.0, aralik - 2 * d);
    return yeni;
}

class PlanKurucu {
public:
    PlanKurucu(const Is& is_, const Levha& levha, const Json* ayarlar)
        : is_(is_),
          levha_(levha),
          a_(levha_ayarlari(is_, &levha, ayarlar)),
          izgara_(is_, levha, kopya_fazlalari(is_, levha, a_)),
          ortak_(ortak_kesim_hizmetleri()),
          fazla_(levha_fazlasi(is_, levha, a_)) {}

    KesimPlani kur();

private:
    const Is& is_;
    const Levha& levha_;
    const Json a_;
    const LevhaIzgarasi izgara_;
    const std::shared_ptr<const OrtakKesimHizmetleri> ortak_;
    const double fazla_;  // the most a neighbour's as-cut piece stands out past its outline
    SerbestTesti serbest_ = [this](Nokta p) { return izgara_.serbest_mi(p); };
    DelmeTesti delme_ = [this](Nokta p, double pay) { return izgara_.delme_serbest_mi(p, pay); };
    // The path test of a contour of the copies `kendi` (a copy, a group's members).
    // A lead-in or lead-out is taken only on the plate, as wide as the beam,
    // and off the neighbours' as-cut pieces (each one's compensated oversize);
    // its centre line keeps out of its own copy's material too, past the
    // wall's drawing tolerance (a hole's lead-in pierced in the next hole
    // would cut the web between them).
    YolTesti yol_testi(std::vector<int> kendi) const {
        return [this, kendi = std::move(kendi)](const Nokta_listesi& yol, double pay) {
            return izgara_.levhada_mi(yol, pay) && izgara_.yol_serbest_mi(yol, pay, kendi) &&
                   !izgara_.malzemeye_girer_mi(yol, GIRIS_DUVAR_TOLERANSI, kendi);
        };
    }
    // The same for a path of a common-edge group's own, which may run along
    // its members' walls but not into them.
    YolTesti grup_yolu_testi(std::vector<int> uyeler) const {
        return [this, uyeler = std::move(uyeler)](const Nokta_listesi& yol, double pay) {
            return izgara_.levhada_mi(yol, pay) && izgara_.yol_serbest_mi(yol, pay, uyeler) &&
                   !izgara_.malzemeye_girer_mi(yol, KESIM_DENETIM_TOLERANSI, uyeler);
        };
    }

    Nokta_listesi merkezler_;
    std::vector<int> grup_uyesi_;  // copy -> position of its common-edge group, -1: none
    std::vector<KonturAdimi> adimlar_;
    std::vector<BosHareket> bos_;
    Nokta kafa_;
    bool isaret_once_ = true;
    double etiket_yukseklik_ = 5.0;
    std::vector<bool> basladi_, bitti_;
    std::map<int, GrupYollari> grup_yollari_;
    std::map<int, Json> tur_ayarlari_;  // part type -> settings of its copies without their own
    std::map<int, double> grup_telafi_;  // group -> the outer compensation its members ask (grup_telafisi)
    std::vector<KesilmeyenKontur> kesilmeyen_;

    double grup_dis_telafisi(int gi) const {
        const auto it = grup_telafi_.find(gi);
        return it == grup_telafi_.end() ? 0.0 : it->second;
    }

    int n() const { return static_cast<int>(levha_.parcalar.size()); }
    void kopya_kontrol(int i) const {
        if (i < 0 || i >= n()) throw DegerHatasi("Levhada böyle bir parça yok: " + std::to_string(i));
    }
    const Parca& parca(int i) const { return *is_.parcalar[levha_.parcalar[i].tur]; }

    void ekle(KonturAdimi adim);
    void isaretle(int i);
    void parca_basla(int i);
    void parca_bitir(int i);
    ElleTeknikler elle_teknikler(int i) const;
    void parca_kes(int i, bool dis_hat = true);
    void duraklat(bool kosul) {
        if (kosul && !adimlar_.empty()) adimlar_.back().duraklama = true;
    }
    bool duraklar(int i) const { return levha_.duraklama.contains(i); }

    // Common-edge groups (only with registered services).
    void grup_kes(int gi, const std::vector<int>& sira);
    bool gelismis_kes(int i, int gi, const std::vector<int>& sira);
    std::vector<int> grup_uyeleri(int gi, const std::vector<int>& sira) const;
    std::pair<int, double> mikro_degerleri(const Json& g) const;
    bool tam_hucreli(const Json& g) const;
    static std::map<int, int> hucre_haritasi(const Json& g);
    void ortak_adim(int m, const Nokta_listesi& c, int mik_n, double mik_w);

    void cizgi_gecisi(const std::vector<Kesim_cizgisi>& liste, const char* tip, bool zincirle);
};

KesimPlani PlanKurucu::kur() {
    const auto& kutular = izgara_.kutular();
    for (const KopyaKutusu& k : kutular) merkezler_.push_back({(k[0] + k[2]) / 2, (k[1] + k[3]) / 2});
    std::vector<double> alanlar;
    for (const Yerlesim& y : levha_.parcalar) alanlar.push_back(is_.parcalar[y.tur]->alan);
    const Json& yontem = cam_ic::ad_ile(a_, "sira_yontemi");
    const std::vector<std::vector<int>> icindekiler = delik_icindekiler(
        is_, levha_, [this](int i) -> const Nokta_listesi& { return izgara_.konturlar()[i].dis; });
    std::vector<int> sira = _sirala(yontem.is_string() ? yontem.get<std::string>() : std::string(),
                                    merkezler_, a_, levha_, alanlar, icindekiler);

    // Without the common-edge services no copy belongs to a group: every
    // member is cut as an ordinary copy, its own outer contour included.
    // A group that cannot be cut as one (a member missing from the sheet,
    // copies apart from each other) would leave copies out: its copies are
    // cut as ordinary ones.
    // An output may ask for groups to be cut copy by copy ("_ortak_tek_tek":
    // the controller's program of a sheet, whose copies are uncompensated
    // here, follows the groups the compensated plan cuts copy by copy).
    grup_uyesi_.assign(levha_.parcalar.size(), -1);
    std::set<std::size_t> tek_tek;
    if (const Json* t = cam_ic::bul(a_, "_ortak_tek_tek"); t && t->is_array())
        for (const Json& v : *t)
            if (v.is_number_unsigned()) tek_tek.insert(v.get<std::size_t>());
    if (ortak_)
        for (std::size_t gi = 0; gi < levha_.ortak_gruplar.size(); ++gi) {
            if (tek_tek.contains(gi) || grup_sorunu(is_, levha_, levha_.ortak_gruplar[gi], *ortak_, a_)) continue;
            grup_telafi_[static_cast<int>(gi)] = grup_telafisi(is_, levha_, levha_.ortak_gruplar[gi], a_).dis;
            for (int i : grup_listesi(levha_.ortak_gruplar[gi]))
                if (i >= 0 && i < n()) grup_uyesi_[i] = static_cast<int>(gi);
        }

    const std::string kose = cam_ic::metin(a_, "sira_kose", "Sol alt");
    kafa_ = {icerir(kose, "Sağ") ? levha_.genislik : 0.0, icerir(kose, "üst") ? levha_.yukseklik : 0.0};
    isaret_once_ = cam_ic::dogru(a_, "isaret_once", true);
    etiket_yukseklik_ = cam_ic::sayi_vars(a_, "etiket_yukseklik", 5.0);
    basladi_.assign(levha_.parcalar.size(), false);
    bitti_.assign(levha_.parcalar.size(), false);
    const bool gelismis = cam_ic::dogru(a_, "gelismis_sira");

    std::set<int> islenen_grup;
    for (int i : sira) {
        const int gi = grup_uyesi_[i];
        if (gi >= 0 && gelismis && gelismis_kes(i, gi, sira)) continue;
        if (gi < 0) {
            parca_kes(i, true);
            parca_bitir(i);
            duraklat(duraklar(i));
            continue;
        }
        if (!islenen_grup.insert(gi).second) continue;  // cut whole at its first member
        grup_kes(gi, sira);
    }

    cizgi_gecisi(levha_.iskelet, "iskelet", false);
    cizgi_gecisi(levha_.artik_cizgiler, "artik", true);
    if (levha_.artik_x && *levha_.artik_x != 0.0 && levha_.artik_cizgiler.empty())
        cizgi_gecisi({{*levha_.artik_x, 0.0, *levha_.artik_x, levha_.yukseklik}}, "artik", true);

    KesimPlani plan(std::move(adimlar_), std::move(bos_), std::move(sira));
    plan.kesilmeyen = std::move(kesilmeyen_);
    return plan;
}

void PlanKurucu::ekle(KonturAdimi adim) {
    const Nokta son = adim.bitis();
    bos_.emplace_back(kafa_, adim.delme);
    adimlar_.push_back(std::move(adim));
    kafa_ = son;
}

void PlanKurucu::isaretle(int i) {
    const Yerlesim& y = levha_.parcalar[i];
    const Parca& p = parca(i);
    if (p.isaretleme)
        for (const Nokta_listesi& c : *p.isaretleme)
            ekle(_acik_adim(i, donustur(c, y.aci, y.x, y.y, y.ayna), "isaretleme"));
    if (levha_.etiketler.contains(i))
        for (const Nokta_listesi& c : etiket_cizgileri(p.ad, merkezler_[i], etiket_yukseklik_))
            ekle(_acik_adim(i, c, "isaretleme"));
}

void PlanKurucu::parca_basla(int i) {
    kopya_kontrol(i);
    if (basladi_[i]) return;
    basladi_[i] = true;
    const Yerlesim& y = levha_.parcalar[i];
    const Parca& p = parca(i);
    if (p.tabaka)
        for (const Nokta_listesi& c : *p.tabaka)
            ekle(_acik_adim(i, donustur(c, y.aci, y.x, y.y, y.ayna), "tabaka"));
    if (isaret_once_) isaretle(i);
}

void PlanKurucu::parca_bitir(int i) {
    parca_basla(i);
    if (bitti_[i]) return;
    bitti_[i] = true;
    if (!isaret_once_) isaretle(i);
}

ElleTeknikler PlanKurucu::elle_teknikler(int i) const {
    const Yerlesim& y = levha_.parcalar[i];
    const Parca& p = parca(i);
    auto yerlestir = [&](Nokta q) { return donustur({q}, y.aci, y.x, y.y, y.ayna)[0]; };
    ElleTeknikler e;
    if (p.elle_baslangic && p.elle_baslangic->is_object())
        for (const auto& [anahtar, v] : p.elle_baslangic->items())
            if (std::optional<int> kno = kontur_no(anahtar))
                e.bas[*kno] = yerlestir(nokta_oku(v, "Elle başlangıç noktası"));
    if (p.elle_mikro && p.elle_mikro->is_array())
        for (const Json& v : *p.elle_mikro) {
            if (!v.is_array() || v.size() < 3) throw DegerHatasi("Elle mikro bağlantı noktası okunamadı.");
            std::optional<int> kno = kontur_no(v[0]);
            if (!kno) continue;  // matches no contour
            const Nokta q{cam_ic::sayi(v[1], "elle_mikro"), cam_ic::sayi(v[2], "elle_mikro")};
            e.mik[*kno].push_back(yerlestir(q));
        }
    if (p.elle_sogutma && p.elle_sogutma->is_array())
        for (const Json& v : *p.elle_sogutma) e.sog.push_back(yerlestir(nokta_oku(v, "Elle soğutma noktası")));
    return e;
}

void PlanKurucu::parca_kes(int i, bool dis_hat) {
    parca_basla(i);
    const ParcaKonturlari& k = izgara_.konturlar()[i];
    const Parca& p = parca(i);
    // A copy without compensation values of its own is set as its part type
    // is: those settings are made once per type.
    std::optional<Json> kendi;
    const Json* ap_ = nullptr;
    if (levha_.telafi.contains(i)) {
        ap_ = &kendi.emplace(yerlesim_ayarlari(a_, p, &levha_, i));
    } else {
        auto it = tur_ayarlari_.find(levha_.parcalar[i].tur);
        if (it == tur_ayarlari_.end())
            it = tur_ayarlari_.emplace(levha_.parcalar[i].tur, yerlesim_ayarlari(a_, p, &levha_, i)).first;
        ap_ = &it->second;
    }
    const Json& ap = *ap_;
    const ElleTeknikler e = elle_teknikler(i);
    const int delik_sayisi = static_cast<int>(k.delikler.size());

    std::vector<int> elle_sira;
    if (p.kontur_sira && p.kontur_sira->is_array())
        for (const Json& v : *p.kontur_sira)
            if (std::optional<int> kno = kontur_no(v); kno && *kno >= 0 && *kno <= delik_sayisi)
                elle_sira.push_back(*kno);

    std::vector<int> sira_k;
    if (!elle_sira.empty()) {
        std::vector<bool> var(static_cast<std::size_t>(delik_sayisi) + 1, false);
        for (int kno : elle_sira)
            if (!var[kno]) {
                var[kno] = true;
                sira_k.push_back(kno);
            }
        for (int kno = 0; kno <= delik_sayisi; ++kno)
            if (!var[kno]) sira_k.push_back(kno);
        if (!dis_hat) std::erase(sira_k, 0);
    } else {
        // Holes nearest first, each measured from the first point of the
        // hole before it; the steps themselves are built afterwards.
        const std::vector<int> delikler = delik_zinciri(k.delikler, kafa_);
        const bool delik_once = truthy(cam_ic::ad_ile(ap, "delik_once"));
        if (dis_hat && !delik_once) sira_k.push_back(0);
        sira_k.insert(sira_k.end(), delikler.begin(), delikler.end());
        if (dis_hat && delik_once) sira_k.push_back(0);
    }

    for (int kno : sira_k) {
        const bool delik = kno != 0;
        const Nokta_listesi& kontur = delik ? k.delikler[kno - 1] : k.dis;
        const KerfYonu yon = kerf_yonu(p, kno);
        // Every piece the compensation leaves is cut, the largest first with
        // the contour's manual points; a contour it consumes is named in the
        // plan's report.
        std::vector<Nokta_listesi> parcalar{kontur};
        KerfYonu adim_yonu = yon;
        if (telafi_isareti(ap, delik, yon) != 0) {
            parcalar = telafi_parcalari(kontur, delik, ap, yon);
            adim_yonu = "yok";
            if (parcalar.empty()) {
                kesilmeyen_.push_back({i, kno});
                continue;
            }
        }
        for (std::size_t j = 0; j < parcalar.size(); ++j) {
            auto bas = j == 0 ? e.bas.find(kno) : e.bas.end();
            auto mik = j == 0 ? e.mik.find(kno) : e.mik.end();
            std::optional<KonturAdimi> adim = _kontur_adimi(
                i, parcalar[j], delik, ap, kafa_, serbest_,
                bas == e.bas.end() ? std::nullopt : std::optional<Nokta>(bas->second),
                mik == e.mik.end() ? Nokta_listesi{} : mik->second, delik || j > 0 ? Nokta_listesi{} : e.sog,
                p.ters && p.ters->contains(kno), adim_yonu, delme_, yol_testi({i}));
            if (!adim) continue;
            adim->kontur_no = kno;
            ekle(std::move(*adim));
        }
    }
    for (const Nokta_listesi& c : k.aciklar) ekle(_acik_adim(i, c, "acik"));
}

// ----------------------------------------------------------- groups

std::vector<int> PlanKurucu::grup_uyeleri(int gi, const std::vector<int>& sira) const {
    std::vector<int> u;
    for (int j : sira)
        if (grup_uyesi_[j] == gi) u.push_back(j);
    return u;
}

std::pair<int, double> PlanKurucu::mikro_degerleri(const Json& g) const {
    int adet = 0;
    double boy = 0.5;
    if (const Json* v = cam_ic::bul(g, "mikro_adet"); v && truthy(*v))
        adet = tamsayiya<int>(cam_ic::sayi(*v, "mikro_adet"));
    if (const Json* v = cam_ic::bul(g, "mikro_boyut"); v && truthy(*v)) boy = cam_ic::sayi(*v, "mikro_boyut");
    return {adet, boy};
}

bool PlanKurucu::tam_hucreli(const Json& g) const {
    return grup_listesi(g).size() == ortak_->ortak_grup_hucreleri(g).size();
}

std::map<int, int> PlanKurucu::hucre_haritasi(const Json& g) {
    std::map<int, int> h;
    const std::vector<int> liste = grup_listesi(g);
    for (std::size_t k = 0; k < liste.size(); ++k) h[liste[k]] = static_cast<int>(k);
    return h;
}

void PlanKurucu::ortak_adim(int m, const Nokta_listesi& c, int mik_n, double mik_w) {
    KonturAdimi s = _acik_adim(m, c, "ortak");
    s.bosluklar = ortak_->ortak_mikro_bosluklari(c, mik_n, mik_w);
    ekle(std::move(s));
}

// Advanced sequencing: each member of a contour or full-cell group takes its
// share of the group's paths at its own place. False: cut the group whole.
bool PlanKurucu::gelismis_kes(int i, int gi, const std::vector<int>& sira) {
    const Json& g = levha_.ortak_gruplar[gi];
    const bool kontur = cam_ic::dogru(g, "kontur");
    if (!kontur && !tam_hucreli(g)) return false;
    auto [mik_n, mik_w] = mikro_degerleri(g);
    auto it = grup_yollari_.find(gi);
    if (it == grup_yollari_.end()) {
        GrupYollari y;
        if (kontur) {
            y.yollar = ortak_->ortak_kontur_yollari(is_, levha_, g, grup_uyeleri(gi, sira));
        } else {
            y.hucre_no = hucre_haritasi(g);
            std::vector<int> sirali;
            for (int j : grup_uyeleri(gi, sira))
                if (auto h = y.hucre_no.find(j); h != y.hucre_no.end()) sirali.push_back(h->second);
            y.yollar = ortak_->ortak_parca_yollari(telafili_grup(g, grup_dis_telafisi(gi)), sirali, false);
        }
        it = grup_yollari_.emplace(gi, std::move(y)).first;
    }
    parca_kes(i, false);
    int anahtar = i;
    if (!kontur) {
        auto h = it->second.hucre_no.find(i);
        anahtar = h == it->second.hucre_no.end() ? -1 : h->second;
    }
    for (const auto& [k, c] : it->second.yollar)
        if (k == anahtar) ortak_adim(i, c, mik_n, mik_w);
    parca_bitir(i);
    duraklat(duraklar(i));
    return true;
}

void PlanKurucu::grup_kes(int gi, const std::vector<int>& sira) {
    const Json& g = levha_.ortak_gruplar[gi];
    const std::vector<int> uyeler = grup_uyeleri(gi, sira);
    std::string tip = cam_ic::metin(g, "kesim_tipi");
    if (tip.empty()) tip = cam_ic::metin(a_, "coedge_kesim_tipi");
    if (tip.empty()) tip = "Parça parça";
    auto [mik_n, mik_w] = mikro_degerleri(g);

    if (ortak_->ortak_grup_genel_mi(g)) {
        Json a_g = yerlesim_ayarlari(a_, parca(uyeler[0]), &levha_, uyeler[0]);
        // The members ask no compensation of their outlines (a contour set
        // to "yok" among them): the outlines stay on the drawn line.
        if (grup_dis_telafisi(gi) == 0.0) a_g["kerf_aktif"] = false;
        PlanIslemleri islem{
            [this](KonturAdimi s) { ekle(std::move(s)); },
            [this](int i, bool dis_hat) { parca_kes(i, dis_hat); },
            [this](int i) { parca_bitir(i); },
            [this] { return kafa_; },
            grup_yolu_testi(uyeler),
            [this, uyeler](const Nokta_listesi& yol, double pay) { return izgara_.yol_serbest_mi(yol, pay, uyeler); },
        };
        ortak_->genel_grup_kes(g, uyeler, a_g, izgara_.konturlar(), islem, mik_n, mik_w);
    } else if (cam_ic::dogru(g, "kontur")) {
        const std::vector<GrupYolu> yollar = ortak_->ortak_kontur_yollari(is_, levha_, g, uyeler);
        for (int j : uyeler) {
            parca_kes(j, false);
            for (const auto& [k, c] : yollar)
                if (k == j) ortak_adim(j, c, mik_n, mik_w);
            parca_bitir(j);
        }
    } else if (((tip == "Parça parça" || tip == "C tipi") ||
                (ortak_->ortak_grup_dolu_mu && !ortak_->ortak_grup_dolu_mu(g))) &&
               tam_hucreli(g)) {
        // Cells that leave part of the frame empty are cut cell by cell as well.
        const std::map<int, int> hucre = hucre_haritasi(g);
        const std::vector<int> liste = grup_listesi(g);
        std::vector<int> sirali;
        for (int j : uyeler)
            if (auto h = hucre.find(j); h != hucre.end()) sirali.push_back(h->second);
        const std::vector<GrupYolu> yollar =
            ortak_->ortak_parca_yollari(telafili_grup(g, grup_dis_telafisi(gi)), sirali, tip == "C tipi");
        for (int k : sirali) {
            const int m = liste[k];
            parca_kes(m, false);
            for (const auto& [hk, c] : yollar)
                if (hk == k) ortak_adim(m, c, mik_n, mik_w);
            parca_bitir(m);
        }
    } else {
        // Shared lines first: all holes, then each shared line once, then the frame.
        const double L = truthy(cam_ic::ad_ile(a_, "giris_aktif")) ? cam_ic::sayi_ad(a_, "giris_uzunluk") : 0.0;
        auto [cizgiler, cerceve] = ortak_->ortak_grup_cizgileri(g, L);
        if (cerceve && !cerceve->empty() && L > 0) {
            // A shared line runs out past the frame by the lead-in length
            // only where the run-out keeps the beam off every other copy.
            const auto [f0, f1, f2, f3] = kutu(*cerceve);
            const YolTesti serbest = grup_yolu_testi(uyeler);
            const double yari = kerf_yarisi(a_);
            for (Nokta_listesi& c : cizgiler)
                for (Nokta* u : {&c.front(), &c.back()}) {
                    const Nokta ic{std::clamp(u->x, f0, f2), std::clamp(u->y, f1, f3)};
                    if (uzaklik(ic, *u) > 1e-9 && !serbest({ic, *u}, yari)) *u = ic;
                }
        }
        if (cizgiler.empty() && !cerceve) {
            // A record with no lines and no frame (no cells) would cut no
            // outline at all: its copies are cut whole.
            for (int j : uyeler) {
                parca_kes(j, true);
                parca_bitir(j);
            }
            duraklat(std::any_of(uyeler.begin(), uyeler.end(), [&](int j) { return duraklar(j); }));
            return;
        }
        for (int j : uyeler) parca_kes(j, false);
        const Json* capraz = cam_ic::bul(g, "capraz_mikro");
        for (const Nokta_listesi& c : cizgiler) {
            KonturAdimi s = _acik_adim(uyeler.back(), c, "ortak");
            s.bosluklar = capraz && truthy(*capraz)
                              ? ortak_->capraz_bosluklari(c, cizgiler, cam_ic::sayi(*capraz, "capraz_mikro"))
                              : ortak_->ortak_mikro_bosluklari(c, mik_n, mik_w);
            ekle(std::move(s));
        }
        if (cerceve) {
            // The frame is compensated as the members ask; where the sheet's
            // settings would give it another side or amount, it is laid
            // where the members' outlines ask and cut as it lies.
            KerfYonu yon;
            const double d = grup_dis_telafisi(gi);
            if (telafi_isareti(a_, false) * telafi_miktari(a_, false) != d) {
                const auto [f0, f1, f2, f3] = kutu(*cerceve);
                for (Nokta& p : *cerceve) {
                    p = {p.x < (f0 + f2) / 2 ? p.x - d : p.x + d, p.y < (f1 + f3) / 2 ? p.y - d : p.y + d};
                }
                yon = "yok";
            }
            std::optional<KonturAdimi> s = _kontur_adimi(uyeler[0], *cerceve, false, a_, kafa_, serbest_, std::nullopt,
                                                           {}, {}, false, yon, delme_, yol_testi(uyeler));
            if (s) {
                s->tip = "ortak";
                ekle(std::move(*s));
            }
        }
        for (int j : uyeler) parca_bitir(j);
    }
    duraklat(std::any_of(uyeler.begin(), uyeler.end(), [&](int j) { return duraklar(j); }));
}

// Sheet lines nearest end first from the head; a line whose far end is the
// nearer one is cut backwards (a tie keeps the stored direction).
// The sheet's own lines are cut only where they keep half the kerf from
// every copy's material and stay on the plate: a line that a later move,
// paste or turn of a copy (or a hand-drawn path) put across a copy is cut
// back to the stretches beside it, whoever made it and whenever.
std::vector<Kesim_cizgisi> cizgileri_kirp(const LevhaIzgarasi& izgara, const std::vector<Kesim_cizgisi>& liste,
                                          double pay) {
    std::vector<Kesim_cizgisi> kalan;
    for (const Kesim_cizgisi& l : liste) {
        const Nokta a{l[0], l[1]}, b{l[2], l[3]};
        for (const auto& [t0, t1] : izgara.serbest_araliklar(a, b, pay)) {
            const auto nokta = [&](double t) {
                return t <= 0.0 ? a : t >= 1.0 ? b : Nokta{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            };
            const Nokta p = nokta(t0), q = nokta(t1);
            kalan.push_back({p.x, p.y, q.x, q.y});
        }
    }
    return kalan;
}

void PlanKurucu::cizgi_gecisi(const std::vector<Kesim_cizgisi>& liste, const char* tip, bool zincirle) {
    std::vector<Nokta_listesi> kalan;
    for (const Kesim_cizgisi& l : cizgileri_kirp(izgara_, liste, kerf_yarisi(a_) + fazla_))
        kalan.push_back({{l[0], l[1]}, {l[2], l[3]}});
    if (zincirle) kalan = _cizgileri_zincirle(kalan);
    while (!kalan.empty()) {
        std::size_t en = 0;
        double en_d = 0.0;
        for (std::size_t j = 0; j < kalan.size(); ++j) {
            const double d = std::min(uzaklik(kafa_, kalan[j].front()), uzaklik(kafa_, kalan[j].back()));
            if (j == 0 || d < en_d) {
                en = j;
                en_d = d;
            }
        }
        Nokta_listesi c = std::move(kalan[en]);
        kalan.erase(kalan.begin() + static_cast<std::ptrdiff_t>(en));
        if (uzaklik(kafa_, c.back()) < uzaklik(kafa_, c.front())) std::reverse(c.begin(), c.end());
        ekle(_acik_adim(-1, c, tip));
    }
}

std::mutex ortak_kilit;
std::shared_ptr<const OrtakKesimHizmetleri> ortak_hizmetler = varsayilan_ortak_kesim_hizmetleri();

}  // namespace

// ------------------------------------------------------------- record

KesimPlani::KesimPlani(std::vector<KonturAdimi> adimlar_, std::vector<BosHareket> bos_hareketler_,
                       std::vector<int> parca_sirasi_)
    : adimlar(std::move(adimlar_)),
      bos_hareketler(std::move(bos_hareketler_)),
      parca_sirasi(std::move(parca_sirasi_)) {}

PlanToplamlari KesimPlani::toplamlar() const {
    PlanToplamlari t;
    for (const KonturAdimi& s : adimlar) {
        double uzunluk = 0.0;
        for (const Nokta_listesi& p : s.kesim_parcalari()) uzunluk += _cevre(p, false);
        if (s.isaretleme) {
            t.isaretleme_mm += uzunluk;
        } else {
            t.kesim_mm += uzunluk;
            ++t.delme;
        }
        if (s.duraklama) ++t.duraklama;
    }
    for (const auto& [bas, son] : bos_hareketler) t.bos_mm += uzaklik(bas, son);
    return t;
}

double KesimPlani::sure_sn(double hiz_m_dk, double delme_sn, double bos_hiz_m_dk) const {
    const PlanToplamlari t = toplamlar();
    const double hiz = std::max(hiz_m_dk * 1000.0 / 60.0, 0.01);
    const double bos_hiz = std::max(bos_hiz_m_dk * 1000.0 / 60.0, 0.01);
    return (t.kesim_mm + t.isaretleme_mm) / hiz + t.delme * delme_sn + t.bos_mm / bos_hiz;
}

KesimPlani kesim_plani(const Is& is_, const Levha& levha, const Json* ayarlar) {
    return PlanKurucu(is_, levha, ayarlar).kur();
}

// ---------------------------------------------------------- free test

std::size_t LevhaIzgarasi::HucreKarma::operator()(const HucreAnahtari& h) const noexcept {
    return std::hash<long long>()(h.gx) * 1000003u ^ std::hash<long long>()(h.gy);
}

namespace {

// The outline and holes of a shaped plate; none for a rectangle or a shape
// that cannot be read (the outputs that draw it say why).
std::optional<std::pair<Nokta_listesi, std::vector<Nokta_listesi>>> plaka_sekli_oku(const Is& is_, const Levha& levha) {
    const Json* sk = is_.levha_sekli(levha);
    if (!sk || !sk->is_object() || !truthy(*sk)) return std::nullopt;
    const auto noktalar = [](const Json& j) -> std::optional<Nokta_listesi> {
        if (!j.is_array()) return std::nullopt;
        Nokta_listesi r;
        for (const Json& p : j) {
            if (!p.is_array() || p.size() < 2) return std::nullopt;
            const auto x = as_number(p[0]), y = as_number(p[1]);
            if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
            r.push_back({*x, *y});
        }
        return r;
    };
    const auto it = sk->find("dis");
    if (it == sk->end()) return std::nullopt;
    auto dis = noktalar(*it);
    if (!dis || dis->size() < 3) return std::nullopt;
    std::pair<Nokta_listesi, std::vector<Nokta_listesi>> r{std::move(*dis), {}};
    if (const auto d = sk->find("delikler"); d != sk->end() && d->is_array())
        for (const Json& h : *d)
            if (auto n = noktalar(h); n && n->size() >= 3) r.second.push_back(std::move(*n));
    return r;
}

}  // namespace

LevhaIzgarasi::LevhaIzgarasi(const Is& is_, const Levha& levha, std::vector<KopyaFazlasi> fazlalar)
    : fazlalar_(std::move(fazlalar)),
      genislik_(levha.genislik),
      yukseklik_(levha.yukseklik),
      plaka_(plaka_sekli_oku(is_, levha)) {
    if (fazlalar_.size() != levha.parcalar.size()) fazlalar_.clear();
    for (KopyaFazlasi& f : fazlalar_) {
        for (double* v : {&f.dis, &f.delik})
            if (!std::isfinite(*v) || *v < 0) *v = 0.0;
        en_fazla_ = std::max(en_fazla_, en_fazla(f));
    }
    // More cells than this for one sheet means coordinates no sheet has.
    constexpr long long AZAMI_HUCRE = 1'000'000;
    long long toplam = 0;
    konturlar_.reserve(levha.parcalar.size());
    kutular_.reserve(levha.parcalar.size());
    for (const Yerlesim& y : levha.parcalar) {
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size() || !is_.parcalar[y.tur])
            throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(y.tur));
        const Parca& p = *is_.parcalar[y.tur];
        if (p.dis.empty()) throw DegerHatasi("Parçanın dış konturu boş: " + p.ad);
        konturlar_.push_back(parca_konturlari(p, y));
        std::size_t kenar = konturlar_.back().dis.size();
        for (const Nokta_listesi& h : konturlar_.back().delikler) kenar += h.size();
        kenar_sayilari_.push_back(kenar);
        const Nokta_listesi& d = konturlar_.back().dis;
        KopyaKutusu k{d[0].x, d[0].y, d[0].x, d[0].y};
        for (Nokta q : d) {
            k[0] = std::min(k[0], q.x);
            k[1] = std::min(k[1], q.y);
            k[2] = std::max(k[2], q.x);
            k[3] = std::max(k[3], q.y);
        }
        for (double v : k)
            if (!std::isfinite(v)) throw DegerHatasi("Parçanın levhadaki yeri geçersiz: " + p.ad);
        kutular_.push_back(k);
    }
    for (std::size_t i = 0; i < kutular_.size(); ++i) {
        const KopyaKutusu& k = kutular_[i];
        const auto hucre = [](double v) { return tamsayiya<long long>(std::floor(v / HUCRE)); };
        const long long gx0 = hucre(k[0] - PAY), gx1 = hucre(k[2] + PAY);
        const long long gy0 = hucre(k[1] - PAY), gy1 = hucre(k[3] + PAY);
        toplam += (gx1 - gx0 + 1) * (gy1 - gy0 + 1);
        if (gx1 - gx0 >= AZAMI_HUCRE || gy1 - gy0 >= AZAMI_HUCRE || toplam > AZAMI_HUCRE)
            throw DegerHatasi("Levhadaki parçalar çok büyük bir alana yayılıyor.");
        for (long long gx = gx0; gx <= gx1; ++gx)
            for (long long gy = gy0; gy <= gy1; ++gy) izgara_[{gx, gy}].push_back(static_cast<int>(i));
    }
}

void LevhaIzgarasi::hucre_adaylari(double gx0, double gx1, double gy0, double gy1, std::vector<int>& adaylar) const {
    adaylar.clear();
    for (double gx = gx0; gx <= gx1; ++gx)
        for (double gy = gy0; gy <= gy1; ++gy)
            if (auto it = izgara_.find({static_cast<long long>(gx), static_cast<long long>(gy)}); it != izgara_.end())
                adaylar.insert(adaylar.end(), it->second.begin(), it->second.end());
    std::sort(adaylar.begin(), adaylar.end());
    adaylar.erase(std::unique(adaylar.begin(), adaylar.end()), adaylar.end());
}

bool LevhaIzgarasi::serbest_mi(Nokta p) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;  // in no cell
    const double gx = std::floor(p.x / HUCRE), gy = std::floor(p.y / HUCRE);
    if (std::fabs(gx) > 9e15 || std::fabs(gy) > 9e15) return true;
    auto it = izgara_.find({static_cast<long long>(gx), static_cast<long long>(gy)});
    if (it == izgara_.end()) return true;
    for (int i : it->second) {
        const KopyaKutusu& k = kutular_[i];
        if (p.x < k[0] - PAY || p.x > k[2] + PAY || p.y < k[1] - PAY || p.y > k[3] + PAY) continue;
        if (malzemede_mi(i, p)) return false;
    }
    return true;
}

namespace {

// True when some edge of the closed contour c comes nearer to p than pay.
bool kontura_yakin(Nokta p, const Nokta_listesi& c, double pay) {
    const std::size_t n = c.size();
    const double pay2 = pay * pay;
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta a = c[i], b = c[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
        double t = L2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
        if (ex * ex + ey * ey < pay2) return true;
    }
    return false;
}

}  // namespace

bool LevhaIzgarasi::delme_serbest_mi(Nokta p, double pay) const {
    if (!serbest_mi(p)) return false;
    if (!(pay > 0) || !std::isfinite(pay) || !std::isfinite(p.x) || !std::isfinite(p.y)) return true;
    const double gx0 = std::floor((p.x - pay) / HUCRE), gx1 = std::floor((p.x + pay) / HUCRE);
    const double gy0 = std::floor((p.y - pay) / HUCRE), gy1 = std::floor((p.y + pay) / HUCRE);
    // A clearance as wide as a cell is no pierce clearance (a pierce circle
    // of absurd radius): only the free test holds for it.
    if (std::fabs(gx0) > 9e15 || std::fabs(gx1) > 9e15 || std::fabs(gy0) > 9e15 || std::fabs(gy1) > 9e15 ||
        gx1 - gx0 > 2 || gy1 - gy0 > 2)
        return true;
    std::vector<int> adaylar;
    hucre_adaylari(gx0, gx1, gy0, gy1, adaylar);
    for (int i : adaylar) {
        const KopyaKutusu& k = kutular_[i];
        if (p.x < k[0] - pay || p.x > k[2] + pay || p.y < k[1] - pay || p.y > k[3] + pay) continue;
        if (konturlara_yakin(i, p, pay)) return false;
    }
    return true;
}

namespace {

double kenara_uzaklik2(Nokta p, Nokta a, Nokta b) {
    const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
    double t = L2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

double yon_carpimi(Nokta a, Nokta b, Nokta c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Whether the pieces a-b and c-d cross, each through the other's inside.
bool capraz_kesisir(Nokta a, Nokta b, Nokta c, Nokta d) {
    const double o1 = yon_carpimi(a, b, c), o2 = yon_carpimi(a, b, d);
    const double o3 = yon_carpimi(c, d, a), o4 = yon_carpimi(c, d, b);
    return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

// Whether the pieces a-b and c-d come nearer each other than pay (for a
// pay of 0: cross).
bool kenarlar_yakin(Nokta a, Nokta b, Nokta c, Nokta d, double pay) {
    if (capraz_kesisir(a, b, c, d)) return true;
    if (!(pay > 0)) return false;
    const double p2 = pay * pay;
    return kenara_uzaklik2(a, c, d) < p2 || kenara_uzaklik2(b, c, d) < p2 || kenara_uzaklik2(c, a, b) < p2 ||
           kenara_uzaklik2(d, a, b) < p2;
}

}  // namespace

const LevhaIzgarasi::KenarIzgarasi& LevhaIzgarasi::kenar_izgarasi(int i) const {
    const std::lock_guard<std::mutex> kilit(*kenar_kilidi_);
    if (kenar_izgaralari_.size() != konturlar_.size()) kenar_izgaralari_.resize(konturlar_.size());
    auto& yer = kenar_izgaralari_[static_cast<std::size_t>(i)];
    if (yer) return *yer;
    auto g = std::make_unique<KenarIzgarasi>();
    const ParcaKonturlari& c = konturlar_[static_cast<std::size_t>(i)];
    const auto ekle = [&](const Nokta_listesi& k) {
        for (std::size_t j = 0; j < k.size(); ++j) g->kenarlar.emplace_back(k[j], k[(j + 1) % k.size()]);
    };
    ekle(c.dis);
    g->dis_kenar = g->kenarlar.size();
    for (const Nokta_listesi& d : c.delikler) ekle(d);
    const KopyaKutusu& b = kutular_[static_cast<std::size_t>(i)];
    // About one cell an edge, at most 1024 a side; holes past the outline
    // (a drawing's own fault) fall in the border cells.
    const double w = std::max(b[2] - b[0], 1e-6), h = std::max(b[3] - b[1], 1e-6);
    const double n = static_cast<double>(std::max<std::size_t>(g->kenarlar.size(), 1));
    g->hucre = std::max({std::sqrt(w * h / n), w / 1024, h / 1024});
    g->x0 = b[0];
    g->y0 = b[1];
    g->nx = std::clamp<long long>(static_cast<long long>(w / g->hucre) + 1, 1, 1025);
    g->ny = std::clamp<long long>(static_cast<long long>(h / g->hucre) + 1, 1, 1025);
    g->hucreler.resize(static_cast<std::size_t>(g->nx * g->ny));
    const auto hx = [&](double x) { return std::clamp<long long>(static_cast<long long>(std::floor((x - g->x0) / g->hucre)), 0, g->nx - 1); };
    const auto hy = [&](double y) { return std::clamp<long long>(static_cast<long long>(std::floor((y - g->y0) / g->hucre)), 0, g->ny - 1); };
    for (std::size_t k = 0; k < g->kenarlar.size(); ++k) {
        const auto& [p, q] = g->kenarlar[k];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        for (long long x = hx(std::min(p.x, q.x)); x <= hx(std::max(p.x, q.x)); ++x)
            for (long long y = hy(std::min(p.y, q.y)); y <= hy(std::max(p.y, q.y)); ++y)
                g->hucreler[static_cast<std::size_t>(y * g->nx + x)].push_back(static_cast<std::uint32_t>(k));
    }
    // A point outside a hole's box is in no hole by the crossing rule: on
    // no edge's height, or left or right of every crossing. The box grows
    // by far more than the rule's rounding, so only boxes decide which
    // holes are tested, never the answer. A hole of points that are not
    // finite, or one over a quarter of the cells, is tested wherever.
    g->delik_hucreleri.resize(g->hucreler.size());
    const long long dorttebir = std::max<long long>(1, g->nx * g->ny / 4);
    for (std::size_t h = 0; h < c.delikler.size(); ++h) {
        const Nokta_listesi& d = c.delikler[h];
        KopyaKutusu k{INFINITY, INFINITY, -INFINITY, -INFINITY};
        bool sonlu = true;
        for (const Nokta q : d) {
            sonlu = sonlu && std::isfinite(q.x) && std::isfinite(q.y);
            k = {std::min(k[0], q.x), std::min(k[1], q.y), std::max(k[2], q.x), std::max(k[3], q.y)};
        }
        if (d.empty()) sonlu = false;
        double buyukluk = 0.0;
        for (double v : k) buyukluk = std::max(buyukluk, std::fabs(v));
        const double m = PAY + 1e-9 * buyukluk;
        k = {k[0] - m, k[1] - m, k[2] + m, k[3] + m};
        // A point that is not finite decides crossings its box knows nothing of.
        if (!sonlu) k = {-INFINITY, -INFINITY, INFINITY, INFINITY};
        g->delik_kutulari.push_back(k);
        if (d.empty()) continue;  // holds no point
        const long long x0 = sonlu ? hucre_x(*g, k[0]) : 0, x1 = sonlu ? hucre_x(*g, k[2]) : 0;
        const long long y0 = sonlu ? hucre_y(*g, k[1]) : 0, y1 = sonlu ? hucre_y(*g, k[3]) : 0;
        if (!sonlu || (x1 - x0 + 1) * (y1 - y0 + 1) > dorttebir) {
            g->her_yerde.push_back(static_cast<std::uint32_t>(h));
            continue;
        }
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y)
                g->delik_hucreleri[static_cast<std::size_t>(y * g->nx + x)].push_back(static_cast<std::uint32_t>(h));
    }
    yer = std::move(g);
    return *yer;
}

long long LevhaIzgarasi::hucre_x(const KenarIzgarasi& g, double x) const {
    const double v = std::floor((x - g.x0) / g.hucre);
    return !(v > 0) ? 0 : v >= static_cast<double>(g.nx - 1) ? g.nx - 1 : static_cast<long long>(v);
}

long long LevhaIzgarasi::hucre_y(const KenarIzgarasi& g, double y) const {
    const double v = std::floor((y - g.y0) / g.hucre);
    return !(v > 0) ? 0 : v >= static_cast<double>(g.ny - 1) ? g.ny - 1 : static_cast<long long>(v);
}

namespace {

// Below these a copy's holes and contours are simply all tested.
constexpr std::size_t AZ_DELIK = 8;
constexpr std::size_t AZ_KENAR = 256;

}  // namespace

bool LevhaIzgarasi::delikte_mi(int i, Nokta p) const {
    const ParcaKonturlari& c = konturlar_[static_cast<std::size_t>(i)];
    if (c.delikler.size() <= AZ_DELIK || !std::isfinite(p.x) || !std::isfinite(p.y))
        return std::any_of(c.delikler.begin(), c.delikler.end(), [&](const Nokta_listesi& d) { return _nokta_icinde(p, d); });
    const KenarIzgarasi& g = kenar_izgarasi(i);
    const auto tut = [&](std::uint32_t h) {
        const KopyaKutusu& k = g.delik_kutulari[h];
        return p.x >= k[0] && p.x <= k[2] && p.y >= k[1] && p.y <= k[3] && _nokta_icinde(p, c.delikler[h]);
    };
    if (std::any_of(g.her_yerde.begin(), g.her_yerde.end(), tut)) return true;
    const auto& hucre = g.delik_hucreleri[static_cast<std::size_t>(hucre_y(g, p.y) * g.nx + hucre_x(g, p.x))];
    return std::any_of(hucre.begin(), hucre.end(), tut);
}

bool LevhaIzgarasi::malzemede_mi(int i, Nokta p) const {
    return _nokta_icinde(p, konturlar_[static_cast<std::size_t>(i)].dis) && !delikte_mi(i, p);
}

template <class F>
bool LevhaIzgarasi::yakin_kenarlari_gez(const KenarIzgarasi& g, Nokta a, Nokta b, double pay, F&& f) const {
    const double p = std::max(pay, 0.0) + PAY;
    const auto hx = [&](double x) { return std::clamp<long long>(static_cast<long long>(std::floor((x - g.x0) / g.hucre)), 0, g.nx - 1); };
    const auto hy = [&](double y) { return std::clamp<long long>(static_cast<long long>(std::floor((y - g.y0) / g.hucre)), 0, g.ny - 1); };
    const long long x0 = hx(std::min(a.x, b.x) - p), x1 = hx(std::max(a.x, b.x) + p);
    const long long y0 = hy(std::min(a.y, b.y) - p), y1 = hy(std::max(a.y, b.y) + p);
    // A box of more cells than the copy has edges: every edge, once.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<long long>(g.kenarlar.size())) {
        for (std::size_t k = 0; k < g.kenarlar.size(); ++k)
            if (f(static_cast<std::uint32_t>(k))) return true;
        return false;
    }
    for (long long x = x0; x <= x1; ++x)
        for (long long y = y0; y <= y1; ++y)
            for (std::uint32_t k : g.hucreler[static_cast<std::size_t>(y * g.nx + x)])
                if (f(k)) return true;
    return false;
}

void LevhaIzgarasi::yakin_kenarlar(int i, Nokta a, Nokta b, double pay, std::vector<std::uint32_t>& kenarlar) const {
    kenarlar.clear();
    yakin_kenarlari_gez(kenar_izgarasi(i), a, b, pay, [&](std::uint32_t k) {
        kenarlar.push_back(k);
        return false;
    });
    std::sort(kenarlar.begin(), kenarlar.end());
    kenarlar.erase(std::unique(kenarlar.begin(), kenarlar.end()), kenarlar.end());
}

bool LevhaIzgarasi::konturlara_yakin(int i, Nokta p, double pay) const {
    const ParcaKonturlari& c = konturlar_[static_cast<std::size_t>(i)];
    if (kenar_sayilari_[static_cast<std::size_t>(i)] <= AZ_KENAR) {
        if (kontura_yakin(p, c.dis, pay)) return true;
        return std::any_of(c.delikler.begin(), c.delikler.end(), [&](const Nokta_listesi& d) { return kontura_yakin(p, d, pay); });
    }
    // The same distance as kontura_yakin, to the edges of the cells within
    // pay of p only.
    const KenarIzgarasi& g = kenar_izgarasi(i);
    const double pay2 = pay * pay;
    return yakin_kenarlari_gez(g, p, p, pay, [&](std::uint32_t k) { return kenara_uzaklik2(p, g.kenarlar[k].first, g.kenarlar[k].second) < pay2; });
}

bool LevhaIzgarasi::parcaya_yakin(int i, Nokta a, Nokta b, double pay, double pay_delik) const {
    const KenarIzgarasi& g = kenar_izgarasi(i);
    return yakin_kenarlari_gez(g, a, b, std::max(pay, pay_delik), [&](std::uint32_t k) {
        return kenarlar_yakin(a, b, g.kenarlar[k].first, g.kenarlar[k].second, k < g.dis_kenar ? pay : pay_delik);
    });
}

bool LevhaIzgarasi::yol_serbest_mi(const Nokta_listesi& yol, double pay, std::span<const int> haric) const {
    if (!std::isfinite(pay) || pay < 0) pay = 0.0;
    std::vector<int> adaylar;
    const double en = pay + en_fazla_;
    for (std::size_t s = 0; s + 1 < yol.size(); ++s) {
        const Nokta a = yol[s], b = yol[s + 1];
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
        const double x0 = std::min(a.x, b.x) - en - PAY, x1 = std::max(a.x, b.x) + en + PAY;
        const double y0 = std::min(a.y, b.y) - en - PAY, y1 = std::max(a.y, b.y) + en + PAY;
        adaylar.clear();
        const double gx0 = std::floor(x0 / HUCRE), gx1 = std::floor(x1 / HUCRE);
        const double gy0 = std::floor(y0 / HUCRE), gy1 = std::floor(y1 / HUCRE);
        if ((gx1 - gx0 + 1) * (gy1 - gy0 + 1) > static_cast<double>(kutular_.size())) {
            for (std::size_t i = 0; i < kutular_.size(); ++i) adaylar.push_back(static_cast<int>(i));
        } else {
            hucre_adaylari(gx0, gx1, gy0, gy1, adaylar);
        }
        for (int i : adaylar) {
            if (std::find(haric.begin(), haric.end(), i) != haric.end()) continue;
            const KopyaKutusu& k = kutular_[static_cast<std::size_t>(i)];
            const KopyaFazlasi fi = fazlalar_.empty() ? KopyaFazlasi{} : fazlalar_[static_cast<std::size_t>(i)];
            const double f = en_fazla_ - en_fazla(fi);
            if (x1 - f < k[0] || x0 + f > k[2] || y1 - f < k[1] || y0 + f > k[3]) continue;
            if (parcaya_yakin(i, a, b, pay + fi.dis, pay + fi.delik)) return false;
            // Neither near nor across a wall: the whole piece lies in the
            // copy's material or out of it, as its middle does.
            if (malzemede_mi(i, {(a.x + b.x) / 2, (a.y + b.y) / 2})) return false;
        }
    }
    return true;
}

namespace {

using Aralik01 = std::pair<double, double>;

// Narrows [t0, t1] to the parameters t with alt <= v0 + t dv <= ust
// (empty when dv is 0 and v0 lies outside).
void dilim_kes(double& t0, double& t1, double v0, double dv, double alt, double ust) {
    if (dv == 0.0) {
        if (v0 < alt || v0 > ust) t0 = 1, t1 = 0;
        return;
    }
    double x0 = (alt - v0) / dv, x1 = (ust - v0) / dv;
    if (x0 > x1) std::swap(x0, x1);
    t0 = std::max(t0, x0);
    t1 = std::min(t1, x1);
}

// The parameters t of a + t (b - a) within r of the piece c-d (a capsule,
// convex: one interval), on the whole line; none when the line misses it.
std::optional<Aralik01> kapsul_araligi(Nokta a, Nokta b, Nokta c, Nokta d, double r) {
    const double dx = b.x - a.x, dy = b.y - a.y, dd = dx * dx + dy * dy;
    std::optional<Aralik01> sonuc;
    const auto birlestir = [&](double t0, double t1) {
        if (!(t0 <= t1)) return;
        sonuc = sonuc ? Aralik01{std::min(sonuc->first, t0), std::max(sonuc->second, t1)} : Aralik01{t0, t1};
    };
    // The discs about both ends.
    for (const Nokta m : {c, d}) {
        const double ex = a.x - m.x, ey = a.y - m.y;
        const double B = 2 * (dx * ex + dy * ey), C = ex * ex + ey * ey - r * r;
        const double D = B * B - 4 * dd * C;
        if (D < 0) continue;
        const double k = std::sqrt(D);
        birlestir((-B - k) / (2 * dd), (-B + k) / (2 * dd));
    }
    // The band along the piece: 0 <= s <= L along it, |h| <= r across it.
    const double ux = d.x - c.x, uy = d.y - c.y, L = std::hypot(ux, uy);
    if (L > 0) {
        const double kx = ux / L, ky = uy / L;
        double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
        const double ex = a.x - c.x, ey = a.y - c.y;
        dilim_kes(t0, t1, ex * kx + ey * ky, dx * kx + dy * ky, 0.0, L);
        dilim_kes(t0, t1, -ex * ky + ey * kx, -dx * ky + dy * kx, -r, r);
        birlestir(t0, t1);
    }
    return sonuc;
}

// The parameter on a-b where it meets the piece c-d (crossing or touching),
// or none.
std::optional<double> kesisim(Nokta a, Nokta b, Nokta c, Nokta d) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (den == 0.0) return std::nullopt;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
    return t;
}

// The stretches of a-b, as parameters in 0..1, whose points icinde takes:
// between the crossings of the contours c the line is wholly in or wholly
// out, as the middle of each stretch is.
template <class Icinde>
std::vector<Aralik01> kontur_araliklari(Nokta a, Nokta b, const std::vector<const Nokta_listesi*>& c, Icinde&& icinde) {
    std::vector<double> ts{0.0, 1.0};
    for (const Nokta_listesi* k : c)
        for (std::size_t i = 0; i < k->size(); ++i)
            if (const auto t = kesisim(a, b, (*k)[i], (*k)[(i + 1) % k->size()])) ts.push_back(*t);
    std::sort(ts.begin(), ts.end());
    std::vector<Aralik01> r;
    for (std::size_t j = 0; j + 1 < ts.size(); ++j) {
        if (!(ts[j + 1] > ts[j])) continue;
        const double t = (ts[j] + ts[j + 1]) / 2;
        if (!icinde(Nokta{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)})) continue;
        if (!r.empty() && r.back().second >= ts[j]) r.back().second = ts[j + 1];
        else r.emplace_back(ts[j], ts[j + 1]);
    }
    return r;
}

// The stretches of a-b that lie on a shaped plate's material (in its
// outline and in none of its holes).
std::vector<Aralik01> plakadaki_araliklar(Nokta a, Nokta b, const Nokta_listesi& dis,
                                          const std::vector<Nokta_listesi>& delikler) {
    std::vector<const Nokta_listesi*> c{&dis};
    for (const Nokta_listesi& d : delikler) c.push_back(&d);
    return kontur_araliklari(a, b, c, [&](Nokta m) {
        return _nokta_icinde(m, dis) &&
               std::none_of(delikler.begin(), delikler.end(), [&](const Nokta_listesi& h) { return _nokta_icinde(m, h); });
    });
}

// The stretches of a-b off a shaped plate's material: what the above leaves.
std::vector<Aralik01> plaka_disi_araliklar(Nokta a, Nokta b, const Nokta_listesi& dis,
                                           const std::vector<Nokta_listesi>& delikler) {
    std::vector<Aralik01> r;
    double son = 0.0;
    for (const auto& [t0, t1] : plakadaki_araliklar(a, b, dis, delikler)) {
        if (t0 > son) r.emplace_back(son, t0);
        son = std::max(son, t1);
    }
    if (son < 1.0) r.emplace_back(son, 1.0);
    return r;
}

}  // namespace

namespace {

// The stretches of a-b inside the region the contours c bound by the
// even-odd rule.
std::vector<Aralik01> cift_tek_araliklar(Nokta a, Nokta b, const std::vector<Nokta_listesi>& c) {
    std::vector<const Nokta_listesi*> k;
    for (const Nokta_listesi& n : c) k.push_back(&n);
    return kontur_araliklari(a, b, k, [&](Nokta m) {
        bool ic = false;
        for (const Nokta_listesi& n : c) ic = ic != _nokta_icinde(m, n);
        return ic;
    });
}

}  // namespace

std::shared_ptr<const std::vector<Nokta_listesi>> LevhaIzgarasi::buyumus_plaka(double r) const {
    if (!plaka_ || !(r > 0)) return {};
    {
        const std::lock_guard kilit(*buyumus_kilidi_);
        if (const auto it = buyumus_.find(r); it != buyumus_.end()) return it->second;
    }
    // The plate's material (its outline less its holes and bays) grown by r
    // with its sides kept straight, as a plain sheet's rectangle grows: a
    // convex corner is mitred, and one sharper than a mitre of twice r
    // (Clipper's mitre limit) is squared off. In micrometres.
    using namespace ClipperLib;
    auto sonuc = std::make_shared<std::vector<Nokta_listesi>>();
    try {
        Clipper c;
        c.AddPath(tamsayi_yolu(plaka_->first), ptSubject, true);
        for (const Nokta_listesi& d : plaka_->second) {
            Path h = tamsayi_yolu(d);
            if (!Orientation(h)) ReversePath(h);
            c.AddPath(h, ptClip, true);
        }
        Paths malzeme, buyumus;
        c.Execute(ctDifference, malzeme, pftEvenOdd, pftNonZero);
        ClipperOffset o(2.0);
        o.AddPaths(malzeme, jtMiter, etClosedPolygon);
        o.Execute(buyumus, r * _OLCEK);
        for (const Path& p : buyumus) {
            Nokta_listesi n;
            n.reserve(p.size());
            for (const IntPoint& q : p)
                n.push_back({static_cast<double>(q.X) / _OLCEK, static_cast<double>(q.Y) / _OLCEK});
            sonuc->push_back(std::move(n));
        }
    } catch (const std::exception&) {
        // Coordinates past what the library holds: corners as the edges
        // alone allow (the question is asked rather than passed).
        sonuc->clear();
    }
    const std::lock_guard kilit(*buyumus_kilidi_);
    if (buyumus_.size() >= 16) buyumus_.clear();
    return buyumus_.emplace(r, std::move(sonuc)).first->second;
}

bool LevhaIzgarasi::levhada_mi(const Nokta_listesi& yol, double pay) const {
    if (!std::isfinite(pay)) pay = 0.0;
    if (!std::all_of(yol.begin(), yol.end(), [&](Nokta p) {
            return p.x >= pay && p.x <= genislik_ - pay && p.y >= pay && p.y <= yukseklik_ - pay;
        }))
        return false;
    if (!plaka_) return true;
    // A shaped plate (a remnant): every stretch of the path, not only its
    // points, on the material of its outline less its holes and bays.
    const auto& [dis, delikler] = *plaka_;
    std::vector<const Nokta_listesi*> konturlar{&dis};
    for (const Nokta_listesi& d : delikler) konturlar.push_back(&d);
    const auto yakin = [&](Nokta p, double r) {
        return std::any_of(konturlar.begin(), konturlar.end(), [&](const Nokta_listesi* c) { return kontura_yakin(p, *c, r); });
    };
    const auto malzemede = [&](Nokta p) {
        return _nokta_icinde(p, dis) &&
               std::none_of(delikler.begin(), delikler.end(), [&](const Nokta_listesi& d) { return _nokta_icinde(p, d); });
    };
    if (pay >= 0) {
        for (std::size_t i = 0; i < yol.size(); ++i) {
            // (a point of a longer path is an end of a piece, whose test
            // below keeps it pay off every edge)
            if (!malzemede(yol[i]) || (pay > 0 && yol.size() == 1 && yakin(yol[i], pay))) return false;
            if (i == 0) continue;
            // Its ends on the material and pay off every edge: the piece
            // between them crosses none and comes no nearer than pay to one.
            for (const Nokta_listesi* c : konturlar)
                for (std::size_t k = 0; k < c->size(); ++k)
                    if (kenarlar_yakin(yol[i - 1], yol[i], (*c)[k], (*c)[(k + 1) % c->size()], pay)) return false;
        }
        return true;
    }
    // Off the material by no more than -pay anywhere along the path, its
    // convex corners grown square as a plain sheet's are.
    const auto buyumus = buyumus_plaka(-pay);
    const auto kosede = [&](Nokta p) {
        bool ic = false;
        if (buyumus)
            for (const Nokta_listesi& k : *buyumus) ic = ic != _nokta_icinde(p, k);
        return ic;
    };
    for (const Nokta p : yol)
        if (!malzemede(p) && !yakin(p, -pay) && !kosede(p)) return false;
    return levha_disi_mm(yol, -pay) <= 1e-6;
}

double LevhaIzgarasi::levha_disi_mm(const Nokta_listesi& yol, double pay) const {
    if (!std::isfinite(pay) || pay < 0) pay = 0.0;
    std::vector<const Nokta_listesi*> konturlar;
    if (plaka_) {
        konturlar.push_back(&plaka_->first);
        for (const Nokta_listesi& d : plaka_->second) konturlar.push_back(&d);
    }
    const auto buyumus = buyumus_plaka(pay);
    double mm = 0.0;
    std::vector<Aralik01> disinda, yakinlar;
    for (std::size_t i = 1; i < yol.size(); ++i) {
        const Nokta a = yol[i - 1], b = yol[i];
        const double dx = b.x - a.x, dy = b.y - a.y, L = std::hypot(dx, dy);
        if (!std::isfinite(L) || !(L > 0)) continue;
        disinda.clear();
        // Off the plate's rectangle grown by pay (Liang-Barsky).
        double t0 = 0.0, t1 = 1.0;
        for (const auto& [q, r] : {std::pair{-dx, a.x + pay}, std::pair{dx, genislik_ + pay - a.x},
                                   std::pair{-dy, a.y + pay}, std::pair{dy, yukseklik_ + pay - a.y}}) {
            if (q == 0.0) {
                if (r < 0) t0 = 1, t1 = 0;
                continue;
            }
            const double t = r / q;
            if (q < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
        if (!(t1 > t0)) {
            disinda.emplace_back(0.0, 1.0);
        } else {
            if (t0 > 0) disinda.emplace_back(0.0, t0);
            if (t1 < 1) disinda.emplace_back(t1, 1.0);
        }
        // Off a shaped plate's material farther than pay from its edges.
        const std::vector<Aralik01> disi =
            plaka_ ? plaka_disi_araliklar(a, b, plaka_->first, plaka_->second) : std::vector<Aralik01>{};
        if (!disi.empty()) {
            yakinlar.clear();
            for (const Nokta_listesi* c : konturlar)
                for (std::size_t k = 0; k < c->size(); ++k)
                    if (const auto y = kapsul_araligi(a, b, (*c)[k], (*c)[(k + 1) % c->size()], pay)) yakinlar.push_back(*y);
            // and the material grown by pay with its sides kept straight,
            // as the rectangle of a plain sheet is grown above
            if (buyumus)
                for (const Aralik01& y : cift_tek_araliklar(a, b, *buyumus)) yakinlar.push_back(y);
            std::sort(yakinlar.begin(), yakinlar.end());
            const auto uzak = [&](double d0, double d1) {
                for (const auto& [y0, y1] : yakinlar) {
                    if (y1 <= d0) continue;
                    if (y0 >= d1) break;
                    if (y0 > d0) disinda.emplace_back(d0, y0);
                    d0 = std::max(d0, y1);
                }
                if (d1 > d0) disinda.emplace_back(d0, d1);
            };
            for (const auto& [u0, u1] : disi) uzak(u0, u1);
        }
        // The length of their union.
        std::sort(disinda.begin(), disinda.end());
        double son = 0.0;
        for (const auto& [d0, d1] : disinda) {
            const double bas = std::max(d0, son);
            if (d1 > bas) mm += (d1 - bas) * L;
            son = std::max(son, d1);
        }
    }
    return mm;
}

std::vector<std::pair<double, double>> LevhaIzgarasi::serbest_araliklar(Nokta a, Nokta b, double pay) const {
    constexpr double EN_KISA = 0.001;
    if (!std::isfinite(pay) || pay < 0) pay = 0.0;
    const double dx = b.x - a.x, dy = b.y - a.y, L = std::hypot(dx, dy);
    if (!std::isfinite(L) || !(L > EN_KISA)) return {};
    // On the plate (Liang-Barsky).
    double p0 = 0.0, p1 = 1.0;
    for (const auto& [q, r] : {std::pair{-dx, a.x}, std::pair{dx, genislik_ - a.x}, std::pair{-dy, a.y},
                               std::pair{dy, yukseklik_ - a.y}}) {
        if (q == 0.0) {
            if (r < 0) return {};
            continue;
        }
        const double t = r / q;
        if (q < 0) p0 = std::max(p0, t);
        else p1 = std::min(p1, t);
    }
    if (!(p1 > p0)) return {};
    std::vector<Aralik01> kapali{{-1.0, p0}, {p1, 2.0}};
    // A shaped plate: off its holes and bays as well.
    if (plaka_)
        for (const Aralik01& d : plaka_disi_araliklar(a, b, plaka_->first, plaka_->second)) kapali.push_back(d);
    const double x0 = std::min(a.x, b.x) - pay - PAY, x1 = std::max(a.x, b.x) + pay + PAY;
    const double y0 = std::min(a.y, b.y) - pay - PAY, y1 = std::max(a.y, b.y) + pay + PAY;
    std::vector<double> ts;
    std::vector<std::uint32_t> secilen;
    for (std::size_t i = 0; i < kutular_.size(); ++i) {
        const KopyaKutusu& k = kutular_[i];
        if (x1 < k[0] || x0 > k[2] || y1 < k[1] || y0 > k[3]) continue;
        const KenarIzgarasi& g = kenar_izgarasi(static_cast<int>(i));
        yakin_kenarlar(static_cast<int>(i), a, b, pay, secilen);
        ts.assign({0.0, 1.0});
        for (const std::uint32_t e : secilen) {
            const auto& [c, d] = g.kenarlar[e];
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(d.x) || !std::isfinite(d.y)) continue;
            if (pay > 0)
                if (const auto r = kapsul_araligi(a, b, c, d, pay)) kapali.push_back(*r);
            if (const auto t = kesisim(a, b, c, d)) ts.push_back(*t);
        }
        // Between the crossings the line is wholly in the copy's material or
        // wholly out of it, as the middle of each stretch is.
        std::sort(ts.begin(), ts.end());
        for (std::size_t j = 0; j + 1 < ts.size(); ++j) {
            if (!(ts[j + 1] > ts[j])) continue;
            const double t = (ts[j] + ts[j + 1]) / 2;
            if (malzemede_mi(static_cast<int>(i), {a.x + t * dx, a.y + t * dy})) kapali.emplace_back(ts[j], ts[j + 1]);
        }
    }
    std::sort(kapali.begin(), kapali.end());
    std::vector<std::pair<double, double>> serbest;
    double son = kapali.front().second;
    for (std::size_t j = 1; j < kapali.size(); ++j) {
        if (kapali[j].first > son && (std::min(kapali[j].first, 1.0) - std::max(son, 0.0)) * L > EN_KISA)
            serbest.emplace_back(std::max(son, 0.0), std::min(kapali[j].first, 1.0));
        son = std::max(son, kapali[j].second);
    }
    return serbest;
}

bool LevhaIzgarasi::malzemeye_girer_mi(const Nokta_listesi& yol, double derinlik, std::span<const int> kopyalar) const {
    if (!std::isfinite(derinlik) || derinlik < 0) derinlik = 0.0;
    std::vector<double> ts;
    std::vector<Aralik01> yakin;
    std::vector<std::uint32_t> secilen;
    for (std::size_t s = 0; s + 1 < yol.size(); ++s) {
        const Nokta a = yol[s], b = yol[s + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, L = std::hypot(dx, dy);
        if (!std::isfinite(L) || !(L > 0)) continue;
        const double x0 = std::min(a.x, b.x) - derinlik, x1 = std::max(a.x, b.x) + derinlik;
        const double y0 = std::min(a.y, b.y) - derinlik, y1 = std::max(a.y, b.y) + derinlik;
        for (int i : kopyalar) {
            if (i < 0 || static_cast<std::size_t>(i) >= kutular_.size()) continue;
            const KopyaKutusu& k = kutular_[static_cast<std::size_t>(i)];
            if (x1 < k[0] || x0 > k[2] || y1 < k[1] || y0 > k[3]) continue;
            ts.assign({0.0, 1.0});
            yakin.clear();
            const KenarIzgarasi& g = kenar_izgarasi(i);
            yakin_kenarlar(i, a, b, derinlik, secilen);
            for (const std::uint32_t e : secilen) {
                const auto& [c, d] = g.kenarlar[e];
                if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(d.x) || !std::isfinite(d.y)) continue;
                if (derinlik > 0) {
                    if (const auto r = kapsul_araligi(a, b, c, d, derinlik)) yakin.push_back(*r);
                } else if (const auto t = kesisim(a, b, c, d)) {
                    ts.push_back(*t);
                }
            }
            if (derinlik > 0) {
                // What lies farther than `derinlik` from every wall crosses
                // none, so each such stretch is wholly in or out, as its
                // middle is; what lies nearer is let pass. A crossing at a
                // wall's end that rounding misses (a path along an edge
                // past its corner) so splits nothing it should.
                std::sort(yakin.begin(), yakin.end());
                double bas = 0.0;
                const auto uzak_parca = [&](double t0, double t1) {
                    if (!((t1 - t0) * L > 1e-6)) return false;
                    const double t = (t0 + t1) / 2;
                    return malzemede_mi(i, {a.x + t * dx, a.y + t * dy});
                };
                for (const auto& [y0_, y1_] : yakin) {
                    if (y1_ <= bas) continue;
                    if (y0_ >= 1.0) break;
                    if (y0_ > bas && uzak_parca(bas, y0_)) return true;
                    bas = std::max(bas, y1_);
                }
                if (bas < 1.0 && uzak_parca(bas, 1.0)) return true;
                continue;
            }
            std::sort(ts.begin(), ts.end());
            for (std::size_t j = 0; j + 1 < ts.size(); ++j) {
                if (!(ts[j + 1] > ts[j])) continue;
                const double t = (ts[j] + ts[j + 1]) / 2;
                if (!malzemede_mi(i, {a.x + t * dx, a.y + t * dy})) continue;
                // In the material, longer than a micron.
                double bas = ts[j];
                for (const auto& [y0_, y1_] : yakin) {
                    if (y1_ <= bas) continue;
                    if (y0_ >= ts[j + 1]) break;
                    if ((y0_ - bas) * L > 1e-6) return true;
                    bas = std::max(bas, y1_);
                }
                if ((ts[j + 1] - bas) * L > 1e-6) return true;
            }
        }
    }
    return false;
}

std::vector<Kesim_cizgisi> kesilen_cizgiler(const Is& is_, const Levha& levha, const std::vector<Kesim_cizgisi>& cizgiler,
                                            const Json* ayarlar) {
    if (cizgiler.empty()) return {};
    const Json a = levha_ayarlari(is_, &levha, ayarlar);
    return cizgileri_kirp(LevhaIzgarasi(is_, levha), cizgiler, kerf_yarisi(a) + levha_fazlasi(is_, levha, a));
}

namespace {

// A step's contour as the beam runs it: a closed one back to its first
// point, so that the stretch closing it is judged like every other.
Nokta_listesi kontur_yolu(const KonturAdimi& a) {
    Nokta_listesi yol = a.yol;
    if (a.kapali && yol.size() > 1) yol.push_back(yol.front());
    return yol;
}

}  // namespace

KesimDenetimi kesim_denetimi(const Is& is_, const Levha& levha, const KesimPlani& plan) {
    KesimDenetimi sonuc;
    sonuc.kesilmeyen = !plan.kesilmeyen.empty();
    if (plan.adimlar.empty()) return sonuc;
    const Json a_levha = levha_ayarlari(is_, &levha);
    // Each neighbour's as-cut piece as its own settings cut it.
    const LevhaIzgarasi izgara(is_, levha, kopya_fazlalari(is_, levha, a_levha));
    const int n = static_cast<int>(levha.parcalar.size());
    // Copy -> the members of its common-edge group (itself alone: none). A
    // group the plan cannot cut as one has its copies cut one by one, each
    // judged alone.
    std::vector<std::vector<int>> kendi(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) kendi[static_cast<std::size_t>(i)] = {i};
    const std::shared_ptr<const OrtakKesimHizmetleri> hizmet = ortak_kesim_hizmetleri();
    for (const Json& g : levha.ortak_gruplar) {
        if (!hizmet || grup_sorunu(is_, levha, g, *hizmet, a_levha)) continue;
        std::vector<int> uyeler;
        for (int i : grup_listesi(g))
            if (i >= 0 && i < n) uyeler.push_back(i);
        for (int i : uyeler) {
            auto& k = kendi[static_cast<std::size_t>(i)];
            k.insert(k.end(), uyeler.begin(), uyeler.end());
        }
    }
    const double levha_kerfi = kerf_yarisi(a_levha);
    // Copy -> half its kerf, and how far its outer contour is compensated
    // outward (0: not, or inward).
    struct KopyaKerfi {
        double yari = 0.0, telafi = 0.0;
    };
    std::map<int, KopyaKerfi> kerfler;
    const auto kopya_kerfi = [&](int i) -> const KopyaKerfi& {
        auto it = kerfler.find(i);
        if (it == kerfler.end()) {
            const Parca& p = *is_.parcalar[static_cast<std::size_t>(levha.parcalar[static_cast<std::size_t>(i)].tur)];
            const Json a = yerlesim_ayarlari(a_levha, p, &levha, i);
            KopyaKerfi kk{kerf_yarisi(a), 0.0};
            if (telafi_isareti(a, false, kerf_yonu(p, 0)) > 0) kk.telafi = telafi_miktari(a, false);
            if (!std::isfinite(kk.telafi)) kk.telafi = 0.0;
            it = kerfler.emplace(i, kk).first;
        }
        return it->second;
    };
    const std::vector<int> hic;
    // A path off the plate by more than `pay` (tolerance added).
    const auto disarida = [&](const Nokta_listesi& yol, double pay) {
        return !izgara.levhada_mi(yol, -(pay + KESIM_DENETIM_TOLERANSI));
    };
    // An outer contour or a group's own path of the copies `uyeler`, off the
    // plate by more than half its kerf: the program lays a copy's drawn
    // outline up to the plate's edge at a margin of 0, and its compensation
    // carries the path off it as the compensated edge is let go, farther at
    // a sharp corner as the corner form cuts it (a contour's mitre reaches 4
    // times the compensation from the vertex, a group's 8). A group's own
    // path runs half the kerf outside its members' outlines with its
    // corners mitred (up to 8 times that from the vertex): along a straight
    // edge of the plate that is half the kerf off it, where the edge curves
    // away from a corner it is more, and it is judged the same. Such a path
    // is off the plate only when a member's drawn outline is, or the path
    // runs farther off than its compensation or frame takes it.
    const auto kontur_disarida = [&](const Nokta_listesi& yol, double k, const std::vector<int>& uyeler, bool grubun) {
        if (!disarida(yol, k)) return false;
        double uzanti = 0.0;
        for (int i : uyeler) {
            const KopyaKerfi& kk = kopya_kerfi(i);
            const bool telafili = kk.telafi > 0;
            if (!telafili && !grubun) return true;
            Nokta_listesi cizim = izgara.konturlar()[static_cast<std::size_t>(i)].dis;
            if (!cizim.empty()) cizim.push_back(cizim.front());
            if (disarida(cizim, telafili ? kk.yari - kk.telafi : 0.0)) return true;
            uzanti = std::max(uzanti, 7 * (telafili ? kk.telafi : kk.yari));
        }
        return disarida(yol, k + uzanti);
    };
    for (const KonturAdimi& a : plan.adimlar) {
        if (a.isaretleme) continue;
        const bool kopyanin = a.parca_idx >= 0 && a.parca_idx < n;
        // the sheet's own lines: the sheet's kerf
        const double k = kopyanin ? kopya_kerfi(a.parca_idx).yari : levha_kerfi;
        const double pay = std::max(0.0, k - KESIM_DENETIM_TOLERANSI);
        // The members of a common-edge group are spared the beam's width of
        // each other only on their shared lines, which run along their
        // contours: no path of the group runs into a member's material.
        // A copy's own contour is judged against the other members only: a
        // hole compensated into its own part cuts its own material, as it
        // would cut a lone copy.
        const std::vector<int>& haric = kopyanin ? kendi[static_cast<std::size_t>(a.parca_idx)] : hic;
        std::vector<int> diger;
        if (haric.size() > 1) {
            diger = haric;
            if (a.tip == "kontur" && a.kontur_no >= 0) std::erase(diger, a.parca_idx);
        }
        if (!sonuc.kopyada)
            for (const Nokta_listesi& p : a.kesim_parcalari())
                if (!izgara.yol_serbest_mi(p, pay, haric) ||
                    (!diger.empty() && izgara.malzemeye_girer_mi(p, KESIM_DENETIM_TOLERANSI, diger))) {
                    sonuc.kopyada = true;
                    break;
                }
        if (!sonuc.levha_disinda)
            sonuc.levha_disinda = (a.giris.size() > 1 && disarida(a.giris, 0.0)) ||
                                  (a.cikis.size() > 1 && !a.cikis_kesilmez && disarida(a.cikis, 0.0)) ||
                                  (kopyanin && (a.tip == "ortak" || (a.tip == "kontur" && !a.delik))
                                       ? kontur_disarida(kontur_yolu(a), k, haric, a.tip == "ortak")
                                       : disarida(kontur_yolu(a), k));
        if (sonuc.kopyada && sonuc.levha_disinda) break;
    }
    return sonuc;
}

bool kesim_kopyaya_giriyor(const Is& is_, const Levha& levha, const KesimPlani& plan) {
    return kesim_denetimi(is_, levha, plan).kopyada;
}

// ------------------------------------------------------ time inputs

SureGirdisi sure_girdisi(const KesimPlani& plan) {
    SureGirdisi g;
    g.adimlar.reserve(plan.adimlar.size());
    for (const KonturAdimi& s : plan.adimlar)
        g.adimlar.push_back({s.tip, s.isaretleme, s.kesim_parcalari(), s.sogutma.size()});
    g.bos_hareketler = plan.bos_hareketler;
    return g;
}

Json plan_suresi(const KesimPlani& plan, const Json& katmanlar, const Json& makine, bool ayrinti) {
    return plan_suresi(sure_girdisi(plan), katmanlar, makine, ayrinti);
}

Json teknoloji_suresi(const KesimPlani& plan, const Json& tek, bool ayrinti) {
    return teknoloji_suresi(
        sure_girdisi(plan),
        [&plan](double hiz, double delme, double bos) { return plan.sure_sn(hiz, delme, bos); }, tek,
        ayrinti);
}

// ------------------------------------------------------ common-edge groups

namespace {

std::array<double, 4> kopya_kutusu(const Parca& p, const Yerlesim& y) {
    std::array<double, 4> k{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Nokta& q : donustur(p.dis, y.aci, y.x, y.y, y.ayna))
        k = {std::min(k[0], q.x), std::min(k[1], q.y), std::max(k[2], q.x), std::max(k[3], q.y)};
    return k;
}

// Whether two boxes are at most pay apart.
bool yakin_kutular(const std::array<double, 4>& a, const std::array<double, 4>& b, double pay) {
    const double dx = std::max({0.0, b[0] - a[2], a[0] - b[2]});
    const double dy = std::max({0.0, b[1] - a[3], a[1] - b[3]});
    return dx <= pay && dy <= pay;
}

// What a member asks of its outline: whether it is cut compensated at all
// (its switch on and an outer amount), and its outline's side times the amount.
std::pair<bool, double> uye_dis_telafisi(const Is& is_, const Levha& levha, int i, const Json& a_levha) {
    const Parca& p = *is_.parcalar[static_cast<std::size_t>(levha.parcalar[static_cast<std::size_t>(i)].tur)];
    const Json ap = yerlesim_ayarlari(a_levha, p, &levha, i);
    const double miktar = telafi_miktari(ap, false);
    const double d = telafi_isareti(ap, false, kerf_yonu(p, 0)) * miktar;
    return {cam_ic::dogru(ap, "kerf_aktif") && miktar > 0, std::isfinite(d) ? d : 0.0};
}

GrupTelafisi grup_telafisi(const Is& is_, const Levha& levha, const Json& g, const Json& a_levha) {
    GrupTelafisi r;
    std::vector<int> uyeler;
    double aralik = 0.0;
    try {
        uyeler = grup_listesi(g);
        aralik = ortak_grup_hucreleri(g).second;
    } catch (const std::exception&) {
        return r;  // a damaged record: the plan reports it itself
    }
    std::vector<std::pair<int, double>> istenen;
    bool telafili = false;
    for (int i : uyeler) {
        if (i < 0 || static_cast<std::size_t>(i) >= levha.parcalar.size()) return r;
        const int tur = levha.parcalar[static_cast<std::size_t>(i)].tur;
        if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size() || !is_.parcalar[tur]) return r;
        const auto [aktif, d] = uye_dis_telafisi(is_, levha, i, a_levha);
        telafili = telafili || aktif;
        istenen.emplace_back(i, d);
    }
    if (!telafili) return r;
    constexpr double TOLERANS = 0.002;
    for (const auto& [i, d] : istenen)
        if (!(std::fabs(d - aralik / 2) <= TOLERANS)) {
            r.sorun = t_doldur("kopya {0} dış konturunda {1} mm telafi istiyor, ortak çizgi ise {2} mm verir",
                               {std::to_string(i), g_bicimi(d), g_bicimi(aralik / 2)});
            return r;
        }
    r.dis = aralik / 2;
    return r;
}

std::optional<std::string> grup_sorunu(const Is& is_, const Levha& levha, const Json& g,
                                       const OrtakKesimHizmetleri& h, const Json& a_levha) {
    std::vector<int> uyeler;
    try {
        uyeler = grup_listesi(g);
    } catch (const std::exception& e) {
        return t_doldur("üye listesi okunamıyor ({0})", {e.what()});
    }
    const std::size_t n = levha.parcalar.size();
    std::set<int> gorulen;
    for (int i : uyeler) {
        if (i < 0 || static_cast<std::size_t>(i) >= n)
            return t_doldur("levhada olmayan bir kopyayı gösteriyor (kopya {0}; levhada {1} kopya var)",
                            {std::to_string(i), std::to_string(n)});
        if (!gorulen.insert(i).second) return t_doldur("kopya {0} grupta iki kez var", {std::to_string(i)});
    }
    if (uyeler.size() < 2) return t("grupta iki kopya yok");
    std::vector<std::array<double, 4>> kutular;
    for (int i : uyeler) {
        const Yerlesim& y = levha.parcalar[static_cast<std::size_t>(i)];
        // A copy of no part type is refused by the plan itself.
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size() || !is_.parcalar[y.tur])
            return std::nullopt;
        kutular.push_back(kopya_kutusu(*is_.parcalar[y.tur], y));
    }
    // Neighbours of a group lie the group's gap apart; the shared lines of a
    // grid group run along its cells, so a member lies in its own cell.
    double aralik = 0.0;
    if (const Json* b = g.is_object() ? cam_ic::bul(g, "bosluk") : nullptr; b && b->is_number())
        aralik = std::max(0.0, b->get<double>());
    const double pay = (std::isfinite(aralik) ? aralik : 0.0) + 0.1;
    std::vector<KopyaKutusu> hucreler;
    try {
        if (!h.ortak_grup_genel_mi(g)) hucreler = h.ortak_grup_hucreleri(g);
    } catch (const std::exception&) {
        return std::nullopt;  // a damaged record: the plan reports it itself
    }
    for (std::size_t a = 0; a < kutular.size(); ++a) {
        bool yerinde = false;
        if (a < hucreler.size()) {
            yerinde = yakin_kutular(kutular[a], hucreler[a], pay);
        } else {
            for (std::size_t b = 0; b < kutular.size() && !yerinde; ++b)
                yerinde = a != b && yakin_kutular(kutular[a], kutular[b], pay);
        }
        if (!yerinde)
            return t_doldur(a < hucreler.size() ? "kopya {0} grubun kendisine ayırdığı hücrede değil"
                                                : "kopya {0} gruptaki hiçbir kopyayla ortak kenar paylaşmıyor",
                            {std::to_string(uyeler[a])});
    }
    return grup_telafisi(is_, levha, g, a_levha).sorun;
}

}  // namespace

std::optional<std::string> ortak_grup_sorunu(const Is& is_, const Levha& levha, std::size_t gi) {
    // Without registered services the plan cuts no group as one, but the
    // drawings and the message after opening still judge the record.
    std::shared_ptr<const OrtakKesimHizmetleri> h = ortak_kesim_hizmetleri();
    if (!h) h = varsayilan_ortak_kesim_hizmetleri();
    if (gi >= levha.ortak_gruplar.size()) return std::nullopt;
    return grup_sorunu(is_, levha, levha.ortak_gruplar[gi], *h, levha_ayarlari(is_, &levha));
}

std::vector<std::string> ortak_grup_uyarilari(const Is& is_, std::optional<std::size_t> yalniz) {
    std::vector<std::string> r;
    for (std::size_t l = 0; l < is_.levhalar.size(); ++l) {
        if (yalniz && l != *yalniz) continue;
        const Levha& lv = is_.levhalar[l];
        for (std::size_t gi = 0; gi < lv.ortak_gruplar.size(); ++gi) {
            const std::optional<std::string> neden = ortak_grup_sorunu(is_, lv, gi);
            if (!neden) continue;
            const Json& g = lv.ortak_gruplar[gi];
            const Json* uye = g.is_object() ? cam_ic::bul(g, "indeksler") : nullptr;
            r.push_back(t_doldur("Levha {0}, ortak kenar grubu {1}: {2}; kopyaları tek tek kesilir.",
                                 {std::to_string(l + 1), uye ? json_yaz(*uye, JsonYazim{}) : std::string("?"), *neden}));
        }
    }
    return r;
}

// ------------------------------------------------------ common-edge seam

void ortak_kesim_bagla(std::shared_ptr<const OrtakKesimHizmetleri> hizmetler) {
    if (hizmetler) {
        const OrtakKesimHizmetleri& h = *hizmetler;
        if (!h.ortak_grup_genel_mi || !h.ortak_grup_hucreleri || !h.ortak_kontur_yollari ||
            !h.ortak_parca_yollari || !h.ortak_grup_cizgileri || !h.genel_grup_kes ||
            !h.ortak_mikro_bosluklari || !h.capraz_bosluklari)
            throw DegerHatasi("Ortak kenar kesim hizmetlerinin hepsi verilmeli.");
    }
    std::lock_guard<std::mutex> k(ortak_kilit);
    ortak_hizmetler = std::move(hizmetler);
}

std::shared_ptr<const OrtakKesimHizmetleri> ortak_kesim_hizmetleri() {
    std::lock_guard<std::mutex> k(ortak_kilit);
    return ortak_hizmetler;
}

}  // namespace velmorak
