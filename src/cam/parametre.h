// Layer cutting parameters: the vocabulary (field tables, gases, machine
// profile), the layer parameter record, the controller package reader, the
// parameter library file, the timing primitives of the parameter-based time
// estimate and the writers that put edited values back into a package.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.h"
#include "parts/dxf_parca.h"

namespace velmorak {

// ---------------------------------------------------------------- tables

// One row of a field table: record key, display label, display unit ("" for none).
struct Alan {
    std::string anahtar;
    std::string etiket;
    std::string birim;
};

// (key, label) pairs.
using EtiketTablosu = std::vector<std::pair<std::string, std::string>>;
// Text to text, in a fixed order; looked up with tablo_bul.
using MetinTablosu = std::vector<std::pair<std::string, std::string>>;

struct Katman {
    std::string anahtar;
    std::string etiket;
    std::string renk;
};

extern const std::vector<Alan> KESIM_ALANLARI;
extern const std::vector<Alan> DELME_ALANLARI;
extern const std::vector<Alan> FILM_ALANLARI;
extern const std::vector<Alan> SOGUTMA_ALANLARI;
extern const std::vector<Alan> YAVAS_GIRIS_ALANLARI;
extern const std::vector<Alan> YAVAS_BITIS_ALANLARI;
extern const std::vector<Alan> GIRIS_HATTI_ALANLARI;
extern const std::vector<Alan> KOSE_ALANLARI;
extern const std::vector<Alan> MAKINE_ALANLARI;

extern const EtiketTablosu BAYRAKLAR;
extern const EtiketTablosu KALEM_ADLARI;
extern const std::vector<std::string> GAZLAR;
extern const std::vector<std::string> MODLAR;
extern const std::vector<Katman> KATMANLAR;

// Controller gas code -> gas name ("0" and "1" are air).
extern const MetinTablosu GAZ_KODU;
// Gas name -> controller gas code.
extern const MetinTablosu GAZ_KODLARI;
// Upper-cased gas word of a file name -> gas name.
extern const MetinTablosu GAZ_ESLE;

// The 47 keys of the machine profile with their defaults, in stored order.
extern const Json VARSAYILAN_MAKINE;

const std::string* tablo_bul(const MetinTablosu& tablo, std::string_view anahtar);

// ---------------------------------------------------------------- readers

// Lenient number of a controller file: blanks trimmed, "," read as ".",
// anything that does not convert (also "nan", "inf", a boolean) gives
// varsayilan. A null / absent value gives varsayilan.
std::optional<double> _sayi(const char* s, std::optional<double> varsayilan = std::nullopt);
std::optional<double> _sayi(const Json& s, std::optional<double> varsayilan = std::nullopt);

// Controller gas code to gas name; unknown codes give "Gaz <code>".
std::string _gaz_kodu(std::string_view kod);

// Per mille (controller PeakPower) to percent; 100 or less is already percent.
std::optional<double> _yuzde_binde(std::optional<double> v);

// Peak power of one controller element (attributes as a JSON object of texts)
// into k's "tepe_guc" (percent) and "tepe_w" (watts).
void _guc_oku(const Json& a, Json& k);

// ---------------------------------------------------------------- record

Json _bos_kademe();
Json bos_parametre(const std::string& ad = "Yeni parametre");
// Completes p in place with the defaults of a new record (one level deep,
// nine piercing stages at least) and returns it. Unknown keys stay.
// A record of the wrong shape throws DegerHatasi.
Json& tamamla(Json& p);

// Material, thickness, nozzle and gas out of a controller material file name.
Json ad_coz(std::string_view ad);

// ---------------------------------------------------------------- packages

// Every parameterised layer (Channel with CamParams) of a controller
// parameter package (.nsds / .lxds, a ZIP with a Technical XML member).
// Errors: DosyaHatasi (cannot open/read), ZipHatasi (not an archive, a
// broken or oversized member), DegerHatasi "Dosyada teknik parametre bölümü
// bulunamadı.", XmlHatasi (member not well-formed).
std::vector<Json> dosyadan_oku(const std::filesystem::path& yol);

// Largest uncompressed technical member that is read, and the most
// parameterised layers taken from one package (machines have a few dozen).
inline constexpr std::size_t TEKNIK_UYE_AZAMI = 16u * 1024u * 1024u;
inline constexpr std::size_t KATMAN_AZAMI = 1024;

// ---------------------------------------------------------------- writers

// Text form of a value in the Technical XML: "%.9g" with a leading zero
// dropped (".5", "-.25"), "true"/"false", "0" for null. A text is read as a
// number; anything else throws DonusumHatasi.
std::string _yaz(const Json& v);
void _gaz_yaz(Json& oz, const Json& gaz);
void _guc_yaz(Json& oz, const Json& yuzde, double lazer_w);
// One power or frequency curve as XML lines ("\n" between, none at the end).
// Attribute values are escaped; a name that is not an XML name throws DegerHatasi.
std::string egri_xml(std::string_view etiket, const Json& egri);

// A copy of p's raw controller attributes with the edited values written in
// (p is completed in place, its "ham" is left unchanged).
Json ham_guncelle(Json& p, std::optional<double> lazer_w = std::nullopt);

// ---------------------------------------------------------------- timing

double _trapez(double L, double v, double a);
// (record in the map or nullptr, section "kesim"/"film") governing a step type.
std::pair<const Json*, std::string> _katman_param(const Json& katmanlar, std::string_view tip);
double delme_suresi_ms(const Json& p, const Json& makine);
double mm_s_m_dk(double v);
double m_dk_mm_s(double v);
// Null counts as 0; a value that is no number throws DegerHatasi.
double mm_s_m_dk(const Json& v);
double m_dk_mm_s(const Json& v);
std::string ozet_metin(const Json& p);

// What the parameter-based estimate reads of a cutting plan: per step its
// type, marking flag, laser-on polylines and cooling point count; the rapid
// moves, the one with index i leading to step i. The plan builder fills it.
struct SureGirdisi {
    struct Adim {
        std::string tip;
        bool isaretleme = false;
        std::vector<Nokta_listesi> kesim_parcalari;
        std::size_t sogutma_sayisi = 0;
    };
    std::vector<Adim> adimlar;
    std::vector<std::pair<Nokta, Nokta>> bos_hareketler;
};

// Chain lengths of a polyline split at turns sharper than kose_acisi degrees.
std::vector<double> _zincirler(const Nokta_listesi& pl, double kose_acisi);

// Seconds of the plan; itemised (KALEM_ADLARI keys, then "toplam") with ayrinti.
Json plan_suresi(const SureGirdisi& plan, const Json& katmanlar, const Json& makine,
                 bool ayrinti = false);

// The windows' one road to a plan's cutting time. With a cutting record in
// tek["katmanlar"] that is not only a material file link: plan_suresi with
// tek["makine"]. Otherwise the plan's own simple estimate basit_sure(hiz m/min,
// pierce s, rapid m/min) with tek's "hiz", "delme" and "bos_hareket_hizi"
// (missing: AnahtarHatasi), itemised as {"toplam", "basit": true}.
using BasitSure = std::function<double(double hiz_m_dk, double delme_sn, double bos_hiz_m_dk)>;
Json teknoloji_suresi(const SureGirdisi& plan, const BasitSure& basit_sure, const Json& tek,
                      bool ayrinti = false);

// ---------------------------------------------------------------- library

bool desteklenen_mi(std::string_view yol);
std::vector<std::filesystem::path> klasor_tara(const std::filesystem::path& klasor);

struct IceAktarimSonucu {
    int yeni = 0;
    int guncel = 0;
    std::vector<std::pair<std::string, std::string>> hatalar;  // (file name, message)
};

// The shop's parameter library file "parametre_kutuphanesi.json": layer
// records and the machine profile. Changes stay in memory until kaydet().
class Kutuphane {
public:
    // Empty path: the default path (_kutuphane_yolu). Loads the file.
    explicit Kutuphane(std::filesystem::path yol = {});

    // The one library of the process, made and loaded on the first call.
    static Kutuphane& ortak();

    // The program's writable data folder lives in a higher layer; the shell
    // hands it in here before the first ortak(). Unset or failing: the
    // folder that holds the program.
    static void program_klasoru_bagla(std::function<std::filesystem::path()> saglayici);

    // A file that cannot be read or parsed is moved aside to "<name>.bozuk"
    // (".bozuk1", ... when taken) and uyari says so; the library stays as it was.
    void yukle();
    // Atomic write through "<yol>.tmp". Throws DosyaHatasi when it fails, and
    // when a damaged file that could not be moved aside would be overwritten.
    void kaydet();

    Json* bul(std::string_view pid);
    // Completes p in place and stores a copy: "yeni" or "guncel".
    std::string ekle(Json& p, bool uzerine_yaz = true);
    std::string ekle(Json&& p, bool uzerine_yaz = true) { return ekle(p, uzerine_yaz); }
    void sil(std::string_view pid);
    IceAktarimSonucu toplu_ice_aktar(const std::vector<std::filesystem::path>& yollar);
    // All records, best match first; a null argument is not asked for.
    std::vector<Json> uygunlar(const Json& malzeme = nullptr, const Json& kalinlik = nullptr,
                               const Json& gaz = nullptr) const;

    // A copy of the machine profile taken under the lock, for other threads.
    Json makine_kopyasi() const;

    std::filesystem::path yol;
    std::vector<Json> parametreler;
    Json makine;
    // Set when yukle found a damaged file: the text to show the user.
    std::optional<std::string> uyari;
    // Held by yukle, kaydet and makine_kopyasi; hold it while changing
    // makine when other threads may read it.
    mutable std::mutex kilit;

private:
    void bozugu_kenara_al(const std::string& neden);
    std::optional<std::filesystem::path> kenara_alinamayan_;
};

std::filesystem::path _kutuphane_yolu();
// A file of the program's data folder (the one handed to
// Kutuphane::program_klasoru_bagla; beside the program when none is). A
// file that only lies beside the program, where an earlier version kept it,
// is copied over first.
std::filesystem::path veri_dosyasi_yolu(std::string_view ad);

}  // namespace velmorak
