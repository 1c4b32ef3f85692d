// Cut order of a sheet's placed copies: the automatic methods seen from the
// start corner, the stored manual order, the sequence groups, and the quick
// order that needs no plan.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "cam/cam_ic.h"
#include "cam/kesim_plani.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool icerir(std::string_view metin, std::string_view parca) {
    return metin.find(parca) != std::string_view::npos;
}

// Band (or grid cell) index of a coordinate: floor(v / g).
long long bant(double v, double g) {
    const double b = std::floor(v / g);
    if (!std::isfinite(b)) throw DegerHatasi("Parça merkezi geçersiz: " + kisa_sayi(v));
    return tamsayiya<long long>(b);
}

bool cift(long long b) { return floormod(static_cast<std::int64_t>(b), std::int64_t{2}) == 0; }

// Repeated choice of the candidate nearest kafa (lowest index on a tie);
// kafa follows each chosen copy.
void yakin_zincir(std::vector<int> adaylar, const Nokta_listesi& m, Nokta& kafa,
                  std::vector<int>& sira) {
    std::vector<double> kare;
    while (!adaylar.empty()) {
        // Squared distances first: only the candidates within a margin (far
        // above their rounding) of the least one can be the nearest, and
        // only those are measured as the rule measures.
        kare.resize(adaylar.size());
        double en_kare = std::numeric_limits<double>::infinity();
        bool olagan = true;
        for (std::size_t k = 0; k < adaylar.size(); ++k) {
            const double dx = kafa.x - m[adaylar[k]].x, dy = kafa.y - m[adaylar[k]].y;
            kare[k] = dx * dx + dy * dy;
            olagan = olagan && std::isfinite(kare[k]);
            en_kare = std::min(en_kare, kare[k]);
        }
        olagan = olagan && en_kare > 1e-200;
        std::size_t en = 0;
        double en_d = 0.0;
        bool ilk = true;
        for (std::size_t k = 0; k < adaylar.size(); ++k) {
            if (olagan && kare[k] > en_kare * (1 + 1e-9)) continue;
            const double d = uzaklik(kafa, m[adaylar[k]]);
            if (ilk || d < en_d) {
                en_d = d;
                en = k;
                ilk = false;
            }
        }
        const int secilen = adaylar[en];
        adaylar.erase(adaylar.begin() + static_cast<std::ptrdiff_t>(en));
        sira.push_back(secilen);
        kafa = m[secilen];
    }
}

std::vector<int> sirayla(std::size_t n) {
    std::vector<int> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int>(i);
    return v;
}

template <class Anahtar>
std::vector<int> anahtarla_sirala(std::size_t n, Anahtar anahtar) {
    using K = decltype(anahtar(0));
    std::vector<std::pair<K, int>> v;
    v.reserve(n);
    for (int i = 0; i < static_cast<int>(n); ++i) v.push_back({anahtar(i), i});
    std::stable_sort(v.begin(), v.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> s;
    s.reserve(n);
    for (const auto& e : v) s.push_back(e.second);
    return s;
}

std::vector<int> isi_dagitma(const Nokta_listesi& m) {
    std::vector<int> sira;
    std::vector<int> adaylar = sirayla(m.size());
    if (adaylar.empty()) return sira;
    // First: nearest the start corner; the head never moves in this method.
    std::size_t en = 0;
    for (std::size_t k = 1; k < adaylar.size(); ++k)
        if (uzaklik({0.0, 0.0}, m[adaylar[k]]) < uzaklik({0.0, 0.0}, m[adaylar[en]])) en = k;
    sira.push_back(adaylar[en]);
    adaylar.erase(adaylar.begin() + static_cast<std::ptrdiff_t>(en));
    while (!adaylar.empty()) {
        const std::size_t s = sira.size();
        const std::size_t bas = s > 3 ? s - 3 : 0;
        const Nokta son = m[sira.back()];
        std::size_t secilen = 0;
        double en_m = 0.0, en_son = 0.0;
        for (std::size_t k = 0; k < adaylar.size(); ++k) {
            const Nokta p = m[adaylar[k]];
            double dm = uzaklik(p, m[sira[bas]]);
            for (std::size_t j = bas + 1; j < s; ++j) dm = std::min(dm, uzaklik(p, m[sira[j]]));
            const double ds = uzaklik(p, son);
            if (k == 0 || dm > en_m || (dm == en_m && ds < en_son)) {
                secilen = k;
                en_m = dm;
                en_son = ds;
            }
        }
        sira.push_back(adaylar[secilen]);
        adaylar.erase(adaylar.begin() + static_cast<std::ptrdiff_t>(secilen));
    }
    return sira;
}

// A sequence group's member list; a group without one has no members.
std::vector<int> grup_listesi(const Json& g) {
    if (!g.is_object() || !g.contains("indeksler") || g["indeksler"].is_null()) return {};
    return grup_indeksleri(g);
}

// The copies cut together with each copy: its sequence group's members
// and its common-edge group's members (the builder cuts such a group whole
// at its first member), itself included.
std::vector<std::vector<int>> birlikte_kesilenler(const Levha& levha, int n,
                                                  const std::vector<std::vector<int>>& sira_gruplari,
                                                  const std::vector<int>& sira_sahibi) {
    std::vector<int> ortak_sahibi(static_cast<std::size_t>(n), -1);
    std::vector<std::vector<int>> ortak(levha.ortak_gruplar.size());
    for (std::size_t gi = 0; gi < levha.ortak_gruplar.size(); ++gi)
        for (int i : grup_listesi(levha.ortak_gruplar[gi]))
            if (i >= 0 && i < n) ortak_sahibi[i] = static_cast<int>(gi);  // the last group listing it
    for (int i = 0; i < n; ++i)
        if (ortak_sahibi[i] >= 0) ortak[ortak_sahibi[i]].push_back(i);
    std::vector<std::vector<int>> r(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        r[i].push_back(i);
        if (sira_sahibi[i] >= 0)
            for (int j : sira_gruplari[sira_sahibi[i]])
                if (j >= 0 && j < n && sira_sahibi[j] == sira_sahibi[i] && j != i) r[i].push_back(j);
        if (ortak_sahibi[i] >= 0)
            for (int j : ortak[ortak_sahibi[i]])
                if (j != i) r[i].push_back(j);
    }
    return r;
}

// The order with every copy that stands in a hole cut before the copy
// around it: walking the order, a copy (with the copies cut together with
// it) first takes the not yet cut copies standing in their holes, in their
// own places' order and each with its own inner copies first. A copy met
// again on its own way (which no real sheet has) is passed over.
std::vector<int> icten_disa(const std::vector<int>& sira, std::span<const std::vector<int>> icindekiler,
                            const std::vector<std::vector<int>>& birlikte) {
    const std::size_t n = sira.size();
    std::vector<int> yer(n, 0);
    for (std::size_t k = 0; k < n; ++k) yer[sira[k]] = static_cast<int>(k);
    enum : char { yok, yolda, kesildi };
    std::vector<char> durum(n, yok);
    std::vector<int> sonuc;
    sonuc.reserve(n);
    struct Adim {
        int kopya;
        std::vector<int> icteki;
        std::size_t sonraki = 0;
    };
    std::vector<Adim> yigin;
    const auto baslat = [&](int i) {
        durum[i] = yolda;
        Adim a{i, {}};
        for (int m : birlikte[i])
            for (int c : icindekiler[m])
                if (c >= 0 && static_cast<std::size_t>(c) < n && durum[c] == yok) a.icteki.push_back(c);
        std::sort(a.icteki.begin(), a.icteki.end(), [&](int p, int q) { return yer[p] < yer[q]; });
        a.icteki.erase(std::unique(a.icteki.begin(), a.icteki.end()), a.icteki.end());
        yigin.push_back(std::move(a));
    };
    for (int kok : sira) {
        if (durum[kok] != yok) continue;
        baslat(kok);
        while (!yigin.empty()) {
            Adim& a = yigin.back();
            if (a.sonraki < a.icteki.size()) {
                const int c = a.icteki[a.sonraki++];
                if (durum[c] == yok) baslat(c);
                continue;
            }
            durum[a.kopya] = kesildi;
            sonuc.push_back(a.kopya);
            yigin.pop_back();
        }
    }
    return sonuc;
}

}  // namespace

std::vector<std::vector<int>> delik_icindekiler(const Is& is_, const Levha& levha,
                                                const std::function<const Nokta_listesi&(int)>& dis) {
    const int n = static_cast<int>(levha.parcalar.size());
    std::vector<std::vector<int>> r(static_cast<std::size_t>(n));
    struct Kutu {
        double x0, y0, x1, y1;
    };
    const auto kutu = [](const Nokta_listesi& d) {
        Kutu k{d[0].x, d[0].y, d[0].x, d[0].y};
        for (Nokta q : d) {
            k.x0 = std::min(k.x0, q.x);
            k.y0 = std::min(k.y0, q.y);
            k.x1 = std::max(k.x1, q.x);
            k.y1 = std::max(k.y1, q.y);
        }
        return k;
    };
    std::vector<Kutu> kutular;
    std::vector<int> sol_sira;  // copies by the left edge of their boxes
    kutular.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (dis(i).empty()) throw DegerHatasi("Parçanın dış konturu boş.");
        kutular.push_back(kutu(dis(i)));
        sol_sira.push_back(i);
    }
    std::sort(sol_sira.begin(), sol_sira.end(), [&](int p, int q) { return kutular[p].x0 < kutular[q].x0; });
    constexpr double PAY = 1e-6;  // mm: a box may touch its hole's box
    // The copies whose boxes lie within k (grown by PAY), but i.
    const auto kutuda = [&](const Kutu& k, int i) {
        std::vector<int> v;
        auto it = std::lower_bound(sol_sira.begin(), sol_sira.end(), k.x0 - PAY,
                                   [&](int p, double x) { return kutular[p].x0 < x; });
        for (; it != sol_sira.end() && kutular[*it].x0 <= k.x1 + PAY; ++it) {
            const Kutu& b = kutular[*it];
            if (*it != i && b.x1 <= k.x1 + PAY && b.y0 >= k.y0 - PAY && b.y1 <= k.y1 + PAY) v.push_back(*it);
        }
        return v;
    };
    for (int i = 0; i < n; ++i) {
        const Yerlesim& y = levha.parcalar[i];
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size() || !is_.parcalar[y.tur])
            throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(y.tur));
        const Parca& p = *is_.parcalar[y.tur];
        if (p.delikler.empty() || kutuda(kutular[i], i).empty()) continue;
        for (const Nokta_listesi& d0 : p.delikler) {
            if (d0.size() < 3) continue;
            const Nokta_listesi d = donustur(d0, y.aci, y.x, y.y, y.ayna);
            for (int j : kutuda(kutu(d), i)) {
                // Most of the outline in the hole: a copy touching the hole's
                // edge still counts, one lying across it on the material does not.
                const Nokta_listesi& o = dis(j);
                const std::size_t adim = std::max<std::size_t>(1, o.size() / 16);
                std::size_t icte = 0, toplam = 0;
                for (std::size_t k = 0; k < o.size(); k += adim, ++toplam) icte += _nokta_icinde(o[k], d) ? 1 : 0;
                if (2 * icte > toplam) r[i].push_back(j);
            }
        }
        std::sort(r[i].begin(), r[i].end());
        r[i].erase(std::unique(r[i].begin(), r[i].end()), r[i].end());
    }
    return r;
}

std::vector<int> _yonlu_sira(std::string_view yontem, const Nokta_listesi& m, const Json& a,
                             std::span<const double> alanlar) {
    const std::size_t n = m.size();
    const double g = std::max(10.0, cam_ic::sayi_vars(a, "izgara_boyutu", 300.0));
    if (yontem == "Küçükler önce" && !alanlar.empty()) {
        if (alanlar.size() != n) throw DegerHatasi("Parça alanlarının sayısı parça sayısını tutmuyor.");
        return anahtarla_sirala(n, [&](int i) {
            return std::tuple{yuvarla_cift(alanlar[i]), m[i].x, m[i].y};
        });
    }
    if (yontem == "X yönü" || yontem == "Soldan sağa (zikzak)") {
        return anahtarla_sirala(n, [&](int i) {
            const long long b = bant(m[i].x, g);
            return std::pair{b, cift(b) ? m[i].y : -m[i].y};
        });
    }
    if (yontem == "Y yönü") {
        return anahtarla_sirala(n, [&](int i) {
            const long long b = bant(m[i].y, g);
            return std::pair{b, cift(b) ? m[i].x : -m[i].x};
        });
    }
    std::vector<int> sira;
    sira.reserve(n);
    if (yontem == "Izgara (S)") {
        // Keyed by the S walk itself: columns outward, rows up in even
        // columns and down in odd ones.
        std::map<std::pair<long long, long long>, std::vector<int>> hucreler;
        for (int i = 0; i < static_cast<int>(n); ++i) {
            const long long c = bant(m[i].x, g), r = bant(m[i].y, g);
            hucreler[{c, cift(c) ? r : -r}].push_back(i);
        }
        Nokta kafa{0.0, 0.0};
        for (auto& [anahtar, uyeler] : hucreler) yakin_zincir(std::move(uyeler), m, kafa, sira);
        return sira;
    }
    if (yontem == "Isı dağıtma") return isi_dagitma(m);
    Nokta kafa{0.0, 0.0};
    yakin_zincir(sirayla(n), m, kafa, sira);
    return sira;
}

std::vector<int> _temel_sira(std::string_view yontem, const Nokta_listesi& merkezler,
                             const Json& a, const Levha& levha, std::span<const double> alanlar) {
    const int n = static_cast<int>(merkezler.size());
    if (yontem == "Elle" && levha.elle_sira && !levha.elle_sira->empty()) {
        std::vector<int> sira;
        std::vector<bool> var(merkezler.size(), false);
        for (int i : *levha.elle_sira)
            if (i >= 0 && i < n && !var[i]) {
                var[i] = true;
                sira.push_back(i);
            }
        for (int i = 0; i < n; ++i)
            if (!var[i]) sira.push_back(i);
        return sira;
    }
    const std::string kose = cam_ic::metin(a, "sira_kose", "Sol alt");
    const bool sag = icerir(kose, "Sağ"), ust = icerir(kose, "üst");
    Nokta_listesi cerceve;
    cerceve.reserve(merkezler.size());
    for (Nokta p : merkezler)
        cerceve.push_back({sag ? levha.genislik - p.x : p.x, ust ? levha.yukseklik - p.y : p.y});
    return _yonlu_sira(yontem, cerceve, a, alanlar);
}

std::vector<int> _sirala(std::string_view yontem, const Nokta_listesi& merkezler, const Json& a,
                         const Levha& levha, std::span<const double> alanlar,
                         std::span<const std::vector<int>> icindekiler) {
    std::vector<int> temel = _temel_sira(yontem, merkezler, a, levha, alanlar);
    const int n = static_cast<int>(merkezler.size());
    if (!icindekiler.empty() && icindekiler.size() != merkezler.size())
        throw DegerHatasi("Delik içindekilerin sayısı parça sayısını tutmuyor.");
    const bool ic_ice = std::any_of(icindekiler.begin(), icindekiler.end(),
                                    [](const std::vector<int>& v) { return !v.empty(); });
    std::vector<std::vector<int>> gruplar;
    std::vector<std::string> yonler;
    for (const Json& g : levha.sira_gruplari) {
        std::vector<int> liste = grup_listesi(g);
        if (liste.size() <= 1) continue;
        gruplar.push_back(std::move(liste));
        yonler.push_back(cam_ic::metin(g, "yon", "Seçim sırası"));
    }

    // A copy belongs to the first group that lists it.
    std::vector<int> sahip(merkezler.size(), -1);
    for (std::size_t gi = 0; gi < gruplar.size(); ++gi)
        for (int j : gruplar[gi])
            if (j >= 0 && j < n && sahip[j] < 0) sahip[j] = static_cast<int>(gi);
    // Copies standing in holes go before the copies around them, whatever
    // the method: cut after, they would fall with the slug.
    const auto icten = [&](std::vector<int> sira) {
        if (!ic_ice) return sira;
        return icten_disa(sira, icindekiler, birlikte_kesilenler(levha, n, gruplar, sahip));
    };
    if (gruplar.empty()) return icten(std::move(temel));

    std::vector<bool> cikti(merkezler.size(), false);
    std::vector<int> sonuc;
    sonuc.reserve(temel.size());
    for (int i : temel) {
        if (cikti[i]) continue;
        const int gi = sahip[i];
        if (gi < 0) {
            cikti[i] = true;
            sonuc.push_back(i);
            continue;
        }
        std::vector<int> blok;
        for (int j : gruplar[gi])
            if (j >= 0 && j < n && sahip[j] == gi && !cikti[j]) {
                cikti[j] = true;  // a copy listed twice in its group goes once
                blok.push_back(j);
            }
        const std::string& yon = yonler[gi];
        auto sirala = [&](auto anahtar) {
            std::stable_sort(blok.begin(), blok.end(),
                             [&](int p, int q) { return anahtar(merkezler[p]) < anahtar(merkezler[q]); });
        };
        if (yon == "Soldan sağa") sirala([](Nokta p) { return std::pair{p.x, p.y}; });
        else if (yon == "Sağdan sola") sirala([](Nokta p) { return std::pair{-p.x, p.y}; });
        else if (yon == "Alttan üste") sirala([](Nokta p) { return std::pair{p.y, p.x}; });
        else if (yon == "Üstten alta") sirala([](Nokta p) { return std::pair{-p.y, p.x}; });
        sonuc.insert(sonuc.end(), blok.begin(), blok.end());
    }
    return icten(std::move(sonuc));
}

std::vector<int> parca_sirasi(const Is& is_, const Levha& levha, const Json* ayarlar) {
    // The sheet's own settings, as the plan takes them: a sheet that orders
    // differently from the job shows the numbers it is really cut in.
    const Json a = levha_ayarlari(is_, &levha, ayarlar);
    const Json& yontem = cam_ic::ad_ile(a, "sira_yontemi");
    Nokta_listesi merkezler;
    std::vector<double> alanlar;
    std::vector<Nokta_listesi> dislar;
    merkezler.reserve(levha.parcalar.size());
    alanlar.reserve(levha.parcalar.size());
    dislar.reserve(levha.parcalar.size());
    for (const Yerlesim& y : levha.parcalar) {
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size() || !is_.parcalar[y.tur])
            throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(y.tur));
        const Parca& p = *is_.parcalar[y.tur];
        if (p.dis.empty()) throw DegerHatasi("Parçanın dış konturu boş: " + p.ad);
        Nokta_listesi d = donustur(p.dis, y.aci, y.x, y.y, y.ayna);
        auto [xa, xb] = std::minmax_element(d.begin(), d.end(), [](Nokta u, Nokta v) { return u.x < v.x; });
        auto [ya, yb] = std::minmax_element(d.begin(), d.end(), [](Nokta u, Nokta v) { return u.y < v.y; });
        merkezler.push_back({(xa->x + xb->x) / 2, (ya->y + yb->y) / 2});
        alanlar.push_back(p.alan);
        dislar.push_back(std::move(d));
    }
    const std::vector<std::vector<int>> icindekiler =
        delik_icindekiler(is_, levha, [&](int i) -> const Nokta_listesi& { return dislar[i]; });
    return _sirala(yontem.is_string() ? yontem.get<std::string>() : std::string(), merkezler, a,
                   levha, alanlar, icindekiler);
}

}  // namespace velmorak
