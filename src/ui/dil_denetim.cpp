// The checks of the English table and the never-translated kinds of text.
#include "ui/dil_denetim.h"

#include "core/dil.h"
#include "ui/dil.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace velmorak::dil {

namespace {

bool rakam(char c) {
    return c >= '0' && c <= '9';
}

bool ascii_harf(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The placeholders of a text, sorted: "{...}" without inner braces, or a
// printf conversion ("%s", "%d", "%.1f", "%-5i"...). Count choices
// ("{0|part|parts}") go to `secimler` in text order, each with the
// placeholders before it, when asked for, and are no placeholders.
std::vector<std::string> yerler(std::string_view s,
                                std::vector<std::pair<SayiSecimi, std::size_t>>* secimler = nullptr) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '{') {
            const std::size_t j = s.find_first_of("{}", i + 1);
            if (j != std::string_view::npos && s[j] == '}') {
                const std::string_view yer = s.substr(i, j - i + 1);
                if (const std::optional<SayiSecimi> c = sayi_secimi(yer)) {
                    if (secimler) secimler->emplace_back(*c, r.size());
                } else {
                    r.emplace_back(yer);
                }
                i = j + 1;
                continue;
            }
        } else if (s[i] == '%') {
            std::size_t j = i + 1;
            while (j < s.size() && std::string_view("-+ 0#").find(s[j]) != std::string_view::npos) ++j;
            while (j < s.size() && rakam(s[j])) ++j;
            if (j + 1 < s.size() && s[j] == '.' && rakam(s[j + 1])) {
                ++j;
                while (j < s.size() && rakam(s[j])) ++j;
            }
            if (j < s.size() && std::string_view("sdfi").find(s[j]) != std::string_view::npos) {
                r.emplace_back(s.substr(i, j - i + 1));
                i = j + 1;
                continue;
            }
        }
        ++i;
    }
    std::sort(r.begin(), r.end());
    return r;
}

bool bosluk(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view bas_bosluk(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && bosluk(s[i])) ++i;
    return s.substr(0, i);
}

std::string_view son_bosluk(std::string_view s) {
    std::size_t i = s.size();
    while (i > 0 && bosluk(s[i - 1])) --i;
    return s.substr(i);
}

std::size_t say(std::string_view s, std::string_view parca) {
    std::size_t n = 0;
    for (std::size_t i = s.find(parca); i != std::string_view::npos; i = s.find(parca, i + parca.size())) ++n;
    return n;
}

// Whether the code point just before / at byte `i` is a letter or digit.
bool harf_once(std::string_view s, std::size_t i) {
    if (i == 0) return false;
    int32_t k = static_cast<int32_t>(i);
    UChar32 c;
    U8_PREV(s.data(), 0, k, c);
    return c >= 0 && (u_isalnum(c) != 0);
}

bool harf_sonra(std::string_view s, std::size_t i) {
    if (i >= s.size()) return false;
    int32_t k = static_cast<int32_t>(i);
    UChar32 c;
    U8_NEXT(s.data(), k, static_cast<int32_t>(s.size()), c);
    return c >= 0 && (u_isalnum(c) != 0);
}

// Occurrences of `kelime` not joined to a letter or digit on either side.
std::size_t kelime_say(std::string_view s, std::string_view kelime) {
    std::size_t n = 0;
    for (std::size_t i = s.find(kelime); i != std::string_view::npos; i = s.find(kelime, i + 1))
        if (!harf_once(s, i) && !harf_sonra(s, i + kelime.size())) ++n;
    return n;
}

// Signs and units that stay as they are, and whole words that do.
constexpr std::array<std::string_view, 9> ISARETLER{"°", "Ø", "₺", "€", "×", "cm²", "m²", "mm²", "→"};
constexpr std::array<std::string_view, 10> ADLAR{"mm",     "kg",      "CypCut", "CypNest", "VELMORAK",
                                                 "DAXTERO", "DXF",    "DWG",    "PDF",     "G-code"};

// The leading symbols (arrows, shapes, dingbats, emoji) of a text after its
// leading blanks.
std::string_view bas_simge(std::string_view s) {
    s.remove_prefix(bas_bosluk(s).size());
    int32_t i = 0, son = 0;
    const int32_t n = static_cast<int32_t>(s.size());
    while (i < n) {
        UChar32 c;
        U8_NEXT(s.data(), i, n, c);
        if (!((c >= 0x2190 && c <= 0x2BFF) || c >= 0x1F300)) break;
        son = i;
    }
    return s.substr(0, static_cast<std::size_t>(son));
}

// Parts that must come back unchanged: shortcut letters "(T)", keys
// "Ctrl+S", file patterns "*.dxf" and file names "ayarlar.json".
std::vector<std::string> sabit_parcalar(std::string_view s) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] == '(' && s[i + 2] == ')' && ((s[i + 1] >= 'A' && s[i + 1] <= 'Z') || rakam(s[i + 1])))
            r.emplace_back(s.substr(i, 3));
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = i;
        while (j < s.size() && !bosluk(s[j]) && s[j] != '(' && s[j] != ')' && s[j] != ',' && s[j] != ';') ++j;
        std::string_view k = s.substr(i, j - i);
        while (!k.empty() && (k.back() == '.' || k.back() == ':')) k.remove_suffix(1);
        const bool tus = k.rfind("Ctrl+", 0) == 0 || k.rfind("Shift+", 0) == 0 || k.rfind("Alt+", 0) == 0;
        const std::size_t nokta = k.rfind('.');
        bool dosya = k.rfind("*.", 0) == 0;
        if (!dosya && nokta != std::string_view::npos && nokta > 0 && nokta + 1 < k.size()) {
            const std::string_view uz = k.substr(nokta + 1);
            static const std::set<std::string_view> UZANTILAR{"json", "dxf", "nrp2", "lxds", "pdf", "png",
                                                             "nc",   "txt", "csv",  "zip",  "svg", "dwg"};
            dosya = UZANTILAR.count(uz) > 0;
        }
        if (tus || dosya) r.emplace_back(k);
        i = j + 1;
    }
    std::sort(r.begin(), r.end());
    return r;
}

std::vector<std::string> etiketler(std::string_view s) {
    std::vector<std::string> r;
    for (std::size_t i = s.find('<'); i != std::string_view::npos; i = s.find('<', i + 1)) {
        const std::size_t j = s.find_first_of("<>", i + 1);
        if (j == std::string_view::npos || s[j] != '>') continue;
        // "<" followed by a letter, "/" or "!": a tag; "< 5" is a comparison
        if (i + 1 < s.size() && (ascii_harf(s[i + 1]) || s[i + 1] == '/' || s[i + 1] == '!'))
            r.emplace_back(s.substr(i, j - i + 1));
    }
    return r;
}

bool haric(std::string_view s) {
    return std::find(HARIC.begin(), HARIC.end(), s) != HARIC.end();
}

void satir_denetle(std::string_view tr, std::string_view en, std::vector<SatirHatasi>& h) {
    auto ekle = [&](std::string neden) { h.push_back({std::string(tr), std::string(en), std::move(neden)}); };
    if (haric(tr)) ekle("hiç çevrilmeyen marka metni tabloda");
    if (en.empty() && !tr.empty()) ekle("İngilizcesi boş");
    std::vector<std::pair<SayiSecimi, std::size_t>> secim_tr, secim_en;
    const std::vector<std::string> yer_tr = yerler(tr, &secim_tr), yer_en = yerler(en, &secim_en);
    if (yer_tr != yer_en) ekle("yer tutucular aynı değil");
    if (!secim_tr.empty()) ekle("Türkçede sayı seçimi var");
    for (const auto& [c, once] : secim_en)
        if (c.ad.empty() ? once == 0
                         : std::find(yer_tr.begin(), yer_tr.end(), "{" + std::string(c.ad) + "}") == yer_tr.end())
            ekle("sayı seçiminin yer tutucusu yok: {" + std::string(c.ad) + "|" + std::string(c.tekil) + "|" +
                 std::string(c.cogul) + "}");
    if (bas_bosluk(tr) != bas_bosluk(en)) ekle("baştaki boşluklar/satır sonları aynı değil");
    if (son_bosluk(tr) != son_bosluk(en)) ekle("sondaki boşluklar/satır sonları aynı değil");
    const std::size_t tr_satir = say(tr, "\n"), en_satir = say(en, "\n");
    // A two-line ribbon caption may become one English word.
    const bool tek_kelime = tr_satir == 1 && en_satir == 0 && en.find(' ') == std::string_view::npos;
    if (tr_satir != en_satir && !tek_kelime) ekle("satır sonu sayısı aynı değil");
    for (const std::string& y : yerler(tr)) {
        if (y[0] != '{') continue;
        if (say(tr, "%" + y) > 0 && (say(en, y + "%") < say(tr, "%" + y) || say(en, "%" + y) > 0))
            ekle("yüzde işareti yer tutucunun arkasına geçmeli: " + y + "%");
    }
    if (!tr.empty() && tr.back() == '%' && (en.empty() || en.back() != '%')) ekle("sondaki yüzde işareti kalmalı");
    for (std::string_view i : ISARETLER)
        if (say(en, i) < say(tr, i)) ekle("işaret ya da birim değişti: " + std::string(i));
    for (std::string_view a : ADLAR)
        if (kelime_say(en, a) < kelime_say(tr, a)) ekle("ad ya da birim çevrildi: " + std::string(a));
    if (bas_simge(tr) != bas_simge(en)) ekle("baştaki simge aynı değil");
    const auto sabit_tr = sabit_parcalar(tr), sabit_en = sabit_parcalar(en);
    if (!std::includes(sabit_en.begin(), sabit_en.end(), sabit_tr.begin(), sabit_tr.end()))
        ekle("kısayol harfi, tuş ya da dosya adı/deseni değişti");
    if (etiketler(tr) != etiketler(en)) ekle("biçim etiketleri aynı değil");
}

}  // namespace

namespace {

bool kelime_cevrilmez(std::string_view k);

// A word joined of others by "+ / _ @ # *" ("Düz+Yay", "Giriş/Çıkış",
// "levha_adedi") is judged piece by piece: it stays as it is only when
// every piece does.
bool parcalari_cevrilmez(std::string_view k) {
    std::size_t i = 0;
    while (i <= k.size()) {
        const std::size_t j = std::min(k.find_first_of("+/_@#*", i), k.size());
        if (!kelime_cevrilmez(k.substr(i, j - i))) return false;
        i = j + 1;
    }
    return true;
}

// One blank-separated word of a shown text.
bool kelime_cevrilmez(std::string_view k) {
    static const std::set<std::string_view> ADLAR_{
        "VELMORAK", "DAXTERO", "CypCut", "CypNest", "DXF", "DWG", "PDF", "PNG", "SVG", "NC", "CNC",  "CSV",
        "JSON",     "G-code",  "LXDS",   "NRP2",    "QR",  "PIN", "HTTP", "HTTPS", "URL", "IP", "LAN", "CPU",
        "GPU",      "OpenCL",  "CUDA",   "ID",      "mm",  "cm",  "kg",  "cm²",   "m²",  "mm²", "Ctrl", "Shift",
        "Alt",      "Esc",     "Enter",  "Tab",     "Del", "px",  "dpi", "Hz",    "MB",  "GB",  "KB",  "UTF-8"};
    // a placeholder's name shown as the user types it ("{malzeme}")
    if (k.size() > 2 && k.front() == '{' && k.back() == '}' && k.find_first_of("{}", 1) == k.size() - 1) return true;
    // brackets, quotes and punctuation around a word
    static constexpr std::string_view KENAR = "()[]{}<>:;,.!?\"'`|=";
    while (!k.empty() && KENAR.find(k.front()) != std::string_view::npos) k.remove_prefix(1);
    for (bool kirpildi = true; kirpildi;) {
        kirpildi = false;
        while (!k.empty() && KENAR.find(k.back()) != std::string_view::npos) k.remove_suffix(1), kirpildi = true;
        while (k.size() >= 3 && (k.substr(k.size() - 3) == "…" || k.substr(k.size() - 3) == "—"))
            k.remove_suffix(3), kirpildi = true;
    }
    if (k.empty() || ADLAR_.count(k)) return true;
    // a Tcl name of the program's own ("::velmorak::kutu10"), whatever its words
    if (k.find("::") != std::string_view::npos) return true;
    // keys, addresses, paths and file patterns
    if (k.rfind("Ctrl+", 0) == 0 || k.rfind("Shift+", 0) == 0 || k.rfind("Alt+", 0) == 0) return true;
    if (k.find("://") != std::string_view::npos || k.find('\\') != std::string_view::npos) return true;
    if (const std::size_t at = k.find('@'); at != std::string_view::npos && k.find('.', at) != std::string_view::npos)
        return true;
    if (k.rfind("*.", 0) == 0) return true;
    const std::size_t bolu = std::count(k.begin(), k.end(), '/');
    if (bolu >= 2 && (k[0] == '/' || k[0] == '~' || k[0] == '.' || k.find(':') != std::string_view::npos))
        return true;
    const bool rakamli = std::any_of(k.begin(), k.end(), rakam);
    // file names ("kapak.dxf", "kapak_2mm.dxf", "1.nest", "x.lxds#1"),
    // numbers and versions ("12,5", "v1.3.27"), but not a word joined to a
    // number ("DKP-2,00-Oksijen")
    const auto harfler = std::count_if(k.begin(), k.end(), [](char c) { return ascii_harf(c) || (c & 0x80); });
    const std::size_t nokta = k.rfind('.');
    const std::size_t uzanti_sonu = std::min(k.find('#', nokta == std::string_view::npos ? k.size() : nokta), k.size());
    // an extension: a letter, then letters and digits ("dxf", "nrp2")
    const bool uzanti = nokta != std::string_view::npos && nokta + 1 < uzanti_sonu && ascii_harf(k[nokta + 1]) &&
                        std::all_of(k.begin() + static_cast<std::ptrdiff_t>(nokta) + 1,
                                    k.begin() + static_cast<std::ptrdiff_t>(uzanti_sonu),
                                    [](char c) { return ascii_harf(c) || rakam(c); });
    if (!rakamli && nokta != std::string_view::npos && uzanti) return true;
    if (rakamli && (nokta != std::string_view::npos || k.find(',') != std::string_view::npos) &&
        (harfler < 3 || uzanti))
        return true;
    // a unit after a number ("1 /yol", "45 /saat") is a word of its own
    if (k[0] == '/' && bolu == 1) return kelime_cevrilmez(k.substr(1));
    if (k.find_first_of("+/_@#*") != std::string_view::npos) return parcalari_cevrilmez(k);
    // letters of the word (ASCII and beyond); one letter or none is a sign
    int harf = 0;
    bool kucuk = false;
    int32_t p = 0;
    const int32_t n = static_cast<int32_t>(k.size());
    while (p < n) {
        UChar32 c;
        U8_NEXT(k.data(), p, n, c);
        if (c >= 0 && u_isalpha(c)) {
            ++harf;
            if (!u_isupper(c)) kucuk = true;
        }
    }
    if (harf < 2) return true;
    // numbers with a unit or a code (3mm, 10min, St37, O2, 1250x800); a
    // word with a number joined to it ("tipler:4") still counts
    if (rakamli) {
        std::string birim;
        for (char c : k)
            if (!rakam(c)) birim += c;
        static const std::set<std::string, std::less<>> BIRIMLER{"mm", "cm", "m", "km", "kg", "g", "s", "sn",
                                                                   "ms", "min", "dk", "h", "sa", "px", "W",
                                                                   "kW", "Hz", "kHz", "bar", "MPa", "mm/s",
                                                                   "m/min", "m/dk", "x", "X", "°"};
        if (harf < 3 || !kucuk || BIRIMLER.count(birim)) return true;
    }
    // short capital codes of plain ASCII (material and gas names: DKP, AL),
    // but not a Turkish word written in capitals ("GAZ", "HATA", "YOK")
    if (!kucuk && harf <= 4 && std::all_of(k.begin(), k.end(), [](char c) { return ascii_harf(c) || c == '-'; }))
        return !turkce_kelime(k);
    return false;
}

}  // namespace

bool cevrilmez(std::string_view metin) {
    if (metin.empty() || haric(metin)) return true;
    // A language is offered under its own name ("Türkçe", "English").
    for (const auto& [kod, ad] : DILLER)
        if (metin == ad) return true;
    // the language row's label names itself in both languages
    if (metin == "Dil / Language") return true;
    std::size_t i = 0;
    while (i < metin.size()) {
        while (i < metin.size() && bosluk(metin[i])) ++i;
        std::size_t j = i;
        while (j < metin.size() && !bosluk(metin[j])) ++j;
        if (!kelime_cevrilmez(metin.substr(i, j - i))) return false;
        i = j;
    }
    return true;
}

namespace {

// The words of three letters or more of a text, lower case for ASCII: runs
// of letters, so that an ellipsis or a dash joined to a word ("Yükle…") is
// no part of it.
template <class F>
void kelimeler(std::string_view m, F&& f) {
    std::string k;
    int harf = 0;
    int32_t i = 0;
    const int32_t n = static_cast<int32_t>(m.size());
    while (i <= n) {
        const int32_t bas = i;
        UChar32 c = ' ';
        if (i < n) U8_NEXT(m.data(), i, n, c);
        else ++i;
        if (c >= 0 && u_isalpha(c)) {
            if (c >= 'A' && c <= 'Z') k += static_cast<char>(c + 32);
            else k.append(m.data() + bas, static_cast<std::size_t>(i - bas));
            ++harf;
        } else {
            if (harf >= 3) f(k);
            k.clear();
            harf = 0;
        }
    }
}

// An English text of the table without what is no English of its own: the
// markup's tags, placeholders ("{malzeme}"), names, keys and addresses
// ("lazer_postlari.json", "?k=1&tur=lxds"). A file key quoted in English
// ("\"parcalar\"") stays: the message names it as the file writes it.
std::string ingilizce_sozcukler(std::string_view en) {
    std::string r;
    for (std::size_t i = 0; i < en.size();) {
        const char c = en[i];
        const char kapa = c == '<' ? '>' : c == '{' ? '}' : 0;
        if (kapa) {
            const std::size_t j = en.find(kapa, i + 1);
            if (j != std::string_view::npos) {
                r += ' ';
                i = j + 1;
                continue;
            }
        }
        r += c;
        ++i;
    }
    // words holding "_", "=" or "&": names, keys, addresses
    std::string s;
    std::size_t i = 0;
    while (i < r.size()) {
        const std::size_t j = std::min(r.find_first_of(" \n\t", i), r.size());
        std::string_view k(r.data() + i, j - i);
        while (!k.empty() && std::string_view(".,:;!?)").find(k.back()) != std::string_view::npos) k.remove_suffix(1);
        if (k.find_first_of("_=&") == std::string_view::npos) s.append(r, i, j - i);
        s += ' ';
        i = j + 1;
    }
    return s;
}

}  // namespace

bool turkce_gorunur(std::string_view metin) {
    static const std::set<std::string> sozluk = [] {
        std::set<std::string> tr, en, r;
        for (const auto& [a, b] : detail::ingilizce_tablo()) {
            kelimeler(a, [&](const std::string& k) { tr.insert(k); });
            kelimeler(ingilizce_sozcukler(b), [&](const std::string& k) { en.insert(k); });
        }
        for (const std::string& k : tr)
            if (!en.count(k)) r.insert(k);
        return r;
    }();
    static constexpr std::string_view HARFLER[] = {"ç", "Ç", "ğ", "Ğ", "ı", "İ", "ö", "Ö", "ş", "Ş", "ü", "Ü"};
    for (std::string_view h : HARFLER)
        if (metin.find(h) != std::string_view::npos) return true;
    bool var = false;
    kelimeler(metin, [&](const std::string& k) { var = var || sozluk.count(k) > 0; });
    return var;
}

namespace {

// A word with its Turkish letters written as their plain ASCII look-alikes
// ("sonuç" -> "sonuc", "OKSİJEN" lower-cased -> "oksijen").
std::string duz_yazim(std::string_view k) {
    static constexpr std::pair<std::string_view, char> HARFLER[] = {
        {"ç", 'c'}, {"Ç", 'c'}, {"ğ", 'g'}, {"Ğ", 'g'}, {"ı", 'i'}, {"İ", 'i'}, {"ö", 'o'},
        {"Ö", 'o'}, {"ş", 's'}, {"Ş", 's'}, {"ü", 'u'}, {"Ü", 'u'}, {"â", 'a'}, {"î", 'i'}, {"û", 'u'}};
    std::string r;
    for (std::size_t i = 0; i < k.size();) {
        bool bulundu = false;
        for (const auto& [h, d] : HARFLER)
            if (k.compare(i, h.size(), h) == 0) {
                r += d;
                i += h.size();
                bulundu = true;
                break;
            }
        if (!bulundu) r += k[i++];
    }
    return r;
}

// Common words of the program's Turkish texts that the table holds only
// inflected or joined to others.
constexpr std::string_view SIK_KELIMELER[] = {
    "bilgi", "tipi",  "hata",   "yok",    "bir",    "ile",   "icin",    "veya",   "gibi",   "daha",
    "sonra", "once",  "kadar",  "yeni",   "eski",   "tamam", "iptal",   "evet",   "hayir",  "dosya",
    "klasor", "ayar", "ekle",   "kaldir", "degistir", "kaydet", "kaydedildi", "deger", "metin", "sayi",
    "adet",  "levha", "plaka",  "parca",  "kesim",  "delme", "komut",   "katman", "yol",    "uygun",
    "gaz",   "oksijen", "azot", "hava",   "sonuc",  "yazim", "kullanim", "satir", "sutun",  "bitti",
    "okunamadi", "bekleniyordu", "gecersiz", "parametre", "parametreli", "makine", "makineye", "aktar",
    "yukle"};

// Turkish words that the table's English texts use too ("Tip: create an
// icon…", "lead-in from part tip"): Turkish in a piece without an English
// word beside them ("Tip", "Sol alt").
constexpr std::string_view ORTAK_KELIMELER[] = {"tip", "alt", "say"};

// The words of the table's English texts (markup, placeholders and names
// left out).
const std::set<std::string>& ingilizce_kelimeler() {
    static const std::set<std::string> s = [] {
        std::set<std::string> r;
        for (const auto& [a, b] : detail::ingilizce_tablo())
            kelimeler(ingilizce_sozcukler(b), [&](const std::string& k) { r.insert(k); });
        return r;
    }();
    return s;
}

std::set<std::string> sozluk_kur() {
    std::set<std::string> tr, en, r;
    for (const auto& [a, b] : detail::ingilizce_tablo()) {
        kelimeler(a, [&](const std::string& k) {
            tr.insert(k);
            tr.insert(duz_yazim(k));
        });
        kelimeler(ingilizce_sozcukler(b), [&](const std::string& k) { en.insert(k); });
    }
    for (std::string_view k : SIK_KELIMELER) tr.emplace(k);
    for (const std::string& k : tr)
        if (!en.count(k) && k.size() >= 3) r.insert(k);
    return r;
}

// The stems that longer Turkish words are judged by: words of the list of
// five letters or more, in plain letters, that begin no English word of the
// table ("profil" begins "profile" and is no stem).
constexpr std::size_t KOK_EN_AZ = 5;

std::set<std::string> kok_kur(const std::set<std::string>& sozluk) {
    std::set<std::string> r;
    for (const std::string& k : sozluk) {
        const std::string d = duz_yazim(k);
        if (d.size() < KOK_EN_AZ || std::any_of(d.begin(), d.end(), [](char c) { return c < 'a' || c > 'z'; }))
            continue;
        const auto& en = ingilizce_kelimeler();
        auto it = en.lower_bound(d);
        if (it != en.end() && it->compare(0, d.size(), d) == 0) continue;
        r.insert(d);
    }
    return r;
}

// Two-letter words of the table's Turkish texts that no English text of
// the table uses and English does not have ("en", "ad", "ve"): Turkish in a
// piece without an English word beside them ("En (mm)").
bool iki_harfli_turkce(std::string_view kelime) {
    static const std::set<std::string> s = [] {
        static constexpr std::string_view INGILIZCE[] = {"am", "an", "as", "at", "be", "by", "do", "go", "he",
                                                        "if", "in", "is", "it", "me", "my", "no", "of", "on",
                                                        "or", "so", "to", "up", "us", "we", "id", "ok"};
        std::set<std::string> tr, en, r;
        auto iki = [](std::string_view m, std::set<std::string>& out) {
            std::string k;
            for (std::size_t i = 0; i <= m.size(); ++i) {
                const char c = i < m.size() ? m[i] : ' ';
                if (ascii_harf(c)) {
                    k += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                    continue;
                }
                // a letter beyond ASCII ends no word: "Ön" is no "n"
                if (static_cast<unsigned char>(c) >= 0x80) {
                    k = "###";
                    continue;
                }
                if (k.size() == 2) out.insert(k);
                k.clear();
            }
        };
        for (const auto& [a, b] : detail::ingilizce_tablo()) {
            iki(a, tr);
            iki(ingilizce_sozcukler(b), en);
        }
        for (const std::string& k : tr)
            if (!en.count(k) && std::find(std::begin(INGILIZCE), std::end(INGILIZCE), k) == std::end(INGILIZCE))
                r.insert(k);
        return r;
    }();
    std::string k;
    for (char c : kelime) k += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return s.count(k) > 0;
}

bool ortak_kelime(std::string_view k) {
    return std::find(std::begin(ORTAK_KELIMELER), std::end(ORTAK_KELIMELER), k) != std::end(ORTAK_KELIMELER);
}

// Whether a piece of a shown text reads as Turkish: a Turkish letter, or a
// word of the list (with its capitals lowered, Turkish ones too), or a word
// both languages use in a text with no English word (`ingilizce_yaninda`).
bool ekranda_turkce_gorunur(std::string_view parca, bool ingilizce_yaninda = false) {
    static constexpr std::string_view HARFLER[] = {"ç", "Ç", "ğ", "Ğ", "ı", "İ", "ö", "Ö", "ş", "Ş", "ü", "Ü"};
    for (std::string_view h : HARFLER)
        if (parca.find(h) != std::string_view::npos) return true;
    bool var = false, ortak = false;
    kelimeler(parca, [&](const std::string& k) {
        var = var || turkce_kelime(k);
        ortak = ortak || ortak_kelime(k);
    });
    if (!var && !ingilizce_yaninda)
        for (std::size_t i = 0; i < parca.size() && !ortak;) {
            std::size_t j = i;
            while (j < parca.size() && ascii_harf(parca[j])) ++j;
            const bool sinir_bas = i == 0 || static_cast<unsigned char>(parca[i - 1]) < 0x80;
            const bool sinir_son = j == parca.size() || static_cast<unsigned char>(parca[j]) < 0x80;
            if (j - i == 2 && sinir_bas && sinir_son) ortak = iki_harfli_turkce(parca.substr(i, 2));
            i = j == i ? i + 1 : j;
        }
    return var || (ortak && !ingilizce_yaninda);
}

// Whether a text holds an English word of the table's English texts (a word
// both languages use left out).
bool ingilizce_var(std::string_view metin) {
    bool var = false;
    kelimeler(metin, [&](const std::string& k) { var = var || (!ortak_kelime(k) && ingilizce_kelimeler().count(k) > 0); });
    return var;
}

}  // namespace

bool turkce_kelime(std::string_view kelime) {
    static const std::set<std::string> sozluk = sozluk_kur();
    static const std::set<std::string> kokler = kok_kur(sozluk);
    std::string k;
    for (char c : kelime) k += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    if (k.size() < 3) return false;
    const std::string duz = duz_yazim(k);
    if (sozluk.count(k) > 0 || sozluk.count(duz) > 0) return true;
    // A word the table holds only with other endings ("Fiyatlanmaz" after
    // "Fiyat"): a stem of the list with at least two letters more, in a word
    // that no English text uses.
    if (duz.size() < KOK_EN_AZ + 2 || ingilizce_kelimeler().count(k) > 0) return false;
    for (std::size_t n = duz.size() - 2; n >= KOK_EN_AZ; --n)
        if (kokler.count(duz.substr(0, n))) return true;
    return false;
}

std::vector<std::string> ekran_parcalari(std::string_view gosterilen) {
    std::vector<std::string> parcalar{std::string(gosterilen)};
    for (std::string_view ayrac : {"\n", " — ", " – ", " - ", " • ", " | ", "; ", ": ", ", ", "   "}) {
        std::vector<std::string> yeni;
        for (const std::string& p : parcalar)
            for (std::size_t i = 0;;) {
                const std::size_t j = p.find(ayrac, i);
                yeni.push_back(p.substr(i, j == std::string::npos ? std::string::npos : j - i));
                if (j == std::string::npos) break;
                i = j + ayrac.size();
            }
        parcalar = std::move(yeni);
    }
    std::vector<std::string> r;
    for (const std::string& p : parcalar) {
        const std::size_t b = p.find_first_not_of(" \t"), e = p.find_last_not_of(" \t");
        if (b != std::string::npos) r.push_back(p.substr(b, e - b + 1));
    }
    return r;
}

std::vector<std::string> ekrandaki_turkce(std::string_view gosterilen, std::span<const std::string> veri) {
    // User data out first, longest first, so that a name cut by a separator
    // ("Flanş - kapak") goes whole.
    std::string m(gosterilen);
    std::vector<std::string_view> uzundan(veri.begin(), veri.end());
    std::stable_sort(uzundan.begin(), uzundan.end(),
                     [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    for (std::string_view v : uzundan) {
        if (v.size() < 2) continue;
        // a name inside a path stays there: the path is judged whole
        auto yolda = [&](std::size_t i) {
            const auto ayrac = [](char c) { return c == '/' || c == '\\'; };
            return (i > 0 && ayrac(m[i - 1])) || (i + v.size() < m.size() && ayrac(m[i + v.size()]));
        };
        for (std::size_t i = m.find(v); i != std::string::npos; i = m.find(v, i)) {
            if (yolda(i)) {
                ++i;
                continue;
            }
            m.replace(i, v.size(), " ");
        }
    }
    // A word in double quotes is a key or a value as a file writes it
    // ("The key \"dis\" is missing"), the user's.
    for (std::size_t i = m.find('"'); i != std::string::npos; i = m.find('"', i)) {
        const std::size_t j = m.find('"', i + 1);
        if (j == std::string::npos) break;
        if (j > i + 1 && m.find_first_of(" \t\n", i + 1) > j) {
            m.replace(i, j - i + 1, " ");
            ++i;
        } else {
            i = j;
        }
    }
    std::vector<std::string> r;
    const bool ingilizce = ingilizce_var(m);
    for (std::string& p : ekran_parcalari(m)) {
        if (cevrilmez(p)) continue;
        // judged by its words of the kinds that are translated: a file
        // name's words ("metin.dxf") are the user's
        std::string sozcukler;
        for (std::size_t i = 0; i < p.size();) {
            const std::size_t j = std::min(p.find_first_of(" \t\n", i), p.size());
            const std::string_view k(p.data() + i, j - i);
            if (!kelime_cevrilmez(k)) sozcukler.append(k).push_back(' ');
            i = j + 1;
        }
        if (ekranda_turkce_gorunur(sozcukler, ingilizce)) r.push_back(std::move(p));
    }
    return r;
}

bool turkce_kaldi(std::string_view metin) {
    static const std::set<std::string> ingilizceler = [] {
        std::set<std::string> s;
        for (const auto& [tr, en] : detail::ingilizce_tablo()) s.insert(en);
        return s;
    }();
    if (cevrilmez(metin) || ingilizceler.count(std::string(metin)) || !turkce_gorunur(metin)) return false;
    return t(metin) == metin && !detail::tam(metin);
}

std::vector<std::string> turkce_kalanlar(std::string_view metin, std::string_view gosterilen) {
    if (metin == gosterilen) {
        if (turkce_kaldi(metin)) return {std::string(metin)};
        return {};
    }
    auto satirlar = [](std::string_view s) {
        std::vector<std::string_view> r;
        for (std::size_t i = 0;;) {
            const std::size_t j = s.find('\n', i);
            r.push_back(s.substr(i, j == std::string_view::npos ? s.npos : j - i));
            if (j == std::string_view::npos) return r;
            i = j + 1;
        }
    };
    const auto asil = satirlar(metin);
    std::vector<std::string> r;
    if (asil.size() < 2) return r;
    for (std::string_view satir : satirlar(gosterilen))
        if (std::find(asil.begin(), asil.end(), satir) != asil.end() && turkce_kaldi(satir))
            r.emplace_back(satir);
    return r;
}

std::vector<SatirHatasi> tablo_hatalari(std::span<const std::span<const detail::Satir>> haritalar) {
    std::vector<SatirHatasi> h;
    // One Turkish text, one English: a later map that gave a row already
    // written another English would change it for every window that shows it.
    std::map<std::string_view, std::pair<std::string_view, std::size_t>> ilk;
    for (std::size_t m = 0; m < haritalar.size(); ++m)
        for (const auto& [tr, en] : haritalar[m]) {
            const auto [it, yeni] = ilk.emplace(tr, std::pair{en, m});
            if (!yeni && it->second.first != en && it->second.second != m)
                h.push_back({std::string(tr), std::string(en),
                             "haritalarda başka İngilizceyle iki kez (" + std::to_string(it->second.second + 1) + ": \"" +
                                 std::string(it->second.first) + "\", " + std::to_string(m + 1) + ")"});
        }
    for (std::size_t m = 0; m < haritalar.size(); ++m) {
        std::set<std::string_view> gorulen;
        const auto& harita = haritalar[m];
        for (std::size_t i = 0; i < harita.size(); ++i) {
            const auto& [tr, en] = harita[i];
            if (!gorulen.insert(tr).second)
                h.push_back({std::string(tr), std::string(en), "aynı haritada iki kez (" + std::to_string(m + 1) + ")"});
            if (m == 0 && i > 0 && !(harita[i - 1].first < tr))
                h.push_back({std::string(tr), std::string(en), "taban haritası kod sırasında değil"});
            satir_denetle(tr, en, h);
        }
    }
    const detail::Tablo tablo = detail::tablo_kur(haritalar);
    std::map<std::string_view, std::string_view> tr_en;
    for (const auto& [tr, en] : tablo) tr_en.emplace(tr, en);
    for (const auto& [tr, en] : tablo) {
        auto it = tr_en.find(en);
        if (it != tr_en.end() && it->second != en)
            h.push_back({tr, en, "İngilizcesi başka bir satırın Türkçesi (o satır: \"" + std::string(it->second) + "\")"});
    }
    return h;
}

std::vector<SatirHatasi> tablo_hatalari() {
    return tablo_hatalari(detail::ingilizce_haritalar());
}

}  // namespace velmorak::dil
