// cizim_denetle FILE...: one JSON line per drawing with what the one-call
// reading gives (parts with their areas and holes, the check's level and
// findings) and the seconds it took, split into reading and checking with
// part building. For looking at a drawing as the import does, and for timing
// hostile drawings in a release build. CIZIM_DENETLE_IPLIK=N in the
// environment reads on at most N threads (1: as a one-processor machine).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/paralel_dongu.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"

using namespace velmorak;

// The part's unit factor: optional in this build, a plain number in older
// ones (the compare tool builds this file against earlier commits too).
template <class T>
double birim(const T& u) {
    if constexpr (requires { u.value_or(1.0); })
        return u.value_or(1.0);
    else
        return static_cast<double>(u);
}

// One drawing's line; false when it could not be read.
bool denetle(const char* yol, nlohmann::ordered_json& j) {
    j["file"] = yol;
    try {
        const auto t0 = std::chrono::steady_clock::now();
        const auto c = std::make_shared<const Cizim>(cizim_oku(yol));
        const auto t1 = std::chrono::steady_clock::now();
        Analiz an = analiz_et(c);
        const auto parcalar = an.parcalar();
        const auto t2 = std::chrono::steady_clock::now();
        j["level"] = an.seviye();
        nlohmann::ordered_json p = nlohmann::ordered_json::array();
        // Boxes in mm in the drawing's own place: a part's outline and each
        // hole's, so a reading that moves a part or a hole shows.
        auto kutu = [](const Nokta_listesi& l, double ox, double oy) {
            double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (const Nokta& q : l) {
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
            return nlohmann::ordered_json::array({x0 + ox, y0 + oy, x1 + ox, y1 + oy});
        };
        for (const auto& x : *parcalar) {
            const double u = birim(x->birim_carpani);
            const double ox = x->ofset.x * u, oy = x->ofset.y * u;
            nlohmann::ordered_json delikler = nlohmann::ordered_json::array();
            for (const auto& d : x->delikler) delikler.push_back(kutu(d, ox, oy));
            p.push_back({{"area", x->alan}, {"holes", x->delikler.size()}, {"width", x->genislik},
                         {"height", x->yukseklik}, {"box", kutu(x->dis, ox, oy)}, {"hole_boxes", delikler}});
        }
        j["parts"] = p;
        nlohmann::ordered_json s = nlohmann::ordered_json::array();
        // A finding's place, when it has one, to the last bit: where a
        // crossing is reported depends on the order pairs are found in.
        for (const Sorun& x : an.sorunlar) {
            std::string f = x.seviye + " | " + x.tur + " | " + x.mesaj;
            if (x.konum) {
                char yer[64];
                std::snprintf(yer, sizeof yer, " @ %.17g, %.17g", x.konum->x, x.konum->y);
                f += yer;
            }
            s.push_back(f);
        }
        j["findings"] = s;
        j["seconds"] = {{"read", std::chrono::duration<double>(t1 - t0).count()},
                        {"check", std::chrono::duration<double>(t2 - t1).count()}};
        return true;
    } catch (const std::exception& h) {
        j["error"] = hata_metni(h);
        return false;
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "kullanım: cizim_denetle DOSYA...\n");
        return 2;
    }
    std::optional<paralel_dongu::Sinir> iplik;
    if (const char* n = std::getenv("CIZIM_DENETLE_IPLIK"); n && std::atoi(n) > 0)
        iplik.emplace(static_cast<std::size_t>(std::atoi(n)));
    bool hepsi = true;
    for (int i = 1; i < argc; ++i) {
        nlohmann::ordered_json j;
        hepsi = denetle(argv[i], j) && hepsi;
        std::cout << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
    return hepsi ? 0 : 1;
}
