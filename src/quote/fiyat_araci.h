// The price tool: watches the folder into which the outside nesting program
// saves its results, takes in every new file (or one opened by hand), prices
// it with the rates and methods of its settings, shows the price (material
// in TL and labour in EUR, never added up), lets the user pick a layout plan
// and writes the quote PDF. It is a frame built into a parent the shell or
// the home screen gives, over the settings dictionary they own.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"
#include "import/fiyat_verisi.h"
#include "quote/fiyat_hesapla.h"
#include "quote/klasor_izleme.h"
#include "quote/kutular.h"
#include "quote/yerlesim_penceresi.h"
#include "quote/yerlesim_plani.h"
#include "tk/tk.h"

namespace velmorak {

struct FiyatAraciBaglantisi {
    // Writes the settings dictionary to the settings file (the shell's store);
    // without it nothing is written.
    std::function<void()> ayarlari_kaydet;
    std::optional<quote::Kutular> kutular;  // no value: the Tk dialogs
    IzlemeAyari izleme;
    PlanSeciciSecenegi plan_secici;
    // Opens the program's settings window (the frame's "Ayarlar").
    std::function<void()> ayarlari_ac;
    // The writable data folder for the plan pictures; empty: program_klasoru().
    std::filesystem::path veri_klasoru;
};

class FiyatAraci {
public:
    // Builds the tool's frame inside `ebeveyn` (not yet packed: see cerceve()).
    // Resumes the stored folder watch when that folder still exists.
    FiyatAraci(tk::Yorumlayici& y, const std::string& ebeveyn, Json& ayarlar, FiyatAraciBaglantisi baglanti = {});
    ~FiyatAraci();
    FiyatAraci(const FiyatAraci&) = delete;
    FiyatAraci& operator=(const FiyatAraci&) = delete;

    const std::string& cerceve() const { return cerceve_; }
    const std::string& klasor_etiketi() const { return klasor_etiketi_; }
    const std::string& durum_etiketi() const { return durum_etiketi_; }
    const std::string& firma_adi_etiketi() const { return firma_adi_etiketi_; }
    const std::string& ayarlar_dugmesi() const { return ayarlar_dugmesi_; }
    // The firm-name line from the firm's name (a warning while it is empty);
    // it follows every change of the name.
    void _firma_adini_guncelle();
    const std::string& sonuc_govdesi() const { return sonuc_govdesi_; }

    // The entries the settings window binds (keys as in the settings).
    std::map<std::string, tk::Degisken<std::string>> oran_degerleri;      // yogunluk kg_fiyati kesim_fiyati delme_fiyati
    std::map<std::string, tk::Degisken<std::string>> gaz_ucret_degerleri;  // oksijen azot hava
    std::map<std::string, tk::Degisken<std::string>> firma_degerleri;      // ad adres telefon eposta
    tk::Degisken<std::string> kar_degeri, iscilik_kar_degeri, kdv_degeri, fiyat_yontemi_degeri,
        malzeme_yontemi_degeri, fire_degeri, malzeme_adi_degeri;
    tk::Degisken<bool> malzeme_dahil_degeri;

    // The tool's operations (main thread).
    void _klasor_sec();
    bool _izlemeyi_baslat();
    void _dosya_elle_ac();
    void _dosyayi_isle(const std::string& dosya_yolu);
    void _hesapla_ve_goster(const std::string& dosya_yolu);
    Oranlar _oranlari_oku(const FiyatVerisi& veri, std::vector<std::string>* okunamayan = nullptr);
    // Copies the price variables into the settings and writes them.
    void _tum_ayarlari_kaydet_sessiz();
    // The settings window's save: the silent save, then the firm line, and
    // the result shown (if any) priced again.
    void _tum_ayarlari_kaydet();
    void _sonucu_ciz(const std::string& dosya_yolu, const FiyatVerisi& veri, const FiyatSonucu& sonuc);
    void _sadece_bilgi_ciz(const std::string& dosya_yolu, const FiyatVerisi& veri);
    void _yerlesim_plani_sec(const std::string& dosya_yolu);
    void _yerlesim_plani_secildi(const std::string& kaynak, const PlanSatiri& secilen, const PlanVerisi& veri);
    void _pdf_olustur(const std::string& dosya_yolu, const FiyatVerisi& veri, const FiyatSonucu& sonuc,
                      bool tum_yerlesimler = false);
    std::vector<std::pair<std::string, std::optional<PlanSatiri>>> _tum_yerlesim_pnglerini_hazirla(
        const std::string& dosya_yolu);

    // State the tests and the shell look at.
    const std::optional<FiyatVerisi>& son_veri() const { return son_veri_; }
    const std::string& son_dosya_yolu() const { return son_dosya_yolu_; }
    const std::optional<Oranlar>& son_oranlar() const { return son_oranlar_; }
    const std::optional<std::string>& secili_yerlesim_png() const { return secili_yerlesim_png_; }
    const std::optional<PlanSatiri>& secili_yerlesim_bilgi() const { return secili_yerlesim_bilgi_; }
    const KlasorIzleyici* izleyici() const { return izleyici_.get(); }

private:
    std::filesystem::path veri_klasoru() const;
    void temizle_govde();
    // The scroll region and bar of the result area, after its content or
    // its room changed.
    void _sonuc_kaydirmasi();
    std::string etiket(const std::string& ust, const std::string& ad);
    void dosya_satiri(const std::string& dosya_yolu);
    void bilgi_kutusu(const std::string& ust, const FiyatVerisi& veri, bool sure_satiri);
    // `veri` with the name of the price tool's field in place of the file's
    // while the field holds one.
    FiyatVerisi malzeme_adi_ile(const FiyatVerisi& veri) const;

    tk::Yorumlayici& y_;
    Json& ayarlar_;
    FiyatAraciBaglantisi baglanti_;
    quote::Kutular kutular_;
    std::string sonuc_tuvali_, sonuc_kaydirma_;
    bool kaydirma_gorunur_ = false;
    std::string kok_, cerceve_, klasor_etiketi_, durum_etiketi_, sonuc_govdesi_, firma_adi_etiketi_, ayarlar_dugmesi_;
    std::optional<FiyatVerisi> son_veri_;
    std::string son_dosya_yolu_;
    std::optional<Oranlar> son_oranlar_;
    // The labels of the settings the last pricing could not read (priced as 0).
    std::vector<std::string> son_okunamayan_;
    std::optional<std::string> secili_yerlesim_png_;
    std::optional<PlanSatiri> secili_yerlesim_bilgi_;
    std::string secili_yerlesim_kaynagi_;  // the file the chosen plan belongs to
    std::unique_ptr<KlasorIzleyici> izleyici_;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
    int sayac_ = 0;
};

}  // namespace velmorak
