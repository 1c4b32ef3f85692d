// The quote PDF of a 200-part job with four layout plans (target: under 2 s
// in a Release build), and the four plan pictures drawn for it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quote/teklif_pdf.h"

namespace {

using namespace velmorak;
namespace fs = std::filesystem;

// mkdtemp() writes the final name over the X characters in the string itself, so it needs a
// writable buffer. The caller has to remove the folder.
fs::path gecici_klasor() {
    std::string s = (fs::temp_directory_path() / "velmorak-teklif-XXXXXX").string();
    if (!mkdtemp(s.data())) std::abort();
    return s;
}

// A grid of 20 to a row. With the largest n used here, 200, the last column starts at 20 + 145 ×
// 19 = 2,775 and the last row at 20 + 120 × 9 = 1,100, both on the plate.
PlanVerisi plan(int n) {
    PlanVerisi v;
    v.plaka_genislik = 3000;
    v.plaka_yukseklik = 1500;
    for (int i = 0; i < n; ++i) v.parcalar.push_back({"P", 20.0 + 145.0 * (i % 20), 20.0 + 120.0 * (i / 20), 120, 90, 0.1 * i});
    return v;
}

void BM_Teklif(benchmark::State& state) {
    const fs::path k = gecici_klasor();
    std::vector<std::pair<std::string, std::optional<PlanSatiri>>> planlar;
    for (int i = 1; i <= 4; ++i) {
        const std::string yol = (k / ("plan_00" + std::to_string(i) + ".png")).string();
        // Drawn ahead of the timed loop, so their cost stays out of the PDF's time. The quote gets
        // only the paths, so the files must stay until the loop ends.
        yerlesim_plani_ciz(plan(50 * i), yol, "", 4.5);
        planlar.push_back({yol, PlanSatiri{i, "Sonuç " + std::to_string(i), 70.0 + i, 50LL * i}});
    }
    FiyatVerisi veri;
    veri.malzeme_adi = "DKP";
    veri.kalinlik_mm = 2.0;
    veri.gaz_tipi = "azot";
    veri.plaka_adedi = 4;
    veri.sonuc_sayisi = 4;
    veri.ortalama_kullanim_yuzde = 72.5;
    veri.toplam_kesim_uzunlugu_mm = 250000;
    veri.toplam_delme = 900;
    veri.toplam_sure_sn = 7200;
    veri.plaka_turleri = {PlakaTuru{"Plaka", 3000.0, 1500.0, 4}};
    const Oranlar oran{7850, 30, 1.2, 0.05, 110};
    const FiyatSonucu sonuc = fiyat_hesapla(veri, oran);
    TeklifSecenekleri s;
    s.yerlesim_listesi = planlar;
    // The list is an optional and has to exist before the loop below pushes into it.
    s.parca_listesi.emplace();
    for (int i = 0; i < 200; ++i)
        s.parca_listesi->push_back({"Parça " + std::to_string(i) + " flanş kapağı", "120 × 90", 1 + i % 7, 0.42, 3});
    const std::string cikti = (k / "teklif.pdf").string();
    for (auto _ : state) teklif_pdf_olustur(cikti, {"Firma", "Adres", "Telefon", "e@posta"}, "is.nrp2", veri, sonuc, oran, s);
    // Each round writes the same file, so this is the size of the last one; it must be read before
    // the folder goes.
    state.counters["bayt"] = static_cast<double>(fs::file_size(cikti));
    fs::remove_all(k);
}
BENCHMARK(BM_Teklif)->Unit(benchmark::kMillisecond);

// One round is all four pictures, with 50, 100, 150 and 200 parts, and includes building the plan
// data.
void BM_PlanResimleri(benchmark::State& state) {
    const fs::path k = gecici_klasor();
    for (auto _ : state)
        for (int i = 1; i <= 4; ++i) yerlesim_plani_ciz(plan(50 * i), (k / "p.png").string(), "", 4.5);
    fs::remove_all(k);
}
BENCHMARK(BM_PlanResimleri)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
