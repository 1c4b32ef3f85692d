/*
 * Builds and runs a modal Tk window in which a folder is browsed and drawing files are picked,
 * with a preview beside the list. The tree's item ids are full paths, so selecting,
 * double-clicking and opening need no lookup table. A new selection passes through a short delay
 * to the worker; a repeating timer collects the results, stores them in the cache and draws the
 * one still awaited. klasor_, sira_ and the filter variable decide what is listed, and their
 * handlers rebuild the list after a change. The end of the window releases the wait.
 */
#include "import/pencere/dosya_secici.h"

#include "core/dil.h"
#include "core/text.h"
#include "import/onizleme.h"
#include "import/pencere/onizleme_tuval.h"
#include "parts/cizim_model.h"
#include "ui/simge.h"
#include "tk/modal.h"

#include <cstdlib>
#include <filesystem>

namespace velmorak::dosya_listesi {

namespace fs = std::filesystem;

namespace {

// The counter is shared by all choosers in the process, so no two windows get the same path even
// while one is still open. The root has to be dropped, since paths below it start with a single
// dot: "." gives ".dosya_secici1", and ".a" after it gives ".a.dosya_secici2".
std::string yeni_yol(const std::string& ust) {
    static unsigned long sayac = 0;
    return (ust == "." ? std::string() : ust) + ".dosya_secici" + std::to_string(++sayac);
}

// An unset or empty HOME gives "/", so the result is never an empty path.
fs::path ev_klasoru() {
    const char* h = std::getenv("HOME");
    return h && *h ? fs::path(h) : fs::path("/");
}

std::string baslangic(const std::optional<std::string>& k) {
    std::error_code e;
    // With the error code, a path that cannot be examined leads to the home folder instead of an
    // exception.
    if (k && !k->empty() && fs::is_directory(*k, e)) return *k;
    return ev_klasoru().string();
}

}  // namespace

// Members are initialised in the order of the class declaration: pen_ is built from ust_, not from
// the moved-from parameter, and konum_var_ needs klasor_ to be set already. Reordering them in the
// header would break this.
DosyaSecici::DosyaSecici(tk::Yorumlayici& y, std::string ust, std::optional<std::string> klasor, bool coklu,
                         Json ayarlar)
    : y_(y),
      ust_(std::move(ust)),
      pen_(yeni_yol(ust_)),
      klasor_(baslangic(klasor)),
      isci_(std::make_unique<Onizleyici>(std::move(ayarlar))),
      konum_var_(y.degisken<std::string>(klasor_)),
      sira_var_(y.degisken<std::string>(std::string(SIRA_SECENEK[0].etiket))),
      ad_var_(y.degisken<std::string>()),
      filtre_var_(y.degisken<std::string>(std::string(UZANTILAR().front().etiket))) {
    const double K = tk::ekran_olcegi(y_);
    // Design pixels become screen pixels, cut to a whole number: at a scale of 1.25, px(340) is
    // 425 and px(330) is 412, not 412.5.
    auto px = [K](double v) { return static_cast<long long>(v * K); };
    y_.cagir("toplevel", pen_);
    y_.cagir("wm", "title", pen_, "Parça Aç — " + std::string(CIZIM_ADI));
    y_.cagir("wm", "geometry", pen_, std::to_string(px(1040)) + "x" + std::to_string(px(620)));
    y_.cagir("wm", "minsize", pen_, px(760), px(460));

    const std::string us = pen_ + ".ust";
    y_.cagir("ttk::frame", us, "-padding", std::vector<std::string>{"8", "8", "8", "4"});
    y_.cagir("pack", us, "-side", "top", "-fill", "x");
    y_.cagir("ttk::button", us + ".yukari", "-text", tk::Ham{"↑"}, "-width", 3, "-command",
             y_.geri_cagri(us + ".yukari", [this] { yukari(); }));
    y_.cagir("ttk::label", us + ".konum_e", "-text", " Konum ");
    konum_ = us + ".konum";
    y_.cagir("ttk::entry", konum_, "-textvariable", konum_var_);
    // git ignores text that is not a folder, so a mistyped path stays in the entry and the list
    // does not change.
    y_.bagla(konum_, "<Return>", [this](tk::Olay&) { git(konum_var_.al()); });
    y_.cagir("pack", us + ".yukari", us + ".konum_e", "-side", "left");
    y_.cagir("pack", konum_, "-side", "left", "-fill", "x", "-expand", 1);
    int i = 0;
    for (const auto& [ad, yol] : kisayollar(ev_klasoru())) {
        const std::string d = us + ".k" + std::to_string(i++);
        // yol is copied into the lambda, because the loop's binding refers to an element that is
        // gone by the time the button is pressed.
        y_.cagir("ttk::button", d, "-text", ad, "-command", y_.geri_cagri(d, [this, yol = yol] { git(yol); }));
        y_.cagir("pack", d, "-side", "left", "-padx", std::vector<std::string>{"4", "0"});
    }
    y_.cagir("ttk::label", us + ".sirala", "-text", "  Sırala ");
    sira_kutusu_ = us + ".sira";
    std::vector<std::string> etiketler;
    for (const auto& s : SIRA_SECENEK) etiketler.emplace_back(s.etiket);
    // The box starts with the first option's label while sira_ starts from its initialiser in the
    // header. The two must name the same order, because nothing here derives one from the other.
    y_.cagir("ttk::combobox", sira_kutusu_, "-state", "readonly", "-width", 20, "-textvariable", sira_var_,
             "-values", etiketler);
    y_.bagla(sira_kutusu_, "<<ComboboxSelected>>", [this](tk::Olay&) { sira_sec(); });
    y_.cagir("pack", us + ".sirala", sira_kutusu_, "-side", "left");

    // Bottom bar before the body, so that a small window keeps its buttons.
    const std::string alt = pen_ + ".alt";
    y_.cagir("ttk::frame", alt, "-padding", 8);
    y_.cagir("pack", alt, "-side", "bottom", "-fill", "x");
    y_.cagir("ttk::label", alt + ".ad_e", "-text", "Dosya adı");
    y_.cagir("ttk::entry", alt + ".ad", "-textvariable", ad_var_);
    filtre_kutusu_ = alt + ".filtre";
    std::vector<std::string> filtreler;
    for (const auto& f : UZANTILAR()) filtreler.emplace_back(f.etiket);
    y_.cagir("ttk::combobox", filtre_kutusu_, "-state", "readonly", "-width", 30, "-textvariable", filtre_var_,
             "-values", filtreler);
    y_.bagla(filtre_kutusu_, "<<ComboboxSelected>>", [this](tk::Olay&) { listele(); });
    ac_ = alt + ".ac";
    y_.cagir("ttk::button", alt + ".iptal", "-text", "İptal", "-command",
             y_.geri_cagri(alt + ".iptal", [this] { y_.cagir("destroy", pen_); }));
    y_.cagir("ttk::button", ac_, "-text", "Aç", "-command", y_.geri_cagri(ac_, [this] { ac(); }));
    y_.cagir("pack", alt + ".iptal", "-side", "right", "-padx", std::vector<std::string>{"6", "0"});
    y_.cagir("pack", ac_, "-side", "right", "-padx", std::vector<std::string>{"6", "0"});
    y_.cagir("pack", alt + ".ad_e", "-side", "left");
    y_.cagir("pack", alt + ".ad", "-side", "left", "-fill", "x", "-expand", 1, "-padx", 6);
    y_.cagir("pack", filtre_kutusu_, "-side", "left");

    const std::string govde = pen_ + ".govde";
    y_.cagir("ttk::panedwindow", govde, "-orient", "horizontal");
    y_.cagir("pack", govde, "-side", "top", "-fill", "both", "-expand", 1, "-padx", 8);
    const std::string sol = govde + ".sol", sag = govde + ".sag";
    y_.cagir("ttk::frame", sol);
    y_.cagir("ttk::frame", sag, "-width", px(360));
    y_.cagir(govde, "add", sol, "-weight", 1);
    y_.cagir(govde, "add", sag, "-weight", 0);

    agac_ = sol + ".agac";
    // The tree column carries the folder icon (the folder emoji does not
    // render in Tk on X11).
    y_.cagir("ttk::treeview", agac_, "-show", std::vector<std::string>{"tree", "headings"}, "-columns",
             std::vector<std::string>{"ad", "tur", "boyut", "tarih"}, "-selectmode", coklu ? "extended" : "browse");
    y_.cagir(agac_, "column", "#0", "-width", px(28), "-stretch", 0, "-anchor", "center");
    // These widths and anchors are read with the index of SUTUNLAR, so a fifth column there needs
    // a fifth pair here and a fifth name in the tree's -columns list.
    const std::array<std::pair<int, const char*>, 4> olcu = {{{300, "w"}, {70, "center"}, {80, "center"}, {130, "center"}}};
    for (std::size_t j = 0; j < SUTUNLAR.size(); ++j) {
        const std::string sutun(SUTUNLAR[j].sutun);
        y_.cagir(agac_, "heading", sutun, "-text", SUTUNLAR[j].baslik, "-command",
                 y_.geri_cagri(agac_, [this, sutun] { baslik_tik(sutun); }));
        y_.cagir(agac_, "column", sutun, "-width", px(olcu[j].first), "-anchor", olcu[j].second);
    }
    const std::string kay = sol + ".kay";
    // The two commands tie the pair both ways: dragging the bar scrolls the tree, and the tree
    // reports its visible part to the bar.
    y_.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", std::vector<std::string>{agac_, "yview"});
    y_.cagir(agac_, "configure", "-yscrollcommand", std::vector<std::string>{kay, "set"});
    y_.cagir("pack", agac_, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("pack", kay, "-side", "left", "-fill", "y");
    y_.bagla(agac_, "<<TreeviewSelect>>", [this](tk::Olay&) { secim_degisti(); });
    y_.bagla(agac_, "<Double-1>", [this](tk::Olay& o) {
        // The answer is the item id and therefore the path; it is empty when the click hits no
        // row.
        const std::string satir = y_.cagir(agac_, "identify", "row", o.x, o.y).metin();
        if (satir.empty()) return;
        std::error_code e;
        // A file goes through ac(), which opens the whole selection and not just the row under the
        // pointer.
        if (fs::is_directory(satir, e)) git(satir);
        else ac();
    });
    y_.bagla(agac_, "<Return>", [this](tk::Olay&) { ac(); });
    y_.tekerlek_kaydet(agac_);

    y_.cagir("ttk::label", sag + ".baslik", "-text", "Önizleme", "-font",
             std::vector<std::string>{"Segoe UI", "10", "bold"});
    y_.cagir("pack", sag + ".baslik", "-anchor", "w", "-padx", 8);
    onizleme_ = sag + ".tuval";
    y_.cagir("canvas", onizleme_, "-background", "black", "-highlightthickness", 1, "-highlightbackground",
             "#CBD5E1", "-width", px(340), "-height", px(300));
    y_.cagir("pack", onizleme_, "-fill", "both", "-expand", 1, "-padx", 8, "-pady", 4);
    bilgi_ = sag + ".bilgi";
    y_.cagir("ttk::label", bilgi_, "-text", "Bir dosya seçin.", "-justify", "left", "-font",
             std::vector<std::string>{"Segoe UI", "9"}, "-wraplength", px(330), "-anchor", "w");
    y_.cagir("pack", bilgi_, "-anchor", "w", "-fill", "x", "-padx", 8, "-pady", std::vector<std::string>{"0", "6"});

    y_.bagla(pen_, "<Escape>", [this](tk::Olay&) { y_.cagir("destroy", pen_); });
    listele();
    // Results are fetched by polling, so drawing happens in the event loop. kuyruk_oku sets the
    // timer again itself.
    yoklama_ = y_.sonra(100, [this] { kuyruk_oku(); });
}

// The timers are stopped first, since their callbacks hold this. After bekle() the window is
// already gone; it is destroyed here when the object ends without that wait.
DosyaSecici::~DosyaSecici() {
    erteleme_.iptal();
    yoklama_.iptal();
    if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    // isci_ goes with the object: the worker ends and a read still running is dropped.
}

void DosyaSecici::bekle() {
    tk::modal_tut(y_, pen_);
    // tkwait raises an error for a path that does not exist, hence the check directly before it.
    if (y_.var_mi(pen_)) y_.cagir("tkwait", "window", pen_);
}

void DosyaSecici::listele() {
    y_.cagir(agac_, "delete", y_.cagir(agac_, "children", ""));
    // The qualified name is needed: a plain listele would find this member, which hides the free
    // function.
    const Klasor_icerigi k = dosya_listesi::listele(klasor_, filtre_var_.al(), sira_.first, sira_.second);
    // On an error the tree stays empty, because the old rows are already deleted, and the headings
    // are left as they were.
    if (k.hata) {
        y_.cagir(bilgi_, "configure", "-text", tk::Ham{*k.hata});
        return;
    }
    const tk::Resim& simge = ui::simge(y_, "ac", 16);
    for (const std::string& yol : k.klasorler) {
        std::vector<tk::Nesne> d = {tk::Nesne::metinden(taban_ad(yol)), tk::Nesne::metinden(t("Klasör")),
                                    tk::Nesne::metinden(""), tk::Nesne::metinden("")};
        // The path serves as the id, and Tk refuses a second item with the same id, so the listing
        // must not hold a path twice. Folders stand before files whatever the sort order.
        y_.cagir(agac_, "insert", "", "end", "-id", yol, "-image", simge, "-values", tk::Nesne::listeden(d));
    }
    for (const Dosya_girdisi& f : k.dosyalar) {
        std::string tur = uzanti(f.ad);
        // An extension such as ".dxf" loses its first character before buyuk_harf. The size test
        // gives an empty cell for one character or none, and keeps substr(1) away from an empty
        // string, where it would throw.
        tur = tur.size() > 1 ? buyuk_harf(tur.substr(1)) : "";
        std::vector<tk::Nesne> d = {tk::Nesne::metinden(f.ad), tk::Nesne::metinden(tur),
                                    tk::Nesne::metinden(boyut_metni(f.bayt)),
                                    tk::Nesne::metinden(tarih_metni(f.zaman))};
        y_.cagir(agac_, "insert", "", "end", "-id", f.yol, "-values", tk::Nesne::listeden(d));
    }
    basliklari_yaz();
}

// Every heading is written on each pass, so the arrow also leaves the column that carried it
// before. The column name doubles as the sort key: the starting value {"tarih", true} puts ▼ on
// "tarih".
void DosyaSecici::basliklari_yaz() {
    for (const Sutun& s : SUTUNLAR) {
        std::string m = t(std::string(s.baslik));
        if (s.sutun == sira_.first) m += sira_.second ? " ▼" : " ▲";
        y_.cagir(agac_, "heading", std::string(s.sutun), "-text", tk::Ham{m});
    }
}

// The shortcut buttons, the entry, a double-click and yukari() all change folder through here. A
// path that is not a folder changes nothing.
void DosyaSecici::git(const std::string& yol) {
    std::error_code e;
    if (yol.empty() || !fs::is_directory(yol, e)) return;
    // Normalising works on the text alone: "/a/b/../c/" becomes "/a/c/", and the next line drops
    // the end slash to give "/a/c". The root "/" is spared by the size test.
    klasor_ = fs::absolute(yol, e).lexically_normal().string();
    if (klasor_.size() > 1 && klasor_.back() == '/') klasor_.pop_back();
    konum_var_.ata(klasor_);
    listele();
}

void DosyaSecici::yukari() { git(ust_klasor(klasor_)); }

// The box may hold a label as the table has it or in translation, so both forms are compared. A
// text that matches neither keeps the former order.
void DosyaSecici::sira_sec() {
    const std::string v = sira_var_.al();
    for (const auto& s : SIRA_SECENEK)
        if (v == s.etiket || v == t(std::string(s.etiket))) sira_ = {std::string(s.anahtar), s.ters};
    listele();
}

// A click on the column already sorted by turns the order round; another column starts with its
// own ilk_ters. From {"tarih", true}, a click on "tarih" gives {"tarih", false}, and the next one
// gives true again.
void DosyaSecici::baslik_tik(std::string_view sutun) {
    for (const Sutun& s : SUTUNLAR) {
        if (s.sutun != sutun) continue;
        if (sira_.first == s.sutun) sira_.second = !sira_.second;
        else sira_ = {std::string(s.sutun), s.ilk_ters};
    }
    // The box follows only when an option has this key and direction; otherwise it keeps its
    // former label, and the heading's arrow alone shows the order.
    for (const auto& s : SIRA_SECENEK)
        if (s.anahtar == sira_.first && s.ters == sira_.second) {
            sira_var_.ata(std::string(s.etiket));
            break;
        }
    listele();
}

// Folders drop out, as do files removed since the list was made, so an empty result means that no
// file is selected, not that no row is.
std::vector<std::string> DosyaSecici::secili_dosyalar() {
    std::vector<std::string> r;
    for (const std::string& s : y_.cagir(agac_, "selection").metinler()) {
        std::error_code e;
        if (fs::is_regular_file(s, e)) r.push_back(s);
    }
    return r;
}

// bekleyen_ is the path whose preview is wanted now. iste and kuyruk_oku compare with it, so a
// slow answer for an earlier row is not drawn over the present one. Of several files, the last one
// reported is previewed; a selection without files clears the name and leaves the preview alone.
void DosyaSecici::secim_degisti() {
    const auto dosyalar = secili_dosyalar();
    std::string adlar;
    for (const std::string& d : dosyalar) adlar += (adlar.empty() ? "" : "; ") + taban_ad(d);
    ad_var_.ata(adlar);
    if (dosyalar.empty()) return;
    const std::string yol = dosyalar.back();
    bekleyen_ = yol;
    if (isci_->onbellekte(yol)) {
        goster(yol);
        return;
    }
    y_.cagir(onizleme_, "delete", "all");
    const auto [W, H] = onizleme::tuval_boyutu(y_, onizleme_);
    y_.cagir(onizleme_, "create", "text", W / 2, H / 2, "-text", "Önizleme hazırlanıyor…", "-fill", "#9CA3AF");
    y_.cagir(bilgi_, "configure", "-text", tk::Ham{taban_ad(yol)});
    // Each uncached selection restarts the 150 ms, so running down the list with an arrow key
    // requests only the row it rests on.
    erteleme_.iptal();
    erteleme_ = y_.sonra(150, [this, yol] { iste(yol); });
}

void DosyaSecici::iste(const std::string& yol) {
    // The cached branch of secim_degisti returns without stopping the timer of the row before;
    // that timer then ends at this test.
    if (bekleyen_ != yol) return;
    // An earlier request for the same file may have been answered during the delay, so the cache
    // is asked once more.
    if (isci_->onbellekte(yol)) {
        goster(yol);
        return;
    }
    isci_->iste(yol);
}

void DosyaSecici::kuyruk_oku() {
    // Without the window the timer is not set again, which ends the polling.
    if (!y_.var_mi(pen_)) return;
    for (const Onizleyici::Sonuc& s : isci_->al()) {
        // Each result is stored, even when the selection has moved on, so that going back to its
        // row needs no second read. Storing comes first because goster takes its data from the
        // cache.
        isci_->sakla(s);
        if (bekleyen_ == s.yol) goster(s.yol);
    }
    yoklama_ = y_.sonra(100, [this] { kuyruk_oku(); });
}

void DosyaSecici::goster(const std::string& yol) {
    const auto s = isci_->bul(yol);
    if (!s) return;
    // An entry without analiz is a failed read: its error text takes the place of the summary.
    if (!s->analiz) {
        y_.cagir(onizleme_, "delete", "all");
        y_.cagir(onizleme_, "create", "text", 10, 10, "-text", "Önizleme yok", "-anchor", "nw", "-fill", "#F87171");
        // The cache keeps the reader's text as it came; it is translated when shown.
        y_.cagir(bilgi_, "configure", "-text", tk::Ham{taban_ad(yol) + "\n" + t(s->hata)});
        return;
    }
    onizleme::cizgi_ciz(y_, onizleme_, *s->analiz, 14, false);
    y_.cagir(bilgi_, "configure", "-text", tk::Ham{taban_ad(yol) + "\n" + onizleme::analiz_ozeti(*s->analiz)});
}

// Selected files win over the text field, so a typed name counts only when no file is selected. If
// neither gives an existing file, the window stays open.
void DosyaSecici::ac() {
    std::vector<std::string> secim = secili_dosyalar();
    if (secim.empty()) {
        const std::string metin(ascii_kirp(ad_var_.al()));
        if (!metin.empty()) {
            const fs::path aday = fs::path(klasor_) / metin;  // an absolute name replaces the folder
            std::error_code e;
            if (fs::is_regular_file(aday, e)) secim.push_back(aday.string());
        }
    }
    if (secim.empty()) return;
    // The result is in place before the window goes, because its end is what releases bekle().
    // Cancel and Escape destroy the window without this step and so leave sonuc_ empty.
    sonuc_ = std::move(secim);
    y_.cagir("destroy", pen_);
}

// An empty first part means that nothing was chosen; the analyses are returned even then. Both
// parts are built before s, and the worker with it, is destroyed.
std::pair<std::vector<std::string>, yukleme::Analiz_haritasi> dosya_sec(tk::Yorumlayici& y, const std::string& ust,
                                                                         std::optional<std::string> klasor,
                                                                         Json ayarlar) {
    DosyaSecici s(y, ust, std::move(klasor), true, std::move(ayarlar));
    s.bekle();
    return {s.sonuc(), s.analizler()};
}

}  // namespace velmorak::dosya_listesi
