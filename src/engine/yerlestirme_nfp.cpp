// No-fit polygons and hole fits between placement shapes, their cache (work
// is done only with the fixed shape at 0 degrees; other angles are rotated
// copies), and the sheet state with its incremental forbidden regions.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor_temel.h"
#include "engine/yerlestirme.h"

namespace velmorak {

namespace {

// Convex sums united at once before the pairwise merging.
constexpr std::size_t BIRLESIM_GRUBU = 8;

TamYollar minkowski(const TamYol& desen, const TamYol& yol) {
    try {
        TamYollar sonuc;
        ClipperLib::MinkowskiSum(desen, yol, sonuc, true);
        return sonuc;
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }
}

std::string aci_metni(double a) {
    std::string s = std::to_string(a);
    return s;
}

}  // namespace

// ------------------------------------------------------------ shape table

std::shared_ptr<const Sekil> SekilHaritasi::sekil(TurId tur_id, double aci) {
    const auto it = harita_.find({tur_id, aci});
    if (it == harita_.end())
        throw AnahtarHatasi("Şekil tablosunda yok: tür " + std::to_string(tur_id) + ", açı " +
                            aci_metni(aci));
    return it->second;
}

void SekilHaritasi::ekle(std::shared_ptr<const Sekil> s) {
    const std::pair<TurId, double> anahtar{s->tur_id, s->aci};
    harita_[anahtar] = std::move(s);
}

// ------------------------------------------------------------ computations

TamYollar NfpOnbellek::_nfp_hesapla(const Sekil& A, const Sekil& B, const std::function<bool()>* iptal) {
    if (A.dis_bukey && B.dis_bukey) return {_minkowski_dis_bukey(A.dis, B.negatif)};
    if (iptal && *iptal && (*iptal)()) throw Kesinti();
    if (std::optional<TamYollar> e = _nfp_evrisim(A, B, SERIT_NOKTASI, iptal)) return std::move(*e);
    return _nfp_birlesim(A, B, iptal);
}

TamYollar NfpOnbellek::_nfp_birlesim(const Sekil& A, const Sekil& B, const std::function<bool()>* iptal) {
    if (A.dis_bukey && B.dis_bukey) return {_minkowski_dis_bukey(A.dis, B.negatif)};
    const Parcalar& pa = _parcalar_onbellekli(A, false);
    const Parcalar& pb = _parcalar_onbellekli(B, true);
    if (!(pa && pb && !pa->empty() && !pb->empty())) return _nfp_supurme(A, B, iptal);
    auto kontrol = [iptal]() {
        if (iptal && *iptal && (*iptal)()) throw Kesinti();
    };

    // The union of the exact sums of every piece pair is A + (-B) itself:
    // each of its holes is a place where B fits. It is also the region the
    // swept sums give with their false holes filled (_nfp_supurme), at a
    // small part of the work, so it serves for any number of pairs. The
    // sums are united a few at a time, then pairwise: one union of them all
    // spends most of its time on the crossings of sums deep inside the
    // region, which the small unions drop early (a pair of detailed parts:
    // a hundredth of the time). Every Clipper run stays small and a stop
    // is heard between them.
    std::vector<TamYollar> katman;
    TamYollar grup;
    for (const TamYol& a : *pa) {
        kontrol();
        for (const TamYol& b : *pb) {
            grup.push_back(_minkowski_dis_bukey(a, b));
            if (grup.size() == BIRLESIM_GRUBU) {
                katman.push_back(_birlesim(grup));
                grup.clear();
            }
        }
    }
    if (!grup.empty()) katman.push_back(_birlesim(grup));
    while (katman.size() > 1) {
        std::vector<TamYollar> ust;
        ust.reserve((katman.size() + 1) / 2);
        for (std::size_t k = 0; k < katman.size(); k += 2) {
            kontrol();
            if (k + 1 == katman.size()) {
                ust.push_back(std::move(katman[k]));
                continue;
            }
            TamYollar t = std::move(katman[k]);
            for (TamYol& y : katman[k + 1]) t.push_back(std::move(y));
            ust.push_back(_birlesim(t));
        }
        katman = std::move(ust);
    }
    return katman.empty() ? TamYollar{} : _sivrisiz(std::move(katman[0]));
}

TamYollar NfpOnbellek::_nfp_supurme(const Sekil& A, const Sekil& B, const std::function<bool()>* iptal) {
    auto kontrol = [iptal]() {
        if (iptal && *iptal && (*iptal)()) throw Kesinti();
    };
    const Parcalar& pa = _parcalar_onbellekli(A, false);
    const Parcalar& pb = _parcalar_onbellekli(B, true);
    const bool ikisi = pa && pb && !pa->empty() && !pb->empty();

    TamYollar ham;
    auto ekle = [&ham](TamYollar&& y) {
        for (TamYol& p : y) ham.push_back(std::move(p));
    };
    if (ikisi) {
        if (pa->size() <= pb->size())
            for (const TamYol& a : *pa) {
                kontrol();
                ekle(minkowski(B.negatif, a));
            }
        else
            for (const TamYol& b : *pb) {
                kontrol();
                ekle(minkowski(b, A.dis));
            }
    } else {
        ekle(minkowski(B.negatif, A.dis));
    }

    kontrol();
    ClipperLib::PolyTree agac;
    try {
        ClipperLib::Clipper c;
        if (!c.AddPaths(ham, ClipperLib::ptSubject, true))
            throw DegerHatasi("All paths are invalid for clipping");
        if (!c.Execute(ClipperLib::ctUnion, agac, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            throw DegerHatasi("Execution of clipper did not succeed!");
    } catch (const ClipperLib::clipperException& e) {
        throw DegerHatasi(e.what());
    }

    // Holes of the swept union are kept only where B really fits: a hole
    // inside A (the sweep did not reach there) is filled.
    TamYollar sonuc;
    const TamYollar a_yollar{A.dis};
    auto gez = [&](auto&& kendi, const ClipperLib::PolyNode& dugum) -> void {
        for (const ClipperLib::PolyNode* cocuk : dugum.Childs) {
            if (cocuk->IsHole()) continue;
            sonuc.push_back(cocuk->Contour);
            for (const ClipperLib::PolyNode* delik : cocuk->Childs) {
                const TamNokta p = _poligon_ic_noktasi(delik->Contour);
                TamYol b_orada;
                b_orada.reserve(B.dis.size());
                for (const TamNokta& q : B.dis) b_orada.emplace_back(q.X + p.X, q.Y + p.Y);
                if (_kesisim_alani(a_yollar, {b_orada}) < 1.0) sonuc.push_back(delik->Contour);
                kendi(kendi, *delik);
            }
        }
    };
    gez(gez, agac);
    return sonuc;
}

TamYollar NfpOnbellek::_delik_hesapla(const Sekil& A, const Sekil& B) {
    TamYollar sonuc;
    if (A.delikler.empty()) return sonuc;
    const TamNokta v0 = B.dis.at(0);
    for (std::size_t i = 0, j = 0; i < A.delikler.size(); i = j) {
        // A hole's room and the clockwise contours standing inside it.
        for (j = i + 1; j < A.delikler.size() && !ClipperLib::Orientation(A.delikler[j]);) ++j;
        const TamYol& delik = A.delikler[i];
        if (delik.empty()) continue;
        Tam x0 = delik[0].X, x1 = x0, y0 = delik[0].Y, y1 = y0;
        for (const TamNokta& p : delik) {
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        if (B.genislik > x1 - x0 || B.yukseklik > y1 - y0) continue;
        if (j == i + 1) {
            const TamYollar serit = _birlesim(minkowski(B.negatif, delik));
            const TamYollar hedef = _kaydir({delik}, -v0.X, -v0.Y);
            for (TamYol& y : _fark(hedef, serit)) sonuc.push_back(std::move(y));
            continue;
        }
        // B also keeps off each contour inside: not across it (the sweep
        // along it) and not over it whole (B put on one of its points).
        TamYollar serit = minkowski(B.negatif, delik);
        TamYollar hedef{delik};
        for (std::size_t k = i + 1; k < j; ++k) {
            const TamYol& ic = A.delikler[k];
            if (ic.empty()) continue;
            for (TamYol& y : minkowski(B.negatif, ic)) serit.push_back(std::move(y));
            serit.push_back(_kaydir({B.negatif}, ic[0].X, ic[0].Y)[0]);
            hedef.push_back(ic);
        }
        for (TamYol& y : _fark(_kaydir(hedef, -v0.X, -v0.Y), _birlesim(serit))) sonuc.push_back(std::move(y));
    }
    if (sonuc.empty()) return sonuc;
    // The sweep's crossings are rounded to whole units, which can leave
    // slivers of the region along the hole's wall where B in fact stands in
    // the material beside the hole (a thin cross-shaped hole gives them at
    // its inner corners). Their vertices would be candidate positions: every
    // part thinner than twice DELIK_KIRINTI_MM goes (the region is opened),
    // and what stays is cut back to the computed region.
    const TamYollar acilmis = _kucult(_kucult(sonuc, DELIK_KIRINTI_MM), -DELIK_KIRINTI_MM);
    return acilmis.empty() ? acilmis : _kesisim(sonuc, acilmis);
}

TamYollar NfpOnbellek::_donustur(const TamYollar& yollar, const Sekil& A, const Sekil& B) {
    const auto A0 = sekiller.sekil(A.tur_id, 0.0);
    const auto Bg = sekiller.sekil(B.tur_id, floormod(B.aci - A.aci, 360.0));
    const TamYollar ara =
        _kaydir(yollar, A0->min_kose.X - Bg->min_kose.X, A0->min_kose.Y - Bg->min_kose.Y);
    const TamYollar don = _dondur_tam(ara, A.aci);
    return _kaydir(don, B.min_kose.X - A.min_kose.X, B.min_kose.Y - A.min_kose.Y);
}

// ------------------------------------------------------------ cache front-end

void paralel_dongu(std::size_t n, int is_parcacigi, const std::function<void(std::size_t)>& f) {
    std::atomic<std::size_t> sonraki{0};
    std::atomic<bool> kesildi{false};
    std::exception_ptr hata;
    std::mutex hata_kilidi;
    auto calis = [&]() {
        for (std::size_t i; !kesildi && (i = sonraki++) < n;) {
            try {
                f(i);
            } catch (...) {
                const std::lock_guard kilit(hata_kilidi);
                if (!hata) hata = std::current_exception();
                kesildi = true;
            }
        }
    };
    const std::size_t t = std::min(n, static_cast<std::size_t>(std::max(1, is_parcacigi)));
    std::vector<std::thread> iplikler;
    if (t > 1) iplikler.reserve(t - 1);
    try {
        for (std::size_t k = 1; k < t; ++k) iplikler.emplace_back(calis);
    } catch (...) {
        // No thread to spare: the ones running do the rest.
    }
    calis();
    for (std::thread& i : iplikler) i.join();
    if (hata) std::rethrow_exception(hata);
}

namespace {

std::size_t kayit_bayti(const TamYollar& y) {
    std::size_t b = 128 + sizeof(TamYollar);
    for (const TamYol& p : y) b += sizeof(TamYol) + p.capacity() * sizeof(TamNokta);
    return b;
}

}  // namespace

const TamYollar& NfpOnbellek::nfp(const Sekil& A, const Sekil& B) {
    const Anahtar k_ = anahtar(A, B);
    if (const auto it = _nfp.find(k_); it != _nfp.end()) {
        it->second.son = ++_saat;
        ++isabet;
        return it->second.yollar;
    }
    if (iptal && iptal()) throw Kesinti();
    ++iska;
    TamYollar deger;
    if (floormod(A.aci, 360.0) == 0.0) {
        deger = _nfp_hesapla(A, B, &iptal);
        ++hesaplanan;
    } else {
        const auto A0 = sekiller.sekil(A.tur_id, 0.0);
        const auto Bg = sekiller.sekil(B.tur_id, floormod(B.aci - A.aci, 360.0));
        deger = _donustur(nfp(*A0, *Bg), A, B);
    }
    return kaydet(_nfp, k_, std::move(deger));
}

const TamYollar& NfpOnbellek::kaydet(Harita& h, const Anahtar& k_, TamYollar deger) {
    Kayit k{std::move(deger), ++_saat, 0};
    k.bayt = kayit_bayti(k.yollar);
    bayt += k.bayt;
    return h.emplace(k_, std::move(k)).first->second.yollar;
}

const TamYollar& NfpOnbellek::delik_uyumu(const Sekil& A, const Sekil& B) {
    const Anahtar k_ = anahtar(A, B);
    if (const auto it = _delik.find(k_); it != _delik.end()) {
        it->second.son = ++_saat;
        return it->second.yollar;
    }
    if (iptal && iptal()) throw Kesinti();
    TamYollar deger;
    if (floormod(A.aci, 360.0) == 0.0) {
        deger = _delik_hesapla(A, B);
    } else {
        const auto A0 = sekiller.sekil(A.tur_id, 0.0);
        const auto Bg = sekiller.sekil(B.tur_id, floormod(B.aci - A.aci, 360.0));
        deger = _donustur(delik_uyumu(*A0, *Bg), A, B);
    }
    return kaydet(_delik, k_, std::move(deger));
}

void NfpOnbellek::hazirla(const std::vector<std::pair<const Sekil*, const Sekil*>>& ciftler, bool delikler) {
    if (is_parcacigi <= 1) return;
    struct Is {
        Anahtar anahtar;
        const Sekil* A;
        const Sekil* B;
        TamYollar sonuc;
        bool bitti = false;
        bool delik = false;  // the hole fit, not the no-fit region
    };
    std::vector<Is> isler;
    std::set<Anahtar> gorulen, sorulan, delik_gorulen;
    std::set<const Sekil*> sekil_kumesi;
    for (const auto& [A, B] : ciftler) {
        // A pair asked before (the same shapes up to a move) takes that answer.
        const Anahtar k0 = anahtar(*A, *B);
        const bool delik_da = delikler && !A->delikler.empty();
        if ((_nfp.count(k0) && (!delik_da || _delik.count(k0))) || !sorulan.insert(k0).second) continue;
        const Sekil* a0 = A;
        const Sekil* bg = B;
        if (floormod(A->aci, 360.0) != 0.0) {
            a0 = sekiller.sekil(A->tur_id, 0.0).get();
            bg = sekiller.sekil(B->tur_id, floormod(B->aci - A->aci, 360.0)).get();
        }
        const Anahtar k_ = anahtar(*a0, *bg);
        if (delik_da && !_delik.count(k_) && delik_gorulen.insert(k_).second) isler.push_back({k_, a0, bg, {}, false, true});
        if (_nfp.count(k_) || !gorulen.insert(k_).second) continue;
        sekil_kumesi.insert(a0);
        sekil_kumesi.insert(bg);
        isler.push_back({k_, a0, bg, {}});
    }
    if (isler.empty()) return;

    std::exception_ptr hata;
    try {
        // Each shape's convex pieces first, one shape per thread; then the
        // regions, which only read them.
        const std::vector<const Sekil*> sekil_listesi(sekil_kumesi.begin(), sekil_kumesi.end());
        paralel_dongu(sekil_listesi.size(), is_parcacigi, [&](std::size_t i) {
            _parcalar_onbellekli(*sekil_listesi[i], false);
            _parcalar_onbellekli(*sekil_listesi[i], true);
        });
        // The costliest pairs first (the product of their convex pieces'
        // vertices), so that no thread is left with a long one at the end.
        auto maliyet = [](const Sekil& s, bool neg) {
            std::size_t n = 0;
            const Parcalar& p = _parcalar_onbellekli(s, neg);
            if (p)
                for (const TamYol& y : *p) n += y.size();
            return std::max<std::size_t>(n, s.dis.size());
        };
        std::vector<std::size_t> agirlik(isler.size());
        for (std::size_t i = 0; i < isler.size(); ++i)
            agirlik[i] = isler[i].delik ? isler[i].A->delikler.size() * maliyet(*isler[i].B, true)
                                        : maliyet(*isler[i].A, false) * maliyet(*isler[i].B, true);
        std::vector<std::size_t> sira(isler.size());
        for (std::size_t i = 0; i < sira.size(); ++i) sira[i] = i;
        std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) { return agirlik[a] > agirlik[b]; });
        paralel_dongu(sira.size(), is_parcacigi, [&](std::size_t j) {
            const std::size_t i = sira[j];
            isler[i].sonuc = isler[i].delik ? _delik_hesapla(*isler[i].A, *isler[i].B)
                                            : _nfp_hesapla(*isler[i].A, *isler[i].B, &iptal);
            isler[i].bitti = true;
        });
    } catch (...) {
        hata = std::current_exception();
    }
    for (Is& is : isler) {
        if (!is.bitti) continue;
        if (is.delik) {
            kaydet(_delik, is.anahtar, std::move(is.sonuc));
            continue;
        }
        ++hesaplanan;
        ++onceden;
        kaydet(_nfp, is.anahtar, std::move(is.sonuc));
    }
    if (hata) std::rethrow_exception(hata);
}

NfpOnbellek::Bolgeler NfpOnbellek::birak() {
    Bolgeler b{std::move(_nfp), std::move(_delik), bayt, _saat};
    _nfp.clear();
    _delik.clear();
    bayt = 0;
    return b;
}

void NfpOnbellek::devral(Bolgeler&& b) {
    _nfp = std::move(b.nfp);
    _delik = std::move(b.delik);
    bayt = b.bayt;
    _saat = b.saat;
}

void NfpOnbellek::sinirla() {
    if (bayt <= bayt_siniri) return;
    // Ticks of every entry, oldest first; drop until three quarters remain.
    std::vector<std::pair<std::uint64_t, std::pair<Harita*, Harita::iterator>>> sira;
    sira.reserve(_nfp.size() + _delik.size());
    for (Harita* h : {&_nfp, &_delik})
        for (auto it = h->begin(); it != h->end(); ++it) sira.push_back({it->second.son, {h, it}});
    std::sort(sira.begin(), sira.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t hedef = bayt_siniri / 4 * 3;
    for (auto& [son, yer] : sira) {
        if (bayt <= hedef) break;
        bayt -= std::min(bayt, yer.second->second.bayt);
        yer.first->erase(yer.second);
    }
}

// ------------------------------------------------------------ sheet state

Plaka::Plaka(int sira_, IcBolge ic_bolge) : sira(sira_), ic(ic_bolge), max_x(ic_bolge.x0), max_y(ic_bolge.y0) {}

void Plaka::yerlestir(std::shared_ptr<const Sekil> B, Tam px, Tam py) {
    const Tam sag = px + B->genislik, ust = py + B->yukseklik;
    yerlesenler.push_back({std::move(B), px, py});
    max_x = std::max(max_x, sag);
    max_y = std::max(max_y, ust);
}

std::shared_ptr<const TamYollar> Plaka::_yasak_bolge(const Sekil& B, NfpOnbellek& onbellek) {
    const SekilOzeti& anahtar = B.ozet;
    YasakKaydi kayit;
    if (const auto it = _yasak.find(anahtar); it != _yasak.end()) kayit = it->second;
    if (!kayit.yollar) kayit.yollar = std::make_shared<const TamYollar>();

    TamYollar yeni;
    for (std::size_t i = kayit.dahil; i < yerlesenler.size(); ++i) {
        const Yerlesen& y = yerlesenler[i];
        const Sekil& A = *y.sekil;
        TamYollar parca_yasagi = _kaydir(onbellek.nfp(A, B), y.px, y.py);
        if (!A.delikler.empty() && delik_kullan) {
            const TamYollar& serbest = onbellek.delik_uyumu(A, B);
            if (!serbest.empty()) parca_yasagi = _fark(parca_yasagi, _kaydir(serbest, y.px, y.py));
        }
        for (TamYol& p : parca_yasagi) yeni.push_back(std::move(p));
    }
    if (!yeni.empty()) {
        TamYollar hepsi = *kayit.yollar;
        for (TamYol& p : yeni) hepsi.push_back(std::move(p));
        kayit.yollar = std::make_shared<const TamYollar>(_birlesim(hepsi));
    }
    kayit.dahil = yerlesenler.size();
    _yasak[anahtar] = kayit;
    return kayit.yollar;
}

std::optional<Konum> Plaka::en_iyi_konum(const Sekil& B, NfpOnbellek& onbellek) {
    const auto [x0, y0, x1, y1] = ic;
    if (B.genislik > x1 - x0 || B.yukseklik > y1 - y0) return std::nullopt;
    const Tam gx = std::max(x0 + 1, x1 - B.genislik);
    const Tam gy = std::max(y0 + 1, y1 - B.yukseklik);
    const TamYollar ifp{{{x0, y0}, {gx, y0}, {gx, gy}, {x0, gy}}};
    const auto yasak = _yasak_bolge(B, onbellek);
    const TamYollar serbest = yasak->empty() ? ifp : _fark(ifp, *yasak);
    if (serbest.empty()) return std::nullopt;

    std::optional<Konum> en_iyi;
    for (const TamYol& yol : serbest) {
        for (const TamNokta& p : yol) {
            Konum k;
            k.px = p.X;
            k.py = p.Y;
            if (!dikey)
                k.puan = {static_cast<Tam>(floordiv(static_cast<std::int64_t>(std::max(max_x, p.X + B.genislik)), std::int64_t{OLCEK})), p.Y, p.X};
            else
                k.puan = {static_cast<Tam>(floordiv(static_cast<std::int64_t>(std::max(max_y, p.Y + B.yukseklik)), std::int64_t{OLCEK})), p.X, p.Y};
            if (!en_iyi || k.puan < en_iyi->puan) en_iyi = k;
        }
    }
    return en_iyi;
}

}  // namespace velmorak
