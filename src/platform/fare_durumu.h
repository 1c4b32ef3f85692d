// Whether the left mouse button is held right now (a window re-fits itself
// on a resize only when the user is not dragging a border or a sash).
#pragma once

namespace velmorak::platform {

// `ekran` is the toolkit's X display (Tk_Display); false when there is none
// or the pointer cannot be queried.
bool fare_dugmesi_basili(void* ekran);

// Whether a pointer state (X11 key-and-button mask) has the left button's
// bit set. The other buttons and the modifiers held with it (Shift, Caps
// Lock, Num Lock, ...) do not count.
bool sol_dugme_basili(unsigned int durum);

}  // namespace velmorak::platform
