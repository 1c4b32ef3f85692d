// Overlap-tolerant compaction on a raster (see ayir_sikistir.h).
#include "engine/ayir_sikistir.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"
#include "engine/iyilestirme.h"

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
    for (const Yerlesim& y : lev.parcalar) {
        konumlar.push_back(mo._konum_int(y, mo.sekil(y)));
        std::vector<double> a = mo.acilar(y.tur);
        if (std::none_of(a.begin(), a.end(), [&](double x) { return std::fabs(x - y.aci) < 1e-6; }))
            a.insert(a.begin(), y.aci);
        acilar.push_back(std::move(a));
    }
}

std::shared_ptr<const Sekil> AyirSikistir::sekil(std::size_t k, double a) const {
    const Yerlesim& y = lev.parcalar[k];
    return mo.sekiller->sekil(2 * static_cast<TurId>(y.tur) + (y.ayna ? 1 : 0), a);
}

const AyirSikistir::Maske& AyirSikistir::maske(std::size_t k, double a) {
    const Yerlesim& y = lev.parcalar[k];
    const auto anahtar = std::make_tuple(y.tur, y.ayna, a);
    if (const auto it = maskeler.find(anahtar); it != maskeler.end()) return it->second;
    const auto sek = sekil(k, a);
    Maske M;
    M.mw = std::max(1, static_cast<int>((sek->genislik + h - 1) / h));
    M.mh = std::max(1, static_cast<int>((sek->yukseklik + h - 1) / h));
    M.h.assign(static_cast<std::size_t>(M.mw) * static_cast<std::size_t>(M.mh), 0);
    // A cell counts when its centre or one of its corners lies inside (or on) the outline.
    for (int r = 0; r < M.mh; ++r)
        for (int c = 0; c < M.mw; ++c) {
            bool ici = false;
            const Tam xs[3] = {c * h, c * h + h / 2, (c + 1) * h};
            const Tam ys[3] = {r * h, r * h + h / 2, (r + 1) * h};
            for (int i = 0; i < 3 && !ici; ++i)
                for (int j = 0; j < 3 && !ici; ++j)
                    if ((i == 1) == (j == 1) && ClipperLib::PointInPolygon(TamNokta(xs[i], ys[j]), sek->dis) != 0)
                        ici = true;
            M.h[static_cast<std::size_t>(r * M.mw + c)] = ici ? 1 : 0;
        }
    return maskeler.emplace(anahtar, std::move(M)).first->second;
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
        const Maske& M = maske(k, d[k].a);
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

// The separation search: overlap counts per cell decide success; the
// weights of copies that keep overlapping (x1.6 after every pass of moves,
// at most AYIR_WUST, decaying by 0.7 every eighth iteration) steer where a
// lifted copy goes.
bool AyirSikistir::_ayir(Durum& d, int limit, double bitis, std::set<std::size_t>& tasinan) {
    const std::size_t n = d.size();
    const std::size_t N = static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc);
    std::vector<std::int32_t> dolu(N, 0);
    std::vector<double> wsum(N, 0.0);
    std::vector<double> w(n, 1.0);
    // Calls f with the raster index of every cell of mask M at (r0, c0)
    // that lies on the raster; f answers true to stop.
    auto hucreleri = [&](const Maske& M, int r0, int c0, auto&& f) {
        for (int r = 0; r < M.mh; ++r)
            for (int c = 0; c < M.mw; ++c)
                if (M.h[static_cast<std::size_t>(r * M.mw + c)]) {
                    const int R = r0 + r, C = c0 + c;
                    if (R < 0 || C < 0 || R >= Hc || C >= Wc) continue;
                    if (f(static_cast<std::size_t>(R) * static_cast<std::size_t>(Wc) + static_cast<std::size_t>(C)))
                        return true;
                }
        return false;
    };
    auto damga = [&](std::size_t k, int isaret) {
        hucreleri(maske(k, d[k].a), d[k].r, d[k].c, [&](std::size_t i) {
            dolu[i] += isaret;
            wsum[i] += isaret * w[k];
            return false;
        });
    };
    auto kur = [&]() {
        std::fill(dolu.begin(), dolu.end(), 0);
        std::fill(wsum.begin(), wsum.end(), 0.0);
        for (std::size_t k = 0; k < n; ++k) damga(k, 1);
    };
    // Cells of stamped copy k that another copy covers too.
    auto cakisma = [&](std::size_t k) {
        long long say = 0;
        hucreleri(maske(k, d[k].a), d[k].r, d[k].c, [&](std::size_t i) {
            say += dolu[i] > 1;
            return false;
        });
        return say;
    };
    // Weighted overlap of the lifted copy with mask M at (r0, c0); the sum
    // stops once it passes sinir.
    auto bedel = [&](const Maske& M, int r0, int c0, double sinir) {
        double b = 0.0;
        for (int r = 0; r < M.mh; ++r) {
            const std::size_t sat = static_cast<std::size_t>(r0 + r) * static_cast<std::size_t>(Wc);
            for (int c = 0; c < M.mw; ++c)
                if (M.h[static_cast<std::size_t>(r * M.mw + c)]) b += wsum[sat + static_cast<std::size_t>(c0 + c)];
            if (b > sinir) return b;
        }
        return b;
    };
    Rastgele rnd(tohum + static_cast<std::uint64_t>(tur_sayisi));
    // One copy moved to the least weighted overlap over its angles.
    auto tasi = [&](std::size_t k) {
        const Konum eski = d[k];
        damga(k, -1);
        std::optional<std::tuple<double, int, int, double>> en;
        for (double a : acilar[k]) {
            const Maske& M = maske(k, a);
            const auto [rmax, cmax] = _sinirlar(M, limit);
            if (rmax < 0 || cmax < 0) continue;
            const int yaricap = std::max(2, static_cast<int>(0.3 * std::max(M.mh, M.mw)));
            std::vector<std::pair<int, int>> aday;
            for (int i = 0; i < ayar.ornek; ++i)
                aday.emplace_back(static_cast<int>(rnd.tam(0, rmax)), static_cast<int>(rnd.tam(0, cmax)));
            for (int i = 0; i < ayar.ornek; ++i)
                aday.emplace_back(std::clamp(eski.r + static_cast<int>(rnd.tam(-yaricap, yaricap)), 0, rmax),
                                  std::clamp(eski.c + static_cast<int>(rnd.tam(-yaricap, yaricap)), 0, cmax));
            aday.emplace_back(std::min(eski.r, rmax), std::min(eski.c, cmax));
            for (const auto& [r, c] : aday) {
                const double b = bedel(M, r, c, en ? std::get<0>(*en) : std::numeric_limits<double>::infinity());
                if (!en || b < std::get<0>(*en)) en = std::make_tuple(b, r, c, a);
            }
        }
        if (!en) {
            damga(k, 1);
            return;
        }
        auto [deger, r, c, a] = *en;
        const Maske& M = maske(k, a);
        const auto [rmax, cmax] = _sinirlar(M, limit);
        for (int adim = std::max(1, static_cast<int>(0.1 * std::max(M.mh, M.mw))); adim >= 1 && deger > 0;) {
            const std::pair<int, int> komsu[4] = {{std::clamp(r + adim, 0, rmax), c},
                                                  {std::clamp(r - adim, 0, rmax), c},
                                                  {r, std::clamp(c + adim, 0, cmax)},
                                                  {r, std::clamp(c - adim, 0, cmax)}};
            int en_i = -1;
            double en_b = std::numeric_limits<double>::infinity();
            for (int i = 0; i < 4; ++i) {
                const double b = bedel(M, komsu[i].first, komsu[i].second, en_b);
                if (b < en_b) {
                    en_b = b;
                    en_i = i;
                }
            }
            if (en_i >= 0 && en_b < deger - 1e-9) {
                deger = en_b;
                r = komsu[en_i].first;
                c = komsu[en_i].second;
            } else {
                adim /= 2;
            }
        }
        if (r != eski.r || c != eski.c || a != eski.a) tasinan.insert(k);
        d[k] = {r, c, a};
        damga(k, 1);
    };

    kur();
    std::optional<long long> en_az;
    int vurus = 0;
    while (pas_saati() < bitis && !mo.durdur) {
        std::vector<std::size_t> cak;
        std::vector<long long> ov(n, 0);
        for (std::size_t k = 0; k < n; ++k)
            if ((ov[k] = cakisma(k)) > 0) cak.push_back(k);
        if (cak.empty()) return true;
        std::vector<std::size_t> oynar;
        for (std::size_t k : cak)
            if (!sabit.count(k)) oynar.push_back(k);
        if (!oynar.empty()) cak = oynar;
        long long toplam = 0;
        for (std::size_t k : cak) toplam += ov[k];
        ++tur_sayisi;
        if (tur_sayisi % 8 == 0) {
            for (double& x : w) x = std::max(1.0, 0.7 * x);
            kur();
        }
        if (ayar.hata) std::cout << "  ayır limit=" << limit << " çakışan=" << cak.size() << " toplam=" << toplam << std::endl;
        if (!en_az || toplam < *en_az) {
            en_az = toplam;
            vurus = 0;
        } else if (++vurus >= ayar.vurus) {
            return false;
        }
        for (std::size_t i = cak.size(); i > 1; --i) std::swap(cak[i - 1], cak[rnd.indeks(i)]);
        for (std::size_t k : cak) {
            if (sabit.count(k)) continue;
            if (cakisma(k) > 0) tasi(k);
            if (pas_saati() >= bitis) return false;
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (cakisma(k) == 0) continue;
            const double yeni = std::min(1.6 * w[k], ayar.w_ust);
            if (yeni == w[k]) continue;
            const double fark = yeni - w[k];
            hucreleri(maske(k, d[k].a), d[k].r, d[k].c, [&](std::size_t i) {
                wsum[i] += fark;
                return false;
            });
            w[k] = yeni;
        }
    }
    return false;
}

Levha AyirSikistir::_kesine(const Durum& d, const std::set<std::size_t>& tasinan) {
    Levha l = lev.kopya();
    for (std::size_t k : tasinan) {
        const Yerlesim& y = lev.parcalar[k];
        const auto sek = sekil(k, d[k].a);
        l.parcalar[k] = Motor::_yerlesime(*sek, ic.x0 + d[k].c * h, ic.y0 + d[k].r * h, y.tur, y.ayna);
    }
    return l;
}

// Exact repair: copies still in conflict, the moved ones first and the
// smaller first, are pushed out of the overlap by the engine's snapping.
bool AyirSikistir::_onar(Levha& l, const std::set<std::size_t>& tasinan) {
    for (int tur = 0; tur < 6; ++tur) {
        const std::set<int> kotu = mo.cakisanlar(l);
        if (kotu.empty()) return true;
        std::vector<int> sira;
        for (int i : kotu)
            if (!sabit.count(static_cast<std::size_t>(i))) sira.push_back(i);
        auto anahtar = [&](int i) {
            return std::pair{tasinan.count(static_cast<std::size_t>(i)) ? 0 : 1,
                             mo._tur(l.parcalar[static_cast<std::size_t>(i)].tur).alan()};
        };
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) { return anahtar(a) < anahtar(b); });
        bool ilerledi = false;
        for (int i : sira) {
            if (mo.cakisanlar(l, std::set<int>{i}).empty()) continue;
            const bool oldu = mo.yapistir(l, static_cast<std::size_t>(i), 0.0);
            if (ayar.hata) std::cout << "  onar " << i << (oldu ? " taşındı" : " taşınamadı") << std::endl;
            ilerledi = ilerledi || oldu;
        }
        if (!ilerledi) return false;
    }
    return mo.cakisanlar(l).empty();
}

std::pair<Levha, double> AyirSikistir::sikistir(double sure_sn) {
    const auto hic = [&]() { return std::pair<Levha, double>{lev.kopya(), 0.0}; };
    if (!std::isfinite(sure_sn) || sure_sn <= 0) return hic();
    const double baslama = pas_saati();
    const double arama_bitis = baslama + 0.8 * sure_sn;
    if (lev.parcalar.size() < 2 || !lev.ortak_gruplar.empty() || (yon != "Alt" && yon != "Sol")) return hic();
    if (sabit.size() >= lev.parcalar.size() || Hc <= 0 || Wc <= 0) return hic();
    const std::int64_t ilk = _kesin_boy(lev);
    Durum en;
    for (std::size_t k = 0; k < lev.parcalar.size(); ++k) {
        const double a = lev.parcalar[k].aci;
        const Maske& M = maske(k, a);
        const int r = static_cast<int>(std::nearbyint(static_cast<double>(konumlar[k].second - ic.y0) / static_cast<double>(h)));
        const int c = static_cast<int>(std::nearbyint(static_cast<double>(konumlar[k].first - ic.x0) / static_cast<double>(h)));
        en.push_back({std::clamp(r, 0, std::max(0, Hc - M.mh)), std::clamp(c, 0, std::max(0, Wc - M.mw)), a});
    }
    std::set<std::size_t> en_tasinan;
    int L = _uzanti(en);
    std::vector<std::pair<Durum, std::set<std::size_t>>> basarili;
    double oran = ayar.oran;
    while (pas_saati() < arama_bitis && !mo.durdur) {
        const int hedef = std::min(static_cast<int>(L * (1.0 - oran)), L - 1);
        Durum durum = en;
        std::set<std::size_t> tasinan = en_tasinan;
        bool sigmaz = false;
        for (std::size_t k = 0; k < durum.size(); ++k) {
            if (sabit.count(k)) continue;
            const auto [rmax, cmax] = _sinirlar(maske(k, durum[k].a), hedef);
            if (rmax < 0 || cmax < 0) {
                sigmaz = true;
                break;
            }
            if (durum[k].r > rmax || durum[k].c > cmax) {
                durum[k].r = std::min(durum[k].r, rmax);
                durum[k].c = std::min(durum[k].c, cmax);
                tasinan.insert(k);
            }
        }
        if (sigmaz) break;
        const double kalan = arama_bitis - pas_saati();
        if (_ayir(durum, hedef, pas_saati() + std::min(kalan, std::max(1.0, ayar.pay * sure_sn)), tasinan)) {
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
        if (pas_saati() > baslama + 1.1 * sure_sn) break;
        Levha aday = _kesine(it->first, it->second);
        bool onarildi = false;
        try {
            SureKapsami kapsam(mo, baslama + 1.1 * sure_sn);
            onarildi = _onar(aday, it->second);
        } catch (const Kesinti&) {
            break;
        }
        if (!onarildi) {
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
