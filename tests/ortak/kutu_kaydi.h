// For a test's stand-in for a message box or a question: what the window
// hands it is judged as the check at the Tk door judges the screen (in the
// English run a Turkish text fails the run as one on the screen would), so
// a box the test answers itself is seen as a person would see it. Costs
// nothing in the Turkish run.
#pragma once

#include "tk/eksik_kaydi.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmorak::test {

inline void kutuya_gelen(std::initializer_list<std::string_view> metinler) {
    if (!tk::kapi_denetimi_acik()) return;
    for (std::string_view m : metinler) {
        const std::string gosterilen = tk::goster(m);
        tk::kapida_yargila(m, gosterilen, false, [] { return std::string("tk_messageBox (the test's stand-in)"); });
    }
}

}  // namespace velmorak::test
