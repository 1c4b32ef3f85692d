// The home screen: its logic without Tk, and the screen itself in the shell
// under Xvfb (recent projects with thumbnails, section switches that release
// the card pictures, the search filter, the wheel over the cards only).
#include "ortak/kutu_kaydi.h"
#include "app/ana_ekran.h"
#include "app/ayar_deposu.h"
#include "app/fiyat_ayarlari.h"
#include "import/onizleme.h"
#include "core/json.h"
#include "system/uygulama_yollari.h"
#include "tk/eksik_kaydi.h"
#include "ortak/bekleme.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace velmorak::app {
namespace {

using namespace std::chrono_literals;

TEST(AnaEkranMantik, Metinler) {
    for (auto [ad, h] : std::vector<std::pair<const char*, const char*>>{
             {"", "K"}, {"ahmet yılmaz", "AY"}, {"Ali Rıza Demir", "AR"}, {"ismail", "I"}, {"ılgaz", "I"}, {"   ", ""}})
        EXPECT_EQ(bas_harfler(ad), h) << ad;
    EXPECT_EQ(kisa_ad("kisa.dxf"), "kisa.dxf");
    const std::string uzun = "abcdefghijklmnopqrstuvwxyz1234.dxf";
    EXPECT_EQ(kisa_ad(uzun), uzun.substr(0, 27) + "…");
    std::string c30, c27;
    for (int i = 0; i < 30; ++i) c30 += "ç";
    for (int i = 0; i < 27; ++i) c27 += "ç";
    EXPECT_EQ(kisa_ad(c30), c27 + "…");  // characters, not bytes
    for (auto [d, n] : std::vector<std::pair<int, int>>{{120, -3}, {-120, 3}, {240, -6}, {30, -1}, {-30, 1}})
        EXPECT_EQ(tekerlek_birimi(d), n);
    EXPECT_EQ(tarih_satiri("/yok/dosya.nest"), "Dosya bulunamadı");
    // Four cards, two columns; the filter hides without gaps.
    const auto y = kart_yerlesimi(520, 256, {"a.nest", "b.nest", "ab.nest", "c.nest"}, "a");
    EXPECT_EQ(y.sutun, 2);
    EXPECT_EQ(y.kartlar[0].hucre, std::make_pair(0, 0));
    EXPECT_FALSE(y.kartlar[1].hucre);
    EXPECT_EQ(y.kartlar[2].hucre, std::make_pair(1, 0));
    EXPECT_EQ(y.satir, 1);
    EXPECT_EQ(kart_yerlesimi(100, 256, {"a"}, "").sutun, 1);
}

// A folder's path in lines no wider than the room (one character is one
// unit here): broken after its separators, a piece too wide by itself
// between characters, nothing lost.
TEST(AnaEkranMantik, YolSatirlaraBolunur) {
    const auto olc = [](const std::string& m) {
        return static_cast<double>(std::count_if(m.begin(), m.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    const struct {
        const char *yol, *yer_metni;
        double yer;
    } durumlar[] = {
        {"/tmp/a/b", "/tmp/a/b", 8},
        {"/tmp/uzun/klasör/parca_kutuphanesi", "/tmp/uzun/\nklasör/\nparca_kutu\nphanesi", 10},
        {"C:\\Kullanıcılar\\ali\\kütüphane", "C:\\\nKullanıcıl\nar\\ali\\\nkütüphane", 10},
        {"abc", "a\nb\nc", 0.5},
        {"", "", 0},
    };
    for (const auto& d : durumlar) {
        const std::string r = yolu_sar(d.yol, d.yer, olc);
        EXPECT_EQ(r, d.yer_metni) << d.yol;
        std::string birlesik;
        for (char c : r)
            if (c != '\n') birlesik += c;
        EXPECT_EQ(birlesik, d.yol);
    }
}

TEST(AnaEkranMantik, MenuSikligi) {
    // The design's spacing while it fits, then the next tighter one, the
    // tightest when none fits.
    const std::array<int, MENU_SIKLIK_SAYISI> gereken = {850, 700, 600};
    for (auto [h, s] : std::vector<std::pair<int, int>>{{1000, 0}, {850, 0}, {849, 1}, {768, 1}, {650, 2}, {500, 2}})
        EXPECT_EQ(menu_sikligi(h, gereken), s) << h;
}

// A stored library folder that cannot be made (a drive gone, a file in its
// place) gives the default folder and the reason, and stays stored.
TEST(AnaEkranMantik, KutuphaneKlasoruAcilamazsaVarsayilan) {
    const fs::path k = fs::temp_directory_path() / ("h53_kut_" + std::to_string(::getpid()));
    fs::remove_all(k);
    fs::create_directories(k);
    program_klasoru_ayarla(k / "veri");
    std::ofstream(k / "dosya") << "x";
    Json a = {{"parca_kutuphanesi", (k / "dosya" / "kutuphane").string()}};
    EXPECT_THROW(kutuphane_klasoru(a), std::exception);
    std::string neden;
    EXPECT_EQ(kullanilacak_kutuphane(a, neden), k / "veri" / "parca_kutuphanesi");
    EXPECT_FALSE(neden.empty());
    EXPECT_TRUE(fs::is_directory(k / "veri" / "parca_kutuphanesi"));
    EXPECT_EQ(a["parca_kutuphanesi"], (k / "dosya" / "kutuphane").string());
    a["parca_kutuphanesi"] = (k / "kut").string();
    EXPECT_EQ(kullanilacak_kutuphane(a, neden), k / "kut");
    EXPECT_TRUE(neden.empty());
    fs::remove_all(k);
}

TEST(AnaEkranMantik, KutuphaneKopyasiKendiUzerineYapilmaz) {
    const fs::path k = fs::temp_directory_path() / ("h31_kut_" + std::to_string(::getpid()));
    fs::remove_all(k);
    fs::create_directories(k / "kut");
    std::ofstream(k / "kut" / "p.dxf") << "0\nEOF\n";
    std::ofstream(k / "q.dxf") << "0\nSECTION\n0\nEOF\n";
    // The library's own file chosen again: refused, its content kept.
    EXPECT_THROW(kutuphaneye_kopyala(k / "kut" / "p.dxf", k / "kut"), DosyaHatasi);
    EXPECT_EQ(fs::file_size(k / "kut" / "p.dxf"), 6u);
    EXPECT_THROW(proje_kopyala(k / "q.dxf", k / "." / "q.dxf"), DosyaHatasi);
    EXPECT_EQ(fs::file_size(k / "q.dxf"), 16u);
    // An ordinary copy keeps the time, so the listing sorts it by it.
    fs::last_write_time(k / "q.dxf", fs::last_write_time(k / "kut" / "p.dxf") - 1h);
    const fs::path h = kutuphaneye_kopyala(k / "q.dxf", k / "kut");
    EXPECT_EQ(fs::last_write_time(h), fs::last_write_time(k / "q.dxf"));
    EXPECT_EQ(kutuphane_dosyalari(k / "kut"),
              (std::vector<std::string>{(k / "kut" / "p.dxf").string(), (k / "kut" / "q.dxf").string()}));
    fs::remove_all(k);
}

class AnaEkranPencere : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        klasor = fs::temp_directory_path() / ("h31_ana_" + std::to_string(::getpid()));
        fs::remove_all(klasor);
        fs::create_directories(klasor / "projeler");
        program_klasoru_ayarla(klasor / "veri");
        kancalar() = {};
        ana_ekran_kur();
        y = std::make_unique<tk::Yorumlayici>();
    }
    void TearDown() override {
        u.reset();
        y.reset();
        kancalar() = {};
        fs::remove_all(klasor);
    }
    // A project of one sheet with `n` placed squares.
    fs::path proje(const std::string& ad, int n) {
        Json kopyalar = Json::array();
        for (int i = 0; i < n; ++i) kopyalar.push_back({0, 0, false, 20 + 220 * i, 20});
        Json geo = Json::object();
        geo["dis"] = Json::array({Json::array({0, 0}), Json::array({200, 0}), Json::array({200, 200}), Json::array({0, 200})});
        Json parca = Json::object();
        parca["geo"] = geo;
        Json levha = Json::object();
        levha["g"] = 1500;
        levha["y"] = 1000;
        levha["parcalar"] = kopyalar;
        Json p = Json::object();
        p["parcalar"] = Json::array({parca});
        p["levhalar"] = Json::array({levha});
        const fs::path yol = klasor / "projeler" / ad;
        std::ofstream(yol) << json_yaz(p);
        return yol;
    }
    void baslat(const Json& ayarlar) {
        fs::create_directories(klasor / "veri");
        std::ofstream(klasor / "veri" / "ayarlar.json") << json_yaz(ayarlar);
        UygulamaSecenekleri s;
        s.ayar_dosyasi = klasor / "veri" / "ayarlar.json";
        s.ekran_goruntusu = false;
        s.cokme_yakala = false;
        s.tek_kopya_dinle = false;
        Kutular k;
        k.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik,
                         const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin}); mesajlar.push_back(tur + "|" + baslik + "|" + metin); };
        k.evet_hayir = [](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return false;
        };
        k.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
        s.kutular = k;
        u = std::make_unique<Uygulama>(*y, std::move(s));
        kancalar().ana_ekran(*u);
        y->cagir("wm", "deiconify", ".");
        y->cagir("wm", "geometry", ".", "1360x820+0+0");
        y->cagir("update");
        ekran = static_cast<AnaEkran*>(u->ana_ekran_nesnesi.get());
    }
    int foto_sayisi() {
        int n = 0;
        for (const std::string& ad : y->cagir("image", "names").metinler())
            n += y->cagir("image", "type", ad).metin() == "photo";
        return n;
    }
    bool resimler_hazir() {
        return y->bekle([&] { return ekran->bekleyen_resim() == 0; }, velmorak::test::BEKLEME);
    }
    fs::path klasor;
    std::unique_ptr<tk::Yorumlayici> y;
    std::unique_ptr<Uygulama> u;
    AnaEkran* ekran = nullptr;
    std::vector<std::string> mesajlar;
};

TEST_F(AnaEkranPencere, SonProjelerResimleriyle) {
    const fs::path a = proje("flans.nest", 3), b = proje("kapak.nest", 1), c = proje("braket.nest", 2);
    baslat({{"son_dosyalar", {a.string(), "/yok/gitti.nest", b.string(), c.string()}}});
    ASSERT_NE(ekran, nullptr);
    EXPECT_EQ(ekran->bolum(), "son");
    EXPECT_EQ(y->cagir(ekran->menu_yazisi("son"), "cget", "-foreground").metin(), VURGU);
    ASSERT_EQ(ekran->kartlar().size(), 3u);  // the missing project is not shown
    EXPECT_EQ(ekran->kartlar()[1]->yol, b.string());
    ASSERT_TRUE(resimler_hazir());
    for (const auto& k : ekran->kartlar()) {
        EXPECT_FALSE(k->resim.ad().empty()) << k->yol;
        EXPECT_EQ(y->cagir(k->resim_etiketi, "cget", "-image").metin(), k->resim.ad());
        EXPECT_EQ(y->cagir("image", "width", k->resim.ad()).tam(), u->_px(KART_G));
    }
    // The card canvas shows them side by side in the first row.
    const auto k0 = y->cagir(ekran->kart_tuval(), "coords", *ekran->kartlar()[0]->pencere).metinler();
    const auto k1 = y->cagir(ekran->kart_tuval(), "coords", *ekran->kartlar()[1]->pencere).metinler();
    EXPECT_EQ(k0, (std::vector<std::string>{"0.0", "0.0"}));
    EXPECT_EQ(k1[1], "0.0");
    EXPECT_GT(std::stod(k1[0]), 0);
}

TEST_F(AnaEkranPencere, BolumDegisimiResimSizdirmaz) {
    std::vector<std::string> son;
    for (int i = 0; i < 5; ++i) son.push_back(proje("is" + std::to_string(i) + ".nest", i + 1).string());
    baslat({{"son_dosyalar", son}});
    ASSERT_TRUE(resimler_hazir());
    // One visit of the library first: its toolbar icons join the icon
    // service's cache, which keeps them for the run.
    ekran->bolum_sec("kutuphane");
    ekran->bolum_sec("son");
    ASSERT_TRUE(resimler_hazir());
    const int once = foto_sayisi();
    for (int i = 0; i < 10; ++i) {
        // Through the menu, as a person clicks it.
        const std::string hedef = i % 2 ? "son" : "kutuphane";
        y->cagir("event", "generate", ekran->menu_yazisi(hedef), "<Button-1>");
        y->cagir("update");
        ASSERT_EQ(ekran->bolum(), hedef);
        ASSERT_TRUE(resimler_hazir());
    }
    EXPECT_EQ(ekran->bolum(), "son");
    EXPECT_EQ(ekran->kartlar().size(), 5u);
    EXPECT_EQ(foto_sayisi(), once);
    // The library is empty: its hint names the drawing format.
    ekran->bolum_sec("kutuphane");
    y->cagir("update");
    EXPECT_NE(y->cagir(ekran->kart_tuval() + ".ipucu", "cget", "-text").metin().find("DXF"), std::string::npos);
    EXPECT_LT(foto_sayisi(), once);
}

TEST_F(AnaEkranPencere, AramaKartlariSuzer) {
    const fs::path a = proje("flans_A.nest", 1), b = proje("kapak.nest", 1), c = proje("FLANS_b.nest", 1);
    baslat({{"son_dosyalar", {a.string(), b.string(), c.string()}}});
    EXPECT_EQ(y->cagir(ekran->arama(), "get").metin(), "ara");  // the placeholder
    EXPECT_EQ(ekran->arama_metni(), "");
    y->cagir("focus", "-force", ekran->arama());
    y->cagir("update");
    EXPECT_EQ(y->cagir(ekran->arama(), "get").metin(), "");
    y->cagir(ekran->arama(), "insert", "end", "Flans");
    y->cagir("update");
    auto durum = [&](std::size_t i) {
        return y->cagir(ekran->kart_tuval(), "itemcget", *ekran->kartlar()[i]->pencere, "-state").metin();
    };
    EXPECT_EQ(durum(0), "normal");
    EXPECT_EQ(durum(1), "hidden");
    EXPECT_EQ(durum(2), "normal");
    // The second match moved into the freed place.
    const auto yer = y->cagir(ekran->kart_tuval(), "coords", *ekran->kartlar()[2]->pencere).metinler();
    ASSERT_EQ(yer.size(), 2u);
    EXPECT_EQ(std::stod(yer[0]), u->_px(KART_G + 26));
    EXPECT_EQ(std::stod(yer[1]), 0.0);
    y->cagir(ekran->arama(), "delete", 0, "end");
    y->cagir("update");
    EXPECT_EQ(durum(1), "normal");
}

// The search and the cards' keys are lower-cased by the Turkish rules on
// both sides: I is ı and İ is i, so capitals typed find the library's names.
TEST_F(AnaEkranPencere, AramaTurkceBuyukKucukHarf) {
    const fs::path kut = klasor / "kut";
    fs::create_directories(kut);
    const std::vector<std::string> adlar = {"ışık_kapağı.dxf", "izmir_plaka.dxf", "DİŞLİ_PANEL.dxf", "ISTAKOZ.dxf"};
    for (const std::string& ad : adlar) std::ofstream(kut / ad) << "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    baslat({{"parca_kutuphanesi", kut.string()}});
    ekran->bolum_sec("kutuphane");
    y->cagir("update");
    ASSERT_EQ(ekran->kartlar().size(), adlar.size());
    y->cagir("focus", "-force", ekran->arama());
    y->cagir("update");
    const std::vector<std::pair<std::string, std::string>> tablo = {
        {"IŞIK", "ışık_kapağı.dxf"}, {"İZMİR", "izmir_plaka.dxf"}, {"dişli", "DİŞLİ_PANEL.dxf"},
        {"  Işık_KAPAĞI ", "ışık_kapağı.dxf"}, {"ıstakoz", "ISTAKOZ.dxf"}};
    for (const auto& [aranan, bulunan] : tablo) {
        y->cagir(ekran->arama(), "delete", 0, "end");
        y->cagir(ekran->arama(), "insert", "end", aranan);
        y->cagir("update");
        std::vector<std::string> gorunen;
        for (const auto& k : ekran->kartlar())
            if (y->cagir(ekran->kart_tuval(), "itemcget", *k->pencere, "-state").metin() == "normal")
                gorunen.push_back(fs::path(k->yol).filename().string());
        EXPECT_EQ(gorunen, std::vector<std::string>{bulunan}) << aranan;
    }
}

TEST_F(AnaEkranPencere, FiyatBolumuVeTekerlek) {
    std::vector<std::string> son;
    for (int i = 0; i < 12; ++i) son.push_back(proje("is" + std::to_string(i) + ".nest", 1).string());
    baslat({{"son_dosyalar", son}});
    const std::string c = ekran->kart_tuval();
    y->cagir("update");
    auto ust = [&] { return std::stod(y->cagir(c, "yview").metinler()[0]); };
    EXPECT_EQ(ust(), 0.0);
    // Over the cards the wheel scrolls them; over the menu it does not.
    y->cagir("event", "generate", c, "<Motion>", "-warp", 1, "-x", 100, "-y", 100);
    y->cagir("update");
    y->cagir("event", "generate", c, "<Button-5>", "-x", 100, "-y", 100);
    y->cagir("update");
    const double sonra = ust();
    EXPECT_GT(sonra, 0.0);
    y->cagir("event", "generate", ekran->menu_yazisi("son"), "<Button-5>");
    y->cagir("update");
    EXPECT_EQ(ust(), sonra);
    // The price section packs the shell's price frame; a switch away keeps it.
    ekran->bolum_sec("fiyat");
    y->cagir("update");
    EXPECT_EQ(y->cagir("winfo", "manager", u->fiyat_cerceve()).metin(), "pack");
    ekran->bolum_sec("son");
    EXPECT_TRUE(y->var_mi(u->fiyat_cerceve()));
    EXPECT_EQ(y->cagir("winfo", "manager", u->fiyat_cerceve()).metin(), "");
    // The parameter library is embedded in its section.
    ekran->bolum_sec("parametre");
    y->cagir("update");
    EXPECT_GT(y->cagir("winfo", "children", ekran->icerik()).metinler().size(), 0u);
    ekran->bolum_sec("son");
}

// A library card: the pointer over it shows the grey "⋯" and the accent
// border; a left click opens the library's two-entry menu, not the card's
// context menu; a drawing that cannot be copied into the library is told
// as "Kopyalanamadı:".
TEST_F(AnaEkranPencere, KutuphaneKartiKucukMenuVeKopyaHatasi) {
    const fs::path kut = klasor / "kutuphane";
    fs::create_directories(kut);
    std::ofstream(kut / "flans.dxf") << "0\nEOF\n";
    baslat({{"parca_kutuphanesi", kut.string()}});
    ekran->bolum_sec("kutuphane");
    y->cagir("update");
    ASSERT_EQ(ekran->kartlar().size(), 1u);
    const auto& k = *ekran->kartlar()[0];
    y->cagir("event", "generate", k.resim_etiketi, "<Enter>");
    EXPECT_EQ(y->cagir(k.cerceve + ".satir.uc", "cget", "-foreground").metin(), "#6B7280");
    EXPECT_EQ(y->cagir(k.cerceve + ".kutu", "cget", "-background").metin(), VURGU);
    const long long rx = y->cagir("winfo", "rootx", k.resim_etiketi).tam() + 5;
    const long long ry = y->cagir("winfo", "rooty", k.resim_etiketi).tam() + 5;
    y->cagir("event", "generate", k.resim_etiketi, "<Button-1>", "-x", 5, "-y", 5, "-rootx", rx, "-rooty", ry);
    const std::string m = ".ana_ekran_kutuphane_menusu";
    ASSERT_TRUE(y->var_mi(m));
    EXPECT_EQ(y->cagir(m, "index", "end").tam(), 1);
    EXPECT_EQ(y->cagir(m, "entrycget", 0, "-label").metin(), "Yeni yuvada kullan…");
    EXPECT_EQ(y->cagir(m, "entrycget", 1, "-label").metin(), "Klasörde göster");
    EXPECT_FALSE(y->var_mi(".ana_ekran_kart_menusu"));
    y->cagir("destroy", m);
    y->cagir("update");
    // The file chooser answers a drawing that is not there.
    y->cagir("proc", "tk_getOpenFile", "args", "return [list " + (klasor / "yok.dxf").string() + "]");
    ekran->kutuphaneye_ekle();
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_EQ(mesajlar.back().rfind("hata|Kütüphane|Kopyalanamadı:\nyok.dxf: ", 0), 0u) << mesajlar.back();
}

// The widget under `ust` whose text is `metin` (labels only), or "".
std::string yazili(tk::Yorumlayici& y, const std::string& ust, const std::string& metin) {
    for (const std::string& c : y.cagir("winfo", "children", ust).metinler()) {
        if (y.cagir("winfo", "class", c).metin() == "Label") {
            std::string m = y.cagir(c, "cget", "-text").metin();
            while (!m.empty() && m.front() == ' ') m.erase(m.begin());
            if (m == metin) return c;
        }
        if (std::string w = yazili(y, c, metin); !w.empty()) return w;
    }
    return "";
}

TEST_F(AnaEkranPencere, TelefonVeYeniCizimKabugaGider) {
    std::vector<std::string> telefon;
    int cizim = 0;
    baslat(Json::object());
    kancalar().telefon_penceresi = [&](Uygulama&, const std::string& ust) { telefon.push_back(ust); };
    kancalar().yeni_cizim = [&](Uygulama&) { ++cizim; };
    // The phone item at the foot of the left menu opens over the root window
    // when no nesting window is open.
    const std::string t = yazili(*y, ".", "Telefon");
    ASSERT_FALSE(t.empty());
    y->cagir("event", "generate", t, "<Button-1>");
    EXPECT_EQ(telefon, (std::vector<std::string>{"."}));
    u->telefon_penceresi(".x");  // a parent given is kept
    EXPECT_EQ(telefon.back(), ".x");
    const std::string c = yazili(*y, ".", "Yeni çizim oluştur");
    ASSERT_FALSE(c.empty());
    y->cagir("event", "generate", c, "<Button-1>");
    EXPECT_EQ(cizim, 1);
}


// The price tool as the shell sees it, noting what it is handed and which
// home-screen section was shown at that moment.
class SahteFiyatAraci : public FiyatAraciArayuzu {
public:
    explicit SahteFiyatAraci(Uygulama& u) : u_(u) {}
    void ayarlari_kaydet_disaridan() override {}
    void dosyayi_isle(const std::string& yol) override {
        auto* e = static_cast<AnaEkran*>(u_.ana_ekran_nesnesi.get());
        islenen.push_back(yol + "|" + (e ? e->bolum() : std::string("-")));
    }
    void dosya_elle_ac() override { islenen.push_back("elle"); }
    FiyatDegiskenleri& degiskenler() override { return d_; }
    static inline std::vector<std::string> islenen;

private:
    Uygulama& u_;
    FiyatDegiskenleri d_;
};

// A price file opened from the shell is priced in the price section, which
// is shown first.
TEST_F(AnaEkranPencere, FiyatDosyasiFiyatBolumundeAcilir) {
    SahteFiyatAraci::islenen.clear();
    kancalar().fiyat_araci = [](Uygulama& u, const std::string&) -> std::unique_ptr<FiyatAraciArayuzu> {
        return std::make_unique<SahteFiyatAraci>(u);
    };
    baslat(Json::object());
    ASSERT_EQ(ekran->bolum(), "son");
    const std::string sonuc = (klasor / "is.nrp2").string(), paket = (klasor / "IS.LXDS").string();
    u->_dosyalari_ac({sonuc, (klasor / "not.txt").string(), paket});
    EXPECT_EQ(SahteFiyatAraci::islenen, (std::vector<std::string>{sonuc + "|fiyat", paket + "|fiyat"}));
    EXPECT_EQ(ekran->bolum(), "fiyat");
    EXPECT_EQ(y->cagir(ekran->menu_yazisi("fiyat"), "cget", "-foreground").metin(), VURGU);
    // The section's own button opens one file by hand through the price tool.
    const std::string ac = yazili(*y, u->fiyat_cerceve(), ".nrp2 dosyası aç");
    ASSERT_FALSE(ac.empty());
    y->cagir("update");
    y->cagir("event", "generate", ac, "<Button-1>");
    EXPECT_EQ(SahteFiyatAraci::islenen.back(), "elle");
}

// The price section: the price tool's column of 440 px beside a help column
// (title, help, "Fiyat ayarları" and ".nrp2 dosyası aç") built once however
// often the section is shown; the parameter section has its title.
TEST_F(AnaEkranPencere, FiyatBolumuYardimSutunuVeParametreBasligi) {
    // The settings window opened below detects its compute unit: the
    // processor, without probing the graphics libraries.
    baslat(Json{{"hesap_birimi", "CPU"}});
    for (const char* b : {"fiyat", "son", "fiyat", "fiyat"}) ekran->bolum_sec(b);
    y->cagir("update");
    const std::string f = u->fiyat_cerceve();
    EXPECT_EQ(y->cagir("winfo", "width", u->fiyat_ic()).tam(), u->_px(440));
    int baslik = 0, ayar = 0;
    for (const std::string& c : y->cagir("winfo", "children", f + ".bilgi").metinler())
        baslik += y->cagir("winfo", "class", c).metin() == "Label" &&
                  y->cagir(c, "cget", "-text").metin() == "Fiyat teklifi";
    EXPECT_EQ(baslik, 1);
    EXPECT_EQ(y->cagir("winfo", "children", f).metinler().size(), 2u);  // the tool's column and the help column
    EXPECT_NE(y->cagir(f + ".bilgi.yardim", "cget", "-text").metin().find("'Fiyat ayarları'"), std::string::npos);
    // The help is never cut: at a laptop's width it wraps inside its column.
    y->cagir("wm", "geometry", ".", "1100x700");
    y->cagir("update");
    EXPECT_LE(y->cagir("winfo", "reqwidth", f + ".bilgi.yardim").tam(), y->cagir("winfo", "width", f + ".bilgi").tam());
    const std::string ayarlar = yazili(*y, f, "Fiyat ayarları");
    ASSERT_FALSE(ayarlar.empty());
    ASSERT_FALSE(yazili(*y, f, ".nrp2 dosyası aç").empty());
    y->cagir("event", "generate", ayarlar, "<Button-1>");
    y->cagir("event", "generate", ayarlar, "<Button-1>");  // raises the open one
    for (const std::string& c : y->cagir("winfo", "children", ".").metinler())
        ayar += y->cagir("winfo", "class", c).metin() == "Toplevel" && y->cagir("wm", "title", c).metin() == "Ayarlar";
    EXPECT_EQ(ayar, 1);
    ekran->bolum_sec("parametre");
    y->cagir("update");
    EXPECT_FALSE(yazili(*y, ekran->icerik(), "Kesim parametreleri").empty());
    EXPECT_FALSE(yazili(*y, ekran->icerik(),
                        "CypNest (.nsds) / CypCut (.lxds) dosyalarından makine parametrelerini toplu içe aktarın. Yuvada "
                        "F2 ile katmanlara atanır; süre ve fiyat bu değerlerden hesaplanır.")
                     .empty());
}

// On the most common laptop screen every item of the left menu, the foot's
// "Çıkış" too, lies inside the window; on a large screen the design's
// spacing stays.
TEST_F(AnaEkranPencere, DizustuEkrandaMenuninHepsiGorunur) {
    baslat(Json::object());
    for (const auto& [g, h] : std::vector<std::pair<int, int>>{{1366, 728}, {1366, 680}, {1600, 1000}}) {
        y->cagir("wm", "geometry", ".", std::to_string(g) + "x" + std::to_string(h) + "+0+0");
        y->cagir("update");
        const long long alt = y->cagir("winfo", "rooty", ".").tam() + y->cagir("winfo", "height", ".").tam();
        ASSERT_EQ(y->cagir("winfo", "height", ".").tam(), h);
        long long onceki = 0;
        for (const char* k : {"son", "kutuphane", "parametre", "fiyat", "telefon", "guncelleme", "ayar", "cikis"}) {
            const std::string w = ekran->menu_yazisi(k);
            ASSERT_FALSE(w.empty()) << k;
            const long long ust = y->cagir("winfo", "rooty", w).tam();
            const long long boy = y->cagir("winfo", "height", w).tam();
            EXPECT_EQ(y->cagir("winfo", "ismapped", w).tam(), 1) << h << " " << k;
            EXPECT_GE(boy, y->cagir("winfo", "reqheight", w).tam()) << h << " " << k;  // not squeezed
            EXPECT_LE(ust + boy, alt) << h << " " << k;
            EXPECT_GT(ust, onceki) << h << " " << k;  // in order, none over another
            onceki = ust + boy - 1;
        }
        if (h == 1000) { EXPECT_EQ(ekran->siklik(), 0); }
    }
    // Clicking the foot's "Çıkış" at its place leaves the program.
    y->cagir("wm", "geometry", ".", "1366x728+0+0");
    y->cagir("update");
    y->cagir("event", "generate", ekran->menu_yazisi("cikis"), "<Button-1>", "-x", 3, "-y", 3);
    EXPECT_FALSE(u->ana_ekran_nesnesi);
    ekran = nullptr;
    bool kok = true;
    try {
        kok = y->var_mi(".");
    } catch (const std::exception&) {
        kok = false;
    }
    EXPECT_FALSE(kok);
}

// On a 1024 × 700 window every section shows its buttons, hints and table
// whole: a button row too wide for its column narrows or stands in a column,
// a hint wraps, the parameter table scrolls sideways.
TEST_F(AnaEkranPencere, DarPenceredeHerBolumunYazisiTam) {
    // a library folder far longer than the line it stands on, whatever the
    // temporary folder's name
    const fs::path kutuphane = klasor / (std::string(150, 'k') + "_parca_kutuphanesi_klasoru");
    baslat({{"parca_kutuphanesi", kutuphane.string()}});
    for (const char* g : {"1024x700+0+0", "1366x768+0+0"}) {
        y->cagir("wm", "geometry", ".", g);
        for (const char* k : {"son", "kutuphane", "parametre", "fiyat"}) {
            ekran->bolum_sec(k);
            y->cagir("update");
            y->cagir("update");
            EXPECT_EQ(tk::kirpik_metinler(*y, "."), std::vector<std::string>{}) << g << " " << k;
        }
    }
}

// On a laptop's short screen (1024 x 700, as the window gets it less a
// frame) and a common one, in either language, the price section's two
// buttons under its help stand whole inside the help column.
TEST_F(AnaEkranPencere, KisaEkrandaFiyatDugmeleriTam) {
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    for (const char* dil_kodu : {"tr", "en"}) {
        dil::kur(dil_kodu);
        baslat(Json::object());
        for (const char* g : {"1024x660+0+0", "1024x700+0+0", "980x660+0+0", "900x660+0+0", "1366x728+0+0"}) {
            y->cagir("wm", "geometry", ".", g);
            ekran->bolum_sec("fiyat");
            y->cagir("update");
            y->cagir("update");
            const std::string bilgi = u->fiyat_cerceve() + ".bilgi";
            const long long alt = y->cagir("winfo", "rooty", bilgi).tam() + y->cagir("winfo", "height", bilgi).tam();
            for (const char* d : {".dugmeler.ayar", ".dugmeler.ac"}) {
                const std::string w = bilgi + d;
                ASSERT_TRUE(y->var_mi(w)) << w;
                EXPECT_GE(y->cagir("winfo", "height", w).tam(), y->cagir("winfo", "reqheight", w).tam())
                    << dil_kodu << " " << g << " " << d;
                EXPECT_LE(y->cagir("winfo", "rooty", w).tam() + y->cagir("winfo", "height", w).tam(), alt)
                    << dil_kodu << " " << g << " " << d;
            }
            EXPECT_EQ(tk::kirpik_metinler(*y, bilgi), std::vector<std::string>{})
                << dil_kodu << " " << g << " " << y->cagir("winfo", "width", bilgi).tam();
        }
        u.reset();
        y = std::make_unique<tk::Yorumlayici>();
    }
}

// A library folder that cannot be made is told once and the default folder
// is shown instead; nothing is thrown out of the section.
TEST_F(AnaEkranPencere, KutuphaneKlasoruAcilamazsaVarsayilanGosterilir) {
    std::ofstream(klasor / "dosya") << "x";
    baslat({{"parca_kutuphanesi", (klasor / "dosya" / "kut").string()}});
    ASSERT_NO_THROW(ekran->bolum_sec("kutuphane"));
    ASSERT_NO_THROW(ekran->bolum_sec("kutuphane"));
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_TRUE(mesajlar[0].starts_with("hata|Kütüphane|Kütüphane klasörü açılamadı:\n")) << mesajlar[0];
    EXPECT_NE(mesajlar[0].find((klasor / "veri" / "parca_kutuphanesi").string()), std::string::npos);
    EXPECT_EQ(u->ayarlar()["parca_kutuphanesi"], (klasor / "dosya" / "kut").string());
}

// The card of a job draws its sheet as the nesting canvas does: a sheet of
// 1500 × 1000 lies wide, not turned on its side.
TEST_F(AnaEkranPencere, KartResmiLevhayiTuvalGibiCizer) {
    const fs::path p = proje("genis.nest", 2);
    const auto png = onizleme::proje_resmi(p, {230, 160});
    ASSERT_TRUE(png);
    baslat(Json::object());
    const std::string r = y->cagir("image", "create", "photo", "-file", png->string()).metin();
    const auto satirlar = y->cagir(r, "data").liste();
    int sol = 10000, sag = -1, ust = 10000, alt = -1;
    for (std::size_t j = 0; j < satirlar.size(); ++j) {
        const auto renkler = satirlar[j].metinler();
        for (std::size_t i = 0; i < renkler.size(); ++i) {
            if (renkler[i] == "#f2f4f7") continue;  // the background
            sol = std::min<int>(sol, static_cast<int>(i));
            sag = std::max<int>(sag, static_cast<int>(i));
            ust = std::min<int>(ust, static_cast<int>(j));
            alt = std::max<int>(alt, static_cast<int>(j));
        }
    }
    y->cagir("image", "delete", r);
    ASSERT_GE(sag, sol);
    EXPECT_GT(sag - sol, 1.3 * (alt - ust)) << sol << " " << sag << " " << ust << " " << alt;
}

// A recent job of one part of 400,000 points takes its picture's time on a
// worker: the home screen goes on meanwhile, and the card after it gets its
// picture first.
TEST_F(AnaEkranPencere, AgirProjeninResmiEkraniBeklemez) {
    Json dis = Json::array();
    for (int i = 0; i < 400'000; ++i) {
        const double a = 2 * M_PI * i / 400'000.0, r = i % 2 ? 380.0 : 400.0;
        dis.push_back(Json::array({500 + r * std::cos(a), 500 + r * std::sin(a)}));
    }
    Json parca = Json::object();
    parca["geo"] = Json::object({{"dis", dis}});
    Json levha = Json::object({{"g", 3000}, {"y", 1500}, {"parcalar", Json::array({Json::array({0, 0, false, 100, 100})})}});
    Json is_ = Json::object({{"parcalar", Json::array({parca})}, {"levhalar", Json::array({levha})}});
    const fs::path agir = klasor / "projeler" / "agir.nest";
    std::ofstream(agir) << json_yaz(is_);
    const fs::path hafif = proje("hafif.nest", 2);
    baslat({{"son_dosyalar", {agir.string(), hafif.string()}}});
    ASSERT_NE(ekran, nullptr);
    ASSERT_EQ(ekran->kartlar().size(), 2u);
    const auto& kartlar = ekran->kartlar();
    ASSERT_TRUE(y->bekle([&] { return !kartlar[1]->resim.ad().empty(); }, 30s));
    EXPECT_TRUE(kartlar[0]->resim.ad().empty());
    EXPECT_GT(ekran->bekleyen_resim(), 0u);
    ASSERT_TRUE(y->bekle([&] { return ekran->bekleyen_resim() == 0; }, 180s));
    EXPECT_FALSE(kartlar[0]->resim.ad().empty());
}

}  // namespace
}  // namespace velmorak::app
