// The two side panels of the nesting window: on the left the parts list
// (toolbar with menus, search, the canvas-drawn rows with thumbnails, check
// marks and quantity cells, the bottom bar, selection, the quantity keypad,
// the context menu, dragging a part onto the sheet canvas), on the right the
// results list (cards with a picture of each nested sheet, marks, the sheet
// count, the active result, the result commands, empty results, the plate
// change of a result and the nest task). `panelleri_bagla()` plugs both into
// the window's seams. Part commands that belong to other parts of the window
// (importing drawings, the part page, dialogs of the part commands, exports)
// are reached through `parca_komutlari()`: a menu entry whose command is not
// registered is shown disabled.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/diyalog_kit.h"
#include "dialogs/serit_kit.h"
#include "dialogs/sayi_kutusu.h"
#include "nest_window/arka_resimler.h"
#include "nest_window/calistirici.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/sonuc_listesi.h"

namespace velmorak::nest {

// Commands of the window that the panels' menus reach, by the names the
// window gives them ("_dxf_ekle", "_parca_bilgisi", ...). `t` is the row's
// part type (or -1), `turler` the set the entry hands over.
struct KomutBaglami {
    int t = -1;
    std::set<int> turler;
    std::string kapsam;
    std::optional<std::pair<int, int>> nokta = {};  // a row dragged to the sheet canvas: the pointer there (px)
};
using ParcaKomutu = std::function<void(NestPenceresi&, const KomutBaglami&)>;
std::map<std::string, ParcaKomutu>& parca_komutlari();

// The nest task window on the open job: it edits a copy and answers the
// copy with, for each new plate row, the index of the row it came from
// (none for a new row); none when cancelled.
struct GorevSonucu {
    Is is_;
    std::vector<std::optional<int>> kaynak;
};
std::function<std::optional<GorevSonucu>(NestPenceresi&)>& gorev_penceresi();

// The window's background runner: runs the job's step (on a worker thread,
// with a progress reporter and the run's stop request; the stop button also
// raises the stop flag of the job's engine) and then its completion step on
// the main thread. Until the run control provides one, both run at once on
// the calling thread (the step works on a private copy of the job either way).
using ArkaPlan = std::function<void(NestPenceresi&, ArkaIs)>;
ArkaPlan& arka_plan();

// The plate-change dialog (tests may answer it without a window).
using PlakaSorusu = std::function<std::optional<Json>(NestPenceresi&, const Levha&, int no)>;
PlakaSorusu& plaka_sorusu();

// The quantity editor over a cell of a list canvas: a number box at the
// cell and its keypad opened under it. `kaydet` gets the confirmed text.
class AdetDuzenleyici {
public:
    AdetDuzenleyici(tk::Yorumlayici& y, const std::string& c, double x0, double y0, double x1, double y1,
                    int deger, std::function<void(const std::string&)> kaydet);
    ~AdetDuzenleyici();
    bool kapali() const { return kapali_; }
    dialogs::SayiKutusu* kutu() { return sk_.get(); }
    dialogs::TusTakimi* tus_takimi() { return tt_; }

private:
    void kapat();
    tk::Yorumlayici& y_;
    std::string c_, oge_;
    std::unique_ptr<dialogs::SayiKutusu> sk_;
    dialogs::TusTakimi* tt_ = nullptr;
    std::function<void(const std::string&)> kaydet_;
    tk::Zamanlayici kapat_is_;
    bool kapali_ = false;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

// A toolbar icon with an optional "▾" menu and tooltip.
struct AracDugmesi {
    std::string simge, ok;
    std::unique_ptr<nest_arayuz::Ipucu> ipucu;
};

class SolPanel : public Bolum {
public:
    SolPanel(NestPenceresi& n, const std::string& p);
    ~SolPanel() override;
    void yenile() override { _liste_ciz(); }

    NestPenceresi& n;
    tk::Yorumlayici& y;
    std::string parca_baslik, grup_etiketi, liste, kay, ara_giris, gizle_dugmesi, tamamla_dugmesi;
    std::vector<AracDugmesi> dugmeler;
    std::map<std::string, std::string> menuler;  // icon name -> menu path
    std::vector<int> _liste_gorunen;
    std::pair<int, int> _liste_araligi{0, -1};
    std::optional<std::string> _liste_sirasi;
    struct Surukle {
        int tur;
        int x, y;
        bool aktif = false;
    };
    std::optional<Surukle> _liste_surukle;
    std::unique_ptr<AdetDuzenleyici> adet_duzenleyici;
    int cizim_sayisi = 0;  // full list redraws (tests, benchmark)

    void _liste_ciz();
    const tk::Resim& _kucuk_resim(int tur, int boyut = 52);
    void resimleri_bosalt() {
        _resimler.clear();
        _arka_resimler.bosalt();
    }
    bool arka_isi_var() const override { return _arka_resimler.bekleyen_var(); }
    std::optional<int> _liste_satir(int ex, int ey);
    void _liste_kaydi(const std::string& a, const std::string& b);
    void _liste_gorunur_denetle();
    void _liste_sirala(std::optional<std::string> anahtar);
    void _tumunu_isaretle();
    void _ters_isaretle();
    void _liste_filtre_sec(const std::string& tur);
    void _secileni_aktif_levhaya();
    void _liste_bas(const tk::Olay& e);
    void _liste_hareket(const tk::Olay& e);
    void _liste_birak(const tk::Olay& e);
    void _liste_cift(const tk::Olay& e);
    void _liste_sag_tik(const tk::Olay& e);
    void _liste_ipucu(const tk::Olay* e, const std::string& metin);
    void _adet_kaydet(const std::shared_ptr<Parca>& p, const std::string& metin);
    // The commands of the delete menu that need nothing but the job.
    void _parca_sil();
    void _parcalari_kaldir(const std::set<int>& turler, bool tum);
    void _dizilmemisleri_sil(const std::string& kapsam, int t);
    void _tumunden_kaldir_sil(const std::set<int>& turler);
    void _tumunu_tamamla();
    std::set<int> _secili_turler() const;
    std::string son_menu;  // the last context menu

private:
    std::pair<double, double> _temel(int ex, int ey);
    void _komut(const std::string& menu, const std::string& etiket, const std::string& ad, std::function<void()> f);
    void _menu_komutu(const std::string& menu, const std::string& etiket, const std::string& ad,
                      std::function<KomutBaglami()> baglam);
    std::map<std::pair<const Parca*, int>, std::pair<std::shared_ptr<const Parca>, tk::Resim>> _resimler;
    // The pictures of parts of many points, made on workers; the place
    // they take meanwhile (one for each size).
    ArkaResimler _arka_resimler{y};
    std::map<int, tk::Resim> _bos_resimler;
    tk::Zamanlayici _liste_denetim;
    std::optional<std::string> _ipucu_p;
    std::string _bos_panel;
    bool _bos_gosteriliyor = false;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

class SagPanel : public Bolum {
public:
    SagPanel(NestPenceresi& n, const std::string& p);
    ~SagPanel() override;
    void yenile() override { _levha_listesi_ciz(); }
    bool arka_isi_var() const override { return _arka_resimler.bekleyen_var(); }

    NestPenceresi& n;
    tk::Yorumlayici& y;
    std::string levha_baslik, levha_liste, kay, _bos_menu;
    std::vector<AracDugmesi> dugmeler;
    std::map<std::string, std::string> menuler;
    std::vector<tk::Resim> _levha_resimleri;
    std::unique_ptr<AdetDuzenleyici> adet_duzenleyici;

    void _levha_listesi_ciz();
    tk::Resim _levha_resmi(const Levha& l, int px);
    double _levha_liste_genisligi();
    void _bos_menu_doldur();
    void _levha_tik(const tk::Olay& e);
    void _levha_cift(const tk::Olay& e);
    void _levha_adedi(std::size_t i, long long yeni);
    void _levha_adet_klavye(std::size_t i);
    void _levhaya_gec(int i);
    void _levha_isaret(std::optional<bool> deger);
    void _isaretli_levhalari_sil();
    void _levha_sil();
    void _tum_levhalari_sil();
    void _isaretli_disa_aktar();
    void _levha_sirala(const std::string& anahtar);
    void _bos_levha(std::optional<int> stok_no = std::nullopt);
    void _plaka_degistir(int i);
    void _gorev_ayarla();

private:
    tk::Zamanlayici _cift_is;
    // The pictures of sheets of many points, made on workers, by the
    // sheet's content and size.
    ArkaResimler _arka_resimler{y};
    // (The part types are held with it, so that their addresses in the key
    // never name other parts.)
    std::map<std::string, std::pair<std::vector<std::shared_ptr<const Parca>>, platform::RgbaResim>> _hazir_resimler;
};

// An empty result on plate `stok_no` (none: the first plate in use, else
// the first plate) made the active one; nothing without plates. One undo step.
void bos_levha_ac(NestPenceresi& n, std::optional<int> stok_no = std::nullopt);

// Fills the window's seams for the two panels.
void panelleri_bagla();
// The panels a window holds (null when it has none).
SolPanel* sol_paneli(const NestPenceresi& n);
SagPanel* sag_paneli(const NestPenceresi& n);
void panel_kaydet(const NestPenceresi& n, SolPanel* sol, SagPanel* sag, bool sil);

// Shared by both panels: a toolbar button (icon label, "▾" and tooltip).
AracDugmesi liste_dugmesi(tk::Yorumlayici& y, NestPenceresi& n, const std::string& ust, const std::string& simge_adi,
                          std::function<void()> komut, const std::string& menu, const std::string& ipucu);
// A pop-up menu of the window: entries (label, command), "" for a separator.
std::string pencere_menusu(tk::Yorumlayici& y, NestPenceresi& n,
                           const std::vector<std::pair<std::string, std::function<void()>>>& ogeler);

}  // namespace velmorak::nest
