#include "import/pencere/onizleme_tuval.h"

#include "editor/cizim_geo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace velmorak::onizleme {

namespace {

Tuval_ogesi oge(std::string tur, std::vector<double> xy, std::vector<std::pair<std::string, std::string>> s) {
    return {std::move(tur), std::move(xy), std::move(s)};
}

// The item's screen points, the first repeated when closed; none below two
// points.
std::optional<std::vector<double>> oge_noktalari(const Gorunum& g, const Oge& o) {
    if (o.pts.size() + (o.kapali && !o.pts.empty() ? 1 : 0) < 2) return std::nullopt;
    return ekran_noktalari(g, o.pts, {}, o.kapali ? Yol::kapali : Yol::acik);
}

Tuval_ogesi halka(std::array<double, 2> m, double r, const std::string& renk, const char* genislik = "2") {
    return oge("oval", {m[0] - r, m[1] - r, m[0] + r, m[1] + r}, {{"-outline", renk}, {"-width", genislik}});
}

std::string katman_rolu(const Analiz& a, const std::string& katman) {
    if (a.ayarlar.is_object() && a.ayarlar.contains("katman_esleme")) {
        const Json& m = a.ayarlar["katman_esleme"];
        if (m.is_object() && m.contains(katman) && m[katman].is_string()) return m[katman].get<std::string>();
    }
    return "Kes";
}

const char* rol_rengi(const std::string& rol) {
    if (rol == "İşaretle") return "#60A5FA";
    if (rol == "Kesme") return "#6B7280";
    return "#E5E7EB";
}

}  // namespace

std::optional<Tuval_ogesi> _ok(std::array<double, 2> a, std::array<double, 2> b, const std::string& renk,
                               double boy) {
    const double mx = (a[0] + b[0]) / 2, my = (a[1] + b[1]) / 2;
    const double L = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (L < 3 * boy) return std::nullopt;
    const double ux = (b[0] - a[0]) / L, uy = (b[1] - a[1]) / L;
    return oge("line",
               {mx - ux * boy - uy * boy * 0.6, my - uy * boy + ux * boy * 0.6, mx, my,
                mx - ux * boy + uy * boy * 0.6, my - uy * boy - ux * boy * 0.6},
               {{"-fill", renk}});
}

std::vector<std::vector<double>> zincir_cizgileri(const Gorunum& g, const std::vector<const Oge*>& ogeler) {
    std::vector<std::vector<double>> r;
    // The end of an open item as a cell of a quarter pixel on the screen;
    // none off any screen (no join there).
    struct Hucre {
        std::int64_t x, y;
        bool operator==(const Hucre&) const = default;
    };
    struct Karma {
        std::size_t operator()(const Hucre& h) const noexcept {
            return std::hash<std::int64_t>()(h.x * 0x9E3779B97F4A7C15LL ^ h.y);
        }
    };
    auto hucre = [&](const Nokta& p) -> std::optional<Hucre> {
        const auto s = g.ekr(p);
        constexpr double SINIR = 1e15;
        if (!(std::abs(s[0]) < SINIR && std::abs(s[1]) < SINIR)) return std::nullopt;
        return Hucre{static_cast<std::int64_t>(std::floor(s[0] * 4)), static_cast<std::int64_t>(std::floor(s[1] * 4))};
    };
    std::vector<const Oge*> acik;
    for (const Oge* o : ogeler) {
        if (!o) continue;
        if (o->kapali) {
            if (auto p = oge_noktalari(g, *o)) r.push_back(std::move(*p));
        } else if (o->pts.size() >= 2) {
            acik.push_back(o);
        }
    }
    // The ends met at each cell: item index · 2 + (1 for its last point).
    std::unordered_map<Hucre, std::vector<std::uint32_t>, Karma> uclar;
    uclar.reserve(acik.size());
    std::vector<std::array<std::optional<Hucre>, 2>> uc(acik.size());
    auto nokta = [&](std::uint32_t e) -> const Nokta& {
        return e % 2 ? acik[e / 2]->pts.back() : acik[e / 2]->pts.front();
    };
    for (std::size_t i = 0; i < acik.size(); ++i) {
        uc[i] = {hucre(acik[i]->pts.front()), hucre(acik[i]->pts.back())};
        for (std::uint32_t k = 0; k < 2; ++k)
            if (uc[i][k]) uclar[*uc[i][k]].push_back(static_cast<std::uint32_t>(i) * 2 + k);
    }
    std::vector<char> alindi(acik.size(), 0);
    // An item not yet taken with an end in the cell of end `e`, and which of
    // its ends. One on the very point of `e` is taken first, among the last
    // few of the cell, so that the chords of a small circle, whose ends share
    // a few cells, make one line round it. Ends of items taken drop out
    // when they come to the back: a look costs a bounded number of steps.
    auto bul = [&](std::uint32_t e) -> std::optional<std::uint32_t> {
        if (!uc[e / 2][e % 2]) return std::nullopt;
        auto it = uclar.find(*uc[e / 2][e % 2]);
        if (it == uclar.end()) return std::nullopt;
        auto& l = it->second;
        while (!l.empty() && alindi[l.back() / 2]) l.pop_back();
        if (l.empty()) return std::nullopt;
        const Nokta& p = nokta(e);
        std::size_t secilen = l.size() - 1;
        for (std::size_t k = l.size(), bakilan = 0; k-- > 0 && bakilan < 32; ++bakilan) {
            if (alindi[l[k] / 2]) continue;
            const Nokta& q = nokta(l[k]);
            if (q.x == p.x && q.y == p.y) {
                secilen = k;
                break;
            }
        }
        const std::uint32_t r = l[secilen];
        l[secilen] = l.back();
        l.pop_back();
        return r;
    };
    std::deque<std::pair<std::size_t, bool>> zincir;  // item, walked backwards
    for (std::size_t i = 0; i < acik.size(); ++i) {
        if (alindi[i]) continue;
        alindi[i] = 1;
        zincir.clear();
        zincir.emplace_back(i, false);
        // On from its last point, then back from its first.
        const auto u0 = static_cast<std::uint32_t>(i) * 2;
        for (std::uint32_t u = u0 + 1; auto e = bul(u);) {
            const std::uint32_t j = *e / 2;
            const bool ters = (*e % 2) == 1;  // met at its last point: walked backwards
            alindi[j] = 1;
            zincir.emplace_back(j, ters);
            u = j * 2 + (ters ? 0 : 1);
        }
        for (std::uint32_t u = u0; auto e = bul(u);) {
            const std::uint32_t j = *e / 2;
            const bool ters = (*e % 2) == 0;  // met at its first point: walked backwards to it
            alindi[j] = 1;
            zincir.emplace_front(j, ters);
            u = j * 2 + (ters ? 1 : 0);
        }
        Nokta_listesi n;
        for (const auto& [j, ters] : zincir) {
            const Nokta_listesi& p = acik[j]->pts;
            for (std::size_t k = 0; k < p.size(); ++k) {
                const Nokta& q = p[ters ? p.size() - 1 - k : k];
                // The point where two items meet once, when they meet on it.
                if (k == 0 && !n.empty() && n.back().x == q.x && n.back().y == q.y) continue;
                n.push_back(q);
            }
        }
        r.push_back(ekran_noktalari(g, n));
    }
    return r;
}

namespace {

// The items the check removed, as the lines they make together: the chords
// of a copied hole one line, not a canvas item each (a plate of holes drawn
// five times over removes hundreds of thousands).
std::vector<std::vector<double>> silinen_cizgiler(const Gorunum& g, const Analiz& analiz) {
    std::vector<const Oge*> l;
    l.reserve(analiz.silinenler.size());
    for (const OgeRef& o : analiz.silinenler) l.push_back(o.get());
    return zincir_cizgileri(g, l);
}

}  // namespace

Analiz_cizimi analiz_ogeleri(Analiz& analiz, double W, double H, bool orijinal, std::optional<Nokta> vurgu,
                             bool isaret_noktalari, double kenar) {
    Analiz_cizimi r;
    std::vector<const Nokta_listesi*> l;
    for (const OgeRef& o : analiz.cizim->ogeler) l.push_back(&o->pts);
    const Gorunum g = sigdir(nokta_kutusu(l), W, H, kenar);
    r.gorunum = g;
    auto& ogeler = r.ogeler;
    if (orijinal) {
        // Items of one colour in a row drawn as the lines they make together
        // (zincir_cizgileri); a change of colour keeps the drawing's order.
        std::vector<const Oge*> sira;
        const char* renk = nullptr;
        auto bitir = [&] {
            for (auto& p : zincir_cizgileri(g, sira)) ogeler.push_back(oge("line", std::move(p), {{"-fill", renk}}));
            sira.clear();
        };
        for (const OgeRef& o : analiz.cizim->ogeler) {
            const char* rr = rol_rengi(katman_rolu(analiz, o->katman));
            if (renk && std::string_view(rr) != renk) bitir();
            renk = rr;
            sira.push_back(o.get());
        }
        if (renk) bitir();
        return r;
    }
    for (auto& p : silinen_cizgiler(g, analiz))
        ogeler.push_back(oge("line", std::move(p), {{"-fill", "#4B5563"}, {"-dash", "2 2"}}));
    for (const ParcaRef& p : *analiz.parcalar()) {
        const Nokta o = parca_ofseti(*p);
        if (!p->dis.empty())
            ogeler.push_back(oge("polygon", ekran_noktalari(g, p->dis, o), {{"-fill", "#14532D"}, {"-outline", "#4ADE80"}}));
        for (const auto& d : p->delikler)
            if (!d.empty()) ogeler.push_back(oge("polygon", ekran_noktalari(g, d, o), {{"-fill", "black"}, {"-outline", "#4ADE80"}}));
        for (const auto& c : p->acik_cizgiler)
            if (c.size() >= 2) ogeler.push_back(oge("line", ekran_noktalari(g, c, o), {{"-fill", "#FBBF24"}}));
        if (p->isaretleme)
            for (const auto& c : *p->isaretleme)
                if (c.size() >= 2) ogeler.push_back(oge("line", ekran_noktalari(g, c, o), {{"-fill", "#60A5FA"}}));
    }
    for (const CizgiRef& z : analiz.aciklar) {
        if (z->pts.empty()) continue;
        if (z->pts.size() >= 2) ogeler.push_back(oge("line", ekran_noktalari(g, z->pts), {{"-fill", "#EF4444"}, {"-width", "2"}}));
        ogeler.push_back(halka(g.ekr(z->pts.front()), 5, "#EF4444"));
        ogeler.push_back(halka(g.ekr(z->pts.back()), 5, "#EF4444"));
    }
    if (isaret_noktalari)
        for (const Sorun& s : analiz.sorunlar) {
            if (!s.konum || (s.seviye != "uyari" && s.seviye != "hata")) continue;
            const auto m = g.ekr(*s.konum);
            ogeler.push_back(oge("rectangle", {m[0] - 4, m[1] - 4, m[0] + 4, m[1] + 4},
                                 {{"-outline", s.seviye == "hata" ? HATA_RENGI : UYARI_RENGI}}));
        }
    if (vurgu) ogeler.push_back(halka(g.ekr(*vurgu), 14, "#FDE047"));
    return r;
}

Analiz_cizimi cizgi_ogeleri(Analiz& analiz, double W, double H, double kenar, bool yon_oklari,
                            std::optional<Nokta> vurgu, std::optional<Gorunum> gorunum,
                            std::optional<std::size_t> secili_parca) {
    Analiz_cizimi r;
    if (gorunum) {
        r.gorunum = *gorunum;
    } else {
        std::vector<const Nokta_listesi*> tum;
        for (const OgeRef& o : analiz.cizim->ogeler)
            if (!o->pts.empty()) tum.push_back(&o->pts);
        Kutu k = {0, 0, 1, 1};
        if (!tum.empty()) k = cizim_geo::odak_kutusu_yerinde(tum);
        r.gorunum = sigdir(k, W, H, kenar);
    }
    const Gorunum g = r.gorunum;
    auto& ogeler = r.ogeler;
    for (auto& p : silinen_cizgiler(g, analiz))
        ogeler.push_back(oge("line", std::move(p), {{"-fill", "#6B7280"}, {"-dash", "3 3"}}));
    const auto parcalar = analiz.parcalar();
    for (std::size_t i = 0; i < parcalar->size(); ++i) {
        Parca& p = *(*parcalar)[i];
        const Nokta o = parca_ofseti(p);
        const bool secili = secili_parca && *secili_parca == i;
        const std::string renk = secili ? "#FDE047" : "#22C55E";
        std::vector<const Nokta_listesi*> konturlar = {&p.dis};
        for (const auto& d : p.delikler) konturlar.push_back(&d);
        for (const Nokta_listesi* k : konturlar) {
            if (k->empty()) continue;
            // Drawn backwards, the cutting direction; the points stay where
            // they are (an outline may hold hundreds of thousands).
            ogeler.push_back(oge("line", ekran_noktalari(g, *k, o, Yol::ters_kapali), {{"-fill", renk}, {"-width", secili ? "2" : "1"}}));
            if (!yon_oklari) continue;
            const std::size_t n = k->size();
            auto ters = [&](std::size_t j) {
                const Nokta& a = (*k)[n - 1 - j];
                return Nokta{a.x + o.x, a.y + o.y};
            };
            // The three longest edges, the first of equal ones: one pass.
            std::array<std::pair<double, std::size_t>, 3> en{};
            std::size_t kac = 0;
            for (std::size_t j = 0; j < n; ++j) {
                const Nokta a = ters(j);
                const Nokta b = ters((j + 1) % n);
                const double boy = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
                std::size_t yer = kac;
                while (yer > 0 && en[yer - 1].first < boy) --yer;
                if (yer >= 3) continue;
                for (std::size_t m = std::min<std::size_t>(kac, 2); m > yer; --m) en[m] = en[m - 1];
                en[yer] = {boy, j};
                kac = std::min<std::size_t>(kac + 1, 3);
            }
            for (std::size_t j = 0; j < kac; ++j)
                if (auto ok = _ok(g.ekr(ters(en[j].second)), g.ekr(ters((en[j].second + 1) % n)), renk))
                    ogeler.push_back(*ok);
        }
        auto cizgiler = [&](const std::vector<Nokta_listesi>& l, const char* renk2) {
            for (const auto& c : l)
                if (c.size() >= 2) ogeler.push_back(oge("line", ekran_noktalari(g, c, o), {{"-fill", renk2}}));
        };
        cizgiler(p.acik_cizgiler, "#F59E0B");
        if (p.isaretleme) cizgiler(*p.isaretleme, "#60A5FA");
        if (p.tabaka) cizgiler(*p.tabaka, "#C084FC");
    }
    for (const CizgiRef& z : analiz.aciklar)
        if (z->pts.size() >= 2) ogeler.push_back(oge("line", ekran_noktalari(g, z->pts), {{"-fill", "#EF4444"}, {"-width", "2"}}));
    // Contours the hole check held back (shapes inside a hole) are no part,
    // but they are in the drawing: red, like every line that is not taken.
    if (analiz._delik_disla)
        for (const KonturRef& k : analiz.konturlar) {
            if (!k || k->pts.size() < 2 || !analiz._delik_disla->count(k)) continue;
            ogeler.push_back(oge("line", ekran_noktalari(g, k->pts, {}, Yol::kapali), {{"-fill", "#EF4444"}, {"-width", "2"}}));
        }
    if (g.olcek > 0.05) {
        // A dot the canvas would draw on the very pixels of one drawn before
        // is left out: a circle a converter wrote as 72 LINE chords has 144
        // ends on a few pixels, and a plate of 10,000 such holes would
        // otherwise be 1.44 million canvas items. The canvas draws a dot on
        // the pixels its corners round to, so dots whose centres fall on the
        // same pixel draw alike; a centre on a whole pixel rounds apart from
        // one inside it (the halves of its corners round by the side of the
        // canvas's drawing origin) and is kept apart. The dots left are at
        // most the canvas's pixels, however many items the drawing holds.
        std::unordered_set<std::uint64_t> goruldu;
        auto anahtar = [](double v) {
            const double f = std::floor(v);
            return (static_cast<std::uint64_t>(static_cast<std::int64_t>(f) + (1 << 20)) << 1) | (f == v ? 1u : 0u);
        };
        for (const OgeRef& o : analiz.cizim->ogeler) {
            if (o->kapali || o->pts.size() < 2) continue;
            for (const Nokta& n : {o->pts.front(), o->pts.back()}) {
                const auto s = g.ekr(n);
                if (!(s[0] > -5 && s[0] < W + 5 && s[1] > -5 && s[1] < H + 5)) continue;
                if (!goruldu.insert((anahtar(s[0]) << 32) | anahtar(s[1])).second) continue;
                ogeler.push_back(oge("oval", {s[0] - 1.5, s[1] - 1.5, s[0] + 1.5, s[1] + 1.5},
                                     {{"-fill", "white"}, {"-outline", ""}}));
            }
        }
    }
    for (const CizgiRef& z : analiz.aciklar) {
        if (z->pts.empty()) continue;
        ogeler.push_back(halka(g.ekr(z->pts.front()), 5, "#EF4444"));
        ogeler.push_back(halka(g.ekr(z->pts.back()), 5, "#EF4444"));
    }
    if (vurgu) ogeler.push_back(halka(g.ekr(*vurgu), 14, "#FDE047"));
    return r;
}

std::optional<Analiz_cizimi> hucre_ogeleri(Analiz& analiz, double x0, double y0, double w, double h,
                                           const std::string& renk, const std::vector<ParcaRef>* elle,
                                           double kenar) {
    // Lists held by the analysis, each with the shift it is drawn with: no
    // outline is copied (one may hold hundreds of thousands of chords).
    struct Liste {
        const Nokta_listesi* pts;
        Nokta kay;
    };
    std::vector<Liste> konturlar, acik;
    std::vector<const Nokta_listesi*> tum;
    std::vector<Nokta> isaret;
    // Parts laid out by hand are shifted copies, side by side (a few small
    // outlines).
    std::vector<Nokta_listesi> kopyalar;
    if (elle && !elle->empty()) {
        std::size_t adet = 0;
        for (const ParcaRef& p : *elle) adet += p->dis.empty() ? 0 : 1 + p->delikler.size();
        kopyalar.reserve(adet);
        double x = 0.0;
        for (const ParcaRef& p : *elle) {
            if (p->dis.empty()) continue;
            const Kutu k = nokta_kutusu({&p->dis});
            const double dx = x - k[0], dy = -k[1];
            auto kay = [&](const Nokta_listesi& l) {
                Nokta_listesi r;
                for (const Nokta& n : l) r.push_back({n.x + dx, n.y + dy});
                return r;
            };
            kopyalar.push_back(kay(p->dis));
            for (const auto& d : p->delikler) kopyalar.push_back(kay(d));
            x += p->genislik + 10;
        }
        for (const Nokta_listesi& k : kopyalar) {
            konturlar.push_back({&k, {}});
            if (!k.empty()) tum.push_back(&k);
        }
    } else {
        for (const ParcaRef& p : *analiz.parcalar()) {
            const Nokta o = parca_ofseti(*p);
            konturlar.push_back({&p->dis, o});
            for (const auto& d : p->delikler) konturlar.push_back({&d, o});
            for (const auto& c : p->acik_cizgiler) acik.push_back({&c, o});
        }
        for (const CizgiRef& z : analiz.aciklar)
            if (z->pts.size() >= 2) acik.push_back({&z->pts, {}});
        for (const Sorun& s : analiz.sorunlar)
            if (s.konum && s.seviye == "hata") isaret.push_back(*s.konum);
        for (const OgeRef& o : analiz.cizim->ogeler)
            if (!o->pts.empty()) tum.push_back(&o->pts);
    }
    if (tum.empty()) return std::nullopt;
    const Kutu b = cizim_geo::odak_kutusu_yerinde(tum);
    Gorunum g = sigdir(b, w, h, kenar);
    g.ox += x0;
    g.oy += y0;
    Analiz_cizimi r;
    r.gorunum = g;
    for (const Liste& k : konturlar) {
        if (k.pts->size() < 2) continue;
        r.ogeler.push_back(oge("line", ekran_noktalari(g, *k.pts, k.kay, Yol::kapali), {{"-fill", renk}}));
    }
    for (const Liste& c : acik)
        if (c.pts->size() >= 2)
            r.ogeler.push_back(oge("line", ekran_noktalari(g, *c.pts, c.kay), {{"-fill", "#EF4444"}, {"-width", "2"}}));
    for (const Nokta& n : isaret) r.ogeler.push_back(halka(g.ekr(n), 6, "#EF4444"));
    return r;
}

// ------------------------------------------------------------------ Tk

std::pair<double, double> tuval_boyutu(tk::Yorumlayici& y, const std::string& c) {
    const double W = std::max<long long>(y.cagir("winfo", "width", c).tam(), 50);
    const double H = std::max<long long>(y.cagir("winfo", "height", c).tam(), 50);
    return {W, H};
}

void tuvale_ciz(tk::Yorumlayici& y, const std::string& c, const Tuval_ogeleri& ogeler) {
    for (const Tuval_ogesi& o : ogeler) {
        tk::detail::Kelimeler k;
        tk::detail::kelime_ekle(k, c);
        tk::detail::kelime_ekle(k, "create");
        tk::detail::kelime_ekle(k, o.tur);
        std::vector<tk::Nesne> xy;
        for (double v : o.xy) xy.push_back(tk::Nesne::ondaliktan(v));
        k.ekle(tk::Nesne::listeden(xy));
        for (const auto& [a, d] : o.secenekler) {
            tk::detail::kelime_ekle(k, a);
            tk::detail::kelime_ekle(k, d);
        }
        y.cagir_kelimeler(k);
    }
}

Gorunum analiz_ciz(tk::Yorumlayici& y, const std::string& c, Analiz& analiz, bool orijinal,
                   std::optional<Nokta> vurgu, bool isaret_noktalari, double kenar) {
    y.cagir(c, "delete", "all");
    const auto [W, H] = tuval_boyutu(y, c);
    const Analiz_cizimi r = analiz_ogeleri(analiz, W, H, orijinal, vurgu, isaret_noktalari, kenar);
    tuvale_ciz(y, c, r.ogeler);
    return r.gorunum;
}

Gorunum cizgi_ciz(tk::Yorumlayici& y, const std::string& c, Analiz& analiz, double kenar, bool yon_oklari,
                  std::optional<Nokta> vurgu, std::optional<Gorunum> gorunum, std::optional<std::size_t> secili_parca) {
    y.cagir(c, "delete", "all");
    const auto [W, H] = tuval_boyutu(y, c);
    const Analiz_cizimi r = cizgi_ogeleri(analiz, W, H, kenar, yon_oklari, vurgu, gorunum, secili_parca);
    tuvale_ciz(y, c, r.ogeler);
    return r.gorunum;
}

std::optional<Gorunum> hucre_ciz(tk::Yorumlayici& y, const std::string& c, Analiz& analiz, double x0, double y0,
                                 double w, double h, const std::string& renk, const std::vector<ParcaRef>* elle,
                                 double kenar) {
    auto r = hucre_ogeleri(analiz, x0, y0, w, h, renk, elle, kenar);
    if (!r) return std::nullopt;
    tuvale_ciz(y, c, r->ogeler);
    return r->gorunum;
}

}  // namespace velmorak::onizleme
