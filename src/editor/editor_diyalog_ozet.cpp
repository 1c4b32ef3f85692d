// The outer-frame rule dialog and the summary question.
#include "editor/editor_diyalog_ozet.h"

#include <memory>
#include <string_view>
#include <vector>

#include "core/dil.h"

#include "editor/editor_diyalog_ic.h"

namespace velmorak::cizim_diyaloglari {

using namespace ic;

// Canvas items created later lie on top, so the order is sheet, frame, then the six rectangles.
// Swapping the fills turns the same geometry into either picture: blue rectangles inside a bare
// white outline are parts, black ones on a blue frame are holes.
void _ornek_resim(tk::Yorumlayici& y, const std::string& c, bool kesilmemis) {
    y.cagir(c, "create", "rectangle", 4, 4, 236, 96, "-fill", "black", "-outline", "#9CA3AF", "-width", 1);
    if (kesilmemis)
        y.cagir(c, "create", "rectangle", 12, 10, 228, 90, "-outline", "white", "-width", 1);
    else
        y.cagir(c, "create", "rectangle", 12, 10, 228, 90, "-fill", "#1D4ED8", "-outline", "#22C55E", "-width", 2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            // Two columns of three, each 98 x 20 with gaps of 6 and 4. The last one, i = 1 and j =
            // 2, runs from 124, 64 to 222, 84 and so stays inside the frame's corner at 228, 90.
            const int x = 20 + 104 * i, yy = 16 + 24 * j;
            y.cagir(c, "create", "rectangle", x, yy, x + 98, yy + 20, "-fill", kesilmemis ? "#1D4ED8" : "black",
                    "-outline", "#22C55E", "-width", 2);
        }
}

std::optional<std::string> gruplandirma(tk::Yorumlayici& y, const std::string& ust,
                                        const std::optional<std::string>& onceki) {
    const std::string p = _baslikli(y, ust, "parçaları tanımlayın", "çizimlerdeki parçaları tanımlayın", "grup");
    const std::string f = p + ".f";
    y.cagir("labelframe", f, "-text", "dış çerçeveyi şöyle tanımlayın:", "-background", ZEMIN, "-font",
            tk::Ham{"{Segoe UI} 9"}, "-padx", 10, "-pady", 6);
    y.cagir("pack", f, "-fill", "x", "-padx", 16, "-pady", 10);
    // A missing or empty earlier choice selects "Otomatik". Other text is taken as it is: if it
    // matches none of the three values, no button appears selected, and OK without a pick returns
    // that text unchanged.
    auto secim = y.degisken<std::string>(onceki && !onceki->empty() ? *onceki : std::string("Otomatik"));
    zemin_stili(y);
    struct Secenek {
        const char* deger;
        const char* metin;
        const char* aciklama;
        int resim;  // -1: none, 1: uncut frame, 0: frame as part
    };
    // The first text of a row is the value handed back to the caller, the second is what the user
    // sees. They differ, as in "Parça" against "Parçası", so rewording a label must leave the
    // value alone.
    const Secenek secenekler[] = {
        {"Kesilmemiş", "kesilmemiş", "dış çerçeve kesilmemiştir; iç grafikler bir parça olarak tanımlanır", 1},
        {"Parça", "Parçası", "dış çerçeve kesilir ve dış konturlar olarak tanımlanır", 0},
        {"Otomatik", "Otomatik", "dış çerçeveyi kesip kesmeyeceğini otomatik olarak belirler", -1}};
    int i = 0;
    for (const Secenek& s : secenekler) {
        const std::string r = f + ".r" + std::to_string(i), a = f + ".a" + std::to_string(i),
                          c = f + ".c" + std::to_string(i);
        ++i;
        y.cagir("ttk::radiobutton", r, "-text", s.metin, "-value", s.deger, "-variable", secim.ad(), "-style",
                "Zemin.TRadiobutton");
        y.cagir("pack", r, "-anchor", "w", "-pady", tk::Ham{"6 0"});
        y.cagir("label", a, "-text", s.aciklama, "-background", ZEMIN, "-font", tk::Ham{"{Segoe UI} 9"});
        y.cagir("pack", a, "-anchor", "w", "-padx", 20);
        // The automatic choice has no picture, so its canvas is never created. For the other two,
        // 1 draws the uncut frame and 0 the frame as a part.
        if (s.resim >= 0) {
            y.cagir("canvas", c, "-width", 240, "-height", 100, "-background", ZEMIN, "-highlightthickness", 0);
            y.cagir("pack", c, "-anchor", "w", "-padx", 20, "-pady", 4);
            _ornek_resim(y, c, s.resim == 1);
        }
    }
    // Shared with the OK callback, which fills it while this function waits below. Cancel and
    // Escape leave it empty, which the caller sees as nothing.
    auto sonuc = std::make_shared<std::optional<std::string>>();
    const std::string b = p + ".dugmeler";
    y.cagir("frame", b, "-background", ZEMIN);
    y.cagir("pack", b, "-fill", "x", "-padx", 16, "-pady", tk::Ham{"0 12"});
    // The callback takes the variable's name and reads it with Tcl's one-argument `set`. `secim`
    // itself lives in this function, which does not return before the window is gone, so the
    // variable outlasts the callback's use. The value is stored before the window is destroyed, as
    // that ends the wait.
    auto tamam = [&y, p, sonuc, ad = secim.ad()] {
        *sonuc = y.cagir("set", ad).metin();
        y.cagir("destroy", p);
    };
    y.cagir("ttk::button", b + ".iptal", "-text", "İptal et.", "-width", 12, "-command",
            y.geri_cagri(p, [&y, p] { y.cagir("destroy", p); }));
    y.cagir("ttk::button", b + ".tamam", "-text", "- Tamam.", "-width", 12, "-command", y.geri_cagri(p, tamam));
    y.cagir("pack", b + ".iptal", "-side", "right");
    y.cagir("pack", b + ".tamam", "-side", "right", "-padx", 8);
    y.bagla(p, "<Return>", [tamam](tk::Olay&) { tamam(); });
    y.bagla(p, "<Escape>", [&y, p](tk::Olay&) { y.cagir("destroy", p); });
    tut(y, p, "");
    // Events are handled inside this call until the window is gone. The check before it avoids the
    // error Tk raises when asked to wait for a missing window.
    if (y.var_mi(p)) y.cagir("tkwait", "window", p);
    return *sonuc;
}

bool ozet(tk::Yorumlayici& y, const std::string& ust, int tip_sayisi, int toplam, int hata, int tanimsiz) {
    const std::string p = yeni_yol(y, ust, "ozet");
    pencere(y, p, ust, "VELMORAK");
    y.cagir(p, "configure", "-background", "white");
    const std::string g = p + ".govde";
    y.cagir("frame", g, "-background", "white");
    y.cagir("pack", g, "-fill", "both", "-expand", 1, "-padx", 22, "-pady", 16);
    // A line is one template translated whole, then cut at its placeholders:
    // each number keeps its own colour, the words between them (their count
    // choices made) are written in the text colour, in the order the
    // language puts them.
    auto satir = [&](const std::string& ad, std::string_view kalip, std::initializer_list<std::string_view> sayilar,
                     const char* sayi_rengi, const char* font, const std::string& pady) {
        // `ad` becomes part of the widget path, so each line of the body needs its own name.
        const std::string s = g + "." + ad;
        y.cagir("frame", s, "-background", "white");
        y.cagir("pack", s, "-anchor", "w", "-pady", tk::Ham{pady});
        int i = 0;
        // Pieces are numbered as they are made, and an empty piece takes neither a label nor a
        // number. Zero padding and border let neighbouring labels read as one sentence, with the
        // blanks in the text as the gaps.
        auto etiket = [&](const std::string& metin, const char* renk) {
            if (metin.empty()) return;
            const std::string l = s + ".l" + std::to_string(i++);
            y.cagir("label", l, "-text", tk::Ham{metin}, "-foreground", renk, "-background", "white", "-font",
                    tk::Ham{font}, "-padx", 0, "-borderwidth", 0);
            y.cagir("pack", l, "-side", "left");
        };
        // `kalan` is a view into this string, so the string has to live as long as the loop below.
        const std::string ceviri = t(kalip);
        std::string_view kalan = ceviri;
        while (!kalan.empty()) {
            // The next plain numbered placeholder ("{0}"; a count choice such
            // as "{0|type|types}" belongs to the words).
            std::size_t bas = 0, son = std::string_view::npos, no = 0;
            // Braces that do not form a plain placeholder are passed over, and the search resumes
            // one character later. An opening brace without a closing one ends the search, and the
            // remainder is then treated as words.
            for (bas = kalan.find('{'); bas != std::string_view::npos; bas = kalan.find('{', bas + 1)) {
                const std::size_t k = kalan.find('}', bas);
                if (k == std::string_view::npos) break;
                const std::string_view ic = kalan.substr(bas + 1, k - bas - 1);
                // One digit below the number of values counts. With two values "{0}" and "{1}" are
                // cut out, while "{2}" stays among the words.
                if (ic.size() == 1 && ic[0] >= '0' && ic[0] < static_cast<char>('0' + sayilar.size())) {
                    son = k;
                    no = static_cast<std::size_t>(ic[0] - '0');
                    break;
                }
            }
            // No plain placeholder is left, so the remainder becomes the last label. The words get
            // the full list of values, because a count choice inside them refers to its number by
            // index.
            if (son == std::string_view::npos) {
                etiket(doldur(kalan, sayilar), "#111827");
                break;
            }
            // Were the template unchanged by translation, "{0} tipli parçalar, Toplamda {1}" with
            // 3 and 12 would start with an empty piece, which is skipped, then give "3" in the
            // number colour, " tipli parçalar, Toplamda " in the text colour and "12" in the
            // number colour. Nothing remains after that and the loop ends.
            etiket(doldur(kalan.substr(0, bas), sayilar), "#111827");
            etiket(std::string(*(sayilar.begin() + no)), sayi_rengi);
            // `son` is the closing brace's index within `kalan`, so one more character must go to
            // drop the brace too. Each round therefore shortens the view, which guarantees that
            // the loop ends.
            kalan.remove_prefix(son + 1);
        }
        return s;
    };
    // `satir` receives views of these texts, so they are kept as named strings that outlive both
    // calls.
    const std::string tip = std::to_string(tip_sayisi), top = std::to_string(toplam);
    const std::string h = std::to_string(hata), tn = std::to_string(tanimsiz);
    satir("baslik", "{0} tipli parçalar, Toplamda {1}", {tip, top}, "#1D4ED8", "{Segoe UI Semibold} 15", "0 0");
    satir("sayilar", "Toplamda {0} hata, {1} grafik parça olarak tanımlanmadı,", {h, tn}, "#DC2626",
          "{Segoe UI} 10", "10 0");
    y.cagir("label", g + ".not", "-text",
            "Renk dolu olmayan grafikler tanımlanmayacak.\n(OK: parçalar listeye eklenir, Cancel: düzenlemeye geri "
            "döner)",
            "-background", "white", "-justify", "left", "-font", tk::Ham{"{Segoe UI} 10"}, "-padx", 0, "-borderwidth",
            0);
    y.cagir("pack", g + ".not", "-anchor", "w", "-pady", tk::Ham{"2 0"});
    y.cagir("frame", p + ".ayrac", "-height", 1, "-background", "#D1D5DB");
    y.cagir("pack", p + ".ayrac", "-fill", "x");
    const std::string b = p + ".dugmeler";
    y.cagir("frame", b, "-background", ZEMIN);
    y.cagir("pack", b, "-fill", "x");
    // Starts as false, so closing the window in some way other than OK or Return counts as going
    // back to editing.
    auto sonuc = std::make_shared<bool>(false);
    auto tamam = [&y, p, sonuc] {
        *sonuc = true;
        y.cagir("destroy", p);
    };
    y.cagir("ttk::button", b + ".iptal", "-text", "Cancel", "-width", 12, "-command",
            y.geri_cagri(p, [&y, p] { y.cagir("destroy", p); }));
    y.cagir("ttk::button", b + ".tamam", "-text", "OK", "-width", 12, "-command", y.geri_cagri(p, tamam));
    // Packed first from the right, Cancel takes the outer edge; its side padding also forms the
    // gap to OK.
    y.cagir("pack", b + ".iptal", "-side", "right", "-padx", 12, "-pady", 10);
    y.cagir("pack", b + ".tamam", "-side", "right", "-pady", 10);
    y.bagla(p, "<Return>", [tamam](tk::Olay&) { tamam(); });
    y.bagla(p, "<Escape>", [&y, p](tk::Olay&) { y.cagir("destroy", p); });
    tut(y, p, "");
    if (y.var_mi(p)) y.cagir("tkwait", "window", p);
    // Read after the wait, when the callbacks may be gone with the window; the local shared
    // pointer still holds the answer.
    return *sonuc;
}

}  // namespace velmorak::cizim_diyaloglari
