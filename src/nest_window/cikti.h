// The nesting window's output commands: controller packages, G-code with
// its template editor, sheet DXF files (into a chosen place or the machine's
// send folder), one DXF file per part type, the job report (XLSX or CSV),
// the price and time summary window, the PDF quote and the price settings.
// They reach the window through the command table (komut_cikti.cpp); the
// phone server and the tests call the functions here directly.
//
// Every command that writes nested sheets takes its sheets as positions in
// the job's list when it starts, asks the export checks before anything is
// written, and writes the files in sheet order in one guarded block: the
// first failure shows one error box naming the path and the reason, earlier
// files stay, no half-written temporary file is left behind. Names that
// come from the job (its file name or its name, part names, template
// extensions) are cleaned before they become file names, and a file made in
// a chosen folder always lies directly in that folder.
#pragma once

#include <atomic>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "dialogs/nest_diyaloglar.h"
#include "nest_rapor/is_ozeti.h"
#include "nest_window/nest_penceresi.h"
#include "quote/teklif_pdf.h"

namespace velmorak::app {
struct FiyatDegiskenleri;
class Uygulama;
}

namespace velmorak::nest {

// The dialogs of the output commands, replaceable by tests. Each starts as
// the Tk dialog over the window.
struct CiktiDurumu {
    // Yes/no question; true for yes.
    std::function<bool(const std::string& baslik, const std::string& metin)> evet_hayir;
    // Folder dialog; "" when cancelled. ilk: the starting folder or "".
    std::function<std::string(const std::string& baslik, const std::string& ilk)> klasor;
    // The settings form; none when cancelled.
    std::function<std::optional<Json>(dialogs::AyarFormu)> form;
    // The price settings window; true when the user saved.
    std::function<bool()> fiyat_ayarlari;
    // The PDF preview of the quote's bytes.
    std::function<void(std::string bayt, const std::string& dosya_adi, const std::string& baslik)> onizleme;
    // The local time of the time-stamped names.
    std::function<std::time_t()> saat;
};
CiktiDurumu& cikti_durumu(NestPenceresi& n);

// ------------------------------------------------------------ shared pieces

// The price tool's entries as the job summary reads them, and its firm.
FiyatAraciDegerleri fiyat_araci_degerleri(const app::FiyatDegiskenleri& d);
FirmaBilgisi firma_bilgisi(const app::FiyatDegiskenleri& d);

// What the job summary reads of the window, taken on its thread: the
// technology record and the price tool's values (none without a price
// tool: the default rates).
struct HesapGirdisi {
    Json tek;
    std::optional<FiyatAraciDegerleri> fiyat;
};
HesapGirdisi hesap_girdisi(NestPenceresi& n);
// The job summary of a job (the window's, or a copy) with those.
IsOzeti hesapla(const Is& is_, const HesapGirdisi& g);
// The job summary of the window's job, here.
IsOzeti pencere_hesabi(NestPenceresi& n);
// The same made beside the window (it plans every sheet) on a copy of the
// job, as arkada_yap does; none when given up.
std::optional<IsOzeti> arkada_hesap(NestPenceresi& n);

// A sheet number in file names: at least two digits (1 -> "01", 100 -> "100").
std::string levha_no_metni(long long no);
// The base name of every output (files, the quote's reference): the project
// file's name without its last extension; else the job's name; else
// "yerlesim_" and the local time "%Y%m%d_%H%M". One name for the job, so a
// job saved or not names its G-code, packages, DXF files and quote alike.
// As the job holds it (not yet cleaned for a file name).
std::string cikti_taban_adi(const Is& is_, std::time_t simdi);
// A template's or format's extension made fit for a file name (no folder
// separators or control characters); kept as typed otherwise.
std::string uzanti_temizle(std::string_view uzanti);
// "N dosya kaydedildi:\n" and the names of the first 15 paths.
std::string dosya_listesi_metni(const std::vector<std::filesystem::path>& yollar, const std::string& on);

// The sheets a command writes, as positions in the job's list: the marked
// ones (secim, in its order, positions outside the list dropped), all of
// them (hepsi), or the active one; empty when there is none.
std::vector<std::size_t> yazilacak_levhalar(const NestPenceresi& n, bool hepsi,
                                            const std::vector<std::size_t>* secim = nullptr);

// Where the files go. Folder mode (klasor_modu): one folder dialog, then one
// path per name, each cleaned and made unique within the export ("_2",
// "_3") and always directly in the folder. Otherwise one save dialog
// proposing the first name (cleaned); the one path is the answer as given.
// None when a dialog was cancelled.
struct HedefSorusu {
    bool klasor_modu = false;
    std::string klasor_basligi;
    std::vector<std::string> adlar;  // without the extension
    std::string uzanti;
    std::vector<std::pair<std::string, std::vector<std::string>>> turler;  // save dialog only
    std::string ilk_klasor;
};
std::optional<std::vector<std::filesystem::path>> hedefleri_sor(NestPenceresi& n, const HedefSorusu& s);

// Work beside the window: `is` runs on a thread of its own while a small
// window over the nesting window says metin, how many of adet pieces are
// done (is raises yapilan) and offers "İptal", and holds the grab so that
// nothing of the program changes meanwhile; the window goes on answering.
// True once is has ended (what it threw is thrown here). False when it was
// given up ("İptal", the window's close, a close asked before it began):
// is then ends alone (dur turns true, so that it can stop early) and what
// it made must be dropped. is may touch no widget and no job of a window:
// it owns what it reads (copies, captured by value).
using CiktiIsi = std::function<void(std::atomic<std::size_t>& yapilan, const std::atomic<bool>& dur)>;
bool arkada_yap(NestPenceresi& n, const std::string& metin, std::size_t adet, CiktiIsi is);
// The wait of that work (and of the overlap check's worker): shows the
// waiting window, pumps events until hazir() holds,
// keeps the bar at yapilan(); false when given up.
bool bekleterek(NestPenceresi& n, const std::string& metin, std::size_t adet, const std::function<bool()>& hazir,
                const std::function<std::size_t()>& yapilan = nullptr);
// The files of one export, made beside the window as arkada_yap does:
// yaz(k, gecici) writes target k's whole file at the temporary path it is
// given (beside the target), from what it owns, in order. Once every one
// is made they go in place, in order. Given up, none does and no temporary
// stays. The first failure (a file that cannot be made, written or put in
// place) leaves the files before it in place, the later ones unmade, and
// shows the error box (baslik, hata_on, the path and the reason, hata_son).
// True when every file is in place.
using DosyaYazici = std::function<void(std::size_t k, const std::filesystem::path& gecici)>;
bool arkada_yaz(NestPenceresi& n, const std::string& metin, const std::vector<std::filesystem::path>& hedefler,
                DosyaYazici yaz, const std::string& baslik, const std::string& hata_on,
                const std::string& hata_son = "");
// That waiting window alone (its toplevel), centred over the nesting window.
// With `iptal`, an "İptal" button and the close box call it.
std::string bekleme_penceresi(NestPenceresi& n, const std::string& metin, std::size_t adet,
                              const std::function<void()>& iptal = nullptr);
// The text of a failure with the path named once.
std::string hata_metni(const std::filesystem::path& yol, const std::exception& e);

// No sheet to write: the "Dışa aktarılacak yerleşim yok." box, true.
bool yazilacak_yok(NestPenceresi& n, const std::vector<std::size_t>& levhalar);
// The sheet at a position taken when the command started, of the job or of
// the copy the work beside the window owns (the dialogs in between are
// modal; a list that shrank meanwhile is refused).
const Levha& yazilacak_levha(const Is& is_, std::size_t i);

// The overlap check over the given positions: sheets whose copies overlap
// or reach outside, or whose laser-on paths run into another copy, ask one
// question listing their numbers; true goes on. Sheets of costly parts are
// checked on the worker of the overlap check while a small window with
// "İptal" waits; false when it was given up.
bool _cakisma_uyarisi(NestPenceresi& n, const std::vector<std::size_t>& siralar);

// ------------------------------------------------------------ commands

// bicim "lxds" or "nrp2"; secim: positions of marked sheets (none: hepsi or
// the active sheet).
void _makine_aktar(NestPenceresi& n, std::string bicim, bool hepsi,
                   const std::optional<std::vector<std::size_t>>& secim = std::nullopt);
void _gkod_aktar(NestPenceresi& n, bool hepsi);
void _gkod_sablon_duzenle(NestPenceresi& n);
// The template editor's form for the job's template, with the template's name.
std::pair<std::string, dialogs::AyarFormu> gkod_sablon_formu(const Is& is_);
// tur "yol": the cut-path DXF, otherwise the geometry DXF.
void _dxf_aktar(NestPenceresi& n, const std::string& tur, bool hepsi);
std::string _gonder_klasoru(NestPenceresi& n);
void _gonder(NestPenceresi& n, const std::string& tur);
void _parcalari_aktar(NestPenceresi& n);
void _fiyat_ayarlari(NestPenceresi& n);
void _pdf(NestPenceresi& n, bool yerlesimli);
// The summary window's toplevel, or "" when there was nothing to show.
std::string _fiyat_ozeti(NestPenceresi& n);
void _csv_rapor(NestPenceresi& n);

// The phone server's view of the program (the open job, technology, price
// values, company, price revision), filled once at start.
void telefon_kaynaklarini_bagla();
// Hands the window's job to the shell's uploader (it sends nothing unless
// the outside service is configured and on).
void telefona_gonder(app::Uygulama& u, NestPenceresi& n);

// The table rows and the text block of the summary window, without a
// window (the window shows exactly these).
std::vector<std::vector<std::string>> fiyat_ozeti_satirlari(const IsOzeti& o);
std::string fiyat_ozeti_metni(const Is& is_, const IsOzeti& o, const Json& tek);

}  // namespace velmorak::nest
