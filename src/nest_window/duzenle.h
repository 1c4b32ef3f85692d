// Sheet editing tools of the nesting window: push to an edge and alignment,
// like parts and emptying a sheet, the cut order with its links and sequence
// groups, common-edge group dissolving, arrays, quick remnants and skeleton
// lines, name labels, the manual technique clicks (contour picking, start
// points, micro-joints, cooling points, pauses and their deletion), the
// drawing of all of these on the canvas and their bulk deletion.
//
// Every command is a free function on the window; komut_duzenleme.cpp puts
// them into the command table under the names the ribbon and the canvas use.
// The dialogs they open go through `duzenleme_diyaloglari()`, which tests may
// answer without a window.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"
#include "nest_window/levha_cizimi.h"

namespace velmorak::nest {

class NestPenceresi;

// The modal forms of the sheet tools (empty: the real dialogs over the window).
struct DuzenlemeDiyaloglari {
    std::function<std::optional<Json>(NestPenceresi&, bool ortak, double parca_araligi)> dizi;
    std::function<std::optional<Json>(NestPenceresi&, const Json& ayarlar)> iskelet;
    std::function<std::optional<Json>(NestPenceresi&, const Json& ayarlar)> etiket;
};
DuzenlemeDiyaloglari& duzenleme_diyaloglari();

// ---- push and align, like parts, empty sheet
void _kenara_yasla(NestPenceresi& n, const std::string& yon);
void _hizala(NestPenceresi& n, const std::string& yon);
void _ayni_parcalari_sec(NestPenceresi& n);
void _levhayi_bosalt(NestPenceresi& n);

// ---- cut order, links, sequence groups
std::vector<int> _guncel_sira(const NestPenceresi& n, const Levha& l);
// The order after moving the selected entries ("ilk", "son", "once", else "sonra").
std::vector<int> sira_kaydir(const std::vector<int>& sira, const std::set<int>& secili, const std::string& nereye);
void _sira_uygula(NestPenceresi& n, Levha& l, const std::vector<int>& sira, const std::string& mesaj);
void _otomatik_sirala(NestPenceresi& n);
void _sira_degisti(NestPenceresi& n);
void _sira_yonu(NestPenceresi& n, const std::string& yontem);
void _elle_sirayi_sil(NestPenceresi& n);
void _sira_kose(NestPenceresi& n, const std::string& kose);
void _sira_kaydir(NestPenceresi& n, const std::string& nereye);
void _sira_bagla(NestPenceresi& n, int a, int b);
void _sira_grubu(NestPenceresi& n, const std::string& yon);
void _sira_grubu_coz(NestPenceresi& n);

// ---- common-edge groups, arrays, remnant and skeleton lines, labels
void _ortak_grup_coz(NestPenceresi& n);
void _dizi(NestPenceresi& n, bool ortak);
void _artik_malzeme(NestPenceresi& n, const std::string& tip);
void _artik_kaldir(NestPenceresi& n);
void _iskelet(NestPenceresi& n);
void _iskelet_sil(NestPenceresi& n);
void _etiket_ekle(NestPenceresi& n, const std::string& mod);
void _etiket_ayari(NestPenceresi& n);

// ---- manual techniques
struct KonturSecimi {
    int kopya = -1;
    int kontur = 0;  // 0 outer, 1.. holes in the part type's order
    Nokta nokta;     // nearest point on the contour, sheet mm
};
// The contour of a copy of the active sheet nearest the canvas point within
// `tol_px` screen pixels; none without a sheet or a contour that near.
std::optional<KonturSecimi> _en_yakin_kontur(NestPenceresi& n, double sx, double sy, double tol_px = 12.0);

struct TeknikNoktasi {
    std::string tur;  // "baslangic", "mikro", "sogutma"
    int anahtar = 0;  // contour number (start points) or list position
    Nokta nokta;      // sheet mm
};
// The manual points of the copy's part type on the sheet, start points
// (in their stored order), then micro-joints, then cooling points.
std::vector<TeknikNoktasi> _elle_teknik_noktalari(const Is& is_, const Yerlesim& y);

// A click of the technique modes ("baslangic", "mikro", "sogutma",
// "duraklama", "teknik_sil") at the canvas point.
void _teknik_tikla(NestPenceresi& n, double sx, double sy);
void _teknik_toplu_sil(NestPenceresi& n, const std::string& tur);

// Draws the technique marks, pauses, labels, common-edge groups, remnant and
// skeleton lines of `l` (the canvas's full redraw calls it).
void _teknikleri_ciz(NestPenceresi& n, CizimYuzeyi& s, const Levha& l);
// The same without a window (the picture tool and the tests).
void teknikleri_ciz(const Is& is_, const Levha& l, const Gorunum& g, KonturOnbellegi& k, bool teknik_goster,
                    CizimYuzeyi& s);

void duzenleme_levha_komutlari_ekle();

}  // namespace velmorak::nest
