// The price formula and the remnant-aware cut area.
#include "quote/fiyat_hesapla.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace velmorak {

namespace {

// Linear lookup by the first of each pair, so one helper serves both the material and the labour
// method tables. fiyat_hesapla calls it before using a key, which lets an unknown key fall back to
// a default instead of matching no branch.
template <class Tablo>
bool anahtar_var(const Tablo& tablo, std::string_view anahtar) {
    return std::any_of(tablo.begin(), tablo.end(), [&](const auto& p) { return p.first == anahtar; });
}

// A value that is absent or without value counts as 0.
double sifir(const std::optional<double>& x) { return x.value_or(0.0); }

// The typed plate list wins. The single plate fields are used when that list is empty, and then a
// width is enough to produce an entry. Its height or count may still have no value, which the
// pricing loop sorts out. No width either gives an empty list, which ends as eksik_veri.
std::vector<PlakaTuru> _plaka_kalemleri(const FiyatVerisi& veri) {
    if (!veri.plaka_turleri.empty()) return veri.plaka_turleri;
    if (!veri.plaka_genislik_mm) return {};
    PlakaTuru tur;
    tur.ad = "Plaka";
    tur.genislik_mm = veri.plaka_genislik_mm;
    tur.yukseklik_mm = veri.plaka_yukseklik_mm;
    tur.adet = veri.plaka_adedi;
    return {tur};
}

}  // namespace

std::string_view malzeme_yontemi_etiketi(std::string_view anahtar) {
    for (const auto& [k, etiket] : MALZEME_YONTEMLERI)
        if (k == anahtar) return etiket;
    return "Tam plaka";
}

// Profit is taken on the subtotal and VAT on subtotal plus profit, so the order matters. A
// subtotal of 1000 with 20 and 20 percent gives 200 profit, 240 VAT on 1200 and a total of 1440.
GrupToplami _grup_toplami(double ara_toplam, double kar_marji_yuzde, double kdv_yuzde) {
    GrupToplami g;
    g.ara_toplam = ara_toplam;
    g.kar_tutari = ara_toplam * (kar_marji_yuzde / 100.0);
    const double taban = ara_toplam + g.kar_tutari;
    g.kdv_tutari = taban * (kdv_yuzde / 100.0);
    g.toplam = taban + g.kdv_tutari;
    return g;
}

FiyatSonucu fiyat_hesapla(const FiyatVerisi& veri, const Oranlar& oranlar, const FiyatSecenekleri& s) {
    FiyatSonucu sonuc;
    sonuc.malzeme_dahil = s.malzeme_dahil;

    // Material group.
    const double iscilik_kar = s.iscilik_kar_marji_yuzde.value_or(s.kar_marji_yuzde);
    const double kalinlik_m = sifir(veri.kalinlik_mm) / 1000.0;
    // An unknown key is replaced here, before the branches below compare it, and the key actually
    // used is reported back in m.yontem.
    const std::string yontem = anahtar_var(MALZEME_YONTEMLERI, s.malzeme_yontemi)
                                   ? s.malzeme_yontemi
                                   : std::string(VARSAYILAN_MALZEME_YONTEMI);
    const double fire = s.fire_yuzde.value_or(0.0);
    static const std::vector<LevhaMalzemesi> bos;
    const std::vector<LevhaMalzemesi>& levhalar = veri.levha_malzeme ? *veri.levha_malzeme : bos;

    // Tells whether the data can support the chosen method. When it can't, "artik", "son" and
    // "net" all end up priced on full plates, and yontem_uygulandi reports that to the caller.
    bool uygulandi = false;
    if (yontem == "tam") uygulandi = true;
    else if (yontem == "artik" || yontem == "son") uygulandi = !levhalar.empty();
    else if (yontem == "net") uygulandi = veri.net_alan_mm2.has_value();

    // Weight of one square metre: thickness in metres times density, so the density must be per
    // cubic metre. 2 mm at 7850 gives 15.7 kg.
    const double m2_kg = kalinlik_m * oranlar.yogunluk;
    MalzemeGrubu& m = sonuc.malzeme;
    double toplam_kg = 0.0;
    double tam_m2_toplam = 0.0;
    const bool kismi_yontem = uygulandi && (yontem == "artik" || yontem == "son");

    for (const PlakaTuru& tur : _plaka_kalemleri(veri)) {
        const double g = sifir(tur.genislik_mm);
        const double h = sifir(tur.yukseklik_mm);
        // A plate lacking a size or a count is set aside and the rest are still priced. The test
        // on adet asks for a value, not for a non-zero one: a count of 0 passes and adds no area.
        if (g == 0.0 || h == 0.0 || !tur.adet) {
            m.eksik_plaka_turleri.push_back(tur);
            continue;
        }
        const long long adet = *tur.adet;
        const double tek_kg = (g / 1000.0) * (h / 1000.0) * m2_kg;
        const double tam_m2 = (g / 1000.0) * (h / 1000.0) * static_cast<double>(adet);
        tam_m2_toplam += tam_m2;
        double kullanilan = tam_m2;
        if (kismi_yontem) {
            kullanilan = 0.0;
            for (std::size_t n = 0; n < levhalar.size(); ++n) {
                const LevhaMalzemesi& l = levhalar[n];
                // Sheets are matched to the plate type by exact width and height, with no
                // tolerance and no swapping of the two sides.
                if (l.genislik != g || l.yukseklik != h) continue;
                // "artik" charges the used area on all sheets, "son" just on the last entry of the
                // whole list, not the last of each plate type. For a 3000 x 1500 entry with
                // 2,000,000 mm2 used and a count of 2, "artik" gives 4 m2; under "son" an entry
                // that is not last gives 9 m2.
                const bool kismi = yontem == "artik" || n + 1 == levhalar.size();
                const double levha_alani = l.genislik * l.yukseklik;
                const double tek = kismi ? l.kullanilan_mm2 : levha_alani;
                const long long sayi = l.adet > 0 ? l.adet : 1;
                // The used area is capped at the sheet's own area, so a partial sheet can't cost
                // more than a full one.
                kullanilan += std::min(tek, levha_alani) / 1000000.0 * static_cast<double>(sayi);
            }
        }
        PlakaDetayi d;
        d.ad = tur.ad;
        d.genislik_mm = g;
        d.yukseklik_mm = h;
        d.adet = adet;
        d.tek_plaka_kg = tek_kg;
        d.tek_plaka_maliyeti = tek_kg * oranlar.kg_fiyati;
        d.tam_m2 = tam_m2;
        d.kullanilan_m2 = kullanilan;
        d.toplam_kg = kullanilan * m2_kg;
        d.toplam_maliyet = kullanilan * m2_kg * oranlar.kg_fiyati;
        toplam_kg += kullanilan * m2_kg;
        m.plaka_detaylari.push_back(std::move(d));
    }

    const double net_m2 = sifir(veri.net_alan_mm2) / 1000000.0;
    double maliyet = 0.0;
    const bool net = yontem == "net" && uygulandi;
    // The net method replaces the weight summed in the loop, while the plate details keep their
    // full-plate figures. A net area of 2 m2 with 10 percent waste is charged as 2.2 m2.
    if (net) {
        toplam_kg = net_m2 * (1.0 + fire / 100.0) * m2_kg;
        maliyet = toplam_kg * oranlar.kg_fiyati;
    } else {
        for (const PlakaDetayi& d : m.plaka_detaylari) maliyet += d.toplam_maliyet;
    }
    // Leaving the material out zeroes the cost before profit and VAT are derived from it, so the
    // group total is 0 too. Weights, areas and the costs in the plate details stay filled.
    if (!s.malzeme_dahil) maliyet = 0.0;

    // Assigns just the base part of the group, so the plate lists gathered above survive.
    static_cast<GrupToplami&>(m) = _grup_toplami(maliyet, s.kar_marji_yuzde, s.kdv_yuzde);
    m.dahil = s.malzeme_dahil;
    m.kar_marji_yuzde = s.kar_marji_yuzde;
    m.toplam_kg = toplam_kg;
    m.yontem = yontem;
    m.yontem_uygulandi = uygulandi;
    m.fire_yuzde = fire;
    m.tam_m2 = tam_m2_toplam;
    m.net_m2 = net_m2;
    if (net) {
        m.kullanilan_m2 = net_m2 * (1.0 + fire / 100.0);
    } else {
        m.kullanilan_m2 = 0.0;
        for (const PlakaDetayi& d : m.plaka_detaylari) m.kullanilan_m2 += d.kullanilan_m2;
    }
    // Judged by the plates alone, whatever the method: one skipped plate, or none counted, sets
    // it.
    m.eksik_veri = !m.eksik_plaka_turleri.empty() || m.plaka_detaylari.empty();
    if (!m.plaka_detaylari.empty()) {
        m.tek_plaka_kg = m.plaka_detaylari.front().tek_plaka_kg;
        m.tek_plaka_maliyeti = m.plaka_detaylari.front().tek_plaka_maliyeti;
    }
    m.malzeme_maliyeti = maliyet;

    // Labour group.
    IscilikGrubu& i = sonuc.iscilik;
    const std::string iy = anahtar_var(YONTEMLER, s.yontem) ? s.yontem : std::string("sure");
    double ara = 0.0;
    if (iy == "metre") {
        i.kesim_maliyeti = veri.toplam_kesim_uzunlugu_mm / 1000.0 * oranlar.kesim_fiyati;
        i.delme_maliyeti = static_cast<double>(veri.toplam_delme) * oranlar.delme_fiyati;
        ara = i.kesim_maliyeti + i.delme_maliyeti;
    } else {
        // Seconds to hours: 5400 s at a rate of 40 gives 60. Each branch fills its own cost fields
        // and leaves the other's untouched.
        i.sure_maliyeti = veri.toplam_sure_sn / 3600.0 * oranlar.saat_fiyati;
        ara = i.sure_maliyeti;
    }
    static_cast<GrupToplami&>(i) = _grup_toplami(ara, iscilik_kar, s.kdv_yuzde);
    i.yontem = iy;
    i.kar_marji_yuzde = iscilik_kar;
    return sonuc;
}

// ---------------------------------------------------------------------------
// Remnant-aware cut area

namespace {

struct Kayit {
    double konum, a, b;  // vertical: x, ya, yb; horizontal: y, xa, xb
};

double kisitla(double v, double alt, double ust) { return std::min(std::max(v, alt), ust); }

// Used when there are no cut lines. The box around all parts grows by half the spacing, and the
// largest strip beside it that is at least min_artik wide is taken off. One strip at most, because
// neighbouring strips share a corner. On 3000 x 1500 with parts up to x = 2000 over the full
// height and spacing 10, the right strip is 995 wide and 3,007,500 remains. Needs at least one
// box.
double serit_yontemi(double W, double H, const std::vector<AlanKutusu>& kutular, double aralik, double min_artik) {
    const double g = aralik / 2.0;
    double bx0 = kutular[0][0], by0 = kutular[0][1], bx1 = kutular[0][2], by1 = kutular[0][3];
    for (const AlanKutusu& k : kutular) {
        bx0 = std::min(bx0, k[0]);
        by0 = std::min(by0, k[1]);
        bx1 = std::max(bx1, k[2]);
        by1 = std::max(by1, k[3]);
    }
    bx0 -= g;
    by0 -= g;
    bx1 += g;
    by1 += g;
    const std::array<std::pair<double, double>, 4> seritler = {{
        {W - bx1, (W - bx1) * H},
        {bx0, bx0 * H},
        {H - by1, (H - by1) * W},
        {by0, by0 * W},
    }};
    bool var = false;
    double en_buyuk = 0.0;
    for (const auto& [genislik, alan] : seritler) {
        if (genislik >= min_artik && (!var || alan > en_buyuk)) {
            en_buyuk = alan;
            var = true;
        }
    }
    return var ? W * H - en_buyuk : W * H;
}

}  // namespace

// Lays a grid through the cut lines and floods it from the parts; the cells reached are the area
// charged, and what the lines close off is remnant. A full-height line at x = 2000 on a 3000 x
// 1500 sheet, with parts on its left, gives 3,000,000.
double artik_disi_alan(double W, double H, const std::vector<AlanCizgisi>& cizgiler, const std::vector<AlanKutusu>& kutular,
                       double aralik, double min_artik, double uc_payi) {
    const double tam = W * H;
    // Without parts or a positive size the full area is returned. The negated comparisons also
    // catch NaN.
    if (kutular.empty() || !(W > 0.0) || !(H > 0.0)) return tam;

    std::vector<Kayit> dik, yat;
    for (const AlanCizgisi& c : cizgiler) {
        const double x0 = c[0], y0 = c[1], x1 = c[2], y1 = c[3];
        // Slanted lines and mere points match neither branch and are ignored. Taking min and max
        // makes a the lower end, whichever way the line was drawn.
        if (std::abs(x0 - x1) < 0.001 && std::abs(y0 - y1) > 0.001) {
            dik.push_back({kisitla(x0, 0.0, W), kisitla(std::min(y0, y1), 0.0, H), kisitla(std::max(y0, y1), 0.0, H)});
        } else if (std::abs(y0 - y1) < 0.001 && std::abs(x0 - x1) > 0.001) {
            yat.push_back({kisitla(y0, 0.0, H), kisitla(std::min(x0, x1), 0.0, W), kisitla(std::max(x0, x1), 0.0, W)});
        }
    }
    if (dik.empty() && yat.empty()) return serit_yontemi(W, H, kutular, aralik, min_artik);

    std::vector<double> dik_x, yat_y;
    for (const Kayit& k : dik) dik_x.push_back(k.konum);
    for (const Kayit& k : yat) yat_y.push_back(k.konum);
    // The first candidate within reach wins: the edges, then the lines in order.
    auto yapistir = [uc_payi](double v, double son, const std::vector<double>& adaylar) {
        if (std::abs(v - 0.0) <= uc_payi) return 0.0;
        if (std::abs(v - son) <= uc_payi) return son;
        for (double a : adaylar)
            if (std::abs(v - a) <= uc_payi) return a;
        return v;
    };
    for (Kayit& k : dik) {
        // Closes small gaps at line ends. A line from 3 to 1496 on a height of 1500 becomes 0 to
        // 1500 with uc_payi 5; otherwise the flood would leak past its ends and count the remnant
        // as used.
        k.a = yapistir(k.a, H, yat_y);
        k.b = yapistir(k.b, H, yat_y);
    }
    for (Kayit& k : yat) {
        k.a = yapistir(k.a, W, dik_x);
        k.b = yapistir(k.b, W, dik_x);
    }

    // Sets keep the coordinates sorted and unique. Both sheet edges are always in, and as W and H
    // are positive there is at least one cell each way.
    std::set<double> xk = {0.0, W}, yk = {0.0, H};
    for (const Kayit& k : dik) {
        xk.insert(k.konum);
        yk.insert(k.a);
        yk.insert(k.b);
    }
    for (const Kayit& k : yat) {
        yk.insert(k.konum);
        xk.insert(k.a);
        xk.insert(k.b);
    }
    const std::vector<double> xs(xk.begin(), xk.end()), ys(yk.begin(), yk.end());
    const int nx = static_cast<int>(xs.size()) - 1, ny = static_cast<int>(ys.size()) - 1;

    // Wall on the left side of cell (i, j). Line ends are grid coordinates themselves, so a line
    // spans a row fully or not at all, and checking one line at a time is enough.
    auto dik_duvar = [&](int i, int j) {
        for (const Kayit& k : dik)
            if (std::abs(k.konum - xs[i]) < 0.001 && k.a <= ys[j] + 1e-6 && k.b >= ys[j + 1] - 1e-6) return true;
        return false;
    };
    // The same for the side of cell (i, j) at ys[j].
    auto yat_duvar = [&](int i, int j) {
        for (const Kayit& k : yat)
            if (std::abs(k.konum - ys[j]) < 0.001 && k.a <= xs[i] + 1e-6 && k.b >= xs[i + 1] - 1e-6) return true;
        return false;
    };
    auto hucre = [&](double x, double y) {
        // upper_bound minus one finds the cell that starts at or before the point, so a point on a
        // grid line goes to the higher cell. The clamp below brings points on the far edge or off
        // the sheet into the nearest cell.
        int i = static_cast<int>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) - 1;
        int j = static_cast<int>(std::upper_bound(ys.begin(), ys.end(), y) - ys.begin()) - 1;
        return std::pair<int, int>(std::clamp(i, 0, nx - 1), std::clamp(j, 0, ny - 1));
    };

    std::vector<std::pair<int, int>> yigin;
    // The flood starts from the centre of each part's box.
    for (const AlanKutusu& k : kutular) yigin.push_back(hucre((k[0] + k[2]) / 2.0, (k[1] + k[3]) / 2.0));
    std::vector<char> gorulen(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), 0);
    double alan = 0.0;
    while (!yigin.empty()) {
        const auto [i, j] = yigin.back();
        yigin.pop_back();
        char& g = gorulen[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(i)];
        // A cell can be pushed by several neighbours or parts before it is visited; checking here
        // keeps its area from being added twice.
        if (g) continue;
        g = 1;
        alan += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        // A wall is stored under the cell on its higher side, so going up tests the neighbour's
        // index and going down tests the cell's own.
        if (i + 1 < nx && !dik_duvar(i + 1, j)) yigin.push_back({i + 1, j});
        if (i > 0 && !dik_duvar(i, j)) yigin.push_back({i - 1, j});
        if (j + 1 < ny && !yat_duvar(i, j + 1)) yigin.push_back({i, j + 1});
        if (j > 0 && !yat_duvar(i, j)) yigin.push_back({i, j - 1});
    }
    return alan;
}

}  // namespace velmorak
