// The general dialogs and their settings sections (see genel_diyaloglar.h).
#include "dialogs/genel_diyaloglar.h"

#include <algorithm>

#include "core/dil.h"
#include "core/errors.h"
#include "dialogs/sayi_metni.h"

namespace velmorak::dialogs {

using tk::liste;

// --- sections --------------------------------------------------------------------------

const Json& VARSAYILAN() {
    // The lambda runs once, on the first call, and later calls return the same object. The key
    // sets below also act as the list of what can be stored: alt_ayar throws for a section that is
    // absent here, and _yaz drops a result key that its section lacks. A new dialog field
    // therefore needs an entry here, or its value is lost on OK.
    static const Json v = [] {
        Json d = Json::object();
        // Two dialogs share this section. oto_artik_yolu edits the keys from marj to sekil,
        // artik_cizim_param edits the last three, and each leaves the other's values as they are.
        d["artik"] = Json{{"marj", 1.0},           {"plaka_boslugu", 10.0}, {"min_kenar", 20.0},
                          {"disaridan", false},    {"maks_alan", true},     {"sekil", "Çizgi"},
                          {"uc_boslugu", 5.0},     {"parca_mesafe", 5.0},   {"yakalama", 20.0}};
        // Shared by iskelet_kir and iskelet_ciz_param. Both edit mesafe and min_uz, so a change
        // made in one shows up in the other, while elle_yon has a field in the second one alone.
        // The texts of mod and bas_yeri are compared or stored literally and must match the radio
        // values in the dialogs.
        d["iskelet_kir"] = Json{{"mod", "Adet"},         {"yatay", 6},          {"dikey", 6},
                                {"aralik_y", 300.0},     {"aralik_x", 300.0},   {"mesafe", 0.0},
                                {"min_uz", 1.0},         {"kenar", 0.0},        {"katman", "En son kes"},
                                {"bas_opt", false},      {"bas_yeri", "Parçadan dışa"},
                                {"kesme_cizgisi", false}, {"elle_yon", "Dikey"}};
        // The choice texts, such as "Sabit" or "Tüm plaka", must equal the values given to the
        // radio buttons, since rules compare them as text. son_tur has no field in the report
        // dialog, so OK there leaves it alone. saat_oto is a boolean here but travels as "1" or
        // "0" inside _diger_ozetler.
        d["rapor"] = Json{{"birim", "TL"},
                          {"yogunluk", 7850.0},
                          {"malzeme_fiyat", 30.0},
                          {"kesim_fiyat", 1.0},
                          {"film_fiyat", 1.0},
                          {"isaret_fiyat", 0.66},
                          {"delme_fiyat", 0.1},
                          {"bukum_mod", "Sabit"},
                          {"bukum_sabit", 1.0},
                          {"bukum_alt", 10.0},
                          {"bukum_kapsam", 0.2},
                          {"bukum_fazla", 1.0},
                          {"hurda_fiyat", 6.0},
                          {"saat_fiyat", 10.0},
                          {"ozel1", ""},
                          {"ozel2", ""},
                          {"ozel3", ""},
                          {"malzeme_ozet", "Tüm plaka"},
                          {"fazla_aktif", false},
                          {"fazla", 5.0},
                          {"eksik_aktif", false},
                          {"eksik", 20.0},
                          {"delme_ozet", "Gerçek"},
                          {"kesim_ozet", "Gerçek"},
                          {"bukum_ozet", "Fiyatlanmaz"},
                          {"saat_ozet", "Fiyatlanmaz"},
                          {"saat_oto", true},
                          {"saat_elle", 10.0},
                          {"hurda_ozet", "Fiyatlanmaz"},
                          {"dosya_adi", "{gorev}_{malzeme}_{kalinlik}"},
                          {"zaman_birimi", "dk"},
                          {"pdf_resim", true},
                          {"pdf_logo", true},
                          {"son_tur", "Özel rapor"}};
        // makineler is no widget's value: secenekler() adds it to the result before writing.
        // elle_yapis, elle_yaricap and min_coedge are also copied to the job's own settings when
        // the user changes them.
        d["secenekler"] = Json{{"tanima_sinir", true},
                               {"tanima_adet", 10000},
                               {"sablon_yolu", ""},
                               {"ters_kontrol", true},
                               {"ters_boy", 1500.0},
                               {"sira_kontrol", true},
                               {"elle_yapis", true},
                               {"elle_yaricap", 30.0},
                               {"min_coedge", 10.0},
                               {"coedge_del", false},
                               {"coedge_oto_del", true},
                               {"giris_tolerans_aktif", false},
                               {"giris_tolerans", 1.0},
                               {"kose_giris_aci", false},
                               {"yedek_aktif", true},
                               {"yedek_dk", 20},
                               {"yedek_yolu", ""},
                               {"disa_yol", ""},
                               {"oto_kayit", false},
                               {"rapor_ac", false},
                               {"kilit", false},
                               {"ad_ogeleri", "Görev,Malzeme,Kalınlık"},
                               {"param_ile", true},
                               {"eski_uyum", false},
                               {"kaynak_isaret", false},
                               {"cad_metin", true},
                               {"cad_olcu", false},
                               {"cad_nokta", false},
                               {"ithal_sonra", "Yuva"},
                               {"dizi_sinir", true},
                               {"kopyala_sinir", true},
                               {"coedge_hassasiyet", 0.5},
                               {"makineler", Json::array()}};
        return d;
    }();
    return v;
}

// Each text is at once the button label, the stored value of "sekil" and what _sema_sekil compares
// with, so renaming one means changing all three. The order is the order of the buttons.
// "Herhangi" has no branch of its own in _sema_sekil and falls to its last one.
const std::vector<std::string>& SEKILLER() {
    static const std::vector<std::string> s{"Çizgi", "T", "Açı", "Basamak", "Herhangi"};
    return s;
}

// Hands the stored section, or a null when there is none, to velmorak::alt_ayar together with the
// defaults, puts the outcome back into `a` and returns a reference to it there. Calling it
// therefore writes to `a`, even when the caller just wants to read.
Json& alt_ayar(Json& a, const std::string& ad) {
    // This check comes before any write, so an unknown section name throws and leaves `a` as it
    // was.
    if (!VARSAYILAN().contains(ad)) throw AnahtarHatasi("Bilinmeyen ayar bölümü: " + ad);
    // Anything other than an object, null included, is replaced by an empty object, because the
    // section has to be stored under a key.
    if (!a.is_object()) a = Json::object();
    const Json bos;
    // The new section is built in a separate value first, since the call reads a[ad] and the next
    // line overwrites it.
    Json tam = ::velmorak::alt_ayar(a.contains(ad) ? a[ad] : bos, VARSAYILAN()[ad]);
    a[ad] = std::move(tam);
    return a[ad];
}

// Copies a dialog result into its section key by key. For "artik", a result of marj 2.0 and _dugme
// "tumu" changes marj alone: keys starting with an underscore and keys without a default are
// skipped, and stored keys that the result lacks keep their values. The returned reference points
// into `a`.
Json& _yaz(Json& a, const std::string& ad, const Json& sonuc) {
    Json& d = alt_ayar(a, ad);
    // alt_ayar has already thrown for an unknown section, so `ad` is known to exist in the
    // defaults here.
    const Json& varsayilan = VARSAYILAN()[ad];
    for (const auto& [k, v] : sonuc.items()) {
        if (k.starts_with("_") || !varsayilan.contains(k)) continue;
        d[k] = v;
    }
    return d;
}

namespace {

// Option words for grid and pack.
Ekler G(int satir, int sutun, std::initializer_list<std::string> ek = {}) {
    // The extra words follow the position: G(3, 0, {"-sticky", "w"}) gives -row 3 -column 0
    // -sticky w. They must come as option and value in pairs, as Tk expects.
    Ekler e{"-row", std::to_string(satir), "-column", std::to_string(sutun)};
    e.insert(e.end(), ek);
    return e;
}

// Every field made through S starts as a size, so negative input is refused on OK. Callers that
// don't want that rule clear `boyut` afterwards, as the price fields and saat_elle do. With
// `satir` empty, the callers in this code pack the returned `yol` themselves.
Diyalog::SayiAlani S(std::string birim, std::optional<int> satir, int sutun = 0, int genislik = 8,
                     bool tamsayi = false) {
    Diyalog::SayiAlani s;
    s.birim = std::move(birim);
    s.satir = satir;
    s.sutun = sutun;
    s.genislik = genislik;
    s.tamsayi = tamsayi;
    s.boyut = true;
    return s;
}

// With no pack words the frame is created but not placed, and the caller has to place it, as
// artik_cizim_param_kur does. Until then its contents stay invisible.
std::string cerceve_bos(Diyalog& d, const std::string& ust, Ekler pack = {}) {
    std::string f = d.yeni_ad(ust);
    d.yorumlayici().cagir("frame", f, "-background", ARKA);
    if (!pack.empty()) cagir_ekli(d.yorumlayici(), pack, "pack", f);
    return f;
}

// Creates the label at a path the caller has already taken from yeni_ad and doesn't place it. The
// caller keeps the path and chooses grid or pack to suit the parent, because Tk refuses to mix the
// two among the children of one frame.
void kirmizi_not(Diyalog& d, const std::string& l, std::string_view metin) {
    d.yorumlayici().cagir("label", l, "-text", metin, "-foreground", SEMA_KIRMIZI, "-background", ARKA, "-font",
                          KUCUK());
}


// Shows a built dialog and writes its result into its section.
std::optional<Json> goster_yaz(std::unique_ptr<Diyalog> d, Json& a, const std::string& bolum) {
    // Owns the dialog until the function ends, so widgets and callbacks stay alive through the
    // modal wait. On Cancel nothing is written, though the builder's alt_ayar call has already
    // stored the completed section. On OK the caller gets the unfiltered result, with any _dugme
    // that _yaz leaves out of the settings.
    auto r = d->goster();
    if (r) _yaz(a, bolum, *r);
    return r;
}

// A missing key or a value that isn't text counts as unequal. The type test must come before get,
// which would otherwise throw from inside a field rule.
bool esit(const Json& a, const std::string& anahtar, std::string_view deger) {
    return a.contains(anahtar) && a[anahtar].is_string() && a[anahtar].get<std::string>() == deger;
}

}  // namespace

// --- remnant path ----------------------------------------------------------------------

Diyalog::CizFn _sema_sekil(std::string sekil) {
    // Returns a drawing function that holds its own copy of the shape name, so it can be called
    // after this function has returned.
    return [sekil](tk::Yorumlayici& y, const std::string& c, int w, int h) {
        // The same canvas is drawn on again at each change of shape, and without this the old cut
        // lines would remain under the new ones.
        y.cagir(c, "delete", "all");
        dikdortgen(y, c, 18, 26, w - 46, h - 12);
        y.cagir(c, "create", "line", 22, 30, w - 50, h - 16, "-fill", "black", "-width", 2);
        daire(y, c, w - 76, 52, 8, "black", "black");
        daire(y, c, 40, h - 34, 8, "black", "black");
        // The cut lines run just outside the green sheet. On the 170 by 150 canvas the sheet spans
        // 18,26 to 124,138, the vertical cut is at x = 130 and the horizontal one at y = 18.
        const double x = w - 40, yy = 18;
        // The number of coordinates differs by shape, so the command is put together word by word
        // instead of through a fixed argument list.
        auto cizgi = [&](std::vector<double> p) {
            tk::detail::Kelimeler k;
            tk::detail::kelime_ekle(k, c);
            tk::detail::kelime_ekle(k, "create");
            tk::detail::kelime_ekle(k, "line");
            for (double v : p) tk::detail::kelime_ekle(k, v);
            for (const char* s : {"-fill", SEMA_KIRMIZI, "-width", "3"}) tk::detail::kelime_ekle(k, s);
            y.cagir_kelimeler(k);
        };
        if (sekil == "Çizgi") {
            cizgi({0, yy, double(w), yy});
        } else if (sekil == "T") {
            cizgi({0, yy, double(w), yy});
            cizgi({x, yy, x, double(h)});
        } else if (sekil == "Açı") {
            cizgi({0, yy, x, yy});
            cizgi({x, yy, x, double(h)});
        } else if (sekil == "Basamak") {
            // Five points make the step. With 170 by 150 they are (0,18), (100,18), (100,75),
            // (130,75) and (130,150).
            cizgi({0, yy, x - 30, yy, x - 30, h / 2.0, x, h / 2.0, x, double(h)});
        } else {
            // Reached for "Herhangi" and also for an empty or unknown shape name, so the canvas
            // shows a text in place of cut lines.
            y.cagir(c, "create", "text", w / 2.0, 10, "-text", "en büyük artık", "-fill", SEMA_KIRMIZI, "-font",
                    KUCUK());
        }
    };
}

// Builds the dialog without showing it; goster_yaz does the waiting and the writing. The starting
// values are passed on by value, so edits in the dialog don't touch `a` before OK. The left button
// carries the code "tumu", which lets the caller tell it from the plain OK.
std::unique_ptr<Diyalog> oto_artik_yolu_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari("Otomatik artık yolu", "Otomatik artık yolu", "Artık kesim desenini seçin.", alt_ayar(a, "artik"), 640,
                 420, "Geçerliye uygula", {{"Tümüne uygula", "tumu"}}));
    Diyalog& d = *dp;

    std::string sol = d.cerceve(d.govde(), "Temel parametreler", true, {"-side", "left", "-fill", "y"});
    d.sayi(sol, "Marj:", "marj", S("mm", 0, 0, 6));
    d.sayi(sol, "Plaka boşluğu:", "plaka_boslugu", S("mm", 1, 0, 6));
    d.sayi(sol, "En az kenar mesafesi:", "min_kenar", S("mm", 2, 0, 6));
    std::string n = d.yeni_ad(sol);
    kirmizi_not(d, n, "Yalnız dikdörtgen");
    // The note goes into column 3 of the third field's row, to the right of that field. The tick
    // box and the canvas below span columns 0 to 3 to stay under the whole group.
    cagir_ekli(y, G(2, 3), "grid", n);
    std::string dis = d.onay(sol, "Artığı dışarıdan kes, dışarı uzat", "disaridan");
    cagir_ekli(y, G(3, 0, {"-columnspan", "4", "-sticky", "w"}), "grid", dis);
    std::string c = d.yeni_ad(sol);
    y.cagir("canvas", c, "-width", 240, "-height", 110, "-background", ARKA, "-highlightthickness", 0);
    cagir_ekli(y, G(4, 0, {"-columnspan", "4", "-pady", "6"}), "grid", c);
    // Draws a two by two grid of parts with a pitch of 74 across and 44 down. For i = 1, j = 1 the
    // outer rectangle is 84,66 to 154,106 and the inner one 102,78 to 136,94, which just fits the
    // canvas height of 110.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const double x0 = 10 + 74 * j, y0 = 22 + 44 * i;
            y.cagir(c, "create", "rectangle", x0, y0, x0 + 70, y0 + 40, "-outline", "#22A045");
            y.cagir(c, "create", "rectangle", x0 + 18, y0 + 12, x0 + 52, y0 + 28, "-outline", "#22A045");
        }
    // The arrow goes from x = 10 to x = 84, the left edges of the two columns, so it has to change
    // together with the pitch above.
    y.cagir(c, "create", "line", 10, 12, 84, 12, "-arrow", "both", "-fill", "black");
    y.cagir(c, "create", "text", 40, 6, "-text", "Plaka boşluğu", "-font", KUCUK());
    y.cagir(c, "create", "line", 160, 40, 196, 40, "-arrow", "both", "-fill", "black");
    y.cagir(c, "create", "text", 200, 54, "-text", "En az kenar", "-font", KUCUK());

    std::string sag = d.cerceve(d.govde(), "Artık seçimi", true,
                                {"-side", "left", "-fill", "both", "-expand", "1", "-padx", "8 0"});
    std::string ust_satir = cerceve_bos(d, sag, {"-fill", "x"});
    y.cagir("pack", d.onay(ust_satir, "En büyük artık alanı", "maks_alan", true), "-side", "left");
    y.cagir("pack",
            d.soru(ust_satir, "İşaretliyse seçilen şeklin en iyi (en büyük alanlı) sonucu üretilir (Çizgi ve T için)."),
            "-side", "left", "-padx", 4);
    std::string alt_satir = cerceve_bos(d, sag, {"-fill", "both", "-expand", "1", "-pady", "4"});
    std::string liste_f = cerceve_bos(d, alt_satir, {"-side", "left", "-fill", "y"});
    for (const auto& s : SEKILLER()) {
        // All the buttons share the key "sekil", which makes them exclude each other. With
        // -indicatoron 0 Tk draws them as push buttons that stay pressed, coloured by
        // -selectcolor.
        std::string r = d.radyo(liste_f, s, "sekil", s, "Çizgi",
                                {"-indicatoron", "0", "-width", "12", "-selectcolor", "#DBEAFE"});
        y.cagir(r, "configure", "-background", "white");
        y.cagir("pack", r, "-pady", 2);
    }
    std::string sema = d.yeni_ad(alt_satir);
    y.cagir("canvas", sema, "-width", 170, "-height", 150, "-background", "black", "-highlightthickness", 1,
            "-highlightbackground", "#9CA3AF");
    y.cagir("pack", sema, "-side", "left", "-padx", liste(8, 0));
    // This rule has no widgets to grey: it uses the rule mechanism to redraw the preview from the
    // current values, and its result of true has no effect. The canvas path is copied, while the
    // interpreter is held by reference and must outlive the dialog. The size passed must equal the
    // canvas size set above.
    d.kural([&y, sema](const Json& v) {
        std::string sekil = v.contains("sekil") && v["sekil"].is_string() ? v["sekil"].get<std::string>() : "";
        _sema_sekil(sekil)(y, sema, 170, 150);
        return true;
    });

    return dp;
}

std::optional<Json> oto_artik_yolu(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_yaz(oto_artik_yolu_kur(y, ust, a), a, "artik");
}

// Edits three keys of the "artik" section. The dialog returns its own fields, so the shape and
// margins chosen in the automatic dialog survive OK here.
std::unique_ptr<Diyalog> artik_cizim_param_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Artık yolunu düzenle", "Artık yolu çiz / düzenle",
                                                 "Çiz: levhaya sol tıklayarak noktaları belirleyin (Shift: yatay / "
                                                 "dikey / 45°). Sağ tık veya Enter bitirir, "
                                                 "Esc iptal eder.",
                                                 alt_ayar(a, "artik"), 380, 280, "Çiz"));
    Diyalog& d = *dp;
    std::string f = cerceve_bos(d, d.govde(), {});
    y.cagir("pack", f);
    d.sayi(f, "Kenar boşluğu uzunluğu:", "uc_boslugu", S("mm", 0));
    d.sayi(f, "Parçaya mesafe:", "parca_mesafe", S("mm", 1));
    d.sayi(f, "Fare yakalama aralığı:", "yakalama", S("mm", 2));
    return dp;
}

std::optional<Json> artik_cizim_param(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_yaz(artik_cizim_param_kur(y, ust, a), a, "artik");
}

// --- skeleton break ------------------------------------------------------------------

void _sema_iskelet(tk::Yorumlayici& y, const std::string& c, int w, int h) {
    // The signature fits CizFn, so the dialog passes the function straight to sema. At 110 by 90
    // the sheet spans 10,10 to 80,80 and the dashed cut starts at its right edge, x = 80. The
    // small holes sit at fixed x positions up to 70, so a canvas much narrower than this would put
    // them outside the sheet.
    dikdortgen(y, c, 10, 10, w - 30, h - 10);
    daire(y, c, (w - 20) / 2.0, h / 2.0 - 6, 5, "black", "black");
    for (int x : {30, 50, 70}) daire(y, c, x, h - 20, 2, "black", "black");
    y.cagir(c, "create", "line", w - 30, h / 2.0 - 6, w - 4, h / 2.0 - 6, "-fill", SEMA_KIRMIZI, "-dash",
            liste(3, 2));
    y.cagir(c, "create", "text", w - 10, h / 2.0 - 6, "-text", tk::Ham{"✕"}, "-fill", SEMA_KIRMIZI);
}

std::unique_ptr<Diyalog> iskelet_kir_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari("İskeleti kır", "İskeleti kır",
                 "Kesimden sonra hurdayı (iskeleti) parçalara bölerek kolay ayrılmasını sağlar.",
                 alt_ayar(a, "iskelet_kir"), 440, 600, "Geçerliye uygula", {{"Tümüne uygula", "tumu"}}));
    Diyalog& d = *dp;

    std::string g1 = d.cerceve(d.govde(), "Kırma ızgarası");
    // The two radio buttons fill rows 0 and 1 of column 0, which is why the number fields of this
    // group start at column 1. Their values are the texts that the rules below test.
    std::string ra = d.radyo(g1, "Aralıkla kes", "mod", "Aralık");
    std::string rd = d.radyo(g1, "Adetle kes", "mod", "Adet");
    cagir_ekli(y, G(0, 0, {"-sticky", "w"}), "grid", ra);
    cagir_ekli(y, G(1, 0, {"-sticky", "w"}), "grid", rd);
    // The two counts are whole numbers, the two spacings below are lengths in mm. Note the pairing
    // of the spacings: "Yatay aralık" is stored as aralik_y and "Dikey aralık" as aralik_x.
    Oge yatay = d.sayi(g1, "Yatay kesim:", "yatay", S("", 0, 1, 5, true));
    Oge dikey = d.sayi(g1, "Dikey kesim:", "dikey", S("", 1, 1, 5, true));
    Oge aralik_y = d.sayi(g1, "Yatay aralık:", "aralik_y", S("mm", 2, 1, 5));
    Oge aralik_x = d.sayi(g1, "Dikey aralık:", "aralik_x", S("mm", 3, 1, 5));

    std::string g2 = d.cerceve(d.govde(), "Kırma parametreleri");
    d.sayi(g2, "Parçaya mesafe:", "mesafe", S("mm", 0));
    d.sayi(g2, "En kısa kesim:", "min_uz", S("mm", 1));
    Oge kenar = d.sayi(g2, "Kenar boşluğu:", "kenar", S("mm", 2));
    // Fifteen choices: the special last-cut entry, which is also the stored default, then "Katman
    // 1" to "Katman 14". The choice is saved as its text, not as a number.
    std::vector<std::string> katmanlar{"En son kes"};
    for (int i = 1; i <= 14; ++i) katmanlar.push_back("Katman " + std::to_string(i));
    d.secim(g2, "İskelet katmanı:", "katman", katmanlar, nullptr, 10, 3);
    std::string n1 = d.yeni_ad(g2);
    kirmizi_not(d, n1, "'En son kes' katmanı sıralanmaz");
    cagir_ekli(y, G(4, 0, {"-columnspan", "3", "-sticky", "w"}), "grid", n1);

    std::string g3 = d.cerceve(d.govde(), "Diğer");
    std::string sol = cerceve_bos(d, g3, {"-side", "left", "-fill", "y"});
    y.cagir("pack", d.onay(sol, "Başlangıç noktasını optimize et", "bas_opt"), "-anchor", "w");
    std::string r1 = d.radyo(sol, "Parçadan dışa doğru", "bas_yeri", "Parçadan dışa");
    std::string r2 = d.radyo(sol, "Ortadan yanlara", "bas_yeri", "Ortadan yanlara");
    y.cagir("pack", r1, "-anchor", "w", "-padx", liste(16, 0));
    y.cagir("pack", r2, "-anchor", "w", "-padx", liste(16, 0));
    std::string kc = d.onay(sol, "Kesme (cutoff) çizgisi yap", "kesme_cizgisi");
    y.cagir("pack", kc, "-anchor", "w");
    std::string n2 = d.yeni_ad(sol);
    kirmizi_not(d, n2, "(Başlangıç optimize edilmeli)");
    y.cagir("pack", n2, "-anchor", "w");
    y.cagir("pack", d.sema(g3, _sema_iskelet, 110, 90), "-side", "left", "-padx", 8);

    // "Adet" and "Aralık" can't both hold, so at most one pair of fields is enabled: the counts in
    // one mode, the spacings in the other. The field left disabled is still part of the dialog's
    // values.
    d.kural([](const Json& v) { return esit(v, "mod", "Adet"); }, {yatay, dikey});
    d.kural([](const Json& v) { return esit(v, "mod", "Aralık"); }, {aralik_y, aralik_x});
    // at() requires the key to exist. It does, because the tick boxes were registered above before
    // any rule is evaluated, so the rules belong after the field builders.
    d.kural([](const Json& v) { return truthy(v.at("bas_opt")); }, {r1, r2, kc});
    // The margin is greyed just when both boxes are ticked. Testing kesme_cizgisi alone would not
    // do: with bas_opt off its box is disabled but may still hold true, and then !(false && true)
    // keeps the margin enabled.
    d.kural([](const Json& v) { return !(truthy(v.at("bas_opt")) && truthy(v.at("kesme_cizgisi"))); }, {kenar});

    return dp;
}

std::optional<Json> iskelet_kir(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_yaz(iskelet_kir_kur(y, ust, a), a, "iskelet_kir");
}

// Works on the same section as iskelet_kir_kur. Changing the distance or the shortest cut here
// also changes the values with which that dialog next opens; the direction is this dialog's own
// key.
std::unique_ptr<Diyalog> iskelet_ciz_param_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari(
            "Elle kırma çizgisi", "Elle kırma çizgisi",
            "Fareyi yerleşimin üstünde gezdirin; mavi önizleme çizgisini sol tıkla yerleştirin. Shift: yatay / dikey "
            "değiştir. Esc: bitir.",
            alt_ayar(a, "iskelet_kir"), 400, 280, "Çiz"));
    Diyalog& d = *dp;
    std::string f = cerceve_bos(d, d.govde(), {"-side", "top"});
    d.secim(f, "Yön:", "elle_yon", {"Dikey", "Yatay"}, nullptr, 14, 0);
    d.sayi(f, "Parçaya mesafe:", "mesafe", S("mm", 1));
    d.sayi(f, "En kısa kesim:", "min_uz", S("mm", 2));
    return dp;
}

std::optional<Json> iskelet_ciz_param(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_yaz(iskelet_ciz_param_kur(y, ust, a), a, "iskelet_kir");
}

// --- report parameters -------------------------------------------------------------

void _fazla_alan(Diyalog& d) {
    // Opens a second modal dialog over the report dialog. It starts from the report's current
    // field values, so edits that are not yet saved show up in it. Cancel leaves the report dialog
    // unchanged, and OK copies four values into its fields, which reach the settings when the
    // report dialog itself is accepted.
    tk::Yorumlayici& y = d.yorumlayici();
    Diyalog::Ayar ayar;
    ayar.pencere_adi = ayar.baslik = "Fazla alan";
    ayar.aciklama = "Malzeme alanına ekleme / çıkarma yapın.";
    ayar.degerler = d.degerler_simdi();
    ayar.genislik = 420;
    ayar.yukseklik = 300;
    Diyalog s(y, d.pen(), ayar);
    std::string satir = cerceve_bos(s, s.govde(), {"-fill", "x"});
    std::string sol = cerceve_bos(s, satir, {"-side", "left", "-padx", "6"});
    std::string sag = cerceve_bos(s, satir, {"-side", "left", "-padx", "16"});
    y.cagir("pack", s.onay(sol, "Genişletme ekle", "fazla_aktif"), "-anchor", "w");
    y.cagir("pack", s.sayi(sol, "(+) Genişletme:", "fazla", S("mm", std::nullopt, 0, 5)).yol, "-anchor", "w");
    y.cagir("pack", s.onay(sag, "Delik alanını çıkar", "eksik_aktif"), "-anchor", "w");
    y.cagir("pack", s.sayi(sag, "(−) Delik:", "eksik", S("mm", std::nullopt, 0, 5)).yol, "-anchor", "w");
    auto r = s.goster();
    if (!r) return;
    // ata needs these keys to be known to the report dialog. They have no widgets there, which is
    // why rapor_parametreleri_kur registers them with _var.
    for (const char* k : {"fazla_aktif", "fazla", "eksik_aktif", "eksik"}) d.ata(k, (*r)[k]);
}

// The second sub-dialog of the report. Three summary choices and the manual hours go back through
// ata, while the automatic hours flag takes another way, through d.degerler, because the report
// dialog registers no field for it.
void _diger_ozetler(Diyalog& d) {
    tk::Yorumlayici& y = d.yorumlayici();
    Diyalog::Ayar ayar;
    ayar.pencere_adi = ayar.baslik = "Diğer";
    ayar.aciklama = "Büküm, saat ve hurda özetleri.";
    ayar.degerler = d.degerler_simdi();
    // A missing flag counts as automatic. The radio buttons hold text, so the boolean is turned
    // into "1" or "0" for the sub-dialog and back again after OK.
    const bool oto = !d.degerler.contains("saat_oto") || truthy(d.degerler["saat_oto"]);
    ayar.degerler["saat_oto"] = oto ? "1" : "0";
    ayar.genislik = 420;
    ayar.yukseklik = 420;
    Diyalog s(y, d.pen(), ayar);
    const std::pair<const char*, const char*> ozetler[] = {
        {"Büküm özeti", "bukum_ozet"}, {"Saat özeti", "saat_ozet"}, {"Hurda özeti", "hurda_ozet"}};
    for (const auto& [baslik, anahtar] : ozetler) {
        std::string f = s.cerceve(s.govde(), baslik);
        // In each group both buttons write the key of that table row. The label "Teklife dahil" is
        // stored as the shorter "Dahil".
        y.cagir("pack", s.radyo(f, "Fiyatlanmaz", anahtar, "Fiyatlanmaz"), "-anchor", "w");
        y.cagir("pack", s.radyo(f, "Teklife dahil", anahtar, "Dahil"), "-anchor", "w");
        // The string_view makes this compare the characters; two const char* operands would
        // compare addresses.
        if (std::string_view(anahtar) == "saat_ozet") {
            std::string l = cerceve_bos(s, f, {"-anchor", "w", "-padx", "16 0"});
            y.cagir("pack", s.radyo(l, "Otomatik tahmin", "saat_oto", "1"), "-side", "left");
            y.cagir("pack", s.radyo(l, "Elle", "saat_oto", "0"), "-side", "left");
            Diyalog::SayiAlani sa = S("saat", std::nullopt, 0, 5);
            // S turns the size rule on, and it is cleared here to match the registration of
            // saat_elle in the report dialog, where `boyut` is left off as well.
            sa.boyut = false;
            y.cagir("pack", s.sayi(l, "", "saat_elle", sa).yol, "-side", "left");
        }
    }
    auto r = s.goster();
    if (!r) return;
    for (const char* k : {"bukum_ozet", "saat_ozet", "hurda_ozet", "saat_elle"}) d.ata(k, (*r)[k]);
    // Kept in the dialog's starting values and not in a field. rapor_parametreleri reads it from
    // there after OK; if the report dialog is cancelled, the change disappears with it.
    d.degerler["saat_oto"] = (*r)["saat_oto"] == "1";
}

// Builds the report dialog on three tabs. Each `f` is just the path of the group being filled, so
// reusing the variable doesn't affect groups already made. Eight further keys are registered
// without widgets for the two sub-dialogs opened from the second tab.
std::unique_ptr<Diyalog> rapor_parametreleri_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Rapor parametreleri", "Rapor parametreleri",
                                                 "Rapor parametrelerini ayarlayın.", alt_ayar(a, "rapor"), 700, 640));
    Diyalog& d = *dp;
    // The pages come back in the order of the names, so index 0 is Fiyat, 1 is İstatistik and 2 is
    // Dosya ayarı. Reordering the names means reordering the indices used below.
    auto [nb, sayfalar] = d.sekmeler(d.govde(), {"Fiyat", "İstatistik", "Dosya ayarı"});
    (void)nb;
    // Prices are not sizes, so the negative check that S sets is cleared. The second field of a
    // row is placed from column 3, to the right of the one that starts at column 0.
    auto fiyat = [](const char* birim, int satir, int sutun) {
        Diyalog::SayiAlani s = S(birim, satir, sutun);
        s.boyut = false;
        return s;
    };

    const std::string& p1 = sayfalar[0];
    d.bilgi(p1,
            "Teklif ve özel rapordaki fiyatlar Kullanıcı ayarları → Fiyat ayarları'ndan gelir. Buradaki birim fiyatlar "
            "yalnız Tek rapor (CSV) tahmini içindir.",
            "#B45309", true, 640, {"-anchor", "w", "-pady", "0 6"});
    y.cagir("pack", d.secim(p1, "Fiyat birimi:", "birim", {"TL", "USD", "EUR"}, nullptr, 8).yol, "-anchor", "w",
            "-pady", liste(0, 4));
    std::string f = d.cerceve(p1, "Malzeme maliyeti");
    d.sayi(f, "Malzeme yoğunluğu:", "yogunluk", fiyat("kg/m³", 0, 0));
    d.sayi(f, "Malzeme birim fiyatı:", "malzeme_fiyat", fiyat("/kg", 0, 3));
    f = d.cerceve(p1, "Kesim maliyeti");
    d.sayi(f, "Kesim birim fiyatı:", "kesim_fiyat", fiyat("/m", 0, 0));
    d.sayi(f, "Film yakma birim fiyatı:", "film_fiyat", fiyat("/m", 1, 0));
    d.sayi(f, "İşaretleme birim fiyatı:", "isaret_fiyat", fiyat("/m", 1, 3));
    f = d.cerceve(p1, "Delme maliyeti");
    d.sayi(f, "Delme birim fiyatı:", "delme_fiyat", fiyat("/adet", 0, 0));
    f = d.cerceve(p1, "Büküm maliyeti");
    // The two modes decide which price fields are live: "Aralık" goes with the three contract
    // fields, "Sabit" with the single fixed price. The rules at the end of the function enforce
    // this.
    cagir_ekli(y, G(0, 0, {"-sticky", "w"}), "grid", d.radyo(f, "Maliyet aralığına göre", "bukum_mod", "Aralık"));
    cagir_ekli(y, G(0, 3, {"-sticky", "w"}), "grid", d.radyo(f, "Sabit maliyetle", "bukum_mod", "Sabit"));
    Oge alt = d.sayi(f, "Sözleşme fiyatı:", "bukum_alt", fiyat("", 1, 0));
    Oge kapsam = d.sayi(f, "Sözleşme kapsamı:", "bukum_kapsam", fiyat("m", 1, 3));
    Oge fazla = d.sayi(f, "Fazla birim fiyatı:", "bukum_fazla", fiyat("/m", 2, 0));
    Oge sabit = d.sayi(f, "Sabit birim fiyat:", "bukum_sabit", fiyat("/yol", 2, 3));
    f = d.cerceve(p1, "Hurda / saat");
    d.sayi(f, "Hurda birim fiyatı:", "hurda_fiyat", fiyat("/kg", 0, 0));
    d.sayi(f, "Saat ücreti:", "saat_fiyat", fiyat("/saat", 0, 3));
    f = d.cerceve(p1, "Özel parametreler");
    // The key is built from the number, so i = 2 gives the label "Özel 2:" and the key "ozel2".
    // Each key must exist in the "rapor" defaults, so a fourth field needs an entry there too.
    for (int i = 1; i <= 3; ++i)
        y.cagir("pack",
                d.metin_alani(f, "Özel " + std::to_string(i) + ":", "ozel" + std::to_string(i), "", 12).yol,
                "-side", "left", "-padx", liste(0, 6));

    const std::string& p2 = sayfalar[1];
    f = d.cerceve(p2, "Malzeme özeti");
    // Each pair is the label and the stored value. The stored text is what the defaults and the
    // rule for the "Fazla alan…" button compare with, so a label can change freely but a value
    // can't.
    for (auto [metin, deger] : {std::pair{"Tüm plaka ölçüsüne göre", "Tüm plaka"},
                                std::pair{"Parçaları saran dikdörtgene göre", "Dikdörtgen"},
                                std::pair{"Parçaların zarf alanına göre", "Zarf"}})
        y.cagir("pack", d.radyo(f, metin, "malzeme_ozet", deger), "-anchor", "w");
    // The callback holds `d` by reference. That stays valid after this function returns, because
    // the dialog lives on the heap and returning `dp` moves the pointer, not the object.
    std::string fazla_b = d.yeni_ad(f);
    y.cagir("ttk::button", fazla_b, "-text", "Fazla alan…", "-command",
            y.geri_cagri(fazla_b, [&d] { _fazla_alan(d); }));
    y.cagir("pack", fazla_b, "-anchor", "w", "-pady", 2);
    f = d.cerceve(p2, "Delme özeti");
    for (auto [metin, deger] : {std::pair{"Gerçek delme sayısına göre", "Gerçek"},
                                std::pair{"Kontur sayısına göre (işaretleme dahil)", "Kontur+"},
                                std::pair{"Kontur sayısına göre (işaretleme hariç)", "Kontur"}})
        y.cagir("pack", d.radyo(f, metin, "delme_ozet", deger), "-anchor", "w");
    f = d.cerceve(p2, "Kesim özeti");
    for (auto [metin, deger] : {std::pair{"Tek parça kesim uzunluğu × adet", "Tek"},
                                std::pair{"Gerçek kesim uzunluğu (co-edge bir kez sayılır)", "Gerçek"}})
        y.cagir("pack", d.radyo(f, metin, "kesim_ozet", deger), "-anchor", "w");
    std::string diger_b = d.yeni_ad(p2);
    y.cagir("ttk::button", diger_b, "-text", "Diğer özetler (büküm, saat, hurda)…", "-command",
            y.geri_cagri(diger_b, [&d] { _diger_ozetler(d); }));
    y.cagir("pack", diger_b, "-anchor", "w");

    const std::string& p3 = sayfalar[2];
    y.cagir("pack", d.metin_alani(p3, "Dosya adı:", "dosya_adi", "", 34).yol, "-anchor", "w", "-pady", 2);
    d.bilgi(p3, "Kullanılabilir: {gorev} {malzeme} {kalinlik} {gaz} {tarih}");
    y.cagir("pack", d.secim(p3, "Zaman birimi:", "zaman_birimi", {"sn", "dk", "saat"}, nullptr, 6).yol, "-anchor", "w",
            "-pady", 4);
    f = d.cerceve(p3, "PDF");
    y.cagir("pack", d.onay(f, "Yerleşim resimlerini ekle", "pdf_resim"), "-anchor", "w");
    y.cagir("pack", d.onay(f, "Logoyu ekle", "pdf_logo"), "-anchor", "w");

    // Registers the fields that have no widget in this window. This makes them part of the current
    // values handed to the sub-dialogs, lets ata write them back and puts them into the result on
    // OK. fazla and eksik carry the size rule, as they do in _fazla_alan. saat_oto is not in the
    // list, as it goes through d.degerler.
    d._var("fazla_aktif", "onay");
    d._var("eksik_aktif", "onay");
    d._var("fazla", "sayi", nullptr, true);
    d._var("eksik", "sayi", nullptr, true);
    d._var("saat_elle", "sayi");
    d._var("bukum_ozet", "secim");
    d._var("saat_ozet", "secim");
    d._var("hurda_ozet", "secim");

    d.kural([](const Json& v) { return esit(v, "bukum_mod", "Aralık"); }, {alt, kapsam, fazla});
    d.kural([](const Json& v) { return esit(v, "bukum_mod", "Sabit"); }, {sabit});
    // The extra area can be edited for the whole sheet and for the enclosing rectangle. With
    // "Zarf" the button is greyed, so the sub-dialog can't be opened.
    d.kural([](const Json& v) { return esit(v, "malzeme_ozet", "Tüm plaka") || esit(v, "malzeme_ozet", "Dikdörtgen"); },
            {fazla_b});

    return dp;
}

// Doesn't go through goster_yaz, because saat_oto has to be put into the result between OK and the
// write, and the dialog must still exist to read it from. It is stored as a boolean, with true for
// a missing flag, and the returned object has it too.
std::optional<Json> rapor_parametreleri(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = rapor_parametreleri_kur(y, ust, a);
    Diyalog& d = *dp;
    auto r = d.goster();
    if (!r) return r;
    (*r)["saat_oto"] = !d.degerler.contains("saat_oto") || truthy(d.degerler["saat_oto"]);
    _yaz(a, "rapor", *r);
    return r;
}

// --- options -----------------------------------------------------------------------

const std::array<Kisayol, 21> KISAYOL_LISTESI{{
    {"Yuva", "Seç", "Esc"},
    {"Yuva", "Tümünü seç", "Ctrl+A"},
    {"Yuva", "Tam görünüm", "F"},
    {"Yuva", "Geri al / ileri al", "Ctrl+Z / Ctrl+Y"},
    {"Yuva", "Sil", "Delete"},
    {"Yuva", "Kopyala / kes / yapıştır", "Ctrl+C / Ctrl+X / Ctrl+V"},
    {"Yuva", "Hızlı dizi (dinamik)", "Ctrl+D"},
    {"Yuva", "90° saat yönü / ters", "W / S"},
    {"Yuva", "Açı adımı sağa / sola", "D / A"},
    {"Yuva", "Ayna", "M"},
    {"Yuva", "Co-edge aç / kapat (basılı)", "G"},
    {"Yuva", "Çarpışma denetimi (basılı)", "Alt"},
    {"Yuva", "Yapışma + çarpışma kapalı (basılı)", "Ctrl"},
    {"Yuva", "1° döndür / 45° döndür / ilk açı", "1 / 4 / 0"},
    {"Yuva", "Kenara git (ince ayar kapalı)", "← → ↑ ↓"},
    {"Yuva", "Hizalı döndür", "Alt+R"},
    {"Yuva", "Otomatik mikro bağlantı", "Shift+A"},
    {"Yuva", "Çizgiyle mikro bağlantı", "Shift+W"},
    {"Yuva", "Katman parametreleri", "F2"},
    {"Parça düzenleme", "Kaydet ve çık", "Ctrl+S"},
    {"Çizim işleme", "Çizgi / daire / yay", "L / C / A"},
}};

namespace {

// A function of its own, so that the finished settings can be passed to the base class in the
// constructor's initialiser list. The section is copied into `ayar`, so the window edits its own
// values.
Diyalog::Ayar secenek_ayari(Json& a) {
    Diyalog::Ayar ayar;
    ayar.pencere_adi = ayar.baslik = "Parametre ayarları";
    ayar.aciklama = "VELMORAK parametrelerini tek yerden yönetin.";
    ayar.degerler = alt_ayar(a, "secenekler");
    ayar.genislik = 860;
    ayar.yukseklik = 600;
    return ayar;
}

}  // namespace

// The order matters: the page area must exist before _kur, which creates every page inside it; the
// pages must exist before they are measured; and the first page is shown last, since measuring
// leaves all of them unpacked.
Secenekler::Secenekler(tk::Yorumlayici& y, const std::string& ust, Json& ayarlar)
    : Diyalog(y, ust, secenek_ayari(ayarlar)), a(ayarlar), makineler(Json::array()) {
    // The machine list is copied entry by entry into a working list. Adding and deleting change
    // this copy, and secenekler() stores it after OK, so Cancel discards the changes.
    if (degerler.contains("makineler") && degerler["makineler"].is_array())
        for (const auto& m : degerler["makineler"]) makineler.push_back(m);
    const std::string panel = yeni_ad(govde());
    y.cagir("frame", panel, "-background", "white", "-width", 180, "-highlightthickness", 1, "-highlightbackground",
            "#D1D5DB");
    y.cagir("pack", panel, "-side", "left", "-fill", "y");
    agac = yeni_ad(panel);
    y.cagir("ttk::treeview", agac, "-show", "tree", "-selectmode", "browse", "-height", 20);
    y.cagir("pack", agac, "-fill", "both", "-expand", 1);
    sag = yeni_ad(govde());
    y.cagir("frame", sag, "-background", ARKA);
    y.cagir("pack", sag, "-side", "left", "-fill", "both", "-expand", 1, "-padx", liste(10, 0));
    // The id of a tree item is also the name of its page, such as "Ortak ayarlar/Çalışma". A
    // selection can thus be looked up directly, provided that _kur uses exactly the same text.
    for (const auto& [bolum, altlar] : BOLUMLER) {
        y.cagir(agac, "insert", "", "end", "-id", bolum, "-text", bolum, "-open", 1);
        for (const auto& s : altlar) y.cagir(agac, "insert", bolum, "end", "-id", bolum + "/" + s, "-text", s);
    }
    _kur();
    // The window is at least as large as its largest page asks for, so that no
    // page is cut off when the user switches to it.
    int g = 0, h = 0;
    // Packs one page at a time and asks for the size of the whole window. Width and height are
    // maximised separately: pages asking for 700 by 500 and 640 by 560 give a minimum of 700 by
    // 560.
    for (const auto& [k, f] : sayfalar) {
        y.cagir("pack", f, "-fill", "both", "-expand", 1);
        // Tk computes requested sizes in idle tasks. Without this call winfo would still report
        // the size from before this page was packed.
        y.cagir("update", "idletasks");
        g = std::max(g, static_cast<int>(y.cagir("winfo", "reqwidth", pen()).tam()));
        h = std::max(h, static_cast<int>(y.cagir("winfo", "reqheight", pen()).tam()));
        y.cagir("pack", "forget", f);
    }
    y.cagir("wm", "minsize", pen(), g, h);
    y.bagla(agac, "<<TreeviewSelect>>", [this](tk::Olay&) {
        auto secili = yorumlayici().cagir(agac, "selection").metinler();
        if (!secili.empty()) _goster_sayfa(secili.front());
    });
    // The id contains spaces, and wrapping it in a list keeps it one item; as bare text Tk would
    // split it into three.
    y.cagir(agac, "selection", "set", liste("Ortak ayarlar/İçe aktarma"));
    // The selection event is queued until the event loop runs, so the page is shown directly here.
    // The later event just shows the same page again.
    _goster_sayfa("Ortak ayarlar/İçe aktarma");
}

// Makes a page frame and records it under its name, without packing it. A repeated name keeps its
// place in the list but then points to the new frame. The list keeps the order of creation, on
// which _goster_sayfa relies.
std::string Secenekler::_sayfa(const std::string& ad) {
    std::string f = yeni_ad(sag);
    yorumlayici().cagir("frame", f, "-background", ARKA);
    for (auto& [k, v] : sayfalar)
        if (k == ad) {
            v = f;
            return f;
        }
    sayfalar.emplace_back(ad, f);
    return f;
}

// Takes the name by value because it may be replaced. A section without a page of its own leads to
// its first sub-page: "Görüntü ayarları" becomes "Görüntü ayarları/CAD görüntü". All pages are
// unpacked before one is packed, so two never show together, and a name that matches nothing
// leaves the area empty.
void Secenekler::_goster_sayfa(std::string ad) {
    tk::Yorumlayici& y = yorumlayici();
    auto bul = [&](const std::string& k) -> const std::string* {
        for (const auto& [a, f] : sayfalar)
            if (a == k) return &f;
        return nullptr;
    };
    if (!bul(ad))
        for (const auto& [k, f] : sayfalar)
            if (k.starts_with(ad + "/")) {
                ad = k;
                break;
            }
    for (const auto& [k, f] : sayfalar) y.cagir("pack", "forget", f);
    if (const std::string* f = bul(ad)) y.cagir("pack", *f, "-fill", "both", "-expand", 1);
}

// Asks Tk instead of keeping a variable: winfo manager answers "pack" for the packed page and an
// empty text for the others. The result is empty when no page is shown.
std::string Secenekler::gorunen_sayfa() const {
    for (const auto& [k, f] : sayfalar)
        if (yorumlayici().cagir("winfo", "manager", f).metin() == "pack") return k;
    return "";
}

// The report dialog writes its section into `a` on its own OK. That doesn't wait for the OK of
// this window.
void Secenekler::_rapor() { rapor_parametreleri(yorumlayici(), pen(), a); }

// tk_chooseDirectory returns an empty text when the user cancels, and the field then keeps its
// value. The key must already have been registered by a text field.
void Secenekler::_klasor(const std::string& anahtar) {
    std::string yol = yorumlayici().cagir("tk_chooseDirectory", "-parent", pen()).metin();
    if (!yol.empty()) ata(anahtar, yol);
}

// Fills all pages. The small lambdas split creation from placement: the field builders return a
// path, then `sol` packs it beside the previous widget in a row and `kendi` puts it on a line of
// its own.
void Secenekler::_kur() {
    tk::Yorumlayici& y = yorumlayici();
    auto grup = [&](const std::string& sayfa, const char* baslik) { return cerceve(sayfa, baslik); };
    auto satir = [&](const std::string& ust, bool genis = false) {
        std::string f = yeni_ad(ust);
        y.cagir("frame", f, "-background", ARKA);
        if (genis) y.cagir("pack", f, "-fill", "x");
        else y.cagir("pack", f, "-anchor", "w");
        return f;
    };
    auto sol = [&](const std::string& w) { y.cagir("pack", w, "-side", "left"); };
    auto kendi = [&](const std::string& w) { y.cagir("pack", w, "-anchor", "w"); };
    auto sayi_a = [&](const std::string& ust, const char* etiket, const char* anahtar, const char* birim, int genislik,
                      bool tamsayi = false) {
        return sayi(ust, etiket, anahtar, S(birim, std::nullopt, 0, genislik, tamsayi)).yol;
    };
    auto klasor = [&](const std::string& ust, const char* etiket, const char* anahtar, int genislik) {
        std::string l = satir(ust, true);
        sol(metin_alani(l, etiket, anahtar, "", genislik).yol);
        std::string b = yeni_ad(l);
        // The button is pressed after this function has returned, so the callback carries its own
        // copy of the key.
        std::string k = anahtar;
        y.cagir("ttk::button", b, "-text", tk::Ham{"…"}, "-width", 3, "-command",
                y.geri_cagri(b, [this, k] { _klasor(k); }));
        y.cagir("pack", b, "-side", "left", "-padx", 4);
    };

    // Page names must equal the tree ids, section and sub-entry joined by a slash, or a click on
    // the tree finds no page.
    std::string p = _sayfa("Ortak ayarlar/İçe aktarma");
    std::string g = grup(p, "Parça tanıma ayarları");
    std::string l = satir(g);
    sol(onay(l, "Şekil sayısı bunu aşarsa otomatik parça tanıma yapma:", "tanima_sinir"));
    // The label is empty because the tick box to its left already reads as one. The last argument
    // makes it a whole number.
    sol(sayi_a(l, "", "tanima_adet", "", 7, true));
    g = grup(p, "Özel parça şablonu");
    klasor(g, "Klasör:", "sablon_yolu", 40);

    p = _sayfa("Ortak ayarlar/Çalışma");
    g = grup(p, "Güvenlik denetimi");
    l = satir(g);
    sol(onay(l, "Kesim yolunda ters hareket denetimi", "ters_kontrol"));
    sol(sayi_a(l, "  Denetim boyu:", "ters_boy", "mm", 6));
    kendi(onay(g, "Dışa aktarmadan önce sıralama denetimi", "sira_kontrol"));
    g = grup(p, "Elle yuva");
    l = satir(g);
    // These three keys, snap on or off, snap radius and shortest co-edge, are the ones that
    // secenekler() also passes on to the job's settings.
    sol(onay(l, "Otomatik yapış", "elle_yapis"));
    sol(sayi_a(l, "  Yapışma yarıçapı:", "elle_yaricap", "mm", 5));
    sol(sayi_a(l, "  En az co-edge uzunluğu:", "min_coedge", "mm", 5));
    g = grup(p, "Co-edge kesim yolu");
    kendi(onay(g, "Tüm co-edge yollarını del", "coedge_del"));
    kendi(onay(g, "Otomatik denetle ve del", "coedge_oto_del"));
    g = grup(p, "Giriş çizgisi ayarları");
    l = satir(g);
    sol(onay(l, "Giriş denetim toleransı", "giris_tolerans_aktif"));
    sol(sayi_a(l, "", "giris_tolerans", "mm", 5));
    kendi(onay(g, "Köşe giriş açısını optimize et", "kose_giris_aci"));
    g = grup(p, "Otomatik yedek");
    l = satir(g);
    sol(onay(l, "Otomatik yedek al", "yedek_aktif"));
    sol(sayi_a(l, "  Aralık:", "yedek_dk", "dk", 4, true));
    klasor(g, "Kurtarma klasörü:", "yedek_yolu", 34);

    p = _sayfa("Ortak ayarlar/Dışa aktarma");
    g = grup(p, "Varsayılan dışa aktarma");
    klasor(g, "Klasör:", "disa_yol", 40);
    g = grup(p, "Otomatik kayıt");
    kendi(onay(g, "Kesim dosyasıyla birlikte yerleşim dosyasını (.daxtero) da kaydet", "oto_kayit"));
    kendi(onay(g, "Dışa aktarmadan sonra raporu aç", "rapor_ac"));
    g = grup(p, "Kilit");
    kendi(onay(g, "Kilitli yerleşim sonuçları tekrar dışa aktarılamaz", "kilit"));
    g = grup(p, "Otomatik ad");
    kendi(metin_alani(g, "Ad öğeleri (sırayla):", "ad_ogeleri", "", 36).yol);
    bilgi(g, "Öğeler: Görev, Malzeme, Gaz, Kalınlık, Makine, Tarih (virgülle ayırın).");
    g = grup(p, "Teknik");
    kendi(onay(g, "Kesim parametreleriyle dışa aktar", "param_ile"));
    kendi(onay(g, "Eski kesim sistemiyle uyumlu", "eski_uyum"));
    kendi(onay(g, "Kaynak algılama noktası işaretlerini taşı", "kaynak_isaret"));

    p = _sayfa("Görüntü ayarları/CAD görüntü");
    g = grup(p, "CAD içe aktarırken gösterilecekler");
    kendi(onay(g, "Yazılar", "cad_metin"));
    kendi(onay(g, "Ölçülendirme", "cad_olcu"));
    kendi(onay(g, "Noktalar", "cad_nokta"));

    p = _sayfa("Görüntü ayarları/İşlev görüntü");
    g = grup(p, "Çizim içe aktarıldıktan sonra");
    kendi(radyo(g, "Yuva ekranına git", "ithal_sonra", "Yuva"));
    kendi(radyo(g, "Çizim işleme ekranına git", "ithal_sonra", "Çizim"));
    g = grup(p, "Adet sınırı");
    kendi(onay(g, "Dinamik dizide parça adedi sınırı", "dizi_sinir"));
    kendi(onay(g, "Kopyala / yapıştırda parça adedi sınırı", "kopyala_sinir"));

    p = _sayfa("Kısayol ayarları");
    std::string tv = yeni_ad(p);
    y.cagir("ttk::treeview", tv, "-show", "headings", "-height", 18, "-columns", liste("ekran", "islem", "tus"));
    // Each column is as wide as its widest text in the language shown (the
    // English of a screen's name is longer than the Turkish).
    auto genislik = [&](int en_az, auto metin) {
        // The widest translated text plus 16 pixels, but not less than the given minimum. With a
        // minimum of 120, a widest text of 90 gives 120 and one of 130 gives 146. Column headings
        // are not measured.
        int g = en_az;
        for (const Kisayol& k : KISAYOL_LISTESI)
            g = std::max(g, static_cast<int>(y.cagir("font", "measure", "TkDefaultFont", t(metin(k))).tam()) + 16);
        return g;
    };
    const int g_ekran = genislik(120, [](const Kisayol& k) { return k.ekran; });
    const int g_islem = genislik(300, [](const Kisayol& k) { return k.islem; });
    const int g_tus = genislik(170, [](const Kisayol& k) { return k.tus; });
    for (auto [kolon, baslik, g] : {std::tuple{"ekran", "Ekran", g_ekran}, std::tuple{"islem", "İşlem", g_islem},
                                    std::tuple{"tus", "Kısayol", g_tus}}) {
        y.cagir(tv, "heading", kolon, "-text", baslik);
        y.cagir(tv, "column", kolon, "-width", g);
    }
    // The table is for reading: its rows come from the constant list and are bound to no key, so
    // they add nothing to the result.
    for (const Kisayol& k : KISAYOL_LISTESI)
        y.cagir(tv, "insert", "", "end", "-values", liste(t(k.ekran), t(k.islem), t(k.tus)));
    y.cagir("pack", tv, "-fill", "both", "-expand", 1);

    p = _sayfa("Otomatik teknik");
    bilgi(p,
          "Otomatik teknik: yuva görevi oluşturulurken malzeme / kalınlığa göre katman parametresi kütüphaneden "
          "otomatik atanır (Yuva görevi → 'Otomatik teknik').");

    p = _sayfa("Son işlem");
    g = grup(p, "Co-edge kesim yolu hassasiyeti");
    kendi(sayi_a(g, "Hassasiyet (0,1 – 2):", "coedge_hassasiyet", "mm", 8));
    bilgi(g, "Co-edge olmayan parçalar arasındaki bu değerden dar aralıklarda aynı yerin iki kez kesilmesi önlenir.");

    p = _sayfa("Rapor");
    bilgi(p, "Fiyat, istatistik ve dosya ayarları:");
    std::string rb = yeni_ad(p);
    y.cagir("ttk::button", rb, "-text", "Rapor parametrelerini aç…", "-command", y.geri_cagri(rb, [this] { _rapor(); }));
    y.cagir("pack", rb, "-anchor", "w", "-pady", 6);

    p = _sayfa("Cihaz yöneticisi/Makine");
    g = cerceve(p, "Makineler", true, {"-fill", "both", "-expand", "1"});
    mtv = yeni_ad(g);
    y.cagir("ttk::treeview", mtv, "-show", "headings", "-height", 8, "-columns", liste("ad", "sistem", "x", "y"));
    for (auto [kolon, baslik, genislik] : {std::tuple{"ad", "Makine", 160}, std::tuple{"sistem", "Sistem", 120},
                                           std::tuple{"x", "Çalışma X", 90}, std::tuple{"y", "Çalışma Y", 90}}) {
        y.cagir(mtv, "heading", kolon, "-text", baslik);
        y.cagir(mtv, "column", kolon, "-width", genislik);
    }
    y.cagir("pack", mtv, "-fill", "both", "-expand", 1);
    l = yeni_ad(g);
    y.cagir("frame", l, "-background", ARKA);
    y.cagir("pack", l, "-fill", "x", "-pady", 4);
    std::string ekle_b = yeni_ad(l), sil_b = yeni_ad(l);
    // The full-width plus is drawn by the fallback font that carries it.
    y.cagir("ttk::button", ekle_b, "-text", "＋ Ekle", "-command", y.geri_cagri(ekle_b, [this] { _makine_ekle(); }));
    y.cagir("pack", ekle_b, "-side", "left");
    y.cagir("ttk::button", sil_b, "-text", "Sil", "-command", y.geri_cagri(sil_b, [this] { _makine_sil(); }));
    y.cagir("pack", sil_b, "-side", "left", "-padx", 4);
    // Needs both `mtv`, created above, and the working list, which the constructor fills before it
    // calls _kur.
    _makine_listele();
}

// Rebuilds the whole table from the working list. It has to run after each change, because the row
// ids are list positions and _makine_sil turns them back into an index.
void Secenekler::_makine_listele() {
    tk::Yorumlayici& y = yorumlayici();
    y.cagir(mtv, "delete", y.cagir(mtv, "children", ""));
    for (std::size_t i = 0; i < makineler.size(); ++i) {
        const Json& m = makineler[i];
        // A missing key or an entry that isn't an object yields a null, so such an entry still
        // gets its row and the ids keep matching the positions.
        auto al = [&](const char* k) { return m.is_object() && m.contains(k) ? m[k] : Json(); };
        y.cagir(mtv, "insert", "", "end", "-id", std::to_string(i), "-values",
                liste(yaz(al("ad")), yaz(al("sistem")), yaz(al("x")), yaz(al("y"))));
    }
}

void Secenekler::_makine_ekle() {
    tk::Yorumlayici& y = yorumlayici();
    Diyalog::Ayar ayar;
    ayar.pencere_adi = "Makine";
    ayar.baslik = "Makine ekle";
    ayar.aciklama = "Makinenin çalışma alanı, plaka sığma denetiminde kullanılır.";
    // a name the program gives is stored in the language shown
    ayar.degerler = Json{{"ad", t("Lazer 1")}, {"sistem", "CypCut"}, {"x", 3000.0}, {"y", 1500.0}};
    ayar.genislik = 360;
    ayar.yukseklik = 300;
    Diyalog d(y, pen(), ayar);
    std::string f = d.yeni_ad(d.govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f);
    // The name field is a single row widget, so it spans the three columns that the fields in rows
    // 1 to 3 are laid out in.
    cagir_ekli(y, G(0, 0, {"-columnspan", "3", "-sticky", "w"}), "grid", d.metin_alani(f, "Ad:", "ad").yol);
    d.secim(f, "Sistem:", "sistem", {"CypCut", "HypCut", "Diğer"}, nullptr, 14, 1);
    d.sayi(f, "Çalışma X:", "x", S("mm", 2));
    d.sayi(f, "Çalışma Y:", "y", S("mm", 3));
    auto r = d.goster();
    if (!r) return;
    // The entry is built from the four known keys, which leaves out _dugme. It joins the working
    // list and is stored when the options window is accepted.
    makineler.push_back(Json{{"ad", (*r)["ad"]}, {"sistem", (*r)["sistem"]}, {"x", (*r)["x"]}, {"y", (*r)["y"]}});
    _makine_listele();
}

// Turns the id of the selected row back into a position. Without a selection, with an id that is
// no number or with a position past the end, nothing happens. Deleting 1 from rows 0, 1 and 2
// makes the old 2 the new 1, so the table must be rebuilt afterwards.
void Secenekler::_makine_sil() {
    auto secili = yorumlayici().cagir(mtv, "selection").metinler();
    if (secili.empty()) return;
    std::size_t i = 0;
    try {
        i = static_cast<std::size_t>(std::stoul(secili.front()));
    } catch (const std::exception&) {
        return;
    }
    if (i >= makineler.size()) return;
    makineler.erase(makineler.begin() + static_cast<std::ptrdiff_t>(i));
    _makine_listele();
}

// Shows the options window and, after OK, writes the section and passes on what was changed. The
// machine list has no field, so it is put into the result first and then goes through _yaz like
// any other key.
std::optional<Json> secenekler(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    Secenekler d(y, ust, a);
    // A copy of the values with which the window opened, to be compared later with what was
    // written.
    const Json once = d.degerler;
    auto s = d.goster();
    if (!s) return s;
    (*s)["makineler"] = d.makineler;
    const Json& o = _yaz(a, "secenekler", *s);
    // Only what was changed here reaches the job's own settings, so values set
    // elsewhere (the snap distance of the nesting parameters, a co-edge
    // minimum of the nesting options) are not reverted by an untouched field.
    auto degisti = [&](const char* k) { return !once.contains(k) || once[k] != o[k]; };
    if (degisti("elle_yapis")) a["yapisma"] = truthy(o["elle_yapis"]);
    // A value that can't be read as a number becomes 0.
    if (degisti("elle_yaricap")) a["yapisma_mesafesi"] = as_number(o["elle_yaricap"]).value_or(0.0);
    if (degisti("min_coedge")) {
        // The nested keys need an object to live in, so a missing or non-object "yuva" is replaced
        // by an empty one.
        if (!a.contains("yuva") || !a["yuva"].is_object()) a["yuva"] = Json::object();
        double m = as_number(o["min_coedge"]).value_or(0.0);
        // Zero, which also stands for an unreadable value here, becomes 10, the same as the
        // default of min_coedge. An entry of 4 is passed on as 4.
        a["yuva"]["coedge_min"] = m != 0.0 ? m : 10.0;
    }
    return s;
}

}  // namespace velmorak::dialogs
