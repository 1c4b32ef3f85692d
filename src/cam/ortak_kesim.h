// Cutting paths of common-edge groups (a sheet's ortak_gruplar), in which
// every edge two neighbours share is cut once: the geometry of a group
// record, the shared lines and frame of a grid group, the cell-by-cell
// paths of a grid group, the outline paths of a contour group, micro-joints
// on shared lines and the member-by-member cutting of an any-shape group.
// `varsayilan_ortak_kesim_hizmetleri` hands them to the cutting plan's seam,
// where they are registered from the start.
//
// Functions of their arguments: they read a record, the job and the sheet
// and return new values. Coordinates are sheet mm.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cam/kesim_plani.h"

namespace velmorak {

// A cell (x0, y0, x1, y1) or a frame of a group.
using Hucre = std::array<double, 4>;

// ------------------------------------------------------------ group record

// Any-shape group: "tip" is exactly "genel".
bool ortak_grup_genel_mi(const Json& grup);
// Cells in member order and the gap: explicit "hucreler" with "bosluk", or
// the lattice form with gap 0. A grid record with neither has no cells; a
// lattice of more than a million cells throws DegerHatasi.
std::pair<std::vector<Hucre>, double> ortak_grup_hucreleri(const Json& grup);
// The frame around the cells, or around the shared lines of an any-shape
// group; (0, 0, 0, 0) when there is nothing.
Hucre ortak_grup_cercevesi(const Json& grup);
// A new record moved by (dx, dy); the given one is unchanged.
Json ortak_grup_kaydir(const Json& grup, double dx, double dy);
// Whether the cells of a grid group, each grown by half the gap on the
// sides inside the group, cover the whole frame. An L of three cells does not.
bool ortak_grup_dolu_mu(const Json& grup);

// ------------------------------------------------------------ grid groups

// Shared lines along the middle of the gaps (ends on the frame extended by
// L) and the frame, clockwise from the lower-left corner; an any-shape group
// gives its stored lines and no frame.
std::pair<std::vector<Nokta_listesi>, std::optional<Nokta_listesi>> _ortak_grup_cizgileri(const Json& grup,
                                                                                       double L);
// The lines to draw for a group: a contour group's shared stretches (no
// frame), else the lines and frame above with L = 0.
std::pair<std::vector<Nokta_listesi>, std::optional<Nokta_listesi>> ortak_grup_cizimi(const Is& is_,
                                                                                    const Levha& levha,
                                                                                    const Json& g);

// (stretches of [a, b] no interval covers, covered stretches); both keep
// only stretches longer than 0.001 mm.
using AralikCifti = std::pair<double, double>;
std::pair<std::vector<AralikCifti>, std::vector<AralikCifti>> _aralik_cikar(const std::vector<AralikCifti>& araliklar,
                                                                            double a, double b);
// Cell-by-cell paths: each member (cell number, in cutting order) cuts the
// stretches of its cell outline no earlier member cut; with c_tipi also
// leaving those a later member owns to it.
std::vector<GrupYolu> _ortak_parca_yollari(const Json& grup, const std::vector<int>& uyeler, bool c_tipi);

// ------------------------------------------------------------ contour groups

// The closed outline offset by d mm with sharp corners on a grid of
// 0.0001 mm (halves to even); the outline itself when |d| < 1e-9 or nothing is left.
Nokta_listesi _ofset_keskin(const Nokta_listesi& n, double d);
// (paths per member, shared stretches): each member's outline grown by half
// the gap, counter-clockwise, without the axis-parallel stretches an earlier
// edge covered. sira empty: the record's members in stored order.
std::pair<std::vector<GrupYolu>, std::vector<Nokta_listesi>> ortak_kontur_yollari(const Is& is_,
                                                                                  const Levha& levha,
                                                                                  const Json& g,
                                                                                  const std::vector<int>& sira = {});

// ------------------------------------------------------------ micro-joints

// adet gaps of genislik mm spread evenly along the line; none when the line
// is shorter than genislik × (adet + 1).
std::vector<Aralik> ortak_mikro_bosluklari(const Nokta_listesi& yol, int adet, double genislik);
// One gap of boy mm where another line of cizgiler crosses or meets c
// inside c (c itself, recognised by address, is skipped); sorted.
std::vector<Aralik> capraz_bosluklari(const Nokta_listesi& c, const std::vector<Nokta_listesi>& cizgiler,
                                      double boy);

// ------------------------------------------------------------ any-shape groups

// Cuts an any-shape group through the plan: the first member's holes, every
// shared line once, the first member's outline off the shared lines; then
// each further member's holes and outline off the shared lines.
void _genel_grup_kes(const Json& g, const std::vector<int>& uyeler, const Json& a,
                     const std::vector<ParcaKonturlari>& konturlar, const PlanIslemleri& plan, int mik_n,
                     double mik_w);

// The services above in the form the cutting plan's seam takes.
std::shared_ptr<const OrtakKesimHizmetleri> varsayilan_ortak_kesim_hizmetleri();

}  // namespace velmorak
