/*
 * Supplies the logic behind a drawing file chooser: folder listings, date groups, quick places,
 * network paths, typed names, previews and icons. Apart from the worker, the functions keep no
 * state between calls, and the two-argument grup_no and the three-argument ag_konumu take the
 * time, the mount table and the mount folder as arguments. Reading a drawing for the preview runs
 * on a thread owned by Onizleyici: iste leaves a request in a single slot, calis reads it, and al
 * hands over the finished results. A result can then go through onizleme_cizimi, bilgi_metni or
 * hata_metni to be shown.
 */
#include "import/pencere/makine_ithalat.h"

#include "core/arka_is.h"
#include "core/dil.h"
#include "core/text.h"
#include "import/dosya_listesi.h"
#include "import/lxds_oku.h"
#include "import/onizleme.h"
#include "import/pencere/onizleme_tuval.h"
#include "parts/cizim_model.h"
#include "platform/klasorler.h"
#include "platform/kullanici_klasorleri.h"
#include "ui/resim_islem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <numbers>
#include <thread>

#include <unistd.h>

namespace velmorak::ithalat {

namespace fs = std::filesystem;
namespace ch = std::chrono;

// ------------------------------------------------------------ options

const Json& VARSAYILAN_SECENEK() {
    static const Json v = {{"birim", "Metrik"}, {"onizleme", true}, {"dogrudan", false}, {"mod", "yuva arayüzü"},
                           {"grupla", true}};
    return v;
}

// Lays the given keys over a copy of the defaults. A value that is not an object leaves the
// defaults untouched. Keys the defaults lack are kept, and a given null replaces its default, so
// readers still have to check types.
Json secenek_birlestir(const Json& verilen) {
    Json s = VARSAYILAN_SECENEK();
    if (verilen.is_object())
        for (auto it = verilen.begin(); it != verilen.end(); ++it) s[it.key()] = it.value();
    return s;
}

// The order matters: tur_uzantilari falls back to the first entry for an unknown label. The lists
// are static, so references to them stay valid until the program ends.
const std::vector<DosyaTuru>& TURLER() {
    static const std::vector<DosyaTuru> kapali = {{"DXF dosyaları (*.dxf)", {".dxf"}},
                                                 {"CypCut dosyaları (*.lxds)", {".lxds"}}};
    static const std::vector<DosyaTuru> acik = {{"Çizim dosyaları (*.dxf, *.dwg)", {".dxf", ".dwg"}},
                                               {"DXF dosyaları (*.dxf)", {".dxf"}},
                                               {"DWG dosyaları (*.dwg)", {".dwg"}},
                                               {"CypCut dosyaları (*.lxds)", {".lxds"}}};
    return DWG_ACIK ? acik : kapali;
}

const std::vector<std::string>& tur_uzantilari(std::string_view etiket) {
    for (const DosyaTuru& t : TURLER())
        if (t.etiket == etiket) return t.uzantilar;
    return TURLER().front().uzantilar;
}

std::string tur_adi(const std::string& uzanti) {
    if (uzanti == ".dxf") return "DXF Dosyası";
    if (uzanti == ".dwg") return "Drawing (DWG)";
    if (uzanti == ".lxds") return "CypCut Laser Cutting dosyası";
    try {
        return buyuk_harf(uzanti);
    } catch (const std::exception&) {  // a name that is not UTF-8
        return ascii_buyuk(uzanti);
    }
}

// Leading dots do not start an extension: "a.tar.gz" gives ".gz", but ".dxf" and "..." give an
// empty string because no dot follows the first other character. The result goes through kucuk, so
// tables compared with it must hold lower-case entries with the dot.
std::string uzanti(const std::string& ad) {
    const auto nokta = ad.find_last_of('.');
    const auto ilk = ad.find_first_not_of('.');
    if (nokta == std::string::npos || ilk == std::string::npos || nokta < ilk) return "";
    return dosya_listesi::kucuk(ad.substr(nokta));
}

std::string birim_basligi() {
    std::string ad = kucuk_harf(CIZIM_ADI);
    // Each replacement shortens the text by two characters, so the loop ends.
    for (std::size_t i; (i = ad.find(" / ")) != std::string::npos;) ad.replace(i, 3, "/");
    return ad + " çizim birimleri:";
}

// ------------------------------------------------------------ texts

int grup_no(const std::tm& zaman, const std::tm& simdi) {
    // Turns a broken-down time into a whole calendar day, so the hour plays no part in the
    // comparisons below.
    auto gun = [](const std::tm& t) {
        return ch::sys_days(ch::year(t.tm_year + 1900) / ch::month(t.tm_mon + 1) / ch::day(t.tm_mday));
    };
    const ch::sys_days g = gun(zaman), b = gun(simdi);
    const ch::year_month_day gy(g), by(b);
    // iso_encoding counts Monday as 1 and Sunday as 7, so this is the Monday of the current week.
    const ch::sys_days hafta_basi = b - ch::days(ch::weekday(b).iso_encoding() - 1);
    // One day before the first of this month lies in the previous month, which also carries
    // January back to December of the year before.
    const ch::year_month_day onceki(ch::sys_days(by.year() / by.month() / 1) - ch::days(1));
    // The first match wins, so the tests must run from the narrowest span to the widest. If today
    // is Wednesday the 15th, the 14th gives 1, the 13th gives 2, the 12th back to the 6th give 3,
    // and the 5th back to the 1st give 4. On a Monday, Sunday gives 1 although it belongs to last
    // week. A day after today passes the week test and gives 2.
    if (g == b) return 0;
    if (g == b - ch::days(1)) return 1;
    if (g >= hafta_basi) return 2;
    if (g >= hafta_basi - ch::days(7)) return 3;
    if (gy.year() == by.year() && gy.month() == by.month()) return 4;
    if (gy.year() == onceki.year() && gy.month() == onceki.month()) return 5;
    if (gy.year() == by.year()) return 6;
    return 7;
}

// Both times are converted to local time first, so "yesterday" means the local calendar day and
// not the last 24 hours.
int grup_no(std::time_t zaman, std::time_t simdi) {
    std::tm a{}, b{};
    localtime_r(&zaman, &a);
    localtime_r(&simdi, &b);
    return grup_no(a, b);
}

// Writes a decimal comma: 12.5 with two digits becomes "12,50". The digits are clamped to 0 to 20,
// and snprintf cuts a longer number at 63 characters instead of overrunning the buffer.
std::string ondalik(double v, int b) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*f", std::clamp(b, 0, 20), v);
    std::string s = tampon;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string kb_metni(std::uintmax_t bayt) {
    // Anything below one kilobyte, an empty file included, shows as 1 KB. nearbyint follows the
    // current rounding mode, by default halves to even: 1536 bytes give 2 KB, and so do 2560.
    const double kb = std::max(1.0, std::nearbyint(static_cast<double>(bayt) / 1024.0));
    std::string rakam = std::to_string(static_cast<unsigned long long>(kb));
    std::string s;
    for (std::size_t i = 0; i < rakam.size(); ++i) {
        // A dot goes in wherever the number of digits left is a multiple of three: in "5120" that
        // holds at index 1, giving "5.120".
        if (i > 0 && (rakam.size() - i) % 3 == 0) s += '.';
        s += rakam[i];
    }
    return s + " KB";
}

// ------------------------------------------------------------ listing

void dosyalari_sirala(std::vector<Girdi>& d, std::string_view siralama) {
    using dosya_listesi::kucuk;
    if (siralama == "ad") {
        std::stable_sort(d.begin(), d.end(), [](const Girdi& a, const Girdi& b) { return kucuk(a.ad) < kucuk(b.ad); });
    } else if (siralama == "tur") {
        std::stable_sort(d.begin(), d.end(), [](const Girdi& a, const Girdi& b) {
            return std::pair(uzanti(a.ad), kucuk(a.ad)) < std::pair(uzanti(b.ad), kucuk(b.ad));
        });
    } else {
        // Any other sort key means newest first. As all three sorts are stable, files that compare
        // equal keep the order they came in.
        std::stable_sort(d.begin(), d.end(), [](const Girdi& a, const Girdi& b) { return a.zaman > b.zaman; });
    }
}

// Reads all names first and looks at each entry afterwards. If the folder cannot be opened, or
// reading it breaks off, only the error text comes back and no partial list. The extensions must
// be in the form uzanti returns. Folders skip that filter and are sorted by name whatever the sort
// key.
Listeleme klasor_listele(const std::string& klasor, const std::vector<std::string>& uzantilar,
                         std::string_view siralama) {
    Listeleme r;
    std::vector<std::string> adlar;
    std::error_code e;
    fs::directory_iterator it(fs::path(klasor), e), son;
    for (; !e && it != son; it.increment(e)) adlar.push_back(it->path().filename().string());
    if (e) {
        r.hata = e.message();
        return r;
    }
    for (const std::string& ad : adlar) {
        if (ad.starts_with(".") || ad.starts_with("$")) continue;
        const fs::path yol = fs::path(klasor) / ad;
        std::error_code e1, e2;
        // fs::status follows symbolic links, so a link to a folder is listed as a folder.
        const fs::file_status st = fs::status(yol, e1);
        const auto zaman = fs::last_write_time(yol, e2);
        // An entry that vanished since the names were read, or a link whose target is gone, is
        // left out without failing the listing.
        if (e1 || e2 || !fs::exists(st)) continue;
        Girdi g{ad, yol.string(), 0, 0};
        // The file clock may have its own epoch, so the time is converted to the system clock
        // before it is stored as a time_t.
        const auto sn = ch::floor<ch::seconds>(ch::file_clock::to_sys(zaman)).time_since_epoch().count();
        g.zaman = static_cast<std::time_t>(sn);
        if (fs::is_directory(st)) {
            r.klasorler.push_back(std::move(g));
            continue;
        }
        const std::string uz = uzanti(ad);
        if (std::find(uzantilar.begin(), uzantilar.end(), uz) == uzantilar.end()) continue;
        std::error_code e3;
        const auto boyut = fs::file_size(yol, e3);
        // A size that cannot be read becomes 0, and the file stays in the list.
        g.boyut = e3 ? 0 : boyut;
        r.dosyalar.push_back(std::move(g));
    }
    std::stable_sort(r.klasorler.begin(), r.klasorler.end(),
                     [](const Girdi& a, const Girdi& b) { return dosya_listesi::kucuk(a.ad) < dosya_listesi::kucuk(b.ad); });
    dosyalari_sirala(r.dosyalar, siralama);
    return r;
}

// Returns the non-empty groups in ascending number, the files inside each in their input order, so
// sort before grouping. The array has eight slots because grup_no returns 0 to 7; a new group
// number needs a new slot and a longer loop below.
std::vector<std::pair<int, std::vector<Girdi>>> grupla(const std::vector<Girdi>& dosyalar, std::time_t simdi) {
    std::array<std::vector<Girdi>, 8> g;
    for (const Girdi& d : dosyalar) g[grup_no(d.zaman, simdi)].push_back(d);
    std::vector<std::pair<int, std::vector<Girdi>>> r;
    for (int i = 0; i < 8; ++i)
        if (!g[i].empty()) r.emplace_back(i, std::move(g[i]));
    return r;
}

// ------------------------------------------------------------ places

std::string bul(std::string_view xdg, std::initializer_list<std::string_view> adaylar) {
    // The folder set up on the desktop comes first, then the first candidate that exists under the
    // home folder, and at last the home folder itself, so callers get a path even when none of
    // these exist.
    std::error_code e;
    if (auto k = platform::kullanici_klasoru(xdg); k && fs::is_directory(*k, e)) return k->string();
    const fs::path ev = platform::ev_klasoru();
    for (std::string_view a : adaylar) {
        const fs::path yol = ev / fs::path(std::string(a));
        if (fs::is_directory(yol, e)) return yol.string();
    }
    return ev.string();
}

std::string masaustu() { return bul("DESKTOP", {"Desktop", "Masaüstü"}); }
std::string belgeler() { return bul("DOCUMENTS", {"Documents", "Belgeler"}); }
std::string indirilenler() { return bul("DOWNLOAD", {"Downloads", "İndirilenler"}); }

std::vector<Yer> hizli(const Json& ayarlar) {
    std::vector<Yer> r;
    // Compares path texts. It matters for the fixed places too: when bul falls back to the home
    // folder for all three, only the first one, "Masaüstü", is added.
    auto var = [&](const std::string& yol) {
        return std::any_of(r.begin(), r.end(), [&](const Yer& y) { return y.second == yol; });
    };
    for (auto [ad, yol] : {Yer{"Masaüstü", masaustu()}, Yer{"Belgeler", belgeler()}, Yer{"İndirilenler", indirilenler()}})
        if (!var(yol)) r.emplace_back(ad, yol);
    const Json* son = ayarlar.is_object() && ayarlar.contains("son_klasorler") ? &ayarlar["son_klasorler"] : nullptr;
    if (son && son->is_array())
        for (const Json& j : *son) {
            if (!j.is_string()) continue;
            const std::string yol = j.get<std::string>();
            std::error_code e;
            // Remembered folders that no longer exist, or whose drive is not mounted, are left out
            // of the list; the settings themselves stay as they are.
            if (yol.empty() || !fs::is_directory(yol, e) || var(yol)) continue;
            // Trailing separators would leave no last name to show. For "/" nothing remains after
            // trimming, so the whole path serves as the label.
            std::string kirpik = yol;
            while (!kirpik.empty() && (kirpik.back() == '/' || kirpik.back() == '\\')) kirpik.pop_back();
            std::string ad = taban_ad(kirpik);
            r.emplace_back(ad.empty() ? yol : ad, yol);
        }
    return r;
}

std::vector<Yer> suruculer() {
    std::vector<Yer> r;
    for (const fs::path& k : platform::surucu_kokleri()) {
        const std::string ad = k == "/" ? std::string("/") : k.filename().string();
        r.emplace_back("Yerel Disk (" + ad + ")", k.string());
    }
    return r;
}

namespace {

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. The casts are needed because tolower is undefined for negative char values.
bool ayni_ad(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// "\\040" and the like of a /proc/mounts field.
std::string baglama_alani(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto sekizli = [&](std::size_t j) { return j < s.size() && s[j] >= '0' && s[j] <= '7'; };
        // A backslash counts as an escape only with three octal digits after it: "\040" is 0*64 +
        // 4*8 + 0 = 32, a space. Anything else is copied unchanged.
        if (s[i] == '\\' && sekizli(i + 1) && sekizli(i + 2) && sekizli(i + 3)) {
            r += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            r += s[i];
        }
    }
    return r;
}

}  // namespace

// Gives no value when the text names no server and share. Otherwise adres is filled in, and klasor
// only if the share is found mounted, first in the mount table and then under the gvfs folder. For
// "\\srv\isler\a" the server is "srv", the share "isler" and the rest "/a", which is appended to
// the mount point. The folder built this way is not checked for existence.
std::optional<AgKonumu> ag_konumu(const std::string& metin, const fs::path& gvfs, const std::string& baglamalar) {
    std::string s(ascii_kirp(metin));
    if (s.starts_with("\\\\")) {
        std::replace(s.begin(), s.end(), '\\', '/');
        s = s.substr(2);
    } else if (s.size() >= 6 && ayni_ad(std::string_view(s).substr(0, 6), "smb://")) {
        s = s.substr(6);
    } else {
        return std::nullopt;
    }
    std::vector<std::string> parca;
    for (std::size_t bas = 0; bas <= s.size();) {
        const std::size_t son = std::min(s.find('/', bas), s.size());
        // Empty pieces are dropped, so doubled and trailing slashes make no difference.
        if (son > bas) parca.push_back(s.substr(bas, son - bas));
        bas = son + 1;
    }
    if (parca.size() < 2) return std::nullopt;
    const std::string& sunucu = parca[0];
    const std::string& pay = parca[1];
    std::string kalan;
    for (std::size_t i = 2; i < parca.size(); ++i) kalan += "/" + parca[i];
    AgKonumu k;
    k.adres = "smb://" + sunucu + "/" + pay + kalan;
    // A CIFS mount of the share.
    std::istringstream satirlar(baglamalar);
    for (std::string satir; std::getline(satirlar, satir);) {
        // Fields are split at blanks before they are decoded. Decoding the line first would turn
        // an escaped space into a field break.
        std::istringstream ss(satir);
        std::string kaynak, nokta, tur;
        if (!(ss >> kaynak >> nokta >> tur)) continue;
        if (tur != "cifs" && tur != "smb3" && tur != "smbfs") continue;
        if (ayni_ad(baglama_alani(kaynak), "//" + sunucu + "/" + pay)) {
            k.klasor = baglama_alani(nokta) + kalan;
            return k;
        }
    }
    // The desktop's mount.
    std::error_code e;
    for (fs::directory_iterator it(gvfs, e), son; !e && it != son; it.increment(e)) {
        const std::string ad = it->path().filename().string();
        if (!ad.starts_with("smb-share:")) continue;
        std::string s_sunucu, s_pay;
        // Skips the ten characters of "smb-share:". The rest is a comma-separated list of
        // key=value fields, accepted here in any order.
        std::istringstream alanlar(ad.substr(10));
        for (std::string alan; std::getline(alanlar, alan, ',');) {
            if (alan.starts_with("server=")) s_sunucu = alan.substr(7);
            else if (alan.starts_with("share=")) s_pay = alan.substr(6);
        }
        if (ayni_ad(s_sunucu, sunucu) && ayni_ad(s_pay, pay)) {
            k.klasor = it->path().string() + kalan;
            return k;
        }
    }
    return k;
}

std::optional<AgKonumu> ag_konumu(const std::string& metin) {
    fs::path gvfs;
    // The variable counts only as an absolute path; otherwise the usual per-user runtime folder is
    // used. If the mount table cannot be opened, its text is empty and only the gvfs folder is
    // searched.
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r == '/') gvfs = fs::path(r) / "gvfs";
    else gvfs = fs::path("/run/user") / std::to_string(::getuid()) / "gvfs";
    std::ifstream f("/proc/self/mounts");
    std::stringstream ss;
    ss << f.rdbuf();
    return ag_konumu(metin, gvfs, ss.str());
}

// At the top of the tree the parent is empty or the folder itself; both mean there is no way up.
std::optional<std::string> yukari(const std::string& klasor) {
    const std::string p = dosya_listesi::ust_klasor(klasor);
    if (p.empty() || p == klasor) return std::nullopt;
    return p;
}

// Returns the message for a refused name and no value for an accepted one. Absolute paths, a drive
// letter with a colon, and ".." as a whole component are refused, with either slash as separator:
// "x/../y" is refused, while "a..b" and the nested "a/b" pass.
std::optional<std::string> klasor_adi_hatasi(const std::string& ad) {
    const std::string metin = "Klasör adı bir yol olamaz: tam yol ya da \"..\" kullanılamaz.";
    if (ad.starts_with("/") || ad.starts_with("\\") || fs::path(ad).is_absolute()) return metin;
    if (ad.size() >= 2 && ad[1] == ':' && std::isalpha(static_cast<unsigned char>(ad[0]))) return metin;
    std::size_t bas = 0;
    for (std::size_t i = 0; i <= ad.size(); ++i)
        if (i == ad.size() || ad[i] == '/' || ad[i] == '\\') {
            if (ad.compare(bas, i - bas, "..") == 0 && i - bas == 2) return metin;
            bas = i + 1;
        }
    return std::nullopt;
}

// Reads back what ad_metni writes. Without a quote the whole trimmed text is one name, spaces
// included.
std::vector<std::string> yazilan_adlar(const std::string& metin) {
    const std::string_view s = ascii_kirp(metin);
    std::vector<std::string> r;
    if (s.find('"') == std::string_view::npos) {
        if (!s.empty()) r.emplace_back(s);
        return r;
    }
    std::size_t bas = 0;
    // Cuts at each quote and drops blank pieces, so "a.dxf" "b c.dxf" in quotes yields two names
    // and the space between them none. Text outside the quotes counts as a name as well.
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '"') {
            const std::string_view parca = s.substr(bas, i - bas);
            if (!ascii_kirp(parca).empty()) r.emplace_back(parca);
            bas = i + 1;
        }
    return r;
}

std::string ad_metni(const std::vector<std::string>& yollar) {
    if (yollar.size() == 1) return taban_ad(yollar.front());
    std::string s;
    for (const std::string& y : yollar) s += (s.empty() ? "\"" : " \"") + taban_ad(y) + "\"";
    return s;
}

// ------------------------------------------------------------ preview

std::optional<OnizlemeCizimi> onizleme_cizimi(const Cizim& cizim, double W, double H) {
    // Both lists point into the drawing and are filled together. Items with fewer than two points
    // make no line and are skipped; if none is left, there is no preview.
    std::vector<const Oge*> ogeler;
    std::vector<const Nokta_listesi*> listeler;
    for (const OgeRef& o : cizim.ogeler)
        if (o && o->pts.size() >= 2) {
            ogeler.push_back(o.get());
            listeler.push_back(&o->pts);
        }
    if (ogeler.empty()) return std::nullopt;
    // A Tk canvas that is not laid out yet reports a size of one pixel, which would leave no room
    // to fit the drawing into.
    W = std::max(W, 50.0);
    H = std::max(H, 50.0);
    const onizleme::Kutu k = onizleme::nokta_kutusu(listeler);
    const onizleme::Gorunum g = onizleme::sigdir(k, W, H, 12);
    OnizlemeCizimi r;
    // Width and height come from the box before scaling, so they are in the drawing's units and
    // not in pixels.
    r.genislik = k[2] - k[0];
    r.yukseklik = k[3] - k[1];
    // At screen resolution (a circle of a kilometre's radius is no 60,000
    // canvas points), and items that meet drawn as the one line they make:
    // a plate whose 10,000 holes a converter wrote as 72 LINE chords each is
    // 10,001 canvas lines, not 720,001.
    r.cizgiler = onizleme::zincir_cizgileri(g, ogeler);
    return r;
}

std::string bilgi_metni(long sayi, double genislik, double yukseklik) {
    return std::to_string(sayi) + " Entities, " + ondalik(genislik) + " X " + ondalik(yukseklik);
}

std::string hata_metni(const std::string& hata) {
    // The reason whole, translated whole (the label wraps it); only a text
    // longer than any reason is cut, so that a hostile file's cannot fill
    // the window.
    const std::string s = t_doldur("Okunamadı: {0}", {t(hata)});
    constexpr int AZAMI = 400;
    // Counts characters, not bytes: each step takes one byte and the UTF-8 continuation bytes
    // after it, so the cut cannot split a letter such as the two-byte "ş". A text of exactly 400
    // characters gets no ellipsis.
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < AZAMI; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i < s.size() ? s.substr(0, i) + "…" : s;
}

// Prefers the entities of the loaded document, then a count taken from the file itself, and last
// the number of items read. Anything from the first "#" on is cut off the path before the file is
// counted.
long varlik_say(const Cizim& cizim, const std::string& yol) {
    if (cizim.doc) return static_cast<long>(cizim.doc->model.size());
    const long n = ::velmorak::varlik_sayisi(yol.substr(0, yol.find('#')));
    return n > 0 ? n : static_cast<long>(cizim.ogeler.size());
}

// ------------------------------------------------------------ icons

platform::RgbaResim simge_ciz(std::string_view tur, int boyut) {
    boyut = std::max(1, boyut);
    // Draws at four times the size and scales down at the end, which smooths the edges. Line
    // widths are whole pixels of the large picture: at size 16, s is 64 and s / 24 is 2, about
    // half a pixel in the icon. An unknown kind draws nothing.
    const int s = 4 * boyut;
    ui::Cizim d(s);
    if (tur == "klasor") {
        d.yuvarlak_dikdortgen(0.05, 0.22, 0.95, 0.88, s / 12, "#F6C343", "#C99A1E", s / 24);
        d.dikdortgen(0.05, 0.16, 0.42, 0.3, "#F6C343");
    } else if (tur == ".dxf" || tur == ".dwg" || tur == ".lxds") {
        const char* renk = tur == ".dxf" ? "#1E6FD9" : tur == ".dwg" ? "#0F9D58" : "#6B7280";
        d.cokgen({0.18, 0.05, 0.65, 0.05, 0.85, 0.25, 0.85, 0.95, 0.18, 0.95}, "white", "#475569", s / 24);
        d.dikdortgen(0.18, 0.55, 0.85, 0.95, renk);
        d.cizgi({0.3, 0.25, 0.55, 0.45}, renk, s / 14);
        d.elips(0.5, 0.2, 0.72, 0.42, nullptr, renk, s / 18);
    } else if (tur == "yildiz") {
        std::vector<double> xy;
        for (int k = 0; k < 10; ++k) {
            // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The
            // start at -90 degrees points one tip up, since y grows downwards.
            const double r = k % 2 == 0 ? 0.45 : 0.2, a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            xy.push_back(0.5 + r * std::cos(a));
            xy.push_back(0.52 + r * std::sin(a));
        }
        d.cokgen(xy, "#1E6FD9");
    } else if (tur == "masaustu") {
        d.dikdortgen(0.08, 0.15, 0.92, 0.7, "#3B82F6", "#1E3A8A", s / 20);
        d.dikdortgen(0.4, 0.7, 0.6, 0.82, "#475569");
        d.dikdortgen(0.25, 0.82, 0.75, 0.88, "#475569");
    } else if (tur == "kitap") {
        const char* renkler[] = {"#F59E0B", "#3B82F6", "#10B981"};
        for (int i = 0; i < 3; ++i)
            d.dikdortgen(0.12 + 0.26 * i, 0.18, 0.32 + 0.26 * i, 0.88, renkler[i], "#374151", s / 30);
    } else if (tur == "bilgisayar") {
        d.dikdortgen(0.1, 0.12, 0.9, 0.62, "#60A5FA", "#1E3A8A", s / 20);
        d.cokgen({0.05, 0.72, 0.95, 0.72, 0.85, 0.88, 0.15, 0.88}, "#94A3B8");
    } else if (tur == "ag") {
        d.elips(0.15, 0.1, 0.85, 0.8, "#3B82F6");
        d.cizgi({0.5, 0.1, 0.5, 0.8}, "white", s / 24);
        d.cizgi({0.15, 0.45, 0.85, 0.45}, "white", s / 24);
        d.dikdortgen(0.3, 0.82, 0.7, 0.94, "#475569");
    }
    return ui::lanczos(d.resim(), boyut, boyut);
}

// ------------------------------------------------------------ worker

namespace {
// Shared by all Onizleyici objects and changed from their threads, hence atomic.
std::atomic<int> calisan_isci{0};
}

// Owned jointly by the object and its thread, so whichever ends last frees it. kilit guards istek,
// kuyruk and dur. okuyucu is set before the thread starts and only used by the thread afterwards,
// so it needs no lock.
struct Onizleyici::Durum {
    std::mutex kilit;
    std::condition_variable olay;
    std::optional<std::pair<std::string, Json>> istek;
    std::deque<Sonuc> kuyruk;
    bool dur = false;
    Okuyucu okuyucu;
};

Onizleyici::Onizleyici(Okuyucu okuyucu) : d_(std::make_shared<Durum>()) {
    if (!okuyucu)
        okuyucu = [](const std::string& yol, const Json& ayar) {
            std::optional<std::string> birim;
            if (ayar.is_object() && ayar.contains("birim_modu") && ayar["birim_modu"].is_string())
                birim = ayar["birim_modu"].get<std::string>();
            return yukleme::_analiz(yol, birim, ayar);
        };
    d_->okuyucu = std::move(okuyucu);
    // Counted before the start, so calisan includes a worker that has not begun running yet; a
    // failed start takes the count back.
    ++calisan_isci;
    try {
        // The thread holds the shared state and not this object, which may be destroyed while a
        // file is still being read.
        arka::baslat([d = d_] {
            calis(d);
            --calisan_isci;
        });
    } catch (...) {
        --calisan_isci;
        throw;
    }
}

void Onizleyici::calis(const std::shared_ptr<Durum>& d) {
    // Nothing may leave this function: an exception that escapes a thread
    // ends the program.
    try {
        for (;;) {
            std::pair<std::string, Json> istek;
            {
                std::unique_lock<std::mutex> k(d->kilit);
                // The condition is tested before sleeping, so a request made before the thread got
                // here is not lost, and a spurious wake-up does no harm.
                d->olay.wait(k, [&] { return d->dur || d->istek.has_value(); });
                if (d->dur) return;
                istek = std::move(*d->istek);
                d->istek.reset();
            }
            try {
                Onizleyici::Sonuc s;
                s.yol = istek.first;
                const Json& ayar = istek.second;
                if (ayar.is_object() && ayar.contains("birim_modu") && ayar["birim_modu"].is_string())
                    s.birim = ayar["birim_modu"].get<std::string>();
                try {
                    // Reads without holding the lock, so iste and al do not wait for a slow file.
                    s.analiz = d->okuyucu(s.yol, ayar);
                    if (!s.analiz || !s.analiz->cizim) throw Hata("Çizim okunamadı.");
                    s.sayi = varlik_say(*s.analiz->cizim, s.yol);
                } catch (const std::exception& e) {
                    // Clears a half-finished analysis, so a result carries either a drawing or an
                    // error text.
                    s.analiz.reset();
                    s.hata = e.what();
                } catch (...) {
                    s.analiz.reset();
                    s.hata = "Bilinmeyen hata.";
                }
                std::lock_guard<std::mutex> k(d->kilit);
                // The object may have been destroyed during the read; then nobody is left to
                // collect the result.
                if (d->dur) return;
                d->kuyruk.push_back(std::move(s));
            } catch (...) {
                // Not even the error could be reported (memory): the result
                // is dropped and the worker waits for the next request.
            }
        }
    } catch (...) {
    }
}

// Does not wait for the thread. A waiting worker wakes and ends, while one in the middle of a file
// finishes that read first, so calisan can stay above zero for a while.
Onizleyici::~Onizleyici() {
    {
        std::lock_guard<std::mutex> k(d_->kilit);
        d_->dur = true;
        d_->istek.reset();
        d_->kuyruk.clear();
    }
    d_->olay.notify_all();
}

// A newer request replaces one still waiting, so quick clicks through a list do not pile up reads.
// A read already under way goes on and its result still arrives; callers have to compare yol and
// birim with what they want now.
void Onizleyici::iste(const std::string& yol, Json ayar) {
    {
        std::lock_guard<std::mutex> k(d_->kilit);
        d_->istek.emplace(yol, std::move(ayar));
    }
    d_->olay.notify_all();
}

// Drops only the waiting request; a read in progress and results already queued are not affected.
void Onizleyici::istegi_birak() {
    std::lock_guard<std::mutex> k(d_->kilit);
    d_->istek.reset();
}

// Returns at once, with an empty list when nothing is ready, so it suits polling from a timer.
// Results come in the order they were finished, and each is handed out once.
std::vector<Onizleyici::Sonuc> Onizleyici::al() {
    std::lock_guard<std::mutex> k(d_->kilit);
    std::vector<Sonuc> r(std::make_move_iterator(d_->kuyruk.begin()), std::make_move_iterator(d_->kuyruk.end()));
    d_->kuyruk.clear();
    return r;
}

int Onizleyici::calisan() { return calisan_isci; }

}  // namespace velmorak::ithalat
