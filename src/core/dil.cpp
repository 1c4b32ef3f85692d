// The translator slot behind t(): replaced rarely, read from any thread.
#include "core/dil.h"

#include <memory>
#include <mutex>

namespace velmorak {

namespace {

using Cevirici = std::function<std::string(std::string_view)>;

// One mutex guards the translator, the lookup and the language code. Being a function-local
// static, it is constructed on first use, so a call made while other statics are initialised still
// finds it ready.
std::mutex& kilit() {
    static std::mutex m;
    return m;
}

// Null means no translator is set. The callable is const and gets replaced whole, so a reader's
// copy of the pointer stays usable after a swap.
std::shared_ptr<const Cevirici>& yuva() {
    static std::shared_ptr<const Cevirici> c;
    return c;
}

using Bakici = std::function<std::optional<std::string>(std::string_view)>;

std::shared_ptr<const Bakici>& bakici_yuvasi() {
    static std::shared_ptr<const Bakici> b;
    return b;
}

std::string& dil_kodu() {
    static std::string kod = "tr";
    return kod;
}

}  // namespace

// Only the pointer is copied under the lock; the translator runs outside it. It may therefore be
// slow or call t() itself, which would deadlock on this non-recursive mutex if the lock were still
// held.
std::string t(std::string_view metin) {
    std::shared_ptr<const Cevirici> c;
    {
        std::lock_guard<std::mutex> l(kilit());
        c = yuva();
    }
    if (!c) return std::string(metin);
    return (*c)(metin);
}

std::string oldugu_gibi(std::string_view soz) {
    {
        std::lock_guard<std::mutex> l(kilit());
        // With no translator set, t() returns its input unchanged, so marks added here would stay
        // in the text.
        if (!yuva()) return std::string(soz);
    }
    std::string r;
    r.reserve(soz.size() + SOZ_BASI.size() + SOZ_SONU.size());
    r += SOZ_BASI;
    // marks inside the word would end it early
    for (std::size_t i = 0; i < soz.size();) {
        if (soz.compare(i, SOZ_BASI.size(), SOZ_BASI) == 0) {
            i += SOZ_BASI.size();
        } else if (soz.compare(i, SOZ_SONU.size(), SOZ_SONU) == 0) {
            i += SOZ_SONU.size();
        } else {
            r += soz[i++];
        }
    }
    r += SOZ_SONU;
    return r;
}

// Accepts exactly two bars between the braces: "{0|file|files}" splits into "0", "file" and
// "files", while "{0}" or a third bar gives nullopt. The parts are views into `yer` and live no
// longer than its text.
std::optional<SayiSecimi> sayi_secimi(std::string_view yer) {
    if (yer.size() < 2 || yer.front() != '{' || yer.back() != '}') return std::nullopt;
    const std::string_view ic = yer.substr(1, yer.size() - 2);
    const std::size_t a = ic.find('|');
    if (a == std::string_view::npos) return std::nullopt;
    const std::size_t b = ic.find('|', a + 1);
    if (b == std::string_view::npos || ic.find('|', b + 1) != std::string_view::npos) return std::nullopt;
    return SayiSecimi{ic.substr(0, a), ic.substr(a + 1, b - a - 1), ic.substr(b + 1)};
}

// Compares text, not a number: "1" takes the singular, while "0", "01" and "1.0" take the plural.
std::string_view sayi_sec(std::string_view deger, const SayiSecimi& secim) {
    return deger == "1" ? secim.tekil : secim.cogul;
}

// Makes one pass over the pattern and never rescans inserted text, so a value that itself contains
// "{0}" comes out literally. A placeholder that cannot be resolved is copied as it stands.
std::string doldur(std::string_view kalip, std::initializer_list<std::string_view> degerler) {
    // The index of a value: a placeholder's number, none for anything else.
    auto numara = [&](std::string_view ad) -> std::optional<std::size_t> {
        if (ad.empty() || ad.size() > 2) return std::nullopt;
        std::size_t no = 0;
        for (char c : ad) {
            if (c < '0' || c > '9') return std::nullopt;
            no = no * 10 + static_cast<std::size_t>(c - '0');
        }
        if (no >= degerler.size()) return std::nullopt;
        return no;
    };
    std::string r;
    r.reserve(kalip.size());
    // Only a plain placeholder sets this; a choice leaves it alone. "{0} {|file|files}" with "3"
    // gives "3 files".
    std::optional<std::size_t> onceki;  // the value written last
    for (std::size_t i = 0; i < kalip.size(); ++i) {
        if (kalip[i] == '{') {
            // Stops at either brace, so in "{a{0}" the first brace is copied as text and "{0}" is
            // still filled.
            const std::size_t son = kalip.find_first_of("{}", i + 1);
            if (son != std::string_view::npos && kalip[son] == '}') {
                const std::string_view yer = kalip.substr(i, son - i + 1);
                if (const std::optional<SayiSecimi> s = sayi_secimi(yer)) {
                    // A choice without a number that comes before any plain placeholder has no
                    // value to follow and stays in the text.
                    const std::optional<std::size_t> no = s->ad.empty() ? onceki : numara(s->ad);
                    if (no) {
                        r += sayi_sec(*(degerler.begin() + *no), *s);
                        // Lands on the closing brace; the loop's increment then steps past it.
                        i = son;
                        continue;
                    }
                } else if (const std::optional<std::size_t> no = numara(yer.substr(1, yer.size() - 2))) {
                    r += *(degerler.begin() + *no);
                    onceki = no;
                    i = son;
                    continue;
                }
            }
        }
        r += kalip[i];
    }
    return r;
}

// Translates before filling, so the translator sees the fixed pattern, whatever the values are.
// The values themselves are not translated.
std::string t_doldur(std::string_view kalip, std::initializer_list<std::string_view> degerler) {
    return doldur(t(kalip), degerler);
}

std::string adsiz_parca_adi() { return t_doldur("parça{0}", {""}); }

// The temporary string behind the view lives until the full expression ends, which is after the
// pattern has been filled.
std::string adsiz_parca_adi(std::size_t no) { return t_doldur("parça{0}", {std::to_string(no)}); }

std::string cizim_parca_adi() { return t_doldur("çizim{0}", {""}); }

std::string dosyalar_adi(std::size_t n) { return t_doldur("{0} dosya", {std::to_string(n)}); }

std::string kopya_adi(std::string_view ad) { return t_doldur("{0} (kopya)", {ad}); }

std::string plaka_adi(std::string_view olcu) { return t_doldur("Plaka {0}", {olcu}); }

std::string artik_adi(std::string_view olcu) { return t_doldur("Artık {0}", {olcu}); }

std::string sonuc_adi(std::string_view no) { return t_doldur("Sonuç{0}", {no}); }

std::string kopya_dosya_adi(std::string_view kok) { return t_doldur("{0}_kopya.nest", {kok}); }

// Finds the source text by translating each option in turn. If two options translate alike, the
// first wins; a text matching none is returned unchanged.
std::string geri(std::string_view metin, std::span<const std::string> secenekler) {
    for (const std::string& s : secenekler)
        if (t(s) == metin) return s;
    return std::string(metin);
}

std::string secilen(std::string_view deger) {
    std::shared_ptr<const Bakici> b;
    {
        std::lock_guard<std::mutex> l(kilit());
        b = bakici_yuvasi();
    }
    if (b)
        if (std::optional<std::string> r = (*b)(deger)) return *r;
    return std::string(deger);
}

// Only a value found in one of the lists reaches the lookup; anything else comes back as it is,
// even if the lookup would have an answer for it.
std::string secilen(std::string_view deger, std::initializer_list<std::span<const std::string_view>> listeler) {
    for (std::span<const std::string_view> l : listeler)
        for (std::string_view d : l)
            if (d == deger) return secilen(deger);
    return std::string(deger);
}

void secilen_kur(std::function<std::optional<std::string>(std::string_view)> bakici) {
    std::shared_ptr<const Bakici> yeni;
    // An empty function leaves the pointer null, which clears the slot; wrapping it would make
    // secilen() call an empty std::function and throw.
    if (bakici) yeni = std::make_shared<const Bakici>(std::move(bakici));
    std::lock_guard<std::mutex> l(kilit());
    bakici_yuvasi() = std::move(yeni);
}

void t_kur(std::function<std::string(std::string_view)> cevirici) {
    std::shared_ptr<const Cevirici> yeni;
    if (cevirici) yeni = std::make_shared<const Cevirici>(std::move(cevirici));
    std::lock_guard<std::mutex> l(kilit());
    yuva() = std::move(yeni);
}

// Returns a copy made under the lock, since a reference could be read while another thread assigns
// the code.
std::string t_dili() {
    std::lock_guard<std::mutex> l(kilit());
    return dil_kodu();
}

void t_dili_kur(std::string_view kod) {
    std::lock_guard<std::mutex> l(kilit());
    dil_kodu() = kod.empty() ? std::string("tr") : std::string(kod);
}

}  // namespace velmorak
