// libFuzzer target: any bytes opened as a project file, and a job that opens
// is written back. A drawing "c.dxf" lies beside the project, so part entries
// that name it are read again under their stored check record ("ck"). Only
// our own error kinds may come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "model/nest_model.h"
#include "ortak/fuzz_girdi.h"
#include "parts/dxf_fikstur.h"

using namespace velmorak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    static const bool cizim_var = [] {
        using namespace fikstur;
        fuzz::dosyaya_yaz("c.dxf", dxf_metni({dikdortgen(0, 0, 100, 60), daire(20, 20, 5), daire(20, 20, 5),
                                              cizgi(40, 10, 60, 10), cizgi(60.1, 10, 60.1, 30),
                                              yay(70, 30, 10, 0, 180), cizgi(80, 5, 90, 5, "MARK"),
                                              dikdortgen(200, 0, 10, 10), yazi(5, 50, "A1")}));
        return true;
    }();
    (void)cizim_var;
    const std::string yol =
        fuzz::dosyaya_yaz("p.nest", std::string_view(reinterpret_cast<const char*>(veri), boyut));
    try {
        auto [is, eksik] = Is::ac(yol);
        json_yaz(is.belge());
    } catch (const Hata&) {
    }
    return 0;
}
