// The greedy decoder with its snapshots, the automatic sheet choice, the
// scores, the search time and the engine's own search: the start orders
// decoded, then the best order improved by seeded swaps and moves that
// resume from the decoder's snapshots.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/hizlandirici.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

// Brings the not-placed list up to the demand. Per type it counts the copies on the result's
// sheets, takes off those on the fixed sheets (they are in the result but not in the demand), adds
// those already listed, and appends the shortfall against kalanlar. With 5 asked for, 4 on the
// sheets of which 1 is fixed, and 1 already listed, the count is 4 and one entry is appended.
void motor_detay::eksikleri_tamamla(const Kalanlar& kalanlar, const std::vector<Levha>& sabit,
                                    DizSonucu& sonuc) {
    std::map<int, long long> sayac;
    for (const Levha& l : sonuc.levhalar)
        for (const Yerlesim& y : l.parcalar) sayac[y.tur] += std::max(1, l.adet);
    for (const Levha& l : sabit)
        for (const Yerlesim& y : l.parcalar) sayac[y.tur] -= std::max(1, l.adet);
    for (int t : sonuc.yerlesmeyen) ++sayac[t];
    // A count at or above the demand appends nothing. New entries go behind those already listed;
    // _ara_acgozlu depends on this order to tell copies never reached from copies tried in vain.
    for (const auto& [t, adet] : kalanlar)
        for (long long k = sayac[t]; k < adet; ++k) sonuc.yerlesmeyen.push_back(t);
}

// ------------------------------------------------------------ decoder

bool Motor::_plakaya_dene(Levha& levha, YonPlaka& plaka, int tur, AciGeni aci) {
    // The angle is part of the key: a failure at one fixed angle must not block a later try with
    // the angle left free, which is stored under an empty angle.
    const BasarisizAnahtar anahtar{static_cast<TurId>(tur), aci};
    // The decoder adds parts to a sheet and takes none away, so free room shrinks and a type that
    // failed here once is not computed again for its further copies.
    if (plaka.basarisiz_turler.count(anahtar)) return false;
    std::optional<std::vector<double>> acilar_;
    if (aci) acilar_ = std::vector<double>{*aci};
    const auto r = _en_iyi(plaka, tur, _aynalar(tur), acilar_);
    if (!r) {
        plaka.basarisiz_turler.insert(anahtar);
        return false;
    }
    // The plate and the sheet record the same placement and must change together: the plate is
    // what later fits are tested against, the sheet is what ends up in the result.
    plaka.yerlestir(r->sekil, r->px, r->py);
    levha.parcalar.push_back(_yerlesime(*r->sekil, r->px, r->py, tur, r->ayna));
    return true;
}

// Builds an empty sheet of the given stock with its matching plate: the inner region after the
// stock's margin, and the obstacles set before a part is tried. An index outside the stock list
// throws.
SheetCifti Motor::_yeni_levha(int stok_no) {
    if (stok_no < 0 || static_cast<std::size_t>(stok_no) >= is_.stoklar.size())
        throw AnahtarHatasi("Stok listede yok: " + std::to_string(stok_no));
    const Stok& s = is_.stoklar[static_cast<std::size_t>(stok_no)];
    Levha l(stok_no, s.genislik, s.yukseklik);
    YonPlaka p = _Plaka(0, _ic_bolge(s.genislik, s.yukseklik, marj(stok_no)));
    p.engeller = _engeller(stok_no);
    return {std::move(l), std::move(p)};
}

// Copies sheets and plates through kopya(), so that a decoding can go on filling its own sheets
// while a snapshot stays as it was taken. The kesildi flag is not among the copied fields.
AramaDurumu Motor::_durum_kopya(const std::vector<SheetCifti>& levhalar,
                                const std::vector<std::optional<int>>& kalan_stok,
                                const std::vector<int>& yerlesmeyen) {
    AramaDurumu d;
    d.levhalar.reserve(levhalar.size());
    for (const auto& [l, p] : levhalar) d.levhalar.emplace_back(l.kopya(), p.kopya());
    d.kalan_stok = kalan_stok;
    d.yerlesmeyen = yerlesmeyen;
    return d;
}

namespace {


// Takes one sheet off the stock. An entry without a value means unlimited and stays so, an index
// outside the list is ignored, and the count stops at zero.
void stok_dus(std::vector<std::optional<int>>& kalan, int r) {
    if (r >= 0 && static_cast<std::size_t>(r) < kalan.size() && kalan[static_cast<std::size_t>(r)])
        kalan[static_cast<std::size_t>(r)] = std::max(0, *kalan[static_cast<std::size_t>(r)] - 1);
}

// The counterpart of stok_dus: an index outside the list and an entry without a value both count
// as unlimited stock.
bool stok_var(const std::vector<std::optional<int>>& kalan, int r) {
    if (r < 0 || static_cast<std::size_t>(r) >= kalan.size()) return true;
    const auto& k = kalan[static_cast<std::size_t>(r)];
    return !k || *k > 0;
}

}  // namespace

// With ilk set, the deadline is lifted for the lifetime of this object, so the decoding inside can
// run to its end; the stop flag still ends it. Both old values are saved even when ilk is false,
// because the destructor restores them in either case.
Motor::IlkCozumKapsami::IlkCozumKapsami(Motor& m, bool ilk, std::optional<double>)
    : m_(m), son_an_(m._son_an), ilk_(m._ilk_kapsam) {
    if (!ilk) return;
    m._ilk_kapsam = true;
    m._son_an.reset();
}

Motor::IlkCozumKapsami::~IlkCozumKapsami() {
    m_._son_an = son_an_;
    m_._ilk_kapsam = ilk_;
}

// The stop flag wins over a missing deadline. The deadline is in seconds of the steady clock since
// its own epoch, the scale in which _ara writes it; a wall-clock time would not compare.
bool Motor::_suresi_doldu() const {
    if (durdur) return true;
    if (!_son_an) return false;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() >= *_son_an;
}

// Decodes an order into a layout: copies are taken in turn, each going to the first sheet in use
// that accepts it, else to a new one. The start is the fixed sheets, or a copy of the state in
// baslangic, which already holds the copies before its position. When stopped it returns the
// partial state with kesildi set; the copies not handled are then not listed, which is left to the
// caller.
AramaDurumu Motor::_acgozlu(const std::vector<int>& sira, const std::vector<Levha>& sabit_levhalar,
                            const std::vector<std::optional<int>>& stok_kalan, const std::vector<AciGeni>* gen,
                            const StokSirasi* stok_sirasi, const Baslangic* baslangic, Kayitlar* kayit) {
    const bool oto = _oto_plaka();
    const bool genli = gen && !gen->empty();
    // Angles are read by position alongside sira, so a shorter list would be read past its end.
    if (genli && gen->size() != sira.size()) throw DegerHatasi("Açı genleri kopya sırasıyla aynı uzunlukta olmalı");
    // Long no-fit computations give way to the stop flag and the deadline.
    struct IptalGeri {
        // Puts the cache's cancel function and thread count back on return and on exception alike.
        // The function installed below captures this object and must not outlive the decoding.
        NfpOnbellek& o;
        std::function<bool()> eski;
        int is_parcacigi;
        ~IptalGeri() {
            o.iptal = std::move(eski);
            o.is_parcacigi = is_parcacigi;
        }
    } iptal_geri{*onbellek, onbellek->iptal, onbellek->is_parcacigi};
    onbellek->iptal = [this]() { return _suresi_doldu(); };
    // A run's first layout: every processor helps with its no-fit regions
    // and tiles (the search's other work waits for it).
    if (_ilk_kapsam) onbellek->is_parcacigi = hizlandirici::mantiksal_islemci();

    AramaDurumu d;
    std::size_t k0 = 0;
    // Automatic sheet mode starts afresh: there a new sheet also takes copies from further on in
    // the order, so the state at a position does not depend on the copies before it alone, and a
    // snapshot does not record which later ones are done.
    if (baslangic && baslangic->second && !oto) {
        k0 = baslangic->first;
        const AramaDurumu& s = *baslangic->second;
        d = _durum_kopya(s.levhalar, s.kalan_stok, s.yerlesmeyen);
    } else {
        for (const Levha& l : sabit_levhalar) d.levhalar.emplace_back(l.kopya(), _plaka_kur(l));
        d.kalan_stok = stok_kalan;
    }
    const StokSirasi stoklar = stok_sirasi && !stok_sirasi->empty() ? *stok_sirasi : _stok_sirasi();
    // In automatic mode one step can place many later copies; these marks make the loop pass over
    // them instead of placing them twice.
    std::vector<bool> yapildi(sira.size(), false);
    if (_ilk_kapsam && onbellek->is_parcacigi > 1) {
        try {
            _bolgeleri_hazirla(d, sira, genli ? gen : nullptr, k0);
        } catch (const Kesinti&) {
            d.kesildi = true;
            return d;
        }
    }

    for (std::size_t no = k0; no < sira.size(); ++no) {
        if (yapildi[no]) continue;
        if (_suresi_doldu()) {
            d.kesildi = true;
            break;
        }
        onbellek->sinirla();
        // The state is saved before copy no is tried, so the key equals the number of copies
        // handled: a snapshot under 16 covers positions 0 to 15. The resume position itself is
        // left out, as the caller already holds that state.
        if (kayit && !oto && no > k0 && no % _ARA_ADIM == 0)
            (*kayit)[no] = std::make_shared<const AramaDurumu>(_durum_kopya(d.levhalar, d.kalan_stok, d.yerlesmeyen));
        if (parca_ilerleme && no % 5 == 0) parca_ilerleme(no, sira.size());
        try {
            _acgozlu_adim(d, sira, gen, stoklar, yapildi, no, oto);
        } catch (const Kesinti&) {
            // A fit broken off midway ends the run in the same way as a passed deadline: what is
            // placed so far stays, and the caller works out which copies are left over.
            d.kesildi = true;
            break;
        }
    }
    return d;
}

void Motor::_bolgeleri_hazirla(const AramaDurumu& d, const std::vector<int>& sira, const std::vector<AciGeni>* gen,
                               std::size_t k0) {
    // A first fit tries every copy on every sheet in use, against every
    // copy placed there: a copy meets the region of each type before it in
    // the order (and of the fixed sheets' copies) at each of its angles.
    // The regions are those the decoder would compute one step at a time;
    // made in one batch they keep every processor busy.
    // Shapes equal up to a move share their regions: each is listed once.
    std::vector<std::shared_ptr<const Sekil>> tut;
    // Raw pointers are enough here because tut and the plates in d keep the shapes alive until the
    // batch at the end has been computed.
    std::vector<const Sekil*> onceki;
    std::set<SekilOzeti> onceki_ozet;
    auto once_ekle = [&](const Sekil* s) {
        if (onceki_ozet.insert(s->ozet).second) onceki.push_back(s);
    };
    for (const auto& [l, p] : d.levhalar)
        for (const Yerlesen& y : p.yerlesenler) once_ekle(y.sekil.get());
    // Keyed by type and requested angle, so the shape variants are built for the first such copy
    // and reused for the rest.
    std::map<std::pair<int, std::optional<double>>, std::vector<const Sekil*>> turun;
    std::set<std::pair<int, std::optional<double>>> gorulen;
    std::vector<std::pair<const Sekil*, const Sekil*>> ciftler;
    std::set<std::pair<SekilOzeti, SekilOzeti>> istenen;
    for (std::size_t no = k0; no < sira.size(); ++no) {
        const int tur = sira[no];
        const AciGeni aci = gen ? (*gen)[no] : std::nullopt;
        const std::pair<int, std::optional<double>> anahtar{tur, aci};
        auto it = turun.find(anahtar);
        if (it == turun.end()) {
            std::vector<double> acilar_m;
            // A gene angle takes precedence over the angle restriction of the type, and that over
            // the type's own list of angles.
            if (aci) {
                acilar_m = {*aci};
            } else if (_aci_kisiti && _aci_kisiti->count(tur)) {
                acilar_m = _aci_kisiti->at(tur);
            } else {
                acilar_m = acilar(tur);
            }
            std::vector<const Sekil*> b;
            std::set<SekilOzeti> b_ozet;
            for (bool m : _aynalar(tur))
                for (double a : acilar_m) {
                    // The shape number packs type and mirroring into one value: type 3 is 6 plain
                    // and 7 mirrored.
                    tut.push_back(sekiller->sekil(2 * static_cast<TurId>(tur) + (m ? 1 : 0), a));
                    if (b_ozet.insert(tut.back()->ozet).second) b.push_back(tut.back().get());
                }
            it = turun.emplace(anahtar, std::move(b)).first;
        }
        // Each pair of shapes once, however many copies ask for it.
        for (const Sekil* A : onceki)
            for (const Sekil* B : it->second)
                if (istenen.insert({A->ozet, B->ozet}).second) ciftler.emplace_back(A, B);
        // A type's shapes join the earlier ones after its first copy has been paired, so a type is
        // paired with itself from its second copy on. For the order A, A, B with one shape each,
        // the first A asks for nothing, the second for A-A, and B for A-B; B-B is not computed.
        if (gorulen.insert(anahtar).second)
            for (const Sekil* B : it->second) once_ekle(B);
    }
    onbellek->hazirla(ciftler, acik(is_.ayarlar, "deliklere_yerlestir", true));
}

// Settles copy no: a sheet in use first, then a new one, else the not-placed list. Each way out
// marks the copy in yapildi and returns true; an interruption leaves by exception instead.
bool Motor::_acgozlu_adim(AramaDurumu& d, const std::vector<int>& sira, const std::vector<AciGeni>* gen,
                          const StokSirasi& stoklar, std::vector<bool>& yapildi, std::size_t no, bool oto) {
    const bool genli = gen && !gen->empty();
    {
        const int tur = sira[no];
        const AciGeni aci = genli ? (*gen)[no] : std::nullopt;

        bool yer = false;
        // Sheets are tried in the order they were opened, starting with the fixed ones, which fill
        // up before new stock is spent.
        for (auto& [l, p] : d.levhalar)
            if (_plakaya_dene(l, p, tur, aci)) {
                yer = true;
                break;
            }
        if (yer) {
            yapildi[no] = true;
            return true;
        }
        if (!_yeni_levha_izni) {
            yapildi[no] = true;
            d.yerlesmeyen.push_back(tur);
            return true;
        }
        StokSirasi adaylar;
        for (const auto& a : stoklar)
            if (stok_var(d.kalan_stok, a.first)) adaylar.push_back(a);
        // With a single stock left there is nothing to choose. When the automatic choice finds no
        // sheet for this copy, the plain loop below still runs, because it also retries with the
        // angle left free.
        if (oto && adaylar.size() > 1) {
            if (auto s = _oto_stok(adaylar, sira, gen, yapildi, no)) {
                for (std::size_t j : s->yerlesenler) yapildi[j] = true;
                d.levhalar.push_back(std::move(s->levha));
                stok_dus(d.kalan_stok, s->stok_no);
                return true;
            }
        }
        for (const auto& [r, stok] : adaylar) {
            // A trial sheet that does not take the copy is dropped, and its stock is not counted
            // down; that happens after a successful fit.
            SheetCifti yeni = _yeni_levha(r);
            bool tamam = _plakaya_dene(yeni.first, yeni.second, tur, aci);
            // A gene angle that does not fit an empty sheet gives way to the free choice of angles
            // before the copy is given up. Sheets already in use are not retried that way.
            if (!tamam && aci) tamam = _plakaya_dene(yeni.first, yeni.second, tur, std::nullopt);
            if (tamam) {
                d.levhalar.push_back(std::move(yeni));
                stok_dus(d.kalan_stok, r);
                yer = true;
                break;
            }
        }
        yapildi[no] = true;
        if (!yer) d.yerlesmeyen.push_back(tur);
    }
    return true;
}

// ------------------------------------------------------------ automatic sheet choice

bool Motor::_oto_plaka() const {
    // The mode is on when both texts match exactly; a missing or non-text value turns it off. The
    // key "plaka_modu" takes precedence, and "mod" is read when it is absent.
    const Json* mod = oku(secenek, "plaka_modu");
    if (!mod) mod = oku(secenek, "mod");
    const Json* g = oku(secenek, "gelismis_mod");
    return mod && mod->is_string() && mod->get<std::string>() == "Gelişmiş" && g && g->is_string() &&
           g->get<std::string>() == "Otomatik plaka";
}

// Fills one trial sheet per candidate stock with as many of the remaining copies as go in, in
// order, and returns the best one already filled. The caller must mark all positions in
// yerlesenler and count the stock down.
std::optional<Motor::OtoSecim> Motor::_oto_stok(const StokSirasi& adaylar, const std::vector<int>& sira,
                                                const std::vector<AciGeni>* gen, const std::vector<bool>& yapildi,
                                                std::size_t no) {
    const bool genli = gen && !gen->empty();
    std::optional<std::pair<std::pair<int, double>, OtoSecim>> en;
    for (const auto& [stok_no, stok] : adaylar) {
        SheetCifti deneme = _yeni_levha(stok_no);
        std::vector<std::size_t> yerlesen;
        double alan = 0.0;
        for (std::size_t j = no; j < sira.size(); ++j) {
            if (yapildi[j] || durdur) continue;
            const AciGeni aci = genli ? (*gen)[j] : std::nullopt;
            if (_plakaya_dene(deneme.first, deneme.second, sira[j], aci)) {
                yerlesen.push_back(j);
                alan += _tur(sira[j]).alan();
            } else if (j == no) {
                // The sheet is opened for copy no. A candidate that cannot take it is useless,
                // since the caller's step would not settle its own copy.
                break;
            }
        }
        if (yerlesen.empty() || yerlesen.front() != no) continue;
        bool hepsi = true;
        std::size_t k = 0;
        // Both sequences ascend, so k moves forward alone; one remaining copy missing from
        // yerlesen is enough to clear hepsi.
        for (std::size_t j = no; j < sira.size() && hepsi; ++j) {
            while (k < yerlesen.size() && yerlesen[k] < j) ++k;
            if (!yapildi[j] && !(k < yerlesen.size() && yerlesen[k] == j)) hepsi = false;
        }
        const double stok_alani = stok.genislik * stok.yukseklik;
        // Smaller is better and the first number decides: a sheet holding all the rest beats one
        // that does not. Among the former the smaller area wins, among the latter the fuller
        // sheet. A 1000 x 1000 sheet that takes everything scores {0, 1000000}; one filled to 60
        // percent without taking everything scores {1, -0.6} and loses. On a tie the earlier stock
        // stays.
        const std::pair<int, double> puan = hepsi ? std::pair<int, double>{0, stok_alani}
                                                  : std::pair<int, double>{1, -(alan / stok_alani)};
        if (!en || puan < en->first)
            en = std::make_pair(puan, OtoSecim{stok_no, std::move(deneme), std::move(yerlesen)});
    }
    if (!en) return std::nullopt;
    return std::move(en->second);
}

// ------------------------------------------------------------ scores and time

AramaPuani Motor::_puan(const std::vector<SheetCifti>& levhalar, const std::vector<int>& yerlesmeyen) {
    // Smaller is better, from the first entry on: copies not placed, total sheet area, number of
    // sheets, extent of the last sheet, sum of the extents. The last two separate layouts that use
    // the same sheets.
    double alan = 0.0;
    Tam toplam = 0;
    for (const auto& [l, p] : levhalar) {
        alan += l.genislik * l.yukseklik;
        toplam += p.uzanti();
    }
    const Tam son = levhalar.empty() ? 0 : levhalar.back().second.uzanti();
    // Extents are floored to whole millimetres, so a gain below one millimetre does not count as
    // an improvement: 12345 units become 123.
    return {static_cast<double>(yerlesmeyen.size()), alan, static_cast<double>(levhalar.size()),
            static_cast<double>(floordiv(static_cast<std::int64_t>(son), std::int64_t{OLCEK})),
            static_cast<double>(floordiv(static_cast<std::int64_t>(toplam), std::int64_t{OLCEK}))};
}

// Returns seconds. A time set by the user is in minutes, with 0 read as 1 and the result at least
// one second, so 0.5 gives 30. Otherwise the usage from 0 to 100 scales it: 4 to 30 seconds for
// "Profesyonel", 2 to 12 for the rest; at 50 that is 17 and 7.
double Motor::arama_suresi() const {
    if (acik(secenek, "sure_aktif", false)) {
        double dk = sayi(secenek, "sure_dk", 1.0);
        if (dk == 0.0) dk = 1.0;
        return std::max(1.0, dk * 60.0);
    }
    const double k = std::max(0.0, std::min(100.0, sayi(secenek, "kullanim", 100.0)));
    if (metin(secenek, "strateji") == "Profesyonel") return 4.0 + k * 0.26;
    return 2.0 + k * 0.1;
}

// Scores finished sheets without their plates. The sheet count stands before the area here, the
// reverse of _puan, so the two kinds of score must not be mixed.
SonucPuani Motor::_sonuc_puani(const std::vector<Levha>& levhalar, const std::vector<int>& yerlesmeyen) const {
    const double n = static_cast<double>(yerlesmeyen.size());
    if (levhalar.empty()) return {n, 0.0, 0.0, 0.0};
    double alan = 0.0;
    for (const Levha& l : levhalar) alan += l.genislik * l.yukseklik;
    const Levha& son = levhalar.back();
    double boy = 0.0;
    if (!son.parcalar.empty()) {
        // The last sheet is measured along its longer side: on 1000 x 2000 the highest top edge of
        // its parts counts, on 2000 x 1000 the rightmost edge. Without parts the length stays 0.
        const bool y_ekseni = son.genislik <= son.yukseklik;
        double en = -std::numeric_limits<double>::infinity();
        for (const Yerlesim& y : son.parcalar) {
            const auto k = _gercek_kutu(y);
            en = std::max(en, y_ekseni ? k[3] : k[2]);
        }
        boy = yuvarla_cift(en);
    }
    return {n, static_cast<double>(levhalar.size()), alan, boy};
}

// Two percent of the longest sheet side, at most 60: a side of 2000 gives 40, and 3000 or more
// gives 60, as does an empty stock list.
double Motor::_duzen_payi() const {
    double L = 0.0;
    for (const Stok& s : is_.stoklar) L = std::max(L, std::max(s.genislik, s.yukseklik));
    if (is_.stoklar.empty()) L = 3000.0;
    return std::min(0.02 * L, 60.0);
}

// ------------------------------------------------------------ search

std::vector<std::optional<int>> Motor::stok_kalanlari(const std::vector<Levha>& sabit,
                                                      const std::vector<Levha>& sayim) const {
    // Sheets used are counted from the fixed ones, sayim and _pas_sayim together, and an entry
    // without a value means no limit. With adet 10, sinir 6 and 2 used, the smaller limit holds
    // and 4 are left; overuse gives 0, not a negative number.
    std::vector<long long> kullanilan(is_.stoklar.size(), 0);
    auto say = [&](const Levha& l) {
        // Sheets whose number lies outside the stock list use up no stock.
        if (l.stok_no < 0 || static_cast<std::size_t>(l.stok_no) >= kullanilan.size()) return;
        kullanilan[static_cast<std::size_t>(l.stok_no)] += std::max(1, l.adet);
    };
    for (const Levha& l : sabit) say(l);
    for (const Levha& l : sayim) say(l);
    for (const Levha& l : _pas_sayim) say(l);
    std::vector<std::optional<int>> kalan;
    kalan.reserve(is_.stoklar.size());
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i) {
        const Stok& s = is_.stoklar[i];
        std::optional<long long> sinir;
        if (s.adet) sinir = *s.adet;
        if (s.sinir) sinir = sinir ? std::min(*sinir, static_cast<long long>(*s.sinir)) : *s.sinir;
        if (!sinir) kalan.emplace_back(std::nullopt);
        else kalan.emplace_back(static_cast<int>(std::max(0LL, *sinir - kullanilan[i])));
    }
    return kalan;
}

DizSonucu Motor::_ara(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                      const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    // The search is held to its own time: a decoding still under way at its
    // end stops there (the run's first complete layout apart), within an
    // earlier deadline of the caller's.
    // The sheets a pass leaves out of its work count against the stock as
    // part of sayim, which also reaches the search's worker processes.
    struct SonGeri {
        Motor& m;
        std::optional<double> eski;
        std::vector<Levha> pas_sayim;
        ~SonGeri() {
            m._son_an = eski;
            m._pas_sayim = std::move(pas_sayim);
        }
    } son_geri{*this, _son_an, std::move(_pas_sayim)};
    // These sheets are handed on inside sayim from here. Left in the member they would be counted
    // a second time by stok_kalanlari; the guard puts them back at the end.
    _pas_sayim.clear();
    {
        // A time that is not finite counts as zero, so the deadline is now; the first layout can
        // still be finished because IlkCozumKapsami lifts the deadline for it.
        const double son = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() +
                           (std::isfinite(sure_sn) ? std::max(0.0, sure_sn) : 0.0);
        _son_an = _son_an ? std::min(*_son_an, son) : son;
    }
    std::vector<Levha> tum_sayim;
    if (!son_geri.pas_sayim.empty()) {
        tum_sayim = sayim;
        tum_sayim.insert(tum_sayim.end(), son_geri.pas_sayim.begin(), son_geri.pas_sayim.end());
    }
    const std::vector<Levha>& sayim_ = son_geri.pas_sayim.empty() ? sayim : tum_sayim;
    _arama_ulasilmayan.clear();
    DizSonucu r = kancalar.ara ? kancalar.ara(*this, kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim_)
                               : _ara_acgozlu(kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim_);
    // A search returns its first complete layout unless a stop cut it.
    _ilk_sonuc_bekleniyor = false;
    _ilk_deneme_bekleniyor = false;
    return r;
}

namespace {

std::vector<Levha> levhalari_al(const std::vector<SheetCifti>& c) {
    std::vector<Levha> l;
    l.reserve(c.size());
    for (const auto& p : c) l.push_back(p.first);
    return l;
}

}  // namespace

// Runs in two phases around one best candidate: the start orders are decoded in turn, then the
// best order is changed at random and a change is kept when it scores strictly better. The time
// given here decides whether another trial starts, while the deadline in _son_an can cut one under
// way.
DizSonucu Motor::_ara_acgozlu(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                              const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    using Saat = std::chrono::steady_clock;
    const auto bitis = Saat::now() + std::chrono::duration_cast<Saat::duration>(
                                         std::chrono::duration<double>(std::max(0.0, sure_sn)));
    const std::vector<std::optional<int>> stok = _kalan_stok(sabit_levhalar, sayim);
    const StokSirasi stoklar = _stok_sirasi();

    // The snapshots belong to the order beside them. Replacing sira without kayit would make a
    // later trial resume from the state of a different order.
    struct Aday {
        std::vector<int> sira;
        AramaDurumu durum;
        AramaPuani puan{};
        Kayitlar kayit;
    };
    std::optional<Aday> en;
    std::vector<int> ulasilmayan;  // of the best, when it is a decoding cut short
    int deneme = 0;
    auto bildir = [&]() {
        if (levha_onizleme) _onizle(levhalari_al(en->durum.levhalar));
    };
    // Reads the best candidate, so it may be called once there is one; the first order decoded is
    // accepted whatever its score, which ensures that.
    auto deneme_bitti = [&]() {
        ++deneme;
        if (ilerleme) ilerleme(deneme, levhalari_al(en->durum.levhalar), en->durum.yerlesmeyen);
    };

    for (std::vector<int>& sira : _kopya_sirasi(kalanlar)) {
        // At least one order is decoded; the rest only while time is left.
        if (en && (durdur || Saat::now() >= bitis)) break;
        Aday a{std::move(sira), {}, {}, {}};
        {
            const IlkCozumKapsami kapsam(*this, _ilk_sonuc_bekleniyor && !en);
            a.durum = _acgozlu(a.sira, sabit_levhalar, stok, nullptr, &stoklar, nullptr, &a.kayit);
        }
        _ilk_deneme_bekleniyor = false;
        std::vector<int> a_ulasilmayan;
        if (a.durum.kesildi) {
            if (en) break;
            // A decoding cut short is kept only as a last resort, with its
            // unhandled copies listed as not placed (and as never reached).
            DizSonucu s{levhalari_al(a.durum.levhalar), a.durum.yerlesmeyen};
            eksikleri_tamamla(kalanlar, sabit_levhalar, s);
            // The entries behind the decoder's own list are those just appended, hence the copies
            // it did not reach. With 2 listed before and 5 after, the last 3 are taken.
            a_ulasilmayan.assign(s.yerlesmeyen.begin() + static_cast<std::ptrdiff_t>(a.durum.yerlesmeyen.size()),
                                 s.yerlesmeyen.end());
            a.durum.yerlesmeyen = s.yerlesmeyen;
        }
        a.puan = _puan(a.durum.levhalar, a.durum.yerlesmeyen);
        if (!en || a.puan < en->puan) {
            en = std::move(a);
            ulasilmayan = std::move(a_ulasilmayan);
            bildir();
        }
        deneme_bitti();
    }

    // Improve the best order: swap two copies of different types, or move
    // one copy forward; the decoding resumes from the last snapshot before
    // the first changed position.
    std::mt19937 rng(11);
    // Without a candidate n is 0, and the test below stops before it touches en. An order of a
    // single type has nothing to rearrange, so the improvement loop is skipped.
    const std::size_t n = en ? en->sira.size() : 0;
    const bool cesitli = n >= 2 && std::any_of(en->sira.begin(), en->sira.end(),
                                                [&](int t) { return t != en->sira.front(); });
    while (cesitli && !durdur && Saat::now() < bitis) {
        std::uniform_int_distribution<std::size_t> dag(0, n - 1);
        std::size_t i = dag(rng), j = dag(rng);
        int deneme_sayisi = 0;
        // Exchanging equal types would decode to the same layout. The redraws are bounded, and
        // after a failed series the outer loop goes round again, checking stop flag and time.
        while (en->sira[i] == en->sira[j] && ++deneme_sayisi < 50) {
            i = dag(rng);
            j = dag(rng);
        }
        if (en->sira[i] == en->sira[j]) continue;
        if (i > j) std::swap(i, j);
        std::vector<int> yeni = en->sira;
        if (rng() % 2 == 0) {
            std::swap(yeni[i], yeni[j]);
        } else {
            // Takes the copy at j out and puts it in at i, shifting those between back by one: A B
            // C D with i = 1 and j = 3 becomes A D B C.
            std::rotate(yeni.begin() + static_cast<std::ptrdiff_t>(i), yeni.begin() + static_cast<std::ptrdiff_t>(j),
                        yeni.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        }
        const Baslangic* bas = nullptr;
        Baslangic bas_kopya;
        // Finds the largest key not above i. A snapshot under key i covers the copies before i,
        // which are unchanged, so it is still valid: with keys 10 and 20 and i = 14 the decoding
        // resumes at 10. Without such a key it starts from the beginning.
        auto it = en->kayit.upper_bound(i);
        if (it != en->kayit.begin()) {
            --it;
            bas_kopya = {it->first, it->second};
            bas = &bas_kopya;
        }
        Kayitlar kayit;
        AramaDurumu d = _acgozlu(yeni, sabit_levhalar, stok, nullptr, &stoklar, bas, &kayit);
        if (d.kesildi) break;  // the best stays; a decoding cut short is not compared
        const AramaPuani p = _puan(d.levhalar, d.yerlesmeyen);
        if (p < en->puan) {
            // Snapshots at or before the resume point are the same for both orders.
            const std::size_t k0 = bas ? bas_kopya.first : 0;
            // Later snapshots are taken over from the new decoding, and old ones it did not
            // replace are erased below, since they describe the order just given up.
            for (auto& [k, v] : kayit)
                if (k > k0) en->kayit[k] = std::move(v);
            for (auto k = en->kayit.upper_bound(k0); k != en->kayit.end();)
                k = kayit.count(k->first) ? std::next(k) : en->kayit.erase(k);
            en->sira = std::move(yeni);
            en->durum = std::move(d);
            en->puan = p;
            // The accepted decoding ran to its end, so no copy of it is unreached any more, even
            // if the candidate it replaces had been cut short.
            ulasilmayan.clear();
            bildir();
        }
        deneme_bitti();
    }
    son_deneme = deneme;

    DizSonucu s;
    if (en) {
        s.levhalar = levhalari_al(en->durum.levhalar);
        s.yerlesmeyen = en->durum.yerlesmeyen;
        _arama_ulasilmayan = std::move(ulasilmayan);
    } else {
        for (const Levha& l : sabit_levhalar) s.levhalar.push_back(l.kopya());
    }
    // Copies already listed are counted, so a list completed earlier is not extended twice.
    // Without a candidate it lists the whole demand.
    eksikleri_tamamla(kalanlar, sabit_levhalar, s);
    return s;
}

}  // namespace velmorak
