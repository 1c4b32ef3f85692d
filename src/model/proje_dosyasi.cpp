// The project file (.nest, format version 2): one JSON document written in
// an exact form (one line, ", " and ": ", reals with ".0", bare NaN and
// Infinity) so that two saves of an unchanged job are byte-identical, and
// the opener that rebuilds a job from it. The same document serves the
// timed backups and the recovery records.
#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <thread>
#include <type_traits>
#include <tuple>
#include <unordered_map>

#include "core/errors.h"
#include "core/files.h"
#include "core/iptal.h"
#include "core/numbers.h"
#include "core/paralel_dongu.h"
#include "core/dil.h"
#include "core/text.h"
#include "model/nest_model.h"
#include "model/varsayilan_ayarlar.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "parts/hizli_egri.h"
#include "parts/parca_geometrisi.h"

namespace velmorak {

namespace {

const JsonYazim DOSYA_YAZIMI{.ascii = false};

// The file version this program writes and the last one it opens.
constexpr int PROJE_SURUMU = 2;

std::string goster(const Json& v) { return json_yaz(v, DOSYA_YAZIMI); }

const Json& bos() {
    static const Json n;
    return n;
}

// The stored value under `anahtar`, or null when the key is absent.
const Json& al(const Json& d, const char* anahtar) {
    if (d.is_object()) {
        auto it = d.find(anahtar);
        if (it != d.end()) return *it;
    }
    return bos();
}

double sayi(const Json& v, const char* ne) { return dosya_sayisi(v, ne); }
int tam(const Json& v, const char* ne) { return dosya_tam_sayisi(v, ne); }

// The one rule of the open for a number the job takes as stored or
// converts: a value the job cannot hold as it is (a fraction where a whole
// number belongs, one past the field's range, NaN, an infinity) opens as
// the nearest value it can use, and the open tells it. A value of a kind
// the writer never produces (a list, true, text that is no number) goes to
// the strict reader, which refuses it.
struct EnYakin {
    std::optional<int> deger;  // none: NaN without a stand-in
    bool degisti = false;      // differs from what the file holds
};

// A stored value as a real number, NaN and the infinities kept.
double ham_sayi(const Json& v, const char* ne) {
    if (v.is_number_unsigned()) return static_cast<double>(v.get<std::uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<std::int64_t>());
    if (v.is_number_float()) return v.get<double>();
    return sayi(v, ne);
}

// A whole number within [alt, ust]: a fraction to the nearest (a half to
// the even one), a number past a bound to that bound, NaN to `nan`.
EnYakin en_yakin_tam(const Json& v, const char* ne, int alt, int ust, std::optional<int> nan) {
    const double d = ham_sayi(v, ne);
    if (std::isnan(d)) return {nan, true};
    const double r = std::clamp(std::nearbyint(d), static_cast<double>(alt), static_cast<double>(ust));
    bool degisti = r != d;
    // A whole number past 2^53 the double above holds only near its value.
    if (!degisti && v.is_number_integer())
        degisti = v.is_number_unsigned() ? v.get<std::uint64_t>() != static_cast<std::uint64_t>(r)
                                         : v.get<std::int64_t>() != static_cast<std::int64_t>(r);
    return {static_cast<int>(r), degisti};
}

// The note of a value opened otherwise than stored: kalip's {0} is whose
// value it is, {1} the stored value, {2} the value opened.
std::string acilan_metni(std::string_view kalip, const std::string& kimin, const Json& yazili, const std::string& acilan) {
    return t_doldur(kalip, {oldugu_gibi(kimin), json_yaz(yazili, DOSYA_YAZIMI), acilan});
}

// Stored values under keys that the program reads as numbers (those whose
// default is a number: the part gap, the edge margin, the time limit, ...;
// and the material's thickness) must be finite before they reach nesting.
// Other keys keep whatever the file holds, NaN and Infinity included.
// `son`: what ends the refusal's text (the save's words; the open's none).
void sonlu_sayilar(const Json& d, const Json& varsayilan, const char* ne, const std::string& son = {}) {
    if (!d.is_object() || !varsayilan.is_object()) return;
    for (const auto& [k, v] : d.items()) {
        const auto it = varsayilan.find(k);
        if (it == varsayilan.end()) continue;
        if (it->is_object()) sonlu_sayilar(v, *it, ne, son);
        else if (it->is_number() && v.is_number_float() && !std::isfinite(v.get<double>()))
            throw DegerHatasi(std::string(ne) + " içinde \"" + k + "\" sonlu bir sayı değil: " + goster(v) + son);
    }
}

constexpr const char* ROLL_ANAHTARLARI[] = {"rulo_genislik", "rulo_boy", "rulo_marj"};

// The sizes the nesting engine measures with (the part gap, the edge margin,
// the roll) are judged by ayar_denetle, which refuses one it cannot use.
bool olcu_anahtari_mi(const std::string& anahtar) {
    if (anahtar == "parca_araligi" || anahtar == "kenar_payi") return true;
    for (const char* k : ROLL_ANAHTARLARI)
        if (anahtar == k) return true;
    return false;
}

// The value a stored number opens as, or none when it opens as stored: a
// finite number as stored, NaN and the infinities as the default (the
// nearest value the job can use: no finite value is nearest to an infinity,
// and a bound in its place, a kerf, a lead-in or a run time of millions of
// millimetres or seconds, a negative count, is one the engine and the
// cutting plan cannot use on any sheet). Each change is told.
std::optional<Json> kullanilabilir_sayi(const Json& v, const Json& varsayilan) {
    if (!v.is_number() || v.is_boolean()) return std::nullopt;
    if (std::isfinite(v.get<double>())) return std::nullopt;
    return varsayilan;
}

std::string acilan_sayi(const Json& v) { return json_yaz(v, DOSYA_YAZIMI); }

// A setting as its window names it, in the language shown: its label, after
// the heading it stands under where it has one; a key no window shows by
// the key.
std::string ayar_adi(const std::string& anahtar) {
    const AyarEtiketi e = ayar_etiketi(anahtar);
    if (e.etiket.empty()) return anahtar;
    return e.baslik.empty() ? t(e.etiket) : t(e.baslik) + ": " + t(e.etiket);
}

// The stored settings with every number of a key whose default is a number
// as the job can use it (above); the "yuva" options the same way.
void ayar_sayilarini_ac(Json& ayarlar, const Json& varsayilan, std::vector<std::string>& notlar) {
    if (!ayarlar.is_object() || !varsayilan.is_object()) return;
    for (auto& [k, v] : ayarlar.items()) {
        const auto it = varsayilan.find(k);
        if (it == varsayilan.end()) continue;
        if (it->is_object()) {
            ayar_sayilarini_ac(v, *it, notlar);
            continue;
        }
        if (!it->is_number() || it->is_boolean() || olcu_anahtari_mi(k)) continue;
        const auto yeni = kullanilabilir_sayi(v, *it);
        if (!yeni) continue;
        notlar.push_back(acilan_metni("Ayar \"{0}\" {1} olarak kaydedilmiş; {2} olarak açıldı.", ayar_adi(k), v,
                                      acilan_sayi(*yeni)));
        v = *yeni;
    }
}

// The stored thickness as the job can use it: NaN as the default, past the
// largest size as that size, -Infinity as 0 (no thickness, which earlier
// versions stored and which opens and is reported).
void kalinligi_ac(Json& malzeme, const Json& varsayilan, std::vector<std::string>& notlar) {
    if (!malzeme.is_object()) return;
    const auto it = malzeme.find("kalinlik");
    if (it == malzeme.end() || !it->is_number() || it->is_boolean()) return;
    const double d = it->get<double>();
    if (d <= AZAMI_PARCA_OLCUSU_MM && std::isfinite(d)) return;
    Json yeni = std::isnan(d) ? varsayilan.value("kalinlik", Json(0.0))
                              : Json(d > 0 ? AZAMI_PARCA_OLCUSU_MM : 0.0);
    notlar.push_back(acilan_metni("Malzeme kalınlığı {1} olarak kaydedilmiş; {2} olarak açıldı.", {}, *it, acilan_sayi(yeni)));
    *it = std::move(yeni);
}

// The values the nesting engine and the machine output work with: a
// setting, stock or sheet past them would fail in the middle of a run, or
// reach the machine as an impossible move.
// The ending of a refusal: the open's or the save's.
// The open's box already heads its text with "Proje açılamadı:", so an open's
// refusal ends plainly; a save's names what did not happen.
std::string son_ek(bool acilis) { return acilis ? std::string(".") : t("; proje kaydedilmedi."); }

bool olcu_olur(double v, bool sifir_olur) {
    return std::isfinite(v) && (sifir_olur ? v >= 0.0 : v > 0.0) && v <= AZAMI_PARCA_OLCUSU_MM;
}

void olcu_denetle(double v, bool sifir_olur, const char* kalip, const Json& yazili, bool acilis) {
    if (olcu_olur(v, sifir_olur)) return;
    throw DegerHatasi(t_doldur(kalip, {goster(yazili)}) + son_ek(acilis));
}


// A size the program writes as a number: text there (even "5") is no value
// the program made, and reading it as a number or passing it over would
// both say something the file does not.
struct OlcuAnahtari {
    const char* anahtar;
    const char* olanaksiz;  // {0}: the value
    const char* sayi_degil;
    bool sifir_olur;
    bool eksi_olur = false;  // a value below 0 opens (and is reported)
};

void olcu_anahtari_denetle(const Json& d, const OlcuAnahtari& o, bool acilis) {
    if (!d.is_object()) return;
    const auto it = d.find(o.anahtar);
    if (it == d.end() || it->is_null()) return;
    if (!it->is_number() || it->is_boolean()) throw DegerHatasi(t_doldur(o.sayi_degil, {goster(*it)}) + son_ek(acilis));
    const double v = it->get<double>();
    olcu_denetle(o.eksi_olur ? std::abs(v) : v, o.sifir_olur, o.olanaksiz, *it, acilis);
}

void ayar_denetle(const Json& ayarlar, bool acilis) {
    if (!ayarlar.is_object()) return;
    for (const OlcuAnahtari& o :
         {OlcuAnahtari{"parca_araligi", "Ayarlardaki parça aralığı olanaksız ({0} mm)",
                       "Ayarlardaki parça aralığı sayı değil ({0})", true},
          OlcuAnahtari{"kenar_payi", "Ayarlardaki kenar payı olanaksız ({0} mm)",
                       "Ayarlardaki kenar payı sayı değil ({0})", true}})
        olcu_anahtari_denetle(ayarlar, o, acilis);
    // The roll of the automatic nest: 0 leaves the engine its own length;
    // a value below 0 was stored by earlier automatic nest forms (outside
    // the roll mode): it opens and is reported.
    if (const auto y = ayarlar.find("yuva"); y != ayarlar.end())
        for (const char* k : ROLL_ANAHTARLARI)
            olcu_anahtari_denetle(*y, OlcuAnahtari{k, "Ayarlardaki rulo ölçüsü olanaksız ({0} mm)",
                                                   "Ayarlardaki rulo ölçüsü sayı değil ({0})", true, true},
                                  acilis);
}

// A thickness of 0 or less is a state the window reached in earlier
// versions (an empty box stored 0): it opens and saves, and is reported.
void malzeme_denetle(const Json& malzeme, bool acilis) {
    if (!malzeme.is_object()) return;
    const auto it = malzeme.find("kalinlik");
    if (it == malzeme.end() || it->is_null()) return;
    if (!it->is_number() || it->is_boolean())
        throw DegerHatasi(t_doldur("Malzeme kalınlığı sayı değil ({0})", {goster(*it)}) + son_ek(acilis));
    if (!(it->get<double>() <= AZAMI_PARCA_OLCUSU_MM))
        throw DegerHatasi(t_doldur("Malzeme kalınlığı olanaksız ({0} mm)", {goster(*it)}) + son_ek(acilis));
}

void stok_denetle(const Stok& st, bool acilis) {
    if (!(plaka_olcusu_olur(st.genislik) && plaka_olcusu_olur(st.yukseklik) && (!st.marj || uzunluk_olur(*st.marj))))
        throw DegerHatasi(t_doldur("Plaka \"{0}\" ölçüsü olanaksız ({1} × {2} mm)",
                                   {gosterilen_stok_adi(st.ad), goster(Json(st.genislik)), goster(Json(st.yukseklik))}) +
                          son_ek(acilis));
}

void levha_olcusu_denetle(double g, double y, std::size_t levha_no, bool acilis) {
    if (!(plaka_olcusu_olur(g) && plaka_olcusu_olur(y)))
        throw DegerHatasi(t_doldur("Levha {0} ölçüsü olanaksız ({1} × {2} mm)",
                                   {std::to_string(levha_no), goster(Json(g)), goster(Json(y))}) +
                          son_ek(acilis));
}

// A part whose holes cross one another too often for their union to be
// measured: at the part's building or by the rule, the same words.
std::string olculemedi_metni(const std::string& ad, bool acilis, const std::string& son = {}) {
    return t_doldur("\"{0}\" parçasının delikleri birbirini çok kez kesiyor, alanı ölçülemedi", {oldugu_gibi(ad)}) +
           (son.empty() ? son_ek(acilis) : son);
}

std::string koordinat_metni(const std::string& ad, bool acilis) {
    return t_doldur("\"{0}\" parçasının konturunda olanaksız bir koordinat var", {oldugu_gibi(ad)}) + son_ek(acilis);
}

// What a part's outline and holes make of it: the longest part of judging
// a part, which an open and a save run beside their other work.
struct Geometri_yargisi {
    bool olanaksiz_koordinat = false;
    std::optional<Parca_kusuru> kusur;
};

Geometri_yargisi geometri_yargisi(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler) {
    auto olanaksiz = [&](const Nokta_listesi& c) {
        return std::any_of(c.begin(), c.end(), [](const Nokta& n) {
            return !(std::abs(n.x) <= AZAMI_KOORDINAT_MM && std::abs(n.y) <= AZAMI_KOORDINAT_MM);
        });
    };
    if (olanaksiz(dis) || std::any_of(delikler.begin(), delikler.end(), olanaksiz)) return {true, std::nullopt};
    // The outline, its holes and its area by the one rule of parts: a part
    // the drawing's reading makes is saved and opened again.
    return {false, parca_kusuru(dis, delikler)};
}

// A part is read with the care of a drawing: coordinates a sheet can hold,
// an outline with area as saved, holes that lie on the part and leave some
// of it, a quantity that is not negative. `yargi`: geometri_yargisi of the
// part's outline and holes.
void parca_denetle(const Parca& p, bool acilis, const Geometri_yargisi& yargi) {
    if (yargi.olanaksiz_koordinat)
        throw DegerHatasi(koordinat_metni(p.ad, acilis));
    if (const auto& kusur = yargi.kusur) switch (*kusur) {
            case Parca_kusuru::alansiz:
                throw DegerHatasi(acilis ? t_doldur("\"{0}\" parçasının dış konturunun alanı yok ({1} nokta).",
                                                    {oldugu_gibi(p.ad), std::to_string(p.dis.size())})
                                         : t_doldur("\"{0}\" parçasının dış konturu kayıtta alansız kalıyor (çok ince); "
                                                    "proje kaydedilmedi.",
                                                    {oldugu_gibi(p.ad)}));
            case Parca_kusuru::delik_disarida:
                throw DegerHatasi(t_doldur("\"{0}\" parçasının bir deliği dış konturunun dışında", {oldugu_gibi(p.ad)}) +
                                  son_ek(acilis));
            case Parca_kusuru::alan_kalmiyor:
                throw DegerHatasi(t_doldur("\"{0}\" parçasının delikleri dış konturundan büyük", {oldugu_gibi(p.ad)}) +
                                  son_ek(acilis));
            case Parca_kusuru::alan_olculemedi: throw DegerHatasi(olculemedi_metni(p.ad, acilis));
        }
    if (p.adet < 0)
        throw DegerHatasi(t_doldur("\"{0}\" parçasının adedi olanaksız ({1})", {oldugu_gibi(p.ad), std::to_string(p.adet)}) +
                          son_ek(acilis));
}

void parca_denetle(const Parca& p, bool acilis) { parca_denetle(p, acilis, geometri_yargisi(p.dis, p.delikler)); }

// Runs `yan` on a thread of its own while `ana` runs on this one, and
// throws what the two would have thrown one after the other (ana's first):
// each finishes before the call returns. `yan` hears this thread's cancel
// and reports to its progress. Work of `agirlik` points below a thread's
// worth (paralel_dongu) runs one after the other on this thread.
template <class A, class Y>
void yan_yana(std::size_t agirlik, A&& ana, Y&& yan) {
    if (agirlik < paralel_dongu::IS_PARCACIGI_BASINA || paralel_dongu::is_parcacigi_sayisi() < 2) {
        ana();
        yan();
        return;
    }
    std::exception_ptr yan_hata;
    std::optional<std::thread> iplik;
    const iptal::Baglam baglam = iptal::baglam();
    const auto yan_calis = [&] {
        const iptal::Kapsam kapsam(baglam);
        try {
            yan();
        } catch (...) {
            yan_hata = std::current_exception();
        }
    };
    try {
        iplik.emplace(yan_calis);
    } catch (const std::system_error&) {
        // No thread to be had: the two one after the other.
        ana();
        yan();
        return;
    }
    try {
        ana();
    } catch (...) {
        iplik->join();
        throw;
    }
    iplik->join();
    if (yan_hata) std::rethrow_exception(yan_hata);
}

// The boxes of copies on their sheets (a job of 20,000 copies of a
// 4,000-point part): the box of a part turned and mirrored about its own
// origin is made once per part, angle and mirror, from the convex hull of
// its outline, and a copy's box is that one moved to its place.
class Zarflar {
public:
    explicit Zarflar(const std::vector<std::shared_ptr<Parca>>& p) : p_(p), z_(p.size()) {}
    Cizim_kutusu kopya_kutusu(const Yerlesim& y) {
        const std::size_t t = static_cast<std::size_t>(y.tur);
        auto [it, yeni] = kutular_.try_emplace({y.tur, y.aci, y.ayna});
        if (yeni) {
            if (!z_.at(t)) {
                Nokta_listesi z = _konveks_zarf(p_[t]->dis);
                z_[t] = z.size() >= 3 ? std::move(z) : p_[t]->dis;
            }
            it->second = kutu(donustur(*z_[t], y.aci, 0.0, 0.0, y.ayna));
        }
        const Cizim_kutusu& k = it->second;
        return {k[0] + y.x, k[1] + y.y, k[2] + y.x, k[3] + y.y};
    }

private:
    const std::vector<std::shared_ptr<Parca>>& p_;
    std::vector<std::optional<Nokta_listesi>> z_;
    std::map<std::tuple<int, double, bool>, Cizim_kutusu> kutular_;
};

// Where a copy stands: on its sheet (its box meets the sheet), off it (a
// state the window's hand moves and plate edits reach: opened, saved and
// reported), or farther from it than the largest sheet reaches (no sheet
// holds it: refused).
enum class Konum { levhada, disinda, uzakta };

Konum kopya_konumu(const Cizim_kutusu& b, double g, double h) {
    if (b[2] > 0 && b[3] > 0 && b[0] < g && b[1] < h) return Konum::levhada;
    const double dx = std::max({0.0, -b[2], b[0] - g}), dy = std::max({0.0, -b[3], b[1] - h});
    return dx > AZAMI_PARCA_OLCUSU_MM || dy > AZAMI_PARCA_OLCUSU_MM ? Konum::uzakta : Konum::disinda;
}

// Past this many degrees a double keeps no fraction of a degree finer than
// a ten-millionth: the file no longer says which way the copy points.
constexpr double AZAMI_ACI_DERECE = 1e9;

// A list angle the file holds as a real: any finite one (a turn of 1e300
// degrees turns the part by what is left of it past whole turns). The
// reader takes no NaN or Infinity, so the save writes none.
void parca_degerleri_denetle(const Parca& p, bool acilis) {
    if (const double a = p.liste_aci.value_or(0.0); !std::isfinite(a))
        throw DegerHatasi(t_doldur("\"{0}\" parçasının liste açısı olanaksız ({1}°)", {oldugu_gibi(p.ad), goster(Json(a))}) +
                          son_ek(acilis));
}

// The refusals of one copy, the open's and the save's alike.
void kopya_denetle(Zarflar& zarflar, const Yerlesim& y, const Levha& l, std::size_t levha_no, std::size_t sira,
                   const Json& x_yazili, const Json& y_yazili, const Json& aci_yazili, bool acilis) {
    // A copy no sheet can hold (NaN included) would fail only when it is
    // written out; the reader refuses it, so the save writes none.
    if (!(std::abs(y.x) <= AZAMI_KOORDINAT_MM && std::abs(y.y) <= AZAMI_KOORDINAT_MM))
        throw DegerHatasi(t_doldur("Levha {0} içindeki {1}. yerleşimin konumu olanaksız (x {2}, y {3})",
                                   {std::to_string(levha_no), std::to_string(sira), goster(x_yazili), goster(y_yazili)}) +
                          son_ek(acilis));
    if (!(std::abs(y.aci) <= AZAMI_ACI_DERECE))
        throw DegerHatasi(t_doldur("Levha {0} içindeki {1}. yerleşimin açısı olanaksız ({2}°)",
                                   {std::to_string(levha_no), std::to_string(sira), goster(aci_yazili)}) +
                          son_ek(acilis));
    if (kopya_konumu(zarflar.kopya_kutusu(y), l.genislik, l.yukseklik) == Konum::uzakta)
        throw DegerHatasi(
            t_doldur("Levha {0} içindeki {1}. yerleşim levhasından hiçbir levhanın ulaşamayacağı kadar uzakta (x {2}, y {3}; "
                     "levha {4} × {5} mm)",
                     {std::to_string(levha_no), std::to_string(sira), goster(x_yazili), goster(y_yazili),
                      goster(Json(l.genislik)), goster(Json(l.yukseklik))}) +
            son_ek(acilis));
}

// Copies placed over all sheets, counts included: past the range of a
// count no figure of the job (placed, left, per sheet) can be told.
void yerlesen_toplami(long double& toplam, const Levha& l, std::size_t levha_no, const Json& adet_yazili,
                      bool acilis) {
    toplam += static_cast<long double>(std::max(1, l.adet)) * static_cast<long double>(l.parcalar.size());
    if (toplam > static_cast<long double>(INT_MAX))
        throw DegerHatasi(t_doldur("Levha {0} adedi olanaksız ({1}): levhalarda yerleşen parça sayısı {2} sınırını aşıyor",
                                   {std::to_string(levha_no), goster(adet_yazili), std::to_string(INT_MAX)}) +
                          son_ek(acilis));
}

std::string metin(const Json& v, const char* ne) {
    if (v.is_string()) return v.get<std::string>();
    throw DonusumHatasi(std::string(ne) + " metin değil: " + goster(v));
}

const Json& liste(const Json& v, const char* ne) {
    if (!v.is_array()) throw DonusumHatasi(std::string(ne) + " liste değil: " + goster(v));
    return v;
}

const Json& sozluk(const Json& v, const char* ne) {
    if (!v.is_object()) throw DonusumHatasi(std::string(ne) + " sözlük değil: " + goster(v));
    return v;
}

// A key that the file writes as text but the job holds as a whole number.
int tam_anahtar(const std::string& k, const char* ne) {
    std::size_t bas = k.find_first_not_of(" \t\n\r\f\v");
    std::size_t son = k.find_last_not_of(" \t\n\r\f\v");
    std::string s = bas == std::string::npos ? std::string() : k.substr(bas, son - bas + 1);
    std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    const bool gecerli = s.size() > i && s.size() - i <= 9 &&
                         std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(),
                                     [](char c) { return c >= '0' && c <= '9'; });
    if (!gecerli) throw DonusumHatasi(std::string(ne) + " anahtarı tamsayı değil: \"" + k + "\"");
    return std::stoi(s);
}

Nokta nokta_oku(const Json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw DegerHatasi("Nokta iki sayıdan oluşmalı: " + goster(v));
    return {v[0].get<double>(), v[1].get<double>()};
}

Nokta_listesi cizgi_oku(const Json& v) {
    // A list the reader held as pairs of reals (see nokta_listesi_yeri).
    if (const auto n = cift_sayisi(v)) {
        static_assert(std::is_trivially_copyable_v<Nokta> && sizeof(Nokta) == 2 * sizeof(double));
        Nokta_listesi c;
        paralel_dongu::yer_hazirla(c, *n);
        c.resize(*n);
        ciftleri_kopyala(v, c.data());
        return c;
    }
    Nokta_listesi c;
    c.reserve(liste(v, "Çizgi").size());
    for (const Json& n : v) c.push_back(nokta_oku(n));
    return c;
}

// The places of the file whose lists of points the reader takes straight
// into pairs of reals (a part's outline, each of its holes, open, marking
// and layer lines): a long outline costs its digits, not a node a number.
bool nokta_listesi_yeri(const std::vector<JsonAdim>& y) {
    if (y.size() < 4 || y.size() > 5 || y[0].dizide || y[0].anahtar != "parcalar" || !y[1].dizide || y[2].dizide ||
        y[2].anahtar != "geo" || y[3].dizide)
        return false;
    const std::string_view k = y[3].anahtar;
    if (y.size() == 4) return k == "dis";
    return y[4].dizide && (k == "delikler" || k == "acik" || k == "isaret" || k == "tabaka");
}

std::vector<Nokta_listesi> cizgiler_oku(const Json& v) {
    std::vector<Nokta_listesi> s;
    if (v.is_null()) return s;
    s.reserve(liste(v, "Çizgi listesi").size());
    for (const Json& c : v) s.push_back(cizgi_oku(c));
    return s;
}

Json cizgiler_yaz(const std::vector<Nokta_listesi>& cizgiler) {
    Json s = Json::array();
    for (const auto& c : cizgiler) s.push_back(tam(c));
    return s;
}

// An array copied element by element (the file's lists of points and joints).
Json dizi_kopya(const Json& v, const char* ne) {
    Json s = Json::array();
    for (const Json& e : liste(v, ne)) s.push_back(e);
    return s;
}

// ------------------------------------------------------------ sheet entry

Json levha_sozluk(const Levha& l) {
    Json d = Json::object();
    d["stok"] = l.stok_no;
    d["g"] = l.genislik;
    d["y"] = l.yukseklik;
    Json kopyalar = Json::array();
    for (const Yerlesim& y : l.parcalar) kopyalar.push_back(y.sozluk());
    d["parcalar"] = std::move(kopyalar);
    d["elle_sira"] = l.elle_sira ? Json(*l.elle_sira) : Json();
    d["artik_x"] = l.artik_x ? Json(*l.artik_x) : Json();
    d["artik_cizgiler"] = Json(l.artik_cizgiler);
    d["iskelet"] = Json(l.iskelet);
    d["duraklama"] = Json(std::vector<int>(l.duraklama.begin(), l.duraklama.end()));
    d["etiketler"] = Json(std::vector<int>(l.etiketler.begin(), l.etiketler.end()));
    d["ortak_gruplar"] = Json(l.ortak_gruplar);
    d["sira_gruplari"] = Json(l.sira_gruplari);
    d["teknik"] = l.teknik.is_object() ? l.teknik : Json::object();
    d["rulo"] = l.rulo;
    Json telafi = Json::object();
    Anahtarli telafi_ekle(telafi);
    for (const auto& [k, v] : l.telafi) telafi_ekle.koy(std::to_string(k), v.is_object() ? v : Json(truthy(v)));
    d["telafi"] = std::move(telafi);
    d["adet"] = l.adet != 0 ? l.adet : 1;
    // Where the engine laid each copy, one entry a copy as the copies are
    // written (null: a copy added since); absent when the sheet holds no
    // such record. A reader that does not know the key opens the sheet as
    // it stands.
    if (l.dizilen) {
        Json dizilen = Json::array();
        for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
            const auto it = l.dizilen->find(static_cast<int>(i));
            dizilen.push_back(it != l.dizilen->end() ? it->second.sozluk() : Json());
        }
        d["dizilen"] = std::move(dizilen);
    }
    return d;
}

// The stored record of where the engine laid each copy (by stored copy
// index, its part number as the open numbers it); none where the file holds
// none, or one that does not answer the sheet's copies one for one (such a
// sheet opens as one saved without it). A place laid for a part the open
// could not build names no copy.
std::optional<std::map<int, Yerlesim>> dizilen_oku(const Json& v, std::size_t kopya_sayisi,
                                                   const std::map<int, int>& tur_esleme) {
    if (!v.is_array() || v.size() != kopya_sayisi) return std::nullopt;
    std::map<int, Yerlesim> kayit;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& k = v[i];
        if (k.is_null()) continue;
        if (!k.is_array() || k.size() != 5 || !k[0].is_number_integer() || !k[1].is_number() || !k[3].is_number() ||
            !k[4].is_number() || !(k[2].is_boolean() || k[2].is_number()))
            return std::nullopt;
        const Yerlesim y{0, k[1].get<double>(), truthy(k[2]), k[3].get<double>(), k[4].get<double>()};
        if (!std::isfinite(y.aci) || !std::isfinite(y.x) || !std::isfinite(y.y)) return std::nullopt;
        if (!k[0].is_number_unsigned() && k[0].get<std::int64_t>() < 0) continue;
        if (k[0].get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) continue;
        const auto it = tur_esleme.find(static_cast<int>(k[0].get<std::uint64_t>()));
        if (it == tur_esleme.end()) continue;
        Yerlesim yer = y;
        yer.tur = it->second;
        kayit.emplace(static_cast<int>(i), yer);
    }
    return kayit;
}

// A line with a point of no place (NaN, an infinity) cuts nowhere: it is
// left out and told by `kalip` ({0} the sheet, {1} the line's place in the
// file, {2} the line as stored).
std::vector<Kesim_cizgisi> kesim_cizgileri_oku(const Json& v, const char* ne, const char* kalip, std::size_t levha_no,
                                              std::vector<std::string>& notlar) {
    std::vector<Kesim_cizgisi> s;
    if (v.is_null()) return s;
    const Json& cizgiler = liste(v, ne);
    for (std::size_t n = 0; n < cizgiler.size(); ++n) {
        const Json& c = cizgiler[n];
        if (!c.is_array() || c.size() != 4)
            throw DegerHatasi(std::string(ne) + " dört sayıdan oluşmalı: " + goster(c));
        Kesim_cizgisi k{};
        bool yersiz = false;
        for (std::size_t i = 0; i < 4; ++i) {
            k[i] = ham_sayi(c[i], ne);
            yersiz = yersiz || !std::isfinite(k[i]);
        }
        if (yersiz) {
            notlar.push_back(t_doldur(kalip, {std::to_string(levha_no), std::to_string(n + 1), goster(c)}));
            continue;
        }
        s.push_back(k);
    }
    return s;
}

std::set<int> kume_oku(const Json& v, const char* ne) {
    std::set<int> s;
    if (v.is_null()) return s;
    for (const Json& e : liste(v, ne)) s.insert(tam(e, ne));
    return s;
}

std::vector<Json> gruplar_oku(const Json& v, const char* ne) {
    std::vector<Json> s;
    if (v.is_null()) return s;
    for (const Json& g : liste(v, ne)) {
        grup_indeksleri(g);  // a group without "indeksler" fails here, not later
        s.push_back(g);
    }
    return s;
}

// Reads one stored sheet; copies of part entries that yielded no part are
// dropped and the index-holding fields follow the kept ones. A copy whose
// part number names no stored part entry at all is damage, not a missing
// drawing: the file is refused rather than opened short of that copy.
Levha levha_oku(const Json& lv, const std::map<int, int>& tur_esleme, std::size_t parca_sayisi,
                std::size_t levha_no, Zarflar& zarflar, std::vector<std::string>& notlar) {
    const char* nerede = "Levha kaydında";
    sozluk(lv, "Levha kaydı");
    const Json& stok = gerekli_alan(lv, "stok", nerede);
    const EnYakin stok_no = en_yakin_tam(stok, "Levha stok numarası", INT_MIN, INT_MAX, 0);
    if (stok_no.degisti)
        notlar.push_back(acilan_metni("Levha {0} plaka numarası {1} olarak kaydedilmiş; {2} olarak açıldı.",
                                      std::to_string(levha_no), stok, std::to_string(*stok_no.deger)));
    Levha l(*stok_no.deger, sayi(gerekli_alan(lv, "g", nerede), "Levha genişliği"),
            sayi(gerekli_alan(lv, "y", nerede), "Levha yüksekliği"));
    levha_olcusu_denetle(l.genislik, l.yukseklik, levha_no, true);
    const Json& kopyalar = liste(gerekli_alan(lv, "parcalar", nerede), "Levhanın parçaları");
    std::map<int, int> eski_yeni;
    for (std::size_t i = 0; i < kopyalar.size(); ++i) {
        const Json& k = kopyalar[i];
        if (!k.is_array() || k.size() != 5)
            throw DegerHatasi("Yerleşim beş değerden oluşmalı: " + goster(k));
        // A whole number past the range of a part number names no stored
        // part either: the same message, with the number as written.
        const auto yok = [&](const std::string& no) {
            return DegerHatasi("Levha " + std::to_string(levha_no) + " içindeki " + std::to_string(i + 1) +
                               ". yerleşim dosyada olmayan bir parçayı gösteriyor (parça numarası " + no +
                               ", dosyada " + std::to_string(parca_sayisi) + " parça var).");
        };
        if (k[0].is_number_unsigned() && k[0].get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX))
            throw yok(std::to_string(k[0].get<std::uint64_t>()));
        if (k[0].is_number_integer() && !k[0].is_number_unsigned() &&
            (k[0].get<std::int64_t>() < INT_MIN || k[0].get<std::int64_t>() > INT_MAX))
            throw yok(std::to_string(k[0].get<std::int64_t>()));
        const int tur = tam(k[0], "Yerleşimin parça türü");
        if (tur < 0 || static_cast<std::size_t>(tur) >= parca_sayisi) throw yok(std::to_string(tur));
        auto it = tur_esleme.find(tur);
        if (it == tur_esleme.end()) continue;
        eski_yeni[static_cast<int>(i)] = static_cast<int>(l.parcalar.size());
        const double x = sayi(k[3], "Yerleşim x"), y = sayi(k[4], "Yerleşim y");
        const Yerlesim yer{it->second, sayi(k[1], "Yerleşim açısı"), truthy(k[2]), x, y};
        kopya_denetle(zarflar, yer, l, levha_no, i + 1, k[3], k[4], k[1], true);
        l.parcalar.push_back(yer);
    }

    const Json& elle = al(lv, "elle_sira");
    if (!elle.is_null()) {
        std::vector<int> sira;
        for (const Json& e : liste(elle, "Elle kesim sırası")) sira.push_back(tam(e, "Elle kesim sırası"));
        l.elle_sira = std::move(sira);
    }
    const Json& artik_x = al(lv, "artik_x");
    if (!artik_x.is_null()) {
        l.artik_x = ham_sayi(artik_x, "Artık kesim konumu");
        // No place on the sheet: no remnant cut.
        if (!std::isfinite(*l.artik_x)) {
            l.artik_x.reset();
            notlar.push_back(acilan_metni("Levha {0} artık kesiminin konumu {1} olarak kaydedilmiş; artık kesimi olmadan açıldı.",
                                          std::to_string(levha_no), artik_x, {}));
        }
    }
    l.artik_cizgiler = kesim_cizgileri_oku(
        al(lv, "artik_cizgiler"), "Artık çizgisi",
        "Levha {0} içindeki {1}. artık çizgisi {2} olarak kaydedilmiş; bu çizgi olmadan açıldı.", levha_no, notlar);
    l.iskelet = kesim_cizgileri_oku(
        al(lv, "iskelet"), "İskelet çizgisi",
        "Levha {0} içindeki {1}. iskelet çizgisi {2} olarak kaydedilmiş; bu çizgi olmadan açıldı.", levha_no, notlar);
    l.duraklama = kume_oku(al(lv, "duraklama"), "Duraklama");
    l.etiketler = kume_oku(al(lv, "etiketler"), "Etiket");
    l.ortak_gruplar = gruplar_oku(al(lv, "ortak_gruplar"), "Ortak kenar grupları");
    l.sira_gruplari = gruplar_oku(al(lv, "sira_gruplari"), "Sıra grupları");
    const Json& teknik = al(lv, "teknik");
    l.teknik = truthy(teknik) ? sozluk(teknik, "Levha tekniği") : Json::object();
    const Json& telafi = al(lv, "telafi");
    if (truthy(telafi)) {
        for (const auto& [k, v] : sozluk(telafi, "Levha telafisi").items())
            l.telafi[tam_anahtar(k, "Telafi")] = v.is_object() ? v : Json(truthy(v));
    }
    l.rulo = truthy(al(lv, "rulo"));
    // A count that is not true is one sheet; any other is cut to a whole
    // number toward zero and raised to one at least (-3 is one sheet, 2.9
    // two). A count the window never writes (below 1, a fraction) is told.
    const Json& adet = al(lv, "adet");
    if (truthy(adet)) {
        const double a = ham_sayi(adet, "Levha adedi");
        const EnYakin e = en_yakin_tam(Json(std::isnan(a) ? a : std::trunc(a)), "Levha adedi", 1, INT_MAX, 1);
        l.adet = *e.deger;  // a count opened otherwise is told by the opener, which may lower it further
    } else {
        l.adet = 1;
    }
    l.dizilen = dizilen_oku(al(lv, "dizilen"), kopyalar.size(), tur_esleme);
    if (eski_yeni.size() != kopyalar.size()) l.indeksleri_esle(eski_yeni);
    return l;
}

// Job fields that opening sets on every built part (re-read or embedded).
void is_alanlarini_oku(Parca& p, const Json& pv, std::vector<std::string>& notlar) {
    // Keyed maps of a stored file are filled through Anahtarli: key by key
    // into an ordered object is quadratic in a file's key count.
    Json baslangic = Json::object();
    Anahtarli baslangic_ekle(baslangic);
    if (truthy(al(pv, "elle_baslangic")))
        for (const auto& [k, v] : sozluk(pv["elle_baslangic"], "Elle başlangıç noktaları").items())
            baslangic_ekle.koy(std::to_string(tam_anahtar(k, "Elle başlangıç")), dizi_kopya(v, "Elle başlangıç noktası"));
    p.elle_baslangic = std::move(baslangic);
    for (auto [alan, anahtar, ad] : {std::tuple{&p.elle_mikro, "elle_mikro", "Elle mikro bağlantılar"},
                                      std::tuple{&p.elle_sogutma, "elle_sogutma", "Elle soğutma noktaları"}}) {
        Json s = Json::array();
        if (truthy(al(pv, anahtar)))
            for (const Json& e : liste(pv[anahtar], ad)) s.push_back(dizi_kopya(e, ad));
        *alan = std::move(s);
    }
    const Json& teknik = al(pv, "teknik");
    p.teknik = truthy(teknik) ? sozluk(teknik, "Parça tekniği") : Json::object();
    const Json& kontur = al(pv, "kontur_sira");
    p.kontur_sira = truthy(kontur) ? dizi_kopya(kontur, "Kontur sırası") : Json::array();
    std::set<int> ters;
    if (truthy(al(pv, "ters")))
        for (const Json& e : liste(pv["ters"], "Ters konturlar")) ters.insert(tam(e, "Ters kontur"));
    p.ters = std::move(ters);
    Json kerf_yon = Json::object();
    Anahtarli kerf_yon_ekle(kerf_yon);
    if (truthy(al(pv, "kerf_yon")))
        for (const auto& [k, v] : sozluk(pv["kerf_yon"], "Kerf yönleri").items())
            kerf_yon_ekle.koy(std::to_string(tam_anahtar(k, "Kerf yönü")), v);
    p.kerf_yon = std::move(kerf_yon);

    if (pv.contains("ad")) p.ad = metin(pv["ad"], "Parça adı");
    // A quantity the file leaves unset is one; a stored 0 stays 0 (the
    // opener puts it back after adding the part, which makes 0 into 1).
    const Json& adet = al(pv, "adet");
    p.adet = adet.is_null() ? 1 : 0;
    if (truthy(adet)) {
        // Below 0 nothing is cut: 0, the quantity of "not this time".
        const EnYakin a = en_yakin_tam(adet, "Parça adedi", 0, INT_MAX, 1);
        p.adet = *a.deger;
        if (a.degisti)
            notlar.push_back(acilan_metni("\"{0}\" parçasının adedi {1} olarak kaydedilmiş; {2} olarak açıldı.", p.ad, adet,
                                          std::to_string(p.adet)));
    }
    // The priority as stored (1000 and 1e9 too: the properties dialog's 0
    // to 999 bound is told, not enforced); a number the job cannot hold as
    // a whole one (2.5, 1e20) opens as the nearest it can, and is told.
    if (const Json& oncelik = al(pv, "oncelik"); oncelik.is_null()) {
        p.oncelik = 3;
    } else {
        const EnYakin o = en_yakin_tam(oncelik, "Parça önceliği", INT_MIN, INT_MAX, 3);
        p.oncelik = *o.deger;
        if (o.degisti)
            notlar.push_back(acilan_metni("\"{0}\" parçasının önceliği {1} olarak kaydedilmiş; {2} olarak açıldı.", p.ad,
                                          oncelik, std::to_string(*p.oncelik)));
    }
    p.donme = pv.contains("donme") ? metin(pv["donme"], "Parça dönmesi") : std::string("Genel ayar");
    p.ayna_izni = truthy(al(pv, "ayna_izni"));
    p.ic_yasak = truthy(al(pv, "ic_yasak"));
    if (pv.contains("grup")) p.grup = pv["grup"];
    const Json& liste_aci = al(pv, "liste_aci");
    p.liste_aci = truthy(liste_aci) ? ham_sayi(liste_aci, "Parça liste açısı") : 0.0;
    // NaN and the infinities turn the part by no angle: it lies as drawn.
    if (!std::isfinite(*p.liste_aci)) {
        p.liste_aci = 0.0;
        notlar.push_back(acilan_metni("\"{0}\" parçasının liste açısı {1} olarak kaydedilmiş; {2} olarak açıldı.", p.ad,
                                      liste_aci, "0"));
    }
}

// A long text checked in pieces side by side, each from a byte that starts
// a character (none of the form 10xxxxxx): no character spans two pieces,
// so the text is valid UTF-8 exactly when every piece is.
bool utf8_gecerli_yan_yana(std::string_view m) {
    constexpr std::size_t PARCA = std::size_t{1} << 22;
    if (m.size() < 2 * PARCA) return utf8_gecerli(m);
    std::vector<std::size_t> bas{0};
    for (std::size_t o = PARCA; o < m.size(); o += PARCA) {
        if (o <= bas.back()) continue;
        std::size_t k = o;
        while (k < m.size() && (static_cast<unsigned char>(m[k]) & 0xC0) == 0x80) ++k;
        if (k < m.size()) bas.push_back(k);
    }
    bas.push_back(m.size());
    std::vector<char> gecerli(bas.size() - 1, 0);
    paralel_dongu::her_biri(
        gecerli.size(), [&](std::size_t k) { gecerli[k] = utf8_gecerli(m.substr(bas[k], bas[k + 1] - bas[k])); },
        m.size() / 16);
    return std::find(gecerli.begin(), gecerli.end(), 0) == gecerli.end();
}

// Opening follows drawing paths stored in the file: only a regular file is
// read again (no device, pipe or folder); anything else falls back to the
// embedded geometry.
bool okunabilir_cizim(const std::string& yol) {
    std::error_code hata;
    return std::filesystem::is_regular_file(yol, hata);
}

// A stored stock entry with its count and use limit as the job can hold
// them (en_yakin_tam; NaN: no count, no limit), each change told.
Json stok_sayilari(const Json& s, std::vector<std::string>& notlar) {
    if (!s.is_object()) return s;
    Json d = s;
    const Json& ad = al(s, "ad");
    const std::string kimin = gosterilen_stok_adi(ad.is_string() ? ad.get<std::string>() : std::string());
    for (const auto& [anahtar, ne, kalip] :
         {std::tuple{"adet", "Stok adedi", "Plaka \"{0}\" stok adedi {1} olarak kaydedilmiş; {2} olarak açıldı."},
          std::tuple{"sinir", "Stok sınırı", "Plaka \"{0}\" kullanım sınırı {1} olarak kaydedilmiş; {2} olarak açıldı."}}) {
        const Json& v = al(s, anahtar);
        if (!v.is_number()) continue;  // absent, null and the kinds never written: as Stok reads them
        const EnYakin e = en_yakin_tam(v, ne, INT_MIN, INT_MAX, std::nullopt);
        if (!e.degisti) continue;
        d[anahtar] = e.deger ? Json(*e.deger) : Json();
        notlar.push_back(acilan_metni(kalip, kimin, v, e.deger ? std::to_string(*e.deger) : t("sınırsız")));
    }
    return d;
}

std::string dosya_adi_kok(const std::string& yol) {
    std::string ad = taban_ad(yol);
    const std::size_t nokta = ad.rfind('.');
    if (nokta != std::string::npos && ad.find_first_not_of('.') < nokta) ad.erase(nokta);
    return ad;
}

}  // namespace

bool plaka_olcusu_olur(double olcu) { return olcu_olur(olcu, false); }

bool uzunluk_olur(double uzunluk) { return olcu_olur(uzunluk, true); }

// ------------------------------------------------------------- part entry

namespace {

// Where yeni holds, at the same place, the value of a whole number in eski
// (a coordinate the file gave as 40), it takes eski's whole-number form:
// a job opened and saved again writes its coordinates as it read them.
void tam_sayilari_koru(Json& yeni, const Json& eski) {
    if (yeni.is_array() && eski.is_array()) {
        if (yeni.size() != eski.size()) return;
        for (std::size_t i = 0; i < yeni.size(); ++i) tam_sayilari_koru(yeni[i], eski[i]);
    } else if (yeni.is_object() && eski.is_object()) {
        for (auto& [k, v] : yeni.items()) {
            auto it = eski.find(k);
            if (it != eski.end()) tam_sayilari_koru(v, *it);
        }
    } else if (yeni.is_number_float() && eski.is_number_integer() &&
               yeni.get<double>() == eski.get<double>()) {
        yeni = eski;
    }
}

bool tam_sayi_var(const Json& v) {
    if (v.is_number_integer()) return true;
    if (v.is_array() || v.is_object())
        for (const Json& e : v)
            if (tam_sayi_var(e)) return true;
    return false;
}

}  // namespace

Json tam(const Nokta_listesi& c) {
    Json s = Json::array();
    for (const Nokta& n : c)
        s.push_back(Json::array({sifir_normalle(yuvarla_ondalik(n.x, 5)), sifir_normalle(yuvarla_ondalik(n.y, 5))}));
    return s;
}

namespace {

// The geometry entry of a part as the file holds it.
Json geo_sozluk(const Parca& p) {
    Json geo = Json::object();
    geo["dis"] = tam(p.dis);
    geo["delikler"] = cizgiler_yaz(p.delikler);
    geo["acik"] = cizgiler_yaz(p.acik_cizgiler);
    geo["isaret"] = cizgiler_yaz(p.isaretleme.value_or(std::vector<Nokta_listesi>{}));
    geo["tabaka"] = cizgiler_yaz(p.tabaka.value_or(std::vector<Nokta_listesi>{}));
    if (p._geo_kayit) tam_sayilari_koru(geo, *p._geo_kayit);
    return geo;
}

// The part entry; with `geo_yeri` the geometry is a null the save writes
// itself (see Geo_yazici), where no whole number of the opened file is kept.
Json parca_kaydi(const Parca& p, bool geo_yeri) {
    Json d = Json::object();
    d["dosya"] = p.dosya;
    d["sira"] = p.dosya_sira.value_or(0);
    d["ad"] = p.ad;
    d["adet"] = p.adet;
    d["oncelik"] = p.oncelik.value_or(3);
    d["donme"] = p.donme.value_or("Genel ayar");
    d["ayna_izni"] = p.ayna_izni.value_or(false);
    d["ck"] = p.ck.value_or(Json());
    d["ic_yasak"] = p.ic_yasak.value_or(false);
    d["grup"] = p.grup.value_or(Json());
    d["liste_aci"] = static_cast<double>(p.liste_aci.value_or(0.0));
    d["duzenlendi"] = p.duzenlendi.value_or(false);

    Json baslangic = Json::object();
    Anahtarli baslangic_ekle(baslangic);
    if (p.elle_baslangic && truthy(*p.elle_baslangic))
        for (const auto& [k, v] : sozluk(*p.elle_baslangic, "Elle başlangıç noktaları").items())
            baslangic_ekle.koy(k, dizi_kopya(v, "Elle başlangıç noktası"));
    d["elle_baslangic"] = std::move(baslangic);
    for (auto [alan, anahtar] : {std::pair{&p.elle_mikro, "elle_mikro"}, std::pair{&p.elle_sogutma, "elle_sogutma"}}) {
        Json s = Json::array();
        if (*alan && truthy(**alan))
            for (const Json& e : liste(**alan, anahtar)) s.push_back(dizi_kopya(e, anahtar));
        d[anahtar] = std::move(s);
    }

    d["geo"] = geo_yeri && !p._geo_kayit ? Json() : geo_sozluk(p);

    if (p.teknik && truthy(*p.teknik)) d["teknik"] = *p.teknik;
    if (p.kontur_sira && truthy(*p.kontur_sira)) d["kontur_sira"] = *p.kontur_sira;
    if (p.ters && !p.ters->empty()) d["ters"] = Json(std::vector<int>(p.ters->begin(), p.ters->end()));
    if (p.kerf_yon && truthy(*p.kerf_yon)) d["kerf_yon"] = *p.kerf_yon;
    return d;
}

// A stored value with its point lists read as pairs (nokta_listesi_yeri)
// given back as the lists of [x, y] they were read from.
Json ciftleri_ac(const Json& v) {
    if (const auto n = cift_sayisi(v)) {
        std::vector<double> xy(2 * *n);
        ciftleri_kopyala(v, xy.data());
        Json s = Json::array();
        for (std::size_t i = 0; i < *n; ++i) s.push_back(Json::array({xy[2 * i], xy[2 * i + 1]}));
        return s;
    }
    if (v.is_array()) {
        Json s = Json::array();
        for (const Json& e : v) s.push_back(ciftleri_ac(e));
        return s;
    }
    if (v.is_object()) {
        Json s = Json::object();
        Anahtarli ekle(s);
        for (const auto& [k, e] : v.items()) ekle.koy(k, ciftleri_ac(e));
        return s;
    }
    return v;
}

Json is_belgesi(const Is& is_, bool geo_yeri) {
    Json d = Json::object();
    d["surum"] = PROJE_SURUMU;
    d["ad"] = is_.ad;
    d["malzeme"] = is_.malzeme;
    d["ayarlar"] = is_.ayarlar;
    Json katman = Json::object();
    Anahtarli katman_ekle(katman);
    if (is_.katman_parametreleri.is_object())
        for (const auto& [k, v] : is_.katman_parametreleri.items())
            if (truthy(v)) katman_ekle.koy(k, v);
    d["katman_parametreleri"] = std::move(katman);
    Json stok = Json::array();
    for (const Stok& s : is_.stoklar) stok.push_back(s.sozluk());
    d["stoklar"] = std::move(stok);
    Json parca = Json::array();
    for (const auto& p : is_.parcalar) parca.push_back(parca_kaydi(*p, geo_yeri));
    for (const Json& pv : is_.yuklenemeyen_parcalar) parca.push_back(ciftleri_ac(pv));
    d["parcalar"] = std::move(parca);
    Json levha = Json::array();
    for (const Levha& l : is_.levhalar) levha.push_back(levha_sozluk(l));
    d["levhalar"] = std::move(levha);
    return d;
}

// The save's refusal of a file larger than the open reads.
[[noreturn]] void kayit_buyuk(std::size_t sinir) {
    throw DegerHatasi(t_doldur("Proje dosyası {0} bayttan büyük olurdu, açılış bundan büyüğünü okumaz",
                               {std::to_string(sinir)}) +
                      son_ek(false));
}

// Writes a part's geometry straight from its points, the text geo_sozluk's
// entry gives (each coordinate to five decimals, -0 as 0, the file's
// separators): a long outline makes no node per point. Lists of many
// points are written in runs side by side and joined in order. The
// geometry is most of a large file: the text stops growing at the first
// part that takes it past `sinir`.
class Geo_yazici : public JsonYerine {
public:
    Geo_yazici(const Is& is_, const Json& belge, std::size_t sinir) : sinir_(sinir) {
        const Json& parcalar = belge["parcalar"];
        for (std::size_t i = 0; i < is_.parcalar.size(); ++i) {
            const Json& g = parcalar[i]["geo"];
            if (g.is_null()) yerler_.emplace(&g, is_.parcalar[i].get());
        }
    }

    bool yaz(const Json& yer, std::string& cikti) const override {
        const auto it = yerler_.find(&yer);
        if (it == yerler_.end()) return false;
        const Parca& p = *it->second;
        static const std::vector<Nokta_listesi> yok;
        cikti += "{\"dis\": ";
        cizgi(cikti, p.dis);
        cikti += ", \"delikler\": ";
        cizgiler(cikti, p.delikler);
        cikti += ", \"acik\": ";
        cizgiler(cikti, p.acik_cizgiler);
        cikti += ", \"isaret\": ";
        cizgiler(cikti, p.isaretleme ? *p.isaretleme : yok);
        cikti += ", \"tabaka\": ";
        cizgiler(cikti, p.tabaka ? *p.tabaka : yok);
        cikti += '}';
        if (cikti.size() > sinir_) kayit_buyuk(sinir_);
        return true;
    }

private:
    std::size_t sinir_;
    // The points written as json_yaz writes their values rounded to the
    // file's five decimals, a point's text made at once.
    static void noktalar(std::string& c, const Nokta_listesi& l, std::size_t bas, std::size_t son) {
        char yazi[2 * SAYI_YERI + 8];
        for (std::size_t i = bas; i < son; ++i) {
            char* h = yazi;
            if (i) *h++ = ',', *h++ = ' ';
            *h++ = '[';
            h = yuvarlak_sayi_yaz(h, l[i].x, KAYIT_ONDALIGI);
            *h++ = ',', *h++ = ' ';
            h = yuvarlak_sayi_yaz(h, l[i].y, KAYIT_ONDALIGI);
            *h++ = ']';
            c.append(yazi, static_cast<std::size_t>(h - yazi));
        }
    }

    static void cizgi(std::string& c, const Nokta_listesi& l) {
        if (l.empty()) {
            c += "[]";
            return;
        }
        c += '[';
        constexpr std::size_t KOSU = 65536;
        if (l.size() < 2 * KOSU) {
            noktalar(c, l, 0, l.size());
        } else {
            std::vector<std::string> kosular((l.size() + KOSU - 1) / KOSU);
            paralel_dongu::her_biri(
                kosular.size(),
                [&](std::size_t k) { noktalar(kosular[k], l, k * KOSU, std::min(l.size(), (k + 1) * KOSU)); },
                2 * l.size());
            // The pieces copied side by side into their places, which are
            // touched side by side first. The text goes on after the list:
            // room for half as much again keeps the next append from
            // copying it all (room not written to costs no memory).
            std::vector<std::size_t> yer(kosular.size() + 1, c.size());
            for (std::size_t k = 0; k < kosular.size(); ++k) yer[k + 1] = yer[k] + kosular[k].size();
            if (c.capacity() < yer.back() + 1) {
                c.reserve(yer.back() + yer.back() / 2 + 1);
                paralel_dongu::bellegi_hazirla(c.data() + c.size(), yer.back() - c.size());
            }
            c.resize(yer.back());
            const iptal::Kapsam sessiz(iptal::Baglam{});  // the pieces' loop told the progress
            paralel_dongu::her_biri(
                kosular.size(),
                [&](std::size_t k) {
                    std::memcpy(c.data() + yer[k], kosular[k].data(), kosular[k].size());
                    std::string().swap(kosular[k]);
                },
                l.size());
        }
        c += ']';
    }

    static void cizgiler(std::string& c, const std::vector<Nokta_listesi>& ler) {
        if (ler.empty()) {
            c += "[]";
            return;
        }
        c += '[';
        for (std::size_t i = 0; i < ler.size(); ++i) {
            if (i) c += ", ";
            cizgi(c, ler[i]);
        }
        c += ']';
    }

    std::unordered_map<const Json*, const Parca*> yerler_;
};

// The reader takes only finite numbers for a sheet's remnant cut and its
// remnant and skeleton lines, and groups that list their copies: the save
// names the sheet of any other and writes nothing.
void kesimleri_denetle(const Levha& l, std::size_t levha_no) {
    if (l.artik_x && !std::isfinite(*l.artik_x))
        throw DegerHatasi(t_doldur("Levha {0} artık kesiminin konumu olanaksız (x {1})",
                                   {std::to_string(levha_no), goster(Json(*l.artik_x))}) +
                          son_ek(false));
    // The first line holding a value that is no finite number, or none.
    const auto bozuk = [](const std::vector<Kesim_cizgisi>& c) -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < c.size(); ++k)
            if (!std::all_of(c[k].begin(), c[k].end(), [](double v) { return std::isfinite(v); })) return k;
        return std::nullopt;
    };
    if (const auto k = bozuk(l.artik_cizgiler))
        throw DegerHatasi(t_doldur("Levha {0} içindeki {1}. artık çizgisi olanaksız ({2})",
                                   {std::to_string(levha_no), std::to_string(*k + 1), goster(Json(l.artik_cizgiler[*k]))}) +
                          son_ek(false));
    if (const auto k = bozuk(l.iskelet))
        throw DegerHatasi(t_doldur("Levha {0} içindeki {1}. iskelet çizgisi olanaksız ({2})",
                                   {std::to_string(levha_no), std::to_string(*k + 1), goster(Json(l.iskelet[*k]))}) +
                          son_ek(false));
    for (const std::vector<Json>* gruplar : {&l.ortak_gruplar, &l.sira_gruplari})
        for (const Json& g : *gruplar) grup_indeksleri(g);
}

void kayit_denetle(const Is& is_) {
    // A save never writes what the open refuses (an outline the file's five
    // decimals leave without area, a gap the engine cannot use, ...): the
    // old file stays and the reason is told.
    sonlu_sayilar(is_.malzeme, Json{{"kalinlik", 0.0}}, "Malzeme", son_ek(false));
    sonlu_sayilar(is_.ayarlar, IS_VARSAYILAN_AYARLAR(), "Ayarlar", son_ek(false));
    malzeme_denetle(is_.malzeme, false);
    ayar_denetle(is_.ayarlar, false);
    for (const Stok& s : is_.stoklar) stok_denetle(s, false);
    for (const auto& p : is_.parcalar) {
        parca_denetle(*p, false);
        parca_degerleri_denetle(*p, false);
    }
    // Copies off their sheet are saved (a plate made smaller after nesting,
    // a copy nudged aside): the window shows them and the open reports them.
    Zarflar zarflar(is_.parcalar);
    long double toplam = 0;
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const Levha& l = is_.levhalar[i];
        levha_olcusu_denetle(l.genislik, l.yukseklik, i + 1, false);
        for (std::size_t k = 0; k < l.parcalar.size(); ++k) {
            const Yerlesim& y = l.parcalar[k];
            if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size())
                throw DegerHatasi(t_doldur("Levha {0} içindeki {1}. yerleşim işte olmayan bir parçayı gösteriyor "
                                           "(parça numarası {2}, işte {3} parça var)",
                                           {std::to_string(i + 1), std::to_string(k + 1), std::to_string(y.tur),
                                            std::to_string(is_.parcalar.size())}) +
                                  son_ek(false));
            kopya_denetle(zarflar, y, l, i + 1, k + 1, Json(y.x), Json(y.y), Json(y.aci), false);
        }
        kesimleri_denetle(l, i + 1);
        yerlesen_toplami(toplam, l, i + 1, Json(l.adet), false);
    }
}

}  // namespace

Json parca_sozluk(const Parca& p) { return parca_kaydi(p, false); }

// --------------------------------------------------------------- saving

namespace {
std::atomic<std::size_t> sinanan_boyut{0};
}  // namespace

std::size_t proje_azami_boyutu() {
    const std::size_t b = sinanan_boyut.load(std::memory_order_relaxed);
    return b ? b : PROJE_AZAMI_BOYUT;
}

void _proje_azami_boyutu_ata(std::size_t boyut) { sinanan_boyut.store(boyut, std::memory_order_relaxed); }

Json Is::belge() const { return is_belgesi(*this, false); }

void Is::kaydet(const std::string& yol) {
    // The text is built while the job is judged: nothing is written unless
    // the judging passes, and its refusal is the one told.
    std::string metin_;
    std::size_t noktalar = 0;
    for (const auto& p : parcalar) {
        noktalar += p->dis.size();
        for (const Nokta_listesi& h : p->delikler) noktalar += h.size();
    }
    // The open's bound is judged before anything is replaced: a file the
    // open would refuse is never written over the one it reads.
    const std::size_t sinir = proje_azami_boyutu();
    yan_yana(noktalar, [&] { kayit_denetle(*this); },
             [&] {
                 const Json belge_ = is_belgesi(*this, true);
                 const Geo_yazici geo(*this, belge_, sinir);
                 metin_ = json_yaz(belge_, DOSYA_YAZIMI, &geo);
                 if (metin_.size() > sinir) kayit_buyuk(sinir);
             });
    atomik_yaz(yol, metin_);
    // A save killed while writing left its temporary beside the file: the
    // whole new file is in place, so it is of no use.
    kalan_geciciyi_sil(yol);
    dosya_yolu = yol;
    degisti = false;
}

// ------------------------------------------------------- building parts

std::shared_ptr<Parca> geometriden_parca(const std::string& ad, const std::string& dosya,
                                         const Nokta_listesi& dis,
                                         const std::vector<Nokta_listesi>& delikler,
                                         const std::vector<Nokta_listesi>& acik,
                                         const std::vector<Nokta_listesi>& isaret,
                                         const std::vector<Nokta_listesi>& tabaka) {
    Nokta_listesi kopya;  // a long outline's copy on pages touched side by side
    paralel_dongu::yer_hazirla(kopya, dis.size());
    kopya.assign(dis.begin(), dis.end());
    auto p = std::make_shared<Parca>(ad, dosya, std::move(kopya), delikler, acik, std::vector<VarlikRef>{},
                                     Nokta{0.0, 0.0});
    p->cizgi_ile_yaz = true;
    p->isaretleme = isaret;
    p->tabaka = tabaka;
    p->birim_carpani = 1.0;
    return p;
}

namespace {

Anahtar_kumesi karar_anahtarlari(const Json& ck, const char* anahtar) {
    Anahtar_kumesi kume;
    const Json& liste_ = al(ck, anahtar);
    if (liste_.is_null()) return kume;
    for (const Json& k : liste(liste_, anahtar)) kume.insert(json_anahtar(k));
    return kume;
}

}  // namespace

std::vector<std::shared_ptr<Parca>> dxf_oku_sirali(const std::string& yol, const Json& ck_bilgi) {
    std::shared_ptr<Parca_listesi> parcalar;
    if (!truthy(ck_bilgi)) {
        parcalar = dxf_oku(yol).parcalar;
    } else {
        sozluk(ck_bilgi, "Çizim denetimi kaydı");
        const Json& ayar = al(ck_bilgi, "ayar");
        const Json& birim = al(ayar, "birim_modu");
        std::optional<std::string> birim_modu;
        if (!birim.is_null()) birim_modu = metin(birim, "Birim kipi");
        Kararlar kararlar;
        kararlar.zorla_kapat = karar_anahtarlari(ck_bilgi, "kapat");
        kararlar.zincir_sil = karar_anahtarlari(ck_bilgi, "sil");
        kararlar.zincir_kes = karar_anahtarlari(ck_bilgi, "kes");
        kararlar.delik_birak = karar_anahtarlari(ck_bilgi, "birak");
        kararlar.zincir_isaret = karar_anahtarlari(ck_bilgi, "isaret");
        // Records written before "isaret" existed read with the older rule:
        // an undecided open line inside a part becomes a marking line.
        kararlar.ic_acik = ck_bilgi.contains("isaret") ? "hata" : "isaret";
        const Cizim cizim = cizim_oku(yol, birim_modu);
        Analiz analiz = analiz_et(cizim, ayar, kararlar);
        parcalar = analiz.parcalar();
    }
    std::vector<std::shared_ptr<Parca>> sonuc;
    if (!parcalar) return sonuc;
    for (std::size_t i = 0; i < parcalar->size(); ++i) {
        (*parcalar)[i]->dosya_sira = static_cast<int>(i);
        sonuc.push_back((*parcalar)[i]);
    }
    return sonuc;
}

namespace {

// Is the re-read part the saved one? Its outline and holes point by point
// as the file rounds them (five decimals): parts of one drawing with the
// same area, holes and box (left- and right-hand brackets, mirror images)
// differ in their points.
bool ayni_cizgi(const Nokta_listesi& kayitli, const Nokta_listesi& okunan) {
    if (kayitli.size() != okunan.size()) return false;
    for (std::size_t i = 0; i < kayitli.size(); ++i) {
        const double px = std::abs(okunan[i].x) * 1e-12 + 1e-5, py = std::abs(okunan[i].y) * 1e-12 + 1e-5;
        if (!(std::abs(kayitli[i].x - okunan[i].x) <= px && std::abs(kayitli[i].y - okunan[i].y) <= py)) return false;
    }
    return true;
}

bool ayni_parca(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler, const Parca& p) {
    if (p.delikler.size() != delikler.size() || dis.empty() || !ayni_cizgi(dis, p.dis)) return false;
    for (std::size_t i = 0; i < delikler.size(); ++i)
        if (!ayni_cizgi(delikler[i], p.delikler[i])) return false;
    return true;
}

}  // namespace

std::shared_ptr<Parca> parca_kur(const Json& pv, const std::string& proje_yolu, DosyaOnbellek& onbellek,
                                 std::vector<std::string>* notlar) {
    std::vector<std::string> kendi_notlari;
    std::vector<std::string>& notlar_ = notlar ? *notlar : kendi_notlari;
    sozluk(pv, "Parça kaydı");
    const Json& dosya = al(pv, "dosya");
    std::string kaynak = truthy(dosya) ? metin(dosya, "Parça dosyası") : std::string();
    int sira = 0;
    if (pv.contains("sira")) {
        const EnYakin e = en_yakin_tam(pv["sira"], "Parça sırası", INT_MIN, INT_MAX, 0);
        sira = *e.deger;
        if (e.degisti) {
            const Json& ad = al(pv, "ad");
            notlar_.push_back(acilan_metni("\"{0}\" parçasının çizimdeki sırası {1} olarak kaydedilmiş; {2} olarak açıldı.",
                                                 ad.is_string() ? ad.get<std::string>() : adsiz_parca_adi(),
                                                 pv["sira"], std::to_string(sira)));
        }
    }
    std::shared_ptr<Parca> parca;

    if (!kaynak.empty() && !truthy(al(pv, "duzenlendi"))) {
        std::error_code hata;
        bool var = std::filesystem::exists(kaynak, hata);
        if (!var) {
            // The drawing may have moved into the project's own folder.
            std::filesystem::path yan = std::filesystem::path(proje_yolu).parent_path() / taban_ad(kaynak);
            if (std::filesystem::exists(yan, hata)) {
                kaynak = yan.string();
                var = true;
            }
        }
        if (var) {
            try {
                const Json& ck = al(pv, "ck");
                auto anahtar = std::make_pair(kaynak, json_yaz(ck, {.ascii = false, .sirala = true}));
                auto it = onbellek.find(anahtar);
                if (it == onbellek.end()) {
                    if (!okunabilir_cizim(kaynak)) throw DosyaHatasi("Düzenli dosya değil: " + kaynak);
                    it = onbellek.emplace(anahtar, dxf_oku_sirali(kaynak, ck)).first;
                }
                const Json& geo = al(pv, "geo");
                const std::vector<std::shared_ptr<Parca>>& okunan = it->second;
                std::shared_ptr<const Parca> bulunan;
                if (truthy(geo)) {
                    // The saved part is the re-read one of the same outline
                    // and holes: the one at its place in the drawing, else
                    // the first such one (a reading that orders parts of
                    // equal area otherwise still finds it). A place past
                    // the drawing's parts: the drawing changed.
                    const Nokta_listesi dis = cizgi_oku(gerekli_alan(geo, "dis", "Geometride"));
                    const std::vector<Nokta_listesi> delikler = cizgiler_oku(al(geo, "delikler"));
                    auto ayni = [&](const Parca& p) { return ayni_parca(dis, delikler, p); };
                    if (sira >= 0 && static_cast<std::size_t>(sira) < okunan.size()) {
                        if (ayni(*okunan[static_cast<std::size_t>(sira)])) bulunan = okunan[static_cast<std::size_t>(sira)];
                        for (std::size_t k = 0; !bulunan && k < okunan.size(); ++k)
                            if (ayni(*okunan[k])) bulunan = okunan[k];
                    }
                } else if (sira >= 0 && static_cast<std::size_t>(sira) < okunan.size()) {
                    bulunan = okunan[static_cast<std::size_t>(sira)];
                }
                if (bulunan) {
                    auto kopya = std::make_shared<Parca>(*bulunan);
                    kopya->ck = ck;
                    parca = std::move(kopya);
                }
            } catch (const std::exception&) {
                // An unreadable or changed drawing: the embedded geometry stands in.
                parca.reset();
            }
        }
    }

    std::optional<Geometri_yargisi> yargi;
    // Holes crossing one another too often for the part's area to be
    // measured make no part, as no reading of a drawing would have made
    // it: the entry goes to the missing parts, the rest of the job opens.
    bool olculemedi = false;
    std::string parca_adi;
    if (!parca) {
        const Json& geo = al(pv, "geo");
        if (!truthy(geo)) return nullptr;
        sozluk(geo, "Parça geometrisi");
        const Json& ad = al(pv, "ad");
        // Read in this order, which names the first of several faults.
        std::vector<Nokta_listesi> tabaka = cizgiler_oku(al(geo, "tabaka"));
        std::vector<Nokta_listesi> isaret = cizgiler_oku(al(geo, "isaret"));
        std::vector<Nokta_listesi> acik = cizgiler_oku(al(geo, "acik"));
        const std::vector<Nokta_listesi> delikler = cizgiler_oku(al(geo, "delikler"));
        const Nokta_listesi dis = cizgi_oku(gerekli_alan(geo, "dis", "Parça geometrisinde"));
        std::string dosya_adi = dosya.is_null() ? std::string() : metin(dosya, "Parça dosyası");
        parca_adi = pv.contains("ad") ? metin(ad, "Parça adı") : adsiz_parca_adi();
        // The part is built while its outline and holes are judged (on a
        // long outline the two take about as long); faults are told in the
        // order of the steps, the building's first.
        std::size_t noktalar = dis.size();
        for (const Nokta_listesi& h : delikler) noktalar += h.size();
        yan_yana(
            noktalar,
            [&] {
                try {
                    parca = geometriden_parca(parca_adi, dosya_adi, dis, delikler, acik, isaret, tabaka);
                } catch (const Birlesim_olculemedi&) {
                    olculemedi = true;
                    return;
                }
                parca->duzenlendi = truthy(al(pv, "duzenlendi"));
                parca->dosya_sira = sira;
                // Kept only for the whole numbers a save writes back as it
                // read them: without any, it would change nothing (and copy
                // every point).
                if (tam_sayi_var(geo)) parca->_geo_kayit = geo;
                is_alanlarini_oku(*parca, pv, notlar_);
            },
            [&] { yargi = geometri_yargisi(dis, delikler); });
    } else {
        is_alanlarini_oku(*parca, pv, notlar_);
        parca_adi = parca->ad;
    }
    if (!yargi) yargi = geometri_yargisi(parca->dis, parca->delikler);
    if (!yargi->olanaksiz_koordinat && (olculemedi || yargi->kusur == Parca_kusuru::alan_olculemedi)) {
        notlar_.push_back(olculemedi_metni(parca_adi, true, t("; parça yüklenemedi.")));
        return nullptr;
    }
    if (!parca) throw DegerHatasi(koordinat_metni(parca_adi, true));
    // An outline of no area is no part: its copies would be counted on the
    // sheets and never cut.
    parca_denetle(*parca, true, *yargi);
    parca_degerleri_denetle(*parca, true);
    return parca;
}

// --------------------------------------------------------------- opening

namespace {

// A roll setting of the job's automatic nest as the roll preparation reads
// it: a number or a numeric text; none when missing, empty or no number.
std::optional<double> rulo_ayari(const Is& is_, const char* k) {
    if (!is_.ayarlar.is_object()) return std::nullopt;
    const auto y = is_.ayarlar.find("yuva");
    if (y == is_.ayarlar.end() || !y->is_object()) return std::nullopt;
    const auto it = y->find(k);
    if (it == y->end()) return std::nullopt;
    if (it->is_number() && !it->is_boolean()) return it->get<double>();
    if (it->is_string()) return sayi_oku_opt(it->get<std::string>());
    return std::nullopt;
}

// Earlier builds kept the coil plate out of the saved plate list, so the
// sheets cut off the roll name a plate the file does not hold: each gets
// its coil plate back as the roll preparation builds it, from the sheet's
// width and the job's roll settings (never shorter than the sheet), found
// again when the list holds it. One note per plate.
void rulo_plakalarini_kur(Is& is) {
    const double boy = [&] {
        const std::optional<double> b = rulo_ayari(is, "rulo_boy");
        return b && *b != 0.0 && plaka_olcusu_olur(*b) ? *b : 3000.0;
    }();
    const double marj = [&] {
        const std::optional<double> m = rulo_ayari(is, "rulo_marj");
        return m && uzunluk_olur(*m) ? *m : 0.0;
    }();
    std::map<std::size_t, int> kurulan;  // plate -> sheets given it
    const std::size_t n = is.stoklar.size();
    for (Levha& l : is.levhalar) {
        if (!l.rulo || (l.stok_no >= 0 && static_cast<std::size_t>(l.stok_no) < n)) continue;
        std::optional<std::size_t> no;
        for (std::size_t j = 0; j < is.stoklar.size() && !no; ++j) {
            const Stok& s = is.stoklar[j];
            if (rulo_plakasi_mi(s, l.yukseklik, s.genislik) && s.genislik >= l.genislik && !s.sekil) no = j;
        }
        if (!no) {
            is.stoklar.push_back(rulo_plakasi(l.yukseklik, std::max(boy, l.genislik), marj));
            no = is.stoklar.size() - 1;
        }
        l.stok_no = static_cast<int>(*no);
        ++kurulan[*no];
    }
    for (const auto& [j, n] : kurulan) {
        const Stok& s = is.stoklar[j];
        is.acilis_notlari.push_back(
            t_doldur("{0} rulo levhası dosyada olmayan bir plakayı gösteriyordu; rulo plakası \"{1}\" ({2} × {3} mm, "
                     "kenar payı {4} mm) yeniden kuruldu.",
                     {std::to_string(n), oldugu_gibi(gosterilen_stok_adi(s.ad)), g_bicimi(s.genislik), g_bicimi(s.yukseklik),
                      g_bicimi(s.marj.value_or(0.0))}));
    }
}

}  // namespace

std::pair<Is, std::vector<std::string>> Is::ac(const std::string& yol) {
    try {
        const std::string metin_ = dosya_oku(yol, proje_azami_boyutu());
        if (!utf8_gecerli_yan_yana(metin_)) throw DegerHatasi("Dosya UTF-8 metni değil: " + yol);
        const Json kayit = json_oku(metin_, {.cift_listesi_yeri = nokta_listesi_yeri, .utf8_denetlendi = true});
        if (!kayit.is_object()) throw DegerHatasi("Dosya bir proje dosyası değil (üst düzey sözlük değil): " + yol);

        // A later version's file may hold what this one would drop on the
        // next save: it is refused rather than opened short.
        if (const Json& surum = al(kayit, "surum"); !surum.is_null()) {
            if (!surum.is_number_integer() || surum.is_boolean() ||
                (!surum.is_number_unsigned() && surum.get<std::int64_t>() < 0))
                throw DegerHatasi(t_doldur("Proje dosyasının sürümü olanaksız ({0}).", {goster(surum)}));
            if (surum.get<std::uint64_t>() > static_cast<std::uint64_t>(PROJE_SURUMU))
                throw DegerHatasi(t_doldur("Proje programın daha yeni bir sürümüyle kaydedilmiş (dosya sürümü {0}; bu "
                                           "sürüm {1} sürümüne kadar açar).",
                                           {goster(surum), std::to_string(PROJE_SURUMU)}));
        }

        Is is;
        const Json& ad = al(kayit, "ad");
        is.ad = truthy(ad) ? metin(ad, "İş adı") : dosya_adi_kok(yol);

        Json malzeme = al(kayit, "malzeme");
        kalinligi_ac(malzeme, is.malzeme, is.acilis_notlari);
        Json ayarlar = al(kayit, "ayarlar");
        ayar_sayilarini_ac(ayarlar, IS_VARSAYILAN_AYARLAR(), is.acilis_notlari);
        if (truthy(malzeme)) {
            Anahtarli malzeme_ekle(is.malzeme);
            for (const auto& [k, v] : sozluk(malzeme, "Malzeme").items()) malzeme_ekle.koy(k, v);
        }
        malzeme_denetle(malzeme, true);
        ayar_denetle(ayarlar, true);
        if (truthy(ayarlar)) {
            Anahtarli ayar_ekle(is.ayarlar);
            for (const auto& [k, v] : sozluk(ayarlar, "Ayarlar").items()) ayar_ekle.koy(k, v);
        }
        telafi_gecis(is.ayarlar, ayarlar.is_object() ? ayarlar : Json::object());

        const Json& katman = al(kayit, "katman_parametreleri");
        if (truthy(katman)) is.katman_parametreleri = sozluk(katman, "Katman parametreleri");

        const Json& stoklar = al(kayit, "stoklar");
        if (truthy(stoklar)) {
            std::vector<Stok> yeni;
            for (const Json& s : liste(stoklar, "Stoklar")) {
                yeni.push_back(Stok::sozlukten(stok_sayilari(s, is.acilis_notlari)));
                stok_denetle(yeni.back(), true);
            }
            if (!yeni.empty()) is.stoklar = std::move(yeni);
        }

        std::vector<std::string> eksikler;
        std::map<int, int> tur_esleme;
        DosyaOnbellek onbellek;
        // Every save writes the part list, an empty one included: a document
        // without it is no project of this program, and opening it as an
        // empty job would hide that.
        const Json& parcalar = al(kayit, "parcalar");
        if (parcalar.is_null())
            throw DegerHatasi("Dosya bir proje dosyası değil (parça listesi \"parcalar\" yok): " + yol);
        std::size_t parca_sayisi = 0;
        {
            const Json& pl = liste(parcalar, "Parçalar");
            parca_sayisi = pl.size();
            for (std::size_t i = 0; i < pl.size(); ++i) {
                const Json& pv = pl[i];
                auto p = parca_kur(pv, yol, onbellek, &is.acilis_notlari);
                if (!p) {
                    const Json& dosya = al(pv, "dosya");
                    if (truthy(dosya)) eksikler.push_back(dosya.is_string() ? dosya.get<std::string>() : goster(dosya));
                    else if (pv.contains("ad")) eksikler.push_back(pv["ad"].is_string() ? pv["ad"].get<std::string>() : goster(pv["ad"]));
                    else eksikler.push_back("?");
                    is.yuklenemeyen_parcalar.push_back(pv);
                    continue;
                }
                tur_esleme[static_cast<int>(i)] = static_cast<int>(is.parcalar.size());
                const int adet = p->adet;
                is.parca_ekle({p});
                p->adet = adet;  // as saved: a quantity of 0 too
            }
        }

        const Json& levhalar = al(kayit, "levhalar");
        std::size_t levha_no = 0;
        Zarflar zarflar(is.parcalar);
        long double toplam = 0;
        if (!levhalar.is_null())
            for (const Json& lv : liste(levhalar, "Levhalar")) {
                Levha l = levha_oku(lv, tur_esleme, parca_sayisi, ++levha_no, zarflar, is.acilis_notlari);
                // A count that takes the copies placed over all sheets past
                // any count opens as the largest that keeps them countable.
                if (const long double kalan = static_cast<long double>(INT_MAX) - toplam;
                    !l.parcalar.empty() && l.adet > 1 &&
                    static_cast<long double>(l.adet) * static_cast<long double>(l.parcalar.size()) > kalan)
                    l.adet = static_cast<int>(
                        std::max<long double>(1, std::floor(kalan / static_cast<long double>(l.parcalar.size()))));
                // A count that is not true is one sheet, as written or not.
                if (const Json& adet = al(lv, "adet"); truthy(adet) && ham_sayi(adet, "Levha adedi") != static_cast<double>(l.adet))
                    is.acilis_notlari.push_back(acilan_metni("Levha {0} adedi {1} olarak kaydedilmiş; {2} olarak açıldı.",
                                                             std::to_string(levha_no), adet, std::to_string(l.adet)));
                yerlesen_toplami(toplam, l, levha_no, al(lv, "adet"), true);
                if (!l.parcalar.empty()) is.levhalar.push_back(std::move(l));
            }

        rulo_plakalarini_kur(is);
        is.dosya_yolu = yol;
        is.degisti = false;
        // A save killed while writing left its temporary file; the project
        // itself opened whole, so the half-written copy is of no use.
        kalan_geciciyi_sil(yol);
        return {std::move(is), std::move(eksikler)};
    } catch (const Hata&) {
        throw;
    } catch (const Json::exception& e) {
        throw DegerHatasi(std::string("Proje dosyasında beklenmeyen değer: ") + e.what());
    }
}

// ------------------------------------------------------------- reporting

std::vector<std::string> proje_uyarilari(const Is& is_) {
    std::vector<std::string> u;
    const auto sayi_yaz = [](double v) { return goster(Json(v)); };
    if (is_.malzeme.is_object())
        if (const auto it = is_.malzeme.find("kalinlik"); it != is_.malzeme.end() && it->is_number() &&
                                                            !it->is_boolean() && !(it->get<double>() > 0.0))
            u.push_back(t_doldur("Malzeme kalınlığı {0} mm: kesim değerleri için malzeme ayarında kalınlığı girin.",
                                 {goster(*it)}));
    if (const auto y = is_.ayarlar.is_object() ? is_.ayarlar.find("yuva") : is_.ayarlar.end();
        y != is_.ayarlar.end() && y->is_object())
        for (const char* k : ROLL_ANAHTARLARI)
            if (const auto it = y->find(k); it != y->end() && it->is_number() && !it->is_boolean() && it->get<double>() < 0.0)
                u.push_back(t_doldur("Ayarlardaki rulo ölçüsü {0} mm: otomatik yuvada rulo ölçülerini girin.", {goster(*it)}));
    const double is_marji = [&] {
        const auto it = is_.ayarlar.is_object() ? is_.ayarlar.find("kenar_payi") : is_.ayarlar.end();
        return it != is_.ayarlar.end() && it->is_number() ? it->get<double>() : 0.0;
    }();
    for (const Stok& s : is_.stoklar) {
        // A count below 0 (the plate forms of earlier versions took one): no
        // sheet of the plate is used.
        if (s.adet && *s.adet < 0)
            u.push_back(t_doldur("Plaka \"{0}\" stok adedi {1}: bu plakadan levha kullanılmaz; stok adedini girin.",
                                 {oldugu_gibi(gosterilen_stok_adi(s.ad)), std::to_string(*s.adet)}));
        const double m = s.marj.value_or(is_marji);
        if (!(2.0 * m < std::min(s.genislik, s.yukseklik)))
            u.push_back(t_doldur("Plaka \"{0}\" kenar payı ({1} mm) levhada yer bırakmıyor ({2} × {3} mm).",
                                 {oldugu_gibi(gosterilen_stok_adi(s.ad)), sayi_yaz(m), sayi_yaz(s.genislik), sayi_yaz(s.yukseklik)}));
    }
    Zarflar zarflar(is_.parcalar);
    std::vector<long long> yerlesen(is_.parcalar.size(), 0);
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const Levha& l = is_.levhalar[i];
        if (l.stok_no < 0 || static_cast<std::size_t>(l.stok_no) >= is_.stoklar.size())
            u.push_back(t_doldur("Levha {0} dosyada olmayan bir plakayı gösteriyor (plaka numarası {1}, dosyada {2} plaka var).",
                                 {std::to_string(i + 1), std::to_string(l.stok_no), std::to_string(is_.stoklar.size())}));
        std::size_t disarida = 0, ilk = 0;
        for (std::size_t k = 0; k < l.parcalar.size(); ++k) {
            const Yerlesim& y = l.parcalar[k];
            if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size()) continue;
            yerlesen[static_cast<std::size_t>(y.tur)] += std::max(1, l.adet);
            if (kopya_konumu(zarflar.kopya_kutusu(y), l.genislik, l.yukseklik) != Konum::levhada && !disarida++)
                ilk = k + 1;
        }
        if (disarida)
            u.push_back(t_doldur("Levha {0}: {1} yerleşim levhanın dışında (ilki {2}.); kesmeden önce levhaya alın.",
                                 {std::to_string(i + 1), std::to_string(disarida), std::to_string(ilk)}));
    }
    for (std::size_t t = 0; t < is_.parcalar.size(); ++t) {
        const Parca& p = *is_.parcalar[t];
        // Values no window gives, used as they are: a priority past the
        // properties dialog's bounds, a list angle past a turn.
        if (const int o = p.oncelik.value_or(3); o < 0 || o > EN_BUYUK_ONCELIK)
            u.push_back(t_doldur("\"{0}\" parçasının önceliği {1}: özellikler penceresi 0 ile 999 arasını verir; "
                                 "öncelik olduğu gibi kullanılır.",
                                 {oldugu_gibi(p.ad), std::to_string(o)}));
        if (const double a = p.liste_aci.value_or(0.0); std::isfinite(a) && !(a >= 0.0 && a < 360.0))
            u.push_back(t_doldur("\"{0}\" parçasının liste açısı {1}°: 0 ile 360° arasında değil; parça {2}° dönmüş dizilir.",
                                 {oldugu_gibi(p.ad), sayi_yaz(a), sayi_yaz(sifir_normalle(yuvarla_ondalik(floormod(a, 360.0), 6)))}));
        if (yerlesen[t] > p.adet)
            u.push_back(t_doldur("\"{0}\": {1} adet yerleşik, {2} adet istenmiş.",
                                 {oldugu_gibi(p.ad), std::to_string(yerlesen[t]), std::to_string(p.adet)}));
        // The windows cut a larger count to this one: what was meant is not known.
        if (p.adet >= AZAMI_PARCA_ADEDI)
            u.push_back(t_doldur("\"{0}\" parçasının adedi {1}: pencerelerin aldığı en büyük adet ({2}) ya da üstü; "
                                 "adedi denetleyin.",
                                 {oldugu_gibi(p.ad), std::to_string(p.adet), std::to_string(AZAMI_PARCA_ADEDI)}));
    }
    // What the open made of stored values it could not take as they were.
    u.insert(u.end(), is_.acilis_notlari.begin(), is_.acilis_notlari.end());
    // The same layout listed twice: its parts would be cut twice over what
    // the counts say. Only sheets alike in plate, size and copy count are
    // compared by their signatures.
    std::map<std::tuple<int, double, double, std::size_t>, std::vector<std::size_t>> benzer;
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const Levha& l = is_.levhalar[i];
        benzer[{l.stok_no, l.genislik, l.yukseklik, l.parcalar.size()}].push_back(i);
    }
    for (const auto& [anahtar, sira] : benzer) {
        if (sira.size() < 2) continue;
        std::map<std::string, std::size_t> ilk;
        for (std::size_t i : sira) {
            const auto [it, yeni] = ilk.emplace(levha_imzasi(is_.levhalar[i]), i);
            if (!yeni)
                u.push_back(t_doldur("Levha {0}, Levha {1} ile aynı yerleşim; ikisi de kesilir.",
                                     {std::to_string(i + 1), std::to_string(it->second + 1)}));
        }
    }
    return u;
}

namespace {

// Whether plate `s` holds sheet `l` (see levhayi_tutan_plaka).
bool plaka_tutar(const Stok& s, const Levha& l, Zarflar& zarflar, std::size_t parca_sayisi) {
    if (s.sekil && !s.sekil->is_null()) return false;
    if (l.rulo) return s.yukseklik == l.yukseklik && s.genislik >= l.genislik;
    for (const Yerlesim& y : l.parcalar) {
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= parca_sayisi) continue;
        const Cizim_kutusu b = zarflar.kopya_kutusu(y);
        constexpr double pay = 1e-6;
        if (b[0] < -pay || b[1] < -pay || b[2] > s.genislik + pay || b[3] > s.yukseklik + pay) return false;
    }
    return true;
}

std::optional<int> tutan_plaka(const Levha& l, const std::vector<Stok>& stoklar, Zarflar& zarflar,
                               std::size_t parca_sayisi) {
    for (std::size_t j = 0; j < stoklar.size(); ++j)
        if (plaka_tutar(stoklar[j], l, zarflar, parca_sayisi)) return static_cast<int>(j);
    return std::nullopt;
}

// A sheet onto plate `s`: a sheet cut off the roll keeps its cut length and
// its cut lines, which follow a new roll width; any other takes the size.
void plakaya_al(Levha& l, const Stok& s) {
    if (l.rulo) {
        if (s.yukseklik != l.yukseklik)
            for (Kesim_cizgisi& c : l.artik_cizgiler)
                for (std::size_t k : {1u, 3u})
                    if (c[k] == l.yukseklik) c[k] = s.yukseklik;
        l.yukseklik = s.yukseklik;
        return;
    }
    l.genislik = s.genislik;
    l.yukseklik = s.yukseklik;
}

}  // namespace

std::optional<int> levhayi_tutan_plaka(const Levha& l, const std::vector<std::shared_ptr<Parca>>& parcalar,
                                       const std::vector<Stok>& stoklar) {
    Zarflar zarflar(parcalar);
    return tutan_plaka(l, stoklar, zarflar, parcalar.size());
}

std::string tutulmayan_sonuc_hatasi(const Is& is_, const std::vector<Stok>& yeni, const std::set<int>& kalan) {
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const Levha& l = is_.levhalar[i];
        if (l.stok_no < 0 || static_cast<std::size_t>(l.stok_no) >= is_.stoklar.size() || kalan.count(l.stok_no))
            continue;
        if (!levhayi_tutan_plaka(l, is_.parcalar, yeni))
            return t_doldur("Sonuç{0} \"{1}\" plakasında; parçalarını kalan plakaların hiçbiri tutmuyor. Plakayı silmeden "
                            "önce sonucu silin.",
                            {std::to_string(i + 1),
                             oldugu_gibi(gosterilen_stok_adi(is_.stoklar[static_cast<std::size_t>(l.stok_no)].ad))});
    }
    return "";
}

std::vector<YetimLevha> levhalari_plakalara_esle(std::vector<Levha>& levhalar,
                                                 const std::vector<std::shared_ptr<Parca>>& parcalar,
                                                 const std::vector<Stok>& yeni,
                                                 const std::vector<std::optional<int>>& kaynak) {
    Zarflar zarflar(parcalar);
    std::vector<YetimLevha> yetimler;
    for (std::size_t i = 0; i < levhalar.size(); ++i) {
        Levha& l = levhalar[i];
        std::optional<std::size_t> j;
        for (std::size_t k = 0; k < kaynak.size() && k < yeni.size(); ++k)
            if (kaynak[k] && *kaynak[k] == l.stok_no) {
                j = k;
                break;
            }
        if (!j) {
            const std::optional<int> tutan = tutan_plaka(l, yeni, zarflar, parcalar.size());
            yetimler.push_back({i, l.stok_no, tutan});
            if (!tutan) continue;
            j = static_cast<std::size_t>(*tutan);
        }
        l.stok_no = static_cast<int>(*j);
        plakaya_al(l, yeni[*j]);
    }
    return yetimler;
}

}  // namespace velmorak
