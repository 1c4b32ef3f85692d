// The field lists of the nesting window's settings forms, their material
// tables and help text, and the thin calls that open them on the generic form.
#include "dialogs/nest_diyaloglar.h"

#include "core/dil.h"
#include "core/numbers.h"
#include "core/text.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"

#include <algorithm>
#include <cstdio>

namespace velmorak::dialogs {

namespace {

// The label of a job setting's field, from the one table the open's notes
// name settings by.
std::string ayar_adi(std::string_view anahtar) {
    return std::string(ayar_etiketi(anahtar).etiket);
}

// The heading a job setting's field stands under, from the same table.
std::string ayar_basligi(std::string_view anahtar) {
    return std::string(ayar_etiketi(anahtar).baslik);
}

AyarAlani alan(std::string anahtar, std::string etiket, std::string tur, std::vector<std::string> secenekler = {},
               long long azami = 2147483647LL) {
    return AyarAlani{std::move(anahtar), std::move(etiket), std::move(tur), std::move(secenekler), azami};
}

AyarAlani olcu_alani(std::string anahtar, std::string etiket) {
    AyarAlani a = alan(std::move(anahtar), std::move(etiket), "sayi");
    a.olcu = true;
    return a;
}

std::string bicim(const char* f, double x) {
    char b[64];
    std::snprintf(b, sizeof b, f, x);
    return b;
}

template <class T>
Json ya_da_bos(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}

}  // namespace

// --- part, stock, material and technology -------------------------------------------

const std::vector<std::string>& MALZEME_ONERILERI() {
    static const std::vector<std::string> l{"DKP", "Paslanmaz", "Galvaniz", "Alüminyum",
                                            "Siyah Sac", "HRP", "Bakır", "Pirinç"};
    return l;
}

const std::vector<std::pair<std::string, int>>& YOGUNLUKLAR() {
    static const std::vector<std::pair<std::string, int>> l{{"DKP", 7850},       {"Paslanmaz", 7930},
                                                            {"Galvaniz", 7850},  {"Alüminyum", 2700},
                                                            {"Siyah Sac", 7850}, {"HRP", 7850},
                                                            {"Bakır", 8960},     {"Pirinç", 8500}};
    return l;
}

AyarFormu parca_formu(const Parca& p, const std::vector<std::string>& donme_secenekleri) {
    AyarFormu f;
    f.baslik = "Parça Özellikleri";
    f.genislik = 420;
    f.aciklama = "Ölçü: " + bicim("%.2f", p.genislik) + " × " + bicim("%.2f", p.yukseklik) +
                 " mm   •   Net alan: " + bicim("%.1f", p.alan / 100.0) + " cm²\nKesim: " +
                 bicim("%.3f", p.kesim_uzunlugu_mm / 1000.0) + " m   •   Delme: " + std::to_string(p.delme_sayisi) +
                 "   •   Delik: " + std::to_string(p.delikler.size()) + "\nDosya: " + p.dosya;
    f.alanlar = {alan("ad", "Parça adı", "metin"),
                 alan("adet", "Adet", "tamsayi"),
                 alan("oncelik", "Öncelik (0–999, 0 = en önce dizilir)", "tamsayi"),
                 alan("donme", "Döndürme izni", "secim", donme_secenekleri),
                 alan("ayna_izni", "Aynalama (ters çevirme) serbest", "onay"),
                 alan("ic_yasak", "Başka parçanın içine yerleştirme", "onay")};
    f.degerler = Json{{"ad", p.ad},
                      {"adet", p.adet},
                      {"oncelik", ya_da_bos(p.oncelik)},
                      {"donme", ya_da_bos(p.donme)},
                      {"ayna_izni", ya_da_bos(p.ayna_izni)},
                      {"ic_yasak", p.ic_yasak.value_or(false)}};
    return f;
}

Json parca_sonucu(Json s) {
    long long o = s["oncelik"].is_number() ? s["oncelik"].get<long long>() : 3;
    s["oncelik"] = std::clamp<long long>(o, 0, 999);
    long long a = s["adet"].is_number() ? s["adet"].get<long long>() : 0;
    s["adet"] = std::max<long long>(a, 0);
    return s;
}

std::optional<Json> parca_ozellikleri(tk::Yorumlayici& y, const std::string& ust, const Parca& parca,
                                      const std::vector<std::string>& donme_secenekleri) {
    auto s = ayar_formu_ac(y, ust, parca_formu(parca, donme_secenekleri));
    if (!s) return std::nullopt;
    return parca_sonucu(std::move(*s));
}

AyarFormu stok_formu(const Stok* stok) {
    AyarFormu f;
    f.baslik = "Plaka (Malzeme Stoku)";
    f.alanlar = {alan("ad", "Ad", "metin"), alan("genislik", "Genişlik X (mm)", "sayi"),
                 alan("yukseklik", "Yükseklik Y (mm)", "sayi"), alan("adet", "Adet (boş = sınırsız)", "tamsayi"),
                 alan("artik", "Artık (yarım) plaka — önce bu kullanılsın", "onay")};
    if (stok)
        f.degerler = Json{{"ad", stok->ad},
                          {"genislik", stok->genislik},
                          {"yukseklik", stok->yukseklik},
                          {"adet", ya_da_bos(stok->adet)},
                          {"artik", stok->artik}};
    else
        // The name offered for a new plate is the program's word, in the
        // language shown; what the user keeps or types is theirs.
        f.degerler = Json{{"ad", t("Plaka")}, {"genislik", 3000.0}, {"yukseklik", 1500.0}, {"adet", nullptr}, {"artik", false}};
    f.denetle = stok_olcu_hatasi;
    return f;
}

std::string plaka_olcu_hatasi(double x, double y, double marj) {
    if (!(x > 0.0) || !(y > 0.0) || !(marj >= 0.0)) return "Geçerli X, Y (> 0) ve marj (≥ 0) girin.";
    // The bound the project's save holds a plate to: a size past it would
    // fail the run and then block every save of the job.
    if (!plaka_olcusu_olur(x) || !plaka_olcusu_olur(y) || !uzunluk_olur(marj))
        return t_doldur("X, Y ve marj en çok {0} mm olabilir.",
                        {std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM))});
    if (marj_plakaya_sigmaz(x, y, marj)) return MARJ_COK_BUYUK;
    return "";
}

std::string stok_olcu_hatasi(const Json& s) {
    // A negative size is no size either.
    for (const char* k : {"genislik", "yukseklik"})
        if (!s.contains(k) || !s[k].is_number() || !(s[k].get<double>() > 0.0)) return "Plaka ölçüsünü girin.";
    // The form takes no margin (the job's edge margin applies at the run),
    // so its line names X and Y alone.
    if (!plaka_olcusu_olur(s["genislik"].get<double>()) || !plaka_olcusu_olur(s["yukseklik"].get<double>()))
        return t_doldur("X ve Y en çok {0} mm olabilir.", {std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM))});
    // A count below zero would leave the plate unused: empty is unlimited.
    if (s.contains("adet") && s["adet"].is_number() && s["adet"].get<double>() < 0.0)
        return "Plaka adedi 0'dan küçük olamaz (boş = sınırsız).";
    return "";
}

std::optional<Json> stok_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Stok* stok) {
    // The form itself refuses a size (stok_olcu_hatasi) and stays open.
    return ayar_formu_ac(y, ust, stok_formu(stok));
}

AyarFormu malzeme_formu(const Json& malzeme, const std::vector<std::string>& gazlar) {
    AyarFormu f;
    f.baslik = "Mevcut Malzemeyi Ayarlayın";
    // A thickness is refused where it is typed, as the nest task window
    // does: an empty box or a value of 0 or less reaches no cutting table.
    AyarAlani kalinlik = alan("kalinlik", "Kalınlık (mm)", "sayi");
    kalinlik.pozitif = "Kalınlık geçerli bir sayı olmalı.";
    kalinlik.olcu = true;
    f.alanlar = {alan("ad", "Malzeme", "secim_yazilabilir", MALZEME_ONERILERI()), kalinlik,
                 alan("gaz", "Kesim gazı", "secim", gazlar),
                 alan("bilgi", "Kalınlık ve gaz, kesim hızını (Teknoloji) ve saat ücretini belirler.", "bilgi")};
    f.degerler = malzeme.is_object() ? malzeme : Json::object();
    return f;
}

std::optional<Json> malzeme_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& malzeme,
                                     const std::vector<std::string>& gazlar) {
    // A gas stored with the capital the outputs and the nest task give it
    // ("Azot") is the list's "azot": the box shows it as the list's value,
    // in the language shown, and the stored spelling comes back while that
    // value stays chosen.
    Json m = malzeme;
    std::string saklanan_gaz;
    if (m.is_object() && m.contains("gaz") && m["gaz"].is_string()) {
        const std::string g = m["gaz"].get<std::string>();
        if (std::find(gazlar.begin(), gazlar.end(), g) == gazlar.end())
            for (const std::string& l : gazlar)
                if (ascii_kucuk(g) == l) {
                    m["gaz"] = l;
                    saklanan_gaz = g;
                    break;
                }
    }
    std::optional<Json> s = ayar_formu_ac(y, ust, malzeme_formu(m, gazlar));
    if (s && !saklanan_gaz.empty() && s->is_object() && s->contains("gaz") && (*s)["gaz"] == m["gaz"])
        (*s)["gaz"] = saklanan_gaz;
    return s;
}

AyarFormu teknoloji_formu(const Json& profil, const std::string& etiket) {
    AyarFormu f;
    f.baslik = "Teknoloji (Kesim Parametreleri)";
    f.alanlar = {alan("b", "Malzeme: " + etiket + "\nBu değerler gaz + kalınlık için hatırlanır.", "bilgi"),
                 alan("hiz", "Kesim hızı (m/dk)", "sayi"), alan("delme", "Delme süresi (sn)", "sayi"),
                 alan("bos_hareket_hizi", ayar_adi("bos_hareket_hizi"), "sayi")};
    f.degerler = profil.is_object() ? profil : Json::object();
    return f;
}

std::optional<Json> teknoloji_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& profil,
                                       const std::string& etiket) {
    return ayar_formu_ac(y, ust, teknoloji_formu(profil, etiket));
}

// --- the cutting technique forms ------------------------------------------------------

namespace {

AyarFormu teknik_formu(std::string baslik, int genislik, std::vector<AyarAlani> alanlar, const Json& a) {
    AyarFormu f;
    f.baslik = std::move(baslik);
    f.genislik = genislik;
    f.alanlar = std::move(alanlar);
    f.degerler = a.is_object() ? a : Json::object();
    return f;
}

// Micro-joints per contour: far more than any contour can carry.
constexpr long long MIKRO_AZAMI = 1000;
// Rows and columns of an array.
constexpr long long DIZI_AZAMI = 10000;

}  // namespace

const std::vector<AyarAlani>& TELAFI_ALANLARI() {
    static const std::vector<AyarAlani> l{
        alan("kerf_aktif", "Telafi uygula (işaretlenmezse hiçbir kontura telafi verilmez)", "onay"),
        alan("kerf_dis", ayar_adi("kerf_dis"), "sayi"),
        alan("kerf_ic", ayar_adi("kerf_ic"), "sayi")};
    return l;
}

AyarFormu giris_formu(const Json& a) {
    return teknik_formu(
        "Rehber — Giriş / Çıkış ve Başlangıç Noktası", 420,
        {alan("giris_aktif", "Giriş/çıkış çizgisi ekle", "onay"),
         alan("giris_tipi", "Giriş tipi", "secim", {"Düz", "Yay", "Düz+Yay", "Yok"}),
         alan("giris_uzunluk", ayar_adi("giris_uzunluk"), "sayi"),
         alan("giris_aci", ayar_adi("giris_aci"), "sayi"),
         alan("cikis_uzunluk", ayar_adi("cikis_uzunluk"), "sayi"),
         alan("cikis_lazer_kapali", "Çıkışta lazer kapalı (taşma / yanık önler)", "onay"),
         alan("b0", "Başlangıç noktası", "baslik"),
         alan("baslangic", "Konum", "secim", {"Köşe", "En yakın", "Uzun kenar ortası", "Oran"}),
         alan("baslangic_oran", ayar_adi("baslangic_oran"), "sayi"),
         alan("kucuk_delik_cap", ayar_adi("kucuk_delik_cap"), "sayi"),
         alan("b1", ayar_basligi("kapama"), "baslik"),
         alan("kapama_tipi", "Kapama tipi", "secim", {"Aşırı kesim", "Boşluk", "Yok"}),
         alan("kapama", ayar_adi("kapama"), "sayi"),
         alan("b",
              "Giriş başka parçaya değecekse program başka bir başlangıç noktası seçer veya girişi kısaltır. Tek tek "
              "değiştirmek için: Başlangıç noktası ▾ → Elle seç.",
              "bilgi")},
        a);
}

AyarFormu mikro_formu(const Json& a) {
    return teknik_formu(
        "Mikro Bağlantı", 360,
        {alan("mikro_aktif", "Otomatik mikro bağlantı uygula", "onay"),
         alan("mikro_genislik", ayar_adi("mikro_genislik"), "sayi"),
         alan("mikro_kural", "Yerleşim kuralı", "secim", {"Sabit adet", "Her X mm", "Uzun kenarlarda"}),
         alan("mikro_adet", ayar_adi("mikro_adet"), "tamsayi", {}, MIKRO_AZAMI),
         alan("mikro_aralik", ayar_adi("mikro_aralik"), "sayi"),
         alan("mikro_min_kenar", ayar_adi("mikro_min_kenar"), "sayi"),
         alan("mikro_sadece_dis", "Sadece dış hatlara uygula", "onay"),
         alan("b", "Elle eklemek için: Mikro Bağlantı ▾ → Elle ekle, sonra konturun üstüne tıklayın.", "bilgi")},
        a);
}

AyarFormu sogutma_formu(const Json& a) {
    return teknik_formu("Soğutma Noktası", 360,
                        {alan("sogutma_aktif", "Sivri köşelere otomatik soğutma noktası", "onay"),
                         alan("sogutma_aci", ayar_adi("sogutma_aci"), "sayi"),
                         alan("sogutma_giriste", "Girişte (kesim başlangıcında) soğutma", "onay"),
                         alan("b",
                              "Noktalar ekranda ve kesim yolu DXF'inde SOGUTMA katmanında gösterilir. Elle eklemek "
                              "için: soğutma noktası ▾ → Elle ekle.",
                              "bilgi")},
                        a);
}

AyarFormu kerf_formu(const Json& a) {
    std::vector<AyarAlani> l = TELAFI_ALANLARI();
    l.push_back(alan("kerf_parametreden", "Telafiyi kesim katmanı parametresinden al (F2: kerf/2)", "onay"));
    l.push_back(alan("kerf_mod", "Telafi yönü", "secim",
                     {"İç daralt / dış genişlet", "Hepsini daralt", "Hepsini genişlet", "İç genişlet / dış daralt"}));
    l.push_back(alan("kerf_kose", "Köşe tipi", "secim", {"Yuvarlak", "Keskin"}));
    l.push_back(alan("telafi_goster", "Telafili konturu parçanın üstünde göster", "onay"));
    l.push_back(alan("b",
                     "Telafi = ofset miktarı (genelde kerf/2). Dış kontur ve delikler için ayrı değer verilir; yön "
                     "'Telafi yönü' ile seçilir (varsayılan: dış hat dışarı, delikler içeri). Tek bir kontur için yön, "
                     "parça düzenleme sayfasında (Dış kısım / İçeride / tazmin et) değiştirilir.\nMakine (CypCut) "
                     "kendi telafisini de yapıyorsa iki kez uygulanmaması için birini kapatın.",
                     "bilgi"));
    return teknik_formu("Tazminat (Kerf Telafisi)", 360, std::move(l), a);
}

AyarFormu iskelet_formu(const Json& a) {
    return teknik_formu(ayar_basligi("iskelet_aralik"), 360,
                        {alan("iskelet_yon", "Kesim çizgileri", "secim", {"Dikey", "Yatay", "İkisi"}),
                         alan("iskelet_aralik", ayar_adi("iskelet_aralik"), "sayi"),
                         alan("iskelet_mesafe", ayar_adi("iskelet_mesafe"), "sayi"),
                         alan("iskelet_min", ayar_adi("iskelet_min"), "sayi"),
                         alan("b",
                              "Parçalar alındıktan sonra kalan iskelet (hurda) bu çizgilerle parçalara bölünür; en "
                              "son kesilir.",
                              "bilgi")},
                        a);
}

AyarFormu etiket_formu(const Json& a) {
    return teknik_formu(
        "Etiket", 360,
        {alan("etiket_yukseklik", ayar_adi("etiket_yukseklik"), "sayi"),
         alan("b", "Etiket = parça adı, parçanın ortasına işaretleme (markalama) yazısı olarak eklenir.", "bilgi")},
        a);
}

std::optional<Json> giris_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return ayar_formu_ac(y, ust, giris_formu(a));
}
std::optional<Json> mikro_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return ayar_formu_ac(y, ust, mikro_formu(a));
}
std::optional<Json> sogutma_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return ayar_formu_ac(y, ust, sogutma_formu(a));
}
std::optional<Json> kerf_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return ayar_formu_ac(y, ust, kerf_formu(a));
}
std::optional<Json> iskelet_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return ayar_formu_ac(y, ust, iskelet_formu(a));
}
std::optional<Json> etiket_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return ayar_formu_ac(y, ust, etiket_formu(a));
}

// --- sequencing, nesting parameters, arrays, help ----------------------------------

const std::vector<std::string>& SIRALAMA_YONTEMLERI() {
    static const std::vector<std::string> l{"En yakın",    "X yönü",         "Y yönü", "Izgara (S)",
                                            "Isı dağıtma", "Küçükler önce", "Elle"};
    return l;
}

const std::string& KISAYOLLAR() {
    static const std::string s =
        "Fare\n"
        "  Sol tık ............ parça seç (Ctrl/Shift ile çoklu)\n"
        "  Sol sürükle ........ seçili parçaları taşı / boş alanda alan seçimi\n"
        "  Tekerlek ........... yakınlaştır / uzaklaştır\n"
        "  Orta veya sağ sürükle ... kaydır\n"
        "  Listeden sürükle ... parçayı levhaya bırak\n"
        "  Sağ tık ............ bağlam menüsü\n"
        "\n"
        "Klavye\n"
        "  A / D .............. sola / sağa döndür (Döndürme açısı kadar)\n"
        "  S / W .............. 90° sola / sağa\n"
        "  M .................. ayna\n"
        "  B .................. en iyi yere geç\n"
        "  Alan seçimi ........ soldan sağa: tamamen içindekiler, sağdan sola: değenler\n"
        "  Manuel sıralama .... tıklayın veya basılı tutup parçaların üstünden geçin (fırça)\n"
        "  O veya Ctrl+Z ...... geri al        Ctrl+Y ... ileri al\n"
        "  Ok tuşları ......... ince ayar açıkken o kadar kaydır, kapalıyken plaka kenarına yasla\n"
        "  1 / 4 / 0 .......... 1° / 45° döndür / açıyı sıfırla\n"
        "  Ctrl+D ............. dinamik dizi (fareyle sürükleyin)\n"
        "  Shift+A ............ otomatik mikro bağlantı      Shift+W ... çizgiyle mikro bağlantı\n"
        "  Alt+R .............. hizalı döndür (en uzun kenar eksene paralel)\n"
        "  Enter / sağ tık .... çizim aracını bitir (artık yolu)   Shift ... kırma çizgisi yönü\n"
        "  Delete ............. seçili parçayı levhadan kaldır\n"
        "  F .................. tam görünüm\n"
        "  Ctrl+A ............. levhadaki tüm parçaları seç\n"
        "  Ctrl+S ............. projeyi kaydet\n"
        "  F2 ................. katman parametreleri\n"
        "  F3 / Ctrl+W ........ tam görünüm\n"
        "  F7 ................. kesim yolunu göster / gizle\n"
        "  F8 ................. kesim sıra numaralarını göster / gizle\n"
        "  Esc ................ seçimi / ölçümü / elle sıralamayı / çizim aracını bırak\n";
    return s;
}

std::vector<std::string> kisayol_tuslari() {
    return {"A",      "D",      "S",      "W",      "M",       "B",       "O",     "Ctrl+Z", "Ctrl+Y",
            "Left",   "Right",  "Up",     "Down",   "1",       "4",       "0",     "Ctrl+D", "Shift+A",
            "Shift+W", "Alt+R", "Return", "Delete", "F",       "Ctrl+A",  "Ctrl+S", "F2",    "F3",
            "Ctrl+W", "F7",     "F8",     "Escape"};
}

AyarFormu siralama_formu(const Json& a) {
    return teknik_formu(
        "Gelişmiş Sıralama", 420,
        {alan("sira_yontemi", "Parça sırası", "secim", SIRALAMA_YONTEMLERI()),
         alan("sira_kose", "Başlangıç köşesi (sıfır referansı)", "secim", {"Sol alt", "Sağ alt", "Sol üst", "Sağ üst"}),
         alan("izgara_boyutu", ayar_adi("izgara_boyutu"), "sayi"),
         alan("delik_once", "Önce delikler, sonra dış hat", "onay"),
         alan("isaret_once", "Markalama kesimden önce (kapalıysa kesimden sonra)", "onay"),
         alan("bos_hareket_hizi", ayar_adi("bos_hareket_hizi"), "sayi"),
         alan("b",
              "X / Y yönü: bantlar hâlinde zikzak. Izgara (S): levha karelere bölünür. Isı dağıtma: art arda kesilen "
              "parçalar birbirinden uzak seçilir (ısı birikmez). Küçükler önce: küçük parçalar düşmeden önce kesilir. "
              "Sıra grupları ve İlk/Son/Önce/Sonra: Manuel sıralama menüsünde.",
              "bilgi")},
        a);
}

AyarFormu dizilim_formu(const Json& a, const std::vector<std::string>& donme_secenekleri) {
    std::vector<std::string> donme;
    if (!donme_secenekleri.empty()) donme.assign(donme_secenekleri.begin() + 1, donme_secenekleri.end());
    return teknik_formu(
        "Dizilim Görev Parametreleri", 420,
        {olcu_alani("parca_araligi", "Parça aralığı (mm)"), olcu_alani("kenar_payi", "Kenar payı (mm)"),
         alan("donme", "Döndürme (genel)", "secim", donme),
         alan("otomatik_hizala", "Eğik çizilmiş parçaları düzelt (en küçük kutuya göre hizala)", "onay"),
         alan("deliklere_yerlestir", "Küçük parçaları büyük parçaların deliklerine yerleştir", "onay"),
         alan("sure", ayar_adi("sure"), "sayi"),
         alan("yapisma_mesafesi", ayar_adi("yapisma_mesafesi"), "sayi")},
        a);
}

AyarFormu dizi_formu(bool ortak, double parca_araligi) {
    const double ara = ortak ? 0.0 : parca_araligi;
    return teknik_formu(
        ortak ? "Ortak Kenar Dizisi" : "Dizi (Dizilim)", 380,
        {alan("satir", "Satır", "tamsayi", {}, DIZI_AZAMI), alan("sutun", "Sütun", "tamsayi", {}, DIZI_AZAMI),
         alan("ara_x", "X aralığı (mm)", "sayi"), alan("ara_y", "Y aralığı (mm)", "sayi"),
         alan("doldur", "Plakayı doldur (satır/sütunu otomatik hesapla)", "onay"),
         alan("b",
              ortak ? "Ortak kenarda parçalar kenar paylaşır, ortak kenarlar BİR KEZ kesilir. Dikdörtgenler ızgara "
                      "hâlinde, diğer şekiller düz kenarlarından çift çift eşleşir."
                    : "Seçili parçadan satır × sütun kopyalar; sığmayan / çakışan konumlar atlanır.",
              "bilgi")},
        Json{{"satir", 2}, {"sutun", 3}, {"ara_x", ara}, {"ara_y", ara}, {"doldur", false}});
}

std::optional<Json> siralama_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a) {
    return ayar_formu_ac(y, ust, siralama_formu(a));
}
std::optional<Json> dizilim_parametreleri(tk::Yorumlayici& y, const std::string& ust, const Json& a,
                                          const std::vector<std::string>& donme_secenekleri) {
    return ayar_formu_ac(y, ust, dizilim_formu(a, donme_secenekleri));
}
std::optional<Json> dizi_diyalogu(tk::Yorumlayici& y, const std::string& ust, bool ortak, double parca_araligi) {
    return ayar_formu_ac(y, ust, dizi_formu(ortak, parca_araligi));
}

std::string kisayol_yardimi(tk::Yorumlayici& y, const std::string& ust) {
    static unsigned sayac = 0;
    const std::string w = (ust == "." ? std::string() : ust) + ".kisayollar" + std::to_string(++sayac);
    y.cagir("toplevel", w);
    y.cagir("wm", "title", w, "Yazılım yardımı — kısayollar");
    try {
        y.cagir("wm", "transient", w, ust);
    } catch (const TkHatasi&) {
    }
    y.cagir("label", w + ".l", "-text", KISAYOLLAR(), "-font", tk::liste("Consolas", 9), "-justify", "left");
    y.cagir("pack", w + ".l", "-padx", 14, "-pady", 12);
    return w;
}

}  // namespace velmorak::dialogs
