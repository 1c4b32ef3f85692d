/*
 * Checks the single-instance lock and the hand-over of file paths, partly with real helper
 * processes and partly with a listener inside the test process. The fixture points HOME and the
 * XDG folders into a temporary folder before each test, and helpers inherit that environment, so
 * both sides look in the same place. A helper's printed lines and exit codes tell the test how far
 * it has come. The later tests talk to the listener through ilet or, to send malformed messages,
 * through a raw socket.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/json.h"
#include "system/tek_kopya.h"
#include "system/test_ortami.h"

extern char** environ;

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A helper process with its standard output on a pipe.
class Yardimci {
public:
    explicit Yardimci(std::vector<std::string> argumanlar) {
        // The program's path becomes argv[0] and is also what posix_spawn runs, which does no PATH
        // search.
        argumanlar.insert(argumanlar.begin(), TEK_KOPYA_YARDIMCI);
        int boru[2];
        if (::pipe(boru) != 0) std::abort();
        posix_spawn_file_actions_t eylemler;
        posix_spawn_file_actions_init(&eylemler);
        posix_spawn_file_actions_adddup2(&eylemler, boru[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&eylemler, boru[0]);
        std::vector<char*> argv;
        // These pointers go into the strings of argumanlar, so the vector must not change between
        // here and the spawn.
        for (auto& a : argumanlar) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &eylemler, nullptr, argv.data(), environ) != 0) std::abort();
        posix_spawn_file_actions_destroy(&eylemler);
        ::close(boru[1]);
        // With the parent's copy of the write end closed, a helper's exit shows up as end of file
        // in satir(); otherwise satir() would wait out its whole time limit.
        okuma_ = boru[0];
    }
    ~Yardimci() {
        // After bekle() the pid is -1, so a helper already reaped is not signalled again under a
        // number the system may have reused.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            bekle();
        }
        ::close(okuma_);
    }
    // One line of its output, or "" after `sure`.
    std::string satir(std::chrono::milliseconds sure = 20s) {
        std::string s;
        auto son = std::chrono::steady_clock::now() + sure;
        while (std::chrono::steady_clock::now() < son) {
            pollfd p{okuma_, POLLIN, 0};
            // Polling in steps of 100 ms lets the loop look at the deadline even when the helper
            // prints nothing.
            if (::poll(&p, 1, 100) <= 0) continue;
            char c;
            // One byte at a time, so nothing after the newline is taken from the next call.
            if (::read(okuma_, &c, 1) != 1) break;
            if (c == '\n') return s;
            s += c;
        }
        return s;
    }
    // Gives the exit code, or -1 when a signal ended the helper. It blocks without a limit and is
    // meant for one call per helper, since pid_ is cleared.
    int bekle() {
        int durum = 0;
        ::waitpid(pid_, &durum, 0);
        pid_ = -1;
        return WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
    }
    void oldur() {
        ::kill(pid_, SIGKILL);
        bekle();
    }

private:
    pid_t pid_ = -1;
    int okuma_ = -1;
};

class TekKopya : public ::testing::Test {
protected:
    void SetUp() override { test::xdg_yonlendir(k.yol()); }
    void TearDown() override { dinlemeyi_bitir(); }
    test::GeciciKlasor k;
};

TEST_F(TekKopya, IkinciKopyaDosyalariBirinciyeVeripCikar) {
    const fs::path cikti = k / "gelen.txt";
    Yardimci birinci({"birinci", cikti.string()});
    // "hazir" is printed after the lock is taken and dinle() has been called; started sooner, the
    // second helper could win the lock and exit with 2.
    ASSERT_EQ(birinci.satir(), "hazir");
    const std::vector<std::string> dosyalar = {"/işler/kapak ön.dxf", "/işler/a;b [x] $y.nest"};
    Yardimci ikinci({"ikinci", dosyalar[0], dosyalar[1]});
    EXPECT_EQ(ikinci.bekle(), 0);
    // The first helper renames the finished file into place before it ends, so the output is
    // complete once this returns.
    EXPECT_EQ(birinci.bekle(), 0);
    EXPECT_EQ(test::oku(cikti), dosyalar[0] + "\n" + dosyalar[1] + "\n");

    // The key file is the owner's alone, in a folder of the owner's alone.
    struct stat st {};
    ASSERT_EQ(::stat(_bilgi_dosyasi().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(_bilgi_dosyasi().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TekKopya, OlenSureciKilidiDevralinir) {
    {
        Yardimci ilk({"kilitle"});
        ASSERT_EQ(ilk.satir(), "kilit 1");
        Yardimci ikinci({"kilitle"});
        EXPECT_EQ(ikinci.satir(), "kilit 0");
        ilk.oldur();  // a crash: the lock file stays behind, the lock does not
    }
    // Both earlier helpers have been killed and reaped by the end of the block.
    Yardimci sonraki({"kilitle"});
    EXPECT_EQ(sonraki.satir(), "kilit 1");
}

// Connects to the running listener and sends one raw message.
std::string gonder(const std::string& veri) {
    Json bilgi = json_oku(test::oku(_bilgi_dosyasi()));
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(bilgi["kapi"].get<int>()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return "(bağlanamadı)";
    }
    ::send(s, veri.data(), veri.size(), MSG_NOSIGNAL);
    ::shutdown(s, SHUT_WR);
    std::string yanit;
    char tampon[64];
    // Reads until the listener closes the connection; an empty result therefore means it closed
    // without an answer.
    for (ssize_t n; (n = ::recv(s, tampon, sizeof tampon, 0)) > 0;) yanit.append(tampon, n);
    ::close(s);
    return yanit;
}

TEST_F(TekKopya, DinleyiciYalnizDogruAnahtaraCevapVerir) {
    std::mutex m;
    std::vector<std::vector<std::string>> gelenler;
    dinle([&](const std::vector<std::string>& d) {
        std::lock_guard k(m);
        gelenler.push_back(d);
    });
    Json bilgi = json_oku(test::oku(_bilgi_dosyasi()));
    ASSERT_TRUE(bilgi.is_object());
    // The order is part of the check: sorted by name, "anahtar" would come before "kapi".
    EXPECT_EQ(std::vector<std::string>({"kapi", "anahtar", "pid"}),
              (std::vector<std::string>{bilgi.begin().key(), std::next(bilgi.begin()).key(),
                                        std::next(bilgi.begin(), 2).key()}));
    const std::string anahtar = bilgi["anahtar"];
    EXPECT_EQ(anahtar.size(), 32u);

    EXPECT_EQ(gonder(R"({"anahtar": "yanlis", "dosyalar": ["/a"]})" "\n"), "");
    EXPECT_EQ(gonder(R"({"dosyalar": ["/a"]})" "\n"), "");
    EXPECT_EQ(gonder("bozuk\n"), "");
    EXPECT_EQ(gonder(R"({"anahtar": ")" + anahtar + R"(", "dosyalar": ["/b", 3, null, "/\u00e7"]})" "\n"), "tamam");
    EXPECT_EQ(gonder(R"({"anahtar": ")" + anahtar + R"("})" "\n"), "tamam");
    EXPECT_EQ(gonder(R"({"anahtar": ")" + anahtar + R"("})" "\nfazla"), "") << "bytes after the line end";
    std::lock_guard kilit(m);
    ASSERT_EQ(gelenler.size(), 2u);
    EXPECT_EQ(gelenler[0], (std::vector<std::string>{"/b", "/ç"}));
    EXPECT_TRUE(gelenler[1].empty());
}

TEST_F(TekKopya, DinleyiciYokkenIletVazgecer) {
    EXPECT_FALSE(ilet({"/a"}, 0.0));
    auto bas = std::chrono::steady_clock::now();
    EXPECT_FALSE(ilet({"/a"}, 0.7));
    EXPECT_GE(std::chrono::steady_clock::now() - bas, 600ms);
}

// A hand-over that came too late: while the listener is held up, a later
// copy's attempts wait in the queue until that copy gives up. Once the
// listener goes on, those messages open nothing; a sender still waiting is
// answered and its files are opened once.
TEST_F(TekKopya, GecKalanIletiDosyaAcmaz) {
    std::mutex m;
    std::condition_variable cv;
    bool birak = false;
    std::vector<std::vector<std::string>> gelenler;
    dinle([&](const std::vector<std::string>& d) {
        std::unique_lock k(m);
        gelenler.push_back(d);
        // Waiting releases m, so the test can set birak while the callback is held here.
        if (d == std::vector<std::string>{"/tut"}) cv.wait(k, [&] { return birak; });
    });
    ASSERT_TRUE(ilet({"/tut"}, 2.0));  // answered; the listener is now held up in the callback
    const auto bas = std::chrono::steady_clock::now();
    EXPECT_FALSE(ilet({"/gec.dxf"}, 2.5));  // several attempts, none answered
    EXPECT_GE(std::chrono::steady_clock::now() - bas, 2s);
    {
        std::lock_guard k(m);
        birak = true;
    }
    cv.notify_all();
    EXPECT_TRUE(ilet({"/zamaninda.dxf"}, 8.0));
    // ilet can return before the callback has run, as with "/tut"; the pause also gives an
    // unwanted extra delivery time to show.
    std::this_thread::sleep_for(200ms);
    std::lock_guard k(m);
    EXPECT_EQ(gelenler, (std::vector<std::vector<std::string>>{{"/tut"}, {"/zamaninda.dxf"}}));
}

}  // namespace
}  // namespace velmorak
