// Reading and checking several drawings: the small batch read at once, the
// larger one on a worker thread whose messages the window side drains.
// The worker shares only `Arka_okuma::Durum` (held by shared_ptr) with its
// owner; once the owner is gone its messages are never read and dropped with
// the state when the worker ends.
#pragma once

#include "core/json.h"
#include "import/secim.h"
#include "parts/cizim_kontrol.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::yukleme {

struct Okuma_sonucu {
    Analiz_haritasi analizler;
    std::vector<std::string> hatalar;  // "<base name>: <error text>"
};

inline constexpr std::size_t _KUCUK_ADET = 3;
inline constexpr std::uintmax_t _KUCUK_TOPLAM = 300 * 1024;

// Reads (unit mode as given, none: from the file), checks and builds the
// parts once. Under an iptal::Kapsam it ends with iptal::Edildi once
// cancelled, and reports its share done.
AnalizRef _analiz(const std::string& yol, const std::optional<std::string>& birim_modu, const Json& ayar);
// Size of the file before the first "#"; 0 when it cannot be read.
std::uintmax_t _boyut(const std::string& yol);
// The entries of `analizler` for the paths of `yollar`, once each, in that order.
Analiz_haritasi _sirala(const std::vector<std::string>& yollar, const Analiz_haritasi& analizler);
// "<base name>" of the text before "#", and "  #<n>" for a package's part type.
std::string dosya_etiketi(const std::string& yol);
// "<base name>: <error text>", the error text in the language shown.
std::string hata_satiri(const std::string& yol, const std::string& hata);

// What a call has to do: the analyses already known and the paths to read.
struct Plan {
    Analiz_haritasi toplanan;
    std::vector<std::string> yapilacak;
    bool kucuk = true;
};
Plan planla(const std::vector<std::string>& yollar, const Analiz_haritasi& onbellek);

// The small batch on the calling thread: every path read in turn.
Okuma_sonucu hemen_oku(const std::vector<std::string>& yollar, Plan plan,
                       const std::optional<std::string>& birim_modu, const Json& ayar);

// The worker of a larger batch. Messages in order: basla, ok / hata, ...,
// bitti. Cancelling is heard before each file and inside a file's long
// steps (iptal::Kapsam): the file being read ends soon after and gives no
// message of its own.
class Arka_okuma {
public:
    struct Mesaj {
        enum Tur { basla, ok, hata, bitti } tur;
        std::size_t sira = 0;
        std::string yol;
        AnalizRef analiz;
        std::string metin;
    };
    struct Durum {
        std::mutex kilit;
        std::deque<Mesaj> kuyruk;
        std::atomic<bool> iptal{false};
        std::atomic<bool> bitti{false};
        std::atomic<double> oran{0.0};  // the share of the file being read done
    };

    // `okuyucu` reads one path (throws on failure); it runs on the worker.
    using Okuyucu = std::function<AnalizRef(const std::string&)>;
    Arka_okuma(std::vector<std::string> yapilacak, Okuyucu okuyucu);
    Arka_okuma(std::vector<std::string> yapilacak, std::optional<std::string> birim_modu, Json ayar);
    ~Arka_okuma();  // cancels; never waits for the worker
    Arka_okuma(const Arka_okuma&) = delete;
    Arka_okuma& operator=(const Arka_okuma&) = delete;

    void iptal() { d_->iptal = true; }
    bool iptal_edildi() const { return d_->iptal; }
    // Every waiting message, oldest first.
    std::vector<Mesaj> al();
    // True once the worker has ended (its last message may still wait).
    bool bitti() const { return d_->bitti; }
    // The share done (0 to 1) of the file last started.
    double oran() const { return d_->oran; }

private:
    std::shared_ptr<Durum> d_;
};

}  // namespace velmorak::yukleme
