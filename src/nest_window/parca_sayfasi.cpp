// The part page from the nesting window: a part type opens in the drawing
// editor's part mode; on saving, the edited copy of the record takes the
// type's place in the job (one undo step; the record the undo history holds
// is never changed), every placed copy is shifted so that what did not
// change stays where it was, common-edge groups of a changed outline are
// dissolved, the shapes are rebuilt, the edit is logged,
// copies that now collide are counted, and the change hub runs.
//
// Registered in the parts panel's table under "_parca_duzenle" (unless an
// entry is there already) when the program loads; the library's link option
// keeps this file in every program that links the nesting window.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cam/cam.h"
#include "core/dil.h"
#include "editor/editor_giris.h"
#include "nest_window/levha_cizimi.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "nest_window/tuval_mantik.h"

namespace velmorak::nest {

void _parca_sayfasi_ac(NestPenceresi& n, int t) {
    if (t < 0 || static_cast<std::size_t>(t) >= n.is_->parcalar.size() || !n.is_->parcalar[t]) return;
    const std::shared_ptr<Parca> eski = n.is_->parcalar[t];
    auto yeni = std::make_shared<Parca>(*eski);
    const std::optional<Nokta> s =
        parca_duzenle(n.pen_, yeni, etkin_ayarlar(*n.is_), n.teknoloji(), gosterilen_malzeme_etiketi(*n.is_));
    if (!s) return;
    if (t >= static_cast<int>(n.is_->parcalar.size()) || n.is_->parcalar[t] != eski) return;
    n._kaydet_geri();
    n.is_->parcalar[t] = yeni;
    const double dx = s->x, dy = s->y;
    if (std::abs(dx) > 1e-9 || std::abs(dy) > 1e-9)
        for (Levha& l : n.is_->levhalar)
            for (Yerlesim& y : l.parcalar)
                if (y.tur == t) {
                    const Nokta q = donustur({{dx, dy}}, y.aci, 0.0, 0.0, y.ayna)[0];
                    y.x += q.x;
                    y.y += q.y;
                }
    // A common-edge group cuts its shared edges from its copies' old
    // outline: with a new outline, or copies shifted to keep the new one in
    // place, its copies are cut one by one.
    if (yeni->dis != eski->dis || std::abs(dx) > 1e-9 || std::abs(dy) > 1e-9) {
        bool cozuldu = false;
        for (Levha& l : n.is_->levhalar) cozuldu = tur_gruplarini_coz(l, t) || cozuldu;
        if (cozuldu) n.log("Ortak kenar grubu çözüldü.");
    }
    n.is_->degisti = true;
    n.is_->surum_artir();
    n._onbellekleri_bosalt();
    if (n.motor) n.motor->yenile();
    n.log(oldugu_gibi(yeni->ad) + ": parça düzenlendi.");
    int cakisan = 0;
    // The new shape's base, where it is costly, is made on the worker
    // first; given up, the copies go unchecked.
    std::set<std::int64_t> gidler;
    for (const Levha& l : n.is_->levhalar)
        if (std::any_of(l.parcalar.begin(), l.parcalar.end(), [t](const Yerlesim& y) { return y.tur == t; }))
            for (const Yerlesim& y : l.parcalar) gidler.insert(2 * std::int64_t{y.tur} + (y.ayna ? 1 : 0));
    if (n.motor && n.sekilleri_hazirla(nullptr, {}, gidler))
        for (const Levha& l : n.is_->levhalar) {
            std::set<int> kopyalar;
            for (std::size_t i = 0; i < l.parcalar.size(); ++i)
                if (l.parcalar[i].tur == t) kopyalar.insert(static_cast<int>(i));
            if (kopyalar.empty()) continue;
            try {
                for (int i : n.motor->cakisanlar(l, kopyalar))
                    if (kopyalar.count(i)) ++cakisan;
            } catch (const std::exception&) {
                // A sheet whose check fails adds nothing.
            }
        }
    if (cakisan > 0)
        n.log(oldugu_gibi(yeni->ad) + ": yeni şekliyle " + std::to_string(cakisan) +
              " kopya başka parçaya / plaka kenarına çakışıyor — kontrol edin.");
    n._degisiklik();
}

namespace {

const bool kayitli = [] {
    parca_komutlari().emplace("_parca_duzenle", [](NestPenceresi& n, const KomutBaglami& b) { _parca_sayfasi_ac(n, b.t); });
    return true;
}();

}  // namespace

}  // namespace velmorak::nest

// The symbol the nesting window's link option asks for.
extern "C" void velmorak_parca_sayfasi_bagla() {}
