/*
 * Shows the modal window for nesting options and writes the accepted choices into the job. A saved
 * record is first brought into the form the widgets know by oto_yuva_kaydi, then copied into Tk
 * variables by _kur; on the start button degerler collects them again and oto_yuva_uygula checks
 * and stores them. Plate edits work on the window's own list stoklar, so the job keeps its plates
 * until that last step. An empty tv marks the narrow window, which has no plate list and passes no
 * plates on. Which controls are usable is worked out by _durum from the variables, so that call
 * must come after the widgets exist.
 */
#include "dialogs/otomatik_yuva.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "core/text.h"
#include "dialogs/diyalog_kit.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/sayi_kutusu.h"
#include "dialogs/sayi_metni.h"
#include "dialogs/yerlesim.h"
#include "dialogs/yuva_gorevi.h"
#include "model/varsayilan_ayarlar.h"
#include "tk/modal.h"

namespace velmorak::dialogs {

namespace {

constexpr const char* OTO_ARKA = "#F0F0F0";
// The window's help notes: a size larger than the kit's, wrapped wider.
const IpucuBicimi OTO_IPUCU{9, 360, "#FFFFE0"};

// The label of an option's field, from the table the open's notes name
// settings by; the window writes a colon after it.
std::string alan_etiketi(std::string_view anahtar) { return std::string(ayar_etiketi(anahtar).etiket) + ":"; }

// The keys are shared with the calls of soru in _kur, which look them up with at(): a key missing
// here throws while the window is being built.
const std::map<std::string, std::string>& YARDIM() {
    static const std::map<std::string, std::string> m{
        {"tavsiye", "Tavsiye: plaka listesindeki sıra dikkate alınmaz; malzeme kullanımını en yükseltecek plaka otomatik seçilir."},
        {"oto_plaka", "Otomatik plaka seçimi: her yeni levhada listedeki plakaların hepsi denenir; kalan parçaların hepsini alanların en küçüğü, alamıyorsa en yüksek kullanımı veren seçilir."},
        {"rulo", "Rulo (sarma) modu: rulo sac için. Rulo genişliği, en fazla boy (makine çalışma alanı) ve kenar payı girilir; her yerleşimin sonunda rulo, kullanılan boydan çizgiyle ya da kontur boyunca kesilir."},
        {"ic", "Önce içe yerleştir: küçük parçalar önce büyük parçaların iç konturlarına (deliklerine) yerleştirilir; sığmayanlar levhaya konur."},
        {"ayna", "Aynalı yuva: parçalar aynalanarak da yerleştirilebilir (ön/arka yüzü önemli parçalar için uygun değildir)."},
        {"min", "En az yuva sonucu: aynı desenle tekrar eden levhalar oluşturarak farklı yerleşim sayısını azaltır (sıralama ve kesim kolaylaşır)."},
        {"grup", "Önce parça grubu: önceden gruplanmış parçalar (parça listesinde 'Parça grubu') bir arada dizilir."},
        {"strateji", "Strateji: Hız'a yakın = kısa hesap (düzgün sac parçalar için), Kullanım'a yakın = en iyi malzeme kullanımı (düzensiz şekiller için)."},
        {"desen", "Desenli yerleşim: aynı parçadan çok (8+) kopya varken parçalar düzenli bir ızgara deseniyle, hep aynı açılarla dizilir. Otomatik: levha sayısı artmıyorsa desen seçilir. Her zaman: desen kullanılır. Kapalı: parçalar tek tek yerleştirilir."},
        {"oncelik", "Parça önceliğini kullan: parçalar parça listesindeki önceliğe göre dizilir (küçük sayı önce)."},
        {"yeni_plaka", "Yeni plaka kullan: düşük öncelikli parçalar, mevcut levhada yer olsa bile yeni levhaya konur (öncelikler karışmaz, kullanım düşebilir)."},
        {"dene", "Düşük öncelikli parçaları yerleştirmeyi dene: önce yüksek öncelikli parçaların levhalarındaki boşluklar denenir, sonra yeni levha açılır."},
        {"coedge_min", "En az co-edge uzunluğu: yalnızca bu değerden uzun kenarlar ortak kesilir. Düz kenarı olan her parça (üçgen, yamuk, L, radüslü köşeli...) eşleşebilir: dikdörtgenler ızgara hâlinde, diğer şekiller düz kenarlarından çift çift birleşir."},
        {"coedge_mod", "Hepsi: en az uzunluktan uzun bütün kenarlar ortak kesime alınır. Kısmi: bir gruptaki parça sayısı 'En fazla co-edge adedi'ni geçmez."},
        {"bosluk", "Parça boşluğunu kontrol et (Hepsi): ortak kenar olmayan parçalar arasında parça boşluğu korunur. İşaretsizse bu parçalar da kesim genişliği aralığıyla yan yana gelebilir."},
        {"temizle", "İşaretli: mevcut yerleşim sonuçları silinir ve tüm parçalar baştan yuvalanır. İşaretsiz: mevcut sonuçlar korunur, sadece kalan parçalar yuvalanır."},
    };
    return m;
}

// Gives back a string of its own, so a caller may pass a temporary, as _cift does with the name it
// takes from the form.
std::string kirp(const std::string& s) { return std::string(ascii_kirp(s)); }

}  // namespace

// A kind that is not in the table gets the texts of "oto", so that entry must stay. Such a kind
// still opens as the narrow window, because oto_yuva_tam goes by the name it was given and not by
// this fallback.
OtoYuvaTuru oto_yuva_turu(const std::string& tur) {
    static const std::map<std::string, OtoYuvaTuru> t{
        {"oto", {"Otomatik yuva", "Otomatik yuva parametrelerini ayarlayın ve ayarlarınıza göre yuvalayın.", "Yuva başlat"}},
        {"bolge", {"Bölge yuvası", "Bir alan çizmek için sürükleyin; yuva bu alanın içinde yapılır.", "Yuva başlat"}},
        {"artiksiz", {"Artık olmayan alana yuva",
                      "Artık çizgisi eklenmiş levhalarda, artık olmayan alandaki boşluklara yuva yapılır.", "Yuva başlat"}},
        {"yeniden", {"Temizle ve mevcutu yeniden yuvala", "Yeniden yuvalamadan önce mevcut yerleşim temizlenir.",
                     "Yeniden yuvala"}},
        {"doldur", {"Mevcutu doldur", "Mevcut levhada devam et.", "Yuvaya devam et"}},
        {"bu_parca", {"Bu desenle doldur", "Bu parçayla, adet sınırı olmadan levhayı doldurun.", "Yuva başlat"}},
        {"sadece", {"Sadece bu parçayı yuvala", "Seçili parça kendi ayarlarıyla yuvalanır.", "Yuva başlat"}},
    };
    auto it = t.find(tur);
    return it != t.end() ? it->second : t.at("oto");
}

// These names repeat the keys of the table in oto_yuva_turu, in a fixed order that the sorted map
// cannot give. A kind added in one place has to be added in the other.
const std::vector<std::string>& OTO_YUVA_TURLERI() {
    static const std::vector<std::string> v{"oto", "bolge", "artiksiz", "yeniden", "doldur", "bu_parca", "sadece"};
    return v;
}

// True for the kinds that get the wide window with a plate list. The answer reaches further than
// the layout: it decides whether tv is filled, and so whether plates and roll sizes are checked
// and stored on acceptance.
bool oto_yuva_tam(const std::string& tur) { return tur == "oto" || tur == "sadece"; }

// Name, width and height of the sheets in the library menu. The menu shows the two sizes alone;
// the name goes to the plate row that _ekle makes.
const std::vector<std::tuple<std::string, double, double>>& KUTUPHANE_LEVHALARI() {
    static const std::vector<std::tuple<std::string, double, double>> v{
        {"Standart", 1000, 2000}, {"Standart", 1250, 2500}, {"Standart", 1500, 3000},
        {"Standart", 1500, 6000}, {"Standart", 2000, 4000}, {"Standart", 2000, 6000}};
    return v;
}

// The texts carry their unit, which oto_sayi accepts as part of the number. The box that offers
// them can also be typed in, so the list does not limit the times that may arrive in
// oto_yuva_uygula.
const std::vector<std::string>& SURELER() {
    static const std::vector<std::string> v{"1min", "2min", "3min", "5min", "10min", "15min", "30min", "60min"};
    return v;
}

// Text that cannot be read comes back without a value; oto_yuva_uygula turns that into a message
// which names the field.
std::optional<double> oto_sayi(const std::string& m) {
    // The task window's reading, with the time's unit as well.
    return yazilan_sayi_oku(m, {"mm", "min"}).deger;
}

std::string oto_yaz(double v) { return gorev_yaz(v); }

// Works on a copy, so opening the window changes nothing in the job. Its task is to leave in the
// record just those values that the radio buttons and lists can show; a value unknown to them
// would leave a group with no choice marked.
Json oto_yuva_kaydi(const Is& is_) {
    Json k = yuva_secenekleri(is_.ayarlar);
    // The test looks at the job's own settings and not at k, so that a plate mode supplied by
    // yuva_secenekleri is not taken for one the user saved.
    const bool kayitli_plaka = is_.ayarlar.is_object() && is_.ayarlar.contains("yuva") &&
                               is_.ayarlar["yuva"].is_object() && is_.ayarlar["yuva"].contains("plaka_modu");
    // The reverse of how oto_yuva_uygula derives "mod" from the plate mode. "Mevcut" and
    // "Gelişmiş" keep their names, and the rest, such as "Tüm sonuçlar", becomes "Liste".
    if (!kayitli_plaka) {
        const std::string mod = kayit_metni(k, "mod");
        k["plaka_modu"] = mod == "Mevcut" ? "Mevcut" : mod == "Gelişmiş" ? "Gelişmiş" : "Liste";
    }
    // "Rulo" is the value of the radio button and the one compared in _durum and oto_yuva_uygula.
    // Left as "Sarma", the roll fields would stay disabled and the roll checks would be passed
    // over.
    if (kayit_metni(k, "gelismis_mod") == "Sarma") k["gelismis_mod"] = "Rulo";
    const std::string yon = kayit_metni(k, "yon");
    // The direction list offers an axis, not a side: "Sol" and "Sağ" fold into "Yatay", "Alt" and
    // "Üst" into "Dikey".
    if (yon == "Sol" || yon == "Sağ") k["yon"] = "Yatay";
    if (yon == "Alt" || yon == "Üst") k["yon"] = "Dikey";
    const std::string cm = kayit_metni(k, "coedge_mod");
    // From here on the mode is one of two values, which _durum relies on to enable either the
    // spacing tick or the largest count.
    if (cm != "Hepsi" && cm != "Kısmi") k["coedge_mod"] = "Kısmi";
    return k;
}

// The rotation is held twice: as a setting value in "donme" and as a label in the nesting record.
// The setting value is asked first, and the stored label counts only when the value is neither in
// the table nor a step rotation.
std::string oto_dondur(const Is& is_, const Json& kayit) {
    const std::string donme = kayit_metni(is_.ayarlar, "donme", "0/90/180/270");
    // The first label whose value is equal wins, so the order of the table matters if two labels
    // share a value.
    for (const auto& [etiket, secim] : DONDUR_ESLEME())
        if (secim == donme) return etiket;
    // A step rotation has no exact entry of its own at this point, so its text is recognised by
    // the word inside it and shown as any angle.
    if (donme.find("adım") != std::string::npos) return "Herhangi açı";
    return dondur_eski_cevir(kayit_metni(kayit, "dondur", "Herhangi açı"));
}

// Each row remembers in kaynak the index its plate has in the job. Rows may later be moved or
// deleted, and this index is what still ties the results to their plates.
std::vector<OtoPlaka> oto_plakalari(const Is& is_) {
    std::vector<OtoPlaka> v;
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i) v.push_back({is_.stoklar[i], static_cast<int>(i)});
    // A job without plates still shows one usable row. It has no source index, because no plate of
    // the job stands behind it.
    if (v.empty()) v.push_back({Stok("Standart", 1500, 3000), std::nullopt});
    return v;
}

// Returns the kind of message and its text; an empty text means the values were stored. The
// refusals all come before the first assignment to the job, so a refused call leaves its settings
// and plates as they were. Without plakalar, as from the narrow window, the plate list and the
// plate and roll settings are left alone.
std::pair<std::string, std::string> oto_yuva_uygula(Is& is_, const Json& d,
                                                    const std::optional<std::vector<OtoPlaka>>& plakalar) {
    // none_of is true for an empty list as well, so a list with no rows gets the same answer as
    // one with no row ticked.
    if (plakalar && std::none_of(plakalar->begin(), plakalar->end(), [](const OtoPlaka& p) { return p.stok.aktif; }))
        return {"uyari", "Plaka listesinde en az bir plaka işaretli olmalı."};
    if (plakalar) {
        // A plate deleted from under a result that no other plate holds.
        std::vector<Stok> kalan_stok;
        // The job indices of the plates that survive. A plate of the job whose index is missing
        // here was deleted in the window; rows added there have no index and do not enter the set.
        std::set<int> kalan;
        for (const OtoPlaka& p : *plakalar) {
            kalan_stok.push_back(p.stok);
            if (p.kaynak) kalan.insert(*p.kaynak);
        }
        if (std::string h = tutulmayan_sonuc_hatasi(is_, kalan_stok, kalan); !h.empty()) return {"uyari", h};
    }
    // A field's text that is no number is refused with the field's name; a
    // value the record does not hold at all, or a box left blank, takes its
    // default.
    std::string sayi_hatasi;
    // Reads one number without stopping at a fault: the first bad field is noted in sayi_hatasi
    // and the default is handed on, so the caller can read all fields in a row and refuse once. A
    // blank "coedge_max" gives 2 and no fault; "abc" gives 2 as well but sets the message.
    auto oku = [&](const char* k, std::string_view etiket, double varsayilan) {
        if (!d.is_object() || !d.contains(k)) return varsayilan;
        // A value stored as a number is turned into text first, so typed and stored values go
        // through the same reading and the same checks.
        const std::string m = d[k].is_string() ? d[k].get<std::string>() : duz_yaz(d[k]);
        if (kirp(m).empty()) return varsayilan;
        const std::optional<double> v = oto_sayi(m);
        if (!v && sayi_hatasi.empty())
            sayi_hatasi = t_doldur("{0} alanında geçersiz sayı: {1}", {t(etiket), oldugu_gibi(kirp(m))});
        return v.value_or(varsayilan);
    };
    // The order of these reads decides which field is named when several are wrong, since the
    // first fault is kept.
    const double co_min = oku("coedge_min", ayar_etiketi("coedge_min").etiket, 10.0);
    const double co_max = oku("coedge_max", ayar_etiketi("coedge_max").etiket, 2.0);
    const double sure = oku("sure_dk", ayar_etiketi("sure_dk").etiket, 5.0);
    const double rg = oku("rulo_genislik", "Rulo genişliği", 0.0);
    const double rb = oku("rulo_boy", "En fazla boy", 0.0);
    const double rm = oku("rulo_marj", "Kenar payı", 0.0);
    // Must come before the range checks. A field that could not be read holds its default by now
    // and would pass them, and the user's text would be replaced without a word.
    if (!sayi_hatasi.empty()) return {"hata", sayi_hatasi};
    if (co_min < 0 || co_max < 2 || sure <= 0)
        return {"hata", "Geçersiz sayı (co-edge uzunluğu ≥ 0, en fazla adet ≥ 2, süre > 0)."};
    // A roll size below 0 is refused where it is typed, in every mode.
    if (plakalar && (rg < 0 || rb < 0 || rm < 0)) return {"hata", "Rulo ölçüleri 0'dan küçük olamaz."};
    // The roll becomes a plate of the job: held to the rule of a typed plate
    // (0 is the stored default).
    if (plakalar)
        if (std::string h = plaka_olcu_hatasi(rg != 0 ? rg : 1250.0, rb != 0 ? rb : 3000.0, rm); !h.empty())
            return {"hata", h};
    // A blank roll size reads as 0. In the other modes that is harmless, since 1250 or 3000 is
    // stored in its place, but when the roll is what will be cut the sizes have to be given and
    // the default may not step in.
    if (plakalar && kayit_metni(d, "plaka_modu") == "Gelişmiş" && kayit_metni(d, "gelismis_mod") == "Rulo" && (rg <= 0 || rb <= 0))
        return {"hata", "Rulo genişliği ve en fazla boy girilmeli."};

    // Settings that are not an object are replaced by an empty one, since the writes by key
    // further down need an object.
    if (!is_.ayarlar.is_object()) is_.ayarlar = Json::object();
    // Starts from the present record and overwrites key by key. What is not set below passes
    // through, which is how the narrow window keeps the plate and roll choices made in the wide
    // one.
    Json y = yuva_secenekleri(is_.ayarlar);
    for (const char* k : {"secim", "strateji", "yon", "dondur", "coedge_mod", "desen", "dusuk_oncelik"})
        y[k] = kayit_metni(d, k);
    for (const char* k : {"delik_once", "aynali", "min_sonuc", "grup_once", "sure_aktif", "coedge", "coedge_ayni",
                          "coedge_bosluk_kontrol", "oncelik_kullan", "oto_sirala", "temizle"})
        y[k] = kayit_dogru(d, k, false);
    y["kullanim"] = static_cast<int>(kayit_sayisi(d, "kullanim", 100));
    y["sure_dk"] = sure;
    // Two decimals, as the box showed them.
    y["coedge_min"] = std::round(co_min * 100.0) / 100.0;
    // The bound is applied before the cast, because converting a double beyond the range of int is
    // undefined. The cast drops the fraction: 2.9 is stored as 2.
    y["coedge_max"] = static_cast<int>(std::min(co_max, 1e9));  // a typed 1e30 is no count to store
    if (plakalar) {
        const std::string pm = kayit_metni(d, "plaka_modu");
        y["plaka_modu"] = pm;
        y["plaka_oncelik"] = kayit_metni(d, "plaka_oncelik");
        y["gelismis_mod"] = kayit_metni(d, "gelismis_mod");
        // A width of 0 stands for a blank box and stores the default. Otherwise two decimals are
        // kept: 1250.456 becomes 125045.6, rounds to 125046 and is stored as 1250.46.
        y["rulo_genislik"] = rg != 0 ? std::round(rg * 100.0) / 100.0 : 1250.0;
        y["rulo_boy"] = rb != 0 ? std::round(rb * 100.0) / 100.0 : 3000.0;
        y["rulo_marj"] = rm != 0 ? std::round(rm * 100.0) / 100.0 : 0.0;
        y["rulo_kesim"] = kayit_metni(d, "rulo_kesim");
        // Kept in step with the plate mode; "Liste" is written as "Tüm sonuçlar". oto_yuva_kaydi
        // goes the other way when a record has "mod" but no plate mode.
        y["mod"] = pm == "Mevcut" ? "Mevcut" : pm == "Gelişmiş" ? "Gelişmiş" : "Tüm sonuçlar";
    }
    // _durum greys these three options under the other strategy, but a greyed box keeps its tick.
    // They are cleared here so that a tick the user can no longer change has no effect.
    if (kayit_metni(d, "strateji") != "Profesyonel") {
        y["min_sonuc"] = false;
        y["grup_once"] = false;
        y["sure_aktif"] = false;
    }
    is_.ayarlar["yuva"] = y;
    // The label chosen in the window is also translated into the job's rotation setting, which
    // lies outside the nesting record. oto_dondur reads this one first at the next opening.
    is_.ayarlar["donme"] = dondur_secimi(kayit_metni(d, "dondur"));
    if (plakalar) {
        is_.ayarlar["plaka_liste_sirasi"] = true;
        std::vector<Stok> yeni;
        // Runs parallel to yeni: the same position in both lists describes the same row. Both are
        // filled in one loop so they cannot drift apart.
        std::vector<std::optional<int>> kaynak;
        for (const OtoPlaka& p : *plakalar) {
            kaynak.push_back(p.kaynak);
            yeni.push_back(p.stok);
        }
        // Each result keeps its own plate wherever the row went; a result
        // whose plate was deleted goes onto the first plate that holds it.
        levhalari_plakalara_esle(is_.levhalar, is_.parcalar, yeni, kaynak);
        is_.stoklar = std::move(yeni);
    }
    // Comes last, so that the new version number stands for the settings, the results and the
    // plates together.
    is_.surum_artir();
    return {};
}

// ------------------------------------------------------------ the window

struct OtomatikYuva::Degiskenler {
    // The keys are those of the saved record, so degerler can copy both maps without a table of
    // names. The widgets are bound to these variables when they are made, and a key asked for with
    // at() must have been added before.
    std::map<std::string, tk::Degisken<std::string>> metin;
    std::map<std::string, tk::Degisken<bool>> onay;
    // Stands apart from the maps because the slider works on a whole number.
    std::unique_ptr<tk::Degisken<int>> kullanim;
};

OtomatikYuva::OtomatikYuva(tk::Yorumlayici& y, const std::string& ust, Is& is_, int secili_sayisi,
                           const std::string& tur_, std::function<void()> siralama_ayari)
    : tur(tur_), y_(y), is_(is_), siralama_ayari_(std::move(siralama_ayari)) {
    _kur(ust, secili_sayisi);
}

// The order matters. The variables come first because the widgets are bound to them, the bottom
// bar and the right column are packed before what may shrink, and the filling of the list, the
// enabling of controls and the grab wait until the widgets are there.
void OtomatikYuva::_kur(const std::string& ust_, int secili_sayisi) {
    const Json k = oto_yuva_kaydi(is_);
    const OtoYuvaTuru metinler = oto_yuva_turu(tur);
    const bool tam = oto_yuva_tam(tur);
    // The counter gives each window a Tk path of its own, even if one of the same parent was open
    // before.
    static unsigned sayac = 0;
    // Read before this window takes the grab; closing hands the grab back to this holder.
    onceki_grab_ = simdiki_grab(y_);
    // The root's path is a single dot and would give a doubled one: "." leads to
    // ".otomatik_yuva1", while ".ana" leads to ".ana.otomatik_yuva1".
    pen = (ust_ == "." ? std::string() : ust_) + ".otomatik_yuva" + std::to_string(++sayac);
    y_.cagir("toplevel", pen, "-background", OTO_ARKA);
    y_.cagir("wm", "title", pen, metinler.baslik);
    // Tying the window to its parent is a convenience; if Tk refuses it, the window is still
    // built.
    try {
        y_.cagir("wm", "transient", pen, y_.cagir("winfo", "toplevel", ust_).metin());
    } catch (const TkHatasi&) {
    }
    if (tam)
        boyut_ver(y_, pen, 880, 700, 820, 640);
    else
        boyut_ver(y_, pen, 470, 640, 440, 560);
    // The close button of the title bar takes the same way as cancel, so the waiting caller gets
    // false and the grab goes back.
    tk::kapanis_protokolu(y_, pen, [this] { _iptal(); });

    // Variables.
    v = std::make_unique<Degiskenler>();
    auto mt = [&](const char* ad, const std::string& deger) { v->metin.emplace(ad, y_.degisken<std::string>(deger)); };
    auto on = [&](const char* ad, bool deger) { v->onay.emplace(ad, y_.degisken<bool>(deger)); };
    // With nothing selected a stored "Seçilmiş" is not restored, because its radio button is
    // disabled further down and the user would be left on a choice that covers no parts.
    mt("secim", secili_sayisi != 0 ? kayit_metni(k, "secim", "Tümü") : "Tümü");
    mt("plaka_modu", kayit_metni(k, "plaka_modu", "Liste"));
    mt("plaka_oncelik", kayit_metni(k, "plaka_oncelik", "Liste"));
    mt("gelismis_mod", kayit_metni(k, "gelismis_mod", "Rulo"));
    mt("rulo_genislik", oto_yaz(kayit_sayisi(k, "rulo_genislik", 1250.0)));
    mt("rulo_boy", oto_yaz(kayit_sayisi(k, "rulo_boy", 3000.0)));
    mt("rulo_marj", oto_yaz(kayit_sayisi(k, "rulo_marj", 10.0)));
    mt("rulo_kesim", kayit_metni(k, "rulo_kesim", "Çizgiyle kes"));
    mt("strateji", kayit_metni(k, "strateji", "Profesyonel"));
    const std::string yon = kayit_metni(k, "yon", "Otomatik");
    // The list beside this variable is read-only and has three entries, so any other stored text
    // falls back to "Otomatik".
    mt("yon", yon == "Yatay" || yon == "Dikey" ? yon : "Otomatik");
    mt("dondur", oto_dondur(is_, k));
    on("delik_once", kayit_dogru(k, "delik_once", true));
    on("aynali", kayit_dogru(k, "aynali", false));
    on("min_sonuc", kayit_dogru(k, "min_sonuc", false));
    on("grup_once", kayit_dogru(k, "grup_once", false));
    v->kullanim = std::make_unique<tk::Degisken<int>>(y_.degisken<int>(static_cast<int>(kayit_sayisi(k, "kullanim", 100))));
    on("sure_aktif", kayit_dogru(k, "sure_aktif", false));
    // The unit is added so that the text matches the entries of SURELER: a stored 5 shows as
    // "5min".
    mt("sure_dk", tek_okunur(g_bicimi(kayit_sayisi(k, "sure_dk", 5.0), 6)) + "min");
    // The stored pattern may be a text or a yes/no value: true shows as "Otomatik", false as
    // "Kapalı". Any other type, or none, stays at "Otomatik".
    std::string desen = "Otomatik";
    if (k.contains("desen")) {
        if (k["desen"].is_boolean()) desen = k["desen"].get<bool>() ? "Otomatik" : "Kapalı";
        else if (k["desen"].is_string()) desen = k["desen"].get<std::string>();
    }
    mt("desen", desen);
    on("coedge", kayit_dogru(k, "coedge", false));
    mt("coedge_min", oto_yaz(kayit_sayisi(k, "coedge_min", 10.0)));
    mt("coedge_mod", kayit_metni(k, "coedge_mod", "Kısmi"));
    on("coedge_ayni", kayit_dogru(k, "coedge_ayni", true));
    on("coedge_bosluk_kontrol", kayit_dogru(k, "coedge_bosluk_kontrol", true));
    mt("coedge_max", std::to_string(static_cast<long long>(kayit_sayisi(k, "coedge_max", 2))));
    on("oncelik_kullan", kayit_dogru(k, "oncelik_kullan", false));
    mt("dusuk_oncelik", kayit_metni(k, "dusuk_oncelik", "Yerleştirmeyi dene"));
    on("oto_sirala", kayit_dogru(k, "oto_sirala", false));
    // Only "oto" opens with the saved tick. "bu_parca" starts ticked and the remaining kinds start
    // clear, whatever was stored. The variable exists for the kinds without this checkbox too, and
    // its value is stored with the rest.
    on("temizle", tur == "oto" ? kayit_dogru(k, "temizle", true) : tur == "bu_parca");

    const tk::Nesne yazi = YAZI();
    // Header.
    const std::string bas = pen + ".bas";
    y_.cagir("frame", bas, "-background", "white");
    y_.cagir("pack", bas, "-fill", "x");
    y_.cagir("label", bas + ".t", "-text", metinler.baslik, "-background", "white", "-font",
             tk::liste("Segoe UI", 12, "bold"));
    y_.cagir("pack", bas + ".t", "-anchor", "w", "-padx", tk::liste(18, 0), "-pady", tk::liste(12, 0));
    y_.cagir("label", bas + ".a", "-text", metinler.aciklama, "-background", "white", "-wraplength", tam ? 780 : 420,
             "-justify", "left", "-font", yazi);
    y_.cagir("pack", bas + ".a", "-anchor", "w", "-padx", tk::liste(22, 0), "-pady", tk::liste(2, 10));
    y_.cagir("frame", pen + ".cizgi", "-height", 1, "-background", "#D1D5DB");
    y_.cagir("pack", pen + ".cizgi", "-fill", "x");

    // Bottom bar (packed before the body so that it keeps its room).
    const std::string alt = pen + ".alt";
    y_.cagir("frame", alt, "-background", OTO_ARKA);
    y_.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-padx", 14, "-pady", tk::liste(0, 12));
    iptal_dugmesi = alt + ".iptal";
    y_.cagir("button", iptal_dugmesi, "-text", "İptal", "-width", 10, "-font", yazi, "-command",
             y_.geri_cagri(iptal_dugmesi, [this] { _iptal(); }));
    y_.cagir("pack", iptal_dugmesi, "-side", "right");
    baslat = alt + ".baslat";
    y_.cagir("button", baslat, "-text", metinler.dugme, "-width", 14, "-default", "active", "-font", yazi, "-command",
             y_.geri_cagri(baslat, [this] { _tamam(); }));
    y_.cagir("pack", baslat, "-side", "right", "-padx", 8);
    // The buttons are packed first: they keep their room, the clear option wraps.
    if (tur == "oto" || tur == "bu_parca" || tur == "sadece") {
        // The option wraps at its design width or in the room the buttons
        // leave it, whichever is less, so that no line runs under them.
        const int tasarim = tam ? 520 : 160;
        temizle_onay = alt + ".temizle";
        y_.cagir("checkbutton", temizle_onay, "-text", "Yerleşim sonuçlarını temizle, fazla parçaları geri alma",
                 "-variable", v->onay.at("temizle"), "-background", OTO_ARKA, "-activebackground", OTO_ARKA,
                 "-highlightthickness", 0, "-font", yazi, "-wraplength", tasarim, "-justify", "left", "-anchor", "w");
        y_.cagir("pack", temizle_onay, "-side", "left");
        ipuclari_.push_back(std::make_unique<Ipucu>(y_, temizle_onay, YARDIM().at("temizle"), OTO_IPUCU));
        // Works out the wrap width anew whenever the bar changes size. The result depends on the
        // bar's width and not on its height, so the extra event that comes when a wrapped text
        // makes the bar taller leads to the same value.
        y_.bagla(alt, "<Configure>", [this, alt, tasarim](tk::Olay& o) {
            // Size events can still arrive while the window is being taken down, when the checkbox
            // is already gone.
            if (!y_.var_mi(temizle_onay)) return;
            long long diger = 0;
            // Adds up what the other widgets of the bar ask for, with their outer padding. They
            // are read from the packer and not listed by name, so a further button is counted
            // without a change here.
            for (const std::string& w : y_.cagir("pack", "slaves", alt).metinler()) {
                if (w == temizle_onay) continue;
                diger += y_.cagir("winfo", "reqwidth", w).tam();
                const std::vector<std::string> yer = y_.cagir("pack", "info", w).metinler();
                // pack info answers with option and value in turn, hence the steps of two.
                for (std::size_t i = 0; i + 1 < yer.size(); i += 2)
                    if (yer[i] == "-padx") {
                        const std::vector<std::string> p = tk::Nesne::metinden(yer[i + 1]).metinler();
                        for (const std::string& v : p) diger += std::stoll(v);
                        // A single padding value holds for both sides and is counted twice: 8 adds
                        // 16, while the pair 4 and 0 adds 4.
                        if (p.size() == 1) diger += std::stoll(p[0]);
                    }
            }
            const long long oda = o.genislik - diger;
            // What the box takes beside its text (the tick and the padding),
            // read on one line.
            y_.cagir(temizle_onay, "configure", "-wraplength", 0);
            const long long kenar =
                y_.cagir("winfo", "reqwidth", temizle_onay).tam() -
                y_.cagir("font", "measure", y_.cagir(temizle_onay, "cget", "-font"),
                         y_.cagir(temizle_onay, "cget", "-text")).tam();
            // Bar 800, buttons with padding 206: 594 remain. With 24 beside the text that would be
            // 570, which the design width of 520 cuts down. At a room of 300 the text wraps at
            // 276. The lower bound of 60 keeps the value from reaching 0, which Tk takes as no
            // wrapping.
            const long long yeni = std::clamp<long long>(oda - std::max<long long>(0, kenar), 60, tasarim);
            y_.cagir(temizle_onay, "configure", "-wraplength", yeni);
        });
    }

    // Body.
    const std::string govde = pen + ".govde";
    y_.cagir("frame", govde, "-background", OTO_ARKA);
    y_.cagir("pack", govde, "-fill", "both", "-expand", 1, "-padx", 14, "-pady", 8);
    // In the narrow window both names stand for the body itself, so the sections below are written
    // once and simply stack in one column.
    std::string sol = govde, sag = govde;
    if (tam) {
        sol = govde + ".sol";
        sag = govde + ".sag";
        y_.cagir("frame", sag, "-background", OTO_ARKA);
        // The right column is packed before the left, so when space is short it is the plate list
        // that gives way and not the parameters.
        y_.cagir("pack", sag, "-side", "right", "-fill", "y", "-padx", tk::liste(12, 0));
        y_.cagir("frame", sol, "-background", OTO_ARKA);
        y_.cagir("pack", sol, "-side", "left", "-fill", "both", "-expand", 1);
    }
    unsigned no = 0;
    // One counter serves all parents, so no two widgets can get the same name. The helpers here
    // hold references to locals of _kur; callbacks that run later must therefore capture this or
    // copies, never these helpers.
    auto ad = [&](const std::string& ust) { return ust + ".w" + std::to_string(++no); };
    auto cerceve = [&](const std::string& ust, const std::string& baslik) {
        const std::string w = ad(ust);
        y_.cagir("labelframe", w, "-text", baslik, "-background", OTO_ARKA, "-padx", 8, "-pady", 4, "-font", yazi);
        return w;
    };
    // m is the visible text and deger the value that ends up in the settings. _durum and
    // oto_yuva_uygula compare deger letter by letter, so it must not be changed along with the
    // label. A click also runs _durum, as the choice may free or block other controls.
    auto radyo = [&](const std::string& ust, const std::string& m, const char* var, const std::string& deger) {
        const std::string w = ad(ust);
        y_.cagir("radiobutton", w, "-text", m, "-variable", v->metin.at(var), "-value", deger, "-background", OTO_ARKA,
                 "-activebackground", OTO_ARKA, "-highlightthickness", 0, "-anchor", "w", "-font", yazi, "-command",
                 y_.geri_cagri(w, [this] { _durum(); }));
        return w;
    };
    auto onay = [&](const std::string& ust, const std::string& m, const char* var) {
        const std::string w = ad(ust);
        y_.cagir("checkbutton", w, "-text", m, "-variable", v->onay.at(var), "-background", OTO_ARKA,
                 "-activebackground", OTO_ARKA, "-highlightthickness", 0, "-anchor", "w", "-font", yazi, "-command",
                 y_.geri_cagri(w, [this] { _durum(); }));
        return w;
    };
    // Makes the small question mark with its help text. The tooltip object is kept in ipuclari_
    // and lives until the destructor clears it.
    auto soru = [&](const std::string& ust, const char* anahtar) {
        const std::string w = ad(ust);
        y_.cagir("label", w, "-text", "?", "-background", "#E5E7EB", "-foreground", "#4B5563", "-font",
                 tk::liste("Segoe UI", 7, "bold"), "-width", 2, "-cursor", "question_arrow");
        ipuclari_.push_back(std::make_unique<Ipucu>(y_, w, YARDIM().at(anahtar), OTO_IPUCU));
        return w;
    };
    // The box is tied to the variable by its Tk name, so degerler sees the typed text directly,
    // even when it is no number; that is judged in oto_yuva_uygula.
    auto sayi_kutusu = [&](const std::string& ust, const char* var, int genislik) {
        SayiKutusu::Secenek s;
        s.textvariable = v->metin.at(var).ad();
        s.width = genislik;
        return std::make_unique<SayiKutusu>(y_, ad(ust), s);
    };
    auto strateji = [&](const std::string& ust) {
        const std::string f = cerceve(ust, "Strateji");
        y_.cagir("pack", f, "-fill", "x");
        y_.cagir("pack", radyo(f, "Birincil", "strateji", "Birincil"), "-side", "left");
        y_.cagir("pack", radyo(f, "Profesyonel", "strateji", "Profesyonel"), "-side", "left", "-padx",
                 tk::liste(30, 0));
    };
    // The strategy frame comes first in the narrow window; in the wide one the same helper is
    // called later for the right column.
    if (!tam) strateji(govde);
    // For the three kinds left out the part choice is not shown and r_secili stays empty. The
    // variable is there all the same, so its value is still stored.
    if (tur != "bu_parca" && tur != "sadece" && tur != "artiksiz") {
        const std::string f = cerceve(sol, "Parça seçimi");
        y_.cagir("pack", f, "-fill", "x", "-pady", tk::liste(tam ? 0 : 6, 0));
        y_.cagir("pack", radyo(f, "Listedeki tüm parçalar", "secim", "Tümü"), "-side", "left");
        r_secili = radyo(f, "Seçilmiş parçalar(" + std::to_string(secili_sayisi) + ")", "secim", "Seçilmiş");
        if (secili_sayisi == 0) y_.cagir(r_secili, "configure", "-state", "disabled");
        y_.cagir("pack", r_secili, "-side", "left", "-padx", tk::liste(40, 0));
    }
    // The widgets made in this block exist in the wide window alone. Code elsewhere asks whether
    // tv is empty before it touches them.
    if (tam) {
        // Plate choice.
        const std::string f = cerceve(sol, "Plaka seçimi");
        y_.cagir("pack", f, "-fill", "x", "-pady", tk::liste(8, 0));
        y_.cagir("grid", radyo(f, "Mevcut sonuç", "plaka_modu", "Mevcut"), "-row", 0, "-column", 0, "-columnspan", 3,
                 "-sticky", "w");
        y_.cagir("grid", radyo(f, "Plaka listesindeki tümü:", "plaka_modu", "Liste"), "-row", 1, "-column", 0,
                 "-columnspan", 3, "-sticky", "w");
        r_liste = radyo(f, "Plaka listesi önceliği", "plaka_oncelik", "Liste");
        r_tavsiye = radyo(f, "Tavsiye", "plaka_oncelik", "Tavsiye");
        y_.cagir("grid", r_liste, "-row", 2, "-column", 1, "-sticky", "w", "-padx", tk::liste(22, 0));
        y_.cagir("grid", r_tavsiye, "-row", 2, "-column", 2, "-sticky", "w", "-padx", tk::liste(24, 0));
        y_.cagir("grid", soru(f, "tavsiye"), "-row", 2, "-column", 3, "-padx", tk::liste(4, 0));
        y_.cagir("grid", radyo(f, "Gelişmiş mod:", "plaka_modu", "Gelişmiş"), "-row", 3, "-column", 0, "-columnspan",
                 3, "-sticky", "w");
        r_rulo = radyo(f, "Rulo modu", "gelismis_mod", "Rulo");
        r_oto = radyo(f, "Otomatik plaka seçimi", "gelismis_mod", "Otomatik plaka");
        y_.cagir("grid", r_rulo, "-row", 4, "-column", 1, "-sticky", "w", "-padx", tk::liste(22, 0));
        y_.cagir("grid", r_oto, "-row", 4, "-column", 2, "-sticky", "w", "-padx", tk::liste(24, 0));
        y_.cagir("grid", soru(f, "oto_plaka"), "-row", 4, "-column", 3, "-padx", tk::liste(4, 0));
        const std::string rc = ad(f);
        y_.cagir("frame", rc, "-background", OTO_ARKA);
        y_.cagir("grid", rc, "-row", 5, "-column", 0, "-columnspan", 4, "-sticky", "w", "-padx", tk::liste(22, 0),
                 "-pady", 2);
        const tk::Nesne kucuk = KUCUK();
        int sutun = 0;
        std::string son_etiket;
        // Label and box take two columns per field: 0 and 1, 2 and 3, 4 and 5. The last pair is
        // the one the size handler below moves, which is why son_etiket keeps its path.
        for (auto [etiket, var] : {std::pair{"Rulo genişliği", "rulo_genislik"}, std::pair{"En fazla boy", "rulo_boy"},
                                   std::pair{"Kenar payı", "rulo_marj"}}) {
            const std::string l = son_etiket = ad(rc);
            y_.cagir("label", l, "-text", etiket, "-background", OTO_ARKA, "-font", kucuk);
            y_.cagir("grid", l, "-row", 0, "-column", sutun, "-sticky", "e");
            rulo_alanlar.push_back(sayi_kutusu(rc, var, 6));
            y_.cagir("grid", rulo_alanlar.back()->yol(), "-row", 0, "-column", sutun + 1, "-padx", tk::liste(2, 8),
                     "-sticky", "w");
            sutun += 2;
        }
        // Where the three fields do not fit in one row (wide type, long
        // labels) the edge margin goes below the roll width instead of
        // being cut at the frame's edge.
        y_.bagla(f, "<Configure>", [this, f, rc, l = son_etiket, k = rulo_alanlar.back()->yol()](tk::Olay& o) {
            if (!y_.var_mi(rc)) return;
            // The room inside the frame: its padding of 8 on both sides, the indent of 22 and a
            // further 4 are taken off. A frame 400 wide leaves 358.
            const long long bos = o.genislik - 2 * 8 - 22 - 4;
            // Asks the grid itself whether the margin stands in row 2, so no flag can get out of
            // step. The size test comes first because grid info is empty for a widget the grid
            // does not manage, and the lookup of "-row" would then fail.
            const bool alt_satirda = y_.cagir("grid", "info", l).metinler().size() > 1 &&
                                     y_.cagir("dict", "get", y_.cagir("grid", "info", l), "-row").metin() == "2";
            if (!alt_satirda && y_.cagir("winfo", "reqwidth", rc).tam() > bos) {
                // The width of the single row is noted before the move, since it can no longer be
                // measured afterwards. If it is 380 and the room 358, the margin goes down and the
                // fields then need less, say 260. Compared with 260 they would go back up at once
                // and down again; they return only when 380 fits.
                rulo_tek_satir_ = y_.cagir("winfo", "reqwidth", rc).tam();
                // Row 1 is taken by the choice of how to cut the roll off, so the margin goes to
                // row 2.
                y_.cagir("grid", "configure", l, "-row", 2, "-column", 0);
                y_.cagir("grid", "configure", k, "-row", 2, "-column", 1, "-pady", tk::liste(2, 0));
            } else if (alt_satirda && rulo_tek_satir_ <= bos) {
                y_.cagir("grid", "configure", l, "-row", 0, "-column", 4);
                y_.cagir("grid", "configure", k, "-row", 0, "-column", 5, "-pady", 0);
            }
        });
        const std::string kl = ad(rc);
        y_.cagir("label", kl, "-text", "Kesip ayırma", "-background", OTO_ARKA, "-font", kucuk);
        y_.cagir("grid", kl, "-row", 1, "-column", 0, "-sticky", "e");
        rulo_cb = ad(rc);
        y_.cagir("ttk::combobox", rulo_cb, "-textvariable", v->metin.at("rulo_kesim"), "-state", "readonly", "-width",
                 14, "-values", std::vector<std::string>{"Çizgiyle kes", "Kontur kes"});
        y_.cagir("grid", rulo_cb, "-row", 1, "-column", 1, "-columnspan", 3, "-sticky", "w", "-pady", 2);
        y_.cagir("grid", soru(rc, "rulo"), "-row", 1, "-column", 4, "-sticky", "w");

        // Plate list.
        const std::string pl = cerceve(sol, "Plaka listesi");
        y_.cagir("pack", pl, "-fill", "both", "-expand", 1, "-pady", tk::liste(8, 0));
        const std::string arac = ad(pl);
        y_.cagir("frame", arac, "-background", OTO_ARKA);
        y_.cagir("pack", arac, "-fill", "x", "-pady", tk::liste(2, 4));
        const std::string sec = sec_dugmesi = ad(arac);
        y_.cagir("menubutton", sec, "-text", "Seç  ▾", "-width", 8, "-relief", "raised", "-background", "#FAFAFA",
                 "-font", yazi, "-padx", 4, "-pady", 3, "-menu", sec + ".m");
        y_.cagir("menu", sec + ".m", "-tearoff", 0);
        y_.cagir(sec + ".m", "add", "command", "-label", "Tümünü seç", "-command",
                 y_.geri_cagri(sec + ".m", [this] { _hepsi(true); }));
        y_.cagir(sec + ".m", "add", "command", "-label", "Hiçbirini seçme", "-command",
                 y_.geri_cagri(sec + ".m", [this] { _hepsi(false); }));
        // No value stands for inverting in _hepsi; the tick in the list's heading calls it the
        // same way.
        y_.cagir(sec + ".m", "add", "command", "-label", "Seçimi ters çevir", "-command",
                 y_.geri_cagri(sec + ".m", [this] { _hepsi(std::nullopt); }));
        y_.cagir(sec + ".m", "add", "separator");
        y_.cagir(sec + ".m", "add", "command", "-label", "Seçili plakayı sil", "-command",
                 y_.geri_cagri(sec + ".m", [this] { _sil(); }));
        y_.cagir("pack", sec, "-side", "left");
        auto dugme = [&](const std::string& m, std::function<void()> f, int bosluk, const char* renk) {
            const std::string w = ad(arac);
            y_.cagir("button", w, "-text", m, "-relief", "raised", "-background", "#FAFAFA", "-foreground", renk,
                     "-font", yazi, "-padx", 4, "-pady", 1, "-command", y_.geri_cagri(w, std::move(f)));
            y_.cagir("pack", w, "-side", "left", "-padx", tk::liste(bosluk, 0));
        };
        dugme("↑ Yukarı", [this] { _tasi(-1); }, 6, "#1D4ED8");
        dugme("↓ Aşağı", [this] { _tasi(1); }, 4, "#1D4ED8");
        dugme("Önce artık", [this] { _artik_once(); }, 4, "black");
        const std::string kut = ad(arac);
        y_.cagir("menubutton", kut, "-text", "Plaka kütüphanesi", "-relief", "raised", "-background", "#FAFAFA",
                 "-font", yazi, "-padx", 4, "-pady", 3, "-menu", kut + ".m");
        y_.cagir("menu", kut + ".m", "-tearoff", 0);
        for (const auto& [ad_, g_, h_] : KUTUPHANE_LEVHALARI()) {
            // Copies in plain variables, since the callback runs long after this loop and needs
            // its own name and sizes.
            const std::string a = ad_;
            const double gg = g_, hh = h_;
            y_.cagir(kut + ".m", "add", "command", "-label", g_bicimi(gg, 6) + " × " + g_bicimi(hh, 6), "-command",
                     y_.geri_cagri(kut + ".m", [this, a, gg, hh] { _ekle(a, gg, hh); }));
        }
        y_.cagir(kut + ".m", "add", "separator");
        y_.cagir(kut + ".m", "add", "command", "-label", "Ölçü girerek…", "-command",
                 y_.geri_cagri(kut + ".m", [this] { _ekle_ozel(); }));
        y_.cagir("pack", kut, "-side", "left", "-padx", tk::liste(4, 0));
        // A style name of its own, so the row height holds for this list and leaves other tables
        // as they are.
        y_.cagir("ttk::style", "configure", "Yuva.Treeview", "-rowheight", 22);
        tv = ad(pl);
        const std::vector<std::string> sutunlar{"kullan", "ad", "x", "y", "sinir", "toplam"};
        const std::vector<std::string> basliklar{"", "Plaka", "X", "Y", "Adet", "Toplam"};
        // "Sonsuz" in the total column fits in either language.
        std::string satir_yazisi = y_.cagir("ttk::style", "lookup", "Yuva.Treeview", "-font").metin();
        // A style without a font of its own gives an empty text, which could not be measured.
        if (satir_yazisi.empty()) satir_yazisi = "TkDefaultFont";
        const int sonsuz =
            static_cast<int>(y_.cagir("font", "measure", satir_yazisi, tk::Ham{t("Sonsuz")}).tam()) + 20;
        // The last column is at least 70 wide and grows with the translated word: a text of 60
        // gives 80, one of 40 stays at 70.
        const std::vector<int> genislikler{28, 110, 70, 70, 56, std::max(70, sonsuz)};
        // Browse mode allows one selected row at most, which _secili relies on when it takes the
        // first entry.
        y_.cagir("ttk::treeview", tv, "-columns", sutunlar, "-show", "headings", "-selectmode", "browse", "-height", 6,
                 "-style", "Yuva.Treeview");
        for (std::size_t i = 0; i < sutunlar.size(); ++i) {
            y_.cagir(tv, "heading", sutunlar[i], "-text", basliklar[i], "-anchor", "w");
            // The name column alone takes up extra width; the numbers keep theirs.
            y_.cagir(tv, "column", sutunlar[i], "-width", genislikler[i], "-anchor", "w", "-stretch", i == 1 ? 1 : 0);
        }
        y_.cagir(tv, "heading", "kullan", "-text", "✔", "-command",
                 y_.geri_cagri(tv, [this] { _hepsi(std::nullopt); }));
        y_.cagir("pack", tv, "-fill", "both", "-expand", 1);
        // _tik answers true when the click hit the tick column, and by then it has switched the
        // plate and rebuilt the list with that row selected. Other clicks are left unmarked, so a
        // row can be selected as usual.
        y_.bagla(tv, "<Button-1>", [this](tk::Olay& o) {
            if (_tik(o.x, o.y)) o.kes = true;
        }, true);
        y_.bagla(tv, "<Double-1>", [this](tk::Olay& o) { _cift(o.x, o.y); });
        // The rows are copies of the job's plates. Ticks, moves and deletions stay in the window
        // and are dropped on cancel.
        stoklar = oto_plakalari(is_);
        strateji(sag);
    }

    // Parameter tabs.
    const std::string nb = ad(sag);
    y_.cagir("ttk::notebook", nb);
    y_.cagir("pack", nb, "-fill", "x", "-pady", tk::liste(8, 0));
    const std::string t1 = ad(nb), t2 = ad(nb);
    y_.cagir("frame", t1, "-background", OTO_ARKA, "-padx", 6, "-pady", 6);
    y_.cagir("frame", t2, "-background", OTO_ARKA, "-padx", 6, "-pady", 6);
    y_.cagir(nb, "add", t1, "-text", "Yuva parametreleri");
    y_.cagir(nb, "add", t2, "-text", "Gelişmiş parametreler");
    auto etiket = [&](const std::string& ust, const std::string& m) {
        const std::string w = ad(ust);
        y_.cagir("label", w, "-text", m, "-background", OTO_ARKA, "-font", yazi);
        return w;
    };
    y_.cagir("grid", etiket(t1, "Yuva yönü"), "-row", 0, "-column", 0, "-sticky", "w", "-pady", 3);
    const std::string yon_cb = ad(t1);
    y_.cagir("ttk::combobox", yon_cb, "-textvariable", v->metin.at("yon"), "-state", "readonly", "-width", 14,
             "-values", std::vector<std::string>{"Otomatik", "Yatay", "Dikey"});
    y_.cagir("grid", yon_cb, "-row", 0, "-column", 1, "-columnspan", 3, "-sticky", "w");
    y_.cagir("grid", etiket(t1, "Döndür:"), "-row", 1, "-column", 0, "-sticky", "w", "-pady", 3);
    std::vector<std::string> dondurler;
    for (const auto& [e, s] : DONDUR_ESLEME()) dondurler.push_back(e);
    const std::string don_cb = ad(t1);
    y_.cagir("ttk::combobox", don_cb, "-textvariable", v->metin.at("dondur"), "-state", "readonly", "-width", 14,
             "-values", dondurler);
    y_.cagir("grid", don_cb, "-row", 1, "-column", 1, "-columnspan", 3, "-sticky", "w");
    y_.cagir("grid", onay(t1, "Önce içe yerleştir", "delik_once"), "-row", 2, "-column", 0, "-sticky", "w");
    y_.cagir("grid", soru(t1, "ic"), "-row", 2, "-column", 1, "-sticky", "w");
    y_.cagir("grid", onay(t1, "Aynalı yuva", "aynali"), "-row", 2, "-column", 2, "-sticky", "w", "-padx",
             tk::liste(10, 0));
    y_.cagir("grid", soru(t1, "ayna"), "-row", 2, "-column", 3, "-sticky", "w");
    c_min = onay(t1, "En az yuva sonucu", "min_sonuc");
    y_.cagir("grid", c_min, "-row", 3, "-column", 0, "-sticky", "w");
    y_.cagir("grid", soru(t1, "min"), "-row", 3, "-column", 1, "-sticky", "w");
    c_grup = onay(t1, "Önce parça grubu", "grup_once");
    y_.cagir("grid", c_grup, "-row", 3, "-column", 2, "-sticky", "w", "-padx", tk::liste(10, 0));
    y_.cagir("grid", soru(t1, "grup"), "-row", 3, "-column", 3, "-sticky", "w");
    y_.cagir("grid", etiket(t1, alan_etiketi("kullanim")), "-row", 4, "-column", 0, "-sticky", "w", "-pady", tk::liste(8, 0));
    const std::string olcek = ad(t1);
    // Steps of 25 leave five positions: 0, 25, 50, 75 and 100.
    y_.cagir("scale", olcek, "-from", 0, "-to", 100, "-resolution", 25, "-orient", "horizontal", "-length", 170,
             "-showvalue", 0, "-tickinterval", 0, "-highlightthickness", 0, "-background", OTO_ARKA, "-variable",
             *v->kullanim);
    y_.cagir("grid", olcek, "-row", 4, "-column", 1, "-columnspan", 3, "-sticky", "we", "-pady", tk::liste(8, 0));
    y_.cagir("grid", soru(t1, "strateji"), "-row", 4, "-column", 4, "-pady", tk::liste(8, 0));
    const std::string serit = ad(t1);
    y_.cagir("frame", serit, "-background", OTO_ARKA);
    const tk::Nesne kucuk = KUCUK();
    y_.cagir("label", serit + ".h", "-text", "Hız", "-background", OTO_ARKA, "-font", kucuk);
    y_.cagir("label", serit + ".k", "-text", "Kullanım", "-background", OTO_ARKA, "-font", kucuk);
    y_.cagir("pack", serit + ".h", "-side", "left");
    y_.cagir("pack", serit + ".k", "-side", "right");
    y_.cagir("grid", serit, "-row", 5, "-column", 1, "-columnspan", 3, "-sticky", "we");
    // This tick is both the label of the time field and its switch: _durum opens the box beside it
    // only when it is set.
    c_sure = onay(t1, alan_etiketi("sure_dk"), "sure_aktif");
    y_.cagir("grid", c_sure, "-row", 6, "-column", 0, "-sticky", "w", "-pady", tk::liste(6, 2));
    sure_cb = ad(t1);
    y_.cagir("ttk::combobox", sure_cb, "-textvariable", v->metin.at("sure_dk"), "-width", 8, "-values", SURELER());
    y_.cagir("grid", sure_cb, "-row", 6, "-column", 1, "-columnspan", 2, "-sticky", "w", "-pady", tk::liste(6, 2));
    y_.cagir("grid", etiket(t1, "Desenli yerleşim:"), "-row", 7, "-column", 0, "-sticky", "w", "-pady", tk::liste(4, 2));
    const std::string desen_cb = ad(t1);
    y_.cagir("ttk::combobox", desen_cb, "-textvariable", v->metin.at("desen"), "-state", "readonly", "-width", 10,
             "-values", std::vector<std::string>{"Otomatik", "Her zaman", "Kapalı"});
    y_.cagir("grid", desen_cb, "-row", 7, "-column", 1, "-columnspan", 2, "-sticky", "w", "-pady", tk::liste(4, 2));
    y_.cagir("grid", soru(t1, "desen"), "-row", 7, "-column", 4);

    y_.cagir("grid", onay(t2, "Parça önceliğini kullan", "oncelik_kullan"), "-row", 0, "-column", 0, "-sticky", "w");
    y_.cagir("grid", soru(t2, "oncelik"), "-row", 0, "-column", 1, "-sticky", "w");
    const std::string dus = cerceve(t2, "Düşük öncelikli parçalar:");
    y_.cagir(dus, "configure", "-padx", 6, "-pady", 2);
    y_.cagir("grid", dus, "-row", 1, "-column", 0, "-columnspan", 3, "-sticky", "we", "-pady", 4, "-padx",
             tk::liste(14, 0));
    r_yeni = radyo(dus, "Yeni plaka kullan", "dusuk_oncelik", "Yeni plaka");
    r_dene = radyo(dus, "Düşük öncelikli parçaları yerleştirmeyi dene", "dusuk_oncelik", "Yerleştirmeyi dene");
    y_.cagir(r_dene, "configure", "-wraplength", tam ? 260 : 330, "-justify", "left");
    y_.cagir("grid", r_yeni, "-row", 0, "-column", 0, "-sticky", "w");
    y_.cagir("grid", soru(dus, "yeni_plaka"), "-row", 0, "-column", 1);
    y_.cagir("grid", r_dene, "-row", 1, "-column", 0, "-sticky", "w");
    y_.cagir("grid", soru(dus, "dene"), "-row", 1, "-column", 1);
    y_.cagir("grid", onay(t2, "Yuva sonrası otomatik sırala", "oto_sirala"), "-row", 2, "-column", 0, "-sticky", "w",
             "-pady", tk::liste(6, 0));
    // A label that serves as a link: the click binding below opens the sorting settings through
    // _siralama.
    baglanti = ad(t2);
    y_.cagir("label", baglanti, "-text", "Otomatik sıralama parametreleri", "-foreground", "#DC2626", "-background",
             OTO_ARKA, "-cursor", "hand2", "-font", yazi);
    y_.cagir("grid", baglanti, "-row", 3, "-column", 0, "-sticky", "w", "-padx", tk::liste(20, 0));
    y_.bagla(baglanti, "<Button-1>", [this](tk::Olay&) { _siralama(); });

    // Co-edge frame.
    const std::string co = ad(sag);
    // The tick that heads the frame is made before the frame, so it cannot be its child. It gets a
    // sibling's name instead, and the frame takes it over as its label.
    const std::string co_onay = co + "_baslik";
    y_.cagir("checkbutton", co_onay, "-text", "Co-edge", "-variable", v->onay.at("coedge"), "-background", OTO_ARKA,
             "-activebackground", OTO_ARKA, "-highlightthickness", 0, "-font", yazi, "-command", y_.geri_cagri(co_onay, [this] { _durum(); }));
    y_.cagir("labelframe", co, "-labelwidget", co_onay, "-background", OTO_ARKA, "-padx", 8, "-pady", 4);
    y_.cagir("pack", co, "-fill", "x", "-pady", tk::liste(10, 0));
    y_.cagir("grid", etiket(co, alan_etiketi("coedge_min")), "-row", 0, "-column", 0, "-sticky", "w");
    co_min = sayi_kutusu(co, "coedge_min", 8);
    y_.cagir("grid", co_min->yol(), "-row", 0, "-column", 1, "-columnspan", 2, "-sticky", "w", "-pady", 2);
    y_.cagir("grid", soru(co, "coedge_min"), "-row", 0, "-column", 3, "-padx", 4);
    // This number box has to stay the first entry. _durum switches it through its own object and
    // runs over the list from index 1 for the plain Tk widgets.
    co_alanlar.push_back(co_min->yol());
    y_.cagir("grid", etiket(co, "Co-edge modu:"), "-row", 1, "-column", 0, "-sticky", "w");
    const std::string hepsi = radyo(co, "Hepsi", "coedge_mod", "Hepsi");
    const std::string kismi = radyo(co, "Kısmi", "coedge_mod", "Kısmi");
    y_.cagir("grid", hepsi, "-row", 1, "-column", 1, "-sticky", "w");
    y_.cagir("grid", kismi, "-row", 1, "-column", 2, "-sticky", "w");
    y_.cagir("grid", soru(co, "coedge_mod"), "-row", 1, "-column", 3, "-padx", 4);
    const std::string ayni = onay(co, "Sadece aynı parçalar", "coedge_ayni");
    y_.cagir("grid", ayni, "-row", 2, "-column", 0, "-sticky", "w");
    // Kept out of co_alanlar, like the largest count below, because its state depends on the
    // co-edge mode as well as on the main tick.
    c_bosluk = onay(co, "Parça boşluğunu kontrol et", "coedge_bosluk_kontrol");
    y_.cagir(c_bosluk, "configure", "-wraplength", 130, "-justify", "left");
    y_.cagir("grid", c_bosluk, "-row", 2, "-column", 1, "-columnspan", 2, "-sticky", "w");
    y_.cagir("grid", soru(co, "bosluk"), "-row", 2, "-column", 3, "-padx", 4);
    co_alanlar.push_back(hepsi);
    co_alanlar.push_back(kismi);
    co_alanlar.push_back(ayni);
    y_.cagir("grid", etiket(co, alan_etiketi("coedge_max")), "-row", 3, "-column", 0, "-sticky", "w", "-pady",
             tk::liste(2, 4));
    k_max = sayi_kutusu(co, "coedge_max", 6);
    y_.cagir("grid", k_max->yol(), "-row", 3, "-column", 1, "-sticky", "w", "-pady", tk::liste(2, 4));

    // Last steps.
    y_.bagla(pen, "<Escape>", [this](tk::Olay& o) {
        if (o.widget.rfind(pen, 0) == 0) _iptal();
    });
    // The list is filled before the grab is taken, with the first row selected, so the move and
    // delete commands have a row to work on from the start.
    if (!tv.empty()) _listele(0);
    _durum();
    grab_al(y_, pen);
    // The window manager may refuse the focus; the window is usable without it.
    try {
        y_.cagir("focus", "-force", pen);
    } catch (const TkHatasi&) {
    }
}

// The tooltips and number boxes are let go while their window may still exist, and the window is
// closed after them. When _tamam or _iptal has run, this is the second closing call for the same
// path.
OtomatikYuva::~OtomatikYuva() {
    ipuclari_.clear();
    rulo_alanlar.clear();
    co_min.reset();
    k_max.reset();
    modal_kapat(y_, pen, onceki_grab_);
}

// Runs the event loop until the window is gone. The check is needed because tkwait reports an
// error for a path that does not exist. sonuc has been set by then, as _tamam and _iptal write it
// before they close.
bool OtomatikYuva::bekle() {
    if (y_.var_mi(pen)) y_.cagir("tkwait", "window", pen);
    return sonuc;
}

// A handler set in mesaj takes the place of the message box; no child window was open in that
// case, so there is no grab to fetch back. A kind other than "hata" and "uyari" gets the
// information icon.
void OtomatikYuva::_mesaj(const std::string& tur_, const std::string& baslik, const std::string& m) {
    if (mesaj) {
        mesaj(tur_, baslik, m);
        return;
    }
    y_.cagir("tk_messageBox", "-parent", pen, "-icon", tur_ == "hata" ? "error" : tur_ == "uyari" ? "warning" : "info",
             "-title", baslik, "-message", m);
    _grab_geri();
}

void OtomatikYuva::_grab_geri() {
    // A child window took the grab; this window holds it again while it is open.
    grab_al(y_, pen);
}

// Number fields go out as the typed text, ticks as yes/no and the slider as a whole number. No
// check is made here, so the result may hold text that is no number; oto_yuva_uygula deals with
// that.
Json OtomatikYuva::degerler() const {
    Json d = Json::object();
    for (const auto& [k, var] : v->metin) d[k] = var.al();
    for (const auto& [k, var] : v->onay) d[k] = var.al();
    d["kullanim"] = v->kullanim->al();
    return d;
}

void OtomatikYuva::_tamam() {
    // No list widget means no plates, and not an empty list: an empty list would be refused for
    // having no ticked plate. The rows are copied, so after a refusal the window still shows the
    // user's edits.
    const std::optional<std::vector<OtoPlaka>> plakalar =
        tv.empty() ? std::nullopt : std::optional<std::vector<OtoPlaka>>(stoklar);
    const auto [tur_, m] = oto_yuva_uygula(is_, degerler(), plakalar);
    // A text is a refusal; the window stays open and the user can correct the field it names.
    if (!m.empty()) {
        _mesaj(tur_, "Otomatik yuva", m);
        return;
    }
    // Set before closing, because the closing ends the wait in bekle, which returns this value.
    sonuc = true;
    modal_kapat(y_, pen, onceki_grab_);
}

void OtomatikYuva::_iptal() {
    sonuc = false;
    modal_kapat(y_, pen, onceki_grab_);
}

// Works out the state of the dependent controls from the variables and not from what was clicked,
// so it may be called at any time and as often as needed. The order of clicks leaves no trace.
void OtomatikYuva::_durum() {
    auto ayarla = [&](const std::string& w, bool etkin) {
        // An empty path is a control that this kind of window does not have, such as the choices
        // of the plate list in the narrow one.
        if (w.empty()) return;
        try {
            y_.cagir(w, "configure", "-state", etkin ? "normal" : "disabled");
        } catch (const TkHatasi&) {
        }
    };
    const bool prof = v->metin.at("strateji").al() == "Profesyonel";
    ayarla(c_min, prof);
    ayarla(c_grup, prof);
    ayarla(c_sure, prof);
    // The time box needs both the professional strategy and its own tick. Its free state is
    // "normal", so a time outside the list can be typed.
    ayarla(sure_cb, prof && v->onay.at("sure_aktif").al());
    if (!tv.empty()) {
        const std::string pm = v->metin.at("plaka_modu").al();
        const bool liste = pm == "Liste", gel = pm == "Gelişmiş";
        ayarla(r_liste, liste);
        ayarla(r_tavsiye, liste);
        ayarla(r_rulo, gel);
        ayarla(r_oto, gel);
        // The advanced plate mode must be on as well: "Rulo" stays marked in the variable when
        // another plate mode is chosen.
        const bool rulo = gel && v->metin.at("gelismis_mod").al() == "Rulo";
        for (auto& k : rulo_alanlar) k->durum(rulo);
        // Set to "readonly" instead of "normal", which would let the user type a text that is not
        // one of the two ways to cut.
        y_.cagir(rulo_cb, "configure", "-state", rulo ? "readonly" : "disabled");
    }
    const bool co = v->onay.at("coedge").al();
    const std::string mod = v->metin.at("coedge_mod").al();
    co_min->durum(co);
    for (std::size_t i = 1; i < co_alanlar.size(); ++i) ayarla(co_alanlar[i], co);
    // With co-edge on, one of these two is open: the spacing tick for "Hepsi", the largest count
    // for "Kısmi". With it off, both are closed.
    ayarla(c_bosluk, co && mod == "Hepsi");
    k_max->durum(co && mod == "Kısmi");
    const bool on = v->onay.at("oncelik_kullan").al();
    ayarla(r_yeni, on);
    ayarla(r_dene, on);
}

// Rebuilds the list from stoklar and gives each row its index as its id. The other methods turn
// that id back into an index, so each change to the vector must be followed by this call, or a
// click would reach the wrong plate.
void OtomatikYuva::_listele(std::optional<int> sec) {
    if (tv.empty()) return;
    y_.cagir(tv, "delete", y_.cagir(tv, "children", "").metinler());
    for (std::size_t i = 0; i < stoklar.size(); ++i) {
        const Stok& s = stoklar[i].stok;
        // A missing per-nest limit is shown as 9999, the number _cift reads back as no limit. A
        // missing stock count is shown as the word for endless.
        y_.cagir(tv, "insert", "", "end", "-id", std::to_string(i), "-values",
                 std::vector<std::string>{s.aktif ? "✔" : "✖", gosterilen_stok_adi(s.ad) + (s.artik ? t(" (artık)") : ""),
                                          oto_yaz(s.genislik), oto_yaz(s.yukseklik), s.sinir ? std::to_string(*s.sinir) : "9999",
                                          s.adet ? std::to_string(*s.adet) : t("Sonsuz")});
    }
    if (sec && !stoklar.empty()) {
        // Brings the wish into range: after the last of three rows is deleted, 2 is asked for and
        // 1 is selected. With no wish, no row is selected.
        const int k = std::max(std::min(*sec, static_cast<int>(stoklar.size()) - 1), 0);
        y_.cagir(tv, "selection", "set", std::to_string(k));
        y_.cagir(tv, "see", std::to_string(k));
    }
}

// Gives the index of the selected row, or nothing without a list or a selection. The id is the
// index that _listele wrote.
std::optional<int> OtomatikYuva::_secili() const {
    if (tv.empty()) return std::nullopt;
    const std::vector<std::string> s = y_.cagir(tv, "selection").metinler();
    if (s.empty()) return std::nullopt;
    return std::atoi(s.front().c_str());
}

// Tells whether the click was used up by the tick column. The list shows no tree column, so "#1"
// is the first one, "kullan".
bool OtomatikYuva::_tik(int x, int yy) {
    if (y_.cagir(tv, "identify", "region", x, yy).metin() != "cell") return false;
    if (y_.cagir(tv, "identify", "column", x, yy).metin() != "#1") return false;
    const std::string oge = y_.cagir(tv, "identify", "item", x, yy).metin();
    if (oge.empty()) return false;
    const int i = std::atoi(oge.c_str());
    if (i < 0 || i >= static_cast<int>(stoklar.size())) return false;
    stoklar[static_cast<std::size_t>(i)].stok.aktif = !stoklar[static_cast<std::size_t>(i)].stok.aktif;
    _listele(i);
    return true;
}

void OtomatikYuva::_cift(int x, int yy) {
    if (y_.cagir(tv, "identify", "region", x, yy).metin() == "heading") return;
    const std::string oge = y_.cagir(tv, "identify", "item", x, yy).metin();
    if (oge.empty()) return;
    const int i = std::atoi(oge.c_str());
    if (i < 0 || i >= static_cast<int>(stoklar.size())) return;
    // The reference points into the vector while the form is open. Nothing may add or remove rows
    // in that time, or it would be left dangling.
    Stok& s = stoklar[static_cast<std::size_t>(i)].stok;
    // A count that is not set goes to the form as null and not as 0, since 0 is a count of its own
    // and null means no limit.
    const Json bas{{"ad", s.ad},
                   {"genislik", s.genislik},
                   {"yukseklik", s.yukseklik},
                   {"sinir", s.sinir ? Json(*s.sinir) : Json()},
                   {"adet", s.adet ? Json(*s.adet) : Json()},
                   {"artik", s.artik}};
    std::optional<Json> r;
    // A handler set in plaka_formu answers in place of the form; the grab is fetched back only on
    // the other way, where a child window was really open.
    if (plaka_formu) {
        r = plaka_formu(bas);
    } else {
        AyarFormu f;
        f.baslik = "Plaka";
        f.alanlar = {{"ad", "Plaka adı", "metin", {}}, {"genislik", "X (mm)", "sayi", {}},
                     {"yukseklik", "Y (mm)", "sayi", {}},
                     {"sinir", "Adet (bu yuvada en çok levha, boş = 9999)", "tamsayi", {}},
                     {"adet", "Toplam (stok adedi, boş = sonsuz)", "tamsayi", {}},
                     {"artik", "Artık (kalan) plaka", "onay", {}}};
        f.degerler = bas;
        r = ayar_formu_ac(y_, pen, f);
        _grab_geri();
    }
    if (!r || !r->is_object()) return;
    const Json& d = *r;
    // A size must be above zero: empty, zero or negative keeps the row as it
    // was; so does a count below zero (no sheet of the plate would be used).
    for (const char* k : {"genislik", "yukseklik"})
        if (!d.contains(k) || !d[k].is_number() || !(d[k].get<double>() > 0.0)) return;
    for (const char* k : {"sinir", "adet"})
        if (d.contains(k) && d[k].is_number() && d[k].get<double>() < 0.0) return;
    const std::string ad = d.contains("ad") && d["ad"].is_string() ? kirp(d["ad"].get<std::string>()) : "";
    // A name of blanks alone keeps the old name, so a row does not lose it by accident.
    if (!ad.empty()) s.ad = ad;
    s.genislik = d["genislik"].get<double>();
    s.yukseklik = d["yukseklik"].get<double>();
    // A typed 9999 is treated like an empty field, as the list shows that number for no limit:
    // opening the form and accepting it must not turn a missing limit into a real one.
    if (d.contains("sinir") && d["sinir"].is_number() && d["sinir"].get<long long>() != 9999)
        s.sinir = static_cast<int>(d["sinir"].get<long long>());
    else
        s.sinir.reset();
    if (d.contains("adet") && d["adet"].is_number())
        s.adet = static_cast<int>(d["adet"].get<long long>());
    else
        s.adet.reset();
    s.artik = d.contains("artik") && d["artik"].is_boolean() && d["artik"].get<bool>();
    _listele(i);
}

// True ticks all plates, false clears them, and no value turns each tick over.
void OtomatikYuva::_hepsi(std::optional<bool> deger) {
    // Read before the list is rebuilt, because deleting the rows takes the selection with them.
    const std::optional<int> sec = _secili();
    for (OtoPlaka& p : stoklar) p.stok.aktif = deger ? *deger : !p.stok.aktif;
    _listele(sec);
}

// -1 moves the row up, 1 moves it down; at either end nothing happens. The whole entry is swapped
// with its source index, so results still find their plate after the move.
void OtomatikYuva::_tasi(int yon) {
    const std::optional<int> i = _secili();
    if (!i) return;
    const int j = *i + yon;
    if (j < 0 || j >= static_cast<int>(stoklar.size())) return;
    std::swap(stoklar[static_cast<std::size_t>(*i)], stoklar[static_cast<std::size_t>(j)]);
    _listele(j);
}

// Puts leftover plates first, smallest area at the top, and keeps the others in their order behind
// them. From 3000 x 1500, leftover 800 x 500 and leftover 600 x 400 comes 600 x 400 (240000), 800
// x 500 (400000), then the full plate. Leftovers of equal area keep their order.
void OtomatikYuva::_artik_once() {
    std::vector<OtoPlaka> artik, diger;
    for (OtoPlaka& p : stoklar) (p.stok.artik ? artik : diger).push_back(std::move(p));
    std::stable_sort(artik.begin(), artik.end(), [](const OtoPlaka& a, const OtoPlaka& b) {
        return a.stok.genislik * a.stok.yukseklik < b.stok.genislik * b.stok.yukseklik;
    });
    // The entries were moved out above and are mere shells, so they are dropped before the two
    // groups are put back.
    stoklar.clear();
    for (OtoPlaka& p : artik) stoklar.push_back(std::move(p));
    for (OtoPlaka& p : diger) stoklar.push_back(std::move(p));
    _listele(0);
}

// Adds a plate that has no source in the job, so no result is tied to it, and selects it at the
// end of the list.
void OtomatikYuva::_ekle(const std::string& ad, double g, double h) {
    if (!(g > 0.0) || !(h > 0.0)) return;
    stoklar.push_back({Stok(ad, g, h), std::nullopt});
    _listele(static_cast<int>(stoklar.size()) - 1);
}

void OtomatikYuva::_ekle_ozel() {
    const std::optional<Json> r = stok_diyalogu(y_, pen, nullptr);
    // Before the tests, so that the grab comes back after a cancelled dialog as well.
    _grab_geri();
    if (!r || !r->is_object()) return;
    const Json& d = *r;
    if (!d.contains("genislik") || !d["genislik"].is_number() || !d.contains("yukseklik") ||
        !d["yukseklik"].is_number())
        return;
    const double g = d["genislik"].get<double>(), h = d["yukseklik"].get<double>();
    if (!(g > 0.0) || !(h > 0.0)) return;
    // Stays empty when no count was given, which the list shows as an endless stock.
    std::optional<int> adet;
    if (d.contains("adet") && d["adet"].is_number()) adet = static_cast<int>(d["adet"].get<long long>());
    const bool artik = d.contains("artik") && d["artik"].is_boolean() && d["artik"].get<bool>();
    stoklar.push_back(
        {Stok(d.contains("ad") && d["ad"].is_string() ? d["ad"].get<std::string>() : t("Plaka"), g, h, adet, artik),
         std::nullopt});
    _listele(static_cast<int>(stoklar.size()) - 1);
}

// The last remaining row cannot be deleted, so the list always has a plate. The job still holds
// the deleted plate at this point; oto_yuva_uygula refuses the change later if a result on it fits
// no other plate. The row that moves up is selected next.
void OtomatikYuva::_sil() {
    const std::optional<int> i = _secili();
    if (!i || stoklar.size() <= 1 || *i >= static_cast<int>(stoklar.size())) return;
    stoklar.erase(stoklar.begin() + *i);
    _listele(*i);
}

void OtomatikYuva::_siralama() {
    if (!siralama_ayari_) return;
    siralama_ayari_();
    // The settings window was modal over the nesting window: the grab comes back here.
    _grab_geri();
}

// Opens the window and returns when it has closed: true if the choices were stored in the job,
// false if it was cancelled. The window object lives for this one call, and its destructor runs
// after the answer has been taken.
bool otomatik_yuva(tk::Yorumlayici& y, const std::string& ust, Is& is_, int secili_sayisi, const std::string& tur,
                   std::function<void()> siralama_ayari) {
    OtomatikYuva p(y, ust, is_, secili_sayisi, tur, std::move(siralama_ayari));
    return p.bekle();
}

}  // namespace velmorak::dialogs
