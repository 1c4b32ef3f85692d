// Shared by the window tests that run under a window manager with real
// input: a program started beside the test (the window manager, xdotool,
// another X program), and the checks of the modal rule after a road: the
// window holding the grab is viewable, the top of the program's stacking,
// and a real click on it reaches it.
#pragma once

#include "tk/modal.h"
#include "tk/yorumlayici.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace velmorak::test {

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
    Surec(const Surec&) = delete;
    Surec& operator=(const Surec&) = delete;
    bool calisti() const { return pid_ > 0; }
    // Runs to its end; true for exit status 0.
    bool bitir() {
        int durum = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &durum, 0) != pid_) return false;
        pid_ = -1;
        return WIFEXITED(durum) && WEXITSTATUS(durum) == 0;
    }
    // Whether it has ended (without waiting for it).
    bool bitti() {
        if (pid_ <= 0) return true;
        int durum = 0;
        const pid_t r = ::waitpid(pid_, &durum, WNOHANG);
        if (r == pid_ || r < 0) pid_ = -1;
        return pid_ <= 0;
    }

private:
    pid_t pid_ = -1;
};

inline bool programda_var(const char* ad) {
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

inline bool xdotool(std::vector<std::string> a) {
    a.insert(a.begin(), "xdotool");
    Surec s(a);
    return s.bitir();
}

// Gives an input (`ver`: a click, a key) until `geldi` holds, and says
// whether it did within BEKLEME. The window manager routes input in its own
// time: one given while it still moves, stacks or focuses a window lands
// elsewhere and is lost, so it is given again, after a wait that doubles
// each time (a busy machine answers late, not never).
inline bool girdi_ulasir(tk::Yorumlayici& y, const std::function<bool()>& ver, const std::function<bool()>& geldi) {
    using namespace std::chrono_literals;
    const auto son = std::chrono::steady_clock::now() + BEKLEME;
    for (std::chrono::milliseconds ara = 1500ms;; ara = std::min<std::chrono::milliseconds>(2 * ara, 30s)) {
        if (geldi()) return true;
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now());
        if (kalan <= 0ms || !ver()) return geldi();
        if (y.bekle(geldi, std::min(ara, kalan))) return true;
    }
}

// The modal rule's checks on one interpreter under a window manager.
class Masaustu {
public:
    explicit Masaustu(tk::Yorumlayici& y) : y_(y) {}

    std::string grab() {
        auto g = y_.cagir("grab", "current").metinler();
        return g.empty() ? std::string() : g.front();
    }
    std::string odak() { return y_.cagir("focus").metin(); }
    bool gorunur(const std::string& w) { return y_.var_mi(w) && y_.cagir("winfo", "viewable", w).mantik(); }
    bool cerceveli(const std::string& w) {
        return gorunur(w) && y_.cagir("wm", "frame", w).metin() != y_.cagir("winfo", "id", w).metin();
    }
    // The program's framed windows, top last.
    std::string en_ustteki() {
        std::string r;
        for (const auto& w : y_.cagir("wm", "stackorder", ".").metinler())
            if (!y_.cagir("wm", "overrideredirect", w).mantik()) r = w;
        return r;
    }
    bool kuraldaki(const std::string& w) {
        return tk::modal_tutan(y_) == w && grab() == w && gorunur(w) && en_ustteki() == w;
    }
    std::string durum() { return "tutan " + tk::modal_tutan(y_) + ", grab " + grab() + ", en üstte " + en_ustteki(); }
    // A real click on `hedef` (a widget of the window holding the grab).
    // Never the second half of a double click: Tk takes two presses within
    // half a second and a few pixels of each other for one (on the
    // recovery prompt's list that opens the record), so a click close
    // after the one before waits until the pair is two single clicks.
    bool tiklanir(const std::string& hedef) {
        using namespace std::chrono_literals;
        y_.bekle([] { return false; }, 150ms);  // the window manager's last move of it is known
        const auto ayri = son_tik_ + 1s - std::chrono::steady_clock::now();
        if (ayri > 0s) y_.bekle([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(ayri));
        const auto x = y_.cagir("winfo", "rootx", hedef).tam() + y_.cagir("winfo", "width", hedef).tam() / 2;
        const auto yy = y_.cagir("winfo", "rooty", hedef).tam() + y_.cagir("winfo", "height", hedef).tam() / 2;
        const bool oldu = xdotool({"mousemove", std::to_string(x), std::to_string(yy), "click", "1"});
        son_tik_ = std::chrono::steady_clock::now();
        return oldu;
    }
    // After a road: the rule holds for `w`, and a click on `hedef` (its
    // field ".e" unless named) reaches it.
    void tutuyor(const std::string& w, const std::string& yol, std::string hedef = "") {
        using namespace std::chrono_literals;
        if (hedef.empty()) hedef = w + ".e";
        EXPECT_TRUE(y_.bekle([&] { return kuraldaki(w); }, BEKLEME)) << yol << ": " << durum();
        int tik = 0;
        y_.bagla(hedef, "<ButtonPress-1>", [&](tk::Olay&) { ++tik; }, true);
        // A window manager busy with a window that has just been zoomed may
        // still be stacking it when the click comes; the rule puts the modal
        // back on top, and the next click reaches it.
        bool kapandi = false;
        girdi_ulasir(y_, [&] {
            EXPECT_TRUE(y_.bekle([&] { return kuraldaki(w); }, BEKLEME)) << yol << ": " << durum();
            if (!y_.var_mi(hedef)) return !(kapandi = true);
            if (tiklanir(hedef)) return true;
            ADD_FAILURE() << yol << ": xdotool";
            return false;
        }, [&] { return tik > 0; });
        if (kapandi) {
            ADD_FAILURE() << yol << ": " << hedef << " kapandı";
            return;
        }
        EXPECT_GT(tik, 0) << yol << ": tıklama " << w << " penceresine ulaşmadı";
        y_.bagla(hedef, "<ButtonPress-1>", [](tk::Olay&) {});
    }
    // While the message box `kutu` is up (called from inside its wait): the
    // rule holds for it, it has the keyboard, and its button takes a real
    // click; the box ends either way.
    void kutuda(const std::string& kutu, const std::string& yol) {
        using namespace std::chrono_literals;
        EXPECT_TRUE(y_.bekle([&] { return kuraldaki(kutu); }, BEKLEME)) << yol << ": " << durum();
        EXPECT_TRUE(y_.bekle([&] { return odak().rfind(kutu, 0) == 0; }, BEKLEME)) << yol << ": odak " << odak();
        // The button answers on its release, once this check returns.
        int tik = 0;
        y_.bagla(kutu + ".ok", "<ButtonPress-1>", [&](tk::Olay&) { ++tik; }, true);
        if (girdi_ulasir(y_, [&] { return y_.var_mi(kutu + ".ok") && tiklanir(kutu + ".ok"); }, [&] { return tik > 0; }))
            return;
        ADD_FAILURE() << yol << ": kutunun düğmesi tıklamayı almadı";
        y_.cagir("set", "::tk::Priv(button)", "ok");
    }

private:
    tk::Yorumlayici& y_;
    std::chrono::steady_clock::time_point son_tik_{};
};

// Another program on the same display (a small Tk client): an entry that
// writes what was typed into it to a file on Return, emptied each time it
// takes the focus; a second file stands while it has the focus.
class DisProgram {
public:
    explicit DisProgram(tk::Yorumlayici& y) : y_(y) {
        const auto klasor = std::filesystem::temp_directory_path();
        const std::string ek = std::to_string(::getpid());
        betik_ = klasor / ("velmorak_dis_" + ek + ".tcl");
        cikti_ = klasor / ("velmorak_dis_" + ek + ".txt");
        odak_ = klasor / ("velmorak_dis_" + ek + ".odak");
        std::filesystem::remove(cikti_);
        std::filesystem::remove(odak_);
        baslik_ = "DIS-PROGRAM-" + ek;
        {
            std::FILE* f = std::fopen(betik_.c_str(), "w");
            if (!f) return;
            std::fprintf(f,
                         "wm title . %s\nwm geometry . 320x80+1000+620\nentry .e\npack .e -fill x -pady 20\n"
                         "bind .e <Return> {set f [open [lindex $argv 0] w]; puts -nonewline $f [.e get]; close $f}\n"
                         "bind .e <FocusIn> {.e delete 0 end; close [open [lindex $argv 1] w]}\n"
                         "bind .e <FocusOut> {file delete [lindex $argv 1]}\n",
                         baslik_.c_str());
            std::fclose(f);
        }
        surec_ = std::make_unique<Surec>(std::vector<std::string>{"wish", betik_.string(), cikti_.string(), odak_.string()});
    }
    ~DisProgram() {
        surec_.reset();
        std::error_code ec;
        std::filesystem::remove(betik_, ec);
        std::filesystem::remove(cikti_, ec);
        std::filesystem::remove(odak_, ec);
    }
    bool acildi() {
        if (!surec_ || !surec_->calisti()) return false;
        return xdotool({"search", "--sync", "--name", "^" + baslik_ + "$"});
    }
    // Clicks its entry as a person does and, once the entry has the
    // keyboard (the window manager's answer to the click), types `metin`
    // and Return; where the entry loses the keyboard before the line
    // arrives (a window manager may hand a new window the focus late), the
    // person clicks and types again.
    bool yaz(const std::string& metin) {
        std::error_code ec;
        auto tikla = [&] {
            xdotool({"search", "--name", "^" + baslik_ + "$", "windowactivate", "--sync"});
            xdotool({"search", "--name", "^" + baslik_ + "$", "mousemove", "--window", "%1", "160", "30"});
            return xdotool({"click", "1"});
        };
        const auto son = std::chrono::steady_clock::now() + BEKLEME;
        while (std::chrono::steady_clock::now() < son) {
            std::filesystem::remove(cikti_, ec);
            if (!tikla() || !girdi_ulasir(y_, tikla, [this] { return odakta(); })) return false;
            xdotool({"type", "--delay", "30", metin});
            xdotool({"key", "Return"});
            y_.bekle([&] { return okunan() == metin || !odakta(); },
                     std::chrono::duration_cast<std::chrono::milliseconds>(son - std::chrono::steady_clock::now()));
            if (okunan() == metin) return true;
        }
        return false;
    }
    // A person's one go: a click on its entry (given again until the
    // entry has the keyboard) and then `metin` typed a key every `ara_ms`
    // and Return, with no second try: what the entry read then.
    // `tiklayinca` runs right after each click (the program kept busy, the
    // pointer moved elsewhere).
    std::string bir_kez_yaz(const std::string& metin, int ara_ms, const std::function<void()>& tiklayinca = {}) {
        std::error_code ec;
        std::filesystem::remove(cikti_, ec);
        auto tikla = [&] {
            xdotool({"search", "--name", "^" + baslik_ + "$", "mousemove", "--window", "%1", "160", "30"});
            const bool oldu = xdotool({"click", "1"});
            if (oldu && tiklayinca) tiklayinca();
            return oldu;
        };
        if (!tikla() || !girdi_ulasir(y_, tikla, [this] { return odakta(); })) return "(odak gelmedi)";
        // Typed while the program's event loop runs, as it does for a user.
        for (const std::vector<std::string>& a : {std::vector<std::string>{"xdotool", "type", "--delay", std::to_string(ara_ms), metin},
                                                   std::vector<std::string>{"xdotool", "key", "Return"}}) {
            Surec yazan(a);
            y_.bekle([&] { return yazan.bitti(); }, BEKLEME);
        }
        y_.bekle([&] { return !okunan().empty(); }, std::chrono::milliseconds(2000));
        return okunan();
    }
    // Whether its entry has the keyboard now (while its file stands).
    bool odakta() const {
        std::error_code ec;
        return std::filesystem::exists(odak_, ec);
    }
    // The keyboard handed to it as a window manager does, with no click and
    // the pointer where it is.
    bool odak_verilir() { return xdotool({"search", "--name", "^" + baslik_ + "$", "windowfocus"}); }
    std::string okunan() const {
        std::FILE* f = std::fopen(cikti_.c_str(), "r");
        if (!f) return "";
        char b[256] = {};
        const std::size_t n = std::fread(b, 1, sizeof b - 1, f);
        std::fclose(f);
        return std::string(b, n);
    }

private:
    tk::Yorumlayici& y_;
    std::filesystem::path betik_, cikti_, odak_;
    std::string baslik_;
    std::unique_ptr<Surec> surec_;
};

}  // namespace velmorak::test
