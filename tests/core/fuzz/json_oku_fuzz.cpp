// libFuzzer target: any bytes read as JSON; what is read is written and read
// back. Only our own error kinds may come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"

using namespace velmorak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    Json j;
    try {
        j = json_oku(std::string_view(reinterpret_cast<const char*>(veri), boyut));
    } catch (const Hata&) {
        return 0;
    }
    try {
        json_oku(json_yaz(j));
        json_oku(json_yaz(j, {.girinti = 2, .ascii = false, .sirala = true}));
    } catch (const Hata&) {
    }
    truthy(j);
    as_number(j);
    return 0;
}
