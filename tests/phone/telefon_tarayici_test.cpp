// The phone pages in a real browser: headless Chromium on 127.0.0.1 loads
// the sign-in page (--dump-dom), then, driven through its debugging pipe,
// types the PIN, signs in through the form, opens the job page, checks the
// job's figures in the rendered DOM and saves a phone-sized screenshot under
// the build folder. Skipped, with a message, where Chromium is missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <fstream>
#include <regex>

#include "ortak/gecici_klasor.h"
#include "phone/telefon_ortak.h"

extern char** environ;

namespace velmorak::telefon {
namespace {

std::string chromium_yolu() {
    for (const char* y : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/bin/google-chrome"})
        if (::access(y, X_OK) == 0) return y;
    return {};
}

// A child process with the given file descriptors in place (child fd -> ours).
pid_t baslat(const std::vector<std::string>& arg, const std::vector<std::pair<int, int>>& fdler) {
    posix_spawn_file_actions_t a;
    posix_spawn_file_actions_init(&a);
    for (auto [cocuk, bizim] : fdler) posix_spawn_file_actions_adddup2(&a, bizim, cocuk);
    posix_spawn_file_actions_addopen(&a, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> v;
    for (const auto& s : arg) v.push_back(const_cast<char*>(s.c_str()));
    v.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, v[0], &a, nullptr, v.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&a);
    return pid;
}

std::vector<std::string> ortak_secenekler(const std::string& chromium, const std::string& profil) {
    return {chromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--no-proxy-server",
            "--user-data-dir=" + profil, "--window-size=412,900", "--lang=tr"};
}

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended
// by a NUL byte, ours on the child's fd 3, its replies on fd 4.
class Tarayici {
public:
    Tarayici(const std::string& chromium, const std::string& profil) {
        int giden[2], gelen[2];
        if (::pipe2(giden, O_CLOEXEC) != 0 || ::pipe2(gelen, O_CLOEXEC) != 0) return;
        auto a = ortak_secenekler(chromium, profil);
        a.push_back("--remote-debugging-pipe");
        a.push_back("about:blank");
        pid_ = baslat(a, {{3, giden[0]}, {4, gelen[1]}});
        ::close(giden[0]);
        ::close(gelen[1]);
        yaz_ = giden[1];
        oku_ = gelen[0];
    }
    ~Tarayici() {
        if (yaz_ >= 0) ::close(yaz_);
        if (oku_ >= 0) ::close(oku_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool hazir() const { return pid_ > 0; }

    Json komut(const std::string& yontem, Json parametre = Json::object(), const std::string& oturum = {}) {
        Json m = {{"id", ++no_}, {"method", yontem}, {"params", std::move(parametre)}};
        if (!oturum.empty()) m["sessionId"] = oturum;
        const std::string s = m.dump() + '\0';
        if (::write(yaz_, s.data(), s.size()) != static_cast<ssize_t>(s.size())) throw std::runtime_error("yazılamadı");
        for (;;) {
            Json c = mesaj();
            if (c.contains("id") && c["id"] == no_) {
                if (c.contains("error")) throw std::runtime_error(yontem + ": " + c["error"].dump());
                return c["result"];
            }
        }
    }
    // Evaluates an expression in the page and gives its value.
    Json deger(const std::string& ifade, const std::string& oturum) {
        return komut("Runtime.evaluate", {{"expression", ifade}, {"returnByValue", true}}, oturum)["result"]
            .value("value", Json());
    }
    bool bekle(const std::string& ifade, const std::string& oturum) {
        for (int i = 0; i < 300; ++i) {
            if (deger(ifade, oturum) == true) return true;
            ::usleep(50 * 1000);  // the browser works in its own process: poll, bounded to 15 s
        }
        return false;
    }

private:
    Json mesaj() {
        for (;;) {
            const auto son = tampon_.find('\0');
            if (son != std::string::npos) {
                std::string m = tampon_.substr(0, son);
                tampon_.erase(0, son + 1);
                return Json::parse(m);
            }
            char b[65536];
            const ssize_t n = ::read(oku_, b, sizeof b);
            if (n <= 0) throw std::runtime_error("tarayıcı kapandı");
            tampon_.append(b, static_cast<std::size_t>(n));
        }
    }
    pid_t pid_ = -1;
    int yaz_ = -1, oku_ = -1;
    int no_ = 0;
    std::string tampon_;
};

std::string base64_coz(const std::string& s) {
    std::string r(s.size() / 4 * 3 + 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(r.data()),
                                  reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    if (n < 0) return {};
    std::size_t dolgu = 0;
    for (auto it = s.rbegin(); it != s.rend() && *it == '='; ++it) ++dolgu;
    r.resize(static_cast<std::size_t>(n) - dolgu);
    return r;
}

TEST(TelefonTarayici, GirisVeIsSayfasiGercekTarayicida) {
    const std::string chromium = chromium_yolu();
    if (chromium.empty()) GTEST_SKIP() << "Chromium yok (Debian paketi chromium): tarayıcı denemesi atlandı";

    test::GeciciKlasor klasor;
    test::AnaParcacik ana;
    auto kaynak = std::make_shared<test::OrnekKaynak>();
    TelefonSunucusu s(kaynak, test::loopback_ayari(klasor / "telefon", ana));
    ASSERT_TRUE(s.baslat());
    const std::string taban = s.adres();

    // 1. The sign-in page as the browser builds it.
    {
        int boru[2];
        ASSERT_EQ(::pipe2(boru, O_CLOEXEC), 0);
        auto arg = ortak_secenekler(chromium, (klasor / "profil1").string());
        arg.push_back("--dump-dom");
        arg.push_back(taban + "giris");
        const pid_t pid = baslat(arg, {{1, boru[1]}});
        ::close(boru[1]);
        ASSERT_GT(pid, 0);
        std::string dom;
        char b[4096];
        for (ssize_t n; (n = ::read(boru[0], b, sizeof b)) > 0;) dom.append(b, static_cast<std::size_t>(n));
        ::close(boru[0]);
        ::waitpid(pid, nullptr, 0);
        EXPECT_NE(dom.find("<h1>Bağlan</h1>"), std::string::npos) << dom.substr(0, 400);
        EXPECT_NE(dom.find("name=\"pin\""), std::string::npos);
    }

    // 2. Sign in through the form and open the job page.
    Tarayici t(chromium, (klasor / "profil2").string());
    ASSERT_TRUE(t.hazir());
    std::string hedef;
    const Json hedefler = t.komut("Target.getTargets");
    for (const Json& h : hedefler["targetInfos"])
        if (h["type"] == "page") hedef = h["targetId"];
    ASSERT_FALSE(hedef.empty());
    const std::string o = t.komut("Target.attachToTarget", {{"targetId", hedef}, {"flatten", true}})["sessionId"];
    t.komut("Emulation.setDeviceMetricsOverride",
            {{"width", 412}, {"height", 900}, {"deviceScaleFactor", 1}, {"mobile", true}}, o);
    t.komut("Page.navigate", {{"url", taban + "giris"}}, o);
    ASSERT_TRUE(t.bekle("document.readyState === 'complete' && !!document.querySelector('input[name=pin]')", o));
    t.deger("document.querySelector('input[name=pin]').value = '" + s.pin() +
                "'; document.querySelector('form').requestSubmit(); true",
            o);
    ASSERT_TRUE(t.bekle("location.pathname === '/' && document.readyState === 'complete'", o))
        << t.deger("location.href + ' ' + document.body.innerText", o).dump();
    EXPECT_EQ(t.deger("document.querySelector('.rozet') && document.querySelector('.rozet').textContent", o), "açık");

    t.komut("Page.navigate", {{"url", taban + "is?k=acik"}}, o);
    ASSERT_TRUE(t.bekle("location.pathname === '/is' && document.readyState === 'complete'", o));
    // The sheet picture, scrolled into view, loads from the server.
    t.deger("document.querySelector('.lev img').scrollIntoView(); true", o);
    EXPECT_TRUE(t.bekle("document.querySelector('.lev img').complete && "
                        "document.querySelector('.lev img').naturalWidth > 0",
                        o));
    t.deger("window.scrollTo(0, 0); true", o);
    const std::string dom = t.deger("document.documentElement.outerHTML", o).get<std::string>();
    EXPECT_NE(dom.find("<h1>Sipariş &lt;12&gt;</h1>"), std::string::npos);
    EXPECT_NE(dom.find("<small>Plaka</small><b>1</b>"), std::string::npos);
    EXPECT_NE(dom.find("<small>Parça (dizilen / istenen)</small><b>3 / 6</b>"), std::string::npos);
    EXPECT_NE(dom.find("DKP 2 mm Azot"), std::string::npos);
    EXPECT_NE(dom.find("<small>Malzeme ağırlığı</small><b>2,2 kg</b>"), std::string::npos);
    EXPECT_NE(dom.find("Teklif PDF"), std::string::npos);
    // The figures grid sits in two columns on a phone-wide screen.
    EXPECT_EQ(t.deger("getComputedStyle(document.querySelector('.izgara')).gridTemplateColumns.split(' ').length", o),
              2);

    // A screenshot of the whole page, for a person to look at.
    const int boy = t.deger("document.documentElement.scrollHeight", o).get<int>();
    t.komut("Emulation.setDeviceMetricsOverride",
            {{"width", 412}, {"height", std::min(boy, 4000)}, {"deviceScaleFactor", 1}, {"mobile", true}}, o);
    const std::string png = base64_coz(t.komut("Page.captureScreenshot", {{"format", "png"}}, o)["data"]);
    ASSERT_GT(png.size(), 1000u);
    const std::string yol = "telefon_is_sayfasi.png";  // ctest runs in the build folder
    std::ofstream(yol, std::ios::binary) << png;
    std::cout << "ekran görüntüsü: " << std::filesystem::absolute(yol).string() << "\n";
    s.durdur();
}

}  // namespace
}  // namespace velmorak::telefon
