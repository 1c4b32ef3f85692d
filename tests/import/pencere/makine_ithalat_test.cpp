// The machine-style import window's logic without a window: date groups,
// number texts, sort keys, typed names, new-folder names, places, the fitted
// preview, the drawn icons and the preview worker.
#include "import/pencere/makine_ithalat.h"

#include "core/dil.h"

#include "parts/cizim_kontrol.h"
#include "platform/kullanici_klasorleri.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace velmorak::ithalat {
namespace {

using namespace std::chrono_literals;

// std::tm counts years from 1900 and months from 0, so both are shifted here. The weekday field
// stays 0, which means grup_no has to find the weekday from the date itself.
std::tm gun(int y, int m, int d, int saat = 12, int dakika = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = saat;
    t.tm_min = dakika;
    return t;
}

// The expected codes run from 0 for today through yesterday, this week, last week, this month,
// last month and this year to 7 for older. The first group that fits wins: Sunday the 10th seen
// from Monday the 11th is 1, although it also lies in last week. Weeks start on Monday and may
// cross a year, so 30 December seen from 3 January is 2.
TEST(MakineIthalat, TarihGruplari) {
    struct Durum {
        std::tm zaman, simdi;
        int beklenen;
    };
    // 2024-03-11 is a Monday, 2024-03-17 a Sunday, 2025-01-01 a Wednesday.
    const std::vector<Durum> durumlar = {
        {gun(2024, 3, 11, 0, 0), gun(2024, 3, 11, 23, 59), 0},
        {gun(2024, 3, 10), gun(2024, 3, 11), 1},   // Sunday before a Monday: yesterday
        {gun(2024, 3, 9), gun(2024, 3, 11), 3},    // Saturday: last week
        {gun(2024, 3, 4), gun(2024, 3, 11), 3},    // the Monday a week earlier
        {gun(2024, 3, 3), gun(2024, 3, 11), 4},    // the Sunday before it: this month
        {gun(2024, 3, 11), gun(2024, 3, 17), 2},   // this week's Monday on a Sunday
        {gun(2024, 3, 12), gun(2024, 3, 11), 2},   // tomorrow
        {gun(2024, 12, 30), gun(2025, 1, 3), 2},
        {gun(2024, 12, 20), gun(2025, 1, 3), 5},
        {gun(2024, 5, 5), gun(2025, 1, 3), 7},
        {gun(2024, 3, 1), gun(2024, 3, 31), 4},
        {gun(2024, 2, 28), gun(2024, 3, 31), 5},
        {gun(2024, 1, 2), gun(2024, 3, 31), 6},
    };
    for (const Durum& d : durumlar) {
        // The failure message of EXPECT_EQ shows just two group numbers; the trace adds month/day
        // so the failing row can be found.
        SCOPED_TRACE(std::to_string(d.zaman.tm_mon + 1) + "/" + std::to_string(d.zaman.tm_mday));
        EXPECT_EQ(grup_no(d.zaman, d.simdi), d.beklenen);
    }
}

TEST(MakineIthalat, SayiMetinleri) {
    // Two decimals by default with a comma, and no dots between thousands, unlike kb_metni below.
    EXPECT_EQ(ondalik(12.5), "12,50");
    EXPECT_EQ(ondalik(1234.567), "1234,57");
    EXPECT_EQ(ondalik(3, 1), "3,0");
    EXPECT_EQ(ondalik(0.004), "0,00");
    EXPECT_EQ(ondalik(-3), "-3,00");
    // Whole kilobytes, never below 1. Halves go to the even neighbour: 1536 bytes are 1.5 and give
    // 2, 2560 are 2.5 and give 2 as well, 3584 are 3.5 and give 4.
    for (auto [bayt, metin] : std::vector<std::pair<std::uintmax_t, const char*>>{
             {0, "1 KB"}, {512, "1 KB"}, {1536, "2 KB"}, {2560, "2 KB"}, {3584, "4 KB"}, {1048576, "1.024 KB"},
             {1572864, "1.536 KB"}, {1024ull * 1234567, "1.234.567 KB"}})
        EXPECT_EQ(kb_metni(bayt), metin) << bayt;
    EXPECT_EQ(bilgi_metni(37, 250, 120.5), "37 Entities, 250,00 X 120,50");
    // The reason whole: a package member's name is no longer cut off.
    const std::string uye = "Paket parçası 'Nest2D/Parts/cok_uzun_bir_parca_adi_12345.dxf' okunamadı";
    EXPECT_EQ(hata_metni(uye), "Okunamadı: " + uye);
    // Only a text longer than any reason is cut: 400 characters and "…", "ı" is one.
    const std::string uzun(1000, 'x');
    // The prefix counts towards the limit: its 11 characters and 389 of the reason make 400. Its
    // "ı" takes two bytes in UTF-8, so counting bytes would keep one "x" less.
    EXPECT_EQ(hata_metni(uzun), "Okunamadı: " + std::string(389, 'x') + "…");
    EXPECT_EQ(hata_metni(""), "Okunamadı: ");
    // With English shown the line is translated whole.
    t_kur([](std::string_view m) -> std::string {
        // The template is looked up with its {0} still in place and the reason in a lookup of its
        // own; both have to match for the line to come out wholly in English.
        if (m == "Okunamadı: {0}") return "Could not read: {0}";
        if (m == "Dosya bir ZIP arşivi değil ya da bozuk: /tmp/b.lxds (ZIP arşivi değil)")
            return "The file is not a ZIP archive or is damaged: /tmp/b.lxds (not a ZIP archive)";
        // Texts without a translation come back unchanged.
        return std::string(m);
    });
    EXPECT_EQ(hata_metni("Dosya bir ZIP arşivi değil ya da bozuk: /tmp/b.lxds (ZIP arşivi değil)"),
              "Could not read: The file is not a ZIP archive or is damaged: /tmp/b.lxds (not a ZIP archive)");
    // The translator is state shared by all tests in the process. Left installed, it would turn
    // the "Okunamadı: " prefix English for later callers too.
    t_kur({});
    EXPECT_EQ(birim_basligi(), "dxf çizim birimleri:");
}

TEST(MakineIthalat, SecenekVeTurler) {
    EXPECT_EQ(secenek_birlestir(Json()), VARSAYILAN_SECENEK());
    // The given keys are laid over the defaults: "birim" is replaced, the absent "mod" keeps its
    // default, and the unknown "ozel" is carried along rather than dropped.
    const Json s = secenek_birlestir(Json{{"birim", "Dosyadan"}, {"ozel", 5}});
    EXPECT_EQ(s["birim"], "Dosyadan");
    EXPECT_EQ(s["mod"], "yuva arayüzü");
    EXPECT_EQ(s["ozel"], 5);
    // ASSERT rather than EXPECT, because the next line indexes the list.
    ASSERT_EQ(TURLER().size(), 2u);
    EXPECT_EQ(TURLER()[0].etiket, "DXF dosyaları (*.dxf)");
    EXPECT_EQ(tur_uzantilari("CypCut dosyaları (*.lxds)"), std::vector<std::string>{".lxds"});
    // A label that is not in the list falls back to .dxf instead of giving an empty filter.
    EXPECT_EQ(tur_uzantilari("bilinmeyen"), std::vector<std::string>{".dxf"});
    EXPECT_EQ(tur_adi(".lxds"), "CypCut Laser Cutting dosyası");
    EXPECT_EQ(tur_adi(".step"), ".STEP");
}

// Names that are not UTF-8 are listed like any other; the others go on.
TEST(MakineIthalat, UtfOlmayanAdlar) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path k = fs::temp_directory_path() / ("makine_utf_" + std::to_string(::getpid()));
    fs::remove_all(k);
    fs::create_directories(k);
    // The byte 0xff never occurs in valid UTF-8. A hex escape takes in every hex digit after it,
    // so it ends here just because "." is not one.
    std::ofstream(k / "a\xff.dxf") << "x";
    std::ofstream(k / "b.d\xffxf") << "x";
    std::ofstream(k / "c.dxf") << "x";
    // Every sort order is tried, since sorting has to cope with the broken name as well. Two of
    // the three files are expected: the bad byte in "b.d\xffxf" is part of its extension, which
    // therefore is not .dxf.
    for (const char* sira : {"ad", "tur", "tarih"}) {
        const Listeleme l = klasor_listele(k.string(), {".dxf"}, sira);
        EXPECT_FALSE(l.hata);
        EXPECT_EQ(l.dosyalar.size(), 2u) << sira;
    }
    // Letters are lowered while the invalid byte passes through untouched.
    EXPECT_EQ(uzanti("b.d\xffxF"), ".d\xffxf");
    EXPECT_EQ(tur_adi(".d\xffxf"), ".D\xffXF");
    // A leading dot marks a hidden file, not an extension; with several dots the last one counts.
    EXPECT_EQ(uzanti(".nest"), "");
    EXPECT_EQ(uzanti("A.B.DXF"), ".dxf");
    fs::remove_all(k);
}

// A network place reaches its share through a CIFS mount or the desktop's
// mount of the share; a share that is not mounted is told as such.
TEST(MakineIthalat, AgKonumlari) {
    // ag_konumu is handed the desktop's mount folder and the mount table as arguments, so the
    // outcome does not depend on what is mounted on the machine.
    const fs::path gvfs = fs::temp_directory_path() / ("makine_ag_" + std::to_string(::getpid()));
    fs::create_directories(gvfs / "smb-share:server=depo,share=cizimler" / "2024");
    // The table has the layout of /proc/mounts, where a space inside a field is written as the
    // octal escape \040. Both the share and the mount point need decoding.
    const std::string baglamalar =
        "proc /proc proc rw 0 0\n//Atolye/Lazer\\040Is /mnt/lazer\\040is cifs rw 0 0\n";
    const std::string g = (gvfs / "smb-share:server=depo,share=cizimler").string();
    const struct {
        const char* yazilan;
        // No adres means the text is not a network place at all; an adres without klasor means a
        // valid place whose share is not mounted.
        std::optional<std::string> adres, klasor;
    } durumlar[] = {
        {"\\\\DEPO\\Cizimler\\2024", "smb://DEPO/Cizimler/2024", g + "/2024"},
        {" smb://depo/cizimler ", "smb://depo/cizimler", g},
        {"SMB://atolye/lazer is/a", "smb://atolye/lazer is/a", "/mnt/lazer is/a"},
        {"\\\\atolye\\Lazer Is", "smb://atolye/Lazer Is", "/mnt/lazer is"},
        {"\\\\yok\\pay", "smb://yok/pay", std::nullopt},
        {"\\\\sadece_sunucu", std::nullopt, std::nullopt},
        {"/home/ahmet", std::nullopt, std::nullopt},
        {"smb:/eksik", std::nullopt, std::nullopt},
    };
    for (const auto& d : durumlar) {
        const auto k = ag_konumu(d.yazilan, gvfs, baglamalar);
        ASSERT_EQ(k.has_value(), d.adres.has_value()) << d.yazilan;
        // For a text that is no place, the check above has already covered all there is to
        // compare.
        if (!k) continue;
        EXPECT_EQ(k->adres, *d.adres) << d.yazilan;
        // Two optionals are compared, so an unmounted share matches std::nullopt without being
        // dereferenced.
        EXPECT_EQ(k->klasor, d.klasor) << d.yazilan;
    }
    fs::remove_all(gvfs);
}

TEST(MakineIthalat, SiralamaAnahtarlari) {
    auto adlar = [](const std::vector<Girdi>& v) {
        std::vector<std::string> r;
        for (const Girdi& g : v) r.push_back(g.ad);
        return r;
    };
    using V = std::vector<std::string>;
    // The third value is the time. The list is deliberately in no sorted order, and each sort
    // below works in place on its own copy.
    std::vector<Girdi> d = {{"a.lxds", "", 5, 0}, {"c.dxf", "", 9, 0}, {"B.DXF", "", 5, 0}, {"ç.dxf", "", 1, 0}};
    auto tur = d;
    dosyalari_sirala(tur, "tur");
    // Extensions are grouped without regard to case, so .DXF and .dxf stand together; within a
    // group the names decide.
    EXPECT_EQ(adlar(tur), (V{"B.DXF", "c.dxf", "ç.dxf", "a.lxds"}));
    auto ad = d;
    dosyalari_sirala(ad, "ad");
    // Case is ignored, and "ç" comes right after "c", where a plain byte comparison would put "B"
    // first.
    EXPECT_EQ(adlar(ad), (V{"a.lxds", "B.DXF", "c.dxf", "ç.dxf"}));
    auto tarih = d;  // newest first; equal times keep the read order
    dosyalari_sirala(tarih, "tarih");
    EXPECT_EQ(adlar(tarih), (V{"c.dxf", "a.lxds", "B.DXF", "ç.dxf"}));
}

TEST(MakineIthalat, AdlarVeKlasorAdlari) {
    using V = std::vector<std::string>;
    EXPECT_EQ(yazilan_adlar("  \"a.dxf\" \"b c.dxf\" "), (V{"a.dxf", "b c.dxf"}));
    // Without quotes the whole trimmed text is one name, because file names may contain spaces.
    EXPECT_EQ(yazilan_adlar("a.dxf b.dxf"), (V{"a.dxf b.dxf"}));
    // Text outside the quotes counts as a name too and keeps its trailing space.
    EXPECT_EQ(yazilan_adlar("x \"y.dxf\""), (V{"x ", "y.dxf"}));
    EXPECT_TRUE(yazilan_adlar("   ").empty());
    EXPECT_TRUE(yazilan_adlar("\" \"").empty());
    EXPECT_EQ(ad_metni({"/k/a.dxf"}), "a.dxf");
    // Several names are quoted, which is the form yazilan_adlar splits again; a single name stays
    // bare.
    EXPECT_EQ(ad_metni({"/k/a.dxf", "/k/b.dxf", "/k/c d.dxf"}), "\"a.dxf\" \"b.dxf\" \"c d.dxf\"");
    // Refused are absolute paths, server and drive paths, and ".." as a whole path part with
    // either separator, since these could lead out of the current folder. Dots inside a longer
    // name, as in "a..b", are fine.
    for (const char* kotu : {"/tmp/x", "..", "../x", "a/../b", "a/..", "a\\..\\b", "\\\\sunucu\\x", "C:\\x"})
        EXPECT_TRUE(klasor_adi_hatasi(kotu).has_value()) << kotu;
    for (const char* iyi : {"yeni", "a/b", "a..b", "..x", "~"}) EXPECT_FALSE(klasor_adi_hatasi(iyi).has_value()) << iyi;
    EXPECT_EQ(yukari("/a/b/"), "/a");
    EXPECT_EQ(yukari("/a"), "/");
    // The root has no parent, which is how a caller going upwards knows where to stop.
    EXPECT_FALSE(yukari("/").has_value());
}

TEST(MakineIthalat, OnizlemeCizimi) {
    // Each pair holds the points of one item and whether it is closed.
    auto cizim = [](std::vector<std::pair<Nokta_listesi, bool>> parcalar) {
        Oge_listesi o;
        for (auto& [p, k] : parcalar) o.push_back(oge_yap(std::move(p), k, nullptr, "0"));
        return Cizim("x.dxf", nullptr, std::move(o), {}, 1.0);
    };
    // With a margin of 12 on each side, 330 leaves 306 for a width of 100, a scale of 3.06, so x
    // runs from 12 to 318. The line has no height; it must not upset the scale and is centred at
    // 400 / 2 = 200.
    auto c = onizleme_cizimi(cizim({{{{0, 0}, {100, 0}}, false}, {{{5, 5}}, false}}), 330, 400);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->cizgiler.size(), 1u);  // the one-point item is left out
    const auto& l = c->cizgiler[0];
    // Points are stored flat as x, y, x, y, so two points give four numbers.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_NEAR(l[0], 12, 1e-9);
    EXPECT_NEAR(l[1], 200, 1e-9);
    EXPECT_NEAR(l[2], 318, 1e-9);
    EXPECT_NEAR(l[3], 200, 1e-9);
    // The height of 0 shows that the point at (5, 5) is left out of the measured extent as well as
    // the drawing.
    EXPECT_EQ(bilgi_metni(1, c->genislik, c->yukseklik), "1 Entities, 100,00 X 0,00");
    // The order matters: the third corner, (10, 10), is the top right one, and its y is element 5
    // of the flat list, which the check on the tiny canvas reads.
    const Nokta_listesi kare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A closed item repeats its first point at the end, so 5 points give 10 numbers.
    EXPECT_EQ(onizleme_cizimi(cizim({{kare, true}}), 10, 10)->cizgiler[0].size(), 10u);  // closed: 5 points
    EXPECT_EQ(onizleme_cizimi(cizim({{kare, false}}), 10, 10)->cizgiler[0].size(), 8u);
    // A canvas not laid out yet counts as 50 × 50: y up, the top at 12.
    EXPECT_NEAR(onizleme_cizimi(cizim({{kare, false}}), 1, 1)->cizgiler[0][5], 12, 1e-9);
    // With no item of at least two points there is nothing to fit, and the result is empty.
    EXPECT_FALSE(onizleme_cizimi(cizim({{{{1, 1}}, false}}), 330, 400));
}

TEST(MakineIthalat, Simgeler) {
    // Counts nearly opaque pixels; alpha is the fourth byte of each RGBA pixel, hence the start at
    // 3 and the step of 4.
    auto opak = [](const platform::RgbaResim& r) {
        int n = 0;
        for (std::size_t i = 3; i < r.piksel.size(); i += 4) n += r.piksel[i] > 200;
        return n;
    };
    for (const char* ad : {"klasor", ".dxf", ".dwg", ".lxds", "yildiz", "masaustu", "kitap", "bilgisayar", "ag"}) {
        const int boyut = std::string_view(ad).starts_with(".") || std::string_view(ad) == "klasor" ? 16 : 30;
        const auto r = simge_ciz(ad, boyut);
        EXPECT_EQ(r.genislik, boyut);
        EXPECT_EQ(r.yukseklik, boyut);
        // At least a fifth must be covered, 51 of 256 pixels at size 16 and 180 of 900 at size 30,
        // so an empty or barely drawn icon fails.
        EXPECT_GT(opak(r), boyut * boyut / 5) << ad;
    }
    EXPECT_EQ(opak(simge_ciz(".DXF")), 0);  // names are compared exactly
    // The folder is yellow in its middle; the .dxf band blue at its bottom.
    const auto k = simge_ciz("klasor", 16);
    // Row 9, column 8 of a 16-wide image: 9 * 16 + 8 = 152, times 4 bytes is offset 608.
    const std::uint8_t* o = &k.piksel[4 * (9 * 16 + 8)];
    EXPECT_GT(o[0], 200);
    EXPECT_GT(o[1], 150);
    EXPECT_LT(o[2], 120);
    const auto d = simge_ciz(".dxf", 16);
    const std::uint8_t* b = &d.piksel[4 * (13 * 16 + 8)];
    EXPECT_GT(b[2], 150);
    EXPECT_LT(b[0], 100);
}

// Points HOME at an empty temporary folder for the length of one test, so the place lookups see
// just what the test creates. The environment belongs to the whole process and has to be put back
// afterwards.
class Ev : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, since the pointer from getenv may no longer hold after setenv.
        eski_ev = std::getenv("HOME") ? std::getenv("HOME") : "";
        eski_ayar = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        ev = fs::temp_directory_path() / ("makine_ev_" + std::to_string(::getpid()));
        fs::remove_all(ev);
        fs::create_directories(ev / ".config");
        ::setenv("HOME", ev.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        ::setenv("HOME", eski_ev.c_str(), 1);
        // SetUp has removed the variable, so a value that was unset or empty before needs nothing
        // here.
        if (!eski_ayar.empty()) ::setenv("XDG_CONFIG_HOME", eski_ayar.c_str(), 1);
        fs::remove_all(ev);
    }
    fs::path ev;
    std::string eski_ev, eski_ayar;
};

TEST_F(Ev, YerlerXdgVeSonKlasorler) {
    // Nothing there: every place is the home folder, listed once.
    auto h = hizli(Json::object());
    // All places resolve to the same folder, and duplicates are dropped by path, so the first
    // label is the one that stays.
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0], (Yer{"Masaüstü", ev.string()}));
    EXPECT_EQ(indirilenler(), ev.string());
    // Both the English and the Turkish desktop folder exist; the expected list shows that
    // "Desktop" is preferred.
    fs::create_directories(ev / "Desktop");
    fs::create_directories(ev / "Masaüstü");
    fs::create_directories(ev / "Evraklar");
    fs::create_directories(ev / "İndirilenler");
    fs::create_directories(ev / "is" / "musteri");
    // The session's documents folder wins; a switched-off desktop falls
    // back to the names.
    std::ofstream(ev / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                         "XDG_DESKTOP_DIR=\"$HOME/\"\n"
                                                         "XDG_DOCUMENTS_DIR=\"$HOME/Evraklar\"\n"
                                                         "XDG_DOWNLOAD_DIR=\"$HOME/Yok\"\n";
    // Of these just the first and fourth are listed: "silinmis" does not exist, Desktop is already
    // among the places and 5 is not a string. The fourth differs from the first by its trailing
    // slash, and paths are compared as text, so it counts as another entry.
    const Json ayar = {{"son_klasorler",
                        {(ev / "is" / "musteri").string(), (ev / "silinmis").string(), (ev / "Desktop").string(),
                         (ev / "is" / "musteri").string() + "/", 5}}};
    h = hizli(ayar);
    const std::vector<Yer> beklenen = {{"Masaüstü", (ev / "Desktop").string()},
                                       {"Belgeler", (ev / "Evraklar").string()},
                                       {"İndirilenler", (ev / "İndirilenler").string()},
                                       {"musteri", (ev / "is" / "musteri").string()},
                                       {"musteri", (ev / "is" / "musteri").string() + "/"}};
    EXPECT_EQ(h, beklenen);
    // A value that is not a list is ignored, leaving the three standard places.
    EXPECT_EQ(hizli(Json{{"son_klasorler", false}}).size(), 3u);
    const auto s = suruculer();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], (Yer{"Yerel Disk (/)", "/"}));
}

TEST(MakineIthalat, KullaniciKlasoruOkuma) {
    const fs::path ev = "/home/k";
    const char* metin =
        "XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n  XDG_MUSIC_DIR=\"/srv/m\\\"uzik\"\nXDG_PICTURES_DIR=\"$HOME\"\n"
        "XDG_VIDEOS_DIR=relative\nXDG_TEMPLATES_DIR=\"$HOMEX/a\"\nXDG_DESKTOP_DIR=\"$HOME/Desk/\"\n";
    // The last assignment of a key wins, and the slash at its end is removed.
    EXPECT_EQ(platform::kullanici_klasoru_coz(metin, "DESKTOP", ev), fs::path("/home/k/Desk"));
    // Leading blanks are allowed and an escaped quote does not end the value.
    EXPECT_EQ(platform::kullanici_klasoru_coz(metin, "MUSIC", ev), fs::path("/srv/m\"uzik"));
    EXPECT_FALSE(platform::kullanici_klasoru_coz(metin, "PICTURES", ev));  // home itself: switched off
    EXPECT_FALSE(platform::kullanici_klasoru_coz(metin, "VIDEOS", ev));
    // $HOMEX is a different variable, so a bare prefix match on $HOME would be wrong.
    EXPECT_FALSE(platform::kullanici_klasoru_coz(metin, "TEMPLATES", ev));
    EXPECT_FALSE(platform::kullanici_klasoru_coz(metin, "DOWNLOAD", ev));
    // Mount points: /proc is one under "/", a plain temporary folder has none.
    const auto kok = platform::baglama_noktalari("/");
    EXPECT_NE(std::find(kok.begin(), kok.end(), fs::path("/proc")), kok.end());
    EXPECT_TRUE(platform::baglama_noktalari(fs::temp_directory_path()).empty());
    EXPECT_TRUE(platform::baglama_noktalari("/yok/boyle/bir/yer").empty());
}

// The worker: the latest request wins while a read runs; a failure of any
// kind (bad_alloc too) becomes an error result and the worker goes on; a
// worker told to stop in the middle of a read ends after it.
TEST(MakineIthalat, OnizlemeIscisi) {
    // State shared between the test and the worker thread, guarded by m. While birak is false,
    // each read stops inside the reader, which lets the test decide when it ends.
    struct Ortak {
        std::mutex m;
        std::condition_variable cv;
        bool birak = false;
        std::vector<std::string> okunan;
    };
    // The reader holds its own reference, so the state stays alive for a read that outlasts the
    // Onizleyici.
    auto o = std::make_shared<Ortak>();
    auto okuyucu = [o](const std::string& yol, const Json&) -> yukleme::AnalizRef {
        {
            std::unique_lock<std::mutex> k(o->m);
            o->okunan.push_back(yol);
            o->cv.notify_all();
            // The mutex is released while waiting. The 20 s limit lets the thread go on even if
            // the test fails before opening the gate.
            o->cv.wait_for(k, 20s, [&] { return o->birak; });
        }
        if (yol == "bellek") throw std::bad_alloc();
        // Not derived from std::exception, so a handler for that type alone would miss it.
        if (yol == "garip") throw 42;
        if (yol == "hata") throw Hata("Dosya açılamadı.");
        Oge_listesi ogeler = {oge_yap({{0, 0}, {1, 0}}, false, nullptr, "0")};
        return std::make_shared<Analiz>(std::make_shared<const Cizim>("x", nullptr, ogeler, Tur_sayimi{}, 1.0), Json());
    };
    // Polls for up to 2000 * 5 ms = 10 s, shorter than the reader's 20 s, so a blocked read cannot
    // time out during one wait.
    auto bekle = [&](auto kosul) {
        for (int i = 0; i < 2000; ++i) {
            if (kosul()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    };
    const int once = Onizleyici::calisan();
    {
        Onizleyici isci(okuyucu);
        isci.iste("a", Json{{"birim_modu", "İmparatorluk"}});
        // "a" must already be in its read; otherwise the next request could replace it and its
        // result would never come.
        ASSERT_TRUE(bekle([&] {
            std::lock_guard<std::mutex> k(o->m);
            return o->okunan.size() == 1;
        }));
        isci.iste("b", Json());  // replaced before the worker is free
        isci.iste("hata", Json());
        {
            std::lock_guard<std::mutex> k(o->m);
            o->birak = true;
            o->cv.notify_all();
        }
        std::vector<Onizleyici::Sonuc> r;
        ASSERT_TRUE(bekle([&] {
            // The two results may arrive in different polls and al() hands each out once, so they
            // are gathered here.
            for (auto& s : isci.al()) r.push_back(std::move(s));
            return r.size() == 2;
        }));
        EXPECT_EQ(r[0].yol, "a");
        EXPECT_TRUE(r[0].analiz);
        EXPECT_EQ(r[0].sayi, 1);  // no document, not a package: the items
        EXPECT_EQ(r[0].birim, "İmparatorluk");
        EXPECT_EQ(r[1].yol, "hata");
        EXPECT_EQ(r[1].hata, "Dosya açılamadı.");
        EXPECT_FALSE(r[1].analiz);
        // Requested one at a time, as a newer request would replace one still waiting. The gate
        // stays open, so these reads do not block.
        for (const char* y : {"bellek", "garip"}) {
            isci.iste(y, Json());
            std::vector<Onizleyici::Sonuc> s;
            ASSERT_TRUE(bekle([&] {
                s = isci.al();
                return !s.empty();
            }));
            EXPECT_TRUE(s[0].hata.has_value()) << y;
        }
        EXPECT_EQ(std::count(o->okunan.begin(), o->okunan.end(), "b"), 0);
        // Stop in the middle of a read.
        {
            std::lock_guard<std::mutex> k(o->m);
            // Closing the gate again makes the read of "c" block.
            o->birak = false;
        }
        isci.iste("c", Json());
        // Once "c" is being read, leaving the block destroys the worker object in the middle of
        // that read.
        ASSERT_TRUE(bekle([&] {
            std::lock_guard<std::mutex> k(o->m);
            return o->okunan.back() == "c";
        }));
    }
    {
        std::lock_guard<std::mutex> k(o->m);
        // Opened after the destructor has returned, so the destructor must not wait for the read;
        // the thread ends by itself later.
        o->birak = true;
        o->cv.notify_all();
    }
    // The running count has to return to its starting value, which shows that the thread left
    // behind has really ended.
    EXPECT_TRUE(bekle([&] { return Onizleyici::calisan() == once; }));
}

}  // namespace
}  // namespace velmorak::ithalat
