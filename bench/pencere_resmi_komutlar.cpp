// Scripted roads through every command for the window picture tool:
// "komutlar" runs each command of the nesting window's command table on the
// sample job, by name order, as the ribbon would run it; "komutlar_editor"
// runs each ribbon button of the drawing editor on a sample drawing, in the
// ribbon's order. Whatever window a command opens (its dialog, a
// message box, a question, a file or folder chooser, the editor, a preview)
// is read while it stands, every widget's text and its title, and then
// closed, which answers it as Cancel; a nesting run is let finish first.
// What the road read goes to --shown with the command's name, so that the
// English check reads the dialogs the commands open as a person meets them.
#include "bench/pencere_resmi.h"

#include "cam/parametre.h"
#include "editor/editor_penceresi.h"
#include "parts/cizim_kontrol.h"
#include "parts/cizim_oku.h"
#include "nest_window/calistirici.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "tests/nest_window/ornek_is.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace velmorak;
using namespace velmorak::nest;
using pencere_resmi::Ortam;
namespace fs = std::filesystem;

// Commands the road leaves out: those that write backups or recovery
// records into the program's folders, send files to the machine's folder
// or start timers that outlive the road.
const std::set<std::string> ATLANAN{"_yedek_al", "_yedek_zamanla", "_kurtarma_baslat", "_telefona_zamanla",
                                    "_gonder"};

// Every toplevel under `w` (message boxes and dialogs stand under the window
// that opened them).
void ustler(tk::Yorumlayici& y, const std::string& w, std::vector<std::string>& r) {
    for (const std::string& c : y.cagir("winfo", "children", w).metinler()) {
        if (y.cagir("winfo", "toplevel", c).metin() == c) r.push_back(c);
        ustler(y, c, r);
    }
}

struct Gozcu {
    tk::Yorumlayici& y;
    std::set<std::string> ilk;  // the toplevels that stood before the road
    std::set<std::string> okunan;
    std::string komut;
    std::function<bool()> mesgul;
    tk::Zamanlayici z;

    // Reads each new window once and closes it unless a run is still going.
    void bak() {
        std::vector<std::string> v;
        try {
            ustler(y, ".", v);
        } catch (const std::exception&) {
        }
        for (const std::string& u : v) {
            if (ilk.count(u)) continue;
            try {
                if (!y.var_mi(u) || !y.cagir("winfo", "viewable", u).mantik()) continue;
                if (okunan.insert(komut + u).second)
                    for (const auto& [tur, metin] : pencere_resmi::ekran_metinleri(y, u))
                        pencere_resmi::gorulen_ekle(komut + ": " + tur, metin);
                const bool ipucu = y.cagir("wm", "overrideredirect", u).mantik();
                if (!ipucu && !mesgul()) y.cagir("destroy", u);
            } catch (const std::exception&) {
                // a window that went away while it was read
            }
        }
        z = y.sonra(120, [this] { bak(); });
    }
};

pencere_resmi::Kayit komutlar_kaydi("komutlar", [](Ortam& o) {
    using namespace std::chrono_literals;
    panelleri_bagla();
    auto klasor = o.tut(std::make_shared<pencere_resmi::YolKlasoru>("pencere_resmi_komutlar"));
    Is is_ = ornek::iki_levhali();
    is_.ayarlar["sure"] = 2;
    is_.ayarlar["yuva"] = Json{{"strateji", "Birincil"}, {"kullanim", 0}, {"bosluk_doldur", false},
                               {"son_levha_bosalt", false}, {"desen", "Kapalı"}};
    auto n = o.tut(std::make_shared<NestPenceresi>(o.y, ".", nullptr, std::move(is_)));
    if (o.genislik > 0 && o.yukseklik > 0) {
        o.y.cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        o.y.cagir("wm", "geometry", n->pen(), std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik) + "+0+0");
    }
    o.y.bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, 5000ms);
    auto g = o.tut(std::make_shared<Gozcu>(Gozcu{o.y, {}, {}, {}, [n] { return is_calisiyor(*n); }, {}}));
    std::vector<std::string> v;
    ustler(o.y, ".", v);
    g->ilk.insert(v.begin(), v.end());
    g->ilk.insert(n->pen());
    g->bak();
    std::vector<std::string> adlar;
    for (const auto& [ad, k] : pencere_komutlari())
        if (!ATLANAN.count(ad)) adlar.push_back(ad);
    for (const std::string& ad : adlar) {
        if (!o.y.var_mi(n->pen())) break;
        g->komut = ad;
        try {
            komut_calistir(*n, ad);
        } catch (const std::exception&) {
            // a command that needs what the sample job lacks: its message was read
        }
        o.y.bekle([] { return false; }, 250ms);
        o.y.bekle([&] { return !is_calisiyor(*n); }, 60000ms);
        o.y.bekle([] { return false; }, 250ms);
        // a canvas mode the command started ends as Esc ends it
        try {
            o.y.cagir("event", "generate", n->tuval, "<Escape>");
        } catch (const std::exception&) {
        }
    }
    g->komut = "son";
    g->z = {};
    return n->pen();
});

// The editor's ribbon buttons, each pressed in turn; those that close the
// window (OK, Save, Cancel) are left out.
pencere_resmi::Kayit editor_komutlari_kaydi("komutlar_editor", [](Ortam& o) {
    using namespace std::chrono_literals;
    const std::string yol = (o.veri / "dxf-samples" / "skd__supported_entities.dxf").string();
    const Analiz an = analiz_et(cizim_oku(yol));
    Editor_acilisi a;
    a.ust = ".";
    a.model.ogeler = analiz_ogeleri(an);
    a.model.ad = "skd__supported_entities.dxf";
    a.model.dosya = yol;
    auto w = o.tut(std::make_shared<EditorPenceresi>(o.y, std::move(a)));
    if (o.genislik > 0 && o.yukseklik > 0)
        o.y.cagir("wm", "geometry", w->pen, std::to_string(o.genislik) + "x" + std::to_string(o.yukseklik));
    o.y.bekle([&] { return static_cast<bool>(w->m.an); }, 20s);
    o.y.bekle([] { return false; }, 1200ms);
    auto g = o.tut(std::make_shared<Gozcu>(Gozcu{o.y, {}, {}, {}, [] { return false; }, {}}));
    std::vector<std::string> v;
    ustler(o.y, ".", v);
    g->ilk.insert(v.begin(), v.end());
    g->ilk.insert(w->pen);
    g->bak();
    std::vector<dialogs::SeritDugme*> dugmeler;
    if (w->serit)
        for (const auto& d : w->serit->dugmeler)
            if (d->komut && d->ilk_metin != "Tamam" && d->ilk_metin != "Kaydet" && d->ilk_metin != "İptal")
                dugmeler.push_back(d.get());
    for (dialogs::SeritDugme* d : dugmeler) {
        if (!o.y.var_mi(w->pen)) break;
        g->komut = d->ilk_metin;
        std::replace(g->komut.begin(), g->komut.end(), '\n', ' ');
        try {
            d->komut();
        } catch (const std::exception&) {
        }
        o.y.bekle([] { return false; }, 250ms);
        try {
            o.y.cagir("event", "generate", w->tuval, "<Escape>");
        } catch (const std::exception&) {
        }
    }
    g->komut = "son";
    g->z = {};
    return w->pen;
});

}  // namespace
