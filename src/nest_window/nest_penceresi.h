// The nesting window `NestPenceresi`: the workspace of one job. It owns the
// job and its engine, the view and selection state, the Tk variables the
// ribbon and the panels bind to, the status bar and the message log, and
// the sheet canvas with its rulers. The job's life (new, open, save, close)
// is in is_komutlari.cpp, the settings commands in ayar_komutlari.cpp, the
// canvas (refresh hub, drawing, zoom) in tuval_komutlari.cpp and the
// cut-path simulation in sim_komutlari.cpp. The drawing itself is Tk-free
// (levha_cizimi.h).
//
// Seams for the parts built later: the top bar, the ribbon, the left and
// right panels and the middle pane's tools are made by the builders of
// `nest_kancalari()`; without one the window leaves an empty frame there.
// Every change of the job goes through `_kaydet_geri` (undo snapshot of the
// job and of its settings, changed flag) and then the change hub.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/uygulama.h"
#include "cam/kesim_plani.h"
#include "engine/nest_motor.h"
#include "model/nest_model.h"
#include "nest_window/gorunum.h"
#include "nest_window/cakisma_denetimi.h"
#include "nest_window/levha_cizimi.h"
#include "nest_window/simulasyon.h"
#include "tk/tk.h"

namespace velmorak::nest {

class NestPenceresi;

// What the window needs of the shell.
class Kabuk {
public:
    virtual ~Kabuk() = default;
    // The shared settings dictionary (nullptr: nothing is remembered).
    virtual Json* ayarlar() = 0;
    // Writes the settings file; throws on failure.
    virtual void ayarlari_yaz() = 0;
    virtual void son_dosya_ekle(const std::string& yol) = 0;
    // Hands the saved job to the phone uploader (nothing when there is none).
    virtual void telefona_gonder(NestPenceresi&) {}
    // Sets the price tool's material density (kg/m³ as text).
    virtual void yogunluk_ayarla(const std::string&) {}
    // Opens the phone connection window over `ust`; false when the shell has none.
    virtual bool telefon_penceresi(const std::string& /*ust*/) { return false; }
    // The price tool's variables (rates, margins, methods, firm details);
    // none when the shell has no price tool.
    virtual app::FiyatDegiskenleri* fiyat_degiskenleri() { return nullptr; }
};

// The shell's own adapter.
std::unique_ptr<Kabuk> uygulama_kabugu(app::Uygulama& u);

// Message boxes and file dialogs of the window; tests may replace them.
struct Kutular {
    // Yes / No: true for yes; closing the box answers no.
    std::function<bool(const std::string& ust, const std::string& baslik, const std::string& metin)> evet_hayir;
    // Yes / No / Cancel: true, false, none.
    std::function<std::optional<bool>(const std::string& ust, const std::string& baslik, const std::string& metin)>
        evet_hayir_iptal;
    // The same question under the warning icon: a choice whose answer may
    // cost the user (a file the machine may refuse). Without it,
    // evet_hayir_iptal asks.
    std::function<std::optional<bool>(const std::string& ust, const std::string& baslik, const std::string& metin)>
        uyari_evet_hayir_iptal;
    std::function<void(const std::string& ust, const std::string& tur, const std::string& baslik,
                       const std::string& metin)>
        mesaj;
    struct DosyaSorusu {
        std::string baslik;
        std::vector<std::pair<std::string, std::vector<std::string>>> turler;  // label, patterns
        std::string klasor, dosya, uzanti;
        bool kaydet = false;
    };
    std::function<std::string(const std::string& ust, const DosyaSorusu& s)> dosya;

    // The yes/no question through `evet_hayir`, or, where only the
    // three-button box was given, through it with cancel taken as no.
    bool evet_mi(const std::string& ust, const std::string& baslik, const std::string& metin) const;
};
Kutular tk_kutulari(tk::Yorumlayici& y);

// A part of the window made by a later builder (ribbon, panels, tools).
class Bolum {
public:
    virtual ~Bolum() = default;
    virtual void yenile() {}  // the refresh hub asks it to redraw
    // Pictures of its own still being made in the background.
    virtual bool arka_isi_var() const { return false; }
};
using BolumKurucu = std::function<std::unique_ptr<Bolum>(NestPenceresi&, const std::string& cerceve)>;

struct NestKancalari {
    BolumKurucu ust_cubuk;     // top bar (it may take over `baslik_etiketi`)
    BolumKurucu serit;         // ribbon
    BolumKurucu sol_panel;     // parts list; its yenile() is the list redraw
    BolumKurucu sag_panel;     // results list; its yenile() is the results redraw
    BolumKurucu orta_araclar;  // the bar under the canvas and the canvas bindings
    // The nest task window on a new job; false when cancelled.
    std::function<bool(NestPenceresi&, Is& is_, const std::string& onerilen_ad)> yuva_gorevi;
    // The technique overlay of the sheet (manual techniques, labels, lines).
    std::function<void(NestPenceresi&, CizimYuzeyi&, const Levha&)> teknikler;
};
NestKancalari& nest_kancalari();

// The process-wide screen scale of the nesting windows (1.0 until the first
// window is built).
double K();

// Fills the shell's hook that makes nesting windows.
void kabuga_bagla();

// The shell's new nesting job (its hook `yeni_yuva`): a job from the stored
// defaults with the shell's suggested name, set up in the nest task window
// over the root window (the quick start `hizli` skips it and keeps the
// suggestion); a cancelled task window makes no job, no window and no
// counter step. Then the defaults are stored and a nesting window opens on
// the job with the part types `parcalar` (parts drawn in the drawing editor)
// and the drawings `dxfler` (those `onbellek` holds taken as read).
void kabuk_yeni_yuva(app::Uygulama& u, bool hizli, const std::vector<std::string>& dxfler,
                     const std::vector<std::shared_ptr<Parca>>& parcalar = {},
                     const yukleme::Analiz_haritasi& onbellek = {});
// The shell's new drawing (its hook `yeni_cizim`): the drawing editor on an
// empty drawing; the parts defined in it start a new job as above.
void kabuk_yeni_cizim(app::Uygulama& u);

class NestPenceresi : public app::NestPenceresi {
public:
    // `is_` none: a new job from the stored defaults. The window shows
    // itself; the first refresh runs 100 ms later.
    NestPenceresi(tk::Yorumlayici& y, const std::string& ana, std::unique_ptr<Kabuk> kabuk,
                  std::optional<Is> is_ = std::nullopt, Kutular kutular = {});
    ~NestPenceresi() override;
    NestPenceresi(const NestPenceresi&) = delete;
    NestPenceresi& operator=(const NestPenceresi&) = delete;

    // app::NestPenceresi
    std::string pen() const override { return pen_; }
    std::optional<std::string> dosya_yolu() const override { return is_->dosya_yolu; }
    void _kapat() override;
    bool kapanisi_sor() override;
    void kapanis_sorusunu_unut() override { _kapanis_soruldu = false; }

    tk::Yorumlayici& y;
    Kutular kutular;
    std::unique_ptr<Kabuk> kabuk;
    std::string pen_;
    std::shared_ptr<Is> is_;
    std::unique_ptr<Motor> motor;
    TuvalDurumu tv;  // view, active sheet, selection, overlaps, mode, switches, simulation, caches
    std::set<int> liste_secili, liste_isaretli;

    // widgets
    std::string tuval, cetvel_x, cetvel_y, durum_sol, durum_sag, log_cizim, log_sistem, baslik_etiketi;
    std::string sol_cerceve, orta_cerceve, sag_cerceve, serit_cercevesi, ust_cerceve, alt_cerceve;
    std::string sim_dugmesi;  // set by the ribbon; its text follows playback

    // Tk variables the ribbon, the panels and the dialogs bind
    tk::Degisken<bool> etiket_var, yol_goster_var, sira_no_var;
    tk::Degisken<std::string> _kose_var;
    tk::Degisken<bool> giris_aktif_var;
    tk::Degisken<std::string> baslangic_var;
    tk::Degisken<bool> kerf_aktif_var, telafi_goster_var, mikro_aktif_var, sogutma_aktif_var;
    tk::Degisken<double> kapama_var;
    tk::Degisken<std::string> sira_var;
    tk::Degisken<bool> delik_once_var;
    tk::Degisken<std::string> aralik_var, kenar_var;
    tk::Degisken<double> sim_var, sim_hiz_var;
    tk::Degisken<bool> plaka_siniri_var;
    tk::Degisken<std::string> ara_var;
    tk::Degisken<bool> sadece_yerlesen_var;
    tk::Degisken<std::string> hassas_var, aci_var;
    tk::Degisken<bool> yapisma_var, teknik_goster_var;
    tk::Degisken<std::string> giris_tipi_var, kerf_mod_var;
    tk::Degisken<bool> sogutma_giris_var;
    tk::Degisken<std::string> kapama_tipi_var;
    tk::Degisken<bool> coedge_var, gelismis_sira_var, ince_ayar_var;
    tk::Degisken<std::string> yapisma_r_var;

    // ---- core (nest_penceresi.cpp)
    void log(const std::string& metin, bool sistem = false);
    // Many lines for the drawing log, each "on" followed by its message in
    // the language shown: written in order, in pieces between the window's
    // events (a drawing may bring 100,000 findings); a log() line asked
    // while some wait comes after them.
    void log_satirlari(const std::vector<std::pair<std::string, std::string>>& satirlar);
    // Whether lines wait to be written.
    bool log_bekliyor() const { return !_log_sirasi.empty(); }
    const Levha* levha() const { return aktif_levha(*is_, tv.aktif); }
    Levha* levha_yaz();
    // The shared nesting settings ("nest"). The reference holds for the
    // statement that uses it; code that waits keeps _ortak_yeri() instead.
    Json& _ortak();
    JsonYeri _ortak_yeri();
    void _yardim();
    // Hands the job to the shell's phone uploader; a failure goes to the
    // "Sistem" log.
    void _buluta_gonder();
    // Empties the contour caches (outlines and kerf outlines) and the
    // thumbnails: after part types are deleted, edited or replaced.
    void _onbellekleri_bosalt();
    std::function<void()> resimleri_bosalt;  // the parts list's thumbnail cache (its panel sets it)

    // ---- job life (is_komutlari.cpp)
    bool _degisiklik_sor();
    void _yeni();
    void _proje_ac(std::optional<std::string> yol = std::nullopt);
    bool _proje_kaydet(bool farkli = false);
    void _x_kapat();
    bool _kapanis_soruldu = false;  // kapanisi_sor answered to close
    // Undo snapshot of the job (its copies and quantities) and of what the
    // job model's snapshot does not hold (part types, settings, material,
    // layer parameters); sets the changed flag.
    void _kaydet_geri();
    bool _geri_al();
    bool _ileri_al();
    // Deletes part types with their copies: snapshot, caches emptied, engine
    // refreshed, change hub.
    void _parcalari_sil(const std::set<int>& turler);

    // ---- settings (ayar_komutlari.cpp)
    void _varsayilanlari_yukle();
    void _varsayilanlari_kaydet();
    Json teknoloji();
    bool _param_otomatik(bool sessiz = false);
    void _ayar_uygula(const std::optional<Json>& sonuc, const std::string& mesaj);
    void _cam_degiskenleri_esitle();
    void _cam_bayrak();
    void _telafi_goster_degisti();
    void _etiket_degisti();
    void _malzeme_ayari();
    void _teknoloji_ayari();
    void _katman_parametreleri();

    // The status bar's left text (shown in the language chosen). When it is
    // wider than the room beside the right-hand group it stands on a row of
    // its own above the group, wrapped at the bar's width: it reads whole
    // at any window width, whatever the pointer shows beside it.
    void durum_sol_yaz(const std::string& metin);
    // Lays the left text out again: yeniden after a new left text or bar
    // width, else after the right-hand text changed (then it only moves up).
    void _durum_sigdir(bool yeniden);

    // ---- canvas (tuval_komutlari.cpp)
    void _degisiklik(const std::optional<std::set<int>>& sadece = std::nullopt);
    void _tumunu_yenile(bool gorunum = false, const std::optional<std::set<int>>& sadece = std::nullopt);
    void _baslik_yaz();  // the window's title and the title label, with the changed mark
    void _cakismalari_guncelle(const std::optional<std::set<int>>& sadece = std::nullopt);
    void _ciz(bool hizli = false);
    void _tam_gorunum();
    void _tekerlek(int sx, int sy, int delta);
    void _tekerlek_uygula();
    void _yakinlas(double sx, double sy, double k);
    std::pair<double, double> _olcek_siniri();
    void _dikey_kaydir(const std::vector<std::string>& komut);
    void _tuval_boyut(int w, int h);
    void _hizli_ciz();
    void _tam_cizim();
    void _cetvel_ciz();
    bool _elle_yakinlasti = false;
    std::optional<std::pair<int, int>> _sigdirma_boyut;
    double _son_degisim = 0.0;
    // number of full and quick redraws (the tests count them)
    int tam_cizim_sayisi = 0, hizli_cizim_sayisi = 0;

    // ---- cut path and simulation (sim_komutlari.cpp)
    void _yol_goster_degisti();
    std::optional<KesimPlani> _plan();
    SimulasyonKaydi* _sim_hazirla();
    void _sim_oynat();
    void _sim_duraklat();
    void _sim_kare();
    void _sim_ciz();
    void _sim_git(double v);
    void _sim_adim(int yon);
    bool yol_goster = false;

    // ---- command groups (komut_tablosu.h). A group that keeps state per
    // window adds its members under its own line here and nowhere else.
    // canvas interaction and canvas tools:
    std::string alt_cubuk;  // the bar under the canvas (the ribbon fitting reads it; empty until built)
    class TuvalEtkilesimi* tuval_etkilesimi = nullptr;  // set while the canvas interaction lives
    std::function<void(CizimYuzeyi&)> olcum_ciz;        // the measuring marks of the full redraw
    std::function<std::string()> olcum_yazisi;          // the measuring text of the mode hint
    std::function<void()> cizim_sonrasi;                // after every redraw (the status line)
    // nesting runs, automatic nest, nest task:
    // The background runner (calistirici.h); made on first use. Its end stops
    // and awaits a running worker, before the engine and the job go.
    std::shared_ptr<struct CalistirmaDurumu> calistirma;
    // outputs:
    std::shared_ptr<struct CiktiDurumu> cikti;  // the output commands' dialogs (cikti.h); made on first use
    // The export check of the nest commands group (sorting, long backward
    // rapid moves), asked before packages and G-code are written; true goes
    // on. Empty: no such check.
    static inline std::function<bool(NestPenceresi&)> disa_aktarma_denetimi;
    // nest commands (technique, nesting, remnants, reports, part list):
    std::shared_ptr<struct YuvaDurumu> yuva;  // timers, ids and tool values of the group (yuva_durum.h)
    // sheet editing tools and part sources:
    std::shared_ptr<struct DuzenlemeDurumu> duzenleme;  // the open quantity table (kaynak_adet.cpp); made on first use
    // The shell hands over drawing files: the drawing road with them (kaynak_cizim.cpp).
    void _dxf_ekle(const std::vector<std::string>& dxfler, const yukleme::Analiz_haritasi& onbellek) override;
    // ribbon, top bar and command search (serit.h):
    struct KomutKaydi {
        std::string anahtar;  // the label in search form (komut_anahtari)
        std::function<void()> komut;
        std::string etiket;  // the label as registered, for the log line in English
        // With English chosen: the label as shown, in search form, and the
        // English search words of an alias or a shortened label.
        std::vector<std::string> gosterilen = {};
    };
    std::vector<KomutKaydi> _komutlar;  // the search's registry, each key at its first place
    void _komut_kaydet(const std::string& ad, std::function<void()> komut);
    void _komut_calistir();                                 // one search with the box's text
    std::string komut_ara;                                  // the search box's Tcl variable ("" until built)
    std::function<void(const std::string&)> sim_dugmesi_yazi;  // the simulation button's text change
    // The full refresh that follows the window's making (100 ms later) has
    // not run yet.
    bool ilk_yenileme_bekliyor() const { return _ilk_yenileme.bekliyor(); }
    // Work of the window's own still running in the background (the overlap
    // check of the sheet shown), for tests and the bench.
    bool arka_plan_isi_var() const;
    // The worker of the overlap check of sheets of costly parts (made on
    // first use); the outputs' check of such sheets runs there too, on the
    // same engine and the regions it made.
    CakismaDenetcisi& cakisma_denetcisi();
    // Runs `is` on that worker with its engine (after the check running
    // there, whose regions it then reuses) on the job as it stands, while a
    // small window saying `metin` with "İptal" holds the grab and the window
    // goes on answering. `is` reads only what it captured (a copy) and keeps
    // its answer itself. False when it was given up: `is` then ends alone
    // and what it answers must be dropped.
    bool iscide_calistir(const std::string& metin, std::function<void(Motor&)> is);
    // Before the window's engine works on costly part types: the placement
    // bases it lacks for the copies of `levha` and for `turler` (each as
    // its mirrors allow) or for `gidler`, where one of them has more than
    // ARKA_DENETIM_TUR_NOKTASI points, are made on that worker under the
    // waiting window (the program's engines share them), so the window's
    // engine takes them made. With `ayarlar`, the job's settings the work
    // will set first (a new part gap), they are made for those. False when
    // given up: the work asked for is then not done.
    // `is` works with an engine on what it captured (copies): when `agir`
    // (a sheet of costly parts) on that worker under the waiting window
    // saying `metin`, else here with the window's engine. What it throws
    // is thrown here; false when it was given up.
    bool motorla(bool agir, const std::string& metin, std::function<void(Motor&)> is);
    bool sekilleri_hazirla(const Levha* levha, const std::set<int>& turler = {},
                           const std::set<std::int64_t>& gidler = {}, const Json* ayarlar = nullptr);

private:
    void _stil();
    void _arayuzu_kur();
    void _durum_cubugu();
    bool _durum_ayri = false;
    double _durum_sol_px = 0.0, _durum_sabit_px = 0.0;  // the left text, the right group less durum_sag
    long long _durum_genislik = 0;
    void _orta_pane(const std::string& cerceve);
    void _sim_dugme_yazisi(const std::string& metin);
    void _degiskenleri_esitle_temel();
    CizimEklentileri _eklentiler();

    struct GeriKaydi {
        std::vector<std::shared_ptr<Parca>> parcalar;
        Json ayarlar, malzeme, katman_parametreleri;
        std::vector<Levha> levhalar;
        std::vector<int> adetler;
        std::vector<Stok> stoklar;  // the plate list (the nest task changes it)
    };
    bool _geri_ileri(bool geri);
    GeriKaydi _geri_kaydi() const;
    void _geri_kaydi_uygula(GeriKaydi k);
    std::vector<GeriKaydi> _geri, _ileri;

    std::unique_ptr<CizimYuzeyi> tuval_yuzeyi_, cetvel_x_yuzeyi_, cetvel_y_yuzeyi_;
    std::unique_ptr<Bolum> ust_cubuk_, serit_, sol_panel_, sag_panel_, orta_araclar_;
    Json bos_ortak_;
    const Levha* _cakisma_levhasi = nullptr;
    int _cakisma_aktif = -1;
    int _cakisma_adet = -1;
    // The overlap check of a sheet of costly parts, on its worker: the
    // number of the last check asked for, whether `cakisanlar` answers it,
    // and the timer that takes the worker's answer.
    std::unique_ptr<CakismaDenetcisi> _cakisma_denetcisi;
    std::uint64_t _cakisma_istek = 0;
    bool _cakisma_guncel = true;
    tk::Zamanlayici _cakisma_yoklama;
    void _cakisma_arkada(const Levha& l, std::optional<std::set<int>> kontrol);
    void _cakisma_yokla();
    double _tekerlek_birikim = 1.0;
    std::pair<int, int> _tekerlek_konum{0, 0};
    std::optional<std::tuple<int, int, bool>> _bekleyen_boyut;
    tk::Zamanlayici _ilk_yenileme, _tekerlek_is, _boyut_isi, _tam_cizim_zamanlayici, _sim_zamanlayici;
    struct LogSatiri {
        bool sistem = false;
        std::string saat, on, mesaj;
        bool mesaj_cevrilir = false;  // the message is translated on its own, then the line
    };
    std::deque<LogSatiri> _log_sirasi;
    tk::Zamanlayici _log_zamanlayici;
    void _log_yaz(LogSatiri s);
    void _log_parca_yaz();
    std::vector<tk::Komut> komutlar_;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

}  // namespace velmorak::nest
