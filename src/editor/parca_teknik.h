// The part technique page without its window: the numbering of the page's
// contours, the part technique record (seven keys: the part's setting
// overrides, start points, micro-joints, cooling points, contour order,
// reversed contours, kerf sides), the temporary part rebuilt from the page
// with the record attached, the part's own cutting plan with its flat list
// of moves, the simulation's steps, the status summary with the time, the
// geometry-changed test and the writing of setting overrides and of the
// saved part.
//
// Points of the record are page (drawing) coordinates in mm; the temporary
// part and its plan are part-local (origin at the outline box's lower-left
// corner) and `ofset` carries them back onto the page.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cam/kesim_plani.h"
#include "editor/cizim_editoru.h"
#include "editor/editor_modeli.h"

namespace velmorak {

// Closed contours enclosing this area (mm²) or less are no contours: the
// part rebuild drops them, so the page does not number them either.
inline constexpr double KONTUR_ALAN_SINIRI = 0.0001;

inline constexpr std::array<const char*, 7> TEKNIK_ANAHTARLARI = {
    "teknik", "elle_baslangic", "elle_mikro", "elle_sogutma", "kontur_sira", "ters", "kerf_yon"};

// The record of a part (every missing or empty value an empty container;
// `ters` a sorted list of contour numbers); all empty without a part.
Json teknik_kaydi(const Parca* p);

// One contour of the page: its number (0 the outline) and its line's index.
struct Kontur {
    int no = 0;
    std::size_t indeks = 0;
};
// Closed cut lines above the area limit; the outline (largest absolute area,
// the first on equal areas) is 0, the others 1, 2, ... in line order.
std::vector<Kontur> _konturlar(const EOge_listesi& ogeler);
// The numbers of the selected contours, in number order.
std::vector<int> _secili_konturlar(const EOge_listesi& ogeler, const Kimlikler& secili);
struct Kontur_isabeti {
    double d = 0.0;
    int no = 0;
    Nokta q;
};
// The contour nearest to p within tol mm (lower number on equal distances).
std::optional<Kontur_isabeti> _en_yakin_kontur(const EOge_listesi& ogeler, Nokta p, double tol);
// "dış hat" for 0, "delik k" otherwise.
std::string kontur_etiketi(int no);

// The part the page's lines make with the record moved into part-local
// coordinates (kontur_sira from `elle_sira` when given and not empty), or
// nothing (with the reason in `mesaj` when asked).
ParcaRef _gecici_parca(const EOge_listesi& ogeler, const Json& ayar, const std::string& ad, const Json& kayit,
                       const std::vector<int>* elle_sira = nullptr, std::string* mesaj = nullptr);

// One move of the part's plan: a rapid move ("bos") or a laser-on piece,
// page coordinates, with the index of its step.
struct Hareket {
    bool bos = false;
    Nokta_listesi pts;
    std::size_t adim = 0;
};
struct Parca_plani {
    KesimPlani plan;          // part-local
    Nokta ofset;              // part-local + ofset = page
    std::vector<Hareket> hareketler;
    double toplam = 1.0;      // length of all moves, 1.0 when 0
    bool oynuyor = false;     // the simulation plays
};
// The temporary part alone on a sheet just enclosing its box (the head
// starts at the job's corner of that sheet, not kilometres away), with the
// page's job settings laid over the defaults. Errors of the plan builder
// reach the caller.
std::shared_ptr<Parca_plani> parca_plani(const Parca& gecici, const Json& is_ayarlari);

// The simulation's step target in mm: the end of the next (yon > 0) or the
// previous laser-on piece from `konum` (mm).
double sim_hedefi(const Parca_plani& p, double konum, int yon);

// The technology with the missing speed, pierce time and rapid speed filled
// (3.0 m/min, 1.0 s, 50.0 m/min).
Json teknoloji_tamamla(const Json& teknoloji);
// "kesim 1.234 m • 3 delme • 12.5 sn"; "—" for a time that cannot be made.
std::string yol_ozeti(const Parca_plani& p, const Json& teknoloji);

// Whether the page's lines differ from the part's stored geometry: every
// line of every kind as a set of its points rounded to 0.001 mm (start
// point and direction do not matter, position does).
bool geometri_degisti(const Parca& eski, const EOge_listesi& ogeler);

// Writes a form result into the record's overrides ("teknik"): keys of
// is_ayarlari only, a value kept only where it differs from the general one.
// Returns the overrides now in force for the form's keys.
Json ozel_ayar_yaz(Json& kayit, const Json& s_, const Json& is_ayarlari);
// "giris_tipi=Yay, giris_uzunluk=5.0", or "genel ayar" for none.
std::string ozel_ayar_metni(const Json& d);

// The job settings with the part's overrides laid over them, as the cutting
// plan merges them (an older "kerf" alone gives both sides half of it).
Json parca_etkin_ayarlari(const Json& is_ayarlari, const Json& teknik);

// Saving: geometry and techniques of the temporary part into `hedef`; with
// a changed geometry also no source entities, written from its lines, edited.
void parcaya_yaz(Parca& hedef, const Parca& gecici, bool geometri);

// ------------------------------------------------ OK in drawing mode

// What OK in drawing mode counts before it hands the parts back: part types
// and copies, drawings in holes (errors of kind "Delik içinde"), errors that
// lie inside a defined part or within 1 mm of its outline (each once), and
// all errors.
struct Bitis_sayimi {
    int tip = 0, toplam = 0, delik_icinde = 0, parca_hatasi = 0, hata = 0;
};
Bitis_sayimi bitis_sayimi(const std::vector<Tanim>& tanimlar, const Analiz* an);

}  // namespace velmorak
