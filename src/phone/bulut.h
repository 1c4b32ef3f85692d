// The job upload package for the outside phone service, its change
// fingerprint and the service's settings. Nothing here runs unless the user
// has configured the service and switched it on: the settings live in a
// private per-user file ("bulut.json", mode 0600), the address must be
// HTTPS, and no key is built into the program.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "phone/telefon_sunucu.h"
#include "tk/tk.h"

namespace velmorak::telefon {

struct BulutAyari {
    bool acik = false;
    std::string adres;     // https://...
    std::string kullanici;
    std::string sifre;     // never logged, never shown
};

// Reads the settings; none when the file is missing, not private (another
// user may read or write it), not valid, switched off or not HTTPS.
std::optional<BulutAyari> bulut_ayari_oku(const std::filesystem::path& dosya);
// Writes the settings privately (0600) through a temporary file and a rename.
bool bulut_ayari_yaz(const std::filesystem::path& dosya, const BulutAyari& a);

// A member name of the upload ZIP: separators, "..", control characters and
// anything else that could leave the archive's top level become "_".
std::string uye_adi_temizle(std::string_view ad);

// The fingerprint of everything the package holds: the whole stored job
// (every sheet and part geometry), the technology record, the price values
// and the company details.
std::string degisim_izi(const IsKaydi& d);

// The package: "ozet.json", "levha_NNN.png", "teklif.pdf" and "dosya/..."
// members for the DXF, G-code and controller package (a kind that cannot be
// made is left out).
std::string yukleme_paketi(const IsKaydi& d);

// Sends the package over HTTPS (certificate and host checked) as the
// multipart fields "kimlik" (the job's upload id), "ad" (the job's name) and
// "paket" (the ZIP); the reply's status, or an error text. Never sends when
// the settings are off. `dur` set from another thread ends a running
// transfer. `ca`: a certificate file trusted in place of the system's store
// (tests with a server of their own); empty: the system's store.
std::pair<long, std::string> paketi_gonder(const BulutAyari& a, const std::string& kimlik, const std::string& ad,
                                           const std::string& paket, const std::atomic<bool>* dur = nullptr,
                                           const std::string& ca = {});

// The private settings file of the service: <phone folder>/bulut.json.
std::filesystem::path bulut_dosyasi();
// Whether the service is configured, switched on and HTTPS.
bool bulut_acik();
// The host of an https address ("https://u@h:8443/x" -> "h"), for the
// status line and the phone window.
std::string bulut_sunucu_adi(const std::string& adres);

// ------------------------------------------------------------ uploader

// A job's lasting upload id: 16 lower-case hex digits from a secure random
// source, kept under "bulut_id" in the job settings (saved with the project
// file). An id that is there is kept; setting one does not mark the job as
// changed.
void kimlik_ver(Is& is_);

inline constexpr int GECIKME_MS = 4000;         // from the last request to the preparation of a send
inline constexpr int OTOMATIK_ARALIK_SN = 600;  // shortest spacing of the recovery timer's sends

// The one background uploader of the program. A request (after a save, a
// nesting run, a recovery record) waits GECIKME_MS; requests in between are
// merged and the newest state of the newest job is sent. The job is copied
// on the main thread with its technology record, price values and company;
// the summary, pictures, quote, machine files and the transfer run on one
// worker thread, whose result comes back to the main thread. A copy whose
// fingerprint equals the last successful send of the same upload id is not
// sent again. Nothing happens unless the service is configured and on.
class Yukleyici {
public:
    struct Cevap {
        bool tamam = false;
        std::string mesaj;
    };
    struct Baglanti {
        tk::Yorumlayici* y = nullptr;  // carries the delay timer
        std::shared_ptr<TelefonKaynagi> kaynak;  // technology, prices and company of a job (main thread)
        // The service's settings; none: off. Default: bulut_ayari_oku(bulut_dosyasi()).
        std::function<std::optional<BulutAyari>()> ayar;
        // The transfer (worker thread). Default: paketi_gonder, success on a 2xx status.
        std::function<Cevap(const BulutAyari&, const std::string& kimlik, const std::string& ad,
                            const std::string& paket, const std::atomic<bool>& dur)>
            gonder;
        // Runs a callable on the main thread; default tk::post_to_main.
        std::function<void(std::function<void()>)> yurutucu;
        int gecikme_ms = GECIKME_MS;
    };
    using Gunluk = std::function<void(const std::string&)>;

    explicit Yukleyici(Baglanti b);
    // Ends a running transfer and waits for the worker; a result still on
    // its way to the main thread is dropped.
    ~Yukleyici();
    Yukleyici(const Yukleyici&) = delete;
    Yukleyici& operator=(const Yukleyici&) = delete;

    // A request for the job (main thread); true when a send was scheduled.
    // The log gets the status line of the send (it must stay callable; the
    // nesting window hands one that checks the window is still there).
    bool tetikle(const std::shared_ptr<Is>& is_, Gunluk log = {});
    // The last status text, for the phone connection window.
    std::string son_durum() const;
    bool calisiyor() const;
    // Sends started so far (the worker ran), for the tests.
    int gonderim_sayisi() const;

private:
    struct Ic;
    std::shared_ptr<Ic> ic_;
};

}  // namespace velmorak::telefon
