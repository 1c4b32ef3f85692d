// The quantity table: every part type's count in one small window that stays
// open while the user works. Each entry is bound to the part record it was
// opened for, so a part type added or deleted meanwhile never shifts the
// counts onto other parts; entries of deleted part types are skipped.
#include <algorithm>
#include <cmath>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "dialogs/diyalog_kit.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/paneller.h"
#include "nest_window/yazi.h"
#include "ui/simge.h"
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

struct DuzenlemeDurumu {
    std::unique_ptr<AdetTablosu> tablo;
    // The start panel over an empty parts list: made once, then placed or removed.
    std::string bos_panel;
    bool bos_gosteriliyor = false;
    std::vector<std::unique_ptr<nest_arayuz::Ipucu>> ipuclari;
};

namespace {
DuzenlemeDurumu& durum(NestPenceresi& n) {
    if (!n.duzenleme) n.duzenleme = std::make_shared<DuzenlemeDurumu>();
    return *n.duzenleme;
}
}  // namespace

AdetTablosu* adet_tablosu(NestPenceresi& n) {
    DuzenlemeDurumu& d = durum(n);
    if (d.tablo && !n.y.var_mi(d.tablo->pen)) d.tablo.reset();
    return d.tablo.get();
}

std::optional<int> adet_metni(const std::string& metin) {
    const std::optional<double> v = yazilan_sayi_oku(metin, {}).deger;
    if (!v || !std::isfinite(*v)) return std::nullopt;
    const double t = std::trunc(*v);
    if (t <= 0.0) return 0;
    return t >= 1e9 ? 1'000'000'000 : static_cast<int>(t);
}

void _adet_tablosu(NestPenceresi& n) {
    if (n.is_->parcalar.empty()) return;
    DuzenlemeDurumu& d = durum(n);
    if (adet_tablosu(n)) {
        // One table per window: the open one comes to the front.
        n.y.cagir("destroy", d.tablo->pen);
        d.tablo.reset();
    }
    auto t = std::make_unique<AdetTablosu>();
    t->pen = (n.pen() == "." ? std::string() : n.pen()) + ".adet_tablosu";
    n.y.cagir("toplevel", t->pen);
    n.y.cagir("wm", "title", t->pen, "Adetler");
    n.y.cagir("wm", "transient", t->pen, n.pen());
    const std::string f = t->pen + ".f";
    n.y.cagir("ttk::frame", f, "-padding", 10);
    n.y.cagir("pack", f, "-fill", "both", "-expand", 1);
    // The button is packed first, under the rows, so a table taller than
    // the screen scrolls its rows and keeps "Tamam" in sight.
    t->tamam_dugmesi = f + ".tamam";
    NestPenceresi* np = &n;
    n.y.cagir("ttk::button", t->tamam_dugmesi, "-text", "Tamam", "-command",
              n.y.geri_cagri(t->tamam_dugmesi, [np] { adet_tablosu_tamam(*np); }));
    n.y.cagir("pack", t->tamam_dugmesi, "-side", "bottom", "-pady", tk::liste(8, 0));
    t->tuval = f + ".c";
    const std::string kay = f + ".kay";
    n.y.cagir("canvas", t->tuval, "-highlightthickness", 0, "-borderwidth", 0, "-yscrollcommand", tk::Ham{kay + " set"});
    n.y.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", tk::Ham{t->tuval + " yview"});
    n.y.cagir("pack", t->tuval, "-side", "left", "-fill", "both", "-expand", 1);
    const std::string ic = t->tuval + ".ic";
    n.y.cagir("ttk::frame", ic);
    n.y.cagir(t->tuval, "create", "window", 0, 0, "-anchor", "nw", "-window", ic);
    // A long name is cut with "…" to a third of the work area (and the
    // whole name shown where the pointer rests), so every count field stays
    // in reach whatever the names.
    const platform::Dikdortgen alan = tk::calisma_alani(n.y, n.pen());
    const double ad_siniri = std::max(120.0, std::min(360.0 * K(), alan.genislik / 3.0));
    auto olc = [&](const std::string& s) {
        return static_cast<double>(n.y.cagir("font", "measure", "TkDefaultFont", tk::Ham{s}).tam());
    };
    int i = 0;
    for (const auto& p : n.is_->parcalar) {
        const std::string e = ic + ".e" + std::to_string(i);
        const std::string ad = sigdir_metin(p->ad, ad_siniri, olc);
        n.y.cagir("ttk::label", e, "-text", tk::Ham{ad});
        if (ad != p->ad) t->ipuclari.push_back(std::make_unique<nest_arayuz::Ipucu>(n.y, e, oldugu_gibi(p->ad)));
        n.y.cagir("grid", e, "-row", i, "-column", 0, "-sticky", "w", "-padx", tk::liste(0, 10));
        tk::Degisken<std::string> v = n.y.degisken<std::string>(std::to_string(p->adet));
        dialogs::SayiKutusu::Secenek s;
        s.textvariable = v.ad();
        s.width = 8;
        auto kutu = std::make_unique<dialogs::SayiKutusu>(n.y, ic + ".s" + std::to_string(i), s);
        n.y.cagir("grid", kutu->yol(), "-row", i, "-column", 1, "-pady", 1);
        t->girdiler.emplace_back(p, std::move(v));
        t->kutular.push_back(std::move(kutu));
        ++i;
    }
    // The window as tall as its rows, or as the work area allows; the rows
    // scroll (bar and wheel) once they are taller than the canvas.
    n.y.guncelle_bosta();
    const int gw = static_cast<int>(n.y.cagir("winfo", "reqwidth", ic).tam());
    const int gh = static_cast<int>(n.y.cagir("winfo", "reqheight", ic).tam());
    const int dugme = static_cast<int>(n.y.cagir("winfo", "reqheight", t->tamam_dugmesi).tam()) + 8 + 2 * 10;
    const int yer = std::max(60, alan.yukseklik - tk::BASLIK_PAYI - dugme - 10);
    const bool kayar = gh > yer;
    n.y.cagir(t->tuval, "configure", "-width", gw, "-height", std::min(gh, yer), "-scrollregion",
              tk::liste(0, 0, gw, gh));
    if (kayar) {
        n.y.cagir("pack", kay, "-side", "right", "-fill", "y", "-before", t->tuval);
        n.y.tekerlek_kaydet(t->tuval);
    }
    // Return applies the typed counts, as the button does.
    n.y.bagla(t->pen, "<Return>", [np](tk::Olay&) { adet_tablosu_tamam(*np); });
    n.y.bagla(t->pen, "<KP_Enter>", [np](tk::Olay&) { adet_tablosu_tamam(*np); });
    d.tablo = std::move(t);
}

void adet_tablosu_tamam(NestPenceresi& n) {
    AdetTablosu* t = adet_tablosu(n);
    if (!t) return;
    n._kaydet_geri();
    int atlanan = 0;
    for (auto& [kayit, v] : t->girdiler) {
        const std::shared_ptr<Parca> p = kayit.lock();
        const bool isde = p && std::any_of(n.is_->parcalar.begin(), n.is_->parcalar.end(),
                                           [&](const std::shared_ptr<Parca>& q) { return q == p; });
        if (!isde) {
            ++atlanan;
            continue;
        }
        if (const std::optional<int> a = adet_metni(v.al())) p->adet = *a;
    }
    n.is_->surum_artir();
    const std::string pen = t->pen;
    n.duzenleme->tablo.reset();
    if (n.y.var_mi(pen)) n.y.cagir("destroy", pen);
    if (atlanan > 0) n.log(std::to_string(atlanan) + " silinmiş parçanın adedi uygulanmadı.", true);
    n._degisiklik();
}

// ------------------------------------------------------------ start panel

void _bos_liste_goster(NestPenceresi& n, const std::string& liste, bool goster) {
    DuzenlemeDurumu& d = durum(n);
    tk::Yorumlayici& y = n.y;
    if (d.bos_panel.empty() || !y.var_mi(d.bos_panel)) {
        if (!y.var_mi(liste)) return;
        d.bos_panel = liste + "_baslangic";
        d.bos_gosteriliyor = false;
        d.ipuclari.clear();
        const std::string& p = d.bos_panel;
        y.cagir("frame", p, "-background", "white");
        y.cagir("label", p + ".m", "-text", "Henüz hiçbir parça eklenmedi.", "-background", "white", "-foreground",
                "#111827", "-font", tk::liste("Segoe UI", 9));
        y.cagir("pack", p + ".m", "-anchor", "w", "-padx", 12, "-pady", tk::liste(14, 10));
        const std::vector<std::tuple<const char*, const char*, const char*>> satirlar = {
            {"arti", "Çizimlerden parçaları içe aktar (tavsiye edilir)", "_dxf_ekle"},
            {"standart", "Standart parçalar ekle", "_standart_parca"},
            {"kanal", "Kanal genişlemesi ekle", nullptr},
            {"cekme", "Çekme parçaları", nullptr},
            {"excel", "Dış parti içe aktarma (Excel / CSV)", "_parti_ice_aktar"},
            {"uc_d", "3D genişleme ekle", nullptr},
            {"kutuphane", "Parça kütüphanesinden parçaları içe aktar", "_kutuphaneden"},
            {"cizim", "Yeni çizim oluştur", "_yeni_cizim"}};
        const int sarma = static_cast<int>(190 * K());
        int i = 0;
        NestPenceresi* np = &n;
        for (const auto& [simge, metin, komut] : satirlar) {
            const std::string r = p + ".r" + std::to_string(i++);
            y.cagir("frame", r, "-background", "white");
            y.cagir("pack", r, "-fill", "x", "-padx", 10, "-pady", 5);
            y.cagir("label", r + ".i", "-image", ui::simge(y, simge, 22, komut == nullptr), "-background", "white");
            y.cagir("pack", r + ".i", "-side", "left");
            y.cagir("label", r + ".t", "-text", metin, "-background", "white", "-justify", "left", "-wraplength", sarma,
                    "-foreground", komut ? "#1D4ED8" : "#9CA3AF", "-font",
                    komut ? tk::liste("Segoe UI", 9, "underline") : tk::liste("Segoe UI", 9), "-cursor",
                    komut ? "hand2" : "arrow");
            y.cagir("pack", r + ".t", "-side", "left", "-padx", 6);
            if (komut) {
                y.bagla(r + ".t", "<Button-1>", [np, ad = std::string(komut)](tk::Olay&) {
                    auto& k = parca_komutlari();
                    if (auto it = k.find(ad); it != k.end()) it->second(*np, {});
                });
            } else {
                d.ipuclari.push_back(std::make_unique<nest_arayuz::Ipucu>(
                    y, r + ".t", "Bu özellik henüz yok (boru / profil ve 3D modeller için)."));
            }
        }
        // A pane narrower than the design wraps the links to what it leaves
        // (icon, spacings), so no link runs past the edge.
        y.bagla(p, "<Configure>", [&y, p, sarma, adet = i](tk::Olay& e) {
            const int w = std::max(60, std::min(sarma, e.genislik - 2 * 10 - 2 * 6 - static_cast<int>(22 * K()) - 4));
            for (int r = 0; r < adet; ++r)
                if (y.var_mi(p + ".r" + std::to_string(r) + ".t"))
                    y.cagir(p + ".r" + std::to_string(r) + ".t", "configure", "-wraplength", w);
        });
    }
    if (goster == d.bos_gosteriliyor) return;
    if (goster) y.cagir("place", d.bos_panel, "-in", liste, "-x", 0, "-y", 0, "-relwidth", 1, "-relheight", 1);
    else y.cagir("place", "forget", d.bos_panel);
    d.bos_gosteriliyor = goster;
}

}  // namespace velmorak::nest
