// The nesting window's ribbon: the strip, the kit as the groups call it, the
// tables of tabs and search aliases, and the window's seams.
#include "nest_window/serit.h"

#include <utility>

#include "nest_window/gorunum.h"

namespace velmorak::nest {

namespace {

// The two parts known for one window. Neither pointer owns its object: the ribbon and the top bar
// enter themselves and clear their own pointer when they go, so null means that part does not
// exist at the moment.
struct Parcalar {
    NestSeridi* serit = nullptr;
    UstCubuk* ust = nullptr;
};
// The map is made on the first call, which frees it from the start-up order of other files'
// statics. Its key is the window's address, so an entry must go once both pointers are null;
// otherwise a later window at the same address would find it.
std::map<const NestPenceresi*, Parcalar>& kayitlar() {
    static std::map<const NestPenceresi*, Parcalar> k;
    return k;
}

}  // namespace

// The titles must match those given to `_grup` letter for letter, since groups are picked by
// title. "Görüntü" stands in all three tabs, so the view group stays on show whichever tab is
// chosen.
const std::vector<SeritSekmesi>& SERIT_SEKMELERI() {
    static const std::vector<SeritSekmesi> s{
        {"Ana", {"Görüntü", "Teknik parametre", "Yuva"}},
        {"Sıralama ve yol", {"Görüntü", "Sıralama", "Kesim yolu"}},
        {"Araçlar", {"Görüntü", "Araçlar", "Yardım", "Ayarlar"}},
    };
    return s;
}

// Order matters, because `komut_bul` returns the first record containing the typed text. "pdf
// teklif" is also part of "yerleşimli pdf teklif", so the plain quote, argument "0", has to come
// before the one with layouts, argument "1".
const std::vector<TakmaAd>& KOMUT_TAKMA_ADLARI() {
    static const std::vector<TakmaAd> t{
        {"fiyat özeti", "_fiyat_ozeti", {}, "price summary"},
        {"pdf teklif", "_pdf", {"0"}, "pdf quote"},
        {"yerleşimli pdf teklif", "_pdf", {"1"}, "pdf quote with sheet layouts"},
        {"dxf geometri", "_dxf_aktar", {"geometri", "1"}, "geometry dxf"},
        {"kesim yolu dxf", "_dxf_aktar", {"yol", "1"}, "cut-path dxf"},
        {"excel rapor", "_csv_rapor", {}, "excel report"},
        {"dizi", "_dizi_komut", {}, "array"},
        {"co-edge dizisi", "_coedge_dizisi", {}, "common-edge array"},
        {"iskelet", "_iskelet_kir", {}, "skeleton"},
        {"artık", "_oto_artik", {}, "remnant"},
        {"bölge yuvası", "_bolge_yuvasi", {}, "region nesting"},
        {"otomatik sıralama", "_oto_siralama", {}, "automatic sequencing"},
        {"parça bilgisi", "_parca_bilgisi", {}, "part information"},
        {"parametre ayarları", "_secenekler", {}, "parameter settings"},
        {"fiyat ayarları", "_fiyat_ayarlari", {}, "price settings"},
    };
    return t;
}

NestSeridi::NestSeridi(NestPenceresi& n_, const std::string& c)
    : n(n_), y(n_.y), serit_cercevesi(c), kit(n_.y, n_.pen(), c) {
    // Entered before the groups are built, so `nest_seridi` already answers during the building.
    // The index operator keeps a top bar pointer that was stored earlier.
    kayitlar()[&n].serit = this;
    // Buttons with a command of their own enter the search under their label.
    kit.kaydedici = [this](const std::string& metin, const std::function<void()>& komut) {
        n._komut_kaydet(metin, komut);
    };
    // Comes after `kit.kaydedici` is set, since the buttons made in here are to reach the search
    // through it.
    _serit();
    // The window changes the simulation button's text through this function. The button is null
    // until the cut path group is built, hence the check; the destructor takes the function back
    // because it holds `this`.
    n.sim_dugmesi_yazi = [this](const std::string& metin) {
        if (sim_dugmesi) sim_dugmesi->yazi(metin);
    };
    // The first fit once the window has its size; the state trigger a
    // little later, so the opening's own changes start no fit.
    ilk_sigdirma_ = y.sonra(250, [this] { _sigdir(); });
    // The binding on the window is not removed with the ribbon, so it carries its own share of
    // `canli_`. After the destructor has set the flag to false, a late size event reads the flag
    // and leaves `this` alone.
    baglama_ = y.sonra(1500, [this] {
        std::shared_ptr<bool> canli = canli_;
        y.bagla(
            n.pen(), "<Configure>",
            [this, canli](tk::Olay& e) {
                if (*canli) _pencere_boyutu_degisti(e);
            },
            true);
    });
}

// The flag falls first and the timers are cancelled next, since their callbacks use `this`; then
// the window loses its links to the ribbon, and the widgets go last.
NestSeridi::~NestSeridi() {
    *canli_ = false;
    ilk_sigdirma_.iptal();
    baglama_.iptal();
    _sigdir_bekleyen.iptal();
    n.sim_dugmesi_yazi = nullptr;
    n.sim_dugmesi.clear();
    auto& k = kayitlar();
    if (auto it = k.find(&n); it != k.end()) {
        it->second.serit = nullptr;
        // The entry stays while the top bar is still registered; erasing it here would make
        // `ust_cubugu` return null for a living bar.
        if (!it->second.ust) k.erase(it);
    }
    ipuclari_.clear();
    aralik_kutu.reset();
    kenar_kutu.reset();
    dogrudan_.clear();
    // A destructor must not let an exception out, as that would end the program. A failing Tk call
    // on the tab bar is therefore dropped.
    try {
        if (y.var_mi(sekme_cubugu)) y.cagir("destroy", sekme_cubugu);
    } catch (const std::exception&) {
    }
}

// The result holds the window's address and copies of the name and arguments, not the ribbon. The
// command is looked up at the click, so building a button does not need its command to run or
// exist yet.
std::function<void()> NestSeridi::ad(std::string komut, KomutArg arg) {
    NestPenceresi* p = &n;
    return [p, komut = std::move(komut), arg = std::move(arg)] { komut_calistir(*p, komut, arg); };
}

std::string NestSeridi::_grup(const std::string& baslik, bool kose) { return kit.grup(baslik, false, kose); }

std::string NestSeridi::_sutun(const std::string& ust) { return kit.sutun(ust); }

dialogs::SeritDugme& NestSeridi::_buyuk(const std::string& ust, const std::string& simge_adi, const std::string& metin,
                                        std::function<void()> komut, const std::string& menu,
                                        const std::string& ipucu) {
    return dugme_yap(ust, simge_adi, metin, std::move(komut), menu, ipucu, true);
}

dialogs::SeritDugme& NestSeridi::_kucuk(const std::string& ust, const std::string& simge_adi, const std::string& metin,
                                        std::function<void()> komut, const std::string& menu,
                                        const std::string& ipucu) {
    return dugme_yap(ust, simge_adi, metin, std::move(komut), menu, ipucu, false);
}

dialogs::SeritDugme& NestSeridi::dugme_yap(const std::string& ust, const std::string& simge_adi,
                                           const std::string& metin, std::function<void()> komut,
                                           const std::string& menu, const std::string& ipucu, bool buyuk) {
    dialogs::SeritDugme& d = kit.dugme(ust, simge_adi, metin, std::move(komut), menu, buyuk, ipucu);
    // Keyed by the label as built, line breaks included. A second button with the same label and a
    // menu would replace the first entry; a button without a menu enters nothing.
    if (!menu.empty()) menuler[metin] = menu;
    return d;
}

std::string NestSeridi::_menu(const std::vector<dialogs::Serit::MenuOgesi>& ogeler, const std::string& ust) {
    return kit.menu_yap(ogeler, ust);
}

// Kit buttons come first, then those made directly. The pointers stay owned by the ribbon and must
// not outlive it.
std::vector<dialogs::SeritDugme*> NestSeridi::tum_dugmeler() const {
    std::vector<dialogs::SeritDugme*> v;
    for (const auto& d : kit.dugmeler) v.push_back(d.get());
    for (const auto& d : dogrudan_) v.push_back(d.get());
    return v;
}

// Compares the label the button was built with, so the simulation button is found as "Simülasyon"
// even while it shows another text. Null when no label fits.
dialogs::SeritDugme* NestSeridi::dugme(const std::string& metin) const {
    for (dialogs::SeritDugme* d : tum_dugmeler())
        if (d->ilk_metin == metin) return d;
    return nullptr;
}

void NestSeridi::_serit() {
    _sekme_cubugu_kur();
    y.cagir(serit_cercevesi, "configure", "-background", SERIT_BG, "-height", static_cast<int>(104 * K()));
    // Keeps the frame at the height just set; with propagation on, Tk would resize it to fit the
    // groups packed inside.
    y.cagir("pack", "propagate", serit_cercevesi, 0);
    gorunum_grubu();
    teknik_grubu();
    yuva_grubu();
    siralama_grubu();
    kesim_yolu_grubu();
    araclar_grubu();
    // Placed between the tools and the help group, so the aliases register behind the earlier
    // buttons and ahead of the last two.
    takma_adlari_kaydet();
    yardim_ve_ayarlar();
}

void NestSeridi::takma_adlari_kaydet() {
    for (const TakmaAd& t : KOMUT_TAKMA_ADLARI()) n._komut_kaydet(t.anahtar, ad(t.komut, t.arg));
}

NestSeridi* nest_seridi(const NestPenceresi& n) {
    // Uses `find` because the index operator would leave an empty entry behind for a window that
    // was merely asked about.
    const auto it = kayitlar().find(&n);
    return it == kayitlar().end() ? nullptr : it->second.serit;
}

UstCubuk* ust_cubugu(const NestPenceresi& n) {
    const auto it = kayitlar().find(&n);
    return it == kayitlar().end() ? nullptr : it->second.ust;
}

// The top bar registers itself here too (ust_cubuk.cpp).
void ust_cubugu_kaydet(const NestPenceresi& n, UstCubuk* u) {
    auto& k = kayitlar();
    if (u) {
        k[&n].ust = u;
        return;
    }
    // A null `u` signs the bar off. The entry is erased only if the ribbon is gone too, the mirror
    // of the ribbon's destructor.
    if (auto it = k.find(&n); it != k.end()) {
        it->second.ust = nullptr;
        if (!it->second.serit) k.erase(it);
    }
}

void seridi_bagla() {
    auto& h = nest_kancalari();
    // The seams hold factories, so nothing is built here; a second call just sets the same two
    // again.
    h.ust_cubuk = [](NestPenceresi& n, const std::string& c) -> std::unique_ptr<Bolum> {
        return std::make_unique<UstCubuk>(n, c);
    };
    h.serit = [](NestPenceresi& n, const std::string& c) -> std::unique_ptr<Bolum> {
        return std::make_unique<NestSeridi>(n, c);
    };
}

}  // namespace velmorak::nest
