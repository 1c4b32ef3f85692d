// The translation index (exact entries and templates built from the English
// table) and the translation of one text through it. Texts are UTF-8;
// lengths and classes are those of Unicode code points.
#include "ui/dil_ic.h"

#include "core/dil.h"
#include "ui/dil.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

namespace velmorak::dil::detail {

namespace {

using icu::RegexMatcher;
using icu::RegexPattern;
using icu::UnicodeString;

UnicodeString u(std::string_view s) {
    return UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string u8(const UnicodeString& s) {
    std::string r;
    s.toUTF8String(r);
    return r;
}

std::unique_ptr<RegexPattern> derle(const UnicodeString& desen, uint32_t bayrak = 0) {
    UErrorCode hata = U_ZERO_ERROR;
    UParseError yer;
    std::unique_ptr<RegexPattern> p(RegexPattern::compile(desen, bayrak, yer, hata));
    if (U_FAILURE(hata)) return nullptr;
    return p;
}

// Placeholders: "{...}" without inner braces, or a printf conversion.
const RegexPattern& yer_deseni() {
    static const std::unique_ptr<RegexPattern> p =
        derle(UNICODE_STRING_SIMPLE("\\{[^{}]*\\}|%[-+ 0#]*\\d*(?:\\.\\d+)?[sdfi]"));
    return *p;
}

// Head (marks that are neither word characters nor "("), the shortest body,
// and the tail (white space, ellipsis, colon, full stop, "!", "?").
const RegexPattern& kenar_deseni() {
    static const std::unique_ptr<RegexPattern> p = derle(
        UnicodeString::fromUTF8("([^\\p{L}\\p{N}_(]*)(.*?)([\\s\\x{0B}\\x{1C}-\\x{1F}\\x{85}…:.!?]*)"), UREGEX_DOTALL);
    return *p;
}

bool bosluk(UChar32 c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F) || u_isUWhiteSpace(c);
}

bool kirpilir(UChar32 c) {
    return c == ' ' || c == '\t' || c == 0x2014 || c == 0x2013 || c == '-' || c == ':' || c == 0x2022;
}

template <class F>
std::string_view uclardan_al(std::string_view s, F&& at) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    int32_t bas = 0;
    while (bas < n) {
        int32_t i = bas;
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c < 0 || !at(c)) break;
        bas = i;
    }
    int32_t son = n;
    while (son > bas) {
        int32_t i = son;
        UChar32 c;
        U8_PREV(p, 0, i, c);
        if (c < 0 || !at(c)) break;
        son = i;
    }
    return s.substr(static_cast<std::size_t>(bas), static_cast<std::size_t>(son - bas));
}

std::string_view bosluksuz(std::string_view s) {
    return uclardan_al(s, bosluk);
}

bool harf_var(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c >= 0 && u_isalpha(c)) return true;
    }
    return false;
}

std::size_t uzunluk(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t n = static_cast<int32_t>(s.size());
    std::size_t k = 0;
    for (int32_t i = 0; i < n; ++k) U8_FWD_1(p, i, n);
    return k;
}

struct Yer {
    int32_t bas, son;  // UTF-16 positions
};

std::vector<Yer> yerler(const UnicodeString& s) {
    std::vector<Yer> r;
    UErrorCode hata = U_ZERO_ERROR;
    std::unique_ptr<RegexMatcher> m(yer_deseni().matcher(s, hata));
    if (U_FAILURE(hata)) return r;
    while (m->find(hata) && U_SUCCESS(hata)) r.push_back({m->start(hata), m->end(hata)});
    return r;
}

// The separators of the three splitting layers, alternatives in order.
constexpr std::string_view KATMAN_1[] = {"\n"};
constexpr std::string_view KATMAN_2[] = {" — ", " – ", " - ", " • ", " | ", "; "};
constexpr std::string_view KATMAN_3[] = {": "};
constexpr std::span<const std::string_view> KATMANLAR[] = {KATMAN_1, KATMAN_2, KATMAN_3};
// The headings a rest after ": " is looked for behind, at most, and the
// longest line looked at so (a message; a longer text is read piece by
// piece only, at the cost it had).
constexpr std::size_t BASLIKLI_DENEME = 8;
constexpr std::size_t BASLIKLI_AZAMI_BAYT = 4096;

// Text pieces at even positions, separators at odd ones.
std::vector<std::string_view> bol(std::string_view s, std::span<const std::string_view> ayraclar) {
    std::vector<std::string_view> r;
    std::size_t bas = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t uzun = 0;
        for (std::string_view a : ayraclar)
            if (s.compare(i, a.size(), a) == 0) {
                uzun = a.size();
                break;
            }
        if (uzun == 0) {
            ++i;
            continue;
        }
        r.push_back(s.substr(bas, i - bas));
        r.push_back(s.substr(i, uzun));
        i += uzun;
        bas = i;
    }
    r.push_back(s.substr(bas));
    return r;
}

std::mutex g_kilit;  // guards g_dizin and g_onbellek
std::shared_ptr<const Dizin> g_dizin;
std::unordered_map<std::string, std::string> g_onbellek;
constexpr std::size_t ONBELLEK_SINIRI = 20000;

std::shared_ptr<const Dizin> dizin() {
    std::lock_guard<std::mutex> l(g_kilit);
    return g_dizin;
}

// The listener of user data met in named placeholders (the English check).
std::mutex g_veri_kilit;
std::function<void(std::string_view)> g_veri_kancasi;

void veri_bildir(std::string_view v) {
    std::lock_guard<std::mutex> l(g_veri_kilit);
    if (g_veri_kancasi) g_veri_kancasi(v);
}

// The translation of one text over one index.
class Cevirmen {
public:
    explicit Cevirmen(const Dizin& d) : d_(d) {}

    std::optional<std::string> tam(std::string_view s) const {
        if (const std::string* v = d_.bul(s)) return *v;
        std::string_view c = bosluksuz(s);
        if (c.size() == s.size() || c.empty()) return std::nullopt;
        const std::string* v = d_.bul(c);
        if (!v) return std::nullopt;
        const std::size_t on = static_cast<std::size_t>(c.data() - s.data());
        return std::string(s.substr(0, on)) + *v + std::string(s.substr(on + c.size()));
    }

    // The templates whose longest literal piece `s` holds: the only ones
    // that can read `s` or any part of it.
    std::vector<const Kalip*> adaylar(std::string_view s) const {
        std::vector<const Kalip*> r;
        for (const Kalip& k : d_.kaliplar)
            if (s.find(k.on) != std::string_view::npos) r.push_back(&k);
        return r;
    }

    std::optional<std::string> kalip(std::string_view s) const { return kalip(s, adaylar(s)); }

    std::optional<std::string> kalip(std::string_view s, const std::vector<const Kalip*>& ks) const {
        std::optional<UnicodeString> us;
        std::optional<std::size_t> s_uzunlugu;
        for (const Kalip* kp : ks) {
            const Kalip& k = *kp;
            if (s.find(k.on) == std::string_view::npos) continue;
            if (!us) us = u(s);
            const auto yer = kalip_eslesmesi(k, *us);
            if (!yer) continue;
            std::vector<std::string> gr;
            bool ayrac = false;
            for (const auto& [bas, son] : *yer) {
                gr.push_back(u8(us->tempSubString(bas, son - bas)));
                const std::string& x = gr.back();
                if (x.find("; ") != std::string::npos || x.find("  —  ") != std::string::npos ||
                    x.find(" • ") != std::string::npos)
                    ayrac = true;
            }
            // A name is one line: a named group that runs over a line break
            // has taken the lines after it, which are texts of their own.
            for (const SablonParcasi& p : k.sablon)
                if (p.grup && p.ham && gr[static_cast<std::size_t>(p.no)].find('\n') != std::string::npos) ayrac = true;
            if (ayrac) continue;
            std::string r;
            for (const SablonParcasi& p : k.sablon) {
                if (!p.grup) {
                    r += p.metin;
                    continue;
                }
                const std::string& g = gr[static_cast<std::size_t>(p.no)];
                if (p.secim) {
                    r += sayi_sec(g, {{}, p.tekil, p.cogul});
                    continue;
                }
                if (p.ham) {
                    veri_bildir(g);
                    r += g;
                    continue;
                }
                std::optional<std::string> x = tam(g);
                if (!x) {
                    if (!s_uzunlugu) s_uzunlugu = uzunluk(s);
                    if (uzunluk(g) < *s_uzunlugu && harf_var(g)) x = cevir(g, 0);
                }
                r += x ? *x : g;
            }
            return r;
        }
        return std::nullopt;
    }

    std::optional<std::string> tek(std::string_view s) const {
        if (auto x = tam(s)) return x;
        // Every text looked up below is a part of `s`.
        const std::vector<const Kalip*> ks = adaylar(s);
        if (auto x = kalip(s, ks)) return x;
        UnicodeString us = u(s);
        UErrorCode hata = U_ZERO_ERROR;
        std::unique_ptr<RegexMatcher> m(kenar_deseni().matcher(us, hata));
        if (U_FAILURE(hata) || !m->matches(hata)) return std::nullopt;
        const UnicodeString bas = m->group(1, hata), govde = m->group(2, hata), kuyruk = m->group(3, hata);
        if ((bas.isEmpty() && kuyruk.isEmpty()) || govde.isEmpty()) return std::nullopt;
        const std::string kuyruk8 = u8(kuyruk);
        for (int32_t i = 0;;) {
            // i: where the part of the head that is looked up begins.
            const std::string on = u8(bas.tempSubString(0, i));
            const std::string g = u8(UnicodeString(bas.tempSubString(i)).append(govde));
            const std::pair<std::string, std::string> adaylar[] = {{g + kuyruk8, ""}, {g, kuyruk8}};
            for (const auto& [aday, son] : adaylar) {
                std::optional<std::string> x = tam(aday);
                if (!x || x->empty()) x = kalip(aday, ks);
                if (x) return on + *x + son;
            }
            if (i >= bas.length()) break;
            i += U16_LENGTH(bas.char32At(i));
        }
        return std::nullopt;
    }

    std::string cevir(std::string_view s, int katman) const {
        if (auto x = tek(s)) return *x;
        while (katman < 3) {
            std::vector<std::string_view> parcalar = bol(s, KATMANLAR[katman]);
            ++katman;
            if (parcalar.size() <= 1) continue;
            // A sentence of its own after a heading or an error's kind
            // ("DegerHatasi: Parça türü listede yok: 3"): the longest rest
            // that a row reads whole is read so, the heading piece by piece.
            if (katman == 3 && s.size() <= BASLIKLI_AZAMI_BAYT)
                for (std::size_t i = 2; i < parcalar.size() && i <= 2 * BASLIKLI_DENEME; i += 2) {
                    const std::size_t bas = static_cast<std::size_t>(parcalar[i].data() - s.data());
                    const std::string_view kalan = s.substr(bas);
                    std::optional<std::string> x = tam(kalan);
                    if (!x) x = kalip(kalan);
                    if (!x) continue;
                    const std::size_t ayrac = static_cast<std::size_t>(parcalar[i - 1].data() - s.data());
                    return cevir(s.substr(0, ayrac), 2) + std::string(parcalar[i - 1]) + *x;
                }
            std::string r;
            for (std::size_t i = 0; i < parcalar.size(); ++i) {
                std::string_view p = parcalar[i];
                if (i % 2 == 1 || bosluksuz(p).empty())
                    r += p;
                else
                    r += cevir(p, katman);
            }
            return r;
        }
        return std::string(s);
    }

private:
    const Dizin& d_;
};

Dizin bos_dizin;

}  // namespace

const std::string* Dizin::bul(std::string_view anahtar) const {
    if (anahtar.size() > en_uzun) return nullptr;
    auto it = yer.find(std::string(anahtar));
    return it == yer.end() ? nullptr : &girdiler[it->second].second;
}

bool Dizin::ekle(std::string anahtar, std::string deger) {
    if (yer.count(anahtar)) return false;
    en_uzun = std::max(en_uzun, anahtar.size());
    yer.emplace(anahtar, girdiler.size());
    girdiler.emplace_back(std::move(anahtar), std::move(deger));
    return true;
}

std::string yer_anahtari(std::string_view y, int sira) {
    if (!y.empty() && y.front() == '{' && y.size() >= 2) {
        std::string_view ad = y.substr(1, y.size() - 2);
        ad = ad.substr(0, ad.find(':'));
        ad = ad.substr(0, ad.find('!'));
        if (!ad.empty()) return "a:" + std::string(ad);
    }
    return "s:" + std::to_string(sira);
}

namespace {

// Whether a placeholder's text may end at `i`: never inside a surrogate
// pair or a CR LF pair.
bool sinir(const UnicodeString& s, int32_t i) {
    if (i <= 0 || i >= s.length()) return true;
    const char16_t a = s.charAt(i - 1), b = s.charAt(i);
    return !(U16_IS_LEAD(a) && U16_IS_TRAIL(b)) && !(a == u'\r' && b == u'\n');
}

// The last start of `p` at a placeholder's end, with the piece ending
// before `ust`; -1 when none.
int32_t son_yer(const UnicodeString& s, const UnicodeString& p, int32_t ust) {
    for (int32_t i = ust - p.length() - 1; i >= 0; --i) {
        if (!p.isEmpty()) {
            i = s.lastIndexOf(p, 0, i + p.length());
            if (i < 0) return -1;
        }
        if (sinir(s, i)) return i;
    }
    return -1;
}

}  // namespace

std::optional<std::vector<std::pair<int32_t, int32_t>>> kalip_eslesmesi(const Kalip& k, const UnicodeString& s) {
    // Pieces L0 G1 L1 … Gn Ln. enson[j]: the last place placeholder j+1
    // may end at with the rest still matching after it; placeholder j+1
    // starting at q can then take its text exactly when q < enson[j]. Made
    // from the end, then the shortest texts from the start.
    const std::vector<UnicodeString>& L = k.sabitler;
    const std::size_t n = L.size() - 1;
    if (L.size() < 2 || !s.startsWith(L[0])) return std::nullopt;
    const int32_t son = s.length() - L[n].length();
    if (son < L[0].length() || !s.endsWith(L[n]) || !sinir(s, son)) return std::nullopt;
    std::vector<int32_t> enson(n);
    enson[n - 1] = son;
    for (std::size_t j = n - 1; j-- > 0;) {
        enson[j] = son_yer(s, L[j + 1], enson[j + 1]);
        if (enson[j] < 0) return std::nullopt;
    }
    std::vector<std::pair<int32_t, int32_t>> r;
    int32_t q = L[0].length();
    for (std::size_t j = 0; j < n; ++j) {
        if (q >= enson[j]) return std::nullopt;
        int32_t e = enson[j];
        if (j + 1 < n) {
            const UnicodeString& p = L[j + 1];
            for (int32_t i = q + 1; i <= enson[j]; ++i) {
                if (!p.isEmpty()) {
                    i = s.indexOf(p, i);
                    if (i < 0 || i > enson[j]) return std::nullopt;
                }
                if (sinir(s, i)) {
                    e = i;
                    break;
                }
            }
        }
        r.emplace_back(q, e);
        q = e + L[j + 1].length();
    }
    return r;
}

bool yer_var(std::string_view s) {
    return !yerler(u(s)).empty();
}

std::string kirp(std::string_view s) {
    return std::string(uclardan_al(s, kirpilir));
}

std::optional<Kalip> kalip_kur(std::string_view tr, std::string_view en) {
    const UnicodeString utr = u(tr);
    std::vector<std::string> kimlikler;
    std::vector<UnicodeString> parcalar;
    int sira = 0;
    int32_t son = 0;
    const std::vector<Yer> yt = yerler(utr);
    for (const Yer& y : yt) {
        parcalar.push_back(utr.tempSubString(son, y.bas - son));
        std::string kimlik = yer_anahtari(u8(utr.tempSubString(y.bas, y.son - y.bas)), sira);
        if (kimlik.rfind("s:", 0) == 0) ++sira;
        kimlikler.push_back(std::move(kimlik));
        son = y.son;
    }
    parcalar.push_back(utr.tempSubString(son));

    Kalip k;
    bool bulundu = false;
    k.sabitler = parcalar;
    for (const UnicodeString& p : parcalar) {
        const std::string p8 = u8(p);
        const std::size_t n = static_cast<std::size_t>(p.countChar32());
        k.sabit_uzunlugu += n;
        if (bosluksuz(p8).empty()) continue;
        if (!bulundu || n > k.on_uzunlugu) {
            k.on = p8;
            k.on_uzunlugu = n;
            bulundu = true;
        }
    }
    if (!bulundu) return std::nullopt;
    k.grup_sayisi = static_cast<int>(kimlikler.size());

    const UnicodeString uen = u(en);
    sira = 0;
    son = 0;
    std::optional<int> onceki;  // the group of the English placeholder before
    for (const Yer& y : yerler(uen)) {
        k.sablon.push_back({false, u8(uen.tempSubString(son, y.bas - son)), 0});
        son = y.son;
        const std::string yer = u8(uen.tempSubString(y.bas, y.son - y.bas));
        if (const std::optional<SayiSecimi> s = sayi_secimi(yer)) {
            std::optional<int> no = onceki;
            if (!s->ad.empty()) {
                auto it = std::find(kimlikler.begin(), kimlikler.end(), yer_anahtari("{" + std::string(s->ad) + "}", 0));
                if (it == kimlikler.end()) return std::nullopt;
                no = static_cast<int>(it - kimlikler.begin());
            }
            if (!no) return std::nullopt;
            k.sablon.push_back({true, {}, *no, true, std::string(s->tekil), std::string(s->cogul)});
            continue;
        }
        std::string kimlik = yer_anahtari(yer, sira);
        if (kimlik.rfind("s:", 0) == 0) ++sira;
        auto it = std::find(kimlikler.begin(), kimlikler.end(), kimlik);
        if (it == kimlikler.end()) return std::nullopt;
        onceki = static_cast<int>(it - kimlikler.begin());
        SablonParcasi p{true, {}, *onceki};
        p.ham = kimlik.rfind("a:", 0) == 0 &&
                kimlik.find_first_not_of("0123456789", 2) != std::string::npos;
        k.sablon.push_back(std::move(p));
    }
    k.sablon.push_back({false, u8(uen.tempSubString(son)), 0});
    return k;
}

std::shared_ptr<const Dizin> dizin_kur(const Tablo& tablo) {
    auto d = std::make_shared<Dizin>();
    auto haric = [](std::string_view s) { return std::find(HARIC.begin(), HARIC.end(), s) != HARIC.end(); };
    for (const auto& [tr, en] : tablo) {
        if (haric(tr)) continue;
        if (yer_var(tr)) {
            if (auto k = kalip_kur(tr, en)) d->kaliplar.push_back(std::move(*k));
            const std::string kt = kirp(tr);
            if (kt != tr && yer_var(kt))
                if (auto k = kalip_kur(kt, kirp(en))) d->kaliplar.push_back(std::move(*k));
        }
        d->ekle(tr, en);
    }
    // One-line forms of multi-line keys.
    const std::size_t tablodan = d->girdiler.size();
    for (std::size_t i = 0; i < tablodan; ++i) {
        if (d->girdiler[i].first.find('\n') == std::string::npos) continue;
        std::string a = d->girdiler[i].first, b = d->girdiler[i].second;
        std::replace(a.begin(), a.end(), '\n', ' ');
        std::replace(b.begin(), b.end(), '\n', ' ');
        d->ekle(std::move(a), std::move(b));
    }
    // Trimmed forms of the keys so far.
    const std::size_t once = d->girdiler.size();
    for (std::size_t i = 0; i < once; ++i) {
        std::string a = kirp(d->girdiler[i].first);
        if (a.empty() || a == d->girdiler[i].first) continue;
        d->ekle(std::move(a), kirp(d->girdiler[i].second));
    }
    // Longest pre-filter first; of two alike, the one with more literal text
    // ("%{0}, {1} parça" before "{0} parça"), so the closer template wins.
    std::stable_sort(d->kaliplar.begin(), d->kaliplar.end(), [](const Kalip& a, const Kalip& b) {
        if (a.on_uzunlugu != b.on_uzunlugu) return a.on_uzunlugu > b.on_uzunlugu;
        return a.sabit_uzunlugu > b.sabit_uzunlugu;
    });
    return d;
}

void dizin_yukle(std::shared_ptr<const Dizin> dizin) {
    std::lock_guard<std::mutex> l(g_kilit);
    g_dizin = std::move(dizin);
    g_onbellek.clear();
}

std::optional<std::string> tam(std::string_view s) {
    auto d = dizin();
    return Cevirmen(d ? *d : bos_dizin).tam(s);
}

std::optional<std::string> kalip(std::string_view s) {
    auto d = dizin();
    return Cevirmen(d ? *d : bos_dizin).kalip(s);
}

std::optional<std::string> tek(std::string_view s) {
    auto d = dizin();
    return Cevirmen(d ? *d : bos_dizin).tek(s);
}

std::string cevir(std::string_view s, int katman) {
    auto d = dizin();
    return Cevirmen(d ? *d : bos_dizin).cevir(s, katman);
}

namespace {

// A text with the user's words marked (oldugu_gibi of core/dil.h): each word
// is set aside and a mark with its number stands in its place, which no row
// and no step reads as a word; the translation of the rest gets the words
// back as written, without the marks.
struct Sozler {
    std::string metin;
    std::vector<std::string> sozler;
};

Sozler sozleri_ayir(std::string_view metin) {
    Sozler r;
    for (std::size_t i = 0; i < metin.size();) {
        if (metin.compare(i, SOZ_BASI.size(), SOZ_BASI) != 0) {
            r.metin += metin[i++];
            continue;
        }
        const std::size_t bas = i + SOZ_BASI.size();
        std::size_t son = metin.find(SOZ_SONU, bas);
        if (son == std::string_view::npos) son = metin.size();
        r.metin += std::string(SOZ_BASI) + std::to_string(r.sozler.size()) + std::string(SOZ_SONU);
        r.sozler.emplace_back(metin.substr(bas, son - bas));
        i = std::min(metin.size(), son + SOZ_SONU.size());
    }
    return r;
}

std::string sozleri_koy(std::string_view metin, const std::vector<std::string>& sozler) {
    std::string r;
    for (std::size_t i = 0; i < metin.size();) {
        if (metin.compare(i, SOZ_BASI.size(), SOZ_BASI) == 0) {
            const std::size_t bas = i + SOZ_BASI.size();
            const std::size_t son = metin.find(SOZ_SONU, bas);
            if (son != std::string_view::npos && son > bas &&
                metin.substr(bas, son - bas).find_first_not_of("0123456789") == std::string_view::npos) {
                const std::size_t no = std::stoul(std::string(metin.substr(bas, son - bas)));
                if (no < sozler.size()) {
                    r += sozler[no];
                    i = son + SOZ_SONU.size();
                    continue;
                }
            }
        }
        r += metin[i++];
    }
    return r;
}

// t() of a text without marks: edges, cache and all.
std::string cevir_isaretsiz(std::string_view metin) {
    if (metin.empty() || std::find(HARIC.begin(), HARIC.end(), metin) != HARIC.end()) return std::string(metin);
    std::shared_ptr<const Dizin> d;
    std::string anahtar(metin);
    {
        std::lock_guard<std::mutex> l(g_kilit);
        auto it = g_onbellek.find(anahtar);
        if (it != g_onbellek.end()) return it->second;
        d = g_dizin;
    }
    // Translated without the lock: two threads may both work a new text
    // out; both store the same result.
    std::string sonuc = harf_var(metin) ? Cevirmen(d ? *d : bos_dizin).cevir(metin, 0) : anahtar;
    std::lock_guard<std::mutex> l(g_kilit);
    if (g_onbellek.size() > ONBELLEK_SINIRI) g_onbellek.clear();
    g_onbellek.insert_or_assign(std::move(anahtar), sonuc);
    return sonuc;
}

}  // namespace

std::string cevir_t(std::string_view metin) {
    if (metin.find(SOZ_BASI) != std::string_view::npos) {
        Sozler s = sozleri_ayir(metin);
        for (const std::string& soz : s.sozler) veri_bildir(soz);
        return sozleri_koy(cevir_isaretsiz(s.metin), s.sozler);
    }
    return cevir_isaretsiz(metin);
}

void veri_kancasi_kur(std::function<void(std::string_view)> kanca) {
    std::lock_guard<std::mutex> l(g_veri_kilit);
    g_veri_kancasi = std::move(kanca);
}

std::size_t onbellek_boyu() {
    std::lock_guard<std::mutex> l(g_kilit);
    return g_onbellek.size();
}

}  // namespace velmorak::dil::detail
