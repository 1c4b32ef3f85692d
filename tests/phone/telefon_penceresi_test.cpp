// The phone connection window on a real interpreter: it starts the server
// (the QR code encodes the address it shows, the PIN is the server's), shows
// and disconnects signed-in phones, renews the PIN (not after "No"), keeps
// the start-at-launch switch in the settings, stops the server, and shows a
// failed start's reason.
#include <gtest/gtest.h>

#include "ortak/kutu_kaydi.h"
#include "dialogs/gui_ortak.h"
#include "ortak/gecici_klasor.h"
#include "phone/telefon_ortak.h"
#include "phone/telefon_penceresi.h"
#include "ortak/bekleme.h"
#include "ortak/kucuk_ekran.h"
#include "tk/tk.h"

namespace velmorak::telefon {
namespace {

struct PencereFiksturu : dialogs::test::DiyalogTest {
    test::GeciciKlasor klasor;
    test::AnaParcacik ana;
    std::shared_ptr<test::OrnekKaynak> kaynak = std::make_shared<test::OrnekKaynak>();
    std::unique_ptr<TelefonSunucusu> s;
    Json ayarlar = Json::object();
    int kayit = 0;
    bool cevap = true;
    std::vector<std::string> sorular;

    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        s = std::make_unique<TelefonSunucusu>(kaynak, test::loopback_ayari(klasor / "telefon", ana));
    }
    void TearDown() override {
        if (s) s->durdur();
        DiyalogTest::TearDown();
    }
    TelefonBaglami baglam() {
        TelefonBaglami b;
        b.y = y.get();
        b.sunucu = s.get();
        b.ayarlar = JsonYeri(&ayarlar);
        b.kaydet = [this] { ++kayit; };
        b.evet_hayir = [this](const std::string&, const std::string& baslik, const std::string& m) {
            velmorak::test::kutuya_gelen({baslik, m});
            sorular.push_back(m);
            return cevap;
        };
        return b;
    }
    // Texts of the window's labels and buttons, in order.
    std::vector<std::string> metinler(const TelefonPenceresi& w) {
        std::vector<std::string> r;
        for (const auto& c : dialogs::test::torunlar(*y, w.f())) {
            const std::string sinif = y->cagir("winfo", "class", c).metin();
            if (sinif == "Label" || sinif == "TButton" || sinif == "Checkbutton")
                r.push_back(y->cagir(c, "cget", "-text").metin());
        }
        return r;
    }
    std::string bul(const TelefonPenceresi& w, const std::string& metin) {
        for (const auto& c : dialogs::test::torunlar(*y, w.f())) {
            const std::string sinif = y->cagir("winfo", "class", c).metin();
            if ((sinif == "Label" || sinif == "TButton" || sinif == "Checkbutton") &&
                y->cagir(c, "cget", "-text").metin() == metin)
                return c;
        }
        return {};
    }
    bool var(const TelefonPenceresi& w, const std::string& parca) {
        for (const auto& m : metinler(w))
            if (m.find(parca) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PencereFiksturu, DisHizmetVeSonDurum) {
    TelefonBaglami b = baglam();
    b.bulut_sunucusu = [] { return std::string("telefon.ornek.test"); };
    b.bulut_durumu = [] { return std::string("İş telefona gönderildi (telefon.ornek.test)."); };
    TelefonPenceresi w(std::move(b), ".");
    EXPECT_TRUE(var(w, "Her yerden: işler kaydedilince ve yuva bitince kendiliğinden telefon.ornek.test'a gider."));
    const std::string d = bul(w, "Son durum: İş telefona gönderildi (telefon.ornek.test).");
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(y->cagir(d, "cget", "-foreground").metin(), YESIL);
    y->cagir("destroy", w.p());
}

TEST_F(PencereFiksturu, BaslatQrPinYenileDurdur) {
    TelefonPenceresi w(baglam(), ".");
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", w.p()).mantik(); }, velmorak::test::BEKLEME));
    EXPECT_EQ(y->cagir("wm", "title", w.p()).metin(), "Telefon bağlantısı");
    EXPECT_TRUE(var(w, "● Kapalı"));
    EXPECT_TRUE(var(w, "Son durum: Henüz gönderim yok."));
    EXPECT_FALSE(var(w, "Her yerden"));  // no outside service configured
    EXPECT_FALSE(var(w, "PIN:"));
    EXPECT_TRUE(w.qr_metni().empty());

    y->cagir(bul(w, "Başlat"), "invoke");
    ASSERT_TRUE(s->calisiyor());
    EXPECT_EQ(kayit, 1);
    EXPECT_TRUE(var(w, "● Açık"));
    const std::string adres = s->adres();
    EXPECT_EQ(w.qr_metni(), adres);
    EXPECT_FALSE(bul(w, adres).empty());
    // The picture shown is the QR code of that address, 7 pixels a module.
    std::string resim;
    for (const auto& c : dialogs::test::torunlar(*y, w.f()))
        if (y->cagir("winfo", "class", c).metin() == "Label" && !y->cagir(c, "cget", "-image").metin().empty())
            resim = y->cagir(c, "cget", "-image").metin();
    ASSERT_FALSE(resim.empty());
    const auto m = qr_matrisi(adres, 2);
    EXPECT_EQ(y->cagir("image", "width", resim).tam(), static_cast<long long>(m.size() * 7));
    for (std::size_t r = 0; r < m.size(); r += 3)
        for (std::size_t c = 0; c < m.size(); c += 3) {
            const auto px = y->cagir(resim, "get", static_cast<int>(c * 7 + 3), static_cast<int>(r * 7 + 3)).liste();
            EXPECT_EQ(px.at(0).tam() == 0, m[r][c]) << r << "," << c;
        }

    const std::string pin = s->pin();
    EXPECT_FALSE(bul(w, pin).empty());
    EXPECT_TRUE(var(w, "Bağlı telefon: 0"));
    EXPECT_TRUE(bul(w, "Hepsinin bağlantısını kes").empty());

    // A phone signs in; after a redraw it is counted and can be cut off.
    ASSERT_FALSE(test::giris_yap(adres, pin).empty());
    w._ciz();
    EXPECT_TRUE(var(w, "Bağlı telefon: 1"));
    y->cagir(bul(w, "Hepsinin bağlantısını kes"), "invoke");
    EXPECT_TRUE(var(w, "Bağlı telefon: 0"));

    // "No" keeps the PIN; "Yes" makes a new one and shows it.
    cevap = false;
    y->cagir(bul(w, "PIN'i değiştir"), "invoke");
    EXPECT_EQ(s->pin(), pin);
    cevap = true;
    y->cagir(bul(w, "PIN'i değiştir"), "invoke");
    EXPECT_EQ(sorular.size(), 3u);
    const std::string yeni = s->pin();
    EXPECT_FALSE(bul(w, yeni).empty());
    EXPECT_TRUE(bul(w, pin).empty() || yeni == pin);

    // The start-at-launch switch writes the setting at once.
    y->cagir(bul(w, "Program açılınca kendiliğinden başlat"), "invoke");
    EXPECT_EQ(ayarlar["acilista"], true);

    y->cagir(bul(w, "Durdur"), "invoke");
    EXPECT_FALSE(s->calisiyor());
    EXPECT_TRUE(var(w, "● Kapalı"));
    EXPECT_TRUE(w.qr_metni().empty());
    y->cagir(bul(w, "Kapat"), "invoke");
    EXPECT_FALSE(w.acik());
}

TEST_F(PencereFiksturu, AlinmisPortHatasiGosterilir) {
    ASSERT_TRUE(s->baslat());
    TelefonSunucusu ikinci(kaynak, test::loopback_ayari(klasor / "telefon2", ana, s->port()));
    TelefonBaglami b = baglam();
    b.sunucu = &ikinci;
    TelefonPenceresi w(b, ".");
    y->cagir(bul(w, "Başlat"), "invoke");
    EXPECT_TRUE(var(w, "● Kapalı"));
    EXPECT_TRUE(var(w, "Port " + std::to_string(s->port()) + " açılamadı: "));
    EXPECT_EQ(kayit, 1);
}

// The window keeps its settings as a place in the shared settings: the
// first save of a new settings folder adds keys (the price tool's, ...) and
// moves the members of the root, and each tick still lands in "telefon".
TEST_F(PencereFiksturu, AyarAnahtarlariEklenirkenSecimKaybolmaz) {
    Json kok = Json::object();
    kok["telefon"] = Json::object();
    TelefonBaglami b = baglam();
    b.ayarlar = JsonYeri(&kok, {"telefon"});
    b.kaydet = [&kok] {
        for (int i = 0; i < 64; ++i) kok["yeni_" + std::to_string(kok.size())] = i;
    };
    TelefonPenceresi w(b, ".");
    const std::string kutu = bul(w, "Program açılınca kendiliğinden başlat");
    y->cagir(kutu, "invoke");
    EXPECT_EQ(kok["telefon"]["acilista"], true);
    y->cagir(kutu, "invoke");
    EXPECT_EQ(kok["telefon"]["acilista"], false);
    EXPECT_EQ(kok.size(), 1u + 128u);
    y->cagir(bul(w, "Kapat"), "invoke");
    EXPECT_FALSE(w.acik());
}

TEST_F(PencereFiksturu, GosterKendiniSiler) {
    goster(baglam(), ".");
    const auto c = y->cagir("winfo", "children", ".").metinler();
    ASSERT_FALSE(c.empty());
    y->cagir("destroy", c.back());
    y->pompala();
    EXPECT_FALSE(y->var_mi(c.back()));
}

// Every state of the window fits a 1024×700 screen with its title bar (in
// the language of the run): stopped, and running with the outside service's
// line and a phone signed in, its tallest; the QR code stays whole and
// readable (at least 3 pixels a module) and encodes the address.
TEST(TelefonPenceresiEkran, HerDurumDarEkranaBaslikCubuguylaSigar) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    const std::string& ekran = velmorak::test::dar_ekran();
    if (ekran.empty()) GTEST_SKIP() << "Xvfb yok";
    velmorak::test::EkranDegistir degis(ekran);
    test::GeciciKlasor klasor;
    test::AnaParcacik ana;
    auto kaynak = std::make_shared<test::OrnekKaynak>();
    TelefonSunucusu s(kaynak, test::loopback_ayari(klasor / "telefon", ana));
    Json ayarlar = Json::object();
    tk::Yorumlayici y;
    TelefonBaglami b;
    b.y = &y;
    b.sunucu = &s;
    b.ayarlar = JsonYeri(&ayarlar);
    b.kaydet = [] {};
    b.bulut_sunucusu = [] { return std::string("telefon.ornek.test"); };
    b.bulut_durumu = [] { return std::string("İş telefona gönderildi (telefon.ornek.test)."); };
    TelefonPenceresi w(b, ".");
    ASSERT_TRUE(y.bekle([&] { return y.cagir("winfo", "viewable", w.p()).mantik(); }, velmorak::test::BEKLEME));
    ASSERT_EQ(y.cagir("winfo", "screenheight", w.p()).tam(), 700);
    auto sigar = [&](const char* durum) {
        SCOPED_TRACE(durum);
        y.cagir("update", "idletasks");
        const long long h = y.cagir("winfo", "reqheight", w.p()).tam();
        const long long ust = y.cagir("winfo", "rooty", w.p()).tam();
        EXPECT_LE(ust + tk::BASLIK_PAYI + h, 700) << "height " << h << " at " << ust;
        EXPECT_GE(ust, 0);
    };
    sigar("stopped");
    ASSERT_TRUE(s.baslat());
    ASSERT_FALSE(test::giris_yap(s.adres(), s.pin()).empty());
    // Started in the window, as a person does: it grows and stays on the screen.
    w._ciz();
    y.pompala();
    EXPECT_EQ(w.qr_metni(), s.adres());
    sigar("running, a phone signed in");
    std::string resim;
    for (const auto& c : dialogs::test::torunlar(y, w.f()))
        if (y.cagir("winfo", "class", c).metin() == "Label" && !y.cagir(c, "cget", "-image").metin().empty())
            resim = y.cagir(c, "cget", "-image").metin();
    ASSERT_FALSE(resim.empty());
    const auto m = qr_matrisi(s.adres(), 2);
    const long long kare = y.cagir("image", "width", resim).tam() / static_cast<long long>(m.size());
    EXPECT_EQ(y.cagir("image", "width", resim).tam(), kare * static_cast<long long>(m.size()));
    EXPECT_GE(kare, 3);
    EXPECT_LE(kare, 7);
    for (std::size_t r = 0; r < m.size(); r += 2)
        for (std::size_t c = 0; c < m.size(); c += 2) {
            const auto px = y.cagir(resim, "get", static_cast<int>(c * kare + kare / 2),
                                    static_cast<int>(r * kare + kare / 2)).liste();
            EXPECT_EQ(px.at(0).tam() == 0, m[r][c]) << r << "," << c;
        }
    s.durdur();
}

}  // namespace
}  // namespace velmorak::telefon
