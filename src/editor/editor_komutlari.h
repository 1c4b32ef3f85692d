// The drawing editor's tools and commands without a window: point entry and
// shape completion, typed coordinates and values, the click preview of the
// editing tools, text as outlines; adding, replacing and deleting lines, the
// clipboard, joining, clean-ups, split / trim / extend, fillet / chamfer,
// selections, the transform frame with rotate / mirror / move / resize, type
// and direction changes, arrays, offset, bridge, explode, duplicate, paste
// and the DXF export.
//
// Every command that changes lines follows one discipline: one undo
// snapshot, the change, one log line, then the model's change hub. Forms,
// message boxes and the file dialog are hooks the window fills (tests fill
// them with answers).
//
// Sources: editor_komut_cizgi.cpp (lines, join, clean-ups, clicks, corners),
// editor_komut_secim.cpp (selections), editor_komut_donustur.cpp (transforms,
// arrays, conversions, duplicate, paste), editor_komut_ofset.cpp (offset and
// bridge), editor_arac.cpp (drawing tools, typed entry, click preview, text),
// editor_komut_dxf.cpp (export).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"
#include "editor/editor_fare.h"
#include "editor/editor_modeli.h"

namespace velmorak {

// One field of the editor's number form: kinds "sayi", "tamsayi", "metin",
// "secim" (with its choices) and "onay".
struct Form_alani {
    std::string anahtar, etiket, tur;
    std::vector<std::string> secenekler = {};
    std::optional<double> en_az = {};  // a number below it is refused by the form
    // A "sayi" field that takes a point only: a decimal comma is refused
    // (the form says so and stays open), and its starting value is written
    // with a point.
    bool nokta_ile = false;
};
using Form_alanlari = std::vector<Form_alani>;

struct Komut_kancalari {
    // The number form: the values by key, or nothing when cancelled.
    std::function<std::optional<Json>(const std::string& baslik, const Form_alanlari& alanlar, const Json& degerler,
                                      const std::string& aciklama)>
        sor;
    // The resize dialog: {"g", "y", "merkez", "kilit"} or nothing.
    std::function<std::optional<Json>(double genislik, double yukseklik, const Json& onceki)> boyut_sor;
    // The size prompt of "Belli ölçüden küçükleri seç…" (0 or more).
    std::function<std::optional<double>(double onceki)> kucuk_sor;
    std::function<void(const std::string& baslik, const std::string& metin)> bilgi;
    // The save dialog: the chosen path, "" when cancelled.
    std::function<std::string(const std::string& onerilen_ad)> kaydet_sor;
    std::function<void()> ciz;          // redraw of the canvas
    std::function<void()> durum;        // status line and ribbon conditions
    std::function<void()> tam_gorunum;  // fit the whole drawing
    std::function<void()> arac_degisti; // the tool changed (buttons, cursor)
    std::function<bool()> arka_kilit;   // the background lock
};

// Limits on what one command may make.
inline constexpr std::size_t DIZI_SINIRI = 100'000;     // new lines of one array
inline constexpr long COKGEN_SINIRI = 10'000;           // sides of a polygon
inline constexpr std::size_t YAZI_SINIRI = 200;         // characters of one text
inline constexpr double YAZI_YUKSEKLIK_SINIRI = 1000.0; // mm

// General number form of the messages: %g with six digits ("5", "2.5").
std::string genel_sayi(double x);
// A number a user typed, read whole by the one reading of typed numbers (a
// blank only between thousands, one of `birimler` cut off its end), a
// decimal comma only when allowed; never nan or inf.
std::optional<double> yazilan_sayi(std::string_view metin, bool virgul = true,
                                   std::span<const std::string_view> birimler = {});

// The nine reference points of a box (x0, y0, x1, y1); any other key gives
// the centre.
Nokta merkez_noktasi(const cizim_geo::Kutu& k, const std::string& anahtar);

// The editor drawing as DXF R2010: $INSUNITS 4, the four layers by line
// type, one LWPOLYLINE per line in drawing order. Throws on a write failure.
void cizim_dxf_kaydet(const EOge_listesi& ogeler, const std::string& yol);

// Outlines of a text laid out from (0, 0), y up, in mm: (points, closed).
// The family goes to fontconfig as a family name only. Throws Hata when the
// outlines cannot be made.
std::vector<cizim_geo::Cizgi> yazi_cizgileri(const std::string& metin, double yukseklik, const std::string& aile);

class Editor_komutlari {
public:
    Editor_komutlari(Editor_modeli& m, const Gorunum& g);

    Editor_modeli& m;
    const Gorunum& g;
    Komut_kancalari k;

    // --- tool state
    std::string arac = "sec";
    Nokta_listesi gecici;
    Nokta_listesi olcum;                 // the last measurement (two points) or empty
    std::optional<Nokta> fare;           // the cursor as the drawing tools take it
    std::optional<Yakalama> yakalama;    // the snap of the last pointer move
    std::optional<Nokta> son_imlec;      // the plain drawing point of the last move
    std::string filet_var = "5", kopru_var = "2", birlestir_var = "0.5", adim_var = "10", komut_var;
    std::optional<double> kucuk_esik;
    Json boyut_onceki;

    struct Onizleme {
        std::vector<std::pair<std::string, Nokta_listesi>> ogeler;
        std::optional<std::string> mesaj;
        Nokta konum{};
    };
    std::optional<Onizleme> onizleme;

    // --- shared steps
    bool _secilebilir(const EOge& o) const;
    std::vector<std::size_t> _secili_indeksler() const;
    // The selection, or every line when nothing is selected.
    std::vector<std::size_t> _hedef() const;
    cizim_geo::Cizgi_listesi _digerleri(long haric) const;
    void _ekle(EOge_listesi yeni, const std::string& ad = "");
    void _degistir(long eski_id, const cizim_geo::Cizgi_listesi& yeniler, const std::string& mesaj);
    void _sil();
    void _secimi_ayarla(const Kimlikler& ids, const std::string& mesaj);
    void _donustur_secim(const std::function<Nokta_listesi(const Nokta_listesi&)>& fonk, const std::string& mesaj);

    // --- tools
    void arac_sec(const std::string& ad);
    void _nokta_ekle(Nokta p);
    void _coklu_bitir();
    void _kapat_coklu();
    void _koordinat_gir();
    void _yazi_ekle(Nokta p);
    Onizleme _onizleme_hesapla(double sx, double sy) const;
    void _duzenle_tik(double sx, double sy);
    void _kose_islem(long id, Nokta p, double v, const std::string& tur);

    // --- line commands
    void _panoya(bool kes);
    void _panodan();
    void _kopyala();
    void _birlestir(bool tumu = false);
    void _kucukleri_sil();
    void _ciftleri_sil();
    void _sadelestir();
    void _tum_koseler();

    // --- selections
    void _tumunu_sec();
    void _secimi_ters();
    void _acik_sec();
    void _katman_sec(const std::string& tur);
    void _ayni_tur();
    void _ic_dis_sec(bool ic);
    void _kucukleri_sec();
    void _benzer_sec();

    // --- transforms
    void _dondur(double aci);
    void _dondur_diyalog();
    void _aynala(bool yatay);
    void _orijine();
    void _tasi_diyalog();
    void _ok_tasi(int ax, int ay);
    void _olcek_diyalog();

    // --- type, direction, shape
    void _tur_ver(const std::string& tur);
    void _muhur() { _tur_ver("isaret"); }
    void _yon_cevir();
    void _dikdortgene_cevir();
    void _serbest_birak();
    void _daireye_cevir();
    void _renk_ver(int i);

    // --- arrays, offset, bridge
    void _dizi();
    void _kutup();
    void _ofset_diyalog();
    void _ofset(double d, bool yuvarlak);
    void _kopru(Nokta p1, Nokta p2);

    // --- export
    void _ihracat();

private:
    void log(const std::string& s, bool sistem = false) { m.log(s, sistem); }
    void yeniden_ciz() const;
    double deger(const std::string& metin, double varsayilan) const;
    std::optional<Json> sor(const std::string& baslik, const Form_alanlari& alanlar, const Json& degerler,
                            const std::string& aciklama = "");
};

}  // namespace velmorak
