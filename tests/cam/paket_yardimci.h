// Small controller packages made by the tests: a ZIP archive with the given
// members, written with libzip.
#pragma once

#include <unistd.h>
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

// A Technical XML with the given channels inside <Channels>.
inline std::string teknik_xml(const std::string& kanallar, const std::string& kok_oz = "") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Technical" + kok_oz + ">\n<Channels>\n" +
           kanallar + "</Channels>\n</Technical>\n";
}

// A channel with a CamParams block and the given port and material file name.
inline std::string kanal_xml(int port, const std::string& malzeme_dosyasi,
                             const std::string& cam_ic = "") {
    std::string s = "<Channel ChannelPort=\"" + std::to_string(port) + "\">";
    if (!malzeme_dosyasi.empty()) s += "<MaterialName>" + malzeme_dosyasi + "</MaterialName>";
    return s + "<CamParams WorkSpeed=\"20\">" + cam_ic + "</CamParams></Channel>\n";
}

// A fresh, empty folder for one test under the system's temporary folder.
inline std::filesystem::path gecici_klasor(const std::string& ad) {
    auto klasor = std::filesystem::temp_directory_path() /
                  ("velmorak_cam_" + ad + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(klasor);
    std::filesystem::create_directories(klasor);
    return klasor;
}

}  // namespace velmorak::test
