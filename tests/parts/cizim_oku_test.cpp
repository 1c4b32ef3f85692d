// Drawing file reading: DXF fixtures, package and DWG paths, and the shared
// sample drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/errors.h"
#include "core/json.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "parts/cizim_onarim.h"
#include "parts/dxf_parca.h"
#include "parts/hizli_egri.h"
#include "dxf_fikstur.h"
#include "ortak/veri.h"

namespace velmorak {
namespace {

using namespace fikstur;

long sayim(const Cizim& c, const std::string& tur) {
    for (const auto& [ad, n] : c.yok_sayilan)
        if (ad == tur) return n;
    return 0;
}

class CizimOkuTest : public ::testing::Test {
protected:
    GeciciKlasor klasor;
    Cizim oku(const std::vector<Gruplar>& varliklar, std::optional<int> insunits = 4,
              const std::vector<Blok>& bloklar = {}, std::optional<std::string> mod = std::nullopt) {
        return cizim_oku(klasor.yaz("a.dxf", dxf_metni(varliklar, insunits, bloklar)), mod);
    }
};

TEST_F(CizimOkuTest, TemelVarliklar) {
    const Cizim c = oku({cizgi(0, 0, 0, 0, "KES"), dikdortgen(0, 0, 100, 100, ""),
                         lw({{0, 0}, {50, 0}, {50, 50}, {0.03, 0}}, false),
                         lw({{0, 0}, {0.03, 0}}, false), daire(10, 10, 5, "DELIK"),
                         lw({{0, 0}, {1e-8, 0}, {5, 0}}, false)});
    ASSERT_EQ(c.ogeler.size(), 6u);
    EXPECT_EQ(c.ogeler[0]->pts, (Nokta_listesi{{0, 0}, {0, 0}}));
    EXPECT_FALSE(c.ogeler[0]->kapali);
    EXPECT_EQ(c.ogeler[0]->uzunluk, 0.0);
    EXPECT_EQ(c.ogeler[0]->katman, "KES");
    EXPECT_EQ(c.ogeler[1]->pts.size(), 4u);  // the repeated start is dropped
    EXPECT_TRUE(c.ogeler[1]->kapali);
    EXPECT_EQ(c.ogeler[1]->katman, "0");
    EXPECT_TRUE(c.ogeler[2]->kapali);  // 0.03 mm end gap: closed, both ends kept
    EXPECT_EQ(c.ogeler[2]->pts.size(), 4u);
    EXPECT_FALSE(c.ogeler[3]->kapali);  // two points never close
    EXPECT_TRUE(c.ogeler[4]->kapali);
    EXPECT_EQ(c.ogeler[4]->varlik->tur, "CIRCLE");
    EXPECT_EQ(c.ogeler[5]->pts.size(), 2u);  // points closer than 1e-7 collapse
    EXPECT_EQ(c.katmanlar, (std::vector<std::string>{"0", "DELIK", "KES"}));
    EXPECT_TRUE(c.yok_sayilan.empty());
    EXPECT_EQ(c.birim, 1.0);
    EXPECT_NE(c.doc, nullptr);
}

TEST_F(CizimOkuTest, YoksayilanlarVeMetinler) {
    const std::vector<Blok> bloklar = {{"B", {yazi(0, 0, "iç"), tur("POINT"), cizgi(0, 0, 1, 0)}}};
    const Cizim c = oku({tur("POINT"), yazi(1, 1, "A"), cizgi(0, 0, 5, 0), tur("POINT"),
                         ekleme("B", 10, 0), yazi(2, 2, "B")},
                        4, bloklar);
    EXPECT_EQ(c.yok_sayilan, (Tur_sayimi{{"POINT", 2}, {"TEXT", 2}}));
    ASSERT_EQ(c.metinler.size(), 2u);
    EXPECT_EQ(c.metinler[0]->metin, "A");
    ASSERT_EQ(c.ogeler.size(), 2u);
    EXPECT_EQ(c.ogeler[1]->pts, (Nokta_listesi{{10, 0}, {11, 0}}));
    // An INSERT of a block that does not exist yields nothing and is not counted.
    const Cizim eksik = oku({ekleme("YOK", 0, 0), cizgi(0, 0, 1, 1)});
    EXPECT_EQ(eksik.ogeler.size(), 1u);
    EXPECT_TRUE(eksik.yok_sayilan.empty());
    const Cizim bos = oku({});
    EXPECT_TRUE(bos.ogeler.empty());
    EXPECT_TRUE(bos.metinler.empty());
}

TEST_F(CizimOkuTest, BirimModlari) {
    struct Durum {
        std::optional<int> insunits;
        std::optional<std::string> mod;
        double birim;
    };
    const Durum durumlar[] = {
        {4, std::nullopt, 1.0},     {1, std::nullopt, 25.4},      {1, "Dosyadan", 25.4},
        {4, "İmparatorluk", 25.4},  {1, "Metrik", 1.0},           {5, "bilinmeyen", 10.0},
        {6, std::nullopt, 1000.0},  {2, std::nullopt, 304.8},     {0, std::nullopt, 1.0},
        {3, std::nullopt, 1.0},     {std::nullopt, std::nullopt, 1.0},
    };
    for (const auto& d : durumlar) {
        const Cizim c = oku({cizgi(1, 2, 3, 4)}, d.insunits, {}, d.mod);
        EXPECT_EQ(c.birim, d.birim) << d.insunits.value_or(-1) << " " << d.mod.value_or("-");
        EXPECT_EQ(c.ogeler[0]->pts[1], (Nokta{3 * d.birim, 4 * d.birim}));
    }
    // The fast path keeps 0.05 mm in an inch drawing: a circle of 1 inch has
    // as many chords as one of 25.4 mm.
    const Cizim inc = oku({daire(0, 0, 1)}, 1);
    const Cizim mm = oku({daire(0, 0, 25.4)}, 4);
    EXPECT_EQ(inc.ogeler[0]->pts.size(), mm.ogeler[0]->pts.size());
}

TEST_F(CizimOkuTest, Hatalar) {
    try {
        cizim_oku((klasor.yol() / "yok.dxf").string());
        FAIL();
    } catch (const DosyaHatasi& h) {
        EXPECT_STREQ(h.what(), "Dosya açılamadı.");
    }
    const std::string dwg = (klasor.yol() / "yok" / "Parca.DWG").string();
    try {
        cizim_oku(dwg);
        FAIL();
    } catch (const DwgHatasi& h) {
        EXPECT_EQ(h.what(), std::string(DWG_YOK_MESAJI));
    }
    EXPECT_TRUE(dwg_mi("a/B.DWG"));
    EXPECT_FALSE(dwg_mi("a/b.dwg.bak"));
    EXPECT_FALSE(dwg_destegi_var());
    // Damaged content: the recovery read takes over or its error comes through.
    const std::string bozuk = klasor.yaz("bozuk.dxf", "merhaba\n");
    EXPECT_THROW(cizim_oku(bozuk), Hata);
    // A drawing cut short in its entities, with a broken group code inside:
    // the strict reader refuses it, the recovery read keeps what stands.
    std::string metin = dxf_metni({dikdortgen(0, 0, 100, 50, "KES"), daire(20, 20, 5, "KES")}, 4);
    const std::size_t son = metin.rfind("ENDSEC");
    ASSERT_NE(son, std::string::npos);
    metin.resize(metin.rfind("0\n", son - 1));
    const std::size_t daire_yeri = metin.find("CIRCLE");
    ASSERT_NE(daire_yeri, std::string::npos);
    metin.insert(metin.rfind("0\n", daire_yeri), "x9\nbozuk\n");
    const std::string kesik = klasor.yaz("kesik.dxf", metin);
    EXPECT_THROW(dxf::oku(kesik), dxf::YapiHatasi);
    const Cizim c = cizim_oku(kesik);
    std::size_t kapali = 0;
    for (const auto& o : c.ogeler) {
        EXPECT_EQ(o->katman, "KES");
        kapali += o->kapali;
    }
    EXPECT_GE(kapali, 1u);
    EXPECT_GE(c.ogeler.size(), 2u);
}

// One item out of range fails the drawing with its type, layer and handle
// named, in both readers; no integer conversion error without a name.
TEST_F(CizimOkuTest, AralikDisiOgeAdlandirilir) {
    auto tutamakli = [](Gruplar g, const std::string& h) {
        g.insert(g.begin() + 1, {5, h});
        return g;
    };
    Gruplar bulge = lw({{0, 0}, {10, 0}, {10, 10}}, true, "BUKUM");
    for (auto& [kod, d] : bulge)
        if (kod == 20 && d == "0") {
            d = "0\n42\n1e300";
            break;
        }
    // A coordinate written as nan or inf is refused like one out of range:
    // the recovery read must not quietly turn a rectangle into a triangle.
    auto kose_degeri = [](const std::string& deger, const std::string& katman) {
        Gruplar g = lw({{0, 0}, {200, 0}, {200, 50}, {0, 50}}, true, katman);
        for (auto& [kod, d] : g)
            if (kod == 10 && d == "200") {
                d = deger;
                break;
            }
        return g;
    };
    auto daire_metni = [](const std::string& r, const std::string& katman) {
        return Gruplar{{0, "CIRCLE"}, {8, katman}, {10, "0"}, {20, "0"}, {30, "0"}, {40, r}};
    };
    auto elips = [](const std::string& eksen, const std::string& oran, const std::string& katman) {
        return Gruplar{{0, "ELLIPSE"}, {8, katman}, {10, "0"}, {20, "0"},  {30, "0"},  {11, eksen},
                       {21, "0"},      {31, "0"},    {40, oran}, {41, "0"}, {42, "6.283185307179586"}};
    };
    const std::vector<std::tuple<const char*, Gruplar, std::string>> durumlar = {
        {"circle 1e300", tutamakli(daire(0, 0, 1e300, "BUYUK"), "2B"), "CIRCLE, katman \"BUYUK\", tutamaç 2B"},
        {"far line", cizgi(0, 0, 1e14, 0, "UZAK"), "LINE, katman \"UZAK\""},
        {"bulge 1e300", bulge, "LWPOLYLINE, katman \"BUKUM\""},
        {"vertex nan", kose_degeri("nan", "NAN"), "LWPOLYLINE, katman \"NAN\""},
        {"vertex inf", kose_degeri("inf", "INF"), "LWPOLYLINE, katman \"INF\""},
        {"vertex -inf", kose_degeri("-inf", "EKSI"), "LWPOLYLINE, katman \"EKSI\""},
        {"vertex 1e999", kose_degeri("1e999", "TASAN"), "LWPOLYLINE, katman \"TASAN\""},
        {"line nan", {{0, "LINE"}, {8, "CIZGI"}, {10, "0"}, {20, "nan"}, {11, "5"}, {21, "5"}},
         "LINE, katman \"CIZGI\""},
        {"radius nan", daire_metni("nan", "RNAN"), "CIRCLE, katman \"RNAN\""},
        {"radius inf", daire_metni("inf", "RINF"), "CIRCLE, katman \"RINF\""},
        {"ellipse axis nan", elips("nan", "0.5", "ENAN"), "ELLIPSE, katman \"ENAN\""},
        {"ellipse ratio inf", elips("40", "inf", "EINF"), "ELLIPSE, katman \"EINF\""},
        // A number that cannot be read at all is no 0 either.
        {"vertex 100,5", kose_degeri("100,5", "VIRGUL"), "LWPOLYLINE, katman \"VIRGUL\""},
        {"vertex abc", kose_degeri("abc", "HARF"), "LWPOLYLINE, katman \"HARF\""},
        {"vertex 1.0.0", kose_degeri("1.0.0", "NOKTA"), "LWPOLYLINE, katman \"NOKTA\""},
        {"vertex 0x10", kose_degeri("0x10", "ONALTI"), "LWPOLYLINE, katman \"ONALTI\""},
        {"vertex 1e", kose_degeri("1e", "US"), "LWPOLYLINE, katman \"US\""},
        {"vertex +", kose_degeri("+", "ARTI"), "LWPOLYLINE, katman \"ARTI\""},
        {"vertex fullwidth", kose_degeri("\xEF\xBC\x91\xEF\xBC\x90", "GENIS"), "LWPOLYLINE, katman \"GENIS\""},
        {"vertex empty", kose_degeri("", "BOS"), "LWPOLYLINE, katman \"BOS\""},
        {"radius abc", daire_metni("abc", "RHARF"), "CIRCLE, katman \"RHARF\""},
        {"line y 1,5", {{0, "LINE"}, {8, "CIZGI2"}, {10, "0"}, {20, "1,5"}, {11, "5"}, {21, "5"}},
         "LINE, katman \"CIZGI2\""},
    };
    for (const auto& [ad, g, beklenen] : durumlar) {
        SCOPED_TRACE(ad);
        const std::string yol = klasor.yaz("aralik.dxf", dxf_metni({daire(0, 0, 50, "KES"), g}, 4));
        for (int okuyucu = 0; okuyucu < 2; ++okuyucu) {
            try {
                if (okuyucu == 0) (void)cizim_oku(yol);
                else (void)_dxf_oku_eski(yol);
                ADD_FAILURE() << "read";
            } catch (const DegerHatasi& h) {
                EXPECT_NE(std::string(h.what()).find(beklenen), std::string::npos) << h.what();
                if (std::string_view(ad) != "bulge 1e300") {  // that one names the arc's angle
                    EXPECT_NE(std::string(h.what()).find("koordinatları geçersiz"), std::string::npos) << h.what();
                }
            }
        }
    }
    // Values that shape nothing (a colour, a text's height) may be unreadable:
    // the drawing reads, as the recovery read leaves it.
    Gruplar renkli = daire(0, 0, 10, "RENK");
    renkli.push_back({62, "kırmızı"});
    Gruplar yazi_ = yazi(0, 0, "A");
    for (auto& [kod, d] : yazi_)
        if (kod == 40) d = "2,5";
    const Cizim okunan = oku({renkli, yazi_, cizgi(0, 0, 10, 0)});
    EXPECT_EQ(okunan.ogeler.size(), 2u);
    // A circle of 5e7 mm is far but in range: it reads, in the most chords
    // a full turn gets (0.0001 rad each).
    const Cizim c = oku({daire(0, 0, 5e7)});
    ASSERT_EQ(c.ogeler.size(), 1u);
    EXPECT_EQ(c.ogeler[0]->pts.size(), 62832u);
}

// Circles and arcs of large radius keep the chord tolerance of 0.025 mm: a
// 100 m circle and a 20 m arc stray no further from their curves.
TEST_F(CizimOkuTest, BuyukYaricapTolerantaKalir) {
    const Cizim c = oku({daire(0, 0, 1e5), yay(0, 0, 2e4, 10, 80)});
    ASSERT_EQ(c.ogeler.size(), 2u);
    for (const auto& [o, r] : {std::pair{c.ogeler[0], 1e5}, std::pair{c.ogeler[1], 2e4}}) {
        const auto& p = o->pts;
        double sapma = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Nokta a = p[i], b = p[(i + 1) % p.size()];
            if (!o->kapali && i + 1 == p.size()) break;
            sapma = std::max(sapma, r - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2));
        }
        EXPECT_LE(sapma, 0.025) << r;
    }
}

// The points one drawing flattens to are bounded at 20,000,000: circles of
// 100 km (the most points a circle makes) up to just that read, twice as
// many as a perforated sheet of 360,000 small holes asks for; one circle more
// is refused with the bound named.
TEST_F(CizimOkuTest, CizimNoktaSiniri) {
    // What a circle counts against the bound: its points and the closing one.
    const std::size_t daire_basina = oku({daire(0, 0, 1e8)}).ogeler.at(0)->pts.size() + 1;
    ASSERT_GT(daire_basina, 60'000u);
    const auto daireler = [&](std::size_t n) {
        std::vector<Gruplar> v;
        for (std::size_t i = 0; i < n; ++i) v.push_back(daire(0, 0, 1e8 + static_cast<double>(i)));
        return v;
    };
    const std::size_t sigan = 20'000'000 / daire_basina;
    {
        const Cizim c = oku(daireler(sigan));
        std::size_t toplam = 0;
        for (const auto& o : c.ogeler) toplam += o->pts.size() + 1;
        EXPECT_EQ(c.ogeler.size(), sigan);
        EXPECT_GT(toplam, 19'900'000u);
    }
    try {
        (void)oku(daireler(sigan + 1));
        ADD_FAILURE() << "read past the bound";
    } catch (const DegerHatasi& h) {
        EXPECT_STREQ(h.what(), "Çizim çok fazla nokta üretiyor (en çok 20000000); dosya okunamadı.");
    }
}

TEST_F(CizimOkuTest, PaketYollari) {
    // A folder named like a package holds ordinary drawings.
    const std::string yol = klasor.yaz("isler.lxds/p.dxf", dxf_metni({cizgi(0, 0, 1, 0)}));
    EXPECT_EQ(cizim_oku(yol).ogeler.size(), 1u);
    EXPECT_EQ(cizim_oku(klasor.yaz("b.lxds#2.dxf", dxf_metni({cizgi(0, 0, 1, 0)}))).ogeler.size(), 1u);
    // Without a registered package reader a package path fails clearly.
    for (const char* p : {"a.lxds", "b.LXDS#2", "c.lxds#"})
        EXPECT_THROW(cizim_oku((klasor.yol() / p).string()), Hata) << p;

    std::vector<std::pair<std::string, std::optional<long>>> cagrilar;
    paket_okuyucu_ata([&](const std::string& p, std::optional<long> no) {
        cagrilar.push_back({p, no});
        return Cizim(p, nullptr, {}, {}, 1.0);
    });
    cizim_oku("/x/a.LXDS#2", "İmparatorluk");
    cizim_oku("/x/a.lxds");
    cizim_oku("/x/a.lxds#");
    cizim_oku("/x/b#1.lxds#3");
    EXPECT_THROW(cizim_oku("/x/a.lxds#iki"), DosyaHatasi);  // a plain path, not a part number
    paket_okuyucu_ata(nullptr);
    using C = std::pair<std::string, std::optional<long>>;
    EXPECT_EQ(cagrilar, (std::vector<C>{{"/x/a.LXDS", 1}, {"/x/a.lxds", std::nullopt},
                                        {"/x/a.lxds", std::nullopt}, {"/x/b#1.lxds", 2}}));
}

TEST_F(CizimOkuTest, BlokYayilimiSiniri) {
    // Ten references per level, seven levels: ten million entities. The walk
    // must refuse it with a clear error, not try to make them.
    std::vector<Blok> bloklar;
    for (int i = 0; i < 7; ++i) {
        Blok b{"L" + std::to_string(i), {}};
        for (int k = 0; k < 10; ++k)
            b.varliklar.push_back(i < 6 ? ekleme("L" + std::to_string(i + 1), k, 0) : cizgi(k, 0, k, 1));
        bloklar.push_back(b);
    }
    try {
        oku({ekleme("L0", 0, 0)}, 4, bloklar);
        FAIL();
    } catch (const DegerHatasi& h) {
        EXPECT_NE(std::string(h.what()).find("blok"), std::string::npos);
    }
}

class OrtamDegiskeni {
public:
    OrtamDegiskeni(const char* ad, const std::string& deger) : ad_(ad) {
        if (const char* d = std::getenv(ad)) eski_ = d;
        ::setenv(ad, deger.c_str(), 1);
    }
    ~OrtamDegiskeni() {
        if (eski_)
            ::setenv(ad_, eski_->c_str(), 1);
        else
            ::unsetenv(ad_);
    }

private:
    const char* ad_;
    std::optional<std::string> eski_;
};

TEST(OdaYoluTest, KlasorlerVeAramaYolu) {
    GeciciKlasor k;
    k.yaz("pf/ODA/ODAFileConverter 21.1.0/ODAFileConverter.exe", "");
    k.yaz("pf/ODA/ODAFileConverter 9.0.0/ODAFileConverter.exe", "");
    k.yaz("pf86/ODA/bos/baska.exe", "");
    const std::string bin = k.yaz("bin/ODAFileConverter", "#!/bin/sh\n");
    std::filesystem::permissions(bin, std::filesystem::perms::owner_all);
    {
        // Text order decides, not version order: "9.0.0" sorts last.
        OrtamDegiskeni a("ProgramFiles", (k.yol() / "pf").string());
        OrtamDegiskeni b("ProgramFiles(x86)", (k.yol() / "pf86").string());
        EXPECT_EQ(oda_yolu(), (k.yol() / "pf/ODA/ODAFileConverter 9.0.0/ODAFileConverter.exe").string());
    }
    {
        OrtamDegiskeni a("ProgramFiles", (k.yol() / "yok").string());
        OrtamDegiskeni b("ProgramFiles(x86)", (k.yol() / "yok").string());
        OrtamDegiskeni c("PATH", (k.yol() / "pf").string() + ":" + (k.yol() / "bin").string());
        EXPECT_EQ(oda_yolu(), bin);
        OrtamDegiskeni d("PATH", (k.yol() / "pf").string());
        EXPECT_EQ(oda_yolu(), std::nullopt);
    }
    // Switched off: never supported, and reading fails at once.
    EXPECT_FALSE(dwg_destegi_var());
    EXPECT_THROW(_dwg_oku(bin), DwgHatasi);
}

// ---------------------------------------------------------------- samples

std::filesystem::path ornek_klasoru() { return velmorak::test::dxf_ornekleri(); }

TEST(OrnekCizimlerTest, HepsiOkunurVeSayimlarTutarli) {
    const auto klasor = ornek_klasoru();
    std::error_code hk;
    if (klasor.empty() || !std::filesystem::is_directory(klasor, hk))
        GTEST_SKIP() << "VELMORAK_DXF_SAMPLES yok";
    Json ref;
    if (std::ifstream f(klasor / "reference.json"); f) {
        std::stringstream ss;
        ss << f.rdbuf();
        ref = json_oku(ss.str());
    }
    int okunan = 0;
    for (const auto& g : std::filesystem::directory_iterator(klasor)) {
        const std::string ad = g.path().filename().string();
        std::string uz = g.path().extension().string();
        for (char& c : uz) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (uz != ".dxf") continue;
        SCOPED_TRACE(ad);
        const Json r = ref.contains(ad) ? ref[ad] : Json::object();
        if (r.value("read", "") == "failed") {
            // The independent reader gave up; ours may recover something or
            // fail with a clear error, never crash.
            try {
                cizim_oku(g.path().string());
            } catch (const Hata&) {
            }
            continue;
        }
        const Cizim c = cizim_oku(g.path().string());
        ++okunan;
        // Ignored types are counted exactly as they stand in model space.
        if (r.contains("modelspace_counts")) {
            for (const auto& [tur, n] : r["modelspace_counts"].items()) {
                if (yoksayilan_tur_mu(tur)) {
                    EXPECT_EQ(sayim(c, tur), n.get<long>()) << tur;
                }
            }
        }
        for (const auto& o : c.ogeler) {
            ASSERT_GE(o->pts.size(), 2u);
            ASSERT_NE(o->varlik, nullptr);
            ASSERT_TRUE(std::isfinite(o->uzunluk));
        }
        // The flattened length, in drawing units, against the independent
        // reader's (3D length of its paths; chords and the plane projection
        // can only be shorter).
        double referans = 0.0, uzunluk = 0.0;
        if (r.contains("length_by_type"))
            for (const auto& [tur, l] : r["length_by_type"].items())
                if (!yoksayilan_tur_mu(tur)) referans += l.get<double>();
        for (const auto& o : c.ogeler) uzunluk += o->uzunluk;
        uzunluk /= c.birim;
        if (referans > 0) {
            EXPECT_GT(uzunluk, 0.8 * referans);
            EXPECT_LT(uzunluk, 1.01 * referans);
        }
        // Every drawable entity of the expanded drawing gives at least one item,
        // unless the reader refused its path (then it is counted).
        if (r.contains("expanded_counts")) {
            long cizilebilir = 0;
            for (const auto& [tur, n] : r["expanded_counts"].items())
                if (tur == "LINE" || tur == "CIRCLE" || tur == "ARC" || tur == "LWPOLYLINE")
                    cizilebilir += n.get<long>();
            EXPECT_GE(static_cast<long>(c.ogeler.size()), cizilebilir);
        }
    }
    EXPECT_GT(okunan, 0);
}

// The bound on chords per curve only reaches radii of metres: ordinary
// drawings read and check exactly as before it, point for point.
TEST(OrnekCizimlerTest, SiradanCizimlerDegismez) {
    const auto klasor = ornek_klasoru();
    std::error_code hk;
    if (klasor.empty() || !std::filesystem::is_directory(klasor, hk))
        GTEST_SKIP() << "VELMORAK_DXF_SAMPLES yok";
    // FNV-1a over the bytes of every point of every item and part, the
    // findings and their texts.
    struct Ozet {
        std::uint64_t h = 1469598103934665603ULL;
        void ekle(const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
        }
        void ekle(const Nokta_listesi& pts) {
            for (const Nokta& q : pts) ekle(&q, sizeof q);
            ekle("|", 1);
        }
        void ekle(const std::string& s) { ekle(s.data(), s.size()); }
    };
    const std::pair<const char*, std::uint64_t> beklenen[] = {
        {"vor__250_Deck_Panel.dxf", 0x2331fbcc349aed74ULL},
        {"cq__1001.dxf", 0x5457822b5db9c2cbULL},
        {"cq__gear.dxf", 0x2942f91452400820ULL},
        // its fillets, chords of a few thousandths, kept whole: its outlines close without a gap
        {"crk__crkbd-Edge.Cuts.dxf", 0x74c0d537069decbeULL},
    };
    for (const auto& [ad, h] : beklenen) {
        SCOPED_TRACE(ad);
        Dosya_okuma d = dosyayi_oku((klasor / ad).string());
        Ozet o;
        for (const auto& g : d.analiz.cizim->ogeler) o.ekle(g->pts);
        for (const Sorun& s : d.analiz.sorunlar) o.ekle(s.seviye + s.tur + s.mesaj);
        for (const auto& p : *d.parcalar) {
            o.ekle(p->dis);
            for (const auto& k : p->delikler) o.ekle(k);
        }
        EXPECT_EQ(o.h, h) << std::hex << o.h;
    }
}

}  // namespace
}  // namespace velmorak
