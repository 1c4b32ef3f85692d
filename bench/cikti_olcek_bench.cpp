// What a sheet's plan and each of its outputs cost as the sheet grows: one
// perforated plate of N Ø5 holes at 10 mm pitch (the drawing read as the
// import reads it, as `perforated_plate.py N` writes it) from 1,000 to
// 100,000 holes, and N copies of a 10 mm square at 12 mm pitch from 2,000 to
// 10,000. Per sheet and output one benchmark "delikli/<output>/N" or
// "kopya/<output>/N":
//   plan     the cutting plan (kesim_plani)
//   denetim  the outputs' question about the plan (kesim_denetimi)
//   gkod     the G-code program (plan included, as every output builds it)
//   dxf      the geometry DXF, yol_dxf the cut-path DXF (written to a temp folder)
//   paket    the controller package
//   resim    the sheet picture (PNG)
//   fiyat    the price summary with the time estimate (_hesap)
//   excel    the summary and the report workbook, as the report command makes them
//   pdf      the summary, the sheet pictures and the quote with its layout pages
// Growth with the sheet's size is the point: each output should cost about
// what it cuts (n log n at most), never the square of the holes or copies.
// --benchmark_filter picks sizes (e.g. 'delikli/.*/(1000|8000)$').
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "cam/kesim_plani.h"
#include "cam/lazer_post.h"
#include "cam/makine_ciktisi.h"
#include "cam/nest_cikti.h"
#include "nest_rapor/is_ozeti.h"
#include "parts/cizim_kontrol.h"
#include "quote/teklif_pdf.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

const fs::path& klasor() {
    static const fs::path k = [] {
        fs::path p = fs::temp_directory_path() / ("cikti_olcek_" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return k;
}

// The plate of `perforated_plate.py N`: a square of side ceil(sqrt N) * 10
// + 20 with N CIRCLEs of Ø5 on a 10 mm grid.
std::string delikli_plaka_dxf(int n) {
    const int kenar = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const double w = kenar * 10.0 + 20.0;
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
    char t[160];
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, w}, {0.0, w}}) {
        std::snprintf(t, sizeof t, "10\n%.4f\n20\n%.4f\n", x, y);
        s += t;
    }
    for (int k = 0; k < n; ++k) {
        std::snprintf(t, sizeof t, "0\nCIRCLE\n8\n0\n10\n%.4f\n20\n%.4f\n40\n2.5000\n", 15.0 + (k / kenar) * 10.0,
                      15.0 + (k % kenar) * 10.0);
        s += t;
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

struct Kurulum {
    Is is_;
    Kurulum() {
        is_.ad = "OLCEK";
    }
};

std::unique_ptr<Kurulum> delikli(int n) {
    auto k = std::make_unique<Kurulum>();
    const fs::path dxf = klasor() / ("plaka_" + std::to_string(n) + ".dxf");
    std::ofstream(dxf) << delikli_plaka_dxf(n);
    const Dosya_okuma d = dosyayi_oku(dxf.string());
    if (!d.parcalar || d.parcalar->size() != 1) throw std::runtime_error("plaka okunamadı");
    std::vector<std::shared_ptr<Parca>> p(d.parcalar->begin(), d.parcalar->end());
    p[0]->adet = 1;
    k->is_.parca_ekle(p);
    const double w = std::ceil(std::sqrt(static_cast<double>(n))) * 10.0 + 20.0;
    Levha l(0, std::max(1500.0, w + 20), std::max(3000.0, w + 20));
    l.parcalar = {{0, 0, false, 10, 10}};
    k->is_.levhalar = {l};
    return k;
}

std::unique_ptr<Kurulum> kopyalar(int n) {
    auto k = std::make_unique<Kurulum>();
    const std::shared_ptr<Parca> p = geometriden_parca("KARE", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
    p->adet = n;
    k->is_.parca_ekle({p});
    const int sira = 100;
    Levha l(0, 1500, 3000);
    for (int i = 0; i < n; ++i) l.parcalar.push_back({0, 0, false, 10 + 12.0 * (i % sira), 10 + 12.0 * (i / sira)});
    k->is_.levhalar = {l};
    return k;
}

const Kurulum& kurulum(bool delikli_mi, int n) {
    static std::map<std::pair<bool, int>, std::unique_ptr<Kurulum>> hazir;
    auto& k = hazir[{delikli_mi, n}];
    if (!k) k = delikli_mi ? delikli(n) : kopyalar(n);
    return *k;
}

// The window's technology record of a job without cutting parameters.
IsOzeti ozet(const Is& is_) {
    const Json tek = {{"hiz", 3.0},       {"delme", 1.0},          {"bos_hareket_hizi", 50.0},
                      {"katmanlar", Json::object()}, {"makine", Json::object()}};
    return _hesap(is_, tek);
}

using Cikti = std::function<std::size_t(const Is&, const Levha&)>;

const std::vector<std::pair<std::string, Cikti>>& ciktilar() {
    static const std::vector<std::pair<std::string, Cikti>> c = {
        {"plan", [](const Is& is_, const Levha& l) { return kesim_plani(is_, l).adimlar.size(); }},
        {"denetim",
         [](const Is& is_, const Levha& l) {
             const KesimPlani plan = kesim_plani(is_, l);
             benchmark::DoNotOptimize(plan.adimlar.data());
             const KesimDenetimi d = kesim_denetimi(is_, l, plan);
             return static_cast<std::size_t>(d.kopyada + 2 * d.levha_disinda);
         }},
        {"gkod", [](const Is& is_, const Levha& l) { return gkod(is_, l, nullptr, nullptr, "OLCEK").size(); }},
        {"dxf",
         [](const Is& is_, const Levha& l) {
             return static_cast<std::size_t>(fs::file_size(geometri_dxf(is_, l, klasor() / "levha.dxf", true)));
         }},
        {"yol_dxf",
         [](const Is& is_, const Levha& l) {
             return static_cast<std::size_t>(fs::file_size(kesim_yolu_dxf(is_, l, klasor() / "levha_yol.dxf", true)));
         }},
        {"paket", [](const Is& is_, const Levha& l) { return paket_olustur(is_, l).bayt.size(); }},
        {"resim",
         [](const Is& is_, const Levha& l) {
             return static_cast<std::size_t>(fs::file_size(levha_png(is_, l, klasor() / "levha.png")));
         }},
        {"fiyat", [](const Is& is_, const Levha&) { return ozet(is_).veri.sonuclar.size(); }},
        {"excel",
         [](const Is& is_, const Levha&) {
             const fs::path y = klasor() / "rapor.xlsx";
             is_raporu_yaz(is_, ozet(is_), y);
             return static_cast<std::size_t>(fs::file_size(y));
         }},
        {"pdf",
         [](const Is& is_, const Levha&) {
             const IsOzeti o = ozet(is_);
             TeklifSecenekleri sec;
             std::vector<std::pair<std::string, std::optional<PlanSatiri>>> liste;
             for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
                 const fs::path resim = klasor() / ("nest_" + std::to_string(i) + ".png");
                 levha_png(is_, is_.levhalar[i], resim);
                 liste.emplace_back(resim.string(), yerlesim_plan_satiri(is_, i));
             }
             sec.yerlesim_listesi = std::move(liste);
             sec.sure_tahmini = true;
             return teklif_pdf_baytlari(FirmaBilgisi{}, "OLCEK", o.veri, o.fiyat, o.oranlar, sec).size();
         }},
    };
    return c;
}

void olc(benchmark::State& st, bool delikli_mi, int n, const Cikti& cikti) {
    const Kurulum& k = kurulum(delikli_mi, n);
    std::size_t boy = 0;
    for (auto _ : st) {
        boy = cikti(k.is_, k.is_.levhalar[0]);
        benchmark::DoNotOptimize(boy);
    }
    st.counters["boy"] = static_cast<double>(boy);
}

const bool kayit = [] {
    for (const auto& [ad, cikti] : ciktilar()) {
        for (int n : {1000, 2000, 4000, 8000, 20000, 50000, 100000})
            benchmark::RegisterBenchmark(("delikli/" + ad + "/" + std::to_string(n)).c_str(), olc, true, n, cikti)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        for (int n : {2000, 5000, 10000})
            benchmark::RegisterBenchmark(("kopya/" + ad + "/" + std::to_string(n)).c_str(), olc, false, n, cikti)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    return true;
}();

}  // namespace
}  // namespace velmorak

BENCHMARK_MAIN();
