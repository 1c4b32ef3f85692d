// The technique windows: lead-in and lead-out, start-point scope, zero
// reference, and the lead-in check report (see teknik_diyaloglari.h).
#include "dialogs/teknik_diyaloglari.h"
#include "core/text.h"

#include "cam/kesim_plani.h"
#include "core/dil.h"
#include "core/json.h"
#include "dialogs/sayi_metni.h"
#include "ui/dil.h"

#include <algorithm>
#include <cmath>

namespace velmorak::dialogs {

namespace {

// A missing key, or a value that is not a string, counts as not equal, so the result builders and
// the window rules can ask about a key without checking it first. The negated form therefore reads
// a missing key as "something else is chosen".
bool esit(const Json& v, const char* k, const char* deger) {
    return v.contains(k) && v[k].is_string() && v[k].get<std::string>() == deger;
}


// A number field of the technique windows on a grid row.
Diyalog::SayiAlani kutu(std::string birim, int satir, int sutun, Json varsayilan = nullptr) {
    // The column given here is the one the field starts at. With no `varsayilan` the default stays
    // null, which leaves the field without a value of its own when the settings have none.
    Diyalog::SayiAlani s;
    s.birim = std::move(birim);
    s.satir = satir;
    s.sutun = sutun;
    s.genislik = 5;
    s.varsayilan = std::move(varsayilan);
    return s;
}

// `ek` goes behind the fixed options and so can extend them, for example with a column span. A
// value such as "18 0" for `-padx` is Tk's pair of left and right padding: 18 pixels before the
// widget, none after.
void izgara(tk::Yorumlayici& y, const std::string& w, int satir, int sutun, Ekler ek = {}) {
    Ekler e{"-row", std::to_string(satir), "-column", std::to_string(sutun), "-sticky", "w"};
    e.insert(e.end(), ek.begin(), ek.end());
    cagir_ekli(y, e, "grid", w);
}

}  // namespace


// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Lead-in and lead-out share it. The texts are also the stored values: `giris_sonucu`
// compares with "Yok" and a window rule with "Düz+Yay", so a new wording here must be made there
// too.
const std::vector<std::string>& GIRIS_TIPLERI() {
    static const std::vector<std::string> l{"Düz", "Yay", "Düz+Yay", "Yok"};
    return l;
}

// These names are stored values as well as captions. `sifir_referansi_kur` spells the same four
// again, next to their canvas points.
const std::vector<std::string>& KOSELER() {
    static const std::vector<std::string> l{"Sol üst", "Sağ üst", "Sol alt", "Sağ alt"};
    return l;
}

// Each pair is a button's text and its id. `telafi_sonucu` shows how such an id comes back: under
// the key "_dugme" of the window's result.
const std::vector<std::pair<std::string, std::string>>& UYGULA() {
    static const std::vector<std::pair<std::string, std::string>> l{{"Tümüne uygula", "tumu"}};
    return l;
}

namespace {

// Stored start-point rule <-> position choice.
const std::vector<std::pair<std::string, std::string>>& KONUMLAR() {
    // The first text is the rule as stored under "baslangic", the second the value of the radio
    // button. Both columns are free of duplicates, so the table can be read in either direction.
    // The radio value "Koru" is left out on purpose of the lookup: finding no rule for it is what
    // keeps the stored one.
    static const std::vector<std::pair<std::string, std::string>> l{
        {"Köşe", "Uç"}, {"Uzun kenar ortası", "Uzun kenar"}, {"Oran", "Oran"}, {"Yöne göre", "Yön"}};
    return l;
}

}  // namespace

// Reads the table from rule to radio value: "Uzun kenar ortası" gives "Uzun kenar".
std::string giris_konumu(const Json& baslangic) {
    if (baslangic.is_string())
        for (const auto& [kural, konum] : KONUMLAR())
            if (kural == baslangic.get<std::string>()) return konum;
    // Reached for a value that is not a string and for a rule the table does not list. The window
    // then opens on "Uç", for which `giris_sonucu` writes "Köşe"; with "Koru" picked it writes no
    // rule.
    return "Uç";
}

// The reverse lookup: "Yön" gives "Yöne göre".
std::optional<std::string> konum_kurali(const std::string& konum) {
    for (const auto& [kural, k] : KONUMLAR())
        if (k == konum) return kural;
    // "Koru" ends here, and `giris_sonucu` takes the empty result as the order to leave
    // "baslangic" alone.
    return std::nullopt;
}

// Turns the window's values into settings. The object is taken by value, so it can be edited in
// place while the caller's own copy stays as it was.
Json giris_sonucu(Json s) {
    // The position is copied out before its key is erased below. A missing one counts as "Uç" and
    // so ends as the rule "Köşe".
    std::string konum = s.contains("giris_konum") && s["giris_konum"].is_string() ? s["giris_konum"].get<std::string>()
                                                                                  : "Uç";
    // "giris_konum" exists just for the radio buttons; the settings know the position as
    // "baslangic".
    s.erase("giris_konum");
    // For "Oran" the rule has the same name, and the ratio itself stays in its own key
    // "baslangic_oran".
    if (auto k = konum_kurali(konum)) s["baslangic"] = *k;
    // A missing lead-in type counts as a lead-in, since it is not the text "Yok".
    const bool giris = !esit(s, "giris_tipi", "Yok");
    const double cikis_uz = s.contains("cikis_uzunluk") && s["cikis_uzunluk"].is_number()
                                ? s["cikis_uzunluk"].get<double>()
                                : 0.0;
    // A lead-in counts whatever its length, a lead-out only with a length above zero. Lead-in
    // "Yok" with lead-out "Düz" of 3 mm gives true; the same with length 0, or with no number
    // there, gives false.
    s["giris_aktif"] = giris || (!esit(s, "cikis_tipi", "Yok") && cikis_uz > 0.0);
    return s;
}

// Builds the window without showing it; `giris_parametreleri` shows it and converts the result.
// What this function returns still works with the window's own keys.
std::unique_ptr<Diyalog> giris_parametreleri_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    // Works on a copy, because a key that is no setting is added to it. Settings that are no
    // object are treated as empty, so the fields fall back on their defaults.
    Json ilk = a.is_object() ? a : Json::object();
    // The radio buttons start from this key. Without a stored rule "Köşe" is assumed, which opens
    // the window on "Uç".
    ilk["giris_konum"] = giris_konumu(ilk.contains("baslangic") ? ilk["baslangic"] : Json("Köşe"));
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Giriş parametreleri", "Giriş ayarla",
                                             "Bu işlev giriş / çıkış çizgilerini ayarlar.", std::move(ilk), 640, 530,
                                             "Geçerliye uygula", UYGULA()));
    Diyalog& d = *dp;

    // This frame holds the two groups below side by side, while the groups after it stand under
    // each other in the body.
    const std::string serit = d.yeni_ad(d.govde());
    y.cagir("frame", serit, "-background", ARKA);
    y.cagir("pack", serit, "-fill", "x", "-pady", tk::liste(0, 6));
    const std::string g = d.cerceve(serit, "Giriş", true, {"-side", "left", "-fill", "both", "-expand", "1"});
    d.secim(g, "Tip:", "giris_tipi", GIRIS_TIPLERI(), nullptr, 9, 0, 0);
    d.sayi(g, "Açı:", "giris_aci", kutu("°", 1, 0));
    d.sayi(g, "Uzunluk:", "giris_uzunluk", kutu("mm", 0, 3));
    Oge yaricap = d.sayi(g, "Yarıçap:", "giris_yaricap", kutu("mm", 1, 3, 1.0));
    // The fields of this group start at columns 0 and 3. The check stands under the left ones and
    // spans the three columns up to the right ones, so its long text does not widen the first
    // column and push the number boxes away from their labels.
    izgara(y, d.onay(g, "Giriş başına küçük daire", "giris_daire"), 2, 0, {"-columnspan", "3"});
    Oge daire_r = d.sayi(g, "Daire yarıçapı:", "giris_daire_r", kutu("mm", 2, 3, 0.5));

    const std::string c =
        d.cerceve(serit, dil::yaz("Çıkış", "Lead-out"), true, {"-side", "left", "-fill", "both", "-expand", "1", "-padx", "8 0"});
    // Both groups use the same list of types, but the keys begin with "cikis_" here and "giris_"
    // there, so the two choices stay independent.
    d.secim(c, "Tip:", "cikis_tipi", GIRIS_TIPLERI(), nullptr, 9, 0, 0);
    d.sayi(c, "Açı:", "cikis_aci", kutu("°", 1, 0, 90.0));
    d.sayi(c, "Uzunluk:", "cikis_uzunluk", kutu("mm", 2, 0));
    izgara(y, d.onay(c, "Çıkışta lazer kapalı", "cikis_lazer_kapali"), 3, 0, {"-columnspan", "3"});

    const std::string k = d.cerceve(d.govde(), "Giriş konumu");
    const std::string baslik = d.yeni_ad(k);
    y.cagir("label", baslik, "-text", "Giriş konumunu otomatik seç:", "-background", ARKA, "-font", YAZI());
    izgara(y, baslik, 0, 0, {"-columnspan", "3"});
    // The five radio buttons share the key "giris_konum" and so form one choice. Four of their
    // values are in `KONUMLAR`; the fifth, "Koru", is not.
    izgara(y, d.radyo(k, "Parça ucundan giriş", "giris_konum", "Uç"), 1, 0, {"-padx", "18 0"});
    Oge atlama = d.sayi(k, "Atlama mesafesi:", "giris_atlama", kutu("mm", 1, 1, 0.0));
    izgara(y, d.radyo(k, "Uzun kenardan giriş", "giris_konum", "Uzun kenar"), 2, 0, {"-padx", "18 0"});
    izgara(y, d.radyo(k, "Şeklin toplam uzunluğuna göre (0~1)", "giris_konum", "Oran"), 3, 0);
    // Label and unit are empty because the radio button in the same row already names the value.
    Oge oran = d.sayi(k, "", "baslangic_oran", kutu("", 3, 1));
    izgara(y, d.radyo(k, "Giriş tipini değiştir, konumu koru", "giris_konum", "Koru"), 4, 0);
    izgara(y, d.radyo(k, "Giriş konumunu yöne göre ayarla", "giris_konum", "Yön"), 5, 0);
    // The corner list starts at column 1 and the check below at column 3 of the same row, so both
    // stand beside the "Yön" button they belong to.
    Oge kose = d.secim(k, "", "giris_yon_kose", KOSELER(), "Sol üst", 9, 5, 1);
    const std::string uc = d.onay(k, "Parça ucundan", "giris_yon_uc");
    izgara(y, uc, 5, 3);

    const std::string s = d.cerceve(d.govde(), "Seçenekler");
    // The outer and inner contour checks start switched on when the settings say nothing; the
    // checks for open shapes and co-edge parts are given no such default.
    izgara(y, d.onay(s, "Açık şekillere uygula", "giris_acik"), 0, 0);
    izgara(y, d.onay(s, "Dış kontura uygula", "giris_dis", true), 0, 1, {"-padx", "16 0"});
    izgara(y, d.onay(s, "İç kontura uygula", "giris_ic", true), 0, 2, {"-padx", "16 0"});
    izgara(y, d.onay(s, "Co-edge parçalara uygula", "giris_coedge"), 1, 0);

    // Only an arc after a straight piece has a radius of its own.
    d.kural([](const Json& v) { return esit(v, "giris_tipi", "Düz+Yay"); }, {yaricap});
    // A missing check value counts as off. The conditions capture nothing, so they stay usable
    // after this builder has returned; a reference to one of its locals would dangle by the time
    // the window is shown.
    d.kural([](const Json& v) { return truthy(v.value("giris_daire", Json(false))); }, {daire_r});
    d.kural([](const Json& v) { return esit(v, "giris_konum", "Uç"); }, {atlama});
    d.kural([](const Json& v) { return esit(v, "giris_konum", "Oran"); }, {oran});
    // Two widgets hang on one condition here, as the corner and the check have a meaning only for
    // the direction rule.
    d.kural([](const Json& v) { return esit(v, "giris_konum", "Yön"); }, {kose, uc});
    return dp;
}

// The window object is a temporary that is gone after the first statement. `s` holds the values on
// its own, so they can still be converted afterwards.
std::optional<Json> giris_parametreleri(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto s = giris_parametreleri_kur(y, ust, a)->goster();
    // Closing the window without accepting gives no result, and the caller keeps its settings as
    // they are.
    if (!s) return std::nullopt;
    return giris_sonucu(std::move(*s));
}

// Looks at the flags already set in the plan and computes no geometry itself.
std::string giris_kontrol_metni(const KesimPlani& plan) {
    // Counts flagged steps: with 2 flagged out of 5, the text begins with "2 konturda".
    const auto n = std::count_if(plan.adimlar.begin(), plan.adimlar.end(),
                                 [](const KonturAdimi& a) { return a.giris_uyarisi; });
    if (n == 0) return "Tüm giriş çizgileri uygun (komşu konturlara değmiyor).";
    return std::to_string(n) +
           " konturda giriş komşu parçaya değeceği için kısaltıldı / kaldırıldı. Bu konturlarda başlangıç noktasını "
           "elle seçebilirsiniz.";
}

// Builds the start-point scope window. `deger` is the earlier choice, if there is one.
std::unique_ptr<Diyalog> baslangic_kapsami_kur(tk::Yorumlayici& y, const std::string& ust,
                                               const std::optional<Json>& deger) {
    Json ilk{{"kapsam", "Aynı"}, {"ayni_aci", false}, {"elle_ayni_aci", false}};
    // Earlier values are laid over the defaults key by key. With just {"kapsam": "Elle"} given,
    // both angle checks remain false.
    if (deger && deger->is_object())
        for (const auto& [k, v] : deger->items()) ilk[k] = v;
    auto dp = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari("Teknik parametre", "Başlangıç noktası", "Uygulama kapsamını seçin; sonra konturun üstüne tıklayın.",
             std::move(ilk), 330, 300));
    Diyalog& d = *dp;
    const std::string f = d.cerceve(d.govde(), "Uygula");
    // Pack puts the widgets under each other in the order of these calls, so the order of the
    // lines below is the order on screen. The indent of 18 shows which radio button a check
    // belongs to.
    auto yerlestir = [&](const std::string& w, int girinti) {
        y.cagir("pack", w, "-anchor", "w", "-padx", tk::liste(girinti, 0));
    };
    yerlestir(d.radyo(f, "Geçerli parça", "kapsam", "Geçerli"), 0);
    yerlestir(d.radyo(f, "Aynı parça", "kapsam", "Aynı"), 0);
    // The two checks have the same caption but keys of their own, so the choice made for "Aynı" is
    // not carried over to "Elle".
    const std::string ayni = d.onay(f, "Yalnız aynı açı", "ayni_aci");
    yerlestir(ayni, 18);
    yerlestir(d.radyo(f, "Elle seç", "kapsam", "Elle"), 0);
    const std::string elle = d.onay(f, "Yalnız aynı açı", "elle_ayni_aci");
    yerlestir(elle, 18);
    // Each check follows its own radio button; with "Geçerli" chosen neither condition holds.
    d.kural([](const Json& v) { return esit(v, "kapsam", "Aynı"); }, {ayni});
    d.kural([](const Json& v) { return esit(v, "kapsam", "Elle"); }, {elle});
    return dp;
}

// The values need no conversion, so the window's result is passed on as it is, or nothing when the
// window was cancelled.
std::optional<Json> baslangic_kapsami(tk::Yorumlayici& y, const std::string& ust, const std::optional<Json>& deger) {
    return baslangic_kapsami_kur(y, ust, deger)->goster();
}

// The setting "sira_kose" goes into the window under the name "kose", and `sifir_referansi` hands
// the result on without renaming it back. A caller has to look for "kose".
std::unique_ptr<Diyalog> sifir_referansi_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    // The conditional makes a temporary object, and binding it to the const reference keeps it
    // alive to the end of the function.
    const Json& b = a.is_object() ? a : Json::object();
    // "tumune" starts as true at each opening, whatever the settings hold; the other two values
    // follow the settings when these have them.
    Json ilk{{"kose", b.contains("sira_kose") ? b["sira_kose"] : Json("Sol alt")},
             {"tumune", true},
             {"kesilmeyen_haric", b.contains("kesilmeyen_haric") ? b["kesilmeyen_haric"] : Json(false)}};
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Sıfır referansı", "Sıfır referansı",
                                             "Lazer kafasının sıfır referansını tüm katmana ayarlayın.",
                                             std::move(ilk), 380, 360));
    Diyalog& d = *dp;
    const std::string c = d.yeni_ad(d.govde());
    y.cagir("canvas", c, "-width", 320, "-height", 200, "-background", ARKA, "-highlightthickness", 0);
    y.cagir("pack", c, "-side", "top");
    // The rectangle's corners (70, 45) and (250, 155) are repeated in `koseler` below. Moving or
    // resizing it means changing both places, or the radio buttons leave the corners.
    y.cagir(c, "create", "rectangle", 70, 45, 250, 155, "-fill", "#D1D5DB", "-outline", "#22C55E", "-width", 2);
    // Canvas y grows downwards, so the line from 135 to 75 points up. Both axis arrows start at
    // (90, 135) and are a fixed picture that does not follow the chosen corner.
    y.cagir(c, "create", "line", 90, 135, 90, 75, "-arrow", "last");
    y.cagir(c, "create", "line", 90, 135, 150, 135, "-arrow", "last");
    y.cagir(c, "create", "text", 98, 77, "-text", "Y", "-font", KUCUK());
    y.cagir(c, "create", "text", 150, 127, "-text", "X", "-font", KUCUK());
    // Name, canvas point, and whether the corner is an upper one, which decides the side its
    // caption goes to.
    const std::vector<std::tuple<std::string, int, int, bool>> koseler{
        {"Sol üst", 70, 45, true}, {"Sağ üst", 250, 45, true}, {"Sol alt", 70, 155, false}, {"Sağ alt", 250, 155, false}};
    for (const auto& [ad, x, yy, ust_kose] : koseler) {
        // The button is made as a child of the canvas, because it is embedded in it as a window
        // item. Its own caption is empty; the name is drawn as canvas text instead.
        const std::string r = d.radyo(c, "", "kose", ad);
        y.cagir(c, "create", "window", x, yy, "-window", r);
        // Captions go outside the rectangle. For an upper corner 45 - 14 = 31 is the bottom edge
        // of the text, for a lower one 155 + 14 = 169 is its top edge.
        y.cagir(c, "create", "text", x, ust_kose ? yy - 14 : yy + 14, "-text", ad, "-font", KUCUK(), "-anchor",
                ust_kose ? "s" : "n");
    }
    // The checks get a frame of their own so that they can stand side by side under the canvas.
    const std::string satir = d.yeni_ad(d.govde());
    y.cagir("frame", satir, "-background", ARKA);
    y.cagir("pack", satir, "-fill", "x");
    y.cagir("pack", d.onay(satir, "Tüm sonuçlara uygula", "tumune"), "-side", "left");
    y.cagir("pack", d.onay(satir, "Kesilmeyen şekilleri hariç tut", "kesilmeyen_haric"), "-side", "left", "-padx",
            tk::liste(16, 0));
    return dp;
}

std::optional<Json> sifir_referansi(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return sifir_referansi_kur(y, ust, a)->goster();
}

// --- kerf compensation -------------------------------------------------------------

Json telafi_sonucu(Json s) {
    // Clearing answers with a new object, so the widths, the corner type and the other values
    // typed in the window are dropped. "_dugme" is kept so the caller can still tell which button
    // was pressed.
    if (esit(s, "_dugme", "temizle")) return Json{{"kerf_aktif", false}, {"_dugme", "temizle"}};
    // Accepting in another way switches the compensation on, whatever widths were typed.
    s["kerf_aktif"] = true;
    return s;
}

// Draws a corner of the contour and the compensated path inside it. Positions count from the right
// and bottom edges; at the 140 by 80 that `telafi_kur` asks for, the thick contour turns at (110,
// 30) and the thin path runs 12 pixels inside it.
void _sema_telafi(tk::Yorumlayici& y, const std::string& c, int w, int h) {
    y.cagir(c, "create", "line", 10, 30, w - 30, 30, "-fill", SEMA_CIZGI, "-width", 2);
    y.cagir(c, "create", "line", w - 30, 30, w - 30, h - 5, "-fill", SEMA_CIZGI, "-width", 2);
    y.cagir(c, "create", "line", 10, 42, w - 44, 42, "-fill", "#BBBBBB", "-width", 1);
    // A quarter circle of radius 8 from the right-hand point up to the top. At width 140 its
    // centre is (90, 50), and the vertical line below continues from (98, 50).
    y.cagir(c, "create", "arc", w - 58, 42, w - 42, 58, "-start", 0, "-extent", 90, "-style", "arc", "-outline",
            "#BBBBBB", "-width", 1);
    y.cagir(c, "create", "line", w - 42, 50, w - 42, h - 5, "-fill", "#BBBBBB", "-width", 1);
    // Two arrows with their heads at y 30 and y 42, pointing at each other from outside the gap
    // between contour and path.
    y.cagir(c, "create", "line", 60, 8, 60, 30, "-fill", "white", "-arrow", "last");
    y.cagir(c, "create", "line", 60, 64, 60, 42, "-fill", "white", "-arrow", "last");
}

// Builds the kerf window with "Telafiyi temizle" as its extra button; its id "temizle" is what
// `telafi_sonucu` looks for.
std::unique_ptr<Diyalog> telafi_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    Json ilk = a.is_object() ? a : Json::object();
    // Gives the corner choice a value when the settings have none, so one of its two radio buttons
    // is selected.
    if (!ilk.contains("kerf_kose")) ilk["kerf_kose"] = "Yuvarlak";
    auto dp = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari("Kerf telafisi", "Kerf telafisi", "Çizim için belirtilen parametrelerle telafi kesim yolu oluşturun.",
             std::move(ilk), 470, 470, "Tamam", {{"Telafiyi temizle", "temizle"}}));
    Diyalog& d = *dp;
    const std::string p = d.cerceve(d.govde(), "Telafi parametreleri");
    const std::string sol = d.yeni_ad(p);
    y.cagir("frame", sol, "-background", ARKA);
    y.cagir("pack", sol, "-side", "left", "-anchor", "n");
    // One field description serves both widths: only the row changes between the two calls, so
    // unit and box width stay equal.
    Diyalog::SayiAlani g = kutu("mm", 0, 0);
    g.genislik = 6;
    d.sayi(sol, "Dış genişlik:", "kerf_dis", g);
    g.satir = 1;
    d.sayi(sol, "İç genişlik:", "kerf_ic", g);
    izgara(y, d.onay(sol, "Kesim parametresinden al", "kerf_parametreden"), 2, 0, {"-columnspan", "3"});
    // `sol` is laid out by grid, while the label and the radio buttons are packed side by side. Tk
    // refuses the two managers in one parent, so the packed ones get a frame that itself takes one
    // grid row.
    const std::string kose = d.yeni_ad(sol);
    y.cagir("frame", kose, "-background", ARKA);
    izgara(y, kose, 3, 0, {"-columnspan", "3"});
    const std::string kl = d.yeni_ad(kose);
    y.cagir("label", kl, "-text", "Köşe tipi:", "-background", ARKA, "-font", YAZI());
    y.cagir("pack", kl, "-side", "left");
    y.cagir("pack", d.radyo(kose, "Keskin", "kerf_kose", "Keskin"), "-side", "left");
    y.cagir("pack", d.radyo(kose, "Yuvarlak", "kerf_kose", "Yuvarlak"), "-side", "left");
    // Hands over the drawing function together with the size it is to draw for.
    y.cagir("pack", d.sema(p, _sema_telafi, 140, 80), "-side", "left", "-padx", tk::liste(8, 0), "-anchor", "n");

    const std::string s = d.cerceve(d.govde(), "Seçenekler");
    const std::string yon = d.yeni_ad(s);
    y.cagir("frame", yon, "-background", ARKA);
    y.cagir("pack", yon, "-side", "left", "-anchor", "n");
    // The caption is at the same time the value stored under "kerf_mod", so a new wording here
    // changes the stored data too.
    for (const char* m : {"İç daralt / dış genişlet", "Hepsini daralt", "Hepsini genişlet", "İç genişlet / dış daralt"})
        y.cagir("pack", d.radyo(yon, m, "kerf_mod", m), "-anchor", "w");
    y.cagir("pack", d.onay(s, "Açık şekillere telafi", "kerf_acik"), "-side", "left", "-anchor", "n", "-padx",
            tk::liste(16, 0));
    y.cagir("pack", d.onay(d.govde(), "Telafili konturu parçanın üstünde göster", "telafi_goster"), "-anchor", "w");
    d.bilgi(d.govde(),
            "Telafi değeri = kerf genişliği / 2. Telafi, co-edge yuvasından ÖNCE uygulanmalıdır; dış hattı telafili "
            "parçalarda hizalama kullanılamaz.");
    return dp;
}

// Shows the window and converts its values; a cancelled window gives nothing, which differs from
// the clear button's result with "kerf_aktif" false.
std::optional<Json> telafi(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto s = telafi_kur(y, ust, a)->goster();
    if (!s) return std::nullopt;
    return telafi_sonucu(std::move(*s));
}

// --- micro-joints --------------------------------------------------------------------

std::optional<std::string> SayimliDiyalog::dogrula(const Json& s) {
    // The size is compared as a double, before a huge entry could be turned into an integer. A
    // negative count beyond the limit is refused as well, one equal to `azami` passes, and keys
    // that are missing or hold no number are passed over. The message quotes the text as it was
    // typed.
    for (const auto& k : sayimlar)
        if (s.contains(k) && s[k].is_number() && std::abs(s[k].get<double>()) > static_cast<double>(azami))
            return "Geçersiz sayı: " + metin(k) + "\nEn çok " + std::to_string(azami) + " olabilir.";
    return std::nullopt;
}

namespace {

// The fallback stands in for a missing key only. A key that holds null gives null, which
// `uzun_kenar_mikro_kur` tests for.
Json mikro_ilk(const Json& a, const char* k, Json yoksa) {
    return a.is_object() && a.contains(k) ? a[k] : yoksa;
}

// Common frame of the micro-joint windows. It returns the derived type so that a builder can still
// fill `sayimlar`. With `uygula` false, as in `cizgiyle_mikro_kur`, the window has no "apply to
// all" button and keeps the default accept text.
std::unique_ptr<SayimliDiyalog> mikro_penceresi(tk::Yorumlayici& y, const std::string& ust, std::string baslik,
                                                std::string aciklama, Json ilk, int g, int h, bool uygula = true) {
    auto dp = std::make_unique<SayimliDiyalog>(
        y, ust,
        uygula ? diyalog_ayari(baslik, baslik, std::move(aciklama), std::move(ilk), g, h, "Geçerliye uygula", UYGULA())
               : diyalog_ayari(baslik, baslik, std::move(aciklama), std::move(ilk), g, h));
    return dp;
}

// A separate frame for grid rows, so that they do not meet the packed widgets of the body in one
// parent.
std::string izgara_cercevesi(Diyalog& d) {
    const std::string f = d.yeni_ad(d.govde());
    d.yorumlayici().cagir("frame", f, "-background", ARKA);
    d.yorumlayici().cagir("pack", f, "-side", "top");
    return f;
}

// Unlike `kutu`, this sets neither column nor width nor default value; `tamsayi` asks for a whole
// number and is used for the counts.
Diyalog::SayiAlani mikro_kutu(std::string birim, int satir, bool tamsayi = false) {
    Diyalog::SayiAlani s;
    s.birim = std::move(birim);
    s.satir = satir;
    s.tamsayi = tamsayi;
    return s;
}

// A single number field on one line.
void tek_satir(Diyalog& d, const char* etiket, const char* anahtar, int bosluk) {
    Diyalog::SayiAlani s;
    s.birim = "mm";
    // No row is set in the description, so the field is placed here, by packing the path it
    // returns.
    d.yorumlayici().cagir("pack", d.sayi(d.govde(), etiket, anahtar, s).yol, "-side", "top", "-pady", bosluk);
}

}  // namespace

// `pencere` is the id the show functions below pass in. An id without a branch leaves the values
// as the window gave them.
Json mikro_sonucu(const std::string& pencere, Json s) {
    if (pencere == "oto_mikro") {
        s["mikro_aktif"] = true;
    } else if (pencere == "uzun_kenar_mikro") {
        // This window offers no choice of rule, so the rule is written here. The text must stay
        // the same as the entry in the rule list of `oto_mikro_kur`.
        s["mikro_aktif"] = true;
        s["mikro_kural"] = "Uzun kenarlarda";
    } else if (pencere == "mikro_degistir") {
        // Builds a new object with two keys: {"yeni": 0.8, "_dugme": "tumu"} becomes
        // {"mikro_genislik": 0.8, "_dugme": "tumu"}. Without a button id, "tamam" is taken.
        return Json{{"mikro_genislik", s.value("yeni", Json(nullptr))}, {"_dugme", s.value("_dugme", Json("tamam"))}};
    }
    return s;
}

// The settings are the window's start values directly, as its keys are the setting names
// themselves.
std::unique_ptr<Diyalog> mikro_duzenle_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto d = mikro_penceresi(y, ust, "Mikro bağlantı düzenle", "Mevcut mikro bağlantıları toplu ayarlar.", a, 360, 270);
    const std::string f = izgara_cercevesi(*d);
    d->sayi(f, "Bağlantı genişliği:", "mikro_genislik", mikro_kutu("mm", 0));
    izgara(y, d->onay(f, "Otomatik mikro bağlantı açık", "mikro_aktif"), 1, 0, {"-columnspan", "3"});
    izgara(y, d->onay(f, "Sadece dış hatlar", "mikro_sadece_dis"), 2, 0, {"-columnspan", "3"});
    return d;
}

// Builds the window for automatic joints, where the chosen rule decides which of three number
// fields applies.
std::unique_ptr<Diyalog> oto_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto d = mikro_penceresi(y, ust, "Otomatik mikro bağlantı",
                             "Verilen parametrelere göre şekillere otomatik mikro bağlantı ekler.", a, 400, 380);
    // Names the key whose size `dogrula` limits. A count field added to this window has to be
    // listed here as well.
    d->sayimlar = {"mikro_adet"};
    const std::string f = izgara_cercevesi(*d);
    d->secim(f, "Kural:", "mikro_kural", {"Sabit adet", "Her X mm", "Uzun kenarlarda"}, nullptr, 14, 0);
    Oge adet = d->sayi(f, "Adet:", "mikro_adet", mikro_kutu("", 1, true));
    Oge aralik = d->sayi(f, "Aralık:", "mikro_aralik", mikro_kutu("mm", 2));
    Oge kenar = d->sayi(f, "En kısa kenar:", "mikro_min_kenar", mikro_kutu("mm", 3));
    d->sayi(f, "Bağlantı genişliği:", "mikro_genislik", mikro_kutu("mm", 4));
    izgara(y, d->onay(f, "Sadece dış hatlar", "mikro_sadece_dis"), 5, 0, {"-columnspan", "3"});
    // One rule per field, with the texts compared literally. They have to match the list given to
    // `secim` above, or the field's condition no longer holds for any choice.
    d->kural([](const Json& v) { return esit(v, "mikro_kural", "Sabit adet"); }, {adet});
    d->kural([](const Json& v) { return esit(v, "mikro_kural", "Her X mm"); }, {aralik});
    d->kural([](const Json& v) { return esit(v, "mikro_kural", "Uzun kenarlarda"); }, {kenar});
    return d;
}

// The new length has its own key "yeni", starting from the stored width or 0.5; `mikro_sonucu`
// writes it back as "mikro_genislik".
std::unique_ptr<Diyalog> mikro_degistir_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto d = mikro_penceresi(y, ust, "Mikro bağlantı değiştir",
                             "Mikro bağlantı uzunluklarını toplu değiştirir (otomatik ve elle eklenenler).",
                             Json{{"yeni", mikro_ilk(a, "mikro_genislik", 0.5)}}, 360, 220);
    tek_satir(*d, "Yeni uzunluk:", "yeni", 10);
    return d;
}

std::unique_ptr<Diyalog> uzun_kenar_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    Json maks = mikro_ilk(a, "mikro_maks_kenar", nullptr);
    // A stored upper limit of 0 or null stands for no limit and is shown as 99999. A stored 250
    // stays 250, and so does the lower limit, which has no such replacement.
    if (maks.is_null() || (maks.is_number() && maks.get<double>() == 0.0)) maks = 99999.0;
    auto d = mikro_penceresi(y, ust, "Uzun kenarda mikro bağlantı",
                             "Uzunluğu aralıkta olan düz kenarların ortasına mikro bağlantı ekler.",
                             Json{{"mikro_min_kenar", mikro_ilk(a, "mikro_min_kenar", 100.0)},
                                  {"mikro_maks_kenar", maks},
                                  {"mikro_genislik", mikro_ilk(a, "mikro_genislik", 0.5)}},
                             380, 280);
    const std::string f = izgara_cercevesi(*d);
    d->sayi(f, "Kenar uzunluğu en az:", "mikro_min_kenar", mikro_kutu("mm", 0));
    d->sayi(f, "Kenar uzunluğu en çok:", "mikro_maks_kenar", mikro_kutu("mm", 1));
    d->sayi(f, "Bağlantı genişliği:", "mikro_genislik", mikro_kutu("mm", 2));
    return d;
}

// The size starts from the stored joint width, the count at 1 each time. `mikro_sonucu` has no
// branch for this window, so the result keeps the keys "boy" and "adet".
std::unique_ptr<Diyalog> capraz_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto d = mikro_penceresi(y, ust, "Çapraz mikro bağlantı",
                             "Co-edge kesişimlerine (ortak çizgilerin birleştiği yerlere) mikro bağlantı ekler; "
                             "parçaların kalkmasını / düşmesini önler.",
                             Json{{"boy", mikro_ilk(a, "mikro_genislik", 0.5)}, {"adet", 1}}, 380, 260);
    d->sayimlar = {"adet"};
    const std::string f = izgara_cercevesi(*d);
    d->sayi(f, "Boyut:", "boy", mikro_kutu("mm", 0));
    d->sayi(f, "Ortak çizgi başına adet:", "adet", mikro_kutu("", 1, true));
    return d;
}

// The values are needed for the line drawn afterwards, so there is a single accept button and no
// choice of scope. The width is returned as "boy".
std::unique_ptr<Diyalog> cizgiyle_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto d = mikro_penceresi(y, ust, "Çizgiyle mikro bağlantı",
                             "Parametreleri ayarlayın, sonra levhada bir noktaya tıklayıp sürükleyerek çizgi çizin: "
                             "çizginin kestiği tüm konturlara mikro bağlantı eklenir.",
                             Json{{"boy", mikro_ilk(a, "mikro_genislik", 0.5)}}, 400, 220, false);
    tek_satir(*d, "Bağlantı genişliği:", "boy", 8);
    return d;
}

namespace {

// Takes over the window, which is therefore destroyed when this function returns; the values have
// been taken out by then.
std::optional<Json> mikro_goster(std::unique_ptr<Diyalog> d, const std::string& pencere) {
    auto s = d->goster();
    if (!s) return std::nullopt;
    return mikro_sonucu(pencere, std::move(*s));
}

}  // namespace

// The six functions from here on differ in the builder and the id. The id must match a branch of
// `mikro_sonucu` where the values need rewriting; this one has none.
std::optional<Json> mikro_duzenle(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return mikro_goster(mikro_duzenle_kur(y, ust, a), "mikro_duzenle");
}
std::optional<Json> oto_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return mikro_goster(oto_mikro_kur(y, ust, a), "oto_mikro");
}
std::optional<Json> mikro_degistir(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return mikro_goster(mikro_degistir_kur(y, ust, a), "mikro_degistir");
}
std::optional<Json> uzun_kenar_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return mikro_goster(uzun_kenar_mikro_kur(y, ust, a), "uzun_kenar_mikro");
}
std::optional<Json> capraz_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return mikro_goster(capraz_mikro_kur(y, ust, a), "capraz_mikro");
}
std::optional<Json> cizgiyle_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return mikro_goster(cizgiyle_mikro_kur(y, ust, a), "cizgiyle_mikro");
}

// --- automatic cooling ---------------------------------------------------------------

Json sogutma_sonucu(Json s) {
    // Read before the erase below removes it. The field's key differs from the setting's,
    // "sogutma_aci".
    Json aci = s.value("sogutma_aci_maks", Json(nullptr));
    s.erase("sogutma_aci_maks");
    // An empty field, something that is no number, and 0 all end as 90 degrees; 45 stays 45.
    s["sogutma_aci"] = aci.is_number() && aci.get<double>() != 0.0 ? aci.get<double>() : 90.0;
    return s;
}

// Builds the cooling window on a copy of the settings, with the angle put in under the window's
// own key; `sogutma_sonucu` undoes that renaming.
std::unique_ptr<Diyalog> oto_sogutma_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    Json ilk = a.is_object() ? a : Json::object();
    if (!ilk.contains("sogutma_coedge")) ilk["sogutma_coedge"] = false;
    // Without a stored angle the field opens at 90, the value `sogutma_sonucu` also falls back on.
    ilk["sogutma_aci_maks"] = ilk.contains("sogutma_aci") ? ilk["sogutma_aci"] : Json(90.0);
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Otomatik soğutma noktası", "Otomatik soğutma noktası",
                                             "Otomatik soğutma noktası ekler.", std::move(ilk), 380, 260,
                                             "Geçerliye uygula", UYGULA()));
    Diyalog& d = *dp;
    const std::string f = d.yeni_ad(d.govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f, "-side", "top", "-fill", "x");
    izgara(y, d.onay(f, "Girişte soğutma noktası", "sogutma_giriste"), 0, 0);
    izgara(y, d.onay(f, "Sivri köşede soğutma", "sogutma_aktif"), 1, 0);
    // Sits at column 1 of the row whose check switches corner cooling on, and the rule below ties
    // it to that check.
    Oge aci = d.sayi(f, "En büyük açı:", "sogutma_aci_maks", kutu("°", 1, 1));
    izgara(y, d.onay(f, "Co-edge'e uygula", "sogutma_coedge"), 2, 0);
    d.kural([](const Json& v) { return truthy(v.value("sogutma_aktif", Json(false))); }, {aci});
    return dp;
}

std::optional<Json> oto_sogutma(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto s = oto_sogutma_kur(y, ust, a)->goster();
    if (!s) return std::nullopt;
    return sogutma_sonucu(std::move(*s));
}

// --- closing rules ------------------------------------------------------------------

namespace {

// A row that is no object, or whose "tip" is missing or no text, belongs to no type.
// `kapama_sonucu` therefore keeps it with the other rows.
bool tipi(const Json& r, const std::string& tip) {
    return r.is_object() && r.contains("tip") && r["tip"].is_string() && r["tip"].get<std::string>() == tip;
}

// Returns a list in each case, empty when the settings have none, so that callers can loop over it
// without further checks.
Json kural_listesi(const Json& a) {
    return a.is_object() && a.contains("kapama_kurallari") && a["kapama_kurallari"].is_array() ? a["kapama_kurallari"]
                                                                                               : Json::array();
}

// The limits 0 and 99999 for width and height leave the row practically open to any size. The keys
// "dis" and "ic" are added elsewhere: in `kapama_satirlari` for a first row, in `dogrula` for the
// window's rows.
Json yeni_satir(const std::string& tip, double boy) {
    return Json{{"tip", tip}, {"w0", 0}, {"w1", 99999}, {"h0", 0}, {"h1", 99999}, {"boy", boy}};
}

// A missing key and a value that cannot be read as a number both give `yoksa`.
double sayisi(const Json& r, const char* k, double yoksa) {
    return r.contains(k) ? as_number(r[k]).value_or(yoksa) : yoksa;
}

}  // namespace

// Returns the rows of one type, with at least one in the list. The window's constructor and
// `kapama_sonucu` read the first row without asking, so that promise has to hold.
Json kapama_satirlari(const Json& a, const std::string& tip) {
    Json l = Json::array();
    for (const auto& r : kural_listesi(a))
        if (tipi(r, tip)) l.push_back(r);
    if (l.empty()) {
        // The length of the made-up row: a stored "kapama" of 0.8 gives 0.8, while 0, a missing
        // value or an unreadable one gives 0.5.
        double boy = 0.5;
        if (a.is_object() && a.contains("kapama"))
            if (auto k = as_number(a["kapama"]); k && *k != 0.0) boy = *k;
        Json r = yeni_satir(tip, boy);
        r["dis"] = true;
        r["ic"] = false;
        l.push_back(r);
    }
    return l;
}

// Joins the window's rows with the rules of other types. `satirlar` must have at least one row.
Json kapama_sonucu(const Json& a, const std::string& tip, const Json& satirlar, Json s) {
    Json hepsi = Json::array();
    // Rows of other types come first and in their old order, the edited ones after them, so
    // editing one type does not lose the rules of another.
    for (const auto& r : kural_listesi(a))
        if (!tipi(r, tip)) hepsi.push_back(r);
    for (const auto& r : satirlar) hepsi.push_back(r);
    s["kapama_kurallari"] = hepsi;
    s["kapama_tipi"] = tip;
    // The single value "kapama" follows the first row's length, so moving another row to the top
    // changes it. It is also where `kapama_satirlari` looks when no rows are stored.
    s["kapama"] = sayisi(satirlar.at(0), "boy", 0.0);
    return s;
}

KapamaPenceresi::KapamaPenceresi(tk::Yorumlayici& y, const std::string& ust, const Json& a, std::string tip_)
    : Diyalog(y, ust, [&] {
          // This runs while the base class is being built, before the window's own members exist.
          // It may use the parameters `a` and `tip_`, but not `tip` or `kurallar_`.
          const bool bosluk = tip_ == "Boşluk";
          const Json satirlar = kapama_satirlari(a, tip_);
          const Json& ilk = satirlar[0];
          // The window has one pair of contour checks for all rows, and the first row supplies
          // their start. "her_boy" starts switched on with several rows; otherwise accepting would
          // give them all the one length of the field, see `dogrula`.
          Json d{{"dis", ilk.value("dis", Json(true))},
                 {"ic", ilk.value("ic", Json(false))},
                 {"tanima", false},
                 {"coedge", false},
                 {"acik", false},
                 {"temizle", true},
                 {"her_boy", satirlar.size() > 1},
                 {"boy", ilk.value("boy", Json(nullptr))}};
          const std::string ad = bosluk ? "Boşluk ayarları" : "Aşırı kesim ayarları";
          return diyalog_ayari(ad, ad,
                      bosluk ? "Bu işlev boşluk boyunu ayarlar."
                             : "Açık şekillerin ve parçaların yol sonuna, başlangıçtan itibaren uzatılmış kesim ekler.",
                      std::move(d), 760, 470, "Geçerliye uygula", UYGULA());
      }()),
      tip(std::move(tip_)),
      kurallar_(kapama_satirlari(a, tip)) {
    // `tip_` has been moved from by now, so the code below reads the member `tip`. The initialiser
    // of `kurallar_` does so too, which needs `tip` to be declared before it.
    tk::Yorumlayici& yy = yorumlayici();
    // Makes a frame and packs it with the given options, and returns its path as the parent for
    // what goes inside.
    auto cerceve_ac = [&](const std::string& ust_, Ekler pack) {
        const std::string f = yeni_ad(ust_);
        yy.cagir("frame", f, "-background", ARKA);
        cagir_ekli(yy, pack, "pack", f);
        return f;
    };
    const std::string sol = cerceve_ac(govde(), {"-side", "left", "-fill", "y"});
    for (const auto& [metin, k] : std::vector<std::pair<const char*, const char*>>{{"Dış kontur", "dis"},
                                                                                {"İç kontur", "ic"},
                                                                                {"İç / dış konturu tanı", "tanima"},
                                                                                {"Co-edge'e uygula", "coedge"},
                                                                                {"Açık şekillere uygula", "acik"}})
        yy.cagir("pack", onay(sol, metin, k), "-anchor", "w", "-pady", 2);
    const std::string sag = cerceve_ac(govde(), {"-side", "right", "-fill", "y"});
    // The commands capture `this`, so the window object has to stay where it is as long as its
    // buttons can be pressed. The same holds for the double-click handler below.
    const std::vector<std::pair<const char*, std::function<void()>>> dugmeler{
        {"Ekle", [this] { _ekle(); }},
        {"Sil", [this] { _sil(); }},
        {"Yukarı", [this] { _tasi(-1); }},
        {"Aşağı", [this] { _tasi(1); }}};
    for (const auto& [metin, fn] : dugmeler) {
        const std::string b = yeni_ad(sag);
        yy.cagir("button", b, "-text", metin, "-width", 7, "-command", yy.geri_cagri(b, fn));
        yy.cagir("pack", b, "-pady", 2);
    }
    // Packed after the left and right frames on purpose: pack hands out space in the order of the
    // calls, so the middle takes what the two side columns leave and grows with the window.
    const std::string orta = cerceve_ac(govde(), {"-side", "left", "-fill", "both", "-expand", "1", "-padx", "8"});
    tv = yeni_ad(orta);
    yy.cagir("ttk::treeview", tv, "-columns", std::vector<std::string>{"no", "w0", "w1", "h0", "h1", "boy"}, "-show",
             "headings", "-height", 8);
    // Column key, heading and least width in pixels. The keys are the ones given to `-columns` and
    // the order is that of the values `_listele` inserts.
    const std::vector<std::tuple<const char*, const char*, int>> sutunlar{
        {"no", "No", 34},          {"w0", "Gen. en az", 82},  {"w1", "Gen. en çok", 82},
        {"h0", "Yük. en az", 82}, {"h1", "Yük. en çok", 82}, {"boy", "Boy", 50}};
    for (const auto& [k, b, w] : sutunlar) {
        yy.cagir(tv, "heading", k, "-text", b, "-anchor", "center");
        // A heading wider in the installed font than the design's width widens its column.
        const long long olcu = yy.cagir("font", "measure", "TkHeadingFont", t(b)).tam() + 12;
        // A heading that measures 90 pixels gives 102 and widens a column of 82; one of 60 gives
        // 72 and the column stays at 82.
        yy.cagir(tv, "column", k, "-width", std::max<long long>(w, olcu), "-anchor", "center");
    }
    yy.cagir("pack", tv, "-fill", "both", "-expand", 1);
    // Only the height of the click is passed on; it is enough to find the row.
    yy.bagla(tv, "<Double-1>", [this](tk::Olay& o) { _duzenle(o.y); });
    const std::string satir = cerceve_ac(orta, {"-fill", "x", "-pady", "4"});
    yy.cagir("pack", onay(satir, "Boyut aralığında olmayanları temizle", "temizle"), "-side", "left");
    yy.cagir("pack", onay(satir, "Her boyut için ayrı", "her_boy"), "-side", "left", "-padx", tk::liste(12, 0));
    const std::string grup = cerceve(orta, tip == "Boşluk" ? "Boşluk ayarları" : "Aşırı kesim ayarları");
    Diyalog::SayiAlani s;
    s.birim = "mm";
    yy.cagir("pack", sayi(grup, "Boy:", "boy", s).yol, "-anchor", "w");
    // Comes last in the list's set-up, since filling it needs the widget and its columns.
    _listele();
}

// Rebuilds the whole list from `kurallar_`. It has to run after each change of the rows, because
// the item ids are their indexes; the selection is lost with the old items.
void KapamaPenceresi::_listele() {
    tk::Yorumlayici& y = yorumlayici();
    for (const auto& c : y.cagir(tv, "children", "").metinler()) y.cagir(tv, "delete", c);
    // The id counts from 0 and the "No" column from 1, so the first rule has id "0" and shows 1.
    // `_sec` and `_duzenle` turn the id back into an index.
    for (std::size_t i = 0; i < kurallar_.size(); ++i) {
        const Json& r = kurallar_[i];
        std::vector<std::string> h{std::to_string(i + 1)};
        // Values a row lacks are shown as the open range, 0 to 99999, and length 0. The row itself
        // is not changed by this.
        for (const auto& [k, yoksa] : std::vector<std::pair<const char*, double>>{
                 {"w0", 0.0}, {"w1", 99999.0}, {"h0", 0.0}, {"h1", 99999.0}, {"boy", 0.0}})
            h.push_back(yaz(Json(sayisi(r, k, yoksa))));
        y.cagir(tv, "insert", "", "end", "-id", std::to_string(i), "-values", h);
    }
}

// With several rows selected the first one counts; with none there is no index, and deleting or
// moving does nothing.
std::optional<std::size_t> KapamaPenceresi::_sec() const {
    auto s = yorumlayici().cagir(tv, "selection").metinler();
    if (s.empty()) return std::nullopt;
    return static_cast<std::size_t>(std::stoul(s.front()));
}

void KapamaPenceresi::_ekle() {
    // A blank length adds a row of 0.5; a text that is no number adds no
    // rule of a length never typed.
    const std::string yazilan(ascii_kirp(metin("boy")));
    // Three outcomes: a blank field gives 0.5, a readable text its value, and any other text no
    // value, which ends in the message below.
    const std::optional<double> boy = yazilan.empty() ? std::optional<double>(0.5) : sayi_coz(yazilan, std::nullopt, "mm");
    if (!boy) {
        yorumlayici().cagir("tk_messageBox", "-parent", pen(), "-icon", "error", "-type", "ok", "-title", "Hata", "-message",
                            t_doldur("{0} alanında geçersiz sayı: {1}", {t("Boy"), oldugu_gibi(yazilan)}));
        return;
    }
    // The new row goes to the end with the open size range; its limits are then set by a double
    // click.
    kurallar_.push_back(yeni_satir(tip, *boy));
    _listele();
}

void KapamaPenceresi::_sil() {
    auto i = _sec();
    // The last remaining row cannot be deleted, which keeps the promise that the list has a first
    // row.
    if (!i || kurallar_.size() < 2 || *i >= kurallar_.size()) return;
    kurallar_.erase(kurallar_.begin() + static_cast<std::ptrdiff_t>(*i));
    _listele();
}

void KapamaPenceresi::_tasi(int yon) {
    auto i = _sec();
    if (!i) return;
    // Computed with a sign, so that moving the first row up gives -1 and is refused by the check
    // below rather than wrapping to a huge index.
    const long long j = static_cast<long long>(*i) + yon;
    if (j < 0 || j >= static_cast<long long>(kurallar_.size())) return;
    std::swap(kurallar_[*i], kurallar_[static_cast<std::size_t>(j)]);
    _listele();
    // The rebuilt list has no selection, so the moved row is selected again under its new id. With
    // id 1 and a step of -1, rules 0 and 1 change places and "0" is selected; pressing the button
    // again goes on with the same row.
    yorumlayici().cagir(tv, "selection", "set", std::vector<std::string>{std::to_string(j)});
}

void KapamaPenceresi::_duzenle(int y_piksel) {
    tk::Yorumlayici& y = yorumlayici();
    const std::string id = y.cagir(tv, "identify", "row", 0, y_piksel).metin();
    // A double click on a heading or on the blank part of the list hits no row.
    if (id.empty()) return;
    const std::size_t i = static_cast<std::size_t>(std::stoul(id));
    if (i >= kurallar_.size()) return;
    // A second window on top of this one, filled from the row. The row is changed only after that
    // window has been accepted.
    Diyalog d(y, pen(), diyalog_ayari("Boyut aralığı", "Boyut aralığı", "", kurallar_[i], 330, 300));
    const std::string f = d.yeni_ad(d.govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f);
    // The order of the pairs is the order of the grid rows, and the same list drives the copying
    // back below.
    const std::vector<std::pair<const char*, const char*>> alanlar{{"w0", "Genişlik en az:"},
                                                                  {"w1", "Genişlik en çok:"},
                                                                  {"h0", "Yükseklik en az:"},
                                                                  {"h1", "Yükseklik en çok:"},
                                                                  {"boy", "Boy:"}};
    for (std::size_t n = 0; n < alanlar.size(); ++n) {
        Diyalog::SayiAlani s;
        s.birim = "mm";
        s.satir = static_cast<int>(n);
        d.sayi(f, alanlar[n].second, alanlar[n].first, s);
    }
    auto r = d.goster();
    if (!r) return;
    // A field without a value leaves the old limit in the row, and keys that have no field here,
    // such as "tip", are not touched.
    for (const auto& [k, etiket] : alanlar)
        if (!(*r)[k].is_null()) kurallar_[i][k] = (*r)[k];
    _listele();
}

// Raises no objection; its work is to carry the window's common values into the rows.
// `kapama_ayarlari` reads `kurallar_` after the window has closed and so gets them.
std::optional<std::string> KapamaPenceresi::dogrula(const Json& s) {
    const Json& boy = s.at("boy");
    // Without "her_boy" the one length replaces that of each row: rows of 0.5 and 0.8 with 0.6 in
    // the field both become 0.6. With it switched on, or with no number in the field, they keep
    // their own.
    if (boy.is_number() && !truthy(s.at("her_boy")))
        for (auto& r : kurallar_) r["boy"] = boy.get<double>();
    for (auto& r : kurallar_) {
        r["dis"] = truthy(s.at("dis"));
        r["ic"] = truthy(s.at("ic"));
    }
    return std::nullopt;
}

// The window is a named object here because its rows are needed after `goster` has returned. They
// are its own copy, so cancelling discards added, deleted and moved rows together with the rest.
std::optional<Json> kapama_ayarlari(tk::Yorumlayici& y, const std::string& ust, const Json& a, const std::string& tip) {
    KapamaPenceresi p(y, ust, a, tip);
    auto s = p.goster();
    if (!s) return std::nullopt;
    return kapama_sonucu(a, tip, p.kurallar_, std::move(*s));
}

}  // namespace velmorak::dialogs
