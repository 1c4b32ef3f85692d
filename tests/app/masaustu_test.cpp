// The program's own windows under a window manager, driven by real input:
// the recovery prompt of a start after an unclean end, the boxes the
// start-up and a later start open beside it, the keypad of a number box,
// the nesting window and the home screen minimised and restored, and
// another program on the same desktop. After each road the window holding
// the input is viewable, on top of the program's windows and takes a real
// click; a box opened meanwhile holds the keyboard above the prompt.
#include "ortak/masaustu.h"
#include "app/ana_ekran.h"
#include "app/kutular.h"
#include "app/uygulama.h"
#include "dialogs/sayi_kutusu.h"
#include "nest_window/nest_penceresi.h"
#include "system/kurtarma.h"
#include "system/uygulama_yollari.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace velmorak::app {
namespace {

using namespace std::chrono_literals;
using velmorak::test::DisProgram;
using velmorak::test::Masaustu;
using velmorak::test::programda_var;
using velmorak::test::Surec;

// A project the program refuses (a part whose outline has two points) and
// one it opens with a finding to note (a negative thickness).
constexpr const char* REDDEDILEN =
    R"({"surum": 2, "ad": "ok", "malzeme": {"ad": "DKP", "kalinlik": 3.0, "gaz": "Oksijen"}, )"
    R"("stoklar": [{"ad": "Levha 1", "g": 3000.0, "y": 1500.0}], )"
    R"("parcalar": [{"ad": "P0", "adet": 2, "geo": {"dis": [[0, 0], [1000, 0]]}}], )"
    R"("levhalar": [{"stok": 0, "g": 3000.0, "y": 1500.0, "parcalar": [[0, 0.0, false, 10.0, 10.0]]}]})";
constexpr const char* DIKKATLI =
    R"({"surum": 2, "ad": "ok", "malzeme": {"ad": "DKP", "kalinlik": -1.0, "gaz": "Oksijen"}, )"
    R"("stoklar": [{"ad": "Levha 1", "g": 3000.0, "y": 1500.0}], )"
    R"("parcalar": [{"ad": "P1", "adet": 1, "geo": {"dis": [[0, 0], [200, 0], [200, 80], [0, 80]]}}], )"
    R"("levhalar": [{"stok": 0, "g": 3000.0, "y": 1500.0, "parcalar": [[0, 0.0, false, 240.0, 10.0]]}]})";

class MasaustuYollari : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        if (!programda_var("openbox") || !programda_var("xdotool") || !programda_var("wish"))
            GTEST_SKIP() << "openbox, xdotool ya da wish yok";
        klasor = fs::temp_directory_path() / ("masaustu_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor / "calisma");
        ::setenv("XDG_RUNTIME_DIR", (klasor / "calisma").c_str(), 1);
        fs::permissions(klasor / "calisma", fs::perms::owner_all);
        program_klasoru_ayarla(klasor / "veri");
        std::ofstream(klasor / "reddedilen.nest") << REDDEDILEN;
        std::ofstream(klasor / "dikkatli.nest") << DIKKATLI;
        std::ofstream(klasor / "plaka.dxf") << "0\nEOF\n";
        wm_ = std::make_unique<Surec>(std::vector<std::string>{"openbox", "--sm-disable"});
        ASSERT_TRUE(wm_->calisti());
    }
    void TearDown() override {
        kapat();
        kancalar() = {};
        wm_.reset();
        if (!klasor.empty()) fs::remove_all(klasor);
    }
    void kapat() {
        u.reset();
        m.reset();
        y.reset();
    }
    // The program started as after an unclean end (a recovery record
    // waiting) or a clean one, with `dosyalar` on its command line; the
    // real home screen, nesting windows, task window and message boxes.
    // `acilinca` runs inside each box and task window as it opens.
    void baslat(bool kurtarma, std::vector<std::string> dosyalar) {
        kancalar() = {};
        nest::kabuga_bagla();
        ana_ekran_kur();
        auto& k = kancalar();
        k.yeni_yuva = [this, gercek = k.yeni_yuva](Uygulama& u, bool hizli, const std::vector<std::string>& d,
                                                   const yukleme::Analiz_haritasi& onbellek) {
            auto z = y->sonra(0, [this] { if (gorev_acilinca) gorev_acilinca(); });
            gercek(u, hizli, d, onbellek);
        };
        const fs::path yol = kurtarma_yolu("20250101_101500_2147483646");
        fs::remove(yol);
        fs::remove(_bilgi_yolu(yol));
        if (kurtarma) {
            Is is_;
            is_.ad = "Kapak";
            is_.kaydet(yol.string());
            std::ofstream(_bilgi_yolu(yol)) << kurtarma_bilgisi("", "Kapak");
        }
        y = std::make_unique<tk::Yorumlayici>();
        m = std::make_unique<Masaustu>(*y);
        UygulamaSecenekleri s;
        s.ayar_dosyasi = klasor / "veri" / "ayarlar.json";
        s.zaman = {.acilis = 200, .adim = 30, .kurtarma = 40, .dosyalar = 60, .telefon = 150, .isit = 250,
                   .surum_gecikme = 100000, .surum_denetimi = false};
        s.ekran_goruntusu = false;
        s.cokme_yakala = false;
        s.tek_kopya_dinle = false;
        Kutular kutular = tk_kutulari(*y);
        kutular.mesaj = [this, gercek = kutular.mesaj](const std::string& ust, const std::string& tur,
                                                       const std::string& baslik, const std::string& metin) {
            const std::string kutu = (ust == "." || ust.empty() ? "" : ust) + ".__tk__messagebox";
            auto z = y->sonra(0, [this, kutu] {
                if (kutu_acilinca) kutu_acilinca(kutu);
            });
            gercek(ust, tur, baslik, metin);
        };
        s.kutular = kutular;
        u = std::make_unique<Uygulama>(*y, std::move(s));
        u->_acilis_dosyalari = std::move(dosyalar);
        ASSERT_TRUE(u->giris());
        u->acilis_baslat();
        ASSERT_TRUE(y->bekle([&] {
            const auto& a = u->adimlar();
            return std::find(a.begin(), a.end(), "isit") != a.end() && m->cerceveli(".");
        }, velmorak::test::BEKLEME)) << "açılış bitmedi";
        if (kurtarma) {
            ASSERT_FALSE(istem().empty()) << "kurtarma istemi açılmadı";
            ASSERT_TRUE(y->bekle([&] { return m->gorunur(istem()); }, velmorak::test::BEKLEME));
        }
    }
    std::string istem() {
        for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
            if (c.rfind(".kurtarma", 0) == 0) return c;
        return "";
    }
    // A box opened during start-up while the prompt is up, kept above
    // everything for its first moments: the box holds the input and is on
    // top at once and still after those moments, and takes a real click.
    void istemde_kutu(const std::string& proje, const std::string& yol) {
        bool bakildi = false;
        kutu_acilinca = [&, yol](const std::string& kutu) {
            bakildi = true;
            EXPECT_TRUE(y->bekle([&] { return m->kuraldaki(kutu); }, velmorak::test::BEKLEME)) << yol << ": " << m->durum();
            EXPECT_TRUE(y->bekle([&] { return m->odak().rfind(kutu, 0) == 0; }, velmorak::test::BEKLEME)) << yol << ": " << m->odak();
            // The prompt's own timer ends its first moments (1,500 ms).
            y->bekle([] { return false; }, 1700ms);
            m->kutuda(kutu, yol + ", istemin ilk anlarından sonra");
        };
        baslat(true, {(klasor / proje).string()});
        kutu_acilinca = nullptr;
        if (HasFatalFailure()) return;
        EXPECT_TRUE(bakildi) << yol << ": kutu açılmadı";
        const std::string k = istem();
        ASSERT_FALSE(k.empty());
        m->tutuyor(k, yol + ", kutu kapandıktan sonra", k + ".liste");
    }
    // A minimised window brought back as a task bar or the window list
    // does it: the window manager is asked to make it the active window.
    void geri_getir(const std::string& w) {
        const std::string id = std::to_string(std::stoull(y->cagir("wm", "frame", w).metin(), nullptr, 16));
        EXPECT_TRUE(velmorak::test::xdotool({"windowactivate", id})) << w;
    }
    // The program started with the recovery prompt up and a nesting window
    // open; the nesting window, the home screen and the prompt minimised as
    // the user does, one after the other, and all of it stays down; then
    // the home screen and the nesting window brought back one by one, the
    // home screen first or last. After each the prompt holds the rule.
    void tek_tek_geri_getirilir(bool ana_ekran_once) {
        baslat(true, {});
        if (HasFatalFailure()) return;
        const std::string k = istem();
        u->_yerlesim_ac(Is{});
        ASSERT_TRUE(u->nest());
        const std::string n = u->nest()->pen();
        ASSERT_TRUE(y->bekle([&] { return m->cerceveli(n); }, velmorak::test::BEKLEME));
        EXPECT_TRUE(y->bekle([&] { return m->kuraldaki(k); }, velmorak::test::BEKLEME)) << m->durum();
        y->cagir("wm", "iconify", n);
        ASSERT_TRUE(y->bekle([&] { return !m->gorunur(n); }, velmorak::test::BEKLEME));
        EXPECT_TRUE(y->bekle([&] { return m->kuraldaki(k); }, velmorak::test::BEKLEME)) << m->durum();
        y->cagir("wm", "iconify", ".");
        ASSERT_TRUE(y->bekle([&] { return !m->gorunur("."); }, velmorak::test::BEKLEME));
        // Its title bar's button (the same request to the window manager),
        // if the window manager left it up.
        if (m->gorunur(k)) y->cagir("wm", "iconify", k);
        EXPECT_TRUE(y->bekle([&] { return !m->gorunur(k); }, velmorak::test::BEKLEME));
        EXPECT_FALSE(y->bekle([&] { return m->gorunur(".") || m->gorunur(k) || m->gorunur(n); }, 1500ms))
            << "ana ekran " << m->gorunur(".") << ", istem " << m->gorunur(k) << ", yuva " << m->gorunur(n);
        std::vector<std::pair<std::string, std::string>> sira = {{".", "ana ekran"}, {n, "yuva penceresi"}};
        if (!ana_ekran_once) std::swap(sira[0], sira[1]);
        std::string yol;
        for (const auto& adim : sira) {
            const std::string& w = adim.first;
            yol += (yol.empty() ? "" : ", sonra ") + adim.second + " geri getirilir";
            geri_getir(w);
            ASSERT_TRUE(y->bekle([&] { return m->gorunur(w); }, velmorak::test::BEKLEME)) << yol;
            m->tutuyor(k, yol, k + ".liste");
        }
    }
    fs::path klasor;
    std::unique_ptr<tk::Yorumlayici> y;
    std::unique_ptr<Masaustu> m;
    std::unique_ptr<Uygulama> u;
    std::function<void(const std::string& kutu)> kutu_acilinca;
    std::function<void()> gorev_acilinca;
    std::unique_ptr<Surec> wm_;
};

TEST_F(MasaustuYollari, TutanHepOndeVeTiklanir) {
    struct Yol {
        const char* ad;
        std::function<void()> git;
    };
    const std::vector<Yol> yollar = {
        {"kurtarma istemi açıkken komut satırındaki proje reddedilir",
         [&] { istemde_kutu("reddedilen.nest", "reddedilen proje"); }},
        {"kurtarma istemi açıkken komut satırındaki proje dikkat edilecekleriyle açılır",
         [&] { istemde_kutu("dikkatli.nest", "dikkat edilecekler"); }},
        {"kurtarma istemi açıkken başka bir programın alanına tıklanıp yazılır",
         [&] {
             baslat(true, {});
             if (HasFatalFailure()) return;
             DisProgram dis(*y);
             ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
             const std::string k = istem();
             ASSERT_TRUE(y->bekle([&] { return m->kuraldaki(k) && m->odak().rfind(k, 0) == 0; }, velmorak::test::BEKLEME))
                 << m->durum() << ", odak " << m->odak();
             EXPECT_TRUE(dis.yaz("abc123")) << "yazılan başka programa ulaşmadı: '" << dis.okunan() << "'";
             EXPECT_EQ(m->grab(), k);
             m->tutuyor(k, "başka programdan dönüş", k + ".liste");
         }},
        {"kurtarma istemi açıkken yuva penceresi, ana ekran ve istem küçültülür, ana ekran sonra yuva penceresi geri "
         "getirilir",
         [&] { tek_tek_geri_getirilir(true); }},
        {"kurtarma istemi açıkken yuva penceresi, ana ekran ve istem küçültülür, yuva penceresi sonra ana ekran geri "
         "getirilir",
         [&] { tek_tek_geri_getirilir(false); }},
        {"tuş takımı açıkken bir kutu ve sonraki bir açılışın yuva görevi gelir",
         [&] {
             baslat(false, {});
             if (HasFatalFailure()) return;
             // A window with a number box, holding the input as a dialog does.
             y->cagir("toplevel", ".w");
             y->cagir("wm", "geometry", ".w", "300x200+200+200");
             dialogs::SayiKutusu kutu(*y, ".w.k", dialogs::SayiKutusu::Secenek{});
             y->cagir("pack", ".w.k");
             tk::Modal w(*y, ".w", {"."}, ".w.k");
             ASSERT_TRUE(y->bekle([&] { return m->kuraldaki(".w"); }, velmorak::test::BEKLEME)) << m->durum();
             y->cagir("event", "generate", kutu.ok(), "<Button-1>", "-x", 3, "-y", 3);
             std::string tt;
             ASSERT_TRUE(y->bekle([&] {
                 tt = m->grab();
                 return !tt.empty() && tt != ".w" && m->gorunur(tt);
             }, velmorak::test::BEKLEME)) << "tuş takımı açılmadı";
             auto tus_takimi_tutar = [&] {
                 return tk::modal_tutan(*y) == tt && m->grab() == tt && m->gorunur(tt) && m->odak().rfind(tt, 0) == 0;
             };
             ASSERT_TRUE(y->bekle(tus_takimi_tutar, velmorak::test::BEKLEME)) << m->durum() << ", odak " << m->odak();
             // A later start names a file that is not there: the box says so.
             bool bakildi = false;
             kutu_acilinca = [&](const std::string& k) {
                 bakildi = true;
                 EXPECT_TRUE(y->bekle([&] { return !m->gorunur(tt); }, velmorak::test::BEKLEME)) << "tuş takımı yol vermedi";
                 m->kutuda(k, "tuş takımının üstünde kutu");
             };
             u->_disaridan({(klasor / "yok.dxf").string()});
             kutu_acilinca = nullptr;
             EXPECT_TRUE(bakildi) << "kutu açılmadı";
             EXPECT_TRUE(y->bekle(tus_takimi_tutar, velmorak::test::BEKLEME)) << "kutudan sonra: " << m->durum();
             // A later start hands a drawing over: the nest task window.
             bool goruldu = false;
             gorev_acilinca = [&] {
                 std::string g;
                 EXPECT_TRUE(y->bekle([&] {
                     g = tk::modal_tutan(*y);
                     return g.rfind(".yuva_gorevi", 0) == 0 && m->gorunur(g);
                 }, velmorak::test::BEKLEME)) << m->durum();
                 goruldu = !g.empty() && y->var_mi(g);
                 if (!goruldu) return;
                 EXPECT_TRUE(y->bekle([&] { return !m->gorunur(tt); }, velmorak::test::BEKLEME)) << "tuş takımı yol vermedi";
                 m->tutuyor(g, "tuş takımının üstünde yuva görevi", g);
                 y->cagir("destroy", g);
             };
             u->_disaridan({(klasor / "plaka.dxf").string()});
             EXPECT_TRUE(y->bekle([&] { return goruldu; }, velmorak::test::BEKLEME)) << "yuva görevi açılmadı";
             gorev_acilinca = nullptr;
             EXPECT_TRUE(y->bekle(tus_takimi_tutar, velmorak::test::BEKLEME)) << "yuva görevinden sonra: " << m->durum();
         }},
    };
    // VELMORAK_YOL: only the roads whose name holds it (to try one road).
    const char* secim = std::getenv("VELMORAK_YOL");
    for (const auto& yol : yollar) {
        if (secim && std::string(yol.ad).find(secim) == std::string::npos) continue;
        SCOPED_TRACE(yol.ad);
        yol.git();
        kutu_acilinca = nullptr;
        gorev_acilinca = nullptr;
        kapat();
    }
}

}  // namespace
}  // namespace velmorak::app
