// The drawing editor's two columns beside the canvas: the tools on the left
// (select, pan, fit, the drawing tools and the edit tools, the active one
// highlighted) and on the right the colour swatches and the line types.
#include <functional>
#include <memory>
#include <vector>

#include "core/dil.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "ui/simge.h"

namespace velmorak {

using namespace editor_ic;

namespace {

// One row of the tool column; a row without a key is a separator.
struct AracSatiri {
    const char* ad;
    const char* simge;
    const char* ipucu;
};

constexpr AracSatiri ARAC_SATIRLARI[] = {
    {"sec", "sec", "Seç (Esc)"},
    {"kaydir", "el", "Kaydır (orta tuş da kaydırır)"},
    {"sigdir", "goruntu", "Tam görünüm (F)"},
    {nullptr, nullptr, nullptr},
    {"cizgi", "a_cizgi", "Çizgi (L)"},
    {"coklu", "a_coklu", "Çoklu çizgi (Enter: bitir, C: kapat)"},
    {"daire", "a_daire", "Daire: merkez + yarıçap"},
    {"yay", "a_yay", "Yay: 3 nokta"},
    {"dikdortgen", "a_dikdortgen", "Dikdörtgen: iki köşe"},
    {"cokgen", "a_cokgen", "Çokgen: merkez + köşe"},
    {"yazi", "a_yazi", "Yazı"},
    {"olc", "olcum", "Ölç"},
    {nullptr, nullptr, nullptr},
    {"bol", "bol", "Böl"},
    {"klip", "klip", "Kırp"},
    {"uzat", "genislet", "Uzat"},
    {"filet", "filet", "Filet"},
};

constexpr int SIMGE = 18;

// A column beside the canvas keeps the design's spacing round its buttons
// while the canvas is tall enough for it. On a short canvas (a window on a
// 768-pixel screen) the spacing shrinks a pixel at a time, down to none, so
// that the last buttons are not cut off at the column's foot. `bosluk` sets
// the spacing of one widget: it takes `tam` pixels above and below it.
void sutunu_sigdir(tk::Yorumlayici& y, const std::string& sutun, std::vector<std::string> ogeler, int tam,
                   std::function<void(const std::string&, int)> bosluk) {
    auto simdiki = std::make_shared<int>(tam);
    y.bagla(sutun, "<Configure>", [&y, sutun, ogeler = std::move(ogeler), tam, bosluk = std::move(bosluk),
                                   simdiki](tk::Olay& e) {
        if (e.widget != sutun || e.yukseklik <= 1) return;
        const long long n = static_cast<long long>(ogeler.size());
        // What the column asks for with the full spacing.
        const long long dogal = y.cagir("winfo", "reqheight", sutun).tam() + (tam - *simdiki) * 2 * n;
        int p = tam;
        while (p > 0 && dogal - (tam - p) * 2 * n > e.yukseklik) --p;
        if (p == *simdiki) return;
        *simdiki = p;
        for (const std::string& w : ogeler) bosluk(w, p);
    }, true);
}

}  // namespace

void EditorPenceresi::arac_sutunu(const std::string& ust) {
    const std::string c = ust + ".araclar";
    y_.cagir("frame", c, "-background", SUTUN_BG);
    y_.cagir("pack", c, "-side", "left", "-fill", "y");
    int ayrac = 0;
    std::vector<std::string> dugmeler;
    for (const AracSatiri& a : ARAC_SATIRLARI) {
        if (!a.ad) {
            const std::string f = c + ".ayrac" + std::to_string(++ayrac);
            y_.cagir("frame", f, "-height", 1, "-background", CIZGI_RENK);
            y_.cagir("pack", f, "-fill", "x", "-pady", 3);
            continue;
        }
        const std::string b = c + "." + a.ad;
        const std::string ad = a.ad;
        // A label shows an image without its padding: a flat border of the
        // label's own colour gives the icon its 3 pixels on every side.
        y_.cagir("label", b, "-image", ui::simge(y_, a.simge, SIMGE).ad(), "-background", SUTUN_BG, "-borderwidth", 3,
                 "-relief", "flat", "-cursor", "hand2");
        y_.cagir("pack", b);
        // The fit button fits the view and never becomes the active tool.
        y_.bagla(b, "<Button-1>", [this, ad](tk::Olay&) {
            if (ad == "sigdir")
                tam_gorunum();
            else
                arac_sec(ad);
        });
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y_, b, a.ipucu));
        arac_dugmeleri_.push_back({ad, b});
        dugmeler.push_back(b);
    }
    sutunu_sigdir(y_, c, std::move(dugmeler), 3,
                  [this](const std::string& w, int p) { y_.cagir(w, "configure", "-borderwidth", p); });
}

std::string EditorPenceresi::sutun_dugmesi(const std::string& ad) const {
    for (const auto& [a, b] : arac_dugmeleri_)
        if (a == ad) return b;
    return {};
}

void EditorPenceresi::renk_sutunu(const std::string& ust) {
    const std::string c = ust + ".renkler";
    y_.cagir("frame", c, "-background", SUTUN_BG);
    y_.cagir("pack", c, "-side", "right", "-fill", "y");
    std::vector<std::string> ornekler;
    for (std::size_t i = 0; i < RENKLER.size(); ++i) {
        const std::string b = c + ".r" + std::to_string(i);
        ornekler.push_back(b);
        y_.cagir("label", b, "-background", std::string(RENKLER[i]), "-width", 2, "-height", 1, "-relief", "solid",
                 "-borderwidth", 1, "-cursor", "hand2");
        y_.cagir("pack", b, "-padx", 4, "-pady", 3);
        const int ri = static_cast<int>(i);
        y_.bagla(b, "<Button-1>", [this, ri](tk::Olay&) { k._renk_ver(ri); });
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(
            y_, b, t_doldur("Seçili çizgileri bu renge (kesim katmanı {0}) al", {std::to_string(i + 1)})));
    }
    y_.cagir("frame", c + ".ayrac", "-height", 1, "-background", CIZGI_RENK);
    y_.cagir("pack", c + ".ayrac", "-fill", "x", "-pady", 4);
    struct T {
        const char* ad;
        const char* simge;
        const char* tur;
        const char* ipucu;
    };
    for (const T& t : {T{"tabaka", "ilk_katman", "tabaka", "İlk katman: TABAKA KALDIRMA (film yakma, kesimden önce)"},
                       T{"isaret", "son_katman", "isaret", "Son katman: MARKALAMA (işaretleme, kesilmez)"},
                       T{"arka", "arka_katman", "arka", "Arka plan katmanı: çizimde kalır, KESİLMEZ ve parçaya girmez"}}) {
        const std::string b = c + "." + t.ad;
        const std::string tur = t.tur;
        y_.cagir("label", b, "-image", ui::simge(y_, t.simge, SIMGE).ad(), "-background", SUTUN_BG, "-cursor", "hand2");
        y_.cagir("pack", b, "-pady", 3);
        y_.bagla(b, "<Button-1>", [this, tur](tk::Olay&) { k._tur_ver(tur); });
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y_, b, t.ipucu));
        ornekler.push_back(b);
    }
    sutunu_sigdir(y_, c, std::move(ornekler), 3,
                  [this](const std::string& w, int p) { y_.cagir("pack", "configure", w, "-pady", p); });
}

}  // namespace velmorak
