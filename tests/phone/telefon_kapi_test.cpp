// The phone server's front door on loopback, as a hostile client meets it:
// idle and slow connections do not keep normal requests out and are closed
// when their time is up, slow readers hold no request thread, connections
// per address are capped (those waiting on a reply too), at the cap in all
// idle connections give way and whole requests wait (under a soft
// open-file limit too low for the cap as well), oversized heads, lines
// and bodies (chunked ones too) and bad lengths are answered at once, the
// listen queue holds a burst, and the server listens on every IPv4 address
// with an IPv6 listener beside it. Every wait is bounded and generous.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "ortak/gecici_klasor.h"
#include "phone/telefon_ortak.h"

namespace velmorak::telefon {
namespace {

using Saat = std::chrono::steady_clock;

// A connected socket to 127.0.0.1:port from `kaynak` (another loopback
// address), or to [::1] when `v6`; -1 when it fails.
int baglan(int port, const std::string& kaynak = {}, bool v6 = false) {
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (!kaynak.empty()) {
        sockaddr_in k{};
        k.sin_family = AF_INET;
        inet_pton(AF_INET, kaynak.c_str(), &k.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&k), sizeof k) != 0) {
            ::close(fd);
            return -1;
        }
    }
    int r;
    if (v6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET6, "::1", &a.sin6_addr);
        r = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        r = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (r != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads until the peer closes or `sure` passes; true when it closed.
bool oku_kapanana_dek(int fd, std::string& alinan, std::chrono::milliseconds sure) {
    const auto son = Saat::now() + sure;
    for (;;) {
        const auto kalan = std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now()).count();
        if (kalan <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(kalan)) <= 0) continue;
        char b[65536];
        const ssize_t n = ::recv(fd, b, sizeof b, 0);
        if (n <= 0) return true;  // end of stream or reset
        alinan.append(b, static_cast<std::size_t>(n));
    }
}

// Sends a raw request and returns what came back before the server closed
// (empty when it did not close within `sure`).
std::string ham_istek(int port, const std::string& istek, std::chrono::milliseconds sure = std::chrono::seconds(10)) {
    const int fd = baglan(port);
    if (fd < 0) return "baglanamadi";
    std::size_t g = 0;
    while (g < istek.size()) {
        const ssize_t n = ::send(fd, istek.data() + g, istek.size() - g, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server answered early and closed
        g += static_cast<std::size_t>(n);
    }
    std::string y;
    const bool kapandi = oku_kapanana_dek(fd, y, sure);
    ::close(fd);
    return kapandi ? y : std::string();
}

struct KapiFiksturu : ::testing::Test {
    test::GeciciKlasor klasor;
    test::AnaParcacik ana;
    std::shared_ptr<test::OrnekKaynak> kaynak = std::make_shared<test::OrnekKaynak>();
    std::unique_ptr<TelefonSunucusu> s;
    std::string taban;
    int port = 0;

    void baslat(KapiAyari k = {}, std::string adres6 = "-") {
        SunucuAyari a = test::loopback_ayari(klasor / "telefon", ana);
        a.adres6 = std::move(adres6);
        a.kapi = k;
        s = std::make_unique<TelefonSunucusu>(kaynak, a);
        ASSERT_TRUE(s->baslat()) << s->son_hata();
        taban = s->adres();
        port = s->port();
    }
    void TearDown() override {
        if (s) s->durdur();
    }
};

TEST_F(KapiFiksturu, BosVeYavasBaglantilarNormalIstekleriEngellemez) {
    baslat();
    // 100 connections that send nothing and 20 that sent one byte of a
    // head, from ten addresses; the request threads number 16.
    std::vector<int> tutulan;
    for (int i = 0; i < 100; ++i) tutulan.push_back(baglan(port, "127.0.1." + std::to_string(1 + i % 10)));
    for (int i = 0; i < 20; ++i) {
        const int fd = baglan(port, "127.0.2." + std::to_string(1 + i % 10));
        ASSERT_EQ(::send(fd, "G", 1, MSG_NOSIGNAL), 1);
        tutulan.push_back(fd);
    }
    for (int fd : tutulan) ASSERT_GE(fd, 0);
    // Normal requests are answered while they wait.
    for (int i = 0; i < 7; ++i) {
        const auto t0 = Saat::now();
        EXPECT_EQ(test::istek(taban + "giris").kod, 200) << i;
        EXPECT_LT(Saat::now() - t0, std::chrono::seconds(8)) << i;
    }
    for (int fd : tutulan) ::close(fd);
}

TEST_F(KapiFiksturu, YavasVeSessizBaglantilarSureSonundaKapanir) {
    KapiAyari k;
    k.okuma_suresi = std::chrono::milliseconds(1000);
    baslat(k);
    const int sessiz = baglan(port);
    const int yavas = baglan(port);
    ASSERT_GE(sessiz, 0);
    ASSERT_GE(yavas, 0);
    // One byte of a head every 200 ms never finishes it: the connection is
    // closed once its time is up, however it trickles.
    const std::string bas = "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Dolgu: ";
    bool kapandi = false;
    const auto son = Saat::now() + std::chrono::seconds(15);
    for (std::size_t i = 0; Saat::now() < son && !kapandi; ++i) {
        if (::send(yavas, i < bas.size() ? &bas[i] : "a", 1, MSG_NOSIGNAL) != 1) kapandi = true;
        std::string x;
        if (!kapandi) kapandi = oku_kapanana_dek(yavas, x, std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(kapandi);
    std::string x;
    EXPECT_TRUE(oku_kapanana_dek(sessiz, x, std::chrono::seconds(10)));
    EXPECT_EQ(x, "");  // closed without a reply
    ::close(sessiz);
    ::close(yavas);
}

TEST_F(KapiFiksturu, AdresBasinaBaglantiSiniri) {
    KapiAyari k;
    k.adres_azami = 8;
    baslat(k);
    std::vector<int> tutulan;
    for (int i = 0; i < 8; ++i) tutulan.push_back(baglan(port, "127.0.3.1"));
    for (int fd : tutulan) ASSERT_GE(fd, 0);
    // The ninth from the same address is closed at once; the first eight stay.
    const int fazla = baglan(port, "127.0.3.1");
    ASSERT_GE(fazla, 0);
    std::string x;
    EXPECT_TRUE(oku_kapanana_dek(fazla, x, std::chrono::seconds(5)));
    EXPECT_FALSE(oku_kapanana_dek(tutulan[0], x, std::chrono::milliseconds(300)));
    // Another address is served.
    EXPECT_EQ(test::istek(taban + "giris", "GET", {}, {}, "127.0.3.2").kod, 200);
    ::close(fazla);
    for (int fd : tutulan) ::close(fd);
    // Closed connections free their places again.
    bool tamam = false;
    for (int i = 0; i < 100 && !tamam; ++i) {
        tamam = test::istek(taban + "giris", "GET", {}, {}, "127.0.3.1").kod == 200;
        if (!tamam) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(tamam);
}

TEST_F(KapiFiksturu, BoyutVeUzunlukSinirlariHemenYanitlanir) {
    baslat();
    const std::string post = "POST /giris HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    std::string kucuk_parcalar;
    for (int i = 0; i < 12; ++i) kucuk_parcalar += "400\r\n" + std::string(1024, 'a') + "\r\n";
    struct Durum {
        const char* ad;
        std::string istek;
        std::string durum;  // start of the reply
    };
    const std::vector<Durum> durumlar = {
        {"one chunk over the body cap", post + "Transfer-Encoding: chunked\r\n\r\n100000\r\n" + std::string(20000, 'a'),
         "HTTP/1.1 400"},
        {"small chunks over the body cap", post + "Transfer-Encoding: chunked\r\n\r\n" + kucuk_parcalar, "HTTP/1.1 400"},
        {"a small chunked form", post + "Transfer-Encoding: chunked\r\n\r\n5\r\npin=1\r\n0\r\n\r\n", "HTTP/1.1 200"},
        {"a bad chunk size", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400"},
        {"64 kB of headers", "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(65536, 'X'), "HTTP/1.1 431"},
        {"many header lines",
         [] {
             std::string s = "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\n";
             for (int i = 0; i < 4000; ++i) s += "X-" + std::to_string(i) + ": 1\r\n";
             return s + "\r\n";
         }(),
         "HTTP/1.1 431"},
        {"a negative length", post + "Content-Length: -5\r\n\r\n", "HTTP/1.1 400"},
        {"a length over the body cap", post + "Content-Length: 5000\r\n\r\n", "HTTP/1.1 400"},
        {"two framings", post + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 400"},
        {"two lengths", post + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "HTTP/1.1 400"},
        {"a length with room to spare", post + "Content-Length: 5\r\n\r\npin=1", "HTTP/1.1 200"},
        {"a chunked form with a trailer",
         post + "Transfer-Encoding: chunked\r\n\r\n3\r\npin\r\n2\r\n=1\r\n0\r\nX-Son: 1\r\n\r\n", "HTTP/1.1 200"},
        {"a header line of 8,190 bytes", "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Uzun: " + std::string(8182, 'a') + "\r\n\r\n",
         "HTTP/1.1 200"},
        {"a header line of 8,191 bytes", "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Uzun: " + std::string(8183, 'a') + "\r\n\r\n",
         "HTTP/1.1 431"},
        {"a header line of 20 kB", "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Uzun: " + std::string(20000, 'a') + "\r\n\r\n",
         "HTTP/1.1 431"},
    };
    for (const Durum& d : durumlar) {
        const auto t0 = Saat::now();
        const std::string y = ham_istek(port, d.istek);
        EXPECT_EQ(y.rfind(d.durum, 0), 0u) << d.ad << ": " << y.substr(0, 60);
        EXPECT_LT(Saat::now() - t0, std::chrono::seconds(8)) << d.ad;
        EXPECT_EQ(y.find("EXCEPTION_WHAT"), std::string::npos) << d.ad;
    }
    // A client that waits for "100 Continue" before sending its body gets it.
    const int fd = baglan(port);
    const std::string bas = post + "Content-Length: 5\r\nExpect: 100-continue\r\n\r\n";
    ASSERT_EQ(::send(fd, bas.data(), bas.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bas.size()));
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 8000), 1);
    char b[64] = {};
    ASSERT_GT(::recv(fd, b, sizeof b - 1, 0), 0);
    EXPECT_EQ(std::string(b), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_EQ(::send(fd, "pin=1", 5, MSG_NOSIGNAL), 5);
    std::string y;
    EXPECT_TRUE(oku_kapanana_dek(fd, y, std::chrono::seconds(10)));
    EXPECT_EQ(y.rfind("HTTP/1.1 200", 0), 0u) << y.substr(0, 60);
    ::close(fd);
}

TEST(Kapi, DinlemeKuyruguBirAkiniTutar) {
    // Nobody accepts: every connection of a burst of 64 must wait in the
    // listen queue (a queue of 5 would drop the SYNs of most).
    Kapi k(KapiAyari{}, [](const GelenIstek&) { return std::string(); });
    const int port = k.dinle("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::vector<int> fdler;
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fdler.push_back(fd);
    }
    int baglanan = 0;
    for (int fd : fdler) {
        pollfd p{fd, POLLOUT, 0};
        int hata = 1;
        socklen_t n = sizeof hata;
        if (::poll(&p, 1, 3000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &hata, &n) == 0 && hata == 0) ++baglanan;
        ::close(fd);
    }
    EXPECT_EQ(baglanan, 64);
}

TEST_F(KapiFiksturu, Ipv6DinleyiciAyniPortta) {
    const int dene = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "::1", &a.sin6_addr);
    const bool v6 = dene >= 0 && ::bind(dene, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (dene >= 0) ::close(dene);
    if (!v6) GTEST_SKIP() << "no IPv6 loopback here";
    baslat({}, "::1");
    const std::string url6 = "http://[::1]:" + std::to_string(port) + "/giris";
    EXPECT_EQ(test::istek(url6).kod, 200);
    EXPECT_EQ(test::istek(taban + "giris").kod, 200);
    // The phone signs in over IPv6 and sees its jobs.
    const std::string c = test::giris_yap("http://[::1]:" + std::to_string(port) + "/", s->pin());
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(test::istek("http://[::1]:" + std::to_string(port) + "/", "GET", {"Cookie: ic_oturum=" + c}).kod, 200);
}

// Waits (bounded) until `kosul` holds.
template <class F>
bool bekle(F kosul, std::chrono::milliseconds sure = std::chrono::seconds(20)) {
    const auto son = Saat::now() + sure;
    while (!kosul()) {
        if (Saat::now() > son) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string kisa_cevap(const std::string& govde) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde;
}

using test::kucuk_tamponla_iste;

// Whether the server has closed this connection: bytes sent on it are
// answered with a reset, and sending fails.
bool sifirlandi(int fd) {
    return bekle([&] { return ::send(fd, "x", 1, MSG_NOSIGNAL) < 0; }, std::chrono::seconds(10));
}

TEST(Kapi, YavasOkuyucularIstekIsParcaciklariniTutmaz) {
    // Two request threads; one address asks for a large reply on as many
    // connections as it may have and reads nothing.
    const std::string buyuk = kisa_cevap(std::string(16 << 20, 'v'));
    std::atomic<int> islenen{0};
    KapiAyari ayar;
    ayar.is_parcacigi = 2;
    ayar.adres_azami = 4;
    ayar.yazma_suresi = std::chrono::seconds(60);
    Kapi k(ayar, [&](const GelenIstek& g) {
        ++islenen;
        return g.veri.find("/buyuk") != std::string::npos ? buyuk : kisa_cevap("ok");
    });
    const int port = k.dinle("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    k.baslat();
    std::vector<int> yavas;
    for (int i = 0; i < 4; ++i) yavas.push_back(kucuk_tamponla_iste(port, "127.0.4.1", "GET /buyuk HTTP/1.1\r\n\r\n"));
    for (int fd : yavas) ASSERT_GE(fd, 0);
    EXPECT_TRUE(bekle([&] { return islenen == 4; }, std::chrono::seconds(5)));
    // Its connections waiting on their replies still count against it: a
    // fifth one is closed at once, its whole request unanswered...
    const int fazla = baglan(port, "127.0.4.1");
    [[maybe_unused]] auto r = ::send(fazla, "GET /kucuk HTTP/1.1\r\n\r\n", 23, MSG_NOSIGNAL);
    std::string x;
    EXPECT_TRUE(oku_kapanana_dek(fazla, x, std::chrono::seconds(5)));
    EXPECT_EQ(x, "");
    ::close(fazla);
    // ...while another address is answered at once.
    const int fd = baglan(port, "127.0.4.2");
    ASSERT_EQ(::send(fd, "GET /kucuk HTTP/1.1\r\n\r\n", 23, MSG_NOSIGNAL), 23);
    EXPECT_TRUE(oku_kapanana_dek(fd, x, std::chrono::seconds(10)));
    EXPECT_EQ(x, kisa_cevap("ok"));
    ::close(fd);
    // A slow reader that reads at last gets its whole reply.
    std::string alinan;
    EXPECT_TRUE(oku_kapanana_dek(yavas[0], alinan, std::chrono::seconds(30)));
    EXPECT_EQ(alinan.size(), buyuk.size());
    EXPECT_TRUE(alinan == buyuk);
    for (int s : yavas) ::close(s);
    EXPECT_TRUE(bekle([&] { return k.acik_baglanti() == 0; }));
}

TEST(Kapi, BuyukYanitTamGider) {
    // A reply larger than the socket takes at once arrives whole, written by
    // the poll loop, or by the request thread itself once the loop holds
    // all it may for slow readers.
    const std::string buyuk = kisa_cevap(std::string(16 << 20, 'b'));
    for (const std::size_t tampon : {std::size_t(256) << 20, std::size_t(0)}) {
        KapiAyari ayar;
        ayar.yazma_tamponu = tampon;
        Kapi k(ayar, [&](const GelenIstek&) { return buyuk; });
        const int port = k.dinle("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        k.baslat();
        const int fd = kucuk_tamponla_iste(port, "127.0.4.4", "GET / HTTP/1.1\r\n\r\n");
        ASSERT_GE(fd, 0);
        std::string alinan;
        EXPECT_TRUE(oku_kapanana_dek(fd, alinan, std::chrono::seconds(30))) << tampon;
        EXPECT_TRUE(alinan == buyuk) << tampon << ": " << alinan.size() << " of " << buyuk.size() << " bytes";
        ::close(fd);
        EXPECT_TRUE(bekle([&] { return k.acik_baglanti() == 0; })) << tampon;
    }
}

TEST(Kapi, DurmusOkuyucuSureSonundaKapanir) {
    KapiAyari ayar;
    ayar.yazma_suresi = std::chrono::milliseconds(300);
    const std::string buyuk = kisa_cevap(std::string(16 << 20, 'v'));
    Kapi k(ayar, [&](const GelenIstek&) { return buyuk; });
    const int port = k.dinle("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    k.baslat();
    const int fd = kucuk_tamponla_iste(port, "127.0.4.3", "GET / HTTP/1.1\r\n\r\n");
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(bekle([&] { return k.acik_baglanti() == 1; }));
    EXPECT_TRUE(bekle([&] { return k.acik_baglanti() == 0; }));
    ::close(fd);
}

TEST(Kapi, SinirdaBostakilerGiderTamIstekBekler) {
    // Four connections in all and one request thread, held by the first
    // request until `birak`.
    std::mutex m;
    std::condition_variable cv;
    bool birak = false, tutuldu = false;
    KapiAyari ayar;
    ayar.toplam_azami = 4;
    ayar.is_parcacigi = 1;
    ayar.bos_payi = std::chrono::milliseconds(0);
    ayar.suzme_suresi = std::chrono::seconds(60);
    Kapi k(ayar, [&](const GelenIstek& g) {
        if (g.veri.find("/bekle") != std::string::npos) {
            std::unique_lock<std::mutex> l(m);
            tutuldu = true;
            cv.wait(l, [&] { return birak; });
        }
        return kisa_cevap("ok");
    });
    const int port = k.dinle("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    k.baslat();
    auto iste = [&](const std::string& kaynak, const std::string& yol) {
        const int fd = baglan(port, kaynak);
        const std::string r = "GET " + yol + " HTTP/1.1\r\n\r\n";
        EXPECT_EQ(::send(fd, r.data(), r.size(), MSG_NOSIGNAL), static_cast<ssize_t>(r.size()));
        return fd;
    };
    // An answered connection its peer keeps open,
    const int yanitli = iste("127.0.5.1", "/x");
    std::string x;
    EXPECT_TRUE(oku_kapanana_dek(yanitli, x, std::chrono::seconds(10)));
    EXPECT_EQ(x, kisa_cevap("ok"));
    // a request in the thread, a whole request waiting for it
    const int tutan = iste("127.0.5.2", "/bekle");
    EXPECT_TRUE(bekle([&] {
        std::lock_guard<std::mutex> l(m);
        return tutuldu;
    }));
    const int bekleyen = iste("127.0.5.3", "/x");
    EXPECT_TRUE(bekle([&] { return k.bekleyen_istek() == 1; }));
    // and one that sends nothing: the door is full.
    const int sessiz = baglan(port, "127.0.5.4");
    EXPECT_TRUE(bekle([&] { return k.acik_baglanti() == 4; }));
    // New whole requests make the idle connections give way. The answered
    // connection goes first: a byte its peer sends now is
    // refused, while the silent one is still open...
    std::vector<int> yeni{iste("127.0.6.1", "/x")};
    EXPECT_TRUE(bekle([&] { return k.bekleyen_istek() == 2; }));
    EXPECT_EQ(k.acik_baglanti(), 4u);
    EXPECT_TRUE(sifirlandi(yanitli));
    pollfd p{sessiz, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 0);
    // ...then the silent one, closed without a reply...
    yeni.push_back(iste("127.0.6.2", "/x"));
    EXPECT_TRUE(bekle([&] { return k.bekleyen_istek() == 3; }));
    EXPECT_EQ(k.acik_baglanti(), 4u);
    x.clear();
    EXPECT_TRUE(oku_kapanana_dek(sessiz, x, std::chrono::seconds(10)));
    // ...and with only whole requests left, the next one waits its turn.
    yeni.push_back(iste("127.0.6.3", "/x"));
    EXPECT_EQ(k.acik_baglanti(), 4u);
    EXPECT_EQ(x, "");
    {
        std::lock_guard<std::mutex> l(m);
        birak = true;
    }
    cv.notify_all();
    // Every whole request is answered, none reset.
    for (int fd : std::vector<int>{tutan, bekleyen, yeni[0], yeni[1], yeni[2]}) {
        std::string y;
        EXPECT_TRUE(oku_kapanana_dek(fd, y, std::chrono::seconds(10)));
        EXPECT_EQ(y, kisa_cevap("ok"));
        ::close(fd);
    }
    ::close(yanitli);
    ::close(sessiz);
}

TEST(Kapi, DurdurulanKapininBaglantilariSinirdanSayilir) {
    // A stopped door still writing its replies and a new one started
    // beside it share one open-file limit: the new one's cap counts the old
    // one's connections.
    // Three slow downloads: their phones take nothing yet.
    KapiAyari ayar;
    ayar.toplam_azami = 4;
    const std::string buyuk = kisa_cevap(std::string(16 << 20, 'v'));
    auto eski = std::make_unique<Kapi>(ayar, [&](const GelenIstek&) { return buyuk; });
    const int eski_port = eski->dinle("127.0.0.1", 0);
    ASSERT_GT(eski_port, 0);
    eski->baslat();
    std::vector<int> indiren;
    for (int i = 0; i < 3; ++i) {
        indiren.push_back(kucuk_tamponla_iste(eski_port, "127.0.7." + std::to_string(i + 1), "GET /x HTTP/1.1\r\n\r\n"));
        ASSERT_GE(indiren.back(), 0);
    }
    ASSERT_TRUE(bekle([&] { return eski->acik_baglanti() == 3; }));
    // Each reply under way: its first bytes have reached the phone (a
    // request still unanswered when the door stops gets the short "stopped"
    // reply instead, and a loaded machine may take its time reading it).
    for (int fd : indiren) {
        pollfd p{fd, POLLIN, 0};
        ASSERT_EQ(::poll(&p, 1, 20'000), 1) << "no reply began";
    }
    // "Durdur" while its replies are under way, then "Başlat".
    std::thread durduran([&] { eski->durdur(); });
    ayar.bos_payi = std::chrono::seconds(60);
    Kapi yeni(ayar, [](const GelenIstek&) { return kisa_cevap("ok"); });
    const int port = yeni.dinle("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    yeni.baslat();
    const int a = baglan(port, "127.0.8.1"), b = baglan(port, "127.0.8.2");
    EXPECT_TRUE(bekle([&] { return yeni.acik_baglanti() == 1; }));
    EXPECT_FALSE(bekle([&] { return yeni.acik_baglanti() > 1; }, std::chrono::milliseconds(300)))
        << "the new door took more than the cap leaves it";
    // The old door's replies are written to the end; then the new door
    // takes the connection that waited.
    for (int fd : indiren) {
        std::string y;
        EXPECT_TRUE(oku_kapanana_dek(fd, y, std::chrono::seconds(20)));
        EXPECT_EQ(y.size(), buyuk.size());
        ::close(fd);
    }
    durduran.join();
    eski.reset();
    EXPECT_TRUE(bekle([&] { return yeni.acik_baglanti() == 2; })) << yeni.acik_baglanti();
    ::close(a);
    ::close(b);
}

TEST(Kapi, DusukDosyaSinirindaSinirYineIsler) {
    // The soft open-file limit leaves room for the test's own sockets and
    // a few dozen more, less than a cap of 100 connections needs: the door
    // raises it, so the cap is reached and idle connections give way to a
    // new phone (else the descriptors run out first and the phone waits in
    // the listen queue for the idle ones' time-out).
    rlimit once{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &once), 0);
    if (once.rlim_max != RLIM_INFINITY && once.rlim_max < 1024) GTEST_SKIP() << "hard limit " << once.rlim_max;
    struct Geri {
        rlimit r;
        ~Geri() { ::setrlimit(RLIMIT_NOFILE, &r); }
    } geri{once};
    KapiAyari ayar;
    ayar.toplam_azami = 100;
    ayar.adres_azami = 200;
    ayar.bos_payi = std::chrono::milliseconds(0);
    ayar.okuma_suresi = std::chrono::seconds(60);
    Kapi k(ayar, [](const GelenIstek&) { return kisa_cevap("ok"); });
    const int port = k.dinle("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    const auto acik = static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                         std::filesystem::directory_iterator()));
    rlimit dusuk = once;
    dusuk.rlim_cur = acik + 120 + 40;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &dusuk), 0);
    k.baslat();
    std::vector<int> bos;
    for (int i = 0; i < 120; ++i) {
        bos.push_back(baglan(port, "127.0.4.1"));
        ASSERT_GE(bos.back(), 0) << "no descriptor left for connection " << i;
    }
    EXPECT_TRUE(bekle([&] { return k.acik_baglanti() == 100; }, std::chrono::seconds(10))) << k.acik_baglanti();
    const auto t0 = Saat::now();
    const int fd = baglan(port, "127.0.4.2");
    ASSERT_GE(fd, 0);
    const std::string r = "GET /x HTTP/1.1\r\n\r\n";
    EXPECT_EQ(::send(fd, r.data(), r.size(), MSG_NOSIGNAL), static_cast<ssize_t>(r.size()));
    std::string y;
    EXPECT_TRUE(oku_kapanana_dek(fd, y, std::chrono::seconds(5)));
    EXPECT_EQ(y, kisa_cevap("ok"));
    EXPECT_LT(Saat::now() - t0, std::chrono::seconds(3));
    ::close(fd);
    for (int b : bos) ::close(b);
    k.durdur();
}

// Whether a connection to ip:port (an IPv6 one may carry its zone) is
// taken; false when it is refused.
bool baglanti_alinir(const std::string& ip, int port) {
    addrinfo ipucu{};
    ipucu.ai_socktype = SOCK_STREAM;
    ipucu.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* a = nullptr;
    if (::getaddrinfo(ip.c_str(), std::to_string(port).c_str(), &ipucu, &a) != 0 || !a) return false;
    const int fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool alindi = fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (fd >= 0) ::close(fd);
    ::freeaddrinfo(a);
    return alindi;
}

// The IPv6 addresses the system has not confirmed yet (tentative, or failed
// their duplicate check): nothing can be bound to or reached on them.
std::vector<in6_addr> onaysiz_ipv6() {
    std::vector<in6_addr> r;
    std::ifstream f("/proc/net/if_inet6");
    std::string hex, ad;
    unsigned no = 0, onek = 0, kapsam = 0, bayrak = 0;
    while (f >> hex >> std::hex >> no >> onek >> kapsam >> bayrak >> ad) {
        if (hex.size() != 32 || !(bayrak & (0x40 | 0x08))) continue;
        in6_addr x{};
        for (std::size_t i = 0; i < 16; ++i)
            x.s6_addr[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
        r.push_back(x);
    }
    return r;
}

TEST_F(KapiFiksturu, VarsayilanOlarakHerIpv4AdresindeDinler) {
    // Given no address, the server listens on every IPv4 address of the
    // computer (loopback and every network card) and shows its LAN address.
    SunucuAyari a = test::loopback_ayari(klasor / "telefon", ana);
    a.adres.clear();
    a.adres6.clear();
    s = std::make_unique<TelefonSunucusu>(kaynak, a);
    ASSERT_TRUE(s->baslat()) << s->son_hata();
    const std::string p = std::to_string(s->port());
    EXPECT_EQ(s->adres(), "http://" + yerel_ip() + ":" + p + "/");
    for (const char* hedef : {"127.0.0.1", "127.0.0.2", "127.1.2.3"})
        EXPECT_EQ(test::istek(std::string("http://") + hedef + ":" + p + "/giris").kod, 200) << hedef;
    // Every address of the computer: each IPv4 one and each private IPv6
    // one takes connections, a global IPv6 one refuses them.
    const auto v6 = ipv6_dinleme_adresleri(arayuz_adresleri());
    const auto onaysiz = onaysiz_ipv6();
    for (const std::string& ip : arayuz_adresleri()) {
        in6_addr x{};
        const bool alti = inet_pton(AF_INET6, ip.substr(0, ip.find('%')).c_str(), &x) == 1;
        if (alti && std::any_of(onaysiz.begin(), onaysiz.end(),
                                [&](const in6_addr& o) { return std::memcmp(&o, &x, sizeof x) == 0; }))
            continue;
        const bool dinlenir = !alti || std::find(v6.begin(), v6.end(), ip) != v6.end();
        EXPECT_EQ(baglanti_alinir(ip, s->port()), dinlenir) << ip;
    }
    if (std::find(v6.begin(), v6.end(), "::1") != v6.end()) {
        EXPECT_EQ(test::istek("http://[::1]:" + p + "/giris").kod, 200);
    }
}

TEST(Kapi, IstekIncelemesi) {
    std::string temiz;
    bool devam = false;
    const std::string bas = "POST /giris HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n";
    EXPECT_EQ(istek_incele(bas + "ab", 32768, 4096, &temiz, &devam), IstekDurumu::Eksik);
    EXPECT_TRUE(devam);
    ASSERT_EQ(istek_incele(bas + "abcEXTRA", 32768, 4096, &temiz, &devam), IstekDurumu::Tamam);
    EXPECT_EQ(temiz, "POST /giris HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\nabc");
    // a body over the cap: the head goes on alone, of no length, the body unread
    EXPECT_EQ(istek_incele("POST / HTTP/1.1\r\nContent-Length: 5000\r\nHost: a\r\n\r\nab", 32768, 4096, &temiz),
              IstekDurumu::GovdeBuyuk);
    EXPECT_EQ(temiz, "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(istek_incele("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n" + std::string(5000, 'a'),
                           32768, 4096, &temiz),
              IstekDurumu::GovdeBuyuk);
    EXPECT_EQ(temiz, "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(istek_incele("GET / HTTP/1.1\r\nHost: a", 32768, 4096, &temiz), IstekDurumu::Eksik);
    EXPECT_EQ(istek_incele("GET / HTTP/1.1\r\n folded\r\n\r\n", 32768, 4096, &temiz), IstekDurumu::Hatali);
    EXPECT_EQ(istek_incele("POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 32768, 4096, &temiz),
              IstekDurumu::Hatali);
    // A chunked body reaches the handler decoded, with its length and
    // without its trailer; byte ranges are not offered, so they are dropped.
    ASSERT_EQ(istek_incele("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nRange: bytes=0-1\r\nIf-Range: x\r\n\r\n"
                           "3;x=1\r\nabc\r\n2\r\nde\r\n0\r\nT: 1\r\n\r\n",
                           32768, 4096, &temiz),
              IstekDurumu::Tamam);
    EXPECT_EQ(temiz, "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabcde");
    // One header line may be as long as the request parser takes (8,190
    // bytes and its line end); a longer one is refused as too large.
    for (const auto& [boy, beklenen] : {std::pair{8190, IstekDurumu::Tamam}, {8191, IstekDurumu::BasBuyuk}}) {
        const std::string satir = "X: " + std::string(static_cast<std::size_t>(boy) - 3, 'a');
        EXPECT_EQ(istek_incele("GET / HTTP/1.1\r\n" + satir + "\r\n\r\n", 32768, 4096, &temiz), beklenen) << boy;
    }
    EXPECT_EQ(adres_sade("::ffff:192.168.1.2"), "192.168.1.2");
    EXPECT_EQ(adres_sade("fe80::1"), "fe80::1");
}

TEST(Kapi, IstekSirasiAdresleriSirayla) {
    // A burst of one address waits its turn behind another address's single
    // request, which is taken next, not after the whole burst.
    IstekSirasi q;
    int no = 0;
    for (const char* ip : {"127.0.0.5", "127.0.0.5", "127.0.0.5", "127.0.0.6", "127.0.0.5", "127.0.0.7"}) {
        GelenIstek g;
        g.fd = no++;
        g.uzak_ip = ip;
        q.ekle(std::move(g));
    }
    std::vector<int> sira;
    while (!q.bos()) sira.push_back(q.al().fd);
    EXPECT_EQ(sira, (std::vector<int>{0, 3, 5, 1, 2, 4}));
}

TEST(Kapi, IstekCercevesiOkunamayaniReddeder) {
    // What the frame cannot read the same way as every parser behind it is
    // refused: a line not ended by CR LF, a header name that is not a token,
    // a control character in the request line or a header value. A bare LF
    // or CR is refused as soon as it arrives, before the head is whole.
    using namespace std::string_literals;
    const std::string ilk = "GET /giris HTTP/1.1\r\nHost: a\r\n";
    const struct {
        const char* ad;
        std::string istek;
        IstekDurumu beklenen;
    } durumlar[] = {
        {"düzgün", ilk + "\r\n", IstekDurumu::Tamam},
        {"sekme ve UTF-8 değerde", ilk + "User-Agent: a\tÇağ\r\n\r\n", IstekDurumu::Tamam},
        {"belirteç karakterleri", ilk + "X-a!#$%&'*+.^_`|~9: 1\r\n\r\n", IstekDurumu::Tamam},
        {"yarım baş, sonda CR", ilk + "X: 1\r", IstekDurumu::Eksik},
        {"iki noktadan önce boşluk", ilk + "Transfer-Encoding : chunked\r\n\r\n0\r\n\r\n", IstekDurumu::Hatali},
        {"iki noktadan önce sekme", ilk + "Content-Length\t: 3\r\n\r\nabc", IstekDurumu::Hatali},
        {"ad belirteç değil", ilk + "X(y): 1\r\n\r\n", IstekDurumu::Hatali},
        {"değerde NUL", ilk + "X: a\0b\r\n\r\n"s, IstekDurumu::Hatali},
        {"adda NUL", ilk + "X\0: a\r\n\r\n"s, IstekDurumu::Hatali},
        {"değerde DEL", ilk + "X: a\x7f\r\n\r\n", IstekDurumu::Hatali},
        {"değerde yalın CR", ilk + "X: a\rb\r\n\r\n", IstekDurumu::Hatali},
        {"başlık satırı yalın LF ile biter", ilk + "X: 1\n\r\n", IstekDurumu::Hatali},
        {"baş yalın LF ile biter", ilk + "\n", IstekDurumu::Hatali},
        {"istek satırı yalın LF ile biter", "GET / HTTP/1.1\nHost: a\r\n\r\n", IstekDurumu::Hatali},
        {"yalın LF'ler", "GET / HTTP/1.1\nHost: a\n\n", IstekDurumu::Hatali},
        {"yarım başta yalın LF", ilk + "X: 1\n", IstekDurumu::Hatali},
        {"istek satırında NUL", "GET /\0 HTTP/1.1\r\n\r\n"s, IstekDurumu::Hatali},
    };
    for (const auto& d : durumlar) {
        std::string temiz;
        EXPECT_EQ(istek_incele(d.istek, 32768, 4096, &temiz), d.beklenen) << d.ad;
    }
}

TEST_F(KapiFiksturu, OkunamayanCerceve400) {
    // The same refusals over the wire, before any route: 400, never 200.
    baslat();
    using namespace std::string_literals;
    const std::string ilk = "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const std::string& istek : {ilk + "Transfer-Encoding : chunked\r\n\r\n0\r\n\r\n",
                                     ilk + "User-Agent: a\0b\r\n\r\n"s, ilk + "X: 1\n\r\n",
                                     "GET /giris HTTP/1.1\nHost: 127.0.0.1\n\n"s}) {
        const std::string y = ham_istek(port, istek);
        EXPECT_EQ(y.substr(0, 12), "HTTP/1.1 400") << istek << "\n" << y.substr(0, 200);
    }
    EXPECT_EQ(ham_istek(port, ilk + "\r\n").substr(0, 12), "HTTP/1.1 200");
}

}  // namespace
}  // namespace velmorak::telefon
