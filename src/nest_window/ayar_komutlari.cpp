// Settings commands of the nesting window: the defaults of new jobs, the
// technology lookup, the automatic cutting-layer parameter, applying a
// technique dialog's result, the ribbon's technique flags and the display
// switches. A change of the job's settings or material takes no undo step
// (undo brings back sheets and quantities, not settings), but marks the job
// changed: they are saved in the project file, and closing would otherwise
// lose them without a question.
#include <cmath>

#include "cam/makine_ciktisi.h"
#include "core/dil.h"
#include "cam/parametre.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/nest_diyaloglar.h"
#include "core/errors.h"
#include "core/text.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/varsayilanlar.h"

namespace velmorak::nest {

void NestPenceresi::_varsayilanlari_yukle() { varsayilanlari_uygula(*is_, kabuk ? kabuk->ayarlar() : nullptr, true); }

void NestPenceresi::_varsayilanlari_kaydet() {
    Json* a = kabuk ? kabuk->ayarlar() : nullptr;
    // Without a shell there is no settings store, and the job's values stay with the job alone.
    if (!a) return;
    varsayilanlari_sakla(a, *is_);
    try {
        kabuk->ayarlari_yaz();
    } catch (const std::exception&) {
        // the values stay in memory for the next write
    }
}

Json NestPenceresi::teknoloji() {
    Json makine = Json::object();
    // If the library cannot be read, the lookup goes on with an empty machine record.
    try {
        makine = Kutuphane::ortak().makine_kopyasi();
    } catch (const std::exception&) {
    }
    return nest::teknoloji(*is_, kabuk ? kabuk->ayarlar() : nullptr, makine);
}

// Gives the cutting layer the library parameter that fits the job's material. True means one was
// assigned just now; false covers a layer that already had one, an unreadable thickness and no
// match alike, so a caller who needs the difference must look at the layer itself.
bool NestPenceresi::_param_otomatik(bool sessiz) {
    const Json& kp = is_->katman_parametreleri;
    if (kp.is_object() && kp.contains("kesim") && truthy(kp["kesim"])) return false;
    const Json kal = is_->malzeme.value("kalinlik", Json(0.0));
    // A missing, null or empty thickness counts as 0, while text that is no number ends the
    // search.
    const std::optional<double> k = kal.is_null() || (kal.is_string() && kal.get<std::string>().empty())
                                        ? std::optional<double>(0.0)
                                        : as_number(kal);
    if (!k || !std::isfinite(*k)) return false;
    const Json gj = is_->malzeme.value("gaz", Json(""));
    const std::string gaz = kucuk_harf(gj.is_string() ? gj.get<std::string>() : std::string());
    const Json ad = is_->malzeme.value("ad", Json(nullptr));
    std::vector<Json> adaylar;
    try {
        adaylar = Kutuphane::ortak().uygunlar(ad, Json(*k), Json(gaz));
    } catch (const std::exception&) {
        return false;
    }
    for (const Json& r : adaylar) {
        const Json rk = r.value("kalinlik", Json(0.0));
        // An unreadable thickness in a candidate becomes NaN. Comparing NaN is false, so such a
        // candidate is passed over instead of being taken for 0.
        const double rkal = rk.is_null() || (rk.is_string() && rk.get<std::string>().empty())
                                ? 0.0
                                : as_number(rk).value_or(std::nan(""));
        const Json rg = r.value("gaz", Json(""));
        // The library's candidates are narrowed to the same thickness and the same gas, ignoring
        // case, and the first one wins. For a 3 mm job a 3.2 mm entry does not count, as the two
        // may differ by less than a millionth only.
        if (std::fabs(rkal - *k) < 0.000001 && kucuk_harf(rg.is_string() ? rg.get<std::string>() : "") == gaz) {
            if (!is_->katman_parametreleri.is_object()) is_->katman_parametreleri = Json::object();
            is_->katman_parametreleri["kesim"] = r;
            if (!sessiz) log("Kesim katmanına parametre atandı: " + oldugu_gibi(r.value("ad", std::string())));
            return true;
        }
    }
    return false;
}

// Takes over a dialog's answer. Keys the job does not have and null values are skipped, so a
// dialog can return more than the settings hold without adding to them. A cancelled dialog gives
// no object and nothing happens, not even the message.
void NestPenceresi::_ayar_uygula(const std::optional<Json>& sonuc, const std::string& mesaj) {
    if (!sonuc || !sonuc->is_object()) return;
    // Compared first and written second, so confirming a dialog without a change does not mark the
    // job as changed. The steps after the block run in either case.
    bool fark = false;
    for (auto it = sonuc->begin(); it != sonuc->end(); ++it)
        if (is_->ayarlar.contains(it.key()) && !it.value().is_null() && is_->ayarlar[it.key()] != it.value())
            fark = true;
    if (fark) {
        for (auto it = sonuc->begin(); it != sonuc->end(); ++it)
            if (is_->ayarlar.contains(it.key()) && !it.value().is_null()) is_->ayarlar[it.key()] = it.value();
        is_->degisti = true;
    }
    _varsayilanlari_kaydet();
    tv.sim.reset();
    log(mesaj);
    motor->gerekirse_yenile();
    _cam_degiskenleri_esitle();
    _degisiklik();
}

// Copies the job's settings into the ribbon's variables, the opposite way to _cam_bayrak. It has
// to run after the settings change in another way, or the next ribbon click would write the old
// values back.
void NestPenceresi::_cam_degiskenleri_esitle() {
    const Json& a = is_->ayarlar;
    // The fallback is what a setting missing from the job means: telafi_goster and delik_once then
    // count as on, the other switches as off.
    auto b = [&](const char* ad, bool vars = false) { return truthy(a.value(ad, Json(vars))); };
    auto m = [&](const char* ad) {
        const Json v = a.value(ad, Json(""));
        // A value that is not a string is shown as its JSON text, so a number in a text setting
        // does not throw.
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    giris_aktif_var.ata(b("giris_aktif"));
    baslangic_var.ata(m("baslangic"));
    kerf_aktif_var.ata(b("kerf_aktif"));
    telafi_goster_var.ata(b("telafi_goster", true));
    mikro_aktif_var.ata(b("mikro_aktif"));
    sogutma_aktif_var.ata(b("sogutma_aktif"));
    kapama_var.ata(as_number(a.value("kapama", Json(0.0))).value_or(0.0));
    sira_var.ata(m("sira_yontemi"));
    delik_once_var.ata(b("delik_once", true));
    // Spacing and edge margin are text with the unit attached, for display; _cam_bayrak does not
    // read these two back.
    aralik_var.ata(sayi_metni(as_number(a.value("parca_araligi", Json(0.0))).value_or(0.0)) + "mm");
    kenar_var.ata(sayi_metni(as_number(a.value("kenar_payi", Json(0.0))).value_or(0.0)) + "mm");
    giris_tipi_var.ata(m("giris_tipi"));
    kerf_mod_var.ata(m("kerf_mod"));
    sogutma_giris_var.ata(b("sogutma_giriste"));
    kapama_tipi_var.ata(m("kapama_tipi"));
    // The canvas keeps its own copy of this switch, so it has to be set along with the ribbon's.
    tv.telafi_goster = telafi_goster_var.al();
}

void NestPenceresi::_cam_bayrak() {
    // Starts from a full copy, so the settings without a ribbon variable here keep their values,
    // and one comparison of the whole tells whether anything changed.
    Json yeni = is_->ayarlar;
    yeni["giris_aktif"] = giris_aktif_var.al();
    yeni["baslangic"] = baslangic_var.al();
    yeni["kerf_aktif"] = kerf_aktif_var.al();
    yeni["mikro_aktif"] = mikro_aktif_var.al();
    yeni["sogutma_aktif"] = sogutma_aktif_var.al();
    yeni["kapama"] = kapama_var.al();
    yeni["delik_once"] = delik_once_var.al();
    yeni["giris_tipi"] = giris_tipi_var.al();
    yeni["kerf_mod"] = kerf_mod_var.al();
    yeni["sogutma_giriste"] = sogutma_giris_var.al();
    yeni["kapama_tipi"] = kapama_tipi_var.al();
    yeni["sira_yontemi"] = sira_var.al();
    const bool fark = yeni != is_->ayarlar;
    if (fark) {
        is_->ayarlar = std::move(yeni);
        is_->degisti = true;
    }
    _varsayilanlari_kaydet();
    tv.sim.reset();
    log("Kesim yolu ayarı güncellendi.");
    // A cut-path switch changes what is drawn, not where copies stand: a
    // redraw, and the title for the changed mark.
    _ciz();
    if (fark) _baslik_yaz();
}

void NestPenceresi::_telafi_goster_degisti() {
    const bool acik = telafi_goster_var.al();
    is_->ayarlar["telafi_goster"] = acik;
    tv.telafi_goster = acik;
    if (acik) {
        if (const Levha* l = levha()) {
            // A hint for the case where the switch goes on but the sheet has nothing to show for
            // it. If the check throws, that counts as nothing found; the switch itself has already
            // been set.
            bool var = false;
            try {
                var = telafi_var(*is_, *l);
            } catch (const std::exception&) {
            }
            if (!var)
                log("Bu yerleşimde telafi yok — Telafi ▾ ile tümüne / geçerliye / seçili parçalara uygulayabilirsiniz.");
        }
    }
    _varsayilanlari_kaydet();
    _ciz();
}

void NestPenceresi::_etiket_degisti() {
    tv.etiket_goster = etiket_var.al();
    _ciz();
}

}  // namespace velmorak::nest

namespace velmorak::nest {

using dialogs::KatmanParametreleri;
using dialogs::malzeme_diyalogu;
using dialogs::teknoloji_diyalogu;
using dialogs::YOGUNLUKLAR;

namespace {

// Null, empty text and text that is no number all give 0, so two materials without a usable
// thickness compare as equal.
double kalinlik_sayisi(const Json& v) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return 0.0;
    return as_number(v).value_or(0.0);
}

}  // namespace

void NestPenceresi::_malzeme_ayari() {
    const std::optional<Json> s = malzeme_diyalogu(y, pen_, is_->malzeme, {"oksijen", "azot", "hava"});
    if (!s || !s->is_object()) return;
    Json m = is_->malzeme;
    // A name that is not text is treated like an empty one, and the job then keeps the name it
    // had.
    const std::string ad = s->value("ad", Json("")).is_string() ? s->value("ad", std::string()) : std::string();
    if (!ad.empty()) m["ad"] = ad;
    const double k = kalinlik_sayisi(s->value("kalinlik", Json(nullptr)));
    // Infinite and NaN values are stored as 0, the same as no thickness.
    m["kalinlik"] = std::isfinite(k) && k != 0.0 ? k : 0.0;
    if (s->contains("gaz")) m["gaz"] = (*s)["gaz"];
    if (m != is_->malzeme) {
        is_->malzeme = std::move(m);
        is_->degisti = true;
    }
    // The density follows the name even if the material did not change. A name that is not in the
    // table leaves the shell's density as it is.
    if (!ad.empty() && kabuk)
        for (const auto& [isim, yogunluk] : YOGUNLUKLAR())
            if (isim == ad) kabuk->yogunluk_ayarla(std::to_string(yogunluk));
    _varsayilanlari_kaydet();
    log("Malzeme: " + oldugu_gibi(is_->gosterilen_malzeme_etiketi()));
    Json& kp = is_->katman_parametreleri;
    if (kp.is_object() && kp.contains("kesim") && truthy(kp["kesim"])) {
        const Json& p = kp["kesim"];
        const Json pg = p.value("gaz", Json(""));
        const Json mg = is_->malzeme.value("gaz", Json(""));
        // The assigned parameter fits if the thickness agrees within a millionth and the gas is
        // the same apart from case: 3 mm "Azot" fits 3 mm "azot", but not 5 mm "azot".
        const bool uymaz =
            std::fabs(kalinlik_sayisi(p.value("kalinlik", Json(nullptr))) -
                      kalinlik_sayisi(is_->malzeme.value("kalinlik", Json(nullptr)))) > 1e-6 ||
            kucuk_harf(pg.is_string() ? pg.get<std::string>() : "") != kucuk_harf(mg.is_string() ? mg.get<std::string>() : "");
        if (uymaz) {
            if (kutular.evet_mi(pen_, "Parametre",
                                "Kesim katmanındaki parametre (" + p.value("ad", std::string()) +
                                    ") yeni malzemeye uymuyor.\nKütüphaneden uygun olan atansın mı?")) {
                // Erased first because _param_otomatik leaves a layer alone that already has a
                // parameter. If the user declines, the old one stays and the call below does
                // nothing.
                kp.erase("kesim");
                is_->degisti = true;  // the layers are saved with the job too
            }
        }
    }
    // A false result may just mean that a parameter was there already, so the layer is looked at
    // before the hint is logged. `kp` is a reference and shows what the call assigned.
    if (!_param_otomatik() && !(kp.is_object() && kp.contains("kesim") && truthy(kp["kesim"])))
        log("Bu malzeme için kütüphanede tam uyan parametre yok — F2 ile atayabilirsiniz.");
    tv.sim.reset();
    _degisiklik();
}

void NestPenceresi::_teknoloji_ayari() {
    const Json& kp = is_->katman_parametreleri;
    // With a parameter on the cutting layer the time comes from there, so the values of this
    // dialog would have no effect. The user is offered the layer dialog instead, and the command
    // ends whatever the answer.
    if (kp.is_object() && kp.contains("kesim") && truthy(kp["kesim"])) {
        if (kutular.evet_mi(pen_, "Teknoloji",
                            "Bu yuvada kesim katmanına parametre atanmış; süre ondan hesaplanıyor.\nKatman "
                            "parametrelerini açmak ister misiniz?"))
            _katman_parametreleri();
        return;
    }
    const Json tek = teknoloji();
    const std::optional<Json> s = teknoloji_diyalogu(y, pen_, tek, gosterilen_malzeme_etiketi(*is_));
    if (!s || !s->is_object()) return;
    std::string anahtar;
    // The values are stored under a key made from the material; when none can be made, the
    // dialog's answer is dropped.
    try {
        anahtar = profil_anahtari(is_->malzeme);
    } catch (const Hata&) {
        return;
    }
    // Keeps "not given" apart from 0, which the lines below treat differently.
    auto sayi = [&](const char* ad) -> std::optional<double> {
        if (!s->contains(ad) || (*s)[ad].is_null()) return std::nullopt;
        return as_number((*s)[ad]);
    };
    Json kayit = Json::object();
    const auto hiz = sayi("hiz"), delme = sayi("delme"), bos = sayi("bos_hareket_hizi");
    // Zero is refused for the two speeds but accepted for "delme": with hiz 0 and delme 0 entered,
    // the speed keeps its former value and delme becomes 0.
    kayit["hiz"] = hiz && *hiz != 0.0 ? *hiz : tek["hiz"].get<double>();
    kayit["delme"] = delme ? *delme : tek["delme"].get<double>();
    kayit["bos_hareket_hizi"] = bos && *bos != 0.0 ? *bos : tek["bos_hareket_hizi"].get<double>();
    Json& o = _ortak();
    if (!o.contains("teknoloji") || !o["teknoloji"].is_object()) o["teknoloji"] = Json::object();
    // The whole record for this material is replaced, which is why the fields left open were
    // filled from the current values above.
    o["teknoloji"][anahtar] = std::move(kayit);
    _varsayilanlari_kaydet();
    tv.sim.reset();
    log("Teknoloji kaydedildi (" + oldugu_gibi(is_->gosterilen_malzeme_etiketi()) + ").");
    _ciz();
}

void NestPenceresi::_katman_parametreleri() {
    Json kanallar = VARSAYILAN_KANALLAR();
    const Json mk = is_->ayarlar.value("makine_kanallar", Json(nullptr));
    // The job's own channels are laid over the defaults, so those it does not name keep their
    // default.
    if (mk.is_object() && !mk.empty())
        for (auto it = mk.begin(); it != mk.end(); ++it) kanallar[it.key()] = it.value();
    std::optional<Json> s;
    {
        // In a block of its own, so the dialog object is destroyed before its answer is worked on.
        KatmanParametreleri w(y, pen_, is_->katman_parametreleri, is_->malzeme, gosterilen_katmanlar(*is_), kanallar);
        s = w.bekle();
    }
    if (!s || !s->is_object()) return;
    Json yeni = Json::object();
    // Layers without a value are left out, so below it is enough to ask whether "kesim" exists.
    for (auto it = s->begin(); it != s->end(); ++it)
        if (truthy(it.value())) yeni[it.key()] = it.value();
    if (yeni != is_->katman_parametreleri) {
        // Taken before the change, and only when there is one, so confirming the dialog as it was
        // adds no undo step.
        _kaydet_geri();
        is_->katman_parametreleri = std::move(yeni);
    }
    tv.sim.reset();
    const Json& k = is_->katman_parametreleri;
    if (k.contains("kesim")) {
        std::string ad = k["kesim"].value("ad", std::string());
        // A parameter without a name is reported by its material instead.
        if (ad.empty()) ad = k["kesim"].value("malzeme", std::string());
        log(t_doldur("Katman parametreleri güncellendi — kesim: {0}.", {oldugu_gibi(ad)}));
    } else {
        log(t("Katman parametreleri güncellendi (kesim katmanı boş)."));
    }
    _degisiklik();
}

}  // namespace velmorak::nest
