// Shared pieces of the libFuzzer targets of the file readers: the input
// written to a private file, and an input cut into archive members.
//
// The targets are built only with VELMORAK_FUZZ, with clang, in a build
// folder of their own; coverage of the readers' libraries needs them built
// with the fuzzer's instrumentation too:
//   CC=clang CXX=clang++ cmake -DVELMORAK_FUZZ=ON -DVELMORAK_SANITIZE=ON
//     -DVELMORAK_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link ...
//   ninja json_oku_fuzz proje_ac_fuzz lxds_fuzz nrp2_fuzz parametre_fuzz
//     cizim_fuzz analiz_ayar_fuzz
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ortak/zip_yaz.h"

namespace velmorak::fuzz {

// A folder of this process: parallel fuzzing jobs must not share files.
inline std::filesystem::path klasor() {
    static const std::filesystem::path k = [] {
        auto p = std::filesystem::temp_directory_path() / ("velmorak_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return k;
}

inline std::string dosyaya_yaz(const std::string& ad, std::string_view veri) {
    const std::string yol = (klasor() / ad).string();
    std::ofstream f(yol, std::ios::binary | std::ios::trunc);
    f.write(veri.data(), static_cast<std::streamsize>(veri.size()));
    return yol;
}

// Members are separated by this line; the n-th piece becomes the member with
// the n-th name (a piece past the names is dropped, a missing one is absent).
inline constexpr std::string_view AYRAC = "\n=====\n";

inline std::vector<std::pair<std::string, std::string>> uyeler(std::string_view veri,
                                                               const std::vector<std::string>& adlar) {
    std::vector<std::pair<std::string, std::string>> u;
    for (std::size_t i = 0; i < adlar.size(); ++i) {
        const std::size_t son = veri.find(AYRAC);
        u.emplace_back(adlar[i], std::string(veri.substr(0, son)));
        if (son == std::string_view::npos) break;
        veri.remove_prefix(son + AYRAC.size());
    }
    return u;
}

inline std::string paket_yaz(const std::string& ad, std::string_view veri, const std::vector<std::string>& adlar) {
    const std::filesystem::path yol = klasor() / ad;
    test::zip_yaz(yol, uyeler(veri, adlar));
    return yol.string();
}

}  // namespace velmorak::fuzz
