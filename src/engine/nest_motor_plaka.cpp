// The directional sheet state: gathering edge, scores of positions, the
// best-point choice over free-region tiles, cheap copies.
#include "engine/nest_motor_plaka.h"

#include <algorithm>

#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

enum class Kenar { Sol, Sag, Alt, Ust };

// Every value other than the first three scores as "Üst"; the constructor
// only ever stores the four edge names.
Kenar kenar_of(const std::string& yon) {
    if (yon == "Sol") return Kenar::Sol;
    if (yon == "Sağ") return Kenar::Sag;
    if (yon == "Alt") return Kenar::Alt;
    return Kenar::Ust;
}

// Whole millimetres, rounded down (the score of every candidate point: kept inline).
inline Tam mm_sinifi(Tam v) {
    const Tam q = v / OLCEK;
    return v % OLCEK < 0 ? q - 1 : q;
}

std::array<Tam, 3> anahtar(Kenar k, const YonPlaka& p, const Sekil& B, Tam px, Tam py) {
    switch (k) {
        case Kenar::Sol: return {mm_sinifi(std::max(p.max_x, px + B.genislik)), py, px};
        case Kenar::Sag: return {mm_sinifi(-std::min(p.min_x, px)), py, -px};
        case Kenar::Alt: return {mm_sinifi(std::max(p.max_y, py + B.yukseklik)), px, py};
        case Kenar::Ust: break;
    }
    return {mm_sinifi(-std::min(p.min_y, py)), px, -py};
}

}  // namespace

YonPlaka::YonPlaka(int sira_, IcBolge ic_, const std::string& yon_, bool delik_kullan_, bool delik_once_)
    : Plaka(sira_, ic_), yon(yon_), min_x(ic_.x1), min_y(ic_.y1), delik_once(delik_once_) {
    if (yon != "Sol" && yon != "Sağ" && yon != "Alt" && yon != "Üst")
        yon = ic.y1 - ic.y0 > ic.x1 - ic.x0 ? "Alt" : "Sol";
    dikey = yon == "Alt" || yon == "Üst";
    delik_kullan = delik_kullan_;
}

void YonPlaka::yerlestir(std::shared_ptr<const Sekil> B, Tam px, Tam py) {
    Plaka::yerlestir(std::move(B), px, py);
    min_x = std::min(min_x, px);
    min_y = std::min(min_y, py);
}

YonPlaka YonPlaka::kopya() const {
    YonPlaka k(sira, ic, yon, delik_kullan, delik_once);
    std::size_t bayt = 0;
    for (const auto& [anahtar, g] : _bolge)
        bayt += g.serbest.bayt() + g.delik.bayt() + g.dz_s.bayt() + g.dz_d.bayt();
    if (bayt <= KOPYA_BOLGE_BAYT) k._bolge = _bolge;
    k.yerlesenler = yerlesenler;
    k.basarisiz_turler = basarisiz_turler;
    k.max_x = max_x;
    k.max_y = max_y;
    k.dikey = dikey;
    k.min_x = min_x;
    k.min_y = min_y;
    k.engeller = engeller;
    k.ic_yasak = ic_yasak;
    return k;
}

Tam YonPlaka::uzanti() const {
    if (yerlesenler.empty()) return 0;
    switch (kenar_of(yon)) {
        case Kenar::Sol: return max_x - ic.x0;
        case Kenar::Sag: return ic.x1 - min_x;
        case Kenar::Alt: return max_y - ic.y0;
        case Kenar::Ust: break;
    }
    return ic.y1 - min_y;
}

std::array<Tam, 3> YonPlaka::_anahtarlar(const Sekil& B, Tam px, Tam py) const {
    return anahtar(kenar_of(yon), *this, B, px, py);
}

TamYollar YonPlaka::engel_yasagi(const Sekil& B, NfpOnbellek& onbellek) const {
    TamYollar sonuc;
    for (const EngelYeri& e : engeller)
        for (TamYol& p : _kaydir(onbellek.nfp(*e.engel, B), e.px, e.py)) sonuc.push_back(std::move(p));
    return sonuc;
}

std::optional<YonKonum> YonPlaka::_en_iyi_nokta(const Sekil& B, const KaroBolgeleri& karolar,
                                                KaroDizileri& diziler, const std::function<bool()>* iptal,
                                                const Kutu* ifp) const {
    if (karolar.empty()) return std::nullopt;
    std::vector<const std::vector<TamNokta>*> adaylar;
    adaylar.reserve(karolar.size());
    std::size_t sayac = 0;
    auto dizi_of = [&](const Karo& karo, const Bolge& bolge) {
        // A sheet of very many tiles: the stop flag and the deadline are heard.
        if (iptal && *iptal && ++sayac % 1024 == 0 && (*iptal)()) throw Kesinti();
        const NoktaDizisi* d = diziler.bul(karo);
        if (!d) {
            auto dizi = std::make_shared<std::vector<TamNokta>>();
            for (const TamYol& yol : *bolge) dizi->insert(dizi->end(), yol.begin(), yol.end());
            diziler.koy(karo, std::move(dizi));
            d = diziler.bul(karo);
        }
        return d->get();
    };
    const Kenar k = kenar_of(yon);
    std::optional<std::array<Tam, 3>> en_iyi;
    TamNokta en_iyi_p;
    auto tara = [&](const std::vector<TamNokta>& dizi) {
        for (const TamNokta& p : dizi) {
            const auto a = anahtar(k, *this, B, p.X, p.Y);
            if (!en_iyi || a < *en_iyi) {
                en_iyi = a;
                en_iyi_p = p;
            }
        }
    };
    if (ifp && karolar.size() > 16) {
        // Lines of tiles from the gathering edge outwards: every point of a
        // line scores at least the line's bound, which grows line by line.
        // A line whose bound passes the best score so far, and all after it,
        // hold no point as good (the score of a point is unique to it, so
        // the order of the visit does not change the answer).
        const bool sutun = k == Kenar::Sol || k == Kenar::Sag;
        const Tam n_hat = sutun ? karolar.nx() : karolar.ny();
        const Tam n_ic = sutun ? karolar.ny() : karolar.nx();
        for (Tam h = 0; h < n_hat; ++h) {
            const Tam hat = k == Kenar::Sol || k == Kenar::Alt ? h : n_hat - 1 - h;
            Tam sinir = 0;
            switch (k) {
                case Kenar::Sol: sinir = mm_sinifi(std::max(max_x, ifp->x0 + hat * _KARO + B.genislik)); break;
                case Kenar::Sag: sinir = mm_sinifi(-std::min(min_x, std::min(ifp->x1, ifp->x0 + (hat + 1) * _KARO))); break;
                case Kenar::Alt: sinir = mm_sinifi(std::max(max_y, ifp->y0 + hat * _KARO + B.yukseklik)); break;
                case Kenar::Ust: sinir = mm_sinifi(-std::min(min_y, std::min(ifp->y1, ifp->y0 + (hat + 1) * _KARO))); break;
            }
            if (en_iyi && sinir > (*en_iyi)[0]) break;
            for (Tam i = 0; i < n_ic; ++i) {
                const Karo karo = sutun ? Karo{hat, i} : Karo{i, hat};
                if (const Bolge* b = karolar.bul(karo)) {
                    adaylar.push_back(dizi_of(karo, *b));
                    tara(*adaylar.back());
                }
            }
        }
    } else {
        for (const auto& [karo, bolge] : karolar) adaylar.push_back(dizi_of(karo, bolge));
        for (const auto* dizi : adaylar) tara(*dizi);
    }
    if (!en_iyi) return std::nullopt;

    // A position as long, a little worse across but well nearer to the
    // gathering edge slides into the pocket instead of the ledge further out.
    const auto [e0, s0, t0] = *en_iyi;
    std::optional<std::pair<Tam, Tam>> tercih;
    TamNokta secilen = en_iyi_p;
    for (const auto* dizi : adaylar)
        for (const TamNokta& p : *dizi) {
            const auto [e, s, t] = anahtar(k, *this, B, p.X, p.Y);
            if (e != e0 || s > s0 + IKINCIL_TOL || t > t0 - UCUNCUL_KAZANC) continue;
            const std::pair<Tam, Tam> ts{t, s};
            if (!tercih || ts < *tercih) {
                tercih = ts;
                secilen = p;
            }
        }
    return YonKonum{{false, _puan(B, secilen.X, secilen.Y)}, secilen.X, secilen.Y};
}

std::optional<YonKonum> YonPlaka::en_iyi_yon_konum(const Sekil& B, NfpOnbellek& onbellek) {
    BolgeGirdisi& g = bolgeler(B, onbellek);
    if (g.serbest.empty()) return std::nullopt;
    if (delik_once && !g.delik.empty()) {
        if (auto r = _en_iyi_nokta(B, g.delik, g.dz_d, &onbellek.iptal, &*g.ifp)) {
            r->puan.delik = true;
            return r;
        }
    }
    return _en_iyi_nokta(B, g.serbest, g.dz_s, &onbellek.iptal, &*g.ifp);
}

std::optional<Konum> YonPlaka::en_iyi_konum(const Sekil& B, NfpOnbellek& onbellek) {
    const auto r = en_iyi_yon_konum(B, onbellek);
    if (!r) return std::nullopt;
    return Konum{r->puan.est, r->px, r->py};
}

}  // namespace velmorak
