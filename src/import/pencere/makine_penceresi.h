// The machine-style import window "İthalat kısmı": the modal file-open
// window laid out like the cutting machine's own file screen. Places on the
// left, the location box with back, up and new-folder buttons on top, the
// folder's drawings and controller packages grouped by date in the middle, a
// line preview with its entity count on the right, file name, file type,
// drawing unit and mode at the bottom. The focused drawing is read and
// checked on the window's preview worker; `sec` hands back the chosen paths,
// the analyses the previews made and the window's options.
#pragma once

#include "import/pencere/makine_ithalat.h"
#include "tk/tk.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmorak::ithalat {

class IthalatPenceresi {
public:
    // Builds the window over `ust` (not yet modal) in `klasor` (none, empty
    // or not a folder: the downloads folder), with the caller's settings
    // (copied; "son_klasorler" feeds quick access, every preview is checked
    // with a copy carrying "birim_modu") and options (copied over the
    // defaults). `okuyucu`: the preview worker's reader (tests).
    IthalatPenceresi(tk::Yorumlayici& y, std::string ust, std::optional<std::string> klasor = std::nullopt,
                     Json ayarlar = Json(), Json secenek = Json(), Onizleyici::Okuyucu okuyucu = {});
    ~IthalatPenceresi();
    IthalatPenceresi(const IthalatPenceresi&) = delete;
    IthalatPenceresi& operator=(const IthalatPenceresi&) = delete;

    // Takes the grab, focuses the list and waits until the window is gone.
    void bekle();

    // What `sec` returns: the analyses of every preview read without
    // error, in path order (none when the final unit option is empty).
    const std::vector<std::string>& sonuc() const { return sonuc_; }
    const Json& secenek() const { return secenek_; }
    yukleme::Analiz_haritasi analizler() const;

    // Widgets and state, for the tests and the picture tool.
    const std::string& pen() const { return p_; }
    const std::string& agac() const { return agac_; }
    const std::string& onizleme() const { return onizleme_; }
    const std::string& bilgi() const { return bilgi_sag_; }
    const std::string& konum() const { return konum_; }
    const std::string& mod_kutusu() const { return mod_cb_; }
    const std::string& tur_kutusu() const { return tur_cb_; }
    const std::string& ad_kutusu() const { return ad_cb_; }
    const std::string& ac_dugmesi() const { return ac_; }
    const std::string& yeni_dugmesi() const { return yeni_; }
    const std::string& yerler() const { return sol_; }
    const std::string& klasor() const { return klasor_; }
    const std::vector<std::string>& gecmis() const { return gecmis_; }
    const std::optional<std::string>& konum_ozel() const { return konum_ozel_; }
    const std::optional<std::string>& bekleyen() const { return bekleyen_; }
    bool onbellekte(const std::string& yol) const { return onbellek_.count(yol) > 0; }
    std::string ad() const { return ad_var_.al(); }
    void ad_yaz(const std::string& s) { ad_var_.ata(s); }
    std::string konum_metni() const { return konum_var_.al(); }
    void birim_sec(const std::string& birim);  // as a click on its radio button
    void grupla_sec(bool acik);                 // as the menu's check entry
    void onizleme_sec(bool acik);               // as the "Preview" check box

    // Message boxes (kind "bilgi", "uyari", "hata") and the new-folder name
    // question; tests put recorders in their place.
    using MesajFn = std::function<void(const std::string& tur, const std::string& baslik, const std::string& metin)>;
    using SorFn = std::function<std::optional<std::string>()>;
    void mesaj_ata(MesajFn f) { mesaj_ = std::move(f); }
    void ad_sor_ata(SorFn f) { ad_sor_ = std::move(f); }

    // The window's actions.
    void git(const std::string& yol, bool gecmise = true);
    void ozel(const std::string& tur);
    void listele();
    void geri();
    void yukari();
    void yeni_klasor();
    void klasor_olustur(const std::string& ad);
    void ag();
    void sirala(const std::string& alan);
    void ac();
    // A double click at the list's height y: into a folder or open a file.
    // True when it acted: the list's own double click (which folds the row
    // now under the pointer) is then not run.
    bool cift_tik(int y);
    std::vector<std::string> secili_dosyalar();
    std::vector<std::string> gorunur_satirlar();

private:
    struct Onizleme_girdisi {
        yukleme::AnalizRef analiz;
        long sayi = 0;
        std::optional<std::string> hata;
    };

    void arayuz();
    void birim_degisti();
    void dogrudan_degisti();
    void secim_degisti();
    void tumunu_sec();
    void ok(int yon, bool ekle);
    void iste(const std::string& yol, const Json& ayar);
    void kuyruk_oku();
    void bos_onizleme();
    void goster(const std::string& yol);
    void na_yaz(const char* metin, const char* renk);
    void dosya_satiri(const std::string& ebeveyn, const Girdi& d);
    void mesaj(const std::string& tur, const std::string& baslik, const std::string& metin);

    tk::Yorumlayici& y_;
    std::string ust_, p_;
    std::vector<std::string> sonuc_;
    Json ayarlar_, secenek_;
    std::string klasor_;
    std::vector<std::string> gecmis_;
    std::map<std::string, Onizleme_girdisi> onbellek_;
    std::optional<std::string> bekleyen_;
    std::optional<std::string> konum_ozel_;
    std::string siralama_ = "tarih";
    std::map<std::string, tk::Resim> simgeler_;
    std::unique_ptr<Onizleyici> isci_;
    tk::Degisken<std::string> konum_var_, mod_var_, ad_var_, tur_var_, birim_var_;
    tk::Degisken<bool> grupla_var_, onizle_var_, dogrudan_var_;
    std::string konum_, mod_cb_, agac_, onizleme_, bilgi_sag_, ad_cb_, tur_cb_, ac_, yeni_, sol_;
    MesajFn mesaj_;
    SorFn ad_sor_;
    tk::Zamanlayici erteleme_, yoklama_;
};

// Asks for one line of text in a small modal window over `ust`; none when
// cancelled.
std::optional<std::string> metin_sor(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                                     const std::string& soru);

// What `sec` hands back; the caller writes the options back after an open.
using Secim = yukleme::Secim;

// Opens the import window modally over `ust` and waits for it.
Secim sec(tk::Yorumlayici& y, const std::string& ust, std::optional<std::string> klasor = std::nullopt,
          Json ayarlar = Json(), Json secenek = Json());

// Puts the window behind the shell's hook `ithalat`: the home screen's new
// nest from drawings opens it (program entry).
void kabuga_bagla();

}  // namespace velmorak::ithalat
