// The editor window's side of the tools and commands: the ribbon with its
// menus and its command order for the search and the repeat, the hooks of
// the commands (number form, resize dialog, message boxes, save dialog,
// redraw), the status bar's typed entry and nudge step, the type icons and
// colour swatches, and the canvas overlays: rubber band, measurement and
// the click preview with its 40 ms timer.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cam/nest_cikti.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "editor/editor_diyalog.h"
#include "editor/editor_penceresi.h"
#include "tk/hata.h"
#include "ui/simge.h"

namespace velmorak {

namespace {

constexpr const char* PANEL_BG = "#F0F0F0";
constexpr const char* SARI = "#FDE047";
constexpr const char* CAMGOBEGI = "#22D3EE";
constexpr const char* YESIL = "#22C55E";
// The background of the active tool's buttons (ribbon and tool column).
constexpr const char* ARAC_VURGU = "#BFDBFE";

std::string tek_satir(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// The key the ribbon kit stores a command under.
std::string serit_anahtari(const std::string& metin) {
    std::string s = tek_satir(metin);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string iki(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", x == 0.0 ? 0.0 : x);
    return b;
}

std::string uc(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", x == 0.0 ? 0.0 : x);
    return b;
}

tk::Nesne duz_liste(const std::vector<double>& v) {
    std::vector<Tcl_Obj*> o;
    o.reserve(v.size());
    for (double d : v) o.push_back(Tcl_NewDoubleObj(d));
    return tk::Nesne(Tcl_NewListObj(static_cast<int>(o.size()), o.data()));
}

}  // namespace

std::string dxf_onerilen_ad(const std::string& ad) { return dosya_adi_temizle(ad, "cizim") + ".dxf"; }

// ------------------------------------------------------------------ hooks

void EditorPenceresi::komutlari_bagla() {
    auto grab_geri = [this](bool vardi) {
        if (vardi && !kapandi_ && y_.var_mi(pen)) try {
                y_.cagir("grab", "set", pen);
            } catch (const TkHatasi&) {
            }
    };
    auto grab_bizde = [this] { return y_.cagir("grab", "current").metin() == pen; };
    k.k.sor = [this, grab_geri, grab_bizde](const std::string& b, const Form_alanlari& a, const Json& d,
                                             const std::string& ac) {
        const bool vardi = grab_bizde();
        auto r = cizim_diyaloglari::sayilar(y_, pen, b, a, d, ac);
        grab_geri(vardi);
        return r;
    };
    k.k.boyut_sor = [this, grab_geri, grab_bizde](double w, double h, const Json& onceki) {
        const bool vardi = grab_bizde();
        auto r = cizim_diyaloglari::boyut_degistir(y_, pen, w, h, onceki);
        grab_geri(vardi);
        return r;
    };
    k.k.kucuk_sor = [this](double onceki) -> std::optional<double> {
        Form_alani a{"e", "Bu ölçüden (mm) küçük çizgileri seç\n(kutunun büyük kenarı):", "sayi", {}, 0.0};
        const auto r = k.k.sor("Küçükleri seç", {a}, Json{{"e", onceki}}, "");
        if (!r) return std::nullopt;
        return (*r)["e"].get<double>();
    };
    k.k.bilgi = [this](const std::string& b, const std::string& s) {
        y_.cagir("tk_messageBox", "-parent", pen, "-icon", "info", "-title", b, "-message", s);
    };
    k.k.kaydet_sor = [this](const std::string& ad) {
        return y_
            .cagir("tk_getSaveFile", "-parent", pen, "-title", "Çizimi DXF olarak kaydet", "-defaultextension", ".dxf",
                   "-filetypes", tk::Ham{"{DXF {*.dxf}}"}, "-initialfile", dxf_onerilen_ad(ad))
            .metin();
    };
    k.k.ciz = [this] { ciz(); };
    k.k.durum = [this] { durum_guncelle(); };
    k.k.tam_gorunum = [this] { tam_gorunum(); };
    k.k.arka_kilit = [this] { return arka_kilit_var.al(); };
    k.k.arac_degisti = [this] {
        for (const auto& [a, b] : arac_dugmeleri_)
            y_.cagir(b, "configure", "-relief", a == arac ? "sunken" : "flat", "-background",
                     a == arac ? ARAC_VURGU : PANEL_BG);
        araci_vurgula();
        if (y_.var_mi(tuval))
            y_.cagir(tuval, "configure", "-cursor", arac == "sec" ? "arrow" : arac == "kaydir" ? "fleur" : "tcross");
        if (arac == "filet" || arac == "pah" || arac == "kopru") komut_tk.ata(k.komut_var);
    };
}

// ------------------------------------------------------------------ ribbon

std::string EditorPenceresi::dugme(const std::string& ust, const std::string& simge, const std::string& metin,
                                   std::function<void()> komut, const std::string& menu, bool buyuk,
                                   const std::string& ipucu, std::function<bool()> kosul) {
    const bool kayitli = static_cast<bool>(komut);
    dialogs::SeritDugme& d = serit->dugme(ust, simge, metin, std::move(komut), menu, buyuk, ipucu, std::move(kosul));
    if (kayitli) {
        // Search names are lower-cased with Unicode rules ("İ" -> "i̇"); a
        // later button of the same name keeps the first place.
        const std::string ad = kucuk_harf(tek_satir(metin));
        if (std::none_of(komut_sirasi.begin(), komut_sirasi.end(), [&](const auto& k) { return k.first == ad; }))
            komut_sirasi.push_back({ad, serit_anahtari(metin)});
    }
    return d.cerceve;
}

void EditorPenceresi::serit_kur() {
    const std::string c = pen + ".serit";
    y_.cagir("frame", c, "-background", dialogs::SERIT_ARKA, "-height", static_cast<int>(100 * K_));
    y_.cagir("pack", c, "-fill", "x");
    y_.cagir("pack", "propagate", c, 0);
    serit = std::make_unique<dialogs::Serit>(y_, pen, c);
    dialogs::Serit& s = *serit;
    auto secili_var = [this] { return !m.secili.empty(); };
    auto kapali_secili = [this] {
        return std::any_of(m.ogeler.begin(), m.ogeler.end(),
                           [this](const EOge& o) { return o.kapali && m.secili.count(o.id); });
    };
    auto a = [this](const char* ad) { return [this, ad] { arac_sec(ad); }; };
    auto merkez = [this] {
        return std::pair{y_.cagir("winfo", "width", tuval).tam() / 2.0, y_.cagir("winfo", "height", tuval).tam() / 2.0};
    };

    std::string g = s.grup("Görüntü");
    dugme(g, "goruntu", "Görüntü", [this] { tam_gorunum(); }, {}, true, "Tam görünüm (F)");
    std::string col = s.sutun(g);
    dugme(col, "arti", "Yakınlaş", [this, merkez] { auto [x, yy] = merkez(); yakinlas(x, yy, 1.25); });
    dugme(col, "eksi", "Uzaklaş", [this, merkez] { auto [x, yy] = merkez(); yakinlas(x, yy, 0.8); });
    serit_araci("olc", dugme(col, "olcum", "Ölçüm", a("olc")));

    g = s.grup("Çizim");
    auto yeniden = [this] { ciz(); };
    const std::string sec_menu = s.menu_yap({{"Seç (Esc)", [this] { arac_sec("sec"); }, ""},
                                             {"Tümünü seç (Ctrl+A)", [this] { k._tumunu_sec(); }, ""},
                                             {"Seçimi ters çevir", [this] { k._secimi_ters(); }, ""},
                                             {"Aynı türdekileri seç (kes / işaret / tabaka)", [this] { k._ayni_tur(); }, ""},
                                             {},
                                             {"Açık çizgileri seç", [this] { k._acik_sec(); }, ""},
                                             {"Benzer şekilleri seç", [this] { k._benzer_sec(); }, ""},
                                             {"İç konturları seç", [this] { k._ic_dis_sec(true); }, ""},
                                             {"Dış konturları seç", [this] { k._ic_dis_sec(false); }, ""},
                                             {"Belli ölçüden küçükleri seç…", [this] { k._kucukleri_sec(); }, ""},
                                             {},
                                             {"Katman: tabaka kaldırma (ilk)", [this] { k._katman_sec("tabaka"); }, ""},
                                             {"Katman: markalama (son)", [this] { k._katman_sec("isaret"); }, ""},
                                             {"Katman: arka plan (kesilmez)", [this] { k._katman_sec("arka"); }, ""},
                                             {"Arka planı kilitle (seçilemez)", yeniden, arka_kilit_var.ad()},
                                             {},
                                             {"Izgara", yeniden, izgara_var.ad()},
                                             {"Uç noktalar", yeniden, uc_var.ad()},
                                             {"Yön okları", yeniden, ok_var.ad()}});
    serit_araci("sec", dugme(g, "sec", "Seç", a("sec"), sec_menu, true,
                             "Seçim. Alan: soldan sağa = tamamen içindekiler, sağdan sola = değenler"));
    col = s.sutun(g);
    serit_araci("cizgi", dugme(col, "a_cizgi", "Çizgi", a("cizgi")));
    serit_araci("daire", dugme(col, "a_daire", "Daire", a("daire")));
    serit_araci("yay", dugme(col, "a_yay", "Yay", a("yay")));
    col = s.sutun(g);
    serit_araci("dikdortgen", dugme(col, "a_dikdortgen", "Dikdörtgen", a("dikdortgen")));
    serit_araci("cokgen", dugme(col, "a_cokgen", "Çokgen", a("cokgen")));
    serit_araci("coklu", dugme(col, "a_coklu", "Çoklu çizgi", a("coklu")));
    serit_araci("yazi", dugme(g, "a_yazi", "Yazı\nekle", a("yazi"), {}, true, "Yazı ekle (eğri olarak)"));

    g = s.grup("Araçlar (düzenle)");
    col = s.sutun(g);
    serit_araci("bol", dugme(col, "bol", "Böl", a("bol"), {}, false, "Çizgiyi tıklanan noktadan böl"));
    serit_araci("klip", dugme(col, "klip", "Kırp", a("klip"), {}, false, "Kırp: tıklanan parçayı kesişimler arasında sil (R)"));
    serit_araci("uzat", dugme(col, "genislet", "Uzat", a("uzat"), {}, false, "Uzat: ucu ilk kesişime kadar uzat"));
    col = s.sutun(g);
    const std::string filet_menu = s.menu_yap({{"Köşe yuvarlat (filet)…", [this] { arac_sec("filet"); }, ""},
                                               {"Pah kır…", [this] { arac_sec("pah"); }, ""},
                                               {"Seçili konturların tüm köşelerini yuvarlat…", [this] { k._tum_koseler(); }, ""}});
    serit_araci("filet", dugme(col, "filet", "Filet", a("filet"), filet_menu, false, "Köşe yuvarlat"));
    serit_araci("pah", dugme(col, "pah", "Pah kır", a("pah"), {}, false, "Köşeye pah kır"));
    serit_araci("kopru", dugme(col, "kopru", "Köprü", a("kopru"), {}, false,
                                "Köprü: iki nokta ile malzeme şeridi bırak (şablon yazı adacıkları için)"));
    col = s.sutun(g);
    dugme(col, "sil", "Sil", [this] { k._sil(); }, {}, false, {}, secili_var);
    dugme(col, "birlestir_ed", "Birleştir", [this] { k._birlestir(); }, {}, false,
          "Seçili açık çizgileri uç uca birleştir (Ctrl+N / T)", secili_var);
    dugme(col, "ihracat", "Dışa aktar", [this] { k._ihracat(); });
    col = s.sutun(g);
    dugme(col, "dizi_ed", "Dizi", [this] { k._dizi(); }, {}, false, "Seçimden satır × sütun kopya");
    dugme(col, "kutup", "Kutupsal", [this] { k._kutup(); }, {}, false,
          m.mod_parca ? "Kutupsal dizi (merkez etrafında kopya)" : "Kutupsal dizi");
    dugme(col, "kenar", "Ofset", [this] { k._ofset_diyalog(); }, {}, false,
          "Konturu mm olarak büyüt (+) / küçült (−); seçim yoksa bütün parça. Dış hat ile delikler ters yönde değişir.");
    // Two-line labels stand as big buttons, so the group keeps the ribbon's height.
    dugme(g, "serbest", "Çizgilere\nayır", [this] { k._serbest_birak(); }, {}, true,
          "Seçili çoklu çizgileri tek tek düz çizgilere ayır", secili_var);
    const std::string iyilestir = s.menu_yap({{"Çok küçük çizgileri sil", [this] { k._kucukleri_sil(); }, ""},
                                              {"Çift (üst üste) çizgileri sil", [this] { k._ciftleri_sil(); }, ""},
                                              {"Pürüzsüzleştir / sadeleştir (seçili)…", [this] { k._sadelestir(); }, ""},
                                              {"Uçları birleştir (tümü)", [this] { k._birlestir(true); }, ""}});
    dugme(g, "optimize", "Çizimi\niyileştir", {}, iyilestir, true);
    const std::string sekil = s.menu_yap({{"Daireye çevir (çap gir)…", [this] { k._daireye_cevir(); }, ""},
                                          {"Dış kutuya (dikdörtgene) çevir", [this] { k._dikdortgene_cevir(); }, ""},
                                          {"Yön çevir (ters)", [this] { k._yon_cevir(); }, ""}});
    dugme(g, "sekil", "Şekli\ndeğiştir", {}, sekil, true, {}, kapali_secili);

    g = s.grup(m.mod_parca ? "Geometrik dönüşüm" : "Dönüştür");
    const std::string donustur = s.menu_yap({{"Taşı…", [this] { k._tasi_diyalog(); }, ""},
                                             {"Döndür…", [this] { k._dondur_diyalog(); }, ""},
                                             {"90° sola döndür", [this] { k._dondur(90); }, ""},
                                             {"90° sağa döndür", [this] { k._dondur(-90); }, ""},
                                             {},
                                             {"Yatay aynala", [this] { k._aynala(true); }, ""},
                                             {"Dikey aynala", [this] { k._aynala(false); }, ""},
                                             {},
                                             {"Orijine taşı (sol-alt köşe 0,0)", [this] { k._orijine(); }, ""}});
    dugme(g, "donustur", "Dönüştür", {}, donustur, true);
    col = s.sutun(g);
    dugme(col, "olcek", "Ölçek", [this] { k._olcek_diyalog(); }, {}, false, "Boyutu değiştir (seçim yoksa tümü)");
    if (m.mod_parca)
        dugme(col, "muhur", "Markala", [this] { k._muhur(); }, {}, false, "Seçili çizgileri işaretleme (markalama) yap");
    dugme(col, "tam_ekran", "Ekranı kapla", [this] {
        if (y_.cagir("wm", "attributes", pen, "-fullscreen").mantik())
            y_.cagir("wm", "attributes", pen, "-fullscreen", 0);
        else
            y_.cagir("wm", "attributes", pen, "-zoomed", y_.cagir("wm", "attributes", pen, "-zoomed").mantik() ? 0 : 1);
    }, {}, false, "Pencereyi ekranı kaplar / eski boyutuna döndürür (F11: tam ekran)");
    if (!m.mod_parca) {
        dugme(g, "tek_parca", "Tek parça\nyap", [this] { m._tek_parca(); }, {}, true,
              "Seçili çizgileri tek parça yap (Ctrl+P / W)", secili_var);
        dugme(g, "gruplandir", "Yeniden\ngrupla", [this] { m._yeniden_grupla(); }, {}, true,
              "Çizimdeki parçaları tanımla (Ctrl+G / E)");
        dugme(g, "kismi_sil", "Tanımı\nkaldır", [this] { m._tanim_sil(); }, {}, true,
              "Seçili parçaların tanımını kaldır (Q) — çizgiler kalır", [this] { return !m._secili_tanimlar().empty(); });
    }
    g = s.grup("Kaydet", true);
    dugme(g, "tamam", m.mod_parca ? "Kaydet" : "Tamam", [this] { tamam(); }, {}, true);
    dugme(g, "iptal", "İptal", [this] { iptal(); }, {}, true);
}

// The active tool's ribbon button keeps a light blue background until
// another tool starts (Escape and a right click start "sec"). The kit's
// hover colour shows while the pointer is over a button; leaving it puts the
// kit's plain background back, so the highlight is laid on again after that.
void EditorPenceresi::serit_araci(const std::string& ad, const std::string& cerceve) {
    if (!serit) return;
    for (const auto& d : serit->dugmeler)
        if (d->cerceve == cerceve) {
            serit_araclari_.push_back({ad, d.get()});
            y_.bagla(cerceve, "<Leave>", [this, ad](tk::Olay&) {
                if (ad == arac) araci_vurgula();
            }, true);
            return;
        }
}

void EditorPenceresi::araci_vurgula() {
    for (const auto& [ad, d] : serit_araclari_) {
        if (!y_.var_mi(d->cerceve)) continue;
        const char* renk = ad == arac ? ARAC_VURGU : dialogs::SERIT_ARKA;
        y_.cagir(d->cerceve, "configure", "-background", renk, "-highlightbackground", renk);
        y_.cagir(d->etiket, "configure", "-background", renk);
        if (!d->ok.empty()) y_.cagir(d->ok, "configure", "-background", renk);
    }
}

std::string EditorPenceresi::arac_dugmesi(const std::string& ad) const {
    for (const auto& [a, d] : serit_araclari_)
        if (a == ad) return d->cerceve;
    return {};
}

void EditorPenceresi::komut_ara(const std::string& metin) {
    std::string s;
    try {
        s = kucuk_harf(ascii_kirp(metin));
    } catch (const DegerHatasi&) {
        s = std::string(ascii_kirp(metin));
    }
    if (!s.empty() && serit)
        for (const auto& [ad, anahtar] : komut_sirasi)
            if (ad.find(s) != std::string::npos) {
                // The kit's wrapper records the command as the last one.
                const auto it = serit->komutlar.find(anahtar);
                if (it != serit->komutlar.end()) {
                    it->second();
                    return;
                }
            }
    // Buttons that others add to the ribbon (the part page's) come after
    // the editor's own, in the kit's order.
    if (!s.empty() && serit)
        for (const auto& [anahtar, komut] : serit->komutlar) {
            if (std::any_of(komut_sirasi.begin(), komut_sirasi.end(), [&](const auto& k) { return k.second == anahtar; }))
                continue;
            std::string ad = anahtar;
            try {
                ad = kucuk_harf(anahtar);
            } catch (const DegerHatasi&) {
            }
            if (ad.find(s) != std::string::npos) {
                komut();
                return;
            }
        }
    log("Komut bulunamadı: " + s, true);
}

void EditorPenceresi::son_komutu_tekrarla() {
    if (!serit || !serit->son_komut) {
        log("Tekrarlanacak komut yok.");
        return;
    }
    const auto kayit = *serit->son_komut;
    log("komut tekrarı: " + kayit.first);
    kayit.second();
}

// --------------------------------------------------- status bar, swatches

void EditorPenceresi::durum_girisleri() {
    const std::string c = pen + ".durum.girdi";
    y_.cagir("frame", c, "-background", PANEL_BG);
    y_.cagir("pack", c, "-side", "right", "-padx", 6);
    y_.cagir("label", c + ".k", "-text", "Koordinat / değer:", "-background", PANEL_BG, "-font", tk::Ham{"{Segoe UI} 9"});
    komut_kutusu = c + ".komut";
    y_.cagir("entry", komut_kutusu, "-width", 22, "-textvariable", komut_tk.ad(), "-font", tk::Ham{"Consolas 9"});
    y_.cagir("label", c + ".a", "-text", "Adım (mm):", "-background", PANEL_BG, "-font", tk::Ham{"{Segoe UI} 9"});
    adim_kutusu = c + ".adim";
    y_.cagir("ttk::combobox", adim_kutusu, "-width", 5, "-textvariable", adim_tk.ad(), "-values",
             std::vector<std::string>{"0.1", "0.5", "1", "5", "10", "50", "100"});
    for (const std::string& w : {c + ".k", komut_kutusu, c + ".a", adim_kutusu}) y_.cagir("pack", w, "-side", "left", "-padx", 2);
    ipuclari_.push_back(std::make_unique<dialogs::Ipucu>(
        y_, komut_kutusu,
        "Çizerken nokta girin:  x,y  (mutlak)   @dx,dy  (son noktaya göre)   @uzunluk<açı\nDaire / çokgen: yarıçap.  "
        "Enter ile uygulanır."));
    y_.bagla(komut_kutusu, "<Return>", [this](tk::Olay& e) {
        koordinat_gir();
        e.kes = true;
    });
}

void EditorPenceresi::koordinat_gir() {
    k.komut_var = komut_tk.al();
    k._koordinat_gir();
    komut_tk.ata(k.komut_var);
}

void EditorPenceresi::tur_paneli(const std::string& ust) {
    const std::string c = ust + ".turler";
    y_.cagir("frame", c, "-background", PANEL_BG);
    y_.cagir("pack", c, "-side", "top", "-pady", tk::Ham{"10 0"});
    struct T {
        const char* ad;
        const char* simge;
        const char* tur;
        const char* ipucu;
    };
    for (const T& t : {T{"tabaka", "ilk_katman", "tabaka", "İlk katman: TABAKA KALDIRMA (film yakma, kesimden önce)"},
                       T{"isaret", "son_katman", "isaret", "Son katman: MARKALAMA (işaretleme, kesilmez)"},
                       T{"arka", "arka_katman", "arka", "Arka plan katmanı: çizimde kalır, KESİLMEZ ve parçaya girmez"}}) {
        const std::string b = c + "." + t.ad;
        const std::string tur = t.tur;
        y_.cagir("button", b, "-image", ui::simge(y_, t.simge, 18).ad(), "-relief", "flat", "-background", PANEL_BG,
                 "-borderwidth", 0, "-command", y_.geri_cagri(b, [this, tur] { k._tur_ver(tur); }));
        y_.cagir("pack", b, "-side", "top", "-pady", 1);
        ipuclari_.push_back(std::make_unique<dialogs::Ipucu>(y_, b, t.ipucu));
    }
    for (std::size_t i = 0; i < RENKLER.size(); ++i) {
        const std::string b = c + ".r" + std::to_string(i);
        y_.cagir("label", b, "-background", std::string(RENKLER[i]), "-width", 2, "-height", 0, "-font",
                 tk::Ham{"{Segoe UI} 5"}, "-relief", "solid", "-borderwidth", 1);
        y_.cagir("pack", b, "-side", "top", "-pady", 1);
        const int ri = static_cast<int>(i);
        y_.bagla(b, "<Button-1>", [this, ri](tk::Olay&) { k._renk_ver(ri); });
        ipuclari_.push_back(std::make_unique<dialogs::Ipucu>(
            y_, b, "Seçili çizgileri bu renge (kesim katmanı " + std::to_string(i + 1) + ") al"));
    }
}

// ----------------------------------------------------------------- overlays

void EditorPenceresi::gecici_ciz() {
    if (kapandi_ || !y_.var_mi(tuval)) return;
    if (k.yakalama && arac != "sec" && arac != "kaydir") {
        const Nokta s = g.ekran(k.yakalama->nokta);
        y_.cagir(tuval, "create", "rectangle", s.x - 5, s.y - 5, s.x + 5, s.y + 5, "-outline", SARI, "-width", 2,
                 "-tags", "gecici");
        y_.cagir(tuval, "create", "text", s.x + 8, s.y - 8, "-anchor", "sw", "-text", k.yakalama->tur, "-fill", SARI,
                 "-font", tk::Ham{"{Segoe UI} 8"}, "-tags", "gecici");
    }
    if (gecici.empty()) return;
    Nokta_listesi l = gecici;
    if (k.fare) l.push_back(*k.fare);
    auto serit_ciz = [&](const Nokta_listesi& p) {
        if (p.size() < 2) return;
        y_.cagir(tuval, "create", "line", duz_liste(g.duz(p)), "-fill", SARI, "-dash", std::vector<std::string>{"4", "3"}, "-tags",
                 "gecici");
    };
    auto etiket = [&](const std::string& metin) {
        const Nokta f = g.ekran(*k.fare);
        y_.cagir(tuval, "create", "text", f.x + 12, f.y + 12, "-anchor", "nw", "-text", metin, "-fill", SARI, "-font",
                 tk::Ham{"{Segoe UI} 9"}, "-tags", "gecici");
    };
    if (arac == "cizgi" || arac == "coklu" || arac == "kopru" || arac == "olc") {
        serit_ciz(l);
        if (k.fare) {
            const Nokta a = l[l.size() - 2], b = l.back();
            etiket(iki(std::hypot(b.x - a.x, b.y - a.y)) + " mm");
        }
    } else if (!k.fare) {
        return;
    } else if (arac == "daire") {
        const Nokta c = gecici[0];
        const double r = std::hypot(k.fare->x - c.x, k.fare->y - c.y);
        if (r > 0) {
            const Nokta a = g.ekran({c.x - r, c.y + r}), b = g.ekran({c.x + r, c.y - r});
            y_.cagir(tuval, "create", "oval", a.x, a.y, b.x, b.y, "-outline", SARI, "-dash", std::vector<std::string>{"4", "3"},
                     "-tags", "gecici");
            etiket("R " + iki(r));
        }
    } else if (arac == "dikdortgen") {
        Nokta_listesi p = cizim_geo::dikdortgen(gecici[0], *k.fare);
        p.push_back(p.front());
        serit_ciz(p);
    } else if (arac == "yay" && gecici.size() == 2) {
        if (const auto p = cizim_geo::yay_uc_noktadan(gecici[0], gecici[1], *k.fare)) serit_ciz(*p);
    } else if (arac == "cokgen") {
        const Nokta c = gecici[0];
        const double r = std::hypot(k.fare->x - c.x, k.fare->y - c.y);
        Nokta_listesi p = cizim_geo::cokgen(c, r, 6, std::atan2(k.fare->y - c.y, k.fare->x - c.x) * 180.0 / M_PI);
        p.push_back(p.front());
        serit_ciz(p);
    }
}

void EditorPenceresi::olcum_ciz() {
    if (k.olcum.size() < 2) return;
    const Nokta a = g.ekran(k.olcum[0]), b = g.ekran(k.olcum[1]);
    y_.cagir(tuval, "create", "line", a.x, a.y, b.x, b.y, "-fill", CAMGOBEGI, "-width", 2, "-tags", "olcum");
    for (const Nokta& p : {a, b}) {
        y_.cagir(tuval, "create", "line", p.x - 6, p.y, p.x + 6, p.y, "-fill", CAMGOBEGI, "-tags", "olcum");
        y_.cagir(tuval, "create", "line", p.x, p.y - 6, p.x, p.y + 6, "-fill", CAMGOBEGI, "-tags", "olcum");
    }
    const Nokta ma = k.olcum[0], mb = k.olcum[1];
    const std::string metin = uc(std::hypot(mb.x - ma.x, mb.y - ma.y)) + " mm   ΔX " + uc(std::abs(mb.x - ma.x)) +
                              "   ΔY " + uc(std::abs(mb.y - ma.y));
    y_.cagir(tuval, "create", "text", (a.x + b.x) / 2 + 8, (a.y + b.y) / 2 - 8, "-anchor", "sw", "-text", metin, "-fill",
             CAMGOBEGI, "-font", tk::Ham{"{Segoe UI} 9 bold"}, "-tags", "olcum");
}

void EditorPenceresi::onizleme_ciz() {
    if (kapandi_ || !y_.var_mi(tuval)) return;
    y_.cagir(tuval, "delete", "onizleme");
    if (!k.onizleme) return;
    const auto& on = *k.onizleme;
    for (const auto& [tur, pts] : on.ogeler) {
        if (tur == "nokta") {
            if (pts.empty()) continue;
            const Nokta s = g.ekran(pts[0]);
            y_.cagir(tuval, "create", "oval", s.x - 6, s.y - 6, s.x + 6, s.y + 6, "-outline", YESIL, "-width", 2, "-tags",
                     "onizleme");
            continue;
        }
        if (pts.size() < 2) continue;
        const tk::Nesne l = duz_liste(g.duz(pts));
        if (tur == "vurgu")
            y_.cagir(tuval, "create", "line", l, "-fill", SARI, "-width", 3, "-tags", "onizleme");
        else if (tur == "sil")
            y_.cagir(tuval, "create", "line", l, "-fill", "#EF4444", "-width", 3, "-dash", std::vector<std::string>{"6", "3"}, "-tags",
                     "onizleme");
        else if (tur == "kalan")
            y_.cagir(tuval, "create", "line", l, "-fill", YESIL, "-width", 2, "-tags", "onizleme");
        else if (tur == "ekle") {
            y_.cagir(tuval, "create", "line", l, "-fill", YESIL, "-width", 3, "-dash", std::vector<std::string>{"6", "3"}, "-tags",
                     "onizleme");
            const Nokta s = g.ekran(pts.back());
            y_.cagir(tuval, "create", "rectangle", s.x - 4, s.y - 4, s.x + 4, s.y + 4, "-outline", YESIL, "-width", 2,
                     "-tags", "onizleme");
        }
    }
    if (on.mesaj && !on.mesaj->empty()) {
        const std::string& s = *on.mesaj;
        const bool kotu = s.find("yok") != std::string::npos || s.find("sığmıyor") != std::string::npos ||
                          s.find("Kapalı") != std::string::npos;
        y_.cagir(tuval, "create", "text", on.konum.x + 14, on.konum.y + 14, "-anchor", "nw", "-text", t(s), "-font",
                 tk::Ham{"{Segoe UI} 9 bold"}, "-fill", kotu ? "#FCA5A5" : "#86EFAC", "-tags", "onizleme");
    }
}

void EditorPenceresi::onizleme_guncelle(double sx, double sy) {
    onizleme_is_.iptal();
    onizleme_is_ = y_.sonra(40, [this, sx, sy] {
        if (kapandi_) return;
        if (std::find(_ONIZLEME_ARACLARI.begin(), _ONIZLEME_ARACLARI.end(), arac) == _ONIZLEME_ARACLARI.end())
            k.onizleme = Editor_komutlari::Onizleme{{}, std::nullopt, {sx, sy}};
        else
            k.onizleme = k._onizleme_hesapla(sx, sy);
        onizleme_ciz();
    });
}

}  // namespace velmorak
