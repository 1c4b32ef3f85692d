// The technique windows: lead-in and lead-out, start-point scope, zero
// reference, and the lead-in check report (see teknik_diyaloglari.h).
#include "dialogs/teknik_diyaloglari.h"

#include "cam/kesim_plani.h"
#include "core/json.h"

#include <algorithm>

namespace velmorak::dialogs {

namespace {

bool esit(const Json& v, const char* k, const char* deger) {
    return v.contains(k) && v[k].is_string() && v[k].get<std::string>() == deger;
}

Diyalog::Ayar ayar(std::string ad, std::string baslik, std::string aciklama, Json degerler, int g, int h,
                   std::string tamam = "Tamam", std::vector<std::pair<std::string, std::string>> sol = {}) {
    Diyalog::Ayar a;
    a.pencere_adi = std::move(ad);
    a.baslik = std::move(baslik);
    a.aciklama = std::move(aciklama);
    a.degerler = std::move(degerler);
    a.genislik = g;
    a.yukseklik = h;
    a.tamam = std::move(tamam);
    a.sol_dugmeler = std::move(sol);
    return a;
}

// A number field of the technique windows on a grid row.
Diyalog::SayiAlani kutu(std::string birim, int satir, int sutun, Json varsayilan = nullptr) {
    Diyalog::SayiAlani s;
    s.birim = std::move(birim);
    s.satir = satir;
    s.sutun = sutun;
    s.genislik = 5;
    s.varsayilan = std::move(varsayilan);
    return s;
}

void izgara(tk::Yorumlayici& y, const std::string& w, int satir, int sutun, Ekler ek = {}) {
    Ekler e{"-row", std::to_string(satir), "-column", std::to_string(sutun), "-sticky", "w"};
    e.insert(e.end(), ek.begin(), ek.end());
    cagir_ekli(y, e, "grid", w);
}

}  // namespace

const std::vector<std::string>& GIRIS_TIPLERI() {
    static const std::vector<std::string> l{"Düz", "Yay", "Düz+Yay", "Yok"};
    return l;
}

const std::vector<std::string>& KOSELER() {
    static const std::vector<std::string> l{"Sol üst", "Sağ üst", "Sol alt", "Sağ alt"};
    return l;
}

const std::vector<std::pair<std::string, std::string>>& UYGULA() {
    static const std::vector<std::pair<std::string, std::string>> l{{"Tümüne uygula", "tumu"}};
    return l;
}

namespace {

// Stored start-point rule <-> position choice.
const std::vector<std::pair<std::string, std::string>>& KONUMLAR() {
    static const std::vector<std::pair<std::string, std::string>> l{
        {"Köşe", "Uç"}, {"Uzun kenar ortası", "Uzun kenar"}, {"Oran", "Oran"}, {"Yöne göre", "Yön"}};
    return l;
}

}  // namespace

std::string giris_konumu(const Json& baslangic) {
    if (baslangic.is_string())
        for (const auto& [kural, konum] : KONUMLAR())
            if (kural == baslangic.get<std::string>()) return konum;
    return "Uç";
}

std::optional<std::string> konum_kurali(const std::string& konum) {
    for (const auto& [kural, k] : KONUMLAR())
        if (k == konum) return kural;
    return std::nullopt;
}

Json giris_sonucu(Json s) {
    std::string konum = s.contains("giris_konum") && s["giris_konum"].is_string() ? s["giris_konum"].get<std::string>()
                                                                                  : "Uç";
    s.erase("giris_konum");
    if (auto k = konum_kurali(konum)) s["baslangic"] = *k;
    const bool giris = !esit(s, "giris_tipi", "Yok");
    const double cikis_uz = s.contains("cikis_uzunluk") && s["cikis_uzunluk"].is_number()
                                ? s["cikis_uzunluk"].get<double>()
                                : 0.0;
    s["giris_aktif"] = giris || (!esit(s, "cikis_tipi", "Yok") && cikis_uz > 0.0);
    return s;
}

std::unique_ptr<Diyalog> giris_parametreleri_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    Json ilk = a.is_object() ? a : Json::object();
    ilk["giris_konum"] = giris_konumu(ilk.contains("baslangic") ? ilk["baslangic"] : Json("Köşe"));
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        ayar("Giriş parametreleri", "Giriş ayarla",
                                             "Bu işlev giriş / çıkış çizgilerini ayarlar.", std::move(ilk), 640, 530,
                                             "Geçerliye uygula", UYGULA()));
    Diyalog& d = *dp;

    const std::string serit = d.yeni_ad(d.govde());
    y.cagir("frame", serit, "-background", ARKA);
    y.cagir("pack", serit, "-fill", "x", "-pady", tk::liste(0, 6));
    const std::string g = d.cerceve(serit, "Giriş", true, {"-side", "left", "-fill", "both", "-expand", "1"});
    d.secim(g, "Tip:", "giris_tipi", GIRIS_TIPLERI(), nullptr, 9, 0, 0);
    d.sayi(g, "Açı:", "giris_aci", kutu("°", 1, 0));
    d.sayi(g, "Uzunluk:", "giris_uzunluk", kutu("mm", 0, 3));
    Oge yaricap = d.sayi(g, "Yarıçap:", "giris_yaricap", kutu("mm", 1, 3, 1.0));
    izgara(y, d.onay(g, "Giriş başına küçük daire", "giris_daire"), 2, 0, {"-columnspan", "3"});
    Oge daire_r = d.sayi(g, "Daire yarıçapı:", "giris_daire_r", kutu("mm", 2, 3, 0.5));

    const std::string c =
        d.cerceve(serit, "Çıkış", true, {"-side", "left", "-fill", "both", "-expand", "1", "-padx", "8 0"});
    d.secim(c, "Tip:", "cikis_tipi", GIRIS_TIPLERI(), nullptr, 9, 0, 0);
    d.sayi(c, "Açı:", "cikis_aci", kutu("°", 1, 0, 90.0));
    d.sayi(c, "Uzunluk:", "cikis_uzunluk", kutu("mm", 2, 0));
    izgara(y, d.onay(c, "Çıkışta lazer kapalı", "cikis_lazer_kapali"), 3, 0, {"-columnspan", "3"});

    const std::string k = d.cerceve(d.govde(), "Giriş konumu");
    const std::string baslik = d.yeni_ad(k);
    y.cagir("label", baslik, "-text", "Giriş konumunu otomatik seç:", "-background", ARKA, "-font", YAZI());
    izgara(y, baslik, 0, 0, {"-columnspan", "3"});
    izgara(y, d.radyo(k, "Parça ucundan giriş", "giris_konum", "Uç"), 1, 0, {"-padx", "18 0"});
    Oge atlama = d.sayi(k, "Atlama mesafesi:", "giris_atlama", kutu("mm", 1, 1, 0.0));
    izgara(y, d.radyo(k, "Uzun kenardan giriş", "giris_konum", "Uzun kenar"), 2, 0, {"-padx", "18 0"});
    izgara(y, d.radyo(k, "Şeklin toplam uzunluğuna göre (0~1)", "giris_konum", "Oran"), 3, 0);
    Oge oran = d.sayi(k, "", "baslangic_oran", kutu("", 3, 1));
    izgara(y, d.radyo(k, "Giriş tipini değiştir, konumu koru", "giris_konum", "Koru"), 4, 0);
    izgara(y, d.radyo(k, "Giriş konumunu yöne göre ayarla", "giris_konum", "Yön"), 5, 0);
    Oge kose = d.secim(k, "", "giris_yon_kose", KOSELER(), "Sol üst", 9, 5, 1);
    const std::string uc = d.onay(k, "Parça ucundan", "giris_yon_uc");
    izgara(y, uc, 5, 3);

    const std::string s = d.cerceve(d.govde(), "Seçenekler");
    izgara(y, d.onay(s, "Açık şekillere uygula", "giris_acik"), 0, 0);
    izgara(y, d.onay(s, "Dış kontura uygula", "giris_dis", true), 0, 1, {"-padx", "16 0"});
    izgara(y, d.onay(s, "İç kontura uygula", "giris_ic", true), 0, 2, {"-padx", "16 0"});
    izgara(y, d.onay(s, "Co-edge parçalara uygula", "giris_coedge"), 1, 0);

    // Only an arc after a straight piece has a radius of its own.
    d.kural([](const Json& v) { return esit(v, "giris_tipi", "Düz+Yay"); }, {yaricap});
    d.kural([](const Json& v) { return truthy(v.value("giris_daire", Json(false))); }, {daire_r});
    d.kural([](const Json& v) { return esit(v, "giris_konum", "Uç"); }, {atlama});
    d.kural([](const Json& v) { return esit(v, "giris_konum", "Oran"); }, {oran});
    d.kural([](const Json& v) { return esit(v, "giris_konum", "Yön"); }, {kose, uc});
    return dp;
}

std::optional<Json> giris_parametreleri(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    auto s = giris_parametreleri_kur(y, ust, a)->goster();
    if (!s) return std::nullopt;
    return giris_sonucu(std::move(*s));
}

std::string giris_kontrol_metni(const KesimPlani& plan) {
    const auto n = std::count_if(plan.adimlar.begin(), plan.adimlar.end(),
                                 [](const KonturAdimi& a) { return a.giris_uyarisi; });
    if (n == 0) return "Tüm giriş çizgileri uygun (komşu konturlara değmiyor).";
    return std::to_string(n) +
           " konturda giriş komşu parçaya değeceği için kısaltıldı / kaldırıldı. Bu konturlarda başlangıç noktasını "
           "elle seçebilirsiniz.";
}

std::unique_ptr<Diyalog> baslangic_kapsami_kur(tk::Yorumlayici& y, const std::string& ust,
                                               const std::optional<Json>& deger) {
    Json ilk{{"kapsam", "Aynı"}, {"ayni_aci", false}, {"elle_ayni_aci", false}};
    if (deger && deger->is_object())
        for (const auto& [k, v] : deger->items()) ilk[k] = v;
    auto dp = std::make_unique<Diyalog>(
        y, ust,
        ayar("Teknik parametre", "Başlangıç noktası", "Uygulama kapsamını seçin; sonra konturun üstüne tıklayın.",
             std::move(ilk), 330, 300));
    Diyalog& d = *dp;
    const std::string f = d.cerceve(d.govde(), "Uygula");
    auto yerlestir = [&](const std::string& w, int girinti) {
        y.cagir("pack", w, "-anchor", "w", "-padx", tk::liste(girinti, 0));
    };
    yerlestir(d.radyo(f, "Geçerli parça", "kapsam", "Geçerli"), 0);
    yerlestir(d.radyo(f, "Aynı parça", "kapsam", "Aynı"), 0);
    const std::string ayni = d.onay(f, "Yalnız aynı açı", "ayni_aci");
    yerlestir(ayni, 18);
    yerlestir(d.radyo(f, "Elle seç", "kapsam", "Elle"), 0);
    const std::string elle = d.onay(f, "Yalnız aynı açı", "elle_ayni_aci");
    yerlestir(elle, 18);
    d.kural([](const Json& v) { return esit(v, "kapsam", "Aynı"); }, {ayni});
    d.kural([](const Json& v) { return esit(v, "kapsam", "Elle"); }, {elle});
    return dp;
}

std::optional<Json> baslangic_kapsami(tk::Yorumlayici& y, const std::string& ust, const std::optional<Json>& deger) {
    return baslangic_kapsami_kur(y, ust, deger)->goster();
}

std::unique_ptr<Diyalog> sifir_referansi_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    const Json& b = a.is_object() ? a : Json::object();
    Json ilk{{"kose", b.contains("sira_kose") ? b["sira_kose"] : Json("Sol alt")},
             {"tumune", true},
             {"kesilmeyen_haric", b.contains("kesilmeyen_haric") ? b["kesilmeyen_haric"] : Json(false)}};
    auto dp = std::make_unique<Diyalog>(y, ust,
                                        ayar("Sıfır referansı", "Sıfır referansı",
                                             "Lazer kafasının sıfır referansını tüm katmana ayarlayın.",
                                             std::move(ilk), 380, 360));
    Diyalog& d = *dp;
    const std::string c = d.yeni_ad(d.govde());
    y.cagir("canvas", c, "-width", 320, "-height", 200, "-background", ARKA, "-highlightthickness", 0);
    y.cagir("pack", c, "-side", "top");
    y.cagir(c, "create", "rectangle", 70, 45, 250, 155, "-fill", "#D1D5DB", "-outline", "#22C55E", "-width", 2);
    y.cagir(c, "create", "line", 90, 135, 90, 75, "-arrow", "last");
    y.cagir(c, "create", "line", 90, 135, 150, 135, "-arrow", "last");
    y.cagir(c, "create", "text", 98, 77, "-text", "Y", "-font", KUCUK());
    y.cagir(c, "create", "text", 150, 127, "-text", "X", "-font", KUCUK());
    const std::vector<std::tuple<std::string, int, int, bool>> koseler{
        {"Sol üst", 70, 45, true}, {"Sağ üst", 250, 45, true}, {"Sol alt", 70, 155, false}, {"Sağ alt", 250, 155, false}};
    for (const auto& [ad, x, yy, ust_kose] : koseler) {
        const std::string r = d.radyo(c, "", "kose", ad);
        y.cagir(c, "create", "window", x, yy, "-window", r);
        y.cagir(c, "create", "text", x, ust_kose ? yy - 14 : yy + 14, "-text", ad, "-font", KUCUK(), "-anchor",
                ust_kose ? "s" : "n");
    }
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

}  // namespace velmorak::dialogs
