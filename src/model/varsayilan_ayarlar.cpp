/*
 * Keeps the default settings and option tables as function-local statics, each built at its first
 * call and handed out by const reference. The lookups scan their table for an exact match and
 * return a fallback for an unknown key instead of failing. The tables are joined only by the
 * spelling of their strings: the label "Herhangi açı" leads through DONDUR_ESLEME to "Keyfi",
 * which DONME_ACILARI turns into 24 angles. A label from an older save has to pass
 * dondur_eski_cevir before dondur_secimi can recognise it. telafi_gecis is the one function here
 * that writes to an argument.
 */
#include "model/varsayilan_ayarlar.h"

#include "core/errors.h"

namespace velmorak {

const Json& VARSAYILAN_YUVA() {
    static const Json yuva = [] {
        Json y = Json::object();
        y["secim"] = "Tümü";
        y["plaka_modu"] = "Liste";
        y["plaka_oncelik"] = "Liste";
        y["gelismis_mod"] = "Rulo";
        y["rulo_genislik"] = 1250.0;
        y["rulo_boy"] = 3000.0;
        y["rulo_marj"] = 10.0;
        y["rulo_kesim"] = "Çizgiyle kes";
        y["strateji"] = "Profesyonel";
        y["yon"] = "Otomatik";
        // A label from the left column of DONDUR_ESLEME, not an angle or a "donme" choice; a new
        // spelling here needs the same change there, or dondur_secimi falls back to the four right
        // angles.
        y["dondur"] = "Herhangi açı";
        y["delik_once"] = true;
        y["aynali"] = false;
        y["min_sonuc"] = false;
        y["grup_once"] = false;
        // Written without a decimal point, so it is stored as a JSON integer, like "coedge_max";
        // the lengths and times are stored as floating point.
        y["kullanim"] = 100;
        y["sure_aktif"] = false;
        y["sure_dk"] = 5.0;
        y["desen"] = "Otomatik";
        y["coedge"] = false;
        y["coedge_min"] = 10.0;
        y["coedge_mod"] = "Kısmi";
        y["coedge_ayni"] = true;
        y["coedge_bosluk_kontrol"] = true;
        y["coedge_max"] = 2;
        y["oncelik_kullan"] = false;
        y["dusuk_oncelik"] = "Yerleştirmeyi dene";
        y["oto_sirala"] = false;
        y["duzenli_aci"] = true;
        y["cift_modul"] = true;
        y["ayni_birlestir"] = true;
        y["bosluk_doldur"] = true;
        y["temizle"] = true;
        y["acik_sonuc"] = true;
        y["mod"] = "Tüm sonuçlar";
        return y;
    }();
    return yuva;
}

const Json& IS_VARSAYILAN_AYARLAR() {
    // Calling VARSAYILAN_YUVA() in this initialiser is sound in any start-up order, because its
    // static is built on demand by the call itself.
    static const Json ayarlar = [] {
        Json a = Json::object();
        a["parca_araligi"] = 5.0;
        a["kenar_payi"] = 10.0;
        // Must be spelled as a row of DONME_ACILARI; this one stands for four angles.
        a["donme"] = "0/90/180/270";
        a["sure"] = 6.0;
        a["yuva"] = VARSAYILAN_YUVA();  // a copy of its own
        a["yapisma"] = true;
        a["yapisma_mesafesi"] = 30.0;
        a["hassas_ayar"] = 1.0;
        a["donme_acisi"] = 1.0;
        a["giris_aktif"] = true;
        a["giris_tipi"] = "Düz";
        a["giris_uzunluk"] = 3.0;
        a["cikis_uzunluk"] = 0.0;
        a["kapama"] = 0.0;
        a["baslangic"] = "Köşe";
        a["kucuk_delik_cap"] = 3.0;
        a["mikro_aktif"] = false;
        a["mikro_genislik"] = 0.5;
        a["mikro_kural"] = "Sabit adet";
        a["mikro_adet"] = 2;
        a["mikro_aralik"] = 300.0;
        a["mikro_sadece_dis"] = true;
        a["sogutma_aktif"] = false;
        a["sogutma_aci"] = 60.0;
        a["kerf_aktif"] = false;
        a["kerf_parametreden"] = false;
        a["telafi_goster"] = true;
        a["kerf"] = 0.2;
        // The two sides are the halves of "kerf" (0.2 / 2 = 0.1), the same split telafi_gecis
        // applies to older settings.
        a["kerf_dis"] = 0.1;
        a["kerf_ic"] = 0.1;
        a["sira_yontemi"] = "En yakın";
        a["delik_once"] = true;
        a["otomatik_hizala"] = true;
        a["isaret_once"] = true;
        a["sira_kose"] = "Sol alt";
        a["bos_hareket_hizi"] = 50.0;
        a["giris_aci"] = 90.0;
        a["baslangic_oran"] = 0.0;
        a["cikis_lazer_kapali"] = false;
        a["kapama_tipi"] = "Aşırı kesim";
        a["kerf_mod"] = "İç daralt / dış genişlet";
        a["kerf_kose"] = "Yuvarlak";
        a["mikro_min_kenar"] = 100.0;
        a["sogutma_giriste"] = false;
        a["izgara_boyutu"] = 300.0;
        a["dizilim_yonu"] = "Yatay (soldan sağa)";
        a["deliklere_yerlestir"] = true;
        a["etiket_yukseklik"] = 5.0;
        a["gonder_klasoru"] = "";
        a["iskelet_yon"] = "Dikey";
        a["iskelet_aralik"] = 300.0;
        a["iskelet_mesafe"] = 2.0;
        a["iskelet_min"] = 20.0;
        return a;
    }();
    return ayarlar;
}

// The returned views point at string literals, so they stay valid after the call. Job settings and
// the options under "yuva" share this one table, so a key name used on both levels can have only
// one label.
AyarEtiketi ayar_etiketi(std::string_view anahtar) {
    static constexpr std::pair<std::string_view, AyarEtiketi> ETIKETLER[] = {
        {"sure", {"Arama süresi (sn) — uzadıkça sonuç iyileşir", {}}},
        {"yapisma_mesafesi", {"Otomatik yapışma mesafesi (mm)", {}}},
        {"hassas_ayar", {"Hassas ayar", {}}},
        {"donme_acisi", {"Döndürme açısı", {}}},
        {"giris_uzunluk", {"Giriş uzunluğu / yarıçap (mm)", {}}},
        {"giris_aci", {"Düz giriş açısı (90 = dik)", {}}},
        {"cikis_uzunluk", {"Çıkış uzunluğu (mm)", {}}},
        {"baslangic_oran", {"Oran (0–1, çevre üzerinde)", {}}},
        {"kucuk_delik_cap", {"Bundan küçük deliklerde merkezden del (mm)", {}}},
        {"kerf_dis", {"Dış kontur telafisi (mm)", {}}},
        {"kerf_ic", {"İç kontur (delik) telafisi (mm)", {}}},
        {"mikro_genislik", {"Bağlantı genişliği (mm)", {}}},
        {"mikro_adet", {"Adet (sabit adet kuralında)", {}}},
        {"mikro_aralik", {"Aralık X (mm)", {}}},
        {"mikro_min_kenar", {"Uzun kenar sınırı (mm)", {}}},
        {"sogutma_aci", {"Bu açıdan dar köşeler (derece)", {}}},
        {"izgara_boyutu", {"Bant / ızgara boyutu (mm)", {}}},
        {"bos_hareket_hizi", {"Boş hareket hızı (m/dk)", {}}},
        {"etiket_yukseklik", {"Yazı yüksekliği (mm)", {}}},
        {"iskelet_mesafe", {"Parçaya en az mesafe (mm)", {}}},
        {"iskelet_min", {"En kısa çizgi (mm)", {}}},
        {"kapama", {"Mesafe (mm)", "Kapama"}},
        {"iskelet_aralik", {"Aralık (mm)", "Çerçeve Kesme — İskeleti Böl"}},
        // The automatic nest's options, under "yuva"; their window shows
        // each label with a colon after it.
        {"kullanim", {"Strateji", {}}},
        {"sure_dk", {"Yuva süresi", {}}},
        {"coedge_min", {"En az co-edge uzunluğu", {}}},
        {"coedge_max", {"En fazla co-edge adedi", {}}},
    };
    for (const auto& [k, e] : ETIKETLER)
        if (k == anahtar) return e;
    // Both views are empty and their data() is null, so test with empty() and don't pass data() on
    // as a C string.
    return {};
}

// Each entry after the first needs a row of the same spelling in DONME_ACILARI; otherwise
// donme_acilari quietly answers with the four right angles.
const std::vector<std::string>& DONME_SECENEKLERI() {
    static const std::vector<std::string> secenekler = {
        "Genel ayar", "0/90/180/270", "0/180", "Sabit (döndürme yok)",
        "Keyfi", "15° adım", "5° adım"};
    return secenekler;
}

namespace {
// Lists 0 up to but not including 360, since 360 would repeat 0: a step of 15 gives 24 angles
// ending at 345, a step of 5 gives 72 ending at 355. The step must be positive, as nothing else
// moves the loop to its end.
std::vector<int> adimli(int adim) {
    std::vector<int> acilar;
    for (int a = 0; a < 360; a += adim) acilar.push_back(a);
    return acilar;
}
}  // namespace

const std::vector<std::pair<std::string, std::vector<int>>>& DONME_ACILARI() {
    static const std::vector<std::pair<std::string, std::vector<int>>> tablo = {
        {"0/90/180/270", {0, 90, 180, 270}},
        {"0/180", {0, 180}},
        {"Sabit (döndürme yok)", {0}},
        {"Keyfi", adimli(15)},
        {"15° adım", adimli(15)},
        {"5° adım", adimli(5)},
    };
    return tablo;
}

// Returns a copy the caller may change. "Genel ayar" matches no row, so resolve it to the job's
// "donme" first; passed in directly it yields the four right angles, whatever the job says.
std::vector<int> donme_acilari(const std::string& secim) {
    for (const auto& [ad, acilar] : DONME_ACILARI())
        if (ad == secim) return acilar;
    return {0, 90, 180, 270};
}

const std::vector<std::pair<std::string, std::string>>& DONDUR_ESLEME() {
    static const std::vector<std::pair<std::string, std::string>> tablo = {
        {"Herhangi açı", "Keyfi"},
        {"90°", "0/90/180/270"},
        {"180°", "0/180"},
        {"Döndürme yok", "Sabit (döndürme yok)"},
    };
    return tablo;
}

// "Keyfi" is an old window label here, while in DONDUR_ESLEME's right column it is a rotation
// choice; the two tables must not be mixed up.
const std::vector<std::pair<std::string, std::string>>& DONDUR_ESKI() {
    static const std::vector<std::pair<std::string, std::string>> tablo = {
        {"Keyfi", "Herhangi açı"},
        {"Yok", "Döndürme yok"},
    };
    return tablo;
}

// Knows only today's labels. The older "Yok" passed in untranslated would come back as
// "0/90/180/270", turning a part that must not rotate into one with four angles.
std::string dondur_secimi(const std::string& etiket) {
    for (const auto& [e, secim] : DONDUR_ESLEME())
        if (e == etiket) return secim;
    return "0/90/180/270";
}

// Running it twice does no harm: none of the new labels appears among the old ones, so a
// translated label comes back unchanged.
std::string dondur_eski_cevir(const std::string& etiket) {
    for (const auto& [eski, yeni] : DONDUR_ESKI())
        if (eski == etiket) return yeni;
    return etiket;
}

const std::vector<std::string>& PARCA_TEKNIK_ALANLARI() {
    static const std::vector<std::string> alanlar = {"teknik", "kontur_sira", "ters", "kerf_yon"};
    return alanlar;
}

void telafi_gecis(Json& a, const Json& kaynak) {
    // The presence of "kerf_dis" alone marks settings as already split; "kerf_ic" is not looked
    // at.
    if (!kaynak.is_object() || !kaynak.contains("kerf") || kaynak.contains("kerf_dis")) return;
    const Json& kerf = kaynak["kerf"];
    double deger = 0.0;
    // A value that truthy rejects skips the number check and counts as 0, so both sides become 0
    // without an error.
    if (truthy(kerf)) {
        auto sayi = as_number(kerf);
        if (!sayi) throw DonusumHatasi("Eski kerf değeri sayı değil: " + json_yaz(kerf, {.ascii = false}));
        deger = *sayi;
    }
    // Written only after the conversion has succeeded. A stored 0.3 gives 0.15 on each side,
    // replacing whatever a held under these keys.
    a["kerf_dis"] = deger / 2;
    a["kerf_ic"] = deger / 2;
}

Json yuva_secenekleri(const Json& ayarlar) {
    // Takes a copy, so the job's own settings stay as they are; without a "yuva" the overlay is a
    // null value.
    Json kayitli = ayarlar.is_object() && ayarlar.contains("yuva") ? ayarlar["yuva"] : Json();
    return alt_ayar(kayitli, VARSAYILAN_YUVA());
}

}  // namespace velmorak
