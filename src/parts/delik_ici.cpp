// Drawings inside the holes of a part: closed contours in a hole (islands)
// are reported, deleted with everything inside them, or kept as parts of
// their own; then marking, film and open lines in or against a hole are
// sorted the same way. Also the decision keys of islands.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdio>

#include "core/dil.h"
#include "core/numbers.h"
#include "parts/cizim_kontrol.h"

namespace velmorak {

// ------------------------------------------------------------------ keys

namespace {

std::strong_ordering sira(double a, double b) { return std::strong_order(a, b); }

std::strong_ordering sira(const Nokta& a, const Nokta& b) {
    if (auto c = sira(a.x, b.x); c != 0) return c;
    return sira(a.y, b.y);
}

double yuvarla1(double v) { return sifir_normalle(yuvarla_ondalik(v, 1)); }

Json nokta_json(const Nokta& p) { return Json::array({p.x, p.y}); }

Nokta json_nokta(const Json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw DegerHatasi("Karar anahtarında nokta bekleniyordu: " + json_yaz(j));
    // Rounded keys compare by value; a stored -0.0 is the same as 0.0.
    return {sifir_normalle(j[0].get<double>()), sifir_normalle(j[1].get<double>())};
}

}  // namespace

bool AnahtarSirasi::operator()(const KararAnahtari& a, const KararAnahtari& b) const {
    if (a.index() != b.index()) return a.index() < b.index();
    if (const auto* z = std::get_if<ZincirAnahtari>(&a)) {
        const auto& w = std::get<ZincirAnahtari>(b);
        if (auto c = sira(z->first, w.first); c != 0) return c < 0;
        return sira(z->second, w.second) < 0;
    }
    const auto& x = std::get<AdaAnahtari>(a);
    const auto& y = std::get<AdaAnahtari>(b);
    if (auto c = sira(x.alt, y.alt); c != 0) return c < 0;
    return sira(x.ust, y.ust) < 0;
}

AdaAnahtari _ada_anahtari(const Nokta_listesi& pts) {
    const Cizim_kutusu b = kutu(pts);
    return {{yuvarla1(b[0]), yuvarla1(b[1])}, {yuvarla1(b[2]), yuvarla1(b[3])}};
}

Json anahtar_json(const KararAnahtari& k) {
    if (const auto* z = std::get_if<ZincirAnahtari>(&k))
        return Json::array({nokta_json(z->first), nokta_json(z->second)});
    const auto& a = std::get<AdaAnahtari>(k);
    return Json::array({Json::array({"ada", 0}), nokta_json(a.alt), nokta_json(a.ust)});
}

KararAnahtari json_anahtar(const Json& j) {
    if (j.is_array() && j.size() == 2) return ZincirAnahtari{json_nokta(j[0]), json_nokta(j[1])};
    if (j.is_array() && j.size() == 3 && j[0] == Json::array({"ada", 0}))
        return AdaAnahtari{json_nokta(j[1]), json_nokta(j[2])};
    throw DegerHatasi("Tanınmayan karar anahtarı: " + json_yaz(j));
}

// ------------------------------------------------------------ hole check

namespace {

inline constexpr double DEGME = 0.5;  // mm: a line this close to a hole touches it

std::string tek_ondalik(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

// One run of the line sorting over the contour lists the island walk left.
struct Cizgi_ayiklama {
    Analiz& an;
    const Anahtar_kumesi& sil;
    const Anahtar_kumesi& kes_kume;
    std::vector<Kutulu_kontur> kalan_k, silinen_k, disla_k, delik_k;
    Anahtar_kumesi sil_sorun;

    // A point of the line inside a hole, or within DEGME of its edge. When
    // a hole holds the line's midpoint, the line lies on an island kept as a
    // part inside that hole, and the hole around the island is no hole of
    // the part that owns the line: its points on that island (the innermost
    // staying contour holding the midpoint) are passed over. Its points in
    // the gap between island and hole still touch the hole. Without the
    // first rule every line drawn on such a part would be an error.
    bool delige_degiyor(const Nokta_listesi& pts, Nokta m) const {
        std::optional<const Nokta_listesi*> ada;  // found on first need
        for (const auto& [b, poli] : delik_k) {
            std::optional<bool> tutan;
            for (const Nokta& q : pts) {
                if (!(b[0] - DEGME <= q.x && q.x <= b[2] + DEGME && b[1] - DEGME <= q.y && q.y <= b[3] + DEGME))
                    continue;
                if (!(nokta_icinde_mi(q, *poli) || _kenara_uzaklik(q, *poli) <= DEGME)) continue;
                if (!tutan)
                    tutan = b[0] <= m.x && m.x <= b[2] && b[1] <= m.y && m.y <= b[3] && nokta_icinde_mi(m, *poli);
                if (!*tutan) return true;
                if (!ada) ada = en_ic_kontur(m);
                if (*ada && *ada != poli && nokta_icinde_mi(q, **ada)) continue;
                return true;
            }
        }
        return false;
    }

    // The staying contour of least area that holds p, or none.
    const Nokta_listesi* en_ic_kontur(Nokta p) const {
        const Nokta_listesi* en = nullptr;
        double en_alan = 0.0;
        for (const auto& [b, poli] : kalan_k) {
            if (!(b[0] <= p.x && p.x <= b[2] && b[1] <= p.y && p.y <= b[3]) || !nokta_icinde_mi(p, *poli)) continue;
            const double a = std::fabs(alan_hesapla(*poli));
            if (!en || a < en_alan) {
                en = poli;
                en_alan = a;
            }
        }
        return en;
    }

    std::vector<CizgiRef> ayikla(const std::vector<CizgiRef>& cizgiler, bool hepsi = true) {
        std::vector<CizgiRef> kalan;
        for (const CizgiRef& c : cizgiler) {
            if (c->pts.empty()) {
                kalan.push_back(c);
                continue;
            }
            const KararAnahtari anahtar = _zincir_anahtari(c->pts);
            if (!hepsi && !kes_kume.count(anahtar)) {
                kalan.push_back(c);
                continue;
            }
            const Nokta m = _orta_nokta(c->pts);
            if (!silinen_k.empty() && say(m, silinen_k) > 0) {
                an.silinenler.insert(an.silinenler.end(), c->uyeler.begin(), c->uyeler.end());
                sil_sorun.insert(anahtar);
                continue;
            }
            const int n = say(m, kalan_k);
            if (!disla_k.empty() && say(m, disla_k) > 0) {
                an._delik_disla->insert(c);
                kalan.push_back(c);
                continue;
            }
            const bool delikte = (n >= 2 && n % 2 == 0) || (n % 2 == 1 && delige_degiyor(c->pts, m));
            if (!delikte) {
                kalan.push_back(c);
                continue;
            }
            sil_sorun.insert(anahtar);
            if (sil.count(anahtar)) {
                an.silinenler.insert(an.silinenler.end(), c->uyeler.begin(), c->uyeler.end());
                continue;
            }
            an._delik_disla->insert(c);
            kalan.push_back(c);
            an.sorunlar.push_back({"hata", "Delik içinde",
                                   t("Deliğin içinde / deliğe değen çizgi (merkez işareti / tarama gibi) — "
                                     "markalanırdı. Sil"),
                                   m, anahtar});
        }
        return kalan;
    }
};

// The hierarchy with the analysis' frame rule ("Otomatik" when the key is
// missing; a value that is not text names no rule and makes no frame).
std::string cerceve_kurali(const Json& a) {
    if (!a.is_object() || !a.contains("dis_cerceve")) return "Otomatik";
    const Json& v = a["dis_cerceve"];
    return v.is_string() ? v.get<std::string>() : std::string();
}

void konturlari_cikar(Analiz& an, const std::set<const Kontur_kaydi*>& gidenler) {
    std::vector<KonturRef> kalan;
    for (const auto& k : an.konturlar) {
        if (gidenler.count(k.get()))
            an.silinenler.insert(an.silinenler.end(), k->uyeler.begin(), k->uyeler.end());
        else
            kalan.push_back(k);
    }
    an.konturlar = std::move(kalan);
}

}  // namespace

void _delik_ici(Analiz& an, const Json& a, const Anahtar_kumesi& sil, const Anahtar_kumesi& birak,
                const Anahtar_kumesi& kes_kume) {
    if (an.konturlar.empty()) return;
    const std::string kural = cerceve_kurali(a);
    auto kayit = std::make_shared<Analiz::Hiyerarsi_kaydi>();
    kayit->cerceve = kural;
    const auto kur = [&] {
        kayit->konturlar = an.konturlar;
        kayit->ayrik = ayrik_mi(an, an.konturlar);
        kayit->denetlenmedi = an._kesisme_denetlenmedi;
        kayit->h = _hiyerarsi(an.konturlar, kural, kayit->ayrik, kayit->denetlenmedi, &an._kesisenler,
                              &an._degenler);
    };
    kur();
    Hiyerarsi& h = kayit->h;
    if (h.konturlar.empty()) return;

    // A hole on the delete set goes alone: what it held moves up one level,
    // so the inner circle of a countersink pair becomes the hole.
    std::set<const Kontur_kaydi*> silinen_delikler;
    for (std::size_t i = 0; i < h.konturlar.size(); ++i)
        if (h.derinlik[i] > 0 && h.derinlik[i] % 2 == 1 && sil.count(_ada_anahtari(h.konturlar[i]->pts)))
            silinen_delikler.insert(h.konturlar[i].get());
    if (!silinen_delikler.empty()) {
        konturlari_cikar(an, silinen_delikler);
        kur();
    }
    an._hiyerarsi_kaydi = kayit;
    const std::size_t n = h.konturlar.size();

    std::vector<std::size_t> sira(n);
    for (std::size_t i = 0; i < n; ++i) sira[i] = i;
    std::stable_sort(sira.begin(), sira.end(),
                     [&](std::size_t x, std::size_t y) { return h.derinlik[x] < h.derinlik[y]; });
    std::vector<char> giden(n, 0), disla(n, 0);
    // Nested without meeting, whether a contour or any of its containers
    // went or is held back, kept as each is done (containers first): a
    // contour asks its nearest container only.
    std::vector<char> zincirde_giden(n, 0), zincirde_disla(n, 0);
    auto kapsayanda = [&](std::size_t i, const std::vector<char>& bayrak, const std::vector<char>& zincirde) {
        if (h.zincir) return h.ust[i] != Hiyerarsi::YOK && zincirde[h.ust[i]] != 0;
        const auto& kap = h.kapsayan[i];
        return std::any_of(kap.begin(), kap.end(), [&](std::size_t k) { return bayrak[k] != 0; });
    };
    auto isle = [&](std::size_t i) {
        const int d = h.derinlik[i];
        if (d < 2) return;
        if (kapsayanda(i, giden, zincirde_giden)) {
            giden[i] = 1;
            return;
        }
        if (kapsayanda(i, disla, zincirde_disla)) {
            disla[i] = 1;
            return;
        }
        if (d % 2 == 1) return;
        const Nokta_listesi& pts = h.konturlar[i]->pts;
        const AdaAnahtari anahtar = _ada_anahtari(pts);
        const Cizim_kutusu b = kutu(pts);
        const Nokta konum{(b[0] + b[2]) / 2.0, (b[1] + b[3]) / 2.0};
        if (sil.count(anahtar)) {
            giden[i] = 1;
            return;
        }
        if (birak.count(anahtar)) {
            an.sorunlar.push_back({"uyari", "Delik içinde parça",
                                   t("Deliğin içindeki kapalı çizim AYRI PARÇA olarak kesilecek"), konum, anahtar});
            return;
        }
        const double W = b[2] - b[0], H = b[3] - b[1];
        Sorun s{"hata", "Delik içinde",
                t_doldur("Deliğin içinde kapalı çizim ({0} × {1} mm) — kesilirdi. Sil (gerçek parçaysa 'Ayrı parça')",
                         {tek_ondalik(W), tek_ondalik(H)}),
                konum, anahtar};
        std::optional<std::size_t> delik;
        h.kapsayanlar(i, [&](std::size_t k) {
            if (h.derinlik[k] == d - 1 && (!delik || h.alanlar[k] < h.alanlar[*delik])) delik = k;
        });
        if (delik && !_parca_gibi(h.konturlar[*delik]->pts, {&pts})) {
            s.dis_anahtari = _ada_anahtari(h.konturlar[*delik]->pts);
            s.mesaj = t_doldur("Delikte iç içe iki daire (Ø{0} içte) — havşa / diş çizimi. 'Havşa / diş: iç daireleri "
                               "kes' (dıştaki silinir) ya da 'Sil' (içteki silinir)",
                               {tek_ondalik(W)});
        }
        // The hole may be a drawing of something else on a layer of its own
        // (a part mounted on the plate): a layer other than the drawing's is
        // named, so that the user sees it, rather than the hole, as the cause.
        if (delik && !h.konturlar[*delik]->uyeler.empty()) {
            s.kapsayan_katman = h.konturlar[*delik]->uyeler.front()->katman;
            const auto& uyeler = h.konturlar[i]->uyeler;
            if (uyeler.empty() || uyeler.front()->katman != *s.kapsayan_katman)
                s.mesaj += t_doldur(" [Deliği çizen kontur \"{0}\" katmanında]", {*s.kapsayan_katman});
        }
        an.sorunlar.push_back(std::move(s));
        disla[i] = 1;
    };
    for (const std::size_t i : sira) {
        isle(i);
        const bool ust = h.zincir && h.ust[i] != Hiyerarsi::YOK;
        zincirde_giden[i] = giden[i] || (ust && zincirde_giden[h.ust[i]]);
        zincirde_disla[i] = disla[i] || (ust && zincirde_disla[h.ust[i]]);
    }

    std::set<const Kontur_kaydi*> gidenler;
    for (std::size_t i = 0; i < n; ++i)
        if (giden[i]) gidenler.insert(h.konturlar[i].get());
    if (!gidenler.empty()) konturlari_cikar(an, gidenler);

    Cizgi_ayiklama ay{an, sil, kes_kume, {}, {}, {}, {}, {}};
    an._delik_disla = Kimlik_kumesi{};
    for (std::size_t i = 0; i < n; ++i) {
        const Kutulu_kontur kk{kutu(h.konturlar[i]->pts), &h.konturlar[i]->pts};
        const int d = h.derinlik[i];
        if (giden[i]) {
            ay.silinen_k.push_back(kk);
            continue;
        }
        if (d >= 0) ay.kalan_k.push_back(kk);
        if (disla[i]) {
            ay.disla_k.push_back(kk);
            an._delik_disla->insert(h.konturlar[i]);
        } else if (d > 0 && d % 2 == 1) {
            ay.delik_k.push_back(kk);
        }
    }
    an.isaretleme = ay.ayikla(an.isaretleme);
    an.tabaka = ay.ayikla(an.tabaka);
    an.aciklar = ay.ayikla(an.aciklar, false);
    if (!ay.sil_sorun.empty())
        std::erase_if(an.sorunlar, [&](const Sorun& s) {
            return s.tur == "Açık çizgi (iç)" && s.zincir_anahtari && ay.sil_sorun.count(*s.zincir_anahtari);
        });
}

}  // namespace velmorak
