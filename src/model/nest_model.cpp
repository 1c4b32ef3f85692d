// Records of the job model, the placement transform, the job's bookkeeping
// and undo/redo. The project file is in proje_dosyasi.cpp, the base angle in
// taban_aci.cpp and the sheet signature in levha_imza.cpp.
#include "model/nest_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "model/varsayilan_ayarlar.h"

namespace velmorak {

// ------------------------------------------------------ placement transform

Nokta_listesi donustur(const Nokta_listesi& noktalar, double aci, double tx, double ty,
                       bool ayna) {
    // Mirrors first (x becomes -x), then turns by aci degrees, then shifts. The point (10, 0) at
    // 90 degrees with tx 5 and ty 0 lands on (5, 10), or on (5, -10) when mirrored. Changing the
    // order would move mirrored copies elsewhere.
    const double r = aci * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    Nokta_listesi sonuc;
    sonuc.reserve(noktalar.size());
    if (ayna) {
        for (const Nokta& p : noktalar)
            sonuc.push_back({((-p.x) * c - p.y * s) + tx, ((-p.x) * s + p.y * c) + ty});
    } else {
        for (const Nokta& p : noktalar)
            sonuc.push_back({(p.x * c - p.y * s) + tx, (p.x * s + p.y * c) + ty});
    }
    return sonuc;
}

// Undoes donustur in reverse order: the shift comes off, the turn is taken back with the
// transposed rotation, and the mirroring is undone last. At 90 degrees with tx 5, mirrored, (5,
// -10) becomes (0, -10), then (-10, 0), then (10, 0) again.
Nokta ters_donustur(Nokta nokta, double aci, double tx, double ty, bool ayna) {
    const double r = aci * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double x = nokta.x - tx;
    const double y = nokta.y - ty;
    const double lx = x * c + y * s;
    const double ly = (-x) * s + y * c;
    return ayna ? Nokta{-lx, ly} : Nokta{lx, ly};
}

// ------------------------------------------------------------ placed copy

Json Yerlesim::sozluk() const { return Json::array({tur, aci, ayna, x, y}); }

// ------------------------------------------------------- stock sheet type

namespace {

double nokta_bileseni(const Json& nokta, std::size_t i) {
    // The shape is checked before indexing, so a point with one or three entries ends in an error
    // naming it.
    if (!nokta.is_array() || nokta.size() != 2)
        throw DegerHatasi("Nokta iki sayıdan oluşmalı: " + json_yaz(nokta, {.ascii = false}));
    const Json& v = nokta[i];
    if (!v.is_number()) throw DegerHatasi("Nokta koordinatı sayı değil: " + json_yaz(v, {.ascii = false}));
    return v.get<double>();
}

}  // namespace

// Signed area by the shoelace sum: the sign follows the direction of the points, so callers that
// want a size take the absolute value. For (0,0), (4,0), (4,3) the terms are 0, 12 and 0, which
// gives 6. Fewer than three points give 0 without the points being looked at.
double _alan(const Json& noktalar) {
    if (!noktalar.is_array()) throw DegerHatasi("Nokta listesi bekleniyordu");
    const std::size_t n = noktalar.size();
    if (n < 3) return 0.0;
    double toplam = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Json& a = noktalar[i];
        // The modulo joins the last point to the first, so the contour need not repeat its start.
        const Json& b = noktalar[(i + 1) % n];
        toplam += nokta_bileseni(a, 0) * nokta_bileseni(b, 1) - nokta_bileseni(b, 0) * nokta_bileseni(a, 1);
    }
    return toplam / 2.0;
}

Stok::Stok(std::string ad_, double genislik_, double yukseklik_, std::optional<int> adet_,
           bool artik_, std::optional<double> marj_)
    : ad(std::move(ad_)), genislik(genislik_), yukseklik(yukseklik_), adet(adet_),
      artik(artik_), marj(marj_) {}

// A finite number: sizes and margins of a stored file never take NaN or
// Infinity, which the file reader accepts.
double dosya_sayisi(const Json& v, const char* ne) {
    // The two failures differ in type: a number that is not finite is a DegerHatasi, a value that
    // gives no number a DonusumHatasi.
    if (auto s = as_number(v)) {
        if (!std::isfinite(*s))
            throw DegerHatasi(std::string(ne) + " sonlu bir sayı değil: " + json_yaz(v, {.ascii = false}));
        return *s;
    }
    throw DonusumHatasi(std::string(ne) + " sayıya çevrilemedi: " + json_yaz(v, {.ascii = false}));
}

// Takes integers and floats without a fraction: 4 and 4.0 both give 4, while 4.5 or a text is a
// DonusumHatasi. A whole number that does not fit an int is a DegerHatasi.
int dosya_tam_sayisi(const Json& v, const char* ne) {
    // The value as the file gave it: a whole number is shown without ".0".
    const auto aralikta = [ne, &v](double d) {
        // The range error is caught only to be thrown again with the field's name and its value.
        // Below 1e18 the cast to long long is within range; larger floats are written as JSON
        // instead.
        try {
            return tamsayiya<int>(d);
        } catch (const DegerHatasi&) {
            const std::string metin = v.is_number_integer() ? json_yaz(v, {.ascii = false})
                                      : std::fabs(d) < 1e18 ? std::to_string(static_cast<long long>(d))
                                                            : json_yaz(Json(d), {.ascii = false});
            throw DegerHatasi(std::string(ne) + " tamsayı aralığının dışında: " + metin);
        }
    };
    if (v.is_number_integer()) {
        // An unsigned value also counts as an integer in the JSON library, so it is asked for
        // first; read as signed, one above the int64 limit would change its value. The rounding of
        // huge numbers to double does no harm, as they are far outside int anyway.
        if (v.is_number_unsigned()) return aralikta(static_cast<double>(v.get<std::uint64_t>()));
        return aralikta(static_cast<double>(v.get<std::int64_t>()));
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Infinity equals its own truncation, so the finite test is needed to keep it out.
        if (std::isfinite(d) && d == std::trunc(d)) return aralikta(d);
    }
    throw DonusumHatasi(std::string(ne) + " tamsayı değil: " + json_yaz(v, {.ascii = false}));
}


namespace {

// Null and an empty object both mean a plain rectangle. A value of another type still counts as a
// shape, and alan then throws on it.
bool sekil_var(const std::optional<Json>& sekil) {
    return sekil && !sekil->is_null() && !(sekil->is_object() && sekil->empty());
}

std::optional<int> secimli_tam(const Json& d, const char* anahtar, const char* ne) {
    // A missing key and a null read the same. The key is tested first because indexing a const
    // JSON object with an absent key is not allowed.
    if (!d.contains(anahtar) || d[anahtar].is_null()) return std::nullopt;
    return dosya_tam_sayisi(d[anahtar], ne);
}

std::optional<double> secimli_sayi(const Json& d, const char* anahtar, const char* ne) {
    if (!d.contains(anahtar) || d[anahtar].is_null()) return std::nullopt;
    return dosya_sayisi(d[anahtar], ne);
}

}  // namespace

// Unset count, margin and cap are written as null, but the shape's key is left out when there is
// none; sozlukten reads both forms as unset.
Json Stok::sozluk() const {
    Json d = Json::object();
    d["ad"] = ad;
    d["g"] = genislik;
    d["y"] = yukseklik;
    d["adet"] = adet ? Json(*adet) : Json();
    d["artik"] = artik;
    d["aktif"] = aktif;
    d["marj"] = marj ? Json(*marj) : Json();
    d["sinir"] = sinir ? Json(*sinir) : Json();
    if (sekil_var(sekil)) d["sekil"] = *sekil;
    return d;
}

Stok Stok::sozlukten(const Json& d) {
    const char* nerede = "Stok kaydında";
    // The three required fields are fetched before any value is converted, so a missing field is
    // reported ahead of a bad one.
    const Json& ad = gerekli_alan(d, "ad", nerede);
    const Json& g = gerekli_alan(d, "g", nerede);
    const Json& y = gerekli_alan(d, "y", nerede);
    if (!ad.is_string()) throw DonusumHatasi("Stok adı metin değil: " + json_yaz(ad, {.ascii = false}));
    Stok s(ad.get<std::string>(), dosya_sayisi(g, "Stok genişliği"), dosya_sayisi(y, "Stok yüksekliği"),
           secimli_tam(d, "adet", "Stok adedi"), d.contains("artik") && truthy(d["artik"]),
           secimli_sayi(d, "marj", "Stok kenar payı"));
    // A record without this key is an active plate, whereas a missing "artik" means it is no
    // remnant.
    s.aktif = d.contains("aktif") ? truthy(d["aktif"]) : true;
    s.sinir = secimli_tam(d, "sinir", "Stok sınırı");
    if (d.contains("sekil") && truthy(d["sekil"])) {
        if (!d["sekil"].is_object()) throw DonusumHatasi("Stok şekli sözlük değil");
        s.sekil = d["sekil"];
    }
    return s;
}

// Outer contour less the holes, each by absolute area, so the direction of the points does not
// matter. A 100 × 50 outline with one 10 × 10 hole gives 5000 - 100 = 4900.
double Stok::alan() const {
    if (!sekil_var(sekil)) return genislik * yukseklik;
    const Json& sk = *sekil;
    if (!sk.is_object() || !sk.contains("dis")) throw AnahtarHatasi("Stok şeklinde \"dis\" anahtarı eksik");
    double a = std::abs(_alan(sk["dis"]));
    if (sk.contains("delikler") && sk["delikler"].is_array())
        for (const Json& delik : sk["delikler"]) a -= std::abs(_alan(delik));
    // Holes that together exceed the outline give 0, not a negative area.
    return std::max(0.0, a);
}

// ------------------------------------------------------------ nested sheet

std::vector<int> grup_indeksleri(const Json& grup) {
    // Keeps the order of the members and does not check them against the number of copies; a
    // caller that indexes with them has to do that.
    if (!grup.is_object() || !grup.contains("indeksler"))
        throw AnahtarHatasi("Grupta \"indeksler\" anahtarı eksik");
    const Json& liste = grup["indeksler"];
    if (!liste.is_array()) throw DonusumHatasi("Grubun \"indeksler\" değeri liste değil");
    std::vector<int> sonuc;
    sonuc.reserve(liste.size());
    for (const Json& v : liste) sonuc.push_back(dosya_tam_sayisi(v, "Grup üyesi"));
    return sonuc;
}

namespace {

Json indeksli_grup(const Json& grup, const std::vector<int>& indeksler) {
    // Starts from the whole group so that its other keys survive the renumbering.
    Json yeni = grup;
    yeni["indeksler"] = Json(indeksler);
    return yeni;
}

}  // namespace

Levha::Levha(int stok_no_, double genislik_, double yukseklik_, std::vector<Yerlesim> parcalar_)
    : stok_no(stok_no_), genislik(genislik_), yukseklik(yukseklik_), parcalar(std::move(parcalar_)) {}

Levha Levha::kopya() const {
    // The lists returned are dropped: the calls are there to throw on a broken group before
    // anything is copied.
    for (const Json& g : ortak_gruplar) grup_indeksleri(g);
    for (const Json& g : sira_gruplari) grup_indeksleri(g);
    Levha k = *this;
    // The copy is also brought to one form: an empty manual order becomes none, a teknik that is
    // no object becomes an empty one, a count of 0 becomes 1, and artik_plakalar is not carried
    // over.
    if (k.elle_sira && k.elle_sira->empty()) k.elle_sira.reset();
    if (!k.teknik.is_object()) k.teknik = Json::object();
    if (k.adet == 0) k.adet = 1;
    k.artik_plakalar.reset();
    return k;
}

void Levha::dizildi() {
    // Keyed by copy index, so that entries can be renumbered or dropped singly when copies go. A
    // sheet without copies gets an empty record, which is not the same as none.
    std::map<int, Yerlesim> d;
    for (std::size_t i = 0; i < parcalar.size(); ++i) d.emplace(static_cast<int>(i), parcalar[i]);
    dizilen = std::move(d);
}

// None means that no laid positions were ever recorded; an empty set means that each copy stands
// where it was laid. A copy without a record, such as one added later, counts as changed.
std::optional<std::set<int>> Levha::elle_degisenler() const {
    if (!dizilen) return std::nullopt;
    std::set<int> r;
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
        const Yerlesim& y = parcalar[i];
        const auto it = dizilen->find(static_cast<int>(i));
        // Within a micrometre: a copy moved and moved back stands where laid.
        const auto ayni = [](double a, double b) { return std::fabs(a - b) <= 1e-6; };
        if (it == dizilen->end() || it->second.tur != y.tur || it->second.ayna != y.ayna ||
            !ayni(it->second.aci, y.aci) || !ayni(it->second.x, y.x) || !ayni(it->second.y, y.y))
            r.insert(static_cast<int>(i));
    }
    return r;
}

// Renumbers whatever refers to copies by index after copies were removed or reordered; an old
// index absent from the map is a removed copy. Removing copy 1 of four gives the map 0→0, 2→1,
// 3→2, so a manual order 3, 1, 0 becomes 2, 0. The caller changes parcalar itself.
void Levha::indeksleri_esle(const std::map<int, int>& eski_yeni) {
    auto yeni_indeks = [&](int i) -> std::optional<int> {
        auto it = eski_yeni.find(i);
        if (it == eski_yeni.end()) return std::nullopt;
        return it->second;
    };
    // Validate every group first, so a broken group changes nothing.
    std::vector<std::vector<int>> ortak_uyeler, sira_uyeler;
    for (const Json& g : ortak_gruplar) ortak_uyeler.push_back(grup_indeksleri(g));
    for (const Json& g : sira_gruplari) sira_uyeler.push_back(grup_indeksleri(g));

    if (elle_sira && !elle_sira->empty()) {
        std::vector<int> yeni;
        for (int i : *elle_sira)
            if (auto n = yeni_indeks(i)) yeni.push_back(*n);
        // A manual order with nobody left becomes none instead of staying as an empty list.
        if (yeni.empty()) elle_sira.reset();
        else elle_sira = std::move(yeni);
    }
    // Builds a new set instead of editing in place, because old and new numbers overlap and a
    // renumbered entry could be taken for one still to do.
    auto kume_esle = [&](std::set<int>& kume) {
        std::set<int> yeni;
        for (int i : kume)
            if (auto n = yeni_indeks(i)) yeni.insert(*n);
        kume = std::move(yeni);
    };
    kume_esle(duraklama);
    kume_esle(etiketler);
    if (dizilen) {
        std::map<int, Yerlesim> yeni;
        for (const auto& [i, y] : *dizilen)
            if (auto n = yeni_indeks(i)) yeni.emplace(*n, y);
        // Only the keys change here; the type numbers inside the entries are the caller's
        // business, as in parca_sil.
        dizilen = std::move(yeni);
    }
    std::map<int, Json> yeni_telafi;
    for (auto& [i, deger] : telafi)
        if (auto n = yeni_indeks(i)) yeni_telafi[*n] = deger;
    telafi = std::move(yeni_telafi);

    // These groups are all or nothing: one removed member drops the whole group. With copy 1 gone,
    // [0, 2] becomes [0, 1] and [1, 2] disappears.
    std::vector<Json> yeni_ortak;
    for (std::size_t g = 0; g < ortak_gruplar.size(); ++g) {
        std::vector<int> yeni;
        bool tam = true;
        for (int i : ortak_uyeler[g]) {
            if (auto n = yeni_indeks(i)) yeni.push_back(*n);
            else { tam = false; break; }
        }
        if (tam) yeni_ortak.push_back(indeksli_grup(ortak_gruplar[g], yeni));
    }
    ortak_gruplar = std::move(yeni_ortak);

    // These groups shrink instead: [0, 1, 3] becomes [0, 2] when copy 1 goes. Below two members
    // there is no order left to keep, so the group is dropped.
    std::vector<Json> yeni_sira;
    for (std::size_t g = 0; g < sira_gruplari.size(); ++g) {
        std::vector<int> yeni;
        for (int i : sira_uyeler[g])
            if (auto n = yeni_indeks(i)) yeni.push_back(*n);
        if (yeni.size() > 1) yeni_sira.push_back(indeksli_grup(sira_gruplari[g], yeni));
    }
    sira_gruplari = std::move(yeni_sira);
}

// Drops the groups that the given set would cut in two. With {0, 1} the groups [0, 1] and [2, 3]
// stay and [1, 2] goes. A broken group throws before the list is replaced, so the sheet is then
// unchanged.
void Levha::grup_coz(const std::set<int>& indeksler) {
    std::vector<Json> kalan;
    for (const Json& g : ortak_gruplar) {
        std::vector<int> uyeler = grup_indeksleri(g);
        bool hepsi_icinde = std::all_of(uyeler.begin(), uyeler.end(), [&](int i) { return indeksler.count(i) > 0; });
        bool hepsi_disinda = std::none_of(uyeler.begin(), uyeler.end(), [&](int i) { return indeksler.count(i) > 0; });
        if (hepsi_icinde || hepsi_disinda) kalan.push_back(g);
    }
    ortak_gruplar = std::move(kalan);
}

namespace {

bool ayni_mm(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Compares the ends in both orders, so a line drawn the other way round is the same line.
bool ayni_cizgi(const Kesim_cizgisi& c, double x1, double y1, double x2, double y2) {
    return (ayni_mm(c[0], x1) && ayni_mm(c[1], y1) && ayni_mm(c[2], x2) && ayni_mm(c[3], y2)) ||
           (ayni_mm(c[0], x2) && ayni_mm(c[1], y2) && ayni_mm(c[2], x1) && ayni_mm(c[3], y1));
}

// The cut-off's lines of a roll sheet: across at its end, then the two
// edges of the contour's form where both stand.
std::vector<Kesim_cizgisi> rulo_kesim_cizgileri(const Levha& l, bool* kontur) {
    // Written first, so the caller's flag is set on each way out.
    if (kontur) *kontur = false;
    if (!l.rulo) return {};
    const double kes = l.genislik, W = l.yukseklik;
    const Kesim_cizgisi *alt = nullptr, *dik = nullptr, *ust = nullptr;
    // For a sheet 800 long and 1500 across, the lines looked for run between (800, 0) and (800,
    // 1500), (0, 0) and (800, 0), and (800, 1500) and (0, 1500). The first match of each is kept,
    // as a pointer into the sheet's list that is copied on return.
    for (const Kesim_cizgisi& c : l.artik_cizgiler) {
        if (!dik && ayni_cizgi(c, kes, 0.0, kes, W)) dik = &c;
        else if (!alt && ayni_cizgi(c, 0.0, 0.0, kes, 0.0)) alt = &c;
        else if (!ust && ayni_cizgi(c, kes, W, 0.0, W)) ust = &c;
    }
    // Without the line across there is no cut-off, whatever edges are found. With just one of the
    // two edges, the line across is returned alone.
    if (!dik) return {};
    if (alt && ust) {
        if (kontur) *kontur = true;
        return {*alt, *dik, *ust};
    }
    return {*dik};
}

}  // namespace

std::vector<Kesim_cizgisi> Levha::rulo_kesimi() const { return rulo_kesim_cizgileri(*this, nullptr); }

bool Levha::rulo_kontur_kesimi() const {
    bool kontur = false;
    rulo_kesim_cizgileri(*this, &kontur);
    return kontur;
}

void Levha::artik_cizgileri_koy(std::vector<Kesim_cizgisi> cizgiler) {
    // Replaces the remnant lines but carries the roll's cut-off over. It has to be taken out
    // first, because it is recognised in the very list that is overwritten below.
    std::vector<Kesim_cizgisi> kesim = rulo_kesimi();
    // The new list may already hold the cut-off, in either direction; removing it before the
    // append keeps it single and at the end, also when the call is repeated.
    std::erase_if(cizgiler, [&](const Kesim_cizgisi& c) {
        return std::any_of(kesim.begin(), kesim.end(),
                           [&](const Kesim_cizgisi& k) { return ayni_cizgi(c, k[0], k[1], k[2], k[3]); });
    });
    cizgiler.insert(cizgiler.end(), kesim.begin(), kesim.end());
    artik_cizgiler = std::move(cizgiler);
}

// Translates only names of the program's own pattern and returns others as they are: "Plaka 12" is
// shown through the row "Plaka {0}", while "Plaka 12b" stays.
std::string gosterilen_stok_adi(const std::string& ad) {
    if (ad == "Standart") return t(ad);
    for (std::string_view on : {"Yazım ", "Plaka ", "Artık "}) {
        // A name that is just the prefix is passed over here, so the digit test below never passes
        // on an empty rest.
        if (ad.size() <= on.size() || ad.compare(0, on.size(), on) != 0) continue;
        const std::string_view no = std::string_view(ad).substr(on.size());
        if (std::all_of(no.begin(), no.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return ad == "Yazım 1" ? t(ad) : t_doldur(std::string(on) + "{0}", {no});
    }
    // The coil plate's name, "Rulo " and the width as a number.
    if (constexpr std::string_view on = "Rulo "; ad.size() > on.size() && ad.compare(0, on.size(), on) == 0) {
        const std::string_view olcu = std::string_view(ad).substr(on.size());
        // The rest must read as a number and start or end with no blank and no plus sign;
        // otherwise the name is left alone.
        if (const std::optional<double> w = sayi_oku_opt(olcu); w && olcu.front() != '+' && olcu.front() != ' ' &&
                                                                olcu.back() != ' ')
            return t_doldur("Rulo {0}", {olcu});
    }
    return ad;
}

std::string rulo_plakasi_adi(double genislik) { return "Rulo " + g_bicimi(genislik); }

// The coil's length becomes the plate's width and the coil's width its height: width 1500 and
// length 6000 give a plate of 6000 × 1500. It has no count limit and starts inactive.
Stok rulo_plakasi(double genislik, double boy, double marj) {
    Stok s(rulo_plakasi_adi(genislik), boy, genislik, std::nullopt, false, marj);
    s.aktif = false;
    return s;
}

bool rulo_plakasi_mi(const Stok& s, double genislik, double boy) {
    // Sizes are compared exactly, which works because rulo_plakasi stores them unrounded; the name
    // alone is not enough.
    if (s.genislik != boy || s.yukseklik != genislik) return false;
    const std::string olcu = g_bicimi(genislik);
    if (s.ad == "Rulo " + olcu) return true;
    // The English name earlier builds stored is one a user may give a plate
    // of their own: under it only a plate with the coil plate's marks
    // (unlimited, no remnant, no cap, no shape) is the roll's; any other
    // keeps its name, count and margin.
    return s.ad == "Coil " + olcu && !s.adet && !s.artik && !s.sinir && !s.sekil;
}

// ---------------------------------------------------------------- the job

Is::Is()
    : malzeme(Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "oksijen"}}),
      ayarlar(IS_VARSAYILAN_AYARLAR()) {
    // A new job starts with one plate, its name stored in the language shown at this moment.
    stoklar.emplace_back(t("Yazım 1"), 1500.0, 3000.0);
}

Is Is::hafif_kopya() const {
    Is k = *this;
    // Copying the job copies only the pointers to the parts, so each part is cloned; otherwise a
    // change in the copy would reach the original.
    for (auto& p : k.parcalar) p = std::make_shared<Parca>(*p);
    // The saved states name the original's parts, and _uygula compares parts by identity, so none
    // of them could be applied to the clones.
    k._geri.clear();
    k._ileri.clear();
    return k;
}

// Takes the caller's objects themselves, not copies, and fills their unset fields with defaults,
// so those changes are seen by whoever else holds them.
void Is::parca_ekle(const std::vector<std::shared_ptr<Parca>>& yeni) {
    for (const auto& p : yeni) {
        if (!p) throw DegerHatasi("Boş parça kaydı eklenemez");
        if (p->adet == 0) p->adet = 1;
        if (!p->oncelik) p->oncelik = 3;
        if (!p->donme) p->donme = "Genel ayar";
        if (!p->ayna_izni) p->ayna_izni = false;
        if (!p->ic_yasak) p->ic_yasak = false;
        if (!p->grup) p->grup = Json();
        // The position the part is about to get: with three parts present, the next two are given
        // 3 and 4.
        p->renk_no = static_cast<int>(parcalar.size());
        parcalar.push_back(p);
    }
    degisti = true;
    ++surum;
}

// Two numberings close up at once: part types in the job and copies on each sheet. Removing type 1
// of three maps 0→0 and 2→1, so a copy of type 2 becomes type 1, while the copy map is built anew
// for each sheet.
void Is::parca_sil(const std::set<int>& turler) {
    std::map<int, int> tur_esleme;
    std::vector<std::shared_ptr<Parca>> kalan;
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
        if (turler.count(static_cast<int>(i))) continue;
        tur_esleme[static_cast<int>(i)] = static_cast<int>(kalan.size());
        kalan.push_back(parcalar[i]);
    }
    parcalar = std::move(kalan);
    for (Levha& l : levhalar) {
        std::vector<Yerlesim> tutulan;
        std::map<int, int> eski_yeni;
        for (std::size_t k = 0; k < l.parcalar.size(); ++k) {
            if (turler.count(l.parcalar[k].tur)) continue;
            eski_yeni[static_cast<int>(k)] = static_cast<int>(tutulan.size());
            tutulan.push_back(l.parcalar[k]);
        }
        // Compared before the move below, which leaves tutulan without its contents.
        const bool eksildi = tutulan.size() != l.parcalar.size();
        l.parcalar = std::move(tutulan);
        // Moves the records tied to copy indexes; the type numbers in the copies and in dizilen
        // follow separately below.
        l.indeksleri_esle(eski_yeni);
        for (Yerlesim& y : l.parcalar) {
            auto it = tur_esleme.find(y.tur);
            if (it != tur_esleme.end()) y.tur = it->second;
        }
        // Where the engine laid each copy follows its type's new number; a
        // place laid for a type now gone names no copy of the sheet.
        if (l.dizilen) {
            std::map<int, Yerlesim> yeni;
            // Each entry is taken by value, so its type can be changed before it goes into the new
            // map.
            for (auto [i, y] : *l.dizilen)
                if (const auto it = tur_esleme.find(y.tur); it != tur_esleme.end()) {
                    y.tur = it->second;
                    yeni.emplace(i, y);
                }
            l.dizilen = std::move(yeni);
        }
        // A manual order that lost copies no longer describes the cutting;
        // sheets that lost nothing keep theirs.
        if (eksildi) l.elle_sira.reset();
    }
    // A sheet left with no copies goes, and so does one that was empty before.
    std::erase_if(levhalar, [](const Levha& l) { return l.parcalar.empty(); });
    degisti = true;
    ++surum;
}

namespace {
// A count of 0 stands for one sheet, as kopya also has it.
int levha_carpani(const Levha& l) { return l.adet != 0 ? l.adet : 1; }
}  // namespace

// Copies per type over all sheets, each sheet weighted by its count. A copy naming an unknown type
// throws, since leaving it out would make the totals wrong unnoticed.
std::vector<int> Is::yerlesen_sayisi() const {
    std::vector<int> sayilar(parcalar.size(), 0);
    for (const Levha& l : levhalar) {
        const int k = levha_carpani(l);
        for (const Yerlesim& y : l.parcalar) {
            if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= sayilar.size())
                throw DegerHatasi("Yerleşim geçersiz parça türüne bakıyor: " + std::to_string(y.tur));
            sayilar[static_cast<std::size_t>(y.tur)] += k;
        }
    }
    return sayilar;
}

std::map<int, int> Is::kalanlar() const {
    std::vector<int> yerlesen = yerlesen_sayisi();
    std::map<int, int> sonuc;
    for (std::size_t t = 0; t < parcalar.size(); ++t) {
        int r = parcalar[t]->adet - yerlesen[t];
        // Types fully placed or placed in excess are absent from the map. With 10 wanted and 3
        // copies on a sheet cut twice, 10 - 6 leaves 4.
        if (r > 0) sonuc[static_cast<int>(t)] = r;
    }
    return sonuc;
}

std::vector<int> Is::stok_kullanimi() const {
    std::vector<int> sayilar(stoklar.size(), 0);
    // Unlike a wrong part type, a sheet whose stock number names no plate is skipped without an
    // error.
    for (const Levha& l : levhalar)
        if (l.stok_no >= 0 && static_cast<std::size_t>(l.stok_no) < stoklar.size())
            sayilar[static_cast<std::size_t>(l.stok_no)] += levha_carpani(l);
    return sayilar;
}

// The angles a part type may be laid at, built in three steps: the list of the rotation setting,
// the part's own offset added to it, and then the turn by the base angle. The order of the result
// is the order of the steps, with the mirrored angles last.
std::vector<double> Is::acilar(int tur) const {
    if (tur < 0 || static_cast<std::size_t>(tur) >= parcalar.size())
        throw DegerHatasi("Geçersiz parça türü: " + std::to_string(tur));
    Parca& p = *parcalar[static_cast<std::size_t>(tur)];
    std::string secim = p.donme.value_or("Genel ayar");
    // An unset choice counts as the general setting, which is then looked up in the job; if that
    // is no text, an empty one is passed on.
    if (secim == "Genel ayar") {
        const Json& d = ayarlar.contains("donme") ? ayarlar["donme"] : Json();
        secim = d.is_string() ? d.get<std::string>() : std::string();
    }
    std::vector<double> taban;
    for (int a : donme_acilari(secim)) taban.push_back(a);
    const double e = p.liste_aci.value_or(0.0);
    if (e != 0.0)
        for (double& a : taban) a = yuvarla_ondalik(floormod(a + e, 360.0), 6);

    // A job without this setting is aligned.
    const bool hizala = !ayarlar.contains("otomatik_hizala") || truthy(ayarlar["otomatik_hizala"]);
    // The part's own offset is already in the list here, so it holds even where the base angle is
    // not used.
    if (secim == "Sabit (döndürme yok)" || !hizala) return taban;
    const double b = taban_acisi(p);
    if (b == 0.0) return taban;

    std::vector<double> sonuc;
    auto ekle = [&](double a) {
        // Exact comparison is enough, because both sides were rounded to six decimals.
        if (std::find(sonuc.begin(), sonuc.end(), a) == sonuc.end()) sonuc.push_back(a);
    };
    for (double a : taban) ekle(yuvarla_ondalik(floormod(a + b, 360.0), 6));
    // A mirrored copy needs the base angle taken off instead of added. For 0 and 90 with a base of
    // 30 the result is 30, 120, 330, 60; with a base of 45 it is 45, 135, 315, as the second 45 is
    // already there.
    if (p.ayna_izni.value_or(false))
        for (double a : taban) ekle(yuvarla_ondalik(floormod(a - b, 360.0), 6));
    return sonuc;
}

// Points into the plate list, so the result holds only until that list or the plate's shape
// changes. Null means no such plate or no shape; an empty shape object is still returned, which is
// why plaka_alani tests it again.
const Json* Is::levha_sekli(const Levha& levha) const {
    if (levha.stok_no < 0 || static_cast<std::size_t>(levha.stok_no) >= stoklar.size()) return nullptr;
    const Stok& s = stoklar[static_cast<std::size_t>(levha.stok_no)];
    if (!s.sekil || s.sekil->is_null()) return nullptr;
    return &*s.sekil;
}

double Is::plaka_alani(const Levha& levha) const {
    const Json* sekil = levha_sekli(levha);
    if (sekil && truthy(*sekil)) return stoklar[static_cast<std::size_t>(levha.stok_no)].alan();
    // Without a shape the sheet's own size counts, not that of the plate it names.
    return levha.genislik * levha.yukseklik;
}

// Share of the plate covered by parts, in percent: three copies of 100000 mm² on 1000 × 1500 give
// 20. The sheet's count is left out, since it would scale both areas alike.
double Is::levha_kullanimi(const Levha& levha) const {
    double a = 0.0;
    for (const Yerlesim& y : levha.parcalar) {
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= parcalar.size())
            throw DegerHatasi("Yerleşim geçersiz parça türüne bakıyor: " + std::to_string(y.tur));
        a += parcalar[static_cast<std::size_t>(y.tur)]->alan;
    }
    // A sheet of width 0 is given no area, so the division below is skipped and the result is 0.
    const double s = levha.genislik != 0.0 ? plaka_alani(levha) : 0.0;
    return s != 0.0 ? 100.0 * a / s : 0.0;
}

namespace {

std::string metin_olarak(const Json& v) {
    return v.is_string() ? v.get<std::string>() : json_yaz(v, {.ascii = false});
}

// First character upper-cased, all others lower-cased.
std::string bas_harf_buyuk(const std::string& s) {
    if (s.empty()) return s;
    // The first byte of a UTF-8 character tells its length, so a leading "ö" is raised as two
    // bytes and not split.
    std::size_t n = 1;
    const auto c = static_cast<unsigned char>(s[0]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    // Keeps the cut inside the text when its last character is incomplete.
    n = std::min(n, s.size());
    return buyuk_harf(s.substr(0, n)) + kucuk_harf(s.substr(n));
}

}  // namespace

// Material DKP, thickness 2 and gas oksijen give "DKP-2,00-Oksijen". gosterilen_malzeme_etiketi
// takes this text apart again at its dashes, so the layout of the two belongs together.
std::string Is::malzeme_etiketi() const {
    const char* nerede = "Malzeme kaydında";
    const Json& ad_ = gerekli_alan(malzeme, "ad", nerede);
    const Json& kalinlik = gerekli_alan(malzeme, "kalinlik", nerede);
    const Json& gaz = gerekli_alan(malzeme, "gaz", nerede);
    if (!kalinlik.is_number()) throw DonusumHatasi("Malzeme kalınlığı sayı değil");
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.2f", kalinlik.get<double>());
    std::string etiket = metin_olarak(ad_) + "-" + tampon + "-" + bas_harf_buyuk(metin_olarak(gaz));
    // Runs over the whole label, so a dot in the material's name turns into a comma too.
    std::replace(etiket.begin(), etiket.end(), '.', ',');
    return etiket;
}

std::string Is::gosterilen_malzeme_etiketi() const {
    // "<material>-<thickness>-<Gas>": the thickness holds no dash, the name may
    std::string etiket = malzeme_etiketi();
    const std::size_t gaz = etiket.rfind('-');
    // Searching from the end leaves dashes in the name alone: "A-B-2,00-Oksijen" splits into
    // "A-B", "-2,00-" and "Oksijen". The test for 0 keeps gaz - 1 from wrapping.
    const std::size_t kalinlik = gaz == 0 || gaz == std::string::npos ? std::string::npos : etiket.rfind('-', gaz - 1);
    if (kalinlik == std::string::npos) return etiket;
    return secilen(etiket.substr(0, kalinlik), {MALZEME_LISTESI}) + etiket.substr(kalinlik, gaz + 1 - kalinlik) +
           secilen(etiket.substr(gaz + 1), {GAZ_LISTESI});
}

// ------------------------------------------------------------ undo and redo

Durum Is::_durum() const {
    Durum d;
    d.levhalar.reserve(levhalar.size());
    for (const Levha& l : levhalar) d.levhalar.push_back(l.kopya());
    for (const auto& p : parcalar) {
        d.adetler.push_back(p->adet);
        d.turler.push_back(p);
    }
    d.parca_sayisi = parcalar.size();
    return d;
}

bool Is::_uygula(Durum& durum) {
    // All checks come before the first change, so false means the job is as it was.
    if (durum.parca_sayisi != parcalar.size() || durum.turler.size() != parcalar.size()) return false;
    // The same number of part types is not enough: after one type was
    // removed and another added, the copies would land on the wrong types.
    for (std::size_t i = 0; i < parcalar.size(); ++i)
        if (durum.turler[i].lock().get() != parcalar[i].get()) return false;
    // Empties the state, which therefore can be applied just once.
    levhalar = std::move(durum.levhalar);
    for (std::size_t i = 0; i < parcalar.size() && i < durum.adetler.size(); ++i)
        parcalar[i]->adet = durum.adetler[i];
    return true;
}

// To be called before a change, as it stores the job as it stands now. A new change also ends the
// chance to redo, so the redo list is cleared.
void Is::kaydet_geri() {
    _geri.push_back(_durum());
    // Beyond the limit the oldest state goes first.
    if (_geri.size() > GERI_AZAMI) _geri.erase(_geri.begin());
    _ileri.clear();
    degisti = true;
    ++surum;
}

namespace {

bool adim(Is& is, std::vector<Durum>& kaynak, std::vector<Durum>& hedef) {
    // States that no longer fit the part types are thrown away until one can be applied. If none
    // fits, the source list ends up empty and the job is unchanged.
    while (!kaynak.empty()) {
        Durum eski = std::move(kaynak.back());
        kaynak.pop_back();
        // Taken before _uygula overwrites the job; it goes to the other list only if the step
        // succeeds.
        Durum simdi = is._durum();
        if (is._uygula(eski)) {
            hedef.push_back(std::move(simdi));
            // The job now differs from what was last saved.
            is.degisti = true;
            ++is.surum;
            return true;
        }
    }
    return false;
}

}  // namespace

bool Is::geri_al() { return adim(*this, _geri, _ileri); }
bool Is::ileri_al() { return adim(*this, _ileri, _geri); }

std::vector<std::string> cok_buyuk_parcalar(const std::vector<std::shared_ptr<Parca>>& parcalar) {
    std::vector<std::string> r;
    for (const auto& p : parcalar) {
        if (!p || p->dis.empty()) continue;
        // Starts inside out, so that the first point sets all four limits.
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        auto kat = [&](const Nokta_listesi& c) {
            for (const Nokta& n : c) {
                x0 = std::min(x0, n.x);
                y0 = std::min(y0, n.y);
                x1 = std::max(x1, n.x);
                y1 = std::max(y1, n.y);
            }
        };
        kat(p->dis);
        // Holes count as well, so one that reaches outside the outline widens the size.
        for (const Nokta_listesi& h : p->delikler) kat(h);
        const double w = x1 - x0, h = y1 - y0;
        // A part exactly at the limit passes; one side over it is enough to be listed. Width and
        // height are those of the part as drawn, unturned.
        if (!(w > AZAMI_PARCA_OLCUSU_MM || h > AZAMI_PARCA_OLCUSU_MM)) continue;
        char bw[64], bh[64];
        std::snprintf(bw, sizeof bw, "%.2f", w);
        std::snprintf(bh, sizeof bh, "%.2f", h);
        r.push_back(p->ad + ": " +
                    t_doldur("Kontur {0} × {1} mm: dizilebilecek en büyük ölçü {2} mm",
                             {bw, bh, std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM))}));
    }
    return r;
}

}  // namespace velmorak
