// The English check: which texts reach the screen in Turkish when English is
// chosen.
//
//   dil_denetle [-j N] [--size WxH] [--pencere_resmi PATH] [NAME...]
//   dil_denetle --texts FILE
//
// runs every window of the window picture tool (or the NAMEs given) in
// English, each in a process of its own with the Tk layer's miss record on
// (with -j above 1 each worker on a display of its own, an Xvfb it starts,
// so that every picture shows its window alone), then builds the quote PDF
// and reads the phone web pages as the server sends them in this
// process. Every text is judged as the screen shows it, whatever rows the
// table has (dil::ekrandaki_turkce): its pieces at line breaks and at the
// separators composed texts use, each holding a Turkish letter or a word of
// the Turkish word list. Read are the texts handed to the screen or to t(),
// raw texts, and what the screen holds read back from the widgets (window
// titles, every widget's text, notebook tabs, log lines, menu entries with
// each menu's post command run, table cells, canvas texts, list rows). The
// picture tool's "yol" window is a scripted road through import, nesting,
// editing and outputs; its "komutlar" window runs every command of the
// nesting window's command table and reads each window a command opens (its
// dialog, message boxes, choosers, the editor) before closing it. Texts of
// the never-translated kinds (program and product names, units, signs,
// numbers, file names and patterns) are not listed. User data (the values
// of named placeholders, the sample firm, job, parts and materials) is set
// aside, and a text Turkish only by it is listed apart and does not count. The labels,
// buttons and table headings narrower than their text, the wrapping texts
// given less than they wrap at and the fields showing part of their value
// are listed too, in
// English and, from a second run of each window, in Turkish; --size gives
// every window that screen size (shops use 1366x768). Faults of the table's
// row rules come first. The phone pages are written in Turkish whatever the
// program's language; their Turkish texts are listed apart and do not count.
// Exits with 0 when nothing but user data and the phone pages is listed.
// --texts checks the texts of FILE instead (one a line, line breaks as \n),
// for texts no window of the picture tool shows (messages, log lines).
#include "bench/kendi_ekrani.h"
#include "core/dil.h"
#include "import/nrp2_oku.h"
#include "quote/teklif_pdf.h"
#include "tests/phone/telefon_ortak.h"
#include "tests/quote/ornek_sonuc.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace {

using namespace velmorak;
namespace fs = std::filesystem;

std::string kacisli(std::string_view s) {
    std::string r;
    for (char c : s) {
        if (c == '\n') r += "\\n";
        else if (c == '\t') r += "\\t";
        else r += c;
    }
    return r;
}

// A line of the miss file back to its text.
std::string kacissiz(std::string_view s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            r += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

std::string tirnakla(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

std::string komut_ciktisi(const std::string& komut) {
    std::string r;
    FILE* f = popen(komut.c_str(), "r");
    if (!f) return r;
    char b[4096];
    std::size_t n;
    while ((n = fread(b, 1, sizeof b, f)) > 0) r.append(b, n);
    pclose(f);
    return r;
}

// The pieces of a shown text that are still Turkish: the text cut at line
// breaks and at the separators the translation cuts at, and at commas.
std::vector<std::string> turkce_parcalar(std::string_view gosterilen) {
    std::vector<std::string> r;
    for (std::string& p : dil::ekran_parcalari(gosterilen))
        if (dil::turkce_kaldi(p)) r.push_back(std::move(p));
    return r;
}

struct Sonuc {
    std::mutex m;
    std::map<std::string, std::set<std::string>> eksik;  // text -> where it showed
    std::map<std::string, std::set<std::string>> ekran;  // a text as the screen showed it -> where
    std::set<std::string> ham;                            // raw texts still Turkish
    std::set<std::string> veri;                           // user data the windows reported
    std::vector<std::string> bozuk;                       // windows that failed
    std::vector<std::string> kirpik;                      // "window: path: text" narrower than its text
    // The phone pages as the server sent them: the server writes them in
    // Turkish whatever the program's language (a page frame of lang="tr",
    // one-word Turkish error replies), so their Turkish is listed apart.
    std::map<std::string, std::set<std::string>> telefon;
    void ekle(const std::string& metin, const std::string& yer) {
        if (cevrilmez_mi(metin)) return;
        std::lock_guard<std::mutex> l(m);
        eksik[metin].insert(yer);
    }
    // A text as it reached the screen, judged by itself once the user data
    // is known (dil::ekrandaki_turkce).
    void goruldu(const std::string& gosterilen, const std::string& yer) {
        if (gosterilen.find_first_not_of(" \t\n") == std::string::npos) return;
        std::lock_guard<std::mutex> l(m);
        ekran[gosterilen].insert(yer);
    }
    // Never-translated kinds, rows whose English is the text itself, English
    // texts of the table.
    static bool cevrilmez_mi(const std::string& m) { return !dil::turkce_kaldi(m); }
};

void pencereleri_denetle(const fs::path& arac, const std::vector<std::string>& adlar, int is_sayisi,
                         const std::string& boyut, const std::string& ekran_boyutu, const fs::path& klasor, Sonuc& s) {
    std::atomic<std::size_t> sira{0};
    std::vector<std::thread> isler;
    for (int k = 0; k < is_sayisi; ++k)
        isler.emplace_back([&] {
            // With more than one worker each gets a display of its own, so
            // that no window stands over another in its picture.
            // A display of its own for each worker.
            std::unique_ptr<bench::KendiEkrani> ekran;
            if (is_sayisi > 1) {
                // a screen of the size asked, so that windows that size themselves
                // by the screen meet a user's; without a size, room for any window
                ekran = std::make_unique<bench::KendiEkrani>(ekran_boyutu.empty() ? std::string("2400x1600") : ekran_boyutu);
                if (ekran->ad.empty()) {
                    std::lock_guard<std::mutex> l(s.m);
                    s.bozuk.push_back("Xvfb başlatılamadı; pencereler ortak ekranda");
                }
            }
            const std::string onek = ekran && !ekran->ad.empty() ? "DISPLAY=" + ekran->ad + " " : std::string();
            for (std::size_t i = sira++; i < adlar.size(); i = sira++) {
                const std::string& ad = adlar[i];
                const fs::path png = klasor / (ad + ".png"), txt = klasor / (ad + ".txt"),
                               log = klasor / (ad + ".log"), krp = klasor / (ad + ".kirpik"),
                               gor = klasor / (ad + ".gorunen");
                const std::string komut = onek + "timeout 600 " + tirnakla(arac.string()) + " " + tirnakla(ad) + " " +
                                          tirnakla(png.string()) + boyut + " --lang en --misses " +
                                          tirnakla(txt.string()) + " --clipped " + tirnakla(krp.string()) +
                                          " --shown " + tirnakla(gor.string()) + " >" + tirnakla(log.string()) +
                                          " 2>&1";
                const int rc = std::system(komut.c_str());
                if (rc != 0) {
                    std::lock_guard<std::mutex> l(s.m);
                    s.bozuk.push_back(ad + " (çıkış " + std::to_string(WIFEXITED(rc) ? WEXITSTATUS(rc) : rc) +
                                      ", " + log.string() + ")");
                }
                std::ifstream f(txt, std::ios::binary);
                for (std::string satir; std::getline(f, satir);) {
                    const std::size_t sekme = satir.find('\t');
                    if (sekme == std::string::npos) continue;
                    const std::size_t ucuncu = satir.find('\t', sekme + 1);
                    if (ad == "simgeler") continue;  // the icon sheet shows icon names
                    if (ucuncu != std::string::npos && satir.substr(ucuncu + 1) == "veri") {
                        std::lock_guard<std::mutex> l(s.m);
                        s.veri.insert(kacissiz(satir.substr(0, sekme)));
                        continue;
                    }
                    if (ucuncu != std::string::npos) {
                        // a raw text (Ham): judged by what it shows
                        s.goruldu(kacissiz(satir.substr(0, sekme)), ad + " (ham)");
                        continue;
                    }
                    s.goruldu(kacissiz(satir.substr(sekme + 1)), ad);
                }
                std::ifstream g(gor, std::ios::binary);
                for (std::string satir; std::getline(g, satir);) {
                    const std::size_t sekme = satir.find('\t');
                    if (sekme == std::string::npos) continue;
                    const std::string tur = satir.substr(0, sekme), gosterilen = kacissiz(satir.substr(sekme + 1));
                    if (ad == "simgeler") continue;  // the icon sheet writes icon names
                    s.goruldu(gosterilen, ad + " (" + tur + ")");
                }
                std::ifstream k(krp, std::ios::binary);
                for (std::string satir; std::getline(k, satir);) {
                    std::lock_guard<std::mutex> l(s.m);
                    s.kirpik.push_back(ad + ": " + satir);
                }
                // The same window in Turkish: only its clipped texts.
                const fs::path krp_tr = klasor / (ad + ".kirpik_tr"), png_tr = klasor / (ad + "_tr.png");
                const std::string komut_tr = onek + "timeout 600 " + tirnakla(arac.string()) + " " + tirnakla(ad) + " " +
                                             tirnakla(png_tr.string()) + boyut + " --lang tr --clipped " +
                                             tirnakla(krp_tr.string()) + " >>" + tirnakla(log.string()) + " 2>&1";
                if (std::system(komut_tr.c_str()) != 0) {
                    std::lock_guard<std::mutex> l(s.m);
                    s.bozuk.push_back(ad + " (Türkçe, " + log.string() + ")");
                }
                std::ifstream ktr(krp_tr, std::ios::binary);
                for (std::string satir; std::getline(ktr, satir);) {
                    std::lock_guard<std::mutex> l(s.m);
                    s.kirpik.push_back(ad + " (tr): " + satir);
                }
            }
        });
    for (auto& i : isler) i.join();
}

// The quote PDF of the sample result in English; every text it prints is
// caught where it leaves t() and judged as the screen check judges.
void teklif_denetle(const fs::path& klasor) {
    const std::string dosya = (klasor / "is_12.nrp2").string();
    test::ornek_sonuc_yaz(dosya);
    FiyatVerisi veri = *nrp2_oku(dosya);
    const Oranlar oran{7800, 45, 1.2, 0.05, 110};
    FiyatSecenekleri fs_;
    fs_.kar_marji_yuzde = 10;
    fs_.kdv_yuzde = 20;
    const FiyatSonucu sonuc = fiyat_hesapla(veri, oran, fs_);
    TeklifSecenekleri ts;
    ts.yerlesim_listesi.emplace();
    for (const PlanSatiri& p : sonuclari_listele(dosya)) {
        const auto v = yerlesim_verisi_oku(dosya, p.index);
        if (!v) continue;
        const std::string yol = (klasor / ("plan_" + std::to_string(p.index) + ".png")).string();
        yerlesim_plani_ciz(*v, yol, "", 4.5);
        ts.yerlesim_listesi->push_back({yol, p});
    }
    teklif_pdf_baytlari({"Demir & Çelik Ltd.", "Organize Sanayi Bölgesi 5. Cadde No: 12", "0212 555 00 00",
                         "teklif@demircelik.com.tr"},
                        "is_12.nrp2", veri, sonuc, oran, ts);
}

// The texts between the tags of an HTML page (scripts and styles left out).
std::vector<std::string> html_metinleri(std::string_view h) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < h.size()) {
        const std::size_t a = h.find('<', i);
        std::string_view metin = h.substr(i, (a == std::string_view::npos ? h.size() : a) - i);
        std::string m;
        for (std::size_t k = 0; k < metin.size(); ++k) {
            if (metin[k] == '&') {
                const std::size_t son = metin.find(';', k);
                const std::string_view v = son == std::string_view::npos ? "" : metin.substr(k, son - k + 1);
                const std::string c = v == "&amp;" ? "&" : v == "&lt;" ? "<" : v == "&gt;" ? ">" : v == "&quot;" ? "\"" : v == "&#39;" ? "'" : "";
                if (!c.empty()) {
                    m += c;
                    k = son;
                    continue;
                }
            }
            m += metin[k];
        }
        const std::size_t b = m.find_first_not_of(" \t\r\n"), e = m.find_last_not_of(" \t\r\n");
        if (b != std::string::npos) r.push_back(m.substr(b, e - b + 1));
        if (a == std::string_view::npos) break;
        std::size_t kapa = h.find('>', a);
        if (kapa == std::string_view::npos) break;
        const std::string_view etiket = h.substr(a, kapa - a);
        for (std::string_view blok : {"<script", "<style"})
            if (etiket.rfind(blok, 0) == 0) {
                const std::string son = "</" + std::string(blok.substr(1));
                const std::size_t z = h.find(son, kapa);
                kapa = z == std::string_view::npos ? h.size() : h.find('>', z);
            }
        if (kapa == std::string_view::npos) break;
        i = kapa + 1;
    }
    return r;
}

// The phone pages on a loopback server: the sign-in page, the job list and
// the open job's page.
void telefon_denetle(const fs::path& klasor, Sonuc& s) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    {
        test::AnaParcacik ana;
        telefon::SunucuAyari a;
        a.adres = "127.0.0.1";
        a.port = 0;
        a.klasor = klasor / "telefon";
        a.yurutucu = ana.yurutucu();
        telefon::TelefonSunucusu sunucu(std::make_shared<test::OrnekKaynak>(), a);
        if (!sunucu.baslat()) {
            std::lock_guard<std::mutex> l(s.m);
            s.bozuk.push_back("telefon sayfaları (sunucu başlamadı)");
            return;
        }
        const std::string taban = "http://127.0.0.1:" + std::to_string(sunucu.port()) + "/";
        const std::string cerez = "Cookie: ic_oturum=" + sunucu.oturumlar().ac(Json{{"kullanici", ""}, {"cihaz_adi", "Telefon"}});
        auto sayfa = [&](const std::string& yol, const std::string& ad) {
            const test::Yanit y = test::istek(taban + yol, "GET", {cerez});
            // judged as the server sent them, whatever rows the table has
            for (const std::string& m : html_metinleri(y.govde)) {
                if (dil::ekrandaki_turkce(m).empty()) continue;
                std::lock_guard<std::mutex> l(s.m);
                s.telefon[m].insert(ad);
            }
            return y.govde;
        };
        sayfa("giris", "telefon: giriş");
        const std::string liste = sayfa("", "telefon: işler");
        for (std::size_t i = liste.find("href=\"/is?"); i != std::string::npos; i = liste.find("href=\"/is?", i + 1)) {
            const std::size_t son = liste.find('"', i + 6);
            std::string yol = liste.substr(i + 7, son - i - 7);
            for (std::size_t k; (k = yol.find("&amp;")) != std::string::npos;) yol.replace(k, 5, "&");
            sayfa(yol, "telefon: iş");
        }
        sunucu.durdur();
    }
    curl_global_cleanup();
}

}  // namespace

int main(int argc, char** argv) {
    int is_sayisi = 4;
    std::string boyut;
    fs::path arac = fs::read_symlink("/proc/self/exe").parent_path() / "pencere_resmi";
    std::vector<std::string> adlar;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--texts" && i + 1 < argc) {
            dil::kur("en");
            std::ifstream f(argv[++i], std::ios::binary);
            int n = 0;
            for (std::string satir; std::getline(f, satir);) {
                // what the screen would show, judged by itself
                const std::string m = kacissiz(satir), g = t(m);
                for (const std::string& k : dil::ekrandaki_turkce(g)) std::cout << kacisli(k) << "\n", ++n;
            }
            std::cout.flush();
            return n == 0 ? 0 : 1;
        }
        if (a == "-j" && i + 1 < argc) {
            is_sayisi = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--size" && i + 1 < argc) {
            boyut = argv[++i];
        } else if (a == "--pencere_resmi" && i + 1 < argc) {
            arac = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "kullanım: dil_denetle [-j N] [--size GENxYÜK] [--pencere_resmi YOL] [AD...] | --texts DOSYA\n";
            return 2;
        } else {
            adlar.push_back(a);
        }
    }
    const bool hepsi = adlar.empty();
    if (hepsi) {
        std::istringstream l(komut_ciktisi(tirnakla(arac.string()) + " --list"));
        for (std::string ad; std::getline(l, ad);)
            if (!ad.empty()) adlar.push_back(ad);
        if (adlar.empty()) {
            std::cerr << "dil_denetle: " << arac << " pencere saymadı\n";
            return 2;
        }
    }

    std::string k = (fs::temp_directory_path() / "dil_denetle-XXXXXX").string();
    if (!mkdtemp(k.data())) return 2;
    const fs::path klasor = k;

    const auto hatalar = dil::tablo_hatalari();
    for (const auto& h : hatalar)
        std::cout << "kural: " << h.neden << ": \"" << kacisli(h.tr) << "\" -> \"" << kacisli(h.en) << "\"\n";

    dil::kur("en");
    Sonuc s;
    pencereleri_denetle(arac, adlar, is_sayisi, boyut.empty() ? "" : " --size " + tirnakla(boyut), boyut, klasor, s);
    if (hepsi) {
        // Texts the PDF asks t() for and gets back unchanged, checked once
        // the plain translator is back.
        std::vector<std::string> pdf_eksik;
        std::mutex pdf_kilit;
        t_kur([&](std::string_view m) {
            std::string r = dil::detail::cevir_t(m);
            std::lock_guard<std::mutex> l(pdf_kilit);
            pdf_eksik.emplace_back(r);  // what the PDF prints
            return r;
        });
        try {
            teklif_denetle(klasor);
        } catch (const std::exception& e) {
            s.bozuk.push_back(std::string("teklif PDF: ") + e.what());
        }
        t_kur([](std::string_view m) { return dil::detail::cevir_t(m); });
        for (const std::string& m : pdf_eksik) s.goruldu(m, "teklif PDF");
        try {
            telefon_denetle(klasor, s);
        } catch (const std::exception& e) {
            s.bozuk.push_back(std::string("telefon sayfaları: ") + e.what());
        }
    }

    // User data: the texts the windows show raw that the table would leave
    // as they are, the sample data this tool hands to the quote and the
    // phone pages, and texts made only of them (a title "Flanş - VELMORAK",
    // a line "kapak, Flanş").
    // The sample data of this tool and of the windows' sample jobs that
    // reaches the screen as a cell or a line, never passing t() or raw:
    // plate, plan and folder names, the parameter library's entries (file
    // names) and a layer's own note.
    std::set<std::string> kullanici = {"Demir & Çelik Ltd.", "Organize Sanayi Bölgesi 5. Cadde No: 12",
                                        "DKP & Sac", "DKP 2 mm Azot", "Sipariş <12>", "Levha 1", "Levha 2",
                                        "Levha A", "Levha B", "Levha C", "Arşiv", "Müşteri siparişleri",
                                        "1MM Paslanmaz D1.2 Azot", "2MM DKP S1.5 Oksijen",
                                        "3MM Alüminyum D1.5 Azot", "5MM DKP D2.0 Oksijen", "Sabah vardiyası",
                                        "nozul temizlendikten sonra.",
                                        // a part of the sample job named like a standard shape, shown raw
                                        "Flanş",
                                        // the nesting window's sample jobs, their parts, stocks and
                                        // materials, the sample folders and the update notice's notes
                                        "Örnek iş", "Dişli", "Çok türlü iş", "Flanş DN", "Braket L", "Pul",
                                        "Taban plakası", "Ayna tutucu", "Bağlantı sacı", "Menteşe", "Kelepçe",
                                        "Ön panel", "flanş", "Artık 1", "Paslanmaz", "Alüminyum",
                                        "Galvaniz Sac", "isler",
                                        "Ortak kenar kesiminde hızlanma, teklif PDF'inde yerleşim resimleri ve "
                                        "birkaç düzeltme.",
                                        // the home screen's sample files and the sample machine of the
                                        // options window
                                        "musteri_Yilmaz", "siparis_2024", "Lazer 1",
                                        // the result name the sample controller package was written with
                                        "Sonuc1"};
    // the entries of the folder the file dialogs open in (the working folder)
    {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::current_path(ec), ec))
            kullanici.insert(e.path().filename().string());
    }
    // the values the language layer met in named placeholders (names the
    // program shows as written)
    for (const std::string& v : s.veri) {
        const std::size_t b = v.find_first_not_of(' '), e = v.find_last_not_of(' ');
        if (b != std::string::npos) kullanici.insert(v.substr(b, e - b + 1));
    }
    // User data when nothing Turkish is left once the user data in it is
    // taken out, longest first.
    std::vector<std::string> uzundan(kullanici.begin(), kullanici.end());
    std::stable_sort(uzundan.begin(), uzundan.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    auto kullanici_mi = [&](const std::string& m) {
        std::string r = m;
        bool var = false;
        for (const std::string& k : uzundan) {
            if (k.size() < 3) continue;
            for (std::size_t i; (i = r.find(k)) != std::string::npos;) r.replace(i, k.size(), " "), var = true;
        }
        return var && turkce_parcalar(r).empty();
    };
    std::map<std::string, std::set<std::string>> veri;
    for (auto it = s.eksik.begin(); it != s.eksik.end();)
        if (kullanici_mi(it->first)) {
            veri.insert(*it);
            it = s.eksik.erase(it);
        } else {
            ++it;
        }
    // Every text as the screen showed it, judged by itself: its Turkish
    // pieces once the user data is set aside; a text whose Turkish goes
    // with the user data is listed as such.
    {
        const std::vector<std::string> veriler(kullanici.begin(), kullanici.end());
        for (const auto& [gosterilen, yerler] : s.ekran) {
            const std::vector<std::string> kalan = dil::ekrandaki_turkce(gosterilen, veriler);
            if (kalan.empty() && !dil::ekrandaki_turkce(gosterilen).empty()) veri[gosterilen].insert(yerler.begin(), yerler.end());
            for (const std::string& p : kalan) {
                const std::string yer_eki = p == gosterilen ? "" : " ← \"" + kacisli(gosterilen) + "\"";
                for (const std::string& y : yerler) s.eksik[p].insert(y + yer_eki);
            }
        }
    }
    auto yaz = [](const std::string& on, const std::map<std::string, std::set<std::string>>& liste) {
        for (const auto& [metin, yerler] : liste) {
            std::cout << on << "\"" << kacisli(metin) << "\"  [";
            bool ilk = true;
            for (const auto& y : yerler) std::cout << (ilk ? "" : ", ") << y, ilk = false;
            std::cout << "]\n";
        }
    };
    yaz("", s.eksik);
    yaz("kullanıcı verisi: ", veri);
    yaz("telefon sayfası (Türkçe yazılır): ", s.telefon);
    std::sort(s.kirpik.begin(), s.kirpik.end());
    for (const auto& k : s.kirpik) std::cout << "kırpık: " << k << "\n";
    for (const auto& b : s.bozuk) std::cout << "pencere açılmadı: " << b << "\n";
    std::cout << adlar.size() << " pencere; " << s.eksik.size() << " çevrilmemiş metin; " << veri.size()
              << " kullanıcı verisi; " << s.telefon.size() << " telefon sayfası metni (Türkçe yazılır); " << hatalar.size()
              << " kural hatası; " << s.kirpik.size() << " kırpık yazı; " << s.bozuk.size() << " açılmayan\n";
    std::cout.flush();
    std::error_code ec;
    if (!std::getenv("DIL_DENETLE_SAKLA")) fs::remove_all(klasor, ec);
    else std::cout << "resimler ve kayıtlar: " << klasor << "\n";
    return s.eksik.empty() && hatalar.empty() && s.kirpik.empty() && s.bozuk.empty() ? 0 : 1;
}

// In the sanitizer build: the font and drawing libraries' once-per-process
// caches (the quote PDF) are not our leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libcairo.so\nleak:libpixman-1.so\n"
           "leak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\nleak:libglib-2.0.so\n";
}
