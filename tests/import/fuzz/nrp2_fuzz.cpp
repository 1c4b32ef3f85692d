// libFuzzer target: a nesting result whose members are cut out of the input
// (see ortak/fuzz_girdi.h). Only our own error kinds may come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "import/nrp2_oku.h"
#include "ortak/fuzz_girdi.h"

using namespace velmorak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    const std::string yol =
        fuzz::paket_yaz("p.nrp2", std::string_view(reinterpret_cast<const char*>(veri), boyut),
                        {"Technical/content.xml", "Nest2D/Results/content.xml", "Nest2D/Plates/content.xml",
                         "Nest2D/Parts/content.xml"});
    try {
        nrp2_oku(yol);
    } catch (const Hata&) {
    }
    return 0;
}
