// The built-in G-code templates, the default G-code settings and the user's
// templates file laid over them. A templates file that cannot be read is
// never written over: saving moves it aside first.
#include <system_error>

#include "cam/lazer_post.h"
#include "cam/parametre.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"

namespace velmorak {

namespace fs = std::filesystem;

namespace {

// Far above any set of hand-edited templates.
constexpr std::size_t SABLON_DOSYASI_AZAMI = 16u * 1024u * 1024u;

// The mark is three bytes long, and dosyayi_oku uses BOM.size() both for the comparison and for
// the cut, so the two stay in step.
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Builds one complete template entry. The texts are positional and of one type, so the compiler
// cannot notice two swapped arguments: a new parameter has to go into the same place in each of
// the calls in yerlesik_sablonlar.
Json sablon(const char* uzanti, const char* baslik, const char* bitis, const char* hizli,
            const char* dogrusal, const char* yay_sag, const char* yay_sol,
            const char* kesim_basla, const char* kesim_bitir, const char* isaret_basla,
            const char* isaret_bitir, const char* bosluk_basla, const char* bosluk_bitir,
            const char* duraklama, const char* telafi_sol, const char* telafi_sag,
            const char* telafi_iptal, bool satir_no) {
    Json s = Json::object();
    s["uzanti"] = uzanti;
    s["baslik"] = baslik;
    s["bitis"] = bitis;
    s["hizli"] = hizli;
    s["dogrusal"] = dogrusal;
    s["yay_sag"] = yay_sag;
    s["yay_sol"] = yay_sol;
    s["kesim_basla"] = kesim_basla;
    s["kesim_bitir"] = kesim_bitir;
    s["isaret_basla"] = isaret_basla;
    s["isaret_bitir"] = isaret_bitir;
    s["bosluk_basla"] = bosluk_basla;
    s["bosluk_bitir"] = bosluk_bitir;
    s["duraklama"] = duraklama;
    s["telafi_sol"] = telafi_sol;
    s["telafi_sag"] = telafi_sag;
    s["telafi_iptal"] = telafi_iptal;
    s["satir_no"] = satir_no;
    // The decimals and the modal feed are the same for the built-in templates, so they are no
    // parameters. An entry in the user's file can still replace them, since sablonlar lays its
    // keys over these.
    s["ondalik"] = 3;
    s["f_modal"] = true;
    return s;
}

// The names used as keys here are also the ones the user's file refers to: an entry there under
// the same name changes this template, while a renamed key would turn that entry into a new
// template based on "Özel".
Json yerlesik_sablonlar() {
    Json set = Json::object();
    // Blocks may hold several lines: _Yaz::yaz cuts them at each line feed. Here bosluk_basla
    // carries the same code as kesim_bitir and bosluk_bitir the same as kesim_basla, so a gap
    // switches off and on again like the end and start of a cut.
    set["ISO / Fanuc lazer"] = sablon(
        ".nc",
        "%\n"
        "O{program_no} ({ad})\n"
        "(MALZEME {malzeme} {kalinlik} MM, LEVHA {levha_g}X{levha_y})\n"
        "(OLUSTURMA {tarih})\n"
        "G90 G21 G17 G40\n"
        "G92 X0 Y0",
        "G40\nG0 X0 Y0\nM30\n%", "G0 X{x} Y{y}", "G1 X{x} Y{y}", "G2 X{x} Y{y} I{i} J{j}",
        "G3 X{x} Y{y} I{i} J{j}", "M07", "M08", "M09 (MARKALAMA)\nM07", "M08", "M08", "M07",
        "M00", "G41 D{d}", "G42 D{d}", "G40", false);
    // The start blocks ask for {katman}, so whoever fills them must supply that value;
    // sablon_doldur throws on a field it has no value for.
    set["FSCUT / CypCut G-kodu"] = sablon(
        ".nc",
        "({ad})\n"
        "(MALZEME {malzeme} {kalinlik} MM)\n"
        "G90\n"
        "G71",
        "M30", "G00 X{x} Y{y}", "G01 X{x} Y{y}", "G02 X{x} Y{y} I{i} J{j}",
        "G03 X{x} Y{y} I{i} J{j}", "M07 K{katman}", "M08", "M07 K{katman}", "M08", "M08",
        "M07 K{katman}", "M00", "G41", "G42", "G40", false);
    // This set has line numbers on. The two header lines starting with a semicolon stay without a
    // number, because _Yaz::satir leaves comment lines out of the count.
    set["Sinumerik tarzı (Trumpf / Bystronic sınıfı)"] = sablon(
        ".mpf",
        "; {ad}\n"
        "; MALZEME {malzeme} {kalinlik} MM  LEVHA {levha_g}X{levha_y}\n"
        "G90 G71 G17\n"
        "G40",
        "G40\nG0 X0 Y0\nM30", "G0 X{x} Y{y}", "G1 X{x} Y{y}", "G2 X{x} Y{y} I={i} J={j}",
        "G3 X{x} Y{y} I={i} J={j}", "TC_LASER_ON({katman})", "TC_LASER_OFF(1)",
        "TC_LASER_ON({katman})", "TC_LASER_OFF(1)", "TC_LASER_OFF(2)", "TC_LASER_ON({katman})",
        "M0", "G41", "G42", "G40", true);
    // A full copy, so it has every key. sablonlar relies on that when it takes this entry as the
    // base for names it does not know.
    set["Özel"] = set["ISO / Fanuc lazer"];
    return set;
}

// A file that is absent and one that is damaged are kept apart, because saving simply creates the
// first but has to move the second aside.
enum class Okuma { yok, tamam, bozuk };

struct DosyaIcerigi {
    Okuma durum = Okuma::yok;
    Json nesne = Json::object();
    std::string neden;  // why a damaged file could not be taken
};

// The templates file as an object. A byte-order mark in front is taken
// off: text editors on Windows put one there.
DosyaIcerigi dosyayi_oku(const fs::path& dosya) {
    DosyaIcerigi d;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and goes on to the read. A failed status query gives yok.
    if (!fs::exists(fs::symlink_status(dosya, ec)) || ec) return d;
    std::string metin;
    try {
        metin = dosya_oku(dosya, SABLON_DOSYASI_AZAMI);
    } catch (const Hata& e) {
        d.durum = Okuma::bozuk;
        d.neden = e.what();
        return d;
    }
    std::string_view govde = metin;
    if (govde.substr(0, BOM.size()) == BOM) govde.remove_prefix(BOM.size());
    try {
        Json j = json_oku(govde);
        // Valid JSON of another kind, such as a list, also counts as damaged: the callers index
        // nesne by template name and need an object.
        if (!j.is_object()) {
            d.durum = Okuma::bozuk;
            d.neden = "en üst düzeyi bir sözlük değil";
            return d;
        }
        d.durum = Okuma::tamam;
        d.nesne = std::move(j);
    } catch (const Hata& e) {
        d.durum = Okuma::bozuk;
        d.neden = e.what();
    }
    return d;
}

}  // namespace

const Json& SABLONLAR() {
    static const Json set = yerlesik_sablonlar();
    return set;
}

const Json& VARSAYILAN() {
    // Built once, on the first call; later calls return a reference to the same object. A caller
    // that wants changed settings works on its own copy.
    static const Json v = [] {
        Json a = Json::object();
        a["sablon"] = "ISO / Fanuc lazer";
        a["telafi"] = "Program";
        a["yay"] = true;
        a["yay_tol"] = 0.01;
        a["program_no"] = 1000;
        a["d_no"] = 1;
        return a;
    }();
    return v;
}

fs::path _dosya() { return veri_dosyasi_yolu("lazer_postlari.json"); }

Json sablonlar() { return sablonlar(_dosya()); }

Json sablonlar(const fs::path& dosya) {
    Json set = SABLONLAR();
    const DosyaIcerigi d = dosyayi_oku(dosya);
    if (d.durum != Okuma::tamam) return set;
    // The base for unknown names is the built-in "Özel", not the user's changed one, so the result
    // does not depend on the order of entries in the file.
    const Json& ozel = SABLONLAR()["Özel"];
    for (const auto& [ad, giris] : d.nesne.items()) {
        if (!giris.is_object()) continue;
        auto it = set.find(ad);
        // A user entry may hold just the keys it changes. With {"ondalik": 4} under a built-in
        // name the entry keeps its blocks and gets 4 decimals instead of 3. Values are taken over
        // unchecked here; _Yaz judges them when it uses them.
        Json yeni = it != set.end() ? *it : ozel;
        for (const auto& [k, v] : giris.items()) yeni[k] = v;
        set[ad] = std::move(yeni);
    }
    return set;
}

std::optional<std::string> sablon_kaydet(const std::string& ad, const Json& d) {
    return sablon_kaydet(ad, d, _dosya());
}

std::optional<std::string> sablon_kaydet(const std::string& ad, const Json& d,
                                         const fs::path& dosya) {
    // The file is read again at each save, so entries under other names are written back along
    // with the changed one.
    DosyaIcerigi icerik = dosyayi_oku(dosya);
    std::optional<std::string> uyari;
    if (icerik.durum == Okuma::bozuk) {
        fs::path hedef = dosya;
        hedef += ".bozuk";
        std::error_code ec;
        // Looks for a free name so that an earlier set-aside file is kept: first .bozuk, then
        // .bozuk1, .bozuk2 and so on.
        for (int i = 1; fs::exists(fs::symlink_status(hedef, ec)); ++i) {
            hedef = dosya;
            hedef += ".bozuk" + std::to_string(i);
        }
        // This must come before the write below. If the rename fails, the throw leaves the user's
        // file where it was.
        fs::rename(dosya, hedef, ec);
        if (ec)
            throw DosyaHatasi("G-kodu şablon dosyası okunamadı (" + icerik.neden +
                                  ") ve bir kenara alınamadı (" + ec.message() +
                                  "). Dosyanın üzerine yazılmadı: " + dosya.string(),
                              ec.value());
        uyari = "G-kodu şablon dosyası okunamadı (" + icerik.neden + "). Dosya \"" +
                hedef.filename().string() +
                "\" adıyla bir kenara alındı; yeni dosya yalnızca kaydedilen şablonu tutuyor.";
    }
    // The form saves only its own keys: a header or end block the user
    // edited by hand in the file stays in the entry.
    Json& giris = icerik.nesne[ad];
    if (giris.is_object() && d.is_object())
        for (const auto& [k, v] : d.items()) giris[k] = v;
    else
        giris = d;
    atomik_yaz(dosya, json_yaz(icerik.nesne, {.girinti = 2, .ascii = false}), {.gecici_uzanti = ".tmp"});
    return uyari;
}

}  // namespace velmorak
