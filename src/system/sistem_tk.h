// The system services that need the Tk main window: the crash hook of Tk
// callbacks, the crash notice box, the freeze watchdog and bringing a window
// to the front.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "system/cokme.h"

namespace velmorak::tk {
class Yorumlayici;
}

namespace velmorak {

// cokme_yakala() plus the hook of the Tk layer: a failure inside any Tk
// callback is reported with "arayüz olayı" and the event loop goes on.
void cokme_yakala(tk::Yorumlayici& kok);

// The default notifier for the main window: an error box "Beklenmeyen hata"
// over the program's window in front (else "."), shown at once on the Tk thread and posted to it from any other
// thread (without waiting). Shows nothing once the window or the
// interpreter is gone. Call on the Tk thread.
Bildirim tk_bildirimi(tk::Yorumlayici& kok);

// The freeze watchdog: a heartbeat every 200 ms on the Tk event loop, the
// loop's own rounds, and a thread "donma-bekcisi" that looks every 0.25 s;
// when both are older than `esik` seconds and the Tk thread is not waiting
// for events in an event loop (an idle modal box's included), it logs one
// warning with the Tk thread's stack, and the next fresh one logs how long
// the freeze lasted. Call on the Tk thread.
void donma_bekcisi_kur(tk::Yorumlayici& kok, double esik = 1.0);

// Shows, raises and focuses a window; a withdrawn or iconified one comes
// back maximised. Never fails.
void one_getir(tk::Yorumlayici& y, std::string_view pencere);

// The watchdog's decisions, apart from threads and clocks so that they can
// be checked on their own. Times are seconds of a monotonic clock.
class DonmaBekcisi {
public:
    DonmaBekcisi(double esik, double simdi) : esik_(esik), son_(simdi) {}
    void kalp(double simdi) { son_ = simdi; }
    // One pass: the warning to log, if any. `yigin` is asked only when a
    // freeze begins.
    template <class YiginFn>
    std::optional<std::string> gecis(double simdi, YiginFn&& yigin);
    // A freeze is going on (its warning was logged); since when.
    bool takili() const { return rapor_; }
    double baslangic() const { return bas_; }

private:
    double esik_;
    double son_;
    bool rapor_ = false;
    double bas_ = 0;
};

std::string donma_mesaji(double gecen, const std::string& yigin);
std::string cozulme_mesaji(double sure);
// The stack of a freeze taken later than its warning (the thread did not
// answer at once), `gecen` seconds into it.
std::string donma_yigini_mesaji(double gecen, const std::string& yigin);

// Where thread `tid` of this process stands as the kernel sees it, for when
// it does not answer the stack capture (a blocked signal, a system call that
// cannot be interrupted): its state, the system call it is in and the frame
// of the instruction it will go on with. Lines of two spaces' indent; "?"
// when the kernel tells nothing.
std::string cekirdek_konumu(long tid);

template <class YiginFn>
std::optional<std::string> DonmaBekcisi::gecis(double simdi, YiginFn&& yigin) {
    double son = son_;
    double gecen = simdi - son;
    if (gecen > esik_ && !rapor_) {
        rapor_ = true;
        bas_ = son;
        return donma_mesaji(gecen, yigin());
    }
    if (gecen <= esik_ && rapor_) {
        rapor_ = false;
        return cozulme_mesaji(son - bas_);
    }
    return std::nullopt;
}

}  // namespace velmorak
