// Load on the phone server, on loopback only (127.0.0.0/8), bounded in
// count and time. Four measurements:
//   telefon_yuk [--istemci N] [--sure S] [--adres-basina K] [--surec P]
//       N concurrent clients (libcurl multi, default 200, at most 1,000; K
//       to a loopback address, default 16, 1 as phones each have their own)
//       fetch the job list, a sheet picture and a G-code download in turn
//       for S seconds (default 30, at most 300), from P load processes
//       (default 1, at most 8) sharing the clients out. Prints the replies
//       by status, transfer errors, the rate, the latency (median, p99,
//       highest) and the server's resident memory after the warm-up and at
//       its highest; exits 1 on any reply that is not 200 or any transfer
//       error.
//   telefon_yuk --bos N
//       N idle connections (default 100) are held open while 20 normal
//       requests are timed one after another.
//   telefon_yuk --parcali MB [--kac K]
//       K (default 4) chunked POSTs of MB megabytes each to /giris at once;
//       prints their replies and the memory before and after.
//   telefon_yuk --pencere N [--sure S]
//       N phones (default 10) poll the job page and a sheet picture of a
//       large open job (200 part types of 1,000 points) for S seconds while
//       the job changes every 2 s; the main-thread stand-in's answer time
//       (a no-op posted every 20 ms) is measured.
//   telefon_yuk --agir
//       The heavy download: an open job of 60 part types of 480 points, 60
//       copies of each on 4 sheets, whose controller packages (a zip of about
//       20 MB) are fetched by 64 clients at once from 2 addresses while the
//       file is first built, then by 128 at once from 4 addresses, then by
//       40 slow readers (64 KB every 50 ms) from 2 addresses. All the while a
//       phone of another address asks for the sign-in page and the job list
//       every 0.5 s. Prints, for each load, the replies, the longest wait of
//       that phone, and the server's memory before, at its highest and 10 s
//       after; exits 1 on a failed download or a probe slower than 1 s.
//   telefon_yuk --durdur
//       A stop during a making: a phone asks for the heavy job's controller
//       package and, 2 s into its making, the server is stopped from the
//       main-thread stand-in. Prints how long the stop took and the longest
//       wait of a no-op posted to the stand-in every 20 ms; exits 1 when the
//       stand-in waited more than 250 ms.
//   telefon_yuk --terk [N]
//       N download requests (default 3,000) from 50 addresses, each closed by
//       its phone right after sending, while the heavy package is made; then
//       a phone of another address asks for the sign-in page. Prints its
//       wait and the server's open descriptors before, at their highest and
//       1 s after the last request; exits 1 when the sign-in waited more
//       than 1 s.
//   telefon_yuk --bos-sinir [N]
//       N idle connections (default 1,200) from 50 addresses with the usual
//       limit of 1,024 open files, then the sign-in page from another
//       address; prints its wait; exits 1 above 1 s.
//   The last two load from a process of their own (its sockets are not the
//   server's), and all three run the server with the usual soft limit of
//   1,024 open files, as a desktop session gives it.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/arka_is.h"
#include "ortak/gecici_klasor.h"
#include "phone/telefon_ortak.h"

using namespace velmorak;

namespace {

using Saat = std::chrono::steady_clock;

long rss_kb() {
    std::ifstream f("/proc/self/status");
    std::string s;
    while (std::getline(f, s))
        if (s.rfind("VmRSS:", 0) == 0) return std::strtol(s.c_str() + 6, nullptr, 10);
    return 0;
}

size_t yut(char*, size_t a, size_t n, void* u) {
    *static_cast<std::size_t*>(u) += a * n;
    return a * n;
}

double yuzdelik(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(p / 100.0 * v.size())) - 1);
    return v[i];
}

// The i-th client's loopback address: `adres_basina` clients to an address.
int adres_basina = 16;
std::string kaynak_adres(int i) {
    const int a = i / std::max(1, adres_basina);
    return "127.0." + std::to_string(10 + a / 250) + "." + std::to_string(1 + a % 250);
}

int baglan(int port, const std::string& kaynak) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in k{};
    k.sin_family = AF_INET;
    inet_pton(AF_INET, kaynak.c_str(), &k.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&k), sizeof k);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Istemci {
    CURL* c = nullptr;
    int no = 0, sira = 0;
    std::size_t bayt = 0;
    std::string url;
};

// N clients over `yollar` in turn for `sure` seconds; latencies in ms.
struct YukSonucu {
    std::map<long, long> kodlar;
    long hatalar = 0, toplam = 0;
    std::vector<double> gecikme;
    long rss_en = 0;
    double sure = 0;
};

YukSonucu yuk(const std::string& taban, const std::string& cerez, const std::vector<std::string>& yollar, int istemci,
              double sure, int ilk = 0) {
    YukSonucu r;
    r.rss_en = rss_kb();
    CURLM* m = curl_multi_init();
    std::vector<Istemci> ist(static_cast<std::size_t>(istemci));
    auto kur = [&](Istemci& i) {
        if (!i.c) i.c = curl_easy_init();
        curl_easy_reset(i.c);
        i.url = taban + yollar[static_cast<std::size_t>(i.sira++) % yollar.size()];
        curl_easy_setopt(i.c, CURLOPT_URL, i.url.c_str());
        curl_easy_setopt(i.c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(i.c, CURLOPT_COOKIE, cerez.c_str());
        curl_easy_setopt(i.c, CURLOPT_TIMEOUT, 60L);
        const std::string arayuz = "host!" + kaynak_adres(i.no);
        curl_easy_setopt(i.c, CURLOPT_INTERFACE, arayuz.c_str());
        curl_easy_setopt(i.c, CURLOPT_WRITEFUNCTION, yut);
        curl_easy_setopt(i.c, CURLOPT_WRITEDATA, &i.bayt);
        curl_easy_setopt(i.c, CURLOPT_PRIVATE, &i);
        curl_multi_add_handle(m, i.c);
    };
    for (std::size_t i = 0; i < ist.size(); ++i) {
        ist[i].no = ilk + static_cast<int>(i);
        ist[i].sira = ist[i].no;
        kur(ist[i]);
    }
    const auto bas = Saat::now();
    auto gecen = [&] { return std::chrono::duration<double>(Saat::now() - bas).count(); };
    int calisan = istemci;
    while (calisan > 0) {
        curl_multi_perform(m, &calisan);
        int kalan = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &kalan)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Istemci* i = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &i);
            long kod = 0;
            double t = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &kod);
            curl_easy_getinfo(msg->easy_handle, CURLINFO_TOTAL_TIME, &t);
            ++r.toplam;
            if (msg->data.result != CURLE_OK) {
                ++r.hatalar;
                std::fprintf(stderr, "aktarım hatası: %s\n", curl_easy_strerror(msg->data.result));
            } else {
                ++r.kodlar[kod];
                r.gecikme.push_back(t * 1000.0);
            }
            curl_multi_remove_handle(m, i->c);
            if (gecen() < sure) kur(*i);
        }
        if (r.toplam % 200 == 0) r.rss_en = std::max(r.rss_en, rss_kb());
        curl_multi_poll(m, nullptr, 0, 100, nullptr);
        if (gecen() < sure) calisan = std::max(calisan, 1);
        if (gecen() > sure + 120) break;  // bounded whatever happens
    }
    r.rss_en = std::max(r.rss_en, rss_kb());
    r.sure = gecen();
    for (auto& i : ist)
        if (i.c) curl_easy_cleanup(i.c);
    curl_multi_cleanup(m);
    return r;
}

// A load process's results through a pipe: counts, then the latencies.
void sonuc_yaz(int fd, const YukSonucu& r) {
    std::string b;
    auto ekle = [&](const void* p, std::size_t n) { b.append(static_cast<const char*>(p), n); };
    const long n_kod = static_cast<long>(r.kodlar.size()), n_ms = static_cast<long>(r.gecikme.size());
    ekle(&r.toplam, sizeof r.toplam);
    ekle(&r.hatalar, sizeof r.hatalar);
    ekle(&n_kod, sizeof n_kod);
    for (const auto& [k, n] : r.kodlar) {
        ekle(&k, sizeof k);
        ekle(&n, sizeof n);
    }
    ekle(&n_ms, sizeof n_ms);
    ekle(r.gecikme.data(), r.gecikme.size() * sizeof(double));
    for (std::size_t g = 0; g < b.size();) {
        const ssize_t n = ::write(fd, b.data() + g, b.size() - g);
        if (n <= 0) break;
        g += static_cast<std::size_t>(n);
    }
}

void sonuc_oku(int fd, YukSonucu& r) {
    std::string b;
    char t[65536];
    for (ssize_t n; (n = ::read(fd, t, sizeof t)) > 0;) b.append(t, static_cast<std::size_t>(n));
    std::size_t i = 0;
    auto al = [&](void* p, std::size_t n) {
        if (i + n > b.size()) return false;
        std::memcpy(p, b.data() + i, n);
        i += n;
        return true;
    };
    long toplam = 0, hatalar = 0, n_kod = 0, n_ms = 0;
    if (!al(&toplam, sizeof toplam) || !al(&hatalar, sizeof hatalar) || !al(&n_kod, sizeof n_kod)) return;
    r.toplam += toplam;
    r.hatalar += hatalar;
    for (long j = 0; j < n_kod; ++j) {
        long k = 0, n = 0;
        if (!al(&k, sizeof k) || !al(&n, sizeof n)) return;
        r.kodlar[k] += n;
    }
    if (!al(&n_ms, sizeof n_ms)) return;
    for (long j = 0; j < n_ms; ++j) {
        double ms = 0;
        if (!al(&ms, sizeof ms)) return;
        r.gecikme.push_back(ms);
    }
}

// A large job: 200 part types of 1,000 points each, 100 copies on a sheet.
Is buyuk_is() {
    Is is_ = test::ornek_is();
    std::vector<std::shared_ptr<Parca>> yeni;
    for (int t = 0; t < 200; ++t) {
        Nokta_listesi dis;
        for (int k = 0; k < 1000; ++k) {
            const double a = 2 * M_PI * k / 1000.0;
            dis.push_back({40 + 40 * std::cos(a) * (1 + 0.05 * std::sin(7 * a)), 40 + 40 * std::sin(a)});
        }
        std::string ad = "P";
        ad += std::to_string(t);
        yeni.push_back(geometriden_parca(ad, "", dis, {}));
    }
    is_.parca_ekle(yeni);
    Levha l(0, 3000, 1500, {});
    for (int i = 0; i < 100; ++i) l.parcalar.push_back({2 + i % 200, 0, false, 50.0 + 90 * (i % 30), 50.0 + 90 * (i / 30)});
    is_.levhalar.push_back(l);
    return is_;
}

// The heavy job: 60 part types of 480 points, 60 copies of each spread
// over 4 sheets of 3000 × 1500 (900 copies a sheet).
Is agir_is() {
    Is is_ = test::ornek_is();
    is_.levhalar.clear();
    std::vector<std::shared_ptr<Parca>> yeni;
    std::uint64_t sayac = 1;
    for (int t = 0; t < 60; ++t) {
        Nokta_listesi dis;
        for (int k = 0; k < 480; ++k) {
            const double a = 2 * M_PI * k / 480.0;
            // An uneven outline, as a scanned or spline-flattened drawing
            // gives: no arc fits it.
            sayac = sayac * 6364136223846793005ULL + 1442695040888963407ULL;
            const double r = 24 * (1 + 0.04 * std::sin((3 + t % 5) * a)) + (k % 12 ? 0.0 : 0.02 * static_cast<double>(sayac >> 61));
            dis.push_back({26 + r * std::cos(a), 26 + r * std::sin(a)});
        }
        std::string ad = "A";
        ad += std::to_string(t);
        yeni.push_back(geometriden_parca(ad, "", dis, {}));
    }
    is_.parca_ekle(yeni);
    const int ilk = static_cast<int>(is_.parcalar.size()) - 60;
    for (int l = 0; l < 4; ++l) {
        Levha lv(0, 3000, 1500, {});
        for (int i = 0; i < 900; ++i) {
            const int kopya = l * 900 + i;
            lv.parcalar.push_back({ilk + kopya % 60, 0, false, 5.0 + 58 * (i % 50), 5.0 + 58 * (i / 50)});
        }
        is_.levhalar.push_back(std::move(lv));
    }
    for (int t = 0; t < 60; ++t) is_.parcalar[static_cast<std::size_t>(ilk + t)]->adet = 60;
    return is_;
}

// Every 0.5 s, a phone of another address asks for the sign-in page and the
// job list; the longest wait of either is kept.
struct Yoklayici {
    std::string taban, cerez;
    std::atomic<bool> bitti{false};
    std::atomic<double> en_ms{0}, giris_ms{0}, liste_ms{0};
    std::atomic<long> hatali{0}, sayi{0};
    std::thread t;
    void baslat() {
        en_ms = 0;
        giris_ms = 0;
        liste_ms = 0;
        hatali = 0;
        sayi = 0;
        bitti = false;
        t = std::thread([this] {
            while (!bitti) {
                const auto t0 = Saat::now();
                for (const char* yol : {"giris", ""}) {
                    const auto t1 = Saat::now();
                    const long kod = test::istek(taban + yol, "GET", {"Cookie: " + cerez}, {}, "127.0.9.250").kod;
                    const double ms = std::chrono::duration<double, std::milli>(Saat::now() - t1).count();
                    en_ms = std::max(en_ms.load(), ms);
                    auto& bu = *yol ? giris_ms : liste_ms;
                    bu = std::max(bu.load(), ms);
                    ++sayi;
                    if (kod != 200) ++hatali;
                }
                std::this_thread::sleep_until(t0 + std::chrono::milliseconds(500));
            }
        });
    }
    void durdur() {
        bitti = true;
        if (t.joinable()) t.join();
    }
};

// The highest of a figure of the server (its resident memory unless told
// otherwise), sampled every `ara` while a load runs.
struct EnCokIzi {
    long (*olc)() = rss_kb;
    std::chrono::milliseconds ara{100};
    std::atomic<bool> bitti{false};
    std::atomic<long> en{0};
    std::thread t;
    void baslat() {
        en = olc();
        bitti = false;
        t = std::thread([this] {
            while (!bitti) {
                en = std::max(en.load(), olc());
                std::this_thread::sleep_for(ara);
            }
        });
    }
    void durdur() {
        bitti = true;
        if (t.joinable()) t.join();
        en = std::max(en.load(), olc());
    }
};

// n clients at once, `adres` of them to an address, each fetching `yol`
// once; the statuses and the sizes received.
struct TopluSonuc {
    std::map<long, long> kodlar;
    long hatalar = 0;
    std::size_t en_kucuk = SIZE_MAX, en_buyuk = 0;
    double sure = 0;
};

TopluSonuc toplu_indir(const std::string& url, const std::string& cerez, int n, int adres) {
    TopluSonuc r;
    CURLM* m = curl_multi_init();
    curl_multi_setopt(m, CURLMOPT_MAX_TOTAL_CONNECTIONS, 0L);
    std::vector<Istemci> ist(static_cast<std::size_t>(n));
    std::vector<std::string> arayuzler;
    for (int i = 0; i < n; ++i) arayuzler.push_back("host!127.0.8." + std::to_string(1 + i * adres / n));
    for (int i = 0; i < n; ++i) {
        Istemci& c = ist[static_cast<std::size_t>(i)];
        c.c = curl_easy_init();
        c.url = url;
        curl_easy_setopt(c.c, CURLOPT_URL, c.url.c_str());
        curl_easy_setopt(c.c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(c.c, CURLOPT_COOKIE, cerez.c_str());
        curl_easy_setopt(c.c, CURLOPT_TIMEOUT, 300L);
        curl_easy_setopt(c.c, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(c.c, CURLOPT_INTERFACE, arayuzler[static_cast<std::size_t>(i)].c_str());
        curl_easy_setopt(c.c, CURLOPT_WRITEFUNCTION, yut);
        curl_easy_setopt(c.c, CURLOPT_WRITEDATA, &c.bayt);
        curl_easy_setopt(c.c, CURLOPT_PRIVATE, &c);
        curl_multi_add_handle(m, c.c);
    }
    const auto bas = Saat::now();
    int calisan = n;
    while (calisan > 0) {
        curl_multi_perform(m, &calisan);
        int kalan = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &kalan)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Istemci* i = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &i);
            long kod = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &kod);
            if (msg->data.result != CURLE_OK) {
                ++r.hatalar;
                std::fprintf(stderr, "aktarım hatası: %s\n", curl_easy_strerror(msg->data.result));
            } else {
                ++r.kodlar[kod];
                r.en_kucuk = std::min(r.en_kucuk, i->bayt);
                r.en_buyuk = std::max(r.en_buyuk, i->bayt);
            }
        }
        if (calisan > 0) curl_multi_poll(m, nullptr, 0, 100, nullptr);
    }
    r.sure = std::chrono::duration<double>(Saat::now() - bas).count();
    for (auto& i : ist) {
        curl_multi_remove_handle(m, i.c);
        curl_easy_cleanup(i.c);
    }
    curl_multi_cleanup(m);
    return r;
}

// n slow readers, `adres` of them to an address, each taking at most 64 KB
// every 50 ms of its reply until the server closes; the sizes received.
TopluSonuc yavas_indir(int port, const std::string& istek, int n, int adres) {
    TopluSonuc r;
    std::vector<int> fdler;
    std::vector<std::size_t> alinan(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int boy = 64 * 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &boy, sizeof boy);
        sockaddr_in k{};
        k.sin_family = AF_INET;
        inet_pton(AF_INET, ("127.0.7." + std::to_string(1 + i * adres / n)).c_str(), &k.sin_addr);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&k), sizeof k) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::send(fd, istek.data(), istek.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(istek.size())) {
            ::close(fd);
            ++r.hatalar;
            continue;
        }
        fdler.push_back(fd);
    }
    const auto bas = Saat::now();
    std::vector<char> tampon(64 * 1024);
    std::vector<bool> acik(fdler.size(), true);
    std::size_t kalan = fdler.size();
    while (kalan > 0 && Saat::now() - bas < std::chrono::seconds(300)) {
        const auto t0 = Saat::now();
        for (std::size_t i = 0; i < fdler.size(); ++i) {
            if (!acik[i]) continue;
            std::size_t bu = 0;
            while (bu < tampon.size()) {
                const ssize_t g = ::recv(fdler[i], tampon.data(), tampon.size() - bu, MSG_DONTWAIT);
                if (g > 0) {
                    bu += static_cast<std::size_t>(g);
                    continue;
                }
                if (g < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
                acik[i] = false;  // closed (or reset)
                --kalan;
                break;
            }
            alinan[i] += bu;
        }
        std::this_thread::sleep_until(t0 + std::chrono::milliseconds(50));
    }
    r.sure = std::chrono::duration<double>(Saat::now() - bas).count();
    for (std::size_t i = 0; i < fdler.size(); ++i) {
        ::close(fdler[i]);
        r.en_kucuk = std::min(r.en_kucuk, alinan[i]);
        r.en_buyuk = std::max(r.en_buyuk, alinan[i]);
    }
    return r;
}


// The process's open descriptors; -1 when none is left to look with.
long acik_tanimlayici() {
    std::error_code h;
    long n = 0;
    auto it = std::filesystem::directory_iterator("/proc/self/fd", h);
    if (h) return -1;
    for (; !h && it != std::filesystem::directory_iterator(); it.increment(h)) ++n;
    return n;
}

// A sign-in's time, or that it failed.
std::string giris_yazi(double ms) {
    if (ms < 0) return "BAŞARISIZ (yanıt gelmedi)";
    char b[64];
    std::snprintf(b, sizeof b, "%.0f ms", ms);
    return b;
}

std::string tanimlayici_yazi(long n) { return n < 0 ? "hepsi (bakmaya yer yok)" : std::to_string(n); }

double ms_beri(Saat::time_point t0) { return std::chrono::duration<double, std::milli>(Saat::now() - t0).count(); }

// A raw request from `kaynak`, read until the server closes or `sure`
// passes; the milliseconds it took, or -1 when nothing whole came.
double ham_iste(int port, const std::string& kaynak, const std::string& istek, std::chrono::seconds sure) {
    const auto t0 = Saat::now();
    const int fd = baglan(port, kaynak);
    if (fd < 0) return -1;
    if (::send(fd, istek.data(), istek.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(istek.size())) {
        ::close(fd);
        return -1;
    }
    std::string y;
    char b[16384];
    while (Saat::now() - t0 < sure) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::recv(fd, b, sizeof b, 0);
        if (n <= 0) break;
        y.append(b, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return y.rfind("HTTP/1.1 200", 0) == 0 && Saat::now() - t0 < sure ? ms_beri(t0) : -1;
}

std::string satir_oku(int fd) {
    std::string r;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n') r += c;
    return r;
}

void satir_yaz(int fd, const std::string& s) {
    const std::string t = s + "\n";
    [[maybe_unused]] auto n = ::write(fd, t.data(), t.size());
}

// Connections from the 50 addresses 127.0.<ucuncu>.1 … 50, in turn.
std::string elli_adres(int ucuncu, int i) { return "127.0." + std::to_string(ucuncu) + "." + std::to_string(1 + i % 50); }

// The load process of --terk and --bos-sinir: told the port and the
// session cookie, it loads and hands back one line of figures.
void yuk_sureci(int emir, int sonuc, bool terk, int n) {
    // Its connections are its own descriptors: the soft open-file limit is
    // raised toward them as far as the hard one allows, as the program
    // raises its own for its door (a usual shell starts at 1,024).
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY &&
        r.rlim_cur < static_cast<rlim_t>(n) + 64) {
        r.rlim_cur = r.rlim_max == RLIM_INFINITY ? static_cast<rlim_t>(n) + 64
                                                 : std::min<rlim_t>(r.rlim_max, static_cast<rlim_t>(n) + 64);
        ::setrlimit(RLIMIT_NOFILE, &r);
    }
    const int port = std::atoi(satir_oku(emir).c_str());
    const std::string cerez = satir_oku(emir);
    const std::string giris = "GET /giris HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (terk) {
        // The download that starts the making, read at the end.
        const std::string indir = "GET /indir?k=acik&tur=lxds HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cerez + "\r\n\r\n";
        const int ilk = baglan(port, "127.0.8.1");
        if (ilk >= 0) ::send(ilk, indir.data(), indir.size(), MSG_NOSIGNAL);
        satir_yaz(sonuc, "basladi");
        satir_oku(emir);  // the making is under way
        long gonderilen = 0;
        const auto t0 = Saat::now();
        for (int i = 0; i < n && Saat::now() - t0 < std::chrono::seconds(60); ++i) {
            const int fd = baglan(port, elli_adres(6, i));
            if (fd < 0) continue;
            gonderilen += ::send(fd, indir.data(), indir.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(indir.size());
            ::close(fd);
        }
        const double gonderme = ms_beri(t0);
        satir_yaz(sonuc, "gonderildi");
        const double giris_ms = ham_iste(port, "127.0.9.250", giris, std::chrono::seconds(60));
        char b[256];
        std::snprintf(b, sizeof b, "%ld %.0f %.0f", gonderilen, gonderme, giris_ms);
        satir_yaz(sonuc, b);
        satir_oku(emir);
        if (ilk >= 0) ::close(ilk);
    } else {
        std::vector<int> fdler;
        for (int i = 0; i < n; ++i)
            if (const int fd = baglan(port, elli_adres(3, i)); fd >= 0) fdler.push_back(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const double giris_ms = ham_iste(port, "127.0.9.250", giris, std::chrono::seconds(60));
        char b[256];
        std::snprintf(b, sizeof b, "%zu %.0f", fdler.size(), giris_ms);
        satir_yaz(sonuc, b);
        satir_oku(emir);
        for (int fd : fdler) ::close(fd);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int istemci = 200, bos = -1, pencere = -1, kac = 4, surec = 1, terk = -1, bos_sinir = -1;
    bool agir = false, durdur = false;
    double sure = 30, parcali = -1;
    for (int i = 1; i < argc; ++i) {
        auto deger = [&](double v) { return i + 1 < argc ? std::atof(argv[++i]) : v; };
        if (!std::strcmp(argv[i], "--istemci")) istemci = static_cast<int>(deger(200));
        else if (!std::strcmp(argv[i], "--sure")) sure = deger(30);
        else if (!std::strcmp(argv[i], "--bos")) bos = static_cast<int>(deger(100));
        else if (!std::strcmp(argv[i], "--parcali")) parcali = deger(100);
        else if (!std::strcmp(argv[i], "--kac")) kac = static_cast<int>(deger(4));
        else if (!std::strcmp(argv[i], "--pencere")) pencere = static_cast<int>(deger(10));
        else if (!std::strcmp(argv[i], "--adres-basina")) adres_basina = static_cast<int>(deger(16));
        else if (!std::strcmp(argv[i], "--surec")) surec = static_cast<int>(deger(1));
        else if (!std::strcmp(argv[i], "--agir")) agir = true;
        else if (!std::strcmp(argv[i], "--durdur")) durdur = true;
        else if (!std::strcmp(argv[i], "--terk")) terk = static_cast<int>(deger(3000));
        else if (!std::strcmp(argv[i], "--bos-sinir")) bos_sinir = static_cast<int>(deger(1200));
    }
    terk = std::min(terk, 10000);
    bos_sinir = std::min(bos_sinir, 1600);
    istemci = std::clamp(istemci, 1, 1000);
    sure = std::clamp(sure, 1.0, 300.0);
    adres_basina = std::clamp(adres_basina, 1, 1000);
    const bool yeni_yuk = durdur || terk >= 0 || bos_sinir >= 0;
    const bool cok_surec =
        bos < 0 && parcali < 0 && pencere < 0 && !agir && !yeni_yuk && std::clamp(surec, 1, 8) > 1;
    curl_global_init(CURL_GLOBAL_ALL);
    const std::vector<std::string> yollar = {"", "resim?k=acik&l=0", "indir?k=acik&tur=gkod"};

    // Load processes start before the server (and its threads) exist; each
    // is told the address and the session, loads its share of the clients
    // and hands its results back.
    struct Surec {
        pid_t pid;
        int emir, sonuc;
    };
    std::vector<Surec> surecler;
    if (cok_surec) {
        surec = std::clamp(surec, 1, 8);
        for (int k = 0; k < surec; ++k) {
            int emir[2], sonuc[2];
            if (::pipe(emir) != 0 || ::pipe(sonuc) != 0) return 1;
            const pid_t pid = ::fork();
            if (pid < 0) return 1;
            if (pid == 0) {
                ::close(emir[1]);
                ::close(sonuc[0]);
                for (const Surec& o : surecler) {
                    ::close(o.emir);
                    ::close(o.sonuc);
                }
                char b[4096] = {};
                std::size_t n = 0;
                for (ssize_t r; n < sizeof b - 1 && (r = ::read(emir[0], b + n, sizeof b - 1 - n)) > 0;)
                    n += static_cast<std::size_t>(r);
                const std::string e(b, n);
                const auto ayrac = e.find('\n');
                if (ayrac == std::string::npos) ::_exit(1);
                const int ilk = istemci * k / surec, son = istemci * (k + 1) / surec;
                sonuc_yaz(sonuc[1], yuk(e.substr(0, ayrac), e.substr(ayrac + 1), yollar, son - ilk, sure, ilk));
                ::_exit(0);
            }
            ::close(emir[0]);
            ::close(sonuc[1]);
            surecler.push_back({pid, emir[1], sonuc[0]});
        }
    }

    // The load process of --terk and --bos-sinir, started before the
    // server's threads exist.
    Surec yukcu{-1, -1, -1};
    if (terk >= 0 || bos_sinir >= 0) {
        int emir[2], sonuc[2];
        if (::pipe(emir) != 0 || ::pipe(sonuc) != 0) return 1;
        yukcu.pid = ::fork();
        if (yukcu.pid < 0) return 1;
        if (yukcu.pid == 0) {
            ::close(emir[1]);
            ::close(sonuc[0]);
            yuk_sureci(emir[0], sonuc[1], terk >= 0, terk >= 0 ? terk : bos_sinir);
            ::_exit(0);
        }
        ::close(emir[0]);
        ::close(sonuc[1]);
        yukcu.emir = emir[1];
        yukcu.sonuc = sonuc[0];
    }
    // The usual soft limit of a desktop session.
    rlimit ilk_sinir{};
    if (yeni_yuk && ::getrlimit(RLIMIT_NOFILE, &ilk_sinir) == 0 && ilk_sinir.rlim_cur > 1024) {
        ilk_sinir.rlim_cur = 1024;
        ::setrlimit(RLIMIT_NOFILE, &ilk_sinir);
    }

    test::GeciciKlasor klasor;
    test::AnaParcacik ana;
    auto kaynak = std::make_shared<test::OrnekKaynak>();
    if (pencere >= 0) kaynak->is_ = buyuk_is();
    if (agir || yeni_yuk) kaynak->is_ = agir_is();
    telefon::TelefonSunucusu s(kaynak, test::loopback_ayari(klasor / "telefon", ana));
    if (!s.baslat()) {
        std::fprintf(stderr, "başlatılamadı: %s\n", s.son_hata().c_str());
        return 1;
    }
    const std::string taban = s.adres();
    const int port = s.port();
    const std::string cerez = "ic_oturum=" + test::giris_yap(taban, s.pin());
    int sonuc = 0;

    if (durdur) {
        // A phone asks for the package; 2 s into its making the server is
        // stopped on the main-thread stand-in, which a no-op probes every 20 ms.
        std::thread indiren([&] { test::istek(taban + "indir?k=acik&tur=lxds", "GET", {"Cookie: " + cerez}, {}, "127.0.8.1", 120); });
        for (int i = 0; i < 2000 && s.ertelenen_istek() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const bool yapiliyordu = s.ertelenen_istek() > 0;
        std::atomic<bool> bitti{false};
        std::atomic<double> en_ms{0};
        std::thread olcer([&] {
            while (!bitti) {
                const auto t0 = Saat::now();
                ana.calistir([] {});
                en_ms = std::max(en_ms.load(), ms_beri(t0));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        double durdurma = 0;
        const auto t0 = Saat::now();
        ana.calistir([&] {
            const auto t1 = Saat::now();
            s.durdur();
            durdurma = ms_beri(t1);
        });
        const double donus = ms_beri(t0);
        // The stand-in answers again at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        bitti = true;
        olcer.join();
        indiren.join();
        std::printf("yapım sürerken durdurma (%s): durdur %.0f ms, ana iş parçacığı %.0f ms sonra serbest; ana iş "
                    "parçacığının en uzun beklemesi %.0f ms\n",
                    yapiliyordu ? "dosya yapılırken" : "yapım bitmişti", durdurma, donus, en_ms.load());
        sonuc = en_ms > 250 || !yapiliyordu ? 1 : 0;
        // The making left to finish on its own ends before the statics it
        // reads are destroyed.
        const auto t2 = Saat::now();
        while (arka::birakilan() > 0 && Saat::now() - t2 < std::chrono::seconds(120))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::printf("  bırakılan yapım %.1f s sonra bitti\n", ms_beri(t2) / 1000.0);
    } else if (terk >= 0 || bos_sinir >= 0) {
        // The load process gets the port and the session; the server's
        // descriptors are watched meanwhile.
        satir_yaz(yukcu.emir, std::to_string(port));
        satir_yaz(yukcu.emir, cerez);
        const long once = acik_tanimlayici();
        EnCokIzi tanim;
        tanim.olc = acik_tanimlayici;
        tanim.ara = std::chrono::milliseconds(20);
        tanim.baslat();
        if (terk >= 0) {
            satir_oku(yukcu.sonuc);  // the first download is sent
            for (int i = 0; i < 2000 && s.ertelenen_istek() == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const bool yapiliyordu = s.ertelenen_istek() > 0;
            satir_yaz(yukcu.emir, "basla");
            satir_oku(yukcu.sonuc);  // all sent; the sign-in probe is on its way
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long sonra = acik_tanimlayici();
            const bool hala = s.ertelenen_istek() > 0;  // the first download still waits for its file
            const std::string r = satir_oku(yukcu.sonuc);
            long gonderilen = 0;
            double gonderme = 0, giris_ms = -1;
            std::sscanf(r.c_str(), "%ld %lf %lf", &gonderilen, &gonderme, &giris_ms);
            tanim.durdur();
            std::printf("%ld terk edilmiş indirme isteği, 50 adresten, %.0f ms içinde, dosya yapılırken: başka adresten "
                        "giriş %s; açık tanımlayıcı önce %ld, en çok %ld, 1 s sonra %s (yapım %s)\n",
                        gonderilen, gonderme, giris_yazi(giris_ms).c_str(), once, tanim.en.load(),
                        tanimlayici_yazi(sonra).c_str(), hala ? "sürüyordu" : "bitmişti");
            sonuc = giris_ms < 0 || giris_ms > 1000 || !yapiliyordu ? 1 : 0;
        } else {
            const std::string r = satir_oku(yukcu.sonuc);
            long acik = 0;
            double giris_ms = -1;
            std::sscanf(r.c_str(), "%ld %lf", &acik, &giris_ms);
            tanim.durdur();
            rlimit l{};
            ::getrlimit(RLIMIT_NOFILE, &l);
            std::printf("%ld boşta bağlantı (%d istendi), 50 adresten, açık dosya sınırı %llu (sunucu başladıktan sonra "
                        "%llu): başka adresten giriş %s; açık tanımlayıcı önce %ld, en çok %ld\n",
                        acik, bos_sinir, static_cast<unsigned long long>(ilk_sinir.rlim_cur),
                        static_cast<unsigned long long>(l.rlim_cur), giris_yazi(giris_ms).c_str(), once,
                        tanim.en.load());
            if (acik < bos_sinir) std::printf("BAŞARISIZ: %ld bağlantı açılabildi, %d istendi\n", acik, bos_sinir);
            if (giris_ms > 1000) std::printf("BAŞARISIZ: giriş 1000 ms'den uzun sürdü\n");
            sonuc = giris_ms < 0 || giris_ms > 1000 || acik < bos_sinir ? 1 : 0;
        }
        satir_yaz(yukcu.emir, "bitti");
        ::close(yukcu.emir);
        ::waitpid(yukcu.pid, nullptr, 0);
    } else if (agir) {
        Yoklayici yok;
        yok.taban = taban;
        yok.cerez = cerez;
        const std::string url = taban + "indir?k=acik&tur=lxds";
        const std::string ham = "GET /indir?k=acik&tur=lxds HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cerez + "\r\n\r\n";
        struct Yuk {
            const char* ad;
            int n, adres;
            bool yavas;
        };
        for (const Yuk& y : {Yuk{"64 indirme, 2 adresten, ilk yapım", 64, 2, false},
                             Yuk{"128 indirme, 4 adresten, yapılmış", 128, 4, false},
                             Yuk{"40 yavaş okuyucu (50 ms'de 64 KB), 2 adresten", 40, 2, true}}) {
            EnCokIzi b;
            const long once = rss_kb();
            b.baslat();
            yok.baslat();
            const TopluSonuc r = y.yavas ? yavas_indir(port, ham, y.n, y.adres) : toplu_indir(url, cerez, y.n, y.adres);
            yok.durdur();
            const double bekleme = yok.en_ms, giris_bekleme = yok.giris_ms, liste_bekleme = yok.liste_ms;
            const long yoklama = yok.sayi, yoklama_hatali = yok.hatali;
            // Memory 10 s after the load, with the phone still asking.
            yok.baslat();
            std::this_thread::sleep_for(std::chrono::seconds(10));
            yok.durdur();
            b.durdur();
            const long sonra = rss_kb();
            std::printf("%s: %.1f s;", y.ad, r.sure);
            for (auto [k, n] : r.kodlar) std::printf(" durum %ld: %ld;", k, n);
            std::printf(" aktarım hatası %ld; alınan %zu–%zu bayt\n", r.hatalar, r.en_kucuk == SIZE_MAX ? 0 : r.en_kucuk,
                        r.en_buyuk);
            std::printf("  başka adresten giriş ve iş listesi: %ld yoklama, %ld hatalı, en uzun bekleme %.0f ms (giriş "
                        "%.0f ms, iş listesi %.0f ms; sonraki 10 s: %.0f ms)\n",
                        yoklama, yoklama_hatali, bekleme, giris_bekleme, liste_bekleme, yok.en_ms.load());
            std::printf("  bellek (RSS): önce %.0f MB, en çok %.0f MB, 10 s sonra %.0f MB\n", once / 1024.0,
                        b.en.load() / 1024.0, sonra / 1024.0);
            std::fflush(stdout);
            const long tam = y.yavas ? static_cast<long>(r.en_kucuk == r.en_buyuk && r.en_buyuk > 1000000)
                                     : (r.kodlar.count(200) ? r.kodlar.at(200) : 0L);
            if (r.hatalar || (!y.yavas && tam != y.n) || (y.yavas && !tam) || yoklama_hatali || bekleme > 1000)
                sonuc = 1;
        }
    } else if (bos >= 0) {
        // Idle connections held open, 16 to an address, while normal requests are timed.
        bos = std::clamp(bos, 0, 1000);
        std::vector<int> fdler;
        for (int i = 0; i < bos; ++i) fdler.push_back(baglan(port, kaynak_adres(i)));
        const long acik = std::count_if(fdler.begin(), fdler.end(), [](int fd) { return fd >= 0; });
        std::vector<double> ms;
        long yanitli = 0;
        for (int i = 0; i < 20; ++i) {
            const auto t0 = Saat::now();
            const long kod = test::istek(taban + "giris", "GET", {}, {}, "127.0.0.1").kod;
            ms.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
            yanitli += kod == 200;
        }
        std::printf("boşta %ld bağlantı açıkken: %ld/20 istek 200; gecikme ortanca %.1f ms, en çok %.1f ms\n", acik,
                    yanitli, yuzdelik(ms, 50), yuzdelik(ms, 100));
        for (int fd : fdler)
            if (fd >= 0) ::close(fd);
        sonuc = yanitli == 20 ? 0 : 1;
    } else if (parcali >= 0) {
        // K chunked bodies of MB megabytes each at once.
        const long once = rss_kb();
        std::atomic<long> en{once};
        std::vector<std::string> yanitlar(static_cast<std::size_t>(std::clamp(kac, 1, 16)));
        std::vector<std::thread> t;
        const std::size_t toplam = static_cast<std::size_t>(std::clamp(parcali, 0.0, 1024.0) * 1024 * 1024);
        for (std::size_t k = 0; k < yanitlar.size(); ++k)
            t.emplace_back([&, k] {
                const int fd = baglan(port, kaynak_adres(static_cast<int>(k)));
                if (fd < 0) return;
                const std::string bas = "POST /giris HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
                ::send(fd, bas.data(), bas.size(), MSG_NOSIGNAL);
                const std::string parca = "10000\r\n" + std::string(65536, 'a') + "\r\n";
                for (std::size_t g = 0; g < toplam; g += 65536) {
                    pollfd p{fd, POLLOUT, 0};
                    if (::poll(&p, 1, 5000) <= 0 || ::send(fd, parca.data(), parca.size(), MSG_NOSIGNAL) <= 0) break;
                    if (g % (16 << 20) == 0) en = std::max(en.load(), rss_kb());
                }
                char b[256] = {};
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 10000) == 1) ::recv(fd, b, sizeof b - 1, 0);
                yanitlar[k] = std::string(b).substr(0, std::string(b).find('\r'));
                ::close(fd);
            });
        for (auto& x : t) x.join();
        en = std::max(en.load(), rss_kb());
        for (const auto& y : yanitlar) std::printf("yanıt: %s\n", y.empty() ? "(yok)" : y.c_str());
        std::printf("%zu × %.0f MB parçalı gövde: bellek (RSS) önce %ld KiB, en çok %ld KiB, sonra %ld KiB\n",
                    yanitlar.size(), parcali, once, en.load(), rss_kb());
    } else if (pencere >= 0) {
        // N phones poll a large job; the main thread's answer time is measured.
        pencere = std::clamp(pencere, 1, 100);
        auto olc = [](auto f) {
            const auto t0 = Saat::now();
            f();
            return std::chrono::duration<double, std::milli>(Saat::now() - t0).count();
        };
        std::printf("büyük iş: sürüm anahtarı %.2f ms, kopya %.1f ms, tam parmak izi %.1f ms\n",
                    olc([&] { (void)telefon::surum_anahtari(kaynak->is_); }),
                    olc([&] { (void)kaynak->is_.hafif_kopya(); }),
                    olc([&] { (void)telefon::is_parmak_izi(kaynak->is_); }));
        std::atomic<bool> bitti{false};
        std::vector<double> yanit_ms;
        std::mutex ym;
        std::thread olcer([&] {
            while (!bitti) {
                const auto t0 = Saat::now();
                ana.calistir([] {});
                const double ms = std::chrono::duration<double, std::milli>(Saat::now() - t0).count();
                {
                    std::lock_guard<std::mutex> k(ym);
                    yanit_ms.push_back(ms);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        std::thread degistiren([&] {
            for (auto son = Saat::now(); !bitti; std::this_thread::sleep_for(std::chrono::milliseconds(50)))
                if (Saat::now() - son > std::chrono::seconds(2)) {
                    son = Saat::now();
                    ana.calistir([&] {
                        kaynak->is_.kaydet_geri();
                        kaynak->is_.levhalar[0].parcalar.back().x += 1;
                    });
                }
        });
        const YukSonucu r = yuk(taban, cerez, {"is?k=acik", "resim?k=acik&l=0"}, pencere, sure);
        bitti = true;
        olcer.join();
        degistiren.join();
        std::printf("%d telefon, %.1f s: istek %ld, 200: %ld, aktarım hatası %ld; telefon gecikmesi ortanca %.0f ms, "
                    "p99 %.0f ms\n",
                    pencere, r.sure, r.toplam, r.kodlar.count(200) ? r.kodlar.at(200) : 0L, r.hatalar,
                    yuzdelik(r.gecikme, 50), yuzdelik(r.gecikme, 99));
        std::printf("ana iş parçacığının yanıt süresi: ortanca %.1f ms, p99 %.1f ms, en çok %.1f ms (%zu ölçüm); "
                    "ana iş parçacığında yapılan iş kopyası %zu\n",
                    yuzdelik(yanit_ms, 50), yuzdelik(yanit_ms, 99), yuzdelik(yanit_ms, 100), yanit_ms.size(),
                    s.veri() ? s.veri()->acik_kopya_sayisi() : std::size_t(0));
    } else {
        // Warm-up: the job record, the picture and the G-code are made once.
        for (const auto& y : yollar) test::istek(taban + y, "GET", {"Cookie: " + cerez});
        const long rss_bas = rss_kb();
        YukSonucu r;
        if (surecler.empty()) {
            r = yuk(taban, cerez, yollar, istemci, sure);
        } else {
            // The server's memory is watched here while the processes load it.
            std::atomic<bool> bitti{false};
            std::atomic<long> rss_en{rss_bas};
            std::thread izle([&] {
                while (!bitti) {
                    rss_en = std::max(rss_en.load(), rss_kb());
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
            });
            const auto t0 = Saat::now();
            const std::string emir = taban + "\n" + cerez;
            for (const Surec& k : surecler) {
                [[maybe_unused]] auto n = ::write(k.emir, emir.data(), emir.size());
                ::close(k.emir);
            }
            for (const Surec& k : surecler) {
                sonuc_oku(k.sonuc, r);
                ::close(k.sonuc);
                ::waitpid(k.pid, nullptr, 0);
            }
            r.sure = std::chrono::duration<double>(Saat::now() - t0).count();
            bitti = true;
            izle.join();
            r.rss_en = rss_en;
        }
        long hatali = r.hatalar;
        std::printf("istemci %d (%d adrese birer %d), süreç %zu, süre %.1f s, istek %ld (%.0f/s)\n", istemci,
                    (istemci + adres_basina - 1) / adres_basina, adres_basina, std::max<std::size_t>(1, surecler.size()),
                    r.sure, r.toplam, r.toplam / r.sure);
        for (auto [k, n] : r.kodlar) {
            std::printf("  durum %ld: %ld\n", k, n);
            if (k != 200) hatali += n;
        }
        std::printf("gecikme: ortanca %.1f ms, p99 %.1f ms, en çok %.1f ms\n", yuzdelik(r.gecikme, 50),
                    yuzdelik(r.gecikme, 99), yuzdelik(r.gecikme, 100));
        std::printf("aktarım hatası %ld; bellek (RSS) ısınmadan sonra %ld KiB, en çok %ld KiB, sonunda %ld KiB; iş "
                    "önbelleği %zu kayıt\n",
                    r.hatalar, rss_bas, r.rss_en, rss_kb(), s.veri() ? s.veri()->onbellek_boyu() : std::size_t(0));
        sonuc = hatali == 0 ? 0 : 1;
    }
    s.durdur();
    curl_global_cleanup();
    return sonuc;
}
