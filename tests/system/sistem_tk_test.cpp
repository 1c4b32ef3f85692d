#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <tcl.h>

#include "core/errors.h"
#include "system/pencere_konum.h"
#include "system/sistem.h"
#include "system/sistem_tk.h"
#include "system/test_ortami.h"
#include "system/uygulama_yollari.h"
#include "tk/modal.h"
#include "tk/tk.h"
#include "ortak/bekleme.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class SistemTk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        program_klasoru_ayarla(k.yol());
    }
    void TearDown() override {
        bildirim_ayarla(nullptr);
        tk::hata_isleyici_kur({});
    }
    test::GeciciKlasor k;
};

TEST_F(SistemTk, TkGeriCagrisindakiHataRaporlanirDongüSurer) {
    tk::Yorumlayici y;
    cokme_yakala(y);
    std::vector<std::string> kisalar;
    std::optional<fs::path> rapor;
    bildirim_ayarla([&](const std::string& kisa, const std::optional<fs::path>& yol) {
        kisalar.push_back(kisa);
        rapor = yol;
    });
    y.cagir("button", ".b", "-command", y.geri_cagri(".b", [] { throw DegerHatasi("kalınlık yok"); }));
    y.cagir(".b", "invoke");
    ASSERT_EQ(kisalar, std::vector<std::string>{"DegerHatasi: kalınlık yok"});
    ASSERT_TRUE(rapor.has_value());
    EXPECT_NE(test::oku(*rapor).find("Nerede  : arayüz olayı\r\n"), std::string::npos);
    bool calisti = false;
    y.sonra(0, [&] { calisti = true; }).birak();
    EXPECT_TRUE(y.bekle([&] { return calisti; }, velmorak::test::BEKLEME)) << "the event loop goes on";
}

TEST_F(SistemTk, BildirimKutusuAnaIsParcacigindaGosterilir) {
    tk::Yorumlayici y;
    Bildirim goster = tk_bildirimi(y);
    std::string gorulen;
    // The box is modal: read its text and close it from a timer.
    y.sonra(300, [&] {
         try {
             gorulen = y.cagir(".__tk__messagebox.msg", "cget", "-text").metin();
             y.cagir(".__tk__messagebox.ok", "invoke");
         } catch (...) {
         }
     }).birak();
    goster("DegerHatasi: x", fs::path("/tmp/cokme_1.txt"));
    EXPECT_EQ(gorulen, bildirim_metni("DegerHatasi: x", fs::path("/tmp/cokme_1.txt")));

    // From another thread the box is posted and the worker does not wait.
    std::thread([&] { goster("Hata: iş parçacığı", std::nullopt); }).join();
    gorulen.clear();
    y.sonra(300, [&] {
         try {
             gorulen = y.cagir(".__tk__messagebox.msg", "cget", "-text").metin();
             y.cagir(".__tk__messagebox.ok", "invoke");
         } catch (...) {
         }
     }).birak();
    EXPECT_TRUE(y.bekle([&] { return !gorulen.empty(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(gorulen, bildirim_metni("Hata: iş parçacığı", std::nullopt));

    // With a window in front of the main one (a maximised nesting window)
    // the box opens over that window, not behind it.
    y.cagir("toplevel", ".n");
    y.cagir("wm", "geometry", ".n", "400x300+0+0");
    ASSERT_TRUE(y.bekle([&] { return y.cagir("winfo", "viewable", ".n").mantik(); }, velmorak::test::BEKLEME));
    y.cagir("raise", ".n");
    y.bekle([] { return false; }, 100ms);
    std::string ust;
    tk::Zamanlayici z;
    std::function<void()> kapat = [&] {
        for (const std::string p : {".n", "."}) {
            const std::string kutu = (p == "." ? "" : p) + ".__tk__messagebox";
            if (y.var_mi(kutu) && y.cagir("winfo", "viewable", kutu).mantik()) {
                ust = p;
                y.cagir(kutu + ".ok", "invoke");
                return;
            }
        }
        z = y.sonra(20, kapat);
    };
    z = y.sonra(20, kapat);
    goster("Hata: önde", std::nullopt);
    EXPECT_EQ(ust, ".n");

    y.cagir("destroy", ".");
    EXPECT_NO_THROW(goster("Hata: geç", std::nullopt));
}

TEST_F(SistemTk, BildirimYorumlayiciGidinceSessizdir) {
    Bildirim goster;
    {
        tk::Yorumlayici y;
        goster = tk_bildirimi(y);
    }
    EXPECT_NO_THROW(goster("Hata: geç", std::nullopt));
}

// The folder of the watchdog test: named after the test process, which the
// child (a fresh run of this program) knows as its parent.
fs::path donma_klasoru(pid_t test_sureci) {
    return fs::temp_directory_path() / ("velmorak-donma-" + std::to_string(test_sureci));
}

TEST_F(SistemTk, DonmaBekcisiTakilmayiVeSonunuGunlugeYazar) {
    // A fresh process: a forked child would share this process's X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path veri = donma_klasoru(::getpid());
    fs::remove_all(veri);
    EXPECT_EXIT(
        {
            fs::remove_all(program_klasoru());  // the child's own fixture folder, unused
            program_klasoru_ayarla(donma_klasoru(::getppid()));
            gunluk_kur();
            tk::Yorumlayici y;
            donma_bekcisi_kur(y, 0.5);
            y.bekle([] { return false; }, 600ms);
            std::this_thread::sleep_for(1500ms);  // the interface thread is held up
            y.bekle([] { return false; }, 800ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "ARAYÜZ TAKILDI");
    const std::string gunluk = test::oku(veri / "gunluk" / "daxtero.log");
    fs::remove_all(veri);
    auto bas = gunluk.find("WARNING daxtero: ARAYÜZ TAKILDI (");
    ASSERT_NE(bas, std::string::npos) << gunluk;
    EXPECT_NE(gunluk.find("sn ve sürüyor). Ana iş parçacığı şurada:\r\n  ", bas), std::string::npos);
    EXPECT_NE(gunluk.find("WARNING daxtero: Arayüz yeniden cevap veriyor (takılma ~1."), std::string::npos);
}

// Tcl's clock (which its timers run by) set back by `sn` seconds, as a wall
// clock is when the system sets it: a timer already waiting comes that much
// later.
void tcl_saati_geri_al(double sn) {
    static std::atomic<long long> geri_us{0};
    geri_us = static_cast<long long>(sn * 1e6);
    Tcl_SetTimeProc(
        [](Tcl_Time* t, ClientData) {
            timeval tv{};
            ::gettimeofday(&tv, nullptr);
            const long long us = static_cast<long long>(tv.tv_sec) * 1000000 + tv.tv_usec - geri_us.load();
            t->sec = static_cast<long>(us / 1000000);
            t->usec = static_cast<long>(us % 1000000);
        },
        [](Tcl_Time*, ClientData) {}, nullptr);
}

// A modal box that stands idle, its event loop waiting, while the heartbeat
// comes 3 s late is no freeze; a handler that holds the thread 2 s inside
// the same box is one.
TEST_F(SistemTk, DonmaBekcisiModalKutununBostaBeklemesiniTakilmaSaymaz) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path veri = donma_klasoru(::getpid());
    fs::remove_all(veri);
    EXPECT_EXIT(
        {
            fs::remove_all(program_klasoru());
            program_klasoru_ayarla(donma_klasoru(::getppid()));
            gunluk_kur();
            tk::Yorumlayici y;
            donma_bekcisi_kur(y, 1.0);
            y.bekle([] { return false; }, 600ms);
            y.cagir("toplevel", ".kutu");
            tk::modal_tut(y, ".kutu");
            // Set back from an event of the box, not from a timer: a timer
            // pass would run the heartbeat already due in it at once.
            y.bagla(".kutu", "<<SaatGeri>>", [&y](tk::Olay&) {
                tcl_saati_geri_al(3.0);
                // Timers made from now on run by the clock as it is now.
                y.sonra(4000, [] { std::this_thread::sleep_for(2000ms); }).birak();
                y.sonra(7000, [&y] { y.cagir("destroy", ".kutu"); }).birak();
            });
            y.sonra(300, [&y] { y.cagir("event", "generate", ".kutu", "<<SaatGeri>>", "-when", "tail"); }).birak();
            y.cagir("tkwait", "window", ".kutu");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string gunluk = test::oku(veri / "gunluk" / "daxtero.log");
    fs::remove_all(veri);
    std::size_t uyari = 0;
    for (auto p = gunluk.find("ARAYÜZ TAKILDI ("); p != std::string::npos; p = gunluk.find("ARAYÜZ TAKILDI (", p + 1))
        ++uyari;
    EXPECT_EQ(uyari, 1u) << gunluk;
    const auto bas = gunluk.find("ARAYÜZ TAKILDI (");
    ASSERT_NE(bas, std::string::npos) << gunluk;
    const auto son = gunluk.find("Arayüz yeniden cevap veriyor", bas);
    ASSERT_NE(son, std::string::npos) << gunluk;
    EXPECT_NE(gunluk.substr(bas, son - bas).find("nanosleep"), std::string::npos) << gunluk;
    EXPECT_NE(gunluk.find("(takılma ~2.", son), std::string::npos) << gunluk;
}

// The interface thread does not answer the stack capture (its signals are
// blocked, as a system call that cannot be interrupted also holds it): the
// warning still says where it stands, from what the kernel tells.
TEST_F(SistemTk, DonmaBekcisiYiginAlinamazsaCekirdegeSorar) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path veri = donma_klasoru(::getpid());
    fs::remove_all(veri);
    EXPECT_EXIT(
        {
            fs::remove_all(program_klasoru());
            program_klasoru_ayarla(donma_klasoru(::getppid()));
            gunluk_kur();
            tk::Yorumlayici y;
            donma_bekcisi_kur(y, 0.5);
            y.bekle([] { return false; }, 600ms);
            sigset_t rt;
            sigemptyset(&rt);
            for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&rt, s);
            ::pthread_sigmask(SIG_BLOCK, &rt, nullptr);
            std::this_thread::sleep_for(1800ms);
            ::pthread_sigmask(SIG_UNBLOCK, &rt, nullptr);
            y.bekle([] { return false; }, 800ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "ARAYÜZ TAKILDI");
    const std::string gunluk = test::oku(veri / "gunluk" / "daxtero.log");
    fs::remove_all(veri);
    const auto bas = gunluk.find("şurada:\r\n");
    ASSERT_NE(bas, std::string::npos) << gunluk;
    EXPECT_EQ(gunluk.find("şurada:\r\n?"), std::string::npos) << gunluk;
    EXPECT_NE(gunluk.find("  durum S, sistem çağrısı ", bas), std::string::npos) << gunluk;
    EXPECT_NE(gunluk.find("nanosleep", bas), std::string::npos) << gunluk;
}

// Where a waiting thread stands, as the kernel tells it.
TEST(CekirdekKonumu, BekleyenIsParcacigi) {
    std::atomic<long> tid{0};
    std::mutex m;
    std::condition_variable cv;
    bool bitti = false;
    std::thread t([&] {
        tid = static_cast<long>(::syscall(SYS_gettid));
        std::unique_lock k(m);
        cv.wait(k, [&] { return bitti; });
    });
    std::string konum;
    const auto son = std::chrono::steady_clock::now() + 5s;
    while (konum.rfind("  durum S", 0) != 0 && std::chrono::steady_clock::now() < son) {
        std::this_thread::yield();
        if (tid != 0) konum = cekirdek_konumu(tid);
    }
    {
        std::lock_guard k(m);
        bitti = true;
    }
    cv.notify_all();
    t.join();
    EXPECT_EQ(konum.rfind("  durum S, sistem çağrısı ", 0), 0u) << konum;
    EXPECT_NE(konum.find("libc.so"), std::string::npos) << konum;  // the frame it goes on with
    EXPECT_EQ(cekirdek_konumu(-5), "?");
}

TEST_F(SistemTk, PencereIlkGosterildigindeUstununUzerineYerlesir) {
    tk::Yorumlayici y;
    pencere_konum::kur(y);
    y.cagir("wm", "geometry", ".", "800x600+100+100");
    y.guncelle_bosta();
    ASSERT_TRUE(y.bekle([] { return pencere_konum::son_alan().has_value(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(pencere_konum::son_alan()->genislik, 800);

    auto konum = [&](const std::string& w) { return pencere_konum::alan(y, w); };
    auto haritalandi = [&](const std::string& w) {
        y.bekle([&] { return y.cagir("winfo", "ismapped", w).mantik(); }, velmorak::test::BEKLEME);
        y.bekle([] { return false; }, 200ms);
    };
    // A window manager frames each window: a position given to `wm geometry`
    // is that of the frame, and the window stands inside it by the frame's
    // border and title bar (none on a bare display). The main window shows
    // how much that is.
    ASSERT_TRUE(y.bekle([&] { return y.cagir("winfo", "ismapped", ".").mantik(); }, velmorak::test::BEKLEME));
    const int cx = konum(".").x - 100, cy = konum(".").y - 100;
    ASSERT_GE(cx, 0);
    ASSERT_GE(cy, 0);
    // The program holds the keyboard focus, as when a person works in it and
    // a dialog comes up (otherwise the server's focus follows the pointer).
    y.cagir("focus", "-force", ".");
    ASSERT_TRUE(y.bekle([&] { return y.cagir("focus").metin() == "."; }, velmorak::test::BEKLEME));

    // A dialog that came up far away, with content larger than itself.
    y.cagir("toplevel", ".d");
    y.cagir("wm", "transient", ".d", ".");
    y.cagir("wm", "geometry", ".d", "200x100+1000+600");
    y.cagir("frame", ".d.f", "-width", 400, "-height", 300);
    y.cagir("pack", ".d.f");
    haritalandi(".d");
    // Its inside centred over the main window's inside.
    const pencere_konum::Alan beklenen{300 + cx, 250 + cy, 400, 300};
    y.bekle([&] { return konum(".d") == beklenen; }, velmorak::test::BEKLEME);  // placed at the next idle moment
    EXPECT_EQ(konum(".d"), beklenen);
    y.bekle([&] { return y.cagir("focus").metin().rfind(".d", 0) == 0; }, velmorak::test::BEKLEME);  // the server's answer comes later
    EXPECT_EQ(y.cagir("focus").metin(), ".d");

    // Shown a second time after being hidden: not moved again.
    y.cagir("wm", "geometry", ".d", "+5+5");
    y.bekle([&] { return konum(".d").x == 5 + cx; }, velmorak::test::BEKLEME);
    y.cagir("wm", "withdraw", ".d");
    y.cagir("wm", "deiconify", ".d");
    haritalandi(".d");
    EXPECT_EQ(konum(".d").x, 5 + cx);

    // A dialog taller than the program's screen: as tall as the main
    // window's inside and lying in it (under a window manager its frame's
    // title bar must not push its bottom further down).
    y.cagir("toplevel", ".uzun");
    y.cagir("wm", "transient", ".uzun", ".");
    y.cagir("frame", ".uzun.f", "-width", 300, "-height", 900);
    y.cagir("pack", ".uzun.f");
    haritalandi(".uzun");
    y.bekle([&] { return konum(".uzun").yukseklik == 600; }, velmorak::test::BEKLEME);
    const pencere_konum::Alan uzun = konum(".uzun");
    EXPECT_EQ(uzun.y, 100 + cy);
    EXPECT_EQ(uzun.genislik, 300);
    EXPECT_EQ(uzun.yukseklik, 600);
    EXPECT_GE(uzun.x, 100 + cx);
    EXPECT_LE(uzun.x, 600 + cx);

    // A tooltip (frameless) and a window that places itself stay where they
    // are: beside the main window, on a screen as small as 1024x768.
    y.cagir("toplevel", ".ipucu");
    y.cagir("wm", "overrideredirect", ".ipucu", 1);
    y.cagir("wm", "geometry", ".ipucu", "60x20+940+700");
    pencere_konum::konum_tamam(".kendi");
    y.cagir("toplevel", ".kendi");
    y.cagir("wm", "geometry", ".kendi", "100x80+910+560");
    haritalandi(".ipucu");
    haritalandi(".kendi");
    EXPECT_EQ(konum(".ipucu"), (pencere_konum::Alan{940, 700, 60, 20}));
    EXPECT_EQ(konum(".kendi"), (pencere_konum::Alan{910 + cx, 560 + cy, 100, 80}));
}

TEST_F(SistemTk, OneGetirGizliPencereyiGosterir) {
    tk::Yorumlayici y;
    y.cagir("toplevel", ".p");
    y.guncelle_bosta();
    y.cagir("wm", "withdraw", ".p");
    one_getir(y, ".p");
    EXPECT_EQ(y.cagir("wm", "state", ".p").metin(), "normal");
    // (Whether it ends maximised is up to the window manager; the test display has none.)
    EXPECT_NO_THROW(one_getir(y, ".yok"));
}

}  // namespace
}  // namespace velmorak
