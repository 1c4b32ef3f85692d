// Windows of the home screen and of drawing import for the window picture
// tool: the home screen with five recent projects and a library of sample
// parts ("ana_ekran", its library, cutting-parameter and price sections
// "ana_ekran_kutuphane", "ana_ekran_parametre", "ana_ekran_fiyat"), the file
// chooser on the sample drawings with one selected ("dosya_secici") and the
// progress window of reading several drawings ("okuma_ilerleme").
#include "bench/pencere_resmi.h"

#include "app/ana_ekran.h"
#include "app/fiyat_araci_baglantisi.h"
#include "app/uygulama.h"
#include "core/json.h"
#include "import/pencere/dosya_secici.h"
#include "system/uygulama_yollari.h"
#include "tests/quote/ornek_sonuc.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include "import/pencere/okuma_penceresi.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

using namespace velmorak;
using namespace std::chrono_literals;
using pencere_resmi::Ortam;
namespace fs = std::filesystem;

// A sample project: one sheet with copies of a flange (a disc with holes)
// and of a bracket.
Json ornek_proje(double g, double h, int flans, int braket) {
    auto daire = [](double cx, double cy, double r) {
        // The 48 points lie 7.5 degrees apart, and the last one (i = 47, 352.5 degrees) stops
        // short of the first, so the start point is not repeated to close the ring.
        Json p = Json::array();
        for (int i = 0; i < 48; ++i)
            p.push_back(Json::array({cx + r * std::cos(i * M_PI / 24), cy + r * std::sin(i * M_PI / 24)}));
        return p;
    };
    Json f = Json::object();
    // Centred on (150, 150) with radius 150, the disc fills 0 to 300 on both axes. Its small holes
    // sit 110 from the centre, spanning 95 to 125, so they clear both the middle hole (60) and the
    // rim.
    f["dis"] = daire(150, 150, 150);
    f["delikler"] = Json::array({daire(150, 150, 60), daire(150, 40, 15), daire(150, 260, 15)});
    Json b = Json::object();
    b["dis"] = Json::array({Json::array({0, 0}), Json::array({400, 0}), Json::array({400, 80}), Json::array({80, 80}),
                            Json::array({80, 300}), Json::array({0, 300})});
    b["delikler"] = Json::array({daire(40, 40, 12), daire(360, 40, 12)});
    // The order matters: the copies below begin with 0 for the flange and 1 for the bracket,
    // matching the positions here.
    Json parcalar = Json::array({Json{{"geo", f}}, Json{{"geo", b}}});
    Json kopyalar = Json::array();
    // Four flanges go in a row at a pitch of 320, the 300 diameter plus a gap of 20. Copy i = 5
    // lands at x = 20 + 320 * 1 = 340, y = 340.
    for (int i = 0; i < flans; ++i) kopyalar.push_back(Json::array({0, 0, false, 20 + 320 * (i % 4), 20 + 320 * (i / 4)}));
    // Brackets start at the right edge and step left by 90: on a 3000 x 1500 sheet the third one
    // gets x = 3000 - 20 - 180 = 2800, y = 1080.
    for (int i = 0; i < braket; ++i)
        kopyalar.push_back(Json::array({1, 90, false, g - 20 - 90 * i, h - 420}));
    Json levha = Json::object();
    levha["g"] = g;
    levha["y"] = h;
    levha["parcalar"] = kopyalar;
    Json p = Json::object();
    p["parcalar"] = parcalar;
    p["levhalar"] = Json::array({levha});
    return p;
}

std::shared_ptr<app::Uygulama> ana_ekran_kur(Ortam& o, const std::string& bolum) {
    // The process id keeps runs going on at the same time apart. The priced-result window builds
    // this same path again, so the two must change together.
    const fs::path veri = fs::temp_directory_path() / ("pencere_resmi_ana_" + std::to_string(::getpid()));
    fs::create_directories(veri / "isler");
    fs::create_directories(veri / "kutuphane");
    program_klasoru_ayarla(veri);
    struct Ornek {
        const char* ad;
        double g, h;
        int flans, braket;
    };
    Json son = Json::array();
    for (const Ornek& p : {Ornek{"flans_siparisi_2024.nest", 3000, 1500, 8, 3}, Ornek{"kapak_plakasi.nest", 2500, 1250, 4, 0},
                           Ornek{"braket_seti_A.nest", 2000, 1000, 0, 6}, Ornek{"deneme_kesimi.nest", 1500, 3000, 2, 2},
                           Ornek{"musteri_Yilmaz_makine_parcalari_son.nest", 3000, 1500, 5, 5}}) {
        const fs::path yol = veri / "isler" / p.ad;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the application can open it.
        std::ofstream(yol) << json_yaz(ornek_proje(p.g, p.h, p.flans, p.braket));
        son.push_back(yol.string());
    }
    for (const char* ad : {"cq__gear.dxf", "osc__polygon-many-holes.dxf", "skd__1x1rectangle.dxf",
                           "osc__ellipse-arc-rot.dxf", "vor__250_Deck_Panel.dxf"}) {
        // With the error code overload a sample that cannot be copied does not throw; the library
        // just holds one part fewer.
        std::error_code e;
        fs::copy_file(o.veri / "dxf-samples" / ad, veri / "kutuphane" / ad, fs::copy_options::overwrite_existing, e);
    }
    Json ayarlar = Json::object();
    ayarlar["son_dosyalar"] = son;
    ayarlar["parca_kutuphanesi"] = (veri / "kutuphane").string();
    std::ofstream(veri / "ayarlar.json") << json_yaz(ayarlar);
    app::UygulamaSecenekleri s;
    s.ayar_dosyasi = veri / "ayarlar.json";
    s.zaman.acilis = 40;
    s.zaman.surum_denetimi = false;
    s.tek_kopya_dinle = false;
    s.ekran_goruntusu = false;
    s.cokme_yakala = false;
    app::fiyat_aracini_bagla();
    // This is the app namespace's function of the same name, not a recursive call. Both set-up
    // calls come before the application object is built.
    app::ana_ekran_kur();
    // The Ortam shares ownership, so the application outlives this function even when the caller
    // drops the returned pointer.
    auto u = o.tut(std::make_shared<app::Uygulama>(o.y, s));
    u->acilis_baslat();
    o.y.bekle([&] { return !u->adimlar().empty(); }, 10s);
    // The cast is unchecked, so the object held there must be an AnaEkran. When it is null,
    // choosing the section and waiting for its pictures are skipped.
    auto* e = static_cast<app::AnaEkran*>(u->ana_ekran_nesnesi.get());
    if (e) {
        if (bolum != e->bolum()) e->bolum_sec(bolum);
        // The tool's own settling ends after five quiet rounds of 40 ms, which pending pictures
        // could outlast, so they are waited for here.
        o.y.bekle([&] { return e->bekleyen_resim() == 0; }, 30s);
    }
    return u;
}

// The home screen on one of its sections.
pencere_resmi::Kurucu bolumde(const char* bolum) {
    // Only the pointer is captured and the lambda runs later, from main, so the argument must
    // outlive this call, as string literals do. Returning "." makes main show the root window it
    // had withdrawn.
    return [bolum](Ortam& o) {
        ana_ekran_kur(o, bolum);
        return std::string(".");
    };
}

// These registrars run before main and fill a map created on first use, so the order of source
// files does not matter. A name registered twice keeps only the later builder.
pencere_resmi::Kayit ana_ekran("ana_ekran", bolumde("son"));
pencere_resmi::Kayit ana_ekran_kutuphane("ana_ekran_kutuphane", bolumde("kutuphane"));
pencere_resmi::Kayit ana_ekran_parametre("ana_ekran_parametre", bolumde("parametre"));
pencere_resmi::Kayit ana_ekran_fiyat("ana_ekran_fiyat", bolumde("fiyat"));

// The price section after a result file with layouts was priced: the view
// with its boxes and four buttons, taller than a laptop screen leaves.
pencere_resmi::Kayit ana_ekran_fiyat_sonuc("ana_ekran_fiyat_sonuc", [](Ortam& o) {
    auto u = ana_ekran_kur(o, "fiyat");
    const fs::path dosya = fs::temp_directory_path() / ("pencere_resmi_ana_" + std::to_string(::getpid())) /
                           "siparis_2024_musteri_Yilmaz.nrp2";
    // The folder exists only because ana_ekran_kur has already run.
    test::ornek_sonuc_yaz(dosya);
    if (u->app()) u->app()->dosyayi_isle(dosya.string());
    o.y.cagir("update");
    return std::string(".");
});

pencere_resmi::Kayit dosya_secici("dosya_secici", [](Ortam& o) {
    const std::string klasor = (o.veri / "dxf-samples").string();
    auto s = o.tut(std::make_shared<dosya_listesi::DosyaSecici>(o.y, pencere_resmi::gorunur_sahip(o), klasor));
    // The size lasts when --size is absent, since main then sets only the position "+0+0"; the
    // offset of 20 is replaced either way.
    o.y.cagir("wm", "geometry", s->pen(), "1040x620+20+20");
    o.y.cagir("update");
    // The tree is addressed by full file path, so this must be spelled as the chooser spells its
    // row ids.
    const std::string secilen = (o.veri / "dxf-samples" / "cq__gear.dxf").string();
    o.y.cagir(s->agac(), "selection", "set", secilen);
    o.y.cagir(s->agac(), "see", secilen);
    // A line break in the information label is the sign that the details of the selected drawing
    // have arrived.
    o.y.bekle([&] { return o.y.cagir(s->bilgi(), "cget", "-text").metin().find('\n') != std::string::npos; }, 20s);
    return s->pen();
});

// Five drawings: two read at once, the third held, so the picture shows
// the batch under way.
pencere_resmi::Kayit okuma_ilerleme("okuma_ilerleme", [](Ortam& o) {
    std::vector<std::string> yollar;
    for (const char* ad : {"cq__gear.dxf", "osc__polygon-many-holes.dxf", "vor__250_Deck_Panel.dxf",
                           "skd__1x1rectangle.dxf", "osc__ellipse-arc-rot.dxf"})
        yollar.push_back((o.veri / "dxf-samples" / ad).string());
    // An atomic cannot be copied; behind a shared pointer the reader can be, and its copies still
    // count together.
    auto okuyucu = [n = std::make_shared<std::atomic<int>>(0)](const std::string& yol) {
        // Calls are counted in the order they arrive, not by place in the list. The 60 s hold
        // outlasts the 20 s wait below, so the batch is still unfinished when that wait ends.
        if (++*n > 2) std::this_thread::sleep_for(60s);
        return yukleme::_analiz(yol, std::nullopt, Json());
    };
    const std::string ust = pencere_resmi::gorunur_sahip(o);
    // This replaces the small size and out-of-the-way position gorunur_sahip gave the owner, and
    // the update applies it before the progress window is built.
    o.y.cagir("wm", "geometry", ust, "700x450+0+0");
    o.y.cagir("update");
    auto p = o.tut(std::make_shared<yukleme::Okuma_penceresi>(o.y, ust, yollar, yukleme::planla(yollar, {}), okuyucu));
    o.y.bekle([&] { return p->sayi() >= 2; }, 20s);
    return p->pen();
});

}  // namespace
