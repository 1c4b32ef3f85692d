// The contour offset with its form and its containment rules (holes by
// parity, the enclosing contour, the escape check through Clipper), and the
// bridge across a family of closed cut contours.
#include "editor/editor_komutlari.h"
#include "core/dil.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <clipper.hpp>

#include "core/errors.h"

namespace velmorak {

namespace {

namespace CL = ClipperLib;

// Only the plus sign is added here; a negative number brings its own sign, and zero gets none.
std::string isaretli(double d) { return (d > 0 ? "+" : "") + genel_sayi(d); }

// Clipper works on integer coordinates, so the points pass through cizim_geo::_int. Both operands
// of a clip must take this same route to share one scale.
CL::Paths yollar(const std::vector<Nokta_listesi>& l) {
    CL::Paths r;
    for (const Nokta_listesi& n : l) {
        CL::Path p;
        for (const auto& [x, y] : cizim_geo::_int(n)) p.emplace_back(x, y);
        r.push_back(std::move(p));
    }
    return r;
}

// The area of `konu` outside `kesici` in mm² (even-odd filling for both).
double disarida_kalan(const std::vector<Nokta_listesi>& konu, const std::vector<Nokta_listesi>& kesici) {
    CL::Clipper c;
    c.AddPaths(yollar(konu), CL::ptSubject, true);
    c.AddPaths(yollar(kesici), CL::ptClip, true);
    CL::Paths sonuc;
    c.Execute(CL::ctDifference, sonuc, CL::pftEvenOdd, CL::pftEvenOdd);
    double t = 0;
    for (const CL::Path& p : sonuc) t += std::abs(CL::Area(p));
    // The integer grid has 1000 units per mm, so 1 mm² is 1000 * 1000 square units.
    return t / 1e6;
}

}  // namespace

void Editor_komutlari::_ofset_diyalog() {
    const auto r = sor("Ofset",
                       {{"d", "Ofset (mm): + büyüt, − küçült", "sayi", {}},
                        {"kose", "Köşeler", "secim", {"Keskin", "Yuvarlak"}}},
                       Json{{"d", 1.0}, {"kose", "Keskin"}},
                       "Seçili kapalı konturlar (seçim yoksa bütün parça) öteleme yapılır. Dış hat büyürken delikler "
                       "küçülür (parça et kalınlığı artar); eksi değer tersini yapar.");
    if (!r) return;
    // Only "Yuvarlak" selects round corners; a missing or different answer means sharp ones.
    _ofset((*r)["d"].get<double>(), r->value("kose", std::string()) == "Yuvarlak");
}

// Runs in three stages: offset each target into yeni, check the nesting, then write. The first two
// only read the drawing, so a return from either leaves the lines and the undo history as they
// were.
void Editor_komutlari::_ofset(double d, bool yuvarlak) {
    // kapalilar holds the closed cut contours of the whole drawing, hedef only those to be offset.
    // Nesting is judged on the full list, because a selected hole is still a hole when its outer
    // contour is not selected.
    std::vector<std::size_t> kapalilar, hedef;
    for (std::size_t i = 0; i < m.ogeler.size(); ++i)
        if (m.ogeler[i].kapali && m.ogeler[i].tur == "kes") kapalilar.push_back(i);
    for (std::size_t i : _hedef())
        if (m.ogeler[i].kapali && m.ogeler[i].tur == "kes") hedef.push_back(i);
    if (hedef.empty()) {
        if (k.bilgi) k.bilgi("Ofset", "Ofset için kapalı kontur yok.");
        return;
    }
    if (!std::isfinite(d) || std::abs(d) < 1e-9) return;
    auto uyar = [&](const std::string& s) {
        if (m.kancalar.uyari) m.kancalar.uyari("Ofset", s);
    };
    auto alan = [&](std::size_t i) { return std::abs(cizim_geo::alan(m.ogeler[i].pts)); };
    // The enclosing contour: the smallest other closed cut contour holding
    // the first point (the first in drawing order on ties).
    auto saranlar = [&](std::size_t o) {
        std::vector<std::size_t> r;
        // The containment test below reads the first point, so a line without points must leave
        // here.
        if (m.ogeler[o].pts.empty()) return r;
        for (std::size_t b : kapalilar)
            if (b != o && cizim_geo::nokta_icinde(m.ogeler[o].pts[0], m.ogeler[b].pts)) r.push_back(b);
        return r;
    };
    auto en_kucugu = [&](const std::vector<std::size_t>& l) -> std::optional<std::size_t> {
        std::optional<std::size_t> en;
        for (std::size_t b : l)
            if (!en || alan(b) < alan(*en)) en = b;
        return en;
    };
    // Both maps are keyed by index into m.ogeler. That holds only while no line is inserted, which
    // is why insertion waits until the end.
    std::map<std::size_t, std::vector<Nokta_listesi>> yeni;
    std::map<std::size_t, std::size_t> ebeveyn;
    const std::string kayboluyor =
        genel_sayi(d) + " mm ofsette bir kontur kayboluyor (delik çok küçük / parça çok ince). Ofset yapılmadı.";
    for (std::size_t t : hedef) {
        const auto s = saranlar(t);
        // An odd number of enclosing contours makes a hole, an even number an outer contour or an
        // island. With d = 1, a plate of 100 × 100 grows to 102 × 102 and a 20 × 20 hole in it
        // shrinks to 18 × 18, so material is added on both sides.
        const bool delik = s.size() % 2 == 1;
        if (auto e = en_kucugu(s)) ebeveyn[t] = *e;
        std::vector<Nokta_listesi> parcalar;
        try {
            parcalar = cizim_geo::ofset(m.ogeler[t].pts, delik ? -d : d, yuvarlak);
        } catch (const Hata& h) {
            uyar(h.what());
            return;
        }
        // An inward offset that cuts a neck keeps every piece.
        std::erase_if(parcalar, [](const Nokta_listesi& p) { return p.size() < 3; });
        if (parcalar.empty()) {
            uyar(kayboluyor);
            return;
        }
        yeni[t] = std::move(parcalar);
    }
    // Escape check: no inner contour may reach out of the contour around it.
    for (std::size_t o : kapalilar) {
        std::optional<std::size_t> p;
        if (auto it = ebeveyn.find(o); it != ebeveyn.end()) p = it->second;
        else p = en_kucugu(saranlar(o));
        // A pair is checked if either side changed: an untouched hole can be overrun by a
        // shrinking plate just as a growing hole can break through an untouched one. Pairs in
        // which neither moved are skipped.
        if (!p || (!yeni.count(o) && !yeni.count(*p))) continue;
        auto nokta = [&](std::size_t i) {
            auto it = yeni.find(i);
            // Uses the offset pieces where there are any, and otherwise the contour as drawn.
            return it != yeni.end() ? it->second : std::vector<Nokta_listesi>{m.ogeler[i].pts};
        };
        // Up to 0.001 mm² outside is tolerated, so a tiny sliver does not refuse the offset.
        if (disarida_kalan(nokta(o), nokta(*p)) > 0.001) {
            uyar(genel_sayi(d) +
                 " mm ofsette bir delik / iç kontur dış hattı aşıyor (parça bu kadar inceltilemez). Ofset yapılmadı.");
            return;
        }
    }
    m._kaydet_geri();
    Kimlikler ids;
    std::size_t ek = 0;
    // Must be worked out before the loop below, since inserting extra pieces makes m.ogeler longer
    // than hedef.
    const bool hepsi = hedef.size() == m.ogeler.size();
    // Extra pieces go right after their contour; walking backwards keeps
    // the indices of the earlier targets valid.
    for (auto it = hedef.rbegin(); it != hedef.rend(); ++it) {
        const std::size_t t = *it;
        auto& parcalar = yeni[t];
        EOge& o = m.ogeler[t];
        ids.insert(o.id);
        // The first piece takes over the existing line and its id; further pieces become new
        // closed lines. They are built before the insert, which may invalidate o.
        o.pts = parcalar[0];
        EOge_listesi ekler;
        for (std::size_t j = 1; j < parcalar.size(); ++j) ekler.emplace_back(parcalar[j], true, o.tur, o.renk);
        ek += ekler.size();
        m.ogeler.insert(m.ogeler.begin() + static_cast<std::ptrdiff_t>(t) + 1, std::make_move_iterator(ekler.begin()),
                        std::make_move_iterator(ekler.end()));
    }
    // Each piece in the language shown, joined after.
    std::string s = t_doldur("{0} kontur {1} mm ofsetlendi ({2} köşe).",
                             {std::to_string(hedef.size()), isaretli(d), t(yuvarlak ? "yuvarlak" : "keskin")});
    if (ek) s += t_doldur(" Bölünen konturların {0} ek parçası da tutuldu.", {std::to_string(ek)});
    log(s);
    if (hepsi && m.mod_parca)
        m._degisti();
    else
        m._degisti(ids);
}

void Editor_komutlari::_kopru(Nokta p1, Nokta p2) {
    const double w = deger(kopru_var, 2.0);
    // The search box spans the two points and is widened by the bridge width on each side. From
    // (10, 0) to (30, 0) with a width of 2 it reaches from (8, -2) to (32, 2).
    const double x0 = std::min(p1.x, p2.x) - w, y0 = std::min(p1.y, p2.y) - w;
    const double x1 = std::max(p1.x, p2.x) + w, y1 = std::max(p1.y, p2.y) + w;
    std::vector<std::size_t> ilgili;
    for (std::size_t i = 0; i < m.ogeler.size(); ++i) {
        const EOge& o = m.ogeler[i];
        if (o.kapali && o.tur == "kes" && cizim_geo::dortgen_kesisir_mi(o.pts, true, x0, y0, x1, y1)) ilgili.push_back(i);
    }
    if (ilgili.empty()) {
        log("Köprü bir kapalı konturu kesmeli.");
        return;
    }
    // Among the contours touched by the box, the one with the largest area is the reference for
    // collecting the family.
    std::size_t dis = ilgili[0];
    for (std::size_t i : ilgili)
        if (std::abs(cizim_geo::alan(m.ogeler[i].pts)) > std::abs(cizim_geo::alan(m.ogeler[dis].pts))) dis = i;
    const EOge& D = m.ogeler[dis];
    std::vector<std::size_t> grup;
    for (std::size_t i = 0; i < m.ogeler.size(); ++i) {
        const EOge& o = m.ogeler[i];
        if (!o.kapali || o.tur != "kes" || o.pts.empty()) continue;
        // The family is the reference contour, the contours starting inside it and those that
        // enclose its first point. Holes the bridge does not touch belong to it too, so they are
        // passed to kopru along with the rest.
        if (i == dis || cizim_geo::nokta_icinde(o.pts[0], D.pts) || (!D.pts.empty() && cizim_geo::nokta_icinde(D.pts[0], o.pts)))
            grup.push_back(i);
    }
    std::vector<Nokta_listesi> konturlar;
    for (std::size_t i : grup) konturlar.push_back(m.ogeler[i].pts);
    std::optional<std::vector<Nokta_listesi>> sonuc;
    try {
        sonuc = cizim_geo::kopru(konturlar, p1, p2, w);
    } catch (const Hata&) {
        // An exception and an empty result end alike: one message, with the drawing unchanged.
        sonuc.reset();
    }
    if (!sonuc || sonuc->empty()) {
        log("Köprü oluşturulamadı.");
        return;
    }
    m._kaydet_geri();
    Kimlikler ids;
    for (std::size_t i : grup) ids.insert(m.ogeler[i].id);
    // The colour is copied now because D refers into m.ogeler, and the erase below removes that
    // very line.
    const int renk = D.renk;
    std::erase_if(m.ogeler, [&](const EOge& o) { return ids.count(o.id) > 0; });
    // The result replaces the whole family with new closed cut lines at the end of the drawing,
    // all in the colour of the reference contour.
    for (const Nokta_listesi& p : *sonuc) m.ogeler.emplace_back(p, true, "kes", renk);
    log("komut: Köprü " + genel_sayi(w) + " mm");
    m._degisti(ids);
}

}  // namespace velmorak
