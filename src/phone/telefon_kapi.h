// The phone server's front door: our own listening sockets and one thread
// that accepts connections, reads each request's head and body and writes
// what a reply's peer did not take at once, all with poll, so a slow or
// silent client costs a socket and a few bytes, never a request thread. Only
// a whole request (head within its size cap, body within the body cap, both
// in time) goes on to the request threads; the rest is answered here (400,
// 413, 431) or closed.
//
// Limits: the head and body must arrive within `okuma_suresi` of the
// connection's start, and a reply's peer must take bytes at least every
// `yazma_suresi`; at most `adres_azami` open connections per peer address
// (more are closed at once), counting those waiting for a thread or on a
// reply, and `toplam_azami` in all. At that cap an idle connection gives way
// to a new one (an answered one first, then one that has sent nothing, then
// one still sending its request); a whole request never does, and with no
// idle connection left new ones wait in the listen queue (the system's
// largest).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velmorak::telefon {

struct KapiAyari {
    std::chrono::milliseconds okuma_suresi{10000};  // the whole request, from accept
    std::chrono::milliseconds yazma_suresi{20000};  // longest wait for the peer to take reply bytes
    std::chrono::milliseconds suzme_suresi{2000};   // an answered connection waits this long for the peer to close
    std::chrono::milliseconds bos_payi{1000};       // at the cap, a connection being read gives way only this old
    std::size_t yazma_tamponu = 256u << 20;         // reply bytes held for slow readers in all; past it a request
                                                    // thread writes its reply itself
    std::size_t bas_azami = 32 * 1024;              // request line and headers
    std::size_t govde_azami = 4096;                 // decoded body, with a length or chunked
    std::size_t adres_azami = 32;                   // open connections of one peer address
    std::size_t toplam_azami = 1024;                // open connections in all
    int is_parcacigi = 16;                          // request threads
};

// A whole request, read and checked, on its way to a request thread.
struct GelenIstek {
    int fd = -1;
    std::string veri;   // request line, headers and body as the peer sent them ("Expect" removed)
    std::string uzak_ip, yerel_ip;
    int uzak_port = 0, yerel_port = 0;
};

// What a request thread does with a request: returns the whole reply. The
// front door sends it and closes the connection; what the peer does not
// take at once is written from the poll loop.
using IstekIsleyici = std::function<std::string(const GelenIstek&)>;

// Result of looking at the bytes read so far of one request.
enum class IstekDurumu { Eksik, Tamam, Hatali, GovdeBuyuk, BasBuyuk };
// Longest header line (without its line end) that a request may carry.
inline constexpr std::size_t BASLIK_SATIRI_AZAMI = 8190;

// Checks a request's bytes: complete, incomplete or refused; on Tamam,
// `temiz` is the request as the handler must see it: a chunked body decoded
// (with its length, without its trailer), "Expect" answered here, and
// "Range" and "If-Range" dropped (replies are always whole).
IstekDurumu istek_incele(std::string_view veri, std::size_t bas_azami, std::size_t govde_azami, std::string* temiz,
                         bool* devam_bekliyor = nullptr);

// Writes all of `veri` to a non-blocking socket, waiting at most `sure` for
// each step of progress; false when the peer went or stalled.
bool hepsini_yaz(int fd, const char* veri, std::size_t n, std::chrono::milliseconds sure);

// "::ffff:1.2.3.4" → "1.2.3.4"; other addresses unchanged.
std::string adres_sade(std::string ip);

class Kapi {
public:
    Kapi(KapiAyari ayar, IstekIsleyici isleyici);
    ~Kapi();
    Kapi(const Kapi&) = delete;
    Kapi& operator=(const Kapi&) = delete;

    // Opens a listening socket (an IPv6 one takes IPv6 peers only); port 0
    // picks a free port. Returns the bound port, or -1 with errno set.
    int dinle(const std::string& adres, int port);
    void baslat();
    // Closes the listeners and every connection being read and waits for
    // the request threads to finish the requests they hold.
    void durdur();

    // Open connections (being read, waiting for or in a request thread,
    // being answered or drained), and whole requests waiting for a thread;
    // for tests.
    std::size_t acik_baglanti() const { return acik_.load(); }
    std::size_t bekleyen_istek() const;

private:
    struct Baglanti;
    void dongu_();
    void isci_();
    struct Donen {
        int fd;
        std::string ip;
        std::string kalan;  // reply bytes the peer has yet to take
    };
    void geri_ver_(Donen d);

    KapiAyari ayar_;
    IstekIsleyici isleyici_;
    std::vector<int> dinleyiciler_;
    int uyandir_ = -1;  // eventfd
    std::atomic<bool> dur_{false};
    std::atomic<std::size_t> acik_{0};
    std::atomic<std::size_t> tampon_{0};  // reply bytes the poll loop holds
    std::thread dongu_t_;
    std::vector<std::thread> isciler_;

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<GelenIstek> kuyruk_;  // whole requests waiting for a request thread
    std::vector<int> islenen_;       // connections a request thread is answering
    std::vector<Donen> donen_;       // answered connections back to the loop
};

}  // namespace velmorak::telefon
