// The evolutionary island: start candidates (sheet orders, start orders
// under every angle plan, or migrants), breeding from a pool of six with
// resumed decodings, stagnation restarts; the angle plans and the child
// maker it draws from.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

// Seconds on the steady clock, so that a change of the system time can't stretch or cut the
// search. The values only mean something when compared with each other, as in baslama and the
// deadline test.
double simdi() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Rounds to six decimals, which takes the noise of the modulo off an opposite angle before it goes
// into a plan.
double yuvarla6(double x) { return std::round(x * 1e6) / 1e6; }

// Copies the sheets and leaves the decoder state paired with each one behind.
std::vector<Levha> levhalar_of(const std::vector<SheetCifti>& c) {
    std::vector<Levha> l;
    l.reserve(c.size());
    for (const auto& p : c) l.push_back(p.first);
    return l;
}

// Two empty genes are equal and an empty one differs from any set one. Values compare exactly,
// without a tolerance: a tiny difference just makes dene resume from an earlier state.
bool gen_esit(const AciGeni& a, const AciGeni& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || *a == *b;
}

}  // namespace

// ------------------------------------------------------------ child making

std::pair<std::vector<int>, Genler> _sira_degistir(const std::vector<int>& sira_, const Genler& gen_, Rastgele& r) {
    std::vector<int> sira = sira_;
    Genler gen = gen_;
    const std::size_t n = sira.size();
    if (n == 0) return {sira, gen};
    const long long gecis = r.tam(1, 3);
    for (long long g = 0; g < gecis; ++g) {
        const std::size_t i = r.indeks(n);
        // The fourth window is the whole list, so about one pass in four may reach any position;
        // the others stay within 3, 8 or 20 places of i.
        const std::size_t pencereler[4] = {3, 8, 20, n};
        const std::size_t pencere = pencereler[r.indeks(4)];
        std::vector<std::size_t> adaylar;
        const std::size_t bas = i >= pencere ? i - pencere : 0;
        const std::size_t son = std::min(n, i + pencere + 1);
        for (std::size_t j = bas; j < son; ++j)
            if (sira[j] != sira[i]) adaylar.push_back(j);
        // A window inside a long run of one type holds no different copy, so the whole list is
        // tried next. If that finds none either, there is a single type and no exchange could
        // change the order.
        if (adaylar.empty())
            for (std::size_t j = 0; j < n; ++j)
                if (sira[j] != sira[i]) adaylar.push_back(j);
        if (adaylar.empty()) break;
        const std::size_t j = adaylar[r.indeks(adaylar.size())];
        // Swap or move, with even chance. Genes go through the same steps as the order, because
        // position k of both lists describes one copy.
        if (r.gercek() < 0.5) {
            std::swap(sira[i], sira[j]);
            std::swap(gen[i], gen[j]);
        } else {
            const int t = sira[i];
            const AciGeni a = gen[i];
            sira.erase(sira.begin() + static_cast<std::ptrdiff_t>(i));
            gen.erase(gen.begin() + static_cast<std::ptrdiff_t>(i));
            // j was chosen before the erase. With i=1 and j=3, [A,B,C,D] becomes [A,C,D] and then
            // [A,C,D,B]. After the erase n-1 entries are left and j is at most n-1, so the insert
            // stays in range.
            sira.insert(sira.begin() + static_cast<std::ptrdiff_t>(j), t);
            gen.insert(gen.begin() + static_cast<std::ptrdiff_t>(j), a);
        }
    }
    return {sira, gen};
}

// Types repeat in an order, so copies are matched by count and not by identity. With s1=[1,1,2,3],
// s2=[2,3,1,1] and the slice at positions 1 and 2, the slice is [1,2], s2 leaves [3,1], and the
// child is [3,1,2,1].
std::pair<std::vector<int>, Genler> _caprazla(const std::vector<int>& s1, const Genler& g1, const std::vector<int>& s2,
                                              const Genler& g2, Rastgele& r) {
    const std::size_t n = s1.size();
    // With one or two copies the slice is the whole first parent. Otherwise it covers i up to but
    // not including j, so it holds at least one copy and at most n-1.
    std::size_t i = 0, j = n;
    if (n > 2) {
        i = r.indeks(n);
        j = r.indeks(n - 1);
        // The second draw has one value fewer, and stepping over i makes the positions distinct:
        // with n=5, i=3 and a drawn j=3, j becomes 4.
        if (j >= i) ++j;  // two distinct positions
        if (i > j) std::swap(i, j);
    }
    std::vector<std::pair<int, AciGeni>> dilim;
    std::map<int, int> sayac;
    for (std::size_t k = i; k < j; ++k) {
        dilim.emplace_back(s1[k], g1[k]);
        ++sayac[s1[k]];
    }
    std::vector<std::pair<int, AciGeni>> kalan;
    for (std::size_t k = 0; k < s2.size(); ++k) {
        // Skips as many copies of a type as the slice already holds, earliest first, so the child
        // keeps the second parent's count of each type when both parents have the same copies.
        auto it = sayac.find(s2[k]);
        if (it != sayac.end() && it->second > 0) {
            --it->second;
            continue;
        }
        kalan.emplace_back(s2[k], k < g2.size() ? g2[k] : AciGeni{});
    }
    std::vector<int> sira;
    Genler gen;
    auto ekle = [&](const std::pair<int, AciGeni>& p) {
        sira.push_back(p.first);
        gen.push_back(p.second);
    };
    // Puts the slice back at its old position i when enough other copies exist to fill the places
    // before it.
    const std::size_t on = std::min(i, kalan.size());
    for (std::size_t k = 0; k < on; ++k) ekle(kalan[k]);
    for (const auto& p : dilim) ekle(p);
    for (std::size_t k = on; k < kalan.size(); ++k) ekle(kalan[k]);
    return {sira, gen};
}

// Splits the order into runs, swaps two of them at most three places apart and flattens the
// result. [1,1,2,1] has three runs; swapping the first two gives [2,1,1,1], which the next call
// reads as two runs.
std::pair<std::vector<int>, Genler> _blok_degistir(const std::vector<int>& sira, const Genler& gen, Rastgele& r) {
    std::vector<std::pair<int, Genler>> bloklar;
    for (std::size_t k = 0; k < sira.size(); ++k) {
        if (!bloklar.empty() && bloklar.back().first == sira[k]) bloklar.back().second.push_back(gen[k]);
        else bloklar.push_back({sira[k], {gen[k]}});
    }
    if (bloklar.size() > 1) {
        const long long L = static_cast<long long>(bloklar.size());
        const long long i = r.tam(0, L - 1);
        const long long isaret = r.indeks(2) == 0 ? -1 : 1;
        const long long adim = r.tam(1, 3);
        // Clamping at the ends can give j equal to i, and the order then stays as it was: i=0 with
        // a negative step ends at 0.
        const long long j = std::min(L - 1, std::max(0LL, i + isaret * adim));
        std::swap(bloklar[static_cast<std::size_t>(i)], bloklar[static_cast<std::size_t>(j)]);
    }
    std::vector<int> s;
    Genler g;
    s.reserve(sira.size());
    g.reserve(sira.size());
    for (const auto& [t, gl] : bloklar)
        for (const AciGeni& a : gl) {
            s.push_back(t);
            g.push_back(a);
        }
    return {s, g};
}

// The single draw x steers two choices. Below 0.15 the child is crossed with a pool member, above
// 0.5 a type gets a new angle, and in between just the order changes. With tek_tur the order step
// is skipped, since swapping equal types gives the same order, and the angle step runs for every
// x.
Aday cocuk(Motor& m, const std::vector<int>& sira_, const Genler& gen_, const DuzenPtr& kisit,
           const std::vector<std::pair<const std::vector<int>*, const Genler*>>& havuz, Rastgele& r, bool tek_tur,
           bool grup_once) {
    std::vector<int> sira = sira_;
    Genler gen = gen_;
    const double x = r.gercek();
    if (x < 0.15 && havuz.size() > 1) {
        const auto& diger = havuz[r.indeks(havuz.size())];
        std::tie(sira, gen) = _caprazla(sira, gen, *diger.first, *diger.second, r);
    }
    if (!tek_tur) std::tie(sira, gen) = grup_once ? _blok_degistir(sira, gen, r) : _sira_degistir(sira, gen, r);
    if ((x > 0.5 || tek_tur) && !sira.empty()) {
        const long long degisim = r.tam(1, 2);
        for (long long d = 0; d < degisim; ++d) {
            const std::size_t i = r.indeks(sira.size());
            const int tur = sira[i];
            std::vector<double> secenekler;
            // Without a plan any angle of the type may be drawn; with one, just those the plan
            // lists. A type absent from the plan has no options, and its genes are cleared.
            if (!kisit) {
                secenekler = m.acilar(tur);
            } else if (const auto it = kisit->find(tur); it != kisit->end()) {
                secenekler = it->second;
            }
            AciGeni yeni;
            if (!secenekler.empty()) {
                // The extra index stands for an empty gene. With three options each angle and the
                // empty gene have a chance of one in four.
                const std::size_t k = r.indeks(secenekler.size() + 1);
                if (k < secenekler.size()) yeni = secenekler[k];
            }
            // Writes the gene to every copy of the type, which also evens out differing genes that
            // a crossover brought together.
            for (std::size_t j = 0; j < sira.size(); ++j)
                if (sira[j] == tur) gen[j] = yeni;
        }
    }
    // The same plan pointer is handed on. dene compares plans by pointer, so a copy of the plan
    // here would stop children from resuming their parent's decoding.
    return {std::move(sira), std::move(gen), kisit};
}

// ------------------------------------------------------------ angle plans

std::vector<std::shared_ptr<const AciDuzeni>> Motor::_aci_duzenleri(const Kalanlar& kalanlar) {
    std::vector<std::pair<int, std::vector<double>>> acilar_;
    bool coklu = false;
    for (const auto& [t, adet] : kalanlar) {
        acilar_.emplace_back(t, acilar(t));
        if (acilar_.back().second.size() > 1) coklu = true;
    }
    std::vector<std::shared_ptr<const AciDuzeni>> sonuc;
    // With at most one angle per type no plan could restrict anything, and the island works
    // without plans.
    if (!coklu) return sonuc;
    auto ekle = [&](AciDuzeni&& d) {
        // Equal plans are kept once, as each one costs a start decoding for every start order.
        for (const auto& v : sonuc)
            if (*v == d) return;
        sonuc.push_back(std::make_shared<const AciDuzeni>(std::move(d)));
    };
    // Each pass builds a one-angle plan and a plan with the opposite angle added, first around the
    // type's first angle, then a quarter turn on. For one type with 0, 90 and 180 this gives {0},
    // {0,180} and {90}; the last pair plan equals {90} and is dropped.
    for (int gecis = 0; gecis < 2; ++gecis) {
        AciDuzeni tek, cift;
        for (const auto& [t, a] : acilar_) {
            if (a.empty()) continue;
            double hedef = std::fmod(a[0] + 90.0 * gecis, 360.0);
            if (hedef < 0) hedef += 360.0;
            // A type without the turned angle falls back to its first one, so every type that has
            // angles gets an entry in the plan.
            double b = a[0];
            for (double x : a)
                if (_ayni_aci(x, hedef)) {
                    b = x;
                    break;
                }
            tek[t] = {b};
            double ters = std::fmod(b + 180.0, 360.0);
            if (ters < 0) ters += 360.0;
            ters = yuvarla6(ters);
            const bool var = std::any_of(a.begin(), a.end(), [&](double x) { return _ayni_aci(x, ters); });
            cift[t] = var ? std::vector<double>{b, ters} : std::vector<double>{b};
        }
        ekle(std::move(tek));
        ekle(std::move(cift));
    }
    return sonuc;
}

// ------------------------------------------------------------ the island

AdaSonucu Motor::_ara_ada(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                          const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim, std::uint64_t tohum,
                          std::pair<int, int> dilim, const std::vector<Gocmen>* gocmenler,
                          const std::optional<std::vector<int>>& ss_no, int en_iyi_n) {
    const std::vector<std::optional<int>> stok_kalan = stok_kalanlari(sabit_levhalar, sayim);
    Rastgele rastgele(tohum);
    const double baslama = simdi();
    constexpr std::size_t HAVUZ = 6;
    std::vector<std::shared_ptr<HavuzKaydi>> havuz;
    int deneme = 0;
    const bool grup_once = acik(secenek, "grup_once", false);
    double son_iyilesme = baslama;
    // Time without a new best before a restart: a quarter of the island's time but at least 1.5
    // seconds, so 1.5 for a 4 second run and 5 for a 20 second run.
    const double durgunluk = std::max(1.5, 0.25 * sure_sn);

    // The island's time, and never past the run's deadline.
    auto sure_doldu = [&]() {
        const double t = simdi();
        return t - baslama >= sure_sn || (_son_an && t >= *_son_an) || (_deneme_siniri && deneme >= *_deneme_siniri);
    };
    // Kept apart from the time test because callers let a first decoding run although the time is
    // up, but not after a stop.
    auto durdu = [&]() { return durdur.load(); };

    // Decodes one candidate and files it in the pool. When the parent shares a leading part with
    // it, decoding resumes from the parent's saved state.
    auto dene = [&](const std::vector<int>& sira, const Genler& gen, const DuzenPtr& kisit,
                    const StokSirasiPtr& stok_sirasi, const HavuzKaydi* ebeveyn) {
        std::optional<Baslangic> bas;
        Kayitlar ara;
        // A saved state fits just the plan and sheet order it was made under. Pool records from
        // the sheet order trials may hold another order, and their children are decoded from the
        // start.
        if (ebeveyn && ebeveyn->kisit == kisit && ebeveyn->stok_sirasi == stok_sirasi && !ebeveyn->ara.empty()) {
            const std::size_t uzun =
                std::min({sira.size(), ebeveyn->sira.size(), gen.size(), ebeveyn->gen.size()});
            std::size_t i0 = sira.size();
            for (std::size_t k = 0; k < uzun; ++k)
                if (sira[k] != ebeveyn->sira[k] || !gen_esit(gen[k], ebeveyn->gen[k])) {
                    i0 = k;
                    break;
                }
            // Finds the last state at or before the first difference. With states at 0, 10 and 20
            // and a first difference at 14, decoding resumes at 10, and the states at 0 and 10
            // pass to the child for its own descendants.
            auto it = ebeveyn->ara.upper_bound(i0);
            if (it != ebeveyn->ara.begin()) {
                --it;
                bas = Baslangic{it->first, it->second};
                for (auto k = ebeveyn->ara.begin(); k != std::next(it); ++k) ara.insert(*k);
            }
        }
        AramaDurumu d;
        // The plan reaches the decoder through this engine member, so it is cleared again after
        // the decoding, on an exception too; otherwise it would restrict later decodings.
        if (kisit) _aci_kisiti = *kisit;
        else _aci_kisiti.reset();
        // Until the run has a complete layout its first decoding runs past
        // the deadline, the cheap way from the island's end on.
        try {
            const IlkCozumKapsami kapsam(*this, _ilk_sonuc_bekleniyor && havuz.empty(), baslama + sure_sn);
            d = _acgozlu(sira, sabit_levhalar, stok_kalan, &gen, stok_sirasi.get(), bas ? &*bas : nullptr, &ara);
        } catch (...) {
            _aci_kisiti.reset();
            throw;
        }
        _aci_kisiti.reset();
        if (!d.kesildi) _ilk_sonuc_bekleniyor = false;
        _ilk_deneme_bekleniyor = false;
        ++deneme;
        // A cut or stopped trial is dropped once the pool has a record, though it still counts as
        // a trial. With an empty pool it goes on, so the island has something to return.
        if ((durdu() || d.kesildi) && !havuz.empty()) return;
        std::vector<int> ulasilmayan;
        if (d.kesildi) {
            // Cut short with nothing kept yet: the copies it never reached
            // count as not placed, so that the score tells the truth, and
            // are told apart from those that did not fit.
            DizSonucu s{levhalar_of(d.levhalar), d.yerlesmeyen};
            eksikleri_tamamla(kalanlar, sabit_levhalar, s);
            // The completed list keeps the old entries in front, so the tail is what was added:
            // with 2 entries before and 5 after, the last 3 are the copies not reached.
            ulasilmayan.assign(s.yerlesmeyen.begin() + static_cast<std::ptrdiff_t>(d.yerlesmeyen.size()),
                               s.yerlesmeyen.end());
            d.yerlesmeyen = std::move(s.yerlesmeyen);
        }
        // A kept record places nothing more: its sheet states drop their
        // placement caches, which would otherwise stay for the pool's life.
        for (auto& [l, p] : d.levhalar) {
            p._bolge.clear();
            p._yasak.clear();
        }
        auto k = std::make_shared<HavuzKaydi>();
        k->puan = _puan(d.levhalar, d.yerlesmeyen);
        k->levhalar = std::move(d.levhalar);
        k->yerlesmeyen = std::move(d.yerlesmeyen);
        k->sira = sira;
        k->gen = gen;
        k->kisit = kisit;
        k->stok_sirasi = stok_sirasi;
        k->ara = std::move(ara);
        k->ulasilmayan = std::move(ulasilmayan);
        // A smaller score is better. An equal score doesn't count as an improvement and leaves the
        // stagnation clock running.
        if (havuz.empty() || k->puan < havuz.front()->puan) {
            son_iyilesme = simdi();
            if (levha_onizleme || en_iyi_bildirimi) {
                const std::vector<Levha> l = levhalar_of(k->levhalar);
                if (en_iyi_bildirimi) en_iyi_bildirimi(k->puan, l);
                _onizle(l);
            }
        }
        if (havuz.size() < HAVUZ || k->puan < havuz.back()->puan) {
            havuz.push_back(std::move(k));
            // The stable sort places a newcomer behind records of equal score, so the front
            // changes just for a strictly better one.
            std::stable_sort(havuz.begin(), havuz.end(),
                             [](const auto& a, const auto& b) { return a->puan < b->puan; });
            if (havuz.size() > HAVUZ) havuz.resize(HAVUZ);
        }
        if (ilerleme) ilerleme(deneme, levhalar_of(havuz.front()->levhalar), havuz.front()->yerlesmeyen);
    };

    // Start material.
    const std::vector<std::vector<int>> siralar = _kopya_sirasi(kalanlar);
    // Position 0 is the search without a plan. The position is the plan number that leaves in the
    // results and that migrants bring in.
    std::vector<DuzenPtr> duzenler{nullptr};
    for (auto& d : _aci_duzenleri(kalanlar)) duzenler.push_back(std::move(d));
    auto kn = [&](const DuzenPtr& k) -> int {
        if (!k) return 0;
        for (std::size_t i = 0; i < duzenler.size(); ++i)
            if (duzenler[i] == k) return static_cast<int>(i);
        return 0;
    };
    auto bos_gen = [](std::size_t n) { return Genler(n, std::nullopt); };

    // Sheet order.
    StokSirasiPtr ss;
    if (ss_no) {
        StokSirasi s;
        for (int i : *ss_no)
            if (i >= 0 && static_cast<std::size_t>(i) < is_.stoklar.size())
                s.emplace_back(i, is_.stoklar[static_cast<std::size_t>(i)]);
        ss = std::make_shared<const StokSirasi>(std::move(s));
    } else {
        const StokSirasi taban = _stok_sirasi();
        std::vector<StokSirasiPtr> stok_siralari{std::make_shared<const StokSirasi>(taban)};
        if (metin(secenek, "plaka_oncelik") == "Tavsiye" && taban.size() > 1)
            for (std::size_t i = 1; i < taban.size(); ++i) {
                // Brings each sheet to the front in turn and keeps the rest in order: [A,B,C] also
                // gives [B,A,C] and [C,A,B].
                StokSirasi s{taban[i]};
                for (std::size_t j = 0; j < taban.size(); ++j)
                    if (j != i) s.push_back(taban[j]);
                stok_siralari.push_back(std::make_shared<const StokSirasi>(std::move(s)));
            }
        if (stok_siralari.size() > 1) {
            for (const auto& s : stok_siralari) {
                if ((deneme > 0 && sure_doldu()) || durdu()) break;
                dene(siralar[0], bos_gen(siralar[0].size()), nullptr, s, nullptr);
            }
            // The best trial's sheet order is fixed for the rest of the island. The trial records
            // stay in the pool as breeding material.
            ss = havuz.empty() ? stok_siralari[0] : havuz.front()->stok_sirasi;
        } else {
            ss = stok_siralari[0];
        }
    }

    // Start phase.
    if (gocmenler && !gocmenler->empty()) {
        for (std::size_t i = 0; i < gocmenler->size(); ++i) {
            if (((i > 0 || deneme > 0) && sure_doldu()) || durdu()) break;
            const Gocmen& g = (*gocmenler)[i];
            DuzenPtr plan;
            if (g.kisit_no && *g.kisit_no >= 0 && static_cast<std::size_t>(*g.kisit_no) < duzenler.size())
                plan = duzenler[static_cast<std::size_t>(*g.kisit_no)];
            Genler gen = g.gen;
            // Keeps the genes parallel to the order; missing ones become empty.
            gen.resize(g.sira.size());
            dene(g.sira, gen, plan, ss, nullptr);
        }
    } else {
        const auto [i_dilim, n_dilim] = dilim;
        long long sayac = 0;
        bool bitti = false;
        for (std::size_t a = 0; a < siralar.size() && !bitti; ++a) {
            for (std::size_t k = 0; k < duzenler.size(); ++k) {
                // Deals the pairs of order and plan out in turn. With 2 orders, 3 plans and slice
                // (1,2), the counts 1, 3 and 5 fall here: order 0 with plan 1, and order 1 with
                // plans 0 and 2.
                const long long pay = sayac % std::max(1, n_dilim);
                ++sayac;
                if (pay != i_dilim) continue;
                if (((a > 0 || k > 0 || deneme > 0) && sure_doldu()) || durdu()) {
                    bitti = true;
                    break;
                }
                dene(siralar[a], bos_gen(siralar[a].size()), duzenler[k], ss, nullptr);
            }
        }
        // Covers a slice that got no pair or ran out of time before its first one.
        if (havuz.empty() && !durdu()) dene(siralar[0], bos_gen(siralar[0].size()), nullptr, ss, nullptr);
    }

    // Evolution.
    const std::size_t n = siralar[0].size();
    const bool tek_tur = kalanlar.size() == 1;
    // The pairs point into pool records, so the list is built anew for each child; dene can drop
    // records in between.
    auto havuz_ciftleri = [&]() {
        std::vector<std::pair<const std::vector<int>*, const Genler*>> c;
        for (const auto& k : havuz) c.emplace_back(&k->sira, &k->gen);
        return c;
    };
    while (!havuz.empty() && !durdu() && !sure_doldu() && n > 1) {
        if (simdi() - son_iyilesme >= durgunluk) {
            // Holds the best record by shared pointer, as dene may push it out of the pool while
            // the four restarts still start from it.
            const std::shared_ptr<HavuzKaydi> en = havuz.front();
            if (havuz.size() > 2) havuz.resize(2);
            for (int tekrar = 0; tekrar < 4; ++tekrar) {
                if (durdu() || sure_doldu()) break;
                Aday c{en->sira, en->gen, en->kisit};
                const long long zincir = rastgele.tam(4, 10);
                // Chains 4 to 10 child steps without decoding between them, to land far from the
                // best. Little of the order is then shared, so no parent is passed for resuming.
                for (long long z = 0; z < zincir; ++z)
                    c = cocuk(*this, c.sira, c.gen, c.kisit, havuz_ciftleri(), rastgele, tek_tur, grup_once);
                dene(c.sira, c.gen, c.kisit, ss, nullptr);
            }
            // Restarts the clock even without a gain, so that normal breeding gets a full period
            // before the next restart.
            son_iyilesme = simdi();
            continue;
        }
        const std::size_t L = havuz.size();
        const double r = rastgele.gercek();
        // Squaring favours the front of the pool: with six records r=0.5 gives 1.5 and picks index
        // 1, and index 0 is picked for r below about 0.41.
        const std::size_t yer = std::min(L - 1, static_cast<std::size_t>(std::floor(r * r * static_cast<double>(L))));
        // The shared pointer keeps the parent and its states alive while dene reads them and may
        // remove it from the pool.
        const std::shared_ptr<HavuzKaydi> ebeveyn = havuz[yer];
        Aday c = cocuk(*this, ebeveyn->sira, ebeveyn->gen, ebeveyn->kisit, havuz_ciftleri(), rastgele, tek_tur,
                       grup_once);
        dene(c.sira, c.gen, c.kisit, ss, ebeveyn.get());
    }

    // End.
    if (havuz.empty()) dene(siralar[0], bos_gen(siralar[0].size()), nullptr, ss, nullptr);
    son_deneme = deneme;
    AdaSonucu sonuc;
    if (!havuz.empty()) {
        const HavuzKaydi& en = *havuz.front();
        sonuc.levhalar = levhalar_of(en.levhalar);
        sonuc.yerlesmeyen = en.yerlesmeyen;
        sonuc.ulasilmayan = en.ulasilmayan;
        for (std::size_t i = 0; i < havuz.size() && static_cast<int>(i) < en_iyi_n; ++i) {
            const HavuzKaydi& k = *havuz[i];
            sonuc.en_iyi.push_back(
                {k.puan, levhalar_of(k.levhalar), k.yerlesmeyen, k.sira, k.gen, kn(k.kisit), k.ulasilmayan});
        }
    }
    // Hands out the sheet order as stock numbers, the form in which ss_no takes it in.
    if (ss)
        for (const auto& [i, s] : *ss) sonuc.ss_no.push_back(i);
    return sonuc;
}

}  // namespace velmorak
