// The nesting window's settings forms for the window picture tool, each by its
// function name, opened on a small sample job's settings, material, part,
// stock and nested sheet.
#include "bench/pencere_resmi.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/oto_teknik.h"
#include "dialogs/teknik_diyaloglari.h"
#include "dialogs/yuva_diyaloglari.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"
#include "nest_window/levha_cizimi.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace velmorak;
using namespace velmorak::dialogs;
using pencere_resmi::Kayit;
using pencere_resmi::Ortam;

// A visible owner window out of the picture (a transient dialog stays hidden
// with the tool's withdrawn root window).
std::string sahip(Ortam& o) {
    // Tk refuses a second toplevel of the same path, so a later call gets the window that already
    // stands.
    if (!o.y.var_mi(".nsahip")) {
        o.y.cagir("toplevel", ".nsahip");
        o.y.cagir("wm", "geometry", ".nsahip", "900x700+10+10");
        // Lets Tk map the owner before a dialog is made transient to it.
        o.y.cagir("update");
    }
    return ".nsahip";
}

// A flange of 200 x 120 mm with four holes.
std::shared_ptr<Parca> ornek_parca() {
    std::vector<Nokta_listesi> delikler;
    // The first pair is spelled out because the element type is deduced from it; the bare braces
    // after it follow that type. Each centre lies 20 mm in from the two nearest edges of the
    // plate.
    for (auto [cx, cy] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 100.0}, {180.0, 100.0}}) {
        Nokta_listesi d;
        // 24 points at steps of pi/12, 15 degrees, on a radius of 6 mm. The last stands at 345
        // degrees: the first point is not repeated to close the ring, just as the outer contour
        // lists its four corners once.
        for (int i = 0; i < 24; ++i)
            d.push_back({cx + 6.0 * std::cos(i * M_PI / 12), cy + 6.0 * std::sin(i * M_PI / 12)});
        delikler.push_back(d);
    }
    auto p = std::make_shared<Parca>("Flanş 200", "/is/cizimler/flans_200.dxf",
                                     Nokta_listesi{{0, 0}, {200, 0}, {200, 120}, {0, 120}}, delikler,
                                     std::vector<Nokta_listesi>{}, std::vector<VarlikRef>{}, Nokta{0, 0});
    p->adet = 12;
    return p;
}

// The job is handed to the Ortam as well as returned, so it outlives the calling function; the
// plate window below works on a reference into it.
std::shared_ptr<Is> ornek_is(Ortam& o) {
    auto is = o.tut(std::make_shared<Is>());
    // Leaves exactly the three stocks below, whatever a new job starts with.
    is->stoklar.clear();
    is->stoklar.emplace_back("DKP 3000x1500", 3000.0, 1500.0, std::nullopt, false, std::nullopt);
    is->stoklar.emplace_back("DKP 2500x1250", 2500.0, 1250.0, 8, false, 12.0);
    is->stoklar.emplace_back("Artık 1200x800", 1200.0, 800.0, 1, true, std::nullopt);
    // back() is the remnant just added, so this has to stay behind the last emplace_back. The list
    // then shows an inactive stock beside two others.
    is->stoklar.back().aktif = false;
    is->parca_ekle({ornek_parca()});
    return is;
}

// The form builder is a template argument, so form<parca> is a plain function taking only the
// Ortam, which is what a Kayit is given. A new settings form needs one builder and one Kayit line.
template <AyarFormu (*Form)(Ortam&)>
std::string form(Ortam& o) {
    auto d = o.tut(std::make_shared<AyarDiyalogu>(o.y, sahip(o), Form(o)));
    return d->p();
}

// front() is the flange, the one part ornek_is adds.
AyarFormu parca(Ortam& o) { return parca_formu(*ornek_is(o)->parcalar.front(), DONME_SECENEKLERI()); }
// The null pointer means that no existing stock is handed over to fill the form.
AyarFormu stok(Ortam&) { return stok_formu(nullptr); }
AyarFormu malzeme(Ortam& o) { return malzeme_formu(ornek_is(o)->malzeme, {"oksijen", "azot", "hava"}); }
AyarFormu teknoloji(Ortam& o) {
    return teknoloji_formu(Json{{"hiz", 3.2}, {"delme", 0.5}, {"bos_hareket_hizi", 50.0}},
                           nest::gosterilen_malzeme_etiketi(*ornek_is(o)));
}
AyarFormu giris(Ortam&) { return giris_formu(IS_VARSAYILAN_AYARLAR()); }
AyarFormu mikro(Ortam&) { return mikro_formu(IS_VARSAYILAN_AYARLAR()); }
AyarFormu sogutma(Ortam&) { return sogutma_formu(IS_VARSAYILAN_AYARLAR()); }
AyarFormu kerf(Ortam&) { return kerf_formu(IS_VARSAYILAN_AYARLAR()); }
AyarFormu iskelet(Ortam&) { return iskelet_formu(IS_VARSAYILAN_AYARLAR()); }
AyarFormu etiket(Ortam&) { return etiket_formu(IS_VARSAYILAN_AYARLAR()); }
AyarFormu siralama(Ortam&) { return siralama_formu(IS_VARSAYILAN_AYARLAR()); }
AyarFormu dizilim(Ortam&) { return dizilim_formu(IS_VARSAYILAN_AYARLAR(), DONME_SECENEKLERI()); }
// This and ortak_dizi open the same form and differ only in the flag, so that both of its faces
// get a picture.
AyarFormu dizi(Ortam&) { return dizi_formu(false, 5.0); }
AyarFormu ortak_dizi(Ortam&) { return dizi_formu(true, 5.0); }

Kayit k1("parca_ozellikleri", form<parca>);
Kayit k2("stok_diyalogu", form<stok>);
Kayit k3("malzeme_diyalogu", form<malzeme>);
Kayit k4("teknoloji_diyalogu", form<teknoloji>);
Kayit k5("giris_diyalogu", form<giris>);
Kayit k6("mikro_diyalogu", form<mikro>);
Kayit k7("sogutma_diyalogu", form<sogutma>);
Kayit k8("kerf_diyalogu", form<kerf>);
Kayit k9("iskelet_diyalogu", form<iskelet>);
Kayit k10("etiket_diyalogu", form<etiket>);
Kayit k11("siralama_diyalogu", form<siralama>);
Kayit k12("dizilim_parametreleri", form<dizilim>);
Kayit k13("dizi_diyalogu", form<dizi>);
Kayit k14("dizi_diyalogu_ortak", form<ortak_dizi>);
Kayit k15("kisayollar", [](Ortam& o) { return kisayol_yardimi(o.y, sahip(o)); });
Kayit k16("plaka_degistir", [](Ortam& o) {
    auto is = ornek_is(o);
    // Both placements refer to part 0, the flange, once unturned and once at 90 degrees. The count
    // of 2 set below makes this one layout stand for two sheets.
    Levha l(1, 2500.0, 1250.0, {Yerlesim{0, 0.0, false, 10.0, 10.0}, Yerlesim{0, 90.0, false, 400.0, 10.0}});
    l.adet = 2;
    is->levhalar.push_back(l);
    // The window gets the sheet inside the job, not the local l, which ends with this function.
    // Adding another sheet after this could move the list's storage and leave the reference
    // dangling.
    auto d = o.tut(std::make_shared<PlakaDegistir>(o.y, sahip(o), *is, is->levhalar.back(), 1));
    return d->pen();
});

// The technique windows on the kit, built and shown without waiting.
template <std::unique_ptr<Diyalog> (*Kur)(tk::Yorumlayici&, const std::string&, const Json&)>
std::string teknik(Ortam& o) {
    // The builder returns a unique_ptr; ownership passes to a shared_ptr, so that the Ortam keeps
    // the dialog alive after this function has returned its path.
    auto d = o.tut(std::shared_ptr<Diyalog>(Kur(o.y, sahip(o), IS_VARSAYILAN_AYARLAR()).release()));
    d->ac(false);
    return d->pen();
}

Kayit t1("giris_parametreleri", teknik<giris_parametreleri_kur>);
Kayit t2("sifir_referansi", teknik<sifir_referansi_kur>);
Kayit t4("telafi", teknik<telafi_kur>);
Kayit t5("mikro_duzenle", teknik<mikro_duzenle_kur>);
Kayit t6("oto_mikro", teknik<oto_mikro_kur>);
Kayit t7("mikro_degistir", teknik<mikro_degistir_kur>);
Kayit t8("uzun_kenar_mikro", teknik<uzun_kenar_mikro_kur>);
Kayit t9("capraz_mikro", teknik<capraz_mikro_kur>);
Kayit t10("cizgiyle_mikro", teknik<cizgiyle_mikro_kur>);
Kayit t11("oto_sogutma", teknik<oto_sogutma_kur>);
Kayit t12("kapama_ayarlari", [](Ortam& o) {
    // A copy, so the rules added here stay out of the defaults the other windows open on.
    Json a = IS_VARSAYILAN_AYARLAR();
    // The ranges meet at 50: a w and h of 30 fall under the first rule with a boy of 0.3, a w and
    // h of 60 under the second with 0.8.
    a["kapama_kurallari"] = Json::array(
        {Json{{"tip", "Boşluk"}, {"w0", 0}, {"w1", 50}, {"h0", 0}, {"h1", 50}, {"boy", 0.3}, {"dis", true}, {"ic", true}},
         Json{{"tip", "Boşluk"}, {"w0", 50}, {"w1", 99999}, {"h0", 50}, {"h1", 99999}, {"boy", 0.8}, {"dis", true},
              {"ic", true}}});
    auto d = o.tut(std::make_shared<KapamaPenceresi>(o.y, sahip(o), a, "Boşluk"));
    d->ac(false);
    return d->pen();
});
// The automatic technique tab in a window of its own, on a page given by the
// name after "oto_teknik_" (the lead-in page without one).
std::string oto_teknik_sayfasi(Ortam& o, const std::string& sayfa) {
    // The path is fixed and is not checked as in sahip, so this can run once while the window
    // stands. It is a plain toplevel and needs no owner.
    o.y.cagir("toplevel", ".oto");
    o.y.cagir("wm", "title", ".oto", "Otomatik teknik");
    auto t = o.tut(std::make_shared<OtoTeknik>(o.y, ".oto", IS_VARSAYILAN_AYARLAR()));
    o.y.cagir("pack", t->cerceve(), "-fill", "both", "-expand", 1);
    // The page name is the id of a row in the tab's tree. An empty name leaves the selection the
    // tab opened with. The update below lets the tree's selection event run, so the chosen page is
    // the one shown.
    if (!sayfa.empty()) o.y.cagir(t->agac, "selection", "set", std::vector<std::string>{sayfa});
    o.y.cagir("update");
    return std::string(".oto");
}
Kayit t13("oto_teknik", [](Ortam& o) { return oto_teknik_sayfasi(o, ""); });
Kayit t14("oto_teknik_tazminat", [](Ortam& o) { return oto_teknik_sayfasi(o, "tazminat"); });
Kayit t15("oto_teknik_kose", [](Ortam& o) { return oto_teknik_sayfasi(o, "kose"); });
Kayit t16("oto_teknik_mikro", [](Ortam& o) { return oto_teknik_sayfasi(o, "mikro"); });
Kayit t17("oto_teknik_sogutma", [](Ortam& o) { return oto_teknik_sayfasi(o, "sogutma"); });
Kayit t18("oto_teknik_kapama", [](Ortam& o) { return oto_teknik_sayfasi(o, "kapama"); });
// The nest windows on a job's settings (their groups completed there).
template <std::unique_ptr<Diyalog> (*Kur)(tk::Yorumlayici&, const std::string&, Json&)>
std::string yuva(Ortam& o) {
    // These builders take the settings as a changeable reference, unlike the technique windows.
    // The copy is therefore held by the Ortam: a local one would be gone while the dialog still
    // stands.
    auto a = o.tut(std::make_shared<Json>(IS_VARSAYILAN_AYARLAR()));
    auto d = o.tut(std::shared_ptr<Diyalog>(Kur(o.y, sahip(o), *a).release()));
    d->ac(false);
    return d->pen();
}
Kayit y1("sonucu_ayarla", yuva<sonucu_ayarla_kur>);
Kayit y2("elle_yuva_parametreleri", yuva<elle_yuva_parametreleri_kur>);
Kayit y3("dizi_ayarlari", yuva<dizi_ayarlari_kur>);
Kayit y4("dizi_yuva", yuva<dizi_yuva_kur>);
// Written out because its builder takes a further number, 5.0, and so does not match the signature
// yuva expects.
Kayit y5("parametrik_dizi", [](Ortam& o) {
    auto a = o.tut(std::make_shared<Json>(IS_VARSAYILAN_AYARLAR()));
    auto d = o.tut(std::shared_ptr<Diyalog>(parametrik_dizi_kur(o.y, sahip(o), *a, 5.0).release()));
    d->ac(false);
    return d->pen();
});
Kayit y6("coedge_dizi", yuva<coedge_dizi_kur>);
Kayit y7("otomatik_siralama", yuva<otomatik_siralama_kur>);
// The two sub-windows built over the sequencing window.
template <std::unique_ptr<Diyalog> (*Alt)(Diyalog&)>
std::string sira_alt(Ortam& o) {
    auto a = o.tut(std::make_shared<Json>(IS_VARSAYILAN_AYARLAR()));
    // The sub-window is built from this dialog by reference, so the sequencing window is made and
    // shown first and both are held. The path returned is the sub-window's, which is the one
    // pictured.
    auto d = o.tut(std::shared_ptr<Diyalog>(otomatik_siralama_kur(o.y, sahip(o), *a).release()));
    d->ac(false);
    auto s = o.tut(std::shared_ptr<Diyalog>(Alt(*d).release()));
    s->ac(false);
    return s->pen();
}
Kayit y8("izgara_ayari", sira_alt<_izgara_ayari_kur>);
Kayit y9("gelismis_sira", sira_alt<_gelismis_sira_kur>);
// This builder takes no settings, so it cannot go through teknik; the steps are the same.
Kayit t3("baslangic_kapsami", [](Ortam& o) {
    auto d = o.tut(std::shared_ptr<Diyalog>(baslangic_kapsami_kur(o.y, sahip(o)).release()));
    d->ac(false);
    return d->pen();
});

}  // namespace
