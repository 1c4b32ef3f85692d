// Remnant and skeleton lines of a nested sheet: the quick remnant cut lines
// with their plates, the area outside the stored remnant lines, the free
// strip on the right, the automatic remnant path in its five shapes with its
// staircase bands, and the skeleton region with its break lines cut clear of
// the parts. Millimetres in the sheet frame; the clipping of skeleton lines
// works in units of 0.01 mm. Nothing here changes the sheet or the job.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"
#include "engine/nest_motor_sekil.h"

namespace velmorak {

using namespace motor_detay;

namespace {

// Most lines of one direction a count typed in a dialog may ask for, and
// most steps of a staircase: bounded before they become integers.
constexpr double EN_COK_CIZGI = 10'000;
constexpr double EN_COK_BASAMAK = 1'000;

// Rejects NaN by the field's name, cuts the fraction and clamps before the cast, because casting a
// double outside the range of int is undefined. With a limit of 1000, 7.9 gives 7 and both 1e12
// and infinity give 1000.
int sinirli_sayi(double v, double en_az, double en_cok, const char* ad) {
    if (std::isnan(v)) throw DegerHatasi(std::string(ad) + " bir sayı olmalı");
    return static_cast<int>(std::clamp(std::trunc(v), en_az, en_cok));
}

double aralik_mm(const Json& ayarlar) { return sayi(ayarlar, "parca_araligi", 5.0); }

using Kutular = std::vector<std::array<double, 4>>;

}  // namespace

// ------------------------------------------------------------ quick remnant, free area

std::optional<Motor::ArtikCizgileri> Motor::artik_cizgileri(const Levha& levha, const std::string& tip,
                                                            double min_boyut) const {
    if (levha.parcalar.empty()) return std::nullopt;
    double sag = -std::numeric_limits<double>::infinity(), ust = sag;
    for (const Yerlesim& y : levha.parcalar) {
        const auto k = _gercek_kutu(y);
        sag = std::max(sag, k[2]);
        ust = std::max(ust, k[3]);
    }
    // The cut stays half the part spacing plus 0.5 mm off the outermost part and is then rounded
    // up to a whole millimetre: a right edge at 812.3 with spacing 5 gives 815.3, hence 816.
    const double bosluk = aralik_mm(is_.ayarlar) / 2 + 0.5;
    const double kx = std::ceil(sag + bosluk), ky = std::ceil(ust + bosluk);
    const double W = levha.genislik, H = levha.yukseklik;
    ArtikCizgileri s;
    // In the L shape the vertical cut ends at the horizontal one, which runs the full width above
    // it, so the two plates do not overlap; alone it runs the full height.
    if ((tip == "Dikey" || tip == "L") && W - kx >= min_boyut) {
        const double tepe = tip == "L" ? ky : H;
        s.cizgiler.push_back({kx, 0.0, kx, tepe});
        s.plakalar.emplace_back(W - kx, tepe);
    }
    if ((tip == "Yatay" || tip == "L") && H - ky >= min_boyut) {
        s.cizgiler.push_back({0.0, ky, W, ky});
        s.plakalar.emplace_back(W, H - ky);
    }
    // When the strip on top is too low, the L has its vertical cut alone, with no horizontal cut
    // to end on. The line and its plate are then extended to the full height. Comparing all four
    // coordinates tells this line from a lone horizontal one.
    if (tip == "L" && s.cizgiler.size() == 1 && s.cizgiler[0][1] == 0.0 && s.cizgiler[0][3] == ky &&
        s.cizgiler[0][0] == kx && s.cizgiler[0][2] == kx) {
        s.cizgiler[0][3] = H;
        s.plakalar[0] = {W - kx, H};
    }
    if (s.cizgiler.empty()) return std::nullopt;
    return s;
}

// The leftmost vertical line bounds the region on the right and the lowest horizontal one on top;
// slanted lines are passed over. On 3000 x 1500 with a vertical line at 2000, margin 10 and
// spacing 5 the result is {10, 10, 1997.5, 1497.5}.
std::optional<std::array<double, 4>> Motor::artik_disi_bolge(const Levha& levha) const {
    if (levha.artik_cizgiler.empty()) return std::nullopt;
    double x1 = levha.genislik, y1 = levha.yukseklik;
    for (const Kesim_cizgisi& c : levha.artik_cizgiler) {
        if (std::fabs(c[0] - c[2]) < 1e-06)
            x1 = std::min(x1, c[0]);
        else if (std::fabs(c[1] - c[3]) < 1e-06)
            y1 = std::min(y1, c[1]);
    }
    const double m = marj(levha.stok_no);
    const double yarim = aralik_mm(is_.ayarlar) / 2;
    return std::array<double, 4>{m, m, x1 - yarim, y1 - yarim};
}

std::optional<std::pair<double, double>> Motor::artik_hesapla(const Levha& levha, double min_genislik) {
    if (levha.parcalar.empty()) return std::nullopt;
    double sag = 0.0;
    for (const Yerlesim& y : levha.parcalar) {
        const auto sek = sekil(y);
        const Tam px = _konum_int(y, sek).first;
        sag = std::max(sag, static_cast<double>(px + sek->genislik) / OLCEK);
    }
    const double kesim_x = std::ceil(sag + aralik_mm(is_.ayarlar) / 2);
    const double genislik = levha.genislik - kesim_x;
    if (genislik < min_genislik) return std::nullopt;
    return std::pair{kesim_x, genislik};
}

// ------------------------------------------------------------ staircase bands

std::vector<Motor::Bant> Motor::_basamak_bantlari(const std::vector<std::array<double, 4>>& kutular, double H,
                                                  double marj, int n, double min_kenar) {
    // Splits the height at the parts' edges, widened by marj, and gives each strip the x where the
    // remnant begins; then strips are merged until they are high enough and few enough. The bands
    // run from bottom to top, each starting where the one before ends, and merging keeps that so.
    n = std::max(1, n);
    std::set<double> sinirlar{0.0, H};
    for (const auto& k : kutular) {
        sinirlar.insert(std::min(H, std::max(0.0, k[1] - marj)));
        sinirlar.insert(std::min(H, std::max(0.0, k[3] + marj)));
    }
    std::vector<Bant> b;
    const std::vector<double> s(sinirlar.begin(), sinirlar.end());
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const double lo = s[i], hi = s[i + 1];
        if (hi - lo < 1e-06) continue;
        bool var = false;
        double en_sag = 0.0;
        // A part belongs to a strip when its widened height range overlaps it. The tolerance keeps
        // out parts that merely touch the border, which would otherwise push the cut right for
        // nothing.
        for (const auto& k : kutular)
            if (k[3] + marj > lo + 1e-09 && k[1] - marj < hi - 1e-09) {
                en_sag = var ? std::max(en_sag, k[2]) : k[2];
                var = true;
            }
        // A strip without parts starts at x = 0: its whole width is remnant.
        const double x = var ? std::ceil(en_sag + marj) : 0.0;
        if (!b.empty() && std::fabs(b.back().x - x) < 1e-09)
            b.back().y1 = hi;
        else
            b.push_back({lo, hi, x});
    }

    // The remnant area lost by merging band i with the one above, as both then take the larger x.
    // For x 500 and height 200 below x 800 and height 100 that is 300 * 200 = 60000. Needs i + 1
    // to be a valid index.
    auto kayip = [&](std::size_t i) {
        const Bant &a = b[i], &c = b[i + 1];
        const double x = std::max(a.x, c.x);
        return (x - a.x) * (a.y1 - a.y0) + (x - c.x) * (c.y1 - c.y0);
    };
    // Taking the larger x keeps the merged cut clear of the parts of both bands.
    auto birlestir = [&](std::size_t i) {
        b[i] = {b[i].y0, b[i + 1].y1, std::max(b[i].x, b[i + 1].x)};
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    };

    // Thin empty bands join the band below (the bottom one the band above).
    const double ince = std::max(100.0, min_kenar);
    while (b.size() > 1) {
        const auto it = std::find_if(b.begin(), b.end(), [&](const Bant& t) { return t.x == 0 && t.y1 - t.y0 < ince; });
        if (it == b.end()) break;
        const std::size_t i = static_cast<std::size_t>(it - b.begin());
        birlestir(i > 0 ? i - 1 : 0);
    }
    // Low bands join the neighbour that costs the remnant less.
    while (b.size() > 1) {
        // An inner band compares the loss on both sides, and a tie goes to the band below. Each
        // round removes one band, so the loop ends.
        const auto it = std::find_if(b.begin(), b.end(), [&](const Bant& t) { return t.y1 - t.y0 < min_kenar; });
        if (it == b.end()) break;
        const std::size_t i = static_cast<std::size_t>(it - b.begin());
        if (i == 0)
            birlestir(0);
        else if (i + 1 == b.size() || kayip(i - 1) <= kayip(i))
            birlestir(i - 1);
        else
            birlestir(i);
    }
    // At most n steps, merging the cheapest pair each time.
    while (b.size() > static_cast<std::size_t>(n)) {
        std::size_t en = 0;
        for (std::size_t i = 1; i + 1 < b.size(); ++i)
            if (kayip(i) < kayip(en)) en = i;
        birlestir(en);
    }
    // Merging can leave neighbours with equal x, a step of no width. The index stays put after a
    // merge, because the band that moved up has to be compared as well.
    for (std::size_t i = 0; i + 1 < b.size();) {
        if (std::fabs(b[i].x - b[i + 1].x) < 1e-09)
            birlestir(i);
        else
            ++i;
    }
    return b;
}

// ------------------------------------------------------------ automatic remnant path

std::optional<Motor::ArtikYolu> Motor::artik_yolu(const Levha& levha, const std::string& sekil_adi, double marj_mm,
                                                  std::optional<double> plaka_boslugu,
                                                  std::optional<double> min_kenar, bool disaridan, bool maks_alan,
                                                  double basamak) const {
    // Gathers candidates for the shape asked for, or for all five with "Herhangi", picks the one
    // with the largest remnant area, and finally moves those line ends that lie on a sheet edge by
    // the plate gap. An empty result means no parts or no strip wide enough.
    if (levha.parcalar.empty()) return std::nullopt;
    if (!std::isfinite(marj_mm)) throw DegerHatasi("Artık yolu mesafesi bir sayı olmalı");
    const int adim = sinirli_sayi(basamak, 2, EN_COK_BASAMAK, "Basamak sayısı");
    Kutular kutular;
    for (const Yerlesim& y : levha.parcalar) kutular.push_back(_gercek_kutu(y));
    double sag = kutular[0][2], ust = kutular[0][3];
    for (const auto& k : kutular) {
        sag = std::max(sag, k[2]);
        ust = std::max(ust, k[3]);
    }
    const double W = levha.genislik, H = levha.yukseklik;
    const double kx = std::ceil(sag + marj_mm), ky = std::ceil(ust + marj_mm);
    // A missing or zero minimum edge means 10 mm, and smaller values are raised to 10. Two of the
    // bands' merging rules use the same limit.
    double mk = min_kenar && *min_kenar != 0 ? *min_kenar : 10.0;
    if (std::isnan(mk)) throw DegerHatasi("En az kenar bir sayı olmalı");
    mk = std::max(10.0, mk);
    const bool dik = W - kx >= mk, yat = H - ky >= mk;

    struct Aday {
        double alan;
        std::string ad;
        Cizgiler cizgiler;
        ArtikPlakalari artiklar;
    };
    std::vector<Aday> adaylar;
    auto ekle = [&](const char* ad, Cizgiler c, ArtikPlakalari a, double alan) {
        if (!c.empty() && alan > 0) adaylar.push_back({alan, ad, std::move(c), std::move(a)});
    };
    const bool her = sekil_adi == "Herhangi";
    if (sekil_adi == "Çizgi" || her) {
        if (dik) ekle("Çizgi", {{kx, 0, kx, H}}, {{W - kx, H}}, (W - kx) * H);
        if (yat) ekle("Çizgi", {{0, ky, W, ky}}, {{W, H - ky}}, W * (H - ky));
        // Without maks_alan the candidate added first is kept, which is the vertical line when
        // both are possible, even if the horizontal one leaves more.
        if (sekil_adi == "Çizgi" && !maks_alan && adaylar.size() > 1) adaylar.resize(1);
    }
    // With a 1000 x 500 sheet, kx 600 and ky 300 the area is 500000 - 180000 = 320000, the same as
    // both plates together: 1000 * 200 + 400 * 300.
    if ((sekil_adi == "T" || her) && dik && yat)
        ekle("T", {{0, ky, W, ky}, {kx, 0, kx, ky}}, {{W, H - ky}, {W - kx, ky}}, W * H - kx * ky);
    // Differs from the T in that the horizontal line ends at kx, so the remnant stays in one
    // piece. Area and plates are equal, so under "Herhangi" the T, added first, stays ahead of it.
    if ((sekil_adi == "Açı" || her) && dik && yat)
        ekle("Açı", {{0, ky, kx, ky}, {kx, 0, kx, ky}}, {{W, H - ky}, {W - kx, ky}}, W * H - kx * ky);
    if ((sekil_adi == "Basamak" || her) && dik) {
        const std::vector<Bant> bantlar = _basamak_bantlari(kutular, H, marj_mm, adim, mk);
        double en_x = 0.0, alan = 0.0;
        Cizgiler c;
        for (std::size_t i = 0; i < bantlar.size(); ++i) {
            const Bant& b = bantlar[i];
            en_x = i == 0 ? b.x : std::max(en_x, b.x);
            alan += (W - b.x) * (b.y1 - b.y0);
            c.push_back({b.x, b.y0, b.x, b.y1});
            // A horizontal piece joins this band to the next where their x differ, so the path
            // stays connected.
            if (i + 1 < bantlar.size() && std::fabs(bantlar[i + 1].x - b.x) > 1e-06)
                c.push_back({b.x, b.y1, bantlar[i + 1].x, b.y1});
        }
        // Bands without parts start at the sheet's left edge; a cut there would separate nothing.
        std::erase_if(c, [](const Kesim_cizgisi& l) { return l[0] == 0.0 && l[2] == 0.0; });
        // A single band is just a straight cut. The plate reported is the full-height strip right
        // of the farthest step, while the area covers the whole stepped region.
        if (bantlar.size() > 1 && en_x < W - mk) ekle("Basamak", std::move(c), {{W - en_x, H}}, alan);
    }
    if (adaylar.empty()) return std::nullopt;
    // Being stable, the sort leaves equal areas in the order they were added.
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& a, const Aday& b) { return a.alan > b.alan; });
    const Aday& k = adaylar.front();

    double e = plaka_boslugu ? *plaka_boslugu : 0.0;
    if (!std::isfinite(e)) throw DegerHatasi("Plaka boşluğu bir sayı olmalı");
    // The sign decides whether ends on a sheet edge stop short of it or run past it: with a gap of
    // 5 a line from 0 to 1500 becomes 5 to 1495, or -5 to 1505 with disaridan.
    const double d = disaridan ? -e : e;
    ArtikYolu s{{}, k.artiklar, k.alan};
    for (const Kesim_cizgisi& l : k.cizgiler) {
        Kesim_cizgisi yeni = l;
        // Steps through the two end points. Coordinates off the sheet edges, such as the corner
        // where two cuts meet, are left alone so that the lines still join.
        for (std::size_t u = 0; u < 4; u += 2) {
            double& x = yeni[u];
            double& y = yeni[u + 1];
            if (std::fabs(x) < 1e-06)
                x += d;
            else if (std::fabs(x - W) < 1e-06)
                x -= d;
            if (std::fabs(y) < 1e-06)
                y += d;
            else if (std::fabs(y - H) < 1e-06)
                y -= d;
        }
        s.cizgiler.push_back(yeni);
    }
    return s;
}

// ------------------------------------------------------------ skeleton

std::optional<std::array<double, 4>> Motor::iskelet_bolgesi(const Levha& levha, double mesafe,
                                                            std::optional<double> yapis) const {
    // Returns the box around the parts' transformed outlines, widened by the distance plus 1 mm.
    // Sides close to a sheet edge are moved onto it. A sheet without parts gives no region.
    if (std::isnan(mesafe) || (yapis && std::isnan(*yapis))) throw DegerHatasi("İskelet mesafesi bir sayı olmalı");
    bool var = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Yerlesim& y : levha.parcalar) {
        const TurKaydi t = _tur(y.tur);
        for (const Nokta& p : donustur(t.dis(), y.aci, y.x, y.y, y.ayna)) {
            x0 = var ? std::min(x0, p.x) : p.x;
            y0 = var ? std::min(y0, p.y) : p.y;
            x1 = var ? std::max(x1, p.x) : p.x;
            y1 = var ? std::max(y1, p.y) : p.y;
            var = true;
        }
    }
    if (!var) return std::nullopt;
    const double W = levha.genislik, H = levha.yukseklik;
    const double pay = std::max(mesafe, 0.0) + 1.0;
    // The default reach for this is 5 percent of the shorter side, at least 50: on 1500 x 3000 it
    // is 75, so a left side at 60 becomes 0 and one at 80 stays.
    const double s = yapis ? *yapis : std::max(50.0, 0.05 * std::min(W, H));
    x0 -= pay;
    y0 -= pay;
    x1 += pay;
    y1 += pay;
    if (x0 <= s) x0 = 0.0;
    if (y0 <= s) y0 = 0.0;
    if (x1 >= W - s) x1 = W;
    if (y1 >= H - s) y1 = H;
    return std::array<double, 4>{x0, y0, x1, y1};
}

std::vector<double> Motor::_aralikla(double L, double aralik) {
    std::vector<double> p;
    // Written as a negated comparison so that NaN is turned away too. The lower limit of 10 keeps
    // the loop below from running endlessly on a zero or negative step.
    if (!(aralik >= 10.0) || !std::isfinite(aralik) || !std::isfinite(L)) return p;
    // Stops more than 1 mm before the end, so no line falls on the border: length 100 with step 25
    // gives 25, 50 and 75.
    for (double x = aralik; x < L - 1; x += aralik) p.push_back(x);
    return p;
}

Motor::Cizgiler Motor::iskelet_cizgileri(const Levha& levha, const std::string& yon, double aralik, double mesafe,
                                         double min_uz, const std::optional<std::vector<double>>& xs,
                                         const std::optional<std::vector<double>>& ys,
                                         const std::optional<std::array<double, 4>>& bolge) const {
    // Lays straight lines across the region as open paths, subtracts the grown part outlines and
    // the plate's own gaps, and returns the pieces that are long enough. Positions given in xs or
    // ys replace those that yon and aralik would yield for that axis.
    if (std::isnan(mesafe) || std::isnan(min_uz)) throw DegerHatasi("İskelet çizgisi değerleri sayı olmalı");
    auto tam = [](double mm) { return tamsayiya<Tam>(mm * OLCEK); };

    TamYollar engeller;
    for (const Yerlesim& y : levha.parcalar) {
        TamYol yol;
        for (const Nokta& p : donustur(_tur(y.tur).dis(), y.aci, y.x, y.y, y.ayna)) yol.push_back({tam(p.x), tam(p.y)});
        // Fewer than three points enclose no area and cannot be offset as a polygon.
        if (yol.size() < 3) continue;
        // The offsetter orients all paths by the lowest one; every outline
        // must turn the same way to grow.
        if (!ClipperLib::Orientation(yol)) ClipperLib::ReversePath(yol);
        engeller.push_back(std::move(yol));
    }
    TamYollar bolge_yasak;
    if (!engeller.empty()) {
        ClipperLib::ClipperOffset o(2.0, 0.1 * OLCEK);
        o.AddPaths(engeller, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        // The outlines grow by at least 0.01 mm, one integer unit, even for a zero or negative
        // distance, so a line running along a part's edge is cut as well.
        o.Execute(bolge_yasak, std::max(mesafe, 0.01) * OLCEK);
    }

    const auto [bx0, by0, bx1, by1] = bolge ? *bolge : std::array<double, 4>{0.0, 0.0, levha.genislik, levha.yukseklik};
    std::vector<double> x_konum, y_konum;
    if (xs)
        x_konum = *xs;
    else if (yon == "Dikey" || yon == "İkisi")
        for (double p : _aralikla(bx1 - bx0, aralik)) x_konum.push_back(bx0 + p);
    if (ys)
        y_konum = *ys;
    else if (yon == "Yatay" || yon == "İkisi")
        for (double p : _aralikla(by1 - by0, aralik)) y_konum.push_back(by0 + p);

    TamYollar cizgiler;
    for (double x : x_konum) cizgiler.push_back({{tam(x), tam(by0)}, {tam(x), tam(by1)}});
    for (double y : y_konum) cizgiler.push_back({{tam(bx0), tam(y)}, {tam(bx1), tam(y)}});
    Cizgiler sonuc;
    if (cizgiler.empty()) return sonuc;

    // A shaped plate (a remnant): the lines lie on its material only, off
    // its holes and bays. A shape that cannot be read is named by the outputs.
    if (const Json* sk = is_.levha_sekli(levha); sk && sk->is_object() && truthy(*sk)) {
        try {
            for (TamYol& p : plaka_engelleri(*sk, 0.0)) bolge_yasak.push_back(std::move(p));
        } catch (const DegerHatasi&) {
        }
    }
    TamYollar parcalar;
    if (bolge_yasak.empty()) {
        parcalar = cizgiler;
    } else {
        ClipperLib::Clipper c;
        // Lines go in as open subjects and the forbidden areas as closed clips. Clipper returns
        // open paths through a PolyTree, which is why the result is not taken as plain paths. The
        // non-zero rule lets overlapping outlines act as one forbidden area.
        c.AddPaths(cizgiler, ClipperLib::ptSubject, false);
        c.AddPaths(bolge_yasak, ClipperLib::ptClip, true);
        ClipperLib::PolyTree agac;
        c.Execute(ClipperLib::ctDifference, agac, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        ClipperLib::OpenPathsFromPolyTree(agac, parcalar);
    }
    for (const TamYol& p : parcalar) {
        if (p.empty()) continue;
        // Each piece comes from a straight line, so its first and last points describe it fully.
        const TamNokta &a = p.front(), &b = p.back();
        const double uz = std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y)) / OLCEK;
        if (uz >= min_uz)
            sonuc.push_back({static_cast<double>(a.X) / OLCEK, static_cast<double>(a.Y) / OLCEK,
                             static_cast<double>(b.X) / OLCEK, static_cast<double>(b.Y) / OLCEK});
    }
    return sonuc;
}

Motor::Cizgiler Motor::iskelet_kir(const Levha& levha, const std::string& mod, double yatay, double dikey,
                                   double mesafe, double min_uz, double kenar_boslugu) const {
    // In "Aralık" mode dikey and yatay are distances between lines, otherwise they are numbers of
    // lines. In both, dikey governs the vertical lines (xs) and yatay the horizontal ones (ys).
    const auto r = iskelet_bolgesi(levha, mesafe);
    if (!r) return {};
    const auto [bx0, by0, bx1, by1] = *r;
    std::vector<double> xs, ys;
    if (mod == "Aralık") {
        for (double p : _aralikla(bx1 - bx0, dikey)) xs.push_back(bx0 + p);
        for (double p : _aralikla(by1 - by0, yatay)) ys.push_back(by0 + p);
    } else {
        const int n = sinirli_sayi(dikey, 0, EN_COK_CIZGI, "Dikey çizgi sayısı");
        const int m = sinirli_sayi(yatay, 0, EN_COK_CIZGI, "Yatay çizgi sayısı");
        // n lines split the width into n + 1 equal parts: 3 lines over 0 to 1200 lie at 300, 600
        // and 900. A count of 0 gives none.
        for (int k = 1; k <= n; ++k) xs.push_back(bx0 + (bx1 - bx0) * k / (n + 1));
        for (int k = 1; k <= m; ++k) ys.push_back(by0 + (by1 - by0) * k / (m + 1));
    }
    // Both position lists are handed over, even when empty, so the direction and the step of 0.0
    // have no effect here.
    Cizgiler parcalar =
        iskelet_cizgileri(levha, "İkisi", 0.0, std::max(0.0, mesafe), std::max(0.0, min_uz), xs, ys, *r);
    if (std::isnan(kenar_boslugu)) throw DegerHatasi("Kenar boşluğu bir sayı olmalı");
    const double g = kenar_boslugu;
    if (!(g > 0)) return parcalar;

    const double W = levha.genislik, H = levha.yukseklik;
    // At least 0.1 mm must remain after shortening, even if the caller allows a minimum length of
    // zero.
    const double en_kisa = std::max(min_uz, 0.1);
    // Moves a coordinate inward when it lies on the sheet's edge; ends that stop at a part already
    // keep their distance and stay.
    auto ic = [&](double v, double son) {
        if (std::fabs(v) < 1e-6) return v + g;
        if (std::fabs(v - son) < 1e-6) return v - g;
        return v;
    };
    Cizgiler sonuc;
    for (const Kesim_cizgisi& c : parcalar) {
        const Kesim_cizgisi y{ic(c[0], W), ic(c[1], H), ic(c[2], W), ic(c[3], H)};
        // The ends must keep their order along the line.
        const double once = (c[2] - c[0]) * (y[2] - y[0]) + (c[3] - c[1]) * (y[3] - y[1]);
        // With a gap of 10, a piece from 0 to 8 becomes 10 to 8; the product 8 * -2 is negative
        // and the piece is dropped instead of being cut backwards.
        if (once > 0 && std::hypot(y[2] - y[0], y[3] - y[1]) >= en_kisa) sonuc.push_back(y);
    }
    return sonuc;
}

}  // namespace velmorak
