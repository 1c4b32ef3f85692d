// The parameter library window (see parametre_kutuphanesi.h).
#include "dialogs/parametre_kutuphanesi.h"

#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "dialogs/katman_mantik.h"
#include "dialogs/katman_parametre.h"
#include "dialogs/kutuphane_mantik.h"
#include "dialogs/yuva_gorevi.h"

#include <algorithm>
#include <memory>

namespace velmorak::dialogs {

using tk::liste;

namespace {

// Library files and exchange documents beyond this size are not read.
constexpr std::size_t JSON_AZAMI = 128u * 1024u * 1024u;

// Builds a Tk path for a new child of `ust`. The counter is shared by every call, so two windows
// open at once never clash on a name. The root "." is dropped first, since joining onto it would
// give two dots: "." with "kutuphane" gives ".kutuphane1", and ".a" next gives ".a.kutuphane2".
std::string yeni_yol(const std::string& ust, const char* ad) {
    static unsigned n = 0;
    return (ust == "." ? std::string() : ust) + "." + ad + std::to_string(++n);
}

}  // namespace

// Builds the window in the order its parts depend on: command bar, search line, bottom bar, table,
// first fill, suggestion, grab. A null `k` falls back on the shared library. A non-empty `kap`
// embeds the parts in that container instead of opening a toplevel. `canli_` is a shared flag that
// callbacks copy, so one firing after the object is gone can tell before it touches `this`.
KutuphanePenceresi::KutuphanePenceresi(tk::Yorumlayici& y, const std::string& ust, Kutuphane* k, bool secim,
                                       const Json& oneri_, const std::string& kap)
    : kut(k ? *k : Kutuphane::ortak()), y_(y), kap_(kap), canli_(std::make_shared<bool>(true)) {
    // Anything but an object becomes an empty object, so the key lookups further down work and an
    // absent suggestion simply selects nothing.
    oneri = oneri_.is_object() ? oneri_ : Json::object();
    gomulu = !kap.empty();
    secim_modu = secim;
    std::string kok;
    if (gomulu) {
        // Embedded, `pen` is the host's own toplevel. It serves only as the parent for message
        // boxes and dialogs and must not be destroyed from here.
        pen = y.cagir("winfo", "toplevel", kap).metin();
        kok = kap;
    } else {
        pen = yeni_yol(ust, "kutuphane");
        y.cagir("toplevel", pen);
        y.cagir("wm", "title", pen, secim ? "Parametre kütüphanesi — seçim" : "Parametre kütüphanesi");
        y.cagir("wm", "transient", pen, y.cagir("winfo", "toplevel", ust).metin());
        y.cagir("wm", "geometry", pen, "1040x560");
        y.cagir(pen, "configure", "-background", PARAMETRE_ARKA);
        kok = pen;
    }
    // Records each direct child in `kendi_`. Closing an embedded window destroys exactly these,
    // their descendants going with them, and leaves the host's container standing.
    auto cocuk = [&](const char* ad) {
        std::string w = yeni_yol(kok, ad);
        kendi_.push_back(w);
        return w;
    };

    const std::string komutlar = cocuk("komut");
    y.cagir("ttk::frame", komutlar, "-padding", liste(10, 8, 10, 4));
    y.cagir("pack", komutlar, "-side", "top", "-fill", "x");
    const std::pair<const char*, void (KutuphanePenceresi::*)()> dugmeler[] = {
        {"Makineden parametre al ?", &KutuphanePenceresi::yardim},
        {"Dosyadan içe aktar…", &KutuphanePenceresi::dosyadan},
        {"Klasörden toplu içe aktar…", &KutuphanePenceresi::klasorden},
        {".fsm adıyla bağla…", &KutuphanePenceresi::fsm_bagla},
        {"Yeni", &KutuphanePenceresi::yeni},
        {"Kopyala", &KutuphanePenceresi::kopyala},
        {"Düzenle…", &KutuphanePenceresi::duzenle},
        {"Sil", &KutuphanePenceresi::sil},
        {"Dışa aktar…", &KutuphanePenceresi::disa_aktar},
        {"JSON'dan al…", &KutuphanePenceresi::json_al},
        {"Genel parametreler…", &KutuphanePenceresi::genel_parametreler},
    };
    // The buttons flow into as many rows as the bar's width needs, so none
    // is cut or hidden on a narrow screen or in a longer language.
    auto bler = std::make_shared<std::vector<std::string>>();
    int i = 0;
    for (const auto& [metin, komut] : dugmeler) {
        const std::string b = komutlar + ".b" + std::to_string(i++);
        // Width 0 gives each button the natural width of its text, which is what the row layout
        // measures.
        y.cagir("ttk::button", b, "-text", metin, "-width", 0, "-command",
                y.geri_cagri(b, [this, komut] { (this->*komut)(); }));
        bler->push_back(b);
    }
    // Held by shared pointer because `diz` is copied into the binding: the direct call and the
    // event handler must see the same last width.
    auto son_gen = std::make_shared<long long>(-1);
    // Flows the buttons into row frames .s0, .s1 and so on. The 20 taken off is the bar's left and
    // right padding. Packing rows changes the bar's height and raises <Configure> again; the early
    // return on an unchanged width keeps that from laying out over and over.
    auto diz = [&y, komutlar, bler, son_gen] {
        if (!y.var_mi(komutlar)) return;
        const long long gen = y.cagir("winfo", "width", komutlar).tam() - 20;
        if (gen == *son_gen) return;
        *son_gen = gen;
        int satir = 0;
        long long x = 0;
        for (const std::string& b : *bler) {
            const long long w = y.cagir("winfo", "reqwidth", b).tam() + 4;
            // With 500 free and three buttons of 200 each, the third would reach 600 and opens row
            // 1. The `x > 0` test keeps a button wider than the bar from leaving an empty row
            // before it, and `gen > 100` keeps everything in one row while the bar has no real
            // width yet.
            if (x > 0 && gen > 100 && x + w > gen) ++satir, x = 0;
            const std::string s = komutlar + ".s" + std::to_string(satir);
            if (!y.var_mi(s)) y.cagir("ttk::frame", s);
            y.cagir("pack", s, "-side", "top", "-fill", "x", "-pady", liste(0, 2));
            // The button is a child of the bar, not of the row frame, so it can move between rows
            // without being rebuilt. Packing it again takes it out of its former row.
            y.cagir("pack", b, "-in", s, "-side", "left", "-padx", liste(0, 4));
            // A row frame made after the button is stacked above it and would cover it, hence the
            // raise.
            y.cagir("raise", b);
            x += w;
        }
        // Rows left over from a narrower layout are unpacked but kept for reuse. They are numbered
        // without gaps, so the first missing name ends the loop.
        for (int k = satir + 1; y.var_mi(komutlar + ".s" + std::to_string(k)); ++k)
            y.cagir("pack", "forget", komutlar + ".s" + std::to_string(k));
    };
    // The bar is still one pixel wide here, so this first pass puts every button in row 0. The
    // bar's requested width then covers the whole line of buttons, which the window's starting
    // width relies on.
    diz();
    y.bagla(komutlar, "<Configure>", [diz](tk::Olay&) { diz(); });

    const std::string arama = cocuk("ara");
    y.cagir("ttk::frame", arama, "-padding", liste(10, 0, 10, 4));
    y.cagir("pack", arama, "-side", "top", "-fill", "x");
    y.cagir("ttk::label", arama + ".l", "-text", "Ara:");
    y.cagir("pack", arama + ".l", "-side", "left");
    ara_var = std::make_unique<tk::Degisken<std::string>>(y.degisken<std::string>(""));
    ara = arama + ".e";
    y.cagir("ttk::entry", ara, "-textvariable", ara_var->ad(), "-width", 30);
    y.cagir("pack", ara, "-side", "left", "-padx", 4);
    sayi_lbl = arama + ".sayi";
    y.cagir("ttk::label", sayi_lbl, "-foreground", YAZI2);
    y.cagir("pack", sayi_lbl, "-side", "left", "-padx", 10);
    // Every change of the search text refills the table. The flag is captured by value, so the
    // check itself does not need the object to be alive.
    ara_var->izle([this, c = canli_](const std::string&) {
        if (*c) doldur();
    });

    // The bottom bar goes in before the body so that it keeps its room.
    const std::string alt = cocuk("alt");
    y.cagir("ttk::frame", alt, "-padding", 10);
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x");
    y.cagir("ttk::label", alt + ".ipucu", "-text",
            "Makine parametreleri .lxds üzerinden alınır (.fsm şifreli). Adımlar için: 'Makineden parametre al ?'",
            "-foreground", YAZI2);
    y.cagir("pack", alt + ".ipucu", "-side", "left");
    // On a narrow screen the hint wraps beside the bar's buttons.
    y.bagla(alt, "<Configure>", [this, alt, c = canli_](tk::Olay& o) {
        if (!*c || !y_.var_mi(alt + ".ipucu")) return;
        // The hint gets what the other children of the bar leave over. At 1000 pixels with two
        // buttons of 80 each, that is 1000 - 30 - 92 - 92 = 786. The wrap length never falls below
        // 200, even when less room is left.
        long long yer = o.genislik - 30;
        for (const std::string& w : y_.cagir("winfo", "children", alt).metinler())
            if (w != alt + ".ipucu") yer -= y_.cagir("winfo", "reqwidth", w).tam() + 12;
        y_.cagir(alt + ".ipucu", "configure", "-wraplength", std::max<long long>(yer, 200));
    });
    // Removes widgets only; the C++ object lives on and `secilen` stays as it was. Destroying
    // `pen` is also what ends the wait in bekle().
    auto kapat = [this] {
        if (gomulu) {
            for (const auto& w : kendi_)
                if (y_.var_mi(w)) y_.cagir("destroy", w);
        } else if (y_.var_mi(pen)) {
            y_.cagir("destroy", pen);
        }
    };
    // Choosing offers İptal and Seç, plain browsing in its own window offers Kapat, and an
    // embedded browser has no closing button at all. Packed from the right, the first button made
    // stands outermost.
    if (secim) {
        y.cagir("ttk::button", alt + ".iptal", "-text", "İptal", "-command", y.geri_cagri(alt + ".iptal", kapat));
        y.cagir("pack", alt + ".iptal", "-side", "right");
        y.cagir("ttk::button", alt + ".sec", "-text", "Seç", "-command",
                y.geri_cagri(alt + ".sec", [this] { sec(); }));
        y.cagir("pack", alt + ".sec", "-side", "right", "-padx", 6);
    } else if (!gomulu) {
        y.cagir("ttk::button", alt + ".kapat", "-text", "Kapat", "-command", y.geri_cagri(alt + ".kapat", kapat));
        y.cagir("pack", alt + ".kapat", "-side", "right");
    }

    const std::string govde = cocuk("govde");
    y.cagir("ttk::frame", govde, "-padding", liste(10, 0, 10, 0));
    y.cagir("pack", govde, "-side", "top", "-fill", "both", "-expand", 1);
    tv = govde + ".tv";
    std::vector<std::string> sutunlar;
    for (const Sutun& s : SUTUNLAR) sutunlar.push_back(s.anahtar);
    // Treeview fills cells by position, so the cells of tablo_satiri must come in the order of
    // SUTUNLAR. Only the headings are shown, which keeps the row ids, the records' own ids, out of
    // sight.
    y.cagir("ttk::treeview", tv, "-columns", sutunlar, "-show", "headings", "-selectmode", "extended");
    for (const Sutun& s : SUTUNLAR) {
        const std::string a = s.anahtar;
        y.cagir(tv, "heading", a, "-text", s.baslik, "-command",
                y.geri_cagri(tv, [this, a] { _sirala(a); }));
        // Text columns are set to the left, the others centred.
        const bool sola = a == "ad" || a == "malzeme" || a == "kay";
        // A heading never narrower than its text, in either language.
        long long baslik = y.cagir("font", "measure", "TkHeadingFont", tk::Ham{t(s.baslik)}).tam() + 14;
        // The gas cells are shown in the chosen language: the widest name fits.
        if (a == "gaz")
            for (const std::string& g : GOREV_GAZLARI)
                baslik = std::max(baslik, y.cagir("font", "measure", "TkDefaultFont", tk::Ham{t(g)}).tam() + 14);
        // The pierce cells in English name their steps: a two-digit count fits.
        if (a == "del" && t_dili() == "en")
            baslik = std::max(baslik, y.cagir("font", "measure", "TkDefaultFont", tk::Ham{"10 steps 10.00s"}).tam() + 14);
        // The wider of the table's own width and the measured text wins: a column set to 60 whose
        // heading measures 70 becomes 84. Only "kay" stretches, so it alone takes up spare width.
        y.cagir(tv, "column", a, "-width", std::max<long long>(s.genislik, baslik), "-anchor", sola ? "w" : "center",
                "-stretch", a == "kay");
    }
    const std::string kaydirma = govde + ".sb";
    y.cagir("ttk::scrollbar", kaydirma, "-orient", "vertical", "-command", liste(tv, "yview"));
    y.cagir(tv, "configure", "-yscrollcommand", liste(kaydirma, "set"));
    // Narrower than its columns, the table scrolls sideways.
    const std::string yatay = govde + ".sbx";
    y.cagir("ttk::scrollbar", yatay, "-orient", "horizontal", "-command", liste(tv, "xview"));
    y.cagir(tv, "configure", "-xscrollcommand", liste(yatay, "set"));
    y.cagir("pack", yatay, "-side", "bottom", "-fill", "x");
    y.cagir("pack", kaydirma, "-side", "right", "-fill", "y");
    y.cagir("pack", tv, "-side", "left", "-fill", "both", "-expand", 1);
    y.tekerlek_kaydet(tv);
    // Both actions work on the table's selection, so a double click with nothing selected does
    // nothing.
    y.bagla(tv, "<Double-Button-1>", [this, c = canli_](tk::Olay&) {
        if (!*c) return;
        if (secim_modu) sec();
        else duzenle();
    });
    y.bagla(tv, "<Delete>", [this, c = canli_](tk::Olay&) {
        if (*c) sil();
    });

    if (!gomulu) {
        // The installed fonts are wider than the design's: the window never
        // starts narrower than its command bar.
        y.cagir("update", "idletasks");
        // The frame's requested width is computed at idle time, so it is only meaningful after the
        // update above. A bar needing 1200 opens the window at 1200x560; up to 1040 the first
        // geometry stands.
        const long long gerek = y.cagir("winfo", "reqwidth", komutlar).tam();
        if (gerek > 1040) y.cagir("wm", "geometry", pen, std::to_string(gerek) + "x560");
    }
    _sira.reset();
    // The rows must exist before the suggestion is applied, because the selection below is made by
    // row id.
    doldur();
    if (!oneri.empty()) {
        // A key the suggestion lacks is passed on as a null value.
        auto al = [&](const char* a) { return oneri.contains(a) ? oneri[a] : Json(); };
        std::vector<Json> sira;
        try {
            sira = kut.uygunlar(al("malzeme"), al("kalinlik"), al("gaz"));
        } catch (const Hata&) {
            sira.clear();  // a suggestion that is no number selects nothing
        }
        // Only the first match is selected, and only if it has a text id, since doldur() gives no
        // row to a record without one.
        if (!sira.empty() && sira.front().contains("id") && sira.front()["id"].is_string()) {
            const std::string id = sira.front()["id"].get<std::string>();
            // Selecting an unknown row is a Tcl error, so the row is looked up first. The id is
            // wrapped in a list because `selection set` takes one, and an id with a space would
            // otherwise count as two.
            if (y.cagir(tv, "exists", id).mantik()) {
                y.cagir(tv, "selection", "set", liste(id));
                y.cagir(tv, "see", id);
            }
        }
    }
    if (!gomulu) {
        // The former grab must be read before this window takes its own; bekle() hands it back.
        onceki_grab_ = simdiki_grab(y);
        grab_al(y, pen);
    }
}

// The flag drops before any widget goes, so callbacks set off by the destruction leave the object
// alone. The widgets may already be gone if the user closed the window, hence the checks, and
// nothing may be thrown out of a destructor.
KutuphanePenceresi::~KutuphanePenceresi() {
    *canli_ = false;
    try {
        if (gomulu) {
            for (const auto& w : kendi_)
                if (y_.var_mi(w)) y_.cagir("destroy", w);
        } else if (y_.var_mi(pen)) {
            y_.cagir("destroy", pen);
        }
    } catch (...) {
    }
}

void KutuphanePenceresi::mesaj(const std::string& tur, const std::string& baslik, const std::string& metin) {
    parametre_kutulari().mesaj(y_, pen, tur, baslik, metin);
}

// Runs the event loop until the window is destroyed, then returns the record sec() stored, or
// nothing if none was chosen. An embedded window does not wait and returns the current `secilen`
// at once. Waiting for a window already gone would be a Tcl error, so its existence is checked
// first.
std::optional<Json> KutuphanePenceresi::bekle() {
    if (!gomulu && y_.var_mi(pen)) y_.cagir("tkwait", "window", pen);
    if (!gomulu) grab_geri_ver(y_, onceki_grab_);
    return secilen;
}

// --- table ---------------------------------------------------------------------------

void KutuphanePenceresi::doldur() {
    // The object can outlive its widgets, for instance after Kapat, so the live flag alone does
    // not prove that the table exists.
    if (!y_.var_mi(tv)) return;
    // Deleting the rows also drops the selection; a caller that wants it kept must set it again,
    // as duzenle() does.
    y_.cagir(tv, "delete", y_.cagir(tv, "children", ""));
    // Holds indices into `kut.parametreler`, not records, with the search text and the chosen
    // column already applied.
    const std::vector<std::size_t> sira = tablo_sirasi(kut.parametreler, kut.makine, ara_var->al(), _sira);
    std::size_t eklenen = 0;
    for (std::size_t i : sira) {
        const Json& p = kut.parametreler[i];
        const std::string id = p.contains("id") && p["id"].is_string() ? p["id"].get<std::string>() : "";
        // Of two records sharing an id only the first in this order is shown, and the counter
        // below counts rows really inserted.
        if (id.empty() || y_.cagir(tv, "exists", id).mantik()) continue;  // a row needs a unique id
        std::vector<tk::Nesne> hucreler;
        for (const std::string& h : tablo_satiri(p, kut.makine)) hucreler.push_back(tk::Nesne::metinden(h));
        y_.cagir(tv, "insert", "", "end", "-id", id, "-values",
                 tk::Nesne::listeden(std::span<const tk::Nesne>(hucreler)));
        ++eklenen;
    }
    y_.cagir(sayi_lbl, "configure", "-text", tk::Ham{sayac_metni(eklenen, kut.parametreler.size())});
}

void KutuphanePenceresi::_sirala(const std::string& anahtar) {
    _sira = sutun_sirasi(anahtar);
    doldur();
}

// Turns the selected row ids back into records. The pointers lead into the library itself, so they
// should not be relied on once records are added or removed. Ids the library no longer knows are
// left out.
std::vector<Json*> KutuphanePenceresi::_secili() {
    std::vector<Json*> s;
    if (!y_.var_mi(tv)) return s;
    for (const std::string& id : y_.cagir(tv, "selection").metinler())
        if (Json* p = kut.bul(id)) s.push_back(p);
    return s;
}

// A failed save is reported and goes no further: the change stays in memory and the caller carries
// on to refill the table.
void KutuphanePenceresi::_kaydet() {
    try {
        kutuphaneyi_kaydet(kut);
    } catch (const Hata& e) {
        mesaj("hata", "Kütüphane", std::string("Kaydedilemedi:\n") + e.what());
    }
}

// Takes the first selected record even when several are marked. It is copied before the window is
// destroyed, which lets bekle() return it; embedded, only `secilen` is set. With no selection the
// window stays open.
void KutuphanePenceresi::sec() {
    std::vector<Json*> s = _secili();
    if (s.empty()) return;
    secilen = *s.front();
    if (!gomulu && y_.var_mi(pen)) y_.cagir("destroy", pen);
}

// --- record commands ---------------------------------------------------------------------

void KutuphanePenceresi::yeni() {
    // A local copy of the flag outlives the object. The editor can run events in which this window
    // is destroyed, so the flag is tested before any member is used again.
    auto canli = canli_;
    std::optional<Json> p = parametre_duzenle(y_, pen, bos_parametre(), "Yeni parametre", &kut);
    if (!*canli || !p) return;
    tekil_ekle(kut, *p, false);
    _kaydet();
    doldur();
}

void KutuphanePenceresi::kopyala() {
    // All records are copied before the first one is added, as growing the library could move
    // those the pointers lead to.
    std::vector<Json> kopyalar;
    for (Json* p : _secili()) kopyalar.push_back(*p);
    for (Json& k : kopyalar) {
        // A fresh blank record supplies the new id. With the original's id the copy would be
        // refused a row by doldur().
        k["id"] = bos_parametre("")["id"];
        k["ad"] = kopya_adi(k.contains("ad") && k["ad"].is_string() ? k["ad"].get<std::string>() : std::string());
        kut.ekle(k, false);
    }
    _kaydet();
    doldur();
}

void KutuphanePenceresi::duzenle() {
    std::vector<Json*> s = _secili();
    if (s.empty()) return;
    // The editor works from a copy, so the stored record stays as it was when no result comes
    // back.
    const Json acilan = *s.front();
    const std::string id = acilan["id"].get<std::string>();
    auto canli = canli_;
    std::optional<Json> p = parametre_duzenle(y_, pen, acilan, "Parametre", &kut);
    if (!*canli || !p) return;
    // Looked up again by id rather than through the earlier pointer, because the library may have
    // changed while the editor was open. The id is then put back on the result, so the record
    // keeps its identity whatever the editor returned.
    Json* yer = kut.bul(id);
    if (!yer) return;  // deleted meanwhile: nothing to put back
    (*p)["id"] = id;
    *yer = std::move(*p);
    _kaydet();
    doldur();
    // The refill cleared the selection. The row may also be missing now, if the edited record no
    // longer matches the search text.
    if (y_.cagir(tv, "exists", id).mantik()) y_.cagir(tv, "selection", "set", liste(id));
}

void KutuphanePenceresi::sil() {
    std::vector<Json*> s = _secili();
    if (s.empty()) return;
    if (!parametre_kutulari().evet_hayir(y_, pen, "Sil", std::to_string(s.size()) + " parametre silinsin mi?")) return;
    // The ids are gathered before the first deletion, since removing one record can shift the
    // others under their pointers.
    std::vector<std::string> idler;
    for (Json* p : s) idler.push_back((*p)["id"].get<std::string>());
    for (const std::string& id : idler) kut.sil(id);
    _kaydet();
    doldur();
}

// --- JSON exchange ------------------------------------------------------------------------

void KutuphanePenceresi::disa_aktar() {
    std::vector<Json> kayitlar;
    for (Json* p : _secili()) kayitlar.push_back(*p);
    // With nothing selected the whole library is exported, including records the search currently
    // hides.
    if (kayitlar.empty()) kayitlar = kut.parametreler;
    const std::string yol = parametre_kutulari().json_kaydet(y_, pen, "parametreler.json");
    if (yol.empty()) return;
    try {
        atomik_yaz(yol, disa_aktarim_metni(kayitlar));
    } catch (const Hata& e) {
        mesaj("hata", "Dışa aktar", std::string("Kaydedilemedi:\n") + e.what());
        return;
    }
    mesaj("bilgi", "Dışa aktar", std::to_string(kayitlar.size()) + " parametre kaydedildi.");
}

void KutuphanePenceresi::json_al() {
    const std::vector<std::string> yollar = parametre_kutulari().dosya_ac(y_, pen, "", {{"JSON", "*.json"}}, false);
    if (yollar.empty() || yollar.front().empty()) return;
    int sayi = 0;
    Alinmayanlar alinmayanlar;
    try {
        // A file that cannot be read or parsed ends here, before the save and the refill. Entries
        // refused one by one are collected in `alinmayanlar` instead and turn the final report
        // into a warning.
        sayi = json_ice_aktar(kut, dosya_oku(yollar.front(), JSON_AZAMI), &alinmayanlar);
    } catch (const Hata& e) {
        mesaj("hata", "JSON", std::string("Okunamadı:\n") + e.what());
        return;
    }
    _kaydet();
    doldur();
    mesaj(alinmayanlar.empty() ? "bilgi" : "uyari", "JSON", json_alim_raporu(sayi, alinmayanlar));
}

// --- packages and material files ---------------------------------------------------------

void KutuphanePenceresi::dosyadan() {
    const std::vector<std::string> secim = parametre_kutulari().dosya_ac(
        y_, pen, "Parametre dosyaları",
        {{"CypCut / CypNest", "*.lxds *.nsds"}, {"Makine malzeme dosyası", "*.fsm"}, {"Tümü", "*.*"}}, true);
    std::vector<std::string> fsm, paketler;
    // Splits the choice by ending, whatever its case: "A.FSM" goes to the .fsm list. Files of
    // unsupported types, which the "Tümü" filter lets through, are dropped without a message.
    for (const std::string& s : secim) {
        if (ascii_kucuk(s).ends_with(".fsm")) fsm.push_back(s);
        else if (desteklenen_mi(s)) paketler.push_back(s);
    }
    auto canli = canli_;
    _ice_aktar(paketler);
    // The import ends in a message box, during which the window may go away, so the flag is
    // checked before asking about the .fsm files. With no packages chosen the import returns at
    // once and only this question appears.
    if (*canli && !fsm.empty()) _fsm_sor(fsm);
}

void KutuphanePenceresi::klasorden() {
    const std::string klasor =
        parametre_kutulari().klasor_sec(y_, pen, "Parametre klasörü (alt klasörler dahil taranır)");
    if (klasor.empty()) return;
    std::vector<std::string> yollar;
    for (const auto& p : klasor_tara(klasor)) yollar.push_back(p.string());
    if (yollar.empty()) {
        mesaj("bilgi", "İçe aktarma", "Klasörde .nsds / .lxds dosyası bulunamadı.");
        return;
    }
    _ice_aktar(yollar);
}

// One call takes the whole batch, so there is a single save, refill and report. The save comes
// before the report, so the result does not wait on the user closing the box.
void KutuphanePenceresi::_ice_aktar(const std::vector<std::string>& yollar) {
    if (yollar.empty()) return;
    std::vector<std::filesystem::path> p(yollar.begin(), yollar.end());
    const IceAktarimSonucu s = kut.toplu_ice_aktar(p);
    _kaydet();
    doldur();
    mesaj("bilgi", "İçe aktarma", ice_aktarim_raporu(yollar.size(), s));
}

// Unlike dosyadan(), this command links without asking, as the user has already picked .fsm files
// for that purpose. Other files chosen through "Tümü" are left out.
void KutuphanePenceresi::fsm_bagla() {
    const std::vector<std::string> secim = parametre_kutulari().dosya_ac(
        y_, pen, "Makine malzeme dosyaları (.fsm)", {{"Makine malzeme dosyası", "*.fsm"}, {"Tümü", "*.*"}}, true);
    if (secim.empty()) return;
    std::vector<std::string> fsm;
    for (const std::string& s : secim)
        if (ascii_kucuk(s).ends_with(".fsm")) fsm.push_back(s);
    _fsm_bagla_yollar(fsm);
}

void KutuphanePenceresi::_fsm_sor(const std::vector<std::string>& fsm) {
    if (parametre_kutulari().evet_hayir(y_, pen, ".fsm dosyası", fsm_sorusu(fsm.size()))) _fsm_bagla_yollar(fsm);
}

void KutuphanePenceresi::_fsm_bagla_yollar(const std::vector<std::string>& yollar) {
    // The namespace is needed: inside the class the plain name finds the member fsm_bagla(), which
    // takes no arguments and hides the free function.
    const int yeni = dialogs::fsm_bagla(kut, yollar);
    _kaydet();
    doldur();
    mesaj("bilgi", ".fsm bağlama", fsm_raporu(yeni));
}

void KutuphanePenceresi::yardim() { makineden_parametre_yardimi(y_, pen); }

void KutuphanePenceresi::genel_parametreler() { makine_profili(y_, pen, kut); }

}  // namespace velmorak::dialogs
