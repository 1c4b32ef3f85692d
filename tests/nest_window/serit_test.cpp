// The nesting window's ribbon, top bar and command search under Xvfb: every
// registered button is found by its label and the aliases by theirs, the
// search's edge cases (capitals, the dotted and dotless i, the hint, nothing
// found); entries reach the window's commands with their arguments; the
// ribbon fits narrow widths with tabs and hidden texts and comes back whole
// when the window is wide again; a change of the window's state re-fits.
#include "ortak/kutu_kaydi.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/serit.h"

#include "ortak/kucuk_ekran.h"
#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;

namespace {

class SeritTest : public tk::test::TkTest {
protected:
    static constexpr int GENIS = 2200;  // wider than the whole ribbon
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        seridi_bagla();
        Kutular kutular;
        kutular.evet_hayir_iptal = [](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return std::optional<bool>(false);
        };
        kutular.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
        };
        kutular.dosya = [](const std::string&, const Kutular::DosyaSorusu&) { return std::string(); };
        n = std::make_unique<NestPenceresi>(*y, ".", nullptr, ornek::iki_levhali(), kutular);
        y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        s = nest_seridi(*n);
        u = ust_cubugu(*n);
        ASSERT_TRUE(s && u);
        genislik(1600);
        ASSERT_TRUE(y->bekle([&] { return s->sigdirma_sayisi > 0; }, velmorak::test::BEKLEME));
    }
    void TearDown() override {
        for (auto& [ad, eski] : eskiler) pencere_komutlari()[ad] = eski;
        n.reset();
        TkTest::TearDown();
    }
    void genislik(int w) {
        y->cagir("wm", "geometry", n->pen(), std::to_string(w) + "x760+0+0");
        ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "width", n->pen()).tam() == w; }, velmorak::test::BEKLEME)) << w;
    }
    // Replaces a command of the table with one that records its arguments.
    void kaydet(const std::string& ad) {
        if (!eskiler.count(ad)) eskiler[ad] = pencere_komutlari()[ad];
        pencere_komutlari()[ad] = [this, ad](NestPenceresi&, const KomutArg& a) { cagrilar.push_back({ad, a}); };
    }
    std::string log_metni(bool sistem = false) {
        return y->cagir(sistem ? n->log_sistem : n->log_cizim, "get", "1.0", "end").metin();
    }
    void ara(const std::string& metin) {
        y->cagir("set", n->komut_ara, tk::Ham{metin});
        n->_komut_calistir();
    }
    // Invokes the entry labelled `etiket` of a menu.
    void sec(const std::string& menu, const std::string& etiket) {
        const long long son = y->cagir(menu, "index", "end").tam();
        for (long long i = 0; i <= son; ++i) {
            if (y->cagir(menu, "type", i).metin() == "separator") continue;
            if (y->cagir(menu, "entrycget", i, "-label").metin() == etiket) {
                y->cagir(menu, "invoke", i);
                return;
            }
        }
        ADD_FAILURE() << "menüde yok: " << etiket;
    }
    int gizli_sayisi() {
        int k = 0;
        for (auto* d : s->tum_dugmeler()) k += d->_yazi_gizli;
        return k;
    }
    std::vector<std::string> gosterilen_gruplar() {
        std::vector<std::string> v;
        for (const auto& g : s->kit.gruplar)
            if (y->cagir("winfo", "manager", g.dis).metin() == "pack") v.push_back(g.baslik);
        return v;
    }
    long long gereken() {
        y->guncelle_bosta();
        long long top = 0;
        for (const std::string& c : y->cagir("winfo", "children", s->serit_cercevesi).metinler())
            if (y->cagir("winfo", "manager", c).metin() == "pack") top += y->cagir("winfo", "reqwidth", c).tam();
        return top;
    }

    std::unique_ptr<NestPenceresi> n;
    NestSeridi* s = nullptr;
    UstCubuk* u = nullptr;
    std::map<std::string, PencereKomutu> eskiler;
    std::vector<std::pair<std::string, KomutArg>> cagrilar;
};

TEST_F(SeritTest, EveryButtonAndAliasIsFoundByItsLabel) {
    // The registry: buttons in ribbon order, the aliases after the tools
    // group (three of them take the place of the button they equal), then
    // help and settings.
    const std::vector<std::string> ANAHTARLAR{
        "seç", "görüntü", "giriş", "sil", "başlangıç", "sıfır ref.", "telafi", "mikro bağ.", "soğutma",
        "otomatik yuva", "yeniden yuvala", "mevcutu doldur", "sonucu ayarla", "dizi", "co-edge dizisi",
        "otomatik sıralama", "sıralama", "yol", "simülasyon", "artıklar", "i\xCC\x87skelet", "ölçüm", "teknik",
        "etiket ekle", "i\xCC\x87tme", "i\xCC\x87hracat", "rapor", "fiyat özeti", "pdf teklif",
        "yerleşimli pdf teklif", "dxf geometri", "kesim yolu dxf", "excel rapor", "iskelet", "artık",
        "bölge yuvası", "parça bilgisi", "parametre ayarları", "fiyat ayarları", "yardım", "kullanıcı ayarları"};
    std::vector<std::string> anahtarlar;
    for (const auto& k : n->_komutlar) anahtarlar.push_back(k.anahtar);
    EXPECT_EQ(anahtarlar, ANAHTARLAR);
    // Buttons without a command of their own are not in it.
    for (const char* a : {"mühür", "hizala", "ayarlama", "gelişmiş sıralama"})
        EXPECT_EQ(std::count(anahtarlar.begin(), anahtarlar.end(), a), 0) << a;

    // Every label, typed as shown (a blank for a line break), runs the first
    // key that contains it.
    int vurulan = -1;
    for (std::size_t i = 0; i < n->_komutlar.size(); ++i)
        n->_komutlar[i].komut = [&vurulan, i] { vurulan = static_cast<int>(i); };
    auto yer = [&](const std::string& a) {
        return static_cast<int>(std::find(ANAHTARLAR.begin(), ANAHTARLAR.end(), a) - ANAHTARLAR.begin());
    };
    for (dialogs::SeritDugme* d : s->tum_dugmeler()) {
        if (!d->komut || d->ilk_metin == "Ayarlama") continue;
        std::string yazilan = d->ilk_metin;
        std::replace(yazilan.begin(), yazilan.end(), '\n', ' ');
        vurulan = -1;
        ara(yazilan);
        // "Sıralama" is inside "otomatik sıralama", which comes first.
        const std::string beklenen = yazilan == "Sıralama" ? "otomatik sıralama" : komut_anahtari(yazilan);
        EXPECT_EQ(vurulan, yer(beklenen)) << yazilan;
    }
    struct Durum {
        const char* yazilan;
        const char* bulunan;
    };
    const Durum DURUMLAR[] = {
        {"  PDF  ", "pdf teklif"},        {"teklif", "pdf teklif"},     {"fiyat", "fiyat özeti"},
        {"dxf", "dxf geometri"},          {"rapor", "rapor"},           {"artık", "artıklar"},
        {"otomatik", "otomatik yuva"},    {"iskelet", "iskelet"},       {"İSKELET", "i\xCC\x87skelet"},
        {"Kullanıcı ayarları", "kullanıcı ayarları"}, {"parça bilgisi", "parça bilgisi"},
        {"excel rapor", "excel rapor"},   {"bölge", "bölge yuvası"},    {"co-edge", "co-edge dizisi"},
    };
    for (const Durum& d : DURUMLAR) {
        vurulan = -1;
        ara(d.yazilan);
        EXPECT_EQ(vurulan, yer(d.bulunan)) << d.yazilan;
        EXPECT_NE(log_metni().find(std::string("Komut: ") + d.bulunan + "\n"), std::string::npos) << d.yazilan;
    }
    // The box keeps the text; Return again runs the same command again.
    EXPECT_EQ(y->cagir("set", n->komut_ara).metin(), "co-edge");
}

TEST_F(SeritTest, SearchMissesAndTheHint) {
    const std::string cizim = log_metni(), sistem = log_metni(true);
    // The magnifier while the box still shows the hint: nothing at all.
    EXPECT_EQ(y->cagir("set", n->komut_ara).metin(), ARAMA_IPUCU);
    y->cagir("event", "generate", u->buyutec, "<Button-1>");
    EXPECT_EQ(y->cagir("set", n->komut_ara).metin(), ARAMA_IPUCU);
    // The first focus clears the hint; a typed text stays through later ones.
    y->cagir("event", "generate", u->arama_girisi, "<FocusIn>");
    EXPECT_EQ(y->cagir("set", n->komut_ara).metin(), "");
    EXPECT_EQ(y->cagir(u->arama_girisi, "cget", "-foreground").metin(), "black");
    y->cagir("set", n->komut_ara, tk::Ham{"dizi"});
    y->cagir("event", "generate", u->arama_girisi, "<FocusIn>");
    EXPECT_EQ(y->cagir("set", n->komut_ara).metin(), "dizi");
    for (const char* bos : {"", "   ", "deneyin bunu"}) ara(bos);
    EXPECT_EQ(log_metni(), cizim);
    EXPECT_EQ(log_metni(true), sistem);
    // A plain "i" for each "ı" is another word.
    ara("  KULLANICI ayarlari ");
    EXPECT_NE(log_metni(true).find("Komut bulunamadı: kullanici ayarlari\n"), std::string::npos);
    ara("siralama");
    EXPECT_NE(log_metni(true).find("Komut bulunamadı: siralama\n"), std::string::npos);
    EXPECT_EQ(log_metni(), cizim);


    // A hit runs the command through the window's table with its arguments,
    // whether or not another group has built it yet; Return in the box and
    // the magnifier search.
    kaydet("_pdf");
    y->cagir("set", n->komut_ara, tk::Ham{"PDF"});
    ASSERT_TRUE(y->bekle(
        [&] {
            y->cagir("focus", "-force", u->arama_girisi);
            return y->cagir("focus").metin() == u->arama_girisi;
        },
        velmorak::test::BEKLEME));
    y->cagir("event", "generate", u->arama_girisi, "<KeyPress-Return>");
    ASSERT_EQ(cagrilar.size(), 1u);
    y->cagir("event", "generate", u->buyutec, "<Button-1>");
    ASSERT_EQ(cagrilar.size(), 2u);
    EXPECT_EQ(cagrilar[0].second, KomutArg{"0"});
    ara("yerleşimli");
    EXPECT_EQ(cagrilar.back().second, KomutArg{"1"});
}

TEST_F(SeritTest, EntriesReachTheWindowWithTheirArguments) {
    for (const char* ad : {"_teknik_temizle", "_makine_aktar", "_sira_kose", "_dizilim", "_gelismis_sira_durumu"})
        kaydet(ad);
    // "Sil": five kinds, three scopes each, every entry with its own pair.
    const std::string sil = s->menuler.at("Sil");
    int alt = 0;
    for (long long i = 0; i <= y->cagir(sil, "index", "end").tam(); ++i)
        if (y->cagir(sil, "type", i).metin() == "cascade") {
            ++alt;
            EXPECT_EQ(y->cagir(y->cagir(sil, "entrycget", i, "-menu").metin(), "index", "end").tam(), 2);
        }
    EXPECT_EQ(alt, 5);
    sec(y->cagir(sil, "entrycget", 2, "-menu").metin(), "Geçerliye uygula");
    ASSERT_FALSE(cagrilar.empty());
    EXPECT_EQ(cagrilar.back(), (std::pair<std::string, KomutArg>{"_teknik_temizle", {"sogutma", "gecerli"}}));
    sec(s->menuler.at("Telafi"), "Telafiyi temizle — seçiliye uygula");
    EXPECT_EQ(cagrilar.back().second, (KomutArg{"telafi", "secili"}));
    // A plain click on "İhracat" writes every sheet's package.
    y->cagir("event", "generate", s->dugme("İhracat")->etiket, "<Button-1>");
    EXPECT_EQ(cagrilar.back(), (std::pair<std::string, KomutArg>{"_makine_aktar", {"lxds", "1"}}));
    sec(s->menuler.at("Otomatik\nyuva"), "Sadece kalan parçaları diz");
    EXPECT_EQ(cagrilar.back(), (std::pair<std::string, KomutArg>{"_dizilim", {"kalan"}}));
    sec(s->menuler.at("Sıralama"), "Başlangıç: Sağ üst");
    EXPECT_EQ(n->_kose_var.al(), "Sağ üst");
    EXPECT_EQ(cagrilar.back(), (std::pair<std::string, KomutArg>{"_sira_kose", {"Sağ üst"}}));
    sec(s->menuler.at("Gelişmiş\nsıralama"), "Gelişmiş sıralama durumu (co-edge grupları parça parça)");
    EXPECT_EQ(cagrilar.back(), (std::pair<std::string, KomutArg>{"_gelismis_sira_durumu", {"1"}}));

    // Choice entries write their bare value; the technique ones reach the job.
    sec(s->menuler.at("Başlangıç"), "Otomatik: Oran");
    EXPECT_EQ(n->baslangic_var.al(), "Oran");
    EXPECT_EQ(n->is_->ayarlar.value("baslangic", Json("")), Json("Oran"));
    sec(s->menuler.at("Simülasyon"), "Hız ×5");
    EXPECT_DOUBLE_EQ(n->sim_hiz_var.al(), 5.0);
    // Two checks on one variable show one state.
    sec(s->menuler.at("Görüntü"), "Parça adlarını göster");
    EXPECT_TRUE(n->etiket_var.al());
    sec(s->menuler.at("Etiket ekle"), "Ekranda parça adlarını göster");
    EXPECT_FALSE(n->etiket_var.al());
    // "Mühür" has no command: a click opens its drop-down. "Yol" toggles.
    const bool yol = n->yol_goster_var.al();
    y->cagir("event", "generate", s->dugme("Yol")->etiket, "<Button-1>");
    EXPECT_NE(n->yol_goster_var.al(), yol);
    // A command nobody has registered says so in the system log. The table
    // is the process's: TearDown puts the entry back, so the tests after this
    // one find the command as every window does.
    eskiler.emplace("_oto_artik", pencere_komutlari().at("_oto_artik"));
    pencere_komutlari().erase("_oto_artik");
    y->cagir("event", "generate", s->dugme("Artıklar")->etiket, "<Button-1>");
    EXPECT_NE(log_metni(true).find("Bu komut henüz yok: _oto_artik"), std::string::npos);
}

TEST_F(SeritTest, NarrowWindowsGetTabsAndHiddenTextsAndWideOnesTheFullRibbon) {
    // Wider than the screen: the whole ribbon as built.
    genislik(GENIS);
    s->_sigdir();
    const long long tam = gereken();
    ASSERT_LE(tam, GENIS) << "the full ribbon fits a wide window";
    EXPECT_FALSE(s->_sekmeli);
    EXPECT_EQ(gosterilen_gruplar().size(), 8u);
    const dialogs::SeritDugme* oto = s->dugme("Otomatik\nyuva");
    const std::string ilk_yazi_tipi = y->cagir(oto->etiket, "cget", "-font").metin();

    for (int w : {1800, 1600, 1366, 1024, 640}) {
        genislik(w);
        s->_sigdir();
        SCOPED_TRACE(w);
        if (tam > w) {
            // One row at 8 points, or tabs showing the first tab's groups.
            const bool sekmeli = s->_sekmeli;
            if (sekmeli) {
                EXPECT_EQ(y->cagir("winfo", "manager", s->sekme_cubugu).metin(), "pack");
                EXPECT_EQ(gosterilen_gruplar(), (std::vector<std::string>{"Görüntü", "Teknik parametre", "Yuva"}));
            } else {
                EXPECT_EQ(gosterilen_gruplar().size(), 8u);
            }
            EXPECT_NE(log_metni(true).find("Ekran dar: şerit menü yazıları küçültüldü"), std::string::npos);
        }
        // Texts are hidden only while tabs show, and only as far as needed.
        if (gizli_sayisi() > 0) {
            EXPECT_TRUE(s->_sekmeli);
            EXPECT_LE(gereken(), w);
        }
    }
    EXPECT_TRUE(s->_sekmeli);
    EXPECT_GT(gizli_sayisi(), 0);
    // Small buttons lose their texts before any large one.
    bool buyuk_gizli = false;
    for (auto* d : s->tum_dugmeler()) buyuk_gizli |= d->buyuk && d->_yazi_gizli;
    if (buyuk_gizli)
        for (auto* d : s->tum_dugmeler())
            if (!d->buyuk && y->cagir("winfo", "ismapped", d->cerceve).mantik()) { EXPECT_TRUE(d->_yazi_gizli); }

    // Another tab in tab mode shows its groups and fits again shortly.
    const int once = s->sigdirma_sayisi;
    y->cagir("event", "generate", s->_sekme_etiketleri[1], "<Button-1>");
    EXPECT_EQ(gosterilen_gruplar(), (std::vector<std::string>{"Görüntü", "Sıralama", "Kesim yolu"}));
    ASSERT_TRUE(y->bekle([&] { return s->sigdirma_sayisi > once; }, velmorak::test::BEKLEME));
    EXPECT_EQ(gosterilen_gruplar(), (std::vector<std::string>{"Görüntü", "Sıralama", "Kesim yolu"}));

    // A text changed while hidden shows after the restore.
    dialogs::SeritDugme* sim = s->sim_dugmesi;
    if (sim->_yazi_gizli) {
        sim->yazi("Durdur");
        EXPECT_EQ(y->cagir(sim->etiket, "cget", "-text").metin(), "");
    }

    // Wide again: everything as built, the tab bar gone, the tab kept.
    genislik(GENIS);
    s->_sigdir();
    EXPECT_FALSE(s->_sekmeli);
    EXPECT_NE(y->cagir("winfo", "manager", s->sekme_cubugu).metin(), "pack");
    EXPECT_EQ(gosterilen_gruplar().size(), 8u);
    EXPECT_EQ(gizli_sayisi(), 0);
    EXPECT_EQ(y->cagir(oto->etiket, "cget", "-font").metin(), ilk_yazi_tipi);
    EXPECT_EQ(y->cagir(oto->etiket, "cget", "-text").metin(), "Otomatik\nyuva");
    EXPECT_EQ(gereken(), tam);
    EXPECT_EQ(s->_sekme, 1);
    n->sim_dugmesi_yazi("Simülasyon");
    EXPECT_EQ(y->cagir(sim->etiket, "cget", "-text").metin(), "Simülasyon");
}

TEST_F(SeritTest, ATextChangeKeepsTheButtonsRoom) {
    genislik(GENIS);
    s->_sigdir();
    y->guncelle_bosta();
    dialogs::SeritDugme* sim = s->sim_dugmesi;
    const long long w = y->cagir("winfo", "width", sim->cerceve).tam();
    n->sim_dugmesi_yazi("Durdur");
    y->guncelle_bosta();
    EXPECT_TRUE(sim->_boyut_sabit);
    EXPECT_EQ(y->cagir(sim->etiket, "cget", "-text").metin(), "Durdur");
    EXPECT_EQ(y->cagir("winfo", "width", sim->cerceve).tam(), w);
    // The next fit lets the size go.
    s->_sigdir();
    EXPECT_FALSE(sim->_boyut_sabit);
    EXPECT_EQ(y->cagir(sim->cerceve, "cget", "-width").tam(), 0);
}

TEST_F(SeritTest, TheBarUnderTheCanvasShrinksByTheMappedRibbonFont) {
    // A bar too wide for its room: its "Segoe UI" texts (a family the font
    // table maps to another) go to 8 points with 1-pixel spacing; a text in
    // another family keeps its font; the next fit puts everything back.
    const std::string bar = n->pen() + ".altdeneme";
    y->cagir("frame", bar);
    y->cagir("pack", bar, "-side", "bottom", "-fill", "x", "-before", n->serit_cercevesi);
    y->cagir("label", bar + ".l", "-text", std::string(400, 'x'), "-font", tk::liste("Segoe UI", 9), "-padx", 5);
    y->cagir("label", bar + ".m", "-text", "mono", "-font", tk::liste("Courier", 9), "-padx", 5);
    y->cagir("pack", bar + ".l", bar + ".m", "-side", "left");
    n->alt_cubuk = bar;
    const std::string ilk = y->cagir(bar + ".l", "cget", "-font").metin();
    const std::string mono = y->cagir(bar + ".m", "cget", "-font").metin();
    s->_sigdir();
    EXPECT_NE(y->cagir(bar + ".l", "cget", "-font").metin(), ilk);
    EXPECT_EQ(y->cagir("font", "actual", y->cagir(bar + ".l", "cget", "-font"), "-size").tam(), 8);
    EXPECT_EQ(y->cagir(bar + ".l", "cget", "-padx").tam(), 1);
    EXPECT_EQ(y->cagir(bar + ".m", "cget", "-font").metin(), mono);
    y->cagir(bar + ".l", "configure", "-text", "kısa");
    s->_sigdir();
    EXPECT_EQ(y->cagir(bar + ".l", "cget", "-font").metin(), ilk);
    EXPECT_EQ(y->cagir(bar + ".l", "cget", "-padx").tam(), 5);
    n->alt_cubuk.clear();
}

TEST_F(SeritTest, AChangeOfTheWindowStateRefitsOnce) {
    ASSERT_TRUE(y->bekle([&] { return !s->_son_pencere_durumu.empty(); }, velmorak::test::BEKLEME));
    const int once = s->sigdirma_sayisi;
    tk::Olay e;
    e.widget = n->tuval;  // a widget inside the window: ignored
    s->_son_pencere_durumu = "zoomed";
    s->_pencere_boyutu_degisti(e);
    EXPECT_FALSE(s->sigdirma_bekliyor());
    e.widget = n->pen();
    s->_pencere_boyutu_degisti(e);  // "zoomed" -> "normal"
    EXPECT_TRUE(s->sigdirma_bekliyor());
    s->_pencere_boyutu_degisti(e);  // same state: no second request
    ASSERT_TRUE(y->bekle([&] { return s->sigdirma_sayisi > once; }, velmorak::test::BEKLEME));
    EXPECT_EQ(s->sigdirma_sayisi, once + 1);
    EXPECT_EQ(s->_son_pencere_durumu, "normal");
}

// An X server of the test's own with openbox managing it: maximising and
// restoring are what the window manager reports, as on a desktop. Skipped
// where Xvfb or openbox is missing.
class PencereYoneticisiTest : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_ = std::make_unique<velmorak::test::KucukEkran>();
        if (xvfb_->ad().empty()) GTEST_SKIP() << "Xvfb yok";
        ekran_ = xvfb_->ad();
        ev_ = std::filesystem::temp_directory_path() / ("wm_ev_" + std::to_string(::getpid()));
        std::filesystem::create_directories(ev_);
        wm_ = ::fork();
        if (wm_ == 0) {
            ::setenv("DISPLAY", ekran_.c_str(), 1);
            ::setenv("HOME", ev_.c_str(), 1);
            const int bos = ::open("/dev/null", O_WRONLY);
            ::dup2(bos, 1);
            ::dup2(bos, 2);
            ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::usleep(300000);
        int durum = 0;
        if (::waitpid(wm_, &durum, WNOHANG) == wm_) {
            wm_ = -1;
            GTEST_SKIP() << "openbox yok";
        }
        if (const char* d = std::getenv("DISPLAY")) eski_ekran_ = d;
        ::setenv("DISPLAY", ekran_.c_str(), 1);
        y = std::make_unique<tk::Yorumlayici>();
        seridi_bagla();
        Kutular kutular;
        kutular.evet_hayir_iptal = [](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return std::optional<bool>(false);
        };
        kutular.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
        };
        kutular.dosya = [](const std::string&, const Kutular::DosyaSorusu&) { return std::string(); };
        n = std::make_unique<NestPenceresi>(*y, ".", nullptr, ornek::iki_levhali(), kutular);
        s = nest_seridi(*n);
        ASSERT_TRUE(s);
    }
    void TearDown() override {
        n.reset();
        y.reset();
        if (wm_ > 0) {
            ::kill(wm_, SIGTERM);
            ::waitpid(wm_, nullptr, 0);
        }
        xvfb_.reset();
        if (!eski_ekran_.empty()) ::setenv("DISPLAY", eski_ekran_.c_str(), 1);
        if (!ev_.empty()) std::filesystem::remove_all(ev_);
    }
    // The width the ribbon's shown parts ask for.
    long long gereken() {
        y->guncelle_bosta();
        long long top = 0;
        for (const std::string& c : y->cagir("winfo", "children", s->serit_cercevesi).metinler())
            if (y->cagir("winfo", "manager", c).metin() == "pack") top += y->cagir("winfo", "reqwidth", c).tam();
        return top;
    }
    bool buyuk() { return y->cagir("wm", "attributes", n->pen(), "-zoomed").mantik(); }

    std::unique_ptr<velmorak::test::KucukEkran> xvfb_;
    pid_t wm_ = -1;
    std::string ekran_, eski_ekran_;
    std::filesystem::path ev_;
    std::unique_ptr<tk::Yorumlayici> y;
    std::unique_ptr<NestPenceresi> n;
    NestSeridi* s = nullptr;
};

// Maximised by the window manager, back to 810 pixels and maximised again:
// each change the system reports gives one fit for the width it leaves, so
// nothing is cut at 810 and the maximised window gets its full fit back.
TEST_F(PencereYoneticisiTest, BuyutmeVeGeriAlmaSigdirir) {
    y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    y->cagir("wm", "geometry", n->pen(), "810x700+0+0");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "width", n->pen()).tam() == 810 && s->sigdirma_sayisi > 0; },
                         velmorak::test::BEKLEME));
    y->bekle([] { return false; }, 1700ms);  // the state binding comes 1.5 s after the window
    long long genis_gereken = 0;
    for (const bool hedef : {true, false, true}) {
        const int once = s->sigdirma_sayisi;
        y->cagir("wm", "attributes", n->pen(), "-zoomed", hedef ? 1 : 0);
        ASSERT_TRUE(y->bekle([&] { return buyuk() == hedef; }, velmorak::test::BEKLEME)) << hedef;
        ASSERT_TRUE(y->bekle([&] { return s->sigdirma_sayisi > once && !s->sigdirma_bekliyor(); }, velmorak::test::BEKLEME)) << hedef;
        y->bekle([] { return false; }, 200ms);
        EXPECT_EQ(s->_son_pencere_durumu, hedef ? "zoomed" : "normal");
        const long long w = y->cagir("winfo", "width", n->pen()).tam();
        EXPECT_TRUE(hedef ? w > 1300 : w == 810) << w;
        EXPECT_LE(gereken(), w) << hedef;
        if (hedef && genis_gereken == 0) {
            genis_gereken = gereken();
        } else if (hedef) {
            EXPECT_EQ(gereken(), genis_gereken);  // the same fit as the first time at this width
        }
    }
}

// The top bar's "Yardım": its tooltip opens after the wait and a click,
// which opens the help window, closes it (it stood above the help window).
TEST_F(SeritTest, YardimTiklanincaIpucuKapanir) {
    const std::string yardim = u->simgeler.back();
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", yardim).mantik(); }, velmorak::test::BEKLEME));
    auto kutu = [&] {
        for (const std::string& c : y->cagir("winfo", "children", yardim).metinler())
            if (c.find(".ipucu") != std::string::npos) return c;
        return std::string();
    };
    auto yardim_penceresi = [&] {
        for (const std::string& c : y->cagir("winfo", "children", n->pen()).metinler())
            if (c.find(".yardim") != std::string::npos) return true;
        return false;
    };
    y->cagir("event", "generate", yardim, "<Enter>", "-x", 4, "-y", 4);
    ASSERT_TRUE(y->bekle([&] { return !kutu().empty(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(y->cagir(kutu() + ".l", "cget", "-text").metin(), "Yardım");
    y->cagir("event", "generate", yardim, "<ButtonPress-1>", "-x", 4, "-y", 4);
    y->cagir("event", "generate", yardim, "<ButtonRelease-1>", "-x", 4, "-y", 4);
    EXPECT_TRUE(yardim_penceresi());
    EXPECT_EQ(kutu(), "");
}

}  // namespace
