// Free sketch state and the dimension solver.
#include "standard_parts/ozel_cizim_cekirdek.h"

#include <cmath>
#include <tuple>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"

namespace velmorak {

namespace {

double boy(Nokta v) { return std::hypot(v.x, v.y); }

}  // namespace

double dort_basamak(double x) { return yuvarla_ondalik(x, 4); }

void OzelCizimCekirdek::_kaydet() {
    geri.push_back({noktalar, delikler, kapali, kilit});
    if (geri.size() > AZAMI_GERI) geri.erase(geri.begin(), geri.end() - AZAMI_GERI);
}

bool OzelCizimCekirdek::_geri_al_veri() {
    if (geri.empty()) return false;
    Anlik a = std::move(geri.back());
    geri.pop_back();
    noktalar = std::move(a.noktalar);
    delikler = std::move(a.delikler);
    kapali = a.kapali;
    kilit = std::move(a.kilit);
    return true;
}

std::vector<OzelCizimCekirdek::Vektor> OzelCizimCekirdek::_vektorler() const {
    const std::size_t n = noktalar.size();
    std::vector<Vektor> v;
    v.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        const Nokta a = noktalar[j], b = noktalar[(j + 1) % n];
        v.push_back({b.x - a.x, b.y - a.y});
    }
    return v;
}

Nokta_listesi OzelCizimCekirdek::_vektorlerden(const std::vector<Vektor>& v) const {
    Nokta_listesi p;
    if (noktalar.empty()) return p;
    double x = noktalar[0].x, y = noktalar[0].y;
    p.push_back(noktalar[0]);
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
        x += v[k].x;
        y += v[k].y;
        p.push_back({dort_basamak(x), dort_basamak(y)});
    }
    return p;
}

std::optional<std::string> OzelCizimCekirdek::_coz(int i, Vektor yeni,
                                                   const std::set<int>& yonu_sabit) {
    const int n = static_cast<int>(noktalar.size());
    if (i < 0 || i >= n) return std::nullopt;  // an index that no longer exists
    std::vector<Vektor> v = _vektorler();
    const Vektor d{yeni.x - v[i].x, yeni.y - v[i].y};
    auto uzak = [&](int k) {
        const int a = static_cast<int>(floormod(static_cast<std::int64_t>(k - i), n));
        const int b = static_cast<int>(floormod(static_cast<std::int64_t>(i - k), n));
        return std::min(a, b);
    };
    using Puan = std::tuple<int, int, double>;
    struct Aday {
        Puan puan;
        std::vector<std::pair<int, Vektor>> kenarlar;
    };
    std::optional<Aday> en;
    auto dene = [&](Puan p, std::vector<std::pair<int, Vektor>> k) {
        if (!en || p < en->puan) en = Aday{p, std::move(k)};
    };
    if (boy(d) > 1e-07) {
        std::vector<int> serbest;
        for (int k = 0; k < n; ++k)
            if (k != i && !kilit.count(k) && boy(v[k]) > 1e-09) serbest.push_back(k);
        if (serbest.empty())
            return "Bütün kenarlar kilitli: önce bir kenarın kilidini açın (kenara sağ tık).";
        for (int k : serbest) {
            const double L = boy(v[k]);
            if (std::fabs(v[k].x * d.y - v[k].y * d.x) / L > 1e-06) continue;
            const Vektor w{v[k].x - d.x, v[k].y - d.y};
            if ((w.x * v[k].x + w.y * v[k].y) / L < 0.01) continue;
            dene({0, uzak(k), 0.0}, {{k, w}});
        }
        if (!en) {
            for (std::size_t a = 0; a < serbest.size(); ++a)
                for (std::size_t b = a + 1; b < serbest.size(); ++b) {
                    const int p = serbest[a], q = serbest[b];
                    const double det = v[p].x * v[q].y - v[p].y * v[q].x;
                    if (std::fabs(det) < 1e-06 * boy(v[p]) * boy(v[q])) continue;
                    const double s = (-d.x * v[q].y + d.y * v[q].x) / det;
                    const double t = (-v[p].x * d.y + v[p].y * d.x) / det;
                    if ((1 + s) * boy(v[p]) < 0.01 || (1 + t) * boy(v[q]) < 0.01) continue;
                    dene({1, uzak(p) + uzak(q), std::fabs(s) * boy(v[p]) + std::fabs(t) * boy(v[q])},
                         {{p, {(1 + s) * v[p].x, (1 + s) * v[p].y}},
                          {q, {(1 + t) * v[q].x, (1 + t) * v[q].y}}});
                }
        }
        if (!en) {
            for (int k : serbest) {
                const Vektor w{v[k].x - d.x, v[k].y - d.y};
                if (!yonu_sabit.count(k) && boy(w) >= 0.01) dene({2, uzak(k), 0.0}, {{k, w}});
            }
        }
        if (!en)
            return "Bu ölçü kilitli kenarlarla birlikte sağlanamıyor (kenara sağ tık: kilidi aç).";
    }
    v[i] = yeni;
    if (en)
        for (const auto& [k, w] : en->kenarlar) v[k] = w;
    Nokta_listesi pts = _vektorlerden(v);
    if (kendini_kesiyor(pts)) return "Bu değişiklikle şekil kendini keser.";
    _kaydet();
    noktalar = std::move(pts);
    return std::nullopt;
}

std::set<int> OzelCizimCekirdek::_zincir(int i) const {
    std::set<int> grup{i};
    const int n = static_cast<int>(noktalar.size());
    if (!kapali || n == 0) return grup;
    int k = i;
    while (kilit.count(k) && static_cast<int>(grup.size()) < n) {
        k = (k + 1) % n;
        grup.insert(k);
    }
    k = i;
    while (kilit.count((k - 1 + n) % n) && static_cast<int>(grup.size()) < n) {
        k = (k - 1 + n) % n;
        grup.insert(k);
    }
    return grup;
}

void OzelCizimCekirdek::_kose_tasi(int i, Nokta q, const Nokta_listesi* taban,
                                   const std::set<int>* grup) {
    const int n = static_cast<int>(noktalar.size());
    if (i < 0 || i >= n) return;
    const Nokta_listesi kopya = (taban && !taban->empty()) ? *taban : noktalar;
    const std::set<int> g = grup ? *grup : _zincir(i);
    if (static_cast<int>(kopya.size()) != n) return;
    const double dx = q.x - kopya[i].x, dy = q.y - kopya[i].y;
    for (int m : g) {
        if (m < 0 || m >= n) continue;
        noktalar[m] = {dort_basamak(kopya[m].x + dx), dort_basamak(kopya[m].y + dy)};
    }
}

EskizDegerleri OzelCizimCekirdek::degerler() const {
    if (!kapali) throw DegerHatasi("Dış hat kapatılmadı: ilk köşeye tıklayın ya da sağ tık.");
    double r = 0.0;
    if (!r_metni.empty()) {
        // An empty box counts as 0; a box of blanks only is not a number.
        // Read as the preview reads the same box: the one reading of typed numbers.
        const SayiOkumasi x = yazilan_sayi_oku(r_metni, {});
        if (!x.deger) throw DegerHatasi("Köşe yarıçapı sayı olmalı.");
        r = *x.deger;
    }
    return {noktalar, r, delikler};
}

}  // namespace velmorak
