// Standard parts made from typed sizes: the shape catalogue, the outline and
// hole rings of each of the 21 shapes and of the free sketch, the polygon
// tests that guard sketched outlines, and the part builder.
//
// Rings are point lists in millimetres, y up, closed implicitly. Every refusal
// is a DegerHatasi carrying the Turkish text the user sees.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/json.h"
#include "parts/dxf_parca.h"

namespace velmorak {

// ------------------------------------------------------------ catalogue

struct StandartAlan {
    std::string anahtar;   // key in the value map
    std::string etiket;    // form label, unit included
    double varsayilan;
};

struct StandartTur {
    std::string ad;                  // the shape's Turkish name, its key
    std::vector<StandartAlan> alanlar;   // in form order
};

// The 21 standard shapes in card order.
const std::vector<StandartTur>& TURLER();
// The entry of `tur`, or nullptr for a name outside the catalogue.
const StandartTur* tur_kaydi(const std::string& tur);

inline const std::string OZEL = "Özel çizim";

// Shape cards of the standard-part window (plain pixels) and part colours.
inline constexpr int KART_G = 132;
inline constexpr int KART_Y = 118;
inline constexpr const char* RENK_DOLGU = "#DBEAFE";
inline constexpr const char* RENK_KENAR = "#1F5FBF";
inline constexpr const char* RENK_SECILI = "#CCE4F7";

// Hole, slot and side counts above this are refused before anything is built:
// the preview recomputes on every keystroke, and 1e9 holes would never finish.
inline constexpr double AZAMI_SAYI = 1000.0;
// Sizes and coordinates of the shapes and of the free sketch, in mm, are
// refused beyond this: no sheet comes near it, and a typed 1e308 would build
// a part that no sheet, view or number range can hold.
inline constexpr double AZAMI_OLCU = 100000.0;
inline const std::string OLCU_SINIRI_HATASI = "Ölçüler ve koordinatlar en fazla 100000 mm olabilir.";

// ------------------------------------------------------------ values

using Degerler = std::map<std::string, double>;  // key -> value of a standard shape

// One hole of a free sketch: ("daire", x, y, D) or ("dikdortgen", x, y, g, h, r).
// Any kind other than "daire" is a rectangle.
struct EskizDeligi {
    std::string tur = "daire";
    double x = 0.0;
    double y = 0.0;
    double D = 0.0;  // diameter of a round hole
    double g = 0.0;  // width of a rectangular hole
    double h = 0.0;  // height of a rectangular hole
    double r = 0.0;  // corner radius of a rectangular hole
    bool operator==(const EskizDeligi&) const = default;
};

// The sketch value record: corners in drawing order, one corner radius, holes.
struct EskizDegerleri {
    Nokta_listesi noktalar;
    double r = 0.0;
    std::vector<EskizDeligi> delikler;
};

using SekilDegerleri = std::variant<Degerler, EskizDegerleri>;

struct StandartSekil {
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
};

// ------------------------------------------------------------ primitives

Nokta_listesi _yay(double cx, double cy, double r, double a0, double a1);
Nokta_listesi _ccw(const Nokta_listesi& n);
Nokta_listesi _cw(const Nokta_listesi& n);
StandartSekil _sifirla(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler);
Nokta_listesi _yuvarlak_dikdortgen(double x0, double y0, double g, double y, double r);
Nokta_listesi koseleri_yuvarla(const Nokta_listesi& pts, double r);

// ------------------------------------------------------------ polygon tests

double cap(Nokta o, Nokta p, Nokta q);
bool _kesisir(Nokta a, Nokta b, Nokta c, Nokta d);
bool _icinde(Nokta q, const Nokta_listesi& poly);
bool _kenarlar_kesisir(const Nokta_listesi& A, const Nokta_listesi& B);
bool kendini_kesiyor(const Nokta_listesi& n);
void delikleri_dogrula(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler);
std::pair<bool, bool> kalana_sigar_mi(const Nokta_listesi& dis, double g, double y);

// ------------------------------------------------------------ shapes

void _pozitif(const Degerler& v, std::initializer_list<const char*> anahtarlar);
StandartSekil _geometri(const std::string& tur, const Degerler& v);
StandartSekil ozel_geometri(const EskizDegerleri& v);
// The entry point: the free sketch for OZEL, else the standard shape moved to
// the origin. The value kind must match the shape kind.
StandartSekil geometri(const std::string& tur, const SekilDegerleri& v);

std::string _f(double v);
std::string _ad_oner(const std::string& tur, const Degerler& v);

// The part of a shape: outline counter-clockwise, holes clockwise, the
// shape and its values kept in `standart`, count max(1, whole adet).
std::shared_ptr<Parca> parca_olustur(const std::string& tur, const SekilDegerleri& v,
                                     const std::string& ad = "", double adet = 1.0);

// ------------------------------------------------------------ stored sketch

// The stored sketch `eskiz` of a shaped remnant: the values plus locked edges.
struct EskizKaydi {
    EskizDegerleri degerler;
    std::set<int> kilit;
};
Json eskiz_json(const EskizDegerleri& v, const std::set<int>& kilit);
// Reads a stored sketch back, checking every type and refusing non-finite
// numbers and lock indices outside the corner list; throws DegerHatasi.
EskizKaydi eskiz_oku(const Json& j);

// The value map of a standard shape with its catalogue defaults.
Degerler varsayilan_degerler(const std::string& tur);

}  // namespace velmorak
