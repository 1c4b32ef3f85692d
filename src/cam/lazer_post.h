// The G-code post-processor: the program of one nested sheet written from its
// cutting plan (`gkod`) through editable templates (`SABLONLAR`, the user's
// file "lazer_postlari.json"), the line writer `_Yaz` with the layer feeds,
// arc fitting `yay_uydur`, the summary `ozet` of a written program and the
// writing of a program file.
//
// Files: lazer_post.cpp (the program of a sheet, summary, program file),
// gkod_sablon.cpp (templates, settings, templates file), gkod_yazici.cpp
// (line writer, placeholder filling, feeds), yay_uydur.cpp (arc fitting).
//
// Nothing here keeps state between calls; the templates file is read anew
// by every sablonlar() and by every gkod().
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"

namespace velmorak {

// ------------------------------------------------------------ templates

// The built-in templates in offering order: "ISO / Fanuc lazer", "FSCUT /
// CypCut G-kodu", "Sinumerik tarzı (Trumpf / Bystronic sınıfı)", "Özel" (a
// copy of the first). Made once, never changed.
const Json& SABLONLAR();
// Default G-code settings: sablon, telafi, yay, yay_tol, program_no, d_no.
const Json& VARSAYILAN();

// The templates file in the program's data folder (the folder the shell
// hands to Kutuphane::program_klasoru_bagla).
std::filesystem::path _dosya();

// The built-in set with the user's entries laid over it: a built-in name
// keeps its place, a new name starts from the built-in "Özel" and follows
// it in file order. A missing, unreadable or unparsable file (or one whose
// top level is no object) gives the built-in set; a leading UTF-8
// byte-order mark is accepted; an entry that is no object is passed over.
// Every call returns a fresh set.
Json sablonlar();
Json sablonlar(const std::filesystem::path& dosya);

// Stores d as the user's entry for ad (laid over a former entry of that
// name, in its place, so keys the form does not show, such as a header
// block edited by hand, are kept) and writes the file through "<file>.tmp"
// and a rename. A file that exists but cannot be read or parsed is never
// written over: it is moved aside to "<file>.bozuk" (".bozuk1", ... when
// taken) first, and the returned text says so for the user; without such a
// file the result is empty. When the damaged file cannot be moved aside, or
// writing fails, DosyaHatasi reaches the caller and the file stays as it was.
std::optional<std::string> sablon_kaydet(const std::string& ad, const Json& d);
std::optional<std::string> sablon_kaydet(const std::string& ad, const Json& d,
                                         const std::filesystem::path& dosya);

// ---------------------------------------------------------- line writer

// A placeholder value: a whole number written in decimal digits, or a text
// written unchanged.
using GkodDegeri = std::variant<long long, std::string>;
using GkodDegerleri = std::vector<std::pair<std::string, GkodDegeri>>;

// Fills a template text: "{name}" (optionally "{name:spec}" with fill,
// alignment, sign, width, grouping, precision and type) takes the named
// value, "{{" and "}}" are single braces. A placeholder without a value
// throws AnahtarHatasi naming it; an unpaired brace or a spec that does not
// fit its value throws DegerHatasi.
std::string sablon_doldur(std::string_view metin, const GkodDegerleri& degerler);

// Free text (job and material names) made safe for a comment line: "(",
// ")", ";" and "%" become "_", line breaks and other control characters a
// blank, bytes that are not UTF-8 "_". Other characters stay.
std::string gkod_metni_temizle(std::string_view metin);

// Python-style whole-number and number conversions of a settings value
// (bool, number, or text holding one); anything else throws DonusumHatasi
// naming ne. Texts holding nan or infinity are refused.
long long gkod_tam_sayi(const Json& v, std::string_view ne);
double gkod_sayi(const Json& v, std::string_view ne);

// Collects the lines of one program for one template.
class _Yaz {
public:
    // ondalik that does not convert to a whole number throws DonusumHatasi.
    explicit _Yaz(Json s);

    // v with od decimals, nearest to the exact value (ties to even), zeros
    // and a bare point stripped, "-0" written "0". A negative od, od above
    // 100 or a value that is not finite throws DegerHatasi.
    std::string sayi(double v) const;
    // Fills metin, cuts it at line feeds, drops blank pieces and numbers
    // the rest when the template asks for it. Null or "" writes nothing; a
    // value that is no text throws DegerHatasi.
    void ekle(const Json& metin, const GkodDegerleri& kw = {});
    // A text of the program's own without template fields (no braces):
    // written as ekle would write it, without the filling.
    void duz(std::string metin);
    // A move to p with the move text sablon (null: DegerHatasi); F in
    // mm/min is appended when due; kw (the arc's i and j) go through sayi.
    void hareket(const Json& sablon, Nokta p, std::optional<double> F = std::nullopt,
                 const std::vector<std::pair<std::string, double>>& kw = {});
    // An arc move: the same with the arc's i and j.
    void yay(const Json& sablon, Nokta p, std::optional<double> F, double i, double j);
    // A rapid move to p unless the tool is already there (ayni_yer).
    void hizli(Nokta p);
    // True when a position is known and p is within 1e-6 mm of it or would
    // be written with the same coordinates: a move there writes nothing new.
    bool ayni_yer(Nokta p) const;

    Json s;
    std::vector<std::string> satirlar;
    long long no = 0;
    std::optional<double> f;
    std::optional<double> x;
    std::optional<double> y;
    long long od = 3;

private:
    using AdDeger = std::pair<std::string_view, double>;
    // A move text taken apart once: literal pieces, each followed by the
    // name of a plain "{name}" field (or none). None at all: the text asks
    // for more than plain fields, and sablon_doldur fills it.
    struct AyrikSablon {
        std::vector<std::pair<std::string, std::string>> parcalar;
    };
    const AyrikSablon* ayrik(const std::string& metin);
    void hareket_(const Json& sablon, Nokta p, std::optional<double> F, std::span<const AdDeger> kw);
    void yaz(std::string_view dolu);
    void yaz(std::string&& dolu);
    // One line that is not blank, numbered when the template asks for it;
    // tasinan, when given, holds the line itself and is moved in.
    void satir(std::string_view parca, std::string* tasinan);
    bool satir_no_;
    bool f_modal_;
    std::vector<std::pair<std::string, std::optional<AyrikSablon>>> ayriklar_;
    mutable long long pay_od_ = -1;  // od the two-step distance of ayni_yer was worked out for
    mutable double pay_ = 0.0;
};

// Feeds in mm/min of the layers "kesim", "isaretleme", "tabaka": the speed
// "hiz" (mm/s) of each layer record's "kesim" section times 60, or 3000,
// 6000 and 8000 when missing or unusable.
Json _hizlar(const Is& is_);
// The feed of layer katman from _hizlar, checked before it reaches a
// program: a stored speed of zero or below (or one not finite) throws
// DegerHatasi naming the layer, so no program ever carries a feed of F0 or
// a negative one.
double katman_ilerlemesi(const Json& hizlar, std::string_view katman);

// ---------------------------------------------------------- arc fitting

// A move item: 'L' straight to p, or 'A' an arc to p about merkez.
struct HareketOgesi {
    char tur = 'L';
    Nokta p;
    Nokta merkez;
    bool ccw = false;
};

// Circle (ux, uy, r) through three points; none when |d| < 1e-12.
struct Cember {
    double ux = 0.0;
    double uy = 0.0;
    double r = 0.0;
};
std::optional<Cember> _cember(Nokta a, Nokta b, Nokta c);
// Turn of a -> b -> c: positive left, negative right, zero straight.
double _yon(Nokta a, Nokta b, Nokta c);

inline constexpr double YAY_MAKS_ACI = 25.0 * 3.14159265358979323846 / 180.0;

// Greedy arc fitting of an open point run (a closed contour repeats its
// first point at the end): runs of at least en_az segments on one circle
// become one arc item, two when the run has 2·en_az segments or more.
std::vector<HareketOgesi> yay_uydur(const Nokta_listesi& noktalar, double tol = 0.01,
                                    int en_az = 4, double maks_r = 5000.0,
                                    double maks_aci = YAY_MAKS_ACI, double sehim = 0.1);

// ---------------------------------------------------------- the program

// The G-code program of one sheet, lines joined by "\n" with one after the
// last. ayar: G-code settings over VARSAYILAN() (null: none); kanallar:
// layer numbers over {"kesim": 1, "isaretleme": 15, "tabaka": 14}; ad: the
// program name (empty or none: the job's name, then "VELMORAK"). The plan is
// built with settings passed to the plan builder, so the job is only read.
// Under the controller's compensation ("telafi" "Makine ...") one D number
// carries the outline amount of the job's settings on every sheet: a
// contour asking another (a sheet of its own amount too) is offset by the
// program, its copy named in a note (in the log, and into notlar when
// given). So is a contour the plan gives no lead-in: the controller enters
// its compensation on a move from scrap, never from a point on the contour.
// Errors of the plan, of a template or of a conversion reach the caller.
std::string gkod(const Is& is_, const Levha& levha, const Json& ayar = nullptr,
                 const Json& kanallar = nullptr,
                 const std::optional<std::string>& ad = std::nullopt,
                 std::vector<std::string>* notlar = nullptr);

// The program as a G-code file holds it: every character outside ASCII
// becomes "?" (one per character; a byte that is not UTF-8 one too), every
// line feed a carriage return and a line feed.
std::string gkod_dosya_metni(std::string_view metin);
// Writes gkod_dosya_metni(metin) through "<file>.tmp" and a rename.
void gkod_dosyaya_yaz(const std::filesystem::path& yol, std::string_view metin);

// ------------------------------------------------------------- summary

// Lines of a program, lines holding "G0 " or "G00 " (each counted), lines
// holding "G2 ", "G3 ", "G02 " or "G03 " (each counted); a word counts at the
// start of a line or after a blank.
struct GkodOzeti {
    long long satir = 0;
    long long hizli = 0;
    long long yay = 0;
    bool operator==(const GkodOzeti&) const = default;
};
GkodOzeti ozet(std::string_view metin);

}  // namespace velmorak
