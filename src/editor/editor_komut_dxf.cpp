// The editor drawing as a DXF file: one LWPOLYLINE per line on a layer by
// line type, written by our DXF writer. A failure is shown as "Hata" with
// its reason; nothing in the editor changes.
#include "editor/editor_komutlari.h"

#include <filesystem>

#include "core/dil.h"
#include "core/errors.h"
#include "dxf/dxf.h"

namespace velmorak {

namespace {

struct Katman_satiri {
    const char* tur;
    const char* ad;
    int renk;
};
constexpr Katman_satiri KATMANLAR[] = {
    {"kes", "KESIM", 7}, {"isaret", "ISARETLEME", 4}, {"tabaka", "TABAKA", 30}, {"arka", "ARKA_PLAN", 8}};

}  // namespace

void cizim_dxf_kaydet(const EOge_listesi& ogeler, const std::string& yol) {
    dxf::Belge b = dxf::yeni_belge(dxf::Surum::R2010);
    b.baslik_ayarla("$INSUNITS", 4);
    for (const Katman_satiri& k : KATMANLAR) b.katman_ekle(k.ad, k.renk);
    for (const EOge& o : ogeler) {
        std::string katman = "KESIM";
        for (const Katman_satiri& k : KATMANLAR)
            if (o.tur == k.tur) katman = k.ad;
        std::vector<std::array<double, 2>> n;
        n.reserve(o.pts.size());
        for (const Nokta& p : o.pts) n.push_back({p.x, p.y});
        b.ekle(dxf::lwpolyline(n, o.kapali, katman));
    }
    const std::filesystem::path p(yol);
    if (p.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(p.parent_path(), ec);
        if (ec) throw DosyaHatasi(t_doldur("Klasör oluşturulamadı: {0} ({1})", {p.parent_path().string(), ec.message()}));
    }
    dxf::kaydet(b, p, dxf::Surum::R2010);
}

void Editor_komutlari::_ihracat() {
    if (!k.kaydet_sor) return;
    const std::string yol = k.kaydet_sor(m.ad);
    if (yol.empty()) return;
    try {
        cizim_dxf_kaydet(m.ogeler, yol);
    } catch (const std::exception& e) {
        // A failed save is the user's business (a folder without write
        // access, a full disk), not a program fault.
        if (m.kancalar.hata) m.kancalar.hata("Hata", t_doldur("DXF kaydedilemedi: {0}", {e.what()}));
        return;
    }
    log("DXF kaydedildi: " + oldugu_gibi(yol));
}

}  // namespace velmorak
