// dxf_bilgi FILE...: one JSON line per drawing with the figures an
// independent reader can be compared with (counts, flattened length at 0.05
// drawing units, bounding box, closed and open paths, seconds). A drawing
// whose block expansion runs into the cap (an oversized INSERT array) also
// gets "error" and the exit status 1.
#include <chrono>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "dxf/dxf.h"
#include "dxf/ozet.h"

using namespace velmorak;
using namespace velmorak::dxf;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "kullanım: dxf_bilgi DOSYA...\n");
        return 2;
    }
    int sonuc = 0;
    for (int i = 1; i < argc; ++i) {
        nlohmann::ordered_json j;
        j["file"] = argv[i];
        try {
            auto t0 = std::chrono::steady_clock::now();
            bool kurtarildi = false;
            Belge b;
            try {
                b = oku(argv[i]);
            } catch (const YapiHatasi&) {
                b = kurtararak_oku(argv[i]).belge;
                kurtarildi = true;
            }
            auto t1 = std::chrono::steady_clock::now();
            Ozet o = ozet_cikar(b, 0.05);
            auto t2 = std::chrono::steady_clock::now();
            j["recovered"] = kurtarildi;
            if (b.baslik_degiskeni("$INSUNITS")) j["insunits"] = b.baslik_tamsayi("$INSUNITS", 0);
            else j["insunits"] = nullptr;
            nlohmann::ordered_json c = nlohmann::ordered_json::object();
            for (auto& [t, n] : o.sayilar) c[t] = n;
            j["counts"] = c;
            nlohmann::ordered_json e = nlohmann::ordered_json::object();
            for (auto& [t, n] : o.acilmis_sayilar) e[t] = n;
            j["expanded_counts"] = e;
            j["length"] = o.uzunluk;
            nlohmann::ordered_json lt = nlohmann::ordered_json::object();
            for (auto& [t, n] : o.uzunluk_turlere) lt[t] = n;
            j["length_by_type"] = lt;
            if (o.kutu_var)
                j["bbox"] = {o.kutu_min.x, o.kutu_min.y, o.kutu_max.x, o.kutu_max.y};
            else
                j["bbox"] = nullptr;
            j["closed"] = o.kapali;
            j["open"] = o.acik;
            j["path_errors"] = o.yol_hatalari;
            j["seconds"] = {{"read", std::chrono::duration<double>(t1 - t0).count()},
                            {"geometry", std::chrono::duration<double>(t2 - t1).count()}};
            // An INSERT array beyond the expansion cap leaves the drawing
            // unread as a whole: an error, as the drawing reader reports it.
            if (!o.acilim_hatasi.empty()) {
                j["error"] = o.acilim_hatasi;
                sonuc = 1;
            }
        } catch (const std::exception& h) {
            j["error"] = hata_metni(h);
            sonuc = 1;
        }
        std::cout << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
    return sonuc;
}
