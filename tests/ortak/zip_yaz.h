// Small ZIP archives made by the tests: the given members, written with
// libzip.
#pragma once

#include <zip.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::test {

inline void zip_yaz(const std::filesystem::path& yol,
                    const std::vector<std::pair<std::string, std::string>>& uyeler) {
    int hata = 0;
    zip_t* arsiv = zip_open(yol.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!arsiv) throw std::runtime_error("zip_open: " + std::to_string(hata));
    for (const auto& [ad, icerik] : uyeler) {
        // libzip reads the buffer only at zip_close, so it must outlive the loop.
        zip_source_t* kaynak = zip_source_buffer(arsiv, icerik.data(), icerik.size(), 0);
        if (!kaynak || zip_file_add(arsiv, ad.c_str(), kaynak, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(kaynak);
            zip_discard(arsiv);
            throw std::runtime_error("zip_file_add: " + ad);
        }
    }
    if (zip_close(arsiv) != 0) {
        zip_discard(arsiv);
        throw std::runtime_error("zip_close");
    }
}

}  // namespace velmorak::test
