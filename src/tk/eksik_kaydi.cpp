#include "tk/eksik_kaydi.h"

#include "core/dil.h"
#include "tk/yorumlayici.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_set>

namespace velmorak::tk {

namespace {

std::atomic<bool> g_acik{false};

struct Kayit {
    std::mutex m;
    std::vector<std::string> sira;
    std::unordered_set<std::string> gorulen;
    std::vector<std::pair<std::string, std::string>> hepsi;
    std::unordered_set<std::string> hepsi_gorulen;
    std::vector<std::string> ham;
    std::unordered_set<std::string> ham_gorulen;
    std::vector<std::string> veri;
    std::unordered_set<std::string> veri_gorulen;
    std::vector<std::pair<std::string, std::string>> ipucu;
};

Kayit& kayit() {
    static Kayit k;
    return k;
}

// Whether the text holds a Latin letter (every Turkish word does); numbers,
// signs and empty texts are never misses.
bool harf_var(std::string_view s) {
    for (unsigned char c : s)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// Whether the text holds a letter of the Turkish alphabet that English
// lacks.
bool turkce_harf_var(std::string_view s) {
    static constexpr std::string_view HARFLER[] = {"ç", "Ç", "ğ", "Ğ", "ı", "İ", "ö", "Ö", "ş", "Ş", "ü", "Ü"};
    for (std::string_view h : HARFLER)
        if (s.find(h) != std::string_view::npos) return true;
    return false;
}

void kaydet(std::string_view metin, const std::string& gosterilen) {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    if (k.hepsi_gorulen.emplace(metin).second) k.hepsi.emplace_back(std::string(metin), gosterilen);
    if (gosterilen != metin || !harf_var(metin)) return;
    auto [it, yeni] = k.gorulen.emplace(metin);
    if (yeni) k.sira.push_back(*it);
}

// The headings of a table whose column is narrower than the heading's text
// (Tk cuts a heading without a mark).
void agac_basliklari(Yorumlayici& y, const std::string& w, std::vector<std::string>& r) {
    std::vector<std::string> sutunlar = y.cagir(w, "cget", "-displaycolumns").metinler();
    if (sutunlar.size() == 1 && sutunlar[0] == "#all") sutunlar = y.cagir(w, "cget", "-columns").metinler();
    const std::vector<std::string> goster = y.cagir(w, "cget", "-show").metinler();
    if (std::find(goster.begin(), goster.end(), "headings") == goster.end()) return;
    if (std::find(goster.begin(), goster.end(), "tree") != goster.end()) sutunlar.insert(sutunlar.begin(), "#0");
    // the font of the table style's headings, else Tk's heading font
    std::string stil = y.cagir(w, "cget", "-style").metin();
    if (stil.empty()) stil = "Treeview";
    std::string yazi = y.cagir("ttk::style", "lookup", stil + ".Heading", "-font").metin();
    if (yazi.empty()) yazi = y.cagir("ttk::style", "lookup", "Heading", "-font").metin();
    if (yazi.empty()) yazi = "TkHeadingFont";
    // Columns wider together than a table without a horizontal scrollbar
    // push the last ones out of sight (more than the few pixels of padding
    // a cell keeps after its text).
    long long toplam = 0;
    for (const std::string& c : sutunlar) toplam += y.cagir(w, "column", c, "-width").tam();
    if (y.cagir(w, "cget", "-xscrollcommand").metin().empty() && toplam > y.cagir("winfo", "width", w).tam() + 10)
        r.push_back(w + ": " + std::to_string(toplam) + " px of columns in " +
                    std::to_string(y.cagir("winfo", "width", w).tam()) + " px");
    for (const std::string& c : sutunlar) {
        const std::string metin = y.cagir(w, "heading", c, "-text").metin();
        if (metin.empty()) continue;
        const long long gen = y.cagir(w, "column", c, "-width").tam();
        // and the heading's border on both sides
        const long long ister = y.cagir("font", "measure", yazi, metin).tam() + 4;
        if (gen < ister) r.push_back(w + " [" + c + "]: " + metin);
    }
}

}  // namespace

void eksik_kaydi_ac(bool acik) {
    g_acik = acik;
}

bool eksik_kaydi_acik() {
    return g_acik.load(std::memory_order_relaxed);
}

std::vector<std::string> eksikler() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    return k.sira;
}

std::vector<std::pair<std::string, std::string>> gosterilenler() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    return k.hepsi;
}

void eksikleri_temizle() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    k.sira.clear();
    k.gorulen.clear();
    k.hepsi.clear();
    k.hepsi_gorulen.clear();
    k.ham.clear();
    k.ham_gorulen.clear();
    k.veri.clear();
    k.veri_gorulen.clear();
    k.ipucu.clear();
}

void agaci_gez(Yorumlayici& y, const std::string& kok,
               const std::function<void(const std::string& w, const std::string& sinif)>& f) {
    std::vector<std::string> sira{kok};
    while (!sira.empty()) {
        const std::string w = sira.back();
        sira.pop_back();
        if (!y.var_mi(w)) continue;
        for (const std::string& c : y.cagir("winfo", "children", w).metinler()) sira.push_back(c);
        f(w, y.cagir("winfo", "class", w).metin());
    }
}

std::vector<std::string> kirpik_metinler(Yorumlayici& y, const std::string& kok) {
    static const std::set<std::string> SINIFLAR{"TLabel", "TButton", "TCheckbutton", "TRadiobutton", "TMenubutton",
                                                "Label",  "Button",  "Checkbutton",  "Radiobutton",  "Menubutton"};
    static const std::set<std::string> ALANLAR{"TEntry", "TCombobox", "TSpinbox", "Entry", "Spinbox"};
    std::vector<std::string> r;
    agaci_gez(y, kok, [&](const std::string& w, const std::string& sinif) {
        if (sinif == "Treeview") {
            if (y.cagir("winfo", "viewable", w).mantik()) agac_basliklari(y, w, r);
            return;
        }
        if (ALANLAR.count(sinif)) {
            // A field shows its whole value when its view reaches the value's end.
            if (!y.cagir("winfo", "viewable", w).mantik()) return;
            const std::string deger = y.cagir(w, "get").metin();
            if (deger.empty()) return;
            if (y.betik("apply {{w} {lassign [$w xview] a b; expr {$a > 0 || $b < 1}}} " + w).mantik())
                r.push_back(w + ": " + deger);
            return;
        }
        if (!SINIFLAR.count(sinif)) return;
        if (!y.cagir("winfo", "viewable", w).mantik()) return;
        const std::string metin = y.betik("if {[catch {" + w + " cget -text} r]} {set r {}} {set r}").metin();
        if (metin.empty()) return;
        // A wrapping text asks the width it wraps at (or its longest line):
        // given less, its lines are cut at the right. One that asks a width
        // of its own in characters takes what it is given and is left out.
        const std::string sar = y.betik("if {[catch {" + w + " cget -wraplength} r]} {set r 0} {set r}").metin();
        if (!sar.empty() && sar != "0") {
            const std::string gen = y.betik("if {[catch {" + w + " cget -width} r]} {set r 0} {set r}").metin();
            if (!gen.empty() && gen != "0") return;
        }
        if (y.cagir("winfo", "width", w).tam() + 1 < y.cagir("winfo", "reqwidth", w).tam()) r.push_back(w + ": " + metin);
    });
    return r;
}

std::string goster(std::string_view metin) {
    std::string r = t(metin);
    if (g_acik.load(std::memory_order_relaxed)) kaydet(metin, r);
    return r;
}

void gosterileni_kaydet(std::string_view metin, const std::string& gosterilen) {
    if (!g_acik.load(std::memory_order_relaxed)) return;
    // The program hands texts it composed in English to t() again; one left
    // unchanged counts only when it is plainly Turkish.
    if (gosterilen == metin && !turkce_harf_var(metin)) return;
    kaydet(metin, gosterilen);
}

void ham_goster(std::string_view metin) {
    if (!g_acik.load(std::memory_order_relaxed) || !harf_var(metin)) return;
    veri_kaydet(metin);
    if (t(metin) == metin && !turkce_harf_var(metin)) return;
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    if (k.ham_gorulen.emplace(metin).second) k.ham.emplace_back(metin);
}

void veri_kaydet(std::string_view metin) {
    if (!g_acik.load(std::memory_order_relaxed) || !harf_var(metin)) return;
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    if (k.veri_gorulen.emplace(metin).second) k.veri.emplace_back(metin);
}

std::vector<std::string> veriler() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    return k.veri;
}

std::vector<std::string> ham_eksikler() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    return k.ham;
}

void ipucu_kaydet(std::string_view w, std::string_view metin) {
    // The check at the door judges a tooltip when it is made: it shows
    // only while the pointer rests on its widget.
    if (kapi_denetimi_acik())
        kapida_yargila(metin, t(metin), false, [&] { return "tooltip " + std::string(w); });
    if (!g_acik.load(std::memory_order_relaxed) || !harf_var(metin)) return;
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    k.ipucu.emplace_back(w, metin);
}

std::vector<std::pair<std::string, std::string>> ipuclari() {
    Kayit& k = kayit();
    std::lock_guard<std::mutex> l(k.m);
    return k.ipucu;
}

namespace {

struct Kapi {
    std::mutex m;
    std::shared_ptr<const KapiYargici> yargic;
    std::vector<KapiBulgusu> bulgular;
    std::unordered_set<std::string> gorulen;
};

Kapi& kapi() {
    static Kapi k;
    return k;
}

std::atomic<bool> g_kapi{false};

}  // namespace

void kapi_denetimi_kur(KapiYargici yargic) {
    Kapi& k = kapi();
    std::lock_guard<std::mutex> l(k.m);
    k.yargic = yargic ? std::make_shared<const KapiYargici>(std::move(yargic)) : nullptr;
    g_kapi = k.yargic != nullptr;
}

bool kapi_denetimi_acik() {
    return g_kapi.load(std::memory_order_relaxed);
}

std::vector<KapiBulgusu> kapi_bulgulari() {
    Kapi& k = kapi();
    std::lock_guard<std::mutex> l(k.m);
    return k.bulgular;
}

void kapi_bulgularini_temizle() {
    Kapi& k = kapi();
    std::lock_guard<std::mutex> l(k.m);
    k.bulgular.clear();
    k.gorulen.clear();
}

void kapida_yargila(std::string_view metin, std::string_view gosterilen, bool ham,
                    const std::function<std::string()>& nerede) {
    if (!g_kapi.load(std::memory_order_relaxed) || !harf_var(gosterilen)) return;
    std::shared_ptr<const KapiYargici> yargic;
    {
        Kapi& k = kapi();
        std::lock_guard<std::mutex> l(k.m);
        if (k.gorulen.count(std::string(gosterilen))) return;
        yargic = k.yargic;
    }
    if (!yargic) return;
    std::vector<std::string> turkce;
    if (ham && t(metin) != metin) turkce.emplace_back(metin);
    else turkce = (*yargic)(gosterilen);
    Kapi& k = kapi();
    std::lock_guard<std::mutex> l(k.m);
    if (!k.gorulen.emplace(gosterilen).second || turkce.empty()) return;
    k.bulgular.push_back({std::string(metin), std::string(gosterilen), std::move(turkce), nerede ? nerede() : ""});
}

}  // namespace velmorak::tk
