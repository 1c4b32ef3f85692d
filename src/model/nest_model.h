// The job model: the job `Is` with its part types, stock sheet types `Stok`,
// nested sheets `Levha` and placed copies `Yerlesim`; the placement transform
// that carries part-local points onto a sheet and back; undo and redo by
// snapshots; the project file (save and open); the sheet signature used to
// merge identical sheets. Default settings live in model/varsayilan_ayarlar.h.
//
// The job has no lock: it is changed on the main thread only. Work on other
// threads or processes uses a copy (`Is` is copyable; see hafif_kopya).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"
#include "parts/dxf_parca.h"

namespace velmorak {

// ------------------------------------------------------ placement transform
//
// sheet point = R(aci) · M(p) + (tx, ty): the mirror (x -> -x) acts on the
// part-local point first, then the counter-clockwise rotation by aci
// degrees, then the translation. Nothing is snapped: cos 90° stays ~6.1e-17.

Nokta_listesi donustur(const Nokta_listesi& noktalar, double aci, double tx, double ty,
                       bool ayna = false);

// One sheet point back into the part's local frame (inverse of donustur).
Nokta ters_donustur(Nokta nokta, double aci, double tx, double ty, bool ayna = false);

// ------------------------------------------------------------ placed copy

// One copy of part type `tur` on a nested sheet. `x`, `y` is where the
// part-local origin lands (not the corner of the rotated copy).
struct Yerlesim {
    int tur = 0;
    double aci = 0.0;
    bool ayna = false;
    double x = 0.0;
    double y = 0.0;

    Yerlesim kopya() const { return *this; }
    // Stored form: [tur, aci, ayna, x, y].
    Json sozluk() const;
};

// ------------------------------------------------------- stock sheet type

// Signed area of a closed outline given as [[x, y], ...]; fewer than three
// points give 0. Counter-clockwise is positive.
double _alan(const Json& noktalar);

// A number (or numeric text) of a stored file: DonusumHatasi when it is
// none, DegerHatasi naming ne when it is NaN or infinite (the file reader
// takes those tokens; no size, place or count may hold them).
double dosya_sayisi(const Json& v, const char* ne);
// A whole number of a stored file (5 or 5.0) within int; errors name ne.
int dosya_tam_sayisi(const Json& v, const char* ne);

struct Stok {
    Stok(std::string ad, double genislik, double yukseklik,
         std::optional<int> adet = std::nullopt, bool artik = false,
         std::optional<double> marj = std::nullopt);

    std::string ad;
    double genislik;
    double yukseklik;
    std::optional<int> adet;      // sheets in stock; none: unlimited
    bool artik = false;           // a remnant (offcut) sheet
    bool aktif = true;            // offered to nesting
    std::optional<double> marj;   // own edge margin; none: the job's "kenar_payi"
    std::optional<int> sinir;     // cap on sheets one nesting may use
    std::optional<Json> sekil;    // {"dis": [...], "delikler": [[...]]} of a shaped sheet

    // Stored form: "ad", "g", "y", "adet", "artik", "aktif", "marj", "sinir"
    // and "sekil" only when the shape is present and non-empty.
    Json sozluk() const;
    // Reads the stored form; "ad", "g" and "y" are required ("g"/"y" may be numeric text).
    static Stok sozlukten(const Json& d);
    // True sheet area in mm²: width × height, or the shape's outline less its holes.
    double alan() const;
};

// Whether a size of a plate (or of a nested sheet) is one the project file
// takes: finite, above 0 and at most the largest size the engine places
// (AZAMI_PARCA_OLCUSU_MM); any other length it holds (a margin, the part
// gap, the thickness) may also be 0. The save refuses a job holding any
// other, so a form that takes one asks the same.
bool plaka_olcusu_olur(double olcu);
bool uzunluk_olur(double uzunluk);

// A stock sheet type's name as shown: a name the program gave ("Yazım 1",
// "Plaka 2", "Artık 1", "Standart", kept in Turkish by a job or the nesting defaults
// saved while Turkish was chosen) in the language shown, any other name as
// the user wrote it.
std::string gosterilen_stok_adi(const std::string& ad);

// The coil plate of a roll: named "Rulo " + the roll width in the general
// number form (1250 -> "Rulo 1250", 1250.5 -> "Rulo 1250.5") whatever
// language is shown (shown as the language shown names it), the maximum
// length along X and the roll width along Y, unlimited, no remnant, not in
// use, with the roll margin.
std::string rulo_plakasi_adi(double genislik);
Stok rulo_plakasi(double genislik, double boy, double marj);
// Whether `s` is the coil plate of a roll of that width and maximum length:
// that size, and the name above, or the one earlier builds gave it while
// English was shown ("Coil 1250") on a plate with the coil plate's marks
// (unlimited, no remnant, no cap, no shape).
bool rulo_plakasi_mi(const Stok& s, double genislik, double boy);

// ------------------------------------------------------------ nested sheet

// A group dictionary (common-edge or sequence group) holds its members'
// copy indices under "indeksler"; its other keys belong to its maker.
std::vector<int> grup_indeksleri(const Json& grup);

// Straight cut line x1, y1, x2, y2 in sheet millimetres.
using Kesim_cizgisi = std::array<double, 4>;

struct Levha {
    Levha(int stok_no, double genislik, double yukseklik, std::vector<Yerlesim> parcalar = {});

    int stok_no;
    double genislik;
    double yukseklik;
    std::vector<Yerlesim> parcalar;              // a copy's position is its index
    std::optional<std::vector<int>> elle_sira;   // manual cut order
    std::optional<double> artik_x;               // straight remnant cut; 0 or none: no cut
    std::vector<Kesim_cizgisi> artik_cizgiler;   // remnant cut lines
    std::vector<Kesim_cizgisi> iskelet;          // skeleton break lines
    std::set<int> duraklama;                     // copies followed by a machine pause
    std::set<int> etiketler;                     // copies that get a name label
    std::vector<Json> ortak_gruplar;             // common-edge groups
    std::vector<Json> sira_gruplari;             // sequence groups ("indeksler", "yon")
    Json teknik = Json::object();                // this sheet's technique overrides
    std::map<int, Json> telafi;                  // copy -> bool or own compensation dict
    bool rulo = false;
    int adet = 1;                                // identical sheets cut with this layout
    bool isaretli = false;                       // ticked in the result list; not saved
    // Run-time remnant plates (width, height) set by the remnant commands;
    // neither copied by kopya() nor saved.
    std::optional<std::vector<std::pair<double, double>>> artik_plakalar;
    // Where the engine laid each copy when it last laid the sheet (a run or
    // a re-nest), by copy index; none on a sheet never laid by the engine
    // in this build's time (one opened from a file saved without it).
    // Saved with the sheet, copied by kopya() and so kept by undo, redo and
    // copies of the sheet; it follows the copies in indeksleri_esle and the
    // part types' numbers in Is::parca_sil.
    std::optional<std::map<int, Yerlesim>> dizilen;

    // The sheet as laid now: every copy where it stands.
    void dizildi();
    // The copies moved, turned, mirrored or added by hand since the sheet
    // was laid (none when it holds no record of that).
    std::optional<std::set<int>> elle_degisenler() const;

    // An independent copy; an empty manual order becomes none, a zero count 1.
    Levha kopya() const;
    // After the caller rebuilt `parcalar`: every index-holding field follows
    // the map old -> new; indices without a key belong to deleted copies.
    void indeksleri_esle(const std::map<int, int>& eski_yeni);
    // After a hand move of `indeksler`: drop the common-edge groups that the
    // move tore apart (some members moved, some not).
    void grup_coz(const std::set<int>& indeksler);

    // A sheet cut off the roll (rulo): the lines of its cut-off among the
    // remnant lines, as the roll run draws them at the sheet's end: the
    // straight line across at x = genislik, and with the contour's form the
    // two edges up to it. None on any other sheet.
    std::vector<Kesim_cizgisi> rulo_kesimi() const;
    // Whether that cut-off is the contour's form.
    bool rulo_kontur_kesimi() const;
    // The remnant lines set to `cizgiler`, a roll sheet's cut-off kept after
    // them (so cut last): what clears or redraws remnant lines never takes
    // the sheet off the roll uncut.
    void artik_cizgileri_koy(std::vector<Kesim_cizgisi> cizgiler);
};

// ---------------------------------------------------------------- the job

// Base angle (degrees, -45..45) that makes the part's smallest enclosing
// rectangle axis-parallel; 0 for a part that is straight enough. Cached on
// the part under a fingerprint of its outline, so an edited outline is
// computed again.
double taban_acisi(Parca& parca);
// Whether taban_acisi would answer from the part's own memory (for the
// outline as it stands), without reading the hull.
bool taban_acisi_hazir(const Parca& parca);
// Convex hull (monotone chain) of points rounded to six decimals, counter-clockwise.
Nokta_listesi _konveks_zarf(const Nokta_listesi& noktalar);

// An undo snapshot: sheet copies, part quantities and the part types it belongs to.
struct Durum {
    std::vector<Levha> levhalar;
    std::vector<int> adetler;
    std::size_t parca_sayisi = 0;
    std::vector<std::weak_ptr<const Parca>> turler;  // identity of the part types
};

inline constexpr std::size_t GERI_AZAMI = 60;

// The largest part quantity the windows take (a larger one typed is cut to
// it) and the priority range of the properties dialog.
inline constexpr int AZAMI_PARCA_ADEDI = 1'000'000'000;
inline constexpr int EN_BUYUK_ONCELIK = 999;

// Largest project file: the open reads no larger one and the save writes
// none (it refuses and keeps the file it would replace), so every file a
// save writes opens.
inline constexpr std::size_t PROJE_AZAMI_BOYUT = 512u * 1024u * 1024u;
// The bound the open and the save judge by: PROJE_AZAMI_BOYUT, unless a test
// set a smaller one with _proje_azami_boyutu_ata (0 gives the constant back),
// so that a test need not write half a gigabyte to reach it.
std::size_t proje_azami_boyutu();
void _proje_azami_boyutu_ata(std::size_t boyut);

class Is {
public:
    Is();

    std::vector<std::shared_ptr<Parca>> parcalar;  // part types; position = `tur`
    std::vector<Stok> stoklar;                     // position = `stok_no`
    std::vector<Levha> levhalar;
    Json malzeme;                                  // {"ad", "kalinlik", "gaz"}
    Json ayarlar;                                  // deep copy of IS_VARSAYILAN_AYARLAR()
    std::string ad;
    Json katman_parametreleri = Json::object();    // layer name -> parameter record
    std::optional<std::string> dosya_yolu;
    std::vector<Durum> _geri;                      // undo snapshots, newest last
    std::vector<Durum> _ileri;                     // redo snapshots, newest last
    bool degisti = false;
    // What the open made of stored values it could not take as they were
    // (a sheet count of -3 opened as 1, a part left out whose holes cross
    // too often to be measured), one line each in the language shown at the
    // open; proje_uyarilari tells them. Never saved.
    std::vector<std::string> acilis_notlari;
    // Part entries the open could build no part from, as the file held
    // them, in stored order: every save writes them back after the job's
    // parts (no copy refers to them), so a save never drops what the file
    // held. The open's missing-parts list names them.
    std::vector<Json> yuklenemeyen_parcalar;
    // Revision of the job's content: raised by every change made through the
    // job's own mutators (undo snapshot, undo, redo, adding and removing part
    // types) and by surum_artir, which code that edits the fields directly
    // calls. Readers that cache what they made of a job (the phone server,
    // the job uploader) key their caches on it. Copies keep the number.
    std::uint64_t surum = 0;
    void surum_artir() { ++surum; }

    // A private copy for work off the main thread: new part records, sheets,
    // stock and settings of its own, and no undo or redo history. The plain
    // copy constructor instead shares the part records (as the phone server's
    // read-only copy does) and copies the histories.
    Is hafif_kopya() const;

    // Adds part types (the very records), fills the nesting properties they
    // lack and gives each the next colour number.
    void parca_ekle(const std::vector<std::shared_ptr<Parca>>& yeni);
    // Removes part types with all their copies; the rest close up in order.
    void parca_sil(const std::set<int>& turler);

    std::vector<int> yerlesen_sayisi() const;
    std::map<int, int> kalanlar() const;
    std::vector<int> stok_kullanimi() const;
    std::vector<double> acilar(int tur) const;
    const Json* levha_sekli(const Levha& levha) const;  // nullptr: plain rectangle
    double plaka_alani(const Levha& levha) const;
    double levha_kullanimi(const Levha& levha) const;
    std::string malzeme_etiketi() const;
    // The same label as a person reads it: the material and gas names the
    // program's lists hold in the chosen language ("Aluminium-1,50-Nitrogen"),
    // a typed name as typed (secilen of core/dil.h).
    std::string gosterilen_malzeme_etiketi() const;

    // Undo and redo.
    void kaydet_geri();
    bool geri_al();
    bool ileri_al();
    Durum _durum() const;
    bool _uygula(Durum& durum);

    // Project file. kaydet writes through a temporary file and a rename; on
    // failure dosya_yolu and degisti stay as they were.
    Json belge() const;
    void kaydet(const std::string& yol);
    // Opens a project file into a new job; the second member lists the part
    // entries that yielded no part. Any failure throws and returns no job.
    static std::pair<Is, std::vector<std::string>> ac(const std::string& yol);
};

// What an opened (or any) job holds that the user should hear about, one
// line each in the language shown: states the window's own commands reach
// and a save keeps (copies wholly off their sheet, a thickness of 0 or
// less, more copies placed than asked, a sheet whose plate is gone, a
// margin that fills its plate, the same layout listed twice, a stock count
// below 0, a quantity at the windows' largest, a priority past 0 to 999, a
// list angle past a turn), then the open's own notes (acilis_notlari).
std::vector<std::string> proje_uyarilari(const Is& is_);

// After a job's plate list was rebuilt as `yeni` (`kaynak[j]`: the old index
// of new plate j, none for a new plate), each sheet follows its plate to its
// new place. A sheet cut off the roll keeps its cut length and cut line
// (its width and the line across it follow the plate's width); any other
// sheet takes its plate's size. A sheet whose plate is not in the new list
// goes onto the first plain plate that holds it (a sheet cut off the roll:
// a plate of its width and at least its length; any other: one its copies'
// boxes fit on) and takes that plate's size; one no plate holds keeps its
// plate number and size. Answers those sheets, in list order.
struct YetimLevha {
    std::size_t levha;            // index in the list
    int eski_stok;                // the plate number it had
    std::optional<int> yeni_stok; // the plate it went onto; none: none holds it
};
std::vector<YetimLevha> levhalari_plakalara_esle(std::vector<Levha>& levhalar,
                                                 const std::vector<std::shared_ptr<Parca>>& parcalar,
                                                 const std::vector<Stok>& yeni,
                                                 const std::vector<std::optional<int>>& kaynak);
// The first plate of `stoklar` that holds the sheet in the sense above; none
// when no plate does.
std::optional<int> levhayi_tutan_plaka(const Levha& l, const std::vector<std::shared_ptr<Parca>>& parcalar,
                                       const std::vector<Stok>& stoklar);
// Why a new plate list `yeni` cannot take the job's results: the first
// sheet whose plate is not kept (`kalan`: the old numbers of the plates
// kept) and that no plate of the list holds, named; empty when every sheet
// has a plate to stand on.
std::string tutulmayan_sonuc_hatasi(const Is& is_, const std::vector<Stok>& yeni, const std::set<int>& kalan);

// The closing line of the missing-parts box of an open: the entries stay in
// the job (Is::yuklenemeyen_parcalar).
inline constexpr const char* EKSIK_PARCA_KALIR =
    "Kayıtları projede olduğu gibi kalır; iş her kaydedildiğinde dosyaya yazılır.";

// --------------------------------------------------------- project file parts

// A polyline as [[x, y], ...] with every coordinate rounded to 5 decimals.
Json tam(const Nokta_listesi& c);
// The stored entry of one part type.
Json parca_sozluk(const Parca& p);

// A part from plain point lists (no drawing entities), written later from its contours.
std::shared_ptr<Parca> geometriden_parca(const std::string& ad, const std::string& dosya,
                                         const Nokta_listesi& dis,
                                         const std::vector<Nokta_listesi>& delikler,
                                         const std::vector<Nokta_listesi>& acik = {},
                                         const std::vector<Nokta_listesi>& isaret = {},
                                         const std::vector<Nokta_listesi>& tabaka = {});

// Parts past the largest size the engine places (AZAMI_PARCA_OLCUSU_MM),
// one finding each, as the drawing check words it: "name: Kontur W × H mm:
// dizilebilecek en büyük ölçü … mm" (the contour's box, holes included).
std::vector<std::string> cok_buyuk_parcalar(const std::vector<std::shared_ptr<Parca>>& parcalar);

// Reads a drawing again with the stored check record "ck" and numbers its
// parts (dosya_sira = position).
std::vector<std::shared_ptr<Parca>> dxf_oku_sirali(const std::string& yol,
                                                   const Json& ck_bilgi = Json());

// Drawing cache of one opening: (path, record as key-sorted JSON) -> parts.
using DosyaOnbellek = std::map<std::pair<std::string, std::string>,
                               std::vector<std::shared_ptr<Parca>>>;
// Builds one stored part entry: from its drawing when possible, else from
// its embedded geometry; nullptr when neither works, or when its holes
// cross too often for its area to be measured. `notlar` gets what the
// opening made of stored values it could not take as they were.
std::shared_ptr<Parca> parca_kur(const Json& pv, const std::string& proje_yolu,
                                 DosyaOnbellek& onbellek, std::vector<std::string>* notlar = nullptr);

// ------------------------------------------------------ identical sheets

// Comparison key of one sheet: equal keys mean the same stock sheet with the
// same parts in the same places (copy order aside) and the same per-sheet data.
std::string levha_imzasi(const Levha& l, double hassasiyet = 0.05);
// Folds identical sheets into the first of their kind (counts added); the
// list is changed in place; returns how many rows were folded away.
int ayni_levhalari_birlestir(std::vector<Levha>& levhalar);

}  // namespace velmorak
