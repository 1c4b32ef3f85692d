// The banded layout: part types with many copies laid in their densest
// lattice pattern, band after band along the sheets, the rest filled in by
// the ordinary one-copy placement; and the pattern run that keeps it unless
// the mixed run of the same job is better.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_desen.h"
#include "engine/iyilestirme.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

// Rounds to a whole number for the messages, with no decimals or thousands mark: 1249.6 becomes
// "1250". The output is bounded by the buffer, so an enormous value is cut short rather than
// overrunning it.
std::string tam_yazi(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", x);
    return b;
}

}  // namespace

// Gives the axis along which bands follow each other: 0 stacks them along y, 1 along x. A
// non-empty _zorla_yon wins over the "yon" option, and any other word falls through to the shape
// of the interior, where the bands advance along the longer side. An interior of 3000 by 1500
// gives 1; a square one gives 0.
int Motor::_dolgu_ekseni(const IcBolge& ic) const {
    std::string yon = "Otomatik";
    if (const auto y = metin(secenek, "yon")) yon = *y;
    if (_zorla_yon && !_zorla_yon->empty()) yon = *_zorla_yon;
    if (yon == "Yatay" || yon == "Sol" || yon == "Sağ") return 1;
    if (yon == "Dikey" || yon == "Alt" || yon == "Üst") return 0;
    return (ic.x1 - ic.x0) <= (ic.y1 - ic.y0) ? 0 : 1;
}

// Picks the types worth a band, largest single part first, each with its pattern for the interior
// of the given sheet. Ids from n up are virtual types and are passed over, as are types with fewer
// than ESIK copies. The order of the result is the order in which _bantli_kur lays the bands.
std::vector<std::pair<int, desen::Desen>> Motor::_bant_turleri(const Kalanlar& kalanlar, const IcBolge& ic, int ax) {
    std::vector<std::pair<int, desen::Desen>> sonuc;
    const Tam W = ic.x1 - ic.x0, H = ic.y1 - ic.y0;
    std::vector<std::pair<int, int>> sirali(kalanlar.begin(), kalanlar.end());
    // The sort is stable so that types of equal area keep the order of kalanlar and the same job
    // gives the same bands.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [&](const auto& a, const auto& b) { return _tur(a.first).alan() > _tur(b.first).alan(); });
    const int n = static_cast<int>(is_.parcalar.size());
    // A pattern search that a stop cuts ends the choice; the types chosen before stay.
    for (const auto& [t, adet] : sirali) {
        if (durdur) break;
        if (adet < desen::ESIK || t < 0 || t >= n) continue;
        std::optional<desen::Desen> d;
        try {
            d = desen::en_iyi_desen(*this, t, ax, {W, H}, ic);
        } catch (const Kesinti&) {
            break;
        }
        if (!d) continue;
        // The pattern is tried on the whole interior first; one that puts down fewer than two
        // copies there repeats nothing and is dropped.
        if (desen::dose(*d->blok, d->v1, d->v2, ic, ax).size() >= 2) sonuc.emplace_back(t, std::move(*d));
    }
    return sonuc;
}

// Makes the patterns and their positions on one empty sheet of the given stock, without laying
// anything. Unlike _bant_turleri it lets a Kesinti from the search pass to the caller. The
// positions are worked out before the pattern is moved into the plan, since dose reads it.
Motor::DesenPlani Motor::_desen_plani(const Kalanlar& kalanlar, int stok_no) {
    if (stok_no < 0 || static_cast<std::size_t>(stok_no) >= is_.stoklar.size())
        throw AnahtarHatasi("Stok listede yok: " + std::to_string(stok_no));
    const Stok& st = is_.stoklar[static_cast<std::size_t>(stok_no)];
    const IcBolge ic = _ic_bolge(st.genislik, st.yukseklik, marj(stok_no));
    DesenPlani plan;
    plan.ax = _dolgu_ekseni(ic);
    std::vector<std::pair<int, int>> sirali(kalanlar.begin(), kalanlar.end());
    // Ranks by the area of all copies together, not of one part: 10 copies of area 500 (5000) come
    // before 8 of area 600 (4800).
    std::stable_sort(sirali.begin(), sirali.end(), [&](const auto& a, const auto& b) {
        return _tur(a.first).alan() * a.second > _tur(b.first).alan() * b.second;
    });
    const int n = static_cast<int>(is_.parcalar.size());
    for (const auto& [t, adet] : sirali) {
        if (adet < desen::ESIK || t < 0 || t >= n) continue;
        std::optional<desen::Desen> d = desen::en_iyi_desen(*this, t, plan.ax, {ic.x1 - ic.x0, ic.y1 - ic.y0}, ic);
        if (!d) continue;
        std::vector<desen::Yer> yer = desen::dose(*d->blok, d->v1, d->v2, ic, plan.ax);
        if (yer.size() >= 2) plan.planlar.emplace_back(t, std::pair{std::move(*d), std::move(yer)});
    }
    return plan;
}

// Builds the banded layout sheet by sheet: bands first, then single copies in what is left. Gives
// nullopt when no stock has a sheet left or no type gets a pattern; a layout that comes back may
// still list copies that found no place.
std::optional<Motor::BantliSonuc> Motor::_bantli_kur(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar) {
    const StokSirasi stoklar = _stok_sirasi();
    if (stoklar.empty()) return std::nullopt;
    std::vector<std::optional<int>> stok_kalan = stok_kalanlari(sabit_levhalar);
    // An empty count stands for unlimited stock, so only a count that has reached zero rules a
    // stock out.
    auto uygun = [&](int no) {
        const auto& k = stok_kalan.at(static_cast<std::size_t>(no));
        return !k || *k > 0;
    };
    std::optional<int> stok_no;
    for (const auto& [no, s] : stoklar)
        if (uygun(no)) {
            stok_no = no;
            break;
        }
    if (!stok_no) return std::nullopt;
    auto ic_of = [&](int no) {
        const Stok& s = is_.stoklar.at(static_cast<std::size_t>(no));
        return _ic_bolge(s.genislik, s.yukseklik, marj(no));
    };
    IcBolge ic = ic_of(*stok_no);
    const int ax = _dolgu_ekseni(ic);
    // Only the stop flag ends the layout: a deadline the caller's searches
    // left on the cache would cut the one-copy fill and leave copies out on
    // unlimited stock.
    struct IptalGeri {
        // The old callback is held here and put back by the destructor, so it returns on every way
        // out, the early nullopt and an exception included. It must be copied before the next
        // assignment replaces it.
        NfpOnbellek& o;
        std::function<bool()> eski;
        ~IptalGeri() { o.iptal = std::move(eski); }
    } geri_al{*onbellek, onbellek->iptal};
    onbellek->iptal = [this]() { return durdur.load(); };
    std::optional<double> son_an_eski = _son_an;
    // Does the same for _son_an, which is cleared only once its old value is held.
    struct SonGeri {
        std::optional<double>& hedef;
        std::optional<double> eski;
        ~SonGeri() { hedef = eski; }
    } son_geri{_son_an, son_an_eski};
    _son_an.reset();
    // Patterns and axis are chosen once, for the first stock that has sheets. When the loop below
    // passes to another stock only ic changes, and the same lattices are laid into the new
    // interior.
    const std::vector<std::pair<int, desen::Desen>> desenler = _bant_turleri(kalanlar, ic, ax);
    if (desenler.empty()) {
        // Types of many copies with no pattern on the sheet (too large for
        // two copies, or so small at no gap that the lattice is past what
        // a run may place) are not "no type of many copies".
        const bool cok_kopyali = std::any_of(kalanlar.begin(), kalanlar.end(),
                                             [](const auto& e) { return e.second >= desen::ESIK; });
        desen_bilgi = cok_kopyali ? "Desen kullanılmadı: 8 ve daha fazla kopyası olan parçalardan levhaya desen kurulamadı."
                                  : "Desen kullanılmadı: 8 ve daha fazla kopyası olan parça yok.";
        return std::nullopt;
    }
    BantliSonuc r;
    // Counts how many copies a sheet holds when the type has it to itself; _desenli_diz shows
    // these figures in its message.
    for (const auto& [t, d] : desenler)
        r.tam_levha.emplace_back(t, static_cast<int>(desen::dose(*d.blok, d.v1, d.v2, ic, ax).size()));
    Kalanlar kalan = kalanlar;
    // The fixed sheets lead the result unchanged. They were already counted in stok_kalanlari, so
    // they are not taken off the stock again.
    for (const Levha& l : sabit_levhalar) r.levhalar.push_back(l.kopya());
    bool kesildi = false;
    // Despite the name no clock is read: this turns true only on the stop flag or after a
    // placement ended in Kesinti.
    auto sure_bitti = [&]() { return kesildi || durdur; };
    auto kalan_var = [&]() {
        return std::any_of(kalan.begin(), kalan.end(), [](const auto& e) { return e.second > 0; });
    };

    while (kalan_var() && !sure_bitti()) {
        // When the current stock runs out, the first one in the order that still has sheets takes
        // over. With none left the loop ends and the remaining copies are reported as not placed.
        if (!uygun(*stok_no)) {
            std::optional<int> yeni;
            for (const auto& [no, s] : stoklar)
                if (uygun(no)) {
                    yeni = no;
                    break;
                }
            if (!yeni) break;
            stok_no = yeni;
            ic = ic_of(*stok_no);
        }
        auto [levha, plaka] = _yeni_levha(*stok_no);
        // P is the line where the next band may start. It begins at the near edge of the interior
        // and only moves forward.
        Tam P = ax == 0 ? ic.y0 : ic.x0;
        long long konan = 0;
        for (const auto& [t, d] : desenler) {
            const auto it = kalan.find(t);
            if (it == kalan.end() || it->second <= 0) continue;
            // The strip from P to the far edge, over the full width across the axis. A strip with
            // no room left is skipped, and the type's copies wait for the fill or the next sheet.
            const IcBolge alt = ax == 0 ? IcBolge{ic.x0, P, ic.x1, ic.y1} : IcBolge{P, ic.y0, ic.x1, ic.y1};
            if (alt.x1 - alt.x0 <= 0 || alt.y1 - alt.y0 <= 0) continue;
            const auto gruplar = desen::dose_gruplu(*d.blok, d.v1, d.v2, alt, ax);
            if (gruplar.empty()) continue;
            std::vector<desen::Yer> koy;
            // Groups are taken whole, in order, until the copies run out, and the last may be
            // taken in part: with 10 copies left and groups of 4, the band gets 4, 4 and 2.
            for (const auto& g : gruplar) {
                const long long eksik = it->second - static_cast<long long>(koy.size());
                if (eksik <= 0) break;
                for (std::size_t i = 0; i < g.size() && static_cast<long long>(i) < eksik; ++i) koy.push_back(g[i]);
            }
            for (const desen::Yer& y : koy) {
                // The shape id carries both type and mirroring as twice the type plus one if
                // mirrored: id 7 is type 3 mirrored, id 6 is type 3 as drawn.
                const int tur = static_cast<int>(y.sek->tur_id / 2);
                const bool ayna = (y.sek->tur_id % 2) != 0;
                plaka.yerlestir(y.sek, y.px, y.py);
                levha.parcalar.push_back(_yerlesime(*y.sek, y.px, y.py, tur, ayna));
                // Moves P to the farthest edge of the shapes laid so far, so the next type's strip
                // starts beyond this whole band.
                P = std::max(P, ax == 0 ? y.py + y.sek->yukseklik : y.px + y.sek->genislik);
            }
            it->second -= static_cast<int>(koy.size());
            konan += static_cast<long long>(koy.size());
        }
        // The rest of the sheet: every type with copies left, largest first.
        std::vector<std::pair<int, int>> dolgu;
        // The list is a snapshot, because the counts in kalan change while it is walked. It also
        // takes in banded types with copies left over and types too few for a pattern.
        for (const auto& e : kalan)
            if (e.second > 0) dolgu.push_back(e);
        std::stable_sort(dolgu.begin(), dolgu.end(),
                         [&](const auto& a, const auto& b) { return _tur(a.first).alan() > _tur(b.first).alan(); });
        for (const auto& [t, n0] : dolgu) {
            // A reference, so each copy placed is taken off kalan itself.
            int& sayi = kalan[t];
            try {
                while (sayi > 0 && !sure_bitti()) {
                    // The first copy that finds no place ends this type on this sheet; smaller
                    // types still get their turn.
                    if (!_plakaya_dene(levha, plaka, t, std::nullopt)) break;
                    --sayi;
                    ++konan;
                }
            } catch (const Kesinti&) {
                // From here sure_bitti holds, so the later types place nothing and no new sheet is
                // begun. What already lies on this sheet is still kept.
                kesildi = true;
            }
        }
        // A fresh sheet that took nothing is discarded without being charged to the stock. Without
        // this exit, copies that fit nowhere would open sheets forever on unlimited stock.
        if (konan == 0) break;
        r.levhalar.push_back(std::move(levha));
        auto& k = stok_kalan.at(static_cast<std::size_t>(*stok_no));
        if (k) --*k;
    }
    // After a stop every copy left is one whose turn never came: on a fresh
    // sheet it might well have fitted.
    const bool durdu = kesildi || durdur;
    // Both lists hold one entry per copy: three copies left of type 5 give 5, 5, 5.
    for (const auto& [t, n0] : kalan)
        for (int i = 0; i < n0; ++i) {
            r.yerlesmeyen.push_back(t);
            if (durdu) r.ulasilmayan.push_back(t);
        }
    return r;
}

// Measures how far the parts reach from the edge they gather at, 0 for an empty sheet. On a sheet
// 3000 wide gathered at "Sağ", a farthest part whose left side is at 2200 gives 800.
double Motor::_yon_boyu(const Levha& levha) {
    if (levha.parcalar.empty()) return 0.0;
    // The plate is built only to learn which gathering edge applies to a sheet of this size.
    const std::string yon = _Plaka(0, _ic_bolge(levha.genislik, levha.yukseklik, marj(levha.stok_no))).yon;
    double en = -std::numeric_limits<double>::infinity();
    for (const Yerlesim& y : levha.parcalar) {
        const auto k = _gercek_kutu(y);
        double v = 0.0;
        if (yon == "Sol") v = k[2];
        else if (yon == "Sağ") v = levha.genislik - k[0];
        else if (yon == "Üst") v = levha.yukseklik - k[1];
        else v = k[3];
        en = std::max(en, v);
    }
    return yuvarla_cift(en);
}

// Words the reason the mixed layout won, so it is meant to be called only when it did. With scores
// of 0 left out and 3 sheets against 0 and 4, the first test is equal and the second gives the
// reason "uses fewer sheets".
std::string karisik_gerekcesi(const SonucPuani& karisik, double karisik_son, const SonucPuani& bantli,
                              double bantli_son, bool en) {
    // The first difference of the score is the reason: copies left out,
    // then sheets, then the last sheet's length.
    if (karisik[0] != bantli[0]) {
        const std::string K = tam_yazi(karisik[0]), B = tam_yazi(bantli[0]);
        return en ? "places more parts (not placed: " + K + " — banded: " + B + ")"
                  : "daha çok parça yerleştiriyor (yerleşmeyen: " + K + " — bantlı: " + B + ")";
    }
    if (karisik[1] != bantli[1]) {
        const std::string K = tam_yazi(karisik[1]), B = tam_yazi(bantli[1]);
        return en ? "uses fewer sheets (" + K + " sheets — banded: " + B + ")"
                  : "daha az levha kullanıyor (" + K + " levha — bantlı: " + B + " levha)";
    }
    return en ? "last sheet is shorter (" + tam_yazi(karisik_son) + " mm — banded: " + tam_yazi(bantli_son) + " mm)"
              : "son levha daha kısa (" + tam_yazi(karisik_son) + " mm — bantlı: " + tam_yazi(bantli_son) + " mm)";
}

// Lays the banded version, then the mixed one, and keeps the better. Gives nullopt when no banded
// layout could be made, and leaves the choice of what to run instead to the caller.
std::optional<DizSonucu> Motor::_desenli_diz(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar,
                                             double sure_sn, const AramaIlerleme& ilerleme, bool her_zaman) {
    const double bas = pas_saati();
    // Checked before any layout starts, so a bad time changes nothing; the value is needed only
    // for the mixed run's budget.
    if (!std::isfinite(sure_sn)) throw DegerHatasi("Geçersiz süre");
    // The banded layout has no budget of its own: only a stop ends it.
    std::optional<BantliSonuc> b = _bantli_kur(kalanlar, sabit_levhalar);
    if (!b) return std::nullopt;
    std::set<int> turler;
    std::string T;
    const bool en_t = dil_ingilizce && dil_ingilizce();  // the list goes into either language's line
    for (const auto& [t, n] : b->tam_levha) {
        turler.insert(t);
        if (!T.empty()) T += ", ";
        T += oldugu_gibi(is_.parcalar.at(static_cast<std::size_t>(t))->ad) +
             (en_t ? ": " + std::to_string(n) + " per sheet" : ": levha başına " + std::to_string(n));
    }
    // Set as soon as a banded layout exists, and it stays set even if the mixed one is chosen
    // below.
    _bant_turler = turler;
    // After a stop there is no mixed run to compare with, so the banded layout is returned as it
    // stands.
    if (durdur || her_zaman) {
        son_desen = true;
        desen_bilgi = t_doldur("Bantlı (desenli) yerleşim kullanıldı ({0}).", {T});
        _arama_ulasilmayan = std::move(b->ulasilmayan);  // the copies a stop left before their turn
        return DizSonucu{std::move(b->levhalar), std::move(b->yerlesmeyen)};
    }
    // The mixed run gets what the banded layout left of the time, but at least one second: of 20 s
    // with 5 s used it gets 15 s, of 3 s with 5 s used it gets 1 s.
    const double pay = std::max(1.0, sure_sn - (pas_saati() - bas));
    DizSonucu karisik = _diz1(Kalanlar(kalanlar), sabit_levhalar, pay, ilerleme);
    const SonucPuani p1 = _sonuc_puani(b->levhalar, b->yerlesmeyen);
    const SonucPuani p0 = _sonuc_puani(karisik.levhalar, karisik.yerlesmeyen);
    // The last sheet is measured along the gathering edge of its sheet state:
    // from the origin, a banded layout on "Sağ" or "Üst" would look short.
    const double M1 = b->levhalar.empty() ? 0.0 : _yon_boyu(b->levhalar.back());
    const double M0 = karisik.levhalar.empty() ? 0.0 : _yon_boyu(karisik.levhalar.back());
    // Only copies left out and sheet count are compared here, in that order; the third criterion
    // is the length measured above, not the score's own.
    const std::pair<double, double> c1{p1[0], p1[1]}, c0{p0[0], p0[1]};
    // On equal counts the banded layout wins even when its last sheet is longer, as long as the
    // excess is within _duzen_payi.
    const bool bantli = c1 < c0 || (c1 == c0 && M1 <= M0 + _duzen_payi());
    son_desen = bantli;
    const std::string S0 = tam_yazi(p0[1]);
    const bool en = dil_ingilizce && dil_ingilizce();
    if (bantli) {
        desen_bilgi = en ? "Banded layout used (" + T + "); last sheet " + tam_yazi(M1) + " mm (mixed: " + S0 +
                               " sheets, last sheet " + tam_yazi(M0) + " mm)."
                         : "Bantlı yerleşim kullanıldı (" + T + "); son levha " + tam_yazi(M1) +
                               " mm (karışık dizilim: " + S0 + " levha, son levha " + tam_yazi(M0) + " mm).";
        _arama_ulasilmayan = std::move(b->ulasilmayan);  // the copies a stop left before their turn
        return DizSonucu{std::move(b->levhalar), std::move(b->yerlesmeyen)};
    }
    const std::string R = karisik_gerekcesi(p0, M0, p1, M1, en);
    desen_bilgi = en ? "Mixed nesting chosen over banded layout: " + R +
                           ". For banded, set Auto nest → Pattern layout: Always."
                     : "Bantlı yerleşim yerine karışık dizilim seçildi: " + R +
                           ". Bantlı istiyorsanız Otomatik yuva → Desenli yerleşim: Her zaman.";
    return karisik;
}

}  // namespace velmorak
