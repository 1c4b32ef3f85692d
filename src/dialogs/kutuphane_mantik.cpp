// The library window's computations (see kutuphane_mantik.h).
#include "dialogs/kutuphane_mantik.h"

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "dialogs/sayi_metni.h"
#include "system/gunluk.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace velmorak::dialogs {

// Exact, case-sensitive match on the column's key; an unknown key gives nothing, which
// tablo_sirasi takes as "leave the library's order".
std::optional<std::size_t> sutun_sirasi(std::string_view anahtar) {
    for (std::size_t i = 0; i < SUTUN_SAYISI; ++i)
        if (anahtar == SUTUNLAR[i].anahtar) return i;
    return std::nullopt;
}

namespace {

// Never throws on a missing member or a parent that is no map: both give the one shared null. That
// is what lets calls be nested, as in uye(uye(p, "kesim"), "hiz"), with no check between them. The
// result refers into `d`, so `d` must outlive it and must not be a temporary.
const Json& uye(const Json& d, const char* k) {
    static const Json bos;
    if (!d.is_object()) return bos;
    auto it = d.find(k);
    return it == d.end() ? bos : *it;
}

// A string comes without JSON quotes and null as an empty cell; only the other kinds go through
// duz_yaz.
std::string metin(const Json& v) {
    if (v.is_null()) return "";
    if (v.is_string()) return v.get<std::string>();
    return duz_yaz(v);
}

// Falls back to 0 for a truth value, for text that holds no number and for infinity or NaN, so
// callers can round, format and compare the result without checking it.
double sayi(const Json& v) {
    std::optional<double> s = v.is_boolean() ? std::nullopt : as_number(v);
    return s && std::isfinite(*s) ? *s : 0.0;
}

// snprintf cuts a very large value off at 63 characters instead of writing past the buffer.
std::string iki_ondalik(double x) {
    char t[64];
    std::snprintf(t, sizeof t, "%.2f", x);
    return t;
}

}  // namespace

// The order of the nine cells is a contract: tablo_sirasi picks the sort cell by its position
// here, and the search runs over these same texts. A cell added or moved must be matched wherever
// column numbers are used.
std::vector<std::string> tablo_satiri(const Json& p, const Json& makine) {
    std::vector<std::string> s;
    s.push_back(metin(uye(p, "ad")));
    // The material and the gas picked from the program's lists in the
    // language shown, as the nesting window's caption shows them; a typed
    // one as typed.
    s.push_back(secilen(metin(uye(p, "malzeme")), {MALZEME_LISTESI}));
    s.push_back(metin(uye(p, "kalinlik")));
    s.push_back(secilen(metin(uye(p, "gaz")), {GAZ_LISTESI}));
    s.push_back(metin(uye(p, "nozul")));
    const double hiz = sayi(uye(uye(p, "kesim"), "hiz"));
    s.push_back(g_bicimi(yuvarla_ondalik(hiz, 2)));
    s.push_back(iki_ondalik(mm_s_m_dk(hiz)));
    double kademe = sayi(uye(uye(p, "delme"), "kademe_sayisi"));
    // The cast to long long below is undefined for a value outside that type's range, so an absurd
    // count is shown as 0. The cast drops a fraction: 2.9 shows as 2.
    if (std::fabs(kademe) > 1e15) kademe = 0;
    double ms = 0.0;
    try {
        ms = delme_suresi_ms(p, makine);
    } catch (const Hata&) {
        ms = 0.0;  // steps of the wrong kind: the cell shows no time
    }
    // "1k 0.50s" (k: kademe); English names the steps
    const std::string adim = std::to_string(static_cast<long long>(kademe)), sure = iki_ondalik(ms / 1000.0);
    s.push_back(t_dili() == "en" ? doldur("{0} {0|step|steps} {1}s", {adim, sure}) : adim + "k " + sure + "s");
    std::string kaynak = metin(uye(p, "kaynak"));
    // Cells are shown as they are: the note comes in the chosen language.
    if (truthy(uye(p, "yalniz_fsm"))) kaynak += t("  (yalnız .fsm — değerler yok)");
    s.push_back(kaynak);
    return s;
}

// `tur` decides first, so numbers and texts never mix within a sorted column. Numbers compare by
// value, which puts 9 before 10; as texts they would come the other way round.
bool SiraAnahtari::operator<(const SiraAnahtari& b) const {
    if (tur != b.tur) return tur < b.tur;
    if (tur == 0) return sayi < b.sayi;
    return metin < b.metin;
}

namespace {

// Text that kucuk_harf refuses is compared as it stands, so one odd record or search word cannot
// stop the whole table from being listed.
std::string kucuk_guvenli(std::string_view s) {
    try {
        return kucuk_harf(s);
    } catch (const Hata&) {
        return std::string(s);
    }
}

}  // namespace

// Only the part before the first "k" is tried as a number, so that "12k 0.50s" sorts as 12.
// Without a "k", find gives npos and substr keeps the whole cell. When that part is no number, the
// key is the full cell in lower case, not the cut piece.
SiraAnahtari sira_anahtari(const std::string& hucre) {
    SiraAnahtari a;
    const std::string bas = hucre.substr(0, hucre.find('k'));
    if (std::optional<double> v = sayi_oku_opt(bas); v) {
        a.tur = 0;
        a.sayi = *v;
        return a;
    }
    a.metin = kucuk_guvenli(hucre);
    return a;
}

// Returns positions in `kayitlar`, not records, so a row shown can be traced back to its record
// after filtering and sorting. The positions hold only until the list changes. A blank search
// keeps every record.
std::vector<std::size_t> tablo_sirasi(const std::vector<Json>& kayitlar, const Json& makine, std::string_view arama,
                                      std::optional<std::size_t> sira) {
    const std::string sorgu = kucuk_guvenli(ascii_kirp(arama));
    std::vector<std::size_t> s;
    std::vector<SiraAnahtari> anahtarlar;
    for (std::size_t i = 0; i < kayitlar.size(); ++i) {
        const std::vector<std::string> satir = tablo_satiri(kayitlar[i], makine);
        if (!sorgu.empty()) {
            std::string tum;
            // Cells are joined with a space, so a search may run across neighbours: thickness "3"
            // followed by gas "O2" is found by "3 o2".
            for (std::size_t j = 0; j < satir.size(); ++j) tum += (j ? " " : "") + satir[j];
            if (kucuk_guvenli(tum).find(sorgu) == std::string::npos) continue;
        }
        s.push_back(i);
        // Pushed together with the position above, so anahtarlar[n] belongs to s[n] and not to
        // kayitlar[n].
        if (sira && *sira < satir.size()) anahtarlar.push_back(sira_anahtari(satir[*sira]));
    }
    // The sizes differ when `sira` lies past the end of the row: no keys were gathered, and the
    // library's order stays.
    if (sira && anahtarlar.size() == s.size()) {
        // Sorts places within `s`, because the keys are numbered that way, then maps them back.
        // With s = {2, 5, 7} and keys 30, 10, 20, `yer` becomes {1, 2, 0} and the result {5, 7,
        // 2}. The stable sort leaves records with equal cells in library order.
        std::vector<std::size_t> yer(s.size());
        for (std::size_t i = 0; i < yer.size(); ++i) yer[i] = i;
        std::stable_sort(yer.begin(), yer.end(),
                         [&](std::size_t a, std::size_t b) { return anahtarlar[a] < anahtarlar[b]; });
        std::vector<std::size_t> sirali;
        for (std::size_t i : yer) sirali.push_back(s[i]);
        s = std::move(sirali);
    }
    return s;
}

std::string sayac_metni(std::size_t gosterilen, std::size_t toplam) {
    return t_doldur("{0} / {1} parametre", {std::to_string(gosterilen), std::to_string(toplam)});
}

// --- JSON exchange ---------------------------------------------------------

std::string disa_aktarim_metni(const std::vector<Json>& kayitlar) {
    // The records go under the same "parametreler" key that json_ice_aktar looks for. An empty
    // selection still writes an empty array.
    Json belge = Json::object();
    belge["parametreler"] = Json::array();
    for (const Json& p : kayitlar) belge["parametreler"].push_back(p);
    JsonYazim y;
    y.girinti = 1;
    y.oge_ayraci = ",";
    y.ascii = false;
    return json_yaz(belge, y);
}

std::string tekil_ekle(Kutuphane& kut, Json& p, bool uzerine_yaz) {
    // The list's length before and after is how an added record is told from a replaced one; only
    // an added one can bring in an id that is already taken.
    const std::size_t once = kut.parametreler.size();
    const std::string sonuc = kut.ekle(p, uzerine_yaz);
    if (kut.parametreler.size() == once) return sonuc;  // replaced: it carries that record's id
    Json& eklenen = kut.parametreler.back();
    const Json kimlik = eklenen["id"];
    // The count includes the added record itself, so 1 means the id is unique and 2 or more means
    // another record holds it.
    const auto ayni = std::count_if(kut.parametreler.begin(), kut.parametreler.end(), [&](const Json& r) {
        return r.is_object() && r.contains("id") && r["id"] == kimlik;
    });
    // A missing, empty or non-text id is exchanged too. The new one is taken from a blank record
    // made just for that.
    if (ayni > 1 || !kimlik.is_string() || kimlik.get_ref<const std::string&>().empty())
        eklenen["id"] = bos_parametre("")["id"];
    return sonuc;
}

namespace {

// "" when v is of the kind of the default d. Only maps and numbers are held
// to their kind (a number may come as numeric text, which the table and the
// form read); texts, truth values and a default of none take anything.
std::string tur_sorunu(const Json& v, const Json& d, const std::string& ad) {
    if (d.is_object())
        return v.is_object() ? "" : t_doldur("\"{0}\" {1} değil", {ad, t("bir sözlük")});
    // The optional is tested for holding a number, not for its value, so 0 passes.
    if (d.is_number() && !d.is_boolean())
        return !v.is_boolean() && as_number(v) ? "" : t_doldur("\"{0}\" {1} değil", {ad, t("bir sayı")});
    return "";
}

}  // namespace

// Uses a blank record as the pattern and returns the first mismatch, or "" when there is none.
// Members absent from `p` pass and members the pattern lacks are not looked at. Run tamamla on `p`
// first, as json_ice_aktar does: further down `p` is indexed as a const value, which cannot create
// a missing "delme" or "kademeler".
std::string kayit_sorunu(const Json& p) {
    if (!p.is_object()) return t("kayıt bir sözlük değil");
    const Json varsayilan = bos_parametre("Parametre");
    for (const auto& [anahtar, deger] : varsayilan.items()) {
        // The name and the id are the adding's own to refuse (it fails the
        // whole file, as a record it cannot place).
        if (anahtar == "ad" || anahtar == "id") continue;
        auto it = p.find(anahtar);
        if (it == p.end()) continue;
        if (std::string s = tur_sorunu(*it, deger, anahtar); !s.empty()) return s;
        // "ham" and "egriler" are held to their own kind only; what is inside them is not compared
        // with the blank record.
        if (!deger.is_object() || anahtar == "ham" || anahtar == "egriler") continue;
        for (const auto& [alt, alt_deger] : deger.items()) {
            // `it` is known to be a map here, since tur_sorunu has just compared it with a default
            // that is one.
            auto a = it->find(alt);
            if (a == it->end()) continue;
            if (std::string s = tur_sorunu(*a, alt_deger, anahtar + "." + alt); !s.empty()) return s;
        }
    }
    const Json& kademeler = p["delme"]["kademeler"];
    if (!kademeler.is_array()) return "";
    // The blank record's first step is the pattern for every step, however many the record has.
    const Json bos = varsayilan["delme"]["kademeler"][0];
    // Steps are numbered from 1 in the message, so a bad member of the second step is reported
    // under "delme.kademeler.2.".
    for (std::size_t i = 0; i < kademeler.size(); ++i)
        for (const auto& [alt, alt_deger] : bos.items())
            if (auto a = kademeler[i].find(alt); a != kademeler[i].end())
                if (std::string s = tur_sorunu(*a, alt_deger, "delme.kademeler." + std::to_string(i + 1) + "." + alt);
                    !s.empty())
                    return s;
    return "";
}

std::string json_alim_raporu(int alinan, const Alinmayanlar& alinmayanlar) {
    std::string m = t_doldur("{0} parametre alındı.", {std::to_string(alinan)});
    if (!alinmayanlar.empty()) {
        m += t("\n\nAlınmayanlar:\n");
        // At most 15 records are listed and the rest only counted: 17 refusals give 15 lines and
        // "… ve 2 kayıt daha".
        for (std::size_t i = 0; i < alinmayanlar.size() && i < 15; ++i) {
            if (i) m += "\n";
            m += "• " + alinmayanlar[i].first + ": " + alinmayanlar[i].second;
        }
        if (alinmayanlar.size() > 15)
            m += "\n" + t_doldur("… ve {0} kayıt daha", {std::to_string(alinmayanlar.size() - 15)});
    }
    return m;
}

// Works in two passes: each record is read, completed and checked before the first one touches
// `kut`. A record that is no map or cannot be completed fails the whole document by exception,
// while one with a member of the wrong kind is left out and noted. A missing or null
// "parametreler" gives 0.
int json_ice_aktar(Kutuphane& kut, std::string_view metin_, Alinmayanlar* alinmayanlar) {
    const Json belge = json_oku(metin_);
    if (!belge.is_object()) throw DegerHatasi("Belge bir JSON nesnesi değil.");
    std::vector<Json> gelen;
    if (auto it = belge.find("parametreler"); it != belge.end() && !it->is_null()) {
        if (!it->is_array()) throw DegerHatasi("\"parametreler\" bir liste değil.");
        std::size_t sira = 0;
        // Taken by value, as `belge` is const and tamamla changes the record.
        for (Json p : *it) {
            ++sira;
            if (!p.is_object()) throw DegerHatasi(std::to_string(sira) + ". kayıt bir sözlük değil.");
            // Named as the file names it: completion would call a nameless
            // record "Parametre".
            const Json ad = p.value("ad", Json());
            try {
                tamamla(p);
            } catch (const Hata& e) {
                throw DegerHatasi(std::to_string(sira) + ". kayıt: " + e.what());
            }
            if (std::string sorun = kayit_sorunu(p); !sorun.empty()) {
                // The list is optional; with a null pointer the record is still left out, only
                // without a note.
                if (alinmayanlar)
                    alinmayanlar->emplace_back(
                        ad.is_string() ? ad.get<std::string>() : t_doldur("{0}. kayıt", {std::to_string(sira)}),
                        std::move(sorun));
                continue;
            }
            gelen.push_back(std::move(p));
        }
    }

    // A full copy of the list, so that a failure halfway through also undoes records already
    // replaced, not just those appended.
    const std::vector<Json> onceki = kut.parametreler;
    try {
        for (Json& p : gelen) tekil_ekle(kut, p);
    } catch (...) {
        kut.parametreler = onceki;
        throw;
    }
    // Counts records that replaced an existing one as well as new ones, but not those left out.
    return static_cast<int>(gelen.size());
}

// --- package import --------------------------------------------------------

std::string ice_aktarim_raporu(std::size_t dosya, const IceAktarimSonucu& s) {
    // Translated line by line: the file names and reasons in it are no text
    // of ours, so the whole would match no row.
    std::string m = t_doldur("{0} dosya okundu.\nYeni: {1}   Güncellenen: {2}",
                             {std::to_string(dosya), std::to_string(s.yeni), std::to_string(s.guncel)});
    if (!s.hatalar.empty()) {
        m += "\n\n" + t("Okunamayanlar:") + "\n";
        for (std::size_t i = 0; i < s.hatalar.size() && i < 15; ++i) {
            if (i) m += "\n";
            m += "• " + s.hatalar[i].first + ": " + t(s.hatalar[i].second);
        }
        if (s.hatalar.size() > 15) m += t_doldur("\n… ve {0} dosya daha", {std::to_string(s.hatalar.size() - 15)});
    }
    return m;
}

// --- material files ---------------------------------------------------------

namespace {

// Cuts at the last dot only when something other than dots stands before it: "a.b.fsm" becomes
// "a.b", while ".fsm" stays whole and so never leaves an empty name.
std::string uzantisiz(std::string ad) {
    const std::size_t nokta = ad.rfind('.');
    if (nokta != std::string::npos && ad.find_first_not_of('.') < nokta) ad.resize(nokta);
    return ad;
}

// Accepts both kinds of separator and drops trailing ones, but keeps a root: "C:\x\a.fsm" gives
// "C:\x", "C:\a.fsm" gives "C:\" and "/a.fsm" gives "/". A bare file name gives "".
std::string klasor_kismi(std::string_view yol) {
    const std::size_t ayrac = yol.find_last_of("/\\");
    if (ayrac == std::string_view::npos) return "";
    std::string_view k = yol.substr(0, ayrac + 1);
    while (k.size() > 1 && (k.back() == '/' || k.back() == '\\')) {
        if (k.size() == 3 && k[1] == ':') break;  // "C:\" keeps its separator
        k.remove_suffix(1);
    }
    return std::string(k);
}

}  // namespace

// Everything here comes from the path's text; the file itself is not opened. Parts that ad_coz
// does not find become empty text or thickness 0, and a name it does not find falls back to the
// file name without its extension.
Json fsm_kaydi(std::string_view yol) {
    const std::string dosya = taban_ad(yol);
    const Json c = ad_coz(dosya);
    std::string ad = c.contains("ad") && c["ad"].is_string() ? c["ad"].get<std::string>() : "";
    Json p = bos_parametre(ad.empty() ? uzantisiz(dosya) : ad);
    p["malzeme"] = c.value("malzeme", std::string());
    p["kalinlik"] = c.contains("kalinlik") ? c["kalinlik"].get<double>() : 0.0;
    p["gaz"] = c.value("gaz", std::string());
    p["nozul"] = c.value("nozul", std::string());
    p["fsm"] = dosya;
    p["fsm_yolu"] = klasor_kismi(yol) + "\\";
    p["kaynak"] = dosya;
    // This mark makes tablo_satiri add its "no values" note and lets fsm_bagla write over the
    // record later.
    p["yalniz_fsm"] = true;
    // The cutting section has a gas of its own; it is copied after p["gaz"] is set so that the two
    // agree.
    p["kesim"]["gaz"] = p["gaz"];
    return p;
}

int fsm_bagla(Kutuphane& kut, const std::vector<std::string>& yollar) {
    int yeni = 0;
    for (const std::string& yol : yollar) {
        Json p = fsm_kaydi(yol);
        const std::string ad = kucuk_guvenli(ascii_kirp(p["ad"].get<std::string>()));
        // Points into the library's own list, so it must not be used after kut.ekle below, which
        // may move the records.
        const Json* var = nullptr;
        for (const Json& r : kut.parametreler) {
            const Json& ra = uye(r, "ad");
            // Names match regardless of case and surrounding blanks, and the first match decides.
            if (ra.is_string() && kucuk_guvenli(ascii_kirp(ra.get<std::string>())) == ad) {
                var = &r;
                break;
            }
        }
        // A record that has real values is kept as it is; only one that is itself a bare .fsm link
        // may be replaced.
        if (var && !truthy(uye(*var, "yalniz_fsm"))) continue;
        // Only "yeni" is counted, so linking the same files a second time does not raise the
        // number reported.
        if (kut.ekle(p) == "yeni") ++yeni;
    }
    return yeni;
}

std::string fsm_sorusu(std::size_t sayi) {
    return std::to_string(sayi) +
           " .fsm dosyası seçildi. Bu dosyalar şifreli olduğu için içindeki değerler okunamaz.\n\n"
           "Adlarıyla kütüphaneye bağlansın mı? (Malzeme, kalınlık, nozul ve gaz dosya adından alınır; "
           "makineye giden dosyada bu .fsm adı yazılır.)\n\nDeğerleri almak için: 'Makineden parametre al' "
           "yardımına bakın.";
}

std::string fsm_raporu(int yeni) {
    return std::to_string(yeni) +
           " yeni kayıt eklendi. Bu kayıtların hız ve delme değerleri boştur; makine parametreyi kendi .fsm "
           "dosyasından alır. Süre/fiyat için değerleri .lxds ile içe aktarın.";
}

const char* const YARDIM_METNI =
    "Makinenin kesim parametrelerini programa almak\n"
    "\n"
    ".fsm dosyaları üretici tarafından şifrelenmiştir; içleri yalnızca aynı üreticinin\n"
    "(OEM) CypCut sürümüyle açılabilir. Bu yüzden değerler .lxds üzerinden alınır:\n"
    "\n"
    "1) Makineyi satan firmadan makinedeki CypCut'ın OEM kurulum dosyasını isteyin ve\n"
    "   ofis bilgisayarına kurun (kart olmadan Demo modunda açılır).\n"
    "   Ya da bu adımları doğrudan makinenin bilgisayarında yapın.\n"
    "\n"
    "2) CypCut'ta: Katman ▸ parametre penceresi ▸ 📂 ile .fsm dosyasını katmana yükleyin.\n"
    "\n"
    "3) Küçük bir şekil çizin (örneğin bir kare) ve Dosya ▸ Kaydet ile .lxds olarak kaydedin.\n"
    "   Her .fsm için bir .lxds; hepsini aynı klasöre koyabilirsiniz.\n"
    "\n"
    "4) Bu programda: Kütüphane ▸ \"Klasörden toplu içe aktar…\" ile klasörü seçin.\n"
    "   Hız, kademeli delme, gecikmeler, güç eğrisi… hepsi okunur. Aynı ada sahip kayıt\n"
    "   varsa güncellenir, çoğalmaz.\n"
    "\n"
    "İsterseniz .fsm dosyalarını \".fsm adıyla bağla…\" ile önceden listeye ekleyebilirsiniz;\n"
    "makineye giden dosyada .fsm adı yazılır, değerler .lxds gelince dolar.\n"
    "\n"
    "Kaynak: Bochu (Friendess) — \"Can not read the material library of other manufactures\".";

// Logs the failure with the library's path and passes the same exception on, so the caller still
// has to handle it and tell the user.
void kutuphaneyi_kaydet(Kutuphane& kut) {
    try {
        kut.kaydet();
    } catch (const std::exception& e) {
        log().error("Parametre kütüphanesi kaydedilemedi ({}): {}", kut.yol.string(), e.what());
        throw;
    }
}

}  // namespace velmorak::dialogs
