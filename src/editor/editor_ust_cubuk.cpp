// The drawing editor's top bar: save, cancel, undo and redo, the command
// search and the title; the search runs the first ribbon command whose name
// holds the typed text.
#include <algorithm>

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "editor/editor_penceresi.h"
#include "ui/simge.h"

namespace velmorak {

void EditorPenceresi::ust_cubuk() {
    constexpr const char* UST_BG = "#FFFFFF";
    const std::string c = pen + ".ust";
    y_.cagir("frame", c, "-background", UST_BG);
    y_.cagir("pack", c, "-fill", "x");
    // Four one-glyph labels; a press runs the command at once.
    struct D {
        const char* ad;
        const char* isaret;
        const char* renk;
        const char* ipucu;
        std::function<void()> fn;
    };
    const D dugmeler[] = {{"tamam", "✔", "#15803D", "Tamam / Kaydet", [this] { tamam(); }},
                          {"iptal", "✖", "#DC2626", "İptal", [this] { iptal(); }},
                          {"geri", "↶", "#374151", "Geri al (Ctrl+Z)", [this] { geri_al(); }},
                          {"ileri", "↷", "#374151", "İleri al (Ctrl+Y)", [this] { ileri_al(); }}};
    for (const D& d : dugmeler) {
        const std::string b = c + "." + d.ad;
        y_.cagir("label", b, "-text", d.isaret, "-foreground", d.renk, "-background", UST_BG, "-font",
                 tk::Ham{"{Segoe UI} 13 bold"}, "-padx", 6, "-cursor", "hand2");
        y_.cagir("pack", b, "-side", "left");
        y_.bagla(b, "<Button-1>", [fn = d.fn](tk::Olay&) { fn(); });
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y_, b, d.ipucu));
    }
    // The search box in a thin grey frame, its icon at the right.
    const std::string cerceve = c + ".arama";
    y_.cagir("frame", cerceve, "-background", "white", "-highlightthickness", 1, "-highlightbackground", "#C8CDD4",
             "-highlightcolor", "#C8CDD4");
    y_.cagir("pack", cerceve, "-side", "left", "-padx", 8, "-pady", 2);
    ara_kutusu = cerceve + ".ara";
    y_.cagir("entry", ara_kutusu, "-textvariable", komut_ara_tk.ad(), "-width", 30, "-relief", "flat", "-font",
             tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", ara_kutusu, "-side", "left", "-padx", 2);
    y_.cagir("label", cerceve + ".simge", "-image", ui::simge(y_, "ara", 14).ad(), "-background", "white");
    y_.cagir("pack", cerceve + ".simge", "-side", "left", "-padx", 2);
    y_.bagla(ara_kutusu, "<Return>", [this](tk::Olay&) { komut_ara(komut_ara_tk.al()); });
    // The window's title, centred in what the bar leaves free.
    baslik = c + ".baslik";
    y_.cagir("label", baslik, "-text", y_.cagir("wm", "title", pen), "-background", UST_BG, "-font",
             tk::Ham{"{Segoe UI} 9"});
    y_.cagir("pack", baslik, "-side", "left", "-expand", 1);
}

// The first ribbon button, in the order the buttons were made (the part
// page's among them), whose name holds the text: its name is its label in
// one line and in lower case. Two buttons of one name share the first one's
// place and run the later one's command, as the kit keeps it. With English
// chosen a button is found by its label as shown too, in the same order.
void EditorPenceresi::komut_ara(const std::string& metin) {
    auto kucuk = [](std::string m) {
        try {
            return kucuk_harf(m);
        } catch (const DegerHatasi&) {
            return m;
        }
    };
    const std::string s = kucuk(std::string(ascii_kirp(metin)));
    if (!s.empty() && serit)
        for (const auto& d : serit->dugmeler) {
            if (!d->komut) continue;
            std::string ad = d->ilk_metin;
            std::replace(ad.begin(), ad.end(), '\n', ' ');
            std::string anahtar = ad;  // the kit keeps it with A-Z lowered only
            for (char& c : anahtar)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            ad = kucuk(ad);
            std::string gosterilen = t(d->ilk_metin);
            std::replace(gosterilen.begin(), gosterilen.end(), '\n', ' ');
            gosterilen = kucuk(gosterilen);
            if (ad.find(s) == std::string::npos && gosterilen.find(s) == std::string::npos) continue;
            // The kit's wrapper records the command as the last one.
            const auto it = serit->komutlar.find(anahtar);
            if (it != serit->komutlar.end()) {
                it->second();
                return;
            }
        }
    log("Komut bulunamadı: " + s, true);
}

}  // namespace velmorak
