// Overlap-tolerant compaction on a raster (see ayir_sikistir.h).
#include "engine/ayir_sikistir.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"

namespace velmorak {

namespace ayir {

namespace {

std::string kirp(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole number in [alt, ust]; out of range: none. Not a number: throws.
std::optional<long long> tam_oku(const char* ad, const std::optional<std::string>& v, long long alt, long long ust) {
    if (!v) return std::nullopt;
    const std::string s = kirp(*v);
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* son = nullptr;
    const long long x = std::strtoll(s.c_str(), &son, 10);
    if (son != s.c_str() + s.size()) throw DegerHatasi(std::string("Geçersiz ortam değeri: ") + ad + "=" + s);
    if (errno == ERANGE || x < alt || x > ust) return std::nullopt;
    return x;
}

std::optional<double> ondalik_oku(const char* ad, const std::optional<std::string>& v, double alt, double ust) {
    if (!v) return std::nullopt;
    const std::string s = kirp(*v);
    if (s.empty()) return std::nullopt;
    char* son = nullptr;
    const double x = std::strtod(s.c_str(), &son);
    if (son != s.c_str() + s.size()) throw DegerHatasi(std::string("Geçersiz ortam değeri: ") + ad + "=" + s);
    if (!std::isfinite(x) || x < alt || x > ust) return std::nullopt;
    return x;
}

std::optional<std::string> ortam(const char* ad) {
    const char* v = std::getenv(ad);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

}  // namespace

Ayarlar ayarlari_oku(const std::function<std::optional<std::string>(const char*)>& oku) {
    Ayarlar a;
    const auto hata = oku("AYIR_HATA");
    a.hata = hata && !hata->empty();
    if (auto v = tam_oku("AYIR_VURUS", oku("AYIR_VURUS"), 1, 1000000)) a.vurus = static_cast<int>(*v);
    if (auto v = tam_oku("AYIR_ORNEK", oku("AYIR_ORNEK"), 1, 10000)) a.ornek = static_cast<int>(*v);
    if (auto v = ondalik_oku("AYIR_PAY", oku("AYIR_PAY"), 1e-6, 1.0)) a.pay = *v;
    if (auto v = ondalik_oku("AYIR_WUST", oku("AYIR_WUST"), 1.0, 1e12)) a.w_ust = *v;
    if (auto v = ondalik_oku("AYIR_ORAN", oku("AYIR_ORAN"), 1e-6, 0.5)) a.oran = *v;
    return a;
}

Ayarlar ortam_ayarlari() {
    static const Ayarlar sabit = ayarlari_oku(ortam);
    Ayarlar a = sabit;
    a.oran = ayarlari_oku([](const char* ad) { return std::string(ad) == "AYIR_ORAN" ? ortam(ad) : std::nullopt; }).oran;
    return a;
}

}  // namespace ayir

namespace {

double simdi() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AyirSikistir::AyirSikistir(Motor& motor, const Levha& levha, std::uint64_t tohum_, const std::set<int>& sabit_turler)
    : mo(motor), lev(levha.kopya()), tohum(tohum_), ayar(ayir::ortam_ayarlari()) {
    for (std::size_t k = 0; k < lev.parcalar.size(); ++k)
        if (sabit_turler.count(lev.parcalar[k].tur)) sabit.insert(k);
    ic = mo._ic_bolge(lev.genislik, lev.yukseklik, mo.marj(lev.stok_no));
    yon = mo._Plaka(0, ic).yon;
    satir = yon == "Alt" || yon == "Üst";
    const double W = static_cast<double>(std::max<Tam>(1, ic.x1 - ic.x0));
    const double H = static_cast<double>(std::max<Tam>(1, ic.y1 - ic.y0));
    h = std::max<Tam>(static_cast<Tam>(ayir::MIN_HUCRE_MM * OLCEK),
                      static_cast<Tam>(std::ceil(std::sqrt(W * H / ayir::MAKS_HUCRE))));
    Wc = static_cast<int>(std::floor(W / static_cast<double>(h)));
    Hc = static_cast<int>(std::floor(H / static_cast<double>(h)));
    maskeler.resize(lev.parcalar.size());
    for (const Yerlesim& y : lev.parcalar) konumlar.push_back(mo._konum_int(y, mo.sekil(y)));
}

const AyirSikistir::Maske& AyirSikistir::maske(std::size_t k) {
    Maske& M = maskeler[k];
    if (M.mh > 0) return M;
    const auto sek = mo.sekil(lev.parcalar[k]);
    M.mw = static_cast<int>((sek->genislik + h - 1) / h);
    M.mh = static_cast<int>((sek->yukseklik + h - 1) / h);
    M.mw = std::max(1, M.mw);
    M.mh = std::max(1, M.mh);
    M.h.assign(static_cast<std::size_t>(M.mw) * static_cast<std::size_t>(M.mh), 0);
    // A cell counts when its centre or one of its corners lies inside (or on) the outline.
    for (int r = 0; r < M.mh; ++r)
        for (int c = 0; c < M.mw; ++c) {
            bool ici = false;
            const Tam xs[3] = {c * h, c * h + h / 2, (c + 1) * h};
            const Tam ys[3] = {r * h, r * h + h / 2, (r + 1) * h};
            for (int a = 0; a < 3 && !ici; ++a)
                for (int b = 0; b < 3 && !ici; ++b)
                    if ((a == 1) == (b == 1) && ClipperLib::PointInPolygon(TamNokta(xs[a], ys[b]), sek->dis) != 0)
                        ici = true;
            M.h[static_cast<std::size_t>(r * M.mw + c)] = ici ? 1 : 0;
        }
    return M;
}

std::pair<int, int> AyirSikistir::_sinirlar(const Maske& M, int limit) const {
    int rmax = Hc - M.mh, cmax = Wc - M.mw;
    if (satir) rmax = std::min(rmax, limit - M.mh);
    else cmax = std::min(cmax, limit - M.mw);
    return {rmax, cmax};
}

int AyirSikistir::_uzanti(const Durum& d) {
    int L = 0;
    for (std::size_t k = 0; k < d.size(); ++k) {
        if (sabit.count(k)) continue;
        const Maske& M = maske(k);
        L = std::max(L, satir ? d[k].r + M.mh : d[k].c + M.mw);
    }
    return L;
}

std::int64_t AyirSikistir::_kesin_boy(const Levha& l) {
    if (sabit.empty()) return mo._plaka_kur(l).uzanti();
    std::int64_t en = 0;
    for (std::size_t k = 0; k < l.parcalar.size(); ++k) {
        if (sabit.count(k)) continue;
        const auto sek = mo.sekil(l.parcalar[k]);
        const auto [px, py] = mo._konum_int(l.parcalar[k], sek);
        en = std::max<std::int64_t>(en, satir ? py + sek->yukseklik : px + sek->genislik);
    }
    return en;
}

bool AyirSikistir::_ayir(Durum& d, int limit, double bitis, std::set<std::size_t>& tasinan) {
    const std::size_t n = d.size();
    std::vector<std::int32_t> dolu(static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc), 0);
    std::vector<double> agirlik(dolu.size(), 1.0);
    double asim = 0.0;  // sum over cells of (copies - 1) where more than one
    // Calls f with the raster index of every cell of copy k's mask at its
    // grid position that lies on the raster; f answers true to stop.
    auto hucreleri = [&](std::size_t k, auto&& f) {
        const Maske& M = maske(k);
        for (int r = 0; r < M.mh; ++r)
            for (int c = 0; c < M.mw; ++c)
                if (M.h[static_cast<std::size_t>(r * M.mw + c)]) {
                    const int R = d[k].r + r, C = d[k].c + c;
                    if (R < 0 || C < 0 || R >= Hc || C >= Wc) continue;
                    if (f(static_cast<std::size_t>(R) * static_cast<std::size_t>(Wc) + static_cast<std::size_t>(C)))
                        return true;
                }
        return false;
    };
    auto damga = [&](std::size_t k, int isaret) {
        hucreleri(k, [&](std::size_t i) {
            std::int32_t& v = dolu[i];
            if (isaret > 0 && v >= 1) asim += 1;
            if (isaret < 0 && v >= 2) asim -= 1;
            v += isaret;
            return false;
        });
    };
    // Cells that keep overlapping under copy k weigh more.
    auto agirlastir = [&](std::size_t k) {
        hucreleri(k, [&](std::size_t i) {
            if (dolu[i] > 1) agirlik[i] = std::min(ayar.w_ust, agirlik[i] + 0.5);
            return false;
        });
    };
    // Weighted overlap of copy k (not stamped) at (r, c) with the others;
    // the sum stops once it passes sinir.
    auto bedel = [&](std::size_t k, int r0, int c0, double sinir) {
        const Maske& M = maske(k);
        double b = 0.0;
        for (int r = 0; r < M.mh; ++r) {
            const std::size_t sat = static_cast<std::size_t>(r0 + r) * static_cast<std::size_t>(Wc);
            for (int c = 0; c < M.mw; ++c)
                if (M.h[static_cast<std::size_t>(r * M.mw + c)]) {
                    const std::size_t i = sat + static_cast<std::size_t>(c0 + c);
                    if (dolu[i] > 0) b += dolu[i] * agirlik[i];
                }
            if (b > sinir) return b;
        }
        return b;
    };
    // True when stamped copy k shares a cell with another copy.
    auto ortusuyor = [&](std::size_t k) { return hucreleri(k, [&](std::size_t i) { return dolu[i] > 1; }); };
    for (std::size_t k = 0; k < n; ++k) damga(k, 1);
    auto toplam = [&]() { return asim; };
    Rastgele rng(tohum + tasinan.size() * 7919 + static_cast<std::uint64_t>(limit));
    double en_az = toplam();
    int vurus = 0;
    while (en_az > 0) {
        if (simdi() > bitis || mo.durdur) return false;
        // The copies still overlapping, movable ones only.
        std::vector<std::size_t> cakisan;
        for (std::size_t k = 0; k < n; ++k)
            if (!sabit.count(k) && ortusuyor(k)) cakisan.push_back(k);
        if (cakisan.empty()) break;  // only fixed copies overlap each other
        const std::size_t k = cakisan[rng.indeks(cakisan.size())];
        const Maske& M = maske(k);
        const auto [rmax, cmax] = _sinirlar(M, limit);
        if (rmax < 0 || cmax < 0) return false;
        damga(k, -1);
        Konum en{std::clamp(d[k].r, 0, rmax), std::clamp(d[k].c, 0, cmax)};
        double en_b = bedel(k, en.r, en.c, std::numeric_limits<double>::infinity());
        auto dene = [&](int r, int c) {
            r = std::clamp(r, 0, rmax);
            c = std::clamp(c, 0, cmax);
            const double b = bedel(k, r, c, en_b);
            const int ileri = satir ? r : c, eski = satir ? en.r : en.c;
            if (b < en_b || (b == en_b && ileri < eski)) {
                en = {r, c};
                en_b = b;
            }
        };
        for (int i = 0; i < ayar.ornek; ++i) dene(static_cast<int>(rng.tam(0, rmax)), static_cast<int>(rng.tam(0, cmax)));
        const int yakin = std::max(2, std::max(M.mh, M.mw) / 2);
        for (int i = 0; i < ayar.ornek; ++i)
            dene(d[k].r + static_cast<int>(rng.tam(-yakin, yakin)), d[k].c + static_cast<int>(rng.tam(-yakin, yakin)));
        // Pattern search from the best candidate: long steps first.
        for (int adim = 32, sayac = 0; adim >= 1 && sayac < 400;) {
            const Konum once = en;
            for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                dene(once.r + dr * adim, once.c + dc * adim);
                ++sayac;
            }
            if (en.r == once.r && en.c == once.c) adim /= 2;
        }
        if (en.r != d[k].r || en.c != d[k].c) tasinan.insert(k);
        d[k] = en;
        damga(k, 1);
        const double t = toplam();
        if (t < en_az) {
            en_az = t;
            vurus = 0;
        } else if (++vurus > ayar.vurus) {
            if (ayar.hata) std::cout << "  ayır: vuruş sınırı, örtüşme " << t << std::endl;
            return false;
        } else {
            for (std::size_t j : cakisan) agirlastir(j);
        }
    }
    return true;
}

Levha AyirSikistir::_kesine(const Durum& d, const std::set<std::size_t>& tasinan) {
    Levha l = lev.kopya();
    for (std::size_t k : tasinan) {
        const Yerlesim& y = lev.parcalar[k];
        const auto sek = mo.sekil(y);
        l.parcalar[k] = Motor::_yerlesime(*sek, ic.x0 + d[k].c * h, ic.y0 + d[k].r * h, y.tur, y.ayna);
    }
    return l;
}

bool AyirSikistir::_onar(Levha& l) {
    for (int tur = 0; tur < 4; ++tur) {
        const std::set<int> kotu = mo.cakisanlar(l);
        if (kotu.empty()) return true;
        std::vector<int> sira;
        for (int i : kotu)
            if (!sabit.count(static_cast<std::size_t>(i))) sira.push_back(i);
        if (sira.empty()) return false;
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
            return mo._tur(l.parcalar[static_cast<std::size_t>(a)].tur).alan() <
                   mo._tur(l.parcalar[static_cast<std::size_t>(b)].tur).alan();
        });
        for (int i : sira)
            if (!mo.cakisanlar(l, std::set<int>{i}).empty()) mo.yapistir(l, static_cast<std::size_t>(i), 0.0);
    }
    return mo.cakisanlar(l).empty();
}

std::pair<Levha, double> AyirSikistir::sikistir(double sure_sn) {
    const auto hic = [&]() { return std::pair<Levha, double>{lev.kopya(), 0.0}; };
    if (!std::isfinite(sure_sn) || sure_sn <= 0) return hic();
    const double baslama = simdi();
    const double arama_bitis = baslama + 0.8 * sure_sn;
    if (lev.parcalar.size() < 2 || !lev.ortak_gruplar.empty() || (yon != "Alt" && yon != "Sol")) return hic();
    if (sabit.size() >= lev.parcalar.size() || Hc <= 0 || Wc <= 0) return hic();
    const std::int64_t ilk = _kesin_boy(lev);
    Durum en;
    for (std::size_t k = 0; k < lev.parcalar.size(); ++k) {
        const Maske& M = maske(k);
        const int r = static_cast<int>(std::nearbyint(static_cast<double>(konumlar[k].second - ic.y0) / static_cast<double>(h)));
        const int c = static_cast<int>(std::nearbyint(static_cast<double>(konumlar[k].first - ic.x0) / static_cast<double>(h)));
        en.push_back({std::clamp(r, 0, std::max(0, Hc - M.mh)), std::clamp(c, 0, std::max(0, Wc - M.mw))});
    }
    std::set<std::size_t> en_tasinan;
    int L = _uzanti(en);
    std::vector<std::pair<Durum, std::set<std::size_t>>> basarili;
    double oran = ayar.oran;
    while (simdi() < arama_bitis && !mo.durdur) {
        const int hedef = std::min(static_cast<int>(L * (1.0 - oran)), L - 1);
        Durum durum = en;
        std::set<std::size_t> tasinan = en_tasinan;
        bool sigmaz = false;
        for (std::size_t k = 0; k < durum.size(); ++k) {
            if (sabit.count(k)) continue;
            const auto [rmax, cmax] = _sinirlar(maske(k), hedef);
            if (rmax < 0 || cmax < 0) {
                sigmaz = true;
                break;
            }
            if (durum[k].r > rmax || durum[k].c > cmax) {
                durum[k] = {std::min(durum[k].r, rmax), std::min(durum[k].c, cmax)};
                tasinan.insert(k);
            }
        }
        if (sigmaz) break;
        const double kalan = arama_bitis - simdi();
        if (_ayir(durum, hedef, simdi() + std::min(kalan, std::max(1.0, ayar.pay * sure_sn)), tasinan)) {
            en = durum;
            en_tasinan = tasinan;
            L = _uzanti(en);
            basarili.emplace_back(en, en_tasinan);
            if (ayar.hata) std::cout << "  ayır: kabul, boy " << L << " hücre" << std::endl;
        } else {
            oran *= 0.5;
            if (oran < 0.002) oran = basarili.empty() ? 0.005 : 0.01;
        }
    }
    for (auto it = basarili.rbegin(); it != basarili.rend(); ++it) {
        if (simdi() > baslama + 1.1 * sure_sn) break;
        Levha aday = _kesine(it->first, it->second);
        if (!_onar(aday)) {
            if (ayar.hata) std::cout << "  onarım başarısız" << std::endl;
            continue;
        }
        const std::int64_t yeni = _kesin_boy(aday);
        if (ayar.hata) std::printf("  onarılmış boy %.1f\n", static_cast<double>(yeni) / OLCEK), std::fflush(stdout);
        if (yeni < ilk) {
            aday.isaretli = lev.isaretli;
            aday.adet = lev.adet;
            return {std::move(aday), static_cast<double>(ilk - yeni) / OLCEK};
        }
    }
    return hic();
}

}  // namespace velmorak
