// Damaged and odd drawings: whatever reading mends, drops or cannot mean
// shows as a finding of the check, never as another part reported clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <tuple>

#include "core/files.h"
#include "core/paralel_dongu.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "parts/dxf_parca.h"
#include "parts/hizli_egri.h"
#include "dxf_fikstur.h"
#include "kontrol_fikstur.h"
#include "ortak/veri.h"

namespace velmorak {
namespace {

using namespace fikstur;

// The 100 × 50 plate of the faults reported, with four Ø10 holes.
std::vector<Gruplar> dort_delikli_plaka() {
    return {dikdortgen(0, 0, 100, 50, "KES"), daire(15, 15, 5, "KES"), daire(85, 15, 5, "KES"),
            daire(15, 35, 5, "KES"), daire(85, 35, 5, "KES")};
}

const Sorun* bul(const Analiz& an, const std::string& tur) {
    for (const Sorun& s : an.sorunlar)
        if (s.tur == tur) return &s;
    return nullptr;
}

std::vector<std::string> satirlar(const std::string& metin) {
    std::vector<std::string> r;
    std::istringstream s(metin);
    for (std::string l; std::getline(s, l);) r.push_back(l);
    return r;
}

class HasarliCizimTest : public ::testing::Test {
protected:
    GeciciKlasor klasor;
    Dosya_okuma oku(const std::string& metin, const std::string& ad = "a.dxf") {
        return dosyayi_oku(klasor.yaz(ad, metin));
    }
};

// A group code that is no integer is skipped by the recovery read, and the
// circle after it loses its radius: the file was mended, and an entity to
// be cut lost values, so the check says so as an error at the first
// damaged line.
TEST_F(HasarliCizimTest, OnarilarakOkunanDosyaBulguVerir) {
    const std::string saglam = dxf_metni(dort_delikli_plaka());
    ASSERT_EQ(oku(saglam).analiz.seviye(), "tamam");
    for (const std::string kod : {"+40", "4e1", "40.0"}) {
        SCOPED_TRACE(kod);
        std::string metin = saglam;
        const std::size_t yer = metin.find("\n40\n5\n");
        ASSERT_NE(yer, std::string::npos);
        metin.replace(yer + 1, 2, kod);
        std::size_t satir = 1 + static_cast<std::size_t>(std::count(metin.begin(), metin.begin() + yer + 1, '\n'));
        const Dosya_okuma d = oku(metin);
        const Sorun* s = bul(d.analiz, "Hasarlı dosya");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seviye, "hata");
        EXPECT_NE(s->mesaj.find("ilki satır " + std::to_string(satir)), std::string::npos) << s->mesaj;
        EXPECT_NE(s->mesaj.find("CIRCLE, katman \"KES\""), std::string::npos) << s->mesaj;
    }
    // A mended line outside the entities to cut (a layer table entry) is a
    // warning only.
    std::string metin = saglam;
    metin.insert(metin.find("0\nSECTION\n2\nENTITIES"), "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nKES\nx\n"
                                                         "62\n7\n0\nENDTAB\n0\nENDSEC\n");
    const Dosya_okuma d = oku(metin);
    const Sorun* s = bul(d.analiz, "Hasarlı dosya");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seviye, "uyari");
    EXPECT_EQ(d.parcalar->size(), 1u);
    EXPECT_EQ(d.parcalar->front()->delikler.size(), 4u);
}

// Entities whose values no drawing means are named as unreadable, with
// their layer and the reason, instead of being drawn as they stand or
// dropped without a word.
TEST_F(HasarliCizimTest, AnlamsizVarliklarOkunamayanOge) {
    Gruplar sifir_yon = daire(85, 25, 5, "DELIK");
    sifir_yon.insert(sifir_yon.end(), {{210, "0"}, {220, "0"}, {230, "0"}});
    auto elips = [](const std::string& oran) {
        return Gruplar{{0, "ELLIPSE"}, {8, "ELIPS"}, {10, "50"}, {20, "25"}, {30, "0"}, {11, "10"},
                       {21, "0"},      {31, "0"},    {40, oran}, {41, "0"}, {42, "6.283185307179586"}};
    };
    Gruplar ekleme_ = ekleme("YOK", 50, 25);
    ekleme_[1].second = "BLOK";
    struct Durum {
        const char* ad;
        Gruplar varlik;
        const char* beklenen;
    };
    auto sil = [](Gruplar g, int kod) {
        std::erase_if(g, [kod](const auto& x) { return x.first == kod; });
        return g;
    };
    Gruplar iki_yaricap = daire(85, 25, 5, "DELIK");
    iki_yaricap.push_back({40, "10"});
    Gruplar iki_merkez = daire(85, 25, 5, "DELIK");
    iki_merkez.insert(iki_merkez.end(), {{10, "20"}, {20, "20"}});
    Gruplar yay_iki_40 = yay(85, 25, 5, 0, 90, "DELIK");
    yay_iki_40.insert(yay_iki_40.begin() + 2, {40, "0.5"});
    const Durum durumlar[] = {
        {"eksik blok", ekleme_, "INSERT, katman \"BLOK\" (\"YOK\" bloğu çizimde yok)"},
        {"sıfır ekstrüzyon", sifir_yon, "CIRCLE, katman \"DELIK\" (ekstrüzyon yönü sıfır"},
        {"oran 0", elips("0"), "ELLIPSE, katman \"ELIPS\" (elipsin eksen oranı"},
        // A ratio gone is no circle, a major axis gone no empty entity.
        {"oran yok", sil(elips("0.5"), 40), "ELLIPSE, katman \"ELIPS\" (elipsin eksen oranı yok (grup 40))"},
        {"eksen yok", sil(sil(elips("0.5"), 11), 21), "ELLIPSE, katman \"ELIPS\" (elipsin büyük ekseni yok"},
        // A group held twice where one belongs: the next entity's value moved in.
        {"iki 40", iki_yaricap, "CIRCLE, katman \"DELIK\" (iki öğenin değerleri bir kayıtta (grup 40 iki kez))"},
        {"iki merkez", iki_merkez, "CIRCLE, katman \"DELIK\" (iki öğenin değerleri bir kayıtta (grup 10 iki kez))"},
        {"yayda iki 40", yay_iki_40, "ARC, katman \"DELIK\" (iki öğenin değerleri bir kayıtta (grup 40 iki kez))"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Dosya_okuma o = oku(dxf_metni({dikdortgen(0, 0, 100, 50, "KES"), d.varlik}));
        const Sorun* s = bul(o.analiz, "Okunamayan öğe");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seviye, "hata");
        EXPECT_NE(s->mesaj.find(d.beklenen), std::string::npos) << s->mesaj;
    }
    // A ratio above 1 draws an ellipse whose minor axis is the longer one
    // (real drawings hold such): here it runs out through both long edges
    // of the plate, and the crossing is the finding.
    const Dosya_okuma bes = oku(dxf_metni({dikdortgen(0, 0, 100, 50, "KES"), elips("5")}));
    EXPECT_NE(bul(bes.analiz, "Kesişen konturlar"), nullptr);
    // A true ellipse and a circle of the ordinary direction stay as they were.
    Gruplar yukari = daire(85, 25, 5, "DELIK");
    yukari.insert(yukari.end(), {{210, "0"}, {220, "0"}, {230, "1"}});
    const Dosya_okuma o = oku(dxf_metni({dikdortgen(0, 0, 100, 50, "KES"), elips("0.5"), yukari}));
    EXPECT_EQ(o.analiz.seviye(), "tamam");
    ASSERT_EQ(o.parcalar->size(), 1u);
    EXPECT_EQ(o.parcalar->front()->delikler.size(), 2u);
}

// The recovery read loses an entity whose "0" line went missing before it:
// with nothing before it to take its groups, only its kind name is left,
// and the finding is an error. Line ends of three kinds in one file, with
// an empty value after a lone CR, read as written; a section named in lower
// case is read, with a note.
TEST_F(HasarliCizimTest, OnarilanDosyaKayipOgeyiHataSayar) {
    const std::string elips = "0\nELLIPSE\n8\n0\n10\n50\n20\n25\n30\n0\n11\n20\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n"
                              "6.283185307\n";
    const std::string plaka = dxf_metni({dikdortgen(0, 0, 100, 50)});
    const std::size_t yer = plaka.find("0\nLWPOLYLINE");
    std::string metin = plaka;
    metin.insert(yer, elips.substr(2));
    const Dosya_okuma d = oku(metin);
    const Sorun* s = bul(d.analiz, "Hasarlı dosya");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seviye, "hata");
    EXPECT_NE(s->mesaj.find("ELLIPSE, satır"), std::string::npos) << s->mesaj;

    // Plate and 14 holes; line ends LF, CRLF and CR in turn, so that the
    // empty project name ends with an LF right after a lone CR.
    std::vector<Gruplar> v = {dikdortgen(0, 0, 200, 100)};
    for (int i = 0; i < 14; ++i) v.push_back(daire(10 + i * 13, 50, 3));
    std::string temiz = dxf_metni(v);
    temiz.insert(temiz.find("0\nSECTION"), "0\nSECTION\n2\nHEADER\n9\n$PROJECTNAME\n1\n\n0\nENDSEC\n");
    std::string karisik;
    const std::vector<std::string> l = satirlar(temiz);
    const char* sonlar[] = {"\r", "\n", "\r\n"};
    for (std::size_t i = 0; i < l.size(); ++i) karisik += l[i] + (i == 6 ? "\r" : i == 7 ? "\n" : sonlar[i % 3]);
    const Dosya_okuma k = oku(karisik);
    EXPECT_EQ(k.analiz.seviye(), "tamam");
    ASSERT_EQ(k.parcalar->size(), 1u);
    EXPECT_EQ(k.parcalar->front()->delikler.size(), 14u);

    std::string ikinci = dxf_metni({dikdortgen(0, 0, 100, 50)});
    ikinci.insert(ikinci.rfind("0\nEOF"), "0\nSECTION\n2\nentities\n"
                                             "0\nCIRCLE\n8\n0\n10\n50\n20\n25\n40\n5\n0\nENDSEC\n");
    const Dosya_okuma e = oku(ikinci);
    ASSERT_EQ(e.parcalar->size(), 1u);
    EXPECT_EQ(e.parcalar->front()->delikler.size(), 1u);
    EXPECT_NE(bul(e.analiz, "Hasarlı dosya"), nullptr);
}

// Far from the origin (still below the refusal at 1e12 mm) the plate with
// its hole reads as it does at 0: areas and nesting do not sum absolute
// coordinates.
TEST_F(HasarliCizimTest, UzaktakiCizimAyniOkunur) {
    for (const double k : {0.0, 7e9, 1e10, 1e11}) {
        SCOPED_TRACE(k);
        const Dosya_okuma d = oku(dxf_metni({dikdortgen(k, k, 100, 50), daire(k + 50, k + 25, 10),
                                             lw({{k + 200, k}, {k + 210, k}, {k + 210, k + 30}, {k + 200, k + 30}}, true)}));
        EXPECT_EQ(d.analiz.seviye(), "tamam");
        ASSERT_EQ(d.parcalar->size(), 2u);
        std::vector<double> alanlar;
        for (const auto& p : *d.parcalar) alanlar.push_back(p->alan);
        std::sort(alanlar.begin(), alanlar.end());
        EXPECT_NEAR(alanlar[0], 300.0, 1e-3);
        EXPECT_NEAR(alanlar[1], 5000.0 - 314.16, 1.0);
    }
}

// An outline larger than nesting can place is an error of the check, not
// a part that stops the next automatic nest.
TEST_F(HasarliCizimTest, DizilemeyecekKadarBuyukParcaHata) {
    const Dosya_okuma d = oku(dxf_metni({daire(0, 0, 2e6), daire(0, 0, 10)}));
    const Sorun* s = bul(d.analiz, "Parça çok büyük");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seviye, "hata");
    EXPECT_EQ(oku(dxf_metni({daire(0, 0, 1e6)})).analiz.seviye(), "tamam");
}

bool kesisen_var(const Analiz& an) { return bul(an, "Kesişen konturlar") != nullptr; }

// Closed contours of the cut layers that cross each other: the nesting looks
// at one point, so the plate and a notch drawn as a circle across its edge
// would become two parts with a clean check.
TEST_F(HasarliCizimTest, KesisenKonturlar) {
    auto analiz = [](Oge_listesi o) { return analiz_et(kontrol::cizim(std::move(o))); };
    const Analiz an = analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::daire(95, 25, 10)});
    const Sorun* s = bul(an, "Kesişen konturlar");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seviye, "uyari");
    ASSERT_TRUE(s->konum);
    EXPECT_NEAR(s->konum->x, 100, 1.0);
    // Nesting, touching from inside or outside, a shared edge, apart: no finding.
    EXPECT_FALSE(kesisen_var(analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::daire(50, 25, 10)})));
    EXPECT_FALSE(kesisen_var(analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::daire(90, 25, 10)})));
    EXPECT_FALSE(kesisen_var(analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::daire(110, 25, 10)})));
    EXPECT_FALSE(kesisen_var(analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::dikdortgen(100, 0, 150, 50)})));
    EXPECT_FALSE(kesisen_var(analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::dikdortgen(0, 0, 50, 50)})));
    EXPECT_FALSE(kesisen_var(analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::daire(200, 25, 10)})));
    // A cross of two bars: no corner of either lies inside the other.
    EXPECT_TRUE(kesisen_var(analiz({kontrol::dikdortgen(0, 20, 100, 30), kontrol::dikdortgen(45, -10, 55, 60)})));
    // Layers that are not cut do not take part.
    EXPECT_FALSE(kesisen_var(analiz({kontrol::dikdortgen(0, 0, 100, 50), kontrol::daire(95, 25, 10, "OLCU")})));
}

// The fast "no crossing" answer before Clipper's split must keep its
// answers: outlines that turn both ways, with and without a crossing.
TEST_F(HasarliCizimTest, KendiniKesenHizliCevapAyniKalir) {
    // A comb of 400 teeth: simple, far from convex.
    Nokta_listesi tarak;
    for (int i = 0; i < 400; ++i) {
        tarak.push_back({i * 2.0, 0});
        tarak.push_back({i * 2.0, 10});
        tarak.push_back({i * 2.0 + 1, 10});
        tarak.push_back({i * 2.0 + 1, 0.5});
    }
    tarak.push_back({800, 0.5});
    tarak.push_back({800, -5});
    tarak.push_back({0, -5});
    auto kendini_kesen = [](const Nokta_listesi& p) {
        return bul(analiz_et(kontrol::cizim({kontrol::yol(p, true)})), "Kendini kesen") != nullptr;
    };
    EXPECT_FALSE(kendini_kesen(tarak));
    // One tooth bent over its neighbour.
    Nokta_listesi bukuk = tarak;
    bukuk[401] = {bukuk[401].x + 3, bukuk[401].y};
    EXPECT_TRUE(kendini_kesen(bukuk));
    // A figure eight through a shared corner, and a bow tie.
    EXPECT_TRUE(kendini_kesen({{0, 0}, {10, 10}, {20, 0}, {20, 10}, {10, 10}, {0, 10}}));
    EXPECT_TRUE(kendini_kesen({{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
}

// The stand-alone reader refuses a file cut off, as the check reports it.
TEST_F(HasarliCizimTest, BagimsizOkuyucuKesikDosyayiReddeder) {
    const std::string metin = dxf_metni({dikdortgen(0, 0, 100, 50, "KES")});
    const std::string yol = klasor.yaz("kesik.dxf", metin.substr(0, 150));
    try {
        const Okuma_sonucu o = _dxf_oku_eski(yol);
        FAIL() << o.parcalar.size() << " parça okundu";
    } catch (const DegerHatasi& h) {
        EXPECT_NE(std::string(h.what()).find("Dosya eksik"), std::string::npos) << h.what();
    }
    EXPECT_EQ(_dxf_oku_eski(klasor.yaz("tam.dxf", metin)).parcalar.size(), 1u);
}

// ---------------------------------------------------------------- guard

// What a part of a drawing is, to compare a mutant with its original.
struct ParcaIzi {
    double alan, uzunluk, genislik, yukseklik;
    int delme;
};

std::vector<ParcaIzi> izler(const Parca_listesi& p) {
    std::vector<ParcaIzi> r;
    for (const auto& q : p) r.push_back({q->alan, q->kesim_uzunlugu_mm, q->genislik, q->yukseklik, q->delme_sayisi});
    std::sort(r.begin(), r.end(), [](const ParcaIzi& a, const ParcaIzi& b) {
        return std::tie(a.alan, a.uzunluk, a.delme) < std::tie(b.alan, b.uzunluk, b.delme);
    });
    return r;
}

bool ayni(const std::vector<ParcaIzi>& a, const std::vector<ParcaIzi>& b, double pay = 1e-6) {
    if (a.size() != b.size()) return false;
    auto yakin = [pay](double x, double y) { return std::abs(x - y) <= pay * std::max(1.0, std::abs(x)); };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!yakin(a[i].alan, b[i].alan) || !yakin(a[i].uzunluk, b[i].uzunluk) || !yakin(a[i].genislik, b[i].genislik) ||
            !yakin(a[i].yukseklik, b[i].yukseklik) || a[i].delme != b[i].delme)
            return false;
    return true;
}

// Warnings and errors of an analysis, each as level, kind and text.
std::multiset<std::string> bulgular(const Analiz& an) {
    std::multiset<std::string> r;
    for (const Sorun& s : an.sorunlar)
        if (s.seviye != "bilgi") r.insert(s.seviye + "|" + s.tur + "|" + s.mesaj);
    return r;
}

std::string birlestir(const std::vector<std::string>& l) {
    std::string r;
    for (const auto& x : l) r += x + "\n";
    return r;
}

// Every mutant of a drawing (a line deleted, a line doubled, two adjacent
// lines swapped) either reads to the same parts as the drawing, or is
// refused, or its check gives a warning or an error the drawing's check
// does not. A changed digit is no mutation: no reader can tell it.
TEST_F(HasarliCizimTest, BozulmusCizimlerBulgusuzFarkliParcaVermez) {
    std::vector<std::pair<std::string, std::string>> cizimler = {
        {"dort_delik.dxf", dxf_metni(dort_delikli_plaka())},
        {"bloklu.dxf", dxf_metni({dikdortgen(0, 0, 100, 50, "KES"), ekleme("D", 20, 25), ekleme("D", 80, 25)}, 4,
                                 {{"D", {daire(0, 0, 5, "KES"), yay(0, 0, 8, 0, 90, "KES")}}})},
    };
    const std::filesystem::path ornekler = test::dxf_ornekleri();
    for (const char* ad : {"vor__250_Deck_Panel.dxf", "osc__polygon-many-holes.dxf", "osc__ellipse-arc-rot.dxf",
                           "osc__transform-insert.dxf", "dxp__arcs-as-splines.dxf", "ezd__AC1003_LINE_Example.dxf"}) {
        std::error_code hk;
        if (std::filesystem::is_regular_file(ornekler / ad, hk))
            cizimler.emplace_back(ad, dosya_oku(ornekler / ad, std::size_t{1} << 24));
    }
    constexpr std::size_t YER = 16;  // positions per mutation and drawing
    std::size_t denenen = 0;
    for (const auto& [ad, metin] : cizimler) {
        SCOPED_TRACE(ad);
        const Dosya_okuma asil = oku(metin, ad);
        const auto asil_iz = izler(*asil.parcalar);
        const auto asil_bulgu = bulgular(asil.analiz);
        const std::vector<std::string> l = satirlar(metin);
        ASSERT_GT(l.size(), 4u);
        auto dene = [&](const std::string& tur, std::size_t i, std::vector<std::string> m) {
            ++denenen;
            std::optional<Dosya_okuma> d;
            try {
                d.emplace(oku(birlestir(m), ad));
            } catch (const Hata&) {
                return;  // refused with a clear error
            }
            if (ayni(izler(*d->parcalar), asil_iz)) return;
            const auto b = bulgular(d->analiz);
            const bool yeni = std::any_of(b.begin(), b.end(), [&](const std::string& s) {
                return b.count(s) > asil_bulgu.count(s);
            });
            if (yeni) return;
            std::string cevre, bulgu;
            for (std::size_t k = i >= 3 ? i - 3 : 0; k < std::min(l.size(), i + 4); ++k) cevre += "|" + l[k];
            for (const std::string& s : b) bulgu += "\n  " + s;
            ADD_FAILURE() << tur << " at line " << i + 1 << " (" << cevre << "|): " << d->parcalar->size()
                          << " parts, level " << d->analiz.seviye() << bulgu;
        };
        // Kinds no single line change makes: a whole entity doubled, a group
        // (code and value) moved past its neighbour, the line ends of three
        // kinds mixed, and the drawing moved far from the origin.
        const auto kirpik = [](std::string x) {
            while (!x.empty() && (x.back() == '\r' || x.back() == ' ')) x.pop_back();
            return x.substr(std::min(x.find_first_not_of(' '), x.size()));
        };
        std::vector<std::size_t> varlik_baslari;
        for (std::size_t i = 0; i + 1 < l.size(); i += 2)
            if (kirpik(l[i]) == "0" && kirpik(l[i + 1]) != "SECTION" && kirpik(l[i + 1]) != "ENDSEC")
                varlik_baslari.push_back(i);
        for (std::size_t k = 0; k < YER && varlik_baslari.size() > 1; ++k) {
            const std::size_t v = k * (varlik_baslari.size() - 2) / (YER - 1);
            const std::size_t a = varlik_baslari[v], b = varlik_baslari[v + 1];
            std::vector<std::string> m = l;
            m.insert(m.begin() + static_cast<long>(b), l.begin() + static_cast<long>(a), l.begin() + static_cast<long>(b));
            dene("entity doubled", a, std::move(m));
        }
        for (std::size_t k = 0; k < YER; ++k) {
            const std::size_t i = (k * (l.size() - 4) / (YER - 1)) & ~std::size_t{1};
            std::vector<std::string> m = l;
            std::swap(m[i], m[i + 2]);
            std::swap(m[i + 1], m[i + 3]);
            dene("group moved", i, std::move(m));
        }
        for (std::size_t kaydir = 0; kaydir < 3; ++kaydir) {
            const char* sonlar[] = {"\n", "\r\n", "\r"};
            std::string karisik;
            for (std::size_t i = 0; i < l.size(); ++i) {
                std::string x = l[i];
                if (!x.empty() && x.back() == '\r') x.pop_back();
                karisik += x + sonlar[(i + kaydir) % 3];
            }
            ++denenen;
            std::optional<Dosya_okuma> d;
            try {
                d.emplace(oku(karisik, ad));
            } catch (const Hata&) {
                continue;
            }
            const auto b = bulgular(d->analiz);
            EXPECT_TRUE(ayni(izler(*d->parcalar), asil_iz) || b != asil_bulgu) << "line ends mixed, from " << kaydir;
        }
        {
            // The same items 7e9 mm away: the check computes nothing over
            // absolute coordinates.
            constexpr double K = 7e9;
            Oge_listesi uzak;
            for (const auto& o : asil.analiz.cizim->ogeler) {
                Nokta_listesi p = o->pts;
                for (Nokta& q : p) q = {q.x + K, q.y + K};
                uzak.push_back(oge_yap(std::move(p), o->kapali, o->varlik, o->katman));
            }
            const auto c = asil.analiz.cizim;
            Cizim cizim(c->yol, c->doc, std::move(uzak), c->yok_sayilan, c->birim, c->metinler);
            cizim.okunamayanlar = c->okunamayanlar;
            cizim.hasarli_oge = c->hasarli_oge;
            ++denenen;
            Analiz an = analiz_et(std::make_shared<const Cizim>(std::move(cizim)));
            const auto b = bulgular(an);
            // There a coordinate is rounded to 1e-6 mm: a part a millimetre
            // across changes its area by about as much.
            EXPECT_TRUE(ayni(izler(*an.parcalar()), asil_iz, 1e-5) || b != asil_bulgu)
                << "moved by " << K << ": " << an.parcalar()->size() << " parts, level " << an.seviye();
        }
        for (std::size_t k = 0; k < YER; ++k) {
            const std::size_t i = k * (l.size() - 1) / (YER - 1);
            std::vector<std::string> m = l;
            m.erase(m.begin() + static_cast<long>(i));
            dene("deleted", i, std::move(m));
            m = l;
            m.insert(m.begin() + static_cast<long>(i), l[i]);
            dene("doubled", i, std::move(m));
            const std::size_t j = std::min(i, l.size() - 2);
            m = l;
            std::swap(m[j], m[j + 1]);
            dene("swapped", j, std::move(m));
        }
    }
    EXPECT_GT(denenen, 100u);
}

// A plate with R20 corners and a Ø5 hole every 8 mm, and what more is
// given: its box holds every hole, but no outline meets another.
std::string delikli_levha(int sutun, int satir, std::vector<Gruplar> ek = {}) {
    const double w = sutun * 8.0 + 8, h = satir * 8.0 + 8, b = std::tan(std::numbers::pi / 8);
    Gruplar dis{{0, "LWPOLYLINE"}, {8, "0"}, {90, "8"}, {70, "1"}};
    for (auto [x, y, bulge] : {std::tuple{20.0, 0.0, 0.0}, {w - 20, 0.0, b}, {w, 20.0, 0.0}, {w, h - 20, b},
                               {w - 20, h, 0.0}, {20.0, h, b}, {0.0, h - 20, 0.0}, {0.0, 20.0, b}}) {
        dis.insert(dis.end(), {{10, sayi(x)}, {20, sayi(y)}});
        if (bulge != 0) dis.push_back({42, sayi(bulge)});
    }
    std::vector<Gruplar> v{dis};
    for (int i = 0; i < sutun; ++i)
        for (int j = 0; j < satir; ++j) v.push_back(daire(8.0 + i * 8, 8.0 + j * 8, 2.5));
    v.insert(v.end(), ek.begin(), ek.end());
    return dxf_metni(v);
}

// Crossings are found over edges, not over pairs of contour boxes: a clean
// perforated plate (and nested rings) gives no finding, one hole across the
// edge is named and placed there, and no finding ever counts "at least 0".
TEST_F(HasarliCizimTest, DelikliLevhaKesismeleri) {
    EXPECT_EQ(oku(delikli_levha(120, 60)).analiz.seviye(), "tamam");
    Oge_listesi halkalar;
    for (int i = 1; i <= 300; ++i) halkalar.push_back(kontrol::dikdortgen(-i, -i, i, i));
    EXPECT_FALSE(kesisen_var(analiz_et(kontrol::cizim(halkalar))));

    const Dosya_okuma bir = oku(delikli_levha(120, 60, {daire(968, 300, 4)}));
    std::vector<const Sorun*> bulunan;
    for (const Sorun& s : bir.analiz.sorunlar) {
        EXPECT_EQ(s.mesaj.find("En az 0 "), std::string::npos) << s.mesaj;
        if (s.tur == "Kesişen konturlar") bulunan.push_back(&s);
    }
    ASSERT_EQ(bulunan.size(), 1u);
    ASSERT_TRUE(bulunan[0]->konum);
    EXPECT_NEAR(bulunan[0]->konum->x, 968, 0.5);
    EXPECT_NEAR(std::abs(bulunan[0]->konum->y - 300), 4, 0.5);

    // Five holes across the edge: three named and placed, two counted.
    std::vector<Gruplar> bes;
    for (int i = 0; i < 5; ++i) bes.push_back(daire(168, 30.0 + i * 16, 3));
    std::size_t yerli = 0;
    std::string sayilan;
    for (const Sorun& s : oku(delikli_levha(20, 20, bes)).analiz.sorunlar)
        if (s.tur == "Kesişen konturlar") (s.konum ? ++yerli : (sayilan = s.mesaj, yerli));
    EXPECT_EQ(yerli, 3u);
    EXPECT_NE(sayilan.find("2 kontur çifti daha"), std::string::npos) << sayilan;
}

// Holes crowded into one cell of the crossing grid (a plate kilometres wide
// round two thousand small circles): the grid runs out of budget after the
// first touching pair it meets. Past the touches the crossing is still
// named where it is, whether two outlines cross through the insides of
// their edges or just at corners of one lying on the other; and where
// nothing crosses, no finding says the rest went unchecked.
TEST_F(HasarliCizimTest, KalabalikHucredekiKesismeAdlandirilir) {
    auto cizim = [](const std::vector<Gruplar>& ekler) {
        std::vector<Gruplar> g{dikdortgen(-5e6, -5e6, 1e7, 1e7)};
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j) g.push_back(daire(i * 10.0, j * 10.0, 2.5));
        // Two squares touching at a corner, below every circle.
        g.push_back(dikdortgen(-20, -20, 5, 5));
        g.push_back(dikdortgen(-15, -15, 5, 5));
        g.insert(g.end(), ekler.begin(), ekler.end());
        return dxf_metni(g);
    };
    struct Durum {
        const char* ad;
        std::vector<Gruplar> ekler;
        std::vector<Nokta> yerler;  // where the crossing may be named, if any
        bool denetlenmedi;          // a finding says some pairs went unchecked
    };
    const std::vector<Durum> durumlar{
        {"touching only", {}, {}, false},
        {"two circles crossing", {daire(600, 600, 3), daire(603, 600, 3)}, {{601.5, 597.4}, {601.5, 602.6}}, true},
        // A diamond whose top and bottom corners lie on a square's side.
        {"crossing at corners",
         {dikdortgen(600, 600, 10, 10), lw({{613, 605}, {610, 608}, {607, 605}, {610, 602}}, true)},
         {{610, 602}, {610, 608}},
         false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Dosya_okuma o = oku(cizim(d.ekler));
        const Sorun* adli = nullptr;
        bool denetlenmedi = false;
        for (const Sorun& s : o.analiz.sorunlar) {
            if (s.tur != "Kesişen konturlar") continue;
            if (s.konum)
                adli = &s;
            else
                denetlenmedi = true;
        }
        EXPECT_EQ(denetlenmedi, d.denetlenmedi);
        EXPECT_EQ(adli != nullptr, !d.yerler.empty());
        if (adli && !d.yerler.empty()) {
            EXPECT_TRUE(std::any_of(d.yerler.begin(), d.yerler.end(), [&](const Nokta& y) {
                return std::hypot(adli->konum->x - y.x, adli->konum->y - y.y) < 0.6;
            })) << adli->konum->x << " " << adli->konum->y;
        }
        EXPECT_FALSE(o.parcalar->empty());
    }
}

// The group rules judge the file's own records only: a circle of a block
// inserted at a non-uniform scale is an ellipse made by the reader, and it
// reads as the oval hole it draws; mirrored and uniform scales likewise.
TEST_F(HasarliCizimTest, OlcekliBloktakiDaireOkunur) {
    struct Durum {
        double sx, sy, delik_alani;
    };
    for (const Durum d : {Durum{2, 1, 628.3}, Durum{-1, 1, 314.16}, Durum{1.5, 1.5, 706.86}}) {
        SCOPED_TRACE(d.sx);
        Gruplar ek = ekleme("D", 50, 50);
        ek[6].second = sayi(d.sx);
        ek[7].second = sayi(d.sy);
        const Dosya_okuma o = oku(dxf_metni({dikdortgen(0, 0, 100, 100), ek}, 4, {{"D", {daire(0, 0, 10)}}}));
        EXPECT_EQ(o.analiz.seviye(), "tamam");
        ASSERT_EQ(o.parcalar->size(), 1u);
        EXPECT_EQ(o.parcalar->front()->delikler.size(), 1u);
        EXPECT_NEAR(o.parcalar->front()->alan, 10000 - d.delik_alani, 2.0);
    }
}

// Each line end is decided where it stands: CR CR LF (a file converted
// twice) is one line end, in a file that also holds one lone CR as well as
// in one that does not; the plate reads the same with every kind.
TEST_F(HasarliCizimTest, SatirSonlariYerindeOkunur) {
    std::vector<Gruplar> v = {dikdortgen(0, 0, 200, 100)};
    for (int i = 0; i < 9; ++i) v.push_back(daire(20 + i * 20, 50, 4));
    const std::vector<std::string> l = satirlar(dxf_metni(v));
    for (const char* son : {"\n", "\r\n", "\r\r\n", "\r"})
        for (const bool tek_cr : {false, true}) {
            SCOPED_TRACE(std::string(son == std::string("\r\r\n") ? "CR CR LF" : son) + (tek_cr ? " + CR" : ""));
            std::string metin;
            for (std::size_t i = 0; i < l.size(); ++i) metin += l[i] + (tek_cr && i == l.size() / 2 ? "\r" : son);
            const Dosya_okuma d = oku(metin);
            EXPECT_EQ(d.analiz.seviye(), "tamam");
            ASSERT_EQ(d.parcalar->size(), 1u);
            EXPECT_EQ(d.parcalar->front()->delikler.size(), 9u);
        }
}

// One table of groups per kind: a record missing a group it must have, or
// holding twice one it holds once (in itself or in one vertex), or whose
// counts disagree with what was read, is an unreadable entity naming the
// group; groups with a default may be missing.
TEST_F(HasarliCizimTest, GrupTablosuHerTurde) {
    auto sil = [](Gruplar g, int kod) {
        std::erase_if(g, [kod](const auto& x) { return x.first == kod; });
        return g;
    };
    auto ekle_ = [](Gruplar g, std::size_t yer, std::pair<int, std::string> x) {
        g.insert(g.begin() + static_cast<long>(yer), std::move(x));
        return g;
    };
    const Gruplar elips = {{0, "ELLIPSE"}, {8, "0"}, {10, "50"}, {20, "25"}, {30, "0"}, {11, "5"},
                           {21, "0"},      {31, "0"}, {40, "0.5"}};
    const Gruplar spline = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "8"}, {73, "4"}, {74, "0"},
                            {40, "0"},     {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"},
                            {40, "1"},     {10, "40"}, {20, "20"}, {10, "60"}, {20, "20"}, {10, "60"}, {20, "30"},
                            {10, "40"},    {20, "30"}};
    const Gruplar polyline = {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "1"}, {0, "VERTEX"}, {8, "0"},
                              {10, "40"}, {20, "20"}, {0, "VERTEX"}, {8, "0"}, {10, "60"}, {20, "20"},
                              {0, "VERTEX"}, {8, "0"}, {10, "60"}, {20, "30"}, {20, "35"}, {0, "SEQEND"}};
    struct Durum {
        const char* ad;
        std::vector<Gruplar> ogeler;
        const char* beklenen;  // empty: reads clean
    };
    const Gruplar ek = ekleme("D", 50, 25);
    const std::vector<Durum> durumlar = {
        {"daire merkezsiz", {sil(daire(50, 25, 5), 10)}, "CIRCLE, katman \"0\" (grup 10 yok)"},
        {"elips merkezsiz", {sil(elips, 10)}, "ELLIPSE, katman \"0\" (grup 10 yok)"},
        {"yay açısız", {sil(sil(yay(50, 25, 5, 0, 90), 50), 51)}, "ARC, katman \"0\" (grup 50 yok)"},
        {"ekleme noktasız", {sil(ek, 10)}, "INSERT, katman \"0\" (grup 10 yok)"},
        {"eklemede iki 20", {ekle_(ek, 5, {20, "90"})}, "(iki öğenin değerleri bir kayıtta (grup 20 iki kez))"},
        {"eklemede iki 41", {ekle_(ek, 7, {41, "3"})}, "(grup 41 iki kez)"},
        {"eklemede iki ad", {ekle_(ek, 3, {2, "E"})}, "(grup 2 iki kez)"},
        {"köşede iki 20", {ekle_(lw({{40, 20}, {60, 20}, {60, 30}}, true), 8, {20, "97"})}, "(2. köşede grup 20 iki kez)"},
        {"VERTEX'te iki 20", {polyline}, "POLYLINE, katman \"0\" (3. köşede grup 20 iki kez)"},
        {"kontrol noktasında iki 20", {ekle_(spline, 17, {20, "90"})}, "SPLINE, katman \"0\" (1. köşede grup 20 iki kez)"},
        {"kontrol noktası sayısı", {ekle_(sil(spline, 73), 5, {73, "5"})}, "(4 okundu, grup 73 ise 5 diyor)"},
        // Defaults: an INSERT without scales, an ellipse without its
        // parameters, a polyline without bulges.
        {"ölçeksiz ekleme", {sil(sil(sil(ek, 41), 42), 43)}, ""},
        {"parametresiz elips", {elips}, ""},
        {"VERTEX'te 20 yok", {sil(polyline, 20)}, "(1. köşede grup 20 yok)"},
        // A count that is no whole number breaks the table as a wrong one does.
        {"köşe sayısı abc", {ekle_(sil(lw({{40, 20}, {60, 20}, {60, 30}}, true), 90), 2, {90, "abc"})},
         "(köşe sayısı 3, grup 90 ise abc diyor)"},
        {"köşe sayısı 4.0", {ekle_(sil(lw({{40, 20}, {60, 20}, {60, 30}}, true), 90), 2, {90, "4.0"})},
         "(köşe sayısı 3, grup 90 ise 4.0 diyor)"},
        {"köşe sayısı boş", {ekle_(sil(lw({{40, 20}, {60, 20}, {60, 30}}, true), 90), 2, {90, ""})},
         "(köşe sayısı 3, grup 90 ise \"\" diyor)"},
        {"kontrol noktası sayısı x", {ekle_(sil(spline, 73), 5, {73, "x"})}, "(4 okundu, grup 73 ise x diyor)"},
        {"köşe sayısı +3", {ekle_(sil(lw({{40, 20}, {60, 20}, {60, 30}}, true), 90), 2, {90, "+3"})}, ""},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        std::vector<Gruplar> v = {dikdortgen(0, 0, 100, 50)};
        v.insert(v.end(), d.ogeler.begin(), d.ogeler.end());
        const Dosya_okuma o = oku(dxf_metni(v, 4, {{"D", {daire(0, 0, 5)}}}));
        const Sorun* s = bul(o.analiz, "Okunamayan öğe");
        if (std::string(d.beklenen).empty()) {
            EXPECT_EQ(s, nullptr) << s->mesaj;
            EXPECT_EQ(o.analiz.seviye(), "tamam");
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seviye, "hata");
        EXPECT_NE(s->mesaj.find(d.beklenen), std::string::npos) << s->mesaj;
    }
}

// What the recovery read loses is an error whenever the entities read differ
// from what the file holds: a block whose only entity's first lines went
// into its header, a block entity without its type line, an outline without
// its "0" and type lines, a VERTEX merged into the one before it.
TEST_F(HasarliCizimTest, OnarilanDosyadaKayipOgeHata) {
    const std::string temiz = dxf_metni({dikdortgen(0, 0, 100, 50), ekleme("D", 50, 25)}, 4,
                                        {{"D", {lw({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, true)}}});
    // The text without the first `kac` characters of the last place `parca` stands.
    auto sil = [&](const std::string& metin, const std::string& parca, std::size_t kac = std::string::npos) {
        const auto yer = metin.rfind(parca);
        EXPECT_NE(yer, std::string::npos) << parca;
        return metin.substr(0, yer) + metin.substr(yer + std::min(kac, parca.size()));
    };
    const std::string poly = dxf_metni({{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "1"}, {0, "VERTEX"}, {8, "0"},
                                         {10, "0"}, {20, "0"}, {0, "VERTEX"}, {8, "0"}, {10, "100"}, {20, "0"},
                                         {0, "VERTEX"}, {8, "0"}, {10, "100"}, {20, "50"}, {0, "VERTEX"},
                                         {8, "0"}, {10, "0"}, {20, "50"}, {0, "SEQEND"}}});
    const std::string daireli = dxf_metni({dikdortgen(0, 0, 100, 50), ekleme("D", 50, 25)}, 4, {{"D", {daire(0, 0, 5)}}});
    const std::string seqendli =
        dxf_metni({{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "1"}, {0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"},
                    {0, "VERTEX"}, {8, "0"}, {10, "100"}, {20, "0"}, {0, "VERTEX"}, {8, "0"}, {10, "100"}, {20, "50"},
                    {0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "50"}, {0, "SEQEND"}, {8, "0"}},
                   ekleme("D", 50, 25)},
                  4, {{"D", {daire(0, 0, 5)}}});
    const std::pair<const char*, std::string> durumlar[] = {
        {"blok başlığına karışan daire", sil(daireli, "0\nCIRCLE\n")},
        {"tür satırı kayıp", sil(temiz, "LWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n-5", 11)},
        {"dış hattın başı kayıp", sil(temiz, "0\nLWPOLYLINE\n")},
        {"köşe kayıp", sil(poly, "0\nVERTEX\n8\n0\n10\n100\n20\n50\n", 9)},
        // The only CIRCLE of a block without its type line: its values
        // (20, 30, 40) are skipped, and the hole with them.
        {"bloktaki dairenin tür satırı kayıp", sil(daireli, "CIRCLE\n")},
        // An INSERT without its "0" and type lines right after a POLYLINE's
        // SEQEND: its values go into the SEQEND.
        {"SEQEND'e karışan ekleme", sil(seqendli, "0\nINSERT\n")},
    };
    for (const auto& [ad, metin] : durumlar) {
        SCOPED_TRACE(ad);
        std::optional<Dosya_okuma> d;
        try {
            d.emplace(oku(metin));
        } catch (const Hata&) {
            continue;  // refused
        }
        EXPECT_EQ(d->analiz.seviye(), "hata");
    }
    EXPECT_EQ(oku(temiz).analiz.seviye(), "tamam");
    EXPECT_EQ(oku(poly).analiz.seviye(), "tamam");
    EXPECT_EQ(oku(daireli).analiz.seviye(), "tamam");
    EXPECT_EQ(oku(seqendli).analiz.seviye(), "tamam");
}

// Two slot holes of a plate crossing each other: the plate stays, with both
// holes (the cut is their union); the crossing is a finding.
TEST_F(HasarliCizimTest, KesisenDeliklerLevhayiGoturmez) {
    const Gruplar yuva1 = {{0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {70, "1"}, {10, "20"}, {20, "40"}, {10, "60"},
                           {20, "40"}, {42, "1"}, {10, "60"}, {20, "50"}, {10, "20"}, {20, "50"}, {42, "1"}};
    const Gruplar yuva2 = {{0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {70, "1"}, {10, "40"}, {20, "30"}, {10, "80"},
                           {20, "55"}, {42, "1"}, {10, "78"}, {20, "60"}, {10, "38"}, {20, "35"}, {42, "1"}};
    for (const bool daireli : {false, true}) {
        SCOPED_TRACE(daireli);
        std::vector<Gruplar> v = {dikdortgen(0, 0, 200, 100), yuva1, yuva2};
        if (daireli) v.push_back(daire(150, 50, 5));
        const Dosya_okuma o = oku(dxf_metni(v));
        ASSERT_EQ(o.parcalar->size(), 1u);
        const Parca& p = *o.parcalar->front();
        EXPECT_NEAR(p.genislik, 200, 1e-9);
        EXPECT_NEAR(p.yukseklik, 100, 1e-9);
        EXPECT_EQ(p.delikler.size(), daireli ? 3u : 2u);
        EXPECT_NE(bul(o.analiz, "Kesişen konturlar"), nullptr);
        // The slots cut their union: their overlap (about 80 mm²) leaves the
        // plate once.
        double delikler = 0;
        for (const auto& d : p.delikler) delikler += std::abs(alan_hesapla(d));
        EXPECT_GT(p.alan, 20000 - delikler + 50);
        EXPECT_LT(p.alan, 20000 - delikler + 120);
    }
}

// Clean zigzag stars of many thin spikes read clean (no crossing found past
// a budget, no self-crossing); one with two outer corners swapped crosses.
TEST_F(HasarliCizimTest, UzunZikzakTemizOkunur) {
    auto yildiz = [](std::size_t n, bool capraz) {
        Nokta_listesi p;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            const double r = i % 2 ? 90.0 : 100.0;
            p.push_back({r * std::cos(a), r * std::sin(a)});
        }
        if (capraz) std::swap(p[n / 2], p[n / 2 + 2]);
        return p;
    };
    for (const std::size_t n : {4000u, 16000u, 22000u, 50000u, 100000u}) {
        SCOPED_TRACE(n);
        const Analiz an = analiz_et(kontrol::cizim({kontrol::yol(yildiz(n, false), true)}));
        EXPECT_EQ(an.seviye(), "tamam");
        EXPECT_EQ(bul(an, "Kesişen konturlar"), nullptr);
        EXPECT_EQ(bul(an, "Kendini kesen"), nullptr);
        const Analiz capraz = analiz_et(kontrol::cizim({kontrol::yol(yildiz(n, true), true)}));
        const Sorun* s = bul(capraz, "Kendini kesen");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->mesaj, "Kontur kendi kendini kesiyor");
    }
}

// Outlines whose edges crowd the cells of every grid: stars of long spikes
// round a hole and rings in rings, of several sizes, read clean (no
// crossing, no self-crossing) and bounded; a real crossing among them is
// named. Nested squares by the ten thousand read as a plate with its hole
// and the drawing inside it, each contour asked for its nearest container
// only; a star whose inner corners lie closer than 0.001 mm (its spikes
// thinner than the step of the inner point's search) reads as one part
// with its hole.
TEST_F(HasarliCizimTest, KalabalikKonturlarSinirliVeTemizOkunur) {
    auto yildiz = [](std::size_t n, double ic = 20.0) {
        Nokta_listesi p;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            const double r = i % 2 ? ic : 1000.0;
            p.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return p;
    };
    const std::vector<std::pair<double, double>> kare = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    auto ciftler = [](const Nokta_listesi& p) {
        std::vector<std::pair<double, double>> c;
        for (const Nokta& q : p) c.push_back({q.x, q.y});
        return c;
    };
    for (const std::size_t n : {2000u, 20000u, 100000u}) {
        SCOPED_TRACE(n);
        const Dosya_okuma d = oku(dxf_metni({lw(ciftler(yildiz(n)), true), lw(kare, true)}));
        EXPECT_EQ(d.analiz.seviye(), "tamam");
        ASSERT_EQ(d.parcalar->size(), 1u);
        EXPECT_EQ(d.parcalar->front()->delikler.size(), 1u);
    }
    for (const int n : {300, 1500}) {
        SCOPED_TRACE(n);
        std::vector<Gruplar> halkalar;
        for (int i = 0; i < n; ++i) halkalar.push_back(daire(0, 0, 10 + i));
        const Dosya_okuma d = oku(dxf_metni(halkalar));
        EXPECT_EQ(bul(d.analiz, "Kesişen konturlar"), nullptr);
        // One circle moved across its neighbours, or a small one across a
        // ring far to the right (where the sweep's stretches past the first
        // begin from edges already standing): that crossing is named.
        auto ciz = halkalar;
        ciz.push_back(daire(10 + n / 2, 0, 0.5));
        halkalar[n / 2] = daire(1.5, 0, 10 + n / 2);
        for (const auto& g : {halkalar, ciz}) {
            const Dosya_okuma c = oku(dxf_metni(g));
            const Sorun* s = bul(c.analiz, "Kesişen konturlar");
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->mesaj, "İki kapalı kontur birbirini kesiyor: parçalar çizimdekinden farklı çıkabilir");
        }
    }
    {
        // So many rings that the crossing grid gives up, past the bound of
        // the whole sweep too (as 15,000 rings pass its eight million
        // edges; here it is lowered to a hundred thousand), a small circle
        // across the outermost ring: the leftmost stretch of the sweep that
        // meets names it, those left of it swept to their ends.
        const _Supurme_siniri dar(100'000);
        std::vector<Gruplar> halkalar;
        for (int i = 0; i < 3000; ++i) halkalar.push_back(daire(0, 0, 10 + i));
        halkalar.push_back(daire(10 + 2999, 0, 0.4));
        const Dosya_okuma c = oku(dxf_metni(halkalar));
        bool adli = false;
        for (const Sorun& s : c.analiz.sorunlar)
            if (s.tur == "Kesişen konturlar" && s.konum) {
                adli = true;
                EXPECT_NEAR(s.konum->x, 3009, 0.5);
                EXPECT_NEAR(std::abs(s.konum->y), 0.4, 0.1);
            }
        EXPECT_TRUE(adli);
    }
    for (const int n : {50, 30000}) {
        SCOPED_TRACE(n);
        std::vector<Gruplar> kareler;
        for (int i = 1; i <= n; ++i) {
            const double k = i;
            kareler.push_back(lw({{-k, -k}, {k, -k}, {k, k}, {-k, k}}, true));
        }
        const Dosya_okuma d = oku(dxf_metni(kareler));
        EXPECT_EQ(bul(d.analiz, "Kesişen konturlar"), nullptr);
        const Sorun* s = bul(d.analiz, "Delik içinde");
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->mesaj.find(std::to_string(2 * n - 4) + ".0 × " + std::to_string(2 * n - 4) + ".0 mm"),
                  std::string::npos)
            << s->mesaj;
        ASSERT_EQ(d.parcalar->size(), 1u);
        EXPECT_NEAR(d.parcalar->front()->genislik, 2 * n, 1e-9);
        EXPECT_EQ(d.parcalar->front()->delikler.size(), 1u);
    }
    {
        const Dosya_okuma d = oku(dxf_metni({lw(ciftler(yildiz(20000, 1.0)), true), lw({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, true)}));
        EXPECT_NE(d.analiz.seviye(), "hata");
        ASSERT_EQ(d.parcalar->size(), 1u);
        EXPECT_EQ(d.parcalar->front()->delikler.size(), 1u);
        if (const Sorun* s = bul(d.analiz, "Kendini kesen")) {
            EXPECT_NE(s->mesaj.find("denetlenmedi"), std::string::npos) << s->mesaj;
        }
    }
}

// Stars whose corners are written to four decimals: spikes from r 1000 to
// r 20 or 2 mm round (1000, 1000), whose inner corners fall together in whole
// microns (spikes of no width, the outline turning back), and zigzags from
// r 100 to r 90 mm. The self-crossing check answers each within a work
// bounded by its edges; where it cannot judge it says none, never false;
// a crossing past a spike of no width is found. Past a crossing of a
// speck (a corner going back to the middle of its edge, a micron off it)
// the crossing may stay unjudged, never found absent.
TEST_F(HasarliCizimTest, KendiniKesmeDenetimiHerBoydaSinirli) {
    auto yildiz = [](std::size_t n, double dis, double ic, double merkez) {
        Nokta_listesi p;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
            const double r = i % 2 ? ic : dis;
            p.push_back({std::round((merkez + r * std::cos(a)) * 1e4) / 1e4,
                         std::round((merkez + r * std::sin(a)) * 1e4) / 1e4});
        }
        return p;
    };
    // Two outer corners about `yer` (0 to 1 round) swapped: a real crossing.
    auto capraz = [](Nokta_listesi p, double yer) {
        const auto k = static_cast<std::size_t>(yer * static_cast<double>(p.size())) / 2 * 2;
        std::swap(p[k], p[k + 2]);
        return p;
    };
    // After the outer corner about `yer` the outline goes back to the
    // corner before it (`orta`: to the middle of that edge), then on.
    auto geri_donen = [](Nokta_listesi p, double yer, bool orta = false) {
        const auto k = static_cast<std::size_t>(yer * static_cast<double>(p.size())) / 2 * 2;
        const Nokta a = p[k - 1], b = p[k];
        p.insert(p.begin() + static_cast<std::ptrdiff_t>(k) + 1, orta ? Nokta{(a.x + b.x) / 2, (a.y + b.y) / 2} : a);
        return p;
    };
    enum Cevap { kesmiyor, kesiyor, bilinmiyor, kesmiyor_denmez };
    struct Durum {
        const char* ad;
        Nokta_listesi p;
        Cevap cevap;
    };
    const std::vector<Durum> durumlar = {
        {"dikenli 200000", yildiz(200000, 1000, 20, 1000), bilinmiyor},
        {"dikenli 50000, ic r 2", yildiz(50000, 1000, 2, 1000), bilinmiyor},
        {"dikenli 100000", yildiz(100000, 1000, 20, 1000), kesmiyor},
        {"dikenli 20000, geri donen ve kesen", capraz(geri_donen(yildiz(20000, 1000, 20, 1000), 0.6), 0.1), kesiyor},
        {"zikzak 50000, geri donen ve kesen", capraz(geri_donen(yildiz(50000, 100, 90, 0), 0.6), 0.1), kesiyor},
        {"zikzak 3000, geri donen ve kesen", capraz(geri_donen(yildiz(3000, 100, 90, 0), 0.6), 0.1), kesiyor},
        {"zikzak 50000, geri donen", geri_donen(yildiz(50000, 100, 90, 0), 0.6), bilinmiyor},
        {"zikzak 50000, kirinti ve kesen", capraz(geri_donen(yildiz(50000, 100, 90, 0), 0.6, true), 0.1),
         kesmiyor_denmez},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        std::size_t is = 0;
        const std::optional<bool> c = _kendini_kesiyor(d.p, &is);
        if (d.cevap == kesmiyor_denmez)
            EXPECT_NE(c, false);
        else
            EXPECT_EQ(c, d.cevap == bilinmiyor ? std::nullopt : std::optional<bool>(d.cevap == kesiyor));
        // A few tens of comparisons an edge past a fixed sixteen million:
        // half a million edges within about a second.
        EXPECT_LE(is, 40 * d.p.size() + 16'000'000);
    }
}

// A $INSUNITS the reader cannot take is read as millimetres and said so;
// the units it takes, unitless drawings and drawings without the variable
// read as before, without a word.
TEST_F(HasarliCizimTest, AlinamayanBirimSoylenir) {
    const std::string temiz = dxf_metni({dikdortgen(0, 0, 100, 50)}, 4);
    const std::string yer = "$INSUNITS\n70\n4\n";
    ASSERT_NE(temiz.find(yer), std::string::npos);
    auto birimli = [&](const std::string& v) {
        std::string m = temiz;
        m.replace(m.find(yer), yer.size(), "$INSUNITS\n70\n" + v + "\n");
        return m;
    };
    for (const char* v : {"abc", "", "4.5", "99", "-4", "2147483648", "3", "14"}) {
        SCOPED_TRACE(v);
        const Dosya_okuma d = oku(birimli(v));
        const Sorun* s = bul(d.analiz, "Birim");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seviye, "uyari");
        EXPECT_NE(s->mesaj.find(std::string("\"") + v + "\""), std::string::npos) << s->mesaj;
        ASSERT_EQ(d.parcalar->size(), 1u);
        EXPECT_NEAR(d.parcalar->front()->genislik, 100, 1e-9);
    }
    for (const auto& [v, olcek] : {std::pair{"1", 25.4}, {"4", 1.0}, {"0", 1.0}, {" 6 ", 1000.0}}) {
        SCOPED_TRACE(v);
        const Dosya_okuma d = oku(birimli(v));
        EXPECT_EQ(bul(d.analiz, "Birim"), nullptr);
        EXPECT_EQ(d.analiz.seviye(), "tamam");
        EXPECT_NEAR(d.parcalar->front()->genislik, 100 * olcek, 1e-6 * olcek);
    }
    EXPECT_EQ(bul(oku(dxf_metni({dikdortgen(0, 0, 100, 50)}, std::nullopt)).analiz, "Birim"), nullptr);
    // Read as millimetres by the user's choice: nothing to say.
    const Dosya_okuma metrik = dosyayi_oku(klasor.yaz("m.dxf", birimli("abc")), Json{{"birim_modu", "Metrik"}});
    EXPECT_EQ(bul(metrik.analiz, "Birim"), nullptr);
}

// An outline drawn twice, a corner of the copy moved (by 3 mm or by half
// a millimetre), is no clean ring part: the two outlines lying over each
// other are a finding. Moved by a hundredth on a large panel, the copy is
// the same contour drawn twice: deleted, one part. A ring part of its own,
// and two outlines apart, read as before.
TEST_F(HasarliCizimTest, UstUsteCizilenKonturSoylenir) {
    auto ikinci = [](double w, double h, double kayma) {
        return lw({{0, 0}, {w, 0}, {w + kayma, h + kayma}, {0, h}}, true);
    };
    for (const auto& [w, h, kayma] : {std::tuple{200.0, 100.0, 3.0}, {1000.0, 200.0, 0.01}, {50.0, 20.0, 0.5}}) {
        SCOPED_TRACE(w);
        const Dosya_okuma d = oku(dxf_metni({dikdortgen(0, 0, w, h), ikinci(w, h, kayma)}));
        const Sorun* s = bul(d.analiz, kayma < TEMEL_TOLERANS ? "Çift kontur" : "Üst üste kontur");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->seviye, "uyari");
        EXPECT_NE(d.analiz.seviye(), "tamam");
        if (kayma < TEMEL_TOLERANS) {
            ASSERT_EQ(d.parcalar->size(), 1u);
            EXPECT_TRUE(d.parcalar->front()->delikler.empty());
        }
    }
    for (const auto& v : {std::vector<Gruplar>{dikdortgen(0, 0, 100, 100), dikdortgen(5, 5, 90, 90)},
                          std::vector<Gruplar>{dikdortgen(0, 0, 100, 100), dikdortgen(200, 0, 100, 100)},
                          std::vector<Gruplar>{dikdortgen(0, 0, 100, 100), daire(50, 50, 49.9)}}) {
        const Dosya_okuma d = oku(dxf_metni(v));
        EXPECT_EQ(bul(d.analiz, "Üst üste kontur"), nullptr);
        EXPECT_EQ(d.analiz.seviye(), "tamam");
    }
}

// Two contours, one inside the other, running along each other over a
// good share of them (no material between them there) are a finding at
// any size and any ring they leave: an outline drawn twice with a corner of
// the copy moved in or out (sizes 10 to 10,000 mm, moves 0.1 to 10 mm, also
// far from the origin). A hole drawn on a short stretch of the outline,
// holes that touch the outline at a point, a round hole touching an edge,
// a web of 0.1 mm and a ring part read as before: clean.
TEST_F(HasarliCizimTest, BoyuncaCakisanKonturBoyutaBakmadanSoylenir) {
    auto kare = [](double s, double x0, double y0) {
        return lw({{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}}, true);
    };
    // The copy's last corner moved by m along the diagonal, in or out.
    auto kopya = [](double s, double m, bool ice, double x0, double y0) {
        const double k = ice ? m : -m;
        return lw({{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0 + k, y0 + s - k}}, true);
    };
    auto ust_uste = [&](const std::vector<Gruplar>& v) {
        const Dosya_okuma d = oku(dxf_metni(v));
        const Sorun* s = bul(d.analiz, "Üst üste kontur");
        return s != nullptr && s->seviye == "uyari" && d.analiz.seviye() != "tamam";
    };
    for (const double s : {10.0, 30.0, 200.0, 1000.0, 10000.0})
        for (const double m : {0.1, 0.5, 3.0, 10.0})
            for (const bool ice : {true, false}) {
                if (ice && m >= s / 2) continue;
                for (const double x0 : {0.0, 1e6}) {
                    SCOPED_TRACE(std::to_string(s) + " mm, " + std::to_string(m) + (ice ? " in" : " out") + " at " +
                                 std::to_string(x0));
                    EXPECT_TRUE(ust_uste({kare(s, x0, x0), kopya(s, m, ice, x0, x0)}));
                }
            }
    // A hole drawn on the outline: a slot along the bottom edge, a square
    // in a corner. No strip comes out: the part reads as drawn.
    for (const double s : {10.0, 200.0, 10000.0}) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(ust_uste({kare(s, 0, 0), dikdortgen(s / 4, 0, s / 2, s / 10)}));
        EXPECT_FALSE(ust_uste({kare(s, 0, 0), dikdortgen(0, 0, s / 3, s / 3)}));
    }
    // Touching at a point, or leaving a web wider than the tolerance.
    for (const double s : {10.0, 200.0, 10000.0}) {
        SCOPED_TRACE(s);
        const double a = s / 10;
        for (const auto& delik : {lw({{s / 2, 0}, {s / 2 + a, a}, {s / 2, 2 * a}, {s / 2 - a, a}}, true),
                                  lw({{0, 0}, {a, a / 2}, {a / 2, a}}, true), daire(s / 2, a, a),
                                  dikdortgen(s / 4, 0.1, s / 2, s / 10), dikdortgen(a, a, s - 2 * a, s - 2 * a)}) {
            const Dosya_okuma d = oku(dxf_metni({kare(s, 0, 0), delik}));
            EXPECT_EQ(bul(d.analiz, "Üst üste kontur"), nullptr);
            EXPECT_EQ(d.analiz.seviye(), "tamam");
            ASSERT_EQ(d.parcalar->size(), 1u);
            EXPECT_EQ(d.parcalar->front()->delikler.size(), 1u);
        }
    }
}

// A drawing whose closed contours have no area (100 mm by a millionth)
// gives no part: as one without contours, "Parça yok". Beside a part the
// sliver is left out as before.
TEST_F(HasarliCizimTest, AlansizKonturlarParcaYokDer) {
    const std::vector<Gruplar> serit = {lw({{0, 0}, {100, 0}, {100, 1e-6}, {0, 1e-6}}, true)};
    const Dosya_okuma d = oku(dxf_metni(serit));
    EXPECT_TRUE(d.parcalar->empty());
    const Sorun* s = bul(d.analiz, "Parça yok");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seviye, "hata");
    EXPECT_TRUE(s->konum.has_value());
    const Dosya_okuma yaninda = oku(dxf_metni({serit[0], dikdortgen(0, 10, 50, 20)}));
    EXPECT_EQ(bul(yaninda.analiz, "Parça yok"), nullptr);
    EXPECT_EQ(yaninda.parcalar->size(), 1u);
    // Thin but with an area: a part, no "Parça yok".
    const Dosya_okuma ince = oku(dxf_metni({lw({{0, 0}, {100, 0}, {100, 0.01}, {0, 0.01}}, true)}));
    EXPECT_EQ(bul(ince.analiz, "Parça yok"), nullptr);
    EXPECT_EQ(ince.parcalar->size(), 1u);
    EXPECT_NE(s->mesaj.find("çok ince"), std::string::npos) << s->mesaj;
    // A bow tie of two wide loops turning opposite ways: no part either, and
    // the finding says why, not that it is thin.
    for (const double b : {1.0, 300.0, 100000.0}) {
        SCOPED_TRACE(b);
        const Dosya_okuma papyon = oku(dxf_metni({lw({{0, 0}, {b, b / 2}, {b, 0}, {0, b / 2}}, true)}));
        EXPECT_TRUE(papyon.parcalar->empty());
        const Sorun* p = bul(papyon.analiz, "Parça yok");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->seviye, "hata");
        EXPECT_EQ(p->mesaj.find("çok ince"), std::string::npos) << p->mesaj;
        EXPECT_NE(p->mesaj.find("kendi kendini kesiyor"), std::string::npos) << p->mesaj;
    }
}

// A plate whose outline is a SPLINE flagged closed, given by twelve fit
// points, the first not repeated at the end: a closed outline with its hole.
TEST_F(HasarliCizimTest, KapaliUydurmaNoktaliSplineKapaliOkunur) {
    Gruplar spline = {{0, "SPLINE"}, {8, "0"}, {70, "1"}, {71, "3"}, {72, "0"}, {73, "0"}, {74, "12"}};
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12, r = i % 2 ? 70.0 : 80.0;
        spline.push_back({11, sayi(100 + r * std::cos(a))});
        spline.push_back({21, sayi(100 + r * std::sin(a))});
        spline.push_back({31, "0"});
    }
    const Dosya_okuma d = oku(dxf_metni({spline, daire(100, 100, 15)}));
    EXPECT_EQ(bul(d.analiz, "Açık kontur"), nullptr);
    EXPECT_EQ(d.analiz.seviye(), "tamam");
    ASSERT_EQ(d.parcalar->size(), 1u);
    EXPECT_EQ(d.parcalar->front()->delikler.size(), 1u);
    EXPECT_GT(d.parcalar->front()->genislik, 140);
}

// Curves are flattened side by side, but what they add or refuse is taken
// in the file's order: of two entities that cannot be read, the first is
// named, whether its fault shows while its points are made (a circle past
// the coordinate range) or as the entity is taken (a radius "nan"). The
// drawing is read side by side (its entities' work past a few threads'
// share) wherever the machine has more than one core.
TEST_F(HasarliCizimTest, IlkOkunamayanOgeAdlandirilir) {
    const Gruplar uzak = daire(AZAMI_KOORDINAT_MM - 5, 0, 10, "UZAK");
    const Gruplar nan = {{0, "CIRCLE"}, {8, "NAN"}, {10, "0"}, {20, "0"}, {40, "nan"}};
    constexpr int SIRA = 400;  // an entity counts as a thousand units of the reading's work
    static_assert(1000 * (2 * SIRA + 2) >= 8 * paralel_dongu::IS_PARCACIGI_BASINA);
    for (const bool uzak_once : {true, false}) {
        SCOPED_TRACE(uzak_once);
        std::vector<Gruplar> ogeler;
        for (int i = 0; i < SIRA; ++i) ogeler.push_back(daire(i * 30.0, 0, 10, "KES"));
        ogeler.push_back(uzak_once ? uzak : nan);
        for (int i = 0; i < SIRA; ++i) ogeler.push_back(daire(i * 30.0, 100, 10, "KES"));
        ogeler.push_back(uzak_once ? nan : uzak);
        try {
            (void)cizim_oku(klasor.yaz("iki.dxf", dxf_metni(ogeler)));
            ADD_FAILURE() << "read";
        } catch (const DegerHatasi& h) {
            const std::string beklenen = uzak_once ? "katman \"UZAK\"" : "katman \"NAN\"";
            EXPECT_NE(std::string(h.what()).find(beklenen), std::string::npos) << h.what();
        }
    }
}

// A reading's findings (each with its place) and parts, as lines of text.
std::vector<std::string> okuma_ozeti(const Dosya_okuma& d) {
    std::vector<std::string> r;
    for (const Sorun& s : d.analiz.sorunlar) {
        r.push_back(s.seviye + " " + s.tur + " " + s.mesaj);
        if (s.konum) r.push_back(sayi(s.konum->x) + " " + sayi(s.konum->y));
    }
    for (const auto& p : *d.parcalar) r.push_back(p->ad + " " + sayi(p->alan) + " " + sayi(p->ofset.x));
    return r;
}

// The crossing check of many crossing outlines (each row of the grid holding
// thousands of edges, its cells judged side by side) finds the same pairs,
// places and counts on one thread as on many.
TEST_F(HasarliCizimTest, KesisenDairelerTekIsParcacigindaAyni) {
    std::vector<Gruplar> daireler{dikdortgen(0, 0, 100, 50)};
    for (int i = 0; i < 300; ++i) daireler.push_back(daire(i * 10.0, 0, 50'000));
    const std::string yol = klasor.yaz("daireler.dxf", dxf_metni(daireler));
    auto ozet = [&] { return okuma_ozeti(dosyayi_oku(yol)); };
    const std::vector<std::string> cok = ozet();
    std::vector<std::string> tek;
    {
        paralel_dongu::Sinir bir(1);
        tek = ozet();
    }
    EXPECT_EQ(tek, cok);
    EXPECT_NE(std::find_if(cok.begin(), cok.end(),
                           [](const std::string& s) { return s.find("kontur çifti daha") != std::string::npos; }),
              cok.end());
}

// Rings in rings and a small circle across one of them, at the right, the
// left and the top of the middle ring: the grid gives up, and the sweep's
// stretches, side by side, name the same two outlines at the same place as
// the whole sweep on one thread. In the last drawing four pairs of outlines
// outside the rings, spread along the top (where the grid does not reach),
// cross only at two shared corners, where the corners' judge sees them: the
// pairs are found in the same order, to the same end. Two squares along part
// of a side touch there in the sweep's comparisons of the order: the whole
// sweep is made for them. Twice as many rings and the circle across the
// outermost pass the whole sweep's bound (lowered here, as 15,000 rings
// pass its eight million edges) and the budgets of the checks after it:
// the sweep's stretches alone answer, on one thread as on many, and name
// the circle.
TEST_F(HasarliCizimTest, HalkalarVeKesenDaireTekIsParcacigindaAyni) {
    constexpr int N = 1500;
    // Outside the outermost ring, towards angle a: (t, n) along the ring
    // and out from it.
    auto disinda = [](double a, const std::vector<std::pair<double, double>>& tn) {
        const double r = 10 + N + 2, c = std::cos(a), s = std::sin(a);
        std::vector<std::pair<double, double>> p;
        for (const auto& [t, n] : tn) p.push_back({(r + n) * c - t * s, (r + n) * s + t * c});
        return lw(p, true);
    };
    for (const int konum : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(konum);
        std::optional<_Supurme_siniri> dar;
        if (konum == 5) dar.emplace(100'000);
        const int halka = konum == 5 ? 2 * N : N;
        std::vector<Gruplar> ogeler;
        for (int i = 0; i < halka; ++i) ogeler.push_back(daire(0, 0, 10 + i));
        const double r = konum == 2 ? 10 + N / 2 : 10 + halka - 1;
        ogeler.push_back(daire(konum == 1 ? -r : konum == 2 ? 0.0 : r, konum == 2 ? r : 0.0, 0.4));
        if (konum == 3)
            for (int y = 0; y < 4; ++y) {
                const double a = std::numbers::pi / 2 + std::array{-1.0, -0.4, 0.4, 1.0}[y];
                // A square on its corner, and a shape whose edge runs along
                // its diagonal from corner to corner.
                ogeler.push_back(disinda(a, {{0, 0}, {1, 1}, {2, 0}, {1, -1}}));
                ogeler.push_back(disinda(a, {{0, 0}, {2, 0}, {3, 5}, {-1, 5}}));
            }
        if (konum == 4) {
            // Two squares along part of one side.
            ogeler.push_back(disinda(std::numbers::pi / 2 - 0.4, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
            ogeler.push_back(disinda(std::numbers::pi / 2 - 0.4, {{4, 2}, {8, 2}, {8, 6}, {4, 6}}));
        }
        const std::string yol = klasor.yaz("halkalar.dxf", dxf_metni(ogeler));
        const std::vector<std::string> cok = okuma_ozeti(dosyayi_oku(yol));
        std::vector<std::string> tek;
        {
            paralel_dongu::Sinir bir(1);
            tek = okuma_ozeti(dosyayi_oku(yol));
        }
        EXPECT_EQ(tek, cok);
        // The circle's crossing, and in the last drawing the four pairs.
        const auto adli = std::count(cok.begin(), cok.end(),
                                     "uyari Kesişen konturlar İki kapalı kontur birbirini kesiyor: parçalar "
                                     "çizimdekinden farklı çıkabilir");
        EXPECT_EQ(adli, konum == 3 ? 3 : 1);
        EXPECT_EQ(std::count_if(cok.begin(), cok.end(),
                                [](const std::string& s) { return s.find("En az 2 kontur çifti daha") != std::string::npos; }),
                  konum == 3 ? 1 : 0);
    }
}

// An outline of many points passing twice through one corner, two rounds
// side by side (a figure of eight), and the same with one corner of its
// second round pushed across its first: its own loops run side by side
// (the sweeps in stretches, the sorts in shares), and it reads as on one
// thread, touching only in the one and crossing in the other.
TEST_F(HasarliCizimTest, SekizCizenKonturTekIsParcacigindaAyni) {
    constexpr int N = 210'000;  // a round: the two past the shares' sort
    static_assert(2 * N >= 4 * paralel_dongu::IS_PARCACIGI_BASINA);
    for (const bool kesen : {false, true}) {
        SCOPED_TRACE(kesen);
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < N; ++i) {
            const double a = 2 * std::numbers::pi * i / N;
            p.push_back({-1000 + 1000 * std::cos(a), 1000 * std::sin(a)});
        }
        for (int i = 0; i < N; ++i) {
            const double a = std::numbers::pi + 2 * std::numbers::pi * i / N;
            p.push_back({1000 + 1000 * std::cos(a), 1000 * std::sin(a)});
        }
        if (kesen) p[N + N / 2].first = -5;  // far right of the second round, pulled across the first
        const std::string yol = klasor.yaz("sekiz.dxf", dxf_metni({lw(p, true)}));
        const std::vector<std::string> cok = okuma_ozeti(dosyayi_oku(yol));
        std::vector<std::string> tek;
        {
            paralel_dongu::Sinir bir(1);
            tek = okuma_ozeti(dosyayi_oku(yol));
        }
        EXPECT_EQ(tek, cok);
        ASSERT_FALSE(cok.empty());
        EXPECT_EQ(cok.front(), kesen ? "uyari Kendini kesen Kontur kendi kendini kesiyor"
                                     : "uyari Kendini kesen Kontur çok karmaşık (420000 nokta; kenarları birbirine "
                                       "değiyor): kendi kendini kesip kesmediği denetlenmedi");
    }
}

// A plate of tens of thousands of holes (its items smoothed and its holes
// moved to the part's origin side by side), some of them drawn twice and
// some as many-sided polygons taken for circles, reads the same on one
// thread as on many: findings, places, the part and each of its holes.
TEST_F(HasarliCizimTest, CokDelikliLevhaTekIsParcacigindaAyni) {
    constexpr int YAN = 250;  // 62,500 squares of 4 points
    static_assert(4 * YAN * YAN >= 2 * paralel_dongu::IS_PARCACIGI_BASINA);
    std::vector<Gruplar> ogeler{dikdortgen(-5, -5, 2 * YAN + 10, 2 * YAN + 10)};
    for (int i = 0; i < YAN; ++i)
        for (int j = 0; j < YAN; ++j) ogeler.push_back(dikdortgen(2.0 * i, 2.0 * j, 1, 1));
    for (int i = 0; i < 40; ++i) ogeler.push_back(dikdortgen(2.0 * i, 0, 1, 1));  // drawn twice
    for (int i = 0; i < 200; ++i) {
        std::vector<std::pair<double, double>> k;
        for (int a = 0; a < 32; ++a)
            k.push_back({2.0 * i + 0.5 + 0.6 * std::cos(a * std::numbers::pi / 16),
                         2.0 * YAN + 2.5 + 0.6 * std::sin(a * std::numbers::pi / 16)});
        ogeler.push_back(lw(k, true));
    }
    const std::string yol = klasor.yaz("delikli.dxf", dxf_metni(ogeler));
    auto ozet = [&] {
        const Dosya_okuma d = dosyayi_oku(yol);
        std::vector<std::string> r = okuma_ozeti(d);
        for (const auto& p : *d.parcalar) {
            r.push_back("parça " + std::to_string(p->delikler.size()) + " " + std::to_string(p->varliklar.size()));
            for (const auto& h : p->delikler)
                r.push_back(std::to_string(h.size()) + " " + sayi(h.front().x) + " " + sayi(h.front().y));
        }
        return r;
    };
    const std::vector<std::string> cok = ozet();
    std::vector<std::string> tek;
    {
        paralel_dongu::Sinir bir(1);
        tek = ozet();
    }
    EXPECT_EQ(tek, cok);
    EXPECT_EQ(std::count(cok.begin(), cok.end(), "uyari Çift çizgi Üst üste iki aynı çizgi — biri silindi"), 40);
    // Every polygon came out of the smoothing as a circle of other points.
    std::size_t kare = 0, cokgen = 0;
    for (const std::string& s : cok) kare += s.rfind("4 ", 0) == 0, cokgen += s.rfind("32 ", 0) == 0;
    EXPECT_EQ(kare, std::size_t{YAN * YAN});
    EXPECT_EQ(cokgen, 0u);
    // One part of every hole; the circles the check made name no entity.
    const std::string parca = "parça " + std::to_string(YAN * YAN + 200) + " " + std::to_string(1 + YAN * YAN);
    EXPECT_EQ(std::count_if(cok.begin(), cok.end(), [](const std::string& s) { return s.rfind("parça ", 0) == 0; }), 1);
    EXPECT_NE(std::find(cok.begin(), cok.end(), parca), cok.end());
}

// Far from the origin every curve reads as it does at 0, point for point:
// splines and ellipses are fitted and flattened about a point of their own.
TEST_F(HasarliCizimTest, UzaktakiEgrilerAyniOkunur) {
    auto spline = [](double k) {
        Gruplar g = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {72, "9"}, {73, "5"}, {74, "0"}};
        for (const char* u : {"0", "0", "0", "0", "0.5", "1", "1", "1", "1"}) g.push_back({40, u});
        for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}, {0.0, 0.0}}) {
            g.push_back({10, sayi(x + k)});
            g.push_back({20, sayi(y + k)});
        }
        return g;
    };
    auto elips = [](double k) {
        return Gruplar{{0, "ELLIPSE"}, {8, "0"}, {10, sayi(k + 50)}, {20, sayi(k + 50)}, {11, "40"}, {21, "0"},
                       {40, "0.5"}};
    };
    const Dosya_okuma asil_s = oku(dxf_metni({spline(0)}));
    const Dosya_okuma asil_e = oku(dxf_metni({elips(0)}));
    ASSERT_EQ(asil_s.parcalar->size(), 1u);
    ASSERT_EQ(asil_e.parcalar->size(), 1u);
    for (const double k : {1e5, 1e7, 1e9}) {
        SCOPED_TRACE(k);
        for (const auto& [uzak, asil] : {std::pair{oku(dxf_metni({spline(k)})), &asil_s},
                                         std::pair{oku(dxf_metni({elips(k)})), &asil_e}}) {
            EXPECT_EQ(uzak.analiz.seviye(), "tamam");
            ASSERT_EQ(uzak.parcalar->size(), 1u);
            const Parca& a = *asil->parcalar->front();
            const Parca& u = *uzak.parcalar->front();
            EXPECT_EQ(u.dis.size(), a.dis.size());
            EXPECT_NEAR(u.alan, a.alan, 1e-3 * std::max(1.0, k / 1e7));
        }
    }
}

// Plates with bulged corners of a few radii and a slot with round ends,
// drawn as light and as heavy polylines, read far from the origin as at 0
// point for point.
TEST_F(HasarliCizimTest, UzaktakiKavislerAyniOkunur) {
    const double b = std::tan(std::numbers::pi / 8);  // a quarter circle
    using Kose = std::array<double, 3>;
    auto hafif = [](const std::vector<Kose>& k, double d) {
        Gruplar g{{0, "LWPOLYLINE"}, {8, "0"}, {90, std::to_string(k.size())}, {70, "1"}};
        for (const auto& [x, y, t] : k) {
            g.insert(g.end(), {{10, sayi(x + d)}, {20, sayi(y + d)}});
            if (t != 0) g.push_back({42, sayi(t)});
        }
        return g;
    };
    auto agir = [](const std::vector<Kose>& k, double d) {
        Gruplar g{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "1"}};
        for (const auto& [x, y, t] : k) {
            g.insert(g.end(), {{0, "VERTEX"}, {8, "0"}, {10, sayi(x + d)}, {20, sayi(y + d)}, {30, "0"}});
            if (t != 0) g.push_back({42, sayi(t)});
        }
        g.insert(g.end(), {{0, "SEQEND"}, {8, "0"}});
        return g;
    };
    using Yapici = std::function<Gruplar(const std::vector<Kose>&, double)>;
    for (const double r : {0.37, 3.3, 20.0}) {
        const double w = 2 * r + 200, h = 2 * r + 100;
        const std::vector<Kose> levha = {{r, 0, 0},     {w - r, 0, b}, {w, r, 0},     {w, h - r, b},
                                         {w - r, h, 0}, {r, h, b},     {0, h - r, 0}, {0, r, b}};
        const std::vector<Kose> yuva = {{50 + r, 40 + r, 0}, {150 + r, 40 + r, 1}, {150 + r, 60 + r, 0},
                                        {50 + r, 60 + r, 1}};
        for (const Yapici& yap : {Yapici(hafif), Yapici(agir)}) {
            const Dosya_okuma asil = oku(dxf_metni({yap(levha, 0), yap(yuva, 0)}));
            ASSERT_EQ(asil.parcalar->size(), 1u);
            const Parca& a = *asil.parcalar->front();
            ASSERT_EQ(a.delikler.size(), 1u);
            for (const double k : {1e5, 1e7, 1e9, 1e10}) {
                SCOPED_TRACE(testing::Message() << "r " << r << ", +" << k);
                const Dosya_okuma uzak = oku(dxf_metni({yap(levha, k), yap(yuva, k)}));
                EXPECT_EQ(uzak.analiz.seviye(), "tamam");
                ASSERT_EQ(uzak.parcalar->size(), 1u);
                const Parca& u = *uzak.parcalar->front();
                ASSERT_EQ(u.delikler.size(), 1u);
                EXPECT_EQ(u.delikler[0].size(), a.delikler[0].size());
                EXPECT_NEAR(u.alan, a.alan, 1e-6 * a.alan);
                ASSERT_EQ(u.dis.size(), a.dis.size());
                for (std::size_t i = 0; i < a.dis.size(); ++i) {
                    EXPECT_NEAR(u.dis[i].x, a.dis[i].x, 1e-3);
                    EXPECT_NEAR(u.dis[i].y, a.dis[i].y, 1e-3);
                }
            }
        }
    }
}

// An outline lying over itself (its vertices going round twice) is a
// finding, and one round of it is the contour.
TEST_F(HasarliCizimTest, IkiKezDolananKontur) {
    const Nokta_listesi tur1 = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    Nokta_listesi iki = tur1;
    iki.insert(iki.end(), tur1.begin(), tur1.end());
    auto tekrar = [](Oge_listesi o) {
        const Analiz an = analiz_et(kontrol::cizim(std::move(o)));
        return bul(an, "Tekrar çizilen kontur") != nullptr && bul(an, "Kendini kesen") == nullptr;
    };
    EXPECT_TRUE(tekrar({kontrol::yol(iki, true)}));
    Nokta_listesi delik = {{40, 20}, {60, 20}, {60, 30}, {40, 30}};
    const Nokta_listesi d1 = delik;
    delik.insert(delik.end(), d1.begin(), d1.end());
    EXPECT_TRUE(tekrar({kontrol::yol(tur1, true), kontrol::yol(delik, true)}));
    EXPECT_FALSE(tekrar({kontrol::yol(tur1, true), kontrol::yol(d1, true)}));
}

}  // namespace
}  // namespace velmorak
