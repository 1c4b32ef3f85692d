// The price tool (see fiyat_araci.h).
#include "quote/fiyat_araci.h"

#include <cstdio>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "core/text.h"
#include "import/nrp2_oku.h"
#include "quote/bicim.h"
#include "quote/fiyat_metinleri.h"
#include "quote/teklif_pdf.h"
#include "system/uygulama_yollari.h"
#include "ui/simge.h"

namespace velmorak {

namespace fs = std::filesystem;

namespace {

// Reads a setting as text whatever JSON type it was stored with. A missing key, null, a list, an
// object, or an `a` that is no object gives varsayilan, so callers need no checks of their own.
std::string ayar_metni(const Json& a, const char* anahtar, const std::string& varsayilan) {
    if (!a.is_object() || !a.contains(anahtar) || a[anahtar].is_null()) return varsayilan;
    const Json& d = a[anahtar];
    if (d.is_string()) return d.get<std::string>();
    // is_number() is also true for whole numbers, so they are caught first and written without
    // passing through double.
    if (d.is_number_integer()) return std::to_string(d.get<long long>());
    if (d.is_number()) return tek_okunur(kisa_sayi(d.get<double>()));
    if (d.is_boolean()) return d.get<bool>() ? "1" : "0";
    return varsayilan;
}

std::string kirp(const std::string& s) { return std::string(ascii_kirp(s)); }

constexpr const char* GRI_ZEMIN = "#F0F2F5";

tk::Nesne yazi(int boyut, bool kalin = false, bool egik = false) {
    // Bold is tested first and wins when both flags are set.
    if (kalin) return tk::liste("Segoe UI", boyut, "bold");
    if (egik) return tk::liste("Segoe UI", boyut, "italic");
    return tk::liste("Segoe UI", boyut);
}

}  // namespace

// The fields take their first values from the settings, with ayar_metni covering absent ones. The
// labour margin falls back to kar_marji and then to "0", so settings that know a single margin use
// it for both. Material counts as included unless malzeme_dahil is stored with a false value.
FiyatAraci::FiyatAraci(tk::Yorumlayici& y, const std::string& ebeveyn, Json& ayarlar, FiyatAraciBaglantisi b)
    : kar_degeri(y.degisken<std::string>(ayar_metni(ayarlar, "kar_marji", "0"))),
      iscilik_kar_degeri(y.degisken<std::string>(
          ayar_metni(ayarlar, "iscilik_kar_marji", ayar_metni(ayarlar, "kar_marji", "0")))),
      kdv_degeri(y.degisken<std::string>(ayar_metni(ayarlar, "kdv", "0"))),
      fiyat_yontemi_degeri(y.degisken<std::string>(ayar_metni(ayarlar, "fiyat_yontemi", "sure"))),
      malzeme_yontemi_degeri(y.degisken<std::string>(
          ayar_metni(ayarlar, "malzeme_yontemi", std::string(VARSAYILAN_MALZEME_YONTEMI)))),
      fire_degeri(y.degisken<std::string>(ayar_metni(ayarlar, "fire_yuzde", kisa_sayi(VARSAYILAN_FIRE_YUZDE)))),
      // Older files kept the name under "malzeme_adi".
      malzeme_adi_degeri(y.degisken<std::string>(ayar_metni(
          ayarlar, "malzeme_adi_varsayilan", ayar_metni(ayarlar, "malzeme_adi", "Galvaniz Sac")))),
      malzeme_dahil_degeri(y.degisken<bool>(!ayarlar.is_object() || !ayarlar.contains("malzeme_dahil") ||
                                            truthy(ayarlar["malzeme_dahil"]))),
      y_(y),
      ayarlar_(ayarlar),
      baglanti_(std::move(b)) {
    // From here on the settings are indexed by key, which needs an object; anything else is
    // replaced by an empty one.
    if (!ayarlar_.is_object()) ayarlar_ = Json::object();
    // Dialogs supplied by the caller take the place of the Tk ones. baglanti_ is used here because
    // `b` has already been moved from.
    kutular_ = baglanti_.kutular ? *baglanti_.kutular : quote::tk_kutulari(y);
    // Density starts with a value, while the three prices below start empty. Empty is meaningful:
    // _dosyayi_isle fills only empty prices from the opened file.
    oran_degerleri.emplace("yogunluk", y.degisken<std::string>(ayar_metni(ayarlar_, "yogunluk", "7800")));
    for (const char* k : {"kg_fiyati", "kesim_fiyati", "delme_fiyati"})
        oran_degerleri.emplace(k, y.degisken<std::string>(ayar_metni(ayarlar_, k, "")));
    // Without stored gas rates an empty object is searched, so each gas of the table gets its
    // default rate.
    const Json gazlar = ayarlar_.contains("gaz_ucretleri") ? ayarlar_["gaz_ucretleri"] : Json::object();
    for (const auto& [gaz, ucret] : GAZ_VARSAYILAN_SAAT_UCRETI)
        gaz_ucret_degerleri.emplace(std::string(gaz), y.degisken<std::string>(ayar_metni(
                                                          gazlar, std::string(gaz).c_str(), tek_okunur(kisa_sayi(ucret)))));
    const Json firma = ayarlar_.contains("firma") ? ayarlar_["firma"] : Json::object();
    for (const char* k : {"ad", "adres", "telefon", "eposta"})
        firma_degerleri.emplace(k, y.degisken<std::string>(ayar_metni(firma, k, "")));

    // The root's "." is dropped so that the path does not begin with two dots. If the name is
    // taken, underscores are added until it is free, so a second tool in the root becomes
    // ".fiyat_araci_".
    cerceve_ = (ebeveyn == "." ? std::string() : ebeveyn) + ".fiyat_araci";
    while (y.var_mi(cerceve_)) cerceve_ += "_";
    kok_ = ".";
    y.cagir("ttk::frame", cerceve_, "-padding", 10);
    // The toplevel can be asked for only once the frame exists; the dialogs use it as their
    // parent.
    kok_ = y.cagir("winfo", "toplevel", cerceve_).metin();
    // The firm's name heads the frame, so that a quote without a letterhead
    // name is seen before its PDF is made.
    firma_adi_etiketi_ = cerceve_ + ".firma";
    y.cagir("ttk::label", firma_adi_etiketi_, "-text", "", "-font", tk::liste("Segoe UI", 11, "bold"),
            "-foreground", "#1565C0");
    y.cagir("pack", firma_adi_etiketi_, "-anchor", "w", "-pady", "0 2");
    // The heading wraps at the frame's width: in a narrow panel the
    // no-name warning would otherwise be cut off.
    y.bagla(cerceve_, "<Configure>", [this](tk::Olay& o) {
        // The wrap length stays 24 below the frame's width, so 300 wraps at 276. Widths up to 120
        // are skipped, among them the 1 pixel that Tk gives a frame before it is laid out.
        if (o.genislik > 120) y_.cagir(firma_adi_etiketi_, "configure", "-wraplength", o.genislik - 24);
    });
    _firma_adini_guncelle();
    firma_degerleri.at("ad").izle([this](const std::string&) { _firma_adini_guncelle(); });
    const std::string durum_satiri = cerceve_ + ".durum_satiri";
    y.cagir("ttk::frame", durum_satiri);
    y.cagir("pack", durum_satiri, "-fill", "x", "-pady", "0 6");
    durum_etiketi_ = durum_satiri + ".durum";
    y.cagir("ttk::label", durum_etiketi_, "-text", "● İzleme durduruldu", "-foreground", "#DC2626", "-font",
            tk::liste("Segoe UI", 9, "bold"));
    y.cagir("pack", durum_etiketi_, "-side", "left");
    ayarlar_dugmesi_ = durum_satiri + ".ayarlar";
    y.cagir("ttk::button", ayarlar_dugmesi_, "-text", "Ayarlar", "-image", ui::simge(y, "ayar", 16), "-compound",
            "left", "-width", 10, "-command", y.geri_cagri(ayarlar_dugmesi_, [this] {
                if (baglanti_.ayarlari_ac) baglanti_.ayarlari_ac();
            }));
    y.cagir("pack", ayarlar_dugmesi_, "-side", "right");
    const std::string satir = cerceve_ + ".klasor";
    y.cagir("ttk::frame", satir);
    y.cagir("pack", satir, "-fill", "x", "-pady", "0 8");
    // This label is also where the chosen folder is kept: _izlemeyi_baslat reads the path back
    // from its text. Code that writes a folder here must write the bare path, without any
    // decoration.
    klasor_etiketi_ = satir + ".yol";
    y.cagir("ttk::label", klasor_etiketi_, "-text", "(klasör seçilmedi)", "-foreground", "#667085", "-relief",
            "sunken", "-padding", 4);
    y.cagir("pack", klasor_etiketi_, "-side", "left", "-fill", "x", "-expand", 1);
    y.cagir("ttk::button", satir + ".sec", "-text", "Seç", "-width", 6, "-command",
            y.geri_cagri(satir + ".sec", [this] { _klasor_sec(); }));
    y.cagir("pack", satir + ".sec", "-side", "left", "-padx", "4 0");
    y.cagir("ttk::button", cerceve_ + ".elle", "-text", "Bir .nrp2 Dosyasını Elle Aç", "-image",
            ui::simge(y, "ac", 16), "-compound", "left", "-command",
            y.geri_cagri(cerceve_ + ".elle", [this] { _dosya_elle_ac(); }));
    y.cagir("pack", cerceve_ + ".elle", "-fill", "x", "-pady", "0 8");
    y.cagir("ttk::separator", cerceve_ + ".ayrac", "-orient", "horizontal");
    y.cagir("pack", cerceve_ + ".ayrac", "-fill", "x", "-pady", "0 8");
    // The result scrolls inside the column: a priced file with its boxes and
    // four buttons is taller than a laptop screen leaves for it.
    const std::string kap = cerceve_ + ".sonuc_kap";
    y.cagir("frame", kap);
    y.cagir("pack", kap, "-fill", "both", "-expand", 1);
    sonuc_tuvali_ = kap + ".tuval";
    sonuc_kaydirma_ = kap + ".kay";
    y.cagir("canvas", sonuc_tuvali_, "-highlightthickness", 0, "-borderwidth", 0, "-background",
            y.cagir(kap, "cget", "-background"));
    y.cagir("ttk::scrollbar", sonuc_kaydirma_, "-orient", "vertical", "-command", tk::liste(sonuc_tuvali_, "yview"));
    // Canvas and scrollbar are tied in both directions: the bar moves the view through yview, and
    // the canvas reports its position back through set.
    y.cagir(sonuc_tuvali_, "configure", "-yscrollcommand", tk::liste(sonuc_kaydirma_, "set"));
    y.cagir("pack", sonuc_tuvali_, "-side", "left", "-fill", "both", "-expand", 1);
    sonuc_govdesi_ = sonuc_tuvali_ + ".sonuc";
    y.cagir("frame", sonuc_govdesi_);
    // The tag names the embedded frame so that the resize handler below can set its width.
    y.cagir(sonuc_tuvali_, "create", "window", 0, 0, "-window", sonuc_govdesi_, "-anchor", "nw", "-tags", "govde");
    // Redrawing the result changes the body's size, which arrives here and updates the scroll
    // range; the drawing methods need not call it themselves.
    y.bagla(sonuc_govdesi_, "<Configure>", [this](tk::Olay&) { _sonuc_kaydirmasi(); });
    y.bagla(sonuc_tuvali_, "<Configure>", [this](tk::Olay& o) {
        // The body follows the canvas width. A canvas does not stretch an embedded window on its
        // own, and rows packed with fill would otherwise stop at the body's natural width.
        y_.cagir(sonuc_tuvali_, "itemconfigure", "govde", "-width", o.genislik);
        _sonuc_kaydirmasi();
    });
    y.tekerlek_kaydet(sonuc_tuvali_, [this](const tk::TekerlekOlayi& o) {
        // While the bar is hidden the whole result fits, so the wheel must not push it out of
        // place.
        if (!o.yatay && kaydirma_gorunur_)
            y_.cagir(sonuc_tuvali_, "yview", "scroll", o.adim, "units");
    });
    // The hint is a child of the result body, so the first drawing removes it through
    // temizle_govde.
    y.cagir("label", sonuc_govdesi_ + ".ipucu", "-text", "Henüz bir dosya işlenmedi.", "-fg", "#94A3B8");
    y.cagir("pack", sonuc_govdesi_ + ".ipucu", "-anchor", "w");

    // The stored watch resumes only when its folder still exists.
    const std::string kayitli = ayar_metni(ayarlar_, "izlenen_klasor", "");
    std::error_code ec;
    // With the error_code form a folder that cannot be examined counts as absent, and the
    // constructor does not throw for it.
    if (!kayitli.empty() && fs::is_directory(kayitli, ec)) {
        y.cagir(klasor_etiketi_, "configure", "-text", tk::Ham{kayitli});
        _izlemeyi_baslat();
    }
}

FiyatAraci::~FiyatAraci() {
    // The thread stops first; hand-overs already queued find the tool gone.
    izleyici_.reset();
    *canli_ = false;
    // An exception that leaves a destructor ends the program, so a failure while destroying the
    // frame is swallowed.
    try {
        if (y_.var_mi(cerceve_)) y_.cagir("destroy", cerceve_);
    } catch (...) {
    }
}

void FiyatAraci::_firma_adini_guncelle() {
    // Trimmed first, so a name made of blanks counts as missing and shows the warning.
    const std::string ad = kirp(firma_degerleri.at("ad").al());
    if (ad.empty())
        y_.cagir(firma_adi_etiketi_, "configure", "-text", "⚠ Firma adı girilmedi (Ayarlar'dan ekleyin)");
    else
        y_.cagir(firma_adi_etiketi_, "configure", "-text", tk::Ham{ad});
}

fs::path FiyatAraci::veri_klasoru() const {
    return baglanti_.veri_klasoru.empty() ? program_klasoru() : baglanti_.veri_klasoru;
}

// --- intake -----------------------------------------------------------------------------

void FiyatAraci::_klasor_sec() {
    const std::string k = kutular_.klasor_sec(kok_, "CypNest'in .nrp2 kaydettiği klasörü seçin");
    if (k.empty()) return;
    // The label has to be set before _izlemeyi_baslat, which takes the folder from it. The choice
    // is saved before the watch starts, so it is kept even when starting fails.
    y_.cagir(klasor_etiketi_, "configure", "-text", tk::Ham{k});
    ayarlar_["izlenen_klasor"] = k;
    if (baglanti_.ayarlari_kaydet) baglanti_.ayarlari_kaydet();
    _izlemeyi_baslat();
}

// Starts watching the folder named in the label. On false the status line is left as it was,
// because it changes only after baslat() has succeeded.
bool FiyatAraci::_izlemeyi_baslat() {
    const std::string k = y_.cagir(klasor_etiketi_, "cget", "-text").metin();
    std::error_code ec;
    if (k.empty() || !fs::is_directory(k, ec)) return false;
    // The watcher is built once and kept; choosing another folder later calls baslat() on the same
    // object with the new path.
    if (!izleyici_) {
        // The thread only hands paths over; the main thread takes them in, in order.
        std::weak_ptr<bool> canli = canli_;
        // The raw pointer is followed only after the weak_ptr has found the flag alive and still
        // true. A path posted just before the tool was destroyed is therefore dropped. The lambda
        // copies yol because it runs after the watcher's call has returned.
        FiyatAraci* arac = this;
        izleyici_ = std::make_unique<KlasorIzleyici>(
            [canli, arac](const std::string& yol) {
                tk::post_to_main([canli, arac, yol] {
                    if (auto c = canli.lock(); c && *c) arac->_dosyayi_isle(yol);
                });
            },
            baglanti_.izleme);
    }
    if (!izleyici_->baslat(k)) return false;
    y_.cagir(durum_etiketi_, "configure", "-text", "● İzleniyor...", "-foreground", "#16A34A");
    return true;
}

void FiyatAraci::_dosya_elle_ac() {
    const std::string yol = kutular_.dosya_ac(kok_);
    // An empty path means the dialog was cancelled. Otherwise the file goes the same way as one
    // found by the watcher.
    if (!yol.empty()) _dosyayi_isle(yol);
}

// Makes a file the current one: read it, forget the plan chosen earlier, fill empty prices from
// it, then price and draw. Nothing is replaced until reading has succeeded, so after a failure the
// previous file stays current and on screen.
void FiyatAraci::_dosyayi_isle(const std::string& dosya_yolu) {
    std::optional<FiyatVerisi> veri;
    std::string neden;
    try {
        veri = nrp2_oku(dosya_yolu);
    } catch (const std::exception& e) {
        // A damaged package is a file that cannot be read, not a program fault.
        neden = e.what();
    }
    // Reading can fail in two ways: by an exception, whose text is added to the message, or by an
    // empty result, where neden is empty and only the file name is shown.
    if (!veri) {
        kutular_.mesaj(kok_, "hata", "Hata",
                       t("Dosya okunamadı:") + "\n" + taban_ad(dosya_yolu) + (neden.empty() ? "" : "\n" + neden));
        return;
    }
    son_veri_ = std::move(veri);
    son_dosya_yolu_ = dosya_yolu;
    // The chosen plan belonged to the file shown before. It is cleared even when the same path is
    // read again, since the contents may have changed.
    secili_yerlesim_png_.reset();
    secili_yerlesim_bilgi_.reset();
    secili_yerlesim_kaynagi_.clear();
    if (son_veri_->ayarlar) {
        const FiyatAyarlari& a = *son_veri_->ayarlar;
        const std::pair<const char*, std::optional<double>> dosyadan[] = {
            {"kg_fiyati", a.kg_fiyati}, {"kesim_fiyati", a.kesim_fiyati}, {"delme_fiyati", a.delme_fiyati}};
        for (const auto& [anahtar, deger] : dosyadan) {
            auto& d = oran_degerleri.at(anahtar);
            // A typed price wins over the file's. Once filled, the field is no longer empty, so
            // the price of a later file does not replace it: after 30 was taken from one file, a
            // second file with 35 still leaves 30.
            if (ascii_kirp(d.al()).empty() && deger) d.ata(tek_okunur(kisa_sayi(*deger)));
        }
    }
    _hesapla_ve_goster(dosya_yolu);
}

// --- pricing ----------------------------------------------------------------------------

Oranlar FiyatAraci::_oranlari_oku(const FiyatVerisi& veri, std::vector<std::string>* okunamayan) {
    // Only the texts are gathered here. Names of entries that hold no number are collected in
    // okunamayan by the function called at the end.
    OranMetinleri m;
    m.yogunluk = oran_degerleri.at("yogunluk").al();
    m.kg_fiyati = oran_degerleri.at("kg_fiyati").al();
    m.kesim_fiyati = oran_degerleri.at("kesim_fiyati").al();
    m.delme_fiyati = oran_degerleri.at("delme_fiyati").al();
    for (auto& [gaz, d] : gaz_ucret_degerleri) m.gaz_ucretleri[gaz] = d.al();
    // The qualifier selects the free function; the bare name would find this member instead.
    return velmorak::_oranlari_oku(veri, m, okunamayan);
}

// Copies the fields into the settings and stores them without a message. Values are saved as
// typed, not as parsed numbers, so an entry that cannot be read comes back unchanged for the user
// to correct.
void FiyatAraci::_tum_ayarlari_kaydet_sessiz() {
    Json firma = Json::object();
    for (const char* k : {"ad", "adres", "telefon", "eposta"}) firma[k] = firma_degerleri.at(k).al();
    // The whole object is replaced, so keys under "firma" other than the four written above are
    // not kept.
    ayarlar_["firma"] = firma;
    ayarlar_["malzeme_adi_varsayilan"] = malzeme_adi_degeri.al();
    ayarlar_.erase("malzeme_adi");  // the older key, now carried by the one above
    Json gaz = Json::object();
    for (const auto& g : GAZ_VARSAYILAN_SAAT_UCRETI) {
        const std::string ad(g.first);
        // at() throws for an unknown gas. It finds each one because the constructor filled the map
        // from the same table; the two loops must keep using the same source.
        gaz[ad] = gaz_ucret_degerleri.at(ad).al();
    }
    ayarlar_["gaz_ucretleri"] = gaz;
    for (const char* k : {"yogunluk", "kg_fiyati", "kesim_fiyati", "delme_fiyati"})
        ayarlar_[k] = oran_degerleri.at(k).al();
    ayarlar_["malzeme_dahil"] = malzeme_dahil_degeri.al();
    ayarlar_["kar_marji"] = kar_degeri.al();
    ayarlar_["iscilik_kar_marji"] = iscilik_kar_degeri.al();
    ayarlar_["kdv"] = kdv_degeri.al();
    ayarlar_["fiyat_yontemi"] = fiyat_yontemi_degeri.al();
    ayarlar_["malzeme_yontemi"] = malzeme_yontemi_degeri.al();
    ayarlar_["fire_yuzde"] = fire_degeri.al();
    // The settings are complete at this point, so the callback is called once, after the last
    // field.
    if (baglanti_.ayarlari_kaydet) baglanti_.ayarlari_kaydet();
}

void FiyatAraci::_tum_ayarlari_kaydet() {
    _tum_ayarlari_kaydet_sessiz();
    _firma_adini_guncelle();
    // The result on screen is priced again with what was just saved.
    if (son_veri_) _hesapla_ve_goster(son_dosya_yolu_);
}

// Saves the settings, prices the current record and draws it. It works on son_veri_ and does not
// read the file again; dosya_yolu only labels the drawing and is handed to its buttons.
void FiyatAraci::_hesapla_ve_goster(const std::string& dosya_yolu) {
    if (!son_veri_) return;
    _tum_ayarlari_kaydet_sessiz();
    // A record that cannot be priced gets the information view and leaves before any rate is read.
    if (!son_veri_->fiyat_hesaplanabilir) {
        _sadece_bilgi_ciz(dosya_yolu, *son_veri_);
        return;
    }
    std::vector<std::string>& okunamayan = son_okunamayan_;
    // The calls below all add to this list, so it is emptied first; otherwise entries from an
    // earlier pricing would still be reported. _sonucu_ciz reads it afterwards to build its
    // warning.
    okunamayan.clear();
    const Oranlar oranlar = _oranlari_oku(*son_veri_, &okunamayan);
    // Kept for _pdf_olustur, which passes the rates to the quote together with the result.
    son_oranlar_ = oranlar;
    FiyatSecenekleri s;
    s.kar_marji_yuzde = fiyat_ayari_degeri("kar_marji", kar_degeri.al(), &okunamayan);
    s.iscilik_kar_marji_yuzde = fiyat_ayari_degeri("iscilik_kar_marji", iscilik_kar_degeri.al(), &okunamayan);
    s.kdv_yuzde = fiyat_ayari_degeri("kdv", kdv_degeri.al(), &okunamayan);
    s.malzeme_dahil = malzeme_dahil_degeri.al();
    s.yontem = fiyat_yontemi_degeri.al();
    s.malzeme_yontemi = malzeme_yontemi_degeri.al();
    s.fire_yuzde = fiyat_ayari_degeri("fire_yuzde", fire_degeri.al(), &okunamayan);
    const FiyatSonucu sonuc = fiyat_hesapla(*son_veri_, oranlar, s);
    _sonucu_ciz(dosya_yolu, *son_veri_, sonuc);
}

// --- views ------------------------------------------------------------------------------

void FiyatAraci::temizle_govde() {
    // Destroying a child also destroys everything inside it, so going through the direct children
    // is enough.
    for (const std::string& c : y_.cagir("winfo", "children", sonuc_govdesi_).metinler()) y_.cagir("destroy", c);
    // A new result starts at its top, even when the previous one was scrolled down.
    y_.cagir(sonuc_tuvali_, "yview", "moveto", 0);
}

void FiyatAraci::_sonuc_kaydirmasi() {
    // Size events can still arrive while the widgets are being torn down; asking a destroyed
    // canvas for its height would be a Tcl error.
    if (!y_.var_mi(sonuc_tuvali_)) return;
    // reqheight is what the contents ask for, while height is what the canvas has been given. With
    // 900 asked and 600 given the bar appears; with 400 asked it is hidden.
    const long long govde = y_.cagir("winfo", "reqheight", sonuc_govdesi_).tam();
    const long long gorunen = y_.cagir("winfo", "height", sonuc_tuvali_).tam();
    y_.cagir(sonuc_tuvali_, "configure", "-scrollregion", tk::liste(0, 0, 0, govde));
    // The bar shows only while the result is taller than its room.
    const bool gerek = gorunen > 1 && govde > gorunen;
    if (gerek && !kaydirma_gorunur_) {
        // The packer hands out space in order, so the bar goes before the canvas; packed after it,
        // the bar could get no room when the column is narrow.
        y_.cagir("pack", sonuc_kaydirma_, "-side", "right", "-fill", "y", "-before", sonuc_tuvali_);
    } else if (!gerek && kaydirma_gorunur_) {
        y_.cagir("pack", "forget", sonuc_kaydirma_);
        // The contents fit again, so an old scroll offset must not hide their first rows.
        y_.cagir(sonuc_tuvali_, "yview", "moveto", 0);
    }
    // Remembering the state means the bar is packed or forgotten only when the need changes, not
    // on each size event. The wheel handler reads it too.
    kaydirma_gorunur_ = gerek;
}

std::string FiyatAraci::etiket(const std::string& ust, const std::string& ad) {
    // The counter is not reset between drawings, so a new widget does not reuse the path of one
    // from an earlier result: "dosya1" may be followed by "bilgi2", and after a redraw by
    // "dosya9".
    return ust + "." + ad + std::to_string(++sayac_);
}

void FiyatAraci::dosya_satiri(const std::string& dosya_yolu) {
    const std::string dosya = etiket(sonuc_govdesi_, "dosya");
    y_.cagir("label", dosya, "-text", tk::Ham{taban_ad(dosya_yolu)}, "-font", yazi(9, true), "-wraplength", 350,
             "-justify", "left");
    y_.cagir("pack", dosya, "-anchor", "w", "-pady", "0 6");
}

// Returns a copy in which the name from the settings field replaces the file's, together with the
// flag that says so. A blank field keeps the file's name. The information box and the quote both
// use this method, so they agree on the name.
FiyatVerisi FiyatAraci::malzeme_adi_ile(const FiyatVerisi& veri) const {
    FiyatVerisi v = veri;
    if (std::string ad = kirp(malzeme_adi_degeri.al()); !ad.empty()) {
        v.malzeme_adi = std::move(ad);
        v.malzeme_adi_fiyat_aracindan = true;
    }
    return v;
}

// Serves both views: with sure_satiri the cutting time closes the list, without it the gas type is
// listed instead, since the priced view shows the gas on a line of its own.
void FiyatAraci::bilgi_kutusu(const std::string& ust, const FiyatVerisi& veri, bool sure_satiri) {
    const std::string kutu = etiket(ust, "bilgi");
    y_.cagir("frame", kutu, "-bg", GRI_ZEMIN);
    y_.cagir("pack", kutu, "-fill", "x", "-pady", "0 6");
    const std::string ic = kutu + ".ic";
    y_.cagir("frame", ic, "-bg", GRI_ZEMIN);
    y_.cagir("pack", ic, "-fill", "x", "-padx", 8, "-pady", 6);
    // the name as the quote prints it
    const FiyatVerisi adli = malzeme_adi_ile(veri);
    // The name is tested before it is formatted, so a record without one shows a dash.
    const std::string cins = adli.malzeme_adi.empty() ? "—" : oldugu_gibi(gosterilen_malzeme_adi(adli));
    std::vector<std::pair<std::string, std::string>> satirlar = {{"Cins", cins},
                                                                 {"Kalınlık", kalinlik_metni(veri.kalinlik_mm)}};
    if (!sure_satiri) {
        satirlar.push_back(
            {"Gaz Tipi", veri.gaz_tipi.empty() ? "—" : oldugu_gibi(secilen(bas_harf_buyuk(veri.gaz_tipi), {GAZ_LISTESI}))});
    }
    satirlar.push_back({"Plaka Adedi", _plaka_adedi_metni(veri)});
    satirlar.push_back({"Ebat", _ebat_metni(veri)});
    if (sure_satiri) satirlar.push_back({"Kesim Süresi", kesim_suresi_metni(veri.toplam_sure_sn)});
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const std::string r = ic + ".r" + std::to_string(i);
        y_.cagir("frame", r, "-bg", GRI_ZEMIN);
        // Only the cutting time, as the last row of the priced view, gets 2 pixels of extra space
        // above it.
        y_.cagir("pack", r, "-fill", "x", "-pady", sure_satiri && i + 1 == satirlar.size() ? "2 0" : "0 0");
        y_.cagir("label", r + ".ad", "-text", satirlar[i].first, "-bg", GRI_ZEMIN, "-fg", "#667085", "-font", yazi(8),
                 "-width", 11, "-anchor", "w");
        y_.cagir("pack", r + ".ad", "-side", "left");
        // The material and the gas come marked as secilen() gave them; fixed texts are translated.
        y_.cagir("label", r + ".deger", "-bg", GRI_ZEMIN, "-font", yazi(8, true), "-wraplength", 260, "-justify",
                 "left", "-text", satirlar[i].second);
        y_.cagir("pack", r + ".deger", "-side", "left");
    }
}

// Draws a record that has material data but no price: file name, warning, information box and,
// where the record calls for it, the plan button. There is no quote button here.
void FiyatAraci::_sadece_bilgi_ciz(const std::string& dosya_yolu, const FiyatVerisi& veri) {
    temizle_govde();
    const std::string g = sonuc_govdesi_;
    dosya_satiri(dosya_yolu);
    const std::string uyari = etiket(g, "uyari");
    y_.cagir("frame", uyari, "-bg", "#FEF3C7", "-highlightthickness", 1, "-highlightbackground", "#FBBF24");
    y_.cagir("pack", uyari, "-fill", "x", "-pady", "0 8");
    y_.cagir("label", uyari + ".m", "-text",
             tk::Ham{t_doldur("⚠ Bu dosya türünde ({0}) kesim süresi bilgisi yok — fiyat hesaplanamıyor. Sadece "
                              "malzeme bilgisi gösteriliyor.",
                              {veri.dosya_uzantisi.empty() ? std::string("?") : veri.dosya_uzantisi})},
             "-bg", "#FEF3C7", "-fg", "#92400E", "-font", yazi(8), "-wraplength", 340, "-justify", "left");
    y_.cagir("pack", uyari + ".m", "-padx", 8, "-pady", 6);
    bilgi_kutusu(g, veri, false);
    if (_yerlesim_plani_butonu_gerekli_mi(veri)) {
        const std::string b = etiket(g, "plan");
        // The command keeps its own copy of the path, because the parameter is gone by the time
        // the button is pressed.
        y_.cagir("ttk::button", b, "-text", "Yerleşim Planı Seç / Göster", "-image", ui::simge(y_, "yuva", 16),
                 "-compound", "left", "-command",
                 y_.geri_cagri(b, [this, dosya_yolu] { _yerlesim_plani_sec(dosya_yolu); }));
        y_.cagir("pack", b, "-fill", "x", "-pady", "8 0");
    }
}

// Draws a priced record from top to bottom; the order of the pack calls is the order on screen.
// Amounts are taken from `sonuc`, and nothing is priced again here.
void FiyatAraci::_sonucu_ciz(const std::string& dosya_yolu, const FiyatVerisi& veri, const FiyatSonucu& sonuc) {
    temizle_govde();
    const std::string g = sonuc_govdesi_;
    dosya_satiri(dosya_yolu);
    bilgi_kutusu(g, veri, true);

    char yuzde[64];
    // One decimal is kept, and the percent sign stands in front as the sentence has it: 87.46 is
    // shown as %87.5.
    std::snprintf(yuzde, sizeof yuzde, "%.1f", veri.ortalama_kullanim_yuzde);
    const std::string kullanim = etiket(g, "kullanim");
    y_.cagir("label", kullanim, "-text", tk::Ham{t_doldur("Ortalama Kullanım: %{0}", {yuzde})}, "-fg", "#475467", "-font",
             yazi(8));
    y_.cagir("pack", kullanim, "-anchor", "w", "-pady", "0 4");
    const std::string gaz = gaz_kelimesi(veri);
    std::optional<std::string> ucret;
    // A gas without a field of its own leaves ucret empty, which is passed on as such and not as a
    // rate of 0.
    if (auto it = gaz_ucret_degerleri.find(gaz); it != gaz_ucret_degerleri.end()) ucret = it->second.al();
    const std::string gaz_et = etiket(g, "gaz");
    y_.cagir("label", gaz_et, "-fg", "#1565C0", "-font", yazi(8));
    // The rate is shown as typed in its entry.
    if (ucret) y_.cagir(gaz_et, "configure", "-text", tk::Ham{gaz_satiri(gaz, ucret)});
    else y_.cagir(gaz_et, "configure", "-text", gaz_satiri(gaz, ucret));
    y_.cagir("pack", gaz_et, "-anchor", "w", "-pady", "0 8");
    // A stored setting that holds no number is priced as 0, and said so.
    if (!son_okunamayan_.empty()) {
        const std::string ok = etiket(g, "okunamayan");
        y_.cagir("label", ok, "-text", tk::Ham{"⚠ " + okunamayan_fiyat_satiri(son_okunamayan_)}, "-fg", "#B91C1C",
                 "-font", yazi(8), "-wraplength", 340, "-justify", "left");
        y_.cagir("pack", ok, "-anchor", "w", "-pady", "0 8");
    }

    // Material, in lira.
    const MalzemeGrubu& m = sonuc.malzeme;
    const std::string mk = etiket(g, "malzeme");
    y_.cagir("frame", mk, "-bg", "#FFF7ED", "-highlightthickness", 1, "-highlightbackground", "#FDBA74");
    y_.cagir("pack", mk, "-fill", "x", "-pady", "0 6");
    y_.cagir("frame", mk + ".ic", "-bg", "#FFF7ED");
    y_.cagir("pack", mk + ".ic", "-fill", "x", "-padx", 8, "-pady", 6);
    // When the customer supplies the material, a note takes the place of the amount, so that no
    // figure can be taken for a price.
    if (m.dahil) {
        const std::string r = mk + ".ic.satir";
        y_.cagir("frame", r, "-bg", "#FFF7ED");
        y_.cagir("pack", r, "-fill", "x");
        y_.cagir("label", r + ".ad", "-text", "MALZEME", "-bg", "#FFF7ED", "-font", yazi(8, true));
        y_.cagir("pack", r + ".ad", "-side", "left");
        y_.cagir("label", r + ".tutar", "-text", tk::Ham{para_metni("₺", m.toplam)}, "-bg", "#FFF7ED", "-font",
                 yazi(11, true));
        y_.cagir("pack", r + ".tutar", "-side", "right");
        // The amount is still shown when plate sizes or counts are absent, with the warning below
        // it; _pdf_olustur asks about the same flag before it writes a quote.
        if (m.eksik_veri) {
            y_.cagir("label", mk + ".ic.eksik", "-text",
                     "⚠ Bazı plakaların ebadı/adedi dosyada yok — malzeme fiyatı EKSİK hesaplandı, kontrol edin.",
                     "-bg", "#FFF7ED", "-fg", "#B91C1C", "-font", yazi(8), "-wraplength", 330, "-justify", "left");
            y_.cagir("pack", mk + ".ic.eksik", "-anchor", "w", "-pady", "2 0");
        }
    } else {
        y_.cagir("label", mk + ".ic.haric", "-text", "MALZEME: müşteri tedarik edecek", "-bg", "#FFF7ED", "-fg",
                 "#C2410C", "-font", yazi(9, false, true));
        y_.cagir("pack", mk + ".ic.haric", "-anchor", "w");
    }

    // Labour, in euro.
    const IscilikGrubu& i = sonuc.iscilik;
    const std::string ik = etiket(g, "iscilik");
    y_.cagir("frame", ik, "-bg", "#EFF6FF", "-highlightthickness", 1, "-highlightbackground", "#93C5FD");
    y_.cagir("pack", ik, "-fill", "x", "-pady", "0 8");
    y_.cagir("frame", ik + ".ic", "-bg", "#EFF6FF");
    y_.cagir("pack", ik + ".ic", "-fill", "x", "-padx", 8, "-pady", 6);
    // The method is read from the result, not from the settings field, so the line describes the
    // calculation that was made even if the field has changed since.
    const bool metre = i.yontem == "metre";
    const std::string ys = ik + ".ic.yontem";
    y_.cagir("frame", ys, "-bg", "#EFF6FF");
    y_.cagir("pack", ys, "-fill", "x");
    y_.cagir("label", ys + ".ad", "-text", metre ? "Kesim metresi + delme" : "Süre (Kesim Süresi × Saat Ücreti)", "-bg",
             "#EFF6FF", "-fg", "#475467", "-font", yazi(8));
    y_.cagir("pack", ys + ".ad", "-side", "left");
    y_.cagir("label", ys + ".tutar", "-text",
             tk::Ham{para_metni("€", metre ? i.kesim_maliyeti + i.delme_maliyeti : i.sure_maliyeti)}, "-bg", "#EFF6FF",
             "-font", yazi(8));
    y_.cagir("pack", ys + ".tutar", "-side", "right");
    const std::string ts = ik + ".ic.toplam";
    y_.cagir("frame", ts, "-bg", "#EFF6FF");
    y_.cagir("pack", ts, "-fill", "x", "-pady", "2 0");
    y_.cagir("label", ts + ".ad", "-text", "İŞÇİLİK TOPLAM", "-bg", "#EFF6FF", "-font", yazi(8, true));
    y_.cagir("pack", ts + ".ad", "-side", "left");
    // The total comes from the result and is not the line above repeated; the two may differ.
    y_.cagir("label", ts + ".tutar", "-text", tk::Ham{para_metni("€", i.toplam)}, "-bg", "#EFF6FF", "-font",
             yazi(11, true));
    y_.cagir("pack", ts + ".tutar", "-side", "right");

    // Buttons, bound to this drawing's file, record and result.
    const bool plan = _yerlesim_plani_butonu_gerekli_mi(veri);
    // Builds one full-width button. The path comes from etiket(), and the command is moved into
    // the callback registered for that path.
    auto dugme = [&](const std::string& ad, const std::string& metin, const char* simge, std::function<void()> fn,
                     const char* bosluk) {
        const std::string b = etiket(g, ad);
        y_.cagir("ttk::button", b, "-text", metin, "-image", ui::simge(y_, simge, 16), "-compound", "left",
                 "-command", y_.geri_cagri(b, std::move(fn)));
        y_.cagir("pack", b, "-fill", "x", "-pady", bosluk);
    };
    if (plan) dugme("plan", "Yerleşim Planı Seç / Göster", "yuva", [this, dosya_yolu] { _yerlesim_plani_sec(dosya_yolu); }, "2 4");
    dugme("yeniden", "Yeniden Hesapla", "yeniden_yuva", [this, dosya_yolu] { _hesapla_ve_goster(dosya_yolu); }, "2 4");
    // Record and result are captured by value: the quote is made from the figures drawn here, even
    // if the members have been replaced in the meantime.
    dugme("pdf", "PDF Teklif Olarak Kaydet", "teklif",
          [this, dosya_yolu, veri, sonuc] { _pdf_olustur(dosya_yolu, veri, sonuc); }, "0 0");
    if (plan)
        dugme("tum_pdf", "Yerleşimli PDF Teklif Kaydet", "rapor",
              [this, dosya_yolu, veri, sonuc] { _pdf_olustur(dosya_yolu, veri, sonuc, true); }, "4 0");
}

// --- layout plans -----------------------------------------------------------------------

void FiyatAraci::_yerlesim_plani_sec(const std::string& dosya_yolu) {
    std::vector<PlanSatiri> liste;
    try {
        // A list that cannot be read is an error; a list that is read but empty is reported
        // separately below as plain information.
        liste = sonuclari_listele(dosya_yolu);
    } catch (const std::exception& e) {
        kutular_.mesaj(kok_, "hata", "Hata", t("Sonuç listesi okunamadı:") + "\n" + e.what());
        return;
    }
    if (liste.empty()) {
        kutular_.mesaj(kok_, "bilgi", "Bilgi", t("Bu dosyada seçilebilir bir yerleşim sonucu bulunamadı."));
        return;
    }
    // The picker may outlive this call and even the tool, so its answer is checked against the
    // same flag as the watcher's paths.
    std::weak_ptr<bool> canli = canli_;
    YerlesimPenceresi::ac(
        y_, kok_, dosya_yolu, std::move(liste),
        [this, canli](const std::string& kaynak, const PlanSatiri& s, const PlanVerisi& v) {
            if (auto c = canli.lock(); c && *c) _yerlesim_plani_secildi(kaynak, s, v);
        },
        baglanti_.plan_secici);
}

// Draws the picked plan to a PNG and remembers it for the next quote. The picture is made at once,
// so a plan that cannot be drawn is reported here and not while the quote is being written.
void FiyatAraci::_yerlesim_plani_secildi(const std::string& kaynak, const PlanSatiri& secilen, const PlanVerisi& veri) {
    // A picker stays open while other files come in: a plan is kept only for
    // the file the tool shows now.
    if (kaynak != son_dosya_yolu_) {
        kutular_.mesaj(kok_, "bilgi", "Bilgi",
                       t("Bu yerleşim planı artık gösterilen dosyaya ait değil; plan seçilmedi:") + "\n" +
                           taban_ad(kaynak));
        return;
    }
    std::string yol;
    try {
        // The preview has one fixed name, so each choice overwrites the picture of the one before.
        yol = (veri_klasoru() / "yerlesim_onizleme.png").string();
        // The plan's own usage ratio is preferred. If it is absent or 0, the ratio from the list
        // row heads the drawing instead.
        const double oran =
            veri.kullanim_orani && *veri.kullanim_orani != 0.0 ? *veri.kullanim_orani : secilen.kullanim_orani;
        yerlesim_plani_ciz(veri, yol, plan_basligi(secilen.ad, oran));
    } catch (const std::exception& e) {
        kutular_.mesaj(kok_, "hata", "Hata", t("Yerleşim planı çizilemedi:") + "\n" + e.what());
        return;
    }
    // Picture, row and source belong together and are set only after drawing has succeeded.
    // _pdf_olustur compares the source with its own file before using the other two.
    secili_yerlesim_png_ = yol;
    secili_yerlesim_bilgi_ = secilen;
    secili_yerlesim_kaynagi_ = kaynak;
    kutular_.mesaj(kok_, "bilgi", "Seçildi",
                   "\"" + secilen.ad + "\"" +
                       t(" yerleşim planı seçildi — PDF teklif oluşturduğunuzda otomatik eklenecek."));
}

// Draws each plan of the file that has layout data and returns the picture paths with their rows,
// in list order. Exceptions are left to _pdf_olustur, which reports them and restores the cursor.
std::vector<std::pair<std::string, std::optional<PlanSatiri>>> FiyatAraci::_tum_yerlesim_pnglerini_hazirla(
    const std::string& dosya_yolu) {
    const fs::path klasor = veri_klasoru() / "yerlesim_pdf_gecici";
    fs::create_directories(klasor);
    std::error_code ec;
    // Clears pictures left by an earlier quote, which may have had more plans than this one.
    // Errors in listing or deleting are ignored.
    for (fs::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec)) {
        const std::string ad = it->path().filename().string();
        // The length is tested first because size() - 4 would wrap around for a shorter name. The
        // case is folded, so "A.PNG" is removed as well.
        if (ad.size() >= 4 && ascii_kucuk(ad.substr(ad.size() - 4)) == ".png") {
            std::error_code silme;
            fs::remove(it->path(), silme);
        }
    }
    std::vector<std::pair<std::string, std::optional<PlanSatiri>>> liste;
    for (const PlanSatiri& s : sonuclari_listele(dosya_yolu)) {
        const std::optional<PlanVerisi> v = yerlesim_verisi_oku(dosya_yolu, s.index);
        // A row without layout data is skipped, so the result can be shorter than the list or
        // empty.
        if (!v) continue;
        char ad[64];
        // The number is padded to three digits: index 7 gives plan_007.png, while 1200 simply
        // takes four.
        std::snprintf(ad, sizeof ad, "plan_%03lld.png", s.index);
        const std::string yol = (klasor / ad).string();
        yerlesim_plani_ciz(*v, yol, "", 4.5);
        liste.emplace_back(yol, s);
    }
    return liste;
}

// Asks what has to be asked, gathers the plans and writes the quote. The checks that can cancel
// come before the slow drawing, so a user who backs out does not wait for it.
void FiyatAraci::_pdf_olustur(const std::string& dosya_yolu, const FiyatVerisi& veri, const FiyatSonucu& sonuc,
                              bool tum) {
    _tum_ayarlari_kaydet_sessiz();
    // The question matters only when material is part of the price; if the customer supplies it,
    // missing plate data does not change the amount.
    if (sonuc.malzeme.dahil && sonuc.malzeme.eksik_veri &&
        !kutular_.mesaj(kok_, "evet_hayir", "Malzeme verisi eksik",
                        t("Bazı plakaların ebadı veya adedi dosyada bulunamadı; malzeme fiyatı eksik hesaplandı.") +
                            "\n\n" + t("Yine de PDF teklif oluşturulsun mu?")))
        return;
    const std::string hedef = kutular_.pdf_kaydet(kok_, "PDF Teklifi Kaydet", onerilen_teklif_adi(dosya_yolu, tum));
    // An empty path means the save dialog was cancelled; nothing has been written except the
    // settings.
    if (hedef.empty()) return;
    FirmaBilgisi firma{kirp(firma_degerleri.at("ad").al()), kirp(firma_degerleri.at("adres").al()),
                       kirp(firma_degerleri.at("telefon").al()), kirp(firma_degerleri.at("eposta").al())};
    const FiyatVerisi kopya = malzeme_adi_ile(veri);

    // The cursor is only a courtesy, so a failure to change it is swallowed and cannot stop the
    // quote.
    auto imlec = [this](const char* c) {
        try {
            y_.cagir(kok_, "configure", "-cursor", c);
        } catch (...) {
        }
    };
    TeklifSecenekleri s;
    // The chosen plan goes only into a quote of the file it was chosen for.
    if (secili_yerlesim_png_ && secili_yerlesim_kaynagi_ == dosya_yolu) {
        s.yerlesim_png_yolu = secili_yerlesim_png_;
        s.yerlesim_bilgi = secili_yerlesim_bilgi_;
    }
    // The full list is added to the options and does not replace a plan chosen above; both may be
    // set at once.
    if (tum) {
        imlec("watch");
        y_.guncelle_bosta();
        try {
            s.yerlesim_listesi = _tum_yerlesim_pnglerini_hazirla(dosya_yolu);
        } catch (const std::exception& e) {
            // The cursor is restored before the message box opens. Each return inside this block
            // has to do the same, because the reset at the end is not reached.
            imlec("");
            kutular_.mesaj(kok_, "hata", "Hata", t("Yerleşim planları çizilemedi:") + "\n" + e.what());
            return;
        }
        // Without a single drawable plan no quote is written, and the message points to the normal
        // one.
        if (s.yerlesim_listesi->empty()) {
            imlec("");
            kutular_.mesaj(kok_, "bilgi", "Bilgi",
                           t("Bu dosyada PDF'e eklenebilecek yerleşim planı verisi bulunamadı. Normal PDF teklif "
                             "kullanın."));
            return;
        }
    }
    try {
        // If no pricing has stored its rates yet, default rates are passed instead.
        teklif_pdf_olustur(hedef, firma, taban_ad(dosya_yolu), kopya, sonuc, son_oranlar_.value_or(Oranlar{}), s);
        std::string metin = t("PDF teklif kaydedildi:") + "\n" + hedef;
        if (s.yerlesim_listesi && !s.yerlesim_listesi->empty())
            metin += "\n(" + std::to_string(s.yerlesim_listesi->size()) + " " + t("yerleşim planı eklendi") + ")";
        kutular_.mesaj(kok_, "bilgi", "Kaydedildi", metin);
    } catch (const std::exception& e) {
        kutular_.mesaj(kok_, "hata", "Hata", t("PDF oluşturulamadı:") + "\n" + e.what());
    }
    // Reached after success and after a caught failure alike; for a normal quote the cursor was
    // not changed and this has no visible effect.
    imlec("");
}

}  // namespace velmorak
