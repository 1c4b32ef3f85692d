// Editor lines and tables, lines to the drawing check, part records from
// contours and back.
#include "editor/cizim_editoru.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/errors.h"
#include "core/numbers.h"
#include "parts/parca_geometrisi.h"

namespace velmorak {

// ------------------------------------------------------------ editor line

namespace {
// Makes editor lines with ids that are unique in the run, gives them colours and layer names, and
// keeps the clipboard and the screen scale source. For a check, _cizim turns the lines into
// drawing items index for index, _analiz_ayari settles the settings, and analiz runs the check and
// ties each item back to its line id. _parca_olustur moves contours to the origin and keeps the
// offset, which parca_konumu reads back; parca_ogeleri turns a part into lines again. The id
// counter, the clipboard and the scale source are shared by the whole process, and only the
// counter and the source are guarded against threads.
std::atomic<long> _sayac{0};
}  // namespace

// fetch_add returns the count before the increase, so the first line gets 0 + 1 = 1. The single
// atomic step keeps two threads from drawing the same id.
long EOge::_yeni_id() { return _sayac.fetch_add(1) + 1; }

EOge::EOge(Nokta_listesi pts_, bool kapali_, std::string tur_, int renk_)
    : id(_yeni_id()), pts(std::move(pts_)), kapali(kapali_), tur(std::move(tur_)), renk(renk_) {}

// The tag selects this constructor, which takes over the id without moving the counter.
EOge::EOge(const EOge& k, Ayni_kimlik) : id(k.id), pts(k.pts), kapali(k.kapali), tur(k.tur), renk(k.renk) {}

EOge EOge::kopya(bool yeni_id) const {
    if (yeni_id) return EOge(pts, kapali, tur, renk);
    return EOge(*this, Ayni_kimlik{});
}

cizim_geo::Kutu EOge::kutu() const { return cizim_geo::kutu({pts}); }

// ---------------------------------------------------------------- tables

std::string_view katman_adi(std::string_view tur) {
    for (const auto& [t, k] : KATMAN_ADI)
        if (t == tur) return k;
    return "KES";
}

std::string_view palet_rengi(int renk) {
    // The floored remainder keeps the index in range for negative numbers too: -1 gives 14 and 16
    // gives 1.
    return RENKLER[static_cast<std::size_t>(floormod(static_cast<std::int64_t>(renk), std::int64_t{15}))];
}

std::string_view cizgi_rengi(const EOge& o) {
    if (o.tur == "tabaka") return TABAKA_RENK;
    if (o.tur == "isaret") return ISARET_RENK;
    if (o.tur == "arka") return ARKA_RENK;
    return palet_rengi(o.renk);
}

EOge_listesi& _PANO() {
    static EOge_listesi pano;
    return pano;
}

namespace {
EOge_listesi yeni_kimlikli(const EOge_listesi& l) {
    EOge_listesi r;
    r.reserve(l.size());
    for (const EOge& o : l) r.push_back(o.kopya(true));
    return r;
}
}  // namespace

void pano_doldur(const EOge_listesi& secili) {
    // The copies are complete before the assignment, so passing the clipboard itself also works.
    if (!secili.empty()) _PANO() = yeni_kimlikli(secili);
}

// Copying again here gives two pastes of the same content different ids.
EOge_listesi pano_ogeleri() { return yeni_kimlikli(_PANO()); }

namespace {
std::mutex olcek_kilidi;
std::function<double()>& olcek_kaynagi() {
    static std::function<double()> k;
    return k;
}
}  // namespace

void olcek_kaynagi_ata(std::function<double()> kaynak) {
    std::lock_guard kilit(olcek_kilidi);
    olcek_kaynagi() = std::move(kaynak);
}

double _K() {
    std::function<double()> k;
    {
        // The lock covers only the copy. The source runs after it is released, so it may register
        // another source without a deadlock.
        std::lock_guard kilit(olcek_kilidi);
        k = olcek_kaynagi();
    }
    if (!k) return 1.0;
    try {
        const double v = k();
        return std::isfinite(v) ? v : 1.0;
    } catch (...) {
        return 1.0;
    }
}

// ------------------------------------------------------- lines to analysis

Editor_cizimi _cizim(const EOge_listesi& ogeler, const std::string& ad) {
    Oge_listesi ogeler_c;
    ogeler_c.reserve(ogeler.size());
    // Every line gives one item, in order; analiz relies on this to pair them by index.
    for (const EOge& o : ogeler) ogeler_c.push_back(oge_yap(o.pts, o.kapali, nullptr, std::string(katman_adi(o.tur))));
    auto c = std::make_shared<const Cizim>(ad, nullptr, ogeler_c, Tur_sayimi{}, 1.0);
    return {std::move(c), std::move(ogeler_c)};
}

Json _analiz_ayari(const Json& ayar) {
    Json a = VARSAYILAN_AYARLAR;
    // Settings that are not an object leave the defaults as they are.
    if (ayar.is_object())
        for (auto it = ayar.begin(); it != ayar.end(); ++it)
            if (a.contains(it.key())) a[it.key()] = it.value();
    Json esleme = Json::object();
    for (const auto& [k, r] : KATMAN_ESLEME) esleme[std::string(k)] = std::string(r);
    // From here on the fixed keys are written after the overlay, so the caller's settings cannot
    // replace them.
    a["katman_esleme"] = std::move(esleme);
    a["metin_egri"] = false;
    a["daire_tani"] = false;
    a["puruzsuz"] = false;
    a["kucuk_kontur_islem"] = "Bırak";
    a["dis_yon"] = "Otomatik";
    return a;
}

AnalizRef analiz(const EOge_listesi& ogeler, const Json& ayar, const std::string& ad) {
    Editor_cizimi c = _cizim(ogeler, ad);
    auto an = std::make_shared<Analiz>(analiz_et(c.cizim, _analiz_ayari(ayar)));
    for (std::size_t i = 0; i < c.ogeler.size(); ++i) an->_esleme[c.ogeler[i].get()] = ogeler[i].id;
    return an;
}

// ------------------------------------------------------------ part records

ParcaRef _parca_olustur(const std::string& ad, const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                        const std::vector<Nokta_listesi>& acik, const std::vector<Nokta_listesi>& isaret,
                        const std::vector<Nokta_listesi>& tabaka, const std::string& dosya) {
    if (dis.empty()) throw DegerHatasi("Parçanın dış hattı boş.");
    // Starting from a real point, not from 0, matters for outlines away from the origin: one
    // spanning (50, 20) to (80, 60) gets the offset (50, 20).
    double ox = dis[0].x, oy = dis[0].y;
    for (const Nokta& p : dis) {
        ox = std::min(ox, p.x);
        oy = std::min(oy, p.y);
    }
    // Every contour gets the outline's shift, so holes and marks keep their place in it.
    auto kaydir = [&](const Nokta_listesi& c) { return cizim_geo::tasi(c, -ox, -oy); };
    auto hepsi = [&](const std::vector<Nokta_listesi>& l) {
        std::vector<Nokta_listesi> r;
        r.reserve(l.size());
        for (const auto& c : l) r.push_back(kaydir(c));
        return r;
    };
    Nokta_listesi yeni_dis = kaydir(dis);
    // A negative signed area means clockwise; reversing the order turns the outline without moving
    // a point.
    if (alan_hesapla(yeni_dis) < 0.0) std::reverse(yeni_dis.begin(), yeni_dis.end());
    std::vector<Nokta_listesi> yeni_delikler;
    for (const auto& d : delikler) {
        Nokta_listesi h = kaydir(d);
        if (alan_hesapla(h) > 0.0) std::reverse(h.begin(), h.end());
        yeni_delikler.push_back(std::move(h));
    }
    const Yeni_parca_olcusu yeni;
    auto p = std::make_shared<Parca>(ad, dosya, std::move(yeni_dis), std::move(yeni_delikler), hepsi(acik),
                                     std::vector<VarlikRef>{}, Nokta{ox, oy});
    p->isaretleme = hepsi(isaret);
    p->tabaka = hepsi(tabaka);
    p->cizgi_ile_yaz = true;
    p->birim_carpani = 1.0;
    p->duzenlendi = true;
    p->_konum = Json::array({ox, oy});
    return p;
}

EOge_listesi parca_ogeleri(const Parca& p) {
    EOge_listesi r;
    r.emplace_back(p.dis, true, "kes");
    for (const auto& h : p.delikler) r.emplace_back(h, true, "kes");
    for (const auto& a : p.acik_cizgiler) r.emplace_back(a, false, "kes");
    auto ekle = [&](const std::optional<std::vector<Nokta_listesi>>& l, const char* tur) {
        if (!l) return;
        for (const auto& c : *l) {
            // Marking and film lists carry no closed flag, so meeting ends decide. The smallest
            // closed case is a triangle with its first point repeated, four points.
            const bool kapali = c.size() > 3 && std::hypot(c.front().x - c.back().x, c.front().y - c.back().y) < 0.000001;
            if (kapali)
                r.emplace_back(Nokta_listesi(c.begin(), c.end() - 1), true, tur);
            else
                r.emplace_back(c, false, tur);
        }
    };
    ekle(p.isaretleme, "isaret");
    ekle(p.tabaka, "tabaka");
    return r;
}

Nokta parca_konumu(const Parca& p) {
    // A _konum that is not a pair of numbers is passed over for ofset.
    if (p._konum && p._konum->is_array() && p._konum->size() == 2) {
        const auto x = as_number((*p._konum)[0]);
        const auto y = as_number((*p._konum)[1]);
        if (x && y) return {*x, *y};
    }
    return p.ofset;
}

}  // namespace velmorak
