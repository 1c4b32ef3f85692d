// Modal windows: an owner on the screen, the grab once viewable, the focus
// kept while the grab holds, both given back afterwards; once on the bare
// display and once under a window manager driven by real input.
#include "tk/modal.h"

#include "tk_test_ortak.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

extern char** environ;

namespace velmorak::tk::test {
namespace {

using namespace std::chrono_literals;

class ModalTest : public TkTest {
protected:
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
    y->bekle([&] { return gorunur(".a") && gorunur(".onceki"); }, 3s);
    y->cagir("grab", "set", ".onceki");
    y->cagir("focus", "-force", ".onceki.e");
    y->cagir("wm", "withdraw", ".a");  // a bare display iconifies nothing
    y->bekle([&] { return !gorunur(".a"); }, 3s);
    EXPECT_EQ(ekrandaki_sahip(*y, {".a", ".a.e", "."}), ".");
    EXPECT_EQ(ekrandaki_sahip(*y, {".yok", ".a"}), "");

    pencere(".m", "200x100+100+100");
    auto m = std::make_unique<Modal>(*y, ".m", std::vector<std::string>{".a", "."}, ".m.e");
    EXPECT_EQ(y->cagir("wm", "transient", ".m").metin(), ".");
    ASSERT_TRUE(y->bekle([&] { return grab() == ".m" && odak() == ".m.e"; }, 3s)) << grab() << " " << odak();

    // The owner comes back: the modal stands over it; it goes again: the
    // modal, withdrawn with it, comes back over the home screen, grab held.
    y->cagir("wm", "deiconify", ".a");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("wm", "transient", ".m").metin() == ".a"; }, 3s));
    y->cagir("wm", "withdraw", ".a");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("wm", "transient", ".m").metin() == "." && gorunur(".m"); }, 3s));
    EXPECT_EQ(grab(), ".m");

    // Something gives the focus to the window behind: it comes back.
    y->cagir("focus", "-force", ".");
    EXPECT_TRUE(y->bekle([&] { return odak() == ".m.e"; }, 3s)) << odak();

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
    ASSERT_TRUE(y->bekle([&] { return grab() == ".ust"; }, 3s));
    pencere(".alt", "150x80+320+320");
    y->cagir("wm", "transient", ".alt", ".ust");
    auto alt = std::make_unique<Modal>(*y, ".alt", std::vector<std::string>{".ust", "."});
    ASSERT_TRUE(y->bekle([&] { return grab() == ".alt"; }, 3s));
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
    ASSERT_TRUE(y->bekle([&] { return grab() == ".m2"; }, 3s));
    y->cagir("destroy", ".m2");
    EXPECT_EQ(grab(), ".onceki");
    EXPECT_TRUE(y->bekle([&] { return odak() == ".onceki.e"; }, 3s)) << odak();
}

// A program started beside the test, ended by its id.
class Surec {
public:
    explicit Surec(std::vector<std::string> argv) {
        std::vector<char*> a;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        if (::posix_spawnp(&pid_, a[0], nullptr, nullptr, a.data(), environ) != 0) pid_ = -1;
    }
    ~Surec() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    bool calisti() const { return pid_ > 0; }
    // Runs to its end; true for exit status 0.
    bool bitir() {
        int durum = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &durum, 0) != pid_) return false;
        pid_ = -1;
        return WIFEXITED(durum) && WEXITSTATUS(durum) == 0;
    }

private:
    pid_t pid_ = -1;
};

bool programda_var(const char* ad) {
    const char* yol = std::getenv("PATH");
    if (!yol) return false;
    std::string p = yol;
    for (std::size_t i = 0; i <= p.size();) {
        std::size_t j = p.find(':', i);
        if (j == std::string::npos) j = p.size();
        if (::access((p.substr(i, j - i) + "/" + ad).c_str(), X_OK) == 0) return true;
        i = j + 1;
    }
    return false;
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
    }, 10s)) << "pencere yöneticisi başlamadı";
    y->cagir("wm", "geometry", ".", "800x600+0+0");

    pencere(".m", "260x120+200+200");
    int donus = 0;
    y->bagla(".m", "<Return>", [&](Olay&) { ++donus; });
    Modal m(*y, ".m", {".n", "."}, ".m.e");
    ASSERT_TRUE(y->bekle([&] { return grab() == ".m" && gorunur(".m"); }, 5s));
    EXPECT_EQ(m.sahip(), ".n");

    auto xdotool = [&](std::vector<std::string> a) {
        a.insert(a.begin(), "xdotool");
        Surec s(a);
        return s.bitir();
    };
    auto tus = [&](int once) {
        y->bekle([&] { return odak().rfind(".m", 0) == 0; }, 3s);
        y->bekle([] { return false; }, 200ms);
        xdotool({"key", "Return"});
        return y->bekle([&] { return donus > once; }, 3s);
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
    ASSERT_TRUE(y->bekle([&] { return !gorunur(".n"); }, 5s));
    EXPECT_TRUE(y->bekle([&] { return gorunur(".m") && m.sahip() == "."; }, 5s));
    EXPECT_EQ(y->cagir("wm", "transient", ".m").metin(), ".");
    EXPECT_EQ(grab(), ".m");
    EXPECT_TRUE(tus(donus)) << "odak: " << odak();

    // Restored: the modal goes back over it.
    y->cagir("wm", "deiconify", ".n");
    EXPECT_TRUE(y->bekle([&] { return gorunur(".n") && m.sahip() == ".n" && gorunur(".m"); }, 5s));
    EXPECT_EQ(grab(), ".m");
    y->cagir("destroy", ".m");
    y->cagir("destroy", ".n");
}

}  // namespace
}  // namespace velmorak::tk::test
