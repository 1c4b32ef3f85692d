// The drawing editor's part list: one row per part definition with its
// picture, name, size and quantity, the header with the counts and the
// merge button; choosing a row selects the part and fits the view on it.
#include <algorithm>
#include <cmath>

#include "core/dil.h"
#include "core/numbers.h"
#include "dialogs/sayi_metni.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "tk/hata.h"

namespace velmorak {

using namespace editor_ic;

namespace {

// Cuts blanks, tabs and line ends from both ends and leaves those inside: "  Flanş 3 " becomes
// "Flanş 3". A text of nothing but blanks gives an empty string, which ad_degisti takes as no name
// at all.
std::string kirp(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

// Reads a typed quantity with EN_COK_ADET as the limit. An empty result tells adet_degisti to keep
// the stored quantity.
std::optional<int> adet_oku(const std::string& metin) { return dialogs::adet_sayisi_oku(metin, EN_COK_ADET); }

// Paints the part into a square RGBA buffer, rows from the top, four bytes per pixel. The buffer
// starts as 255 throughout, so the ground is white, and the alpha byte stays opaque because the
// fill writes only the three colour bytes.
std::vector<unsigned char> parca_resmi(const Parca& p, int boyut) {
    const int n = std::max(boyut, 1);
    std::vector<unsigned char> px(static_cast<std::size_t>(n) * n * 4, 255);
    // The longer side takes n - 6 pixels, and 1e-6 keeps a part without size from dividing by
    // zero. With n = 56 and a 100 x 50 part, k is 0.5, ox is 3 and oy is 40.5: y = 0 lands at 40.5
    // and y = 50 at 15.5, since screen y grows downwards. The centring counts on the part's own
    // box starting at 0,0.
    const double k = (n - 6) / std::max({p.genislik, p.yukseklik, 1e-6});
    const double ox = (n - p.genislik * k) / 2, oy = (n + p.yukseklik * k) / 2;
    // Even-odd scan fill of one ring at the pixel centres.
    auto doldur = [&](const Nokta_listesi& halka, unsigned char r, unsigned char g, unsigned char b) {
        // Fewer than three points enclose nothing; leaving here also keeps halka.size() - 1 below
        // from wrapping on an empty ring.
        if (halka.size() < 3) return;
        std::vector<double> xs;
        for (int yy = 0; yy < n; ++yy) {
            const double cy = yy + 0.5;
            xs.clear();
            // j trails i and starts at the last point, so the closing edge is tested too and the
            // ring need not repeat its first point.
            for (std::size_t i = 0, j = halka.size() - 1; i < halka.size(); j = i++) {
                const double y1 = oy - halka[i].y * k, y2 = oy - halka[j].y * k;
                // An edge counts only when its ends lie on different sides of the row centre, with
                // an end exactly on it taken as above. A corner on the centre line is therefore
                // not counted twice where the outline passes through, horizontal edges drop out,
                // and y2 - y1 in the division below cannot be zero.
                if ((y1 <= cy) == (y2 <= cy)) continue;
                const double x1 = ox + halka[i].x * k, x2 = ox + halka[j].x * k;
                xs.push_back(x1 + (cy - y1) / (y2 - y1) * (x2 - x1));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                // A pixel belongs to the run when its centre does: crossings at 3.2 and 7.6 give
                // pixels 3 to 7, centres 3.5 to 7.5. The clamps to n and -1 leave the loop empty
                // for a run wholly right or left of the picture.
                const int a = static_cast<int>(std::clamp(std::ceil(xs[i] - 0.5), 0.0, static_cast<double>(n)));
                const int b2 = static_cast<int>(std::clamp(std::floor(xs[i + 1] - 0.5), -1.0, static_cast<double>(n - 1)));
                for (int xx = a; xx <= b2; ++xx) {
                    unsigned char* q = &px[(static_cast<std::size_t>(yy) * n + xx) * 4];
                    q[0] = r;
                    q[1] = g;
                    q[2] = b;
                }
            }
        }
    };
    // The outline must come first, because the holes are not cut out but painted over it in the
    // white of the ground.
    doldur(p.dis, 0x15, 0x65, 0xC0);
    for (const Nokta_listesi& d : p.delikler) doldur(d, 255, 255, 255);
    return px;
}

// Builds the panel under `ust` and stores the widget paths the other methods use. Until `liste` is
// set here, parca_listesini_ciz returns at once.
void EditorPenceresi::parca_paneli(const std::string& ust) {
    constexpr const char* BASLIK_BG = "#E5E7EB";
    // Part-list header, the merge row and the list.
    const std::string pb = ust + ".pb";
    y_.cagir("frame", pb, "-background", BASLIK_BG);
    y_.cagir("pack", pb, "-fill", "x", "-pady", tk::Ham{"6 0"});
    parca_baslik = pb + ".baslik";
    y_.cagir("label", parca_baslik, "-text", "", "-background", BASLIK_BG, "-font", tk::Ham{"{Segoe UI Semibold} 9"},
             "-anchor", "w", "-justify", "left");
    y_.cagir("pack", parca_baslik, "-side", "left", "-padx", 4, "-pady", 2);
    // Counts of three digits and more make the header longer than the pane
    // is wide (and the font here is wider than the one it was laid out
    // for): it wraps at the pane's edge instead of losing its ends.
    y_.bagla(pb, "<Configure>", [this](tk::Olay& e) {
        if (y_.var_mi(parca_baslik)) y_.cagir(parca_baslik, "configure", "-wraplength", std::max(e.genislik - 8, 40));
    });
    const std::string bs = ust + ".bs";
    y_.cagir("frame", bs, "-background", PANEL_BG);
    y_.cagir("pack", bs, "-fill", "x");
    birlestir_dugmesi = bs + ".birlestir";
    y_.cagir("button", birlestir_dugmesi, "-text", "⧉ birleştirmek", "-font", tk::Ham{"{Segoe UI} 9"}, "-relief", "groove",
             "-background", "#F8F9FA", "-command", y_.geri_cagri(birlestir_dugmesi, [this] { m._ayni_parcalari_birlestir(); }));
    y_.cagir("pack", birlestir_dugmesi, "-side", "right", "-padx", 4, "-pady", 4);
    ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(
        y_, birlestir_dugmesi, "Aynı geometrideki parça tanımlarını tek satırda birleştir (adetler toplanır)"));
    const std::string alan = ust + ".alan";
    y_.cagir("frame", alan, "-background", "white");
    y_.cagir("pack", alan, "-fill", "both", "-expand", 1);
    liste = alan + ".liste";
    const std::string kay = alan + ".kay";
    y_.cagir("canvas", liste, "-background", "white", "-highlightthickness", 0, "-yscrollcommand", tk::Ham{kay + " set"});
    y_.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", tk::Ham{liste + " yview"});
    y_.cagir("pack", liste, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("pack", kay, "-side", "right", "-fill", "y");
    // Row widths are computed from the canvas width, so a new size needs a full redraw.
    y_.bagla(liste, "<Configure>", [this](tk::Olay&) { parca_listesini_ciz(); });
    y_.bagla(liste, "<Button-1>", [this](tk::Olay& e) {
        // canvasy adds the scroll offset: at scale 1, a click at 50 in a list scrolled by 100
        // gives 150, and 150 / 64 is row 2, the third. The row height must stay the same
        // expression as in parca_listesini_ciz, or clicks pick the wrong part.
        const double cy = y_.cagir(liste, "canvasy", e.y).ondalik();
        const int H = static_cast<int>(64 * K_);
        if (cy < 0 || H <= 0) return;
        const std::size_t i = static_cast<std::size_t>(cy / H);
        if (i < m.tanimlar.size()) tanim_sec(i);
    });
    y_.tekerlek_kaydet(liste, [this](const tk::TekerlekOlayi& o) { y_.cagir(liste, "yview", "scroll", o.adim, "units"); });
}

void EditorPenceresi::parca_listesini_ciz() {
    if (m.mod_parca || kapandi_ || liste.empty() || !y_.var_mi(liste)) return;
    y_.cagir(liste, "delete", "all");
    // Deleting a canvas window item leaves its embedded widget alive, so the fields are destroyed
    // by name; otherwise creating the same names again below would fail.
    for (const std::string& w : liste_widgetlar_)
        if (y_.var_mi(w)) y_.cagir("destroy", w);
    liste_widgetlar_.clear();
    liste_resimler_.clear();
    const int H = static_cast<int>(64 * K_);
    // Tk reports a width of 1 before the first layout; the floor of 200 keeps the name field's
    // width positive at usual scales.
    const int W = std::max(static_cast<int>(y_.cagir("winfo", "width", liste).tam()), 200);
    const int R = static_cast<int>(56 * K_);
    const int x1 = static_cast<int>(66 * K_);
    const tk::Ham yazi{"{Segoe UI} 9"};
    for (std::size_t i = 0; i < m.tanimlar.size(); ++i) {
        const Tanim& td = m.tanimlar[i];
        const int y0 = static_cast<int>(i) * H;
        const std::string etiket = "r" + std::to_string(i);
        // Drawn first in the row, since later canvas items lie on top of earlier ones.
        if (m.secili_tanim == i) y_.cagir(liste, "create", "rectangle", 0, y0, W, y0 + H, "-fill", "#BFDBFE", "-outline", "");
        if (td.parca) {
            liste_resimler_.push_back(y_.rgba_resmi(R, R, parca_resmi(*td.parca, R)));
            y_.cagir(liste, "create", "image", 4, y0 + 4, "-anchor", "nw", "-image", liste_resimler_.back().ad(), "-tags", etiket);
        }
        const std::string ad = liste + ".ad" + std::to_string(i);
        y_.cagir("entry", ad, "-font", yazi, "-relief", "solid", "-borderwidth", 1);
        y_.cagir(ad, "insert", 0, tk::Ham{td.ad});
        y_.cagir(liste, "create", "window", x1, y0 + 3, "-anchor", "nw", "-window", ad, "-width", W - static_cast<int>(72 * K_));
        const std::string boyut = td.parca ? iki_ondalik(td.parca->genislik) + "x" + iki_ondalik(td.parca->yukseklik) : "";
        y_.cagir(liste, "create", "text", x1, y0 + static_cast<int>(26 * K_), "-anchor", "nw", "-text", tk::Ham{boyut},
                 "-font", yazi);
        y_.cagir(liste, "create", "text", x1, y0 + static_cast<int>(44 * K_), "-anchor", "nw", "-text", "Qty:", "-font", yazi);
        const std::string adet = liste + ".adet" + std::to_string(i);
        y_.cagir("spinbox", adet, "-from", 1, "-to", ADET_KUTUSU_EN_COK, "-width", 7, "-font", yazi, "-command",
                 y_.geri_cagri(adet, [this, i, adet] { adet_degisti(i, y_.cagir(adet, "get").metin()); }));
        // A new spinbox already holds its lower limit, 1; without the delete, a quantity of 12
        // would read "121". The upper limit set above binds the arrows, while typed text is judged
        // by adet_oku.
        y_.cagir(adet, "delete", 0, "end");
        y_.cagir(adet, "insert", 0, std::to_string(td.adet));
        y_.cagir(liste, "create", "window", static_cast<int>(96 * K_), y0 + static_cast<int>(41 * K_), "-anchor", "nw",
                 "-window", adet);
        liste_widgetlar_.push_back(ad);
        liste_widgetlar_.push_back(adet);
        y_.cagir(liste, "create", "line", 0, y0 + H - 1, W, y0 + H - 1, "-fill", "#E5E7EB");
        y_.cagir(liste, "create", "rectangle", 0, y0, static_cast<int>(64 * K_), y0 + H, "-outline", "", "-fill", "",
                 "-tags", etiket);
        // A name or a quantity is taken when the field is left or Return is
        // pressed; the list is not rebuilt, so the field keeps what was typed.
        // A field that loses the focus because the list is being rebuilt
        // (an undo from the keyboard) may be gone already.
        auto metni = [this](const std::string& w) -> std::optional<std::string> {
            try {
                if (y_.var_mi(w)) return y_.cagir(w, "get").metin();
            } catch (const TkHatasi&) {
            }
            return std::nullopt;
        };
        // The handlers keep the row number, not a reference to the definition, which could dangle
        // once the vector changes; ad_degisti and adet_degisti check the number against the
        // current size.
        y_.bagla(ad, "<FocusOut>", [this, i, ad, metni](tk::Olay&) {
            if (auto m2 = metni(ad)) ad_degisti(i, *m2);
        });
        y_.bagla(ad, "<Return>", [this, i, ad](tk::Olay&) {
            ad_degisti(i, y_.cagir(ad, "get").metin());
            // Moving the focus away fires the FocusOut handler as well; its second call finds the
            // name already stored and does nothing.
            y_.cagir("focus", pen);
        });
        y_.bagla(adet, "<FocusOut>", [this, i, adet, metni](tk::Olay&) {
            if (auto m2 = metni(adet)) adet_degisti(i, *m2);
        });
        y_.bagla(adet, "<Return>", [this, i, adet](tk::Olay&) {
            adet_degisti(i, y_.cagir(adet, "get").metin());
            y_.cagir("focus", pen);
        });
    }
    y_.cagir(liste, "configure", "-scrollregion",
             tk::Nesne::listeden(std::vector<std::string>{"0", "0", std::to_string(W), std::to_string(m.tanimlar.size() * H)}));
    parca_basligini_yaz();
}

// The first number counts definitions, the second adds up their quantities: three definitions with
// 2, 5 and 1 show 3 and 8. The sum is a long long so that many large quantities do not overflow an
// int.
void EditorPenceresi::parca_basligini_yaz() {
    long long toplam = 0;
    for (const Tanim& td : m.tanimlar) toplam += td.adet;
    y_.cagir(parca_baslik, "configure", "-text",
             tk::Ham{t("Parça Listesi  Parçalar(kısmi:" + std::to_string(m.tanimlar.size()) + ", toplam" +
                       std::to_string(toplam) + ")")});
}

// A blank name keeps the old one. An unchanged name returns before `degisti` is set, so merely
// passing through the field does not make iptal ask about unsaved changes.
void EditorPenceresi::ad_degisti(std::size_t i, const std::string& metin) {
    const std::string ad = kirp(metin);
    if (i >= m.tanimlar.size() || ad.empty() || m.tanimlar[i].ad == ad) return;
    m.tanimlar[i].ad = ad;
    m.degisti = true;
}

void EditorPenceresi::adet_degisti(std::size_t i, const std::string& metin) {
    if (i >= m.tanimlar.size()) return;
    // A text that is no number leaves the quantity as it was, silently; the
    // box shows the stored one again at the next redraw of the list.
    const auto a = adet_oku(metin);
    if (!a) return;
    // Leaving the box unedited ends here, without marking the drawing as changed.
    if (m.tanimlar[i].adet == *a) return;
    m.tanimlar[i].adet = *a;
    m.degisti = true;
    parca_basligini_yaz();
}

// Replaces the line selection with the definition's members. Both selections are set before the
// view is fitted, because tam_gorunum redraws the canvas at once and ciz colours lines and fills
// from them.
void EditorPenceresi::tanim_sec(std::size_t i) {
    if (i >= m.tanimlar.size()) return;
    const Tanim& td = m.tanimlar[i];
    m.secili_tanim = i;
    m.secili = td.uyeler;
    if (td.parca) {
        const double w = td.parca->genislik, h = td.parca->yukseklik;
        // The margin is 15 % of the longer side: a 200 x 100 part at (10, 20) gets 30 all round,
        // so the view box runs from (-20, -10) to (240, 150).
        const double pay = 0.15 * std::max(w, h);
        tam_gorunum(cizim_geo::Kutu{td.konum.x - pay, td.konum.y - pay, td.konum.x + w + pay, td.konum.y + h + pay});
    } else {
        // Without a part there is no size to fit, so the view stays and only the selection is
        // redrawn.
        ciz();
    }
    // The canvas redraw does not touch the list; this moves the highlight to the chosen row.
    parca_listesini_ciz();
    durum_guncelle();
}

}  // namespace velmorak
