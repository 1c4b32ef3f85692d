// libFuzzer target of the drawing check's settings and decisions: the input
// is read as JSON {"ayar": settings, "kapat"/"sil"/"kes"/"birak"/"isaret":
// [keys]} (the stored check record's form) and a fixed drawing with holes,
// islands, open chains, gaps, tiny and doubled lines, marking and film
// layers is checked with it, every frame rule built. Only our own error
// kinds may come out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"
#include "parts/kontrol_fikstur.h"

using namespace velmorak;
using namespace velmorak::kontrol;

namespace {

std::shared_ptr<const Cizim> cizim_() {
    static const std::shared_ptr<const Cizim> c = [] {
        Oge_listesi o = kenarlar(0, 0, 100, 60);
        for (auto& e : kenarlar(10, 10, 40, 40)) o.push_back(e);  // a hole of lines
        o.push_back(dikdortgen(15, 15, 25, 25));                   // an island in the hole
        o.push_back(daire(70, 30, 8));
        o.push_back(daire(70, 30, 4));                             // concentric pair
        o.push_back(daire(70, 30, 8));                             // doubled
        o.push_back(cizgi(50, 50, 60, 50));
        o.push_back(cizgi(60.1, 50, 60.1, 55));                    // a gap to close
        o.push_back(cizgi(55, 20, 55, 20.01));                     // tiny
        o.push_back(cizgi(200, 0, 300, 0));                        // outside any part
        o.push_back(cizgi(80, 5, 90, 5, "MARK"));
        o.push_back(cizgi(80, 8, 90, 8, "TABAKA"));
        o.push_back(dikdortgen(-20, -20, 400, 200));               // a frame
        o.push_back(dikdortgen(500, 0, 500.3, 0.3));               // a small contour
        return std::make_shared<const Cizim>(cizim(std::move(o)));
    }();
    return c;
}

Anahtar_kumesi kume(const Json& j, const char* ad) {
    Anahtar_kumesi k;
    auto it = j.find(ad);
    if (it == j.end() || !it->is_array()) return k;
    for (const Json& e : *it) k.insert(json_anahtar(e));
    return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    Json j;
    try {
        j = json_oku(std::string_view(reinterpret_cast<const char*>(veri), boyut));
    } catch (const Hata&) {
        return 0;
    }
    if (!j.is_object()) return 0;
    try {
        Kararlar k;
        k.zorla_kapat = kume(j, "kapat");
        k.zincir_sil = kume(j, "sil");
        k.zincir_kes = kume(j, "kes");
        k.delik_birak = kume(j, "birak");
        k.zincir_isaret = kume(j, "isaret");
        if (j.contains("isaret")) k.ic_acik = "isaret";
        Analiz a = analiz_et(cizim_(), j.contains("ayar") ? j["ayar"] : Json(), k);
        a.seviye();
        for (const char* kural : {"", "Parça", "Kesilmemiş", "Otomatik"}) a.parcalar(std::string(kural));
    } catch (const Hata&) {
    }
    return 0;
}
