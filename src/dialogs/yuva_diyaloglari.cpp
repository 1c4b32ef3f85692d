// The nest and sequencing dialogs' option groups (see yuva_diyaloglari.h).
#include "dialogs/yuva_diyaloglari.h"

#include "core/errors.h"

#include <cmath>

namespace velmorak::dialogs {

const Json& GRUP_VARSAYILAN() {
    static const Json v = [] {
        Json d = Json::object();
        d["sonuc_ayarla"] = Json{{"ortala", true},         {"maks_artik", 100.0}, {"ic_ortala", true},
                                 {"aralik_ayarla", false}, {"aralik", 1.0},       {"maks_mesafe", 50.0}};
        d["elle_yuva"] =
            Json{{"yapisma_yaricapi", 30.0}, {"donme_acisi", 10.0}, {"oto_konum", true}, {"oto_yapis", true}};
        d["dizi"] = Json{{"adet_modu", "Planlanan"}, {"stil", "Dinamik"}, {"bosluk", 1.0},
                         {"adim", 0.1},              {"satir", 2},        {"sutun", 3},
                         {"yon", "Sağa / yukarı"},   {"doldur", false}};
        d["coedge_dizi"] = Json{{"kesim_tipi", "C tipi"}, {"yon", "İkisi"},     {"dondur", "Döndürme yok"},
                                {"mikro", false},         {"mikro_adet", 2},    {"mikro_boyut", 0.5},
                                {"giris_yeri", "Uç"},     {"giris_tipi", "Yok"}, {"giris_boy", 2.0},
                                {"giris_aci", 90.0},      {"giris_r", 0.5},     {"kucuk_daire", false},
                                {"daire_r", 0.5},         {"atlama", 0.0},      {"bosluk", 0.0},
                                {"ortak_son", false},     {"tek_bosluk", false}, {"ada_kes", false},
                                {"kesim_sirasi", "S"},    {"taban_son", false}, {"satir", 2},
                                {"sutun", 2},             {"kisayol_sorma", false}};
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

const std::vector<std::pair<std::string, std::string>>& COEDGE_TIPLERI() {
    static const std::vector<std::pair<std::string, std::string>> l{
        {"Parça parça", "Parça parça"}, {"C tipi kesim", "C tipi"}, {"Ortak kenar önce", "Ortak kenar önce"},
        {"Basamak", "Basamak"},         {"Tek yol", "Tek yol"},     {"Dalgalı", "Dalgalı"}};
    return l;
}

const std::vector<std::pair<std::string, std::string>>& COEDGE_PLAN_TIPI() {
    static const std::vector<std::pair<std::string, std::string>> l{
        {"Parça parça", "Parça parça"}, {"C tipi", "C tipi"},           {"Ortak kenar önce", "Ortak kenar önce"},
        {"Basamak", "Parça parça"},     {"Tek yol", "Ortak kenar önce"}, {"Dalgalı", "Ortak kenar önce"}};
    return l;
}

std::string coedge_plan_tipi(const Json& kesim_tipi) {
    if (kesim_tipi.is_string())
        for (const auto& [k, v] : COEDGE_PLAN_TIPI())
            if (k == kesim_tipi.get<std::string>()) return v;
    return "Parça parça";
}

const std::vector<std::string>& SIRA_TIPLERI() {
    static const std::vector<std::string> l{"Akıllı", "Isı dağıtma", "En yakın", "Küçükler önce"};
    return l;
}

const std::vector<std::string>& BAS_YERLERI() {
    static const std::vector<std::string> l{"Her yer", "Köşe", "Uzun kenar ortası"};
    return l;
}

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

const Json& varsayilani(const std::string& ad) {
    const Json& v = GRUP_VARSAYILAN();
    if (!v.contains(ad)) throw AnahtarHatasi("Ayar grubu yok: " + ad);
    return v[ad];
}

}  // namespace

Json& grup_ayar(Json& a, const std::string& ad) {
    const Json& v = varsayilani(ad);
    if (!a.is_object()) a = Json::object();
    const Json kayitli = a.contains(ad) && a[ad].is_object() ? a[ad] : Json(nullptr);
    a[ad] = alt_ayar(kayitli, v);
    return a[ad];
}

Json& grup_yaz(Json& a, const std::string& ad, const Json& sonuc) {
    Json& g = grup_ayar(a, ad);
    const Json& v = varsayilani(ad);
    if (sonuc.is_object())
        for (const auto& [k, deger] : sonuc.items())
            if (!k.empty() && k[0] != '_' && v.contains(k)) g[k] = deger;
    return g;
}

Json grup_degeri(Json& a, const std::string& ad, const std::string& anahtar) {
    const Json& g = grup_ayar(a, ad);
    if (g.contains(anahtar) && !g[anahtar].is_null()) return g[anahtar];
    const Json& v = varsayilani(ad);
    return v.contains(anahtar) ? v[anahtar] : Json(nullptr);
}

void sira_ayarlarini_uygula(Json& a, const Json& o) {
    auto var = [&](const char* k) { return o.is_object() && o.contains(k) && truthy(o[k]); };
    auto esit = [&](const char* k, const char* deger) {
        return o.is_object() && o.contains(k) && o[k].is_string() && o[k].get<std::string>() == deger;
    };
    std::string yontem;
    bool izgara = false;
    if (!var("parca")) yontem = "En yakın";
    else if (var("izgara")) yontem = "Izgara (S)", izgara = true;
    else if (esit("tip", "Isı dağıtma")) yontem = "Isı dağıtma";
    else if (var("kucuk_once") || esit("tip", "Küçükler önce")) yontem = "Küçükler önce";
    else if (esit("tip", "Akıllı") && var("yon_aktif")) yontem = esit("yon", "X") ? "X yönü" : "Y yönü";
    else yontem = "En yakın";
    a["sira_yontemi"] = yontem;
    if (izgara) {
        const auto g = o.contains("izgara_gen") ? as_number(o["izgara_gen"]) : std::nullopt;
        a["izgara_boyutu"] = g && *g != 0.0 && std::isfinite(*g) ? *g : 300.0;
    }
    if (var("oto_bas"))
        a["baslangic"] = esit("bas_yeri", "Köşe")                ? "Köşe"
                         : esit("bas_yeri", "Uzun kenar ortası") ? "Uzun kenar ortası"
                                                                 : "En yakın";
    a["delik_once"] = true;
    a["coedge_kesim_tipi"] = coedge_plan_tipi(o.is_object() && o.contains("kesim_tipi") ? o["kesim_tipi"] : Json());
}

}  // namespace velmorak::dialogs
