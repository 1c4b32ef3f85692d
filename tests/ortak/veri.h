// Where the tests find their sample files: the folders the build was
// configured with, unless the environment names others. A test program
// started by hand, from any folder, finds the same files as under ctest.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmorak::test {

inline std::filesystem::path test_verisi() {
    if (const char* e = std::getenv("VELMORAK_TEST_DATA"); e && *e) return e;
    return VELMORAK_TEST_VERISI;
}

inline std::filesystem::path dxf_ornekleri() {
    if (const char* e = std::getenv("VELMORAK_DXF_SAMPLES"); e && *e) return e;
    return test_verisi() / "dxf-samples";
}

// A sample drawing by name. A missing one fails the test with its path
// instead of a crash further on over a part that never loaded.
inline std::filesystem::path dxf_ornegi(const std::string& ad) {
    std::filesystem::path yol = dxf_ornekleri() / ad;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(yol, ec)) throw std::runtime_error("Örnek dosya bulunamadı: " + yol.string());
    return yol;
}

}  // namespace velmorak::test
