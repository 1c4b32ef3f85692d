// Text to outline items: the TEXT and MTEXT entities set aside by reading,
// rendered in their styles' fonts and flattened like any other path.
#include <cmath>
#include <new>

#include "parts/cizim_oku.h"

namespace velmorak {

// Each text is taken on its own and its contours are appended in drawing order, all on layer
// `katman`. A text that cannot be rendered is left out whole and the rest still come; without
// texts, a document or a text renderer the list is empty.
Oge_listesi _metin_ogeleri(const Cizim& cizim, const std::string& katman) {
    Oge_listesi ogeler;
    if (cizim.metinler.empty() || !cizim.doc) return ogeler;
    if (!dxf::metin_cizici_var()) return ogeler;
    for (const VarlikRef& m : cizim.metinler) {
        std::vector<dxf::Yol> yollar;
        try {
            yollar = dxf::metin_yollari(*cizim.doc, *m);
        } catch (const std::bad_alloc&) {
            // Caught ahead of std::exception, its base, or running out of memory would pass for an
            // unreadable text.
            throw;
        } catch (const std::exception&) {
            continue;
        }
        for (const dxf::Yol& y : yollar) {
            std::vector<dxf::Yol> alt;
            if (y.alt_yollu())
                alt = y.alt_yollar();
            else
                alt.push_back(y);
            for (const dxf::Yol& a : alt) {
                Nokta_listesi pts;
                try {
                    for (const dxf::Vec3& v : dxf::duzlestir(a, EGRI_HASSASIYETI))
                        pts.push_back({v.x * cizim.birim, v.y * cizim.birim});
                } catch (const std::bad_alloc&) {
                    throw;
                } catch (const std::exception&) {
                    // Drops this contour alone, with the points already gathered for it.
                    continue;
                }
                if (pts.size() < 2) continue;
                const bool kapali = pts.size() > 2 &&
                                    std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) <=
                                        TEMEL_TOLERANS;
                // The closed flag stands for the last edge: A, B, C, A is kept as A, B, C.
                if (kapali) pts.pop_back();
                ogeler.push_back(oge_yap(std::move(pts), kapali, nullptr, katman, true));
            }
        }
    }
    return ogeler;
}

}  // namespace velmorak
