// Parts read again from their drawings when a project opens: the stored
// check record, the drawing moved next to the project, and the fallbacks to
// the embedded geometry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/errors.h"
#include "model/nest_model.h"
#include "ortak/dosya.h"
#include "parts/cizim_kontrol.h"
#include "parts/dxf_fikstur.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

using test::oku;
using test::yaz;

// A millimetre drawing of closed rectangles (x, y, w, h).
std::string dikdortgenler_dxf(const std::vector<std::array<double, 4>>& kutular) {
    std::ostringstream s;
    s << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
      << "0\nSECTION\n2\nENTITIES\n";
    for (const auto& [x, y, w, h] : kutular) {
        s << "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
        for (auto [px, py] : {std::pair{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}})
            s << "10\n" << px << "\n20\n" << py << "\n";
    }
    s << "0\nENDSEC\n0\nEOF\n";
    return s.str();
}

Json ck_kaydi() {
    return Json{{"ayar", {{"birim_modu", "Metrik"}}}, {"kapat", Json::array()}, {"sil", Json::array()},
                {"kes", Json::array()}, {"birak", Json::array()}, {"isaret", Json::array()}};
}

struct ModelCizimTest : ::testing::Test {
    fs::path klasor, cizim, proje;
    void SetUp() override {
        klasor = fs::path(::testing::TempDir()) /
                 ("model_cizim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor / "cizimler");
        fs::create_directories(klasor / "proje");
        cizim = klasor / "cizimler" / "levha.dxf";
        proje = klasor / "proje" / "is.nest";
        yaz(cizim, dikdortgenler_dxf({{0, 0, 100, 50}, {200, 0, 30, 20}}));
    }
    void TearDown() override { fs::remove_all(klasor); }

    // Saves a job made of the drawing's parts, as the nesting window adds them.
    std::string kaydet() {
        auto parcalar = dxf_oku_sirali(cizim.string(), ck_kaydi());
        EXPECT_EQ(parcalar.size(), 2u);
        for (auto& p : parcalar) p->ck = ck_kaydi();
        Is is;
        is.ad = "iş";
        is.parca_ekle(parcalar);
        is.levhalar = {Levha(0, 1500, 3000, {Yerlesim{0}, Yerlesim{1, 0, false, 300, 0}})};
        is.kaydet(proje.string());
        return oku(proje);
    }
    Json kayit() { return json_oku(oku(proje)); }
    void kayit_yaz(const Json& j) { yaz(proje, json_yaz(j, {.ascii = false})); }
};

bool cizimden(const Parca& p) { return !p.varliklar.empty() && !p.cizgi_ile_yaz.value_or(false); }

TEST_F(ModelCizimTest, ReadAgainNumbersThePartsInOrder) {
    auto parcalar = dxf_oku_sirali(cizim.string(), ck_kaydi());
    ASSERT_EQ(parcalar.size(), 2u);
    for (std::size_t i = 0; i < parcalar.size(); ++i) EXPECT_EQ(*parcalar[i]->dosya_sira, static_cast<int>(i));
    auto duz = dxf_oku_sirali(cizim.string());  // no record: the plain reader
    ASSERT_EQ(duz.size(), 2u);
    EXPECT_DOUBLE_EQ(duz[0]->alan, parcalar[0]->alan);

    Json bozuk = ck_kaydi();
    bozuk["kapat"] = Json::array({5});
    EXPECT_THROW(dxf_oku_sirali(cizim.string(), bozuk), Hata);
    EXPECT_THROW(dxf_oku_sirali((klasor / "yok.dxf").string(), ck_kaydi()), Hata);
}

TEST_F(ModelCizimTest, OpeningReadsTheDrawingAgainAndSavesTheSameFile) {
    const std::string ilk = kaydet();
    auto [is, eksik] = Is::ac(proje.string());
    EXPECT_TRUE(eksik.empty());
    ASSERT_EQ(is.parcalar.size(), 2u);
    for (const auto& p : is.parcalar) {
        EXPECT_TRUE(cizimden(*p));
        EXPECT_EQ(*p->ck, ck_kaydi());
    }
    EXPECT_NE(is.parcalar[0].get(), is.parcalar[1].get());
    is.kaydet(proje.string());
    EXPECT_EQ(oku(proje), ilk);

    // Moved next to the project: found there by its file name.
    fs::rename(cizim, klasor / "proje" / "levha.dxf");
    auto [tasinan, eksik2] = Is::ac(proje.string());
    EXPECT_TRUE(eksik2.empty());
    ASSERT_EQ(tasinan.parcalar.size(), 2u);
    EXPECT_TRUE(cizimden(*tasinan.parcalar[0]));
    EXPECT_TRUE(cizimden(*tasinan.parcalar[1]));

    // A path written on Windows is found the same way.
    Json j = kayit();
    for (Json& p : j["parcalar"]) p["dosya"] = "C:\\isler\\levha.dxf";
    kayit_yaz(j);
    auto [pencereden, eksik3] = Is::ac(proje.string());
    EXPECT_TRUE(eksik3.empty());
    EXPECT_TRUE(cizimden(*pencereden.parcalar.at(0)));
}

TEST_F(ModelCizimTest, EmbeddedGeometryStandsInWhenTheDrawingNoLongerDescribesThePart) {
    kaydet();
    const Json saglam = kayit();
    struct Durum { const char* ad; void (*degistir)(Json&); bool cizimden; };
    const Durum tablo[] = {
        {"elle düzenlendi", [](Json& p) { p["duzenlendi"] = true; }, false},
        {"sıra yok", [](Json& p) { p["sira"] = 2; }, false},
        {"bozuk karar", [](Json& p) { p["ck"]["kapat"] = Json::array({"x"}); }, false},
        {"alan farkı > 1", [](Json& p) {
             for (Json& n : p["geo"]["dis"]) n = Json::array({n[0].get<double>() * 1.1, n[1].get<double>() * 1.1});
         }, false},
        {"kayıtsız okuma", [](Json& p) { p["ck"] = nullptr; }, true},
        {"anahtar sırası", [](Json& p) {
             Json ters = Json::object();
             for (auto it = p["ck"].rbegin(); it != p["ck"].rend(); ++it) ters[it.key()] = it.value();
             p["ck"] = ters;
         }, true},
    };
    for (const auto& d : tablo) {
        Json j = saglam;
        d.degistir(j["parcalar"][0]);
        kayit_yaz(j);
        auto [is, eksik] = Is::ac(proje.string());
        EXPECT_TRUE(eksik.empty()) << d.ad;
        ASSERT_EQ(is.parcalar.size(), 2u) << d.ad;
        EXPECT_EQ(cizimden(*is.parcalar[0]), d.cizimden) << d.ad;
        EXPECT_TRUE(cizimden(*is.parcalar[1])) << d.ad;
    }

    // Without the drawing and without embedded geometry the part is missing.
    Json j = saglam;
    j["parcalar"][0].erase("geo");
    fs::remove(cizim);
    kayit_yaz(j);
    auto [is, eksik] = Is::ac(proje.string());
    EXPECT_EQ(eksik, (std::vector<std::string>{cizim.string()}));
    ASSERT_EQ(is.parcalar.size(), 1u);
    EXPECT_EQ(is.levhalar.at(0).parcalar.size(), 1u);
    EXPECT_EQ(is.levhalar[0].parcalar[0].tur, 0);
}

// Every part the reading of a drawing makes is saved and opened again with
// its area and holes, whether the open reads the drawing again or takes the
// embedded geometry: plates with holes crossing each other (their sum past
// the plate, neither inner point in the other, circles, a square whose box
// lies in a star's, a row of circles on the plate's edge), at several sizes
// and places.
TEST_F(ModelCizimTest, CizimdenOkunanHerParcaKaydedilipAyniAlanlaAcilir) {
    using namespace fikstur;
    struct Durum {
        const char* ad;
        std::vector<Gruplar> (*cizim)(double k, double u);
    };
    const std::vector<Durum> durumlar = {
        {"toplamı levhayı geçen iki delik",
         [](double k, double u) {
             return std::vector<Gruplar>{dikdortgen(u, u, 100 * k, 100 * k), dikdortgen(u + 10 * k, u + 10 * k, 80 * k, 70 * k),
                                         dikdortgen(u + 10 * k, u + 20 * k, 80 * k, 70 * k)};
         }},
        {"çapraz kareler",
         [](double k, double u) {
             return std::vector<Gruplar>{dikdortgen(u, u, 100 * k, 100 * k), dikdortgen(u + 20 * k, u + 20 * k, 30 * k, 30 * k),
                                         dikdortgen(u + 40 * k, u + 35 * k, 30 * k, 30 * k)};
         }},
        {"kesişen daireler",
         [](double k, double u) {
             return std::vector<Gruplar>{dikdortgen(u, u, 100 * k, 100 * k), daire(u + 44 * k, u + 50 * k, 10 * k),
                                         daire(u + 56 * k, u + 50 * k, 10 * k), daire(u + 50 * k, u + 60 * k, 10 * k)};
         }},
        // A square on its corner whose inner point and box lie in a star.
        {"yıldızdaki kare",
         [](double k, double u) {
             auto l = [&](std::vector<std::pair<double, double>> n) {
                 for (auto& [x, y] : n) x = u + x * k, y = u + y * k;
                 return lw(n, true);
             };
             return std::vector<Gruplar>{
                 dikdortgen(u, u, 100 * k, 100 * k),
                 l({{44.418, 45.197}, {36.365, 37.514}, {44.048, 29.461}, {52.101, 37.144}}),
                 l({{61.724, 48.11}, {51.651, 46.338}, {45.475, 54.492}, {44.047, 44.363}, {34.384, 41.009},
                    {43.575, 36.522}, {43.779, 26.295}, {50.888, 33.65}, {60.676, 30.684}, {55.878, 39.717}}),
                 dikdortgen(u + 10 * k, u + 10 * k, 10 * k, 10 * k)};
         }},
        {"kenardaki daire sırası",
         [](double k, double u) {
             std::vector<Gruplar> v{dikdortgen(u, u, 100 * k, 100 * k), daire(u + 20 * k, u + 20 * k, 3 * k)};
             for (int i = 0; i < 10; ++i) v.push_back(daire(u + (10 + 8 * i) * k, u + 100 * k, 5 * k));
             return v;
         }},
        // Thousands of holes side by side, touching: their union is measured
        // past its first budget, at the reading and at every later judging.
        {"yan yana değen binlerce yuva",
         [](double k, double u) {
             std::vector<Gruplar> v{dikdortgen(u, u, 4002 * k, 52 * k)};
             for (int i = 0; i < 4000; ++i) v.push_back(dikdortgen(u + (1 + i) * k, u + k, k, 50 * k));
             return v;
         }},
    };
    for (const Durum& d : durumlar)
        for (const auto& [k, u] : {std::pair{1.0, 0.0}, {40.0, 0.0}, {1.0, 1e5}}) {
            SCOPED_TRACE(std::string(d.ad) + " x" + std::to_string(k) + " +" + std::to_string(u));
            yaz(cizim, dxf_metni(d.cizim(k, u)));
            const Dosya_okuma o = dosyayi_oku(cizim.string());
            ASSERT_FALSE(o.parcalar->empty());
            Is is;
            is.parca_ekle(*o.parcalar);
            ASSERT_NO_THROW(is.kaydet(proje.string()));
            for (const bool cizim_var : {true, false}) {
                SCOPED_TRACE(cizim_var);
                if (!cizim_var) fs::remove(cizim);
                auto [acilan, eksik] = Is::ac(proje.string());
                ASSERT_EQ(acilan.parcalar.size(), o.parcalar->size());
                for (std::size_t i = 0; i < acilan.parcalar.size(); ++i) {
                    const Parca& a = *(*o.parcalar)[i];
                    const Parca& b = *acilan.parcalar[i];
                    EXPECT_GT(b.alan, 0);
                    EXPECT_NEAR(b.alan, a.alan, 1e-6 * std::max(1.0, a.alan));
                    EXPECT_EQ(b.delikler.size(), a.delikler.size());
                }
                ASSERT_NO_THROW(acilan.kaydet(proje.string()));
            }
        }
}

}  // namespace
}  // namespace velmorak
