// libFuzzer target: any bytes read as a drawing file in every unit mode and
// checked. Only our own error kinds may come out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"
#include "ortak/fuzz_girdi.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"

using namespace velmorak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    if (boyut == 0) return 0;
    static const char* const MODLAR[] = {"Dosyadan", "Metrik", "İmparatorluk"};
    const std::string yol = fuzz::dosyaya_yaz(
        "c.dxf", std::string_view(reinterpret_cast<const char*>(veri) + 1, boyut - 1));
    std::shared_ptr<const Cizim> c;
    try {
        c = std::make_shared<const Cizim>(cizim_oku(yol, MODLAR[veri[0] % 3]));
    } catch (const Hata&) {
        return 0;
    }
    try {
        Analiz a = analiz_et(c);
        a.parcalar();
    } catch (const Hata&) {
    }
    return 0;
}
