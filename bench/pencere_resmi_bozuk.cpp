// A scripted road of damaged files for the window picture tool ("bozuk"):
// drawings that cannot be read (a block bomb, a line at 1e300, a file that
// is no DXF, an empty file) go through "Import parts from drawings…", and
// project files that cannot be opened (not JSON, no part list, a part with
// a broken outline) through opening a project. Each message box is read as
// the screen would show it (its title and text through t, as the message
// box hook hands them on); the window is left with the log lines the road
// wrote, so that the English check reads them as a person would.
#include "bench/pencere_resmi.h"

#include "core/dil.h"
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "tests/nest_window/ornek_is.h"
#include "tests/parts/dxf_fikstur.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using namespace velmorak::nest;
using pencere_resmi::Ortam;
namespace fs = std::filesystem;

void yaz(const fs::path& yol, const std::string& icerik) {
    std::ofstream f(yol, std::ios::binary | std::ios::trunc);
    f << icerik;
}

// A block nested six deep, ten inserts a level: a million lines.
std::string blok_bombasi() {
    using namespace fikstur;
    std::vector<Blok> bloklar{{"B0", {cizgi(0, 0, 1, 0)}}};
    for (int i = 1; i <= 6; ++i) {
        std::vector<Gruplar> on;
        for (int j = 0; j < 10; ++j) on.push_back(ekleme("B" + std::to_string(i - 1), j, 0));
        bloklar.push_back({"B" + std::to_string(i), on});
    }
    return dxf_metni({ekleme("B6", 0, 0)}, 4, bloklar);
}

pencere_resmi::Kayit bozuk_kaydi("bozuk", [](Ortam& o) {
    using namespace std::chrono_literals;
    panelleri_bagla();
    auto klasor = o.tut(std::make_shared<pencere_resmi::YolKlasoru>("pencere_resmi_bozuk"));
    const fs::path k = klasor->yol;
    // The boxes are answered without a window; what they would show is read.
    Kutular kutular;
    kutular.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
        pencere_resmi::gorulen_ekle("mesaj", t(baslik));
        pencere_resmi::gorulen_ekle("mesaj", t(metin));
    };
    kutular.evet_hayir_iptal = [](const std::string&, const std::string& baslik, const std::string& metin) {
        pencere_resmi::gorulen_ekle("soru", t(baslik));
        pencere_resmi::gorulen_ekle("soru", t(metin));
        return std::optional<bool>(false);
    };
    kutular.dosya = [](const std::string&, const Kutular::DosyaSorusu&) { return std::string(); };
    auto n = o.tut(std::make_shared<NestPenceresi>(o.y, ".", nullptr, ornek::iki_levhali(), kutular));
    if (o.genislik > 0 && o.yukseklik > 0) {
        o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        o.y.cagir("wm", "geometry", n->pen(), std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    }
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, 5000ms);

    // Drawings: each fails to read; one box names them all.
    yaz(k / "blok.dxf", blok_bombasi());
    yaz(k / "cizgi.dxf", fikstur::dxf_metni({fikstur::cizgi(0, 0, 1e300, 0)}));
    yaz(k / "yazi.dxf", "bu bir çizim değil\n");
    yaz(k / "bos.dxf", "");
    _dxf_ekle(*n, {(k / "blok.dxf").string(), (k / "cizgi.dxf").string(), (k / "yazi.dxf").string(),
                   (k / "bos.dxf").string()},
              false);
    // Projects: each refused with its reason, the job left as it was.
    yaz(k / "metin.nest", "bu bir proje değil");
    yaz(k / "kesik.nest", "{\"surum\": 2, \"parcalar\": [");
    yaz(k / "parcasiz.nest", "{\"surum\": 2}");
    yaz(k / "bozuk_parca.nest", "{\"surum\": 2, \"parcalar\": [{\"ad\": \"Kapak\", \"dis\": \"yok\"}]}");
    for (const char* ad : {"metin.nest", "kesik.nest", "parcasiz.nest", "bozuk_parca.nest", "olmayan.nest"})
        n->_proje_ac((k / ad).string());
    return n->pen();
});

}  // namespace
