/*
 * Builds and runs the modal window in which a nesting job's name, material, thickness, gas, part
 * gap, automatic technique and plates are edited. The window works on a copy: the fields live in
 * Tk variables and the plates in a vector of rows that the table mirrors, so the job changes only
 * when OK has passed all checks. On OK an open cell editor is stored first, then the fields, the
 * technique tab and the plates are checked, and only then is the job written. Each row remembers
 * which old plate it came from, which lets existing results follow their plate.
 */
#include "dialogs/yuva_gorevi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "cam/cam.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_model.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/oto_teknik.h"
#include "dialogs/sayi_kutusu.h"
#include "dialogs/sayi_metni.h"
#include "dialogs/yerlesim.h"
#include "tk/modal.h"

namespace velmorak::dialogs {

// Suggestions only: the material combobox stays editable, so any other name can be typed and
// stored.
const std::vector<std::string> GOREV_MALZEMELERI{"DKP",       "HRP",   "Siyah Sac", "Galvaniz", "Paslanmaz",
                                                 "Alüminyum", "Bakır", "Pirinç",    "sgcc"};
const std::vector<std::string> GOREV_KALINLIKLARI{"0,5",   "0,8",   "1,00",  "1,20",  "1,50",  "2,00",
                                                  "2,50",  "3,00",  "4,00",  "5,00",  "6,00",  "8,00",
                                                  "10,00", "12,00", "15,00", "20,00", "25,00"};
const std::vector<std::string> GOREV_ARALIKLARI{"0,00", "1,00", "2,00", "3,00", "4,00",
                                                "5,00", "6,00", "8,00", "10,00"};
// The gas box is read-only, so these are its only choices. The job keeps the name in lower case
// and buyuk_bas restores the capital for display: "Azot" is stored as "azot" and shown as "Azot"
// again.
const std::vector<std::string> GOREV_GAZLARI{"Oksijen", "Azot", "Hava"};

namespace {

// Column ids, in table order. Tk numbers the columns from 1, so index k here is "#k+1" there; _tik
// relies on "kullan" being "#2", and plaka_satir_metni must return its cells in this order. The
// headings and widths below are read by the same index.
const std::vector<std::string> SUTUNLAR{"no", "kullan", "ad", "x", "y", "marj", "adet"};
const std::vector<std::string> BASLIKLAR{"Tanıtım", "Kullan", "Plaka adı", "X.", "Y", "Marj.", "Adet"};
const std::vector<int> GENISLIKLER{64, 52, 130, 70, 70, 60, 80};
constexpr const char* TURUNCU = "#F28C28";
constexpr const char* GRI_ZEMIN = "#F3F3F3";

std::string kirp(const std::string& s) { return std::string(ascii_kirp(s)); }

// Lowers byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which the bytes of non-ASCII letters can be.
std::string kucuk(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lowers everything before raising the first byte, so "AZOT" and "azot" both give "Azot". Empty
// text is returned as it is, since r[0] is written below.
std::string buyuk_bas(const std::string& s) {
    if (s.empty()) return s;
    std::string r = kucuk(s);
    r[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
    return r;
}

// The text of a number in a cell and in the preview. Six digits can lose part of the stored value,
// which is why _kaydet compares a cell's text with what it showed at opening before storing
// anything.
std::string g(double v) { return tek_okunur(g_bicimi(v, 6)); }

}  // namespace

// The fallback v also stands in for a value of the wrong type: a number stored as the text "5" is
// not converted.
double kayit_sayisi(const Json& j, const char* k, double v) {
    if (j.is_object() && j.contains(k) && j[k].is_number()) return j[k].get<double>();
    return v;
}

// Accepts a number as a switch too: 0 is false and anything else true. Text or null gives the
// fallback v.
bool kayit_dogru(const Json& j, const char* k, bool v) {
    if (j.is_object() && j.contains(k)) {
        if (j[k].is_boolean()) return j[k].get<bool>();
        if (j[k].is_number()) return j[k].get<double>() != 0.0;
    }
    return v;
}

std::string kayit_metni(const Json& j, const char* k, const std::string& v) {
    if (j.is_object() && j.contains(k) && j[k].is_string()) return j[k].get<std::string>();
    return v;
}

// Nothing when the text is not one clear number; "mm" is passed as the unit that may accompany it.
// Callers decide what nothing means: gorev_hatasi reports it.
std::optional<double> gorev_sayi(const std::string& metin) { return yazilan_sayi_oku(metin, {"mm"}).deger; }

std::string gorev_yaz(double v) { return ondalik(v, 2); }

// Copies the job's plates into editable rows. A plate without a margin of its own gets the job's
// edge margin, 10 when the job has none, and from then on the row carries that number explicitly.
std::vector<PlakaSatiri> plaka_satirlari(const Is& is_) {
    std::vector<PlakaSatiri> s;
    const double kenar = kayit_sayisi(is_.ayarlar, "kenar_payi", 10.0);
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i) {
        const Stok& st = is_.stoklar[i];
        PlakaSatiri r;
        r.ad = st.ad;
        r.x = st.genislik;
        r.y = st.yukseklik;
        r.marj = st.marj.value_or(kenar);
        r.adet = st.adet;
        r.artik = st.artik;
        r.aktif = st.aktif;
        r.sekil = st.sekil;
        // The plate's index in the job as it was at opening. It travels with the row through moves
        // and deletions, and stays unset on rows added in the window, so it tells old plates from
        // new ones on OK.
        r.kaynak = static_cast<int>(i);
        s.push_back(std::move(r));
    }
    // A job without plates still starts with one row, made from the row type's own defaults. It
    // has no source index because no plate in the job stands behind it.
    if (s.empty()) {
        PlakaSatiri r;
        r.ad = "Standart";
        s.push_back(r);
    }
    return s;
}

namespace {

// Rounds to the nearest multiple of the step: 12.346 with step 0.01 becomes 1234.6, then 1235,
// then 12.35. Exact halves go to the even multiple in the default rounding mode.
double yuvarla(double v, double adim) { return std::nearbyint(v / adim) * adim; }

// Shifts the points so that (x0, y0) becomes the origin and returns them as [x, y] pairs, rounded
// to 0.0001.
Json tasinmis(const Nokta_listesi& n, double x0, double y0) {
    Json j = Json::array();
    for (const velmorak::Nokta& q : n) j.push_back(Json::array({yuvarla(q.x - x0, 1e-4), yuvarla(q.y - y0, 1e-4)}));
    return j;
}

}  // namespace

// Makes a one-piece remnant row from a drawing. The part with the largest bounding box is taken as
// the plate. Nothing is returned when the file yields no parts or the chosen outline has fewer
// than three points; an exception from reading passes through to the caller.
std::optional<PlakaSatiri> artik_plaka_dosyadan(const std::string& yol, double marj) {
    const Dosya_okuma d = dosyayi_oku(yol);
    if (!d.parcalar || d.parcalar->empty()) return std::nullopt;
    const Parca* en = nullptr;
    // The comparison is strict, so of two parts with equal boxes the first one is kept. Null
    // entries are passed over.
    for (const auto& p : *d.parcalar)
        if (p && (!en || p->genislik * p->yukseklik > en->genislik * en->yukseklik)) en = p.get();
    if (!en || en->dis.size() < 3) return std::nullopt;
    PlakaSatiri s;
    std::string ad = std::filesystem::path(yol).filename().string();
    // Drops the last extension only: "a.b.dxf" becomes "a.b". With n > 0 a name whose only dot
    // comes first, such as ".dxf", is kept whole instead of becoming empty.
    if (const auto n = ad.find_last_of('.'); n != std::string::npos && n > 0) ad = ad.substr(0, n);
    s.ad = ad;
    s.x = yuvarla(en->genislik, 0.01);
    s.y = yuvarla(en->yukseklik, 0.01);
    s.marj = marj;
    s.adet = 1;
    s.artik = true;
    const double kutu = en->genislik * en->yukseklik;
    // A shape is stored only when the outline fills less than 98 % of its box. For a 1000 x 500
    // plate the box is 500000, so an outline below 490000 keeps its shape and a fuller one becomes
    // a plain rectangle. The absolute value makes the test independent of the direction the
    // outline runs in.
    if (kutu > 0 && std::abs(alan_hesapla(en->dis)) < 0.98 * kutu) {
        double x0 = en->dis[0].x, y0 = en->dis[0].y;
        for (const velmorak::Nokta& q : en->dis) {
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
        }
        Json delikler = Json::array();
        // Holes are shifted by the outline's corner, not by their own, so they keep their place
        // inside the plate.
        for (const auto& h : en->delikler) delikler.push_back(tasinmis(h, x0, y0));
        s.sekil = Json{{"dis", tasinmis(en->dis, x0, y0)}, {"delikler", delikler}};
    }
    return s;
}

// Holds the function that opens the sketch window, to be set from elsewhere through the returned
// reference. While it is empty the sketch entry of the remnant menu is disabled and _levha_ciz
// returns at once.
LevhaCizimPenceresi& levha_cizim_penceresi() {
    static LevhaCizimPenceresi f;
    return f;
}

std::vector<std::string> plaka_satir_metni(const PlakaSatiri& s, std::size_t i) {
    // The shape is optional and may also hold a JSON null or an empty value; all three count as a
    // plain rectangle.
    const bool sekilli = s.sekil && !s.sekil->is_null() && !s.sekil->empty();
    return {std::string(s.artik ? "▣" : "▢") + " " + std::to_string(i + 1),
            s.aktif ? "✔" : "✖",
            gosterilen_stok_adi(s.ad) + (sekilli ? t("  (şekilli)") : ""),
            g(s.x),
            g(s.y),
            g(s.marj),
            s.adet ? std::to_string(*s.adet) : t("Sonsuz")};
}

// Checks the fields and rows without changing anything and returns the first message found, or an
// empty text when all is well. The order is thickness, gap, at least one plate in use, then the
// sizes row by row. It must pass before gorev_uygula, which turns an unreadable number into 0.
std::string gorev_hatasi(const GorevAlanlari& a, const std::vector<PlakaSatiri>& satirlar) {
    // A text that reads two ways says both numbers it could be.
    auto neden = [](const std::string& metin) {
        const SayiOkumasi o = yazilan_sayi_oku(metin, {"mm"});
        return o.reddedildi() ? "\n" + o.hata : std::string();
    };
    const std::optional<double> k = gorev_sayi(a.kalinlik);
    if (!k || *k <= 0) {
        std::string m = "Kalınlık geçerli bir sayı olmalı.";
        return m += neden(a.kalinlik);
    }
    // The save holds the thickness and the part gap to the bound of a
    // length: past it the job could not be saved.
    const std::string sinir = std::to_string(static_cast<long long>(AZAMI_PARCA_OLCUSU_MM));
    if (!uzunluk_olur(*k)) return t_doldur("Kalınlık en çok {0} mm olabilir.", {sinir});
    // A gap that is no number (a typo, "5a") is not taken as 0.
    const std::optional<double> ara = gorev_sayi(a.aralik);
    if (!ara)
        return t_doldur("Parça aralığı geçerli bir sayı olmalı: {0}", {oldugu_gibi(kirp(a.aralik))}) + neden(a.aralik);
    if (*ara < 0) return t_doldur("Parça aralığı 0'dan küçük olamaz: {0}", {oldugu_gibi(kirp(a.aralik))});
    if (!uzunluk_olur(*ara)) return t_doldur("Parça aralığı en çok {0} mm olabilir.", {sinir});
    // none_of is also true for an empty list, so having no rows at all gives the same message.
    if (std::none_of(satirlar.begin(), satirlar.end(), [](const PlakaSatiri& s) { return s.aktif; }))
        return "En az bir plaka 'Kullan' olarak işaretli olmalı.";
    // Every row joins the job's plates, so a size the save refuses is
    // refused on any row; a margin that leaves nothing to nest on only on a
    // row in use (it would end the run with every part left over).
    for (const PlakaSatiri& s : satirlar)
        if (std::string h = plaka_olcu_hatasi(s.x, s.y, s.marj); !h.empty() && (s.aktif || h != MARJ_COK_BUYUK))
            return h;
    return "";
}

// Asks whether the job's existing results would still have a plate after the edit. It builds the
// future plate list and the set of old plate indexes still present in the rows, and leaves the job
// untouched, so the answer is known before anything is written.
std::string gorev_levha_hatasi(const Is& is_, const std::vector<PlakaSatiri>& satirlar) {
    std::vector<Stok> yeni;
    std::set<int> kalan;
    for (const PlakaSatiri& s : satirlar) {
        Stok st(s.ad, s.x, s.y, s.adet, s.artik, s.marj);
        if (s.sekil && !s.sekil->is_null()) st.sekil = s.sekil;
        yeni.push_back(std::move(st));
        if (s.kaynak) kalan.insert(*s.kaynak);
    }
    return tutulmayan_sonuc_hatasi(is_, yeni, kalan);
}

// Writes the checked fields and rows into the job. The returned list has one entry per new plate:
// its old index, or nothing for an added one. With old plates 0, 1 and 2, deleting 1, moving 2 to
// the top and adding one gives {2, 0, nothing}.
std::vector<std::optional<int>> gorev_uygula(Is& is_, const GorevAlanlari& a, const std::vector<PlakaSatiri>& satirlar) {
    // gorev_hatasi refused any other text before.
    const double kalinlik = gorev_sayi(a.kalinlik).value_or(0.0);
    const double aralik = std::max(0.0, gorev_sayi(a.aralik).value_or(0.0));
    is_.ad = kirp(a.ad);
    if (!is_.malzeme.is_object()) is_.malzeme = Json::object();
    const std::string malz = kirp(a.malzeme);
    if (!malz.empty()) {
        is_.malzeme["ad"] = malz;
    } else if (!is_.malzeme.contains("ad") || !is_.malzeme["ad"].is_string()) {
        is_.malzeme["ad"] = "";
    }
    is_.malzeme["kalinlik"] = kalinlik;
    const std::string gaz = kucuk(kirp(a.gaz));
    is_.malzeme["gaz"] = gaz.empty() ? "oksijen" : gaz;
    if (!is_.ayarlar.is_object()) is_.ayarlar = Json::object();
    is_.ayarlar["parca_araligi"] = aralik;
    // With the technique on, the tab's values overwrite the job settings key by key and other keys
    // stay. With it off, entries and compensation are switched off only if the technique was on
    // when the window opened; otherwise switches set elsewhere would be lost by merely pressing
    // OK.
    if (a.teknik) {
        if (a.teknik_degerleri.is_object())
            for (auto it = a.teknik_degerleri.begin(); it != a.teknik_degerleri.end(); ++it)
                is_.ayarlar[it.key()] = it.value();
        is_.ayarlar["oto_teknik"] = true;
    } else {
        if (a.teknik_basta) {
            is_.ayarlar["giris_aktif"] = false;
            is_.ayarlar["kerf_aktif"] = false;
        }
        is_.ayarlar["oto_teknik"] = false;
    }
    // Copies the final state of the compensation, so it has to come after the branch above, both
    // sides of which may change "kerf_aktif".
    is_.ayarlar["kerf_ana"] = kayit_dogru(is_.ayarlar, "kerf_aktif", false);

    std::vector<Stok> yeni;
    std::vector<std::optional<int>> kaynak;
    for (const PlakaSatiri& s : satirlar) {
        Stok st(s.ad, s.x, s.y, s.adet, s.artik, s.marj);
        st.aktif = s.aktif;
        if (s.sekil && !s.sekil->is_null()) st.sekil = s.sekil;
        kaynak.push_back(s.kaynak);
        yeni.push_back(std::move(st));
    }
    // Each result follows its own plate; one whose plate is gone goes onto
    // the first plate that holds it (gorev_levha_hatasi refused a plate
    // deleted from under a result no other plate holds).
    levhalari_plakalara_esle(is_.levhalar, is_.parcalar, yeni, kaynak);
    // Moved only now because the matching above still needs the new list, and the old plates must
    // not be replaced before the results have been matched.
    is_.stoklar = std::move(yeni);
    is_.degisti = true;
    is_.surum_artir();
    return kaynak;
}

// ------------------------------------------------------------ the window

struct YuvaGorevi::Degiskenler {
    // The number fields are kept as text while the window is open, so a half-typed value is not
    // rejected; _tamam has them read and checked.
    tk::Degisken<std::string> ad, malzeme, kalinlik, gaz, aralik;
    tk::Degisken<bool> teknik;
};

// State of the one cell editor that can be open. The window holds it through a shared pointer
// while widget callbacks and timers hold weak ones, so a late event finds either a finished editor
// or none.
struct YuvaGorevi::Duzenleyici {
    int i = 0;
    std::string alan;
    bool sayi = false;
    std::string ilk;  // the text the cell showed when the editor opened
    // giris is the entry that has the keyboard, dis the outermost widget to destroy. For the name
    // cell they are the same widget; for number cells dis is the whole number box.
    std::string giris, dis;
    std::unique_ptr<SayiKutusu> kutu;
    std::unique_ptr<tk::Degisken<std::string>> var;
    // Set once, by storing or by cancelling. Both start by testing it, so an editor that is closed
    // by a key and then loses the focus is handled a single time.
    bool bitti = false;
    // ac_is opens the keypad shortly after the cell appears; bak_is looks, a moment after the
    // focus left, whether the editor was really abandoned.
    tk::Zamanlayici ac_is, bak_is;
    ~Duzenleyici() {
        ac_is.iptal();
        bak_is.iptal();
    }
};

// Builds the whole window, fills it from the job and takes the grab as its last step; the caller
// then waits in bekle. The job is only read here.
YuvaGorevi::YuvaGorevi(tk::Yorumlayici& y, const std::string& ust, Is& is_, std::optional<std::string> onerilen_ad,
                       bool yeni)
    : y_(y), is_(is_) {
    // The counter gives each window its own widget path. A parent of "." is turned into an empty
    // prefix because "." + ".yuva_gorevi1" would start with two dots, which is no Tk path.
    static unsigned sayac = 0;
    pen = (ust == "." ? std::string() : ust) + ".yuva_gorevi" + std::to_string(++sayac);
    // Remembered before this window takes the grab at the end of the constructor, so that
    // modal_kapat can hand it back to the window that had it.
    onceki_grab_ = simdiki_grab(y_);
    y_.cagir("toplevel", pen, "-background", GRI_ZEMIN);
    y_.cagir("wm", "title", pen, "Yuva görevi");
    // Tying the window to its parent is optional: if Tk refuses, the window still opens.
    try {
        y_.cagir("wm", "transient", pen, y_.cagir("winfo", "toplevel", ust).metin());
    } catch (const TkHatasi&) {
    }
    boyut_ver(y_, pen, "yuva_gorevi", 1000, 760, 860, 560);
    tk::kapanis_protokolu(y_, pen, [this] { _iptal(); });

    // Starting values.
    const Json& m = is_.malzeme;
    // The job's own name wins; the suggested one is used only when the job has none.
    std::string ad = is_.ad;
    if (ad.empty() && onerilen_ad) ad = *onerilen_ad;
    const std::string malz = m.is_object() && m.contains("ad") && m["ad"].is_string() ? m["ad"].get<std::string>() : "";
    std::string gaz = "Oksijen";
    // For a new job the stored gas is ignored and the box starts at "Oksijen".
    if (!yeni && m.is_object() && m.contains("gaz") && m["gaz"].is_string() && !m["gaz"].get<std::string>().empty())
        gaz = buyuk_bas(m["gaz"].get<std::string>());
    const Json& a = is_.ayarlar;
    // The explicit "oto_teknik" setting decides; a job without it follows "giris_aktif", and one
    // with neither starts with the technique on.
    bool teknik = true;
    if (a.is_object() && a.contains("oto_teknik"))
        teknik = kayit_dogru(a, "oto_teknik", true);
    else if (a.is_object() && a.contains("giris_aktif"))
        teknik = kayit_dogru(a, "giris_aktif", true);
    // The state at opening, which gorev_uygula needs to tell switching the technique off here from
    // its having been off all along.
    teknik_basta = teknik;
    v = std::make_unique<Degiskenler>(Degiskenler{y_.degisken<std::string>(ad), y_.degisken<std::string>(malz),
                                                  y_.degisken<std::string>(gorev_yaz(kayit_sayisi(m, "kalinlik", 2.0))),
                                                  y_.degisken<std::string>(gaz),
                                                  y_.degisken<std::string>(gorev_yaz(kayit_sayisi(a, "parca_araligi", 5.0))),
                                                  y_.degisken<bool>(teknik)});

    // Header.
    const std::string bas = pen + ".bas";
    y_.cagir("frame", bas, "-background", "white");
    y_.cagir("pack", bas, "-fill", "x");
    y_.cagir("label", bas + ".l", "-text", "Yuva görevi", "-font", tk::liste("Segoe UI Light", 24), "-background",
             "white");
    y_.cagir("pack", bas + ".l", "-anchor", "w", "-padx", tk::liste(26, 0), "-pady", tk::liste(14, 6));
    y_.cagir("frame", bas + ".cizgi", "-height", 2, "-background", "#3B82F6");
    y_.cagir("pack", bas + ".cizgi", "-fill", "x", "-padx", tk::liste(26, 120));

    // Task fields.
    const std::string f = pen + ".alanlar";
    y_.cagir("frame", f, "-background", GRI_ZEMIN);
    y_.cagir("pack", f, "-fill", "x", "-padx", 26, "-pady", tk::liste(10, 4));
    y_.cagir("grid", "columnconfigure", f, 1, "-weight", 1);
    auto etiket = [&](const std::string& w, const std::string& metin) {
        y_.cagir("label", w, "-text", metin, "-background", GRI_ZEMIN, "-font", tk::liste("Segoe UI", 10));
        return w;
    };
    y_.cagir("grid", etiket(f + ".l_ad", "Görev adı"), "-row", 0, "-column", 0, "-sticky", "w", "-pady", 4);
    ad_giris = f + ".ad";
    y_.cagir("ttk::entry", ad_giris, "-textvariable", v->ad, "-font", tk::liste("Segoe UI", 11));
    y_.cagir("grid", ad_giris, "-row", 0, "-column", 1, "-columnspan", 6, "-sticky", "ew", "-pady", 4);
    y_.cagir("grid", etiket(f + ".l_malz", "Malzeme:"), "-row", 1, "-column", 0, "-sticky", "w", "-pady", 4);
    const std::string mk = f + ".malz";
    y_.cagir("frame", mk, "-background", GRI_ZEMIN);
    malzeme_kutu = mk + ".k";
    y_.cagir("ttk::combobox", malzeme_kutu, "-textvariable", v->malzeme, "-values", GOREV_MALZEMELERI, "-width", 24,
             "-font", tk::liste("Segoe UI", 10));
    y_.cagir("pack", malzeme_kutu, "-side", "left");
    y_.cagir("button", mk + ".x", "-text", "✕", "-foreground", "#DC2626", "-relief", "groove", "-font",
             tk::liste("Segoe UI", 10, "bold"), "-width", 2, "-command",
             y_.geri_cagri(mk + ".x", [this] { v->malzeme.ata(""); }));
    y_.cagir("pack", mk + ".x", "-side", "left", "-padx", tk::liste(4, 0));
    y_.cagir("grid", mk, "-row", 1, "-column", 1, "-sticky", "w");
    y_.cagir("grid", etiket(f + ".l_kal", "kalınlık:"), "-row", 1, "-column", 2, "-sticky", "e", "-padx",
             tk::liste(18, 6));
    // One set of options serves both number boxes: for the gap only the variable is exchanged
    // further down, so width and font stay alike.
    SayiKutusu::Secenek sk;
    sk.textvariable = v->kalinlik.ad();
    sk.width = 10;
    sk.font_boyut = 10;
    kalinlik_kutu = std::make_unique<SayiKutusu>(y_, f + ".kal", sk);
    kalinlik_kutu->hizli(GOREV_KALINLIKLARI);
    y_.cagir("grid", kalinlik_kutu->yol(), "-row", 1, "-column", 3, "-sticky", "w");
    y_.cagir("grid", etiket(f + ".l_mm1", "mm"), "-row", 1, "-column", 4, "-padx", 4);
    y_.cagir("grid", etiket(f + ".l_gaz", "gaz:"), "-row", 1, "-column", 5, "-sticky", "e", "-padx", tk::liste(30, 6));
    gaz_kutu = f + ".gaz";
    y_.cagir("ttk::combobox", gaz_kutu, "-textvariable", v->gaz, "-values", GOREV_GAZLARI, "-state", "readonly",
             "-width", 14, "-font", tk::liste("Segoe UI", 10));
    y_.cagir("grid", gaz_kutu, "-row", 1, "-column", 6, "-sticky", "w");
    teknik_onay = f + ".teknik";
    // ttk widgets take their background from a style, not from an option, so the check box needs
    // its own style to blend into the grey area.
    y_.cagir("ttk::style", "configure", "Gorev.TCheckbutton", "-background", GRI_ZEMIN);
    y_.cagir("ttk::checkbutton", teknik_onay, "-text", "Otomatik tekniği etkinleştir", "-variable", v->teknik,
             "-style", "Gorev.TCheckbutton",
             "-command", y_.geri_cagri(teknik_onay, [this] { _teknik_sekmesi(); }));
    y_.cagir("grid", teknik_onay, "-row", 2, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", 4);
    y_.cagir("grid", etiket(f + ".l_ara", "Parça boşluğu"), "-row", 2, "-column", 2, "-sticky", "e", "-padx",
             tk::liste(18, 6));
    sk.textvariable = v->aralik.ad();
    aralik_kutu = std::make_unique<SayiKutusu>(y_, f + ".ara", sk);
    aralik_kutu->hizli(GOREV_ARALIKLARI);
    y_.cagir("grid", aralik_kutu->yol(), "-row", 2, "-column", 3, "-sticky", "w");
    y_.cagir("grid", etiket(f + ".l_mm2", "mm"), "-row", 2, "-column", 4, "-padx", 4);

    // Bottom bar (packed before the notebook so that it keeps its room).
    const std::string alt = pen + ".alt";
    y_.cagir("frame", alt, "-background", GRI_ZEMIN);
    y_.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-padx", 26, "-pady", tk::liste(0, 14));
    iptal_dugmesi = alt + ".iptal";
    tamam_dugmesi = alt + ".tamam";
    y_.cagir("button", iptal_dugmesi, "-text", "✖  İptal et.", "-relief", "groove", "-background", "#F3F4F6", "-width",
             12, "-font", tk::liste("Segoe UI", 10), "-command", y_.geri_cagri(iptal_dugmesi, [this] { _iptal(); }));
    y_.cagir("button", tamam_dugmesi, "-text", "✔  Tamam.", "-relief", "groove", "-background", "#F3F4F6", "-width",
             12, "-font", tk::liste("Segoe UI", 10), "-foreground", "#065F46", "-command",
             y_.geri_cagri(tamam_dugmesi, [this] { _tamam(); }));
    y_.cagir("pack", iptal_dugmesi, "-side", "right");
    y_.cagir("pack", tamam_dugmesi, "-side", "right", "-padx", tk::liste(0, 8));

    // Notebook: plates, automatic technique.
    nb = pen + ".nb";
    y_.cagir("ttk::notebook", nb);
    y_.cagir("pack", nb, "-fill", "both", "-expand", 1, "-padx", 26, "-pady", 6);
    const std::string sekme = nb + ".plaka";
    y_.cagir("frame", sekme, "-background", "white");
    y_.cagir(nb, "add", sekme, "-text", " plaka ");
    // The tab shows the job's compensation as it stands (the ribbon may
    // have switched it since this window last confirmed it), so that OK
    // changes it only where the user changed it here.
    Json teknik_ayar = a.is_object() ? a : Json::object();
    // Set on a copy, so the job's settings stay as they are. The key is written even when the job
    // lacks it, so the tab is given a definite "off" instead of a missing value.
    teknik_ayar["kerf_aktif"] = kayit_dogru(a, "kerf_aktif", false);
    oto_teknik = std::make_unique<OtoTeknik>(y_, nb, teknik_ayar);
    y_.cagir(nb, "add", oto_teknik->cerceve(), "-text", " Otomatik teknik ");
    // Run once the tab exists, so that a job with the technique off opens with the tab already
    // hidden.
    _teknik_sekmesi();

    // Plate toolbar.
    const std::string arac = sekme + ".arac";
    y_.cagir("frame", arac, "-background", "white");
    y_.cagir("pack", arac, "-fill", "x", "-padx", 6, "-pady", 6);
    auto dugme = [&](const std::string& ad_, const std::string& metin, std::function<void()> k) {
        const std::string w = arac + "." + ad_;
        y_.cagir("button", w, "-text", metin, "-relief", "groove", "-background", "#F3F4F6", "-activebackground",
                 "#E0EAFB", "-font", tk::liste("Segoe UI", 10), "-foreground", "#111827", "-padx", 10, "-command",
                 y_.geri_cagri(w, std::move(k)));
        y_.cagir("pack", w, "-side", "left", "-padx", tk::liste(0, 6));
        return w;
    };
    dugme("ekle", "✚ ekle", [this] { _ekle(false); });
    const std::string mb = arac + ".artik";
    y_.cagir("menubutton", mb, "-text", "✚ Kalıntı (artık) plaka ▾", "-relief", "groove", "-background", "#F3F4F6",
             "-font", tk::liste("Segoe UI", 10), "-padx", 10, "-menu", mb + ".m");
    y_.cagir("menu", mb + ".m", "-tearoff", 0);
    y_.cagir(mb + ".m", "add", "command", "-label", "Artık plaka ekle (ölçü girerek)", "-command",
             y_.geri_cagri(mb + ".m", [this] { _ekle(true); }));
    // Whether a sketch window is available is read once, while the menu is built.
    y_.cagir(mb + ".m", "add", "command", "-label", "Levha çiz (şekilli artık plaka)…", "-state",
             levha_cizim_penceresi() ? "normal" : "disabled", "-command",
             y_.geri_cagri(mb + ".m", [this] { _levha_ciz(); }));
    y_.cagir(mb + ".m", "add", "command", "-label", "DXF dosyasından artık plaka…", "-command",
             y_.geri_cagri(mb + ".m", [this] { _artik_dxf(); }));
    y_.cagir("pack", mb, "-side", "left", "-padx", tk::liste(0, 6));
    dugme("sil", "━ sil", [this] { _sil(); });
    dugme("yukari", "▲ Yukarı", [this] { _tasi(-1); });
    dugme("asagi", "▼ Aşağıya", [this] { _tasi(1); });

    // Table and preview.
    const std::string govde = sekme + ".govde";
    y_.cagir("frame", govde, "-background", "white");
    y_.cagir("pack", govde, "-fill", "both", "-expand", 1, "-padx", 6, "-pady", tk::liste(0, 6));
    tuval = govde + ".tuval";
    y_.cagir("canvas", tuval, "-background", "white", "-width", 380, "-highlightthickness", 0);
    // Packed before the table, so the canvas keeps its width when the window is narrow and the
    // table takes what is left.
    y_.cagir("pack", tuval, "-side", "right", "-fill", "y", "-padx", tk::liste(10, 0));
    const std::string tf = govde + ".tablo";
    y_.cagir("frame", tf, "-background", "white");
    y_.cagir("pack", tf, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("ttk::style", "configure", "Gorev.Treeview", "-rowheight", 26, "-font", tk::liste("Segoe UI", 10));
    y_.cagir("ttk::style", "configure", "Gorev.Treeview.Heading", "-font", tk::liste("Segoe UI", 10));
    tv = tf + ".tv";
    y_.cagir("ttk::treeview", tv, "-columns", SUTUNLAR, "-show", "headings", "-selectmode", "browse", "-style",
             "Gorev.Treeview");
    // Each column at least as wide as its heading in the language shown
    // (a translated heading may be longer); the name column, which stretches, gives back what the
    // others grew, so the table keeps its width.
    std::vector<long long> gen(SUTUNLAR.size());
    long long artis = 0;
    for (std::size_t i = 0; i < SUTUNLAR.size(); ++i) {
        const long long baslik =
            y_.cagir("font", "measure", tk::liste("Segoe UI", 10), t(BASLIKLAR[i])).tam() + 14;
        // Example: if the "Kullan" heading measures 70 pixels, its column needs 84 instead of 52
        // and adds 32 to the excess; the name column then shrinks from 130 to 98. The name column
        // is never set below 80, so with very long headings the table does grow.
        gen[i] = std::max<long long>(GENISLIKLER[i], baslik);
        if (SUTUNLAR[i] != "ad") artis += gen[i] - GENISLIKLER[i];
    }
    for (std::size_t i = 0; i < SUTUNLAR.size(); ++i) {
        if (SUTUNLAR[i] == "ad") gen[i] = std::max<long long>(gen[i] - artis, 80);
        y_.cagir(tv, "heading", SUTUNLAR[i], "-text", BASLIKLAR[i], "-anchor", "w");
        y_.cagir(tv, "column", SUTUNLAR[i], "-width", gen[i], "-anchor", "w", "-stretch",
                 SUTUNLAR[i] == "ad" ? 1 : 0);
    }
    y_.cagir("pack", tv, "-fill", "both", "-expand", 1);
    y_.bagla(tv, "<<TreeviewSelect>>", [this](tk::Olay&) { _onizle(); });
    y_.bagla(tv, "<Double-1>", [this](tk::Olay& o) { _cift(o.x, o.y); });
    // Toggling a row's use happens on a single click. The event is marked as consumed only when
    // _tik really switched a row; clicks elsewhere keep their usual effect of selecting.
    y_.bagla(tv, "<Button-1>", [this](tk::Olay& o) {
        if (_tik(o.x, o.y)) o.kes = true;
    }, true);
    y_.bagla(tv, "<Delete>", [this](tk::Olay&) { _sil(); });
    // Also brings the first real drawing: until the canvas is laid out Tk reports a tiny width,
    // and _onizle stops below 50 pixels.
    y_.bagla(tuval, "<Configure>", [this](tk::Olay&) { _onizle(); });

    // A binding on a toplevel also fires for the widgets inside it, hence the test on the widget's
    // path. While a cell editor is open, Enter belongs to the cell and must not close the window.
    y_.bagla(pen, "<Return>", [this](tk::Olay& o) {
        if (o.widget.rfind(pen, 0) != 0) return;
        if (_duzenleyici) return;
        _tamam();
    });
    y_.bagla(pen, "<Escape>", [this](tk::Olay& o) {
        if (o.widget.rfind(pen, 0) != 0) return;
        _iptal();
    });

    // From here on the rows are the window's own copy; cancelling simply drops them.
    satirlar = plaka_satirlari(is_);
    _listele(0);
    // The name is selected so that typing replaces it. Failing to get the focus is no reason not
    // to open.
    try {
        y_.cagir("focus", ad_giris);
        y_.cagir(ad_giris, "selection", "range", 0, "end");
    } catch (const TkHatasi&) {
    }
    grab_al(y_, pen);
}

// The editor and the number boxes are released before _kapat destroys the window, while their
// widgets still exist.
YuvaGorevi::~YuvaGorevi() {
    *canli_ = false;
    // The cell editor's timers go with it.
    _duzenleyici.reset();
    oto_teknik.reset();
    kalinlik_kutu.reset();
    aralik_kutu.reset();
    _kapat();
}

std::string YuvaGorevi::duzenleyici_girisi() const { return _duzenleyici ? _duzenleyici->giris : ""; }

// Destroys the window and returns the grab to its former holder. A failing destroy is swallowed so
// that the grab is still given back. It runs again from the destructor after OK or Cancel: the
// window is then gone and the remembered name is empty.
void modal_kapat(tk::Yorumlayici& y, const std::string& pen, std::string& onceki) {
    try {
        if (!pen.empty() && y.var_mi(pen)) y.cagir("destroy", pen);
    } catch (const TkHatasi&) {
    }
    grab_geri_ver(y, onceki);
    onceki.clear();
}

void YuvaGorevi::_kapat() {
    _duzenleyici.reset();
    modal_kapat(y_, pen, onceki_grab_);
}

// Blocks in Tk's event loop until the window is destroyed, while events go on being handled. The
// result must therefore be set before the window is closed, as _tamam and _iptal do. If the window
// is already gone it returns at once.
bool YuvaGorevi::bekle() {
    if (y_.var_mi(pen)) y_.cagir("tkwait", "window", pen);
    return sonuc;
}

// The log receives the full text; the message box gets at most 600 characters so that it stays
// readable.
void YuvaGorevi::_hata(const std::exception& e) {
    const std::string metin = e.what();
    if (hata_logu) hata_logu("HATA: " + metin);
    std::string kisa;
    std::size_t n = 0;
    for (std::size_t i = 0; i < metin.size(); ++i) {
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // not counted. The loop stops at the first byte of character 601, so a letter of two or
        // more bytes is not cut in half.
        if ((static_cast<unsigned char>(metin[i]) & 0xC0) != 0x80 && n++ == 600) break;
        kisa += metin[i];
    }
    // When a mesaj function is set it replaces the Tk message box, here and for the window's other
    // messages.
    if (mesaj)
        mesaj("hata", "Hata", kisa);
    else
        y_.cagir("tk_messageBox", "-parent", pen, "-icon", "error", "-title", "Hata", "-message", kisa);
}

// The OK path. All checks run before gorev_uygula, so a refused entry leaves the job as it was and
// the window open. An exception is shown by _hata instead of escaping into Tk's event loop.
void YuvaGorevi::_tamam() {
    try {
        if (_duzenleyici) {
            // A cell still being edited counts as confirmed by OK. If its value is refused,
            // _kaydet has already warned, and OK stops here.
            if (!_kaydet(_duzenleyici, false)) return;
            // Takes the focus off the closed editor and lets the idle work run, which includes the
            // widget removal queued by _kaldir.
            y_.cagir("focus", pen);
            y_.guncelle_bosta();
        }
        GorevAlanlari a{v->ad.al(), v->malzeme.al(), v->kalinlik.al(), v->gaz.al(), v->aralik.al(), v->teknik.al(),
                        Json::object(), teknik_basta};
        std::string h = gorev_hatasi(a, satirlar);
        // The tab is checked only while the technique is on; otherwise a bad value on a hidden tab
        // would block OK without the user being able to see it.
        if (h.empty() && a.teknik && oto_teknik) h = oto_teknik->hata();
        if (h.empty()) h = gorev_levha_hatasi(is_, satirlar);
        if (!h.empty()) {
            if (mesaj)
                mesaj("uyari", "Yuva görevi", h);
            else
                y_.cagir("tk_messageBox", "-parent", pen, "-icon", "warning", "-title", "Yuva görevi", "-message", h);
            return;
        }
        // Read only after hata() found nothing to report; with the technique off the values stay
        // an empty object and gorev_uygula ignores them.
        if (a.teknik && oto_teknik) a.teknik_degerleri = oto_teknik->oku();
        kaynak = gorev_uygula(is_, a, satirlar);
        sonuc = true;
        _kapat();
    } catch (const std::exception& e) {
        _hata(e);
    }
}

void YuvaGorevi::_iptal() {
    sonuc = false;
    _kapat();
}

// Shows or hides the technique tab to match the check box. The tab is hidden, not destroyed, so
// values typed there survive switching off and on again.
void YuvaGorevi::_teknik_sekmesi() {
    if (!oto_teknik) return;
    try {
        const std::string c = oto_teknik->cerceve();
        if (v->teknik.al()) {
            y_.cagir(nb, "tab", c, "-state", "normal");
        } else {
            // If the technique tab is in front, the plate tab (index 0) is brought forward before
            // the other is hidden.
            if (y_.cagir(nb, "select").metin() == c) y_.cagir(nb, "select", 0);
            y_.cagir(nb, "tab", c, "-state", "hidden");
        }
    } catch (const TkHatasi&) {
    }
}

// Rebuilds the whole table from the rows. Each item's id is its row index, and _secili, _tik and
// _cift turn the id back into an index, so any change in the order or number of rows must be
// followed by this call.
void YuvaGorevi::_listele(std::optional<int> sec) {
    y_.cagir(tv, "delete", y_.cagir(tv, "children", "").metinler());
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        std::vector<std::string> m = plaka_satir_metni(satirlar[i], i);
        y_.cagir(tv, "insert", "", "end", "-id", std::to_string(i), "-values", m);
    }
    if (sec && !satirlar.empty()) {
        // Clamps the wanted row to the list: after deleting the last of three rows, index 2 is
        // asked for, two rows remain and row 1 is selected.
        const int k = std::max(std::min(*sec, static_cast<int>(satirlar.size()) - 1), 0);
        y_.cagir(tv, "selection", "set", std::to_string(k));
        y_.cagir(tv, "see", std::to_string(k));
    }
    _onizle();
}

// The selected row's index, or nothing without a selection. Callers still compare it with the
// number of rows.
std::optional<int> YuvaGorevi::_secili() const {
    const std::vector<std::string> s = y_.cagir(tv, "selection").metinler();
    if (s.empty()) return std::nullopt;
    try {
        return std::stoi(s.front());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Adds a row and opens its first useful cell. The margin comes from the selected row, and so does
// the size of a normal plate; with nothing selected the row type's defaults apply. A remnant
// starts as one piece of 1000 x 1000 and opens on "x", because its real size has to be typed. The
// source index stays unset: no earlier result belongs to it.
void YuvaGorevi::_ekle(bool artik) {
    PlakaSatiri taban;
    if (auto i = _secili(); i && *i < static_cast<int>(satirlar.size())) taban = satirlar[static_cast<std::size_t>(*i)];
    PlakaSatiri s;
    if (artik) {
        const auto n = std::count_if(satirlar.begin(), satirlar.end(), [](const PlakaSatiri& r) { return r.artik; });
        // a name the program gives is stored in the language shown
        s.ad = artik_adi(std::to_string(n + 1));
        s.x = s.y = 1000.0;
        s.adet = 1;
    } else {
        s.ad = plaka_adi(std::to_string(satirlar.size() + 1));
        s.x = taban.x;
        s.y = taban.y;
    }
    s.marj = taban.marj;
    s.artik = artik;
    satirlar.push_back(s);
    const int i = static_cast<int>(satirlar.size()) - 1;
    // The table must show the new row before _duzenle runs, which asks Tk for the position of its
    // cell.
    _listele(i);
    _duzenle(i, artik ? "x" : "ad");
}

// Deletes the selected row, except the last remaining one. Results on a deleted plate are not
// looked at here; gorev_levha_hatasi does that on OK.
void YuvaGorevi::_sil() {
    const std::optional<int> i = _secili();
    if (!i || *i >= static_cast<int>(satirlar.size())) return;
    if (satirlar.size() == 1) {
        if (mesaj)
            mesaj("bilgi", "Plaka", "En az bir plaka olmalı.");
        else
            y_.cagir("tk_messageBox", "-parent", pen, "-icon", "info", "-title", "Plaka", "-message",
                     "En az bir plaka olmalı.");
        return;
    }
    satirlar.erase(satirlar.begin() + *i);
    // The same index now means the row that moved up into the gap; _listele clamps it when the
    // deleted row was the last.
    _listele(*i);
}

// Swaps the row with its neighbour; at either end nothing happens. The source index moves along
// with the row, so results still follow their plate after reordering.
void YuvaGorevi::_tasi(int yon) {
    const std::optional<int> i = _secili();
    if (!i) return;
    const int j = *i + yon;
    if (j < 0 || j >= static_cast<int>(satirlar.size())) return;
    std::swap(satirlar[static_cast<std::size_t>(*i)], satirlar[static_cast<std::size_t>(j)]);
    _listele(j);
}

// Toggles the use of a row when its "Kullan" cell was clicked and says whether it did. Clicks on
// headings or on the empty area are not in the "cell" region and return false.
bool YuvaGorevi::_tik(int x, int yy) {
    if (y_.cagir(tv, "identify", "region", x, yy).metin() != "cell") return false;
    const std::string sutun = y_.cagir(tv, "identify", "column", x, yy).metin();
    const std::string oge = y_.cagir(tv, "identify", "item", x, yy).metin();
    if (oge.empty() || sutun != "#2") return false;
    const int i = std::stoi(oge);
    if (i < 0 || i >= static_cast<int>(satirlar.size())) return false;
    satirlar[static_cast<std::size_t>(i)].aktif = !satirlar[static_cast<std::size_t>(i)].aktif;
    _listele(i);
    return true;
}

void YuvaGorevi::_cift(int x, int yy) {
    const std::string oge = y_.cagir(tv, "identify", "item", x, yy).metin();
    const std::string sutun = y_.cagir(tv, "identify", "column", x, yy).metin();
    if (oge.empty() || sutun.size() < 2) return;
    // Tk names columns "#1", "#2" and so on: "#4" gives 4 - 1 = 3, which is "x".
    const int k = std::atoi(sutun.c_str() + 1) - 1;
    if (k < 0 || k >= static_cast<int>(SUTUNLAR.size())) return;
    const std::string& alan = SUTUNLAR[static_cast<std::size_t>(k)];
    if (alan == "no" || alan == "kullan") return;
    const int i = std::stoi(oge);
    if (i < 0 || i >= static_cast<int>(satirlar.size())) return;
    const PlakaSatiri& s = satirlar[static_cast<std::size_t>(i)];
    // The size of a shaped plate follows from its outline, so typing a new x or y would make the
    // two disagree. A shape with a stored sketch opens the sketch window instead; one without it
    // only gets a message.
    if ((alan == "x" || alan == "y") && s.sekil && !s.sekil->is_null() && !s.sekil->empty()) {
        if (s.sekil->is_object() && s.sekil->contains("eskiz") && !(*s.sekil)["eskiz"].is_null() &&
            !(*s.sekil)["eskiz"].empty()) {
            _levha_ciz(i);
            return;
        }
        const char* m = "Bu plakanın şekli DXF'ten alındı; ölçüsü buradan değiştirilemez.";
        if (mesaj)
            mesaj("bilgi", "Plaka", m);
        else
            y_.cagir("tk_messageBox", "-parent", pen, "-icon", "info", "-title", "Plaka", "-message", m);
        return;
    }
    _duzenle(i, alan);
}

// Lays an entry or a number box exactly over a cell and wires its keys. Enter stores, Tab stores
// and goes on to the next cell, Escape drops the text.
void YuvaGorevi::_duzenle(int i, const std::string& alan) {
    if (i < 0 || i >= static_cast<int>(satirlar.size())) return;
    // Only one editor exists at a time; one still open at this point is cancelled and its text is
    // not stored.
    if (_duzenleyici) _vazgec(_duzenleyici);
    const std::string oge = std::to_string(i);
    // Tk gives no box for a row that is scrolled out of view, so the row is brought into view and
    // the layout brought up to date before the box is asked for. If there is still none, no editor
    // opens.
    y_.cagir(tv, "see", oge);
    y_.guncelle_bosta();
    const auto k = std::find(SUTUNLAR.begin(), SUTUNLAR.end(), alan) - SUTUNLAR.begin();
    const std::vector<std::string> kutu =
        y_.cagir(tv, "bbox", oge, "#" + std::to_string(k + 1)).metinler();
    if (kutu.size() < 4) return;
    const int bx = std::stoi(kutu[0]), by = std::stoi(kutu[1]), bw = std::stoi(kutu[2]), bh = std::stoi(kutu[3]);
    const PlakaSatiri& s = satirlar[static_cast<std::size_t>(i)];
    std::string ilk;
    if (alan == "ad") ilk = gosterilen_stok_adi(s.ad);  // as its row shows it
    else if (alan == "x") ilk = g(s.x);
    else if (alan == "y") ilk = g(s.y);
    else if (alan == "marj") ilk = g(s.marj);
    else if (alan == "adet") ilk = s.adet ? std::to_string(*s.adet) : "";

    auto d = std::make_shared<Duzenleyici>();
    d->i = i;
    d->alan = alan;
    d->sayi = alan != "ad";
    d->ilk = ilk;
    // Each editor gets a fresh path, because the previous one is destroyed only on a later idle
    // turn and may still exist when Tab opens the next cell.
    static unsigned sayac = 0;
    const std::string yol = tv + ".duz" + std::to_string(++sayac);
    if (d->sayi) {
        // An unlimited count reads as the cell shows it, in the language
        // shown; any word that is not a number stores unlimited.
        if (ilk.empty() && alan == "adet") ilk = d->ilk = t("Sonsuz");
        d->var = std::make_unique<tk::Degisken<std::string>>(y_.degisken<std::string>(ilk));
        SayiKutusu::Secenek sk;
        sk.textvariable = d->var->ad();
        sk.width = 6;
        sk.font_boyut = 10;
        d->kutu = std::make_unique<SayiKutusu>(y_, yol, sk);
        if (alan == "adet") d->kutu->hizli({t("Sonsuz"), "1", "2", "5", "10", "20", "50", "100"});
        y_.cagir("place", yol, "-x", bx, "-y", by, "-width", bw, "-height", bh);
        d->giris = d->kutu->giris();
        d->dis = yol;
    } else {
        y_.cagir("ttk::entry", yol, "-font", tk::liste("Segoe UI", 10));
        y_.cagir(yol, "insert", 0, ilk);
        y_.cagir("place", yol, "-x", bx, "-y", by, "-width", bw, "-height", bh);
        d->giris = d->dis = yol;
    }
    y_.cagir(d->giris, "selection", "range", 0, "end");
    y_.cagir("focus", d->giris);
    _duzenleyici = d;
    // The bindings hold the editor weakly, so they do not keep it alive; after its removal the
    // lock fails and a late event does nothing.
    std::weak_ptr<Duzenleyici> w = d;
    y_.bagla(d->giris, "<Return>", [this, w](tk::Olay& o) {
        o.kes = true;
        if (auto d = w.lock()) _kaydet(d, false);
    });
    y_.bagla(d->giris, "<Tab>", [this, w](tk::Olay& o) {
        o.kes = true;
        if (auto d = w.lock()) _kaydet(d, true);
    });
    y_.bagla(d->giris, "<Escape>", [this, w](tk::Olay& o) {
        o.kes = true;
        if (auto d = w.lock()) _vazgec(d);
    });
    // Leaving the cell stores it. The name cell is stored at once, but a number cell can lose the
    // focus to its own keypad, so the decision is put off.
    y_.bagla(d->giris, "<FocusOut>", [this, w](tk::Olay&) {
        auto d = w.lock();
        if (!d || d->bitti) return;
        if (!d->sayi) {
            _kaydet(d, false);
            return;
        }
        // After 150 ms the value is stored unless the editor is finished, its keypad is open or
        // the focus has come back to the entry. If the focus cannot be asked for, odak stays empty
        // and counts as gone.
        d->bak_is = y_.sonra(150, [this, w] {
            auto d = w.lock();
            if (!d || d->bitti || (d->kutu && d->kutu->tus_takimi_acik())) return;
            std::string odak;
            try {
                odak = y_.cagir("focus").metin();
            } catch (const TkHatasi&) {
            }
            if (odak != d->giris) _kaydet(d, false);
        });
    });
    if (d->sayi) {
        d->kutu->komut([this, w] {
            if (auto d = w.lock()) _kaydet(d, false);
        });
        d->kutu->iptal([this, w] {
            if (auto d = w.lock()) _vazgec(d);
        });
        y_.cagir("bind", d->giris, "<KP_Enter>", "");
        // The keypad opens 60 ms later. An editor closed in the meantime is left alone, as the
        // checks inside see.
        d->ac_is = y_.sonra(60, [w] {
            auto d = w.lock();
            if (d && !d->bitti && d->kutu) d->kutu->ac();
        });
    }
}

// Closes the editor and stores its text in the row. False means only that a value was refused with
// a warning; text that is simply no number keeps the old value and still returns true, as does an
// editor that was already finished.
bool YuvaGorevi::_kaydet(std::shared_ptr<Duzenleyici> d, bool sonraki) {
    if (!d || d->bitti) return true;
    // Set before the widget goes, because losing the focus during removal would otherwise store
    // the cell a second time.
    d->bitti = true;
    // The text, row and column are taken before _kaldir, which closes the editor they come from.
    const std::string v_ = kirp(d->kutu ? d->kutu->get() : y_.cagir(d->giris, "get").metin());
    const int i = d->i;
    const std::string alan = d->alan;
    _kaldir(d);
    // The row may have been deleted while its editor was open; there is then nothing to store
    // into.
    if (i >= static_cast<int>(satirlar.size())) return true;
    PlakaSatiri& s = satirlar[static_cast<std::size_t>(i)];
    const SayiOkumasi okuma = yazilan_sayi_oku(v_, {"mm"});
    const std::optional<double> n = okuma.deger;
    // A size or margin the save refuses, or one that leaves no usable
    // plate, is refused as the plate change dialog refuses it; the old
    // value stays. So does a text that reads two ways, saying so.
    std::string red = alan != "ad" && v_ != kirp(d->ilk) ? okuma.hata : std::string();
    // Tests the size and margin the row would have, and leaves the reason in red as a side effect.
    // It is called last in the conditions below, so only a number already in range reaches it.
    auto sigarsa = [&](double x, double yy, double marj) {
        red = plaka_olcu_hatasi(x, yy, marj);
        return red.empty();
    };
    // The cell shows the value in six digits: confirmed unchanged, the
    // stored value stays as it is (12345.67 does not become 12345.7).
    if (v_ == kirp(d->ilk)) {
        // nothing typed: nothing to store
    } else if (alan == "ad") {
        if (!v_.empty()) s.ad = v_;
    } else if (alan == "adet") {
        // An empty cell, "Sonsuz" (as the cell and its quick value show it)
        // or a count of 0 or less is unlimited; a typo ("1O", "1 5") is no
        // count and keeps the one the row had.
        const std::string k = kucuk(v_);
        // Counts above 2147483647 are capped at it, since converting a larger double to int is
        // undefined.
        if (v_.empty() || k.rfind("sons", 0) == 0 || k == kucuk(t("Sonsuz")) || (n && *n <= 0))
            s.adet.reset();
        else if (n)
            s.adet = static_cast<int>(std::min(*n, 2147483647.0));
    } else if (alan == "x" || alan == "y") {
        // A size must be above zero: anything else keeps the old value.
        if (n && *n > 0 && sigarsa(alan == "x" ? *n : s.x, alan == "y" ? *n : s.y, s.marj))
            (alan == "x" ? s.x : s.y) = *n;
    } else if (alan == "marj") {
        // A margin of 0 is allowed, a negative one keeps the old value. The new margin is tested
        // against the row's current size.
        if (n && *n >= 0 && sigarsa(s.x, s.y, *n)) s.marj = *n;
    }
    // Redrawn before the warning, so the cell already shows the kept value while the message is
    // open.
    _listele(i);
    if (!red.empty()) {
        _plaka_uyarisi(red);
        return false;
    }
    if (sonraki) {
        // The path Tab takes through a row, which leaves out the number and use columns. After
        // "adet" it ends instead of going to the next row.
        static const std::vector<std::string> sira{"ad", "x", "y", "marj", "adet"};
        auto it = std::find(sira.begin(), sira.end(), alan);
        if (it != sira.end() && it + 1 != sira.end()) _duzenle(i, *(it + 1));
    }
    return true;
}

void YuvaGorevi::_plaka_uyarisi(const std::string& metin) {
    if (mesaj)
        mesaj("uyari", "Plaka", metin);
    else
        y_.cagir("tk_messageBox", "-parent", pen, "-icon", "warning", "-title", "Plaka", "-message", metin);
}

// Closes the editor without storing. Marking it finished first keeps the loss of focus that
// follows from storing the text after all.
void YuvaGorevi::_vazgec(std::shared_ptr<Duzenleyici> d) {
    if (!d || d->bitti) return;
    d->bitti = true;
    _kaldir(d);
}

void YuvaGorevi::_kaldir(const std::shared_ptr<Duzenleyici>& d) {
    // Cleared only if this is still the current editor, so that removing an older one cannot drop
    // a newer one.
    if (_duzenleyici == d) _duzenleyici.reset();
    d->ac_is.iptal();
    d->bak_is.iptal();
    // The widget goes on the next idle turn: this may run inside its own binding.
    y_.bosta([this, d, canli = std::weak_ptr<bool>(canli_)] {
        // The queued job can outlive the window object. The weak pointer has expired by then, and
        // the job returns before touching any member. The captured d keeps the editor itself alive
        // until this turn.
        if (canli.expired()) return;
        d->kutu.reset();
        try {
            if (y_.var_mi(d->dis)) y_.cagir("destroy", d->dis);
        } catch (const TkHatasi&) {
        }
    }).birak();
}

// Adds a remnant from a drawing file. A cancelled file dialog gives an empty path and ends the
// action; dosya_sorusu, when set, supplies the path in place of the dialog.
void YuvaGorevi::_artik_dxf() {
    std::string yol;
    if (dosya_sorusu) {
        yol = dosya_sorusu();
    } else {
        std::vector<tk::Nesne> turler{tk::liste("Çizim", CIZIM_DESENI), tk::liste("DXF", "*.dxf")};
        yol = y_.cagir("tk_getOpenFile", "-parent", pen, "-title", "Artık plaka çizimi (" + std::string(CIZIM_ADI) + ")",
                       "-filetypes", turler)
                  .metin();
        // The file dialog is a window of its own, so the grab is taken again once it has closed.
        grab_al(y_, pen);
    }
    if (yol.empty()) return;
    // A drawing carries no margin, so the first row's is used, or 3 when there are no rows.
    const double marj = satirlar.empty() ? 3.0 : satirlar.front().marj;
    auto goster = [&](const char* tur, const std::string& m) {
        if (mesaj)
            mesaj(tur, "Artık plaka", m);
        else
            y_.cagir("tk_messageBox", "-parent", pen, "-icon", std::string(tur) == "hata" ? "error" : "warning",
                     "-title", "Artık plaka", "-message", m);
    };
    std::optional<PlakaSatiri> s;
    try {
        s = artik_plaka_dosyadan(yol, marj);
    } catch (const std::exception& e) {
        goster("hata", std::string("Dosya okunamadı:\n") + e.what());
        return;
    }
    // A file that was read but holds no usable outline is a warning; one that could not be read
    // was reported as an error above.
    if (!s) {
        goster("uyari", "Çizimde kapalı bir plaka konturu bulunamadı.");
        return;
    }
    satirlar.push_back(std::move(*s));
    _listele(static_cast<int>(satirlar.size()) - 1);
}

// Draws a plate in the sketch window: with i the row is edited, without it a new remnant is added.
// The rows change only after the window has returned a result whose size is accepted.
void YuvaGorevi::_levha_ciz(std::optional<int> i) {
    auto& pencere = levha_cizim_penceresi();
    if (!pencere) return;
    if (i && (*i < 0 || *i >= static_cast<int>(satirlar.size()))) return;
    std::string ad;
    std::optional<int> adet = 1;
    std::optional<Json> sekil;
    if (i) {
        const PlakaSatiri& s = satirlar[static_cast<std::size_t>(*i)];
        ad = s.ad;
        // The sketch window is given a real count, so an unlimited plate or one with a count of 0
        // opens with 1.
        adet = s.adet && *s.adet > 0 ? *s.adet : 1;
        sekil = s.sekil;
    } else {
        ad = artik_adi(std::to_string(
            std::count_if(satirlar.begin(), satirlar.end(), [](const PlakaSatiri& r) { return r.artik; }) + 1));
    }
    const std::optional<Json> r = pencere(y_, pen, ad, adet, sekil);
    grab_al(y_, pen);  // the sketch window held the grab: it comes back here
    if (!r || !r->is_object()) return;
    const Json& d = *r;
    // A copy of the old row, not a reference: it supplies the margin and the size to fall back on,
    // and for a new plate there is no row yet.
    PlakaSatiri eski = i ? satirlar[static_cast<std::size_t>(*i)] : PlakaSatiri{};
    if (!i) eski.marj = satirlar.empty() ? 3.0 : satirlar.front().marj;
    const double g0 = kayit_sayisi(d, "g", eski.x), h0 = kayit_sayisi(d, "y", eski.y);
    // A size that is missing, zero or negative in the result keeps the row's former one.
    const double g = g0 > 0 ? g0 : eski.x, h = h0 > 0 ? h0 : eski.y, marj = eski.marj;
    // A drawn size is held to the rule a typed one is: refused, the row
    // stays as it was (a new one is not added).
    if (std::string red = plaka_olcu_hatasi(g, h, marj); !red.empty()) {
        _plaka_uyarisi(red);
        return;
    }
    if (!i) {
        PlakaSatiri yeni;
        yeni.marj = marj;
        yeni.artik = true;
        satirlar.push_back(yeni);
        i = static_cast<int>(satirlar.size()) - 1;
    }
    // The reference is taken only after the new row was added, since push_back may move the rows
    // in memory.
    PlakaSatiri& s = satirlar[static_cast<std::size_t>(*i)];
    s.ad = kayit_metni(d, "ad", s.ad);
    s.x = g;
    s.y = h;
    if (d.contains("adet") && d["adet"].is_number()) s.adet = d["adet"].get<int>();
    if (d.contains("sekil") && d["sekil"].is_object()) s.sekil = d["sekil"];
    _listele(*i);
}

// Redraws the selected plate to scale with its margin, size and axes. Without a valid selection,
// or before the canvas has its real width, the canvas is left empty.
void YuvaGorevi::_onizle() {
    if (!y_.var_mi(tuval)) return;
    y_.cagir(tuval, "delete", "all");
    const std::optional<int> i = _secili();
    const double W = static_cast<double>(y_.cagir("winfo", "width", tuval).tam());
    const double H = static_cast<double>(y_.cagir("winfo", "height", tuval).tam());
    if (!i || *i >= static_cast<int>(satirlar.size()) || W < 50) return;
    const PlakaSatiri& s = satirlar[static_cast<std::size_t>(*i)];
    const double X = s.x, Y = s.y, marj = s.marj;
    y_.cagir(tuval, "create", "line", 12, 36, 36, 36, "-fill", TURUNCU, "-dash", tk::liste(8, 4), "-width", 2);
    y_.cagir(tuval, "create", "text", 42, 36, "-text", "Marj", "-anchor", "w", "-fill", TURUNCU, "-font",
             tk::liste("Segoe UI", 10));
    const double ust = 70, alt = H - 130;
    // One scale for both directions, so the plate keeps its proportions. On a 380 x 500 canvas the
    // free area is 260 x 300; a 3000 x 1500 plate gets min(0.087, 0.2) = 0.087 and is drawn about
    // 260 x 130, starting near (60, 155). The floor of 40 keeps the scale positive on a very low
    // canvas.
    const double k = std::min((W - 120) / X, std::max(40.0, alt - ust) / Y);
    const double w = X * k, h = Y * k, x0 = (W - w) / 2, y0 = ust + (alt - ust - h) / 2;
    // The drawn margin is at most a quarter of the shorter side, so the inner rectangle cannot
    // vanish, and at least 4 pixels when there is a margin: at the scale above 10 mm would be
    // under one pixel. A margin of 0 draws no gap.
    double m = std::min(marj * k, std::min(w, h) / 4);
    m = marj > 0 ? std::max(m, 4.0) : 0.0;
    const bool sekilli = s.sekil && s.sekil->is_object() && s.sekil->contains("dis");
    if (sekilli) {
        // Converts plate points to canvas points. Canvas y grows downwards and plate y upwards, so
        // y is measured from the bottom edge: y = 0 lands on y0 + h.
        auto ekran = [&](const Json& n) {
            std::vector<tk::Nesne> v_;
            for (const Json& p : n)
                if (p.is_array() && p.size() >= 2) {
                    v_.push_back(tk::Nesne::ondaliktan(x0 + p[0].get<double>() * k));
                    v_.push_back(tk::Nesne::ondaliktan(y0 + h - p[1].get<double>() * k));
                }
            return v_;
        };
        const Json& dis = (*s.sekil)["dis"];
        if (dis.size() >= 3) {
            // The usable area: the outline shrunk by the margin (the outline itself when nothing is left).
            Nokta_listesi n;
            for (const Json& q : dis)
                if (q.is_array() && q.size() >= 2) n.push_back({q[0].get<double>(), q[1].get<double>()});
            std::optional<Nokta_listesi> ic;
            try {
                ic = marj > 0 ? _ofset(n, -marj, true) : std::optional<Nokta_listesi>(n);
            } catch (const std::exception&) {
            }
            Json ic_j = Json::array();
            // Falls back to the outline when shrinking failed, threw or left fewer than three
            // points, so a polygon is drawn in any case.
            for (const velmorak::Nokta& q : ic && ic->size() >= 3 ? *ic : n) ic_j.push_back(Json::array({q.x, q.y}));
            y_.cagir(tuval, "create", "polygon", ekran(ic_j), "-fill", "#CFF5EE", "-outline", "#4B5563");
            y_.cagir(tuval, "create", "polygon", ekran(dis), "-fill", "", "-outline", TURUNCU, "-dash",
                     tk::liste(8, 4), "-width", 2);
        }
        // Holes are painted white after the usable area; drawn earlier, they would be covered by
        // its fill.
        if (s.sekil->contains("delikler") && (*s.sekil)["delikler"].is_array())
            for (const Json& d : (*s.sekil)["delikler"])
                if (d.size() >= 3)
                    y_.cagir(tuval, "create", "polygon", ekran(d), "-fill", "white", "-outline", TURUNCU, "-dash",
                             tk::liste(4, 3), "-width", 1.5);
    } else {
        y_.cagir(tuval, "create", "rectangle", x0 + m, y0 + m, x0 + w - m, y0 + h - m, "-fill", "#CFF5EE", "-outline",
                 "#4B5563");
        y_.cagir(tuval, "create", "rectangle", x0, y0, x0 + w, y0 + h, "-outline", TURUNCU, "-dash", tk::liste(8, 4),
                 "-width", 2);
    }
    const tk::Nesne yazi = tk::liste("Segoe UI", 10);
    for (auto [px, py] : {std::pair{x0 + w / 2, y0 - 10}, std::pair{x0 + w / 2, y0 + h + 12},
                          std::pair{x0 - 12, y0 + h / 2}, std::pair{x0 + w + 12, y0 + h / 2}})
        y_.cagir(tuval, "create", "text", px, py, "-text", g(marj), "-fill", TURUNCU, "-font", yazi);
    y_.cagir(tuval, "create", "text", x0 + w / 2, y0 + h / 2, "-text", g(X) + " × " + g(Y), "-fill", "#065F46",
             "-font", tk::liste("Segoe UI Semibold", 11));
    // The axes start at the bottom left with Y pointing up, matching the flipped y of shaped
    // plates.
    const double ex = 20, ey = H - 30;
    y_.cagir(tuval, "create", "line", ex, ey, ex + 70, ey, "-fill", "black", "-width", 1);
    y_.cagir(tuval, "create", "line", ex, ey, ex, ey - 70, "-fill", "black", "-width", 1);
    y_.cagir(tuval, "create", "text", ex, ey - 80, "-text", "Y", "-font", yazi);
    y_.cagir(tuval, "create", "text", ex + 80, ey, "-text", "X", "-font", yazi);
    y_.cagir(tuval, "create", "text", ex, ey + 16, "-text", "Makine koordinat sistemi", "-anchor", "w", "-font",
             tk::liste("Segoe UI", 9));
}

// Opens the window, waits for it and returns true only after OK. The list of source plates is
// handed out only in that case, so after a cancel the caller's list is untouched; kaynak may be
// null. The log function is set before waiting, so errors during the dialog reach it.
bool yuva_gorevi(tk::Yorumlayici& y, const std::string& ust, Is& is_, std::optional<std::string> onerilen_ad,
                 bool yeni, std::vector<std::optional<int>>* kaynak, std::function<void(const std::string&)> hata_logu) {
    YuvaGorevi p(y, ust, is_, std::move(onerilen_ad), yeni);
    p.hata_logu = std::move(hata_logu);
    const bool s = p.bekle();
    if (s && kaynak) *kaynak = p.kaynak;
    return s;
}

}  // namespace velmorak::dialogs
