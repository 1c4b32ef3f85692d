// post_to_main rides on Tcl's thread event queue: Tcl_ThreadQueueEvent keeps
// the order and Tcl_ThreadAlert wakes the main thread's notifier if it sleeps.
#include "tk/ana_is.h"

#include "core/errors.h"
#include "tk/hata.h"
#include "tk/ic.h"

#include <tcl.h>

#include <memory>

namespace velmorak::tk {

namespace {

// Tcl frees the event itself (ckfree) once the procedure says it is done; the
// callable is ours.
struct AnaOlay {
    Tcl_Event baslik;
    std::function<void()>* is;
};

int ana_olay_proc(Tcl_Event* ev, int /*bayraklar*/) {
    auto* a = reinterpret_cast<AnaOlay*>(ev);
    std::unique_ptr<std::function<void()>> is(a->is);
    a->is = nullptr;
    if (is && *is) koruyarak("post_to_main", *is);
    return 1;
}

}  // namespace

void post_to_main(std::function<void()> is) {
    Tcl_ThreadId hedef = detail::ana_is_parcacigi();
    if (!hedef) throw TkHatasi("post_to_main: henüz Tk yorumlayıcısı yok");
    auto kopya = std::make_unique<std::function<void()>>(std::move(is));
    auto* ev = static_cast<AnaOlay*>(static_cast<void*>(Tcl_Alloc(sizeof(AnaOlay))));
    ev->baslik.proc = ana_olay_proc;
    ev->baslik.nextPtr = nullptr;
    ev->is = kopya.release();
    Tcl_ThreadQueueEvent(hedef, &ev->baslik, TCL_QUEUE_TAIL);
    Tcl_ThreadAlert(hedef);
}

}  // namespace velmorak::tk
