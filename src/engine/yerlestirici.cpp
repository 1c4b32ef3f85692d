// Stand-alone multi-sheet placer: two start orders (largest area first,
// longest side first), then random swaps of the best order until the time
// budget is spent; every sheet fills from the left, first fit across sheets.
#include "engine/yerlestirici.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"

namespace velmorak {

namespace {

// Hands the value back so the constructor can check sizes inside its initializer list, before any
// shape is built; `ad` only names the quantity in the error text.
double sonlu(double v, const char* ad) {
    if (!std::isfinite(v)) throw DegerHatasi(std::string("Geçersiz ") + ad + ": " + std::to_string(v));
    return v;
}

}  // namespace

// ------------------------------------------------------------ result

YerlestirmeSonucu::YerlestirmeSonucu(std::vector<std::vector<SonucYerlesim>> plakalar_,
                                     std::vector<TurId> yerlesmeyenler_, double plaka_g,
                                     double plaka_y, PaylasilanParcalar parcalar_)
    : plakalar(std::move(plakalar_)),
      yerlesmeyenler(std::move(yerlesmeyenler_)),
      plaka_genislik(plaka_g),
      plaka_yukseklik(plaka_y),
      parcalar(std::move(parcalar_)) {}

// Sums the net areas of the placed parts over the full sheet, edge margin included: parts of
// 100000 and 150000 mm² on a 1000 x 500 sheet give 50 percent.
double YerlestirmeSonucu::plaka_kullanimi(std::size_t i) const {
    if (i >= plakalar.size())
        throw DegerHatasi("Levha numarası aralık dışında: " + std::to_string(i));
    double toplam = 0.0;
    for (const SonucYerlesim& y : plakalar[i]) {
        // The fields are public, so a part index is checked before it is used to reach into
        // `parcalar`.
        if (y.tur_id < 0 || static_cast<std::size_t>(y.tur_id) >= parcalar.size())
            throw DegerHatasi("Parça numarası aralık dışında: " + std::to_string(y.tur_id));
        toplam += parcalar[static_cast<std::size_t>(y.tur_id)]->alan;
    }
    const double levha_alani = plaka_genislik * plaka_yukseklik;
    // Written as a negated comparison so that a NaN area is rejected along with zero and negative
    // ones.
    if (!(levha_alani > 0.0)) throw DegerHatasi("Levha alanı sıfır: kullanım oranı hesaplanamaz");
    return 100.0 * toplam / levha_alani;
}

// Plain mean of the sheet percentages, which is fair because the sheets share one size. No sheets
// gives 0 without looking at the sheet size.
double YerlestirmeSonucu::ortalama_kullanim() const {
    if (plakalar.empty()) return 0.0;
    double toplam = 0.0;
    for (std::size_t i = 0; i < plakalar.size(); ++i) toplam += plaka_kullanimi(i);
    return toplam / static_cast<double>(plakalar.size());
}

std::vector<double> aci_listesi(const std::string& secenek) {
    if (secenek == "0/180") return {0, 180};
    if (secenek == "Sabit (döndürme yok)") return {0};
    if (secenek == "15° adım") {
        std::vector<double> a;
        // Runs from 0 to 345; 360 is left out since it would repeat 0.
        for (int i = 0; i < 24; ++i) a.push_back(15.0 * i);
        return a;
    }
    return {0, 90, 180, 270};
}

// ------------------------------------------------------------ placer

Yerlestirici::Yerlestirici(PaylasilanParcalar parcalar_, double plaka_g_, double plaka_y_,
                           std::optional<int> plaka_adedi_, double kenar_payi, double parca_araligi,
                           std::vector<double> acilar_)
    : parcalar(std::move(parcalar_)),
      plaka_g(sonlu(plaka_g_, "levha genişliği")),
      plaka_y(sonlu(plaka_y_, "levha yüksekliği")),
      plaka_adedi(plaka_adedi_),
      acilar(std::move(acilar_)) {
    sonlu(kenar_payi, "kenar payı");
    sonlu(parca_araligi, "parça aralığı");
    for (double a : acilar) sonlu(a, "açı");

    // Each part carries half the spacing, so two neighbours together keep the whole of it; the
    // simplification tolerance is added on top.
    const double sisirme = parca_araligi / 2 + SADELESTIRME_MM;
    std::set<double> tum_acilar{0.0};
    for (double a : acilar) {
        tum_acilar.insert(a);
        // Relative angles between two placed parts are prepared as well: the list {0, 90} yields
        // 0, 90 and 270, the last from 0 - 90 wrapped into a full turn.
        for (double b : acilar) tum_acilar.insert(floormod(b - a, 360.0));
    }
    for (std::size_t t = 0; t < parcalar.size(); ++t) {
        if (!parcalar[t]) throw DegerHatasi("Parça listesinde boş kayıt var");
        const Parca& p = *parcalar[t];
        // Built once per part and shared by its shapes at all angles.
        const TemelSekil temel(p.dis, p.delikler, sisirme);
        for (double a : tum_acilar)
            sekiller.ekle(std::make_shared<const Sekil>(static_cast<TurId>(t), a, temel));
    }
    // The inflation already provides part of the edge margin, so only the rest is taken off the
    // sheet. With margin 10 and spacing 5 that is 7.5 mm less the simplification tolerance; a
    // margin smaller than the inflation makes it negative, and the region then extends past the
    // sheet.
    const auto pay = tamsayiya<Tam>(yuvarla_cift((kenar_payi - sisirme) * OLCEK));
    const auto W = tamsayiya<Tam>(plaka_g * OLCEK);
    const auto H = tamsayiya<Tam>(plaka_y * OLCEK);
    if (std::max({std::abs(pay), std::abs(W), std::abs(H)}) > TAM_SINIR)
        throw DegerHatasi("Levha ölçüleri yerleştirme aralığının dışında");
    ic_bolge = {pay, pay, W - pay, H - pay};
}

// Arrays compare element by element, lower being better: fewer unplaced copies first, then fewer
// sheets, then a shorter fill of the last sheet. So {0, 2, 900} beats {0, 3, 100}, and both beat
// {1, 1, 50}.
Yerlestirici::Puan Yerlestirici::_puan(const std::vector<std::shared_ptr<Plaka>>& plakalar,
                                       const std::vector<TurId>& yerlesmeyen) {
    return {static_cast<Tam>(yerlesmeyen.size()), static_cast<Tam>(plakalar.size()),
            plakalar.empty() ? 0 : plakalar.back()->max_x};
}

// Tries each allowed angle and commits the position with the lowest score; on a tie the earlier
// angle in `acilar` stays. The sheet gets no part when false is returned.
bool Yerlestirici::_plakaya_koy(Plaka& plaka, TurId tur_id) {
    std::optional<Konum> en_iyi;
    std::shared_ptr<const Sekil> secilen;
    for (double a : acilar) {
        auto B = sekiller.sekil(tur_id, a);
        const auto k = plaka.en_iyi_konum(*B, onbellek);
        if (k && (!en_iyi || k->puan < en_iyi->puan)) {
            en_iyi = k;
            secilen = std::move(B);
        }
    }
    if (!en_iyi) return false;
    plaka.yerlestir(std::move(secilen), en_iyi->px, en_iyi->py);
    return true;
}

// First fit: each copy goes to the earliest sheet that takes it, and a new sheet is opened only
// when none does.
Yerlestirici::Deneme Yerlestirici::_yerlestir(const std::vector<TurId>& sira) {
    Deneme d;
    for (std::size_t k = 0; k < sira.size(); ++k) {
        const TurId t = sira[k];
        // Checked before each copy, so a stop takes effect once the copy in hand is finished.
        if (durdur) {
            // Copies a stop leaves untried count as not placed, so a stopped
            // trial never looks like a complete one.
            d.yerlesmeyen.insert(d.yerlesmeyen.end(), sira.begin() + static_cast<std::ptrdiff_t>(k),
                                 sira.end());
            break;
        }
        // Marks this part as failed on a sheet whatever the angle. Sheets only gain parts during a
        // trial, so later copies of the same part can skip that sheet instead of repeating the
        // search.
        const BasarisizAnahtar anahtar{t, std::nullopt};
        bool kondu = false;
        for (const auto& plaka : d.plakalar) {
            if (plaka->basarisiz_turler.count(anahtar)) continue;
            if (_plakaya_koy(*plaka, t)) {
                kondu = true;
                break;
            }
            plaka->basarisiz_turler.insert(anahtar);
        }
        if (kondu) continue;
        // The loop goes on after the sheet limit is reached, because a later, smaller part may
        // still fit on an open sheet.
        if (plaka_adedi && static_cast<Tam>(d.plakalar.size()) >= *plaka_adedi) {
            d.yerlesmeyen.push_back(t);
            continue;
        }
        auto yeni = std::make_shared<Plaka>(static_cast<int>(d.plakalar.size()), ic_bolge);
        // The sheet joins the list only if the copy fits on it; a part too big for an empty sheet
        // therefore leaves no empty sheet in the result or the score.
        if (_plakaya_koy(*yeni, t))
            d.plakalar.push_back(std::move(yeni));
        else
            d.yerlesmeyen.push_back(t);
    }
    d.puan = _puan(d.plakalar, d.yerlesmeyen);
    return d;
}

// Turns integer positions back into mm. The shape's own `kaydirma_mm` is added so that the shift
// applies to the part's original points; without a trial the result has no sheets.
YerlestirmeSonucu Yerlestirici::_sonuca_cevir(const std::optional<Deneme>& en_iyi) const {
    if (!en_iyi) return YerlestirmeSonucu({}, {}, plaka_g, plaka_y, parcalar);
    std::vector<std::vector<SonucYerlesim>> levhalar;
    for (const auto& plaka : en_iyi->plakalar) {
        std::vector<SonucYerlesim> l;
        for (const Yerlesen& y : plaka->yerlesenler) {
            const Sekil& B = *y.sekil;
            l.push_back({B.tur_id, B.aci,
                         static_cast<double>(y.px) / OLCEK + B.kaydirma_mm.first,
                         static_cast<double>(y.py) / OLCEK + B.kaydirma_mm.second});
        }
        levhalar.push_back(std::move(l));
    }
    return YerlestirmeSonucu(std::move(levhalar), en_iyi->yerlesmeyen, plaka_g, plaka_y, parcalar);
}

// Keeps the best trial found and derives new orders from it, so accepted swaps accumulate.
// `sure_sn` limits only the random phase: both start orders run even with a budget of 0, unless
// stopped.
YerlestirmeSonucu Yerlestirici::calistir(double sure_sn, const Ilerleme& ilerleme) {
    std::vector<TurId> kopyalar;
    for (std::size_t t = 0; t < parcalar.size(); ++t)
        for (int k = 0; k < parcalar[t]->adet; ++k) kopyalar.push_back(static_cast<TurId>(t));
    if (kopyalar.empty()) return _sonuca_cevir(std::nullopt);
    // The sort keys below read `acilar[0]`, so an empty list must be refused first.
    if (acilar.empty()) throw DegerHatasi("Denenecek açı yok");

    auto alan = [&](TurId t) { return sekiller.sekil(t, acilar[0])->alan; };
    auto uzun_kenar = [&](TurId t) {
        const auto s = sekiller.sekil(t, acilar[0]);
        return std::max(s->genislik, s->yukseklik);
    };
    std::vector<TurId> alan_sirasi = kopyalar;
    // Negated keys sort in descending order, and the stable sort keeps copies with equal keys in
    // part order, which makes the start orders repeatable.
    std::stable_sort(alan_sirasi.begin(), alan_sirasi.end(),
                     [&](TurId a, TurId b) { return -alan(a) < -alan(b); });
    std::vector<TurId> kenar_sirasi = kopyalar;
    std::stable_sort(kenar_sirasi.begin(), kenar_sirasi.end(),
                     [&](TurId a, TurId b) { return -uzun_kenar(a) < -uzun_kenar(b); });

    // The fixed seed repeats the same sequence of random draws on each run; how many trials fit
    // still depends on the clock.
    std::mt19937 rng(42);
    const auto baslangic = std::chrono::steady_clock::now();
    std::optional<Deneme> en_iyi;
    std::vector<TurId> en_iyi_sira;
    int deneme_no = 0;

    auto dene = [&](const std::vector<TurId>& sira) {
        Deneme d = _yerlestir(sira);
        // A stopped trial is dropped, unless nothing was accepted yet: its
        // copies are all accounted for, and an empty result would hide them.
        if ((!durdur && (!en_iyi || d.puan < en_iyi->puan)) || !en_iyi) {
            en_iyi = std::move(d);
            en_iyi_sira = sira;
        }
    };
    // Called after each trial, improved or not, and always hands over the best result so far
    // rather than the latest one.
    auto bildir = [&] {
        if (ilerleme) ilerleme(deneme_no, _sonuca_cevir(en_iyi));
    };

    for (const auto* sira : {&alan_sirasi, &kenar_sirasi}) {
        ++deneme_no;
        dene(*sira);
        bildir();
        if (durdur) break;
    }

    // When all copies are of one part, a swap cannot change the order, and the loop below would
    // spin until the time ran out.
    const bool farkli = std::any_of(kopyalar.begin(), kopyalar.end(),
                                    [&](TurId t) { return t != kopyalar[0]; });
    const std::size_t n = kopyalar.size();
    auto gecen = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - baslangic).count();
    };
    // Time is checked between trials, so the last one may finish after the budget.
    while (!durdur && gecen() < sure_sn && farkli) {
        std::vector<TurId> s = en_iyi_sira;
        const int takas = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int k = 0; k < takas; ++k) {
            const auto i = static_cast<Tam>(
                std::uniform_int_distribution<std::size_t>(0, n - 1)(rng));
            const int d = std::uniform_int_distribution<int>(-4, 4)(rng);
            // Swaps stay within four places and are clamped to the list: with 10 copies, i = 8 and
            // d = 4 give 9 instead of 12.
            const Tam j = std::min<Tam>(static_cast<Tam>(n) - 1,
                                                          std::max<Tam>(0, i + d));
            std::swap(s[static_cast<std::size_t>(i)], s[static_cast<std::size_t>(j)]);
        }
        // Swapping a position with itself or with a copy of the same part can leave the order as
        // it was; such a draw costs no trial and no trial number.
        if (s == en_iyi_sira) continue;
        ++deneme_no;
        dene(s);
        bildir();
    }
    return _sonuca_cevir(en_iyi);
}

}  // namespace velmorak
