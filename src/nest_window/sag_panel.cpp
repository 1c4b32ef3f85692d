// The results panel on the right of the nesting window: the header, the
// toolbar with its menus and the cards of the nested sheets (picture,
// number, plate, use, sheet count); clicks mark a result, step or type its
// sheet count or make it the active one; a double click changes its plate.
// The nest task command lives here too.
#include "nest_window/komut_tablosu.h"
#include "nest_window/paneller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/errors.h"
#include "core/numbers.h"
#include "nest_window/calistirma_mantik.h"
#include "nest_window/parca_listesi.h"
#include "nest_window/varsayilanlar.h"
#include "nest_window/yazi.h"
#include "ui/dil.h"

namespace velmorak::nest {

// Builds the results panel and carries out its commands on the window's job. The constructor
// creates the widgets and menus; the list is then redrawn whole from the job, one card of 64 base
// units per sheet, and presses are mapped back to cards with the same measures. Commands that
// change the results first check their targets, then store an undo step, change `levhalar` and end
// in the window's change notice. The job and the active sheet number are shared with the rest of
// the window, so an index kept across a dialog, a timer or a background run is checked again
// before use.
SagPanel::SagPanel(NestPenceresi& n_, const std::string& p) : n(n_), y(n_.y) {
    // A picture finished on a worker reaches the screen through a full redraw, which asks for it
    // again under the same key.
    _arka_resimler.hazir = [this] { _levha_listesi_ciz(); };
    n.tv.stok_secili = 0;
    levha_baslik = p + ".baslik";
    y.cagir("label", levha_baslik, "-text", "", "-foreground", BASLIK_MAVI, "-background", PANEL_BG, "-font",
            tk::liste("Segoe UI", 9), "-anchor", "w", "-justify", "left");
    y.cagir("pack", levha_baslik, "-fill", "x", "-padx", 3, "-pady", tk::liste(3, 1));
    // The header wraps at its own width. The floor of 60 matters because Tk takes a wrap length of
    // zero or less as no wrapping at all.
    y.bagla(levha_baslik, "<Configure>", [this](tk::Olay& e) {
        y.cagir(levha_baslik, "configure", "-wraplength", std::max(60, e.genislik - 4));
    });
    const std::string arac = p + ".arac";
    y.cagir("frame", arac, "-background", PANEL_BG);
    y.cagir("pack", arac, "-fill", "x", "-padx", 2, "-pady", 1);
    _bos_menu = n.pen() + ".bosmenu" + std::to_string(reinterpret_cast<std::uintptr_t>(this) % 100000);
    // The entries are made when the menu opens, so they follow the plates the job has at that
    // moment.
    y.cagir("menu", _bos_menu, "-tearoff", 0, "-font", tk::liste("Segoe UI", 9), "-postcommand",
            y.geri_cagri(_bos_menu, [this] { _bos_menu_doldur(); }));
    using Oge = std::pair<std::string, std::function<void()>>;
    // A window command of the table (the re-nesting belongs to the runs);
    // greyed only where no group registered it.
    auto kayitli = [this](const std::string& ad) -> std::function<void()> {
        // The table is asked once, while the menu is built; the command itself is looked up by
        // name when the entry is chosen.
        if (!komut_var(ad)) return {};
        return [this, ad] { komut_calistir(n, ad); };
    };
    menuler["eksi"] = pencere_menusu(y, n,
                                     {Oge{"İşaretli (yoksa aktif) yerleşimleri sil", [this] { _isaretli_levhalari_sil(); }},
                                      Oge{"Sadece aktif yerleşimi sil", [this] { _levha_sil(); }},
                                      Oge{"Tüm yerleşimleri sil", [this] { _tum_levhalari_sil(); }}});
    menuler["liste"] = pencere_menusu(
        y, n,
        {Oge{"Tümünü işaretle", [this] { _levha_isaret(true); }},
         Oge{"Ters işaretle", [this] { _levha_isaret(std::nullopt); }},
         Oge{"İşaretleri kaldır", [this] { _levha_isaret(false); }}, Oge{},
         Oge{"İşaretlileri makineye aktar (.lxds)…", komut_var("_makine_aktar")
                                                         ? std::function<void()>([this] { _isaretli_disa_aktar(); })
                                                         : std::function<void()>()},
         Oge{},
         Oge{"Yuva görevi (plaka / malzeme / boşluk)…",
             gorev_penceresi() ? std::function<void()>([this] { _gorev_ayarla(); }) : std::function<void()>()},
         Oge{"Aktif yerleşimi yeniden diz", kayitli("_levhayi_yeniden_diz")}});
    menuler["sirala"] = pencere_menusu(
        y, n,
        {Oge{"Kullanım oranına göre (yüksek→düşük)", [this] { _levha_sirala("kullanim"); }},
         Oge{"Parça sayısına göre", [this] { _levha_sirala("parca"); }},
         Oge{"Plaka ölçüsüne göre", [this] { _levha_sirala("olcu"); }}});
    // The press itself opens an empty sheet without naming a plate; the attached menu offers one
    // entry for each plate of the job.
    dugmeler.push_back(liste_dugmesi(y, n, arac, "arti", [this] { _bos_levha(); }, _bos_menu,
                                     "Boş yerleşim aç (elle dizmek için)"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "eksi", [this] { _isaretli_levhalari_sil(); }, menuler["eksi"],
                                     "İşaretli yerleşimleri sil (işaret yoksa aktif olanı); parçaları listeye döner"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "liste", nullptr, menuler["liste"], "Seçim ve yerleşim işlemleri"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "sirala", nullptr, menuler["sirala"], "Sonuçları sırala"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "kaydet", [this] { n._proje_kaydet(); }, "", "İşi kaydet (Ctrl+S)"));

    const std::string cer = p + ".cer";
    y.cagir("frame", cer, "-background", PANEL_BG);
    y.cagir("pack", cer, "-fill", "both", "-expand", 1);
    levha_liste = cer + ".liste";
    kay = cer + ".kay";
    y.cagir("canvas", levha_liste, "-background", "white", "-highlightthickness", 0, "-width", 212);
    // Bar and canvas are linked both ways: the bar moves the view, and the canvas reports its
    // position back to the bar.
    y.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", tk::liste(levha_liste, "yview"));
    y.cagir(levha_liste, "configure", "-yscrollcommand", tk::liste(kay, "set"));
    y.cagir("pack", levha_liste, "-side", "left", "-fill", "both", "-expand", 1);
    y.cagir("pack", kay, "-side", "right", "-fill", "y");
    y.bagla(levha_liste, "<Button-1>", [this](tk::Olay& e) { _levha_tik(e); });
    y.bagla(levha_liste, "<Double-1>", [this](tk::Olay& e) { _levha_cift(e); });
    // Tk also sends this event when the canvas gets its first size, so the cards are laid out for
    // the real width and again after each resize.
    y.bagla(levha_liste, "<Configure>", [this](tk::Olay&) { _levha_listesi_ciz(); });
    y.tekerlek_kaydet(levha_liste);
    panel_kaydet(n, nullptr, this, false);
}

SagPanel::~SagPanel() {
    // The registration made at the end of the constructor is withdrawn first. The editor and the
    // delayed double click go next, because their callbacks hold `this`.
    panel_kaydet(n, nullptr, this, true);
    adet_duzenleyici.reset();
    _cift_is.iptal();
}

tk::Resim SagPanel::_levha_resmi(const Levha& l, int px) {
    const Is& is_ = *n.is_;
    // A sheet up to the point limit is drawn at once, within the redraw; only heavier ones take
    // the way through the worker and the cache.
    if (levha_resmi_noktasi(is_, l) <= ARKA_LEVHA_RESMI_NOKTASI) {
        const platform::RgbaResim r = levha_resmi_pikselleri(is_, l, px);
        return y.rgba_resmi(r.genislik, r.yukseklik, r.piksel);
    }
    // A sheet of many points is drawn on a worker from copies of its plate
    // and its parts, under a key of what the picture shows; an empty place
    // until it is ready.
    Json anahtar = Json::array({px, l.stok_no, l.genislik, l.yukseklik});
    // A plate without a shape of its own puts a null in the key, so the entries after it keep
    // their positions.
    const Json* sekil = is_.levha_sekli(l);
    anahtar.push_back(sekil ? *sekil : Json());
    // Sized for all types so that `tur` stays a valid index, but filled only for types lying on
    // this sheet. Replacing a part used elsewhere therefore leaves this sheet's key alone.
    std::vector<std::shared_ptr<const Parca>> turler(is_.parcalar.size());
    for (const Yerlesim& c : l.parcalar) {
        anahtar.push_back(Json::array({c.tur, c.aci, c.ayna, c.x, c.y}));
        // A placement whose type number is out of range still counts in the key but brings no part
        // along.
        if (c.tur >= 0 && static_cast<std::size_t>(c.tur) < is_.parcalar.size())
            turler[static_cast<std::size_t>(c.tur)] = is_.parcalar[static_cast<std::size_t>(c.tur)];
    }
    // The part types by their identity: a part changed is a new one.
    for (const auto& p : turler)
        anahtar.push_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p.get())));
    const std::string a = anahtar.dump();
    auto it = _hazir_resimler.find(a);
    if (it == _hazir_resimler.end()) {
        auto sahip = std::make_shared<std::vector<std::shared_ptr<const Parca>>>(turler);
        std::vector<std::shared_ptr<const Parca>> kopya;
        // The worker draws from copied records, so it does not read parts that the window may be
        // using meanwhile.
        for (const auto& p : turler) kopya.push_back(p ? std::make_shared<const Parca>(*p) : nullptr);
        std::optional<platform::RgbaResim> r = _arka_resimler.al(
            a, sahip,
            [kopya = std::move(kopya), sekil = sekil ? std::optional<Json>(*sekil) : std::nullopt, l, px] {
                return levha_resmi_pikselleri(sekil ? &*sekil : nullptr, kopya, l, px);
            });
        // The placeholder is not put into the cache, so the next redraw asks for the real picture
        // again.
        if (!r) {
            const platform::RgbaResim bos = bos_resim(px);
            return y.rgba_resmi(bos.genislik, bos.yukseklik, bos.piksel);
        }
        // A picture that could not be made keeps the empty place.
        if (r->genislik <= 0) r = bos_resim(px);
        // Kept for the redraws that follow while the sheet stays as it is.
        if (_hazir_resimler.size() > 200) _hazir_resimler.clear();
        // The parts are stored beside the picture to keep them alive: their addresses are in the
        // key, and a freed address could come back for a different part. `it` is set from the
        // insertion because the clearing above would have ended any earlier iterator.
        it = _hazir_resimler.emplace(a, std::make_pair(std::move(turler), std::move(*r))).first;
    }
    const platform::RgbaResim& r = it->second.second;
    return y.rgba_resmi(r.genislik, r.yukseklik, r.piksel);
}

// Drawing, presses and the count editor all take the right edge from here, so they agree on where
// the count column begins.
double SagPanel::_levha_liste_genisligi() {
    return liste_genisligi(y.cagir("winfo", "width", levha_liste).ondalik(), K());
}

void SagPanel::_levha_listesi_ciz() {
    const double k = K();
    // Nothing is updated in place; the cards are built again in base units and scaled in one step
    // at the end.
    y.cagir(levha_liste, "delete", "all");
    const double W = _levha_liste_genisligi();
    // Left edge of the count column, from which the box and both arrows are placed. With W = 212
    // it is 168, the box spans 168 to 194 and the arrows 196 to 208.
    const double x0 = W - 44;
    std::vector<tk::Resim> resimler;
    const Is& is_ = *n.is_;
    const auto normal = tk::liste("Segoe UI", 9);
    const auto kalin = tk::liste("Segoe UI", 9, "bold");
    const YaziTipi yazi{"Segoe UI", 9, ""};
    // Room for the text lines between the picture and the count column, with 6 units to spare. It
    // is in pixels because the font is not scaled with the canvas: W = 212 leaves 78 units, or 117
    // pixels at k = 1.5.
    const double metin_px = (W - 84 - 50) * k;
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const Levha& l = is_.levhalar[i];
        const double yy = 64.0 * static_cast<double>(i);
        // Canvas items stack in the order they are created, so the highlight has to come before
        // the rest of its card.
        if (static_cast<int>(i) == n.tv.aktif)
            y.cagir(levha_liste, "create", "rectangle", 0, yy, W, yy + 64, "-fill", LISTE_SECIM, "-outline", "");
        y.cagir(levha_liste, "create", "rectangle", 4, yy + 24, 18, yy + 38, "-fill", "white", "-outline", "#6B7280");
        if (l.isaretli)
            y.cagir(levha_liste, "create", "line", 6, yy + 31, 10, yy + 35, 16, yy + 26, "-fill", "#1D4ED8", "-width", 2);
        // The picture is made at its final pixel size, 84 at k = 1.5, since scaling a canvas moves
        // an image but does not enlarge it.
        resimler.push_back(_levha_resmi(l, static_cast<int>(56 * k)));
        y.cagir(levha_liste, "create", "image", 22, yy + 4, "-anchor", "nw", "-image", resimler.back(), "-tags",
                "olcekleme_disi");
        y.cagir(levha_liste, "create", "text", 84, yy + 4, "-anchor", "nw", "-text",
                "Sonuç" + std::to_string(i + 1), "-font", kalin, "-fill", "#111827", "-tags",
                "baslik" + std::to_string(i));
        y.cagir(levha_liste, "create", "text", 84, yy + 22, "-anchor", "nw", "-text",
                tk::Ham{sigdir_metin(y, plaka_satiri(is_, l), yazi, metin_px)}, "-font", normal, "-fill", "#374151");
        y.cagir(levha_liste, "create", "text", 84, yy + 40, "-anchor", "nw", "-text",
                sigdir_metin(y, kullanim_satiri(is_, l), yazi, metin_px), "-font", normal, "-fill", "#374151");
        y.cagir(levha_liste, "create", "text", x0 + 20, yy + 20, "-anchor", "s", "-text", "Adet", "-font",
                tk::liste("Segoe UI", 8), "-fill", "#6B7280");
        y.cagir(levha_liste, "create", "rectangle", x0, yy + 22, x0 + 26, yy + 42, "-fill", "white", "-outline", "#94A3B8");
        const int adet = levha_adedi(l);
        y.cagir(levha_liste, "create", "text", x0 + 13, yy + 32, "-text", tk::Ham{std::to_string(adet)}, "-font",
                kalin, "-fill", adet > 1 ? "#1D4ED8" : "#111827", "-tags", "adet" + std::to_string(i));
        const auto kucuk = tk::liste("Segoe UI", 6);
        y.cagir(levha_liste, "create", "rectangle", x0 + 28, yy + 22, x0 + 40, yy + 32, "-fill", "#F3F4F6", "-outline",
                "#94A3B8");
        y.cagir(levha_liste, "create", "text", x0 + 34, yy + 27, "-text", "▲", "-font", kucuk, "-fill", "#374151");
        y.cagir(levha_liste, "create", "rectangle", x0 + 28, yy + 32, x0 + 40, yy + 42, "-fill", "#F3F4F6", "-outline",
                "#94A3B8");
        y.cagir(levha_liste, "create", "text", x0 + 34, yy + 37, "-text", "▼", "-font", kucuk, "-fill", "#374151");
        y.cagir(levha_liste, "create", "line", 0, yy + 63, W, yy + 63, "-fill", "#E5E7EB");
    }
    // The canvas items refer to these pictures, so the handles move into the panel; the local
    // vector ends with this call.
    _levha_resimleri = std::move(resimler);
    // Scaling changes coordinates only, and it has to wait until all cards exist. Text keeps its
    // font size.
    if (k != 1.0) y.cagir(levha_liste, "scale", "all", 0, 0, k, k);
    // The region is given in scaled pixels: three cards at k = 1.5 need 288. An empty list still
    // gets a height of 1.
    y.cagir(levha_liste, "configure", "-scrollregion",
            tk::liste(0, 0, y.cagir("winfo", "width", levha_liste).tam(),
                      std::max(64.0 * static_cast<double>(is_.levhalar.size()) * k, 1.0)));
    y.cagir(levha_baslik, "configure", "-text", tk::Ham{sonuc_basligi(is_, dil::ingilizce())});
}

void SagPanel::_bos_menu_doldur() {
    y.cagir(_bos_menu, "delete", 0, "end");
    for (std::size_t s = 0; s < n.is_->stoklar.size(); ++s) {
        const Stok& st = n.is_->stoklar[s];
        y.cagir(_bos_menu, "add", "command", "-label",
                "Boş yerleşim: " + oldugu_gibi(gosterilen_stok_adi(st.ad)) + "  " + g6(st.genislik) + " × " + g6(st.yukseklik), "-command",
                y.geri_cagri(_bos_menu, [this, s] {
                    // The job may have fewer plates by the time the entry is chosen, so the number
                    // kept in it is tested again.
                    if (s < n.is_->stoklar.size()) _bos_levha(static_cast<int>(s));
                }));
    }
    y.cagir(_bos_menu, "add", "separator");
    if (gorev_penceresi())
        y.cagir(_bos_menu, "add", "command", "-label", "Plakaları düzenle (Yuva görevi)…", "-command",
                y.geri_cagri(_bos_menu, [this] { _gorev_ayarla(); }));
    else
        y.cagir(_bos_menu, "add", "command", "-label", "Plakaları düzenle (Yuva görevi)…", "-state", "disabled");
}

// ------------------------------------------------------------ clicks

void SagPanel::_levha_tik(const tk::Olay& e) {
    const double k = K();
    // The event holds a position in the visible window; canvasx and canvasy add the scrolling, and
    // dividing by k leads back to the units the cards were laid out in.
    const double bx = y.cagir(levha_liste, "canvasx", e.x).ondalik() / k;
    const double by = y.cagir(levha_liste, "canvasy", e.y).ondalik() / k;
    // Rounding down keeps a press above the first card negative, where a plain cast would make it
    // card 0. A press at by = 150 gives card 2 and yy = 22.
    const long long i = static_cast<long long>(std::floor(by / 64.0));
    if (i < 0 || i >= static_cast<long long>(n.is_->levhalar.size())) return;
    const std::size_t ii = static_cast<std::size_t>(i);
    const double yy = by - 64.0 * static_cast<double>(i);
    const int adet = levha_adedi(n.is_->levhalar[ii]);
    switch (kart_bolgesi(bx, yy, _levha_liste_genisligi())) {
    case KartBolgesi::isaret:
        // A mark just flips and the list is redrawn; no undo step is stored for it.
        n.is_->levhalar[ii].isaretli = !n.is_->levhalar[ii].isaretli;
        _levha_listesi_ciz();
        break;
    // The step is computed in the wider type, so the sum cannot overflow before `_levha_adedi`
    // limits it.
    case KartBolgesi::artir: _levha_adedi(ii, static_cast<long long>(adet) + 1); break;
    case KartBolgesi::azalt: _levha_adedi(ii, static_cast<long long>(adet) - 1); break;
    case KartBolgesi::adet: _levha_adet_klavye(ii); break;
    case KartBolgesi::kart: _levhaya_gec(static_cast<int>(i)); break;
    }
}

void SagPanel::_levha_cift(const tk::Olay& e) {
    const double k = K();
    const double bx = y.cagir(levha_liste, "canvasx", e.x).ondalik() / k;
    const double by = y.cagir(levha_liste, "canvasy", e.y).ondalik() / k;
    const long long i = static_cast<long long>(std::floor(by / 64.0));
    if (i < 0 || i >= static_cast<long long>(n.is_->levhalar.size())) return;
    // The mark column and the count column are left out, so two quick presses on an arrow do not
    // open the plate question.
    if (bx < 20 || bx >= _levha_liste_genisligi() - 44) return;
    // The question is asked shortly after, outside the event's own handler. The timer is kept so
    // that the destructor can cancel it.
    _cift_is = n.y.sonra(10, [this, i] { _plaka_degistir(static_cast<int>(i)); });
}

void SagPanel::_levha_adedi(std::size_t i, long long yeni) {
    if (i >= n.is_->levhalar.size()) return;
    AdetSiniri s = levha_adedi_sinirla(*n.is_, i, yeni);
    // An unchanged count without a warning ends here and leaves no undo step behind.
    if (s.deger == levha_adedi(n.is_->levhalar[i]) && !s.uyari) return;
    if (s.uyari && n.kutular.mesaj) n.kutular.mesaj(n.pen(), "warning", "Plaka adedi", *s.uyari);
    // The message may have let other events run, so the sheet is looked for again before it is
    // written.
    if (i >= n.is_->levhalar.size()) return;
    n._kaydet_geri();
    n.is_->levhalar[i].adet = s.deger;
    // Counted after the new sheet count is in place, so the log names the types that this very
    // change leaves with more copies than wanted. The loop stops at five names.
    const std::vector<int> yer = n.is_->yerlesen_sayisi();
    std::string fazla;
    int say = 0;
    for (std::size_t t = 0; t < yer.size() && say < 5; ++t)
        if (yer[t] > n.is_->parcalar[t]->adet) {
            fazla += (say++ ? ", " : "") + oldugu_gibi(n.is_->parcalar[t]->ad);
        }
    std::string satir = t_doldur("Sonuç{0}: plaka adedi {1}", {std::to_string(i + 1), std::to_string(s.deger)});
    if (!fazla.empty()) satir += t_doldur(" — istenenden fazla dizilen: {0}", {fazla});
    n.log(satir);
    n._degisiklik();
}

void SagPanel::_levha_adet_klavye(std::size_t i) {
    const double k = K();
    const double x0 = _levha_liste_genisligi() - 44;
    const double yy = 64.0 * static_cast<double>(i);
    // The old editor is closed explicitly, because the assignment below would build the new one
    // before destroying it.
    adet_duzenleyici.reset();
    // The editor covers exactly the count box that was drawn: for card 1 at W = 212 and k = 1 that
    // is 168, 86 to 194, 106. Its callback keeps only the card number, which `_levha_adedi`
    // checks.
    adet_duzenleyici = std::make_unique<AdetDuzenleyici>(
        y, levha_liste, x0 * k, (yy + 22) * k, (x0 + 26) * k, (yy + 42) * k, levha_adedi(n.is_->levhalar[i]),
        [this, i](const std::string& metin) {
            // Non-finite or unreadable text changes nothing; the value is
            // held within 1 … 100,000 before it becomes an integer.
            const std::optional<int> v = adet_oku(metin);
            if (v) _levha_adedi(i, *v);
        });
}

void SagPanel::_levhaya_gec(int i) {
    // Back to selection through the canvas tool: leaving the manual cut
    // order stores the order clicked so far on the result it was clicked on,
    // still the active one here.
    if (n.tuval_etkilesimi && komut_var("_mod_degistir"))
        komut_calistir(n, "_mod_degistir", {"sec"});
    else
        n.tv.mod = "sec";
    n.tv.aktif = i;
    // The selection and the simulation belong to the sheet just left, so both are dropped before
    // the window is refreshed.
    n.tv.secili.clear();
    n.tv.sim.reset();
    n._tumunu_yenile(true);
}

// ------------------------------------------------------------ list commands

void SagPanel::_levha_isaret(std::optional<bool> deger) {
    // Without a value each mark is inverted; with one, all sheets take that value.
    for (Levha& l : n.is_->levhalar) l.isaretli = deger ? *deger : !l.isaretli;
    _levha_listesi_ciz();
}

void SagPanel::_isaretli_levhalari_sil() {
    const std::vector<std::size_t> h = sonuc_hedefleri(*n.is_, n.tv.aktif);
    if (h.empty()) return;
    // One sheet is removed without asking; the question comes only for several.
    if (h.size() > 1 &&
        !n.kutular.evet_mi(n.pen(), "Sil",
                           t_doldur("{0} yerleşim silinsin mi? (parçaları listeye döner)", {std::to_string(h.size())})))
        return;
    // The undo step must be stored before the loop, which moves the kept sheets out of the job's
    // list.
    n._kaydet_geri();
    std::vector<Levha> kalan;
    for (std::size_t i = 0; i < n.is_->levhalar.size(); ++i)
        if (std::find(h.begin(), h.end(), i) == h.end()) kalan.push_back(std::move(n.is_->levhalar[i]));
    n.is_->levhalar = std::move(kalan);
    // The active number stays where it was unless the list became too short: active 4 with three
    // sheets left becomes 2, and an empty list gives -1.
    n.tv.aktif = std::min(std::max(n.tv.aktif, 0), static_cast<int>(n.is_->levhalar.size()) - 1);
    n.tv.secili.clear();
    n.log(std::to_string(h.size()) + " yerleşim silindi; parçaları listeye döndü.");
    n._degisiklik();
}

void SagPanel::_levha_sil() {
    // This check comes first because the active number is used directly as the position to erase.
    if (!n.levha()) return;
    n._kaydet_geri();
    n.is_->levhalar.erase(n.is_->levhalar.begin() + n.tv.aktif);
    // The next sheet moves into the freed place and becomes active. After the last one is removed
    // it is the sheet before it, or -1 when none is left.
    n.tv.aktif = std::min(n.tv.aktif, static_cast<int>(n.is_->levhalar.size()) - 1);
    n.tv.secili.clear();
    n.log("Levha silindi; parçaları listeye döndü.");
    n._degisiklik();
}

void SagPanel::_tum_levhalari_sil() {
    if (n.is_->levhalar.empty()) return;
    if (!n.kutular.evet_mi(n.pen(), "Sil", "Tüm yerleşim sonuçları silinsin mi?")) return;
    n._kaydet_geri();
    n.is_->levhalar.clear();
    n.tv.aktif = -1;
    n.tv.secili.clear();
    n._degisiklik();
}

void SagPanel::_isaretli_disa_aktar() {
    const std::vector<std::size_t> h = sonuc_hedefleri(*n.is_, n.tv.aktif);
    if (h.empty()) return;
    // The marked sheets by number; more than one goes into a chosen folder.
    std::string secim;
    // The export command takes the sheets as numbers from 1 in one text: indices 0 and 2 become
    // "1,3".
    for (std::size_t i : h) secim += (secim.empty() ? "" : ",") + std::to_string(i + 1);
    komut_calistir(n, "_makine_aktar", {"lxds", h.size() > 1 ? "1" : "0", secim});
}

void SagPanel::_levha_sirala(const std::string& anahtar) {
    if (n.is_->levhalar.empty()) return;
    // `sira[j]` is the old position of the sheet that goes to place j. Each old position must
    // occur exactly once, since the loop moves the sheets out of the list.
    const std::vector<std::size_t> sira = sonuc_sirasi(*n.is_, anahtar);
    const int eski_aktif = n.tv.aktif;
    n._kaydet_geri();
    std::vector<Levha> yeni;
    int aktif = 0;
    for (std::size_t j = 0; j < sira.size(); ++j) {
        // The active sheet is followed to its new place: with the order 2, 0, 1 and sheet 0
        // active, the active number becomes 1.
        if (static_cast<int>(sira[j]) == eski_aktif) aktif = static_cast<int>(j);
        yeni.push_back(std::move(n.is_->levhalar[sira[j]]));
    }
    n.is_->levhalar = std::move(yeni);
    n.tv.aktif = aktif;
    n._degisiklik();
}

void SagPanel::_bos_levha(std::optional<int> stok_no) { bos_levha_ac(n, stok_no); }

// ------------------------------------------------------------ plate change

void SagPanel::_plaka_degistir(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= n.is_->levhalar.size()) return;
    // The question may keep the window's events running, so the sheet number is tested again after
    // the answer.
    const std::optional<Json> cevap = plaka_sorusu()(n, n.is_->levhalar[static_cast<std::size_t>(i)], i);
    if (!cevap || !cevap->is_object()) return;
    const std::size_t ii = static_cast<std::size_t>(i);
    if (ii >= n.is_->levhalar.size()) return;
    int stok_no;
    const Json& c = *cevap;
    // A new size joins the job's plates only with the result made on it: a
    // run that fails leaves the plate list as it was.
    std::optional<Stok> yeni_stok;
    // An answer without a plate number describes a new size and must then hold `x` and `y` as
    // numbers; name, margin and the list flag may be absent.
    if (!c.contains("stok_no") || c["stok_no"].is_null()) {
        Stok st(c.contains("ad") && c["ad"].is_string() ? c["ad"].get<std::string>() : t("Plaka"), c["x"].get<double>(), c["y"].get<double>(), std::nullopt, false,
                c.contains("marj") && c["marj"].is_number() ? std::optional<double>(c["marj"].get<double>())
                                                            : std::nullopt);
        st.aktif = c.value("listeye_ekle", true);
        yeni_stok = std::move(st);
        // The number the plate will have once appended: with three plates in the job it is 3. The
        // copy made below gets the plate at that very place.
        stok_no = static_cast<int>(n.is_->stoklar.size());
    } else {
        stok_no = c["stok_no"].get<int>();
        if (stok_no < 0 || static_cast<std::size_t>(stok_no) >= n.is_->stoklar.size()) return;
    }
    const Levha& l = n.is_->levhalar[ii];
    const Stok& st = yeni_stok ? *yeni_stok : n.is_->stoklar[static_cast<std::size_t>(stok_no)];
    // The size is compared as well as the number, because a plate can have been resized since the
    // sheet was made. The same number with another size still counts as a change.
    if (stok_no == l.stok_no && std::abs(st.genislik - l.genislik) < 1e-6 && std::abs(st.yukseklik - l.yukseklik) < 1e-6) {
        n.log("Plaka değişmedi.");
        return;
    }
    // The search time as the re-nest reads it: a text that holds no number
    // stops the change with its line, never a time of its own.
    double sure = 6.0;
    try {
        sure = yeniden_diz_suresi(n.is_->ayarlar);
    } catch (const DegerHatasi& e) {
        n.log(e.what(), true);
        return;
    }
    // A time of zero or less falls back to 6.
    if (sure <= 0) sure = 6.0;
    // The worker gets a private copy of the job: the plate choice is made on
    // the copy and the live job is written only by the completion step.
    // Its engine is built here on the copy, so the stop button reaches it.
    auto kopya = std::make_shared<Is>(n.is_->hafif_kopya());
    // Appended to the copy alone, which makes `stok_no` valid there while the live plate list
    // stays as it is.
    if (yeni_stok) kopya->stoklar.push_back(*yeni_stok);
    auto motor = std::make_shared<Motor>(kopya);
    // The box through which the run hands its result to the completion step; it stays empty when
    // no result was made.
    auto sonuc = std::make_shared<std::optional<PlakaDegisimi>>();
    // Noted now for the final message, because the sheet that holds the groups is replaced when
    // the run is done.
    const bool ortak = !l.ortak_gruplar.empty();
    ArkaIs a;
    a.baslik = "Plaka değiştir";
    a.motor = motor;
    // The work captures the copy and plain values but not the panel, so it has no way to the live
    // job.
    a.is = [kopya, motor, sonuc, ii, stok_no, sure](IsBaglami& b) {
        *sonuc = plaka_degistir_isi(kopya, *motor, ii, stok_no, sure, b.durdur.get(), b.bildir);
    };
    a.bitti = [this, sonuc, ii, stok_no, ortak, yeni_stok] {
        // Without a result, or with the sheet gone meanwhile, the job is left untouched.
        if (!*sonuc || ii >= n.is_->levhalar.size()) return;
        PlakaDegisimi& s = **sonuc;
        std::size_t no = static_cast<std::size_t>(stok_no);
        if (yeni_stok) {
            // The list cannot change while the run holds the window; should
            // it have, the results follow the entry to where it lands.
            no = n.is_->stoklar.size();
            n.is_->stoklar.push_back(*yeni_stok);
            n.is_->degisti = true;
            // The results were made with the expected plate number; the changed sheet and the
            // extra ones all take the number the plate really got.
            s.yeni.stok_no = static_cast<int>(no);
            for (Levha& e : s.ekler) e.stok_no = static_cast<int>(no);
        }
        if (no >= n.is_->stoklar.size()) return;
        n._kaydet_geri();
        auto& lv = n.is_->levhalar;
        lv[ii] = std::move(s.yeni);
        // The extra sheets go directly behind the one they came from: for sheet 1 with two extras
        // they become 2 and 3. Later sheets move back, so the active number is set to the changed
        // one.
        lv.insert(lv.begin() + static_cast<std::ptrdiff_t>(ii) + 1, s.ekler.begin(), s.ekler.end());
        n.tv.aktif = static_cast<int>(ii);
        n.tv.secili.clear();
        const Stok& st = n.is_->stoklar[no];
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", n.is_->levha_kullanimi(lv[ii]));
        // Each piece in the language shown, joined after.
        std::string m = t_doldur("Sonuç{0}: plaka {1} {2}×{3} — %{4}, {5} parça",
                                 {std::to_string(ii + 1), oldugu_gibi(gosterilen_stok_adi(st.ad)), g6(st.genislik),
                                  g6(st.yukseklik), b, std::to_string(lv[ii].parcalar.size())});
        // The list holds the copies that did not fit on one sheet, so the count is multiplied by
        // the sheet count: 4 copies on a sheet cut 3 times are reported as 12.
        if (!s.ekler.empty())
            m += t_doldur("; sığmayan {0} parça için {1} yeni sonuç açıldı",
                          {std::to_string(s.sigmayan.size() * static_cast<std::size_t>(levha_adedi(lv[ii]))),
                           std::to_string(s.ekler.size())});
        if (!s.kalan.empty())
            m += t_doldur("; {0} parça dizilemedi (plaka stoğu yetmedi) — listede dizilmemiş görünür",
                          {std::to_string(s.kalan.size())});
        else if (s.ekler.empty() && !s.sigmayan.empty())
            // Stopped before a plate was opened for them: the copies that did
            // not fit went back to the list, said as the re-nest says it.
            m += t_doldur(" — {0} parça sığmadı, listeye döndü",
                          {std::to_string(s.sigmayan.size() * static_cast<std::size_t>(levha_adedi(lv[ii])))});
        if (ortak) m += t(" (ortak kenar grupları kaldırıldı)");
        n.log(m);
        n._degisiklik();
    };
    arka_plan()(n, std::move(a));
}

// ------------------------------------------------------------ nest task

void SagPanel::_gorev_ayarla() {
    auto& pencere = gorev_penceresi();
    if (!pencere) return;
    // Reduces the plates to width, height and margin, with -1 for a missing margin, so that a
    // change of name or material alone does not count as a change of plates.
    auto imza = [](const Is& is_) {
        std::vector<std::array<double, 3>> s;
        for (const Stok& st : is_.stoklar) s.push_back({st.genislik, st.yukseklik, st.marj.value_or(-1.0)});
        return s;
    };
    // Taken before the dialog opens, as the state to compare with at the end.
    const auto eski = imza(*n.is_);
    std::optional<GorevSonucu> g = pencere(n);
    if (!g) return;
    // One undo step holds the plates and the results as they were.
    n._kaydet_geri();
    Is& is_ = *n.is_;
    is_.ad = g->is_.ad;
    is_.malzeme = g->is_.malzeme;
    is_.ayarlar = g->is_.ayarlar;
    // The sheets are matched against this list while the job still holds its old plates; only then
    // does it take their place.
    std::vector<Stok> yeni_stok = g->is_.stoklar;
    // Each result follows its own plate, wherever the plate now stands.
    const std::vector<YetimLevha> yetimler = levhalari_plakalara_esle(is_.levhalar, is_.parcalar, yeni_stok, g->kaynak);
    is_.stoklar = std::move(yeni_stok);
    is_.degisti = true;
    n._varsayilanlari_kaydet();
    // The engine is refreshed once the new settings and plates are in the job, so that it does not
    // work from the old ones.
    n.motor->yenile();
    n._cam_degiskenleri_esitle();
    n.log("Yuva görevi güncellendi: " + oldugu_gibi(is_.gosterilen_malzeme_etiketi()) + ", " + std::to_string(is_.stoklar.size()) +
          " plaka türü.");
    // Inside this loop `y` is the sheet that lost its plate, not the panel's Tk interface. Such a
    // sheet was either moved to another plate or left as it is, and the log counts sheets and
    // plates from 1.
    for (const YetimLevha& y : yetimler) {
        if (y.yeni_stok) {
            const Stok& st = is_.stoklar[static_cast<std::size_t>(*y.yeni_stok)];
            n.log(t_doldur("Sonuç{0}: plakası ({1}.) listede yok; parçalarını tutan \"{2}\" plakasına alındı.",
                           {std::to_string(y.levha + 1), std::to_string(y.eski_stok + 1),
                            oldugu_gibi(gosterilen_stok_adi(st.ad))}));
        } else {
            n.log(t_doldur("Sonuç{0}: plakası ({1}.) listede yok ve parçalarını hiçbir plaka tutmuyor; sonuç olduğu gibi kaldı.",
                           {std::to_string(y.levha + 1), std::to_string(y.eski_stok + 1)}));
        }
    }
    // The lists are compared entry by entry, so a different order counts as a change too. Without
    // any sheets there is nothing to check and the line is left out.
    if (imza(is_) != eski && !is_.levhalar.empty())
        n.log("Plaka ölçüsü / marj değişti — çakışmaları kontrol edin veya yeniden dizin.");
    n._degisiklik();
}

}  // namespace velmorak::nest
