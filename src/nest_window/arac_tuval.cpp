// The canvas tool slot: starting and ending a tool, the press, drag and
// release of each kind, the live previews, the dynamic array, the skeleton
// line clicks, and the part that follows the cursor with its placement.
#include "nest_window/tuval_etkilesim.h"
#include "core/dil.h"
#include "model/varsayilan_ayarlar.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "nest_window/cakisma_denetimi.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/paneller.h"

namespace velmorak::nest {

namespace {

std::string metin(double v) { return sayi_metni(v); }

// A missing key, a null, a value that is no number and an infinite or NaN one all give the
// default, so callers may use the result in arithmetic without checking it.
double ek_sayi(const Json& ek, const char* ad, double varsayilan = 0.0) {
    if (!ek.is_object() || !ek.contains(ad) || ek[ad].is_null()) return varsayilan;
    const double v = as_number(ek[ad]).value_or(varsayilan);
    return std::isfinite(v) ? v : varsayilan;
}

}  // namespace

// Fills the tool slot. The slot is replaced only after the preparation for a dynamic array has
// succeeded, so when that is given up, the tool that was active, its points and its cursor stay as
// they were.
void TuvalEtkilesimi::_arac_baslat(const std::string& tip, Json ek) {
    // The dynamic array checks its cells as the pointer moves: the bases
    // of the sheet's costly parts are made on the worker before it starts.
    if (tip == "dizi_dinamik" && !n.sekilleri_hazirla(n.levha())) return;
    Arac a;
    a.tip = tip;
    // Later code looks options up by key, which needs an object; anything else becomes an empty
    // one and each option falls back to its default.
    a.ek = ek.is_object() ? std::move(ek) : Json::object();
    arac = std::move(a);
    arac_noktalar.clear();
    n.y.cagir(n.tuval, "configure", "-cursor", "tcross");
    n.y.cagir(n.tuval, "delete", "arac");
}

// Empties the slot first and acts afterwards, so the remnant command and the redraw already find
// no active tool. `iptal` matters only to "artik_ciz", where it drops the drawn path instead of
// handing it on; the other kinds end the same way with either value.
void TuvalEtkilesimi::_arac_bitir(bool iptal) {
    std::optional<Arac> a = std::move(arac);
    // Moving from an optional leaves it engaged with a moved-from value; without the reset the
    // slot would still count as holding a tool.
    arac.reset();
    calisma_levhasi_.reset();
    n.y.cagir(n.tuval, "delete", "arac");
    n.y.cagir(n.tuval, "configure", "-cursor", "arrow");
    if (a && a->tip == "artik_ciz" && !iptal) {
        // The remnant path goes to the remnant commands as x0 y0 x1 y1 ….
        KomutArg noktalar;
        // Three points give six arguments, x before y, in the order they were clicked. The list is
        // read here and not cleared: _arac_baslat empties it for the next tool.
        for (const Nokta& p : arac_noktalar) {
            noktalar.push_back(sayi_metni(p.x));
            noktalar.push_back(sayi_metni(p.y));
        }
        komut_calistir(n, "_artik_ciz_bitir", noktalar);
    }
    n._ciz();
}

// The caller must have checked that a tool is active. Returns true when the press belonged to the
// tool and false for a kind not listed here. `a` refers into the slot, and _yapisik_tikla and
// _dinamik_olustur may empty it, so nothing may read `a` after those calls.
bool TuvalEtkilesimi::_arac_bas(const tk::Olay& e) {
    Arac& a = *arac;
    if (a.tip == "yapisik") {
        _yapisik_tikla(e.x, e.y, e.durum);
        return true;
    }
    const Nokta w = n.tv.g.dunya(e.x, e.y);
    if (a.tip == "dizi_dinamik") {
        _dinamik_olustur(e);
    } else if (a.tip == "bolge" || a.tip == "mikro_cizgi") {
        // The press is kept twice: in pixels for the rubber band and for telling a click from a
        // drag, and in sheet coordinates for the command run on release.
        a.bas = std::make_pair(e.x, e.y);
        a.bas_d = w;
    } else if (a.tip == "artik_ciz") {
        // The same call with the same options as in the preview of _arac_ciz, so the point stored
        // is the one the user saw under the pointer. Change one and the other must follow.
        arac_noktalar.push_back(artik_nokta(w, arac_noktalar, bit_var(e.durum, SHIFT_BITI), n.levha(),
                                            ek_sayi(a.ek, "yakalama"), ek_sayi(a.ek, "uc")));
        _arac_ciz(e.x, e.y, e.durum);
    } else if (a.tip == "iskelet_ciz") {
        _iskelet_cizgi_ekle(w);
    } else if (a.tip == "iskelet_sil") {
        _iskelet_cizgi_sil(e);
    } else {
        return false;
    }
    return true;
}

// The caller must have checked that a tool is active, as the slot is read without a test.
void TuvalEtkilesimi::_arac_hareket(const tk::Olay& e) {
    if (arac->tip == "yapisik") {
        _yapisik_ciz(e.x, e.y, bit_var(e.durum, CTRL_BITI));
        return;
    }
    if (arac->bas || arac->tip == "artik_ciz" || arac->tip == "iskelet_ciz") _arac_ciz(e.x, e.y, e.durum);
}

// Finishes a drag begun in _arac_bas. Without a recorded press there is nothing to do, which also
// covers the kinds that act on the press itself.
void TuvalEtkilesimi::_arac_birak(const tk::Olay& e) {
    if (!arac || !arac->bas) return;
    // Both forms of the press are copied out before they are cleared. Clearing comes ahead of the
    // early return, so even a drag that is too short leaves no press behind that would keep the
    // rubber band following the pointer.
    const auto [bx, by] = *arac->bas;
    const Nokta p = *arac->bas_d;
    arac->bas.reset();
    arac->bas_d.reset();
    const Nokta s = n.tv.g.dunya(e.x, e.y);
    n.y.cagir(n.tuval, "delete", "arac");
    // Pixels across and down are added: 2 and 1 make 3 and count as a click, which does nothing
    // and leaves the tool active; 3 and 1 make 4 and count as a drag.
    if (std::abs(e.x - bx) + std::abs(e.y - by) < 4) return;
    if (arac->tip == "bolge") {
        // `arac` is empty after this call, so the command works only from the copied points. The
        // mikro_cizgi branch below does not end its tool, and another line can be dragged straight
        // away.
        _arac_bitir(true);
        // The corners are sorted, so the direction of the drag does not matter: pressed at (50,
        // 80) and released at (20, 10), the command gets 20, 10, 50, 80.
        komut_calistir(n, "_bolgeye_diz",
                       {metin(std::min(p.x, s.x)), metin(std::min(p.y, s.y)), metin(std::max(p.x, s.x)),
                        metin(std::max(p.y, s.y))});
    } else if (arac->tip == "mikro_cizgi") {
        // Unlike the rectangle above, the ends keep their order, press first and release second.
        // The fifth argument is the tool's "boy", 0.5 when it has none.
        komut_calistir(n, "_mikro_cizgi_uygula",
                       {metin(p.x), metin(p.y), metin(s.x), metin(s.y), metin(ek_sayi(arac->ek, "boy", 0.5))});
    }
}

void TuvalEtkilesimi::_shift_basildi() {
    if (!arac || arac->tip != "iskelet_ciz") return;
    // Whatever is not "Dikey" counts as horizontal, here as in the preview and in
    // _iskelet_cizgi_ekle, so a tool started without a direction turns vertical at the first
    // Shift. The line on screen is not redrawn here; it turns with the next preview.
    const std::string yon = arac->ek.value("yon", std::string()) == "Dikey" ? "Yatay" : "Dikey";
    arac->ek["yon"] = yon;
    n.log("Kırma çizgisi yönü: " + yon);
}

// -------------------------------------------------------------- previews

void TuvalEtkilesimi::_arac_ciz(int x, int y, int durum) {
    if (!arac) return;
    tk::Yorumlayici& t = n.y;
    // Previews are not edited but deleted by their tag and drawn anew. Whatever is added to a
    // preview must carry the tag "arac", or it stays behind on the canvas.
    t.cagir(n.tuval, "delete", "arac");
    Arac& a = *arac;
    const Gorunum& g = n.tv.g;
    if (a.tip == "bolge" && a.bas) {
        _dikdortgen({double(a.bas->first), double(a.bas->second), double(x), double(y)}, "#EF4444", 2, "arac",
                    {4, 2});
    } else if (a.tip == "mikro_cizgi" && a.bas) {
        _cizgi({double(a.bas->first), double(a.bas->second), double(x), double(y)}, "#FACC15", 2, "arac");
    } else if (a.tip == "dizi_dinamik") {
        Levha* l = n.levha_yaz();
        // A missing index reads as -1 and ends the preview below. The sign is tested before the
        // cast, since -1 as an unsigned number would be huge.
        const int idx = static_cast<int>(ek_sayi(a.ek, "idx", -1));
        if (!l || idx < 0 || static_cast<std::size_t>(idx) >= l->parcalar.size()) return;
        const auto kutu = n.motor->_gercek_kutu(l->parcalar[static_cast<std::size_t>(idx)]);
        // The gap comes from the tool's own option, else from the job's part spacing, else it is
        // 5.
        const double b = ek_sayi(a.ek, "bosluk", as_number(n.is_->ayarlar.value("parca_araligi", Json(5.0))).value_or(5.0));
        const DiziBoyutu boy = dinamik_sayilar(kutu, b, g.dunya(x, y));
        std::optional<int> limit;
        // Without a number under "limit" the plan has no cap, and the label then leaves out the
        // planned quantity.
        if (a.ek.contains("limit") && a.ek["limit"].is_number()) limit = static_cast<int>(ek_sayi(a.ek, "limit", 0));
        // Planning tests the cells against the sheet, so the plan is kept together with the grid
        // size it was made for. While the pointer stays within the same count of rows and columns,
        // the stored plan is simply drawn again.
        if (!a.plan || !(a.plan->first == boy))
            a.plan = std::make_pair(boy, dizi_plani(*n.motor, *l, idx, boy, b, limit,
                                                    n.motor->marj(l->stok_no), false));
        const DiziPlani& p = a.plan->second;
        // Takes a rectangle in sheet coordinates as two opposite corners and draws it in pixels;
        // an empty dash list gives a solid outline.
        auto kutucuk = [&](const std::array<double, 4>& q, const char* renk, double k, std::vector<int> tire) {
            const Nokta a0 = g.ekran(q[0], q[1]), a1 = g.ekran(q[2], q[3]);
            _dikdortgen({a0.x, a0.y, a1.x, a1.y}, renk, k, "arac", tire);
        };
        for (const auto& q : p.iyi) kutucuk(q, "#22C55E", 2, {});
        for (const auto& q : p.red) kutucuk(q, "#EF4444", 1, {3, 2});
        for (const auto& q : p.sinir) kutucuk(q, "#9CA3AF", 1, {2, 3});
        std::string m = t_doldur("{0} × {1} · {2} kopya",
                                 {std::to_string(boy.sat), std::to_string(boy.sut), std::to_string(p.n)});
        if (limit) m += t_doldur(" (planlanan adet: {0})", {std::to_string(*limit)});
        _imlec_yazisi(x, y - 14, m, p.n > 0 ? "#22C55E" : "#EF4444", 10);
    } else if (a.tip == "artik_ciz") {
        // The pointer's point is only provisional: it is added to the pixel list for drawing and
        // not to arac_noktalar.
        const Nokta w = artik_nokta(g.dunya(x, y), arac_noktalar, bit_var(durum, SHIFT_BITI), n.levha(),
                                    ek_sayi(a.ek, "yakalama"), ek_sayi(a.ek, "uc"));
        std::vector<double> xy;
        for (const Nokta& p : arac_noktalar) {
            const Nokta q = g.ekran(p.x, p.y);
            xy.insert(xy.end(), {q.x, q.y});
        }
        const Nokta q = g.ekran(w.x, w.y);
        xy.insert(xy.end(), {q.x, q.y});
        // A line needs two points, that is four numbers; before the first click there is just the
        // pointer's point and nothing is drawn.
        if (xy.size() >= 4) _cizgi(xy, "#3B82F6", 2, "arac");
        // Circles mark the clicked points and leave out the last pair, which is the pointer. With
        // two clicks the list has 6 numbers: i = 0 and i = 2 are drawn, and i = 4 fails because 4
        // + 2 is not below 6.
        for (std::size_t i = 0; i + 2 < xy.size(); i += 2)
            t.cagir(n.tuval, "create", "oval", xy[i] - 3, xy[i + 1] - 3, xy[i] + 3, xy[i + 1] + 3, "-outline",
                    "#FACC15", "-tags", "arac");
    } else if (a.tip == "iskelet_ciz") {
        const Levha* l = n.levha();
        if (!l) return;
        const Nokta w = g.dunya(x, y);
        Nokta p0, p1;
        // A vertical line runs over the full sheet height at the pointer's x, a horizontal one
        // over the full width at its y. The preview does not cut it at the parts; that happens
        // when the click computes the lines.
        if (a.ek.value("yon", std::string()) == "Dikey") {
            p0 = g.ekran(w.x, 0);
            p1 = g.ekran(w.x, l->yukseklik);
        } else {
            p0 = g.ekran(0, w.y);
            p1 = g.ekran(l->genislik, w.y);
        }
        // Clipped to the canvas: at a close zoom the line spans far more
        // pixels than the window system's coordinates hold.
        const double W = t.cagir("winfo", "width", n.tuval).tam(), H = t.cagir("winfo", "height", n.tuval).tam();
        if (const auto c = kirp_cizgi(W, H, p0.x, p0.y, p1.x, p1.y))
            _cizgi({(*c)[0], (*c)[1], (*c)[2], (*c)[3]}, "#3B82F6", 2, "arac", {5, 3});
    }
}

// ------------------------------------------------------ dynamic array

void TuvalEtkilesimi::_dinamik_olustur(const tk::Olay& e) {
    // A copy, because _arac_bitir below empties the slot while the index, the gap and the limit
    // are still needed. The tool ends with this click whether or not a copy fits.
    Arac a = *arac;
    Levha* l = n.levha_yaz();
    const int idx = static_cast<int>(ek_sayi(a.ek, "idx", -1));
    _arac_bitir(true);
    if (!l || idx < 0 || static_cast<std::size_t>(idx) >= l->parcalar.size()) return;
    const auto kutu = n.motor->_gercek_kutu(l->parcalar[static_cast<std::size_t>(idx)]);
    const double b = ek_sayi(a.ek, "bosluk", as_number(n.is_->ayarlar.value("parca_araligi", Json(5.0))).value_or(5.0));
    const DiziBoyutu boy = dinamik_sayilar(kutu, b, n.tv.g.dunya(e.x, e.y));
    // A grid of one row and one column is just the part itself, so there is nothing to add.
    if (boy.sat * boy.sut < 2) return;
    std::optional<int> limit;
    if (a.ek.contains("limit") && a.ek["limit"].is_number()) limit = static_cast<int>(ek_sayi(a.ek, "limit", 0));
    // Tried on the sheet as it is; only a grid that adds copies takes the
    // undo snapshot (taken of the sheet without them).
    const std::size_t n0 = l->parcalar.size();
    // The last argument is true here and false in the preview. With true the call leaves the
    // copies it placed at the end of the sheet's list, which the steps below depend on.
    DiziPlani p = dizi_plani(*n.motor, *l, idx, boy, b, limit, n.motor->marj(l->stok_no), true);
    if (p.eklenen.empty()) {
        n.log("Dinamik dizi: hiçbir kopya sığmadı.");
        n._degisiklik();
        return;
    }
    // The new copies are whatever lies past the old length. With 3 parts before and 4 added, n0 is
    // 3 and the entries 3 to 6 are set aside, cut off for the snapshot and put back after it.
    std::vector<Yerlesim> yeni(l->parcalar.begin() + static_cast<std::ptrdiff_t>(n0), l->parcalar.end());
    // The size only shrinks here, so the fill value is not used; passing one spares the type from
    // needing a default constructor.
    l->parcalar.resize(n0, l->parcalar.front());
    n._kaydet_geri();
    l->parcalar.insert(l->parcalar.end(), yeni.begin(), yeni.end());
    const int tur = l->parcalar[static_cast<std::size_t>(idx)].tur;
    Parca& parca = *n.is_->parcalar[static_cast<std::size_t>(tur)];
    const std::vector<int> yerlesen = n.is_->yerlesen_sayisi();
    // The quantity may not lag behind what is placed: with a quantity of 4 and 6 copies standing,
    // it becomes 6. This runs after the snapshot, so one undo takes back the copies and the raised
    // quantity together.
    if (static_cast<std::size_t>(tur) < yerlesen.size() && yerlesen[static_cast<std::size_t>(tur)] > parca.adet) {
        n.log(oldugu_gibi(parca.ad) + ": adet " + std::to_string(parca.adet) + " → " +
              std::to_string(yerlesen[static_cast<std::size_t>(tur)]) + " yapıldı (dizi).");
        parca.adet = yerlesen[static_cast<std::size_t>(tur)];
    }
    n.tv.secili = {idx};
    n.log("Dinamik dizi: " + std::to_string(p.eklenen.size()) + " kopya eklendi.");
    n._degisiklik();
}

// ------------------------------------------------------ skeleton lines

void TuvalEtkilesimi::_iskelet_cizgi_ekle(Nokta w) {
    // Cuts one line through the clicked point and adds the pieces that result. The computing may
    // wait on a worker, so everything it needs is copied first and the sheet is looked up again
    // afterwards.
    Levha* l = n.levha_yaz();
    if (!l) return;
    const Json& ek = arac->ek;
    const std::string yon = ek.value("yon", std::string()) == "Dikey" ? "Dikey" : "Yatay";
    const double mesafe = ek_sayi(ek, "mesafe"), min_uz = ek_sayi(ek, "min_uz");
    // For a sheet of costly parts the line is cut on the worker.
    auto kopya = std::make_shared<const Levha>(l->kopya());
    // The lambda captures the sheet copy and the result by shared pointer, so it owns both and
    // does not depend on this call's variables or on the live sheet while it runs.
    auto cizgi = std::make_shared<Motor::Cizgiler>();
    try {
        if (!n.motorla(arka_denetim_gerekir(*n.is_, *l), "İskelet çizgileri hesaplanıyor…",
                       [kopya, cizgi, yon, mesafe, min_uz, w](Motor& m) {
                           // The clicked position goes in as a list of one: its x in the first
                           // list for a vertical line, its y in the second for a horizontal one,
                           // with the other list empty.
                           if (yon == "Dikey")
                               *cizgi = m.iskelet_cizgileri(*kopya, "Dikey", 0.0, mesafe, min_uz,
                                                            std::vector<double>{w.x}, std::vector<double>{});
                           else
                               *cizgi = m.iskelet_cizgileri(*kopya, "Yatay", 0.0, mesafe, min_uz,
                                                            std::vector<double>{}, std::vector<double>{w.y});
                       }))
            return;
    } catch (const std::exception& e) {
        _sistem_log(e.what());
        return;
    }
    // The pointer taken before the wait may no longer be the current sheet's, so it is fetched
    // anew and checked again.
    l = n.levha_yaz();
    if (!l) return;
    const Motor::Cizgiler& c = *cizgi;
    // Leaves before the snapshot, so a click that yields no line adds no undo step.
    if (c.empty()) {
        n.log("Bu konumda kırma çizgisi oluşmadı (parçalara çok yakın).");
        return;
    }
    n._kaydet_geri();
    l->iskelet.insert(l->iskelet.end(), c.begin(), c.end());
    n.log(std::to_string(c.size()) + " kırma çizgisi eklendi.");
    n._degisiklik();
}

// Removes the line nearest to the click. The search goes over the whole list, and of two lines
// equally near the earlier one wins, as the comparison is strict.
void TuvalEtkilesimi::_iskelet_cizgi_sil(const tk::Olay& e) {
    Levha* l = n.levha_yaz();
    if (!l || l->iskelet.empty()) return;
    const Nokta p = n.tv.g.dunya(e.x, e.y);
    std::size_t en = 0;
    double en_d = 0.0;
    for (std::size_t i = 0; i < l->iskelet.size(); ++i) {
        const auto& s = l->iskelet[i];
        const double d = nokta_dogru(p, {s[0], s[1]}, {s[2], s[3]});
        // The first line seeds the minimum, so the starting value 0.0 of en_d is never compared
        // against.
        if (i == 0 || d < en_d) {
            en = i;
            en_d = d;
        }
    }
    if (en_d * n.tv.g.olcek > 10) return;
    n._kaydet_geri();
    l->iskelet.erase(l->iskelet.begin() + static_cast<std::ptrdiff_t>(en));
    n.log("Kırma çizgisi silindi.");
    n._degisiklik();
}

// ------------------------------------------------- the part on the cursor

void TuvalEtkilesimi::_yapisik_baslat(int tur, std::optional<double> aci, bool ayna) {
    // Puts a part of type `tur` on the cursor. An index outside the parts list is ignored, and the
    // slot is not touched until the shapes are ready, so giving up the preparation leaves the
    // previous state.
    if (tur < 0 || static_cast<std::size_t>(tur) >= n.is_->parcalar.size()) return;
    // The part on the cursor is checked as it moves: the bases of the
    // sheet's costly parts and of its own (and its base angle) are made on
    // the worker first.
    if (!n.sekilleri_hazirla(_yapisik_levha(), {}, {2 * std::int64_t{tur} + (ayna ? 1 : 0)})) return;
    // Without a given angle the part starts at the first one the engine lists; an empty list or a
    // failure there means 0, not a refusal to start.
    if (!aci) {
        std::vector<double> a;
        try {
            a = n.motor->acilar(tur);
        } catch (const std::exception&) {
        }
        aci = a.empty() ? 0.0 : a.front();
    }
    Arac a;
    a.tip = "yapisik";
    a.tur = tur;
    a.aci = *aci;
    a.ayna = ayna;
    arac = std::move(a);
    calisma_levhasi_.reset();
    n.y.cagir(n.tuval, "configure", "-cursor", "plus");
    n.log(oldugu_gibi(n.is_->parcalar[static_cast<std::size_t>(tur)]->ad) + " (" + std::to_string(yapisik_kalan(*n.is_, tur)) +
          " kaldı): yerleştirmek için yeşil gösterilen yerde sol tıklayın (W/S 90°, A/D açı adımı, M ayna; Ctrl: "
          "yapışma ve denetim kapalı; Esc: iptal).");
}

// The sheet a carried part is tested on: the current one, or, when there is none, a blank sheet of
// the selected stock, or null when the job has no stock. The blank one belongs to calisma_levhasi_
// and joins the job only when _yapisik_tikla places a part, so the pointer must not be kept past a
// reset of that member.
Levha* TuvalEtkilesimi::_yapisik_levha() {
    if (Levha* l = n.levha_yaz()) return l;
    if (n.is_->stoklar.empty()) return nullptr;
    const std::size_t i = static_cast<std::size_t>(
        std::clamp(n.tv.stok_secili, 0, static_cast<int>(n.is_->stoklar.size()) - 1));
    const Stok& s = n.is_->stoklar[i];
    // The blank sheet is reused while the same stock is selected, so moving the pointer does not
    // allocate a new one.
    if (!calisma_levhasi_ || calisma_levhasi_->stok_no != static_cast<int>(i))
        calisma_levhasi_ = std::make_unique<Levha>(static_cast<int>(i), s.genislik, s.yukseklik);
    return calisma_levhasi_.get();
}

// Gives the placement for a pointer position and whether it is allowed, and records both in the
// tool. The preview and the click both go through here, so what was shown green is judged by the
// same rule when clicked. Empty without a tool or without a sheet to test on.
std::optional<std::pair<Yerlesim, bool>> TuvalEtkilesimi::_yapisik_hesapla(int sx, int sy, bool ctrl) {
    Levha* l = _yapisik_levha();
    if (!l || !arac) return std::nullopt;
    auto r = yapisik_hesapla(*n.motor, *n.is_, *l, n.tv.kontur, n.tv.g.dunya(sx, sy), arac->tur, arac->aci,
                             arac->ayna, ctrl, n.yapisma_var.al());
    arac->konum = Nokta{r.first.x, r.first.y};
    arac->uygun = r.second;
    arac->ctrl = ctrl;
    return r;
}

// The edges belong to the sheet: on one 3000 wide, x = 3000 is inside and 3000.1 outside. With no
// sheet the answer is false, so callers do not offer a search for a free place there.
bool TuvalEtkilesimi::_plaka_disinda(int sx, int sy) {
    const Levha* l = _yapisik_levha();
    if (!l) return false;
    const Nokta w = n.tv.g.dunya(sx, sy);
    return !(0 <= w.x && w.x <= l->genislik && 0 <= w.y && w.y <= l->yukseklik);
}

void TuvalEtkilesimi::_yapisik_ciz(int sx, int sy, bool ctrl) {
    if (!arac || arac->tip != "yapisik") return;
    // Remembered before anything can fail, so that _yapisik_dondur and the next part after a
    // placement can draw at this spot without waiting for the pointer to move.
    arac->son = std::make_tuple(sx, sy, ctrl);
    const auto r = _yapisik_hesapla(sx, sy, ctrl);
    n.y.cagir(n.tuval, "delete", "arac");
    // The old preview is gone by now, so without a sheet nothing outdated stays on the canvas.
    if (!r) return;
    const Parca& p = *n.is_->parcalar[static_cast<std::size_t>(r->first.tur)];
    const ParcaKonturlari k = parca_konturlari(p, r->first);
    const std::string renk = r->second ? "#22C55E" : "#EF4444";
    auto ciz = [&](const Nokta_listesi& c) {
        if (c.empty()) return;
        // The contour is drawn as an open line, so its first point is repeated at the end to close
        // it; an empty contour has no first point and was turned away above.
        Nokta_listesi kapali = c;
        kapali.push_back(c.front());
        _cizgi(duz(n.tv.g, kapali), renk, 2, "arac");
    };
    ciz(k.dis);
    for (const auto& h : k.delikler) ciz(h);
    std::string yazi = r->second ? "uygun" : "uygun değil";
    std::string yazi_rengi = renk;
    // The same condition under which _yapisik_tikla searches for a free place. The outline stays
    // red, but the label tells that a click will still place the part.
    if (!r->second && !ctrl && _plaka_disinda(sx, sy)) {
        yazi = "tıklayınca sıfıra en yakın boş yere";
        yazi_rengi = "#FACC15";
    }
    _imlec_yazisi(sx, sy + 16, yazi, yazi_rengi, 9);
}

void TuvalEtkilesimi::_imlec_yazisi(double x, double y, const std::string& metin, const std::string& renk,
                                    int boyut) {
    // Right of the pointer; where that runs past the canvas's right edge,
    // left of it, and in any case pulled inside the canvas.
    tk::Yorumlayici& t = n.y;
    // The text is created first because its extent is known only once the canvas has laid it out;
    // the box is then read back and the item moved.
    const std::string id = t.cagir(n.tuval, "create", "text", x + 14, y, "-text", metin, "-anchor", "w", "-fill", renk,
                                   "-font", tk::liste("Segoe UI", boyut, "bold"), "-tags", "arac")
                               .metin();
    const double W = t.cagir("winfo", "width", n.tuval).tam(), H = t.cagir("winfo", "height", n.tuval).tam();
    auto kutu = [&] {
        std::vector<double> b;
        for (const std::string& v : t.cagir(n.tuval, "bbox", id).metinler()) b.push_back(std::stod(v));
        return b;
    };
    std::vector<double> b = kutu();
    // A box without its four numbers cannot be compared with the edges, so the label stays where
    // it is.
    if (b.size() != 4) return;
    // On a canvas 800 wide with the pointer at 790 the text would start at 804. It is anchored by
    // its right end at 776 instead and its box read again, as the old one no longer applies.
    if (b[2] > W - 2) {
        t.cagir(n.tuval, "itemconfigure", id, "-anchor", "e");
        t.cagir(n.tuval, "coords", id, x - 14, y);
        b = kutu();
        if (b.size() != 4) return;
    }
    const double dx = b[0] < 2 ? 2 - b[0] : 0.0;
    // The top edge goes first, so a label taller than the canvas keeps its top in view. At the
    // bottom, with a height of 600 and the label's lower edge at 605, the shift is 598 - 605 = -7.
    const double dy = b[1] < 2 ? 2 - b[1] : b[3] > H - 2 ? (H - 2) - b[3] : 0.0;
    if (dx != 0.0 || dy != 0.0) t.cagir(n.tuval, "move", id, dx, dy);
}

// Resets, mirrors or turns the carried part, in that order of precedence. Returns false only when
// no part is on the cursor; true means the key was meant for the part, even if nothing changed.
bool TuvalEtkilesimi::_yapisik_dondur(int yon, std::optional<double> aci, bool ayna, bool sifirla) {
    if (!arac || arac->tip != "yapisik") return false;
    const double onceki_aci = arac->aci;
    const bool onceki_ayna = arac->ayna;
    if (sifirla) {
        std::vector<double> a;
        try {
            a = n.motor->acilar(arac->tur);
        } catch (const std::exception&) {
        }
        arac->aci = a.empty() ? 0.0 : a.front();
        arac->ayna = false;
    } else if (ayna) {
        arac->ayna = !arac->ayna;
    } else {
        // The step is the one given or else what the toolbar field holds. If the field yields no
        // value, the part does not turn, but the key still counts as used.
        const std::optional<double> yazilan = aci ? aci : _cubuk_degeri(n.aci_var, ayar_etiketi("donme_acisi").etiket);
        if (!yazilan) return true;
        // Bounds a huge typed step, so that adding it does not drown the current angle in
        // rounding.
        const double adim = std::clamp(*yazilan, -1e6, 1e6);
        // The result stays within one turn: from 10 degrees, a step of 90 with yon = -1 gives -80,
        // which becomes 280.
        arac->aci = sifir_normalle(floormod(arac->aci + yon * adim, 360.0));
    }
    // Mirrored it has a base of its own, made on the worker when costly;
    // given up, the part stays as it was.
    if (arac->ayna != onceki_ayna) {
        const int tur = arac->tur;
        const bool yeni = arac->ayna;
        const double yeni_aci = arac->aci;
        // The old pair is put back before the preparation, so a refusal needs no undoing and the
        // tool does not hold a mirrored state whose base has not been made. A reset can also get
        // here, since it may take the mirroring away.
        arac->ayna = onceki_ayna;
        arac->aci = onceki_aci;
        if (!n.sekilleri_hazirla(nullptr, {}, {2 * std::int64_t{tur} + (yeni ? 1 : 0)})) return true;
        // The tool may have ended or changed during the preparation; the new values must not be
        // written into another one.
        if (!arac || arac->tip != "yapisik") return true;
        arac->ayna = yeni;
        arac->aci = yeni_aci;
    }
    if (arac->son) {
        const auto [sx, sy, c] = *arac->son;
        _yapisik_ciz(sx, sy, c);
    }
    return true;
}

// Places the carried part and takes up the next. The steps are ordered: find the position, take
// the snapshot, make sure there is a real sheet, add the copy, adjust the quantity, empty the
// slot, redraw, then start the next part.
void TuvalEtkilesimi::_yapisik_tikla(int sx, int sy, int durum) {
    if (!arac || arac->tip != "yapisik") return;
    const bool ctrl = bit_var(durum, CTRL_BITI);
    // Computed anew from the click rather than taken from the last preview, so the position and
    // the Ctrl key are those of this press.
    auto r = _yapisik_hesapla(sx, sy, ctrl);
    if (!r) {
        n.kutular.mesaj(n.pen(), "bilgi", "Bilgi", "Önce sağ panelden bir plaka ekleyin.");
        return;
    }
    Yerlesim kopya = r->first;
    bool uygun = r->second;
    const Parca& parca = *n.is_->parcalar[static_cast<std::size_t>(arac->tur)];
    // A click beside the sheet asks for a free place instead of failing. With Ctrl held there is
    // no such search. An error in it is logged and then counts as no room.
    if (!uygun && !ctrl && _plaka_disinda(sx, sy)) {
        std::optional<Yerlesim> bos;
        try {
            bos = sifira_en_yakin(*n.motor, *n.is_, *_yapisik_levha(), arac->tur, arac->aci, arac->ayna);
        } catch (const std::exception& e) {
            _sistem_log(e.what());
        }
        if (!bos) {
            n.log("Plakada " + oldugu_gibi(parca.ad) + " parçasına yer yok.");
            return;
        }
        kopya = *bos;
        uygun = true;
    }
    if (!uygun) {
        n.log("Burası uygun değil (plaka dışı veya başka parçayla çakışıyor) — yeşil olduğu yere tıklayın.");
        return;
    }
    // Ahead of both the new sheet and the new copy, so one undo removes them together. The sheet
    // pointer is fetched only after the snapshot.
    n._kaydet_geri();
    Levha* l = n.levha_yaz();
    if (!l) {
        // The blank sheet becomes part of the job by copy and is made the active one. Adding to
        // the list can move its elements, so the pointer is looked up afterwards.
        n.is_->levhalar.push_back(*_yapisik_levha());
        n.tv.aktif = static_cast<int>(n.is_->levhalar.size()) - 1;
        l = n.levha_yaz();
    }
    l->parcalar.push_back(kopya);
    const int idx = static_cast<int>(l->parcalar.size()) - 1;
    const int tur = kopya.tur;
    Parca& p = *n.is_->parcalar[static_cast<std::size_t>(tur)];
    const std::vector<int> ys = n.is_->yerlesen_sayisi();
    // Placing more than the list asked for raises the quantity to the number placed, as the
    // dynamic array does.
    if (static_cast<std::size_t>(tur) < ys.size() && ys[static_cast<std::size_t>(tur)] > p.adet) {
        p.adet = ys[static_cast<std::size_t>(tur)];
        n.log(oldugu_gibi(p.ad) + ": adet " + std::to_string(p.adet) + "'e yükseltildi (listede kalan yoktu).");
    }
    // Kept because the next part may take over its angle and mirroring, and the preview its last
    // pointer position, after the slot is emptied. It is emptied before _degisiklik, so what that
    // call updates finds no tool.
    const Arac onceki = *arac;
    arac.reset();
    calisma_levhasi_.reset();
    n.y.cagir(n.tuval, "delete", "arac");
    n.y.cagir(n.tuval, "configure", "-cursor", "arrow");
    n.tv.secili = {idx};
    n._degisiklik();
    // The next type follows the parts list as the user sees it (search and
    // sorting applied).
    std::vector<int> gorunen;
    // Without a parts panel the list stays empty.
    if (const SolPanel* sp = sol_paneli(n)) gorunen = sp->_liste_gorunen;
    const std::optional<int> sonraki = yapisik_sonraki(*n.is_, tur, gorunen);
    if (!sonraki) {
        n.log(oldugu_gibi(p.ad) + " yerleştirildi. Listedeki bütün parçalar dizildi.");
        return;
    }
    // More of the same type keep the angle and mirroring the user has set; another type starts
    // afresh without them.
    if (*sonraki == tur) {
        _yapisik_baslat(tur, onceki.aci, onceki.ayna);
    } else {
        n.log(oldugu_gibi(p.ad) + " tamamlandı → sıradaki parça: " +
              oldugu_gibi(n.is_->parcalar[static_cast<std::size_t>(*sonraki)]->ad));
        _yapisik_baslat(*sonraki);
    }
    // Shows the next part at once, before the pointer moves. The placement is already complete, so
    // a failure here is dropped. If the next part was given up, _yapisik_ciz finds no tool and
    // does nothing.
    if (onceki.son) {
        try {
            const auto [x, y, c] = *onceki.son;
            _yapisik_ciz(x, y, c);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace velmorak::nest
