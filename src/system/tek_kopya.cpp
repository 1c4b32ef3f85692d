// Single-instance lock and the loopback hand-over of file arguments.
#include "system/tek_kopya.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "core/text.h"
#include "platform/klasorler.h"
#include "platform/surec.h"
#include "platform/tek_kopya_kilidi.h"
#include "system/cokme.h"
#include "system/gunluk.h"

namespace velmorak {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t AZAMI_ILETI = 1048576;
constexpr std::size_t PARCA = 65536;

fs::path bilgi_klasoru() {
    fs::path klasor = platform::calisma_klasoru() / "DAXTERO";
    platform::ozel_klasor_hazirla(klasor);
    return klasor;
}

void sure_ayarla(int fd, std::chrono::milliseconds sure) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(sure.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>(sure.count() % 1000 * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

sockaddr_in geri_donus(std::uint16_t kapi) {
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_port = htons(kapi);
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return adres;
}

bool hepsini_gonder(int fd, std::string_view veri) {
    while (!veri.empty()) {
        ssize_t n = ::send(fd, veri.data(), veri.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        veri.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Connects with a time-out: a non-blocking connect waited for with poll.
bool baglan(int fd, std::uint16_t kapi, std::chrono::milliseconds sure) {
    sockaddr_in adres = geri_donus(kapi);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0) return true;
    if (errno != EINPROGRESS) return false;
    pollfd p{fd, POLLOUT, 0};
    int r;
    do {
        r = ::poll(&p, 1, static_cast<int>(sure.count()));
    } while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
    int hata = 0;
    socklen_t boy = sizeof hata;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &hata, &boy) != 0 || hata != 0) return false;
    return true;
}

std::string anahtar_uret() {
    unsigned char bayt[16];
    if (RAND_bytes(bayt, sizeof bayt) != 1) throw Hata("Güvenli rastgele sayı alınamadı");
    return onaltilik(bayt);
}

bool anahtar_esit(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Whether the later copy that sent a message has gone (given up waiting and
// closed its end) by the time its reply goes out: the reply then meets a
// closed socket and comes back as a reset, which on the loopback arrives at
// once; a little while is allowed for it.
bool gonderen_gitti(int fd) {
    for (int i = 0; i < 10; ++i) {
        int hata = 0;
        socklen_t boy = sizeof hata;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &hata, &boy) == 0 && hata != 0) return true;
        char c;
        const ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n < 0 && (errno == ECONNRESET || errno == EPIPE)) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// One message of a later copy; throws with a short text that never quotes
// the message (it carries the key).
void baglanti_isle(int fd, const std::string& anahtar, const TekKopyaIletisi& geri_cagir) {
    sure_ayarla(fd, 3s);
    std::string veri;
    char tampon[PARCA];
    while (veri.find('\n') == std::string::npos && veri.size() < AZAMI_ILETI) {
        ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) throw Hata("zaman aşımı");
            throw Hata(std::string("okuma hatası: ") + std::strerror(errno));
        }
        if (n == 0) break;
        veri.append(tampon, static_cast<std::size_t>(n));
    }
    Json ileti;
    try {
        ileti = Json::parse(veri);  // strict: white space around the value only
    } catch (const std::exception&) {
        throw Hata("ileti geçerli bir JSON değil");
    }
    if (!ileti.is_object()) throw Hata("ileti bir JSON nesnesi değil");
    auto it = ileti.find("anahtar");
    if (it == ileti.end() || !it->is_string() || !anahtar_esit(it->get<std::string>(), anahtar)) return;
    if (!hepsini_gonder(fd, "tamam")) throw Hata(std::string("yanıt gönderilemedi: ") + std::strerror(errno));
    // A copy that waited in vain (this loop was held up) has told its user
    // that the program did not answer, and may have tried again: its late
    // message opens nothing, so that a start opens its files once or not
    // at all.
    if (gonderen_gitti(fd)) throw Hata("gönderen yanıtı beklemeden gitmiş; ileti geç geldi");
    auto liste = [&ileti](const char* ad) {
        std::vector<std::string> r;
        auto d = ileti.find(ad);
        if (d != ileti.end() && truthy(*d)) {
            if (!d->is_array()) throw Hata(std::string("\"") + ad + "\" bir liste değil");
            for (const Json& oge : *d)
                if (oge.is_string()) r.push_back(oge.get<std::string>());
        }
        return r;
    };
    const std::vector<std::string> dosyalar = liste("dosyalar");
    const std::vector<std::string> secenekler = liste("secenekler");
    geri_cagir(dosyalar, secenekler);
}

struct Dinleyici {
    std::mutex kilit;
    int sunucu = -1;
    std::optional<std::jthread> is;

    void bitir() {
        std::optional<std::jthread> eski;
        {
            std::lock_guard k(kilit);
            if (sunucu >= 0) ::shutdown(sunucu, SHUT_RDWR);  // wakes the blocked accept
            eski = std::move(is);
            is.reset();
        }
        if (eski) eski->join();
        std::lock_guard k(kilit);
        if (sunucu >= 0) ::close(sunucu);
        sunucu = -1;
    }
    ~Dinleyici() { bitir(); }
};

Dinleyici& dinleyici() {
    static Dinleyici d;
    return d;
}

void calis(int sunucu, const std::string& anahtar, const TekKopyaIletisi& geri_cagir) {
    while (true) {
        int c = ::accept4(sunucu, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // the socket was closed (or broke): the listener ends quietly
        }
        Tanitici baglanti(c);
        try {
            baglanti_isle(c, anahtar, geri_cagir);
        } catch (const std::exception& e) {
            try {
                log().info("Tek kopya iletisi okunamadı: {}", e.what());
            } catch (...) {
            }
        } catch (...) {
            try {
                log().info("Tek kopya iletisi okunamadı: bilinmeyen hata");
            } catch (...) {
            }
        }
    }
}

}  // namespace

fs::path _bilgi_dosyasi() { return bilgi_klasoru() / "tek_kopya.json"; }

bool ilk_kopya_mi() {
    try {
        return platform::tek_kopya_kilidi_al(bilgi_klasoru() / "tek_kopya.kilit");
    } catch (...) {
        return true;  // the program must start even when the lock cannot be had
    }
}

void dinle(TekKopyaGeriCagir geri_cagir) {
    dinle(TekKopyaIletisi([g = std::move(geri_cagir)](const std::vector<std::string>& dosyalar,
                                                       const std::vector<std::string>&) { g(dosyalar); }));
}

void dinle(TekKopyaIletisi geri_cagir) {
    dinlemeyi_bitir();
    Tanitici sunucu(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    std::string anahtar;
    try {
        if (sunucu.get() < 0) throw sistem_hatasi("Soket açılamadı", "127.0.0.1", errno);
        sockaddr_in adres = geri_donus(0);
        if (::bind(sunucu.get(), reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0)
            throw sistem_hatasi("Soket bağlanamadı", "127.0.0.1", errno);
        if (::listen(sunucu.get(), 4) != 0) throw sistem_hatasi("Soket dinlenemedi", "127.0.0.1", errno);
        socklen_t boy = sizeof adres;
        if (::getsockname(sunucu.get(), reinterpret_cast<sockaddr*>(&adres), &boy) != 0)
            throw sistem_hatasi("Soket adresi okunamadı", "127.0.0.1", errno);
        anahtar = anahtar_uret();
        Json bilgi = Json::object();
        bilgi["kapi"] = ntohs(adres.sin_port);
        bilgi["anahtar"] = anahtar;
        bilgi["pid"] = platform::surec_kimligi();
        fs::path yol = _bilgi_dosyasi();
        atomik_yaz(yol, json_yaz(bilgi));
        // The folder is private (0700) already; the file gets owner-only too.
        if (::chmod(yol.c_str(), 0600) != 0) throw sistem_hatasi("Dosya izni ayarlanamadı", yol.string(), errno);
    } catch (const DosyaHatasi& e) {
        log().warn("Tek kopya dinleyicisi açılamadı: {}", e.what());
        return;
    }
    Dinleyici& d = dinleyici();
    std::lock_guard k(d.kilit);
    d.sunucu = sunucu.birak();
    int fd = d.sunucu;
    d.is.emplace([fd, anahtar = std::move(anahtar), geri_cagir = std::move(geri_cagir)] {
        is_parcacigi_adi_ayarla("tek-kopya");
        calis(fd, anahtar, geri_cagir);
    });
}

void dinlemeyi_bitir() { dinleyici().bitir(); }

bool ilet(const std::vector<std::string>& dosyalar, double bekle_sn, const std::vector<std::string>& secenekler) {
    // Steady time: a clock change must not cut the wait short or stretch it.
    const auto son = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(bekle_sn > 0 ? bekle_sn : 0));
    Json liste = Json::array();
    for (const std::string& d : dosyalar) liste.push_back(d);
    while (std::chrono::steady_clock::now() < son) {
        try {
            Json bilgi = json_oku(dosya_oku(_bilgi_dosyasi(), 65536));
            const Json& kapi = bilgi.at("kapi");
            const Json& anahtar = bilgi.at("anahtar");
            if (!kapi.is_number_integer() || kapi.get<long long>() <= 0 || kapi.get<long long>() > 65535 ||
                !anahtar.is_string())
                throw DegerHatasi("bilgi dosyası bozuk");
            Json ileti = Json::object();
            ileti["anahtar"] = anahtar;
            ileti["dosyalar"] = liste;
            if (!secenekler.empty()) {
                Json sec = Json::array();
                for (const std::string& o : secenekler) sec.push_back(o);
                ileti["secenekler"] = std::move(sec);
            }
            std::string veri = json_yaz(ileti) + "\n";  // \u escapes: pure ASCII on the wire

            Tanitici s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
            if (s.get() >= 0 && baglan(s.get(), static_cast<std::uint16_t>(kapi.get<long long>()), 2s)) {
                // Back to blocking, with time-outs for send and receive.
                ::fcntl(s.get(), F_SETFL, ::fcntl(s.get(), F_GETFL) & ~O_NONBLOCK);
                sure_ayarla(s.get(), 2s);
                if (hepsini_gonder(s.get(), veri)) {
                    ::shutdown(s.get(), SHUT_WR);
                    char yanit[16];
                    ssize_t n = ::recv(s.get(), yanit, sizeof yanit, 0);
                    if (n >= 5 && std::memcmp(yanit, "tamam", 5) == 0) return true;
                }
            }
        } catch (const Hata&) {
        } catch (const Json::exception&) {
        } catch (const std::filesystem::filesystem_error&) {
        }
        std::this_thread::sleep_for(300ms);
    }
    return false;
}

}  // namespace velmorak
