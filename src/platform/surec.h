// Whether a process of this machine is still running.
#pragma once

namespace velmorak::platform {

// True while the process `pid` exists and has not ended. A process that has
// ended but not been reaped yet (a zombie) counts as ended; a process of
// another user that we may not signal counts as running.
bool surec_calisiyor(long pid);

// This process's id.
long surec_kimligi();

}  // namespace velmorak::platform
