// The parts list panel on the left of the nesting window: toolbar and menus,
// search, the list drawn on a canvas in base units (only the rows near the
// view, thumbnails drawn once per part and size), selection and check marks,
// the quantity keypad, the context menu and dragging a row onto the sheet.
#include "nest_window/paneller.h"

#include "core/dil.h"
#include "nest_window/komut_tablosu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "nest_window/parca_listesi.h"
#include "nest_window/yazi.h"
#include "ui/simge.h"

namespace velmorak::nest {

// Builds the widgets below the Tk path p from top to bottom and wires them to the handlers of this
// class. The callbacks capture this and read the window's selection, ticks and variables when they
// run, so the panel keeps no copy of that state.
SolPanel::SolPanel(NestPenceresi& n_, const std::string& p) : n(n_), y(n_.y) {
    parca_baslik = p + ".baslik";
    y.cagir("label", parca_baslik, "-text", "", "-foreground", BASLIK_MAVI, "-background", PANEL_BG, "-font",
            tk::liste("Segoe UI", 9), "-anchor", "w");
    y.cagir("pack", parca_baslik, "-fill", "x", "-padx", 3, "-pady", tk::liste(3, 1));
    // A long header breaks into lines instead of running past the pane.
    y.cagir(parca_baslik, "configure", "-justify", "left");
    // The wrap length follows the label's width less 4 pixels, so a label 214 wide wraps at 210.
    // The lower limit of 60 matters before layout: Tk takes a wrap length of 0 or less as no
    // wrapping at all.
    y.bagla(parca_baslik, "<Configure>", [this](tk::Olay& e) {
        y.cagir(parca_baslik, "configure", "-wraplength", std::max(60, e.genislik - 4));
    });
    const std::string arac = p + ".arac";
    y.cagir("frame", arac, "-background", PANEL_BG);
    y.cagir("pack", arac, "-fill", "x", "-padx", 2, "-pady", 1);

    // Returns an action that looks its command up by name at the click, not now. A name that is no
    // longer registered then does nothing, and the context b is copied into the action.
    auto komut = [this](const std::string& ad, KomutBaglami b = {}) -> std::function<void()> {
        return [this, ad, b] {
            auto& k = parca_komutlari();
            if (auto it = k.find(ad); it != k.end()) it->second(n, b);
        };
    };
    // Unlike the lookup inside komut, this test runs while the panel is built. A command
    // registered later leaves its menu entry without an action until the panel is built again.
    auto var = [](const std::string& ad) { return parca_komutlari().contains(ad); };
    auto giris = [&](const std::string& etiket, const std::string& ad) {
        return std::pair<std::string, std::function<void()>>(etiket, var(ad) ? komut(ad) : std::function<void()>());
    };
    using Oge = std::pair<std::string, std::function<void()>>;
    menuler["arti"] = pencere_menusu(y, n, {giris("Çizimlerden parça içe aktar (DXF)…", "_dxf_ekle"),
                                            giris("Klasördeki tüm çizimler…", "_klasor_ekle"), Oge{},
                                            giris("Standart parça ekle…", "_standart_parca"),
                                            giris("Parça kütüphanesinden…", "_kutuphaneden"),
                                            giris("Dış parti içe aktar (Excel / CSV listesi)…", "_parti_ice_aktar"),
                                            Oge{}, giris("Yeni çizim oluştur (çizim düzenleyici)…", "_yeni_cizim")});
    // The entries pass the window's selection and ticks as they stand at the click, because the
    // lambdas capture only this. The sets go on by reference, which _parcalari_kaldir has to
    // respect.
    menuler["eksi"] = pencere_menusu(
        y, n,
        {Oge{"Seçili / işaretli parçaları sil", [this] { _parca_sil(); }}, Oge{},
         Oge{"Dizilmemiş parçaları sil (tümü)", [this] { _dizilmemisleri_sil("tumu", -1); }},
         Oge{"Bu parçayı kaldır — geçerli yerleşimden", [this] { _parcalari_kaldir(n.liste_secili, false); }},
         Oge{"Bu parçayı kaldır — tüm yerleşimlerden", [this] { _parcalari_kaldir(n.liste_secili, true); }},
         Oge{"İşaretli parçaları kaldır — geçerli yerleşimden", [this] { _parcalari_kaldir(n.liste_isaretli, false); }},
         Oge{"İşaretli parçaları kaldır — tüm yerleşimlerden", [this] { _parcalari_kaldir(n.liste_isaretli, true); }},
         Oge{"Tüm yerleşimlerden kaldır ve listeden sil", [this] { _tumunden_kaldir_sil(_secili_turler()); }}});
    menuler["liste"] = pencere_menusu(
        y, n,
        {Oge{"Tümünü seç", [this] { _tumunu_isaretle(); }}, Oge{"Ters seç", [this] { _ters_isaretle(); }},
         Oge{"Dizilmemişleri seç", [this] { _liste_filtre_sec("dizilmemis"); }},
         Oge{"Dizilenleri seç", [this] { _liste_filtre_sec("dizilen"); }},
         Oge{"Kalanı olanları seç", [this] { _liste_filtre_sec("kalan"); }}, Oge{},
         Oge{"Seçiliyi aktif levhaya ekle", [this] { _secileni_aktif_levhaya(); }}});
    // Each entry hands _liste_sirala a key, and nullopt stands for the order in which the parts
    // were added. The key is only kept for drawing; the job's own part list is not reordered.
    menuler["sirala"] = pencere_menusu(
        y, n,
        {Oge{"Eklenme sırasına göre", [this] { _liste_sirala(std::nullopt); }},
         Oge{"Ada göre", [this] { _liste_sirala("ad"); }},
         Oge{"Alana göre (büyük→küçük)", [this] { _liste_sirala("alan"); }},
         Oge{"Adede göre", [this] { _liste_sirala("adet"); }}, Oge{"Kalana göre", [this] { _liste_sirala("kalan"); }},
         Oge{"Önceliğe göre", [this] { _liste_sirala("oncelik"); }}});
    menuler["tablo"] = pencere_menusu(y, n, {giris("Parça bilgisi…", "_parca_bilgisi"),
                                             giris("Adetleri tablo hâlinde düzenle…", "_adet_tablosu")});
    // The main part of the button gets no action when its command is not registered; the menu is
    // passed either way.
    dugmeler.push_back(liste_dugmesi(y, n, arac, "arti", var("_dxf_ekle") ? komut("_dxf_ekle") : nullptr,
                                     menuler["arti"], "Parça ekle"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "eksi", [this] { _parca_sil(); }, menuler["eksi"],
                                     "Seçili parçaları sil (▾: kaldırma seçenekleri)"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "liste", nullptr, menuler["liste"], "Parça seç"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "sirala", nullptr, menuler["sirala"],
                                     "Listeyi sırala (yalnız görünüm; kesim sırasını etkilemez)"));
    dugmeler.push_back(liste_dugmesi(y, n, arac, "tablo", var("_parca_bilgisi") ? komut("_parca_bilgisi") : nullptr,
                                     menuler["tablo"], "Parça bilgisi"));

    const std::string ara = p + ".ara";
    y.cagir("frame", ara, "-background", "white", "-highlightthickness", 1, "-highlightbackground", "#C8CDD4");
    y.cagir("pack", ara, "-fill", "x", "-padx", 3, "-pady", 3);
    ara_giris = ara + ".e";
    // Tk writes each keystroke into n.ara_var through -textvariable. The watcher set at the end of
    // this constructor then redraws the list, so the entry needs no key binding.
    y.cagir("entry", ara_giris, "-textvariable", n.ara_var, "-relief", "flat", "-font", tk::liste("Segoe UI", 9));
    y.cagir("pack", ara_giris, "-side", "left", "-fill", "x", "-expand", 1, "-padx", 2, "-pady", 2);
    y.cagir("label", ara + ".i", "-image", ui::simge(y, "ara", 14), "-background", "white");
    y.cagir("pack", ara + ".i", "-side", "right", "-padx", 2);

    const std::string grup = p + ".grup";
    y.cagir("frame", grup, "-background", PANEL_BG);
    y.cagir("pack", grup, "-fill", "x");
    grup_etiketi = grup + ".e";
    y.cagir("label", grup_etiketi, "-text", "Tek parça", "-foreground", BASLIK_MAVI, "-background", PANEL_BG,
            "-font", tk::liste("Segoe UI", 9));
    y.cagir("pack", grup_etiketi, "-side", "left", "-padx", 16);
    y.cagir("frame", p + ".cizgi", "-height", 1, "-background", CIZGI);
    y.cagir("pack", p + ".cizgi", "-fill", "x", "-padx", 2);

    const std::string cer = p + ".cer";
    y.cagir("frame", cer, "-background", PANEL_BG);
    liste = cer + ".liste";
    kay = cer + ".kay";
    y.cagir("canvas", liste, "-background", "white", "-highlightthickness", 0, "-width", 214);
    // Scrolling is wired both ways: the bar moves the canvas through yview, and the canvas reports
    // its new fractions through -yscrollcommand to _liste_kaydi, which sets the bar and checks
    // whether new rows have to be drawn.
    y.cagir("ttk::scrollbar", kay, "-orient", "vertical", "-command", tk::liste(liste, "yview"));
    y.cagir(liste, "configure", "-yscrollcommand",
            y.geri_cagri(liste, [this](const tk::Argumanlar& a) {
                if (a.size() >= 2) _liste_kaydi(a[0], a[1]);
            }));
    y.cagir("pack", kay, "-side", "right", "-fill", "y");
    y.cagir("pack", liste, "-side", "left", "-fill", "both", "-expand", 1);
    y.bagla(liste, "<ButtonPress-1>", [this](tk::Olay& e) { _liste_bas(e); });
    y.bagla(liste, "<B1-Motion>", [this](tk::Olay& e) { _liste_hareket(e); });
    y.bagla(liste, "<ButtonRelease-1>", [this](tk::Olay& e) { _liste_birak(e); });
    y.bagla(liste, "<Double-1>", [this](tk::Olay& e) { _liste_cift(e); });
    y.bagla(liste, "<Button-3>", [this](tk::Olay& e) { _liste_sag_tik(e); });
    // Row backgrounds, separators and the room for names depend on the canvas width, and the drawn
    // range on its height, so a resize needs a full redraw.
    y.bagla(liste, "<Configure>", [this](tk::Olay&) { _liste_ciz(); });
    y.tekerlek_kaydet(liste);

    const std::string alt = p + ".alt";
    y.cagir("frame", alt, "-background", PANEL_BG);
    gizle_dugmesi = alt + ".gizle";
    // Tk has already stored the new check state in the variable when -command runs, so the
    // callback has only to redraw.
    y.cagir("ttk::checkbutton", gizle_dugmesi, "-text", "Dizilenleri gizle", "-variable", n.sadece_yerlesen_var,
            "-style", "Panel.TCheckbutton", "-command", y.geri_cagri(gizle_dugmesi, [this] { _liste_ciz(); }));
    y.cagir("pack", gizle_dugmesi, "-side", "left");
    tamamla_dugmesi = alt + ".tamamla";
    y.cagir("button", tamamla_dugmesi, "-text", "Tümünü tamamla", "-font", tk::liste("Segoe UI", 8), "-relief",
            "groove", "-bd", 1, "-background", "white", "-padx", 1, "-command",
            y.geri_cagri(tamamla_dugmesi, [this] { _tumunu_tamamla(); }));
    y.cagir("pack", tamamla_dugmesi, "-side", "right");
    // The tooltip object is moved into dugmeler with its button, as it would otherwise end with
    // this statement.
    dugmeler.push_back(AracDugmesi{tamamla_dugmesi, "",
                                   std::make_unique<nest_arayuz::Ipucu>(
                                       y, tamamla_dugmesi,
                                       "Yuvada planlanandan fazla dizilen parçaların planlanan adedini dizilen adede tamamlar")});
    // The bottom bar is packed before the list so that a short pane keeps it.
    y.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-padx", 2, "-pady", 2);
    y.cagir("pack", cer, "-fill", "both", "-expand", 1);

    // The variable belongs to the window, which may outlive the panel.
    n.ara_var.izle([this, canli = std::weak_ptr<bool>(canli_)](const std::string&) {
        if (!canli.expired()) _liste_ciz();
    });
    // The window holds this hook, and it captures this; the destructor clears it again.
    n.resimleri_bosalt = [this] { resimleri_bosalt(); };
    // Runs when a background thumbnail is done. The redraw asks _kucuk_resim for the same picture
    // once more, and this time it is found in place of the empty one.
    _arka_resimler.hazir = [this] { _liste_ciz(); };
    // Counterpart of the call in the destructor, which passes true as the last argument.
    panel_kaydet(n, this, nullptr, false);
}

// Cuts the ties that could call back into a dead panel. Resetting canli_ expires the weak pointer
// held by the search watcher, which then does nothing, and the pending idle check is cancelled
// because its lambda holds this. The keypad and the tooltip are closed here as well.
SolPanel::~SolPanel() {
    canli_.reset();
    panel_kaydet(n, this, nullptr, true);
    n.resimleri_bosalt = nullptr;
    adet_duzenleyici.reset();
    _liste_denetim.iptal();
    _liste_ipucu(nullptr, "");
}

// ------------------------------------------------------------ drawing

const tk::Resim& SolPanel::_kucuk_resim(int tur, int boyut) {
    // The size asked for is multiplied by K() and cut to whole pixels: 48 at 1.25 gives 60. The
    // pixel size is part of the cache key, so another K() leads to a new picture instead of a
    // stretched one.
    const int px = static_cast<int>(boyut * K());
    const auto& p = n.is_->parcalar.at(static_cast<std::size_t>(tur));
    const auto anahtar = std::make_pair(static_cast<const Parca*>(p.get()), px);
    // The entry holds a shared pointer to its part, so the address in the key cannot be reused by
    // another part while the entry exists. A part changed in place keeps its key, and its old
    // picture is returned until the entry is removed.
    if (auto it = _resimler.find(anahtar); it != _resimler.end() && it->second.first == p) return it->second.second;
    platform::RgbaResim r;
    // Only outlines with more points than the limit go to the worker; simpler ones are drawn at
    // once further down. The key joins address and pixel size, and the lambda owns a copy so that
    // edits to the part cannot touch data in use on the worker.
    if (nokta_sayisi(*p) > ARKA_RESIM_NOKTASI) {
        // Drawn on a worker from a copy; an empty place until it is ready.
        std::optional<platform::RgbaResim> hazir = _arka_resimler.al(
            std::to_string(reinterpret_cast<std::uintptr_t>(p.get())) + ":" + std::to_string(px), p,
            [kopya = *p, px] { return kucuk_resim_pikselleri(kopya, px); });
        // The placeholder is returned without an entry in _resimler, so a later draw asks for the
        // real picture again. One empty image per pixel size is shared by the parts that are
        // waiting.
        if (!hazir) {
            auto b = _bos_resimler.find(px);
            if (b == _bos_resimler.end()) {
                const platform::RgbaResim bos = bos_resim(px);
                b = _bos_resimler.emplace(px, y.rgba_resmi(bos.genislik, bos.yukseklik, bos.piksel)).first;
            }
            return b->second;
        }
        // A picture that could not be made keeps the empty place.
        r = hazir->genislik > 0 ? std::move(*hazir) : bos_resim(px);
    } else {
        r = kucuk_resim_pikselleri(*p, px);
    }
    auto& yer = _resimler[anahtar];
    yer = {p, y.rgba_resmi(r.genislik, r.yukseklik, r.piksel)};
    return yer.second;
}

// Clears the canvas and draws it anew from the job, the search text, the sort key and the hide
// switch. It also sets _liste_gorunen and _liste_araligi, which the hit test and the scroll check
// read, so a change to the parts has to be followed by a redraw before the mouse is handled again.
// Rows are laid out in base units and scaled together at the end.
void SolPanel::_liste_ciz() {
    ++cizim_sayisi;
    const double k = K();
    y.cagir(liste, "delete", "all");
    const Is& is_ = *n.is_;
    const std::vector<int> yerlesen = is_.yerlesen_sayisi();
    _liste_gorunen = liste_turleri(is_, yerlesen, n.ara_var.al(), _liste_sirasi, n.sadece_yerlesen_var.al());
    // A canvas that is not laid out yet reports a width of 1, so the floor of 200 base units keeps
    // the name column usable on the first draw.
    const double W = std::max(y.cagir("winfo", "width", liste).ondalik() / k, 200.0);
    // h stays in pixels while ust is in base units, which is why satir_araligi is given k as well.
    const double h = std::max(y.cagir("winfo", "height", liste).ondalik(), 1.0);
    const double ust = y.cagir(liste, "canvasy", 0).ondalik() / k;
    _liste_araligi = satir_araligi(ust, h, k, static_cast<int>(_liste_gorunen.size()));
    const auto normal = tk::liste("Segoe UI", 9);
    const auto kalin = tk::liste("Segoe UI", 9, "bold");
    const YaziTipi ad_yazisi{"Segoe UI", 9, "bold"};
    // r is the place in the shown list and t the index of the part in the job. They differ as soon
    // as a search, a sort or the hide switch is on, so y positions use r and part lookups, counts
    // and tags use t. Both ends of the range are drawn.
    for (int r = _liste_araligi.first; r <= _liste_araligi.second; ++r) {
        const int t = _liste_gorunen[static_cast<std::size_t>(r)];
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
        const double yy = r * SATIR_Y;
        const int nn = yerlesen[static_cast<std::size_t>(t)];
        // The colours come from three things: whether the row is selected, the planned quantity
        // and the placed count. An empty fill means that no background is drawn.
        const SatirRengi rn = satir_rengi(n.liste_secili.contains(t), p.adet, nn);
        if (!rn.dolgu.empty())
            y.cagir(liste, "create", "rectangle", 0, yy, W, yy + SATIR_Y, "-fill", rn.dolgu, "-outline", "");
        y.cagir(liste, "create", "rectangle", 5, yy + 25, 19, yy + 39, "-outline", "#475569", "-fill", "white",
                "-width", 1);
        if (n.liste_isaretli.contains(t))
            y.cagir(liste, "create", "line", 8, yy + 32, 11, yy + 36, 17, yy + 27, "-fill", "#1D4ED8", "-width", 2);
        // Scaling a canvas moves the anchor of an image but does not resize its pixels, so the
        // thumbnail already has to come in its final size.
        y.cagir(liste, "create", "image", 24, yy + 6, "-anchor", "nw", "-image", _kucuk_resim(t), "-tags",
                "olcekleme_disi");
        // Text is not resized by the canvas scale either, so the room for the name is given in
        // pixels. The name starts at 82 and 6 units stay free on the right: with W 214 and k 1.25
        // that is 126 * 1.25 = 157.5 pixels.
        const std::string ad = sigdir_metin(y, p.ad, ad_yazisi, (W - 88) * k);
        const std::string etiket = "ad" + std::to_string(t);
        y.cagir(liste, "create", "text", 82, yy + 4, "-anchor", "nw", "-text", tk::Ham{ad}, "-font", kalin, "-fill",
                "#111827", "-tags", etiket);
        // Only a name that had to be shortened gets a tooltip. The callback owns a copy of the
        // full name because it runs later, when the part may be gone.
        if (ad != p.ad) {
            const std::string tam = p.ad;
            // Tk replaces %X and %Y with the pointer's screen position, and these arrive as the
            // two arguments that place the tooltip.
            y.cagir(liste, "bind", etiket, "<Enter>",
                    y.geri_cagri(liste, [this, tam](const tk::Argumanlar& a) {
                        tk::Olay e;
                        if (a.size() >= 2) {
                            e.kok_x = std::atoi(a[0].c_str());
                            e.kok_y = std::atoi(a[1].c_str());
                        }
                        _liste_ipucu(&e, tam);
                    }, tk::Ham{"%X"}, tk::Ham{"%Y"}));
            y.cagir(liste, "bind", etiket, "<Leave>",
                    y.geri_cagri(liste, [this] { _liste_ipucu(nullptr, ""); }));
        }
        y.cagir(liste, "create", "text", 82, yy + 23, "-anchor", "nw", "-text", olcu_metni(p.genislik, p.yukseklik),
                "-font", normal, "-fill", "#374151");
        y.cagir(liste, "create", "text", 82, yy + 43, "-anchor", "nw", "-text", "Adet", "-font", normal, "-fill",
                "#374151");
        // _liste_bas opens the keypad over this same rectangle, 114 to 154 across and 41 to 59
        // down in the row, so the numbers have to change in both places.
        y.cagir(liste, "create", "rectangle", 114, yy + 41, 154, yy + 59, "-fill", "white", "-outline", "#94A3B8");
        y.cagir(liste, "create", "text", 134, yy + 50, "-text", tk::Ham{std::to_string(p.adet)}, "-font", kalin,
                "-fill", "#111827", "-tags", "adet" + std::to_string(t));
        y.cagir(liste, "create", "text", 160, yy + 43, "-anchor", "nw", "-text",
                "dizilen " + std::to_string(nn), "-font", rn.kalin ? kalin : normal, "-fill", rn.yazi);
        y.cagir(liste, "create", "line", 0, yy + 63, W, yy + 63, "-fill", "#E5E7EB", "-width", 1);
    }
    // Runs after the last item is drawn, since it moves only items that exist. At k 1.25 the left
    // edge of the quantity box goes from 114 to 142.5.
    if (k != 1.0) y.cagir(liste, "scale", "all", 0, 0, k, k);
    // The region covers the whole shown list and not just the drawn rows, so the scrollbar shows
    // the true length and rows not drawn yet can be reached. An empty list still gets a height of
    // 1.
    y.cagir(liste, "configure", "-scrollregion",
            tk::liste(0, 0, y.cagir("winfo", "width", liste).tam(),
                      std::max(static_cast<double>(_liste_gorunen.size()) * SATIR_Y * k, 1.0)));
    y.cagir(parca_baslik, "configure", "-text", parca_basligi(is_, yerlesen, n.liste_secili.size()));
    y.cagir(grup_etiketi, "configure", "-text", grup_metni(_liste_gorunen.size()));
    // The empty-list panel: the import links over the whole canvas (the
    // part sources' own start panel when they registered one).
    const bool bos = is_.parcalar.empty();
    // A registered start panel is told the state on each redraw, "1" for an empty job and "0"
    // otherwise, and the built-in panel below is then not used. The test looks at the job's parts,
    // so a search without hits does not count as empty.
    if (komut_var("_bos_liste_goster")) {
        komut_calistir(n, "_bos_liste_goster", {liste, bos ? "1" : "0"});
        return;
    }
    // Built once, at the first redraw with an empty job, and afterwards only placed or hidden. Its
    // path is a sibling of the canvas, and -in puts it over the canvas area.
    if (bos && _bos_panel.empty()) {
        _bos_panel = liste + "_bos";
        y.cagir("frame", _bos_panel, "-background", "white");
        y.cagir("label", _bos_panel + ".m", "-text", "Henüz hiçbir parça eklenmedi.", "-background", "white",
                "-foreground", "#6B7280", "-font", tk::liste("Segoe UI", 9));
        y.cagir("pack", _bos_panel + ".m", "-pady", tk::liste(40, 8));
        const std::vector<std::pair<std::string, std::string>> baglar = {
            {"Çizimlerden parça içe aktar (DXF)…", "_dxf_ekle"}, {"Standart parça ekle…", "_standart_parca"}};
        int i = 0;
        for (const auto& [etiket, ad] : baglar) {
            const std::string b = _bos_panel + ".b" + std::to_string(i++);
            y.cagir("label", b, "-text", etiket, "-background", "white", "-foreground", BASLIK_MAVI, "-font",
                    tk::liste("Segoe UI", 9, "underline"), "-cursor", "hand2");
            y.cagir("pack", b, "-pady", 2);
            // The name is copied into the lambda because the table it comes from ends with this
            // block.
            y.bagla(b, "<Button-1>", [this, ad = ad](tk::Olay&) {
                auto& kk = parca_komutlari();
                if (auto it = kk.find(ad); it != kk.end()) it->second(n, {});
            });
        }
    }
    // Geometry calls are made only when the state changes, not on each redraw.
    if (bos != _bos_gosteriliyor && !_bos_panel.empty()) {
        if (bos) y.cagir("place", _bos_panel, "-in", liste, "-x", 0, "-y", 0, "-relwidth", 1, "-relheight", 1);
        else y.cagir("place", "forget", _bos_panel);
        _bos_gosteriliyor = bos;
    }
}

// ------------------------------------------------------------ scrolling, rows

void SolPanel::_liste_kaydi(const std::string& a, const std::string& b) {
    // With its own -yscrollcommand callback in place the canvas no longer moves the bar by itself,
    // so the fractions are passed on here.
    y.cagir(kay, "set", a, b);
    // At most one check waits at a time, so a burst of scroll steps ends in a single check.
    // Running it when idle also keeps the redraw out of the canvas's own scroll callback.
    if (!_liste_denetim.bekliyor()) _liste_denetim = y.bosta([this] { _liste_gorunur_denetle(); });
}

// Redraws only when a visible row lies outside the drawn range. With rows 0 to 12 drawn, a view of
// 5 to 11 costs nothing, while 7 to 13 leads to a redraw.
void SolPanel::_liste_gorunur_denetle() {
    const int sayi = static_cast<int>(_liste_gorunen.size());
    if (sayi == 0) return;
    const double k = K();
    const double ust = y.cagir(liste, "canvasy", 0).ondalik() / k;
    const int g0 = static_cast<int>(std::floor(ust / SATIR_Y));
    const double h = std::max(y.cagir("winfo", "height", liste).ondalik(), 1.0);
    // Limited to the last row, since otherwise a view reaching past the end of the list would look
    // undrawn at each scroll step.
    const int g1 = std::min(sayi - 1, static_cast<int>(std::floor((ust + h / k) / SATIR_Y)));
    if (g0 < _liste_araligi.first || g1 > _liste_araligi.second) _liste_ciz();
}

// Turns window pixels into base units: canvasx and canvasy add the scroll offset, and the division
// undoes the scaling done at the end of _liste_ciz.
std::pair<double, double> SolPanel::_temel(int ex, int ey) {
    return {y.cagir(liste, "canvasx", ex).ondalik() / K(), y.cagir(liste, "canvasy", ey).ondalik() / K()};
}

// Gives the part index, not the row number, of the row under a window point, and nothing above the
// first row or below the last. It reads the list left by the last draw.
std::optional<int> SolPanel::_liste_satir(int ex, int ey) {
    const auto [bx, by] = _temel(ex, ey);
    const int r = static_cast<int>(std::floor(by / SATIR_Y));
    if (r >= 0 && r < static_cast<int>(_liste_gorunen.size())) return _liste_gorunen[static_cast<std::size_t>(r)];
    return std::nullopt;
}

// Closes the tooltip that is open and then shows a new one, so there is at most one. A null event
// or an empty text only closes, which is how the leave binding and the destructor use it.
void SolPanel::_liste_ipucu(const tk::Olay* e, const std::string& metin) {
    if (_ipucu_p) {
        // A Tk error while closing is ignored so that the stored path is cleared in either case.
        try {
            if (y.var_mi(*_ipucu_p)) y.cagir("destroy", *_ipucu_p);
        } catch (const TkHatasi&) {
        }
        _ipucu_p.reset();
    }
    if (!e || metin.empty()) return;
    const std::string p = liste + ".ipucu";
    y.cagir("toplevel", p);
    y.cagir("wm", "overrideredirect", p, 1);
    // The offset keeps the tooltip from opening under the pointer, where it would cause a leave
    // event on the name and close at once. A pointer at 500, 300 gives +512+316.
    y.cagir("wm", "geometry", p, "+" + std::to_string(e->kok_x + 12) + "+" + std::to_string(e->kok_y + 16));
    y.cagir("label", p + ".l", "-text", tk::Ham{metin}, "-background", "#FFFFE0", "-relief", "solid",
            "-borderwidth", 1, "-font", tk::liste("Segoe UI", 9), "-padx", 4, "-pady", 2);
    y.cagir("pack", p + ".l");
    _ipucu_p = p;
}

// ------------------------------------------------------------ list commands

void SolPanel::_liste_sirala(std::optional<std::string> anahtar) {
    _liste_sirasi = std::move(anahtar);
    _liste_ciz();
}

// The number passed on is that of the job's parts, so rows hidden by the search or the hide switch
// are counted in too.
void SolPanel::_tumunu_isaretle() {
    n.liste_isaretli = tumunu_isaretle(n.liste_isaretli, static_cast<int>(n.is_->parcalar.size()));
    _liste_ciz();
}

void SolPanel::_ters_isaretle() {
    n.liste_isaretli = ters_isaretle(n.liste_isaretli, static_cast<int>(n.is_->parcalar.size()));
    _liste_ciz();
}

// The ticks are replaced by the result of the filter, not added to it; the selection stays as it
// is.
void SolPanel::_liste_filtre_sec(const std::string& tur) {
    n.liste_isaretli = filtre_isaretle(*n.is_, n.is_->yerlesen_sayisi(), tur);
    _liste_ciz();
}

// Joins selected and ticked types. Only when both are empty do the placements selected on the
// active sheet count, turned into their part types; an index outside the sheet is skipped, and
// several copies of a type give one entry.
std::set<int> SolPanel::_secili_turler() const {
    std::set<int> s = n.liste_secili;
    s.insert(n.liste_isaretli.begin(), n.liste_isaretli.end());
    if (s.empty())
        if (const Levha* l = n.levha())
            for (int i : n.tv.secili)
                if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size())
                    s.insert(l->parcalar[static_cast<std::size_t>(i)].tur);
    return s;
}

// Tries to add one copy of each selected or ticked type to the active sheet, opening a sheet first
// if there is none. A type that cannot be placed or finds no room is passed over and the others
// still go on. Selected placements on the sheet do not count here, unlike in _secili_turler.
void SolPanel::_secileni_aktif_levhaya() {
    // The part types selected or ticked in the list, as the list's other
    // commands take them.
    std::set<int> turler = n.liste_secili;
    turler.insert(n.liste_isaretli.begin(), n.liste_isaretli.end());
    if (turler.empty()) {
        n.log("Önce listeden parça seçin.");
        return;
    }
    // The bases of the sheet's costly parts and of the ones added are made
    // on the worker first (given up, not even an empty sheet is added).
    if (!n.sekilleri_hazirla(n.levha(), turler)) return;
    if (!n.levha()) {
        // Without a stock plate there is nothing to open a sheet from, so the command ends with
        // nothing changed.
        if (n.is_->stoklar.empty()) return;
        // A new empty sheet of the first plate in use: an undo step of its own.
        bos_levha_ac(n);
    }
    // Fetched only now because the sheet may just have been opened above.
    Levha* l = n.levha_yaz();
    if (!l) return;
    // The undo state is saved before the first placement, so one undo step covers the whole batch.
    n._kaydet_geri();
    n.motor->gerekirse_yenile();
    // Types the engine cannot place are listed as the automatic run lists them.
    const std::vector<int> secili(turler.begin(), turler.end());
    const std::optional<std::string> disarida = n.motor->yerlestirilemez_notu(secili);
    if (disarida) n.log("⚠ " + *disarida);
    for (int t : turler) {
        if (t < 0 || static_cast<std::size_t>(t) >= n.is_->parcalar.size()) continue;
        Parca& p = *n.is_->parcalar[static_cast<std::size_t>(t)];
        if (!n.motor->yerlestirilebilir(t)) continue;
        if (!n.motor->tek_ekle(*l, t)) {
            n.log(p.ad + ": aktif levhada yer yok.");
            continue;
        }
        // Raises the plan when more copies lie on the sheets than planned: planned 3 and placed 4
        // gives 4, while planned 5 stays 5. The count is taken afresh after each placement.
        p.adet = std::max(p.adet, n.is_->yerlesen_sayisi()[static_cast<std::size_t>(t)]);
    }
    n._degisiklik();
}

// Takes the text typed in the keypad. Text that gives no number, or the number already set,
// returns before the undo state is saved, so it leaves no empty undo step.
void SolPanel::_adet_kaydet(const std::shared_ptr<Parca>& p, const std::string& metin) {
    const std::optional<int> yeni = adet_oku(metin);
    if (!yeni || *yeni == p->adet) return;
    // The part type may have left the job while the keypad was open.
    if (std::find(n.is_->parcalar.begin(), n.is_->parcalar.end(), p) == n.is_->parcalar.end()) return;
    n._kaydet_geri();
    p->adet = *yeni;
    n.log(p->ad + ": adet " + std::to_string(*yeni));
    n._degisiklik();
}

// Asks before it deletes the selected and ticked types. The set is a copy, so the deletion may
// change the window's own selection while it works through it.
void SolPanel::_parca_sil() {
    std::set<int> s = n.liste_secili;
    s.insert(n.liste_isaretli.begin(), n.liste_isaretli.end());
    if (s.empty()) {
        if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "info", "Bilgi", "Silinecek parçayı seçin veya işaretleyin.");
        return;
    }
    if (!n.kutular.evet_mi(n.pen(), "Sil",
                           t_doldur("{0} parça türü ve yerleşimlerdeki kopyaları silinsin mi?",
                                    {std::to_string(s.size())})))
        return;
    n._parcalari_sil(s);
}

// Takes placements off the active sheet, or off all sheets when tum is true, and leaves the part
// types in the list. turler can be the window's own selection or tick set, so neither may be
// changed before the loop has ended.
void SolPanel::_parcalari_kaldir(const std::set<int>& turler, bool tum) {
    if (turler.empty()) return;
    n._kaydet_geri();
    int kaldirilan = 0;
    auto& lv = n.is_->levhalar;
    for (std::size_t i = 0; i < lv.size(); ++i) {
        if (!tum && static_cast<int>(i) != n.tv.aktif) continue;
        Levha& l = lv[i];
        std::vector<Yerlesim> kalan;
        // Maps the old index of each kept placement to its new one. Removing type 4 from
        // placements of types 4, 7, 4, 9 keeps 7 and 9 and gives 1 to 0 and 3 to 1. The sheet
        // receives the map after its list has been replaced.
        std::map<int, int> esle;
        for (std::size_t j = 0; j < l.parcalar.size(); ++j) {
            if (turler.contains(l.parcalar[j].tur)) {
                ++kaldirilan;
                continue;
            }
            esle[static_cast<int>(j)] = static_cast<int>(kalan.size());
            kalan.push_back(l.parcalar[j]);
        }
        l.parcalar = std::move(kalan);
        l.indeksleri_esle(esle);
    }
    // Drops each sheet without placements, including one that was already empty before this
    // command.
    lv.erase(std::remove_if(lv.begin(), lv.end(), [](const Levha& l) { return l.parcalar.empty(); }), lv.end());
    // The size is made an int before 1 is taken off, so with no sheet left the active index
    // becomes -1 instead of wrapping round. With two sheets left, an active index of 2 becomes 1.
    n.tv.aktif = std::min(n.tv.aktif, static_cast<int>(lv.size()) - 1);
    // Selected placements are held by index, and those indices no longer fit the shortened lists.
    n.tv.secili.clear();
    n.log(std::to_string(kaldirilan) + " yerleşim kaldırıldı (" + (tum ? "tüm yerleşimlerden" : "geçerli yerleşimden") +
          "); parçalar listeye döndü.");
    n._tumunu_yenile();
}

// Collects the types in scope and deletes those without a placed copy. "gecerli" means type t, or
// the list selection when t is negative; "secili" means the selected types, with t as the
// fallback; other values take the whole list.
void SolPanel::_dizilmemisleri_sil(const std::string& kapsam, int t) {
    std::set<int> kap;
    if (kapsam == "gecerli") {
        if (t >= 0) kap = {t};
        else kap = n.liste_secili;
    } else if (kapsam == "secili") {
        kap = _secili_turler();
        if (kap.empty() && t >= 0) kap = {t};
    } else {
        for (int i = 0; i < static_cast<int>(n.is_->parcalar.size()); ++i) kap.insert(i);
    }
    // The scope only proposes types. With a scope of 0, 1 and 2 and placed counts of 0, 3 and 0,
    // types 0 and 2 are deleted and type 1 stays.
    const std::vector<int> yer = n.is_->yerlesen_sayisi();
    std::set<int> sil;
    for (int i : kap)
        if (i >= 0 && static_cast<std::size_t>(i) < yer.size() && yer[static_cast<std::size_t>(i)] == 0) sil.insert(i);
    if (sil.empty()) {
        if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "info", "Sil", "Kapsamda dizilmemiş parça yok.");
        return;
    }
    if (!n.kutular.evet_mi(n.pen(), "Sil",
                           t_doldur("{0} dizilmemiş parça listeden silinsin mi?", {std::to_string(sil.size())})))
        return;
    n._parcalari_sil(sil);
    n.log(std::to_string(sil.size()) + " dizilmemiş parça silindi.");
}

// An empty set ends before the question is asked, and a refusal changes nothing. After the
// deletion the sheets left without placements are dropped too, and the window is refreshed last so
// that it shows the final state.
void SolPanel::_tumunden_kaldir_sil(const std::set<int>& turler) {
    if (turler.empty()) return;
    if (!n.kutular.evet_mi(n.pen(), "Kaldır ve sil",
                           t_doldur("{0} parça tüm yerleşimlerden kaldırılıp listeden silinsin mi?",
                                    {std::to_string(turler.size())})))
        return;
    n._parcalari_sil(turler);
    auto& lv = n.is_->levhalar;
    lv.erase(std::remove_if(lv.begin(), lv.end(), [](const Levha& l) { return l.parcalar.empty(); }), lv.end());
    n._tumunu_yenile();
}

// Raises planned quantities to the placed counts and never lowers one: planned 3, 5, 2 with placed
// 4, 5, 1 becomes 4, 5, 2, reported as one part.
void SolPanel::_tumunu_tamamla() {
    const std::vector<int> yer = n.is_->yerlesen_sayisi();
    int say = 0;
    // Counted before anything is changed, so that a job with nothing to raise gets a message and
    // no undo step.
    for (std::size_t t = 0; t < yer.size(); ++t) say += yer[t] > n.is_->parcalar[t]->adet ? 1 : 0;
    if (say == 0) {
        n.log("Planlanandan fazla dizilmiş parça yok.");
        return;
    }
    n._kaydet_geri();
    for (std::size_t t = 0; t < yer.size(); ++t)
        n.is_->parcalar[t]->adet = std::max(n.is_->parcalar[t]->adet, yer[t]);
    n.log("Tümünü tamamla: " + std::to_string(say) + " parçanın planlanan adedi dizilen adede çıkarıldı.");
    n._degisiklik();
}

// ------------------------------------------------------------ mouse

void SolPanel::_liste_bas(const tk::Olay& e) {
    const std::optional<int> t = _liste_satir(e.x, e.y);
    // Forgets an earlier drag first, so a press on free space or on the quantity box cannot go on
    // with it.
    _liste_surukle.reset();
    if (!t) {
        // A press below the last row clears the selection but leaves the ticks alone.
        n.liste_secili.clear();
        _liste_ciz();
        return;
    }
    const auto [bx, by] = _temel(e.x, e.y);
    const int r = static_cast<int>(std::floor(by / SATIR_Y));
    // The height within the row, which together with bx decides whether the tick box, the quantity
    // box or the rest of the row was hit.
    const double yy = by - r * SATIR_Y;
    switch (satir_bolgesi(bx, yy)) {
    case SatirBolgesi::isaret:
        // erase returns 0 when the type was not ticked, so this one line toggles the tick. The
        // selection is left as it was.
        if (!n.liste_isaretli.erase(*t)) n.liste_isaretli.insert(*t);
        break;
    case SatirBolgesi::adet: {
        n.liste_secili = {*t};
        _liste_ciz();
        // The shared pointer keeps the part alive while the keypad is open; _adet_kaydet then
        // checks whether it is still in the job.
        const std::shared_ptr<Parca> p = n.is_->parcalar[static_cast<std::size_t>(*t)];
        const double k = K();
        // The old keypad has to go first: the new one is built before the assignment, so the two
        // would otherwise exist at the same time.
        adet_duzenleyici.reset();
        adet_duzenleyici = std::make_unique<AdetDuzenleyici>(
            y, liste, 114 * k, (r * SATIR_Y + 41) * k, 154 * k, (r * SATIR_Y + 59) * k, p->adet,
            [this, p](const std::string& m) { _adet_kaydet(p, m); });
        // Leaves before the drag is prepared, so the quantity box cannot be used to pull a part
        // onto the sheet.
        return;
    }
    case SatirBolgesi::satir:
        // In Tk's state mask 1 is Shift and 4 is Control. Either one toggles this row within the
        // selection; a plain press makes it the only one.
        if (e.durum & (1 | 4)) {
            if (!n.liste_secili.erase(*t)) n.liste_secili.insert(*t);
        } else {
            n.liste_secili = {*t};
        }
        break;
    }
    // Only prepares a drag. It stays inactive until _liste_hareket sees enough movement, and it
    // keeps screen coordinates because the pointer will leave this canvas.
    _liste_surukle = Surukle{*t, e.kok_x, e.kok_y, false};
    _liste_ciz();
}

namespace {

// A drag's pointer on the sheet canvas: the event's screen point in pixels
// of the canvas's window; none when the pointer is over another widget.
std::optional<std::pair<int, int>> tuval_noktasi(tk::Yorumlayici& y, const std::string& tuval, const tk::Olay& e) {
    // While the button is held Tk keeps sending the events to the list, so the widget under the
    // pointer has to be looked up. A pointer at 900, 400 over a canvas whose corner is at 300, 100
    // gives 600, 300.
    if (y.cagir("winfo", "containing", e.kok_x, e.kok_y).metin() != tuval) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(e.kok_x - y.cagir("winfo", "rootx", tuval).tam()),
                               static_cast<int>(e.kok_y - y.cagir("winfo", "rooty", tuval).tam())};
}

// The result tells whether a command was there to be called, not whether it achieved anything.
// _liste_birak uses it to choose between the registered tool and its own placement.
bool parca_komutu(NestPenceresi& n, const std::string& ad, const KomutBaglami& b) {
    auto& k = parca_komutlari();
    const auto it = k.find(ad);
    if (it == k.end() || !it->second) return false;
    it->second(n, b);
    return true;
}

}  // namespace

void SolPanel::_liste_hareket(const tk::Olay& e) {
    if (!_liste_surukle) return;
    Surukle& s = *_liste_surukle;
    // Horizontal and vertical movement are added up, and the sum has to pass 8: 5 and 3 is still a
    // click, 5 and 4 starts the drag. Once active, the drag stays so even if the pointer comes
    // back.
    if (!s.aktif && std::abs(e.kok_x - s.x) + std::abs(e.kok_y - s.y) > 8) {
        s.aktif = true;
        y.cagir(liste, "configure", "-cursor", "plus");
        y.cagir(n.tuval, "configure", "-cursor", "plus");
    }
    // Over the sheet canvas the part follows the pointer while the button
    // is held; elsewhere it keeps its last drawing.
    if (!s.aktif) return;
    if (const auto p = tuval_noktasi(y, n.tuval, e))
        parca_komutu(n, "_yapisik_surukle", KomutBaglami{s.tur, {}, (e.durum & 4) ? "ctrl" : "", p});
}

void SolPanel::_liste_birak(const tk::Olay& e) {
    // Copied and cleared before any command runs, so an event handled meanwhile finds no drag in
    // progress. The cursors are reset in each case, also after a plain click.
    const std::optional<Surukle> s = _liste_surukle;
    _liste_surukle.reset();
    y.cagir(liste, "configure", "-cursor", "");
    y.cagir(n.tuval, "configure", "-cursor", "arrow");
    if (!s || !s->aktif) return;
    const auto p = tuval_noktasi(y, n.tuval, e);
    if (!p) {
        // Dropped off the canvas: nothing is placed, and a part on the
        // cursor goes.
        parca_komutu(n, "_yapisik_iptal", KomutBaglami{s->tur, {}, {}});
        return;
    }
    // Dropped on the sheet canvas: the part-on-cursor tool when the window
    // has one, else one copy at the best free place of the active sheet.
    if (parca_komutu(n, "_yapisik_birak", KomutBaglami{s->tur, {}, (e.durum & 4) ? "ctrl" : "", p})) return;
    // _secileni_aktif_levhaya takes no argument and reads the window's selection, so the dragged
    // type is put there for the call and the user's selection is restored afterwards.
    const std::set<int> eski = n.liste_secili;
    n.liste_secili = {s->tur};
    _secileni_aktif_levhaya();
    n.liste_secili = eski;
    _liste_ciz();
}

// Does nothing below the last row or when no edit command is registered. The first press of the
// double click has already gone through _liste_bas.
void SolPanel::_liste_cift(const tk::Olay& e) {
    const std::optional<int> t = _liste_satir(e.x, e.y);
    if (!t) return;
    auto& k = parca_komutlari();
    if (auto it = k.find("_parca_duzenle"); it != k.end()) it->second(n, KomutBaglami{*t, {}, {}});
}

void SolPanel::_liste_sag_tik(const tk::Olay& e) {
    const std::optional<int> tt = _liste_satir(e.x, e.y);
    if (!tt) return;
    const int t = *tt;
    // A right click on a row outside the selection makes that row the only one selected; on a
    // selected row the whole selection is kept, so the menu can act on several parts.
    if (!n.liste_secili.contains(t)) {
        n.liste_secili = {t};
        _liste_ciz();
    }
    // A snapshot of selected and ticked types. The menu entries copy it, so they act on the state
    // at the right click even if the selection changes before the choice is made.
    std::set<int> secili = n.liste_secili;
    secili.insert(n.liste_isaretli.begin(), n.liste_isaretli.end());
    using Oge = std::pair<std::string, std::function<void()>>;
    // Gives an empty function for a name that is not registered, which ekle turns into a greyed
    // entry. The name is looked up again at the click.
    auto komut = [this](const std::string& ad, KomutBaglami b) -> std::function<void()> {
        auto& k = parca_komutlari();
        if (!k.contains(ad)) return {};
        return [this, ad, b] {
            auto& kk = parca_komutlari();
            if (auto it = kk.find(ad); it != kk.end()) it->second(n, b);
        };
    };
    // The menu is built anew for each right click because its entries carry t and secili. The last
    // one is kept until the next right click and destroyed then, so menus do not pile up.
    if (!son_menu.empty() && y.var_mi(son_menu)) y.cagir("destroy", son_menu);
    son_menu = pencere_menusu(
        y, n,
        {Oge{"Bu parçayla doldur…", komut("_bu_parcayla_doldur", {t, {}, {}})},
         Oge{"Bu parçayı düzenle…", komut("_parca_duzenle", {t, {}, {}})},
         Oge{"En iyi açıya döndür", komut("_parca_aci", {t, secili, "en_iyi"})},
         Oge{"90° döndür", komut("_parca_aci", {t, secili, "90"})}, Oge{}});
    // Builds a submenu and hangs it into son_menu, which therefore has to exist already. Cascades
    // and entries appear in the order of these calls.
    auto alt = [&](const std::string& baslik, const std::vector<Oge>& ogeler) {
        const std::string m = pencere_menusu(y, n, ogeler);
        y.cagir(son_menu, "add", "cascade", "-label", baslik, "-menu", m);
    };
    alt("Dizilmemiş parçaları sil",
        {Oge{"Geçerli parça", [this, t] { _dizilmemisleri_sil("gecerli", t); }},
         Oge{"Seçili parçalar", [this, t] { _dizilmemisleri_sil("secili", t); }},
         Oge{"Tüm parçalar", [this, t] { _dizilmemisleri_sil("tumu", t); }}});
    alt("Bu parçayı kaldır", {Oge{"Geçerli yerleşimden", [this, t] { _parcalari_kaldir({t}, false); }},
                              Oge{"Tüm yerleşimlerden", [this, t] { _parcalari_kaldir({t}, true); }}});
    alt("İşaretli parçaları kaldır", {Oge{"Geçerli yerleşimden", [this, secili] { _parcalari_kaldir(secili, false); }},
                                      Oge{"Tüm yerleşimlerden", [this, secili] { _parcalari_kaldir(secili, true); }}});
    // Chooses the kind of entry: an empty label gives a separator, a label without an action a
    // disabled entry, and the rest a working command.
    auto ekle = [&](const std::string& etiket, std::function<void()> f) {
        if (etiket.empty()) y.cagir(son_menu, "add", "separator");
        else if (!f) y.cagir(son_menu, "add", "command", "-label", etiket, "-state", "disabled");
        else y.cagir(son_menu, "add", "command", "-label", etiket, "-command", y.geri_cagri(son_menu, [f] { f(); }));
    };
    ekle("Parça adedini değiştir…", komut("_adet_degistir", {t, {}, "gecerli"}));
    ekle("Telafiyi değiştir (dizilmemiş)…", komut("_telafi_degistir", {t, {}, "gecerli"}));
    ekle("Otomatik bölme (dizilmemiş)…", komut("_oto_bolme", {t, {}, {}}));
    ekle("", {});
    // The command is tested only for being registered; the wrapper then makes t the sole selection
    // before it runs the command.
    ekle("Sadece bu parçayı yuvala…", komut("_sadece_bu_parca", {t, {}, {}}) ? std::function<void()>([this, t] {
        n.liste_secili = {t};
        parca_komutlari().at("_sadece_bu_parca")(n, {t, {}, {}});
    }) : std::function<void()>());
    ekle("Levhayı bul", komut("_levhayi_bul", {t, {}, {}}));
    ekle("Metin işareti", komut("_metin_isareti", {t, secili, {}}));
    ekle("Özellikler (adet, öncelik, döndürme)…", komut("_parca_ozellik", {t, {}, {}}));
    // Offered only when n.kabuk is set; without it the entry is left out instead of being greyed.
    if (n.kabuk) ekle("Parça kütüphanesine ekle", komut("_kutuphaneye_ekle", {t, {}, {}}));
    ekle("", {});
    ekle("Çizimlerden parça içe aktar…", komut("_dxf_ekle", {}));
    ekle("Standart parça ekle…", komut("_standart_parca", {}));
    ekle("Dosya olarak kaydet (DXF)…", komut("_parca_dosyaya", {t, secili, {}}));
    ekle("", {});
    ekle("Sil", [this] { _parca_sil(); });
    // The popup takes screen coordinates, hence kok_x and kok_y and not the position within the
    // canvas.
    y.cagir("tk_popup", son_menu, e.kok_x, e.kok_y);
}

}  // namespace velmorak::nest
