// Small controller packages made by the tests: binary geometry records,
// the XML members around them, and the ZIP that holds them.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ortak/zip_yaz.h"
#include "parts/dxf_fikstur.h"

namespace velmorak::paket_fikstur {

inline void le(std::string& s, std::uint64_t v, int boy) {
    for (int i = 0; i < boy; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void f64(std::string& s, double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    le(s, b, 8);
}
// A name block: two bytes, the name length, the name, zeros to a multiple of 8.
inline std::string ad_blogu(const std::string& ad) {
    std::string s(2, '\0');
    le(s, ad.size(), 2);
    s += ad;
    s.resize((4 + ad.size() + 7) / 8 * 8, '\0');
    return s;
}

struct Kose {
    double x, y, bulge = 0.0;
};

inline std::string poly_verisi(const std::vector<Kose>& k, bool kapali, std::optional<std::int32_t> sayi = {}) {
    std::string s;
    f64(s, 0.0);
    le(s, kapali ? 1u : 0u, 4);
    le(s, static_cast<std::uint32_t>(sayi.value_or(static_cast<std::int32_t>(k.size()))), 4);
    for (const Kose& v : k) {
        le(s, 0, 4);
        f64(s, v.x);
        f64(s, v.y);
        f64(s, v.bulge);
        le(s, 0, 4);
    }
    return s;
}

inline std::string daire_verisi(double cx, double cy, double r) {
    std::string s(4, '\0');
    f64(s, cx);
    f64(s, cy);
    f64(s, r);
    return s;
}

// The geometry member: a few leading bytes, then one record per call.
struct Geometri {
    std::string veri = std::string(8, '\x55');

    // Returns the record's address. uzunluk overrides the member length L.
    std::uint64_t kayit(const std::string& sinif, const std::string& uye, std::optional<std::int64_t> uzunluk = {},
                        const std::string& isaret = "\xC1\xC1\xC1\xC1") {
        const std::uint64_t a = veri.size();
        veri += std::string(16, '\x11');
        veri += ad_blogu(sinif);
        const std::string ad = ad_blogu("Data");
        const std::int64_t l = uzunluk.value_or(static_cast<std::int64_t>(16 + ad.size() + uye.size() + 4));
        veri += isaret;
        veri += std::string(4, '\x22');
        le(veri, static_cast<std::uint64_t>(l), 8);
        veri += ad + uye + "\xEE\xEE\xEE\xEE";
        // A second member that is never read.
        veri += "\xC1\xC1\xC1\xC1" + std::string(12, '\x33');
        return a;
    }
};

// One shape-list element.
inline std::string sekil_el(const std::string& sinif, const std::string& tutamac, std::uint64_t adres) {
    return "<" + sinif + " Handle=\"" + tutamac + "\" Layer=\"0\" GeoAddr=\"" + std::to_string(adres) + "\"/>\n";
}
inline std::string sekil_listesi(const std::string& ic) { return "<?xml version=\"1.0\"?>\n<Shapes>\n" + ic + "</Shapes>\n"; }

// A plain shape element, or an insert.
inline std::string duz(const std::string& tutamac) { return "<Shape Class=\"LwPolyline\" Handle=\"" + tutamac + "\"/>"; }
inline std::string ekleme(const std::string& blok, double x = 0, double y = 0, const std::string& donus = "",
                          const std::string& xo = "", const std::string& yo = "") {
    std::string s = "<Shape Class=\"Insert\"><BlockName>" + blok + "</BlockName><InsertPoint X=\"" +
                    std::to_string(x) + "\" Y=\"" + std::to_string(y) + "\"/>";
    if (!donus.empty()) s += "<Rotation>" + donus + "</Rotation>";
    if (!xo.empty()) s += "<XScale>" + xo + "</XScale>";
    if (!yo.empty()) s += "<YScale>" + yo + "</YScale>";
    return s + "</Shape>";
}
inline std::string blok(const std::string& ad, const std::string& sekiller, double bx = 0, double by = 0) {
    return "<Block Name=\"" + ad + "\"><BasePoint X=\"" + std::to_string(bx) + "\" Y=\"" + std::to_string(by) +
           "\"/><Shapes>" + sekiller + "</Shapes></Block>";
}
inline std::string bloklar(const std::string& ic) { return "<Blocks>" + ic + "</Blocks>"; }
inline std::string parca(const std::string& oz, const std::string& ic) { return "<NestPart" + oz + ">" + ic + "</NestPart>"; }
inline std::string parcalar_xml(const std::string& ic) { return "<NestParts>" + ic + "</NestParts>"; }

using Uyeler = std::vector<std::pair<std::string, std::string>>;

inline Uyeler paket(const Geometri& g, const std::string& sekiller, const std::string& bloklar_ = "",
                    const std::string& parcalar = "") {
    Uyeler u{{"Geometry2D/data.bin", g.veri}, {"Shapes2D/content.xml", sekil_listesi(sekiller)}};
    if (!bloklar_.empty()) u.push_back({"Blocks/content.xml", bloklar(bloklar_)});
    if (!parcalar.empty()) u.push_back({"Nest2D/Parts/content.xml", parcalar_xml(parcalar)});
    return u;
}

}  // namespace velmorak::paket_fikstur
