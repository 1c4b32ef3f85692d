// The selection commands of the editor: all, inverse, open lines, one
// layer, same type and colour, inner and outer contours, small lines and
// similar shapes. They change the selection only: no undo step, no analysis.
#include "editor/editor_komutlari.h"

#include <algorithm>
#include <cmath>

#include "core/dil.h"

namespace velmorak {

// Replaces the whole selection and does no filtering of its own; the callers decide which ids go
// in.
void Editor_komutlari::_secimi_ayarla(const Kimlikler& ids, const std::string& mesaj) {
    m.secili = ids;
    // The label is translated before the sentence takes it in.
    log(t_doldur("{0}: {1} çizgi seçildi.", {t(mesaj), std::to_string(m.secili.size())}));
    yeniden_ciz();
}

void Editor_komutlari::_tumunu_sec() {
    Kimlikler s;
    for (const EOge& o : m.ogeler)
        if (_secilebilir(o)) s.insert(o.id);
    m.secili = s;
    yeniden_ciz();
}

void Editor_komutlari::_secimi_ters() {
    Kimlikler s;
    for (const EOge& o : m.ogeler)
        if (!m.secili.count(o.id)) s.insert(o.id);
    // Assigned only after the loop, since the loop still reads the old selection.
    m.secili = s;
    yeniden_ciz();
}

void Editor_komutlari::_acik_sec() {
    Kimlikler s;
    for (const EOge& o : m.ogeler)
        if (!o.kapali && _secilebilir(o)) s.insert(o.id);
    _secimi_ayarla(s, "Açık çizgiler");
}

void Editor_komutlari::_katman_sec(const std::string& tur) {
    Kimlikler s;
    for (const EOge& o : m.ogeler)
        if (o.tur == tur) s.insert(o.id);
    _secimi_ayarla(s, "Katman");
}

void Editor_komutlari::_ayni_tur() {
    // Type and colour are matched as a pair: samples ("kes", 1) and ("isaret", 2) do not pick up a
    // ("kes", 2) line. With nothing selected there are no samples, and the selection ends up
    // empty.
    std::vector<std::pair<std::string, int>> ornek;
    for (std::size_t i : _secili_indeksler()) ornek.push_back({m.ogeler[i].tur, m.ogeler[i].renk});
    Kimlikler s;
    for (const EOge& o : m.ogeler)
        if (std::find(ornek.begin(), ornek.end(), std::pair{o.tur, o.renk}) != ornek.end()) s.insert(o.id);
    m.secili = s;
    yeniden_ciz();
}

void Editor_komutlari::_ic_dis_sec(bool ic) {
    // Pointers into m.ogeler, valid because the list is not changed in this method.
    std::vector<const EOge*> aday;
    for (const EOge& o : m.ogeler)
        if (o.kapali && o.tur == "kes" && o.pts.size() > 2) aday.push_back(&o);
    Kimlikler s;
    for (const EOge* o : aday) {
        const double a = std::abs(cizim_geo::alan(o->pts));
        bool icinde = false;
        // One larger contour around the first point is enough; nesting depth is not counted. In
        // areas 10000, 1600 and 100 nested in turn, both smaller ones are inner. The area test
        // also keeps two equal contours from enclosing each other.
        for (const EOge* k2 : aday)
            if (k2 != o && std::abs(cizim_geo::alan(k2->pts)) > a && cizim_geo::nokta_icinde(o->pts[0], k2->pts)) {
                icinde = true;
                break;
            }
        if (icinde == ic && _secilebilir(*o)) s.insert(o->id);
    }
    _secimi_ayarla(s, ic ? "İç konturlar" : "Dış konturlar");
}

void Editor_komutlari::_kucukleri_sec() {
    if (!k.kucuk_sor) return;
    const auto r = k.kucuk_sor(kucuk_esik.value_or(5.0));
    // Cancelling or an unusable number leaves both the selection and the remembered threshold as
    // they were.
    if (!r || !std::isfinite(*r) || *r < 0) return;
    kucuk_esik = *r;
    Kimlikler s;
    for (const EOge& o : m.ogeler) {
        const auto b = o.kutu();
        // The larger side decides, strictly: at 5 mm a 3 x 4 box is taken, while 3 x 7 and 5 x 5
        // are not.
        if (std::max(b[2] - b[0], b[3] - b[1]) < *r && _secilebilir(o)) s.insert(o.id);
    }
    _secimi_ayarla(s, genel_sayi(*r) + " mm'den küçükler");
}

void Editor_komutlari::_benzer_sec() {
    struct Imza {
        bool kapali;
        double uzunluk, kisa, uzun, alan;
    };
    auto imza = [](const EOge& o) {
        const auto b = o.kutu();
        const double w = b[2] - b[0], h = b[3] - b[1];
        // Sides are stored as shorter and longer, so a copy turned by 90 degrees still matches.
        // Open lines have no area and carry 0.
        return Imza{o.kapali, cizim_geo::uzunluk(o.pts, o.kapali), std::min(w, h), std::max(w, h),
                    o.kapali ? std::abs(cizim_geo::alan(o.pts)) : 0.0};
    };
    auto yak = [](double u, double v) {
        // Half a percent of the larger value, but at least 0.05. At 200 the allowance is 1.0;
        // below 10 the fixed 0.05 takes over.
        return std::abs(u - v) <= std::max(0.05, 0.005 * std::max(std::abs(u), std::abs(v)));
    };
    auto esit = [&](const Imza& a, const Imza& b) {
        return a.kapali == b.kapali && yak(a.uzunluk, b.uzunluk) && yak(a.kisa, b.kisa) && yak(a.uzun, b.uzun) &&
               yak(a.alan, b.alan);
    };
    std::vector<Imza> ornek;
    for (std::size_t i : _secili_indeksler()) ornek.push_back(imza(m.ogeler[i]));
    if (ornek.empty()) {
        log("Önce örnek bir çizgi seçin.");
        return;
    }
    Kimlikler s;
    for (const EOge& o : m.ogeler) {
        if (!_secilebilir(o)) continue;
        const Imza a = imza(o);
        // Matching one sample is enough, so several different samples can be used at once.
        if (std::any_of(ornek.begin(), ornek.end(), [&](const Imza& b) { return esit(a, b); })) s.insert(o.id);
    }
    _secimi_ayarla(s, "Benzer şekiller");
}

}  // namespace velmorak
