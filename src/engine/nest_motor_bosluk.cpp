// Gap filling: small part types lifted off each sheet and laid again into
// the room that is left, with as many more copies as now fit taken from the
// later sheets; freely turning parts are turned along the strips of empty
// room. Also the strip directions, the candidate angles and the placing of
// copies of one type.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/iyilestirme.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

// Wraps into one turn and then rounds to four decimals, so that sums reaching the same angle by
// different routes compare equal in the duplicate search of _aday_acilar: -90 becomes 270, and 0 +
// 90 and 90 + 0 both give 90.
double aci4(double a) { return sifir_normalle(yuvarla_ondalik(floormod(a, 360.0), 4)); }

}  // namespace

// ------------------------------------------------------------ strip directions

std::vector<double> Motor::_serit_acilari(const Levha& levha, int t, const std::set<int>& haric, int en_cok) {
    // Each long contour edge of the other parts votes for its direction with its length. An edge
    // counts from 1.5 times the larger side of type t: for a 40 x 10 part, from 60. A size that is
    // not finite counts as 0, and if both sides are 0 the fallback of 10 makes the threshold 15.
    const TurKaydi tk = _tur(t);
    double w = tk.genislik(), h = tk.yukseklik();
    if (!std::isfinite(w)) w = 0;
    if (!std::isfinite(h)) h = 0;
    double olcu = std::max(w, h);
    if (olcu == 0) olcu = 10.0;
    const double esik = 1.5 * olcu;
    const int n = static_cast<int>(is_.parcalar.size());
    std::vector<std::pair<double, double>> agirlik;  // bin -> weight, in first-met order
    for (std::size_t k = 0; k < levha.parcalar.size(); ++k) {
        const Yerlesim& y = levha.parcalar[k];
        // haric holds positions in levha.parcalar, not type numbers. The range test on y.tur has
        // to come before it is used as an index just below.
        if (haric.count(static_cast<int>(k)) || y.tur == t || y.tur < 0 || y.tur >= n) continue;
        const Nokta_listesi d = donustur(is_.parcalar[static_cast<std::size_t>(y.tur)]->dis, y.aci, y.x, y.y, y.ayna);
        for (std::size_t i = 0; i < d.size(); ++i) {
            const Nokta& p = d[i];
            const Nokta& q = d[(i + 1) % d.size()];
            const double dx = q.x - p.x, dy = q.y - p.y;
            const double uz = std::sqrt(dx * dx + dy * dy);
            // Written as a negation so that a NaN length is skipped too.
            if (!(uz >= esik)) continue;
            // An edge has no sense of travel here, so 270 and 90 are one direction. Bins are half
            // a degree wide: 44.8 goes to 45.0, while 179.9 rounds to 180.0 and is folded back to
            // 0. Halves are exact in a double, which is why the bins can be matched with ==.
            double a = floormod(std::atan2(dy, dx) * 180.0 / M_PI, 180.0);
            a = std::nearbyint(a * 2.0) / 2.0;
            if (std::fabs(a - 180.0) < 0.25) a = 0.0;
            auto it = std::find_if(agirlik.begin(), agirlik.end(), [a](const auto& e) { return e.first == a; });
            if (it == agirlik.end()) agirlik.emplace_back(a, uz);
            else it->second += uz;
        }
    }
    // Stable, so that directions of equal weight keep the order in which they were met and the
    // result is repeatable.
    std::stable_sort(agirlik.begin(), agirlik.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The two sheet axes lead the list and do not count against en_cok: with 12, at most 14
    // directions come back.
    std::vector<double> yonler{0.0, 90.0};
    for (const auto& [a, g] : agirlik) {
        if (static_cast<int>(yonler.size()) >= std::max(0, en_cok) + 2) break;
        bool uzak = true;
        // Distance is taken around the half turn, so 179.5 is 0.5 away from 0 and gets dropped as
        // a near copy of it.
        for (double v : yonler)
            if (std::min(std::fabs(a - v), 180.0 - std::fabs(a - v)) <= 1.0) uzak = false;
        if (uzak) yonler.push_back(a);
    }
    return yonler;
}

// A type that does not turn freely keeps its own angle list. Otherwise the part's base angle is
// added to each strip direction and turned by quarter turns. haric is passed on as positions of
// placements on the sheet.
std::vector<double> Motor::_aday_acilar(const Levha& levha, int t, const std::set<int>& haric) {
    if (!_serbest_donme(t)) return acilar(t);
    Parca& p = *is_.parcalar.at(static_cast<std::size_t>(t));
    const double b = acik(is_.ayarlar, "otomatik_hizala", true) ? taban_acisi(p) : 0.0;
    std::vector<double> sonuc;
    for (double d : _serit_acilari(levha, t, haric, 12))
        for (int k = 0; k < 4; ++k) {
            // With b = 10, direction 0 gives 10, 100, 190 and 280; direction 90 gives the same
            // four again (370 wraps to 10), and the search below drops them. First-met order is
            // kept, so heavier strips stay ahead.
            const double a = aci4(b + d + 90.0 * k);
            if (std::find(sonuc.begin(), sonuc.end(), a) == sonuc.end()) sonuc.push_back(a);
        }
    return sonuc;
}

// ------------------------------------------------------------ copies of one type

Tam Motor::_uc(const YonPlaka& plaka) {
    // Measured along the gathering edge: for "Sağ" and "Üst" the used part
    // ends at the smallest coordinate, so its far end is its negation.
    if (plaka.yon == "Sağ") return -plaka.min_x;
    // The negation makes a larger value mean more sheet used: when min_y falls from 300 to 200 the
    // result rises from -300 to -200. Callers can therefore compare ends with < and > whatever the
    // edge.
    if (plaka.yon == "Üst") return -plaka.min_y;
    return plaka.dikey ? plaka.max_y : plaka.max_x;
}

// Lays copies of t one by one on plaka, which is changed, until the limit, the deadline, a stop
// request or a search that finds no place. acik_alan is an optional second angle list, taken up
// when a copy would pass the end the sheet had at the start.
std::vector<Yerlesim> Motor::_tur_diz(YonPlaka& plaka, int t, long long ust_sinir, std::vector<double> acilar_,
                                      const std::vector<bool>& aynalar, double bitis,
                                      std::optional<std::vector<double>> acik_alan) {
    std::vector<Yerlesim> konan;
    // Read once before the loop: copies are measured against the starting end, not against the one
    // that grows as they are laid.
    const Tam sinir = _uc(plaka);
    while (static_cast<long long>(konan.size()) < ust_sinir && pas_saati() < bitis && !durdur) {
        std::optional<EnIyiYer> k = _en_iyi(plaka, t, aynalar, acilar_);
        if (k && acik_alan) {
            Tam uc = 0;
            if (plaka.yon == "Sağ") uc = -k->px;
            else if (plaka.yon == "Üst") uc = -k->py;
            else uc = plaka.dikey ? k->py + k->sekil->yukseklik : k->px + k->sekil->genislik;
            // The first copy past the old end switches the angles for the rest of the run; the
            // reset makes this happen once. If the new angles find no place, the spot already
            // found is used, still valid since nothing was laid in between.
            if (uc > sinir) {
                acilar_ = std::move(*acik_alan);
                acik_alan.reset();
                if (auto k2 = _en_iyi(plaka, t, aynalar, acilar_)) k = k2;
            }
        }
        if (!k) break;
        // Has to come before the next search, which must see this copy as occupied room.
        plaka.yerlestir(k->sekil, k->px, k->py);
        konan.push_back(_yerlesime(*k->sekil, k->px, k->py, t, k->ayna));
    }
    return konan;
}

// ------------------------------------------------------------ gap filling

std::string Motor::bosluk_doldur(std::vector<Levha>& levhalar, std::optional<double> sure_sn,
                                 const std::function<void(const std::string&)>& ilerleme) {
    const int n = static_cast<int>(is_.parcalar.size());
    const double bas = pas_saati();
    double butce = sure_sn ? *sure_sn : std::max(4.0, sayi(secenek, "bosluk_sure", 15.0));
    // A NaN deadline would make every time comparison false, so bitti() would not report the end
    // of the time.
    if (!std::isfinite(butce)) throw DegerHatasi("Geçersiz boşluk doldurma süresi");
    double bitis = bas + butce;
    // The overall deadline can shorten the budget, but not below half a second by itself: starting
    // at 100 with a budget of 15 and _son_an at 100.2, the end is 100.5.
    if (_son_an) bitis = std::min(bitis, std::max(*_son_an, bas + 0.5));
    auto bitti = [&]() { return durdur || pas_saati() > bitis; };

    // Repeated sheets become single sheets.
    std::vector<Levha> acilmis;
    for (Levha& l : levhalar) {
        // Each sheet is about to be changed on its own, which one record standing for several
        // equal sheets could not express. A count of zero or less is taken as one.
        const int k = std::max(1, l.adet);
        if (k > 1) {
            for (int i = 0; i < k; ++i) {
                Levha c = l.kopya();
                c.adet = 1;
                acilmis.push_back(std::move(c));
            }
        } else {
            acilmis.push_back(std::move(l));
        }
    }
    levhalar = std::move(acilmis);

    double en_buyuk = 0.0;
    for (const auto& p : is_.parcalar) en_buyuk = std::max(en_buyuk, p->alan);
    if (!(en_buyuk > 0)) en_buyuk = 1.0;
    // Small means under 6 percent of the largest part area: with 1000 as the largest, 59 is small
    // and 60 is not. The range test comes first because a placement may carry a type number
    // outside the list.
    auto kucuk = [&](int t) { return t >= 0 && t < n && is_.parcalar[static_cast<std::size_t>(t)]->alan < 0.06 * en_buyuk; };

    long long tasinan = 0, duzenlenen = 0;
    std::vector<std::pair<int, long long>> kazanc;
    // Counted after the expansion, so the closing message compares single sheets with single
    // sheets.
    std::size_t once = 0;
    for (const Levha& l : levhalar)
        if (!l.parcalar.empty()) ++once;

    SureKapsami kapsam(*this, bitis);
    try {
        // Earlier sheets are filled first and draw on those behind them. Sheets emptied on the way
        // stay in the vector until the loop ends, so that i and j keep their meaning.
        for (std::size_t i = 0; i < levhalar.size(); ++i) {
            if (bitti()) break;
            if (levhalar[i].parcalar.empty() || levhalar[i].rulo) continue;
            std::set<int> tur_kume;
            // Types found only on later sheets are included, since their copies may fit here as
            // well.
            for (std::size_t j = i; j < levhalar.size(); ++j)
                for (const Yerlesim& y : levhalar[j].parcalar)
                    if (kucuk(y.tur)) tur_kume.insert(y.tur);
            std::vector<int> turler(tur_kume.begin(), tur_kume.end());
            // Smallest area first; equal areas stay in type order, which the set supplied.
            std::stable_sort(turler.begin(), turler.end(), [&](int a, int b) {
                return is_.parcalar[static_cast<std::size_t>(a)]->alan < is_.parcalar[static_cast<std::size_t>(b)]->alan;
            });
            for (int t : turler) {
                if (bitti()) break;
                const Levha& l = levhalar[i];
                // Copies of t on later sheets, the supply this sheet may draw from.
                long long bagis = 0;
                for (std::size_t j = i + 1; j < levhalar.size(); ++j)
                    for (const Yerlesim& y : levhalar[j].parcalar) bagis += y.tur == t;
                std::vector<int> mevcut, kalan_idx;
                for (std::size_t k = 0; k < l.parcalar.size(); ++k)
                    (l.parcalar[k].tur == t ? mevcut : kalan_idx).push_back(static_cast<int>(k));
                std::set<int> grupta;
                for (const Json& g : l.ortak_gruplar)
                    if (g.is_object() && g.contains("indeksler") && g["indeksler"].is_array())
                        for (const Json& v : g["indeksler"])
                            if (v.is_number_integer()) grupta.insert(v.get<int>());
                // Lifting a copy that belongs to a group would break the group, so the type is
                // left alone on this sheet.
                if (std::any_of(mevcut.begin(), mevcut.end(), [&](int k) { return grupta.count(k) != 0; })) continue;
                const std::set<int> kume(mevcut.begin(), mevcut.end());
                // The end before the lift; a new layout with the same count is judged against it.
                const Tam eski_uc = _uc(_plaka_kur(l));
                // All work goes on in this copy, so each continue below leaves the sheet as it
                // was.
                Levha taban = l.kopya();
                taban.parcalar.clear();
                std::map<int, int> esle;
                for (std::size_t m = 0; m < kalan_idx.size(); ++m) {
                    taban.parcalar.push_back(l.parcalar[static_cast<std::size_t>(kalan_idx[m])]);
                    esle[kalan_idx[m]] = static_cast<int>(m);
                }
                // Group indices must follow the parts left behind: if positions 0 and 2 of four
                // are lifted, 1 becomes 0 and 3 becomes 1.
                taban.indeksleri_esle(esle);
                const YonPlaka plaka = _plaka_kur(taban);
                // Bounds the trials by the copies that exist: 2 here and 5 later allow 7, so the
                // removal further down can find every extra copy.
                const long long ust_sinir = static_cast<long long>(mevcut.size()) + bagis;
                const std::vector<bool> aynalar = _aynalar(t);

                // With karma set, a trial starts with the full angle list and changes to acilar
                // once a copy passes the old end; otherwise acilar holds from the start.
                struct Deneme {
                    std::vector<double> acilar;
                    bool karma = false;
                };
                const std::vector<double> ilk = _aday_acilar(l, t, kume);
                std::vector<Deneme> denemeler{{ilk, false}};
                const bool serbest = _serbest_donme(t);
                if (serbest) {
                    Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
                    const double b0 = acik(is_.ayarlar, "otomatik_hizala", true) ? taban_acisi(p) : 0.0;
                    const std::vector<double> g0{aci4(b0)}, g90{aci4(b0 + 90.0)};
                    denemeler.push_back({g0, true});
                    denemeler.push_back({g90, true});
                    denemeler.push_back({g0, false});
                    denemeler.push_back({g90, false});
                } else {
                    for (double a : acilar(t)) denemeler.push_back({{a}, false});
                }
                const Parca& pt = *is_.parcalar[static_cast<std::size_t>(t)];
                // The length a tidy layout may lose to the shortest one: the part's smaller side
                // in integer units, and zero for types that do not turn freely.
                const Tam tolerans =
                    serbest ? static_cast<Tam>(std::trunc(std::min(pt.genislik, pt.yukseklik) * OLCEK)) : 0;
                struct Sonuc {
                    std::vector<Yerlesim> konan;
                    Tam uc = 0;
                    bool duzgun = false;
                };
                std::vector<Sonuc> sonuclar;
                for (const Deneme& d : denemeler) {
                    // Each trial lays into its own copy, so all start from the same sheet without
                    // t.
                    YonPlaka p2 = plaka.kopya();
                    Sonuc s;
                    if (d.karma) {
                        s.konan = _tur_diz(p2, t, ust_sinir, ilk, aynalar, bitis, d.acilar);
                        s.duzgun = true;
                    } else {
                        s.konan = _tur_diz(p2, t, ust_sinir, d.acilar, aynalar, bitis);
                        s.duzgun = d.acilar.size() == 1;
                    }
                    s.uc = _uc(p2);
                    sonuclar.push_back(std::move(s));
                    // Checked after the result is stored, so a trial cut short by the deadline
                    // still competes.
                    if (pas_saati() > bitis) break;
                }
                // The number of copies decides first; the end is compared only among trials that
                // reached the highest count.
                std::size_t en_cok = 0;
                for (const Sonuc& s : sonuclar) en_cok = std::max(en_cok, s.konan.size());
                std::vector<const Sonuc*> adaylar;
                for (const Sonuc& s : sonuclar)
                    if (s.konan.size() == en_cok) adaylar.push_back(&s);
                if (adaylar.empty()) continue;
                Tam en_kisa = adaylar[0]->uc;
                for (const Sonuc* s : adaylar) en_kisa = std::min(en_kisa, s->uc);
                std::vector<const Sonuc*> tekli;
                // Tidy layouts are preferred within the tolerance: with a shortest end of 1000 and
                // a tolerance of 50, a tidy one ending at 1040 beats an untidy 1000, but one at
                // 1060 does not.
                for (const Sonuc* s : adaylar)
                    if (s->duzgun && s->uc <= en_kisa + tolerans) tekli.push_back(s);
                const std::vector<const Sonuc*>& havuz = tekli.empty() ? adaylar : tekli;
                const Sonuc* kazanan = havuz[0];
                // Strictly less, so on equal ends the earlier trial is kept.
                for (const Sonuc* s : havuz)
                    if (s->uc < kazanan->uc) kazanan = s;
                const long long fazla = static_cast<long long>(kazanan->konan.size()) - static_cast<long long>(mevcut.size());
                if (fazla < 0 || kazanan->konan.empty()) continue;
                // Without a gain in copies, only a freely turning type is laid again, and only if
                // the new end is within the tolerance of the old one.
                if (fazla == 0 && (kazanan->uc > eski_uc + tolerans || !serbest)) continue;
                std::set<int> yeniler;
                for (const Yerlesim& y : kazanan->konan) {
                    // Noted before the append, while the size still equals the new copy's index.
                    yeniler.insert(static_cast<int>(taban.parcalar.size()));
                    taban.parcalar.push_back(y);
                }
                // Taken only when the exact check finds the laid copies clean.
                if (!cakisanlar(taban, yeniler).empty()) continue;
                // From here l refers to the new contents; mevcut and fazla were worked out
                // beforehand and still describe the old sheet.
                levhalar[i] = std::move(taban);
                if (fazla == 0) {
                    ++duzenlenen;
                    continue;
                }
                // The extra copies must leave the later sheets or they would exist twice. The last
                // sheet gives first, so it is the first to empty: for 4 extra copies with 3 on the
                // last sheet, the one before it gives 1.
                long long kalan = fazla;
                for (std::size_t j = levhalar.size() - 1; j > i && kalan > 0; --j) {
                    Levha& L = levhalar[j];
                    std::set<std::size_t> sil;
                    for (std::size_t k = L.parcalar.size(); k-- > 0 && kalan > 0;)
                        if (L.parcalar[k].tur == t) {
                            sil.insert(k);
                            --kalan;
                        }
                    if (sil.empty()) continue;
                    std::vector<Yerlesim> tut;
                    std::map<int, int> e2;
                    for (std::size_t k = 0; k < L.parcalar.size(); ++k)
                        if (!sil.count(k)) {
                            e2[static_cast<int>(k)] = static_cast<int>(tut.size());
                            tut.push_back(L.parcalar[k]);
                        }
                    L.parcalar = std::move(tut);
                    // Removed positions have no entry in e2; those kept are renumbered to close
                    // the gaps.
                    L.indeksleri_esle(e2);
                }
                tasinan += fazla;
                auto it = std::find_if(kazanc.begin(), kazanc.end(), [t](const auto& e) { return e.first == t; });
                if (it == kazanc.end()) kazanc.emplace_back(t, fazla);
                else it->second += fazla;
                if (ilerleme) ilerleme("Boşluk doldurma: " + std::to_string(tasinan) + " parça öne alındı");
            }
        }
    } catch (const Kesinti&) {
        // Cut inside a trial: every change accepted before is complete.
    }
    // Done before the early return below, so even when nothing was improved the caller gets single
    // sheets without empty ones.
    levhalar.erase(std::remove_if(levhalar.begin(), levhalar.end(), [](const Levha& l) { return l.parcalar.empty(); }),
                   levhalar.end());
    if (tasinan == 0 && duzenlenen == 0) return t("Boşluk doldurma: daha iyi bir dizilim bulunamadı.");
    // Each piece reaches the language layer on its own and is joined after.
    std::string m = t("Boşluk doldurma:");
    if (tasinan > 0) {
        std::string ayrinti;
        // Inside this loop t is the type number and hides the translation function of that name.
        for (const auto& [t, k] : kazanc)
            ayrinti += (ayrinti.empty() ? "" : ", ") + oldugu_gibi(is_.parcalar[static_cast<std::size_t>(t)]->ad) +
                       " +" + std::to_string(k);
        m += " " + t_doldur("{0} parça önceki levhalara alındı ({1})", {std::to_string(tasinan), ayrinti});
    }
    if (duzenlenen > 0)
        m += std::string(tasinan > 0 ? ";" : "") + " " +
             t_doldur("{0} yerde küçük parçalar şeride hizalı dizildi", {std::to_string(duzenlenen)});
    if (levhalar.size() != once)
        m += "; " + t_doldur("levha sayısı {0} → {1}", {std::to_string(once), std::to_string(levhalar.size())});
    char b[64];
    std::snprintf(b, sizeof b, "%.1f", pas_saati() - bas);
    return m + t_doldur(" [{0} sn].", {b});
}

}  // namespace velmorak
