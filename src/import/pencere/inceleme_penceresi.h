// The import review window "Önceden tanımlanan parça — kontrol": the file
// list with thumbnails and state lines, the drawing area (one file, the
// drawing as read beside it, or all files in a grid), the parts and issue
// lists with the fix buttons, the pre-definition settings tabs, adding
// files, the hand-off of all drawings to the drawing editor, and taking the
// parts of the error-free files in.
//
// Every fix is a decision recorded per file and followed by a re-check of
// the drawing already read; nothing is read again. The window-free rules
// live in inceleme_mantik.h, the window sizing in inceleme_boyut.h.
#pragma once

#include "app/kutular.h"
#include "core/arka_is.h"
#include "import/onizleme.h"
#include "editor/cizim_editoru.h"
#include "import/pencere/inceleme_boyut.h"
#include "import/pencere/inceleme_mantik.h"
#include "tk/tk.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::inceleme {

// What the window needs from outside besides the drawings; tests replace
// the message boxes and the chooser (a modal dialog would stop them).
struct Secenekler {
    app::Kutular kutular;  // empty functions: the Tk standard boxes
    std::function<std::pair<std::vector<std::string>, Analiz_haritasi>(
        const std::string& ust, const std::optional<std::string>& klasor, const Json& ayar)>
        dosya_sec;  // empty: the drawing chooser
    // How long the cells of "all files" are drawn at a time between the
    // window's events; a cell at least each time.
    std::chrono::milliseconds hucre_dilimi{40};
};

class OnTanimlama {
public:
    // Builds the window over `ust` on the checked drawings (not yet modal).
    // `ayar_kayit` is the caller's record of remembered choices: the window
    // writes "on_tanim" (applied settings) and "on_tanim_atla" into it,
    // looking the place up at each write (other code adds settings keys
    // while the window waits).
    OnTanimlama(tk::Yorumlayici& y, std::string ust, const Analiz_haritasi& analizler, JsonYeri ayar_kayit = {},
                Secenekler secenek = {});
    ~OnTanimlama();
    OnTanimlama(const OnTanimlama&) = delete;
    OnTanimlama& operator=(const OnTanimlama&) = delete;

    // Grab and wait until the window is gone.
    void bekle();
    bool kapandi() const { return kapandi_; }

    // ---- the result and the state the caller and the tests read
    std::optional<std::vector<ParcaRef>> sonuc;
    Analiz_haritasi analizler;
    std::map<std::string, Json> ayarlar;  // each file's check settings
    Duzeltme duzeltme;
    // Per file, the deletions "Delik içindekileri sil" made and the layer of
    // the hole each was made for (undone when that layer stops being cut).
    std::map<std::string, Delik_silme_katmanlari> delik_silmeleri;
    std::set<std::string> alinan;
    Json ayar;  // the window's settings (the tabs show them)
    std::optional<std::string> aktif;
    bool hepsi = true;
    std::optional<Nokta> vurgu;
    std::optional<std::size_t> secili_parca;
    std::optional<Gorunum> gorunum;
    double K = 1.0;
    bool hazirlaniyor() const { return hazirlaniyor_; }

    // ---- widgets
    std::string p, b_al, dosya_ozet, dosya_liste, cizim_cer, t_ana, t_orj, mesaj, sekme_alan, parca_agac, sorun_agac,
        sorun_aciklama, b_kapat, b_sil, b_isaret, b_kes, b_birak, tur_kutusu;
    std::map<std::string, std::string> sekme_dugmeleri;  // "opt", "harita", "kucuk"
    std::vector<std::string> dosya_sira;                 // rows of the file list
    Sorun_listesi sorunlar;                              // rows of the issue list
    struct Hucre {
        double x0, y0, x1, y1;
        std::string yol;
    };
    std::vector<Hucre> hucreler;  // cells of the all-files grid as last drawn
    std::string ilerleme_pen, ilerleme_etiket, ilerleme_cubuk;  // the editor preparation's window

    // The settings tabs' variables.
    std::map<std::string, tk::Degisken<bool>> v_mantik;
    std::map<std::string, tk::Degisken<std::string>> v_metin;
    // The layer page's rows: layer name -> role variable, and the file they
    // were built for.
    std::vector<std::pair<std::string, tk::Degisken<std::string>>> katman_vars;
    std::optional<std::string> katman_dosyasi;

    // ---- operations (the buttons and bindings call these)
    void dosyalari_listele();
    void dosya_tik(int y);
    void liste_tekerlek(int adim);
    void aktifi_goster();
    void dosya_sec(const std::string& yol);
    void parcalari_listele();
    void parca_secildi();
    void sorunlari_listele();
    void sorun_secildi();
    void al_durumu();
    void konuma_git(Nokta konum);
    void nabiz(int adim = 0);
    void ciz();
    void yakinlas(double sx, double sy, double k);
    void kaydir(int x, int y);
    void sigdir();
    void hepsi_goster();
    void tuval_tik(int x, int y);
    void tuval_hareket(int x, int y);
    void sekme(const std::string& anahtar);
    Json ayar_oku_form() const;
    void yeniden(const std::string& yol);
    void uygula(bool hepsine = false);
    void elle(const std::string& islem);
    void ic_cizgi(const std::string& islem);
    void tumunu_kapat();
    void hepsi_isaret();
    void delik_ici_sil();
    void ic_daireleri_kes();
    void dosya_ekle();
    void iceri_al();
    void yuva_kur();
    void bitir(const std::vector<std::string>& yollar);
    void iptal();
    void cizmeye_git();
    void duzenleyiciyi_ac(std::optional<Hazirlik> h);
    std::optional<std::string> hucre_yolu(double x, double y) const;
    // Cells of "all files" whose drawing is still to come.
    std::size_t bekleyen_hucre() const { return hucre_sirasi_.size(); }
    std::size_t bekleyen_sorun() const { return sorunlar.size() - sorun_eklenen_; }
    // Files whose picture in the list is still being made.
    std::size_t bekleyen_resim() const { return resim_isleri_.size() + resim_sirasi_.size(); }

private:
    struct Hazirlama;  // the state a preparation shares with its worker

    void arayuz();
    void sayfa_diz();
    void duzen(bool dar);
    void ozet_yaz();
    void lejant_diz(const std::string& lejant, int genislik);
    void aktif_yap(const std::string& yol);
    void sag_panel(const std::string& sag);
    void degiskenler();
    void ilerleme_oku();
    void ilerleme_bitir();
    void hepsi_ciz();
    std::array<long long, 5> tuval_boyutlari();
    void tuval_boyutlandi();
    const tk::Resim* kucuk_resim(const std::string& yol);
    void resimleri_yokla();
    void resimleri_baslat();
    std::pair<std::string, std::size_t> olcu(const std::string& yol, Analiz& an);
    std::optional<std::pair<std::string, Sorun>> secili_sorun() const;
    // The keys that `sec` picks among the current file's findings; none
    // without a current file.
    std::optional<std::vector<KararAnahtari>> bulgu_anahtarlari(
        const std::function<std::optional<KararAnahtari>(const Sorun&)>& sec) const;
    // Records the keys under the current file's kind, re-checks and shows it.
    void karar_ekle(const std::string& tur, const std::vector<KararAnahtari>& anahtarlar);
    void kapat();
    void mesaj_kutusu(const std::string& tur, const std::string& baslik, const std::string& metin);
    bool soru(const std::string& baslik, const std::string& metin);
    void grab_al();

    tk::Yorumlayici& y_;
    std::string ust_;
    std::unique_ptr<tk::Modal> modal_;  // from the first grab on
    JsonYeri ayar_kayit_;
    Secenekler secenek_;
    bool kapandi_ = false;
    bool oto_sigdir_ = true;
    std::optional<std::pair<int, int>> sigdir_boyut_;
    std::optional<std::pair<int, int>> kay_;
    bool ciziyor_ = false, yeniden_ciz_ = false;
    // A canvas resized while drawing is looked at again afterwards; the
    // canvases' sizes when last drawn (a <Configure> that leaves them is no
    // new drawing). No drawing while the window is being built.
    bool boyut_bak_ = false, kuruluyor_ = false;
    std::optional<std::array<long long, 5>> cizilen_boyut_;
    bool hazirlaniyor_ = false;
    std::string aktif_sekme_;
    std::vector<std::string> gruplar_;                              // the option page's groups
    std::vector<std::pair<std::string, std::string>> katman_satirlari_;  // the layer page's label and box
    int sayfa_sutun_ = 0;                                           // the layout the page has now
    // Narrower than this (times K) the window takes its narrow layout: the
    // wide one needs about a 1366 px window.
    static constexpr int DAR_SINIR = 1305;
    bool dar_ = false;  // the narrow layout: the settings' tabs in a row, long rows split
    std::string govde_, sekmeler_;
    std::vector<std::string> sekme_sirasi_;     // the tab buttons in their order
    std::pair<std::string, std::string> ozet_;  // the file summary's two counts
    std::vector<std::string> lejant_;            // the colour legend's labels
    int lejant_gen_ = -1;                        // the width the colour legend was laid out for
    long long fark_sarma_ = -1;                  // the difference check's wrap width
    std::shared_ptr<Hazirlama> hazirlama_;
    tk::Degisken<bool> fark_var_;
    tk::Degisken<std::string> tur_var_;
    std::map<std::string, std::optional<tk::Resim>> resimler_;
    // The files' pictures being made on workers (a plate of thousands of
    // holes takes a while to draw), the files waiting for one, and the
    // timer that takes them in.
    std::map<std::string, arka::Sonuc<onizleme::Resim>> resim_isleri_;
    std::deque<std::string> resim_sirasi_;
    tk::Zamanlayici resim_z_;
    struct Olcu_kaydi {
        AnalizRef an;
        std::shared_ptr<Parca_listesi> parcalar;
        std::size_t sayi;
        std::pair<std::string, std::size_t> deger;
    };
    std::map<std::string, Olcu_kaydi> olcu_bellek_;
    Tam_ekran tam_ekran_;
    tk::Zamanlayici nabiz_z_, goster_z_, ilerleme_z_, ciz_z_;
    // The drawings of the cells of "all files" still to be drawn: drawn a
    // few at a time between the window's events (a hundred plates of
    // thousands of holes each take seconds in all).
    struct Hucre_cizimi {
        std::string yol, ad, alt, renk;
        double x0, y0, w, h;
    };
    std::deque<Hucre_cizimi> hucre_sirasi_;
    tk::Zamanlayici hucre_z_;
    void hucreleri_ciz();
    // The issue list's rows likewise: a drawing of a hundred thousand
    // findings fills its list in pieces, in the list's order.
    std::size_t sorun_eklenen_ = 0;
    tk::Zamanlayici sorun_z_;
    void sorunlari_ekle();
};

// The review as one call: builds the window, waits until it ends and gives
// the result (parts, none when cancelled), the files taken and the
// decisions per file.
struct Inceleme_sonucu {
    std::optional<std::vector<ParcaRef>> parcalar;
    Analiz_haritasi analizler;
    Duzeltme duzeltme;
};
Inceleme_sonucu on_tanimla(tk::Yorumlayici& y, const std::string& ust, const Analiz_haritasi& analizler,
                           JsonYeri ayar_kayit = {}, Secenekler secenek = {});

}  // namespace velmorak::inceleme
