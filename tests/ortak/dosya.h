// Whole files read and written by the tests, bytes as they are.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmorak::test {

inline std::string oku(const std::filesystem::path& yol) {
    std::ifstream f(yol, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void yaz(const std::filesystem::path& yol, const std::string& veri) {
    std::ofstream f(yol, std::ios::binary | std::ios::trunc);
    f << veri;
}

}  // namespace velmorak::test
