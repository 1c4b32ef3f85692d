// Crash hook and notice of the Tk layer, the freeze watchdog and one_getir.
#include "system/sistem_tk.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "core/dil.h"
#include "platform/yigin.h"
#include "system/gunluk.h"
#include "tk/ondeki_pencere.h"
#include "tk/tk.h"

namespace velmorak {

namespace {

using Saat = std::chrono::steady_clock;

double saniye() { return std::chrono::duration<double>(Saat::now().time_since_epoch()).count(); }

// A flag that turns false when the interpreter is deleted, so that other
// threads and late callers never touch a dead one.
std::shared_ptr<std::atomic<bool>> canlilik(tk::Yorumlayici& y) {
    auto canli = std::make_shared<std::atomic<bool>>(true);
    auto* kopya = new std::shared_ptr<std::atomic<bool>>(canli);
    Tcl_CallWhenDeleted(
        y.ham(),
        [](ClientData veri, Tcl_Interp*) {
            auto* p = static_cast<std::shared_ptr<std::atomic<bool>>*>(veri);
            (*p)->store(false);
            delete p;
        },
        kopya);
    return canli;
}

void kutu_goster(tk::Yorumlayici& y, const std::string& kisa, const std::optional<std::filesystem::path>& yol) {
    try {
        if (!y.var_mi(".")) return;
        // the error's kind ("TkHatasi: …") as its English name reads
        std::string metin = t(kisa) + "\n\n" + t("İşlem yarıda kaldı; açık işiniz kurtarma kaydında korunuyor.");
        if (yol && !yol->empty()) metin += "\n\n" + t("Ayrıntılı rapor:") + "\n" + yol->string();
        // Over the window in front: a box that holds the input behind a
        // maximised nesting window would leave the program looking frozen.
        y.cagir("tk_messageBox", "-icon", "error", "-type", "ok", "-title", "Beklenmeyen hata", "-message",
                tk::Ham{metin}, "-parent", tk::ondeki_pencere(y, "."));
    } catch (...) {
    }
}

}  // namespace

std::string donma_mesaji(double gecen, const std::string& yigin) {
    char sayi[32];
    std::snprintf(sayi, sizeof sayi, "%.1f", gecen);
    return std::string("ARAYÜZ TAKILDI (") + sayi + " sn ve sürüyor). Ana iş parçacığı şurada:\n" + yigin;
}

std::string donma_yigini_mesaji(double gecen, const std::string& yigin) {
    char sayi[32];
    std::snprintf(sayi, sizeof sayi, "%.1f", gecen);
    return std::string("ARAYÜZ TAKILDI: ana iş parçacığı ") + sayi + ". saniyede şurada:\n" + yigin;
}

std::string cekirdek_konumu(long tid) {
    const std::string kok = "/proc/self/task/" + std::to_string(tid) + "/";
    auto oku = [&](const char* ad) {
        std::ifstream f(kok + ad);
        std::stringstream ss;
        ss << f.rdbuf();
        std::string m = ss.str();
        while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
        return m;
    };
    std::string metin;
    // The state letter follows the name in parentheses (which may hold blanks).
    const std::string stat = oku("stat");
    if (const auto p = stat.rfind(')'); p != std::string::npos && p + 2 < stat.size())
        metin += std::string("  durum ") + stat[p + 2];
    // "<number> <six arguments> <stack pointer> <program counter>", "running",
    // or "-1 <stack pointer> <program counter>" outside a system call.
    std::vector<std::string> alanlar;
    {
        std::istringstream ss(oku("syscall"));
        for (std::string a; ss >> a;) alanlar.push_back(a);
    }
    void* pc = nullptr;
    if (!alanlar.empty() && alanlar[0] != "running") {
        if (alanlar[0] != "-1") metin += ", sistem çağrısı " + alanlar[0];
        if (alanlar.size() >= 3) pc = reinterpret_cast<void*>(std::stoull(alanlar.back(), nullptr, 16));
    }
    if (const std::string w = oku("wchan"); !w.empty() && w != "0") metin += ", çekirdekte " + w;
    if (metin.empty()) return "?";
    metin += "\n";
    if (pc) metin += platform::yigin_metni({pc});
    return metin;
}

std::string cozulme_mesaji(double sure) {
    char sayi[32];
    std::snprintf(sayi, sizeof sayi, "%.1f", sure);
    return std::string("Arayüz yeniden cevap veriyor (takılma ~") + sayi + " sn).";
}

void cokme_yakala(tk::Yorumlayici& kok) {
    (void)kok;  // the Tk layer has one handler for every interpreter
    cokme_yakala();
    tk::hata_isleyici_kur([](std::exception_ptr hata, std::string_view) { tk_hatasi(hata); });
}

Bildirim tk_bildirimi(tk::Yorumlayici& kok) {
    auto canli = canlilik(kok);
    const std::thread::id ana = std::this_thread::get_id();
    tk::Yorumlayici* y = &kok;
    return [canli, ana, y](const std::string& kisa, const std::optional<std::filesystem::path>& yol) {
        try {
            if (!canli->load()) return;
            if (std::this_thread::get_id() == ana) {
                kutu_goster(*y, kisa, yol);
                return;
            }
            tk::post_to_main([canli, y, kisa, yol] {
                if (canli->load()) kutu_goster(*y, kisa, yol);
            });
        } catch (...) {
        }
    };
}

namespace {

// Where the interface thread's event loops stand: in the wait for events
// (set by the notifier's set-up pass of every event source, just before the
// wait, cleared by its check pass right after it), and when one of them last
// went round. Every loop goes through both passes: the main loop, a modal
// box's tkwait, vwait, update and Yorumlayici::bekle alike.
struct OlayDongusu {
    std::atomic<double> son;
    std::atomic<bool> bekliyor{false};
    explicit OlayDongusu(double simdi) : son(simdi) {}
};

void dongu_kur(ClientData veri, int) {
    auto* d = static_cast<OlayDongusu*>(veri);
    d->son.store(saniye());
    d->bekliyor.store(true);
}

void dongu_bak(ClientData veri, int) {
    auto* d = static_cast<OlayDongusu*>(veri);
    d->bekliyor.store(false);
    d->son.store(saniye());
}

}  // namespace

void donma_bekcisi_kur(tk::Yorumlayici& kok, double esik) {
    platform::yigin_yakalamayi_hazirla();
    const pthread_t ana = ::pthread_self();
    const long ana_tid = static_cast<long>(::syscall(SYS_gettid));
    auto son = std::make_shared<std::atomic<double>>(saniye());
    auto canli = canlilik(kok);
    // A thread that waits for events is not frozen, however late a timer
    // comes: Tcl runs its timers by the wall clock, so one set back by the
    // system (or a process held still) leaves the heartbeat seconds behind
    // while an idle box waits. The wait is asked of the event loop itself.
    auto dongu = std::make_shared<OlayDongusu>(saniye());
    auto* kayit = new std::shared_ptr<OlayDongusu>(dongu);
    Tcl_CreateEventSource(dongu_kur, dongu_bak, dongu.get());
    Tcl_CallWhenDeleted(
        kok.ham(),
        [](ClientData veri, Tcl_Interp*) {
            auto* p = static_cast<std::shared_ptr<OlayDongusu>*>(veri);
            Tcl_DeleteEventSource(dongu_kur, dongu_bak, p->get());
            (*p)->bekliyor.store(false);
            delete p;
        },
        kayit);
    // The root's <Destroy> ends the watch before the interpreter itself goes.
    kok.bagla(
        ".", "<Destroy>",
        [canli](tk::Olay& o) {
            if (o.widget == ".") canli->store(false);
        },
        true);

    struct Kalp {
        tk::Yorumlayici* y;
        std::shared_ptr<std::atomic<double>> son;
        std::shared_ptr<std::atomic<bool>> canli;
        void operator()() const {
            son->store(saniye());
            try {
                if (canli->load()) y->sonra(200, *this).birak();
            } catch (...) {
                // the main window is gone: the heartbeat stops for good
            }
        }
    };
    kok.sonra(200, Kalp{&kok, son, canli}).birak();

    std::thread([son, dongu, canli, esik, ana, ana_tid] {
        is_parcacigi_adi_ayarla("donma-bekcisi");
        auto yakala = [ana](std::chrono::milliseconds bekle) -> std::optional<std::string> {
            auto adresler = platform::is_parcacigi_yigini(ana, bekle);
            if (!adresler) return std::nullopt;
            if (adresler->size() > 14) adresler->resize(14);  // the innermost 14
            return platform::yigin_metni(*adresler);
        };
        auto yaz = [](const std::string& m) {
            try {
                log().warn("{}", m);
            } catch (...) {
            }
        };
        DonmaBekcisi bekci(esik, son->load());
        // The thread did not answer the capture at the warning: it is asked
        // again while the freeze lasts.
        bool yigin_eksik = false;
        while (true) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (!canli->load()) return;
            // The later of the heartbeat and the loop's last round; a
            // loop waiting for events is answering now.
            bekci.kalp(dongu->bekliyor.load() ? saniye() : std::max(son->load(), dongu->son.load()));
            auto mesaj = bekci.gecis(saniye(), [&] {
                if (auto y = yakala(std::chrono::milliseconds(500))) return *y;
                yigin_eksik = true;
                // What the kernel tells of where it stands.
                try {
                    return cekirdek_konumu(ana_tid);
                } catch (...) {
                    return std::string("?");
                }
            });
            if (mesaj) yaz(*mesaj);
            if (!bekci.takili()) {
                yigin_eksik = false;
            } else if (yigin_eksik && !mesaj) {
                if (auto y = yakala(std::chrono::milliseconds(200))) {
                    yigin_eksik = false;
                    yaz(donma_yigini_mesaji(saniye() - bekci.baslangic(), *y));
                }
            }
        }
    }).detach();  // never keeps the program from ending
}

void one_getir(tk::Yorumlayici& y, std::string_view pencere) {
    try {
        std::string durum = y.cagir("wm", "state", pencere).metin();
        if (durum == "iconic" || durum == "withdrawn") {
            y.cagir("wm", "deiconify", pencere);
            tk::maximize(y, pencere);
        }
        y.cagir("raise", pencere);
        y.cagir("focus", "-force", pencere);
    } catch (...) {
    }
}

}  // namespace velmorak
