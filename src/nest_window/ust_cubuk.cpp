// The nesting window's top bar (job icons, the command search box, the
// title) and the command registry the search walks: every ribbon button
// with a command of its own under its label, and the aliases.
#include "nest_window/serit.h"

#include <algorithm>
#include <utility>

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "nest_window/gorunum.h"
#include "ui/dil.h"
#include "ui/simge.h"

namespace velmorak::nest {

void ust_cubugu_kaydet(const NestPenceresi& n, UstCubuk* u);  // serit.cpp

// ---------------------------------------------------------- search logic

namespace {

std::string kucuk(std::string_view s) {
    try {
        return kucuk_harf(s);
    } catch (const Hata&) {  // not UTF-8: only the ASCII letters change
        return ascii_kucuk(s);
    }
}

}  // namespace

std::string komut_anahtari(std::string_view etiket) {
    std::string s;
    s.reserve(etiket.size());
    for (std::size_t i = 0; i < etiket.size(); ++i) {
        if (etiket[i] == '\n') {
            s += ' ';
        } else if (etiket.compare(i, 3, "▾") == 0) {
            i += 2;
        } else {
            s += etiket[i];
        }
    }
    return kucuk(ascii_kirp(s));
}

std::string arama_metni(std::string_view yazilan) { return kucuk(ascii_kirp(yazilan)); }

bool arama_bos(const std::string& aranan, std::string_view ipucu) {
    return aranan.empty() || aranan.rfind("deneyin", 0) == 0 || aranan == arama_metni(ipucu);
}

std::vector<std::string> gosterilen_anahtarlar(std::string_view etiket, const std::string& anahtar) {
    // Labels the ribbon shortens to fit, by the full English words the
    // search box's own hint uses.
    static const std::pair<std::string_view, std::string_view> KISALTMALAR[] = {{"mikro bağ.", "micro-joint"}};
    std::vector<std::string> r;
    auto ekle = [&](std::string k) {
        if (!k.empty() && k != anahtar && std::find(r.begin(), r.end(), k) == r.end()) r.push_back(std::move(k));
    };
    // A button's label as shown; an alias (registered in key form) is no
    // text of the screen, its English words stand for it.
    if (etiket != anahtar) ekle(komut_anahtari(velmorak::t(etiket)));
    for (const TakmaAd& a : KOMUT_TAKMA_ADLARI())
        if (a.anahtar == anahtar) ekle(a.ingilizce);
    for (const auto& [tr, en] : KISALTMALAR)
        if (tr == anahtar) ekle(std::string(en));
    return r;
}

std::optional<std::size_t> komut_bul(const std::vector<NestPenceresi::KomutKaydi>& kayitlar,
                                     const std::string& aranan) {
    if (aranan.empty()) return std::nullopt;
    for (std::size_t i = 0; i < kayitlar.size(); ++i) {
        if (kayitlar[i].anahtar.find(aranan) != std::string::npos) return i;
        for (const std::string& g : kayitlar[i].gosterilen)
            if (g.find(aranan) != std::string::npos) return i;
    }
    return std::nullopt;
}

void NestPenceresi::_komut_kaydet(const std::string& ad, std::function<void()> komut) {
    if (!komut) return;
    std::string anahtar = komut_anahtari(ad);
    // With English chosen the search finds a command by what the screen
    // shows as well as by its Turkish key, in the same order.
    std::vector<std::string> gosterilen;
    if (dil::ingilizce()) gosterilen = gosterilen_anahtarlar(ad, anahtar);
    for (KomutKaydi& k : _komutlar)
        if (k.anahtar == anahtar) {
            k.komut = std::move(komut);
            for (std::string& g : gosterilen)
                if (std::find(k.gosterilen.begin(), k.gosterilen.end(), g) == k.gosterilen.end())
                    k.gosterilen.push_back(std::move(g));
            return;
        }
    _komutlar.push_back({std::move(anahtar), std::move(komut), ad, std::move(gosterilen)});
}

void NestPenceresi::_komut_calistir() {
    if (komut_ara.empty()) return;
    const std::string aranan = arama_metni(y.cagir("set", komut_ara).metin());
    if (arama_bos(aranan, velmorak::t(ARAMA_IPUCU))) return;
    if (const auto i = komut_bul(_komutlar, aranan)) {
        // The key is the Turkish label in search form; with English chosen
        // the line names the command by its shown label instead.
        std::string ad = _komutlar[*i].anahtar;
        if (dil::ingilizce()) {
            const KomutKaydi& k = _komutlar[*i];
            if (k.etiket == k.anahtar && !k.gosterilen.empty()) {
                ad = k.gosterilen.front();  // an alias: its English words
            } else {
                ad = velmorak::t(k.etiket);
                std::replace(ad.begin(), ad.end(), '\n', ' ');
            }
        }
        log("Komut: " + ad);
        // A copy: the command may be long and the registry is the window's.
        const std::function<void()> f = _komutlar[*i].komut;
        f();
        return;
    }
    log("Komut bulunamadı: " + aranan, true);
}

// ---------------------------------------------------------------- the bar

UstCubuk::UstCubuk(NestPenceresi& n_, const std::string& c)
    : n(n_), y(n_.y), cerceve(c), ara_(n_.y.degisken<std::string>("")) {
    ust_cubugu_kaydet(n, this);
    NestPenceresi* p = &n;
    // The window's title label goes to the right end; the bar comes first.
    if (y.var_mi(n.baslik_etiketi)) y.cagir("pack", "forget", n.baslik_etiketi);

    y.cagir("label", c + ".uygulama", "-image", ui::simge(y, "uygulama", 16).ad(), "-background", UST_BG);
    y.cagir("pack", c + ".uygulama", "-side", "left", "-padx", tk::liste(4, 6), "-pady", 2);
    auto ayirici = [&](const char* ad) {
        y.cagir("frame", c + "." + ad, "-width", 1, "-background", CIZGI);
        y.cagir("pack", c + "." + ad, "-side", "left", "-fill", "y", "-pady", 3);
    };
    ayirici("ay1");
    const std::tuple<const char*, const char*, std::function<void()>> SIMGELER[] = {
        {"yeni", "Yeni iş", [p] { p->_yeni(); }},
        {"ac", "Proje aç", [p] { p->_proje_ac(); }},
        {"kaydet", "Kaydet (Ctrl+S)", [p] { p->_proje_kaydet(false); }},
        {"farkli", "Farklı kaydet", [p] { p->_proje_kaydet(true); }},
        {"geri", "Geri al (Ctrl+Z)", [p] { p->_geri_al(); }},
        {"ileri", "İleri al (Ctrl+Y)", [p] { p->_ileri_al(); }},
        {"ayar", "Dizilim görev parametreleri", [p] { komut_calistir(*p, "_dizilim_parametreleri"); }},
        {"yardim_k", "Yardım", [p] { p->_yardim(); }},
    };
    for (const auto& [simge, ipucu, f] : SIMGELER) {
        const std::string l = c + ".d_" + simge;
        y.cagir("label", l, "-image", ui::simge(y, simge, 16).ad(), "-background", UST_BG, "-padx", 3, "-cursor",
                "hand2");
        y.cagir("pack", l, "-side", "left", "-pady", 2);
        // The command runs on the press of the left button.
        y.bagla(l, "<Button-1>", [f](tk::Olay&) { f(); });
        ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y, l, ipucu));
        // The highlight goes beside the tooltip's own <Enter> and <Leave>.
        y.bagla(l, "<Enter>", [this, l](tk::Olay&) { y.cagir(l, "configure", "-background", VURGU); }, true);
        y.bagla(l, "<Leave>", [this, l](tk::Olay&) { y.cagir(l, "configure", "-background", UST_BG); }, true);
        simgeler.push_back(l);
    }
    y.cagir("label", c + ".ok", "-text", tk::Ham{"▾"}, "-background", UST_BG, "-foreground", "#555", "-font",
            tk::liste("Segoe UI", 8));
    y.cagir("pack", c + ".ok", "-side", "left");

    const std::string f = c + ".ara";
    y.cagir("frame", f, "-background", "white", "-highlightthickness", 1, "-highlightbackground", "#C8CDD4",
            "-highlightcolor", "#C8CDD4");
    y.cagir("pack", f, "-side", "left", "-padx", 8, "-pady", 2);
    n.komut_ara = ara_.ad();
    arama_girisi = f + ".giris";
    y.cagir("entry", arama_girisi, "-textvariable", ara_, "-width", 30, "-relief", "flat", "-font",
            tk::liste("Segoe UI", 9), "-foreground", "#6B7280", "-background", "white", "-highlightthickness", 0);
    y.cagir("pack", arama_girisi, "-side", "left", "-padx", 2);
    ipucu_metni = velmorak::t(ARAMA_IPUCU);
    ara_.ata(ipucu_metni);
    y.bagla(arama_girisi, "<FocusIn>", [this](tk::Olay&) {
        if (ara_.al() != ipucu_metni) return;
        ara_.ata("");
        y.cagir(arama_girisi, "configure", "-foreground", "black");
    });
    y.bagla(arama_girisi, "<Return>", [this](tk::Olay&) { n._komut_calistir(); });
    buyutec = f + ".buyutec";
    y.cagir("label", buyutec, "-image", ui::simge(y, "ara", 14).ad(), "-background", "white", "-cursor", "hand2",
            "-padx", 2);
    y.cagir("pack", buyutec, "-side", "left");
    y.bagla(buyutec, "<Button-1>", [this](tk::Olay&) { n._komut_calistir(); });
    ayirici("ay2");

    if (y.var_mi(n.baslik_etiketi)) {
        y.cagir(n.baslik_etiketi, "configure", "-text", "", "-font", tk::liste("Segoe UI", 9));
        y.cagir("pack", n.baslik_etiketi, "-side", "left", "-expand", 1);
    }
}

UstCubuk::~UstCubuk() {
    ipuclari_.clear();
    ust_cubugu_kaydet(n, nullptr);
    if (n.komut_ara == ara_.ad()) n.komut_ara.clear();
    // The entry is bound to the variable that goes with this object.
    try {
        if (y.var_mi(arama_girisi)) y.cagir(arama_girisi, "configure", "-textvariable", "");
    } catch (const std::exception&) {
    }
}

}  // namespace velmorak::nest
