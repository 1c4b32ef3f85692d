// Writing: new documents read back by our reader and by an independent one
// (python3-ezdxf, whose audit must find no error), transformed copies that
// keep their kind, and the extrusion normalisation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dxf/dxf.h"

using namespace velmorak;
using namespace velmorak::dxf;
namespace fs = std::filesystem;

namespace {

struct GeciciKlasor {
    fs::path yol;
    GeciciKlasor() {
        std::string s = (fs::temp_directory_path() / "dxf_yazma_XXXXXX").string();
        yol = mkdtemp(s.data());
    }
    ~GeciciKlasor() {
        std::error_code e;
        fs::remove_all(yol, e);
    }
};

// Runs the independent reader on a file we wrote: audit error and fix
// counts, then the model-space entity types. Empty when it is not installed.
std::string ezdxf_denetle(const fs::path& dosya) {
    if (!fs::exists("/usr/bin/python3")) return {};
    std::string betik =
        "import sys\n"
        "try:\n"
        "    import ezdxf\n"
        "except ImportError:\n"
        "    sys.exit(3)\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "a = doc.audit()\n"
        "print(len(a.errors), len(a.fixes), doc.dxfversion, doc.header.get('$INSUNITS'))\n"
        "for e in doc.modelspace():\n"
        "    print(e.dxftype(), e.dxf.layer)\n"
        "for l in doc.layers:\n"
        "    print('LAYER', l.dxf.name, l.dxf.color)\n";
    fs::path b = dosya.parent_path() / "denetle.py";
    std::ofstream(b) << betik;
    std::string komut = "/usr/bin/python3 '" + b.string() + "' '" + dosya.string() + "' 2>&1";
    FILE* p = popen(komut.c_str(), "r");
    if (!p) return {};
    std::string cikti;
    std::array<char, 4096> t;
    std::size_t n;
    while ((n = fread(t.data(), 1, t.size(), p)) > 0) cikti.append(t.data(), n);
    int durum = pclose(p);
    if (WIFEXITED(durum) && WEXITSTATUS(durum) == 3) return {};
    return cikti;
}

Belge ornek_belge(Surum s) {
    Belge b = yeni_belge(s);
    b.baslik_ayarla("$INSUNITS", 4);
    for (auto [ad, renk] : {std::pair{"KESIM", 7}, std::pair{"PLAKA", 5}, std::pair{"TABAKA", 30}})
        b.katman_ekle(ad, renk);
    b.ekle(lwpolyline({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true, "PLAKA"));
    b.ekle(cizgi({0, 0, 0}, {10, 10, 0}, "KESIM"));
    b.ekle(nokta({5, 5, 0}, "TABAKA"));
    b.ekle(yazi("DUR şğ", 5, {1, 2, 0}, "KESIM"));
    return b;
}

}  // namespace

TEST(DxfYazma, YeniBelgeGeriOkunur) {
    GeciciKlasor k;
    for (Surum s : {Surum::R2010, Surum::R12}) {
        SCOPED_TRACE(s == Surum::R12 ? "R12" : "R2010");
        fs::path f = k.yol / (s == Surum::R12 ? "r12.dxf" : "r2010.dxf");
        kaydet(ornek_belge(s), f, s);
        Belge g = oku(f);
        EXPECT_EQ(g.surum, s == Surum::R12 ? "AC1009" : "AC1024");
        EXPECT_EQ(g.baslik_tamsayi("$INSUNITS", 0), 4);
        ASSERT_EQ(g.model.size(), 4u);
        EXPECT_EQ(g.model[0].tur, s == Surum::R12 ? "POLYLINE" : "LWPOLYLINE");
        EXPECT_TRUE(g.model[0].kapali);
        EXPECT_EQ(g.model[0].katman.value_or(""), "PLAKA");
        EXPECT_EQ(g.model[3].metin, "DUR şğ");
        ASSERT_NE(g.katman("TABAKA"), nullptr);
        EXPECT_EQ(g.katman("TABAKA")->renk, 30);

        std::string e = ezdxf_denetle(f);
        if (e.empty()) continue;
        EXPECT_EQ(e.substr(0, e.find(' ', e.find(' ') + 1)), "0 0") << e;  // no audit error, nothing fixed
        EXPECT_NE(e.find(s == Surum::R12 ? "AC1009" : "AC1024"), std::string::npos) << e;
        EXPECT_NE(e.find("LAYER TABAKA 30"), std::string::npos) << e;
        EXPECT_NE(e.find("POINT TABAKA"), std::string::npos) << e;
    }
}

// Copies of a read document's entities placed by a matrix, as nested part
// output does: an arc stays an arc, a mirrored one ends with +Z extrusion.
TEST(DxfYazma, DonusturulmusKopyalar) {
    Belge kaynak = yeni_belge();
    Varlik yay;
    yay.tur = "ARC";
    yay.katman = "X";
    yay.p1 = {10, 20, 0};
    yay.yaricap = 5;
    yay.bas_aci = 0;
    yay.son_aci = 90;
    yay.renk = 1;
    Varlik elips;
    elips.tur = "ELLIPSE";
    elips.p2 = {4, 0, 0};
    elips.oran = 0.5;
    Varlik sp;
    sp.tur = "SPLINE";
    sp.spline.derece = 2;
    sp.spline.kontrol = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    sp.spline.dugumler = {0, 0, 0, 1, 1, 1};
    Varlik lw = lwpolyline({{0, 0}, {10, 0}}, false, "X");
    lw.lw_koseler[0].bulge = 0.5;

    // Unit 25.4, mirrored, rotated 90 degrees, moved: steps applied in this order.
    Matris44 m = Matris44::oteleme(100, 50) * Matris44::z_donme(M_PI / 2) * Matris44::olcekleme(-1, 1, 1) *
                 Matris44::olcekleme(25.4, 25.4, 1) * Matris44::oteleme(-10, -20);
    Vec3 p = m.nokta({11, 20, 0});
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 24.6, 1e-9);

    Belge hedef = yeni_belge();
    std::vector<std::vector<Vec3>> beklenen;
    for (const Varlik& v : {yay, elips, sp, lw}) {
        Varlik k = ayrik_kopya(v);
        // World geometry of the source, placed by the matrix (an affine map
        // carries Bezier control points exactly).
        Yol y = yol_yap(v);
        for (AltYol& a : y.parcalar) {
            a.baslangic = m.nokta(a.baslangic);
            for (Segment& sg : a.segmentler) {
                sg.k1 = m.nokta(sg.k1);
                sg.k2 = m.nokta(sg.k2);
                sg.bitis = m.nokta(sg.bitis);
            }
        }
        beklenen.push_back(duzlestir(y, 0.001));
        donustur(k, m);
        EXPECT_EQ(k.tur, v.tur);
        ekstruzyonu_duzelt(k);
        if (k.tur != "SPLINE") { EXPECT_DOUBLE_EQ(k.ekstruzyon.z, 1) << k.tur; }
        katman_ata(k, "KESIM");
        hedef.ekle(k);
    }
    EXPECT_EQ(hedef.model[0].renk, 1);  // attributes other than the layer are kept

    GeciciKlasor kl;
    fs::path f = kl.yol / "kopya.dxf";
    kaydet(hedef, f);
    Belge g = oku(f);
    ASSERT_EQ(g.model.size(), 4u);
    for (std::size_t i = 0; i < g.model.size(); ++i) {
        SCOPED_TRACE(g.model[i].tur);
        EXPECT_EQ(g.model[i].tur, hedef.model[i].tur);
        EXPECT_EQ(g.model[i].katman.value_or(""), "KESIM");
        std::vector<Vec3> sonra = duzlestir(yol_yap(g.model[i]), 0.001);
        // Same curve: same end points (a mirrored arc runs the other way
        // round) and every point within the flattening distances.
        bool ters = std::hypot(sonra.front().x - beklenen[i].front().x, sonra.front().y - beklenen[i].front().y) > 1e-6;
        const Vec3& b0 = ters ? beklenen[i].back() : beklenen[i].front();
        const Vec3& b1 = ters ? beklenen[i].front() : beklenen[i].back();
        EXPECT_NEAR(sonra.front().x, b0.x, 1e-6);
        EXPECT_NEAR(sonra.front().y, b0.y, 1e-6);
        EXPECT_NEAR(sonra.back().x, b1.x, 1e-6);
        EXPECT_NEAR(sonra.back().y, b1.y, 1e-6);
        for (const Vec3& q : sonra) {
            double en_yakin = 1e300;
            for (std::size_t j = 1; j < beklenen[i].size(); ++j) {
                Vec3 a = beklenen[i][j - 1], b = beklenen[i][j];
                double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
                double t = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
                en_yakin = std::min(en_yakin, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
            }
            EXPECT_LT(en_yakin, 0.003);
        }
    }
    std::string e = ezdxf_denetle(f);
    if (!e.empty()) {
        EXPECT_EQ(e.substr(0, 4), "0 0 ") << e;
        EXPECT_NE(e.find("ARC KESIM"), std::string::npos) << e;
    }
}

TEST(DxfYazma, TurunuKoruyamayanlarReddedilir) {
    Varlik d;
    d.tur = "CIRCLE";
    d.yaricap = 1;
    EXPECT_THROW(donustur(d, Matris44::olcekleme(2, 1, 1)), DonusturulemezHatasi);
    EXPECT_EQ(d.tur, "CIRCLE");
    EXPECT_DOUBLE_EQ(d.yaricap, 1);
    for (const char* t : {"INSERT", "HATCH", "DIMENSION", "MLEADER"}) {
        Varlik v;
        v.tur = t;
        EXPECT_THROW(donustur(v, Matris44{}), DonusturulemezHatasi) << t;
    }
    // The writer refuses what it cannot write instead of writing a broken file.
    Belge b = yeni_belge();
    Varlik h;
    h.tur = "HATCH";
    b.ekle(h);
    EXPECT_THROW(yaz(b), DonusturulemezHatasi);
    Belge r = yeni_belge(Surum::R12);
    r.ekle(d);
    Varlik e;
    e.tur = "ELLIPSE";
    e.p2 = {1, 0, 0};
    r.ekle(e);
    EXPECT_THROW(yaz(r, Surum::R12), DonusturulemezHatasi);
    EXPECT_THROW(b.katman_ekle("A<B", 1), DegerHatasi);
    EXPECT_THROW(b.katman_ekle("A", 0), DegerHatasi);
}

// A full ellipse placed at any angle,
// mirrored or not, keeps the parameters 0 and 2π exactly; a part of an
// ellipse keeps its sweep. Rounding once left a start of -3.75e-33, which
// some readers take for an empty arc.
TEST(DxfYazma, TamElipsParametreleriDonuktenSonraSifirVeTamTur) {
    Varlik el;
    el.tur = "ELLIPSE";
    el.p1 = {50, 30, 0};
    el.p2 = {20, 0, 0};
    for (double oran : {0.5, 0.3}) {
        el.oran = oran;
        Varlik yarim = el;
        yarim.bas_param = 0.25;
        yarim.son_param = 0.25 + M_PI;
        for (int aci = 0; aci < 360; ++aci)
            for (bool ayna : {false, true}) {
                SCOPED_TRACE(std::to_string(aci) + (ayna ? " mirrored, ratio " : ", ratio ") + std::to_string(oran));
                Matris44 m = Matris44::z_donme(aci * M_PI / 180.0) * Matris44::olcekleme(ayna ? -1 : 1, 1, 1);
                Varlik k = ayrik_kopya(el);
                donustur(k, m);
                if (ayna) ekstruzyonu_duzelt(k);
                EXPECT_EQ(k.bas_param, 0.0);
                EXPECT_EQ(k.son_param, 2 * M_PI);
                Varlik y = ayrik_kopya(yarim);
                donustur(y, m);
                if (ayna) ekstruzyonu_duzelt(y);
                EXPECT_NEAR(y.son_param - y.bas_param, M_PI, 1e-9);
            }
    }
}

// Extrusion (0, 0, -1) rewritten to (0, 0, 1): the world geometry stays.
TEST(DxfYazma, EkstruzyonDuzeltme) {
    Varlik yay;
    yay.tur = "ARC";
    yay.p1 = {10, 5, 0};
    yay.yaricap = 2;
    yay.bas_aci = 30;
    yay.son_aci = 100;
    Varlik lw = lwpolyline({{0, 0}, {4, 0}, {4, 3}}, false, "0");
    lw.lw_koseler[1].bulge = 0.3;
    Varlik el;
    el.tur = "ELLIPSE";
    el.p1 = {1, 1, 0};
    el.p2 = {3, 1, 0};
    el.oran = 0.4;
    el.bas_param = 0.5;
    el.son_param = 2;
    for (Varlik v : {yay, lw, el}) {
        SCOPED_TRACE(v.tur);
        v.ekstruzyon = {0, 0, -1};
        auto once = duzlestir(yol_yap(v), 0.0001);
        ASSERT_TRUE(ekstruzyonu_duzelt(v));
        EXPECT_DOUBLE_EQ(v.ekstruzyon.z, 1);
        auto sonra = duzlestir(yol_yap(v), 0.0001);
        // Same set of points; the direction of travel may turn round.
        bool ayni_yon = std::hypot(once.front().x - sonra.front().x, once.front().y - sonra.front().y) < 1e-6;
        const Vec3& a0 = once.front();
        const Vec3& a1 = once.back();
        const Vec3& b0 = ayni_yon ? sonra.front() : sonra.back();
        const Vec3& b1 = ayni_yon ? sonra.back() : sonra.front();
        EXPECT_NEAR(a0.x, b0.x, 1e-9);
        EXPECT_NEAR(a0.y, b0.y, 1e-9);
        EXPECT_NEAR(a1.x, b1.x, 1e-9);
        EXPECT_NEAR(a1.y, b1.y, 1e-9);
        EXPECT_NEAR(once[once.size() / 2].x, (ayni_yon ? sonra[sonra.size() / 2] : sonra[(sonra.size() - 1) / 2]).x,
                    1e-3);
    }
    Varlik dz = yay;
    EXPECT_FALSE(ekstruzyonu_duzelt(dz));  // already +Z: nothing to do
}
