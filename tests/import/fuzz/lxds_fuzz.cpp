// libFuzzer target: a controller package whose members are cut out of the
// input (see ortak/fuzz_girdi.h), read as part types, as a drawing (checked)
// and counted. Only our own error kinds may come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "import/lxds_oku.h"
#include "parts/cizim_kontrol.h"
#include "ortak/fuzz_girdi.h"

using namespace velmorak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    const std::string yol =
        fuzz::paket_yaz("p.lxds", std::string_view(reinterpret_cast<const char*>(veri), boyut),
                        {"Geometry2D/data.bin", "Shapes2D/content.xml", "Blocks/content.xml",
                         "Nest2D/Parts/content.xml"});
    try {
        parcalar(yol);
    } catch (const Hata&) {
    }
    try {
        Analiz a = analiz_et(cizim(yol));
        a.parcalar();
    } catch (const Hata&) {
    }
    try {
        cizim(yol, -1);
    } catch (const Hata&) {
    }
    varlik_sayisi(yol);
    return 0;
}
