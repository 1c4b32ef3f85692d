// The layer parameter window (each of its cutting layer's sub-tabs and the
// curve point editor) and the parameter library window for the window
// picture tool, on a small sample library that is never written.
#include "bench/pencere_resmi.h"
#include "cam/parametre.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/parametre_kutuphanesi.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace velmorak;
using namespace velmorak::dialogs;
using pencere_resmi::Kayit;
using pencere_resmi::Ortam;

Json ornek_kayit(const char* ad, const char* malzeme, double kalinlik, const char* gaz, const char* nozul,
                 double hiz) {
    Json p = bos_parametre(ad);
    p["malzeme"] = malzeme;
    p["kalinlik"] = kalinlik;
    p["gaz"] = gaz;
    p["kesim"]["gaz"] = gaz;
    p["nozul"] = nozul;
    p["kesim"]["hiz"] = hiz;
    p["kaynak"] = std::string(ad) + ".lxds";
    return p;
}

// A library in a folder of its own that the tool never saves.
std::shared_ptr<Kutuphane> ornek_kutuphane(Ortam& o) {
    // The process number in the path keeps two runs at the same time apart. Only the path is built
    // here; the folder is not created.
    const auto klasor = std::filesystem::temp_directory_path() / ("velmorak_resim_" + std::to_string(::getpid()));
    auto kut = o.tut(std::make_shared<Kutuphane>(klasor / "parametre_kutuphanesi.json"));
    kut->ekle(ornek_kayit("2MM DKP S1.5 Oksijen", "DKP", 2.0, "Oksijen", "S1.5", 55.0), false);
    kut->ekle(ornek_kayit("1MM Paslanmaz D1.2 Azot", "Paslanmaz", 1.0, "Azot", "D1.2", 300.0), false);
    kut->ekle(ornek_kayit("5MM DKP D2.0 Oksijen", "DKP", 5.0, "Oksijen", "D2.0", 25.0), false);
    kut->ekle(ornek_kayit("3MM Alüminyum D1.5 Azot", "Alüminyum", 3.0, "Azot", "D1.5", 90.0), false);
    // ornek_kayit has already set the source to "6MM CS D1.5 O2.lxds", so it is replaced below,
    // together with the FSM-only mark, before the record goes into the library.
    Json fsm = ornek_kayit("6MM CS D1.5 O2", "CS", 6.0, "Oksijen", "D1.5", 50.0);
    fsm["yalniz_fsm"] = true;
    fsm["kaynak"] = "6MM CS D1.5 O2.fsm";
    kut->ekle(fsm, false);
    return kut;
}

// The cutting layer's record: two piercing steps, both passes and both curves on.
Json ornek_katman() {
    Json p = ornek_kayit("2MM DKP S1.5 Oksijen", "DKP", 2.0, "Oksijen", "S1.5", 55.0);
    // Runs before the fields below are set, so the values written after it are the ones the window
    // gets.
    tamamla(p);
    // The count has to cover the steps filled in below: 2 for the indexes 0 and 1.
    p["delme"]["kademe_sayisi"] = 2;
    p["delme"]["kademeler"][0]["adim_aktif"] = true;
    p["delme"]["kademeler"][1]["sure"] = 340.0;
    p["film"]["aktif"] = true;
    p["sogutma"]["aktif"] = true;
    // A curve is an array of number pairs whose first numbers rise from 0 to 100: 0, 40, 100 here
    // and 0, 50, 100 for the frequency below.
    p["egriler"]["guc"] = Json{{"aktif", true}, {"noktalar", Json::parse("[[0, 30], [40, 60], [100, 100]]")}, {"oz", Json::object()}};
    p["egriler"]["frekans"] =
        Json{{"aktif", true}, {"noktalar", Json::parse("[[0, 100], [50, 70], [100, 50]]")}, {"oz", Json::object()}};
    p["notlar"] = "Sabah vardiyası: nozul temizlendikten sonra.";
    return p;
}

// Shared by the pictures of this window. The window gets the library as a bare pointer, so the
// library must live as long as the window does; ornek_kutuphane has already handed it to o, which
// holds it after this function returns.
std::shared_ptr<KatmanParametreleri> katman_penceresi(Ortam& o) {
    auto kut = ornek_kutuphane(o);
    // Only "kesim" gets a record; "tabaka" is named in the layer list below without one. "kesim"
    // must stay first in that list, because alt_sekme and the curve picture take the first entry
    // of sekmeler as the cutting layer.
    Json katmanlar{{"kesim", ornek_katman()}};
    Json malzeme{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "Oksijen"}};
    return o.tut(std::make_shared<KatmanParametreleri>(o.y, pencere_resmi::gorunur_sahip(o), katmanlar, malzeme,
                                                       std::vector<std::string>{"kesim", "tabaka"}, Json(),
                                                       kut.get()));
}

// The window with its cutting layer's sub-tab `sayfa` selected.
std::string alt_sekme(Ortam& o, const char* sayfa) {
    auto w = katman_penceresi(o);
    KatmanSekmesi& s = *w->sekmeler.front().second;
    // Two notebooks are nested: the outer one has to show the layer's tab before a page chosen in
    // the inner one can be seen.
    o.y.cagir(w->nb, "select", s.yol());
    // The page is addressed by its widget path, so `sayfa` must be the widget's own name and not
    // its caption: "delme" selects s.nb + ".delme". Tk raises an error for a path that is not a
    // tab.
    o.y.cagir(s.nb, "select", s.nb + "." + sayfa);
    return w->pen;
}

// Selects no tab, so the picture shows the window as it opens.
Kayit katman("katman_parametre", [](Ortam& o) {
    auto w = katman_penceresi(o);
    return w->pen;
});
Kayit genel("katman_parametre_genel", [](Ortam& o) {
    auto w = katman_penceresi(o);
    o.y.cagir(w->nb, "select", w->genel->yol());
    return w->pen;
});
// The second argument is the page's widget name and can differ from the picture's name:
// "katman_parametre_tabaka" opens the page "film" of the cutting layer, not the layer "tabaka".
Kayit kesim("katman_parametre_kesim", [](Ortam& o) { return alt_sekme(o, "kes"); });
Kayit delme("katman_parametre_delme", [](Ortam& o) { return alt_sekme(o, "delme"); });
Kayit tabaka("katman_parametre_tabaka", [](Ortam& o) { return alt_sekme(o, "film"); });
Kayit sogutma("katman_parametre_sogutma", [](Ortam& o) { return alt_sekme(o, "sogutma"); });
// Returns the path of the curve editor instead of the parameter window's. egri_penceresi is
// therefore read only after _egri_duzenle has run.
Kayit egriler("katman_parametre_egriler", [](Ortam& o) {
    auto w = katman_penceresi(o);
    KatmanSekmesi& s = *w->sekmeler.front().second;
    o.y.cagir(w->nb, "select", s.yol());
    s._egri_duzenle();
    return s.egri_penceresi;
});

Kayit kutuphane("parametre_kutuphanesi", [](Ortam& o) {
    auto kut = ornek_kutuphane(o);
    // Of the five library records only "2MM DKP S1.5 Oksijen" has both this thickness and this
    // gas.
    Json oneri{{"kalinlik", 2.0}, {"gaz", "Oksijen"}};
    auto w = o.tut(std::make_shared<KutuphanePenceresi>(o.y, pencere_resmi::gorunur_sahip(o), kut.get(), false, oneri));
    return w->pen;
});

}  // namespace

namespace {

// The call returns the window's path directly, so there is no window object to hand to o.
velmorak::pencere_resmi::Kayit yardim("makineden_parametre_yardimi", [](velmorak::pencere_resmi::Ortam& o) {
    return velmorak::dialogs::makineden_parametre_yardimi(o.y, pencere_resmi::gorunur_sahip(o));
});

}  // namespace
