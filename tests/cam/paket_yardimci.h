// Small controller packages made by the tests: the Technical XML of a ZIP
// package (written with ortak/zip_yaz.h), and a folder for them.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ortak/zip_yaz.h"

namespace velmorak::test {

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
