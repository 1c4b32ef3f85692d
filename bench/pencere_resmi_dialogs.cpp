// The dialogs folder's windows for the window picture tool: the keypad open
// under a number box, the general machine parameters tab on the machine's
// default profile, and each general dialog on a job's default settings.
#include "bench/pencere_resmi.h"
#include "cam/parametre.h"
#include "dialogs/genel_diyaloglar.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/parametre_arayuz.h"
#include "dialogs/sayi_kutusu.h"

#include <memory>
#include <string>

namespace {

using namespace velmorak;
using namespace velmorak::dialogs;
using pencere_resmi::Kayit;
using pencere_resmi::Ortam;
using pencere_resmi::gorunur_sahip;

Kayit tus_takimi("tus_takimi", [](Ortam& o) {
    o.y.cagir("toplevel", ".kutu");
    o.y.cagir("wm", "geometry", ".kutu", "220x60+900+300");
    auto k = o.tut(std::make_shared<SayiKutusu>(o.y, ".kutu.k"));
    o.y.cagir("pack", k->yol(), "-padx", 20, "-pady", 10);
    k->set("12,5");
    k->hizli({"1000", "2000", "3000", "5000", "6000", "9000"});
    o.y.bekle([&] { return o.y.cagir("winfo", "viewable", k->yol()).mantik(); }, std::chrono::seconds(5));
    return k->ac()->pen();
});

Kayit genel_parametreler("genel_parametreler", [](Ortam& o) {
    auto m = o.tut(std::make_shared<Json>(VARSAYILAN_MAKINE));
    makine_profili_penceresi(o.y, ".genel", gorunur_sahip(o));
    // the dialog's buttons under its parameters
    o.y.cagir("ttk::frame", ".genel.alt");
    o.y.cagir("pack", ".genel.alt", "-side", "bottom", "-fill", "x", "-padx", 8, "-pady", tk::liste(0, 8));
    o.y.cagir("ttk::button", ".genel.alt.iptal", "-text", "İptal");
    o.y.cagir("pack", ".genel.alt.iptal", "-side", "right");
    o.y.cagir("ttk::button", ".genel.alt.tamam", "-text", "✔  Tamam(O)");
    o.y.cagir("pack", ".genel.alt.tamam", "-side", "right", "-padx", 6);
    auto g = o.tut(std::make_shared<GenelParametreler>(o.y, ".genel.g", *m));
    o.y.cagir("pack", g->yol(), "-fill", "both", "-expand", 1);
    return std::string(".genel");
});

template <auto Kurucu>
std::string diyalog(Ortam& o) {
    auto a = o.tut(std::make_shared<Json>(Json::object()));
    auto d = o.tut(std::shared_ptr<Diyalog>(Kurucu(o.y, gorunur_sahip(o), *a).release()));
    d->ac(false);
    return d->pen();
}

Kayit oto_artik("oto_artik_yolu", diyalog<oto_artik_yolu_kur>);
Kayit artik_cizim("artik_cizim_param", diyalog<artik_cizim_param_kur>);
Kayit iskelet("iskelet_kir", diyalog<iskelet_kir_kur>);
Kayit iskelet_ciz("iskelet_ciz_param", diyalog<iskelet_ciz_param_kur>);
Kayit rapor("rapor_parametreleri", diyalog<rapor_parametreleri_kur>);

// The options dialog on one of its pages ("" for the first).
std::string secenekler(Ortam& o, const std::string& sayfa) {
    auto a = o.tut(std::make_shared<Json>(Json::object()));
    auto d = o.tut(std::make_shared<Secenekler>(o.y, gorunur_sahip(o), *a));
    d->makineler.push_back(Json{{"ad", "Lazer 1"}, {"sistem", "CypCut"}, {"x", 3000.0}, {"y", 1500.0}});
    d->_makine_listele();
    d->ac(false);
    if (!sayfa.empty()) {
        o.y.cagir("update");  // the first page is chosen when the dialog shows
        d->_goster_sayfa(sayfa);
    }
    return d->pen();
}

Kayit secenek("secenekler", [](Ortam& o) { return secenekler(o, ""); });
Kayit secenek_kisayol("secenekler_kisayol", [](Ortam& o) { return secenekler(o, "Kısayol ayarları"); });
Kayit secenek_makine("secenekler_makine", [](Ortam& o) { return secenekler(o, "Cihaz yöneticisi/Makine"); });

}  // namespace
