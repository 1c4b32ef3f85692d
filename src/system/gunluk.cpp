// Log set-up, the line form and the rotating file handler.
#include "system/gunluk.h"

#include <sys/utsname.h>
#include <unistd.h>
#include <fcntl.h>

#include <atomic>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "core/errors.h"
#include "system/sistem.h"
#include "system/uygulama_yollari.h"

namespace velmorak {

namespace fs = std::filesystem;

namespace {

// Level names as the log file has always shown them, padded to seven.
class SeviyeAdi final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& kayit, const std::tm&, spdlog::memory_buf_t& hedef) override {
        std::string_view ad;
        switch (kayit.level) {
            case spdlog::level::trace:
            case spdlog::level::debug: ad = "DEBUG  "; break;
            case spdlog::level::info: ad = "INFO   "; break;
            case spdlog::level::warn: ad = "WARNING"; break;
            case spdlog::level::err: ad = "ERROR  "; break;
            case spdlog::level::critical: ad = "CRITICAL"; break;
            default: ad = "NOTSET "; break;
        }
        hedef.append(ad.data(), ad.data() + ad.size());
    }
    // The formatter is copied by cloning its custom flags. This one has no state, so a new object
    // is an equal copy.
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<SeviyeAdi>(); }
};

// Shared state of all loggers; the mutex guards the map and the level. Each logger writes to the
// one distributing sink, so a handler added in gunluk_kur also reaches loggers created earlier.
struct Kayitlar {
    std::mutex kilit;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> dagitici = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggerlar;
    spdlog::level::level_enum seviye = spdlog::level::info;
};

Kayitlar& kayitlar() {
    static Kayitlar* k = new Kayitlar();  // never destroyed: threads may log during exit
    return *k;
}

std::atomic<bool> g_kuruldu{false};

std::string isletim_sistemi() {
    struct utsname u {};
    if (::uname(&u) != 0) return "?";
    return std::string(u.sysname) + "-" + u.release + "-" + u.version + "-" + u.machine;
}

}  // namespace

std::string calisma_ortami() {
#if defined(__clang__)
    // Clang is tested first because it defines __GNUC__ as well.
    return std::string("C++20 (clang ") + __clang_version__ + ")";
#elif defined(__GNUC__)
    return std::string("C++20 (GCC ") + __VERSION__ + ")";
#else
    return "C++20";
#endif
}

std::string isletim_sistemi_metni() { return isletim_sistemi(); }

std::unique_ptr<spdlog::formatter> gunluk_bicimi(const std::string& satir_sonu) {
    auto bicim = std::make_unique<spdlog::pattern_formatter>(spdlog::pattern_time_type::local, satir_sonu);
    // The custom flag must be registered before set_pattern, which compiles the pattern at once
    // and would not know '*' otherwise. The part after the comma is milliseconds.
    bicim->add_flag<SeviyeAdi>('*').set_pattern("%Y-%m-%d %H:%M:%S,%e %* %n: %v");
    return bicim;
}

spdlog::logger& log(std::string_view alt) {
    Kayitlar& k = kayitlar();
    std::string ad = alt.empty() ? std::string("daxtero") : "daxtero." + std::string(alt);
    // Finds or creates the logger under the lock, so two threads asking for "nest" get the same
    // "daxtero.nest". Entries are not removed from the map, so the returned reference stays valid
    // after the lock is released.
    std::lock_guard kilit(k.kilit);
    auto it = k.loggerlar.find(ad);
    if (it != k.loggerlar.end()) return *it->second;
    auto yeni = std::make_shared<spdlog::logger>(ad, k.dagitici);
    // A logger created after set-up takes the configured level here; those created before it are
    // updated in gunluk_kur.
    yeni->set_level(k.seviye);
    // Trace is the lowest level, so each record is flushed as it is written and is not left in a
    // buffer if the process dies.
    yeni->flush_on(spdlog::level::trace);
    k.loggerlar.emplace(ad, yeni);
    return *yeni;
}

void gunluk_kur(spdlog::level::level_enum seviye) {
    if (g_kuruldu.exchange(true)) return;  // set first: a set-up that failed half-way is not tried again
    Kayitlar& k = kayitlar();
    {
        std::lock_guard kilit(k.kilit);
        k.seviye = seviye;
        for (auto& [ad, l] : k.loggerlar) l->set_level(seviye);
    }
    // Called after the block above has released the mutex, since log() takes the same
    // non-recursive one. It also creates the "daxtero" entry that at() relies on below.
    spdlog::logger& ana = log();
    try {
        fs::path klasor_yolu = klasor("gunluk");
        auto dosya = std::make_shared<DonenDosya>(klasor_yolu / "daxtero.log", GUNLUK_AZAMI_BOYUT,
                                                  GUNLUK_YEDEK_SAYISI);
        dosya->set_formatter(gunluk_bicimi("\r\n"));
        k.dagitici->add_sink(dosya);
    } catch (const Hata&) {
    } catch (const std::filesystem::filesystem_error&) {
    }
    // fcntl gives -1 when descriptor 2 is closed, as in a process started without an error stream;
    // no console handler is added then.
    if (!dondurulmus_mu() && ::fcntl(STDERR_FILENO, F_GETFD) != -1) {
        auto akis = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        akis->set_formatter(gunluk_bicimi("\n"));
        // This limit belongs to the handler alone: info records still reach the file.
        akis->set_level(spdlog::level::warn);
        k.dagitici->add_sink(akis);
    }
    // Code that logs through spdlog's free functions lands in the same file.
    {
        std::lock_guard kilit(k.kilit);
        spdlog::set_default_logger(k.loggerlar.at("daxtero"));
    }
    // Logged after the handlers are attached, so the start line reaches them.
    ana.info("VELMORAK başladı — {}, {}", calisma_ortami(), isletim_sistemi());
}

DonenDosya::DonenDosya(fs::path yol, std::size_t azami_boyut, int yedek_sayisi)
    : yol_(std::move(yol)), azami_boyut_(azami_boyut), yedek_sayisi_(yedek_sayisi) {
    // Append mode keeps the records of earlier runs, and the existing size read below makes them
    // count towards the limit.
    dosya_ = std::fopen(yol_.c_str(), "ab");
    if (dosya_ == nullptr) throw sistem_hatasi("Günlük dosyası açılamadı", yol_.string(), errno);
    std::error_code ec;
    auto boyut = fs::file_size(yol_, ec);
    boyut_ = ec ? 0 : static_cast<std::size_t>(boyut);
}

DonenDosya::~DonenDosya() {
    if (dosya_ != nullptr) std::fclose(dosya_);
}

void DonenDosya::dondur() {
    if (dosya_ != nullptr) {
        std::fclose(dosya_);
        dosya_ = nullptr;
    }
    auto eski = [this](int n) { return fs::path(yol_.string() + "." + std::to_string(n)); };
    std::error_code ec;
    // Moves the highest number first, so no file lands on one still waiting to move. With five
    // backups, .4 becomes .5, then .3 becomes .4, down to .1 becoming .2; the live file then takes
    // .1. File errors go into ec and do not stop the rotation.
    for (int n = yedek_sayisi_ - 1; n >= 1; --n) {
        if (fs::exists(eski(n), ec)) {
            fs::remove(eski(n + 1), ec);
            fs::rename(eski(n), eski(n + 1), ec);
        }
    }
    if (yedek_sayisi_ > 0) {
        fs::remove(eski(1), ec);
        fs::rename(yol_, eski(1), ec);
    }
    // Without backups the file is truncated in place. With them it is opened for appending, so a
    // failed rename does not wipe the records still in it.
    dosya_ = std::fopen(yol_.c_str(), yedek_sayisi_ > 0 ? "ab" : "wb");
    boyut_ = 0;
    if (dosya_ != nullptr) {
        auto boyut = fs::file_size(yol_, ec);  // the rename may have failed: then we go on appending
        boyut_ = ec ? 0 : static_cast<std::size_t>(boyut);
    }
}

// The base sink calls this with its mutex held, so the file pointer and the size need no lock of
// their own.
void DonenDosya::sink_it_(const spdlog::details::log_msg& kayit) {
    try {
        spdlog::memory_buf_t ham;
        formatter_->format(kayit, ham);
        // Every line of the file ends with CR LF, also those inside a message.
        spdlog::memory_buf_t satir;
        for (std::size_t i = 0; i < ham.size(); ++i) {
            if (ham[i] == '\n' && (i == 0 || ham[i - 1] != '\r')) satir.push_back('\r');
            satir.push_back(ham[i]);
        }
        // An empty file is never rotated: that would only push out an old file.
        if (boyut_ > 0 && boyut_ + satir.size() >= azami_boyut_) dondur();
        // Null here means that the reopening after a rotation failed. Each later record tries
        // again, so logging resumes once the file can be opened.
        if (dosya_ == nullptr) {
            dosya_ = std::fopen(yol_.c_str(), "ab");
            if (dosya_ == nullptr) return;
        }
        std::size_t yazilan = std::fwrite(satir.data(), 1, satir.size(), dosya_);
        std::fflush(dosya_);
        boyut_ += yazilan;
    } catch (...) {
        // A record that cannot be written is dropped; logging never fails its caller.
    }
}

void DonenDosya::flush_() {
    if (dosya_ != nullptr) std::fflush(dosya_);
}

}  // namespace velmorak
