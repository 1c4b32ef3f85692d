// libFuzzer target: any bytes read strictly and with recovery, every entity
// expanded, made into a path and flattened, texts rendered. Only our own
// error kinds may come out; crashes, hangs and runaway memory are findings.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "dxf/dxf.h"

using namespace velmorak;
using namespace velmorak::dxf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    std::string_view s(reinterpret_cast<const char*>(veri), boyut);
    try {
        oku_bellekten(s);
    } catch (const Hata&) {
    }
    OkumaSonucu r;
    try {
        r = kurtararak_oku_bellekten(s);
    } catch (const Hata&) {
        return 0;
    }
    GenisletmeSayaci sayac;
    sayac.sinir = 20'000;
    std::function<void(const Varlik&, int)> isle = [&](const Varlik& v, int derin) {
        if (v.tur == "INSERT") {
            if (derin >= 8) return;
            try {
                for (const Varlik& e : sanal_varliklar(r.belge, v, &sayac)) isle(e, derin + 1);
            } catch (const Hata&) {
            }
            return;
        }
        try {
            Yol y = yol_yap(v);
            for (const Yol& a : y.alt_yollar()) duzlestir(a, 0.05);
        } catch (const Hata&) {
        }
        if (v.tur == "TEXT" || v.tur == "MTEXT") {
            try {
                for (const Yol& y : metin_yollari(r.belge, v)) duzlestir(y, 0.05);
            } catch (const Hata&) {
            }
        }
        try {
            Varlik k = ayrik_kopya(v);
            donustur(k, Matris44::z_donme(0.3) * Matris44::olcekleme(-2, 2, 1));
            ekstruzyonu_duzelt(k);
        } catch (const Hata&) {
        }
    };
    for (const Varlik& v : r.belge.model) isle(v, 0);
    Belge yeni = yeni_belge();
    for (const Varlik& v : r.belge.model) {
        try {
            Varlik k = ayrik_kopya(v);
            donustur(k, Matris44{});
            yeni.ekle(k);
        } catch (const Hata&) {
        }
    }
    try {
        std::string metin = yaz(yeni);
        oku_bellekten(metin);  // what we write we must read back
    } catch (const DonusturulemezHatasi&) {
    } catch (const DegerHatasi&) {
    }
    return 0;
}
