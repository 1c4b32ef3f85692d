// The sketch editor's logic without widgets (see ozel_cizim_mantik.h).
#include "standard_parts/ozel_cizim_mantik.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/errors.h"
#include "core/numbers.h"
#include "dialogs/sayi_metni.h"

namespace velmorak {

namespace {

constexpr double DERECE = std::numbers::pi / 180.0;

std::string degistir(std::string_view s, std::string_view ne, std::string_view neyle) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        if (s.substr(i, ne.size()) == ne) {
            r += neyle;
            i += ne.size();
        } else {
            r += s[i++];
        }
    }
    return r;
}

std::vector<std::string> parcala(const std::string& s) {
    std::vector<std::string> p;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            if (!cur.empty()) p.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) p.push_back(std::move(cur));
    return p;
}

// A finite number or nothing ("nan", "inf" and overflow are no numbers here).
std::optional<double> sonlu(const std::string& s) {
    auto d = sayi_oku_opt(s);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// ------------------------------------------------------------ numbers

double _sayi(std::string_view s) {
    dialogs::SayiOkumasi o = dialogs::ayar_sayi_oku(s);
    if (o.reddedildi()) throw DegerHatasi(o.hata);
    if (!o.deger) {
        if (s.find_first_not_of(" \t\r\n") == std::string_view::npos) throw DegerHatasi("Bir sayı yazın.");
        throw DegerHatasi("Sayı değil: " + std::string(s));
    }
    return *o.deger;
}

std::vector<double> _sayilar(std::string_view s, std::size_t n) {
    std::string m = degistir(s, ",", ".");
    m = degistir(m, "×", " ");
    m = degistir(m, "x", " ");
    std::vector<double> v;
    for (const std::string& p : parcala(m)) {
        auto d = sonlu(p);
        if (!d) throw DegerHatasi("Sayı değil: " + p);
        if (std::fabs(*d) > AZAMI_OLCU) throw OlcuSiniri(OLCU_SINIRI_HATASI);
        v.push_back(*d);
    }
    if (v.size() < n) throw DegerHatasi("Eksik sayı");
    return v;
}

std::string _yuvarla(double v) {
    if (!std::isfinite(v)) return g_bicimi(v);
    char b[400];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string s = b;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0" || s.empty()) return "0";
    return s;
}

std::string bir_ondalik(double v) {
    char b[400];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// ------------------------------------------------------------ view

std::optional<EskizGorunumu> sigdir_hesapla(double W, double H, const Nokta_listesi& noktalar, const Kalan& kalan) {
    if (W < 50 || H < 50) return std::nullopt;
    std::vector<double> xs{0.0, 400.0}, ys{0.0, 250.0};
    if (kalan) {
        xs = {0.0, kalan->first};
        ys = {0.0, kalan->second};
    }
    if (noktalar.size() >= 2) {
        xs.clear();
        ys.clear();
        for (Nokta p : noktalar) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        if (kalan) {
            xs.insert(xs.end(), {0.0, kalan->first});
            ys.insert(ys.end(), {0.0, kalan->second});
        }
    }
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    EskizGorunumu g;
    g.k = std::min((W - 80) / std::max(*x1 - *x0, 1.0), (H - 70) / std::max(*y1 - *y0, 1.0));
    // A canvas that leaves the margins no room gives no usable scale: keep
    // the view as it is rather than divide by zero later.
    if (!(g.k > 0.0) || !std::isfinite(g.k)) return std::nullopt;
    g.ox = W / 2 - (*x0 + *x1) / 2 * g.k;
    g.oy = H / 2 + (*y0 + *y1) / 2 * g.k;
    return g;
}

EskizGorunumu yakinlastir(const EskizGorunumu& g, bool ice, double sx, double sy) {
    const double c = ice ? 1.2 : 1.0 / 1.2;
    const Nokta w = g.dunya(sx, sy);
    EskizGorunumu y = g;
    y.k = std::max(0.02, std::min(80.0, g.k * c));
    y.ox = sx - w.x * y.k;
    y.oy = sy + w.y * y.k;
    return y;
}

double izgara_adimi(std::string_view metin) {
    try {
        return std::max(0.1, _sayi(metin));
    } catch (const DegerHatasi&) {
        return 10.0;
    }
}

double cizilen_izgara_adimi(double adim, double k) {
    if (!(adim > 0) || !(k > 0)) return adim;
    while (adim * k < 8) adim *= 5;
    return adim;
}

// ------------------------------------------------------------ hit testing

double _nokta_dogru(double px, double py, Nokta a, Nokta b) {
    const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
    if (L2 < 1e-12) return std::hypot(px - a.x, py - a.y);
    const double t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / L2, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

std::optional<Isaret> bul(const EskizGorunumu& g, const Nokta_listesi& noktalar, bool kapali,
                          const std::vector<EskizDeligi>& delikler, double sx, double sy) {
    const int n = static_cast<int>(noktalar.size());
    for (int i = 0; i < n; ++i) {
        const Nokta e = g.ekran(noktalar[i]);
        if (std::hypot(sx - e.x, sy - e.y) <= 7) return Isaret{"kose", i};
    }
    const Nokta w = g.dunya(sx, sy);
    for (int i = 0; i < static_cast<int>(delikler.size()); ++i) {
        const EskizDeligi& d = delikler[i];
        if (d.tur == "daire") {
            if (std::hypot(w.x - d.x, w.y - d.y) <= std::max(d.D / 2, 6 / g.k)) return Isaret{"delik", i};
        } else if (std::fabs(w.x - d.x) <= d.g / 2 && std::fabs(w.y - d.y) <= d.h / 2) {
            return Isaret{"delik", i};
        }
    }
    const int kenar = kapali ? n : n - 1;
    for (int i = 0; i < kenar; ++i) {
        const Nokta a = g.ekran(noktalar[i]), b = g.ekran(noktalar[(i + 1) % n]);
        if (_nokta_dogru(sx, sy, a, b) <= 5) return Isaret{"kenar", i};
    }
    return std::nullopt;
}

// ------------------------------------------------------------ snapping

EskizYakalamasi yakala(const EskizGorunumu& g, const Nokta_listesi& noktalar, const Kalan& kalan, double izgara, double sx,
                double sy, const std::set<int>* haric, bool kilit) {
    EskizYakalamasi s;
    const Nokta w = g.dunya(sx, sy);
    const double esik = YAKALAMA_PX / g.k;
    std::vector<Nokta> adaylar;
    for (int i = 0; i < static_cast<int>(noktalar.size()); ++i)
        if (!haric || !haric->count(i)) adaylar.push_back(noktalar[i]);
    if (kalan) {
        const auto [W, H] = *kalan;
        adaylar.insert(adaylar.end(), {{0, 0}, {W, 0}, {W, H}, {0, H}});
    }
    double x = 0, y = 0;
    const Nokta* en = nullptr;
    double en_d = 0;
    for (const Nokta& a : adaylar) {
        const double d = uzaklik(a, w);
        if (!en || d < en_d) {
            en = &a;
            en_d = d;
        }
    }
    if (en && en_d <= esik) {
        x = en->x;
        y = en->y;
        s.yakalanan = "kose";
    } else {
        x = std::nearbyint(w.x / izgara) * izgara;
        y = std::nearbyint(w.y / izgara) * izgara;
        if (kalan) {
            for (double c : {0.0, kalan->first})
                if (std::fabs(w.x - c) <= esik) {
                    x = c;
                    s.yakalanan = "kalan";
                }
            for (double c : {0.0, kalan->second})
                if (std::fabs(w.y - c) <= esik) {
                    y = c;
                    s.yakalanan = "kalan";
                }
        }
    }
    if (kilit && !haric && !noktalar.empty()) {
        const Nokta p = noktalar.back();
        const bool yatay = std::fabs(w.x - p.x) >= std::fabs(w.y - p.y);
        if (yatay) y = p.y;
        else x = p.x;
        for (std::size_t i = 0; i + 1 < noktalar.size(); ++i) {
            const Nokta h = noktalar[i];
            if (yatay ? std::fabs(w.x - h.x) <= esik : std::fabs(w.y - h.y) <= esik) {
                if (yatay) x = h.x;
                else y = h.y;
                s.hiza = h;
                s.yakalanan = "kose";
                break;
            }
        }
    }
    s.q = {dort_basamak(x), dort_basamak(y)};
    return s;
}

// ------------------------------------------------------------ typed edge

YazilanKenar yazilan_kenar(std::string_view yazilan, const std::optional<Nokta>& fare, Nokta son) {
    const std::string yaz_hata = "Uzunluk yazın (ör. 250 ya da 250 30).";
    std::string m = degistir(degistir(yazilan, "<", " "), ",", ".");
    const auto p = parcala(m);
    if (p.empty()) return {std::nullopt, yaz_hata};
    const auto L = sonlu(p[0]);
    std::optional<double> aci;
    if (p.size() >= 2) {
        aci = sonlu(p[1]);
        if (!aci) return {std::nullopt, yaz_hata};
    }
    if (!L) return {std::nullopt, yaz_hata};
    if (*L <= 0) return {std::nullopt, "Uzunluk sıfırdan büyük olmalı."};
    double a = 0.0;
    if (aci) {
        a = *aci;
    } else if (fare && uzaklik(*fare, son) > 1e-6) {
        const double d = std::atan2(fare->y - son.y, fare->x - son.x) / DERECE;
        a = std::nearbyint(d / 90.0) * 90.0;
    }
    const double x = dort_basamak(son.x + *L * std::cos(a * DERECE));
    const double y = dort_basamak(son.y + *L * std::sin(a * DERECE));
    if (!std::isfinite(x) || !std::isfinite(y)) return {std::nullopt, yaz_hata};
    if (std::fabs(x) > AZAMI_OLCU || std::fabs(y) > AZAMI_OLCU) return {std::nullopt, OLCU_SINIRI_HATASI};
    return {Nokta{x, y}, {}};
}

double ic_aci(const Nokta_listesi& p, int i) {
    const int n = static_cast<int>(p.size());
    if (n < 3 || i < 0 || i >= n) return 0.0;
    const double s = alan_hesapla(p) > 0 ? 1.0 : -1.0;
    const Nokta onceki = p[(i - 1 + n) % n], sonraki = p[(i + 1) % n], c = p[i];
    const Nokta e1{onceki.x - c.x, onceki.y - c.y}, e2{sonraki.x - c.x, sonraki.y - c.y};
    const double cross = e2.x * e1.y - e2.y * e1.x, dot = e2.x * e1.x + e2.y * e1.y;
    double a = std::atan2(s * cross, dot) / DERECE;
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return a;
}

// ------------------------------------------------------------ editing

void OzelCizimDuzeni::_kenar_boyu(int i, const std::string& s) {
    std::vector<double> v;
    try {
        v = _sayilar(s, 1);
    } catch (const OlcuSiniri& e) {
        hata(e.what());
        return;
    } catch (const DegerHatasi&) {
        hata("Uzunluk sayı olmalı.");
        return;
    }
    if (v[0] <= 0) {
        hata("Uzunluk sıfırdan büyük olmalı.");
        return;
    }
    if (!gecerli_kose(i)) return;
    const int n = static_cast<int>(noktalar.size());
    const Nokta a = noktalar[i], b = noktalar[(i + 1) % n];
    const double L = uzaklik(a, b);
    if (L < 1e-9) return;
    Vektor yeni;
    if (v.size() >= 2) yeni = {v[0] * std::cos(v[1] * DERECE), v[0] * std::sin(v[1] * DERECE)};
    else yeni = {(b.x - a.x) / L * v[0], (b.y - a.y) / L * v[0]};
    if (auto m = _coz(i, yeni)) {
        hata(*m);
        return;
    }
    kilit.insert(i);
}

void OzelCizimDuzeni::_kose_koy(int i, const std::string& s) {
    std::vector<double> v;
    try {
        v = _sayilar(s, 1);
    } catch (const OlcuSiniri& e) {
        hata(e.what());
        return;
    } catch (const DegerHatasi&) {
        hata("Açı ya da X Y yazın (ör. 135 ya da 100 50).");
        return;
    }
    if (v.size() >= 2) {
        if (!gecerli_kose(i)) return;
        _kaydet();
        _kose_tasi(i, {v[0], v[1]});
        return;
    }
    const double a = v[0];
    if (!(a > 0 && a < 360 && std::fabs(a - 180) >= 1e-6)) {
        hata("İç açı 0 ile 360 arasında olmalı (180 hariç).");
        return;
    }
    if (auto m = _kose_aci(i, a)) hata(*m);
}

std::optional<std::string> OzelCizimDuzeni::_kose_aci(int i, double aci) {
    const int n = static_cast<int>(noktalar.size());
    if (!gecerli_kose(i) || n < 2) return std::nullopt;
    const auto v = _vektorler();
    const Vektor e1{-v[(i - 1 + n) % n].x, -v[(i - 1 + n) % n].y};
    const double s = alan_hesapla(noktalar) > 0 ? 1.0 : -1.0;
    const double al = std::atan2(e1.y, e1.x) - s * aci * DERECE;
    const double L = std::hypot(v[i].x, v[i].y);
    return _coz(i, {L * std::cos(al), L * std::sin(al)}, {(i - 1 + n) % n});
}

void OzelCizimDuzeni::_delik_koy(int i, const std::string& s) {
    if (!gecerli_delik(i)) return;
    const bool daire = delikler[i].tur == "daire";
    std::vector<double> v;
    try {
        v = _sayilar(s, daire ? 3 : 4);
    } catch (const OlcuSiniri& e) {
        hata(e.what());
        return;
    } catch (const DegerHatasi&) {
        hata("Delik değerlerini sayı olarak yazın.");
        return;
    }
    _kaydet();
    EskizDeligi d;
    d.tur = delikler[i].tur;
    d.x = v[0];
    d.y = v[1];
    if (daire) {
        d.D = v[2];
    } else {
        d.g = v[2];
        d.h = v[3];
        d.r = v.size() >= 5 ? v[4] : 0.0;
    }
    delikler[i] = d;
}

void OzelCizimDuzeni::_nokta_ekle(Nokta q) {
    if (!noktalar.empty() && uzaklik(q, noktalar.back()) < 1e-6) return;
    _kaydet();
    noktalar.push_back(q);
    hata("");
}

bool OzelCizimDuzeni::_kapat_veri() {
    if (noktalar.size() < 3) {
        hata("Kapatmak için en az 3 köşe çizin.");
        return false;
    }
    _kaydet();
    kapali = true;
    return true;
}

void OzelCizimDuzeni::_delik_ekle(const std::string& tur, Nokta q, const std::string& s) {
    EskizDeligi d;
    try {
        if (tur == "daire") {
            d.D = _sayilar(s, 1)[0];
        } else {
            auto v = _sayilar(s, 2);
            d.tur = "dikdortgen";
            d.g = v[0];
            d.h = v[1];
            d.r = v.size() >= 3 ? v[2] : 0.0;
        }
    } catch (const OlcuSiniri& e) {
        hata(e.what());
        return;
    } catch (const DegerHatasi&) {
        hata("Delik ölçüsünü sayı olarak yazın.");
        return;
    }
    d.x = q.x;
    d.y = q.y;
    _kaydet();
    delikler.push_back(d);
}

void OzelCizimDuzeni::_kose_ekle(int i, Nokta q) {
    const int n = static_cast<int>(noktalar.size());
    if (i < 0 || i >= n) return;
    _kaydet();
    std::set<int> yeni;
    for (int j : kilit) {
        if (j == i) continue;
        yeni.insert(j > i ? j + 1 : j);
    }
    kilit = std::move(yeni);
    noktalar.insert(noktalar.begin() + i + 1, q);
}

void OzelCizimDuzeni::_kilit_degistir(int i) {
    if (!gecerli_kose(i)) return;
    _kaydet();
    if (!kilit.erase(i)) kilit.insert(i);
}

void OzelCizimDuzeni::_yazilani_uygula() {
    const std::string y = yazilan;
    yazilan.clear();
    const Nokta son = noktalar.empty() ? Nokta{0.0, 0.0} : noktalar.back();
    YazilanKenar k = yazilan_kenar(y, fare, son);
    if (!k.uc) {
        hata(k.hata);
        return;
    }
    if (noktalar.empty()) _nokta_ekle({0.0, 0.0});
    const std::size_t n = noktalar.size();
    _nokta_ekle(*k.uc);
    if (noktalar.size() > n) kilit.insert(static_cast<int>(n) - 1);
}

void OzelCizimDuzeni::_son_koseyi_sil() {
    if (noktalar.empty()) return;
    _kaydet();
    kilit.erase(static_cast<int>(noktalar.size()) - 2);
    noktalar.pop_back();
}

void OzelCizimDuzeni::_ogeyi_sil() {
    if (!uzerinde) return;
    const int i = uzerinde->i;
    if (uzerinde->tur == "delik" && gecerli_delik(i)) {
        _kaydet();
        delikler.erase(delikler.begin() + i);
    } else if (uzerinde->tur == "kose" && gecerli_kose(i) && noktalar.size() > 3) {
        _kaydet();
        const int n = static_cast<int>(noktalar.size());
        std::set<int> yeni;
        for (int j : kilit)
            if (j != i && j != (i - 1 + n) % n) yeni.insert(j > i ? j - 1 : j);
        kilit = std::move(yeni);
        noktalar.erase(noktalar.begin() + i);
    }
    uzerinde.reset();
}

}  // namespace velmorak
