// The raster screening of the island search: sheets and parts on coarse
// cell grids, the best free position of a part mask over a whole sheet at
// once by FFT correlation (FFTW, single precision), an approximate score
// of a whole ordering, and the scanner that screens orderings beside the
// worker islands and hands the most promising ones to them as migrants.
//
// Cells: h units of 0.01 mm; row r, column c covers y from r*h, x from c*h.
// Masks are conservative: a cell counts when its centre lies inside the
// nesting outline, then every covered cell is widened by one cell.
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/arama.h"
#include "engine/hizlandirici.h"
#include "engine/nest_motor.h"
#include "engine/opencl_baglam.h"

namespace velmorak::raster {

inline constexpr int MAKS_HUCRE = 512;
inline constexpr int MIN_HUCRE = 200;
inline constexpr std::int64_t INF = 2147483647;
inline constexpr int _UB = 20;
inline constexpr int _VB = 10;

// An on/off grid, row-major.
struct Izgara {
    int satir = 0;
    int sutun = 0;
    std::vector<std::uint8_t> h;
    std::uint8_t at(int r, int c) const { return h[static_cast<std::size_t>(r) * static_cast<std::size_t>(sutun) + static_cast<std::size_t>(c)]; }
};

// The outline filled by cell centres (even-odd scan lines), then widened
// by one cell in all eight directions.
Izgara _doldur(const TamYol& yol, double h, double ox, double oy, int mh, int mw);

struct Maske {
    Izgara m;
    int mh = 0;
    int mw = 0;
    std::vector<std::array<std::int32_t, 3>> kosular;  // (row, first column, last column)
};
Maske maske_yap(const Sekil& sek, int h);

using MaskeAnahtari = std::pair<int, double>;

// One sheet's grid during one evaluation.
struct LevhaIzgarasi {
    int Hc = 1;
    int Wc = 1;
    std::vector<float> O;                    // stamped mask cells per cell
    std::vector<std::complex<float>> F;      // transform of O; empty: to be made
    std::shared_ptr<ClTampon> P;             // row prefix counts on the device; none: to be made
    int ext = 0;
    int mod = 0;
    std::set<MaskeAnahtari> basarisiz;
    double alan = 0.0;
};

struct Yer {
    std::int64_t deger = INF;
    int i = 0;
    int j = 0;
    bool operator==(const Yer&) const = default;
};

// A placement field: all positions of a mask on a sheet grid at once.
class Cekirdek {
public:
    virtual ~Cekirdek() = default;
    LevhaIzgarasi levha(int Hc, int Wc) const;
    // Adds the mask's cells at (i, j); the cached transforms are dropped.
    void damga(LevhaIzgarasi& L, const Maske& M, int i, int j) const;
    // The smallest position key and its (row, column); INF when none is free.
    virtual Yer en_iyi(LevhaIzgarasi& L, const MaskeAnahtari& anahtar, const Maske& M, int ext, int mod) = 0;
    std::string ad;
};

// The FFT placement field.
class FFTCekirdek : public Cekirdek {
public:
    FFTCekirdek();
    ~FFTCekirdek() override;
    FFTCekirdek(const FFTCekirdek&) = delete;
    FFTCekirdek& operator=(const FFTCekirdek&) = delete;

    Yer en_iyi(LevhaIzgarasi& L, const MaskeAnahtari& anahtar, const Maske& M, int ext, int mod) override;

private:
    struct Plan;
    Plan& plan(int Hc, int Wc);
    const std::vector<std::complex<float>>& _mf_al(const MaskeAnahtari& anahtar, const Maske& M, int Hc, int Wc);

    std::map<std::pair<int, int>, std::unique_ptr<Plan>> planlar_;
    using MfAnahtar = std::tuple<int, double, int, int>;
    std::list<std::pair<MfAnahtar, std::vector<std::complex<float>>>> mf_;
    std::map<MfAnahtar, decltype(mf_)::iterator> mf_yer_;
};

// The OpenCL placement field: row prefix counts of the grid and the mask's
// row runs in the kernel `konum`, one work item per position.
class CLCekirdek : public Cekirdek {
public:
    explicit CLCekirdek(std::shared_ptr<ClBaglam> baglam);
    Yer en_iyi(LevhaIzgarasi& L, const MaskeAnahtari& anahtar, const Maske& M, int ext, int mod) override;

private:
    std::shared_ptr<ClBaglam> b_;
    std::unique_ptr<ClProgram> prg_;
    std::map<MaskeAnahtari, std::shared_ptr<ClTampon>> kos_;
};

// The best free position by direct counting; the reference of the FFT field.
Yer dogrudan_en_iyi(const LevhaIzgarasi& L, const Maske& M, int ext, int mod);

// Approximate score of orderings on the grids of the job's stock.
class Raster {
public:
    Raster(Motor& motor, hizlandirici::Arka arka);

    AramaPuani puan(const std::vector<int>& sira, const Genler& gen, const AciDuzeni* kisit, const StokSirasi& ss,
                    const std::vector<std::optional<int>>& stok_kalan);
    const Maske& maske(int tur, double aci);
    LevhaIzgarasi _levha_ac(int stok_no);
    bool _koy(LevhaIzgarasi& L, int tur, const std::vector<double>& acilar);

    Motor& motor;
    hizlandirici::Arka arka;
    int h = MIN_HUCRE;

private:
    std::unique_ptr<Cekirdek> c_;
    std::map<MaskeAnahtari, Maske> maske_;
};

// The scanner: screens orderings on the coordinator's thread.
class Tarayici {
public:
    // Throws DegerHatasi with the reason when there is nothing to screen.
    Tarayici(Motor& m, const Kalanlar& kalanlar, const std::vector<Levha>& sabit, const std::vector<Levha>& sayim);

    void adim(double kalan_sure);
    std::vector<Gocmen> adaylar(int ada, int n_ada);
    void kalibre(const std::vector<EnIyiKayit>& genel, long long deneme, double gecen, int n_isci);
    std::string ozet() const;

    bool aktif = true;
    long long n = 0;
    double sure = 0.0;
    std::string neden;

    struct Giris {
        AramaPuani puan{};
        std::vector<int> sira;
        Genler gen;
        std::optional<int> kisit_no;
    };
    std::vector<Giris> pop;
    std::vector<Gocmen> bekleyen;

    void _dene(const std::vector<int>& sira, const Genler& gen, std::optional<int> kisit_no);

private:
    void _ilk_kontrol();
    void kapat(const std::string& metin);

    Motor& m_;
    std::unique_ptr<Raster> r_;
    std::vector<DuzenPtr> duzenler_;
    StokSirasi ss_;
    std::vector<std::optional<int>> stok_kalan_;
    Rastgele rnd_{99};
    std::set<std::tuple<std::vector<int>, Genler, std::optional<int>>> gonderilen_;
    bool tek_tur_ = false;
    bool grup_once_ = false;
};

}  // namespace velmorak::raster
