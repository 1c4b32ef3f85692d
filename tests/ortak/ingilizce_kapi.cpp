// The window tests' English run: with VELMORAK_DIL=en in the environment
// (ctest's "en:" entries, tests/ortak/ekranda_calistir.sh) a window test
// program starts in English and the check at the Tk door (tk/eksik_kaydi.h)
// judges every text its windows show. A text that reached the screen in
// Turkish is listed under the test that showed it, with where it was shown,
// and fails the run.
//
// The tests' own expectations name the Turkish texts the windows are built
// with, so in English they are not the verdict: the Turkish run holds them.
// The English run fails on what the door saw, and on a crash or a sanitizer
// finding, as any run does.
#include "tk/eksik_kaydi.h"
#include "tk/hata.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmorak::test {
namespace {

bool ingilizce_kosu() {
    const char* d = std::getenv("VELMORAK_DIL");
    return d && std::string_view(d) == "en";
}

// The names the tests' own jobs, drawings and files carry (user data, which
// stays as the user wrote it in either language).
constexpr std::string_view ORNEK_VERI[] = {
    // the sample job of the window tests (tests/nest_window/ornek_is.h)
    "Örnek iş", "Dişli", "Flanş", "Braket", "Kapak", "Levha 1",
    // a shop's remnant plate in the coil jobs (tests/data/projeler/coil_*.nest)
    "musteri_artik_L",
};

// A text with each run of digits written "0": a log line's time, a count
// and a temporary folder's number change from run to run.
std::string sayisiz(std::string_view m) {
    std::string r;
    auto rakam = [&](std::size_t i) { return m[i] >= '0' && m[i] <= '9'; };
    for (std::size_t i = 0; i < m.size(); ++i)
        if (!rakam(i)) r += m[i];
        else if (i == 0 || !rakam(i - 1)) r += '0';
    return r;
}

// The temporary folder as the run found it (TMPDIR, else /tmp), taken once
// before any test points TMPDIR elsewhere, without a closing "/".
const std::string& gecici_kok() {
    static const std::string k = [] {
        std::error_code ec;
        std::string p = std::filesystem::temp_directory_path(ec).string();
        if (ec || p.empty()) return std::string("/tmp");
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    }();
    return k;
}

// A text with the temporary folder written "/tmp": a test's own files live
// there, so a text that names one reads the same wherever the machine keeps
// its temporary folder.
std::string gecici_yazili(std::string_view m) {
    const std::string& k = gecici_kok();
    if (k == "/tmp" || k == "/") return std::string(m);
    auto ad_harfi = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-' || static_cast<unsigned char>(c) >= 0x80;
    };
    std::string r;
    std::size_t i = 0;
    for (std::size_t j; (j = m.find(k, i)) != std::string_view::npos;) {
        const std::size_t son = j + k.size();
        const bool bas_sinir = j == 0 || !ad_harfi(m[j - 1]);
        const bool son_sinir = son == m.size() || !ad_harfi(m[son]);
        r.append(m.substr(i, j - i));
        r += bas_sinir && son_sinir ? std::string_view("/tmp") : m.substr(j, k.size());
        i = son;
    }
    r.append(m.substr(i));
    return r;
}

// The texts still waiting for their English (tests/ortak/ingilizce_bekleyen.txt,
// one a line: the test that shows it ("Suite.Test"), a tab, and the text as
// the program hands it to Tk, a line break written \n, each run of digits
// "0" and the temporary folder "/tmp"; a line that begins with "#" is a
// comment): seen by this check in that test and not yet mended, they do not
// fail it; the same text in any other test does. Mending one takes its line
// out. With VELMORAK_INGILIZCE_TUMU=1 in the environment none is set aside
// (to list them all).
using Bekleyen = std::set<std::pair<std::string, std::string>>;
const Bekleyen& bekleyenler() {
    static const Bekleyen s = [] {
        Bekleyen r;
        if (const char* e = std::getenv("VELMORAK_INGILIZCE_TUMU"); e && std::string_view(e) == "1") return r;
        std::ifstream f(VELMORAK_INGILIZCE_BEKLEYEN);
        for (std::string satir; std::getline(f, satir);) {
            if (satir.empty() || satir[0] == '#') continue;
            const std::size_t sekme = satir.find('\t');
            if (sekme == std::string::npos) continue;  // a line without its test sets nothing aside
            std::string m;
            for (std::size_t i = sekme + 1; i < satir.size(); ++i)
                if (satir[i] == '\\' && i + 1 < satir.size() && satir[i + 1] == 'n') {
                    m += '\n';
                    ++i;
                } else {
                    m += satir[i];
                }
            r.emplace(satir.substr(0, sekme), sayisiz(m));
        }
        return r;
    }();
    return s;
}

// The texts named placeholders took while templates were filled (the
// names of parts, sheets and files): user data, set aside by the judge.
struct Veri {
    std::mutex m;
    std::vector<std::string> v;
};

Veri& veri() {
    static Veri v;
    return v;
}

void kur() {
    dil::kur("en");
    dil::detail::veri_kancasi_kur([](std::string_view s) {
        Veri& v = veri();
        std::lock_guard<std::mutex> l(v.m);
        if (std::find(v.v.begin(), v.v.end(), s) == v.v.end()) v.v.emplace_back(s);
    });
    tk::kapi_denetimi_kur([](std::string_view gosterilen) {
        // a test that shows its windows in Turkish on purpose
        if (dil::etkin() == "tr") return std::vector<std::string>{};
        std::vector<std::string> kopya(std::begin(ORNEK_VERI), std::end(ORNEK_VERI));
        {
            Veri& v = veri();
            std::lock_guard<std::mutex> l(v.m);
            kopya.insert(kopya.end(), v.v.begin(), v.v.end());
        }
        return dil::ekrandaki_turkce(gosterilen, kopya);
    });
}

std::string tirnak(std::string_view s) {
    std::string r = "\"";
    for (char c : s) r += c == '\n' ? std::string("\\n") : std::string(1, c);
    return r + "\"";
}

// One finding as the failure lists it: the text to give an English row,
// what the screen showed, the pieces that read as Turkish and where.
std::string bulgu_metni(const tk::KapiBulgusu& b, const std::string& test) {
    std::string r = "  " + tirnak(b.metin);
    if (b.gosterilen != b.metin) r += "\n      shown as " + tirnak(b.gosterilen);
    r += "\n      Turkish:";
    for (const std::string& p : b.turkce) r += " " + tirnak(p);
    r += "\n      at " + b.nerede + "\n      in " + test + "\n";
    return r;
}

// Prints the test names and what the door found; the failures of the
// tests' own (Turkish) expectations are counted, not printed.
class Yazici : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& t) override {
        // Each test's findings are its own: a text another test showed
        // before is judged again here.
        tk::kapi_bulgularini_temizle();
        gorulen = 0;
        std::cout << "[ RUN      ] " << t.test_suite_name() << "." << t.name() << std::endl;
    }
    void OnTestPartResult(const ::testing::TestPartResult& r) override {
        if (r.failed()) ++beklenti;
    }
    void OnTestEnd(const ::testing::TestInfo& t) override {
        const std::string ad = std::string(t.test_suite_name()) + "." + t.name();
        const auto b = tk::kapi_bulgulari();
        for (std::size_t i = gorulen; i < b.size(); ++i)
            if (!bekleyenler().count({ad, sayisiz(gecici_yazili(b[i].metin))})) {
                metin += bulgu_metni(b[i], ad);
                ++sayi;
            }
        gorulen = b.size();
        std::cout << "[     DONE ] " << ad << std::endl;
    }
    std::size_t gorulen = 0, sayi = 0;
    int beklenti = 0;
    std::string metin;
};

// Every window test's callbacks: an exception that leaves one (a test's
// body run from a timer, a binding it drives) reaches the Tk layer's
// handler, which in a program only prints it. In a test it fails the test
// it happened in, whoever ran the callback. A test that sets a handler of
// its own keeps it until it resets it; each test starts with this one.
class GeriCagirmaHatasi : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        tk::hata_isleyici_kur([](std::exception_ptr h, std::string_view baglam) {
            std::string neden = "unknown exception";
            try {
                if (h) std::rethrow_exception(h);
            } catch (const std::exception& e) {
                neden = e.what();
            } catch (...) {
            }
            ADD_FAILURE() << "an exception left a window callback (" << baglam << "): " << neden;
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { tk::hata_isleyici_kur({}); }
};

}  // namespace
}  // namespace velmorak::test

int main(int argc, char** argv) {
    using namespace velmorak::test;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GeriCagirmaHatasi);
    if (!ingilizce_kosu()) return RUN_ALL_TESTS();
    gecici_kok();
    kur();
    auto& dinleyiciler = ::testing::UnitTest::GetInstance()->listeners();
    delete dinleyiciler.Release(dinleyiciler.default_result_printer());
    auto* yazici = new Yazici;
    dinleyiciler.Append(yazici);
    // the expectations' verdict is the Turkish run's
    [[maybe_unused]] const int turkce_hukum = RUN_ALL_TESTS();
    std::cout << "English run: " << yazici->beklenti
              << " expectation(s) on Turkish texts set aside (the Turkish run holds them)\n";
    const std::size_t n = yazici->sayi;
    if (n == 0) return 0;
    std::cout << n << " text(s) reached the English screen in Turkish; give each an English row "
                 "(src/ui/dil_en.cpp), pass it through t() where it is made, or name the test's own data "
                 "(tests/ortak/ingilizce_kapi.cpp):\n"
              << yazici->metin << std::flush;
    return 1;
}
