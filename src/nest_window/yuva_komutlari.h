// The nesting window's technique, nesting, sequencing, remnant, report,
// backup and part-list commands (the "yuva" command group). The commands are
// free functions on the window; komut_yuva.cpp registers them in the
// window's command table under the window operation's name. The job
// changes they make without a window (technique layers, CSV text, file
// names, part splitting) are plain functions beside them, so the tests
// check them without Tk.
//
// Seams: every dialog these commands open goes through `yuva_diyalogu()`
// (by the dialog's name), so a test answers it without a window; the
// automatic nest window of the nesting runs goes through
// `otomatik_yuva_penceresi()`.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"

namespace velmorak::nest {

class NestPenceresi;

// ------------------------------------------------------------------ seams

// Opens the dialog `ad` ("giris_parametreleri", "mikro_duzenle", "oto_mikro",
// "mikro_degistir", "uzun_kenar_mikro", "oto_sogutma", "kapama_ayarlari",
// "telafi", "capraz_mikro", "cizgiyle_mikro", "sifir_referansi",
// "baslangic_kapsami", "otomatik_siralama", "elle_yuva_parametreleri",
// "dizi_ayarlari", "dizi_yuva", "parametrik_dizi", "sonucu_ayarla",
// "oto_artik_yolu", "artik_cizim_param", "iskelet_kir", "iskelet_ciz_param",
// "rapor_parametreleri", "secenekler", "adet_degistir", "telafi_degistir",
// "oto_bolme") over the window on the settings `a`
// (the dialogs that store their own fields write into `a`). `ek` carries a
// dialog's further argument: "tip" of the closing window, "onceki" of the
// start-point scope, "bosluk" of the parametric array, "gecerli_var" of the
// part-list dialogs, "halka" of the splitting. None: cancelled.
using YuvaDiyalogu =
    std::function<std::optional<Json>(NestPenceresi& n, const std::string& ad, Json& a, const Json& ek)>;
YuvaDiyalogu& yuva_diyalogu();

// The automatic nest window of a nesting command in its kind ("bolge",
// "yeniden", "doldur", "bu_parca", "artiksiz") with the selected count; true
// when the user started (the window has stored the nesting options in the
// job). Default: the automatic nest window of the dialogs.
using OtomatikYuvaSorusu = std::function<bool(NestPenceresi& n, int secili_sayi, const std::string& tur)>;
OtomatikYuvaSorusu& otomatik_yuva_penceresi();

// Whether the phone uploader is set up and switched on; the recovery
// record's phone sending asks it before every send. Default: the phone
// service's private settings read as configured and on (`telefon::bulut_acik`).
std::function<bool()>& telefon_yukleyici_acik();

// The folder chooser of the remnant export ("" when cancelled).
std::function<std::string(NestPenceresi& n, const std::string& baslik)>& klasor_sorusu();

// ------------------------------------------------- technique without Tk

// The sheet's technique overrides as an object (a missing or non-object
// value becomes {}).
Json& teknik_nesnesi(Json& t);
// The job settings with the sheet's overrides laid over them.
Json teknik_degerleri(const Is& is_, const Levha* l);
// Writes the technique window result `s` (keys not beginning with "_", null
// values skipped) into the job settings (`tumu`, or no current sheet: keys
// dropped from every sheet's overrides) or into the sheet's overrides.
// Answers the place text ("tüm yerleşimlere" / "geçerli yerleşime").
std::string teknik_yaz(Is& is_, Levha* gecerli, const Json& s, bool tumu);
// The switch-off values of a technique type ("giris", "mikro", "sogutma",
// "kapama") and its log label; none for another type.
std::optional<std::pair<Json, std::string>> kapatma_degerleri(const std::string& tur);
// Clears one technique type for "tumu", "gecerli" or "secili" (turler) and
// answers the log line, composed after translation ("Mikro bağlantılar 2
// parça türünden temizlendi."); none for an unknown type.
std::string teknik_sil(Is& is_, Levha* gecerli, const std::string& tur, const std::string& kapsam,
                       const std::set<int>& turler);
// Kerf compensation on or off for a scope; `kopyalar` are the copies of
// "secili". Answers the place text of the log line.
std::string telafi_yaz(Is& is_, Levha* gecerli, bool aktif, const std::string& kapsam, const std::set<int>& kopyalar);

// A crossing of two segments (both ends inclusive), on the first.
std::optional<Nokta> _kesisim(Nokta a0, Nokta a1, Nokta b0, Nokta b1);
// Manual micro-joints where the segment p0-p1 crosses a contour of a copy
// of the sheet: (part type, contour number, local x, local y), one per
// part type, contour and point to 0.01 mm.
struct MikroNoktasi {
    int tur, kno;
    double lx, ly;
};
std::vector<MikroNoktasi> mikro_kesisimleri(const Is& is_, const Levha& l, Nokta p0, Nokta p1);

// ------------------------------------------------------ reports and files

// A CSV field with ";" as separator: quoted when it holds ";", '"' or a line
// break; text beginning with "=", "+", "-" or "@" gets an apostrophe first so
// a spreadsheet never reads it as a formula.
std::string csv_alani(const std::string& metin);
// The summary of one sheet for the single report.
struct RaporOzeti {
    double alan_m2 = 0, kg = 0, kesim_m = 0, isaret_m = 0, fiyat = 0;
    int delme = 0;
};
// The report parameters of the job with the density of the price settings
// when the window has a price tool (the one density of weights and prices).
Json rapor_ayarlari(NestPenceresi& n);
// `kutular`: the real boxes of the copies (the "Dikdörtgen" mode).
RaporOzeti rapor_ozeti(const Is& is_, const Levha& l, const Json& rapor,
                       const std::vector<std::array<double, 4>>& kutular);
// The single report's text (BOM, CR LF) of sheet number `no` (from 1).
std::string tek_rapor_metni(const Is& is_, const Levha& l, int no, const RaporOzeti& o, const std::string& birim);
// The warning lines of the check before export.
std::vector<std::string> disa_aktarma_uyarilari(const Is& is_, Json& ayarlar);

// A part name made a file name: "/", "\\", NUL, control characters and the
// characters a Windows name cannot hold become "_"; "", "." and ".." become
// "_"; cut to 255 bytes on a UTF-8 character boundary.
std::string dosya_adi(const std::string& ad);
// `klasor`/`ad` when `klasor` is an existing folder; DosyaHatasi otherwise.
std::filesystem::path klasordeki_dosya(const std::filesystem::path& klasor, const std::string& ad);
// A simple R12 DXF: closed contours and open polylines as LINE entities on
// layer "0", coordinates with four decimals, CR LF line ends.
std::string r12_dxf(const std::vector<Nokta_listesi>& kapali, const std::vector<Nokta_listesi>& acik = {});
void _dxf_dikdortgen(const std::filesystem::path& yol, double g, double h);

// ------------------------------------------------- backups and recovery

// The standard backup folder (~/DAXTERO/OtomatikYedek).
std::filesystem::path standart_yedek_klasoru();
// Whether a folder named by a job may take backups: absolute, existing,
// a folder, writable.
bool yedek_klasoru_uygun(const std::string& yol);
// "yedek_<zaman>.daxtero" in the folder, or "_2", "_3", … before the
// extension while the name is taken.
std::filesystem::path bos_yedek_yolu(const std::filesystem::path& klasor, const std::string& zaman);

// --------------------------------------------------------- part splitting

// Splits an outline with holes by an even grid of cells of at most `gmax`
// across and `hmax` up (mm; 0: no split in that direction): the pieces in
// the part's frame as (outer, holes); none when the grid has one cell.
struct Parcacik {
    Nokta_listesi dis;
    std::vector<Nokta_listesi> delikler;
};
std::vector<Parcacik> _izgara_bol(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler, double gmax,
                                  double hmax);
// The pieces cut by the cutter polygons (each piece inside one cutter,
// plus what lies outside every cutter).
std::vector<Parcacik> _kes(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                           const std::vector<Nokta_listesi>& kesiciler);
// Net area of a piece (outer less holes), mm².
double parcacik_alani(const Parcacik& p);

// ------------------------------------------------------- window commands

void _yenile_hepsi(NestPenceresi& n, const std::string& mesaj = {});
// The array builder: rows × columns copies of copy `idx` of `l` (cell pitch
// the real box plus the gaps, directions sx, sy = ±1), each kept when it
// stays inside the sheet less its margin and overlaps nothing; at most
// `limit` copies. `coedge` {"bosluk", "dondur"}: copies may stand at the
// co-edge gap, and "180°" / "Ayna" turns or mirrors every other cell.
// Answers the indices added and the cell table.
std::pair<std::vector<int>, std::map<std::pair<int, int>, int>> _dizi_kur(NestPenceresi& n, Levha& l, int idx, int satir,
                                                                         int sutun, double ara_x, double ara_y, int sx = 1,
                                                                         int sy = 1, std::optional<int> limit = std::nullopt,
                                                                         const Json& coedge = Json());
std::set<int> _secili_turler(const NestPenceresi& n);
void _teknik_uygula(NestPenceresi& n, const std::optional<Json>& s, const std::string& mesaj);
void _teknik_temizle(NestPenceresi& n, const std::string& tur, const std::string& kapsam);
void _telafi_kapsam(NestPenceresi& n, bool aktif, const std::string& kapsam);
void _telafi_penceresi(NestPenceresi& n);
void _mikro_cizgi_uygula(NestPenceresi& n, Nokta p0, Nokta p1, double boy);
void _sifir_referansi(NestPenceresi& n);
void _tek_rapor(NestPenceresi& n);
bool disa_aktarma_denetle(NestPenceresi& n);
void _yedek_al(NestPenceresi& n);
void _kurtarma_yokla(NestPenceresi& n);
// From how many points of outlines, holes and copies a job's recovery record
// is made beside the window, from a copy (the poll after it ends takes its
// answer); the one before comes back. 0 gives the program's own bound back.
// For tests, which need no job of a million points to reach it.
std::size_t _kurtarma_arkada_siniri_ata(std::size_t nokta);
// After a save: the record of the job, now saved, goes at once (a stop
// before the next poll would offer the saved job as unsaved).
void kurtarma_kaydedildi(NestPenceresi& n);
// The recovery record id of the window (empty before the poll started).
std::string kurtarma_kimligi(const NestPenceresi& n);
void _oto_bolme(NestPenceresi& n, int t);
// The part types of a scope ("gecerli", "secili", "tumu") for the row `t`.
std::set<int> _kapsam_turleri(const NestPenceresi& n, const std::string& kapsam, std::optional<int> t);

// The group's registrations, one per file (komut_yuva.cpp runs them all).
void yuva_teknik_komutlari_ekle();
void yuva_yuvalama_komutlari_ekle();
void yuva_artik_komutlari_ekle();
void yuva_rapor_komutlari_ekle();
void yuva_kurtarma_komutlari_ekle();
void yuva_parca_komutlari_ekle();
void yuva_dizi_komutlari_ekle();

}  // namespace velmorak::nest
