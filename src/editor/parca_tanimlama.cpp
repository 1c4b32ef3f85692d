// Part definition from editor lines: automatic (every part the check finds),
// the sound-part filter, one part from chosen lines, the likeness of two
// parts for merging, and the preparation of several checked drawings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/text.h"
#include "editor/cizim_editoru.h"

namespace velmorak {

namespace cg = cizim_geo;

namespace {

// Inside the closed outline, or nearer to it than `yakin` (strictly).
bool icinde_ya_da_yakin(Nokta q, const Nokta_listesi& dis, double yakin) {
    // The distance is worked out only for a point outside the outline. One lying exactly `yakin`
    // away is refused.
    return cg::nokta_icinde(q, dis) || cg::en_yakin(dis, true, q).mesafe < yakin;
}

Nokta_listesi kaydirilmis(const Nokta_listesi& pts, Nokta konum) { return cg::tasi(pts, konum.x, konum.y); }

// A list that was never set and one that is set but empty count the same.
bool bos_mu(const std::optional<std::vector<Nokta_listesi>>& l) { return !l || l->empty(); }

// Every dot becomes a comma, so "0.35" reads "0,35"; this is meant for one number at a time, not
// for a whole sentence.
std::string virgul(std::string s) {
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// `kalip` must hold exactly one conversion for a double. A result longer than 63 characters is
// cut, not overrun.
std::string bicim(const char* kalip, double v) {
    char b[64];
    std::snprintf(b, sizeof b, kalip, v);
    return b;
}

}  // namespace

// ------------------------------------------------------ automatic definition

namespace {

// The point a line is judged by: half way along it, or its first point when
// it has no length; nothing for a line without points.
std::optional<Nokta> orta_nokta(const EOge& o) {
    if (o.pts.empty()) return std::nullopt;
    // For a closed line the closing side counts too: a 10 by 10 square of four points has length
    // 40, so it is judged by the point at 20, the corner opposite its first.
    const double L = cg::uzunluk(o.pts, o.kapali);
    return L > 0.0 ? cg::nokta(o.pts, o.kapali, L / 2.0) : o.pts.front();
}

// `ortalar` runs parallel to `ogeler`: entry i must be the midpoint of line i. A line is judged by
// that single point, so a long line that merely crosses the part is a member only if its middle
// falls there. Nothing is claimed, and one line may belong to several parts.
Kimlikler uyeler(const EOge_listesi& ogeler, const std::vector<std::optional<Nokta>>& ortalar,
                 const Nokta_listesi& dis_dunya) {
    const cg::Kutu k = cg::kutu({dis_dunya});
    Kimlikler r;
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        if (!ortalar[i]) continue;
        const Nokta m = *ortalar[i];
        // A cheap box test spares the outline search for far lines. Its margin must not be smaller
        // than the 0.5 used below, or lines just outside the outline would be lost. Written as a
        // negation, it also turns away a midpoint that is not a number.
        if (!(k[0] - 0.5 <= m.x && m.x <= k[2] + 0.5 && k[1] - 0.5 <= m.y && m.y <= k[3] + 0.5)) continue;
        if (icinde_ya_da_yakin(m, dis_dunya, 0.5)) r.insert(ogeler[i].id);
    }
    return r;
}

std::vector<std::optional<Nokta>> orta_noktalar(const EOge_listesi& ogeler) {
    std::vector<std::optional<Nokta>> r;
    r.reserve(ogeler.size());
    for (const EOge& o : ogeler) r.push_back(orta_nokta(o));
    return r;
}

}  // namespace

// One analysis serves both results: the caller gets it in `an` along with the parts taken from it,
// so that `temiz_parcalar` can judge them by the same problems and open lines. An exception from
// the analysis goes through to the caller.
Otomatik_tanim parcalari_tanimla(const EOge_listesi& ogeler, const Json& ayar,
                                 const std::optional<std::string>& cerceve, const std::string& ad) {
    Otomatik_tanim r;
    r.an = analiz(ogeler, ayar, ad);
    const auto parcalar = r.an->parcalar(cerceve.value_or(std::string()));
    // Each line's midpoint once, not once per part.
    const auto ortalar = orta_noktalar(ogeler);
    for (const ParcaRef& p : *parcalar) {
        const Nokta konum = p->ofset;
        // The part's outline is kept relative to its own offset, while the midpoints are in
        // drawing coordinates; the outline is moved first so that both are compared in one system.
        r.sonuc.push_back({p, uyeler(ogeler, ortalar, kaydirilmis(p->dis, konum)), konum});
    }
    return r;
}

// A line without points has no midpoint and belongs to no part.
Kimlikler _uyeleri_bul(const EOge_listesi& ogeler, const Nokta_listesi& dis_dunya) {
    // This works out the midpoints anew at each call; a loop over many parts should work them out
    // once and share them, as `parcalari_tanimla` does.
    return uyeler(ogeler, orta_noktalar(ogeler), dis_dunya);
}

// Keeps, in their order, the parts that hold nothing but closed cuts and have no reported problem
// or open line in or near them. `an` must be the analysis the parts came from, since its places
// are compared with the shifted outlines. Each `parca` must be set.
std::vector<Tanim_adayi> temiz_parcalar(const std::vector<Tanim_adayi>& sonuc, const Analiz& an) {
    std::vector<Nokta> sorun_noktalari;
    // Only errors and warnings that have a place can rule a part out; a problem without one cannot
    // be tied to a part and is passed over here.
    for (const Sorun& s : an.sorunlar)
        if ((s.seviye == "hata" || s.seviye == "uyari") && s.konum) sorun_noktalari.push_back(*s.konum);
    std::vector<const Nokta_listesi*> acik;
    for (const CizgiRef& c : an.aciklar)
        if (c) acik.push_back(&c->pts);

    std::vector<Tanim_adayi> temiz;
    for (const Tanim_adayi& t : sonuc) {
        const Parca& p = *t.parca;
        if (!p.acik_cizgiler.empty() || !bos_mu(p.isaretleme) || !bos_mu(p.tabaka)) continue;
        if (p.dis.empty()) continue;
        const Nokta_listesi dis = kaydirilmis(p.dis, t.konum);
        cg::Kutu k = cg::kutu({dis});
        // The box grows by the same 1.0 that the near test uses, so the quick refusal cannot drop
        // a point the full test would accept.
        k = {k[0] - 1.0, k[1] - 1.0, k[2] + 1.0, k[3] + 1.0};
        auto icinde = [&](Nokta q) {
            if (!(k[0] <= q.x && q.x <= k[2] && k[1] <= q.y && q.y <= k[3])) return false;
            return icinde_ya_da_yakin(q, dis, 1.0);
        };
        bool temiz_mi = std::none_of(sorun_noktalari.begin(), sorun_noktalari.end(), icinde);
        for (const Nokta_listesi* c : acik) {
            if (!temiz_mi) break;
            if (c->empty()) continue;
            const std::size_t n = c->size();
            // An open line is tried at its first, last and middle vertex, not along its whole
            // length. With 5 points the middle is index 2; with 2 points it is index 1, the last
            // one again.
            if (icinde(c->front()) || icinde(c->back()) || icinde((*c)[n / 2])) temiz_mi = false;
        }
        if (temiz_mi) temiz.push_back(t);
    }
    return temiz;
}

// -------------------------------------------------------------- single part

std::optional<std::pair<int, double>> _acik_hat_boslugu(const Analiz& an, double en_cok) {
    // Finds for each open end the nearest end it could join, and takes the largest of these
    // distances as the gap. The answer is the number of open chains with that gap, or nothing if
    // there is no chain of two points or the gap exceeds `en_cok`.
    std::vector<const Nokta_listesi*> zincirler;
    for (const CizgiRef& c : an.aciklar)
        if (c && c->pts.size() >= 2) zincirler.push_back(&c->pts);
    if (zincirler.empty()) return std::nullopt;
    struct Uc {
        Nokta p;
        std::size_t zincir;
    };
    std::vector<Uc> uclar;
    for (std::size_t i = 0; i < zincirler.size(); ++i) uclar.push_back({zincirler[i]->front(), i});
    for (std::size_t i = 0; i < zincirler.size(); ++i) uclar.push_back({zincirler[i]->back(), i});
    const bool tek = zincirler.size() == 1;
    double en_buyuk = 0.0;
    for (std::size_t i = 0; i < uclar.size(); ++i) {
        double en = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < uclar.size(); ++j) {
            // With several chains an end may not pair with the other end of its own chain, or a
            // short piece would hide a wide gap to its neighbours. A single chain has no other
            // partner: ends at (0, 0) and (0, 0.4) give a gap of 0.4.
            if (j == i || (!tek && uclar[j].zincir == uclar[i].zincir)) continue;
            en = std::min(en, std::hypot(uclar[i].p.x - uclar[j].p.x, uclar[i].p.y - uclar[j].p.y));
        }
        if (std::isfinite(en)) en_buyuk = std::max(en_buyuk, en);
    }
    if (en_buyuk <= en_cok) return std::pair{static_cast<int>(zincirler.size()), en_buyuk};
    return std::nullopt;
}

// Returns either a part with an empty message or no part with the reason. The checks run from the
// most basic to the most specific and the first that fails ends the work, so the user sees one
// reason at a time.
Tek_parca tek_parca(const EOge_listesi& ogeler, const Json& ayar, const std::string& ad) {
    const AnalizRef an = analiz(ogeler, ayar);
    std::vector<KonturRef> konturlar;
    // The absolute value makes the drawing direction irrelevant. Contours of almost no area are
    // dropped here, so they count neither as holes nor as outlines below.
    for (const KonturRef& k : an->konturlar)
        if (k && std::abs(alan_hesapla(k->pts)) > 0.0001) konturlar.push_back(k);
    if (konturlar.empty()) return {nullptr, "Seçimde kapalı kontur yok (önce açık çizgileri kapatın / birleştirin)."};

    int n_acik = 0, n_delik = 0;
    for (const Sorun& s : an->sorunlar) {
        if (s.seviye != "hata") continue;
        // These texts are compared exactly with the problem type set by the analysis, so a change
        // of wording on one side alone would let such drawings pass.
        if (s.tur == "Açık çizgi (iç)") ++n_acik;
        if (s.tur == "Delik içinde") ++n_delik;
    }
    if (n_acik)
        return {nullptr, "Parçanın içinde kesim türünde " + std::to_string(n_acik) +
                             " kapanmayan çizgi var. İşaretleme / tabaka yapın, kapatın ya da silin."};
    if (n_delik)
        return {nullptr, "Deliklerin içinde " + std::to_string(n_delik) +
                             " çizim var (iç içe daire, merkez işareti…). Önce silin; havşa / diş deliğinde "
                             "lazerin keseceği daireyi bırakın."};

    KonturRef dis_k = konturlar.front();
    double en_alan = std::abs(alan_hesapla(dis_k->pts));
    for (const KonturRef& k : konturlar) {
        const double a = std::abs(alan_hesapla(k->pts));
        // The outline is the contour of largest area; among equals the strict comparison keeps the
        // first.
        if (a > en_alan) {
            en_alan = a;
            dis_k = k;
        }
    }
    const Nokta_listesi& dis = dis_k->pts;
    std::vector<Nokta_listesi> delikler;
    int disarida = 0;
    for (const KonturRef& k : konturlar) {
        // This compares the pointers, not the shapes: a second contour with the same points as the
        // outline is still sorted below as a contour of its own.
        if (k == dis_k) continue;
        // One inner point decides for the whole contour, so an outline that is crossed by a
        // contour is not noticed here.
        if (cg::nokta_icinde(_ic_nokta(k->pts), dis))
            delikler.push_back(k->pts);
        else
            ++disarida;
    }
    // Contours outside the largest one have two readings. If open lines nearly meet, the real
    // outline is probably unclosed and the largest closed contour is just a hole, so the gap is
    // reported; otherwise they are taken as separate parts.
    if (disarida) {
        if (const auto bosluk = _acik_hat_boslugu(*an)) {
            // The tolerance shown comes from the settings the analysis carries, then from the
            // caller's, then from the defaults; the first non-empty object wins.
            const Json* kaynak = &an->ayarlar;
            if (!kaynak->is_object() || kaynak->empty()) kaynak = &ayar;
            if (!kaynak->is_object() || kaynak->empty()) kaynak = &VARSAYILAN_AYARLAR;
            double tol = 0.2;
            if (kaynak->is_object() && kaynak->contains("birlestirme_tol"))
                tol = as_number((*kaynak)["birlestirme_tol"]).value_or(0.2);
            // The gap is rounded up to the next half and 0.5 is added, so the advice always
            // exceeds the gap: 0.35 gives 0.5 + 0.5 = 1, and 1.2 gives 1.5 + 0.5 = 2.
            const double oneri = std::ceil(2.0 * bosluk->second) / 2.0 + 0.5;
            return {nullptr, "Dış hat kapalı değil: " + std::to_string(bosluk->first) +
                                 " açık çizgi, uçları arasında en büyük boşluk " + virgul(bicim("%.2f", bosluk->second)) +
                                 " mm (birleştirme toleransı " + virgul(bicim("%g", tol)) +
                                 " mm). Çizimde uçları birleştirin, içe aktarırken birleştirme toleransını " +
                                 virgul(bicim("%g", oneri)) + " mm yapın ya da \"Zorla kapat\" kullanın."};
        }
        return {nullptr, std::to_string(disarida) +
                             " kapalı kontur dış hattın dışında — tek parça olamaz (her biri ayrı parça)."};
    }
    // Only a line's first point is tried, with the same 0.5 margin as in `uyeler`. Lines that
    // start farther out are left out of the part without a message.
    auto secilenler = [&](const std::vector<CizgiRef>& l) {
        std::vector<Nokta_listesi> r;
        for (const CizgiRef& c : l)
            if (c && !c->pts.empty() && icinde_ya_da_yakin(c->pts.front(), dis, 0.5)) r.push_back(c->pts);
        return r;
    };
    return {_parca_olustur(ad, dis, delikler, secilenler(an->aciklar), secilenler(an->isaretleme),
                           secilenler(an->tabaka)),
            ""};
}

// ------------------------------------------------------------------ merging

Imza imza(const Parca& p) {
    // Rounding lets tiny differences pass: widths of 100.001 and 100.004 both become 100. The hole
    // count is stored as a double to fit beside the sizes.
    return {yuvarla_ondalik(p.genislik, 2), yuvarla_ondalik(p.yukseklik, 2), yuvarla_ondalik(p.alan, 1),
            static_cast<double>(p.delikler.size())};
}

namespace {

// Largest distance from a vertex of `a` to the nearest boundary of `b`,
// giving up (returning +inf) as soon as it exceeds `sinir`.
double yonlu_uzaklik(const std::vector<Nokta_listesi>& a, const std::vector<Nokta_listesi>& b, double sinir) {
    // This looks one way only: a detail of `b` that no vertex of `a` comes near goes unseen, so
    // callers must ask both ways. An empty `a` gives 0, and an empty `b` gives infinity at the
    // first vertex.
    double en_buyuk = 0.0;
    for (const auto& c : a)
        for (const Nokta& p : c) {
            double en = std::numeric_limits<double>::infinity();
            for (const auto& d : b) en = std::min(en, cg::en_yakin(d, true, p).mesafe);
            if (en > sinir) return std::numeric_limits<double>::infinity();
            en_buyuk = std::max(en_buyuk, en);
        }
    return en_buyuk;
}

std::vector<Nokta_listesi> sinirlar(const Parca& p) {
    // Outline and holes move by the same amount, the lower corner of the outline's box, so holes
    // keep their place in the part. Nothing is turned or mirrored, hence a rotated copy does not
    // match.
    const cg::Kutu k = cg::kutu({p.dis});
    std::vector<Nokta_listesi> r{cg::tasi(p.dis, -k[0], -k[1])};
    for (const auto& h : p.delikler) r.push_back(cg::tasi(h, -k[0], -k[1]));
    return r;
}

}  // namespace

// The signature is compared first, because it is cheap and settles most unlike pairs before any
// distance is measured; `tol` applies only to the shapes after that.
bool ayni_parca(const Parca& a, const Parca& b, double tol) {
    if (imza(a) != imza(b)) return false;
    const auto sa = sinirlar(a), sb = sinirlar(b);
    return yonlu_uzaklik(sa, sb, tol) <= tol && yonlu_uzaklik(sb, sa, tol) <= tol;
}

// ------------------------------------------------ preparation of drawings

std::string dosya_taban_adi(std::string_view yol) {
    std::string ad = taban_ad(yol);
    // A drive prefix can remain when the path has no separator: "C:plan.dxf" becomes "plan.dxf"
    // and then "plan".
    if (ad.size() >= 2 && ad[1] == ':') ad.erase(0, 2);
    const std::size_t bas = ad.find_first_not_of('.');
    const std::size_t nokta = ad.rfind('.');
    // Only the last extension goes, so "a.b.dxf" gives "a.b". A dot among the leading ones starts
    // no extension, and ".dxf" stays whole.
    if (bas != std::string::npos && nokta != std::string::npos && nokta > bas) ad.erase(nokta);
    return ad.empty() ? adsiz_parca_adi() : ad;
}

std::optional<std::string> katman_turu(const Json& katman_esleme, const std::string& katman) {
    std::string rol;
    // An entry in the mapping wins even when it is not text; the layer then has no role and is
    // left out instead of falling back to the default.
    if (katman_esleme.is_object() && katman_esleme.contains(katman))
        rol = katman_esleme[katman].is_string() ? katman_esleme[katman].get<std::string>() : std::string();
    else
        rol = varsayilan_esleme(katman);
    if (rol == "Kes") return "kes";
    if (rol == "İşaretle") return "isaret";
    if (rol == "Tabaka") return "tabaka";
    return std::nullopt;
}

// Lays the drawings side by side on one page, keeps only lines whose layer has a role, and tries
// to define parts in each drawing by itself before analysing the whole page.
std::optional<Hazirlik> analizlerden_hazirla(const std::vector<std::shared_ptr<const Analiz>>& analizler,
                                             const Json& ayar, const Ilerleme& bildir) {
    Hazirlik h;
    if (ayar.is_object() && !ayar.empty())
        h.ayar = ayar;
    else if (!analizler.empty() && analizler.front() && analizler.front()->ayarlar.is_object())
        h.ayar = analizler.front()->ayarlar;
    else
        h.ayar = Json::object();
    std::string cerceve = "Otomatik";
    if (h.ayar.contains("dis_cerceve") && h.ayar["dis_cerceve"].is_string())
        cerceve = h.ayar["dis_cerceve"].get<std::string>();

    const int n = static_cast<int>(analizler.size());
    double X = 0.0;
    for (int k = 0; k < n; ++k) {
        const auto& an = analizler[static_cast<std::size_t>(k)];
        // A missing drawing stops the whole preparation, unlike a failed part definition below,
        // which costs only that file its parts.
        if (!an || !an->cizim) throw DegerHatasi("Hazırlanacak analizin çizimi yok.");
        const Cizim& c = *an->cizim;
        const std::string ad = dosya_taban_adi(c.yol);
        if (bildir) bildir(k, n, ad);

        // The layer mapping is each drawing's own, while the part definition below uses the shared
        // `h.ayar`.
        const Json esleme = an->ayarlar.is_object() && an->ayarlar.contains("katman_esleme")
                                ? an->ayarlar["katman_esleme"]
                                : Json::object();
        struct Kalan {
            const Oge* o;
            std::string tur;
        };
        std::vector<Kalan> kalanlar;
        for (const OgeRef& o : c.ogeler) {
            if (!o || o->pts.empty()) continue;
            if (auto tur = katman_turu(esleme, o->katman)) kalanlar.push_back({o.get(), std::move(*tur)});
        }
        // A drawing with no usable line gets no group and takes no room on the page.
        if (kalanlar.empty()) continue;

        double x0 = kalanlar[0].o->pts[0].x, y0 = kalanlar[0].o->pts[0].y, x1 = x0;
        for (const Kalan& kl : kalanlar)
            for (const Nokta& p : kl.o->pts) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
            }
        EOge_listesi dosya_ogeleri;
        // Each drawing's left edge goes to X and its bottom to 0. After a first one 200 wide X is
        // 250, so a second whose left edge is at 30 moves right by 220.
        for (const Kalan& kl : kalanlar)
            dosya_ogeleri.emplace_back(cg::tasi(kl.o->pts, X - x0, -y0), kl.o->kapali, kl.tur);
        Dosya_grubu g{ad, {}, c.yol};
        for (const EOge& o : dosya_ogeleri) g.idler.push_back(o.id);
        h.gruplar.push_back(std::move(g));

        try {
            const Otomatik_tanim t = parcalari_tanimla(dosya_ogeleri, h.ayar, cerceve, ad);
            // The parts are gathered apart and added together, so an exception while gathering
            // leaves none of this file's parts behind.
            std::vector<Hazir_tanim> yeni;
            for (const Tanim_adayi& a : temiz_parcalar(t.sonuc, *t.an)) yeni.push_back({a.parca, a.uyeler, a.konum, c.yol});
            h.tanimlar.insert(h.tanimlar.end(), yeni.begin(), yeni.end());
        } catch (const std::exception&) {
            // The file keeps its lines and group without prepared parts; the
            // user defines them in the editor.
        }
        // The lines are moved out only now, after their ids have been noted and the definition has
        // read them; `dosya_ogeleri` must not be used after this.
        h.ogeler.insert(h.ogeler.end(), std::make_move_iterator(dosya_ogeleri.begin()),
                        std::make_move_iterator(dosya_ogeleri.end()));
        X += (x1 - x0) + 50.0;
    }
    // This also ends the run for an empty input list, which makes `analizler.front()` below valid.
    if (h.ogeler.empty()) return std::nullopt;
    if (bildir) bildir(n, n, "analiz");
    try {
        // The page is still returned without an analysis when this fails, so callers must allow
        // for a null `an`.
        h.an = analiz(h.ogeler, h.ayar);
    } catch (const std::exception&) {
        h.an = nullptr;
    }
    h.ad = h.gruplar.size() == 1 ? h.gruplar[0].ad : dosyalar_adi(h.gruplar.size());
    h.dosya = analizler.front() && analizler.front()->cizim ? analizler.front()->cizim->yol : std::string();
    return h;
}

}  // namespace velmorak
