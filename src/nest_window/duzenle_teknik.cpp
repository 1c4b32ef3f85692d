// Manual techniques on the active sheet: picking the contour under a click,
// the manual points of a part type in sheet millimetres, the clicks of the
// technique modes (start point, micro-joint, cooling point, pause, delete),
// their bulk deletion, and the drawing of every technique of a sheet (marks,
// pauses, labels, common-edge groups, remnant and skeleton lines).
#include <algorithm>
#include <cmath>

#include "cam/cam.h"
#include "core/dil.h"
#include "cam/ortak_kesim.h"
#include "core/numbers.h"
#include "nest_window/duzenle.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/tuval_mantik.h"

namespace velmorak::nest {

namespace {

double uzaklik(Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The name the log gives a manual point of a technique type ("baslangic",
// "mikro", "sogutma"), as the ribbon and the technique windows call it.
const char* elle_nokta_adi(const std::string& tur) {
    if (tur == "baslangic") return "başlangıç noktası";
    if (tur == "mikro") return "mikro bağlantı";
    return "soğutma noktası";
}

// The box runs {min x, min y, max x, max y} and is widened by tol on each side, borders included:
// with x from 0 to 100 and tol 3, x = -3 passes and x = -3.1 does not. It is a cheap filter ahead
// of the exact distance tests.
bool kutu_yakin(const std::array<double, 4>& k, Nokta w, double tol) {
    return k[0] - tol <= w.x && w.x <= k[2] + tol && k[1] - tol <= w.y && w.y <= k[3] + tol;
}

std::optional<Nokta> nokta_oku(const Json& v, std::size_t i = 0) {
    // The start index i lets one reader serve both layouts: [x, y] with i = 0 and [contour, x, y]
    // with i = 1. The array must hold i + 2 entries, so a micro-joint record of two values is
    // rejected instead of being read past its end.
    if (!v.is_array() || v.size() < i + 2) return std::nullopt;
    const auto x = as_number(v[i]), y = as_number(v[i + 1]);
    if (!x || !y) return std::nullopt;
    return Nokta{*x, *y};
}

// The angle, offset and mirror flag are the same four values that _teknik_tikla hands to
// ters_donustur, so a stored point comes back at the spot that was clicked. Change the two calls
// together.
Nokta yerlestir(const Yerlesim& c, Nokta p) { return donustur({p}, c.aci, c.x, c.y, c.ayna).front(); }

}  // namespace

// ------------------------------------------------------------ picking

std::optional<KonturSecimi> _en_yakin_kontur(NestPenceresi& n, double sx, double sy, double tol_px) {
    const Levha* l = n.levha();
    if (!l) return std::nullopt;
    const Nokta w = n.tv.g.dunya(sx, sy);
    // The tolerance is given in screen pixels and divided by the scale, so picking feels the same
    // at any zoom: 12 pixels at scale 2 reach 6 mm on the sheet.
    const double tol = tol_px / n.tv.g.olcek;
    std::optional<std::pair<double, KonturSecimi>> en;
    for (std::size_t i = 0; i < l->parcalar.size(); ++i) {
        const auto& kayit = n.tv.kontur.al(*n.is_, l->parcalar[i]);
        if (!kutu_yakin(kayit.kutu, w, tol)) continue;
        // The position in this list becomes the contour number: 0 is the outer contour and the
        // holes follow from 1. Saved start points and micro-joints hold that number, so the order
        // must not change.
        std::vector<const Nokta_listesi*> konturlar{&kayit.k.dis};
        for (const auto& h : kayit.k.delikler) konturlar.push_back(&h);
        for (std::size_t kno = 0; kno < konturlar.size(); ++kno) {
            const Nokta_listesi& c = *konturlar[kno];
            if (c.size() < 2) continue;
            // The pick reports the nearest position on the contour, not the click itself, so a
            // technique placed slightly off the line still lands on it.
            const Nokta q = _en_yakin_konum(c, w).nokta;
            const double d = uzaklik(q, w);
            // The strict comparison keeps the first of equally near contours, which means the
            // lower copy index and, within one copy, the outer contour before its holes.
            if (d <= tol && (!en || d < en->first))
                en = {d, KonturSecimi{static_cast<int>(i), static_cast<int>(kno), q}};
        }
    }
    if (!en) return std::nullopt;
    return en->second;
}

// ---------------------------------------------------- manual point reader

std::vector<TeknikNoktasi> _elle_teknik_noktalari(const Is& is_, const Yerlesim& y) {
    std::vector<TeknikNoktasi> s;
    // A placement whose part type index is out of range yields an empty list, so callers need no
    // check of their own before calling.
    if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size()) return s;
    const Parca& p = *is_.parcalar[static_cast<std::size_t>(y.tur)];
    // Start points are an object keyed by contour number as text, and anahtar carries that number.
    // Entries with a non-numeric key or an unreadable point are skipped.
    if (p.elle_baslangic && p.elle_baslangic->is_object())
        for (const auto& [k, v] : p.elle_baslangic->items()) {
            const std::optional<double> kno = sayi_oku_opt(k);
            const std::optional<Nokta> q = nokta_oku(v);
            if (kno && q) s.push_back({"baslangic", static_cast<int>(*kno), yerlestir(y, *q)});
        }
    // Here anahtar is the position in the array, not the contour number. Unreadable entries are
    // skipped but still counted, so the index remains valid for the erase in teknik_sil_tikla.
    if (p.elle_mikro && p.elle_mikro->is_array())
        for (std::size_t i = 0; i < p.elle_mikro->size(); ++i)
            if (const std::optional<Nokta> q = nokta_oku((*p.elle_mikro)[i], 1))
                s.push_back({"mikro", static_cast<int>(i), yerlestir(y, *q)});
    if (p.elle_sogutma && p.elle_sogutma->is_array())
        for (std::size_t i = 0; i < p.elle_sogutma->size(); ++i)
            if (const std::optional<Nokta> q = nokta_oku((*p.elle_sogutma)[i]))
                s.push_back({"sogutma", static_cast<int>(i), yerlestir(y, *q)});
    return s;
}

// ---------------------------------------------------------------- clicks

namespace {

void duraklama_tikla(NestPenceresi& n, Levha& l, double sx, double sy) {
    // A hit reported by isabet wins; failing that, the copy owning the nearest contour within the
    // default tolerance is taken, so a click just beside a part still works.
    std::optional<int> i = isabet(*n.is_, &l, n.tv.g, n.tv.kontur, sx, sy);
    if (!i)
        if (auto s = _en_yakin_kontur(n, sx, sy)) i = s->kopya;
    if (!i) return;
    // The snapshot comes after the hit is known and before the set changes, so a click on nothing
    // adds no undo step.
    n._kaydet_geri();
    // The old state is kept because the set is changed before the log message is built. A pause
    // belongs to one copy on this sheet, by its index, whereas manual points belong to the part
    // type.
    const bool var = l.duraklama.contains(*i);
    if (var) l.duraklama.erase(*i);
    else l.duraklama.insert(*i);
    const Parca& p = *n.is_->parcalar.at(static_cast<std::size_t>(l.parcalar[static_cast<std::size_t>(*i)].tur));
    n.log(oldugu_gibi(p.ad) + ": duraklama " + (var ? "kaldırıldı" : "eklendi") + ".");
    n._degisiklik();
}

void teknik_sil_tikla(NestPenceresi& n, Levha& l, double sx, double sy) {
    const Nokta w = n.tv.g.dunya(sx, sy);
    const double tol = 12.0 / n.tv.g.olcek;
    struct Aday {
        double d;
        int kopya;
        TeknikNoktasi t;
    };
    std::optional<Aday> en;
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        if (!kutu_yakin(n.tv.kontur.al(*n.is_, l.parcalar[i]).kutu, w, tol)) continue;
        // Points are read afresh on each click, so the stored array positions match the current
        // lists even after an earlier deletion shifted them.
        for (const TeknikNoktasi& t : _elle_teknik_noktalari(*n.is_, l.parcalar[i])) {
            const double d = uzaklik(t.nokta, w);
            if (d <= tol && (!en || d < en->d)) en = Aday{d, static_cast<int>(i), t};
        }
    }
    // A manual point within reach takes precedence; a pause is considered for removal only when no
    // such point was found.
    if (en) {
        // The record edited is the part type shared by its copies, so the point disappears from
        // each of them, as the log message says.
        Parca& p = *n.is_->parcalar.at(static_cast<std::size_t>(l.parcalar[static_cast<std::size_t>(en->kopya)].tur));
        n._kaydet_geri();
        if (en->t.tur == "baslangic") {
            if (p.elle_baslangic && p.elle_baslangic->is_object()) p.elle_baslangic->erase(std::to_string(en->t.anahtar));
        } else {
            std::optional<Json>& liste = en->t.tur == "mikro" ? p.elle_mikro : p.elle_sogutma;
            // Start points are erased by contour key, but these two lists by position. Erasing
            // entry 1 of three moves entry 2 down to 1.
            if (liste && liste->is_array() && static_cast<std::size_t>(en->t.anahtar) < liste->size())
                liste->erase(liste->begin() + en->t.anahtar);
        }
        n.is_->degisti = true;
        n.log(oldugu_gibi(p.ad) + ": elle " + elle_nokta_adi(en->t.tur) + " silindi (aynı parçaların hepsinden).");
        n._degisiklik();
        return;
    }
    // Removing a pause needs a hit from isabet; unlike duraklama_tikla, there is no fallback to
    // the nearest contour.
    const std::optional<int> i = isabet(*n.is_, &l, n.tv.g, n.tv.kontur, sx, sy);
    if (i && l.duraklama.contains(*i)) {
        n._kaydet_geri();
        l.duraklama.erase(*i);
        n.log("Duraklama kaldırıldı.");
        n._degisiklik();
        return;
    }
    n.log("Burada elle konmuş teknik yok.");
}

}  // namespace

void _teknik_tikla(NestPenceresi& n, double sx, double sy) {
    Levha* l = n.levha_yaz();
    if (!l) return;
    const std::string mod = n.tv.mod;
    // Pause and delete modes do their own picking, since neither needs the click to be near a
    // contour line. The modes below do, and share one pick.
    if (mod == "duraklama") return duraklama_tikla(n, *l, sx, sy);
    if (mod == "teknik_sil") return teknik_sil_tikla(n, *l, sx, sy);
    const std::optional<KonturSecimi> s = _en_yakin_kontur(n, sx, sy);
    if (!s) {
        n.log("Konturun üstüne (çizginin yakınına) tıklayın.");
        return;
    }
    const Yerlesim& c = l->parcalar[static_cast<std::size_t>(s->kopya)];
    Parca& p = *n.is_->parcalar.at(static_cast<std::size_t>(c.tur));
    // The point is turned back into the part's own coordinates before saving, so that one record
    // can be placed on each copy with that copy's own angle, offset and mirroring.
    const Nokta q = ters_donustur(s->nokta, c.aci, c.x, c.y, c.ayna);
    // A cooling point on a hole is refused before any snapshot, so no empty
    // undo or redo step is left behind.
    if (mod != "baslangic" && mod != "mikro" && s->kontur != 0) {
        n.log("Soğutma noktası sadece dış konturda kullanılır.");
        return;
    }
    n._kaydet_geri();
    if (mod == "baslangic") {
        // A missing or malformed record is replaced by an empty object first. Assigning by contour
        // number then allows one start point per contour: a second click on the same contour
        // replaces the first.
        if (!p.elle_baslangic || !p.elle_baslangic->is_object()) p.elle_baslangic = Json::object();
        (*p.elle_baslangic)[std::to_string(s->kontur)] = Json::array({q.x, q.y});
    } else if (mod == "mikro") {
        if (!p.elle_mikro || !p.elle_mikro->is_array()) p.elle_mikro = Json::array();
        // Micro-joints are appended, so a contour may have several. A click on hole 2 at (30, 10)
        // is stored as [2, 30, 10], which the reader parses from index 1.
        p.elle_mikro->push_back(Json::array({s->kontur, q.x, q.y}));
    } else {
        if (!p.elle_sogutma || !p.elle_sogutma->is_array()) p.elle_sogutma = Json::array();
        // No contour number is stored, because cooling points are accepted on contour 0 alone.
        p.elle_sogutma->push_back(Json::array({q.x, q.y}));
    }
    n.is_->degisti = true;
    // The setting is held in three places, which are switched on together so that they agree
    // before _degisiklik runs.
    n.yol_goster_var.ata(true);
    n.yol_goster = true;
    n.tv.yol_goster = true;
    n.log(oldugu_gibi(p.ad) + ": " + elle_nokta_adi(mod) + " eklendi (" + (s->kontur == 0 ? std::string("dış kontur") : "delik " + std::to_string(s->kontur)) +
          "; aynı parçaların hepsine).");
    n._degisiklik();
}

void _teknik_toplu_sil(NestPenceresi& n, const std::string& tur) {
    // One snapshot before the loop makes the whole bulk deletion a single undo step.
    n._kaydet_geri();
    std::string mesaj;
    // The loop covers each part type of the job, not just those on the active sheet. Records
    // become empty containers of the kind the click handler expects to extend.
    for (auto& p : n.is_->parcalar) {
        if (tur == "mikro_elle") p->elle_mikro = Json::array();
        else if (tur == "sogutma_elle") p->elle_sogutma = Json::array();
        else if (tur == "baslangic") p->elle_baslangic = Json::object();
        else if (tur == "elle") {
            p->elle_baslangic = Json::object();
            p->elle_mikro = Json::array();
            p->elle_sogutma = Json::array();
        }
    }
    // Pauses are stored on the sheets instead of the part types, so the "elle" case has to clear
    // them separately, on every sheet.
    if (tur == "elle")
        for (Levha& l : n.is_->levhalar) l.duraklama = {};
    mesaj = tur == "mikro_elle"     ? "Elle mikro bağlantılar silindi."
            : tur == "sogutma_elle" ? "Elle soğutma noktaları silindi."
            : tur == "baslangic"    ? "Elle başlangıç noktaları silindi."
                                    : "Elle konulan tüm teknikler silindi.";
    n.is_->degisti = true;
    n._varsayilanlari_kaydet();
    n._cam_degiskenleri_esitle();
    n.log(mesaj);
    n._degisiklik();
}

// --------------------------------------------------------------- drawing

void teknikleri_ciz(const Is& is_, const Levha& l, const Gorunum& g, KonturOnbellegi& k, bool teknik_goster,
                    CizimYuzeyi& s) {
    const double W = s.genislik(), H = s.yukseklik();
    auto sekil = [&](Oge::Tur tur, std::vector<double> xy, const char* dolgu) {
        Oge o;
        o.tur = tur;
        o.xy = std::move(xy);
        o.renk = "white";
        o.dolgu = dolgu;
        s.ekle(std::move(o));
    };
    auto cizgi = [&](std::vector<double> xy, const char* renk, double kalinlik, std::vector<int> tire) {
        Oge o;
        o.tur = Oge::CIZGI;
        o.xy = std::move(xy);
        o.renk = renk;
        o.kalinlik = kalinlik;
        o.tire = std::move(tire);
        s.ekle(std::move(o));
    };
    // This switch governs the point marks, pauses and labels. Common-edge groups, remnant lines
    // and skeleton lines below are drawn regardless of it.
    if (teknik_goster) {
        const double yuk = as_number(is_.ayarlar.value("etiket_yukseklik", Json(5.0))).value_or(5.0);
        for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
            const Yerlesim& c = l.parcalar[i];
            // Skipping a bad type index here also protects the direct lookup of the part name for
            // the label further down.
            if (c.tur < 0 || static_cast<std::size_t>(c.tur) >= is_.parcalar.size()) continue;
            const auto kutu = k.al(is_, c).kutu;
            if (!gorunur_mu(g, W, H, kutu)) continue;
            for (const TeknikNoktasi& t : _elle_teknik_noktalari(is_, c)) {
                // Only the centre is converted to screen coordinates; the offsets are in pixels,
                // so marks keep their size at any zoom.
                const Nokta e = g.ekran(t.nokta.x, t.nokta.y);
                if (t.tur == "baslangic") sekil(Oge::OVAL, {e.x - 4, e.y - 4, e.x + 4, e.y + 4}, "#22C55E");
                else if (t.tur == "mikro") sekil(Oge::DIKDORTGEN, {e.x - 3, e.y - 3, e.x + 3, e.y + 3}, "#F97316");
                else sekil(Oge::POLIGON, {e.x, e.y - 5, e.x + 5, e.y, e.x, e.y + 5, e.x - 5, e.y}, "#22D3EE");
            }
            const int ii = static_cast<int>(i);
            if (l.duraklama.contains(ii)) {
                // The box's maximum corner is its upper right on screen, where y grows downwards.
                // With that corner at (200, 100) the badge spans x 184 to 198 and y 102 to 116,
                // just inside the part, with bars at x 189 and 193.
                const Nokta e = g.ekran(kutu[2], kutu[3]);
                sekil(Oge::DIKDORTGEN, {e.x - 16, e.y + 2, e.x - 2, e.y + 16}, "#DC2626");
                cizgi({e.x - 11, e.y + 5, e.x - 11, e.y + 13}, "white", 2, {});
                cizgi({e.x - 7, e.y + 5, e.x - 7, e.y + 13}, "white", 2, {});
            }
            if (l.etiketler.contains(ii)) {
                const Nokta e = g.ekran((kutu[0] + kutu[2]) / 2, (kutu[1] + kutu[3]) / 2);
                const double hh = std::trunc(yuk * g.olcek);
                Oge o;
                o.tur = Oge::YAZI;
                o.xy = {e.x, e.y};
                o.renk = "#4ADE80";
                o.metin = is_.parcalar[static_cast<std::size_t>(c.tur)]->ad;
                // The text height follows the zoom between 7 and 14: a height of 5 gives 10 at
                // scale 2, 7 at scale 0.5 and 14 at scale 4. The finite check comes first because
                // clamping does not remove a NaN, and converting one to int is undefined.
                o.yazi = YaziTipi{"Segoe UI", static_cast<int>(std::clamp(std::isfinite(hh) ? hh : 7.0, 7.0, 14.0)), "bold"};
                s.ekle(std::move(o));
            }
        }
    }
    for (const Json& grup : l.ortak_gruplar) {
        // The try block sits inside the loop, so an exception abandons one group and the rest are
        // still drawn.
        try {
            if (ortak_grup_genel_mi(grup)) {
                for (const Nokta_listesi& c : _ortak_grup_cizgileri(grup, 0.0).first)
                    if (c.size() >= 2) {
                        // Only the first and last points are used, so each cut is drawn as one
                        // straight segment.
                        const Nokta a = g.ekran(c.front().x, c.front().y), b = g.ekran(c.back().x, c.back().y);
                        cizgi({a.x, a.y, b.x, b.y}, "#A78BFA", 3, {});
                    }
                continue;
            }
            const Hucre f = ortak_grup_cercevesi(grup);
            const Nokta a = g.ekran(f[0], f[1]), b = g.ekran(f[2], f[3]);
            // Corner a holds the minimum coordinates and therefore lies lower on screen, so b.y is
            // passed as the top edge and a.y as the bottom. The frame is clipped to the view
            // before drawing.
            const auto r = kirp_dikdortgen(W, H, a.x, b.y, b.x, a.y);
            Oge o;
            o.tur = Oge::DIKDORTGEN;
            o.xy = {r[0], r[1], r[2], r[3]};
            o.renk = "#A78BFA";
            o.kalinlik = 2;
            s.ekle(std::move(o));
            // The inner cut lines are left out when zoomed far out: at scale 0.08 a 100 mm edge
            // covers just 8 pixels.
            if (g.olcek > 0.08)
                for (const Nokta_listesi& c : ortak_grup_cizimi(is_, l, grup).first)
                    if (c.size() >= 2) {
                        const Nokta p = g.ekran(c.front().x, c.front().y), q = g.ekran(c.back().x, c.back().y);
                        cizgi({p.x, p.y, q.x, q.y}, "#A78BFA", 1, {4, 2});
                    }
        } catch (const std::exception&) {
            // A damaged group record draws nothing; the cutting plan reports it.
        }
    }
    auto kesikli = [&](const std::vector<Kesim_cizgisi>& liste, const char* renk, double kalinlik, std::vector<int> tire) {
        for (const Kesim_cizgisi& q : liste) {
            const Nokta a = g.ekran(q[0], q[1]), b = g.ekran(q[2], q[3]);
            // Lines are clipped to the view first, and one with no visible portion gives no result
            // and adds nothing to the surface.
            if (const auto k2 = kirp_cizgi(W, H, a.x, a.y, b.x, b.y))
                cizgi({(*k2)[0], (*k2)[1], (*k2)[2], (*k2)[3]}, renk, kalinlik, tire);
        }
    };
    kesikli(l.artik_cizgiler, "#F87171", 2, {6, 3});
    kesikli(l.iskelet, "#E879F9", 1, {4, 3});
}

void _teknikleri_ciz(NestPenceresi& n, CizimYuzeyi& s, const Levha& l) {
    // The drawing routine takes plain data instead of the window, so it can run on any surface;
    // this wrapper supplies the window's current view, contour cache and visibility switch.
    teknikleri_ciz(*n.is_, l, n.tv.g, n.tv.kontur, n.teknik_goster_var.al(), s);
}

}  // namespace velmorak::nest
