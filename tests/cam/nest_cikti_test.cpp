// The other output files of a sheet read back: the picture's size, caps and
// colours; the geometry DXF and the cut-path DXF read by an independent DXF
// reader (ezdxf) with their entity counts, layers and extents; parts whose
// entities cannot be copied (none, a text, a line break in a value) written
// from their contours.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <map>
#include <numbers>
#include <sstream>

#include "cam/kesim_plani.h"
#include "cam/nest_cikti.h"
#include "core/errors.h"
#include "parts/cizim_kontrol.h"
#include "parts/dxf_fikstur.h"
#include "ortak/ezdxf_betigi.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using namespace velmorak::fikstur;

Nokta_listesi kare(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }
Nokta_listesi delik(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}; }

// What ezdxf reads: "n LAYER TYPE" counts, layer colours, $INSUNITS, the
// extents of all model-space entities and the last entity's layer. Empty
// when ezdxf is not installed.
struct EzdxfOkuma {
    std::map<std::string, int> sayilar;  // "LAYER TYPE" -> count
    std::map<std::string, int> renkler;
    int birim = 0, hata = -1;
    std::array<double, 4> kutu{};
    std::string son;
};
std::optional<EzdxfOkuma> ezdxf_oku(const fs::path& dosya) {
    const std::optional<std::string> cikti =
        test::ezdxf_betigi("from ezdxf import bbox\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "print('HATA', len(doc.audit().errors))\n"
                           "print('BIRIM', doc.header.get('$INSUNITS'))\n"
                           "for l in doc.layers: print('KATMAN', l.dxf.name, l.dxf.color)\n"
                           "son = None\n"
                           "for e in doc.modelspace():\n"
                           "    print('VARLIK', e.dxf.layer, e.dxftype()); son = e.dxf.layer\n"
                           "print('SON', son)\n"
                           "k = bbox.extents(doc.modelspace())\n"
                           "if k.has_data: print('KUTU', k.extmin.x, k.extmin.y, k.extmax.x, k.extmax.y)\n",
                           dosya);
    if (!cikti) return std::nullopt;
    EzdxfOkuma r;
    std::istringstream ss(*cikti);
    std::string s;
    while (std::getline(ss, s)) {
        std::istringstream ls(s);
        std::string tur, a, b2;
        ls >> tur;
        if (tur == "HATA") ls >> r.hata;
        else if (tur == "BIRIM") ls >> r.birim;
        else if (tur == "KATMAN") {
            int c;
            ls >> a >> c;
            r.renkler[a] = c;
        } else if (tur == "VARLIK") {
            ls >> a >> b2;
            ++r.sayilar[a + " " + b2];
        } else if (tur == "SON") ls >> r.son;
        else if (tur == "KUTU") ls >> r.kutu[0] >> r.kutu[1] >> r.kutu[2] >> r.kutu[3];
    }
    return r;
}

struct CiktiFiksturu : ::testing::Test {
    test::GeciciKlasor klasor;
    Is is_;

    // Part 0 read from a drawing: a 100 x 50 frame of lines with a circle
    // hole and an arc-cornered slot; part 1 without entities (written from
    // its contours); part 2 from a drawing whose text makes it uncopyable.
    void SetUp() override {
        const fs::path d = klasor.yol() / "p.dxf";
        std::ofstream(d) << dxf_metni({cizgi(0, 0, 100, 0), cizgi(100, 0, 100, 50), cizgi(100, 50, 0, 50),
                                       cizgi(0, 50, 0, 0), daire(25, 25, 10)});
        Parca_okuma o = dxf_oku(d.string());
        ASSERT_EQ(o.parcalar->size(), 1u);
        std::shared_ptr<Parca> p0 = (*o.parcalar)[0];
        ASSERT_FALSE(p0->varliklar.empty());
        p0->cizgi_ile_yaz = false;
        std::shared_ptr<Parca> p1 = geometriden_parca("BOŞ", "", kare(0, 0, 40, 30), {delik(10, 10, 20, 20)});
        p1->cizgi_ile_yaz = false;  // no entities and drawing by lines off
        std::shared_ptr<Parca> p2 = geometriden_parca("YAZILI", "", kare(0, 0, 30, 30), {});
        p2->cizgi_ile_yaz = false;
        dxf::Varlik yazi = dxf::yazi("A", 5, {1, 1, 0}, "0");
        p2->varliklar = {std::make_shared<dxf::Varlik>(dxf::cizgi({0, 0, 0}, {30, 0, 0}, "0")),
                         std::make_shared<dxf::Varlik>(yazi)};
        is_.parca_ekle({p0, p1, p2});
    }

    Levha levha() const {
        Levha l(0, 1000, 500);
        l.parcalar = {{0, 0, false, 10, 10}, {0, 90, true, 300, 20}, {1, 0, false, 500, 10}, {2, 0, false, 700, 10}};
        l.artik_x = 900.0;
        l.iskelet = {{0, 250, 100, 250}};
        return l;
    }
};

// ezdxf's outlines of a drawing's cut layer: per entity its path, counted
// when it has a segment (an ellipse it reads as empty draws nothing).
std::optional<std::pair<int, int>> ezdxf_yollari(const fs::path& dosya) {
    return test::ezdxf_iki_sayi("from ezdxf import path\n"
                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                "dolu = bos = 0\n"
                                "for e in doc.modelspace().query('*[layer==\"KESIM\"]'):\n"
                                "    if len(path.make_path(e)) > 0: dolu += 1\n"
                                "    else: bos += 1\n"
                                "print(dolu, bos)\n",
                                dosya);
}

TEST(GeometriDxf, DonukTamElipsOkuyucudaKaybolmaz) {
    // A 100 × 60 plate with an elliptic hole drawn as a full ELLIPSE, placed
    // at every 3° and mirrored: every outline the plan cuts is an outline
    // ezdxf reads, none of them empty.
    test::GeciciKlasor klasor;
    const fs::path d = klasor.yol() / "elips.dxf";
    const Gruplar elips{{0, "ELLIPSE"}, {8, "0"},  {10, "50"},  {20, "30"},  {30, "0"}, {11, "20"},
                        {21, "0"},      {31, "0"}, {40, "0.3"}, {41, "0"},   {42, sayi(2 * std::numbers::pi)}};
    std::ofstream(d) << dxf_metni({dikdortgen(0, 0, 100, 60), elips});
    Parca_okuma o = dxf_oku(d.string());
    ASSERT_EQ(o.parcalar->size(), 1u);
    std::shared_ptr<Parca> p = (*o.parcalar)[0];
    p->cizgi_ile_yaz = false;
    ASSERT_EQ(p->varliklar.size(), 2u);
    Is is_;
    is_.parca_ekle({p});
    Levha l(0, 3000, 3000);
    for (int aci = 0, i = 0; aci < 360; aci += 3)
        for (bool ayna : {false, true}) {
            l.parcalar.push_back(Yerlesim{0, static_cast<double>(aci), ayna, 150.0 + 200 * (i % 14), 150.0 + 200 * (i / 14)});
            ++i;
        }
    const fs::path g = klasor.yol() / "g.dxf";
    geometri_dxf(is_, l, g);
    const auto yollar = ezdxf_yollari(g);
    if (!yollar) GTEST_SKIP() << "ezdxf yok";
    const KesimPlani plan = kesim_plani(is_, l);
    EXPECT_EQ(yollar->second, 0);
    EXPECT_EQ(yollar->first, plan.toplamlar().delme);
    EXPECT_EQ(plan.toplamlar().delme, 2 * static_cast<int>(l.parcalar.size()));
}

// ezdxf's reading of the cut layer as contours: the entity ends that meet no
// other end within 0.001 mm, and the closed loops (closed entities and
// chains of open ones whose ends meet), on one line.
std::optional<std::pair<int, int>> ezdxf_konturlari(const fs::path& dosya) {
    return test::ezdxf_iki_sayi(
        "import math\n"
        "from ezdxf import path\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "uclar = []\n"
        "kapali = 0\n"
        "for e in doc.modelspace().query('*[layer==\"KESIM\"]'):\n"
        "    for sp in path.make_path(e).sub_paths():\n"
        "        if len(sp) == 0: continue\n"
        "        a, b = (sp.start.x, sp.start.y), (sp.end.x, sp.end.y)\n"
        "        if math.dist(a, b) <= 1e-3: kapali += 1\n"
        "        else: uclar += [a, b]\n"
        "kok = list(range(len(uclar) // 2))\n"
        "def bul(i):\n"
        "    while kok[i] != i: i = kok[i]\n"
        "    return i\n"
        "bulusan = [False] * len(uclar)\n"
        "for i in range(len(uclar)):\n"
        "    for j in range(i + 1, len(uclar)):\n"
        "        if math.dist(uclar[i], uclar[j]) <= 1e-3:\n"
        "            bulusan[i] = bulusan[j] = True\n"
        "            kok[bul(i // 2)] = bul(j // 2)\n"
        "print(bulusan.count(False), kapali + len({bul(i) for i in range(len(uclar) // 2)}))\n",
        dosya);
}

// A drawing whose check deletes a tiny line and closes the 0.03 mm gap it
// leaves: the written drawing is closed where the contour is, every copy
// (mirrored and turned ones too) and the one-copy sheet of the per-part
// export alike, as many loops as the plan cuts contours.
TEST(GeometriDxf, KontrolunKapattigiAciklikYazilanCizimdeDeKapali) {
    test::GeciciKlasor klasor;
    const fs::path d = klasor.yol() / "acik.dxf";
    std::ofstream(d) << dxf_metni({cizgi(0, 0, 100, 0), cizgi(100, 0, 100, 50), cizgi(100, 50, 0, 50),
                                   cizgi(0, 50, 0, 0.03), cizgi(0, 0.03, 0, 0), yay(70, 25, 10, 0, 180),
                                   cizgi(80, 25, 60, 25)});
    Dosya_okuma o = dosyayi_oku(d.string());
    ASSERT_TRUE(o.parcalar);
    ASSERT_EQ(o.parcalar->size(), 1u);
    std::shared_ptr<Parca> p = (*o.parcalar)[0];
    ASSERT_FALSE(p->cizgi_ile_yaz.value_or(false));
    ASSERT_EQ(p->delikler.size(), 1u);
    Is is_;
    is_.parca_ekle({p});
    const Levha l(0, 1000, 500, {Yerlesim{0, 0, false, 10, 10}, Yerlesim{0, 90, true, 300, 20}, Yerlesim{0, 33, false, 500, 200}});
    const Levha tek(0, 100, 50, {Yerlesim{0}});
    for (const Levha* lv : std::initializer_list<const Levha*>{&l, &tek}) {
        const fs::path g = klasor.yol() / "g.dxf";
        geometri_dxf(is_, *lv, g);
        const auto k = ezdxf_konturlari(g);
        if (!k) GTEST_SKIP() << "ezdxf yok";
        EXPECT_EQ(k->first, 0);
        EXPECT_EQ(k->second, kesim_plani(is_, *lv).toplamlar().delme);
        EXPECT_EQ(k->second, 2 * static_cast<int>(lv->parcalar.size()));
    }
}

TEST(LevhaRengi, TabloVeKalan) {
    EXPECT_EQ(parca_rengi(0), "#22C55E");
    EXPECT_EQ(parca_rengi(15), "#F43F5E");
    EXPECT_EQ(parca_rengi(16), "#22C55E");
    EXPECT_EQ(parca_rengi(-1), "#F43F5E");
    EXPECT_EQ(parca_rengi(33), "#3B82F6");
    const BilesikYol y = _parca_yolu(kare(0, 0, 1, 1), {{{0, 0}, {1, 0}, {0, 1}}});
    EXPECT_EQ(y.koseler.size(), 9u);
    EXPECT_EQ(y.kodlar[0], YolKodu::git);
    EXPECT_EQ(y.kodlar[4], YolKodu::kapat);
    EXPECT_EQ(_parca_yolu({{0, 0}}, {}).kodlar, (std::vector<YolKodu>{YolKodu::git, YolKodu::kapat}));
    EXPECT_THROW(_parca_yolu({}, {}), DegerHatasi);
}

std::pair<int, int> png_boyu(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    std::pair<int, int> r{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return r;
}

// A picture of a 100 x 100 mm sheet read back: the colour at a point of
// the sheet, placed by the plate's edge (#1565C0) on the middle row, which
// gives x = 0 and 100 mm.
class Okunan_resim {
public:
    explicit Okunan_resim(const fs::path& p) : s_(cairo_image_surface_create_from_png(p.c_str())) {}
    ~Okunan_resim() { cairo_surface_destroy(s_); }
    Okunan_resim(const Okunan_resim&) = delete;
    Okunan_resim& operator=(const Okunan_resim&) = delete;
    std::array<int, 3> piksel(double x_mm, double y_mm) const {
        const int w = cairo_image_surface_get_width(s_), h = cairo_image_surface_get_height(s_);
        const int adim = cairo_image_surface_get_stride(s_);
        const unsigned char* v = cairo_image_surface_get_data(s_);
        int sol = -1, sag = -1;
        const int orta = h / 2;
        for (int x = 0; x < w; ++x) {
            const unsigned char* q = v + orta * adim + 4 * x;
            if (q[0] > 170 && q[2] < 40 && q[1] < 120) {  // BGRA
                if (sol < 0) sol = x;
                sag = x;
            }
        }
        const double olcek = (sag - sol) / 100.0;
        const int px = static_cast<int>(sol + x_mm * olcek), py = static_cast<int>(orta + (50 - y_mm) * olcek);
        const unsigned char* q = v + py * adim + 4 * px;
        return {q[2], q[1], q[0]};
    }

private:
    cairo_surface_t* s_;
};
const std::array<int, 3> PLAKA_RENGI = {0xF1, 0xF5, 0xF9};

TEST_F(CiktiFiksturu, ResimBoyuVeSinirlari) {
    const fs::path p = klasor.yol() / "l.png";
    Levha dik(0, 1500, 3000);
    dik.parcalar = {{1, 0, false, 100, 100}};
    EXPECT_EQ(levha_png(is_, dik, p), p);
    EXPECT_EQ(png_boyu(p), (std::pair<int, int>{675, 1350}));
    EXPECT_EQ(png_boyu(levha_png(is_, Levha(0, 3000, 500), p)), (std::pair<int, int>{675, 225}));
    EXPECT_EQ(png_boyu(levha_png(is_, levha(), p, 4.0, "Levha 1")).first, 600);

    // The part's fill shows in its colour, its hole shows the plate.
    Levha tek(0, 100, 100);
    tek.parcalar = {{1, 0, false, 30, 30}};
    levha_png(is_, tek, p, 6.0);
    const Okunan_resim r(p);
    const std::array<int, 3> dolu = r.piksel(35, 35), bos = r.piksel(45, 45);
    EXPECT_GT(dolu[2], dolu[0]);           // #3B82F6 over the plate: blue above red
    EXPECT_EQ(bos, PLAKA_RENGI);  // the hole shows the plate

    EXPECT_THROW(levha_png(is_, Levha(0, 0, 100), p), DegerHatasi);
    EXPECT_THROW(levha_png(is_, Levha(0, 100, 100), p, 0.0), DegerHatasi);
    EXPECT_THROW(levha_png(is_, Levha(0, 100, 100), p, 1e6), DegerHatasi);
    // A roll a kilometre long stays within the pixel cap.
    const std::pair<int, int> rulo = png_boyu(levha_png(is_, Levha(0, 1500, 1e6), p));
    EXPECT_EQ(rulo.first, 675);
    EXPECT_LE(static_cast<double>(rulo.first) * rulo.second, RESIM_PIKSEL_AZAMI + 1000);
    EXPECT_LE(rulo.second, RESIM_KENAR_AZAMI_PX);
    // No file is left when the picture fails.
    const fs::path yok = klasor.yol() / "yok.png";
    Levha bozuk(0, 100, 100);
    bozuk.parcalar = {{9, 0, false, 0, 0}};
    EXPECT_THROW(levha_png(is_, bozuk, yok), DegerHatasi);
    EXPECT_FALSE(fs::exists(yok));
}

// A plate whose two slots cross in a plus, and one with a row of holes
// over its edge: the picture leaves open all the holes cover, the crossing
// and what lies past the outline, as the laser cuts it; the material
// between keeps the part's colour.
TEST_F(CiktiFiksturu, ResimKesisenDelikleriAcikBirakir) {
    const fs::path d = klasor.yol() / "arti.dxf";
    std::ofstream(d) << dxf_metni({dikdortgen(0, 0, 80, 80), dikdortgen(15, 35, 50, 10), dikdortgen(35, 15, 10, 50)});
    std::ofstream(klasor.yol() / "kenar.dxf")
        << dxf_metni({dikdortgen(0, 0, 80, 60), daire(20, 60, 10), daire(34, 60, 10)});
    Is is_;
    for (const char* ad : {"arti.dxf", "kenar.dxf"}) {
        Dosya_okuma o = dosyayi_oku((klasor.yol() / ad).string());
        ASSERT_EQ(o.parcalar->size(), 1u) << ad;
        is_.parca_ekle({(*o.parcalar)[0]});
    }
    const fs::path p = klasor.yol() / "arti.png";
    for (const double inc : {6.0, 9.0}) {
        SCOPED_TRACE(inc);
        Levha arti(0, 100, 100);
        arti.parcalar = {{0, 0, false, 10, 10}};
        levha_png(is_, arti, p, inc);
        const Okunan_resim a(p);
        EXPECT_EQ(a.piksel(50, 50), PLAKA_RENGI);  // where both slots cut
        EXPECT_EQ(a.piksel(30, 50), PLAKA_RENGI);
        EXPECT_EQ(a.piksel(50, 70), PLAKA_RENGI);
        EXPECT_NE(a.piksel(15, 15), PLAKA_RENGI);
        EXPECT_NE(a.piksel(30, 30), PLAKA_RENGI);
        // The row of holes past the top edge: open in the part, nothing
        // drawn above it.
        Levha kenar(0, 100, 100);
        kenar.parcalar = {{1, 0, false, 10, 10}};
        levha_png(is_, kenar, p, inc);
        const Okunan_resim k(p);
        EXPECT_EQ(k.piksel(37, 68), PLAKA_RENGI);  // both holes, inside the plate
        EXPECT_EQ(k.piksel(37, 73), PLAKA_RENGI);  // both holes, past it
        EXPECT_EQ(k.piksel(30, 75), PLAKA_RENGI);
        EXPECT_NE(k.piksel(60, 40), PLAKA_RENGI);
    }
}

TEST_F(CiktiFiksturu, GeometriDxfEzdxfIleOkunur) {
    Levha l = levha();
    l.etiketler = {2};
    const fs::path p = klasor.yol() / "g.dxf";
    EXPECT_EQ(geometri_dxf(is_, l, p, true), p);
    auto o = ezdxf_oku(p);
    if (!o) GTEST_SKIP() << "ezdxf yok";
    EXPECT_EQ(o->hata, 0);
    EXPECT_EQ(o->birim, 4);
    for (const auto& [ad, r] : DXF_KATMANLARI) EXPECT_EQ(o->renkler.at(std::string(ad)), r) << ad;
    // Part 0 twice from its entities: four lines and a circle each, the
    // mirrored circle kept a circle.
    EXPECT_EQ(o->sayilar.at("KESIM LINE"), 8);
    EXPECT_EQ(o->sayilar.at("KESIM CIRCLE"), 2);
    // Part 1 (no entities) and part 2 (a text among them) from contours:
    // outer contour and hole, and one outer contour.
    EXPECT_EQ(o->sayilar.at("KESIM LWPOLYLINE"), 3);
    EXPECT_EQ(o->sayilar.count("KESIM TEXT"), 0u);
    EXPECT_GT(o->sayilar.at("ISARETLEME LWPOLYLINE"), 0);  // the label of copy 2
    EXPECT_EQ(o->sayilar.at("PLAKA LWPOLYLINE"), 1);
    EXPECT_EQ(o->sayilar.at("ARTIK LINE"), 1);
    EXPECT_EQ(o->sayilar.at("ISKELET LINE"), 1);
    EXPECT_EQ(o->son, "ISKELET");
    EXPECT_NEAR(o->kutu[0], 0, 1e-6);
    EXPECT_NEAR(o->kutu[2], 1000, 1e-6);
    EXPECT_NEAR(o->kutu[3], 500, 1e-6);

    // Copy 1 is mirrored and turned 90°: its circle centre (25, 25) lands at
    // (300 - 25, 20 - 25).
    const dxf::Belge b = dxf::oku(p);
    int daireler = 0;
    for (const dxf::Varlik& v : b.model)
        if (v.tur == "CIRCLE" && std::abs(v.p1.x - 275) < 1e-6 && std::abs(v.p1.y + 5) < 1e-6) ++daireler;
    EXPECT_EQ(daireler, 1);
}

// The sheet's DXF draws the skeleton and remnant lines as the plan cuts
// them: a reader of the drawing cuts what it is given, so a line a copy was
// moved onto is drawn cut back at that copy, half the kerf off it.
TEST_F(CiktiFiksturu, GeometriDxfLevhaCizgileriKopyadanKesilir) {
    Is is_;
    is_.parcalar.push_back(geometriden_parca("K", "", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {}));
    is_.ayarlar["kerf"] = 0.4;
    Levha l(0, 200, 100);
    l.parcalar = {{0, 0, false, 40, 40}};
    l.iskelet = {{0, 50, 200, 50}};
    l.artik_cizgiler = {{50, 0, 50, 100}};
    const fs::path p = klasor.yol() / "c.dxf";
    geometri_dxf(is_, l, p, true);
    std::map<std::string, double> uzunluk;
    std::map<std::string, int> sayi;
    for (const dxf::Varlik& v : dxf::oku(p).model)
        if (v.tur == "LINE") {
            const std::string katman = v.katman.value_or("");
            uzunluk[katman] += std::hypot(v.p2.x - v.p1.x, v.p2.y - v.p1.y);
            ++sayi[katman];
            for (double t : {0.0, 0.5, 1.0}) {
                const double x = v.p1.x + t * (v.p2.x - v.p1.x), y = v.p1.y + t * (v.p2.y - v.p1.y);
                EXPECT_FALSE(x > 39.81 && x < 60.19 && y > 39.81 && y < 60.19) << katman << " " << x << ", " << y;
            }
        }
    EXPECT_EQ(sayi["ISKELET"], 2);
    EXPECT_NEAR(uzunluk["ISKELET"], 200 - 20.4, 1e-6);
    EXPECT_EQ(sayi["ARTIK"], 2);
    EXPECT_NEAR(uzunluk["ARTIK"], 100 - 20.4, 1e-6);
}

TEST_F(CiktiFiksturu, SatirSonuIcerenVarlikKopyalanmaz) {
    dxf::Varlik v = dxf::cizgi({0, 0, 0}, {30, 0, 0}, "0");
    EXPECT_TRUE(kopyalanabilir_varlik(v));
    v.gruplar.push_back({1001, "APP\n  0\nCIRCLE"});
    EXPECT_FALSE(kopyalanabilir_varlik(v));
    dxf::Varlik k = dxf::cizgi({0, 0, 0}, {30, 0, 0}, "0");
    k.katman = "A\r\n0";
    EXPECT_FALSE(kopyalanabilir_varlik(k));
    EXPECT_FALSE(kopyalanabilir_varlik(dxf::yazi("A", 5, {0, 0, 0}, "0")));
    EXPECT_FALSE(kopyalanabilir_varlik(dxf::nokta({0, 0, 0}, "0")));

    // Such a part is written from its contours: no group injection reaches the file.
    is_.parcalar[2]->varliklar = {std::make_shared<dxf::Varlik>(k)};
    Levha l(0, 100, 100);
    l.parcalar = {{2, 0, false, 10, 10}};
    const fs::path p = klasor.yol() / "h.dxf";
    geometri_dxf(is_, l, p);
    const dxf::Belge b = dxf::oku(p);
    ASSERT_EQ(b.model.size(), 1u);
    EXPECT_EQ(b.model[0].tur, "LWPOLYLINE");
    EXPECT_EQ(b.model[0].katman, "KESIM");
}

TEST_F(CiktiFiksturu, KesimYoluDxfEzdxfIleOkunur) {
    Levha l = levha();
    l.duraklama = {0};
    const KesimPlani plan = kesim_plani(is_, l);
    int bos = 0, kesim = 0, artik = 0, iskelet = 0, sogutma = 0, duraklama = 0;
    for (const auto& [a, c] : plan.bos_hareketler) bos += std::hypot(c.x - a.x, c.y - a.y) > 0.01;
    for (const KonturAdimi& s : plan.adimlar) {
        int n = 0;
        for (const Nokta_listesi& q : s.kesim_parcalari()) n += q.size() >= 2;
        (s.tip == "artik" ? artik : s.tip == "iskelet" ? iskelet : kesim) += n;
        sogutma += static_cast<int>(s.sogutma.size());
        duraklama += s.duraklama;
    }
    ASSERT_GT(duraklama, 0);
    const fs::path p = klasor.yol() / "k.dxf";
    EXPECT_EQ(kesim_yolu_dxf(is_, l, p, true), p);
    auto o = ezdxf_oku(p);
    if (!o) GTEST_SKIP() << "ezdxf yok";
    EXPECT_EQ(o->hata, 0);
    EXPECT_EQ(o->sayilar["BOS_HAREKET LINE"], bos);
    EXPECT_EQ(o->sayilar["KESIM LWPOLYLINE"], kesim);
    EXPECT_EQ(o->sayilar["ARTIK LWPOLYLINE"], artik);
    EXPECT_EQ(o->sayilar["ISKELET LWPOLYLINE"], iskelet);
    EXPECT_EQ(o->sayilar["SOGUTMA POINT"], sogutma);
    EXPECT_EQ(o->sayilar["DURAKLAMA POINT"], duraklama);
    EXPECT_EQ(o->sayilar["DURAKLAMA TEXT"], duraklama);
    EXPECT_EQ(o->sayilar["PLAKA LWPOLYLINE"], 1);
    EXPECT_EQ(o->son, "PLAKA");
    for (const auto& [ad, r] : DXF_KATMANLARI) EXPECT_EQ(o->renkler.at(std::string(ad)), r) << ad;
    EXPECT_NEAR(o->kutu[2], 1000, 1e-6);

    // A plan without steps: the layers alone.
    const fs::path bos_p = klasor.yol() / "bos.dxf";
    kesim_yolu_dxf(is_, Levha(0, 100, 100), bos_p);
    auto ob = ezdxf_oku(bos_p);
    EXPECT_TRUE(ob->sayilar.empty());
    EXPECT_EQ(ob->renkler.at("TABAKA"), 30);
}

TEST(CiktiDosyaAdi, TemizlenirVeKlasordeKalir) {
    const std::pair<std::string, std::string> tablo[] = {
        {"Flanş 40/2", "Flanş 40_2"},  {"  a b  ", "a b"},       {"..", "yedek"},
        {".", "yedek"},                {"", "yedek"},            {"../../etc/passwd", ".._.._etc_passwd"},
        {std::string("a\0b\nc", 5), "a_b_c"}, {"x\\y:z*?", "x_y_z__"}, {"İŞ-ğ_1.2", "İŞ-ğ_1.2"},
        {"\xff\xfe", "__"}};
    for (const auto& [ad, beklenen] : tablo) EXPECT_EQ(dosya_adi_temizle(ad, "yedek"), beklenen) << ad;
    EXPECT_EQ(dosya_adi_temizle(std::string(500, 'a'), "y").size(), DOSYA_ADI_AZAMI);
    EXPECT_EQ(dosya_adi_temizle(std::string(200, 'x') + "ş", "y").size(), DOSYA_ADI_AZAMI);

    std::set<std::string> kullanilan;
    const fs::path k = "/tmp/k";
    EXPECT_EQ(klasorde_dosya(k, "İş/1", ".lxds", kullanilan), k / "İş_1.lxds");
    EXPECT_EQ(klasorde_dosya(k, "İş/1", ".lxds", kullanilan), k / "İş_1_2.lxds");
    EXPECT_EQ(klasorde_dosya(k, "İş:1", ".lxds", kullanilan), k / "İş_1_3.lxds");
    EXPECT_EQ(klasorde_dosya(k, "..", ".nc", kullanilan), k / "yerlesim.nc");
    for (const std::string& ad : kullanilan) EXPECT_EQ((k / ad).parent_path(), k);

    // A file already in the folder keeps its name; asked not to look at the
    // folder (the caller asks the user), the name is given all the same.
    const fs::path d = fs::temp_directory_path() / ("klasorde_dosya_" + std::to_string(::getpid()));
    fs::create_directories(d);
    { std::ofstream(d / "cizim.dxf") << "musteri"; }
    std::set<std::string> bir, iki;
    EXPECT_EQ(klasorde_dosya(d, "cizim", ".dxf", bir), d / "cizim_2.dxf");
    EXPECT_EQ(klasorde_dosya(d, "cizim", ".dxf", bir), d / "cizim_3.dxf");
    EXPECT_EQ(klasorde_dosya(d, "cizim", ".dxf", iki, "yerlesim", false), d / "cizim.dxf");
    fs::remove_all(d);
}

// An inch drawing's entity and the part's contour land on the same spot.
// A point of a B-spline by de Boor's steps, as any reader evaluates the
// control points and knots a file gives (no weights).
dxf::Vec3 de_boor(const dxf::SplineVerisi& s, double t) {
    const int p = s.derece;
    const std::vector<double>& U = s.dugumler;
    std::size_t k = static_cast<std::size_t>(p);
    while (k + 1 < s.kontrol.size() && !(t < U[k + 1])) ++k;
    std::vector<dxf::Vec3> d(s.kontrol.begin() + static_cast<std::ptrdiff_t>(k) - p,
                             s.kontrol.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            const double u0 = U[k - p + j], u1 = U[k + 1 + j - r];
            const double a = u1 > u0 ? (t - u0) / (u1 - u0) : 0.0;
            d[j] = {d[j - 1].x * (1 - a) + d[j].x * a, d[j - 1].y * (1 - a) + d[j].y * a, 0};
        }
    return d[p];
}

double kenara(Nokta q, Nokta a, Nokta b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double u = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(q.x - a.x - u * dx, q.y - a.y - u * dy);
}

// Farthest any point of `a` lies from the polyline `b`.
double en_uzak(const Nokta_listesi& a, const Nokta_listesi& b) {
    double m = 0;
    for (const Nokta& q : a) {
        double e = 1e300;
        for (std::size_t i = 0; i + 1 < b.size(); ++i) e = std::min(e, kenara(q, b[i], b[i + 1]));
        m = std::max(m, e);
    }
    return m;
}

// A closed outline drawn as one SPLINE of 13 fit points and no control
// points, with a round hole: the geometry DXF writes the curve that was cut
// (control points and knots), so that a reader which lays its own curve
// through fit points gets the copies and the gap of the cut. Read back and
// evaluated by de Boor's steps, each copy's curve lies within 0.01 mm of the
// program's flattening of the part, turned and mirrored copies alike.
TEST(GeometriDxf, UydurmaNoktaliEgriKesilenEgriOlarakYazilir) {
    test::GeciciKlasor klasor;
    const std::vector<std::pair<double, double>> uydurma = {
        {125.0, 0.0},      {86.60254037844388, 35.0},  {37.5, 45.46633369868303},   {0.0, 70.0},
        {-62.5, 75.77722283113839}, {-86.60254037844388, 35.0}, {-75.0, 0.0},     {-86.60254037844386, -35.0},
        {-62.5, -75.77722283113836}, {0.0, -70.0},     {37.5, -45.46633369868303},  {86.60254037844378, -35.0},
        {125.0, 0.0}};
    Gruplar egri{{0, "SPLINE"}, {8, "0"}, {70, "0"}, {71, "3"}, {72, "0"}, {73, "0"}, {74, "13"}};
    for (auto [x, y] : uydurma) {
        egri.push_back({11, sayi(x)});
        egri.push_back({21, sayi(y)});
        egri.push_back({31, "0"});
    }
    const fs::path d = klasor.yol() / "egri.dxf";
    std::ofstream(d) << dxf_metni({egri, daire(0, 0, 15)});
    Parca_okuma o = dxf_oku(d.string());
    ASSERT_EQ(o.parcalar->size(), 1u);
    std::shared_ptr<Parca> p = (*o.parcalar)[0];
    p->cizgi_ile_yaz = false;
    ASSERT_EQ(p->delikler.size(), 1u);
    EXPECT_NEAR(p->genislik, 211.80, 0.01);
    EXPECT_NEAR(p->yukseklik, 158.27, 0.01);
    Is is_;
    is_.parca_ekle({p});
    const Levha l(0, 3000, 1500, {Yerlesim{0, 0, false, 200, 200}, Yerlesim{0, 0, false, 416.8, 200},
                                  Yerlesim{0, 90, true, 800, 400}, Yerlesim{0, 33, false, 1200, 600}});
    const fs::path g = klasor.yol() / "g.dxf";
    geometri_dxf(is_, l, g);

    std::vector<Nokta_listesi> egriler;
    for (const dxf::Varlik& v : dxf::oku(g).model) {
        if (v.tur != "SPLINE") continue;
        EXPECT_TRUE(v.spline.uydurma.empty()) << "fit points left for another reader to lay its own curve through";
        ASSERT_EQ(v.spline.dugumler.size(), v.spline.kontrol.size() + v.spline.derece + 1);
        const double t0 = v.spline.dugumler[v.spline.derece], t1 = v.spline.dugumler[v.spline.kontrol.size()];
        Nokta_listesi e;
        for (int i = 0; i <= 20000; ++i) {
            const dxf::Vec3 q = de_boor(v.spline, t0 + (t1 - t0) * i / 20000.0);
            e.push_back({q.x, q.y});
        }
        egriler.push_back(std::move(e));
    }
    ASSERT_EQ(egriler.size(), l.parcalar.size());
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        SCOPED_TRACE(i);
        const Yerlesim& y = l.parcalar[i];
        Nokta_listesi dis = donustur(p->dis, y.aci, y.x, y.y, y.ayna);
        dis.push_back(dis.front());
        // The copy's own curve: the one whose middle lies nearest its outline's.
        const auto orta = [](const Nokta_listesi& c) {
            const auto [x0, x1] = std::minmax_element(c.begin(), c.end(), [](Nokta a, Nokta b) { return a.x < b.x; });
            const auto [y0, y1] = std::minmax_element(c.begin(), c.end(), [](Nokta a, Nokta b) { return a.y < b.y; });
            return Nokta{(x0->x + x1->x) / 2, (y0->y + y1->y) / 2};
        };
        const Nokta m = orta(dis);
        std::size_t en = 0;
        for (std::size_t k = 1; k < egriler.size(); ++k)
            if (std::hypot(orta(egriler[k]).x - m.x, orta(egriler[k]).y - m.y) <
                std::hypot(orta(egriler[en]).x - m.x, orta(egriler[en]).y - m.y))
                en = k;
        EXPECT_LE(en_uzak(dis, egriler[en]), 0.01);
        // The curve leaves the flattening by no more than the flattening's own chords.
        EXPECT_LE(en_uzak(egriler[en], dis), EGRI_HASSASIYETI_MM + 0.01);
    }
    // ezdxf, where it is installed, draws the unturned copy in the box that was cut.
    if (const auto k = test::ezdxf_betigi("from ezdxf import bbox\n"
                                          "doc = ezdxf.readfile(sys.argv[1])\n"
                                          "e = doc.modelspace().query('SPLINE')[0]\n"
                                          "b = bbox.extents([e], fast=False)\n"
                                          "print(b.size.x, b.size.y)\n",
                                          g)) {
        std::istringstream ss(*k);
        double w = 0, h = 0;
        ss >> w >> h;
        EXPECT_NEAR(w, p->genislik, EGRI_HASSASIYETI_MM) << *k;
        EXPECT_NEAR(h, p->yukseklik, EGRI_HASSASIYETI_MM) << *k;
    }
}

TEST(CiktiMatrisi, DonusturIleAyniYer) {
    Parca p("P", "", {{0, 0}, {10, 0}, {10, 10}}, {}, {}, {}, {10, 20});
    p.birim_carpani = 25.4;
    const Yerlesim y{0, 90, true, 100, 50};
    const dxf::Vec3 q = _matris(p, y).nokta({11, 20, 0});
    EXPECT_NEAR(q.x, 100, 1e-9);
    EXPECT_NEAR(q.y, 24.6, 1e-9);
    const Nokta d = donustur({{25.4, 0}}, y.aci, y.x, y.y, y.ayna)[0];
    EXPECT_NEAR(d.x, q.x, 1e-9);
    EXPECT_NEAR(d.y, q.y, 1e-9);
}

}  // namespace
}  // namespace velmorak
