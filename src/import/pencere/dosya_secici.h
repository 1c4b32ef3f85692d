// The drawing file chooser: a sortable list of one folder's sub-folders and
// drawing files, a line-only preview of the highlighted drawing read on a
// worker thread, and the chosen paths handed back with every analysis the
// preview made (so that the background reader does not read them again).
#pragma once

#include "import/dosya_listesi.h"
#include "tk/tk.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::dosya_listesi {

class DosyaSecici {
public:
    // Builds the window (not yet modal). `klasor` none, empty or not a
    // folder: the home folder.
    DosyaSecici(tk::Yorumlayici& y, std::string ust, std::optional<std::string> klasor = std::nullopt,
                bool coklu = true, Json ayarlar = Json());
    ~DosyaSecici();
    DosyaSecici(const DosyaSecici&) = delete;
    DosyaSecici& operator=(const DosyaSecici&) = delete;

    // Grab, focus and wait until the window is gone.
    void bekle();

    // Widgets and state, for the tests and the picture tool.
    const std::string& pen() const { return pen_; }
    const std::string& agac() const { return agac_; }
    const std::string& onizleme() const { return onizleme_; }
    const std::string& bilgi() const { return bilgi_; }
    const std::string& konum() const { return konum_; }
    const std::string& sira_kutusu() const { return sira_kutusu_; }
    const std::string& ac_dugmesi() const { return ac_; }
    const std::string& klasor() const { return klasor_; }
    std::string ad() const { return ad_var_.al(); }
    void ad_yaz(const std::string& s) { ad_var_.ata(s); }
    const std::vector<std::string>& sonuc() const { return sonuc_; }
    yukleme::Analiz_haritasi analizler() const { return isci_->analizler(); }
    const Onizleyici& onizleyici() const { return *isci_; }

    // The controls' actions.
    void listele();
    void git(const std::string& yol);
    void yukari();
    void sira_sec();
    void baslik_tik(std::string_view sutun);
    void ac();
    std::vector<std::string> secili_dosyalar();

private:
    void secim_degisti();
    void iste(const std::string& yol);
    void kuyruk_oku();
    void goster(const std::string& yol);
    void basliklari_yaz();

    tk::Yorumlayici& y_;
    std::string ust_, pen_, agac_, onizleme_, bilgi_, konum_, sira_kutusu_, filtre_kutusu_, ac_;
    std::string klasor_;
    std::pair<std::string, bool> sira_{"tarih", true};
    std::vector<std::string> sonuc_;
    std::optional<std::string> bekleyen_;
    std::unique_ptr<Onizleyici> isci_;
    tk::Degisken<std::string> konum_var_, sira_var_, ad_var_, filtre_var_;
    tk::Zamanlayici erteleme_, yoklama_;
};

// Opens the chooser modally: (chosen paths, analyses of every file previewed).
std::pair<std::vector<std::string>, yukleme::Analiz_haritasi> dosya_sec(
    tk::Yorumlayici& y, const std::string& ust, std::optional<std::string> klasor = std::nullopt,
    Json ayarlar = Json());

}  // namespace velmorak::dosya_listesi
