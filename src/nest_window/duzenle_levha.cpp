// Hand edits of the active sheet: push to an edge and alignment, like parts,
// emptying a sheet, the cut order (method, corner, manual order moves), order
// links and sequence groups, common-edge group dissolving, arrays, quick
// remnants, skeleton lines and name labels.
#include <algorithm>
#include <cmath>

#include "cam/kesim_plani.h"
#include "core/dil.h"
#include "core/numbers.h"
#include "dialogs/nest_diyaloglar.h"
#include "nest_window/cakisma_denetimi.h"
#include "nest_window/duzenle.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/tuval_mantik.h"

namespace velmorak::nest {

// Applies the hand commands to the active sheet. The usual path is to fetch the sheet with
// levha_yaz(), check the selection, take an undo snapshot with _kaydet_geri(), change the sheet
// and finish with _degisiklik(). Copies are known by their position in l->parcalar; the selection,
// manual order, groups and labels all hold such positions, so they must follow when that list
// changes. After waiting for the worker a command fetches the sheet pointer again. Dialogs are
// first looked up in the one shared object returned here, and an empty slot opens the real dialog.
DuzenlemeDiyaloglari& duzenleme_diyaloglari() {
    static DuzenlemeDiyaloglari d;
    return d;
}

namespace {

// The box is x0, y0, x1, y1 in sheet mm, from the canvas's contour cache. Push and align work with
// it and not with c.x and c.y, which need not lie on the part's edge.
std::array<double, 4> kutu(NestPenceresi& n, const Yerlesim& y) { return n.tv.kontur.al(*n.is_, y).kutu; }

// nearbyint follows the current rounding mode; by default halves go to the even neighbour, so
// 250.5 gives "250" and 251.5 gives "252".
std::string tam_metin(double v) { return std::to_string(static_cast<long long>(std::nearbyint(v))); }

// Reads the overlap set as it stands, which is why _hizala asks only after _degisiklik.
bool secili_cakisiyor(const NestPenceresi& n) {
    for (int i : n.tv.secili)
        if (n.tv.cakisanlar.contains(i)) return true;
    return false;
}

// A simulation belongs to the cut order it was made for, so the commands that change the order let
// go of it.
void sim_birak(NestPenceresi& n) { n.tv.sim.reset(); }

void yol_goster_ac(NestPenceresi& n) {
    // The path display is held in the ribbon's variable, the window and the canvas; all of them
    // are set together so that they cannot disagree.
    n.yol_goster_var.ata(true);
    n.yol_goster = true;
    n.tv.yol_goster = true;
}

}  // namespace

// ------------------------------------------------------------ push, align

void _kenara_yasla(NestPenceresi& n, const std::string& yon) {
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) {
        n.log("Önce levhada parça seçin.");
        return;
    }
    n._kaydet_geri();
    // The margin belongs to the stock of this sheet; a pushed part stops this far from the edge,
    // not on it.
    const double pay = n.motor->marj(l->stok_no);
    std::map<int, std::pair<double, double>> bas;
    // Must be taken before the first copy moves: gruplari_izle compares the sheet with this state
    // to see which groups moved as one.
    const KopyaDurumu once = KopyaDurumu::al(*l, n.tv.secili);
    for (int i : n.tv.secili) {
        if (i < 0 || static_cast<std::size_t>(i) >= l->parcalar.size()) continue;
        Yerlesim& c = l->parcalar[static_cast<std::size_t>(i)];
        // The old place is kept by index, so that the message can later tell which copies really
        // moved.
        bas[i] = {c.x, c.y};
        // With a margin of 10 and a box starting at 35, "sol" shifts the copy by 10 - 35 = -25. On
        // a sheet 3000 wide a box ending at 2900 goes by 3000 - 10 - 2900 = 90 for "sag". Any word
        // but the three tested means the top edge.
        const auto [x0, y0, x1, y1] = kutu(n, c);
        if (yon == "sol") c.x += pay - x0;
        else if (yon == "sag") c.x += (l->genislik - pay) - x1;
        else if (yon == "alt") c.y += pay - y0;
        else c.y += (l->yukseklik - pay) - y1;
    }
    // Each copy goes its own way to the edge: a group keeps its shared cuts
    // only when all of it went the same way.
    if (gruplari_izle(*l, once) > 0) n.log("Ortak kenar grubu çözüldü.");
    // When the correction command is in the table it runs in place of the plain change notice. It
    // may shift copies again, so the moved ones are counted only afterwards.
    if (komut_var("_sonra_duzelt")) komut_calistir(n, "_sonra_duzelt");
    else n._degisiklik(n.tv.secili);
    // Fetched again because the sheet may be another object after the call above; without a sheet
    // the count stays 0.
    l = n.levha_yaz();
    int sayi = 0;
    if (l)
        for (const auto& [i, xy] : bas)
            if (static_cast<std::size_t>(i) < l->parcalar.size()) {
                const Yerlesim& c = l->parcalar[static_cast<std::size_t>(i)];
                // Compares the final place with the first one, so a part that was pushed and then
                // put back counts as not moved. Differences up to 1e-6 mm are taken as rounding
                // noise.
                if (std::abs(c.x - xy.first) > 1e-6 || std::abs(c.y - xy.second) > 1e-6) ++sayi;
            }
    const std::string taraf = yon == "sol" ? "soluna" : yon == "sag" ? "sağına" : yon == "alt" ? "altına" : "üstüne";
    if (sayi > 0) n.log(std::to_string(sayi) + " parça plakanın " + taraf + " yaslandı.");
    else n.log("Seçili parça plakanın " + taraf + " yaslanamadı: o tarafta boş yer yok.");
}

void _hizala(NestPenceresi& n, const std::string& yon) {
    Levha* l = n.levha_yaz();
    // Only indices that exist on the sheet count towards the minimum of two, so a stale selection
    // entry cannot stand in for a second part.
    std::vector<int> secili;
    if (l)
        for (int i : n.tv.secili)
            if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size()) secili.push_back(i);
    if (!l || secili.size() < 2) {
        n.log("Hizalama için en az iki parça seçin.");
        return;
    }
    std::map<int, std::array<double, 4>> kutular;
    // Every box is measured before any copy moves, because the common line must come from the
    // places the user sees.
    for (int i : secili) kutular[i] = kutu(n, l->parcalar[static_cast<std::size_t>(i)]);
    // Starts beyond any sheet, so the first box replaces it. Boxes starting at 40, 25 and 60 give
    // ref 25 for "sol", and the copies move by -15, 0 and -35: the outermost part stays put and
    // the others come to it.
    double ref = yon == "sol" || yon == "alt" ? 1e300 : -1e300;
    for (const auto& [i, k] : kutular) {
        if (yon == "sol") ref = std::min(ref, k[0]);
        else if (yon == "sag") ref = std::max(ref, k[2]);
        else if (yon == "alt") ref = std::min(ref, k[1]);
        else ref = std::max(ref, k[3]);
    }
    n._kaydet_geri();
    const KopyaDurumu once = KopyaDurumu::al(*l, n.tv.secili);
    for (const auto& [i, k] : kutular) {
        Yerlesim& c = l->parcalar[static_cast<std::size_t>(i)];
        if (yon == "sol") c.x += ref - k[0];
        else if (yon == "sag") c.x += ref - k[2];
        else if (yon == "alt") c.y += ref - k[1];
        else c.y += ref - k[3];
    }
    // A group moves along only when all of it moved by one distance; else
    // its shared cuts would stay where its copies no longer are.
    if (gruplari_izle(*l, once) > 0) n.log("Ortak kenar grubu çözüldü.");
    // Passes a copy of the selection, so a change to n.tv.secili during the call cannot alter the
    // set being worked on.
    n._degisiklik(std::set<int>(n.tv.secili));
    if (secili_cakisiyor(n)) n.log("⚠ Hizalama sonrası çakışan parça var (kırmızı).");
}

// ---------------------------------------------------- like parts, emptying

void _ayni_parcalari_sec(NestPenceresi& n) {
    const Levha* l = n.levha();
    if (!l) return;
    std::set<int> turler;
    for (int i : n.tv.secili)
        if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size())
            turler.insert(l->parcalar[static_cast<std::size_t>(i)].tur);
    // The part list decides only when nothing at all is selected on the sheet; otherwise the kinds
    // come from the selected copies.
    if (n.tv.secili.empty()) turler = n.liste_secili;
    if (turler.empty()) {
        n.log("Önce levhada bir parça ya da listede bir parça türü seçin.");
        return;
    }
    // The new set replaces the old selection and takes in every copy of those kinds on this sheet,
    // leaving other sheets alone.
    std::set<int> yeni;
    for (std::size_t i = 0; i < l->parcalar.size(); ++i)
        if (turler.contains(l->parcalar[i].tur)) yeni.insert(static_cast<int>(i));
    n.tv.secili = yeni;
    n.log(std::to_string(yeni.size()) + " aynı parça seçildi.");
    n._ciz();
}

void _levhayi_bosalt(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    // Tested before the snapshot, so that an empty sheet leaves no undo step that changes nothing.
    if (!l || l->parcalar.empty()) return;
    n._kaydet_geri();
    l->parcalar.clear();
    // Records that name copies by index would point at nothing once the list is empty, hence the
    // empty mapping. The manual order and the selection are cleared on their own for the same
    // reason.
    l->indeksleri_esle({});
    l->elle_sira.reset();
    n.tv.secili.clear();
    n.log("Levhadaki tüm parçalar kaldırıldı.");
    n._degisiklik();
}

// ------------------------------------------------------------- cut order

std::vector<int> _guncel_sira(const NestPenceresi& n, const Levha& l) { return parca_sirasi(*n.is_, l); }

std::vector<int> sira_kaydir(const std::vector<int>& sira, const std::set<int>& secili, const std::string& nereye) {
    std::vector<int> sec, diger;
    // Splits the order without disturbing the sequence inside either half. For the order 4 1 3 0 2
    // with 3 and 2 selected, "ilk" gives 3 2 4 1 0 and "son" gives 4 1 0 3 2.
    for (int i : sira) (secili.contains(i) ? sec : diger).push_back(i);
    if (nereye == "ilk") {
        sec.insert(sec.end(), diger.begin(), diger.end());
        return sec;
    }
    if (nereye == "son") {
        diger.insert(diger.end(), sec.begin(), sec.end());
        return diger;
    }
    std::vector<int> s = sira;
    const long long m = static_cast<long long>(s.size());
    const int adim = nereye == "once" ? -1 : 1;
    // Swaps a selected entry with its neighbour only when that neighbour is not selected. With 4 1
    // 3 0 2 and 3 and 2 selected, "once" gives 4 3 1 2 0. An entry already at the end stays, and
    // holds back the selected ones right behind it.
    auto ziyaret = [&](long long k) {
        const long long j = k + adim;
        if (j < 0 || j >= m) return;
        if (secili.contains(s[static_cast<std::size_t>(k)]) && !secili.contains(s[static_cast<std::size_t>(j)]))
            std::swap(s[static_cast<std::size_t>(k)], s[static_cast<std::size_t>(j)]);
    };
    // The walk starts at the end the entries move towards, so a block stays together and no entry
    // moves more than one place. For 0 1 2 with 1 and 2 selected, "once" gives 1 2 0; walking the
    // other way would give 1 0 2 and tear the block.
    if (adim < 0)
        for (long long k = 0; k < m; ++k) ziyaret(k);
    else
        for (long long k = m - 1; k >= 0; --k) ziyaret(k);
    return s;
}

void _sira_uygula(NestPenceresi& n, Levha& l, const std::vector<int>& sira, const std::string& mesaj) {
    // Shared ending of the manual order moves and links. The method is set to "Elle" in both the
    // job's settings and the ribbon variable, so that the choice shown agrees with the order
    // stored on the sheet.
    n._kaydet_geri();
    l.elle_sira = sira;
    n.is_->ayarlar["sira_yontemi"] = "Elle";
    n.sira_var.ata("Elle");
    sim_birak(n);
    n.sira_no_var.ata(true);
    n.log(mesaj);
    n._degisiklik();
}

void _otomatik_sirala(NestPenceresi& n) {
    n.is_->ayarlar["sira_yontemi"] = "En yakın";
    // The ribbon's method choice follows, as it does for the other order commands.
    n.sira_var.ata("En yakın");
    // The method applies to the whole job, but only the active sheet loses its manual order; other
    // sheets keep theirs.
    if (Levha* l = n.levha_yaz()) l->elle_sira.reset();
    n.is_->degisti = true;
    yol_goster_ac(n);
    sim_birak(n);
    n.sim_var.ata(1.0);
    n.log("Otomatik kesim sırası (en yakın komşu) uygulandı.");
    n._ciz();
}

void _sira_degisti(NestPenceresi& n) {
    const std::string v = n.sira_var.al();
    // Here the ribbon variable is the source and the setting follows it; the other order commands
    // write the variable themselves.
    n.is_->ayarlar["sira_yontemi"] = v;
    n.is_->degisti = true;
    const Levha* l = n.levha();
    // "Elle" with no stored order has nothing to show yet, so the window goes into the mode for
    // clicking the order and the path display is left as it is.
    if (v == "Elle" && (!l || !l->elle_sira || l->elle_sira->empty())) {
        komut_calistir(n, "_mod_degistir", {"elle_sira"});
        return;
    }
    sim_birak(n);
    n.yol_goster_var.ata(true);
    n._yol_goster_degisti();
}

void _sira_yonu(NestPenceresi& n, const std::string& yontem) {
    n.sira_var.ata(yontem);
    n.is_->ayarlar["sira_yontemi"] = yontem;
    // A method chosen by name replaces the hand-made order of this sheet, and unlike
    // _otomatik_sirala the choice is also saved with the defaults.
    if (Levha* l = n.levha_yaz()) l->elle_sira.reset();
    n.is_->degisti = true;
    n._varsayilanlari_kaydet();
    sim_birak(n);
    n.yol_goster_var.ata(true);
    n.log("Kesim sırası: " + yontem);
    n._yol_goster_degisti();
}

void _elle_sirayi_sil(NestPenceresi& n) {
    if (Levha* l = n.levha_yaz()) l->elle_sira.reset();
    // The method goes back to nearest neighbour along with the order, or the job would stay on
    // "Elle" with no order behind it.
    n.is_->ayarlar["sira_yontemi"] = "En yakın";
    n.sira_var.ata("En yakın");
    n.is_->degisti = true;
    sim_birak(n);
    n.log("Elle kesim sırası temizlendi.");
    n._ciz();
}

void _sira_kose(NestPenceresi& n, const std::string& kose) {
    n.is_->ayarlar["sira_kose"] = kose;
    if (Levha* l = n.levha_yaz()) l->elle_sira.reset();
    // A starting corner needs a calculated order, so "Elle" gives way to "En yakın"; any other
    // method stays as chosen.
    if (n.is_->ayarlar.value("sira_yontemi", std::string()) == "Elle") {
        n.is_->ayarlar["sira_yontemi"] = "En yakın";
        n.sira_var.ata("En yakın");
    }
    n.is_->degisti = true;
    n._varsayilanlari_kaydet();
    sim_birak(n);
    n.sira_no_var.ata(true);
    n.log("Sıralama başlangıç köşesi: " + kose);
    n._degisiklik();
}

void _sira_kaydir(NestPenceresi& n, const std::string& nereye) {
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) {
        n.log("Önce levhada parça seçin.");
        return;
    }
    // This is the order in force, calculated or manual, so the first shift on an automatically
    // ordered sheet turns that order into a manual one with only the shift changed.
    const std::vector<int> sira = _guncel_sira(n, *l);
    // Counts the selected entries found in the order, not the size of the selection, so the
    // message names only copies that could take part.
    std::size_t sec = 0;
    for (int i : sira) sec += n.tv.secili.contains(i) ? 1 : 0;
    const std::string ifade = nereye == "ilk"    ? "ilk sıraya alındı"
                              : nereye == "son"  ? "son sıraya alındı"
                              : nereye == "once" ? "bir öne alındı"
                                                 : "bir sonraya alındı";
    _sira_uygula(n, *l, sira_kaydir(sira, n.tv.secili, nereye), std::to_string(sec) + " parça " + ifade + ".");
}

void _sira_bagla(NestPenceresi& n, int a, int b) {
    Levha* l = n.levha_yaz();
    if (!l || a == b) return;
    std::vector<int> sira = _guncel_sira(n, *l);
    // `b` comes out before `a` is looked up, so the position found is already right for the
    // shorter list: 2 0 3 1 with a = 0 and b = 2 becomes 0 3 1 and then 0 2 3 1.
    std::erase(sira, b);
    auto it = std::find(sira.begin(), sira.end(), a);
    // Only the local list has been edited so far, so an `a` that is not in the order leaves the
    // sheet and the undo steps alone.
    if (it == sira.end()) return;
    sira.insert(it + 1, b);
    _sira_uygula(n, *l, sira,
                 "Sıra bağlandı: " + std::to_string(a + 1) + ". yerleşimden hemen sonra " + std::to_string(b + 1) +
                     ". yerleşim.");
}

namespace {
// Drops every group of `gruplar` with a member in `hedef`; answers how many went.
std::size_t gruplari_dus(std::vector<Json>& gruplar, const std::set<int>& hedef) {
    // One hit removes the whole group, not just the member: with groups {1, 2, 3} and {5, 6}, the
    // target {2} leaves {5, 6} and answers 1.
    const std::size_t once = gruplar.size();
    std::erase_if(gruplar, [&](const Json& g) {
        for (int i : grup_indeksleri(g))
            if (hedef.contains(i)) return true;
        return false;
    });
    return once - gruplar.size();
}
}  // namespace

void _sira_grubu(NestPenceresi& n, const std::string& yon) {
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.size() < 2) {
        n.log("Sıra grubu için en az iki parça seçin.");
        return;
    }
    n._kaydet_geri();
    // Members are stored in cut order, not by index: with the order 4 1 3 and the selection {1, 4}
    // the group holds 4, 1.
    std::vector<int> uyeler;
    for (int i : _guncel_sira(n, *l))
        if (n.tv.secili.contains(i)) uyeler.push_back(i);
    // Keeps a copy from sitting in two sequence groups. An old group that shares even one member
    // goes entirely, so its remaining members end up without a group.
    gruplari_dus(l->sira_gruplari, n.tv.secili);
    l->sira_gruplari.push_back(Json{{"indeksler", uyeler}, {"yon", yon}});
    sim_birak(n);
    n.sira_no_var.ata(true);
    n.log("Sıra grubu: " + std::to_string(uyeler.size()) + " parça, yön: " + yon + ". Grup bitmeden dışarı geçilmez.");
    n._degisiklik();
}

void _sira_grubu_coz(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    if (!l) return;
    std::set<int> hedef = n.tv.secili;
    // With nothing selected the target is every copy, so the command clears the sequence groups of
    // the whole sheet.
    if (hedef.empty())
        for (std::size_t i = 0; i < l->parcalar.size(); ++i) hedef.insert(static_cast<int>(i));
    const std::size_t k = gruplari_dus(l->sira_gruplari, hedef);
    n.is_->degisti = true;
    sim_birak(n);
    n.log(std::to_string(k) + " sıra grubu çözüldü.");
    n._degisiklik();
}

// ----------------------------------------------------- common-edge groups

void _ortak_grup_coz(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    if (!l) return;
    if (n.tv.secili.empty()) {
        n.log("Önce grubun bir parçasını seçin.");
        return;
    }
    n._kaydet_geri();
    // Only the group entries go; the copies keep their places on the sheet.
    const std::size_t k = gruplari_dus(l->ortak_gruplar, n.tv.secili);
    if (k > 0) n.log(std::to_string(k) + " ortak kenar grubu çözüldü (parçalar artık ayrı ayrı kesilir).");
    else n.log("Seçili parça bir grupta değil.");
    n._degisiklik();
}

// ---------------------------------------------------------------- arrays

namespace {
// Shoelace sum in which the modulo joins the last corner to the first. The absolute value makes
// the direction of the outline irrelevant: a 100 by 50 rectangle gives 5000 either way. An empty
// outline never enters the loop, so there is no modulo by zero, and the area is 0.
double alan_mutlak(const Nokta_listesi& p) {
    double a = 0.0;
    for (std::size_t i = 0, m = p.size(); i < m; ++i) a += p[i].x * p[(i + 1) % m].y - p[(i + 1) % m].x * p[i].y;
    return std::abs(a) / 2.0;
}
// Brings any answer into 1 to 10000: no number or an infinite one gives 1, 3.9 gives 3, -2 gives
// 1. The limit is applied before the cast, and it keeps rows times columns at 100 million or less,
// which fits an int.
int satir_sayisi(const Json& v) {
    const std::optional<double> d = as_number(v);
    if (!d || !std::isfinite(*d)) return 1;
    const double t = std::trunc(*d);
    return t < 1.0 ? 1 : t > 10000.0 ? 10000 : static_cast<int>(t);
}
}  // namespace

void _dizi(NestPenceresi& n, bool ortak) {
    Levha* l = n.levha_yaz();
    // The size is tested before begin() is read, as an empty set has no first element. The cast
    // turns a negative index into a huge one, so a single comparison refuses both ends.
    if (!l || n.tv.secili.size() != 1 ||
        static_cast<std::size_t>(*n.tv.secili.begin()) >= l->parcalar.size()) {
        n.kutular.mesaj(n.pen(), "bilgi", "Dizi", "Levhada dizinin başlangıcı olacak TEK bir parça seçin.");
        return;
    }
    const int idx = *n.tv.secili.begin();
    // The grid is checked cell by cell: the bases of the sheet's costly
    // parts are made on the worker first.
    if (!n.sekilleri_hazirla(l)) return;
    // The preparation may have waited on the worker, so both the pointer and the index are checked
    // anew.
    l = n.levha_yaz();
    if (!l || static_cast<std::size_t>(idx) >= l->parcalar.size()) return;
    // A reference into the sheet's list, good only until *l is replaced further down; from there
    // on the part is reached through idx.
    const Yerlesim& taban = l->parcalar[static_cast<std::size_t>(idx)];
    if (ortak) {
        const auto [x0, y0, x1, y1] = n.motor->_gercek_kutu(taban);
        const Parca& p = *n.is_->parcalar.at(static_cast<std::size_t>(taban.tur));
        // Tells a straight rectangle by area: the outline must fill at least 99.5 % of its placed
        // box. A 200 by 100 part at 90° fills 20000 of 20000; at 45° its box is about 212 by 212,
        // nearly 45000, and it is refused.
        if (alan_mutlak(p.dis) < 0.995 * (x1 - x0) * (y1 - y0)) {
            n.kutular.mesaj(n.pen(), "uyari", "Ortak kenar",
                            "Ortak kenar dizisi sadece dikdörtgen parçalar için yapılır (açı 0/90/180/270 olmalı, "
                            "köşeler yuvarlatılmamış).");
            return;
        }
        // The starting copy must be free, so that it does not end up in two common-edge groups.
        for (const Json& g : l->ortak_gruplar)
            for (int i : grup_indeksleri(g))
                if (i == idx) {
                    n.kutular.mesaj(n.pen(), "bilgi", "Ortak kenar", "Bu parça zaten bir ortak kenar grubunda.");
                    return;
                }
    }
    const double aralik = as_number(n.is_->ayarlar.value("parca_araligi", Json(0.0))).value_or(0.0);
    auto& d = duzenleme_diyaloglari();
    const std::optional<Json> r = d.dizi ? d.dizi(n, ortak, aralik) : dialogs::dizi_diyalogu(n.y, n.pen(), ortak, aralik);
    if (!r) return;
    const int satir = satir_sayisi(r->value("satir", Json()));
    const int sutun = satir_sayisi(r->value("sutun", Json()));
    const double ax = as_number(r->value("ara_x", Json())).value_or(0.0);
    const double ay = as_number(r->value("ara_y", Json())).value_or(0.0);
    const bool doldur = truthy(r->value("doldur", Json(false)));
    // One row by one column is the starting part alone, so there is nothing to add unless `doldur`
    // is set.
    if (satir * sutun < 2 && !doldur) return;
    // The engine works on a copy of the sheet: a grid that fails leaves no
    // undo step behind, and a good one is taken in after the snapshot.
    Levha deneme = *l;
    std::optional<std::vector<int>> yeni;
    try {
        yeni = n.motor->dizi_olustur(deneme, static_cast<std::size_t>(idx), satir, sutun, ax, ay, doldur, ortak);
    } catch (const std::exception& e) {
        n.kutular.mesaj(n.pen(), "hata", "Dizi", e.what());
        return;
    }
    // No value means the grid could not be made whole, an empty list means no copy fitted, and
    // otherwise the list holds the new copies' indices. In the first two cases *l is unchanged, as
    // only the trial sheet was worked on.
    if (!yeni) {
        n.kutular.mesaj(n.pen(), "uyari", "Ortak kenar",
                        "Izgara tam oluşturulamadı (bazı konumlar plakaya sığmıyor ya da başka parçayla çakışıyor). "
                        "Satır/sütun sayısını azaltın.");
        n._degisiklik();
        return;
    }
    if (yeni->empty()) {
        n.log("Dizi: hiçbir kopya sığmadı.");
        n._degisiklik();
        return;
    }
    n._kaydet_geri();
    *l = std::move(deneme);
    const int tur = l->parcalar[static_cast<std::size_t>(idx)].tur;
    // Counted after the sheet has been replaced, so the new copies are included. The ordered
    // number is only ever raised: 10 ordered with 14 placed becomes 14, while 20 ordered stays 20.
    const std::vector<int> yerlesen = n.is_->yerlesen_sayisi();
    Parca& p = *n.is_->parcalar[static_cast<std::size_t>(tur)];
    if (static_cast<std::size_t>(tur) < yerlesen.size() && yerlesen[static_cast<std::size_t>(tur)] > p.adet) {
        n.log(oldugu_gibi(p.ad) + ": adet " + std::to_string(p.adet) + " → " + std::to_string(yerlesen[static_cast<std::size_t>(tur)]) +
              " yapıldı (dizi).");
        p.adet = yerlesen[static_cast<std::size_t>(tur)];
    }
    // The starting part and its copies become the selection, so the next command acts on the whole
    // array.
    n.tv.secili = {idx};
    n.tv.secili.insert(yeni->begin(), yeni->end());
    n.log(std::string(ortak ? "Ortak kenar dizisi" : "Dizi") + ": " + std::to_string(yeni->size()) + " kopya eklendi.");
    if (ortak) yol_goster_ac(n);
    n._degisiklik();
}

// ------------------------------------------------- remnant, skeleton lines

void _artik_malzeme(NestPenceresi& n, const std::string& tip) {
    Levha* l = n.levha_yaz();
    if (!l) return;
    const auto r = n.motor->artik_cizgileri(*l, tip, 100.0);
    if (!r) {
        n.kutular.mesaj(n.pen(), "bilgi", "Artık malzeme", tip + " artık için 100 mm'den büyük boş alan yok.");
        return;
    }
    std::string metin = "Şu artık plakalar kesilip stoğa eklensin mi?\n\n";
    for (std::size_t i = 0; i < r->plakalar.size(); ++i)
        metin += (i ? "\n" : "") + std::string("• ") + tam_metin(r->plakalar[i].first) + " × " +
                 tam_metin(r->plakalar[i].second) + " mm";
    metin += t("\n\n(Kesim çizgileri en son kesilir, DXF'e de yazılır.)");
    // Asked before the snapshot, so a refusal leaves the sheet, the stock and the undo steps as
    // they were.
    if (!n.kutular.evet_mi(n.pen(), "Artık malzeme", metin)) return;
    n._kaydet_geri();
    l->artik_cizgileri_koy(r->cizgiler);
    // Cleared along with the new lines, because _artik_kaldir takes a nonzero artik_x as a remnant
    // too and the sheet should carry only one description of it.
    l->artik_x.reset();
    // The stock entry keeps the exact size while its name uses whole millimetres: 812.4 by 1500 is
    // named from "812x1500".
    for (const auto& [g, h] : r->plakalar)
        n.is_->stoklar.emplace_back(artik_adi(tam_metin(g) + "x" + tam_metin(h)), g, h, 1, true);
    n._varsayilanlari_kaydet();
    n.log(std::to_string(r->plakalar.size()) + " artık plaka stoğa eklendi.");
    n._degisiklik();
}

void _artik_kaldir(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    // The line count is compared with the roll cuts, not with zero: 2 lines beside 2 roll cuts
    // mean there is no remnant to remove, 5 lines beside 2 mean there is. An artik_x of 0 counts
    // as none.
    if (!l || ((!l->artik_x || *l->artik_x == 0.0) && l->artik_cizgiler.size() <= l->rulo_kesimi().size())) return;
    n._kaydet_geri();
    l->artik_x.reset();
    l->artik_cizgileri_koy({});
    n.log("Artık çizgileri silindi (stoktaki artık plakayı isterseniz plaka listesinden silin).");
    n._degisiklik();
}

void _iskelet(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    if (!l || l->parcalar.empty()) {
        n.kutular.mesaj(n.pen(), "bilgi", "Çerçeve kesme", "Önce levhaya parça yerleştirin.");
        return;
    }
    Json& a = n.is_->ayarlar;
    auto& d = duzenleme_diyaloglari();
    const std::optional<Json> r = d.iskelet ? d.iskelet(n, a) : dialogs::iskelet_diyalogu(n.y, n.pen(), a);
    if (!r) return;
    // Takes over only keys the settings already have, and a null answer keeps the old value, so
    // the dialog cannot bring in new settings.
    for (const auto& [k, v] : r->items())
        if (a.contains(k) && !v.is_null()) a[k] = v;
    const std::string yon = a.value("iskelet_yon", std::string("Dikey"));
    // The spacing is never below 20: an answer of 5 becomes 20, and a setting that is no number
    // gives 300.
    const double aralik = std::max(20.0, as_number(a.value("iskelet_aralik", Json(300.0))).value_or(300.0));
    const double mesafe = as_number(a.value("iskelet_mesafe", Json(2.0))).value_or(2.0);
    const double min_uz = as_number(a.value("iskelet_min", Json(20.0))).value_or(20.0);
    // The lines keep clear of the outlines grown by the distance: for a
    // sheet of costly parts that is made on the worker.
    auto kopya = std::make_shared<const Levha>(l->kopya());
    auto cizgiler = std::make_shared<Motor::Cizgiler>();
    // The worker reads the copy and fills `cizgiler`; the sheet itself changes only after a true
    // answer, so a false one leaves it as it was.
    if (!n.motorla(arka_denetim_gerekir(*n.is_, *l), "İskelet çizgileri hesaplanıyor…",
                   [kopya, cizgiler, yon, aralik, mesafe, min_uz](Motor& m) {
                       const auto bolge = m.iskelet_bolgesi(*kopya, mesafe);
                       *cizgiler = m.iskelet_cizgileri(*kopya, yon, aralik, mesafe, min_uz, std::nullopt,
                                                       std::nullopt, bolge);
                   }))
        return;
    l = n.levha_yaz();
    if (!l) return;
    n._kaydet_geri();
    // Replaces the earlier skeleton, so running the command twice does not pile up lines.
    l->iskelet = std::move(*cizgiler);
    n._varsayilanlari_kaydet();
    n.log("İskelet: " + std::to_string(l->iskelet.size()) + " kesim çizgisi eklendi (en son kesilir).");
    n._degisiklik();
}

void _iskelet_sil(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    if (!l || l->iskelet.empty()) return;
    n._kaydet_geri();
    l->iskelet.clear();
    n.log("İskelet çizgileri silindi.");
    n._degisiklik();
}

// ---------------------------------------------------------------- labels

void _etiket_ekle(NestPenceresi& n, const std::string& mod) {
    Levha* l = n.levha_yaz();
    if (!l) return;
    if (mod == "secili" && n.tv.secili.empty()) {
        n.kutular.mesaj(n.pen(), "bilgi", "Etiket", "Önce levhada parça seçin.");
        return;
    }
    n._kaydet_geri();
    const int adet = static_cast<int>(l->parcalar.size());
    // "secili" adds to the labels already there, "tum" starts afresh with every copy, and any
    // other word removes.
    if (mod == "secili") {
        for (int i : n.tv.secili)
            if (i >= 0 && i < adet) l->etiketler.insert(i);
    } else if (mod == "tum") {
        l->etiketler.clear();
        for (int i = 0; i < adet; ++i) l->etiketler.insert(i);
    } else {
        // Without a selection all labels are the target. `hedef` is a copy, which the loop depends
        // on: erasing from the set being walked would break the iteration.
        const std::set<int> hedef = n.tv.secili.empty() ? l->etiketler : n.tv.secili;
        for (int i : hedef) l->etiketler.erase(i);
    }
    n.log("Etiketli parça: " + std::to_string(l->etiketler.size()) + " (işaretleme olarak kesimden önce yazılır).");
    n._degisiklik();
}

void _etiket_ayari(NestPenceresi& n) {
    Json& a = n.is_->ayarlar;
    // The default height of 5 is filled in on a copy, so a cancelled dialog does not add the key
    // to the job's settings.
    Json goster = a;
    if (!goster.contains("etiket_yukseklik")) goster["etiket_yukseklik"] = 5.0;
    auto& d = duzenleme_diyaloglari();
    const std::optional<Json> r = d.etiket ? d.etiket(n, goster) : dialogs::etiket_diyalogu(n.y, n.pen(), goster);
    if (!r) return;
    const std::optional<double> h = as_number(r->value("etiket_yukseklik", Json()));
    // No number, zero or an infinite value changes nothing. Everything else is kept at 1 or more,
    // so 0.4 is stored as 1.
    if (!h || *h == 0.0 || !std::isfinite(*h)) return;
    a["etiket_yukseklik"] = std::max(1.0, *h);
    n.is_->degisti = true;
    n._varsayilanlari_kaydet();
    n._degisiklik();
}

}  // namespace velmorak::nest
