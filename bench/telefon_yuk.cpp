// Load on the phone server, on 127.0.0.1 only: N concurrent clients (libcurl
// multi, default 200) fetch the job list, a sheet picture and a G-code
// download in turn for a bounded time (default 30 s, at most 300 s). Prints
// the replies by status, the request rate, the resident memory after the
// warm-up and at its highest, and the job cache's size; exits 1 on any reply
// that is not 200 or any transfer error.
//   telefon_yuk [--istemci N] [--sure SANIYE]
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ortak/gecici_klasor.h"
#include "phone/telefon_ortak.h"

using namespace velmorak;

namespace {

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

struct Istemci {
    CURL* c = nullptr;
    int sira = 0;
    std::size_t bayt = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int istemci = 200;
    double sure = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--istemci")) istemci = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--sure")) sure = std::atof(argv[i + 1]);
    }
    istemci = std::clamp(istemci, 1, 1000);
    sure = std::clamp(sure, 1.0, 300.0);
    curl_global_init(CURL_GLOBAL_ALL);

    test::GeciciKlasor klasor;
    test::AnaParcacik ana;
    auto kaynak = std::make_shared<test::OrnekKaynak>();
    telefon::SunucuAyari a;
    a.adres = "127.0.0.1";  // loopback only
    a.port = 0;
    a.klasor = klasor / "telefon";
    a.yurutucu = ana.yurutucu();
    telefon::TelefonSunucusu s(kaynak, a);
    if (!s.baslat()) {
        std::fprintf(stderr, "başlatılamadı: %s\n", s.son_hata().c_str());
        return 1;
    }
    const std::string taban = s.adres();
    const std::string cerez = "ic_oturum=" + test::giris_yap(taban, s.pin());
    const std::vector<std::string> yollar = {"", "resim?k=acik&l=0", "indir?k=acik&tur=gkod"};
    // Warm-up: the job record, the picture and the G-code are made once.
    for (const auto& y : yollar) test::istek(taban + y, "GET", {"Cookie: " + cerez});
    const long rss_bas = rss_kb();
    long rss_en = rss_bas;

    CURLM* m = curl_multi_init();
    std::vector<Istemci> ist(static_cast<std::size_t>(istemci));
    std::map<long, long> kodlar;
    long hatalar = 0, toplam = 0;
    auto kur = [&](Istemci& i) {
        if (!i.c) i.c = curl_easy_init();
        curl_easy_reset(i.c);
        const std::string url = taban + yollar[static_cast<std::size_t>(i.sira++ % 3)];
        curl_easy_setopt(i.c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(i.c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(i.c, CURLOPT_COOKIE, cerez.c_str());
        curl_easy_setopt(i.c, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(i.c, CURLOPT_WRITEFUNCTION, yut);
        curl_easy_setopt(i.c, CURLOPT_WRITEDATA, &i.bayt);
        curl_easy_setopt(i.c, CURLOPT_PRIVATE, &i);
        curl_multi_add_handle(m, i.c);
    };
    for (std::size_t i = 0; i < ist.size(); ++i) {
        ist[i].sira = static_cast<int>(i);
        kur(ist[i]);
    }
    const auto bas = std::chrono::steady_clock::now();
    auto gecen = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count(); };
    int calisan = istemci;
    while (calisan > 0) {
        curl_multi_perform(m, &calisan);
        int kalan = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &kalan)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Istemci* i = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &i);
            long kod = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &kod);
            ++toplam;
            if (msg->data.result != CURLE_OK) {
                ++hatalar;
                std::fprintf(stderr, "aktarım hatası: %s\n", curl_easy_strerror(msg->data.result));
            } else {
                ++kodlar[kod];
            }
            curl_multi_remove_handle(m, i->c);
            if (gecen() < sure) kur(*i);
        }
        if (toplam % 200 == 0) rss_en = std::max(rss_en, rss_kb());
        curl_multi_poll(m, nullptr, 0, 100, nullptr);
        if (gecen() < sure) calisan = std::max(calisan, 1);
        if (gecen() > sure + 120) break;  // bounded whatever happens
    }
    rss_en = std::max(rss_en, rss_kb());
    const double t = gecen();
    for (auto& i : ist)
        if (i.c) curl_easy_cleanup(i.c);
    curl_multi_cleanup(m);
    s.durdur();

    long hatali = hatalar;
    std::printf("istemci %d, süre %.1f s, istek %ld (%.0f/s)\n", istemci, t, toplam, toplam / t);
    for (auto [k, n] : kodlar) {
        std::printf("  durum %ld: %ld\n", k, n);
        if (k != 200) hatali += n;
    }
    std::printf("aktarım hatası %ld; bellek (RSS) ısınmadan sonra %ld KiB, en çok %ld KiB; iş önbelleği %zu kayıt\n",
                hatalar, rss_bas, rss_en, s.veri() ? s.veri()->onbellek_boyu() : std::size_t(0));
    curl_global_cleanup();
    return hatali == 0 ? 0 : 1;
}
