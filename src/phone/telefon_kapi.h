// The phone server's front door: our own listening sockets and one thread
// that accepts connections, reads each request's head and body and writes
// what a reply's peer did not take at once, all with poll, so a slow or
// silent client costs a socket and a few bytes, never a request thread. Only
// a whole request (head within its size cap, body within the body cap, both
// in time) goes on to the request threads, and a head whose body is over
// the cap goes on alone, the body unread (`GelenIstek::govde_buyuk`), so
// that the routes answer it in their order (the peer's host, the route,
// then the length); the rest is answered here (400, 431) or closed.
//
// Limits: the head and body must arrive within `okuma_suresi` of the
// connection's start, and a reply's peer must take bytes at least every
// `yazma_suresi`; at most `adres_azami` open connections per peer address
// (more are closed at once), counting those waiting for a thread or on a
// reply, and `toplam_azami` in all. At that cap an idle connection gives way
// to a new one (an answered one first, then one that has sent nothing, then
// one still sending its request, then one waiting for work elsewhere); a
// request waiting for or in a request thread never does, and with no idle
// connection left new ones wait in the listen queue (the system's largest).
// The cap acts below the process's open-file limit: the start raises the
// soft limit as far as the hard one allows toward the cap and
// `dosya_payi` more, and keeps the cap `dosya_payi` below the limit it got,
// so that the descriptors run out for neither the door nor the program.
//
// A request that must wait for work done elsewhere (a download being built)
// gives its request thread back at once: the poll loop watches the
// connection meanwhile (a phone that closes it is dropped) and hands the
// request to a request thread again when that work calls back. A reply may
// share its body with other replies (one buffer of a built file for every
// reader of it); the door writes from that buffer and never copies it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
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
    std::size_t yazma_tamponu = 256u << 20;         // replies' own bytes held for slow readers in all (a shared
                                                    // body is not counted); past it a request thread writes its
                                                    // reply itself
    std::size_t bas_azami = 32 * 1024;              // request line and headers
    std::size_t govde_azami = 4096;                 // decoded body, with a length or chunked
    std::size_t adres_azami = 32;                   // open connections of one peer address
    std::size_t toplam_azami = 1024;                // open connections in all
    std::size_t dosya_payi = 256;                   // descriptors left to the program below its limit
    int is_parcacigi = 16;                          // request threads
};

// A whole request, read and checked, on its way to a request thread.
struct GelenIstek {
    int fd = -1;
    std::string veri;   // request line, headers and body as the peer sent them ("Expect" removed)
    std::string uzak_ip, yerel_ip;
    int uzak_port = 0, yerel_port = 0;
    // What the request waited for when it comes again (Yanit::beklenen).
    std::shared_ptr<const void> beklenen;
    std::uint64_t varis = 0;  // order of its connection's arrival at the door
    // The body is over the cap and was not read: `veri` is the head alone,
    // of length 0.
    bool govde_buyuk = false;
};

// A request thread's answer: the reply's own bytes (status line, headers and
// a small body), then a body it may share with other replies, which must
// not change while any reply holds it.
struct Yanit {
    std::string bas;
    std::shared_ptr<const std::string> govde;
    // Set when the request waits for work done elsewhere: the door keeps
    // the connection without a request thread and calls `bekle` with a
    // function that hands the request to a request thread again; the work
    // calls it once, when it is done (at once when it already is). The
    // request comes back with `beklenen` in GelenIstek::beklenen.
    std::function<void(std::function<void()>)> bekle;
    std::shared_ptr<const void> beklenen;

    Yanit() = default;
    Yanit(std::string b) : bas(std::move(b)) {}  // NOLINT: a whole reply of its own
    std::size_t boy() const { return bas.size() + (govde ? govde->size() : 0); }
};

// Whole requests waiting for a request thread, taken in turn by peer
// address: one address's burst never keeps another address's request
// waiting behind all of it.
class IstekSirasi {
public:
    void ekle(GelenIstek g);
    // The oldest request of the next address in turn; the queue is not empty.
    GelenIstek al();
    bool bos() const { return boy_ == 0; }
    std::size_t boy() const { return boy_; }
    // Empties the queue, handing each request to f.
    template <class F>
    void bosalt(F f) {
        for (auto& [ip, q] : adresler_)
            for (GelenIstek& g : q) f(g);
        adresler_.clear();
        sira_.clear();
        boy_ = 0;
    }

private:
    std::map<std::string, std::deque<GelenIstek>> adresler_;
    std::deque<std::string> sira_;  // addresses with requests, in turn
    std::size_t boy_ = 0;
};

// What a request thread does with a request. The front door sends the
// reply and closes the connection; what the peer does not take at once is
// written from the poll loop.
using IstekIsleyici = std::function<Yanit(const GelenIstek&)>;

// Result of looking at the bytes read so far of one request.
enum class IstekDurumu { Eksik, Tamam, Hatali, GovdeBuyuk, BasBuyuk };
// Longest header line (without its line end) that a request may carry.
inline constexpr std::size_t BASLIK_SATIRI_AZAMI = 8190;

// Checks a request's bytes: complete, incomplete or refused; on Tamam,
// `temiz` is the request as the handler must see it: a chunked body decoded
// (with its length, without its trailer), "Expect" answered here, and
// "Range" and "If-Range" dropped (replies are always whole); on
// GovdeBuyuk (a whole head whose body is over `govde_azami`), the head alone
// with a length of 0. Refused: a
// line of the head not ended by CR LF, a header name that is not a token
// (a blank before the colon included), a control character (NUL, a bare
// CR) in the request line or a header value, a folded header, a bad
// length or a transfer coding other than chunked.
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
    // Stops and waits for the door's threads: the listeners close, every
    // connection being read is closed, requests waiting (for a request
    // thread or for work elsewhere) get a "503 Service Unavailable" reply
    // saying the server was stopped, and replies under way are written to
    // the end, each within its write time-out.
    void durdur();
    // The first half of durdur, which waits for nothing: no connection is
    // taken from here on and every thread of the door is told to end.
    void durdur_baslat();
    // The part of durdur after which the handler is no longer called and
    // the port is free: the listeners are closed and the request threads
    // have ended; replies under way may still be written.
    void isciler_bitsin();
    // The cap in all that acts (see the limits above), once started.
    std::size_t toplam_azami() const { return toplam_azami_; }

    // Open connections (being read, waiting for or in a request thread,
    // waiting for work elsewhere, being answered or drained), whole requests
    // waiting for a thread, and requests waiting for work elsewhere; for
    // tests.
    std::size_t acik_baglanti() const { return acik_.load(); }
    std::size_t bekleyen_istek() const;
    std::size_t ertelenen_istek() const;

private:
    struct Baglanti;
    void dongu_();
    void isci_();
    struct Donen {
        int fd;
        std::string ip;
        std::string kalan;                          // own reply bytes the peer has yet to take
        std::shared_ptr<const std::string> govde;   // then the shared body, from `govde_gonderilen` on
        std::size_t govde_gonderilen = 0;
    };
    void geri_ver_(Donen d);
    // Hands a request's connection to the loop with the stopped reply; under m_.
    void durduruldu_yanitla_(const GelenIstek& g);
    void dongu_uyandir_();  // wakes the poll loop
    // A request that waited comes back (or is closed when the door stopped;
    // nothing happens when its phone went meanwhile).
    void yeniden_(std::uint64_t no);
    // What a waiting request's call-back reaches; cut when the door goes.
    struct Ortak {
        std::mutex m;
        Kapi* kapi = nullptr;
    };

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
    IstekSirasi kuyruk_;             // whole requests waiting for a request thread
    std::vector<int> islenen_;       // connections a request thread is answering
    std::vector<Donen> donen_;       // answered connections back to the loop
    int calisan_isci_ = 0;           // request threads that have not ended
    bool dinleme_kapali_ = false;    // stopping: the listeners are closed
    bool bitti_ = false;             // stopping: the loop has ended; what comes back is closed
    // Requests waiting for work elsewhere, by their number; `dongude` once
    // the poll loop watches the connection.
    struct Ertelenen {
        GelenIstek g;
        bool dongude = false;
    };
    std::map<std::uint64_t, Ertelenen> ertelenen_;
    std::vector<std::uint64_t> ertelenen_yeni_;  // for the loop to watch
    std::vector<int> ertelenen_donen_;           // watched ones that came back: the loop lets go of them
    std::uint64_t erteleme_no_ = 0;
    std::size_t toplam_azami_ = 0;
    std::shared_ptr<Ortak> ortak_;
};

}  // namespace velmorak::telefon
