// The application shell: the one root window, the settings dictionary of the
// whole run, the start-up sequence (sign-in, splash, the home screen's place,
// the timers of the start-up step), the list of open nesting windows, the
// opening of files, the crash-recovery prompt and the program exit.
//
// Windows built by later parts of the program (the home screen, the nesting
// window, the price tool, the phone server, the worker warm-up) reach the
// shell through the hooks of `kancalar()`, which the program entry fills;
// without a hook the shell goes on without that part.
#pragma once

#include "app/kutular.h"
#include "core/json.h"
#include "import/secim.h"
#include "model/nest_model.h"
#include "tk/tk.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmorak::ui {
class AcilisEkrani;
}

namespace velmorak::app {

inline constexpr const char* ALT_BASLIK = "Lazer kesim yerleşim ve teklif programı";
inline constexpr const char* ZEMIN = "#F0F2F5";
inline constexpr const char* BEYAZ = "#FFFFFF";
inline constexpr const char* MAVI = "#1A56DB";
inline constexpr const char* MAVI_KOYU = "#1E40AF";
inline constexpr const char* GRI_DUGME = "#E5E7EB";
inline constexpr const char* YAZI = "#1F2937";
inline constexpr const char* SOLUK = "#8A94A6";
inline constexpr const char* VURGU = "#2563EB";
inline constexpr int SON_DOSYA_SAYISI = 60;

class Uygulama;
struct FiyatDegiskenleri;

// A nesting window as the shell sees it.
class NestPenceresi {
public:
    virtual ~NestPenceresi() = default;
    virtual std::string pen() const = 0;                        // its toplevel
    virtual std::optional<std::string> dosya_yolu() const = 0;  // its job's project file
    // The window's own close command: asks about unsaved changes and
    // destroys `pen` when it closes.
    virtual void _kapat() = 0;
    // The close's question asked ahead, while a wait of the window stands:
    // false keeps the window (the wait goes on); true lets the next _kapat
    // close without asking again, until kapanis_sorusunu_unut().
    virtual bool kapanisi_sor() { return true; }
    virtual void kapanis_sorusunu_unut() {}
    // Adds the drawings; those `onbellek` holds are taken as read there.
    virtual void _dxf_ekle(const std::vector<std::string>& dxfler, const yukleme::Analiz_haritasi& onbellek) {
        (void)dxfler, (void)onbellek;
    }
    // A line in the window's log (`sistem`: the program's own lines).
    virtual void log(const std::string& metin, bool sistem = false) { (void)metin, (void)sistem; }
};

// The price tool as the shell sees it.
class FiyatAraciArayuzu {
public:
    virtual ~FiyatAraciArayuzu() = default;
    // Copies the price entries into the settings and writes the file; a
    // failure throws.
    virtual void ayarlari_kaydet_disaridan() = 0;
    virtual void izlemeyi_durdur() {}
    virtual void dosyayi_isle(const std::string& yol) { (void)yol; }
    // Asks for one result file and prices it.
    virtual void dosya_elle_ac() {}
    // The price variables the settings windows bind.
    virtual FiyatDegiskenleri& degiskenler() = 0;
};

// The seams later parts fill. Each is optional.
struct KabukKancalari {
    // Builds the price tool inside the frame `ust`, over the shell's settings.
    std::function<std::unique_ptr<FiyatAraciArayuzu>(Uygulama&, const std::string& ust)> fiyat_araci;
    // Builds the home screen into the (withdrawn) root window. Without it the
    // root window gets an empty frame and the shell's menu.
    std::function<void(Uygulama&)> ana_ekran;
    // Makes a nesting window for a job (its toplevel a child of ".").
    std::function<std::shared_ptr<NestPenceresi>(Uygulama&, Is&& is_)> nest_penceresi;
    // A new nesting job (with drawings to add, those `onbellek` holds as read
    // there); the task window is the hook's.
    std::function<void(Uygulama&, bool hizli, const std::vector<std::string>& dxfler,
                       const yukleme::Analiz_haritasi& onbellek)>
        yeni_yuva;
    // Rebuilds the home screen's current section (after a nesting window closed).
    std::function<void(Uygulama&)> ana_ekran_yenile;
    // Shows a section of the home screen ("son", "kutuphane", "parametre", "fiyat").
    std::function<void(Uygulama&, const std::string& bolum)> ana_ekran_bolum;
    std::function<void(Uygulama&)> telefon_acilis;  // the phone server at launch, when its setting asks
    std::function<void(Uygulama&)> telefon_kapat;   // at exit
    std::function<void()> isci_isit;                // the worker warm-up
    // The machine-style import window over the root window: (start folder,
    // import settings, remembered options) -> (chosen paths, the analyses
    // its previews made, options).
    std::function<yukleme::Secim(Uygulama&, std::optional<std::string> klasor, Json ayarlar, Json secenek)> ithalat;
    // The phone connection window over `ust` (the shell chooses the parent).
    std::function<void(Uygulama&, const std::string& ust)> telefon_penceresi;
    // A new drawing in the drawing editor; the parts defined in it start a
    // new nesting job through the task window.
    std::function<void(Uygulama&)> yeni_cizim;
};
KabukKancalari& kancalar();

// The delays of the start-up (milliseconds); tests shorten them.
struct Zamanlar {
    int acilis = 2600;        // the splash
    int adim = 300;           // from the shown window to the start-up step
    int kurtarma = 400;       // from the step: the crash-recovery prompt
    int dosyalar = 600;       // from the step: the command-line paths
    int telefon = 1500;       // from the step: the phone server
    int isit = 10000;         // from the step: the worker warm-up
    int surum_gecikme = 15000;  // from the step: the first version check
    bool surum_denetimi = true;
};

struct UygulamaSecenekleri {
    std::filesystem::path ayar_dosyasi;  // empty: ayarlar_dosyasi()
    Zamanlar zaman;
    std::optional<Kutular> kutular;      // none: the Tk dialogs
    bool tek_kopya_dinle = true;         // start the single-instance listener
    bool ekran_goruntusu = true;         // install the screenshot keys
    bool cokme_yakala = true;            // install the crash hooks and the freeze watchdog
};

class Uygulama {
public:
    // Builds the shell on `y` (whose "." becomes the root window): loads the
    // settings and builds the price frame. Nothing is shown yet.
    Uygulama(tk::Yorumlayici& y, UygulamaSecenekleri secenek = {});
    ~Uygulama();
    Uygulama(const Uygulama&) = delete;
    Uygulama& operator=(const Uygulama&) = delete;

    // Asks for a user and password when the settings ask for a sign-in (the
    // root window stays hidden). False when the program is to end.
    bool giris();
    // The splash; when it ends, the home screen is shown maximised and the
    // start-up step follows.
    void acilis_baslat();
    // giris(), acilis_baslat() and the event loop until the root window is
    // destroyed. Returns the exit code.
    int calistir();

    tk::Yorumlayici& y() const { return y_; }
    const std::string& kok() const { return kok_; }
    double K() const { return K_; }
    int _px(double v) const;
    Json& ayarlar() { return ayarlar_; }
    const std::filesystem::path& ayar_yolu() const { return ayar_yolu_; }
    const Kutular& kutular() const { return kutular_; }
    FiyatAraciArayuzu* app() const { return app_.get(); }
    FiyatDegiskenleri& fiyat_degiskenleri();
    const std::string& fiyat_cerceve() const { return fiyat_cerceve_; }
    // The price tool's column inside the price frame.
    const std::string& fiyat_ic() const { return fiyat_ic_; }
    const std::string& kullanici() const { return kullanici_; }

    // Writes the settings (the price entries first). A failure is logged and
    // told in an error box; false then. The dictionary keeps its values.
    bool _kaydet();
    // The raw write of the settings dictionary (throws).
    void ayarlari_yaz();
    // The price entries into the settings, then the raw write (throws).
    void tum_ayarlari_yaz();

    // --- start-up sequence -------------------------------------------------
    void _acilis_bitti();
    void _giris_sonrasi();
    void _tam_ekran_goster();
    void _baslangic_adimlari();
    void _hesap_birimi_hazirla();
    void _telefon_acilis();
    std::vector<std::string> _acilis_dosyalari;
    // Files the command line named where nothing exists, and the options it
    // gave (the program takes none): named in the log file and in one box
    // once the home screen is up.
    std::vector<std::string> _bulunamayan_acilis_dosyalari;
    std::vector<std::string> _bilinmeyen_secenekler;
    // The steps in the order they ran ("acilis_bitti", "adim", "kurtarma",
    // "dosyalar", "telefon", "isit", "disaridan"), for the log and the tests.
    const std::vector<std::string>& adimlar() const { return adimlar_; }

    // --- nesting windows and files -----------------------------------------
    std::vector<std::shared_ptr<NestPenceresi>> nestler;
    std::shared_ptr<NestPenceresi> nest();
    bool _pencere_var(const NestPenceresi& n);
    void _nest_etkin(const std::shared_ptr<NestPenceresi>& n);
    // Opens a window for the job; with `yeni_pencere` false a window that
    // already shows the same project file comes forward instead. Answers the
    // window that shows the job now (none when no window could be made).
    // The drawings `dxfler` are added to it, those `onbellek` holds as read there.
    std::shared_ptr<NestPenceresi> _yerlesim_ac(Is&& is_, const std::vector<std::string>& dxfler = {},
                                                bool yeni_pencere = false, const yukleme::Analiz_haritasi& onbellek = {});
    void dosya_ac();
    void proje_ac(const std::string& yol);
    // A job read from a project file (or a recovery record) in a window,
    // with the boxes of what the open found: missing parts, what the job
    // holds that the user should hear about, parts too large, common-edge
    // groups. Answers the window as _yerlesim_ac does.
    std::shared_ptr<NestPenceresi> acilan_isi_ac(Is&& is_, const std::vector<std::string>& eksikler,
                                                 bool yeni_pencere = false);
    void _dosyalari_ac(const std::vector<std::string>& dosyalar);
    // An outside result or controller package: the home screen shows its
    // price section, and the price tool prices the file there.
    void fiyat_dosyasi_ac(const std::string& yol);
    void _disaridan(const std::vector<std::string>& dosyalar, const std::vector<std::string>& secenekler = {});
    void yeni_yuva(bool hizli = false, const std::vector<std::string>& dxfler = {},
                   const yukleme::Analiz_haritasi& onbellek = {});
    // A new nest from drawings chosen in the machine-style import window
    // (the hook `ithalat`), the drawings its previews read taken as read:
    // its options are kept under "nest"/"ithalat"
    // (also after a cancel), the folder of the first drawing under
    // "nest"/"son_klasor".
    void _dxf_ile_yeni();
    void son_dosya_ekle(const std::string& yol);
    // The suggested name of a new job: today's date "%Y%m%d" and the day's
    // next number with at least three digits ("20250305001"). The counter
    // "gorev_sayac" is not advanced here; the number is held for the
    // suggestion until the job is made (gorev_sayaci_ilerlet) or the last
    // copy of it goes, so that jobs set up side by side (several drawings
    // handed over at once) get names of their own.
    struct AyrilanAd {
        std::string tarih;
        long long sayi = 0;
        bool birakildi = false;
    };
    struct OnerilenAd {
        std::string ad, tarih;
        long long sayi = 0;
        std::shared_ptr<AyrilanAd> ayrilan;  // the hold on the number
    };
    OnerilenAd _onerilen_ad(std::time_t simdi = std::time(nullptr));
    // A job that took the suggestion exactly advances the counter (never
    // back), which then holds today's entry only; an edited name leaves it
    // as it was. Either way the suggestion's number is free again.
    void gorev_sayaci_ilerlet(const std::string& is_adi, const OnerilenAd& oneri);
    // Two paths name the same project file (absolute, normalised, case kept).
    static bool ayni_yol(const std::string& a, const std::string& b);

    // The home screen (filled by the ana_ekran hook); lives as long as the shell.
    std::shared_ptr<void> ana_ekran_nesnesi;

    // --- crash recovery, version check, exit -------------------------------
    void _kurtarma_sor();
    // The open recovery prompt stays in front of the window in front (the
    // last nesting window, else the root window) when windows open or close.
    void _kurtarma_onde_tut();
    // True while the recovery prompt is shown and waits for its answer.
    bool _kurtarma_bekliyor();
    void guncelleme_denetle(const std::string& ust = "");
    // A new phone connection window over `ust`, else over the most recently
    // used nesting window, else over the root window.
    void telefon_penceresi(const std::string& ust = "");
    // A new drawing in the drawing editor; its parts start a new job.
    void yeni_cizim();
    void fiyat_ayarlarini_ac();
    void _cikis();
    bool _cikis_sor();
    // The program's close asked (the root window's close box): while a wait
    // stands, the job windows' questions come first ("İptal" leaves every
    // wait to go on); then every wait standing is given up, and the program
    // closes once none does.
    void cikis_iste();

private:
    void bos_ana_ekran();
    void adim(const char* ad);
    void zamanla(int ms, std::function<void()> fn);
    // `fn` after `ms`, but not while the recovery prompt waits: a window
    // that takes the grab of its own would leave the prompt in front dead.
    void kurtarma_sonra(int ms, std::function<void()> fn);
    // Names the missing files, the drawings that cannot be opened (with the
    // system's reason) and the unknown options of a command line (this
    // start's or one handed over): each in the log, all in one box over the
    // window in front. The drawings named are taken out of `dosyalar`, so
    // that no job is made for a drawing that cannot be read.
    void _komut_satiri_bildir(const std::vector<std::string>& bulunamayan,
                              const std::vector<std::string>& secenekler, std::vector<std::string>& dosyalar);

    tk::Yorumlayici& y_;
    UygulamaSecenekleri secenek_;
    std::filesystem::path ayar_yolu_;
    Kutular kutular_;
    std::string kok_ = ".";
    double K_ = 1.0;
    Json ayarlar_;
    std::string kullanici_;
    std::string fiyat_cerceve_, fiyat_ic_;
    std::unique_ptr<FiyatAraciArayuzu> app_;
    std::unique_ptr<FiyatDegiskenleri> kendi_degiskenler_;  // when no price tool is hooked in
    std::unique_ptr<ui::AcilisEkrani> acilis_;
    std::vector<tk::Zamanlayici> zamanlayicilar_;
    std::vector<std::string> adimlar_;
    std::shared_ptr<void> denetleyici_;   // the periodic version checker
    std::shared_ptr<void> kurtarma_;      // the open crash-recovery prompt
    std::shared_ptr<void> ayar_penceresi_;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
    // The numbers held by suggested job names still being set up.
    std::vector<std::weak_ptr<AyrilanAd>> ayrilan_adlar_;
    bool dinleniyor_ = false;
};

}  // namespace velmorak::app
