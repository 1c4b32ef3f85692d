// The home screen: the start screen in the root window with its left menu
// (four sections, four commands), a top bar (search, settings, user badge)
// and a content area that shows one section at a time: cards of the recent
// projects, cards of the part library's drawings, the cutting-parameter
// library or the price tool. The free functions beside it carry the logic
// without Tk.
#pragma once

#include "app/uygulama.h"
#include "core/arka_is.h"
#include "tk/tk.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::dialogs {
class KutuphanePenceresi;
}

namespace velmorak::app {

inline constexpr int KART_G = 230, KART_Y = 160;

// ------------------------------------------------------------- logic

// "AY" of "ahmet yılmaz": first letters of the first two words, upper case
// (default mapping: "i" and "ı" both give "I"); "K" for an empty name.
std::string bas_harfler(const std::string& kullanici);
// The search key of a text: lower case by the Turkish rules ("IŞIK" ->
// "ışık", "DİŞLİ" -> "dişli"); both the typed search and the cards' names
// pass through it.
std::string tr_kucuk(const std::string& s);
// The name shown on a card: whole below 30 characters, else 27 and "…".
std::string kisa_ad(const std::string& ad);
// "Değiştirildi 2024-3-7", or "Dosya bulunamadı".
std::string tarih_satiri(const std::filesystem::path& yol);
// Wheel delta to scroll units: −delta/40 cut toward zero, at least one.
int tekerlek_birimi(int delta);
// A folder's path as lines no wider than `yer` by `olc` (a label wraps only
// at blanks, and a path has none): the lines break after a separator ("/"
// or "\\"), a piece wider than `yer` by itself between characters; every
// character is kept in its order. A path that fits comes back unchanged.
std::string yolu_sar(const std::string& yol, double yer, const std::function<double(const std::string&)>& olc);

// Card grid: the position (cell column and row) of each shown card, none for
// a hidden one; `filtre` lower-cased, empty shows all.
struct Kart_yeri {
    std::optional<std::pair<int, int>> hucre;
};
struct Yerlesim {
    int sutun = 1;
    std::vector<Kart_yeri> kartlar;
    int satir = 0;
};
Yerlesim kart_yerlesimi(int W, int kw, const std::vector<std::string>& adlar, const std::string& filtre);

// The stored recent files whose path exists, in stored order.
std::vector<std::string> son_dosyalar(const Json& ayarlar);
// The stored library folder (created), or parca_kutuphanesi in the data folder.
std::filesystem::path kutuphane_klasoru(const Json& ayarlar);
// The library folder to use now: the stored one when it can be created,
// else the default folder (created), with the reason in `hata`.
std::filesystem::path kullanilacak_kutuphane(const Json& ayarlar, std::string& hata);
// The library's drawings, newest first; empty when the folder cannot be read.
std::vector<std::string> kutuphane_dosyalari(const std::filesystem::path& klasor);
// Copies a drawing into the library under its own name (times kept). A
// source that is already the target file is refused (DosyaHatasi) instead
// of being truncated onto itself.
std::filesystem::path kutuphaneye_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& klasor);
// A copy of a project; the same file as source and target is refused.
void proje_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef);

// The left menu's spacings, the design's first; each next one is tighter.
inline constexpr int MENU_SIKLIK_SAYISI = 3;
// The first spacing whose column height (`gereken`, by spacing) fits into
// `yukseklik` pixels, else the tightest.
int menu_sikligi(int yukseklik, const std::array<int, MENU_SIKLIK_SAYISI>& gereken);

// ------------------------------------------------------------- window

class AnaEkran {
public:
    explicit AnaEkran(Uygulama& u);
    ~AnaEkran();
    AnaEkran(const AnaEkran&) = delete;
    AnaEkran& operator=(const AnaEkran&) = delete;

    void bolum_sec(const std::string& anahtar);
    const std::string& bolum() const { return bolum_; }

    // Widgets, for the tests and the picture tool.
    const std::string& ana() const { return ana_; }
    const std::string& icerik() const { return icerik_; }
    const std::string& arama() const { return arama_; }
    const std::string& kart_tuval() const { return kart_tuval_; }
    // The text label of a menu item: the sections by their keys, the foot's
    // items as "telefon", "guncelleme", "ayar" and "cikis".
    std::string menu_yazisi(const std::string& anahtar) const;
    int siklik() const { return siklik_; }
    struct Kart {
        std::string cerceve, resim_etiketi, yol, ad, tur;
        std::optional<long long> pencere;
        tk::Resim resim;  // released with the card when the section rebuilds
    };
    const std::vector<std::unique_ptr<Kart>>& kartlar() const { return kartlar_; }
    // Cards whose picture is still to come (those being made counted).
    std::size_t bekleyen_resim() const { return kuyruk_.size() + yapilanlar_.size(); }
    // The search text (the placeholder counts as none), lower-cased.
    std::string arama_metni() const;

    void kartlari_yerlestir();
    void resimleri_yukle();
    void son_listeden_kaldir(const std::string& yol);
    void dosya_sil(const std::string& yol, bool kutuphane);
    void kopyala(const std::string& yol);
    void klasoru_ac(const std::string& klasor);
    void kutuphaneye_ekle();
    // The small menu of a library card ("Yeni yuvada kullan…", "Klasörde
    // göster"), popped up at `konum` on the screen when given; answers its path.
    std::string kutuphane_menusu(const std::string& yol, std::optional<std::pair<int, int>> konum);
    void kutuphane_degistir();
    // Drawings chosen first, then a new nesting job with them.
    void cizimlerden_yeni();

private:
    struct MenuOgesi {
        std::vector<std::string> parcalar;
        std::string cerceve, cubuk, simge, yazi;
        bool kucuk = false;
    };
    MenuOgesi menu_ogesi(const std::string& ust, const std::string& simge, const std::string& metin,
                         std::function<void()> komut, bool kucuk);
    void daralt(const std::string& satir, const std::string& sutun);
    void dugme(const std::string& ust, const std::string& ad, const std::string& metin, const std::string& simge,
               std::function<void()> komut, bool birincil);
    void yer_tutucu();
    void menuyu_sigdir();
    void menu_sikligi_uygula(int siklik);
    int menu_yuksekligi();
    void kart_bolumu(const std::string& anahtar);
    void kart(const std::string& yol, const std::string& tur);
    void kart_menusu(const Kart& k, int x, int y);
    void parametre_bolumu();
    void fiyat_bolumu();
    void hata(const std::string& baslik, const std::string& metin);
    std::filesystem::path kutuphane();
    const tk::Resim& beyaz_simge(const std::string& ad);
    std::string sigdir_ad(const std::string& ad);
    std::vector<std::string> cizim_sec(const std::string& baslik);

    Uygulama& u_;
    tk::Yorumlayici& y_;
    std::string ana_, icerik_, arama_, kart_tuval_, bolum_ = "son";
    std::vector<std::pair<std::string, MenuOgesi>> menu_, alt_menu_;
    std::string sol_, kutuphane_hatasi_;
    std::string kutuphane_yolu_;  // the folder the library section shows
    int siklik_ = 0;
    std::optional<std::array<int, MENU_SIKLIK_SAYISI>> gereken_;
    std::unique_ptr<tk::Degisken<std::string>> ara_var_;
    std::string yer_tutucu_metni_;
    bool yer_tutucu_acik_ = false;
    tk::Resim logo_, bos_resim_;
    std::vector<std::pair<std::string, tk::Resim>> beyaz_simgeler_;
    std::vector<std::unique_ptr<Kart>> kartlar_;
    std::vector<Kart*> kuyruk_;
    tk::Zamanlayici yukleyici_;
    // The cards whose picture is being made on a worker (a job of a million
    // points takes its time; the home screen never waits for it).
    std::vector<std::pair<Kart*, arka::Sonuc<std::optional<std::filesystem::path>>>> yapilanlar_;
    std::unique_ptr<dialogs::KutuphanePenceresi> param_kutuphanesi_;
    unsigned long sayac_ = 0;
    bool fiyat_kuruldu_ = false;  // the price section's help column is built
};

// Fills the shell's home-screen hooks (the program calls it before the shell starts).
void ana_ekran_kur();

}  // namespace velmorak::app
