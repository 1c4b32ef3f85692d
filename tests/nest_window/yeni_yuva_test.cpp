// The home screen's new job on the real shell under Xvfb: the nest task
// window opens over the root window with the day's suggested name;
// cancelling it makes no job, no window and no counter step; OK opens a
// nesting window on the job, steps the counter and stores the defaults; the
// quick start opens the window without asking, also with drawn parts.
#include "ortak/kutu_kaydi.h"
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/uygulama.h"
#include "import/pencere/inceleme_penceresi.h"
#include "import/pencere/makine_penceresi.h"
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "system/uygulama_yollari.h"
#include "tk/tk_test_ortak.h"

using namespace velmorak;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class YeniYuvaTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        klasor = fs::temp_directory_path() / ("yeni_yuva_test_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor / "veri");
        program_klasoru_ayarla(klasor / "veri");
        app::kancalar() = {};
        nest::kabuga_bagla();
        app::UygulamaSecenekleri s;
        s.ayar_dosyasi = klasor / "veri" / "ayarlar.json";
        s.tek_kopya_dinle = false;
        s.ekran_goruntusu = false;
        s.cokme_yakala = false;
        s.zaman.surum_denetimi = false;
        app::Kutular k;
        k.mesaj = [this](const std::string&, const std::string&, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m});
            mesajlar.push_back(b + ": " + m);
        };
        k.evet_hayir = [](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return false;
        };
        k.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
        s.kutular = k;
        u = std::make_unique<app::Uygulama>(*y, std::move(s));
    }
    void TearDown() override {
        if (u) {
            for (const auto& n : std::vector(u->nestler))
                if (n && y->var_mi(n->pen())) y->cagir("destroy", n->pen());
            y->pompala();
        }
        u.reset();
        app::kancalar() = {};
        std::error_code hk;
        fs::remove_all(klasor, hk);
        TkTest::TearDown();
    }
    // Starts the new job; `dugme` ("tamam" or "iptal") is pressed in the task
    // window from the event loop while it waits. Answers the window's path.
    std::string yeni_yuva(const std::string& dugme) {
        std::string gorev;
        tk::Zamanlayici bas = y->sonra(300, [&] {
            for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
                if (c.rfind(".yuva_gorevi", 0) == 0) gorev = c;
            if (gorev.empty()) return;
            baslik = y->cagir("wm", "title", gorev).metin();
            y->cagir(gorev + ".alt." + dugme, "invoke");
        });
        u->yeni_yuva();
        return gorev;
    }
    std::string sayac() const { return u->ayarlar().value("gorev_sayac", Json::object()).dump(); }
    // The menu under `ust` (searched through its children) that holds the
    // entry `etiket`, and that entry's state; empty when none does.
    std::pair<std::string, std::string> menu_ogesi(const std::string& ust, const std::string& etiket) {
        for (const std::string& c : y->cagir("winfo", "children", ust).metinler()) {
            if (y->cagir("winfo", "class", c).metin() == "Menu") {
                const std::string son = y->cagir(c, "index", "end").metin();
                for (int i = 0; son != "none" && i <= std::stoi(son); ++i)
                    if (y->cagir(c, "type", i).metin() == "command" &&
                        y->cagir(c, "entrycget", i, "-label").metin() == etiket)
                        return {c, y->cagir(c, "entrycget", i, "-state").metin()};
            }
            auto r = menu_ogesi(c, etiket);
            if (!r.first.empty()) return r;
        }
        return {};
    }

    fs::path klasor;
    // A look at the next suggested name, holding no number (a window
    // setting up a job holds its suggestion's number).
    app::Uygulama::OnerilenAd oneriye_bak() {
        app::Uygulama::OnerilenAd o = u->_onerilen_ad();
        o.ayrilan.reset();
        return o;
    }
    std::unique_ptr<app::Uygulama> u;
    std::vector<std::string> mesajlar;
    std::string baslik;
};

}  // namespace

TEST_F(YeniYuvaTest, IptalIsAcmazTamamOneriAdiylaPencereAcar) {
    const app::Uygulama::OnerilenAd oneri = oneriye_bak();
    const std::string once = sayac();
    // Cancelled: nothing follows.
    const std::string gorev = yeni_yuva("iptal");
    ASSERT_FALSE(gorev.empty()) << "no nest task window over the root window";
    EXPECT_EQ(baslik, "Yuva görevi");
    EXPECT_FALSE(y->var_mi(gorev));
    EXPECT_TRUE(u->nestler.empty());
    EXPECT_EQ(sayac(), once);
    EXPECT_FALSE(fs::exists(klasor / "veri" / "ayarlar.json"));
    EXPECT_TRUE(mesajlar.empty());
    // OK: a nesting window on the job with the suggested name; the counter
    // steps and the defaults are written.
    EXPECT_FALSE(yeni_yuva("tamam").empty());
    ASSERT_EQ(u->nestler.size(), 1u);
    auto* n = dynamic_cast<nest::NestPenceresi*>(u->nestler[0].get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->is_->ad, oneri.ad);
    EXPECT_EQ(u->ayarlar()["gorev_sayac"], (Json{{oneri.tarih, oneri.sayi}}));
    EXPECT_TRUE(u->ayarlar()["nest"].contains("stoklar"));
    EXPECT_TRUE(fs::exists(klasor / "veri" / "ayarlar.json"));
    EXPECT_EQ(u->_onerilen_ad().sayi, oneri.sayi + 1);
    EXPECT_TRUE(mesajlar.empty());
}

TEST_F(YeniYuvaTest, HizliBaslangicPencereSormadanAcar) {
    const app::Uygulama::OnerilenAd oneri = oneriye_bak();
    bool soruldu = false;
    tk::Zamanlayici bak = y->sonra(300, [&] {
        for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
            if (c.rfind(".yuva_gorevi", 0) == 0) {
                soruldu = true;
                y->cagir("destroy", c);
            }
    });
    u->yeni_yuva(true);
    EXPECT_FALSE(soruldu);
    ASSERT_EQ(u->nestler.size(), 1u);
    auto* n = dynamic_cast<nest::NestPenceresi*>(u->nestler[0].get());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->is_->ad, oneri.ad);
    EXPECT_EQ(u->ayarlar()["gorev_sayac"], (Json{{oneri.tarih, oneri.sayi}}));
    // Parts drawn in the drawing editor start the next job.
    const app::Uygulama::OnerilenAd sonraki = oneriye_bak();
    EXPECT_EQ(sonraki.sayi, oneri.sayi + 1);
    nest::kabuk_yeni_yuva(*u, true, {}, nest::ornek::parcalar());
    ASSERT_EQ(u->nestler.size(), 2u);
    auto* m = dynamic_cast<nest::NestPenceresi*>(u->nestler[1].get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->is_->parcalar.size(), nest::ornek::parcalar().size());
    EXPECT_EQ(m->is_->ad, sonraki.ad);
}

// A new user's first job: no nesting window exists yet when the task window
// opens, and its shaped remnant drawing is there all the same; the results
// menu of the nesting window that follows offers the re-nesting of the
// active result.
TEST_F(YeniYuvaTest, IlkIsteSekilliArtikVeYenidenDizmeAcik) {
    ASSERT_TRUE(u->nestler.empty());
    std::string gorev;
    std::pair<std::string, std::string> levha_ciz;
    tk::Zamanlayici bas = y->sonra(300, [&] {
        for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
            if (c.rfind(".yuva_gorevi", 0) == 0) gorev = c;
        if (gorev.empty()) return;
        levha_ciz = menu_ogesi(gorev, "Levha çiz (şekilli artık plaka)…");
        y->cagir(gorev + ".alt.tamam", "invoke");
    });
    u->yeni_yuva();
    ASSERT_FALSE(gorev.empty()) << "no nest task window over the root window";
    ASSERT_FALSE(levha_ciz.first.empty()) << "no shaped remnant entry in the task window";
    EXPECT_EQ(levha_ciz.second, "normal");
    ASSERT_EQ(u->nestler.size(), 1u);
    auto* n = dynamic_cast<nest::NestPenceresi*>(u->nestler[0].get());
    ASSERT_NE(n, nullptr);
    const auto [menu, durum] = menu_ogesi(n->pen(), "Aktif yerleşimi yeniden diz");
    ASSERT_FALSE(menu.empty()) << "no re-nesting entry in the results menu";
    EXPECT_EQ(durum, "normal");
    // On a job without results it has nothing to re-nest, and says nothing.
    const std::string son = y->cagir(menu, "index", "end").metin();
    for (int i = 0; i <= std::stoi(son); ++i)
        if (y->cagir(menu, "type", i).metin() == "command" &&
            y->cagir(menu, "entrycget", i, "-label").metin() == "Aktif yerleşimi yeniden diz")
            y->cagir(menu, "invoke", i);
    y->pompala();
    EXPECT_TRUE(n->is_->levhalar.empty());
    EXPECT_TRUE(mesajlar.empty());
}

// "Çizimlerden (DXF) yeni yuva…" on the home screen: the drawing the
// chooser's preview read is the one the review shows, never read a second
// time on the window's thread. The file is changed on disk after its preview
// was shown: a second read would bring the changed drawing.
TEST_F(YeniYuvaTest, CizimlerdenYeniYuvaSecicininOkudugunuAlir) {
    ithalat::kabuga_bagla();
    auto dikdortgen = [](int g, int h) {
        const std::string G = std::to_string(g), H = std::to_string(h);
        return "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n" + G +
               "\n20\n0\n10\n" + G + "\n20\n" + H + "\n10\n0\n20\n" + H + "\n0\nENDSEC\n0\nEOF\n";
    };
    fs::create_directories(klasor / "cad");
    const fs::path cizim = klasor / "cad" / "a1.dxf";
    std::ofstream(cizim, std::ios::binary) << dikdortgen(100, 50);
    u->ayarlar()["nest"] = {{"son_klasor", (klasor / "cad").string()}};

    // The chooser: the drawing selected, its preview awaited, the file
    // changed, then opened; the task window's OK.
    std::string secici, gorev, bilgi;
    bool secildi = false;
    tk::Zamanlayici zaman;
    std::function<void()> adim = [&] {
        for (const std::string& c : y->cagir("winfo", "children", ".").metinler()) {
            if (c.starts_with(".ithalat") && y->var_mi(c + ".govde.orta.agac")) secici = c;
            if (c.starts_with(".yuva_gorevi")) gorev = c;
        }
        if (!gorev.empty() && y->var_mi(gorev)) {
            y->cagir(gorev + ".alt.tamam", "invoke");
            return;
        }
        if (!secici.empty() && y->var_mi(secici)) {
            const std::string agac = secici + ".govde.orta.agac";
            if (!secildi) {
                y->cagir(agac, "selection", "set", std::vector<std::string>{"F|" + cizim.string()});
                y->cagir(agac, "focus", "F|" + cizim.string());
                secildi = true;
            } else if ((bilgi = y->cagir(secici + ".alt.bilgi", "cget", "-text").metin()).find("Entities") !=
                       std::string::npos) {
                std::ofstream(cizim, std::ios::binary | std::ios::trunc) << dikdortgen(30, 20);
                y->cagir(secici + ".alt.sol.ac", "invoke");
            }
        }
        zaman = y->sonra(50, adim);
    };
    zaman = y->sonra(50, adim);
    std::optional<double> alan;
    tk::Zamanlayici kapat;
    nest::kaynak_kancalari().inceleme_acildi = [&](inceleme::OnTanimlama& ot) {
        alan = 0;
        for (const auto& [yol, an] : ot.analizler)
            for (const auto& p : *an->parcalar()) *alan += p->alan;
        const std::string pen = y->cagir("winfo", "toplevel", ot.b_al).metin();
        kapat = y->sonra(50, [this, pen] { y->cagir("destroy", pen); });
    };
    u->_dxf_ile_yeni();
    ASSERT_FALSE(secici.empty()) << "no chooser over the root window";
    EXPECT_NE(bilgi.find("1 Entities, 100"), std::string::npos) << bilgi;
    ASSERT_FALSE(gorev.empty()) << "no nest task window after the chooser";
    ASSERT_EQ(u->nestler.size(), 1u);
    ASSERT_TRUE(y->bekle([&] { return alan.has_value(); }, 60s)) << (mesajlar.empty() ? "" : mesajlar.front());
    EXPECT_DOUBLE_EQ(*alan, 5000.0) << "the drawing was read again";
    EXPECT_TRUE(mesajlar.empty()) << mesajlar.front();
    nest::kaynak_kancalari().inceleme_acildi = nullptr;
}
