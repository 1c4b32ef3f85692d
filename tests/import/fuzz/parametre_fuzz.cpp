// libFuzzer target of the cutting parameters: the first byte chooses the
// reader, the rest is a controller parameter package (members cut out as in
// ortak/fuzz_girdi.h) or a parameter library file. Every record read is
// completed and summed up. Only our own error kinds may come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cam/parametre.h"
#include "core/errors.h"
#include "ortak/fuzz_girdi.h"

using namespace velmorak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    if (boyut == 0) return 0;
    const std::string_view s(reinterpret_cast<const char*>(veri) + 1, boyut - 1);
    if (veri[0] & 1) {
        const std::string yol = fuzz::dosyaya_yaz("parametre_kutuphanesi.json", s);
        Kutuphane k(yol);
        for (Json& p : k.parametreler) {
            try {
                tamamla(p);
                ozet_metin(p);
                ham_guncelle(p, 3000.0);
            } catch (const Hata&) {
            }
        }
        // A damaged library is kept aside under a new name on every load.
        for (const auto& e : std::filesystem::directory_iterator(fuzz::klasor()))
            if (e.path().filename().string().starts_with("parametre_kutuphanesi")) std::filesystem::remove(e.path());
        return 0;
    }
    const std::string yol = fuzz::paket_yaz(
        "p.nsds", s, {"Technical/content.xml", "Technical/Details/1/content.xml", "Other/content.xml"});
    std::vector<Json> katmanlar;
    try {
        katmanlar = dosyadan_oku(yol);
    } catch (const Hata&) {
        return 0;
    }
    for (Json& p : katmanlar) {
        try {
            tamamla(p);
            ozet_metin(p);
            ham_guncelle(p, 3000.0);
        } catch (const Hata&) {
        }
    }
    return 0;
}
