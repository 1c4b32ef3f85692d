// The application shell on a real interpreter: the start-up sequence with
// short timers, a second copy of the real program handing its paths over
// the loopback hand-over, the settings save that fails, the exit and the
// crash-recovery prompt.
#include "ortak/kutu_kaydi.h"
#include "app/ana_ekran.h"
#include "app/ayar_deposu.h"
#include "app/basla.h"
#include "app/fiyat_araci_baglantisi.h"
#include "app/fiyat_ayarlari.h"
#include "app/kurtarma_istemi.h"
#include "app/uygulama.h"
#include "cam/lazer_post.h"
#include "cam/parametre.h"
#include "system/gunluk.h"
#include "system/kurtarma.h"
#include "system/tek_kopya.h"
#include "system/uygulama_yollari.h"
#include "tk/modal.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace velmorak::app {
namespace {

using namespace std::chrono_literals;

// A nesting window stand-in: a toplevel and a project path.
class SahteNest : public NestPenceresi {
public:
    SahteNest(tk::Yorumlayici& y, std::string pen, std::optional<std::string> yol, bool kapanir = true)
        : y_(y), pen_(std::move(pen)), yol_(std::move(yol)), kapanir_(kapanir) {
        y_.cagir("toplevel", pen_);
    }
    std::string pen() const override { return pen_; }
    std::optional<std::string> dosya_yolu() const override { return yol_; }
    void _kapat() override {
        if (kapatirken) kapatirken();
        if (kapanir_ && y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    }
    void _dxf_ekle(const std::vector<std::string>& dxfler, const yukleme::Analiz_haritasi&) override {
        if (dxf_eklerken) dxf_eklerken(dxfler);
    }
    void log(const std::string& metin, bool) override { loglar.push_back(metin); }
    bool kapanisi_sor() override {
        ++soruldu;
        sorulmus = !sor || sor();
        return sorulmus;
    }
    void kapanis_sorusunu_unut() override { sorulmus = false; }
    std::function<bool()> sor;  // the question asked ahead, over a wait
    int soruldu = 0;
    bool sorulmus = false;
    std::function<void()> kapatirken;  // where the window would ask its question
    std::function<void(const std::vector<std::string>&)> dxf_eklerken;  // where the task window would open
    std::vector<std::string> loglar;

private:
    tk::Yorumlayici& y_;
    std::string pen_;
    std::optional<std::string> yol_;
    bool kapanir_;
};

class Kabuk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        klasor = fs::temp_directory_path() / ("h22_kabuk_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor / "calisma");
        ::setenv("XDG_RUNTIME_DIR", (klasor / "calisma").c_str(), 1);
        fs::permissions(klasor / "calisma", fs::perms::owner_all);
        program_klasoru_ayarla(klasor / "veri");
        kancalar() = {};
        y = std::make_unique<tk::Yorumlayici>();
    }
    void TearDown() override {
        u.reset();
        y.reset();
        kancalar() = {};
        fs::remove_all(klasor);
    }
    UygulamaSecenekleri secenekler() {
        UygulamaSecenekleri s;
        s.ayar_dosyasi = klasor / "veri" / "ayarlar.json";
        s.zaman = {.acilis = 200, .adim = 30, .kurtarma = 40, .dosyalar = 60, .telefon = 150, .isit = 250,
                   .surum_gecikme = 100000, .surum_denetimi = false};
        s.ekran_goruntusu = false;
        s.cokme_yakala = false;
        Kutular k;
        k.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik,
                         const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin}); mesajlar.push_back(tur + "|" + baslik + "|" + metin); };
        k.evet_hayir = [this](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            sorular.push_back(metin);
            return cevaplar.empty() ? false : (cevaplar.erase(cevaplar.begin()), true);
        };
        k.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
        s.kutular = k;
        return s;
    }
    void baslat(UygulamaSecenekleri s) {
        u = std::make_unique<Uygulama>(*y, std::move(s));
    }
    // Whether the root window still stands (Tk refuses every call once it is gone).
    bool kok_var() {
        try {
            return y->var_mi(".");
        } catch (const std::exception&) {
            return false;
        }
    }
    bool adim_var(const std::string& a) {
        const auto& v = u->adimlar();
        return std::find(v.begin(), v.end(), a) != v.end();
    }
    fs::path klasor;
    std::unique_ptr<tk::Yorumlayici> y;
    std::unique_ptr<Uygulama> u;
    std::vector<std::string> mesajlar, sorular;
    std::vector<bool> cevaplar;
};

TEST_F(Kabuk, BaslangicSirasi) {
    std::vector<std::string> kancali;
    kancalar().telefon_acilis = [&](Uygulama&) { kancali.push_back("telefon"); };
    kancalar().isci_isit = [&] { kancali.push_back("isit"); };
    auto s = secenekler();
    s.tek_kopya_dinle = false;
    baslat(s);
    u->_acilis_dosyalari = {(klasor / "not.txt").string()};  // an unknown kind: skipped without a word
    EXPECT_EQ(y->cagir("wm", "state", ".").metin(), "withdrawn");
    ASSERT_TRUE(u->giris());  // no sign-in setting: no prompt
    u->acilis_baslat();
    y->guncelle_bosta();
    EXPECT_EQ(y->cagir("wm", "state", ".").metin(), "withdrawn");  // hidden while the splash runs
    ASSERT_TRUE(y->bekle([&] { return adim_var("isit"); }, velmorak::test::BEKLEME));
    const std::vector<std::string> beklenen = {"acilis_bitti", "adim", "kurtarma", "dosyalar", "telefon", "isit"};
    EXPECT_EQ(u->adimlar(), beklenen);
    EXPECT_EQ(kancali, (std::vector<std::string>{"telefon", "isit"}));
    EXPECT_EQ(y->cagir("wm", "state", ".").metin(), "normal");
    EXPECT_TRUE(y->cagir("wm", "attributes", ".", "-zoomed").mantik());
    EXPECT_TRUE(u->_acilis_dosyalari.empty());
    EXPECT_TRUE(mesajlar.empty());
    // The shell's menu stands in the root window.
    EXPECT_EQ(y->cagir(".menu.dosya", "entrycget", "end", "-label").metin(), "Çıkış");
    // Exit with nothing open saves the settings and ends the loop.
    u->_cikis();
    EXPECT_FALSE(kok_var());
    EXPECT_TRUE(fs::exists(klasor / "veri" / "ayarlar.json"));
}

// The parameter library and the G-code templates go to the data folder
// the settings use, not beside the program (which a user may not write).
TEST_F(Kabuk, ParametreKutuphanesiAyarlarinKlasorunde) {
    baslat(secenekler());
    EXPECT_EQ(_kutuphane_yolu(), klasor / "veri" / "parametre_kutuphanesi.json");
    EXPECT_EQ(velmorak::_dosya(), klasor / "veri" / "lazer_postlari.json");
    Kutuphane k;
    k.ekle(Json{{"ad", "S235 3 mm"}});
    k.kaydet();
    EXPECT_TRUE(fs::is_regular_file(klasor / "veri" / "parametre_kutuphanesi.json"));
    Kutuphane::program_klasoru_bagla(nullptr);
}

TEST_F(Kabuk, IkinciKopyaYollariIletir) {
    ASSERT_TRUE(ilk_kopya_mi());  // this process is the running copy
    baslat(secenekler());
    u->acilis_baslat();
    ASSERT_TRUE(y->bekle([&] { return adim_var("adim"); }, velmorak::test::BEKLEME));
    const fs::path proje = klasor / "bozuk.nest";
    std::ofstream(proje) << "bu bir proje değil";
    // The real program as a second copy, with a relative path.
    std::string program = VELMORAK_PROGRAMI;
    std::string arguman = "bozuk.nest", secenek = "--bilinmez";
    std::vector<char*> argv = {program.data(), arguman.data(), secenek.data(), nullptr};
    posix_spawn_file_actions_t eylem;
    posix_spawn_file_actions_init(&eylem);
    posix_spawn_file_actions_addchdir_np(&eylem, klasor.c_str());
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &eylem, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&eylem);
    int durum = -1;
    bool bitti = false;
    EXPECT_TRUE(y->bekle(
        [&] {
            if (!bitti && waitpid(pid, &durum, WNOHANG) == pid) bitti = true;
            return bitti && adim_var("disaridan");
        },
        velmorak::test::BEKLEME));
    if (!bitti) {
        kill(pid, SIGKILL);
        waitpid(pid, &durum, 0);
    }
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
    // The unknown option is named in the running copy's box; the
    // handed-over project reached the shell as an absolute path and was
    // opened (and refused).
    ASSERT_EQ(mesajlar.size(), 2u);
    EXPECT_EQ(mesajlar[0], "uyari|Komut satırı|Bilinmeyen komut satırı seçeneği: --bilinmez");
    EXPECT_TRUE(mesajlar[1].starts_with("hata|Hata|Proje açılamadı:\n")) << mesajlar[1];
    dinlemeyi_bitir();
}

TEST_F(Kabuk, KayitHatasiSoylenir) {
    std::ofstream(klasor / "engel") << "";
    auto s = secenekler();
    s.ayar_dosyasi = klasor / "engel" / "ayarlar.json";  // a file stands where the folder should be
    baslat(s);
    u->ayarlar()["son_dosyalar"] = Json::array();
    EXPECT_FALSE(u->_kaydet());
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_TRUE(mesajlar[0].starts_with("hata|Hata|Ayarlar kaydedilemedi:")) << mesajlar[0];
    // At exit the user is asked; "yes" tries again, "no" leaves without saving.
    cevaplar = {true};
    u->_cikis();
    EXPECT_EQ(sorular.size(), 2u);
    EXPECT_FALSE(kok_var());
}

TEST_F(Kabuk, CikisKapanmayanPenceredeDurur) {
    baslat(secenekler());
    auto a = std::make_shared<SahteNest>(*y, ".a", std::nullopt);
    auto b = std::make_shared<SahteNest>(*y, ".b", std::nullopt, false);
    auto c = std::make_shared<SahteNest>(*y, ".c", std::nullopt);
    u->nestler = {a, b, c};
    u->_cikis();
    EXPECT_FALSE(y->var_mi(".c"));  // most recently used: asked first, closed
    EXPECT_TRUE(y->var_mi(".b"));   // refused: the exit stops here
    EXPECT_TRUE(y->var_mi(".a"));   // never asked
    EXPECT_TRUE(y->var_mi("."));
    EXPECT_FALSE(fs::exists(klasor / "veri" / "ayarlar.json"));
    EXPECT_EQ(u->nest(), b);
}

// The program's close asked while a wait stands over a job window (an
// export's): the job windows' questions come first, over the wait. A
// "İptal" in the second leaves the wait, the program and both windows as
// they stood, the first one's answer forgotten; answered to close, the wait
// is given up and the program closes, asking nothing again.
TEST_F(Kabuk, BeklerkenCikisOnceSorar) {
    baslat(secenekler());
    auto a = std::make_shared<SahteNest>(*y, ".a", std::nullopt);
    auto b = std::make_shared<SahteNest>(*y, ".b", std::nullopt);
    int kapatilan = 0;
    for (SahteNest* p : {a.get(), b.get()})
        p->kapatirken = [p, &kapatilan] {
            ++kapatilan;
            EXPECT_TRUE(p->sorulmus);
        };
    u->nestler = {a, b};
    y->cagir("toplevel", ".b.bekle");
    y->cagir("wm", "transient", ".b.bekle", ".b");
    tk::modal_tut(*y, ".b.bekle");
    bool iptal = true;
    b->sor = [] { return true; };
    a->sor = [&] { return !iptal; };
    u->cikis_iste();
    EXPECT_EQ(b->soruldu, 1);
    EXPECT_EQ(a->soruldu, 1);
    EXPECT_FALSE(b->sorulmus);
    y->pompala();
    EXPECT_TRUE(y->var_mi(".b.bekle"));
    EXPECT_TRUE(y->var_mi(".a") && y->var_mi(".b"));
    EXPECT_TRUE(kok_var());
    EXPECT_FALSE(tk::kapanis_bekliyor(*y, ".b"));
    iptal = false;
    u->cikis_iste();
    EXPECT_FALSE(y->var_mi(".b.bekle"));
    EXPECT_TRUE(y->bekle([&] { return !kok_var(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(kapatilan, 2);
    EXPECT_EQ(a->soruldu, 2);
}

// The program's close asked while a window's own close question stands
// over a wait (the window manager's close box is not held by the grab):
// no second question opens over the first; the answer decides.
TEST_F(Kabuk, SoruDururkenGelenKapanisIkinciSoruAcmaz) {
    baslat(secenekler());
    auto a = std::make_shared<SahteNest>(*y, ".a", std::nullopt);
    u->nestler = {a};
    y->cagir("toplevel", ".a.bekle");
    y->cagir("wm", "transient", ".a.bekle", ".a");
    tk::modal_tut(*y, ".a.bekle");
    a->sor = [&] {
        u->cikis_iste();
        return false;
    };
    tk::kapanis_iste(*y, ".a", [] {}, {}, [&] { return a->kapanisi_sor(); });
    EXPECT_EQ(a->soruldu, 1);
    y->pompala();
    EXPECT_TRUE(y->var_mi(".a.bekle"));
    EXPECT_TRUE(kok_var());
    tk::modal_birak(*y, ".a.bekle");
    y->cagir("destroy", ".a.bekle");
}

// Exit chosen on the home screen while a window with changes lies behind
// it: that window comes forward before it asks, so its question is seen.
TEST_F(Kabuk, CikisSorusuOndekiPenceredenSorulur) {
    baslat(secenekler());
    y->cagir("wm", "deiconify", ".");
    auto a = std::make_shared<SahteNest>(*y, ".a", std::nullopt, false);
    y->cagir("wm", "geometry", ".a", "400x300+0+0");
    ASSERT_TRUE(y->bekle([&] {
        return y->cagir("winfo", "viewable", ".").mantik() && y->cagir("winfo", "viewable", ".a").mantik();
    }, velmorak::test::BEKLEME));
    auto ustte = [&](const char* w, const char* alttaki) {
        return y->cagir("wm", "stackorder", w, "isabove", alttaki).mantik();
    };
    y->cagir("raise", ".");
    ASSERT_TRUE(y->bekle([&] { return ustte(".", ".a"); }, velmorak::test::BEKLEME));
    bool onde = false;
    a->kapatirken = [&] { onde = y->bekle([&] { return ustte(".a", "."); }, velmorak::test::BEKLEME); };
    u->nestler = {a};
    u->_cikis();
    EXPECT_TRUE(onde);
    EXPECT_TRUE(y->var_mi(".a"));  // it stays open: the exit stops there
}

// "Telefon" chosen on the home screen while a nesting window is open behind
// it: the phone window opens over the home screen, where it was asked for,
// not as a child of the nesting window behind it; with the nesting window in
// front, over that one.
TEST_F(Kabuk, TelefonPenceresiOndekiPencereninUstundeAcilir) {
    baslat(secenekler());
    y->cagir("wm", "deiconify", ".");
    std::vector<std::string> ustler;
    kancalar().telefon_penceresi = [&](Uygulama&, const std::string& ust) { ustler.push_back(ust); };
    auto a = std::make_shared<SahteNest>(*y, ".a", std::nullopt);
    y->cagir("wm", "geometry", ".a", "400x300+0+0");
    ASSERT_TRUE(y->bekle([&] {
        return y->cagir("winfo", "viewable", ".").mantik() && y->cagir("winfo", "viewable", ".a").mantik();
    }, velmorak::test::BEKLEME));
    u->nestler = {a};
    auto ustte = [&](const char* w, const char* alttaki) {
        return y->cagir("wm", "stackorder", w, "isabove", alttaki).mantik();
    };
    y->cagir("raise", ".");
    ASSERT_TRUE(y->bekle([&] { return ustte(".", ".a"); }, velmorak::test::BEKLEME));
    u->telefon_penceresi();
    y->cagir("raise", ".a");
    ASSERT_TRUE(y->bekle([&] { return ustte(".a", "."); }, velmorak::test::BEKLEME));
    u->telefon_penceresi();
    EXPECT_EQ(ustler, (std::vector<std::string>{".", ".a"}));
}

// "Dosya aç" lists drawings and projects whatever the case of their names,
// and its file-type labels have their English texts.
TEST_F(Kabuk, DosyaAcBuyukHarfliUzantilariListeler) {
    std::vector<std::pair<std::string, std::string>> turler;
    auto s = secenekler();
    s.kutular->dosya_ac = [&](const std::string&, const std::string&, const auto& t) {
        turler.assign(t.begin(), t.end());
        return std::string();
    };
    baslat(std::move(s));
    u->dosya_ac();
    ASSERT_EQ(turler.size(), 4u);
    EXPECT_EQ(turler[0].first, "Desteklenen dosyalar");
    for (const char* d : {"*.nest", "*.NEST", "*.dxf", "*.DXF", "*.nrp2", "*.NRP2", "*.nsds", "*.NSDS"})
        EXPECT_NE((" " + turler[0].second + " ").find(std::string(" ") + d + " "), std::string::npos) << d;
    EXPECT_EQ(turler[2], (std::pair<std::string, std::string>{"Çizim (DXF)", "*.dxf *.DXF"}));
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    for (const auto& [etiket, desen] : turler) EXPECT_NE(t(etiket), etiket) << etiket;
}

TEST_F(Kabuk, FiyatAraciCerceveyeGomulur) {
    fiyat_aracini_bagla();
    auto s = secenekler();
    s.tek_kopya_dinle = false;
    baslat(s);
    ASSERT_TRUE(u->app());
    // The price tool works over the shell's dictionary: a change of a price
    // entry reaches the file through the shell's save.
    u->fiyat_degiskenleri().kdv->ata("20");
    u->acilis_baslat();
    ASSERT_TRUE(y->bekle([&] { return adim_var("adim"); }, velmorak::test::BEKLEME));
    EXPECT_EQ(y->cagir("winfo", "manager", u->fiyat_cerceve()).metin(), "pack");
    EXPECT_TRUE(u->_kaydet());
    const Json a = ayarlari_yukle(klasor / "veri" / "ayarlar.json");
    EXPECT_EQ(a["kdv"], "20");
    EXPECT_EQ(a["yogunluk"], "7800");
    EXPECT_EQ(a["gaz_ucretleri"]["oksijen"], "45.0");
    u->_cikis();
    EXPECT_FALSE(kok_var());
}

// One file is one entry, whatever the spelling of its path: stored
// absolute and normalised, an older spelling of it leaves.
TEST_F(Kabuk, SonDosyalarAyniDosyayiBirKezTutar) {
    baslat(secenekler());
    const std::string a = (klasor / "isler" / "a.nest").string(), b = (klasor / "b.nest").string();
    u->ayarlar()["son_dosyalar"] = Json::array({b, a});
    u->son_dosya_ekle((klasor / "isler" / "x" / ".." / "." / "a.nest").string());
    EXPECT_EQ(u->ayarlar()["son_dosyalar"], Json::array({a, b}));
    u->ayarlar()["son_dosyalar"] = Json::array({b, (klasor / "isler" / "y" / ".." / "a.nest").string()});
    u->son_dosya_ekle(a);
    EXPECT_EQ(u->ayarlar()["son_dosyalar"], Json::array({a, b}));
    // Letter case counts; a relative path is made absolute.
    u->son_dosya_ekle((klasor / "isler" / "A.nest").string());
    u->son_dosya_ekle("goreli.nest");
    EXPECT_EQ(u->ayarlar()["son_dosyalar"],
              Json::array({(fs::current_path() / "goreli.nest").string(), (klasor / "isler" / "A.nest").string(), a, b}));
    EXPECT_EQ(ayarlari_yukle(klasor / "veri" / "ayarlar.json")["son_dosyalar"], u->ayarlar()["son_dosyalar"]);
}

TEST_F(Kabuk, OnerilenAdVeSayac) {
    baslat(secenekler());
    std::tm tm{};
    tm.tm_year = 125;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::time_t bugun = std::mktime(&tm);
    u->ayarlar()["gorev_sayac"] = Json{{"20250304", 7}};
    auto o = u->_onerilen_ad(bugun);
    EXPECT_EQ(o.ad, "20250305001");  // a new day starts again at 1
    u->gorev_sayaci_ilerlet("Başka ad", o);  // an edited name leaves the counter
    EXPECT_EQ(u->_onerilen_ad(bugun).ad, "20250305001");
    u->gorev_sayaci_ilerlet(o.ad, o);
    EXPECT_EQ(u->ayarlar()["gorev_sayac"], (Json{{"20250305", 1}}));
    EXPECT_EQ(u->_onerilen_ad(bugun).ad, "20250305002");
    u->ayarlar()["gorev_sayac"] = Json{{"20250305", 999}};
    EXPECT_EQ(u->_onerilen_ad(bugun).ad, "202503051000");

    // Five jobs set up side by side (five drawings handed over at once):
    // each gets a name of its own; taken in any order, the counter never
    // goes back; a suggestion given up frees its number.
    u->ayarlar()["gorev_sayac"] = Json{{"20250305", 2}};
    std::vector<Uygulama::OnerilenAd> bes;
    for (int i = 0; i < 5; ++i) bes.push_back(u->_onerilen_ad(bugun));
    std::vector<std::string> adlar;
    for (const auto& b : bes) adlar.push_back(b.ad);
    EXPECT_EQ(adlar, (std::vector<std::string>{"20250305003", "20250305004", "20250305005", "20250305006",
                                               "20250305007"}));
    u->gorev_sayaci_ilerlet(bes[4].ad, bes[4]);
    u->gorev_sayaci_ilerlet(bes[1].ad, bes[1]);
    EXPECT_EQ(u->ayarlar()["gorev_sayac"], (Json{{"20250305", 7}}));
    bes.clear();  // the others were cancelled
    EXPECT_EQ(u->_onerilen_ad(bugun).ad, "20250305008");
}

// The shell as the program runs it (home screen, price tool, crash catcher),
// left by `yol`: "menu" clicks the home screen's "Çıkış", "pencere" closes
// the main window. Returns the shell's exit status.
int kabugu_calistir_ve_cik(const fs::path& klasor, const std::string& yol) {
    program_klasoru_ayarla(klasor / "veri");
    kancalar() = {};
    fiyat_aracini_bagla();
    ana_ekran_kur();
    tk::Yorumlayici y;
    UygulamaSecenekleri s;
    s.ayar_dosyasi = klasor / "veri" / "ayarlar.json";
    s.zaman = {.acilis = 100, .adim = 30, .kurtarma = 40, .dosyalar = 60, .telefon = 50, .isit = 100000,
               .surum_gecikme = 100000, .surum_denetimi = false};
    s.tek_kopya_dinle = false;
    Kutular k;
    k.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
    };
    k.evet_hayir = [](const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
        return false;
    };
    k.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
    s.kutular = k;
    Uygulama u(y, std::move(s));
    // Once the home screen stands and the start-up step ran, the user leaves.
    tk::Zamanlayici z;
    std::function<void()> bak = [&] {
        const auto& a = u.adimlar();
        if (!u.ana_ekran_nesnesi || std::find(a.begin(), a.end(), "kurtarma") == a.end()) {
            z = y.sonra(20, bak);
            return;
        }
        auto* e = static_cast<AnaEkran*>(u.ana_ekran_nesnesi.get());
        e->bolum_sec("kutuphane");  // a section with pictures of its own
        y.cagir("update");
        if (yol == "menu") {
            const std::string cikis = e->menu_yazisi("cikis");
            y.cagir("event", "generate", cikis, "<Button-1>", "-x", 2, "-y", 2);
        } else {
            y.cagir(y.cagir("wm", "protocol", ".", "WM_DELETE_WINDOW"));
        }
    };
    z = y.sonra(20, bak);
    return u.calistir();
}

// Leaving the program ends it cleanly: status 0, no crash report, and the
// settings kept.
TEST(KabukCikis, CokmeRaporuBirakmaz) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit runs in a child process; it finds its folder in the environment.
    const char* ortam = std::getenv("VELMORAK_CIKIS_TESTI");
    const fs::path klasor =
        ortam ? fs::path(ortam) : fs::temp_directory_path() / ("h53_cikis_" + std::to_string(::getpid()));
    if (!ortam) {
        fs::remove_all(klasor);
        fs::create_directories(klasor / "veri");
        std::ofstream(klasor / "veri" / "ayarlar.json") << R"({"kdv": "18", "son_dosyalar": []})";
        ::setenv("VELMORAK_CIKIS_TESTI", klasor.c_str(), 1);
    }
    for (const std::string yol : {"menu", "pencere"}) {
        EXPECT_EXIT(std::exit(kabugu_calistir_ve_cik(klasor, yol)), ::testing::ExitedWithCode(0), "") << yol;
        std::vector<std::string> raporlar;
        for (const auto& e : fs::recursive_directory_iterator(klasor))
            if (e.path().filename().string().starts_with("cokme_")) raporlar.push_back(e.path().string());
        EXPECT_TRUE(raporlar.empty()) << yol << ": " << raporlar.front();
        EXPECT_EQ(ayarlari_yukle(klasor / "veri" / "ayarlar.json")["kdv"], "18") << yol;
    }
    ::unsetenv("VELMORAK_CIKIS_TESTI");
    fs::remove_all(klasor);
}

class Kurtarma : public Kabuk {
protected:
    fs::path kayit_yaz(const std::string& asil, const std::string& ad) {
        const std::string oturum = "20250101_101500_2147483646";
        const fs::path yol = kurtarma_yolu(oturum);
        Is is_;
        is_.ad = ad;
        is_.kaydet(yol.string());
        std::ofstream(_bilgi_yolu(yol)) << kurtarma_bilgisi(asil, ad);
        return yol;
    }
};

// A record's line names the project's folder in the language shown.
TEST(KurtarmaSatiri, KlasorNotuDildeki) {
    KurtarmaKaydi k;
    k.asil = "/tmp/isler/kapak.nest";
    EXPECT_NE(kurtarma_satiri(k).find("   (isler klasörü)"), std::string::npos);
    dil::kur("en");
    const std::string en = kurtarma_satiri(k);
    dil::detail::sifirla();
    EXPECT_NE(en.find("   (isler folder)"), std::string::npos) << en;
    EXPECT_EQ(en.substr(0, 10), "kapak.nest");
}

TEST_F(Kurtarma, KayitPencereAcilincaSilinir) {
    const std::string asil = (klasor / "isler" / "kapak.nest").string();
    const fs::path kayit = kayit_yaz(asil, "Kapak");
    baslat(secenekler());
    // No window can be made: the record stays and the prompt with it.
    auto istem = kurtarma_sor(*u);
    ASSERT_TRUE(istem);
    ASSERT_EQ(istem->kayitlar().size(), 1u);
    EXPECT_EQ(y->cagir(istem->liste(), "get", 0).metin().substr(0, 9), "kapak.nes");
    EXPECT_NE(y->cagir(istem->liste(), "get", 0).metin().find("(isler klasörü)"), std::string::npos);
    istem->ac();
    EXPECT_TRUE(fs::exists(kayit));
    EXPECT_TRUE(istem->acik());
    // The project is open already: the recovered job opens as a new, unsaved window.
    std::vector<std::optional<std::string>> acilan;
    int sayac = 0;
    kancalar().nest_penceresi = [&](Uygulama&, Is&& is_) {
        acilan.push_back(is_.dosya_yolu);
        EXPECT_TRUE(is_.degisti);
        return std::make_shared<SahteNest>(*y, ".n" + std::to_string(sayac++), is_.dosya_yolu);
    };
    u->nestler.push_back(std::make_shared<SahteNest>(*y, ".acik", asil));
    istem->ac();
    ASSERT_EQ(acilan.size(), 1u);
    EXPECT_FALSE(acilan[0]);
    EXPECT_FALSE(fs::exists(kayit));  // gone only now that the job stands in a window
    EXPECT_FALSE(istem->acik());
    EXPECT_EQ(u->nestler.size(), 2u);
    istem.reset();
    y->cagir("destroy", ".n0");
    EXPECT_EQ(u->nestler.size(), 1u);
    y->cagir("destroy", ".acik");
}

// A part entry the open could build no part from is named under "Eksik
// parça", which says the entry stays in the job through its saves.
TEST_F(Kurtarma, EksikParcaKutusuKaydinKaldiginiSoyler) {
    const fs::path proje = klasor / "eksik.nest";
    std::ofstream(proje) << R"({"parcalar": [{"dosya": "/yok/b.dxf", "ad": "b"},
        {"ad": "k", "geo": {"dis": [[0, 0], [100, 0], [100, 50], [0, 50]]}}], "levhalar": []})";
    baslat(secenekler());
    kancalar().nest_penceresi = [&](Uygulama&, Is&& is) {
        return std::make_shared<SahteNest>(*y, ".n0", is.dosya_yolu);
    };
    u->proje_ac(proje.string());
    EXPECT_EQ(mesajlar, std::vector<std::string>{"uyari|Eksik parça|Şu parçalar yüklenemedi:\n/yok/b.dxf\nKayıtları projede "
                                                 "olduğu gibi kalır; iş her kaydedildiğinde dosyaya yazılır."});
    if (y->var_mi(".n0")) y->cagir("destroy", ".n0");
}

// A job opened from the recovery prompt tells what the same job opened from
// its card tells: more copies than asked, a copy beside its sheet.
TEST_F(Kurtarma, KurtarilanIsKartindakiKutulariGosterir) {
    Is is_;
    is_.ad = "Kapak";
    auto p = geometriden_parca("k", "", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {});
    p->adet = 1;
    is_.parca_ekle({p});
    is_.levhalar.push_back(Levha(0, 3000, 1500, {velmorak::Yerlesim{0, 0.0, false, 10, 10}, velmorak::Yerlesim{0, 0.0, false, 3210, 10}}));
    const fs::path proje = klasor / "kapak.nest";
    is_.kaydet(proje.string());
    const fs::path kayit = kurtarma_yolu("20250101_101500_2147483646");
    is_.kaydet(kayit.string());
    std::ofstream(_bilgi_yolu(kayit)) << kurtarma_bilgisi(proje.string(), "Kapak");
    // The boxes stand over the job's window: the prompt, answered, is no
    // longer on the screen under them.
    UygulamaSecenekleri s = secenekler();
    std::string istem_yolu;
    std::vector<bool> istem_gorunur;
    s.kutular->mesaj = [this, &istem_yolu, &istem_gorunur, eski = s.kutular->mesaj](
                          const std::string& ust, const std::string& tur, const std::string& baslik,
                          const std::string& metin) {
        if (!istem_yolu.empty()) istem_gorunur.push_back(y->cagir("winfo", "viewable", istem_yolu).mantik());
        eski(ust, tur, baslik, metin);
    };
    baslat(std::move(s));
    int sayac = 0;
    kancalar().nest_penceresi = [&](Uygulama&, Is&& is) {
        return std::make_shared<SahteNest>(*y, ".n" + std::to_string(sayac++), is.dosya_yolu);
    };
    const std::vector<std::string> beklenen = {
        "uyari|Projede dikkat edilecekler|Levha 1: 1 yerleşim levhanın dışında (ilki 2.); kesmeden önce levhaya "
        "alın.\n\"k\": 2 adet yerleşik, 1 adet istenmiş."};
    u->proje_ac(proje.string());
    EXPECT_EQ(mesajlar, beklenen);
    y->cagir("destroy", ".n0");
    mesajlar.clear();
    auto istem = kurtarma_sor(*u);
    ASSERT_TRUE(istem);
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", istem->yol()).mantik(); }, velmorak::test::BEKLEME));
    istem_yolu = istem->yol();
    istem->ac();
    EXPECT_EQ(mesajlar, beklenen);
    EXPECT_EQ(istem_gorunur, std::vector<bool>{false});
    EXPECT_FALSE(fs::exists(kayit));
    istem.reset();
    for (const char* n : {".n1"})
        if (y->var_mi(n)) y->cagir("destroy", n);
}

// The program ended uncleanly and starts with a project: the nesting window
// the command line opens (maximised, over everything) stands behind the
// modal recovery prompt, which keeps its grab and the focus; once that
// window goes, the prompt stands over the home screen again.
TEST_F(Kurtarma, IstemAcilanPencereninOnundeKalir) {
    kayit_yaz("", "Kapak");
    const fs::path proje = klasor / "is.nest";
    {
        Is is_;
        is_.ad = "İş";
        is_.kaydet(proje.string());
    }
    kancalar().nest_penceresi = [&](Uygulama&, Is&& is_) {
        auto n = std::make_shared<SahteNest>(*y, ".n", is_.dosya_yolu);
        y->cagir("wm", "attributes", ".n", "-zoomed", 1);
        return n;
    };
    auto s = secenekler();
    s.tek_kopya_dinle = false;
    baslat(s);
    u->_acilis_dosyalari = {proje.string()};
    ASSERT_TRUE(u->giris());
    u->acilis_baslat();
    ASSERT_TRUE(y->bekle([&] { return adim_var("dosyalar") && y->var_mi(".n"); }, velmorak::test::BEKLEME));
    std::string istem;
    for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
        if (c.rfind(".kurtarma", 0) == 0) istem = c;
    ASSERT_FALSE(istem.empty());
    auto ustte = [&](const std::string& w, const std::string& alttaki) {
        return y->cagir("wm", "stackorder", w, "isabove", alttaki).mantik();
    };
    ASSERT_TRUE(y->bekle([&] {
        return y->cagir("winfo", "viewable", istem).mantik() && y->cagir("winfo", "viewable", ".n").mantik();
    }, velmorak::test::BEKLEME));
    y->guncelle_bosta();
    EXPECT_TRUE(ustte(istem, ".n"));
    EXPECT_EQ(y->cagir("wm", "transient", istem).metin(), ".n");
    EXPECT_EQ(y->cagir("grab", "current").metin(), istem);
    EXPECT_EQ(y->cagir("focus", "-lastfor", istem).metin(), istem + ".liste");
    y->cagir("destroy", ".n");
    y->guncelle_bosta();
    EXPECT_EQ(y->cagir("wm", "transient", istem).metin(), ".");
    EXPECT_TRUE(ustte(istem, "."));
    EXPECT_EQ(y->cagir("grab", "current").metin(), istem);
}

TEST_F(Kurtarma, SilVeSonraSor) {
    kayit_yaz("", "");
    baslat(secenekler());
    auto istem = kurtarma_sor(*u);
    ASSERT_TRUE(istem);
    EXPECT_NE(y->cagir(istem->liste(), "get", 0).metin().find("Adsız iş"), std::string::npos);
    EXPECT_NE(y->cagir(istem->liste(), "get", 0).metin().find("(hiç kaydedilmemiş yeni iş)"), std::string::npos);
    istem->sil();  // answered "no"
    EXPECT_EQ(istem->kayitlar().size(), 1u);
    cevaplar = {true};
    istem->sil();
    EXPECT_FALSE(istem->acik());
    EXPECT_TRUE(kurtarma_kayitlari().empty());
    EXPECT_FALSE(kurtarma_sor(*u));  // nothing left: no prompt
}

// With a drawing on the command line, the drawings' task window (which
// holds a grab of its own) waits until the recovery prompt in front of it
// is answered, so that the prompt's buttons work; so does the task window
// of drawings added to a nesting window that opens meanwhile.
TEST_F(Kurtarma, CizimGoreviIstemCevaplanincaAcilir) {
    kayit_yaz("", "Kapak");
    const fs::path cizim = klasor / "plaka.dxf";
    std::ofstream(cizim) << "0\nEOF\n";
    std::vector<std::string> gorev, eklenen;
    bool gorevde_bekliyordu = false, eklerken_bekliyordu = false;
    std::shared_ptr<SahteNest> n;
    kancalar().nest_penceresi = [&](Uygulama&, Is&&) {
        n = std::make_shared<SahteNest>(*y, ".n", std::nullopt);
        n->dxf_eklerken = [&](const std::vector<std::string>& d) {
            eklerken_bekliyordu = u->_kurtarma_bekliyor();
            eklenen = d;
        };
        return n;
    };
    kancalar().yeni_yuva = [&](Uygulama& u, bool, const std::vector<std::string>& d, const yukleme::Analiz_haritasi&) {
        gorevde_bekliyordu = u._kurtarma_bekliyor();
        gorev = d;
    };
    auto s = secenekler();
    s.tek_kopya_dinle = false;
    baslat(s);
    u->_acilis_dosyalari = {cizim.string()};
    ASSERT_TRUE(u->giris());
    u->acilis_baslat();
    ASSERT_TRUE(y->bekle([&] { return adim_var("dosyalar") && adim_var("kurtarma"); }, velmorak::test::BEKLEME));
    ASSERT_TRUE(u->_kurtarma_bekliyor());
    // A nesting window with drawings opens meanwhile (a hand-over, a card).
    u->_yerlesim_ac(Is{}, {cizim.string()});
    y->bekle([&] { return !gorev.empty() || !eklenen.empty(); }, 1500ms);
    EXPECT_TRUE(gorev.empty());
    EXPECT_TRUE(eklenen.empty());
    std::string istem;
    for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
        if (c.rfind(".kurtarma", 0) == 0) istem = c;
    ASSERT_FALSE(istem.empty());
    y->cagir(istem + ".alt.sonra", "invoke");
    ASSERT_TRUE(y->bekle([&] { return !gorev.empty() && !eklenen.empty(); }, velmorak::test::BEKLEME));
    EXPECT_FALSE(gorevde_bekliyordu);
    EXPECT_FALSE(eklerken_bekliyordu);
    EXPECT_EQ(gorev, std::vector<std::string>{cizim.string()});
    EXPECT_EQ(eklenen, std::vector<std::string>{cizim.string()});
    y->cagir("destroy", ".n");
}

// A later start whose hand-over got no answer says so in the language
// chosen and names the files it was given, as given (also one named like a
// row of the table), which neither copy opens.
TEST(CevapsizDevir, KutuDosyalariDilindeAdlandirir) {
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    EXPECT_EQ(t(cevapsiz_devir_metni({})), "VELMORAK zaten açık.\n\nAçık programın penceresini kullanın.");
    const std::vector<std::string> dosyalar = {"/tmp/iş/kapak.dxf", "Kaydet"};
    EXPECT_EQ(t(cevapsiz_devir_metni(dosyalar)),
              "VELMORAK zaten açık.\n\nAçık programın penceresini kullanın.\n\nAçık program yanıt vermedi; şu "
              "dosyalar açılmadı:\n/tmp/iş/kapak.dxf\nKaydet");
    dil::kur("en");
    EXPECT_EQ(t(cevapsiz_devir_metni({})), "VELMORAK is already open.\n\nUse the window of the open program.");
    const std::string en = t(cevapsiz_devir_metni(dosyalar));
    EXPECT_EQ(en, "VELMORAK is already open.\n\nUse the window of the open program.\n\nThe open program did not "
                  "answer; these files were not opened:\n/tmp/iş/kapak.dxf\nKaydet");
    EXPECT_TRUE(dil::turkce_kalanlar(cevapsiz_devir_metni(dosyalar), en).empty()) << en;
}

// Files the command line names where nothing exists, and options it gives
// (the program takes none), are named in the log file and once on the
// screen, in one box; with only missing files too; and when a later start
// hands them over.
TEST_F(Kabuk, BulunamayanAcilisDosyasiAdlandirilir) {
    const fs::path var = klasor / "var.dxf";
    std::ofstream(var) << "0\nEOF\n";
    fs::create_directories(klasor / "klasor.dxf");
    const std::string yok = (klasor / "yok.dxf").string(), yok_proje = (klasor / "YOK.NEST").string(),
                      yok_paket = (klasor / "yok.lxds").string();
    std::vector<std::string> argumanlar = {"velmorak", yok, "-x", var.string(), (klasor / "klasor.dxf").string(),
                                          yok_proje, (klasor / "yok.txt").string(), yok_paket, "--hizli"};
    std::vector<char*> argv;
    for (auto& a : argumanlar) argv.push_back(a.data());
    const int argc = static_cast<int>(argv.size());
    EXPECT_EQ(acilis_dosyalari(argc, argv.data()), std::vector<std::string>{var.string()});
    EXPECT_EQ(bulunamayan_acilis_dosyalari(argc, argv.data()), (std::vector<std::string>{yok, yok_proje, yok_paket}));
    EXPECT_EQ(bilinmeyen_secenekler(argc, argv.data()), (std::vector<std::string>{"-x", "--hizli"}));

    // One decision a word: a file named like an option is a file; a link to
    // nothing is a missing file; a project that cannot be reached for
    // another reason (a loop of links, a folder the user may not read) goes
    // to be opened, where the reason is named.
    {
        const fs::path once = fs::current_path();
        fs::current_path(klasor);
        std::ofstream("-kapak.dxf") << "0\nEOF\n";
        fs::create_symlink("dongu.nest", "dongu.nest");
        fs::create_symlink("hic_yok.nest", "kirik.nest");
        std::vector<std::string> kelimeler = {"-kapak.dxf", "dongu.nest", "kirik.nest", "-y", "-yok.dxf"};
        std::vector<std::string> acilan = {(klasor / "-kapak.dxf").string(), (klasor / "dongu.nest").string()};
        if (::geteuid() != 0) {
            fs::create_directories("kapali");
            std::ofstream("kapali/is.nest") << "{}";
            fs::permissions("kapali", fs::perms::none);
            kelimeler.push_back("kapali/is.nest");
            acilan.push_back((klasor / "kapali" / "is.nest").string());
        }
        kelimeler.insert(kelimeler.begin(), "velmorak");
        std::vector<char*> av;
        for (auto& a : kelimeler) av.push_back(a.data());
        const int ac = static_cast<int>(av.size());
        const auto dosyalar = acilis_dosyalari(ac, av.data());
        const auto bulunamayan = bulunamayan_acilis_dosyalari(ac, av.data());
        const auto secenek = bilinmeyen_secenekler(ac, av.data());
        if (::geteuid() != 0) fs::permissions("kapali", fs::perms::owner_all);
        fs::current_path(once);
        EXPECT_EQ(dosyalar, acilan);
        // a missing word of a kind the program opens is a file, also after a "-"
        EXPECT_EQ(bulunamayan, (std::vector<std::string>{(klasor / "kirik.nest").string(), (klasor / "-yok.dxf").string()}));
        EXPECT_EQ(secenek, std::vector<std::string>{"-y"});
    }

    std::shared_ptr<SahteNest> n;
    kancalar().nest_penceresi = [&](Uygulama&, Is&&) { return n = std::make_shared<SahteNest>(*y, ".n", std::nullopt); };
    kancalar().yeni_yuva = [](Uygulama& u, bool, const std::vector<std::string>& d, const yukleme::Analiz_haritasi&) {
        u._yerlesim_ac(Is{}, d);
    };
    std::ostringstream gunluk;
    auto yakala = std::make_shared<spdlog::sinks::ostream_sink_mt>(gunluk);
    velmorak::log().sinks().push_back(yakala);
    auto s = secenekler();
    s.tek_kopya_dinle = false;
    baslat(s);
    u->_acilis_dosyalari = {var.string()};
    u->_bulunamayan_acilis_dosyalari = {yok, yok_paket};
    u->_bilinmeyen_secenekler = {"-x"};
    ASSERT_TRUE(u->giris());
    u->acilis_baslat();
    const bool acildi = y->bekle([&] { return adim_var("dosyalar") && n; }, velmorak::test::BEKLEME);
    velmorak::log().flush();
    ASSERT_TRUE(acildi);
    for (const std::string& b : {yok, yok_paket})
        EXPECT_NE(gunluk.str().find("Komut satırındaki dosya bulunamadı: " + b), std::string::npos) << gunluk.str();
    EXPECT_NE(gunluk.str().find("Bilinmeyen komut satırı seçeneği: -x"), std::string::npos) << gunluk.str();
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], "uyari|Komut satırı|Komut satırındaki dosya bulunamadı: " + yok + "\nKomut satırındaki dosya bulunamadı: " +
                               yok_paket + "\nBilinmeyen komut satırı seçeneği: -x");
    EXPECT_TRUE(n->loglar.empty()) << "named once: in the box";
    y->cagir("destroy", ".n");

    // A later start hands over a missing file beside one that opens, then
    // one of only missing files: each is named once.
    mesajlar.clear();
    std::vector<std::string> gorev;
    kancalar().yeni_yuva = [&](Uygulama&, bool, const std::vector<std::string>& d, const yukleme::Analiz_haritasi&) {
        gorev = d;
    };
    u->_disaridan({yok, var.string()});
    ASSERT_TRUE(y->bekle([&] { return !gorev.empty(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(gorev, std::vector<std::string>{var.string()});
    EXPECT_EQ(mesajlar, std::vector<std::string>{"uyari|Komut satırı|Komut satırındaki dosya bulunamadı: " + yok});
    mesajlar.clear();
    u->_disaridan({yok_proje, yok_paket});
    EXPECT_EQ(mesajlar, std::vector<std::string>{"uyari|Komut satırı|Komut satırındaki dosya bulunamadı: " + yok_proje +
                                                  "\nKomut satırındaki dosya bulunamadı: " + yok_paket});
    velmorak::log().sinks().pop_back();
}

// A drawing that cannot be read (a loop of links, a folder the user may not
// read) is named with its reason in the command line's box, in the language
// shown, and makes no job; the drawings that can be read go on.
TEST_F(Kabuk, OkunamayanCizimNedeniyleAdlandirilirIsAcilmaz) {
    const fs::path var = klasor / "var.dxf";
    std::ofstream(var) << "0\nEOF\n";
    const fs::path dongu = klasor / "dongu.dxf";
    fs::create_symlink(dongu, dongu);
    std::vector<std::vector<std::string>> gorevler;
    kancalar().yeni_yuva = [&](Uygulama&, bool, const std::vector<std::string>& d, const yukleme::Analiz_haritasi&) {
        gorevler.push_back(d);
    };
    baslat(secenekler());
    u->_disaridan({dongu.string(), var.string()});
    ASSERT_TRUE(y->bekle([&] { return !gorevler.empty(); }, 5s));
    EXPECT_EQ(gorevler, std::vector<std::vector<std::string>>{{var.string()}});
    EXPECT_EQ(mesajlar, std::vector<std::string>{"uyari|Komut satırı|Komut satırındaki dosya açılamadı: " +
                                                  dongu.string() + " (Çok fazla sembolik bağ)"});
    // only drawings that cannot be read: the box, and no job
    gorevler.clear();
    mesajlar.clear();
    std::vector<std::string> beklenen = {dongu.string()};
    if (::geteuid() != 0) {
        fs::create_directories(klasor / "kapali");
        std::ofstream(klasor / "kapali" / "is.dxf") << "0\nEOF\n";
        fs::permissions(klasor / "kapali", fs::perms::none);
        beklenen.push_back((klasor / "kapali" / "is.dxf").string());
    }
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    u->_disaridan(beklenen);
    if (::geteuid() != 0) fs::permissions(klasor / "kapali", fs::perms::owner_all);
    EXPECT_TRUE(gorevler.empty());  // nothing left to open: no task window is even scheduled
    ASSERT_EQ(mesajlar.size(), 1u);
    const std::string gorunen = t(mesajlar[0]);  // as the box shows it
    EXPECT_NE(gorunen.find("could not be opened: " + dongu.string() + " (Too many levels of symbolic links)"),
              std::string::npos)
        << gorunen;
    if (::geteuid() != 0) {
        EXPECT_NE(gorunen.find("/kapali/is.dxf (Permission denied)"), std::string::npos) << gorunen;
    }
    EXPECT_EQ(gorunen.find("Dosya"), std::string::npos) << gorunen;
}

// A project refused for a part with no area says so once in its box.
TEST_F(Kabuk, AlansizParcaliProjeBirKezAcilamadiDer) {
    const fs::path proje = klasor / "alansiz.nest";
    std::ofstream(proje) << R"({"parcalar": [{"ad": "iki", "geo": {"dis": [[0, 0], [100, 0]]}}], )"
                     R"("levhalar": [{"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0, false, 1, 1]]}]})";
    baslat(secenekler());
    u->proje_ac(proje.string());
    ASSERT_EQ(mesajlar.size(), 1u);
    std::string kucuk = mesajlar[0];
    for (char& c : kucuk) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(kucuk.find("iki"), std::string::npos) << mesajlar[0];
    std::size_t adet = 0;
    for (std::size_t i = kucuk.find("açılamadı"); i != std::string::npos; i = kucuk.find("açılamadı", i + 1)) ++adet;
    EXPECT_EQ(adet, 1u) << mesajlar[0];
}

// A project file past the reader's bound is refused before it is read, and
// its box names the sizes and the file in the language shown.
TEST_F(Kabuk, SinirdanBuyukProjeGosterilenDildeReddedilir) {
    const fs::path proje = klasor / "büyük iş.nest";
    std::ofstream(proje) << "{}";
    fs::resize_file(proje, PROJE_AZAMI_BOYUT + 1);  // a sparse file: nothing is written
    baslat(secenekler());
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    u->proje_ac(proje.string());
    ASSERT_EQ(mesajlar.size(), 1u);
    const std::string metin = mesajlar[0].substr(mesajlar[0].find('|', mesajlar[0].find('|') + 1) + 1);
    EXPECT_EQ(t(metin), "Could not open the project:\nFile too large (" + std::to_string(PROJE_AZAMI_BOYUT + 1) +
                            " bytes, at most " + std::to_string(PROJE_AZAMI_BOYUT) + "): '" + proje.string() + "'");
}

// Every refusal of the project reader reaches the English screen in
// English: each value of a full project is given, one at a time, a kind it
// may not have (text for a number, a number for a text, a list or a
// dictionary, a fraction for a whole number), opened from the home screen,
// and each box is judged as the real box shows it.
TEST_F(Kabuk, ProjeReddiIngilizceOkunur) {
    const Json taban = json_oku(R"({"surum": 2, "ad": "İş", "malzeme": {"ad": "DKP", "kalinlik": 2.0, "gaz": "oksijen"},
        "ayarlar": {"parca_araligi": 5.0, "kenar_payi": 10.0}, "katman_parametreleri": {"0": {"hiz": 1}},
        "stoklar": [{"ad": "Levha 1", "g": 100, "y": 100, "adet": 2, "artik": false,
                     "sekil": {"dis": [[0, 0], [100, 0], [100, 100], [0, 100]]}}],
        "parcalar": [{"dosya": "", "sira": 0, "ad": "p", "adet": 2, "oncelik": 3, "donme": "Genel ayar",
                      "ayna_izni": false, "ck": null, "ic_yasak": false, "grup": null, "liste_aci": 15.0,
                      "duzenlendi": false, "elle_baslangic": {"0": [1, 1]}, "elle_mikro": [], "elle_sogutma": [],
                      "teknik": {"kontur_sirasi": [0]},
                      "geo": {"dis": [[0, 0], [10, 0], [10, 10], [0, 10]], "delikler": [[[2, 2], [4, 2], [4, 4]]],
                              "acik": [], "isaret": [], "tabaka": []}, "ters": [0], "kerf_yon": {"0": "dis"}}],
        "levhalar": [{"stok": 0, "g": 100, "y": 100, "parcalar": [[0, 0.0, false, 10.0, 10.0], [0, 0.0, false, 40.0, 40.0]],
                      "elle_sira": [0, 1], "artik_x": 60.0, "artik_cizgiler": [[0, 0, 1, 1]], "iskelet": [[0, 0, 1, 1]],
                      "duraklama": [0], "etiketler": [1], "ortak_gruplar": [{"indeksler": [0, 1]}],
                      "sira_gruplari": [{"indeksler": [0, 1]}], "teknik": {}, "rulo": false,
                      "telafi": {"0": {"aktif": true}}, "adet": 1}]})");
    // The wrong kinds of a value, and where it is.
    struct Deneme {
        std::string yer;
        Json belge;
    };
    std::vector<Deneme> denemeler;
    // Walked by JSON pointers: every value of the document in turn.
    std::function<void(const Json&, const std::string&)> yol_gez = [&](const Json& d, const std::string& yer) {
        if (!yer.empty()) {
            std::vector<Json> yanlis;
            if (d.is_number()) {
                yanlis = {Json("x")};
                if (d.is_number_integer()) yanlis.push_back(Json(0.5));
            } else if (d.is_string()) {
                yanlis = {Json(5)};
            } else if (d.is_array() || d.is_object() || d.is_boolean()) {
                yanlis = {Json(5), d.is_array() ? Json::object() : Json::array({1})};
            }
            for (Json& v : yanlis) {
                Json b = taban;
                b[Json::json_pointer(yer)] = v;
                denemeler.push_back({yer + " = " + json_yaz(v), std::move(b)});
            }
        }
        if (d.is_array())
            for (std::size_t i = 0; i < d.size(); ++i) yol_gez(d[i], yer + "/" + std::to_string(i));
        if (d.is_object())
            for (auto it = d.begin(); it != d.end(); ++it) yol_gez(it.value(), yer + "/" + it.key());
    };
    yol_gez(taban, "");
    ASSERT_GT(denemeler.size(), 100u);

    int sayac = 0;
    kancalar().nest_penceresi = [&](Uygulama&, Is&& is_) {
        return std::make_shared<SahteNest>(*y, ".n" + std::to_string(sayac++), is_.dosya_yolu);
    };
    baslat(secenekler());
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    const fs::path proje = klasor / "yanlis.nest";
    std::size_t reddedilen = 0;
    for (const Deneme& d : denemeler) {
        std::ofstream(proje) << json_yaz(d.belge);
        mesajlar.clear();
        u->proje_ac(proje.string());
        for (const std::string& m : mesajlar) {
            if (m.rfind("hata|", 0) == 0) ++reddedilen;
            // the box shows its texts through the door's translation
            const std::size_t a = m.find('|'), b = m.find('|', a + 1);
            for (const std::string& gosterilen : {t(m.substr(a + 1, b - a - 1)), t(m.substr(b + 1))}) {
                const std::vector<std::string> turkce = dil::ekrandaki_turkce(gosterilen, std::vector<std::string>{"İş", "Levha 1", proje.string()});
                EXPECT_TRUE(turkce.empty()) << d.yer << "\n  " << gosterilen << "\n  Turkish: " << turkce.front();
            }
        }
        for (const auto& n : std::vector<std::shared_ptr<NestPenceresi>>(u->nestler.begin(), u->nestler.end()))
            if (y->var_mi(n->pen())) y->cagir("destroy", n->pen());
    }
    EXPECT_GT(reddedilen, 40u);
}

}  // namespace
}  // namespace velmorak::app
