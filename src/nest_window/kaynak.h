// Part sources and part editing of the nesting window: the drawing road
// (import window, DWG screening, controller packages as members, background
// reading, the review window, names and quantities, one undo step), ready
// parts, batch part lists (CSV/TXT and XLSX), a folder, the part library,
// standard shapes, a new drawing, saving a part type to the library, the
// quantity table and part properties (the part page is parca_sayfasi.cpp).
//
// The commands are registered in the parts panel's table (`parca_komutlari()`)
// under the names its menus use; the window-free readers are here for tests.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "dialogs/sayi_kutusu.h"
#include "dialogs/serit_kit.h"
#include "import/secim.h"
#include "model/nest_model.h"
#include "tk/tk.h"

namespace velmorak::inceleme {
class OnTanimlama;
}

namespace velmorak::nest {

class NestPenceresi;

// Seams of the part sources (tests answer the modal windows through them).
struct KaynakKancalari {
    // Called once the review window is built, before it waits.
    std::function<void(inceleme::OnTanimlama&)> inceleme_acildi;
    // The batch list chooser; empty: the Tk open-file dialog. "" cancels.
    std::function<std::string(NestPenceresi&)> liste_sec;
    // The folder chooser of the folder import; "" cancels.
    std::function<std::string(NestPenceresi&)> klasor_sec;
    // The properties dialog; none when cancelled.
    std::function<std::optional<Json>(NestPenceresi&, const Parca&)> ozellikler;
};
KaynakKancalari& kaynak_kancalari();

// ---- the drawing road
// `yollar` empty: the machine-style import window chooses (in `klasor` when
// given). The drawings a chooser read (its previews' analyses, or `onbellek`
// from a chooser that came before) are taken as read, never read again.
void _dxf_ekle(NestPenceresi& n, std::vector<std::string> yollar = {}, bool kontrol = true,
               const std::optional<std::map<std::string, int>>& adetler = std::nullopt,
               const std::optional<std::string>& klasor = std::nullopt, yukleme::Analiz_haritasi onbellek = {});
void parcalari_ekle(NestPenceresi& n, const std::vector<std::shared_ptr<Parca>>& parcalar,
                    const std::string& mesaj = "parça eklendi");

// ---- batch part lists
// The rows of a list file, each a list of cell texts. `.xlsx`: the active
// sheet's stored values (a formula never calculated reads as "=" and its
// text); anything else: delimited text in UTF-8, UTF-16 or Windows-1254, the
// encoding named in `kodlama` when it was not UTF-8. Throws Hata with the
// reason on any failure (missing, not a regular file, too large, bad
// workbook: a shared string that is not there, a malformed cell reference).
std::vector<std::vector<std::string>> parti_satirlari(const std::filesystem::path& yol,
                                                      std::string* kodlama = nullptr);
// Delimited text as the batch lists hold it (BOM skipped, invalid UTF-8
// replaced, ";" or "," from the first 2048 characters, quotes as in RFC 4180).
std::vector<std::vector<std::string>> csv_satirlari(std::string metin);
struct PartiSonucu {
    std::vector<std::string> yollar;    // found drawings, in the order of their first row
    std::map<std::string, int> adetler; // total quantity per path
    std::vector<std::string> eksik;     // names of the rows whose file does not exist
    // Rows of an existing file whose quantity cell is neither empty nor a
    // number, whose count passes EN_BUYUK_ADET, or that take the file's
    // total past the cap: "row number: name — quantity text"; such a row
    // adds nothing.
    std::vector<std::string> gecersiz_adet;
    // Rows whose number was not a whole count of at least 1, with the count
    // taken: "row number: name — quantity text → count".
    std::vector<std::string> cevrilen_adet;
    // Numbers (from 1) of the rows that hold something but no file name.
    std::vector<std::size_t> adsiz;
};
PartiSonucu parti_coz(const std::vector<std::vector<std::string>>& satirlar, const std::filesystem::path& klasor);
void _parti_ice_aktar(NestPenceresi& n);

// ---- other sources
void _klasor_ekle(NestPenceresi& n);
void _kutuphaneden(NestPenceresi& n);
void _standart_parca(NestPenceresi& n);
void _yeni_cizim(NestPenceresi& n);
// The library file of a part name: the cleaned name (letters and digits of
// any script, "-", "_", " ", "."; "parca" when nothing is left) + ".dxf",
// directly inside `klasor`.
std::filesystem::path kutuphane_dosyasi(const std::filesystem::path& klasor, const std::string& ad);
void _kutuphaneye_ekle(NestPenceresi& n, int t);

// ---- editing part types
void _parca_ozellik(NestPenceresi& n, int t);
// Opens the quantity table (not modal); its "Tamam" applies each entry to
// the part record it was opened for, skipping records no longer in the job.
void _adet_tablosu(NestPenceresi& n);
// The count an entry of the table gives, or none to keep the old one.
std::optional<int> adet_metni(const std::string& metin);
// The open quantity table: its window, its entries (each bound to the part
// record it was opened for) and its button. Null when none is open.
struct AdetTablosu {
    std::string pen, tamam_dugmesi, tuval;  // tuval: the canvas the rows scroll in
    std::vector<std::pair<std::weak_ptr<Parca>, tk::Degisken<std::string>>> girdiler;
    std::vector<std::unique_ptr<dialogs::SayiKutusu>> kutular;
    // A name cut to the column's width shows its whole self where the pointer rests.
    std::vector<std::unique_ptr<nest_arayuz::Ipucu>> ipuclari;
};
AdetTablosu* adet_tablosu(NestPenceresi& n);
void adet_tablosu_tamam(NestPenceresi& n);

// The start panel over the parts list canvas `liste`, shown or removed.
void _bos_liste_goster(NestPenceresi& n, const std::string& liste, bool goster);

void kaynak_komutlari_ekle();

}  // namespace velmorak::nest
