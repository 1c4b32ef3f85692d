// Runs a Python script with ezdxf on a written drawing, for the tests that
// read our DXF output back with an independent reader. The script's text
// follows "import sys" and the import of ezdxf; the drawing's path is its
// sys.argv[1]. Answers what it printed, or none when python3 or ezdxf is not
// installed (the test then skips); a script that fails is a test failure.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace velmorak::test {

inline std::optional<std::string> ezdxf_betigi(const std::string& betik, const std::filesystem::path& dosya) {
    namespace fs = std::filesystem;
    if (!fs::exists("/usr/bin/python3")) return std::nullopt;
    // Beside no output: tests list the files of their output folders.
    static std::atomic<int> sayac{0};
    const fs::path b = fs::temp_directory_path() / ("velmorak_ezdxf_" + std::to_string(::getpid()) + "_" +
                                                    std::to_string(++sayac) + ".py");
    std::ofstream(b) << "import sys\ntry:\n    import ezdxf\nexcept ImportError:\n    sys.exit(3)\n" << betik;
    const std::string komut = "/usr/bin/python3 '" + b.string() + "' '" + dosya.string() + "' 2>&1";
    FILE* p = popen(komut.c_str(), "r");
    std::string cikti;
    int durum = -1;
    if (p) {
        std::array<char, 4096> t;
        std::size_t n;
        while ((n = fread(t.data(), 1, t.size(), p)) > 0) cikti.append(t.data(), n);
        durum = pclose(p);
    }
    std::error_code hk;
    fs::remove(b, hk);
    if (!p || (WIFEXITED(durum) && WEXITSTATUS(durum) == 3)) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << cikti;
    return cikti;
}

// The two whole numbers a script prints on one line; none as above.
inline std::optional<std::pair<int, int>> ezdxf_iki_sayi(const std::string& betik, const std::filesystem::path& dosya) {
    const std::optional<std::string> cikti = ezdxf_betigi(betik, dosya);
    if (!cikti) return std::nullopt;
    std::pair<int, int> r{-1, -1};
    std::sscanf(cikti->c_str(), "%d %d", &r.first, &r.second);
    return r;
}

}  // namespace velmorak::test
