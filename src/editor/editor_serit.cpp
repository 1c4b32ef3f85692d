// The drawing editor's ribbon on the shared ribbon kit: its groups and
// menus in both modes, the command order the search and the repeat walk,
// and the highlight of the active tool's button.
#include <algorithm>

#include "core/text.h"
#include "editor/editor_penceresi.h"
#include "editor/editor_penceresi_ic.h"

namespace velmorak {

using namespace editor_ic;

namespace {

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

}  // namespace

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

void EditorPenceresi::son_komutu_tekrarla() {
    if (!serit || !serit->son_komut) {
        log("Tekrarlanacak komut yok.");
        return;
    }
    const auto kayit = *serit->son_komut;
    log("komut tekrarı: " + kayit.first);
    kayit.second();
}

}  // namespace velmorak
