// Message boxes that fit the screen: Tk's box grows with its text and puts
// its buttons under it, so a long list of reasons pushed them off a laptop's
// screen. Every tk_messageBox passes here after its texts are translated:
// the lines that fit the monitor's work area are shown, a line too long for
// what is left is cut with "…", and the lines left out are counted in a last
// line ("… ve 7 hata daha."), so the buttons always stay on the screen.
#include "core/dil.h"
#include "core/errors.h"
#include "tk/ic.h"
#include "tk/tk.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmorak::tk::detail {

namespace {

// More than any screen shows; a longer text is cut first, so that measuring
// stays short whatever a caller hands over.
constexpr std::size_t AZAMI_KARAKTER = 20000;

// The byte offset of the last code point start at or before `i`.
std::size_t karakter_basi(std::string_view s, std::size_t i) {
    i = std::min(i, s.size());
    while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

std::vector<std::string> satirlara_bol(std::string_view s) {
    std::vector<std::string> r;
    std::size_t bas = 0;
    for (;;) {
        const std::size_t son = s.find('\n', bas);
        r.emplace_back(s.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas));
        if (son == std::string_view::npos) return r;
        bas = son + 1;
    }
}

class Olcer {
public:
    Olcer(Cekirdek& c, std::string font, double sarma) : c_(c), font_(std::move(font)), sarma_(sarma) {}

    double genislik(std::string_view s) { return static_cast<double>(c_.ham_cagir("font", "measure", font_, s).tam()); }

    // The lines one line of text takes when wrapped as Tk wraps a label
    // (at blanks; a word wider than the line is broken inside), counted up
    // to `tavan` at most.
    int satirlar(std::string_view s, int tavan) {
        int n = 1;
        std::string satir;
        std::size_t i = 0;
        while (i < s.size() && n <= tavan) {
            std::size_t son = s.find(' ', i);
            if (son == std::string_view::npos) son = s.size();
            const std::string_view kelime = s.substr(i, son - i);
            i = son + 1;
            std::string aday = satir.empty() ? std::string(kelime) : satir + " " + std::string(kelime);
            if (genislik(aday) <= sarma_) {
                satir = std::move(aday);
                continue;
            }
            if (!satir.empty()) ++n;
            const double w = genislik(kelime);
            if (w > sarma_) {
                n += static_cast<int>(w / sarma_);
                satir.clear();
            } else {
                satir = std::string(kelime);
            }
        }
        return std::min(n, tavan + 1);
    }

    // The longest start of `s` that, with "…" after it, takes at most
    // `butce` lines.
    std::string kes(std::string_view s, int butce) {
        // No start longer than this many of the narrowest letters fits.
        const double dar = std::max(1.0, genislik("i"));
        const std::size_t ust = static_cast<std::size_t>((butce + 1) * (sarma_ / dar + 1));
        std::size_t a = 0, b = karakter_basi(s, std::min(s.size(), ust));
        while (a < b) {
            const std::size_t o = karakter_basi(s, a + (b - a + 1) / 2);
            if (o <= a) break;
            if (satirlar(std::string(s.substr(0, o)) + "…", butce) <= butce) a = o;
            else b = karakter_basi(s, o - 1);
        }
        return std::string(s.substr(0, a)) + "…";
    }

private:
    Cekirdek& c_;
    std::string font_;
    double sarma_;
};

// A count line a caller already gave ("… ve 3 hata daha."): its number.
std::optional<long long> sayim_satiri(std::string_view s) {
    if (s.rfind("…", 0) != 0) return std::nullopt;
    const std::size_t i = s.find_first_of("0123456789");
    if (i == std::string_view::npos) return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    return v;
}

bool bos(std::string_view s) {
    return s.find_first_not_of(" \t\r") == std::string_view::npos;
}

// `metin` cut to `butce` lines; `hata`: the box reports errors, so the
// count line counts errors.
std::string sigdir(Olcer& o, std::string_view metin, int butce, bool hata) {
    std::string kisa;
    if (metin.size() > AZAMI_KARAKTER) {
        kisa = std::string(metin.substr(0, karakter_basi(metin, AZAMI_KARAKTER))) + "…";
        metin = kisa;
    }
    std::vector<std::string> satirlar = satirlara_bol(metin);
    std::vector<int> boy;
    int toplam = 0;
    for (const std::string& s : satirlar) {
        boy.push_back(o.satirlar(s, butce));
        toplam += boy.back();
        if (toplam > butce) break;
    }
    if (toplam <= butce) return std::string(metin);
    // The caller's own count of what it left out joins ours.
    long long disarida = 0;
    std::size_t son = satirlar.size();
    while (son > 0 && bos(satirlar[son - 1])) --son;
    if (son > 0)
        if (const auto n = sayim_satiri(satirlar[son - 1])) {
            disarida += *n;
            --son;
        }
    const int kalan_butce = std::max(1, butce - 1);  // one line for the count
    std::string r;
    int kullanilan = 0;
    std::size_t i = 0;
    for (; i < son; ++i) {
        const int b = i < boy.size() ? boy[i] : o.satirlar(satirlar[i], butce);
        if (kullanilan + b > kalan_butce) break;
        r += (i ? "\n" : "") + satirlar[i];
        kullanilan += b;
    }
    // A line too long for the room left is shown cut, when two lines or
    // more are left for it.
    if (i < son && (kalan_butce - kullanilan >= 2 || (i == 0 && kalan_butce - kullanilan >= 1))) {
        r += (i ? "\n" : "") + o.kes(satirlar[i], kalan_butce - kullanilan);
        ++i;
    }
    for (; i < son; ++i)
        if (!bos(satirlar[i])) ++disarida;
    while (!r.empty() && (r.back() == '\n' || r.back() == ' ')) r.pop_back();
    if (disarida > 0)
        r += "\n" + t_doldur(hata ? "… ve {0} hata daha." : "… ve {0} satır daha", {std::to_string(disarida)});
    return r;
}

}  // namespace

void kutu_metnini_sigdir(Cekirdek& c, Kelimeler& k) {
    auto& v = k.nesneler;
    if (v.size() < 3 || v[0].metin() != "tk_messageBox") return;
    std::size_t mesaj = 0, ayrinti = 0;
    std::string ust = ".", simge;
    for (std::size_t i = 1; i + 1 < v.size(); i += 2) {
        const std::string s = v[i].metin();
        if (s == "-message") mesaj = i + 1;
        else if (s == "-detail") ayrinti = i + 1;
        else if (s == "-parent") ust = v[i + 1].metin();
        else if (s == "-icon") simge = v[i + 1].metin();
    }
    if (!mesaj && !ayrinti) return;
    try {
        if (!c.ham_cagir("winfo", "exists", ust).mantik()) ust = ".";
        const platform::Dikdortgen alan = calisma_alani(c, ust);
        const double sarma = c.ham_cagir("winfo", "fpixels", ".", "3i").ondalik();
        const int baslik_satiri = static_cast<int>(c.ham_cagir("font", "metrics", "TkCaptionFont", "-linespace").tam());
        const int ayrinti_satiri = static_cast<int>(c.ham_cagir("font", "metrics", "TkDefaultFont", "-linespace").tam());
        if (sarma <= 0 || baslik_satiri <= 0 || ayrinti_satiri <= 0) return;
        // Title bar, the paddings round the text and the row of buttons.
        const int pay = BASLIK_PAYI + 2 * ayrinti_satiri + 100;
        int kalan = alan.yukseklik - pay;
        const bool hata = simge == "error" || simge == "warning";
        if (ayrinti) {
            Olcer o(c, "TkDefaultFont", sarma);
            const int butce = std::max(2, kalan / 2 / ayrinti_satiri);
            const std::string yeni = sigdir(o, v[ayrinti].metin(), butce, hata);
            int satir = 0;
            for (const std::string& s : satirlara_bol(yeni)) satir += o.satirlar(s, butce);
            kalan -= satir * ayrinti_satiri;
            v[ayrinti] = Nesne::metinden(yeni);
        }
        if (mesaj) {
            Olcer o(c, "TkCaptionFont", sarma);
            v[mesaj] = Nesne::metinden(sigdir(o, v[mesaj].metin(), std::max(3, kalan / baslik_satiri), hata));
        }
    } catch (const TkHatasi&) {
        // Without the measures the box is shown as it was asked.
    }
}

}  // namespace velmorak::tk::detail
