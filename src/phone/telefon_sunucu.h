// The phone web server: a small HTTP service on the local network through
// which a phone signs in with the six-digit PIN of the phone connection
// window and then looks at the jobs (list, figures, sheet pictures, prices)
// and downloads their files (quote PDF, DXF, G-code, controller package).
// No route changes a job.
//
// Threads: our own front door (telefon_kapi.h) accepts and reads requests on
// one thread with poll and hands whole requests to a bounded pool of request
// threads. `durdur` returns at once: the listener stops taking connections
// there and then, the door closes on a thread of its own (a new start and
// the server's end wait for that, so the port is free again), and a making
// under way finishes on its build thread, which nobody waits for (the exit
// neither: see arka::Birakilan). The program's data (the open job, the recent
// files, the price tool) is read only on the Tk main thread through the
// bridge `Kopru`: the main thread hands over a copy of the open job only
// when its revision moved. Job records (fingerprint, summary), pictures and
// download files are made on two build threads of their own, each once per
// record however many phones ask for it; a request that needs one still
// being made gives its request thread back and is answered when it is done,
// so sign-in and the job list stay served while a large file is built. A
// built file is one immutable buffer that every reply to it shares.
//
// Safety: the listener takes every IPv4 address of the computer and its
// private IPv6 addresses (link-local, unique-local, loopback), never a global
// IPv6 one, and refuses peers outside loopback, the private ranges, the
// shared address space 100.64.0.0/10 and link-local; heads, bodies and their
// time are capped, and so are connections per address and in all; replies
// are always whole (no byte ranges);
// the Host header must name an address literal or
// localhost; the session cookie is HttpOnly and SameSite=Strict; sign-in
// and sign-out are POST forms carrying an anti-forgery token; attempts are
// limited per address and in total; the PIN lives in a 0600 file of the
// per-user phone folder beside the sessions file and is compared in
// constant time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"
#include "nest_rapor/is_ozeti.h"
#include "phone/telefon_kapi.h"
#include "quote/teklif_pdf.h"

namespace velmorak::telefon {

inline constexpr int VARSAYILAN_PORT = 8765;
inline constexpr int OTURUM_GUN = 30;
inline constexpr const char* SUNUCU_ADI = "VELMORAK-Telefon/1";
inline constexpr const char* MESGUL_METNI = "Program meşgul, biraz sonra tekrar deneyin.";
inline constexpr const char* PIN_HATALI = "PIN hatalı. PIN bilgisayarda: Telefon bağlantısı penceresi.";
inline constexpr const char* COK_DENEME = "Çok fazla deneme. 10 dakika sonra tekrar deneyin.";

// ------------------------------------------------------------ formatting

// HTML escaping for text and quoted attribute values.
std::string e(std::string_view x);
// The pages are written in the program's language: their texts through
// t(), their numbers in its form.
// "1 sa 1 dk" from 3600 s on, "0 dk 59 sn" below ("1 h 1 min", "0 min 59 s"
// in English); none: "—".
std::string sure_yazi(std::optional<double> sn);
// "1.234.567,89" with `ondalik` decimals.
std::string turkce_sayi(double v, int ondalik);
// turkce_sayi, or "1,234,567.89" in English.
std::string yerel_sayi(double v, int ondalik);
// "%36.7", or "36.7%" in English.
std::string yuzde_yazi(double v);
// "₺1.234.567,89" ("₺1,234,567.89" in English); none: "—".
std::string para(std::optional<double> v, std::string_view simge = "₺");
// The style text of every page.
const std::string& CSS();
// The whole page. oturum: the signed-in phone's record (null: none, the top
// bar then holds only the product link); csrf: the sign-out form's token.
std::string sayfa(std::string_view baslik, std::string_view govde, const Json* oturum = nullptr,
                  std::string_view csrf = {});

// ------------------------------------------------------- request helpers

// The Host rule: an address literal (IPv4, bracketed IPv6) or localhost.
bool host_dogru(std::string_view host);
// Loopback, RFC 1918, shared address space (100.64.0.0/10), link-local and
// unique-local peers (IPv4, IPv6 and IPv4-mapped IPv6).
bool izinli_adres(std::string_view ip);
std::map<std::string, std::string> cerezler(std::string_view baslik);
// URL-encoded form: "+" is a blank, escapes decoded; first value wins. In a
// query string (bos_tut false) pairs with an empty value are dropped.
std::map<std::string, std::string> form_coz(std::string_view metin, bool bos_tut);
// File name of a Content-Disposition filename*= value.
std::string yuzde_kodla(std::string_view ad);
// The computer's LAN address (the source address of a route to the LAN);
// "127.0.0.1" when there is none.
std::string yerel_ip();
// Of these interface addresses, the IPv6 ones the server listens on: those
// that pass izinli_adres (link-local with its zone, unique-local, loopback).
std::vector<std::string> ipv6_dinleme_adresleri(const std::vector<std::string>& adresler);
// The addresses of this computer's interfaces that are up; an IPv6
// link-local one carries its zone ("fe80::1%eth0").
std::vector<std::string> arayuz_adresleri();
// Client text made safe to store: invalid UTF-8 becomes U+FFFD, control
// characters are dropped, at most `azami` characters are kept.
std::string guvenli_metin(std::string_view s, std::size_t azami);
// "Thu, 17 Dec 2026 23:50:00 GMT".
std::string http_tarihi(std::chrono::system_clock::time_point t);
bool sabit_zamanli_esit(std::string_view a, std::string_view b);
std::string rastgele_hex(std::size_t bayt);

// ------------------------------------------------------------ pictures

// QR code (level M) of metin as an 8-bit greyscale PNG; kare pixels a module,
// kenar light modules around.
std::string qr_png(std::string_view metin, int kare = 8, int kenar = 2);
// The bordered module matrix (true: dark) that qr_png draws.
std::vector<std::vector<bool>> qr_matrisi(std::string_view metin, int kenar = 2);
// The 192 × 192 app icon (empty when drawing failed).
const std::string& _simge();
const std::string& MANIFEST();
// An 8-bit PNG (1 channel: grey, 3: RGB) of raw rows.
std::string png_yaz(int genislik, int yukseklik, int kanal, const std::vector<unsigned char>& pikseller);

// ------------------------------------------------------------ main-thread bridge

// Raised in the waiting thread when the main thread did not answer in time.
struct KopruZamanAsimi : std::runtime_error {
    KopruZamanAsimi() : std::runtime_error(MESGUL_METNI) {}
};

// Runs work on the Tk main thread and waits for its result. The executor is
// tk::post_to_main in the program; tests give their own. After kapat every
// call fails at once with KopruZamanAsimi (the server is stopping).
class Kopru {
public:
    using Yurutucu = std::function<void(std::function<void()>)>;
    explicit Kopru(Yurutucu yurutucu);

    template <class F>
    auto calistir(F f, std::chrono::milliseconds sure) -> decltype(f()) {
        using R = decltype(f());
        struct Durum : Bekleyen {
            std::optional<R> sonuc;
            std::exception_ptr hata;
        };
        auto d = std::make_shared<Durum>();
        kaydol_(d);
        yurutucu_([d, f = std::move(f)]() mutable {
            std::optional<R> s;
            std::exception_ptr h;
            try {
                s.emplace(f());
            } catch (...) {
                h = std::current_exception();
            }
            std::lock_guard<std::mutex> k(d->m);
            d->sonuc = std::move(s);
            d->hata = h;
            d->bitti = true;
            d->cv.notify_all();
        });
        std::unique_lock<std::mutex> k(d->m);
        if (!d->cv.wait_for(k, sure, [&] { return d->bitti || d->iptal; }) || !d->bitti) throw KopruZamanAsimi();
        if (d->hata) std::rethrow_exception(d->hata);
        return std::move(*d->sonuc);
    }
    // Every waiting call gives up now, later calls at once.
    void kapat();

private:
    struct Bekleyen {
        std::mutex m;
        std::condition_variable cv;
        bool bitti = false;
        bool iptal = false;
    };
    // Throws KopruZamanAsimi when the bridge is closed.
    void kaydol_(const std::shared_ptr<Bekleyen>& b);

    Yurutucu yurutucu_;
    std::mutex m_;
    bool kapali_ = false;
    std::vector<std::weak_ptr<Bekleyen>> bekleyenler_;
};

// ------------------------------------------------------------ program data

// What the server reads of the program, on the Tk main thread only. The
// shell (or, until the nesting window fills it, a test) implements it.
class TelefonKaynagi {
public:
    virtual ~TelefonKaynagi() = default;
    // The job of the most recently used nesting window, or null.
    virtual const Is* acik_is() = 0;
    // Recent project files (absolute paths, most recent first).
    virtual std::vector<std::string> son_dosyalar() = 0;
    // The technology record of a job (cutting speeds and times).
    virtual Json teknoloji(const Is& is_) = 0;
    // The price tool's values, or none (default rates).
    virtual std::optional<FiyatAraciDegerleri> fiyat_degerleri() = 0;
    virtual FirmaBilgisi firma() = 0;
    // Raised by the price settings on every change.
    virtual std::uint64_t fiyat_surumu() = 0;
};

// One entry of the job list.
struct IsGirdisi {
    std::string anahtar;  // "acik" or the first 12 hex digits of the path's SHA-1
    std::string ad;
    bool acik = false;
    double tarih = 0;     // file time (seconds since the epoch), 0 for the open job
    std::string yol;
};

// Work that requests wait for (a job record or a file being made): done
// once, with a result or an error, and then it calls back every waiter.
class Bekleme {
public:
    virtual ~Bekleme() = default;
    // f runs once the work is done: at once on this thread when it already
    // is, else on the thread that finishes it.
    void bekle(std::function<void()> f);
    bool bitti() const;
    std::exception_ptr hata() const;
    // Marks the work done (with `h`, its failure, or without) and calls the
    // waiters back. The result is set before.
    void bitir(std::exception_ptr h = nullptr);

private:
    mutable std::mutex m_;
    bool bitti_ = false;
    std::exception_ptr hata_;
    std::vector<std::function<void()>> bekleyenler_;
};

// Raised by Veri when what a request needs is still being made: the request
// waits for `b` without a thread and comes back when it is done.
struct Bekleniyor {
    std::shared_ptr<Bekleme> b;
};

// The files made for phones pass through temporaries in the system's
// temporary folder named "velmorak_telefon_<pid>_…".
inline constexpr const char* GECICI_ONEKI = "velmorak_telefon_";
// Removes from `klasor` the temporaries of program runs that have ended (an
// exit during a making, a crash) and are this user's; returns how many.
std::size_t kalan_gecicileri_sil(const std::filesystem::path& klasor);
// Removes this run's temporaries still being made: the exit, which does
// not wait for the making, calls it last.
void cikista_gecicileri_sil() noexcept;

// A fixed number of threads that make job records, pictures and files.
class YapimHavuzu {
public:
    explicit YapimHavuzu(int sayi);
    ~YapimHavuzu();
    YapimHavuzu(const YapimHavuzu&) = delete;
    YapimHavuzu& operator=(const YapimHavuzu&) = delete;
    // Runs `is` on a build thread; once stopped (or when stopping drops it
    // before it began) `iptal` runs instead, on the calling thread.
    void gonder(std::function<void()> is, std::function<void()> iptal);
    // Drops the work not yet begun and returns at once: work under way
    // finishes on its own thread, which owns what it uses (the pool's
    // shared part, the work's captures), and nobody waits for it.
    void durdur();
    // Called before each build thread is started; a test makes it throw as
    // a start that finds no thread would.
    static inline std::function<void()> baslatmadan_once;

private:
    // Shared with the threads, which outlive the pool when it stops during
    // a making.
    struct Ic {
        std::mutex m;
        std::condition_variable cv;
        bool dur = false;
        bool basladi = false;  // the threads were started (with the first work)
        std::deque<std::pair<std::function<void()>, std::function<void()>>> kuyruk;
    };
    static void calis_(const std::shared_ptr<Ic>& ic);
    int sayi_;
    std::shared_ptr<Ic> ic_ = std::make_shared<Ic>();
};

// A download or a picture of one record, being made or made.
struct DosyaYapimi : Bekleme {
    std::shared_ptr<const std::string> veri;  // set before bitir, never changed after
};

struct IsKaydi;
// A job record being made.
struct KayitYapimi : Bekleme {
    std::shared_ptr<const IsKaydi> sonuc;  // set before bitir
};

// What one job load makes, shared read-only by every request. The builders
// of the download files and pictures run one at a time per record (the
// part records of the copy are only read, but some builders fill caches on
// them).
struct IsKaydi {
    Is is_;
    Json ozet;
    Json tek;
    std::optional<FiyatAraciDegerleri> fiyat;
    FirmaBilgisi firma;
    std::string imza;      // cache key: job identity, revision, fingerprint, price revision
    std::string surum;     // short form of the key for picture URLs
    mutable std::mutex yapim;  // held while a file or picture of this record is made
    mutable std::mutex insa;   // guards dosyalar
    // Downloads ("dosya:" and the kind) and pictures ("resim:" and the
    // sheet), made or being made.
    mutable std::map<std::string, std::shared_ptr<DosyaYapimi>> dosyalar;
};

// The job summary record shown by the job page and stored by the uploader.
Json ozet_yap(const Is& is_, const IsOzeti* ozet);
// The name of a download file (no: the sheet position or none; uz: ending).
std::string dosya_adi(const Is& is_, std::optional<int> no, std::string_view uz);
// One download: (name, bytes, content type). tur: "pdf", "dxf", "gkod", "lxds".
struct IndirmeDosyasi {
    std::string ad;
    std::shared_ptr<const std::string> veri;
    std::string tur;
};
// Makes a download anew (no cache), on the calling thread.
IndirmeDosyasi dosya_yap(const IsKaydi& d, std::string_view tur);
// Makes the sheet picture (PNG bytes) at the default width anew.
std::string levha_resmi(const IsKaydi& d, int l);
// A cheap fingerprint of everything the downloads read of a job (sheets,
// parts and their counts, material, settings, layer parameters).
std::string is_parmak_izi(const Is& is_);

// One revision of the open job on its way to a record: the main thread's
// copy, turned into the record on a build thread.
struct AcikKurulum : KayitYapimi {
    std::mutex m;
    bool basladi = false;  // under m
    std::string fiyat;
    std::shared_ptr<IsKaydi> yeni;
};

// The job data: the job list, the bounded cache of job records, and the
// records' pictures and downloads, made on the build threads. A request
// that needs one still being made gets Bekleniyor; when it comes back it
// passes what it waited for as `beklenen`, so a failed making answers the
// requests that waited for it with its error (a later request tries again).
class Veri : public std::enable_shared_from_this<Veri> {
public:
    // What runs the making of a record, a picture or a file: `is`, or
    // `iptal` when it will never run. Empty: the build threads.
    using Yapici = std::function<void(std::function<void()> is, std::function<void()> iptal)>;

    Veri(std::shared_ptr<TelefonKaynagi> kaynak, std::shared_ptr<Kopru> kopru, std::size_t sinir = 8,
         std::chrono::milliseconds liste_suresi = std::chrono::milliseconds(30000),
         std::chrono::milliseconds is_suresi = std::chrono::milliseconds(60000), int yapim_sayisi = 2,
         Yapici yapici = {});
    ~Veri();
    std::vector<IsGirdisi> isler();
    std::shared_ptr<const IsKaydi> getir(const std::string& k, const Bekleme* beklenen = nullptr);
    // The download of a record (a cached buffer shared by every reply).
    IndirmeDosyasi dosya(const std::shared_ptr<const IsKaydi>& d, std::string_view tur,
                         const Bekleme* beklenen = nullptr);
    // The picture of sheet l of a record.
    std::shared_ptr<const std::string> resim(const std::shared_ptr<const IsKaydi>& d, int l,
                                             const Bekleme* beklenen = nullptr);
    // Stops the build threads: work not begun is dropped (its waiters fail
    // as busy); work under way finishes on its own, unwaited.
    void durdur();
    std::size_t onbellek_boyu() const;

    // Copies of the open job handed over by the main thread (for tests and
    // the load measurement: an unchanged job is copied once).
    std::size_t acik_kopya_sayisi() const;

private:
    std::shared_ptr<const IsKaydi> bul_(const std::string& imza);
    std::shared_ptr<const IsKaydi> sakla_(std::shared_ptr<IsKaydi> yeni);
    std::shared_ptr<const std::string> dosya_(const std::shared_ptr<const IsKaydi>& d, const std::string& anahtar,
                                              std::function<std::string(const IsKaydi&)> yap,
                                              const Bekleme* beklenen);
    void yap_(std::function<void()> is, std::function<void()> iptal);

    std::shared_ptr<TelefonKaynagi> kaynak_;
    std::shared_ptr<Kopru> kopru_;
    std::size_t sinir_;
    std::chrono::milliseconds liste_suresi_, is_suresi_;
    YapimHavuzu havuz_;
    Yapici yapici_;
    mutable std::mutex k_;
    std::list<std::shared_ptr<const IsKaydi>> kayitlar_;  // most recent first
    // Records of recent files being made, by their cache key.
    std::map<std::string, std::shared_ptr<KayitYapimi>> yapilan_;
    // The open job's revision key (see surum_anahtari) and the record made
    // for it: an unchanged job is neither copied nor fingerprinted again.
    std::string acik_surum_;
    std::shared_ptr<AcikKurulum> acik_kurulum_;
    std::size_t acik_kopya_ = 0;
};

// What the main thread reads of the open job to tell whether it changed: its
// identity and revision, and the cheap figures a direct edit of a field
// would move (sheets, their counts and placements, part records and counts,
// material and settings). No part geometry is read.
std::string surum_anahtari(const Is& is_);

// ------------------------------------------------------------ sessions

// Signed-in phones, kept in "oturumlar.json" (0600) of the phone folder.
// The file holds the SHA-256 of each token, never the token itself.
class Oturumlar {
public:
    explicit Oturumlar(std::filesystem::path dosya);
    // New session from the record; returns its token.
    std::string ac(Json kayit);
    // The live record (with "csrf") of a token, or none.
    std::optional<Json> bul(const std::string& token);
    void kapat(const std::string& token);
    void hepsini_kapat();
    std::vector<Json> liste();

private:
    void kaydet_();
    void temizle_();
    std::filesystem::path dosya_;
    std::mutex m_;
    Json kayitlar_ = Json::object();
};

// ------------------------------------------------------------ the server

struct SunucuAyari {
    std::string adres;            // bind address; empty: every IPv4 address, yerel_ip() shown
    // IPv6 listener on the same port: empty: one on each private IPv6
    // address of the machine (ipv6_dinleme_adresleri) when `adres` is
    // empty; "-": none.
    std::string adres6;
    int port = VARSAYILAN_PORT;   // 0: any free port
    std::filesystem::path klasor; // phone folder; empty: the per-user one
    Kopru::Yurutucu yurutucu;     // empty: tk::post_to_main
    KapiAyari kapi;               // time-outs, size caps, connection caps, request threads
    int yapim_sayisi = 2;         // threads that make job records, pictures and files
    Veri::Yapici yapici;          // empty: those threads (a test may hold the making)
    std::chrono::milliseconds liste_suresi{30000};
    std::chrono::milliseconds is_suresi{60000};
};

// The phone folder in the per-user data folder.
std::filesystem::path telefon_klasoru();

class TelefonSunucusu {
public:
    TelefonSunucusu(std::shared_ptr<TelefonKaynagi> kaynak, SunucuAyari ayar = {});
    ~TelefonSunucusu();
    TelefonSunucusu(const TelefonSunucusu&) = delete;
    TelefonSunucusu& operator=(const TelefonSunucusu&) = delete;

    // Binds and starts serving; false when the address or port cannot be
    // had, with the reason in son_hata ("Port {} açılamadı: {}"), which the
    // next successful start clears. A running server is left alone.
    bool baslat();
    std::string son_hata() const;
    // Stops at once: no connection is taken from here on, requests waiting
    // on the main thread give up, the door closes on a thread of its own
    // and a making under way is left to finish unwaited.
    void durdur();
    bool calisiyor() const;
    std::string adres() const;    // "http://192.168.1.20:8765/"
    int port() const;

    // The current PIN (made and stored when the folder holds none).
    std::string pin();
    // A new PIN; every session ends.
    std::string yeni_pin();
    std::string pin_yenile() { return yeni_pin(); }

    // Attempt limit of one address: false once it failed ADRES_AZAMI times
    // within DENEME_PENCERESI. A let-through attempt is held as a failure
    // until basarili_ takes it back, so attempts that arrive together are
    // all counted.
    bool _sinir(const std::string& ip);
    // A successful sign-in: the attempt no longer counts against the
    // address, and the address may sign in during a global lock.
    void basarili_(const std::string& ip);
    // Global lock after too many failures from all addresses.
    bool kilitli();
    // Whether this address signed in successfully within the session life
    // (a sign-in from it, like one carrying a live session, passes the
    // global lock).
    bool taninan(const std::string& ip);
    // (record, none) or (none, error text).
    std::pair<std::optional<Json>, std::optional<std::string>> giris_dogrula(std::string_view pin);

    Oturumlar& oturumlar() { return oturumlar_; }
    Veri* veri() { return veri_.get(); }
    // Requests waiting, without a thread, for something being made (for tests).
    std::size_t ertelenen_istek() const;
    // Connections the door holds open (being read, waiting, answered); for tests.
    std::size_t acik_baglanti() const;

    static constexpr int DENEME_PENCERESI = 600;
    static constexpr std::size_t ADRES_AZAMI = 10;
    static constexpr std::size_t GENEL_AZAMI = 50;

private:
    struct Calisma;
    void yollari_kur_(Calisma& c);
    void basarisiz_(const std::string& ip);

    std::shared_ptr<TelefonKaynagi> kaynak_;
    SunucuAyari ayar_;
    std::filesystem::path klasor_;
    Oturumlar oturumlar_;

    std::mutex pin_m_;
    std::string pin_;

    std::mutex sinir_m_;
    std::map<std::string, std::deque<double>> giris_sinir_;
    std::deque<double> genel_hatalar_;
    double kilit_bitis_ = 0;
    std::map<std::string, double> basarili_adresler_;  // address -> time of its last sign-in

    // The doors of earlier stops still closing, each on a thread of its
    // own; their request threads may still use this server.
    struct Kapanislar {
        std::mutex m;
        std::condition_variable cv;
        int sayi = 0;
    };
    void kapanislari_bekle_();
    std::shared_ptr<Kapanislar> kapanislar_ = std::make_shared<Kapanislar>();

    mutable std::mutex calisma_m_;
    std::unique_ptr<Calisma> sunucu_;
    std::shared_ptr<Kopru> kopru_;
    std::shared_ptr<Veri> veri_;
    std::string bagli_adres_;
    int bagli_port_ = 0;
    std::string son_hata_;
};

}  // namespace velmorak::telefon
