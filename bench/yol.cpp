// The road from drawings to machine programs without a window:
//
//   yol DRAWING[:N]... --sheet WIDTHxHEIGHT [--sheets N] [--gap MM] [--count N] [--seconds S] [--stop S] [--window]
//       [--delete-inside] [--lead-in TYPE] [--coedge] [--pattern MODE] [--no-passes] [--teknik FILE]
//       [--parca-teknik FILE] [--paket] [--dxf] [--resim] [--makine-telafi] [--kaydet FILE.nest] --out FOLDER
//   yol --proje FILE.nest [--teknik FILE] [--parca-teknik FILE] [--paket] [--dxf] [--resim] [--rapor] [--makine-telafi]
//       --out FOLDER
//
// reads and checks the drawings, takes every part N times (a drawing given
// as PATH:N takes its parts N times instead), nests them on sheets of that
// size, writes one G-code program per nested sheet into the folder (the
// first sheet numbered O1000, each further sheet one more, as the window's
// export numbers them) and prints one JSON line: parts, sheets, placed and
// unplaced copies, cut length and pierces from the cutting plans, contours
// that wanted a lead-in and got none, pierces with a lead-in in a copy's
// material or nearer a wall than the pierce clearance (delme_payi), and
// apart those in holes too narrow to hold one ("dar_delik_delme"), per
// sheet the length of the laser-on pieces that run through a copy's
// material ("kopyada_kesim_mm", a cut through a copy) and the copies so cut
// in all ("kesilen_kopya"), per sheet the laser-on length whose path runs
// more than 0.05 mm off the plate's material, over a shaped plate's holes
// and bays too ("levha_disi_mm"), the sheets the
// outputs' question names for a beam-wide path in another copy or a path
// off the plate ("denetim_kopyada", "denetim_levha_disi"), the seconds of each stage, and per sheet the copies that overlap another or
// stand outside the sheet's inner region
// ("cakisan": the check the window's export asks about, on an engine of the
// finished job) and of those the ones outside, off the inner region or a
// shaped plate's material ("tasan"), with their totals
// and the note of the run's own last check ("son_denetim") when it took
// copies off, and the least distance between the true outlines (outer
// contours and holes) of two copies on one sheet ("en_az_aralik_mm", none
// with fewer than two copies on every sheet), to hold against the part gap,
// and the same per pair of part types ("en_az_aralik_turler", "0-1": the
// least between a copy of the first part and one of the second, counted
// from 0 in the order read; pairs nearer than 50 mm only).
//
// --sheets N gives the job N sheets of that size and no more (default: as
// many as the copies take).
// --seconds sets the nesting time (default: the job's "sure", 6 s); --stop
// raises the engine's stop request after that many seconds, as the progress
// window's "Durdur (en iyi sonucu al)" does.
// --window nests as the nesting window's automatic run does: the job's
// automatic-nest options over their defaults (strategy, pattern mode, gap
// filling and the other passes), the time those options give (30 s for the
// defaults) unless --seconds is given, and the live preview fed on the way;
// the line then also gives how many previews came and the overlapping
// copies per sheet of the last one ("onizleme_cakisan"). --delete-inside
// removes the drawings standing in holes before the parts are built, as
// the review window's "Delik içindekileri sil" does. --lead-in sets the
// job's lead-in type ("Düz", "Yay", "Düz+Yay", "Yok"). --coedge nests with
// common-edge blocks (the groups they leave are counted and cut with shared
// edges once). --pattern sets the banded layout ("Otomatik", "Her zaman",
// "Kapalı"); the line then also gives the pattern note and the used length
// of the last sheet along its gathering edge. --no-passes leaves out the
// improvement passes after the search (gap filling, compaction, flat floor,
// emptying the last sheet). A drawing with errors is reported by name with
// its findings on the error stream; the others go on.
//
// --teknik FILE lays a JSON object of job settings over the defaults (kerf,
// "kerf_aktif", lead-ins, ...); its key "katman_parametreleri" becomes the
// job's layer cutting parameters. --parca-teknik FILE gives parts their own
// technique (the part page's): a JSON object from a part's number, counted
// from 0 in the order read, to its technique keys. --proje FILE.nest takes
// the saved job's parts and sheets as they stand (its skeleton and remnant
// lines too) instead of reading drawings and nesting; --teknik and
// --parca-teknik are laid over it. --paket writes each sheet's controller
// package (".lxds", compensated as "kerf_aktif" says) beside its program and
// reads it back; --dxf writes each sheet's geometry DXF and cut-path DXF
// ("_yol.dxf"), both with the plate outline; --resim writes each sheet's
// picture (PNG, 4.5 inches wide); --rapor writes the quote ("teklif.pdf",
// its part list with each part's pierces) and the report ("rapor.xlsx") and
// gives their totals. --kaydet saves the nested job as a
// project file (before the plans), for --proje runs of other builds on the
// same layouts. --makine-telafi writes the programs with the controller's
// compensation ("Makine (G41/G42)"): the compensation blocks instead of the
// program's offset where the controller can give it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "cam/makine_ciktisi.h"
#include "cam/nest_cikti.h"
#include "cam/rapor_yazici.h"
#include "nest_rapor/is_ozeti.h"
#include "quote/teklif_pdf.h"
#include "core/files.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "engine/nest_motor.h"
#include "engine/paralel.h"
#include "model/varsayilan_ayarlar.h"
#include "parts/cizim_kontrol.h"

namespace {

using namespace velmorak;
namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

double saniye(Saat::time_point bas) {
    return std::chrono::duration<double>(Saat::now() - bas).count();
}

[[noreturn]] void kullanim(const std::string& neden) {
    std::cerr << "yol: " << neden << "\n"
              << "kullanım: yol ÇİZİM[:ADET]... --sheet GENİŞLİKxYÜKSEKLİK [--gap MM] [--count N] [--seconds S] [--stop S] [--window] [--delete-inside] [--lead-in TİP] [--coedge] [--pattern KİP] [--no-passes] [--teknik DOSYA] [--parca-teknik DOSYA] [--paket] [--dxf] [--resim] [--makine-telafi] [--kaydet DOSYA.nest] --out KLASÖR\n"
              << "          yol --proje DOSYA.nest [--teknik DOSYA] [--parca-teknik DOSYA] [--paket] [--dxf] [--resim] [--rapor] [--makine-telafi] --out KLASÖR\n";
    std::exit(2);
}

struct Cizim {
    std::string yol;
    std::optional<int> adet;  // none: --count
};

struct Secenekler {
    std::vector<Cizim> cizimler;
    std::optional<double> saniye;
    std::optional<double> durdur;
    bool pencere = false;
    bool delik_ici_sil = false;
    double genislik = 0.0;
    double yukseklik = 0.0;
    std::optional<double> aralik;
    std::optional<std::string> giris_tipi;
    int adet = 1;
    std::optional<int> levha_adet;
    bool ortak_kenar = false;
    std::optional<std::string> desen;
    bool gecissiz = false;
    std::optional<fs::path> teknik;
    std::optional<fs::path> parca_teknik;
    std::optional<fs::path> proje;
    std::optional<fs::path> kaydet;
    bool paket = false;
    bool makine_telafi = false;
    bool dxf = false;
    bool resim = false;
    bool rapor = false;
    fs::path klasor;
};

// PATH or PATH:N (a trailing count after the last colon, when it is a
// whole number from 1 to 100000 and the whole text is no existing file).
Cizim cizim_oku(const std::string& a) {
    const auto iki = a.rfind(':');
    if (iki == std::string::npos || iki + 1 >= a.size() || fs::exists(a)) return {a, std::nullopt};
    const std::string n = a.substr(iki + 1);
    if (n.find_first_not_of("0123456789") != std::string::npos || n.size() > 6) return {a, std::nullopt};
    const int k = std::stoi(n);
    if (k < 1 || k > 100000) kullanim("adet 1 ile 100000 arası bir tam sayı olmalı: " + a);
    return {a.substr(0, iki), k};
}

Secenekler oku(int argc, char** argv) {
    Secenekler s;
    bool levha = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto deger = [&]() -> std::string {
            if (i + 1 >= argc) kullanim(a + " bir değer bekliyor");
            return argv[++i];
        };
        try {
            if (a == "--sheet") {
                const std::string v = deger();
                const auto x = v.find_first_of("xX");
                if (x == std::string::npos) kullanim("levha ölçüsü GENİŞLİKxYÜKSEKLİK olmalı: " + v);
                s.genislik = sayi_oku(v.substr(0, x));
                s.yukseklik = sayi_oku(v.substr(x + 1));
                if (!(s.genislik > 0 && s.yukseklik > 0)) kullanim("levha ölçüsü sıfırdan büyük olmalı: " + v);
                levha = true;
            } else if (a == "--gap") {
                s.aralik = sayi_oku(deger());
                if (*s.aralik < 0) kullanim("parça aralığı eksi olamaz");
            } else if (a == "--sheets") {
                const double n = sayi_oku(deger());
                if (!(n >= 1 && n <= 100000) || n != std::floor(n)) kullanim("levha sayısı 1 ile 100000 arası bir tam sayı olmalı");
                s.levha_adet = static_cast<int>(n);
            } else if (a == "--count") {
                const double n = sayi_oku(deger());
                if (!(n >= 1 && n <= 100000) || n != std::floor(n)) kullanim("adet 1 ile 100000 arası bir tam sayı olmalı");
                s.adet = static_cast<int>(n);
            } else if (a == "--seconds") {
                const double v = sayi_oku(deger());
                if (!(v > 0 && v <= 86400)) kullanim("süre 0 ile 86400 saniye arası olmalı");
                s.saniye = v;
            } else if (a == "--stop") {
                const double v = sayi_oku(deger());
                if (!(v >= 0 && v <= 86400)) kullanim("durdurma 0 ile 86400 saniye arası olmalı");
                s.durdur = v;
            } else if (a == "--window") {
                s.pencere = true;
            } else if (a == "--delete-inside") {
                s.delik_ici_sil = true;
            } else if (a == "--lead-in") {
                s.giris_tipi = deger();
            } else if (a == "--no-passes") {
                s.gecissiz = true;
            } else if (a == "--pattern") {
                s.desen = deger();
            } else if (a == "--teknik") {
                s.teknik = deger();
            } else if (a == "--parca-teknik") {
                s.parca_teknik = deger();
            } else if (a == "--proje") {
                s.proje = deger();
            } else if (a == "--kaydet") {
                s.kaydet = deger();
            } else if (a == "--paket") {
                s.paket = true;
            } else if (a == "--makine-telafi") {
                s.makine_telafi = true;
            } else if (a == "--dxf") {
                s.dxf = true;
            } else if (a == "--resim") {
                s.resim = true;
            } else if (a == "--rapor") {
                s.rapor = true;
            } else if (a == "--coedge") {
                s.ortak_kenar = true;
            } else if (a == "--out") {
                s.klasor = deger();
            } else if (a.rfind("--", 0) == 0) {
                kullanim("bilinmeyen seçenek " + a);
            } else {
                s.cizimler.push_back(cizim_oku(a));
            }
        } catch (const DegerHatasi& e) {
            kullanim(e.what());
        }
    }
    if (s.cizimler.empty() && !s.proje) kullanim("çizim verilmedi");
    if (!levha && !s.proje) kullanim("--sheet verilmedi");
    if (s.klasor.empty()) kullanim("--out verilmedi");
    return s;
}

// --stop: raises the engine's stop request after a delay, as the progress
// window's "Durdur (en iyi sonucu al)" does, unless the run ends first.
class Durdurucu {
public:
    Durdurucu(Motor& motor, std::optional<double> saniye) {
        if (!saniye) return;
        is_ = std::thread([this, &motor, sn = *saniye]() {
            std::unique_lock<std::mutex> k(kilit_);
            if (!sinyal_.wait_for(k, std::chrono::duration<double>(sn), [this] { return bitti_; })) motor.durdur = true;
        });
    }
    Durdurucu(const Durdurucu&) = delete;
    Durdurucu& operator=(const Durdurucu&) = delete;
    ~Durdurucu() {
        if (!is_.joinable()) return;
        {
            std::lock_guard<std::mutex> k(kilit_);
            bitti_ = true;
        }
        sinyal_.notify_all();
        is_.join();
    }

private:
    std::mutex kilit_;
    std::condition_variable sinyal_;
    bool bitti_ = false;
    std::thread is_;
};

// Least distance between two copies' true contours on one sheet, in mm
// (none when no two copies stand within `yakin` mm of each other's boxes).
struct Kontur {
    std::vector<Nokta> p;
    double x0, y0, x1, y1;
};

double nokta_parca(const Nokta& p, const Nokta& a, const Nokta& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
    double t = l > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double capraz(const Nokta& a, const Nokta& b, const Nokta& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double parca_parca(const Nokta& a, const Nokta& b, const Nokta& c, const Nokta& d) {
    const double d1 = capraz(a, b, c), d2 = capraz(a, b, d), d3 = capraz(c, d, a), d4 = capraz(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0.0;
    return std::min({nokta_parca(c, a, b), nokta_parca(d, a, b), nokta_parca(a, c, d), nokta_parca(b, c, d)});
}

double kontur_arasi(const Kontur& a, const Kontur& b, double en) {
    // Every edge of a lies in a's box: a box that far from b's leaves each
    // edge out below.
    if (a.x0 > b.x1 + en || a.x1 < b.x0 - en || a.y0 > b.y1 + en || a.y1 < b.y0 - en) return en;
    const std::size_t n = a.p.size(), m = b.p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Nokta &p0 = a.p[i], &p1 = a.p[(i + 1) % n];
        const double ax0 = std::min(p0.x, p1.x), ax1 = std::max(p0.x, p1.x);
        const double ay0 = std::min(p0.y, p1.y), ay1 = std::max(p0.y, p1.y);
        if (ax0 > b.x1 + en || ax1 < b.x0 - en || ay0 > b.y1 + en || ay1 < b.y0 - en) continue;
        for (std::size_t j = 0; j < m; ++j) {
            const Nokta &q0 = b.p[j], &q1 = b.p[(j + 1) % m];
            if (std::min(q0.x, q1.x) > ax1 + en || std::max(q0.x, q1.x) < ax0 - en ||
                std::min(q0.y, q1.y) > ay1 + en || std::max(q0.y, q1.y) < ay0 - en)
                continue;
            en = std::min(en, parca_parca(p0, p1, q0, q1));
        }
    }
    return en;
}

using TurCifti = std::pair<int, int>;

std::optional<double> en_az_aralik(const Is& is_, const Levha& l, double yakin,
                                   std::map<TurCifti, double>& turlere_gore) {
    std::vector<std::vector<Kontur>> kopyalar;
    std::vector<int> turleri;
    for (const Yerlesim& y : l.parcalar) {
        std::vector<Kontur> k;
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size()) continue;
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(y.tur)];
        std::vector<const Nokta_listesi*> hepsi{&p.dis};
        for (const Nokta_listesi& d : p.delikler) hepsi.push_back(&d);
        for (const Nokta_listesi* h : hepsi) {
            Kontur c{donustur(*h, y.aci, y.x, y.y, y.ayna), 0, 0, 0, 0};
            if (c.p.size() < 2) continue;
            c.x0 = c.x1 = c.p[0].x;
            c.y0 = c.y1 = c.p[0].y;
            for (const Nokta& q : c.p) {
                c.x0 = std::min(c.x0, q.x);
                c.x1 = std::max(c.x1, q.x);
                c.y0 = std::min(c.y0, q.y);
                c.y1 = std::max(c.y1, q.y);
            }
            k.push_back(std::move(c));
        }
        if (!k.empty()) {
            kopyalar.push_back(std::move(k));
            turleri.push_back(y.tur);
        }
    }
    std::optional<double> en;
    for (std::size_t i = 0; i < kopyalar.size(); ++i)
        for (std::size_t j = i + 1; j < kopyalar.size(); ++j) {
            const Kontur &a = kopyalar[i][0], &b = kopyalar[j][0];
            if (a.x0 > b.x1 + yakin || b.x0 > a.x1 + yakin || a.y0 > b.y1 + yakin || b.y0 > a.y1 + yakin) continue;
            const TurCifti c{std::min(turleri[i], turleri[j]), std::max(turleri[i], turleri[j])};
            const auto it = turlere_gore.find(c);
            double d = it == turlere_gore.end() ? yakin : it->second;
            for (const Kontur& ka : kopyalar[i])
                for (const Kontur& kb : kopyalar[j]) d = kontur_arasi(ka, kb, d);
            if (d < yakin) turlere_gore[c] = d;
            if (d < en.value_or(yakin)) en = d;
        }
    return en;
}

// The laser-on pieces of a plan that run through a copy's material (more
// than 0.05 mm inside it, clear of its contours by as much): their length
// in mm, sampled every 0.1 mm, and the copies they cut. The contours' edges
// stand in a grid of 2 mm cells, each in the cells within 0.05 mm of it.
struct KopyaKesimi {
    double mm = 0.0;
    std::set<int> kopyalar;
};

KopyaKesimi kopyalardan_gecen(const KesimPlani& plan, const LevhaIzgarasi& izgara) {
    constexpr double ADIM = 0.1, DERIN = 0.05, HUCRE = 2.0;
    KopyaKesimi s;
    const auto& K = izgara.konturlar();
    struct Kenar {
        Nokta a, b;
        std::size_t kopya;
        std::size_t kontur;  // 0: the outline, 1 + i: hole i
    };
    std::vector<Kenar> kenarlar;
    std::vector<std::size_t> kenar_konturu;  // per edge, its contour's number in `konturlar`
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> hucreler;
    auto anahtar = [](long long gx, long long gy) {
        return (static_cast<std::uint64_t>(gx) << 32) ^ static_cast<std::uint32_t>(gy);
    };
    // Every contour of every copy: its copy, its number within the copy, its
    // box grown by far more than the crossing's rounding, and whether every
    // edge of it went in (a ray's crossings of a whole ring are even).
    struct KonturBilgisi {
        std::size_t kopya, kontur;
        double x0, y0, x1, y1;
        bool tam;
    };
    std::vector<KonturBilgisi> konturlar;
    auto ekle = [&](const Nokta_listesi& c, std::size_t kopya, std::size_t kontur) {
        KonturBilgisi b{kopya, kontur, INFINITY, INFINITY, -INFINITY, -INFINITY, true};
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Nokta a = c[i], e = c[(i + 1) % c.size()];
            b.tam = b.tam && std::isfinite(a.x) && std::isfinite(a.y);
            b.x0 = std::min(b.x0, a.x), b.y0 = std::min(b.y0, a.y), b.x1 = std::max(b.x1, a.x), b.y1 = std::max(b.y1, a.y);
            const long long gx0 = static_cast<long long>(std::floor((std::min(a.x, e.x) - DERIN) / HUCRE));
            const long long gx1 = static_cast<long long>(std::floor((std::max(a.x, e.x) + DERIN) / HUCRE));
            const long long gy0 = static_cast<long long>(std::floor((std::min(a.y, e.y) - DERIN) / HUCRE));
            const long long gy1 = static_cast<long long>(std::floor((std::max(a.y, e.y) + DERIN) / HUCRE));
            if ((gx1 - gx0 + 1) * (gy1 - gy0 + 1) > 1'000'000) {  // no sheet's edge
                b.tam = false;
                continue;
            }
            kenarlar.push_back({a, e, kopya, kontur});
            kenar_konturu.push_back(konturlar.size());
            for (long long gx = gx0; gx <= gx1; ++gx)
                for (long long gy = gy0; gy <= gy1; ++gy) hucreler[anahtar(gx, gy)].push_back(kenarlar.size() - 1);
        }
        const double m = DERIN + 1e-9 * std::max({std::fabs(b.x0), std::fabs(b.y0), std::fabs(b.x1), std::fabs(b.y1)});
        b.x0 -= m, b.y0 -= m, b.x1 += m, b.y1 += m;
        konturlar.push_back(b);
    };
    for (std::size_t c = 0; c < K.size(); ++c) {
        ekle(K[c].dis, c, 0);
        for (std::size_t h = 0; h < K[c].delikler.size(); ++h) ekle(K[c].delikler[h], c, 1 + h);
    }
    // Whether q lies within the depth of one of copy c's contours.
    auto duvara_yakin = [&](Nokta q, std::size_t c) {
        const auto it = hucreler.find(anahtar(static_cast<long long>(std::floor(q.x / HUCRE)),
                                             static_cast<long long>(std::floor(q.y / HUCRE))));
        if (it == hucreler.end()) return false;
        for (std::size_t k : it->second)
            if (kenarlar[k].kopya == c && nokta_parca(q, kenarlar[k].a, kenarlar[k].b) <= DERIN) return true;
        return false;
    };
    // Whether q lies in copy c's material, inside its outline and in none of
    // its holes: the edges of each contour of c that a ray from q to the
    // right crosses, counted in q's row of cells (contour by contour, as
    // holes may cross or hold one another). A whole ring whose box misses q
    // is crossed an even number of times: only the outline and the contours
    // whose boxes hold q (and those not whole) are counted.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> satirlar;  // (contour, row) -> edges
    for (std::size_t k = 0; k < kenarlar.size(); ++k) {
        const long long r0 = static_cast<long long>(std::floor(std::min(kenarlar[k].a.y, kenarlar[k].b.y) / HUCRE));
        const long long r1 = static_cast<long long>(std::floor(std::max(kenarlar[k].a.y, kenarlar[k].b.y) / HUCRE));
        for (long long r = r0; r <= r1; ++r) satirlar[anahtar(static_cast<long long>(kenar_konturu[k]), r)].push_back(k);
    }
    constexpr double KONTUR_HUCRESI = 10.0;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> kontur_hucreleri;
    std::vector<std::vector<std::size_t>> her_yerde(K.size());  // per copy: outline, contours not whole or too wide
    for (std::size_t g = 0; g < konturlar.size(); ++g) {
        const KonturBilgisi& b = konturlar[g];
        const double gx0 = std::floor(b.x0 / KONTUR_HUCRESI), gx1 = std::floor(b.x1 / KONTUR_HUCRESI);
        const double gy0 = std::floor(b.y0 / KONTUR_HUCRESI), gy1 = std::floor(b.y1 / KONTUR_HUCRESI);
        const bool olagan = std::fabs(gx0) < 1e15 && std::fabs(gx1) < 1e15 && std::fabs(gy0) < 1e15 && std::fabs(gy1) < 1e15;
        if (b.kontur == 0 || !b.tam || !olagan || !((gx1 - gx0 + 1) * (gy1 - gy0 + 1) <= 64)) {
            her_yerde[b.kopya].push_back(g);
            continue;
        }
        for (double gx = gx0; gx <= gx1; ++gx)
            for (double gy = gy0; gy <= gy1; ++gy)
                kontur_hucreleri[anahtar(static_cast<long long>(gx), static_cast<long long>(gy))].push_back(g);
    }
    auto malzemede = [&](Nokta q, std::size_t c) {
        const long long satir = static_cast<long long>(std::floor(q.y / HUCRE));
        const auto tek_mi = [&](std::size_t g) {
            const auto it = satirlar.find(anahtar(static_cast<long long>(g), satir));
            if (it == satirlar.end()) return false;
            bool ic = false;
            for (std::size_t k : it->second) {
                const Kenar& e = kenarlar[k];
                if ((e.a.y > q.y) == (e.b.y > q.y)) continue;
                if (e.a.x + (q.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y) > q.x) ic = !ic;
            }
            return ic;
        };
        bool dis = false;
        for (std::size_t g : her_yerde[c])
            if (konturlar[g].kontur == 0 && tek_mi(g)) dis = !dis;
        if (!dis) return false;
        const auto delikte = [&](std::size_t g) {
            const KonturBilgisi& b = konturlar[g];
            return b.kopya == c && b.kontur != 0 && (!b.tam || (q.x >= b.x0 && q.x <= b.x1 && q.y >= b.y0 && q.y <= b.y1)) &&
                   tek_mi(g);
        };
        if (std::any_of(her_yerde[c].begin(), her_yerde[c].end(), delikte)) return false;
        if (!(std::fabs(q.x) < 1e16 && std::fabs(q.y) < 1e16)) return true;  // beyond every cell's box
        const auto it = kontur_hucreleri.find(anahtar(static_cast<long long>(std::floor(q.x / KONTUR_HUCRESI)),
                                                      static_cast<long long>(std::floor(q.y / KONTUR_HUCRESI))));
        return it == kontur_hucreleri.end() || std::none_of(it->second.begin(), it->second.end(), delikte);
    };
    // The copy whose material holds q (none: -1).
    const auto& B = izgara.kutular();
    constexpr double KUTU_HUCRESI = 50.0;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> kutu_hucreleri;
    for (std::size_t c = 0; c < B.size(); ++c) {
        const long long gx0 = static_cast<long long>(std::floor(B[c][0] / KUTU_HUCRESI));
        const long long gx1 = static_cast<long long>(std::floor(B[c][2] / KUTU_HUCRESI));
        const long long gy0 = static_cast<long long>(std::floor(B[c][1] / KUTU_HUCRESI));
        const long long gy1 = static_cast<long long>(std::floor(B[c][3] / KUTU_HUCRESI));
        if ((gx1 - gx0 + 1) * (gy1 - gy0 + 1) > 1'000'000) continue;
        for (long long gx = gx0; gx <= gx1; ++gx)
            for (long long gy = gy0; gy <= gy1; ++gy) kutu_hucreleri[anahtar(gx, gy)].push_back(c);
    }
    auto kesilen = [&](Nokta q) -> int {
        const auto it = kutu_hucreleri.find(anahtar(static_cast<long long>(std::floor(q.x / KUTU_HUCRESI)),
                                                   static_cast<long long>(std::floor(q.y / KUTU_HUCRESI))));
        if (it == kutu_hucreleri.end()) return -1;
        for (std::size_t c : it->second) {
            const auto& b = B[c];
            if (q.x < b[0] || q.x > b[2] || q.y < b[1] || q.y > b[3]) continue;
            if (!duvara_yakin(q, c) && malzemede(q, c)) return static_cast<int>(c);
        }
        return -1;
    };
    for (const KonturAdimi& a : plan.adimlar) {
        if (a.isaretleme) continue;
        for (const Nokta_listesi& p : a.kesim_parcalari())
            for (std::size_t i = 1; i < p.size(); ++i) {
                const double L = std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
                const auto n = static_cast<std::size_t>(std::min(1e6, std::ceil(L / ADIM)));
                for (std::size_t k = 0; k < n; ++k) {
                    const double t = (static_cast<double>(k) + 0.5) / static_cast<double>(n);
                    const int c = kesilen({p[i - 1].x + t * (p[i].x - p[i - 1].x), p[i - 1].y + t * (p[i].y - p[i - 1].y)});
                    if (c < 0) continue;
                    s.mm += L / static_cast<double>(n);
                    s.kopyalar.insert(c);
                }
            }
    }
    return s;
}

// The laser-on length of a plan whose path runs more than 0.05 mm off the
// plate's material (over a shaped plate's holes and bays too), as the
// sheet's grid `g` measures it.
double levha_disi(const KesimPlani& plan, const LevhaIzgarasi& g) {
    double mm = 0.0;
    for (const KonturAdimi& a : plan.adimlar) {
        if (a.isaretleme) continue;
        for (const Nokta_listesi& p : a.kesim_parcalari()) mm += g.levha_disi_mm(p, 0.05);
    }
    return mm;
}

// Copies of the sheet that the export's check finds (overlapping another or
// outside the inner region), and of those the ones outside (off the inner
// region, or off a shaped plate's material).
std::pair<long long, long long> cakisma_say(Motor& m, const Levha& l) {
    const std::set<int> kotu = m.cakisanlar(l);
    long long disarida = 0;
    for (int i : kotu)
        disarida += m.tasiyor(l, static_cast<std::size_t>(i)) || m.engel_ihlali(l, static_cast<std::size_t>(i));
    return {static_cast<long long>(kotu.size()), disarida};
}

int calistir(const Secenekler& s) {
    Json sure = Json::object();
    Is is_;
    is_.ad = "YOL";
    if (s.aralik) is_.ayarlar["parca_araligi"] = *s.aralik;
    if (s.giris_tipi) is_.ayarlar["giris_tipi"] = *s.giris_tipi;
    if (s.ortak_kenar) is_.ayarlar["yuva"]["coedge"] = true;
    if (s.desen) is_.ayarlar["yuva"]["desen"] = *s.desen;
    if (s.gecissiz)
        for (const char* k : {"bosluk_doldur", "sikistir", "son_levha_bosalt"}) is_.ayarlar["yuva"][k] = false;
    is_.stoklar = {Stok("Levha", s.genislik, s.yukseklik, s.levha_adet)};
    if (s.proje) {
        auto [acilan, eksik] = Is::ac(s.proje->string());
        for (const std::string& e : eksik) std::cerr << "eksik parça: " << e << "\n";
        is_ = std::move(acilan);
    }
    if (s.teknik) {
        const Json t = json_oku(dosya_oku(*s.teknik, 16u * 1024u * 1024u));
        if (!t.is_object()) throw DegerHatasi("--teknik dosyası bir JSON nesnesi değil: " + s.teknik->string());
        for (const auto& [k, v] : t.items()) {
            if (k == "katman_parametreleri") is_.katman_parametreleri = v;
            else is_.ayarlar[k] = v;
        }
    }

    // Drawings: read, checked, parts built; one with errors is left out.
    auto t = Saat::now();
    std::vector<std::shared_ptr<Parca>> parcalar;
    int hatali = 0;
    for (const Cizim& c : s.proje ? std::vector<Cizim>{} : s.cizimler) {
        const std::string ad = taban_ad(c.yol);
        try {
            Dosya_okuma d = dosyayi_oku(c.yol);
            if (s.delik_ici_sil) {
                // The review window's "Delik içindekileri sil": the drawings
                // standing in holes go, the rest is checked again.
                Kararlar k;
                for (const Sorun& r : d.analiz.sorunlar)
                    if (r.tur == "Delik içinde" && r.zincir_anahtari) k.zincir_sil.insert(*r.zincir_anahtari);
                if (!k.zincir_sil.empty()) {
                    Analiz an = analiz_et(d.analiz.cizim, Json(), k);
                    d.parcalar = an.parcalar();
                    d.analiz = std::move(an);
                }
            }
            if (d.analiz.seviye() == "hata") {
                ++hatali;
                std::cerr << ad << ": hatalı çizim, atlandı\n";
                for (const Sorun& r : d.analiz.sorunlar)
                    if (r.seviye == "hata") std::cerr << "  " << r.tur << ": " << r.mesaj << "\n";
                continue;
            }
            if (!d.parcalar || d.parcalar->empty()) {
                ++hatali;
                std::cerr << ad << ": çizimde parça yok, atlandı\n";
                continue;
            }
            for (const auto& p : *d.parcalar) {
                p->adet = c.adet.value_or(s.adet);
                parcalar.push_back(p);
            }
        } catch (const std::exception& e) {
            ++hatali;
            std::cerr << ad << ": okunamadı: " << hata_metni(e) << "\n";
        }
    }
    if (!parcalar.empty()) is_.parca_ekle(parcalar);
    if (s.parca_teknik) {
        const Json t = json_oku(dosya_oku(*s.parca_teknik, 16u * 1024u * 1024u));
        if (!t.is_object()) throw DegerHatasi("--parca-teknik dosyası bir JSON nesnesi değil: " + s.parca_teknik->string());
        for (const auto& [k, v] : t.items()) {
            const std::size_t i = static_cast<std::size_t>(tamsayiya<long long>(sayi_oku(k)));
            if (i >= is_.parcalar.size()) throw DegerHatasi("--parca-teknik: böyle bir parça yok: " + k);
            Json& teknik = is_.parcalar[i]->teknik ? *is_.parcalar[i]->teknik : (is_.parcalar[i]->teknik = Json::object()).value();
            if (!teknik.is_object()) teknik = Json::object();
            for (const auto& [a, d] : v.items()) teknik[a] = d;
        }
    }
    sure["okuma"] = saniye(t);

    // Nesting.
    t = Saat::now();
    DizSonucu sonuc;
    std::optional<std::string> desen_bilgi, denetim_bilgi;
    double son_levha_mm = 0.0;
    // The last live preview the run showed (the window's stop applies what it shows).
    std::mutex onizleme_kilidi;
    std::vector<LevhaOzeti> son_onizleme;
    long long onizleme_sayisi = 0;
    if (!is_.parcalar.empty() && !s.proje) {
        Motor motor(is_);
        double sure_sn = as_number(is_.ayarlar["sure"]).value_or(6.0);
        if (s.pencere) {
            motor.secenek_ayarla(yuva_secenekleri(is_.ayarlar));
            sure_sn = motor.arama_suresi();
            motor.parca_ilerleme = [](std::size_t, std::size_t) {};
            motor.levha_onizleme = [&](const std::vector<LevhaOzeti>& o) {
                std::lock_guard<std::mutex> g(onizleme_kilidi);
                son_onizleme = o;
                ++onizleme_sayisi;
            };
        }
        if (s.saniye) sure_sn = *s.saniye;
        const Durdurucu durdurucu(motor, s.durdur);
        sonuc = motor.diz(is_.kalanlar(), {}, sure_sn, [](int, const std::vector<Levha>&, const std::vector<int>&) {});
        motor.levha_onizleme = nullptr;
        desen_bilgi = motor.desen_bilgi;
        denetim_bilgi = motor.denetim_bilgi;
        if (!sonuc.levhalar.empty()) son_levha_mm = motor._yon_boyu(sonuc.levhalar.back());
    }
    if (!s.proje) is_.levhalar = sonuc.levhalar;
    sure["yerlestirme"] = saniye(t);
    if (s.kaydet) is_.kaydet(s.kaydet->string());

    // Overlapping and outside copies per sheet, by the check the window's
    // export asks about, on an engine of the finished job as the window has.
    t = Saat::now();
    Json cakisan = Json::array(), tasan = Json::array();
    long long cakisan_top = 0, tasan_top = 0;
    if (!is_.parcalar.empty()) {
        Motor denetci(is_);
        for (const Levha& l : is_.levhalar) {
            const auto [c, d] = cakisma_say(denetci, l);
            cakisan.push_back(c);
            tasan.push_back(d);
            cakisan_top += c * l.adet;
            tasan_top += d * l.adet;
        }
    }
    Json onizleme_cakisan = Json::array();
    if (s.pencere && !son_onizleme.empty()) {
        Motor denetci(is_);
        for (const LevhaOzeti& o : son_onizleme) {
            // A preview may still hold blocks of the search (types past the
            // job's parts): only the job's own copies are checked.
            Levha l(0, o.genislik, o.yukseklik);
            for (const Yerlesim& y : o.parcalar)
                if (y.tur >= 0 && static_cast<std::size_t>(y.tur) < is_.parcalar.size()) l.parcalar.push_back(y);
            onizleme_cakisan.push_back(cakisma_say(denetci, l).first);
        }
    }
    sure["denetim"] = saniye(t);

    // The least gap between two copies' true outlines.
    t = Saat::now();
    std::optional<double> en_az;
    std::map<TurCifti, double> tur_araliklari;
    for (const Levha& l : is_.levhalar)
        if (const auto d = en_az_aralik(is_, l, 50.0, tur_araliklari); d && (!en_az || *d < *en_az)) en_az = d;
    sure["aralik"] = saniye(t);

    // Cutting plans: totals of every sheet, identical sheets counted.
    t = Saat::now();
    double kesim_mm = 0.0;
    long long delme = 0, levha = 0, yerlesen = 0, girissiz = 0, malzemede = 0, dar_delik = 0, ortak_grup = 0;
    Json kopyada_kesim = Json::array(), levha_disi_mm = Json::array();
    long long kesilen_kopya = 0, denetim_kopyada = 0, denetim_levha_disi = 0, kesilmeyen = 0;
    std::vector<long long> tur_delme;
    for (const Levha& l : is_.levhalar) {
        ortak_grup += static_cast<long long>(l.ortak_gruplar.size()) * l.adet;
        const KesimPlani plan = kesim_plani(is_, l);
        parca_delmeleri(is_, l, plan, l.adet, tur_delme);
        const LevhaIzgarasi izgara(is_, l);
        const Json a_levha = levha_ayarlari(is_, &l);
        for (const KonturAdimi& a : plan.adimlar) {
            if (a.isaretleme || !a.kapali) continue;
            girissiz += a.giris_uyarisi * l.adet;
            // A contour pierced on its own path (no lead-in fits, or none is
            // wanted) is the builder's fallback, counted above. Any other
            // pierce must lie in no copy's material and clear of every wall
            // by the pierce clearance of the copy's settings.
            if (a.giris.size() < 2 || a.parca_idx < 0) continue;
            const Yerlesim& y = l.parcalar[static_cast<std::size_t>(a.parca_idx)];
            const double pay = delme_payi(yerlesim_ayarlari(a_levha, *is_.parcalar[static_cast<std::size_t>(y.tur)], &l, a.parca_idx));
            const double d = std::hypot(a.delme.x - _en_yakin_konum(a.yol, a.delme).nokta.x,
                                        a.delme.y - _en_yakin_konum(a.yol, a.delme).nokta.y);
            if (d >= pay && izgara.delme_serbest_mi(a.delme, pay)) continue;
            // A hole narrower than twice the clearance holds no such point:
            // its pierce (at its middle) is counted apart.
            const Cizim_kutusu b = kutu(a.yol);
            if (a.delik && std::min(b[2] - b[0], b[3] - b[1]) < 2 * pay)
                dar_delik += l.adet;
            else
                malzemede += l.adet;
        }
        const KopyaKesimi kk = kopyalardan_gecen(plan, izgara);
        kopyada_kesim.push_back(yuvarla_ondalik(kk.mm, 1));
        levha_disi_mm.push_back(yuvarla_ondalik(levha_disi(plan, izgara), 2));
        const KesimDenetimi dn = kesim_denetimi(is_, l, plan);
        denetim_kopyada += dn.kopyada * l.adet;
        denetim_levha_disi += dn.levha_disinda * l.adet;
        kesilmeyen += static_cast<long long>(plan.kesilmeyen.size()) * l.adet;
        kesilen_kopya += static_cast<long long>(kk.kopyalar.size()) * l.adet;
        const PlanToplamlari top = plan.toplamlar();
        kesim_mm += top.kesim_mm * l.adet;
        delme += static_cast<long long>(top.delme) * l.adet;
        levha += l.adet;
        yerlesen += static_cast<long long>(l.parcalar.size()) * l.adet;
    }
    sure["plan"] = saniye(t);

    // One program per nested sheet.
    t = Saat::now();
    fs::create_directories(s.klasor);
    const Json sablon = sablonlar()[VARSAYILAN()["sablon"].get<std::string>()];
    const std::string uzanti = sablon.value("uzanti", std::string(".nc"));
    const long long ilk_no = VARSAYILAN()["program_no"].get<long long>();
    std::uintmax_t bayt = 0;
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const std::string no = std::to_string(i + 1);
        Json ayar = {{"program_no", ilk_no + static_cast<long long>(i)}};
        if (s.makine_telafi) ayar["telafi"] = "Makine (G41/G42)";
        const std::string metin = gkod(is_, is_.levhalar[i], ayar, nullptr, "YOL LEVHA " + no);
        const fs::path dosya = s.klasor / ("YOL_LEVHA_" + no + uzanti);
        gkod_dosyaya_yaz(dosya, metin);
        bayt += fs::file_size(dosya);
    }
    sure["gkod"] = saniye(t);

    // The sheet's other outputs, on request.
    long long paket_bayt = 0, paket_sekil = 0, dxf_bayt = 0, resim_bayt = 0;
    for (std::size_t i = 0; i < is_.levhalar.size() && (s.paket || s.dxf || s.resim); ++i) {
        const Levha& l = is_.levhalar[i];
        const std::string no = std::to_string(i + 1);
        const fs::path kok = s.klasor / ("YOL_LEVHA_" + no);
        if (s.paket) {
            t = Saat::now();
            const PaketSonucu p = paket_olustur(is_, l, nullptr, truthy(is_.ayarlar["kerf_aktif"]), "lxds", "Sonuc" + no);
            atomik_yaz(kok.string() + ".lxds", p.bayt);
            paket_bayt += static_cast<long long>(p.bayt.size());
            paket_sekil += oku_ozet(p.bayt).sekil;
            sure["paket"] = sure.value("paket", 0.0) + saniye(t);
        }
        if (s.dxf) {
            t = Saat::now();
            dxf_bayt += static_cast<long long>(fs::file_size(geometri_dxf(is_, l, kok.string() + ".dxf", true)));
            dxf_bayt += static_cast<long long>(fs::file_size(kesim_yolu_dxf(is_, l, kok.string() + "_yol.dxf", true)));
            sure["dxf"] = sure.value("dxf", 0.0) + saniye(t);
        }
        if (s.resim) {
            t = Saat::now();
            resim_bayt += static_cast<long long>(fs::file_size(levha_png(is_, l, kok.string() + ".png")));
            sure["resim"] = sure.value("resim", 0.0) + saniye(t);
        }
    }

    Json j = Json::object();
    j["parca"] = is_.parcalar.size();
    j["hatali_cizim"] = hatali;
    j["levha"] = levha;
    j["son_levha_mm"] = son_levha_mm;
    if (desen_bilgi) j["desen"] = *desen_bilgi;
    j["program"] = is_.levhalar.size();
    j["yerlesen"] = yerlesen;
    j["yerlesmeyen"] = sonuc.yerlesmeyen.size();
    j["cakisan"] = cakisan;
    j["tasan"] = tasan;
    j["cakisan_toplam"] = cakisan_top;
    if (denetim_bilgi) j["son_denetim"] = *denetim_bilgi;
    j["tasan_toplam"] = tasan_top;
    if (en_az) j["en_az_aralik_mm"] = yuvarla_ondalik(*en_az, 3);
    if (!tur_araliklari.empty()) {
        Json ta = Json::object();
        for (const auto& [c, d] : tur_araliklari)
            ta[std::to_string(c.first) + "-" + std::to_string(c.second)] = yuvarla_ondalik(d, 3);
        j["en_az_aralik_turler"] = ta;
    }
    if (s.pencere) {
        j["onizleme"] = onizleme_sayisi;
        j["onizleme_cakisan"] = onizleme_cakisan;
    }
    j["kesim_mm"] = yuvarla_ondalik(kesim_mm, 3);
    j["delme"] = delme;
    // Each placed part type's pierces as the plans cut them: name, copies,
    // pierces of all of them (what the quote's and the report's part rows
    // add up to).
    {
        Json pd = Json::array();
        const std::vector<int> yer = is_.yerlesen_sayisi();
        for (std::size_t i = 0; i < is_.parcalar.size() && i < tur_delme.size(); ++i)
            if (yer[i] > 0) pd.push_back(Json::array({is_.parcalar[i]->ad, yer[i], tur_delme[i]}));
        j["parca_delme"] = pd;
    }
    j["ortak_grup"] = ortak_grup;
    j["girissiz_kontur"] = girissiz;
    j["kesilmeyen_kontur"] = kesilmeyen;
    j["malzemede_delme"] = malzemede;
    j["kopyada_kesim_mm"] = kopyada_kesim;
    j["kesilen_kopya"] = kesilen_kopya;
    j["levha_disi_mm"] = levha_disi_mm;
    j["denetim_kopyada"] = denetim_kopyada;
    j["denetim_levha_disi"] = denetim_levha_disi;
    j["dar_delik_delme"] = dar_delik;
    j["gkod_bayt"] = bayt;
    if (s.paket) {
        j["paket_bayt"] = paket_bayt;
        j["paket_sekil"] = paket_sekil;
    }
    if (s.dxf) j["dxf_bayt"] = dxf_bayt;
    if (s.resim) j["resim_bayt"] = resim_bayt;
    if (s.rapor) {
        // The job summary, the quote with its part list and the report
        // workbook, as the nesting window and the phone make them (times at
        // 3 m/min, 1 s a pierce and 50 m/min rapid, not a material's).
        t = Saat::now();
        const Json tek = {{"hiz", 3.0}, {"delme", 1.0}, {"bos_hareket_hizi", 50.0}, {"katmanlar", Json::object()},
                          {"makine", Json::object()}};
        const IsOzeti oz = _hesap(is_, tek);
        TeklifSecenekleri sec;
        std::vector<ParcaSatiri> satirlar;
        double satir_delme = 0.0;
        for (const ParcaListesiSatiri& r : _parca_listesi(is_, &oz.tur_delme)) {
            satirlar.push_back({r.ad, r.olcu, r.adet, r.kesim_m, r.delme});
            satir_delme += static_cast<double>(r.adet) * r.delme;
        }
        sec.parca_listesi = std::move(satirlar);
        teklif_pdf_olustur((s.klasor / "teklif.pdf").string(), FirmaBilgisi{}, "yol", oz.veri, oz.fiyat, oz.oranlar,
                           sec);
        is_raporu_yaz(is_, oz, s.klasor / "rapor.xlsx");
        j["rapor"] = Json{{"kesim_mm", yuvarla_ondalik(oz.veri.toplam_kesim_uzunlugu_mm, 3)},
                          {"delme", oz.veri.toplam_delme},
                          {"parca_satirlari_delme", satir_delme}};
        sure["rapor"] = saniye(t);
    }
    j["sure_sn"] = sure;
    std::cout << json_yaz(j, {.ascii = false}) << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A worker process of the island search runs only the worker side.
    if (const auto kod = velmorak::paralel::isci_girisi(argc, argv)) return *kod;
    const Secenekler s = oku(argc, argv);
    try {
        return calistir(s);
    } catch (const std::exception& e) {
        std::cerr << "yol: " << hata_metni(e) << "\n";
        return 1;
    }
}
