// The dialog kit: the common frame of the settings windows (a white header,
// a body of framed groups and fields, OK and Cancel at the bottom), the field
// builders that bind widgets to keys, the field rules that enable and disable
// widgets live, the tooltip, the schema drawing helpers and the kit's colours.
// A dialog returns an ordered object of its fields plus "_dugme", or nothing
// when cancelled.
#pragma once

#include "core/json.h"
#include "dialogs/sayi_kutusu.h"
#include "tk/tk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::dialogs {

inline constexpr const char* ARKA = "#F0F0F0";
inline constexpr const char* SEMA_ZEMIN = "#000000";
inline constexpr const char* SEMA_PARCA = "#2E9E48";
inline constexpr const char* SEMA_CIZGI = "#1FD24A";
inline constexpr const char* SEMA_SARI = "#F5D90A";
inline constexpr const char* SEMA_KIRMIZI = "#E5383B";
inline constexpr const char* SEMA_GRI = "#5F6368";
tk::Nesne YAZI();    // ("Segoe UI", 9)
tk::Nesne KUCUK();   // ("Segoe UI", 8)

// Option or placement words handed on to Tk as they stand ({"-side", "left"}).
using Ekler = std::vector<std::string>;

// A Tk call with option words appended.
template <class... A>
tk::Nesne cagir_ekli(tk::Yorumlayici& y, const Ekler& ek, const A&... a) {
    tk::detail::Kelimeler k;
    (tk::detail::kelime_ekle(k, a), ...);
    for (const auto& s : ek) tk::detail::kelime_ekle(k, s);
    return y.cagir_kelimeler(k);
}

// What a builder returns: the widget, and for a row the input inside it
// (`kutu`) and the label (`etiket`) that the field rules grey.
struct Oge {
    std::string yol, kutu, etiket;
    Oge() = default;
    Oge(std::string w) : yol(std::move(w)) {}
    Oge(const char* w) : yol(w) {}
};

// The hint window of a widget while the pointer rests on it.
// The look of a note: type size in points, wrap width in pixels, colour.
struct IpucuBicimi {
    int punto = 8;
    int sarma = 320;
    std::string zemin = "#FFFFE1";
};

class Ipucu {
public:
    Ipucu(tk::Yorumlayici& y, std::string w, std::string metin, IpucuBicimi bicim = {});
    ~Ipucu();
    Ipucu(const Ipucu&) = delete;
    Ipucu& operator=(const Ipucu&) = delete;
    void goster();
    void gizle();
    const std::optional<std::string>& pencere() const { return *p_; }

private:
    tk::Yorumlayici& y_;
    std::string w_, metin_;
    IpucuBicimi bicim_;
    std::shared_ptr<std::optional<std::string>> p_;
};

class Diyalog {
public:
    struct Ayar {
        std::string pencere_adi, baslik, aciklama;
        Json degerler;  // starting values by key (an object, or null)
        std::optional<int> genislik, yukseklik;
        std::string tamam = "Tamam", iptal = "İptal";
        std::vector<std::pair<std::string, std::string>> sol_dugmeler;  // (text, code)
    };

    Diyalog(tk::Yorumlayici& y, std::string ust, Ayar ayar);
    virtual ~Diyalog();
    Diyalog(const Diyalog&) = delete;
    Diyalog& operator=(const Diyalog&) = delete;

    tk::Yorumlayici& yorumlayici() const { return y_; }
    const std::string& pen() const { return pen_; }
    const std::string& govde() const { return govde_; }
    const std::string& alt() const { return alt_; }
    const std::string& tamam_dugmesi() const { return tamam_dugmesi_; }
    std::string yeni_ad(std::string_view ust);  // a fresh child path of `ust`

    Json degerler;               // the starting values (the dialog's own copy)
    std::optional<Json> sonuc;   // the result once closed

    // --- variables, values, rules ---
    // The Tcl variable of a key, made once: kinds "onay", "sayi", "tamsayi",
    // "secim", "metin". `boyut`: a number field that takes no negative value.
    std::string _var(const std::string& anahtar, const std::string& tur, const Json& varsayilan = nullptr,
                     bool boyut = false);
    bool var_mi(const std::string& anahtar) const;
    const std::string& tur(const std::string& anahtar) const;
    std::vector<std::string> anahtarlar() const;  // in registration order
    void ata(const std::string& anahtar, const Json& deger);  // writes a field as the kit shows values
    std::string metin(const std::string& anahtar) const;       // the field's raw text
    Json deger(const std::string& anahtar) const;
    Json degerler_simdi() const;
    void kural(std::function<bool(const Json&)> kosul, std::vector<Oge> widgetlar = {});
    static void ayarla(tk::Yorumlayici& y, const Oge& w, bool etkin);
    void yenile();
    virtual std::optional<std::string> dogrula(const Json& sonuc);

    // --- field builders ---
    std::string cerceve(std::string_view ust, std::string_view baslik, bool yerlestir = true, Ekler yer = {});
    std::pair<std::string, std::vector<std::string>> sekmeler(std::string_view ust,
                                                              const std::vector<std::string>& adlar, Ekler yer = {});
    std::string radyo(std::string_view ust, std::string_view metin, const std::string& anahtar,
                      std::string_view deger, const Json& varsayilan = nullptr, Ekler ek = {});
    std::string onay(std::string_view ust, std::string_view metin, const std::string& anahtar,
                     const Json& varsayilan = false, Ekler ek = {});
    struct SayiAlani {
        std::string birim;
        Json varsayilan = nullptr;
        int genislik = 8;
        bool tamsayi = false;
        std::optional<int> satir;
        int sutun = 0;
        bool boyut = false;  // a size: negative values are refused on OK
    };
    Oge sayi(std::string_view ust, std::string_view etiket, const std::string& anahtar, SayiAlani s);
    Oge sayi(std::string_view ust, std::string_view etiket, const std::string& anahtar) {
        return sayi(ust, etiket, anahtar, SayiAlani{});
    }
    Oge secim(std::string_view ust, std::string_view etiket, const std::string& anahtar,
              const std::vector<std::string>& secenekler, const Json& varsayilan = nullptr, int genislik = 14,
              std::optional<int> satir = std::nullopt, int sutun = 0);
    Oge metin_alani(std::string_view ust, std::string_view etiket, const std::string& anahtar,
                    const Json& varsayilan = "", int genislik = 18);
    std::string soru(std::string_view ust, std::string_view metin);
    std::string bilgi(std::string_view ust, std::string_view metin, std::string_view renk = "#4B5563",
                      bool yerlestir = true, int genislik = 420, Ekler yer = {});
    using CizFn = std::function<void(tk::Yorumlayici&, const std::string& c, int w, int h)>;
    std::string sema(std::string_view ust, const CizFn& ciz, int genislik = 150, int yukseklik = 80);

    // The number box of a key made by `sayi` (null for other keys).
    SayiKutusu* kutu(const std::string& anahtar) const;

    // --- closing and showing ---
    void _tamam(std::string dugme = "");
    void _iptal();
    // Steps before the wait: layout, placement, grab, focus, rules.
    void ac(bool ortala = true);
    // Shows modally and returns the result (nothing when cancelled).
    std::optional<Json> goster(bool ortala = true);

private:
    struct Alan;
    Alan& alan(const std::string& anahtar) const;
    std::string izgara_etiketi(std::string_view ust, std::string_view etiket, int satir, int sutun);
    std::string satir_cercevesi(std::string_view ust, std::string_view etiket);
    void hata_goster(const std::string& mesaj);

    tk::Yorumlayici& y_;
    std::string ust_, pen_, govde_, alt_, tamam_dugmesi_;
    std::vector<std::unique_ptr<Alan>> alanlar_;
    std::vector<std::pair<std::function<bool(const Json&)>, std::vector<Oge>>> kurallar_;
    std::vector<std::unique_ptr<SayiKutusu>> kutular_;
    std::vector<std::unique_ptr<Ipucu>> ipuclari_;
    std::shared_ptr<bool> canli_;
    std::optional<std::pair<int, int>> boyut_;  // the size given, if any
};

// Schema drawing on a canvas; each returns the item id.
std::string dikdortgen(tk::Yorumlayici& y, const std::string& c, double x0, double y0, double x1, double y1,
                       std::string_view dolgu = SEMA_PARCA, std::string_view cizgi = SEMA_CIZGI, Ekler ek = {});
std::string daire(tk::Yorumlayici& y, const std::string& c, double x, double yy, double r,
                  std::string_view dolgu = "black", std::string_view cizgi = SEMA_CIZGI, Ekler ek = {});
std::string ok(tk::Yorumlayici& y, const std::string& c, double x0, double y0, double x1, double y1,
               std::string_view renk = SEMA_CIZGI, int kalin = 3);

// The frame settings of a dialog: title, header, description, starting
// values, size, OK text and left buttons.
Diyalog::Ayar diyalog_ayari(std::string ad, std::string baslik, std::string aciklama, Json degerler, int g, int h,
                            std::string tamam = "Tamam", std::vector<std::pair<std::string, std::string>> sol = {});

}  // namespace velmorak::dialogs
