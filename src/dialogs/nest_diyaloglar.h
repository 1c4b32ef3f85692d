// Yerleşim programının ayar pencereleri: the nesting window's settings forms.
// The generic typed form `AyarDiyalogu` and the forms built on it (part,
// stock, material, technology, the cutting technique forms, sequencing,
// nesting parameters, arrays), the mouse and key help text and the plate
// change dialog of a nested sheet. The forms store nothing: each returns its
// result object, or nothing when cancelled, and the caller applies it.
#pragma once

#include "core/json.h"
#include "tk/tk.h"

#include <algorithm>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmorak {
class Is;
struct Levha;
struct Parca;
struct Stok;
}  // namespace velmorak

namespace velmorak::dialogs {

class SayiKutusu;

// --- the generic form ------------------------------------------------------------

// One row of a form: key, visible text, kind ("baslik", "bilgi", "onay",
// "secim", "secim_yazilabilir", "sayi", "tamsayi", anything else a text
// entry) and the choices of the two drop-down kinds. `azami`: the largest
// magnitude a "tamsayi" row accepts (counts are refused beyond it before
// they become whole numbers).
struct AyarAlani {
    std::string anahtar, etiket, tur;
    std::vector<std::string> secenekler = {};
    long long azami = 2147483647LL;
    // Not empty: the row takes only a number above 0 (an empty text too is
    // refused), and this message keeps the form open.
    std::string pozitif = {};
    // A length the job's file holds (a part gap, an edge margin, a
    // thickness): the row refuses a value below 0 or past the bound the
    // save holds it to, which would leave the job unsaveable.
    bool olcu = false;
};

// Everything a form call hands the generic form.
struct AyarFormu {
    std::string baslik;
    std::vector<AyarAlani> alanlar;
    Json degerler = Json::object();
    std::string aciklama;
    int genislik = 360;
    // The check of the whole result on OK ("" when it may close): a refusal
    // is shown and the form stays open with what was typed.
    std::function<std::string(const Json&)> denetle = {};
};

// The acceptance of one number row: the value (null for an empty text) or the
// message that refuses the text. A text still equal to what the form showed
// gives the stored value back unchanged (no six-digit drift); "tamsayi" cuts
// toward zero after checking the value against the row's cap.
struct AyarOkumasi {
    Json deger;
    std::string hata;
};
AyarOkumasi ayar_alani_oku(const AyarAlani& alan, const std::string& metin, const Json& ilk);

// The modal form. The constructor builds and places it, takes the grab and
// the focus; `bekle` waits until it is closed. `sonuc` then holds the result
// object (one entry per value row, in row order) or nothing.
class AyarDiyalogu {
public:
    AyarDiyalogu(tk::Yorumlayici& y, const std::string& ust, AyarFormu form);
    ~AyarDiyalogu();
    AyarDiyalogu(const AyarDiyalogu&) = delete;
    AyarDiyalogu& operator=(const AyarDiyalogu&) = delete;

    std::optional<Json> bekle();
    void _tamam();
    void iptal();

    const std::string& p() const { return p_; }
    const std::vector<AyarAlani>& alanlar() const { return form_.alanlar; }
    // The input widget of a key (the entry inside a number box).
    std::string giris(const std::string& anahtar) const;

    std::optional<Json> sonuc;

private:
    struct Deger;
    tk::Yorumlayici& y_;
    AyarFormu form_;
    std::string p_;
    std::vector<std::unique_ptr<Deger>> degiskenler_;  // in row order, one per key
    std::vector<std::unique_ptr<SayiKutusu>> kutular_;
};

// Places a built window over its owner: centred across, a third of the free
// height down (both floored), not held inside the screen.
void ust_uzerine_yerlestir(tk::Yorumlayici& y, const std::string& pen, const std::string& ust);

// Builds, shows and waits: the result or nothing.
std::optional<Json> ayar_formu_ac(tk::Yorumlayici& y, const std::string& ust, AyarFormu form);

// The nesting window's rule for a returned form: a value replaces the stored
// one only when its key is already there and the value is not null.
void ayar_sonucu_uygula(Json& ayarlar, const Json& sonuc);

// --- part, stock, material and technology -------------------------------------------

const std::vector<std::string>& MALZEME_ONERILERI();
const std::vector<std::pair<std::string, int>>& YOGUNLUKLAR();  // kg/m³, in table order

AyarFormu parca_formu(const Parca& parca, const std::vector<std::string>& donme_secenekleri);
// The part result normalised: an empty priority is 3, clamped to 0..999; an
// empty, zero or negative count is 0.
Json parca_sonucu(Json sonuc);
std::optional<Json> parca_ozellikleri(tk::Yorumlayici& y, const std::string& ust, const Parca& parca,
                                      const std::vector<std::string>& donme_secenekleri);

AyarFormu stok_formu(const Stok* stok);
// The size check after the form: "" when width and height are above zero,
// else the message.
std::string stok_olcu_hatasi(const Json& sonuc);
std::optional<Json> stok_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Stok* stok = nullptr);

AyarFormu malzeme_formu(const Json& malzeme, const std::vector<std::string>& gazlar);
std::optional<Json> malzeme_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& malzeme,
                                     const std::vector<std::string>& gazlar);

AyarFormu teknoloji_formu(const Json& profil, const std::string& etiket);
std::optional<Json> teknoloji_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& profil,
                                       const std::string& etiket);

// --- the cutting technique forms (a: the job settings) ---------------------------------

const std::vector<AyarAlani>& TELAFI_ALANLARI();

AyarFormu giris_formu(const Json& a);
AyarFormu mikro_formu(const Json& a);
AyarFormu sogutma_formu(const Json& a);
AyarFormu kerf_formu(const Json& a);
AyarFormu iskelet_formu(const Json& a);
AyarFormu etiket_formu(const Json& a);
std::optional<Json> giris_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> mikro_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> sogutma_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> kerf_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> iskelet_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> etiket_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a);

// --- sequencing, nesting parameters, arrays, help ----------------------------------

const std::vector<std::string>& SIRALAMA_YONTEMLERI();
// The mouse and key help: 31 lines, each ending in a line break.
const std::string& KISAYOLLAR();
// The keys the help text names, as the nesting window must bind them
// ("Ctrl+Z", "F7", "Shift+A", ...), in the order of the text.
std::vector<std::string> kisayol_tuslari();

AyarFormu siralama_formu(const Json& a);
AyarFormu dizilim_formu(const Json& a, const std::vector<std::string>& donme_secenekleri);
AyarFormu dizi_formu(bool ortak, double parca_araligi);
std::optional<Json> siralama_diyalogu(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> dizilim_parametreleri(tk::Yorumlayici& y, const std::string& ust, const Json& a,
                                          const std::vector<std::string>& donme_secenekleri);
std::optional<Json> dizi_diyalogu(tk::Yorumlayici& y, const std::string& ust, bool ortak, double parca_araligi);

// The help window "Yazılım yardımı — kısayollar" over `ust`; returns its path.
std::string kisayol_yardimi(tk::Yorumlayici& y, const std::string& ust);

// --- plate change ------------------------------------------------------------------

// The plate change dialog built and placed, not yet waited for.
class PlakaDegistir {
public:
    PlakaDegistir(tk::Yorumlayici& y, const std::string& ust, const Is& is_, const Levha& levha, int no);
    ~PlakaDegistir();
    PlakaDegistir(const PlakaDegistir&) = delete;
    PlakaDegistir& operator=(const PlakaDegistir&) = delete;

    std::optional<Json> bekle();
    void tamam();
    void iptal();

    const std::string& pen() const;
    std::string mod() const;         // "liste" or "yeni"
    std::string mesaj() const;       // the message line
    std::string tablo() const;       // the stock table
    std::string giris(const std::string& anahtar) const;  // "x", "y", "marj", "ad"
    std::optional<Json> sonuc;

    struct Durum;

private:
    std::shared_ptr<Durum> d_;
};

// The new-size check and result: the message that refuses the values, or the
// result object. `ilk` holds the texts shown at the start with their exact
// values, so an untouched field gives its value back unchanged.
// True when a margin kept free along all four edges leaves no usable area
// on an x by y plate; every window that takes a plate's margin refuses it
// with MARJ_COK_BUYUK.
inline bool marj_plakaya_sigmaz(double x, double y, double marj) { return !(2.0 * marj < std::min(x, y)); }
inline constexpr const char* MARJ_COK_BUYUK = "Marj plakaya göre çok büyük.";

// The one rule every road that takes a plate's typed size and margin asks:
// "" when an x by y plate with this margin is one the project's save takes
// and leaves something to nest on, else the line that refuses it (first a
// value that is no size, then the save's bound, then a margin too large).
std::string plaka_olcu_hatasi(double x, double y, double marj);

struct YeniPlaka {
    std::string hata;
    Json sonuc;
};
YeniPlaka yeni_plaka_sonucu(const std::string& x, const std::string& y, const std::string& marj,
                            const std::string& ad, bool listeye_ekle, const Json& ilk = Json::object());

std::optional<Json> plaka_degistir(tk::Yorumlayici& y, const std::string& ust, const Is& is_, const Levha& levha,
                                   int no);

}  // namespace velmorak::dialogs
