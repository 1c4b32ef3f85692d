/*
 * Packs a job's summary, sheet images, PDF and other output files into one archive and posts it
 * over HTTPS to the address in a private settings file. A trigger starts a delay again from zero;
 * when it runs out, the job is copied and fingerprinted, and a worker thread builds and sends the
 * package. The outcome comes back through an executor, where the worker is joined and the
 * fingerprint kept if the send succeeded. One send runs at a time; a request falling due meanwhile
 * is remembered and taken up afterwards.
 */
#include "phone/bulut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <map>
#include <thread>
#include <fstream>
#include <sstream>

#include "cam/makine_ciktisi.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"

namespace velmorak::telefon {

namespace fs = std::filesystem;

// The caller cannot tell the refusals apart: a file that does not open, wrong permissions, bad
// JSON, a switched-off service and an address without https all give nullopt.
std::optional<BulutAyari> bulut_ayari_oku(const fs::path& dosya) {
    // O_NOFOLLOW makes the open fail when the path's last part is a symbolic link. The checks
    // below ask the open descriptor, not the path, so they hold for the very file that is read.
    const int fd = ::open(dosya.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    std::string metin;
    // The file carries a password, so it must belong to this user and grant nothing to group or
    // others: 0600 passes, 0640 leaves 040 under the mask and is refused. A refused file leaves
    // metin empty.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 && st.st_uid == ::getuid() &&
        st.st_size < 65536) {
        char b[4096];
        for (ssize_t n; (n = ::read(fd, b, sizeof b)) > 0;) metin.append(b, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (metin.empty()) return std::nullopt;
    try {
        const Json j = Json::parse(metin);
        BulutAyari a;
        // A missing key takes its default; a value of another type, such as a number for adres,
        // throws and ends in nullopt like a parse error.
        a.acik = j.value("acik", false);
        a.adres = j.value("adres", "");
        a.kullanici = j.value("kullanici", "");
        a.sifre = j.value("sifre", "");
        if (!a.acik || a.adres.rfind("https://", 0) != 0 || a.adres.size() <= 8) return std::nullopt;
        return a;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool bulut_ayari_yaz(const fs::path& dosya, const BulutAyari& a) {
    const Json j = {{"acik", a.acik}, {"adres", a.adres}, {"kullanici", a.kullanici}, {"sifre", a.sifre}};
    const std::string veri = j.dump();
    std::error_code h;
    fs::create_directories(dosya.parent_path(), h);
    try {
        // The reader refuses any mode that grants group or others something, so the file has to be
        // written with 0600.
        atomik_yaz(dosya, veri, {.kip = 0600});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Turns any text into one archive entry name that holds no folder step: "a/b:c" becomes "a_b_c".
// The result is never empty.
std::string uye_adi_temizle(std::string_view ad) {
    std::string r;
    for (unsigned char c : ad) r += (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') ? '_' : char(c);
    // The replacements above touch ASCII only, so valid UTF-8 is still valid here; otherwise each
    // byte from 0x80 up becomes "_".
    if (!utf8_gecerli(r)) {
        std::string t;
        for (unsigned char c : r) t += c < 0x80 ? char(c) : '_';
        r = t;
    }
    // Each pass takes two dots away, so the loop ends: "..." becomes "__.".
    std::string::size_type i;
    while ((i = r.find("..")) != std::string::npos) r.replace(i, 2, "__");
    if (r.empty() || r == ".") r = "_";
    return r;
}

// Two equal results mean there is nothing new to send, so whatever should cause a new upload has
// to be part of this text. The separators 0x1e and 0x1f keep neighbouring fields apart: "ab" then
// "c" differs from "a" then "bc".
std::string degisim_izi(const IsKaydi& d) {
    std::string s = d.is_.belge().dump(-1, ' ', false, Json::error_handler_t::replace);
    s += '\x1e' + d.tek.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (d.fiyat) {
        const FiyatAraciDegerleri& f = *d.fiyat;
        s += '\x1e' + f.kar_degeri + '\x1f' + f.iscilik_kar_degeri + '\x1f' + f.kdv_degeri + '\x1f' +
             (f.malzeme_dahil ? "1" : "0") + '\x1f' + f.fiyat_yontemi + '\x1f' + f.malzeme_yontemi + '\x1f' +
             f.fire_degeri;
        const OranMetinleri& o = f.oranlar;
        s += '\x1f' + Json(o.yogunluk).dump() + Json(o.kg_fiyati).dump() + Json(o.kesim_fiyati).dump() +
             Json(o.delme_fiyati).dump() + Json(o.gaz_ucretleri).dump();
    }
    s += '\x1e' + d.firma.ad + '\x1f' + d.firma.adres + '\x1f' + d.firma.telefon + '\x1f' + d.firma.eposta;
    unsigned char h[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), h, &n, EVP_sha256(), nullptr);
    return onaltilik(std::span<const unsigned char>(h, n));
}

// Needs d.ozet filled in beforehand. An image or PDF that throws fails the whole package, while
// the files of the loop further down are optional.
std::string yukleme_paketi(const IsKaydi& d) {
    std::vector<ArsivUyesi> uyeler;
    uyeler.push_back({"ozet.json", d.ozet.dump(-1, ' ', false, Json::error_handler_t::replace), false});
    for (std::size_t i = 0; i < d.is_.levhalar.size(); ++i) {
        char ad[32];
        std::snprintf(ad, sizeof ad, "levha_%03zu.png", i);
        uyeler.push_back({ad, levha_resmi(d, static_cast<int>(i)), false});
    }
    if (!d.is_.levhalar.empty()) uyeler.push_back({"teklif.pdf", *dosya_yap(d, "pdf").veri, false});
    for (const char* tur : {"dxf", "gkod", "lxds"}) {
        // A kind that cannot be made is left out and the package goes without it.
        try {
            IndirmeDosyasi f = dosya_yap(d, tur);
            uyeler.push_back({"dosya/" + uye_adi_temizle(f.ad), *f.veri, false});
        } catch (const std::exception&) {
        }
    }
    return bellek_arsivi(uyeler, true);
}

// Blocks until the transfer ends. Code 0 with a text means no completed exchange; any HTTP answer,
// a 404 too, comes back as its code with an empty text, so the caller must judge the code.
std::pair<long, std::string> paketi_gonder(const BulutAyari& a, const std::string& kimlik, const std::string& ad,
                                           const std::string& paket, const std::atomic<bool>* dur,
                                           const std::string& ca) {
    if (!a.acik || a.adres.rfind("https://", 0) != 0) return {0, "Telefon hizmeti ayarlanmamış"};
    CURL* c = curl_easy_init();
    if (!c) return {0, "Bağlantı kurulamadı"};
    curl_mime* mime = curl_mime_init(c);
    curl_mimepart* p = curl_mime_addpart(mime);
    curl_mime_name(p, "kimlik");
    curl_mime_data(p, kimlik.data(), kimlik.size());
    p = curl_mime_addpart(mime);
    curl_mime_name(p, "ad");
    curl_mime_data(p, ad.data(), ad.size());
    p = curl_mime_addpart(mime);
    curl_mime_name(p, "paket");
    curl_mime_filename(p, (uye_adi_temizle(ad) + ".zip").c_str());
    curl_mime_type(p, "application/zip");
    // The explicit length matters: the archive is binary and may hold zero bytes.
    curl_mime_data(p, paket.data(), paket.size());
    curl_easy_setopt(c, CURLOPT_URL, a.adres.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, a.kullanici.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, a.sifre.c_str());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
    // Keeps libcurl from using signals for its timeouts, which would not do on a worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The answer's body is dropped; without a callback libcurl writes it to stdout. Returning less
    // than the full count would abort the transfer.
    auto yut = +[](char*, size_t a_, size_t n, void*) { return a_ * n; };
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, yut);
    if (dur) {
        auto ilerleme = +[](void* d, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
            // A non-zero return makes libcurl abort, which is how a set flag ends a running
            // upload.
            return static_cast<const std::atomic<bool>*>(d)->load() ? 1 : 0;
        };
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ilerleme);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(dur));
        // Progress calls are off by default; without this line the flag would never be looked at.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode r = curl_easy_perform(c);
    long kod = 0;
    if (r == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &kod);
    // The handle refers to the form during the transfer, so it is freed only now.
    curl_mime_free(mime);
    curl_easy_cleanup(c);
    // The error text of libcurl names no credentials.
    return {kod, r == CURLE_OK ? std::string() : std::string(curl_easy_strerror(r))};
}

fs::path bulut_dosyasi() { return telefon_klasoru() / "bulut.json"; }

bool bulut_acik() { return bulut_ayari_oku(bulut_dosyasi()).has_value(); }

// ------------------------------------------------------------ uploader

void kimlik_ver(Is& is_) {
    // An id once given stays with the job, so later sends carry the same one.
    if (auto it = is_.ayarlar.find("bulut_id"); it != is_.ayarlar.end() && it->is_string() && !it->get<std::string>().empty())
        return;
    unsigned char b[8];
    if (RAND_bytes(b, sizeof b) != 1) throw Hata("Rastgele sayı üretilemedi");
    is_.ayarlar["bulut_id"] = onaltilik(std::span<const unsigned char>(b, sizeof b));
}

// Host part for messages, without user name or port: after the 8 characters of the scheme,
// "u@host:8443/x" becomes "u@host:8443", then "host:8443", then "host". The path is cut first, so
// an "@" in it is not taken for the end of a user name.
std::string bulut_sunucu_adi(const std::string& adres) {
    std::string h = adres.substr(std::min<std::size_t>(adres.size(), 8));
    h = h.substr(0, h.find_first_of("/?#"));
    if (const auto at = h.rfind('@'); at != std::string::npos) h = h.substr(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is cut after "]" and not at the first
    // colon.
    if (!h.empty() && h[0] == '[')
        h = h.substr(0, h.find(']') == std::string::npos ? h.size() : h.find(']') + 1);
    else
        h = h.substr(0, h.find(':'));
    return h;
}

// Held by a shared_ptr so that timer and executor callbacks can keep weak references and do
// nothing once the uploader is gone. The worker itself touches only dur and calisiyor.
struct Yukleyici::Ic {
    Baglanti b;
    tk::Zamanlayici bekleyen;
    std::weak_ptr<Is> son_is;
    Gunluk son_log, calisan_log;
    std::atomic<bool> calisiyor{false};
    bool tekrar = false;
    std::string son_durum;
    std::map<std::string, std::string> son_imza;  // upload id -> fingerprint of the last successful send
    // Id and fingerprint of the running send, moved to son_imza only on success.
    std::pair<std::string, std::string> gonderilen;
    std::thread isci;
    std::atomic<bool> dur{false};
    // Counts sends started, failed ones included.
    int gonderim = 0;

    static void hazirla(const std::shared_ptr<Ic>& i);
    static void bitti(const std::shared_ptr<Ic>& i, const std::string& metin, bool tamam);
    void bildir(const Gunluk& log, const std::string& metin) {
        son_durum = metin;
        if (log) log(metin);
    }
};

Yukleyici::Yukleyici(Baglanti b) : ic_(std::make_shared<Ic>()) {
    if (!b.ayar) b.ayar = [] { return bulut_ayari_oku(bulut_dosyasi()); };
    if (!b.gonder)
        b.gonder = [](const BulutAyari& a, const std::string& kimlik, const std::string& ad, const std::string& paket,
                      const std::atomic<bool>& dur) {
            const auto [kod, hata] = paketi_gonder(a, kimlik, ad, paket, &dur);
            if (!hata.empty()) return Cevap{false, hata};
            if (kod < 200 || kod >= 300) return Cevap{false, "HTTP " + std::to_string(kod)};
            return Cevap{true, {}};
        };
    if (!b.yurutucu) b.yurutucu = [](std::function<void()> f) { tk::post_to_main(std::move(f)); };
    ic_->b = std::move(b);
}

// The flag is set before the join so that a running transfer aborts instead of being waited out.
// The join must come before ic_ is released, as the worker holds plain pointers into it.
Yukleyici::~Yukleyici() {
    ic_->bekleyen.iptal();
    ic_->dur = true;
    if (ic_->isci.joinable()) ic_->isci.join();
}

// True means only that the delay was started, not that anything will be sent. Each call cancels
// the previous delay, so a burst of changes leads to one send of the latest job.
bool Yukleyici::tetikle(const std::shared_ptr<Is>& is_, Gunluk log) {
    if (!is_ || is_->levhalar.empty() || !ic_->b.y) return false;
    if (!ic_->b.ayar()) return false;  // not configured or switched off: nothing at all
    ic_->son_is = is_;
    ic_->son_log = std::move(log);
    ic_->bekleyen.iptal();
    std::weak_ptr<Ic> w = ic_;
    ic_->bekleyen = ic_->b.y->sonra(ic_->b.gecikme_ms, [w] {
        if (auto i = w.lock()) Ic::hazirla(i);
    });
    return true;
}

void Yukleyici::Ic::hazirla(const std::shared_ptr<Ic>& i) {
    if (i->calisiyor) {
        // However many requests come during a send, one flag stands for them; the next run reads
        // son_is and so takes the newest job.
        i->tekrar = true;
        return;
    }
    const std::shared_ptr<Is> is_ = i->son_is.lock();
    if (!is_ || is_->levhalar.empty()) return;
    const std::optional<BulutAyari> ayar = i->b.ayar();
    if (!ayar) return;
    const Gunluk log = i->son_log;
    auto d = std::make_shared<IsKaydi>();
    std::string kimlik, iz;
    try {
        kimlik_ver(*is_);
        kimlik = is_->ayarlar["bulut_id"].get<std::string>();
        // The worker gets its own copy, so the job can be edited while the package is built.
        d->is_ = is_->hafif_kopya();
        if (i->b.kaynak) {
            d->tek = i->b.kaynak->teknoloji(d->is_);
            d->fiyat = i->b.kaynak->fiyat_degerleri();
            d->firma = i->b.kaynak->firma();
        }
        iz = degisim_izi(*d);
    } catch (const std::exception& e) {
        i->bildir(log, "Telefona gönderilemedi: " + std::string(e.what()));
        return;
    }
    // Only the last successful fingerprint is kept per id: after a failure the same state is sent
    // again, and so is A after A, B.
    if (auto it = i->son_imza.find(kimlik); it != i->son_imza.end() && it->second == iz) return;
    // If the result could not be posted, the worker ended without being joined; assigning over a
    // joinable std::thread would terminate the program.
    if (i->isci.joinable()) i->isci.join();
    i->calisiyor = true;
    i->gonderilen = {kimlik, iz};
    i->calisan_log = log;
    ++i->gonderim;
    std::weak_ptr<Ic> w = i;
    auto gonder = i->b.gonder;
    auto yurutucu = i->b.yurutucu;
    const std::atomic<bool>* dur = &i->dur;
    std::atomic<bool>* calisiyor = &i->calisiyor;
    i->isci = std::thread([w, d, ayar = *ayar, kimlik, gonder, yurutucu, dur, calisiyor] {
        std::string metin;
        bool tamam = false;
        try {
            if (d->is_.levhalar.empty()) {
                d->ozet = ozet_yap(d->is_, nullptr);
            } else {
                const IsOzeti oz = _hesap(d->is_, d->tek, d->fiyat ? &*d->fiyat : nullptr);
                d->ozet = ozet_yap(d->is_, &oz);
            }
            const std::string paket = yukleme_paketi(*d);
            std::string ad = d->ozet.contains("ad") && d->ozet["ad"].is_string() ? d->ozet["ad"].get<std::string>() : "";
            if (ad.empty()) ad = "İş";
            const Cevap c = gonder(ayar, kimlik, ad, paket, *dur);
            tamam = c.tamam;
            metin = tamam ? "İş telefona gönderildi (" + bulut_sunucu_adi(ayar.adres) + ")."
                          : "Telefona gönderilemedi: " + c.mesaj;
        } catch (const std::exception& e) {
            tamam = false;
            metin = "Telefona gönderilemedi: " + std::string(e.what());
        }
        if (dur->load()) return;  // the uploader is going away
        try {
            // The executor must not run this inline: bitti joins the worker, and a thread cannot
            // join itself.
            yurutucu([w, metin, tamam] {
                if (auto i = w.lock()) Ic::bitti(i, metin, tamam);
            });
        } catch (...) {
            // bitti will not come, so the busy mark is cleared here or no later send could start.
            calisiyor->store(false);
        }
    });
}

void Yukleyici::Ic::bitti(const std::shared_ptr<Ic>& i, const std::string& metin, bool tamam) {
    if (i->isci.joinable()) i->isci.join();
    // Cleared before the repeat below, since hazirla would otherwise only set tekrar again.
    i->calisiyor = false;
    if (tamam) i->son_imza[i->gonderilen.first] = i->gonderilen.second;
    // Uses the log of the send that ended; son_log may already belong to a newer trigger.
    i->bildir(i->calisan_log, metin);
    if (i->tekrar) {
        i->tekrar = false;
        hazirla(i);
    }
}

std::string Yukleyici::son_durum() const { return ic_->son_durum; }
bool Yukleyici::calisiyor() const { return ic_->calisiyor; }
int Yukleyici::gonderim_sayisi() const { return ic_->gonderim; }

}  // namespace velmorak::telefon
