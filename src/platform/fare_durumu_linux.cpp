/*
 * Asks the X server for the pointer state through the root window and tests the left button's bit
 * in the returned mask, answering false for a null display or a failed query.
 */
#include "platform/fare_durumu.h"

#include <X11/Xlib.h>

namespace velmorak::platform {

bool fare_dugmesi_basili(void* ekran) {
    auto* d = static_cast<Display*>(ekran);
    if (!d) return false;
    Window kok = 0, cocuk = 0;
    int kx = 0, ky = 0, x = 0, y = 0;
    unsigned int durum = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &kok, &cocuk, &kx, &ky, &x, &y, &durum)) return false;
    return sol_dugme_basili(durum);
}

bool sol_dugme_basili(unsigned int durum) { return (durum & Button1Mask) != 0; }

}  // namespace velmorak::platform
