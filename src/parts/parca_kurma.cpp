// Part building: every contour at an even nesting depth becomes the outer
// contour of a part, odd-depth contours the holes of their innermost
// container; open, marking and film lines go with the part that holds them.
// Geometry is moved to the origin and oriented (outline counter-clockwise,
// holes clockwise). Whatever the check held back stays out of every part.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <variant>

#include "core/numbers.h"
#include "core/paralel_dongu.h"
#include "core/dil.h"
#include "core/text.h"
#include "parts/cizim_kontrol.h"
#include "parts/parca_geometrisi.h"

namespace velmorak {

namespace {

// Holes of this many points in all make a part built before the others.
constexpr std::size_t BUYUK_DELIKLER_NOKTASI = 1'000'000;

// The file name without folders and extension; leading dots start no
// extension ("a.b.dxf" -> "a.b", ".dxf" -> ".dxf").
std::string taban_isim(std::string_view yol) {
    std::string ad = taban_ad(yol);
    const std::size_t bas = ad.find_first_not_of('.');
    if (bas == std::string::npos) return ad;
    const std::size_t nokta = ad.rfind('.');
    if (nokta != std::string::npos && nokta > bas) ad.erase(nokta);
    return ad;
}

struct Kutu4 {
    double xmin, ymin, xmax, ymax;
    bool icinde(const Nokta& p) const { return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax; }
};

Kutu4 kutu4(const Nokta_listesi& p) {
    const Cizim_kutusu k = kutu(p);
    return {k[0], k[1], k[2], k[3]};
}

// The outlines of the parts (contours at an even depth, the larger first)
// and the holes of each (the odd-depth contours whose innermost container
// it is), with each outline's box.
struct Parca_plani {
    const Hiyerarsi& h;
    std::vector<std::size_t> dislar;
    std::vector<std::vector<std::size_t>> delikler;
    std::vector<Kutu4> dis_kutulari;
    std::size_t noktalar = 0;  // of the outlines and holes: how much work making the parts is
};

Parca_plani parca_plani(const Hiyerarsi& h) {
    const std::size_t n = h.konturlar.size();
    Parca_plani p{h, {}, {}, {}};
    for (std::size_t i = 0; i < n; ++i)
        if (h.derinlik[i] >= 0 && h.derinlik[i] % 2 == 0) p.dislar.push_back(i);
    std::stable_sort(p.dislar.begin(), p.dislar.end(),
                     [&](std::size_t a, std::size_t b) { return h.alanlar[a] > h.alanlar[b]; });
    std::vector<std::ptrdiff_t> parca_no(n, -1);
    for (std::size_t s = 0; s < p.dislar.size(); ++s) parca_no[p.dislar[s]] = static_cast<std::ptrdiff_t>(s);

    p.delikler.resize(p.dislar.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t sahip = h.ust[i];
        if (h.derinlik[i] % 2 != 1 || sahip == Hiyerarsi::YOK) continue;
        if (parca_no[sahip] >= 0) p.delikler[static_cast<std::size_t>(parca_no[sahip])].push_back(i);
    }
    p.noktalar = nokta_sayisi(h.konturlar);
    p.dis_kutulari.resize(p.dislar.size());
    paralel_dongu::her_biri(
        p.dislar.size(), [&](std::size_t s) { p.dis_kutulari[s] = kutu4(h.konturlar[p.dislar[s]]->pts); },
        p.noktalar);
    return p;
}

// A marking or film line belongs to the innermost part whose outline
// holds it: a part kept inside another part's hole takes its own lines,
// the larger part around it does not. Among parts of one depth the
// larger comes first.
std::vector<std::vector<CizgiRef>> icindeki_parcaya(const Parca_plani& p, const std::vector<CizgiRef>& cizgiler) {
    const Hiyerarsi& h = p.h;
    std::vector<std::vector<CizgiRef>> verilen(p.dislar.size());
    for (const auto& c : cizgiler) {
        if (c->pts.empty()) continue;
        std::optional<Nokta> orta;
        if (c->pts.size() > 1) orta = _orta_nokta(c->pts);
        std::optional<std::size_t> en;
        for (std::size_t s = 0; s < p.dislar.size(); ++s) {
            const Kutu4& b = p.dis_kutulari[s];
            // Nothing outside the box is inside the outline.
            if (!b.icinde(c->pts.front()) && !b.icinde(c->pts.back()) && !(orta && b.icinde(*orta))) continue;
            if (en && h.derinlik[p.dislar[s]] <= h.derinlik[p.dislar[*en]]) continue;
            if (_cizgi_icinde(c->pts, h.konturlar[p.dislar[s]]->pts)) en = s;
        }
        if (en) verilen[*en].push_back(c);
    }
    return verilen;
}

// An open line goes to the first part (larger first) holding its start
// from either end (a start on the outline or on a hole's: for that
// contour the first point along it clear of it, as the check judged it).
std::vector<std::vector<CizgiRef>> baslangici_icindeki_parcaya(const Parca_plani& p, std::vector<CizgiRef> aciklar) {
    const Hiyerarsi& h = p.h;
    std::vector<std::vector<CizgiRef>> acik_verilenler(p.dislar.size());
    for (std::size_t s = 0; s < p.dislar.size() && !aciklar.empty(); ++s) {
        const Nokta_listesi& D = h.konturlar[p.dislar[s]]->pts;
        const Kutu4 b = p.dis_kutulari[s];
        std::vector<Cizim_kutusu> delik_kutulari;
        for (std::size_t d : p.delikler[s]) delik_kutulari.push_back(kutu(h.konturlar[d]->pts));
        auto alir = [&](const CizgiRef& c) {
            if (c->pts.empty()) return false;
            for (const bool sondan : {false, true}) {
                if (!_acik_icinde_baslar(c->pts, D, {b.xmin, b.ymin, b.xmax, b.ymax}, sondan)) continue;
                bool delikte = false;
                for (std::size_t i = 0; i < p.delikler[s].size() && !delikte; ++i)
                    delikte =
                        _acik_icinde_baslar(c->pts, h.konturlar[p.delikler[s][i]]->pts, delik_kutulari[i], sondan);
                if (!delikte) return true;
            }
            return false;
        };
        std::vector<CizgiRef> acik_kalan;
        for (const auto& c : aciklar) (alir(c) ? acik_verilenler[s] : acik_kalan).push_back(c);
        aciklar = std::move(acik_kalan);
    }
    return acik_verilenler;
}

// The entities of a part's items in the order first met, each once: an
// open table of their addresses (a tree's node per entity cost more).
std::vector<VarlikRef> ilk_gorulen_varliklar(const Oge_listesi& uyeler) {
    std::vector<VarlikRef> varliklar;
    std::size_t boy = 16;
    while (boy < 2 * uyeler.size()) boy *= 2;
    std::vector<const dxf::Varlik*> gorulen(boy, nullptr);
    auto ilk_kez = [&](const dxf::Varlik* v) {
        auto h_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(v));
        h_ = (h_ ^ (h_ >> 33)) * 0xff51afd7ed558ccdull;
        h_ ^= h_ >> 33;
        for (std::size_t y = static_cast<std::size_t>(h_) & (boy - 1);; y = (y + 1) & (boy - 1)) {
            if (gorulen[y] == v) return false;
            if (!gorulen[y]) {
                gorulen[y] = v;
                return true;
            }
        }
    };
    for (const auto& o : uyeler)
        if (o->varlik && ilk_kez(o->varlik.get())) varliklar.push_back(o->varlik);
    return varliklar;
}

// What goes into one part besides its outline and holes.
struct Parca_cizgileri {
    const std::vector<CizgiRef>& acik;
    const std::vector<CizgiRef>& isaret;
    const std::vector<CizgiRef>& tabaka;
};

// Part s, moved to the origin and oriented (outline counter-clockwise,
// holes clockwise), with its lines; or why the project could not keep it.
std::variant<std::shared_ptr<Parca>, Parca_kusuru> parca_yap(const Parca_plani& pl, std::size_t s, const Cizim& cizim,
                                                            const std::string& ad, bool ccw,
                                                            const Parca_cizgileri& cizgiler) {
    const Hiyerarsi& h = pl.h;
    const Kontur_kaydi& dis = *h.konturlar[pl.dislar[s]];
    const Nokta_listesi& D = dis.pts;
    const double u = cizim.birim;
    Oge_listesi uyeler = dis.uyeler;
    bool S = dis.duz;
    {
        std::size_t kac = uyeler.size();
        for (std::size_t d : pl.delikler[s]) kac += h.konturlar[d]->uyeler.size();
        for (const auto& c : cizgiler.acik) kac += c->uyeler.size();
        uyeler.reserve(kac);
    }
    for (std::size_t d : pl.delikler[s]) {
        const Kontur_kaydi& k = *h.konturlar[d];
        uyeler.insert(uyeler.end(), k.uyeler.begin(), k.uyeler.end());
        S = S || k.duz;
    }
    const Kutu4 b = pl.dis_kutulari[s];
    for (const auto& c : cizgiler.acik) {
        uyeler.insert(uyeler.end(), c->uyeler.begin(), c->uyeler.end());
        for (const auto& o : c->uyeler) S = S || o->sentetik;
    }

    const double ox = b.xmin, oy = b.ymin;
    auto kaydir = [&](const Nokta_listesi& l) {
        Nokta_listesi y;
        y.reserve(l.size());
        for (const Nokta& p : l) y.push_back({p.x - ox, p.y - oy});
        return y;
    };
    Nokta_listesi yeni_dis = kaydir(D);
    if (alan_hesapla(yeni_dis) < 0) std::reverse(yeni_dis.begin(), yeni_dis.end());
    // Each hole on its own, side by side where a part has many (a loop
    // inside the parts' loop runs in order).
    const std::vector<std::size_t>& D_delikler = pl.delikler[s];
    std::vector<Nokta_listesi> yeni_delikler(D_delikler.size());
    std::size_t delik_noktalari = 0;
    for (std::size_t d : D_delikler) delik_noktalari += h.konturlar[d]->pts.size();
    paralel_dongu::her_biri(D_delikler.size(), [&](std::size_t j) {
        Nokta_listesi l = kaydir(h.konturlar[D_delikler[j]]->pts);
        if (alan_hesapla(l) > 0) std::reverse(l.begin(), l.end());
        yeni_delikler[j] = std::move(l);
    }, delik_noktalari);
    std::vector<VarlikRef> varliklar = ilk_gorulen_varliklar(uyeler);
    std::vector<Nokta_listesi> acik;
    for (const auto& c : cizgiler.acik) acik.push_back(kaydir(c->pts));

    std::shared_ptr<Parca> p;
    try {
        const Yeni_parca_olcusu yeni;
        p = std::make_shared<Parca>(ad, cizim.yol, std::move(yeni_dis), std::move(yeni_delikler), std::move(acik),
                                    std::move(varliklar), Nokta{ox / u, oy / u});
    } catch (const Birlesim_olculemedi&) {
        return Parca_kusuru::alan_olculemedi;
    }
    p->birim_carpani = u;
    p->cizgi_ile_yaz = S;
    std::vector<Nokta_listesi> isaret, tabaka;
    for (const auto& c : cizgiler.isaret) isaret.push_back(kaydir(c->pts));
    for (const auto& c : cizgiler.tabaka) tabaka.push_back(kaydir(c->pts));
    p->isaretleme = std::move(isaret);
    p->tabaka = std::move(tabaka);
    if (ccw) {
        std::set<int> ters;
        for (int i = 0; i <= static_cast<int>(pl.delikler[s].size()); ++i) ters.insert(i);
        p->ters = std::move(ters);
    }
    p->dosya_sira = static_cast<int>(s);
    p->_doc = cizim.doc;
    // A part the project could not save is no part: the same rule as
    // the save's and the open's.
    if (const std::optional<Parca_kusuru> k = parca_kusuru(p->dis, p->delikler, p->alan)) return *k;
    return p;
}

// A part left out is said at its outline's first point; built again
// (another frame rule), said once.
void alinmadi_soyle(Analiz& an, Nokta yer, Parca_kusuru kusur) {
    const char* neden = kusur == Parca_kusuru::alansiz
                            ? "Dış kontur kayıtta alansız kalıyor (çok ince): parça alınmadı"
                        : kusur == Parca_kusuru::alan_kalmiyor
                            ? "Delikler dış konturu tümüyle kaplıyor, parçadan alan kalmıyor: parça alınmadı"
                        : kusur == Parca_kusuru::alan_olculemedi
                            ? "Delikler birbirini çok kez kesiyor, birleşimlerinin alanı ölçülemedi: parça alınmadı"
                            : "Bir delik dış konturun dışında kalıyor: parça alınmadı";
    Sorun bulgu{"hata", "Parça alınmadı", t(neden), yer};
    if (std::none_of(an.sorunlar.begin(), an.sorunlar.end(), [&](const Sorun& b) {
            return b.tur == bulgu.tur && b.mesaj == bulgu.mesaj && b.konum == bulgu.konum;
        }))
        an.sorunlar.push_back(std::move(bulgu));
}

}  // namespace

Parca_listesi _parcalari_kur(Analiz& an, std::string_view cerceve) {
    auto disli = [&](const std::shared_ptr<const void>& g) {
        return disli_mi(an._delik_disla, g) || disli_mi(an._acik_disla, g);
    };
    std::vector<KonturRef> konturlar;
    for (const auto& k : an.konturlar)
        if (!disli(k)) konturlar.push_back(k);
    const bool ayrik = ayrik_mi(an, konturlar);
    // The hole check's nesting, where it was built of the same.
    const std::shared_ptr<const Analiz::Hiyerarsi_kaydi> kayit = an._hiyerarsi_kaydi;
    std::optional<Hiyerarsi> yeni;
    if (!kayit || kayit->cerceve != cerceve || kayit->ayrik != ayrik ||
        kayit->denetlenmedi != an._kesisme_denetlenmedi || kayit->konturlar != konturlar)
        yeni = _hiyerarsi(konturlar, cerceve, ayrik, an._kesisme_denetlenmedi, &an._kesisenler, &an._degenler);
    const Hiyerarsi& h = yeni ? *yeni : kayit->h;
    if (h.konturlar.empty()) return {};
    if (!h.cerceveler.empty()) an.cerceve_atlandi = static_cast<int>(h.cerceveler.size());
    const Parca_plani plan = parca_plani(h);
    const std::vector<std::size_t>& dislar = plan.dislar;

    const Cizim& cizim = *an.cizim;
    const std::string taban = taban_isim(cizim.yol);
    const bool ccw = an.ayarlar.is_object() && an.ayarlar.value("dis_yon", Json()) == "CCW";

    auto havuz = [&](const std::vector<CizgiRef>& l) {
        std::vector<CizgiRef> h2;
        for (const auto& c : l)
            if (!disli(c)) h2.push_back(c);
        return h2;
    };
    const auto isaret_verilen = icindeki_parcaya(plan, havuz(an.isaretleme));
    const auto tabaka_verilen = icindeki_parcaya(plan, havuz(an.tabaka));
    const auto acik_verilenler = baslangici_icindeki_parcaya(plan, havuz(an.aciklar));

    // Each part is made on its own, side by side, and kept in order.
    std::vector<std::shared_ptr<Parca>> yapilan(dislar.size());
    std::vector<std::optional<Parca_kusuru>> kusurlar(dislar.size());
    const auto yap = [&](std::size_t s) {
        const std::string ad = dislar.size() == 1 ? taban : taban + "-" + std::to_string(s + 1);
        auto r =
            parca_yap(plan, s, cizim, ad, ccw, {acik_verilenler[s], isaret_verilen[s], tabaka_verilen[s]});
        if (auto* p = std::get_if<std::shared_ptr<Parca>>(&r))
            yapilan[s] = std::move(*p);
        else
            kusurlar[s] = std::get<Parca_kusuru>(r);
    };
    // A part whose holes hold many points is made before the rest, with
    // the others of its kind: the union of its holes holds some hundred
    // bytes a point while it is made, which is not to be added to every
    // part made around it. Each part is kept in its place either way.
    std::vector<std::size_t> buyukler, kalanlar;
    for (std::size_t s = 0; s < dislar.size(); ++s) {
        std::size_t n = 0;
        for (std::size_t d : plan.delikler[s]) n += h.konturlar[d]->pts.size();
        (n >= BUYUK_DELIKLER_NOKTASI ? buyukler : kalanlar).push_back(s);
    }
    for (const std::vector<std::size_t>* grup : {&buyukler, &kalanlar})
        paralel_dongu::her_biri(grup->size(), [&](std::size_t j) { yap((*grup)[j]); }, plan.noktalar);
    Parca_listesi sonuc;
    sonuc.reserve(yapilan.size());
    for (std::size_t s = 0; s < yapilan.size(); ++s) {
        if (yapilan[s])
            sonuc.push_back(std::move(yapilan[s]));
        else
            alinmadi_soyle(an, h.konturlar[dislar[s]]->pts.front(), *kusurlar[s]);
    }
    // Names and order numbers without the parts left out.
    if (sonuc.size() < yapilan.size())
        for (std::size_t k = 0; k < sonuc.size(); ++k) {
            sonuc[k]->ad = sonuc.size() == 1 ? taban : taban + "-" + std::to_string(k + 1);
            sonuc[k]->dosya_sira = static_cast<int>(k);
        }
    return sonuc;
}

}  // namespace velmorak
