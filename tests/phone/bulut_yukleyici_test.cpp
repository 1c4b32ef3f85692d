// The background job uploader on a real Tk interpreter (its delay timer and
// the hand-back of the worker's result to the main thread): nothing while
// the service is off, requests in quick succession merged into one send of
// the newest state, an unchanged job not sent twice, a failed send sent
// again, the job given its upload id, the package a ZIP of the job, a
// destroyed uploader ending a transfer in flight.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "phone/bulut.h"
#include "phone/telefon_ortak.h"
#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"

namespace velmorak::telefon {
namespace {

using namespace std::chrono_literals;

class YukleyiciTest : public tk::test::TkTest {
protected:
    struct Gonderim {
        std::string kimlik, ad, paket;
    };
    std::unique_ptr<Yukleyici> yap() {
        Yukleyici::Baglanti b;
        b.y = y.get();
        b.kaynak = std::make_shared<test::OrnekKaynak>();
        b.ayar = [this]() -> std::optional<BulutAyari> {
            if (!acik) return std::nullopt;
            return BulutAyari{true, "https://telefon.ornek.test:8443/yukle", "a", "b"};
        };
        b.gonder = [this](const BulutAyari&, const std::string& kimlik, const std::string& ad,
                          const std::string& paket, const std::atomic<bool>& dur) {
            while (bekle_gonder && !dur) std::this_thread::sleep_for(5ms);
            std::lock_guard<std::mutex> l(m);
            gonderimler.push_back({kimlik, ad, paket});
            return cevap;
        };
        b.gecikme_ms = 100;
        return std::make_unique<Yukleyici>(std::move(b));
    }
    std::size_t gonderim_sayisi() {
        std::lock_guard<std::mutex> l(m);
        return gonderimler.size();
    }
    // Runs the loop until the uploader is idle with no timer left to fire.
    void dinlen(Yukleyici& u) {
        y->bekle([] { return false; }, 250ms);
        ASSERT_TRUE(y->bekle([&] { return !u.calisiyor(); }, 60000ms));
        y->bekle([] { return false; }, 50ms);
    }

    bool acik = true;
    std::atomic<bool> bekle_gonder{false};
    Yukleyici::Cevap cevap{true, {}};
    std::mutex m;
    std::vector<Gonderim> gonderimler;
};

TEST_F(YukleyiciTest, KapaliykenHicbirSeyOlmazBirlesirVeDegismeyeniGondermez) {
    auto u = yap();
    auto is_ = std::make_shared<Is>(test::ornek_is());
    std::vector<std::string> gunluk;
    auto log = [&gunluk](const std::string& s) { gunluk.push_back(s); };

    acik = false;
    EXPECT_FALSE(u->tetikle(is_, log));
    EXPECT_FALSE(is_->ayarlar.contains("bulut_id"));
    acik = true;
    EXPECT_FALSE(u->tetikle(std::make_shared<Is>(), log));  // no nested sheet

    // Three requests in a row: one send, of the state at the preparation.
    EXPECT_TRUE(u->tetikle(is_, log));
    EXPECT_TRUE(u->tetikle(is_, log));
    is_->ad = "Son hâli";
    EXPECT_TRUE(u->tetikle(is_, log));
    dinlen(*u);
    ASSERT_EQ(gonderim_sayisi(), 1u);
    const std::string kimlik = is_->ayarlar.at("bulut_id").get<std::string>();
    EXPECT_EQ(kimlik.size(), 16u);
    EXPECT_EQ(gonderimler[0].kimlik, kimlik);
    EXPECT_EQ(gonderimler[0].ad, "Son hâli");
    EXPECT_EQ(gonderimler[0].paket.substr(0, 2), "PK");
    EXPECT_NE(gonderimler[0].paket.find("ozet.json"), std::string::npos);
    EXPECT_EQ(u->son_durum(), "İş telefona gönderildi (telefon.ornek.test).");
    EXPECT_EQ(gunluk, std::vector<std::string>{"İş telefona gönderildi (telefon.ornek.test)."});

    // Unchanged: nothing more. Changed: sent again.
    EXPECT_TRUE(u->tetikle(is_, log));
    dinlen(*u);
    EXPECT_EQ(gonderim_sayisi(), 1u);
    is_->levhalar[0].parcalar[0].x += 5.0;
    u->tetikle(is_, log);
    dinlen(*u);
    EXPECT_EQ(gonderim_sayisi(), 2u);

    // A failed send is told and tried again next time, although unchanged.
    is_->levhalar[0].parcalar[0].x += 5.0;
    cevap = {false, "HTTP 500"};
    u->tetikle(is_, log);
    dinlen(*u);
    EXPECT_EQ(u->son_durum(), "Telefona gönderilemedi: HTTP 500");
    cevap = {true, {}};
    u->tetikle(is_, log);
    dinlen(*u);
    EXPECT_EQ(gonderim_sayisi(), 4u);
    EXPECT_EQ(u->gonderim_sayisi(), 4);
}

TEST_F(YukleyiciTest, CalisirkenGelenIstekSonraGonderilirYokEdilenBekletmez) {
    auto u = yap();
    auto is_ = std::make_shared<Is>(test::ornek_is());
    bekle_gonder = true;
    u->tetikle(is_);
    ASSERT_TRUE(y->bekle([&] { return u->calisiyor(); }, velmorak::test::BEKLEME));
    // A request while the transfer runs: prepared again when it ends, with
    // the newest state.
    is_->ad = "Yeni";
    u->tetikle(is_);
    y->bekle([] { return false; }, 300ms);
    EXPECT_EQ(gonderim_sayisi(), 0u);
    bekle_gonder = false;
    dinlen(*u);
    ASSERT_TRUE(y->bekle([&] { return gonderim_sayisi() == 2u && !u->calisiyor(); }, 60000ms));
    EXPECT_EQ(gonderimler[1].ad, "Yeni");

    // Destroying the uploader during a transfer ends it and waits for the worker.
    bekle_gonder = true;
    is_->ad = "Üçüncü";
    u->tetikle(is_);
    ASSERT_TRUE(y->bekle([&] { return u->calisiyor(); }, velmorak::test::BEKLEME));
    const auto bas = std::chrono::steady_clock::now();
    u.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - bas, 5s);
    y->bekle([] { return false; }, 100ms);  // a result on its way is dropped
}

}  // namespace
}  // namespace velmorak::telefon
