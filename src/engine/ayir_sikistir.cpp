// Overlap-tolerant compaction on a raster (see ayir_sikistir.h).
#include "engine/ayir_sikistir.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"
#include "engine/iyilestirme.h"

namespace velmorak {

namespace ayir {

namespace {

// Text of nothing but blanks becomes empty, which both number readers below treat like a variable
// that is not set.
std::string kirp(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole number in [alt, ust]; out of range: none. Not a number: throws.
std::optional<long long> tam_oku(const char* ad, const std::optional<std::string>& v, long long alt, long long ust) {
    if (!v) return std::nullopt;
    const std::string s = kirp(*v);
    if (s.empty()) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good value.
    errno = 0;
    char* son = nullptr;
    const long long x = std::strtoll(s.c_str(), &son, 10);
    // The whole trimmed text must be used up: "12x" throws, while a well-formed number outside the
    // range just gives none and leaves the default in place.
    if (son != s.c_str() + s.size()) throw DegerHatasi(std::string("Geçersiz ortam değeri: ") + ad + "=" + s);
    if (errno == ERANGE || x < alt || x > ust) return std::nullopt;
    return x;
}

std::optional<double> ondalik_oku(const char* ad, const std::optional<std::string>& v, double alt, double ust) {
    if (!v) return std::nullopt;
    const std::string s = kirp(*v);
    if (s.empty()) return std::nullopt;
    char* son = nullptr;
    const double x = std::strtod(s.c_str(), &son);
    if (son != s.c_str() + s.size()) throw DegerHatasi(std::string("Geçersiz ortam değeri: ") + ad + "=" + s);
    // strtod also accepts "inf" and "nan" and turns an overflow into infinity; these are read as
    // numbers and end here as none instead of throwing.
    if (!std::isfinite(x) || x < alt || x > ust) return std::nullopt;
    return x;
}

std::optional<std::string> ortam(const char* ad) {
    const char* v = std::getenv(ad);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

}  // namespace

// The values come through oku, so the same parsing serves a source other than the environment. A
// setting that is missing, blank or out of range keeps the default from Ayarlar.
Ayarlar ayarlari_oku(const std::function<std::optional<std::string>(const char*)>& oku) {
    Ayarlar a;
    const auto hata = oku("AYIR_HATA");
    // Any non-empty text turns the trace on, even "0" or a single blank, since this value is not
    // trimmed or parsed.
    a.hata = hata && !hata->empty();
    if (auto v = tam_oku("AYIR_VURUS", oku("AYIR_VURUS"), 1, 1000000)) a.vurus = static_cast<int>(*v);
    if (auto v = tam_oku("AYIR_ORNEK", oku("AYIR_ORNEK"), 1, 10000)) a.ornek = static_cast<int>(*v);
    if (auto v = ondalik_oku("AYIR_PAY", oku("AYIR_PAY"), 1e-6, 1.0)) a.pay = *v;
    if (auto v = ondalik_oku("AYIR_WUST", oku("AYIR_WUST"), 1.0, 1e12)) a.w_ust = *v;
    if (auto v = ondalik_oku("AYIR_ORAN", oku("AYIR_ORAN"), 1e-6, 0.5)) a.oran = *v;
    return a;
}

Ayarlar ortam_ayarlari() {
    // Read once per process, so later changes to these variables have no effect, apart from
    // AYIR_ORAN. If the first read throws, the static stays uninitialised and the next call reads
    // again.
    static const Ayarlar sabit = ayarlari_oku(ortam);
    Ayarlar a = sabit;
    // The filter answers none for the other names, so this pass parses AYIR_ORAN alone and picks
    // up its present value at each call.
    a.oran = ayarlari_oku([](const char* ad) { return std::string(ad) == "AYIR_ORAN" ? ortam(ad) : std::nullopt; }).oran;
    return a;
}

}  // namespace ayir

namespace {

// The shortest decimal form that reads back to the same double, with at
// least one digit after the point (25 as "25.0").
std::string sade(double x) {
    char b[64];
    const auto [son, hata] = std::to_chars(b, b + sizeof b, x);
    std::string s(b, son);
    // Text with a point or an exponent is left alone, and the "n" in the set also spares "inf" and
    // "nan".
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

std::string bir(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.1f", x);
    return b;
}

void satir_yaz(const std::string& s) {
    std::cout << s << std::endl;  // one line, flushed at once
}

bool ayni_yon(double a, double b) {
    // Equal directions land on 180, the middle of the range 0 to 360, so tiny differences on
    // either side do not wrap. For 360 and 0: 540 wraps to 180, and the distance is 0.
    double x = a - b + 180.0;
    x -= 360.0 * std::floor(x / 360.0);
    return std::fabs(x - 180.0) < 1e-6;
}

}  // namespace

// ------------------------------------------------------------ cell masks

std::array<std::vector<std::int64_t>, 3> ayir_kosular(const std::vector<std::uint8_t>& g, int satir, int sutun) {
    // Three parallel lists: row, first column and last column of each run, the last one included.
    // A row 0 1 1 0 1 gives the runs 1..2 and 4..4. Walking runs instead of cells is what keeps
    // the later sums cheap.
    std::array<std::vector<std::int64_t>, 3> k;
    for (int r = 0; r < satir; ++r) {
        const std::uint8_t* s = g.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(sutun);
        for (int c = 0; c < sutun;) {
            if (!s[c]) {
                ++c;
                continue;
            }
            const int bas = c;
            while (c < sutun && s[c]) ++c;
            k[0].push_back(r);
            k[1].push_back(bas);
            k[2].push_back(c - 1);
        }
    }
    return k;
}

AyirMaske ayir_maske(const Sekil& sek, Tam h) {
    AyirMaske M;
    // Rounded up so the mask covers the whole box, and at least one cell for a shape of no width
    // or height.
    M.mw = std::max<int>(1, static_cast<int>((sek.genislik + h - 1) / h));
    M.mh = std::max<int>(1, static_cast<int>((sek.yukseklik + h - 1) / h));
    const int mw = M.mw, mh = M.mh;
    auto at = [mw](std::vector<std::uint8_t>& g, int r, int c) -> std::uint8_t& {
        return g[static_cast<std::size_t>(r) * static_cast<std::size_t>(mw) + static_cast<std::size_t>(c)];
    };
    // Every edge of the outline and the holes, in cell units.
    struct Kenar {
        double x0, y0, x1, y1;
    };
    std::vector<Kenar> kenarlar;
    const double hd = static_cast<double>(h);
    // The modulo joins the last point to the first, so rings come in without a repeated end point.
    auto halka = [&](const TamYol& y) {
        for (std::size_t t = 0; t < y.size(); ++t) {
            const TamNokta& p = y[t];
            const TamNokta& q = y[(t + 1) % y.size()];
            kenarlar.push_back({static_cast<double>(p.X) / hd, static_cast<double>(p.Y) / hd,
                                static_cast<double>(q.X) / hd, static_cast<double>(q.Y) / hd});
        }
    };
    halka(sek.dis);
    for (const TamYol& d : sek.delikler) halka(d);

    // Scanline fill at each row's centre line, even-odd over all rings.
    M.m.assign(static_cast<std::size_t>(mw) * static_cast<std::size_t>(mh), 0);
    bool dolu = false;
    std::vector<double> xs;
    for (int r = 0; r < mh; ++r) {
        const double yc = r + 0.5;
        xs.clear();
        // The half-open test counts a corner lying exactly on the centre line once, not twice,
        // which keeps the crossings in pairs. It also skips level edges, for which the division by
        // y1 - y0 would be by zero.
        for (const Kenar& k : kenarlar)
            if ((k.y0 <= yc && yc < k.y1) || (k.y1 <= yc && yc < k.y0))
                xs.push_back(k.x0 + (yc - k.y0) * (k.x1 - k.x0) / (k.y1 - k.y0));
        std::sort(xs.begin(), xs.end());
        for (std::size_t t = 0; t + 1 < xs.size(); t += 2) {
            // A cell is filled when its centre lies between the two crossings. From 1.2 to 3.7
            // this gives ceil(0.7) = 1 to floor(3.2) = 3, the cells with centres 1.5, 2.5 and 3.5.
            const int i0 = std::max(0, static_cast<int>(std::ceil(xs[t] - 0.5)));
            const int i1 = std::min(mw - 1, static_cast<int>(std::floor(xs[t + 1] - 0.5)));
            for (int c = i0; c <= i1; ++c) {
                at(M.m, r, c) = 1;
                dolu = true;
            }
        }
    }
    // A sliver can pass between all cell centres. One cell is set then, so that the copy still has
    // a presence on the raster.
    if (!dolu) at(M.m, mh / 2, mw / 2) = 1;

    // Thinning by one cell against the four edge neighbours of m.
    M.e.assign(M.m.size(), 0);
    bool e_dolu = false;
    // Cells on the rim of the mask are not visited and so drop out: a full 5 x 4 mask keeps 3 x 2
    // cells.
    for (int r = 1; r + 1 < mh; ++r)
        for (int c = 1; c + 1 < mw; ++c)
            if (at(M.m, r, c) && at(M.m, r - 1, c) && at(M.m, r + 1, c) && at(M.m, r, c - 1) && at(M.m, r, c + 1)) {
                at(M.e, r, c) = 1;
                e_dolu = true;
            }
    // A shape too thin to survive the thinning keeps its first filled cell. This way e is never
    // empty, still lies inside m, and en is at least 1.
    if (!e_dolu)
        for (std::size_t i = 0; i < M.m.size(); ++i)
            if (M.m[i]) {
                M.e[i] = 1;
                break;
            }

    // Widening: m laid at every offset 0..2 of a frame two cells larger.
    const int dw = mw + 2;
    // The larger frame starts one cell before m in both directions, so d is m plus a ring of one
    // cell, corners included. Users of d therefore apply no shift where users of m and e add 1.
    M.d.assign(static_cast<std::size_t>(dw) * static_cast<std::size_t>(mh + 2), 0);
    for (int r = 0; r < mh; ++r)
        for (int c = 0; c < mw; ++c)
            if (at(M.m, r, c))
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        M.d[static_cast<std::size_t>(r + i) * static_cast<std::size_t>(dw) +
                            static_cast<std::size_t>(c + j)] = 1;
    M.en = std::count(M.e.begin(), M.e.end(), std::uint8_t{1});
    auto kd = ayir_kosular(M.d, mh + 2, dw);
    M.da = std::move(kd[0]);
    M.db0 = std::move(kd[1]);
    M.db1 = std::move(kd[2]);
    auto km = ayir_kosular(M.m, mh, mw);
    M.ma = std::move(km[0]);
    M.mb0 = std::move(km[1]);
    M.mb1 = std::move(km[2]);
    auto ke = ayir_kosular(M.e, mh, mw);
    M.ea = std::move(ke[0]);
    M.eb0 = std::move(ke[1]);
    M.eb1 = std::move(ke[2]);
    return M;
}

// ------------------------------------------------------------ state

AyirSikistir::AyirSikistir(Motor& motor, const Levha& levha, std::uint64_t tohum_, const std::set<int>& sabit_turler)
    : mo(motor),
      lev(levha.kopya()),
      rnd(tohum_),
      np_rnd(tohum_ ^ 0x9E3779B97F4A7C15ULL),
      ayar(ayir::ortam_ayarlari()) {
    // Fixed copies are remembered by their index in the sheet, the same index that tur, ayna,
    // acilar and the states use.
    for (std::size_t k = 0; k < lev.parcalar.size(); ++k)
        if (sabit_turler.count(lev.parcalar[k].tur)) sabit.insert(k);
    ic = mo._ic_bolge(lev.genislik, lev.yukseklik, mo.marj(lev.stok_no));
    // An empty sheet is enough to learn the advance direction. With satir set the used length runs
    // along the rows, else along the columns.
    yon = mo._plaka_kur(Levha(lev.stok_no, lev.genislik, lev.yukseklik)).yon;
    satir = yon == "Alt" || yon == "Üst";
    // The raster covers the used length plus one unit along the advance
    // direction, never more than the inner region.
    const Tam u = lev.parcalar.empty() ? 0 : mo._plaka_kur(lev).uzanti();
    const Tam gen = satir ? ic.x1 - ic.x0 : ic.y1 - ic.y0;
    const Tam boy = std::min<Tam>(u + 1, satir ? ic.y1 - ic.y0 : ic.x1 - ic.x0);
    // The cell edge is chosen so that the covered area makes about MAKS_HUCRE cells, but not finer
    // than MIN_HUCRE_MM. The floor of 1 on boy keeps the root above zero for an empty sheet.
    const double h_mm = std::max(ayir::MIN_HUCRE_MM, std::sqrt(static_cast<double>(gen) *
                                                               static_cast<double>(std::max<Tam>(boy, 1)) /
                                                               (OLCEK * OLCEK) / ayir::MAKS_HUCRE));
    h = static_cast<Tam>(std::ceil(h_mm * OLCEK));
    // Along the advance the count is rounded up to hold the whole used length; across it the count
    // is rounded down, so no cell reaches past the inner region. With h = 10, a length of 95 gives
    // 10 cells up and 9 down.
    const auto yukari = [this](Tam x) { return x <= 0 ? Tam{0} : (x + h - 1) / h; };
    const auto asagi = [this](Tam x) { return x <= 0 ? Tam{0} : x / h; };
    if (satir) {
        R = static_cast<int>(std::max<Tam>(1, yukari(boy)));
        C = static_cast<int>(std::max<Tam>(1, asagi(ic.x1 - ic.x0)));
    } else {
        R = static_cast<int>(std::max<Tam>(1, asagi(ic.y1 - ic.y0)));
        C = static_cast<int>(std::max<Tam>(1, yukari(boy)));
    }
    for (const Yerlesim& y : lev.parcalar) {
        tur.push_back(y.tur);
        ayna.push_back(y.ayna);
        std::vector<double> a = mo.acilar(y.tur);
        // A copy may stand at an angle outside its allowed list. That angle is put in front so
        // that the search can also leave the copy turned as it is.
        if (std::none_of(a.begin(), a.end(), [&](double b) { return ayni_yon(y.aci, b); })) a.insert(a.begin(), y.aci);
        acilar.push_back(std::move(a));
    }
}

const AyirSikistir::Maske& AyirSikistir::maske(std::size_t k, double a) {
    // The key holds the exact angle value, so 0 and 360 would be two entries. Masks live behind
    // pointers and are not dropped here, so a returned reference stays good while further masks
    // are added.
    const auto anahtar = std::make_tuple(tur[k], static_cast<bool>(ayna[k]), a);
    if (const auto it = maskeler.find(anahtar); it != maskeler.end()) return *it->second;
    const auto sek = mo.sekiller->sekil(2 * static_cast<TurId>(tur[k]) + (ayna[k] ? 1 : 0), a);
    return *maskeler.emplace(anahtar, std::make_unique<Maske>(ayir_maske(*sek, h))).first->second;
}

// The largest row and column at which the mask's first cell may stand. limit cuts the advance axis
// only, and a negative value means the mask does not fit. With R = 100, limit = 80 and mh = 15 the
// last row is 65.
std::pair<int, int> AyirSikistir::_sinirlar(const Maske& M, int limit) const {
    if (satir) return {std::min(R, limit) - M.mh, C - M.mw};
    return {R - M.mh, std::min(C, limit) - M.mw};
}

AyirSikistir::Durum AyirSikistir::_kesinden() {
    Durum d;
    for (std::size_t k = 0; k < lev.parcalar.size(); ++k) {
        const Yerlesim& y = lev.parcalar[k];
        const auto sek = mo.sekil(y);
        const auto [px, py] = mo._konum_int(y, sek);
        const Maske& M = maske(k, y.aci);
        const int c = static_cast<int>(std::nearbyint(static_cast<double>(px - ic.x0) / static_cast<double>(h)));
        const int r = static_cast<int>(std::nearbyint(static_cast<double>(py - ic.y0) / static_cast<double>(h)));
        // The inner max keeps the upper bound at 0 or more, as std::clamp needs, even for a mask
        // larger than the raster.
        d.push_back({std::clamp(r, 0, std::max(0, R - M.mh)), std::clamp(c, 0, std::max(0, C - M.mw)), y.aci});
    }
    return d;
}

// Only the copies in tasinan are placed from their cells. The others keep their exact positions,
// so snapping to the raster does not disturb parts that were never moved.
Levha AyirSikistir::_kesine(const Durum& d, const std::set<std::size_t>& tasinan) {
    Levha l = lev.kopya();
    for (std::size_t k : tasinan) {
        const auto sek = mo.sekiller->sekil(2 * static_cast<TurId>(tur[k]) + (ayna[k] ? 1 : 0), d[k].a);
        l.parcalar[k] = Motor::_yerlesime(*sek, ic.x0 + d[k].c * h, ic.y0 + d[k].r * h, tur[k], ayna[k]);
    }
    return l;
}

// The length in cells reached by the movable copies. Fixed ones are skipped because the search
// cannot shorten what they occupy; with nothing movable the result is 0.
int AyirSikistir::_uzanti(const Durum& d) {
    int L = 0;
    for (std::size_t k = 0; k < d.size(); ++k) {
        if (sabit.count(k)) continue;
        const Maske& M = maske(k, d[k].a);
        L = std::max(L, satir ? d[k].r + M.mh : d[k].c + M.mw);
    }
    return L;
}

// With fixed copies the result is the far edge of the movable ones as a coordinate, not a length
// from the inner region's start. Compare it only with another result for the same set of fixed
// copies, as sikistir does.
std::int64_t AyirSikistir::_kesin_boy(const Levha& l) {
    if (sabit.empty()) return mo._plaka_kur(l).uzanti();
    std::int64_t en = 0;
    for (std::size_t k = 0; k < l.parcalar.size(); ++k) {
        if (sabit.count(k)) continue;
        const auto sek = mo.sekil(l.parcalar[k]);
        const auto [px, py] = mo._konum_int(l.parcalar[k], sek);
        en = std::max<std::int64_t>(en, satir ? py + sek->yukseklik : px + sek->genislik);
    }
    return en;
}

// ------------------------------------------------------------ the weighted raster

void AyirSikistir::_kur(const Durum& d, const std::vector<double>& w) {
    // The arrays carry a border of one cell around the raster, so a widened mask at the very edge
    // still falls inside. N counts the copies whose thinned cells cover a cell; W sums their
    // weights.
    W.assign(static_cast<std::size_t>(R + 2) * static_cast<std::size_t>(C + 2), 0.0);
    N.assign(W.size(), 0);
    for (std::size_t k = 0; k < d.size(); ++k) {
        const Maske& M = maske(k, d[k].a);
        for (std::size_t t = 0; t < M.ea.size(); ++t) {
            const int ar = d[k].r + 1 + static_cast<int>(M.ea[t]);
            if (ar < 0 || ar > R + 1) continue;
            const int c0 = std::max(0, d[k].c + 1 + static_cast<int>(M.eb0[t]));
            const int c1 = std::min(C + 1, d[k].c + 1 + static_cast<int>(M.eb1[t]));
            for (int ac = c0; ac <= c1; ++ac) {
                W[wi(ar, ac)] += w[k];
                N[wi(ar, ac)] += 1;
            }
        }
    }
    // P[ar, j] is the sum of the first j cells of that row of W, hence the extra column. For W = 0
    // 1 1 0, P is 0 0 1 2 2, and cells 1..2 sum to P[3] - P[1] = 2.
    P.assign(static_cast<std::size_t>(R + 2) * static_cast<std::size_t>(C + 3), 0.0);
    for (int ar = 0; ar < R + 2; ++ar) {
        double s = 0.0;
        for (int ac = 0; ac < C + 2; ++ac) {
            s += W[wi(ar, ac)];
            P[pi(ar, ac + 1)] = s;
        }
    }
}

// Adds dw under the thinned mask and repairs the row sums in step, without a rebuild. N stays
// untouched, so a change of weight alone does not alter the overlap counts.
void AyirSikistir::_w_ekle(const Maske& M, int r, int c, double dw) {
    for (int i = 0; i < M.mh; ++i) {
        const int ar = r + 1 + i;
        if (ar < 0 || ar > R + 1) continue;
        const std::uint8_t* e = M.e.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(M.mw);
        double kum = 0.0;
        int son = -1;
        for (int j = 0; j < M.mw; ++j) {
            const int ac = c + 1 + j;
            if (ac < 0) continue;
            if (ac > C + 1) break;
            const double ek = e[j] ? dw : 0.0;
            kum += ek;
            W[wi(ar, ac)] += ek;
            P[pi(ar, ac + 1)] += kum;
            son = ac;
        }
        if (son < 0) continue;
        // Columns past the mask take the full sum of its row. With dw = 0.6 on cells 3 and 4, P[4]
        // grows by 0.6, P[5] by 1.2 and everything from P[6] on by 1.2.
        for (int pc = son + 2; pc <= C + 2; ++pc) P[pi(ar, pc)] += kum;
    }
}

// isaret is 1 to lay a copy down and -1 to lift it. Lifting must use the position, angle and
// weight it was laid with, or a remainder stays in W and P.
void AyirSikistir::_damga(std::size_t k, int r, int c, double a, double w, int isaret) {
    const Maske& M = maske(k, a);
    _w_ekle(M, r, c, isaret * w);
    for (std::size_t t = 0; t < M.ea.size(); ++t) {
        const int ar = r + 1 + static_cast<int>(M.ea[t]);
        if (ar < 0 || ar > R + 1) continue;
        const int c0 = std::max(0, c + 1 + static_cast<int>(M.eb0[t]));
        const int c1 = std::min(C + 1, c + 1 + static_cast<int>(M.eb1[t]));
        for (int ac = c0; ac <= c1; ++ac) N[wi(ar, ac)] = static_cast<std::int16_t>(N[wi(ar, ac)] + isaret);
    }
}

// Counts thinned cells of other copies under copy k. The copy must be stamped at just this place,
// since its own en cells are in N and are taken off at the end: a sum of 130 with en = 120 means
// 10.
long long AyirSikistir::_cakisma(std::size_t k, int r, int c, double a) {
    const Maske& M = maske(k, a);
    // Copies already moved are tested with the widened mask and so must keep more distance.
    // Untouched ones use m, because their exact positions stay and rounding to cells alone should
    // not count against them.
    const bool genis = _tas && _tas->count(k);
    const auto& ka = genis ? M.da : M.ma;
    const auto& kb0 = genis ? M.db0 : M.mb0;
    const auto& kb1 = genis ? M.db1 : M.mb1;
    const int kay = genis ? 0 : 1;
    long long s = 0;
    for (std::size_t t = 0; t < ka.size(); ++t) {
        const int ar = r + kay + static_cast<int>(ka[t]);
        if (ar < 0 || ar > R + 1) continue;
        const int c0 = std::max(0, c + kay + static_cast<int>(kb0[t]));
        const int c1 = std::min(C + 1, c + kay + static_cast<int>(kb1[t]));
        const std::int16_t* n = N.data() + wi(ar, 0);
        for (int ac = c0; ac <= c1; ++ac) s += n[ac];
    }
    return s - M.en;
}

// Each candidate (rs[i], cs[i]) costs two lookups per run of the widened mask. There is no bounds
// check: candidates must lie within _sinirlar, so that the last index is at most C + 2. The copy
// itself must be lifted first, or it pays for its own cells.
std::vector<double> AyirSikistir::_maliyetler(const Maske& M, const std::vector<int>& rs,
                                              const std::vector<int>& cs) const {
    std::vector<double> m(rs.size(), 0.0);
    for (std::size_t i = 0; i < rs.size(); ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < M.da.size(); ++j) {
            const int ar = rs[i] + static_cast<int>(M.da[j]);
            s += P[pi(ar, cs[i] + static_cast<int>(M.db1[j]) + 1)] - P[pi(ar, cs[i] + static_cast<int>(M.db0[j]))];
        }
        m[i] = s;
    }
    return m;
}

// ------------------------------------------------------------ the search

void AyirSikistir::_tasi(std::size_t k, Durum& d, const std::vector<double>& w, int limit,
                         std::set<std::size_t>& tasinan) {
    const Konum eski = d[k];
    // The copy is lifted while places are compared, and both ways out of this method lay it down
    // again.
    _damga(k, eski.r, eski.c, eski.a, w[k], -1);
    std::optional<std::tuple<double, int, int, double>> en;
    for (double a : acilar[k]) {
        const Maske& M = maske(k, a);
        const auto [rmax, cmax] = _sinirlar(M, limit);
        if (rmax < 0 || cmax < 0) continue;
        const int ng = ayar.ornek, nl = ayar.ornek;
        // Nearby samples reach 0.3 of the mask's longer side: a 40 x 25 mask looks 12 cells each
        // way, a tiny one still 2.
        const int yaricap = std::max(2, static_cast<int>(0.3 * std::max(M.mh, M.mw)));
        std::vector<int> rs, cs;
        rs.reserve(static_cast<std::size_t>(ng + nl + 1));
        cs.reserve(rs.capacity());
        for (int i = 0; i < ng; ++i) rs.push_back(static_cast<int>(np_rnd.tam(0, rmax)));
        for (int i = 0; i < nl; ++i)
            rs.push_back(std::clamp(eski.r + static_cast<int>(np_rnd.tam(-yaricap, yaricap)), 0, rmax));
        // The present place, cut to the limit, is a candidate as well. rs and cs are paired by
        // index, so both lists must be filled in the same order: wide samples, near samples,
        // present place.
        rs.push_back(std::min(eski.r, rmax));
        for (int i = 0; i < ng; ++i) cs.push_back(static_cast<int>(np_rnd.tam(0, cmax)));
        for (int i = 0; i < nl; ++i)
            cs.push_back(std::clamp(eski.c + static_cast<int>(np_rnd.tam(-yaricap, yaricap)), 0, cmax));
        cs.push_back(std::min(eski.c, cmax));
        const std::vector<double> m = _maliyetler(M, rs, cs);
        const std::size_t i = static_cast<std::size_t>(std::min_element(m.begin(), m.end()) - m.begin());
        if (!en || m[i] < std::get<0>(*en)) en = std::make_tuple(m[i], rs[i], cs[i], a);
    }
    // No angle fits below the limit: the copy goes back where it was and is not marked as moved.
    if (!en) {
        _damga(k, eski.r, eski.c, eski.a, w[k], 1);
        return;
    }
    auto [deger, r, c, a] = *en;
    const Maske& M = maske(k, a);
    const auto [rmax, cmax] = _sinirlar(M, limit);
    // Descent from the best sample: a better neighbour is taken at once, otherwise the step is
    // halved until it reaches 0. A longer side of 60 cells gives steps 6, 3 and 1. The margin of
    // 1e-9 stops rounding noise in the sums from driving endless moves.
    for (int adim = std::max(1, static_cast<int>(0.1 * std::max(M.mh, M.mw))); adim >= 1 && deger > 0;) {
        const std::vector<int> rs{std::clamp(r + adim, 0, rmax), std::clamp(r - adim, 0, rmax), r, r};
        const std::vector<int> cs{c, c, std::clamp(c + adim, 0, cmax), std::clamp(c - adim, 0, cmax)};
        const std::vector<double> m = _maliyetler(M, rs, cs);
        const std::size_t i = static_cast<std::size_t>(std::min_element(m.begin(), m.end()) - m.begin());
        if (m[i] < deger - 1e-9) {
            deger = m[i];
            r = rs[i];
            c = cs[i];
        } else {
            adim /= 2;
        }
    }
    if (ayar.hata) {
        const double eski_maliyet = _maliyetler(maske(k, eski.a), {eski.r}, {eski.c})[0];
        satir_yaz("    taşı k=" + std::to_string(k) + " w=" + bir(w[k]) + " eski=(" + std::to_string(eski.r) + "," +
                  std::to_string(eski.c) + "," + sade(eski.a) + ") yeni=(" + std::to_string(r) + "," +
                  std::to_string(c) + "," + sade(a) + ") maliyet=" + bir(deger) + " eski_maliyet=" + bir(eski_maliyet));
    }
    // Only a real change marks the copy. From then on _cakisma measures it widened, and _kesine
    // places it from its cells.
    if (r != eski.r || c != eski.c || a != eski.a) tasinan.insert(k);
    d[k] = {r, c, a};
    _damga(k, r, c, a, w[k], 1);
}

// The separation search: overlap counts decide success; the weights of
// copies that keep overlapping (x1.6 after every pass of moves, at most
// AYIR_WUST, decaying by 0.7 every eighth iteration) steer the moves.
bool AyirSikistir::_ayir(Durum& d, int limit, double bitis, std::set<std::size_t>& tasinan) {
    const std::size_t n = d.size();
    std::vector<double> w(n, 1.0);
    // _cakisma reads the set through this pointer, so a copy moved during a pass is measured
    // widened straight away.
    _tas = &tasinan;
    _kur(d, w);
    std::optional<long long> en_az;
    int vurus = 0;
    while (pas_saati() < bitis && !mo.durdur) {
        std::vector<long long> ov(n, 0);
        std::vector<std::size_t> cak;
        for (std::size_t k = 0; k < n; ++k)
            if ((ov[k] = _cakisma(k, d[k].r, d[k].c, d[k].a)) > 0) cak.push_back(k);
        if (cak.empty()) return true;
        std::vector<std::size_t> oynar;
        for (std::size_t k : cak)
            if (!sabit.count(k)) oynar.push_back(k);
        // Movable copies take precedence. If just fixed ones report an overlap they stay in the
        // list, the move loop skips them, and the miss count or the clock ends the search.
        if (!oynar.empty()) cak = std::move(oynar);
        long long toplam = 0;
        for (std::size_t k : cak) toplam += ov[k];
        const long long tur_sayisi = ++_tur_sayisi;
        // The counter is a member and runs on across calls, so the decay does not restart with
        // each target length. All weights change at once here, which is why the raster is rebuilt.
        if (tur_sayisi % 8 == 0) {
            for (double& x : w) x = std::max(1.0, 0.7 * x);
            _kur(d, w);
        }
        if (ayar.hata)
            satir_yaz("  ayır limit=" + std::to_string(limit) + " çakışan=" + std::to_string(cak.size()) +
                      " toplam=" + std::to_string(toplam));
        // Misses are counted since the lowest total so far, and a new low resets them. The total
        // is in cells, not weights, so growing weights cannot pass for a setback.
        if (!en_az || toplam < *en_az) {
            en_az = toplam;
            vurus = 0;
        } else if (++vurus >= ayar.vurus) {
            return false;
        }
        // A fresh random order for each pass, so that no copy is favoured by its index.
        for (std::size_t i = cak.size(); i > 1; --i) std::swap(cak[i - 1], cak[rnd.indeks(i)]);
        for (std::size_t k : cak) {
            if (sabit.count(k)) continue;
            // Tested again because an earlier move in this pass may already have freed the copy.
            if (_cakisma(k, d[k].r, d[k].c, d[k].a) > 0) _tasi(k, d, w, limit, tasinan);
            if (pas_saati() >= bitis) return false;
        }
        for (std::size_t k = 0; k < n; ++k) {
            // A weight goes 1, 1.6, 2.56 and so on up to w_ust. Only the difference is added to
            // the raster, and w[k] must follow it at once so that a later lift removes the same
            // amount.
            const double yeni = _cakisma(k, d[k].r, d[k].c, d[k].a) > 0 ? std::min(1.6 * w[k], ayar.w_ust) : w[k];
            if (yeni == w[k]) continue;
            _w_ekle(maske(k, d[k].a), d[k].r, d[k].c, yeni - w[k]);
            w[k] = yeni;
        }
    }
    return false;
}

// ------------------------------------------------------------ exact repair

// The repair ends only when the copies' true outlines (with the part gap)
// overlap nowhere: the engine's tolerant check would let a sliver of a few
// hundredths of a millimetre through, and the sheet would be cut so.
bool AyirSikistir::_onar(Levha& l, const std::set<std::size_t>& tasinan) {
    for (int gecis = 0; gecis < 6; ++gecis) {
        const std::set<int> cak = mo.kesin_cakisanlar(l);
        if (cak.empty()) return true;
        std::vector<int> sira;
        // Fixed copies are not repaired. If only they overlap, nothing can progress and the pass
        // below gives up.
        for (int i : cak)
            if (!sabit.count(static_cast<std::size_t>(i))) sira.push_back(i);
        // Moved copies come first, then smaller areas, so an untouched or large part is shifted
        // only when the others did not solve it. Ties keep index order.
        auto anahtar = [&](int i) {
            return std::pair{tasinan.count(static_cast<std::size_t>(i)) ? 0 : 1,
                             mo._tur(l.parcalar[static_cast<std::size_t>(i)].tur).alan()};
        };
        std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) { return anahtar(a) < anahtar(b); });
        bool ilerledi = false;
        for (int i : sira) {
            // An earlier repair in this pass may have cleared this copy, and then it should stay
            // where it is.
            if (!mo.kesin_cakisanlar(l, std::set<int>{i}).count(i)) continue;
            const bool sonuc = _en_yakina(l, static_cast<std::size_t>(i));
            if (ayar.hata)
                satir_yaz("    en yakına i=" + std::to_string(i) + ": " + (sonuc ? "True" : "False") + " " + _neden);
            ilerledi = ilerledi || sonuc;
        }
        if (!ilerledi) return false;
    }
    // The sixth pass may have moved copies after its own check, so the result is tested once more.
    return mo.kesin_cakisanlar(l).empty();
}

// One copy to the nearest point of its exact free region (its reference
// point's positions at which its outline overlaps nothing near it and stays
// inside the inner region), at most 20 mm away.
bool AyirSikistir::_en_yakina(Levha& l, std::size_t i) {
    const Yerlesim y = l.parcalar[i];
    const auto sek = mo.sekil(y);
    const auto [px, py] = mo._konum_int(y, sek);
    // Only the parts near it: a window 50 mm past its box on every side.
    const Tam pay = std::max(sek->genislik, sek->yukseklik) + 50 * OLCEK;
    std::set<int> haric{static_cast<int>(i)};
    for (std::size_t j = 0; j < l.parcalar.size(); ++j) {
        if (j == i) continue;
        const auto sz = mo.sekil(l.parcalar[j]);
        const auto [qx, qy] = mo._konum_int(l.parcalar[j], sz);
        // The window leaves more than 50 mm to the parts it drops, well above the 20 mm a copy may
        // move, so they cannot come into its way.
        if (qx > px + pay || qx + sz->genislik < px - pay || qy > py + pay || qy + sz->yukseklik < py - pay)
            haric.insert(static_cast<int>(j));
    }
    YonPlaka pl = mo._plaka_kur(l, haric);
    const auto [x0, y0, x1, y1] = pl.ic;
    if (sek->genislik > x1 - x0 || sek->yukseklik > y1 - y0) return false;
    // A part as wide or high as the inner region would leave a rectangle without area, so at least
    // one unit is kept for the polygon difference.
    const Tam gx = std::max(x0 + 1, x1 - sek->genislik);
    const Tam gy = std::max(y0 + 1, y1 - sek->yukseklik);
    const TamYollar ifp{{TamNokta(x0, y0), TamNokta(gx, y0), TamNokta(gx, gy), TamNokta(x0, gy)}};
    const auto yasak = pl._yasak_bolge(*sek, *mo.onbellek);
    const TamYollar serbest = yasak && !yasak->empty() ? _fark(ifp, *yasak) : ifp;
    if (serbest.empty()) {
        _neden = "serbest yok";
        return false;
    }
    _neden = "zaten serbest";
    const TamNokta P(px, py);
    // A point in an odd number of rings is in the free region; inside a hole it meets the outer
    // ring and the hole, which makes 2. A point on an edge counts as inside.
    int icinde = 0;
    for (const TamYol& s : serbest)
        if (ClipperLib::PointInPolygon(P, s) != 0) ++icinde;
    if (icinde % 2 == 1) return true;

    std::optional<std::tuple<double, double, double>> en;  // (squared distance, qx, qy)
    const double pxd = static_cast<double>(px), pyd = static_cast<double>(py);
    for (const TamYol& s : serbest) {
        const std::size_t n = s.size();
        std::optional<std::tuple<double, double, double>> yol_en;
        for (std::size_t k = 0; k < n; ++k) {
            const double ax = static_cast<double>(s[k].X), ay = static_cast<double>(s[k].Y);
            const double dx = static_cast<double>(s[(k + 1) % n].X) - ax;
            const double dy = static_cast<double>(s[(k + 1) % n].Y) - ay;
            const double L2 = dx * dx + dy * dy;
            // The foot of the perpendicular, held within the edge. For the edge (0,0) to (10,0)
            // and the point (4,3), t is 0.4 and the squared distance 9. The lower bound on L2
            // covers repeated points, where the edge has no length.
            const double t = std::clamp(((pxd - ax) * dx + (pyd - ay) * dy) / std::max(L2, 1e-9), 0.0, 1.0);
            const double qx = ax + t * dx, qy = ay + t * dy;
            const double uz = (qx - pxd) * (qx - pxd) + (qy - pyd) * (qy - pyd);
            if (!yol_en || uz < std::get<0>(*yol_en)) yol_en = std::make_tuple(uz, qx, qy);
        }
        // The target is rounded because positions are whole units, while the distance stays
        // unrounded. _onar tests the outlines again afterwards, so the rounding is not relied on.
        if (yol_en && (!en || std::get<0>(*yol_en) < std::get<0>(*en)))
            en = std::make_tuple(std::get<0>(*yol_en), std::nearbyint(std::get<1>(*yol_en)),
                                 std::nearbyint(std::get<2>(*yol_en)));
    }
    if (!en) {
        _neden = "serbest yok";
        return false;
    }
    const double sinir = 20.0 * OLCEK;
    const double mesafe = std::sqrt(std::get<0>(*en)) / OLCEK;
    if (std::get<0>(*en) > sinir * sinir) {
        _neden = "uzak " + sade(mesafe);
        return false;
    }
    char b[64];
    std::snprintf(b, sizeof b, "taşındı %.2f mm", mesafe);
    _neden = b;
    l.parcalar[i] = Motor::_yerlesime(*sek, static_cast<Tam>(std::get<1>(*en)), static_cast<Tam>(std::get<2>(*en)),
                                      y.tur, y.ayna);
    return true;
}

// ------------------------------------------------------------ the driver

std::pair<Levha, double> AyirSikistir::sikistir(double sure_sn) {
    // The answer for no gain: the sheet as it came in, with 0 mm saved.
    const auto hic = [&]() { return std::pair<Levha, double>{lev.kopya(), 0.0}; };
    if (!std::isfinite(sure_sn)) return hic();
    const double baslama = pas_saati();
    // The search gets 80 percent of the time; the rest is for turning its results into exact
    // layouts.
    const double arama_bitis = baslama + 0.8 * sure_sn;
    if (lev.parcalar.size() < 2 || !lev.ortak_gruplar.empty() || (yon != "Alt" && yon != "Sol")) return hic();
    const std::int64_t ilk = _kesin_boy(lev);
    Durum en = _kesinden();
    std::set<std::size_t> en_tasinan;
    if (!sabit.empty() && sabit.size() >= lev.parcalar.size()) return hic();
    int L = _uzanti(en);
    std::vector<std::pair<Durum, std::set<std::size_t>>> basarili;
    double oran = ayar.oran;
    while (pas_saati() < arama_bitis && !mo.durdur) {
        // The target is at least one cell shorter: L = 200 with oran 0.05 aims at 190, L = 30 with
        // 0.005 at 29.
        const int hedef = std::min(static_cast<int>(L * (1.0 - oran)), L - 1);
        // Each try works on copies of the best state, so a failed search leaves en and its moved
        // set as they were.
        Durum durum = en;
        std::set<std::size_t> tasinan = en_tasinan;
        bool sigmaz = false;
        for (std::size_t k = 0; k < durum.size(); ++k) {
            if (sabit.count(k)) continue;
            const auto [rmax, cmax] = _sinirlar(maske(k, durum[k].a), hedef);
            if (rmax < 0 || cmax < 0) {
                sigmaz = true;
                break;
            }
            // Copies past the target are pushed back onto it, overlaps and all; _ayir then has to
            // separate them.
            if (durum[k].r > rmax || durum[k].c > cmax) {
                durum[k].r = std::min(durum[k].r, rmax);
                durum[k].c = std::min(durum[k].c, cmax);
                tasinan.insert(k);
            }
        }
        if (sigmaz) break;
        const double kalan = arama_bitis - pas_saati();
        // One try gets the share pay of the budget, but at least a second and not more than is
        // left. With 60 s and pay 0.1 that is 6 s.
        if (_ayir(durum, hedef, pas_saati() + std::min(kalan, std::max(1.0, ayar.pay * sure_sn)), tasinan)) {
            en = durum;
            en_tasinan = tasinan;
            L = _uzanti(en);
            basarili.emplace_back(en, en_tasinan);
        } else {
            // A failure halves the cut. Below 0.002 it jumps back up, so the remaining time is
            // spent on new tries and not on ever smaller cuts.
            oran *= 0.5;
            if (oran < 0.002) oran = basarili.empty() ? 0.005 : 0.01;
        }
    }
    // The pointer led to a set that lived inside the loop, so it must not be used past this point.
    _tas = nullptr;
    // Newest first, which is the shortest on the raster. Longer states serve as a fallback when
    // the repair fails or gains nothing.
    for (auto it = basarili.rbegin(); it != basarili.rend(); ++it) {
        // Checked before each candidate, so a repair already begun may run past this mark.
        if (pas_saati() > baslama + 1.1 * sure_sn) break;
        Levha aday = _kesine(it->first, it->second);
        bool onarildi = false;
        try {
            if (ayar.hata) {
                std::string liste = "[";
                for (int i : mo.kesin_cakisanlar(aday)) liste += (liste.size() > 1 ? ", " : "") + std::to_string(i);
                satir_yaz("  kesin: ızgara boyu " +
                          bir(static_cast<double>(_uzanti(it->first)) * static_cast<double>(h) / OLCEK) +
                          " mm, ham boy " + bir(static_cast<double>(mo._plaka_kur(aday).uzanti()) / OLCEK) +
                          ", ilk " + bir(static_cast<double>(ilk) / OLCEK) + ", çakışan " + liste + "]");
            }
            onarildi = _onar(aday, it->second);
        } catch (const Kesinti&) {
            break;  // the run was stopped
        }
        if (!onarildi) {
            if (ayar.hata) satir_yaz("  onarım başarısız");
            continue;
        }
        const std::int64_t yeni = _kesin_boy(aday);
        if (ayar.hata) satir_yaz("  onarılmış boy " + bir(static_cast<double>(yeni) / OLCEK));
        // The raster length proves nothing here, since the repair may push copies outward again.
        // Only a strictly shorter exact length is returned, with the gain in millimetres.
        if (yeni < ilk) return {std::move(aday), static_cast<double>(ilk - yeni) / OLCEK};
    }
    return hic();
}

}  // namespace velmorak
