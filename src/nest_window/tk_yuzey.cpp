#include "nest_window/tk_yuzey.h"

#include "core/dil.h"

#include <tcl.h>

#include <cmath>
#include <set>
#include <utility>

namespace velmorak::nest {

namespace {

tk::Nesne koordinatlar(const std::vector<double>& xy) {
    std::vector<Tcl_Obj*> o;
    o.reserve(xy.size());
    for (double v : xy) o.push_back(Tcl_NewDoubleObj(v));
    return tk::Nesne(Tcl_NewListObj(static_cast<int>(o.size()), o.data()));
}

tk::Nesne tire_listesi(const std::vector<int>& t) {
    std::vector<tk::Nesne> o;
    for (int v : t) o.push_back(tk::Nesne::tamdan(v));
    return tk::Nesne::listeden(std::span<const tk::Nesne>(o));
}

}  // namespace

// The canvas draws on whole pixels: a point on the same pixel as the point
// kept before it adds nothing to a line or an outline. Dropping those keeps
// the thousands of arc points of small copies off the canvas (a gear 10 px
// wide needs no 500 vertices) without changing what is drawn.
//
// A path of more points than SADE_NOKTA_SINIRI still (an outline of a
// million fine teeth, each crossing a few pixels and back) is drawn as at
// that size it looks: a point that takes the path back to the pixel of the
// point before the last drops with that last one (a spike no pixel wide,
// which at this size fills nothing the outline's band does not), and, if it
// is still too long, a point on a pixel the path has been on before drops.
// The canvas then gets at most one point for each pixel the path crosses,
// whatever the part: drawing it never holds the window for long.
std::vector<double> pikselde_sadelestir(const std::vector<double>& xy, std::size_t en_az) {
    if (xy.size() < 2 * (en_az + 1)) return xy;
    std::vector<double> s;
    s.reserve(xy.size());
    long long px = 0, py = 0;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        const long long x = std::llround(xy[i]), y = std::llround(xy[i + 1]);
        const bool son = i + 2 >= xy.size();
        if (s.empty() || x != px || y != py || son) {
            if (son && !s.empty() && x == px && y == py) s.resize(s.size() - 2);
            s.push_back(xy[i]);
            s.push_back(xy[i + 1]);
            px = x;
            py = y;
        }
    }
    if (s.size() < 2 * en_az) return xy;
    if (s.size() <= 2 * SADE_NOKTA_SINIRI) return s;
    auto piksel = [](const std::vector<double>& v, std::size_t i) {
        return std::make_pair(std::llround(v[2 * i]), std::llround(v[2 * i + 1]));
    };
    std::vector<double> t;
    t.reserve(s.size());
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        const auto q = piksel(s, i);
        const std::size_t n = t.size() / 2;
        if (n >= 2 && piksel(t, n - 2) == q) {
            t.resize(t.size() - 2);
            continue;
        }
        if (n >= 1 && piksel(t, n - 1) == q) continue;
        t.push_back(s[2 * i]);
        t.push_back(s[2 * i + 1]);
    }
    if (t.size() > 2 * SADE_NOKTA_SINIRI) {
        std::set<std::pair<long long, long long>> gorulen;
        std::vector<double> u;
        u.reserve(t.size());
        for (std::size_t i = 0; i < t.size() / 2; ++i)
            if (gorulen.insert(piksel(t, i)).second) {
                u.push_back(t[2 * i]);
                u.push_back(t[2 * i + 1]);
            }
        t = std::move(u);
    }
    return t.size() >= 2 * en_az ? t : s;
}

std::string xbm_metni(int gen, int yuk, const std::vector<unsigned char>& bitler) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string s = "#define r_width " + std::to_string(gen) + "\n#define r_height " + std::to_string(yuk) +
                    "\nstatic unsigned char r_bits[] = {\n";
    s.reserve(s.size() + bitler.size() * 5 + 4);
    for (unsigned char b : bitler) {
        const char k[5] = {'0', 'x', HEX[b >> 4], HEX[b & 15], ','};
        s.append(k, 5);
    }
    if (!bitler.empty()) s.pop_back();
    s += "};\n";
    return s;
}

TkYuzeyi::~TkYuzeyi() { resimleri_sil(); }

void TkYuzeyi::resimleri_sil() noexcept {
    for (const std::string& ad : resimler_) {
        try {
            y_.cagir("image", "delete", ad);
        } catch (...) {
            // The interpreter going down takes its images with it.
        }
    }
    resimler_.clear();
}

void TkYuzeyi::boyut_oku() {
    W_ = static_cast<double>(y_.cagir("winfo", "width", tuval_).tam());
    H_ = static_cast<double>(y_.cagir("winfo", "height", tuval_).tam());
}

void TkYuzeyi::temizle() {
    boyut_oku();
    y_.cagir(tuval_, "delete", "all");
    resimleri_sil();
}

void TkYuzeyi::ekle(Oge&& o) {
    if (o.tur == Oge::RESIM) {
        if (o.resim_gen <= 0 || o.resim_yuk <= 0 || o.xy.size() < 2) return;
        static unsigned long sayac = 0;
        const std::string ad = "::velmorak_resim" + std::to_string(++sayac);
        y_.cagir("image", "create", "bitmap", ad, "-data", tk::Ham{xbm_metni(o.resim_gen, o.resim_yuk, o.resim)},
                 "-maskdata", tk::Ham{xbm_metni(o.resim_gen, o.resim_yuk, o.maske)}, "-foreground", o.renk,
                 "-background", o.dolgu.value_or(o.renk));
        resimler_.push_back(ad);
        if (o.kopya >= 0)
            y_.cagir(tuval_, "create", "image", o.xy[0], o.xy[1], "-anchor", "nw", "-image", ad, "-tags",
                     tk::liste("parca", "p" + std::to_string(o.kopya)));
        else
            y_.cagir(tuval_, "create", "image", o.xy[0], o.xy[1], "-anchor", "nw", "-image", ad);
        return;
    }
    tk::detail::Kelimeler k;
    auto kelime = [&](const auto& v) { tk::detail::kelime_ekle(k, v); };
    kelime(tuval_);
    kelime("create");
    switch (o.tur) {
        case Oge::CIZGI: kelime("line"); break;
        case Oge::POLIGON: kelime("polygon"); break;
        case Oge::DIKDORTGEN: kelime("rectangle"); break;
        case Oge::OVAL: kelime("oval"); break;
        case Oge::YAZI: kelime("text"); break;
        case Oge::RESIM: return;
    }
    if (o.tur == Oge::CIZGI && o.xy.size() < 4) return;
    if (o.tur == Oge::POLIGON && o.xy.size() < 6) return;
    if (o.tur == Oge::POLIGON)
        k.ekle(koordinatlar(pikselde_sadelestir(o.xy, 3)));
    else if (o.tur == Oge::CIZGI)
        k.ekle(koordinatlar(pikselde_sadelestir(o.xy, 2)));
    else
        k.ekle(koordinatlar(o.xy));
    if (o.tur == Oge::CIZGI || o.tur == Oge::YAZI) {
        kelime("-fill");
        kelime(o.renk);
    } else {
        kelime("-outline");
        kelime(o.renk);
        if (o.dolgu) {
            kelime("-fill");
            kelime(*o.dolgu);
        }
    }
    if (o.tur == Oge::YAZI) {
        kelime("-text");
        if (o.cevir)
            kelime(o.metin);
        else
            kelime(tk::Ham{o.metin});
        kelime("-anchor");
        kelime(o.capa);
        kelime("-font");
        if (o.yazi.stil.empty())
            k.ekle(tk::liste(o.yazi.aile, o.yazi.boy));
        else
            k.ekle(tk::liste(o.yazi.aile, o.yazi.boy, o.yazi.stil));
        if (o.aci != 0.0) {
            kelime("-angle");
            kelime(o.aci);
        }
    } else if (o.kalinlik != 1.0) {
        kelime("-width");
        kelime(o.kalinlik);
    }
    if (!o.tire.empty()) {
        kelime("-dash");
        k.ekle(tire_listesi(o.tire));
    }
    if (o.kopya >= 0) {
        kelime("-tags");
        k.ekle(tk::liste("parca", "p" + std::to_string(o.kopya)));
    }
    y_.cagir_kelimeler(k);
}

double TkYuzeyi::yazi_genisligi(const std::string& metin, const YaziTipi& yazi, bool cevir) const {
    const tk::Nesne font =
        yazi.stil.empty() ? tk::liste(yazi.aile, yazi.boy) : tk::liste(yazi.aile, yazi.boy, yazi.stil);
    try {
        return static_cast<double>(
            (cevir ? y_.cagir("font", "measure", font, t(metin)) : y_.cagir("font", "measure", font, tk::Ham{metin}))
                .tam());
    } catch (const std::exception&) {
        return CizimYuzeyi::yazi_genisligi(metin, yazi, cevir);
    }
}

}  // namespace velmorak::nest
