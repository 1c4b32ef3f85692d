// The part technique page's logic: contours, record, temporary part, plan,
// simulation steps, summary, geometry comparison and saving.
#include "editor/parca_teknik.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {

namespace {

// The kind of the empty value matters: `teknik_kaydi` accepts a stored value only if its JSON type
// equals the one given here.
Json bos_deger(const char* anahtar) {
    const std::string a = anahtar;
    if (a == "teknik" || a == "elle_baslangic" || a == "kerf_yon") return Json::object();
    return Json::array();
}

// Numbers and booleans are never empty, not even 0 or false.
bool bos_mu(const Json& v) { return v.is_null() || ((v.is_object() || v.is_array() || v.is_string()) && v.empty()); }

Json nokta_json(Nokta p) { return Json::array({p.x, p.y}); }

// Items after the first two are ignored; anything that is not a pair of numbers gives nothing, and
// callers skip it.
std::optional<Nokta> nokta_oku(const Json& v) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return Nokta{v[0].get<double>(), v[1].get<double>()};
}

// Fractions are cut toward zero, so 2.9 gives 2. Text must be a whole number from end to end: "3"
// is read, while "3a", " 3" and "+3" are refused.
std::optional<int> kno_oku(const Json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number_float() && std::isfinite(v.get<double>())) return static_cast<int>(v.get<double>());
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int k = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), k);
        if (ec == std::errc() && p == s.data() + s.size()) return k;
    }
    return std::nullopt;
}

// Writes the shortest digits that read back as the same value, and marks a whole number as a
// decimal: 3 becomes "3.0". A result with an exponent is left as it is.
std::string kisa(double x) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, x);
    std::string s(b, r.ptr);
    if (s.find_first_of(".e") == std::string::npos && std::isfinite(x)) s += ".0";
    return s;
}

using Cizgi_imzasi = std::pair<std::string, std::vector<std::pair<long long, long long>>>;

// Reduces a line to its type and the set of its points in thousandths. Order, direction, starting
// point and repeated points drop out, so a contour drawn backwards gives the same signature. A
// coordinate of 10.0004 becomes 10000, while 10.0006 becomes 10001.
Cizgi_imzasi imza_yap(const std::string& tur, const Nokta_listesi& pts) {
    std::set<std::pair<long long, long long>> s;
    for (const Nokta& p : pts) {
        const double x = std::nearbyint(p.x * 1000.0), y = std::nearbyint(p.y * 1000.0);
        // Points that are not finite or are too large are left out: the limit keeps the cast
        // within `long long` and in the range where a double holds whole numbers exactly.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 9e15 || std::abs(y) > 9e15) continue;
        s.insert({static_cast<long long>(x), static_cast<long long>(y)});
    }
    return {tur, {s.begin(), s.end()}};
}

}  // namespace

// The record always has every key, each with an empty value of its kind, even when there is no
// part; readers need not test for missing keys.
Json teknik_kaydi(const Parca* p) {
    Json k = Json::object();
    for (const char* a : TEKNIK_ANAHTARLARI) k[a] = bos_deger(a);
    if (!p) return k;
    auto al = [&](const char* a, const std::optional<Json>& v) {
        // A stored value of the wrong type is dropped in favour of the empty one, so an array can
        // never land where an object is expected.
        if (v && !bos_mu(*v) && v->type() == k[a].type()) k[a] = *v;
    };
    al("teknik", p->teknik);
    al("elle_baslangic", p->elle_baslangic);
    al("elle_mikro", p->elle_mikro);
    al("elle_sogutma", p->elle_sogutma);
    al("kontur_sira", p->kontur_sira);
    al("kerf_yon", p->kerf_yon);
    if (p->ters)
        for (int t : *p->ters) k["ters"].push_back(t);
    return k;
}

// Numbers the closed cut lines: the largest is 0, the others count from 1 in list order. Lines
// with areas 20, 500 and 30, all above the limit, get 1, 0 and 2. The numbers hold only for this
// list; adding, removing or resizing a contour can shift them.
std::vector<Kontur> _konturlar(const EOge_listesi& ogeler) {
    std::vector<std::size_t> kapali;
    std::optional<std::size_t> dis;
    double en = -1.0;
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        const EOge& o = ogeler[i];
        if (o.tur != "kes" || !o.kapali) continue;
        const double a = std::abs(cizim_geo::alan(o.pts));
        // The negated form also drops an area that is not a number.
        if (!(a > KONTUR_ALAN_SINIRI)) continue;
        kapali.push_back(i);
        if (a > en) {
            en = a;
            dis = i;
        }
    }
    std::vector<Kontur> r;
    if (!dis) return r;
    r.push_back({0, *dis});
    int no = 1;
    for (std::size_t i : kapali)
        if (i != *dis) r.push_back({no++, i});
    return r;
}

// The numbers come out ascending, the outline first, whatever the order of selection. Selected
// lines that are not contours are passed over.
std::vector<int> _secili_konturlar(const EOge_listesi& ogeler, const Kimlikler& secili) {
    std::vector<int> r;
    for (const Kontur& k : _konturlar(ogeler))
        if (secili.count(ogeler[k.indeks].id)) r.push_back(k.no);
    return r;
}

// A contour exactly `tol` away still counts. At equal distance the lower number wins, since only a
// strictly nearer one replaces it.
std::optional<Kontur_isabeti> _en_yakin_kontur(const EOge_listesi& ogeler, Nokta p, double tol) {
    std::optional<Kontur_isabeti> en;
    for (const Kontur& k : _konturlar(ogeler)) {
        const auto e = cizim_geo::en_yakin(ogeler[k.indeks].pts, true, p);
        if (e.mesafe <= tol && (!en || e.mesafe < en->d)) en = Kontur_isabeti{e.mesafe, k.no, e.nokta};
    }
    return en;
}

std::string kontur_etiketi(int no) { return no == 0 ? "dış hat" : "delik " + std::to_string(no); }

// ------------------------------------------------------------ temporary part

ParcaRef _gecici_parca(const EOge_listesi& ogeler, const Json& ayar, const std::string& ad, const Json& kayit,
                       const std::vector<int>* elle_sira, std::string* mesaj) {
    // Builds the part anew from the lines, then lays the record's choices on it. When the lines do
    // not make one part, the reason goes to `mesaj`, if given, and the result is null.
    Tek_parca t = tek_parca(ogeler, ayar, ad);
    if (!t.parca) {
        if (mesaj) *mesaj = t.mesaj;
        return nullptr;
    }
    auto p = std::make_shared<Parca>(*t.parca);
    // The record holds points in page coordinates and the part needs them relative to itself; each
    // hand-set point below is shifted by this offset, and `parca_plani` adds it back for display.
    const Nokta o = parca_konumu(*p);
    auto yerel = [&](Nokta q) { return Nokta{q.x - o.x, q.y - o.y}; };
    const Json bos = Json::object();
    // A missing key reads as an empty object, so the type tests below turn it into an empty value.
    // `bos` must stay outside the lambda because a reference to it is returned.
    auto k = [&](const char* a) -> const Json& { return kayit.is_object() && kayit.contains(a) ? kayit[a] : bos; };
    p->teknik = k("teknik").is_object() ? k("teknik") : Json::object();
    Json bas = Json::object();
    if (k("elle_baslangic").is_object())
        for (const auto& [no, v] : k("elle_baslangic").items())
            if (auto q = nokta_oku(v)) bas[no] = nokta_json(yerel(*q));
    p->elle_baslangic = bas;
    Json mik = Json::array();
    // Each entry is a triple whose last two items are the point; the first is passed on unchanged.
    // Malformed entries are skipped without a message.
    if (k("elle_mikro").is_array())
        for (const Json& v : k("elle_mikro"))
            if (v.is_array() && v.size() >= 3 && v[1].is_number() && v[2].is_number()) {
                const Nokta q = yerel({v[1].get<double>(), v[2].get<double>()});
                mik.push_back(Json::array({v[0], q.x, q.y}));
            }
    p->elle_mikro = mik;
    Json sog = Json::array();
    if (k("elle_sogutma").is_array())
        for (const Json& v : k("elle_sogutma"))
            if (auto q = nokta_oku(v)) sog.push_back(nokta_json(yerel(*q)));
    p->elle_sogutma = sog;
    Json sira = Json::array();
    // An order passed by the caller overrides the recorded one; a null or empty list falls back to
    // the record.
    if (elle_sira && !elle_sira->empty()) {
        for (int no : *elle_sira) sira.push_back(no);
    } else if (k("kontur_sira").is_array()) {
        sira = k("kontur_sira");
    }
    p->kontur_sira = sira;
    // The set removes repeats, so a contour listed twice is still reversed once.
    std::set<int> ters;
    if (k("ters").is_array())
        for (const Json& v : k("ters"))
            if (auto no = kno_oku(v)) ters.insert(*no);
    p->ters = ters;
    p->kerf_yon = k("kerf_yon").is_object() ? k("kerf_yon") : Json::object();
    return p;
}

// --------------------------------------------------------------- the plan

std::shared_ptr<Parca_plani> parca_plani(const Parca& gecici, const Json& is_ayarlari) {
    // Plans the part as a job of its own, with one part on one sheet, so the page shows what the
    // real planner would do. The job works on a copy and `gecici` stays unchanged.
    Is is_;
    is_.parcalar = {std::make_shared<Parca>(gecici)};
    if (is_ayarlari.is_object())
        for (const auto& [a, v] : is_ayarlari.items()) is_.ayarlar[a] = v;
    // The sheet just encloses the part: a start corner on the right or at
    // the top is then a corner of the part's box.
    const auto kt = cizim_geo::kutu({gecici.dis});
    // The far corner of the box serves as the sheet size, which relies on the part's box starting
    // at 0. The minimum of 1.0 keeps the sheet from having no width or height.
    const double W = std::max(kt[2], 1.0), H = std::max(kt[3], 1.0);
    is_.stoklar.emplace_back("parça", W, H);
    Levha levha(0, W, H, {Yerlesim{0, 0.0, false, 0.0, 0.0}});
    auto r = std::make_shared<Parca_plani>(Parca_plani{kesim_plani(is_, levha), parca_konumu(gecici), {}, 1.0, false});
    const Nokta o = r->ofset;
    auto sayfa = [&](Nokta_listesi l) {
        for (Nokta& p : l) p = {p.x + o.x, p.y + o.y};
        return l;
    };
    const KesimPlani& pl = r->plan;
    // Idle move i leads to step i; if the lists differ in length, the surplus is ignored.
    const std::size_t n = std::min(pl.adimlar.size(), pl.bos_hareketler.size());
    double toplam = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& [a, b] = pl.bos_hareketler[i];
        // The idle move goes in before the cuts it leads to, so the list is in the order of motion
        // and `sim_hedefi` can add up lengths along it.
        r->hareketler.push_back({true, sayfa({a, b}), i});
        for (const Nokta_listesi& k : pl.adimlar[i].kesim_parcalari()) r->hareketler.push_back({false, sayfa(k), i});
    }
    for (const Hareket& h : r->hareketler) toplam += cizim_geo::uzunluk(h.pts, false);
    // The total is kept above zero even for a plan without moves.
    r->toplam = toplam > 0 ? toplam : 1.0;
    return r;
}

// The stops are the start, the end of each cut and the total. Idle 10, cut 30, idle 5, cut 20
// gives stops at 0, 40 and 65: from 50 a step forward goes to 65 and a step back to 40.
double sim_hedefi(const Parca_plani& p, double konum, int yon) {
    std::vector<double> sinirlar{0.0};
    double s = 0.0;
    for (const Hareket& h : p.hareketler) {
        s += cizim_geo::uzunluk(h.pts, false);
        if (!h.bos) sinirlar.push_back(s);
    }
    sinirlar.push_back(p.toplam);
    if (yon > 0) {
        for (double b : sinirlar)
            if (b > konum + 1e-6) return b;
        return p.toplam;
    }
    double en = 0.0;
    bool bulundu = false;
    for (double b : sinirlar)
        if (b < konum - 1e-6 && (!bulundu || b > en)) {
            en = b;
            bulundu = true;
        }
    return bulundu ? en : 0.0;
}

// Only missing, non-numeric or non-finite values are replaced; a zero or negative number stays as
// given.
Json teknoloji_tamamla(const Json& teknoloji) {
    Json t = teknoloji.is_object() ? teknoloji : Json::object();
    for (const auto& [a, v] : {std::pair{"hiz", 3.0}, std::pair{"delme", 1.0}, std::pair{"bos_hareket_hizi", 50.0}})
        if (!t.contains(a) || !t[a].is_number() || !std::isfinite(t[a].get<double>())) t[a] = v;
    return t;
}

std::string yol_ozeti(const Parca_plani& p, const Json& teknoloji) {
    const PlanToplamlari top = p.plan.toplamlar();
    char km[32];
    std::snprintf(km, sizeof km, "%.3f", top.kesim_mm / 1000.0);
    std::string sure_metni = "—";
    try {
        // The duration may come as a plain number or as an object with the number under "toplam".
        // Anything else is thrown into the catch below, which leaves the dash while length and
        // pierce count are still shown.
        Json sure = teknoloji_suresi(p.plan, teknoloji);
        if (sure.is_object()) sure = sure.value("toplam", Json());
        if (!sure.is_number() || !std::isfinite(sure.get<double>())) throw DegerHatasi("süre yok");
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", sure.get<double>());
        sure_metni = b;
    } catch (const std::exception&) {
    }
    // Composed in the language shown.
    return t_doldur("kesim {0} m • {1} delme • {2} sn", {km, std::to_string(top.delme), sure_metni});
}

// ------------------------------------------------------ geometry, saving

bool geometri_degisti(const Parca& eski, const EOge_listesi& ogeler) {
    // Compares the old part and the lines as unordered collections of signatures, so reordering
    // lines is no change, while moving a line or changing its type is. Nothing is shifted here:
    // both sides must already be in the same coordinates.
    std::vector<Cizgi_imzasi> a, b;
    a.push_back(imza_yap("kes", eski.dis));
    for (const auto& d : eski.delikler) a.push_back(imza_yap("kes", d));
    for (const auto& d : eski.acik_cizgiler) a.push_back(imza_yap("kes", d));
    if (eski.isaretleme)
        for (const auto& d : *eski.isaretleme) a.push_back(imza_yap("isaret", d));
    if (eski.tabaka)
        for (const auto& d : *eski.tabaka) a.push_back(imza_yap("tabaka", d));
    // Lines of other types do not take part, so adding one leaves the geometry unchanged.
    for (const EOge& o : ogeler)
        if (o.tur == "kes" || o.tur == "isaret" || o.tur == "tabaka") b.push_back(imza_yap(o.tur, o.pts));
    if (a.size() != b.size()) return true;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a != b;
}

// Stores only what differs from the job. With a job value of 3, a given 3 removes the part's own
// entry and a given 4 is kept. Entries not named in `s_` stay in the record but are absent from
// the returned object.
Json ozel_ayar_yaz(Json& kayit, const Json& s_, const Json& is_ayarlari) {
    Json yeni = kayit.contains("teknik") && kayit["teknik"].is_object() ? kayit["teknik"] : Json::object();
    if (s_.is_object())
        for (const auto& [a, v] : s_.items()) {
            if (!is_ayarlari.is_object() || !is_ayarlari.contains(a)) continue;
            // The old entry goes first, so a null or a value equal to the job's restores the
            // general setting.
            yeni.erase(a);
            if (!v.is_null() && !(v == is_ayarlari[a])) yeni[a] = v;
        }
    kayit["teknik"] = yeni;
    Json r = Json::object();
    for (const auto& [a, v] : yeni.items())
        if (s_.is_object() && s_.contains(a)) r[a] = v;
    return r;
}

// Decimals keep a decimal mark, so 3.0 and the integer 3 look different in the text.
std::string ozel_ayar_metni(const Json& d) {
    if (!d.is_object() || d.empty()) return "genel ayar";
    std::string s;
    for (const auto& [a, v] : d.items()) {
        if (!s.empty()) s += ", ";
        s += a + "=";
        if (v.is_boolean()) s += v.get<bool>() ? "True" : "False";
        else if (v.is_number_float()) s += kisa(v.get<double>());
        else if (v.is_number()) s += std::to_string(v.get<long long>());
        else if (v.is_string()) s += v.get<std::string>();
        else s += v.dump();
    }
    return s;
}

// The settings are worked out through a throwaway triangle that carries only `teknik`, so the page
// and the planning share one rule for merging. The shape merely gives the part an outline.
Json parca_etkin_ayarlari(const Json& is_ayarlari, const Json& teknik) {
    Parca p("", "", {{0, 0}, {1, 0}, {1, 1}}, {}, {}, {}, {});
    p.teknik = teknik;
    return parca_ayarlari(is_ayarlari.is_object() ? is_ayarlari : Json::object(), p);
}

// Fields not assigned here keep the target's own values. The measures are copied with the lines
// they belong to, and must stay together with them.
void parcaya_yaz(Parca& hedef, const Parca& g, bool geometri) {
    hedef.dis = g.dis;
    hedef.delikler = g.delikler;
    hedef.acik_cizgiler = g.acik_cizgiler;
    hedef.isaretleme = g.isaretleme;
    hedef.tabaka = g.tabaka;
    hedef.genislik = g.genislik;
    hedef.yukseklik = g.yukseklik;
    hedef.alan = g.alan;
    hedef.kesim_uzunlugu_mm = g.kesim_uzunlugu_mm;
    hedef.delme_sayisi = g.delme_sayisi;
    hedef.teknik = g.teknik;
    hedef.elle_baslangic = g.elle_baslangic;
    hedef.elle_mikro = g.elle_mikro;
    hedef.elle_sogutma = g.elle_sogutma;
    hedef.kontur_sira = g.kontur_sira;
    hedef.ters = g.ters;
    hedef.kerf_yon = g.kerf_yon;
    // Only a changed shape drops the old entities and the stored geometry and marks the part as
    // edited; a change of technique alone leaves them in place.
    if (geometri) {
        hedef.varliklar.clear();
        hedef.cizgi_ile_yaz = true;
        hedef.duzenlendi = true;
        hedef._geo_kayit.reset();
    }
}

// ---------------------------------------------------- OK in drawing mode

Bitis_sayimi bitis_sayimi(const std::vector<Tanim>& tanimlar, const Analiz* an) {
    // Without an analysis only the number of definitions and the sum of their pieces are filled
    // in.
    Bitis_sayimi b;
    b.tip = static_cast<int>(tanimlar.size());
    for (const Tanim& t : tanimlar) b.toplam += t.adet;
    if (!an) return b;
    for (const Sorun& s : an->sorunlar) {
        if (s.seviye != "hata") continue;
        ++b.hata;
        // An error inside a hole has its own count and is not added to `parca_hatasi`, so the two
        // together never exceed `hata`.
        if (s.tur == "Delik içinde") {
            ++b.delik_icinde;
            continue;
        }
        // An error without a place still counts in `hata`, but cannot be tied to a part.
        if (!s.konum) continue;
        for (const Tanim& t : tanimlar) {
            if (!t.parca) continue;
            const Nokta_listesi dis = cizim_geo::tasi(t.parca->dis, t.konum.x, t.konum.y);
            if (cizim_geo::nokta_icinde(*s.konum, dis) || cizim_geo::en_yakin(dis, true, *s.konum).mesafe < 1.0) {
                ++b.parca_hatasi;
                // One match is enough: an error near two neighbouring parts is counted once.
                break;
            }
        }
    }
    return b;
}

}  // namespace velmorak
