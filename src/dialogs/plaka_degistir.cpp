// The plate change dialog of one nested sheet: a stock entry from the job's
// list, or a new size with margin and name. It changes nothing in the job.
#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "core/text.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/sayi_kutusu.h"
#include "dialogs/sayi_metni.h"
#include "model/nest_model.h"
#include "tk/modal.h"

#include <algorithm>
#include <cstdio>

namespace velmorak::dialogs {

namespace {

// The dialog's number reader: whole trimmed text, comma as point; a text still
// as shown gives the shown value back exactly.
std::optional<double> plaka_sayisi(const std::string& metin, const Json& ilk) {
    const std::string_view s = ascii_kirp(metin);
    // A null `ilk` skips this shortcut, so the text is always parsed when there is no number to
    // compare it with.
    if (ilk.is_number() && s == duz_yaz(ilk)) return ilk.get<double>();
    return ayar_sayi_oku(s).deger;
}

}  // namespace

// Turns the raw field texts into a result without touching any widget. Exactly one half of the
// pair is meaningful: a non-empty `hata` comes with a null result, and an empty one with the
// complete record. A null "stok_no" marks the plate as a new size, in contrast to the index that
// tamam() stores for a listed plate.
YeniPlaka yeni_plaka_sonucu(const std::string& xm, const std::string& ym, const std::string& mm, const std::string& ad,
                            bool listeye_ekle, const Json& ilk) {
    // A missing key gives null, so the function also works without start values; the texts are
    // then simply parsed.
    auto ilk_deger = [&](const char* k) { return ilk.is_object() && ilk.contains(k) ? ilk[k] : Json(nullptr); };
    const auto x = plaka_sayisi(xm, ilk_deger("x")), y = plaka_sayisi(ym, ilk_deger("y"));
    const auto marj = plaka_sayisi(mm, ilk_deger("marj"));
    // The null tests stand before the comparisons because dereferencing an empty optional is
    // undefined. Sizes must be above zero while a margin of exactly 0 is accepted: 1000, 500 and 0
    // pass, 1000, 0 and 5 do not.
    if (!x || !y || *x <= 0.0 || *y <= 0.0 || !marj || *marj < 0.0)
        return {"Geçerli X, Y (> 0) ve marj (≥ 0) girin.", nullptr};
    // Runs only on numbers that passed the sign tests; its message is handed to the user as it is.
    if (std::string h = plaka_olcu_hatasi(*x, *y, *marj); !h.empty()) return {h, nullptr};
    std::string isim(ascii_kirp(ad));
    // A name of blanks counts as empty after trimming, and the plate is then named after its two
    // sizes, joined by an "x".
    if (isim.empty()) isim = plaka_adi(g_bicimi(*x) + "x" + g_bicimi(*y));
    return {"", Json{{"stok_no", nullptr},
                     {"x", *x},
                     {"y", *y},
                     {"marj", *marj},
                     {"ad", isim},
                     {"listeye_ekle", listeye_ekle}}};
}

struct PlakaDegistir::Durum {
    tk::Yorumlayici& y;
    // Held by reference, so the job has to outlive the dialog. The stock list is read again when
    // OK is pressed.
    const Is& is_;
    std::string pen, tablo, mesaj, govde;
    tk::Degisken<std::string> mod, x, yv, marj, ad;
    tk::Degisken<bool> ekle;
    // The numbers the size fields were filled from; yeni_plaka_sonucu() needs them to recognise a
    // field that was left alone.
    Json ilk = Json::object();
    // Declared after the variables so that it is destroyed before them: each box writes to one of
    // those variables by name and must not outlast it.
    std::vector<std::unique_ptr<SayiKutusu>> kutular;
    Durum(tk::Yorumlayici& y_, const Is& is)
        : y(y_),
          is_(is),
          mod(y_.degisken<std::string>("liste")),
          x(y_.degisken<std::string>()),
          yv(y_.degisken<std::string>()),
          marj(y_.degisken<std::string>()),
          ad(y_.degisken<std::string>()),
          ekle(y_.degisken<bool>(true)) {}
};

// Builds the complete window and makes it modal, but does not wait; bekle() does that. The button,
// Escape and close handlers capture `this`, so the object must stay at its address while the
// window exists. Order matters in two places: the size fields are filled before their watchers are
// attached, and the table is filled before a row is selected.
PlakaDegistir::PlakaDegistir(tk::Yorumlayici& y, const std::string& ust, const Is& is_, const Levha& levha, int no)
    : d_(std::make_shared<Durum>(y, is_)) {
    Durum& d = *d_;
    static unsigned sayac = 0;
    // The counter gives each dialog its own widget path. A parent of "." is dropped because child
    // paths of the root start with a single dot: the first dialog becomes ".diyalog_plaka1", not
    // "..diyalog_plaka1".
    d.pen = (ust == "." ? std::string() : ust) + ".diyalog_plaka" + std::to_string(++sayac);
    const std::string& p = d.pen;
    y.cagir("toplevel", p, "-background", "white");
    y.cagir("wm", "title", p, tk::Ham{t("Plaka değiştir — Sonuç") + std::to_string(no + 1)});
    // Being tied to the parent is a convenience; if Tk refuses it, the dialog still opens.
    try {
        y.cagir("wm", "transient", p, ust);
    } catch (const TkHatasi&) {
    }
    y.cagir("wm", "resizable", p, 0, 0);

    // Null when the sheet has no stock entry: a negative number, or one beyond the end of the
    // list. The sign is tested first because a negative value cast to size_t would become huge.
    // With null the heading shows "?", no row is preselected and the margin comes from the job
    // settings.
    const Stok* mevcut = levha.stok_no >= 0 && static_cast<std::size_t>(levha.stok_no) < is_.stoklar.size()
                             ? &is_.stoklar[static_cast<std::size_t>(levha.stok_no)]
                             : nullptr;

    // The button bar first, so that it keeps its place at the bottom.
    const std::string alt = p + ".alt";
    y.cagir("frame", alt, "-background", "#F3F4F6", "-padx", 12, "-pady", 8);
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x");
    // The event and watch handlers below hold the state weakly, so they neither keep it alive nor
    // touch it after the dialog is gone.
    std::weak_ptr<Durum> zayif = d_;
    y.cagir("button", alt + ".iptal", "-text", "İptal", "-command",
            y.geri_cagri(alt + ".iptal", [this] { iptal(); }));
    y.cagir("pack", alt + ".iptal", "-side", "right");
    y.cagir("button", alt + ".tamam", "-text", "Tamam", "-command", y.geri_cagri(alt + ".tamam", [this] { tamam(); }));
    y.cagir("pack", alt + ".tamam", "-side", "right", "-padx", tk::liste(0, 6));

    const std::string g = p + ".g";
    d.govde = g;
    y.cagir("frame", g, "-background", "white", "-padx", 16, "-pady", 12);
    y.cagir("pack", g, "-fill", "both", "-expand", 1);

    char kullanim[64];
    std::snprintf(kullanim, sizeof kullanim, "%.1f", is_.levha_kullanimi(levha));
    std::string satir = t("Şu anki plaka: ") + (mevcut ? gosterilen_stok_adi(mevcut->ad) : std::string("?")) + "  " +
                        g_bicimi(levha.genislik) + " × " + g_bicimi(levha.yukseklik) + " mm  •  " +
                        t_doldur("{0} parça", {std::to_string(levha.parcalar.size())}) + "  •  " +
                        t_doldur("%{0} kullanım", {kullanim});
    // A count of 0 is read as one sheet, so the multiplier appears from 2 upwards: 0 and 1 add
    // nothing, 3 adds "×3".
    const int adet = levha.adet == 0 ? 1 : levha.adet;
    if (adet > 1) satir += t_doldur("  •  ×{0} plaka", {std::to_string(adet)});
    y.cagir("label", g + ".simdi", "-text", tk::Ham{satir}, "-font", tk::liste("Segoe UI", 10, "bold"),
            "-foreground", "#111827", "-background", "white");
    y.cagir("pack", g + ".simdi", "-anchor", "w", "-pady", tk::liste(0, 8));

    // Both radio buttons write the variable `mod`, and tamam() branches on it. Selecting a row or
    // editing a size sets it too, so the choice follows whatever the user touched last.
    y.cagir("radiobutton", g + ".liste", "-text", "Plaka listesinden seç", "-variable", d.mod, "-value", "liste",
            "-background", "white", "-highlightbackground", "white", "-anchor", "w");
    y.cagir("pack", g + ".liste", "-anchor", "w");
    const std::string tc = g + ".tc";
    y.cagir("frame", tc, "-background", "white");
    y.cagir("pack", tc, "-anchor", "w", "-padx", tk::liste(20, 0), "-pady", tk::liste(2, 8));
    d.tablo = tc + ".t";
    const std::string& tv = d.tablo;
    y.cagir("ttk::treeview", tv, "-columns", std::vector<std::string>{"ad", "x", "y", "marj", "adet"}, "-show",
            "headings", "-height", 6, "-selectmode", "browse");
    const std::vector<std::tuple<const char*, const char*, int>> sutunlar{
        {"ad", "Plaka adı", 170}, {"x", "X", 70}, {"y", "Y", 70}, {"marj", "Marj", 60}, {"adet", "Adet", 70}};
    for (const auto& [k, b, w] : sutunlar) {
        y.cagir(tv, "heading", k, "-text", b, "-anchor", "w");
        y.cagir(tv, "column", k, "-width", w, "-anchor", "w", "-stretch", 0);
    }
    // A column widens to its heading and its longest cell in the language
    // shown rather than cutting them ("Unlimited", "Margin"); a name up to
    // 420 px.
    std::vector<int> genislik;
    // Widths are kept by column position, in the same order as `sutunlar` and as the cells of each
    // row. The translated heading is measured, since that is the text on screen.
    for (const auto& [k, b, w] : sutunlar)
        genislik.push_back(std::max(w, static_cast<int>(y.cagir("font", "measure", "TkHeadingFont", t(b)).tam()) + 14));
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i) {
        const Stok& s = is_.stoklar[i];
        // Entries that are not active stay in the list with a note and can still be picked. A
        // missing margin leaves the cell blank, and a missing quantity is shown as unlimited.
        std::vector<std::string> hucre{gosterilen_stok_adi(s.ad) + (s.aktif ? "" : t(" (kullanılmıyor)")), g_bicimi(s.genislik),
                                       g_bicimi(s.yukseklik), s.marj ? g_bicimi(*s.marj) : "",
                                       s.adet ? std::to_string(*s.adet) : t("Sonsuz")};
        // The row id is the index in the stock list; tamam() converts it back to find the entry.
        // Rows therefore have to be added under their index, whatever text they show.
        y.cagir(tv, "insert", "", "end", "-id", std::to_string(i), "-values", hucre);
        for (std::size_t c = 0; c < hucre.size() && c < genislik.size(); ++c) {
            const long long w = y.cagir("font", "measure", "TkDefaultFont", tk::Ham{hucre[c]}).tam() + 12;
            // The cap applies to the cell, not to the column's starting width. A name measuring
            // 500 px gives 512 with padding and is held at 420, while a size measuring 30 px gives
            // 42 and leaves its column at 70 or more.
            genislik[c] = std::max(genislik[c], static_cast<int>(std::min(w, 420LL)));
        }
    }
    for (std::size_t c = 0; c < sutunlar.size(); ++c)
        y.cagir(tv, "column", std::get<0>(sutunlar[c]), "-width", genislik[c]);
    y.cagir("pack", tv);
    // Clicking a row is enough to choose list mode, even if the new-size button was active.
    y.bagla(tv, "<<TreeviewSelect>>", [zayif](tk::Olay&) {
        if (auto d = zayif.lock()) d->mod.ata("liste");
    });

    y.cagir("radiobutton", g + ".yeni", "-text", "Yeni ölçü", "-variable", d.mod, "-value", "yeni", "-background",
            "white", "-highlightbackground", "white", "-anchor", "w");
    y.cagir("pack", g + ".yeni", "-anchor", "w", "-pady", tk::liste(4, 0));
    const std::string yf = g + ".yf";
    y.cagir("frame", yf, "-background", "white");
    y.cagir("pack", yf, "-anchor", "w", "-padx", tk::liste(20, 0), "-pady", tk::liste(2, 8));

    // The margin is taken from the first source that has one: the sheet's stock entry, then the
    // job's "kenar_payi", then 10. A setting that is present but cannot be read as a number also
    // ends at 10.
    const double marj_ilk =
        mevcut && mevcut->marj ? *mevcut->marj : as_number(is_.ayarlar.value("kenar_payi", Json(10.0))).value_or(10.0);
    // Must hold the same numbers that are written into the three fields below, because an
    // untouched field is matched against it.
    d.ilk = Json{{"x", levha.genislik}, {"y", levha.yukseklik}, {"marj", marj_ilk}};
    d.x.ata(tek_okunur(g_bicimi(levha.genislik)));
    d.yv.ata(tek_okunur(g_bicimi(levha.yukseklik)));
    d.marj.ata(tek_okunur(g_bicimi(marj_ilk)));
    const std::vector<std::tuple<const char*, const char*, tk::Degisken<std::string>*, int>> kutular{
        {"x", "X (mm)", &d.x, 0}, {"y", "Y (mm)", &d.yv, 2}, {"marj", "Marj (mm)", &d.marj, 4}};
    // Each field takes two grid columns, label and box, so the labels sit at 0, 2 and 4 and the
    // boxes at 1, 3 and 5.
    for (const auto& [k, etiket, v, sutun] : kutular) {
        const std::string l = yf + ".l" + k;
        y.cagir("label", l, "-text", etiket, "-font", tk::liste("Segoe UI", 9), "-foreground", "#374151",
                "-background", "white");
        y.cagir("grid", l, "-row", 0, "-column", sutun, "-sticky", "e", "-padx", tk::liste(sutun ? 12 : 0, 4));
        SayiKutusu::Secenek s;
        // The box works on the dialog's own variable, so typing, the keypad and the watchers below
        // all see the same text.
        s.textvariable = v->ad();
        s.font_boyut = 10;
        d.kutular.push_back(std::make_unique<SayiKutusu>(y, yf + "." + k, s));
        d.kutular.back()->etiket = l;
        y.cagir("grid", yf + "." + k, "-row", 0, "-column", sutun + 1, "-sticky", "w");
    }
    y.cagir("label", yf + ".lad", "-text", "Ad", "-font", tk::liste("Segoe UI", 9), "-foreground", "#374151",
            "-background", "white");
    y.cagir("grid", yf + ".lad", "-row", 1, "-column", 0, "-sticky", "e", "-padx", tk::liste(0, 4), "-pady",
            tk::liste(6, 0));
    y.cagir("ttk::entry", yf + ".ad", "-textvariable", d.ad, "-width", 22);
    y.cagir("grid", yf + ".ad", "-row", 1, "-column", 1, "-columnspan", 3, "-sticky", "w", "-pady", tk::liste(6, 0));
    y.cagir("checkbutton", yf + ".ekle", "-text", "Plaka listesine ekle", "-variable", d.ekle, "-background", "white",
            "-highlightbackground", "white");
    y.cagir("grid", yf + ".ekle", "-row", 1, "-column", 4, "-columnspan", 2, "-sticky", "w", "-padx", tk::liste(12, 0),
            "-pady", tk::liste(6, 0));
    // Writes into the sizes switch to a new size; the defaults came first.
    for (auto* v : {&d.x, &d.yv, &d.marj})
        v->izle([zayif](const std::string&) {
            // Attached earlier, this would have fired while the defaults were written, and the
            // dialog would have opened in new-size mode.
            if (auto d = zayif.lock()) d->mod.ata("yeni");
        });

    y.cagir("label", g + ".not", "-text",
            "Parçalar yeni plakaya baştan dizilir. Sığmayanlar için aynı plakadan yeni sonuç açılır (plaka stoğu "
            "yetmezse listede dizilmemiş kalır).",
            "-font", tk::liste("Segoe UI", 8), "-foreground", "#6B7280", "-background", "white", "-wraplength", 460,
            "-justify", "left");
    y.cagir("pack", g + ".not", "-anchor", "w", "-pady", tk::liste(4, 8));
    d.mesaj = g + ".mesaj";
    y.cagir("label", d.mesaj, "-text", "", "-font", tk::liste("Segoe UI", 9), "-foreground", "#B91C1C", "-background",
            "white");
    y.cagir("pack", d.mesaj, "-anchor", "w");

    // The selection raises the table's select event, which sets list mode; that is already the
    // starting mode, so nothing changes. Without a matching entry no row is selected, and OK asks
    // for one until the user picks it.
    if (mevcut) {
        const std::string id = std::to_string(levha.stok_no);
        y.cagir(tv, "selection", "set", std::vector<std::string>{id});
        y.cagir(tv, "see", id);
    }
    y.bagla(p, "<Escape>", [this](tk::Olay&) { iptal(); });
    // The window's close button takes the same path as Escape and the cancel button, so a closed
    // window never leaves a result behind.
    tk::kapanis_protokolu(y, p, [this] { iptal(); });
    ust_uzerine_yerlestir(y, p, ust);
    tk::modal_tut(y, p);
}

PlakaDegistir::~PlakaDegistir() {
    // Covers a dialog object that goes away while its window is still open. The error is swallowed
    // because an exception leaving a destructor ends the program.
    try {
        if (d_->y.var_mi(d_->pen)) d_->y.cagir("destroy", d_->pen);
    } catch (const TkHatasi&) {
    }
}

const std::string& PlakaDegistir::pen() const { return d_->pen; }
std::string PlakaDegistir::mod() const { return d_->mod.al(); }
std::string PlakaDegistir::mesaj() const { return d_->y.cagir(d_->mesaj, "cget", "-text").metin(); }
std::string PlakaDegistir::tablo() const { return d_->tablo; }
std::string PlakaDegistir::giris(const std::string& anahtar) const {
    const std::string yf = d_->govde + ".yf";
    if (anahtar == "ad") return yf + ".ad";
    // A number box is a frame with its entry inside it as ".e", whereas the name field is a plain
    // entry; hence the two forms of path.
    return yf + "." + anahtar + ".e";
}

std::optional<Json> PlakaDegistir::bekle() {
    // tkwait keeps processing events until the window is destroyed, which is how tamam() and
    // iptal() get to run meanwhile. If the window is already gone it is skipped, and the stored
    // result is returned at once.
    if (d_->y.var_mi(d_->pen)) d_->y.cagir("tkwait", "window", d_->pen);
    return sonuc;
}

// Stores the result first and destroys the window last, because the destruction is what releases
// bekle(). Each input problem shows its message and returns early, leaving the window open with
// the entries intact.
void PlakaDegistir::tamam() {
    Durum& d = *d_;
    if (!d.y.var_mi(d.pen)) return;
    auto mesaj = [&](const std::string& m) { d.y.cagir(d.mesaj, "configure", "-text", m); };
    if (d.mod.al() == "liste") {
        auto secim = d.y.cagir(d.tablo, "selection").metinler();
        if (secim.empty()) {
            mesaj("Listeden bir plaka seçin.");
            return;
        }
        const std::size_t i = static_cast<std::size_t>(std::stoul(secim.front()));
        // The index was valid when the table was filled; it is tested again because the job is
        // held by reference and its list is read only now.
        if (i >= d.is_.stoklar.size()) {
            mesaj("Listeden bir plaka seçin.");
            return;
        }
        const Stok& s = d.is_.stoklar[i];
        // The result carries the stored name, not the display form used in the table. A null
        // margin tells the caller that the entry has none of its own.
        sonuc = Json{{"stok_no", static_cast<int>(i)},
                     {"x", s.genislik},
                     {"y", s.yukseklik},
                     {"marj", s.marj ? Json(*s.marj) : Json(nullptr)},
                     {"ad", s.ad},
                     {"listeye_ekle", false}};
    } else {
        YeniPlaka r = yeni_plaka_sonucu(d.x.al(), d.yv.al(), d.marj.al(), d.ad.al(), d.ekle.al(), d.ilk);
        if (!r.hata.empty()) {
            mesaj(r.hata);
            return;
        }
        sonuc = std::move(r.sonuc);
    }
    d.y.cagir("destroy", d.pen);
}

void PlakaDegistir::iptal() {
    // Cleared before the window goes, so that bekle() returns nothing.
    sonuc.reset();
    if (d_->y.var_mi(d_->pen)) d_->y.cagir("destroy", d_->pen);
}

std::optional<Json> plaka_degistir(tk::Yorumlayici& y, const std::string& ust, const Is& is_, const Levha& levha,
                                   int no) {
    PlakaDegistir d(y, ust, is_, levha, no);
    return d.bekle();
}

}  // namespace velmorak::dialogs
