// Name labels of placed copies as marking lines: the text is laid out by the
// DXF library's text outlines (FreeType, the font resolved by fontconfig)
// and flattened here.
#include <algorithm>
#include <limits>

#include "cam/kesim_plani.h"
#include "dxf/dxf.h"

namespace velmorak {

namespace {

constexpr double DUZLESTIRME_MM = 0.05;

std::vector<dxf::Yol> metin_yollari(std::string_view metin, double yukseklik) {
    dxf::Belge belge;
    dxf::MetinStili stil;
    stil.ad = "ETIKET";
    stil.aile = "Arial";
    belge.stiller.push_back(stil);
    belge.dizinleri_kur();
    dxf::Varlik v;
    v.tur = "TEXT";
    v.metin = std::string(metin);
    v.metin_yuksekligi = yukseklik;  // the cap height
    v.stil = stil.ad;
    v.yatay_hiza = 1;  // centre
    v.dikey_hiza = 2;  // middle: capitals from -h/2 to +h/2
    v.p2_var = true;
    return dxf::metin_yollari(belge, v);
}

}  // namespace

std::vector<Nokta_listesi> etiket_cizgileri(std::string_view metin, Nokta merkez, double yukseklik) {
    std::vector<dxf::Yol> yollar;
    try {
        if (metin.empty()) return {};
        yollar = metin_yollari(metin, yukseklik);
    } catch (const std::exception&) {
        // No renderer, no font or an unusable height: the copy gets no label.
        return {};
    }
    std::vector<Nokta_listesi> cizgiler;
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0;
    for (const dxf::Yol& yol : yollar) {
        std::vector<dxf::Yol> tekler = yol.alt_yollu() ? yol.alt_yollar() : std::vector<dxf::Yol>{yol};
        for (const dxf::Yol& tek : tekler) {
            Nokta_listesi c;
            for (const dxf::Vec3& p : dxf::duzlestir(tek, DUZLESTIRME_MM)) {
                c.push_back({p.x, p.y});
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
            }
            if (c.size() >= 2) cizgiler.push_back(std::move(c));
        }
    }
    // The layout centres the advance widths; the label centres what is drawn.
    const double dx = cizgiler.empty() ? 0.0 : merkez.x - (x0 + x1) / 2;
    for (Nokta_listesi& c : cizgiler)
        for (Nokta& p : c) {
            p.x += dx;
            p.y += merkez.y;
        }
    return cizgiler;
}

}  // namespace velmorak
