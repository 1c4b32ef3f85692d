// Report commands of the nesting window: the report dispatch, the report
// parameters, the summary of one sheet and the single report CSV, and the
// check before machine output is exported. Also the small file helpers of
// the group: part names as file names and the simple R12 DXF.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <unistd.h>

#include "cam/kesim_plani.h"
#include "cam/rapor_yazici.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "app/fiyat_ayarlari.h"
#include "dialogs/genel_diyaloglar.h"
#include "nest_window/cikti.h"
#include "nest_window/gorunum.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_komutlari.h"
#include "quote/fiyat_metinleri.h"

namespace velmorak::nest {

// ------------------------------------------------------ text and files

// The report writer's cell rule serves the single report too.
std::string csv_alani(const std::string& metin) { return csv_hucresi(RaporHucresi(metin)); }

// Works byte by byte: control bytes, DEL and the listed separators each become one underscore, so
// "A/B:1" turns into "A_B_1". The loop variable is unsigned so that UTF-8 bytes of 0x80 and above
// are not taken for values under 0x20; as signed chars they would be negative and every Turkish
// letter would be lost.
std::string dosya_adi(const std::string& ad) {
    std::string s;
    for (unsigned char c : ad) {
        if (c < 0x20 || c == 0x7f || std::strchr("/\\<>:\"|?*", static_cast<char>(c)))
            s += '_';
        else
            s += static_cast<char>(c);
    }
    // The limit is in bytes, not characters, since common file systems count a name that way.
    if (s.size() > 255) {
        // s[n] is the first byte to be dropped. With a two-byte letter at 254 and 255, s[255] is a
        // continuation byte, n steps back to 254 and the whole letter goes.
        std::size_t n = 255;
        // Never cut inside a UTF-8 character.
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        s.resize(n);
    }
    // "." and ".." would name the folder itself or its parent once joined to a path, and an empty
    // name would name no file.
    if (s.empty() || s == "." || s == "..") return "_";
    return s;
}

// The error_code form of is_directory does not throw, so a missing path, a plain file and an
// unreadable path all end in the same DosyaHatasi. Because dosya_adi removes slashes, the joined
// name cannot start a new absolute path or step into another folder.
std::filesystem::path klasordeki_dosya(const std::filesystem::path& klasor, const std::string& ad) {
    std::error_code hk;
    if (!std::filesystem::is_directory(klasor, hk)) throw DosyaHatasi("Klasör yok: '" + klasor.string() + "'", ENOENT);
    return klasor / dosya_adi(ad);
}

namespace {

// NaN and infinity are written as 0.0000, because "nan" or "inf" is no number to a DXF reader.
std::string dxf_sayi(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.4f", std::isfinite(v) ? v : 0.0);
    return b;
}

// The Hata handler stands first so that an error already of the program's own kind keeps its type
// and text. Any other standard exception is rethrown as a DosyaHatasi naming the path, so callers
// can show its text as it is.
void yaz_ya_da_hata(const std::filesystem::path& yol, const std::string& veri) {
    try {
        atomik_yaz(yol, veri);
    } catch (const Hata&) {
        throw;
    } catch (const std::exception& e) {
        throw DosyaHatasi("Yazılamadı '" + yol.string() + "': " + e.what());
    }
}

}  // namespace

// Writes only an ENTITIES section of LINE entities on layer 0, with no header or tables. A list of
// four points gives four lines when closed and three when open; an empty list gives none.
std::string r12_dxf(const std::vector<Nokta_listesi>& kapali, const std::vector<Nokta_listesi>& acik) {
    std::string s = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    // Group codes 10, 20 and 30 hold the start point and 11, 21 and 31 the end point; z is fixed
    // at 0. Each code and each value needs its own line, or the reader loses step.
    auto cizgi = [&s](Nokta a, Nokta b) {
        s += "0\r\nLINE\r\n8\r\n0\r\n10\r\n" + dxf_sayi(a.x) + "\r\n20\r\n" + dxf_sayi(a.y) + "\r\n30\r\n0\r\n11\r\n" +
             dxf_sayi(b.x) + "\r\n21\r\n" + dxf_sayi(b.y) + "\r\n31\r\n0\r\n";
    };
    // The modulo joins the last point back to the first, so the lists must not repeat their first
    // point at the end, or a line of zero length is added.
    for (const Nokta_listesi& k : kapali)
        for (std::size_t i = 0; i < k.size(); ++i) cizgi(k[i], k[(i + 1) % k.size()]);
    for (const Nokta_listesi& k : acik)
        for (std::size_t i = 1; i < k.size(); ++i) cizgi(k[i - 1], k[i]);
    return s + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// The four corners go in as one closed list, so the closing edge comes from r12_dxf and the first
// corner is not repeated.
void _dxf_dikdortgen(const std::filesystem::path& yol, double g, double h) {
    yaz_ya_da_hata(yol, r12_dxf({{{0, 0}, {g, 0}, {g, h}, {0, h}}}));
}

// ------------------------------------------------------------ summary

namespace {

// Measures an open path: (0,0), (3,0), (3,4) gives 3 + 4 = 7, without the way back to the start.
// Fewer than two points give 0.
double uzunluk(const Nokta_listesi& p) {
    double t = 0.0;
    for (std::size_t i = 1; i < p.size(); ++i) t += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    return t;
}

// A missing key, a value as_number cannot read and a non-finite number all give vars, so the sums
// below never take in a NaN from the settings.
double parametre(const Json& r, const char* k, double vars = 0.0) {
    const std::optional<double> v = as_number(r.value(k, Json()));
    return v && std::isfinite(*v) ? *v : vars;
}

// A tiny negative value would print as a negative zero: -0.004 with two digits gives "-0.00",
// which is cut to "0.00". "-0.01" keeps its sign, because the search finds the digit 1.
std::string sabit(double v, int basamak) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", basamak, std::isfinite(v) ? v : 0.0);
    std::string s = b;
    if (s.starts_with("-") && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

// Sums the sheet's cutting plan first, then lets the settings in r replace the cut length, the
// pierce count or the material area by another way of counting. It works on its arguments alone
// and touches no window, which lets _tek_rapor run it in the background. The boxes in kutular
// matter only for "Dikdörtgen".
RaporOzeti rapor_ozeti(const Is& is_, const Levha& l, const Json& r,
                       const std::vector<std::array<double, 4>>& kutular) {
    const KesimPlani plan = kesim_plani(is_, l);
    double kesim = 0.0, isaret = 0.0;
    int kesim_adim = 0;
    for (const KonturAdimi& a : plan.adimlar) {
        double u = 0.0;
        for (const Nokta_listesi& p : a.kesim_parcalari()) u += uzunluk(p);
        // Marking has its own length and price, and its steps stay out of the default pierce
        // count.
        if (a.isaretleme) {
            isaret += u;
        } else {
            kesim += u;
            ++kesim_adim;
        }
    }
    // A copy whose type index lies outside the part list gives null, and the sums below skip it.
    auto tur = [&](const Yerlesim& y) -> const Parca* {
        return y.tur >= 0 && static_cast<std::size_t>(y.tur) < is_.parcalar.size()
                   ? is_.parcalar[static_cast<std::size_t>(y.tur)].get()
                   : nullptr;
    };
    // "Tek" drops the plan's cut length and adds each copy's own stored length instead, as if
    // every part were cut alone. The marking length still comes from the plan.
    if (r.value("kesim_ozet", std::string("Gerçek")) == "Tek") {
        kesim = 0.0;
        for (const Yerlesim& y : l.parcalar)
            if (const Parca* p = tur(y)) kesim += p->kesim_uzunlugu_mm;
    }
    const std::string delme_ozet = r.value("delme_ozet", std::string("Gerçek"));
    // With five steps, one of them marking, the default is 4 and "Kontur+" gives 5. "Kontur"
    // ignores the plan and counts one outer contour plus the holes of each copy: two copies of a
    // part with three holes give 8.
    int delme = kesim_adim;
    if (delme_ozet == "Kontur+") {
        delme = static_cast<int>(plan.adimlar.size());
    } else if (delme_ozet == "Kontur") {
        delme = 0;
        for (const Yerlesim& y : l.parcalar)
            if (const Parca* p = tur(y)) delme += 1 + static_cast<int>(p->delikler.size());
    }
    const std::string malzeme = r.value("malzeme_ozet", std::string("Tüm plaka"));
    double alan = 0.0;
    if (malzeme == "Tüm plaka") {
        alan = l.genislik * l.yukseklik;
    } else if (malzeme == "Dikdörtgen") {
        // The area of one rectangle round all boxes, each stored as x0, y0, x1, y1. Boxes
        // (0,0,100,50) and (120,10,200,80) give 200 x 80 = 16000 mm². The zero box put into an
        // empty list makes k[0] valid and the area 0.
        std::vector<std::array<double, 4>> k = kutular;
        if (k.empty()) k.push_back({0, 0, 0, 0});
        double x0 = k[0][0], y0 = k[0][1], x1 = k[0][2], y1 = k[0][3];
        for (const auto& b : k) {
            x0 = std::min(x0, b[0]);
            y0 = std::min(y0, b[1]);
            x1 = std::max(x1, b[2]);
            y1 = std::max(y1, b[3]);
        }
        alan = (x1 - x0) * (y1 - y0);
    } else {
        // Every other text, "Zarf" among them, lands here and adds the parts' own areas.
        for (const Yerlesim& y : l.parcalar)
            if (const Parca* p = tur(y)) alan += p->alan;
    }
    // Adds a strip of width "fazla" along the four sheet edges, corners not included: 10 mm on a
    // 3000 x 1500 sheet adds 2 x 10 x 4500 = 90000 mm². The sheet's size is used even when the
    // area came from the rectangle.
    if (malzeme != "Zarf" && truthy(r.value("fazla_aktif", Json(false))))
        alan += 2.0 * parametre(r, "fazla") * (l.genislik + l.yukseklik);
    // A job whose material is no object gets thickness 0, and so weight 0.
    const double kalinlik = is_.malzeme.is_object() ? parametre(is_.malzeme, "kalinlik") : 0.0;
    double yogunluk = parametre(r, "yogunluk");
    if (yogunluk == 0.0) yogunluk = 7850.0;
    RaporOzeti o;
    // Millimetres cubed times kg/m³ needs the divisor 1e9: 3000 x 1500 x 2 mm at 7850 gives 70.65
    // kg.
    o.kg = alan * kalinlik * yogunluk / 1e9;
    o.alan_m2 = alan / 1e6;
    o.kesim_m = kesim / 1000.0;
    o.isaret_m = isaret / 1000.0;
    o.delme = delme;
    // The price uses the unrounded weight and lengths, so it can differ a little from one worked
    // out by hand from the rounded report rows. A missing unit price counts as 0.
    o.fiyat = o.kg * parametre(r, "malzeme_fiyat") + o.kesim_m * parametre(r, "kesim_fiyat") +
              o.isaret_m * parametre(r, "isaret_fiyat") + delme * parametre(r, "delme_fiyat");
    return o;
}

std::string tek_rapor_metni(const Is& is_, const Levha& l, int no, const RaporOzeti& o, const std::string& birim) {
    const std::string S = "\r\n";
    // The UTF-8 byte order mark lets spreadsheet programs read the Turkish letters correctly; it
    // must be the first thing in the file.
    std::string s = "\xEF\xBB\xBF";
    // The labels are the file's keys: Turkish in every interface language,
    // so that a reader finds the same first column whatever wrote it. A
    // currency label or name holding ";" is quoted, and one that a
    // spreadsheet would take for a formula is written as text.
    auto satir = [&](const std::string& etiket, const std::string& deger) {
        // Both texts go in as they are, so whoever passes free text must send it through csv_alani
        // first.
        s += etiket;
        s += ';';
        s += deger;
        s += S;
    };
    satir("Yerleşim", std::to_string(no));
    satir("Plaka", g_bicimi(l.genislik) + " x " + g_bicimi(l.yukseklik));
    satir("Malzeme alanı (m²)", sabit(o.alan_m2, 4));
    satir("Ağırlık (kg)", sabit(o.kg, 2));
    satir("Kesim (m)", sabit(o.kesim_m, 3));
    satir("İşaretleme (m)", sabit(o.isaret_m, 3));
    satir("Delme", std::to_string(o.delme));
    std::string fiyat_etiketi = "Tahmini fiyat (";
    fiyat_etiketi += birim;
    fiyat_etiketi += ')';
    // The currency comes from the settings and is the only free text among the labels, so this
    // label alone needs the cell rule.
    satir(csv_alani(fiyat_etiketi), sabit(o.fiyat, 2));
    s += S;
    satir("Parça", "Adet");
    std::vector<std::pair<int, int>> sayim;  // in the order first met
    for (const Yerlesim& y : l.parcalar) {
        // A linear search keeps the order of placement, where a map would sort by type index:
        // types 2, 0, 2 give (2, 2 pieces) and then (0, 1 piece).
        auto it = std::find_if(sayim.begin(), sayim.end(), [&](const auto& e) { return e.first == y.tur; });
        if (it == sayim.end())
            sayim.emplace_back(y.tur, 1);
        else
            ++it->second;
    }
    for (const auto& [t, adet] : sayim) {
        // An index outside the part list gets an empty name but keeps its row, so the counts still
        // add up to the number of copies on the sheet.
        const std::string ad = t >= 0 && static_cast<std::size_t>(t) < is_.parcalar.size()
                                   ? is_.parcalar[static_cast<std::size_t>(t)]->ad
                                   : std::string();
        s += csv_alani(ad) + ";" + std::to_string(adet) + S;
    }
    return s;
}

// Returns one text for each finding and an empty list when there is none. It shows nothing itself,
// so disa_aktarma_denetle can run it in the background on a copy of the job.
std::vector<std::string> disa_aktarma_uyarilari(const Is& is_, Json& ayarlar) {
    const Json sec = dialogs::alt_ayar(ayarlar, "secenekler");
    std::vector<std::string> u;
    if (truthy(sec.value("sira_kontrol", Json(true)))) {
        const Json y = ayarlar.value("sira_yontemi", Json());
        if (y.is_null() || (y.is_string() && y.get<std::string>().empty())) u.push_back("Parçalar sıralanmamış.");
    }
    // Leaving here skips the cutting plans, the slow part. disa_aktarma_denetle makes the same
    // test to decide whether background work is needed, so the two must change together.
    if (!truthy(sec.value("ters_kontrol", Json(true)))) return u;
    double L = parametre(sec, "ters_boy");
    if (L == 0.0) L = 1500.0;
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const KesimPlani plan = kesim_plani(is_, is_.levhalar[i]);
        // Idle move k leads to step k; the smaller size keeps the index valid in both lists.
        const std::size_t m = std::min(plan.adimlar.size(), plan.bos_hareketler.size());
        for (std::size_t k = 0; k < m; ++k) {
            const Nokta B = plan.bos_hareketler[k].first, P = plan.adimlar[k].delme;
            // Only travel towards smaller x counts. With L at 1500, a move from x = 2000 to x =
            // 400 goes back 1600 and warns; one to x = 600 goes back 1400 and does not, however
            // far it goes in y.
            if (std::hypot(P.x - B.x, P.y - B.y) > L && P.x < B.x - L) {
                u.push_back("Yerleşim " + std::to_string(i + 1) + ": " + g_bicimi(L) + " mm'den uzun geri boş hareket var.");
                // One warning for each sheet is enough, so the rest of its moves are skipped.
                break;
            }
        }
    }
    return u;
}

// ------------------------------------------------------- window commands

// The density of the price settings ("Fiyat ayarları"), which the quote and
// the job summary use: none without a price tool or for a text that is no
// positive number.
namespace {

// The pointer belongs to the price tool and is null without a shell, a price tool or a "yogunluk"
// entry, so callers test it before use.
app::MetinDegiskeni* fiyat_yogunluk_degiskeni(NestPenceresi& n) {
    app::FiyatDegiskenleri* d = n.kabuk ? n.kabuk->fiyat_degiskenleri() : nullptr;
    if (!d) return nullptr;
    for (const auto& [ad, v] : d->oranlar)
        if (ad == "yogunluk") return v;
    return nullptr;
}

std::optional<double> fiyat_yogunlugu(NestPenceresi& n) {
    const app::MetinDegiskeni* v = fiyat_yogunluk_degiskeni(n);
    if (!v) return std::nullopt;
    const double d = fiyat_ayari_oku("yogunluk", v->al()).deger.value_or(0.0);
    return std::isfinite(d) && d > 0 ? std::optional<double>(d) : std::nullopt;
}

}  // namespace

// Returns a copy, so putting the price density in does not change the job's stored settings.
Json rapor_ayarlari(NestPenceresi& n) {
    Json r = dialogs::alt_ayar(n.is_->ayarlar, "rapor");
    // One density for every weight and price: the price settings' one.
    if (const std::optional<double> d = fiyat_yogunlugu(n)) r["yogunluk"] = *d;
    return r;
}

// Returns true when the export may go on: no warnings were found, or the user accepted them. A
// cancelled check and a refusal both give false.
bool disa_aktarma_denetle(NestPenceresi& n) {
    // The options completed here, where the job is written; the plans of
    // every sheet made beside the window, on a copy of the job.
    const Json& sec = dialogs::alt_ayar(n.is_->ayarlar, "secenekler");
    const bool planli = truthy(sec.value("ters_kontrol", Json(true))) && !n.is_->levhalar.empty();
    auto u = std::make_shared<std::vector<std::string>>();
    if (!planli) {
        *u = disa_aktarma_uyarilari(*n.is_, n.is_->ayarlar);
    } else {
        // The lambda holds the copy and the list by shared pointer, so both live as long as the
        // background work does, and the window's own job is not read from there.
        auto kopya = std::make_shared<Is>(n.is_->hafif_kopya());
        const bool yapildi = arkada_yap(n, "Kesim planları denetleniyor…", 1,
                                        [kopya, u](std::atomic<std::size_t>&, const std::atomic<bool>&) {
                                            *u = disa_aktarma_uyarilari(*kopya, kopya->ayarlar);
                                        });
        // After a cancel the list may be empty only because the work did not finish; without this
        // test that would pass for a job without warnings.
        if (!yapildi) {
            n.log("Dışa aktarma denetimi iptal edildi; dışa aktarılmadı.");
            return false;
        }
    }
    if (u->empty()) return true;
    std::string metin;
    for (const std::string& s : *u) metin += (metin.empty() ? "" : "\n") + s;
    return n.kutular.evet_mi(n.pen_, "Güvenlik denetimi", metin + "\n\nYine de dışa aktarılsın mı?");
}

void _tek_rapor(NestPenceresi& n) {
    const Levha* l = n.levha();
    if (!l) return;
    Kutular::DosyaSorusu soru;
    soru.uzanti = ".csv";
    soru.turler = {{"CSV", {"*.csv"}}};
    soru.dosya = "yerlesim_" + std::to_string(n.tv.aktif + 1) + ".csv";
    soru.kaydet = true;
    const std::string yol = n.kutular.dosya(n.pen_, soru);
    if (yol.empty()) return;
    l = n.levha();  // the dialog ran the event loop
    if (!l) return;
    const Json r = rapor_ayarlari(n);
    std::vector<std::array<double, 4>> kutular;
    // The boxes are taken from the engine here, before the background work starts, and handed over
    // by value.
    for (const Yerlesim& y : l->parcalar) kutular.push_back(n.motor->_gercek_kutu(y));
    // The sheet's plan made beside the window, on a copy of the job.
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    auto metin = std::make_shared<std::string>();
    // The copy has its own sheet array, so the sheet is passed on as an index; the pointer l would
    // still lead into the window's job.
    const std::size_t i = static_cast<std::size_t>(l - n.is_->levhalar.data());
    const int no = n.tv.aktif + 1;
    if (!arkada_yap(n, "Rapor hazırlanıyor…", 1,
                    [kopya, metin, i, no, r, kutular](std::atomic<std::size_t>&, const std::atomic<bool>&) {
                        const Levha& l = kopya->levhalar[i];
                        const RaporOzeti o = rapor_ozeti(*kopya, l, r, kutular);
                        const Json b = r.value("birim", Json("TL"));
                        *metin = tek_rapor_metni(*kopya, l, no, o, b.is_string() ? b.get<std::string>() : "TL");
                    }))
        return;
    try {
        yaz_ya_da_hata(yol, *metin);
    } catch (const std::exception& e) {
        n.kutular.mesaj(n.pen_, "hata", "Hata", "Tek rapor yazılamadı:\n" + yol + "\n" + e.what());
        return;
    }
    n.log("Tek rapor yazıldı: " + std::filesystem::absolute(yol).string());
}

namespace {

void _rapor(NestPenceresi& n, std::string tur) {
    Json& r = dialogs::alt_ayar(n.is_->ayarlar, "rapor");
    if (tur.empty()) {
        const Json s = r.value("son_tur", Json("Özel rapor"));
        tur = s.is_string() ? s.get<std::string>() : "Özel rapor";
    }
    // Stored before the report runs, so a report the user then cancels is still the one an empty
    // tur repeats next time.
    r["son_tur"] = tur;
    if (tur == "Özel rapor")
        komut_calistir(n, "_pdf", {"1"});
    else if (tur == "Excel raporu")
        komut_calistir(n, "_csv_rapor");
    else if (tur == "Tek rapor")
        _tek_rapor(n);
    else
        komut_calistir(n, "_pdf", {"0"});
}

void _rapor_parametreleri(NestPenceresi& n) {
    // The dialog's density field is the price settings' density: it shows
    // that one, and a density typed here becomes that one.
    Json& r = dialogs::alt_ayar(n.is_->ayarlar, "rapor");
    if (const std::optional<double> d = fiyat_yogunlugu(n)) r["yogunluk"] = *d;
    if (!yuva_diyalogu()(n, "rapor_parametreleri", n.is_->ayarlar, Json::object())) return;
    if (app::MetinDegiskeni* v = fiyat_yogunluk_degiskeni(n)) {
        const std::optional<double> d = as_number(dialogs::alt_ayar(n.is_->ayarlar, "rapor").value("yogunluk", Json()));
        // Writes back only a usable density that differs from the present one. If the price field
        // held no positive number, fiyat_yogunlugu gives none, which also differs, and the typed
        // value replaces it.
        if (d && std::isfinite(*d) && *d > 0 && fiyat_yogunlugu(n) != d) {
            v->ata(sayi_metni(*d));
            if (app::FiyatDegiskenleri* fd = n.kabuk->fiyat_degiskenleri(); fd && fd->tum_kaydet) fd->tum_kaydet();
        }
    }
    // The job's settings changed: the job is changed too.
    n.is_->degisti = true;
    n.is_->surum_artir();
    n._varsayilanlari_kaydet();
    n.log("Rapor parametreleri kaydedildi.");
}

}  // namespace

// Fills the shared command table and sets the static export hook, which all nesting windows share.
// Until this has run, neither the three commands nor the check before export is in place.
void yuva_rapor_komutlari_ekle() {
    auto& t = pencere_komutlari();
    t["_rapor"] = [](NestPenceresi& n, const KomutArg& a) { _rapor(n, arg_metin(a, 0)); };
    t["_rapor_parametreleri"] = [](NestPenceresi& n, const KomutArg&) { _rapor_parametreleri(n); };
    t["_tek_rapor"] = [](NestPenceresi& n, const KomutArg&) { _tek_rapor(n); };
    NestPenceresi::disa_aktarma_denetimi = [](NestPenceresi& n) { return disa_aktarma_denetle(n); };
}

}  // namespace velmorak::nest
