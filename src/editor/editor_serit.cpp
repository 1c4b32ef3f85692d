// The drawing editor's ribbon on the shared ribbon kit: its groups and
// menus in both modes, the command order the search and the repeat walk,
// and the highlight of the active tool's button.
#include <algorithm>

#include "core/text.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"
#include "editor/parca_teknik_sayfasi.h"

namespace velmorak {

using namespace editor_ic;

namespace {

// Fills the shared ribbon kit with groups, menus and buttons and keeps two lists beside it:
// komut_sirasi, the command names in the order their buttons are made, and serit_araclari_, which
// ties a tool's name to its button. serit_kur has to run first, because it creates the kit object
// that dugme uses unchecked. A button made here goes through dugme, whose returned frame path
// serit_araci then uses to find the button again. araci_vurgula repaints the listed buttons from
// the current value of arac, so it has to be called after arac changes.
std::string tek_satir(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// The key the ribbon kit stores a command under.
std::string serit_anahtari(const std::string& metin) {
    std::string s = tek_satir(metin);
    // Folds A to Z and leaves the bytes of other letters alone, so "Tek parça\nyap" gives "tek
    // parça yap" while the "Ö" of "Ölçek" stays a capital. The search name made in dugme is folded
    // by Unicode rules instead, so the two strings of one command can differ.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// Adds a button through the kit and enters it in komut_sirasi if it has a command of its own.
// Returns the path of the button's frame, which serit_araci takes as the button's identity.
std::string EditorPenceresi::dugme(const std::string& ust, const std::string& simge, const std::string& metin,
                                   std::function<void()> komut, const std::string& menu, bool buyuk,
                                   const std::string& ipucu, std::function<bool()> kosul) {
    // Has to be read before the call below: komut is moved into the kit there, and a moved-from
    // std::function no longer tells whether it held a command. A button that just opens a menu
    // gives false and gets no entry in the order.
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

// Builds the whole ribbon for the mode the window is in. The order of the calls matters twice: it
// places the groups and buttons, and it sets the order of komut_sirasi.
void EditorPenceresi::serit_kur() {
    const std::string c = pen + ".serit";
    y_.cagir("frame", c, "-background", dialogs::SERIT_ARKA, "-height", static_cast<int>(100 * K_));
    y_.cagir("pack", c, "-fill", "x");
    // Without this the frame would shrink or grow to fit what is packed in it, and the height
    // given above would have no effect.
    y_.cagir("pack", "propagate", c, 0);
    serit = std::make_unique<dialogs::Serit>(y_, pen, c);
    dialogs::Serit& s = *serit;
    // Read once for the whole build: the layout follows the mode at this moment and does not
    // change with it later.
    const bool parca = m.mod_parca;
    // The conditions capture the window and not a copy of the selection, so each call judges the
    // selection as it is then.
    auto secim = [this] { return !m.secili.empty(); };
    // True as soon as one selected shape is closed, even if open lines are selected with it; false
    // for an empty selection.
    auto kapali_secim = [this] {
        return std::any_of(m.ogeler.begin(), m.ogeler.end(),
                           [this](const EOge& o) { return o.kapali && m.secili.count(o.id); });
    };
    // Makes the command that starts a tool. The inner lambda keeps the bare pointer and not a copy
    // of the text, so the name has to outlive the button; the string literals passed here do.
    auto a = [this](const char* ad) { return [this, ad] { arac_sec(ad); }; };
    // The command of the display switches. Those entries also name a variable in their third
    // field, and the redraw makes its new value visible.
    auto yeniden = [this] { ciz(); };

    // View: the select tool with its menu, the fit with the display switches.
    std::string g = s.grup("Görüntü");
    // A menu is made before its button because dugme takes the name that menu_yap returns.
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
                                             {"Arka planı kilitle (seçilemez)", yeniden, arka_kilit_var.ad()}});
    serit_araci("sec", dugme(g, "sec", "Seç", a("sec"), sec_menu, true,
                             "Seçim. Alan: soldan sağa = tamamen içindekiler, sağdan sola = değenler"));
    const std::string goruntu_menu = s.menu_yap({{"Tam görünüm (F)", [this] { tam_gorunum(); }, ""},
                                                 {},
                                                 {"Izgara", yeniden, izgara_var.ad()},
                                                 {"Uç noktaları göster", yeniden, uc_var.ad()},
                                                 {"Çizgi yön okları", yeniden, ok_var.ad()},
                                                 {"Kesim yolunu göster", yeniden, yol_var.ad()},
                                                 {"Telafiyi (kerf ofsetini) göster", yeniden, telafi_var.ad()}});
    dugme(g, "goruntu", "Görüntü", [this] { tam_gorunum(); }, goruntu_menu, true);

    // A lambda, so that the menu is created where its button is placed: each mode calls it once,
    // at a different point of the ribbon. It holds s by reference and so must not be kept beyond
    // this function; the entries themselves capture just the window.
    auto donustur_menu = [this, &s] {
        return s.menu_yap({{"Taşı…", [this] { k._tasi_diyalog(); }, ""},
                           {"Döndür…", [this] { k._dondur_diyalog(); }, ""},
                           {"90° sola döndür", [this] { k._dondur(90); }, ""},
                           {"90° sağa döndür", [this] { k._dondur(-90); }, ""},
                           {},
                           {"Yatay aynala", [this] { k._aynala(true); }, ""},
                           {"Dikey aynala", [this] { k._aynala(false); }, ""},
                           {},
                           {"Orijine taşı (sol-alt köşe 0,0)", [this] { k._orijine(); }, ""}});
    };
    const char* OLCEK_IPUCU = "Boyutu değiştir (seçim yoksa tümü)";
    // Drawing mode opens with the part definitions and puts the scale and transform buttons after
    // the editing tools. Part mode puts them here, before the tools, together with the offset.
    if (!parca) {
        g = s.grup("Parçalar");
        dugme(g, "gruplandir", "Yeniden\ngrupla", [this] { m._yeniden_grupla(); }, {}, true,
              "Çizimdeki parçaları tanımla (Ctrl+G / E)");
        dugme(g, "tek_parca", "Tek parça\nyap", [this] { m._tek_parca(); }, {}, true,
              "Seçili çizgileri tek parça yap (Ctrl+P / W)", secim);
        dugme(g, "kismi_sil", "Tanımı\nkaldır", [this] { m._tanim_sil(); }, {}, true,
              "Seçili parçaların tanımını kaldır (Q) — çizgiler kalır", [this] { return !m._secili_tanimlar().empty(); });
    } else {
        g = s.grup("Geometrik dönüşüm");
        dugme(g, "olcek", "Ölçek", [this] { k._olcek_diyalog(); }, {}, true, OLCEK_IPUCU);
        dugme(g, "donustur", "Dönüştür", {}, donustur_menu(), true);
        dugme(g, "olcek", "Ofset", [this] { k._ofset_diyalog(); }, {}, true,
              "Konturu mm olarak büyüt (+) / küçült (−); seçim yoksa bütün parça. Dış hat ile delikler ters yönde değişir.");
    }

    // The twelve editing tools: big buttons, one column each, in drawing
    // mode; small one-line buttons three to a column in part mode.
    struct Duzenle {
        const char* simge;
        const char* metin;
        // Empty for a button that just opens its menu.
        std::function<void()> komut;
        std::string menu;
        // May be null; the loop below turns that into an empty string, because a std::string must
        // not be built from a null pointer.
        const char* ipucu;
        std::function<bool()> kosul;
        const char* arac;  // the tool the button starts, if any
    };
    const std::string filet_menu = s.menu_yap({{"Köşe yuvarlat (filet)…", [this] { arac_sec("filet"); }, ""},
                                               {"Pah kır…", [this] { arac_sec("pah"); }, ""},
                                               {"Seçili konturların tüm köşelerini yuvarlat…", [this] { k._tum_koseler(); }, ""}});
    const std::string iyilestir = s.menu_yap({{"Çift (üst üste) çizgileri sil", [this] { k._ciftleri_sil(); }, ""},
                                              {"Çok küçük çizgileri sil", [this] { k._kucukleri_sil(); }, ""},
                                              {"Uçları birleştir (tümü)", [this] { k._birlestir(true); }, ""},
                                              {"Pürüzsüzleştir / sadeleştir (seçili)…", [this] { k._sadelestir(); }, ""}});
    const std::string sekil = s.menu_yap({{"Daireye çevir (çap gir)…", [this] { k._daireye_cevir(); }, ""},
                                          {"Dış kutuya (dikdörtgene) çevir", [this] { k._dikdortgene_cevir(); }, ""},
                                          {"Yön çevir (ters)", [this] { k._yon_cevir(); }, ""}});
    // The order of the rows is the order on screen. In part mode the first column holds "Böl",
    // "Kırp" and "Uzat", the second "Filet", "Köprü" and "Çizgilere ayır". The first field is the
    // icon and need not equal the tool's name: "genislet" stands on the button that starts "uzat".
    const Duzenle duzenle[] = {
        {"bol", "Böl", a("bol"), {}, "Çizgiyi tıklanan noktadan böl", {}, "bol"},
        {"klip", "Kırp", a("klip"), {}, "Kırp: tıklanan parçayı kesişimler arasında sil (R)", {}, "klip"},
        {"genislet", "Uzat", a("uzat"), {}, "Uzat: ucu ilk kesişime kadar uzat", {}, "uzat"},
        {"filet", "Filet", a("filet"), filet_menu, "Köşe yuvarlat", {}, "filet"},
        {"kopru", "Köprü", a("kopru"), {}, "Köprü: iki nokta ile malzeme şeridi bırak (şablon yazı adacıkları için)", {},
         "kopru"},
        {"serbest", "Çizgilere\nayır", [this] { k._serbest_birak(); }, {}, "Seçili çoklu çizgileri tek tek düz çizgilere ayır",
         secim, nullptr},
        {"dizi_ed", "Dizi", [this] { k._dizi(); }, {}, "Seçimden satır × sütun kopya", secim, nullptr},
        {"optimize", "Çizimi\niyileştir", {}, iyilestir, nullptr, {}, nullptr},
        {"yazi", "Yazı\nekle", a("yazi"), {}, "Yazı ekle (eğri olarak)", {}, "yazi"},
        {"sekil", "Şekli\ndeğiştir", {}, sekil, nullptr, kapali_secim, nullptr},
        {"pah", "Pah kır", a("pah"), {}, "Köşeye pah kır", {}, "pah"},
        {"birlestir_ed", "Birleştir", [this] { k._birlestir(); }, {}, "Seçili açık çizgileri uç uca birleştir (Ctrl+N / T)",
         secim, nullptr},
    };
    g = s.grup(parca ? "Araçlar (düzenle)" : "Düzenle");
    std::string col;
    for (std::size_t i = 0; i < std::size(duzenle); ++i) {
        const Duzenle& d = duzenle[i];
        // In drawing mode each button opens a column. In part mode rows 0, 3, 6 and 9 do, which
        // gives four columns of three.
        if (!parca || i % 3 == 0) col = s.sutun(g);
        // The line break is taken out for the one-line buttons. The search name and the key come
        // out the same in both modes, since dugme flattens the text for them anyway.
        const std::string cerceve = dugme(col, d.simge, parca ? tek_satir(d.metin) : d.metin, d.komut, d.menu, !parca,
                                          d.ipucu ? d.ipucu : "", d.kosul);
        // Rows without a tool act at once or open a menu, so there is no active state to
        // highlight.
        if (d.arac) serit_araci(d.arac, cerceve);
    }

    if (!parca) {
        g = s.grup("Dönüştür");
        dugme(g, "olcek", "Ölçek", [this] { k._olcek_diyalog(); }, {}, true, OLCEK_IPUCU);
        dugme(g, "donustur", "Dönüştür", {}, donustur_menu(), true);
    } else if (parca_sayfasi) {
        parca_sayfasi->serit_kur(s);
    }

    g = s.grup("Araçlar");
    serit_araci("olc", dugme(g, "olcum", "Ölçüm", a("olc"), {}, true));
    col = s.sutun(g);
    // Uses col by reference, so the button lands in the column that is current when the lambda is
    // called. The two modes call it at different points because the order of the buttons in the
    // column differs.
    auto kutupsal = [&](const char* ipucu) { dugme(col, "kutup", "Kutupsal", [this] { k._kutup(); }, {}, false, ipucu, secim); };
    if (parca) {
        dugme(col, "ihracat", "Dışa aktar", [this] { k._ihracat(); });
        dugme(col, "yol", "Yol", {}, s.menu_yap({{"Kesim yolunu göster", yeniden, yol_var.ad()}}));
        kutupsal("Kutupsal dizi (merkez etrafında kopya)");
    } else {
        kutupsal("Kutupsal dizi");
        dugme(col, "ihracat", "Dışa aktar", [this] { k._ihracat(); });
    }

    g = s.grup("Kaydet", true);
    col = s.sutun(g);
    dugme(col, "tamam", parca ? "Kaydet" : "Tamam", [this] { tamam(); });
    dugme(col, "iptal", "İptal", [this] { iptal(); });
    // Full screen is left first, and that press does nothing else: a window that was also
    // maximised stays so and needs a second press to return to its old size. Outside full screen
    // the press flips the maximised state.
    dugme(col, "tam_ekran", "Ekranı kapla", [this] {
        if (y_.cagir("wm", "attributes", pen, "-fullscreen").mantik())
            y_.cagir("wm", "attributes", pen, "-fullscreen", 0);
        else
            y_.cagir("wm", "attributes", pen, "-zoomed", y_.cagir("wm", "attributes", pen, "-zoomed").mantik() ? 0 : 1);
    }, {}, false, "Pencereyi ekranı kaplar / eski boyutuna döndürür (F11: tam ekran)");
}

// The active tool's ribbon button keeps a light blue background until
// another tool starts (Escape and a right click start "sec"). The kit's
// hover colour shows while the pointer is over a button; leaving it puts the
// kit's plain background back, so the highlight is laid on again after that.
void EditorPenceresi::serit_araci(const std::string& ad, const std::string& cerceve) {
    if (!serit) return;
    // Searches the kit by frame path to get from the path back to the button object. The list
    // keeps a plain pointer, so an entry is valid as long as the kit holds that button. A path
    // that is not found adds nothing.
    for (const auto& d : serit->dugmeler)
        if (d->cerceve == cerceve) {
            serit_araclari_.push_back({ad, d.get()});
            // The tool is compared when the pointer leaves, not when the button is registered, so
            // this one binding serves whichever tool is active by then. The last argument adds the
            // handler to the kit's own instead of replacing it.
            y_.bagla(cerceve, "<Leave>", [this, ad](tk::Olay&) {
                if (ad == arac) araci_vurgula();
            }, true);
            return;
        }
}

void EditorPenceresi::araci_vurgula() {
    for (const auto& [ad, d] : serit_araclari_) {
        // Configuring a widget that is gone would raise a Tcl error, so such a button is passed
        // over.
        if (!y_.var_mi(d->cerceve)) continue;
        const char* renk = ad == arac ? ARAC_VURGU : dialogs::SERIT_ARKA;
        // The frame, its border ring and the label have separate backgrounds; a part left out
        // would show as a patch in the old colour.
        y_.cagir(d->cerceve, "configure", "-background", renk, "-highlightbackground", renk);
        y_.cagir(d->etiket, "configure", "-background", renk);
        if (!d->ok.empty()) y_.cagir(d->ok, "configure", "-background", renk);
    }
}

// Gives an empty string for a tool that has no registered button, so the caller has to test for
// that before using the path.
std::string EditorPenceresi::arac_dugmesi(const std::string& ad) const {
    for (const auto& [a, d] : serit_araclari_)
        if (a == ad) return d->cerceve;
    return {};
}

void EditorPenceresi::son_komutu_tekrarla() {
    if (!serit || !serit->son_komut) {
        log("Tekrarlanacak komut yok.");
        return;
    }
    // A copy, so that the command stays alive while it runs even if running it stores another one
    // in son_komut.
    const auto kayit = *serit->son_komut;
    log("komut tekrarı: " + kayit.first);
    kayit.second();
}

}  // namespace velmorak
