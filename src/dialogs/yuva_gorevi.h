// The nest task window "Yuva görevi": the task of one job (name, material,
// thickness, gas, part gap, the automatic technique) and its plate table
// (add, remnant plates, delete, move, use mark, in-cell editing) with a
// preview of the chosen plate. Modal; OK writes the job in place.
//
// Plate rows remember the stock entry they came from, so OK can tell the
// caller (and remap the job's own results) where each plate went: a result
// keeps its plate after rows were moved or deleted; a result whose plate
// was deleted goes onto the first plate that holds it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"
#include "tk/tk.h"

namespace velmorak::dialogs {

class OtoTeknik;
class SayiKutusu;

extern const std::vector<std::string> GOREV_MALZEMELERI;
extern const std::vector<std::string> GOREV_KALINLIKLARI;
extern const std::vector<std::string> GOREV_ARALIKLARI;
extern const std::vector<std::string> GOREV_GAZLARI;  // "Oksijen", "Azot", "Hava"

// A number typed in the window: "," is a decimal point, "mm" (lower case)
// is dropped; the whole text must be a finite number, else none.
std::optional<double> gorev_sayi(const std::string& metin);
// Two decimals with a decimal comma (2.0 -> "2,00").
std::string gorev_yaz(double v);

// Stored values as the two nest windows read them: the value under `k` of an
// object when it has the kind asked for (a truth value may be a number),
// else `v`.
double kayit_sayisi(const Json& j, const char* k, double v);
bool kayit_dogru(const Json& j, const char* k, bool v);
std::string kayit_metni(const Json& j, const char* k, const std::string& v = "");

// Closes a modal window: its grab released, the window destroyed (a window
// already gone is no error) and the grab given back to the window that held
// it before (`onceki`, emptied). Every path out of the nest windows and of
// the progress window goes through it.
void modal_kapat(tk::Yorumlayici& y, const std::string& pen, std::string& onceki);

// One plate row of the table; `kaynak` is the stock entry it came from
// (none for a new row).
struct PlakaSatiri {
    std::string ad;
    double x = 1500.0, y = 3000.0, marj = 3.0;
    std::optional<int> adet;
    bool artik = false, aktif = true;
    std::optional<Json> sekil;
    std::optional<int> kaynak;
};
// The rows of a job's plates (the default row "Standart" when it has none).
std::vector<PlakaSatiri> plaka_satirlari(const Is& is_);
// The texts of one table line, in column order (no, kullan, ad, x, y, marj, adet).
std::vector<std::string> plaka_satir_metni(const PlakaSatiri& s, std::size_t i);

// A remnant plate row from a drawing file: the closed contour with the
// largest box; shaped (outline and holes moved to the origin) when its
// outline fills less than 98 % of that box. Its margin is `marj`. Throws
// what the reading throws; none when the drawing holds no closed contour.
std::optional<PlakaSatiri> artik_plaka_dosyadan(const std::string& yol, double marj);

// The sketch window of a shaped remnant plate (set by the nesting window):
// (owner, name, count, shape) -> {ad, adet, g, y, sekil} or none.
using LevhaCizimPenceresi = std::function<std::optional<Json>(tk::Yorumlayici&, const std::string&, const std::string&,
                                                              std::optional<int>, const std::optional<Json>&)>;
LevhaCizimPenceresi& levha_cizim_penceresi();

// What the fields hold when OK is pressed.
struct GorevAlanlari {
    std::string ad, malzeme, kalinlik, gaz, aralik;
    bool teknik = true;
    Json teknik_degerleri = Json::object();  // OtoTeknik::oku when `teknik`
    // The box as the window opened: left unticked as it stood, OK leaves
    // the lead-ins and the compensation the job has.
    bool teknik_basta = true;
};
// The refusal of OK ("" when it may go on): thickness first, then the use marks.
std::string gorev_hatasi(const GorevAlanlari& a, const std::vector<PlakaSatiri>& satirlar);
// The refusal of OK for the job's results ("" when it may go on): a plate
// deleted from under a result whose copies no other plate holds.
std::string gorev_levha_hatasi(const Is& is_, const std::vector<PlakaSatiri>& satirlar);
// Writes the task into the job; answers, per new plate, its old index. The
// job's results follow their plates to their new places
// (levhalari_plakalara_esle).
std::vector<std::optional<int>> gorev_uygula(Is& is_, const GorevAlanlari& a, const std::vector<PlakaSatiri>& satirlar);

// The window. Built, placed and holding the grab; `bekle` waits until it closes.
class YuvaGorevi {
public:
    YuvaGorevi(tk::Yorumlayici& y, const std::string& ust, Is& is_, std::optional<std::string> onerilen_ad = {},
               bool yeni = true);
    ~YuvaGorevi();
    YuvaGorevi(const YuvaGorevi&) = delete;
    YuvaGorevi& operator=(const YuvaGorevi&) = delete;

    bool bekle();
    void _tamam();
    void _iptal();
    void _teknik_sekmesi();
    void _listele(std::optional<int> sec = std::nullopt);
    std::optional<int> _secili() const;
    void _ekle(bool artik = false);
    void _sil();
    void _tasi(int yon);
    bool _tik(int x, int yy);
    void _cift(int x, int yy);
    void _duzenle(int i, const std::string& alan);
    void _onizle();
    void _artik_dxf();
    void _levha_ciz(std::optional<int> i = std::nullopt);

    // A failure inside the window's handlers goes here (after "HATA: ") and to a box.
    std::function<void(const std::string&)> hata_logu;
    // The open-file dialog of a drawing (tests may answer it); "" when cancelled.
    std::function<std::string()> dosya_sorusu;
    // Message boxes (tests may answer them): (kind, title, text).
    std::function<void(const std::string&, const std::string&, const std::string&)> mesaj;

    bool sonuc = false;
    std::vector<PlakaSatiri> satirlar;
    std::vector<std::optional<int>> kaynak;  // after OK: the old index of each new plate
    std::string pen, nb, tv, tuval, ad_giris, malzeme_kutu, gaz_kutu, teknik_onay, tamam_dugmesi, iptal_dugmesi;
    struct Degiskenler;
    std::unique_ptr<Degiskenler> v;  // ad, malzeme, kalinlik, gaz, aralik, teknik
    std::unique_ptr<SayiKutusu> kalinlik_kutu, aralik_kutu;
    std::unique_ptr<OtoTeknik> oto_teknik;
    bool teknik_basta = true;  // the box as the window opened
    struct Duzenleyici;
    std::shared_ptr<Duzenleyici> _duzenleyici;  // the open cell editor, if any
    // The entry of the open cell editor that takes the keys ("" when none is open).
    std::string duzenleyici_girisi() const;

private:
    void _hata(const std::exception& e);
    // False when the value was refused (the old one stays, a message says why).
    bool _kaydet(std::shared_ptr<Duzenleyici> d, bool sonraki);
    // The warning that refuses a plate's size or margin.
    void _plaka_uyarisi(const std::string& metin);
    void _vazgec(std::shared_ptr<Duzenleyici> d);
    void _kaldir(const std::shared_ptr<Duzenleyici>& d);
    void _kapat();

    tk::Yorumlayici& y_;
    Is& is_;
    std::string onceki_grab_;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

// Opens the window and waits: true when OK wrote the job. `kaynak`, when
// given, gets the old index of each new plate. `hata_logu` receives
// failures ("HATA: " and the text).
bool yuva_gorevi(tk::Yorumlayici& y, const std::string& ust, Is& is_, std::optional<std::string> onerilen_ad = {},
                 bool yeni = true, std::vector<std::optional<int>>* kaynak = nullptr,
                 std::function<void(const std::string&)> hata_logu = {});

}  // namespace velmorak::dialogs
