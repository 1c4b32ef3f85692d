// The nesting window's command surface: the top bar (job icons, the command
// search box, the title), the ribbon of eight groups built with the shared
// ribbon kit (dialogs/serit_kit.h), its tabs, and the fitting of the ribbon
// and of the bar under the canvas to the window's width, with the store of
// first values and the triggers of a re-fit. Every button and menu entry
// calls a member of the window or a command of the window's command table
// by name (komut_tablosu.h). `seridi_bagla()` fills the window's seams.
//
// Files: serit.cpp (assembly and the kit's window side), serit_gruplar.cpp
// (the eight groups), serit_sigdir.cpp (tabs, fitting, first values,
// triggers), ust_cubuk.cpp (top bar, command registry and search).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/sayi_kutusu.h"
#include "dialogs/serit_kit.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

// ---- the command search, without Tk

// The search key of a button label: each line break a blank, every "▾"
// dropped, blanks around stripped, then the Unicode lower case of no locale
// ("İ" becomes "i" and U+0307, "ı" stays "ı").
std::string komut_anahtari(std::string_view etiket);
// The typed text in search form: stripped and lower-cased the same way
// (line breaks and "▾" stay as typed).
std::string arama_metni(std::string_view yazilan);
// The hint the search box shows at first (before translation).
inline constexpr const char* ARAMA_IPUCU = "Deneyin arama: mikro bağlantı";
// Whether a typed text (in search form) runs no search: empty, beginning
// with "deneyin", or the hint shown in the chosen language (`ipucu`, as
// shown).
bool arama_bos(const std::string& aranan, std::string_view ipucu);
// The English search forms of a label registered under `anahtar` (its key),
// with English chosen: the label as shown in search form, then the English
// words of an alias or of a label the ribbon shortens; only those that differ
// from the key.
std::vector<std::string> gosterilen_anahtarlar(std::string_view etiket, const std::string& anahtar);
// The place of the first record whose key or one of whose shown forms
// contains `aranan`, or none.
std::optional<std::size_t> komut_bul(const std::vector<NestPenceresi::KomutKaydi>& kayitlar,
                                     const std::string& aranan);

// The aliases of the search, registered after the tools group: key (already
// in search form), command name and arguments.
struct TakmaAd {
    std::string anahtar, komut;
    KomutArg arg;
    std::string ingilizce;  // the same words in English, in search form
};
const std::vector<TakmaAd>& KOMUT_TAKMA_ADLARI();

// The tabs of a ribbon too wide for the window: tab name and the titles of
// its groups, in ribbon order.
struct SeritSekmesi {
    std::string ad;
    std::vector<std::string> gruplar;
};
const std::vector<SeritSekmesi>& SERIT_SEKMELERI();

// ---- the ribbon

class NestSeridi : public Bolum {
public:
    NestSeridi(NestPenceresi& n, const std::string& cerceve);
    ~NestSeridi() override;

    NestPenceresi& n;
    tk::Yorumlayici& y;
    std::string serit_cercevesi, sekme_cubugu;
    dialogs::Serit kit;  // groups, buttons and menus of the strip
    std::unique_ptr<dialogs::SayiKutusu> aralik_kutu, kenar_kutu;
    dialogs::SeritDugme* sim_dugmesi = nullptr;
    dialogs::SeritDugme* rapor_dugmesi = nullptr;
    // Every drop-down by the label of its button (tests, pictures).
    std::map<std::string, std::string> menuler;

    // Tabs.
    std::vector<std::string> _sekme_etiketleri;
    int _sekme = 0;
    bool _sekmeli = false;
    void _sekme_cubugu_kur();
    void _sekme_sec(int no);
    void _sekme_sec_gorunum();
    // Shows exactly the groups titled in `basliklar` (all when none), in
    // ribbon order, and hides the others.
    void _serit_gruplarini_goster(const std::optional<std::vector<std::string>>& basliklar);

    // Fitting.
    void _sigdir();
    void _sigdir_ertele();
    void _pencere_boyutu_degisti(const tk::Olay& e);
    void _sigdir_surukleme_bitince();
    bool _fare_basili();
    std::string _son_pencere_durumu;
    int sigdirma_sayisi = 0;  // fits run (tests)
    bool sigdirma_bekliyor() const { return _sigdir_bekleyen.bekliyor(); }

    // First values of the fitting.
    void _serit_ilk_kaydet(const std::string& w, bool metin = false);
    void _serit_geri_yukle();
    std::size_t ilk_deger_sayisi() const { return _serit_ilk.size(); }

    // The ribbon's buttons, every one (made by the kit or directly).
    std::vector<dialogs::SeritDugme*> tum_dugmeler() const;
    dialogs::SeritDugme* dugme(const std::string& metin) const;  // by its label as built

private:
    // The kit as the group builders call it.
    std::string _grup(const std::string& baslik, bool kose = false);
    std::string _sutun(const std::string& ust);
    dialogs::SeritDugme& _buyuk(const std::string& ust, const std::string& simge_adi, const std::string& metin,
                                std::function<void()> komut = {}, const std::string& menu = {},
                                const std::string& ipucu = {});
    dialogs::SeritDugme& _kucuk(const std::string& ust, const std::string& simge_adi, const std::string& metin,
                                std::function<void()> komut = {}, const std::string& menu = {},
                                const std::string& ipucu = {});
    dialogs::SeritDugme& dugme_yap(const std::string& ust, const std::string& simge_adi, const std::string& metin,
                                   std::function<void()> komut, const std::string& menu, const std::string& ipucu,
                                   bool buyuk);
    std::string _menu(const std::vector<dialogs::Serit::MenuOgesi>& ogeler, const std::string& ust = {});
    // A command of the window's table by name.
    std::function<void()> ad(std::string komut, KomutArg arg = {});

    void _serit();
    void gorunum_grubu();
    void teknik_grubu();
    void yuva_grubu();
    void siralama_grubu();
    void kesim_yolu_grubu();
    void araclar_grubu();
    void takma_adlari_kaydet();
    void yardim_ve_ayarlar();

    // Fitting steps.
    bool serit_yazisi(const std::string& w, const std::string& yazi_tipi) const;
    void kucult(const std::string& kok, int boyut);
    std::vector<std::string> gorunen();
    int olc();
    void dugmeler(const std::string& kok, bool buyuk, std::vector<dialogs::SeritDugme*>& cikti,
                  const std::map<std::string, dialogs::SeritDugme*>& harita);
    std::vector<dialogs::SeritDugme*> gorunen_dugmeler(bool buyuk);

    std::vector<std::unique_ptr<dialogs::SeritDugme>> dogrudan_;  // made without the kit (no search entry)
    std::vector<std::unique_ptr<nest_arayuz::Ipucu>> ipuclari_;       // the sequencing strip's tooltips
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> _serit_ilk;
    tk::Zamanlayici _sigdir_bekleyen, ilk_sigdirma_, baglama_;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

// ---- the top bar

class UstCubuk : public Bolum {
public:
    UstCubuk(NestPenceresi& n, const std::string& cerceve);
    ~UstCubuk() override;

    NestPenceresi& n;
    tk::Yorumlayici& y;
    std::string cerceve, arama_girisi, buyutec;
    std::vector<std::string> simgeler;  // the eight icon buttons, left to right
    std::string ipucu_metni;            // the hint as shown

private:
    tk::Degisken<std::string> ara_;
    std::vector<std::unique_ptr<nest_arayuz::Ipucu>> ipuclari_;
};

// Fills the window's seams for the top bar and the ribbon.
void seridi_bagla();
// The ribbon and the top bar of a window (null when it has none).
NestSeridi* nest_seridi(const NestPenceresi& n);
UstCubuk* ust_cubugu(const NestPenceresi& n);

}  // namespace velmorak::nest
