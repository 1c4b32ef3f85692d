/*
 * Builds the three part-list dialogs out of the shared Diyalog kit. For each one, a `_kur`
 * function fills a Json object with starting values, creates the dialog from it and adds controls
 * tied to those values by key, so a control's key has to match a key in that object. The plain
 * function of the same name builds the dialog, shows it and passes on what goster() returns. The
 * code keeps no state between calls and applies nothing to the parts; acting on the returned scope
 * and values is left to the caller.
 */
#include "dialogs/parca_listesi_diyaloglari.h"

#include "core/dil.h"

namespace velmorak::dialogs {

namespace {

// The three buttons share the field "kapsam", so picking one releases the others. The dialog's
// starting values must already hold one of the three codes, which both callers derive from
// `gecerli_var`. The label is display text only; the result carries the code, such as "secili".
void kapsam_grubu(Diyalog& d) {
    tk::Yorumlayici& y = d.yorumlayici();
    const std::string c = d.cerceve(d.govde(), "Kapsam");
    for (const auto& [metin, deger] : std::vector<std::pair<const char*, const char*>>{
             {"Geçerli parça", "gecerli"}, {"Seçili parçalar", "secili"}, {"Tüm parçalar", "tumu"}})
        y.cagir("pack", d.radyo(c, metin, "kapsam", deger), "-side", "left", "-padx", tk::liste(0, 12));
}

// A click into the field selects its value, as the keypad's first key
// replaces it: typing 10 gives 10, not 1 put into the middle of the old
// value. Entry's own click clears the selection after the focus arrives,
// so the selection is made once that click is done.
void odakta_sec(tk::Yorumlayici& y, const std::string& giris) {
    y.bagla(giris, "<FocusIn>", [&y, giris](tk::Olay&) {
        y.bosta([&y, giris] {
            // The field may be destroyed between the focus event and the idle call, and a Tk
            // command on a missing widget raises an error.
            if (!y.var_mi(giris)) return;
            y.cagir(giris, "selection", "range", 0, "end");
            y.cagir(giris, "icursor", "end");
        }).birak();
    });
}

}  // namespace

std::unique_ptr<Diyalog> adet_degistir_kur(tk::Yorumlayici& y, const std::string& ust, bool gecerli_var) {
    // Without a current part the scope starts at "secili", so the dialog does not open on a choice
    // that has nothing to act on.
    Json ilk = {{"kapsam", gecerli_var ? "gecerli" : "secili"}, {"islem", "Artır"}, {"deger", 1}};
    auto d = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari("Parça adedini değiştir", "Parça adedini değiştir",
                      "Geçerli, seçili veya tüm parçaların planlanan adedini toplu değiştirir.", ilk, 380, 330));
    kapsam_grubu(*d);
    const std::string c = d->cerceve(d->govde(), "İşlem");
    // "Böl" divides here; the drawing editor's "Böl" splits a line, and the
    // English table gives that one
    for (const char* islem : {"Artır", "Azalt", "Çarp", "Böl", "Sabit"}) {
        // Only the label changes with the language. The value passed to radyo stays "Böl", so
        // callers compare the result with the same words in either language.
        const std::string etiket = std::string_view(islem) == "Böl" && t_dili() == "en" ? "Divide" : islem;
        y.cagir("pack", d->radyo(c, etiket, "islem", islem), "-side", "left", "-padx", tk::liste(0, 8));
    }
    const Oge s = d->sayi(d->govde(), "Değer:", "deger");
    y.cagir("pack", s.yol, "-anchor", "w", "-pady", 6);
    if (const SayiKutusu* k = d->kutu("deger")) odakta_sec(y, k->giris());
    return d;
}

std::optional<Json> adet_degistir(tk::Yorumlayici& y, const std::string& ust, bool gecerli_var) {
    // The dialog is a temporary that lives until goster() has returned, so the result is handed
    // over before the dialog is destroyed.
    return adet_degistir_kur(y, ust, gecerli_var)->goster();
}

std::unique_ptr<Diyalog> telafi_degistir_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a,
                                             bool gecerli_var) {
    // The start value falls back to 0.1 in three cases: `a` is not an object, the key is missing,
    // or the key holds null. The null test is separate because value() uses its default only for a
    // missing key: {"kerf_dis": null} would come back as null. The is_object() test comes first
    // because value() throws on other types.
    auto deger = [&](const char* k) {
        const Json v = a.is_object() ? a.value(k, Json(0.1)) : Json(0.1);
        return v.is_null() ? Json(0.1) : v;
    };
    Json ilk = {{"kapsam", gecerli_var ? "gecerli" : "secili"}, {"kerf_dis", deger("kerf_dis")},
                {"kerf_ic", deger("kerf_ic")}};
    auto d = std::make_unique<Diyalog>(y, ust,
                                       diyalog_ayari("Telafiyi değiştir", "Telafiyi değiştir (dizilmemiş parçalar)",
                                                     "Yalnız henüz dizilmemiş parçalara uygulanır.", ilk, 400, 300));
    kapsam_grubu(*d);
    const std::string f = d->yeni_ad(d->govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f, "-anchor", "w", "-pady", 4);
    Diyalog::SayiAlani s;
    s.birim = "mm";
    s.satir = 0;
    d->sayi(f, "Dış telafi:", "kerf_dis", s);
    s.satir = 1;
    d->sayi(f, "İç telafi:", "kerf_ic", s);
    return d;
}

std::optional<Json> telafi_degistir(tk::Yorumlayici& y, const std::string& ust, const Json& a, bool gecerli_var) {
    return telafi_degistir_kur(y, ust, a, gecerli_var)->goster();
}

std::unique_ptr<Diyalog> oto_bolme_kur(tk::Yorumlayici& y, const std::string& ust, bool halka) {
    // All four fields get a start value whichever type is preselected, so switching between grid
    // and ring finds its fields already filled.
    Json ilk = {{"tip", halka ? "Halka" : "Izgara"}, {"aralik", 1000.0}, {"yon", "İkisi"}, {"dilim", 4}};
    auto d = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari("Otomatik bölme", "Otomatik bölme",
                      "Büyük parçalar küçük parçalara bölünür (halka / flanş: dilimlere, diğerleri: ızgaraya).", ilk,
                      380, 300));
    const std::string f = d->yeni_ad(d->govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f, "-anchor", "w");
    y.cagir("grid", d->radyo(f, "Izgara bölme", "tip", "Izgara"), "-row", 0, "-column", 0, "-sticky", "w");
    y.cagir("grid", d->radyo(f, "Halka / flanş bölme", "tip", "Halka"), "-row", 0, "-column", 1, "-sticky", "w");
    Diyalog::SayiAlani s;
    s.birim = "mm";
    s.satir = 1;
    const Oge aralik = d->sayi(f, "Bölme aralığı (100–9999):", "aralik", s);
    const Oge yon = d->secim(f, "Yön:", "yon", {"İkisi", "Dikey", "Yatay"}, Json("İkisi"), 10, 2);
    // A second settings object, because the slice count is a whole number without a unit; reusing
    // `s` would carry "mm" over to it.
    Diyalog::SayiAlani t;
    t.tamsayi = true;
    t.satir = 3;
    const Oge dilim = d->sayi(f, "Dilim sayısı (en çok 12):", "dilim", t);
    // The two conditions exclude each other: spacing and direction belong to "Izgara", the slice
    // count to "Halka". They compare with the stored values of the radio buttons above, so a
    // renamed value has to change in both places.
    d->kural([](const Json& v) { return v.value("tip", std::string()) == "Izgara"; }, {aralik, yon});
    d->kural([](const Json& v) { return v.value("tip", std::string()) == "Halka"; }, {dilim});
    return d;
}

std::optional<Json> oto_bolme(tk::Yorumlayici& y, const std::string& ust, bool halka) {
    return oto_bolme_kur(y, ust, halka)->goster();
}

}  // namespace velmorak::dialogs
