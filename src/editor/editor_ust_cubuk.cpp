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
    const std::string c = pen + ".ust";
    y_.cagir("frame", c, "-background", "#FFFFFF");
    y_.cagir("pack", c, "-fill", "x");
    struct D {
        const char* ad;
        const char* simge;
        const char* ipucu;
        std::function<void()> fn;
    };
    const D dugmeler[] = {{"tamam", "tamam", "Tamam / Kaydet", [this] { tamam(); }},
                          {"iptal", "iptal", "İptal", [this] { iptal(); }},
                          {"geri", "geri", "Geri al (Ctrl+Z)", [this] { geri_al(); }},
                          {"ileri", "ileri", "İleri al (Ctrl+Y)", [this] { ileri_al(); }}};
    for (const D& d : dugmeler) {
        const std::string b = c + "." + d.ad;
        y_.cagir("button", b, "-image", ui::simge(y_, d.simge, 16).ad(), "-relief", "flat", "-background", "#FFFFFF",
                 "-borderwidth", 0, "-command", y_.geri_cagri(b, d.fn));
        y_.cagir("pack", b, "-side", "left", "-padx", 2, "-pady", 2);
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y_, b, d.ipucu));
    }
    const std::string ara = c + ".ara";
    y_.cagir("entry", ara, "-width", 28, "-relief", "solid", "-borderwidth", 1);
    y_.cagir("pack", ara, "-side", "left", "-padx", 8);
    y_.bagla(ara, "<Return>", [this, ara](tk::Olay&) {
        const std::string metin = y_.cagir(ara, "get").metin();
        komut_ara(metin);
    });
    baslik = c + ".baslik";
    y_.cagir("label", baslik, "-text", m.mod_parca ? tk::Ham{m.ad} : tk::Ham{t("parçaları tanımlayın")},
             "-background", "#FFFFFF", "-foreground", "#1F2937", "-font", tk::Ham{"{Segoe UI} 10 bold"});
    y_.cagir("pack", baslik, "-side", "left", "-padx", 12);
}

void EditorPenceresi::komut_ara(const std::string& metin) {
    std::string s;
    try {
        s = kucuk_harf(ascii_kirp(metin));
    } catch (const DegerHatasi&) {
        s = std::string(ascii_kirp(metin));
    }
    if (!s.empty() && serit)
        for (const auto& [ad, anahtar] : komut_sirasi)
            if (ad.find(s) != std::string::npos) {
                // The kit's wrapper records the command as the last one.
                const auto it = serit->komutlar.find(anahtar);
                if (it != serit->komutlar.end()) {
                    it->second();
                    return;
                }
            }
    // Buttons that others add to the ribbon (the part page's) come after
    // the editor's own, in the kit's order.
    if (!s.empty() && serit)
        for (const auto& [anahtar, komut] : serit->komutlar) {
            if (std::any_of(komut_sirasi.begin(), komut_sirasi.end(), [&](const auto& k) { return k.second == anahtar; }))
                continue;
            std::string ad = anahtar;
            try {
                ad = kucuk_harf(anahtar);
            } catch (const DegerHatasi&) {
            }
            if (ad.find(s) != std::string::npos) {
                komut();
                return;
            }
        }
    log("Komut bulunamadı: " + s, true);
}

}  // namespace velmorak
