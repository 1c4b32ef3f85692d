// The new-version notice window, the version row in its four states and the
// checkers, on a real interpreter with canned feed answers.
#include "tk/tk.h"
#include "ui/dil.h"
#include "ui/guncelleme_tk.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace velmorak::ui::guncelleme {
namespace {

using namespace std::chrono_literals;

// The program's own chooser: Turkish, as the expectations read, and English
// in the English run.
YazFn turkce() {
    return dil::yazici();
}

class GuncellemePencere : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        y = std::make_unique<tk::Yorumlayici>();
        kimlik_ayarla("nest", "1.3.27");
        son_bilgi_ayarla(std::nullopt);
        baglanti().adres_ac = [this](const std::string& a) { acilanlar.push_back(a); };
        baglanti().bilgi_kutusu = [this](tk::Yorumlayici&, const std::string& ust, const std::string& baslik,
                                         const std::string& metin) { kutular.push_back(ust + "|" + baslik + "|" + metin); };
    }
    void TearDown() override {
        okuyucu_ayarla({});
        son_bilgi_ayarla(std::nullopt);
        baglanti() = {};
        y.reset();
    }
    void cevap(std::optional<std::string> govde) {
        okuyucu_ayarla([govde](const std::string&) -> std::optional<Json> {
            if (!govde) return std::nullopt;
            return json_oku(*govde);
        });
    }
    // Tk hands key events to the window with the focus.
    void tus(const std::string& w, const char* olay) {
        y->cagir("update");
        y->cagir("focus", "-force", w);
        y->cagir("update");
        y->cagir("event", "generate", w, olay);
    }
    std::string metin(const std::string& w) { return y->cagir(w, "cget", "-text").metin(); }
    std::unique_ptr<tk::Yorumlayici> y;
    std::vector<std::string> acilanlar, kutular;
};

Bilgi yeni_bilgi() {
    Bilgi b;
    b.mevcut = "1.3.27";
    b.son = "1.3.28";
    b.yeni = true;
    b.indir = "https://velmorak.example/indir";
    b.notlar = "Hızlı yerleşim.";
    return b;
}

TEST_F(GuncellemePencere, BildirimPenceresi) {
    const std::string pen = bildirim(*y, ".", turkce(), yeni_bilgi());
    y->guncelle_bosta();
    EXPECT_EQ(y->cagir("wm", "title", pen).metin(), "Yeni sürüm var");
    EXPECT_EQ(metin(pen + ".g.baslik"), "VELMORAK 1.3.28 yayımlandı (kurulu: 1.3.27).");
    EXPECT_EQ(metin(pen + ".g.notlar"), "Hızlı yerleşim.");
    EXPECT_EQ(metin(pen + ".g.dugmeler.indir"), "İndir");
    EXPECT_EQ(metin(pen + ".g.dugmeler.sonra"), "Sonra hatırlat");
    // Hover switches the flat button's colour.
    y->cagir("event", "generate", pen + ".g.dugmeler.sonra", "<Enter>");
    EXPECT_EQ(y->cagir(pen + ".g.dugmeler.sonra", "cget", "-bg").metin(), GRI_KOYU);
    y->cagir("event", "generate", pen + ".g.dugmeler.sonra", "<Leave>");
    EXPECT_EQ(y->cagir(pen + ".g.dugmeler.sonra", "cget", "-bg").metin(), GRI);
    // Escape closes without opening anything.
    tus(pen, "<Escape>");
    EXPECT_FALSE(y->var_mi(pen));
    EXPECT_TRUE(acilanlar.empty());
    // Return opens the link and closes; a status without notes has no notes line.
    Bilgi b = yeni_bilgi();
    b.notlar.clear();
    const std::string pen2 = bildirim(*y, ".", turkce(), b);
    EXPECT_FALSE(y->var_mi(pen2 + ".g.notlar"));
    tus(pen2, "<Return>");
    EXPECT_FALSE(y->var_mi(pen2));
    ASSERT_EQ(acilanlar.size(), 1u);
    EXPECT_EQ(acilanlar[0], "https://velmorak.example/indir");
}

TEST_F(GuncellemePencere, SurumSatiriDortDurum) {
    y->cagir("frame", ".f", "-bg", "#F0F2F5");
    y->cagir("pack", ".f");
    // Waiting, then failed (no feed).
    cevap(std::nullopt);
    {
        SurumSatiri s(*y, ".f.s", turkce());
        y->cagir("pack", ".f.s");
        EXPECT_EQ(metin(s.yazi()), "Kurulu sürüm: 1.3.27 · son sürüm denetleniyor…");
        EXPECT_EQ(y->cagir(s.yol(), "cget", "-bg").metin(), "#F0F2F5");
        // The answer shows as a new text, in whichever language is shown.
        const std::string bekliyor = metin(s.yazi());
        ASSERT_TRUE(y->bekle([&] { return metin(s.yazi()) != bekliyor; }, velmorak::test::BEKLEME));
        EXPECT_EQ(metin(s.yazi()), "Kurulu sürüm: 1.3.27 · son sürüm denetlenemedi (internet yok)");
        EXPECT_FALSE(s.indir_gorunur());
    }
    // Up to date.
    cevap(R"({"nest": {"surum": "1.3.27"}})");
    {
        SurumSatiri s(*y, ".f.s", turkce());
        const std::string bekliyor = metin(s.yazi());
        ASSERT_TRUE(y->bekle([&] { return metin(s.yazi()) != bekliyor; }, velmorak::test::BEKLEME));
        EXPECT_EQ(metin(s.yazi()), "Kurulu sürüm: 1.3.27 · Sitedeki son sürüm: 1.3.27 — güncel");
        EXPECT_EQ(y->cagir(s.yazi(), "cget", "-fg").metin(), YESIL);
        EXPECT_FALSE(s.indir_gorunur());
    }
    // Update available: the Download button shows and opens the link.
    cevap(R"({"nest": {"surum": "1.3.28", "indir": "https://velmorak.example/yeni"}})");
    {
        SurumSatiri s(*y, ".f.s", turkce());
        // The row starts from the last known status (up to date) without the waiting text.
        EXPECT_EQ(metin(s.yazi()), "Kurulu sürüm: 1.3.27 · Sitedeki son sürüm: 1.3.27 — güncel");
        y->cagir("pack", s.yol(), "-fill", "x");
        ASSERT_TRUE(y->bekle([&] { return s.indir_gorunur(); }, velmorak::test::BEKLEME));
        EXPECT_EQ(metin(s.yazi()), "Kurulu sürüm: 1.3.27 · Sitedeki son sürüm: 1.3.28 — güncelleme var");
        EXPECT_EQ(y->cagir(s.yazi(), "cget", "-fg").metin(), TURUNCU);
        y->cagir("update");
        y->cagir("event", "generate", s.indir_b(), "<Button-1>");
        ASSERT_EQ(acilanlar.size(), 1u);
        EXPECT_EQ(acilanlar[0], "https://velmorak.example/yeni");
    }
    // A row destroyed before its answer: nothing happens.
    {
        auto s = std::make_unique<SurumSatiri>(*y, ".f.s", turkce());
        s.reset();
        y->bekle([] { return false; }, 400ms);
    }
    y->cagir("destroy", ".f");
}

TEST_F(GuncellemePencere, ElleVeDonemselDenetim) {
    cevap(std::nullopt);
    elle_denetle(*y, ".", turkce());
    ASSERT_TRUE(y->bekle([&] { return !kutular.empty(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(kutular.back(), ".|VELMORAK|Sürüm bilgisi alınamadı (internet bağlantısını denetleyin).");
    cevap(R"({"nest": {"surum": "1.2"}})");
    elle_denetle(*y, ".", turkce());
    ASSERT_TRUE(y->bekle([&] { return kutular.size() == 2; }, velmorak::test::BEKLEME));
    EXPECT_EQ(kutular.back(), ".|VELMORAK|En son sürümü kullanıyorsunuz (1.3.27).");
    // Asked from the main window, answered while another window (a nesting
    // window) has come in front of it: the box opens over that one.
    y->cagir("toplevel", ".n");
    y->cagir("wm", "geometry", ".n", "300x200+0+0");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", ".n").mantik(); }, velmorak::test::BEKLEME));
    y->cagir("raise", ".n");
    elle_denetle(*y, ".", turkce());
    ASSERT_TRUE(y->bekle([&] { return kutular.size() == 3; }, velmorak::test::BEKLEME));
    EXPECT_EQ(kutular.back(), ".n|VELMORAK|En son sürümü kullanıyorsunuz (1.3.27).");
    y->cagir("destroy", ".n");

    // The periodic checker: nothing for an up-to-date answer, one notice for a newer one.
    auto d = baslat(*y, ".", turkce(), 10, 0.0001);  // every 360 ms
    EXPECT_EQ(d->aralik_ms(), 360);
    y->bekle([] { return false; }, 600ms);
    EXPECT_TRUE(d->acik().empty());
    cevap(R"({"nest": {"surum": "9.0"}})");
    ASSERT_TRUE(y->bekle([&] { return !d->acik().empty() && y->var_mi(d->acik()); }, velmorak::test::BEKLEME));
    const std::string ilk = d->acik();
    y->bekle([] { return false; }, 800ms);
    EXPECT_EQ(d->acik(), ilk);  // no second notice while the first stands
    EXPECT_EQ(kutular.size(), 3u);
    d.reset();
    y->cagir("destroy", ilk);
    y->bekle([] { return false; }, 300ms);
}

}  // namespace
}  // namespace velmorak::ui::guncelleme
