// Crash hooks, crash reports and the notifier slot.
#include "system/cokme.h"

#include <cxxabi.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "core/files.h"
#include "platform/firlatma_yigini.h"
#include "platform/olumcul_sinyal.h"
#include "platform/yigin.h"
#include "system/sistem.h"

namespace velmorak {

namespace fs = std::filesystem;

namespace {

// Turns uncaught failures into a crash report, a log record and a notice. The terminate, thread
// and Tk hooks share one path: hata_bilgisi flattens the exception chain into text, cokme_raporu
// writes it out, and _goster hands the short text and path to the notifier. This mutex guards the
// notifier and the two report sources below. They are copied out under the lock and called after
// it is released, so a callback may set them again without deadlocking.
std::mutex g_kilit;
Bildirim g_bildirim;
std::function<std::string()> g_surum;
std::function<std::string()> g_hesap;
// Full name of the current thread, read by the terminate hook. It stays empty, shown as "?", on a
// thread that was not named through is_parcacigi_adi_ayarla.
thread_local std::string t_ad;

// Demangles a type name, so "i" becomes "int". The demangler returns a malloc buffer, which is
// copied before it is freed; on failure the raw name is used and free gets a null pointer, which
// is harmless.
std::string ac(const char* ad) {
    int durum = 0;
    char* acik = abi::__cxa_demangle(ad, nullptr, nullptr, &durum);
    std::string sonuc = (durum == 0 && acik != nullptr) ? acik : ad;
    std::free(acik);
    return sonuc;
}

std::string kaynaktan(const std::function<std::string()>& kaynak) {
    if (!kaynak) return "?";
    try {
        return kaynak();
    } catch (...) {
        return "?";
    }
}

// Puts a CR before each LF that lacks one: "a\nb\r\n" becomes "a\r\nb\r\n". Text that already has
// CR LF passes unchanged. The extra reserve is only a guess at the number of lines.
std::string crlf(const std::string& metin) {
    std::string sonuc;
    sonuc.reserve(metin.size() + metin.size() / 32);
    for (std::size_t i = 0; i < metin.size(); ++i) {
        if (metin[i] == '\n' && (i == 0 || metin[i - 1] != '\r')) sonuc += '\r';
        sonuc += metin[i];
    }
    return sonuc;
}

// One failure of a chain: kind and message.
struct Halka {
    std::string tur;
    std::string deger;
};

// Rethrows the pointer to learn its type, appends one link, then descends into the nested cause.
// The outermost failure is therefore at the front and the deepest cause at the back. Depths 0 to
// 16 are followed, which limits a chain to 17 links.
void halkalari_topla(std::exception_ptr hata, std::vector<Halka>& zincir, int derinlik = 0) {
    if (!hata || derinlik > 16) return;
    try {
        std::rethrow_exception(hata);
    } catch (const Hata& e) {
        zincir.push_back({e.tur(), e.what()});
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            halkalari_topla(std::current_exception(), zincir, derinlik + 1);
        }
    } catch (const std::exception& e) {
        zincir.push_back({ac(typeid(e).name()), e.what()});
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            halkalari_topla(std::current_exception(), zincir, derinlik + 1);
        }
    } catch (...) {
        // Reached by thrown values that are not exception classes: throw 42 gives the kind "int"
        // and an empty message. The type pointer can be null, hence the "?".
        std::type_info* t = abi::__cxa_current_exception_type();
        zincir.push_back({t != nullptr ? ac(t->name()) : std::string("?"), ""});
    }
}

// On Linux the main thread's id equals the process id.
bool ana_is_parcacigi_mi() { return ::gettid() == ::getpid(); }

[[noreturn]] void sonlandirma_kancasi() {
    static std::atomic<bool> bir_kez{false};
    // The first entry does the reporting. A later one, such as a terminate raised by the reporting
    // itself, skips to the abort instead of recursing.
    if (!bir_kez.exchange(true)) {
        try {
            HataBilgisi b;
            // Null when terminate was called with no exception in flight, for example by
            // destroying a joinable std::thread. The stack of this call is then the trace.
            if (std::exception_ptr e = std::current_exception()) {
                b = hata_bilgisi(e);
            } else {
                b.tur = "std::terminate";
                b.deger = "etkin bir hata olmadan çağrıldı";
                b.iz = "Yığın (en dıştaki önce):\n" + platform::yigin_metni(platform::yigin_al(1)) + b.tur +
                       ": " + b.deger + "\n";
            }
            std::string nerede =
                ana_is_parcacigi_mi() ? "program" : "iş parçacığı " + (t_ad.empty() ? std::string("?") : t_ad);
            CokmeRaporu r = cokme_raporu(b.tur, b.deger, b.iz, nerede);
            _goster(r.kisa, r.yol);
        } catch (...) {
        }
        platform::olumcul_rapor_yazildi();  // the abort below needs no second report
    }
    std::abort();
}

}  // namespace

HataBilgisi hata_bilgisi(std::exception_ptr hata) {
    std::vector<Halka> zincir;
    halkalari_topla(hata, zincir);
    HataBilgisi b;
    // A null pointer adds no link, so a placeholder keeps the front() calls below valid.
    if (zincir.empty()) zincir.push_back({"?", ""});
    b.tur = zincir.front().tur;
    b.deger = zincir.front().deger;
    // Earlier failures (the causes) first, as they happened.
    for (std::size_t i = zincir.size(); i-- > 1;) {
        b.iz += zincir[i].tur + ": " + zincir[i].deger + "\n\n";
        b.iz += "Yukarıdaki hata işlenirken başka bir hata oluştu:\n\n";
    }
    b.iz += "Yığın (en dıştaki önce):\n";
    // Where it was thrown when that is known; else where it was caught.
    auto firlatma = platform::firlatma_yigini(hata);
    b.iz += platform::yigin_metni(firlatma ? *firlatma : platform::yigin_al(1));
    b.iz += b.tur + ": " + b.deger + "\n";
    return b;
}

CokmeRaporu cokme_raporu(const std::string& tur, const std::string& deger, const std::string& iz,
                         const std::string& nerede) {
    std::string hesap, surum;
    {
        std::function<std::string()> h, s;
        {
            std::lock_guard kilit(g_kilit);
            h = g_hesap;
            s = g_surum;
        }
        hesap = kaynaktan(h);
        surum = kaynaktan(s);
    }
    std::time_t simdi = std::time(nullptr);
    std::tm yerel{};
    ::localtime_r(&simdi, &yerel);
    char zaman[32];
    std::strftime(zaman, sizeof zaman, "%Y-%m-%d %H:%M:%S", &yerel);

    std::string metin;
    metin += "VELMORAK çökme raporu\n";
    metin += std::string("Zaman   : ") + zaman + "\n";
    metin += "Sürüm   : " + surum + "\n";
    metin += "Nerede  : " + nerede + "\n";
    metin += "Sistem  : " + isletim_sistemi_metni() + " / " + calisma_ortami() + "\n";
    metin += "Hesap   : " + hesap + "\n";
    metin += "\n";
    metin += iz;
    if (metin.empty() || metin.back() != '\n') metin += "\n";

    CokmeRaporu sonuc;
    try {
        fs::path klasor_yolu = klasor("gunluk");
        char yol[4352];
        // A negative descriptor means that no file was created; the path then stays unset and the
        // notice shows none.
        int fd = platform::rapor_dosyasi_olustur(klasor_yolu.c_str(), yerel, yol, sizeof yol);
        if (fd >= 0) {
            sonuc.yol = fs::path(yol);
            hepsini_yaz(fd, crlf(metin));
            ::close(fd);
        }
    } catch (...) {
        // no folder: no file; the log record below still tells the story
    }
    // Kept apart from the file block, so a failed write does not cost the log record. The trace
    // goes in without CR LF conversion, as the log file handler does its own.
    try {
        log().error("Beklenmeyen hata ({}): {}", nerede, iz);
    } catch (...) {
    }
    sonuc.kisa = tur + ": " + deger;
    return sonuc;
}

void cokme_bilgileri_ayarla(std::function<std::string()> surum, std::function<std::string()> hesap) {
    // Both sources change under one lock, so a report cannot pair a new version source with an old
    // account source.
    std::lock_guard kilit(g_kilit);
    g_surum = std::move(surum);
    g_hesap = std::move(hesap);
}

void cokme_yakala() {
    std::set_terminate(sonlandirma_kancasi);
    platform::OlumculRaporBilgisi bilgi;
    std::function<std::string()> s;
    {
        std::lock_guard kilit(g_kilit);
        s = g_surum;
    }
    // Version, system text and folder for the signal report are fixed here, at installation.
    // cokme_bilgileri_ayarla has to run before this function, or that report shows "?" as its
    // version. Reports made by cokme_raporu still ask the source each time.
    bilgi.surum = kaynaktan(s);
    bilgi.sistem = isletim_sistemi_metni() + " / " + calisma_ortami();
    try {
        bilgi.klasor = klasor("gunluk");
    } catch (...) {
        // The terminate hook set above stays installed on this path.
        return;  // no folder for reports: the signals keep their default action
    }
    platform::olumcul_sinyalleri_kur(bilgi);
}

void is_parcacigi_adi_ayarla(const std::string& ad) {
    // Reports use the full name; the shortened copy is for the kernel, since pthread_setname_np
    // refuses a longer name outright instead of cutting it.
    t_ad = ad;
    // The kernel keeps 15 bytes; cut on a character boundary.
    std::string kisa = ad.substr(0, 15);
    while (!kisa.empty() && (static_cast<unsigned char>(kisa.back()) & 0xC0) == 0x80) kisa.pop_back();
    if (!kisa.empty() && (static_cast<unsigned char>(kisa.back()) & 0x80) != 0) kisa.pop_back();
    ::pthread_setname_np(::pthread_self(), kisa.c_str());
}

void is_parcacigi_hatasi(std::exception_ptr hata, const std::string& ad) {
    // This runs in the catch block of the thread function, where an escaping exception would end
    // in std::terminate and take the process down.
    try {
        HataBilgisi b = hata_bilgisi(hata);
        CokmeRaporu r = cokme_raporu(b.tur, b.deger, b.iz, "iş parçacığı " + (ad.empty() ? std::string("?") : ad));
        _goster(r.kisa, r.yol);
    } catch (...) {
    }
}

void tk_hatasi(std::exception_ptr hata) {
    try {
        HataBilgisi b = hata_bilgisi(hata);
        CokmeRaporu r = cokme_raporu(b.tur, b.deger, b.iz, "arayüz olayı");
        _goster(r.kisa, r.yol);
    } catch (...) {
    }
}

void bildirim_ayarla(Bildirim bildirim) {
    std::lock_guard kilit(g_kilit);
    g_bildirim = std::move(bildirim);
}

void _goster(const std::string& kisa, const std::optional<fs::path>& yol) {
    Bildirim b;
    {
        std::lock_guard kilit(g_kilit);
        b = g_bildirim;
    }
    if (!b) return;
    try {
        b(kisa, yol);
    } catch (...) {
    }
}

std::string bildirim_metni(const std::string& kisa, const std::optional<fs::path>& yol) {
    std::string metin = kisa + "\n\nİşlem yarıda kaldı; açık işiniz kurtarma kaydında korunuyor.";
    // An empty path counts as no path, so the heading does not appear with nothing under it.
    if (yol && !yol->empty()) metin += "\n\nAyrıntılı rapor:\n" + yol->string();
    return metin;
}

}  // namespace velmorak
