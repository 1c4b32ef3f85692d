// Hand-editing operations on one nested sheet: arrays of a placed copy,
// centring the copies on the plate and in the holes of other copies, panel
// fill and moving a copy to its best place, adding one copy, re-nesting a
// sheet from scratch and nesting copies into a rectangle of a sheet. The
// nesting window calls them; undo snapshots and refreshes are its part.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

// Most rows or columns of one array: counts typed in a dialog or derived
// from a tiny step are bounded before they become integers.
constexpr double EN_COK_DIZI = 100'000;

int dizi_sayisi(double v, const char* ad) {
    if (std::isnan(v)) throw DegerHatasi(std::string("Dizi ") + ad + " sayısı bir sayı olmalı");
    return static_cast<int>(std::clamp(std::trunc(v), 0.0, EN_COK_DIZI));
}

void indeks_denetle(const Levha& levha, std::size_t idx) {
    if (idx >= levha.parcalar.size())
        throw DegerHatasi("Levhada böyle bir parça yok: " + std::to_string(idx));
}

// Every point ([x, y] of two numbers) inside v moved by (dx, dy).
void noktalari_kaydir(Json& v, double dx, double dy) {
    if (!v.is_array()) return;
    if (v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        v[0] = v[0].get<double>() + dx;
        v[1] = v[1].get<double>() + dy;
        return;
    }
    for (Json& e : v) noktalari_kaydir(e, dx, dy);
}

// A common-edge group record with its geometry moved by (dx, dy) mm: the
// shared lines of an any-shape group, else the cells of a grid group, else
// its corner. Members and the other keys stay.
Json grup_kaydir(const Json& grup, double dx, double dy) {
    Json g = grup;
    if (!g.is_object()) return g;
    const Json* tip = oku(g, "tip");
    if (tip && tip->is_string() && tip->get<std::string>() == "genel") {
        if (g.contains("ortak")) noktalari_kaydir(g["ortak"], dx, dy);
        return g;
    }
    if (const Json* h = oku(g, "hucreler"); h && h->is_array() && !h->empty()) {
        for (Json& c : g["hucreler"]) {
            if (!c.is_array() || c.size() < 4) continue;
            for (std::size_t k = 0; k < 4; ++k)
                if (c[k].is_number()) c[k] = c[k].get<double>() + (k % 2 == 0 ? dx : dy);
        }
        return g;
    }
    if (g.contains("x0") && g["x0"].is_number()) g["x0"] = g["x0"].get<double>() + dx;
    if (g.contains("y0") && g["y0"].is_number()) g["y0"] = g["y0"].get<double>() + dy;
    return g;
}

using Saat = std::chrono::steady_clock;

}  // namespace

double motor_detay::sure_denetle(double sure_sn) {
    if (std::isnan(sure_sn)) throw DegerHatasi("Arama süresi bir sayı olmalı");
    return std::max(0.0, sure_sn);
}

double motor_detay::gecen(Saat::time_point baslama) {
    return std::chrono::duration<double>(Saat::now() - baslama).count();
}

// ------------------------------------------------------------ arrays

std::optional<std::vector<int>> Motor::dizi_olustur(Levha& levha, std::size_t idx, double satir, double sutun,
                                                    double ara_x, double ara_y, bool doldur, bool ortak) {
    indeks_denetle(levha, idx);
    if (const auto not_ = yerlestirilemez_notu({levha.parcalar[idx].tur})) throw DegerHatasi(*not_);
    if (ortak) ara_x = ara_y = 0.0;
    if (!std::isfinite(ara_x) || !std::isfinite(ara_y)) throw DegerHatasi("Dizi aralığı bir sayı olmalı");
    const Yerlesim temel = levha.parcalar[idx];
    const auto [x0, y0, x1, y1] = _gercek_kutu(temel);
    const double w = x1 - x0, h = y1 - y0;
    const double adim_x = w + ara_x, adim_y = h + ara_y;
    // A step of zero would divide by zero in the fill and stack every copy
    // on the base; a negative one walks back over it.
    if (!(adim_x > 0) || !(adim_y > 0))
        throw DegerHatasi("Dizi adımı sıfırdan büyük olmalı: aralık parçanın boyundan küçük olamaz");
    const double pay = marj(levha.stok_no);
    const double W = levha.genislik, H = levha.yukseklik;

    int n_satir = 0, n_sutun = 0;
    if (doldur) {
        n_sutun = std::max(1, dizi_sayisi(std::floor((W - pay - x0 + ara_x + 1e-06) / adim_x), "sütun"));
        n_satir = std::max(1, dizi_sayisi(std::floor((H - pay - y0 + ara_y + 1e-06) / adim_y), "satır"));
    } else {
        n_satir = dizi_sayisi(satir, "satır");
        n_sutun = dizi_sayisi(sutun, "sütun");
    }

    std::vector<int> eklenen;
    std::vector<int> uyeler{static_cast<int>(idx)};
    auto grup_kaydi = [&](const std::vector<int>& indeksler) {
        Json g = Json::object();
        g["indeksler"] = indeksler;
        g["x0"] = x0;
        g["y0"] = y0;
        g["w"] = w;
        g["h"] = h;
        g["satir"] = n_satir;
        g["sutun"] = n_sutun;
        return g;
    };
    for (int k = 0; k < n_satir; ++k) {
        const double dy = k * adim_y;
        // The steps are positive: once a row passes the top margin, so do
        // all rows above it (and likewise for columns within a row).
        if (y1 + dy > H - pay + 1e-06) break;
        for (int j = 0; j < n_sutun; ++j) {
            if (k == 0 && j == 0) continue;
            const double dx = j * adim_x;
            if (x1 + dx > W - pay + 1e-06) break;
            if (x0 + dx < pay - 1e-06 || y0 + dy < pay - 1e-06) continue;
            Yerlesim yeni = temel.kopya();
            yeni.x += dx;
            yeni.y += dy;
            levha.parcalar.push_back(yeni);
            const int yi = static_cast<int>(levha.parcalar.size() - 1);
            if (ortak) {
                std::vector<int> gecici = uyeler;
                gecici.push_back(yi);
                Json g = grup_kaydi(gecici);
                g["_gecici"] = true;
                levha.ortak_gruplar.push_back(std::move(g));
            }
            std::set<int> carp;
            try {
                carp = cakisanlar(levha, std::set<int>{yi});
            } catch (...) {
                if (ortak) levha.ortak_gruplar.pop_back();
                levha.parcalar.pop_back();
                throw;
            }
            if (ortak) levha.ortak_gruplar.pop_back();
            if (!carp.empty()) {
                levha.parcalar.pop_back();
                continue;
            }
            eklenen.push_back(yi);
            uyeler.push_back(yi);
        }
    }

    if (ortak && uyeler.size() > 1) {
        if (uyeler.size() != static_cast<std::size_t>(n_satir) * static_cast<std::size_t>(n_sutun)) {
            for (auto it = eklenen.rbegin(); it != eklenen.rend(); ++it)
                levha.parcalar.erase(levha.parcalar.begin() + *it);
            return std::nullopt;
        }
        levha.ortak_gruplar.push_back(grup_kaydi(uyeler));
    }
    return eklenen;
}

// ------------------------------------------------------------ centring

bool Motor::tumunu_ortala(Levha& levha, double maks_artik) {
    if (levha.parcalar.empty()) return false;
    if (std::isnan(maks_artik)) throw DegerHatasi("Ortalama için en büyük artık bir sayı olmalı");
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
        const auto k = _gercek_kutu(levha.parcalar[i]);
        if (i == 0 || k[0] < bx0) bx0 = k[0];
        if (i == 0 || k[1] < by0) by0 = k[1];
        if (i == 0 || k[2] > bx1) bx1 = k[2];
        if (i == 0 || k[3] > by1) by1 = k[3];
    }
    const double m = marj(levha.stok_no);
    double dx = 0.0, dy = 0.0;
    const double bos_x = (levha.genislik - m - bx1) + (bx0 - m);
    const double bos_y = (levha.yukseklik - m - by1) + (by0 - m);
    if (0 < bos_x && bos_x <= maks_artik) dx = bos_x / 2 - (bx0 - m);
    if (0 < bos_y && bos_y <= maks_artik) dy = bos_y / 2 - (by0 - m);
    if (std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6) return false;
    // The strips are measured against the plate's box: on a shaped plate
    // (an L, a U, a disc, one with cut-outs) a shift that centres the box
    // can carry copies off the material or into a cut-out. The copies move
    // together, so a shift is made only where no copy then stands worse by
    // the copy test than before it: none named that was not, none off the
    // plate or in an obstacle that was not. Both axes at once first; else
    // x alone, else y alone; else nothing moves. On a plain plate the box
    // of the copies stays inside the margins and the whole shift is made.
    const std::size_t n = levha.parcalar.size();
    const std::set<int> once = _cakisanlar(levha, std::nullopt);
    std::vector<char> disarida(n, 0);
    for (int i : once)
        disarida[static_cast<std::size_t>(i)] =
            tasiyor(levha, static_cast<std::size_t>(i)) || engel_ihlali(levha, static_cast<std::size_t>(i));
    std::vector<std::pair<double, double>> yer;
    for (const Yerlesim& y : levha.parcalar) yer.emplace_back(y.x, y.y);
    const auto kotulesmez = [&] {
        for (int i : _cakisanlar(levha, std::nullopt)) {
            const auto k = static_cast<std::size_t>(i);
            if (!once.count(i) || (!disarida[k] && (tasiyor(levha, k) || engel_ihlali(levha, k)))) return false;
        }
        return true;
    };
    const std::pair<double, double> adaylar[] = {{dx, dy}, {dx, 0.0}, {0.0, dy}};
    for (std::size_t a = 0; a < std::size(adaylar); ++a) {
        const auto [kx, ky] = adaylar[a];
        if (a > 0 && std::fabs(a == 1 ? kx : ky) < 1e-6) continue;
        for (std::size_t i = 0; i < n; ++i) {
            levha.parcalar[i].x = yer[i].first + kx;
            levha.parcalar[i].y = yer[i].second + ky;
        }
        if (kotulesmez()) {
            for (Json& g : levha.ortak_gruplar) g = grup_kaydir(g, kx, ky);
            return true;
        }
    }
    for (std::size_t i = 0; i < n; ++i) std::tie(levha.parcalar[i].x, levha.parcalar[i].y) = yer[i];
    return false;
}

int Motor::ic_parcalari_ortala(Levha& levha) {
    const std::size_t n = levha.parcalar.size();
    // The holes of every copy on the sheet as they stand at the start.
    std::vector<std::vector<Nokta_listesi>> delikler(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Yerlesim& y = levha.parcalar[i];
        const TurKaydi t = _tur(y.tur);
        if (!t.parca) continue;
        for (const Nokta_listesi& d : t.parca->delikler) delikler[i].push_back(donustur(d, y.aci, y.x, y.y, y.ayna));
    }
    int sayi_ = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const auto k = _gercek_kutu(levha.parcalar[j]);
        const double cx = (k[0] + k[2]) / 2, cy = (k[1] + k[3]) / 2;
        for (std::size_t i = 0; i < n; ++i) {
            if (i == j) continue;
            const Nokta_listesi* delik = nullptr;
            for (const Nokta_listesi& d : delikler[i])
                if (nokta_icinde_mi({cx, cy}, d)) {
                    delik = &d;
                    break;
                }
            if (!delik || delik->empty()) continue;
            double hx0 = (*delik)[0].x, hx1 = hx0, hy0 = (*delik)[0].y, hy1 = hy0;
            for (const Nokta& p : *delik) {
                hx0 = std::min(hx0, p.x);
                hx1 = std::max(hx1, p.x);
                hy0 = std::min(hy0, p.y);
                hy1 = std::max(hy1, p.y);
            }
            Yerlesim& y = levha.parcalar[j];
            const double eski_x = y.x, eski_y = y.y;
            y.x += (hx0 + hx1) / 2 - cx;
            y.y += (hy0 + hy1) / 2 - cy;
            _bolge_onbellek.clear();
            if (!cakisanlar(levha, std::set<int>{static_cast<int>(j)}).empty()) {
                y.x = eski_x;
                y.y = eski_y;
            } else {
                ++sayi_;
            }
        }
    }
    return sayi_;
}

// ------------------------------------------------------------ panel fill, best place, one copy

std::vector<std::pair<int, int>> Motor::paneli_doldur(
    Levha& levha, const std::vector<std::pair<int, std::optional<int>>>& turler_ve_adetler) {
    std::vector<std::pair<int, int>> sonuc;
    if (turler_ve_adetler.empty()) return sonuc;
    const PlakaKapsami kapsam(*this);
    YonPlaka plaka = _plaka_kur(levha);
    // On a shaped plate each copy stands where the copy test finds it on
    // the material. A place it refuses is looked for again further in, else
    // closed, and the fill goes on at the next. Where the test refused a
    // place the type is filled again without the look further in (the
    // places of the fill as it went before each copy was checked, the
    // refused ones left out), and the fill that places more is kept.
    const bool sekilli = !plaka.engeller.empty();
    for (const auto& [tur, adet] : turler_ve_adetler) {
        int n = 0;
        if (sekilli) {
            const std::size_t vardi = levha.parcalar.size();
            std::optional<Levha> en;
            for (const bool iceri : {true, false}) {
                Levha l = levha.kopya();
                YonPlaka p = plaka;
                IceridePlakalar iceride{.kur = [&](double ice_cekme) { return _kesin_plaka(l, ice_cekme); }};
                while ((!adet || l.parcalar.size() - vardi < static_cast<std::size_t>(*adet)) && !durdur)
                    if (!_temiz_yere_koy(l, p, tur, std::nullopt, iceride, true, iceri)) break;
                const bool reddedildi = iceride.reddedildi;
                if (!en || l.parcalar.size() > en->parcalar.size()) en = std::move(l);
                // With no place refused the other fill takes the same places.
                if (!reddedildi) break;
            }
            levha.parcalar.insert(levha.parcalar.end(), en->parcalar.begin() + static_cast<std::ptrdiff_t>(vardi),
                                  en->parcalar.end());
            n = static_cast<int>(levha.parcalar.size() - vardi);
            if (n > 0) plaka = _plaka_kur(levha);
        } else {
            while (!adet || n < *adet) {
                if (durdur) break;
                const auto r = _en_iyi(plaka, tur, _aynalar(tur));
                if (!r) break;
                plaka.yerlestir(r->sekil, r->px, r->py);
                levha.parcalar.push_back(_yerlesime(*r->sekil, r->px, r->py, tur, r->ayna));
                ++n;
            }
        }
        if (n > 0) {
            auto it = std::find_if(sonuc.begin(), sonuc.end(), [t = tur](const auto& e) { return e.first == t; });
            if (it == sonuc.end())
                sonuc.emplace_back(tur, n);
            else
                it->second = n;
        }
    }
    return sonuc;
}

bool Motor::en_iyi_yere_gec(Levha& levha, std::size_t idx) {
    indeks_denetle(levha, idx);
    Yerlesim& y = levha.parcalar[idx];
    if (!yerlestirilebilir(y.tur)) return false;
    YonPlaka plaka = _plaka_kur(levha, {static_cast<int>(idx)});
    const auto sek = sekil(y);
    const auto r = plaka.en_iyi_yon_konum(*sek, *onbellek);
    if (!r) return false;
    const Yerlesim yeni = _yerlesime(*sek, r->px, r->py, y.tur, y.ayna);
    y.x = yeni.x;
    y.y = yeni.y;
    return true;
}

std::optional<Yerlesim> Motor::tek_ekle(Levha& levha, int tur, const std::optional<std::vector<double>>& acilar_) {
    YonPlaka plaka = _plaka_kur(levha);
    const auto k = _en_iyi(plaka, tur, _aynalar(tur), acilar_);
    if (k) {
        Yerlesim y = _yerlesime(*k->sekil, k->px, k->py, tur, k->ayna);
        levha.parcalar.push_back(y);
        // On a shaped plate the place stands where the copy test finds the
        // copy on the material.
        if (plaka.engeller.empty() ||
            cakisanlar(levha, std::set<int>{static_cast<int>(levha.parcalar.size() - 1)}).empty())
            return y;
        levha.parcalar.pop_back();
    }
    // A copy a shaped plate's set-in refuses may still stand on it by
    // the copy test, as on a plain sheet of the same size.
    if (plaka.engeller.empty()) return std::nullopt;
    YonPlaka kesin = _kesin_plaka(levha);
    if (!_kesin_plakaya_dene(levha, kesin, tur, acilar_)) return std::nullopt;
    return levha.parcalar.back();
}

// ------------------------------------------------------------ re-nesting one sheet

Motor::TekLevha Motor::_tek_levha(const Levha& bos_levha, const std::vector<int>& sira, const std::vector<AciGeni>& gen) {
    Levha levha = bos_levha.kopya();
    YonPlaka plaka = _plaka_kur(levha);
    std::vector<int> sigmayan;
    for (std::size_t k = 0; k < sira.size(); ++k)
        if (!_plakaya_dene(levha, plaka, sira[k], k < gen.size() ? gen[k] : std::nullopt)) sigmayan.push_back(sira[k]);
    return {std::move(levha), std::move(plaka), std::move(sigmayan)};
}

int Motor::_yakina_cek(Levha& levha, const std::set<int>& adlar, double sure_sn, const std::set<int>& once) {
    // Moves tried, nearest first: 16 directions at each reach.
    static const std::vector<std::pair<double, double>> adimlar = [] {
        std::vector<std::pair<double, double>> v;
        for (const double r : {0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0,
                               6.0, 8.0, 10.0}) {
            // As many directions as keep the steps around within a millimetre.
            const int yon = r > 2.0 ? 64 : 16;
            for (int k = 0; k < yon; ++k) {
                const double a = k * 2 * std::numbers::pi / yon;
                v.emplace_back(r * std::cos(a), r * std::sin(a));
            }
        }
        return v;
    }();
    constexpr double UZAK_MM = 10.0 + 0.05;  // past the farthest move
    const auto baslama = Saat::now();
    std::set<int> grupta;
    for (const Json& g : levha.ortak_gruplar)
        for (int i : grup_indeksleri(g)) grupta.insert(i);
    // Where the engine itself would place it: the whole part gap and
    // margin by the test it places by, on the true outlines or on the
    // placement shapes, as the mend's check takes it (the tolerant test
    // first, the cheapest).
    const auto temiz = [&](const std::set<int>& bu, const std::vector<int>& aday) {
        if (!_cakisanlar(levha, bu, {.aday = &aday}).empty()) return false;
        const auto i = static_cast<std::size_t>(*bu.begin());
        if (_cakisanlar(levha, bu, {.yerlesim = true, .aday = &aday}).empty() && !tasiyor(levha, i) &&
            !engel_ihlali(levha, i))
            return true;
        return _cakisanlar(levha, bu, {.kesin = true, .aday = &aday}).empty();
    };
    // The copies moved by hand first: the one the user moved onto a
    // neighbour goes back, and the neighbour it cleared keeps its place.
    std::vector<int> sira;
    for (const int i : adlar)
        if (once.count(i)) sira.push_back(i);
    for (const int i : adlar)
        if (!once.count(i)) sira.push_back(i);
    // Each copy moves once: by a step, less than UZAK_MM, the boxes grown by
    // as much still hold it; a copy taken farther off is registered anew
    // (the grid written again before the next one's check).
    KomsuIzgarasi komsu;
    bool izgara_eski = true;
    const auto izgara = [&]() -> KomsuIzgarasi& {
        if (izgara_eski) {
            komsu = KomsuIzgarasi{};
            komsu.pay = UZAK_MM * OLCEK;
            _izgaraya_yaz(komsu, levha);
            izgara_eski = false;
        }
        return komsu;
    };
    int tasinan = 0;
    for (const int i : sira) {
        if (durdur || gecen(baslama) > sure_sn) break;
        // A member of a common-edge group keeps its shared lines.
        if (grupta.count(i) || !yerlestirilebilir(levha.parcalar[static_cast<std::size_t>(i)].tur)) continue;
        const std::set<int> bu{i};
        // Its neighbours within the ladder's reach, over the sheet as it
        // stands now (the copies moved before it included).
        const std::vector<int> aday = _komsular(izgara(), levha, static_cast<std::size_t>(i), UZAK_MM);
        if (temiz(bu, aday)) continue;  // cleared by a move before it
        Yerlesim& y = levha.parcalar[static_cast<std::size_t>(i)];
        const double x0 = y.x, y0 = y.y;
        bool oldu = false;
        // A place farther off than the ladder's reach, kept where it is
        // clean against the neighbours it meets there.
        const auto uzaga = [&](double x, double yy) {
            y.x = x;
            y.y = yy;
            if (temiz(bu, _komsular(izgara(), levha, static_cast<std::size_t>(i)))) {
                izgara_eski = true;
                return true;
            }
            y.x = x0;
            y.y = y0;
            return false;
        };
        // A copy moved since the sheet was laid goes back to where the
        // engine laid it, where that is free.
        if (levha.dizilen)
            if (const auto d = levha.dizilen->find(i); d != levha.dizilen->end() && d->second.tur == y.tur &&
                                                        d->second.ayna == y.ayna && d->second.aci == y.aci)
                oldu = uzaga(d->second.x, d->second.y);
        for (const auto& [dx, dy] : adimlar) {
            if (oldu || durdur || gecen(baslama) > sure_sn) break;
            y.x = x0 + dx;
            y.y = y0 + dy;
            oldu = temiz(bu, aday);
        }
        if (!oldu) {
            y.x = x0;
            y.y = y0;
        }
        // Farther off: the nearest point of its free region, where the
        // engine would lay it against what stands around it (its own place,
        // however far the hand took it, where that is free).
        for (const double pencere : {20.0, 300.0}) {
            if (oldu || durdur || gecen(baslama) > sure_sn) break;
            const SerbestBolge b = _serbest_bolge(levha, static_cast<std::size_t>(i), pencere);
            if (b.serbest.empty()) continue;
            const auto [px, py] = _konum_int(y, b.sek);
            const auto q = _en_yakin_nokta(TamNokta{px, py}, b.serbest);
            if (!q) continue;
            const Yerlesim yeni = _yerlesime(*b.sek, tamsayiya<Tam>(yuvarla_cift(q->first)),
                                             tamsayiya<Tam>(yuvarla_cift(q->second)), y.tur, y.ayna);
            oldu = uzaga(yeni.x, yeni.y);
        }
        if (oldu) {
            ++tasinan;
        } else {
            y.x = x0;
            y.y = y0;
        }
    }
    return tasinan;
}

// ------------------------------------------------------------ nesting into a rectangle

std::map<int, int> Motor::bolge_diz(Levha& levha, const Kalanlar& kalanlar, const std::array<double, 4>& kutu,
                                    double sure_sn) {
    gerekirse_yenile();
    durdur = false;
    sure_sn = sure_denetle(sure_sn);
    const PlakaKapsami kapsam(*this);
    for (double v : kutu)
        if (!std::isfinite(v)) throw DegerHatasi("Bölge köşeleri sayı olmalı");
    const IcBolge il = _ic_bolge(levha.genislik, levha.yukseklik, marj(levha.stok_no));
    const double sm = sisirme;
    auto kes = [](double mm) { return tamsayiya<Tam>(mm * OLCEK); };
    const IcBolge ic{std::max(il.x0, kes(std::min(kutu[0], kutu[2]) - sm)),
                     std::max(il.y0, kes(std::min(kutu[1], kutu[3]) - sm)),
                     std::min(il.x1, kes(std::max(kutu[0], kutu[2]) + sm)),
                     std::min(il.y1, kes(std::max(kutu[1], kutu[3]) + sm))};
    std::map<int, int> eklenen;
    if (ic.x1 - ic.x0 <= 0 || ic.y1 - ic.y0 <= 0 || kalanlar.empty()) return eklenen;

    // The sheet's copies are obstacles only: appended without yerlestir,
    // they do not count in the used length of an attempt.
    std::vector<Yerlesen> mevcut;
    for (const Yerlesim& y : levha.parcalar) {
        auto sek = sekil(y);
        const auto [px, py] = _konum_int(y, sek);
        mevcut.push_back({sek, px, py});
    }
    const std::vector<EngelYeri> engeller = _engeller(levha.stok_no);
    auto kur = [&]() {
        YonPlaka p = _Plaka(0, ic);
        p.engeller = engeller;
        p.yerlesenler.insert(p.yerlesenler.end(), mevcut.begin(), mevcut.end());
        return p;
    };

    Rastgele rastgele(5);
    std::vector<std::vector<int>> siralar = _kopya_sirasi(kalanlar);
    const auto baslama = Saat::now();
    struct EnIyi {
        std::pair<double, Tam> puan;
        std::vector<int> sira;
        Levha yeni;
    };
    std::optional<EnIyi> en;
    for (std::size_t i = 0;; ++i) {
        std::vector<int> sira;
        if (i < siralar.size()) {
            sira = siralar[i];
        } else if (en && gecen(baslama) < sure_sn && kalanlar.size() > 1) {
            // A random change of the best order; its genes are not used.
            sira = _sira_degistir(en->sira, Genler(en->sira.size()), rastgele).first;
        } else {
            break;
        }
        YonPlaka p = kur();
        Levha yeni(levha.stok_no, levha.genislik, levha.yukseklik);
        for (int t : sira) {
            if (durdur) break;
            _plakaya_dene(yeni, p, t, std::nullopt);
        }
        double alan = 0.0;
        for (const Yerlesim& y : yeni.parcalar) alan += _tur(y.tur).alan();
        const std::pair<double, Tam> puan{-alan, p.uzanti()};
        if (!en || puan < en->puan) en = EnIyi{puan, std::move(sira), std::move(yeni)};
        if (durdur || gecen(baslama) >= sure_sn) break;
    }
    if (engeller.empty()) {
        for (const Yerlesim& y : en->yeni.parcalar) {
            levha.parcalar.push_back(y);
            ++eklenen[y.tur];
        }
        return eklenen;
    }
    // On a shaped plate each copy of the layout stays where the copy test
    // finds it on the material; one it refuses is looked for again in the
    // rectangle, further in from the plate's edge, else left out.
    std::vector<int> reddedilen;
    KomsuIzgarasi komsu;
    for (const Yerlesim& y : en->yeni.parcalar) {
        _izgaraya_yaz(komsu, levha);
        levha.parcalar.push_back(y);
        const std::size_t son = levha.parcalar.size() - 1;
        const std::vector<int> aday = _komsular(komsu, levha, son);
        if (_cakisanlar(levha, std::set<int>{static_cast<int>(son)}, {.aday = &aday}).empty()) {
            ++eklenen[y.tur];
            continue;
        }
        levha.parcalar.pop_back();
        reddedilen.push_back(y.tur);
    }
    if (reddedilen.empty() || durdur) return eklenen;
    auto kur_tam = [&](std::optional<double> ice_cekme) {
        YonPlaka p = _Plaka(0, ic);
        p.engeller = ice_cekme ? _engeller(levha.stok_no, std::nullopt, std::nullopt, *ice_cekme) : engeller;
        for (const Yerlesim& y : levha.parcalar) {
            auto sek = sekil(y);
            const auto [px, py] = _konum_int(y, sek);
            p.yerlesenler.push_back({sek, px, py});
        }
        return p;
    };
    YonPlaka p = kur_tam(std::nullopt);
    IceridePlakalar iceride{.kur = [&](double ice_cekme) { return kur_tam(ice_cekme); }};
    std::set<int> olmaz;
    for (int t : reddedilen) {
        if (durdur) break;
        if (olmaz.count(t)) continue;
        if (_temiz_yere_koy(levha, p, t, std::nullopt, iceride)) ++eklenen[t];
        else olmaz.insert(t);
    }
    return eklenen;
}

}  // namespace velmorak
