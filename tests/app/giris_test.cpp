// The start-up sign-in and the rules of the user records: checks without a
// window, and the sign-in window driven on a real interpreter.
#include "app/fiyat_ayarlari.h"
#include "app/giris.h"
#include "system/sifre.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace velmorak::app {
namespace {

using namespace std::chrono_literals;

// Both stored values come from sifre_ozeti, so tests must sign in with the plain texts "gizli1"
// and "parola2". The argument changes only the switch and leaves the users in place, which lets a
// test tell "switched off" from "nobody registered".
Json kullanicili(bool dogrulama = true) {
    Json a = Json::object();
    a["giris_dogrulama"] = dogrulama;
    a["kullanicilar"] = Json::object();
    a["kullanicilar"]["ayse"] = sifre_ozeti("gizli1");
    a["kullanicilar"]["mehmet"] = sifre_ozeti("parola2");
    return a;
}

// A prompt needs both the switch and at least one user. The third case has no "kullanicilar" key
// at all, so a missing key must count as no users.
TEST(Giris, GerekliMi) {
    EXPECT_FALSE(giris_gerekli(Json::object()));
    EXPECT_FALSE(giris_gerekli(kullanicili(false)));
    Json bos = Json::object();
    bos["giris_dogrulama"] = true;
    EXPECT_FALSE(giris_gerekli(bos));  // no user: no prompt
    EXPECT_TRUE(giris_gerekli(kullanicili()));
}

// Failures are counted per GirisDenetimi, not per name: "ayse", "yok" and "mehmet" each add one,
// and the third returns bitti instead of yanlis.
TEST(Giris, UcYanlisBitirir) {
    Json a = kullanicili();
    GirisDenetimi d(a);
    EXPECT_EQ(d.dene("ayse", "yanlis"), GirisSonucu::yanlis);
    EXPECT_EQ(d.dene("yok", "gizli1"), GirisSonucu::yanlis);  // an unknown name fails the same way
    EXPECT_EQ(d.dene("mehmet", "gizli1"), GirisSonucu::bitti);
    EXPECT_EQ(d.dene("ayse", "gizli1"), GirisSonucu::bitti);  // no more tries
    // A new object over the same settings starts with a fresh count, and a success after one
    // failure is still accepted.
    GirisDenetimi d2(a);
    EXPECT_EQ(d2.dene("ayse", "x"), GirisSonucu::yanlis);
    EXPECT_EQ(d2.dene("ayse", "gizli1"), GirisSonucu::tamam);
    EXPECT_FALSE(d2.yukseltildi());
}

// The rows run in order on the same settings and depend on each other. Row four creates "ali" with
// " abc", row five fails against that password and row six replaces it by giving it. The first row
// also has unequal passwords, so the name must be checked before they are compared.
TEST(KullaniciKaydi, KaydetVeSil) {
    Json a = Json::object();
    struct Durum {
        const char* ad;
        const char* s1;
        const char* s2;
        const char* mevcut;
        const char* mesaj;  // nullptr: stored
    } durumlar[] = {
        {"  ", "abcd", "zzzz", "", "Kullanıcı adı girin."},
        {"ali", "abc", "abc", "", "Şifre en az 4 karakter olmalı."},
        {"ali", "abcd", "abce", "", "Şifreler aynı değil."},
        {"  ali ", " abc", " abc", "", nullptr},          // a new user: blanks of the name go, the password keeps them
        {"ali", "yeni1", "yeni1", "yanlis", "Mevcut şifre yanlış."},  // a change needs the current password
        {"ali", "yeni1", "yeni1", " abc", nullptr},
        {"veli", "şşşş", "şşşş", "", nullptr},            // four letters of two bytes each
    };
    for (const auto& d : durumlar) {
        auto m = kullanici_kaydet(a, d.ad, d.s1, d.s2, d.mevcut);
        if (d.mesaj)
            EXPECT_EQ(m.value_or("<kaydedildi>"), d.mesaj) << d.ad;
        else
            EXPECT_FALSE(m) << d.ad << ": " << m.value_or("");
    }
    // Only "ali" and "veli" remain: a password change replaces the record, and refused rows add
    // none.
    ASSERT_EQ(a["kullanicilar"].size(), 2u);
    EXPECT_TRUE(sifre_dogrula("yeni1", a["kullanicilar"]["ali"].get<std::string>()).first);
    // Deleting needs the password of that user or of another one.
    EXPECT_EQ(kullanici_silinebilir(a, "kimse", "x"), std::string());
    // An absent value means deletion is allowed. Any string is a refusal, even the empty one given
    // for an unknown name.
    EXPECT_EQ(kullanici_silinebilir(a, "ali", "x").value_or(""), "Mevcut şifre yanlış.");
    EXPECT_FALSE(kullanici_silinebilir(a, "ali", "şşşş"));
    EXPECT_FALSE(kullanici_silinebilir(a, "ali", "yeni1"));
    a["giris_dogrulama"] = true;
    // kullanici_sil takes no password, so a caller has to ask kullanici_silinebilir first. "veli"
    // is still there after this call, hence the switch stays on.
    kullanici_sil(a, "ali");
    EXPECT_TRUE(a["giris_dogrulama"].get<bool>());
    kullanici_sil(a, "veli");
    EXPECT_FALSE(a["giris_dogrulama"].get<bool>());  // the last user gone: no sign-in
}

TEST(HesapAyarlari, OkuVeYaz) {
    Json a = Json::object();
    HesapDegerleri d = hesap_degerleri(a);
    EXPECT_EQ(d.hesap_birimi, "Otomatik");
    EXPECT_EQ(d.isci_sayisi, "0");
    EXPECT_TRUE(d.paralel_arama && d.gpu_tarama && !d.giris_dogrulama);
    // The value decides, not the spelling: whole numbers from 0 to 1000000000 pass, so "2,0" gives
    // 2 while "2,5" is refused. A blank may group thousands as in "1 000", but "1 6" is refused.
    for (auto [metin, sayi] : {std::pair<const char*, std::optional<long long>>{" 3 ", 3}, {"0", 0}, {"64", 64},
                               {"-2", {}}, {"2.5", {}}, {"2,5", {}}, {"", {}}, {"  ", {}}, {"abc", {}},
                               {"4a", {}}, {"1 6", {}}, {"1e99", {}}, {"2,0", 2}, {"1e3", 1000},
                               {"1 000", 1000}, {"1000000000", 1000000000}, {"1000000001", {}}, {"-0", 0},
                               {"nan", {}}, {"inf", {}}, {"1e400", {}}})
        EXPECT_EQ(isci_sayisi_oku(metin), sayi) << metin;
    d.giris_dogrulama = true;
    EXPECT_FALSE(hesap_ayarlarini_yaz(a, d));  // no user: the sign-in stays off
    EXPECT_FALSE(a["giris_dogrulama"].get<bool>());
    // The switch starts off here, so the true checked below can only come from the write.
    a = kullanicili(false);
    EXPECT_TRUE(hesap_ayarlarini_yaz(a, d));
    EXPECT_TRUE(a["giris_dogrulama"].get<bool>());
    EXPECT_EQ(a["isci_sayisi"], 0);
}

class GirisPenceresi : public ::testing::Test {
protected:
    void SetUp() override {
        // Tk needs a display on X11. Skipping in SetUp also skips the test body, which would
        // otherwise use a null y.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        y = std::make_unique<tk::Yorumlayici>();
        y->cagir("wm", "withdraw", ".");
    }
    void TearDown() override { y.reset(); }
    // Types a name and password and presses "Giriş" once the window stands.
    std::function<void(const std::string&)> deneyen(std::vector<std::pair<std::string, std::string>> denemeler) {
        // The pairs are captured by copy because the parameter is gone when giris_sor runs the
        // function.
        return [this, denemeler](const std::string& pen) {
            for (const auto& [ad, sifre] : denemeler) {
                y->cagir(pen + ".ad", "delete", 0, "end");
                y->cagir(pen + ".ad", "insert", 0, ad);
                y->cagir(pen + ".sifre", "delete", 0, "end");
                y->cagir(pen + ".sifre", "insert", 0, sifre);
                if (!y->var_mi(pen)) return;
                y->cagir(pen + ".alt.gir", "invoke");
                // A press can close the window, so the label is looked up first and an empty text
                // is recorded if it is gone.
                mesajlar.push_back(y->var_mi(pen + ".mesaj") ? y->cagir(pen + ".mesaj", "cget", "-text").metin() : "");
            }
        };
    }
    std::unique_ptr<tk::Yorumlayici> y;
    std::vector<std::string> mesajlar;
};

// The second name is typed as " ayse " and comes back as "ayse", so blanks around it are dropped
// before the lookup and in the result.
TEST_F(GirisPenceresi, DogruSifreAcar) {
    Json a = kullanicili();
    auto k = giris_sor(*y, ".", a, deneyen({{"ayse", "x"}, {" ayse ", "gizli1"}}));
    ASSERT_TRUE(k);
    EXPECT_EQ(*k, "ayse");
    EXPECT_EQ(mesajlar.front(), "Kullanıcı adı veya şifre yanlış.");
    EXPECT_EQ(y->cagir("winfo", "children", ".").metin().find(".giris"), std::string::npos);
}

// The fourth pair is correct, so the empty result shows that three failures are final, even across
// two users.
TEST_F(GirisPenceresi, UcYanlisKapatir) {
    Json a = kullanicili();
    auto k = giris_sor(*y, ".", a, deneyen({{"ayse", "1"}, {"ayse", "2"}, {"mehmet", "3"}, {"ayse", "gizli1"}}));
    EXPECT_FALSE(k);
    EXPECT_EQ(y->cagir("winfo", "children", ".").metin().find(".giris"), std::string::npos);
}

// Leaving by the button gives the same empty result as three failures.
TEST_F(GirisPenceresi, CikisDugmesi) {
    Json a = kullanicili();
    auto k = giris_sor(*y, ".", a, [this](const std::string& pen) { y->cagir(pen + ".alt.cikis", "invoke"); });
    EXPECT_FALSE(k);
}

// In English the window signs in: "Giriş" of signing in is not the
// cutting term's "Giriş" (lead-in).
TEST_F(GirisPenceresi, IngilizceOturumAcar) {
    dil::kur("en");
    // The language outlives the test body, so a destructor resets it even when the ASSERT below
    // returns early.
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    ASSERT_EQ(t("Giriş"), "Lead-in");
    Json a = kullanicili();
    std::string baslik, dugme;
    auto k = giris_sor(*y, ".", a, [&](const std::string& pen) {
        // Title and label are read while the window stands, then the exit button lets giris_sor
        // return.
        baslik = y->cagir("wm", "title", pen).metin();
        dugme = y->cagir(pen + ".alt.gir", "cget", "-text").metin();
        y->cagir(pen + ".alt.cikis", "invoke");
    });
    EXPECT_FALSE(k);
    EXPECT_EQ(baslik, "Sign in");
    EXPECT_EQ(dugme, "Sign in");
}

}  // namespace
}  // namespace velmorak::app
