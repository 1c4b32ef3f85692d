// A private folder for one test's files, removed afterwards with whatever
// the test left in it. Tests run in parallel, so each gets its own.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace velmorak::test {

class GeciciKlasor {
public:
    GeciciKlasor() {
        std::string sablon = (std::filesystem::temp_directory_path() / "velmorak-test-XXXXXX").string();
        if (::mkdtemp(sablon.data()) == nullptr) throw std::runtime_error("mkdtemp");
        yol_ = sablon;
    }
    ~GeciciKlasor() {
        // A test may have taken the folder's own permissions away.
        std::error_code ec;
        std::filesystem::permissions(yol_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(yol_, ec);
    }
    GeciciKlasor(const GeciciKlasor&) = delete;
    GeciciKlasor& operator=(const GeciciKlasor&) = delete;

    const std::filesystem::path& yol() const { return yol_; }
    std::filesystem::path operator/(const std::string& ad) const { return yol_ / ad; }

    // Writes a file under the folder (making its folders) and returns its path.
    std::string yaz(const std::string& ad, const std::string& icerik) const {
        const auto p = yol_ / ad;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << icerik;
        return p.string();
    }

private:
    std::filesystem::path yol_;
};

// Points the process's temporary folder (TMPDIR) at a private one while it
// lives, for a test that counts or clears what the program leaves there:
// the system's folder is shared with every other test running at once.
class OzelGeciciDizin {
public:
    OzelGeciciDizin() {
        if (const char* e = ::getenv("TMPDIR")) eski_ = e;
        ::setenv("TMPDIR", klasor_.yol().c_str(), 1);
    }
    ~OzelGeciciDizin() {
        if (eski_)
            ::setenv("TMPDIR", eski_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    OzelGeciciDizin(const OzelGeciciDizin&) = delete;
    OzelGeciciDizin& operator=(const OzelGeciciDizin&) = delete;

    const std::filesystem::path& yol() const { return klasor_.yol(); }

private:
    GeciciKlasor klasor_;
    std::optional<std::string> eski_;
};

}  // namespace velmorak::test
