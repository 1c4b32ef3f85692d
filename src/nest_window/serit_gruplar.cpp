// The eight groups of the nesting window's ribbon, left to right: view,
// technique parameters, nesting, sequencing, cut path, tools, help and
// settings. Entries call a member of the window or a command of the
// window's table by name with the arguments written here.
#include "nest_window/serit.h"

#include <utility>

#include "cam/cam.h"
#include "cam/kesim_plani.h"
#include "dialogs/nest_diyaloglar.h"
#include "nest_window/gorunum.h"
#include "nest_window/paneller.h"
#include "ui/dil.h"
#include "ui/guncelleme_tk.h"
#include "ui/simge.h"

namespace velmorak::nest {

namespace {

using MenuOge = dialogs::Serit::MenuOgesi;

// The base of the entry helpers: label and command are set, variable and value stay at their
// defaults, which marks a plain command entry.
MenuOge komut(std::string etiket, std::function<void()> f) {
    MenuOge o;
    o.etiket = std::move(etiket);
    o.komut = std::move(f);
    return o;
}

// An entry tied to a variable without a value of its own, hence an on/off tick. Just the
// variable's Tk name is stored, so the variable has to live as long as the menu. Without `f` the
// entry changes the variable and does nothing more.
MenuOge onay(std::string etiket, const tk::DegiskenTemeli& v, std::function<void()> f = {}) {
    MenuOge o = komut(std::move(etiket), std::move(f));
    o.degisken = v.ad();
    return o;
}

// One choice among several entries on the same variable: choosing it writes `deger` there. The
// value is the program's own word and may differ from the label, as in "Tip: Yay", which writes
// "Yay".
MenuOge secim(std::string etiket, const tk::DegiskenTemeli& v, std::string deger, std::function<void()> f = {}) {
    MenuOge o = onay(std::move(etiket), v, std::move(f));
    o.deger = std::move(deger);
    return o;
}

// An entry with no label, command or variable stands for a separator line.
MenuOge ayrac() { return {}; }

// `a` is taken by value, so the caller's list stays as it was; the entries of `b` follow in their
// order. It lets a fixed list be joined with a generated one in a single expression.
std::vector<MenuOge> ekle(std::vector<MenuOge> a, const std::vector<MenuOge>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// The callbacks of this group hold the window pointer `p` and not the ribbon, so they depend on
// the window's life alone.
void NestSeridi::gorunum_grubu() {
    NestPenceresi* p = &n;
    // Turns a zoom factor into a command. The canvas size is read at the click and not while
    // building, so the centre is right after a resize: a canvas of 1200 by 800 zooms about 600,
    // 400. The two factors used below, 1.5 and 1/1.5, cancel each other.
    auto yakinlas = [p](double k) {
        return [p, k] {
            const double w = static_cast<double>(p->y.cagir("winfo", "width", p->tuval).tam());
            const double h = static_cast<double>(p->y.cagir("winfo", "height", p->tuval).tam());
            p->_yakinlas(w / 2.0, h / 2.0, k);
        };
    };
    const std::string g = _grup("Görüntü");
    const std::string m1 = _menu({
        komut("Seç (Esc)", ad("_mod_degistir", {"sec"})),
        komut("Tümünü seç (Ctrl+A)", ad("_tumunu_sec")),
        komut("Seçimi bırak",
              [p] {
                  p->tv.secili.clear();
                  // Emptying the selection does not touch the canvas by itself; without this
                  // redraw the parts would still look selected.
                  p->_ciz();
              }),
        ayrac(),
        komut("Aynı parçaların hepsini seç", ad("_ayni_parcalari_sec")),
    });
    _buyuk(g, "sec", "Seç", ad("_mod_degistir", {"sec"}), m1,
           "Seçim. Alan seçimi: soldan sağa = tamamen içindekiler, sağdan sola = değenler");
    // The ticks work on variables of the window that other groups use as well: part names in the
    // tools group, the cut path in its own group, sequence numbers under sequencing and the kerf
    // offset under compensation. As the variable is shared, the ticks agree wherever the change
    // was made.
    const std::string m2 = _menu({
        komut("Tam görünüm (F)", [p] { p->_tam_gorunum(); }),
        komut("Yakınlaştır", yakinlas(1.5)),
        komut("Uzaklaştır", yakinlas(1.0 / 1.5)),
        ayrac(),
        onay("Parça adlarını göster", n.etiket_var, [p] { p->_etiket_degisti(); }),
        onay("Kesim yolunu göster (F7)", n.yol_goster_var, [p] { p->_yol_goster_degisti(); }),
        onay("Sıra numaralarını göster (F8)", n.sira_no_var, [p] { p->_ciz(); }),
        onay("Mikro bağlantı / teknik işaretlerini göster", n.teknik_goster_var, [p] { p->_ciz(); }),
        onay("Telafiyi (kerf ofsetini) göster", n.telafi_goster_var, [p] { p->_telafi_goster_degisti(); }),
    });
    _buyuk(g, "goruntu", "Görüntü", [p] { p->_tam_gorunum(); }, m2);
}

// Most choices here come in two kinds: entries that run a named command, and entries that write a
// window variable and then call `_cam_bayrak`. The second kind needs no argument, as the new value
// is already in the variable.
void NestSeridi::teknik_grubu() {
    NestPenceresi* p = &n;
    // Tk changes the variable before it runs an entry's command, so this one handler serves every
    // flag and choice of the group. It is not told which of them changed.
    auto bayrak = [p] { p->_cam_bayrak(); };
    // The three scopes of a clearing, widest first.
    auto kapsamli = [this](const std::string& etiket, const std::string& tur) {
        // `this` is needed just while the list is built, to reach `ad`; the commands returned hold
        // the window and their own two words. With "telafi" the three entries send "tumu",
        // "gecerli" and "secili" as the second word.
        return std::vector<MenuOge>{
            komut(etiket + " — tümüne uygula", ad("_teknik_temizle", {tur, "tumu"})),
            komut(etiket + " — geçerliye uygula", ad("_teknik_temizle", {tur, "gecerli"})),
            komut(etiket + " — seçiliye uygula", ad("_teknik_temizle", {tur, "secili"})),
        };
    };
    const std::string g = _grup("Teknik parametre", true);

    // The four type entries write their value exactly as spelled here into the same variable, so
    // one of them is marked at a time. Changing a spelling changes the stored value, not just the
    // text on show.
    const std::string m1 = _menu({
        komut("Giriş parametreleri…", ad("_giris_penceresi")),
        komut("Giriş çizgilerini denetle", ad("_giris_denetle")),
        ayrac(),
        onay("Giriş / çıkış ekle", n.giris_aktif_var, bayrak),
        secim("Tip: Düz", n.giris_tipi_var, "Düz", bayrak),
        secim("Tip: Yay", n.giris_tipi_var, "Yay", bayrak),
        secim("Tip: Düz+Yay", n.giris_tipi_var, "Düz+Yay", bayrak),
        secim("Tip: Yok", n.giris_tipi_var, "Yok", bayrak),
    });
    // Chosen once, in the language of the moment: the search gets it as shown.
    _buyuk(g, "giris", dil::ingilizce() ? "Lead-in" : "Giriş", ad("_giris_penceresi"), m1,
           "Giriş / çıkış (lead) çizgileri");

    // The delete menu: one submenu of three scopes per technique kind.
    const std::string sil = _menu({});
    // Label of the submenu and the kind handed to `_teknik_temizle`. A new kind needs one more row
    // here and a command that knows the word.
    static const std::pair<const char*, const char*> TURLER[] = {
        {"Girişi temizle", "giris"},
        {"Mikro bağlantıyı temizle", "mikro"},
        {"Soğutma noktasını temizle", "sogutma"},
        {"Telafiyi temizle", "telafi"},
        {"Boşluk / aşırı kesimi temizle", "kapama"},
    };
    for (const auto& [etiket, tur] : TURLER) {
        // The parent menu was made empty beforehand because Tk wants a cascade's submenu to be a
        // child of the menu that opens it, and so its path must exist first.
        const std::string alt = _menu(
            {
                komut("Tümüne uygula", ad("_teknik_temizle", {tur, "tumu"})),
                komut("Geçerliye uygula", ad("_teknik_temizle", {tur, "gecerli"})),
                komut("Seçiliye uygula", ad("_teknik_temizle", {tur, "secili"})),
            },
            sil);
        // Added through Tk directly, as the entry helpers carry no submenu. The path "Mikro
        // bağlantıyı temizle", then "Seçiliye uygula", ends in `_teknik_temizle` with "mikro" and
        // "secili".
        y.cagir(sil, "add", "cascade", "-label", etiket, "-menu", alt);
    }
    y.cagir(sil, "add", "separator");
    // The rest of the menu is appended by hand, since the menu already exists and holds the
    // submenus. The last entry looks for the results panel at the click, so a panel made after the
    // ribbon is still found; it captures `this`, unlike the entries made by `ad`.
    for (const auto& [etiket, f] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"Tek tek sil (tıklayın: başlangıç / mikro / soğutma / duraklama)", ad("_mod_degistir", {"teknik_sil"})},
             {"Elle konulan tüm teknikleri sil", ad("_teknik_toplu_sil", {"elle"})},
             {"", {}},
             {"Seçili parçaları levhadan kaldır (Delete)", ad("_secileni_kaldir")},
             {"Levhadaki tüm parçaları kaldır", ad("_levhayi_bosalt")},
             {"Aktif yerleşimi sil",
              [this] {
                  // The results panel's own command when the panel is there.
                  if (SagPanel* sp = sag_paneli(n))
                      sp->_levha_sil();
                  else
                      komut_calistir(n, "_levha_sil");
              }},
         }) {
        // An empty label in the list above asks for a separator, so such a row never reaches the
        // command branch with its empty function.
        if (etiket.empty())
            y.cagir(sil, "add", "separator");
        else
            y.cagir(sil, "add", "command", "-label", etiket, "-command", y.geri_cagri(sil, f));
    }
    _buyuk(g, "teknik_sil", "Sil", ad("_mod_degistir", {"teknik_sil"}), sil,
           "Teknikleri sil: tıklayarak tek tek veya ▾ menüden kapsamıyla toplu");

    // `s` holds the path of the current column and is set anew for the next one. Buttons already
    // placed keep their parent.
    std::string s = _sutun(g);
    // Not const, unlike the other lists here, because the automatic choices are appended in a
    // loop.
    std::vector<MenuOge> m3{
        komut("Başlangıç noktası (kapsam seç, sonra kontura tıkla)…", ad("_baslangic_noktasi")),
        komut("Elle seçilenleri temizle", ad("_teknik_toplu_sil", {"baslangic"})),
        ayrac(),
    };
    // The prefix belongs to the label alone; `baslangic_var` receives the bare word, for instance
    // "Köşe". The words are thus both text on show and stored values.
    for (const char* d : {"Köşe", "En yakın", "Uzun kenar ortası", "Oran"})
        m3.push_back(secim(std::string("Otomatik: ") + d, n.baslangic_var, d, bayrak));
    m3.push_back(ayrac());
    m3.push_back(komut("Duraklama ekle / kaldır (parçaya tıklayın)", ad("_mod_degistir", {"duraklama"})));
    _kucuk(s, "baslangic", "Başlangıç", ad("_baslangic_noktasi"), _menu(m3));
    // The empty braces stand for the menu, so that the tooltip can follow in its place. Without a
    // menu the button also gets no entry in `menuler`.
    _kucuk(s, "sifir", "Sıfır ref.", ad("_sifir_referansi"), {},
           "Lazer kafasının sıfır referansı (sıralama başlangıç köşesi)");
    // Eight fixed entries followed by the three clearing scopes. Applying goes through
    // `_telafi_kapsam` with "1" and a scope, while clearing uses `_teknik_temizle`, the same
    // command as the compensation submenu under "Sil".
    const std::string m4 = _menu(ekle(
        {
            komut("Kerf telafisi…", ad("_telafi_penceresi")),
            onay("Telafi uygula", n.kerf_aktif_var, bayrak),
            onay("Telafiyi parçada göster", n.telafi_goster_var, [p] { p->_telafi_goster_degisti(); }),
            ayrac(),
            komut("Telafi uygula — seçili parçalara", ad("_telafi_kapsam", {"1", "secili"})),
            komut("Telafi uygula — geçerli yerleşime", ad("_telafi_kapsam", {"1", "gecerli"})),
            komut("Telafi uygula — tümüne", ad("_telafi_kapsam", {"1", "tumu"})),
            ayrac(),
        },
        kapsamli("Telafiyi temizle", "telafi")));
    _kucuk(s, "tazminat", "Telafi", ad("_telafi_penceresi"), m4);

    s = _sutun(g);
    // Four entries open `_mikro_pencere` and differ in the word they pass, which tells it what it
    // was opened for. The tick for automatic joints is a flag on its own and opens nothing.
    const std::string m5 = _menu({
        komut("Elle ekle (konturun üstüne tıklayın)", ad("_mod_degistir", {"mikro"})),
        ayrac(),
        komut("Mikro bağlantı düzenle…", ad("_mikro_pencere", {"duzenle"})),
        komut("Otomatik mikro bağlantı…  (Shift+A)", ad("_mikro_pencere", {"oto"})),
        komut("Çizgiyle mikro bağlantı…  (Shift+W)", ad("_cizgiyle_mikro")),
        komut("Mikro bağlantı değiştir…", ad("_mikro_pencere", {"degistir"})),
        komut("Çapraz mikro bağlantı (co-edge kesişimleri)…", ad("_capraz_mikro")),
        komut("Uzun kenarda mikro bağlantı…", ad("_mikro_pencere", {"uzun"})),
        ayrac(),
        onay("Otomatik mikro bağlantı açık", n.mikro_aktif_var, bayrak),
        komut("Elle eklenenleri sil", ad("_teknik_toplu_sil", {"mikro_elle"})),
    });
    // The button itself goes straight to placing by hand, like the first entry; the windows are
    // reached through the menu.
    _kucuk(s, "mikro", "Mikro bağ.", ad("_mod_degistir", {"mikro"}), m5);
    // The two ticks are separate variables: cooling at sharp corners and cooling at the lead-in
    // can be on together, singly or not at all.
    const std::string m6 = _menu({
        komut("Elle ekle (konturun üstüne tıklayın)", ad("_mod_degistir", {"sogutma"})),
        komut("Otomatik soğutma noktası…", ad("_oto_sogutma")),
        ayrac(),
        onay("Sivri köşelere otomatik", n.sogutma_aktif_var, bayrak),
        onay("Girişte soğutma", n.sogutma_giris_var, bayrak),
        komut("Elle eklenenleri sil", ad("_teknik_toplu_sil", {"sogutma_elle"})),
    });
    _kucuk(s, "sogutma", "Soğutma", ad("_mod_degistir", {"sogutma"}), m6);
    // The words passed to `_kapama_penceresi` are arguments, not labels, so they have to stay as
    // spelled even if the text on show changes.
    const std::string m7 = _menu({
        komut("Boşluk (gap)…", ad("_kapama_penceresi", {"Boşluk"})),
        komut("Aşırı kesim…", ad("_kapama_penceresi", {"Aşırı kesim"})),
        ayrac(),
        komut("Mühürle (boşluk / aşırı kesimleri kaldır)", ad("_muhurle")),
    });
    // The button has no command of its own and serves its menu. For the same reason it brings no
    // search entry under its label.
    _kucuk(s, "muhur", "Mühür", {}, m7, "Boşluk / aşırı kesim / mühür");
}

void NestSeridi::yuva_grubu() {
    NestPenceresi* p = &n;
    const std::string g = _grup("Yuva", true);
    // One command, three uses: without an argument it is the first entry and the button, with
    // "kalan" it concerns the remaining parts and with "tum" it starts over with all of them.
    const std::string m1 = _menu({
        komut("Otomatik yuva…", ad("_dizilim")),
        komut("Bölge yuvası…", ad("_bolge_yuvasi")),
        komut("Artık olmayan alana yuva…", ad("_artiksiz_yuva")),
        ayrac(),
        komut("Sadece kalan parçaları diz", ad("_dizilim", {"kalan"})),
        komut("Tüm parçaları baştan diz", ad("_dizilim", {"tum"})),
    });
    // The line break is for the two-line label. The search key turns it into a blank, so the
    // button is found as "otomatik yuva".
    _buyuk(g, "yuva", "Otomatik\nyuva", ad("_dizilim"), m1, "Otomatik yuva penceresi (strateji, plaka seçimi, co-edge…)");

    std::string s = _sutun(g);
    const std::string m2 = _menu({
        komut("Mevcutu yeniden yuvala", ad("_yeniden_yuvala", {"gecerli"})),
        komut("Seçiliyi yeniden yuvala", ad("_yeniden_yuvala", {"gecerli"})),
        komut("Tümünü yeniden yuvala", ad("_yeniden_yuvala", {"tumu"})),
    });
    _kucuk(s, "yeniden_yuva", "Yeniden yuvala", ad("_yeniden_yuvala", {"gecerli"}), m2);
    const std::string m3 = _menu({
        komut("Mevcutu doldur…", ad("_mevcutu_doldur")),
        komut("Boşlukları doldur (tüm levhalar)", ad("_bosluklari_doldur")),
    });
    _kucuk(s, "mevcut_doldur", "Mevcutu doldur", ad("_mevcutu_doldur"), m3,
           "İşaretli küçük parçaları (yoksa kalanları) mevcut yerleşimin boşluklarına doldurur");
    const std::string m4 = _menu({
        komut("Mevcut sonucu ayarla…", ad("_sonucu_ayarla")),
        komut("Yuva görevi ayarları (malzeme / plakalar / boşluk)…", ad("_gorev_ayarla")),
        komut("Sadece malzeme / kalınlık / gaz…", [p] { p->_malzeme_ayari(); }),
    });
    _kucuk(s, "sonuc_ayarla", "Sonucu ayarla", ad("_sonucu_ayarla"), m4);

    // Column 2: the part gap and the edge margin, then co-edge, align, adjust.
    s = _sutun(g);
    // Makes a row frame in the current column and returns its path for the widgets to go in. `s`
    // is captured by reference, so the rows land in the column set just above. The number becomes
    // part of the path and must not repeat within the column, as Tk refuses a second widget of the
    // same name.
    auto satir = [&](int no, const tk::Nesne& pady) {
        const std::string r = s + ".r" + std::to_string(no);
        y.cagir("frame", r, "-background", SERIT_BG);
        y.cagir("pack", r, "-fill", "x", "-pady", pady);
        return r;
    };
    auto etiket = [&](const std::string& ust, const std::string& ad_, const char* metin, const tk::Nesne& padx) {
        const std::string l = ust + "." + ad_;
        y.cagir("label", l, "-text", metin, "-background", SERIT_BG, "-font", tk::liste("Segoe UI", 9));
        y.cagir("pack", l, "-side", "left", "-padx", padx);
        // These labels are made without the kit, so they are entered by hand among the strip's
        // text widgets; left out, they would be missing for whatever works through that list.
        kit.serit_yazili.push_back(l);
    };
    // One command for both number boxes. It carries no argument, so it does not say whether the
    // gap or the margin changed.
    auto degisti = ad("_aralik_degisti");
    // Builds a number box on a window variable, which it knows by its Tk name. Both the input
    // field and the arrow widget are entered in the list of text widgets. The caller must keep the
    // returned pointer, as the box object dies with it.
    auto kutu = [&](const std::string& yol, const tk::DegiskenTemeli& v, int genislik) {
        dialogs::SayiKutusu::Secenek sec;
        sec.textvariable = v.ad();
        sec.width = genislik;
        sec.komut = degisti;
        auto k = std::make_unique<dialogs::SayiKutusu>(y, yol, sec);
        kit.serit_yazili.push_back(k->giris());
        kit.serit_yazili.push_back(k->ok());
        return k;
    };
    // A pair as padding gives the two sides separately: 2 above and 1 below this row. The rows
    // after it use a plain 0 for both.
    std::string r = satir(1, tk::liste(2, 1));
    y.cagir("label", r + ".simge", "-image", ui::simge(y, "parca_aralik", 16).ad(), "-background", SERIT_BG);
    y.cagir("pack", r + ".simge", "-side", "left", "-padx", tk::liste(2, 0));
    etiket(r, "yazi", "Parça ar.", tk::liste(2, 2));
    // Kept in a member so that the box outlives this method; the destructor of the ribbon releases
    // it.
    aralik_kutu = kutu(r + ".kutu", n.aralik_var, 6);
    y.cagir("pack", aralik_kutu->yol(), "-side", "left");
    r = satir(2, tk::Nesne::tamdan(0));
    etiket(r, "yazi", "Kenar payı", tk::liste(4, 2));
    kenar_kutu = kutu(r + ".kutu", n.kenar_var, 5);
    y.cagir("pack", kenar_kutu->yol(), "-side", "left", "-padx", tk::liste(0, 4));
    // The third row holds three things side by side, packed from the left in the order they are
    // made: the co-edge tick, then "Hizala" and "Ayarlama".
    r = satir(3, tk::Nesne::tamdan(0));
    const std::string co = r + ".coedge";
    // The path is put together first because the callback is registered under it, and that happens
    // before Tk runs the call that makes the widget. Tk has already switched `coedge_var` when the
    // command runs.
    y.cagir("checkbutton", co, "-image", ui::simge(y, "coedge_k", 16).ad(), "-text", "Co-edge", "-compound", "left",
            "-variable", n.coedge_var, "-command", y.geri_cagri(co, ad("_coedge_ac_kapa")), "-background", SERIT_BG,
            "-activebackground", VURGU, "-font", tk::liste("Segoe UI", 9), "-borderwidth", 0);
    y.cagir("pack", co, "-side", "left");
    kit.serit_yazili.push_back(co);
    // The same four side words serve two commands: `_kenara_yasla` takes the plate's edge as its
    // goal, `_hizala` lines the selected parts up with one another.
    const std::string m5 = _menu({
        komut("Seçiliyi plakanın soluna yasla", ad("_kenara_yasla", {"sol"})),
        komut("Seçiliyi plakanın altına yasla", ad("_kenara_yasla", {"alt"})),
        komut("Seçiliyi plakanın sağına yasla", ad("_kenara_yasla", {"sag"})),
        komut("Seçiliyi plakanın üstüne yasla", ad("_kenara_yasla", {"ust"})),
        ayrac(),
        komut("Seçilenleri sola hizala", ad("_hizala", {"sol"})),
        komut("Seçilenleri alta hizala", ad("_hizala", {"alt"})),
        komut("Seçilenleri sağa hizala", ad("_hizala", {"sag"})),
        komut("Seçilenleri üste hizala", ad("_hizala", {"ust"})),
    });
    const std::string m6 = _menu({
        komut("Elle yuva parametreleri…", ad("_elle_yuva_param")),
        komut("Yuva görevi ayarları…", ad("_gorev_ayarla")),
        komut("Dizilim görev parametreleri…", ad("_dizilim_parametreleri")),
    });
    // Made directly: these two enter no search entry.
    for (const auto& [metin, simge, f, menu, ipucu] :
         std::vector<std::tuple<const char*, const char*, std::function<void()>, std::string, const char*>>{
             {"Hizala", "hizala", {}, m5, "Yaslama / hizalama"},
             {"Ayarlama", "gorev", ad("_elle_yuva_param"), m6,
              "Elle yuva parametreleri (yapışma yarıçapı, döndürme açısı)"},
         }) {
        // The kit does not hold these buttons, so `dogrudan_` owns them and `tum_dugmeler` adds
        // them to the kit's. What follows does by hand what a button of the group would otherwise
        // lack: packing, the entries for its two text widgets and its menu in `menuler`.
        dogrudan_.push_back(std::make_unique<dialogs::SeritDugme>(y, r, metin, simge, f, menu, false, "normal", ipucu));
        dogrudan_.back()->paketle({"-side", "left"});
        kit.serit_yazili.push_back(dogrudan_.back()->etiket);
        kit.serit_yazili.push_back(dogrudan_.back()->ok);
        menuler[metin] = menu;
    }

    const std::string m7 = _menu({
        komut("Dizi ayarları…", ad("_dizi_ayarlari")),
        komut("Dinamik dizi (Ctrl+D)", ad("_dinamik_dizi")),
        komut("Parametrik dizi…", ad("_parametrik_dizi")),
    });
    // Parented to the group and not to the column `s`, so the two large array buttons stand beside
    // the columns of small ones.
    _buyuk(g, "dizi", "Dizi", ad("_dizi_komut"), m7, "Seçili parçayı dizi hâlinde kopyala");
    const std::string m8 = _menu({
        komut("Co-edge dizisi…", ad("_coedge_dizisi")),
        komut("Seçili parçaların co-edge grubunu çöz", ad("_ortak_grup_coz")),
    });
    _buyuk(g, "coedge_dizi", "Co-edge\ndizisi", ad("_coedge_dizisi"), m8,
           "Seçili parçayı ortak kenarla dizer: dikdörtgenler ızgara, diğer şekiller düz kenarından çift çift");
}

void NestSeridi::siralama_grubu() {
    NestPenceresi* p = &n;
    const std::string g = _grup("Sıralama", true);
    // The first entry cannot use `ad`, whose arguments are fixed while building. It reads the
    // variable at the click, after Tk has switched it: ticking sends "1", unticking "0". The
    // second entry leaves the state whatever it was, so it sends "0" outright.
    const std::string m1 = _menu({
        onay("Gelişmiş sıralama durumu (co-edge grupları parça parça)", n.gelismis_sira_var,
             [this] { komut_calistir(n, "_gelismis_sira_durumu", {n.gelismis_sira_var.al() ? "1" : "0"}); }),
        komut("Gelişmiş sıralamadan çık", ad("_gelismis_sira_durumu", {"0"})),
        ayrac(),
        komut("Sıralama ayarları (yöntem, köşe)…", ad("_siralama_ayari")),
    });
    _buyuk(g, "gelismis_sira", "Gelişmiş\nsıralama", {}, m1);
    std::vector<MenuOge> m2{
        komut("Otomatik sıralama…", ad("_oto_siralama")),
        komut("Hızlı: en yakın komşu", ad("_otomatik_sirala")),
        ayrac(),
    };
    // The list comes from the dialogs, so the menu follows it without a change here. The method's
    // name is both label and value, and `_sira_degisti` gets no argument because the choice is
    // already in `sira_var`.
    for (const std::string& y_ : dialogs::SIRALAMA_YONTEMLERI())
        m2.push_back(secim(y_, n.sira_var, y_, ad("_sira_degisti")));
    _buyuk(g, "oto_sira", "Otomatik\nsıralama", ad("_oto_siralama"), _menu(m2));
    // The first two entries switch to a mouse mode and need further clicks or drags; the four
    // moves act on the selection at once, told apart by "ilk", "son", "once" and "sonra".
    std::vector<MenuOge> m3{
        komut("Parçaya göre sıralama: sırayla tıklayın / fırça gibi sürükleyin (Esc: bitir)",
              ad("_mod_degistir", {"elle_sira"})),
        komut("İki parçayı bağla (ilkinden ikincisine sürükleyin)", ad("_mod_degistir", {"sira_bag"})),
        ayrac(),
        komut("Seçiliyi ilk sıraya al", ad("_sira_kaydir", {"ilk"})),
        komut("Seçiliyi son sıraya al", ad("_sira_kaydir", {"son"})),
        komut("Seçiliyi bir öne al", ad("_sira_kaydir", {"once"})),
        komut("Seçiliyi bir sonraya al", ad("_sira_kaydir", {"sonra"})),
        ayrac(),
    };
    // The view is copied into a string for the argument, as the command keeps it long after this
    // loop. The label gets the same word behind a prefix, so the menu and the command cannot drift
    // apart.
    for (std::string_view yon : GRUP_YONLERI)
        m3.push_back(komut("Sıra grubu yap — " + std::string(yon), ad("_sira_grubu", {std::string(yon)})));
    m3.push_back(komut("Sıra grubunu çöz", ad("_sira_grubu_coz")));
    m3.push_back(ayrac());
    // The corner travels twice: into `_kose_var`, which marks the chosen entry, and as the
    // argument of `_sira_kose`. The prefix in the label belongs to neither.
    for (std::string_view kose : KOSELER)
        m3.push_back(secim("Başlangıç: " + std::string(kose), n._kose_var, std::string(kose),
                           ad("_sira_kose", {std::string(kose)})));
    m3.push_back(ayrac());
    m3.push_back(onay("Sıra numaralarını göster", n.sira_no_var, [p] { p->_ciz(); }));
    m3.push_back(komut("Elle sırayı temizle", ad("_elle_sirayi_sil")));
    _buyuk(g, "sira_elle", "Sıralama", ad("_mod_degistir", {"elle_sira"}), _menu(m3));

    // The strip of simulation steps and quick orders, and the slider.
    const std::string s = _sutun(g);
    const std::string satir = s + ".serit";
    y.cagir("frame", satir, "-background", SERIT_BG);
    y.cagir("pack", satir, "-pady", tk::liste(6, 2));
    // The outer two step the simulation by one contour, -1 back and +1 forward; the four between
    // them set an order by the name passed to `_sira_yonu`. The first field is the icon's name and
    // also decides its size below.
    const std::tuple<const char*, std::function<void()>, const char*> SIMGELER[] = {
        {"ilk", [p] { p->_sim_adim(-1); }, "Önceki kontur (simülasyon)"},
        {"sira1", ad("_sira_yonu", {"X yönü"}), "Sıra: X yönü (soldan sağa bantlar)"},
        {"sira2", ad("_sira_yonu", {"Y yönü"}), "Sıra: Y yönü (alttan üste bantlar)"},
        {"sira3", ad("_sira_yonu", {"Izgara (S)"}), "Sıra: ızgara (S yolu)"},
        {"sira4", ad("_sira_yonu", {"Isı dağıtma"}), "Sıra: ısı dağıtma"},
        {"son", [p] { p->_sim_adim(1); }, "Sonraki kontur (simülasyon)"},
    };
    int i = 0;
    for (const auto& [simge, f, ipucu] : SIMGELER) {
        // Gives the labels the paths `.s0` to `.s5`, in the order of the table.
        const std::string l = satir + ".s" + std::to_string(i++);
        // Compared as string views, since comparing the `const char*` values would compare
        // addresses and not the text. The two step icons are drawn at 18, the four orders at 14.
        const bool adim = std::string_view(simge) == "ilk" || std::string_view(simge) == "son";
        y.cagir("label", l, "-image", ui::simge(y, simge, adim ? 18 : 14).ad(), "-background", SERIT_BG, "-padx", 1,
                "-cursor", "hand2");
        y.cagir("pack", l, "-side", "left");
        // A plain label has no command, so the click is bound by hand and acts when the button
        // goes down. The binding takes its own copy of `f`, because the table is gone when this
        // method returns.
        y.bagla(l, "<Button-1>", [f](tk::Olay&) { f(); });
        // The tooltip objects are kept in the ribbon, as nothing else would hold them after the
        // loop.
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y, l, ipucu));
        // The highlight goes beside the tooltip's own <Enter> and <Leave>.
        y.bagla(l, "<Enter>", [this, l](tk::Olay&) { y.cagir(l, "configure", "-background", VURGU); }, true);
        y.bagla(l, "<Leave>", [this, l](tk::Olay&) { y.cagir(l, "configure", "-background", SERIT_BG); }, true);
    }
    const std::string kaydirici = s + ".sim";
    // The slider runs from 0 to 1, the whole simulation as a fraction. Tk passes the new value to
    // the command, which is why the handler takes arguments; it ignores them, since the same value
    // arrives in `sim_var` through the variable option.
    y.cagir("ttk::scale", kaydirici, "-orient", "horizontal", "-from", 0, "-to", 1, "-variable", n.sim_var, "-length",
            static_cast<int>(112 * K()), "-command", y.geri_cagri(kaydirici, [p](const tk::Argumanlar&) { p->_sim_ciz(); }));
    y.cagir("pack", kaydirici, "-pady", tk::liste(4, 0));
}

void NestSeridi::kesim_yolu_grubu() {
    NestPenceresi* p = &n;
    const std::string g = _grup("Kesim yolu");
    std::string s = _sutun(g);
    _kucuk(
        s, "yol", "Yol",
        [p] {
            // This is an ordinary button, so it has to flip the variable itself before telling the
            // window. The ticks for the same variable leave the flipping to Tk and call the same
            // member afterwards.
            p->yol_goster_var.ata(!p->yol_goster_var.al());
            p->_yol_goster_degisti();
        },
        {}, "Kesim yolunu göster / gizle (F7)");
    // The speed entries have no command and just write the variable. Tk marks an entry by
    // comparing texts, where "1" and "1.0" differ, so the values are written by the same
    // conversion as a number and not typed by hand.
    const std::string m1 = _menu({
        komut("Oynat / durdur", [p] { p->_sim_oynat(); }),
        komut("Başa dön", [p] { p->_sim_git(0.0); }),
        ayrac(),
        secim("Hız ×1", n.sim_hiz_var, tk::Nesne::ondaliktan(1.0).metin()),
        secim("Hız ×2", n.sim_hiz_var, tk::Nesne::ondaliktan(2.0).metin()),
        secim("Hız ×5", n.sim_hiz_var, tk::Nesne::ondaliktan(5.0).metin()),
        ayrac(),
        onay("Kesim yolunu göster", n.yol_goster_var, [p] { p->_yol_goster_degisti(); }),
    });
    // Made with the longer of its two texts: "Durdur" keeps its room.
    sim_dugmesi = &_kucuk(s, "sim", "Simülasyon", [p] { p->_sim_oynat(); }, m1);
    // Set on the finished button, since `_kucuk` takes no such hook. It pauses the simulation. The
    // pointer kept in `sim_dugmesi` stays good as more buttons follow, because the kit holds them
    // through pointers of their own.
    sim_dugmesi->menu_oncesi = [p] { p->_sim_duraklat(); };
    // The window gets the path of the button's label widget. The ribbon's destructor empties it
    // again, so no path of a lost widget remains there.
    n.sim_dugmesi = sim_dugmesi->etiket;

    s = _sutun(g);
    // Clearing differs by scope, "gecerli" or "tumu". The three quick entries share
    // `_artik_malzeme` and pass the shape of the remnant as a word: "Dikey", "Yatay" or "L".
    const std::string m2 = _menu({
        komut("Otomatik artık yolu…", ad("_oto_artik")),
        komut("Artık yolu çiz / düzenle…", ad("_artik_ciz")),
        komut("Artık çizgisini temizle — geçerli", ad("_artik_temizle", {"gecerli"})),
        komut("Artık çizgisini temizle — tümü", ad("_artik_temizle", {"tumu"})),
        ayrac(),
        komut("Artık plakaları dışa aktar (stok + DXF)…", ad("_artik_disa_aktar")),
        ayrac(),
        komut("Hızlı: dikey artık", ad("_artik_malzeme", {"Dikey"})),
        komut("Hızlı: yatay artık", ad("_artik_malzeme", {"Yatay"})),
        komut("Hızlı: L artık", ad("_artik_malzeme", {"L"})),
    });
    _kucuk(s, "artik_yol", "Artıklar", ad("_oto_artik"), m2);
    // The hand tools come as a pair, one to draw a breaking line and one to pick a line and delete
    // it; the last entry removes the lines without picking.
    const std::string m3 = _menu({
        komut("İskeleti kır…", ad("_iskelet_kir")),
        komut("Elle kırma çizgisi çiz…", ad("_iskelet_elle")),
        komut("Kırma çizgisini düzenle (tıklayıp sil)", ad("_iskelet_sec_sil")),
        komut("İskelet çizgilerini sil", ad("_iskelet_sil")),
    });
    _kucuk(s, "iskelet", "İskelet", ad("_iskelet_kir"), m3,
           "Parçalar alındıktan sonra kalan iskeleti (hurdayı) bölen kesim çizgileri");
}

void NestSeridi::araclar_grubu() {
    NestPenceresi* p = &n;
    const std::string g = _grup("Araçlar");
    const std::string m1 = _menu({
        komut("Mesafe ölç (iki noktaya tıklayın)", ad("_mod_degistir", {"olc"})),
        komut("İstatistik (kesim, delme, süre, fiyat)", ad("_fiyat_ozeti")),
    });
    // A click starts measuring at once, as the first entry does. The statistics entry runs
    // `_fiyat_ozeti`, which the report menu and the alias "fiyat özeti" use as well.
    _buyuk(g, "olcum", "Ölçüm", ad("_mod_degistir", {"olc"}), m1);

    std::string s = _sutun(g);
    // Two entries call members of the window directly and the others go through the command table
    // by name; the split has no effect on how they are chosen.
    const std::string m2 = _menu({
        komut("Katman parametreleri… (F2)", [p] { p->_katman_parametreleri(); }),
        komut("Parametre kütüphanesi…", ad("_parametre_kutuphanesi")),
        komut("Genel parametreler (makine)…", ad("_makine_profili")),
        ayrac(),
        komut("Basit teknoloji (parametre atanmamışsa)…", [p] { p->_teknoloji_ayari(); }),
    });
    _kucuk(s, "katman", "Teknik", [p] { p->_katman_parametreleri(); }, m2,
           "Katmanlara kesim parametresi ata (süre ve fiyat buradan hesaplanır)");
    // Two different things share this menu. `_etiket_ekle` adds or removes a marking on the parts,
    // with "secili", "tum" or "kaldir", while the last entry switches the names drawn on the
    // screen, on the same variable as the view menu.
    const std::string m3 = _menu({
        komut("Seçili parçalara etiket ekle (işaretleme)", ad("_etiket_ekle", {"secili"})),
        komut("Levhadaki tüm parçalara etiket ekle", ad("_etiket_ekle", {"tum"})),
        komut("Etiketleri kaldır", ad("_etiket_ekle", {"kaldir"})),
        komut("Yazı yüksekliği…", ad("_etiket_ayari")),
        ayrac(),
        onay("Ekranda parça adlarını göster", n.etiket_var, [p] { p->_etiket_degisti(); }),
    });
    _kucuk(s, "etiket", "Etiket ekle", ad("_etiket_ekle", {"secili"}), m3);
    const std::string m4 = _menu({
        komut("Gönder — geometri DXF (tüm levhalar)", ad("_gonder", {"geometri"})),
        komut("Gönder — kesim yolu DXF (tüm levhalar)", ad("_gonder", {"yol"})),
        ayrac(),
        komut("Gönderme klasörünü ayarla…", ad("_gonder_klasoru")),
    });
    // The button sends the geometry files, as the first entry does; the cut path has to be chosen
    // from the menu.
    _kucuk(s, "itme", "İtme", ad("_gonder", {"geometri"}), m4, "Kesim dosyalarını makinenin paylaşılan klasörüne gönderir");

    s = _sutun(g);
    // In these exports "1" stands for all sheets and "0" for the active one. It is the second
    // argument where a format or content comes first, as in `_dxf_aktar` with "yol" and "0", and
    // the sole argument of `_gkod_aktar`. The tick at the end writes its variable and starts no
    // export.
    const std::string m5 = _menu({
        komut("Makineye — CypCut .lxds (tüm levhalar, levha başına dosya)", ad("_makine_aktar", {"lxds", "1"})),
        komut("Makineye — CypCut .lxds (aktif levha)", ad("_makine_aktar", {"lxds", "0"})),
        komut("Makineye — .nrp2 (imzasız deneme, aktif levha)", ad("_makine_aktar", {"nrp2", "0"})),
        ayrac(),
        komut("Telefon bağlantısı… (QR kod)", ad("_telefon")),
        ayrac(),
        komut("Makineye — G-kodu (aktif levha)…", ad("_gkod_aktar", {"0"})),
        komut("Makineye — G-kodu (tüm levhalar)…", ad("_gkod_aktar", {"1"})),
        komut("G-kodu şablonunu düzenle…", ad("_gkod_sablon_duzenle")),
        ayrac(),
        komut("Geometri DXF — aktif levha", ad("_dxf_aktar", {"geometri", "0"})),
        komut("Geometri DXF — tüm levhalar", ad("_dxf_aktar", {"geometri", "1"})),
        ayrac(),
        komut("Kesim yolu DXF — aktif levha", ad("_dxf_aktar", {"yol", "0"})),
        komut("Kesim yolu DXF — tüm levhalar", ad("_dxf_aktar", {"yol", "1"})),
        ayrac(),
        komut("Parçaları tek tek DXF olarak…", ad("_parcalari_aktar")),
        onay("Plaka sınırını da yaz", n.plaka_siniri_var),
    });
    // Exports all sheets, the same arguments as the first entry; the active sheet alone is a
    // choice of the menu.
    _kucuk(s, "ihracat", "İhracat", ad("_makine_aktar", {"lxds", "1"}), m5);
    // The report's name is the argument of `_rapor`, so it has to stay as spelled; the label
    // beside it is free. "Rapor — eski sürüm (PDF teklif)" for example passes "Eski sürüm".
    const std::string m6 = _menu({
        komut("Özel rapor (yerleşimli — görüntüle, yazdır)", ad("_rapor", {"Özel rapor"})),
        komut("Excel raporu", ad("_rapor", {"Excel raporu"})),
        komut("Tek rapor (geçerli yerleşim)", ad("_rapor", {"Tek rapor"})),
        komut("Rapor — eski sürüm (PDF teklif)", ad("_rapor", {"Eski sürüm"})),
        ayrac(),
        komut("Fiyat ve süre özeti", ad("_fiyat_ozeti")),
        komut("Fiyat ayarları…", ad("_fiyat_ayarlari")),
        komut("Rapor parametreleri…", ad("_rapor_parametreleri")),
    });
    // Calls `_rapor` without a name, unlike the entries of its menu. The pointer is kept as a
    // member and belongs to the kit.
    rapor_dugmesi = &_kucuk(s, "rapor", "Rapor", ad("_rapor"), m6);
}

void NestSeridi::yardim_ve_ayarlar() {
    NestPenceresi* p = &n;
    // Two groups are built in this method, so `g` is not const: it is given the second group's
    // path once the first is finished.
    std::string g = _grup("Yardım");
    // The update entry's label is fixed in the language that is set while the menu is built.
    // `dil::yazici()` is called at the click instead, so the check gets what holds at that moment.
    const std::string m1 = _menu({
        komut("Kısayollar", [p] { p->_yardim(); }),
        ayrac(),
        komut(dil::yaz("Güncellemeleri denetle…", "Check for updates…"),
                [p] { ui::guncelleme::elle_denetle(p->y, p->pen(), dil::yazici()); }),
    });
    _buyuk(g, "yardim", "Yardım", [p] { p->_yardim(); }, m1);

    g = _grup("Ayarlar");
    // The same commands are reachable elsewhere: the first two through search aliases, the last
    // two through the report menu. A change to one of them by name therefore has to be made in
    // those places too.
    const std::string m2 = _menu({
        komut("Parametre ayarları…", ad("_secenekler")),
        komut("Fiyat ayarları…", ad("_fiyat_ayarlari")),
        komut("Rapor parametreleri…", ad("_rapor_parametreleri")),
    });
    _buyuk(g, "kullanici_ayar", "Kullanıcı\nayarları", ad("_secenekler"), m2,
           "Parametre ayarları (ortak, görüntü, kısayol, son işlem, rapor, cihaz)");
}

}  // namespace velmorak::nest
