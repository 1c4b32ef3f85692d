// The machine-style import window's logic without a window: its option
// record, file types, units and modes; date groups, decimal-comma numbers and
// kilobyte texts; the folder listing with its sort keys; the places (quick
// access from the session's user folders and the recent folders, the mounted
// roots in place of drive letters); the names typed into the name box; the
// new-folder name check; the fitted preview lines; the nine drawn icons; and
// the preview worker that reads one requested drawing at a time.
#pragma once

#include "core/json.h"
#include "import/yukleme.h"
#include "platform/pencere_resmi.h"

#include <array>
#include <atomic>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorak::ithalat {

// ------------------------------------------------------------ options

// {"birim": "Metrik", "onizleme": true, "dogrudan": false, "mod": "yuva
// arayüzü", "grupla": true}
const Json& VARSAYILAN_SECENEK();

// The defaults overlaid with the caller's record (its every key wins, keys
// outside the five stay); none or a non-object counts as empty.
Json secenek_birlestir(const Json& verilen);

struct BirimSecenegi {
    std::string_view deger;  // stored value
    std::string_view metin;  // button text
};
inline constexpr std::array<BirimSecenegi, 3> BIRIMLER = {{
    {"Metrik", "Metrik"}, {"İmparatorluk", "İmparatorluk"}, {"Dosyadan", "birim formatını dosyadan"}}};

inline constexpr std::array<std::string_view, 2> MODLAR = {"yuva arayüzü", "işlem öncesi çizim"};

inline constexpr const char* GRUP_RENK = "#1E3A8A";

// The file-type labels and the extensions (lower case, with the dot) each
// admits, in the order the type box offers them; chosen by DWG_ACIK.
struct DosyaTuru {
    std::string_view etiket;
    std::vector<std::string> uzantilar;
};
const std::vector<DosyaTuru>& TURLER();
// The extensions of a label; an unknown label gives the first type's.
const std::vector<std::string>& tur_uzantilari(std::string_view etiket);

// The "Tür" column text of an extension before translation: the type name
// of TUR_ADI, else the extension in capitals.
std::string tur_adi(const std::string& uzanti);

// The extension of a file name, dot included, in lower case ("" without
// one; leading dots belong to the name). Names that are not UTF-8 are
// lower-cased in ASCII only.
std::string uzanti(const std::string& ad);

// "dxf çizim birimleri:" from the drawing reader's format name.
std::string birim_basligi();

// ------------------------------------------------------------ texts

// (0 "Bugün") ... (7 "Uzun zaman önce") of a file time against the time of
// the listing; only their local calendar dates count.
inline constexpr std::array<std::string_view, 8> GRUP_ADLARI = {
    "Bugün", "Dün", "Bu hafta", "Geçen hafta", "Bu ay", "Geçen ay", "Bu yıl", "Uzun zaman önce"};
int grup_no(const std::tm& zaman, const std::tm& simdi);
int grup_no(std::time_t zaman, std::time_t simdi);  // local time

// `v` with exactly `b` decimals and a decimal comma: 12.5 -> "12,50".
std::string ondalik(double v, int b = 2);

// Bytes / 1024 rounded half to even, at least 1, "." between thousands:
// 1572864 -> "1.536 KB".
std::string kb_metni(std::uintmax_t bayt);

// ------------------------------------------------------------ listing

struct Girdi {
    std::string ad;
    std::string yol;
    std::time_t zaman = 0;
    std::uintmax_t boyut = 0;  // files only
};

struct Listeleme {
    std::vector<Girdi> klasorler;          // by lower-cased name
    std::vector<Girdi> dosyalar;           // by the sort field
    std::optional<std::string> hata;       // the system's text when the folder cannot be read
};

// Reads `klasor`: names starting with "." or "$" and entries whose status
// cannot be read are left out; folders always, files of the given
// extensions. Sort field "ad" (name), "tur" (extension, then name) or
// "tarih" and anything else (newest first); every sort stable.
Listeleme klasor_listele(const std::string& klasor, const std::vector<std::string>& uzantilar,
                         std::string_view siralama);
void dosyalari_sirala(std::vector<Girdi>& dosyalar, std::string_view siralama);

// The files by date group, groups in ascending number, files in the order
// given; empty groups left out.
std::vector<std::pair<int, std::vector<Girdi>>> grupla(const std::vector<Girdi>& dosyalar, std::time_t simdi);

// ------------------------------------------------------------ places

// (display name, folder)
using Yer = std::pair<std::string, std::string>;

// The session's user folder of `xdg` ("DESKTOP", "DOCUMENTS", "DOWNLOAD")
// when it exists, else the first of `adaylar` that exists inside the home
// folder, else the home folder.
std::string bul(std::string_view xdg, std::initializer_list<std::string_view> adaylar);
std::string masaustu();
std::string belgeler();
std::string indirilenler();

// "Masaüstü", "Belgeler", "İndirilenler" (each once by path), then the
// existing folders of the settings' "son_klasorler" not yet listed, each
// named by its last component.
std::vector<Yer> hizli(const Json& ayarlar);

// "/" and the mounted roots, each "Yerel Disk (" name ")".
std::vector<Yer> suruculer();

// A network place typed as \\server\share\folder or smb://server/share/folder.
// Linux reaches a share through a mount: a CIFS mount of //server/share
// (a line of `baglamalar`, the text of /proc/self/mounts) or the desktop's
// mount of smb://server/share under `gvfs` ("smb-share:server=…,share=…");
// names compare without regard to ASCII case.
struct AgKonumu {
    std::string adres;                   // "smb://server/share/folder"
    std::optional<std::string> klasor;   // the folder it is mounted at, none when not mounted
};
// None when `metin` is no network place.
std::optional<AgKonumu> ag_konumu(const std::string& metin, const std::filesystem::path& gvfs,
                                  const std::string& baglamalar);
// The same over this computer's mounts.
std::optional<AgKonumu> ag_konumu(const std::string& metin);

// The parent the Up button goes to; none at a root.
std::optional<std::string> yukari(const std::string& klasor);

// The refusal text for a new-folder name, none when it may be made: an
// absolute name or one with a ".." part is refused; "a/b" makes nested
// folders.
std::optional<std::string> klasor_adi_hatasi(const std::string& ad);

// The names typed into the name box: the pieces between double quotes that
// are not blank, or the whole trimmed text as one name.
std::vector<std::string> yazilan_adlar(const std::string& metin);

// The name box text of the selected files: one base name bare, several
// each in double quotes joined by one blank.
std::string ad_metni(const std::vector<std::string>& yollar);

// ------------------------------------------------------------ preview

// The preview lines of a drawing fitted into a W × H canvas (each at least
// 50) less 12 px a side, centred, y up; a closed item ends on its first
// point again, and items that meet are one line (zincir_cizgileri). None
// when no item has two points.
struct OnizlemeCizimi {
    std::vector<std::vector<double>> cizgiler;  // canvas x, y, x, y, ...
    double genislik = 0, yukseklik = 0;         // drawing extents
};
std::optional<OnizlemeCizimi> onizleme_cizimi(const Cizim& cizim, double W, double H);

// "37 Entities, 250,00 X 120,50"
std::string bilgi_metni(long sayi, double genislik, double yukseklik);
// "Okunamadı: " and the error text, whole (cut with "…" past 400 characters).
std::string hata_metni(const std::string& hata);

// The entity count of a read drawing: the model space of its document, or
// for a package part the package's "GeoAddr=" count (the items when 0).
long varlik_say(const Cizim& cizim, const std::string& yol);

// ------------------------------------------------------------ icons

// One of the nine icons ("klasor", ".dxf", ".dwg", ".lxds", "yildiz",
// "masaustu", "kitap", "bilgisayar", "ag") drawn at four times `boyut` and
// reduced with Lanczos; any other name is fully transparent.
platform::RgbaResim simge_ciz(std::string_view tur, int boyut = 16);

// ------------------------------------------------------------ worker

// The preview worker of one window. Requests go through a one-request slot
// (a request not yet taken is replaced); results wait in a queue that the
// window drains. The thread holds the shared state by shared_ptr; the
// window's destructor sets the stop flag, after which the worker ends (a
// read under way completes and its result is dropped). Everything the
// thread does is caught: a failure becomes an error result, and one that
// cannot even be reported is dropped.
class Onizleyici {
public:
    struct Sonuc {
        std::string yol;
        yukleme::AnalizRef analiz;  // the drawing is analiz->cizim
        long sayi = 0;
        std::optional<std::string> hata;  // set exactly when analiz is null
        std::string birim;
    };
    // `okuyucu` reads and checks one path with its settings (tests put a
    // slow or failing one in); empty: the drawing check with the parts built.
    using Okuyucu = std::function<yukleme::AnalizRef(const std::string& yol, const Json& ayar)>;
    explicit Onizleyici(Okuyucu okuyucu = {});
    ~Onizleyici();
    Onizleyici(const Onizleyici&) = delete;
    Onizleyici& operator=(const Onizleyici&) = delete;

    void iste(const std::string& yol, Json ayar);
    void istegi_birak();  // empties the slot
    std::vector<Sonuc> al();

    // Workers of every window still running (tests wait for 0).
    static int calisan();

private:
    struct Durum;
    static void calis(const std::shared_ptr<Durum>& d);  // the thread's body
    std::shared_ptr<Durum> d_;
};

}  // namespace velmorak::ithalat
