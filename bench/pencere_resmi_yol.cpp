// A scripted road through the nesting window for the window picture tool
// ("yol"): a drawing is imported into the sample job, the job is nested
// again by a short automatic run, a
// result's plate count is raised, the empty-layout menu is filled and the
// sheets go out as G-code and as machine packages into a temporary folder.
// The window is left with the log lines, menus and status texts that road
// wrote, so that the English check reads them as a person would.
#include "bench/pencere_resmi.h"

#include "cam/parametre.h"
#include "nest_window/calistirici.h"
#include "nest_window/cikti.h"
#include "nest_window/kaynak.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "tests/nest_window/ornek_is.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using namespace velmorak::nest;
using pencere_resmi::Ortam;
namespace fs = std::filesystem;

pencere_resmi::Kayit yol_kaydi("yol", [](Ortam& o) {
    using namespace std::chrono_literals;
    panelleri_bagla();
    auto klasor = o.tut(std::make_shared<pencere_resmi::YolKlasoru>("pencere_resmi_yol"));
    // Message boxes and questions are answered without a window: the road
    // reads what the window writes, not what a box would say.
    Kutular kutular;
    kutular.mesaj = [](const std::string&, const std::string&, const std::string&, const std::string&) {};
    kutular.evet_hayir_iptal = [](const std::string&, const std::string&, const std::string&) {
        return std::optional<bool>(true);
    };
    kutular.dosya = [](const std::string&, const Kutular::DosyaSorusu&) { return std::string(); };
    Is is_ = ornek::iki_levhali();
    is_.ayarlar["yuva"] = Json{{"strateji", "Birincil"}, {"kullanim", 0}, {"bosluk_doldur", false},
                               {"son_levha_bosalt", false}, {"desen", "Kapalı"}};
    auto n = o.tut(std::make_shared<NestPenceresi>(o.y, ".", nullptr, std::move(is_), kutular));
    if (o.genislik > 0 && o.yukseklik > 0) {
        o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        o.y.cagir("wm", "geometry", n->pen(), std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    }
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, 5000ms);
    CiktiDurumu& d = cikti_durumu(*n);
    d.evet_hayir = [](const std::string&, const std::string&) { return true; };
    d.klasor = [k = klasor->yol](const std::string&, const std::string&) { return (k / "cikti").string(); };
    d.form = [](dialogs::AyarFormu f) -> std::optional<Json> {
        Json r = Json::object();
        for (const auto& a : f.alanlar)
            if (a.tur != "bilgi") r[a.anahtar] = f.degerler.value(a.anahtar, Json());
        return r;
    };
    d.onizleme = [](std::string, const std::string&, const std::string&) {};
    // Import: one more drawing, taken without the review window.
    _dxf_ekle(*n, {(o.veri / "dxf-samples" / "cq__1001.dxf").string()}, false);
    // Nesting: a short automatic run over every part.
    komut_calistir(*n, "_dizilim", {"tum", "oto"});
    o.y.bekle([&] { return !is_calisiyor(*n); }, 120000ms);
    // Editing: the first result is cut twice, which nests more than asked.
    if (SagPanel* sag = sag_paneli(*n); sag && !n->is_->levhalar.empty()) sag->_levha_adedi(0, 2);
    // Outputs: every sheet as G-code and as a machine package.
    n->tv.aktif = 0;
    komut_calistir(*n, "_gkod_aktar", {"1"});
    komut_calistir(*n, "_makine_aktar", {"lxds", "1"});
    n->_tam_gorunum();
    return n->pen();
});

}  // namespace

namespace velmorak::pencere_resmi {

YolKlasoru::YolKlasoru(const std::string& ad)
    : yol(std::filesystem::temp_directory_path() / (ad + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(yol / "cikti");
    std::filesystem::create_directories(yol / "program");
    Kutuphane::program_klasoru_bagla([k = yol] { return k / "program"; });
}

YolKlasoru::~YolKlasoru() {
    Kutuphane::program_klasoru_bagla(nullptr);
    std::error_code h;
    std::filesystem::remove_all(yol, h);
}

}  // namespace velmorak::pencere_resmi
