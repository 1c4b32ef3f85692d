// The phone server's front door: accept, read and check requests with poll.
#include "phone/telefon_kapi.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "core/dil.h"
#include "core/text.h"
#include "system/cokme.h"

namespace velmorak::telefon {

namespace {

using Saat = std::chrono::steady_clock;

// The loop writes at most this much to one connection a turn, so that many
// fast readers of large replies never keep it long from the others (and
// from new connections).
constexpr std::size_t TUR_AZAMI = 256 * 1024;

// Drained after an early answer: the peer's unread bytes are taken (up to a
// bound) so that closing does not reset the connection before the answer.
constexpr std::chrono::milliseconds SUZME_SURESI{2000};
constexpr std::size_t SUZME_AZAMI = 1024 * 1024;

bool ieq(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) return false;
    }
    return true;
}

// A control character (NUL, CR, LF and the rest of C0, and DEL).
bool kontrol(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// A character of an HTTP token (a header name).
bool belirtec(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
           (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

bool rakamlar(std::string_view s) {
    return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Chunked body from `b` on: Tamam with the decoded body in `govde`, Eksik,
// Hatali or GovdeBuyuk.
IstekDurumu parcali_incele(std::string_view b, std::size_t govde_azami, std::string* govde) {
    std::size_t i = 0, toplam = 0;
    // Chunk extensions and trailers are allowed a little room beyond the body.
    const std::size_t ham_azami = govde_azami + 4096;
    for (;;) {
        const auto satir = b.find("\r\n", i);
        if (satir == std::string_view::npos) return b.size() > ham_azami ? IstekDurumu::GovdeBuyuk : IstekDurumu::Eksik;
        std::string_view boy = b.substr(i, satir - i);
        if (auto n = boy.find(';'); n != std::string_view::npos) boy = boy.substr(0, n);
        boy = ascii_kirp(boy);
        if (boy.empty() || boy.size() > 8 || boy.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return IstekDurumu::Hatali;
        const std::size_t n = std::stoul(std::string(boy), nullptr, 16);
        i = satir + 2;
        if (n == 0) {
            // Trailer lines, then an empty line.
            for (;;) {
                const auto s = b.find("\r\n", i);
                if (s == std::string_view::npos)
                    return b.size() > ham_azami ? IstekDurumu::GovdeBuyuk : IstekDurumu::Eksik;
                if (s == i) return IstekDurumu::Tamam;
                i = s + 2;
                if (i > ham_azami) return IstekDurumu::GovdeBuyuk;
            }
        }
        toplam += n;
        if (toplam > govde_azami) return IstekDurumu::GovdeBuyuk;
        if (b.size() < i + n + 2) return IstekDurumu::Eksik;
        if (b.substr(i + n, 2) != "\r\n") return IstekDurumu::Hatali;
        govde->append(b.substr(i, n));
        i += n + 2;
        if (i > ham_azami) return IstekDurumu::GovdeBuyuk;
    }
}

std::string adres_metni(const sockaddr_storage& a, int* port) {
    char b[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* s = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &s->sin_addr, b, sizeof b);
        *port = ntohs(s->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* s = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &s->sin6_addr, b, sizeof b);
        *port = ntohs(s->sin6_port);
    }
    return adres_sade(b);
}

// The connections every door of the process holds open: a door being
// stopped keeps its replies under way while a new one starts, and both
// live on the one open-file limit, so each door's cap counts them all.
std::atomic<std::size_t>& kapilarin_acigi() {
    static std::atomic<std::size_t> n{0};
    return n;
}

// The cap in all that acts under the open-file limit: the soft limit is
// raised as far as the hard one allows toward the cap and `pay` more (not
// beyond: the programs this one starts inherit it), and the cap stays `pay`
// below the limit the process got.
std::size_t acilabilir_azami(std::size_t istenen, std::size_t pay) {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0) return istenen;
    const rlim_t gereken = static_cast<rlim_t>(istenen + pay);
    if (r.rlim_cur != RLIM_INFINITY && r.rlim_cur < gereken) {
        rlimit y = r;
        y.rlim_cur = r.rlim_max == RLIM_INFINITY ? gereken : std::min(r.rlim_max, gereken);
        if (y.rlim_cur > r.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &y) == 0) r = y;
    }
    if (r.rlim_cur == RLIM_INFINITY || r.rlim_cur >= gereken) return istenen;
    return static_cast<std::size_t>(r.rlim_cur > 2 * pay ? r.rlim_cur - pay : std::max<rlim_t>(1, r.rlim_cur / 2));
}

// The door's own answers. A request it cannot read gets the protocol's
// answer, 400 and its one fixed word, which stays as it is in every
// language; the sentences a person reads otherwise are in the program's
// language.
std::string kisa_yanit(int kod) {
    const char* ad = kod == 400   ? "Bad Request"
                     : kod == 503 ? "Service Unavailable"
                                  : "Request Header Fields Too Large";
    const std::string govde = kod == 400   ? "Hatalı"
                              : kod == 503 ? t("Sunucu durduruldu.")
                                           : t("Başlık çok büyük");
    return "HTTP/1.1 " + std::to_string(kod) + " " + ad +
           "\r\nServer: VELMORAK-Telefon/1 \r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(govde.size()) + "\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n" + govde;
}

}  // namespace

std::string adres_sade(std::string ip) {
    if (ip.size() > 7 && ieq(ip.substr(0, 7), "::ffff:") && ip.find('.') != std::string::npos) return ip.substr(7);
    return ip;
}

IstekDurumu istek_incele(std::string_view v, std::size_t bas_azami, std::size_t govde_azami, std::string* temiz,
                         bool* devam_bekliyor) {
    // Every line of the head ends in CR LF, and the head at the first empty
    // line. A line feed without its CR, or a CR without its line feed, is
    // refused as soon as it arrives: parsers that take a bare one as a line
    // end would read this request differently from us.
    const std::size_t son_ara = std::min(v.size(), bas_azami + 4);
    std::size_t son = std::string_view::npos;
    for (std::size_t i = 0; i < son_ara; ++i) {
        if (v[i] == '\n') {
            if (i == 0 || v[i - 1] != '\r') return IstekDurumu::Hatali;
            if (i >= 3 && v[i - 2] == '\n') {
                son = i + 1;
                break;
            }
        } else if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] != '\n') {
            return IstekDurumu::Hatali;
        }
    }
    if (son == std::string_view::npos) return v.size() > bas_azami ? IstekDurumu::BasBuyuk : IstekDurumu::Eksik;
    if (son > bas_azami) return IstekDurumu::BasBuyuk;

    std::string bas, uzunluksuz;  // the head, and the head without its length lines
    std::string_view son_satir;  // the empty line that ends the head
    std::optional<std::string> uzunluk;
    bool parcali = false, devam = false;
    std::size_t i = 0;
    bool ilk = true;
    while (i < son) {
        const std::size_t j = v.find('\n', i);  // always before `son`, each after its CR
        const std::string_view satir_ham = v.substr(i, j + 1 - i);
        const std::string_view satir = satir_ham.substr(0, satir_ham.size() - 2);
        i = j + 1;
        if (ilk) {
            ilk = false;
            if (std::any_of(satir.begin(), satir.end(), kontrol)) return IstekDurumu::Hatali;
            bas.append(satir_ham);
            uzunluksuz.append(satir_ham);
            continue;
        }
        if (satir.empty()) {
            son_satir = satir_ham;
            break;
        }
        // The request parser takes no longer line; past it the head is too large.
        if (satir.size() > BASLIK_SATIRI_AZAMI) return IstekDurumu::BasBuyuk;
        if (satir.front() == ' ' || satir.front() == '\t') return IstekDurumu::Hatali;  // folded header
        // A field name is a token: nothing (no blank either) between it and
        // its colon, or "Transfer-Encoding : chunked" would pass here as an
        // unknown header and be taken as chunked further on.
        const auto iki = satir.find(':');
        if (iki == std::string_view::npos || iki == 0) return IstekDurumu::Hatali;
        const std::string_view ad = satir.substr(0, iki);
        if (!std::all_of(ad.begin(), ad.end(), belirtec)) return IstekDurumu::Hatali;
        const std::string_view ham_deger = satir.substr(iki + 1);
        if (std::any_of(ham_deger.begin(), ham_deger.end(), [](char c) { return c != '\t' && kontrol(c); }))
            return IstekDurumu::Hatali;
        const std::string_view deger = ascii_kirp(ham_deger);
        if (ieq(ad, "content-length")) {
            if (!rakamlar(deger) || (uzunluk && *uzunluk != deger)) return IstekDurumu::Hatali;
            uzunluk = std::string(deger);
            bas.append(satir_ham);
            continue;
        } else if (ieq(ad, "transfer-encoding")) {
            if (!ieq(deger, "chunked") || parcali) return IstekDurumu::Hatali;
            parcali = true;
            continue;  // the handler gets the decoded body with its length
        } else if (ieq(ad, "expect")) {
            devam = ieq(deger, "100-continue");
            continue;  // answered here; the handler never sees it
        } else if (ieq(ad, "range") || ieq(ad, "if-range")) {
            continue;  // no byte ranges: a reply is always the whole of it
        }
        bas.append(satir_ham);
        uzunluksuz.append(satir_ham);
    }
    if (parcali && uzunluk) return IstekDurumu::Hatali;
    // A body over the cap stays unread: the head goes on alone, of no length.
    auto buyuk = [&] {
        if (temiz) *temiz = uzunluksuz + "Content-Length: 0\r\n" + std::string(son_satir);
        return IstekDurumu::GovdeBuyuk;
    };
    if (devam_bekliyor) *devam_bekliyor = devam;
    const std::string_view kalan = v.substr(son);
    std::string govde;
    if (uzunluk) {
        const unsigned long long n = std::stoull(*uzunluk);
        if (n > govde_azami) return buyuk();
        if (kalan.size() < n) return IstekDurumu::Eksik;
        govde = kalan.substr(0, static_cast<std::size_t>(n));
    } else if (parcali) {
        const IstekDurumu d = parcali_incele(kalan, govde_azami, &govde);
        if (d == IstekDurumu::GovdeBuyuk) return buyuk();
        if (d != IstekDurumu::Tamam) return d;
        bas += "Content-Length: " + std::to_string(govde.size()) + "\r\n";
    }
    if (temiz) {
        *temiz = std::move(bas);
        temiz->append(son_satir);
        temiz->append(govde);
    }
    return IstekDurumu::Tamam;
}

void IstekSirasi::ekle(GelenIstek g) {
    auto& q = adresler_[g.uzak_ip];
    if (q.empty()) sira_.push_back(g.uzak_ip);
    q.push_back(std::move(g));
    ++boy_;
}

GelenIstek IstekSirasi::al() {
    const std::string ip = std::move(sira_.front());
    sira_.pop_front();
    auto it = adresler_.find(ip);
    GelenIstek g = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty())
        adresler_.erase(it);
    else
        sira_.push_back(ip);  // its next request waits for the others' turn
    --boy_;
    return g;
}

bool hepsini_yaz(int fd, const char* veri, std::size_t n, std::chrono::milliseconds sure) {
    std::size_t yazilan = 0;
    while (yazilan < n) {
        const ssize_t r = ::send(fd, veri + yazilan, n - yazilan, MSG_NOSIGNAL);
        if (r > 0) {
            yazilan += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            const int h = ::poll(&p, 1, static_cast<int>(sure.count()));
            if (h < 0 && errno == EINTR) continue;
            if (h <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
            continue;
        }
        return false;
    }
    return true;
}

// ------------------------------------------------------------ the door

namespace {

// A reply on its way: its own bytes, then the shared body, with what of
// each the peer has taken.
struct Giden {
    const std::string* kendi;
    std::size_t* kendi_giden;
    const std::string* govde;  // may be null
    std::size_t* govde_giden;
    bool bitti() const { return *kendi_giden == kendi->size() && (!govde || *govde_giden == govde->size()); }
};

// Sends what the socket takes now, at most about `azami` bytes; false when
// the peer went.
bool simdi_yaz(int fd, const Giden& y, std::size_t azami = SIZE_MAX) {
    for (std::size_t giden = 0; !y.bitti() && giden < azami;) {
        iovec parca[2];
        int n = 0;
        if (*y.kendi_giden < y.kendi->size())
            parca[n++] = {const_cast<char*>(y.kendi->data()) + *y.kendi_giden, y.kendi->size() - *y.kendi_giden};
        if (y.govde && *y.govde_giden < y.govde->size())
            parca[n++] = {const_cast<char*>(y.govde->data()) + *y.govde_giden, y.govde->size() - *y.govde_giden};
        msghdr m{};
        m.msg_iov = parca;
        m.msg_iovlen = static_cast<std::size_t>(n);
        const ssize_t r = ::sendmsg(fd, &m, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            std::size_t g = static_cast<std::size_t>(r);
            giden += g;
            const std::size_t k = std::min(g, y.kendi->size() - *y.kendi_giden);
            *y.kendi_giden += k;
            g -= k;
            if (g) *y.govde_giden += g;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        return r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

// Sends the rest of a reply, waiting at most `sure` for each step of
// progress; false when the peer went or stalled.
bool hepsini_gonder(int fd, const Giden& y, std::chrono::milliseconds sure) {
    while (!y.bitti()) {
        if (!simdi_yaz(fd, y)) return false;
        if (y.bitti()) break;
        pollfd p{fd, POLLOUT, 0};
        const int h = ::poll(&p, 1, static_cast<int>(sure.count()));
        if (h < 0 && errno == EINTR) continue;
        if (h <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
    return true;
}

// Takes whatever the peer has sent and we no longer want; false at its end
// (or on an error), or when it sent more than `azami` in all.
bool bosalt(int fd, std::size_t* atilan, std::size_t azami) {
    char tampon[16384];
    for (;;) {
        const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
        if (n > 0) {
            *atilan += static_cast<std::size_t>(n);
            if (*atilan > azami) return false;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

}  // namespace

struct Kapi::Baglanti {
    enum class Hal {
        Okuma,    // reading the request
        Yazma,    // writing what the peer did not take of the reply
        Suzme,    // answered: waiting for the peer to close, its bytes thrown away
        Bekleme,  // its request waits for work elsewhere (Kapi::ertelenen_); watched for the peer's close
    };
    int fd = -1;
    std::string ip, yerel_ip;
    int port = 0, yerel_port = 0;
    Hal hal = Hal::Okuma;
    std::string veri;             // Okuma: the bytes read; Yazma: the reply's own bytes
    std::size_t gonderilen = 0;   // Yazma: own bytes sent
    std::shared_ptr<const std::string> govde;  // Yazma: the shared body, after the own bytes
    std::size_t govde_gonderilen = 0;
    Saat::time_point acilis;      // accepted
    Saat::time_point bitis;       // time-out of the present state
    bool devam_gitti = false;
    std::size_t atilan = 0;
    std::uint64_t sira = 0;       // order of arrival in the present state (Bekleme: of the connection)
    std::uint64_t varis = 0;      // order of the connection's arrival (its accept)
    std::uint64_t no = 0;         // Bekleme: the waiting request's number
};

Kapi::Kapi(KapiAyari ayar, IstekIsleyici isleyici)
    : ayar_(ayar), isleyici_(std::move(isleyici)), ortak_(std::make_shared<Ortak>()) {
    uyandir_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ortak_->kapi = this;
}

Kapi::~Kapi() {
    durdur();
    {
        // A call-back of work finishing later finds no door.
        std::lock_guard<std::mutex> k(ortak_->m);
        ortak_->kapi = nullptr;
    }
    for (int fd : dinleyiciler_) ::close(fd);
    if (uyandir_ >= 0) ::close(uyandir_);
}

int Kapi::dinle(const std::string& adres, int port) {
    addrinfo ipucu{};
    ipucu.ai_family = AF_UNSPEC;
    ipucu.ai_socktype = SOCK_STREAM;
    ipucu.ai_flags = AI_NUMERICHOST | AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* sonuc = nullptr;
    if (::getaddrinfo(adres.c_str(), std::to_string(port).c_str(), &ipucu, &sonuc) != 0 || !sonuc) {
        errno = EADDRNOTAVAIL;
        return -1;
    }
    const int fd = ::socket(sonuc->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        const int h = errno;
        ::freeaddrinfo(sonuc);
        errno = h;
        return -1;
    }
    // SO_REUSEADDR lets an immediate restart bind past connections in
    // TIME_WAIT; SO_REUSEPORT stays off, so a second server on the port is
    // refused and reported.
    int evet = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &evet, sizeof evet);
    if (sonuc->ai_family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &evet, sizeof evet);
    // The listen queue: the system's largest (the kernel clamps SOMAXCONN to
    // its own limit), so a burst of phones waits instead of being dropped.
    if (::bind(fd, sonuc->ai_addr, sonuc->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        const int h = errno;
        ::close(fd);
        ::freeaddrinfo(sonuc);
        errno = h;
        return -1;
    }
    ::freeaddrinfo(sonuc);
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    int p = 0;
    adres_metni(a, &p);
    dinleyiciler_.push_back(fd);
    return p;
}

void Kapi::baslat() {
    dur_ = false;
    toplam_azami_ = acilabilir_azami(ayar_.toplam_azami, ayar_.dosya_payi);
    dongu_t_ = std::thread([this] {
        is_parcacigi_adi_ayarla("telefon");
        dongu_();
    });
    for (int i = 0; i < std::max(1, ayar_.is_parcacigi); ++i) {
        {
            std::lock_guard<std::mutex> k(m_);
            ++calisan_isci_;
        }
        isciler_.emplace_back([this] {
            is_parcacigi_adi_ayarla("telefon istek");
            isci_();
            std::lock_guard<std::mutex> k(m_);
            --calisan_isci_;
            dongu_uyandir_();
        });
    }
}

void Kapi::dongu_uyandir_() {
    const std::uint64_t bir = 1;
    if (uyandir_ >= 0) [[maybe_unused]] auto r = ::write(uyandir_, &bir, sizeof bir);
}

void Kapi::durdur_baslat() {
    {
        std::lock_guard<std::mutex> k(m_);
        if (dur_) return;
        dur_ = true;
        // Replies under way (a request thread's, the loop's) are written to
        // the end. Requests waiting for work elsewhere get the stopped reply
        // (those the loop watches, from the loop as it ends); their
        // call-backs, when the work ends, find nothing.
        for (auto it = ertelenen_.begin(); it != ertelenen_.end();) {
            if (it->second.dongude) {
                ++it;
                continue;
            }
            durduruldu_yanitla_(it->second.g);
            it = ertelenen_.erase(it);
        }
        // No connection is taken from here on; the sockets close once the
        // loop has let go of them.
        for (int fd : dinleyiciler_) ::shutdown(fd, SHUT_RDWR);
    }
    dongu_uyandir_();
    cv_.notify_all();
}

void Kapi::isciler_bitsin() {
    durdur_baslat();
    {
        std::unique_lock<std::mutex> k(m_);
        cv_.wait(k, [&] { return dinleme_kapali_ || !dongu_t_.joinable(); });
    }
    for (auto& t : isciler_)
        if (t.joinable()) t.join();
    isciler_.clear();
}

void Kapi::durdur() {
    isciler_bitsin();
    if (dongu_t_.joinable()) dongu_t_.join();
    std::lock_guard<std::mutex> k(m_);
    for (int fd : dinleyiciler_) ::close(fd);
    dinleyiciler_.clear();
}

void Kapi::durduruldu_yanitla_(const GelenIstek& g) {
    if (bitti_) {
        ::close(g.fd);
        --acik_, --kapilarin_acigi();
        return;
    }
    Donen d{g.fd, g.uzak_ip, kisa_yanit(503), {}, 0};
    tampon_ += d.kalan.size();
    donen_.push_back(std::move(d));
    dongu_uyandir_();
}

std::size_t Kapi::bekleyen_istek() const {
    std::lock_guard<std::mutex> k(m_);
    return kuyruk_.boy();
}

std::size_t Kapi::ertelenen_istek() const {
    std::lock_guard<std::mutex> k(m_);
    return ertelenen_.size();
}

void Kapi::yeniden_(std::uint64_t no) {
    bool uyar = false;
    {
        std::lock_guard<std::mutex> k(m_);
        auto it = ertelenen_.find(no);
        if (it == ertelenen_.end()) return;  // its phone went, or the door stopped
        if (dur_) return;                    // the loop closes what it watches as it ends
        if (it->second.dongude) {
            // The loop lets go of the connection before it can come back
            // answered (both reach it under this lock, this first).
            ertelenen_donen_.push_back(it->second.g.fd);
            uyar = true;
        }
        kuyruk_.ekle(std::move(it->second.g));
        ertelenen_.erase(it);
    }
    cv_.notify_one();
    if (uyar) dongu_uyandir_();
}

void Kapi::geri_ver_(Donen d) {
    std::lock_guard<std::mutex> k(m_);
    if (bitti_) {
        ::close(d.fd);
        tampon_ -= d.kalan.size();
        --acik_, --kapilarin_acigi();
        return;
    }
    donen_.push_back(std::move(d));
    dongu_uyandir_();
}

void Kapi::isci_() {
    for (;;) {
        GelenIstek g;
        {
            std::unique_lock<std::mutex> k(m_);
            cv_.wait(k, [&] { return dur_ || !kuyruk_.bos(); });
            if (dur_) {
                // Requests not yet begun get the stopped reply.
                kuyruk_.bosalt([&](const GelenIstek& q) { durduruldu_yanitla_(q); });
                return;
            }
            g = kuyruk_.al();
            islenen_.push_back(g.fd);
        }
        Yanit yanit;
        try {
            yanit = isleyici_(g);
        } catch (...) {
            // The handler answers its own failures; whatever escapes ends the connection.
            yanit = Yanit();
        }
        if (yanit.bekle) {
            // The request waits for work elsewhere without a thread, its
            // connection watched by the loop; the work hands it back through
            // the door's shared part, which outlives the door itself. The
            // request itself stays here, so a phone that goes takes it along.
            std::uint64_t no;
            {
                std::lock_guard<std::mutex> k(m_);
                std::erase(islenen_, g.fd);
                if (dur_) {
                    durduruldu_yanitla_(g);
                    continue;
                }
                no = ++erteleme_no_;
                g.beklenen = std::move(yanit.beklenen);
                ertelenen_.emplace(no, Ertelenen{std::move(g), false});
                ertelenen_yeni_.push_back(no);
            }
            dongu_uyandir_();
            yanit.bekle([ortak = ortak_, no] {
                std::lock_guard<std::mutex> k(ortak->m);
                if (ortak->kapi) ortak->kapi->yeniden_(no);
            });
            continue;
        }
        // What the socket takes now goes at once; the rest is written by the
        // poll loop, so a peer that reads slowly holds no request thread. A
        // shared body costs the loop nothing of its own; only when the loop
        // already holds more than its share of replies' own bytes does this
        // thread write the rest itself, in time.
        std::size_t gonderilen = 0, govde_gonderilen = 0;
        const Giden giden{&yanit.bas, &gonderilen, yanit.govde.get(), &govde_gonderilen};
        Donen d{g.fd, g.uzak_ip, {}, {}, 0};
        if (simdi_yaz(g.fd, giden) && !giden.bitti()) {
            const std::size_t kalan = yanit.bas.size() - gonderilen;
            // The share is taken at once, so threads finishing together
            // never hand the loop more than it may hold.
            std::size_t tutulan = tampon_.load();
            while (tutulan + kalan <= ayar_.yazma_tamponu && !tampon_.compare_exchange_weak(tutulan, tutulan + kalan)) {
            }
            if (tutulan + kalan <= ayar_.yazma_tamponu) {
                yanit.bas.erase(0, gonderilen);
                d.kalan = std::move(yanit.bas);
                d.govde = std::move(yanit.govde);
                d.govde_gonderilen = govde_gonderilen;
            } else {
                hepsini_gonder(g.fd, giden, ayar_.yazma_suresi);
            }
        }
        if (d.kalan.empty() && !d.govde) ::shutdown(g.fd, SHUT_WR);
        {
            std::lock_guard<std::mutex> k(m_);
            std::erase(islenen_, g.fd);
        }
        geri_ver_(std::move(d));
    }
}

void Kapi::dongu_() {
    using Hal = Baglanti::Hal;
    std::map<int, Baglanti> baglantilar;       // connections being read, written or drained, by socket
    std::map<std::string, std::size_t> sayac;  // open connections by peer address (in the request threads too)
    std::uint64_t sira = 0;
    Saat::time_point dinleme_arasi{};          // accept paused until then (no file descriptors left)

    auto kapat = [&](std::map<int, Baglanti>::iterator it) {
        ::close(it->first);
        if (it->second.hal == Hal::Yazma) tampon_ -= it->second.veri.size();
        if (auto s = sayac.find(it->second.ip); s != sayac.end() && --s->second == 0) sayac.erase(s);
        --acik_, --kapilarin_acigi();
        return baglantilar.erase(it);
    };
    auto suzmeye_al = [&](Baglanti& b) {
        ::shutdown(b.fd, SHUT_WR);
        b.hal = Hal::Suzme;
        b.veri.clear();
        b.veri.shrink_to_fit();
        b.govde.reset();
        b.sira = ++sira;
        b.bitis = Saat::now() + ayar_.suzme_suresi;
    };
    // Writes what the peer takes now; false when it went.
    auto yaz = [&](Baglanti& b) {
        const std::size_t once = b.gonderilen + b.govde_gonderilen;
        const Giden giden{&b.veri, &b.gonderilen, b.govde.get(), &b.govde_gonderilen};
        if (!simdi_yaz(b.fd, giden, TUR_AZAMI)) return false;
        if (giden.bitti()) {
            tampon_ -= b.veri.size();
            suzmeye_al(b);
        } else if (b.gonderilen + b.govde_gonderilen > once) {
            b.bitis = Saat::now() + ayar_.yazma_suresi;
        }
        return true;
    };
    auto yazmaya_al = [&](Baglanti& b, std::string veri, std::shared_ptr<const std::string> govde = {},
                          std::size_t govde_gonderilen = 0) {
        b.hal = Hal::Yazma;
        b.veri = std::move(veri);
        b.gonderilen = 0;
        b.govde = std::move(govde);
        b.govde_gonderilen = govde_gonderilen;
        b.bitis = Saat::now() + ayar_.yazma_suresi;
    };
    // A waiting request's connection becomes the loop's to close: true when
    // the request still waited (it is taken out), false when it came back
    // meanwhile (a request thread has the connection; the loop only lets
    // go of its entry).
    // A connection a request thread gave back: drained when its reply is
    // written, else written from where the thread left it.
    auto donenden_al = [&](Donen& d) {
        Baglanti b;
        b.fd = d.fd;
        b.ip = std::move(d.ip);
        b.acilis = Saat::now();
        b.sira = ++sira;
        if (d.kalan.empty() && !d.govde) {
            b.hal = Hal::Suzme;
            b.bitis = Saat::now() + ayar_.suzme_suresi;
        } else {
            yazmaya_al(b, std::move(d.kalan), std::move(d.govde), d.govde_gonderilen);
        }
        baglantilar.emplace(b.fd, std::move(b));
    };
    auto bekleyeni_al = [&](const Baglanti& b) {
        std::lock_guard<std::mutex> k(m_);
        return ertelenen_.erase(b.no) > 0;
    };
    // The connection that gives way at the cap: an answered one, then one
    // that has sent nothing, then one still sending its request, then one
    // whose request waits for work elsewhere, oldest first; those being read
    // or waiting only once older than `bos_payi`. None when every one holds
    // a request in or for a request thread, or a reply.
    auto yer_acacak = [&](Saat::time_point simdi) {
        auto secilen = baglantilar.end();
        int secilen_sinif = 4;
        for (auto it = baglantilar.begin(); it != baglantilar.end(); ++it) {
            const Baglanti& b = it->second;
            int sinif;
            if (b.hal == Hal::Suzme)
                sinif = 0;
            else if (b.hal == Hal::Okuma && simdi - b.acilis >= ayar_.bos_payi)
                sinif = b.veri.empty() ? 1 : 2;
            else if (b.hal == Hal::Bekleme && simdi - b.acilis >= ayar_.bos_payi)
                sinif = 3;
            else
                continue;
            if (sinif < secilen_sinif || (sinif == secilen_sinif && b.sira < secilen->second.sira)) {
                secilen = it;
                secilen_sinif = sinif;
            }
        }
        return secilen;
    };
    // Frees the place of `it`; false when it was a waiting request that
    // came back meanwhile (nothing is freed).
    auto yer_ac = [&](std::map<int, Baglanti>::iterator it) {
        if (it->second.hal == Hal::Bekleme) {
            if (!bekleyeni_al(it->second)) {
                baglantilar.erase(it);
                return false;
            }
        } else {
            // What its peer sent unasked is taken first, so closing does
            // not reset a reply it is still reading.
            bosalt(it->first, &it->second.atilan, SUZME_AZAMI);
        }
        kapat(it);
        return true;
    };
    auto erken_yanit = [&](Baglanti& b, int kod) {
        yazmaya_al(b, kisa_yanit(kod));
        tampon_ += b.veri.size();
        return yaz(b);
    };
    const std::size_t okuma_azami = ayar_.bas_azami + ayar_.govde_azami + 8192;

    while (!dur_) {
        const auto once = Saat::now();
        // At the cap with no connection to give way, new ones wait in the
        // listen queue until a place frees or a reader's grace runs out.
        bool dolu = kapilarin_acigi().load() >= toplam_azami_ && yer_acacak(once) == baglantilar.end();
        std::vector<pollfd> p;
        p.push_back({uyandir_, POLLIN, 0});
        const bool dinle_acik = once >= dinleme_arasi && !dolu;
        if (dinle_acik)
            for (int fd : dinleyiciler_) p.push_back({fd, POLLIN, 0});
        const std::size_t ilk_baglanti = p.size();
        auto en_yakin = once + std::chrono::seconds(1);
        for (auto& [fd, b] : baglantilar) {
            const short olay = b.hal == Hal::Yazma ? POLLOUT : b.hal == Hal::Bekleme ? POLLIN | POLLRDHUP : POLLIN;
            p.push_back({fd, olay, 0});
            en_yakin = std::min(en_yakin, b.bitis);
            if (dolu && (b.hal == Hal::Okuma || b.hal == Hal::Bekleme))
                en_yakin = std::min(en_yakin, b.acilis + ayar_.bos_payi);
        }
        if (once < dinleme_arasi) en_yakin = std::min(en_yakin, dinleme_arasi);
        const auto bekle = std::chrono::duration_cast<std::chrono::milliseconds>(en_yakin - once).count();
        const int h = ::poll(p.data(), p.size(), static_cast<int>(std::clamp<long long>(bekle + 1, 0, 1000)));
        if (h < 0 && errno != EINTR) break;
        if (dur_) break;

        // Answered connections come back: the rest of a reply to write, or
        // the peer's close to wait for.
        if (p[0].revents & POLLIN) {
            std::uint64_t x;
            [[maybe_unused]] auto r = ::read(uyandir_, &x, sizeof x);
            std::vector<Donen> donen;
            {
                std::lock_guard<std::mutex> k(m_);
                donen.swap(donen_);
                // Waiting requests that came back are let go of (before any
                // of them comes back answered), new ones watched.
                for (int fd : ertelenen_donen_)
                    if (auto it = baglantilar.find(fd); it != baglantilar.end() && it->second.hal == Hal::Bekleme)
                        baglantilar.erase(it);
                ertelenen_donen_.clear();
                for (std::uint64_t no : ertelenen_yeni_) {
                    auto e = ertelenen_.find(no);
                    if (e == ertelenen_.end()) continue;  // already back
                    e->second.dongude = true;
                    Baglanti b;
                    b.fd = e->second.g.fd;
                    b.ip = e->second.g.uzak_ip;
                    b.hal = Hal::Bekleme;
                    b.no = no;
                    b.acilis = Saat::now();
                    b.bitis = Saat::time_point::max();  // it waits as long as the work takes
                    // Waiting requests give way oldest first by when their
                    // phones came, not by when their threads let go of them.
                    b.sira = e->second.g.varis ? e->second.g.varis : ++sira;
                    baglantilar.emplace(b.fd, std::move(b));
                }
                ertelenen_yeni_.clear();
            }
            for (Donen& d : donen) donenden_al(d);
        }

        // Reading, writing and draining.
        for (std::size_t i = ilk_baglanti; i < p.size(); ++i) {
            if (!p[i].revents) continue;
            auto it = baglantilar.find(p[i].fd);
            if (it == baglantilar.end()) continue;
            Baglanti& b = it->second;
            if (b.hal == Hal::Yazma) {
                if (!yaz(b)) kapat(it);
                continue;
            }
            if (b.hal == Hal::Suzme) {
                if (!bosalt(b.fd, &b.atilan, SUZME_AZAMI)) kapat(it);
                continue;
            }
            if (b.hal == Hal::Bekleme) {
                // A phone that went while its request waited is dropped with
                // it; what a phone sends meanwhile is thrown away. Under the
                // lock, so the request cannot come back meanwhile.
                std::unique_lock<std::mutex> k(m_);
                auto e = ertelenen_.find(b.no);
                if (e == ertelenen_.end()) {
                    k.unlock();
                    baglantilar.erase(it);  // back in a request thread's hands
                    continue;
                }
                if (bosalt(b.fd, &b.atilan, SUZME_AZAMI)) continue;
                ertelenen_.erase(e);
                k.unlock();
                kapat(it);
                continue;
            }
            char tampon[16384];
            bool kapandi = false;
            for (;;) {
                const std::size_t yer = std::min(sizeof tampon, okuma_azami - b.veri.size());
                if (yer == 0) break;
                const ssize_t n = ::recv(b.fd, tampon, yer, 0);
                if (n > 0) {
                    b.veri.append(tampon, static_cast<std::size_t>(n));
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
                kapandi = true;  // end of stream or an error
                break;
            }
            std::string temiz;
            bool devam = false;
            const IstekDurumu d = istek_incele(b.veri, ayar_.bas_azami, ayar_.govde_azami, &temiz, &devam);
            if (d == IstekDurumu::Tamam || d == IstekDurumu::GovdeBuyuk) {
                GelenIstek g;
                g.fd = b.fd;
                g.veri = std::move(temiz);
                g.govde_buyuk = d == IstekDurumu::GovdeBuyuk;
                g.uzak_ip = b.ip;
                g.uzak_port = b.port;
                g.yerel_ip = b.yerel_ip;
                g.yerel_port = b.yerel_port;
                g.varis = b.varis;
                baglantilar.erase(it);  // counted on until it comes back
                {
                    std::lock_guard<std::mutex> k(m_);
                    kuyruk_.ekle(std::move(g));
                }
                cv_.notify_one();
                continue;
            }
            if (d == IstekDurumu::Eksik && kapandi) {
                kapat(it);
                continue;
            }
            if (d == IstekDurumu::Eksik) {
                if (devam && !b.devam_gitti) {
                    static const char DEVAM[] = "HTTP/1.1 100 Continue\r\n\r\n";
                    [[maybe_unused]] auto r = ::send(b.fd, DEVAM, sizeof DEVAM - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                    b.devam_gitti = true;
                }
                continue;
            }
            if (!erken_yanit(b, d == IstekDurumu::BasBuyuk ? 431 : 400)) kapat(it);
        }

        // Time-outs: a request not read in time is closed without a reply, a
        // reply not taken in time is cut, a drained connection is closed.
        const auto simdi = Saat::now();
        for (auto it = baglantilar.begin(); it != baglantilar.end();)
            it = it->second.bitis <= simdi ? kapat(it) : std::next(it);

        // New connections.
        if (!dinle_acik) continue;
        for (std::size_t i = 1; i < ilk_baglanti && !dolu; ++i) {
            if (!(p[i].revents & POLLIN)) continue;
            while (!dolu) {
                const bool sinirda = kapilarin_acigi().load() >= toplam_azami_;
                const auto yer = sinirda ? yer_acacak(Saat::now()) : baglantilar.end();
                if (sinirda && yer == baglantilar.end()) {
                    dolu = true;  // the rest wait in the listen queue
                    break;
                }
                sockaddr_storage a{};
                socklen_t n = sizeof a;
                const int fd = ::accept4(p[i].fd, reinterpret_cast<sockaddr*>(&a), &n, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) {
                    if (errno == EINTR || errno == ECONNABORTED) continue;
                    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                        dinleme_arasi = Saat::now() + std::chrono::milliseconds(100);
                    break;
                }
                int bir = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &bir, sizeof bir);
                Baglanti b;
                b.fd = fd;
                b.ip = adres_metni(a, &b.port);
                sockaddr_storage y{};
                socklen_t yn = sizeof y;
                if (::getsockname(fd, reinterpret_cast<sockaddr*>(&y), &yn) == 0) b.yerel_ip = adres_metni(y, &b.yerel_port);
                if (auto s = sayac.find(b.ip); s != sayac.end() && s->second >= ayar_.adres_azami) {
                    ::close(fd);
                    continue;
                }
                if (sinirda)
                    for (auto y = yer; y != baglantilar.end() && !yer_ac(y);) y = yer_acacak(Saat::now());
                ++sayac[b.ip];
                ++acik_, ++kapilarin_acigi();
                b.sira = b.varis = ++sira;
                b.acilis = Saat::now();
                b.bitis = b.acilis + ayar_.okuma_suresi;
                baglantilar.emplace(fd, std::move(b));
            }
        }
    }

    // Stopping. No connection is taken any more: the listening sockets go
    // at once, so that a new start can take the port. Connections not yet
    // answered are closed; phones waiting for work elsewhere get the stopped
    // reply; replies under way are written to the end (each within its
    // write time-out) and drained; the loop ends once the request threads
    // are gone and nothing is left to write.
    {
        std::lock_guard<std::mutex> k(m_);
        for (int fd : dinleyiciler_) ::close(fd);
        dinleyiciler_.clear();
        dinleme_kapali_ = true;
    }
    cv_.notify_all();
    for (auto it = baglantilar.begin(); it != baglantilar.end();) {
        Baglanti& b = it->second;
        if (b.hal == Hal::Okuma) {
            it = kapat(it);
            continue;
        }
        if (b.hal == Hal::Bekleme) {
            if (!bekleyeni_al(b)) {
                it = baglantilar.erase(it);  // back in a request thread's hands
                continue;
            }
            if (!erken_yanit(b, 503)) {
                it = kapat(it);
                continue;
            }
        }
        ++it;
    }
    for (;;) {
        std::vector<Donen> donen;
        {
            std::lock_guard<std::mutex> k(m_);
            donen.swap(donen_);
            ertelenen_donen_.clear();
            ertelenen_yeni_.clear();
            if (donen.empty() && baglantilar.empty() && calisan_isci_ == 0) {
                bitti_ = true;
                break;
            }
        }
        for (Donen& d : donen) donenden_al(d);
        std::vector<pollfd> p;
        p.push_back({uyandir_, POLLIN, 0});
        auto en_yakin = Saat::now() + std::chrono::milliseconds(200);
        for (auto& [fd, b] : baglantilar) {
            p.push_back({fd, static_cast<short>(b.hal == Hal::Yazma ? POLLOUT : POLLIN), 0});
            en_yakin = std::min(en_yakin, b.bitis);
        }
        const auto bekle = std::chrono::duration_cast<std::chrono::milliseconds>(en_yakin - Saat::now()).count();
        const int h = ::poll(p.data(), p.size(), static_cast<int>(std::clamp<long long>(bekle + 1, 0, 200)));
        if (h < 0 && errno != EINTR) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (p[0].revents & POLLIN) {
            std::uint64_t x;
            [[maybe_unused]] auto r = ::read(uyandir_, &x, sizeof x);
        }
        for (std::size_t i = 1; i < p.size(); ++i) {
            if (!p[i].revents) continue;
            auto it = baglantilar.find(p[i].fd);
            if (it == baglantilar.end()) continue;
            Baglanti& b = it->second;
            if (b.hal == Hal::Yazma) {
                if (!yaz(b)) kapat(it);
            } else if (!bosalt(b.fd, &b.atilan, SUZME_AZAMI)) {
                kapat(it);
            }
        }
        const auto simdi = Saat::now();
        for (auto it = baglantilar.begin(); it != baglantilar.end();)
            it = it->second.bitis <= simdi ? kapat(it) : std::next(it);
    }
}

}  // namespace velmorak::telefon
