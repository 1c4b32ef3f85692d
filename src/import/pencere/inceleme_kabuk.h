// The shell's way into the import review: drawings chosen on the home
// screen are read, reviewed and open as a new nesting job with the parts
// taken. Only while nothing else (the nest task window) fills the shell's
// new-job hook.
#pragma once

namespace velmorak::inceleme {

void kabuga_bagla();

}  // namespace velmorak::inceleme
