// The raster screening: masks, the FFT placement field against direct
// counting, the approximate score and the scanner's refusals and pool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "core/errors.h"
#include "engine/raster_nest.h"

namespace velmorak::raster {
namespace {

TamYol dikdortgen(Tam g, Tam y) { return {{0, 0}, {g, 0}, {g, y}, {0, y}}; }

std::vector<std::array<std::int32_t, 3>> kosular(std::initializer_list<std::array<std::int32_t, 3>> l) { return l; }

TEST(Maske, KenarKurallariVeGenisleme) {
    struct Durum {
        TamYol yol;
        int mh, mw;
        std::vector<std::array<std::int32_t, 3>> beklenen;
    };
    const Durum durumlar[] = {
        {dikdortgen(600, 400), 4, 5, kosular({{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}})},
        // Column 3's centre lies on x = 500 and counts; row 2's centres lie on y = 300 and do not.
        {dikdortgen(500, 300), 4, 5, kosular({{0, 0, 4}, {1, 0, 4}, {2, 0, 4}})},
        {dikdortgen(600, 50), 3, 5, {}},
        {{{0, 0}, {800, 0}, {400, 600}}, 5, 6, kosular({{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {3, 1, 4}})},
    };
    for (const Durum& d : durumlar) {
        const Sekil s(0, 0.0, d.yol, {});
        const Maske M = maske_yap(s, 200);
        EXPECT_EQ(M.mh, d.mh);
        EXPECT_EQ(M.mw, d.mw);
        EXPECT_EQ(M.kosular, d.beklenen);
    }
    EXPECT_EQ(maske_yap(Sekil(0, 0.0, dikdortgen(601, 400), {}), 200).mw, 6);
}

// A random grid of 5 to 34 cells a side with three stamps of a random mask
// (one to six cells a side, its first cell set) at random places.
std::pair<LevhaIzgarasi, Maske> rastgele_durum(std::mt19937& rng, const Cekirdek& c) {
    const int Hc = 5 + static_cast<int>(rng() % 30), Wc = 5 + static_cast<int>(rng() % 30);
    LevhaIzgarasi L = c.levha(Hc, Wc);
    Maske M;
    M.mh = 1 + static_cast<int>(rng() % 6);
    M.mw = 1 + static_cast<int>(rng() % 6);
    M.m = Izgara{M.mh, M.mw, std::vector<std::uint8_t>(static_cast<std::size_t>(M.mh * M.mw))};
    for (auto& x : M.m.h) x = rng() % 3 != 0;
    M.m.h[0] = 1;
    for (int a = 0; a < M.mh; ++a)
        for (int b = 0; b < M.mw; ++b)
            if (M.m.at(a, b)) M.kosular.push_back({a, b, b});
    for (int k = 0; k < 3; ++k)
        if (Hc >= M.mh && Wc >= M.mw)
            c.damga(L, M, static_cast<int>(rng() % static_cast<unsigned>(Hc - M.mh + 1)),
                    static_cast<int>(rng() % static_cast<unsigned>(Wc - M.mw + 1)));
    return {std::move(L), std::move(M)};
}

// FFT correlation and direct counting agree on random grids and masks, for
// every mode and extent.
TEST(FFTCekirdek, DogrudanSaymaylaAyni) {
    FFTCekirdek c;
    std::mt19937 rng(3);
    for (int deneme = 0; deneme < 40; ++deneme) {
        auto [L, M] = rastgele_durum(rng, c);
        const int Hc = L.Hc, Wc = L.Wc;
        for (int mod = 0; mod < 4; ++mod)
            for (int ext : {0, 7}) {
                const Yer f = c.en_iyi(L, {deneme, 0.0}, M, ext, mod);
                const Yer d = dogrudan_en_iyi(L, M, ext, mod);
                EXPECT_EQ(f, d) << "grid " << Hc << "x" << Wc << " mod " << mod;
            }
    }
}

TEST(FFTCekirdek, BosIzgaraYonleriVeSigmayanMaske) {
    FFTCekirdek c;
    LevhaIzgarasi L = c.levha(10, 12);
    const Maske M = maske_yap(Sekil(0, 0.0, dikdortgen(600, 400), {}), 200);  // 4 x 5 cells
    EXPECT_EQ(c.en_iyi(L, {1, 0.0}, M, 0, 0), (Yer{std::int64_t{5} << 20, 0, 0}));
    EXPECT_EQ(c.en_iyi(L, {1, 0.0}, M, 0, 2), (Yer{std::int64_t{5} << 20, 0, 7}));
    EXPECT_EQ(c.en_iyi(L, {1, 0.0}, M, 0, 1), (Yer{std::int64_t{4} << 20, 0, 0}));
    EXPECT_EQ(c.en_iyi(L, {1, 0.0}, M, 0, 3), (Yer{std::int64_t{4} << 20, 6, 0}));
    LevhaIzgarasi dar = c.levha(3, 12);
    EXPECT_EQ(c.en_iyi(dar, {1, 0.0}, M, 0, 0), Yer{});
    // After a stamp the same position is taken.
    c.damga(L, M, 0, 0);
    EXPECT_NE(c.en_iyi(L, {1, 0.0}, M, 0, 0), (Yer{std::int64_t{5} << 20, 0, 0}));
}

// The OpenCL field on a processor device (pocl) gives the FFT field's answers.
TEST(CLCekirdek, FFTIleAyni) {
    // The test run hides the OpenCL platforms; this test wants the installed ones.
    ::setenv("OCL_ICD_VENDORS", "/etc/OpenCL/vendors", 1);
    std::shared_ptr<ClBaglam> b;
    try {
        b = cl_baglam_ac(false);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no OpenCL platform with a processor device: " << e.what();
    }
    CLCekirdek cl(b);
    FFTCekirdek fft;
    std::mt19937 rng(5);
    for (int deneme = 0; deneme < 25; ++deneme) {
        auto [L, M] = rastgele_durum(rng, fft);
        const int Hc = L.Hc, Wc = L.Wc;
        for (int mod = 0; mod < 4; ++mod) {
            const Yer a = fft.en_iyi(L, {deneme, 0.0}, M, 3, mod);
            const Yer c = cl.en_iyi(L, {deneme, 0.0}, M, 3, mod);
            EXPECT_EQ(a, c) << "grid " << Hc << "x" << Wc << " mod " << mod;
        }
    }
    // A mask without runs: not placed (the FFT field would find it free everywhere).
    Maske bos;
    bos.mh = bos.mw = 2;
    bos.m = Izgara{2, 2, std::vector<std::uint8_t>(4, 0)};
    LevhaIzgarasi L = cl.levha(8, 8);
    EXPECT_EQ(cl.en_iyi(L, {99, 0.0}, bos, 0, 0), Yer{});
}

std::shared_ptr<Is> ornek_is() {
    auto is = std::make_shared<Is>();
    auto p = [](const std::string& ad, Nokta_listesi dis) {
        return std::make_shared<Parca>(ad, "", std::move(dis), std::vector<Nokta_listesi>{},
                                       std::vector<Nokta_listesi>{}, std::vector<VarlikRef>{}, Nokta{});
    };
    is->parca_ekle({p("plaka", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}), p("ucgen", {{0, 0}, {90, 0}, {0, 50}}),
                    p("ince", {{0, 0}, {100, 0}, {100, 0.2}, {0, 0.2}})});
    is->stoklar = {Stok("S", 400, 300, 2)};
    is->ayarlar["parca_araligi"] = 0.0;
    return is;
}

TEST(Raster, PuanStokVeBosMaske) {
    auto is = ornek_is();
    Motor m(is);
    Raster r(m, hizlandirici::Arka{"cpu", "CPU", {}, 1, {}});
    EXPECT_EQ(r.h, 200);  // a 400 mm sheet
    const StokSirasi ss = m._stok_sirasi();
    const std::vector<std::optional<int>> kalan{2};
    EXPECT_EQ(r.puan({}, {}, nullptr, ss, kalan), (AramaPuani{0, 0, 0, 0, 0}));
    const AramaPuani p = r.puan({0, 0, 1, 1}, Genler(4), nullptr, ss, kalan);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 1);
    EXPECT_EQ(p[1], 400.0 * 300.0);
    // A thin part covers no cell: counted as not placed, no grid opened.
    EXPECT_EQ(r.puan({2}, Genler(1), nullptr, ss, kalan), (AramaPuani{1, 0, 0, 0, 0}));
    // No stock left: every copy is counted.
    EXPECT_EQ(r.puan({0, 1}, Genler(2), nullptr, ss, {0}), (AramaPuani{2, 0, 0, 0, 0}));
    EXPECT_EQ(r.puan({0}, Genler(1), nullptr, {}, kalan), (AramaPuani{1, 0, 0, 0, 0}));
}

TEST(Tarayici, ReddetmeNedenleriVeHavuz) {
    auto is = ornek_is();
    Motor m(is);
    const Kalanlar k{{0, 3}, {1, 3}};
    auto neden = [&](const std::vector<Levha>& sabit) {
        try {
            Tarayici t(m, k, sabit, {});
            return std::string();
        } catch (const DegerHatasi& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(neden({Levha(0, 400, 300)}), "mevcut levhalara ekleme: tarama gerekmiyor");
    m._yeni_levha_izni = false;
    EXPECT_EQ(neden({}), "bu modda tarama yok");
    m._yeni_levha_izni = true;
    ::unsetenv("DAXTERO_RASTER_CPU");
    EXPECT_EQ(neden({}), "ekran kartı yok");  // no graphics card on the test machines
    ::setenv("DAXTERO_RASTER_CPU", "1", 1);
    Tarayici t(m, k, {}, {});
    ::unsetenv("DAXTERO_RASTER_CPU");
    const std::size_t n_bas = t.bekleyen.size();
    ASSERT_GE(n_bas, 1u);
    for (int i = 0; i < 40; ++i) t.adim(10.0);
    EXPECT_GE(t.n, static_cast<long long>(n_bas));
    EXPECT_LE(t.pop.size(), 12u);
    for (std::size_t i = 1; i < t.pop.size(); ++i) EXPECT_LE(t.pop[i - 1].puan, t.pop[i].puan);
    // No repeats in the pool.
    for (std::size_t i = 0; i < t.pop.size(); ++i)
        for (std::size_t j = i + 1; j < t.pop.size(); ++j)
            EXPECT_FALSE(t.pop[i].sira == t.pop[j].sira && t.pop[i].gen == t.pop[j].gen &&
                         t.pop[i].kisit_no == t.pop[j].kisit_no);
    // A candidate goes out once.
    const auto a = t.adaylar(0, 2);
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(t.adaylar(0, 2).empty());
    // Calibration: approximate cost above a third of the exact one switches it off.
    t.kalibre({}, 1, 1e-9, 1);
    EXPECT_FALSE(t.aktif);
    EXPECT_NE(t.ozet().find("sıra ("), std::string::npos);
}

}  // namespace
}  // namespace velmorak::raster
