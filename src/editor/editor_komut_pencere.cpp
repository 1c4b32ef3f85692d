// The editor window's side of the tools and commands: the hooks of the
// commands (number form, resize dialog, message boxes, save dialog, redraw)
// and the canvas overlays: rubber band, measurement and the click preview
// with its 40 ms timer.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cam/nest_cikti.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "editor/editor_diyalog.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "tk/hata.h"
#include "ui/simge.h"

namespace velmorak {

using namespace editor_ic;

namespace {

constexpr const char* SARI = "#FDE047";
constexpr const char* CAMGOBEGI = "#22D3EE";
constexpr const char* YESIL = "#22C55E";

// Prints lengths for the rubber band labels. Minus zero compares equal to 0.0, so it is replaced
// and never shows as "-0.00"; snprintf cuts an overlong number to fit the buffer.
std::string iki(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", x == 0.0 ? 0.0 : x);
    return b;
}

std::string uc(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", x == 0.0 ? 0.0 : x);
    return b;
}

}  // namespace

// The extension is added after the cleaning, so the cleaning never sees the ".dxf".
std::string dxf_onerilen_ad(const std::string& ad) { return dosya_adi_temizle(ad, "cizim") + ".dxf"; }

// ------------------------------------------------------------------ hooks

void EditorPenceresi::komutlari_bagla() {
    // The forms hold the grab through the modal helper, which gives it
    // back to this window when they close.
    k.k.sor = [this](const std::string& b, const Form_alanlari& a, const Json& d, const std::string& ac) {
        return cizim_diyaloglari::sayilar(y_, pen, b, a, d, ac);
    };
    k.k.boyut_sor = [this](double w, double h, const Json& onceki) {
        return cizim_diyaloglari::boyut_degistir(y_, pen, w, h, onceki);
    };
    k.k.kucuk_sor = [this](double onceki) -> std::optional<double> {
        // A point only: "2,5" is refused here, as the prompt asks for a plain number.
        Form_alani a{"e", "Bu ölçüden (mm) küçük çizgileri seç\n(kutunun büyük kenarı):", "sayi", {}, 0.0, true};
        // Asks through the sor hook read at call time, so whatever form is bound there serves this
        // prompt too. The key "e" must stay the same in the field, the starting value and the
        // reading below.
        const auto r = k.k.sor("Küçükleri seç", {a}, Json{{"e", onceki}}, "");
        if (!r) return std::nullopt;
        return (*r)["e"].get<double>();
    };
    k.k.bilgi = [this](const std::string& b, const std::string& s) {
        y_.cagir("tk_messageBox", "-parent", pen, "-icon", "info", "-title", b, "-message", s);
    };
    // Tk returns an empty string when the user cancels, which is just what the hook promises. The
    // file type list is a nested Tcl list, one name with its pattern.
    k.k.kaydet_sor = [this](const std::string& ad) {
        return y_
            .cagir("tk_getSaveFile", "-parent", pen, "-title", "Çizimi DXF olarak kaydet", "-defaultextension", ".dxf",
                   "-filetypes", tk::Ham{"{DXF {*.dxf}}"}, "-initialfile", dxf_onerilen_ad(ad))
            .metin();
    };
    k.k.ciz = [this] { ciz(); };
    k.k.durum = [this] { durum_guncelle(); };
    k.k.tam_gorunum = [this] { tam_gorunum(); };
    k.k.arka_kilit = [this] { return arka_kilit_var.al(); };
    k.k.arac_degisti = [this] {
        // The tool that was active before is not remembered, so each button is repainted: the
        // current one highlighted, the others back to the column colour.
        for (const auto& [a, b] : arac_dugmeleri_) y_.cagir(b, "configure", "-background", a == arac ? ARAC_VURGU : SUTUN_BG);
        araci_vurgula();
        if (y_.var_mi(tuval))
            y_.cagir(tuval, "configure", "-cursor", arac == "sec" ? "arrow" : arac == "kaydir" ? "fleur" : "tcross");
        // These three tools take a value from the command field, so the field is filled from
        // k.komut_var; other tools leave it alone.
        if (arac == "filet" || arac == "pah" || arac == "kopru") komut_tk.ata(k.komut_var);
    };
}

// ----------------------------------------------------------------- overlays

void EditorPenceresi::gecici_ciz() {
    // Only adds items tagged "gecici". Earlier ones must be deleted before the call, or the bands
    // pile up on the canvas.
    if (kapandi_ || !y_.var_mi(tuval)) return;
    // Comes before the test for placed points, so the snap mark already shows while the first
    // click is being aimed.
    if (k.yakalama && arac != "sec" && arac != "kaydir") {
        const Nokta s = g.ekran(k.yakalama->nokta);
        y_.cagir(tuval, "create", "rectangle", s.x - 5, s.y - 5, s.x + 5, s.y + 5, "-outline", SARI, "-width", 2,
                 "-tags", "gecici");
        y_.cagir(tuval, "create", "text", s.x + 8, s.y - 8, "-anchor", "sw", "-text", k.yakalama->tur, "-fill", SARI,
                 "-font", tk::Ham{"{Segoe UI} 8"}, "-tags", "gecici");
    }
    // From here at least one point is placed; the branches below read gecici[0] on that ground.
    if (gecici.empty()) return;
    Nokta_listesi l = gecici;
    // The cursor stands in as the next point, so with a cursor l holds at least two points and
    // l[l.size() - 2] exists.
    if (k.fare) l.push_back(*k.fare);
    auto serit_ciz = [&](const Nokta_listesi& p) {
        if (p.size() < 2) return;
        y_.cagir(tuval, "create", "line", koordinatlar(g.duz(p)), "-fill", SARI, "-dash", std::vector<std::string>{"4", "3"}, "-tags",
                 "gecici");
    };
    // Reads *k.fare without a test: call it only where the cursor is known to be set.
    auto etiket = [&](const std::string& metin) {
        const Nokta f = g.ekran(*k.fare);
        y_.cagir(tuval, "create", "text", f.x + 12, f.y + 12, "-anchor", "nw", "-text", metin, "-fill", SARI, "-font",
                 tk::Ham{"{Segoe UI} 9"}, "-tags", "gecici");
    };
    if (arac == "cizgi" || arac == "coklu" || arac == "kopru" || arac == "olc") {
        serit_ciz(l);
        // Labels the last stretch only, not the whole chain: points (0, 0) and (100, 0) with the
        // cursor at (100, 50) give "50.00 mm".
        if (k.fare) {
            const Nokta a = l[l.size() - 2], b = l.back();
            etiket(iki(std::hypot(b.x - a.x, b.y - a.y)) + " mm");
        }
    } else if (!k.fare) {
        return;
    } else if (arac == "daire") {
        const Nokta c = gecici[0];
        const double r = std::hypot(k.fare->x - c.x, k.fare->y - c.y);
        if (r > 0) {
            // The corners are built in drawing units and then converted. Centre (10, 10) and
            // cursor (13, 14) give r = 5, so the box runs from (5, 15) to (15, 5).
            const Nokta a = g.ekran({c.x - r, c.y + r}), b = g.ekran({c.x + r, c.y - r});
            y_.cagir(tuval, "create", "oval", a.x, a.y, b.x, b.y, "-outline", SARI, "-dash", std::vector<std::string>{"4", "3"},
                     "-tags", "gecici");
            etiket("R " + iki(r));
        }
    } else if (arac == "dikdortgen") {
        Nokta_listesi p = cizim_geo::dikdortgen(gecici[0], *k.fare);
        // The first point is repeated because a Tk line item does not close itself.
        p.push_back(p.front());
        serit_ciz(p);
    } else if (arac == "yay" && gecici.size() == 2) {
        // Three points may give no arc; then nothing is drawn until the cursor moves on.
        if (const auto p = cizim_geo::yay_uc_noktadan(gecici[0], gecici[1], *k.fare)) serit_ciz(*p);
    } else if (arac == "cokgen") {
        const Nokta c = gecici[0];
        const double r = std::hypot(k.fare->x - c.x, k.fare->y - c.y);
        // The band uses six sides. The direction from centre to cursor, in degrees, turns it, so a
        // cursor straight above the centre passes 90.
        Nokta_listesi p = cizim_geo::cokgen(c, r, 6, std::atan2(k.fare->y - c.y, k.fare->x - c.x) * 180.0 / M_PI);
        p.push_back(p.front());
        serit_ciz(p);
    }
}

void EditorPenceresi::olcum_ciz() {
    if (k.olcum.size() < 2) return;
    const Nokta a = g.ekran(k.olcum[0]), b = g.ekran(k.olcum[1]);
    y_.cagir(tuval, "create", "line", a.x, a.y, b.x, b.y, "-fill", CAMGOBEGI, "-width", 2, "-tags", "olcum");
    // The crosses are sized in pixels, so they stay 12 wide at any zoom.
    for (const Nokta& p : {a, b}) {
        y_.cagir(tuval, "create", "line", p.x - 6, p.y, p.x + 6, p.y, "-fill", CAMGOBEGI, "-tags", "olcum");
        y_.cagir(tuval, "create", "line", p.x, p.y - 6, p.x, p.y + 6, "-fill", CAMGOBEGI, "-tags", "olcum");
    }
    // Measured on the drawing points, not the screen ones, so zoom and rounding to pixels do not
    // enter. (0, 0) to (30, 40) reads 50.000, 30.000 and 40.000; the absolute values make the
    // click order irrelevant.
    const Nokta ma = k.olcum[0], mb = k.olcum[1];
    const std::string metin = uc(std::hypot(mb.x - ma.x, mb.y - ma.y)) + " mm   ΔX " + uc(std::abs(mb.x - ma.x)) +
                              "   ΔY " + uc(std::abs(mb.y - ma.y));
    y_.cagir(tuval, "create", "text", (a.x + b.x) / 2 + 8, (a.y + b.y) / 2 - 8, "-anchor", "sw", "-text", metin, "-fill",
             CAMGOBEGI, "-font", tk::Ham{"{Segoe UI} 9 bold"}, "-tags", "olcum");
}

void EditorPenceresi::onizleme_ciz() {
    if (kapandi_ || !y_.var_mi(tuval)) return;
    // Deleting comes before the test for a preview, so a preview that was reset also clears what
    // it had drawn.
    y_.cagir(tuval, "delete", "onizleme");
    if (!k.onizleme) return;
    const auto& on = *k.onizleme;
    for (const auto& [tur, pts] : on.ogeler) {
        if (tur == "nokta") {
            if (pts.empty()) continue;
            const Nokta s = g.ekran(pts[0]);
            y_.cagir(tuval, "create", "oval", s.x - 6, s.y - 6, s.x + 6, s.y + 6, "-outline", YESIL, "-width", 2, "-tags",
                     "onizleme");
            continue;
        }
        // A line item needs two points; a shorter entry is passed over and the rest of the preview
        // still appears.
        if (pts.size() < 2) continue;
        const tk::Nesne l = koordinatlar(g.duz(pts));
        if (tur == "vurgu")
            y_.cagir(tuval, "create", "line", l, "-fill", SARI, "-width", 3, "-tags", "onizleme");
        else if (tur == "sil")
            y_.cagir(tuval, "create", "line", l, "-fill", "#EF4444", "-width", 3, "-dash", std::vector<std::string>{"6", "3"}, "-tags",
                     "onizleme");
        else if (tur == "kalan")
            y_.cagir(tuval, "create", "line", l, "-fill", YESIL, "-width", 2, "-tags", "onizleme");
        else if (tur == "ekle") {
            y_.cagir(tuval, "create", "line", l, "-fill", YESIL, "-width", 3, "-dash", std::vector<std::string>{"6", "3"}, "-tags",
                     "onizleme");
            // The square marks the last point of the added piece, so the order of pts decides
            // which end is marked.
            const Nokta s = g.ekran(pts.back());
            y_.cagir(tuval, "create", "rectangle", s.x - 4, s.y - 4, s.x + 4, s.y + 4, "-outline", YESIL, "-width", 2,
                     "-tags", "onizleme");
        }
    }
    if (on.mesaj && !on.mesaj->empty()) {
        const std::string& s = *on.mesaj;
        // The colour follows words in the untranslated Turkish message, and t(s) is applied only
        // for display. Rewording a message in the preview calculation can therefore change its
        // colour.
        const bool kotu = s.find("yok") != std::string::npos || s.find("sığmıyor") != std::string::npos ||
                          s.find("Kapalı") != std::string::npos;
        // konum is already in canvas pixels and must not go through g.ekran; onizleme_guncelle
        // fills it with the pointer position as it came.
        y_.cagir(tuval, "create", "text", on.konum.x + 14, on.konum.y + 14, "-anchor", "nw", "-text", t(s), "-font",
                 tk::Ham{"{Segoe UI} 9 bold"}, "-fill", kotu ? "#FCA5A5" : "#86EFAC", "-tags", "onizleme");
    }
}

void EditorPenceresi::onizleme_guncelle(double sx, double sy) {
    // Each move cancels the waiting timer, so the calculation runs only once the pointer has
    // rested for 40 ms. Moves at 0, 20 and 35 ms lead to one run, at about 75 ms.
    onizleme_is_.iptal();
    onizleme_is_ = y_.sonra(40, [this, sx, sy] {
        if (kapandi_) return;
        // A tool without a click preview gets an empty one, which makes onizleme_ciz wipe the old
        // items and draw nothing new.
        if (std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) == _ONIZLEME_ARACLARI.end())
            k.onizleme = Editor_komutlari::Onizleme{{}, std::nullopt, {sx, sy}};
        else
            k.onizleme = k._onizleme_hesapla(sx, sy);
        onizleme_ciz();
    });
}

}  // namespace velmorak
