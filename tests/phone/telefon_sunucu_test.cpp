// The phone server on 127.0.0.1 driven over real HTTP with libcurl: sign-in
// with right and wrong PINs, the per-address and the global attempt limits,
// the cookies and the anti-forgery tokens, the Host rule, every route's
// status and content type, a G-code download equal to what the export
// writes, a job edited while a phone looks at it, restart on the same port,
// heavy downloads (a making held open, slow readers, one shared buffer,
// phones that go while they wait) that never keep another phone out, a
// stop that leaves a making to finish unwaited; and the helpers
// (formatting, address rules, form decoding, QR code).
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <regex>
#include <system_error>
#include <thread>
#include <tuple>

#include "cam/lazer_post.h"
#include "core/arka_is.h"
#include "ortak/gecici_klasor.h"
#include "phone/telefon_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

namespace velmorak::telefon {
namespace {

using test::istek;
using test::Yanit;

struct SunucuFiksturu : ::testing::Test {
    test::GeciciKlasor klasor;
    test::AnaParcacik ana;
    std::shared_ptr<test::OrnekKaynak> kaynak = std::make_shared<test::OrnekKaynak>();
    std::unique_ptr<TelefonSunucusu> s;
    std::string taban;

    void SetUp() override {
        SunucuAyari a = test::loopback_ayari(klasor / "telefon", ana);
        a.liste_suresi = std::chrono::milliseconds(1500);
        s = std::make_unique<TelefonSunucusu>(kaynak, a);
        ASSERT_TRUE(s->baslat());
        taban = s->adres();
    }
    void TearDown() override { s->durdur(); }
    std::string giris() { return test::giris_yap(taban, s->pin()); }
    Yanit al(const std::string& yol, const std::string& cerez) {
        return istek(taban + yol, "GET", {"Cookie: ic_oturum=" + cerez});
    }
};

TEST_F(SunucuFiksturu, GirisDogruVeYanlisPinCerezBayraklari) {
    EXPECT_EQ(taban.rfind("http://127.0.0.1:", 0), 0u);
    const std::string pin = s->pin();
    ASSERT_EQ(pin.size(), 6u);

    // The PIN sits in a private file of the phone folder.
    struct stat st{};
    ASSERT_EQ(::stat((klasor / "telefon" / "pin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Yanit y;
    const std::string yanlis = pin == "000000" ? "111111" : "000000";
    EXPECT_EQ(test::giris_yap(taban, yanlis, &y), "");
    EXPECT_EQ(y.kod, 200);
    EXPECT_NE(y.govde.find("PIN hatalı. PIN bilgisayarda: Telefon bağlantısı penceresi."), std::string::npos);
    EXPECT_EQ(y.govde.find(yanlis), std::string::npos);

    // A form without the sign-in page's token opens nothing, even with the right PIN.
    y = istek(taban + "giris", "POST", {}, "pin=" + pin);
    EXPECT_EQ(y.kod, 200);
    EXPECT_EQ(y.basliklar.count("set-cookie"), 1u);  // only a fresh sign-in token
    EXPECT_EQ(y.baslik("set-cookie").rfind("ic_giris=", 0), 0u);

    const std::string c = test::giris_yap(taban, "  " + pin + " ", &y);
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(y.kod, 303);
    EXPECT_EQ(y.baslik("location"), "/");
    EXPECT_EQ(y.basliklar.count("set-cookie"), 1u);
    EXPECT_EQ(y.baslik("set-cookie"),
              "ic_oturum=" + c + "; Max-Age=2592000; Path=/; HttpOnly; SameSite=Strict");
    EXPECT_EQ(c.size(), 64u);

    // The sessions file keeps no token in the clear.
    std::ifstream f(klasor / "telefon" / "oturumlar.json");
    std::string oturumlar((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(oturumlar.find(c), std::string::npos);
    ASSERT_EQ(::stat((klasor / "telefon" / "oturumlar.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Sign-out is a POST with the session's token; a GET closes nothing.
    EXPECT_EQ(al("cikis", c).kod, 303);
    EXPECT_EQ(al("", c).kod, 200);
    y = istek(taban + "cikis", "POST", {"Cookie: ic_oturum=" + c}, "t=yanlis");
    EXPECT_EQ(y.kod, 403);
    const Yanit ana_sayfa = al("", c);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(ana_sayfa.govde, m, std::regex("name=\"t\" value=\"([0-9a-f]+)\"")));
    y = istek(taban + "cikis", "POST", {"Cookie: ic_oturum=" + c}, "t=" + m[1].str());
    EXPECT_EQ(y.kod, 303);
    EXPECT_EQ(y.baslik("location"), "/giris");
    EXPECT_EQ(y.baslik("set-cookie").rfind("ic_oturum=; Max-Age=0; Path=/", 0), 0u);
    EXPECT_EQ(al("", c).kod, 303);

    // A new PIN ends every session.
    const std::string c2 = giris();
    ASSERT_FALSE(c2.empty());
    EXPECT_NE(s->yeni_pin(), "");
    EXPECT_EQ(al("", c2).kod, 303);
}

TEST_F(SunucuFiksturu, GecersizUtf8CihazAdiOturumDosyasiniBozmaz) {
    // A sign-in whose User-Agent is not UTF-8 opens its session, and the
    // sessions file keeps being written for every later sign-in and sign-out.
    const Yanit g = istek(taban + "giris");
    const std::string cerez = g.baslik("set-cookie");
    const std::string t = cerez.substr(9, cerez.find(';') - 9);
    Yanit y = istek(taban + "giris", "POST", {"Cookie: ic_giris=" + t, "User-Agent: Mozilla \xff\xfe"},
                    "t=" + t + "&pin=" + s->pin());
    EXPECT_EQ(y.kod, 303);
    const std::string c2 = giris();
    ASSERT_FALSE(c2.empty());
    std::ifstream f(klasor / "telefon" / "oturumlar.json");
    const Json j = Json::parse(std::string((std::istreambuf_iterator<char>(f)), {}));
    ASSERT_EQ(j.size(), 2u);
    bool bulundu = false;
    for (const auto& [h, r] : j.items()) bulundu = bulundu || r["cihaz_adi"] == "Mozilla \xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_TRUE(bulundu);
    const Yanit ana_sayfa = al("", c2);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(ana_sayfa.govde, m, std::regex("name=\"t\" value=\"([0-9a-f]+)\"")));
    EXPECT_EQ(istek(taban + "cikis", "POST", {"Cookie: ic_oturum=" + c2}, "t=" + m[1].str()).kod, 303);
    std::ifstream f2(klasor / "telefon" / "oturumlar.json");
    EXPECT_EQ(Json::parse(std::string((std::istreambuf_iterator<char>(f2)), {})).size(), 1u);
    EXPECT_EQ(guvenli_metin("a\x01" "b\xc3", 80), "ab\xEF\xBF\xBD");
    EXPECT_EQ(guvenli_metin("çok uzun", 3), "çok");
}

TEST_F(SunucuFiksturu, BasariliGirislerSayilmaz) {
    // A phone that signs in again and again is never held back.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(giris().empty()) << i;
}

TEST_F(SunucuFiksturu, AdresBasinaSinir) {
    const std::string yanlis = s->pin() == "000000" ? "111111" : "000000";
    Yanit y;
    for (int i = 0; i < 10; ++i) test::giris_yap(taban, yanlis, &y);
    EXPECT_NE(y.govde.find("PIN hatalı"), std::string::npos);
    // The eleventh attempt is refused even with the right PIN.
    EXPECT_EQ(test::giris_yap(taban, s->pin(), &y), "");
    EXPECT_NE(y.govde.find("Çok fazla deneme. 10 dakika sonra tekrar deneyin."), std::string::npos);
    // Another address is not held back by this one.
    EXPECT_FALSE(test::giris_yap(taban, s->pin(), &y, "127.0.0.2").empty());
    EXPECT_FALSE(s->kilitli());
}

TEST_F(SunucuFiksturu, GenelSinirTumAdreslerdenElliHata) {
    // A phone that signed in before, and one that holds a live session.
    EXPECT_FALSE(test::giris_yap(taban, s->pin(), nullptr, "127.0.2.2").empty());
    const std::string oturum = test::giris_yap(taban, s->pin(), nullptr, "127.0.2.3");
    ASSERT_FALSE(oturum.empty());
    const std::string yanlis = s->pin() == "000000" ? "111111" : "000000";
    for (int a = 0; a < 5; ++a)
        for (int i = 0; i < 10; ++i) test::giris_yap(taban, yanlis, nullptr, "127.0.1." + std::to_string(a + 1));
    EXPECT_TRUE(s->kilitli());
    Yanit y;
    EXPECT_EQ(test::giris_yap(taban, s->pin(), &y, "127.0.2.1"), "");
    EXPECT_NE(y.govde.find("Çok fazla deneme."), std::string::npos);
    // The lock holds strangers back, not the shop's own phones.
    EXPECT_FALSE(test::giris_yap(taban, s->pin(), &y, "127.0.2.2").empty());
    const Yanit g = istek(taban + "giris", "GET", {}, {}, "127.0.2.4");
    const std::string cerez = g.baslik("set-cookie");
    const std::string t = cerez.substr(9, cerez.find(';') - 9);
    y = istek(taban + "giris", "POST", {"Cookie: ic_giris=" + t + "; ic_oturum=" + oturum}, "t=" + t + "&pin=" + s->pin(),
              "127.0.2.4");
    EXPECT_EQ(y.kod, 303);
    // A wrong PIN from a known phone still counts.
    EXPECT_EQ(test::giris_yap(taban, yanlis, &y, "127.0.2.2"), "");
    EXPECT_NE(y.govde.find("PIN hatalı"), std::string::npos);
}

// A body over the door's cap is answered as the routes answer, in their
// order: the Host rule, then the route (a path no form goes to is not
// found, its body unread), then the length; a body just at the cap is read.
TEST_F(SunucuFiksturu, UzunGovdeYollarinSirasiylaYanitlanir) {
    const struct {
        const char* ad;
        std::string yol;
        std::vector<std::string> ek;
        std::size_t boy;
        int kod;
        const char* govde;  // null: any
    } durumlar[] = {
        {"5,000 bytes to /", "", {}, 5000, 404, "Bulunamadı"},
        {"10 MB to /", "", {}, 10u << 20, 404, "Bulunamadı"},
        {"5,000 bytes chunked to /yok", "yok", {"Transfer-Encoding: chunked"}, 5000, 404, "Bulunamadı"},
        {"5,000 bytes to /giris from another host", "giris", {"Host: example.com"}, 5000, 403, "Yasak"},
        {"5,000 bytes to / from another host", "", {"Host: example.com"}, 5000, 403, "Yasak"},
        {"4,097 bytes to /giris", "giris", {}, 4097, 400, "Hatalı"},
        {"5,000 bytes chunked to /giris", "giris", {"Transfer-Encoding: chunked"}, 5000, 400, "Hatalı"},
        {"5,000 bytes to /cikis", "cikis", {}, 5000, 400, "Hatalı"},
        {"4,096 bytes to /giris", "giris", {}, 4096, 200, nullptr},
    };
    for (const auto& d : durumlar) {
        const Yanit y = istek(taban + d.yol, "POST", d.ek, "pin=" + std::string(d.boy - 4, '7'));
        EXPECT_EQ(y.kod, d.kod) << d.ad;
        if (d.govde) {
            EXPECT_EQ(y.govde, d.govde) << d.ad;
        }
        EXPECT_EQ(y.baslik("content-length"), std::to_string(y.govde.size())) << d.ad;
    }
}

TEST_F(SunucuFiksturu, HostKuraliVeOrtakBasliklar) {
    for (const char* h : {"Host: example.com", "Host: evil.test:8765", "Host: localhost.", "Host: ::1", "Host: [::1",
                          "Host:"}) {
        const Yanit y = istek(taban + "giris", "GET", {h});
        EXPECT_EQ(y.kod, 403) << h;
        EXPECT_EQ(y.govde, "Yasak") << h;
    }
    EXPECT_EQ(istek(taban + "giris", "POST", {"Host: example.com"}, "pin=1").kod, 403);
    for (const char* h : {"Host: LOCALHOST:1", "Host: [::1]:8765", "Host: 192.168.1.20:abc", "Host: [fe80::1]x",
                          "Host: [fe80::1%25eth0]:8765"})
        EXPECT_EQ(istek(taban + "giris", "GET", {h}).kod, 200) << h;

    const Yanit y = istek(taban + "giris");
    EXPECT_EQ(y.baslik("server"), "VELMORAK-Telefon/1");
    EXPECT_TRUE(std::regex_match(y.baslik("date"), std::regex("[A-Z][a-z]{2}, \\d\\d [A-Z][a-z]{2} \\d{4} "
                                                              "\\d\\d:\\d\\d:\\d\\d GMT")));
    EXPECT_EQ(y.baslik("connection"), "close");
    EXPECT_EQ(y.baslik("cache-control"), "no-store");
    EXPECT_EQ(y.baslik("x-frame-options"), "DENY");
    EXPECT_EQ(y.baslik("x-content-type-options"), "nosniff");
    EXPECT_EQ(y.baslik("referrer-policy"), "no-referrer");
    EXPECT_NE(y.baslik("content-security-policy").find("frame-ancestors 'none'"), std::string::npos);
    EXPECT_NE(y.baslik("set-cookie").find("HttpOnly; SameSite=Strict"), std::string::npos);
}

TEST_F(SunucuFiksturu, YollarDurumVeIcerikTurleri) {
    struct Durum {
        std::string yol;
        bool oturum;
        long kod;
        std::string tur;
        std::string govde;  // part of the body
    };
    const std::string c = giris();
    ASSERT_FALSE(c.empty());
    const std::vector<Durum> durumlar = {
        {"manifest.json?x=1", false, 200, "application/manifest+json", "\"start_url\": \"/\""},
        {"simge.png", false, 200, "image/png", "PNG"},
        {"giris", true, 200, "text/html; charset=utf-8", "Bağlan"},
        {"", false, 303, "", ""},
        {"is/", false, 303, "", ""},
        {"", true, 200, "text/html; charset=utf-8", "<span class=\"rozet\">açık</span>"},
        {"is?k=acik", true, 200, "text/html; charset=utf-8", "Sipariş &lt;12&gt;"},
        {"is?k=yok", true, 404, "text/html; charset=utf-8", "İş bulunamadı."},
        {"is/", true, 404, "text/plain; charset=utf-8", "Bulunamadı"},
        {"%69s?k=acik", true, 404, "text/plain; charset=utf-8", "Bulunamadı"},  // no percent-decoding
        {"resim?k=acik&l=0", true, 200, "image/png", "PNG"},
        {"resim?k=acik&l=", true, 200, "image/png", "PNG"},
        {"resim?k=acik&l=1", true, 404, "text/plain; charset=utf-8", "Yok"},
        {"resim?k=acik&l=-1", true, 404, "text/plain; charset=utf-8", "Yok"},
        {"resim?k=yok&l=0", true, 404, "text/plain; charset=utf-8", "Yok"},
        {"resim?k=acik&l=abc", true, 400, "text/plain; charset=utf-8", "Hatalı"},
        {"resim?k=acik&l=1e3", true, 400, "text/plain; charset=utf-8", "Hatalı"},
        {"resim?k=acik&l=99999999999999999999", true, 404, "text/plain; charset=utf-8", "Yok"},
        {"indir?k=acik&tur=pdf", true, 200, "application/pdf", "%PDF"},
        {"indir?k=acik&tur=dxf", true, 200, "application/octet-stream", "SECTION"},
        {"indir?k=acik&tur=lxds", true, 200, "application/octet-stream", "PK"},
        {"indir?k=acik&tur=exe", true, 404, "text/plain; charset=utf-8", "Yok"},
        {"indir?k=acik&tur=x", true, 404, "text/plain; charset=utf-8", "Yok"},
        {"indir?k=yok&tur=gkod", true, 404, "text/plain; charset=utf-8", "Yok"},
    };
    for (const Durum& d : durumlar) {
        const Yanit y = d.oturum ? al(d.yol, c) : istek(taban + d.yol);
        EXPECT_EQ(y.kod, d.kod) << d.yol;
        if (d.kod == 303) {
            EXPECT_EQ(y.baslik("location"), "/giris") << d.yol;
            continue;
        }
        EXPECT_EQ(y.baslik("content-type"), d.tur) << d.yol;
        EXPECT_NE(y.govde.find(d.govde), std::string::npos) << d.yol;
        EXPECT_EQ(y.baslik("content-length"), std::to_string(y.govde.size())) << d.yol;
        EXPECT_EQ(y.basliklar.count("exception_what"), 0u) << d.yol;
    }
    EXPECT_EQ(istek(taban, "POST", {}, "x=1").govde, "Bulunamadı");
    EXPECT_EQ(istek(taban, "POST", {}, "x=1").baslik("content-length"), "11");
    // a sign-in body over its length: 400 with the protocol's word
    const Yanit buyuk = istek(taban + "giris", "POST", {}, std::string(5000, 'a'));
    EXPECT_EQ(buyuk.kod, 400);
    EXPECT_EQ(buyuk.govde, "Hatalı");
    EXPECT_EQ(al("simge.png", c).baslik("cache-control"), "max-age=86400");
    EXPECT_EQ(al("resim?k=acik&l=0", c).baslik("cache-control"), "private, max-age=300");
    EXPECT_EQ(al("indir?k=acik&tur=pdf", c).baslik("content-disposition"),
              "attachment; filename*=UTF-8''Sipari%C5%9F__12__teklif.pdf");
}

TEST_F(SunucuFiksturu, BaytAraliklariTumDosyaylaYanitlanir) {
    // Replies are never cut into ranges: whatever the Range header asks, a
    // download or the icon comes whole with 200, never more bytes than the
    // file and never a part of it under 200. A blank before the colon makes
    // the head one the server cannot read: 400, and no part either.
    const std::string c = giris();
    ASSERT_FALSE(c.empty());
    std::string cok = "bytes=0-";
    for (int i = 1; i < 2700; ++i) cok += ",0-";
    const std::vector<std::string> araliklar = {cok,        "bytes=100-",       "bytes=0-0",  "bytes=-10",
                                                "bytes=0-10,5-20", "bytes=99999999-", "bytes=abc", "items=0-5"};
    for (const std::string yol : {"indir?k=acik&tur=pdf", "simge.png"}) {
        const Yanit tam = al(yol, c);
        ASSERT_EQ(tam.kod, 200) << yol;
        ASSERT_GT(tam.govde.size(), 200u) << yol;
        for (const std::string& r : araliklar) {
            for (const std::string ustbilgi : {"Range: ", "range: ", "RANGE:", "Range : "}) {
                const Yanit y = istek(taban + yol, "GET", {"Cookie: ic_oturum=" + c, ustbilgi + r});
                const std::string ad = yol + " " + ustbilgi + r.substr(0, 20);
                EXPECT_EQ(y.basliklar.count("content-range"), 0u) << ad;
                if (ustbilgi == "Range : ") {
                    EXPECT_EQ(y.kod, 400) << ad;
                    continue;
                }
                EXPECT_EQ(y.kod, 200) << ad;
                EXPECT_TRUE(y.govde == tam.govde)
                    << ad << ": " << y.govde.size() << " of " << tam.govde.size() << " bytes";
                EXPECT_EQ(y.baslik("content-type"), tam.baslik("content-type")) << ad;
            }
        }
    }
}

TEST_F(SunucuFiksturu, GkodIndirmesiDisaAktarmaylaAyniBaytlar) {
    const std::string c = giris();
    const Yanit y = al("indir?k=acik&tur=gkod", c);
    ASSERT_EQ(y.kod, 200);
    std::string beklenen;
    ana.calistir([&] { beklenen = gkod_dosya_metni(gkod(kaynak->is_, kaynak->is_.levhalar[0], VARSAYILAN())); });
    EXPECT_EQ(y.govde, beklenen);
    EXPECT_EQ(y.baslik("content-disposition"), "attachment; filename*=UTF-8''Sipari%C5%9F__12__01.nc");
}

TEST_F(SunucuFiksturu, DegisenIsYeniRakamlarlaGorunur) {
    const std::string c = giris();
    Yanit y = al("is?k=acik", c);
    ASSERT_EQ(y.kod, 200);
    EXPECT_NE(y.govde.find("<small>Plaka</small><b>1</b>"), std::string::npos);
    std::smatch m1, m2;
    ASSERT_TRUE(std::regex_search(y.govde, m1, std::regex("src=\"/resim\\?k=acik&amp;l=0&amp;s=([0-9a-f]+)\"")));
    const std::string s1 = m1[1].str();
    const std::string eski_gkod = al("indir?k=acik&tur=gkod", c).govde;

    // An undo step, then an edit: the sheet now holds one copy less and is cut three times.
    ana.calistir([&] {
        kaynak->is_.kaydet_geri();
        kaynak->is_.levhalar[0].parcalar.pop_back();
        kaynak->is_.levhalar[0].adet = 3;
    });
    y = al("is?k=acik", c);
    EXPECT_NE(y.govde.find("<small>Plaka</small><b>3</b>"), std::string::npos);
    EXPECT_NE(y.govde.find("Sonuç1 ×3"), std::string::npos);
    ASSERT_TRUE(std::regex_search(y.govde, m2, std::regex("src=\"/resim\\?k=acik&amp;l=0&amp;s=([0-9a-f]+)\"")));
    const std::string s2 = m2[1].str();
    EXPECT_NE(s1, s2);
    EXPECT_NE(al("indir?k=acik&tur=gkod", c).govde, eski_gkod);

    // A change that no mutator reported (a field set directly) is still seen.
    ana.calistir([&] { kaynak->is_.levhalar[0].adet = 2; });
    EXPECT_NE(al("is?k=acik", c).govde.find("<small>Plaka</small><b>2</b>"), std::string::npos);

    // A price-settings change gives a new record (and new picture addresses).
    ana.calistir([&] { ++kaynak->fiyat; });
    y = al("is?k=acik", c);
    std::smatch m3;
    ASSERT_TRUE(std::regex_search(y.govde, m3, std::regex("s=([0-9a-f]+)\"")));
    EXPECT_NE(m3[1].str(), s2);
}

// The job's page prices with the price settings read as typed numbers
// ("7 850" with digits grouped), and names a setting that holds no number
// instead of pricing it as 0 without a word.
TEST_F(SunucuFiksturu, IsSayfasiFiyatAyarlariniBirOkumaylaOkur) {
    const std::string c = giris();
    ana.calistir([&] {
        FiyatAraciDegerleri f;
        f.kar_degeri = "10 %";
        f.kdv_degeri = "1 8";
        f.oranlar.yogunluk = "7 850";
        f.oranlar.kg_fiyati = "30";
        kaynak->fiyat_d = f;
        ++kaynak->fiyat;
    });
    const Yanit y = al("is?k=acik", c);
    ASSERT_EQ(y.kod, 200);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(y.govde, m, std::regex("<small>Malzeme ağırlığı</small><b>([^<]*)</b>")));
    EXPECT_NE(m[1].str(), "—");
    EXPECT_NE(y.govde.find("Okunamayan fiyat ayarı (0 sayıldı): KDV (%)"), std::string::npos) << y.govde;
    EXPECT_EQ(y.govde.find("yoğunluk girilmemiş"), std::string::npos);
}

// A density that is empty or 0 makes the material ₺0: the page says so, as
// the price summary says it, and as it says a missing kg price; a density
// stored as "7.850" (it reads two ways) is named as not read.
TEST_F(SunucuFiksturu, IsSayfasiEksikYogunluguSoyler) {
    const std::string c = giris();
    const struct {
        const char *yogunluk, *kg;
        std::vector<const char*> satirlar;
    } durumlar[] = {
        {"", "30", {"⚠ yoğunluk girilmemiş (Parametre ayarları)"}},
        {"0", "30", {"⚠ yoğunluk girilmemiş (Parametre ayarları)"}},
        {"7850", "", {"⚠ kg fiyatı girilmemiş (Parametre ayarları)"}},
        {"7.850", "30",
         {"⚠ yoğunluk girilmemiş (Parametre ayarları)", "⚠ Okunamayan fiyat ayarı (0 sayıldı): Yoğunluk (kg/m³)"}},
    };
    for (const auto& d : durumlar) {
        ana.calistir([&] {
            FiyatAraciDegerleri f;
            f.oranlar.yogunluk = d.yogunluk;
            f.oranlar.kg_fiyati = d.kg;
            kaynak->fiyat_d = f;
            ++kaynak->fiyat;
        });
        const Yanit y = al("is?k=acik", c);
        ASSERT_EQ(y.kod, 200);
        std::size_t son = 0;
        for (const char* satir : d.satirlar) {
            const std::size_t yer = y.govde.find(std::string("<p class=\"not\">") + satir + "</p>");
            EXPECT_NE(yer, std::string::npos) << d.yogunluk << " " << satir;
            EXPECT_GE(yer, son) << satir;
            son = yer;
        }
        if (std::string(d.yogunluk) == "7850") {
            EXPECT_EQ(y.govde.find("yoğunluk girilmemiş"), std::string::npos);
        }
    }
}

TEST_F(SunucuFiksturu, DegismeyenIsBirKezKopyalanir) {
    const std::string c = giris();
    // Pages, pictures and downloads of an unchanged job: one copy in all.
    for (const char* yol : {"is?k=acik", "is?k=acik", "resim?k=acik&l=0", "indir?k=acik&tur=gkod", "is?k=acik"})
        ASSERT_EQ(al(yol, c).kod, 200) << yol;
    EXPECT_EQ(s->veri()->acik_kopya_sayisi(), 1u);
    // A revision that changed nothing is copied once more and keeps its record.
    const std::string once = al("is?k=acik", c).govde;
    ana.calistir([&] { kaynak->is_.surum_artir(); });
    EXPECT_EQ(al("is?k=acik", c).govde, once);
    EXPECT_EQ(al("is?k=acik", c).govde, once);
    EXPECT_EQ(s->veri()->acik_kopya_sayisi(), 2u);
    EXPECT_EQ(s->veri()->onbellek_boyu(), 1u);
}

// The text of the quote a phone downloads, blank runs collapsed.
std::string teklif_metni(const Yanit& y, const std::filesystem::path& yol) {
    std::ofstream(yol, std::ios::binary) << y.govde;
    std::string metin;
    if (FILE* p = ::popen(("pdftotext '" + yol.string() + "' - 2>/dev/null").c_str(), "r")) {
        char b[4096];
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) metin.append(b, n);
        ::pclose(p);
    }
    return std::regex_replace(metin, std::regex("\\s+"), " ");
}

TEST_F(SunucuFiksturu, TeklifPdfYerlesimBasliklari) {
    ana.calistir([&] {
        kaynak->is_.kaydet_geri();
        kaynak->is_.levhalar[0].adet = 3;
    });
    const std::string c = giris();
    const Yanit y = al("indir?k=acik&tur=pdf", c);
    ASSERT_EQ(y.kod, 200);
    const std::string metin = teklif_metni(y, klasor / "teklif.pdf");
    ASSERT_FALSE(metin.empty());
    // The layout's caption, usage and part count, as the nesting window gives them.
    EXPECT_NE(metin.find("Yerleşim 1 (1000x500) ×3 plaka"), std::string::npos) << metin;
    EXPECT_EQ(metin.find("kullanım • 0 parça"), std::string::npos) << metin;
    EXPECT_NE(metin.find("kullanım • 3 parça"), std::string::npos) << metin;
    EXPECT_NE(metin.find("2 parça türü, 9 adet"), std::string::npos) << metin;
    EXPECT_TRUE(std::regex_search(metin, std::regex("%[0-9]"))) << metin;
    EXPECT_NE(metin.find("Bu teklif, DXF çizimlerinden yapılan yerleşim ve kesim planı ile otomatik oluşturulmuştur. "
                         "Kesim süresi tahminidir."),
              std::string::npos)
        << metin;
}

// With the program in English the phone's quote is in English too, as the
// nesting window's is: the reference, the percentages and the note, which
// the server builds on its own thread.
TEST_F(SunucuFiksturu, TeklifPdfProgramDilinde) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    const std::string c = giris();
    const Yanit y = al("indir?k=acik&tur=pdf", c);
    ASSERT_EQ(y.kod, 200);
    const std::string metin = teklif_metni(y, klasor / "teklif.pdf");
    ASSERT_FALSE(metin.empty());
    EXPECT_NE(metin.find(" — 2 part types, 3 pcs"), std::string::npos) << metin;
    EXPECT_TRUE(std::regex_search(metin, std::regex("[0-9]% utilisation"))) << metin;
    EXPECT_FALSE(std::regex_search(metin, std::regex("%[0-9]"))) << metin;
    EXPECT_NE(metin.find("This quote was made automatically from the layout and cutting plan of the DXF drawings. "
                         "The cutting time is an estimate."),
              std::string::npos)
        << metin;
    for (const char* tr : {"parça türü", "adet", "Bu teklif", "tahminidir"})
        EXPECT_EQ(metin.find(tr), std::string::npos) << tr << ": " << metin;
}

// With the program in English every page a phone gets reads English: the
// sign-in with its refusals, the job list, a job's page with its figures
// and buttons, a missing job; the quote downloads under its English name.
// The job's own name and material are shown as stored.
TEST_F(SunucuFiksturu, SayfalarProgramDilinde) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    // The visible text of a page (tags and the sample job's own name
    // "Sipariş <12>" dropped) holds no Turkish letter.
    auto turkce = [](const std::string& html) {
        const std::string metin =
            std::regex_replace(html, std::regex("<style>[^<]*</style>|<[^>]*>|Sipariş &lt;12&gt;"), " ");
        std::smatch m;
        return std::regex_search(metin, m, std::regex("[^ ]*(ç|ğ|ı|ö|ş|ü|Ç|Ğ|İ|Ö|Ş|Ü)[^ ]*")) ? m.str() : std::string();
    };
    Yanit y = istek(taban + "giris");
    EXPECT_NE(y.govde.find("<h1>Connect</h1>"), std::string::npos) << y.govde;
    EXPECT_NE(y.govde.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_EQ(turkce(y.govde), "");
    const std::string yanlis = s->pin() == "000000" ? "111111" : "000000";
    test::giris_yap(taban, yanlis, &y);
    EXPECT_NE(y.govde.find("Wrong PIN."), std::string::npos) << y.govde;
    EXPECT_EQ(turkce(y.govde), "");

    const std::string c = giris();
    y = al("", c);
    EXPECT_NE(y.govde.find("<h1>Jobs</h1>"), std::string::npos) << y.govde;
    EXPECT_EQ(turkce(y.govde), "");
    y = al("is?k=acik", c);
    ASSERT_EQ(y.kod, 200);
    for (const char* en : {"Parts (nested / wanted)", "Cutting time", " min ", "Quote PDF", "Result1", "% · ",
                           "DKP 2 mm Nitrogen"})
        EXPECT_NE(y.govde.find(en), std::string::npos) << en << ": " << y.govde;
    for (const char* tr : {"Plaka", "Kesim", "Malzeme", "Dosyalar", "Sonuç", " dk ", "parça"})
        EXPECT_EQ(y.govde.find(tr), std::string::npos) << tr << ": " << y.govde;
    EXPECT_EQ(turkce(y.govde), "");
    y = al("is?k=000000000000", c);
    EXPECT_EQ(y.kod, 404);
    EXPECT_NE(y.govde.find("Job not found."), std::string::npos) << y.govde;
    EXPECT_EQ(turkce(y.govde), "");

    y = al("indir?k=acik&tur=pdf", c);
    ASSERT_EQ(y.kod, 200);
    const std::string ad = y.baslik("content-disposition");
    EXPECT_NE(ad.find("_quote.pdf"), std::string::npos) << ad;
    EXPECT_EQ(ad.find("teklif"), std::string::npos) << ad;

    // Requests over the front door's caps: a body over the sign-in's length
    // (10 MB, a PIN of 20,000 digits, chunked or not) gets the protocol's
    // one word, as in Turkish; a head over its cap the door's own sentence,
    // in English.
    const std::string uzun_pin = "pin=" + std::string(20000, '7');
    for (const auto& [ne, ek, govde] : {std::tuple<const char*, std::vector<std::string>, std::string>{
                                            "10 MB", {}, std::string(10 << 20, 'a')},
                                        {"a long PIN", {}, uzun_pin},
                                        {"a long PIN, chunked", {"Transfer-Encoding: chunked"}, uzun_pin}}) {
        y = istek(taban + "giris", "POST", ek, govde);
        EXPECT_EQ(y.kod, 400) << ne;
        EXPECT_EQ(y.govde, "Hatalı") << ne;
    }
    y = istek(taban + "giris", "GET", {"X-Uzun: " + std::string(20000, 'a')});
    EXPECT_EQ(y.kod, 431);
    EXPECT_EQ(y.govde, "Request header too large");
}

TEST_F(SunucuFiksturu, IkiLevhaZipVeSonDosyalar) {
    test::GeciciKlasor k2;
    ana.calistir([&] {
        Is kayitli = test::ornek_is(2);
        kayitli.ad = "";
        kayitli.kaydet((k2 / "a.b.nest").string());
        kaynak->son = {(k2 / "a.b.nest").string(), (k2 / "yok.nest").string()};
    });
    const std::string c = giris();
    const Yanit liste = al("", c);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(liste.govde, m, std::regex("href=\"/is\\?k=([0-9a-f]{12})\"")));
    EXPECT_NE(liste.govde.find("a.b "), std::string::npos);
    const std::string k = m[1].str();
    const Yanit y = al("indir?k=" + k + "&tur=gkod", c);
    ASSERT_EQ(y.kod, 200);
    EXPECT_EQ(y.baslik("content-type"), "application/zip");
    EXPECT_EQ(y.baslik("content-disposition"), "attachment; filename*=UTF-8''a.b_gkod.zip");
    EXPECT_NE(y.govde.find("a.b_01.nc"), std::string::npos);
    EXPECT_NE(y.govde.find("a.b_02.nc"), std::string::npos);
    EXPECT_EQ(al("resim?k=" + k + "&l=1", c).kod, 200);
}

TEST_F(SunucuFiksturu, MesgulAnaIsParcacigi503VeHemenYenidenBaslat) {
    const std::string c = giris();
    ana.dondur(true);
    const Yanit y = al("", c);
    EXPECT_EQ(y.kod, 503);
    EXPECT_NE(y.govde.find("Program meşgul, biraz sonra tekrar deneyin."), std::string::npos);
    ana.dondur(false);

    // A request waiting on the main thread does not hold the stop up.
    ana.dondur(true);
    const int once = ana.dusen();
    std::thread bekleyen([&] { al("", c); });
    for (int i = 0; i < 2000 && ana.dusen() == once; ++i) std::this_thread::yield();
    for (int i = 0; i < 10000 && ana.dusen() == once; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // until the request reached the bridge
    ASSERT_NE(ana.dusen(), once);
    const auto t0 = std::chrono::steady_clock::now();
    const int port = s->port();
    s->durdur();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1400));
    bekleyen.join();
    ana.dondur(false);
    EXPECT_FALSE(s->calisiyor());
    EXPECT_EQ(istek(taban + "giris").kod, 0);

    // An immediate restart binds the same port; the session survives.
    const SunucuAyari a = test::loopback_ayari(klasor / "telefon", ana, port);
    s = std::make_unique<TelefonSunucusu>(kaynak, a);
    ASSERT_TRUE(s->baslat());
    EXPECT_EQ(s->adres(), taban);
    EXPECT_EQ(al("", c).kod, 200);
    EXPECT_EQ(s->son_hata(), "");

    // A second server on the taken port stays stopped and says why.
    TelefonSunucusu ikinci(kaynak, a);
    EXPECT_FALSE(ikinci.baslat());
    EXPECT_FALSE(ikinci.calisiyor());
    EXPECT_EQ(ikinci.son_hata().rfind("Port " + std::to_string(port) + " açılamadı: ", 0), 0u) << ikinci.son_hata();
}

// ------------------------------------------------------------ heavy downloads

template <class F>
bool bekle(F kosul, std::chrono::milliseconds sure = std::chrono::seconds(30)) {
    const auto son = std::chrono::steady_clock::now() + sure;
    while (!kosul()) {
        if (std::chrono::steady_clock::now() > son) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Holds the server's making of records and files until let go, then runs
// it on a thread of its own, in order.
class TutulanYapim {
public:
    TutulanYapim() : t_([this] { calis(); }) {}
    ~TutulanYapim() {
        std::deque<Is> kalan;
        {
            std::lock_guard<std::mutex> k(m_);
            dur_ = true;
            kalan.swap(k_);
        }
        cv_.notify_all();
        t_.join();
        for (auto& [is, iptal] : kalan) iptal();
    }
    Veri::Yapici yapici() {
        return [this](std::function<void()> is, std::function<void()> iptal) {
            {
                std::lock_guard<std::mutex> k(m_);
                k_.emplace_back(std::move(is), std::move(iptal));
                ++gelen_;
            }
            cv_.notify_all();
        };
    }
    // Lets the held making run (all of it, now and later), or holds it again.
    void serbest(bool s) {
        {
            std::lock_guard<std::mutex> k(m_);
            izin_ = s ? -1 : 0;
        }
        cv_.notify_all();
    }
    // Lets the next n pieces run.
    void izin_ver(int n) {
        {
            std::lock_guard<std::mutex> k(m_);
            izin_ = n;
        }
        cv_.notify_all();
    }
    // The held making is dropped, as a stopping server drops it.
    void birak() {
        std::deque<Is> kalan;
        {
            std::lock_guard<std::mutex> k(m_);
            kalan.swap(k_);
        }
        for (auto& [is, iptal] : kalan) iptal();
    }
    int gelen() {
        std::lock_guard<std::mutex> k(m_);
        return gelen_;
    }
    std::size_t tutulan() {
        std::lock_guard<std::mutex> k(m_);
        return k_.size();
    }

private:
    using Is = std::pair<std::function<void()>, std::function<void()>>;
    void calis() {
        std::unique_lock<std::mutex> k(m_);
        for (;;) {
            cv_.wait(k, [&] { return dur_ || (izin_ != 0 && !k_.empty()); });
            if (dur_) return;
            auto is = std::move(k_.front().first);
            k_.pop_front();
            if (izin_ > 0) --izin_;
            k.unlock();
            is();
            k.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Is> k_;
    int izin_ = 0;  // pieces that may run; -1: all
    bool dur_ = false;
    int gelen_ = 0;
    std::thread t_;
};

// On the way out of a test, even a failed one: the making is let go, then
// the phones' threads are joined.
struct Birakan {
    TutulanYapim& yapim;
    std::vector<std::thread>& t;
    ~Birakan() {
        yapim.serbest(true);
        for (auto& x : t)
            if (x.joinable()) x.join();
    }
};

struct AgirIndirmeFiksturu : SunucuFiksturu {
    TutulanYapim yapim;
    // Two request threads, so that two held ones would keep everyone out.
    // toplam: a cap of that many connections in all, at which idle ones
    // give way at once.
    void yeniden_baslat(bool tut, std::size_t tampon = 256u << 20, std::size_t toplam = 0) {
        s->durdur();
        SunucuAyari a = test::loopback_ayari(klasor / "telefon", ana);
        if (toplam) {
            a.kapi.toplam_azami = toplam;
            a.kapi.bos_payi = std::chrono::milliseconds(0);
        }
        a.kapi.is_parcacigi = 2;
        a.kapi.yazma_tamponu = tampon;
        a.kapi.yazma_suresi = std::chrono::seconds(60);
        if (tut) a.yapici = yapim.yapici();
        s = std::make_unique<TelefonSunucusu>(kaynak, a);
        ASSERT_TRUE(s->baslat());
        taban = s->adres();
    }
    // Sign-in page and job list from another address, each within 10 s.
    void baska_adres_hemen_yanitlanir(const std::string& c, const char* ne) {
        for (const std::string yol : {"giris", ""}) {
            const auto t0 = std::chrono::steady_clock::now();
            const Yanit y = istek(taban + yol, "GET", {"Cookie: ic_oturum=" + c}, {}, "127.0.0.2", 10);
            EXPECT_EQ(y.kod, 200) << ne << " /" << yol;
            EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10)) << ne << " /" << yol;
        }
    }
    // A sheet of 1,000 copies of a part of 300 points: its geometry DXF is
    // larger than the sockets between a phone and the server take at once.
    void buyuk_levha() {
        ana.calistir([&] {
            kaynak->is_.kaydet_geri();
            Nokta_listesi dis;
            for (int k = 0; k < 300; ++k)
                dis.push_back({20 + 20 * std::cos(2 * M_PI * k / 300), 20 + 20 * std::sin(2 * M_PI * k / 300)});
            kaynak->is_.parca_ekle({geometriden_parca("Daire", "", dis, {})});
            const int tur = static_cast<int>(kaynak->is_.parcalar.size()) - 1;
            Levha& l = kaynak->is_.levhalar[0];
            l.genislik = 5000;
            l.yukseklik = 2000;
            l.parcalar.clear();
            for (int i = 0; i < 1000; ++i) l.parcalar.push_back({tur, 0, false, 5.0 + 45 * (i % 100), 5.0 + 45 * (i / 100)});
        });
    }
    void TearDown() override {
        s->durdur();
        yapim.birak();
    }
};

TEST_F(AgirIndirmeFiksturu, YapimSurerkenBaskaAdresBeklemez) {
    yeniden_baslat(true);
    const std::string c = giris();
    ASSERT_FALSE(c.empty());
    // Six phones of one address ask for the package while it is first made
    // (the job record, then the file); the making is held.
    std::vector<Yanit> indirilen(6);
    std::vector<std::thread> t;
    const Birakan birakan{yapim, t};
    for (auto& y : indirilen)
        t.emplace_back([&] { y = istek(taban + "indir?k=acik&tur=lxds", "GET", {"Cookie: ic_oturum=" + c}, {}, "127.0.5.1"); });
    ASSERT_TRUE(bekle([&] { return s->ertelenen_istek() == 6; })) << s->ertelenen_istek();
    baska_adres_hemen_yanitlanir(c, "kayıt yapılırken");
    EXPECT_EQ(yapim.gelen(), 1);  // the record is made once for all six
    // The record is made; the file's making is held in turn.
    yapim.izin_ver(1);
    ASSERT_TRUE(bekle([&] { return yapim.gelen() == 2 && yapim.tutulan() == 1 && s->ertelenen_istek() == 6; }));
    baska_adres_hemen_yanitlanir(c, "dosya yapılırken");
    yapim.serbest(true);
    for (auto& x : t) x.join();
    t.clear();
    EXPECT_EQ(yapim.gelen(), 2);  // and the file once
    for (const Yanit& y : indirilen) {
        EXPECT_EQ(y.kod, 200);
        EXPECT_EQ(y.baslik("content-type"), "application/octet-stream");
        EXPECT_GT(y.govde.size(), 100u);
        EXPECT_TRUE(y.govde == indirilen[0].govde);
    }
    EXPECT_EQ(s->ertelenen_istek(), 0u);
}

TEST_F(AgirIndirmeFiksturu, YapimBirakilincaBekleyenlerHataAlirDurdurmaBeklemez) {
    yeniden_baslat(true);
    yapim.serbest(true);
    const std::string c = giris();
    ASSERT_EQ(al("is?k=acik", c).kod, 200);
    // A making that is dropped: the phones that waited for it get the
    // download failure page; the next request makes the file anew.
    yapim.serbest(false);
    std::vector<Yanit> indirilen(2);
    std::vector<std::thread> t;
    const Birakan birakan{yapim, t};
    for (auto& y : indirilen) t.emplace_back([&] { y = al("indir?k=acik&tur=dxf", c); });
    ASSERT_TRUE(bekle([&] { return s->ertelenen_istek() == 2 && yapim.tutulan() == 1; }));
    yapim.birak();
    for (auto& x : t) x.join();
    t.clear();
    for (const Yanit& y : indirilen) {
        EXPECT_EQ(y.kod, 500);
        EXPECT_NE(y.govde.find("Dosya hazırlanamadı."), std::string::npos);
    }
    yapim.serbest(true);
    EXPECT_EQ(al("indir?k=acik&tur=dxf", c).kod, 200);
    // Stopping with a phone waiting for a making: the stop does not wait
    // for it, and the phone is told that the server was stopped.
    yapim.serbest(false);
    Yanit bekleyen;
    t.emplace_back([&] { bekleyen = al("indir?k=acik&tur=gkod", c); });
    ASSERT_TRUE(bekle([&] { return s->ertelenen_istek() == 1; }));
    const auto t0 = std::chrono::steady_clock::now();
    s->durdur();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    t.back().join();
    t.clear();
    EXPECT_EQ(bekleyen.kod, 503);
    EXPECT_EQ(bekleyen.govde, "Sunucu durduruldu.");
}

// A stop while a large download is being read: the stop returns at once,
// the download goes on to its last byte, and the port is free for a new
// start meanwhile.
TEST_F(AgirIndirmeFiksturu, DurdurmaSurenIndirmeyiKesmez) {
    yeniden_baslat(false, 64 * 1024);
    buyuk_levha();
    const std::string c = giris();
    const Yanit tam = al("indir?k=acik&tur=dxf", c);
    ASSERT_EQ(tam.kod, 200);
    ASSERT_GT(tam.govde.size(), 8u << 20);
    const std::string istek_metni =
        "GET /indir?k=acik&tur=dxf HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: ic_oturum=" + c + "\r\n\r\n";
    const int fd = test::kucuk_tamponla_iste(s->port(), "127.0.5.4", istek_metni);
    ASSERT_GE(fd, 0);
    std::string alinan;
    char b[65536];
    auto oku = [&](std::size_t en_az) {
        while (alinan.size() < en_az) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 30000) != 1) return false;
            const ssize_t n = ::recv(fd, b, sizeof b, 0);
            if (n <= 0) return false;
            alinan.append(b, static_cast<std::size_t>(n));
        }
        return true;
    };
    ASSERT_TRUE(oku(1 << 20));  // well under way
    const int port = s->port();
    const auto t0 = std::chrono::steady_clock::now();
    s->durdur();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    // A new server takes the port while the old door still writes.
    SunucuAyari a = test::loopback_ayari(klasor / "telefon2", ana);
    a.port = port;
    auto yeni = std::make_unique<TelefonSunucusu>(kaynak, a);
    EXPECT_TRUE(yeni->baslat());
    EXPECT_EQ(yeni->port(), port);
    yeni->durdur();
    oku(SIZE_MAX);
    ::close(fd);
    const std::size_t bas = alinan.find("\r\n\r\n");
    ASSERT_NE(bas, std::string::npos);
    EXPECT_EQ(alinan.rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_EQ(alinan.size() - bas - 4, tam.govde.size());
    EXPECT_TRUE(alinan.compare(bas + 4, std::string::npos, tam.govde) == 0);
}

TEST_F(AgirIndirmeFiksturu, YavasOkuyucularBaskaAdresiBeklemez) {
    // The room for slow readers' own reply bytes is smaller than one reply.
    yeniden_baslat(false, 64 * 1024);
    buyuk_levha();
    const std::string c = giris();
    const Yanit tam = al("indir?k=acik&tur=dxf", c);
    ASSERT_EQ(tam.kod, 200);
    ASSERT_GT(tam.govde.size(), 8u << 20);
    // Four phones of one address ask for it and read nothing.
    const std::string istek_metni =
        "GET /indir?k=acik&tur=dxf HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: ic_oturum=" + c + "\r\n\r\n";
    std::vector<int> yavas;
    for (int i = 0; i < 4; ++i) yavas.push_back(test::kucuk_tamponla_iste(s->port(), "127.0.5.2", istek_metni));
    for (int fd : yavas) {
        ASSERT_GE(fd, 0);
        pollfd p{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 10000), 1);  // its reply has begun
    }
    baska_adres_hemen_yanitlanir(c, "yavaş okuyucular varken");
    for (int fd : yavas) ::close(fd);
}

TEST_F(AgirIndirmeFiksturu, IndirmeYanitlariTekTamponuPaylasir) {
    yeniden_baslat(false);
    buyuk_levha();
    const std::string c = giris();
    const Yanit tam = al("indir?k=acik&tur=dxf", c);
    ASSERT_EQ(tam.kod, 200);
    const std::shared_ptr<const IsKaydi> d = s->veri()->getir("acik");
    ASSERT_TRUE(d);
    const std::shared_ptr<const std::string>& tampon = d->dosyalar.at("dosya:dxf")->veri;
    ASSERT_TRUE(tampon);
    EXPECT_TRUE(*tampon == tam.govde);
    EXPECT_EQ(tampon.use_count(), 1);  // the record's own, nothing else
    // Four slow readers: each reply holds the record's buffer, no copy.
    const std::string istek_metni =
        "GET /indir?k=acik&tur=dxf HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: ic_oturum=" + c + "\r\n\r\n";
    std::vector<int> yavas;
    for (int i = 0; i < 4; ++i) yavas.push_back(test::kucuk_tamponla_iste(s->port(), "127.0.5.3", istek_metni));
    EXPECT_TRUE(bekle([&] { return tampon.use_count() == 5; })) << tampon.use_count();
    // Each gets the whole file; once they are done the buffer is the
    // record's alone again.
    for (int fd : yavas) {
        std::string alinan;
        char b[65536];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 30000) != 1) break;
            const ssize_t n = ::recv(fd, b, sizeof b, 0);
            if (n <= 0) break;
            alinan.append(b, static_cast<std::size_t>(n));
        }
        ::close(fd);
        const auto bas = alinan.find("\r\n\r\n");
        ASSERT_NE(bas, std::string::npos);
        EXPECT_EQ(alinan.substr(0, 15), "HTTP/1.1 200 OK");
        EXPECT_TRUE(alinan.substr(bas + 4) == tam.govde) << alinan.size() - bas - 4 << " of " << tam.govde.size();
    }
    EXPECT_TRUE(bekle([&] { return tampon.use_count() == 1; })) << tampon.use_count();
}

TEST_F(AgirIndirmeFiksturu, GidenTelefonlarVeBekleyenIsteklerYerTutmaz) {
    // Room for 12 connections in all; the making is held.
    yeniden_baslat(true, 256u << 20, 12);
    const std::string c = giris();
    ASSERT_FALSE(c.empty());
    const std::string indir = "GET /indir?k=acik&tur=lxds HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: ic_oturum=" + c + "\r\n\r\n";
    // 40 phones of 4 addresses ask for the package and go at once: each
    // request that waited is dropped with its connection.
    for (int i = 0; i < 40; ++i) {
        const int fd = test::kucuk_tamponla_iste(s->port(), "127.0.5." + std::to_string(1 + i % 4), indir);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // The sign-in from another address is taken after every one of them
    // (the listen queue is first come, first served); once the door holds
    // no connection, none of them can come late.
    EXPECT_EQ(istek(taban + "giris", "GET", {}, {}, "127.0.0.2", 5).kod, 200);
    EXPECT_TRUE(bekle([&] { return yapim.gelen() == 1 && s->ertelenen_istek() == 0 && s->acik_baglanti() == 0; },
                      std::chrono::seconds(10)))
        << s->ertelenen_istek() << " " << s->acik_baglanti();
    // 12 phones that stay fill the door with waiting requests; a sign-in
    // from another address takes the place of the oldest.
    std::vector<int> kalan;
    for (int i = 0; i < 12; ++i) {
        kalan.push_back(test::kucuk_tamponla_iste(s->port(), "127.0.6." + std::to_string(1 + i % 4), indir));
        ASSERT_GE(kalan.back(), 0);
        ASSERT_TRUE(bekle([&] { return s->ertelenen_istek() == kalan.size(); })) << i;
    }
    EXPECT_EQ(istek(taban + "giris", "GET", {}, {}, "127.0.0.2", 5).kod, 200);
    EXPECT_EQ(s->ertelenen_istek(), 11u);
    // Once the file is made the others get it whole; the one that gave
    // way was closed without a reply.
    yapim.serbest(true);
    int tam = 0;
    for (std::size_t i = 0; i < kalan.size(); ++i) {
        std::string alinan;
        char b[65536];
        for (;;) {
            pollfd p{kalan[i], POLLIN, 0};
            if (::poll(&p, 1, 30000) != 1) break;
            const ssize_t n = ::recv(kalan[i], b, sizeof b, 0);
            if (n <= 0) break;
            alinan.append(b, static_cast<std::size_t>(n));
        }
        ::close(kalan[i]);
        if (i == 0)
            EXPECT_EQ(alinan, "");
        else
            tam += alinan.rfind("HTTP/1.1 200 OK", 0) == 0;
    }
    EXPECT_EQ(tam, 11);
}

TEST(YapimHavuzu, DurdurmaSurenYapimiBeklemez) {
    // A making under way when the pool stops: the stop returns at once and
    // drops the work not begun; the making finishes on its own thread with
    // what it owns, counted meanwhile as work the exit does not wait for.
    std::mutex m;
    std::condition_variable cv;
    bool basladi = false, birak = false;
    std::atomic<bool> bitti{false};
    std::atomic<int> iptal{0};
    auto sahip = std::make_shared<std::string>("levha");
    const int once = arka::birakilan();
    std::thread birakan;
    {
        YapimHavuzu h(1);
        h.gonder(
            [&, sahip] {
                std::unique_lock<std::mutex> k(m);
                basladi = true;
                cv.notify_all();
                cv.wait(k, [&] { return birak; });
                EXPECT_EQ(*sahip, "levha");
                bitti = true;
            },
            [] { ADD_FAILURE() << "iptal edildi"; });
        h.gonder([] { ADD_FAILURE() << "başladı"; }, [&] { ++iptal; });
        {
            std::unique_lock<std::mutex> k(m);
            ASSERT_TRUE(cv.wait_for(k, std::chrono::seconds(10), [&] { return basladi; }));
        }
        // Let go after 3 s whatever happens, so a stop that waits shows.
        birakan = std::thread([&] {
            std::unique_lock<std::mutex> k(m);
            cv.wait_for(k, std::chrono::seconds(3), [&] { return birak; });
            birak = true;
            cv.notify_all();
        });
        const auto t0 = std::chrono::steady_clock::now();
        h.durdur();
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
        EXPECT_EQ(iptal, 1);
        h.gonder([] { ADD_FAILURE() << "durmuş havuzda başladı"; }, [&] { ++iptal; });
        EXPECT_EQ(iptal, 2);
        EXPECT_FALSE(bitti);
    }
    // The pool is gone, its thread still making.
    EXPECT_FALSE(bitti);
    EXPECT_GT(arka::birakilan(), once);
    sahip.reset();
    {
        std::lock_guard<std::mutex> k(m);
        birak = true;
        cv.notify_all();
    }
    birakan.join();
    EXPECT_TRUE(bekle([&] { return bitti && arka::birakilan() == once; }, std::chrono::seconds(10)));
}

// Build threads that cannot be started: the work is given up (its failure
// runs) and the pool stays unstarted, so the next work starts them and is
// made; the count the exit looks at is taken before each thread exists and
// given back with a start that failed.
TEST(YapimHavuzu, IsParcacigiBaslamazsaSonrakiYapilir) {
    const int once = arka::birakilan();
    int deneme = 0;
    YapimHavuzu::baslatmadan_once = [&] {
        if (++deneme == 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        if (deneme == 3) {
            EXPECT_EQ(arka::birakilan(), once + 1);  // the thread started before is counted
        }
    };
    std::atomic<int> yapilan{0}, iptal{0};
    {
        YapimHavuzu h(2);
        h.gonder([&] { ++yapilan; }, [&] { ++iptal; });
        EXPECT_EQ(iptal, 1);
        EXPECT_EQ(arka::birakilan(), once);
        h.gonder([&] { ++yapilan; }, [&] { ++iptal; });
        EXPECT_TRUE(bekle([&] { return yapilan == 1; }, std::chrono::seconds(10)));
        EXPECT_EQ(iptal, 1);
    }
    YapimHavuzu::baslatmadan_once = nullptr;
    EXPECT_TRUE(bekle([&] { return arka::birakilan() == once; }, std::chrono::seconds(10)));
}

// Temporaries of files made for phones that a run left when it ended (an
// exit during a making) go at a later start; those of a run still going,
// other names and other files stay.
TEST(TelefonGecicileri, BitenCalismalarinkiSilinir) {
    namespace fs = std::filesystem;
    test::GeciciKlasor k;
    const pid_t cocuk = ::fork();
    if (cocuk == 0) ::_exit(0);
    ASSERT_GT(cocuk, 0);
    ::waitpid(cocuk, nullptr, 0);  // its pid names a run that has ended
    const std::string olu = std::string(GECICI_ONEKI) + std::to_string(cocuk) + "_";
    const std::string canli = std::string(GECICI_ONEKI) + std::to_string(::getpid()) + "_";
    std::ofstream(k.yol() / (olu + "a1b2c3.png")) << "x";
    fs::create_directories(k.yol() / (olu + "q1w2e3") / "ic");
    std::ofstream(k.yol() / (olu + "q1w2e3") / "ic" / "paket.lxds") << "x";
    std::ofstream(k.yol() / (canli + "zzzzzz.dxf")) << "x";
    std::ofstream(k.yol() / (std::string(GECICI_ONEKI) + "abc123.png")) << "x";
    std::ofstream(k.yol() / ("baska_" + std::to_string(cocuk) + "_a.png")) << "x";
    EXPECT_EQ(kalan_gecicileri_sil(k.yol()), 2u);
    std::vector<std::string> kalan;
    for (const auto& e : fs::directory_iterator(k.yol())) kalan.push_back(e.path().filename().string());
    std::sort(kalan.begin(), kalan.end());
    std::vector<std::string> beklenen = {"baska_" + std::to_string(cocuk) + "_a.png",
                                         std::string(GECICI_ONEKI) + "abc123.png", canli + "zzzzzz.dxf"};
    std::sort(beklenen.begin(), beklenen.end());
    EXPECT_EQ(kalan, beklenen);
}

// ------------------------------------------------------------ helpers

TEST(TelefonBicim, BicimleyicilerVeSayfa) {
    EXPECT_EQ(e("<a href='x'>&amp;\"</a>"), "&lt;a href=&#x27;x&#x27;&gt;&amp;amp;&quot;&lt;/a&gt;");
    const std::vector<std::pair<std::optional<double>, std::string>> sureler = {
        {std::nullopt, "—"}, {0, "0 dk 0 sn"}, {59.9, "0 dk 59 sn"}, {3599, "59 dk 59 sn"},
        {3600, "1 sa 0 dk"}, {3661, "1 sa 1 dk"}, {90061, "25 sa 1 dk"}};
    for (const auto& [v, m] : sureler) EXPECT_EQ(sure_yazi(v), m);
    EXPECT_EQ(para(std::nullopt), "—");
    EXPECT_EQ(para(0), "₺0,00");
    EXPECT_EQ(para(1234.5), "₺1.234,50");
    EXPECT_EQ(para(1234567.891), "₺1.234.567,89");
    EXPECT_EQ(para(12, "€"), "€12,00");
    EXPECT_EQ(para(999.99), "₺999,99");
    EXPECT_EQ(turkce_sayi(1234.56, 1), "1.234,6");
    EXPECT_EQ(sayfa("a<b", "<p>x</p>").find("<title>a&lt;b</title>") != std::string::npos, true);
    EXPECT_EQ(sayfa("t", "g").find("class=\"sag\""), std::string::npos);
    const Json o = {{"kullanici", ""}};
    EXPECT_NE(sayfa("t", "g", &o, "tok").find("telefon · <form class=\"cik\""), std::string::npos);
}

TEST(TelefonBicim, AdresKurallari) {
    for (const char* ip : {"127.0.0.1", "10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.1.20", "169.254.3.4",
                           "100.64.0.1", "100.127.255.255", "::1", "fe80::1", "fd00::5", "::ffff:192.168.1.2",
                           "::ffff:100.100.1.1"})
        EXPECT_TRUE(izinli_adres(ip)) << ip;
    for (const char* ip : {"8.8.8.8", "172.32.0.1", "192.169.0.1", "100.63.255.255", "100.128.0.0", "2001:db8::1",
                           "::ffff:8.8.8.8", "", "abc"})
        EXPECT_FALSE(izinli_adres(ip)) << ip;
    // IPv6 is listened on only at the computer's own private addresses.
    EXPECT_EQ(ipv6_dinleme_adresleri({"192.168.1.5", "fe80::1a2b%eth0", "2001:db8::1", "fd12:3456::7", "::1",
                                      "2a00:1450::5%eth0", "::", "abc"}),
              (std::vector<std::string>{"fe80::1a2b%eth0", "fd12:3456::7", "::1"}));
    EXPECT_TRUE(ipv6_dinleme_adresleri({"192.168.1.5", "2001:db8::1"}).empty());
    const auto c = cerezler("ic_oturum=a=b; x=1;bos; ic_oturum = c");
    EXPECT_EQ(c.at("ic_oturum"), "a=b");
    EXPECT_EQ(c.at("x"), "1");
    EXPECT_EQ(c.at("ic_oturum "), " c");
    const auto f = form_coz("k=%C3%A7+x&l=&k=2&bos&z=%ZZ", false);
    EXPECT_EQ(f.at("k"), "ç x");
    EXPECT_EQ(f.count("l"), 0u);
    EXPECT_EQ(f.at("z"), "%ZZ");
    EXPECT_EQ(form_coz("pin=&t", true).at("pin"), "");
    EXPECT_EQ(yuzde_kodla("Şık a/b.nc"), "%C5%9E%C4%B1k%20a/b.nc");
}

TEST(TelefonBicim, QrVeSimge) {
    const auto m = qr_matrisi("http://192.168.1.20:8765/", 2);
    ASSERT_EQ(m.size(), 21u + 4u + 4u);  // version 2 at level M, two light modules around
    EXPECT_FALSE(m[0][0]);
    EXPECT_TRUE(m[2][2]);  // corner of the finder pattern
    const std::string png = qr_png("http://192.168.1.20:8765/", 8, 2);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 0);  // greyscale
    EXPECT_EQ(static_cast<unsigned char>(_simge()[25]), 2);  // RGB
    EXPECT_EQ(MANIFEST().back(), '}');
}

}  // namespace
}  // namespace velmorak::telefon

namespace velmorak {
namespace {

// The job's revision, on which the phone server keys its cache, moves with
// every change made through the job's own mutators.
TEST(IsSurumu, HerDegisiklikteArtar) {
    Is is_ = test::ornek_is();
    const std::vector<std::pair<const char*, std::function<void()>>> adimlar = {
        {"kaydet_geri", [&] { is_.kaydet_geri(); }},
        {"geri_al", [&] { ASSERT_TRUE(is_.geri_al()); }},
        {"ileri_al", [&] { ASSERT_TRUE(is_.ileri_al()); }},
        {"parca_ekle", [&] { is_.parca_ekle({geometriden_parca("Yeni", "", test::dikdortgen(5, 5), {})}); }},
        {"parca_sil", [&] { is_.parca_sil({2}); }},
        {"surum_artir", [&] { is_.surum_artir(); }},
    };
    for (const auto& [ad, adim] : adimlar) {
        const auto once = is_.surum;
        adim();
        EXPECT_GT(is_.surum, once) << ad;
    }
    // Sixty-one snapshots later the revision still differs from any earlier one.
    const auto once = is_.surum;
    for (int i = 0; i < 61; ++i) is_.kaydet_geri();
    EXPECT_EQ(is_.surum, once + 61);
}

}  // namespace
}  // namespace velmorak
