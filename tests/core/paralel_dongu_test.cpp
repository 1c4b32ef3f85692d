#include "core/paralel_dongu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velmorak {

TEST(ParalelDongu, HerParcaBirKezCalisirAzIsSiraylaYapilir) {
    // Much work: each piece runs once, whatever thread takes it.
    std::vector<std::atomic<int>> kac(10'000);
    paralel_dongu::her_biri(kac.size(), [&](std::size_t i) { ++kac[i]; }, 1'000'000'000);
    for (std::size_t i = 0; i < kac.size(); ++i) ASSERT_EQ(kac[i].load(), 1) << i;

    // Little work: the calling thread, in order.
    std::vector<std::size_t> sira;
    const auto ben = std::this_thread::get_id();
    bool baska = false;
    paralel_dongu::her_biri(
        5,
        [&](std::size_t i) {
            sira.push_back(i);
            baska |= std::this_thread::get_id() != ben;
        },
        paralel_dongu::IS_PARCACIGI_BASINA);
    EXPECT_EQ(sira, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(baska);
    paralel_dongu::her_biri(0, [&](std::size_t) { FAIL(); }, 1'000'000'000);
}

TEST(ParalelDongu, EnOndekiHataHerParcaBittiktenSonraAtilir) {
    // Pieces that fail: the one of the lowest number is thrown, every piece
    // before it has run, and none still runs on the caller's data. The same
    // on one thread (in order, stopping there) and on many, whatever the
    // machine has.
    for (const std::size_t iplik : {1u, 2u, 8u}) {
        paralel_dongu::Sinir sinir(iplik);
        for (int tur = 0; tur < 20; ++tur) {
            std::vector<std::atomic<int>> kac(400);
            std::atomic<int> suren{0};
            try {
                paralel_dongu::her_biri(
                    kac.size(),
                    [&](std::size_t i) {
                        ++suren;
                        ++kac[i];
                        struct Cikis {
                            std::atomic<int>& s;
                            ~Cikis() { --s; }
                        } cikis{suren};
                        if (i % 97 == 13) throw std::runtime_error(std::to_string(i));
                    },
                    1'000'000'000);
                FAIL() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "13") << iplik;
                EXPECT_EQ(suren.load(), 0) << iplik;
                for (std::size_t i = 0; i <= 13; ++i) EXPECT_EQ(kac[i].load(), 1) << iplik << " " << i;
                for (const auto& k : kac) EXPECT_LE(k.load(), 1) << iplik;
            }
        }
    }
}

TEST(ParalelDongu, IcIceVeAyniAndaDonguler) {
    // A loop started inside a piece, and loops of two threads at once:
    // each ends with every piece done once.
    constexpr std::size_t cok = 1'000'000'000;
    auto dongu = [&] {
        std::vector<std::atomic<int>> kac(64 * 100);
        paralel_dongu::her_biri(
            64, [&](std::size_t i) { paralel_dongu::her_biri(100, [&](std::size_t j) { ++kac[i * 100 + j]; }, cok); },
            cok);
        for (const auto& k : kac)
            if (k.load() != 1) return false;
        return true;
    };
    bool ikinci = false;
    std::thread t([&] { ikinci = dongu(); });
    const bool birinci = dongu();
    t.join();
    EXPECT_TRUE(birinci);
    EXPECT_TRUE(ikinci);
}

}  // namespace velmorak
