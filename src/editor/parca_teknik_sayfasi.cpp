// The part technique page on the editor window: ribbon, clicks, commands,
// marks, cut path, kerf preview, simulation, per-part forms and saving.
#include "editor/parca_teknik_sayfasi.h"

#include <tcl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "cam/cam.h"
#include "core/numbers.h"
#include "dialogs/nest_diyaloglar.h"
#include "dialogs/serit_kit.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "ui/simge.h"

namespace velmorak {

using editor_ic::koordinatlar;

namespace {

// Reads a stored [x, y] pair. Anything other than an array starting with two numbers gives no
// value, so callers skip a malformed entry of the record; elements after the second are ignored.
std::optional<Nokta> nokta(const Json& v) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return Nokta{v[0].get<double>(), v[1].get<double>()};
}

// The tools whose clicks this page handles itself. The ribbon also offers "filet", which is not in
// this list, so tik returns false for it and leaves the click to its caller.
bool teknik_araci(const std::string& a) {
    return a == "baslangic" || a == "mikro" || a == "sogutma" || a == "sira" || a == "teknik_sil";
}

// Takes the list by value, so shifting the points leaves the caller's list as it was. The path
// drawing uses it to carry part-local lead-ins onto the page.
Nokta_listesi kaydir(Nokta_listesi l, Nokta o) {
    for (Nokta& p : l) p = {p.x + o.x, p.y + o.y};
    return l;
}

}  // namespace

ParcaTeknikSayfasi::ParcaTeknikSayfasi(EditorPenceresi& e, tk::Yorumlayici& y, const Json& is_ayarlari_,
                                       const Json& teknoloji_)
    : is_ayarlari(is_ayarlari_.is_object() ? is_ayarlari_ : Json::object()),
      teknoloji(teknoloji_tamamla(teknoloji_)),
      yol_var(e.yol_var),
      telafi_var(e.telafi_var),
      sim_var(y.degisken<double>(1.0)),
      e_(e),
      y_(y) {
    e_.m.teknik = teknik_kaydi(e_.m.parca.get());
    // Every change of lines, every undo and redo runs the model's refresh:
    // the cached plan goes with it.
    auto yenile = e_.m.kancalar.yenile;
    // The earlier hook is copied into the new one and runs after the plan is dropped, so a redraw
    // started by it cannot show a path made from the old lines. The lambda holds this page's
    // address and must therefore not run once the page is gone.
    e_.m.kancalar.yenile = [this, yenile] {
        plani_at();
        if (yenile) yenile();
    };
}

// The pending simulation frame captures this page, so it has to be cancelled before the page goes
// away.
ParcaTeknikSayfasi::~ParcaTeknikSayfasi() { kare_.iptal(); }

// Gives a reference into the model's own record, so writes through it take effect directly. A
// missing or non-object record is first replaced by the empty one, which lets callers index the
// seven keys without testing for them.
Json& ParcaTeknikSayfasi::kayit() {
    if (!e_.m.teknik || !e_.m.teknik->is_object()) e_.m.teknik = teknik_kaydi(nullptr);
    return *e_.m.teknik;
}

void ParcaTeknikSayfasi::yeniden() const { e_.ciz(); }

// ----------------------------------------------------------------- ribbon

void ParcaTeknikSayfasi::serit_kur(dialogs::Serit& s) {
    // Through the window's buttons, so that the command search finds them.
    auto kontur_secili = [this] { return !_secili_konturlar(e_.m.ogeler, e_.m.secili).empty(); };
    // Marking and splitting need just some selected line, open or closed. The contour commands use
    // the stricter test above, which needs a selected line that also has a contour number.
    auto cizgi_secili = [this] { return !e_.m.secili.empty(); };
    std::string g = s.grup("Teknik parametre");
    e_.dugme(g, "rehber", "Giriş / çıkış", [this] { kursun(); }, {}, true, "Bu parçanın giriş / çıkış ayarları");
    const std::string sil = s.menu_yap({{"Seçili konturların tekniklerini sil", [this] { teknik_sil(true); }, ""},
                                        {"Bu parçanın tüm özel tekniklerini sil", [this] { teknik_sil(false); }, ""},
                                        {"Tıklayarak elle tekniği sil", [this] { arac("teknik_sil"); }, ""}});
    e_.serit_araci("teknik_sil", e_.dugme(g, "sil", "Sil", {}, sil, true));
    std::string col = s.sutun(g);
    e_.dugme(col, "dis_kisim", "Dış taraf", [this] { kerf_yon("dis"); }, {}, false,
             "Seçili kontur: kerf DIŞARI (parça dışarıdan kesilir)", kontur_secili);
    e_.dugme(col, "iceride", "İç taraf", [this] { kerf_yon("ic"); }, {}, false, "Seçili kontur: kerf İÇERİ (delik gibi)",
             kontur_secili);
    // Ring cutting is not built: a grey stand-in outside the command search.
    s.dugmeler.push_back(std::make_unique<dialogs::SeritDugme>(y_, col, "Yüzük kesimi", "yuzuk", std::function<void()>{},
                                                                std::string{}, false, "disabled", "Yüzük kesimi henüz yok"));
    s.dugmeler.back()->paketle();
    col = s.sutun(g);
    e_.serit_araci("baslangic", e_.dugme(col, "baslangic", "Başlangıç noktası", [this] { arac("baslangic"); }, {}, false,
                                        "Başlangıç noktası: konturun üstüne tıklayın"));
    const std::string telafi = s.menu_yap({{"Bu parçanın tazminatı (kerf, yön)…", [this] { tazminat_ayari(); }, ""},
                                           {"Telafiyi (ofseti) göster", [this] { yeniden(); }, telafi_var.ad()},
                                           {},
                                           {"Seçili konturda kerf telafisi YOK", [this] { kerf_yon("yok"); }, ""},
                                           {"Seçili konturda genel ayar", [this] { kerf_yon(std::nullopt); }, ""}});
    e_.dugme(col, "tazminat", "Telafi", [this] { tazminat_ayari(); }, telafi, false, {}, kontur_secili);
    e_.serit_araci("mikro", e_.dugme(col, "mikro", "Mikro bağlantı", [this] { arac("mikro"); }));
    col = s.sutun(g);
    e_.dugme(col, "ters", "Yönü çevir", [this] { ters(); }, {}, false, "Seçili konturların kesim yönünü çevir", kontur_secili);
    e_.dugme(col, "muhur", "Markala", [this] { e_.k._muhur(); }, {}, false, "Seçili çizgileri işaretleme (markalama) yap",
             cizgi_secili);
    e_.serit_araci("sogutma", e_.dugme(col, "sogutma", "Soğutma noktası", [this] { arac("sogutma"); }));
    col = s.sutun(g);
    e_.dugme(col, "serbest", "Çizgilere ayır", [this] { e_.k._serbest_birak(); }, {}, false, {}, cizgi_secili);
    e_.serit_araci("filet", e_.dugme(col, "filet", "Filet", [this] { e_.arac_sec("filet"); }));

    g = s.grup("Sıralama");
    e_.dugme(g, "otomatik", "Otomatik\nsıralama", [this] { oto_sira(); }, {}, true, "Kontur sırasını otomatik yap");
    e_.serit_araci("sira", e_.dugme(g, "manuel", "Elle\nsıralama", [this] { arac("sira"); }, {}, true,
                                   "Konturlara kesim sırasıyla tıklayın (Esc ile bitir)"));
    // The playback column between the two: the step icons over the slider.
    col = s.sutun(g);
    const std::string satir = col + ".adim";
    y_.cagir("frame", satir, "-background", dialogs::SERIT_ARKA);
    y_.cagir("pack", satir, "-pady", tk::Ham{"10 2"});
    for (const auto& [ad, yon] : {std::pair{"ilk", -1}, std::pair{"son", 1}}) {
        const std::string l = satir + "." + ad;
        y_.cagir("label", l, "-image", ui::simge(y_, ad, 18).ad(), "-background", dialogs::SERIT_ARKA, "-cursor", "hand2");
        y_.cagir("pack", l, "-side", "left", "-padx", 2);
        // The init-capture makes a plain copy of the direction, because a structured binding
        // cannot be captured portably by name in a lambda.
        y_.bagla(l, "<Button-1>", [this, yon = yon](tk::Olay&) { sim_adim(yon); });
    }
    const std::string kaydirac = col + ".olcek";
    // The slider holds the fraction of the whole path, 0 to 1, not a length. It is tied to
    // sim_var, which the scale updates itself, so its command only has to redraw.
    y_.cagir("ttk::scale", kaydirac, "-from", 0, "-to", 1, "-orient", "horizontal", "-length",
             static_cast<int>(110 * tk::ekran_olcegi(y_)), "-variable", sim_var.ad(), "-command",
             y_.geri_cagri(kaydirac, [this] { yeniden(); }));
    y_.cagir("pack", kaydirac, "-pady", tk::Ham{"4 0"});
    e_.dugme(g, "sim", "Simülasyon", [this] { sim_oynat(); }, {}, true);
}

// ------------------------------------------------------------ tools, clicks

void ParcaTeknikSayfasi::arac(const std::string& ad) {
    static const std::map<std::string, std::string> istemler = {
        {"baslangic", "BAŞLANGIÇ NOKTASI: konturun üstüne tıklayın"},
        {"mikro", "MİKRO BAĞLANTI: konturun üstüne tıklayın"},
        {"sogutma", "SOĞUTMA NOKTASI: dış konturun üstüne tıklayın"},
        {"sira", "MANUEL SIRALAMA: konturlara kesim sırasıyla tıklayın — Esc ile bitir"},
        {"teknik_sil", "TEKNİK SİL: elle konmuş noktaya tıklayın"}};
    // Choosing the ordering tool again starts a new sequence. The order stored in the record stays
    // as it is until esc or saving writes the new one.
    if (ad == "sira") elle_sira.clear();
    if (auto it = istemler.find(ad); it != istemler.end()) e_.log(it->second);
    e_.arac_sec(ad);
}

// Returns true when the click belonged to one of this page's tools, even if it hit nothing and
// only logged a hint, and false when another handler should have it.
bool ParcaTeknikSayfasi::tik(double sx, double sy) {
    const std::string a = e_.arac;
    if (!teknik_araci(a)) return false;
    Json& k = kayit();
    // The lower limit keeps the divisions below from dividing by zero. The pick distance is 12
    // screen pixels turned into mm: at a scale of 4 it is 3 mm, at 0.5 it is 24 mm.
    const double olcek = std::max(e_.g.olcek, 1e-9);
    const Nokta p = e_.g.dunya(sx, sy);
    if (a == "teknik_sil") {
        const double tol = 12.0 / olcek;
        struct Aday {
            char tur;
            std::string anahtar;
            std::size_t i;
            double d;
        };
        std::optional<Aday> en;
        // Keeps the nearest hand-set point over all three kinds. The strict comparison lets the
        // first one tried win a tie, so start points come before micro-joints and those before
        // cooling points.
        auto dene = [&](char tur, std::string anahtar, std::size_t i, const Json& v) {
            const auto q = nokta(v);
            if (!q) return;
            const double d = std::hypot(q->x - p.x, q->y - p.y);
            if (!en || d < en->d) en = Aday{tur, std::move(anahtar), i, d};
        };
        for (const auto& [no, v] : k["elle_baslangic"].items()) dene('b', no, 0, v);
        for (std::size_t i = 0; i < k["elle_mikro"].size(); ++i) {
            const Json& v = k["elle_mikro"][i];
            // A micro-joint is stored as [contour number, x, y], so its position starts at the
            // second element, unlike the plain [x, y] of the other two kinds.
            if (v.is_array() && v.size() >= 3) dene('m', {}, i, Json::array({v[1], v[2]}));
        }
        for (std::size_t i = 0; i < k["elle_sogutma"].size(); ++i) dene('s', {}, i, k["elle_sogutma"][i]);
        if (!en || en->d > tol) {
            e_.log("Burada elle konmuş teknik yok.");
            return true;
        }
        // The undo step is taken only once something is known to be in reach, so a click that
        // misses leaves no empty step behind. The index found above still fits, since the arrays
        // have not been altered since the search.
        e_.m._kaydet_geri();
        Json& kk = kayit();
        // Start points sit in an object and are erased by contour number as a string key;
        // micro-joints and cooling points sit in arrays and are erased by position.
        if (en->tur == 'b') kk["elle_baslangic"].erase(en->anahtar);
        else if (en->tur == 'm') kk["elle_mikro"].erase(en->i);
        else kk["elle_sogutma"].erase(en->i);
        plani_at();
        yeniden();
        return true;
    }
    const auto h = _en_yakin_kontur(e_.m.ogeler, p, 12.0 / olcek);
    if (!h) {
        e_.log("Konturun üstüne (çizginin yakınına) tıklayın.");
        return true;
    }
    // Ordering clicks collect in elle_sira only, without touching the record or taking an undo
    // step. A contour already in the list is not added again, so each number occurs once and its
    // first click decides its place.
    if (a == "sira") {
        if (std::find(elle_sira.begin(), elle_sira.end(), h->no) == elle_sira.end()) {
            elle_sira.push_back(h->no);
            e_.log("Sıra " + std::to_string(elle_sira.size()) + ": " + kontur_etiketi(h->no));
        }
        yeniden();
        return true;
    }
    // A cooling point on a hole is refused before any undo step is taken.
    if (a == "sogutma" && h->no != 0) {
        e_.log("Soğutma noktası sadece dış hatta.");
        return true;
    }
    e_.m._kaydet_geri();
    Json& kk = kayit();
    const Json q = Json::array({h->q.x, h->q.y});
    if (a == "baslangic") {
        // Keyed by contour number, so a contour has at most one start point and a new click
        // replaces the old one. Micro-joints and cooling points are appended instead and can be
        // many.
        kk["elle_baslangic"][std::to_string(h->no)] = q;
        e_.log("Başlangıç noktası: " + kontur_etiketi(h->no));
    } else if (a == "mikro") {
        kk["elle_mikro"].push_back(Json::array({h->no, h->q.x, h->q.y}));
        e_.log("Mikro bağlantı eklendi.");
    } else {
        // No contour number is stored with a cooling point, because the check above lets only the
        // outline through.
        kk["elle_sogutma"].push_back(q);
        e_.log("Soğutma noktası eklendi.");
    }
    plani_at();
    // Switches the cut path on so that the effect of the new point is visible at once.
    yol_var.ata(true);
    yeniden();
    return true;
}

// Turns the clicked sequence into the stored order as a single undo step: clicks on contours 2, 0,
// 1 store [2, 0, 1]. With another tool, or before the first click, nothing is written and the
// stored order stands.
void ParcaTeknikSayfasi::esc() {
    if (e_.arac != "sira" || elle_sira.empty()) return;
    e_.m._kaydet_geri();
    Json sira = Json::array();
    for (int no : elle_sira) sira.push_back(no);
    kayit()["kontur_sira"] = sira;
    e_.log("Kontur kesim sırası kaydedildi (" + std::to_string(elle_sira.size()) + " kontur).");
    plani_at();
}

// --------------------------------------------------------------- commands

void ParcaTeknikSayfasi::teknik_sil(bool sadece_secili) {
    e_.m._kaydet_geri();
    Json& k = kayit();
    if (sadece_secili) {
        const std::vector<int> K = _secili_konturlar(e_.m.ogeler, e_.m.secili);
        auto icinde = [&](int no) { return std::find(K.begin(), K.end(), no) != K.end(); };
        // Both objects use the contour number as a decimal string key; erasing a key that is not
        // there does nothing, so contours without techniques need no test.
        for (int no : K) {
            k["elle_baslangic"].erase(std::to_string(no));
            k["kerf_yon"].erase(std::to_string(no));
        }
        // The arrays are rebuilt without the selected contours rather than erased from while being
        // walked. Entries that carry no readable contour number are kept.
        Json ters_yeni = Json::array(), mik = Json::array();
        for (const Json& v : k["ters"])
            if (!(v.is_number() && icinde(v.get<int>()))) ters_yeni.push_back(v);
        for (const Json& v : k["elle_mikro"])
            if (!(v.is_array() && !v.empty() && v[0].is_number() && icinde(v[0].get<int>()))) mik.push_back(v);
        k["ters"] = ters_yeni;
        k["elle_mikro"] = mik;
        // Cooling points belong to the outline alone, so they go only when contour 0 is selected.
        // The cutting order and the setting overrides are left alone by this branch.
        if (icinde(0)) k["elle_sogutma"] = Json::array();
        e_.log(std::to_string(K.size()) + " konturun teknikleri silindi.");
    } else {
        // Replaces the whole record, so the setting overrides, the contour order, the reversals
        // and the kerf sides go together with the hand-set points.
        k = teknik_kaydi(nullptr);
        e_.log("Bu parçanın tüm özel teknikleri silindi (genel ayarlar geçerli).");
    }
    plani_at();
    yeniden();
}

void ParcaTeknikSayfasi::kerf_yon(const std::optional<std::string>& yon) {
    const std::vector<int> K = _secili_konturlar(e_.m.ogeler, e_.m.secili);
    if (K.empty()) {
        e_.log("Önce kontur seçin.");
        return;
    }
    e_.m._kaydet_geri();
    Json& k = kayit();
    for (int no : K) {
        // No value removes the contour's entry, which puts it back under the general setting. That
        // differs from "yok", which is stored and switches compensation off for this contour.
        if (yon) k["kerf_yon"][std::to_string(no)] = *yon;
        else k["kerf_yon"].erase(std::to_string(no));
    }
    const std::string etiket = !yon             ? "genel ayar"
                               : *yon == "dis" ? "DIŞ kısım (kerf dışarı)"
                               : *yon == "ic"  ? "İÇERİDE (kerf içeri)"
                                               : "tazminat yok";
    e_.log(std::to_string(K.size()) + " kontur: " + etiket);
    plani_at();
    yeniden();
}

void ParcaTeknikSayfasi::ters() {
    const std::vector<int> K = _secili_konturlar(e_.m.ogeler, e_.m.secili);
    if (K.empty()) return;
    e_.m._kaydet_geri();
    Json& k = kayit();
    // The set drops duplicates and keeps the numbers sorted, which is the form the record promises
    // for `ters`.
    std::set<int> t;
    for (const Json& v : k["ters"])
        if (v.is_number()) t.insert(v.get<int>());
    // Toggles each selected contour: erase returns 0 when the number was absent, and only then is
    // it inserted. With [1, 3] stored and contours 1 and 2 selected, the result is [2, 3].
    for (int no : K)
        if (!t.erase(no)) t.insert(no);
    k["ters"] = Json::array();
    for (int no : t) k["ters"].push_back(no);
    e_.log(std::to_string(K.size()) + " konturun kesim yönü çevrildi.");
    plani_at();
    yol_var.ata(true);
    yeniden();
}

void ParcaTeknikSayfasi::oto_sira() {
    e_.m._kaydet_geri();
    // An empty list stands for automatic order. The clicked list is cleared as well, since it
    // would otherwise still override the record while the ordering tool is active.
    kayit()["kontur_sira"] = Json::array();
    elle_sira.clear();
    e_.log("Kontur sırası otomatik (en yakın, önce delikler).");
    plani_at();
    yeniden();
}

// ------------------------------------------------------------------ plan

ParcaRef ParcaTeknikSayfasi::gecici_parca() {
    // The clicked list counts only while its tool is active. It stays filled after esc, so without
    // the tool test it would go on overriding the record, even after an undo.
    const bool sira = e_.arac == "sira" && !elle_sira.empty();
    return _gecici_parca(e_.m.ogeler, e_.m.ayar, e_.m.ad, kayit(), sira ? &elle_sira : nullptr);
}

Parca_plani* ParcaTeknikSayfasi::plan() {
    if (sim) return sim.get();
    // A failed build is remembered, so the following redraws return at once instead of repeating
    // the work and logging the same error each time.
    if (plan_yok_) return nullptr;
    const ParcaRef p = gecici_parca();
    if (!p) {
        plan_yok_ = true;
        return nullptr;
    }
    try {
        // The page owns the plan through `sim`; the raw pointer handed out is good only until the
        // plan is dropped, so callers fetch it anew and do not keep it.
        sim = parca_plani(*p, is_ayarlari);
    } catch (const std::exception& h) {
        e_.log(std::string("Kesim yolu hesaplanamadı: ") + h.what(), true);
        plan_yok_ = true;
        return nullptr;
    }
    return sim.get();
}

// ---------------------------------------------------------------- drawing

void ParcaTeknikSayfasi::ciz() {
    teknik_ciz();
    if (yol_var.al()) yol_ciz();
    if (telafi_var.al()) telafi_ciz();
}

void ParcaTeknikSayfasi::teknik_ciz() {
    const std::string& c = e_.tuval;
    // Reads through a const reference do not add missing keys, so this drawing relies on the
    // record holding all of its keys.
    const Json& k = kayit();
    const Gorunum& g = e_.g;
    for (const auto& [no, v] : k["elle_baslangic"].items())
        if (auto q = nokta(v)) {
            const Nokta s = g.ekran(*q);
            y_.cagir(c, "create", "oval", s.x - 5, s.y - 5, s.x + 5, s.y + 5, "-fill", "#22C55E", "-outline", "white",
                     "-tags", "teknik");
        }
    for (const Json& v : k["elle_mikro"])
        if (v.is_array() && v.size() >= 3)
            if (auto q = nokta(Json::array({v[1], v[2]}))) {
                const Nokta s = g.ekran(*q);
                y_.cagir(c, "create", "rectangle", s.x - 4, s.y - 4, s.x + 4, s.y + 4, "-fill", "#F97316", "-outline",
                         "white", "-tags", "teknik");
            }
    for (const Json& v : k["elle_sogutma"])
        if (auto q = nokta(v)) {
            const Nokta s = g.ekran(*q);
            y_.cagir(c, "create", "polygon", s.x, s.y - 6, s.x + 6, s.y, s.x, s.y + 6, s.x - 6, s.y, "-fill", "#22D3EE",
                     "-outline", "white", "-tags", "teknik");
        }
    std::vector<int> sira;
    // While ordering, the labels follow the clicks, even when the list is still empty, so a new
    // sequence starts with no numbers on the page.
    if (e_.arac == "sira") sira = elle_sira;
    else
        for (const Json& v : k["kontur_sira"])
            if (v.is_number()) sira.push_back(v.get<int>());
    std::set<int> ters;
    for (const Json& v : k["ters"])
        if (v.is_number()) ters.insert(v.get<int>());
    for (const Kontur& kn : _konturlar(e_.m.ogeler)) {
        std::vector<std::string> parca;
        const std::string anahtar = std::to_string(kn.no);
        if (k["kerf_yon"].contains(anahtar)) {
            const Json& y = k["kerf_yon"][anahtar];
            const std::string s = y.is_string() ? y.get<std::string>() : "";
            parca.push_back(s == "dis" ? "D" : s == "ic" ? "İ" : s == "yok" ? "—" : s);
        }
        if (ters.count(kn.no)) parca.push_back("↺");
        // The label is the contour's place in the order, counted from 1, not its number: with [2,
        // 0, 1] the outline shows #2.
        if (auto it = std::find(sira.begin(), sira.end(), kn.no); it != sira.end())
            parca.push_back("#" + std::to_string(it - sira.begin() + 1));
        if (parca.empty()) continue;
        std::string metin;
        for (const std::string& p : parca) metin += (metin.empty() ? "" : " ") + p;
        const auto kt = e_.m.ogeler[kn.indeks].kutu();
        const Nokta s = g.ekran({kt[2], kt[3]});
        y_.cagir(c, "create", "text", s.x + 4, s.y - 4, "-anchor", "sw", "-text", tk::Ham{metin}, "-fill", "#FDE047",
                 "-font", tk::Ham{"{Segoe UI} 10 bold"}, "-tags", "teknik");
    }
}

void ParcaTeknikSayfasi::yol_ciz() {
    Parca_plani* pl = plan();
    if (!pl) return;
    const std::string& c = e_.tuval;
    const Gorunum& g = e_.g;
    // Length in mm up to which the path is drawn. With a total of 200 and the slider at 0.25 this
    // is 50: a first move of 30 is drawn whole, a second of 40 is cut after 20, and the third ends
    // the loop.
    const double sinir = sim_var.al() * pl->toplam;
    double kat = 0.0;
    std::optional<Nokta> kafa;
    for (const Hareket& h : pl->hareketler) {
        const double L = cizim_geo::uzunluk(h.pts, false);
        if (kat >= sinir) break;
        const Nokta_listesi parca = kat + L <= sinir ? h.pts : cizim_geo::alt_yol(h.pts, false, 0.0, sinir - kat);
        kat += L;
        // Tk needs at least two points for a line. Skipping here also leaves the head at the end
        // of the last piece really drawn.
        if (parca.size() < 2) continue;
        if (h.bos) {
            y_.cagir(c, "create", "line", koordinatlar(g.duz(parca)), "-fill", "#6B7280", "-dash",
                     std::vector<std::string>{"3", "3"}, "-tags", "yol");
        } else {
            const bool isaret = pl->plan.adimlar[h.adim].isaretleme;
            // The length is compared in screen pixels: a 10 mm piece gets an arrowhead at a scale
            // of 5 (50 pixels) but not at 3 (30 pixels).
            if (L * g.olcek > 40)
                y_.cagir(c, "create", "line", koordinatlar(g.duz(parca)), "-fill", isaret ? "#60A5FA" : "#EF4444", "-width", 2,
                         "-arrow", "last", "-arrowshape", std::vector<std::string>{"7", "9", "3"}, "-tags", "yol");
            else
                y_.cagir(c, "create", "line", koordinatlar(g.duz(parca)), "-fill", isaret ? "#60A5FA" : "#EF4444", "-width", 2,
                         "-tags", "yol");
        }
        kafa = parca.back();
    }
    int i = 0;
    for (const KonturAdimi& a : pl->plan.adimlar) {
        ++i;
        if (a.giris.size() > 1)
            y_.cagir(c, "create", "line", koordinatlar(g.duz(kaydir(a.giris, pl->ofset))), "-fill", "#FACC15", "-width", 2, "-tags",
                     "yol");
        // Steps of the plan are part-local and need the offset, while the moves drawn above are
        // already in page coordinates. These step marks appear for the whole plan, wherever the
        // slider stands.
        const Nokta s = g.ekran({a.delme.x + pl->ofset.x, a.delme.y + pl->ofset.y});
        y_.cagir(c, "create", "oval", s.x - 3, s.y - 3, s.x + 3, s.y + 3, "-outline", "white", "-tags", "yol");
        y_.cagir(c, "create", "text", s.x + 6, s.y - 6, "-anchor", "sw", "-text", std::to_string(i), "-fill", "#38BDF8",
                 "-font", tk::Ham{"{Segoe UI} 9 bold"}, "-tags", "yol");
        for (const Nokta& q : a.sogutma) {
            const Nokta t = g.ekran({q.x + pl->ofset.x, q.y + pl->ofset.y});
            y_.cagir(c, "create", "rectangle", t.x - 3, t.y - 3, t.x + 3, t.y + 3, "-outline", "#22D3EE", "-tags", "yol");
        }
    }
    // The cross marks the head only along the way. At the end of the path, or at 0 where nothing
    // was drawn, there is none; 0.999 leaves room for rounding in the slider's value.
    if (kafa && sim_var.al() < 0.999) {
        const Nokta s = g.ekran(*kafa);
        y_.cagir(c, "create", "line", s.x - 9, s.y, s.x + 9, s.y, "-fill", "white", "-tags", "yol kafa");
        y_.cagir(c, "create", "line", s.x, s.y - 9, s.x, s.y + 9, "-fill", "white", "-tags", "yol kafa");
    }
    y_.cagir(e_.durum_sag, "configure", "-text", tk::Ham{yol_ozeti(*pl, teknoloji)});
}

// Works from the page's lines and the merged settings, not from the plan, so the preview does not
// depend on a plan being built.
void ParcaTeknikSayfasi::telafi_ciz() {
    const Json a = parca_etkin_ayarlari(is_ayarlari, kayit()["teknik"]);
    if (!truthy(a.value("kerf_aktif", Json()))) return;
    const Json& yonler = kayit()["kerf_yon"];
    const Gorunum& g = e_.g;
    for (const Kontur& kn : _konturlar(e_.m.ogeler)) {
        const bool delik = kn.no != 0;
        KerfYonu yon;
        if (const std::string s = std::to_string(kn.no); yonler.contains(s) && yonler[s].is_string())
            yon = yonler[s].get<std::string>();
        int isaret = 0;
        std::optional<Nokta_listesi> t;
        // A contour whose offset cannot be computed is left out by itself; the others are still
        // drawn.
        try {
            isaret = telafi_isareti(a, delik, yon);
            if (isaret == 0) continue;
            t = telafi_konturu(e_.m.ogeler[kn.indeks].pts, delik, a, yon);
        } catch (const std::exception&) {
            continue;
        }
        if (!t || t->size() < 3) continue;
        Nokta_listesi kapali = *t;
        kapali.push_back(kapali.front());
        y_.cagir(e_.tuval, "create", "line", koordinatlar(g.duz(kapali)), "-fill", "#FF4FD8", "-width", 2, "-dash",
                 std::vector<std::string>{"6", "3"}, "-tags", "telafi");
        // The outline is labelled at every scale, holes only when zoomed in above 2, so that small
        // holes do not disappear under text.
        if (!delik || g.olcek > 2) {
            const auto kt = cizim_geo::kutu({*t});
            const Nokta s = g.ekran({kt[0], kt[1]});
            const std::string metin = std::string(isaret > 0 ? "+" : "−") + g_bicimi(telafi_miktari(a, delik));
            y_.cagir(e_.tuval, "create", "text", s.x, s.y + 3, "-anchor", "nw", "-text", tk::Ham{metin}, "-fill",
                     "#FF4FD8", "-font", tk::Ham{"{Segoe UI} 8"}, "-tags", "telafi");
        }
    }
}

// ------------------------------------------------------------- simulation

void ParcaTeknikSayfasi::sim_oynat() {
    Parca_plani* pl = plan();
    if (!pl) return;
    // The same button pauses. The slider keeps its place, so the next press resumes there, and a
    // frame still waiting sees the cleared flag and returns.
    if (pl->oynuyor) {
        pl->oynuyor = false;
        return;
    }
    if (sim_var.al() >= 0.999) sim_var.ata(0.0);
    // Must be set before the first frame, which returns at once when the flag is off.
    pl->oynuyor = true;
    yol_var.ata(true);
    sim_kare();
}

void ParcaTeknikSayfasi::sim_kare() {
    // The plan can be dropped or the window closed between two frames. A rebuilt plan starts with
    // the flag off, so any edit that drops the plan also ends the playback.
    if (!sim || !sim->oynuyor || e_.kapali() || !y_.var_mi(e_.pen)) return;
    // Each frame advances by a fixed fraction, so playback takes about 167 frames, some 5 seconds
    // plus drawing time, whatever the length of the path.
    const double v = std::min(1.0, sim_var.al() + 0.006);
    sim_var.ata(v);
    yeniden();
    // Redrawing runs other code of the page, so the plan is tested again before it is used.
    if (!sim) return;
    if (v >= 1.0) {
        sim->oynuyor = false;
        return;
    }
    kare_ = y_.sonra(30, [this] { sim_kare(); });
}

void ParcaTeknikSayfasi::sim_adim(int yon) {
    Parca_plani* pl = plan();
    if (!pl) return;
    const double hedef = sim_hedefi(*pl, sim_var.al() * pl->toplam, yon);
    // The target is in mm and the slider a fraction: 300 mm of a 400 mm path gives 0.75. The total
    // is set to 1.0 for a path without length, so it can always divide.
    sim_var.ata(hedef / pl->toplam);
    yol_var.ata(true);
    yeniden();
}

// ------------------------------------------------------- per-part settings

void ParcaTeknikSayfasi::ayar_sonucu(const std::function<std::optional<Json>()>& form, const std::string& onek,
                                     bool yol) {
    // The form takes the grab for its time; the modal helper gives it back.
    const std::optional<Json> s = form();
    // A form closed without a result changes nothing and takes no undo step.
    if (!s) return;
    e_.m._kaydet_geri();
    // The comparison is with the general settings, not with the values the form opened with, so
    // setting a value back to the general one removes its override.
    const Json r = ozel_ayar_yaz(kayit(), *s, is_ayarlari);
    e_.log(onek + ozel_ayar_metni(r));
    plani_at();
    if (yol) yol_var.ata(true);
    else telafi_var.ata(true);
    yeniden();
}

void ParcaTeknikSayfasi::kursun() {
    Json a = is_ayarlari;
    // The form opens with the values in force for this part: the general settings with the part's
    // overrides on top.
    for (const auto& [k, v] : kayit()["teknik"].items()) a[k] = v;
    ayar_sonucu([&] { return dialogs::giris_diyalogu(y_, e_.pen, a); }, "Bu parçaya özel giriş/çıkış: ", true);
}

void ParcaTeknikSayfasi::tazminat_ayari() {
    dialogs::AyarFormu f;
    f.baslik = "Telafi — bu parça";
    // Uses the plan's own merge rather than a plain overlay, so an older record with only "kerf"
    // at 0.3 opens with 0.15 for each side.
    f.degerler = parca_etkin_ayarlari(is_ayarlari, kayit()["teknik"]);
    f.alanlar = {
        {"kerf_aktif", "Telafi uygula (dış hat + delikler)", "onay", {}},
        {"kerf_dis", "Dış kontur telafisi (mm)", "sayi", {}},
        {"kerf_ic", "İç kontur (delik) telafisi (mm)", "sayi", {}},
        {"kerf_mod", "Telafi yönü", "secim",
         {"İç daralt / dış genişlet", "Hepsini daralt", "Hepsini genişlet", "İç genişlet / dış daralt"}},
        {"kerf_kose", "Köşe tipi", "secim", {"Yuvarlak", "Keskin"}},
        {"b",
         "Telafi = ofset miktarı. Pembe kesikli çizgi telafili kesim konturudur. Tek bir kontur için: konturu seçip "
         "Dış kısım / İçeride / tazmin et ▾.",
         "bilgi", {}}};
    ayar_sonucu([&] { return dialogs::ayar_formu_ac(y_, e_.pen, std::move(f)); }, "Bu parçanın tazminatı: ", false);
}

// ----------------------------------------------------------------- saving

void ParcaTeknikSayfasi::kaydet() {
    std::string neden;
    const bool sira = e_.arac == "sira" && !elle_sira.empty();
    // Built here directly to obtain the reason for a failure. A sequence still being clicked is
    // saved too, without Esc. On failure the window stays open and the part is untouched.
    const ParcaRef p = _gecici_parca(e_.m.ogeler, e_.m.ayar, e_.m.ad, kayit(), sira ? &elle_sira : nullptr, &neden);
    if (!p) {
        e_.m.kancalar.uyari("Kaydet", "Parça kaydedilemedi:\n" + neden);
        return;
    }
    const Nokta kaydir = parca_konumu(*p);
    if (e_.m.parca) {
        // Has to be asked before the part is written, because parcaya_yaz replaces the stored
        // geometry that the page's lines are compared with.
        const bool degisti = geometri_degisti(*e_.m.parca, e_.m.ogeler);
        parcaya_yaz(*e_.m.parca, *p, degisti);
    }
    // The playback is stopped and its waiting frame cancelled before the window is destroyed, so
    // no frame is left to draw on it.
    if (sim) sim->oynuyor = false;
    kare_.iptal();
    e_.sonuc = Editor_sonucu{std::nullopt, kaydir};
    y_.cagir("destroy", e_.pen);
}

}  // namespace velmorak
