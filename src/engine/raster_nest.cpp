/*
 * Scores whole part orderings approximately by packing part masks onto coarse sheet grids, and
 * breeds new orderings from the best scores. The scanner feeds an ordering to the evaluator, which
 * goes through its copies one by one. For each copy, every allowed angle asks the placement field
 * for its smallest position key, and the winning mask is stamped into the sheet. Both fields and
 * the direct count share one key layout, so the evaluator can compare angles and read the new
 * extent from the key. A stamp must drop the sheet's derived data before the next query, and all
 * masks and grids of one evaluator share its cell size.
 */
#include "engine/raster_nest.h"

#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "core/errors.h"
#include "engine/motor_gunluk.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak::raster {

// ------------------------------------------------------------ masks

Izgara _doldur(const TamYol& yol, double h, double ox, double oy, int mh, int mw) {
    // Negative sizes are clamped to zero before the unsigned multiplication, so they give an empty
    // buffer instead of a huge allocation.
    Izgara g{mh, mw, std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(0, mh)) * static_cast<std::size_t>(std::max(0, mw)), 0)};
    if (mh <= 0 || mw <= 0 || yol.empty()) return g;
    std::vector<std::pair<double, double>> p;
    p.reserve(yol.size());
    for (const TamNokta& n : yol) p.emplace_back(static_cast<double>(n.X) / h + ox, static_cast<double>(n.Y) / h + oy);
    Izgara dolu = g;
    std::vector<double> kesisim;
    for (int r = 0; r < mh; ++r) {
        const double yc = r + 0.5;
        kesisim.clear();
        for (std::size_t k = 0; k < p.size(); ++k) {
            const auto [x0, y0] = p[k];
            const auto [x1, y1] = p[(k + 1) % p.size()];
            // The half-open test counts a vertex lying exactly on the scan line for one of its two
            // edges only when the outline really crosses there. This keeps the crossings paired,
            // and it skips horizontal edges, which would otherwise divide by zero.
            if ((y0 <= yc && yc < y1) || (y1 <= yc && yc < y0)) kesisim.push_back(x0 + (yc - y0) * (x1 - x0) / (y1 - y0));
        }
        std::sort(kesisim.begin(), kesisim.end());
        for (std::size_t k = 0; k + 1 < kesisim.size(); k += 2) {
            // Column c has its centre at c + 0.5, hence the shift by one half. Crossings at 1.0
            // and 4.0 give c0 = ceil(0.5) = 1 and c1 = floor(3.5) = 3, the cells with centres 1.5,
            // 2.5 and 3.5.
            const int c0 = std::max(0, static_cast<int>(std::ceil(kesisim[k] - 0.5)));
            const int c1 = std::min(mw - 1, static_cast<int>(std::floor(kesisim[k + 1] - 0.5)));
            for (int c = c0; c <= c1; ++c) dolu.h[static_cast<std::size_t>(r) * static_cast<std::size_t>(mw) + static_cast<std::size_t>(c)] = 1;
        }
    }
    // Widening: rows first, then columns.
    Izgara dikey = g;
    // Each pass reads one grid and writes another; widening in place would let a cell set in this
    // pass spread on across the whole grid. The second pass reads the result of the first, which
    // is how diagonal neighbours are reached.
    for (int r = 0; r < mh; ++r)
        for (int c = 0; c < mw; ++c)
            if (dolu.at(r, c) || (r > 0 && dolu.at(r - 1, c)) || (r + 1 < mh && dolu.at(r + 1, c)))
                dikey.h[static_cast<std::size_t>(r) * static_cast<std::size_t>(mw) + static_cast<std::size_t>(c)] = 1;
    for (int r = 0; r < mh; ++r)
        for (int c = 0; c < mw; ++c)
            if (dikey.at(r, c) || (c > 0 && dikey.at(r, c - 1)) || (c + 1 < mw && dikey.at(r, c + 1)))
                g.h[static_cast<std::size_t>(r) * static_cast<std::size_t>(mw) + static_cast<std::size_t>(c)] = 1;
    return g;
}

// The two extra cells and the offset of 1 leave a free border for the widening. With h = 200, an
// outline from 0 to 1000 needs 5 + 2 = 7 columns: it fills columns 1 to 5 and widens to 0 to 6.
Maske maske_yap(const Sekil& sek, int h) {
    Maske M;
    M.mw = static_cast<int>(std::ceil(static_cast<double>(sek.genislik) / h)) + 2;
    M.mh = static_cast<int>(std::ceil(static_cast<double>(sek.yukseklik) / h)) + 2;
    M.m = _doldur(sek.dis, h, 1.0, 1.0, M.mh, M.mw);
    // Collects the set cells as row runs with inclusive ends, so the kernel can test a whole run
    // with one subtraction instead of visiting its cells.
    for (int a = 0; a < M.mh; ++a) {
        int c = 0;
        while (c < M.mw) {
            if (!M.m.at(a, c)) {
                ++c;
                continue;
            }
            const int b0 = c;
            while (c < M.mw && M.m.at(a, c)) ++c;
            M.kosular.push_back({a, b0, c - 1});
        }
    }
    return M;
}

// ------------------------------------------------------------ placement field

namespace {

// (u, v, mu) of position (i, j) by the mode.
inline void uv(int mod, int i, int j, const Maske& M, int Hc, int Wc, std::int64_t& u, std::int64_t& v, std::int64_t& mu) {
    // u is the distance from the edge the packing starts at, v the position along that edge, and
    // mu the mask's size in the u direction. Modes 2 and 3 start at the far edge, so u is 0 at j =
    // Wc - mw or i = Hc - mh.
    switch (mod) {
        case 0: u = j; v = i; mu = M.mw; break;
        case 1: u = i; v = j; mu = M.mh; break;
        case 2: u = (Wc - M.mw) - j; v = i; mu = M.mw; break;
        default: u = (Hc - M.mh) - i; v = j; mu = M.mh; break;
    }
}

// Packs the comparison into one integer: first the extent after placing, then v, then u, smaller
// being better. With ext = 10, u = 4, mu = 8 and v = 3 the extent is 12 and the key (12 << 20) |
// (3 << 10) | 4 = 12585988. u and v must stay below 1024 or they would spill into the next field;
// the extent must stay below 2048 for the key to fit the kernel's 32-bit int.
inline std::int64_t anahtar_of(int mod, int i, int j, const Maske& M, int Hc, int Wc, int ext) {
    std::int64_t u, v, mu;
    uv(mod, i, j, M, Hc, Wc, u, v, mu);
    return (std::max<std::int64_t>(ext, u + mu) << _UB) | (v << _VB) | u;
}

}  // namespace

// FFTW plans for one grid size, bound to the two buffers allocated here. Sheet and mask transforms
// and the inverse all go through these buffers, so a result must be copied out before the next
// use.
struct FFTCekirdek::Plan {
    int Hc, Wc;
    float* gercek = nullptr;
    fftwf_complex* karmasik = nullptr;
    fftwf_plan ileri = nullptr;
    fftwf_plan geri = nullptr;
    Plan(int h, int w) : Hc(h), Wc(w) {
        const std::size_t n = static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc);
        const std::size_t nk = static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc / 2 + 1);
        gercek = static_cast<float*>(fftwf_malloc(sizeof(float) * n));
        karmasik = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * nk));
        if (!gercek || !karmasik) throw DegerHatasi("FFT belleği ayrılamadı");
        // FFTW_ESTIMATE picks a plan without measuring, which keeps the setup short for a grid
        // size met for the first time. The input is real, so only Wc / 2 + 1 complex columns are
        // stored per row.
        ileri = fftwf_plan_dft_r2c_2d(Hc, Wc, gercek, karmasik, FFTW_ESTIMATE);
        geri = fftwf_plan_dft_c2r_2d(Hc, Wc, karmasik, gercek, FFTW_ESTIMATE);
        if (!ileri || !geri) throw DegerHatasi("FFT planı kurulamadı");
    }
    ~Plan() {
        if (ileri) fftwf_destroy_plan(ileri);
        if (geri) fftwf_destroy_plan(geri);
        fftwf_free(gercek);
        fftwf_free(karmasik);
    }
    std::size_t nk() const { return static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc / 2 + 1); }
    // Forward transform of a grid of Hc x Wc floats.
    std::vector<std::complex<float>> donustur(const float* veri) {
        std::copy(veri, veri + static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc), gercek);
        fftwf_execute(ileri);
        std::vector<std::complex<float>> s(nk());
        for (std::size_t k = 0; k < s.size(); ++k) s[k] = {karmasik[k][0], karmasik[k][1]};
        return s;
    }
};

FFTCekirdek::FFTCekirdek() { ad = "FFT"; }
FFTCekirdek::~FFTCekirdek() = default;

// Plans are made on first use and kept for the life of the field. They are held by pointer, so a
// returned reference stays valid when other sizes are added.
FFTCekirdek::Plan& FFTCekirdek::plan(int Hc, int Wc) {
    auto& p = planlar_[{Hc, Wc}];
    if (!p) p = std::make_unique<Plan>(Hc, Wc);
    return *p;
}

LevhaIzgarasi Cekirdek::levha(int Hc, int Wc) const {
    LevhaIzgarasi L;
    L.Hc = Hc;
    L.Wc = Wc;
    L.O.assign(static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc), 0.0f);
    return L;
}

// Cells past the lower or right edge of the grid are ignored; i and j must not be negative. The
// spectrum and the device buffer both derive from O, and a stale one would offer the cells just
// taken as free.
void Cekirdek::damga(LevhaIzgarasi& L, const Maske& M, int i, int j) const {
    for (int a = 0; a < M.mh; ++a)
        for (int b = 0; b < M.mw; ++b)
            if (M.m.at(a, b) && i + a < L.Hc && j + b < L.Wc)
                L.O[static_cast<std::size_t>(i + a) * static_cast<std::size_t>(L.Wc) + static_cast<std::size_t>(j + b)] += 1.0f;
    L.F.clear();
    L.P.reset();
}

// Returns the conjugated spectrum of a mask padded to the sheet size, from a least recently used
// cache. The grid size belongs to the key because the padding changes the spectrum. The mask must
// stay the same for a given key, since its content is not compared.
const std::vector<std::complex<float>>& FFTCekirdek::_mf_al(const MaskeAnahtari& anahtar, const Maske& M, int Hc,
                                                             int Wc) {
    const MfAnahtar k{anahtar.first, anahtar.second, Hc, Wc};
    if (const auto it = mf_yer_.find(k); it != mf_yer_.end()) {
        // Moves the entry to the recent end. Splicing keeps list iterators valid, so the index
        // needs no update.
        mf_.splice(mf_.end(), mf_, it->second);
        return it->second->second;
    }
    std::vector<float> dolgu(static_cast<std::size_t>(Hc) * static_cast<std::size_t>(Wc), 0.0f);
    for (int a = 0; a < M.mh && a < Hc; ++a)
        for (int b = 0; b < M.mw && b < Wc; ++b)
            dolgu[static_cast<std::size_t>(a) * static_cast<std::size_t>(Wc) + static_cast<std::size_t>(b)] = M.m.at(a, b);
    std::vector<std::complex<float>> G = plan(Hc, Wc).donustur(dolgu.data());
    // The conjugate turns the product of spectra into a correlation, which sums the sheet cells
    // under the mask at each shift; without it the mask would act mirrored.
    for (auto& z : G) z = std::conj(z);
    mf_.emplace_back(k, std::move(G));
    mf_yer_[k] = std::prev(mf_.end());
    // The oldest entry goes first, and its index entry must be erased while the key can still be
    // read from the list. The new entry is at the back, so the returned reference is not the one
    // dropped.
    if (mf_.size() > 160) {
        mf_yer_.erase(mf_.front().first);
        mf_.pop_front();
    }
    return mf_.back().second;
}

Yer FFTCekirdek::en_iyi(LevhaIzgarasi& L, const MaskeAnahtari& anahtar, const Maske& M, int ext, int mod) {
    // Counts the positions where the mask lies wholly inside: a grid 10 wide and a mask 4 wide
    // give 7 columns, 0 to 6. The correlation is circular, and staying within these positions
    // keeps wrapped results out.
    const int hi = L.Hc - M.mh + 1, wj = L.Wc - M.mw + 1;
    if (hi <= 0 || wj <= 0) return {};
    Plan& p = plan(L.Hc, L.Wc);
    // The sheet's spectrum is kept until the next stamp, so further angles or parts tried on an
    // unchanged sheet cost only the inverse transform.
    if (L.F.empty()) L.F = p.donustur(L.O.data());
    // This must come before the product is written, because a cache miss runs a forward transform
    // through the same complex buffer. The inverse may also overwrite that buffer, so it is filled
    // anew for each query.
    const auto& G = _mf_al(anahtar, M, L.Hc, L.Wc);
    for (std::size_t k = 0; k < p.nk(); ++k) {
        const std::complex<float> z = L.F[k] * G[k];
        p.karmasik[k][0] = z.real();
        p.karmasik[k][1] = z.imag();
    }
    fftwf_execute(p.geri);
    // FFTW leaves its inverse unscaled, hence the division by the cell count. The scaled value is
    // the number of occupied cells under the mask, a whole number apart from rounding, so 0.5
    // separates none from at least one.
    const float olcek = 1.0f / (static_cast<float>(L.Hc) * static_cast<float>(L.Wc));
    Yer en;
    for (int i = 0; i < hi; ++i)
        for (int j = 0; j < wj; ++j) {
            if (p.gercek[static_cast<std::size_t>(i) * static_cast<std::size_t>(L.Wc) + static_cast<std::size_t>(j)] * olcek >= 0.5f)
                continue;
            const std::int64_t d = anahtar_of(mod, i, j, M, L.Hc, L.Wc, ext);
            if (d < en.deger) en = {d, i, j};
        }
    return en;
}

namespace {

// A run is free when the prefix count just after its last cell equals the count at its first cell;
// the loop ends at the first occupied run. The modes and the key must match uv and anahtar_of, or
// the two fields would rank positions differently. An occupied position yields the value of INF.
const char* const CL_KOD = R"(
__kernel void konum(__global const int* P, int Wp, __global const int* kos, int nk, int mh, int mw,
                    int Hc, int Wc, int ext, int mod, __global int* out) {
    int i = get_global_id(0), j = get_global_id(1);
    int hi = Hc - mh + 1, wj = Wc - mw + 1;
    if (i >= hi || j >= wj) return;
    int dolu = 0;
    for (int k = 0; k < nk && !dolu; ++k) {
        int r = (i + kos[3 * k]) * Wp;
        if (P[r + j + kos[3 * k + 2] + 1] - P[r + j + kos[3 * k + 1]] != 0) dolu = 1;
    }
    int u, v, mu;
    if (mod == 0) { u = j; v = i; mu = mw; }
    else if (mod == 1) { u = i; v = j; mu = mh; }
    else if (mod == 2) { u = (Wc - mw) - j; v = i; mu = mw; }
    else { u = (Hc - mh) - i; v = j; mu = mh; }
    int e = ext > u + mu ? ext : u + mu;
    out[i * wj + j] = dolu ? 2147483647 : ((e << 20) | (v << 10) | u);
}
)";

}  // namespace

CLCekirdek::CLCekirdek(std::shared_ptr<ClBaglam> baglam) : b_(std::move(baglam)) {
    ad = "OpenCL";
    prg_ = std::make_unique<ClProgram>(b_, CL_KOD, "konum");
}

Yer CLCekirdek::en_iyi(LevhaIzgarasi& L, const MaskeAnahtari& anahtar, const Maske& M, int ext, int mod) {
    const int hi = L.Hc - M.mh + 1, wj = L.Wc - M.mw + 1;
    if (hi <= 0 || wj <= 0 || M.kosular.empty()) return {};
    // One column more than the grid, because each row's counts start with a 0: cells 1, 0, 1
    // become 0, 1, 1, 2, and the run over columns 1 to 2 counts 2 - 1 = 1.
    const int Wp = L.Wc + 1;
    if (!L.P) {
        std::vector<std::int32_t> p(static_cast<std::size_t>(L.Hc) * static_cast<std::size_t>(Wp), 0);
        for (int r = 0; r < L.Hc; ++r)
            for (int c = 0; c < L.Wc; ++c) {
                const std::size_t k = static_cast<std::size_t>(r) * static_cast<std::size_t>(Wp) + static_cast<std::size_t>(c);
                p[k + 1] = p[k] + (L.O[static_cast<std::size_t>(r) * static_cast<std::size_t>(L.Wc) + static_cast<std::size_t>(c)] > 0.5f ? 1 : 0);
            }
        L.P = std::make_shared<ClTampon>(b_, p.size() * sizeof(std::int32_t), p.data(), true);
    }
    // Runs are relative to the mask, so one device buffer per part and angle serves sheets of any
    // size.
    auto& kos = kos_[anahtar];
    if (!kos) kos = std::make_shared<ClTampon>(b_, M.kosular.size() * sizeof(M.kosular[0]), M.kosular.data(), true);
    const std::size_t n = static_cast<std::size_t>(hi) * static_cast<std::size_t>(wj);
    ClTampon cikti(b_, n * sizeof(std::int32_t), nullptr, false);
    const std::int32_t nk = static_cast<std::int32_t>(M.kosular.size());
    const std::int32_t sayilar[] = {Wp, nk, M.mh, M.mw, L.Hc, L.Wc, ext, mod};
    cl_arguman(*prg_, 0, sizeof(void*), &L.P->mem);
    cl_arguman(*prg_, 1, sizeof(std::int32_t), &sayilar[0]);
    cl_arguman(*prg_, 2, sizeof(void*), &kos->mem);
    // Entries 1 to 7 go to kernel arguments 3 to 9; entry 0 was set as argument 1, because the run
    // buffer sits between them as argument 2.
    for (unsigned k = 1; k < 8; ++k) cl_arguman(*prg_, 2 + k, sizeof(std::int32_t), &sayilar[k]);
    cl_arguman(*prg_, 10, sizeof(void*), &cikti.mem);
    cl_calistir_2d(*prg_, static_cast<std::size_t>(hi), static_cast<std::size_t>(wj));
    std::vector<std::int32_t> out(n);
    cl_oku(cikti, out.data(), n * sizeof(std::int32_t));
    const auto en = std::min_element(out.begin(), out.end());
    // The kernel writes position (i, j) at i * wj + j, so quotient and remainder give the row and
    // column back.
    const std::size_t k = static_cast<std::size_t>(en - out.begin());
    if (*en >= INF) return {};
    return {*en, static_cast<int>(k / static_cast<std::size_t>(wj)), static_cast<int>(k % static_cast<std::size_t>(wj))};
}

// Tests each position cell by cell with the same key and the same free threshold as the transform.
// When the mask exceeds the sheet the loops do not run and the result keeps INF.
Yer dogrudan_en_iyi(const LevhaIzgarasi& L, const Maske& M, int ext, int mod) {
    const int hi = L.Hc - M.mh + 1, wj = L.Wc - M.mw + 1;
    Yer en;
    for (int i = 0; i < hi; ++i)
        for (int j = 0; j < wj; ++j) {
            bool serbest = true;
            for (const auto& [a, b0, b1] : M.kosular)
                for (int b = b0; b <= b1 && serbest; ++b)
                    if (L.O[static_cast<std::size_t>(i + a) * static_cast<std::size_t>(L.Wc) + static_cast<std::size_t>(j + b)] > 0.5f)
                        serbest = false;
            if (!serbest) continue;
            const std::int64_t d = anahtar_of(mod, i, j, M, L.Hc, L.Wc, ext);
            if (d < en.deger) en = {d, i, j};
        }
    return en;
}

// ------------------------------------------------------------ evaluator

Raster::Raster(Motor& m, hizlandirici::Arka a) : motor(m), arka(std::move(a)) {
    // Without a usable OpenCL context the FFT field takes over, so the evaluator also works on the
    // processor alone.
    if (arka.tur == "opencl" && arka.cl) c_ = std::make_unique<CLCekirdek>(arka.cl);
    else c_ = std::make_unique<FFTCekirdek>();
    double L = 0.0;
    for (const Stok& s : motor.is_.stoklar) L = std::max(L, std::max(s.genislik, s.yukseklik));
    if (motor.is_.stoklar.empty()) L = 3000.0;
    // Stock sizes are in mm and cells in 0.01 mm, so the longest side spans at most 512 cells,
    // which keeps u and v within their 10 bits. A side of 3000 gives ceil(300000 / 512) = 586; a
    // side of 1000 gives 196, raised to the minimum of 200.
    h = std::max(MIN_HUCRE, static_cast<int>(std::ceil(L * 100.0 / MAKS_HUCRE)));
}

// Masks are built once per part and angle. Map nodes do not move, so the references stay valid
// while more masks are added; _koy holds such pointers across calls.
const Maske& Raster::maske(int tur, double aci) {
    const MaskeAnahtari k{tur, aci};
    if (const auto it = maske_.find(k); it != maske_.end()) return it->second;
    const auto sek = motor.sekiller->sekil(2 * static_cast<TurId>(tur), aci);
    return maske_.emplace(k, maske_yap(*sek, h)).first->second;
}

LevhaIzgarasi Raster::_levha_ac(int stok_no) {
    const Stok& s = motor.is_.stoklar.at(static_cast<std::size_t>(stok_no));
    const IcBolge ic = motor._ic_bolge(s.genislik, s.yukseklik, motor.marj(stok_no));
    // A partial cell at the far edge is cut off, so the grid does not reach beyond the usable
    // region. At least one cell is kept in each direction later, as the grid must not be empty.
    const int Wc = static_cast<int>((ic.x1 - ic.x0) / h);
    const int Hc = static_cast<int>((ic.y1 - ic.y0) / h);
    const std::string yon = motor._Plaka(0, ic).yon;
    LevhaIzgarasi L = c_->levha(std::max(1, Hc), std::max(1, Wc));
    // The packing direction chooses the edge u is measured from: left, bottom, right, and for any
    // other value the top.
    L.mod = yon == "Sol" ? 0 : yon == "Alt" ? 1 : yon == "Sağ" ? 2 : 3;
    L.alan = s.genislik * s.yukseklik;
    return L;
}

bool Raster::_koy(LevhaIzgarasi& L, int tur, const std::vector<double>& acilar) {
    std::optional<std::tuple<std::int64_t, int, int, const Maske*>> en;
    for (double a : acilar) {
        // Stamps only add cells, so a part and angle that found no place on this sheet cannot find
        // one later and is skipped from then on.
        if (L.basarisiz.count({tur, a})) continue;
        const Maske& M = maske(tur, a);
        const Yer y = c_->en_iyi(L, {tur, a}, M, L.ext, L.mod);
        if (y.deger >= INF) {
            L.basarisiz.insert({tur, a});
            continue;
        }
        // Keys of different angles compare directly. On equal keys the earlier angle in the list
        // stays.
        if (!en || y.deger < std::get<0>(*en)) en = std::make_tuple(y.deger, y.i, y.j, &M);
    }
    if (!en) return false;
    c_->damga(L, *std::get<3>(*en), std::get<1>(*en), std::get<2>(*en));
    // The top bits of the key already hold the larger of the old extent and the new part's far
    // edge, so the extent never shrinks.
    L.ext = static_cast<int>(std::get<0>(*en) >> _UB);
    return true;
}

// First fit: each copy goes to the earliest open sheet that takes it, otherwise to a new sheet
// from the stock order. The score lists unplaced copies, sheet area, sheet count, extent of the
// last sheet and the sum of extents.
AramaPuani Raster::puan(const std::vector<int>& sira, const Genler& gen, const AciDuzeni* kisit, const StokSirasi& ss,
                        const std::vector<std::optional<int>>& stok_kalan) {
    std::vector<LevhaIzgarasi> levhalar;
    double ym = 0;
    std::vector<std::optional<int>> kalan = stok_kalan;
    for (std::size_t n = 0; n < sira.size(); ++n) {
        const int tur = sira[n];
        std::vector<double> acilar;
        // A fixed angle in the genes wins over the arrangement's angles, and those over the part's
        // own. An empty list falls through to the next source.
        if (n < gen.size() && gen[n]) {
            acilar = {*gen[n]};
        } else if (kisit) {
            if (const auto it = kisit->find(tur); it != kisit->end() && !it->second.empty()) acilar = it->second;
        }
        if (acilar.empty()) acilar = motor.acilar(tur);
        // A copy whose mask covers no cell is not placed, and opens no grid.
        if (acilar.empty() || maske(tur, acilar.front()).kosular.empty()) {
            ym += 1;
            continue;
        }
        bool yer = false;
        for (LevhaIzgarasi& L : levhalar)
            if (_koy(L, tur, acilar)) {
                yer = true;
                break;
            }
        if (!yer) {
            for (const auto& [r, s] : ss) {
                const std::size_t ri = static_cast<std::size_t>(r);
                // A stock without a count is unlimited. A counted one is reduced only once a part
                // lands on it, so a sheet that is tried and discarded uses up nothing.
                if (ri < kalan.size() && kalan[ri] && *kalan[ri] <= 0) continue;
                LevhaIzgarasi L = _levha_ac(r);
                if (_koy(L, tur, acilar)) {
                    levhalar.push_back(std::move(L));
                    if (ri < kalan.size() && kalan[ri]) *kalan[ri] -= 1;
                    yer = true;
                    break;
                }
            }
        }
        if (!yer) ym += 1;
    }
    double alan = 0.0, toplam = 0.0;
    for (const LevhaIzgarasi& L : levhalar) {
        alan += L.alan;
        toplam += L.ext;
    }
    return {ym, alan, static_cast<double>(levhalar.size()), levhalar.empty() ? 0.0 : static_cast<double>(levhalar.back().ext),
            toplam};
}

// ------------------------------------------------------------ scanner

namespace {

double saniye() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string ondalik(double x, int basamak) {
    char b[48];
    std::snprintf(b, sizeof b, "%.*f", basamak, x);
    return b;
}

}  // namespace

Tarayici::Tarayici(Motor& m, const Kalanlar& kalanlar, const std::vector<Levha>& sabit, const std::vector<Levha>& sayim)
    : m_(m) {
    // Each throw means there is nothing to screen here. The mode checks come before the device is
    // selected, and without a graphics card only the environment switch set to exactly 1 lets the
    // scan go on.
    if (!sabit.empty()) throw DegerHatasi("mevcut levhalara ekleme: tarama gerekmiyor");
    if (!m._yeni_levha_izni || m._oto_plaka()) throw DegerHatasi("bu modda tarama yok");
    hizlandirici::Arka a = hizlandirici::sec();
    const char* e = std::getenv("DAXTERO_RASTER_CPU");
    if (!a.gpu() && !(e && std::string(e) == "1")) throw DegerHatasi("ekran kartı yok");
    r_ = std::make_unique<Raster>(m, a);
    // Slot 0 is empty and stands for no arrangement, so the numbers of the real ones start at 1.
    // The starting orderings are queued with free angles and number 0.
    duzenler_.push_back(nullptr);
    for (auto& d : m._aci_duzenleri(kalanlar)) duzenler_.push_back(std::move(d));
    ss_ = m._stok_sirasi();
    stok_kalan_ = m.stok_kalanlari(sabit, sayim);
    tek_tur_ = kalanlar.size() == 1;
    grup_once_ = motor_detay::acik(m.secenek, "grup_once", false);
    for (const auto& s : m._kopya_sirasi(kalanlar)) bekleyen.push_back({s, Genler(s.size()), 0});
}

// Stops further scoring, but the population stays, so candidates already found can still be handed
// out.
void Tarayici::kapat(const std::string& metin) {
    aktif = false;
    neden = metin;
    motor_gunlugu("raster", GunlukSeviye::bilgi, neden);
}

void Tarayici::_dene(const std::vector<int>& sira, const Genler& gen, std::optional<int> kisit_no) {
    // Repeats still in the population are skipped and do not enter the count or the time, which
    // keeps the mean time per ordering honest. One that has dropped out may be scored again.
    for (const Giris& g : pop)
        if (g.sira == sira && g.gen == gen && g.kisit_no == kisit_no) return;
    const AciDuzeni* plan = nullptr;
    if (kisit_no && *kisit_no != 0 && *kisit_no > 0 && static_cast<std::size_t>(*kisit_no) < duzenler_.size())
        plan = duzenler_[static_cast<std::size_t>(*kisit_no)].get();
    const double bas = saniye();
    const AramaPuani p = r_->puan(sira, gen, plan, ss_, stok_kalan_);
    sure += saniye() - bas;
    ++n;
    pop.push_back({p, sira, gen, kisit_no});
    // The stable sort keeps older entries ahead of equal newcomers, so at the limit of 12 a
    // newcomer that merely ties with the last entry is the one dropped.
    std::stable_sort(pop.begin(), pop.end(), [](const Giris& a, const Giris& b) { return a.puan < b.puan; });
    if (pop.size() > 12) pop.resize(12);
}

void Tarayici::_ilk_kontrol() {
    // Only the first scored ordering is judged here; above 1.5 seconds the scan ends before it
    // takes more of the search time.
    if (n == 1 && sure > 1.5) kapat("ekran kartı taraması kapandı (bir sıra " + ondalik(sure, 1) + " sn)");
}

// Scores at most one ordering per call, so the caller regains control in between. If the mean time
// exceeds what is left, it sleeps 50 ms instead, which also keeps a calling loop from spinning.
// With no measurement yet, the first ordering is tried whatever time remains.
void Tarayici::adim(double kalan_sure) {
    const double ort = n ? sure / static_cast<double>(n) : 0.0;
    if (!aktif || (n != 0 && ort > kalan_sure)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return;
    }
    if (!bekleyen.empty()) {
        const Gocmen g = bekleyen.front();
        bekleyen.erase(bekleyen.begin());
        Genler gen = g.gen;
        gen.resize(g.sira.size());
        _dene(g.sira, gen, g.kisit_no);
        _ilk_kontrol();
        return;
    }
    if (pop.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return;
    }
    const double u = rnd_.gercek();
    const std::size_t L = pop.size();
    // Squaring the random number favours the front: with 12 entries, u = 0.5 gives floor(0.25 *
    // 12) = 3, so half the draws fall on the best three. The parent is copied because _dene sorts
    // and changes the population.
    const Giris ebeveyn = pop[std::min(L - 1, static_cast<std::size_t>(std::floor(u * u * static_cast<double>(L))))];
    std::vector<std::pair<const std::vector<int>*, const Genler*>> havuz;
    // These pointers lead into the population and hold only until _dene runs, so the child must be
    // made first.
    for (const Giris& g : pop) havuz.emplace_back(&g.sira, &g.gen);
    DuzenPtr plan;
    if (ebeveyn.kisit_no && *ebeveyn.kisit_no > 0 && static_cast<std::size_t>(*ebeveyn.kisit_no) < duzenler_.size())
        plan = duzenler_[static_cast<std::size_t>(*ebeveyn.kisit_no)];
    const Aday c = cocuk(m_, ebeveyn.sira, ebeveyn.gen, plan, havuz, rnd_, tek_tur_, grup_once_);
    _dene(c.sira, c.gen, ebeveyn.kisit_no);
}

// Compares worker seconds per exact trial with the mean screening time, and stops the scan unless
// screening is at least three times cheaper. 10 s with 4 workers and 200 trials give 0.2 s each,
// so a mean of 0.08 s closes it (0.24 > 0.2). Without trials on either side nothing is judged.
void Tarayici::kalibre(const std::vector<EnIyiKayit>& genel, long long deneme, double gecen, int n_isci) {
    if (n != 0 && deneme != 0) {
        const double kesin = gecen * n_isci / static_cast<double>(deneme);
        const double yaklasik = sure / static_cast<double>(n);
        if (3 * yaklasik > kesin)
            kapat("ekran kartı taraması kapandı (yaklaşık " + ondalik(yaklasik * 1000, 0) + " ms ≥ kesin/3 " +
                  ondalik(kesin / 3 * 1000, 0) + " ms)");
    }
    // The two best exact results are queued for scoring, so they can become parents in the scan.
    if (aktif)
        for (std::size_t i = 0; i < genel.size() && i < 2; ++i)
            bekleyen.push_back({genel[i].sira, genel[i].gen, genel[i].kisit_no});
}

std::vector<Gocmen> Tarayici::adaylar(int ada, int n_ada) {
    const std::size_t w = static_cast<std::size_t>(std::max(1, n_ada));
    std::vector<Gocmen> s;
    int alinan = 0;
    // Islands take interleaved ranks, so they receive different candidates: island 1 of 4 looks at
    // ranks 1 and 5. A candidate already sent to some island is skipped yet still uses one of the
    // two turns, so the list may be shorter or empty.
    for (std::size_t k = static_cast<std::size_t>(std::max(0, ada)); k < pop.size() && alinan < 2; k += w, ++alinan) {
        const Giris& g = pop[k];
        if (!gonderilen_.insert({g.sira, g.gen, g.kisit_no}).second) continue;
        s.push_back({g.sira, g.gen, g.kisit_no});
    }
    return s;
}

std::string Tarayici::ozet() const {
    std::string s = r_->arka.ad + " taraması " + std::to_string(n) + " sıra";
    if (!neden.empty()) s += " (" + neden + ")";
    return s;
}

}  // namespace velmorak::raster
