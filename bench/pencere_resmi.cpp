// The window picture tool:
//
//   pencere_resmi NAME OUT.png [--lang tr|en] [--size WxH] [--misses FILE]
//                 [--clipped FILE] [--shown FILE]
//   pencere_resmi --list
//
// opens the window registered under NAME on a fresh interpreter, lets it
// settle, writes a PNG of it as it stands on the screen (frame and menu bar
// included) and closes it again. An unknown name exits with 2, a window that
// fails to build or to be captured with 1. --misses writes the Tk layer's
// miss record: each text that reached the screen with what it showed, one
// "text<TAB>shown" a line with line breaks as \n (raw texts still Turkish
// with a third field "ham": every raw text with a letter; the values of named
// placeholders, user data, with "veri"), also when the window fails; --clipped the shown
// labels, buttons and table headings narrower than their text, wrapping texts
// given less than they wrap at and fields showing part of their value
// ("path: text", one a line); --shown the texts the screen shows, read back from the
// widgets, "kind<TAB>text" a line: window titles, every widget's -text,
// notebook tabs, lines of text boxes (logs), menu entries (each menu's post
// command run first, as posting it would), table cells, canvas texts, list
// rows, the value lists of comboboxes as they show them, tooltips, and what
// a scripted road read in the windows it opened and closed.
#include "bench/kendi_ekrani.h"
#include "bench/pencere_resmi.h"

#include "core/dil.h"
#include "core/errors.h"
#include "platform/pencere_resmi.h"
#include "tk/eksik_kaydi.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace velmorak::pencere_resmi {

namespace {

std::map<std::string, Kurucu>& kayitlar() {
    static std::map<std::string, Kurucu> m;
    return m;
}

std::set<std::string>& veri_kaydi() {
    static std::set<std::string> v;
    return v;
}

DilKurucu& dil_kurucu() {
    static DilKurucu k;
    return k;
}

[[noreturn]] void kullanim(const std::string& neden) {
    std::cerr << "pencere_resmi: " << neden << "\n"
              << "kullanım: pencere_resmi AD ÇIKTI.png [--lang tr|en] [--size GENxYÜK] [--misses DOSYA]\n"
              << "          pencere_resmi --list\n";
    std::exit(2);
}

std::filesystem::path veri_klasoru() {
    if (const char* e = std::getenv("VELMORAK_TEST_DATA"); e && *e) return e;
    return std::filesystem::path(VELMORAK_KAYNAK) / "tests" / "data";
}

// The size of the display's first screen, none when there is no display.
std::optional<std::pair<int, int>> ekran_boyu() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return std::nullopt;
    const int ekran = DefaultScreen(d);
    const std::pair<int, int> r{DisplayWidth(d, ekran), DisplayHeight(d, ekran)};
    XCloseDisplay(d);
    return r;
}

// Runs the loop until nothing is pending, a few rounds apart, so that
// timers of a settling window (a splash's steps, a deferred layout) fire.
void yerles(tk::Yorumlayici& y, const std::string& pencere) {
    using namespace std::chrono_literals;
    y.bekle([&] { return !y.var_mi(pencere) || y.cagir("winfo", "viewable", pencere).mantik(); }, 5s);
    const auto son = std::chrono::steady_clock::now() + 3s;
    int sakin = 0;
    while (sakin < 5 && std::chrono::steady_clock::now() < son) {
        y.cagir("update");
        if (y.pompala() == 0) {
            ++sakin;
            y.bekle([] { return false; }, 40ms);
        } else {
            sakin = 0;
        }
    }
}

// The miss record: every text the choke point translated, with what it
// showed, one pair a line ("text<TAB>shown", line breaks, tabs and
// backslashes escaped).
void kacisli_yaz(std::ofstream& f, const std::string& m) {
    for (char c : m) {
        if (c == '\\') f << "\\\\";
        else if (c == '\n') f << "\\n";
        else if (c == '\t') f << "\\t";
        else f << c;
    }
}

void eksikleri_yaz(const std::string& dosya) {
    if (dosya.empty()) return;
    std::ofstream f(dosya, std::ios::binary | std::ios::trunc);
    for (const auto& [metin, gosterilen] : tk::gosterilenler()) {
        kacisli_yaz(f, metin);
        f << '\t';
        kacisli_yaz(f, gosterilen);
        f << '\n';
    }
    // Raw texts still Turkish: a third field marks them; user data too.
    // Every raw text with a letter is marked raw (the check judges it by
    // what it shows); only the named placeholders' values are user data.
    const std::vector<std::string> ham_eksik = tk::ham_eksikler();
    std::set<std::string> ham(ham_eksik.begin(), ham_eksik.end());
    for (const std::string& v : tk::veriler())
        if (!veri_kaydi().count(v)) ham.insert(v);
    for (const std::string& metin : ham) {
        kacisli_yaz(f, metin);
        f << '\t';
        kacisli_yaz(f, metin);
        f << "\tham\n";
    }
    for (const std::string& metin : veri_kaydi()) {
        kacisli_yaz(f, metin);
        f << '\t';
        kacisli_yaz(f, metin);
        f << "\tveri\n";
    }
}

std::vector<std::pair<std::string, std::string>>& gorulen_kaydi() {
    static std::vector<std::pair<std::string, std::string>> v;
    return v;
}

// The texts every window holds as content, under the root, and those it met
// on the way.
std::vector<std::pair<std::string, std::string>> gorunen_metinler(tk::Yorumlayici& y) {
    std::vector<std::pair<std::string, std::string>> r = gorulen_kaydi();
    for (auto& m : ekran_metinleri(y, ".")) r.push_back(std::move(m));
    return r;
}

}  // namespace

// Tk hands the texts on as they were given (translated at the choke point),
// so they are read back from the widgets.
std::vector<std::pair<std::string, std::string>> ekran_metinleri(tk::Yorumlayici& y, const std::string& kok) {
    std::vector<std::pair<std::string, std::string>> r;
    auto ekle = [&](const char* tur, const std::string& m) {
        if (m.find_first_not_of(" \t\n") != std::string::npos) r.emplace_back(tur, m);
    };
    auto dene = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
            // a widget that went away while it was read
        }
    };
    tk::agaci_gez(y, kok, [&](const std::string& w, const std::string& sinif) {
        dene([&] {
            if (sinif == "Toplevel" || w == ".") {
                // a title Tk gave by itself (the window's own name) is the tool's
                const std::string b = y.cagir("wm", "title", w).metin();
                if (b != w.substr(w.rfind('.') + 1) && b != y.cagir("tk", "appname").metin()) ekle("başlık", b);
            }
        });
        dene([&] {
            const std::string m =
                y.betik("if {[catch {" + w + " cget -text} r]} {set r {}} {set r}").metin();
            ekle("yazı", m);
        });
        if (sinif == "TNotebook") {
            dene([&] {
                for (const std::string& s : y.cagir(w, "tabs").metinler()) ekle("sekme", y.cagir(w, "tab", s, "-text").metin());
            });
        } else if (sinif == "Text") {
            dene([&] {
                std::string m = y.cagir(w, "get", "1.0", "end-1c").metin();
                for (std::size_t i = 0;;) {
                    const std::size_t j = m.find('\n', i);
                    ekle("satır", m.substr(i, j == std::string::npos ? std::string::npos : j - i));
                    if (j == std::string::npos) break;
                    i = j + 1;
                }
            });
        } else if (sinif == "Treeview") {
            dene([&] {
                std::vector<std::string> ogeler = y.cagir(w, "children", "").metinler();
                while (!ogeler.empty()) {
                    const std::string o = ogeler.back();
                    ogeler.pop_back();
                    ekle("hücre", y.cagir(w, "item", o, "-text").metin());
                    for (const std::string& v : y.cagir(w, "item", o, "-values").metinler()) ekle("hücre", v);
                    for (const std::string& c : y.cagir(w, "children", o).metinler()) ogeler.push_back(c);
                }
            });
        } else if (sinif == "Canvas") {
            dene([&] {
                for (const std::string& o : y.cagir(w, "find", "all").metinler())
                    if (y.cagir(w, "type", o).metin() == "text") ekle("tuval", y.cagir(w, "itemcget", o, "-text").metin());
            });
        } else if (sinif == "TCombobox") {
            // the list as the box shows it (its stored values stay Turkish)
            dene([&] {
                for (const std::string& v :
                     y.betik("if {[catch {" + w + " cget -values} r]} {set r {}} {set r}").metinler())
                    ekle("seçenek", v);
                ekle("seçenek", y.betik("if {[catch {" + w + " get} r]} {set r {}} {set r}").metin());
            });
        } else if (sinif == "Listbox") {
            dene([&] {
                for (const std::string& v : y.cagir(w, "get", 0, "end").metinler()) ekle("liste", v);
            });
        } else if (sinif == "Menu") {
            dene([&] {
                const std::string komut = y.cagir(w, "cget", "-postcommand").metin();
                if (!komut.empty()) y.cagir("uplevel", "#0", komut);
                const std::string son = y.cagir(w, "index", "end").metin();
                if (son == "none") return;
                for (int i = 0; i <= std::stoi(son); ++i) {
                    const std::string tur = y.cagir(w, "type", i).metin();
                    if (tur != "separator" && tur != "tearoff") ekle("menü", y.cagir(w, "entrycget", i, "-label").metin());
                }
            });
        }
    });
    // Tooltips: their windows are made only on hover, so their texts come
    // from the record, as the choke point will show them.
    for (const auto& [w, metin] : tk::ipuclari())
        if ((kok == "." || w == kok || w.rfind(kok + ".", 0) == 0) && y.var_mi(w)) ekle("ipucu", t(metin));
    return r;
}

void gorulen_ekle(const std::string& tur, const std::string& metin) {
    gorulen_kaydi().emplace_back(tur, metin);
}

void veri_ekle(std::string_view metin) {
    veri_kaydi().emplace(metin);
}

void kaydet(const std::string& ad, Kurucu k) {
    kayitlar()[ad] = std::move(k);
}

DilKaydi::DilKaydi(DilKurucu k) {
    dil_kurucu() = std::move(k);
}

}  // namespace velmorak::pencere_resmi

int main(int argc, char** argv) {
    using namespace velmorak;
    using namespace velmorak::pencere_resmi;
    std::vector<std::string> konumsal;
    std::string dil = "tr", eksik_dosyasi, kirpik_dosyasi, gorunen_dosyasi;
    int gen = 0, yuk = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--list") {
            for (const auto& [ad, k] : kayitlar()) std::cout << ad << "\n";
            return 0;
        } else if (a == "--lang") {
            if (++i >= argc) kullanim("--lang bir dil kodu ister");
            dil = argv[i];
        } else if (a == "--misses") {
            if (++i >= argc) kullanim("--misses bir dosya ister");
            eksik_dosyasi = argv[i];
        } else if (a == "--clipped") {
            if (++i >= argc) kullanim("--clipped bir dosya ister");
            kirpik_dosyasi = argv[i];
        } else if (a == "--shown") {
            if (++i >= argc) kullanim("--shown bir dosya ister");
            gorunen_dosyasi = argv[i];
        } else if (a == "--size") {
            if (++i >= argc || std::sscanf(argv[i], "%dx%d", &gen, &yuk) != 2 || gen <= 0 || yuk <= 0 ||
                gen > 10000 || yuk > 10000)
                kullanim("--size GENİŞLİKxYÜKSEKLİK ister");
        } else if (!a.empty() && a[0] == '-') {
            kullanim("bilinmeyen seçenek " + a);
        } else {
            konumsal.push_back(a);
        }
    }
    if (konumsal.size() != 2) kullanim("bir pencere adı ve bir çıktı dosyası gerekir");
    auto it = kayitlar().find(konumsal[0]);
    if (it == kayitlar().end()) {
        std::cerr << "pencere_resmi: bilinmeyen pencere '" << konumsal[0] << "' (--list hepsini sayar)\n";
        return 2;
    }
    // With --size the window is drawn on a screen of that size: the
    // display's own when it has it, else one started for this picture.
    std::optional<bench::KendiEkrani> kendi_ekrani;
    if (gen > 0 && ekran_boyu() != std::pair{gen, yuk}) {
        kendi_ekrani.emplace(std::to_string(gen) + "x" + std::to_string(yuk));
        if (kendi_ekrani->ad.empty()) {
            std::cerr << "pencere_resmi: " << gen << "x" << yuk << " boyunda ekran (Xvfb) başlatılamadı\n";
            return 1;
        }
        setenv("DISPLAY", kendi_ekrani->ad.c_str(), 1);
    }
    try {
        if (!eksik_dosyasi.empty() || !gorunen_dosyasi.empty()) tk::eksik_kaydi_ac();
        if (dil_kurucu()) dil_kurucu()(dil);
        tk::Yorumlayici y(argv[0]);
        tk::hata_isleyici_kur([](std::exception_ptr h, std::string_view baglam) {
            try {
                std::rethrow_exception(h);
            } catch (const std::exception& e) {
                std::cerr << "pencere_resmi: " << baglam << ": " << hata_metni(e) << "\n";
            }
        });
        y.cagir("wm", "withdraw", ".");
        Ortam o{y, dil, veri_klasoru(), gen, yuk, {}};
        std::string pencere = it->second(o);
        if (pencere.empty() || !y.var_mi(pencere)) throw Hata("pencere kurulmadı: " + konumsal[0]);
        if (pencere == ".") y.cagir("wm", "deiconify", ".");
        std::string konum = gen > 0 ? std::to_string(gen) + "x" + std::to_string(yuk) + "+0+0" : "+0+0";
        y.cagir("wm", "geometry", pencere, konum);
        yerles(y, pencere);
        if (!y.var_mi(pencere)) throw Hata("pencere kendiliğinden kapandı: " + konumsal[0]);
        const std::string cerceve = y.cagir("wm", "frame", pencere).metin();
        platform::png_kaydet(platform::pencere_yakala(std::stoul(cerceve, nullptr, 0)), konumsal[1]);
        // A window larger than the screen asked for has parts no user reaches.
        std::vector<std::string> buyuk;
        if (gen > 0) {
            const long long w = y.cagir("winfo", "width", pencere).tam(), h = y.cagir("winfo", "height", pencere).tam();
            if (w > gen || h > yuk)
                buyuk.push_back(pencere + ": pencere " + std::to_string(w) + "x" + std::to_string(h) + ", ekran " +
                                std::to_string(gen) + "x" + std::to_string(yuk));
        }
        for (const std::string& b : buyuk) std::cerr << "pencere_resmi: " << b << "\n";
        if (!kirpik_dosyasi.empty()) {
            std::ofstream f(kirpik_dosyasi, std::ios::binary | std::ios::trunc);
            for (const std::string& b : buyuk) f << b << '\n';
            for (const std::string& k : tk::kirpik_metinler(y, pencere)) {
                std::string tek;
                for (char c : k) tek += c == '\n' ? std::string("\\n") : std::string(1, c);
                f << tek << '\n';
            }
        }
        if (!gorunen_dosyasi.empty()) {
            std::ofstream f(gorunen_dosyasi, std::ios::binary | std::ios::trunc);
            for (const auto& [tur, metin] : gorunen_metinler(y)) {
                f << tur << '\t';
                kacisli_yaz(f, metin);
                f << '\n';
            }
        }
        // Windows go before their toplevel, the toplevel before the interpreter.
        while (!o.sahipler.empty()) o.sahipler.pop_back();
        if (pencere != "." && y.var_mi(pencere)) y.cagir("destroy", pencere);
        y.pompala();
        tk::hata_isleyici_kur({});
        eksikleri_yaz(eksik_dosyasi);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pencere_resmi: " << hata_metni(e) << "\n";
        eksikleri_yaz(eksik_dosyasi);
        return 1;
    }
}

// In the sanitizer build: the system libraries' once-per-process caches
// (fonts, Tcl's thread data, the X connection) are not our leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libtcl8.6.so\nleak:libtk8.6.so\nleak:libX11.so\n"
           "leak:libXft.so\nleak:libfreetype.so\nleak:libcairo.so\nleak:libpixman-1.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
