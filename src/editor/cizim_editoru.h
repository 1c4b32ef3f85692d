// The drawing editor's model below its window: the editor line `EOge` with
// its id counter, the editor's colour, layer and tool tables and its
// clipboard; editor lines to a checked drawing (`analiz`, with the line map
// `_esleme`); part records from contours and back to lines; automatic part
// definition, the sound-part filter and the single part from chosen lines;
// the preparation of several checked drawings for one editor.
//
// Nothing here touches a window: the window lives in a higher layer and
// reaches its screen scale through a registered source (`olcek_kaynagi_ata`).
//
// Sources: cizim_editoru.cpp (lines, tables, analysis, part records),
// parca_tanimlama.cpp (automatic, filtered and single-part definition,
// preparation of several drawings).
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dil.h"
#include "core/json.h"
#include "editor/cizim_geo.h"
#include "parts/cizim_kontrol.h"

namespace velmorak {

// ------------------------------------------------------------ editor line

inline constexpr int VARSAYILAN_RENK = 1;

// One editor line. Identified by id alone: selections, member sets and the
// line map hold ids, and copies for undo keep them. Lines have no value
// equality on purpose.
class EOge {
public:
    EOge(Nokta_listesi pts, bool kapali, std::string tur = "kes", int renk = VARSAYILAN_RENK);

    long id;
    Nokta_listesi pts;  // mm, y up; a closed line does not repeat its first point
    bool kapali;
    std::string tur;  // "kes", "isaret", "tabaka" or "arka" (not checked)
    int renk;         // index into RENKLER (not checked)

    // Same id unless yeni_id; the copy has its own point list.
    EOge kopya(bool yeni_id = false) const;
    cizim_geo::Kutu kutu() const;

    // Issues the next id of the program run (1 first); safe from any thread.
    static long _yeni_id();

private:
    struct Ayni_kimlik {};
    EOge(const EOge& kaynak, Ayni_kimlik);
};

using EOge_listesi = std::vector<EOge>;
using Kimlikler = std::set<long>;

// ---------------------------------------------------------------- tables

inline constexpr std::array<std::string_view, 15> RENKLER = {
    "#FFFFFF", "#22C55E", "#F9A8D4", "#FDE047", "#FCA5A5", "#A855F7", "#14B8A6", "#FB923C",
    "#16A34A", "#EC4899", "#3B82F6", "#34D399", "#E879F9", "#4F46E5", "#A5B4FC"};

inline constexpr std::string_view ZEMIN = "#000000";
inline constexpr std::string_view IZGARA = "#1E1E1E";
inline constexpr std::string_view IZGARA_ANA = "#2A2A2A";
// The grid and the rulers' ticks are drawn only while a step spans this
// many canvas pixels.
inline constexpr double IZGARA_EN_AZ_PX = 8.0;
inline constexpr std::string_view SECIM_BELIRGIN = "#FACC15";
inline constexpr std::string_view VURGU_UZERINDE = "#FDE68A";
inline constexpr std::string_view SORUNLU = "#F59E0B";
inline constexpr std::string_view HATALI = "#EF4444";
inline constexpr std::string_view DOLGU = "#1D4ED8";
inline constexpr std::string_view ISARET_RENK = "#F5F5F5";
inline constexpr std::string_view TABAKA_RENK = "#C084FC";
inline constexpr std::string_view ARKA_RENK = "#6B7280";

// Line kind -> layer name of the drawing made for the check, and layer name
// -> role, in the order kes, isaret, tabaka, arka.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> KATMAN_ADI = {
    {{"kes", "KES"}, {"isaret", "ISARET"}, {"tabaka", "TABAKA"}, {"arka", "ARKA"}}};
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> KATMAN_ESLEME = {
    {{"KES", "Kes"}, {"ISARET", "İşaretle"}, {"TABAKA", "Tabaka"}, {"ARKA", "Kesme"}}};

// Layer name of a kind; "KES" for a kind outside the four.
std::string_view katman_adi(std::string_view tur);
// Canvas colour of a line: by kind, or RENKLER[renk mod 15] for "kes".
std::string_view cizgi_rengi(const EOge& o);
std::string_view palet_rengi(int renk);  // the remainder taken in 0..14

inline constexpr std::array<std::string_view, 5> _ONIZLEME_ARACLARI = {"uzat", "klip", "bol", "filet", "pah"};

// The editor's own clipboard, shared by every editor window of the run (UI
// thread only). pano_doldur replaces its content with new-id copies of the
// given lines; nothing given leaves it unchanged. pano_ogeleri makes new
// lines (new ids) from its entries for a paste and leaves it as it is.
EOge_listesi& _PANO();
void pano_doldur(const EOge_listesi& secili);
EOge_listesi pano_ogeleri();

// The window's screen scale: the registered source's value, 1.0 when none
// is registered or it fails.
void olcek_kaynagi_ata(std::function<double()> kaynak);
double _K();

// ------------------------------------------------------- lines to analysis

using AnalizRef = std::shared_ptr<Analiz>;

struct Editor_cizimi {
    std::shared_ptr<const Cizim> cizim;
    Oge_listesi ogeler;  // index for index with the editor lines
};
Editor_cizimi _cizim(const EOge_listesi& ogeler, const std::string& ad = "çizim");
// The check's defaults overlaid by the known keys of ayar, with the editor's
// six fixed keys (its layer table, no text outlines, no circle recognition,
// no smoothing, small contours left, automatic outer direction).
Json _analiz_ayari(const Json& ayar);
// The check on the lines, with the line map item -> line id on the result.
AnalizRef analiz(const EOge_listesi& ogeler, const Json& ayar, const std::string& ad = "çizim");

// ------------------------------------------------------------ part records

// One part from contours in editor coordinates, moved so that the outline's
// box starts at the origin; outline counter-clockwise, holes clockwise. The
// offset is kept in ofset and _konum. An empty outline throws DegerHatasi.
ParcaRef _parca_olustur(const std::string& ad, const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                        const std::vector<Nokta_listesi>& acik = {}, const std::vector<Nokta_listesi>& isaret = {},
                        const std::vector<Nokta_listesi>& tabaka = {}, const std::string& dosya = "");
// A part as editor lines in its own coordinates: outline, holes, open lines
// ("kes"), then marking ("isaret") and film lines ("tabaka").
EOge_listesi parca_ogeleri(const Parca& p);
// Where a part's local origin lies in the lines it was made from: its
// _konum, else its ofset.
Nokta parca_konumu(const Parca& p);

// --------------------------------------------------------- part definition

// One automatically found part: the record, its member lines and its offset
// (part point + konum = drawing point).
struct Tanim_adayi {
    ParcaRef parca;
    Kimlikler uyeler;
    Nokta konum;
};

struct Otomatik_tanim {
    std::vector<Tanim_adayi> sonuc;
    AnalizRef an;
};
// Every part the check finds in the lines under the frame rule (empty or
// nullopt: the settings' dis_cerceve), named from ad.
Otomatik_tanim parcalari_tanimla(const EOge_listesi& ogeler, const Json& ayar,
                                 const std::optional<std::string>& cerceve = std::string("Otomatik"),
                                 const std::string& ad = adsiz_parca_adi());
// Lines whose midpoint lies inside the outline or within 0.5 mm of it.
Kimlikler _uyeleri_bul(const EOge_listesi& ogeler, const Nokta_listesi& dis_dunya);
// The parts that need no edit: no own open, marking or film lines, and no
// error / warning position or open chain end or middle within 1 mm.
std::vector<Tanim_adayi> temiz_parcalar(const std::vector<Tanim_adayi>& sonuc, const Analiz& an);

// One part from the lines, or the reason (for the user) why not.
struct Tek_parca {
    ParcaRef parca;
    std::string mesaj;
};
Tek_parca tek_parca(const EOge_listesi& ogeler, const Json& ayar, const std::string& ad = adsiz_parca_adi());
// (chain count, largest end gap) when the open chains could close with gaps
// of at most en_cok mm; nothing otherwise.
std::optional<std::pair<int, double>> _acik_hat_boslugu(const Analiz& an, double en_cok = 10.0);

// Geometric likeness of two parts for merging: same signature (width,
// height, area, hole count) and outlines and holes within tol of each other
// (Hausdorff distance of the boundaries after moving each outline's box to
// the origin; no turning, no mirroring).
using Imza = std::array<double, 4>;
Imza imza(const Parca& p);
bool ayni_parca(const Parca& a, const Parca& b, double tol);

// ------------------------------------------------ preparation of drawings

// The lines one file gave to a combined drawing: its name, their ids in
// drawing order, the file's path.
struct Dosya_grubu {
    std::string ad;
    std::vector<long> idler;
    std::string yol;
};

struct Hazir_tanim {
    ParcaRef parca;
    Kimlikler uyeler;
    Nokta konum;
    std::string yol;
};

struct Hazirlik {
    EOge_listesi ogeler;
    std::vector<Dosya_grubu> gruplar;
    std::vector<Hazir_tanim> tanimlar;
    AnalizRef an;  // null when the whole-drawing check failed
    std::string ad;
    Json ayar;
    std::string dosya;
};

// Editor line kind of a drawing item on `katman` under a file's layer map
// (an entry of the map decides, else the layer name's default role): "kes",
// "isaret", "tabaka", or nothing for a role that is neither cut nor marked.
std::optional<std::string> katman_turu(const Json& katman_esleme, const std::string& katman);

// Name of a file for groups and parts: the last path component (either
// separator, drive prefix dropped) without its extension; if that is empty,
// the name the program gives a part without one (adsiz_parca_adi).
std::string dosya_taban_adi(std::string_view yol);

using Ilerleme = std::function<void(int i, int n, const std::string& ad)>;
// The files side by side as editor lines with their sound parts and the
// check of the whole; nothing when no file gives a line. Any thread.
std::optional<Hazirlik> analizlerden_hazirla(const std::vector<std::shared_ptr<const Analiz>>& analizler,
                                             const Json& ayar = Json(), const Ilerleme& bildir = {});

}  // namespace velmorak
