// Reading: damaged input, text encodings, object coordinate systems, block
// expansion and paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "dxf/dxf.h"
#include "core/paralel_dongu.h"
#include "dxf/ozet.h"

using namespace velmorak;
using namespace velmorak::dxf;

namespace {

// DXF text from (code, value) pairs.
std::string metin_dxf(const std::vector<std::pair<int, std::string>>& g, const char* eol = "\n") {
    std::string s;
    for (auto& [k, v] : g) s += std::to_string(k) + eol + v + eol;
    return s;
}

std::vector<std::pair<int, std::string>> varliklar(const std::vector<std::pair<int, std::string>>& g) {
    std::vector<std::pair<int, std::string>> r = {{0, "SECTION"}, {2, "ENTITIES"}};
    r.insert(r.end(), g.begin(), g.end());
    r.push_back({0, "ENDSEC"});
    r.push_back({0, "EOF"});
    return r;
}

const std::vector<std::pair<int, std::string>> CIZGI = {
    {0, "LINE"}, {8, "A"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "10"}, {21, "0"}, {31, "0"}};

std::vector<Vec3> noktalar(const Varlik& v, double d = 0.01) { return duzlestir(yol_yap(v), d); }

struct Kutu {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};
Kutu kutu(const std::vector<Vec3>& p) {
    Kutu k;
    for (auto& q : p) {
        k.x0 = std::min(k.x0, q.x);
        k.y0 = std::min(k.y0, q.y);
        k.x1 = std::max(k.x1, q.x);
        k.y1 = std::max(k.y1, q.y);
    }
    return k;
}

}  // namespace

TEST(DxfOkuma, SatirSonlariVeYorumlar) {
    auto g = varliklar(CIZGI);
    g.insert(g.begin(), {999, "yorum"});
    // Old Mac files end their lines with a carriage return alone.
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(eol[1] ? "CRLF" : eol[0] == '\r' ? "CR" : "LF");
        Belge b = oku_bellekten(metin_dxf(g, eol));
        ASSERT_EQ(b.model.size(), 1u);
        EXPECT_EQ(b.model[0].tur, "LINE");
        EXPECT_EQ(b.model[0].katman.value_or("?"), "A");
        EXPECT_DOUBLE_EQ(b.model[0].p2.x, 10);
    }
}

// Damaged files: the strict read refuses them with a structure error; the
// recovery read keeps what it can.
TEST(DxfOkuma, BozukDosyalar) {
    std::string iyi = metin_dxf(varliklar(CIZGI));
    struct Durum {
        const char* ad;
        std::string veri;
        std::size_t kurtarilan;  // entities the recovery read keeps
    };
    std::vector<Durum> durumlar = {
        {"kesik", iyi.substr(0, iyi.find("11\n")), 1},
        {"kod değil", [] {
             std::string s = metin_dxf(varliklar({{0, "LINE"}, {10, "1"}, {20, "2"}}));
             return s.insert(s.find("0\nLINE"), "abc\n");
         }(), 1},
        {"y eksik", metin_dxf(varliklar({{0, "LINE"}, {10, "1"}, {11, "2"}, {21, "2"}})), 1},
        {"dev sayı", metin_dxf(varliklar({{0, "LINE"}, {10, "1e999"}, {20, "2"}})), 1},
        {"nan", metin_dxf(varliklar({{0, "LINE"}, {10, "nan"}, {20, "2"}})), 1},
        {"boş tutamaç", metin_dxf(varliklar({{0, "LINE"}, {5, ""}, {10, "1"}, {20, "2"}})), 1},
        {"ENDSEC fazla", "0\nENDSEC\n" + iyi, 1},
    };
    for (auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_THROW(oku_bellekten(d.veri), YapiHatasi);
        OkumaSonucu s = kurtararak_oku_bellekten(d.veri);
        EXPECT_EQ(s.belge.model.size(), d.kurtarilan);
        EXPECT_FALSE(s.denetim.empty());
    }
    // Nothing DXF-like at all.
    for (std::string cop : {std::string(), std::string("merhaba dünya"), std::string(1000, '\0'),
                            std::string("AutoCAD Binary DXF\r\n\x1a\0\xff\xff", 24)}) {
        EXPECT_THROW(oku_bellekten(cop), YapiHatasi);
        EXPECT_THROW(kurtararak_oku_bellekten(cop), YapiHatasi);
    }
}

// How a file ended: cut inside a section, after its last section (the end
// marker lost), or whole.
TEST(DxfOkuma, DosyaSonu) {
    const std::string iyi = metin_dxf(varliklar(CIZGI));
    Belge tam = oku_bellekten(iyi);
    EXPECT_FALSE(tam.kesik);
    EXPECT_FALSE(tam.eof_eksik);
    Belge bosluklu = oku_bellekten(iyi.substr(0, iyi.rfind("0\nEOF")) + "  0\nEOF  \n");
    EXPECT_FALSE(bosluklu.eof_eksik);
    Belge eofsuz = oku_bellekten(iyi.substr(0, iyi.rfind("0\nEOF")));
    EXPECT_FALSE(eofsuz.kesik);
    EXPECT_TRUE(eofsuz.eof_eksik);
    for (const std::string& kesik : {iyi.substr(0, iyi.find("11\n")), iyi.substr(0, iyi.find("ENDSEC") + 3)}) {
        OkumaSonucu s = kurtararak_oku_bellekten(kesik);
        EXPECT_TRUE(s.belge.kesik);
        EXPECT_FALSE(s.belge.eof_eksik);
    }
}

// A number that cannot be read marks a drawn entity as not the file's, as a
// nan does; values that shape nothing, and kinds that are not drawn, do not.
TEST(DxfOkuma, OkunamayanSayi) {
    for (const char* kotu : {"100,5", "abc", "1.0.0", "0x10", "1e", "+", "\xEF\xBC\x91\xEF\xBC\x90", ""}) {
        SCOPED_TRACE(kotu);
        OkumaSonucu s = kurtararak_oku_bellekten(metin_dxf(varliklar({{0, "LINE"}, {10, kotu}, {20, "2"}})));
        ASSERT_EQ(s.belge.model.size(), 1u);
        EXPECT_TRUE(s.belge.model[0].sonlu_degil);
    }
    OkumaSonucu s = kurtararak_oku_bellekten(metin_dxf(varliklar({{0, "LINE"}, {62, "abc"}, {10, "1"}, {20, "2"},
                                                                  {0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "2,5"},
                                                                  {0, "LINE"}, {10, "1"}, {20, "2"}, {39, "x"},
                                                                  {0, "LWPOLYLINE"}, {90, "2"}, {43, "?"}, {10, "0"},
                                                                  {20, "0"}, {40, ","}, {10, "1"}, {20, "0"}})));
    ASSERT_EQ(s.belge.model.size(), 4u);
    for (const Varlik& v : s.belge.model) EXPECT_FALSE(v.sonlu_degil) << v.tur;
    // A block whose base point cannot be read marks what a reference makes of it.
    OkumaSonucu b = kurtararak_oku_bellekten(metin_dxf(
        {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {10, "5;"}, {20, "0"}, {0, "LINE"}, {10, "0"},
         {20, "0"}, {11, "1"}, {21, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
         {0, "INSERT"}, {2, "B"}, {10, "0"}, {20, "0"}, {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_EQ(b.belge.model.size(), 1u);
    EXPECT_FALSE(b.belge.model[0].sonlu_degil);
    std::vector<Varlik> ic = sanal_varliklar(b.belge, b.belge.model[0]);
    ASSERT_EQ(ic.size(), 1u);
    EXPECT_TRUE(ic[0].sonlu_degil);
}

TEST(DxfOkuma, DosyaYoksaDosyaHatasi) {
    EXPECT_THROW(oku("/yok/boyle/bir.dxf"), DosyaHatasi);
    EXPECT_THROW(kurtararak_oku("/yok/boyle/bir.dxf"), DosyaHatasi);
}

TEST(DxfOkuma, KodSayfalariVeKacislar) {
    auto belge = [](const std::string& surum, const std::string& sayfa, const std::string& metin) {
        std::vector<std::pair<int, std::string>> g = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, surum},
                                                      {9, "$DWGCODEPAGE"}, {3, sayfa}, {9, "$INSUNITS"}, {70, "4"},
                                                      {0, "ENDSEC"}};
        auto v = varliklar({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, metin}});
        g.insert(g.end(), v.begin(), v.end());
        return oku_bellekten(metin_dxf(g));
    };
    struct Durum {
        const char* surum;
        const char* sayfa;
        std::string ham;
        std::string utf8;
    };
    std::vector<Durum> durumlar = {
        {"AC1015", "ANSI_1254", "\xFE\xF0\xFD\xDD", "şğıİ"},
        {"AC1015", "ANSI_1252", "\xD8" "45", "Ø45"},
        {"AC1015", "ANSI_1251", "\xC4\xE0", "Да"},
        {"AC1015", "ANSI_1252", "\\U+015Fi\\U+015F", "şiş"},
        {"AC1015", "ANSI_1252", "⌀ UTF-8", "⌀ UTF-8"},  // UTF-8 under a one-byte code page
        {"AC1024", "ANSI_1252", "çay", "çay"},
    };
    for (auto& d : durumlar) {
        SCOPED_TRACE(d.utf8);
        Belge b = belge(d.surum, d.sayfa, d.ham);
        ASSERT_EQ(b.model.size(), 1u);
        EXPECT_EQ(b.model[0].metin, d.utf8);
        EXPECT_EQ(b.baslik_tamsayi("$INSUNITS", 0), 4);
    }
    Belge b = belge("AC1015", "ANSI_1252", "x");
    EXPECT_EQ(b.baslik_tamsayi("$YOK", 4), 4);
    EXPECT_EQ(b.baslik_metin("$ACADVER", ""), "AC1015");

    // A header written in several sections: each text is decoded once,
    // with the code page the file names, whichever section holds it.
    std::vector<std::pair<int, std::string>> g = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"},
                                                  {9, "$DWGCODEPAGE"}, {3, "ANSI_1254"}, {9, "$PROJECTNAME"},
                                                  {1, "\xC7" "el\xFD" "k"}, {0, "ENDSEC"}};
    for (int i = 0; i < 3; ++i)
        g.insert(g.end(), {{0, "SECTION"}, {2, "HEADER"}, {9, "$BASLIK" + std::to_string(i)}, {1, "\xDE" "ekil"},
                           {0, "ENDSEC"}});
    auto v = varliklar({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}});
    g.insert(g.end(), v.begin(), v.end());
    const Belge cok = oku_bellekten(metin_dxf(g));
    EXPECT_EQ(cok.baslik_metin("$PROJECTNAME", ""), "Çelık");
    EXPECT_EQ(cok.baslik_metin("$BASLIK2", ""), "Şekil");
    EXPECT_EQ(cok.kodlama, "windows-1254");
}

// Arbitrary-axis rule: extrusion (0, 0, -1) mirrors x; a tilted extrusion
// puts a circle into its own plane.
TEST(DxfOkuma, NesneKoordinatlari) {
    Varlik c;
    c.tur = "CIRCLE";
    c.p1 = {10, 5, 0};
    c.yaricap = 2;
    c.ekstruzyon = {0, 0, -1};
    Kutu k = kutu(noktalar(c));
    EXPECT_NEAR(k.x0, -12, 1e-6);
    EXPECT_NEAR(k.x1, -8, 1e-6);
    EXPECT_NEAR(k.y0, 3, 1e-6);

    Ocs o({0, 0, -1});
    EXPECT_NEAR(o.ux.x, -1, 1e-12);
    EXPECT_NEAR(o.uy.y, 1, 1e-12);
    Ocs e({1, 0, 0});  // normal along x: OCS x is world y
    Vec3 w = e.dunyaya({1, 0, 0});
    EXPECT_NEAR(w.y, 1, 1e-12);
    Vec3 geri = e.nesneye(w);
    EXPECT_NEAR(geri.x, 1, 1e-12);
}

TEST(DxfOkuma, YollarVeDuzlestirme) {
    Varlik a;
    a.tur = "ARC";
    a.yaricap = 10;
    a.bas_aci = 350;
    a.son_aci = 10;
    auto p = noktalar(a, 0.001);
    double l = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        l += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    EXPECT_NEAR(l, 10 * 20 * M_PI / 180, 1e-3);
    // Every flattened point stays within the distance of the true arc.
    for (auto& q : p) EXPECT_NEAR(std::hypot(q.x, q.y), 10, 0.0011);
    for (std::size_t i = 1; i < p.size(); ++i) {
        double mx = (p[i].x + p[i - 1].x) / 2, my = (p[i].y + p[i - 1].y) / 2;
        EXPECT_LE(10 - std::hypot(mx, my), 0.0011);
    }

    Varlik lw;
    lw.tur = "LWPOLYLINE";
    lw.lw_koseler = {{0, 0, 1}, {10, 0, 0}};  // half circle below the chord
    Kutu k = kutu(noktalar(lw));
    EXPECT_NEAR(k.y0, -5, 1e-6);
    EXPECT_NEAR(k.y1, 0, 1e-9);

    Varlik h;
    h.tur = "HATCH";
    h.sinirlar.resize(2);
    for (auto& s : h.sinirlar) {
        s.polyline = true;
        s.koseler = {{0, 0}, {1, 0}, {1, 1}};
    }
    Yol y = yol_yap(h);
    EXPECT_TRUE(y.alt_yollu());
    EXPECT_EQ(y.alt_yollar().size(), 2u);

    struct Yolsuz {
        const char* tur;
        YolHatasi::Neden neden;
    };
    for (auto [tur, neden] : {Yolsuz{"TEXT", YolHatasi::Neden::tur}, Yolsuz{"POINT", YolHatasi::Neden::tur},
                              Yolsuz{"INSERT", YolHatasi::Neden::tur}, Yolsuz{"MESH", YolHatasi::Neden::uygulanmamis},
                              Yolsuz{"SPLINE", YolHatasi::Neden::deger}, Yolsuz{"LWPOLYLINE", YolHatasi::Neden::deger}}) {
        Varlik v;
        v.tur = tur;
        try {
            yol_yap(v);
            ADD_FAILURE() << tur;
        } catch (const YolHatasi& e) {
            EXPECT_EQ(e.neden(), neden) << tur;
        }
    }
}

TEST(DxfOkuma, SplineKontrolVeUydurmaNoktalari) {
    Varlik s;
    s.tur = "SPLINE";
    s.spline.derece = 2;
    s.spline.kontrol = {{0, 0, 0}, {5, 10, 0}, {10, 0, 0}};
    s.spline.dugumler = {0, 0, 0, 1, 1, 1};
    auto p = noktalar(s, 0.001);
    EXPECT_NEAR(p.front().x, 0, 1e-12);
    EXPECT_NEAR(p.back().x, 10, 1e-12);
    EXPECT_NEAR(kutu(p).y1, 5, 1e-3);  // quadratic Bezier apex at half the control height
    s.spline.dugumler.pop_back();
    EXPECT_THROW(yol_yap(s), YolHatasi);

    Varlik f;
    f.tur = "SPLINE";
    f.spline.uydurma = {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};
    auto q = noktalar(f);
    bool gecer = false;
    for (auto& x : q) gecer |= std::hypot(x.x - 5, x.y - 5) < 1e-9;
    EXPECT_TRUE(gecer);
}

// A SPLINE flagged closed and given by fit points only runs on from the
// last point back to the first, smoothly; so does its control polygon. One
// whose points come back to the first already, and an open one, read as
// they did.
TEST(DxfOkuma, KapaliUydurmaNoktaliSplineKapanir) {
    Varlik f;
    f.tur = "SPLINE";
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * std::numbers::pi * i / 12;
        f.spline.uydurma.push_back({1e6 + 100 * std::cos(a), 100 * std::sin(a), 0});
    }
    const std::vector<Vec3> acik = noktalar(f);
    EXPECT_GT(std::hypot(acik.back().x - acik.front().x, acik.back().y - acik.front().y), 50);
    f.spline.bayraklar = 1;
    const std::vector<Vec3> p = noktalar(f);
    EXPECT_LT(std::hypot(p.back().x - p.front().x, p.back().y - p.front().y), 1e-6);
    // Through every fit point, near the circle all round (the closing span
    // too, no kink at the first point).
    for (const Vec3& u : f.spline.uydurma) {
        double en = INFINITY;
        for (const Vec3& q : p) en = std::min(en, std::hypot(q.x - u.x, q.y - u.y));
        EXPECT_LT(en, 1e-6);
    }
    for (const Vec3& q : p) EXPECT_NEAR(std::hypot(q.x - 1e6, q.y), 100, 0.2);
    const SplineVerisi k = kontrol_noktali(f.spline);
    EXPECT_EQ(k.kontrol.size(), 3 * 12 + 1u);
    EXPECT_NEAR(k.kontrol.back().x, k.kontrol.front().x, 1e-9);
    // The first point repeated at the end: the same points as open.
    Varlik t = f;
    t.spline.uydurma.push_back(t.spline.uydurma.front());
    const std::vector<Vec3> kapali = noktalar(t);
    t.spline.bayraklar = 0;
    const std::vector<Vec3> ayni = noktalar(t);
    ASSERT_EQ(kapali.size(), ayni.size());
    for (std::size_t i = 0; i < kapali.size(); ++i) {
        EXPECT_EQ(kapali[i].x, ayni[i].x);
        EXPECT_EQ(kapali[i].y, ayni[i].y);
    }
}

namespace {

// A document with blocks given as (name, entities).
Belge bloklu(std::vector<Blok> bloklar) {
    Belge b;
    b.bloklar = std::move(bloklar);
    b.dizinleri_kur();
    return b;
}

Varlik insert(const std::string& ad, Vec3 p = {}, Vec3 olcek = {1, 1, 1}, double donme = 0) {
    Varlik v;
    v.tur = "INSERT";
    v.ad = ad;
    v.p1 = p;
    v.olcek = olcek;
    v.donme = donme;
    return v;
}

Varlik daire(Vec3 c, double r) {
    Varlik v;
    v.tur = "CIRCLE";
    v.p1 = c;
    v.yaricap = r;
    return v;
}

}  // namespace

TEST(DxfOkuma, BlokAcilimi) {
    Varlik yay;
    yay.tur = "ARC";
    yay.p1 = {0, 0, 0};
    yay.yaricap = 1;
    yay.bas_aci = 0;
    yay.son_aci = 90;
    Blok a{"A", {1, 0, 0}, 0, {yay, insert("B"), daire({0, 0, 0}, 1)}};
    Blok bb{"b", {}, 0, {daire({5, 0, 0}, 2)}};
    Belge d = bloklu({a, bb});

    // Base point, scale, rotation and nesting; names are case-insensitive.
    auto v = sanal_varliklar(d, insert("a", {100, 0, 0}, {2, 2, 2}, 90));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].tur, "ARC");
    EXPECT_NEAR(v[0].yaricap, 2, 1e-12);
    EXPECT_NEAR(v[0].bas_aci, 90, 1e-9);
    EXPECT_EQ(v[1].tur, "INSERT");
    auto ic = sanal_varliklar(d, v[1]);
    ASSERT_EQ(ic.size(), 1u);
    Kutu k = kutu(noktalar(ic[0]));  // circle (5,0) r2 in B; B at A's origin -> (-1,0) -> x2 -> rot 90 -> +100
    EXPECT_NEAR((k.x0 + k.x1) / 2, 100 + 0, 1e-6);
    EXPECT_NEAR((k.y0 + k.y1) / 2, 8, 1e-6);
    EXPECT_NEAR(k.x1 - k.x0, 8, 1e-6);

    // Non-uniform scale: circles become ellipses; mirroring flips arcs.
    auto e = sanal_varliklar(d, insert("A", {}, {3, 1, 1}));
    EXPECT_EQ(e[2].tur, "ELLIPSE");
    Kutu ke = kutu(noktalar(e[2]));
    EXPECT_NEAR(ke.x1 - ke.x0, 6, 1e-6);
    EXPECT_NEAR(ke.y1 - ke.y0, 2, 1e-6);
    auto m = sanal_varliklar(d, insert("A", {}, {-1, 1, 1}));
    EXPECT_EQ(m[0].tur, "ARC");
    Kutu km = kutu(noktalar(m[0]));
    EXPECT_NEAR(km.x0, 0, 1e-6);  // quarter arc (1,0)-(0,1) shifted to (0,0)-(-1,1), mirrored to (0..1)
    EXPECT_NEAR(km.x1, 1, 1e-6);

    // MINSERT: one copy per cell.
    Varlik mi = insert("b");
    mi.satir_sayisi = 2;
    mi.sutun_sayisi = 3;
    mi.sutun_araligi = 10;
    mi.satir_araligi = 20;
    EXPECT_EQ(sanal_varliklar(d, mi).size(), 6u);

    EXPECT_THROW(sanal_varliklar(d, insert("YOK")), YapiHatasi);
}

// A block that inserts itself, and a huge fan-out: the walk a caller makes
// ends by its depth limit; the fan-out hits the expansion cap.
TEST(DxfOkuma, KendiniCagiranBlokVeYelpaze) {
    Belge d = bloklu({Blok{"K", {}, 0, {daire({}, 1), insert("K", {1, 0, 0})}}});
    int derin = 0;
    std::vector<Varlik> v = sanal_varliklar(d, insert("K"));
    while (derin < 8) {
        ASSERT_EQ(v.size(), 2u);
        v = sanal_varliklar(d, v[1]);
        ++derin;
    }
    EXPECT_NEAR(v[0].p1.x, 8, 1e-9);

    std::vector<Varlik> bin;
    for (int i = 0; i < 300; ++i) bin.push_back(insert("Y"));
    Blok y{"Y", {}, 0, {}};
    for (int i = 0; i < 300; ++i) y.varliklar.push_back(daire({}, 1));
    Belge f = bloklu({Blok{"X", {}, 0, bin}, y});
    GenisletmeSayaci sayac;
    sayac.sinir = 20'000;
    auto ilk = sanal_varliklar(f, insert("X"), &sayac);
    std::size_t toplam = 0;
    EXPECT_THROW(
        {
            for (auto& e : ilk) toplam += sanal_varliklar(f, e, &sayac).size();
        },
        YapiHatasi);
    EXPECT_LE(toplam, sayac.sinir);
    Varlik dev = insert("Y");
    dev.satir_sayisi = 30000;
    dev.sutun_sayisi = 30000;
    EXPECT_THROW(sanal_varliklar(f, dev), AcilimSiniriHatasi);

    // The whole-drawing figures tell an oversized array from a missing
    // block: only the first is an error of the drawing.
    Belge g = bloklu({y});
    g.model = {daire({}, 2), dev, insert("YOK")};
    const Ozet o = ozet_cikar(g);
    EXPECT_EQ(o.acilamayan_insert, 2);
    EXPECT_NE(o.acilim_hatasi.find("Blok açılımı sınırı aşıldı"), std::string::npos) << o.acilim_hatasi;
    g.model = {daire({}, 2), insert("YOK")};
    EXPECT_EQ(ozet_cikar(g).acilim_hatasi, "");
}

// Binary DXF (one-byte group codes as R12 writes them), whole and cut short.
TEST(DxfOkuma, IkiliDxf) {
    std::string b("AutoCAD Binary DXF\r\n\x1a\0", 22);
    auto metin = [&](int kod, const std::string& s) {
        b.push_back(static_cast<char>(kod));
        b += s;
        b.push_back('\0');
    };
    auto sayi = [&](int kod, double d) {
        b.push_back(static_cast<char>(kod));
        char t[8];
        std::memcpy(t, &d, 8);
        b.append(t, 8);
    };
    metin(0, "SECTION");
    metin(2, "ENTITIES");
    metin(0, "LINE");
    metin(8, "K");
    sayi(10, 1.5);
    sayi(20, 2);
    sayi(11, 3);
    sayi(21, 4);
    metin(0, "ENDSEC");
    metin(0, "EOF");
    Belge d = oku_bellekten(b);
    EXPECT_TRUE(d.ikili);
    ASSERT_EQ(d.model.size(), 1u);
    EXPECT_DOUBLE_EQ(d.model[0].p1.x, 1.5);
    EXPECT_DOUBLE_EQ(d.model[0].p2.y, 4);
    for (std::size_t kes = 23; kes < b.size() - 12; kes += 3) {
        std::string k = b.substr(0, kes);
        EXPECT_THROW(oku_bellekten(k), YapiHatasi) << kes;
        try {
            kurtararak_oku_bellekten(k);
        } catch (const YapiHatasi&) {
        }
    }
}

namespace {

// Everything a read gives, as text: two reads are the same read when these
// are equal (numbers to the last bit).
std::string okunan_metni(const Belge& b, const std::vector<std::string>& denetim) {
    std::string s;
    char t[64];
    auto sayi = [&](double d) {
        std::snprintf(t, sizeof t, "%a ", d);
        s += t;
    };
    auto nokta = [&](const Vec3& p) { sayi(p.x), sayi(p.y), sayi(p.z); };
    const auto varlik = [&](const Varlik& v, const auto& kendi) -> void {
        s += v.tur + "|" + v.katman.value_or("<yok>") + "|" + v.tutamac + "|" + std::to_string(v.renk) +
             (v.kagit_alani ? "K" : "") + (v.sonlu_degil ? "S" : "") + (v.hasarli ? "H" : "") + "|";
        if (v.grup_ihlali)
            s += "ihlal " + std::to_string(v.grup_ihlali->kod) + " " +
                 std::to_string(static_cast<int>(v.grup_ihlali->tur)) + " " + std::to_string(v.grup_ihlali->kose) +
                 " " + std::to_string(v.grup_ihlali->okunan) + " " + std::to_string(v.grup_ihlali->beklenen) + " " +
                 v.grup_ihlali->beklenen_metni.value_or("") + "|";
        for (const Grup& g : v.gruplar) s += std::to_string(g.kod) + "=" + g.deger + ";";
        nokta(v.p1), nokta(v.p2), nokta(v.p3), nokta(v.p4), nokta(v.ekstruzyon), nokta(v.olcek);
        sayi(v.yaricap), sayi(v.bas_aci), sayi(v.son_aci), sayi(v.yukseklik), sayi(v.metin_yuksekligi);
        s += std::to_string(v.bayraklar) + (v.kapali ? "k" : "") + "|" + v.metin + "|" + v.ad + "|" + v.stil + "|";
        for (const LwKose& k : v.lw_koseler) sayi(k.x), sayi(k.y), sayi(k.bulge), sayi(k.bas_genislik);
        for (const Kose& k : v.koseler) nokta(k.p), sayi(k.bulge), s += std::to_string(k.bayraklar) + " ";
        for (const Varlik& o : v.ozellikler) s += "[", kendi(o, kendi), s += "]";
        s += "\n";
    };
    s += b.surum + " " + b.kodlama + (b.kesik ? " kesik" : "") + (b.eof_eksik ? " eof_eksik" : "") + " " +
         std::to_string(b.ilk_hasar.value_or(0)) + " " + std::to_string(b.hasar_sayisi) + " " + b.kayip_tur + " " +
         std::to_string(b.kayip_satir) + "\n";
    for (const Blok& k : b.bloklar) {
        s += "BLOK " + k.ad + "\n";
        for (const Varlik& v : k.varliklar) varlik(v, varlik);
    }
    for (const Varlik& v : b.model) varlik(v, varlik);
    for (const std::string& d : denetim) s += d + "\n";
    return s;
}

// The read on one thread against the read on all of them, strict (its
// error's text when it throws) and recovering.
void tek_ve_cok_ayni(const std::string& veri) {
    auto oku = [&](std::size_t iplik) {
        paralel_dongu::Sinir sinir(iplik);
        std::string siki;
        try {
            siki = okunan_metni(oku_bellekten(veri), {});
        } catch (const YapiHatasi& h) {
            siki = std::string("hata: ") + h.what();
        }
        OkumaSonucu k = kurtararak_oku_bellekten(veri);
        return std::pair{siki, okunan_metni(k.belge, k.denetim)};
    };
    const auto tek = oku(1), cok = oku(64);
    EXPECT_EQ(tek.first, cok.first);
    EXPECT_EQ(tek.second, cok.second);
}

}  // namespace

// A list of entities long enough to be read in runs side by side reads as
// one thread reads it: every kind of record and follower, text to decode,
// paper space dropped, records that break their group table, a code page;
// and with damage in its middle (each a note of the recovery read, an
// error of the strict one), which the runs must leave to the reader in
// order.
TEST(DxfOkuma, UzunListeYanYanaOkununcaAyni) {
    std::string ents;
    for (int i = 0; i < 17000; ++i) {
        const std::string x = std::to_string(i * 0.1234567890123), y = std::to_string(-i / 7.0);
        ents += "0\nLWPOLYLINE\n5\n" + std::to_string(100 + i) + "\n8\nKatman " + std::to_string(i % 7) +
                "\n90\n3\n70\n1\n10\n" + x + "\n20\n" + y + "\n42\n0.5\n10\n1.0000000000000002\n20\n" + y +
                "\n10\n" + y + "\n20\n-0.17364817766693033\n";
        ents += "0\nCIRCLE\n8\n" + std::string(i % 3 ? "0" : "D\xc3\xbc\xc4\x9f\xc3\xbcm") + "\n10\n" + x +
                "\n20\n" + y + "\n40\n2.5\n";
        if (i % 50 == 0) ents += "0\nCIRCLE\n8\n0\n10\n1\n20\n1\n";  // no radius: breaks its table
        if (i % 40 == 0) ents += "0\nLINE\n8\n0\n67\n1\n10\n0\n20\n0\n11\n1\n21\n1\n";  // paper space
        if (i % 30 == 0)
            ents += "0\nPOLYLINE\n8\nP\n66\n1\n70\n1\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n8\nP\n10\n1\n20\n2\n0\nVERTEX\n8\n"
                    "P\n10\n3\n20\n4\n42\n1\n0\nSEQEND\n8\nP\n";
        if (i % 45 == 0)
            ents += "0\nINSERT\n8\n0\n66\n1\n2\nB\n10\n5\n20\n5\n0\nATTRIB\n8\n0\n10\n5\n20\n5\n40\n1\n1\nA\\U+00e7\n"
                    "2\nETIKET\n0\nSEQEND\n";
        if (i % 60 == 0) ents += "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n2\n1\nMetin \\U+015F\n0\nVERTEX\n10\n0\n20\n0\n";
    }
    const std::string bas = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1254\n0\nENDSEC\n"
                            "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n"
                            "20\n0\n40\n1\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    const std::string iyi = bas + ents + "0\nENDSEC\n0\nEOF\n";
    {
        SCOPED_TRACE("sağlam");
        tek_ve_cok_ayni(iyi);
        // Without a header the decoder is made at the first text.
        tek_ve_cok_ayni("0\nSECTION\n2\nENTITIES\n" + ents + "0\nENDSEC\n0\nEOF\n");
        // Cut off inside the list.
        tek_ve_cok_ayni(bas + ents);
        // Lines ended by CR LF, and by CR CR LF with a run of CRs at the end.
        for (const char* son : {"\r\n", "\r\r\n"}) {
            std::string veri;
            for (char c : iyi) veri += c == '\n' ? std::string(son) : std::string(1, c);
            tek_ve_cok_ayni(veri + "\r\r\r");
        }
    }
    const std::size_t orta = iyi.find("0\nLWPOLYLINE", iyi.size() / 2);
    const std::vector<std::pair<const char*, std::string>> bozuklar = {
        {"okunmayan sayı", "0\nLINE\n8\n0\n10\n1,5\n20\n0\n11\n1\n21\n1\n"},
        {"küçük harfli tür", "0\nAcDbLine\n10\n1\n20\n1\n"},
        {"kod değil", "abc\n"},
        {"SEQEND eksik", "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n10\n1\n20\n1\n"},
        {"sahipsiz SEQEND", "0\nSEQEND\n10\n4\n20\n4\n"},
        {"tutamaç", "0\nLINE\n5\nXYZ!\n8\n0\n10\n1\n20\n0\n11\n1\n21\n1\n"},
    };
    for (const auto& [ad, ek] : bozuklar) {
        SCOPED_TRACE(ad);
        std::string veri = iyi;
        veri.insert(orta, ek);
        tek_ve_cok_ayni(veri);
    }
}
