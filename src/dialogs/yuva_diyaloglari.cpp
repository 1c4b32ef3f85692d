// The nest and sequencing dialogs' option groups (see yuva_diyaloglari.h).
#include "dialogs/yuva_diyaloglari.h"

#include "core/errors.h"
#include "dialogs/teknik_diyaloglari.h"

#include <cmath>
#include <functional>

namespace velmorak::dialogs {

// The one table of option groups, built on the first call and shared afterwards. Its keys do
// double duty: they give the starting values, and grup_yaz stores only keys listed here, so a new
// dialog field also needs an entry in this table or its value is dropped on saving.
const Json& GRUP_VARSAYILAN() {
    static const Json v = [] {
        Json d = Json::object();
        // Distances are doubles and switches are booleans. The strings in this and the later
        // groups are the stored values of radio buttons and lists, so they have to match letter
        // for letter what the builders and sira_ayarlarini_uygula compare with.
        d["sonuc_ayarla"] = Json{{"ortala", true},         {"maks_artik", 100.0}, {"ic_ortala", true},
                                 {"aralik_ayarla", false}, {"aralik", 1.0},       {"maks_mesafe", 50.0}};
        d["elle_yuva"] =
            Json{{"yapisma_yaricapi", 30.0}, {"donme_acisi", 10.0}, {"oto_konum", true}, {"oto_yapis", true}};
        // Three dialogs edit this one group: dizi_ayarlari, dizi_yuva and parametrik_dizi. A gap
        // entered in one is therefore the starting gap of the others. The counts are integers, in
        // line with the whole-number boxes in parametrik_dizi_kur.
        d["dizi"] = Json{{"adet_modu", "Planlanan"}, {"stil", "Dinamik"}, {"bosluk", 1.0},
                         {"adim", 0.1},              {"satir", 2},        {"sutun", 3},
                         {"yon", "Sağa / yukarı"},   {"doldur", false}};
        // `kesim_tipi` holds the stored value "C tipi", not the label "C tipi kesim" that
        // COEDGE_TIPLERI shows for it.
        d["coedge_dizi"] = Json{{"kesim_tipi", "C tipi"}, {"yon", "İkisi"},     {"dondur", "Döndürme yok"},
                                {"mikro", false},         {"mikro_adet", 2},    {"mikro_boyut", 0.5},
                                {"giris_yeri", "Uç"},     {"giris_tipi", "Yok"}, {"giris_boy", 2.0},
                                {"giris_aci", 90.0},      {"giris_r", 0.5},     {"kucuk_daire", false},
                                {"daire_r", 0.5},         {"atlama", 0.0},      {"bosluk", 0.0},
                                {"ortak_son", false},     {"tek_bosluk", false}, {"ada_kes", false},
                                {"kesim_sirasi", "S"},    {"taban_son", false}, {"satir", 2},
                                {"sutun", 2},             {"kisayol_sorma", false}};
        // Several keys come in pairs, such as `tip` and `ic_tip` or `oto_bas` and `ic_oto_bas`:
        // the plain one for sequencing between parts, the `ic_` one for sequencing inside a part.
        // _sira_bolumu forms both names from a prefix, so the two halves have to stay spelled
        // alike. The direction and grid keys have no inner twin.
        d["oto_sira"] = Json{{"parca", true},
                             {"tip", "Akıllı"},
                             {"yon_aktif", true},
                             {"yon", "Y"},
                             {"oto_bas", true},
                             {"bas_yeri", "Her yer"},
                             {"yon_degistirme", true},
                             {"kucuk_once", false},
                             {"izgara", false},
                             {"izgara_gen", 300.0},
                             {"izgara_yol", "S"},
                             {"izgara_yon", "Dikey"},
                             {"atlama", false},
                             {"iskelet_izgara", false},
                             {"ic", true},
                             {"ic_tip", "Akıllı"},
                             {"ic_oto_bas", true},
                             {"ic_bas_yeri", "Her yer"},
                             {"ic_yon_degistirme", true},
                             {"ic_kucuk_once", false},
                             {"coedge", true},
                             {"ic_kontur", "Koru"},
                             {"kesim_tipi", "Parça parça"},
                             {"giris_yeri", "Uç"},
                             {"asiri", 0.0},
                             {"lazer_ac", 0.0},
                             {"asiri_tek", false},
                             {"bosluk", 0.0},
                             {"ada_kes", false},
                             {"bos_yol_goster", false},
                             {"kacin", false},
                             {"taban_son", false},
                             {"guvenli_delik", 5.0},
                             {"iskelet_sirala", false}};
        return d;
    }();
    return v;
}

// Pairs of button label and stored value, which differ only for "C tipi kesim", stored as "C
// tipi". The order matters: coedge_dizi_kur lays the entries out three to a row, and
// otomatik_siralama_kur offers just the first three by index.
const std::vector<std::pair<std::string, std::string>>& COEDGE_TIPLERI() {
    static const std::vector<std::pair<std::string, std::string>> l{
        {"Parça parça", "Parça parça"}, {"C tipi kesim", "C tipi"}, {"Ortak kenar önce", "Ortak kenar önce"},
        {"Basamak", "Basamak"},         {"Tek yol", "Tek yol"},     {"Dalgalı", "Dalgalı"}};
    return l;
}

// Reduces the six stored cut types to the three plan types. "Parça parça", "C tipi" and "Ortak
// kenar önce" stand for themselves; "Basamak" is planned as "Parça parça", and "Tek yol" and
// "Dalgalı" as "Ortak kenar önce".
const std::vector<std::pair<std::string, std::string>>& COEDGE_PLAN_TIPI() {
    static const std::vector<std::pair<std::string, std::string>> l{
        {"Parça parça", "Parça parça"}, {"C tipi", "C tipi"},           {"Ortak kenar önce", "Ortak kenar önce"},
        {"Basamak", "Parça parça"},     {"Tek yol", "Ortak kenar önce"}, {"Dalgalı", "Ortak kenar önce"}};
    return l;
}

// Looks the stored value up in COEDGE_PLAN_TIPI by exact comparison. "Tek yol" gives "Ortak kenar
// önce"; null, a non-string or an unlisted text falls through to "Parça parça", so the caller gets
// a usable type whatever the settings hold.
std::string coedge_plan_tipi(const Json& kesim_tipi) {
    if (kesim_tipi.is_string())
        for (const auto& [k, v] : COEDGE_PLAN_TIPI())
            if (k == kesim_tipi.get<std::string>()) return v;
    return "Parça parça";
}

// Offered for both the outer and the inner sequence. sira_ayarlarini_uygula compares with the
// first, second and fourth text; "En yakın" needs no comparison because it is what remains when no
// other case fits.
const std::vector<std::string>& SIRA_TIPLERI() {
    static const std::vector<std::string> l{"Akıllı", "Isı dağıtma", "En yakın", "Küçükler önce"};
    return l;
}

// sira_ayarlarini_uygula passes the last two on unchanged, while "Her yer" becomes "En yakın" in
// the `baslangic` setting.
const std::vector<std::string>& BAS_YERLERI() {
    static const std::vector<std::string> l{"Her yer", "Köşe", "Uzun kenar ortası"};
    return l;
}

// Keyed by the stored values of `adet_modu`. The rule in dizi_ayarlari_kur looks the text up here,
// so a mode without an entry shows an empty explanation.
const std::vector<std::pair<std::string, std::string>>& DIZI_ACIKLAMA() {
    static const std::vector<std::pair<std::string, std::string>> l{
        {"Planlanan",
         "Toplam adedi planlanan adedi aşmayan dizi.\n\nTam olmayan satır / sütun olabilir (soldaki resimdeki "
         "gibi).\nÖrn. parçanın planlanan adedi 10 ve 3×4 dizi yapılırsa toplam adet 3×3+1 = 10 olur."},
        {"Sınırsız",
         "Adet sınırı yok: dizi, istenen satır × sütun kadar (veya levha dolana kadar) kopyalar; parçanın planlanan "
         "adedi gerekirse artırılır."},
        {"Sor", "Her dizide hangi kipin kullanılacağı sorulur."}};
    return l;
}

namespace {

// The defaults of one group. An unknown name throws before the lookup, since indexing a const
// object cannot add a missing key. The reference stays valid because the table is a function-local
// static that is not changed after it is built.
const Json& varsayilani(const std::string& ad) {
    const Json& v = GRUP_VARSAYILAN();
    if (!v.contains(ad)) throw AnahtarHatasi("Ayar grubu yok: " + ad);
    return v[ad];
}

}  // namespace

// Brings the group in `a` into full form and returns it in place: what is stored there goes
// through alt_ayar together with the defaults, and the outcome replaces the stored group. Even a
// plain read therefore writes to `a`. The reference points into `a`, so changes made through it
// are changes to the settings.
Json& grup_ayar(Json& a, const std::string& ad) {
    const Json& v = varsayilani(ad);
    // Keyed access below needs an object, so settings of another kind are replaced by an empty
    // one.
    if (!a.is_object()) a = Json::object();
    // A group that is absent or not an object counts as null, so a damaged entry is not passed on
    // as if it held options. This is a value of its own, as the slot it came from is assigned in
    // the next statement.
    const Json kayitli = a.contains(ad) && a[ad].is_object() ? a[ad] : Json(nullptr);
    a[ad] = alt_ayar(kayitli, v);
    return a[ad];
}

// Merges a dialog's result into the group. Keys missing from the result keep their stored value,
// which lets dialogs sharing a group each write just their own fields.
Json& grup_yaz(Json& a, const std::string& ad, const Json& sonuc) {
    Json& g = grup_ayar(a, ad);
    const Json& v = varsayilani(ad);
    // Three kinds of key are skipped: empty ones, those starting with '_', and those the defaults
    // do not list. For the group "dizi", `satir` is stored but `izgara_gen` is not. The test for
    // empty comes first because the next one reads the first character.
    if (sonuc.is_object())
        for (const auto& [k, deger] : sonuc.items())
            if (!k.empty() && k[0] != '_' && v.contains(k)) g[k] = deger;
    return g;
}

// Looks in the group first and then in the defaults, with a stored null treated like a missing
// key. A key found in neither gives null, while an unknown group name throws through varsayilani.
// The value is returned as a copy, so changing it leaves the settings alone.
Json grup_degeri(Json& a, const std::string& ad, const std::string& anahtar) {
    const Json& g = grup_ayar(a, ad);
    if (g.contains(anahtar) && !g[anahtar].is_null()) return g[anahtar];
    const Json& v = varsayilani(ad);
    return v.contains(anahtar) ? v[anahtar] : Json(nullptr);
}

// Turns the dialog's many options into the few top-level settings `sira_yontemi`, `izgara_boyutu`,
// `baslangic`, `delik_once` and `coedge_kesim_tipi`. It tolerates an `o` that is not an object:
// the options then read as off and the fallbacks apply.
void sira_ayarlarini_uygula(Json& a, const Json& o) {
    auto var = [&](const char* k) { return o.is_object() && o.contains(k) && truthy(o[k]); };
    // A value that is not a string counts as different instead of throwing on conversion.
    auto esit = [&](const char* k, const char* deger) {
        return o.is_object() && o.contains(k) && o[k].is_string() && o[k].get<std::string>() == deger;
    };
    std::string yontem;
    bool izgara = false;
    // The order of the tests is the priority. Sequencing switched off beats the rest, then the
    // grid, then heat spreading, then small parts first. With the defaults (`parca` on, `izgara`
    // off, "Akıllı", `yon_aktif` on, "Y") the result is "Y yönü"; ticking `kucuk_once` changes it
    // to "Küçükler önce", but with "Isı dağıtma" that tick has no effect. "Akıllı" without a
    // direction ends as "En yakın".
    if (!var("parca")) yontem = "En yakın";
    else if (var("izgara")) yontem = "Izgara (S)", izgara = true;
    else if (esit("tip", "Isı dağıtma")) yontem = "Isı dağıtma";
    else if (var("kucuk_once") || esit("tip", "Küçükler önce")) yontem = "Küçükler önce";
    else if (esit("tip", "Akıllı") && var("yon_aktif")) yontem = esit("yon", "X") ? "X yönü" : "Y yönü";
    else yontem = "En yakın";
    a["sira_yontemi"] = yontem;
    // Written only when the grid is the chosen method, so otherwise an earlier `izgara_boyutu`
    // stays. `o` is known to be an object here, since `izgara` can be set only after var("izgara")
    // found the key.
    if (izgara) {
        const auto g = o.contains("izgara_gen") ? as_number(o["izgara_gen"]) : std::nullopt;
        // A missing, non-numeric, zero or non-finite width becomes 300, the same figure as the
        // default of `izgara_gen`.
        a["izgara_boyutu"] = g && *g != 0.0 && std::isfinite(*g) ? *g : 300.0;
    }
    // With the automatic start switched off, `baslangic` keeps the value it had. With it on,
    // anything but the two named places, "Her yer" included, becomes "En yakın".
    if (var("oto_bas"))
        a["baslangic"] = esit("bas_yeri", "Köşe")                ? "Köşe"
                         : esit("bas_yeri", "Uzun kenar ortası") ? "Uzun kenar ortası"
                                                                 : "En yakın";
    // Set on each call, whatever the options say.
    a["delik_once"] = true;
    // A missing cut type is handed over as null, which coedge_plan_tipi answers with "Parça
    // parça".
    a["coedge_kesim_tipi"] = coedge_plan_tipi(o.is_object() && o.contains("kesim_tipi") ? o["kesim_tipi"] : Json());
}

// --- schematic pictures ---------------------------------------------------------------

void _sema_ortala(tk::Yorumlayici& y, const std::string& c, int, int h) {
    // Before and after, on a canvas 152 wide. In the left sheet (x 8 to 58) the part at 12 to 30
    // leaves 4 on one side and 28 on the other; in the right sheet (94 to 144) the part at 110 to
    // 128 leaves 16 on both.
    dikdortgen(y, c, 8, 8, 58, h - 8, "", SEMA_CIZGI);
    dikdortgen(y, c, 12, 14, 30, h - 16);
    ok(y, c, 66, h / 2.0, 86, h / 2.0);
    dikdortgen(y, c, 94, 8, 144, h - 8, "", SEMA_CIZGI);
    dikdortgen(y, c, 110, 14, 128, h - 16);
}

// Two squares with a round hole at their centres, x 33 and 119. The small disc sits off centre on
// the left, 7 to the side and 4 down, and exactly in the middle on the right.
void _sema_ic(tk::Yorumlayici& y, const std::string& c, int, int h) {
    for (int x0 : {8, 94}) {
        dikdortgen(y, c, x0, 10, x0 + 50, h - 10);
        daire(y, c, x0 + 25, h / 2.0, 16, "black", SEMA_CIZGI);
    }
    // The discs come after the holes because a Tk canvas puts later items on top; drawn earlier
    // they would be hidden by the black fill.
    daire(y, c, 26, h / 2.0 + 4, 7, SEMA_PARCA, SEMA_CIZGI);
    daire(y, c, 119, h / 2.0, 7, SEMA_PARCA, SEMA_CIZGI);
    ok(y, c, 66, h / 2.0, 86, h / 2.0);
}

void _sema_aralik(tk::Yorumlayici& y, const std::string& c, int, int h) {
    // Two blocks of four squares 22 by 24. On the left the gaps are 2 (8 + 22 = 30, next at 32),
    // on the right 4 (96 + 22 = 118, next at 122); the vertical gaps are 2 and 4 as well.
    for (auto [x, yy] : {std::pair{8, 10}, {32, 10}, {8, 36}, {32, 36}, {96, 10}, {122, 10}, {96, 38}, {122, 38}})
        dikdortgen(y, c, x, yy, x + 22, yy + 24);
    ok(y, c, 64, h / 2.0, 86, h / 2.0);
}

void _sema_dizi(tk::Yorumlayici& y, const std::string& c, int w, int h) {
    // Rows are counted from the bottom up, as canvas y grows downwards. The third row keeps only
    // its first copy, so 3 + 3 + 1 = 7 copies show the incomplete row that the "Planlanan" text
    // speaks of.
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) {
            if (k == 2 && j > 0) continue;
            const double x = 20 + 26 * j, yy = h - 20 - 26 * k;
            daire(y, c, x, yy, 10, "", "#BBBBBB");
            daire(y, c, x, yy, 5, "", "#BBBBBB");
        }
    // A cross near the upper right corner with the array size beside it, placed from the right
    // edge so that it follows the canvas width.
    y.cagir(c, "create", "line", w - 40, 6, w - 40, 30, "-fill", "white");
    y.cagir(c, "create", "line", w - 60, 18, w - 2, 18, "-fill", "white");
    y.cagir(c, "create", "text", w - 22, 26, "-text", tk::Ham{"3 × 3"}, "-fill", "white", "-font", KUCUK());
}

// Returns a drawing function that owns its copy of `tip`, so it can run after the caller's string
// is gone. `tip` is the stored value of the radio button; a text other than the three known ones
// gives the grey block without lines.
Diyalog::CizFn _sema_yon(std::string tip) {
    return [tip = std::move(tip)](tk::Yorumlayici& y, const std::string& c, int, int) {
        const int x0 = 10, y0 = 6, s = 14;
        // Nine cells of 14 make a block of 42. Fill and outline share one colour, so the cells
        // merge, and the yellow lines drawn afterwards at offsets 14 and 28 are what marks the
        // shared edges. "İkisi" passes both tests and gets both directions.
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                dikdortgen(y, c, x0 + j * s, y0 + k * s, x0 + (j + 1) * s, y0 + (k + 1) * s, SEMA_GRI, SEMA_GRI);
        if (tip == "İkisi" || tip == "Dikey")
            for (int j = 1; j <= 2; ++j)
                y.cagir(c, "create", "line", x0 + j * s, y0, x0 + j * s, y0 + 3 * s, "-fill", SEMA_SARI);
        if (tip == "İkisi" || tip == "Yatay")
            for (int k = 1; k <= 2; ++k)
                y.cagir(c, "create", "line", x0, y0 + k * s, x0 + 3 * s, y0 + k * s, "-fill", SEMA_SARI);
    };
}

// The picture for one turn or mirror option, again as a function holding its own copy of the
// stored value. It compares with "180°", not with the label "180° döndür".
Diyalog::CizFn _sema_dondur(std::string tip) {
    return [tip = std::move(tip)](tk::Yorumlayici& y, const std::string& c, int, int) {
        const int x0 = 10, y0 = 6;
        if (tip == "Ayna") {
            // Two waisted shapes 20 wide, placed 22 apart, which leaves a gap of 2 between them.
            for (int d : {0, 22})
                y.cagir(c, "create", "polygon", x0 + d, y0, x0 + d + 20, y0, x0 + d + 14, y0 + 21, x0 + d + 20, y0 + 42,
                        x0 + d, y0 + 42, x0 + d + 6, y0 + 21, "-fill", SEMA_GRI, "-outline", "");
            return;
        }
        // Two parts 21 wide touching at x 31, where the yellow line marks the common edge.
        for (int j = 0; j < 2; ++j) dikdortgen(y, c, x0 + 21 * j, y0, x0 + 21 * (j + 1), y0 + 42, SEMA_GRI, SEMA_GRI);
        y.cagir(c, "create", "line", x0 + 21, y0, x0 + 21, y0 + 42, "-fill", SEMA_SARI);
        if (tip == "180°") {
            // The dots lie at (16, 14) and (46, 40), each the image of the other under a half turn
            // about (31, 27), the middle of the common edge.
            daire(y, c, x0 + 6, y0 + 8, 3, "white", "white");
            daire(y, c, x0 + 36, y0 + 34, 3, "white", "white");
        }
    };
}

// --- result adjustment and manual nest -------------------------------------------------

namespace {


// Describes a number box. Callers that leave `satir` out pack the returned widget themselves;
// callers that give a row leave the placing to `sayi`.
Diyalog::SayiAlani alan(std::string birim, int genislik, std::optional<int> satir = std::nullopt) {
    Diyalog::SayiAlani s;
    s.birim = std::move(birim);
    s.genislik = genislik;
    s.satir = satir;
    return s;
}

}  // namespace

// Builds the window without showing it or waiting for the user; sonucu_ayarla does that through
// goster_sakla. Each box is tied to a key of the group "sonuc_ayarla".
std::unique_ptr<Diyalog> sonucu_ayarla_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(
        y, ust,
        diyalog_ayari("Mevcut sonucu ayarla", "Mevcut sonucu ayarla",
                "Yerleşim sonucuna göre parçaları ince ayarla (otomatik iskelet çizgisi ve artık yolunu temizler).",
                grup_ayar(a, "sonuc_ayarla"), 360, 470, "Sonucu ayarla"));
    Diyalog& d = *dp;
    const std::string f = d.cerceve(d.govde(), "");
    auto sol = [&](const std::string& w, int girinti = 0) {
        // A two-element -padx sets left and right padding apart. Fields that depend on a check box
        // are indented by 18 to show what they belong to.
        y.cagir("pack", w, "-anchor", "w", "-padx", tk::liste(girinti, 0));
    };
    auto sema = [&](const Diyalog::CizFn& ciz, int h) {
        y.cagir("pack", d.sema(f, ciz, 152, h), "-pady", 4);
    };
    sol(d.onay(f, "Tüm parçaları ortala", "ortala"));
    Oge artik = d.sayi(f, "Ortalama için izin verilen en büyük artık:", "maks_artik", alan("mm", 6));
    sol(artik.yol, 18);
    sema(_sema_ortala, 70);
    sol(d.onay(f, "İç parçaları ortala", "ic_ortala"));
    sema(_sema_ic, 64);
    sol(d.onay(f, "Aralığı ayarla (Beta)", "aralik_ayarla"));
    // Both distances share one line, so they get a frame of their own in which they are packed
    // from the left, while the frame itself is stacked with the other rows.
    const std::string satir = d.yeni_ad(f);
    y.cagir("frame", satir, "-background", ARKA);
    sol(satir, 18);
    Oge aralik = d.sayi(satir, "Parça aralığı:", "aralik", alan("mm", 5));
    y.cagir("pack", aralik.yol, "-side", "left");
    Oge mesafe = d.sayi(satir, "En fazla mesafe:", "maks_mesafe", alan("mm", 5));
    y.cagir("pack", mesafe.yol, "-side", "left", "-padx", tk::liste(8, 0));
    sema(_sema_aralik, 70);
    // The largest remnant matters only while parts are centred, and the two distances only while
    // the gap is adjusted, so each follows its own check box. `at` throws on a missing key, so the
    // keys have to be among the dialog's values.
    d.kural([](const Json& v) { return truthy(v.at("ortala")); }, {artik});
    d.kural([](const Json& v) { return truthy(v.at("aralik_ayarla")); }, {aralik, mesafe});
    return dp;
}

std::unique_ptr<Diyalog> elle_yuva_parametreleri_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Elle yuva", "Elle yuva", "Elle yerleştirme parametrelerini ayarlayın.",
                                                grup_ayar(a, "elle_yuva"), 330, 260, "Tamam"));
    Diyalog& d = *dp;
    // The fields are laid out by grid inside this frame and the frame is packed into the body. Tk
    // does not let pack and grid manage children of the same parent, so the frame keeps the two
    // apart.
    const std::string f = d.yeni_ad(d.govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f, "-pady", 6);
    d.sayi(f, "Yapışma yarıçapı:", "yapisma_yaricapi", alan("mm", 8, 0));
    d.sayi(f, "Döndürme açısı:", "donme_acisi", alan("°", 8, 1));
    // The number boxes took rows 0 and 1 through their field descriptions; a check box is placed
    // by the caller, here in rows 2 and 3.
    y.cagir("grid", d.onay(f, "Otomatik konum", "oto_konum"), "-row", 2, "-column", 0, "-columnspan", 3, "-sticky",
            "w", "-pady", tk::liste(6, 0));
    y.cagir("grid", d.onay(f, "Otomatik yapış", "oto_yapis"), "-row", 3, "-column", 0, "-columnspan", 3, "-sticky",
            "w");
    return dp;
}

namespace {

// Takes over the dialog, shows it and stores the result in the group. An empty result writes
// nothing. The caller gets the result as the dialog gave it, including keys that grup_yaz leaves
// out.
std::optional<Json> goster_sakla(std::unique_ptr<Diyalog> d, Json& a, const std::string& grup) {
    auto s = d->goster();
    if (s) grup_yaz(a, grup, *s);
    return s;
}

}  // namespace

std::optional<Json> sonucu_ayarla(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_sakla(sonucu_ayarla_kur(y, ust, a), a, "sonuc_ayarla");
}

// Copies the manual nest options to the top-level settings under partly different names:
// `yapisma_yaricapi` becomes `yapisma_mesafesi` and `oto_yapis` becomes `yapisma`, while
// `donme_acisi` keeps its name. `oto_konum` is not copied.
void elle_yuva_yansit(Json& a) {
    const Json& g = grup_ayar(a, "elle_yuva");
    // A missing, non-numeric or zero value gives `bos`. A turning angle of 0 thus becomes 1, so a
    // turn step is not zero, while a radius of 0 stays 0.
    auto sayi = [&](const char* k, double bos) {
        const auto d = g.contains(k) ? as_number(g[k]) : std::nullopt;
        return d && *d != 0.0 ? *d : bos;
    };
    // The three values are read into locals before the first write, as `g` refers into the same
    // `a` that is then changed.
    const double mesafe = sayi("yapisma_yaricapi", 0.0), aci = sayi("donme_acisi", 1.0);
    const bool yapis = truthy(g.value("oto_yapis", Json(false)));
    a["yapisma_mesafesi"] = mesafe;
    a["donme_acisi"] = aci;
    a["yapisma"] = yapis;
}

std::optional<Json> elle_yuva_parametreleri(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto s = goster_sakla(elle_yuva_parametreleri_kur(y, ust, a), a, "elle_yuva");
    // Runs after goster_sakla has stored the result, because elle_yuva_yansit reads the group and
    // not `s`. After a cancel the top-level settings stay as they were.
    if (s) elle_yuva_yansit(a);
    return s;
}

// --- arrays ----------------------------------------------------------------------------

std::unique_ptr<Diyalog> dizi_ayarlari_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    // Only `adet_modu` has a control here; the other keys of the shared group "dizi" belong to the
    // two array windows.
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Dizi ayarları", "Dizi ayarları", "İki dizi türü desteklenir. Lütfen ihtiyaca göre seçin.",
                                                grup_ayar(a, "dizi"), 560, 330, "Tamam"));
    Diyalog& d = *dp;
    const std::string satir = d.yeni_ad(d.govde());
    y.cagir("frame", satir, "-background", ARKA);
    y.cagir("pack", satir, "-fill", "x");
    int n = 0;
    for (const auto& [metin, deger] : std::vector<std::pair<const char*, const char*>>{
             {"Planlanan adetle dizi", "Planlanan"}, {"Sınırsız adetle dizi", "Sınırsız"}, {"Her seferinde sor", "Sor"}})
        y.cagir("pack", d.radyo(satir, metin, "adet_modu", deger), "-side", "left", "-padx", tk::liste(n++ ? 30 : 0, 0));
    // This local string hides the helper function alan for the rest of the function, so a number
    // box cannot be described with it here.
    const std::string alan = d.yeni_ad(d.govde());
    y.cagir("frame", alan, "-background", ARKA);
    y.cagir("pack", alan, "-fill", "both", "-expand", 1, "-pady", 6);
    y.cagir("pack", d.sema(alan, _sema_dizi, 170, 150), "-side", "left", "-anchor", "n");
    const std::string aciklama = d.yeni_ad(alan);
    // Starts empty; the rule below fills it. The wrap length keeps the longest explanation in a
    // column beside the picture.
    y.cagir("label", aciklama, "-text", "", "-background", ARKA, "-font", KUCUK(), "-justify", "left", "-wraplength",
            320);
    y.cagir("pack", aciklama, "-side", "left", "-anchor", "n", "-padx", 10);
    // A hook on every change: the explanation of the chosen count mode.
    d.kural([&y, aciklama](const Json& v) {
        // Stays empty when the mode is not a string or has no entry, which clears an older
        // explanation.
        std::string metin;
        const Json& m = v.at("adet_modu");
        for (const auto& [k, t] : DIZI_ACIKLAMA())
            if (m.is_string() && m.get<std::string>() == k) metin = t;
        y.cagir(aciklama, "configure", "-text", metin);
        return true;
    });
    return dp;
}

std::unique_ptr<Diyalog> dizi_yuva_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        diyalog_ayari("Dizi yuvası", "Dizi yuvası", "Seçili çizimi dizi hâlinde yuvala.", grup_ayar(a, "dizi"),
                                                340, 260, "Tamam"));
    Diyalog& d = *dp;
    const std::string f = d.yeni_ad(d.govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f, "-pady", 6);
    d.secim(f, "Dizi stili:", "stil", {"Dinamik", "Parametrik"}, nullptr, 14, 0);
    d.sayi(f, "Boşluk:", "bosluk", alan("mm", 8, 1));
    // The returned item is kept because the rule needs both the box path and its label; the fields
    // above need no rule, so theirs are ignored.
    Oge adim = d.sayi(f, "Adım uzunluğu:", "adim", alan("mm", 8, 2));
    // The rule greys the label with the box.
    const std::string etiket = adim.etiket;
    Oge kutu_ve_etiket(f);
    kutu_ve_etiket.kutu = adim.yol;
    kutu_ve_etiket.etiket = etiket;
    d.bilgi(d.govde(),
            "Dinamik: fareyle sürükleyerek dizi boyutunu belirleyin (Ctrl+D). Adım uzunluğu, fareyle boşluk ayarlarken ok "
            "tuşlarının adımıdır.");
    // The step applies only to dragging with the mouse, so it is greyed for "Parametrik". The text
    // compared is the same one offered in the list above.
    d.kural([](const Json& v) { return v.at("stil") == "Dinamik"; }, {kutu_ve_etiket});
    return dp;
}

std::unique_ptr<Diyalog> parametrik_dizi_kur(tk::Yorumlayici& y, const std::string& ust, Json& a,
                                             std::optional<double> bosluk) {
    // A copy, unlike in the other builders: a gap passed in by the caller then appears in the box
    // without touching the settings. It reaches the group only when the dialog returns a result.
    Json ilk = grup_ayar(a, "dizi");
    if (bosluk) ilk["bosluk"] = *bosluk;
    // The key names listed here are those of the two boxes marked `tamsayi` below.
    auto dp = std::make_unique<SayimliDiyalog>(
        y, ust, diyalog_ayari("Parametrik dizi", "Parametrik dizi", "Satır, sütun ve yöne göre dizi oluşturulur.", std::move(ilk), 340, 300,
                        "Tamam"),
        std::vector<std::string>{"satir", "sutun"}, DIZI_SATIR_AZAMI);
    Diyalog& d = *dp;
    const std::string f = d.yeni_ad(d.govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f, "-pady", 4);
    // One field description serves both counts; only the row changes between the two calls.
    Diyalog::SayiAlani s = alan("", 8, 0);
    s.tamsayi = true;
    d.sayi(f, "Satır:", "satir", s);
    s.satir = 1;
    d.sayi(f, "Sütun:", "sutun", s);
    d.sayi(f, "Boşluk:", "bosluk", alan("mm", 8, 2));
    // The row numbers go on from the number boxes: the list takes row 3 and the check box row 4.
    d.secim(f, "Yön:", "yon", {"Sağa / yukarı", "Sola / yukarı", "Sağa / aşağı", "Sola / aşağı"}, nullptr, 14, 3);
    y.cagir("grid", d.onay(f, "Plakayı doldur (satır / sütun otomatik)", "doldur"), "-row", 4, "-column", 0,
            "-columnspan", 3, "-sticky", "w", "-pady", tk::liste(6, 0));
    return dp;
}

std::optional<Json> dizi_ayarlari(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_sakla(dizi_ayarlari_kur(y, ust, a), a, "dizi");
}
std::optional<Json> dizi_yuva(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_sakla(dizi_yuva_kur(y, ust, a), a, "dizi");
}
// Without `bosluk` the box starts with the gap stored in the group "dizi". After OK the gap in the
// result is stored, so one passed in here becomes the stored gap if the user leaves it as it is.
std::optional<Json> parametrik_dizi(tk::Yorumlayici& y, const std::string& ust, Json& a, std::optional<double> bosluk) {
    return goster_sakla(parametrik_dizi_kur(y, ust, a, bosluk), a, "dizi");
}

// --- common-edge array ----------------------------------------------------------------

std::unique_ptr<Diyalog> coedge_dizi_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    // The window has two columns: cut type, direction, turning, micro joints and counts on the
    // left, and tabs with lead-in, cutting and sequence on the right. The three key names match
    // the fields marked `tamsayi`.
    auto dp = std::make_unique<SayimliDiyalog>(
        y, ust,
        diyalog_ayari("Co-edge dizisi", "Co-edge dizisi", "Seçili çizimleri dizi hâlinde ortak kenarla diz.", grup_ayar(a, "coedge_dizi"), 900,
                600, "Tamam"),
        std::vector<std::string>{"satir", "sutun", "mikro_adet"}, DIZI_SATIR_AZAMI);
    Diyalog& d = *dp;
    // Sits in the area returned by d.alt() and not in the body, yet its key is part of
    // "coedge_dizi" and is stored with the rest.
    y.cagir("pack", d.onay(d.alt(), "Kısayol kullanırken sorma", "kisayol_sorma"), "-side", "left");

    // Makes a framed column and returns its path. The options come as strings, so the uneven
    // padding is written as the Tcl list "10 0".
    auto kolon = [&](Ekler yer) {
        const std::string f = d.yeni_ad(d.govde());
        y.cagir("frame", f, "-background", ARKA);
        cagir_ekli(y, yer, "pack", f);
        return f;
    };
    const std::string sol = kolon({"-side", "left", "-fill", "both", "-expand", "1"});
    const std::string sag = kolon({"-side", "left", "-fill", "both", "-expand", "1", "-padx", "10 0"});
    // Places a widget left aligned in a grid cell and appends further options after the basic
    // ones.
    auto izgara = [&](const std::string& w, int satir, int sutun, Ekler ek = {}) {
        Ekler e{"-row", std::to_string(satir), "-column", std::to_string(sutun), "-sticky", "w"};
        e.insert(e.end(), ek.begin(), ek.end());
        cagir_ekli(y, e, "grid", w);
    };

    const std::string kt = d.cerceve(sol, "Kesim tipi");
    // Three buttons to a row: index 4, "Tek yol", lands in row 4 / 3 = 1 and column 4 % 3 = 1.
    for (std::size_t i = 0; i < COEDGE_TIPLERI().size(); ++i)
        izgara(d.radyo(kt, COEDGE_TIPLERI()[i].first, "kesim_tipi", COEDGE_TIPLERI()[i].second),
               static_cast<int>(i / 3), static_cast<int>(i % 3), {"-padx", "0 18"});
    // Builds a frame of choices with a picture under each: button in row 0, drawing in row 1 of
    // the same column. `ciz` is a factory that receives the stored value, not the label, and
    // returns the function that draws.
    auto resimli = [&](const char* baslik, const char* anahtar,
                       const std::vector<std::pair<const char*, const char*>>& secenekler, int bosluk,
                       Diyalog::CizFn (*ciz)(std::string)) {
        const std::string f = d.cerceve(sol, baslik);
        for (std::size_t j = 0; j < secenekler.size(); ++j) {
            izgara(d.radyo(f, secenekler[j].first, anahtar, secenekler[j].second), 0, static_cast<int>(j),
                   {"-padx", "0 " + std::to_string(bosluk)});
            // Both factories draw up to x 52 and y 48, which fits the 62 by 54 canvas.
            izgara(d.sema(f, ciz(secenekler[j].second), 62, 54), 1, static_cast<int>(j), {"-pady", "2"});
        }
    };
    resimli("Co-edge yönü", "yon", {{"İkisi", "İkisi"}, {"Yatay", "Yatay"}, {"Dikey", "Dikey"}}, 40, _sema_yon);
    resimli("Döndür / ayna", "dondur", {{"Döndürme yok", "Döndürme yok"}, {"180° döndür", "180°"}, {"Ayna", "Ayna"}},
            30, _sema_dondur);

    const std::string mk = d.cerceve(sol, "Mikro bağlantı");
    const std::string ms = d.yeni_ad(mk);
    y.cagir("frame", ms, "-background", ARKA);
    y.cagir("pack", ms, "-anchor", "w");
    y.cagir("pack", d.onay(ms, "Mikro bağlantı ekle", "mikro"), "-side", "left");
    // A whole-number field without unit, used here for the joints per edge and again for rows and
    // columns below, where only the width changes to 4.
    Diyalog::SayiAlani s = alan("", 3);
    s.tamsayi = true;
    Oge madet = d.sayi(ms, "  Kenar başına:", "mikro_adet", s);
    y.cagir("pack", madet.yol, "-side", "left");
    Oge mboy = d.sayi(ms, "  Boyut:", "mikro_boyut", alan("mm", 4));
    y.cagir("pack", mboy.yol, "-side", "left");
    d.bilgi(mk, "Yatay / dikey her ortak kenara eklenecek mikro bağlantı adedi.");

    const std::string dz = d.cerceve(sol, "Dizi");
    const std::string ds = d.yeni_ad(dz);
    y.cagir("frame", ds, "-background", ARKA);
    y.cagir("pack", ds, "-anchor", "w");
    // `tamsayi` is still set from the micro joint count, so these two are whole-number boxes too.
    s.genislik = 4;
    y.cagir("pack", d.sayi(ds, "Satır:", "satir", s).yol, "-side", "left");
    y.cagir("pack", d.sayi(ds, "  Sütun:", "sutun", s).yol, "-side", "left");

    auto [defter, sayfalar] = d.sekmeler(sag, {"Kesim seçenekleri", "Sıralama ayarları"});
    const std::string gc = d.cerceve(sayfalar[0], "Giriş çizgisi ayarları");
    const std::string gr = d.yeni_ad(gc);
    y.cagir("frame", gr, "-background", ARKA);
    y.cagir("pack", gr, "-anchor", "w");
    y.cagir("pack", d.radyo(gr, "Parça ucundan giriş", "giris_yeri", "Uç"), "-side", "left");
    y.cagir("pack", d.radyo(gr, "Uzun kenardan giriş", "giris_yeri", "Uzun kenar"), "-side", "left", "-padx",
            tk::liste(30, 0));
    const std::string gg = d.yeni_ad(gc);
    y.cagir("frame", gg, "-background", ARKA);
    y.cagir("pack", gg, "-anchor", "w", "-pady", 4);
    // Adds a grid column to the field description. Fields start at column 0 or 3, the same step as
    // the check boxes' span of three, so two groups stand side by side in a row.
    auto g5 = [&](std::string birim, int satir, int sutun) {
        Diyalog::SayiAlani x = alan(std::move(birim), 5, satir);
        x.sutun = sutun;
        return x;
    };
    d.secim(gg, "Tip:", "giris_tipi", {"Yok", "Düz", "Yay", "Düz+Yay"}, nullptr, 8, 0, 0);
    d.sayi(gg, "Giriş boyu:", "giris_boy", g5("mm", 0, 3));
    Oge yaricap = d.sayi(gg, "Yarıçap:", "giris_r", g5("mm", 1, 0));
    d.sayi(gg, "Giriş açısı:", "giris_aci", g5("°", 1, 3));
    // Shares row 2 with the circle radius to its right, which the rule at the end ties to this
    // check box.
    izgara(d.onay(gg, "Giriş başına küçük daire", "kucuk_daire"), 2, 0, {"-columnspan", "3"});
    Oge daire_r = d.sayi(gg, "Daire yarıçapı:", "daire_r", g5("mm", 2, 3));
    d.sayi(gg, "Atlama mesafesi:", "atlama", g5("mm", 3, 3));

    const std::string kp = d.cerceve(sayfalar[0], "Kesim parametreleri");
    d.sayi(kp, "Boşluk (gap) boyu:", "bosluk", g5("mm", 0, 0));
    izgara(d.onay(kp, "Tüm ortak kenarlar en son", "ortak_son"), 1, 0, {"-columnspan", "3"});
    izgara(d.onay(kp, "Kesişimde tek boşluk", "tek_bosluk"), 1, 3, {"-columnspan", "3"});
    izgara(d.onay(kp, "Ada kesimi", "ada_kes"), 2, 0, {"-columnspan", "3"});
    d.secim(kp, "Kesim sırası:", "kesim_sirasi", {"S", "Tek yön"}, nullptr, 8, 3, 0);
    izgara(d.onay(kp, "Taban plaka en son", "taban_son"), 4, 0, {"-columnspan", "3"});

    const std::string sr = d.cerceve(sayfalar[1], "Sıralama");
    // Text only: the tab has no field, because the place of the group in the sheet's sequence
    // comes from the automatic sequencing options.
    d.bilgi(sr,
            "Co-edge grubu, levhadaki diğer parçalarla birlikte 'Otomatik sıralama' ayarlarına göre sıralanır. Grup "
            "içindeki sıra kesim tipine göre belirlenir.");

    // Both micro joint fields are given as whole items, so their labels grey together with the
    // boxes.
    d.kural([](const Json& v) { return truthy(v.at("mikro")); }, {madet, mboy});
    // The radius boxes grey alone: their labels keep their colour.
    d.kural([](const Json& v) { return v.at("giris_tipi") == "Düz+Yay"; }, {Oge(yaricap.yol)});
    d.kural([](const Json& v) { return truthy(v.at("kucuk_daire")); }, {Oge(daire_r.yol)});
    return dp;
}

std::optional<Json> coedge_dizi(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    return goster_sakla(coedge_dizi_kur(y, ust, a), a, "coedge_dizi");
}

// --- automatic sequencing -------------------------------------------------------------

std::pair<std::vector<std::string>, Oge> _sira_bolumu(Diyalog& d, const std::string& ust, const std::string& on) {
    // Builds one block of sequence options, with `on` put in front of the keys: an empty prefix
    // for the order between parts, "ic_" for the order inside a part. It returns the paths of the
    // direction buttons and the start place box, so that the caller can attach its own rules.
    tk::Yorumlayici& y = d.yorumlayici();
    const bool ic = on == "ic_";
    auto izgara = [&](const std::string& w, int satir, int sutun, Ekler ek = {}) {
        Ekler e{"-row", std::to_string(satir), "-column", std::to_string(sutun), "-sticky", "w"};
        e.insert(e.end(), ek.begin(), ek.end());
        cagir_ekli(y, e, "grid", w);
    };
    const std::string g = d.yeni_ad(ust);
    y.cagir("frame", g, "-background", ARKA);
    y.cagir("pack", g, "-anchor", "w");
    // The next free grid row. It is raised only with the last widget of a row, so a check box and
    // the control beside it share one.
    int satir = 0;
    d.secim(g, "Sıralama tipi:", on + "tip", SIRA_TIPLERI(), nullptr, 12, satir++, 0);
    std::vector<std::string> yon;
    // The direction exists only for the order between parts. For the inner block the returned list
    // of buttons stays empty and the rows below move up.
    if (!ic) {
        izgara(d.onay(g, "Sıralama yönü", "yon_aktif"), satir, 0);
        const std::string r = d.yeni_ad(g);
        y.cagir("frame", r, "-background", ARKA);
        izgara(r, satir++, 1);
        for (const auto& [metin, deger] : std::vector<std::pair<const char*, const char*>>{{"X yönü", "X"}, {"Y yönü", "Y"}}) {
            yon.push_back(d.radyo(r, metin, "yon", deger));
            y.cagir("pack", yon.back(), "-side", "left");
        }
    }
    izgara(d.onay(g, "Otomatik başlangıç noktası", on + "oto_bas"), satir, 0);
    const std::string bas_kutu = d.yeni_ad(g);
    y.cagir("frame", bas_kutu, "-background", ARKA);
    izgara(bas_kutu, satir++, 1);
    // The list has an empty label, as the check box beside it already names it. It is packed in a
    // frame of its own, because the surrounding frame is laid out by grid.
    Oge bas = d.secim(bas_kutu, "", on + "bas_yeri", BAS_YERLERI(), nullptr, 12);
    y.cagir("pack", bas.yol);
    izgara(d.onay(g, "Yön değiştirmeyi yasakla", on + "yon_degistirme"), satir++, 0, {"-columnspan", "2"});
    izgara(d.onay(g, "Küçük şekil önce", on + "kucuk_once"), satir++, 0, {"-columnspan", "2"});
    // The grid settings are also for the outer block only. The button opens a sub-window over this
    // dialog, so its callback refers to `d`, which has to exist for as long as the button can be
    // pressed.
    if (!ic) {
        izgara(d.onay(g, "Izgara", "izgara"), satir, 0);
        const std::string b = d.yeni_ad(g);
        y.cagir("button", b, "-text", "Ayarlar", "-width", 8, "-command", y.geri_cagri(b, [&d] { _izgara_ayari(d); }));
        izgara(b, satir++, 1);
    }
    // Only the box goes into the item, so the caller's rule acts on it without a label.
    return {yon, Oge(bas.kutu)};
}

namespace {

// Shows a sub-window built over the main window; OK hands `anahtarlar` back.
void alt_pencere(Diyalog& d, std::unique_ptr<Diyalog> s, const std::vector<std::string>& anahtarlar) {
    // A cancelled sub-window returns nothing and leaves the main dialog's values as they were.
    auto r = s->goster();
    if (!r) return;
    // Copies just the named keys, as the sub-window was started with all current values of the
    // main dialog. They go into the dialog and not into the settings, so cancelling the main
    // window later discards them too. The refresh comes once, after the last key.
    for (const auto& k : anahtarlar) d.ata(k, (*r)[k]);
    d.yenile();
}

// The sub-window starts from what the main dialog shows now, unsaved changes included, and not
// from the stored group. That is why both callers pass nullptr as the values: they are replaced
// here. The main window is its owner.
std::unique_ptr<Diyalog> alt_kur(Diyalog& d, Diyalog::Ayar ayar) {
    ayar.degerler = d.degerler_simdi();
    return std::make_unique<Diyalog>(d.yorumlayici(), d.pen(), std::move(ayar));
}

}  // namespace

// Builds the grid options over the dialog `d`. It is separate from _izgara_ayari so that the
// window can be made without being shown.
std::unique_ptr<Diyalog> _izgara_ayari_kur(Diyalog& d) {
    auto sp = alt_kur(d, diyalog_ayari("Izgara ayarı", "Izgara ayarı", "Plaka, genişlik / yol / yöne göre bölgelere ayrılır.", nullptr, 330,
                                 330, "Tamam"));
    Diyalog& s = *sp;
    tk::Yorumlayici& y = s.yorumlayici();
    const std::string f = s.yeni_ad(s.govde());
    y.cagir("frame", f, "-background", ARKA);
    y.cagir("pack", f);
    s.sayi(f, "Genişlik:", "izgara_gen", alan("mm", 8, 0));
    s.secim(f, "Yol:", "izgara_yol", {"S", "Tek yön"}, nullptr, 14, 1);
    s.secim(f, "Yön:", "izgara_yon", {"Dikey", "Yatay"}, nullptr, 14, 2);
    y.cagir("grid", s.onay(f, "Atlamalı kesim", "atlama"), "-row", 3, "-column", 0, "-columnspan", 3, "-sticky", "w");
    y.cagir("grid", s.onay(f, "İskelet çizgileri de ızgaraya göre", "iskelet_izgara"), "-row", 4, "-column", 0,
            "-columnspan", 3, "-sticky", "w");
    return sp;
}

// The fields are packed straight into the body one under another, so the number box is described
// without a row and packed by hand.
std::unique_ptr<Diyalog> _gelismis_sira_kur(Diyalog& d) {
    auto sp = alt_kur(d, diyalog_ayari("Gelişmiş parametreler", "Gelişmiş parametreler", "", nullptr, 380, 300, "Tamam"));
    Diyalog& s = *sp;
    tk::Yorumlayici& y = s.yorumlayici();
    y.cagir("pack", s.onay(s.govde(), "Akıllı sıralamada otomatik kaçınma", "kacin"), "-anchor", "w");
    y.cagir("pack", s.onay(s.govde(), "Taban plaka en son", "taban_son"), "-anchor", "w");
    y.cagir("pack", s.sayi(s.govde(), "Güvenli delik:", "guvenli_delik", alan("mm", 8)).yol, "-anchor", "w", "-pady",
            4);
    y.cagir("pack",
            s.onay(s.govde(), "İskelet kırma çizgilerini optimize et (parçalarla birlikte sırala)", "iskelet_sirala"),
            "-anchor", "w");
    return sp;
}

void _izgara_ayari(Diyalog& d) {
    // These are exactly the five keys with a control in the sub-window. A control whose key is
    // missing from this list would lose its change on OK.
    alt_pencere(d, _izgara_ayari_kur(d), {"izgara_gen", "izgara_yol", "izgara_yon", "atlama", "iskelet_izgara"});
}

void _gelismis_sira(Diyalog& d) {
    // The four keys edited by the advanced window; with the five of the grid window they make up
    // the nine registered in otomatik_siralama_kur.
    alt_pencere(d, _gelismis_sira_kur(d), {"kacin", "taban_son", "guvenli_delik", "iskelet_sirala"});
}

std::unique_ptr<Diyalog> otomatik_siralama_kur(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    Diyalog::Ayar ayar = diyalog_ayari("Otomatik sıralama", "Otomatik sıralama",
                                 "Yerleşim sonuçları için kesim sırasını ve co-edge kesim yolunu ayarlayın.",
                                 grup_ayar(a, "oto_sira"), 900, 600, "Tamam");
    // Adds a button with its own result code "tumu". It is set before the dialog is made, as the
    // settings are moved into it.
    ayar.sol_dugmeler = {{"Tümüne uygula", "tumu"}};
    auto dp = std::make_unique<Diyalog>(y, ust, std::move(ayar));
    Diyalog& d = *dp;
    const std::string sol = d.yeni_ad(d.govde());
    y.cagir("frame", sol, "-background", ARKA);
    y.cagir("pack", sol, "-side", "left", "-fill", "y");
    const std::string sag = d.yeni_ad(d.govde());
    y.cagir("frame", sag, "-background", ARKA);
    y.cagir("pack", sag, "-side", "left", "-fill", "both", "-expand", 1, "-padx", tk::liste(10, 0));

    const std::string g1 = d.cerceve(sol, "");
    y.cagir("pack", d.onay(g1, "Parçalar arası sıralama", "parca"), "-anchor", "w");
    // The same block is built twice, first for the order between parts and then with the "ic_"
    // prefix for the order inside a part. The returned items are used by the rules at the end.
    auto [yon, bas] = _sira_bolumu(d, g1, "");
    const std::string g2 = d.cerceve(sol, "");
    y.cagir("pack", d.onay(g2, "Parça içi sıralama", "ic"), "-anchor", "w");
    auto [yon_ic, bas_ic] = _sira_bolumu(d, g2, "ic_");
    y.cagir("pack", d.onay(sol, "Boş hareket yolunu göster", "bos_yol_goster"), "-anchor", "w", "-pady",
            tk::liste(6, 0));

    const std::string g = d.cerceve(sag, "", true, {"-fill", "both", "-expand", "1"});
    y.cagir("pack", d.onay(g, "Co-edge kesim yolu oluştur", "coedge"), "-anchor", "w");
    // Puts a set of radio buttons for one key in a row: `girinti` indents the whole row, `arada`
    // is the space before each button but the first.
    auto satir = [&](const std::string& ust_, const std::string& anahtar,
                     const std::vector<std::pair<std::string, std::string>>& secenekler, int arada, int girinti) {
        const std::string f = d.yeni_ad(ust_);
        y.cagir("frame", f, "-background", ARKA);
        y.cagir("pack", f, "-anchor", "w", "-padx", tk::liste(girinti, 0));
        int n = 0;
        for (const auto& [metin, deger] : secenekler)
            y.cagir("pack", d.radyo(f, metin, anahtar, deger), "-side", "left", "-padx", tk::liste(n++ ? arada : 0, 0));
    };
    satir(g, "ic_kontur", {{"İç konturları sırala", "Sırala"}, {"İç kontur sırasını koru", "Koru"}}, 20, 16);
    const std::string kt = d.cerceve(g, "Kesim tipi");
    // Only the first three cut types are offered here, by position; the remaining three can be
    // chosen in the co-edge array window.
    satir(kt, "kesim_tipi",
          {COEDGE_TIPLERI()[0], COEDGE_TIPLERI()[1], COEDGE_TIPLERI()[2]}, 16, 0);
    const std::string gc = d.cerceve(g, "Giriş çizgisi ayarları");
    satir(gc, "giris_yeri", {{"Parça ucundan giriş", "Uç"}, {"Uzun kenardan giriş", "Uzun kenar"}}, 20, 0);
    d.bilgi(gc, "Giriş tipi, boyu ve açısı 'Giriş' (Lead) ayarlarından alınır.");
    const std::string kp = d.cerceve(g, "Kesim parametreleri");
    // One description for two boxes in row 0: the second starts at column 3, after the first one's
    // label, box and unit.
    Diyalog::SayiAlani s5 = alan("mm", 5, 0);
    d.sayi(kp, "Aşırı kesim mesafesi:", "asiri", s5);
    s5.sutun = 3;
    d.sayi(kp, "Lazer açma mesafesi:", "lazer_ac", s5);
    y.cagir("grid", d.onay(kp, "Aşırı kesim yolu tek kez", "asiri_tek"), "-row", 1, "-column", 0, "-columnspan", 3,
            "-sticky", "w");
    d.sayi(kp, "Boşluk (gap) boyu:", "bosluk", alan("mm", 5, 2));
    y.cagir("grid", d.onay(kp, "Ada kesimi", "ada_kes"), "-row", 3, "-column", 0, "-columnspan", 3, "-sticky", "w");
    const std::string gb = d.yeni_ad(sag);
    // Opens the advanced sub-window over this dialog; its results come back through alt_pencere.
    y.cagir("button", gb, "-text", "Gelişmiş parametreler >>", "-command",
            y.geri_cagri(gb, [&d] { _gelismis_sira(d); }));
    y.cagir("pack", gb, "-anchor", "e", "-pady", 4);

    // The nine keys of the sub-windows travel with the main window's values.
    for (const auto& [k, tur] : std::vector<std::pair<const char*, const char*>>{
             {"izgara_gen", "sayi"}, {"izgara_yol", "secim"}, {"izgara_yon", "secim"}, {"atlama", "onay"},
             {"iskelet_izgara", "onay"}, {"kacin", "onay"}, {"taban_son", "onay"}, {"guvenli_delik", "sayi"},
             {"iskelet_sirala", "onay"}})
        d._var(k, tur);

    // Each widget path becomes an item of its own, because a rule takes items and not plain
    // strings.
    std::vector<Oge> yonler(yon.begin(), yon.end());
    // The direction buttons need both check boxes: with sequencing between parts switched off they
    // stay grey even when the direction is ticked. The two start place lists follow only their own
    // automatic start box.
    d.kural([](const Json& v) { return truthy(v.at("parca")) && truthy(v.at("yon_aktif")); }, yonler);
    d.kural([](const Json& v) { return truthy(v.at("oto_bas")); }, {bas});
    d.kural([](const Json& v) { return truthy(v.at("ic_oto_bas")); }, {bas_ic});
    (void)yon_ic;
    return dp;
}

std::optional<Json> otomatik_siralama(tk::Yorumlayici& y, const std::string& ust, Json& a) {
    auto s = goster_sakla(otomatik_siralama_kur(y, ust, a), a, "oto_sira");
    // By now goster_sakla has merged the result into the group, so the derived settings are
    // computed from the complete group and not from the raw result. On cancel they are left
    // unchanged.
    if (s) sira_ayarlarini_uygula(a, a["oto_sira"]);
    return s;
}

}  // namespace velmorak::dialogs
