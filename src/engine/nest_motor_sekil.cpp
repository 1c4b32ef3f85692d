// Lazy base and angle shapes of the engine, shaped-sheet obstacles and the
// forbidden regions of a shaped sheet.
#include "engine/nest_motor_sekil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

void ccw_yap(TamYol& yol) {
    if (!ClipperLib::Orientation(yol)) std::reverse(yol.begin(), yol.end());
}

// Mirror in the y axis, then reverse so that the winding sense stays.
Nokta_listesi aynala(const Nokta_listesi& noktalar) {
    Nokta_listesi sonuc;
    sonuc.reserve(noktalar.size());
    for (auto it = noktalar.rbegin(); it != noktalar.rend(); ++it) sonuc.push_back({-it->x, it->y});
    return sonuc;
}

std::size_t tur_indeksi(TurId gid, const TurKaynagi& parcalar) {
    const std::int64_t t = floordiv(static_cast<std::int64_t>(gid), std::int64_t{2});
    if (t < 0 || static_cast<std::uint64_t>(t) >= parcalar.size())
        throw AnahtarHatasi("Parça türü listede yok: " + std::to_string(t));
    return static_cast<std::size_t>(t);
}

// The convex member rings of a block, inflated like its outline, turned to
// the shape's angle and moved into the frame of its dis.
TamYollar hazir_parcalar(const std::vector<Nokta_listesi>& halkalar, double sisirme, const Sekil& s) {
    TamYollar sonuc;
    for (const Nokta_listesi& halka : halkalar) {
        TamYollar ofset;
        try {
            ClipperLib::ClipperOffset co(8.0);
            co.AddPath(_tamsayi(halka), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            co.Execute(ofset, sisirme * OLCEK);
        } catch (const ClipperLib::clipperException& e) {
            throw DegerHatasi(e.what());
        }
        if (ofset.empty()) continue;
        std::size_t en_buyuk = 0;
        double en_buyuk_alan = -1.0;
        for (std::size_t i = 0; i < ofset.size(); ++i) {
            const double a = std::fabs(ClipperLib::Area(ofset[i]));
            if (a > en_buyuk_alan) {
                en_buyuk_alan = a;
                en_buyuk = i;
            }
        }
        TamYol parca = _dondur_tam({ofset[en_buyuk]}, s.aci)[0];
        for (TamNokta& p : parca) {
            p.X -= s.min_kose.X;
            p.Y -= s.min_kose.Y;
        }
        ccw_yap(parca);
        sonuc.push_back(std::move(parca));
    }
    return sonuc;
}

}  // namespace

// ------------------------------------------------------------ type list

TurSekli ParcaTurleri::tur(std::size_t i) const {
    if (i >= parcalar.size()) throw AnahtarHatasi("Parça türü listede yok: " + std::to_string(i));
    const Parca& p = *parcalar[i];
    return {p.dis, p.delikler, nullptr};
}

// ------------------------------------------------------------ the program's store

namespace {

// FNV-1a over the bit patterns of the coordinates, the holes' sizes between.
std::uint64_t sekil_izi(const TurSekli& tur) {
    std::uint64_t h = 1469598103934665603ULL;
    auto ekle = [&](std::uint64_t b) {
        for (int i = 0; i < 8; ++i) {
            h ^= (b >> (8 * i)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    auto liste = [&](const Nokta_listesi& l) {
        ekle(l.size());
        for (const Nokta& p : l) {
            std::uint64_t b = 0;
            std::memcpy(&b, &p.x, sizeof b);
            ekle(b);
            std::memcpy(&b, &p.y, sizeof b);
            ekle(b);
        }
    };
    liste(tur.dis);
    ekle(tur.delikler.size());
    for (const Nokta_listesi& d : tur.delikler) liste(d);
    return h;
}

// Bit for bit, as the digest reads them: a base made of -0.0 is the one of 0.0's.
bool ayni_liste(const Nokta_listesi& a, const Nokta_listesi& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Nokta)) == 0);
}

}  // namespace

TemelDeposu& TemelDeposu::ortak() {
    // Never destroyed: a worker still making a base when the program ends
    // may leave it here after the statics are gone.
    static TemelDeposu* d = new TemelDeposu;
    return *d;
}

std::size_t TemelDeposu::nokta_sayisi(const TurSekli& tur) {
    std::size_t n = tur.dis.size();
    for (const Nokta_listesi& d : tur.delikler) n += d.size();
    return n;
}

TemelDeposu::Kayit* TemelDeposu::_ara(std::uint64_t iz, const TurSekli& tur, bool ayna, double sisirme,
                                      double kesim_yarisi) {
    for (Kayit& r : kayitlar_) {
        if (r.iz != iz || r.ayna != ayna || r.sisirme != sisirme || r.kesim_yarisi != kesim_yarisi) continue;
        if (!ayni_liste(r.dis, tur.dis) || r.delikler.size() != tur.delikler.size()) continue;
        bool ayni = true;
        for (std::size_t i = 0; ayni && i < r.delikler.size(); ++i) ayni = ayni_liste(r.delikler[i], tur.delikler[i]);
        if (!ayni) continue;
        r.son = ++saat_;
        return &r;
    }
    return nullptr;
}

std::shared_ptr<const TemelSekil> TemelDeposu::bul(const TurSekli& tur, bool ayna, double sisirme,
                                                   double kesim_yarisi) {
    const std::uint64_t iz = sekil_izi(tur);
    std::lock_guard<std::mutex> k(m_);
    const Kayit* r = _ara(iz, tur, ayna, sisirme, kesim_yarisi);
    return r ? r->temel : nullptr;
}

namespace {

// What an entry holds: the points it was made of and the base's own.
std::size_t kayit_noktasi(const TurSekli& tur, const TemelSekil& t) {
    std::size_t n = TemelDeposu::nokta_sayisi(tur) + t.dis.size() + t.kabuk.size();
    for (const TamYollar* y : {&t.delikler, &t.kesim_cizgileri})
        for (const TamYol& p : *y) n += p.size();
    return n;
}

}  // namespace

void TemelDeposu::koy(const TurSekli& tur, bool ayna, double sisirme, double kesim_yarisi,
                      std::shared_ptr<const TemelSekil> temel) {
    if (!temel) return;
    const std::size_t n = kayit_noktasi(tur, *temel);
    Kayit r;
    r.iz = sekil_izi(tur);
    r.ayna = ayna;
    r.sisirme = sisirme;
    r.kesim_yarisi = kesim_yarisi;
    r.dis = tur.dis;
    r.delikler = tur.delikler;
    r.temel = std::move(temel);
    std::lock_guard<std::mutex> k(m_);
    // Two engines that made it at once keep one entry.
    if (_ara(r.iz, tur, ayna, sisirme, kesim_yarisi)) return;
    r.son = ++saat_;
    while (!kayitlar_.empty() && (kayitlar_.size() >= DEPO_EN_COK_KAYIT || nokta_ + n > DEPO_EN_COK_NOKTA)) {
        auto en_eski = std::min_element(kayitlar_.begin(), kayitlar_.end(),
                                        [](const Kayit& a, const Kayit& b) { return a.son < b.son; });
        nokta_ -= kayit_noktasi({en_eski->dis, en_eski->delikler}, *en_eski->temel);
        kayitlar_.erase(en_eski);
    }
    nokta_ += n;
    kayitlar_.push_back(std::move(r));
}

std::size_t TemelDeposu::size() const {
    std::lock_guard<std::mutex> k(m_);
    return kayitlar_.size();
}

namespace {
thread_local std::size_t iplikte_yapilan = 0;
}

std::size_t TemelDeposu::bu_iplikte_yapilan() { return iplikte_yapilan; }

void TemelDeposu::yapildi() { ++iplikte_yapilan; }

void TemelDeposu::temizle() {
    std::lock_guard<std::mutex> k(m_);
    kayitlar_.clear();
    nokta_ = 0;
}

// ------------------------------------------------------------ shape caches

bool TembelTemeller::hazir(TurId gid) const {
    if (contains(gid)) return true;
    const std::int64_t t = floordiv(static_cast<std::int64_t>(gid), std::int64_t{2});
    if (t < 0 || static_cast<std::uint64_t>(t) >= parcalar.size()) return false;
    const TurSekli tur = parcalar.tur(static_cast<std::size_t>(t));
    return TemelDeposu::depolanir(tur) &&
           TemelDeposu::ortak().bul(tur, gid % 2 != 0, sisirme_of(static_cast<std::size_t>(t)), kesim_yarisi) != nullptr;
}

std::shared_ptr<const TemelSekil> TembelTemeller::paylas(TurId gid) {
    auto temel = (*this)[gid];
    const std::size_t t = tur_indeksi(gid, parcalar);
    const TurSekli tur = parcalar.tur(t);
    const double sis = sisirme_of(t);
    TemelDeposu& d = TemelDeposu::ortak();
    if (TemelDeposu::depolanir(tur) && !d.bul(tur, gid % 2 != 0, sis, kesim_yarisi))
        d.koy(tur, gid % 2 != 0, sis, kesim_yarisi, temel);
    return temel;
}

std::shared_ptr<const TemelSekil> TembelTemeller::operator[](TurId gid) {
    if (const auto it = harita_.find(gid); it != harita_.end()) return it->second;
    const std::size_t ti = tur_indeksi(gid, parcalar);
    const TurSekli tur = parcalar.tur(ti);
    const double sis = sisirme_of(ti);
    const bool depola = TemelDeposu::depolanir(tur);
    if (depola)
        if (auto t = TemelDeposu::ortak().bul(tur, gid % 2 != 0, sis, kesim_yarisi)) {
            harita_.emplace(gid, t);
            return t;
        }
    std::shared_ptr<const TemelSekil> temel;
    if (gid % 2 == 0) {
        temel = std::make_shared<const TemelSekil>(tur.dis, tur.delikler, sis, kesim_yarisi);
    } else {
        std::vector<Nokta_listesi> delikler;
        delikler.reserve(tur.delikler.size());
        for (const Nokta_listesi& d : tur.delikler) delikler.push_back(aynala(d));
        temel = std::make_shared<const TemelSekil>(aynala(tur.dis), delikler, sis, kesim_yarisi);
    }
    harita_.emplace(gid, temel);
    if (depola) {
        TemelDeposu::yapildi();
        TemelDeposu::ortak().koy(tur, gid % 2 != 0, sis, kesim_yarisi, temel);
    }
    return temel;
}

std::shared_ptr<const Sekil> TembelSekiller::sekil(TurId gid, double aci) {
    const std::pair<TurId, double> anahtar{gid, _aci_anahtar(aci)};
    if (const auto it = harita_.find(anahtar); it != harita_.end()) return it->second;
    const auto temel = temeller[gid];
    auto s = std::make_shared<Sekil>(gid, anahtar.second, *temel);
    const std::size_t ti = tur_indeksi(gid, temeller.parcalar);
    const TurSekli tur = temeller.parcalar.tur(ti);
    if (tur.dis_parcalar && !tur.dis_parcalar->empty()) {
        TamYollar parcalar = hazir_parcalar(*tur.dis_parcalar, temeller.sisirme_of(ti), *s);
        if (!parcalar.empty()) {
            TamYollar negatif;
            negatif.reserve(parcalar.size());
            for (const TamYol& p : parcalar) {
                TamYol n;
                n.reserve(p.size());
                for (const TamNokta& q : p) n.emplace_back(-q.X, -q.Y);
                negatif.push_back(std::move(n));
            }
            s->_parcalar = Parcalar(std::move(parcalar));
            s->_parcalar_neg = Parcalar(std::move(negatif));
        }
    }
    std::shared_ptr<const Sekil> sonuc = std::move(s);
    harita_.emplace(anahtar, sonuc);
    return sonuc;
}

bool TembelSekiller::contains(TurId gid, double aci) const {
    return harita_.count({gid, _aci_anahtar(aci)}) != 0;
}

// ------------------------------------------------------------ obstacles

TurId engel_kimligi(std::int64_t liste_no, std::int64_t yol_no) {
    constexpr std::int64_t SINIR = std::int64_t{1} << 31;
    if (liste_no < 0 || yol_no < 0 || liste_no >= SINIR || yol_no >= SINIR)
        throw DegerHatasi("Engel numarası aralık dışında");
    return -1 - (liste_no << 31) - yol_no;
}

Engel::Engel(TurId kimlik, const TamYol& yol) {
    if (kimlik >= 0) throw DegerHatasi("Engel kimliği bir parça şekliyle karışır: " + std::to_string(kimlik));
    if (yol.empty()) throw DegerHatasi("Engel yolu boş");
    mutlak = yol.size() > 8 ? _tamsayi_rdp(yol, ENGEL_SADELESTIRME_MM) : yol;
    ccw_yap(mutlak);
    px = mutlak[0].X;
    py = mutlak[0].Y;
    for (const TamNokta& p : mutlak) {
        px = std::min(px, p.X);
        py = std::min(py, p.Y);
    }
    tur_id = kimlik;
    aci = 0.0;
    dis.reserve(mutlak.size());
    for (const TamNokta& p : mutlak) {
        dis.emplace_back(p.X - px, p.Y - py);
        genislik = std::max(genislik, p.X - px);
        yukseklik = std::max(yukseklik, p.Y - py);
    }
    min_kose = TamNokta(0, 0);
    kaydirma_mm = {0.0, 0.0};
    alan = _alan(dis);
    negatif.reserve(dis.size());
    for (const TamNokta& p : dis) negatif.emplace_back(-p.X, -p.Y);
    dis_bukey = _dis_bukey_mu(dis);
    ozet = _sekil_ozeti(dis, delikler);
}

namespace {

Nokta_listesi nokta_listesi(const Json& j, const char* ne) {
    if (!j.is_array()) throw DegerHatasi(std::string("Levha şeklinin ") + ne + " noktaları bir liste değil");
    Nokta_listesi sonuc;
    sonuc.reserve(j.size());
    for (const Json& p : j) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            throw DegerHatasi(std::string("Levha şeklinin ") + ne + " noktası sayı çifti değil");
        sonuc.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return sonuc;
}

// Round-joined offset of a region (outer paths counter-clockwise, holes
// clockwise) by mm, with the arc tolerance of the outline's own offset.
TamYollar yuvarlak_ofset(const TamYollar& yollar, double mm) {
    if (yollar.empty()) return {};
    try {
        ClipperLib::ClipperOffset co(2.0, 0.05 * OLCEK);
        co.AddPaths(yollar, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        TamYollar sonuc;
        co.Execute(sonuc, mm * OLCEK);
        return sonuc;
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
}

// The outline grown by r (ic) is where a part grown by its inflation s may
// stand when the margin m = s - r is below it. Along an edge that holds,
// but where the plate's edge turns into its material (a bay's inner
// corner, a narrow slot in the outline) the grown outline fills a nook that
// no round-grown part can tell from the material: a part could stand in it
// up to r(1/sin(a/2) - 1) off the plate (a the nook's angle). Every point of
// such a nook must therefore lie within r of a forbidden point. The nooks
// are what closing the outline by r adds to it; for each, the forbidden
// points are taken as far from the material as a nook of 90 degrees or more
// allows (r/sqrt(2) off the outline), and where a sharper nook or a slot
// narrower than that leaves none within r, the nook itself.
TamYollar nissiz_ic_bolge(const TamYol& dis, const TamYollar& ic, double r_mm, const TamYol& kutu) {
    // (a band of 0.02 mm along the outline is left out: the offsets'
    // rounding leaves slivers there, and a nook so thin needs nothing)
    const TamYollar nisler = _fark(yuvarlak_ofset(ic, -r_mm), _ofset(dis, 0.02));
    if (nisler.empty()) return ic;
    const TamYollar uzak = _fark({kutu}, _ofset(dis, r_mm * std::numbers::sqrt2 / 2));
    TamYollar yasak = _kesisim(uzak, yuvarlak_ofset(nisler, r_mm));
    for (TamYol& p : _fark(nisler, yuvarlak_ofset(uzak, r_mm))) yasak.push_back(std::move(p));
    if (yasak.empty()) return ic;
    return _fark(ic, yasak);
}

}  // namespace

TamYollar plaka_engelleri(const Json& sekil, double pay_mm) {
    if (!sekil.is_object() || !sekil.contains("dis")) throw DegerHatasi("Levha şeklinin dış çizgisi yok");
    if (!std::isfinite(pay_mm)) throw DegerHatasi("Levha kenar payı bir sayı değil");
    TamYol dis = _tamsayi(nokta_listesi(sekil["dis"], "dış"));
    TamYollar parcalar;
    if (!dis.empty()) {
        ccw_yap(dis);
        Tam x0 = dis[0].X, y0 = dis[0].Y, x1 = dis[0].X, y1 = dis[0].Y;
        for (const TamNokta& p : dis) {
            x0 = std::min(x0, p.X);
            y0 = std::min(y0, p.Y);
            x1 = std::max(x1, p.X);
            y1 = std::max(y1, p.Y);
        }
        // A negative pay grows the outline past its box: the outside reaches
        // that much further, else it would vanish where the curve runs near
        // the box and leave a grown part free to stand there off the plate.
        const Tam ek = OLCEK + (pay_mm < 0 ? static_cast<Tam>(std::ceil(std::min(-pay_mm, 1e7) * OLCEK)) : 0);
        x0 -= ek;
        y0 -= ek;
        x1 += ek;
        y1 += ek;
        TamYollar ic = _ofset(dis, -pay_mm);
        if (pay_mm < 0 && !ic.empty()) {
            // Far enough round the outline for every nook's forbidden points.
            const Tam k = static_cast<Tam>(std::ceil(-pay_mm * 2 * OLCEK)) + OLCEK;
            ic = nissiz_ic_bolge(dis, ic, -pay_mm, {{x0 - k, y0 - k}, {x1 + k, y0 - k}, {x1 + k, y1 + k}, {x0 - k, y1 + k}});
        }

        // The outside is a ring around the sheet; cut it on ever finer grids
        // until no cell leaves a piece with a hole.
        for (const Tam n : {2, 3, 4, 6, 8, 12}) {
            parcalar.clear();
            bool delikli = false;
            for (Tam i = 0; i < n; ++i) {
                for (Tam j = 0; j < n; ++j) {
                    const Tam sol = x0 + (x1 - x0) * i / n, sag = x0 + (x1 - x0) * (i + 1) / n;
                    const Tam alt = y0 + (y1 - y0) * j / n, ust = y0 + (y1 - y0) * (j + 1) / n;
                    const TamYollar hucre{{{sol, alt}, {sag, alt}, {sag, ust}, {sol, ust}}};
                    TamYollar yasak = ic.empty() ? hucre : _fark(hucre, ic);
                    for (TamYol& p : yasak) {
                        if (!ClipperLib::Orientation(p)) delikli = true;
                        parcalar.push_back(std::move(p));
                    }
                }
            }
            if (!delikli) break;
        }
        std::erase_if(parcalar, [](const TamYol& p) { return !ClipperLib::Orientation(p); });
    }

    if (sekil.contains("delikler") && !sekil["delikler"].is_null()) {
        const Json& delikler = sekil["delikler"];
        if (!delikler.is_array()) throw DegerHatasi("Levha şeklinin delikleri bir liste değil");
        for (const Json& d : delikler) {
            TamYol delik = _tamsayi(nokta_listesi(d, "delik"));
            if (delik.size() < 3) continue;
            ccw_yap(delik);
            if (pay_mm > -1e-9) {
                for (TamYol& p : _ofset(delik, pay_mm)) parcalar.push_back(std::move(p));
            } else {
                parcalar.push_back(std::move(delik));
            }
        }
    }
    std::erase_if(parcalar, [](const TamYol& p) { return p.size() < 3 || _alan(p) <= 1.0; });
    return parcalar;
}

}  // namespace velmorak
