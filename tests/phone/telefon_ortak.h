// What the phone server's tests and its load benchmark share: a thread that
// stands in for the Tk main thread, a program source with one open job and
// its recent files, a small nested job, and a libcurl client that gives the
// status, the headers and the body of one request.
#pragma once

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/text.h"
#include "phone/telefon_sunucu.h"

namespace velmorak::test {

// Runs posted work in order on one thread, as the Tk main loop does.
class AnaParcacik {
public:
    AnaParcacik() : t_([this] { dongu(); }) {}
    ~AnaParcacik() {
        {
            std::lock_guard<std::mutex> k(m_);
            bitti_ = true;
        }
        cv_.notify_all();
        t_.join();
    }
    void gonder(std::function<void()> f) {
        {
            std::lock_guard<std::mutex> k(m_);
            if (durdu_) {  // a frozen main thread: the work never runs
                ++dusen_;
                return;
            }
            q_.push_back(std::move(f));
        }
        cv_.notify_all();
    }
    // Runs f on the thread and waits (to change the job as the program would).
    void calistir(const std::function<void()>& f) {
        std::mutex m;
        std::condition_variable cv;
        bool tamam = false;
        gonder([&] {
            f();
            std::lock_guard<std::mutex> k(m);
            tamam = true;
            cv.notify_all();
        });
        std::unique_lock<std::mutex> k(m);
        cv.wait(k, [&] { return tamam; });
    }
    void dondur(bool d) {
        std::lock_guard<std::mutex> k(m_);
        durdu_ = d;
    }
    int dusen() {
        std::lock_guard<std::mutex> k(m_);
        return dusen_;
    }
    telefon::Kopru::Yurutucu yurutucu() {
        return [this](std::function<void()> f) { gonder(std::move(f)); };
    }

private:
    void dongu() {
        std::unique_lock<std::mutex> k(m_);
        for (;;) {
            cv_.wait(k, [&] { return bitti_ || !q_.empty(); });
            if (q_.empty()) return;
            auto f = std::move(q_.front());
            q_.pop_front();
            k.unlock();
            f();
            k.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> q_;
    bool bitti_ = false, durdu_ = false;
    int dusen_ = 0;
    std::thread t_;
};

inline Nokta_listesi dikdortgen(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

// A job of two part types on one sheet (or `levha` copies of the layout).
inline Is ornek_is(int levha = 1) {
    Is is_;
    is_.ad = "Sipariş <12>";
    is_.malzeme = Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "Azot"}};
    is_.ayarlar["giris_aktif"] = false;
    is_.parca_ekle({geometriden_parca("Flanş", "", dikdortgen(100, 50), {}),
                    geometriden_parca("Kare", "", dikdortgen(40, 40), {})});
    is_.parcalar[0]->adet = 4;
    is_.parcalar[1]->adet = 2;
    for (int i = 0; i < levha; ++i) {
        Levha l(0, 1000, 500, {{0, 0, false, 10, 10}, {0, 0, false, 200, 10}, {1, 0, false, 400, 100}});
        is_.levhalar.push_back(l);
    }
    return is_;
}

inline const Json& ORNEK_TEK() {
    static const Json t = {{"hiz", 3.0}, {"delme", 1.0}, {"bos_hareket_hizi", 1e12}, {"katmanlar", Json::object()},
                           {"makine", Json::object()}};
    return t;
}

// The program as the server sees it: an open job and recent files, read on
// the main thread only.
class OrnekKaynak : public telefon::TelefonKaynagi {
public:
    Is is_ = ornek_is();
    bool acik = true;
    std::vector<std::string> son;
    std::uint64_t fiyat = 1;
    const Is* acik_is() override { return acik ? &is_ : nullptr; }
    std::vector<std::string> son_dosyalar() override { return son; }
    Json teknoloji(const Is&) override { return ORNEK_TEK(); }
    std::optional<FiyatAraciDegerleri> fiyat_d;  // the price tool's values; none: no price tool
    std::optional<FiyatAraciDegerleri> fiyat_degerleri() override { return fiyat_d; }
    FirmaBilgisi firma() override { return {"Örnek Lazer", "Sanayi Sitesi", "0212 000 00 00", "bilgi@ornek.test"}; }
    std::uint64_t fiyat_surumu() override { return fiyat; }
};

// A test server's settings: loopback only (no IPv6 listener), any free
// port, the phone folder `klasor`, `ana` standing in for the main thread.
inline telefon::SunucuAyari loopback_ayari(const std::filesystem::path& klasor, AnaParcacik& ana, int port = 0) {
    telefon::SunucuAyari a;
    a.adres = "127.0.0.1";
    a.adres6 = "-";
    a.port = port;
    a.klasor = klasor;
    a.yurutucu = ana.yurutucu();
    return a;
}

struct Yanit {
    long kod = 0;
    std::multimap<std::string, std::string> basliklar;  // names in lower case
    std::string govde;
    std::string baslik(const std::string& ad) const {
        auto it = basliklar.find(ad);
        return it == basliklar.end() ? std::string() : it->second;
    }
};

// One request; `kaynak_ip` picks the local address (another loopback one);
// no answer within `sure` seconds gives the status 0.
inline Yanit istek(const std::string& url, const std::string& yontem = "GET", std::vector<std::string> ek = {},
                   const std::string& govde = {}, const std::string& kaynak_ip = {}, long sure = 60) {
    Yanit y;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_TIMEOUT, sure);
    if (!kaynak_ip.empty()) curl_easy_setopt(c, CURLOPT_INTERFACE, ("host!" + kaynak_ip).c_str());
    if (yontem == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, govde.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(govde.size()));
    }
    curl_slist* liste = nullptr;
    for (const auto& b : ek) liste = curl_slist_append(liste, b.c_str());
    if (liste) curl_easy_setopt(c, CURLOPT_HTTPHEADER, liste);
    auto yaz = +[](char* p, size_t a, size_t n, void* u) {
        static_cast<std::string*>(u)->append(p, a * n);
        return a * n;
    };
    auto bas = +[](char* p, size_t a, size_t n, void* u) {
        std::string s(p, a * n);
        const auto i = s.find(':');
        if (i != std::string::npos) {
            std::string ad = ascii_kucuk(s.substr(0, i));
            std::string d(ascii_kirp(s.substr(i + 1)));
            static_cast<Yanit*>(u)->basliklar.emplace(ad, d);
        }
        return a * n;
    };
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, yaz);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &y.govde);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, bas);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &y);
    if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &y.kod);
    curl_slist_free_all(liste);
    curl_easy_cleanup(c);
    return y;
}

// A connection to 127.0.0.1:port from `kaynak` (another loopback address)
// whose receive buffer is as small as the system allows, that has sent
// `istek`; -1 when that failed. A reader that reads nothing of its reply.
inline int kucuk_tamponla_iste(int port, const std::string& kaynak, const std::string& istek) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int boy = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &boy, sizeof boy);
    sockaddr_in k{};
    k.sin_family = AF_INET;
    inet_pton(AF_INET, kaynak.c_str(), &k.sin_addr);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&k), sizeof k) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::send(fd, istek.data(), istek.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(istek.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Signs in through the sign-in form; returns the session cookie value
// (empty when refused) and leaves the reply in `son`.
inline std::string giris_yap(const std::string& taban, const std::string& pin, Yanit* son = nullptr,
                             const std::string& kaynak_ip = {}) {
    const Yanit g = istek(taban + "giris", "GET", {}, {}, kaynak_ip);
    const std::string cerez = g.baslik("set-cookie");
    const auto b = cerez.find("ic_giris="), s = cerez.find(';');
    const std::string t = b == std::string::npos ? "" : cerez.substr(b + 9, s - b - 9);
    const Yanit y = istek(taban + "giris", "POST", {"Cookie: ic_giris=" + t}, "t=" + t + "&pin=" + pin, kaynak_ip);
    if (son) *son = y;
    const std::string c = y.baslik("set-cookie");
    if (y.kod != 303 || c.rfind("ic_oturum=", 0) != 0) return {};
    return c.substr(10, c.find(';') - 10);
}

}  // namespace velmorak::test
