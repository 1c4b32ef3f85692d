// Put before every C++ source by the build (-include), with GCC 12 only.
//
// GCC 12 reports -Wrestrict inside libstdc++'s std::char_traits<char>::copy
// (bits/char_traits.h, its __builtin_memcpy) when std::string's replace,
// insert or assign are inlined into our code at -O2 and above: "accessing
// 9223372036854775810 or more bytes ... may overlap". The sizes come from a
// path the optimiser cannot rule out but that never runs; std::string itself
// takes care of overlap (it moves, not copies, when its source lies in its own
// buffer), so no such copy can overlap. The warning is raised in a system
// header, but GCC shows it because the outermost inlined caller is our file.
//
// A diagnostic pragma is judged at the warning's own location as well as at
// each inlined caller, so turning -Wrestrict off around the first inclusion of
// that one header silences it there and nowhere else: -Wrestrict stays on for
// our own code (a memcpy of overlapping ranges in our files still warns, and
// fails the build under VELMORAK_WERROR). The header's include guard keeps
// every later #include <string> from reading it again outside the pragma.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12 && defined(__cplusplus) && \
    __has_include(<bits/char_traits.h>)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#include <bits/char_traits.h>
#pragma GCC diagnostic pop
#endif
