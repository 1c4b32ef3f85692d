// The drawing of the sheet canvas without Tk: the contour caches of placed
// copies, the full and quick redraw of the active sheet (plate, copies with
// their holes, open lines, kerf outlines, labels and order numbers, group
// frames), the cut path of the simulation record, the rulers, the axis sign
// and the header texts. Everything is drawn onto a `CizimYuzeyi`: the
// window's is the Tk canvas, the tests' records the items.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "cam/cam.h"
#include "model/nest_model.h"
#include "nest_window/gorunum.h"
#include "nest_window/simulasyon.h"

namespace velmorak {
class Motor;
}

namespace velmorak::nest {

// ---------------------------------------------------------- draw items

struct YaziTipi {
    std::string aile = "Segoe UI";
    int boy = 10;
    std::string stil;  // "", "bold"
};

struct Oge {
    // RESIM: a picture of two colours with its top left corner at (xy[0],
    // xy[1]), resim_gen × resim_yuk pixels: a pixel whose bit is set in
    // `maske` shows `renk` where its bit in `resim` is set too and `dolgu`
    // where it is not; the others show what lies under the picture. Rows
    // of (resim_gen + 7) / 8 bytes, a row's first pixel in its first byte's
    // lowest bit.
    enum Tur { CIZGI, POLIGON, DIKDORTGEN, OVAL, YAZI, RESIM };
    Tur tur = CIZGI;
    std::vector<double> xy;
    std::string renk;               // line / text colour, or outline of shapes
    std::optional<std::string> dolgu;  // fill of shapes; none: no fill option
    double kalinlik = 1.0;
    std::vector<int> tire;          // dash pattern; empty: solid
    std::string metin;
    YaziTipi yazi;
    std::string capa = "center";
    double aci = 0.0;
    int kopya = -1;                 // >= 0: tags "parca" and "p<kopya>"
    bool cevir = false;             // a text of the program (translated), not a name
    int resim_gen = 0, resim_yuk = 0;
    std::vector<unsigned char> resim, maske;
};

class CizimYuzeyi {
public:
    virtual ~CizimYuzeyi() = default;
    virtual double genislik() const = 0;
    virtual double yukseklik() const = 0;
    virtual void temizle() = 0;
    virtual void ekle(Oge&& o) = 0;
    // The width in pixels `metin` takes in `yazi`, a program text (cevir) as
    // the screen shows it; without fonts to ask, an estimate by its letters.
    virtual double yazi_genisligi(const std::string& metin, const YaziTipi& yazi, bool cevir) const;
};

// Records the items (the tests, the benchmark's comparison).
class KayitYuzeyi : public CizimYuzeyi {
public:
    KayitYuzeyi(double W, double H) : W_(W), H_(H) {}
    double genislik() const override { return W_; }
    double yukseklik() const override { return H_; }
    void temizle() override { ogeler.clear(); }
    void ekle(Oge&& o) override { ogeler.push_back(std::move(o)); }
    std::vector<Oge> ogeler;

private:
    double W_, H_;
};

// -------------------------------------------------------------- caches

// The contours of placed copies in sheet millimetres with the box of the
// outer contour, keyed by part identity, angle, mirror flag and position.
// Emptied (bosalt) whenever part types are deleted, edited or replaced, on a
// new job and on an opened project; wholly emptied on a miss past 30,000.
class KonturOnbellegi {
public:
    struct Kayit {
        std::weak_ptr<const Parca> parca;
        ParcaKonturlari k;
        std::array<double, 4> kutu{};
    };
    const Kayit& al(const Is& is_, const Yerlesim& y);
    void bosalt() { m_.clear(); }
    std::size_t boyut() const { return m_.size(); }
    static constexpr std::size_t AZAMI = 30000;

private:
    struct Anahtar {
        const Parca* p;
        double aci, x, y;
        bool ayna;
        bool operator==(const Anahtar&) const = default;
    };
    struct Karma {
        std::size_t operator()(const Anahtar& a) const noexcept;
    };
    std::unordered_map<Anahtar, Kayit, Karma> m_;
};

// Kerf-compensated outlines of placed copies as the cutting plan computes
// them, keyed by the part, the placement and the compensation values.
// Emptied together with the contour cache, so an edit that keeps the point
// counts never shows old outlines; wholly emptied on a miss past 20,000.
class TelafiOnbellegi {
public:
    const std::vector<TelafiKonturu>& al(const Is& is_, const Levha& levha, int idx, const Json& a_levha);
    void bosalt() { m_.clear(); }
    std::size_t boyut() const { return m_.size(); }
    static constexpr std::size_t AZAMI = 20000;
    // Calls of the outline computation (tests).
    std::size_t hesaplama = 0;

private:
    std::unordered_map<std::string, std::vector<TelafiKonturu>> m_;
};

// ------------------------------------------------------------- state

// What the canvas shows besides the job: the view, the active sheet, the
// selections and modes, the switches and the simulation record.
struct TuvalDurumu {
    Gorunum g;
    int aktif = -1;
    std::set<int> secili;
    std::set<int> cakisanlar;
    std::string mod = "sec";
    std::vector<int> elle_sira;
    int stok_secili = 0;
    bool etiket_goster = false;
    bool sira_no = false;
    bool telafi_goster = true;
    bool yol_goster = false;
    std::optional<SimulasyonKaydi> sim;
    double sim_konum = 0.0;
    std::vector<Nokta> olcum;
    KonturOnbellegi kontur;
    TelafiOnbellegi telafi;
};

// Hooks of later tools drawn by the full redraw in their place.
struct CizimEklentileri {
    std::function<void(CizimYuzeyi&, const Levha&)> teknikler;  // technique overlay
    std::function<void(CizimYuzeyi&)> olcum;                    // the measurement
    std::function<std::string()> olcum_metni;
    // The simulation record for the active sheet, built on demand.
    std::function<SimulasyonKaydi*()> sim_hazirla;
    // Technology of the material (for the cut-path time).
    std::function<Json()> teknoloji;
};

// Points of one path past which the canvas gets it drawn as it looks at its
// size on screen, one point for each pixel it crosses.
inline constexpr std::size_t SADE_NOKTA_SINIRI = 20'000;
// The path `xy` (x, y, x, y ... in canvas pixels) as the canvas gets it:
// points on the pixel of the point kept before them dropped (the last point
// stays), and a path still past SADE_NOKTA_SINIRI points taken to one point
// for each pixel it crosses. A result of fewer than `en_az` points gives
// `xy` back as it is.
std::vector<double> pikselde_sadelestir(const std::vector<double>& xy, std::size_t en_az);

// Holes of a sheet drawn as canvas items, one each, past which a copy's
// holes are drawn as one picture of them (delik_resmi): a plate of 100,000
// holes is then a few canvas items, not 100,000, and a click on it no wait.
inline constexpr std::size_t DELIK_OGE_SINIRI = 4000;

// The visible part of a copy's holes as the canvas draws them as polygons
// (filled ZEMIN, outlined in `kenar`), pixel for pixel: each hole through
// the points pikselde_sadelestir gives the canvas, rounded to the pixel,
// its inside filled by the even-odd rule and its outline a line one pixel
// wide. None when no hole shows on the W × H canvas.
std::optional<Oge> delik_resmi(const Gorunum& g, double W, double H, const std::vector<Nokta_listesi>& delikler,
                               const std::string& kenar);

// The active sheet, or nullptr.
const Levha* aktif_levha(const Is& is_, int aktif);

// The job's material label as shown ("DKP-2,00-Oxygen"): its gas, a fixed
// choice stored in Turkish, in the language shown; the material is the user's.
std::string gosterilen_malzeme_etiketi(const Is& is_);

// The drawing order: indices sorted by decreasing part area, stable.
std::vector<int> cizim_sirasi(const Is& is_, const Levha& l);

// Result of a redraw: the new text of the status bar's left field when the
// redraw writes it.
struct CizimSonucu {
    std::optional<std::string> durum_sol;
};

// Full (hizli false) or quick redraw of the sheet canvas. The rulers are not
// drawn here (they have canvases of their own; cetvel_ciz).
CizimSonucu levha_ciz(const Is& is_, const Motor* motor, TuvalDurumu& d, CizimYuzeyi& y, bool hizli,
                      const CizimEklentileri& ek = {});

// The plate: a rectangle clamped to the view with its dashed margin, or a
// shaped remnant's outline and holes (its margin through ic_hat).
void plaka_ciz(const Gorunum& g, CizimYuzeyi& y, double gen, double yuk, double marj, const Json* sekil);

// The cut path of the record (order numbers, travel, pierce and pause marks,
// lead-ins, cooling points, the head) and its status text.
std::string yol_ciz(const Is& is_, TuvalDurumu& d, const SimulasyonKaydi& s, CizimYuzeyi& y,
                    const Json& teknoloji);

// A dashed polyline of canvas coordinates, segment by segment, clipped.
void kesikli_cizgi(CizimYuzeyi& y, const std::vector<double>& xy, const std::string& renk,
                   std::vector<int> tire, double kalinlik = 1.0);

// Light text with a one-pixel dark shadow: nine items.
void golgeli_yazi(CizimYuzeyi& y, double x, double yy, const std::string& metin,
                  const std::string& renk = "#FFFFFF", YaziTipi yazi = {"Segoe UI", 10, "bold"},
                  const std::string& capa = "center", int kopya = -1, bool cevir = false);

// The two rulers for the view (yatay: the top ruler, 18 px high; else the
// left ruler, `gen` px wide).
void cetvel_ciz(const Gorunum& g, const Levha* l, CizimYuzeyi& y, bool yatay);

// Sheet points to the flat list of canvas coordinates.
std::vector<double> duz(const Gorunum& g, const Nokta_listesi& n);

}  // namespace velmorak::nest
