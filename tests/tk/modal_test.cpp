// Modal windows: an owner on the screen, the grab once viewable, the focus
// kept while the grab holds, both given back afterwards; once on the bare
// display and once under a window manager driven by real input.
#include "tk/modal.h"

#include "ortak/masaustu.h"
#include "tk_test_ortak.h"
#include "ortak/bekleme.h"

#include <tk-private/generic/tkInt.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace velmorak::tk::test {
namespace {

using namespace std::chrono_literals;
using velmorak::test::DisProgram;
using velmorak::test::programda_var;
using velmorak::test::Surec;

class ModalTest : public TkTest {
protected:
    // Every road ends with its interpreter deleted: the display's record of
    // the focused window (one per display, shared by every interpreter on
    // it) names none of its windows afterwards. Tk left it naming the main
    // window of an interpreter deleted after the focus it had taken from
    // the pointer (a fresh display, a window manager just started or gone)
    // was given up; the next forced focus on the display, from any
    // interpreter, read that window's application from freed memory and
    // wrote through it (a whole run of these tests crashed so at the first
    // road of ModalYollari.TutanHepOndeVeTiklanir).
    void TearDown() override {
        std::vector<const void*> pencereler;
        if (y) {
            std::vector<std::string> sira{"."};
            while (!sira.empty()) {
                const std::string w = sira.back();
                sira.pop_back();
                if (Tk_Window p = Tk_NameToWindow(y->ham(), w.c_str(), Tk_MainWindow(y->ham()))) pencereler.push_back(p);
                for (const auto& c : y->cagir("winfo", "children", w).metinler()) sira.push_back(c);
            }
            ekran_ = reinterpret_cast<TkWindow*>(Tk_MainWindow(y->ham()))->dispPtr;
        }
        TkTest::TearDown();
        if (ekran_) {
            EXPECT_EQ(std::find(pencereler.begin(), pencereler.end(), ekran_->focusPtr), pencereler.end())
                << "ekranın odak kaydı silinen yorumlayıcının bir penceresini anıyor";
        }
    }
    TkDisplay* ekran_ = nullptr;
    std::string grab() {
        auto g = y->cagir("grab", "current").metinler();
        return g.empty() ? std::string() : g.front();
    }
    std::string odak() { return y->cagir("focus").metin(); }
    bool gorunur(const std::string& w) { return y->var_mi(w) && y->cagir("winfo", "viewable", w).mantik(); }
    void pencere(const std::string& w, const std::string& geometri) {
        y->cagir("toplevel", w);
        y->cagir("wm", "geometry", w, geometri);
        y->cagir("entry", w + ".e");
        y->cagir("pack", w + ".e");
    }
};

// On the bare display: a modal window opened over a window that is not on
// the screen stands over the home screen, takes the grab once shown and the
// focus; it follows its owner back and away; a focus that leaves it comes
// back; at the end the grab returns to the window that held it and the
// focus to the field that had it.
TEST_F(ModalTest, SahipEkrandaOdakVeGrabGeriVerilir) {
    y->cagir("wm", "geometry", ".", "400x300+0+0");
    pencere(".a", "300x200+50+50");
    pencere(".onceki", "200x100+500+50");
    y->bekle([&] { return gorunur(".a") && gorunur(".onceki"); }, velmorak::test::BEKLEME);
    y->cagir("grab", "set", ".onceki");
    y->cagir("focus", "-force", ".onceki.e");
    y->cagir("wm", "withdraw", ".a");  // a bare display iconifies nothing
    y->bekle([&] { return !gorunur(".a"); }, velmorak::test::BEKLEME);
    EXPECT_EQ(ekrandaki_sahip(*y, {".a", ".a.e", "."}), ".");
    EXPECT_EQ(ekrandaki_sahip(*y, {".yok", ".a"}), "");

    pencere(".m", "200x100+100+100");
    auto m = std::make_unique<Modal>(*y, ".m", std::vector<std::string>{".a", "."}, ".m.e");
    EXPECT_EQ(y->cagir("wm", "transient", ".m").metin(), ".");
    ASSERT_TRUE(y->bekle([&] { return grab() == ".m" && odak() == ".m.e"; }, velmorak::test::BEKLEME)) << grab() << " " << odak();

    // The owner comes back: the modal stands over it; it goes again: the
    // modal, withdrawn with it, comes back over the home screen, grab held.
    y->cagir("wm", "deiconify", ".a");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("wm", "transient", ".m").metin() == ".a"; }, velmorak::test::BEKLEME));
    y->cagir("wm", "withdraw", ".a");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("wm", "transient", ".m").metin() == "." && gorunur(".m"); }, velmorak::test::BEKLEME));
    EXPECT_EQ(grab(), ".m");

    // Something gives the focus to the window behind: it comes back.
    y->cagir("focus", "-force", ".");
    EXPECT_TRUE(y->bekle([&] { return odak() == ".m.e"; }, velmorak::test::BEKLEME)) << odak();

    // Paused (a window it opens takes over), the focus is left alone.
    m->duraklat();
    EXPECT_EQ(grab(), "");
    y->cagir("focus", "-force", ".onceki.e");
    y->bekle([] { return false; }, 100ms);
    EXPECT_EQ(odak(), ".onceki.e");
    m->devam();
    EXPECT_EQ(grab(), ".m");
    EXPECT_EQ(odak(), ".m.e");

    m.reset();
    EXPECT_EQ(grab(), ".onceki");
    EXPECT_EQ(odak(), ".onceki.e");

    // A modal window opened over another keeps the input while the owners
    // of both come and go; closed, it gives the grab back to the one below.
    pencere(".ust", "200x100+300+300");
    auto ust = std::make_unique<Modal>(*y, ".ust", std::vector<std::string>{"."});
    ASSERT_TRUE(y->bekle([&] { return grab() == ".ust"; }, velmorak::test::BEKLEME));
    pencere(".alt", "150x80+320+320");
    y->cagir("wm", "transient", ".alt", ".ust");
    auto alt = std::make_unique<Modal>(*y, ".alt", std::vector<std::string>{".ust", "."});
    ASSERT_TRUE(y->bekle([&] { return grab() == ".alt"; }, velmorak::test::BEKLEME));
    y->cagir("wm", "withdraw", ".onceki");
    y->cagir("wm", "deiconify", ".onceki");
    y->cagir("wm", "withdraw", ".");
    y->cagir("wm", "deiconify", ".");
    y->bekle([&] { return false; }, 300ms);
    EXPECT_EQ(grab(), ".alt");
    alt.reset();
    EXPECT_EQ(grab(), ".ust");
    ust.reset();
    y->cagir("destroy", ".alt");
    y->cagir("destroy", ".ust");

    // A modal window destroyed while it holds the grab gives it back too.
    pencere(".m2", "200x100+100+100");
    Modal m2(*y, ".m2", {"."});
    ASSERT_TRUE(y->bekle([&] { return grab() == ".m2"; }, velmorak::test::BEKLEME));
    y->cagir("destroy", ".m2");
    EXPECT_EQ(grab(), ".onceki");
    EXPECT_TRUE(y->bekle([&] { return odak() == ".onceki.e"; }, velmorak::test::BEKLEME)) << odak();
}

// A close asked while waits stand over a window: the innermost wait is
// given up first (its close box's command, its "İptal"), then the one it
// stood in; the close runs once both have returned, and while it waits a
// wait that would begin over the window is refused (kapanis_bekliyor). A
// close whose owner goes while it waits (the window destroyed, or the
// object that asked gone) never runs.
TEST_F(ModalTest, KapanisIcIceBeklemeleriBirakirSahibiGidinceCalismaz) {
    pencere(".n", "300x200+50+50");
    // A wait as the program's roads wait: a window modal over `sahip`
    // until its close box (or its destruction) ends the wait; `ic` runs
    // inside it once it stands.
    std::vector<std::string> biten;
    std::function<void(const std::string&, const std::string&, std::function<void()>)> bekle;
    bekle = [&](const std::string& w, const std::string& sahip, std::function<void()> ic) {
        pencere(w, "200x100+80+80");
        y->cagir("wm", "transient", w, sahip);
        bool iptal = false;
        y->cagir("wm", "protocol", w, "WM_DELETE_WINDOW", y->geri_cagri(w, [&iptal] { iptal = true; }));
        Modal m(*y, w, {sahip, "."}, w + ".e");
        tk::Zamanlayici z;
        if (ic) z = y->sonra(0, ic);
        y->bekle([&] { return iptal || !y->var_mi(w); }, velmorak::test::BEKLEME);
        biten.push_back(w + (iptal ? "" : " (bırakılmadı)"));
        if (y->var_mi(w)) y->cagir("destroy", w);
    };
    bool kapandi = false, ic_ice_donmustu = false;
    bekle(".d", ".n", [&] {
        bekle(".i", ".d", [&] {
            tk::kapanis_iste(*y, ".n", [&] {
                kapandi = true;
                EXPECT_TRUE(ic_ice_donmustu);
            });
            EXPECT_TRUE(tk::kapanis_bekliyor(*y, ".n"));
            EXPECT_TRUE(tk::kapanis_bekliyor(*y, ".n.alan"));
            EXPECT_FALSE(tk::kapanis_bekliyor(*y, ".baska"));
        });
    });
    ic_ice_donmustu = true;
    EXPECT_EQ(biten, (std::vector<std::string>{".i", ".d"}));
    EXPECT_TRUE(y->bekle([&] { return kapandi; }, velmorak::test::BEKLEME));
    EXPECT_FALSE(tk::kapanis_bekliyor(*y, ".n"));

    // The owner gone while its close waits for a wait that has no "İptal"
    // (its close box does nothing): by its window, or by the object whose
    // life `canli` follows.
    for (const bool pencere_gider : {true, false}) {
        SCOPED_TRACE(pencere_gider ? "window destroyed" : "owner object gone");
        if (!y->var_mi(".n")) pencere(".n", "300x200+50+50");
        pencere(".c", "200x100+80+80");
        y->cagir("wm", "protocol", ".c", "WM_DELETE_WINDOW", y->geri_cagri(".c", [] {}));
        auto canli = std::make_shared<bool>(true);
        bool calisti = false;
        Modal m(*y, ".c", {".n", "."}, ".c.e");
        tk::kapanis_iste(*y, ".n", [&] { calisti = true; }, canli);
        EXPECT_TRUE(tk::kapanis_bekliyor(*y, ".n"));
        y->bekle([] { return false; }, 250ms);  // the close's checks come and go
        EXPECT_TRUE(y->var_mi(".c"));
        if (pencere_gider)
            y->cagir("destroy", ".n");
        else
            canli.reset();
        EXPECT_FALSE(tk::kapanis_bekliyor(*y, ".n"));
        if (y->var_mi(".c")) y->cagir("destroy", ".c");
        y->bekle([] { return false; }, 250ms);
        EXPECT_FALSE(calisti);
    }
}

// Under a window manager, with real input: the owner of a modal window is
// minimised (the window manager takes its transients along): the modal
// window comes back over the home screen, holding the grab, and answers
// keys. A click on the window behind it (the window manager gives that one
// the focus) leaves the keys with the modal window.
TEST_F(ModalTest, PencereYoneticisiAltindaSahipKuculur) {
    if (!programda_var("openbox") || !programda_var("xdotool")) GTEST_SKIP() << "openbox ya da xdotool yok";
    Surec wm({"openbox", "--sm-disable"});
    ASSERT_TRUE(wm.calisti());
    pencere(".n", "600x400+100+100");
    // The window manager runs once it has framed a window.
    ASSERT_TRUE(y->bekle([&] {
        return gorunur(".n") && y->cagir("wm", "frame", ".n").metin() != y->cagir("winfo", "id", ".n").metin();
    }, velmorak::test::BEKLEME)) << "pencere yöneticisi başlamadı";
    y->cagir("wm", "geometry", ".", "800x600+0+0");

    pencere(".m", "260x120+200+200");
    int donus = 0;
    y->bagla(".m", "<Return>", [&](Olay&) { ++donus; });
    Modal m(*y, ".m", {".n", "."}, ".m.e");
    ASSERT_TRUE(y->bekle([&] { return grab() == ".m" && gorunur(".m"); }, velmorak::test::BEKLEME));
    EXPECT_EQ(m.sahip(), ".n");

    auto xdotool = [&](std::vector<std::string> a) {
        a.insert(a.begin(), "xdotool");
        Surec s(a);
        return s.bitir();
    };
    // A key goes where the window manager has put the keyboard: one given
    // before it has handed it to the modal window is given again.
    auto tus = [&](int once) {
        return velmorak::test::girdi_ulasir(*y, [&] {
            y->bekle([&] { return odak().rfind(".m", 0) == 0; }, velmorak::test::BEKLEME);
            return xdotool({"key", "Return"});
        }, [&] { return donus > once; });
    };
    EXPECT_TRUE(tus(donus));

    // A click on the window behind.
    const std::string nx = std::to_string(y->cagir("winfo", "rootx", ".n").tam() + 500);
    const std::string ny = std::to_string(y->cagir("winfo", "rooty", ".n").tam() + 350);
    ASSERT_TRUE(xdotool({"mousemove", nx, ny, "click", "1"}));
    EXPECT_TRUE(tus(donus)) << "odak: " << odak();
    EXPECT_EQ(odak().rfind(".m", 0), 0u) << odak();

    // Minimised, as its title bar's button does.
    y->cagir("wm", "iconify", ".n");
    ASSERT_TRUE(y->bekle([&] { return !gorunur(".n"); }, velmorak::test::BEKLEME));
    EXPECT_TRUE(y->bekle([&] { return gorunur(".m") && m.sahip() == "."; }, velmorak::test::BEKLEME));
    EXPECT_EQ(y->cagir("wm", "transient", ".m").metin(), ".");
    // (the grab is taken again once the window manager has mapped it anew)
    EXPECT_TRUE(y->bekle([&] { return grab() == ".m"; }, velmorak::test::BEKLEME)) << "grab: " << grab();
    EXPECT_TRUE(tus(donus)) << "odak: " << odak();

    // Restored: the modal goes back over it.
    y->cagir("wm", "deiconify", ".n");
    EXPECT_TRUE(y->bekle([&] { return gorunur(".n") && m.sahip() == ".n" && gorunur(".m"); }, velmorak::test::BEKLEME));
    EXPECT_TRUE(y->bekle([&] { return grab() == ".m"; }, velmorak::test::BEKLEME)) << "grab: " << grab();
    y->cagir("destroy", ".m");
    y->cagir("destroy", ".n");
}

// Under a window manager, the roads on which a modal window lost the
// program: after each, the window holding the grab is viewable, the top of
// the program's stacking, and a real click on it reaches it.
class ModalYollari : public ModalTest {
protected:
    void SetUp() override {
        ModalTest::SetUp();
        if (!y) return;
        if (!programda_var("openbox") || !programda_var("xdotool")) GTEST_SKIP() << "openbox ya da xdotool yok";
        wm_ = std::make_unique<Surec>(std::vector<std::string>{"openbox", "--sm-disable"});
        ASSERT_TRUE(wm_->calisti());
        m_ = std::make_unique<velmorak::test::Masaustu>(*y);
        y->cagir("wm", "geometry", ".", "700x500+0+0");
        pencere(".n", "900x600+60+60");
        ASSERT_TRUE(y->bekle([&] { return cerceveli(".n"); }, velmorak::test::BEKLEME)) << "pencere yöneticisi başlamadı";
    }
    void TearDown() override {
        if (y) {
            for (const auto& w : y->cagir("winfo", "children", ".").metinler())
                if (y->cagir("winfo", "class", w).metin() == "Toplevel") y->cagir("destroy", w);
        }
        m_.reset();
        ModalTest::TearDown();
        wm_.reset();
    }
    bool cerceveli(const std::string& w) { return m_->cerceveli(w); }
    bool xdotool(std::vector<std::string> a) { return velmorak::test::xdotool(std::move(a)); }
    bool kuraldaki(const std::string& w) { return m_->kuraldaki(w); }
    void tutuyor(const std::string& w, const std::string& yol) { m_->tutuyor(w, yol); }
    // A message box opened now, over `ust`: while it is up the rule holds
    // for it and its button takes a real click.
    void kutu_tutar(const std::string& ust, const std::string& yol) {
        const std::string kutu = (ust == "." ? "" : ust) + ".__tk__messagebox";
        bool bakildi = false;
        auto z = y->sonra(0, [&] {
            bakildi = true;
            m_->kutuda(kutu, yol);
        });
        const std::string cevap = y->cagir("tk_messageBox", "-parent", ust, "-type", "ok", "-title", Ham{"Test"},
                                           "-message", Ham{"Test"}).metin();
        EXPECT_TRUE(bakildi) << yol;
        EXPECT_EQ(cevap, "ok") << yol;
    }
    std::unique_ptr<Modal> modal(const std::string& w, std::vector<std::string> sahipler,
                                 const std::string& geometri = "300x140+200+200") {
        pencere(w, geometri);
        auto m = std::make_unique<Modal>(*y, w, std::move(sahipler), w + ".e");
        EXPECT_TRUE(y->bekle([&] { return kuraldaki(w); }, velmorak::test::BEKLEME)) << w;
        return m;
    }
    void kucult_ve_geri(const std::string& w) {
        y->cagir("wm", "iconify", w);
        y->bekle([&] { return !gorunur(w); }, velmorak::test::BEKLEME);
        y->cagir("wm", "deiconify", w);
        y->bekle([&] { return cerceveli(w); }, velmorak::test::BEKLEME);
    }
    // The user goes to another program while a modal window stands over
    // ".n" and types there (it keeps every key), then comes back to the
    // program on ".n", by a click on it behind the modal window or by the
    // window manager's activation of it: the modal window has the keyboard
    // again, and a real key reaches it.
    void baska_programdan_donus(bool tiklayarak) {
        DisProgram dis(*y);
        ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
        pencere(".m", "300x140+200+200");
        bool wm_odagi = false;
        y->bagla(".m", "<FocusIn>", [&](Olay& o) { wm_odagi = wm_odagi || o.widget == ".m"; }, true);
        int donus = 0;
        y->bagla(".m", "<Return>", [&](Olay&) { ++donus; });
        Modal m(*y, ".m", {".n", "."}, ".m.e");
        ASSERT_TRUE(y->bekle([&] { return kuraldaki(".m"); }, velmorak::test::BEKLEME));
        y->bekle([&] { return wm_odagi; }, 3s);  // if it comes
        // (A window manager may still hand the new window the focus while
        // the user goes: he goes once more, in yaz.)
        EXPECT_TRUE(dis.yaz("abc123")) << "yazılan başka programa ulaşmadı: '" << dis.okunan() << "'";
        EXPECT_EQ(grab(), ".m");
        donus = 0;
        if (tiklayarak) {
            const auto x = y->cagir("winfo", "rootx", ".n").tam() + 800;
            const auto yy = y->cagir("winfo", "rooty", ".n").tam() + 550;
            ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(yy), "click", "1"}));
        } else {
            const std::string baslik = "VELMORAK-YUVA-" + std::to_string(::getpid());
            y->cagir("wm", "title", ".n", Ham{baslik});
            y->guncelle_bosta();
            ASSERT_TRUE(xdotool({"search", "--name", "^" + baslik + "$", "windowactivate"}));
        }
        EXPECT_TRUE(y->bekle([&] { return odak().rfind(".m", 0) == 0; }, velmorak::test::BEKLEME))
            << "dönüşte odak: '" << odak() << "', grab " << grab();
        EXPECT_TRUE(velmorak::test::girdi_ulasir(*y, [&] { return xdotool({"key", "Return"}); }, [&] { return donus > 0; }))
            << "tuş modal pencereye ulaşmadı";
        tutuyor(".m", tiklayarak ? "tıklanarak dönüş" : "pencere yöneticisiyle dönüş");
        y->bagla(".m", "<FocusIn>", [](Olay&) {});
    }
    std::unique_ptr<Surec> wm_;
    std::unique_ptr<velmorak::test::Masaustu> m_;
};

// The user goes to another program while a modal window stands over ".n"
// and types there, comes back to the modal window itself and it closes: by
// Escape after a click on its title bar or the window manager's activation
// of it (as Alt+Tab does), or by the program (as the waiting window goes
// when its work ends) after a click on its body or the activation; that
// window is shown before it is held, as the waiting window is, so the
// window manager has focused it as it was mapped. The keyboard goes back
// to ".n" with the window manager's own answer, and stays: a key pressed
// once at once, 0.5 s and 3 s later reaches ".n", the other program gets
// none.
TEST_F(ModalYollari, KapaninceKlavyeSahibineDoner) {
    DisProgram dis(*y);
    ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
    int sahipte = 0;
    y->bagla(".n.e", "<Return>", [&](Olay&) { ++sahipte; });
    enum class Donus { baslik, govde, yonetici };
    struct Yol {
        const char* ad;
        Donus donus;
        bool program_kapatir;
    };
    const Yol yollar[] = {
        {"başlık çubuğuna tıklanıp Escape ile", Donus::baslik, false},
        {"pencere yöneticisiyle dönülüp Escape ile", Donus::yonetici, false},
        {"gövdesine tıklanıp kendiliğinden kapanarak", Donus::govde, true},
        {"pencere yöneticisiyle dönülüp kendiliğinden kapanarak", Donus::yonetici, true},
    };
    for (const Yol& yol : yollar) {
        SCOPED_TRACE(yol.ad);
        y->cagir("focus", "-force", ".n.e");
        y->guncelle_bosta();
        pencere(".m", "300x140+200+200");
        const std::string baslik = "VELMORAK-MODAL-" + std::to_string(::getpid());
        y->cagir("wm", "title", ".m", Ham{baslik});
        if (yol.program_kapatir) {
            // The program's windows take the focus as they are mapped, and
            // the waiting window is shown before it is held.
            y->bagla(".m", "<Map>", [&](Olay& o) {
                if (o.widget == ".m") y->cagir("focus", ".m");
            });
            y->cagir("wm", "transient", ".m", ".n");
            y->cagir("update", "idletasks");
        }
        auto m = std::make_unique<Modal>(*y, ".m", std::vector<std::string>{".n", "."}, ".m.e");
        bool kapandi = false;
        y->bagla(".m", "<Escape>", [&](Olay&) {
            kapandi = true;
            y->cagir("destroy", ".m");
        });
        ASSERT_TRUE(y->bekle([&] { return kuraldaki(".m"); }, velmorak::test::BEKLEME));
        EXPECT_TRUE(dis.yaz("abc")) << "yazılan başka programa ulaşmadı";
        if (yol.donus == Donus::yonetici) {
            ASSERT_TRUE(xdotool({"search", "--name", "^" + baslik + "$", "windowactivate"}));
        } else {
            const auto x = y->cagir("winfo", "rootx", ".m").tam() + 150;
            // on the frame's title, or on the window's own body below its field
            const auto yy = y->cagir("winfo", "rooty", ".m").tam() + (yol.donus == Donus::govde ? 110 : -8);
            ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(yy), "click", "1"}));
        }
        // (settled, as the user is back before the window closes: the
        // other program has seen the keyboard go, and the window manager's
        // answer to the return is over)
        EXPECT_TRUE(y->bekle([&] { return !dis.odakta(); }, velmorak::test::BEKLEME));
        y->bekle([] { return false; }, 500ms);
        ASSERT_TRUE(y->bekle([&] { return m_->odak().rfind(".m", 0) == 0; }, velmorak::test::BEKLEME))
            << "dönüşte odak '" << m_->odak() << "'";
        if (yol.program_kapatir)
            y->cagir("destroy", ".m");
        else
            EXPECT_TRUE(velmorak::test::girdi_ulasir(*y, [&] { return !y->var_mi(".m") || xdotool({"key", "Escape"}); },
                                                     [&] { return kapandi; }))
                << "Escape modal pencereye ulaşmadı";
        m.reset();
        for (const int ms : {0, 500, 3000}) {
            y->bekle([] { return false; }, std::chrono::milliseconds(ms));
            EXPECT_TRUE(y->bekle([&] { return m_->odak() == ".n.e" && !dis.odakta(); }, 1s))
                << ms << " ms sonra odak '" << m_->odak() << "', başka programda " << dis.odakta();
            sahipte = 0;
            EXPECT_TRUE(xdotool({"key", "Return"}));
            EXPECT_TRUE(y->bekle([&] { return sahipte > 0; }, 3s)) << ms << " ms sonra tuş sahibine ulaşmadı";
        }
    }
}

// The keyboard given back as a modal window closes stays where the user
// puts it next: 0.3 s or 1.0 s after the close he clicks into another
// program, also with the program busy as the click comes, or with the
// pointer brought back over the program's window without a click, and
// types there for 1.5 s; every key reaches that program, none the owner.
TEST_F(ModalYollari, KapandiktanSonraBaskaProgramdaYazilanOradaKalir) {
    DisProgram dis(*y);
    ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
    struct Yol {
        int ms;
        bool mesgul, isaretci_geri;
    };
    for (const Yol yol : {Yol{300, false, false}, Yol{1000, false, false}, Yol{300, false, true},
                          Yol{1000, false, true}, Yol{300, true, false}, Yol{1000, true, true}}) {
        const std::string ad = std::to_string(yol.ms) + " ms sonra" + (yol.mesgul ? ", program meşgulken" : "") +
                               (yol.isaretci_geri ? ", işaretçi programa dönerek" : "");
        SCOPED_TRACE(ad);
        y->cagir(".n.e", "delete", 0, "end");
        y->cagir("focus", "-force", ".n.e");
        y->guncelle_bosta();
        auto m = modal(".m", {".n", "."});
        EXPECT_TRUE(y->bekle([&] { return m_->odak().rfind(".m", 0) == 0; }, velmorak::test::BEKLEME));
        y->cagir("destroy", ".m");
        m.reset();
        EXPECT_TRUE(y->bekle([&] { return m_->odak() == ".n.e"; }, velmorak::test::BEKLEME))
            << "kapanınca odak '" << m_->odak() << "'";
        // (the user's own pace, with the program's loop running)
        y->bekle([] { return false; }, std::chrono::milliseconds(yol.ms));
        const auto x = y->cagir("winfo", "rootx", ".n").tam() + 400;
        const auto yy = y->cagir("winfo", "rooty", ".n").tam() + 300;
        EXPECT_EQ(dis.bir_kez_yaz("qrssu", 300, [&] {
            // the program answers the click's focus events only after 0.6 s
            if (yol.mesgul) std::this_thread::sleep_for(600ms);
            if (yol.isaretci_geri) xdotool({"mousemove", std::to_string(x), std::to_string(yy)});
        }), "qrssu");
        EXPECT_EQ(y->cagir(".n.e", "get").metin(), "");
    }
}

// The user goes from the owner to another window of the program (the home
// screen, by the window manager's activation as Alt+Tab does) 0.3 s after
// a modal window closed, also with the program busy then: the keyboard
// stays there, and keys reach it.
TEST_F(ModalYollari, KapandiktanSonraGidilenPencereKlavyeyiTutar) {
    int anada = 0;
    y->bagla(".", "<Return>", [&](Olay&) { ++anada; });
    const std::string baslik = "VELMORAK-ANA-" + std::to_string(::getpid());
    y->cagir("wm", "title", ".", Ham{baslik});
    for (const bool mesgul : {false, true}) {
        SCOPED_TRACE(mesgul ? "program meşgulken" : "");
        y->cagir("focus", "-force", ".n.e");
        y->guncelle_bosta();
        auto m = modal(".m", {".n", "."});
        y->cagir("destroy", ".m");
        m.reset();
        EXPECT_TRUE(y->bekle([&] { return m_->odak() == ".n.e"; }, velmorak::test::BEKLEME));
        y->bekle([] { return false; }, 300ms);
        ASSERT_TRUE(xdotool({"search", "--name", "^" + baslik + "$", "windowactivate"}));
        if (mesgul) std::this_thread::sleep_for(600ms);
        EXPECT_TRUE(y->bekle([&] { return m_->odak() == "."; }, velmorak::test::BEKLEME)) << "odak '" << m_->odak() << "'";
        for (const int ms : {500, 2000}) {
            y->bekle([] { return false; }, std::chrono::milliseconds(ms));
            EXPECT_EQ(m_->odak(), ".") << ms << " ms sonra";
            anada = 0;
            EXPECT_TRUE(xdotool({"key", "Return"}));
            EXPECT_TRUE(y->bekle([&] { return anada > 0; }, 3s)) << ms << " ms sonra tuş ana ekrana ulaşmadı";
        }
    }
}

// A mouse button held on another program's window (which then holds the
// pointer) while a modal window comes up: the grab is not taken by waiting
// on the window's thread, it is taken from the event loop once the button
// is up.
TEST_F(ModalYollari, DugmeBasiliykenGrabSonraAlinir) {
    DisProgram dis(*y);
    ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
    ASSERT_TRUE(xdotool({"mousemove", "1160", "660", "mousedown", "1"}));
    pencere(".m", "300x140+200+200");
    int tik = 0;
    std::function<void()> say;
    Zamanlayici z;
    say = [&] {
        ++tik;
        z = y->sonra(10, say);
    };
    z = y->sonra(10, say);
    Modal m(*y, ".m", {".n", "."}, ".m.e");
    // the window's loop runs on while the button is held
    EXPECT_TRUE(y->bekle([&] { return tik >= 20 && gorunur(".m"); }, velmorak::test::BEKLEME));
    EXPECT_EQ(m_->grab(), "");
    ASSERT_TRUE(xdotool({"mouseup", "1"}));
    EXPECT_TRUE(y->bekle([&] { return kuraldaki(".m"); }, velmorak::test::BEKLEME)) << m_->durum();
    z.iptal();
}

// A message box the program opens by itself (at the end of a wait, say)
// while the user types in another program leaves the keyboard there, over
// a window on the screen and over the home screen while that is off the
// screen (a box the window manager takes for a window of its own): keys
// typed at once and 0.5 s after it came reach the other program, its
// Return too, and none reaches the box; the user comes back to it by a
// click, and it has the keyboard and takes his click.
TEST_F(ModalYollari, KendiligindenGelenKutuKlavyeyiBaskaProgramdaBirakir) {
    DisProgram dis(*y);
    ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
    for (const std::string ust : {".n", "."}) {
        SCOPED_TRACE(ust);
        ASSERT_TRUE(dis.yaz("abc")) << "yazılan başka programa ulaşmadı: '" << dis.okunan() << "'";
        if (ust == ".") y->cagir("wm", "withdraw", ".");
        const std::string kutu = (ust == "." ? "" : ust) + ".__tk__messagebox";
        int kutuda = 0;
        bool bakildi = false;
        auto z = y->sonra(0, [&] {
            bakildi = true;
            y->bagla(kutu, "<KeyPress>", [&](Olay&) { ++kutuda; }, true);
            EXPECT_TRUE(y->bekle([&] { return kuraldaki(kutu); }, velmorak::test::BEKLEME)) << m_->durum();
            for (const int ms : {0, 500}) {
                y->bekle([] { return false; }, std::chrono::milliseconds(ms));
                EXPECT_TRUE(dis.odakta()) << ms << " ms sonra klavye başka programda değil; odak '" << odak() << "'";
                xdotool({"type", "z"});
            }
            xdotool({"key", "Return"});
            // (what it read since its entry last took the keyboard)
            EXPECT_TRUE(y->bekle([&] { return dis.okunan().ends_with("zz"); }, 5s))
                << "başka programa giden: '" << dis.okunan() << "'";
            EXPECT_EQ(kutuda, 0) << "tuşlar kutuya gitti";
            if (!y->var_mi(kutu)) return;
            // The user comes back to it.
            EXPECT_TRUE(velmorak::test::girdi_ulasir(*y, [&] { return m_->tiklanir(kutu + ".msg"); },
                                                     [&] { return odak().rfind(kutu, 0) == 0; }))
                << "dönüşte odak '" << odak() << "'";
            m_->kutuda(kutu, "dönüşte");
        });
        const std::string cevap = y->cagir("tk_messageBox", "-parent", ust, "-type", "ok", "-title", Ham{"Test"},
                                           "-message", Ham{"Test"}).metin();
        EXPECT_TRUE(bakildi);
        EXPECT_EQ(cevap, "ok");
    }
}

// While the user is in the program, a window it opens by itself and a
// message box it opens by itself each have the keyboard once the window
// manager has shown them, and a real key reaches them.
TEST_F(ModalYollari, ProgramdayikenKendiligindenGelenKlavyeyiAlir) {
    // (A window the window manager has framed stands in its frame, not on
    // the root.)
    const auto yonetilen = [&](const std::string& w) {
        Display* ekran = Tk_Display(Tk_MainWindow(y->ham()));
        Window p = static_cast<Window>(std::stoul(y->cagir("winfo", "id", w).metin(), nullptr, 0));
        for (int i = 0; i < 2; ++i) {
            Window kok = None, ust = None, *cocuklar = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(ekran, p, &kok, &ust, &cocuklar, &n)) return false;
            if (cocuklar) XFree(cocuklar);
            if (ust == kok) return false;
            p = ust;
        }
        return true;
    };
    ASSERT_TRUE(y->bekle([&] { return yonetilen(".n"); }, velmorak::test::BEKLEME)) << "pencere yöneticisi başlamadı";
    const std::string baslik = "VELMORAK-YUVA-" + std::to_string(::getpid());
    y->cagir("wm", "title", ".n", Ham{baslik});
    const auto programa_don = [&] {
        ASSERT_TRUE(velmorak::test::girdi_ulasir(
            *y,
            [&] {
                // (given again while the window manager is still starting)
                xdotool({"search", "--name", "^" + baslik + "$", "windowactivate"});
                return true;
            },
            [&] { return m_->odak().rfind(".n", 0) == 0; }))
            << "odak '" << m_->odak() << "'";
    };
    programa_don();
    y->cagir("toplevel", ".k");
    y->cagir("wm", "geometry", ".k", "300x140+300+300");
    y->cagir("entry", ".k.e");
    y->cagir("pack", ".k.e");
    int kde = 0;
    y->bagla(".k", "<KeyPress>", [&](Olay&) { ++kde; }, true);
    kendiliginden_acilir(*y, ".k");
    EXPECT_TRUE(y->bekle([&] { return yonetilen(".k") && m_->odak().rfind(".k", 0) == 0; }, velmorak::test::BEKLEME))
        << "odak '" << m_->odak() << "'";
    EXPECT_TRUE(velmorak::test::girdi_ulasir(*y, [&] { return xdotool({"key", "shift"}); }, [&] { return kde > 0; }))
        << "tuş pencereye ulaşmadı; odak '" << m_->odak() << "'";
    y->cagir("destroy", ".k");
    programa_don();
    kutu_tutar(".n", "programdayken kendiliğinden gelen kutu");
}

TEST_F(ModalYollari, TutanHepOndeVeTiklanir) {
    // VELMORAK_YOL: only the roads whose name holds it (to try one road).
    const char* secim = std::getenv("VELMORAK_YOL");
    const std::string yol_secimi = secim ? secim : "";
    struct Yol {
        const char* ad;
        std::function<void()> git;
    };
    // The modal windows stand over the home screen ("."), as the recovery
    // prompt and the nest task of a drawing on the command line do; ".n"
    // is a nesting window of its own.
    const std::vector<Yol> yollar = {
        {"başka bir pencere büyütülmüş açılır (kurtarılan iş, modal pencere altında)",
         [&] {
             auto m = modal(".m", {"."});
             pencere(".is", "400x300+10+10");
             y->cagir("wm", "attributes", ".is", "-zoomed", 1);
             y->bekle([&] { return cerceveli(".is"); }, velmorak::test::BEKLEME);
             tutuyor(".m", "büyütülmüş pencere");
         }},
        {"beş modal sırada: üstteki yanıtlanır, yeni pencere açılır",
         [&] {
             std::vector<std::unique_ptr<Modal>> m;
             for (int i = 1; i <= 5; ++i) {
                 const std::string w = ".g" + std::to_string(i);
                 m.push_back(modal(w, {"."}, "300x140+" + std::to_string(150 + 30 * i) + "+200"));
             }
             y->cagir("destroy", ".g5");
             pencere(".yuva", "800x560+40+40");
             y->bekle([&] { return cerceveli(".yuva"); }, velmorak::test::BEKLEME);
             tutuyor(".g4", "beş modal");
         }},
        {"modal pencere kendi düğmesiyle küçültülür (inceleme penceresi gibi kendi başına bir pencere)",
         [&] {
             auto m = modal(".m", {});
             // Its title bar's button: the window manager minimises it.
             y->cagir("wm", "title", ".m", Ham{"VELMORAK-7731"});
             y->guncelle_bosta();
             xdotool({"search", "--name", "^VELMORAK-7731$", "windowminimize"});
             tutuyor(".m", "kendi küçültülen");
         }},
        {"modal pencerenin açmadığı bir kutu (istemin altında açılan hata kutusu)",
         [&] {
             auto m = modal(".m", {"."});
             kutu_tutar(".", "başka yerden kutu");
             tutuyor(".m", "kutu kapandıktan sonra");
         }},
        {"sahip küçültülür, geri gelirken modal pencere kendi kutusunu açar",
         [&] {
             auto m = modal(".m", {".n", "."});
             y->cagir("wm", "iconify", ".n");
             y->bekle([&] { return !gorunur(".n"); }, velmorak::test::BEKLEME);
             EXPECT_TRUE(y->bekle([&] { return kuraldaki(".m"); }, velmorak::test::BEKLEME));
             y->cagir("wm", "deiconify", ".n");
             kutu_tutar(".m", "geri gelen sahipte kutu");
             tutuyor(".m", "kutu kapandıktan sonra");
         }},
        {"pencere göründükten hemen sonra (150 ms içinde) açılan kutu",
         [&] {
             pencere(".m", "300x140+200+200");
             Modal m(*y, ".m", {".n", "."}, ".m.e");
             y->bekle([&] { return gorunur(".m"); }, velmorak::test::BEKLEME);
             kutu_tutar(".m", "hemen açılan kutu");  // well within 150 ms of its map
             tutuyor(".m", "kutu kapandıktan sonra");
         }},
        {"katman penceresi ve üstünde eğri penceresi: sahip küçültülüp geri gelir, eğri kapanır",
         [&] {
             auto k = modal(".k", {"."}, "500x300+150+150");
             auto e = modal(".e", {".k", "."}, "250x120+250+250");
             kucult_ve_geri(".n");
             EXPECT_TRUE(y->bekle([&] { return kuraldaki(".e"); }, velmorak::test::BEKLEME));
             y->cagir("destroy", ".e");
             tutuyor(".k", "eğri kapandıktan sonra");
         }},
        {"arkadaki pencereye tıklanır (pencere yöneticisi onu öne alır)",
         [&] {
             auto m = modal(".m", {"."});
             const auto x = y->cagir("winfo", "rootx", ".n").tam() + 800;
             const auto yy = y->cagir("winfo", "rooty", ".n").tam() + 550;
             xdotool({"mousemove", std::to_string(x), std::to_string(yy), "click", "1"});
             y->bekle([] { return false; }, 300ms);
             tutuyor(".m", "arkadakine tıklama");
         }},
        {"başka bir programın alanına tıklanıp yazılır, modal pencere açıkken",
         [&] {
             DisProgram dis(*y);
             ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
             // The window manager hands a new window the focus once it has
             // placed it, a moment after the window is mapped: the user
             // goes elsewhere after that.
             pencere(".m", "300x140+200+200");
             bool wm_odagi = false;
             y->bagla(".m", "<FocusIn>", [&](Olay& o) { wm_odagi = wm_odagi || o.widget == ".m"; }, true);
             Modal m(*y, ".m", {"."}, ".m.e");
             ASSERT_TRUE(y->bekle([&] { return kuraldaki(".m"); }, velmorak::test::BEKLEME));
             y->bekle([&] { return wm_odagi; }, 3s);  // if it comes
             EXPECT_TRUE(dis.yaz("abc123")) << "yazılan başka programa ulaşmadı: '" << dis.okunan() << "'";
             EXPECT_EQ(grab(), ".m");
             tutuyor(".m", "başka programdan dönüş");
             y->bagla(".m", "<FocusIn>", [](Olay&) {});
         }},
        {"başka programa gidilir, arkadaki pencereye tıklanarak dönülür",
         [&] { baska_programdan_donus(true); }},
        {"başka programa gidilir, pencere yöneticisiyle arkadaki pencereye dönülür",
         [&] { baska_programdan_donus(false); }},
        {"kurtarma istemi en üstte tutulurken ana ekranın üstünde bir kutu (reddedilen proje)",
         [&] {
             auto m = modal(".k", {"."}, "420x200+150+150");
             y->cagir("wm", "attributes", ".k", "-topmost", 1);
             y->cagir("raise", ".k");
             kutu_tutar(".", "en üstteki istemin üstünde kutu");
             tutuyor(".k", "kutu kapandıktan sonra");
         }},
        {"kurtarma istemi en üstte tutulurken açılan projenin penceresinde bir kutu (dikkat edilecekler)",
         [&] {
             auto m = modal(".k", {"."}, "420x200+150+150");
             y->cagir("wm", "attributes", ".k", "-topmost", 1);
             y->cagir("raise", ".k");
             kutu_tutar(".n", "en üstteki istemin üstünde projenin kutusu");
             tutuyor(".k", "kutu kapandıktan sonra");
         }},
        {"tuş takımı açıkken bir kutu ve bir devir penceresi gelir",
         [&] {
             auto d = modal(".d", {"."}, "420x300+120+120");
             // The keypad: frameless, over the middle of the screen, held
             // as the number box holds it.
             y->cagir("toplevel", ".d.tt");
             y->cagir("wm", "overrideredirect", ".d.tt", 1);
             y->cagir("wm", "geometry", ".d.tt", "360x240+180+140");
             y->cagir("entry", ".d.tt.e");
             y->cagir("pack", ".d.tt.e");
             ASSERT_TRUE(y->bekle([&] { return gorunur(".d.tt"); }, velmorak::test::BEKLEME));
             modal_tut(*y, ".d.tt", {}, ".d.tt");
             auto tus_takimi_tutar = [&] {
                 return modal_tutan(*y) == ".d.tt" && grab() == ".d.tt" && gorunur(".d.tt") &&
                        odak().rfind(".d.tt", 0) == 0;
             };
             ASSERT_TRUE(y->bekle(tus_takimi_tutar, velmorak::test::BEKLEME)) << grab() << " " << odak();
             kutu_tutar(".", "tuş takımının üstünde kutu");
             EXPECT_TRUE(y->bekle(tus_takimi_tutar, velmorak::test::BEKLEME)) << "kutudan sonra: " << grab() << " " << odak();
             // A later start hands a drawing over: its nest task window.
             auto g = modal(".gorev", {"."}, "400x260+150+130");
             EXPECT_TRUE(y->bekle([&] { return !gorunur(".d.tt"); }, velmorak::test::BEKLEME)) << "tuş takımı yol vermedi";
             tutuyor(".gorev", "tuş takımının üstünde devir penceresi");
             g.reset();
             y->cagir("destroy", ".gorev");
             EXPECT_TRUE(y->bekle(tus_takimi_tutar, velmorak::test::BEKLEME)) << "devirden sonra: " << grab() << " " << odak();
         }},
        {"modal pencere açıkken bütün pencereler küçültülür ve geri getirilir",
         [&] {
             auto m = modal(".m", {".n", "."});
             y->cagir("wm", "iconify", ".n");
             y->bekle([&] { return !gorunur(".n"); }, velmorak::test::BEKLEME);
             ASSERT_TRUE(y->bekle([&] { return kuraldaki(".m"); }, velmorak::test::BEKLEME));
             y->cagir("wm", "iconify", ".");
             EXPECT_TRUE(y->bekle([&] { return !gorunur(".") && !gorunur(".m"); }, velmorak::test::BEKLEME));
             // All of it stays down.
             EXPECT_FALSE(y->bekle([&] { return gorunur(".") || gorunur(".m") || gorunur(".n"); }, 1500ms))
                 << "ana ekran " << gorunur(".") << ", modal " << gorunur(".m") << ", yuva " << gorunur(".n");
             y->cagir("wm", "deiconify", ".");
             tutuyor(".m", "geri getirilen");
         }},
        {"kendi yoluyla tutan pencere (standart parçalar, çizim seçici): sahip küçültülür",
         [&] {
             pencere(".s", "400x250+200+200");
             y->cagir("wm", "transient", ".s", ".n");
             modal_tut(*y, ".s");
             EXPECT_TRUE(y->bekle([&] { return kuraldaki(".s"); }, velmorak::test::BEKLEME));
             y->cagir("wm", "iconify", ".n");
             y->bekle([&] { return !gorunur(".n"); }, velmorak::test::BEKLEME);
             tutuyor(".s", "sahibi küçültülen");
             y->cagir("wm", "deiconify", ".n");
             y->bekle([&] { return cerceveli(".n"); }, velmorak::test::BEKLEME);
             tutuyor(".s", "sahibi geri gelen");
         }},
    };
    for (const auto& yol : yollar) {
        SCOPED_TRACE(yol.ad);
        if (!yol_secimi.empty() && std::string(yol.ad).find(yol_secimi) == std::string::npos) continue;
        yol.git();
        // Each road leaves the nesting window and the home screen as they were.
        for (const auto& w : y->cagir("winfo", "children", ".").metinler())
            if (w != ".n" && y->cagir("winfo", "class", w).metin() == "Toplevel") y->cagir("destroy", w);
        if (!gorunur(".n")) y->cagir("wm", "deiconify", ".n");
        y->bekle([&] { return cerceveli(".n") && grab().empty(); }, velmorak::test::BEKLEME);
        EXPECT_EQ(grab(), "") << yol.ad;
    }
}

}  // namespace
}  // namespace velmorak::tk::test
