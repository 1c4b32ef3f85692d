// The nesting window's technique windows on the dialog kit: lead-in and
// lead-out with the lead-in check report, the start-point scope and the zero
// reference. Each returns its result object with "_dugme" ("tamam" for the
// current sheet, "tumu" for the job and every sheet), or nothing on cancel;
// the caller stores it. The settings handed in are never changed.
#pragma once

#include "core/json.h"
#include "dialogs/diyalog_kit.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak {
struct KesimPlani;
}

namespace velmorak::dialogs {


const std::vector<std::string>& GIRIS_TIPLERI();  // "Düz", "Yay", "Düz+Yay", "Yok"
const std::vector<std::string>& KOSELER();        // "Sol üst", "Sağ üst", "Sol alt", "Sağ alt"
const std::vector<std::pair<std::string, std::string>>& UYGULA();  // ("Tümüne uygula", "tumu")

// The position choice the window shows for a stored start-point rule
// (anything unknown or absent: "Uç"), and the rule a choice stores back
// (none for "Koru": the stored rule stays).
std::string giris_konumu(const Json& baslangic);
std::optional<std::string> konum_kurali(const std::string& konum);

// The lead-in window's result completed: "giris_konum" becomes "baslangic",
// and "giris_aktif" is on while a lead-in type or a real lead-out is set.
Json giris_sonucu(Json sonuc);

std::unique_ptr<Diyalog> giris_parametreleri_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> giris_parametreleri(tk::Yorumlayici& y, const std::string& ust, const Json& a);

// The report of lead-ins shortened or dropped in a cutting plan.
std::string giris_kontrol_metni(const KesimPlani& plan);

// The start-point scope: `deger` is the previous result, if any.
std::unique_ptr<Diyalog> baslangic_kapsami_kur(tk::Yorumlayici& y, const std::string& ust,
                                               const std::optional<Json>& deger = std::nullopt);
std::optional<Json> baslangic_kapsami(tk::Yorumlayici& y, const std::string& ust,
                                      const std::optional<Json>& deger = std::nullopt);

// The zero reference corner ("kose"), "tumune" and "kesilmeyen_haric".
std::unique_ptr<Diyalog> sifir_referansi_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> sifir_referansi(tk::Yorumlayici& y, const std::string& ust, const Json& a);

// --- kerf compensation -------------------------------------------------------------

// The result completed: "temizle" keeps only {kerf_aktif false, _dugme};
// otherwise compensation is switched on.
Json telafi_sonucu(Json sonuc);
void _sema_telafi(tk::Yorumlayici& y, const std::string& c, int w, int h);
std::unique_ptr<Diyalog> telafi_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> telafi(tk::Yorumlayici& y, const std::string& ust, const Json& a);

// --- micro-joints --------------------------------------------------------------------

// The largest joint count per contour or common line the windows accept.
inline constexpr long long MIKRO_ADET_AZAMI = 1000;

// A dialog whose whole-number fields named in `sayimlar` refuse counts
// beyond `azami` with a message (joint counts, array rows and columns).
class SayimliDiyalog : public Diyalog {
public:
    SayimliDiyalog(tk::Yorumlayici& y, const std::string& ust, Ayar ayar, std::vector<std::string> sayimlar = {},
                   long long azami = MIKRO_ADET_AZAMI)
        : Diyalog(y, ust, std::move(ayar)), sayimlar(std::move(sayimlar)), azami(azami) {}
    std::vector<std::string> sayimlar;
    long long azami;
    std::optional<std::string> dogrula(const Json& sonuc) override;
};

// Each window's result completed as its caller expects (see the .cpp).
Json mikro_sonucu(const std::string& pencere, Json sonuc);

std::unique_ptr<Diyalog> mikro_duzenle_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::unique_ptr<Diyalog> oto_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::unique_ptr<Diyalog> mikro_degistir_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::unique_ptr<Diyalog> uzun_kenar_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::unique_ptr<Diyalog> capraz_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::unique_ptr<Diyalog> cizgiyle_mikro_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> mikro_duzenle(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> oto_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> mikro_degistir(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> uzun_kenar_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> capraz_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> cizgiyle_mikro(tk::Yorumlayici& y, const std::string& ust, const Json& a);

// --- automatic cooling ---------------------------------------------------------------

// "sogutma_aci_maks" goes back as "sogutma_aci" (90 for empty or zero).
Json sogutma_sonucu(Json sonuc);
std::unique_ptr<Diyalog> oto_sogutma_kur(tk::Yorumlayici& y, const std::string& ust, const Json& a);
std::optional<Json> oto_sogutma(tk::Yorumlayici& y, const std::string& ust, const Json& a);

// --- closing rules ------------------------------------------------------------------

// The rows of one closing type stored in a["kapama_kurallari"], in order, or
// one catch-all row when there is none (its length a["kapama"], else 0.5).
Json kapama_satirlari(const Json& a, const std::string& tip);

// The size-range closing rules of one type ("Boşluk" or "Aşırı kesim").
class KapamaPenceresi : public Diyalog {
public:
    KapamaPenceresi(tk::Yorumlayici& y, const std::string& ust, const Json& a, std::string tip);

    std::string tip;
    Json kurallar_;  // the working rows of this type, never empty
    std::string tv;  // the rule table

    void _listele();
    std::optional<std::size_t> _sec() const;
    void _ekle();
    void _sil();
    void _tasi(int yon);
    void _duzenle(int y_piksel);
    // Writes the common length (unless each row keeps its own) and the
    // contour kinds into the working rows as the window is confirmed.
    std::optional<std::string> dogrula(const Json& sonuc) override;
};

// The window shown; the result carries the other type's stored rows followed
// by the working rows, the type and the first row's length.
std::optional<Json> kapama_ayarlari(tk::Yorumlayici& y, const std::string& ust, const Json& a,
                                    const std::string& tip = "Boşluk");
Json kapama_sonucu(const Json& a, const std::string& tip, const Json& satirlar, Json sonuc);

}  // namespace velmorak::dialogs
