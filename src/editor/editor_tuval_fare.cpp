// The drawing editor's keys and mouse on the canvas: shortcuts (kept from
// a text field that has the focus), picking, grips, moving, box selection,
// panning and the context menu.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/dil.h"
#include "core/numbers.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "editor/parca_teknik_sayfasi.h"

namespace velmorak {

using namespace editor_ic;

namespace {

// Turns key presses and pointer events on the canvas into tool starts, commands and edits of the
// model. With the select tool, bas stores a press in surukle_ as a grip, a box or a move; hareket
// then draws a preview and leaves the model's points alone, and birak applies the result once,
// after calling _kaydet_geri. Panning has its own state, kay_, which hareket serves before any
// drag. Screen y grows downwards and drawing y upwards, so vertical distances change sign between
// the two.
bool ekle_tusu(int durum) { return (durum & (1 | 4)) != 0; }  // Shift or Control

}  // namespace

// Binds the window's keys through two routes: named sequences one by one, and plain letters
// through a single handler with a table.
void EditorPenceresi::kisayollar() {
    // Single keys and the editing keys belong to a text field that has the
    // focus (the command line, the step, the search, a list edit): there
    // they edit the text and no editor command runs.
    auto metinde = [this] { return yazi_alani(); };
    // Added after what the window already binds (F11). Tk's own matching
    // decides which binding a press runs: the most specific pattern that
    // matches, a pattern without modifiers also matching a press with
    // Shift, Control or Alt held (Ctrl+F fits the view as F does, Ctrl+T
    // selects the trim tool while T joins). Only lower-case letters are
    // bound, the Control sequences too: while Caps Lock or Shift makes the
    // letter a capital, none of them acts (but F, the full view).
    auto bagla = [this, metinde](const std::string& dizi, std::function<void()> fn, bool korumali) {
        // The handler owns copies of the command and the focus test, since both locals are gone
        // when a key is pressed.
        y_.bagla(pen, dizi, [fn, metinde, korumali](tk::Olay&) {
            if (korumali && metinde()) return;
            fn();
        }, true);
    };
    // Wraps a model method that deals with part definitions. The mode is tested at the press, so
    // the key is bound in both modes and does nothing in part mode.
    auto parcada_yok = [this](void (Editor_modeli::*f)()) {
        return [this, f] {
            if (!m.mod_parca) (m.*f)();
        };
    };
    auto ok = [this](int ax, int ay) {
        // The step is fetched again at each press, so a value just typed counts for the next arrow
        // key.
        k.adim_var = adim_tk.al();
        k._ok_tasi(ax, ay);
    };
    // Guarded.
    bagla("<Delete>", [this] { k._sil(); }, true);
    bagla("<Escape>", [this] { escape(); }, true);
    bagla("<Left>", [ok] { ok(-1, 0); }, true);
    bagla("<Right>", [ok] { ok(1, 0); }, true);
    bagla("<Up>", [ok] { ok(0, 1); }, true);
    bagla("<Down>", [ok] { ok(0, -1); }, true);
    bagla("<Return>", [this] { k._coklu_bitir(); }, true);
    bagla("<KP_Enter>", [this] { k._coklu_bitir(); }, true);
    bagla("<Control-a>", [this] { k._tumunu_sec(); }, true);
    bagla("<Control-c>", [this] { k._panoya(false); }, true);
    bagla("<Control-x>", [this] { k._panoya(true); }, true);
    bagla("<Control-v>", [this] { k._panodan(); }, true);
    bagla("<space>", [this] { son_komutu_tekrarla(); }, true);
    // Not guarded: they act from a text field too.
    bagla("<Control-z>", [this] { geri_al(); }, false);
    bagla("<Control-y>", [this] { ileri_al(); }, false);
    bagla("<Control-p>", parcada_yok(&Editor_modeli::_tek_parca), false);
    bagla("<Control-g>", parcada_yok(&Editor_modeli::_yeniden_grupla), false);
    bagla("<Control-t>", [this] { arac_sec("klip"); }, false);
    bagla("<Control-n>", [this] { k._birlestir(); }, false);
    bagla("<Control-s>", [this] { tamam(); }, false);
    // More specific than the general key binding below, so Ctrl+W fits the view while a plain "w"
    // makes one part.
    bagla("<Control-w>", [this] { tam_gorunum(); }, false);
    bagla("<F3>", [this] { tam_gorunum(); }, false);
    bagla("<F7>", [this] {
        // The same switch as "Kesim yolunu göster"; the cut path is drawn in
        // part mode only, so in drawing mode only the switch changes.
        yol_var.ata(!yol_var.al());
        ciz();
    }, false);
    bagla("<F8>", [this] {
        ok_var.ata(!ok_var.al());
        ciz();
    }, false);
    // Plain lower-case letters (and "F"), also with Control or Alt held
    // where no sequence above names the combination.
    const std::vector<std::pair<std::string, std::function<void()>>> harfler = {
        {"f", [this] { tam_gorunum(); }},
        {"F", [this] { tam_gorunum(); }},
        {"q", parcada_yok(&Editor_modeli::_tanim_sil)},
        {"w", parcada_yok(&Editor_modeli::_tek_parca)},
        {"e", parcada_yok(&Editor_modeli::_yeniden_grupla)},
        {"r", [this] { arac_sec("klip"); }},
        {"t", [this] { k._birlestir(); }},
        {"l", [this] { arac_sec("cizgi"); }},
        {"c", [this] { k._kapat_coklu(); }}};
    // One general binding looks the key up in the table. Tk prefers a more specific sequence on
    // the same window, so Ctrl+C copies and does not reach the "c" entry, which closes the
    // polyline.
    y_.bagla(pen, "<KeyPress>", [this, metinde, harfler](tk::Olay& e) {
        for (const auto& [tus, fn] : harfler)
            if (e.tus == tus) {
                // The focus is tested after the key has matched, so other keys cost no call into
                // Tk.
                if (!metinde()) fn();
                return;
            }
    }, true);
}

bool EditorPenceresi::yazi_alani() {
    // Tk answers with an empty string when the focus is in another application. A focus in another
    // window of this program on the same display is reported too, so a text field there also
    // counts.
    const std::string odak = y_.cagir("focus", "-displayof", pen).metin();
    if (odak.empty() || !y_.var_mi(odak)) return false;
    // The ttk fields have class names of their own, beginning with T, and need separate entries.
    static const std::set<std::string> siniflar = {"Entry", "Text", "Spinbox", "TEntry", "TCombobox", "TSpinbox"};
    return siniflar.count(y_.cagir("winfo", "class", odak).metin()) > 0;
}

// Handles a press according to the active tool. The early returns set the priority: the part page,
// panning, drawing tools, text, preview tools, then selection.
void EditorPenceresi::bas(tk::Olay& e) {
    // Takes the focus out of any text field, so that the guarded shortcuts work again after a
    // click on the canvas.
    y_.cagir("focus", tuval);
    y_.cagir(tuval, "delete", "sorun_isareti");
    // The part page sees the press first and, when it takes it, no tool does.
    if (parca_sayfasi && parca_sayfasi->tik(e.x, e.y)) return;
    if (arac == "kaydir") {
        // The last value says whether the view has moved yet; kaydir sets it.
        kay_ = std::make_tuple(double(e.x), double(e.y), false);
        return;
    }
    static const std::set<std::string> cizim_araclari = {"cizgi", "coklu", "daire", "yay", "dikdortgen",
                                                         "cokgen", "kopru", "olc"};
    if (cizim_araclari.count(arac)) {
        k._nokta_ekle(nokta_al(m.ogeler, g, e.x, e.y, e.durum & 1, gecici));
        return;
    }
    if (arac == "yazi") {
        k._yazi_ekle(nokta_al(m.ogeler, g, e.x, e.y, e.durum & 1, gecici));
        return;
    }
    if (std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) != _ONIZLEME_ARACLARI.end()) {
        // The old preview is dropped before the edit and built again after it, because the edit
        // can change the lines it was drawn from.
        k.onizleme = Editor_komutlari::Onizleme{{}, std::nullopt, {double(e.x), double(e.y)}};
        y_.cagir(tuval, "delete", "onizleme");
        k._duzenle_tik(e.x, e.y);
        onizleme_guncelle(e.x, e.y);
        return;
    }
    if (arac != "sec") return;
    const bool ekle = ekle_tusu(e.durum);
    // Grips go before lines, but not with Shift or Control held: then the press is meant for the
    // line beneath, to add or remove it.
    if (!ekle)
        if (auto t = tutamak_isabet(m.ogeler, m.secili, g, e.x, e.y)) {
            Surukle s;
            s.tip = Surukle::KOSE;
            s.x = e.x;
            s.y = e.y;
            s.t = *t;
            // The ends that meet at this grip are remembered too, so that joined lines move
            // together and stay joined.
            s.bagli = bagli_uclar(m.ogeler, *t);
            s.eski = s.yeni = m.ogeler[t->indeks].pts[t->nokta];
            surukle_ = s;
            return;
        }
    const auto h = isabet(m.ogeler, g, e.x, e.y, ISABET_PX, arka_kilit_var.al());
    Surukle s;
    s.x = e.x;
    s.y = e.y;
    if (!h) {
        std::optional<std::size_t> ti;
        if (!m.mod_parca) ti = tanim_isabet(m.tanimlar, g, e.x, e.y);
        // A press inside a part but on no line selects all its members and starts no drag. With
        // Shift or Control it starts a box instead.
        if (ti && !ekle) {
            m.secili = m.tanimlar[*ti].uyeler;
            m.secili_tanim = ti;
            surukle_.reset();
            listeleri_ciz();
        } else {
            // A plain press on empty ground clears the selection; with Shift or Control it stays,
            // and the box adds to it.
            if (!ekle) {
                m.secili.clear();
                m.secili_tanim.reset();
            }
            s.tip = Surukle::ALAN;
            surukle_ = s;
        }
    } else {
        const long id = m.ogeler[h->indeks].id;
        if (ekle) {
            // A toggle: erase returns 0 when the line was not selected, and then it is inserted.
            if (!m.secili.erase(id)) m.secili.insert(id);
            s.tip = Surukle::ALAN;
        } else {
            // A line that is already selected keeps the whole selection, so several lines can be
            // dragged by one of them.
            if (!m.secili.count(id)) {
                m.secili = {id};
                m.secili_tanim.reset();
            }
            s.tip = Surukle::TASI;
            s.kaynak = h->nokta;
            // The held point becomes the nearest corner of the selected lines if it lies within 12
            // pixels, else it stays where the line was hit. At 2 pixels per mm a corner 5 mm away
            // is 10 pixels off and is taken; one 7 mm away, at 14 pixels, is not.
            double en = INFINITY;
            for (const EOge& o : m.ogeler) {
                if (!m.secili.count(o.id)) continue;
                for (std::size_t k : kose_indeksleri(o)) {
                    const double d = std::hypot(o.pts[k].x - h->nokta.x, o.pts[k].y - h->nokta.y);
                    if (d < en) {
                        en = d;
                        if (d * g.olcek <= 12) s.kaynak = o.pts[k];
                    }
                }
            }
        }
        surukle_ = s;
    }
    ciz();
    durum_guncelle();
}

// Continues whatever bas or kay_bas began and returns at once if nothing is under way.
void EditorPenceresi::hareket(tk::Olay& e) {
    if (kay_) {
        kaydir(e);
        return;
    }
    if (!surukle_) return;
    // A reference, so that progress written here is still there at the next event and in birak.
    Surukle& s = *surukle_;
    imlec(e);
    switch (s.tip) {
        case Surukle::ALAN:
            s.basladi = true;
            s.ex = e.x;
            s.ey = e.y;
            kutu_ciz();
            break;
        case Surukle::KOSE: {
            if (!s.basladi) {
                // Distance is counted across plus down: 2 and 1 pixels make 3, which still counts
                // as a click and leaves the corner alone.
                if (std::abs(e.x - s.x) + std::abs(e.y - s.y) < 4) return;
                s.basladi = true;
            }
            // The moving lines are left out of the snap search; otherwise the corner would catch
            // on its own old place.
            Kimlikler haric{m.ogeler[s.t.indeks].id};
            for (const Tutamak& b : s.bagli) haric.insert(m.ogeler[b.indeks].id);
            const auto yk = yakala(m.ogeler, g, e.x, e.y, haric);
            Nokta p = yk ? yk->nokta : g.dunya(e.x, e.y);
            // Shift keeps the larger of the two movements and drops the other, with a tie going to
            // the horizontal. From (10, 10) a point at (18, 13) becomes (18, 10). It is applied
            // after the snap, so the result may lie beside the snapped point.
            if (e.durum & 1)
                p = std::abs(p.x - s.eski.x) >= std::abs(p.y - s.eski.y) ? Nokta{p.x, s.eski.y} : Nokta{s.eski.x, p.y};
            s.yeni = p;
            y_.cagir(tuval, "delete", "kose_onizleme");
            std::vector<Tutamak> hepsi{s.t};
            hepsi.insert(hepsi.end(), s.bagli.begin(), s.bagli.end());
            for (const Tutamak& u : hepsi) {
                // A copy: the preview shows the new shape while the model keeps the old one until
                // birak.
                Nokta_listesi pts = m.ogeler[u.indeks].pts;
                pts[u.nokta] = p;
                y_.cagir(tuval, "create", "line", koordinatlar(g.duz(pts, m.ogeler[u.indeks].kapali)), "-fill",
                         SECIM_BELIRGIN, "-width", 2, "-dash", std::vector<std::string>{"5", "3"}, "-tags", "kose_onizleme");
            }
            const Nokta sp = g.ekran(p);
            y_.cagir(tuval, "create", "rectangle", sp.x - 5, sp.y - 5, sp.x + 5, sp.y + 5, "-outline", "#F97316",
                     "-width", 2, "-tags", "kose_onizleme");
            std::string metin = "ΔX " + iki_ondalik(p.x - s.eski.x) + "   ΔY " + iki_ondalik(p.y - s.eski.y) + " mm";
            if (yk) metin += "   (" + t(yk->tur) + ")";  // the line is shown as composed
            y_.cagir(durum_sag, "configure", "-text", tk::Ham{metin});
            break;
        }
        case Surukle::TASI: {
            if (!s.basladi) {
                // A press on a line is a click until the pointer has
                // travelled TASIMA_ESIGI pixels (across plus down).
                if (std::abs(e.x - s.x) + std::abs(e.y - s.y) < TASIMA_ESIGI) return;
                s.basladi = true;
                y_.cagir(tuval, "delete", "tutamak");
            }
            // The held point snaps to the other lines' points.
            const Nokta ham{s.kaynak.x + (e.x - s.x) / g.olcek, s.kaynak.y - (e.y - s.y) / g.olcek};
            // The search starts at the held point's place on the screen, which can be some pixels
            // away from the pointer.
            const Nokta hs = g.ekran(ham);
            const auto yk = yakala(m.ogeler, g, hs.x, hs.y, m.secili);
            Nokta hedef = yk ? yk->nokta : ham;
            if (e.durum & 1)
                hedef = std::abs(hedef.x - s.kaynak.x) >= std::abs(hedef.y - s.kaynak.y) ? Nokta{hedef.x, s.kaynak.y}
                                                                                           : Nokta{s.kaynak.x, hedef.y};
            const Nokta yeni_mm{hedef.x - s.kaynak.x, hedef.y - s.kaynak.y};
            // The canvas items already carry the earlier offset, so just the difference is
            // applied: from 5 to 7 mm at 2 pixels per mm they move 4 pixels. The stored offset has
            // to be updated after this, not before.
            y_.cagir(tuval, "move", "secili", (yeni_mm.x - s.mm.x) * g.olcek, -(yeni_mm.y - s.mm.y) * g.olcek);
            s.mm = yeni_mm;
            std::string metin = "ΔX " + iki_ondalik(s.mm.x) + "   ΔY " + iki_ondalik(s.mm.y) + " mm";
            if (yk) metin += "   (" + t(yk->tur) + ")";  // the line is shown as composed
            y_.cagir(durum_sag, "configure", "-text", tk::Ham{metin});
            break;
        }
    }
}

void EditorPenceresi::birak(tk::Olay& e) {
    // Ends a pan made with the pan tool. One that kay_bas began under another tool is ended by
    // sag_birak.
    if (kay_ && arac == "kaydir") {
        kay_.reset();
        return;
    }
    if (!surukle_) return;
    // Copied and cleared before anything is applied, so the redraws and model calls below find no
    // drag in progress, and the early returns cannot leave one behind.
    const Surukle s = *surukle_;
    surukle_.reset();
    switch (s.tip) {
        case Surukle::ALAN:
            y_.cagir(tuval, "delete", "secim_kutusu");
            // Up to 4 pixels is a click and selects nothing further. The start and end go in
            // unsorted, because the direction of the box decides between lines fully inside and
            // lines merely touched.
            if (std::abs(e.x - s.x) + std::abs(e.y - s.y) > 4) {
                for (long id : kutu_secimi(m.ogeler, g, s.x, s.y, e.x, e.y, arka_kilit_var.al())) m.secili.insert(id);
            }
            ciz();
            durum_guncelle();
            break;
        case Surukle::KOSE: {
            y_.cagir(tuval, "delete", "kose_onizleme");
            if (!s.basladi) return;
            // The corner is back where it started: the view is redrawn and no undo step is
            // recorded.
            if (std::hypot(s.yeni.x - s.eski.x, s.yeni.y - s.eski.y) < 1e-9) {
                ciz();
                return;
            }
            // Called before the points change, so that the state recorded is the one from before
            // the move.
            m._kaydet_geri();
            const Kimlikler degisen = kose_tasi(m.ogeler, s.t, s.bagli, s.yeni);
            log("Köşe taşındı: ΔX " + iki_ondalik(s.yeni.x - s.eski.x) + "  ΔY " + iki_ondalik(s.yeni.y - s.eski.y) + " mm.");
            m._degisti(degisen);
            break;
        }
        case Surukle::TASI: {
            if (!s.basladi) {
                ciz();
                return;
            }
            m._kaydet_geri();
            Kimlikler degisen;
            for (EOge& o : m.ogeler)
                if (m.secili.count(o.id)) {
                    // The total offset is applied to the model once, here; until now only the
                    // canvas items had moved.
                    o.pts = cizim_geo::tasi(o.pts, s.mm.x, s.mm.y);
                    degisen.insert(o.id);
                }
            log(std::to_string(degisen.size()) + " grafik taşındı (ΔX " + iki_ondalik(s.mm.x) + "  ΔY " +
                iki_ondalik(s.mm.y) + " mm).");
            m._degisti(degisen);
            break;
        }
    }
}

// Finishes a polyline, or fits the view when the select tool hits no line; under other tools it
// does nothing.
void EditorPenceresi::cift(tk::Olay& e) {
    if (arac == "coklu") {
        k._coklu_bitir();
        return;
    }
    if (arac == "sec" && !isabet(m.ogeler, g, e.x, e.y)) tam_gorunum();
}

// Follows the pointer, also during a drag, when hareket calls it. The position text and the hover
// light are then held back, since the drag writes its own status.
void EditorPenceresi::imlec(tk::Olay& e) {
    const Nokta p = g.dunya(e.x, e.y);
    k.son_imlec = p;
    if (!surukle_) y_.cagir(durum_sag, "configure", "-text", tk::Ham{konum_metni(p)});
    const bool onizlemeli =
        std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) != _ONIZLEME_ARACLARI.end();
    if (onizlemeli || k.onizleme) onizleme_guncelle(e.x, e.y);
    if (arac == "sec" && !surukle_) uzerinde(e.x, e.y);
    if (arac == "sec" || arac == "kaydir") return;
    static const std::set<std::string> cizim_araclari = {"cizgi", "coklu", "daire", "yay", "dikdortgen",
                                                         "cokgen", "kopru", "olc"};
    const auto yk = yakala(m.ogeler, g, e.x, e.y);
    k.yakalama = yk ? std::optional<Yakalama>(*yk) : std::nullopt;
    // Drawing tools get the point from the same call that bas uses for a press, so the temporary
    // line ends where a click would put it. Other tools get the plain position.
    k.fare = cizim_araclari.count(arac) ? nokta_al(m.ogeler, g, e.x, e.y, e.durum & 1, gecici) : p;
    y_.cagir(tuval, "delete", "gecici");
    gecici_ciz();
}

// The line under the pointer lights up (a selected one needs no light), and
// the cursor tells what a press would do: drag (a grip or a selected line),
// pick (another line) or start a box.
void EditorPenceresi::uzerinde(double sx, double sy) {
    y_.cagir(tuval, "delete", "uzerinde");
    // Grips are tried before lines, as in bas, so that the cursor agrees with what a plain press
    // does.
    const auto tm = tutamak_isabet(m.ogeler, m.secili, g, sx, sy);
    std::optional<Isabet> h;
    if (!tm) h = isabet(m.ogeler, g, sx, sy, ISABET_PX, arka_kilit_var.al());
    const EOge* o = h ? &m.ogeler[h->indeks] : nullptr;
    const bool secili = o && m.secili.count(o->id);
    // A canvas line needs at least two points; Tk reports an error for fewer.
    if (o && !secili && o->pts.size() >= 2)
        y_.cagir(tuval, "create", "line", koordinatlar(g.duz(o->pts, o->kapali)), "-fill", VURGU_UZERINDE, "-width", 2,
                 "-tags", "uzerinde");
    y_.cagir(tuval, "configure", "-cursor", tm || secili ? "fleur" : o ? "hand2" : "arrow");
}

void EditorPenceresi::kay_bas(tk::Olay& e) { kay_ = std::make_tuple(double(e.x), double(e.y), false); }

// Shifts the view by the step since the last event and then stores the new position, so that no
// step is counted twice. It also marks the pan as moved and turns the automatic fit off.
void EditorPenceresi::kaydir(tk::Olay& e) {
    if (!kay_) return;
    const auto [x0, y0, _] = *kay_;
    g.ox += e.x - x0;
    g.oy += e.y - y0;
    kay_ = std::make_tuple(double(e.x), double(e.y), true);
    oto_sigdir = false;
    ciz();
}

void EditorPenceresi::sag_birak(tk::Olay& e) {
    // The button was used to pan, so its release must not open the menu or leave the tool.
    if (kay_ && std::get<2>(*kay_)) {
        kay_.reset();
        return;
    }
    kay_.reset();
    if (arac != "sec") {
        // A polyline with two or more points is finished and kept; with fewer, the press goes back
        // to the select tool as it does for the other tools.
        if (arac == "coklu" && gecici.size() >= 2) k._coklu_bitir();
        else arac_sec("sec");
        return;
    }
    // A line outside the selection replaces it. One inside leaves it whole, so that the menu acts
    // on all the selected lines.
    if (const auto h = isabet(m.ogeler, g, e.x, e.y, ISABET_PX, arka_kilit_var.al());
        h && !m.secili.count(m.ogeler[h->indeks].id)) {
        m.secili = {m.ogeler[h->indeks].id};
        ciz();
        durum_guncelle();
    }
    // One context menu at a time: the previous one goes first.
    if (!baglam_menusu.empty() && y_.var_mi(baglam_menusu)) y_.cagir("destroy", baglam_menusu);
    baglam_menusu = pen + ".baglam";
    const std::string mn = baglam_menusu;
    y_.cagir("menu", mn, "-tearoff", 0, "-font", tk::Ham{"{Segoe UI} 9"});
    const bool sec = !m.secili.empty();
    // Whether an entry is enabled is settled while the menu is built. The shortcut is text for
    // display: Tk does not bind it, the bindings are made in kisayollar.
    auto ekle = [&](const std::string& etiket, const std::string& hizli, std::function<void()> fn, bool etkin) {
        y_.cagir(mn, "add", "command", "-label", etiket, "-accelerator", tk::Ham{hizli}, "-command",
                 y_.geri_cagri(mn, std::move(fn)), "-state", etkin ? "normal" : "disabled");
    };
    if (!m.mod_parca) {
        ekle("çizim için parçaları kırın(Q)", "", [this] { m._tanim_sil(); }, !m._secili_tanimlar().empty());
        ekle("Bir parça olarak ayarlanmış.(W)", "Ctrl+P", [this] { m._tek_parca(); }, sec);
        ekle("yeniden gruplandırma(E)", "Ctrl+G", [this] { m._yeniden_grupla(); }, true);
    }
    ekle("Klip(R)", "Ctrl+T", [this] { arac_sec("klip"); }, true);
    ekle("Birleştir (T)", "Ctrl+N", [this] { k._birlestir(); }, sec);
    ekle("seçilen grafikleri sil", "Del", [this] { k._sil(); }, sec);
    ekle("yazı tipi düzenleme", "", [this] { arac_sec("yazi"); }, true);
    // One selected item of the kind "isaret" is enough to enable the entry below.
    bool isaret = false;
    for (const EOge& o : m.ogeler) isaret = isaret || (m.secili.count(o.id) && o.tur == "isaret");
    ekle("İşaretleme hattını basitleştir", "", [this] { k._sadelestir(); }, isaret);
    ekle("set bevel", "", [] {}, false);
    y_.cagir(mn, "add", "separator");
    ekle("Boyutu değiştir…", "", [this] { k._olcek_diyalog(); }, true);
    ekle("Kopyala (yerinde, sağa kaydır)", "", [this] { k._kopyala(); }, sec);
    // tk_popup wants positions on the screen, not the canvas positions used for the hit test.
    y_.cagir("tk_popup", mn, e.kok_x, e.kok_y);
}

}  // namespace velmorak
