/*
 * Shows the parts of a job in a Tk table with search, preview and a small property form, and
 * writes edits back to the job. A row's id is the part's index in the job, which is how selections
 * and clicks find their part. The window stays tied to the job it was opened with, and actions
 * that edit or export first check that the nesting window still holds that job. A part edit then
 * takes an undo step, changes the part, rebuilds the table and reports the change. Tick marks live
 * in the nesting window, not in the job.
 */
#include "nest_window/yuva_bilgi.h"

#include <algorithm>
#include <cmath>

#include "cam/cam.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "core/text.h"
#include "dialogs/diyalog_kit.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "nest_window/parca_listesi.h"
#include "nest_window/yuva_durum.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest {

namespace {

const std::string ISARET = "✔";

std::string kirp(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole number from the form: a finite number cut toward zero, or none.
std::optional<long long> tam_sayi(const std::string& metin) {
    // The limit of 1e9 lets callers cast the result to int without overflow. Row ids and column
    // numbers from Tk pass through here as well as typed text.
    const std::optional<double> v = yazilan_sayi_oku(metin, {}).deger;
    if (!v || !std::isfinite(*v) || std::abs(*v) > 1e9) return std::nullopt;
    return static_cast<long long>(std::trunc(*v));
}

// The form's planned quantity or priority: a number with a decimal point
// cut toward zero ("2.5" -> 2); a decimal comma is not taken ("2,5" is no
// count), nor a text that reads two ways, whose reason goes to `neden`.
std::optional<long long> form_sayisi(const std::string& metin, std::string& neden) {
    // Read before the comma test so that the reason for a refusal is still collected. Both form
    // fields share one `neden`, and the first reason is kept.
    const SayiOkumasi o = yazilan_sayi_oku(metin, {});
    if (o.reddedildi() && neden.empty()) neden = o.hata;
    if (metin.find(',') != std::string::npos) return std::nullopt;
    return tam_sayi(metin);
}

}  // namespace

// `SUTUNLAR`, `BASLIK` and `GEN` run in parallel by index and must stay equally long. The values
// built in `_listele` follow the same order, so a new column has to be added in all four places.
const std::vector<std::string>& ParcaBilgisi::SUTUNLAR() {
    static const std::vector<std::string> s{"sec", "ad", "oncelik", "kalan", "s180", "ayna", "ic", "dis_t", "ic_t", "yol"};
    return s;
}
const std::vector<std::string>& ParcaBilgisi::BASLIK() {
    static const std::vector<std::string> s{"",           "Parça adı",  "Öncelik",    "Kalan / plan", "Yalnız 180°",
                                            "Aynalı yasak", "İçe yasak", "Dış telafi", "İç telafi",    "Çizim yolu"};
    return s;
}
const std::vector<int>& ParcaBilgisi::GEN() {
    static const std::vector<int> s{28, 150, 60, 90, 80, 86, 70, 70, 70, 260};
    return s;
}

ParcaBilgisi::ParcaBilgisi(NestPenceresi& n_)
    : n(n_),
      is_(n_.is_),
      y(n_.y),
      ara(y.degisken<std::string>("")),
      ozellik_ad(y.degisken<std::string>("")),
      ozellik_adet(y.degisken<std::string>("")),
      ozellik_oncelik(y.degisken<std::string>("")) {
    // Gives each table its own widget path, so several can be open at once and a closed one's path
    // is not reused.
    static int sayac = 0;
    pen = n.pen() + ".parca_bilgisi" + std::to_string(++sayac);
    y.cagir("toplevel", pen);
    y.cagir("wm", "transient", pen, n.pen());
    y.cagir("wm", "title", pen, "Parça bilgisi");
    y.cagir("wm", "geometry", pen, "1180x560");

    const std::string ust = pen + ".ust";
    y.cagir("frame", ust, "-background", dialogs::ARKA);
    y.cagir("pack", ust, "-fill", "x", "-padx", 8, "-pady", 6);
    // Buttons are packed to the left, so they appear in the order of the calls below.
    auto dugme = [&](const std::string& ad, const std::string& metin, std::function<void()> f) {
        y.cagir("ttk::button", ust + "." + ad, "-text", metin, "-command", y.geri_cagri(ust + "." + ad, std::move(f)));
        y.cagir("pack", ust + "." + ad, "-side", "left", "-padx", tk::liste(0, 6));
    };
    dugme("disa", "Seçili parçayı dışa aktar", [this] { _disa(); });
    dugme("tamamla", "Tüm parçaları tamamla", [this] { _tamamla(); });
    dugme("hepsi", "Tümünü seç", [this] { _sec(true); });
    // No value means invert.
    dugme("ters", "Ters seç", [this] { _sec(std::nullopt); });
    y.cagir("label", ust + ".ara_l", "-text", "Ara:", "-background", dialogs::ARKA);
    y.cagir("pack", ust + ".ara_l", "-side", "left", "-padx", tk::liste(16, 2));
    ara_giris = ust + ".ara";
    y.cagir("ttk::entry", ara_giris, "-width", 20, "-textvariable", ara);
    y.cagir("pack", ara_giris, "-side", "left");

    const std::string govde = pen + ".govde";
    y.cagir("frame", govde);
    y.cagir("pack", govde, "-fill", "both", "-expand", 1, "-padx", 8, "-pady", tk::liste(0, 8));
    tv = govde + ".tv";
    y.cagir("ttk::treeview", tv, "-columns", SUTUNLAR(), "-show", "headings", "-selectmode", "extended");
    for (std::size_t i = 0; i < SUTUNLAR().size(); ++i) {
        const std::string anchor = SUTUNLAR()[i] == "ad" || SUTUNLAR()[i] == "yol" ? "w" : "center";
        y.cagir(tv, "heading", SUTUNLAR()[i], "-text", BASLIK()[i]);
        // The design's widths, widened where the heading would be clipped
        // (the mapped fonts run wider than the design's).
        int gen = GEN()[i];
        // A failed measurement just leaves the design's width. Otherwise a heading of 95 pixels
        // needs 95 + 14 = 109 and widens a column designed for 90.
        try {
            const std::string baslik = y.cagir(tv, "heading", SUTUNLAR()[i], "-text").metin();  // as shown
            gen = std::max(gen, static_cast<int>(y.cagir("font", "measure", "TkHeadingFont", baslik).tam()) + 14);
        } catch (const std::exception&) {
        }
        y.cagir(tv, "column", SUTUNLAR()[i], "-width", gen, "-anchor", anchor);
    }
    const std::string kay = govde + ".kay";
    y.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", tk::liste(tv, "yview"));
    y.cagir(tv, "configure", "-yscrollcommand", tk::liste(kay, "set"));
    const std::string sag = govde + ".sag";
    y.cagir("ttk::labelframe", sag, "-text", "Özellik ve önizleme", "-padding", 6);
    y.cagir("pack", sag, "-side", "right", "-fill", "y", "-padx", tk::liste(8, 0));
    y.cagir("pack", kay, "-side", "right", "-fill", "y");
    // The columns keep their widths (wider in English): what does not fit
    // scrolls sideways instead of being cut off.
    const std::string yatay = govde + ".yatay";
    y.cagir("ttk::scrollbar", yatay, "-orient", "horizontal", "-command", tk::liste(tv, "xview"));
    y.cagir(tv, "configure", "-xscrollcommand", tk::liste(yatay, "set"));
    y.cagir("pack", yatay, "-side", "bottom", "-fill", "x");
    // Packed after the side panel and the scrollbars: pack hands out space in order, so the table
    // gets what is left and is the first to shrink in a small window.
    y.cagir("pack", tv, "-side", "left", "-fill", "both", "-expand", 1);

    resim = sag + ".resim";
    // The thumbnail is drawn at 140 × K pixels: the frame grows with K, and
    // the label adds no border or padding, so the picture is never cut.
    y.cagir("frame", resim + "_c", "-width", static_cast<int>(180 * K()), "-height", static_cast<int>(140 * K()),
            "-background", "white");
    y.cagir("pack", resim + "_c");
    // Keeps the frame at its set size; otherwise it would shrink to the label inside it.
    y.cagir("pack", "propagate", resim + "_c", 0);
    // Up to here only a path prefix; from now on the label on which `_secildi` puts the picture.
    resim = resim + "_c.l";
    y.cagir("label", resim, "-background", "white", "-borderwidth", 0, "-padx", 0, "-pady", 0,
            "-highlightthickness", 0);
    y.cagir("pack", resim, "-expand", 1);
    auto etiket = [&](const std::string& ad, const std::string& metin) {
        y.cagir("label", sag + "." + ad, "-text", metin);
        y.cagir("pack", sag + "." + ad, "-anchor", "w");
    };
    etiket("l_ad", "Ad");
    y.cagir("ttk::entry", sag + ".ad", "-width", 22, "-textvariable", ozellik_ad);
    y.cagir("pack", sag + ".ad", "-anchor", "w");
    etiket("l_adet", "Planlanan adet");
    dialogs::SayiKutusu::Secenek s;
    s.textvariable = ozellik_adet.ad();
    // The options are reused for the priority box, which changes the variable and keeps this
    // width.
    s.width = 18;
    adet_kutusu_ = std::make_unique<dialogs::SayiKutusu>(y, sag + ".adet", s);
    y.cagir("pack", adet_kutusu_->yol(), "-anchor", "w");
    etiket("l_oncelik", "Öncelik (0–999)");
    s.textvariable = ozellik_oncelik.ad();
    oncelik_kutusu_ = std::make_unique<dialogs::SayiKutusu>(y, sag + ".oncelik", s);
    y.cagir("pack", oncelik_kutusu_->yol(), "-anchor", "w");
    y.cagir("ttk::button", sag + ".uygula", "-text", "Uygula", "-command",
            y.geri_cagri(sag + ".uygula", [this] { _ozellik_uygula(); }));
    y.cagir("pack", sag + ".uygula", "-anchor", "e", "-pady", 6);

    y.bagla(tv, "<Double-Button-1>", [this](tk::Olay& e) { _cift(e); });
    y.bagla(tv, "<<TreeviewSelect>>", [this](tk::Olay&) { _secildi(); });
    // The search callback holds only a weak reference to the flag, so once the flag is released it
    // returns without touching `this`.
    std::weak_ptr<bool> canli = canli_;
    ara.izle([this, canli](const std::string&) {
        if (canli.lock()) _listele();
    });
    _listele();
}

ParcaBilgisi::~ParcaBilgisi() {
    *canli_ = false;
    // The user may have closed the window already, so its existence is checked first. No exception
    // may leave a destructor.
    try {
        if (y.var_mi(pen)) y.cagir("destroy", pen);
    } catch (const std::exception&) {
    }
}

bool ParcaBilgisi::acik() const { return y.var_mi(pen); }

// Compares which job it is, not its content. Row ids are indices into this table's job and would
// point at unrelated parts in another one, so callers stop when this returns false.
bool ParcaBilgisi::_is_ayni() {
    if (n.is_ == is_) return true;
    n.kutular.mesaj(pen, "uyari", "Parça bilgisi",
                    "Yerleşim penceresinde artık başka bir iş açık. Bu tabloyu kapatıp yeniden açın.");
    return false;
}

// Collects the selected ids that are valid part indices, then walks the rows to put them in
// display order. Callers that handle one part take the first, which is thus the topmost selected
// row.
std::vector<int> ParcaBilgisi::_secili() const {
    std::vector<int> s;
    for (const tk::Nesne& o : y.cagir(tv, "selection").liste())
        if (const auto v = tam_sayi(o.metin()); v && *v >= 0 && static_cast<std::size_t>(*v) < is_->parcalar.size())
            s.push_back(static_cast<int>(*v));
    // The selection in table order.
    std::vector<int> sira;
    for (const tk::Nesne& o : y.cagir(tv, "children", "").liste())
        if (const auto v = tam_sayi(o.metin()); v && std::find(s.begin(), s.end(), static_cast<int>(*v)) != s.end())
            sira.push_back(static_cast<int>(*v));
    return sira;
}

void ParcaBilgisi::_listele() {
    // The search text can change when the table widget no longer exists.
    if (!y.var_mi(tv)) return;
    // Deleting the rows loses the selection, so the ids are remembered and set again at the end.
    std::vector<std::string> secili;
    for (const tk::Nesne& o : y.cagir(tv, "selection").liste()) secili.push_back(o.metin());
    const std::vector<tk::Nesne> eski = y.cagir(tv, "children", "").liste();
    if (!eski.empty()) {
        std::vector<std::string> adlar;
        for (const tk::Nesne& o : eski) adlar.push_back(o.metin());
        y.cagir(tv, "delete", adlar);
    }
    const std::vector<int> yerlesen = is_->yerlesen_sayisi();
    // Trimmed and in lower case, as the names are for the comparison; an empty search shows all
    // parts.
    const std::string aranan = kucuk_harf(kirp(ara.al()));
    for (std::size_t t = 0; t < is_->parcalar.size(); ++t) {
        const Parca& p = *is_->parcalar[t];
        if (!aranan.empty() && kucuk_harf(p.ad).find(aranan) == std::string::npos) continue;
        // The part's effective settings decide the compensation columns: "-" when "kerf_aktif" is
        // off, otherwise the number, with 0 for an unreadable one.
        const Json ea = parca_ayarlari(is_->ayarlar, p);
        const bool kerf = truthy(ea.value("kerf_aktif", Json(false)));
        auto kerf_metni = [&](const char* k) {
            if (!kerf) return std::string("-");
            const std::optional<double> v = as_number(ea.value(k, Json(0)));
            return g_bicimi(v.value_or(0.0));
        };
        const int plan = p.adet;
        const int yer = t < yerlesen.size() ? yerlesen[t] : 0;
        // The remainder does not go below zero: plan 10 with 12 placed shows "0 / 10". A part
        // without a priority shows 3. The mirror column is inverted: it shows a prohibition while
        // the part stores a permission, so an unset permission is ticked.
        const std::vector<std::string> satir{
            n.liste_isaretli.count(static_cast<int>(t)) ? ISARET : "",
            p.ad,
            std::to_string(p.oncelik.value_or(3)),
            std::to_string(std::max(0, plan - yer)) + " / " + std::to_string(plan),
            p.donme.value_or("") == "0/180" ? ISARET : "",
            p.ayna_izni.value_or(false) ? "" : ISARET,
            p.ic_yasak.value_or(false) ? ISARET : "",
            kerf_metni("kerf_dis"),
            kerf_metni("kerf_ic"),
            p.dosya};
        // The id is the index in the job, not the row's position: part 7 keeps id "7" even when
        // the search leaves it as the only row.
        y.cagir(tv, "insert", "", "end", "-id", std::to_string(t), "-values", satir);
    }
    // Rows hidden by the search no longer exist, and selecting them would be a Tk error, so only
    // the remaining ones are set.
    std::vector<std::string> kalan;
    for (const std::string& s : secili)
        if (y.cagir(tv, "exists", s).mantik()) kalan.push_back(s);
    if (!kalan.empty()) y.cagir(tv, "selection", "set", kalan);
}

// Reads the texts back from the widget, so the result follows the current search and display
// order.
std::vector<std::vector<std::string>> ParcaBilgisi::satirlar() const {
    std::vector<std::vector<std::string>> s;
    for (const tk::Nesne& o : y.cagir(tv, "children", "").liste()) {
        std::vector<std::string> r;
        for (const tk::Nesne& h : y.cagir(tv, "item", o.metin(), "-values").liste()) r.push_back(h.metin());
        s.push_back(std::move(r));
    }
    return s;
}

// Fills the form from the first selected part. With nothing selected the form keeps its last
// content.
void ParcaBilgisi::_secildi() {
    const std::vector<int> s = _secili();
    if (s.empty()) return;
    const Parca& p = *is_->parcalar[static_cast<std::size_t>(s[0])];
    ozellik_ad.ata(p.ad);
    ozellik_adet.ata(std::to_string(p.adet));
    ozellik_oncelik.ata(std::to_string(p.oncelik.value_or(3)));
    // A failing preview does not disturb the form, which is already filled; the previous picture
    // may remain.
    try {
        const platform::RgbaResim r = kucuk_resim_pikselleri(p, static_cast<int>(140 * K()));
        // Held in a member because the label goes on showing the image after this call.
        _img = y.rgba_resmi(r.genislik, r.yukseklik, r.piksel);
        y.cagir(resim, "configure", "-image", *_img);
    } catch (const std::exception&) {
    }
}

// Applies the form to the first selected part only, even when several rows are selected.
void ParcaBilgisi::_ozellik_uygula() {
    const std::vector<int> s = _secili();
    if (s.empty() || !_is_ayni()) return;
    // Every field is checked before anything is written.
    std::string neden;
    const std::optional<long long> adet = form_sayisi(ozellik_adet.al(), neden);
    const std::optional<long long> oncelik = form_sayisi(ozellik_oncelik.al(), neden);
    if (!adet || !oncelik) {
        std::string m = "Adet / öncelik sayı olmalı.";
        if (!neden.empty()) m += "\n" + neden;
        n.kutular.mesaj(pen, "hata", "Hata", m);
        return;
    }
    Parca& p = *is_->parcalar[static_cast<std::size_t>(s[0])];
    // Comes after all checks, so a refused entry leaves no undo step.
    n._kaydet_geri();
    const std::string ad = kirp(ozellik_ad.al());
    // A blank name keeps the old one. The numbers are limited instead of refused: a quantity of -5
    // becomes 0, a priority of 1200 becomes 999.
    if (!ad.empty()) p.ad = ad;
    p.adet = static_cast<int>(std::max(0LL, *adet));
    p.oncelik = static_cast<int>(std::clamp(*oncelik, 0LL, 999LL));
    _listele();
    n._degisiklik();
}

void ParcaBilgisi::_cift(const tk::Olay& e) {
    // Empty when the click hit no row, for example on a heading or below the last part.
    const std::string satir = y.cagir(tv, "identify", "row", e.x, e.y).metin();
    if (satir.empty()) return;
    const std::string sutun_no = y.cagir(tv, "identify", "column", e.x, e.y).metin();
    // Tk names columns "#1", "#2" and so on. Dropping the "#" and subtracting 1 gives the index:
    // "#3" leads to entry 2, "oncelik".
    const std::optional<long long> sn = tam_sayi(sutun_no.size() > 1 ? sutun_no.substr(1) : "");
    const std::optional<long long> t = tam_sayi(satir);
    if (!sn || !t || *sn < 1 || static_cast<std::size_t>(*sn) > SUTUNLAR().size()) return;
    if (*t < 0 || static_cast<std::size_t>(*t) >= is_->parcalar.size()) return;
    if (!_is_ayni()) return;
    const std::string sutun = SUTUNLAR()[static_cast<std::size_t>(*sn - 1)];
    const int ti = static_cast<int>(*t);
    // These values are edited in the form, so the click only selects the row and fills the form.
    if (sutun == "oncelik" || sutun == "kalan" || sutun == "ad") {
        y.cagir(tv, "selection", "set", satir);
        _secildi();
        return;
    }
    // Left before the undo step, so a double click on a column that cannot be toggled leaves none.
    if (sutun != "sec" && sutun != "s180" && sutun != "ayna" && sutun != "ic") return;
    n._kaydet_geri();
    Parca& p = *is_->parcalar[static_cast<std::size_t>(ti)];
    if (sutun == "sec") {
        // `erase` returns 0 when the part was not ticked, and only then is it inserted; that makes
        // this a toggle.
        if (!n.liste_isaretli.erase(ti)) n.liste_isaretli.insert(ti);
    } else if (sutun == "s180") {
        // Any rotation other than "0/180" becomes "0/180"; the next double click gives "Genel
        // ayar", not the earlier value.
        p.donme = p.donme.value_or("") == "0/180" ? "Genel ayar" : "0/180";
    } else if (sutun == "ayna") {
        // Unset counts as not permitted, so the first double click permits mirroring and the tick
        // disappears.
        p.ayna_izni = !p.ayna_izni.value_or(false);
    } else {
        p.ic_yasak = !p.ic_yasak.value_or(false);
    }
    n.motor->yenile();
    _listele();
    n._degisiklik();
}

// Without a value each tick is inverted; with one, every part is ticked. Both go through the job's
// whole part list, including parts hidden by the search.
void ParcaBilgisi::_sec(std::optional<bool> deger) {
    if (!_is_ayni()) return;
    for (std::size_t i = 0; i < is_->parcalar.size(); ++i) {
        const int t = static_cast<int>(i);
        if (!deger) {
            if (!n.liste_isaretli.erase(t)) n.liste_isaretli.insert(t);
        } else {
            n.liste_isaretli.insert(t);
        }
    }
    _listele();
    // The left panel shows the same ticks and is redrawn if it exists.
    if (SolPanel* sp = sol_paneli(n)) sp->_liste_ciz();
}

void ParcaBilgisi::_disa() {
    const std::vector<int> s = _secili();
    if (s.empty() || !_is_ayni()) return;
    KomutArg a;
    // Passes the parts as index texts in table order.
    for (int t : s) a.push_back(std::to_string(t));
    komut_calistir(n, "_parca_dosyaya", a);
}

void ParcaBilgisi::_tamamla() {
    if (!_is_ayni()) return;
    // Goes through the left panel when there is one and through the command table otherwise. The
    // table is rebuilt afterwards because the remaining quantities may differ.
    if (SolPanel* sp = sol_paneli(n))
        sp->_tumunu_tamamla();
    else
        komut_calistir(n, "_tumunu_tamamla");
    _listele();
}

ParcaBilgisi& parca_bilgisi_ac(NestPenceresi& n) {
    YuvaDurumu& d = yuva_durumu(n);
    // Closed tables are dropped only when the next one is opened, so an object is not destroyed
    // from within its own window's callbacks. The returned reference holds until its table is
    // removed; growth of the list does not move the object, since the list stores pointers.
    std::erase_if(d.tablolar, [](const std::unique_ptr<ParcaBilgisi>& t) { return !t->acik(); });
    d.tablolar.push_back(std::make_unique<ParcaBilgisi>(n));
    return *d.tablolar.back();
}

}  // namespace velmorak::nest
