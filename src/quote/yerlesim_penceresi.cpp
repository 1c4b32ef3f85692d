// The plan picker window (see yerlesim_penceresi.h).
#include "quote/yerlesim_penceresi.h"

#include <algorithm>
#include <cstdio>

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "quote/bicim.h"
#include "quote/teklif_pdf.h"
#include "system/uygulama_yollari.h"
#include "ui/dil.h"
#include "ui/simge.h"

namespace velmorak {

namespace {

// Shows the layout plans of one file in a Tk window, with a sorted list and large preview on one
// tab and a gallery of thumbnails on the other. A click in either place sets aktif_sira_ and
// redraws the preview; choosing a plan and opening it large both start from that row through
// aktif(). Layouts are read on demand by veri() and cached, so preview and gallery share them. The
// object holds itself through kendim_ from ac() until the window's destroy event reaches
// kapandi(). Delayed work checks canli_ before it touches a widget.
int sayac = 0;

// A size the file does not give prints as "?".
std::string tam_mm(const std::optional<double>& x) { return x ? sabit(*x, 0) : "?"; }

}  // namespace

std::string plan_satiri_metni(const PlanSatiri& s) {
    return s.ad + "  —  " + _yuzde(s.kullanim_orani, dil::ingilizce()) + ", " +
           t_doldur("{0} parça", {std::to_string(s.parca_sayisi)});
}

// Plate size and part count come from the layout that was read, the use from the list entry.
std::string plan_bilgi_metni(const PlanVerisi& v, const PlanSatiri& s) {
    return t("Plaka: ") + tam_mm(v.plaka_genislik) + " × " + tam_mm(v.plaka_yukseklik) + " mm   •   " + t("Parça: ") +
           std::to_string(v.parcalar.size()) + "   •   " + t("Kullanım: ") + _yuzde(s.kullanim_orani, dil::ingilizce());
}

// Creates no widgets; ac() does that once a shared_ptr owns the object.
YerlesimPenceresi::YerlesimPenceresi(tk::Yorumlayici& y, std::string dosya_yolu, std::vector<PlanSatiri> liste,
                                     Secildi secildi, PlanSeciciSecenegi secenek)
    : y_(y),
      dosya_yolu_(std::move(dosya_yolu)),
      liste_(std::move(liste)),
      secildi_(std::move(secildi)),
      secenek_(std::move(secenek)) {
    kutular_ = secenek_.kutular ? *secenek_.kutular : quote::tk_kutulari(y);
    // Highest plate use first; equal ones keep their order.
    std::stable_sort(liste_.begin(), liste_.end(),
                     [](const PlanSatiri& a, const PlanSatiri& b) { return a.kullanim_orani > b.kullanim_orani; });
}

// Builds in two steps, because sec() calls shared_from_this(), which needs an owning shared_ptr.
// If building throws, the half-made window is destroyed and the error passed on.
std::shared_ptr<YerlesimPenceresi> YerlesimPenceresi::ac(tk::Yorumlayici& y, const std::string& ana,
                                                         std::string dosya_yolu, std::vector<PlanSatiri> liste,
                                                         Secildi secildi, PlanSeciciSecenegi secenek) {
    std::shared_ptr<YerlesimPenceresi> p(
        new YerlesimPenceresi(y, std::move(dosya_yolu), std::move(liste), std::move(secildi), std::move(secenek)));
    try {
        p->arayuzu_kur(ana);
        // With an empty list aktif_sira_ stays unset, and choosing a plan only brings up the
        // "select a plan first" message.
        if (!p->liste_.empty()) p->listede_sec(0);
    } catch (...) {
        // pen_ gets its name before the toplevel exists, so a name alone does not prove there is a
        // window to destroy.
        if (!p->pen_.empty() && y.var_mi(p->pen_)) y.cagir("destroy", p->pen_);
        throw;
    }
    // Set last, so a failed build leaves no self-reference. From here the window lives on even if
    // the caller drops the returned pointer.
    p->kendim_ = p;
    return p;
}

// An open window holds kendim_, so canli_ is normally still true here only after a build that
// failed before <Destroy> was bound. Errors are swallowed because a destructor must not throw.
YerlesimPenceresi::~YerlesimPenceresi() {
    if (canli_) {
        canli_ = false;
        try {
            if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
        } catch (...) {
        }
    }
}

void YerlesimPenceresi::arayuzu_kur(const std::string& ana) {
    tk::Yorumlayici& y = y_;
    // Under the root "." the path becomes ".yerlesim1", not "..yerlesim1". The counter keeps the
    // paths apart when several windows are open.
    pen_ = (ana == "." ? std::string() : ana) + ".yerlesim" + std::to_string(++sayac);
    y.cagir("toplevel", pen_);
    canli_ = true;
    y.cagir("wm", "title", pen_, tk::Ham{t("Yerleşim Planları — ") + taban_ad(dosya_yolu_)});
    y.cagir("wm", "geometry", pen_, "980x660+80+40");
    y.cagir("wm", "minsize", pen_, 640, 420);
    y.cagir("wm", "attributes", pen_, "-topmost", 1);

    const std::string alt = pen_ + ".alt";
    y.cagir("ttk::frame", alt);
    // Packed before the notebook: pack hands out space in order, so the buttons stay visible when
    // the window is made small.
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-padx", 8, "-pady", 8);
    y.cagir("ttk::label", alt + ".ipucu", "-text", "İpucu: ↑/↓ ile gezinin, çift tık veya Enter ile seçin.",
            "-foreground", "#94A3B8", "-font", tk::liste("Segoe UI", 8));
    y.cagir("pack", alt + ".ipucu", "-side", "left");
    y.cagir("ttk::button", alt + ".sec", "-text", "✔ Bu Planı Seç (PDF'e ekle)", "-command",
            y.geri_cagri(alt + ".sec", [this] { sec(); }));
    y.cagir("pack", alt + ".sec", "-side", "right");
    y.cagir("ttk::button", alt + ".buyuk", "-text", "Büyük Aç", "-image", ui::simge(y, "ara", 16), "-compound",
            "left", "-command",
            y.geri_cagri(alt + ".buyuk", [this] { harici_ac(); }));
    y.cagir("pack", alt + ".buyuk", "-side", "right", "-padx", "0 6");

    const std::string sek = sekmeler();
    y.cagir("ttk::notebook", sek);
    y.cagir("pack", sek, "-fill", "both", "-expand", 1, "-padx", 8, "-pady", "8 0");

    const std::string on = sek + ".onizleme";
    y.cagir("ttk::frame", on);
    y.cagir(sek, "add", on, "-text", "  Önizleme  ", "-image", ui::simge(y, "goruntu", 16), "-compound", "left");
    const std::string sol = on + ".sol";
    y.cagir("ttk::frame", sol);
    y.cagir("pack", sol, "-side", "left", "-fill", "y", "-padx", "6 4", "-pady", 6);
    y.cagir("ttk::label", sol + ".baslik", "-text", "Sonuçlar (kullanıma göre sıralı)", "-font",
            tk::liste("Segoe UI Semibold", 9));
    y.cagir("pack", sol + ".baslik", "-anchor", "w", "-pady", "0 4");
    const std::string c = sol + ".c";
    y.cagir("ttk::frame", c);
    y.cagir("pack", c, "-fill", "y", "-expand", 1);
    const std::string lk = liste_kutusu();
    y.cagir("ttk::scrollbar", c + ".kay", "-orient", "vertical", "-command", tk::liste(lk, "yview"));
    // Without -exportselection 0 the list would lose its highlighted row as soon as text is
    // selected in another widget.
    y.cagir("listbox", lk, "-yscrollcommand", tk::liste(c + ".kay", "set"), "-width", 34, "-font",
            tk::liste("Segoe UI", 9), "-activestyle", "none", "-exportselection", 0);
    y.cagir("pack", lk, "-side", "left", "-fill", "y", "-expand", 1);
    y.cagir("pack", c + ".kay", "-side", "right", "-fill", "y");
    // Inserted in the order of liste_, so a row number of the listbox is an index into it.
    for (const PlanSatiri& s : liste_) y.cagir(lk, "insert", "end", plan_satiri_metni(s));

    const std::string sag = on + ".sag";
    y.cagir("ttk::frame", sag);
    y.cagir("pack", sag, "-side", "left", "-fill", "both", "-expand", 1, "-padx", "4 6", "-pady", 6);
    y.cagir("label", onizleme_alani(), "-bg", "white", "-relief", "solid", "-bd", 1, "-text", "Önizleme yükleniyor…",
            "-fg", "#667085");
    y.cagir("pack", onizleme_alani(), "-fill", "both", "-expand", 1);
    y.cagir("ttk::label", bilgi_etiketi(), "-text", "", "-foreground", "#475467", "-font", tk::liste("Segoe UI", 9));
    y.cagir("pack", bilgi_etiketi(), "-anchor", "w", "-pady", "4 0");

    const std::string gal = sek + ".galeri";
    y.cagir("ttk::frame", gal);
    y.cagir(sek, "add", gal, "-text",
            tk::Ham{"  " + t("Tüm Planlar") + " (" + std::to_string(liste_.size()) + ")  "}, "-image",
            ui::simge(y, "liste", 16), "-compound", "left");
    const std::string tuval = gal + ".tuval";
    y.cagir("canvas", tuval, "-bg", "#F0F2F5", "-highlightthickness", 0);
    y.cagir("ttk::scrollbar", gal + ".kay", "-orient", "vertical", "-command", tk::liste(tuval, "yview"));
    y.cagir(tuval, "configure", "-yscrollcommand", tk::liste(gal + ".kay", "set"));
    y.cagir("pack", gal + ".kay", "-side", "right", "-fill", "y");
    y.cagir("pack", tuval, "-side", "left", "-fill", "both", "-expand", 1);
    y.cagir("frame", galeri_ic(), "-bg", "#F0F2F5");
    // A frame cannot scroll by itself, so the cards sit in one that the canvas carries as a window
    // item.
    y.cagir(tuval, "create", "window", 0, 0, "-anchor", "nw", "-window", galeri_ic());

    y.bagla(lk, "<<ListboxSelect>>", [this](tk::Olay&) { liste_degisti(); });
    y.bagla(lk, "<Double-1>", [this](tk::Olay&) { sec(); });
    y.bagla(lk, "<Return>", [this](tk::Olay&) { sec(); });
    y.bagla(onizleme_alani(), "<Configure>", [this](tk::Olay&) { yeniden_ciz_planla(); });
    // The gallery frame grows as cards and thumbnails arrive; the scroll region has to follow or
    // the lower rows stay out of reach.
    y.bagla(galeri_ic(), "<Configure>", [this, tuval](tk::Olay&) {
        y_.cagir(tuval, "configure", "-scrollregion", y_.cagir(tuval, "bbox", "all"));
    });
    // The wheel through the program's one router, over the gallery only.
    y.tekerlek_kaydet(tuval);
    // A toplevel also receives the destroy events of its child widgets; only its own means that
    // the window is closing.
    y.bagla(pen_, "<Destroy>", [this](tk::Olay& o) {
        if (o.widget == pen_) kapandi();
    }, true);
    y.bagla(sek, "<<NotebookTabChanged>>", [this](tk::Olay&) { sekme_degisti(); });
}

// The key is the plan's index in the file, not its row. A failed read is stored as an empty value,
// so a broken plan costs one attempt however often it is shown.
const std::optional<PlanVerisi>& YerlesimPenceresi::veri(const PlanSatiri& s) {
    auto it = veri_onbellek_.find(s.index);
    if (it == veri_onbellek_.end()) {
        std::optional<PlanVerisi> v;
        try {
            v = yerlesim_verisi_oku(dosya_yolu_, s.index);
        } catch (...) {
            // Unreadable: shown as "no layout data", not read again.
        }
        it = veri_onbellek_.emplace(s.index, std::move(v)).first;
    }
    return it->second;
}

void YerlesimPenceresi::listede_sec(int sira) {
    const std::string lk = liste_kutusu();
    // "selection set" only adds to the selection, so the old row is cleared first.
    y_.cagir(lk, "selection", "clear", 0, "end");
    y_.cagir(lk, "selection", "set", sira);
    y_.cagir(lk, "activate", sira);
    y_.cagir(lk, "see", sira);
    // Tk sends <<ListboxSelect>> for user actions, not for a selection made by a command, so the
    // handler is called directly.
    liste_degisti();
}

void YerlesimPenceresi::liste_degisti() {
    const auto secim = y_.cagir(liste_kutusu(), "curselection").liste();
    // With nothing selected the last plan and its picture stay.
    if (secim.empty()) return;
    aktif_sira_ = static_cast<int>(secim.front().tam());
    onizlemeyi_ciz();
}

void YerlesimPenceresi::yeniden_ciz_planla() {
    yeniden_ciz_.iptal();
    // The first size the area gets is drawn at once (the plan drawn while the
    // window was built had no size to fit); later bursts of size changes
    // give one redraw 200 ms after the last.
    if (!ilk_boyut_alindi_) {
        ilk_boyut_alindi_ = true;
        yeniden_ciz_ = y_.bosta([this] { onizlemeyi_ciz(); });
        return;
    }
    // Size changes at 0, 100 and 250 ms lead to one drawing at 450 ms, since each call cancels the
    // one before it.
    yeniden_ciz_ = y_.sonra(200, [this] { onizlemeyi_ciz(); });
}

void YerlesimPenceresi::onizlemeyi_ciz() {
    // Also reached from the timer and the idle queue, when the window may be gone or no plan
    // chosen yet.
    if (!canli_ || !aktif_sira_) return;
    const PlanSatiri& s = liste_.at(static_cast<std::size_t>(*aktif_sira_));
    const std::optional<PlanVerisi>& v = veri(s);
    const std::string alan = onizleme_alani();
    if (!v) {
        y_.cagir(alan, "configure", "-image", "", "-text",
                 "Bu sonucun yerleşim verisi\nbu dosya formatında bulunamadı.");
        buyuk_resim_ = tk::Resim();
        y_.cagir(bilgi_etiketi(), "configure", "-text", tk::Ham{s.ad});
        return;
    }
    // Leaves 8 pixels for the border. A widget not laid out yet reports a width of 1, which would
    // give -7, so the lower limits 200 and 150 take over.
    const int w = std::max(static_cast<int>(y_.cagir("winfo", "width", alan).tam()) - 8, 200);
    const int h = std::max(static_cast<int>(y_.cagir("winfo", "height", alan).tam()) - 8, 150);
    // The rate stored with the layout wins; if it is absent or zero, the list entry's is used.
    const double oran = v->kullanim_orani && *v->kullanim_orani != 0.0 ? *v->kullanim_orani : s.kullanim_orani;
    try {
        const std::string png = yerlesim_plani_png_bytes(*v, w, h, plan_basligi(s.ad, oran));
        tk::Resim yeni = y_.png_resmi(std::span<const unsigned char>(
            reinterpret_cast<const unsigned char*>(png.data()), png.size()));
        y_.cagir(alan, "configure", "-image", yeni, "-text", "");
        // The old picture is replaced only after the label shows the new one, so the label never
        // refers to a released image.
        buyuk_resim_ = std::move(yeni);
    } catch (const std::exception& e) {
        // A drawing error appears in the preview area instead of leaving the event handler; the
        // info line below is still filled.
        y_.cagir(alan, "configure", "-image", "", "-text", tk::Ham{t("Önizleme çizilemedi:") + "\n" + e.what()});
        buyuk_resim_ = tk::Resim();
    }
    y_.cagir(bilgi_etiketi(), "configure", "-text", tk::Ham{plan_bilgi_metni(*v, s)});
}

// Builds the gallery on the first visit to the second tab, so its layouts are not read when the
// user never goes there.
void YerlesimPenceresi::sekme_degisti() {
    if (!canli_ || galeri_basladi_) return;
    if (y_.cagir(sekmeler(), "index", "current").tam() != 1) return;
    // Set before building, so a further tab event cannot start a second gallery.
    galeri_basladi_ = true;
    galeriyi_kur();
}

void YerlesimPenceresi::galeriyi_kur() {
    kartlar_.clear();
    for (std::size_t i = 0; i < liste_.size(); ++i) {
        const PlanSatiri& s = liste_[i];
        const int sira = static_cast<int>(i);
        const std::string kart = galeri_ic() + ".k" + std::to_string(i);
        y_.cagir("frame", kart, "-bg", "white", "-highlightbackground", "#D0D5DD", "-highlightthickness", 1, "-cursor",
                 "hand2");
        // Fills row by row: with three columns, card 4 would land in row 1, column 1.
        y_.cagir("grid", kart, "-row", sira / SUTUN_SAYISI, "-column", sira % SUTUN_SAYISI, "-padx", 6, "-pady", 6,
                 "-sticky", "n");
        // The placeholder's character cells at 8 points are about the thumbnail's size.
        y_.cagir("label", kart + ".r", "-bg", "white", "-text", "yükleniyor…", "-fg", "#94A3B8", "-font",
                 tk::liste("Segoe UI", 8), "-width", KUCUK_RESIM_GENISLIK / 7, "-height", KUCUK_RESIM_YUKSEKLIK / 16);
        y_.cagir("pack", kart + ".r", "-side", "top", "-padx", 4, "-pady", "4 0");
        y_.cagir("label", kart + ".y", "-bg", "white", "-font", tk::liste("Segoe UI", 8), "-text",
                 tk::Ham{s.ad + "\n" + _yuzde(s.kullanim_orani, dil::ingilizce()) + " " + t("kullanım") + " • " +
                         t_doldur("{0} parça", {std::to_string(s.parca_sayisi)})});
        y_.cagir("pack", kart + ".y", "-padx", 4, "-pady", "2 4");
        // Tk delivers a click to the widget under the pointer and not to its parent frame, so the
        // card, picture and caption each need the bindings.
        for (const std::string& w : {kart, kart + ".r", kart + ".y"}) {
            y_.bagla(w, "<Button-1>", [this, sira](tk::Olay&) {
                y_.cagir(sekmeler(), "select", 0);
                listede_sec(sira);
            });
            y_.bagla(w, "<Double-1>", [this, sira](tk::Olay&) {
                listede_sec(sira);
                sec();
            });
        }
        kartlar_.push_back(kart + ".r");
    }
    kucuk_resim_sirasi_ = 0;
    // All cards appear with their placeholder first; the thumbnails follow from the event loop.
    kucuk_resim_zamani_ = y_.sonra(10, [this] { siradaki_kucuk_resmi_ciz(); });
}

// Draws one thumbnail and schedules the next. With three plans the fourth call finds the index at
// the end and the chain stops.
void YerlesimPenceresi::siradaki_kucuk_resmi_ciz() {
    if (!canli_ || kucuk_resim_sirasi_ >= static_cast<int>(liste_.size())) return;
    // Advanced before drawing, so a plan that fails is marked on its card and not tried again.
    const int sira = kucuk_resim_sirasi_++;
    const std::string etiket = kartlar_.at(static_cast<std::size_t>(sira));
    const std::optional<PlanVerisi>& v = veri(liste_[static_cast<std::size_t>(sira)]);
    if (!v) {
        y_.cagir(etiket, "configure", "-text", "önizleme yok");
    } else {
        try {
            const std::string png =
                yerlesim_plani_png_bytes(*v, KUCUK_RESIM_GENISLIK, KUCUK_RESIM_YUKSEKLIK, "", true);
            tk::Resim r = y_.png_resmi(
                std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
            // Once a label shows an image its width and height count in pixels; 0 lets it take the
            // size of the picture.
            y_.cagir(etiket, "configure", "-image", r, "-text", "", "-width", 0, "-height", 0);
            // Kept as a member because the label needs the image for as long as the card is shown.
            kucuk_resimler_.push_back(std::move(r));
        } catch (...) {
            y_.cagir(etiket, "configure", "-text", "çizilemedi");
        }
    }
    // One plan per step, the event loop between steps; cancelled with the window.
    kucuk_resim_zamani_ = y_.sonra(1, [this] { siradaki_kucuk_resmi_ciz(); });
}

// Copies the active plan and its layout out, so the caller can use them after the window is gone.
// On false the user has already been told why.
bool YerlesimPenceresi::aktif(PlanSatiri& sonuc, PlanVerisi& v) {
    if (!aktif_sira_) {
        kutular_.mesaj(pen_, "bilgi", "Bilgi", t("Önce listeden bir plan seçin."));
        return false;
    }
    sonuc = liste_.at(static_cast<std::size_t>(*aktif_sira_));
    const std::optional<PlanVerisi>& d = veri(sonuc);
    if (!d) {
        kutular_.mesaj(pen_, "bilgi", "Bilgi", t("Bu sonucun yerleşim verisi bu dosya formatında bulunamadı."));
        return false;
    }
    v = *d;
    return true;
}

void YerlesimPenceresi::sec() {
    if (!canli_) return;
    PlanSatiri s;
    PlanVerisi v;
    if (!aktif(s, v)) return;
    // "destroy" runs kapandi() at once, which gives up kendim_; this reference keeps the object
    // alive until the method returns.
    auto kendim = shared_from_this();
    const std::string yol = dosya_yolu_;
    Secildi geri = secildi_;
    y_.cagir("destroy", pen_);
    // Called after the window has closed, with local copies. An empty callback is allowed and just
    // closes the window.
    if (geri) geri(yol, s, v);
}

// Draws the active plan into a file and hands its path to secenek_.harici_ac; the picker stays
// open.
void YerlesimPenceresi::harici_ac() {
    if (!canli_) return;
    PlanSatiri s;
    PlanVerisi v;
    if (!aktif(s, v)) return;
    // The default is one fixed file name, so each plan opened this way replaces the picture of the
    // last.
    const std::string yol = secenek_.buyuk_resim_yolu.empty()
                                ? (program_klasoru() / "yerlesim_buyuk_onizleme.png").string()
                                : secenek_.buyuk_resim_yolu;
    try {
        const double oran = v.kullanim_orani && *v.kullanim_orani != 0.0 ? *v.kullanim_orani : s.kullanim_orani;
        yerlesim_plani_ciz(v, yol, plan_basligi(s.ad, oran));
        secenek_.harici_ac(yol);
    } catch (const std::exception& e) {
        kutular_.mesaj(pen_, "bilgi", "Bilgi", t("Harici olarak açılamadı:") + "\n" + e.what());
    }
}

// Runs from the <Destroy> event, however the window was closed.
void YerlesimPenceresi::kapandi() {
    canli_ = false;
    // Both timers hold a bare this, so they are cancelled before the object can go away.
    yeniden_ciz_.iptal();
    kucuk_resim_zamani_.iptal();
    // Dropping the last reference here could delete the object while its own event handler is
    // running, so the reference moves into an idle callback. The move leaves kendim_ empty, and a
    // second call schedules nothing.
    if (kendim_) y_.bosta([k = std::move(kendim_)] {}).birak();
}

}  // namespace velmorak
